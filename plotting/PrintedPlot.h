#pragma once
// What the printed plots share: text placed on the printer page, the conditions and external
// elements lines, the printed frequency axis, and the read-out column's lists of slots.
//
// Every printed plot draws into the plot box PlotX1..PlotX2 by PlotY2..PlotY2 + 1000 of the open
// printer page, in the page scale the print command set (y upwards). A text is placed by its top
// left corner; a print ends its line unless told to stay on it, and the read-out column relies
// on that line flow: it sets only the X of each line.
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/Printer.h"
#include "platform/vb/Types.h"

namespace lunor {

inline constexpr vb::Long kPrintGrey = 0x808080;        // decade lines and marks
inline constexpr vb::Long kPrintLightGreen = 0xC0FFC0;  // minor lines
inline constexpr vb::Long kPrintGreen = 0xFF00;         // the cursor band
inline constexpr vb::Long kPrintRed = 0xFF;
inline constexpr vb::Long kPrintBlue = 0xFF0000;

// What a read-out shows where its quotient has no value (a zero divisor, a negative root).
inline constexpr const char* kPrintedNoValue = "\x97";

// Whether the printout's cursor stands at a point of the curves. A print command clears it for
// the page it prints when the screen's cursor has no counterpart on the printed plot (a pulse
// plot's time without a frequency); the printed frequency plots then show the dash for the
// cursor's frequency, and no band and no values at it.
extern bool PrintedCursorHasValue;

// Prints text with its top left corner at (x, y); with x taken from CenterTextX or RightTextX
// in the forms below.
void PrintOnPage(const std::string& text, vb::Single x, vb::Single y, bool endLine = true);
void PrintCentredOn(const std::string& text, vb::Single x, vb::Single y, bool endLine = true);
void PrintEndingAt(const std::string& text, vb::Single x, vb::Single y, bool endLine = true);
// Prints text at x on the current line of the line flow.
void PrintFromX(const std::string& text, vb::Single x, bool endLine = true);
// An empty line of the line flow.
void PrintBlankLine();

// The selected slot's added elements: "Ext. Resistance { ... }", "Ext. Inductance { ... }",
// both joined, or "" when it has neither.
std::string ExternalElementsText(vb::Integer slot);
// The conditions of slot 1 by what varies between the slots, as the printed plots write them
// (the part number, temperature and bias; units "Vdc" and "° C" while parameters are edited).
std::string PrintedConditions();

// The X caption under the box (the small red circle at its start when parameters are edited) and
// the box itself, 1400 by 1000 from (0, PlotY2), in black.
void PrintXCaptionAndBox();

// The frequency axis of LogFmin..LogFmax under the plot box: the decade labels, centred on their
// decade (or, with labelsEndAtDecade, ending at it), the decade marks (full lines with the
// vertical major grid) and the minor marks at 2..9 times each decade (full lines with the
// vertical minor grid), all at the true frequencies the curves are drawn at.
void PrintFrequencyMarks(bool labelsEndAtDecade);

// The slots of a read-out list: 1..PieceCount, then the combined slot 0 when CombineZ and
// withCombined.
std::vector<vb::Integer> ReadOutSlots(bool withCombined);
// One line per slot at x -590: the slot's legend label (PrintLegendLine, the selected slot in
// selectedColour and bold) and its value in the same colour. Leaves Pc at the last slot and the
// weight and colour as the last line left them.
void PrintSlotList(const std::vector<vb::Integer>& slots, vb::Long selectedColour,
                   const std::function<std::string(vb::Integer)>& value);
// Regular weight and black again.
void PlainBlack();

}  // namespace lunor
