#include "selection/PartNumberSlots.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <typeinfo>

#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "plotting/Spice_Plots.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMostSlots = 10;
const std::string kDegC = "\xB0" "C";

// The graph as Add Plot found it when it opened a slot for the part to come: a Done that places
// nothing, or Esc on the chooser, gives it back.
PlotBeforeAdd beforeAdd;

// A part number without the "[n]" of several pieces.
std::string WithoutPieces(const std::string& pn) { return pn.substr(0, pn.find('[')); }

// The part number the graph shows for slot s (the part windows may have written theirs into
// the slot they work in).
const std::string& PlottedPN(Integer s) {
  return s == KeptSlotValues.slot ? KeptSlotValues.PN : PN(s);
}

// Whether a slot holds the part the graph shows: none in a new plot, and not the slot Add Plot
// opened before its part is chosen.
bool Plotted(const std::string& pn) {
  if (NextPartInto == kIntoNewPlot) return false;
  const Integer last = NextPartInto == kIntoAddedSlot ? PieceCount - 1 : PieceCount;
  for (Integer s = 1; s <= last; ++s) {
    if (WithoutPieces(PlottedPN(s)) == pn) return true;
  }
  return false;
}

// The slot a part picked in place of the plotted ones replaces: the selected one.
Integer SelectedSlot() { return PcSel >= 1 && PcSel <= PieceCount ? PcSel : PieceCount; }

// The values of slot Pc that the part windows write while a person chooses, taken as the graph
// hands its plot over to them.
namespace {

// What a part window's choosing writes into a slot, as the slot holds it now.
ChoosingSlotValues ValuesOfSlot(Integer s) {
  ChoosingSlotValues v;
  v.slot = s;
  v.PN = PN(s);
  v.Diel = Diel(s);
  v.CapType = CapType(s);
  v.DielCode = DielCode(s);
  v.RatedV = RatedV(s);
  v.VoltLimit = VoltLimit(s);
  v.BiasV = BiasV(s);
  v.Fstart = Fstart;
  return v;
}

// The slot named in `v` gets those values back.
void PutBackIntoSlot(const ChoosingSlotValues& v) {
  PN(v.slot) = v.PN;
  Diel(v.slot) = v.Diel;
  CapType(v.slot) = v.CapType;
  DielCode(v.slot) = v.DielCode;
  RatedV(v.slot) = v.RatedV;
  VoltLimit(v.slot) = v.VoltLimit;
  BiasV(v.slot) = v.BiasV;
  Fstart = v.Fstart;
}

}  // namespace

void TakeChoosingSlotValues() {
  const Integer slot = Pc >= 1 && Pc <= PieceCount ? Pc : 0;
  if (slot == 0) {
    KeptSlotValues.slot = 0;
    return;
  }
  KeptSlotValues = ValuesOfSlot(slot);
}

// The part stays plotted: its slot gets those values back.
void GiveBackChoosingSlotValues() {
  if (KeptSlotValues.slot == 0) return;
  PutBackIntoSlot(KeptSlotValues);
}

// For Choose Another with a plotted part kept: the slot after the last opens and the plot
// compares parts; false, after telling the user, when all ten are used.
bool OpenSlotAfterLast() {
  if (!AdvanceToNextSlot()) return false;
  if (MultiPlotMode == 0) {
    MultiPlotMode = kMultiParts;
    PartJustSet = True;
  }
  return true;
}

// The plot a part picked in place of the selected one joins, as the part window found it: the
// slot the part goes into, what the plot compared and each slot's conditions. Only the first
// part of a Done takes a place; the others go after the last slot.
struct PlotJoined {
  bool active = false;
  Integer slot = 0;
  Integer mode = 0;
  Integer pieceCount = 0;
  Integer defaultTempC = 0;
  Single familyBias = 0;  // the bias the replaced part's family starts at
  Integer tempC[kMostSlots + 1] = {};
  Single biasV[kMostSlots + 1] = {};
};
PlotJoined joined;

