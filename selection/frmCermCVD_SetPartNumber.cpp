// SetPartNumber of the ceramic selection window: the selected capacitance entries become slots.
#include <algorithm>
#include <string>

#include "core/DataFiles.h"
#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMaxEntries = 10;

// The dielectric name of a ceramic dielectric letter.
std::string DielName(const std::string& letter) {
  if (letter == "P") return "X5R";
  if (letter == "R" || letter == "X") return "X7R";
  if (letter == "G") return "C0G";
  if (letter == "H") return "X8R";
  if (letter == "N") return "X8L";
  if (letter == "V") return "Y5V";
  if (letter == "U" || letter == "Z") return "Z5U";
  return "Unk";
}

// The slot's model values, part number and RL network from its data record.
void FillSlotFromRecord(Integer p, const CermDataRecord& r) {
  MinESR(p) = r.MinESRVal;
  ESL(p) = r.ESLVal;
  CapV20(p) = r.CapV20Val;
  CTT(p) = r.CTTVal;
  AuxCapPF(p) = r.AuxCapVal / 2;
  LeadESR(p) = r.LeadESRVal;
  CapCode(p) = CStr(r.CapCodeNum);
  CapPF(p) = CapCodeToValue(CapCode(p).str());
  PN(p) = Trim(r.PartType.str());
  VoltLimit(p) = r.RatedVolts;
  AuxCode(p) = std::max<Integer>(r.ChipCount, 1);

  // Leakage: 1000 s over the capacitance, at most 1e11 ohm, kept to four significant digits.
  if (CapPF(p) == 0) Raise(err::DivisionByZero);
  const Single leak = std::min(static_cast<Single>(1000 / CapPF(p) * 1e12), 1e11f);
  LeakR(p) = static_cast<Single>(Val(Format(leak, "0.000E+00")));

  std::string rl = r.RLList.str();
  if (InStr(rl, ",") > 0) {
    UseRL(p) = True;
    RL1(p) = static_cast<Single>(Val(PopCommaField(rl, True)));
    RL2(p) = static_cast<Single>(Val(PopCommaField(rl, True)));
    ESL2(p) = static_cast<Single>(Val(PopCommaField(rl, True)));
    ESL3(p) = static_cast<Single>(Val(rl));
  } else {
    // The model reads ESL2 and ESL3 even without the network: a part without one must not
    // inherit the values of whatever the slot held before.
    UseRL(p) = False;
    RL1(p) = 0;
    RL2(p) = 0;
    ESL2(p) = 0;
    ESL3(p) = 0;
  }
}

// One part compared at several temperatures or several bias levels.
bool OneConditionVaries() {
  return !HasBit(MultiPlotMode, kMultiParts) && HasBit(MultiPlotMode, kMultiConditions);
}

// The list entries to place, in list order (indices into CerList): the first ten selected;
// `more` when further entries were selected beyond them.
struct Entries {
  Array1<Integer, 1, kMaxEntries> index;
  Integer count = 0;
  bool more = false;
};

// The selected entries of the capacitance list, in list order.
std::vector<Integer> SelectedEntries(const ListBox& list) {
  std::vector<Integer> entries;
  for (Integer i = 0; i < list.ListCount(); ++i) {
    if (list.Selected(i)) entries.push_back(i);
  }
  return entries;
}

// The first ten of `entries`; the others are noted as more than can be placed.
Entries FirstTen(const std::vector<Integer>& entries) {
  Entries picked;
  for (const Integer entry : entries) {
    if (picked.count == kMaxEntries) {
      picked.more = true;
      break;
    }
    picked.index(++picked.count) = entry;
  }
  return picked;
}

// The listed part number with the voltage code `code` as its character 11.
std::string WithVoltageCode(const std::string& pn, const std::string& code) {
  return Mid(pn, 11, 1) == code ? pn : vb::Left(pn, 10) + code + Mid(pn, 12);
}

// Where the entries go: the batch window's record alone into slot 1; or, interactively, one
// part replacing the compared one (false, after telling the user, for several).
bool ChooseSlots(Entries& picked, Boolean& batchFlag) {
  if (HasBit(MultiPlotMode, kBatchRecordRun)) {
    if (CerList.UBound() < 1) CerList.ReDimPreserve(1);
    CerList(1) = CerRec;
    if (!RecordValuesUsable(FilePath, RecordOf(Trim(CerRec.PartType.str())), CerRec)) return false;
    Pc = 1;
    picked.count = 1;
    picked.index(1) = 1;
    return true;
  }
  if (Pc == 1) StatusLog = "Selected Ceramic PN.";
  batchFlag = BatchMode;
  if (!OneConditionVaries()) return true;
  if (picked.count > 1) {
    MsgBox("You have selected multiple pieces, but you have previously activated " +
           std::string(HasBit(MultiPlotMode, kMultiTemps) ? "Multiple Temperature"
                                                          : "Multiple Bias") +
           ". Reselect a single part type or start over.");
    return false;
  }
  // The new part replaces the compared one; every slot keeps its own condition.
  Pc = 1;
  PcSel = 1;
  return true;
}

