// The Touchstone seed run of the batch window over the whole shipped catalogue (every style of
// the four types), in process, against its two halves measured apart in the same process:
//   "calc alone s"  the same walk over the styles' data records with, for every part, what the
//                   run computes (the request that loads the part, the calculation for the
//                   impedance) and nothing written;
//   "write alone s" the run's .z1p files, read into memory, written again through the program's
//                   file layer (each beside its name, then put in its place).
// "x calc+write" is the run's time over the sum of the two, to be kept within 1.3; what lies
// between is the run's own work: the numbers of the rows as text, the list lines, the window.
// Each time is the best of three rounds. On the build machine (shared with other builds, under
// a load of 3-9 on 8 processors; the figures wander with it), 10.68k files, no part failed,
// runs of the program before and after taken in turns: the run 2.05-2.12 s, the calculation
// alone 1.12-1.17 s, the writes alone 0.53-0.57 s, 1.20-1.24 times their sum. Before (the same
// turns) the run 1.98-2.21 s, the calculation 1.05-1.18 s, the writes 0.47-0.59 s, 1.25-1.31
// times (once 1.57 at a busier moment). What the rows' numbers made text cost was cut by
// keeping each frequency's text for the next file of the same sweep (a third of the numbers),
// by writing each row into one buffer of characters with no string per number, and by
// rounding the five shown digits with a constant divisor; what is left between the halves is
// mostly the impedance's phase (an arc tangent a row), the file opened by its name, and the
// list lines. Earlier, under a load of 15-20: the run 2.06-2.58 s, 1.28-1.39 times; before the
// run computed only what it writes and looked each file up once (single rounds): the run
// 3.18 s, the calculation 1.57 s, the writes 0.59 s, 1.47 times.
// The catalogue is copied from the built program folder into a folder of the bench's own in the
// temporary folder (TMPDIR), so two builds' runs kept apart by TMPDIR do not meet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "bench_program_folder.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"

namespace {

namespace fs = std::filesystem;
using namespace lunor;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seed run's walk with its calculation and without its files: the steps of the run's part
// step that decide and compute, none that write. Gives the number of parts calculated.
long CalculateAlone(frmExcelForm& w) {
  const RunValues v = ReadRunValues(w);
  long calculated = 0;
  frmExcelForm::SeedWalkSteps steps;
  steps.listEnd = [](int) { return false; };
  steps.part = [&](const std::string& recordPN) {
    SRF(1) = ZatSR(1) = CatSR(1) = ESLatSR(1) = ImaxAtSR(1) = 0;
    std::string pn = recordPN;
    bool cut = false;
    for (const char* marker : {"*", "#", "+", "?"}) {
      if (vb::Right(pn, 1) == marker) {
        pn = HeadOf(pn, 0, marker);
        cut = true;
        break;
      }
    }
    if (!cut && vb::InStr(pn, "(") > 0) pn = HeadOf(pn, 0, "(");
    BatchMode = vb::True;
    const std::string modelName = pn;
    if (vb::Like(pn, "*####")) pn = vb::Left(pn, vb::Len(pn) - 4);
    StatusLog = "";
    if (!RefusedPartNumber(pn).empty()) return;
    if (AliasSeries) pn = "W610" + vb::Mid(pn, 5);
    MultiPlotMode = kBatchRecordRun;
    TouchstoneMode = vb::True;
    CmdNetListExtraction("/T", {pn, v.temperature, v.bias, "", modelName, v.path});
    if (!BatchMode) {
      BatchMode = vb::True;
      return;
    }
    MultiPlotMode = kBatchTouchstoneRun;
    Fstop = vb::Like(CapType(1).str(), "[CL]") ? (CapPF(1) > 100 ? v.stopHighCerm : v.stopLowCerm)
                                               : v.stopOther;
    Fstart = Fstop / 1e6f;
    if (CalculateAllPieces(CurveNeeds::Impedance)) ++calculated;
  };
  w.SeedWalk(steps);
  return calculated;
}

void BM_TouchstoneSeedRunOverTheCatalogue(benchmark::State& state) {
  const fs::path folder =
      bench::BenchProgramFolder("lunor_bench_batch", {"CKTs/Touchstone/Seed"});
  const fs::path out = folder / "CKTs" / "Touchstone" / "Seed";
  // The shared machine's load makes single timings wander: each of the three is taken as the
  // best of a few rounds, every round beginning with an empty output folder.
  constexpr int kRounds = 3;
  double runSeconds = 1e9, writeSeconds = 1e9, calcSeconds = 1e9;
  std::size_t files = 0, failed = 0;
  long calculated = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
      frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
      w.cmdTouchstone.SetValue(true);
      w.chkTouchstone.SetValue(vb::vbChecked);
      w.chkIgnoreFile.SetValue(vb::vbChecked);
      const auto start = std::chrono::steady_clock::now();
      w.cmdGo.SetValue(true);
      runSeconds = std::min(runSeconds, SecondsSince(start));

      // The same files, written alone.
      std::vector<std::pair<std::string, std::string>> written;
      for (const auto& e : fs::directory_iterator(out)) {
        written.emplace_back(e.path().string(), vb::ReadAllText(e.path().string()));
      }
      files = written.size();
      const std::string list =
          vb::ReadAllText((folder / "CKTs" / "Touchstone_Seed.Dat").string());
      failed = 0;
      for (std::size_t at = 0; (at = list.find("\"--No File--\"", at)) != std::string::npos;
           ++at) {
        ++failed;
      }
      for (const auto& [path, bytes] : written) fs::remove(path);
      const auto again = std::chrono::steady_clock::now();
      for (const auto& [path, bytes] : written) {
#if __has_include("platform/files/OutputPath.h")
        vb::WriteAllText(vb::OutputPath(path), bytes);
#else
        vb::WriteAllText(path, bytes);  // an earlier commit's writer, measured against this one
#endif
      }
      writeSeconds = std::min(writeSeconds, SecondsSince(again));

      // The same parts, calculated alone, in a window opened afresh.
      frmExcelForm& fresh = bench::OpenBatchWindowWithEveryType();
      fresh.cmdTouchstone.SetValue(true);
      const auto calc = std::chrono::steady_clock::now();
      calculated = CalculateAlone(fresh);
      calcSeconds = std::min(calcSeconds, SecondsSince(calc));
    }
    state.SetIterationTime(runSeconds);
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["calculated"] = static_cast<double>(calculated);
  state.counters["files/s"] = static_cast<double>(files) / runSeconds;
  state.counters["calc alone s"] = calcSeconds;
  state.counters["write alone s"] = writeSeconds;
  state.counters["x calc+write"] = runSeconds / (calcSeconds + writeSeconds);
  vb::UnloadAll();
  fs::remove_all(folder);
}

BENCHMARK(BM_TouchstoneSeedRunOverTheCatalogue)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
