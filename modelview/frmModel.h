#pragma once
// The model window: the equivalent circuit of the selected slot's part at one frequency. Its
// first shell: the window and the button through which the element lists are output; filling
// and the lists themselves are still to come.
#include "platform/forms/Forms.h"

namespace lunor {

class frmModelForm : public vb::Form {
public:
  frmModelForm();

  vb::CommandButton cmdList{this, "cmdList"};  // "&Output List"
};

frmModelForm& frmModel();

}  // namespace lunor
