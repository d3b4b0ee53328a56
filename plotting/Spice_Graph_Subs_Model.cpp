// The model window's and the parameter editor's filling for the selected slot: the equivalent
// circuit at the model point, and the parameters in the layout of the part's family.
#include <functional>
#include <optional>
#include <typeinfo>
#include <string>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_ModelElements.h"
#include "modelview/SaveNames.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

void Refuse(const std::string& text) { MsgBox(text, vbOKOnly, "Model Display Error"); }

// The caption names the circuit the key draws: a ceramic part whose lead resistance stands in
// the series resistor in front of it is shown with that resistor, as one with added R/L.
std::string WindowCaption(const ModelShape& shape) {
  if (!shape.electrolytic) {
    return shape.external ? "Ceramic Model with External RL" : "Ceramic Model with NO External RL";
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
  // Help is the model window's while it is open, the graph's again once it has closed.
  std::optional<HelpPairKept> kept;
  if (!NetListMode) kept.emplace(frmGraph().mnuIndex);
  HelpID = m.HelpContextID();
  SetHelpItem(frmGraph().mnuIndex, "&Help on Models");
  if (!NetListMode) m.Show(vbModal);
}

// The seed workbook of a family letter: ceramic "C", film "F", every other letter (military
// ceramic "M" among them) the tantalum workbook.
std::string SeedWorkbookName(const std::string& capType) {
  if (capType == "C") return "Spice_Seed_MLC.xlsx";
  if (capType == "F") return "Spice_Seed_Film.xlsx";
  return "Spice_Seed_Ta.xlsx";
}

void FillParameters(Integer slot) {
  frmParmForm& f = frmParm();
  const bool wasLoading = Loading != 0;
  LoadingOn();
  const Integer p = slot;
  const std::string type = CapType(p).str();
  // The values the curves on the graph were drawn with, as the editor opens on a part.
  const bool newPart = !f.Visible() || f.Slot != p;
  f.Slot = p;
  if (newPart) f.KeepDrawnValues();
  if (DevMode) {
    const std::string found = Dir(AddBackslash(AppPath) + SeedWorkbookName(type));
    f.cmdExcel.SetCaption(found.empty() ? "" : "Save to " + found);
    f.ShowValue(14, MaxTemp(p));
  }
  if (DevMode) {
    f.TurnParmOn(14, "");
  } else {
    f.TurnParmOff(14);
  }
  // Each box shows its value in its own picture, and stands for the value itself.
  auto show = [&f](Integer row, const std::string& caption, double value) {
    f.TurnParmOn(row, caption);
    f.ShowValue(row, value);
  };
  const bool ceramic = Like(type, "[CM]");
  const bool film = !ceramic && type == "F";
  const bool electrolytic = !ceramic && !film;
  show(0, "", MinESR(p));
  if (electrolytic) {
    show(1, "Electrolytic Low Freq Node (Log(Hz))", FreqNodeLo(p));
    show(2, "Electrolytic High Freq Node (Log(Hz))", FreqNodeHi(p));
    // The slot holds its case power at the power rise in force; the box names the power that
    // raises the part by 20 °C, as the catalogue and the user part files hold it.
    show(3, "", CasePower(p) * 20 / TRise);
    f.TurnParmOff(5);
    show(6, "", SeriesR(p));
    show(8, "&I - Capacitance (\xB5" "F)", CapPF(p) / 1e6);
    f.TurnParmOff(11);
    f.TurnParmOff(12);
    show(13, "&N - RC-Ladder Steps (3, 5 or 9)", NumRC(p));
  } else {
    for (const Integer row : {1, 2, 3, 6}) f.TurnParmOff(row);
    show(5, "", CTT(p));
    show(8, "&I - Capacitance (pF)", CapPF(p));
  }
  show(4, "", ESL(p));
  f.TurnParmOn(7, "");
  f.Fill(f.txtParm(7), PN(p), 0);
  show(9, "", RatedV(p));
  show(10, "", LeakR(p));
  if (ceramic) {
    if (Like(PN(p), "Q#?N*")) {
      show(11, "&L - Leadframe ESR", LeadESR(p));
    } else {
      f.TurnParmOff(11);
    }
    show(12, "", CapV20(p));
    f.TurnParmOff(13);
  } else if (film) {
    show(11, "&L - Log10 ESR Resonance ", FreqNodeHi(p));
    f.TurnParmOff(12);
    show(13, "&N - ESR Resonance Width Factor", FreqNodeLo(p));
  }
  if (electrolytic) {
    f.TurnOnRC_Steps(p);
  } else {
    f.TurnOffRC_Steps();
  }
  if (!film && UseRL(p)) {
    f.TurnOnRL();
  } else {
    f.TurnOffRL();
  }
  if (f.cmdExcel.Visible() && (ParmModMask & SlotBit(p)) == 0) f.cmdExcel.SetVisible(false);
  f.Refresh();
  if (!wasLoading) LoadingOff();
}

void ShowParameters() {
  FillParameters(PcSel);
  frmParmForm& f = frmParm();
  f.Show();
  frmGraph().LendHelpItem("&Help on Parameters", f.HelpContextID());
}

namespace {

// The editor while it is on screen, without making one.
frmParmForm* OpenEditor() {
  Form* found = FindForm(typeid(frmParmForm));
  return found && found->Visible() ? static_cast<frmParmForm*>(found) : nullptr;
}

}  // namespace

void ParametersFollowSlots(const std::function<Integer(Integer)>& newIndexOf) {
  if (Form* found = FindForm(typeid(frmParmForm))) {
    static_cast<frmParmForm*>(found)->SlotsRenumbered(newIndexOf);
  }
}

void ParametersFollowPlot() {
  frmParmForm* open = OpenEditor();
  if (!open) return;
  // Taking the edits redraws the plot, which may come back here.
  static bool following = false;
  if (following) return;
  following = true;
  struct Done {
    ~Done() { following = false; }
  } done;
  frmParmForm& f = *open;
  if (f.Slot < 0 || f.Slot > PieceCount) {
    // Its part has left the plot: nothing typed there belongs to any part still on it.
    f.Hide();
    return;
  }
  // What was typed for the part the editor shows is that part's, taken as OK takes it.
  if (f.Slot >= 1 && f.HasEditsNotDrawn() && f.TakeEdits(false)) {
    CondChanged = False;
    if (frmGraph().mnuMonFreq.Checked()) frmGraph().MouseTest();
  }
  // The selected part (the combined curve is none: the editor stays with its own), its values
  // as the plot now stands, which its curves were drawn with.
  FillParameters(PcSel >= 1 && PcSel <= PieceCount ? PcSel : f.Slot);
  if (!f.HasEditsNotDrawn()) f.KeepDrawnValues();
}

}  // namespace lunor
