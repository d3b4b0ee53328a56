// Painters of the graph window that are still to come. Each says that its plot is not
// available yet; the unit that builds one removes it from here.
#include "core/NotAvailable.h"
#include "plotting/Spice_Graph_Subs.h"

namespace lunor {

void DrawRippleGraph() { NotAvailableYet("The ripple plot"); }
void DrawCombinedRippleGraph() { NotAvailableYet("The combined ripple plot"); }

}  // namespace lunor
