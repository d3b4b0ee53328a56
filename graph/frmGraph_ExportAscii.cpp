// The graph's "&Export Ascii" (Ctrl+E): the curve-export window, modeless.
#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

void frmGraphForm::mnuExportAscii_Click() {
  frmAsciiForm& ascii = frmAscii();
  LendHelpItem("&Help on ASCII", ascii.HelpContextID());
  // Each opening puts the keyboard into the name box, whatever had it when the window closed.
  if (ascii.txtName.CanFocus()) ascii.txtName.SetFocus();
  ascii.Show();
  // Its first showing loads the stored settings; later showings keep the choices made.
  if (ascii.lblRevision.Caption() == "lblRevision") ascii.ReadyForm();
  ascii.OfferDensities();
  if (PieceCount == 1) {
    ascii.fmeMult.SetVisible(false);
    ascii.chkHeader(4).SetEnabled(true);
  } else {
    ascii.fmeMult.SetVisible(true);
    ascii.fmeMult.SetEnabled(true);
    if (ascii.optMult(0).Value()) ascii.chkHeader(4).SetValue(vbChecked);
    const std::string entry = lstMult.List(PcSel);
    if (HasBit(MultiPlotMode, kMultiParts)) {
      ascii.optMult(2).SetCaption("Only save " + PN(PcSel));
    } else if (HasBit(MultiPlotMode, kMultiTemps)) {
      ascii.optMult(2).SetCaption("Only at " + entry + " \xB0" "C");
    } else if (HasBit(MultiPlotMode, kMultiBias)) {
      ascii.optMult(2).SetCaption("Only at " + entry + " VDC");
    }
  }
  if (Like(PlotType, "D?")) {
    ascii.SetTimeList();
  } else {
    ascii.SetFreqList();
  }
}

}  // namespace lunor
