// The built program's requests hold a part to the normal temperature range the graph window
// shows for the same part: a temperature outside it is said to be outside it, naming the
// window's limits, and the file is written all the same; the limits themselves are inside.
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/SpiceMain.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class TemperatureRangeTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directories(folder_ / "CKTs" / "Simplis");
    fs::create_directories(folder_ / "CKTs" / "Touchstone");
  }

  // The range the window shows for the part (the hottest and coldest items of the graph's
  // temperature menu, "125\xB0C" and "-55\xB0C"), the part typed into the chooser's box of a
  // program started in this process.
  std::pair<std::string, std::string> WindowRange(const std::string& pn) {
    vb::UnloadAll();
    ResetProgramState();
    StartUp();
    frmCapType().txtCommandLine.SetText(pn);
    frmCapType().txtCommandLine_LostFocus();
    EXPECT_EQ(PN(1), pn);
    const frmGraphForm& graph = frmGraph();
    return {graph.mnuTempCk(2).Caption(), graph.mnuTempCk(0).Caption()};
  }
};

// In UTF-8, as the program writes to standard error.
std::string Utf8(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) {
    if (c == '\xB0') {
      out += "\xC2\xB0";
    } else {
      out += c;
    }
  }
  return out;
}

// Every family and every range its windows give: ceramics of each dielectric range and the
// 200 degC chips, tantalum MnO2 series of 125, 150 and 175 degC, polymer tantalum, polymer
// aluminium, and the film types; on every request that writes a file, a degree below and above
// the range and at its two ends.
TEST_F(TemperatureRangeTest, EveryRequestSaysTheRangeTheWindowShows) {
  const char* const parts[] = {
      "C0805C104K5RAC",  "C0201C474K9PAC", "C0402C105Z9VAC", "C0603C224K4NAC", "C0402H471J3GAC",
      "W610C106M016AT",  "W615B474M004AT", "W619A335M004AT", "W830A685M2R5ZT", "W848B685M004ZT",
      "J356V476M2R5ZT",  "ZEJ5.7_102J50",  "YEX5.7_102K50",  "YBR10_223K100T3", "UEJ5.7_101J50",
      "QBNCA102AJ",      "UEK12.7_104M250"};
  struct Road {
    const char* request;
    const char* folder;
    const char* type;
  };
  const Road roads[] = {{"/T", "Touchstone", ".z1p"},
                        {"/N", "NetList", ".CKT"},
                        {"/SIMPLIS", "Simplis", ".CKT"}};
  for (const char* pn : parts) {
    const auto [lo, hi] = WindowRange(pn);
    const int lowest = std::stoi(lo), highest = std::stoi(hi);
    const std::string range =
        Utf8("Normal application temperature is from " + lo + "\r\nthrough " + hi + ".");
    for (const Road& road : roads) {
      for (const int t : {lowest - 1, lowest, highest, highest + 1}) {
        const std::string fields = std::string(pn) + "," + std::to_string(t);
        SCOPED_TRACE(std::string(road.request) + " " + fields + Utf8(" (the window shows " + lo +
                                                                     " to " + hi + ")"));
        const fs::path file = folder_ / "CKTs" / road.folder / (std::string(pn) + road.type);
        fs::remove(file);
        const ProgramRun run = RunProgram({road.request, fields});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(fs::exists(file));
        if (t >= lowest && t <= highest) {
          EXPECT_EQ(run.err, "");
          continue;
        }
        const std::string title = t < lowest ? "Temp <" + lo : "Temp >+" + hi;
        EXPECT_EQ(run.err.rfind(Utf8(title + ": ") + range, 0), 0u) << run.err;
      }
    }
  }
}

}  // namespace
}  // namespace lunor::testing
