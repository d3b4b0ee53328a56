#include "core/SpiceMain_Varaibles.h"

#include <algorithm>
#include <new>

using namespace vb;

namespace lunor {

ProgramVariables TheVariables{};

void ResetProgramState() {
  // Rebuilt in place: the object is far too large for a temporary, and the name references
  // stay bound to it. Value-initialisation zeroes every member before its own initialiser runs.
  TheVariables.~ProgramVariables();
  new (&TheVariables) ProgramVariables();
  BoolTrue = True;
}

void TakePlot(PlotVariables& into) {
#define LUNOR_TAKE(name) into.name = TheVariables.name;
  LUNOR_PLOT_VARIABLES(LUNOR_TAKE)
#undef LUNOR_TAKE
}

void GiveBackPlot(const PlotVariables& plot) {
#define LUNOR_GIVE_BACK(name) TheVariables.name = plot.name;
  LUNOR_PLOT_VARIABLES(LUNOR_GIVE_BACK)
#undef LUNOR_GIVE_BACK
}

namespace {

// Slot src's SeedSlot copy into slot dst.
void CopySeeds(Integer dst, Integer src) {
  SeedPN(dst) = SeedPN(src);
  SeedCapPF(dst) = SeedCapPF(src);
  SeedCTT(dst) = SeedCTT(src);
  SeedESL(dst) = SeedESL(src);
  SeedESL2(dst) = SeedESL2(src);
  SeedESL3(dst) = SeedESL3(src);
  SeedMinESR(dst) = SeedMinESR(src);
  SeedFreqNodeHi(dst) = SeedFreqNodeHi(src);
  SeedFreqNodeLo(dst) = SeedFreqNodeLo(src);
  SeedLeadESR(dst) = SeedLeadESR(src);
  SeedMaxTemp(dst) = SeedMaxTemp(src);
  SeedCasePower(dst) = SeedCasePower(src);
  SeedRCMultList(dst) = SeedRCMultList(src);
  SeedNumRC(dst) = SeedNumRC(src);
  SeedRL1(dst) = SeedRL1(src);
  SeedRL2(dst) = SeedRL2(src);
  SeedSeriesR(dst) = SeedSeriesR(src);
  SeedLeakR(dst) = SeedLeakR(src);
  SeedCapV20(dst) = SeedCapV20(src);
  SeedRatedV(dst) = SeedRatedV(src);
  SeedVoltLimit(dst) = SeedVoltLimit(src);
}

}  // namespace

void CopyPieceData(Integer dst, Integer src) {
  if (!IsSlotIndex(dst) || !IsSlotIndex(src)) return;
  DielCode(dst) = DielCode(src);
  Diel(dst) = Diel(src);
  CapPF(dst) = CapPF(src);
  CapCode(dst) = CapCode(src);
  // With several parts each slot keeps its own part number.
  if (MultiPlotMode > kMultiParts) PN(dst) = PN(src);
  AuxCapPF(dst) = AuxCapPF(src);
  CTT(dst) = CTT(src);
  ESL(dst) = ESL(src);
  MinESR(dst) = MinESR(src);
  SRIndex(dst) = SRIndex(src);
  ExtL(dst) = ExtL(src);
  ExtR(dst) = ExtR(src);
  FreqNodeHi(dst) = FreqNodeHi(src);
  FreqNodeLo(dst) = FreqNodeLo(src);
  LeadESR(dst) = LeadESR(src);
  MaxTemp(dst) = MaxTemp(src);
  CasePower(dst) = CasePower(src);
  ESRTemp(dst) = ESRTemp(src);
  LeakR(dst) = LeakR(src);
  SeriesR(dst) = SeriesR(src);
  PctParm(dst) = PctParm(src);
  ModelAux(dst) = ModelAux(src);
  TRiseAllowed(dst) = TRiseAllowed(src);
  CapType(dst) = CapType(src);
  CapV20(dst) = CapV20(src);
  RatedV(dst) = RatedV(src);
  VoltLimit(dst) = VoltLimit(src);
  NumRC(dst) = NumRC(src);
  RCMultList(dst) = RCMultList(src);
  for (long k = 0; k <= 9; ++k) {
    RCMult(dst, k) = RCMult(src, k);
  }
  RL1(dst) = RL1(src);
  RL2(dst) = RL2(src);
  ESL2(dst) = ESL2(src);
  ESL3(dst) = ESL3(src);
  UseRL(dst) = UseRL(src);
  // The values the part was set with go with it: the parameter editor holds a slot's boxes
  // against them (a plot moved down by Delete Plot, a part copied to every temperature).
  CopySeeds(dst, src);
}

void SavePieceParams() {
  const Integer p = Pc;
  if (!IsSlotIndex(p)) return;
  SeedPN(p) = PN(p);
  SeedCapPF(p) = CapPF(p);
  SeedCTT(p) = CTT(p);
  SeedESL(p) = ESL(p);
  SeedESL2(p) = ESL2(p);
  SeedESL3(p) = ESL3(p);
  SeedMinESR(p) = MinESR(p);
  SeedFreqNodeHi(p) = FreqNodeHi(p);
  SeedFreqNodeLo(p) = FreqNodeLo(p);
  SeedLeadESR(p) = LeadESR(p);
  SeedMaxTemp(p) = MaxTemp(p);
  SeedCasePower(p) = CasePower(p);
  SeedRCMultList(p) = RCMultList(p);
  SeedNumRC(p) = NumRC(p);
  SeedRL1(p) = RL1(p);
  SeedRL2(p) = RL2(p);
  SeedSeriesR(p) = SeriesR(p);
  SeedLeakR(p) = LeakR(p);
  SeedCapV20(p) = CapV20(p);
  SeedRatedV(p) = RatedV(p);
  SeedVoltLimit(p) = VoltLimit(p);
  // One part at several temperatures or bias levels stands in every slot: each holds the values
  // it was set with, whichever slot the part window filled first and copied.
  if (HasBit(MultiPlotMode, kMultiConditions) && !HasBit(MultiPlotMode, kMultiParts)) {
    for (Integer s = 1; s <= PieceCount && IsSlotIndex(s); ++s) {
      if (s != p && PN(s) == PN(p)) CopySeeds(s, p);
    }
  }
}

Integer RemoveCurrentPartNumber() {
  // Only moves whose both entries exist in the list: a PieceCount or CmdPNCount that does not
  // fit the list shifts what lies inside it and nothing else.
  const long first = std::max<long>(PieceCount, CmdPNList.LBound());
  const long last = std::min<long>(CmdPNCount - 1, CmdPNList.UBound() - 1);
  for (long k = first; k <= last; ++k) CmdPNList(k) = CmdPNList(k + 1);
  PieceCount = static_cast<Integer>(PieceCount - 1);
  CmdPNCount = static_cast<Integer>(CmdPNCount - 1);
  return CmdPNCount;
}

}  // namespace lunor
