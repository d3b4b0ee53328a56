// The NetList library seed run of the batch window over the whole shipped catalogue (every style
// of the four types), in process: each part extracted from its data record, calculated at its
// model frequency, shown in the model window and appended by the save to its style's library.
// "netlists/s" is the number of subcircuits in the written libraries over the run's wall-clock
// time. On the build machine: 103 libraries holding 10.68k subcircuits (no part failed) in about
// 0.54-0.71 s, 15-20k netlists/s (while the work file was emptied by replacing it, every save
// waited for the system to write the old one out: 24-40 s on a busy disk, 270-450 netlists/s).
// Set KEEP to keep the libraries in the temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/frmExcel.h"
#include "bench_program_folder.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/vb/App.h"
#include "selection/frmCapType.h"

namespace {

namespace fs = std::filesystem;
using namespace lunor;

void BM_NetListLibrarySeedRunOverTheCatalogue(benchmark::State& state) {
  const fs::path folder =
      bench::BenchProgramFolder("lunor_bench_library", {"CKTs/Netlist/Library Seed"});
  const fs::path out = folder / "CKTs" / "Netlist" / "Library Seed";
  double seconds = 0;
  std::size_t libraries = 0, netlists = 0;
  for (auto _ : state) {
    frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
    w.optSource(1).SetValue(true);
    w.cmdNetLib.SetValue(true);
    const auto start = std::chrono::steady_clock::now();
    w.cmdGo.SetValue(true);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    libraries = netlists = 0;
    for (const auto& e : fs::directory_iterator(out)) {
      ++libraries;
      const std::string text = vb::ReadAllText(e.path().string());
      for (std::size_t at = 0; (at = text.find("\n.SUBCKT ", at)) != std::string::npos; ++at) {
        ++netlists;
      }
    }
    state.SetIterationTime(seconds);
  }
  state.counters["libraries"] = static_cast<double>(libraries);
  state.counters["netlists"] = static_cast<double>(netlists);
  state.counters["netlists/s"] = static_cast<double>(netlists) / seconds;
  vb::UnloadAll();
  if (!std::getenv("KEEP")) fs::remove_all(folder);
}

BENCHMARK(BM_NetListLibrarySeedRunOverTheCatalogue)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
