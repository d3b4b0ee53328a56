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

}  // namespace lunor
