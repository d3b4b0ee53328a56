/*
 * Answers the program's questions from a queue filled beforehand and records what the program
 * asked for. The Expect methods append to the queue; message boxes, input boxes and the common
 * dialogs go through Ask, which logs the question and takes the front entry. When Ask returns
 * nothing, the queue is used up in command-line mode, and the caller falls back to a default or to
 * cancelling. Modal forms bypass the queue and run a hook found by the form's name. ScopedHost
 * installs such a host for one scope.
 */
#include "platform/host/HeadlessHost.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/canvas/Printer.h"
#include "platform/files/Process.h"
#include "platform/forms/Form.h"
#include "platform/vb/Strings.h"

namespace vb {
namespace {

const char* KindName(HeadlessHost::Kind kind) {
  switch (kind) {
    case HeadlessHost::Kind::MsgBox: return "message box";
    case HeadlessHost::Kind::InputBox: return "input box";
    case HeadlessHost::Kind::Modal: return "modal form";
    case HeadlessHost::Kind::Open: return "open dialog";
    case HeadlessHost::Kind::Save: return "save dialog";
    case HeadlessHost::Kind::Color: return "colour dialog";
    case HeadlessHost::Kind::Printer: return "printer dialog";
  }
  return "question";
}

bool Contains(const std::string& text, const std::string& fragment) {
  return text.find(fragment) != std::string::npos;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A person at a terminal reads the message; the program's text is single-byte.
void Echo(const std::string& title, const std::string& text) {
  std::cerr << ToUtf8(title) << ": " << ToUtf8(text) << "\n";
}

}  // namespace

HeadlessHost::HeadlessHost(Mode mode) : mode_(mode) {}
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::ExpectMsgBox(const std::string& textFragment, int answer,
                                const std::string& titleFragment) {
  script_.push_back({.kind = Kind::MsgBox, .textFragment = textFragment,
                     .titleFragment = titleFragment, .answer = answer});
}

void HeadlessHost::ExpectInputBox(const std::string& promptFragment, const std::string& answer) {
  script_.push_back(
      {.kind = Kind::InputBox, .textFragment = promptFragment, .textAnswer = answer});
}

void HeadlessHost::ExpectOpen(std::optional<std::string> path) {
  // Cancelling is carried by accepted, not by the empty path: an expectation given "" still counts
  // as a chosen path.
  script_.push_back({.kind = Kind::Open, .textAnswer = path.value_or(""),
                     .accepted = path.has_value()});
}

void HeadlessHost::ExpectSave(std::optional<std::string> path) {
  script_.push_back({.kind = Kind::Save, .textAnswer = path.value_or(""),
                     .accepted = path.has_value()});
}

void HeadlessHost::ExpectColor(std::optional<long> color) {
  script_.push_back(
      {.kind = Kind::Color, .answer = color.value_or(0), .accepted = color.has_value()});
}

void HeadlessHost::ExpectPrinter(std::optional<PrinterDialogRequest> chosen) {
  script_.push_back({.kind = Kind::Printer, .accepted = chosen.has_value(),
                     .printer = chosen.value_or(PrinterDialogRequest{})});
}

void HeadlessHost::OnModal(const std::string& formName, ModalHook hook) {
  modalHooks_[formName] = std::move(hook);
}

void HeadlessHost::Fail(const std::string& message) {
  // Recorded before the throw, so the failure stays on the list even if a caller catches the
  // exception.
  failures_.push_back(message);
  throw UnexpectedQuestion(message);
}

std::optional<HeadlessHost::Expectation> HeadlessHost::Ask(Kind kind, const std::string& title,
                                                           const std::string& text) {
  // Logged before the script is consulted, so a question that fails is in the log as well.
  log_.push_back({kind, title, text});
  if (script_.empty() && mode_ == Mode::CommandLine) return std::nullopt;
  const std::string asked =
      std::string("Unexpected ") + KindName(kind) + " " + Quoted(title) + ": " + Quoted(text);
  if (script_.empty()) Fail(asked + " (nothing more was expected)");
  const Expectation& next = script_.front();
  // Order matters: just the front entry is compared, and a later one that would fit is not
  // searched for. On a mismatch Fail throws before the pop, so the entry stays in the queue and
  // AllAnswered remains false.
  if (next.kind != kind || !Contains(text, next.textFragment) ||
      !Contains(title, next.titleFragment)) {
    Fail(asked + " (expected a " + KindName(next.kind) + " with text " +
         Quoted(next.textFragment) + " and title " + Quoted(next.titleFragment) + ")");
  }
  // Copied first, because next refers to the queue's front and pop_front destroys it.
  Expectation taken = next;
  script_.pop_front();
  return taken;
}

int HeadlessHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  const std::optional<Expectation> answer = Ask(Kind::MsgBox, title, prompt);
  if (!answer) {
    Echo(title, prompt);
    return DefaultAnswer(buttons);
  }
  const std::vector<int> offered = MsgBoxAnswers(buttons);
  // A scripted answer must belong to a button the box really has: vbCancel for a vbYesNo box fails
  // here, although the expectation itself matched and has been taken.
  if (std::find(offered.begin(), offered.end(), answer->answer) == offered.end()) {
    Fail("Message box " + Quoted(title) + ": " + Quoted(prompt) + " has no button answering " +
         std::to_string(answer->answer));
  }
  return static_cast<int>(answer->answer);
}

std::string HeadlessHost::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
  const std::optional<Expectation> answer = Ask(Kind::InputBox, title, prompt);
  if (!answer) {
    Echo(title, prompt);
    return defaultText;
  }
  return answer->textAnswer;
}

