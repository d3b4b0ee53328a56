// How long the ripple tables take once the sweep is there: for each of ten parts (601 points
// each), the single-frequency table at ten frequencies, and the multi-frequency heating pass and
// table with ten simultaneous components, as the graph recalculates them when a row of its
// ripple table changes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/SpiceMain_Varaibles.h"
#include "platform/host/HeadlessHost.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "support/slots.h"

namespace {

using namespace lunor;

// Ten parts of the family over 1 kHz .. 1 GHz at 100 points per decade, calculated once.
void TenParts(testing::Family family) {
  testing::CalculationStart();
  BatchMode = vb::True;  // no graph window
  PtsPerDecade = 100;
  Fstart = 1e3f;
  Fstop = 1e9f;
  PieceCount = 10;
  for (vb::Integer p = 1; p <= 10; ++p) {
    testing::Fill(family, p);
    // Each part's tables run to the top of its own range: 125 °C for every family here (a PET
    // film of the types that reach it).
    if (family == testing::Family::Film) PN(p) = "YBR10_223K100T3";
    CapPF(p) = 1e4f * static_cast<float>(std::pow(2.2, p));
    VoltLimit(p) = 1000;
    CTT(p) = 50;
    if (family == testing::Family::Tantalum) NumRC(p) = 9;
  }
  CalculateAllPieces();
  // The single-frequency list, and the rows of the frequency/current table (0..9).
  for (vb::Integer e = 0; e <= 10; ++e) {
    RipFreq(e) = static_cast<vb::Single>(1e4 * std::pow(2.0, e));
    RipRowFreq(e) = RipFreq(e);
    RipCurr(e) = 0.1f * static_cast<vb::Single>(e + 1);
  }
}

void SingleFrequency(benchmark::State& state, testing::Family family) {
  vb::ScopedHost host(vb::HeadlessHost::Mode::CommandLine);
  TenParts(family);
  for (auto _ : state) {
    for (vb::Integer p = 1; p <= 10; ++p) {
      PcSel = p;
      CalcRippleTable();
    }
    benchmark::DoNotOptimize(RipTbl(20, 10));
  }
  if (!host.Log().empty() || !(RipTbl(1, 10) > 0)) state.SkipWithError("no table");
}

void MultiFrequency(benchmark::State& state, testing::Family family) {
  vb::ScopedHost host(vb::HeadlessHost::Mode::CommandLine);
  TenParts(family);
  vb::Long mask = 0;
  for (auto _ : state) {
    for (vb::Integer p = 1; p <= 10; ++p) {
      PcSel = p;
      RipPower(10) = 0;
      CalcRippleMultiFreq(mask);
    }
    benchmark::DoNotOptimize(RipScale2);
  }
  if (!host.Log().empty() || RipSel != 10) state.SkipWithError("no table");
}

BENCHMARK_CAPTURE(SingleFrequency, ceramic, testing::Family::Ceramic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleFrequency, film, testing::Family::Film)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MultiFrequency, ceramic, testing::Family::Ceramic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MultiFrequency, film, testing::Family::Film)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MultiFrequency, tantalum, testing::Family::Tantalum)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
