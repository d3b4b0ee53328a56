#pragma once
// Everything a person answers or sees outside a form goes through the Host: message and input
// boxes, modal forms, common dialogs, help, printing, other programs. The window face supplies
// a Host with real dialogs; the headless host answers from a script (tests) or takes defaults
// (command-line runs).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace vb {

class Form;
struct PrintJob;  // platform/canvas/Printer.h

// MsgBox buttons, icons, defaults and answers.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The answers of a message box's buttons, left to right (vbOK, vbCancel, vbYes ...).
std::vector<int> MsgBoxAnswers(int buttons);
// The answer a message box gives when nobody is there: its default button.
int DefaultAnswer(int buttons);

// Common dialogs (open, save, colour, printer set-up). Fields follow the dialog control.
struct FileDialogRequest {
  std::string title;
  std::string filter;       // "Text (*.txt)|*.txt|All (*.*)|*.*"
  int filterIndex = 1;
  std::string initDir;
  std::string fileName;     // in: proposed name; out: the chosen full path
  std::string defaultExt;
  long flags = 0;
};
struct ColorDialogRequest {
  long color = 0;  // BGR
};
struct PrinterDialogRequest {
  int orientation = 1;  // 1 portrait, 2 landscape
  int copies = 1;
};

// Help commands of the program's help file.
inline constexpr int HELP_CONTEXT = 1;
inline constexpr int HELP_QUIT = 2;
inline constexpr int HELP_CONTENTS = 11;

class Host {
public:
  virtual ~Host() = default;
  virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
  // Returns the typed text; "" when cancelled.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // Shows the form modally; returns when it is hidden or unloaded.
  virtual void ShowModal(Form& form) = 0;
  // Each returns false when the user cancelled.
  virtual bool ShowOpen(FileDialogRequest& request) = 0;
  virtual bool ShowSave(FileDialogRequest& request) = 0;
  virtual bool ShowColor(ColorDialogRequest& request) = 0;
  virtual bool ShowPrinter(PrinterDialogRequest& request) = 0;
  // Lets pending window events run (a batch loop calls it after every part).
  virtual void DoEvents() = 0;
  // command: HELP_CONTEXT (data = context id), HELP_CONTENTS, HELP_QUIT.
  virtual void Help(const std::string& helpFile, int command, long data) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  // Starts another program by full path, no shell, without waiting; false when it cannot.
  virtual bool StartProgram(const std::string& path, const std::vector<std::string>& args) = 0;
  // Sends a finished printer document (its pages) to the printer. Returns an empty text when
  // it was printed, or the person chose not to print it; otherwise what went wrong.
  virtual std::string PrintDocument(const PrintJob& job) = 0;
};

// The host in use (a HeadlessHost in command-line mode until the window face sets its own).
Host& host();
void SetHost(Host* h);  // nullptr restores the default headless host

// The program's own title for message boxes that name none.
std::string DefaultTitle();

int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "");
void DoEvents();

// Ending the program: End and QuitProgram throw it; main and tests catch it.
class ProgramEnd : public std::exception {
public:
  const char* what() const noexcept override { return "program ended"; }
};
[[noreturn]] void End();

}  // namespace vb
