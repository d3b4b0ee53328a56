/*
 * Puts the text, box, frequency marks and slot lists of a plot on the page held by ThePrinter().
 * Much of the input comes from shared plot globals such as LogFmin, GridMask and Pc, and the
 * printer keeps its pen, font and position between calls, so call order matters. Centred and
 * right-aligned text goes through PrintOnPage, which sets both coordinates, while PrintFromX and
 * PrintSlotList set only X and continue at the height the last print left.
 */
#include "plotting/PrintedPlot.h"

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

bool PrintedCursorHasValue = true;

void PrintOnPage(const std::string& text, Single x, Single y, bool endLine) {
  Printer& page = ThePrinter();
  page.SetCurrentX(x);
  page.SetCurrentY(y);
  page.Print(text, endLine);
}

void PrintCentredOn(const std::string& text, Single x, Single y, bool endLine) {
  PrintOnPage(text, CenterTextX(text, x), y, endLine);
}

void PrintEndingAt(const std::string& text, Single x, Single y, bool endLine) {
  PrintOnPage(text, RightTextX(text, x), y, endLine);
}

void PrintFromX(const std::string& text, Single x, bool endLine) {
  Printer& page = ThePrinter();
  page.SetCurrentX(x);
  page.Print(text, endLine);
}

void PrintBlankLine() { ThePrinter().Print(""); }

std::string ExternalElementsText(Integer slot) {
  const bool resistance = ExtR(slot) > 0;
  const bool inductance = ExtL(slot) > 0;
  const std::string r = FormatResistance(ExtR(slot), "");
  // Scaled by 1e9 before formatting, as ShowExternalElements does for the screen, so page and
  // screen show the same figure.
  const std::string l = FormatInductance(ExtL(slot) * 1e9f, "");
  if (resistance && inductance) {
    return "Ext. Resistance { " + r + " } and Ext. Induct. { " + l + " }";
  }
  if (resistance) return "Ext. Resistance { " + r + " }";
  if (inductance) return "Ext. Inductance { " + l + " }";
  return "";
}

namespace {

// The plot's conditions as the page names them.
std::string PrintedPlotConditions() {
  const std::string volts = ParmModMask > 0 ? "Vdc" : "VDC";
  // The literal is split before the C because C is a hex digit and would otherwise be read as part
  // of the \xB0 escape.
  const std::string degrees = ParmModMask != 0 ? "\xB0 C" : "\xB0" "C";
  const std::string part = PN(1);
  const std::string temperature = CStr(TempC(1));
  const std::string bias = CStr(BiasV(1));
  switch (MultiPlotMode) {
    case 0: return part + " @ " + temperature + degrees + " with " + bias + volts;
    case kMultiParts:
      return "Multiple Parts @ " + temperature + degrees + " with " + bias + volts;
    case kMultiTemps:
      return part + " @ Multiple Temperatures (" + degrees + ") with " + bias + volts;
    case kMultiBias:
      return part + " @ " + temperature + degrees + " with Multiple " + volts + " Bias";
    default: return volts;
  }
}

}  // namespace

// The conditions, and whether a plot is above what its part takes.
std::string PrintedConditions() { return PrintedPlotConditions() + OverRatingNote(); }

void PrintXCaptionAndBox() {
  Printer& page = ThePrinter();
  page.SetForeColor(vbBlack);
  // Kept in a variable because the red circle below is centred on the caption's left edge.
  const Single captionLeft = CenterTextX(XAxisCaption, PlotX2 / 2);
  PrintOnPage(XAxisCaption, captionLeft, PlotY2 - 100);
  if (ParmModMask > 0) page.Circle(captionLeft, PlotY2 - 50, 20, kPrintRed);
  page.SetDrawWidth(1);
  page.SetDrawStyle(vbSolid);
  // Starts at the top left corner; each LineTo goes on from the previous end point, so the four
  // calls must stay in this order to close the box.
  page.Line(0, PlotY2 + 1000, 1400, PlotY2 + 1000, vbBlack);
  page.LineTo(1400, PlotY2, vbBlack);
  page.LineTo(0, PlotY2, vbBlack);
  page.LineTo(0, PlotY2 + 1000, vbBlack);
}

void PrintFrequencyMarks(bool labelsEndAtDecade) {
  Printer& page = ThePrinter();
  page.SetDrawStyle(vbSolid);
  const bool majorGrid = HasBit(GridMask, kGridVertMajor);
  const bool minorGrid = HasBit(GridMask, kGridVertMinor);
  const Single top = PlotY2 + 1000;
  // This call sets XDecades, and widens an empty range to one decade, before it runs either
  // callback; both position functions divide by XDecades. With LogFmin 2 and LogFmax 7, decade 4
  // lies at (4 - 2) / 5 * 1400 = 560, plus PlotX1.
  ForEachFrequencyMark(
      [&](Integer d, bool onAxis, bool inner) {
        const Single x = FrequencyDecadeAt(d, 1400) + PlotX1;
        if (onAxis) {
          const std::string label = FormatEngInt(Pow10(d));
          if (labelsEndAtDecade) {
            PrintEndingAt(label, x, PlotY2 - 20, false);
          } else {
            PrintCentredOn(label, x, PlotY2 - 20, false);
          }
        }
        if (inner) page.Line(x, PlotY2, x, majorGrid ? top : PlotY2 + 28, kPrintGrey);
      },
      [&](Integer d, Integer k) {
        const Single x = FrequencyMinorAt(d, k, 1400) + PlotX1;
        page.Line(x, PlotY2, x, minorGrid ? top : PlotY2 + 9.8f, kPrintLightGreen);
      });
}

std::vector<Integer> ReadOutSlots(bool withCombined) {
  std::vector<Integer> slots;
  for (Integer s = 1; s <= PieceCount; ++s) slots.push_back(s);
  // Slot 0 goes last, so the combined value is printed below the single slots.
  if (withCombined && CombineZ) slots.push_back(0);
  return slots;
}

void PrintSlotList(const std::vector<Integer>& slots, Long selectedColour,
                   const std::function<std::string(Integer)>& value) {
  Printer& page = ThePrinter();
  for (const Integer s : slots) {
    // PrintLegendLine is given only a colour, so the slot must be in Pc before the call; a caller
    // that still needs the old Pc has to restore it.
    Pc = s;
    page.SetCurrentX(-590);
    PrintLegendLine(selectedColour);
    page.Print(value(s));
  }
}

void PlainBlack() {
  ThePrinter().SetFontBold(false);
  ThePrinter().SetForeColor(vbBlack);
}

}  // namespace lunor
