#include "plotting/Spice_Graph_Subs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Subs.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kGrey = kGridGrey;
constexpr Long kLightGreen = kGridGreen;
constexpr Long kRed = kCurveRed;
constexpr Long kBlue = kCurveBlue;

// The position of decade exponent v (a decade plus a fraction) on an axis from `bottom` spanning
// `span` decades over `length` plot units, in single precision.
Single AxisPos(Single v, Single bottom, Single span, Single length) {
  return (v - bottom) / span * length;
}

// The same for a minor mark of decade d at factor k (2..9), rounded to whole plot units.
Integer MinorPos(Integer d, Integer k, Single bottom, Single span, Single length) {
  return CInt((d + std::log10(static_cast<double>(k)) - bottom) / span * length);
}

std::string DecadeLabel(Integer d) { return FormatEngInt(Pow10(d)); }

// Condition notes, external elements, AC source resistance and the menus of a frequency plot.
void ShowConditionLabels(frmGraphForm& g) {
  const bool monitor = g.mnuMonFreq.Checked();
  ShowConditionNotes(g);
  ShowExternalElements(g, monitor, Left(PlotType, 1) != "D");
  // The label stands while the source is in force: a non-numeric answer turns it off and
  // leaves the resistance typed before.
  const bool acr = ACROn && ACSrcR(1) != 0 && PlotType == "IV";
  g.lblACR.SetVisible(acr && monitor);
  if (acr) g.lblACR.SetCaption("AC Rsistance at " + CStr(ACSrcR(1)) + " Ohm.");
  g.fmeCurr.SetVisible(false);
  ShowAxisCaptions(g);
}

// The plot's conditions by what varies between the slots.
std::string FrequencyPlotConditions() {
  const std::string unit = ParmModMask > 0 ? " Vdc" : " VDC";
  if (MultiPlotMode == 0) {
    return PN(PcSel) + " @ " + FormatSignedTemp(TempC(PcSel)) + "\xB0" "C" + " with " +
           CStr(BiasV(PcSel)) + unit + " Bias";
  }
  if (HasBit(MultiPlotMode, kMultiParts)) {
    return "@ " + FormatSignedTemp(TempC(1)) + "\xB0" "C" + " with " + CStr(BiasV(1)) + unit +
           " Bias";
  }
  if (HasBit(MultiPlotMode, kMultiTemps)) {
    return PN(PcSel) + " with " + CStr(BiasV(1)) + unit + " Bias";
  }
  if (HasBit(MultiPlotMode, kMultiBias)) {
    return PN(PcSel) + " @ " + FormatSignedTemp(TempC(1)) + "\xB0" "C @ Mult." + unit;
  }
  return "";
}

// The plot title: its conditions, and whether a plot is above what its part takes.
std::string FrequencyPlotTitle() { return FrequencyPlotConditions() + OverRatingNote(); }

void SetLeftAxis(Integer index) {
  YDecHi = AxisDecHi(index);
  YDecLo = AxisDecLo(index);
}

void SetRightAxis(Integer index) {
  Y2DecHi = AxisDecHi(index);
  Y2DecLo = AxisDecLo(index);
}

// The axis limits of the plot type. False when the plot is an S-parameter plot, which its own
// painter has drawn instead.
bool SetAxisLimits(frmGraphForm& g) {
  LogFmin = Log10(Fstart);
  LogFmax = Log10(Fstop);
  if (PlotType == "CL" || PlotType == "IV") {
    if (PlotType == "IV") {
      // Both axes span as many decades as the wider one: the narrower one's top is raised.
      const Integer current = static_cast<Integer>(AxisDecHi(4) - AxisDecLo(4));
      const Integer voltage = static_cast<Integer>(AxisDecHi(5) - AxisDecLo(5));
      if (current > voltage) AxisDecHi(5) = static_cast<Integer>(AxisDecHi(5) + current - voltage);
      if (voltage > current) AxisDecHi(4) = static_cast<Integer>(AxisDecHi(4) + voltage - current);
    }
    const Integer left = PlotType == "CL" ? 2 : 4;
    SetLeftAxis(left);
    SetRightAxis(static_cast<Integer>(left + 1));
    g.lblY2axis.SetVisible(true);
    g.lblY2axis.SetCaption(Y2AxisCaption);
    return true;
  }
  if (PlotType == "S11" || PlotType == "S21") {
    SetRightAxis(7);
    g.lblY2axis.SetVisible(g.mnuMonFreq.Checked());
    g.lblY2axis.SetCaption(Y2AxisCaption);
    PlotSParameter();
    DrawSParameterGraph();
    return false;
  }
  PlotType = "ZR";
  SetLeftAxis(1);
  SetRightAxis(1);
  g.lblY2axis.SetVisible(false);
  return true;
}

