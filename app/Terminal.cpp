/*
 * Stands in for message boxes and modal windows in a run without a window. Questions go through
 * the base host, whose answer is kept except for Retry/Cancel; of the modal forms only the
 * disclaimer is handled here, by working its own controls from a typed line.
 */
#include "app/Terminal.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "core/frmMsg.h"
#include "platform/forms/Control.h"
#include "platform/rtf/Rtf.h"
#include "platform/vb/Strings.h"

namespace app {
namespace {

// Standard output is not tested: the text goes to standard error, so redirected output doesn't
// prevent the asking.
bool OnTerminal() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1; }

// Shows the disclaimer and takes the answer: ticked and continued, or quit.
void AskOnTerminal(lunor::frmMsgForm& msg) {
  std::cerr << "\n" << vb::ToUtf8(msg.Caption()) << "\n\n"
            << vb::ToUtf8(vb::ParseRtf(msg.rtBox.TextRTF()).text) << "\n\n"
            << vb::ToUtf8(vb::WithoutAccessMarks(msg.chkSelect(0).Caption()))
            << "\nType \"yes\" to accept, anything else to quit: " << std::flush;
  std::string answer;
  // At end of input the answer stays empty, which counts as quitting.
  std::getline(std::cin, answer);
  // Only the word the question names accepts (in any letter case, blanks around it left out):
  // "y", like anything else, quits.
  answer = vb::LCase(vb::Trim(answer));
  if (answer == "yes") {
    msg.chkSelect(0).SetValue(vb::vbChecked);
    msg.cmdCont.UserClick();
  } else {
    msg.cmdQuit.UserClick();
  }
}

}  // namespace

int HeadlessRunHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  const int answer = HeadlessHost::MsgBox(prompt, buttons, title);
  // The low four bits hold the button set, icon flags lie above: 5 (Retry/Cancel) + 48
  // (exclamation) = 53, and 53 & 15 = 5.
  return (buttons & 0xF) == vb::vbRetryCancel ? vb::vbCancel : answer;
}

void HeadlessRunHost::ShowModal(vb::Form& form) {
  auto* msg = dynamic_cast<lunor::frmMsgForm*>(&form);
  // The null test must come first, as the caption is read through the cast pointer.
  if (msg == nullptr || msg->Caption() != lunor::frmMsgForm::DisclaimerCaption) {
    HeadlessHost::ShowModal(form);
    return;
  }
  if (OnTerminal()) {
    AskOnTerminal(*msg);
  } else {
    std::cerr << "LUNOR_Spice: the disclaimer has not been accepted on this computer yet, and\n"
                 "nobody can accept it here (no terminal). Accept it once: run any request on a\n"
                 "terminal, for example\n"
                 "  LUNOR_Spice /T C0805C104K5RAC\n"
                 "and answer \"yes\", or start the window and tick \"I accept\".\n";
  }
  // Without a terminal no button was pressed, so the form may still be visible here.
  if (form.Visible()) form.Hide();
}

}  // namespace app