// The record's values into slot Pc, and the conditions of the slot shown: a fresh single plot
// starts at 25 °C, anything else takes slot 1's.
void TakeRecord(const CermDataRecord& record) {
  ParmModMask &= ~SlotBit(Pc);
  FillSlotFromRecord(Pc, record);
  StatusLog = AppendLog("Pulled Seed values.");
  if (PcSel == 1 && PieceCount < 2 && !HasBit(MultiPlotMode, kBatchDriven)) {
    DefTempC = FamilyDefaultTempC("C");
    if (TempC(1) == 0 && !CmdTempGiven) TempC(1) = DefTempC;  // a typed 0 °C stays
  } else {
    BiasV(PcSel) = BiasV(1);
    TempC(PcSel) = TempC(1);
  }
}

// The dielectric and the rated voltage of slot Pc: the batch window keeps the listed part
// number and its rating; the window takes the dielectric and voltage shown (and writes the
// voltage code into the part number unless the user keeps part numbers as listed).
void SetRatingAndDielectric(frmCermCVDForm& w, Boolean& batchFlag) {
  if (HasBit(MultiPlotMode, kBatchDriven)) {
    if (vb::Left(PN(Pc), 1) == "C") {
      DielCode(Pc) = Mid(PN(Pc), 12, 1);
    } else {
      std::string letter = Mid(PN(Pc), 3, 1);
      if (letter == "C") letter = "G";
      if (letter == "Q" || letter == "X") letter = "R";
      DielCode(Pc) = letter;
    }
    RatedV(Pc) = VoltLimit(Pc);
    batchFlag = True;
  } else {
    DielCode(Pc) = Trim(w.lblBod(BodyIdx).Caption());
    if (!KeepPN) {
      RatedV(Pc) = static_cast<Single>(LeadingNumber(w.CeVolt(VoltIdx).Caption()));
      PN(Pc) = WithVoltageCode(PN(Pc), Trim(w.lblVlt(VoltIdx).Caption()));
    } else {
      RatedV(Pc) = VoltLimit(Pc);
    }
  }
  Diel(Pc) = DielName(DielCode(Pc).str());
  StatusLog = AppendLog("Set Proper Voltage and Tolerance.");
}

// The family letter: "C", or "M" for the military parts, whose dielectric follows the button.
void SetFamilyLetter() {
  CapType(Pc) = "C";
  if (vb::Left(PN(Pc), 3) == "CDR") {
    DielCode(Pc) = Mid("PX", BodyIdx + 1, 1);
    CapType(Pc) = "M";
    Diel(Pc) = DielCode(Pc) == "P" ? "C0G" : "X7R";
  }
}

// A new plot (one slot, several parts or a batch run): the part's own conditions, caption and
// temperature range. False for a batch run, which wants the slot alone.
bool StartNewPlot(Integer pickedCount, Boolean batchFlag) {
  if (!(PieceCount == 1 || HasBit(MultiPlotMode, kMultiParts | kBatchDriven))) return true;
  ExtR(Pc) = 0;
  ExtL(Pc) = 0;
  if (CmdBias == 0) BiasV(Pc) = 0;
  DefTempC = FamilyDefaultTempC("C");
  if (!CmdTempGiven) TempC(Pc) = DefTempC;  // a typed 0 °C stays
  CondLabel = PN(Pc) + Conditions(TempC(Pc), BiasV(Pc));
  const NormalTempRange own = CeramicPartRange(Pc);
  MaxTemp(Pc) = own.high;
  TempRangeHi = own.high;
  TempRangeLo = own.low;
  if (batchFlag) return false;
  CompareSeveralPicked(pickedCount > 1);
  return true;
}

// A part joining a plot: with several parts it takes slot 1's conditions (lowering the common
// bias to its rating); for one part at several temperatures or bias levels it goes into every
// slot, each keeping its own varying condition.
void JoinComparison() {
  if (HasBit(MultiPlotMode, kMultiParts)) {
    TakeSlotOneConditions(Pc);
    LowerCommonBiasFor(Pc);
    // Its own highest temperature, 200 °C for a hot chip too, as it has plotted alone.
    MaxTemp(Pc) = CeramicPartRange(Pc).high;
    CondLabel = Conditions(TempC(1), BiasV(1));
    PutInLegend(PcSel);
  } else if (OneConditionVaries()) {
    const bool temperatures = HasBit(MultiPlotMode, kMultiTemps);
    // Its own highest temperature, copied with the rest: the slot kept the part's before (a
    // film part's), against which its leakage was scaled when hot.
    MaxTemp(Pc) = CeramicPartRange(Pc).high;
    for (Integer i = 1; i <= PieceCount; ++i) {
      CopyPieceData(i, Pc);
      if (temperatures) {
        BiasV(i) = BiasV(1);
      } else {
        TempC(i) = TempC(1);
      }
    }
    PcSel = Pc;
    LabelOneConditionVaries(temperatures);
  }
}

