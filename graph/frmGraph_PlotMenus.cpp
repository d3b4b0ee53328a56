// The graph window's plot-type commands: what is plotted (impedance, capacitance, current and
// voltage limits, pulse response, S-parameters), the series or shunt S-parameter mode, the
// read-out switch, the grid lines and the frequency range.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "models/Spice_Subs.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

namespace {

// The pattern is a D followed by exactly one character, so it takes in "Dv" and "Dc", the two
// plots drawn against time. Callers must test it before they assign PlotType, because it reads the
// plot still on screen.
bool TimePlot() { return Like(PlotType, "D?"); }
// The leading i keeps the plain "Ripple" type out of this test; that type is handled apart
// wherever it matters.
bool CombinedRipplePlot() { return Like(PlotType, "iRip*"); }

// The cursor of a time plot moved to the same frequency on the frequency axis (0..1400).
void CursorFromTimePlot() {
  // The sweep index is taken as a fraction of LastPt and stretched over the axis: an index of 50
  // with LastPt 200 lands at 350. An empty sweep puts the cursor at the left edge instead of
  // dividing by zero.
  CursorX = LastPt > 0 ? GraphXToFreqIndex() / LastPt * 1400 : 0;
}

void RefuseCombined() {
  MsgBox("Cannot analyze combined impedance in this way at this time.", vbCritical | vbOKOnly,
         "Ripple plot not allowed.");
}

}  // namespace

// Each lambda holds the bare this pointer, so the form must stay at its address for as long as its
// menu items can be clicked. The handlers that take an Index serve a whole group of items and
// learn from it which one was clicked.
void frmGraphForm::WireMenus() {
  mnuPlotCap.Click = [this] { mnuPlotCap_Click(); };
  mnuPlotMaxCur.Click = [this] { mnuPlotMaxCur_Click(); };
  mnuPlotDvDt.Click = [this] { mnuPlotDvDt_Click(); };
  mnuPlotDcDt.Click = [this] { mnuPlotDcDt_Click(); };
  mnuPlot_S11.Click = [this] { mnuPlot_S11_Click(); };
  mnuPlot_S21.Click = [this] { mnuPlot_S21_Click(); };
  mnuModeChange.Click = [this] { mnuModeChange_Click(); };
  mnuMonFreq.Click = [this] { mnuMonFreq_Click(); };
  mnuGrids.Click = [this] { mnuGrids_Click(); };
  mnuFreqRnge.Click = [this] { mnuFreqRnge_Click(); };

  mnuTempCk.Click = [this](Integer Index) { mnuTempCk_Click(Index); };
  mnuTempRise.Click = [this] { mnuTempRise_Click(); };
  mnuPerc.Click = [this](Integer Index) { mnuPerc_Click(Index); };
  mnuCustomBias.Click = [this] { mnuCustomBias_Click(); };
  mnuAddRes.Click = [this] { mnuAddRes_Click(); };
  mnuAddExtEsl.Click = [this] { mnuAddExtEsl_Click(); };
  mnuAddPlot.Click = [this] { mnuAddPlot_Click(); };
  mnuDelPlot.Click = [this] { mnuDelPlot_Click(); };
  mnuPieceMultiple.Click = [this] { mnuPieceMultiple_Click(); };
  mnuCombineZ.Click = [this] { mnuCombineZ_Click(); };

  mnuCopyImage.Click = [this] { mnuCopyImage_Click(); };
  mnuStartOver.Click = [this] { mnuStartOver_Click(); };
  mnuRunAnother.Click = [this] { mnuRunAnother_Click(); };
  mnuRunSame.Click = [this] { mnuRunSame_Click(); };
  mnuContents.Click = [this] { mnuContents_Click(); };
  mnuZ.Click = [this] { mnuZ_Click(); };
  mnuL.Click = [this] { mnuL_Click(); };
  mnuI.Click = [this] { mnuI_Click(); };
  mnuShortCut.Click = [this] { mnuShortCut_Click(); };
  mnuIndex.Click = [this] { mnuIndex_Click(); };
  mnuProgram.Click = [this] { mnuProgram_Click(); };
  mnuSpice.Click = [this] { mnuSpice_Click(); };
  mnuTempNote.Click = [this] { mnuTempNote_Click(); };
  mnuBiasNote.Click = [this] { mnuBiasNote_Click(); };
  mnuEslExplain.Click = [this] { mnuEslExplain_Click(); };
  mnuPrintZPlot.Click = [this] { mnuPrintZPlot_Click(); };
  mnuPrintCPlot.Click = [this] { mnuPrintCPlot_Click(); };
  mnuPrintIPlot.Click = [this] { mnuPrintIPlot_Click(); };
  mnuPrintAllPlot.Click = [this] { mnuPrintAllPlot_Click(); };
  mnuPrintDvDt.Click = [this] { mnuPrintDvDt_Click(); };
  mnuPrintDcDt.Click = [this] { mnuPrintDcDt_Click(); };
  mnuPrintDt.Click = [this] { mnuPrintDt_Click(); };
  mnuPrint_s11.Click = [this] { mnuPrint_s11_Click(); };
  mnuPrint_s21.Click = [this] { mnuPrint_s21_Click(); };
  mnuPrintRipIvT.Click = [this] { mnuPrintRipIvT_Click(); };
  mnuPrintCombIripMultFvsDelT.Click = [this] { mnuPrintCombIripMultFvsDelT_Click(); };
  mnuPrinterSetup.Click = [this] { mnuPrinterSetup_Click(); };

  // Ctrl+K is this item's shortcut: the item opens the order form as the key does.
  mnuPlaceOrder.Click = [this] { OpenSampleOrder(); };
}

