// The pulse-response plots on a linear time axis: "Dv", the voltage change per ampere of a
// current step, drawn down from the top edge; "Dc", the effective capacitance. The time range
// is the one of TimeDecade the pulse pass prepared.
#include <cmath>
#include <string>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

// The selected slot supplies the part, temperature and bias. The mode bits are tested in the order
// parts, temperatures, bias, so the first one set decides the wording, and the quantity that
// varies between the curves is left out. A mode with none of these bits gives an empty text.
std::string TimePlotConditions() {
  const std::string unit = ParmModMask > 0 ? " Vdc" : " VDC";
  const std::string N = PN(PcSel);
  const std::string T = FormatSignedTemp(TempC(PcSel));
  const std::string B = CStr(BiasV(PcSel));
  if (MultiPlotMode == 0) return N + " @ " + T + "\xB0" "C" + " with " + B + unit + " Bias";
  if (HasBit(MultiPlotMode, kMultiParts)) {
    return "@ " + T + "\xB0" "C" + " with " + B + unit + " Bias";
  }
  if (HasBit(MultiPlotMode, kMultiTemps)) return N + " with " + B + unit + " Bias";
  if (HasBit(MultiPlotMode, kMultiBias)) return N + " @ " + T + "\xB0" "C & Mult." + unit;
  return "";
}

// The title: the conditions, and whether a plot is above what its part takes.
std::string TimePlotTitle() { return TimePlotConditions() + OverRatingNote(); }

// Maps an axis value to a height of 0 to 1000 in the box, truncated to a whole unit. It divides by
// YDecades, so SetTimeAxes must have run. With YDecLo = -2 and YDecades = 2, a value of -0.5 lands
// at 750.
Integer ValueY(Single w) { return static_cast<Integer>(std::trunc((w - YDecLo) / YDecades * 1000)); }

void DrawValueAxis(PictureBox& pic, bool dv) {
  const bool major = HasBit(GridMask, kGridHorzMajor);
  const bool minor = HasBit(GridMask, kGridHorzMinor);
  // Repeated Single additions can overshoot the top slightly; the tenth of a step keeps the last
  // label from being lost.
  for (Single w = YDecLo; w <= YDecHi + YAxisStep / 10; w += YAxisStep) {
    // Snaps the rounding residue near zero to exactly 0, which the tests against YDecHi and 0
    // below depend on in the Dv plot.
    if (std::fabs(w) < YAxisStep / 2) w = 0;
    const Integer y = ValueY(w);
    if (YDecLo < w && w < YDecHi) pic.Line(0, y, major ? 1400 : 20, y, kGridGrey);
    const std::string label =
        dv ? "-" + FormatEngSep(-w, "") : FormatCapacitance(w * 1e6f, "");
    PrintAt(pic, -10 - pic.TextWidth(label), static_cast<Single>(y + 20), label);
    if (w == YDecHi || (dv && w == 0)) continue;
    for (Integer m = 1; m <= 4; ++m) {
      const Integer ym = ValueY(w + m * YAxisStep / 5);
      if (ym > 1000) break;  // nothing above the box
      if (minor) {
        pic.Line(0, ym, 1400, ym, kGridGreen);
      } else {
        pic.Line(0, ym, 10, ym, kGridGrey);
      }
    }
  }
}

void DrawTimeAxis(PictureBox& pic) {
  pic.SetDrawStyle(vbSolid);
  // LogFmin and LogFmax hold plain times here, so XDecades is a linear span. DrawTimeCurve scales
  // by it, so the axis has to be drawn before any curve.
  XDecades = LogFmax - LogFmin;
  const bool major = HasBit(GridMask, kGridVertMajor);
  const bool minor = HasBit(GridMask, kGridVertMinor);
  for (Single t = LogFmin; t <= LogFmax + XAxisStep / 15; t += XAxisStep) {
    const Integer x = static_cast<Integer>(std::trunc(t / XDecades * 1400));
    if (LogFmin < t && t < LogFmax - XAxisStep / 15) {
      pic.Line(x, 0, x, major ? 1000 : 28, kGridGrey);
    }
    const std::string label = FormatEngValue(t, LogFmax);
    PrintAt(pic, static_cast<Single>(CInt(x - pic.TextWidth(label) / 2)), -20, label);
    if (t >= LogFmax - XAxisStep / 15) break;
    for (Integer m = 1; m <= 4; ++m) {
      const Single tm = t + m * XAxisStep / 5;
      if (tm > LogFmax + XAxisStep / 10) break;
      const Single xm = tm / XDecades * 1400;
      if (minor) {
        pic.Line(xm, 0, xm, 1000, kGridGreen);
      } else {
        pic.Line(xm, 0, xm, 10, kTickGrey);
      }
    }
  }
}

