// How long ten parts' curves take to appear: each painter for ten slots of 601 points (100
// points per decade over six decades) in every plot type, the whole graph load (calculation,
// layout, drawing and read-out) of ten ceramic parts, and what a person waits for after
// switching the plot type or a condition with the menu (recalculation included).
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

void BM_DrawSParameterGraph(benchmark::State& state, const char* plotType) {
  StartValues();
  TenSyntheticSlots();
  for (vb::Integer p = 1; p <= 10; ++p) {
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      S11dBCurve(p, i) = -40.0f + i * 0.06f + p;
      S21dBCurve(p, i) = -1.0f - i * 0.05f - p;
      S11DegCurve(p, i) = -85.0f + i * 0.28f;
      S21DegCurve(p, i) = 85.0f - i * 0.28f;
    }
  }
  AxisDecLo(6) = 0;
  AxisDecHi(6) = -60;
  AxisDecHi(7) = 90;
  AxisDecLo(7) = -90;
  frmGraph().Show();
  for (auto _ : state) {
    PlotType = plotType;
    DrawSParameterGraph();
    benchmark::DoNotOptimize(frmGraph().pctPlot.Items().size());
  }
  state.counters["items"] = static_cast<double>(frmGraph().pctPlot.Items().size());
}
BENCHMARK_CAPTURE(BM_DrawSParameterGraph, S11, "S11")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSParameterGraph, S21, "S21")->Unit(benchmark::kMillisecond);

void BM_DrawTimeGraph(benchmark::State& state, const char* plotType) {
  StartValues();
  TenSyntheticSlots();
  TimePts = LastPt;
  TimeDecades = 1;
  TimeDecade = 1;
  PulseDecTbl(1, 0) = 2.5e5f;
  PulseDecVal(1, 0) = 5e4f;
  PulseDecTbl(1, 1) = 1e-6f;
  PulseDecTbl(1, 2) = 1e-3f;
  for (vb::Integer p = 1; p <= 10; ++p) {
    for (vb::Integer i = 0; i <= TimePts; ++i) {
      TimeList(i) = 1 / Freq(TimePts - i);
      DvCurve(p, i) = 2e8f * TimeList(i) / p;
    }
  }
  frmGraph().Show();
  for (auto _ : state) {
    PlotType = plotType;
    DrawTimeGraph();
    benchmark::DoNotOptimize(frmGraph().pctPlot.Items().size());
  }
  state.counters["items"] = static_cast<double>(frmGraph().pctPlot.Items().size());
}
BENCHMARK_CAPTURE(BM_DrawTimeGraph, Dv, "Dv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawTimeGraph, Dc, "Dc")->Unit(benchmark::kMillisecond);

// Ten ceramic parts of 601 points on the graph, the read-out on.
void TenCeramicsOnTheGraph() {
  StartValues();
  for (vb::Integer p = 1; p <= 10; ++p) {
    testing::CeramicPart(p, "C0805C" + std::to_string(p) + "04K5RAC",
                         1e3f * static_cast<float>(std::pow(2.2, p)));
    AuxCapPF(p) = 100;
  }
  Fstart = 0;
  PlotType = "ZR";
  GraphLoad();
}

// A plot-type command from the menu, as a person chooses it: each switch recalculates where the
// command does, draws and refreshes the read-out. The commands alternate so that every switch
// is a real change.
void BM_SwitchPlotType(benchmark::State& state, vb::Menu frmGraphForm::*item) {
  TenCeramicsOnTheGraph();
  frmGraphForm& g = frmGraph();
  for (auto _ : state) {
    (g.*item).UserClick();
    g.mnuPlotZR.UserClick();
  }
  state.counters["switches"] = 2;
}
BENCHMARK_CAPTURE(BM_SwitchPlotType, ZR_CL, &frmGraphForm::mnuPlotCap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPlotType, ZR_IV, &frmGraphForm::mnuPlotMaxCur)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPlotType, ZR_Dv, &frmGraphForm::mnuPlotDvDt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPlotType, ZR_Dc, &frmGraphForm::mnuPlotDcDt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPlotType, ZR_S11, &frmGraphForm::mnuPlot_S11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPlotType, ZR_S21, &frmGraphForm::mnuPlot_S21)
    ->Unit(benchmark::kMillisecond);

// A condition command: the temperature presets, alternating, each recalculating the ten parts
// and redrawing.
void BM_SwitchTemperature(benchmark::State& state) {
  TenCeramicsOnTheGraph();
  frmGraphForm& g = frmGraph();
  for (auto _ : state) {
    g.mnuTempCk(0).UserClick();
    g.mnuTempCk(1).UserClick();
  }
  state.counters["switches"] = 2;
}
BENCHMARK(BM_SwitchTemperature)->Unit(benchmark::kMillisecond);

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
