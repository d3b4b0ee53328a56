// The plain netlist run from the part list over a block of refused rows, in process: the
// worksheet "NetList" lists the style C0805 as one part number, N rows of text, and the part
// number again, so the run makes two netlists and gives each text row "--No File--" and a line
// of the omissions log NetList_PartList_Omits.TXT. The log holds the lines of an earlier run of
// the same size before the run starts (it grows across runs). "us/row" is what the refused rows
// add to the run's wall-clock time, per row: the run's time less that of the same run over the
// two part numbers alone, over N; it stays flat from 1,000 to 10,000 rows when each row costs
// the same whatever the log already holds. Each time is the best of three runs. On the build
// machine (shared with other builds, under a load of 15-20 on 8 processors): 10-12 us a row at
// 1,000 rows and 8-9 at 10,000 (the run 0.02 s and 0.09 s). Before, while the run opened the
// log, copied it whole beside itself and renamed the copy in place for every refused row, its
// time grew with the square of the rows: 1,330-1,870 us a row at 1,000 rows, 2,310-2,580 at
// 10,000 (the run 1.4-1.9 s and 23-26 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/frmExcel.h"
#include "bench_program_folder.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/Vb.h"
#include "platform/workbook/Workbook.h"

namespace {

namespace fs = std::filesystem;
using namespace lunor;

// Answers every message with OK, quietly (a run that refuses many rows names them all).
class QuietHost : public vb::ScopedHost {
public:
  QuietHost() : vb::ScopedHost(Mode::CommandLine) {}
  int MsgBox(const std::string&, int buttons, const std::string&) override {
    return (buttons & 7) == vb::vbYesNo ? vb::vbYes : vb::vbOK;
  }
};

void WritePartList(const fs::path& path, int refusedRows) {
  vb::xl::Workbook book = vb::xl::Workbook::Create({"NetList"});
  vb::xl::Worksheet& sheet = book.Sheet("NetList");
  sheet.SetText(8, 9, "C0805");
  sheet.SetNumber(8, 11, 8);
  const std::string part = "C0805C104K5RAC";
  sheet.SetText(8, 1, part);
  for (int k = 1; k <= refusedRows; ++k) sheet.SetText(8 + k, 1, "note " + std::to_string(k));
  sheet.SetText(9 + refusedRows, 1, part);
  book.SaveAs(vb::OutputPath(path.string()));
}

// The netlist run from the part list over the C0805 block of the workbook, C0805 alone
// selected; its wall-clock time in seconds.
double TimedRun() {
  frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
  w.optSource(0).SetValue(true);
  w.cmdNetlist.SetValue(true);
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    w.lstLibrary.SetSelected(i, w.lstLibrary.List(i) == "C0805");
  }
  w.chkIgnoreFile.SetValue(vb::vbChecked);
  const auto start = std::chrono::steady_clock::now();
  w.cmdGo.SetValue(true);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NetListPartListRunOverRefusedRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const fs::path folder = bench::BenchProgramFolder(
      "lunor_bench_omissions", {"CKTs/NetList/PartList"});
  const fs::path book = folder / "CKTs" / "Part List.xlsx";
  const fs::path log = folder / "CKTs" / "NetList" / "NetList_PartList_Omits.TXT";
  const QuietHost host;
  double seconds = 0, alone = 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    // Each time an earlier run's lines, then the run timed.
    WritePartList(book, rows);
    seconds = alone = 1e9;
    for (int round = 0; round < 3; ++round) {
      fs::remove(log);
      TimedRun();
      seconds = std::min(seconds, TimedRun());
    }
    const std::string text = vb::ReadAllText(log.string());
    lines = 0;
    for (const char c : text) lines += c == '\n';
    // The run over the two part numbers alone.
    WritePartList(book, 0);
    for (int round = 0; round < 3; ++round) alone = std::min(alone, TimedRun());
    state.SetIterationTime(seconds);
  }
  state.counters["log lines"] = static_cast<double>(lines);
  state.counters["us/row"] = (seconds - alone) * 1e6 / rows;
  vb::UnloadAll();
  if (!std::getenv("KEEP")) fs::remove_all(folder);
}

BENCHMARK(BM_NetListPartListRunOverRefusedRows)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
