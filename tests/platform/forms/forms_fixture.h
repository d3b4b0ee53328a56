/*
 * Turns what a form does into a list of strings: a test drives the form or its controls, the
 * handlers append to the form's log, and comparing that log checks the order of events as well as
 * their presence. A test shapes the outcome beforehand, through the form's std::function members
 * and the host's answers, and an empty one adds nothing to the default behaviour. The fixture puts
 * its host in place before the test body and unloads the forms on both sides of it, so no form
 * carries over.
 */
#pragma once
// A small form with one control of each common kind, every event written to a log, and a fake
// Host that records what it was asked.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/host/Host.h"

namespace formstest {

using vb::Integer;
using vb::Single;

class TestForm : public vb::Form {
public:
  TestForm() : Form("frmTest") {
    ++constructed;
    Hook(cmdGo, "cmdGo");
    Hook(cmdOk, "cmdOk");
    Hook(cmdCancel, "cmdCancel");
    // Not set up through Hook, so this box logs its clicks with its value but no focus or change
    // entries.
    chkA.Click = [this] {
      if (Loading) return;  // the program's guard while it fills controls
      log.push_back("chkA_Click " + std::to_string(chkA.Value()));
    };
    Hook(optA1, "optA1");
    Hook(optA2, "optA2");
    Hook(optB1, "optB1");
    Hook(lstA, "lstA");
    Hook(cmbA, "cmbA");
    Hook(txtA, "txtA");
    Hook(txtB, "txtB");
    Hook(mnuFile, "mnuFile");
    Hook(mnuSave, "mnuSave");
    for (vb::Control* c : {static_cast<vb::Control*>(&txtA), static_cast<vb::Control*>(&txtB)}) {
      c->KeyDown = [this, c](Integer& KeyCode, Integer Shift) {
        log.push_back(c->Name() + "_KeyDown " + std::to_string(KeyCode) + " " +
                      std::to_string(Shift));
      };
      c->KeyPress = [this, c](Integer& KeyAscii) {
        log.push_back(c->Name() + "_KeyPress " + std::to_string(KeyAscii));
      };
    }
    lstA.AddItem("zero");
    lstA.AddItem("one");
    lstA.AddItem("two");
    cmbA.AddItem("50");
    cmbA.AddItem("75");
    cmdOk.SetDefault(true);
    cmdCancel.SetCancel(true);
    mnuSave.SetShortcut(vb::vbKeyS, vb::vbCtrlMask);
  }
  ~TestForm() override { ++destroyed; }

  // These counts run on across tests and are never reset, so a test compares them with a value it
  // took earlier.
  static inline int constructed = 0;
  static inline int destroyed = 0;

  vb::CommandButton cmdGo{this, "cmdGo"};
  vb::CommandButton cmdOk{this, "cmdOk"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CheckBox chkA{this, "chkA"};
  vb::Frame fmeA{this, "fmeA"};
  vb::Frame fmeB{this, "fmeB"};
  // The frame given last makes the group: optA1 and optA2 share one, optB1 is alone in the other.
  // Members are built in declaration order, so the frames stand above their options.
  vb::OptionButton optA1{this, "optA1", &fmeA};
  vb::OptionButton optA2{this, "optA2", &fmeA};
  vb::OptionButton optB1{this, "optB1", &fmeB};
  vb::ListBox lstA{this, "lstA"};
  vb::ComboBox cmbA{this, "cmbA"};
  vb::TextBox txtA{this, "txtA"};
  vb::TextBox txtB{this, "txtB"};
  vb::Label lblA{this, "lblA"};
  vb::Menu mnuFile{this, "mnuFile"};
  vb::Menu mnuSave{this, "mnuSave", &mnuFile};

  std::vector<std::string> log;
  bool Loading = false;
  // What the form's own handlers do, set by a test.
  std::function<void(Integer&, Integer)> onKeyDown;
  // Receives Cancel by reference; setting it to 1 keeps the form loaded, and Form_Unload is then
  // not reached.
  std::function<void(Integer&)> onQueryUnload;
  std::function<void(Integer&)> onUnload;
  // Runs within the first vb::TheForm call, so it must be set in a derived form's constructor;
  // after Fresh it is too late for that form.
  std::function<void()> onLoad;

protected:
  void Form_Load() override {
    log.push_back("Form_Load");
    if (onLoad) onLoad();
  }
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override {
    log.push_back("Form_QueryUnload " + std::to_string(UnloadMode));
    if (onQueryUnload) onQueryUnload(Cancel);
  }
  void Form_Unload(Integer& Cancel) override {
    log.push_back("Form_Unload");
    if (onUnload) onUnload(Cancel);
  }
  void Form_Resize() override { log.push_back("Form_Resize"); }
  void Form_Activate() override { log.push_back("Form_Activate"); }
  void Form_KeyDown(Integer& KeyCode, Integer Shift) override {
    // Logged before onKeyDown can set the code to 0, so a swallowed F1 still reads "Form_KeyDown
    // 112". Shift is left out here, unlike in the text boxes' entries.
    log.push_back("Form_KeyDown " + std::to_string(KeyCode));
    if (onKeyDown) onKeyDown(KeyCode, Shift);
  }
  void Form_KeyPress(Integer& KeyAscii) override {
    log.push_back("Form_KeyPress " + std::to_string(KeyAscii));
  }
  void Form_Click() override { log.push_back("Form_Click"); }

private:
  void Hook(vb::Control& c, const std::string& name) {
    // The name is captured by value because the handler outlives this call; c may be held by
    // reference, being a member of the same form.
    c.Click = [this, name] { log.push_back(name + "_Click"); };
    c.Change = [this, &c, name] { log.push_back(name + "_Change " + c.Text()); };
    c.GotFocus = [this, name] { log.push_back(name + "_GotFocus"); };
    c.LostFocus = [this, name] { log.push_back(name + "_LostFocus"); };
  }
};

// Answers from what the test put in; records the modal forms and dialogs it was asked for.
class FakeHost : public vb::Host {
public:
  std::vector<std::string> modalForms;
  std::vector<bool> visibleWhenShown;
  std::function<void(vb::Form&)> whileModal;
  std::optional<std::string> fileAnswer;
  std::optional<long> colorAnswer;
  vb::FileDialogRequest lastFileRequest;

