// The Cadence run from the data files over the whole shipped catalogue, made again over the
// libraries an earlier run of the same list left ("Overwrite existing files in path" ticked,
// every dielectric box ticked): what a person does who makes the libraries again after a change.
// The Touchstone part list (a seed run over every style) and the first Cadence run are made
// before the measured run, which is the second Cadence run alone (`CadenceRunAgain`).
//
// Wall-clock time wanders with the machine's load; the figure to hold a change against is the
// count of instructions of the measured run, which callgrind gives the same for the same binary:
//   valgrind --tool=callgrind --toggle-collect='*CadenceRunAgain*'
//     build/bench/bench_batch_cadence --benchmark_filter=CadenceSeedRunOverEarlierLibraries
// (one command line). On the build machine, the measured run over the 5.82k files of the
// earlier libraries: 2.33G instructions when a run told an earlier run's files by reading them
// (listing its folders for each style and reading every device file a DCL list named), 1.83G
// since it decides by the record of what the runs wrote (one listing of each folder, each
// library's scope asked once).
// (the Touchstone run before it takes a few minutes under valgrind; its instructions are not
// counted). Set KEEP to keep the program folder in the temporary folder.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "batch/frmExcel.h"
#include "bench_program_folder.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/forms/Forms.h"
#include "platform/vb/Vb.h"

namespace {

namespace fs = std::filesystem;
using namespace lunor;

// The batch window opened afresh on the Cadence mode from the data files, every dielectric box
// ticked and Overwrite ticked, every style selected.
frmExcelForm& CadenceForm() {
  frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
  w.optSource(1).SetValue(true);
  w.cmdCadence.SetValue(true);
  for (vb::Integer j = 0; j <= 6; ++j) w.chkDiel(j).SetValue(vb::vbChecked);
  w.chkIgnoreFile.SetValue(vb::vbChecked);
  return w;
}

// The measured run, kept out of line so that callgrind can count it alone. With STOP_AROUND set
// (a path) the process makes the file STOP_AROUND.begin and stops itself (SIGSTOP) just before
// the run, and makes STOP_AROUND.end and stops itself just after it, so that a tracer attached
// between the stops (bench/record_cost.sh, strace -c) counts its system calls alone.
void StopAt(const char* mark) {
  const char* around = std::getenv("STOP_AROUND");
  if (around == nullptr) return;
  std::ofstream(std::string(around) + mark) << "\n";
  ::raise(SIGSTOP);
}
[[gnu::noinline]] void CadenceRunAgain(frmExcelForm& w) {
  StopAt(".begin");
  w.cmdGo.SetValue(true);
  StopAt(".end");
}

double ProcessorSeconds() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void BM_CadenceSeedRunOverEarlierLibraries(benchmark::State& state) {
  const fs::path folder = bench::BenchProgramFolder(
      "lunor_bench_cadence", {"CKTs/Touchstone/Seed", "CKTs/Cadence/Seed"});
  {
    frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
    w.optSource(1).SetValue(true);
    w.cmdTouchstone.SetValue(true);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    w.cmdGo.SetValue(true);
  }
  CadenceForm().cmdGo.SetValue(true);  // the earlier libraries
  std::size_t files = 0;
  for (auto _ : state) {
    frmExcelForm& w = CadenceForm();
    const auto start = std::chrono::steady_clock::now();
    const double processor = ProcessorSeconds();
    CadenceRunAgain(w);
    state.counters["processor s"] = ProcessorSeconds() - processor;
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    files = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder / "CKTs" / "Cadence" / "Seed")) {
      files += e.is_regular_file() ? 1 : 0;
    }
  }
  state.counters["files"] = static_cast<double>(files);
  vb::UnloadAll();
  if (!std::getenv("KEEP")) fs::remove_all(folder);
}

BENCHMARK(BM_CadenceSeedRunOverEarlierLibraries)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