// ---- Shared steps -----------------------------------------------------------------------------

void frmGraphForm::CloseCombinedTable() {
  // The frequency-range item reopens the ripple table only while the combined plot is shown.
  mnuFreqRnge.SetCaption("&Frequency Range");
  // The table flag and the cursor are reset together: no conversion from the combined plot's axis
  // to frequency is made here, so the cursor restarts at the left edge.
  RipTableShown = False;
  CursorX = 0;
  fmeCurr.SetVisible(false);
  curLine.SetVisible(false);
  frqLine.SetVisible(true);
}

// Row 0 of the list is a heading only while CombineZ is on, so without it, or with an empty list,
// nothing is touched. A heading that already reads as wanted is left alone too.
void frmGraphForm::SetLegendHeading(const std::string& text) {
  if (!CombineZ || lstMult.ListCount() == 0 || lstMult.List(0) == text) return;
  const Boolean before = Loading;
  // Loading is raised while the row is swapped and then put back to its earlier value, not simply
  // cleared, so a caller that had already raised it finds it still raised.
  Loading = True;
  lstMult.RemoveItem(0);
  lstMult.AddItem(text, 0);
  Loading = before;
}

void frmGraphForm::RefreshReadOut() {
  if (mnuMonFreq.Checked()) MouseTest();
}

// ---- Plot types -------------------------------------------------------------------------------

