#include "selection/PartNumberSlots.h"

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMostSlots = 10;
const std::string kDegC = "\xB0" "C";

}  // namespace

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

void ShowSlotsOnGraph() {
  frmGraphForm& graph = frmGraph();
  graph.lstMult.SetVisible(PieceCount > 1);
  graph.lstMult.Move(1400 - graph.lstMult.Width(), 1000);
  graph.mnuTempAdj.SetEnabled(!(PieceCount > 1 && HasBit(MultiPlotMode, kMultiTemps)));
  graph.mnuBias.SetEnabled(!(PieceCount > 1 && HasBit(MultiPlotMode, kMultiBias)));
}

}  // namespace lunor
