// FilmPartNumber of the film selection window: the picked capacitance entries become slots.
#include <functional>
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
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMostPicked = 11;  // entries looked at; no more than ten can be placed

// What the terminals of a "YB" part take off its ESL (nH), thermal transfer (°C/W) and ESR, by
// the last digit of its part number (3 to 8). Any other digit has no entry: reading it fails.
struct YbAmount {
  Single esl = 0;
  Single ctt = 0;
  Single esr = 0;
};
const Array1<YbAmount, 3, 8>& YbAmounts() {
  static const Array1<YbAmount, 3, 8> amounts = [] {
    Array1<YbAmount, 3, 8> a;
    a(4) = {0.27f, 4.3f, 0.0000211f};
    a(5) = {0.43f, 7, 0.0000315f};
    a(8) = {0.1f, 0.9f, 0.00009f};
    return a;
  }();
  return amounts;
}

// Runs one step of the part routine. A step that fails shows the step log and the routine goes
// on with the next one; what the failed step would have set keeps its previous value.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const Error&) {
    MsgBox(StatusLog);
  }
}

// The part number of a film entry's text: what follows its first hyphen.
std::string FilmPartNumberOf(std::string description) {
  SplitToken(description, "-", True, True);
  return Trim(description);
}

// The slot's model values from its film record (steps that cannot fail).
void FillSlotFromRecord(Integer p, const FilmDataRecord& r, Single sizeValue) {
  MinESR(p) = r.MinEsr;
  ESL(p) = r.Inductance;
  CTT(p) = r.ThermCoef;
  CapV20(p) = 0;
  LeadESR(p) = 0;
  CapCode(p) = CStr(r.CapCodeNum);
  CapPF(p) = r.CapacitancePF;
  VoltLimit(p) = r.RatedVolts;
  FreqNodeHi(p) = r.NodeHigh;
  FreqNodeLo(p) = r.NodeLow;
  AuxCode(p) = 1;
  DielCode(p) = "F";
  CapType(p) = "F";
  AuxCapPF(p) = sizeValue * 2 / 5;
  PN(p) = FilmPartNumberOf(r.Description.str());
}

// The entries to place (list indices, FilmList index - 1): the batch window's record alone; or,
// interactively, the selected entries less those already plotted (`plotted`). None, or several
// while temperatures are compared (after telling the user), end the routine: false.
bool ChooseEntries(const frmFilmForm& window, bool batchWindow, std::vector<Integer>& picked,
                   PlottedEntries& plotted) {
  plotted = PlottedEntries::None;
  if (batchWindow) {
    picked.push_back(0);
    return true;
  }
  const ListBox& list = window.lstCaps;
  for (Integer i = 0; i < list.ListCount() && picked.size() < kMostPicked; ++i) {
    if (list.Selected(i)) picked.push_back(i);
  }
  if (picked.empty()) return false;
  plotted = LeaveOutPlotted(picked, [&window](Integer entry) {
    return window.EntryPartNumber(entry);
  });
  if (plotted == PlottedEntries::AllOnGraph) return false;
  if (picked.size() > 1 && HasBit(MultiPlotMode, kMultiTemps)) {
    MsgBox("You have selected multiple pieces, but you have previously activated "
           "Multiple Temperature. Reselect a single part type or start over.");
    return false;
  }
  return true;
}

// The end of the routine: the calculation and the graph, or the window again when the
// calculation refuses the data.
void ShowFilmGraph(Form& window) {
  GraphTail tail;
  tail.calculation = GraphTail::Calculation::FirstOrBackToWindow;
  tail.selectInLegend = GraphTail::LegendSelection::WhenVisible;
  ShowSlotsInGraph(tail, window);
}

// The record's values into slot Pc (the "YB" terminals taken off), and the conditions of the
// slot: a fresh single plot starts at 20 °C, anything else takes slot 1's.
void TakeRecord(const FilmDataRecord& record, Single sizeValue) {
  FillSlotFromRecord(Pc, record, sizeValue);
  if (Like(PN(Pc), "YB*")) {
    const long d = static_cast<long>(Val(vb::Right(PN(Pc), 1)));
    Step([&] { ESL(Pc) = ESL(Pc) - YbAmounts()(d).esl; });
    Step([&] { CTT(Pc) = CTT(Pc) - YbAmounts()(d).ctt; });
    Step([&] { MinESR(Pc) = MinESR(Pc) - YbAmounts()(d).esr; });
  }
  if (Pc == 1) {
    ChangePowerRise(40);
    FilmRiseInForce = True;
  }
  StatusLog = AppendLog("Pulled Seed values.");
  RatedV(Pc) = record.RatedVolts;

  if (Pc == 1 && PieceCount < 2) {
    if (TempC(Pc) == 0 && !CmdTempGiven) TempC(Pc) = 20;  // a typed 0 °C stays
  } else {
    BiasV(Pc) = BiasV(1);
    TempC(Pc) = TempC(1);
  }
  StatusLog = AppendLog("Film PN Extraction  - Success");
}

// What the film type sets: the temperature limits and dielectric, the leakage resistance, the
// tolerance letter and the family letter.
void SetTypeValues(const FilmDataRecord& record) {
  if (Pc == 1 && MultiPlotMode == 0) {
    TempRangeHi = 175;
    TempRangeLo = -55;
  }
  const FilmDielectric& film = FilmDielectricOf(Trim(record.StyleCode.str()));
  Diel(Pc) = film.diel;
  MaxTemp(Pc) = film.maxTemp;
  if (TempRangeHi > film.rangeHi) TempRangeHi = film.rangeHi;
  if (TempRangeLo < -55) TempRangeLo = -55;
  Step([&] {
    // 70 000 s over the capacitance, kept to four significant digits.
    if (CapPF(Pc) == 0) Raise(err::DivisionByZero);
    const Double leak = static_cast<Single>(70000 / CapPF(Pc)) * 1e12;
    LeakR(Pc) = static_cast<Single>(Val(Format(leak, "0.000E+00")));
  });
  // The tolerance letter; a part number of no known form keeps the slot's letter.
  ToleranceFromPN(PN(Pc), StyleLetter(Pc), CapPF(Pc));
  CapType(Pc) = "F";
}

