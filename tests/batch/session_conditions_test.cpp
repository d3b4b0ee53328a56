// A batch run models each part as the catalogue has it, whatever the session did before the run
// or the run's earlier parts did: the series R and L a person added on the graph and the graph's
// AC source resistance reach no file, and every part is calculated at the power rise in force
// when the run began, also after a film part (which sets the window's power rise to its own).
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class RunConditionsTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  // A run from the data files of these styles in a mode (its button), files overwritten.
  void SeedRun(vb::CommandButton frmExcelForm::*mode, const std::set<std::string>& styles) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.chkType(2).SetValue(vb::vbChecked);  // film styles listed too
    ChooseSource(1);
    (w.*mode).UserClick();
    if (mode == &frmExcelForm::cmdTouchstone) w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    SelectOnly(styles);
    w.cmdGo.UserClick();
  }

  // Every file of a folder under CKTs, by name, with its bytes.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FilesIn(Ckts() + folder)) {
      files[name] = vb::ReadAllText(Ckts() + folder + name);
    }
    return files;
  }

  // The lines of the seed Touchstone part list by part number.
  std::map<std::string, std::vector<std::string>> ListLines() const {
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& row : CsvRows(Ckts() + "Touchstone_Seed.Dat")) lines[row.at(0)] = row;
    return lines;
  }
};

// What Add RL and the AC source resistance leave in slot 1 (the graph keeps them there after
// the person chose another part to go to the batch window).
void LeaveGraphExperiment() {
  ExtR(1) = 0.01f;  // ohm
  ExtL(1) = 2e-9f;  // henry
  ACROn = vb::True;
  ACSrcR(1) = 5;
}

TEST_F(RunConditionsTest, TheGraphsAddedElementsAndSourceResistanceReachNoFile) {
  const std::set<std::string> styles = {"W610", "ZEX", "QBN"};
  SeedRun(&frmExcelForm::cmdNetlist, styles);
  SeedRun(&frmExcelForm::cmdTouchstone, styles);
  const auto netlists = Files("NetList/Seed/");
  const auto touchstone = Files("Touchstone/Seed/");
  const auto list = ListLines();
  ASSERT_FALSE(netlists.empty());
  ASSERT_EQ(touchstone.size(), netlists.size());
  // No resistor in front of the part (from node 1 to node 2).
  for (const auto& [name, text] : netlists) {
    for (const std::string& line : Lines(text)) {
      std::istringstream words(line);
      std::string element, from, to;
      words >> element >> from >> to;
      EXPECT_FALSE(!element.empty() && element[0] == 'R' && from == "1" && to == "2")
          << name << ": " << line;
    }
  }

  LeaveGraphExperiment();
  SeedRun(&frmExcelForm::cmdNetlist, styles);
  SeedRun(&frmExcelForm::cmdTouchstone, styles);
  for (const auto& [name, text] : Files("NetList/Seed/")) {
    ASSERT_TRUE(netlists.count(name)) << name;
    EXPECT_EQ(text, netlists.at(name)) << name;
  }
  for (const auto& [name, text] : Files("Touchstone/Seed/")) {
    ASSERT_TRUE(touchstone.count(name)) << name;
    EXPECT_EQ(text, touchstone.at(name)) << name;
  }
  EXPECT_EQ(ListLines(), list);
  // The graph's source resistance is the graph's again.
  EXPECT_TRUE(ACROn);
}

TEST_F(RunConditionsTest, EveryPartIsCalculatedAtThePowerRiseTheRunBeganWith) {
  // The rise after each run is the one it began with; the runs' own parts' lines by rise.
  const auto run = [&](const std::set<std::string>& styles) {
    const vb::Single rise = TRise;
    SeedRun(&frmExcelForm::cmdTouchstone, styles);
    EXPECT_EQ(TRise, rise);
    std::map<std::string, std::vector<std::string>> tantalum;
    for (const auto& [pn, line] : ListLines()) {
      if (vb::Like(pn, "W61*")) tantalum[pn] = line;
    }
    return tantalum;
  };
  const auto alone = run({"W610"});
  ASSERT_FALSE(alone.empty());
  EXPECT_EQ(run({"ZEX", "W610"}), alone) << "after a film style";
  EXPECT_EQ(run({"QBN", "ZEX", "W610"}), alone) << "after two film styles";

  // A power rise the person set on the graph holds for every part of the run.
  TRise = 30;
  const auto alone30 = run({"W610"});
  EXPECT_EQ(run({"ZEX", "W610"}), alone30);
  // Item 6, the ripple-current limit at resonance, follows the rise where the part's power
  // (not its voltage rating) sets it.
  int risen = 0;
  for (const auto& [pn, line] : alone) {
    risen += std::stod(alone30.at(pn).at(5)) > std::stod(line.at(5));
  }
  EXPECT_GT(risen, 0);
}

// The part-list run the same: a tantalum row after a film row is calculated as it is alone.
TEST_F(RunConditionsTest, APartListRowIsCalculatedAsItIsAloneAfterFilmRows) {
  std::vector<Row> rows;
  for (const std::string& pn : FilePartNumbers("Data1.Dat")) {
    if (vb::Like(pn, "W610*")) rows.push_back({pn});
  }
  const std::string film = FilePartNumbers("DataA.Dat").at(0);
  const auto run = [&](const std::vector<std::pair<std::string, std::vector<Row>>>& styles) {
    WritePartList("Touchstone", styles);
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.chkType(2).SetValue(vb::vbChecked);
    ChooseSource(0);
    w.cmdTouchstone.UserClick();
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    SelectOnly({"ZEX", "W610"});
    w.cmdGo.UserClick();
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& row : CsvRows(Ckts() + "Touchstone_PartList.Dat")) {
      if (vb::Like(row.at(0), "W61*")) lines[row.at(0)] = row;
    }
    return lines;
  };
  const auto alone = run({{"W610", rows}});
  ASSERT_EQ(alone.size(), rows.size());
  // The worksheet's index in ascending order; the run walks the film style first.
  EXPECT_EQ(run({{"W610", rows}, {"ZEX", {{film}}}}), alone);
}

}  // namespace
}  // namespace lunor::testing
