// The runs of the Cadence mode are not part of the program yet:
// their mode buttons prepare the window, and Go says plainly that the run is not available.
#include "batch/frmExcel.h"
#include "core/NotAvailable.h"
#include "core/SpiceMain_Varaibles.h"

namespace lunor {

namespace {

// Said in a message box: a run left BatchMode set, but the person pressed Go.
void Unavailable(const char* what) {
  BatchMode = vb::False;
  NotAvailableYet(what);
}

}  // namespace

void frmExcelForm::CreateCadence_Parm() {
  Unavailable("Creating Cadence files from the part list");
}

void frmExcelForm::CreateCadence_Seed() {
  Unavailable("Creating Cadence files from the data files");
}

bool frmExcelForm::CreateCadence_Pc(std::string& /*folder*/, vb::Boolean& /*useTypedName*/) {
  NotAvailableYet("Saving the Cadence library files");
  return false;
}

}  // namespace lunor