// Both axes show the same number of decades; the narrower axis is widened at its top (the left
// axis keeps its labels below the top of the box). A span of no decades is drawn as one.
void EqualiseSpans() {
  if (LogFmax <= LogFmin) LogFmax = LogFmin + 1;
  if (YDecHi <= YDecLo) YDecHi = YDecLo + 1;
  if (Y2DecHi <= Y2DecLo) Y2DecHi = Y2DecLo + 1;
  XDecades = LogFmax - LogFmin;
  YDecades = YDecHi - YDecLo;
  Y2Decades = Y2DecHi - Y2DecLo;
  if (YDecades > Y2Decades) {
    Y2DecHi = Y2DecLo + YDecades;
    Y2Decades = YDecades;
  } else if (Y2Decades > YDecades) {
    YDecades = Y2Decades;
  }
}

void DrawLeftAxis(PictureBox& pic) {
  pic.SetFontBold(true);
  pic.SetDrawStyle(vbSolid);
  pic.SetFontSize(9);
  pic.SetForeColor(kRed);
  const bool majorGrid = HasBit(GridMask, kGridHorzMajor);
  const bool minorGrid = HasBit(GridMask, kGridHorzMinor);
  for (Integer d = CInt(YDecLo); d <= CInt(YDecHi); ++d) {
    const Integer y = CInt(AxisPos(d, YDecLo, YDecades, 1000));
    if (YDecLo < d && d < YDecHi) pic.Line(0, y, majorGrid ? 1400 : 20, y, kGrey);
    const std::string label = DecadeLabel(d);
    PrintAt(pic, -10 - pic.TextWidth(label), static_cast<Single>(y + 20), label);
    if (d == YDecHi) break;
    for (Integer k = 2; k <= 9; ++k) {
      const Integer ym = MinorPos(d, k, YDecLo, YDecades, 1000);
      if (minorGrid) {
        pic.Line(0, ym, 1400, ym, kLightGreen);
      } else {
        pic.Line(0, ym, 7, ym, kGrey);
      }
    }
  }
}

// The right axis, never in the impedance plot (both curves share the left axis there), and only
// with a horizontal grid chosen: its ticks and labels belong to the horizontal grid lines.
void DrawRightAxis(PictureBox& pic) {
  if (PlotType == "ZR") return;
  if (!HasBit(GridMask, kGridHorzMajor) && !HasBit(GridMask, kGridHorzMinor)) return;
  pic.SetForeColor(kBlue);
  for (Integer d = CInt(Y2DecLo); d <= CInt(Y2DecHi); ++d) {
    const Integer y = CInt(AxisPos(d, Y2DecLo, Y2Decades, 1000));
    if (Y2DecLo < d && d < Y2DecHi) pic.Line(1380, y, 1400, y, kTickGrey);
    PrintAt(pic, 1410, static_cast<Single>(y + 20), DecadeLabel(d));
    if (d == Y2DecHi) break;
    for (Integer k = 2; k <= 9; ++k) {
      const Integer ym = MinorPos(d, k, Y2DecLo, Y2Decades, 1000);
      pic.Line(1394, ym, 1400, ym, kTickGrey);
    }
  }
}

void DrawFrequencyAxis(frmGraphForm& g) {
  DrawFrequencyDecades(g.pctPlot, 10);
  if (g.lstMult.ListCount() - 1 != PieceCount) frmPlots().AddListing();
}

