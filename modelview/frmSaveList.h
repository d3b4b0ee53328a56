#pragma once
// The save dialog of a part's model (netlists, element lists, Touchstone files). Its first
// shell: the window and its save button; the conformance options and the writing are still to
// come.
#include "platform/forms/Forms.h"

namespace lunor {

class frmSaveListForm : public vb::Form {
public:
  frmSaveListForm();

  vb::CommandButton cmdSave{this, "cmdSave"};  // "&Save List"
};

frmSaveListForm& frmSaveList();

}  // namespace lunor
