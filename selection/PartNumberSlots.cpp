#include "selection/PartNumberSlots.h"

#include <set>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "plotting/Spice_Plots.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMostSlots = 10;
const std::string kDegC = "\xB0" "C";

// The windows' memories of what they placed.
std::set<PlacedParts*>& EveryPlacedParts() {
  static std::set<PlacedParts*> all;
  return all;
}

// A part number without the "[n]" of several pieces.
std::string WithoutPieces(const std::string& pn) { return pn.substr(0, pn.find('[')); }

bool PersonsChoice() {
  return !BatchMode && CmdPNCount == 0 && !HasBit(MultiPlotMode, kBatchBits);
}

bool InASlot(const std::string& pn) {
  for (Integer s = 1; s <= PieceCount; ++s) {
    if (WithoutPieces(PN(s)) == pn) return true;
  }
  return false;
}

}  // namespace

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

std::string BiasUnit() { return ParmModMask > 0 ? " Vdc" : " VDC"; }

std::string Conditions(Integer tempC, Single biasV) {
  return " @ " + CStr(tempC) + kDegC + " with " + CStr(biasV) + BiasUnit();
}

void ResetGraphForFirstPart(bool severalPicked) {
  frmGraphForm& graph = frmGraph();
  LoadingOn();
  graph.mnuTempCk(1).SetChecked(true);
  LoadingOff();
  for (Menu& item : graph.mnuPerc) item.SetEnabled(true);
  graph.mnuBias.SetEnabled(true);
  graph.mnuTempAdj.SetEnabled(true);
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
  frmGraphForm& graph = frmGraph();
  if (temperatures) {
    graph.mnuTempAdj.SetEnabled(false);
    CondLabel = PN(1) + " with " + CStr(BiasV(1)) + BiasUnit() + " - Mult Temperatures";
  } else {
    graph.mnuBias.SetEnabled(false);
    CondLabel = PN(1) + " @ " + CStr(TempC(1)) + kDegC + " - Mult." + BiasUnit();
  }
}

bool AdvanceToNextSlot() {
  if (PieceCount == kMostSlots) {
    MsgBox("Selection more than 10 - stopping at 10th.", vbOKOnly, "Too many pieces.");
    return false;
  }
  ++PieceCount;
  ++PcSel;
  ++Pc;
  return true;
}

PlacedParts::PlacedParts() { EveryPlacedParts().insert(this); }

PlacedParts::~PlacedParts() { EveryPlacedParts().erase(this); }

PlottedEntries LeaveOutPlotted(const PlacedParts& placed, const ListBox& list,
                               std::vector<Integer>& entries) {
  if (!PersonsChoice()) return PlottedEntries::None;
  std::vector<Integer> rest;
  for (const Integer entry : entries) {
    const auto it = placed.partOfEntry.find(list.List(entry));
    if (it == placed.partOfEntry.end() || !InASlot(it->second)) rest.push_back(entry);
  }
  if (rest.size() == entries.size()) return PlottedEntries::None;
  entries = rest;
  if (entries.empty()) return PlottedEntries::AllOnGraph;
  // One part at several temperatures or bias levels takes a new part in its own way.
  if (MultiPlotMode != 0 && MultiPlotMode != kMultiParts) return PlottedEntries::None;
  return PlottedEntries::AddTheRest;
}

void RememberPlaced(PlacedParts& placed, const ListBox& list, Integer entry, Integer slot) {
  if (entry < 0 || entry >= list.ListCount()) return;
  placed.partOfEntry[list.List(entry)] = WithoutPieces(PN(slot));
}

void ForgetPlaced() {
  for (PlacedParts* placed : EveryPlacedParts()) placed->partOfEntry.clear();
}

bool OpenSlotAfterLast() {
  if (PieceCount >= kMostSlots) {
    MsgBox("Selection more than 10 - stopping at 10th.", vbOKOnly, "Too many pieces.");
    return false;
  }
  ++PieceCount;
  Pc = PcSel = PieceCount;
  if (MultiPlotMode == 0) {
    MultiPlotMode = kMultiParts;
    PartJustSet = True;
  }
  return true;
}

void ShowSlotsOnGraph() {
  // A request from the command line never shows the graph window: it is not built for one.
  if (CmdSwitch && BatchMode && !FindForm(typeid(frmGraphForm))) return;
  frmGraphForm& graph = frmGraph();
  graph.lstMult.SetVisible(PieceCount > 1);
  graph.lstMult.Move(1400 - graph.lstMult.Width(), 1000);
  graph.mnuTempAdj.SetEnabled(!(PieceCount > 1 && HasBit(MultiPlotMode, kMultiTemps)));
  graph.mnuBias.SetEnabled(!(PieceCount > 1 && HasBit(MultiPlotMode, kMultiBias)));
}

void ShowSlotsInGraph(const GraphTail& how, Form& window) {
  const Integer placed = how.placedWhenPcReachesCount ? Pc : PieceCount;
  if (CmdPNCount == placed) SetMultiPieceBias();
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
        window.Show();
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
}

}  // namespace lunor
