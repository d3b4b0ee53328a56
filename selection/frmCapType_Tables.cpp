// The chooser's table loader of the film window (that of the tantalum/aluminium window is in
// frmCapType_TaSCV.cpp).
#include "selection/frmCapType.h"
#include "selection/frmFilm.h"

namespace lunor {

void frmCapTypeForm::InitilizeFilm() { frmFilm().FillFromSeriesTable(); }

}  // namespace lunor
