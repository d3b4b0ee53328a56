// How long the graph waits for its curves: CalculateAllPieces for ten slots of one family at
// 601 points each (100 points per decade over six decades), with the combined slot, as an
// interactive calculation runs it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Impedance_Calc.h"
#include "support/slots.h"

namespace {

using namespace lunor;

void Conditions(float fstart, float fstop) {
  testing::CalculationStart();
  PtsPerDecade = 100;
  Fstart = fstart;
  Fstop = fstop;
  CombineZ = vb::True;
  PieceCount = 10;
}

// Ten parts of the family, differing in capacitance and temperature.
void Slot(vb::Integer p, testing::Family family) {
  testing::Fill(family, p);
  TempC(p) = static_cast<vb::Integer>(-55 + 20 * p);
  MaxTemp(p) = 150;
  LeakR(p) = 1e9f;
  ESL(p) = 0.5f + 0.2f * p;
  MinESR(p) = 0.01f * p;
  CapPF(p) = 1e4f * static_cast<float>(std::pow(2.2, p));
  switch (family) {
    case testing::Family::Ceramic:
      AuxCapPF(p) = 100;
      CapV20(p) = 10;
      BiasV(p) = 5;
      break;
    case testing::Family::Film:
      AuxCapPF(p) = 100;
      break;
    case testing::Family::Tantalum:
      NumRC(p) = 9;
      UseRL(p) = vb::True;
      RL1(p) = 0.05f;
      ESL2(p) = 1;
      RL2(p) = 0.02f;
      ESL3(p) = 0.5f;
      break;
  }
}

void Run(benchmark::State& state, testing::Family family, float fstart, float fstop) {
  Conditions(fstart, fstop);
  for (vb::Integer p = 1; p <= 10; ++p) Slot(p, family);
  for (auto _ : state) {
    if (!CalculateAllPieces() || LastPt != 600) state.SkipWithError("not calculated");
    benchmark::DoNotOptimize(ZMag(0, 300));
  }
  state.counters["points"] =
      benchmark::Counter(10.0 * (LastPt + 1), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CeramicTenSlots(benchmark::State& state) {
  Run(state, testing::Family::Ceramic, 1000, 1e9f);
}
void BM_FilmTenSlots(benchmark::State& state) { Run(state, testing::Family::Film, 100, 1e8f); }
void BM_TantalumTenSlots(benchmark::State& state) {
  Run(state, testing::Family::Tantalum, 100, 1e8f);
}

BENCHMARK(BM_CeramicTenSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmTenSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TantalumTenSlots)->Unit(benchmark::kMillisecond);

}  // namespace