bool Electrolytic(Integer s) { return CapType(s) == "W" || CapType(s) == "J"; }

// The bias a part's own plot starts at: half the rating of a tantalum or aluminium part, else
// none.
Single OwnDefaultBias(Integer s) { return Electrolytic(s) ? RatedV(s) / 2 : 0; }

// The plot as it stands, before the part picked takes slot `slot`'s place. The part windows
// may have written the selected slot's bias while the person chose (KeptSlotValues holds it
// as the graph showed it); temperatures they leave alone.
void RememberPlotJoined(Integer slot) {
  joined = PlotJoined{};
  if (PieceCount < 2) return;
  joined.active = true;
  joined.slot = slot;
  joined.mode = MultiPlotMode;
  joined.pieceCount = PieceCount;
  for (Integer s = 1; s <= PieceCount; ++s) {
    joined.tempC[s] = TempC(s);
    joined.biasV[s] = KeptSlotValues.slot == s ? KeptSlotValues.BiasV : BiasV(s);
  }
  // The replaced part's family, from a slot the windows have not written into.
  const Integer other = slot == 1 ? 2 : 1;
  joined.defaultTempC = FamilyDefaultTempC(CapType(other).str());
  joined.familyBias = OwnDefaultBias(other);
}

// Each loaded part window highlights the plotted parts it lists (a window never opened has
// nothing to show).
template <class Window>
void ShowPlottedIn() {
  if (Form* window = FindForm(typeid(Window))) static_cast<Window*>(window)->HighlightPlotted();
}
void ShowPlottedInPartWindows() {
  ShowPlottedIn<frmCermCVDForm>();
  ShowPlottedIn<frmTantCaseForm>();
  ShowPlottedIn<frmFilmForm>();
}

}  // namespace

bool PersonsChoice() {
  return !BatchMode && CmdPNCount == 0 && !HasBit(MultiPlotMode, kBatchBits);
}

void MarkFamily(Integer familyBit) {
  if (Pc == 1 && PieceCount < 2) {
    FamilyMask = familyBit;
  } else {
    FamilyMask = static_cast<Integer>(FamilyMask | familyBit);
  }
}

void TakeSlotOneConditions(Integer slot) {
  ExtR(slot) = ExtR(1);
  ExtL(slot) = ExtL(1);
  BiasV(slot) = BiasV(1);
  TempC(slot) = TempC(1);
}

void LowerCommonBiasFor(Integer slot) {
  if (CmdPNCount != 0 && !TypedPartsJoinPlot()) return;
  // A part taking another's place keeps the plot's bias (SettlePartInPlaceOfAnother).
  if (joined.active && slot == joined.slot) return;
  // The ceiling of the plot the part joins, worked out from the parts there: a percentage or a
  // first part picked sets the bias without leaving a ceiling behind.
  bool others = false;
  Single ceiling = 0;
  for (Integer s = 1; s <= PieceCount; ++s) {
    if (s == slot) continue;
    const Single own = BiasCeiling(s);
    if (!others || own < ceiling) ceiling = own;
    others = true;
  }
  if (!others) return;
  MaxBiasV = ceiling;
  if (MaxBiasV > RatedV(slot)) {
    MaxBiasV = RatedV(slot);
    if (RatedV(1) > 0) {  // else there is no share of a rating to keep
      const Single lowered = BiasV(1) / RatedV(1) * RatedV(slot);
      if (lowered < BiasV(1)) {
        MsgBox("Changing bias voltage to accomodate lower voltage rating.");
        for (Integer i = 1; i <= PieceCount; ++i) BiasV(i) = lowered;
      }
    }
  }
  // No plotted part keeps a bias above what it takes, whatever the share leaves.
  ConstrainBiasVoltage();
}

bool StartsPlotOfItsOwn() {
  return !BatchMode && !CmdSwitch && !HasBit(MultiPlotMode, kBatchBits) && Pc == 1 &&
         PieceCount <= 1;
}

