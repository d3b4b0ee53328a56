#include "modelview/frmParm.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/canvas/Printer.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

// The rows as designed: which box stands where, and its first caption. Rows count from the top,
// the left column's eleven and the right column's four.
struct Row {
  Integer box;
  bool right;
  Integer row;
  const char* caption;
};
constexpr Row kRows[] = {
    {1, false, 0, "&A - Electrolytic Low Freq Node (Log{Hz})"},
    {2, false, 1, "&B - Electrolytic High Freq Node (Log{Hz})"},
    {3, false, 2, "&C - Electrolytic Case determined Power (mW to raise T by +20\xB0" "C)"},
    {6, false, 3, "&D - Electrolytic Series R Element (not affected by Temp)"},
    {0, false, 4, "&E - Min ESR"},
    {4, false, 5, "&F - Esl (nH)"},
    {5, false, 6, "&G - CoefThermTransfer (\xB0" "C/W)"},
    {9, false, 7, "&H - Voltage"},
    {8, false, 8, "&I - Cap (in pF)"},
    {7, false, 9, "&J - Part Type (for reference only)"},
    {10, false, 10, "&K - Parallel Leakage Resistance"},
    {11, true, 0, "&L - Leadframe ESR"},
    {13, true, 1, "&N - RC-Ladder Steps (3, 5 or 9)"},
    {12, true, 2, "&M  -20%CapV"},
    {14, true, 3, "&O - Maximum Power Temp"},
};

constexpr Single kRowTop = 120;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr Single kRowStep = 400;

}  // namespace

frmParmForm::frmParmForm() : Form("frmParm") {
  SetCaption("Change Seed Parameters");
  SetClientSize(8190, 6510);
  SetKeyPreview(true);

  for (const Row& r : kRows) {
    // The label comes first in the tab order: its letter gives the keyboard to its box.
    Label& label = lblParm.Add(r.box);
    TextBox& box = txtParm.Add(r.box);
    const Single x = r.right ? 4380 : 120;
    const Single y = kRowTop + r.row * kRowStep;
    const Single width = r.box == 7 ? 3195 : 1335;
    box.Move(x, y, width, 330);
    box.SetBackColor(vbWhite);
    // Two lines for the long captions; the part type's caption has the row to itself, right
    // up to the window's edge, below the buttons.
    const Single labelX = x + width + 90;
    const Single labelWidth = r.right || r.box == 7 ? 8190 - 120 - labelX : 4380 - 60 - labelX;
    label.Move(labelX, y - 15, labelWidth, 390);
    label.SetWordWrap(true);
    label.SetCaption(r.caption);
  }
  txtParm.LostFocus = [this](Integer i) { txtParm_LostFocus(i); };
  txtIntel.LostFocus = [this](Integer i) { txtIntel_LostFocus(i); };
  txtMul.LostFocus = [this](Integer i) { txtMul_LostFocus(i); };

  const char* const intelCaptions[] = {"ESL2 (nH)", "ESL3 (nH)", "R1 (mOhms)", "R2 (mOhms)"};
  for (Integer k = 0; k <= 3; ++k) {
    Label& label = lblIntel.Add(k);
    label.Move(120 + k * 1200, 4560, 1140, 270);
    label.SetCaption(intelCaptions[k]);
    label.SetVisible(false);
    TextBox& box = txtIntel.Add(k);
    box.Move(120 + k * 1200, 4830, 1080, 330);
    box.SetVisible(false);
  }
  chkIntel.SetCaption("Use 3RC-Ladder with RL ");
  chkIntel.Move(4980, 4860, 3000, 300);
  chkIntel.Click = [this] { chkIntel_Click(); };

  lblMult.SetCaption("ESR Multipliers in RC-Ladder - Deepest on Right");
  lblMult.Move(120, 5340, 4320, 270);
  for (Integer k = 0; k <= 8; ++k) {
    TextBox& box = txtMul.Add(k);
    box.Move(120 + (8 - k) * 480, 5610, 375, 330);
    box.SetText("1");
    box.SetAlignment(vbCenter);
  }

  // The texts the window is designed with stand for no value: a pass never reads them.
  for (Integer i = 0; i <= 14; ++i) Fill(txtParm(i), txtParm(i).Text(), kNoValue);
  for (Integer k = 0; k <= 3; ++k) Fill(txtIntel(k), txtIntel(k).Text(), kNoValue);
  for (Integer k = 0; k <= 8; ++k) Fill(txtMul(k), txtMul(k).Text(), 1);

  cmdOk.Move(4380, 1860, 3690, 540);
  cmdOk.SetCaption("OK - Return to Program  Touch <Return>");
  cmdOk.SetDefault(true);
  cmdPrint.Move(4380, 2460, 1800, 360);
  cmdPrint.SetCaption("&Print this Form");
  cmdAdd.Move(4380, 2880, 3690, 360);
  cmdAdd.SetCaption("Add Part Type to &User List.");
  cmdAdd.SetToolTipText(
      "You can add these parameters to your file for electrolytic/ceramic types.");
  cmdExcel.Move(4380, 3300, 3690, 360);
  cmdExcel.SetCaption("Save to Spice_Seed_Ta.xlsx");
  // Shown only once an edit of the slot has been applied, and only in developer mode.
  cmdExcel.SetVisible(false);

  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdExcel.Click = [this] { cmdExcel_Click(); };

  // The parameters line by line down the window (a line's left box, then its right one), each
  // label before its box; the buttons; the RL boxes; the multipliers from left to right.
  std::vector<Row> rows(std::begin(kRows), std::end(kRows));
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::pair(a.row, a.right) < std::pair(b.row, b.right);
  });
  std::vector<Control*> order;
  for (const Row& r : rows) order.insert(order.end(), {&lblParm(r.box), &txtParm(r.box)});
  order.insert(order.end(), {&cmdOk, &cmdPrint, &cmdAdd, &cmdExcel});
  for (Integer k = 0; k <= 3; ++k) order.insert(order.end(), {&lblIntel(k), &txtIntel(k)});
  order.insert(order.end(), {&chkIntel, &lblMult});
  for (Integer k = 8; k >= 0; --k) order.push_back(&txtMul(k));
  SetTabOrder(order);
}

