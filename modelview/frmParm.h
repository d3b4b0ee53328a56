#pragma once
// The parameter editor of the selected slot's model. Its first shell: the window alone; the
// parameter boxes and their handling are still to come.
#include "platform/forms/Forms.h"

namespace lunor {

class frmParmForm : public vb::Form {
public:
  frmParmForm();
};

frmParmForm& frmParm();

}  // namespace lunor