void StartAtOnePieceUncombined() {
  for (Integer s = 0; s <= kMostSlots; ++s) PcMultiple(s) = 1;
  if (CombineZ) PN(0) = PN(11);  // the legend's heading from before the combining
  CombineZ = False;
}

void ForgetPlotBefore(const std::string& family, bool severalPicked) {
  const Integer familyTempC = FamilyDefaultTempC(family);
  // Nobody asked for the pieces or the combined curve of the plot before: not for this one.
  StartAtOnePieceUncombined();
  ExtR(1) = 0;
  ExtL(1) = 0;
  // No slot keeps the AC source of the plot before (the part windows place typed parts into
  // the slots after the first without asking here).
  for (Integer s = 0; s <= kMostSlots; ++s) ACSrcR(s) = 0;
  ACROn = False;
  // The part's own family's range, set as it is calculated.
  Fstart = 0;
  Fstop = 0;
  ChosenFstart = 0;
  ChosenFstop = 0;
  ParmModMask = 0;
  if (!severalPicked) MultiPlotMode = 0;
  if (FilmRiseInForce) {
    ChangePowerRise(20);
    FilmRiseInForce = False;
  }
  DefTempC = familyTempC;
  if (!CmdTempGiven) TempC(1) = familyTempC;
  frmGraph().ForgetConditionChoices();
}

void ForgetWhatPartsGoneLeft() {
  if (FilmRiseInForce && CapType(1) != "F") {
    ChangePowerRise(20);
    FilmRiseInForce = False;
  }
  bool source = false;
  for (Integer s = 1; s <= PieceCount; ++s) source = source || ACSrcR(s) != 0;
  if (!source) ACROn = False;
}

void SweepOfThePartsKept() {
  Fstart = ChosenFstart;
  Fstop = ChosenFstop;
}

std::string BiasUnit() { return ParmModMask > 0 ? " Vdc" : " VDC"; }

std::string Conditions(Integer tempC, Single biasV) {
  return " @ " + CStr(tempC) + kDegC + " with " + CStr(biasV) + BiasUnit();
}

void CompareSeveralPicked(bool severalPicked) {
  if (severalPicked && MultiPlotMode == 0) {
    MultiPlotMode = kMultiParts;
    PartJustSet = True;
  }
}

void PutInLegend(Integer slot) {
  ListBox& legend = frmGraph().lstMult;
  if (legend.ListCount() < PieceCount + 1) {
    legend.AddItem(PN(slot));
  } else {
    legend.RemoveItem(slot);
    legend.AddItem(PN(slot), slot);
  }
}

void LabelOneConditionVaries(bool temperatures) {
  if (temperatures) {
    CondLabel = PN(1) + " with " + CStr(BiasV(1)) + BiasUnit() + " - Mult Temperatures";
  } else {
    CondLabel = PN(1) + " @ " + CStr(TempC(1)) + kDegC + " - Mult." + BiasUnit();
  }
}

PlottedEntries LeaveOutPlotted(std::vector<Integer>& entries, const PartNumberOfEntry& pn) {
  std::vector<Integer> rest;
  std::set<std::string> seen;
  bool plotted = false;
  const bool persons = PersonsChoice();
  for (const Integer entry : entries) {
    const std::string part = pn(entry);
    if (!seen.insert(part).second) continue;  // the same part number from another entry
    if (persons && Plotted(part)) {
      plotted = true;
      continue;
    }
    rest.push_back(entry);
  }
  entries = rest;
  PlottedEntries result = PlottedEntries::AddTheRest;
  if (!plotted) {
    result = PlottedEntries::None;
  } else if (entries.empty()) {
    result = PlottedEntries::AllOnGraph;
  } else if (MultiPlotMode != 0 && MultiPlotMode != kMultiParts) {
    // One part at several temperatures or bias levels takes a new part in its own way.
    result = PlottedEntries::None;
  }
  // Parts placed change the plot: Esc keeps it (a pick that starts a comparison of parts sets
  // PartJustSet again).
  if (result != PlottedEntries::AllOnGraph) PartJustSet = False;
  // Unless the part picked is to replace it, the selected part stays as the graph shows it.
  const bool replaced = result == PlottedEntries::None && NextPartInto == kIntoPlot &&
                        KeptSlotValues.slot == SelectedSlot();
  if (persons && !replaced) GiveBackChoosingSlotValues();
  return result;
}