enum class Placed { Next, Stop };

// The part in the plot: the first slot of a fresh plot gets its own conditions (Stop for a run begun in batch mode, which wants the slot alone);
// another part of a comparison of parts takes slot 1's conditions; one part at several
// temperatures or bias levels replaces the part in every slot (those slots are `changed`).
Placed JoinPlot(std::size_t pickedCount, Boolean batchOnEntry, std::vector<Integer>& changed) {
  if (Pc == 1 && MultiPlotMode == 0) {
    ExtR(Pc) = 0;
    ExtL(Pc) = 0;
    if (CmdBias == 0) BiasV(Pc) = 0;
    DefTempC = FamilyDefaultTempC("F");
    if (!CmdTempGiven && TempC(Pc) == 0) TempC(Pc) = DefTempC;  // a typed 0 °C stays
    CondLabel = PN(Pc) + Conditions(TempC(Pc), BiasV(Pc));
    if (batchOnEntry) return Placed::Stop;
    CompareSeveralPicked(pickedCount > 1);
  } else if (HasBit(MultiPlotMode, kMultiParts) && Pc != 1) {
    TakeSlotOneConditions(Pc);
    // The part keeps its own highest temperature (its leakage and the power it may take above
    // 25 °C follow it), whatever part slot 1 holds.
    LowerCommonBiasFor(Pc);
    CondLabel = Conditions(TempC(1), BiasV(1));
    Step([&] { PutInLegend(PcSel); });
  } else if (MultiPlotMode > kMultiParts && PieceCount > 1) {
    for (Integer s = 1; s <= PieceCount; ++s) {
      PcSel = s;
      CopyPieceData(s, Pc);
      if (HasBit(MultiPlotMode, kMultiTemps)) BiasV(s) = BiasV(1);
      if (HasBit(MultiPlotMode, kMultiBias)) TempC(s) = TempC(1);
      changed.push_back(s);
    }
    PcSel = Pc;
    if (HasBit(MultiPlotMode, kMultiConditions)) {
      LabelOneConditionVaries(HasBit(MultiPlotMode, kMultiTemps));
    }
  }
  return Placed::Next;
}

}  // namespace

std::string frmFilmForm::EntryPartNumber(Integer entry) const {
  if (entry + 1 < FilmList.LBound() || entry + 1 > FilmList.UBound()) return {};
  return FilmPartNumberOf(FilmList(entry + 1).Description.str());
}

void frmFilmForm::HighlightPlotted() {
  ShowPlottedSelected(lstCaps, [this](Integer entry) { return EntryPartNumber(entry); });
}

void frmFilmForm::FilmPartNumber() {
  std::vector<Integer> picked;
  std::vector<Integer> changed;
  const bool batchWindow = BatchMode && HasBit(MultiPlotMode, kBatchRecordRun);
  const Boolean batchOnEntry = BatchMode;
  PlottedEntries plotted = PlottedEntries::None;
  if (!ChooseEntries(*this, batchWindow, picked, plotted)) {
    if (plotted == PlottedEntries::AllOnGraph) {
      KeepPlotAsItWas();
      Hide();
      ShowFilmGraph(*this);
    }
    return;
  }
  // A damaged record is refused before any slot changes.
  for (const Integer e : picked) {
    const FilmDataRecord& r = FilmList(e + 1);
    if (!RecordValuesUsable(FilePath, RecordOf(Trim(r.Description.str())), r)) return;
  }
  if (!TakeSlotForFirstPart(plotted)) return;
  if (StartsPlotOfItsOwn()) ForgetPlotBefore("F", picked.size() > 1);
  if (!batchWindow) {
    MarkFamily(kFamilyFilm);
    if (Pc == 1) StatusLog = "Film PN  - Success";
    if (HasBit(MultiPlotMode, kMultiTemps)) Pc = 1;
  }

  // A record the batch window read names its own size (the first word of the size button the
  // window would show for it), not whatever size the window last showed.
  const Single sizeValue = static_cast<Single>(LeadingNumber(
      batchWindow ? FilmList(1).SizeCode.str() : ckSize(FilmSizeIdx).Caption()));
  for (std::size_t n = 0; n < picked.size(); ++n) {
    // The new part's slot carries no edited parameters.
    ParmModMask &= ~SlotBit(Pc);
    if (Pc == 1 && PieceCount == 1) ParmModMask = 0;
    changed.push_back(Pc);

    const FilmDataRecord& record = FilmList(picked[n] + 1);
    TakeRecord(record, sizeValue);
    SetTypeValues(record);
    if (JoinPlot(picked.size(), batchOnEntry, changed) == Placed::Stop) return;

    if (PcSel == 0) PcSel = PieceCount;
    Pc = PcSel;
    if (BatchMode) return;
    SavePieceParams();

    if (n + 1 < picked.size() && !AdvanceToNextSlot()) break;
  }

  // An interactive run shows the graph with the new slots.
  if (Visible()) Hide();
  StatusLog = AppendLog("Part Numb set - now loading graph.");
  ShowSlotsOnGraph();
  for (Integer s : changed) ParmModMask &= ~SlotBit(s);
  StatusLog = "";

  ShowFilmGraph(*this);
}

}  // namespace lunor