// Frame, axes and grid: the set-up before the first slot's curves. False when the plot was
// handed to the S-parameter graph.
bool SetUpFrequencyPlot(frmGraphForm& g) {
  ShowConditionLabels(g);
  const std::string title = FrequencyPlotTitle();
  if (MultiPlotMode > kMultiParts) frmPlots().AddListing();
  g.lblTitle.SetCaption(title);
  g.SetCaption(PN(PcSel));

  PictureBox& pic = g.pctPlot;
  StartFrequencyPicture(pic);
  DrawPlotFrame(pic, kGrey);
  g.shpChanged.SetVisible(ParmModMask > 0);
  g.shpChanged.Move(690, 10);

  if (!SetAxisLimits(g)) return false;
  EqualiseSpans();
  DrawLeftAxis(pic);
  DrawRightAxis(pic);
  DrawFrequencyAxis(g);
  return true;
}

// Maps a value onto an axis; 0 stays 0 (the curve breaks there).
Single MapValue(Single v, Single bottom, Single span) {
  return v == 0 ? 0 : (Log10(v) - bottom) / span * 1000;
}

// The curves of slot Pc: the first quantity (and a dashed second one in "CL") on the left axis,
// the other on the right.
void DrawSlotCurves(PictureBox& pic) {
  pic.SetFontBold(false);
  pic.SetDrawStyle(vbSolid);
  const Integer p = Pc;
  const bool selected = p == PcSel;
  const Long first = selected ? kRed : PlotColors(p);
  const Long second = selected ? kBlue : PlotColors(p);
  pic.SetDrawWidth(selected ? 2 : 1);
  const bool zr = PlotType == "ZR";
  const bool cl = PlotType == "CL";
  const double ln10 = std::log(10.0);
  Single px = 0, pa = 0, pb = 0, pcap = 0, pind = 0;
  for (Integer i = 0; i <= LastPt; ++i) {
    Single a, b, c = 0, d = 0;
    if (zr) {
      a = ZMag(p, i);
      b = EsrCurve(p, i);
    } else if (cl) {
      a = CMeasCurve(p, i) > 0 ? CMeasCurve(p, i) : 0;
      b = LMeasCurve(p, i);
      c = CActCurve(p, i) > 0 ? CActCurve(p, i) : 0;
      d = LActCurve(p, i);
    } else {
      a = ImaxCurve(p, i);
      b = VmaxCurve(p, i);
    }
    const Single x = static_cast<Single>(
        (std::log(static_cast<double>(Freq(i))) / ln10 - LogFmin) / XDecades * 1400);
    a = MapValue(a, YDecLo, YDecades);
    c = MapValue(c, YDecLo, YDecades);
    b = MapValue(b, Y2DecLo, Y2Decades);
    d = MapValue(d, Y2DecLo, Y2Decades);
    if (pa != 0) pic.Line(px, pa, x, a, first);
    if (pb > 0) pic.Line(px, pb, x, b, second);
    if (c * pcap > 0 && i % 6 < 3) pic.Line(px, pcap, x, c, first);
    if (d * pind > 0 && i % 10 > 5) pic.Line(px, pind, x, d, second);
    px = x;
    pa = a;
    pb = b;
    pcap = c;
    pind = d;
  }
}

// The legend of several plots at the top right corner of the box: a heading (or "Combined")
// and one line per slot.
void ShowLegend(frmGraphForm& g) {
  if (PieceCount <= 1) return;
  ListBox& list = g.lstMult;
  list.SetVisible(g.mnuMonFreq.Checked());
  list.SetEnabled(true);
  list.Move(1400 - list.Width(), 1000);
  list.Clear();
  PN(0) = "Combined";
  if (HasBit(MultiPlotMode, kMultiParts) && !CombineZ) {
    PN(0) = "PNs Plotted:";
  } else if (HasBit(MultiPlotMode, kMultiTemps)) {
    PN(0) = "Temperatures (\xB0" "C):";
  } else if (HasBit(MultiPlotMode, kMultiBias)) {
    PN(0) = "Bias Voltages (DCV):";
  }
  list.AddItem(PN(0));
  for (Integer s = 1; s <= PieceCount; ++s) {
    if (HasBit(MultiPlotMode, kMultiParts)) list.AddItem(PN(s));
    if (HasBit(MultiPlotMode, kMultiTemps)) list.AddItem(CStr(TempC(s)) + OverRatingMark(s));
    if (HasBit(MultiPlotMode, kMultiBias)) list.AddItem(CStr(BiasV(s)) + OverRatingMark(s));
  }
  LoadingOn();
  if (PcSel == 0) {
    list.SetListIndex(0);
  } else if (list.ListCount() > PcSel) {
    list.SetListIndex(PcSel);
  }
  LoadingOff();
}