void KeepPlotAsItWas() {
  if (NextPartInto == kIntoAddedSlot && PieceCount > 1) {
    --PieceCount;
    const Integer selected = beforeAdd.pcSel;
    const bool shown = selected >= (CombineZ ? 0 : 1) && selected <= PieceCount;
    Pc = PcSel = shown ? selected : PieceCount;
    // Asked what to compare, the person chose parts: the plot is what it was before.
    MultiPlotMode = beforeAdd.multiPlotMode;
    CondLabel = beforeAdd.condLabel;
    PartJustSet = beforeAdd.partJustSet;
  }
  NextPartInto = kIntoPlot;
}

bool TakeSlotForFirstPart(PlottedEntries plotted) {
  if (!PersonsChoice()) return true;
  switch (NextPartInto) {
    case kIntoNewPlot:
      return true;  // slot 1, as the start or Start Over left it
    case kIntoAddedSlot:
      Pc = PcSel = PieceCount;
      return true;
    default:
      if (plotted == PlottedEntries::AddTheRest) return OpenSlotAfterLast();
      // A part picked in place of those plotted replaces the selected one, as one piece: the
      // count a person gave was the replaced part's. One part compared at several temperatures
      // or bias levels stands in every slot; the new part takes all of them.
      Pc = PcSel = SelectedSlot();
      RememberPlotJoined(Pc);
      if (HasBit(MultiPlotMode, kMultiConditions) && !HasBit(MultiPlotMode, kMultiParts)) {
        for (Integer s = 1; s <= PieceCount; ++s) PcMultiple(s) = 1;
      } else {
        PcMultiple(Pc) = 1;
      }
      return true;
  }
}

bool AdvanceToNextSlot() {
  if (PieceCount >= kMostSlots) {
    MsgBox("Selection more than 10 - stopping at 10th.", vbOKOnly, "Too many pieces.");
    return false;
  }
  ++PieceCount;
  Pc = PcSel = PieceCount;
  // A new plot is one piece without an AC source resistance: not what a plot deleted from this
  // slot had.
  PcMultiple(PieceCount) = 1;
  ACSrcR(PieceCount) = 0;
  return true;
}

