// The graph load, with which every part selection reaches the graph window, and two small
// helpers of the time plots and the printed plots.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/canvas/Printer.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

namespace {

// Runs one step of the load. A run-time error in it shows the step log, and the load goes on
// with the next step.
template <class Body>
void Step(Body body) {
  try {
    body();
  } catch (const vb::Error&) {
    MsgBox(StatusLog, vbOKOnly);
  }
}

void Log(const std::string& text) { StatusLog = AppendLog(text); }

// The window's controls follow its size; the design size is 9285 by 6255. Below the plot, at T:
// the version, the axis caption and the company; under them the warning's two lines; under the
// warning one row of the notes and the disclaimer button, side by side (the locked read-out, the
// added resistance and inductance, the AC source just left of the button), so that no note lies
// under the button or under another note whatever of them shows.
void LayOut(frmGraphForm& g) {
  const Single W = g.Width();
  const Single H = g.Height();
  const Single T = static_cast<Single>(CLng(H / 6255 * 4760));
  g.pctPlot.SetWidth(W / 9285 * 8655);
  g.pctPlot.SetHeight(H / 6255 * 4575);
  for (Label* label : {&g.lblVer, &g.lblXaxis, &g.lblLunor}) label->SetTop(T);
  for (Label* label : {&g.lblY2axis, &g.lblLunor}) label->SetLeft(W - label->Width() - 240);
  for (Label* label : {&g.lblTitle, &g.lblXaxis, &g.lblWarning}) {
    label->SetLeft(W / 2 - label->Width() / 2);
  }
  g.lblWarning.SetTop(1.25f * g.lblXaxis.Height() + T);

  constexpr Single kGap = 60;
  const Single row = g.lblWarning.Top() + g.lblWarning.Height() + kGap;
  g.cmdDisclaimer.SetLeft(g.lblLunor.Left());
  g.cmdDisclaimer.SetTop(row);
  const Single notesTop = row + (g.cmdDisclaimer.Height() - g.lblMonitor.Height()) / 2;
  for (Label* note : {&g.lblMonitor, &g.lblExtRes, &g.txtRes, &g.lblExtEsl, &g.txtEsl, &g.lblACR}) {
    note->SetTop(notesTop);
  }
  g.lblACR.SetLeft(g.cmdDisclaimer.Left() - g.lblACR.Width() - 2 * kGap);
  g.cmdSaveComb.SetLeft(W - 1.25f * g.cmdSaveComb.Width());
  g.cmdSaveComb.SetTop(g.cmdSaveComb.Height() + T);
}

// The read-out of the plot type at the first frequency points of slot Pc.
void FillReadOut(frmGraphForm& g) {
  const Integer p = Pc;
  if (PlotType == "ZR") {
    g.y1lbl.SetCaption("Z");
    g.y3lbl.SetCaption("ESR");
    g.y1mon.SetCaption(FormatResistance(ZMag(p, 0), ""));
    g.y3mon.SetCaption(FormatResistance(EsrCurve(p, 0), ""));
    g.y5mon.SetCaption(PcMultiple(PcSel) >= 1
                           ? Format(ESL(PcSel) / PcMultiple(PcSel), "0.000") + "nH"
                           : std::string("\x97"));
    MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5;
    SetMonitorVisible(MonitorMask);
  } else if (PlotType == "S11" || PlotType == "S21") {
    const bool s11 = PlotType == "S11";
    g.y1lbl.SetCaption("db");
    g.y3lbl.SetCaption("Phase");
    if (!s11) g.y3lbl.SetVisible(false);
    g.y1mon.SetCaption(FormatEngUnit(s11 ? S11dBCurve(p, 0) : S21dBCurve(p, 0), "(db)"));
    // Phase angles are degrees.
    g.y3mon.SetCaption(s11 ? Format(S11DegCurve(p, 0), "#0.0") + "\xB0"
                           : FormatSigned(S21DegCurve(p, 0), "#0.0") + "\xB0");
    MonitorMask = kMonFreq | kMonY1 | kMonY3;
    SetMonitorVisible(MonitorMask);
  } else if (PlotType == "CL") {
    g.y1lbl.SetCaption("Cap");
    g.y3lbl.SetCaption("L");
    g.y1mon.SetCaption(FormatCapacitance(CMeasCurve(p, 0) * 1e12f, ""));
    g.y3mon.SetCaption("");
    g.y5mon.SetCaption(Format(DFCurve(p, 0), "##0.000% DF"));
    MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5;
    // The quality factor of low-loss ceramics; a loss factor of 0 has none to show.
    const bool lowLoss = DielCode(PcSel) == "G" || (DielCode(PcSel) == "P" && CapType(PcSel) == "M");
    if (Like(CapType(p).str(), "[CM]") && lowLoss && DFCurve(p, 0) != 0) {
      MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5 | kMonY6;
      g.y6mon.SetCaption("Q " + FormatEngSep(1 / std::fabs(DFCurve(p, 0)), ""));
    }
    SetMonitorVisible(MonitorMask);
  } else if (PlotType == "IV") {
    g.y1lbl.SetCaption("ARMS");
    g.y3lbl.SetCaption("VRMS");
    g.y1mon.SetToolTipText("Amperes (ACrms)");
    g.y3mon.SetToolTipText("Volts (ACrms)");
    g.y1mon.SetCaption(FormatEngSep(ImaxCurve(p, 1), ""));
    g.y3mon.SetCaption(FormatEngSep(VmaxCurve(p, 1), ""));
    g.monFreq.SetCaption(FormatFrequency(Freq(1), ""));  // the point the limits are read at
    MonitorMask = kMonFreq | kMonY1 | kMonY3;
    SetMonitorVisible(MonitorMask);
    if (Like(CapType(p).str(), "[CFM]")) {
      g.y5mon.SetCaption(FormatEngSep(PwrAllowed(PcSel), "") + "W (+" +
                         Format(CTT(PcSel), "#,##0") + "\xB0" "C/W @+" +
                         Format(TRiseAllowed(PcSel), "##0.0") + "\xB0" "C)");
    } else {
      g.y5mon.SetCaption(FormatEngSep(PwrAllowed(p), "") + "W @ " + Format(TRise, "##0.0") +
                         "\xB0" "C)");
    }
    g.y5mon.SetForeColor(PwrAllowed(p) < CasePower(p) ? 0xFF : vbBlack);
    MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5;
    SetMonitorVisible(MonitorMask);
  } else if (Like(PlotType, "D*")) {
    const bool dv = PlotType == "Dv";
    YAxisCaption = dv ? "Volts per Ampere (dV)" : "Capacitance (dC)";
    g.y1lbl.SetCaption(dv ? "dv" : "Cap");
    g.y1mon.SetToolTipText(dv ? "dV/Ampere at Seconds" : "Capacitance at Seconds");
    HelpID = dv ? 10030 : 10040;
    g.mnuIndex.SetCaption(dv ? "&Help on dV/dt" : "&Help on dC/dt");
    XAxisCaption = "Time (Seconds)";
    g.lblFreq.SetCaption("Time");
    g.monFreq.SetToolTipText("Time after Pulse Initiation(seconds)");
    MonitorMask = kMonFreq | kMonY1;
    SetMonitorVisible(MonitorMask);
    CalculateAllPieces();
    DrawTimeGraph();
    if (g.mnuMonFreq.Checked()) g.MouseTest();
    g.mnuIndex.SetHelpContextID(HelpID);
    g.MouseTest();
  }
}

}  // namespace

