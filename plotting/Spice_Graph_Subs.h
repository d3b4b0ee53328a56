#pragma once
// The on-screen painters of the graph window and the plot switches around them.
//
// Every painter draws its plot whole on frmGraph's pctPlot: it clears the picture, draws frame,
// grid, labels and the curves of slots 1..PieceCount (then the combined slot 0 when CombineZ),
// the selected slot PcSel in red and blue and thicker, and leaves Pc = PcSel.
//
// The frequency plots use the scale (-100, 1050)-(1500, -50): the plot box is x 0..1400 and
// y 0..1000 with y upwards; a frequency f lies at x = (log10 f - LogFmin) / XDecades * 1400,
// a value v at y = (Log10(v) - YDecLo) / YDecades * 1000 on the left axis (Y2DecLo and
// Y2Decades on the right). The axis state (LogFmin, LogFmax, XDecades, YDecHi, YDecLo,
// YDecades, Y2DecHi, Y2DecLo, Y2Decades) is kept for the cursor read-out.
#include <functional>
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

// Draws "ZR" (impedance and ESR), "CL" (capacitance and inductance, measured solid and actual
// dashed) or "IV" (maximum ripple current and AC voltage) against frequency; hands "S11" and
// "S21" to the S-parameter graph; any other plot type is drawn as "ZR" and becomes "ZR".
// Also places the legend, the title and the condition labels and menus of the plot.
void DrawFrequencyGraph();

// Shows the read-out label pairs of the mask bits (1 frequency, 2 y1, 4 y2, 8 y3, 16 y4,
// 32 y5mon, 64 y6mon) while "&Monitor Freq." is checked, none otherwise; and the cursor line of
// the plot on screen (frqLine, or curLine while the ripple table is shown).
void SetMonitorVisible(vb::Long mask);

// Makes impedance and ESR the plot on screen: read-out captions, calculation, drawing.
void PlotImpedance();

// Redraws the plot on screen with the painter of its PlotType.
void RedrawGraph();

// ---- The other painters and plot commands of the graph window.
void DrawTimeGraph();
void DrawSParameterGraph();
void PlotSParameter();
void DrawRippleGraph();
void DrawCombinedRippleGraph();
void CombineImpedance();
void SetPieceMultiples(vb::Long& ripSetting);

// ---- The model window and the parameter editor of the selected slot PcSel.
// Fills the model window with the slot's equivalent circuit at the model point and shows it
// (netlist runs: at the first point, without showing it); refuses time and ripple plots, the
// combined slot and a ladder that is not of 3, 5 or 9 stages.
void ShowModel();
// Fills the parameter editor for the slot's family and shows it (modeless).
void ShowParameters();
// Fills the parameter editor's boxes for the part of `slot`, which the editor then edits,
// without showing it.
void FillParameters(vb::Integer slot);
// The parameter editor left open follows the plot after a step that changed the plots or the
// selection: a part that left the plot takes it with it; what was typed for its part is taken
// by that part (as OK takes it); then it shows the selected part.
void ParametersFollowPlot();
// The plots moved up or down: the part at slot s now stands at newIndexOf(s), 0 when gone. The
// editor keeps to its part.
void ParametersFollowSlots(const std::function<vb::Integer(vb::Integer)>& newIndexOf);
// The seed workbook of a family letter ("Spice_Seed_MLC.xlsx" for the ceramic "C" and "M",
// "Spice_Seed_Film.xlsx" for "F", "Spice_Seed_Ta.xlsx" for any other).
std::string SeedWorkbookName(const std::string& capType);

}  // namespace lunor
