// The combined (parallel) impedance of the plotted parts, and the number of identical pieces in
// parallel for each plotted part.
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

void CombineImpedance() {
  frmGraphForm& g = frmGraph();
  if (PlotType != "ZR") {
    MsgBox("Can only combine when viewing Z/R.", vbOKOnly);
    return;
  }
  if (MultiPlotMode != kMultiParts) {
    MsgBox("Can only combine Z/R with different PNs.", vbOKOnly);
    return;
  }
  CombineZ = CombineZ ? False : True;
  PartJustSet = False;  // the plot changed: Esc keeps it
  g.cmdSaveComb.SetVisible(false);
  if (CombineZ) {
    TempC(0) = TempC(1);
    BiasV(0) = BiasV(1);
    PN(0) = "Combined";
    PN(11) = g.lstMult.ListCount() > 0 ? g.lstMult.List(0) : std::string("PNs Plotted:");
  } else {
    PN(0) = PN(11);
  }
  CalculateAllPieces();
  DrawFrequencyGraph();
  g.MouseTest();
  ParametersFollowPlot();
}

void SetPieceMultiples(Long& ripSetting) {
  frmGraphForm& g = frmGraph();
  if (Like(PlotType, "Rip*")) {
    MsgBox("To multiple pieces, you must be viewing frequency or time plots.  Will not work in "
           "Temp vs Ripple plot.",
           vbOKOnly, "Cannot change piece multiples!");
    return;
  }
  frmPlotsForm& f = frmPlots();
  LoadingOn();
  f.SetCaption("Specifying multiples for each PN");
  f.lblPlots.SetCaption("Specify Multiples");
  f.SetUpRows(frmPlotsForm::Use::Multiples);
  if (CombineZ) {
    f.Text1(0).SetText(CStr(PcMultiple(0)));
    f.Text1(0).SetVisible(false);
    f.Text1(0).SetEnabled(false);
    f.chkPlot(0).SetVisible(true);
    f.chkPlot(0).SetCaption("Combined");
    f.chkPlot(0).SetValue(vbChecked);
    f.chkPlot(0).SetEnabled(false);
    f.lblPlots.SetCaption("Combined");
  } else {
    f.Text1(0).SetVisible(false);
    f.chkPlot(0).SetVisible(false);
  }
  for (Integer k = 1; k <= 10; ++k) {
    const bool shown = k <= PieceCount;
    f.Text1(k).SetVisible(shown);
    f.Text1(k).SetEnabled(true);
    f.Text1(k).SetText(shown ? CStr(PcMultiple(k)) : std::string("1"));
    f.chkPlot(k).SetVisible(shown);
    f.chkPlot(k).SetCaption(shown ? PN(k) : std::string());
    f.chkPlot(k).SetValue(shown ? vbChecked : vbUnchecked);
  }
  f.cmdCont.SetCaption("&Continue");
  // The keyboard in the selected part's box, its count selected: what is typed at once is that
  // part's count, wherever the keyboard was left the last time.
  TextBox& selected = f.Text1(PcSel >= 1 && PcSel <= PieceCount ? PcSel : 1);
  selected.SetFocus();
  selected.SetSelStart(0);
  selected.SetSelLength(Len(selected.Text()));
  LoadingOff();
  f.Show(vbModal);
  PartJustSet = False;  // the pieces may have changed: Esc keeps the plot

  for (Integer k = CombineZ ? 0 : 1; k <= PieceCount; ++k) {
    PcMultiple(k) = frmPlotsForm::PiecesIn(f.Text1(k).Text(), PcMultiple(k));
    const std::string caption = f.chkPlot(k).Caption();
    const std::string::size_type mark = caption.find('[');
    PN(k) = mark == std::string::npos ? caption : caption.substr(0, mark);
    if (PcMultiple(k) > 1) PN(k) = PN(k) + "[" + CStr(PcMultiple(k)) + "]";
  }
  f.SetUpRows(frmPlotsForm::Use::Other);
  CalculateAllPieces();
  if (Like(PlotType, "iRip*")) {
    // The rows' powers anew from the parts' new curves, then the table.
    RipPower(10) = 0;
    CalcRippleMultiFreq(ripSetting);
    g.ShowRippleHeating();
    DrawCombinedRippleGraph();
    g.MouseTestRip();
  } else if (Like(PlotType, "D?")) {
    // The frequency painter would draw the impedance plot under the time plot's read-out.
    PlotImpedance();
  } else {
    DrawFrequencyGraph();
    g.MouseTest();
  }
  ParametersFollowPlot();
}

}  // namespace lunor
