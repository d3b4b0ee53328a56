// The Touchstone seed run of the batch window over the whole shipped catalogue (every style of
// the four types), in process, against the time to write the same files alone: the run's .z1p
// files, read into memory, written again through the program's file layer (each beside its
// name, then put in its place). "files/s" is the rate in wall-clock time; "x write alone" is
// the run's time over the time of the writes alone (to be kept within 2). On the build machine:
// 10.68k files (no part failed) in about 27-30 s, the same files written alone in 21-24 s,
// 1.25-1.3 times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

void BM_TouchstoneSeedRunOverTheCatalogue(benchmark::State& state) {
  const fs::path folder =
      bench::BenchProgramFolder("lunor_bench_batch", {"CKTs/Touchstone/Seed"});
  const fs::path out = folder / "CKTs" / "Touchstone" / "Seed";
  double runSeconds = 0, writeSeconds = 0;
  std::size_t files = 0, failed = 0;
  for (auto _ : state) {
    frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
    w.cmdTouchstone.SetValue(true);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    const auto start = std::chrono::steady_clock::now();
    w.cmdGo.SetValue(true);
    runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The same files, written alone.
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& e : fs::directory_iterator(out)) {
      written.emplace_back(e.path().string(), vb::ReadAllText(e.path().string()));
    }
    files = written.size();
    const std::string list = vb::ReadAllText((folder / "CKTs" / "Touchstone_Seed.Dat").string());
    failed = 0;
    for (std::size_t at = 0; (at = list.find("\"--No File--\"", at)) != std::string::npos; ++at) {
      ++failed;
    }
    for (const auto& [path, bytes] : written) fs::remove(path);
    const auto again = std::chrono::steady_clock::now();
    for (const auto& [path, bytes] : written) vb::WriteAllText(path, bytes);
    writeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count();
    state.SetIterationTime(runSeconds);
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["files/s"] = static_cast<double>(files) / runSeconds;
  state.counters["write alone s"] = writeSeconds;
  state.counters["x write alone"] = runSeconds / writeSeconds;
  vb::UnloadAll();
  fs::remove_all(folder);
}

BENCHMARK(BM_TouchstoneSeedRunOverTheCatalogue)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
