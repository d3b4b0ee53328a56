#include "modelview/SaveNames.h"

#include <algorithm>
#include <cmath>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Subs.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

bool OutNameTyped = false;

namespace {

std::string ModelNameOf(std::string text) {
  Boolean strip = False, numbers = False, blanks = False;
  return MakeModelName(text, strip, numbers, blanks);
}

}  // namespace

Integer ModelPointIndex() {
  const double i = std::nearbyint(static_cast<double>(MouseX));
  return static_cast<Integer>(std::clamp(i, 0.0, 601.0));
}

SaveNameParts SaveNamePartsOfSelection() {
  SaveNameParts parts;
  // A name typed into a command-line request names its file as typed; the subcircuit inside
  // is named after the part (SubcircuitName).
  if (NetListMode && !OutName.empty()) {
    parts.M = OutNameTyped ? OutName : ModelNameOf(OutName);
  } else {
    parts.M = ModelNameOf(PN(PcSel));
  }
  parts.T = CStr(TempC(PcSel));
  parts.B = CStr(BiasV(PcSel));
  const Single f = Freq(ModelPointIndex());
  parts.F = FormatFrequencyShort(f, "");
  parts.FF = FormatFrequency(f, "");
  return parts;
}

std::string SubcircuitName() {
  std::string name = ModelNameOf(PN(PcSel));
  // Every run of blanks becomes one "_".
  for (std::size_t blank; (blank = name.find(' ')) != std::string::npos;) {
    name = name.substr(0, blank) + "_" + Trim(name.substr(blank + 1));
  }
  if (!name.empty() && InStr(std::string("+*#?"), name.substr(name.size() - 1)) > 0) {
    name.pop_back();
  }
  return name;
}

}  // namespace lunor
