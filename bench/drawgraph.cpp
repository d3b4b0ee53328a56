// How long ten parts' curves take to appear: the frequency painter for ten slots of 601 points
// (100 points per decade over six decades) in each frequency plot, and the whole graph load
// (calculation, layout, drawing and read-out) of ten ceramic parts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/forms/Form.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"

namespace {

using namespace lunor;

void StartValues() {
  vb::UnloadAll();
  ResetProgramState();
  Pi = static_cast<vb::Single>(4 * std::atan(1.0));
  Z0 = 50;
  TRise = 20;
  DefTempC = 25;
  GridMask = 15;
  PtsPerDecade = 100;
  FstartCer = 1000;
  FstopCer = 1e9f;
  for (vb::Integer p = 0; p <= 11; ++p) {
    PcMultiple(p) = 1;
    PlotColors(p) = 0x100000 + p;
  }
  frmPlots();
  PieceCount = 10;
  MultiPlotMode = 1;
  Pc = 1;
  PcSel = 1;
}

// Ten series R-L-C curves over 1 kHz .. 1 GHz.
void TenSyntheticSlots() {
  Fstart = 1e3f;
  Fstop = 1e9f;
  LastPt = 600;
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    Freq(i) = static_cast<vb::Single>(std::pow(10.0, 3 + i / 100.0));
  }
  for (vb::Integer p = 1; p <= 10; ++p) {
    PN(p) = "PART" + std::to_string(p);
    const double C = 1e-9 * std::pow(2.2, p), L = 1e-9, R = 0.02;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const double w = 2 * M_PI * Freq(i);
      const double X = w * L - 1 / (w * C);
      ZMag(p, i) = static_cast<vb::Single>(std::hypot(R, X));
      EsrCurve(p, i) = static_cast<vb::Single>(R);
      CMeasCurve(p, i) = static_cast<vb::Single>(X < 0 ? -1 / (w * X) : 0);
      LMeasCurve(p, i) = static_cast<vb::Single>(X > 0 ? X / w : 0);
      CActCurve(p, i) = static_cast<vb::Single>(C);
      LActCurve(p, i) = static_cast<vb::Single>(L);
      ImaxCurve(p, i) = static_cast<vb::Single>(0.1 * std::sqrt(Freq(i) / 1e3));
      VmaxCurve(p, i) = ImaxCurve(p, i) * ZMag(p, i);
    }
  }
  const vb::Integer lo[] = {-2, -2, -11, -11, -2, -2};
  const vb::Integer hi[] = {6, 6, -4, -6, 3, 5};
  for (int k = 0; k < 6; ++k) {
    AxisDecLo(k) = lo[k];
    AxisDecHi(k) = hi[k];
  }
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
    PN(p) = "C0805C" + std::to_string(p) + "04K5RAC";
    CapType(p) = "C";
    DielCode(p) = "R";
    Diel(p) = "X7R";
    CapPF(p) = 1e3f * static_cast<float>(std::pow(2.2, p));
    AuxCapPF(p) = 100;
    MinESR(p) = 0.01f;
    ESL(p) = 0.5f;
    CTT(p) = 100;
    LeakR(p) = 1e9f;
    MaxTemp(p) = 125;
    RatedV(p) = 50;
    VoltLimit(p) = 50;
    CapV20(p) = 50;
    TempC(p) = 25;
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
