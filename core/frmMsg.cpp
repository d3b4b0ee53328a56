#include "core/frmMsg.h"

#include "graph/frmGraph.h"

using namespace vb;

namespace lunor {

frmMsgForm::frmMsgForm() : Form("frmMsg") {
  SetCaption(DisclaimerCaption);
  SetStartUpPosition(2);
  SetClientSize(9000, 6600);
  SetKeyPreview(true);  // Esc leaves the window whichever control has the keyboard

  rtBox.Move(120, 120, 8760, 5160);
  rtBox.SetLocked(true);
  for (Integer i = 0; i <= 3; ++i) {
    CheckBox& check = chkSelect.Add(i);
    check.Move(120, 5400 + 300 * i, 5400, 300);
    check.SetVisible(i == 0);
  }
  cmdCont.Move(5760, 5400, 1440, 480);
  cmdCont.SetCaption("&Continue");
  cmdQuit.Move(7440, 5400, 1440, 480);
  cmdQuit.SetCaption("&Quit");
  // Tab follows the layout: the text, the tick boxes below it, then the buttons left to right.
  Integer tab = 0;
  rtBox.SetTabIndex(tab++);
  for (CheckBox& check : chkSelect) check.SetTabIndex(tab++);
  cmdCont.SetTabIndex(tab++);
  cmdQuit.SetTabIndex(tab++);

  chkSelect.Click = [this](Integer Index) { chkSelect_Click(Index); };
  cmdCont.Click = [this] { cmdCont_Click(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };
}

void frmMsgForm::chkSelect_Click(Integer Index) {
  if (Index != 0 || !IsDisclaimer()) return;
  cmdCont.SetEnabled(chkSelect(0).Value() == vbChecked);
}

void frmMsgForm::cmdCont_Click() {
  Hide();
  if (!IsDisclaimer()) frmGraph().cmdDisclaimer.SetCaption("NOTE: Disclaimer");
}

void frmMsgForm::cmdQuit_Click() { Hide(); }

// Esc leaves the window as Continue does: the graph's button names again what it opens, and the
// start-up disclaimer counts as accepted only when its box is ticked, however it was left.
void frmMsgForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != vbKeyEscape) return;
  KeyAscii = 0;
  cmdCont_Click();
}

void frmMsgForm::Form_Click() { Hide(); }

frmMsgForm& frmMsg() { return TheForm<frmMsgForm>(); }

}  // namespace lunor