// The allowed power of the selected slot in the current/voltage plot, and the film warning.
void ShowPowerReadOut(frmGraphForm& g) {
  const bool iv = PlotType == "IV";
  const std::string family = CapType(PcSel).str();
  if (iv && Like(family, "[JW]")) {
    g.y5mon.SetCaption(FormatEngSep(PwrAllowed(PcSel), "") + "W (@+" +
                       Format(TRiseAllowed(PcSel), "##0.0") + "\xB0" "C)");
    g.y5mon.SetToolTipText("I&V Calculation based on this thermal transfer and temperature rise.");
  } else if (iv) {
    g.y5mon.SetCaption(FormatEngSep(PwrAllowed(PcSel), "") + "W (+" +
                       Format(CTT(PcSel), "#,##0") + "\xB0" "C/W @+" +
                       Format(TRiseAllowed(PcSel), "##0.0") + "\xB0" "C)");
    g.y5mon.SetToolTipText("I&V Calculation based on this power dissipation and temperature rise.");
    g.lblWarning.SetVisible(family == "F" && FilmTempOver(PcSel));
  } else {
    g.lblWarning.SetVisible(false);
  }
  if (iv) g.y5mon.SetForeColor(CasePower(PcSel) == PwrAllowed(PcSel) ? vbBlack : kRed);
}

// The read-out pairs of the mask stand side by side in the margin above the plot box (plot
// units, from -100 to the picture's right edge at 1500), so that no value is cut: the ESL, DF or allowed-power value takes what
// the pairs before it leave, less the quality factor's place at the right end when it is shown.
// The capacitance plot's seven fields have short names; the fewer fields of the other plots
// leave room for names such as "100kHz ARMS" and "Temp Rise".
void PlaceReadOut(frmGraphForm& g, Long mask) {
  constexpr Single kGap = 5, kRight = 1490, kQuality = 130;
  const bool seven = HasBit(mask, kMonY2) || HasBit(mask, kMonY4);
  const Single kName = seven ? 75 : 165;
  const Single kValue = seven ? 150 : 170;
  const struct {
    Long bit;
    Label* name;
    Label* value;
  } pairs[] = {{kMonFreq, &g.lblFreq, &g.monFreq},
               {kMonY1, &g.y1lbl, &g.y1mon},
               {kMonY2, &g.y2lbl, &g.y2mon},
               {kMonY3, &g.y3lbl, &g.y3mon},
               {kMonY4, &g.y4lbl, &g.y4mon}};
  Single x = -100;
  for (const auto& pair : pairs) {
    if (!HasBit(mask, pair.bit)) continue;
    pair.name->SetLeft(x);
    pair.name->SetWidth(kName);
    pair.value->SetLeft(x + kName);
    pair.value->SetWidth(kValue);
    x += kName + kValue + kGap;
  }
  const Single end = HasBit(mask, kMonY6) ? kRight - kQuality - kGap : kRight;
  g.y5mon.SetLeft(x);
  g.y5mon.SetWidth(end - x);
  g.y6mon.SetLeft(kRight - kQuality);
  g.y6mon.SetWidth(kQuality);
}

}  // namespace

void PrintAt(PictureBox& pic, Single x, Single y, const std::string& text) {
  pic.SetCurrentX(x);
  pic.SetCurrentY(y);
  pic.Print(text);
}

