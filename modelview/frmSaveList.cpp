#include "modelview/frmSaveList.h"

using namespace vb;

namespace lunor {

frmSaveListForm::frmSaveListForm() : Form("frmSaveList") {
  SetCaption("Save List");
  SetClientSize(7200, 5400);
  SetHelpContextID(9230);
  cmdSave.SetCaption("&Save List");
  cmdSave.Move(5400, 4800, 1560, 420);
}

frmSaveListForm& frmSaveList() { return TheForm<frmSaveListForm>(); }

}  // namespace lunor
