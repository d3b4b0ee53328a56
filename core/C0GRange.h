#pragma once
// Which default range a single ceramic part is swept over: a C0G pair by its dielectric letter
// (`SweptOverC0GPair`), and of the two C0G pairs the small parts' (FstartC0GLo/FstopC0GLo) below
// 1000 pF, the other (FstartC0GHi/FstopC0GHi) from 1000 pF on; every other ceramic part
// FstartCer/FstopCer. The calculation picks the range by these rules and the range dialog stores
// the user's choice by them, so the pair chosen for a part is the pair that part is swept over
// next time.
#include <string_view>

#include "platform/vb/Types.h"

namespace lunor {

inline bool C0GTakesLowPair(vb::Single capPF) { return capPF < 1000; }

// The letters "A", "G" and "H", and the military chips' C0G ("P" on a "CD..." part number; a
// commercial part's "P" is X5R).
inline bool SweptOverC0GPair(std::string_view dielCode, std::string_view partNumber) {
  if (dielCode == "P") return partNumber.substr(0, 2) == "CD";
  return dielCode == "A" || dielCode == "G" || dielCode == "H";
}

}  // namespace lunor