  int MsgBox(const std::string&, int buttons, const std::string&) override {
    return vb::DefaultAnswer(buttons);
  }
  std::string InputBox(const std::string&, const std::string&, const std::string& d) override {
    return d;
  }
  void ShowModal(vb::Form& form) override {
    // Name and visibility are read before whileModal, which may hide or unload the form. Both
    // vectors grow together, so equal indexes describe the same call.
    modalForms.push_back(form.Name());
    visibleWhenShown.push_back(form.Visible());
    if (whileModal) whileModal(form);
  }
  bool ShowOpen(vb::FileDialogRequest& r) override { return File(r); }
  bool ShowSave(vb::FileDialogRequest& r) override { return File(r); }
  bool ShowColor(vb::ColorDialogRequest& r) override {
    // No answer set means the dialog was cancelled, and the request stays untouched.
    if (!colorAnswer) return false;
    r.color = *colorAnswer;
    return true;
  }
  bool ShowPrinter(vb::PrinterDialogRequest&) override { return false; }
  void DoEvents() override {}
  void Help(const std::string&, int command, long data) override {
    if (command == vb::HELP_CONTEXT) helpTopics.push_back(data);
    if (command == vb::HELP_CONTENTS) ++helpContents;
  }
  std::vector<long> helpTopics;  // the topics shown by context id
  int helpContents = 0;          // the times the help was opened at its contents
  void OpenUrl(const std::string&) override {}
  bool StartProgram(const std::string&, const std::vector<std::string>&) override {
    return false;
  }
  std::string PrintDocument(const vb::PrintJob&) override { return ""; }

private:
  bool File(vb::FileDialogRequest& r) {
    // Copied before the answer is written, so it keeps the request as the program made it, even
    // when cancelled.
    lastFileRequest = r;
    if (!fileAnswer) return false;
    r.fileName = *fileAnswer;
    return true;
  }
};

// Installs the fake host and starts and ends each test with no forms loaded.
class FormsTest : public ::testing::Test {
protected:
  void SetUp() override {
    vb::UnloadAll();
    vb::SetHost(&host);
  }
  void TearDown() override {
    // Forms go first, while the host is still installed; the pointer is then cleared because the
    // host dies with the fixture.
    vb::UnloadAll();
    vb::SetHost(nullptr);
    vb::SetDefaultObserver(nullptr);
  }
  // The form, loaded, with its log emptied.
  TestForm& Fresh() {
    // A form already loaded is returned as it stands, with its control state and handlers; only
    // its log is emptied.
    TestForm& f = vb::TheForm<TestForm>();
    f.log.clear();
    return f;
  }
  FakeHost host;
};

using Log = std::vector<std::string>;

}  // namespace formstest