void ShowConditionNotes(frmGraphForm& g) {
  // Worked out from the plotted slots at every drawing: a temperature changed, a part added,
  // a plot deleted or a new plot begun may each take the plot out of its range or bring it
  // back.
  TempOutOfRange = PlottedTempOutOfRange() ? True : False;
  g.mnuTempNote.SetVisible(TempOutOfRange != 0);
  g.mnuBiasNote.SetVisible(BiasAdjusted != 0);
  // The condition menus describe the plot drawn, whichever road changed it.
  g.ShowPlotInMenus();
}

void ShowExternalElements(frmGraphForm& g, bool shown, bool withInductance) {
  const bool extR = ExtR(PcSel) > 0;
  g.lblExtRes.SetVisible(extR && shown);
  g.txtRes.SetVisible(extR && shown);
  if (extR) g.txtRes.SetCaption(FormatResistance(ExtR(PcSel), ""));
  const bool extL = ExtL(PcSel) > 0 && withInductance;
  g.lblExtEsl.SetVisible(extL && shown);
  g.txtEsl.SetVisible(extL && shown);
  if (extL) g.txtEsl.SetCaption(FormatInductance(ExtL(PcSel) * 1e9f, ""));
}

void ShowAxisCaptions(frmGraphForm& g) {
  g.lblXaxis.SetCaption(XAxisCaption);
  g.lblYaxis.SetCaption(YAxisCaption);
  g.lblY2axis.SetCaption(Y2AxisCaption);
}

void StartFrequencyPicture(PictureBox& pic) {
  pic.Cls();
  pic.SetDrawWidth(1);
  pic.SetDrawStyle(vbSolid);
  pic.Scale(kFreqPictureLeft, kFreqPictureTop, kFreqPictureRight, kFreqPictureBottom);
}

void DrawPlotFrame(PictureBox& pic, Long colour) {
  pic.Line(0, 1000, 0, 0, colour);
  pic.Line(0, 0, 1400, 0, colour);
  pic.Line(1400, 0, 1400, 1000, colour);
  pic.Line(1400, 1000, 0, 1000, colour);
}

// A range that does not start or stop on a whole decade: labels only for the decades on the
// axis, and no mark of a decade's multiples beyond either end of the box.
void ForEachFrequencyMark(const std::function<void(Integer d, bool onAxis, bool inner)>& decade,
                          const std::function<void(Integer d, Integer k)>& minor) {
  if (!(LogFmax > LogFmin)) LogFmax = LogFmin + 1;  // a range of no decades is drawn as one
  XDecades = LogFmax - LogFmin;
  constexpr double kSlack = 1e-4;  // a decade limit read back from single precision
  for (Integer d = static_cast<Integer>(std::floor(LogFmin)); d <= CInt(LogFmax); ++d) {
    decade(d, d >= LogFmin - kSlack && d <= LogFmax + kSlack, LogFmin < d && d < LogFmax);
    if (d >= LogFmax) break;
    for (Integer k = 2; k <= 9; ++k) {
      const double at = d + std::log10(static_cast<double>(k));
      if (at > LogFmax + kSlack) break;
      if (at >= LogFmin - kSlack) minor(d, k);
    }
  }
}

Single FrequencyDecadeAt(Integer d, Single length) { return AxisPos(d, LogFmin, XDecades, length); }

Single FrequencyMinorAt(Integer d, Integer k, Single length) {
  return static_cast<Single>((d + std::log10(static_cast<double>(k)) - LogFmin) / XDecades *
                             length);
}

void DrawFrequencyDecades(PictureBox& pic, Single minorHeight) {
  pic.SetForeColor(vbBlack);
  pic.SetDrawStyle(vbSolid);
  const bool majorGrid = HasBit(GridMask, kGridVertMajor);
  const bool minorGrid = HasBit(GridMask, kGridVertMinor);
  ForEachFrequencyMark(
      [&](Integer d, bool onAxis, bool inner) {
        const Integer x = CInt(FrequencyDecadeAt(d, 1400));
        if (inner) pic.Line(x, 0, x, majorGrid ? 1000 : 28, kGrey);
        if (onAxis) PrintAt(pic, static_cast<Single>(x - 20), -20, DecadeLabel(d));
      },
      [&](Integer d, Integer k) {
        const Integer xm = MinorPos(d, k, LogFmin, XDecades, 1400);
        if (minorGrid) {
          pic.Line(xm, 0, xm, 1000, kLightGreen);
        } else {
          pic.Line(xm, 0, xm, minorHeight, kGrey);
        }
      });
}

