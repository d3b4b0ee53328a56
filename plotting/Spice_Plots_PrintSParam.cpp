// The printed S-parameter plots: S11 or S21 magnitude (dB, left axis) and phase (degrees, right
// axis) of every plotted slot against frequency, with the read-out at the cursor point.
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Heights of the grid: whole units above the box's bottom edge.
Single GridY(Single v, Single bottom, Single span) {
  // Rounding down puts each line on a whole unit: -20 in an axis from -60 spanning 70 is 40 / 70 *
  // 1000 = 571.4, so 571 above PlotY2.
  return PlotY2 + std::floor((v - bottom) / span * 1000);
}

void PrintMagnitudeAxis(Printer& page) {
  const bool majorGrid = HasBit(GridMask, kGridHorzMajor);
  const bool minorGrid = HasBit(GridMask, kGridHorzMinor);
  const Integer minor = SParameterMinorStep();
  // The step is held at 1 or more, because one that rounds to 0 would leave i where it is and the
  // loop would never end.
  const Integer top = CInt(YDecHi), step = std::max<Integer>(CInt(YAxisStep), 1);
  for (Integer i = CInt(YDecLo); i <= top; i = static_cast<Integer>(i + step)) {
    page.SetDrawStyle(vbSolid);
    const Single y = GridY(i, YDecLo, YDecades);
    page.Line(0, y, majorGrid ? 1400 : 20, y, kPrintGrey);
    const std::string label = Format(i, "##0");
    // Y grows upwards on this page, so raising the text by half its height centres it on its line,
    // whichever sign TextHeight has.
    PrintEndingAt(label, PlotX1 - 40, y + std::fabs(page.TextHeight(label)) / 2);
    // Minor lines fill the interval above a label; above the top one they would leave the box.
    if (i == top) break;
    // Minor lines stay strictly between two labels: from -40 with step 10 and minor step 2 they
    // fall at -38, -36, -34 and -32. The minor step has to be positive for k to advance.
    for (Integer k = static_cast<Integer>(i + minor); i + step > k;
         k = static_cast<Integer>(k + minor)) {
      const Single yk = PlotY2 + (k - YDecLo) / YDecades * 1000;
      page.Line(0, yk, minorGrid ? PlotX2 : PlotX1 + 7, yk, kPrintLightGreen);
    }
  }
}

// Phase labels beyond ±180° are not printed; their lines are.
void PrintPhaseAxis(Printer& page) {
  const bool fullLines = HasBit(GridMask, kGridHorzMajor);
  const Integer step = std::max<Integer>(CInt(Y2AxisStep), 1);
  for (Integer i = CInt(Y2DecLo); i <= CInt(Y2DecHi); i = static_cast<Integer>(i + step)) {
    page.SetDrawStyle(vbSolid);
    const Single y = GridY(i, Y2DecLo, Y2Decades);
    // Without the major grid, a tick of 20 units remains at the right edge, where the phase labels
    // stand.
    page.Line(fullLines ? 0 : 1380, y, 1400, y, kPrintGrey);
    if (std::abs(i) <= 180) {
      const std::string label = Format(i, "##0");
      PrintOnPage(label, 1410, y + std::fabs(page.TextHeight(label)) / 2);
    }
  }
}

// The magnitude and phase of every slot at the cursor point.
void PrintSParameterReadOut(Printer& page, Integer p) {
  // Any type other than "S21" reads the S11 curves here, while the captions in
  // PrintSParameterGraph test for "S11"; the two agree for exactly these two values.
  const bool s21 = PlotType == "S21";
  const std::string name = s21 ? "S12/S21" : "S11/S22";
  const auto magnitude = [p, s21](Integer s) {
    return Format(s21 ? S21dBCurve(s, p) : S11dBCurve(s, p), "#,##0.0 db");
  };
  const auto phase = [p, s21](Integer s) {
    return Format(s21 ? S21DegCurve(s, p) : S11DegCurve(s, p), "#,##0.0 \xB0");
  };
  // S11's block starts under the title band, but never on the cursor frequency's line.
  const Single underFrequency = PlotY2 + 950 + page.TextHeight();
  // With Y growing upwards, min picks the lower of the two positions.
  page.SetCurrentY(s21 ? PlotY2 + 900 : std::min(PlotY1 - 20, underFrequency));
  if (PieceCount == 1) {
    page.SetForeColor(kPrintRed);
    PrintBlankLine();
    PrintFromX(name + (s21 ? " Mag= " : " Mag = "), -600, false);
    page.Print(magnitude(1));
    PrintBlankLine();
    page.SetForeColor(kPrintBlue);
    PrintBlankLine();
    PrintFromX(name + (s21 ? " Ang =" : " Ang = "), -600, false);
    page.Print(phase(1));
    if (s21) PrintBlankLine();
    return;
  }
  page.SetForeColor(kPrintRed);
  PrintFromX(name + " Mag:", -600);
  PrintSlotList(ReadOutSlots(true), kPrintRed, magnitude);
  PrintBlankLine();
  // Bold is switched off after each list, so that the next heading and whatever prints later stay
  // in normal weight.
  page.SetFontBold(false);
  page.SetForeColor(kPrintBlue);
  PrintFromX(name + " Ang:", -600);
  PrintSlotList(ReadOutSlots(true), kPrintBlue, phase);
  page.SetFontBold(false);
}

}  // namespace

