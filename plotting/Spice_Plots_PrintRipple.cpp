// The printed ripple plots: the temperature rise of the selected part against ripple current,
// at one frequency per curve ("Ripple") or for the rows of the frequency/current table heating
// the part together ("iRipple"), over the zone bands, with the read-out of the screen in the
// left margin.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/PartTempRange.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_Ripple.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/PrintedPlot.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kOrange = 0x80FF;
constexpr Long kSafeBand = 0xC0FFC0;
constexpr Long kWarmUpBand = 0xE0E0E0;
constexpr Long kCriticalBand = 0xC0C0FF;
constexpr Long kLabelGrey = 0x808080;
constexpr const char* kDegC = "\xB0" "C";
constexpr long kSingleLastStep = 34;    // the single-frequency curves end here on paper
constexpr long kCombinedLastStep = 44;

bool Edited() { return ParmModMask > 0; }
Single BoxTop() { return PlotY2 + 1000; }
std::string Rise(Single t) { return "+" + CStr(t) + kDegC; }
Single TextH(const Printer& page) { return std::fabs(page.TextHeight()); }

Single CurrentX(Single amps) { return RippleCurrentX(amps) + PlotX1; }

// A zone band (0, b)-(1400, y) outlined in black and filled per the fill style.
void Band(Printer& page, Single b, Single y, Long fill) {
  page.SetFillColor(fill);
  page.Line(0, b, 1400, y, vbBlack, LineBox::Box);
}

void PrintBands(Printer& page) {
  const Integer p = PcSel;
  const RippleZoneLimits zone = RippleZoneLimitsOf(p);
  const Single S = zone.safe;
  const Single W = zone.warmUp;
  const Single ambient = TempC(p);
  const Single hottest = PartHighestTemp(p);
  const Single top = BoxTop();
  page.SetFontSize(8);
  page.SetFontBold(false);
  page.SetForeColor(vbBlack);
  page.SetDrawWidth(1);
  const Single h = TextH(page);

  Single T = TRiseAllowed(p);
  Single y = 10 * T + PlotY2;
  Single b = y;
  Single T0 = 0, Ys = 0, Yw = 0;
  std::string N;
  // Raises y to the top of a band that ends at `limit` °C of rise, or at the part's upper
  // temperature where that comes first; T becomes the rise it ends at, and `mark` the top where
  // the limit holds.
  const auto RaiseTo = [&](Single limit, Single& mark) {
    Single candidate = 0;
    if (ambient + limit < hottest) {
      candidate = 10 * limit + PlotY2;
      mark = candidate;
      T = limit;
    } else {
      T = hottest - ambient;
      candidate = 10 * T + PlotY2;
    }
    if (candidate > y) y = candidate;
  };
  page.SetFillStyle(vbUpwardDiagonal);
  PrintOnPage("Specified Power @ " + Rise(T), 10, y, false);

  bool critical = true;  // the critical band's stage is reached
  if (CapType(p) == "F") {
    PrintBlankLine();
    T0 = T;
    Yw = y;
  } else {
    // Safe zone.
    b = y;
    if (y < top) {
      RaiseTo(S, Ys);
    }
    std::string caption = " / Safe Zone to +";
    if (y > b) {
      Band(page, b, y, kSafeBand);
      page.SetCurrentX(10);
      page.SetCurrentY(y);
      caption = "Safe Zone to +";
    }
    page.Print(caption + CStr(T) + kDegC);
    T0 = hottest - ambient;

    // Gradual warm-up.
    if (ambient + T > hottest) {
      critical = false;
    } else {
      b = y;
      if (y >= top) {
        T = 100;
      } else {
        RaiseTo(W, Yw);
      }
      if (y > b) {
        Yw = y;
        Band(page, b, y, kWarmUpBand);
        if (Ys > 0 && Ys + 1.2f * h < y) {
          PrintOnPage("Above Safe Zone - Requires Special Treatment", 10, Ys + 1.2f * h);
        }
        PrintOnPage("Gradual Warm-up Required to " + Rise(T), 10, y);
      }
      T0 = T;
    }
  }

  // Critical: above the warm-up region, up to the part's upper temperature.
  if (critical && !(ambient + T > hottest)) {
    T0 = T;
    b = y;
    if (y >= top) {
      T = 100;
    } else {
      Single candidate = top;
      if (ambient + 100 > hottest) {
        T = hottest - ambient;
        candidate = 10 * T + PlotY2;
      } else {
        T = 100;
      }
      if (candidate > y) y = candidate;
    }
    if (y > b) {
      Band(page, b, y, kCriticalBand);
      if (Yw > 0 && Yw + 1.2f * h < y) {
        PrintOnPage("Temp Rise is Critical - not Allowed above " + Rise(T0), 10, Yw + 1.2f * h);
      }
    } else if (y < top) {
      N = "Not Recommended above " + Rise(T0);
    }
    page.SetForeColor(vbBlack);
  }

  // Out of spec.
  page.SetFillColor(kCriticalBand);
  b = y;
  if (y < top) y = top;
  const std::string outOfSpec = "Out of Spec above " + Rise(T);
  if (y > b) {
    page.SetFillStyle(vbFSSolid);
    Band(page, b, y, kCriticalBand);
    if (!N.empty()) PrintOnPage(N, 10, 10 * T0 + PlotY2 + 1.2f * h);
    if (!(10 * T > 1000)) PrintOnPage(outOfSpec, 10, 10 * T + PlotY2 + 1.2f * h);
  } else if (N.empty() && !(hottest > ambient + 100)) {
    PrintOnPage(outOfSpec, 10, 10 * T + PlotY2 + 1.2f * h);
  } else if (!N.empty() && T == T0) {
    PrintOnPage(N + " / Out of Spec above " + Rise(T), 10, 10 * T0 + PlotY2 + 1.2f * h);
  } else if (!N.empty()) {
    PrintOnPage(N, 10, 10 * T0 + PlotY2 + 1.2f * h);
  }
}

