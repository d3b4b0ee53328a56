// Part rows that fail alone, in each part-list run: the row is marked "--No File--" with its
// reason where the run gives reasons, and the run goes on with the next row. Column E, the
// count of pieces in parallel: a text that is no number stands for a single piece; a count of
// 0, below 0 or past 32767 refuses its row. A part number too long for a file name refuses its
// row.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "netlist_fixture.h"

namespace lunor::testing {
namespace {

struct CountRun {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  const char* sheet;
  char resultColumn;  // where the run writes the made file's (or library's) name
  const char* log;    // under CKTs, the list or log that names a failed part ("" none)
};

class PartRowTest : public NetListRunTest, public ::testing::WithParamInterface<CountRun> {
protected:
  // The run's mode chosen with the workbook source, file names recorded, only `style` selected.
  frmExcelForm& Prepare(const CountRun& run, const std::string& style = "W610") {
    MakeModeFolders();
    frmExcelForm& w = OpenWindow();
    ChooseSource(0);
    // The film styles are listed too.
    if (w.chkType(2).Value() != vb::vbChecked) w.chkType(2).UserClick();
    (w.*(run.button)).UserClick();
    w.chkXlsRec.SetValue(vb::vbChecked);
    // The Touchstone run's list of parts, made new.
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly({style});
    return w;
  }
  // What the run wrote into its result column for a row ("(empty)" for nothing).
  std::string Result(const CountRun& run, int row) const {
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    const auto it =
        cells.find(std::string(run.sheet) + "!" + run.resultColumn + std::to_string(row));
    return it == cells.end() ? std::string("(empty)") : it->second;
  }
};

TEST_P(PartRowTest, ATextIsOnePieceAndABadCountRefusesOnlyItsRow) {
  const CountRun& run = GetParam();
  const std::vector<std::string> parts = FirstParts("Data1.Dat", "W610*", 4);
  ASSERT_EQ(parts.size(), 4u);
  // Rows 8 to 11.
  WritePartList(run.sheet, {{"W610",
                             {{parts[0], "two"}, {parts[1], "0"}, {parts[2], "-2"},
                              {parts[3], "40000"}}}});
  frmExcelForm& w = Prepare(run);
  host_.ExpectMsgBox("Rows of the worksheet \"" + std::string(run.sheet) + "\" were left out:",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  const std::string shown = host_.Log().back().text;
  for (const char* said : {"Row 9: ", "cell E9 (0) is not a whole number from 1 to 32767",
                           "Row 10: ", "cell E10 (-2) is not a whole number from 1 to 32767",
                           "Row 11: ", "cell E11 (40000) is not a whole number from 1 to 32767"}) {
    EXPECT_NE(shown.find(said), std::string::npos) << run.name << ": " << shown;
  }
  EXPECT_EQ(shown.find("Row 8"), std::string::npos) << run.name << ": " << shown;

  const std::string made = Result(run, 8);
  EXPECT_NE(made, "(empty)") << run.name;
  EXPECT_NE(made, "'--No File--'") << run.name << ": the text stands for one piece";
  EXPECT_EQ(made.find('['), std::string::npos) << run.name << ": " << made << " is one piece";
  for (int row = 9; row <= 11; ++row) {
    EXPECT_EQ(Result(run, row), "'--No File--'") << run.name << row;
  }
}

TEST_P(PartRowTest, APartNumberTooLongForAFileNameFailsItsRowAndTheRunGoesOn) {
  const CountRun& run = GetParam();
  const std::vector<std::string> parts = FirstParts("Data3.Dat", "C0805*", 2);
  ASSERT_EQ(parts.size(), 2u);
  // A chip's part number as recognised, with a long tail the recognition passes over: as long
  // as a worksheet cell can hold.
  const std::string longPN = parts[0] + std::string(32000, 'X');
  WritePartList(run.sheet, {{"C0805", {{longPN, ""}, {parts[1], ""}}}});
  frmExcelForm& w = Prepare(run, "C0805");
  host_.ExpectMsgBox("Rows of the worksheet \"" + std::string(run.sheet) + "\" were left out:" +
                         "\r\nRow 8: " + longPN.substr(0, 60) +
                         "...: Refused: part number too long for a file name",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered()) << run.name;
  EXPECT_EQ(Result(run, 8), "'--No File--'") << run.name;
  const std::string made = Result(run, 9);
  EXPECT_NE(made, "(empty)") << run.name << ": the run went on";
  EXPECT_NE(made, "'--No File--'") << run.name << ": the run went on";
  if (*run.log != '\0') {
    // The refused name is shown by its first characters: a refused cell never fills a file.
    const std::string log = vb::ReadAllText(Ckts() + run.log);
    EXPECT_NE(log.find("\"" + longPN.substr(0, 60) + "...\""), std::string::npos)
        << run.name << ": " << log;
    EXPECT_EQ(log.find(longPN.substr(0, 61)), std::string::npos) << run.name;
    EXPECT_LT(log.size(), 1000u) << run.name;
  }
}

// Text after a part number that no part number holds (a tab, a character the workbook's text
// cannot hold, shown as "?", letters past any part number's length, a ";"), and what would
// shift the request's fields or put the file elsewhere (a comma, a quote, a slash, a backslash,
// a colon, two dots), is not dropped: the row is refused, named with its reason in the run's
// closing message (and its list line), and the run goes on.
TEST_P(PartRowTest, APartNumberHoldingWhatNoPartNumberHoldsFailsItsRow) {
  const CountRun& run = GetParam();
  const std::vector<std::string> parts = FirstParts("Data3.Dat", "C0805*", 2);
  ASSERT_EQ(parts.size(), 2u);
  struct Refused {
    std::string pn;
    std::string reason;
  };
  const std::vector<Refused> refused = {
      {parts[0] + "\t", "Refused: part number holds a control character"},
      {parts[0] + "?", "Refused: part number holds '?'"},
      {parts[0] + std::string(30, 'X'), "Refused: part number is 44 characters long"},
      {parts[0] + ";X", "Refused: part number holds ';'"},
      {parts[0] + ",1", "Refused: part number holds a comma"},
      {parts[0] + "\"", "Refused: part number holds a quote"},
      {parts[0] + "/1", "Refused: part number holds a slash"},
      {parts[0] + "\\1", "Refused: part number holds a backslash"},
      {parts[0] + ":1", "Refused: part number holds a colon"},
      {parts[0] + "..1", "Refused: part number holds two dots"},
  };
  // Rows 8 on refused, the row after them made.
  std::vector<Row> rows;
  for (const Refused& r : refused) rows.push_back({r.pn, ""});
  rows.push_back({parts[1], ""});
  WritePartList(run.sheet, {{"C0805", rows}});
  frmExcelForm& w = Prepare(run, "C0805");
  host_.ExpectMsgBox("Rows of the worksheet \"" + std::string(run.sheet) + "\" were left out:",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  ASSERT_TRUE(host_.AllAnswered()) << run.name;
  const std::string shown = host_.Log().back().text;
  const int made = 8 + static_cast<int>(refused.size());
  for (int row = 8; row < made; ++row) {
    // The row named with what its cell holds, as a message shows a refused text (a quote as an
    // apostrophe, a control character as a blank), and why.
    std::string holds = refused[static_cast<std::size_t>(row - 8)].pn;
    for (char& c : holds) {
      if (c == '"') c = '\'';
      if (c == '\t') c = ' ';
    }
    const std::string said = "\r\nRow " + std::to_string(row) + ": " + holds + ": " +
                             refused[static_cast<std::size_t>(row - 8)].reason;
    EXPECT_NE(shown.find(said), std::string::npos) << run.name << ": " << shown;
    EXPECT_EQ(Result(run, row), "'--No File--'") << run.name << " row " << row;
  }
  EXPECT_EQ(shown.find("Row " + std::to_string(made)), std::string::npos) << run.name;
  const std::string file = Result(run, made);
  EXPECT_NE(file, "(empty)") << run.name << ": the run went on";
  EXPECT_NE(file, "'--No File--'") << run.name << ": the run went on";
  if (std::string(run.name) == "Touchstone") {
    // Each refused row has its failed line with the same reason (the message names it whole).
    std::vector<std::vector<std::string>> lines = CsvRows(Ckts() + run.log);
    ASSERT_EQ(lines.size(), refused.size() + 1);
    for (std::size_t k = 0; k < refused.size(); ++k) {
      EXPECT_EQ(lines[k][1], "--No File--") << k;
      EXPECT_EQ(lines[k][10].rfind(refused[k].reason, 0), 0u) << lines[k][10];
    }
  }
}

// Rows of another shape inside a style's block (a text, a path, a formula without a value, an
// empty cell, another style's part): each fails alone with its reason, and the block goes on to
// the next style's first row, whose style makes its rows.
TEST_P(PartRowTest, RowsOfAnotherShapeInAStylesBlockFailAloneAndTheBlockGoesOn) {
  const CountRun& run = GetParam();
  const std::vector<std::string> chips = FirstParts("Data3.Dat", "C0805*", 2);
  const std::vector<std::string> tantalum = FirstParts("Data1.Dat", "W610*", 2);
  ASSERT_EQ(chips.size(), 2u);
  ASSERT_EQ(tantalum.size(), 2u);
  // C0805 from row 8: rows 8 to 12 of other shapes, 13 and 14 its parts; W610 from row 15.
  WritePartList(run.sheet, {{"C0805",
                             {{"XYZ", ""},
                              {"/home/user/C0805C104K5RAC.txt", ""},
                              {"", ""},
                              {"", ""},
                              {tantalum[0], ""},
                              {chips[0], ""},
                              {chips[1], ""}}},
                            {"W610", {{tantalum[1], ""}}}});
  // Row 10: a formula the workbook holds no value of (as a program that writes formulas
  // without computing them leaves it).
  const ToolResult formula = RunTool(
      {"/usr/bin/python3", "-c",
       "import openpyxl,sys\n"
       "b=openpyxl.load_workbook(sys.argv[1])\n"
       "b[sys.argv[2]]['A10']='=CONCATENATE(\"C0805\",Z1)'\n"
       "b.save(sys.argv[1])\n",
       PartListPath(), run.sheet});
  ASSERT_EQ(formula.exitCode, 0) << formula.output;
  frmExcelForm& w = Prepare(run, "C0805");
  SelectOnly({"C0805", "W610"});
  host_.ExpectMsgBox("Rows of the worksheet \"" + std::string(run.sheet) + "\" were left out:",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  ASSERT_TRUE(host_.AllAnswered()) << run.name;
  const std::string shown = host_.Log().back().text;
  // Each row named with what its cell holds and why.
  for (const std::string& said :
       {std::string("Row 8: XYZ: Refused: not a part number of the style C0805"),
        std::string("Row 9: /home/user/C0805C104K5RAC.txt: Refused: not a part number of the "
                    "style C0805"),
        std::string("Row 10: "), std::string("Row 11: Refused: no part number"),
        "Row 12: " + tantalum[0] + ": Refused: not a part number of the style C0805"}) {
    EXPECT_NE(shown.find(said), std::string::npos) << run.name << ": " << shown;
  }
  for (int row = 8; row <= 12; ++row) {
    EXPECT_EQ(Result(run, row), "'--No File--'") << run.name << " row " << row;
  }
  for (int row = 13; row <= 15; ++row) {
    const std::string made = Result(run, row);
    EXPECT_NE(made, "(empty)") << run.name << " row " << row;
    EXPECT_NE(made, "'--No File--'") << run.name << " row " << row;
  }
  if (std::string(run.name) == "Touchstone") {
    // The list names each refused row's text with the reason, and each made part (an empty
    // row names no part).
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& line : CsvRows(Ckts() + run.log)) lines[line[0]] = line;
    for (const std::string pn : {"XYZ", "/home/user/C0805C104K5RAC.txt", tantalum[0].c_str()}) {
      ASSERT_TRUE(lines.count(pn)) << pn;
      EXPECT_EQ(lines[pn][1], "--No File--") << pn;
      EXPECT_EQ(lines[pn][10], "Refused: not a part number of the style C0805") << pn;
    }
    for (const std::string& pn : {chips[0], chips[1], tantalum[1]}) {
      ASSERT_TRUE(lines.count(pn)) << pn;
      EXPECT_EQ(lines[pn][12], "1") << pn << " made";
    }
  } else if (*run.log != '\0') {
    // The omissions log has a line for each row marked, by its row number, under the run's
    // mark.
    std::set<std::string> rows;
    int marks = 0;
    for (const auto& line : CsvRows(Ckts() + run.log)) {
      if (line[0] == "0" && line[1] == "Run") {
        ++marks;
      } else {
        rows.insert(line[0]);
      }
    }
    EXPECT_EQ(marks, 1) << run.name;
    EXPECT_EQ(rows, (std::set<std::string>{"8", "9", "10", "11", "12"})) << run.name;
  }
}

// A style whose rows hold none of its part numbers (notes where its parts were) has no rows to
// make: the rows stay as they were written, the run names the style, and the next style's rows
// are made.
TEST_P(PartRowTest, AStyleWhoseRowsHoldNoPartOfItIsNamedAndItsRowsStayAsWritten) {
  const CountRun& run = GetParam();
  const std::vector<std::string> tantalum = FirstParts("Data1.Dat", "W610*", 1);
  ASSERT_EQ(tantalum.size(), 1u);
  // C0805 from row 8: a note and an empty cell; W610 from row 10.
  WritePartList(run.sheet,
                {{"C0805", {{"Note: the C0805 parts are on order", ""}, {"", ""}}},
                 {"W610", {{tantalum[0], ""}}}});
  frmExcelForm& w = Prepare(run, "C0805");
  SelectOnly({"C0805", "W610"});
  host_.ExpectMsgBox("Rows of the worksheet \"" + std::string(run.sheet) + "\" were left out:" +
                         "\r\nStyle C0805: no part number of the style in its rows (from row 8)",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  ASSERT_TRUE(host_.AllAnswered()) << run.name;
  EXPECT_EQ(host_.Log().back().text.find("Row "), std::string::npos) << host_.Log().back().text;
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  for (const char column : {'B', 'C', 'D'}) {
    for (const int row : {8, 9}) {
      EXPECT_FALSE(cells.count(std::string(run.sheet) + "!" + column + std::to_string(row)))
          << run.name << ": " << column << row;
    }
  }
  const std::string made = Result(run, 10);
  EXPECT_NE(made, "(empty)") << run.name;
  EXPECT_NE(made, "'--No File--'") << run.name;
}

// The paper style "UEK718" takes the rows of its part numbers, which begin "UEK", in every run.
TEST_P(PartRowTest, ThePaperStyleTakesItsRows) {
  const CountRun& run = GetParam();
  const std::vector<std::string> paper = FirstParts("DataC.Dat", "UEK*", 2);
  ASSERT_EQ(paper.size(), 2u);
  WritePartList(run.sheet, {{"UEK", {{paper[0], ""}, {paper[1], ""}}}});
  frmExcelForm& w = Prepare(run, "UEK718");
  ASSERT_EQ(SelectedStyles(), (std::vector<std::string>{"UEK718"})) << run.name;
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered()) << run.name;
  for (const int row : {8, 9}) {
    const std::string made = Result(run, row);
    EXPECT_NE(made, "(empty)") << run.name << " row " << row;
    EXPECT_NE(made, "'--No File--'") << run.name << " row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PartRowTest,
    ::testing::Values(CountRun{"Touchstone", &frmExcelForm::cmdTouchstone, "Touchstone", 'B',
                               "Touchstone_PartList.Dat"},
                      CountRun{"NetListFiles", &frmExcelForm::cmdNetlist, "NetList", 'B',
                               "NetList/NetList_PartList_Omits.TXT"},
                      CountRun{"NetListLibrary", &frmExcelForm::cmdNetLib, "NetList", 'C', ""},
                      CountRun{"SParameters", &frmExcelForm::cmdSParm, "S_Param", 'B', ""}),
    [](const ::testing::TestParamInfo<CountRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lunor::testing
