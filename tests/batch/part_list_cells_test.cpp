// Part numbers typed into a worksheet with a blank before or after them: every run from the
// part-list workbook reads them as a request does, without the blanks at their ends, so such a
// row neither ends its style's block nor loses its file: each row of the block gets its file,
// named in its row (and in the Touchstone part list with the part number as read).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

struct CellsRun {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  const char* sheet;
  char column;  // where the run names a row's file
};

void PrintTo(const CellsRun& r, std::ostream* out) { *out << r.name; }

class PartListCellsTest : public BatchTest, public ::testing::WithParamInterface<CellsRun> {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
    for (const std::string& pn : FilePartNumbers("Data3.Dat")) {
      if (parts_.size() < 3 && vb::Like(pn, "C0805*")) parts_.push_back(pn);
    }
    ASSERT_EQ(parts_.size(), 3u);
    std::sort(parts_.begin(), parts_.end());
    // The second with a blank before it, the third with one after it.
    typed_ = {parts_[0], " " + parts_[1], parts_[2] + " "};
    std::vector<std::string> sheets = {"Touchstone"};
    if (sheets[0] != GetParam().sheet) sheets.push_back(GetParam().sheet);
    vb::xl::Workbook book = vb::xl::Workbook::Create(sheets);
    for (const std::string& name : sheets) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      sheet.SetText(8, 9, "C0805");
      sheet.SetNumber(8, 11, 8);
      for (int k = 0; k < 3; ++k) sheet.SetText(8 + k, 1, typed_[static_cast<std::size_t>(k)]);
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  // The run of a mode over the style, its files named in the workbook.
  static void RunMode(vb::CommandButton frmExcelForm::*button, bool list,
                      const std::string& style = "C0805") {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(0);
    (w.*button).UserClick();
    if (list) w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkXlsRec.SetValue(vb::vbChecked);
    w.optFileType(0).SetValue(true);
    SelectOnly({style});
    w.cmdGo.UserClick();
  }

  std::vector<std::string> parts_;
  std::vector<std::string> typed_;
};

TEST_P(PartListCellsTest, EveryRowOfTheBlockGetsItsFile) {
  const CellsRun& r = GetParam();
  const bool touchstone = r.button == &frmExcelForm::cmdTouchstone;
  const bool cadence = r.button == &frmExcelForm::cmdCadence;
  // The Cadence run works from the Touchstone run's part list.
  if (touchstone || cadence) RunMode(&frmExcelForm::cmdTouchstone, true);
  // A Cadence run that makes every file says only which list it read.
  if (cadence) host_.ExpectMsgBox(ListReadNote("Touchstone_PartList.Dat"), vb::vbOK);
  if (!touchstone) RunMode(r.button, false);

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  for (int k = 0; k < 3; ++k) {
    const std::string at =
        std::string(r.sheet) + "!" + std::string(1, r.column) + std::to_string(8 + k);
    const std::string named = cells.count(at) ? cells.at(at) : "(empty)";
    EXPECT_NE(named, "(empty)") << at << " of \"" << typed_[static_cast<std::size_t>(k)] << "\"";
    EXPECT_NE(named, "'--No File--'") << at;
  }
  if (touchstone) {
    std::vector<std::string> listed;
    for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) {
      listed.push_back(line.at(0));
      EXPECT_NE(line.at(1), "--No File--") << line.at(0) << ": " << line.at(10);
    }
    EXPECT_EQ(listed, parts_);
    for (const std::string& pn : parts_) {
      EXPECT_TRUE(fs::exists(Ckts() + "Touchstone/PartList/" + pn + ".z1p")) << pn;
    }
  }
}

// A person's workbook whose style index is not in order (C0603 entered after C0805): the run
// over the style listed out of order finds its rows, where a scan that stopped at the first
// entry past it said the styles had no part rows.
TEST_P(PartListCellsTest, AStyleEnteredOutOfOrderInTheIndexIsFound) {
  const CellsRun& r = GetParam();
  std::string c0603;
  for (const std::string& pn : FilePartNumbers("Data3.Dat")) {
    if (c0603.empty() && vb::Like(pn, "C0603*")) c0603 = pn;
  }
  ASSERT_FALSE(c0603.empty());
  std::vector<std::string> sheets = {"Touchstone"};
  if (sheets[0] != r.sheet) sheets.push_back(r.sheet);
  vb::xl::Workbook book = vb::xl::Workbook::Create(sheets);
  for (const std::string& name : sheets) {
    vb::xl::Worksheet& sheet = book.Sheet(name);
    sheet.SetText(8, 9, "C0805");
    sheet.SetNumber(8, 11, 8);
    sheet.SetText(9, 9, "C0603");
    sheet.SetNumber(9, 11, 12);
    for (int k = 0; k < 3; ++k) sheet.SetText(8 + k, 1, parts_[static_cast<std::size_t>(k)]);
    sheet.SetText(12, 1, c0603);
  }
  book.SaveAs(vb::OutputPath(PartListPath()));

  const bool touchstone = r.button == &frmExcelForm::cmdTouchstone;
  const bool cadence = r.button == &frmExcelForm::cmdCadence;
  if (touchstone || cadence) RunMode(&frmExcelForm::cmdTouchstone, true, "C0603");
  if (cadence) host_.ExpectMsgBox(ListReadNote("Touchstone_PartList.Dat"), vb::vbOK);
  if (!touchstone) RunMode(r.button, false, "C0603");

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const std::string at = std::string(r.sheet) + "!" + std::string(1, r.column) + "12";
  const std::string named = cells.count(at) ? cells.at(at) : "(empty)";
  EXPECT_NE(named, "(empty)") << at << " of " << c0603;
  EXPECT_NE(named, "'--No File--'") << at;
  // The other style's rows were not asked for.
  const std::string other = std::string(r.sheet) + "!" + std::string(1, r.column) + "8";
  EXPECT_EQ(cells.count(other), 0u) << other;
}

INSTANTIATE_TEST_SUITE_P(
    EachRun, PartListCellsTest,
    ::testing::Values(
        CellsRun{"Touchstone", &frmExcelForm::cmdTouchstone, "Touchstone", 'B'},
        CellsRun{"S_Param", &frmExcelForm::cmdSParm, "S_Param", 'B'},
        CellsRun{"NetList", &frmExcelForm::cmdNetlist, "NetList", 'B'},
        CellsRun{"Library", &frmExcelForm::cmdNetLib, "NetList", 'C'},
        CellsRun{"Cadence", &frmExcelForm::cmdCadence, "Cadence", 'B'}),
    [](const ::testing::TestParamInfo<CellsRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lunor::testing
