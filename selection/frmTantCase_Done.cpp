// "&Done" of the aluminium/tantalum selection window: the selected part numbers become slots,
// and the graph shows them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/DataFiles.h"
#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMaxEntries = 10;
constexpr Integer kLadderStages = 9;  // stages 0..8 come from the record

const std::string kMoreThanTen =
    "You have selected multiple pieces, but you must restrict your choices to 10 or less."
    " Reselect a single part type or maximum of 10.";

std::string ComparedAlready(const std::string& what) {
  return "You have selected multiple pieces, but you previously chose to look at multiple " +
         what + "." + " Reselect a single part type.";
}

// The ladder's stage multipliers of the record's list (see StageMultipliers).
void DecodeStageMultipliers(Integer p) {
  bool allOnes = false;
  const std::vector<Single> stages = StageMultipliers(RCMultList(p), &allOnes);
  for (Integer j = 0; j < kLadderStages; ++j) RCMult(p, j) = stages[static_cast<std::size_t>(j)];
  if (allOnes) RCMult(p, 9) = 1;
}

// Leakage: 0.01 CV (0.1 CV for the polymer series W83x and W84x) in microamperes, as a
// resistance at the rated voltage kept to four significant digits.
Single LeakageResistance(const std::string& pn, Single capPF, Single ratedV) {
  const double k = Like(pn, "W8[34]*") ? 0.1 : 0.01;
  const double microamps = capPF / 1e6 * ratedV * k;
  return static_cast<Single>(Val(Format(ratedV / microamps * 1e6, "0.000E+00")));
}

}  // namespace

void FillSlotFromTantRecord(Integer p, const TantDataRecord& r) {
  RequireRecordValues("Data1.Dat", RecordOf(Trim(r.PartNumber.str())), RecordValuesProblem(r));
  PN(p) = Trim(r.PartNumber.str());
  if (AliasSeries) PN(p) = "W616" + Mid(PN(p), 5);
  RatedV(p) = r.RatedVolts;
  VoltLimit(p) = r.RatedVolts;
  CasePower(p) = TRise * r.Power20C / 20;
  CTT(p) = 20 / r.Power20C;
  ESL(p) = r.Esl;
  MinESR(p) = r.MinEsr;
  FreqNodeLo(p) = r.FreqLo;
  FreqNodeHi(p) = r.FreqHi;
  SeriesR(p) = r.SeriesRes;
  NumRC(p) = r.RCStages;
  CapCode(p) = CStr(r.CapCodeNum);
  const std::string code = CapCode(p).str();
  CapPF(p) = static_cast<Single>(Val(vb::Left(code, 2)) * std::pow(10.0, Val(Mid(code, 3, 1))));
  CapType(p) = vb::Left(PN(p), 1);
  RL1(p) = r.RL1Ohm;
  RL2(p) = r.RL2Ohm;
  ESL2(p) = r.Esl2;
  ESL3(p) = r.Esl3;
  RCMultList(p) = r.RCMultText.str();
  DecodeStageMultipliers(p);
  UseRL(p) = CBool(ESL2(p) + RL1(p) > 0 || ESL3(p) + RL2(p) > 0);
  LeakR(p) = LeakageResistance(PN(p), CapPF(p), RatedV(p));
}