void frmGraphForm::mnuPlotCap_Click() {
  // The cursor is converted while PlotType still names the old plot; once "CL" is assigned below,
  // neither test could tell where the cursor came from.
  if (TimePlot()) {
    CursorFromTimePlot();
  } else if (CombinedRipplePlot()) {
    CloseCombinedTable();
  }
  PlotType = "CL";
  PartJustSet = False;  // another plot type: Esc keeps the plot
  mnuMonFreq.SetEnabled(true);  // the dv/dt plot before greys it
  lblFreq.SetCaption("Freq.");
  y1lbl.SetCaption("C_Msr");
  y2lbl.SetCaption("C_Act");
  y3lbl.SetCaption("L_Msr");
  y4lbl.SetCaption("L_Act");
  // The cursor position is rounded down to a whole sweep point and held within 0 to LastPt: 37.8
  // reads point 37, and a position left of the plot reads point 0.
  const auto point = static_cast<Integer>(std::clamp<Single>(std::floor(MouseX), 0, LastPt));
  y5mon.SetCaption(Format(DFCurve(Pc, point), "##0.000% DF"));
  monFreq.SetToolTipText("Frequency indicated by cursor position.");
  y1mon.SetToolTipText("Red Solid=Measured capacitance at cursor frequency.");
  y2mon.SetToolTipText("Red Dash=Actual capacitance at cursor frequency.");
  y3mon.SetToolTipText("Blue Solid=Measured inductance at cursor frequency.");
  y4mon.SetToolTipText("Blue Dash=Actual inductance at cursor frequency.");
  y5mon.SetToolTipText("DF at cursor frequency.");
  y6mon.SetToolTipText("Q at meascRed frequency.");
  // The mask is kept in the form, not just applied, because the read-out switch applies it again
  // when it is toggled from the menu.
  MonitorMask = kMonFreq | kMonY1 | kMonY2 | kMonY3 | kMonY4 | kMonY5;
  // Q joins the read-out only when the switch is on and the part is of type C or M, below 1000 in
  // CapPF and of C0G dielectric. It is the reciprocal of DF, so a DF of 0.002 shows a Q of 500; a
  // DF of 0 shows a dash, as there is nothing to divide by.
  if (mnuMonFreq.Checked() && Like(CapType(Pc).str(), "[CM]") && CapPF(Pc) < 1000 &&
      Diel(Pc) == "C0G") {
    const Single df = DFCurve(Pc, point);
    y6mon.SetCaption(df != 0 ? "Q " + FormatEngSep(1 / std::fabs(df), "")
                             : std::string("Q \x97"));
    MonitorMask |= kMonY6;
  }
  SetMonitorVisible(MonitorMask);
  SetLegendHeading("Combined");
  XAxisCaption = "Frequency (Hz)";
  YAxisCaption = "Capacitance (F)";
  Y2AxisCaption = "Inductance (H)";
  lblY2axis.SetVisible(true);
  DrawFrequencyGraph();
  RefreshReadOut();
  HelpID = 2040;
  SetHelpItem(mnuIndex, "&Help on Cap/Ind");
}

void frmGraphForm::mnuPlotMaxCur_Click() {
  // Slot 0 is the combined curve when CombineZ is on. The refusal comes before any caption, cursor
  // or PlotType changes, so the plot on screen stays whole.
  if (CombineZ && PcSel == 0) {
    RefuseCombined();
    return;
  }
  if (TimePlot()) {
    CursorFromTimePlot();
  } else if (CombinedRipplePlot()) {
    CloseCombinedTable();
  }
  PlotType = "IV";
  PartJustSet = False;
  mnuMonFreq.SetEnabled(true);  // the dv/dt plot before greys it
  YAxisCaption = "Max Current (ARMS)";
  XAxisCaption = "Frequency (Hz)";
  Y2AxisCaption = "Max Voltage (VRMS)";
  lblY2axis.SetVisible(true);
  RipTableShown = False;
  MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5;
  SetMonitorVisible(MonitorMask);
  lblFreq.SetCaption("Freq");
  monFreq.SetToolTipText("Frequency indicated by cursor position.");
  y1lbl.SetCaption("ARMS");
  y1mon.SetToolTipText("Maximum RMS current at cursor frequency.");
  y3lbl.SetCaption("VRMS");
  y3mon.SetToolTipText("Maximum RMS voltage at cursor frequency.");
  y5mon.SetToolTipText(std::string(Like(CapType(PcSel).str(), "[CF]")
                                       ? "Coefficient of Thermal Transfer (degrees per watt) - "
                                       : "Case power dissipation capability - ") +
                       "red indicates derating for ambient temp.");
  SetLegendHeading("Combined");
  // Colours carry red in the lowest byte, so 0xFF is pure red. The warning needs the temperature
  // rise to exceed what the selected part allows, and Pc to be on that very part.
  y5mon.SetForeColor(TRise > TRiseAllowed(PcSel) && Pc == PcSel ? 0xFF : vbBlack);
  DrawFrequencyGraph();
  RefreshReadOut();
  HelpID = 2050;
  SetHelpItem(mnuIndex, "&Help on RMS Curr");
}

