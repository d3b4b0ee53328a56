// The S-parameter plots: S11 or S21 magnitude (dB, left axis, solid) and phase (degrees, right
// axis, dashed) of every plotted slot against frequency, in series-thru or shunt mode.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/ContextIDs.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

std::string VoltUnit() { return ParmModMask > 0 ? " Vdc" : " VDC"; }

// The title of the plot; an unknown mode keeps the last one.
void BuildSParameterTitle() {
  const std::string unit = VoltUnit();
  const std::string N = PN(PcSel);
  const std::string T = FormatSignedTemp(TempC(PcSel));
  const std::string B = CStr(BiasV(PcSel));
  if (MultiPlotMode == 0) {
    CondLabel = N + " @ " + T + "\xB0" "C" + " with " + B + unit + " Bias";
  } else if (HasBit(MultiPlotMode, kMultiParts)) {
    CondLabel = "@ " + T + "\xB0" "C" + " with " + B + unit + " Bias";
  } else if (HasBit(MultiPlotMode, kMultiTemps)) {
    CondLabel = N + " with " + B + unit + " Bias";
  } else if (HasBit(MultiPlotMode, kMultiBias)) {
    CondLabel = N + " @ " + T + "\xB0" "C @ Mult." + unit;
  }
  CondLabel += OverRatingNote();
  frmGraphForm& g = frmGraph();
  const std::string line = " Ohm Line]";
  if (SeriesMode) {
    CondLabel += " [Series Mode / " + CStr(Z0) + line;
    g.mnuModeChange.SetCaption("Change to Shunt Mode");
  } else {
    CondLabel += " [Shunt Mode / " + CStr(Z0) + line;
    g.mnuModeChange.SetCaption("Change to Series Mode");
  }
}

Single MagnitudeY(Single m) { return (m - YDecLo) / YDecades * 1000; }
Single PhaseY(Single p) { return (p - Y2DecLo) / Y2Decades * 1000; }

// Text centred vertically on y + 20: its top half a text height above (the height is negative
// in this upward scale).
Single LabelTop(PictureBox& pic, Single y, const std::string& text) {
  return y + 20 + pic.TextHeight(text) / 2;
}

void DrawMagnitudeAxis(PictureBox& pic) {
  pic.SetForeColor(kCurveRed);
  const Integer minor = SParameterMinorStep();
  const Integer bottom = CInt(YDecLo), top = CInt(YDecHi), step = CInt(YAxisStep);
  for (Integer i = bottom; i <= top; i = static_cast<Integer>(i + step)) {
    const Single y = MagnitudeY(i);
    if (YDecLo < i && i < YDecHi) {
      pic.Line(0, y, HasBit(GridMask, kGridHorzMajor) ? 1400 : 20, y, kGridGrey);
    }
    const std::string label = Format(i, "##0");
    PrintAt(pic, -10 - pic.TextWidth(label), LabelTop(pic, y, label), label);
    if (i == top) continue;
    for (Integer k = minor; k < step; k = static_cast<Integer>(k + minor)) {
      const Single ym = MagnitudeY(static_cast<Single>(i + k));
      if (HasBit(GridMask, kGridHorzMinor)) {
        pic.Line(0, ym, 1400, ym, kGridGreen);
      } else {
        pic.Line(0, ym, 7, ym, kGridGrey);
      }
    }
  }
}

// Phase labels beyond ±180° are not printed; their lines are.
void DrawPhaseAxis(PictureBox& pic) {
  pic.SetForeColor(kCurveBlue);
  const Integer bottom = CInt(Y2DecLo), top = CInt(Y2DecHi), step = CInt(Y2AxisStep);
  for (Integer i = bottom; i <= top; i = static_cast<Integer>(i + step)) {
    const Single y = PhaseY(i);
    if (Y2DecLo < i && i < Y2DecHi) {
      pic.Line(1400, y, HasBit(GridMask, kGridVertMinor) ? 0 : 1380, y, kGridGrey);
    }
    if (std::abs(i) <= 180) {
      const std::string label = Format(i, "##0");
      PrintAt(pic, 1405, LabelTop(pic, y, label), label);
    }
  }
}

