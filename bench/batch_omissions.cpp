// The plain netlist run from the part list over a block of refused rows, in process: the
// worksheet "NetList" lists the style C0805 as one part number, N rows of text, and the part
// number again, so the run makes two netlists and gives each text row "--No File--" and a line
// of the omissions log NetList_PartList_Omits.TXT. The log holds the lines of an earlier run of
// the same size before the run starts (it grows across runs). "us/row" is the run's wall-clock
// time per refused row; it stays flat from 1,000 to 10,000 rows when each row costs the same
// whatever the log already holds.
#include <benchmark/benchmark.h>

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
  book.SaveAs(path.string());
}

void BM_NetListPartListRunOverRefusedRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const fs::path folder = bench::BenchProgramFolder(
      "lunor_bench_omissions", {"CKTs/NetList/PartList"});
  const fs::path log = folder / "CKTs" / "NetList" / "NetList_PartList_Omits.TXT";
  const QuietHost host;
  double seconds = 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    WritePartList(folder / "CKTs" / "Part List.xlsx", rows);
    // An earlier run's lines (run once, not timed).
    fs::remove(log);
    for (int run = 0; run < 2; ++run) {
      frmExcelForm& w = bench::OpenBatchWindowWithEveryType();
      w.optSource(0).SetValue(true);
      w.cmdNetlist.SetValue(true);
      for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
        w.lstLibrary.SetSelected(i, w.lstLibrary.List(i) == "C0805");
      }
      w.chkIgnoreFile.SetValue(vb::vbChecked);
      const auto start = std::chrono::steady_clock::now();
      w.cmdGo.SetValue(true);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::string text = vb::ReadAllText(log.string());
    lines = 0;
    for (const char c : text) lines += c == '\n';
    state.SetIterationTime(seconds);
  }
  state.counters["log lines"] = static_cast<double>(lines);
  state.counters["us/row"] = seconds * 1e6 / rows;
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