void frmGraphForm::mnuPlotDvDt_Click() {
  // From the plain ripple plot the command does nothing. "iRip" types do not begin with Rip, so
  // they pass this line and are closed properly below.
  if (Like(PlotType, "Rip*")) return;
  if (CombinedRipplePlot()) {
    CloseCombinedTable();
  } else if (!TimePlot()) {
    // Only a cursor coming from a frequency axis is converted; switching between the two time
    // plots leaves it where it is.
    CursorX = FreqToTimeAxisX();
  }
  RipTableShown = False;
  PlotType = "Dv";
  PartJustSet = False;
  YAxisCaption = "Volts per Ampere (dv)";
  MonitorMask = kMonFreq | kMonY1;
  SetMonitorVisible(MonitorMask);
  monFreq.SetToolTipText("Time (dt) indicated by cursor position.");
  lblFreq.SetCaption("Time");
  y1lbl.SetCaption("dv");
  y1mon.SetToolTipText("Voltage (dv) at cursor frequency.");
  // This greys the item but leaves its check mark alone, so RefreshReadOut below still updates the
  // values if the read-out was on.
  mnuMonFreq.SetEnabled(false);
  SetLegendHeading("For Selected PNs");
  txtEsl.SetVisible(false);
  XAxisCaption = "Time (Seconds)";
  DrawTimeGraph();
  RefreshReadOut();
  HelpID = 10030;
  SetHelpItem(mnuIndex, "&Help on dV/dt");
}

void frmGraphForm::mnuPlotDcDt_Click() {
  if (CombinedRipplePlot()) {
    CloseCombinedTable();
  } else if (!TimePlot()) {
    CursorX = FreqToTimeAxisX();
  }
  PlotType = "Dc";
  PartJustSet = False;
  RipTableShown = False;
  // The literal is split because a hex escape takes in every hex digit that follows, and F is one:
  // unsplit, it would be read as the single escape B5F.
  YAxisCaption = "Capacitance (\xB5" "F)";
  lblY2axis.SetVisible(false);
  MonitorMask = kMonFreq | kMonY1;
  SetMonitorVisible(MonitorMask);
  lblFreq.SetCaption("Time");
  monFreq.SetToolTipText("Time (dt) indicated by cursor position.");
  y1mon.SetToolTipText("Capacitance at cursor frequency.");
  y1lbl.SetCaption("\xB5" "F");
  SetLegendHeading("For Selected PNs");
  lblExtEsl.SetVisible(false);
  txtEsl.SetVisible(false);
  XAxisCaption = "Time (Seconds)";
  DrawTimeGraph();
  RefreshReadOut();
  HelpID = 10040;
  SetHelpItem(mnuIndex, "&Help on Cap/Dt");
}

void frmGraphForm::mnuPlot_S11_Click() { ShowSParameterPlot("S11"); }
void frmGraphForm::mnuPlot_S21_Click() { ShowSParameterPlot("S21"); }

// Both S-parameter commands come through here. PlotType has to be set before PlotSParameter is
// called, since the call itself carries no plot type.
void frmGraphForm::ShowSParameterPlot(const char* plotType) {
  if (CombinedRipplePlot()) {
    RipTableShown = False;
    CursorX = 0;
    fmeCurr.SetVisible(false);
    mnuFreqRnge.SetCaption("&Frequency Range");
  } else if (TimePlot()) {
    CursorFromTimePlot();
  }
  MonitorMask = kMonFreq | kMonY1 | kMonY3;
  SetMonitorVisible(MonitorMask);
  PlotType = plotType;
  PartJustSet = False;
  PlotSParameter();
}

// The caption always names the mode not in force.
void frmGraphForm::mnuModeChange_Click() {
  // The caption doubles as the record of the mode, so this text must match the one set below
  // letter for letter. Any other caption falls to the second branch and selects series mode.
  if (mnuModeChange.Caption() == "Change to Shunt Mode") {
    mnuModeChange.SetCaption("Change to Series Mode");
    SeriesMode = False;
  } else {
    mnuModeChange.SetCaption("Change to Shunt Mode");
    SeriesMode = True;
  }
  PartJustSet = False;
  PlotSParameter();
}

void frmGraphForm::mnuMonFreq_Click() {
  mnuMonFreq.SetChecked(!mnuMonFreq.Checked());
  SetMonitorVisible(MonitorMask);
  RedrawGraph();
  if (mnuMonFreq.Checked()) {
    // Switching the read-out on starts the cursor at the left edge, and MouseTest then fills the
    // values; switching it off needs only the redraw above.
    CursorX = 0;
    MouseTest();
  }
}

// ---- Dialogs ----------------------------------------------------------------------------------

