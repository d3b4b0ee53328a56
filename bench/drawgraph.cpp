// How long ten parts' curves take to appear: the frequency painter for ten slots of 601 points
// (100 points per decade over six decades) in each frequency plot, and the whole graph load
// (calculation, layout, drawing and read-out) of ten ceramic parts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "platform/forms/Form.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "support/slots.h"

namespace {

using namespace lunor;

void StartValues() {
  testing::GraphStart();
  PtsPerDecade = 100;
  FstopCer = 1e9f;
  PieceCount = 10;
  MultiPlotMode = kMultiParts;
}

// Ten series R-L-C curves over 1 kHz .. 1 GHz.
void TenSyntheticSlots() {
  testing::WriteCurves({10, 100, [](vb::Integer p) { return 1e-9 * std::pow(2.2, p); }, 0.02, 1,
                        {-2, -2, -11, -11, -2, -2}, {6, 6, -4, -6, 3, 5}});
  for (vb::Integer p = 1; p <= 10; ++p) PN(p) = "PART" + std::to_string(p);
}

void BM_DrawFrequencyGraph(benchmark::State& state, const char* plotType) {
  StartValues();
  TenSyntheticSlots();
  frmGraph().Show();
  for (auto _ : state) {
    PlotType = plotType;
    DrawFrequencyGraph();
    benchmark::DoNotOptimize(frmGraph().pctPlot.Items().size());
  }
  state.counters["items"] = static_cast<double>(frmGraph().pctPlot.Items().size());
}
BENCHMARK_CAPTURE(BM_DrawFrequencyGraph, ZR, "ZR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFrequencyGraph, CL, "CL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFrequencyGraph, IV, "IV")->Unit(benchmark::kMillisecond);

// Ten ceramic parts from the part window to the drawn graph.
void BM_GraphLoadTenCeramics(benchmark::State& state) {
  StartValues();
  for (vb::Integer p = 1; p <= 10; ++p) {
    testing::CeramicPart(p, "C0805C" + std::to_string(p) + "04K5RAC",
                         1e3f * static_cast<float>(std::pow(2.2, p)));
    AuxCapPF(p) = 100;
  }
  for (auto _ : state) {
    Fstart = 0;
    PlotType = "ZR";
    GraphLoad();
  }
  state.counters["points"] = LastPt + 1;
}
BENCHMARK(BM_GraphLoadTenCeramics)->Unit(benchmark::kMillisecond);

}  // namespace
