// Every row of the workbook a run walks ends with its file or "--No File--", and every row that
// gets "--No File--" is named in the run's closing message with what its cell holds and why, in
// every mode that reads the workbook: a part number the catalogue does not hold (a typo) first in
// its style's block, last, alone, and a style whose block holds nothing else; a note among the
// parts; a part number typed in lower case, which is made as its capitals are. The message is
// held against the worksheet as an independent reader (openpyxl) sees it, against the files on
// disk, and against the run's omissions log or Touchstone part list.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "batch_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A mode that reads the workbook, as the window is set for it.
struct Mode {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  bool series;          // S-parameters in series
  const char* sheet;    // its worksheet
  char column;          // where it writes a row's file (or library) name or "--No File--"
  const char* folder;   // under CKTs, its output folder
  const char* log;      // under CKTs, the log naming its rows without a file ("" none)
  bool partFiles;       // one file per row, named after its part
};

const Mode kModes[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone, false, "Touchstone", 'B', "Touchstone/PartList",
     "", true},
    {"SParameterShunt", &frmExcelForm::cmdSParm, false, "S_Param", 'B', "S_Parm/Shunt/PartList",
     "", true},
    {"SParameterSeries", &frmExcelForm::cmdSParm, true, "S_Param", 'C', "S_Parm/Series/PartList",
     "", true},
    {"NetList", &frmExcelForm::cmdNetlist, false, "NetList", 'B', "NetList/PartList",
     "NetList/NetList_PartList_Omits.TXT", true},
    {"Ansoft", &frmExcelForm::cmdAnsoft, false, "Ansoft", 'B', "Ansoft/PartList",
     "Ansoft/Ansoft_PartList_Omits.TXT", true},
    {"Mentor", &frmExcelForm::cmdMentor, false, "Mentor", 'B', "Mentor/PartList",
     "Mentor/Mentor_PartList_Omits.TXT", true},
    {"Sigrity", &frmExcelForm::cmdSigrity, false, "Sigrity", 'B', "Sigrity/PartList",
     "Sigrity/Sigrity_PartList_Omits.TXT", true},
    {"Simplis", &frmExcelForm::cmdSimplis, false, "Simplis", 'B', "Simplis/PartList",
     "Simplis/Simplis_PartList_Omits.TXT", true},
    {"Library", &frmExcelForm::cmdNetLib, false, "NetList", 'C', "NetList/Library PartList",
     "NetList/NetList_Library_PartList_Omits.TXT", false},
    {"Cadence", &frmExcelForm::cmdCadence, false, "Cadence", 'B', "Cadence/PartList", "", false},
};

void PrintTo(const Mode& m, std::ostream* out) { *out << m.name; }

// Where the unknown rows stand.
enum class Layout { First, Last, Alone, UnknownStyle };

struct Case {
  const char* name;
  Layout layout;
};

const Case kCases[] = {{"UnknownFirst", Layout::First},
                       {"UnknownLast", Layout::Last},
                       {"UnknownAlone", Layout::Alone},
                       {"StyleOfUnknownsOnly", Layout::UnknownStyle}};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Whether a file of that name lies in the folder or a folder below it.
bool FileBelow(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().filename() == name) return true;
  }
  return false;
}

// A cell as openpyxl shows it ("'text'" for a text), without the quotes; "" when empty.
std::string Unquoted(const std::string& cell) {
  return cell.size() >= 2 && cell.front() == '\'' ? cell.substr(1, cell.size() - 2) : cell;
}

