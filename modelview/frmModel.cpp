#include "modelview/frmModel.h"

using namespace vb;

namespace lunor {

frmModelForm::frmModelForm() : Form("frmModel") {
  SetCaption("Ceramic RLC Circuit Model at Selected Frequency");
  SetClientSize(9600, 6900);
  SetHelpContextID(40);
  cmdList.SetCaption("&Output List");
  cmdList.Move(7800, 6240, 1560, 420);
}

frmModelForm& frmModel() { return TheForm<frmModelForm>(); }

}  // namespace lunor