enum class Placed { Next, Stop };

// One list entry into slot Pc, through the steps above. Stop: the routine ends here (the
// window's list failed to load, or a batch run has its slot).
Placed PlaceEntry(frmCermCVDForm& w, frmGraphForm* graph, const CermDataRecord& record,
                  Integer pickedCount, Boolean& batchFlag) {
  TakeRecord(record);
  SetRatingAndDielectric(w, batchFlag);
  SetFamilyLetter();

  if (w.Visible()) w.Hide();
  StatusLog = AppendLog("Part Numb set - now loading graph.");
  ShowSlotsOnGraph();
  if (w.ListLoadFailed) {
    ReturnToChooser(w, (graph ? *graph : frmGraph()).mnuIndex);
    return Placed::Stop;
  }
  if (!StartNewPlot(pickedCount, batchFlag)) return Placed::Stop;
  JoinComparison();

  if (PcSel == 0) PcSel = PieceCount;
  Pc = PcSel;
  SavePieceParams();
  return Placed::Next;
}

// The end of the routine: the calculation and the graph, or the slot alone for a batch run.
void ShowCeramicGraph(frmCermCVDForm& w, Boolean batchFlag) {
  GraphTail tail;
  tail.slotsOnly = batchFlag != 0;
  tail.clearPcCountFlag = true;
  tail.calculation = GraphTail::Calculation::FirstRegardless;
  tail.listPartsInDisabledLegend = true;
  tail.selectInLegend = GraphTail::LegendSelection::WhenEnabled;
  ShowSlotsInGraph(tail, w);
}

}  // namespace

std::string frmCermCVDForm::EntryPartNumber(Integer entry) const {
  if (entry < CerList.LBound() || entry > CerList.UBound()) return {};
  const std::string listed = Trim(CerList(entry).PartType.str());
  return KeepPN ? listed : WithVoltageCode(listed, Trim(lblVlt(VoltIdx).Caption()));
}

void frmCermCVDForm::HighlightPlotted() {
  ShowPlottedSelected(
      lstCapList, [this](Integer entry) { return EntryPartNumber(entry); },
      [](Integer entry) {
        return entry < CerList.LBound() || entry > CerList.UBound()
                   ? std::string()
                   : Trim(CerList(entry).PartType.str());
      });
}

void frmCermCVDForm::SetPartNumber() {
  // A request from the command line never shows the graph window: it is not built for one.
  frmGraphForm* graph = CmdSwitch && BatchMode ? nullptr : &frmGraph();
  Entries picked;
  PlottedEntries plotted = PlottedEntries::None;
  if (!HasBit(MultiPlotMode, kBatchRecordRun)) {
    std::vector<Integer> entries = SelectedEntries(lstCapList);
    if (entries.empty()) return;
    plotted = LeaveOutPlotted(entries, [this](Integer entry) { return EntryPartNumber(entry); });
    if (plotted == PlottedEntries::AllOnGraph) {
      KeepPlotAsItWas();
      Hide();
      ShowCeramicGraph(*this, False);
      return;
    }
    picked = FirstTen(entries);
    // A damaged record is refused before any slot changes.
    for (Integer n = 1; n <= picked.count; ++n) {
      const CermDataRecord& r = CerList(picked.index(n));
      if (!RecordValuesUsable(FilePath, RecordOf(Trim(r.PartType.str())), r)) return;
    }
  }

  Boolean batchFlag = False;
  try {
    if (!TakeSlotForFirstPart(plotted)) return;
    MarkFamily(kFamilyCeramic);
    if (!ChooseSlots(picked, batchFlag)) return;
    if (StartsPlotOfItsOwn()) ForgetPlotBefore("C", picked.count > 1);
    bool stopped = false;
    for (Integer n = 1; n <= picked.count && !stopped; ++n) {
      const CermDataRecord& record = CerList(picked.index(n));
      if (PlaceEntry(*this, graph, record, picked.count, batchFlag) == Placed::Stop) return;
      // Running out of slots says so itself.
      if (n < picked.count && !AdvanceToNextSlot()) stopped = true;
    }
    if (picked.more && !stopped) {
      MsgBox("Selection more than 10 - stopping at 10th.", vbOKOnly, "Too many pieces.");
    }
    StatusLog = "";
  } catch (const Error& e) {
    // The step log says how far the routine came.
    StatusLog = AppendLog("Errors:");
    StatusLog = AppendLog(CStr(static_cast<Long>(e.Number())) + " - " + e.Description());
    MsgBox(StatusLog, vbOKOnly, "frmCermCVD/SetPartNumber");
    QuitProgram();
  }

  ShowCeramicGraph(*this, batchFlag);
}

}  // namespace lunor
