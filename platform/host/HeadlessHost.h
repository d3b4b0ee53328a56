#pragma once
// The host without a window. In command-line mode nobody can answer, so every question takes its
// default (message boxes are echoed to standard error). In scripted mode a test lists, in order,
// the questions it expects and the answers to give; anything else fails loudly.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace vb {

// A question the script did not foresee (none left, or the next one is a different question).
class UnexpectedQuestion : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

class HeadlessHost : public Host {
public:
  enum class Mode { CommandLine, Scripted };
  // What was asked: boxes, a modal form, or one of the common dialogs.
  enum class Kind { MsgBox, InputBox, Modal, Open, Save, Color, Printer };
  struct LogEntry {
    Kind kind;
    std::string title;  // the box's title, the dialog's title or the modal form's name
    std::string text;   // the prompt (empty for forms and dialogs)
  };
  struct HelpCall {
    std::string helpFile;
    int command = 0;
    long data = 0;
  };
  struct ProgramCall {
    std::string path;
    std::vector<std::string> args;
  };
  using ModalHook = std::function<void(Form&)>;

  explicit HeadlessHost(Mode mode = Mode::CommandLine);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;
  static HeadlessHost Scripted() { return HeadlessHost(Mode::Scripted); }

  Mode GetMode() const { return mode_; }

  // The script, answered in order. Expectations also apply in command-line mode while any are
  // left; only when the script is used up does command-line mode fall back to the defaults.
  // An empty fragment matches anything; otherwise the text must contain it.
  void ExpectMsgBox(const std::string& textFragment, int answer,
                    const std::string& titleFragment = "");
  void ExpectInputBox(const std::string& promptFragment, const std::string& answer);
  // The chosen full path, or std::nullopt to cancel.
  void ExpectOpen(std::optional<std::string> path);
  void ExpectSave(std::optional<std::string> path);
  // The chosen colour (BGR), or std::nullopt to cancel.
  void ExpectColor(std::optional<long> color);
  // The settings the person leaves the printer dialog with, or std::nullopt to cancel.
  void ExpectPrinter(std::optional<PrinterDialogRequest> chosen);
  // What happens while the named form is shown modally; afterwards the form must be hidden.
  // A hook stays until replaced and runs each time the form is shown.
  void OnModal(const std::string& formName, ModalHook hook);

  bool AllAnswered() const { return script_.empty(); }
  const std::vector<LogEntry>& Log() const { return log_; }
  // Every failure reported (also those whose exception some code swallowed).
  const std::vector<std::string>& Failures() const { return failures_; }
  const std::vector<HelpCall>& HelpCalls() const { return helpCalls_; }
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  const std::vector<ProgramCall>& StartedPrograms() const { return programs_; }
  const std::vector<PrintJob>& PrintedJobs() const { return printed_; }
  // From now on every document fails to print with this reason ("" prints again).
  void FailPrinting(std::string reason) { printFailure_ = std::move(reason); }

  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void ShowModal(Form& form) override;
  bool ShowOpen(FileDialogRequest& request) override;
  bool ShowSave(FileDialogRequest& request) override;
  bool ShowColor(ColorDialogRequest& request) override;
  bool ShowPrinter(PrinterDialogRequest& request) override;
  void DoEvents() override {}
  void Help(const std::string& helpFile, int command, long data) override;
  void OpenUrl(const std::string& url) override;
  // Command-line mode starts the program; scripted mode only records it and reports success.
  bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
  // Records the job, unless printing was made to fail.
  std::string PrintDocument(const PrintJob& job) override;

private:
  struct Expectation {
    Kind kind;
    std::string textFragment{};
    std::string titleFragment{};
    long answer = 0;              // message box button or colour
    std::string textAnswer{};     // input box text or chosen path
    bool accepted = true;         // false: the dialog is cancelled
    PrinterDialogRequest printer{};
  };

  // Logs the question and takes the next expectation, which must be this question. Returns
  // nothing when the script is used up in command-line mode (the caller takes the default).
  std::optional<Expectation> Ask(Kind kind, const std::string& title, const std::string& text);
  [[noreturn]] void Fail(const std::string& message);
  bool FileDialog(Kind kind, FileDialogRequest& request);

  Mode mode_;
  std::deque<Expectation> script_;
  std::map<std::string, ModalHook> modalHooks_;
  std::vector<LogEntry> log_;
  std::vector<std::string> failures_;
  std::vector<HelpCall> helpCalls_;
  std::vector<std::string> urls_;
  std::vector<ProgramCall> programs_;
  std::vector<PrintJob> printed_;
  std::string printFailure_;
};

// Installs a headless host (scripted unless told otherwise) for the life of a test scope and
// puts the previous host back afterwards.
class ScopedHost : public HeadlessHost {
public:
  explicit ScopedHost(Mode mode = Mode::Scripted);
  ~ScopedHost() override;

private:
  Host* previous_;
};

}  // namespace vb
