#pragma once
// Which of the two C0G default ranges a single ceramic part is swept over: the small parts' pair
// (FstartC0GLo/FstopC0GLo) below 1000 pF, the other (FstartC0GHi/FstopC0GHi) from 1000 pF on.
// The calculation picks the range by this rule and the range dialog stores the user's choice by
// it, so the pair chosen for a part is the pair that part is swept over next time.
#include "platform/vb/Types.h"

namespace lunor {

inline bool C0GTakesLowPair(vb::Single capPF) { return capPF < 1000; }

}  // namespace lunor
