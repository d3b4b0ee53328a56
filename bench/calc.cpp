// How long the graph waits for its curves: CalculateAllPieces for ten slots of one family at
// 601 points each (100 points per decade over six decades), with the combined slot, as an
// interactive calculation runs it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Impedance_Calc.h"

namespace {

using namespace lunor;

void Conditions(float fstart, float fstop) {
  ResetProgramState();
  Pi = static_cast<vb::Single>(4 * std::atan(1.0));
  Z0 = 50;
  TRise = 20;
  DefTempC = 25;
  PtsPerDecade = 100;
  Fstart = fstart;
  Fstop = fstop;
  FstartCer = 1000;
  FstopCer = 1e8f;
  FstartTa = 100;
  FstopTa = 1e7f;
  CombineZ = vb::True;
  PieceCount = 10;
  Pc = 1;
  PcSel = 1;
}

// Ten parts of the family, differing in capacitance and temperature.
void Slot(vb::Integer p, char family) {
  PcMultiple(p) = 1;
  TempC(p) = static_cast<vb::Integer>(-55 + 20 * p);
  MaxTemp(p) = 150;
  LeakR(p) = 1e9f;
  ESL(p) = 0.5f + 0.2f * p;
  MinESR(p) = 0.01f * p;
  CapPF(p) = 1e4f * static_cast<float>(std::pow(2.2, p));
  switch (family) {
    case 'C':
      PN(p) = "C0805C104K5RAC";
      CapType(p) = "C";
      DielCode(p) = "R";
      Diel(p) = "X7R";
      AuxCapPF(p) = 100;
      CTT(p) = 100;
      RatedV(p) = 50;
      CapV20(p) = 10;
      BiasV(p) = 5;
      break;
    case 'F':
      PN(p) = "YEXA104K1";
      CapType(p) = "F";
      Diel(p) = "PET";
      AuxCapPF(p) = 100;
      CTT(p) = 50;
      RatedV(p) = 100;
      FreqNodeHi(p) = 6;
      FreqNodeLo(p) = 1;
      break;
    default:
      PN(p) = "W610B106K016";
      CapType(p) = "W";
      SeriesR(p) = 0.01f;
      CasePower(p) = 0.1f;
      NumRC(p) = 9;
      FreqNodeLo(p) = 3;
      FreqNodeHi(p) = 5;
      RatedV(p) = 16;
      UseRL(p) = vb::True;
      RL1(p) = 0.05f;
      ESL2(p) = 1;
      RL2(p) = 0.02f;
      ESL3(p) = 0.5f;
      break;
  }
}

void Run(benchmark::State& state, char family, float fstart, float fstop) {
  Conditions(fstart, fstop);
  for (vb::Integer p = 1; p <= 10; ++p) Slot(p, family);
  for (auto _ : state) {
    if (!CalculateAllPieces() || LastPt != 600) state.SkipWithError("not calculated");
    benchmark::DoNotOptimize(ZMag(0, 300));
  }
  state.counters["points"] =
      benchmark::Counter(10.0 * (LastPt + 1), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CeramicTenSlots(benchmark::State& state) { Run(state, 'C', 1000, 1e9f); }
void BM_FilmTenSlots(benchmark::State& state) { Run(state, 'F', 100, 1e8f); }
void BM_TantalumTenSlots(benchmark::State& state) { Run(state, 'W', 100, 1e8f); }

BENCHMARK(BM_CeramicTenSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmTenSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TantalumTenSlots)->Unit(benchmark::kMillisecond);

}  // namespace
