// The style list and the walk the seed runs make over the selected styles and their records:
// which data files a style's parts come from, in which order, and what is left selected.
#include "batch_fixture.h"

namespace lunor::testing {
namespace {

class SeedWalkTest : public BatchTest {
protected:
  // The part numbers the walk hands over for these styles, in order.
  static std::vector<std::string> Walk(const std::set<std::string>& styles) {
    frmExcelForm& w = frmExcel();
    SelectOnly(styles);
    std::vector<std::string> seen;
    frmExcelForm::SeedWalkSteps steps;
    steps.part = [&](const std::string& pn) { seen.push_back(pn); };
    w.SeedWalk(steps);
    return seen;
  }

  // The part numbers of these files, in file order, that belong to the pattern.
  std::vector<std::string> Expected(const std::vector<std::string>& files,
                                    const std::string& pattern) const {
    std::vector<std::string> out;
    for (const std::string& file : files) {
      for (const std::string& pn : FilePartNumbers(file)) {
        if (vb::Like(pn, pattern)) out.push_back(pn);
      }
    }
    return out;
  }
};

TEST_F(SeedWalkTest, AllFourTypesListFortyEightStylesAllSelected) {
  frmExcelForm& w = OpenWindow();
  w.chkType(2).UserClick();  // film
  EXPECT_EQ(LibTypeMask, 15);
  ASSERT_EQ(w.lstLibrary.ListCount(), 48);
  EXPECT_EQ(w.lstLibrary.SelCount(), 48);
  const std::vector<std::pair<int, const char*>> some = {
      {0, "J358"}, {1, "C0201"}, {16, "BVQ2220"}, {17, "ZEX"}, {27, "UEK718"}, {30, "W655"},
      {47, "W848"}};
  for (const auto& [i, style] : some) EXPECT_EQ(w.lstLibrary.List(static_cast<vb::Integer>(i)), style);
  // Unticking a type drops its styles but keeps its bit.
  w.chkType(2).UserClick();
  EXPECT_EQ(w.lstLibrary.ListCount(), 35);
  EXPECT_EQ(LibTypeMask, 15);
  w.chkType(1).UserClick();  // ceramic
  EXPECT_FALSE(w.fmeDiel.Visible());
  w.chkType(1).UserClick();
  EXPECT_TRUE(w.fmeDiel.Visible());
  EXPECT_EQ(w.lblDiel.Caption(), "Select Dielectrics:");
}

// Where each style's parts come from, in the order the walk takes them.
struct WalkCase {
  const char* style;
  std::vector<std::string> files;
  const char* pattern;  // of the part numbers taken from those files
};

class SeedWalkOrderTest : public SeedWalkTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(SeedWalkOrderTest, TheStylesRecordsComeFromItsFilesInOrder) {
  const WalkCase& c = GetParam();
  frmExcelForm& w = OpenWindow();
  w.chkType(2).UserClick();  // film styles listed too
  const std::vector<std::string> expected = Expected(c.files, c.pattern);
  EXPECT_EQ(Walk({c.style}), expected);
  EXPECT_TRUE(SelectedStyles().empty()) << "a walked style is deselected";
  if (vb::Like(c.style, "C*")) {
    EXPECT_EQ(w.lstDiel.SelCount(), 0) << "each dielectric is deselected when its files are done";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, SeedWalkOrderTest,
    ::testing::Values(
        // A chip style: the three C0G files, then the other dielectrics in the list's order.
        WalkCase{"C0805",
                 {"Data2.Dat", "Data13.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat", "Data15.Dat",
                  "Data16.Dat", "Data4.Dat", "Data5.Dat"},
                 "C0805*"},
        WalkCase{"C1206", {"Data13.Dat"}, "C1206*"},
        // A leadframe stack: its records in Data17.Dat carry the chip style of its size.
        WalkCase{"BVQ1210", {"Data17.Dat"}, "C1210*"},
        // Tantalum and aluminium series through the series table; W616 reads the W610 parts.
        WalkCase{"W610", {"Data1.Dat"}, "W610*"},
        WalkCase{"W616", {"Data1.Dat"}, "W610*"},
        WalkCase{"J358", {"Data1.Dat"}, "J358*"},
        // Film types; the paper type is listed as UEK718.
        WalkCase{"ZEX", {"DataA.Dat"}, "ZEX*"},
        WalkCase{"UEK718", {"DataC.Dat"}, "UEK*"},
        WalkCase{"QBN", {"QBN.Dat"}, "QBN*"},
        WalkCase{"QBT", {}, "QBT*"},  // an empty file: no part
        WalkCase{"C2220", {}, "C2220*"}),  // a style without records in the fixture
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.style; });

TEST_F(SeedWalkTest, StylesAreWalkedInListOrderAndAStopLeavesTheRestSelected) {
  OpenWindow();
  const std::vector<std::string> all = Walk({"J358", "C0805", "W610"});
  const std::vector<std::string> j358 = Expected({"Data1.Dat"}, "J358*");
  ASSERT_FALSE(j358.empty());
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(j358.size())),
            j358);
  EXPECT_EQ(all.back(), Expected({"Data1.Dat"}, "W610*").back());