void SettlePartInPlaceOfAnother() {
  if (!joined.active) return;
  const PlotJoined was = joined;
  joined = PlotJoined{};
  const Integer r = was.slot;
  if (HasBit(was.mode, kMultiParts)) {
    // In a later slot the part has taken slot 1's conditions, as a part added does; slot 1's
    // own the part windows set as a new plot's, so there the parts that stay give theirs to
    // every part placed now (the one in place of the first, and those after the last slot).
    ACSrcR(r) = 0;
    if (r == 1) {
      for (Integer s = 1; s <= PieceCount; ++s) {
        if (s != 1 && s <= was.pieceCount) continue;
        TempC(s) = was.tempC[2];
        BiasV(s) = was.biasV[2];
        ExtR(s) = s == 1 ? 0 : ExtR(1);
        ExtL(s) = s == 1 ? 0 : ExtL(1);
      }
    }
    // The plot's bias stands where the part takes it (no share of slot 1's rating, as for a
    // part added); above what it takes, it comes down with the message naming the part.
    ConstrainBiasVoltage();
    CondLabel = Conditions(TempC(1), BiasV(1));
  } else if (HasBit(was.mode, kMultiConditions)) {
    // One part at several temperatures or bias levels: the new part in every slot, each slot
    // keeping what a person gave it.
    const bool temperatures = HasBit(was.mode, kMultiTemps);
    const Integer ownTempC = FamilyDefaultTempC(CapType(1).str());
    const Single ownBias = OwnDefaultBias(1);
    for (Integer s = 1; s <= PieceCount; ++s) {
      const Integer t = temperatures ? was.tempC[s] : was.tempC[1];
      const Single b = temperatures ? was.biasV[1] : was.biasV[s];
      TempC(s) = t == was.defaultTempC ? ownTempC : t;
      BiasV(s) = b == was.familyBias ? ownBias : b;
      ExtR(s) = 0;
      ExtL(s) = 0;
      ACSrcR(s) = 0;
    }
    // The slots stand in ascending order of what they compare.
    for (Integer i = 2; i <= PieceCount; ++i) {
      for (Integer j = i; j > 1; --j) {
        if (temperatures ? TempC(j) >= TempC(j - 1) : BiasV(j) >= BiasV(j - 1)) break;
        if (temperatures) {
          std::swap(TempC(j), TempC(j - 1));
        } else {
          std::swap(BiasV(j), BiasV(j - 1));
        }
      }
    }
    // The new part stands in every slot as the catalogue gives it: no edit of the part it
    // replaced stays marked. The temperature or bias level selected stays selected, whichever
    // slot the part window filled first.
    ParmModMask = 0;
    PcSel = std::clamp<Integer>(r, 1, PieceCount);
    Pc = PcSel;
    // A film part leads the plot now, wherever the window put it first: its own rise is in
    // force, as for a film part placed first.
    if (CapType(1) == "F") {
      ChangePowerRise(40);
      FilmRiseInForce = True;
    }
    DefTempC = ownTempC;
    // No level is modelled above what the new part takes: a higher one comes down to it, with
    // the message naming the part.
    ConstrainBiasVoltage();
    LabelOneConditionVaries(temperatures);
  }
  ForgetWhatPartsGoneLeft();
}

bool PlacingIntoStandingPlot() {
  return (PersonsChoice() && NextPartInto != kIntoNewPlot) || TypedPartsJoinPlot();
}

namespace {
bool typedPartsJoin = false;
}  // namespace

TypedPartsJoining::TypedPartsJoining(bool join) : before_(typedPartsJoin) {
  typedPartsJoin = join;
}

TypedPartsJoining::~TypedPartsJoining() { typedPartsJoin = before_; }

bool TypedPartsJoinPlot() { return typedPartsJoin; }

Integer FirstSlotForTypedParts() {
  return NextPartInto == kIntoAddedSlot && PieceCount > 1 ? PieceCount : 1;
}

void OpenSlotForTypedPart(Integer slot) {
  PcMultiple(slot) = 1;
  ACSrcR(slot) = 0;
}

void SettleTypedPartsBias() {
  if (TypedPartsJoinPlot()) {
    CmdPNCount = 0;
    return;
  }
  SetMultiPieceBias();
  // That bias counts the tantalum and aluminium ratings only: it is held within every typed
  // part's own, as a comparison picked part by part is.
  if (!BatchMode && !HasBit(MultiPlotMode, kBatchBits)) ConstrainBiasVoltage();
}

void ShowPlottedSelected(ListBox& list, const PartNumberOfEntry& pn,
                         const PartNumberOfEntry& listed) {
  if (!PersonsChoice()) return;
  // Several entries may place one part number (a ceramic entry of another voltage code takes
  // the voltage chosen): one entry stands for each plotted part, the one listed as that part
  // number, else the first.
  std::map<std::string, Integer> entryOf;
  for (Integer i = 0; i < list.ListCount(); ++i) {
    const std::string part = pn(i);
    if (!Plotted(part)) continue;
    const auto [at, first] = entryOf.emplace(part, i);
    if (!first && listed && listed(at->second) != part && listed(i) == part) at->second = i;
  }
  std::set<Integer> shown;
  for (const auto& [part, entry] : entryOf) shown.insert(entry);
  for (Integer i = 0; i < list.ListCount(); ++i) {
    const bool plotted = shown.count(i) != 0;
    if (list.Selected(i) != plotted) list.SetSelected(i, plotted);
  }
}

