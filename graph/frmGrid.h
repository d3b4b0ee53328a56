#pragma once
// The grid-line dialog: one check box per bit of GridMask. Its buttons are still to come.
#include "platform/forms/Forms.h"

namespace lunor {

class frmGridForm : public vb::Form {
public:
  frmGridForm();

  vb::ControlArray<vb::CheckBox> ckGrid{this, "ckGrid"};  // 0..3: bit 2^k of GridMask
  vb::CommandButton cmdSelect{this, "cmdSelect"};
  vb::CommandButton Command1{this, "Command1"};
  vb::CommandButton Command2{this, "Command2"};
};

frmGridForm& frmGrid();

}  // namespace lunor