void DrawSParameterCurves(PictureBox& pic) {
  const Integer p = Pc;
  const bool selected = p == PcSel;
  pic.SetFontBold(false);
  pic.SetDrawStyle(vbSolid);
  pic.SetDrawWidth(selected ? 2 : 1);
  JoinSParameterPoints(pic, p, selected ? kCurveRed : PlotColors(p),
                       selected ? kCurveBlue : PlotColors(p), 0, 0);
}

// The set-up before the first slot's curves: notes, labels, title, frame and both axes.
void SetUpSParameterPlot(frmGraphForm& g) {
  ShowConditionNotes(g);
  ShowExternalElements(g, true, true);
  g.lblWarning.SetVisible(false);
  g.lblACR.SetVisible(false);
  g.fmeCurr.SetVisible(false);
  ShowAxisCaptions(g);

  BuildSParameterTitle();
  if (MultiPlotMode > kMultiParts) frmPlots().AddListing();
  g.mnuModeChange.SetVisible(true);
  g.lblTitle.SetCaption(CondLabel);
  g.SetCaption(PN(PcSel));

  PictureBox& pic = g.pctPlot;
  StartFrequencyPicture(pic);
  pic.Line(0, 1000, 0, 0, 0x505050);
  pic.Line(0, 0, 1400, 0, 0x505050);
  pic.Line(1400, 0, 1400, 1000, 0x505050);
  pic.Line(1400, 1000, 0, 1000, kGridGrey);
  LogFmin = Log10(Fstart);
  LogFmax = Log10(Fstop);
  g.shpChanged.SetVisible(ParmModMask > 0);
  g.shpChanged.Move(690, 10);

  SetSParameterAxes();
  g.lblY2axis.SetVisible(true);
  pic.SetFontBold(true);
  pic.SetDrawStyle(vbSolid);
  pic.SetFontSize(9);
  DrawMagnitudeAxis(pic);
  DrawPhaseAxis(pic);
  DrawFrequencyDecades(pic, 9.8f);
  if (g.lstMult.ListCount() - 1 != PieceCount) frmPlots().AddListing();
}

}  // namespace

void SetSParameterAxes() {
  const Integer L = AxisDecLo(6);
  const Integer H = AxisDecHi(6);
  YDecHi = static_cast<Single>((L / 10 + 1) * 10);  // C++ division truncates toward zero
  YDecLo = static_cast<Single>((H / 10) * 10);
  YAxisStep = 5;
  YDecades = YDecHi - YDecLo;
  if (YDecades <= 0) {  // no magnitude spread at all: one step
    YDecLo = YDecHi - YAxisStep;
    YDecades = YAxisStep;
  }
  if (YDecades / YAxisStep > 12) YAxisStep = 10;

  Y2DecHi = AxisDecHi(7);
  Y2DecLo = AxisDecLo(7);
  Y2AxisStep = 5;
  const Integer n = std::max<Integer>(CInt(YDecades / YAxisStep), 1);
  // The step grows until n divisions down from the (aligned) top reach the lowest phase.
  for (int guard = 0; Y2DecHi - n * Y2AxisStep > Y2DecLo; ++guard) {
    if (guard == 1000) {  // never for the calculation's limits; no hang for any others
      Y2AxisStep = 5 * std::ceil((Y2DecHi - Y2DecLo) / n / 5);
      break;
    }
    Y2AxisStep += 5;
    const Long r = CLng(Y2AxisStep) - Mod(CLng(Y2DecHi), CLng(Y2AxisStep));
    if (r != CLng(Y2AxisStep)) Y2DecHi += static_cast<Single>(r);
  }
  Y2DecLo = Y2DecHi - n * Y2AxisStep;
  Y2Decades = Y2DecHi - Y2DecLo;
}

Integer SParameterMinorStep() { return YAxisStep == 5 ? 1 : 5; }