void DrawFrequencyGraph() {
  frmGraphForm& g = frmGraph();
  Pc = 1;
  for (;;) {
    g.mnuModeChange.SetVisible(false);
    if (Pc == 1 && !SetUpFrequencyPlot(g)) {
      Loading = False;
      return;
    }
    DrawSlotCurves(g.pctPlot);
    if (Pc == 0) break;
    if (Pc < PieceCount) {
      Pc = static_cast<Integer>(Pc + 1);
    } else if (CombineZ) {
      Pc = 0;
    } else {
      break;
    }
  }
  ShowLegend(g);
  Pc = PcSel;
  ShowPowerReadOut(g);
  Loading = False;
}

void SetMonitorVisible(Long mask) {
  frmGraphForm& g = frmGraph();
  const bool monitor = g.mnuMonFreq.Checked();
  const Long shown = monitor ? mask : 0;
  g.frqLine.SetVisible(monitor && !RipTableShown);
  g.curLine.SetVisible(monitor && RipTableShown);
  const auto show = [shown](Long bit, std::initializer_list<Label*> labels) {
    for (Label* label : labels) label->SetVisible(HasBit(shown, bit));
  };
  show(kMonFreq, {&g.lblFreq, &g.monFreq});
  show(kMonY1, {&g.y1lbl, &g.y1mon});
  show(kMonY2, {&g.y2lbl, &g.y2mon});
  show(kMonY3, {&g.y3lbl, &g.y3mon});
  show(kMonY4, {&g.y4lbl, &g.y4mon});
  show(kMonY5, {&g.y5mon});
  show(kMonY6, {&g.y6mon});
  PlaceReadOut(g, mask);
}

void PlotImpedance() {
  frmGraphForm& g = frmGraph();
  // The time plot's cursor moves to the same frequency's place on the frequency axis.
  if (Like(PlotType, "D?")) CursorX = LastPt > 0 ? GraphXToFreqIndex() / LastPt * 1400 : 0;
  PlotType = "ZR";
  g.mnuMonFreq.SetEnabled(true);
  g.monFreq.SetToolTipText("Frequency indicated by cursor position.");
  g.lblFreq.SetCaption("Freq");
  g.y1lbl.SetCaption("Z");
  g.y1mon.SetToolTipText("Impedance at cursor frequency.");
  g.y3lbl.SetCaption("ESR");
  g.y3mon.SetToolTipText("ESR at cursor frequency.");
  g.y5mon.SetToolTipText("ESL for this chip.");
  MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5;
  SetMonitorVisible(MonitorMask);
  XAxisCaption = "Frequency (Hz)";
  YAxisCaption = "Impedance and ESR (Ohms)";
  g.lblY2axis.SetVisible(false);
  if (CombineZ && g.lstMult.List(0) != "Combined") {
    if (g.lstMult.ListCount() > 0) g.lstMult.RemoveItem(0);
    g.lstMult.AddItem("Combined", 0);
  }
  CalculateAllPieces();
  DrawFrequencyGraph();
  if (g.mnuMonFreq.Checked()) g.MouseTest();
  HelpID = 2030;
  g.mnuIndex.SetCaption("&Help on Z/Esr");
  g.mnuIndex.SetHelpContextID(2030);
}

void RedrawGraph() {
  if (Like(PlotType, "D?")) {
    DrawTimeGraph();
  } else if (PlotType == "Ripple") {
    DrawRippleGraph();
  } else if (PlotType == "iRipple") {
    DrawCombinedRippleGraph();
  } else if (Like(PlotType, "S?1")) {
    PlotSParameter();
  } else {
    DrawFrequencyGraph();
  }
}

}  // namespace lunor