void PrintSParameterGraph() {
  Printer& page = ThePrinter();
  // Pc is shared state: slot 1 during the headings, the loop counter while curves are drawn, and
  // the selected slot again at the end.
  Pc = 1;
  page.SetFontName("Arial");
  page.SetFontSize(10);
  page.SetFontBold(true);
  XAxisCaption = "Frequency (Hz)";
  // Closes the phase caption, which reads "[Deg.]" while ParmModMask is set and "[Deg]" otherwise.
  const std::string E = ParmModMask > 0 ? ".]" : "]";
  const bool s11 = PlotType == "S11";
  YAxisCaption = s11 ? "S11/S22 Magnitude [db]" : "S12/S21 Magnitude [db]";
  Y2AxisCaption = (s11 ? "S11/S22 Phase [Deg" : "S12/S21 Phase [Deg") + E;
  PlotCentreX = CInt((PlotX2 - PlotX1) / 2);

  const std::string mode = SeriesMode ? " [Series Mode / " : " [Shunt Mode / ";
  page.SetForeColor(vbBlack);
  PrintCentredOn(PrintedConditions() + mode + CStr(Z0) + " Ohm Line]", PlotCentreX,
                 PlotY1 + 80);
  page.SetFontSize(8);
  const std::string external = ExternalElementsText(1);
  if (!external.empty()) PrintCentredOn(external, PlotCentreX, PlotY1 - 70);
  page.SetFontBold(false);

  const Single h = std::fabs(page.TextHeight(YAxisCaption));
  // Text hangs down from its Y, so adding its height leaves the caption's lower edge 10 units
  // above the colour keys at 1020.
  const Single captionY = PlotY2 + 1030 + h;
  page.SetForeColor(kPrintRed);
  PrintCentredOn(YAxisCaption, 0, captionY);
  page.Line(-170, PlotY2 + 1020, -50, PlotY2 + 1020, kPrintRed);
  page.SetForeColor(kPrintBlue);
  PrintEndingAt(Y2AxisCaption, 1390, captionY);
  page.SetDrawWidth(4);
  page.SetDrawStyle(vbSolid);
  // Three separate solid strokes of 50 with gaps of 20 make the dashed key: they start 200, 130
  // and 60 units before PlotX2.
  for (Single dash = PlotX2 - 200; dash < PlotX2; dash += 70) {
    page.Line(dash, PlotY2 + 1020, dash + 50, PlotY2 + 1020, kPrintBlue);
  }
  PrintXCaptionAndBox();

  // The frequency axis is logarithmic: a sweep from 100 Hz to 1 GHz gives 2 and 9. The time plot
  // uses the same two variables for plain times, so they are set afresh here, and both limits must
  // be above 0.
  LogFmin = Log10(Fstart);
  LogFmax = Log10(Fstop);
  // The axis limits and steps are shared variables that both axis printers read, so this comes
  // before them.
  SetSParameterAxes();
  PrintMagnitudeAxis(page);
  PrintPhaseAxis(page);
  PrintFrequencyMarks(false);

  // The cursor point, as the screen's read-out takes it.
  const Integer p = std::clamp<Integer>(CInt(MouseX), 0, std::max<Integer>(LastPt, 0));
  const bool monitor = frmGraph().mnuMonFreq.Checked();
  if (monitor && !PrintedCursorHasValue) {
    page.SetFontSize(7);
    page.SetForeColor(vbBlack);
    PrintOnPage("Freq = ", -600, PlotY2 + 950, false);
    page.Print(kPrintedNoValue);
  } else if (monitor) {
    page.SetDrawStyle(vbSolid);
    page.SetDrawWidth(30);
    // The line stands at CursorX, whereas the frequency and the curve values are looked up by
    // point p, which comes from MouseX.
    page.Line(CursorX, PlotY2, CursorX, PlotY2 + 1000, kPrintGreen);
    page.SetFontSize(7);
    page.SetForeColor(vbBlack);
    PrintOnPage("Freq = ", -600, PlotY2 + 950, false);
    page.Print(FormatFrequency(Freq(p), ""));
    page.SetDrawWidth(1);
  }

  page.SetFontBold(false);
  page.SetDrawStyle(vbSolid);
  // Slot 0 holds the combined curve and is drawn only while CombineZ is set.
  for (Pc = 0; Pc <= PieceCount; ++Pc) {
    if (Pc == 0 && !CombineZ) continue;
    const bool selected = Pc == PcSel;
    page.SetDrawWidth(selected ? 4 : 1);
    JoinSParameterPoints(page, Pc, selected ? kPrintRed : vbBlack,
                         selected ? kPrintBlue : PlotColors(Pc), PlotX1, PlotY2);
  }
  page.SetDrawWidth(2);
  if (monitor && PrintedCursorHasValue) PrintSParameterReadOut(page, p);
  // The loop leaves Pc at PieceCount + 1, past the last slot, so it must be put back.
  Pc = PcSel;
  LoadingOff();
}

}  // namespace lunor