// The magnitude solid; the phase in dashes: about 20 units left out after each anchor, then
// drawn until the chord from the anchor reaches 50. Heights count from the box's bottom edge, so
// a point whose predecessor lies at or below it starts no magnitude segment.
void JoinSParameterPoints(Canvas& canvas, Integer slot, Long magColour, Long phaseColour,
                          Single left, Single bottom) {
  const bool s11 = PlotType == "S11";
  const double ln10 = std::log(10.0);
  Single xP = 0, yMP = 0, yPP = 0, xA = 0, yA = 0;
  for (Integer i = 0; i <= LastPt; ++i) {
    const Single x = static_cast<Single>(
        (std::log(static_cast<double>(Freq(i))) / ln10 - LogFmin) / XDecades * 1400);
    const Single yM = MagnitudeY(s11 ? S11dBCurve(slot, i) : S21dBCurve(slot, i));
    const Single yP = PhaseY(s11 ? S11DegCurve(slot, i) : S21DegCurve(slot, i));
    Single dist = 0;
    if (xA > 0) {
      dist = std::sqrt((x - xA) * (x - xA) + (yP - yA) * (yP - yA));
    } else {
      xA = x;
      yA = yP;
    }
    if (yMP > 0) canvas.Line(left + xP, bottom + yMP, left + x, bottom + yM, magColour);
    if (!(yPP < 0 || dist < 20)) {
      canvas.Line(left + xP, bottom + yPP, left + x, bottom + yP, phaseColour);
    }
    if (dist >= 50) xA = 0;
    xP = x;
    yMP = yM;
    yPP = yP;
  }
}

void PlotSParameter() {
  frmGraphForm& g = frmGraph();
  if (PlotType == "S21") {
    YAxisCaption = "S12/S21 Magnitude (db)";
    Y2AxisCaption = "S12/S21 Phase (\xB0)";
  } else {
    YAxisCaption = "S11/S22 Magnitude (db)";
    Y2AxisCaption = "S11/S22 Phase (\xB0)";
  }
  g.lblFreq.SetCaption("Freq.");
  g.y1lbl.SetCaption("db");
  g.y3lbl.SetCaption("Deg");
  g.y1mon.SetCaption("db");
  g.y3mon.SetCaption("Deg.");
  g.y1mon.SetToolTipText(PlotType + " Magnitude at cursor frequency.");
  g.y3mon.SetToolTipText(PlotType + " Phase Angle at cursor frequency.");
  MonitorMask = kMonFreq | kMonY1 | kMonY3;
  SetMonitorVisible(MonitorMask);
  g.mnuMonFreq.SetEnabled(true);
  g.monFreq.SetToolTipText(PlotType + " indicated by cursor position.");
  XAxisCaption = "Frequency (Hz)";
  g.lblYaxis.SetCaption(YAxisCaption);
  g.lblY2axis.SetVisible(true);
  g.lblY2axis.SetCaption(Y2AxisCaption);
  if (CombineZ && g.lstMult.ListCount() > 0 && g.lstMult.List(0) != "Combined") {
    g.lstMult.RemoveItem(0);
    g.lstMult.AddItem("Combined", 0);
  }
  g.mnuModeChange.SetVisible(true);
  if (!CalculateAllPieces()) return;
  DrawSParameterGraph();
  g.MouseTest();
  if (g.mnuMonFreq.Checked()) g.MouseTest();
  HelpID = 10130;
  SetHelpItem(g.mnuIndex, "&Help on S-Parm");
}

void DrawSParameterGraph() {
  frmGraphForm& g = frmGraph();
  Pc = 1;
  for (;;) {
    if (Pc == 1) SetUpSParameterPlot(g);
    DrawSParameterCurves(g.pctPlot);
    if (Pc != 0 && Pc < PieceCount) {
      Pc = static_cast<Integer>(Pc + 1);
    } else if (Pc == PieceCount && CombineZ) {
      Pc = 0;
    } else {
      break;
    }
  }
  Pc = PcSel;
  if (PieceCount > 1) {
    ListBox& legend = g.lstMult;
    legend.SetVisible(true);
    legend.SetEnabled(true);
    legend.Move(1400 - legend.Width(), 1000);
    // The legend highlights the plot selected, also when a part joined a legend of its length.
    const Boolean loading = Loading;
    Loading = True;
    if (legend.ListCount() > PcSel) legend.SetListIndex(PcSel);
    Loading = loading;
  }
  LoadingOff();
}

}  // namespace lunor