  // A stop after three parts of the second style.
  frmExcelForm& w = frmExcel();
  SelectOnly({"J358", "C0805", "W610"});
  std::vector<std::string> seen;
  frmExcelForm::SeedWalkSteps steps;
  steps.part = [&](const std::string& pn) {
    seen.push_back(pn);
    if (seen.size() == j358.size() + 3) w.StopRequested = vb::True;
  };
  w.SeedWalk(steps);
  EXPECT_EQ(seen.size(), j358.size() + 3);
  EXPECT_EQ(SelectedStyles(), (std::vector<std::string>{"C0805", "W610"}));
}

TEST_F(SeedWalkTest, AnUnselectedDielectricIsNotWalked) {
  frmExcelForm& w = OpenWindow();
  SelectOnly({"C0805"});
  std::vector<std::string> seen;
  frmExcelForm::SeedWalkSteps steps;
  // While the C0G files are walked the user takes Z5U out of the list.
  steps.part = [&](const std::string& pn) {
    seen.push_back(pn);
    w.lstDiel.SetSelected(6, false);
  };
  w.SeedWalk(steps);
  EXPECT_EQ(seen, Expected({"Data2.Dat", "Data13.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat",
                            "Data15.Dat", "Data16.Dat", "Data4.Dat"},
                           "C0805*"));
}

TEST_F(SeedWalkTest, DielectricFilesChainByStyleKind) {
  frmExcelForm& w = OpenWindow();
  struct Step {
    std::string style;
    std::string from;  // the file just finished ("" for the first)
    std::string next;  // "" for none
    vb::Integer code;
  };
  for (vb::Integer i = 0; i <= 6; ++i) w.lstDiel.SetSelected(i, true);
  w.DielIndex = -1;
  w.CurrentStyle = "C0603*";
  const std::vector<Step> chip = {{"C0603*", "", "Data2.Dat", 1},
                                  {"C0603*", "Data2.Dat", "Data13.Dat", 8},
                                  {"C0603*", "Data13.Dat", "Data21.Dat", 9},
                                  {"C0603*", "Data21.Dat", "Data0.Dat", 2},
                                  {"C0603*", "Data0.Dat", "Data3.Dat", 3},
                                  {"C0603*", "Data3.Dat", "Data15.Dat", 6},
                                  {"C0603*", "Data15.Dat", "Data16.Dat", 7},
                                  {"C0603*", "Data16.Dat", "Data4.Dat", 4},
                                  {"C0603*", "Data4.Dat", "Data5.Dat", 5},
                                  {"C0603*", "Data5.Dat", "", 0}};
  for (const Step& s : chip) {
    std::string file = s.from.empty() ? "" : appPath_ + s.from;
    vb::Integer rec = 7, code = 0;
    w.DielectricDataFile(file, rec, code);
    EXPECT_EQ(file, s.next.empty() ? "" : appPath_ + s.next) << s.from;
    EXPECT_EQ(rec, s.next.empty() ? 0 : 1) << s.from;
    if (!s.next.empty()) { EXPECT_EQ(code, s.code) << s.from; }
  }
  EXPECT_EQ(w.lstDiel.SelCount(), 0);
  // The leadframe file ends its style.
  std::string file = appPath_ + "Data17.Dat";
  vb::Integer rec = 1, code = 0;
  w.DielectricDataFile(file, rec, code);
  EXPECT_EQ(file, "");
  EXPECT_EQ(rec, 0);
}

}  // namespace
}  // namespace lunor::testing
