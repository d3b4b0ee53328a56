/*
 * Drives modal forms with nobody at the screen. A ScopedHost takes the user's place: a hook
 * registered under the form's name runs while Show is in progress, presses the form's buttons, and
 * the Click handlers hide or unload the form. The host's log and failure list then tell how the
 * run went. Hooks and scripted answers must be set before Show, since they are used inside that
 * call.
 */
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"

namespace {

using vb::HeadlessHost;
using vb::ScopedHost;

// A small dialog: Done hides it, Quit asks first.
class frmAskForm : public vb::Form {
public:
  frmAskForm() : Form("frmAsk") {
    cmdDone.Click = [this] { Hide(); };
    cmdQuit.Click = [this] {
      if (vb::MsgBox("Quit the dialog?", vb::vbYesNo, "Quit") == vb::vbYes) vb::Unload(*this);
    };
  }
  vb::CommandButton cmdDone{this, "cmdDone"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
};

frmAskForm& frmAsk() { return vb::TheForm<frmAskForm>(); }

// Unloads whatever forms a test leaves loaded, so the next test does not start with an earlier
// one's form.
class ModalForm : public testing::Test {
protected:
  void TearDown() override { vb::UnloadAll(); }
};

TEST_F(ModalForm, HookWorksTheShownFormAndShowReturnsOnceHidden) {
  ScopedHost host;
  bool wasShown = false;
  host.OnModal("frmAsk", [&](vb::Form& form) {
    wasShown = form.Visible();
    // Setting the button's value to true runs its Click handler, here Hide, which lets Show
    // return.
    frmAsk().cmdDone.SetValue(true);
  });
  frmAsk().Show(vb::vbModal);
  EXPECT_TRUE(wasShown);
  EXPECT_FALSE(frmAsk().Visible());
  EXPECT_TRUE(host.Failures().empty());
  ASSERT_EQ(host.Log().size(), 1u);
  EXPECT_EQ(host.Log()[0].kind, HeadlessHost::Kind::Modal);
  EXPECT_EQ(host.Log()[0].title, "frmAsk");
}

TEST_F(ModalForm, QuestionsInsideTheFormComeFromTheScriptAndMayUnloadIt) {
  ScopedHost host;
  host.ExpectMsgBox("Quit the dialog?", vb::vbYes, "Quit");
  host.OnModal("frmAsk", [](vb::Form&) { frmAsk().cmdQuit.SetValue(true); });
  frmAsk().Show(vb::vbModal);
  EXPECT_TRUE(host.AllAnswered());
  EXPECT_TRUE(host.Failures().empty());
  // The Yes answer makes the handler unload the form while the hook that pressed the button is
  // still running.
  EXPECT_TRUE(vb::Forms().empty());
}

TEST_F(ModalForm, FormLeftShownByItsHookFails) {
  ScopedHost host;
  // With No the handler does nothing more, so the hook returns with the form still up.
  host.ExpectMsgBox("Quit the dialog?", vb::vbNo);
  host.OnModal("frmAsk", [](vb::Form&) { frmAsk().cmdQuit.SetValue(true); });
  try {
    frmAsk().Show(vb::vbModal);
    ADD_FAILURE() << "no exception";
  } catch (const vb::UnexpectedQuestion& e) {
    EXPECT_NE(std::string(e.what()).find("frmAsk"), std::string::npos) << e.what();
  }
  EXPECT_EQ(host.Failures().size(), 1u);
  // Hidden all the same, so the program is not left waiting on it.
  EXPECT_FALSE(frmAsk().Visible());
}

TEST_F(ModalForm, WithoutAHookScriptedFailsAndCommandLineDismisses) {
  {
    // An unhooked Show leaves the form hidden in both modes; here it also throws and records a
    // failure, while CommandLine only logs it.
    ScopedHost host;
    EXPECT_THROW(frmAsk().Show(vb::vbModal), vb::UnexpectedQuestion);
    EXPECT_EQ(host.Failures().size(), 1u);
    EXPECT_FALSE(frmAsk().Visible());
  }
  {
    ScopedHost host(HeadlessHost::Mode::CommandLine);
    frmAsk().Show(vb::vbModal);
    EXPECT_FALSE(frmAsk().Visible());
    EXPECT_TRUE(host.Failures().empty());
    EXPECT_EQ(host.Log().size(), 1u);
  }
}

}  // namespace
