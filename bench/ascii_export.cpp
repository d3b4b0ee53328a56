// How long the export window's OK takes: ten slots of 601 points (100 points per decade over six
// decades) with the combined slot and every element chosen, for each save mode, delimited and in
// fixed fields. The parallel-column layouts are the largest: one file of 601 rows of 178 fields.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/host/HeadlessHost.h"
#include "support/slots.h"
#include "support/temp_folder.h"

namespace {

using namespace lunor;
namespace fs = std::filesystem;

// Ten ceramic parts at 100 points per decade, calculated once.
void TenSlots() {
  testing::GraphStart();
  PtsPerDecade = 100;
  Fstart = 1e3f;
  Fstop = 1e9f;
  CombineZ = vb::True;
  PieceCount = 10;
  MultiPlotMode = kMultiParts;
  for (vb::Integer p = 1; p <= 10; ++p) {
    testing::CeramicPart(p, "C0805C" + std::to_string(p) + "04K5RAC",
                         1e4f * static_cast<float>(std::pow(2.2, p)));
  }
  CalculateAllPieces();
  AsciiDelim = "\xFE";
  AsciiFieldLen = 14;
  AsciiHeaderBits = 63;
  AsciiElemBits = 0xFFFF & ~((1 << 4) | (1 << 8));  // every column (one of each pair)
  AsciiSaveMode = 16;
}

void Export(benchmark::State& state, vb::Integer mode, vb::Integer delim) {
  vb::ScopedHost host(vb::HeadlessHost::Mode::CommandLine);
  TenSlots();
  if (LastPt != 600) state.SkipWithError("not calculated");
  testsupport::TempFolder folder("lunor_bench_export");
  frmGraph().mnuExportAscii_Click();
  frmAsciiForm& w = frmAscii();
  w.dirDir.SetPath(folder.path());
  w.optMult(mode).SetValue(true);
  w.optDelim(delim).SetValue(true);
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    w.Show();
    w.txtName.SetText("bench");
    w.cmdOk.SetValue(true);
    state.PauseTiming();
    bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      bytes += fs::file_size(entry.path());
      fs::remove(entry.path());
    }
    if (bytes == 0) state.SkipWithError("nothing written");
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  vb::UnloadAll();
}

void Register() {
  const char* const modes[] = {"Sequential", "FilePerSlot", "SelectedOnly", "ColumnsByPiece",
                               "ColumnsByElement"};
  for (vb::Integer mode = 0; mode <= 4; ++mode) {
    for (vb::Integer delim : {0, 3}) {
      const std::string name = std::string("BM_Export/") + modes[mode] +
                               (delim == 0 ? "/Comma" : "/FixedField");
      benchmark::RegisterBenchmark(name.c_str(), [mode, delim](benchmark::State& state) {
        Export(state, mode, delim);
      })->Unit(benchmark::kMillisecond);
    }
  }
}

const int kRegistered = (Register(), 0);

}  // namespace