void PrintFrame(Printer& page) {
  page.SetDrawWidth(1);
  page.SetDrawStyle(vbSolid);
  const Single top = BoxTop();
  page.Line(PlotX1, top, PlotX1, PlotY2, vbBlack);
  page.LineTo(PlotX2, PlotY2, vbBlack);
  page.LineTo(PlotX2, top, vbBlack);
  page.LineTo(PlotX1, top, vbBlack);
  page.SetFillStyle(vbFSTransparent);
}

Long RiseLabelColour(Single t) {
  if (t > 70 || t > PartHighestTemp(PcSel) - TempC(PcSel)) return kPrintRed;
  if (t > 50) return kLabelGrey;
  return kPrintGreen;
}

// A rise label ending left of the box, centred on its line (hanging from it while parameters
// are edited).
void PrintRiseLabel(Printer& page, const std::string& label, Single y) {
  const Single h = TextH(page);
  PrintEndingAt(label, PlotX1 - 10, Edited() ? y : y + h / 2);
}

void PrintRiseAxis(Printer& page) {
  const bool major = HasBit(GridMask, kGridHorzMajor);
  const bool minor = HasBit(GridMask, kGridHorzMinor);
  for (Integer t = 0; t <= 100; t += 10) {
    page.SetForeColor(RiseLabelColour(t));
    page.SetDrawStyle(vbSolid);
    page.SetFontSize(9);
    page.SetFontBold(true);
    const Single y = 10.0f * t + PlotY2;
    PrintRiseLabel(page, "+" + Format(static_cast<Single>(t), "##0.0") + kDegC, y);
    page.Line(0, y, major ? 1400 : 20, y, kOrange);
    if (t == 100) break;
    const Single v = t + 5.0f;
    const Single yv = 10 * v + PlotY2;
    page.SetFontSize(6);
    page.SetFontBold(false);
    page.SetForeColor(RiseLabelColour(v));
    PrintRiseLabel(page, "+" + Format(v, "#0.0") + kDegC, yv);
    page.Line(0, yv, minor ? 1400 : 20, yv, kOrange);
  }
}

// The number of an engineering text without its prefix: "200 m" gives "200".
std::string WithoutPrefix(const std::string& text) { return CStr(static_cast<Single>(Val(text))); }

void PrintCurrentAxis(Printer& page) {
  page.SetDrawStyle(vbSolid);
  page.SetForeColor(vbBlack);
  const bool major = HasBit(GridMask, kGridVertMajor);
  const bool minor = HasBit(GridMask, kGridVertMinor);
  const Single top = BoxTop();
  const auto lo = static_cast<Integer>(LogFmin);
  const auto hi = static_cast<Integer>(LogFmax);
  for (Integer d = lo; d <= hi; ++d) {
    const Single x = (d - LogFmin) / XDecades * 1400 + PlotX1;
    page.SetFontSize(9);
    page.SetFontBold(true);
    PrintCentredOn(FormatEngIntSpace(Pow10(d)) + "A", x, PlotY2 - 30, false);
    if (d == hi) break;
    if (d > lo) page.Line(x, PlotY2, x, major ? top : PlotY2 + 28, kOrange);
    page.SetFontSize(6);
    page.SetFontBold(false);
    for (Integer k = 2; k <= 9; ++k) {
      const Single xk = static_cast<Single>(
          (d + std::log10(static_cast<double>(k)) - LogFmin) / XDecades * 1400 + PlotX1);
      page.Line(xk, PlotY2, xk, minor ? top : PlotY2 + 9.8f, kOrange);
      if (k == 2 || k == 3 || k == 5 || k == 7) {
        PrintCentredOn(WithoutPrefix(FormatEngIntSpace(static_cast<Single>(k) * Pow10(d))), xk,
                       PlotY2 - 10, false);
      }
    }
  }
  page.SetFontBold(false);
}