void frmParmForm::Form_Load() {
  cmdOk.SetCaption("OK - Return to Program\r\nTouch <Enter>");
}

void frmParmForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    cmdOk.SetValue(true);
  } else if (KeyAscii == 13) {
    KeyAscii = 0;
    MoveFocusOn();
  }
}

// The window's help topic is number 0, which the forms' own F1 takes for "no topic": F1 asks
// for it here.
void frmParmForm::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  if (KeyCode == vbKeyF1 && Shift == 0) {
    ShowHelpTopic(HelpContextID());
    KeyCode = 0;
  }
}

// ---- Rows on and off

void frmParmForm::TurnParmOff(Integer Index) {
  txtParm(Index).SetVisible(false);
  lblParm(Index).SetVisible(false);
}

void frmParmForm::TurnParmOn(Integer Index, const std::string& Caption) {
  txtParm(Index).SetVisible(true);
  lblParm(Index).SetVisible(true);
  if (!Caption.empty()) lblParm(Index).SetCaption(Caption);
}

void frmParmForm::TurnOffRL() {
  for (Integer k = 0; k <= 3; ++k) {
    lblIntel(k).SetVisible(false);
    txtIntel(k).SetVisible(false);
  }
  chkIntel.SetVisible(false);
}

void frmParmForm::TurnOnRL() {
  const Integer p = Slot;
  const bool absolute = Like(CapType(p).str(), "[JW]");
  const char* const captions[2][4] = {{"ESL2(xESL)", "ESL3(xESL)", "R2(xESR)", "R3(xESR)"},
                                      {"ESL2(nH)", "ESL3(nH)", "R2(mOhms)", "R3(mOhms)"}};
  const Single values[] = {ESL2(p), ESL3(p), RL1(p), RL2(p)};
  for (Integer k = 0; k <= 3; ++k) {
    lblIntel(k).SetCaption(captions[absolute ? 1 : 0][k]);
    lblIntel(k).SetVisible(true);
    txtIntel(k).SetVisible(true);
  }
  chkIntel.SetVisible(true);
  for (Integer k = 0; k <= 3; ++k) Fill(txtIntel(k), CStr(values[k]), values[k]);
  // The box's click handling takes the state into UseRL and shows or hides the rows.
  chkIntel.SetValue(UseRL(p) ? vbChecked : vbUnchecked);
}

