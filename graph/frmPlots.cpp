#include "graph/frmPlots.h"

#include "core/SpiceMain.h"
#include "graph/frmGraph.h"

using namespace vb;

namespace lunor {

namespace {

// The legend's place in the plot's units (the plot is 1400 wide): its right edge at the plot's
// right edge, or at the left edge for the ripple frequencies; its top at the plot's top.
void PlaceLegend(ListBox& legend, bool atRight) {
  legend.Move(atRight ? 1400 - legend.Width() : 0, 1000);
  legend.SetVisible(true);
}

}  // namespace

frmPlotsForm::frmPlotsForm() : Form("frmPlots") {
  SetCaption("LUNOR Spice Printing");
  SetClientSize(5400, 5400);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetHelpContextID(10100);

  lblPlots.Move(120, 120, 5160, 480);
  lblPlots.SetWordWrap(true);
  for (Integer k = 0; k <= 10; ++k) {
    chkPlot.Add(k).Move(120, 720 + 360 * k, 3720, 300);
    Text1.Add(k).Move(3960, 720 + 360 * k, 720, 300);
  }
  lblCnt.SetCaption("Count: ");
  lblCnt.Move(120, 4800, 1200, 300);
  cmdCont.SetCaption("Quit");
  cmdCont.Move(3720, 4800, 1560, 420);
}

void frmPlotsForm::Form_Load() {
  MultiPlotMode = 0;
  for (Integer k = 0; k <= 10; ++k) {
    Text1(k).SetVisible(false);
    Text1(k).SetText("1");
  }
  lblCnt.SetVisible(false);
}

void frmPlotsForm::AddListing() {
  ListBox& legend = frmGraph().lstMult;
  if (PieceCount == 1) {
    legend.SetVisible(false);
    return;
  }
  if (PieceCount > 2) PlaceLegend(legend, true);

  legend.Clear();
  LoadingOn();
  PN(0) = "Combined";
  if (CombineZ == False) {
    if (HasBit(MultiPlotMode, kMultiParts)) {
      PN(0) = "PNs Plotted:";
    } else if (HasBit(MultiPlotMode, kMultiTemps)) {
      PN(0) = "Temperatures (\xB0" "C):";
    } else {
      PN(0) = "Bias (DCV):";
    }
  }
  for (Integer i = 0; i <= PieceCount; ++i) legend.AddItem(PN(i));
  legend.SetListIndex(PcSel);
  PlaceLegend(legend, true);
  LoadingOff();
}

void frmPlotsForm::FreqListing() {
  ListBox& legend = frmGraph().lstMult;
  legend.Clear();
  LoadingOn();
  legend.AddItem("Frequencies:");
  for (Integer k = 1; k <= 10 && RipFreq(k) != 0; ++k) {
    legend.AddItem(FormatFrequency(RipFreq(k), " "));
  }
  if (RipSel >= legend.ListCount()) RipSel = static_cast<Integer>(legend.ListCount() - 1);
  legend.SetListIndex(RipSel);
  PlaceLegend(legend, false);
  LoadingOff();
}

frmPlotsForm& frmPlots() { return TheForm<frmPlotsForm>(); }

}  // namespace lunor
