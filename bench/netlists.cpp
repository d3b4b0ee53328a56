// How many netlists a batch run can write: for one part of each family in slot 1, the model
// calculated at its one frequency, the model window filled unseen and its netlist saved through
// the save dialog, as a netlist run does for every part of its list. "netlists/s" is the rate in
// wall-clock time (each file is made durable on the disk before it replaces its name).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Impedance_Calc.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "plotting/Spice_Graph_Subs.h"
#include "support/slots.h"
#include "support/temp_folder.h"

namespace {

using namespace lunor;

void NetLists(benchmark::State& state, testing::Family family, vb::Integer stages) {
  const testsupport::TempFolder temp("lunor_bench_netlists");
  const std::filesystem::path folder = temp.path();
  testing::CalculationStart();
  testing::Fill(family, 1);
  if (family == testing::Family::Tantalum) {
    NumRC(1) = stages;
    for (vb::Integer k = 0; k < stages; ++k) RCMult(1, k) = 1;
  }
  AppPath = folder.string() + "/";
  OutFolder = AppPath;
  OutName = "bench";
  VersionText = "Version 1.0.0 ";
  BatchMode = NetListMode = vb::True;
  FixedFreq = 1e6;
  frmSaveList().optConf(frmSaveListForm::kNetListEnds).SetValue(true);
  for (auto _ : state) {
    if (!CalculateAllPieces()) state.SkipWithError("not calculated");
    ShowModel();
    frmModel().cmdList.SetValue(true);
  }
  state.counters["netlists/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CeramicNetList(benchmark::State& state) { NetLists(state, testing::Family::Ceramic, 0); }
void BM_FilmNetList(benchmark::State& state) { NetLists(state, testing::Family::Film, 0); }
void BM_Tantalum3NetList(benchmark::State& state) {
  NetLists(state, testing::Family::Tantalum, 3);
}
void BM_Tantalum9NetList(benchmark::State& state) {
  NetLists(state, testing::Family::Tantalum, 9);
}

BENCHMARK(BM_CeramicNetList)->UseRealTime();
BENCHMARK(BM_FilmNetList)->UseRealTime();
BENCHMARK(BM_Tantalum3NetList)->UseRealTime();
BENCHMARK(BM_Tantalum9NetList)->UseRealTime();

}  // namespace
