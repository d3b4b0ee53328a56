// Painters and plot commands of the graph window that are still to come. Each does nothing
// yet; the unit that builds one removes it from here.
#include "plotting/Spice_Graph_Subs.h"

namespace lunor {

void DrawTimeGraph() {}
void DrawSParameterGraph() {}
void PlotSParameter() {}
void DrawRippleGraph() {}
void DrawCombinedRippleGraph() {}
void CombineImpedance() {}
void SetPieceMultiples(vb::Long& /*ripSetting*/) {}

}  // namespace lunor
