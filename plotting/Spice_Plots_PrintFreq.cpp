// The printed frequency plots: impedance and ESR, capacitance and inductance, maximum current
// and voltage, each in the plot box of the page with a read-out column in the left margin that
// lists every plotted slot's values at the cursor point.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/vb/Vb.h"
#include "plotting/PrintedPlot.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

namespace {

// The read-out's point: the cursor point, within the curves.
Integer CursorPoint() { return std::clamp<Integer>(CInt(MouseX), 0, std::max<Integer>(LastPt, 0)); }

// The mask decides wording, the place of the lowest right-axis label and the argument to
// PrintFrequencyMarks; the values in the read-out column do not depend on it.
bool Edited() { return ParmModMask != 0; }

// The reactance left of the impedance beside its ESR; nothing where the ESR is not below it.
std::optional<Single> Reactance(Integer s, Integer m) {
  // The impedance is the hypotenuse of ESR and reactance, so Z = 5 and ESR = 3 leave a reactance
  // of 4. The negated test also turns away a NaN, and it keeps the square root from getting a
  // negative argument.
  const Single z = ZMag(s, m);
  const Single esr = EsrCurve(s, m);
  if (!(esr >= 0 && esr < z)) return std::nullopt;
  return std::sqrt(z * z - esr * esr);
}

// Quality factor: reactance over ESR, whole.
std::string QualityText(Integer s, Integer m) {
  // The quotient is cut to a whole number, not rounded: a reactance of 4 over an ESR of 3 gives
  // "1", and anything under 1 gives "0". An ESR of 0 gives the dash instead of a division by zero.
  const std::optional<Single> x = Reactance(s, m);
  const Single esr = EsrCurve(s, m);
  if (!x || !(esr > 0)) return kPrintedNoValue;
  return Format(static_cast<Long>(std::floor(*x / esr)), "###,##0");
}

// Dissipation factor: ESR over reactance.
std::string LossText(Integer s, Integer m, const char* picture) {
  // An ESR of 0 is allowed here and gives a loss of 0; only the reactance is a divisor. The
  // callers pass percent pictures, so 0.05 over 2 (a ratio of 0.025) prints as 2.50%.
  const std::optional<Single> x = Reactance(s, m);
  if (!x || !(*x > 0)) return kPrintedNoValue;
  return Format(EsrCurve(s, m) / *x, picture);
}

// a / b, or the dash where b is 0.
std::string QuotientText(Single a, Single b, const char* picture, const std::string& unit = "") {
  // The unit goes only behind a number; the dash stands alone.
  if (b == 0) return kPrintedNoValue;
  return Format(a / b, picture) + unit;
}

// The curves are in farads and henries; these two scale them to picofarads and nanohenries before
// formatting, so 1e-7 F is passed on as 100000.
std::string CapacitanceText(Single farads) { return FormatCapacitance(farads * 1e12f, ""); }
std::string InductanceText(Single henries) { return FormatInductance(henries * 1e9f, ""); }

struct PlotTexts {
  std::string title;
  // Each plot type has its own pair: 0 and 1 for "ZR", 2 and 3 for "CL", 4 and 5 for the rest.
  // SetAxes writes back through these indexes, so a wrong pair would alter another plot's limits.
  Integer left, right;  // the AxisDecHi/AxisDecLo elements of the two axes
};

// Title, captions and axes of the plot type; the joining words mark an edited printout.
PlotTexts SetCaptions() {
  const std::string J = Edited() ? "&" : "and";
  XAxisCaption = "Frequency (Hz)";
  if (PlotType == "ZR") {
    YAxisCaption = "Impedance " + J + " ESR (Ohms)";
    // The empty caption makes PrintCaptions leave out the right-hand text and PrintRightAxis leave
    // out its labels.
    Y2AxisCaption = "";
    return {"Impedance " + J + " ESR vs. Freq.", 0, 1};
  }
  if (PlotType == "CL") {
    const std::string W = Edited() ? "Meas" : "Meas.";
    YAxisCaption = W + " Capacitance (F)";
    Y2AxisCaption = W + " Inductance (H)";
    return {"Capacitance " + J + " Inductance vs. Freq.", 2, 3};
  }
  // Every plot type other than "ZR" and "CL" ends up here and is captioned as current and voltage.
  const std::string R = Edited() ? "rms" : "RMS";
  YAxisCaption = "Maximum Current (A" + R + ")";
  Y2AxisCaption = "Maximum AC Voltage (V" + R + ")";
  return {"Max I " + J + " V vs. Freq.", 4, 5};
}

// The captions above the box with their legend samples.
void PrintCaptions(Printer& page) {
  page.SetFontSize(8);
  page.SetFontBold(false);
  const Single y = PlotY1 + 100;
  // x0 is the left end of the caption and also of the legend samples and of "Actual" below, so
  // they all move with the length of the caption.
  const Single x0 = RightTextX(YAxisCaption, PlotX1 + 50);
  if (PlotType == "ZR") {
    page.SetCurrentX(x0);
    page.SetCurrentY(y);
    const std::pair<const char*, Long> pieces[] = {
        {"Impedance ", kPrintRed}, {"and ", vbBlack}, {"ESR ", kPrintBlue}, {"(Ohms)", vbBlack}};
    // Each piece continues where the one before it stopped; only the last one ends the line.
    for (const auto& [text, colour] : pieces) {
      page.SetForeColor(colour);
      page.Print(text, std::string(text) == "(Ohms)");
    }
  } else {
    page.SetForeColor(kPrintRed);
    PrintOnPage(YAxisCaption, x0, y);
  }
  if (!Y2AxisCaption.empty()) {
    page.SetForeColor(kPrintBlue);
    PrintEndingAt(Y2AxisCaption, PlotX2 + 50, y);
  }
  if (PlotType == "CL") {
    page.SetForeColor(kPrintRed);
    PrintOnPage("Actual ", x0, PlotY1 + 10, false);
  }

  page.SetDrawWidth(4);
  const Single ys = PlotY1 + 35;
  page.Line(x0, ys, x0 + 120, ys, kPrintRed);
  if (PlotType == "ZR") {
    page.SetDrawStyle(vbDash);
    page.Line(x0 + 250, ys, x0 + 400, ys, kPrintBlue);
    page.SetDrawStyle(vbSolid);
  } else {
    // Four dashes of 20 units with gaps of 20, from PlotX2 - 140 on; the last one ends exactly at
    // PlotX2.
    for (Single dash = PlotX2 - 140; dash < PlotX2; dash += 40) {
      page.Line(dash, ys, dash + 20, ys, kPrintBlue);
    }
    // In "CL" the solid red sample stands for the measured capacitance and this dashed one for the
    // actual capacitance, matching the line styles of PrintSlotCurves.
    if (PlotType == "CL") {
      for (Single dash = x0; dash < x0 + 140; dash += 40) {
        page.Line(dash, PlotY1 - 50, dash + 20, PlotY1 - 50, kPrintRed);
      }
    }
  }
  page.SetForeColor(vbBlack);
  PrintCentredOn(XAxisCaption, PlotX2 / 2, PlotY2 - 100);
}

// Both axes span as many decades as the wider one: the narrower one's top is raised, in the
// shared limits too. A span of no decades is drawn as one.
void SetAxes(const PlotTexts& texts) {
  LogFmin = Log10(Fstart);
  LogFmax = Log10(Fstop);
  YDecHi = AxisDecHi(texts.left);
  YDecLo = AxisDecLo(texts.left);
  Y2DecHi = AxisDecHi(texts.right);
  Y2DecLo = AxisDecLo(texts.right);
  YDecades = YDecHi - YDecLo;
  Y2Decades = Y2DecHi - Y2DecLo;
  // With equal spans one set of horizontal lines serves both axes. Example: left -3 to 2 (5
  // decades) and right 0 to 3 (3 decades) raise the right top by 2 to 5; the bottoms stay put.
  if (YDecades > Y2Decades) {
    AxisDecHi(texts.right) = static_cast<Integer>(AxisDecHi(texts.right) + YDecades - Y2Decades);
    Y2DecHi = AxisDecHi(texts.right);
    Y2Decades = Y2DecHi - Y2DecLo;
  } else if (YDecades < Y2Decades) {
    AxisDecHi(texts.left) = static_cast<Integer>(AxisDecHi(texts.left) + Y2Decades - YDecades);
    YDecHi = AxisDecHi(texts.left);
    YDecades = YDecHi - YDecLo;
  }
  // The spans are equal by now, so testing one is enough. Without this, DecadeY and
  // PrintSlotCurves would divide by zero. Unlike the raising above, it leaves AxisDecHi as it is.
  if (!(YDecades > 0)) {
    YDecHi = YDecLo + 1;
    Y2DecHi = Y2DecLo + 1;
    YDecades = Y2Decades = 1;
  }
}

// v and bottom are powers of ten, not plain values. The span covers 1000 units upward from PlotY2:
// with bottom -2 and span 5, v = 0 (a value of 1) lies 400 units up. The result is rounded down to
// a whole unit.
Single DecadeY(double v, Single bottom, Single span) {
  return static_cast<Single>(std::floor((v - bottom) / span * 1000) + PlotY2);
}

void PrintLeftAxis(Printer& page, Single h) {
  const bool majorGrid = HasBit(GridMask, kGridHorzMajor);
  const bool minorGrid = HasBit(GridMask, kGridHorzMinor);
  const Integer top = CInt(YDecHi);
  for (Integer k = CInt(YDecLo); k <= top; ++k) {
    page.SetDrawStyle(vbSolid);
    const Single y = DecadeY(k, YDecLo, YDecades);
    page.SetForeColor(vbBlack);
    PrintEndingAt(FormatEngInt(Pow10(k)), PlotX1 - 40, y - h);
    // The top decade gets a label only: the frame already draws that line, and the minor lines of
    // a further decade would lie above the box. The bottom line is left to the frame in the same
    // way.
    if (k == top) break;
    if (k > CInt(YDecLo)) page.Line(PlotX1, y, majorGrid ? PlotX2 : PlotX1 + 20, y, kPrintGrey);
    for (Integer j = 2; j <= 9; ++j) {
      // The minor lines stand at the logarithms of 2 to 9: over a span of 5 decades the line for 2
      // is 0.301 / 5 * 1000, about 60 units, above its decade.
      const Single yj = DecadeY(std::log(double(j)) / std::log(10.0) + k, YDecLo, YDecades);
      page.Line(PlotX1, yj, minorGrid ? PlotX2 : PlotX1 + 7, yj, kPrintLightGreen);
    }
  }
}

void PrintRightAxis(Single h) {
  // This axis prints labels only; its grid lines are those of PrintLeftAxis, which fit because
  // SetAxes made the spans equal.
  if (Y2AxisCaption.empty() || PlotType == "ZR") return;
  const Integer bottom = CInt(Y2DecLo);
  for (Integer k = bottom; k <= CInt(Y2DecHi); ++k) {
    const Single y = DecadeY(k, Y2DecLo, Y2Decades);
    // On an edited printout the bottom label sits 20 units lower against its line than the labels
    // above it.
    const bool lowered = Edited() && k == bottom;
    PrintOnPage(FormatEngInt(Pow10(k)), PlotX2 + 10, lowered ? y - h : y + 20 - h);
  }
}

// The green band at the cursor and its frequency at the top of the read-out column.
void PrintCursorBand(Printer& page, Integer m) {
  if (!frmGraph().mnuMonFreq.Checked()) return;
  // Without a value at the cursor there is no band, and the frequency is replaced by the dash.
  if (!PrintedCursorHasValue) {
    page.SetFontSize(7);
    page.SetForeColor(vbBlack);
    PrintOnPage("Freq = ", -600, PlotY1, false);
    page.Print(kPrintedNoValue);
    page.SetCurrentX(-600);
    return;
  }
  // The band is 30 wide, so the width is put back to 1 afterwards. The curves are drawn after it
  // and therefore stay visible on top.
  page.SetDrawWidth(30);
  page.SetDrawStyle(vbSolid);
  page.Line(CursorX, PlotY1, CursorX, PlotY2, kPrintGreen);
  page.SetFontSize(7);
  page.SetForeColor(vbBlack);
  PrintOnPage("Freq = ", -600, PlotY1, false);
  page.Print(FormatFrequency(Freq(m), ""));
  page.SetCurrentX(-600);
  page.SetDrawWidth(1);
  page.SetDrawStyle(vbSolid);
}

// The curves of slot p: the first quantity (and in "CL" the dashed actual capacitance) on the
// left axis, the second, dashed in groups of 6 of every 11 points, on the right.
void PrintSlotCurves(Printer& page, Integer p) {
  // Slot 0 holds the combined values and is black. The selected slot is thicker, in red and blue;
  // any other slot has one colour for all its curves, so only the dashes tell them apart.
  const bool selected = p == PcSel && p != 0;
  const Long c1 = selected ? kPrintRed : p == 0 ? vbBlack : PlotColors(p);
  const Long c2 = selected ? kPrintBlue : p == 0 ? vbBlack : PlotColors(p);
  page.SetDrawWidth(selected ? 5 : 2);
  page.SetDrawStyle(vbSolid);
  // A curve may run up to 100 units above the box but not below it. The lower limit of 0 also
  // serves as the mark for "no point", so a value at or under the bottom decade counts as missing.
  const auto limited = [](Single v) { return std::clamp<Single>(v, 0, 1100); };
  // n runs through 0 to 10 and sets the dash rhythm. p1 to p3 and px hold the previous point; the
  // heights start at 0 so that the first point draws no line.
  Integer n = 0;
  Single p1 = 0, p2 = 0, p3 = 0, px = 0;
  for (Integer i = 0; i <= LastPt; ++i) {
    const Single x = (Log10(Freq(i)) - LogFmin) / XDecades * 1400 + PlotX1;
    Single y1 = 0, y2 = 0, y3 = 0;
    if (PlotType == "ZR") {
      y1 = Log10(ZMag(p, i)) - YDecLo;
      y2 = Log10(EsrCurve(p, i)) - Y2DecLo;
    } else if (PlotType == "CL") {
      // Points 0-2, 5-7 and 10 of each cycle are kept. As 10 is followed by 0, the dashes
      // alternate between four points (10, 0, 1, 2) and three (5, 6, 7), with two points left out
      // between them.
      if (CActCurve(p, i) > 0 && n % 5 <= 2) y3 = Log10(CActCurve(p, i)) - YDecLo;
      // A point has either a measured capacitance or a measured inductance, never both, so one
      // curve stops where the other begins.
      if (CMeasCurve(p, i) > 0) {
        y1 = Log10(CMeasCurve(p, i)) - YDecLo;
      } else if (LMeasCurve(p, i) > 0) {
        y2 = Log10(LMeasCurve(p, i)) - Y2DecLo;
      }
    } else {
      y1 = Log10(ImaxCurve(p, i)) - YDecLo;
      y2 = Log10(VmaxCurve(p, i)) - Y2DecLo;
    }
    // Points 0 to 5 of the cycle remain, which gives five joined segments and then a gap.
    if (n > 5) y2 = 0;
    // Up to here the heights are in decades above the axis bottom; 2.5 decades in a span of 5
    // become 500 units.
    y1 = limited(y1 * 1000 / YDecades);
    y3 = limited(y3 * 1000 / YDecades);
    y2 = limited(y2 * 1000 / Y2Decades);
    // The first curve needs only a previous point, so where its values end it drops to the bottom
    // of the box. The dashed curves need both ends, or each gap would draw such a drop.
    if (p1 != 0) page.Line(px, PlotY2 + p1, x, PlotY2 + y1, c1);
    if (p2 != 0 && y2 != 0) page.Line(px, PlotY2 + p2, x, PlotY2 + y2, c2);
    if (p3 != 0 && y3 != 0) page.Line(px, PlotY2 + p3, x, PlotY2 + y3, c1);
    p1 = y1;
    p2 = y2;
    p3 = y3;
    px = x;
    n = n == 10 ? 0 : static_cast<Integer>(n + 1);
  }
}

// ---- The read-out column ------------------------------------------------------------------

bool OneSlot() { return PieceCount == 1; }

// A one-slot read-out: a blank line, then the name and value at x -600 in the colour.
void SingleValue(Printer& page, Long colour, const std::string& name, const std::string& value) {
  page.SetForeColor(colour);
  PrintBlankLine();
  PrintFromX(name, -600, false);
  page.Print(value);
}

// A heading at x -600 and a list of the slots.
void ValueList(const std::string& heading, bool withCombined, Long selectedColour,
               const std::function<std::string(Integer)>& value) {
  PrintFromX(heading, -600);
  PrintSlotList(ReadOutSlots(withCombined), selectedColour, value);
  PlainBlack();
}

std::string EslText(Integer s) {
  // The inductance is shared among the parts of the slot: 1.2 with a multiple of 4 prints as 0.300
  // nH, and a multiple of 0 as the dash.
  return QuotientText(ESL(s), PcMultiple(s), "#0.000 nH");
}

void ActualCapacitanceAndLoss(Printer& page, Integer m) {
  // The selected slot alone decides whether the block appears; the list then shows the other slots
  // whatever their values are.
  if (CActCurve(PcSel, m) > 0) {
    const auto value = [m](Integer s) { return CapacitanceText(CActCurve(s, m)); };
    if (OneSlot()) {
      SingleValue(page, kPrintRed, "Act. Cap = ", value(PcSel));
    } else {
      PrintBlankLine();
      ValueList("Act. Cap :", false, kPrintRed, value);
    }
  }
  // The limit of five slots means that ImpedanceReadOut, which calls this function only for more
  // than five, gets the capacitance without the loss.
  if (Like(CapType(PcSel).str(), "[MC]") && CMeasCurve(PcSel, m) > 0 && PieceCount <= 5) {
    if (OneSlot()) {
      SingleValue(page, vbBlack, "DF = ", LossText(PcSel, m, "###.###%"));
    } else {
      page.SetForeColor(vbBlack);
      PrintBlankLine();
      ValueList("DF :", false, vbBlack, [m](Integer s) { return LossText(s, m, "##0.00%"); });
    }
  }
}

void ImpedanceReadOut(Printer& page, Integer m) {
  const auto z = [m](Integer s) { return FormatResistance(ZMag(s, m), ""); };
  const auto esr = [m](Integer s) { return FormatResistance(EsrCurve(s, m), ""); };
  if (OneSlot()) {
    SingleValue(page, kPrintRed, "Impedance = ", z(PcSel));
    SingleValue(page, kPrintBlue, "ESR = ", esr(PcSel));
  } else {
    ValueList("Impedance :", true, kPrintRed, z);
    ValueList("ESR :", true, kPrintBlue, esr);
  }
  page.SetForeColor(vbBlack);

  // When several parts are compared, each has its own inductance and gets a line, up to five
  // slots; beyond that none is printed. In the other modes the selected slot's value stands for
  // all.
  if (PieceCount > 1 && MultiPlotMode == kMultiParts) {
    if (PieceCount <= 5) ValueList("ESL :", false, vbBlack, EslText);
  } else {
    SingleValue(page, vbBlack, "ESL = ", EslText(PcSel));
  }

  PrintBlankLine();
  // With more than five slots the list of actual capacitances takes the place of the quality
  // factors.
  if (PieceCount > 5) {
    ActualCapacitanceAndLoss(page, m);
    return;
  }
  bool printed = false;
  for (Integer s = 1; s <= PieceCount; ++s) {
    // Quality is given for these two pairings of dielectric code and type only, and then only for
    // small capacitances or where the box top lies above 3000.
    const bool lowLoss = (DielCode(s) == "G" && CapType(s) == "C") ||
                         (DielCode(s) == "P" && CapType(s) == "M");
    if (!lowLoss || !(CapPF(s) <= 1000 || PlotY1 > 3000)) continue;
    if (s == 1) PrintFromX("Q ", -600, false);
    if (OneSlot()) {
      page.Print("= " + QualityText(s, m));
    } else {
      if (s == 1) page.Print(":");
      PrintSlotList({s}, vbBlack, [m](Integer q) { return QualityText(q, m); });
    }
    printed = QualityText(s, m) != "0";
  }
  if (printed) {
    PrintBlankLine();
    PlainBlack();
  }
}

void CapacitanceReadOut(Printer& page, Integer m) {
  // In this case the measured list is dropped together with its heading; the actual capacitance
  // and the loss below are still tried.
  const bool leftOut = PlotY1 <= 3000 && PieceCount >= 6 && PrintAllFreq;
  // The selected slot picks the heading, but each slot shows the quantity it has at this point, so
  // an inductance can stand in a list headed as capacitance.
  const auto capacitanceFirst = [m](Integer s) {
    return CMeasCurve(s, m) > 0 ? CapacitanceText(CMeasCurve(s, m))
                                : InductanceText(LMeasCurve(s, m));
  };
  const auto inductanceFirst = [m](Integer s) {
    return CMeasCurve(s, m) <= 0 ? InductanceText(LMeasCurve(s, m))
                                 : CapacitanceText(CMeasCurve(s, m));
  };
  if (CMeasCurve(PcSel, m) > 0) {
    if (OneSlot()) {
      SingleValue(page, kPrintRed, "Meas. Cap = ", CapacitanceText(CMeasCurve(PcSel, m)));
    } else if (!leftOut) {
      PrintBlankLine();
      ValueList("Meas. Cap :", true, kPrintRed, capacitanceFirst);
    }
  } else if (OneSlot()) {
    SingleValue(page, kPrintBlue, "Meas. Ind. = ", InductanceText(LMeasCurve(PcSel, m)));
  } else if (!leftOut) {
    PrintBlankLine();
    ValueList("Meas. Ind. :", true, kPrintRed, inductanceFirst);
  }
  ActualCapacitanceAndLoss(page, m);
}

void ThermalReadOut(Printer& page) {
  // Types C, F and M have a stored thermal value; for the others it is the rise over the case
  // power, so 20 degrees at 0.25 W give 80.0.
  const auto perWatt = [](Single rise) {
    return [rise](Integer s) {
      if (Like(CapType(s).str(), "[CFM]")) return Format(CTT(s), "##0.0") + "\xB0" "C/W";
      return QuotientText(rise, CasePower(s), "##0.0", "\xB0" "C/W");
    };
  };
  if (MultiPlotMode > kMultiParts) {
    PrintFromX("CTT", -600);
    PrintSlotList(ReadOutSlots(false), vbBlack, perWatt(TRise));
  } else if (MultiPlotMode == kMultiParts) {
    PrintFromX("CTT", -600);
    // Compared parts are rated at a fixed rise of 20 degrees, not at the shared TRise used for the
    // higher modes.
    PrintSlotList(ReadOutSlots(false), vbBlack, perWatt(20));
  } else if (MultiPlotMode == 0) {
    if (OneSlot() || PcCountFlag) {
      if (Like(CapType(PieceCount).str(), "[CF]")) {
        PrintFromX("CTT = +", -600, false);
        page.Print(Format(CTT(1), "##,##0.0 \xB0" "C/W"));
      } else {
        PrintFromX("Power(mW) = ", -600, false);
        page.Print(Format(PwrAllowed(1) * 1000, "#,##0.0") + " mW");
      }
      PrintFromX("Temp. Rise = +", -600, false);
      page.Print(Format(TRiseAllowed(1), "##0.0") + "\xB0" "C");
    } else {
      PrintBlankLine();
      if (HasBit(FamilyMask, kFamilyElectrolytic)) PrintFromX("Power(mW @ DeltaC) :", -600);
      PrintSlotList(ReadOutSlots(false), vbBlack, [](Integer s) {
        return Format(PwrAllowed(s) * 1000, "#,##0") + " @ " + Format(TRiseAllowed(s), "##0.0") +
               "\xB0" "C";
      });
    }
  }
}

void CurrentReadOut(Printer& page, Integer m) {
  const std::string R = Edited() ? "rms" : "RMS";
  const auto current = [m](Integer s) { return FormatEngSep(ImaxCurve(s, m), "") + "A"; };
  const auto voltage = [m](Integer s) { return FormatEngSep(VmaxCurve(s, m), "") + "V"; };
  if (OneSlot()) {
    SingleValue(page, kPrintRed, "Max. " + R + " Curr = ", current(PcSel));
    // The voltage is also left in the shared FreqEntry, which therefore changes when a single slot
    // is printed.
    FreqEntry = VmaxCurve(PcSel, m);
    SingleValue(page, kPrintBlue, "Max. " + R + " Volt = ", FormatEngSep(FreqEntry, "") + "V");
  } else {
    PrintBlankLine();
    ValueList("Max. " + R + " Curr :", true, kPrintRed, current);
    if (PieceCount <= 5) {
      PrintBlankLine();
      PrintFromX("Max. " + R + " Volt :", -600);
      // The combined voltage in slot 0 gets a line of its own ahead of the list.
      if (CombineZ) {
        PrintFromX("All @ " + Format(VmaxCurve(0, m), "#,##0.00") + " V" + R, -590);
      }
      PrintSlotList(ReadOutSlots(true), kPrintBlue, voltage);
      PlainBlack();
    }
  }
  ThermalReadOut(page);
}

}  // namespace

