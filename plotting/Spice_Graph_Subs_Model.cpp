// The model window's filling: the selected slot's equivalent circuit at the model point.
#include <string>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_ModelElements.h"
#include "modelview/SaveNames.h"
#include "modelview/frmModel.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

void Refuse(const std::string& text) { MsgBox(text, vbOKOnly, "Model Display Error"); }

std::string WindowCaption(const ModelShape& shape) {
  if (!shape.electrolytic) {
    const bool external = ExtR(PcSel) > 0 || ExtL(PcSel) > 0;
    return external ? "Ceramic Model with External RL" : "Ceramic Model with NO External RL";
  }
  return "Al/Ta Model " + std::to_string(shape.stages) + "RC" + (shape.rl ? "RL" : "") +
         (shape.external ? " + Ext R/L" : "");
}

// The part number without a list marker or a "(Pre)" ending.
std::string PartText(const std::string& pn) {
  if (Like(pn, "*[#+?]")) return Left(pn, Len(pn) - 1);
  if (Right(pn, 5) == "(Pre)") return Left(pn, Len(pn) - 5);
  return pn;
}

}  // namespace

void ShowModel() {
  if (Like(PlotType, "D?")) return Refuse("Cannot show model when viewing Time Plots.");
  if (Like(PlotType, "*Ripple")) {
    return Refuse("Cannot show model when viewing Temp Rise vs. Current.");
  }
  if (PcSel == 0) return Refuse("Cannot show model for combined Z.");
  const ModelShape shape = SlotModelShape(PcSel);
  if (shape.electrolytic && !ModelStagesValid(shape.stages)) {
    // Such a ladder has no circuit: the model would keep the previous key and return node.
    return Refuse("Cannot show model: the RC ladder of " + PN(PcSel) + " has " +
                  CStr(NumRC(PcSel)) + " steps; only 3, 5 or 9 steps can be modelled.");
  }
  if (NetListMode) MouseX = 0;
  const Integer i = ModelPointIndex();

  frmModelForm& m = frmModel();
  for (Control* c : m.Controls()) {
    if (c->Kind() == ControlKind::PictureBox) c->SetVisible(false);
  }
  ModelName = ModelKey(shape);
  if (PictureBox* box = m.PictureOf(ModelName)) box->SetVisible(true);
  m.lstElem.Clear();
  m.lstVal.Clear();
  for (const ModelElement& e : ModelElements(shape, SlotModelValues(PcSel, i))) {
    m.lstElem.AddItem(e.line);
    m.lstVal.AddItem(FormatEngExp(static_cast<Single>(e.value)));
  }
  m.SetCaption(WindowCaption(shape));
  m.txtChart.SetText(PartText(PN(PcSel)));
  m.txtAdd.SetText("@ " + CStr(TempC(PcSel)) + "DegC with " + CStr(BiasV(PcSel)) + "Vdc @ " +
                   FormatFrequency(Freq(i), ""));
  m.Refresh();
  HelpID = m.HelpContextID();
  SetHelpItem(frmGraph().mnuIndex, "&Help on Models");
  if (!NetListMode) m.Show(vbModal);
}

}  // namespace lunor