void frmGraphForm::mnuGrids_Click() {
  frmGridForm& grid = frmGrid();
  grid.ShowMask(GridMask);
  {
    HelpPairKept kept(mnuIndex);
    HelpID = grid.HelpContextID();
    SetHelpItem(mnuIndex, "&Help on Grid");
    // The modal call returns when the dialog closes, so the redraw below works with the grid
    // choice already made.
    grid.Show(vbModal);
    if (CombinedRipplePlot()) {
      DrawCombinedRippleGraph();
      MouseTestRip();
    } else if (TimePlot() || PlotType == "Ripple") {
      RedrawGraph();
    } else {
      DrawFrequencyGraph();
    }
    RefreshReadOut();
  }
}

void frmGraphForm::mnuFreqRnge_Click() {
  if (CombinedRipplePlot()) {
    ShowRippleTable();
    return;
  }
  // For the ripple plot this item edits its list of frequencies instead of a sweep, then works out
  // the table again before redrawing.
  if (PlotType == "Ripple") {
    frmPlotsForm& plots = frmPlots();
    plots.cmdCont.SetCaption("&Return to Ripple Plots");
    ShowRippleFreqList();
    plots.Show(vbModal);
    PrintRippleTable();
    CalcRippleTable();
    RedrawGraph();
    return;
  }
  frmFreqRangeForm& range = frmFreqRange();
  // The range chosen becomes the range of the selected part's family: the drawing may have left
  // Pc at another slot (the combined curve's among them).
  Pc = PcSel >= 1 && PcSel <= PieceCount ? PcSel : 1;
  // A range left as it was changes nothing: right after parts were placed at once, Esc still
  // goes back to choose again.
  const Single startBefore = Fstart, stopBefore = Fstop;
  // RecalculateForPlot clears PartJustSet, so its value is saved here and put back at the end if
  // the range proves unchanged.
  const Boolean justSet = PartJustSet;
  {
    HelpPairKept kept(mnuIndex);
    LoadingOn();
    // The list positions are decades: start position i means 10^(i+1) and stop position j means
    // 10^(j+2). A sweep from 100 Hz to 1 GHz gives i = 1 and j = 7.
    const Integer i = std::clamp<Integer>(CInt(Log10(Fstart) - 1), 0, 9);
    Integer j = std::clamp<Integer>(CInt(Log10(Fstop) - 2), 0, 9);
    // With a start of 100 Hz (i = 1) and a stop of 10 GHz (j = 8), j drops to 6 and Fstop becomes
    // 100 MHz.
    if (PtsPerDecade == 100 && j > i + 5) {
      j = static_cast<Integer>(i + 5);
      // What the message says is done: the sweep stops six decades above its start.
      Fstop = Pow10(static_cast<Single>(j + 2));
      MsgBox("Had to lower Stop Frequency for 100 pts/decade.", vbOKOnly);
    }
    // The plot's range, with every choice it allows, whatever the last opening left.
    range.ShowRange(i, j);
    HelpID = range.HelpContextID();
    SetHelpItem(mnuIndex, "&Help on Freq Range");
    LoadingOff();
    // These are taken after the possible lowering of Fstop, so Esc goes back to the lowered stop
    // and not to the one that was too high.
    const Single shownStart = Fstart, shownStop = Fstop;
    range.Show(vbModal);
    // A click sweeps anew at once; Esc (or the close box) leaves the sweep as it was shown,
    // whichever family leads the plot.
    if (!range.Returned()) {
      Fstart = shownStart;
      Fstop = shownStop;
    } else {
      // The plot's sweep is worked out from this one again when parts leave the plot.
      ChosenFstart = Fstart;
      ChosenFstop = Fstop;
    }
  }
  // This runs after Esc as well, because Fstop may have been lowered and Pc moved before the
  // dialog opened.
  RecalculateForPlot();
  if (Fstart == startBefore && Fstop == stopBefore) PartJustSet = justSet;
  RefreshReadOut();
}

// The branch follows the plot on screen: time and frequency plots have all pieces calculated
// before drawing, while "S11" and "S21" are handed whole to PlotSParameter.
void frmGraphForm::RecalculateForPlot() {
  PartJustSet = False;  // the bias or the sweep changed: Esc keeps the plot
  if (TimePlot()) {
    CalculateAllPieces();
    DrawTimeGraph();
  } else if (Like(PlotType, "S?1")) {
    PlotSParameter();
  } else {
    CalculateAllPieces();
    DrawFrequencyGraph();
  }
}

}  // namespace lunor
