#include "modelview/frmParm.h"

using namespace vb;

namespace lunor {

frmParmForm::frmParmForm() : Form("frmParm") {
  SetCaption("Change Seed Parameters");
  SetClientSize(8190, 6510);
}

frmParmForm& frmParm() { return TheForm<frmParmForm>(); }

}  // namespace lunor