// The workbook every mode reads, its runs and what their messages name; the mode is the test's.
class WorkbookRowsTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }
  virtual const Mode& M() const = 0;

  std::vector<std::string> PartsOf(const std::string& file, const std::string& style) const {
    std::vector<std::string> out;
    for (const std::string& pn : FilePartNumbers(file)) {
      if (vb::Like(pn, style + "*") && pn.find_first_of("*#+?( ") == std::string::npos) {
        out.push_back(pn);
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  // Every worksheet lists these blocks, each style's first row in its index entry; the rows
  // `above` come first, from row 8, in no style's rows; each entry of `pastLast` follows the
  // blocks' in the index, its first row that many rows below the worksheet's last row.
  void ListInEveryWorksheet(const std::vector<std::pair<std::string, std::vector<std::string>>>& blocks,
                            const std::vector<std::string>& above = {},
                            const std::vector<std::pair<std::string, int>>& pastLast = {}) {
    const std::vector<std::string> sheets = {"Touchstone", "S_Param", "Cadence", "NetList",
                                             "Ansoft",     "Mentor",  "Sigrity", "Simplis"};
    vb::xl::Workbook book = vb::xl::Workbook::Create(sheets);
    rows_.clear();
    for (const std::string& name : sheets) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      int row = 8, index = 8;
      for (const std::string& text : above) {
        if (name == "Touchstone") rows_[row] = {"", text};
        sheet.SetText(row++, 1, text);
      }
      for (const auto& [style, pns] : blocks) {
        sheet.SetText(index, 9, style);
        sheet.SetNumber(index, 11, row);
        ++index;
        for (const std::string& pn : pns) {
          if (name == "Touchstone") rows_[row] = {style, pn};
          sheet.SetText(row++, 1, pn);
        }
      }
      for (const auto& [style, below] : pastLast) {
        sheet.SetText(index, 9, style);
        sheet.SetNumber(index, 11, row - 1 + below);
        ++index;
      }
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  // The mode's form on the workbook, as a person sets it: chips and films, file names recorded,
  // the Touchstone list asked for, the styles selected.
  frmExcelForm& Prepare(vb::CommandButton frmExcelForm::*button, const std::set<std::string>& styles) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.chkType(1).SetValue(vb::vbChecked);
    w.chkType(2).SetValue(vb::vbChecked);
    ChooseSource(0);
    (w.*button).UserClick();
    if (button == &frmExcelForm::cmdSParm) {
      vb::CheckBox& box = M().series ? w.chkSeries : w.chkShunt;
      if (box.Value() != vb::vbChecked) box.UserClick();
    }
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    if (w.chkXlsRec.Visible()) w.chkXlsRec.SetValue(vb::vbChecked);
    SelectOnly(styles);
    return w;
  }

  // The "Row N: ..." lines of the messages, by row.
  static std::map<int, std::string> NamedRows(const std::vector<std::string>& said) {
    std::map<int, std::string> rows;
    for (const std::string& message : said) {
      std::istringstream in(message);
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Row ", 0) != 0) continue;
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const int row = std::stoi(line.substr(4, colon - 4));
        EXPECT_EQ(rows.count(row), 0u) << "row " << row << " named twice: " << line;
        rows[row] = line;
      }
    }
    return rows;
  }

  std::map<int, std::pair<std::string, std::string>> rows_;  // row: its style, what it holds
};

class RowsAccountedTest : public WorkbookRowsTest,
                          public ::testing::WithParamInterface<std::tuple<Mode, Case>> {
protected:
  const Mode& M() const override { return std::get<0>(GetParam()); }
  const Case& C() const { return std::get<1>(GetParam()); }
  std::string Where() const { return std::string(M().name) + ", " + C().name; }
};

TEST_P(RowsAccountedTest, EveryRowWithoutAFileIsNamedWithWhatItHoldsAndWhy) {
  const std::vector<std::string> chips = PartsOf("Data3.Dat", "C0805");
  const std::vector<std::string> tantalums = PartsOf("Data1.Dat", "W610");
  ASSERT_GE(chips.size(), 2u);
  ASSERT_FALSE(tantalums.empty());
  const std::string typo = "C0805C999K5RAC";
  const std::string note = "see the note below";
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
  std::set<std::string> styles = {"C0805"};
  switch (C().layout) {
    case Layout::First:
      blocks = {{"C0805", {typo, note, chips[0], Lower(chips[1])}}};
      break;
    case Layout::Last:
      blocks = {{"C0805", {chips[0], Lower(chips[1]), typo}}};
      break;
    case Layout::Alone:
      blocks = {{"C0805", {typo}}};
      break;
    case Layout::UnknownStyle:
      blocks = {{"C0805", {chips[0]}}, {"ZEX", {"ZEX9.9_999J99", "ZEX9.9_998J99"}}};
      styles.insert("ZEX");
      break;
  }
  // A style no run here walks but the Touchstone run a Cadence run reads, so that its list is
  // made whatever the rows of the others.
  blocks.insert(blocks.begin() + 1, {"W610", {tantalums[0]}});
  ListInEveryWorksheet(blocks);
  const std::set<std::string> unknown = {typo, "ZEX9.9_999J99", "ZEX9.9_998J99"};

  KeepingHost host;
  if (M().button == &frmExcelForm::cmdCadence) {
    // Its files come of the Touchstone list made of the same rows.
    std::set<std::string> listed = styles;
    listed.insert("W610");
    Prepare(&frmExcelForm::cmdTouchstone, listed).cmdGo.UserClick();
    host.said.clear();
    host.titles.clear();
  }
  frmExcelForm& w = Prepare(M().button, styles);
  w.cmdGo.UserClick();
  ASSERT_FALSE(host.said.empty()) << Where() << ": the run names its rows";

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const auto cell = [&](char column, int row) {
    const auto it = cells.find(std::string(M().sheet) + "!" + column + std::to_string(row));
    return it == cells.end() ? std::string() : Unquoted(it->second);
  };
  const std::string folder = Ckts() + M().folder;
  const std::map<int, std::string> named = NamedRows(host.said);
  std::set<int> noFile;
  std::set<std::string> madeNames;
  bool anyMade = false;
  for (const auto& [row, styleAndText] : rows_) {
    const auto& [style, holds] = styleAndText;
    SCOPED_TRACE(Where() + ", row " + std::to_string(row) + " (" + holds + ")");
    const std::string result = cell(M().column, row);
    if (!styles.count(style) && result != "--No File--") {
      EXPECT_EQ(result, "") << "a style not selected is not walked";
      continue;
    }
    ASSERT_FALSE(result.empty()) << "every row ends with its file or \"--No File--\"";
    const bool isUnknown = unknown.count(holds) > 0;
    if (result == "--No File--") {
      noFile.insert(row);
      ASSERT_EQ(named.count(row), 1u) << "the row is named";
      const std::string& line = named.at(row);
      EXPECT_EQ(line.rfind("Row " + std::to_string(row) + ": " + holds + ": ", 0), 0u)
          << line << ": it quotes what the cell holds";
      EXPECT_GT(line.size(), ("Row " + std::to_string(row) + ": " + holds + ": ").size()) << line;
      if (isUnknown && vb::Like(holds, "C*")) {
        EXPECT_NE(line.find("not found in the data files"), std::string::npos) << line;
      }
      if (M().button == &frmExcelForm::cmdCadence) {
        EXPECT_EQ(cell('C', row), "--No File--");
        EXPECT_EQ(cell('D', row), "--No File--");
      }
      continue;
    }
    EXPECT_FALSE(isUnknown) << "a part the catalogue does not hold makes no file: " << result;
    EXPECT_NE(holds, note);
    EXPECT_EQ(named.count(row), 0u) << named.at(row);
    anyMade = true;
    madeNames.insert(result);
    EXPECT_TRUE(FileBelow(folder, result)) << folder << ": " << result;
    // A part number typed in lower case is the part its capitals name.
    if (M().partFiles) {
      EXPECT_NE(result.find(Upper(holds)), std::string::npos) << result;
    }
  }
  // No other row is named.
  for (const auto& [row, line] : named) {
    EXPECT_EQ(noFile.count(row), 1u) << Where() << ": " << line;
  }
  // Each unknown part's row got no file.
  for (const auto& [row, styleAndText] : rows_) {
    if (unknown.count(styleAndText.second)) {
      EXPECT_EQ(noFile.count(row), 1u) << Where() << ": row " << row;
    }
  }
  if (M().partFiles) {
    EXPECT_EQ(FilesIn(folder), madeNames) << Where() << ": the files of the rows made, no other";
  }

  const std::string all = [&] {
    std::string text;
    for (const std::string& s : host.said) text += s + "\n";
    return text;
  }();
  if (!anyMade) {
    // A run that made nothing counts the rows it could not make, and names them all.
    std::size_t unmade = 0;
    for (const int row : noFile) unmade += styles.count(rows_.at(row).first);
    const std::string count =
        M().button == &frmExcelForm::cmdCadence
            ? (unmade == 1 ? "1 part could not be made of its list line"
                           : std::to_string(unmade) + " parts could not be made of their list lines")
            : (unmade == 1 ? "1 part could not be made of its row"
                           : std::to_string(unmade) + " parts could not be made of their rows");
    EXPECT_NE(all.find(count), std::string::npos) << Where() << ": " << all;
  }

  // The log of the rows without a file names each of them, and no other; a run that made
  // nothing keeps none.
  if (*M().log != '\0') {
    const std::string log = Ckts() + M().log;
    if (!anyMade) {
      EXPECT_FALSE(fs::exists(log)) << Where();
    } else {
      ASSERT_TRUE(fs::is_regular_file(log)) << Where() << ": " << log;
      std::set<int> logged;
      const std::vector<std::vector<std::string>> lines = CsvRows(log);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front()[0], "0") << Where() << ": the run's line first";
      EXPECT_EQ(lines.front()[1], "Run") << Where();
      for (std::size_t k = 1; k < lines.size(); ++k) logged.insert(std::stoi(lines[k][0]));
      EXPECT_EQ(logged, noFile) << Where();
      EXPECT_EQ(lines.size(), noFile.size() + 1) << Where();
    }
  }
  if (M().button == &frmExcelForm::cmdTouchstone && anyMade) {
    // The part list has a failed line for each row without a file.
    std::size_t failed = 0;
    for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) {
      failed += line.size() > 1 && line[1] == "--No File--";
    }
    EXPECT_EQ(failed, noFile.size()) << Where();
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, RowsAccountedTest, ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kCases)),
    [](const ::testing::TestParamInfo<std::tuple<Mode, Case>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// Rows no style of the index gives, the index's style typed in lower case ("c0805"), in every
// mode that reads the workbook: the style's rows are read as its capitals' (its part made, its
// cell written); the part numbers typed above the first style's first row (a typo, a catalogue
// part in lower case) get no file and no cell, and each is named as standing outside the rows the
// index gives any style; a wrong-style typo as the block's last row is the style's row, refused
// as such; a note above the blocks, and the rows of a style not walked (another style's part
// typed under its last row too), are left unnamed.
class RowsOutsideIndexTest : public RowsAccountedTest {};

TEST_P(RowsOutsideIndexTest, RowsTheIndexGivesNoStyleAreNamedAndALowerCaseStyleIsRead) {
  const std::vector<std::string> chips = PartsOf("Data3.Dat", "C0805");
  const std::vector<std::string> smaller = PartsOf("Data3.Dat", "C0402");
  ASSERT_GE(chips.size(), 2u);
  ASSERT_FALSE(smaller.empty());
  const std::string wrongStyle = "C0850C104K5RAC";
  const std::string typo = "C0805C999K5RAC";
  const std::string lower = Lower(chips[1]);
  const std::string note = "Total";
  // Rows 8 to 10 above the blocks; c0805: rows 11 and 12, the wrong-style typo last; ZEX (not
  // walked): rows 13 and 14, another style's part typed under its last row.
  ListInEveryWorksheet({{"c0805", {chips[0], wrongStyle}}, {"ZEX", {"ZEX9.9_999J99", smaller[0]}}},
                       {typo, lower, note});
  const std::set<int> outside = {8, 9};

  KeepingHost host;
  if (M().button == &frmExcelForm::cmdCadence) {
    Prepare(&frmExcelForm::cmdTouchstone, {"C0805"}).cmdGo.UserClick();
    host.said.clear();
    host.titles.clear();
  }
  frmExcelForm& w = Prepare(M().button, {"C0805"});
  w.cmdGo.UserClick();

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const auto cell = [&](char column, int row) {
    const auto it = cells.find(std::string(M().sheet) + "!" + column + std::to_string(row));
    return it == cells.end() ? std::string() : Unquoted(it->second);
  };
  const std::map<int, std::string> named = NamedRows(host.said);
  const std::string made = cell(M().column, 11);
  EXPECT_FALSE(made.empty()) << M().name << ": the style's row is read";
  EXPECT_NE(made, "--No File--") << M().name;
  EXPECT_TRUE(FileBelow(Ckts() + M().folder, made)) << M().name << ": " << made;
  EXPECT_EQ(named.count(11), 0u) << M().name;
  const std::vector<char> columns =
      M().button == &frmExcelForm::cmdCadence ? std::vector<char>{'B', 'C', 'D'}
                                              : std::vector<char>{M().column};
  // The block's last row: the style's row, refused as one of another style.
  for (const char column : columns) EXPECT_EQ(cell(column, 12), "--No File--") << M().name;
  ASSERT_EQ(named.count(12), 1u) << M().name;
  EXPECT_EQ(named.at(12), "Row 12: " + wrongStyle + ": Refused: not a part number of the style C0805")
      << M().name;
  for (const int row : {8, 9, 10, 13, 14}) {
    SCOPED_TRACE(std::string(M().name) + ", row " + std::to_string(row));
    // The Cadence run finds a part's rows by its list line wherever they stand: one the
    // Touchstone run did not read has no line, and is named so.
    if (M().button == &frmExcelForm::cmdCadence && outside.count(row)) {
      for (const char column : {'B', 'C', 'D'}) EXPECT_EQ(cell(column, row), "--No File--");
      ASSERT_EQ(named.count(row), 1u);
      EXPECT_EQ(named.at(row), "Row " + std::to_string(row) + ": " + rows_.at(row).second +
                                   ": Touchstone_PartList.Dat has no line of it");
      continue;
    }
    for (const char column : {'B', 'C', 'D'}) {
      EXPECT_EQ(cell(column, row), "") << "a row no run reads keeps its cells as they were";
    }
    if (!outside.count(row)) {
      EXPECT_EQ(named.count(row), 0u) << "a style not walked, and a note, are left unnamed";
      continue;
    }
    ASSERT_EQ(named.count(row), 1u);
    EXPECT_EQ(named.at(row), "Row " + std::to_string(row) + ": " + rows_.at(row).second +
                                 " stands outside the rows the index gives any style: it was "
                                 "not read");
  }
  EXPECT_EQ(named.size(), outside.size() + 1) << M().name;
  if (M().partFiles) {
    EXPECT_EQ(FilesIn(Ckts() + M().folder), (std::set<std::string>{made})) << M().name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, RowsOutsideIndexTest,
    ::testing::Combine(::testing::ValuesIn(kModes), ::testing::Values(kCases[0])),
    [](const ::testing::TestParamInfo<std::tuple<Mode, Case>>& info) {
      return std::string(std::get<0>(info.param).name);
    });

// Where a block ends, in every mode that reads the workbook: three chip styles of three rows
// each, a part number of no style ("C0850C104K5RAC", the digits of its size swapped) typed in
// the last row of the first, a middle and the worksheet's last block, or one row up; or a fourth
// style whose first row (column K) lies one, two or five rows below the worksheet's last row. A
// row of a style's rows is that style's row wherever it stands in them, and a style whose first
// row lies past the last row is named as having no part number in its rows: the closing
// message, read whole, says exactly that, and every other row is made.
struct EdgeCase {
  const char* name;
  int typoRow;     // the row the typo takes, 0 for none
  const char* of;  // the style whose rows hold it
  int pastLast;    // how far below the last row the fourth style's first row lies, 0 for none
};

const EdgeCase kEdgeCases[] = {
    {"FirstBlockLastRow", 10, "C0402", 0},      {"FirstBlockOneRowUp", 9, "C0402", 0},
    {"MiddleBlockLastRow", 13, "C0603", 0},     {"MiddleBlockOneRowUp", 12, "C0603", 0},
    {"SheetsLastBlockLastRow", 16, "C0805", 0}, {"SheetsLastBlockOneRowUp", 15, "C0805", 0},
    {"FirstRowOnePastTheLast", 0, "", 1},       {"FirstRowTwoPastTheLast", 0, "", 2},
    {"FirstRowFivePastTheLast", 0, "", 5}};

class BlockEdgeTest : public WorkbookRowsTest,
                      public ::testing::WithParamInterface<std::tuple<Mode, EdgeCase>> {
protected:
  const Mode& M() const override { return std::get<0>(GetParam()); }
  const EdgeCase& E() const { return std::get<1>(GetParam()); }
};

TEST_P(BlockEdgeTest, ARowOfAStylesRowsIsItsRowAndAFirstRowPastTheLastIsNamed) {
  const std::string typo = "C0850C104K5RAC";
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
  for (const char* style : {"C0402", "C0603", "C0805"}) {
    std::vector<std::string> parts = PartsOf("Data3.Dat", style);
    ASSERT_GE(parts.size(), 3u) << style;
    parts.resize(3);
    blocks.push_back({style, parts});
  }
  // Rows 8 to 10, 11 to 13 and 14 to 16.
  if (E().typoRow) {
    const auto at = static_cast<std::size_t>(E().typoRow - 8);
    blocks[at / 3].second[at % 3] = typo;
  }
  std::vector<std::pair<std::string, int>> pastLast;
  if (E().pastLast) pastLast.push_back({"C1206", E().pastLast});
  ListInEveryWorksheet(blocks, {}, pastLast);
  ASSERT_EQ(rows_.rbegin()->first, 16);
  const std::set<std::string> styles = {"C0402", "C0603", "C0805", "C1206"};

  KeepingHost host;
  if (M().button == &frmExcelForm::cmdCadence) {
    Prepare(&frmExcelForm::cmdTouchstone, styles).cmdGo.UserClick();
    host.said.clear();
    host.titles.clear();
  }
  frmExcelForm& w = Prepare(M().button, styles);
  w.cmdGo.UserClick();

  const std::string line =
      E().typoRow ? "Row " + std::to_string(E().typoRow) + ": " + typo +
                        ": Refused: not a part number of the style " + E().of
                  : "Style C1206: no part number of the style in its rows (from row " +
                        std::to_string(16 + E().pastLast) + ")";
  // The Cadence run names the list it read, after the rows.
  const std::string listRead =
      M().button == &frmExcelForm::cmdCadence
          ? "\r\n\r\nThis Cadence run read CKTs/Touchstone_PartList.Dat, made at 25\xB0" "C, 0 V."
          : "";
  ASSERT_EQ(host.said.size(), 1u) << M().name << ": one message";
  EXPECT_EQ(host.said[0], "Rows of the worksheet \"" + std::string(M().sheet) +
                              "\" were left out:\r\n" + line + listRead)
      << M().name;
  EXPECT_EQ(host.titles[0], "Part List.xlsx") << M().name;

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const auto cell = [&](char column, int row) {
    const auto it = cells.find(std::string(M().sheet) + "!" + column + std::to_string(row));
    return it == cells.end() ? std::string() : Unquoted(it->second);
  };
  const std::vector<char> columns =
      M().button == &frmExcelForm::cmdCadence ? std::vector<char>{'B', 'C', 'D'}
                                              : std::vector<char>{M().column};
  std::set<std::string> made;
  for (int row = 8; row <= 16 + E().pastLast; ++row) {
    SCOPED_TRACE(std::string(M().name) + ", row " + std::to_string(row));
    for (const char column : columns) {
      const std::string result = cell(column, row);
      if (row == E().typoRow) {
        EXPECT_EQ(result, "--No File--");
      } else if (row > 16) {
        EXPECT_EQ(result, "") << "no row past the last is written";
      } else {
        EXPECT_FALSE(result.empty() || result == "--No File--") << result;
        if (column == M().column) made.insert(result);
      }
    }
  }
  if (M().partFiles) {
    EXPECT_EQ(FilesIn(Ckts() + M().folder), made) << M().name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, BlockEdgeTest,
    ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kEdgeCases)),
    [](const ::testing::TestParamInfo<std::tuple<Mode, EdgeCase>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace lunor::testing
