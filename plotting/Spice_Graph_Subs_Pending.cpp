// Painters and plot commands of the graph window that are still to come. Each says that its
// plot or command is not available yet; the unit that builds one removes it from here.
#include "core/NotAvailable.h"
#include "plotting/Spice_Graph_Subs.h"

namespace lunor {

void DrawTimeGraph() { NotAvailableYet("The pulse-response plot"); }
void DrawSParameterGraph() { NotAvailableYet("The S-parameter plot"); }
void PlotSParameter() { NotAvailableYet("The S-parameter plot"); }
void DrawRippleGraph() { NotAvailableYet("The ripple plot"); }
void DrawCombinedRippleGraph() { NotAvailableYet("The combined ripple plot"); }
void CombineImpedance() { NotAvailableYet("Combining the impedances"); }
void SetPieceMultiples(vb::Long& /*ripSetting*/) { NotAvailableYet("Multiplying the pieces"); }

}  // namespace lunor