namespace {

// The selected entries of the part-number list, in list order; none, after telling the user,
// for more than ten. Each selected entry clears the edited-slot marks.
std::vector<Integer> PickedEntries(const ListBox& list) {
  std::vector<Integer> entries;
  for (Integer i = 0; i < list.ListCount(); ++i) {
    if (!list.Selected(i)) continue;
    if (static_cast<Integer>(entries.size()) == kMaxEntries) {
      MsgBox(kMoreThanTen);
      return {};
    }
    entries.push_back(i);
    ParmModMask = 0;
  }
  return entries;
}

// Several entries at once: a fresh plot becomes a comparison of parts under the legend heading;
// while temperatures or bias levels are compared they are refused (false, after telling the
// user).
bool StartComparisonOfParts(ListBox& legend) {
  if (MultiPlotMode == 0) {
    PartJustSet = True;
    MultiPlotMode = kMultiParts;
    PN(0) = "PNs Plotted:";
    legend.Clear();
    legend.AddItem(PN(0));
  } else if (MultiPlotMode > kMultiParts) {
    const bool temperatures = HasBit(MultiPlotMode, kMultiTemps);
    PN(0) = temperatures ? "Temperatures (\xB0" "C):" : "Bias (DCV):";
    MsgBox(ComparedAlready(temperatures ? "Temperatures" : "Bias Settings"));
    return false;
  }
  return true;
}

// The frequency range and conditions of a first part; a later part takes slot 1's added R and
// L. The slot count covers the slot.
void TakeRangeAndCount(Integer slot) {
  if (Fstart == 0 && Pc == 1) {
    Fstart = FstartTa;
    Fstop = FstopTa;
    TempRangeLo = -55;
    ExtL(slot) = 0;
    ExtR(slot) = 0;
    if (DefTempC == 0) DefTempC = FamilyDefaultTempC("W");
    TempC(1) = DefTempC;
  } else {
    ExtL(slot) = ExtL(1);
    ExtR(slot) = ExtR(1);
  }
  if (PieceCount == 0) PieceCount = Pc;
  if (PieceCount < slot) PieceCount = slot;
}

// The slot's conditions by what the plot compares: a single part at half its rating; another part at slot 1's conditions (in the legend, the common bias
// kept within the ratings); one part at several temperatures or bias levels copied into every
// slot.
void SetConditions(Integer slot, frmGraphForm& graph) {
  if (PieceCount == 1) {
    BiasV(slot) = RatedV(slot) / 2;
    MaxBiasV = RatedV(slot);
    CondLabel = PN(1) + " @ " + CStr(TempC(1)) + "\xB0" "C with " + CStr(BiasV(1)) + " VDC";
  } else if (HasBit(MultiPlotMode, kMultiParts)) {
    BiasV(slot) = BiasV(1);
    TempC(slot) = TempC(1);
    graph.lstMult.AddItem(PN(slot));
    if (graph.lstMult.ListCount() > slot + 1) graph.lstMult.RemoveItem(slot + 1);
    if (CmdPNCount == 0 || TypedPartsJoinPlot()) ConstrainBiasVoltage();
  } else if (HasBit(MultiPlotMode, kMultiTemps)) {
    for (Integer i = 1; i <= PieceCount; ++i) {
      BiasV(i) = BiasV(1);
      CopyPieceData(i, slot);
    }
  } else if (HasBit(MultiPlotMode, kMultiBias)) {
    for (Integer i = 1; i <= PieceCount; ++i) {
      TempC(i) = TempC(1);
      CopyPieceData(i, slot);
    }
  }
}

// The legend keeps one entry per slot after its heading; the graph drawing rebuilds it from
// the slots, so only the selection needs to be right here.
void SelectInLegend(Integer slot, ListBox& legend) {
  LoadingOn();
  if (slot < PieceCount && legend.Enabled()) {
    legend.AddItem(PN(slot));
    if (slot < legend.ListCount()) legend.SetListIndex(slot);
  } else {
    if (slot == 1 && legend.ListCount() == 1) {
      legend.Clear();
      legend.AddItem(PN(0));
    }
    if (slot < legend.ListCount()) legend.RemoveItem(slot);
    const Integer at = std::min<Integer>(static_cast<Integer>(slot - 1), legend.ListCount());
    legend.AddItem(PN(slot), at);
    legend.SetListIndex(at);
  }
  LoadingOff();
}

}  // namespace

void frmTantCaseForm::cmdDone_Click() {
  if (lstTaVals.ListCount() == 0 || lstTaVals.List(0) == "No Values Available") return;
  frmGraphForm& graph = frmGraph();

  const Integer editedSlots = ParmModMask;
  std::vector<Integer> entries = PickedEntries(lstTaVals);
  // The parts that stay on the graph keep their edited values.
  if (PlacingIntoStandingPlot()) ParmModMask = editedSlots;
  if (entries.empty()) return;
  for (const Integer e : entries) {
    const TantDataRecord& r = TantList(e);
    if (!RecordValuesUsable("Data1.Dat", RecordOf(Trim(r.PartNumber.str())), r)) return;
  }
  const PlottedEntries plotted =
      LeaveOutPlotted(entries, [this](Integer entry) { return lstTaVals.List(entry); });
  if (plotted == PlottedEntries::AllOnGraph) {
    KeepPlotAsItWas();
    Hide();
    ShowGraphAgain();
    return;
  }
  if (plotted != PlottedEntries::AddTheRest && entries.size() > 1 &&
      !StartComparisonOfParts(graph.lstMult)) {
    return;
  }
  if (!TakeSlotForFirstPart(plotted)) return;
  if (StartsPlotOfItsOwn()) ForgetPlotBefore("W", entries.size() > 1);
  MarkFamily(kFamilyElectrolytic);
  // One part while temperatures or bias levels are compared: it replaces the compared part.
  if (MultiPlotMode > kMultiParts) PcSel = 1;

  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Integer slot = PcSel;
    FillSlotFromTantRecord(slot, TantList(entries[k]));
    ElecDielType(PN(slot));
    Hide();
    TakeRangeAndCount(slot);
    SetConditions(slot, graph);
    Pc = slot;
    SavePieceParams();
    SelectInLegend(slot, graph.lstMult);
    ParmModMask &= ~SlotBit(slot);

    // Running out of slots says so itself.
    if (k + 1 < entries.size() && !AdvanceToNextSlot()) break;
  }

  PcCountFlag = CBool(PieceCount == static_cast<Integer>(entries.size()));
  ShowGraphAgain();
}

void frmTantCaseForm::HighlightPlotted() {
  ShowPlottedSelected(lstTaVals, [this](Integer entry) { return lstTaVals.List(entry); });
}

void frmTantCaseForm::ShowGraphAgain() {
  GraphTail tail;
  tail.placedWhenPcReachesCount = true;
  tail.growCountToSelected = true;
  // Command-line requests and the batch window only want the slots: no window opens.
  tail.slotsOnly = BatchMode != 0;
  tail.calculation = GraphTail::Calculation::InGraphLoad;
  tail.showBeforeLoad = true;
  ShowSlotsInGraph(tail, *this);
}

}  // namespace lunor
