// A Cadence or Linear run that does not begin: its question about a list of another condition
// answered Cancel (as Esc and the close box answer it), or the Cadence run from the workbook
// given no list to read. The form is as it was before Go, control for control, Go offered
// again, no file made; Go again, the question answered OK, runs as ever.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "batch_fixture.h"
#include "support/form_state.h"

namespace lunor::testing {
namespace {

struct Road {
  const char* name;
  vb::CommandButton frmExcelForm::*mode;
  vb::Integer source;   // 0 the workbook, 1 the data files
  bool listChosen;      // the Cadence run from the workbook: a list chosen in its list box
  const char* title;    // of the message the run gives before it begins
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

const Road kRoads[] = {
    {"CadenceFromTheWorkbook", &frmExcelForm::cmdCadence, 0, true,
     "Touchstone part list of another condition"},
    {"CadenceFromTheDataFiles", &frmExcelForm::cmdCadence, 1, true,
     "Touchstone part list of another condition"},
    {"LinearFromTheWorkbook", &frmExcelForm::cmdLinear, 0, true,
     "Touchstone part list of another condition"},
    {"LinearFromTheDataFiles", &frmExcelForm::cmdLinear, 1, true,
     "Touchstone part list of another condition"},
    {"CadenceGivenNoList", &frmExcelForm::cmdCadence, 0, false, "No Touchstone part list chosen"},
};

class RunNotBegunTest : public BatchTest, public ::testing::WithParamInterface<Road> {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  // A Touchstone run from the source over C0805 and W610 (parts of 1 uF and more, which the
  // Linear workbook takes) at the temperature, its list kept or not.
  void Touchstone(vb::Integer source, const std::string& temperature, bool list) {
    frmExcelForm& w = ModeForm(&frmExcelForm::cmdTouchstone, source);
    SelectOnly({"C0805", "W610"});
    w.txtTemp.UserSetText(temperature);
    w.chkTouchstone.SetValue(list ? vb::vbChecked : vb::vbUnchecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
  }

  // The road's mode for its source, every type ticked, C0805 alone selected.
  frmExcelForm& RoadsForm(const Road& road) {
    frmExcelForm& w = ModeForm(road.mode, road.source);
    if (road.mode == &frmExcelForm::cmdCadence) SelectOnly({"C0805"});
    if (road.mode == &frmExcelForm::cmdCadence && road.source == 0) {
      w.lstTouchstone.SetListIndex(-1);
      if (road.listChosen) {
        for (vb::Integer i = 0; i < w.lstTouchstone.ListCount(); ++i) {
          if (w.lstTouchstone.List(i) == kPartListListName) w.lstTouchstone.UserClickItem(i);
        }
      }
    }
    return w;
  }
};

TEST_P(RunNotBegunTest, TheFormGoesBackToWhatItWasBeforeGoAndGoRunsAgain) {
  const Road& road = GetParam();
  // The list made at 25 °C, then a run at 85 °C that keeps no list: the runs ask about it.
  Touchstone(road.source, "25", true);
  Touchstone(road.source, "85", false);
  frmExcelForm& w = RoadsForm(road);
  ASSERT_TRUE(w.cmdGo.Enabled());
  const std::map<std::string, std::string> before = FormState(w);
  const FolderState files = StateOfFolder();
  {
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    answering.ExpectMsgBox("", road.listChosen ? vb::vbCancel : vb::vbOK, road.title);
    w.cmdGo.UserClick();
    EXPECT_TRUE(answering.AllAnswered());
  }
  EXPECT_FALSE(w.Running());
  const std::map<std::string, std::string> after = FormState(w);
  for (const auto& [what, value] : before) {
    EXPECT_EQ(after.at(what), value) << what;
  }
  EXPECT_TRUE(w.cmdGo.Enabled()) << "Go is offered again";
  ExpectFolderAsBefore(files, [](const std::string&) { return false; }, road.name);

  if (!road.listChosen) {
    // The list chosen now, Go runs.
    for (vb::Integer i = 0; i < w.lstTouchstone.ListCount(); ++i) {
      if (w.lstTouchstone.List(i) == kPartListListName) w.lstTouchstone.UserClickItem(i);
    }
  }
  // Go again, the question answered OK: the run makes its files.
  vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
  w.cmdGo.UserClick();
  bool asked = false;
  for (const auto& said : answering.Log()) asked = asked || said.title == road.title;
  EXPECT_EQ(asked, road.listChosen);
  EXPECT_GT(w.FilesMade(), 0) << "the run made its files";
}

INSTANTIATE_TEST_SUITE_P(Roads, RunNotBegunTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.name; });

}  // namespace
}  // namespace lunor::testing