void frmParmForm::TurnOffRC_Steps() {
  for (Integer k = 0; k <= 8; ++k) txtMul(k).SetVisible(false);
  lblMult.SetVisible(false);
}

void frmParmForm::TurnOnRC_Steps(Integer Slot) {
  // The window has boxes for nine stages; a longer ladder shows its first nine.
  const Integer n = NumRC(Slot);
  for (Integer k = 0; k <= 8; ++k) {
    if (k < n) {
      txtMul(k).SetVisible(true);
      if (RCMult(Slot, k) == 0) RCMult(Slot, k) = 1;
      Fill(txtMul(k), CStr(RCMult(Slot, k)), RCMult(Slot, k));
    } else {
      txtMul(k).SetVisible(false);
    }
  }
  lblMult.SetVisible(true);
}

// ---- Handlers

void frmParmForm::txtParm_LostFocus(Integer /*Index*/) {
  if (Loading) return;
  ApplyParmEdits();
  cmdExcel.SetVisible((ParmEditBits & 128) != 0 && DevMode != 0);
}

void frmParmForm::txtIntel_LostFocus(Integer Index) {
  const Integer p = Slot;
  if (p < 0 || p > PieceCount) return;  // its part has left the plot
  const Single values[] = {ESL2(p), ESL3(p), RL1(p), RL2(p)};
  CheckLeft(txtIntel(Index), values[Index]);
}

void frmParmForm::txtMul_LostFocus(Integer Index) {
  if (Slot < 0 || Slot > PieceCount) return;
  CheckLeft(txtMul(Index), RCMult(Slot, Index));
}

void frmParmForm::chkIntel_Click() {
  const Integer p = Slot;
  if (p < 0 || p > PieceCount) return;
  // Clicked by a person, the RL network's state is an edit the curves do not show yet.
  if (!Loading) takenNotDrawn_ = true;
  if (chkIntel.Value() == vbChecked) {
    const Single values[] = {ESL2(p), ESL3(p), RL1(p), RL2(p)};
    for (Integer k = 0; k <= 3; ++k) Fill(txtIntel(k), CStr(values[k]), values[k]);
    UseRL(p) = True;
  } else {
    UseRL(p) = False;
  }
  for (Integer k = 0; k <= 3; ++k) {
    lblIntel(k).SetVisible(UseRL(p) != 0);
    txtIntel(k).SetVisible(UseRL(p) != 0);
  }
}

void frmParmForm::cmdOk_Click() {
  // A box the pass refuses keeps the window open: the person sees the value in use again and
  // may type another.
  if (!TakeEdits(true)) return;
  Hide();
  CondChanged = False;
  if (frmGraph().mnuMonFreq.Checked()) frmGraph().MouseTest();
}

bool frmParmForm::TakeEdits(bool stopOnRefusal) {
  if (!ApplyParmEdits() && stopOnRefusal) return false;
  if (!CalculateAllPieces()) {
    // The curves stay as they were drawn, and so do the values they were drawn with: the
    // boxes show them again.
    if (GiveBackDrawnValues()) FillParameters(Slot);
    return false;
  }
  KeepDrawnValues();
  // The plot on screen drawn anew: a time or ripple plot stays what it is.
  frmGraph().RedrawAfterEdit();
  return true;
}

void frmParmForm::cmdPrint_Click() {
  Printer& printer = ThePrinter();
  const Integer orientation = printer.Orientation();
  printer.SetOrientation(vbPRORLandscape);
  PrintForm();
  if (orientation != vbPRORLandscape) printer.SetOrientation(vbPRORPortrait);
  printer.EndDoc();
}

frmParmForm& frmParm() { return TheForm<frmParmForm>(); }

}  // namespace lunor