// Column e of the ripple table as a curve through its steps 1..last. A step without a current
// ends the curve with a black circle; a current above 100 A is carried but not joined. Before
// the first current the curve has no point yet (a combined column marks steps reached only at
// its limit with negative currents, which are passed over).
void PrintRippleCurve(Printer& page, long e, Long colour, long last) {
  bool started = RipTbl(1, e) > 0;
  Single x0 = started ? CurrentX(RipTbl(1, e)) : 0;
  Single y0 = 10 * DeltaTList(1) + PlotY2;
  for (long j = 2; j <= last; ++j) {
    const Single I = RipTbl(j, e);
    if (I == 0) {
      if (started) page.Circle(x0, y0, 10, vbBlack);
      return;
    }
    if (I < 0) continue;
    const Single x = CurrentX(I);
    const Single y = 10 * DeltaTList(j) + PlotY2;
    if (started && !(I > 100)) page.Line(x0, y0, x, y, colour);
    started = true;
    x0 = x;
    y0 = y;
  }
}

bool Checked(frmGraphForm& g, Integer k) { return g.ckFq(k).Value() == vbChecked; }

void PrintCombinedPlot(Printer& page, frmGraphForm& g) {
  if (g.mnuMonFreq.Checked()) {
    page.SetDrawStyle(vbSolid);
    page.SetDrawWidth(30);
    page.Line(PlotX1, CursorX + PlotY2, PlotX2, CursorX + PlotY2, kPrintRed);
  }
  // Row k of the table has the column the calculation gave it; rows without one are empty.
  page.SetDrawWidth(15);
  for (Integer k = 0; k <= 9; ++k) {
    if (!Checked(g, k) || !(RipRowFreq(k) > 0) || RipRowColumn(k) == 0) continue;
    PrintRippleCurve(page, RipRowColumn(k), g.cmdClr(k).BackColor(), kCombinedLastStep);
  }
  page.SetDrawWidth(1);

  // The table of the rows with their currents and powers at the cursor's rise.
  const bool landscape = PrintLandscape != 0;
  page.SetFontSize(landscape ? 8 : 6);
  page.SetFontBold(false);
  page.SetForeColor(vbBlack);
  PrintEndingAt("Freq", -450, BoxTop(), false);
  page.SetCurrentX(RightTextX("Current", -300));
  page.Print("Current", false);
  page.SetCurrentX(RightTextX("Power", -150));
  page.Print("Power");
  page.SetFontBold(landscape);
  page.SetFillStyle(vbFSSolid);
  for (Integer k = 0; k <= 9; ++k) {
    if (!Checked(g, k) || !(RipRowFreq(k) > 0)) continue;
    const Long colour = g.cmdClr(k).BackColor();
    page.SetForeColor(colour);
    page.SetFillColor(colour);
    page.Circle(-596, page.CurrentY() - 9, 8, colour);
    const std::string frequency = FormatEngSep(RipRowFreq(k), " ") + "Hz";
    page.SetCurrentX(RightTextX(frequency, -450));
    page.Print(frequency, false);
    const std::string current = g.txtCurrC(k).Text();
    page.SetCurrentX(RightTextX(current, -300));
    page.Print(current, false);
    const std::string power = g.txtCurrP(k).Text();
    page.SetCurrentX(RightTextX(power, -150));
    page.Print(power, false);
    // The screen marks a current beyond the voltage rating in red.
    const bool over =
        g.txtCurrC(k).ForeColor() == kPrintRed || g.txtCurrC(k).BackColor() == kPrintRed;
    page.Print(over ? "*" : " ");
  }
  page.SetFillStyle(vbFSTransparent);
  Pc = PcSel;
  page.SetForeColor(vbBlack);
  if (g.lblOV.Visible()) PrintFromX("* Conditions Result in Over Voltage!", -600);
  PrintBlankLine();
  PrintFromX("Total Power = " + g.y3mon.Caption(), -600);
  PrintFromX("Percent Power = " + g.y5mon.Caption(), -600);
  PrintFromX("TempRise of " + g.monFreq.Caption(), -600);
  PrintFromX(" |100% Power is where current levels", -600);
  PrintFromX(" |equal Freq/Curr Table entries.)", -600);
}

