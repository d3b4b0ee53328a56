/*
 * Maps the bits of the shared GridMask to four check boxes and back. ShowMask turns a mask into
 * ticks, while the three button handlers write GridMask and then hide the form, so a tick alone
 * has no effect until a button is pressed. Nothing here redraws a plot.
 */
#include "graph/frmGrid.h"

#include "core/SpiceMain_Varaibles.h"

using namespace vb;

namespace lunor {

frmGridForm::frmGridForm() : Form("frmGrid") {
  SetCaption("Grid Lines");
  SetClientSize(4560, 2760);
  SetStartUpPosition(2);
  SetHelpContextID(2114);
  SetKeyPreview(true);

  const char* const captions[] = {"Show Vertical Major Grids", "Show Horizontal Major Grids",
                                  "Show Vertical Minor Grids", "Show Horizontal Minor Grids"};
  // The index k ties each caption to bit 1 << k in ShowMask and cmdSelect_Click, so reordering the
  // captions would change what a tick means.
  for (Integer k = 0; k <= 3; ++k) {
    CheckBox& box = ckGrid.Add(k);
    box.SetCaption(captions[k]);
    box.Move(240, 240 + 360 * k, 2640, 300);
  }
  cmdSelect.SetCaption("Show &Selection");
  cmdSelect.SetToolTipText("Plot graphs with the selected grid lines.");
  cmdSelect.Move(3000, 240, 1440, 420);
  Command1.SetCaption("Show &All");
  Command1.SetToolTipText(
      "Plot graphs with both major and minor grid lines for both axes showing.");
  Command1.Move(3000, 780, 1440, 420);
  Command2.SetCaption("Show &None");
  Command2.SetToolTipText("Plot graphs with no grid lines.");
  Command2.Move(3000, 1320, 1440, 420);

  ckGrid.Click = [this](Integer Index) { ckGrid_Click(Index); };
  cmdSelect.Click = [this] { cmdSelect_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };

  // The boxes, then the buttons beside them.
  std::vector<Control*> order;
  for (CheckBox& box : ckGrid) order.push_back(&box);
  order.insert(order.end(), {&cmdSelect, &Command1, &Command2});
  SetTabOrder(order);
}

void frmGridForm::ShowMask(Integer mask) {
  const Boolean before = Loading;
  // Loading makes ckGrid_Click return at once. Otherwise a click raised by SetValue for mask 4
  // would tick box 0 after the loop had passed it.
  Loading = True;
  for (Integer k = 0; k <= 3; ++k) {
    ckGrid(k).SetValue(HasBit(mask, static_cast<Integer>(1 << k)) ? vbChecked : vbUnchecked);
  }
  Loading = before;
}

// Unticking changes nothing else: a minor grid without its major one can still be chosen.
void frmGridForm::ckGrid_Click(Integer Index) {
  if (Loading) return;
  // A minor box's major one is two places lower: ticking 3 also ticks 1.
  if (Index >= 2 && ckGrid(Index).Value() == vbChecked) {
    ckGrid(static_cast<Integer>(Index - 2)).SetValue(vbChecked);
  }
}

void frmGridForm::cmdSelect_Click() {
  Integer mask = 0;
  for (Integer i = 0; i <= 3; ++i) {
    // Boxes 0 and 3 ticked give 1 | 8 = 9.
    if (ckGrid(i).Value() == vbChecked) mask = static_cast<Integer>(mask | (1 << i));
  }
  GridMask = mask;
  Hide();
}

void frmGridForm::Command1_Click() {
  GridMask = kGridVertMajor | kGridHorzMajor | kGridVertMinor | kGridHorzMinor;
  Hide();
}

void frmGridForm::Command2_Click() {
  GridMask = 0;
  Hide();
}

void frmGridForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != vbKeyEscape) return;
  KeyAscii = 0;
  Hide();
}

frmGridForm& frmGrid() { return TheForm<frmGridForm>(); }

}  // namespace lunor