void HeadlessHost::ShowModal(Form& form) {
  const std::string name = form.Name();
  // Modal forms are logged here because they do not pass through Ask; for the same reason a hook
  // that was never run does not show in AllAnswered.
  log_.push_back({Kind::Modal, name, ""});
  const auto hook = modalHooks_.find(name);
  if (hook == modalHooks_.end()) {
    // Nobody can work the form: it closes at once, as if dismissed.
    form.Hide();
    // The form is hidden before this check because Fail throws, and the form would otherwise stay
    // visible.
    if (mode_ == Mode::Scripted) Fail("Unexpected modal form " + Quoted(name));
    return;
  }
  // Copied: the hook may replace itself while it runs.
  const ModalHook run = hook->second;
  run(form);
  // The hook has to hide the form itself, as a person closing it would. If it did not, the form is
  // hidden here and the failure is reported in both modes.
  if (form.Visible()) {
    form.Hide();
    Fail("Modal form " + Quoted(name) + " was still shown after its hook");
  }
}

bool HeadlessHost::FileDialog(Kind kind, FileDialogRequest& request) {
  const std::optional<Expectation> answer = Ask(kind, request.title, "");
  // A used-up script and a scripted cancel look the same to the caller: false, with the request
  // left untouched.
  if (!answer || !answer->accepted) return false;
  request.fileName = answer->textAnswer;
  return true;
}

bool HeadlessHost::ShowOpen(FileDialogRequest& request) { return FileDialog(Kind::Open, request); }

bool HeadlessHost::ShowSave(FileDialogRequest& request) { return FileDialog(Kind::Save, request); }

bool HeadlessHost::ShowColor(ColorDialogRequest& request) {
  const std::optional<Expectation> answer = Ask(Kind::Color, "", "");
  if (!answer || !answer->accepted) return false;
  request.color = answer->answer;
  return true;
}

bool HeadlessHost::ShowPrinter(PrinterDialogRequest& request) {
  const std::optional<Expectation> answer = Ask(Kind::Printer, "", "");
  if (!answer || !answer->accepted) return false;
  // Replaces the whole request, so fields the script did not set arrive with their defaults and
  // not with the caller's values.
  request = answer->printer;
  return true;
}

void HeadlessHost::Help(const std::string& helpFile, int command, long data) {
  helpCalls_.push_back({helpFile, command, data});
}

void HeadlessHost::OpenUrl(const std::string& url) { urls_.push_back(url); }

bool HeadlessHost::StartProgram(const std::string& path, const std::vector<std::string>& args) {
  programs_.push_back({path, args});
  if (mode_ == Mode::Scripted) return true;
  // The qualifier is needed: a plain StartProgram would name this method and call itself without
  // end.
  return vb::StartProgram(path, args);
}

std::string HeadlessHost::PrintDocument(const PrintJob& job) {
  // An empty reason means success, so the same string decides whether the job is recorded and
  // serves as the result.
  if (printFailure_.empty()) printed_.push_back(job);
  return printFailure_;
}

// host() is read before SetHost replaces it. With no host installed it yields the shared
// command-line host, so previous_ is not null. Nested scopes must end in reverse order for the
// right host to come back.
ScopedHost::ScopedHost(Mode mode) : HeadlessHost(mode), previous_(&host()) { SetHost(this); }

ScopedHost::~ScopedHost() { SetHost(previous_); }

}  // namespace vb
