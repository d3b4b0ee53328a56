// How long the combined ripple plot takes to follow a change, with ten parts on the graph and
// ten rows in the frequency/current table: a row's current typed anew and "&Continue" (the row
// evaluated, every row's power again, the combined table, the plot drawn, the read-out), and a
// condition change (the ten parts calculated again, then the same). Both should fit in a frame
// (16 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "support/slots.h"

namespace {

using namespace lunor;

// Ten ceramic parts over 1 kHz .. 1 GHz at 100 points per decade, part 5 selected, and ten rows
// of 10 kHz .. 5.12 MHz with currents the part carries, the combined plot on screen.
frmGraphForm& TenPartsTenRows() {
  testing::GraphStart();
  PtsPerDecade = 100;
  Fstart = 1e3f;
  Fstop = 1e9f;
  PieceCount = 10;
  MultiPlotMode = kMultiParts;
  for (vb::Integer p = 1; p <= 10; ++p) {
    testing::Ceramic(p);
    CapPF(p) = 1e4f * static_cast<float>(std::pow(2.2, p));
    VoltLimit(p) = 1000;
  }
  PcSel = 5;
  Pc = 5;
  CalculateAllPieces();
  frmGraphForm& g = frmGraph();
  g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
  for (vb::Integer k = 0; k <= 9; ++k) {
    g.cmbF(k).SetText(FormatFrequencyShort(static_cast<vb::Single>(1e4 * std::pow(2.0, k)), " "));
    g.cmbF_LostFocus(k);
    g.cmbI(k).SetText(vb::CStr(static_cast<vb::Single>(0.05 * (k + 1))) + " A");
    g.cmbI_LostFocus(k);
  }
  g.cmdContRip_Click();
  return g;
}

void RowChangedAndContinue(benchmark::State& state) {
  vb::ScopedHost host(vb::HeadlessHost::Mode::CommandLine);
  frmGraphForm& g = TenPartsTenRows();
  int n = 0;
  for (auto _ : state) {
    g.cmbI(3).SetText(++n % 2 ? "0.25 A" : "0.2 A");
    g.cmbI_LostFocus(3);
    g.cmdContRip_Click();
    const double rise = RipScale2;  // a copy: the program-wide value stays untouched
    benchmark::DoNotOptimize(rise);
  }
  if (PlotType != "iRipple" || !(RipScale2 > 0) || !host.Log().empty()) {
    state.SkipWithError("no combined plot");
  }
}

void ConditionChanged(benchmark::State& state) {
  vb::ScopedHost host(vb::HeadlessHost::Mode::CommandLine);
  frmGraphForm& g = TenPartsTenRows();
  for (auto _ : state) {
    // What a condition command does in the combined plot.
    CalculateAllPieces();
    g.RecalcCombinedRipple();
    DrawCombinedRippleGraph();
    CursorX = -1;
    g.MouseTestRip();
    const double rise = RipScale2;  // a copy: the program-wide value stays untouched
    benchmark::DoNotOptimize(rise);
  }
  if (PlotType != "iRipple" || !(RipScale2 > 0) || !host.Log().empty()) {
    state.SkipWithError("no combined plot");
  }
}

BENCHMARK(RowChangedAndContinue)->Unit(benchmark::kMillisecond);
BENCHMARK(ConditionChanged)->Unit(benchmark::kMillisecond);

}  // namespace