void LayOutGraphWindow() { LayOut(frmGraph()); }

void GraphLoad() {
  frmGraphForm& g = frmGraph();
  Step([&] {
    if (!BatchMode) g.Show();
  });
  Step([&] {
    g.mnuCnat.SetVisible(true);
    g.mnuCnat.SetCaption("&RC by Fraction Decay  Ctrl_Shft-N");
  });
  StatusLog = "Graph Load.";
  Step([&] {
    HelpID = g.HelpContextID();
    SetHelpItem(g.mnuIndex, "&Help on Graph");
  });
  Step([&] { g.SetVisible(true); });
  Step([&] {
    g.mnuChangeParams.SetVisible(true);
    g.mnuChangeParams.SetEnabled(true);
  });
  Log("Initial Setting complete - calculating Z.");
  // Errors of the calculation are its callers' to handle, not the load's.
  CalculateAllPieces();
  Step([&] {
    g.lblVer.SetCaption(VersionText);
    g.lblLunor.SetCaption(CompanyText);
    g.lblFreq.SetCaption("Freq");
    g.monFreq.SetCaption(FormatFrequency(Freq(0), ""));
    g.frqLine.SetVisible(g.mnuMonFreq.Checked());
  });
  Log("Resizing Graph.");
  Step([&] { LayOut(g); });
  // A ripple plot (and the ripple table) gives way to the impedance plot with its captions.
  Step([&] { g.CloseRipplePlots(); });
  if (PlotType.empty()) {
    PlotType = "ZR";
    XAxisCaption = "Frequency (Hz)";
    YAxisCaption = "Impedance and ESR (Ohms)";
    Step([&] { g.lblY2axis.SetVisible(false); });
  }
  Pc = 1;
  Log("Plotting lines.");
  Step([&] {
    if (Like(PlotType, "D*")) {
      DrawTimeGraph();
    } else {
      DrawFrequencyGraph();
    }
  });
  Pc = PcSel >= 1 && PcSel <= PieceCount ? PcSel : PieceCount;
  // A new load starts the cursor at the first point, where its line is put below and whose
  // values the read-out shows: the read-out never pairs an earlier cursor's frequency with them.
  CursorX = 0;
  MouseX = 0;
  Step([&] {
    if (g.mnuMonFreq.Checked()) g.MouseTest();
  });
  Step([&] {
    g.frqLine.SetX1(0);
    g.frqLine.SetX2(0);
    g.frqLine.SetY1(0);
    g.frqLine.SetY2(1000);
  });
  Step([&] {
    if (PieceCount < 1) return;
    g.lstMult.SetEnabled(true);
    if (MultiPlotMode != 0) return;
    g.lstMult.Clear();
    g.lstMult.AddItem("Part Type:");
    for (Integer s = 1; s <= PieceCount; ++s) g.lstMult.AddItem(PN(s));
  });
  Log("Setting labels.");
  Step([&] {
    FillReadOut(g);
    // The texts above are the plot type's first ones; what stays is the read-out of the point
    // the cursor stands on, as the recomputation writes it everywhere else.
    CondChanged = False;
    if (g.mnuMonFreq.Checked()) g.MouseTest();
  });
  // Temp Adj.'s range and default, the check marks and the family Run Another names.
  Step([&] { g.ShowPlotInMenus(); });
  StatusLog = "";
}

Single FreqToTimeAxisX() {
  if (Like(PlotType, "Rip*")) return 0;
  const Single T = 1 / Freq(std::clamp<Integer>(CInt(MouseX), 0, 601));
  Integer k = TimeDecades;
  for (;;) {
    TimeDecade = k;
    if (PulseDecTbl(k, 2) >= T || k <= 1) break;
    k = static_cast<Integer>(k - 1);
  }
  // A range of no length (no pulse response) puts the time cursor at the start.
  if (!(PulseDecTbl(k, 2) > 0)) return 0;
  return T * 1400 / PulseDecTbl(k, 2);
}

Single CenterTextX(const std::string& text, Single x) {
  return x - ThePrinter().TextWidth(text) / 2;
}

}  // namespace lunor
