#pragma once
// The grid-line dialog: one check box per bit of GridMask (vertical and horizontal, major and
// minor lines). "Show &Selection" stores the ticked boxes, "Show &All" every line, "Show &None"
// none; each hides the dialog. Ticking a minor grid ticks the major grid of its axis. Esc hides
// it and leaves the grid setting as it was.
#include "platform/forms/Forms.h"

namespace lunor {

class frmGridForm : public vb::Form {
public:
  frmGridForm();

  vb::ControlArray<vb::CheckBox> ckGrid{this, "ckGrid"};  // 0..3: bit 2^k of GridMask
  vb::CommandButton cmdSelect{this, "cmdSelect"};
  vb::CommandButton Command1{this, "Command1"};
  vb::CommandButton Command2{this, "Command2"};

  // Ticks the boxes of the mask's bits (without the ticking rules of a person's click).
  void ShowMask(vb::Integer mask);

  void ckGrid_Click(vb::Integer Index);
  void cmdSelect_Click();
  void Command1_Click();
  void Command2_Click();

protected:
  void Form_KeyPress(vb::Integer& KeyAscii) override;
};

frmGridForm& frmGrid();

}  // namespace lunor
