#pragma once
// Moving a plot from one slot to another when plots are removed: the part and everything that
// belongs to that plot (its own temperature, bias, pieces in parallel, stacked chips and AC
// source resistance), so that nothing of the removed plot stays with the next.
#include "core/SpiceMain_Varaibles.h"

namespace lunor {

inline void MovePlot(vb::Integer to, vb::Integer from) {
  CopyPieceData(to, from);
  PN(to) = PN(from);
  TempC(to) = TempC(from);
  BiasV(to) = BiasV(from);
  PcMultiple(to) = PcMultiple(from);
  AuxCode(to) = AuxCode(from);
  ACSrcR(to) = ACSrcR(from);
}

}  // namespace lunor