void PrintSinglePlot(Printer& page, frmGraphForm& g) {
  if (g.mnuMonFreq.Checked()) {
    page.SetDrawStyle(vbSolid);
    page.SetDrawWidth(30);
    page.Line(CursorX, BoxTop(), CursorX, PlotY2, kPrintGreen);
  }
  page.SetDrawWidth(30);
  for (long e = 1; e <= 10 && RipFreq(e) > 0; ++e) {
    PrintRippleCurve(page, e, g.cmdClr(static_cast<Integer>(e - 1)).BackColor(), kSingleLastStep);
  }
  page.SetDrawWidth(1);

  // The rise each plotted frequency causes at the cursor's current.
  const bool landscape = PrintLandscape != 0;
  page.SetFontSize(8);
  page.SetFontBold(false);
  page.SetForeColor(vbBlack);
  page.SetCurrentX(-600);
  page.SetCurrentY(BoxTop());
  page.SetFontSize(landscape ? 6 : 8);
  const Single I = RippleReadOutCurrent();
  page.Print(FormatEngSep(I, "") + "A(rms) Temp Rise :");
  page.SetFontBold(landscape);
  for (long e = 1; e <= 10 && RipFreq(e) > 0; ++e) {
    const auto row = static_cast<Integer>(e - 1);
    page.SetForeColor(g.cmdClr(row).BackColor());
    const std::string frequency = "@" + FormatEngSep(RipFreq(e), "") + "Hz";
    page.SetCurrentX(RightTextX(frequency, -400));
    page.Print(frequency, false);
    const std::string rise = PrintedRippleRise(e, I);
    page.SetCurrentX(RightTextX(rise, -200));
    page.Print(rise);
  }
  Pc = PcSel;
  page.SetFontBold(false);
  page.SetForeColor(vbBlack);
}

}  // namespace

Single RippleReadOutCurrent() { return RippleCurrentAt(MouseX); }

std::string PrintedRippleRise(long e, Single I) {
  // The rule of the screen's read-out (SingleRippleRiseAt), in the page's words.
  const SingleRippleRise at = SingleRippleRiseAt(e, I);
  switch (at.kind) {
    case SingleRippleRise::Kind::NoCurve:
      return "NA";
    case SingleRippleRise::Kind::Below:
      return RiseBelowFirstStepText();
    case SingleRippleRise::Kind::Beyond:
      if (at.stop == kRipOverTemp) return "Over Temp";
      if (at.stop == kRipOverVolt) return "Over Volt";
      if (at.stop == kRipReverseVolt) return "Rev Volt";
      return std::string(">100") + kDegC;
    case SingleRippleRise::Kind::Rise:
      break;
  }
  if (!std::isfinite(at.rise)) return kPrintedNoValue;
  return Format(at.rise, "##0.0") + kDegC;
}

void PrintRippleGraph() {
  Printer& page = ThePrinter();
  frmGraphForm& g = frmGraph();
  page.SetFontName("Arial");
  page.SetFontSize(10);
  page.SetFontBold(true);
  XAxisCaption = Edited() ? "Current (Arms)" : "Current (ARMS)";
  YAxisCaption = Edited() ? "Temperature Rise (\xB0 C)" : "Temperature Rise (\xB0" "C)";
  const bool combined = PlotType == "iRipple";
  if (!combined && PlotType != "Ripple") return;
  const std::string title = combined
                                ? "Temperature Rise vs. Combined Currents (Multiple Freq.)"
                                : "Temperature Rise vs. Ripple Current (Constant Freq.) ";
  Y2AxisCaption = "";
  PlotCentreX = CInt(page.ScaleLeft() + page.ScaleWidth() / 2);
  page.SetForeColor(vbBlack);
  PrintCentredOn(title, PlotCentreX, PlotY1 + 100);

  const Integer p = PcSel;
  page.SetFontSize(8);
  const std::string conditions = PN(p) + " @ " + CStr(TempC(p)) + kDegC + " with " +
                                 CStr(BiasV(p)) + (Edited() ? "Vdc" : "VDC");
  PrintFromX(conditions, CenterTextX(conditions, PlotCentreX));

  page.SetFontBold(false);
  PrintCentredOn(YAxisCaption, PlotX1, PlotY2 + 1060);
  PrintCentredOn(XAxisCaption, PlotX2 / 2, PlotY2 - 50);
  if (Edited()) {
    page.SetFillStyle(vbFSSolid);
    page.SetFillColor(kPrintRed);
    page.Circle(700, PlotY2, 10, kPrintRed);
    page.SetFillStyle(vbDownwardDiagonal);
  }

  RippleCurrentAxis();
  YDecLo = 0;
  YDecHi = 100;
  YDecades = 100;
  page.SetDrawWidth(1);
  PrintBands(page);
  PrintFrame(page);
  PrintRiseAxis(page);
  PrintCurrentAxis(page);
  if (combined) {
    PrintCombinedPlot(page, g);
  } else {
    PrintSinglePlot(page, g);
  }
  Pc = PcSel;
  page.SetForeColor(vbBlack);
}

}  // namespace lunor
