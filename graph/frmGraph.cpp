#include "graph/frmGraph.h"

#include <string>

using namespace vb;

namespace lunor {

namespace {

void Item(Menu& menu, const std::string& caption, Long helpId, Integer key = 0,
          Integer shift = 0) {
  menu.SetCaption(caption);
  if (helpId != 0) menu.SetHelpContextID(helpId);
  if (key != 0) menu.SetShortcut(key, shift);
}

// The text box and its label of one ripple-table total; both hidden while no row is active.
void Total(TextBox& box, Label& label, const std::string& caption, const std::string& tip) {
  box.SetToolTipText(tip);
  box.SetVisible(false);
  label.SetCaption(caption);
  label.SetVisible(false);
}

}  // namespace

frmGraphForm::frmGraphForm() : Form("frmGraph") {
  SetCaption("Graph");

  Item(mnuPrint, "&Print Plot", 2090);
  Item(mnuPrintDvDt, "Print d&v/dt", 0, vbKeyF6);
  Item(mnuPrintDcDt, "Print Cap/d&t", 0, vbKeyF7);
  Item(mnuPrintDt, "Print &All Time", 0, vbKeyF8);

  Item(mnuTempAdj, "&Temp Adj.", 2100);
  const char* const tempCaptions[] = {"+85\xB0" "C", "+25\xB0" "C", "-45\xB0" "C", "&Custom"};
  const Integer tempKeys[] = {vbKeyH, vbKeyR, vbKeyL, vbKeyT};
  for (Integer k = 0; k <= 3; ++k) {
    Item(mnuTempCk.Add(k, &mnuTempAdj), tempCaptions[k], 2100, tempKeys[k], vbCtrlMask);
  }

  Item(mnuCHange, "&Change Plot", 2110);
  Item(mnuPlotDvDt, "Plot D&v/Dt", 0, vbKeyV, vbCtrlMask);
  Item(mnuPlotDcDt, "Plot Cap/D&t", 0, vbKeyU, vbCtrlMask);

  Item(mnuBias, "&Bias Change", 2130);
  const char* const biasCaptions[] = {"&95% Rated", "&75% Rated", "&50% Rated", "&25% Rated",
                                      "&0 VDC"};
  const Integer biasKeys[] = {0, vbKeyF7, vbKeyF4, vbKeyF2, 0};
  for (Integer k = 0; k <= 4; ++k) {
    Item(mnuPerc.Add(k, &mnuBias), biasCaptions[k], 2130, biasKeys[k], vbShiftMask);
  }
  Item(mnuCustomBias, "&Custom", 2130, vbKeyB, vbCtrlMask);

  Item(mnuHelp, "&Help", 0);
  Item(mnuIndex, "&Help on 'Graph'", 2070);

  Item(mnuAbout, "&About...", 2170);
  Item(mnuBiasNote, "&Bias Note", 2150);

  cmdDisclaimer.SetCaption("NOTE: Disclaimer");
  lstMult.SetToolTipText("Select Item by using mouse point & click, or use cursor up/down keys.");

  for (Integer i = 0; i <= 9; ++i) {
    CheckBox& check = ckFq.Add(i);
    check.SetCaption("No." + std::to_string(i + 1));
    check.SetToolTipText("Activate frequency component with checked box.");
    ComboBox& current = cmbI.Add(i);
    current.SetText("cmbI");
    current.SetBackColor(0xFFFFFF);
    current.SetToolTipText("Select ripple current level for each frequency component. "
                           "(Use no label or space before  A, mA, uA, nA, or pA labels)");
    TextBox& power = txtPwr.Add(i);
    power.SetVisible(false);
    power.SetToolTipText("Calculated power dissipation.");
  }
  Total(txtTotPwr, lblTolPwr, "Total Power", "Total power from all Freq components.");
  Total(txtAmb, lblAmb, "Ambient Temperature", "Ambient temperature - chnage in frequency plots.");
  Total(txtTemp, lblTemp, "Temperature Rise",
        "Temp rise based on cumulative power, using ambient ESR.");
  Total(txtInt, lblInt, "Internal Temperature", "Ambient temp plus temp rise.");
  lblRipOV.SetCaption(
      "NOTE: Any current displayed on red background indicates these conditions will create an "
      "Over Voltage based on calculations using ambient ESRs.  Plotting the currents will use "
      "temperature adjsuted ESRs.");
  lblRipOV.SetVisible(false);
}

frmGraphForm& frmGraph() { return TheForm<frmGraphForm>(); }

}  // namespace lunor