void SetUpTimePlot(frmGraphForm& g, Integer k, bool dv) {
  g.lblWarning.SetVisible(false);
  g.fmeCurr.SetVisible(false);
  g.lblACR.SetVisible(false);
  const std::string title = TimePlotTitle();
  if (MultiPlotMode > 0) frmPlots().AddListing();
  XAxisCaption = "Time (Seconds)";
  YAxisCaption = dv ? "dv (Volts per Ampere)" : "Capacitance";
  g.lblTitle.SetCaption(title);
  CondLabel = title;
  g.SetCaption(PN(PcSel));

  ShowConditionNotes(g);
  ShowExternalElements(g, true, false);
  ShowAxisCaptions(g);
  g.lblY2axis.SetVisible(false);

  PictureBox& pic = g.pctPlot;
  pic.SetDrawWidth(1);
  pic.SetDrawStyle(vbSolid);
  // The vertical scale runs upward: the box spans 0 to 1400 by 0 to 1000, and the margins around
  // it take the labels.
  pic.Scale(-150, 1050, 1500, -150);
  DrawPlotFrame(pic, kGridGrey);
  g.shpChanged.SetVisible(ParmModMask > 0);
  g.shpChanged.Move(690, 10);

  SetTimeAxes(k, dv);
  pic.SetFontBold(true);
  pic.SetFontSize(9);
  pic.SetForeColor(vbBlack);
  DrawValueAxis(pic, dv);
  DrawTimeAxis(pic);
  pic.SetDrawStyle(vbSolid);
  pic.SetFontBold(false);
}

void DrawTimeCurve(PictureBox& pic, bool dv) {
  const Integer p = Pc;
  const bool selected = p == PcSel;
  const Long colour = selected ? kCurveRed : PlotColors(p);
  pic.SetDrawWidth(selected ? 2 : 1);
  Single xP = 0, yP = 0;
  for (Integer i = 0; i <= TimePts; ++i) {
    // Each time is the period of a frequency entry, read from the last entry back. With ascending
    // frequencies the times rise, so the first point past the right edge can end the curve.
    const Single t = 1 / Freq(TimePts - i);
    const Single x = t / XDecades * 1400;
    if (x > 1400) break;
    // DvCurve is indexed in time order, CActCurve in frequency order. With TimePts = 100, the
    // first point takes DvCurve(p, 0) but CActCurve(p, 100). A Dv drop of 0.5 on a span of 2 is
    // drawn at 750.
    const Single y = dv ? 1000 - DvCurve(p, i) / YDecades * 1000
                        : CActCurve(p, TimePts - i) * 1e6f / YDecades * 1000;
    if (i == 0) {
      xP = x;
      yP = y;
    }
    // In the Dv plot no segment starts at or above the top edge, so the curve begins only after a
    // point shows a drop.
    if (!(dv && yP >= 1000)) pic.Line(xP, yP, x, y, colour);
    xP = x;
    yP = y;
  }
}

}  // namespace

// Clamps TimeDecade to 1..TimeDecades and stores the result: 5 with three ranges becomes 3. With
// no ranges it returns 1 and leaves TimeDecade alone.
Integer ShownTimeRange() {
  if (TimeDecades < 1) return 1;
  if (TimeDecade < 1) TimeDecade = 1;
  if (TimeDecade > TimeDecades) TimeDecade = TimeDecades;
  return TimeDecade;
}

void SetTimeAxes(Integer k, bool dv) {
  if (dv) {
    YDecLo = -PulseDecTbl(k, 0);
    YDecHi = 0;
    YAxisStep = PulseDecVal(k, 0);
    YDecades = -YDecLo;
  } else {
    // Adding 6 to the logarithm puts the axis in millionths of the table's unit. A maximum of
    // 33e-6 gives L = 1.52, so e = 1 and f = 0.52, which selects a top of 50 with steps of 5.
    const Single L = Log10(PulseDecTbl(k, 1)) + 6;
    const Single e = static_cast<Single>(std::floor(L));
    const Single f = FracPart(L);
    Single top = 10, step = 1;
    if (f < 0.0791f) {
      top = 1.2f;
      step = 0.1f;
    } else if (f < 0.30104f) {
      top = 2;
      step = 0.2f;
    } else if (f < 0.699f) {
      top = 5;
      step = 0.5f;
    }
    YDecHi = top * Pow10(e);
    YAxisStep = step * Pow10(e);
    YDecLo = 0;
    YDecades = YDecHi;
  }
  // A range without values is drawn with a unit span rather than divided by nothing.
  if (!(YDecades > 0)) {
    YDecades = 1;
    if (dv) YDecLo = -1; else YDecHi = 1;
  }
  // The negated test also catches NaN. A step of zero would keep the loop in DrawValueAxis from
  // ever advancing.
  if (!(YAxisStep > 0)) YAxisStep = YDecades / 10;
  LogFmin = 0;
  LogFmax = PulseDecTbl(k, 2);
  // Without a usable end time the axis runs to one period of Fstart; 100 Hz would give 0.01 s in
  // steps of 0.001 s.
  if (!(LogFmax > 0)) LogFmax = 1 / Fstart;
  XAxisStep = LogFmax / 10;
}

void DrawTimeGraph() {
  frmGraphForm& g = frmGraph();
  const bool dv = PlotType == "Dv";
  const Integer k = ShownTimeRange();
  Pc = 1;
  g.pctPlot.Cls();
  PlotY2 = 0;
  g.mnuModeChange.SetVisible(false);
  for (;;) {
    // The set-up runs once, on the first slot, because it fixes the scale and axes that every
    // later curve shares.
    if (Pc == 1) SetUpTimePlot(g, k, dv);
    DrawTimeCurve(g.pctPlot, dv);
    if (Pc >= PieceCount) break;
    Pc = static_cast<Integer>(Pc + 1);
  }
  if (PieceCount > 1) {
    ListBox& legend = g.lstMult;
    legend.SetVisible(true);
    legend.SetEnabled(true);
    legend.Move(1400 - legend.Width(), 1000);
  }
  // The loop used the shared Pc as its counter, so it is put back to the selected slot.
  Pc = PcSel;
  LoadingOff();
}

}  // namespace lunor
