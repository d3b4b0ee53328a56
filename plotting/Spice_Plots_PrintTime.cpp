// The printed pulse-response plots: volts per ampere ("Dv") or capacitance ("Dc") against time
// over the range TimeDecade, with the read-out at the time cursor in the left margin.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/PrintedPlot.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

namespace {

Single MappedY(Single w) { return PlotY2 + (w - YDecLo) / YDecades * 1000; }
Single MappedX(Single t) { return PlotX1 + t / XDecades * 1400; }

// The value labels with their grid; returns half the height of the last label (or the whole
// height while parameters are edited), which the time labels hang by.
Single PrintValueAxis(Printer& page, bool dv) {
  const bool majorGrid = HasBit(GridMask, kGridHorzMajor);
  const bool minorGrid = HasBit(GridMask, kGridHorzMinor);
  Single h = 0;
  const Single limit = YDecHi + YAxisStep / 10;
  for (Integer n = 0;; ++n) {
    // Counted from the bottom, so that the top and 0 are met exactly.
    Single w = YDecLo + n * YAxisStep;
    if (std::fabs(w) < YAxisStep / 2) w = 0;
    if (std::fabs(w - YDecHi) < YAxisStep / 1000) w = YDecHi;
    if (w > limit) break;
    page.SetDrawStyle(vbSolid);
    const Single y = MappedY(w);
    if (w != YDecLo && w != YDecHi) {
      page.Line(PlotX1, y, majorGrid ? 1400 : PlotX1 + 20, y, kPrintGrey);
    }
    const std::string label =
        dv ? "-" + FormatEngValue(-w, -YDecLo) + "V" : FormatCapacitance(w * 1e6f, "");
    h = std::fabs(page.TextHeight(label)) / (ParmModMask > 0 ? 1 : 2);
    PrintEndingAt(label, PlotX1 - 40, y + h);
    if (w == YDecHi) break;
    if (!dv) continue;
    for (Integer k = 1; k <= 4; ++k) {
      const Single v = w + k * YAxisStep / 5;
      if (v > YDecHi + YAxisStep / 20) break;
      const Single ym = MappedY(v);
      page.Line(PlotX1, ym, minorGrid ? 1400 : 10, ym, kPrintLightGreen);
    }
  }
  return h;
}

void PrintTimeAxis(Printer& page, Single h) {
  page.SetDrawStyle(vbSolid);
  XDecades = LogFmax - LogFmin;
  const bool majorGrid = HasBit(GridMask, kGridVertMajor);
  const bool minorGrid = HasBit(GridMask, kGridVertMinor);
  const Single top = PlotY2 + 1000;
  for (Integer n = 0;; ++n) {
    Single t = LogFmin + n * XAxisStep;
    if (t > LogFmax + XAxisStep / 15) break;
    const bool last = t >= LogFmax - XAxisStep / 15;
    if (last) t = LogFmax;
    const Single x = MappedX(t);
    PrintCentredOn(FormatEngValue(t, LogFmax) + "S", x, PlotY2 - h);
    if (last) break;
    if (n > 0) page.Line(x, PlotY2, x, majorGrid ? top : PlotY2 + 20, kPrintGrey);
    for (Integer k = 1; k <= 4; ++k) {
      const Single xm = MappedX(t + k * XAxisStep / 5);
      page.Line(xm, PlotY2, xm, minorGrid ? top : PlotY2 + 20, kPrintLightGreen);
    }
  }
}

// Slot Pc's curve, which ends at the first point beyond the right or the top edge.
void PrintTimeCurve(Printer& page, bool dv) {
  const bool selected = Pc == PcSel;
  const Long colour = selected ? kPrintRed : PlotColors(Pc);
  page.SetDrawWidth(selected ? 4 : 2);
  page.SetDrawStyle(vbSolid);
  Single xP = 0, yP = 0;
  for (Integer i = 0; i <= TimePts; ++i) {
    const Single x = MappedX(1 / Freq(TimePts - i));
    const Single y = dv ? PlotY2 + 1000 - DvCurve(Pc, i) / YDecades * 1000
                        : PlotY2 + CActCurve(Pc, TimePts - i) * 1e6f / YDecades * 1000;
    if (x > 1400 || y > PlotY2 + 1000) break;
    if (i > 0 && yP != 0) page.Line(xP, yP, x, y, colour);
    xP = x;
    yP = y;
  }
}

// The cursor line, the time under it and every slot's value at that time point.
void PrintTimeReadOut(Printer& page, bool dv) {
  page.SetDrawStyle(vbDashDotDot);
  page.Line(CursorX, PlotY2 + 1000, CursorX, PlotY2, kPrintGreen);
  page.SetDrawStyle(vbSolid);
  page.SetFontSize(8);
  page.SetForeColor(vbBlack);
  const auto p = std::clamp<Integer>(static_cast<Integer>(std::floor(LogAxisIndex(CursorX))), 0,
                                     std::max<Integer>(TimePts, 0));
  PrintOnPage("Time = ", -600, PlotY2 + 1050, false);
  page.Print(FormatEngSep(TimeList(p), "") + "S");
  PrintBlankLine();
  const bool one = PieceCount == 1;
  if (dv) {
    PrintFromX("dv = ", -600, !one);
    // Written as the screen's read-out writes it: the response falls, so its volts per ampere
    // are negative.
    const auto value = [p](Integer s) {
      const Single v = DvCurve(s, p);
      return v > 0 ? "-" + FormatEngSep(v, "") + "V/A" : std::string("t<[1/SRF]");
    };
    if (one) {
      page.Print(value(Pc));
    } else {
      PrintSlotList(ReadOutSlots(false), kPrintRed, value);
      page.SetFontBold(false);
    }
    PrintBlankLine();
  } else if (CActCurve(PcSel, TimePts - p) > 0) {
    PrintFromX("Cap = ", -600, !one);
    const auto value = [p](Integer s) {
      return FormatCapacitance(CActCurve(s, TimePts - p) * 1e12f, "");
    };
    if (one) {
      page.SetForeColor(kPrintRed);
      page.Print(value(PcSel));
    } else {
      PrintSlotList(ReadOutSlots(false), kPrintRed, value);
    }
    page.SetFontBold(false);
    PrintBlankLine();
  }
  Pc = PcSel;
}

}  // namespace

void PrintTimeGraph() {
  Printer& page = ThePrinter();
  const bool dv = PlotType == "Dv";
  page.SetFontName("Arial");
  page.SetFontSize(10);
  page.SetFontBold(true);
  page.SetForeColor(vbBlack);
  PrintCentredOn(PrintedConditions(), (PlotX2 - PlotX1) / 2, PlotY1 - 20);
  page.SetFontSize(8);
  const std::string external = ExternalElementsText(PcSel);
  if (!external.empty()) PrintCentredOn(external, PlotCentreX, PlotY1 - 70);

  page.SetFontBold(false);
  page.SetForeColor(vbBlack);
  PrintEndingAt(YAxisCaption, PlotX1 + 50, PlotY2 + 1050);
  PrintXCaptionAndBox();

  SetTimeAxes(ShownTimeRange(), dv);
  const Single h = PrintValueAxis(page, dv);
  PrintTimeAxis(page, h);

  for (Pc = 1; Pc <= PieceCount; ++Pc) PrintTimeCurve(page, dv);
  Pc = PieceCount;
  page.SetDrawWidth(1);
  if (frmGraph().mnuMonFreq.Checked()) PrintTimeReadOut(page, dv);
}

}  // namespace lunor
