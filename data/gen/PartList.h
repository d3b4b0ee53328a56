#pragma once
// The sample part-list workbook "CKTs/Part List.xlsx": one worksheet for each batch run that
// reads a part list ("Touchstone", "S_Param", "Cadence", "NetList", "Ansoft", "Mentor",
// "Sigrity", "Simplis"), each with its style index (column I from row 8, the first part row of
// each style in column K) and real part numbers of the catalogue in column A, a few per style
// of the batch window's style list, so every run has something to do on a fresh install and
// every row is one a run reaches.
#include <string>

#include "data/gen/Catalogue.h"

namespace lunor::catgen {

void WritePartList(const Catalogue& files, const std::string& path);

}  // namespace lunor::catgen
