// "/N" and "/SIMPLIS" on the command line: the netlist in the request's dialect, written without
// a window into the request's folder under its name; the built program's netlist runs in ngspice
// and gives the part's own impedance and ESR at the request's frequency.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/frmSplash.h"
#include "modelview/frmSaveList.h"
#include "modelview_fixture.h"
#include "platform/vb/App.h"
#include "support/ngspice.h"
#include "support/run_tool.h"

namespace lunor::testing {
namespace {

class CommandLineNetListTest : public ModelViewTest {
protected:
  // Starts the program with these arguments as main does; true when the run ended it.
  static bool Run(const std::vector<std::string>& args) {
    vb::App::SetCommandLine(args);
    try {
      frmSplash();
    } catch (const vb::ProgramEnd&) {
      return true;
    }
    return false;
  }

  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyBuiltCatalogue(folder_);
    Accept();
    std::filesystem::create_directories(folder_ / "CKTs" / "NetList");
    std::filesystem::create_directories(folder_ / "CKTs" / "Simplis");
  }
};

TEST_F(CommandLineNetListTest, PlainNetListClosesItsSubcircuit) {
  ASSERT_TRUE(Run({"/N", "C0805C104K5RAC,85,2.5,1000000,plain"}));
  const auto lines = FileLines(appPath_ + "CKTs/NetList/plain.CKT");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], ".SUBCKT C0805C104K5RAC 1 6");
  EXPECT_EQ(lines[1], "* Temp@ 85\xB0" "C, Bias@ 2.5Vdc , Center Freq@ 1.000MHz");
  EXPECT_EQ(lines[2], "* LUNOR Model RLC Cerm.JPG / Spice " + VersionText);
  EXPECT_EQ(lines[3].substr(0, 8), "L1  1 2 ");
  EXPECT_EQ(lines[10], ".ENDS");
  EXPECT_EQ(PN(1), "C0805C104K5RAC");
}

// A sub-folder chosen in the save dialog's folder list (as a person leaves it) does not take a
// run's netlist away from the request's folder.
TEST_F(CommandLineNetListTest, ARunWritesIntoItsOwnFolderWhateverTheDialogShows) {
  const std::filesystem::path netlists = folder_ / "CKTs" / "NetList";
  std::filesystem::create_directories(netlists / "Mine");
  ASSERT_TRUE(Run({"/N", "C0805C104K5RAC,85,2.5,1000000,first"}));
  vb::DirListBox& list = frmSaveList().dirList;
  const vb::Integer mine = list.ListCount() - 1;  // below the open folder, the last entry
  ASSERT_EQ(list.List(mine), (netlists / "Mine").string());
  list.SetListIndex(mine);
  vb::Unload(frmSplash());  // the next start-up, with the save dialog as it was left
  ASSERT_TRUE(Run({"/N", "C0805C104K5RAC,85,2.5,1000000,second"}));
  EXPECT_TRUE(std::filesystem::exists(netlists / "SECOND.CKT"));
  EXPECT_TRUE(std::filesystem::is_empty(netlists / "Mine"));
}

TEST_F(CommandLineNetListTest, SimplisNetListHasItsOwnDialect) {
  ASSERT_TRUE(Run({"/SIMPLIS", "W610C106M016AT,25,0,100000,tant,,3"}));
  const auto lines = FileLines(appPath_ + "CKTs/Simplis/tant.CKT");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], ".SUBCKT W610C106M016AT 1 6");
  EXPECT_EQ(lines[1],
            "*#ASSOC symbol=cap_polar_us category=Capacitors simulator=simetrix|simplis");
  EXPECT_EQ(lines[2], "* Temp@ 25\xB0" "C, Bias@ 0Vdc , Center Freq@ 100.000kHz [x3 Pcs. in "
                      "Parallel]");
  EXPECT_EQ(lines[3], "* LUNOR Model RLC Tant3RC.JPG / Spice " + VersionText);
  EXPECT_EQ(lines.back(), ".ENDS");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "CKTs" / "NetList" / "tant.CKT"));
}

TEST_F(CommandLineNetListTest, ALadderOfNoModelledLengthIsRefused) {
  // The refusal goes to standard error in a run without a window; nothing is written.
  StartUp();
  ASSERT_TRUE(LoadRequest("W610C106M016AT,25,0,100000,odd," + appPath_));
  NumRC(1) = 4;
  MultiPlotMode = 0;
  ModelName = "RLC Tant3RC";
  host_.ExpectMsgBox("only 3, 5 or 9 steps", vb::vbOK, "Model Display Error");
  ShowModel();
  EXPECT_EQ(ModelName, "RLC Tant3RC");
  EXPECT_FALSE(frmModel().Visible());
  EXPECT_EQ(frmModel().lstElem.ListCount(), 0);
}

TEST_F(CommandLineNetListTest, BuiltProgramsNetListReproducesThePartAtItsFrequency) {
  const std::string exe = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "the program is not built";
  const ToolResult r = RunTool({exe, "/N", "C0805C104K5RAC,85,2.5,1000000"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "");
  const std::string netlist =
      appPath_ + "CKTs/NetList/C0805C104K5RAC @85C w2.5Vdc @1.000MHz.CKT";
  ASSERT_TRUE(std::filesystem::exists(netlist));

  // The same part and condition calculated here.
  StartUp();
  ASSERT_TRUE(LoadRequest("C0805C104K5RAC,85,2.5,1000000"));
  MultiPlotMode = 0;
  ASSERT_TRUE(CalculateAllPieces());
  const SpiceRun run = RunSpiceAc(netlist, "C0805C104K5RAC", "lin 1 1e6 1e6", folder_.string());
  ASSERT_TRUE(run.ok) << run.log;
  ASSERT_EQ(run.z.size(), 1u);
  EXPECT_NEAR(std::abs(run.z[0]) / ZMag(1, 0), 1.0, 0.01);
  EXPECT_NEAR(run.z[0].real() / EsrCurve(1, 0), 1.0, 0.01);
}

// A requested tantalum part of small leakage current: the current is rounded and raised to half
// a microampere, so the 4 V part's leakage resistor is 4 V / 0.5 uA; in ngspice the netlist's
// impedance far below the part's corner is that resistor.
TEST_F(CommandLineNetListTest, ARequestedPartsLeakageIsTheRoundedCurrentsResistance) {
  const std::string exe = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "the program is not built";
  const ToolResult r = RunTool({exe, "/N", "W610A475M004AT,25,0,100000,leak"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string netlist = appPath_ + "CKTs/NetList/LEAK.CKT";
  ASSERT_TRUE(std::filesystem::exists(netlist));
  std::vector<std::string> leakage;
  for (const std::string& line : FileLines(netlist)) {
    if (line.size() > 1 && line[0] == 'R' && line.find("8.000E+06") != std::string::npos) {
      leakage.push_back(line);
    }
  }
  EXPECT_EQ(leakage.size(), 1u) << "one resistor of 8.000E+06 ohms";
  const SpiceRun run = RunSpiceAc(netlist, "W610A475M004AT", "lin 1 1e-6 1e-6", folder_.string());
  ASSERT_TRUE(run.ok) << run.log;
  ASSERT_EQ(run.z.size(), 1u);
  EXPECT_NEAR(std::abs(run.z[0]) / 8e6, 1.0, 0.01);
}

}  // namespace
}  // namespace lunor::testing