void ShowPartWindow(Form& window) {
  ListBox* parts = nullptr;
  if (auto* cerm = dynamic_cast<frmCermCVDForm*>(&window)) parts = &cerm->lstCapList;
  if (auto* tant = dynamic_cast<frmTantCaseForm*>(&window)) parts = &tant->lstTaVals;
  if (auto* film = dynamic_cast<frmFilmForm*>(&window)) parts = &film->lstCaps;
  if (parts && window.HasBeenShown() && !window.Visible()) {
    if (parts->SelCount() == 0 && parts->ListIndex() >= 0) parts->SetListIndex(-1);
    if (parts->CanFocus()) parts->SetFocus();
  }
  window.Show();
}

void BeginNewPlot() {
  NextPartInto = kIntoNewPlot;
  KeptSlotValues.slot = 0;
  joined = PlotJoined{};
  ShowPlottedInPartWindows();
}

PlotBeforeAdd TakePlotBeforeAdd() {
  PlotBeforeAdd before;
  before.pcSel = PcSel;
  before.multiPlotMode = MultiPlotMode;
  before.partJustSet = PartJustSet;
  before.condLabel = CondLabel;
  return before;
}

void OpenSlotForAddedPart(const PlotBeforeAdd& before) {
  beforeAdd = before;
  const Integer n = static_cast<Integer>(PieceCount + 1);
  TempC(n) = TempC(1);
  BiasV(n) = BiasV(1);
  PcMultiple(n) = 1;
  ACSrcR(n) = 0;
  PieceCount = n;
  Pc = n;
  PcSel = n;
  PartJustSet = False;  // the plot has a slot more: Esc keeps it
  NextPartInto = kIntoAddedSlot;
  KeptSlotValues.slot = 0;
  joined = PlotJoined{};
  ShowPlottedInPartWindows();
}

void KeepPlotForAnotherChoice() {
  NextPartInto = kIntoPlot;
  joined = PlotJoined{};
  TakeChoosingSlotValues();
  ShowPlottedInPartWindows();
}

StandingPlot TakeStandingPlot() {
  StandingPlot plot;
  plot.pc = Pc;
  plot.pcSel = PcSel;
  plot.pieceCount = PieceCount;
  plot.multiPlotMode = MultiPlotMode;
  plot.familyMask = FamilyMask;
  plot.tempRangeHi = TempRangeHi;
  plot.tempRangeLo = TempRangeLo;
  plot.partJustSet = PartJustSet;
  plot.fstop = Fstop;
  plot.chosenFstart = ChosenFstart;
  plot.chosenFstop = ChosenFstop;
  for (Integer s = 1; s <= kMostSlots; ++s) {
    plot.slots[s] = ValuesOfSlot(s);
    plot.pieces[s] = PcMultiple(s);
    plot.acSource[s] = ACSrcR(s);
  }
  return plot;
}

void GiveBackStandingPlot(const StandingPlot& plot) {
  if (NextPartInto == kIntoNewPlot) return;
  Pc = plot.pc;
  PcSel = plot.pcSel;
  PieceCount = plot.pieceCount;
  MultiPlotMode = plot.multiPlotMode;
  FamilyMask = plot.familyMask;
  TempRangeHi = plot.tempRangeHi;
  TempRangeLo = plot.tempRangeLo;
  PartJustSet = plot.partJustSet;
  Fstop = plot.fstop;
  ChosenFstart = plot.chosenFstart;
  ChosenFstop = plot.chosenFstop;
  // Fstart is one value for all slots; each slot's copy holds it as it was.
  for (Integer s = 1; s <= kMostSlots; ++s) {
    PutBackIntoSlot(plot.slots[s]);
    PcMultiple(s) = plot.pieces[s];
    ACSrcR(s) = plot.acSource[s];
  }
  // The tries may have listed other parts in the part windows.
  ShowPlottedInPartWindows();
}

