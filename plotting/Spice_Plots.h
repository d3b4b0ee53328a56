#pragma once
// Small routines of the plotting engine.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

// value rounded up to the preferred series 1, 1.5, 2, 2.5, 3.5, 5, 7.5, 10 times a power of ten
// (a value within 0.1 % above a power of ten rounds down to it); step receives the axis tick step
// that goes with the result. A value of 0 or below is taken as 1.
vb::Single RoundToPreferred(const vb::Single& value, vb::Single& step);

// ---- The graph load and the plot helpers ----------------------------------------------------

// Shows the graph window for the slots 1..PieceCount that a part window or the command line has
// filled: menus and captions for the family, the calculation, the layout, the plot of PlotType
// ("ZR" when empty) and the cursor read-out. Keeps its steps in StatusLog (shown when a step
// fails, after which the load goes on) and leaves StatusLog empty.
void GraphLoad();
// Places the graph window's controls for its present size (the load does it, and so does a resize).
void LayOutGraphWindow();

// The x (plot units, 0..1400 and beyond) on the pulse plots' time axis of the period of the
// cursor frequency Freq(MouseX); sets TimeDecade to the shortest time range that holds it.
// 0 in the ripple plots.
vb::Single FreqToTimeAxisX();

// The left edge at which text, measured on the printer in its current font and scale, is
// centred on x.
vb::Single CenterTextX(const std::string& text, vb::Single x);

// ---- The printed plots ------------------------------------------------------------------------
// Each draws the plot of PlotType into the plot box PlotX1..PlotX2 by PlotY2..PlotY1 of the open
// printer page, in the page scale the print command set, with its titles, captions and the
// read-out at the cursor in the left margin. None starts or ends the document or changes the
// orientation or the scale; each leaves Pc = PcSel.

// "ZR", "CL" or "IV" (any other type prints as "IV"), with the read-out of every slot at the
// cursor point; while PrintAllFreq, laid out for the sheet of all three. Sets the captions,
// PlotCentreX (the middle of the box) and the axis state.
void PrintFrequencyGraph();
// "Dv" or "Dc" over the time range TimeDecade, with the captions the caller set, the title and
// the read-out at the time cursor CursorX. Sets the axis state.
void PrintTimeGraph();
// "S11" (any other type prints S21): magnitude and phase of every slot, with the read-out at the
// cursor point. Sets the captions, PlotCentreX and the axis state.
void PrintSParameterGraph();
// "Ripple" or "iRipple" (any other type prints nothing but sets the font and the captions): the
// selected part's rise against ripple current with the zone bands, and in the left margin the
// rise of every ticked frequency at the cursor's current, or the table of the rows with the
// screen's read-out at the cursor's rise. Sets the captions, PlotCentreX (the page's middle) and
// the axis state.
void PrintRippleGraph();
// The ripple current at the cursor MouseX of the single-frequency plot, A.
vb::Single RippleReadOutCurrent();
// The rise current I causes at frequency entry e, as the printed read-out writes it: the rule of
// the screen's read-out (SingleRippleRiseAt) in the page's words: "12.3°C" within the column,
// "<0.1°C" below its first step, past its last current why it ended ("Over Temp", "Over Volt",
// "Rev Volt") or ">100°C" where it ran to its last step, "NA" for an entry without a curve.
std::string PrintedRippleRise(long e, vb::Single I);

}  // namespace lunor