void PrintFrequencyGraph() {
  Printer& page = ThePrinter();
  const Integer m = CursorPoint();
  page.SetFontName("Arial");
  page.SetFontSize(10);
  page.SetFontBold(true);
  // This sets the shared captions that PrintCaptions and PrintRightAxis read, so it has to run
  // before them.
  const PlotTexts texts = SetCaptions();
  PlotCentreX = CInt((PlotX2 - PlotX1) / 2);

  page.SetForeColor(vbBlack);
  PrintCentredOn(texts.title, PlotCentreX, PlotY1 + 80);
  page.SetFontSize(8);
  const std::string external = ExternalElementsText(PcSel);
  if (!external.empty()) PrintCentredOn(external, PlotCentreX, PlotY1 - 70);

  PrintCaptions(page);
  // A red dot on the bottom edge marks an edited printout. The fill is made transparent again so
  // that later shapes are not filled.
  if (ParmModMask > 0) {
    page.SetFillStyle(vbFSSolid);
    page.SetFillColor(kPrintRed);
    page.Circle(700, PlotY2, 10, kPrintRed);
    page.SetFillStyle(vbFSTransparent);
  }
  page.SetDrawWidth(1);
  page.SetDrawStyle(vbSolid);
  page.Line(PlotX1, PlotY1, PlotX1, PlotY2);
  page.LineTo(PlotX2, PlotY2);
  page.LineTo(PlotX2, PlotY1);
  page.LineTo(PlotX1, PlotY1);

  // The limits must be settled before the axes, labels and curves, which all scale by them.
  SetAxes(texts);
  const Single h = page.TextHeight("A") / 2;
  PrintLeftAxis(page, h);
  PrintRightAxis(h);
  page.SetForeColor(vbBlack);
  PrintFrequencyMarks(Edited());
  PrintCursorBand(page, m);

  for (const Integer p : ReadOutSlots(true)) PrintSlotCurves(page, p);
  page.SetDrawWidth(1);

  // Pc is shared: it stands at the last slot while the conditions and the read-out are printed,
  // and is set to the selected slot at the end.
  Pc = PieceCount;
  page.SetFontSize(8);
  page.SetForeColor(vbBlack);
  PrintCentredOn(PrintedConditions(), PlotCentreX, PlotY1 - 20);
  // The thermal lines do not depend on the cursor point, so they are printed for "IV" even without
  // a value there.
  if (!PrintedCursorHasValue) {
    if (PlotType == "IV") ThermalReadOut(page);
  } else if (PlotType == "ZR") {
    ImpedanceReadOut(page, m);
  } else if (PlotType == "CL") {
    CapacitanceReadOut(page, m);
  } else if (PlotType == "IV") {
    CurrentReadOut(page, m);
  }
  Pc = PcSel;
}

}  // namespace lunor