void SetPlottedTempRange() {
  bool any = false;
  NormalTempRange plotted;
  for (Integer s = 1; s <= PieceCount; ++s) {
    const std::optional<NormalTempRange> part = SlotPartRange(s);
    if (!part) continue;
    if (!any || part->low > plotted.low) plotted.low = part->low;
    if (!any || part->high < plotted.high) plotted.high = part->high;
    any = true;
  }
  if (!any) return;
  TempRangeLo = plotted.low;
  TempRangeHi = plotted.high;
}

void ShowSlotsOnGraph() {
  // A request from the command line never shows the graph window: it is not built for one.
  if (CmdSwitch && BatchMode && !FindForm(typeid(frmGraphForm))) return;
  frmGraphForm& graph = frmGraph();
  graph.lstMult.SetVisible(PieceCount > 1);
  graph.lstMult.Move(1400 - graph.lstMult.Width(), 1000);
}

void ShowSlotsInGraph(const GraphTail& how, Form& window) {
  // A part a person picked in place of another takes the conditions of the plot it joins.
  if (PersonsChoice()) SettlePartInPlaceOfAnother();
  joined = PlotJoined{};
  // The slots filled are the plot now, whatever shows it; its temperature range is that of the
  // parts it holds (a request or a batch run has set its one part's own).
  NextPartInto = kIntoPlot;
  KeptSlotValues.slot = 0;
  if (!BatchMode && !HasBit(MultiPlotMode, kBatchBits)) SetPlottedTempRange();
  // A part picked into a slot of several pieces is calculated for them: its title and legend
  // entry say so, as the multiples dialog wrote them.
  if (PersonsChoice()) {
    for (Integer s = 1; s <= PieceCount; ++s) {
      if (PcMultiple(s) > 1 && PN(s).find('[') == std::string::npos) {
        PN(s) += "[" + CStr(PcMultiple(s)) + "]";
      }
    }
  }
  const Integer placed = how.placedWhenPcReachesCount ? Pc : PieceCount;
  if (CmdPNCount == placed) SettleTypedPartsBias();
  // More command-line parts are still to come.
  if (CmdPNCount > Pc) return;
  if (how.growCountToSelected && PieceCount < PcSel) PieceCount = PcSel;
  if (how.slotsOnly) return;
  if (how.clearPcCountFlag) PcCountFlag = 0;

  switch (how.calculation) {
    case GraphTail::Calculation::InGraphLoad:
      frmMIDI().Hide();
      break;
    case GraphTail::Calculation::FirstRegardless:
      frmMIDI().Hide();
      CalculateAllPieces();
      break;
    case GraphTail::Calculation::FirstOrBackToWindow:
      if (!CalculateAllPieces()) {
        ShowPartWindow(window);
        return;
      }
      frmMIDI().Hide();
      break;
  }

  frmGraphForm& graph = frmGraph();
  if (how.showBeforeLoad) {
    graph.Show();
    HelpID = graph.HelpContextID();
    GraphLoad();
    graph.ShowPlotInMenus();
    return;
  }
  GraphLoad();
  graph.Show();
  ListBox& legend = graph.lstMult;
  if (how.listPartsInDisabledLegend && !legend.Enabled() && PieceCount > 1) {
    legend.Clear();
    legend.AddItem("Part Types:");
    for (Integer i = 1; i <= PieceCount; ++i) legend.AddItem(PN(i));
    PcSel = PieceCount;
  }
  const bool select = how.selectInLegend == GraphTail::LegendSelection::WhenEnabled
                          ? legend.Enabled()
                          : how.selectInLegend == GraphTail::LegendSelection::WhenVisible &&
                                legend.Visible();
  if (select && PcSel < legend.ListCount()) legend.SetListIndex(PcSel);
  HelpID = graph.HelpContextID();
  graph.ShowPlotInMenus();
}

}  // namespace lunor
