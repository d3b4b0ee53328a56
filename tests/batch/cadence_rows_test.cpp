// The Cadence part-list run puts each part's names on the worksheet row whose part number it is:
// a table of worksheets and Touchstone part lists whose orders differ, with rows that have no
// list line and lines that have no row, lines with and without a model ("--No File--", failed or
// kept), rows of a style's block that hold no part number of it (a text, a blank cell, a part of
// a style not walked, a tantalum part), read back by an independent reader, every row left
// without files named with its reason when the run ends; and the sample part list walked by a
// Touchstone run, a Cadence run, a Touchstone run that keeps its files and a Cadence run again,
// and with a text and an emptied cell written into a block.
#include <algorithm>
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

// Part numbers of two styles: C0G and X7R chips of one size, and PEN films.
constexpr const char* kA = "C0805C100J1GAC";  // C0G
constexpr const char* kB = "C0805C332K9RAC";  // X7R
constexpr const char* kC = "C0805H683K3RAC";  // X7R
constexpr const char* kX = "C0805C200J1GAC";  // C0G, on no row
constexpr const char* kF = "ZEX5.7_102J50";   // PEN
constexpr const char* kG = "ZEX7.3_472J50";   // PEN
constexpr const char* kU = "C1206C100J1GAC";  // C0G, of a style the runs leave unselected
constexpr const char* kV = "C1206C101J1GAC";  // C0G, of that style, on no line
constexpr const char* kT = "W610C106M016AT";  // tantalum, which gets no Cadence files

std::string DielectricOf(const std::string& pn) {
  if (vb::Like(pn, "ZEX*")) return "PEN";
  return vb::Mid(pn, 12, 1) == "G" ? "C0G" : "X7R";
}

// A line of the Touchstone part list: made (with its values), failed ("--No File--" and a
// reason) or kept from an earlier run (its file's name, no values).
enum class Made { Yes, Failed, Kept };
struct Line {
  std::string pn;  // with "[n]" for n pieces
  Made made;
  std::string reason = "Invalid Part Data";  // item 11 of a failed line
};

std::string ListLine(const Line& l) {
  const std::string q = "\"";
  switch (l.made) {
    case Made::Yes:
      return q + l.pn + "\",\"" + l.pn + ".z1p\",\"12/11/26\",\"1.6E+07\",\"0.012\",\"2.5\"," +
             "\"0.7\",\"9.5E-08\",\"10:00:00\",\"50\",\"" + DielectricOf(l.pn) +
             "\",\"1E+10\",\"1\",\"0\",\"0\",0.1\r\n";
    case Made::Failed:
      return q + l.pn + "\",\"--No File--\",\"12/11/26\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"," +
             "\"0\",\"" + l.reason + "\",\"\",\"0\",\"0\",\"1\",0\r\n";
    case Made::Kept:
      return q + l.pn + "\",\"" + l.pn +
             ".z1p\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\",\"1\",\"0\",0\r\n";
  }
  return "";
}

// A worksheet row: its part number (none: a blank row) and, above 1, its pieces in parallel.
struct SheetRow {
  std::string pn;
  int pieces = 1;
  std::string Key() const { return pieces > 1 ? pn + "[" + std::to_string(pieces) + "]" : pn; }
};
struct Block {
  std::string style;
  std::vector<SheetRow> rows;
};

// What a row holds after the run: its part's names, "--No File--" in B to D (and the row named
// in the run's closing message with its part and why), "--No File--" as a row of its block that
// holds no part number of the style (named with that reason), or what it held before
// (untouched: a row of a style the run does not walk).
enum class Cells { Names, NoFile, Refused, Untouched };

struct Case {
  const char* name;
  std::vector<Block> layout;  // the blocks in worksheet order
  std::vector<Line> list;     // the Touchstone part list in its order
  std::map<std::string, Cells> expected;  // by row key
  int untickedDielectric = -1;            // a dielectric box of the window left unticked
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"a record without a file and without a row, then a row without a record",
     {{"C0805", {{kA}, {kB}, {kC}}}},
     {{kA, Made::Yes}, {kX, Made::Failed}, {kC, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::NoFile}, {kC, Cells::Names}}},
    {"a made record without a row, then a row without a record",
     {{"C0805", {{kA}, {kB}, {kC}}}},
     {{kA, Made::Yes}, {kX, Made::Yes}, {kC, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::NoFile}, {kC, Cells::Names}}},
    {"kept and failed lines beside a made one",
     {{"C0805", {{kA}, {kB}, {kC}}}},
     {{kA, Made::Kept}, {kB, Made::Yes}, {kC, Made::Failed}},
     {{kA, Cells::NoFile}, {kB, Cells::Names}, {kC, Cells::NoFile}}},
    {"the list in another order than the rows",
     {{"C0805", {{kA}, {kB}, {kC}}}},
     {{kC, Made::Yes}, {kA, Made::Yes}, {kB, Made::Kept}},
     {{kA, Cells::Names}, {kB, Cells::NoFile}, {kC, Cells::Names}}},
    {"the rows in another order than the list",
     {{"C0805", {{kC}, {kA}, {kB}}}},
     {{kA, Made::Yes}, {kB, Made::Yes}, {kC, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::Names}, {kC, Cells::Names}}},
    {"the film block above the chips' while the styles walk the chips first",
     {{"ZEX", {{kF}, {kG}}}, {"C0805", {{kA}, {kB}, {kC}}}},
     {{kA, Made::Yes}, {kB, Made::Failed}, {kC, Made::Yes}, {kF, Made::Yes}, {kG, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::NoFile}, {kC, Cells::Names}, {kF, Cells::Names},
      {kG, Cells::Names}}},
    {"no line with a file",
     {{"C0805", {{kA}, {kB}, {kC}}}, {"ZEX", {{kF}, {kG}}}},
     {{kA, Made::Failed}, {kB, Made::Kept}, {kC, Made::Failed}, {kF, Made::Kept}},
     {{kA, Cells::NoFile}, {kB, Cells::NoFile}, {kC, Cells::NoFile}, {kF, Cells::NoFile},
      {kG, Cells::NoFile}}},
    {"the list ending with a film whose row is the last, a film row before it without a record",
     {{"C0805", {{kA}, {kB}}}, {"ZEX", {{kF}, {kG}}}},
     {{kA, Made::Yes}, {kB, Made::Yes}, {kG, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::Names}, {kF, Cells::NoFile}, {kG, Cells::Names}}},
    {"a row of two pieces between rows without records",
     {{"C0805", {{kA}, {kB, 2}, {kC}}}},
     {{kX, Made::Yes}, {std::string(kB) + "[2]", Made::Yes}, {kF, Made::Yes}},
     {{kA, Cells::NoFile}, {std::string(kB) + "[2]", Cells::Names}, {kC, Cells::NoFile}}},
    {"a record listed twice",
     {{"C0805", {{kA}, {kB}}}},
     {{kA, Made::Yes}, {kA, Made::Yes}, {kB, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::Names}}},
    {"a dielectric the run leaves out",
     {{"C0805", {{kA}, {kB}, {kC}}}},
     {{kA, Made::Yes}, {kB, Made::Yes}, {kC, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::NoFile}, {kC, Cells::NoFile}},
     2},  // X7R
    // The blank row inside the block says it has no part number; the one after the block's last
    // part stays blank.
    {"rows after a blank row of their block",
     {{"C0805", {{kA}, {""}, {kB}, {kC}, {""}}}, {"ZEX", {{kF}}}},
     {{kA, Made::Yes}, {kB, Made::Yes}, {kC, Made::Failed}, {kF, Made::Yes}},
     {{kA, Cells::Names}, {kB, Cells::Names}, {kC, Cells::NoFile}, {kF, Cells::Names}}},
    {"a text, a part of a style not walked and a tantalum part in a block, each with its line",
     {{"C0805", {{kA}, {"XYZ"}, {kU}, {kT}, {kB}}}, {"ZEX", {{kF}, {"Note: films"}, {kG}}}},
     {{kA, Made::Yes}, {"XYZ", Made::Failed}, {kU, Made::Yes}, {kT, Made::Yes}, {kB, Made::Yes},
      {kF, Made::Yes}, {kG, Made::Yes}},
     {{kA, Cells::Names}, {"XYZ", Cells::Refused}, {kU, Cells::Refused}, {kT, Cells::NoFile},
      {kB, Cells::Names}, {kF, Cells::Names}, {"Note: films", Cells::Refused}, {kG, Cells::Names}}},
    {"a block of other rows only, the style's parts in the other block",
     {{"C0805", {{"Note: on order"}, {""}}}, {"ZEX", {{kF}, {kA}, {kG}}}},
     {{kA, Made::Yes}, {kF, Made::Yes}, {kG, Made::Yes}},
     {{"Note: on order", Cells::Untouched}, {kA, Cells::Names}, {kF, Cells::Names},
      {kG, Cells::Names}}},
    {"a chip row in the film block",
     {{"C0805", {{kA}}}, {"ZEX", {{kF}, {kB}, {kG}}}},
     {{kA, Made::Yes}, {kB, Made::Yes}, {kF, Made::Yes}, {kG, Made::Kept}},
     {{kA, Cells::Names}, {kB, Cells::Names}, {kF, Cells::Names}, {kG, Cells::NoFile}}},
    {"a part on two rows",
     {{"C0805", {{kA}, {kB}, {kA}}}},
     {{kA, Made::Yes}, {kB, Made::Failed}},
     {{kA, Cells::Names}, {kB, Cells::NoFile}}},
    // The Touchstone run fails a part on a row of another style's block and makes it on its
    // own row: the part's files come from the made line, on both its rows.
    {"a part failed on another style's row and made on its own, the list naming it twice",
     {{"C0805", {{kB}, {kC}}}, {"ZEX", {{kF}, {kB}}}},
     {{kB, Made::Failed}, {kC, Made::Yes}, {kF, Made::Yes}, {kB, Made::Yes}},
     {{kB, Cells::Names}, {kC, Cells::Names}, {kF, Cells::Names}}},
    {"a part made, then failed on a later row",
     {{"C0805", {{kA}, {kB}}}},
     {{kA, Made::Yes}, {kB, Made::Yes}, {kA, Made::Failed}},
     {{kA, Cells::Names}, {kB, Cells::Names}}},
    {"a part without a file on two rows, the list naming it twice",
     {{"C0805", {{kB}, {kC}}}, {"ZEX", {{kF}, {kB}}}},
     {{kB, Made::Failed}, {kC, Made::Yes}, {kF, Made::Yes}, {kB, Made::Kept}},
     {{kB, Cells::NoFile}, {kC, Cells::Names}, {kF, Cells::Names}}},
    {"a block of a style the run does not walk, with and without lines",
     {{"C0805", {{kA}}}, {"C1206", {{kU}, {kV}}}},
     {{kA, Made::Yes}, {kU, Made::Yes}},
     {{kA, Cells::Names}, {kU, Cells::Untouched}, {kV, Cells::Untouched}}},
};

// Why a row left without files is named so: its part's line of the list (the first that holds
// a model, else the first) or the lack of one.
std::string Reason(const Case& c, const std::string& key) {
  if (vb::Like(key, "[JW]###*")) return "tantalum and aluminium parts get no Cadence files";
  const Line* line = nullptr;
  for (const Line& l : c.list) {
    if (l.pn != key) continue;
    if (l.made == Made::Yes) {
      line = &l;
      break;
    }
    if (!line) line = &l;
  }
  if (!line) return "Touchstone_PartList.Dat has no line of it";
  switch (line->made) {
    case Made::Yes: return "the dielectric box X7R is not ticked";
    case Made::Failed: return "no model in Touchstone_PartList.Dat (" + line->reason + ")";
    case Made::Kept:
      return "no model in Touchstone_PartList.Dat (its Touchstone file was kept from an earlier run)";
  }
  return "";
}

// A "Cadence" worksheet and its Touchstone part list written as a case gives them.
class CadenceSheetTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  // The worksheet of the case: the index of its styles, its blocks in order from row 8, and
  // in B to D of every part row what an earlier run left there.
  void WriteWorkbook(const Case& c) {
    vb::xl::Workbook book = vb::xl::Workbook::Create({"Cadence", "Notes"});
    vb::xl::Worksheet& sheet = book.Sheet("Cadence");
    std::map<std::string, int> firstRows;
    int row = 8;
    for (const Block& b : c.layout) {
      firstRows[b.style] = row;
      for (const SheetRow& r : b.rows) {
        styleOf_[row] = b.style;
        if (r.pn.empty()) {  // a blank row
          blanks_.push_back(row++);
          continue;
        }
        sheet.SetText(row, 1, r.pn);
        if (r.pieces > 1) sheet.SetNumber(row, 5, r.pieces);
        for (int col = 2; col <= 4; ++col) sheet.SetText(row, col, "earlier");
        rows_[r.Key()].push_back(row++);
      }
    }
    // A blank row is inside its block when a part number of the block's style follows it there.
    for (const int blank : blanks_) {
      for (const auto& [key, keyRows] : rows_) {
        for (const int r : keyRows) {
          if (r > blank && styleOf_[r] == styleOf_[blank] && vb::Like(key, styleOf_[blank] + "*")) {
            blanksInside_.insert(blank);
          }
        }
      }
    }
    firstRows_ = firstRows;
    int index = 8;
    for (const auto& [style, first] : firstRows) {  // the index in ascending order
      sheet.SetText(index, 9, style);
      sheet.SetNumber(index++, 11, first);
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  std::map<std::string, std::vector<int>> rows_;  // each part's rows
  std::map<std::string, int> firstRows_;          // each block's first row
  std::map<int, std::string> styleOf_;            // the style of the block a row stands in
  std::vector<int> blanks_;                       // the blank rows
  std::set<int> blanksInside_;                    // those before a part of their block's style
};

class CadenceRowsTest : public CadenceSheetTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CadenceRowsTest, EachRowGetsItsOwnPartsNamesOrSaysItHasNone) {
  const Case& c = GetParam();
  WriteWorkbook(c);
  std::string list;
  for (const Line& l : c.list) list += ListLine(l);
  WriteList("Touchstone_PartList.Dat", list);

  frmExcelForm& w = CadenceMode(0);
  ASSERT_GE(w.lstTouchstone.ListIndex(), 0);
  SelectOnly({"C0805", "ZEX"});
  if (c.untickedDielectric >= 0) w.chkDiel(c.untickedDielectric).SetValue(vb::vbUnchecked);
  // Every row left without files is named, with its reason, when the run ends.
  std::set<std::string> named;
  for (const auto& [key, keyRows] : rows_) {
    if (c.expected.count(key) && c.expected.at(key) == Cells::NoFile) {
      for (const int row : keyRows) named.insert("Row " + std::to_string(row) + ": " + key + ": " + Reason(c, key));
    }
    if (c.expected.count(key) && c.expected.at(key) == Cells::Refused) {
      for (const int row : keyRows) {
        named.insert("Row " + std::to_string(row) + ": " + key +
                     ": Refused: not a part number of the style " + styleOf_[row]);
      }
    }
  }
  for (const int row : blanksInside_) {
    named.insert("Row " + std::to_string(row) + ": Refused: no part number");
  }
  // A style walked whose block holds no part number of it is named.
  for (const Block& b : c.layout) {
    if (b.style != "C0805" && b.style != "ZEX") continue;
    bool holds = false;
    for (const SheetRow& r : b.rows) holds = holds || vb::Like(r.pn, b.style + "*");
    if (!holds) {
      named.insert("Style " + b.style + ": no part number of the style in its rows (from row " +
                   std::to_string(firstRows_[b.style]) + ")");
    }
  }
  // A run that makes files names them in a message of their own; one that makes none in the
  // message saying so.
  bool makes = false;
  for (const auto& [key, cells] : c.expected) makes = makes || cells == Cells::Names;
  if (!named.empty()) {
    host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:", vb::vbOK,
                       makes ? "Part List.xlsx" : "Create Known Spice Models");
  } else {
    // A run that leaves no row out says only which list it read.
    host_.ExpectMsgBox(ListReadNote("Touchstone_PartList.Dat"), vb::vbOK);
  }
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  std::set<std::string> shown;
  for (const auto& entry : host_.Log()) {
    // The rows stand under their heading, in a message of their own or after what a run that
    // made no file says.
    const std::size_t at = entry.text.find("Rows of the worksheet \"Cadence\" were left out:");
    if (at == std::string::npos) continue;
    // The rows end at the first empty line: the sentence naming the list read follows them.
    const std::vector<std::string> lines = Lines(entry.text.substr(at));
    const auto end = std::find(lines.begin() + 1, lines.end(), std::string());
    shown.insert(lines.begin() + 1, end);
  }
  EXPECT_EQ(shown, named);

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  auto cell = [&](char column, int row) {
    const std::string at = "Cadence!" + std::string(1, column) + std::to_string(row);
    return cells.count(at) ? cells.at(at) : "(empty)";
  };
  const std::string runFolder = Ckts() + "Cadence/PartList/";
  std::set<std::string> devices;
  for (const auto& [key, keyRows] : rows_) {
    for (const int row : keyRows) {
      SCOPED_TRACE(key + " on row " + std::to_string(row));
      ASSERT_TRUE(c.expected.count(key)) << "the case names every row";
      const std::string family = vb::Like(key, "ZEX*") ? "film" : "ceramic";
      const std::string base = "cap_lunor_" + family + "_" + vb::LCase(DielectricOf(key)) + "_" +
                               vb::LCase(vb::Left(key, family == "film" ? 3 : 5));
      switch (c.expected.at(key)) {
        case Cells::Names: {
          const std::string device = vb::LCase(key) + ".txt";
          EXPECT_EQ(cell('B', row), "'" + device + "'");
          EXPECT_EQ(cell('C', row), "'" + base + ".dcl'");
          EXPECT_EQ(cell('D', row), "'" + base + ".dml'");
          // The file the row names is the row's part's.
          const std::vector<std::string> lines = Lines(vb::ReadAllText(runFolder + device));
          EXPECT_EQ(lines.at(0), "(DEVICE FILE: " + key + ")");
          devices.insert(device);
          break;
        }
        case Cells::NoFile:
        case Cells::Refused:
          for (const char column : {'B', 'C', 'D'}) EXPECT_EQ(cell(column, row), "'--No File--'");
          break;
        case Cells::Untouched:
          for (const char column : {'B', 'C', 'D'}) EXPECT_EQ(cell(column, row), "'earlier'");
          break;
      }
    }
  }
  // A blank row inside its block says it has no file; one after the block's last part stays
  // blank.
  for (const int row : blanks_) {
    SCOPED_TRACE("blank row " + std::to_string(row));
    const std::string expected = blanksInside_.count(row) ? "'--No File--'" : "(empty)";
    for (const char column : {'A', 'B', 'C', 'D'}) {
      EXPECT_EQ(cell(column, row), column == 'A' ? "(empty)" : expected) << column;
    }
  }
  // No device file but those of the rows that name one.
  std::set<std::string> written;
  for (const std::string& f : FilesIn(runFolder)) {
    if (f.size() > 4 && f.substr(f.size() - 4) == ".txt") written.insert(f);
  }
  EXPECT_EQ(written, devices);
  // Each library lists its parts once.
  for (const std::string& f : FilesIn(runFolder)) {
    if (f.size() < 4 || f.substr(f.size() - 4) != ".dcl") continue;
    std::vector<std::string> parts;
    for (const std::string& line : Lines(vb::ReadAllText(runFolder + f))) {
      if (!line.empty() && line != "(" && line != ")") parts.push_back(line);
    }
    EXPECT_EQ(std::set<std::string>(parts.begin(), parts.end()).size(), parts.size()) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(SheetAndListOrders, CadenceRowsTest, ::testing::ValuesIn(kCases));

// A Cadence run from the part list that makes no file ends as every part-list run that makes
// none: in one message, "No Cadence file was made.", then why, then every row it left without
// files, named with its reason. Every way it makes nothing: rows that hold no part of the
// style, a Touchstone run that kept every file, lines without a model and rows without a line,
// rows none of whose parts the list has, every part's dielectric box unticked, styles the
// worksheet's index does not name. No Cadence file is written, and each row named says in B to
// D that it has none.
struct NothingCase {
  const char* name;
  std::vector<Block> layout;
  std::vector<Line> list;
  std::set<std::string> styles;  // selected
  int untickedDielectric;
  std::vector<std::string> why;    // the lines after "No Cadence file was made."
  std::vector<std::string> named;  // the rows named, with their reasons
};

void PrintTo(const NothingCase& c, std::ostream* out) { *out << c.name; }

const std::string kNoRowOfTheList =
    "No part of the selected styles in Touchstone_PartList.Dat stands on a row of the worksheet "
    "\"Cadence\".";
const std::string kListAdvice =
    "Make the styles' Touchstone files first, or select styles the list holds.";
const std::string kKept = "the file exists and was kept";

const NothingCase kNothingCases[] = {
    {"rows that hold no part number of the style",
     {{"C0805", {{"XYZ"}, {"XYZ"}}}},
     {{"XYZ", Made::Failed, "Refused: not a part number of the style C0805"},
      {"XYZ", Made::Failed, "Refused: not a part number of the style C0805"}},
     {"C0805"},
     -1,
     {kNoRowOfTheList, kListAdvice},
     {"Style C0805: no part number of the style in its rows (from row 8)"}},
    {"a Touchstone run that kept every file",
     {{"C0805", {{kA}, {kB, 2}, {kC}}}, {"ZEX", {{kF}}}},
     {{kA, Made::Failed, kKept}, {std::string(kB) + "[2]", Made::Failed, kKept},
      {kC, Made::Failed, kKept}, {kF, Made::Failed, kKept}},
     {"C0805", "ZEX"},
     -1,
     {"4 parts could not be made of their list lines; Touchstone_PartList.Dat holds no model of "
      "them."},
     {"Row 8: " + std::string(kA) + ": no model in Touchstone_PartList.Dat (" + kKept + ")",
      "Row 9: " + std::string(kB) + "[2]: no model in Touchstone_PartList.Dat (" + kKept + ")",
      "Row 10: " + std::string(kC) + ": no model in Touchstone_PartList.Dat (" + kKept + ")",
      "Row 11: " + std::string(kF) + ": no model in Touchstone_PartList.Dat (" + kKept + ")"}},
    {"a line kept from an earlier run, a failed line, a row without a line",
     {{"C0805", {{kA}, {kB}, {kC}}}},
     {{kA, Made::Kept}, {kB, Made::Failed}},
     {"C0805"},
     -1,
     {"2 parts could not be made of their list lines; Touchstone_PartList.Dat holds no model of "
      "them."},
     {"Row 8: " + std::string(kA) +
          ": no model in Touchstone_PartList.Dat (its Touchstone file was kept from an earlier "
          "run)",
      "Row 9: " + std::string(kB) + ": no model in Touchstone_PartList.Dat (Invalid Part Data)",
      "Row 10: " + std::string(kC) + ": Touchstone_PartList.Dat has no line of it"}},
    {"no row of a part the list has",
     {{"C0805", {{kB}, {kC}}}},
     {{kA, Made::Yes}, {kX, Made::Yes}},
     {"C0805", "ZEX"},
     -1,
     {kNoRowOfTheList, kListAdvice},
     {"Row 8: " + std::string(kB) + ": Touchstone_PartList.Dat has no line of it",
      "Row 9: " + std::string(kC) + ": Touchstone_PartList.Dat has no line of it"}},
    {"every part of a dielectric whose box is not ticked",
     {{"C0805", {{kB}, {kC}}}},
     {{kB, Made::Yes}, {kC, Made::Yes}},
     {"C0805"},
     2,  // X7R
     {},  // the rows say why
     {"Row 8: " + std::string(kB) + ": the dielectric box X7R is not ticked",
      "Row 9: " + std::string(kC) + ": the dielectric box X7R is not ticked"}},
    {"a style the worksheet's index does not name",
     {{"C0805", {{kA}}}},
     {{kA, Made::Yes}, {kU, Made::Yes}},
     {"C1206"},
     -1,
     {kNoRowOfTheList, kListAdvice},
     {}},
};

class CadenceNothingMadeTest : public CadenceSheetTest,
                               public ::testing::WithParamInterface<NothingCase> {};

TEST_P(CadenceNothingMadeTest, OneMessageSaysNoFileWasMadeWhyAndNamesTheRows) {
  const NothingCase& n = GetParam();
  WriteWorkbook({n.name, n.layout, n.list, {}});
  std::string list;
  for (const Line& l : n.list) list += ListLine(l);
  WriteList("Touchstone_PartList.Dat", list);
  frmExcelForm& w = CadenceMode(0);
  SelectOnly(n.styles);
  if (n.untickedDielectric >= 0) w.chkDiel(n.untickedDielectric).SetValue(vb::vbUnchecked);
  std::string said = "No Cadence file was made.";
  for (const std::string& why : n.why) said += "\r\n" + why;
  if (!n.named.empty()) said += "\r\n\r\nRows of the worksheet \"Cadence\" were left out:";
  for (const std::string& row : n.named) said += "\r\n" + row;
  said += "\r\n\r\n" + ListReadNote("Touchstone_PartList.Dat");
  const std::size_t shown = host_.Log().size();
  host_.ExpectMsgBox(said, vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  ASSERT_EQ(host_.Log().size(), shown + 1) << "one message";
  EXPECT_EQ(host_.Log().back().text, said);

  EXPECT_TRUE(AllFilesBelow(Ckts() + "Cadence/PartList").empty());
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  for (const std::string& row : n.named) {
    if (row.rfind("Row ", 0) != 0) continue;
    const std::string at = row.substr(4, row.find(':') - 4);
    for (const char column : {'B', 'C', 'D'}) {
      const std::string cell = "Cadence!" + std::string(1, column) + at;
      EXPECT_EQ(cells.count(cell) ? cells.at(cell) : "(empty)", "'--No File--'") << cell;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, CadenceNothingMadeTest, ::testing::ValuesIn(kNothingCases));

}  // namespace
}  // namespace lunor::testing

namespace lunor::testing {
namespace {

// The sample part list as the program ships it (its worksheets' blocks in ascending order of
// their style codes, while the style list walks the chips, then ZEX, QBN, YBX, UEK718 ...): a
// Touchstone run over it and a Cadence run give every chip and film row its own names; after a
// Touchstone run that keeps the files it finds, a Cadence run leaves no row with the names of the
// earlier one: each says it has no file.
class CadenceSampleListTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  void TouchstoneRun(bool overwrite) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(0);
    w.chkType(2).SetValue(vb::vbChecked);
    w.cmdTouchstone.UserClick();
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    // Keeping every file it finds, the run makes none, and says so.
    if (!overwrite) {
      host_.ExpectMsgBox("No Touchstone file was made.\r\n", vb::vbOK, "Create Known Spice Models");
    }
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
  }

  // The Cadence run over every style its list offers; gives those styles, and `named` the
  // rows its closing message names, with their reasons (the sample always has some: its
  // tantalum and aluminium rows).
  std::vector<std::string> CadenceRun(std::map<int, std::string>& named) {
    frmExcelForm& w = CadenceMode(0);
    const std::vector<std::string> styles = SelectedStyles();
    host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:", vb::vbOK,
                       "Part List.xlsx");
    const std::size_t before = host_.Log().size();
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    named.clear();
    for (std::size_t k = before; k < host_.Log().size(); ++k) {
      const std::string& text = host_.Log()[k].text;
      const std::size_t at = text.find("Rows of the worksheet \"Cadence\" were left out:");
      if (at == std::string::npos) continue;
      const std::vector<std::string> lines = Lines(text.substr(at));
      // The rows, then (after a blank line) what the run did with an earlier run's files.
      for (std::size_t n = 1; n < lines.size() && !lines[n].empty(); ++n) {
        const std::size_t colon = lines[n].find(": ");
        EXPECT_EQ(lines[n].rfind("Row ", 0), 0u) << lines[n];
        named[std::stoi(lines[n].substr(4, colon - 4))] = lines[n].substr(colon + 2);
      }
    }
    return styles;
  }

  // The part rows of the styles in the "Cadence" worksheet, as an independent reader finds
  // them through the worksheet's index: row -> part number.
  std::map<int, std::string> RowsOf(const std::vector<std::string>& styles) {
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    auto text = [&](const std::string& at) {
      const auto c = cells.find("Cadence!" + at);
      if (c == cells.end() || c->second.size() < 2 || c->second[0] != '\'') return std::string();
      return c->second.substr(1, c->second.size() - 2);
    };
    std::map<int, std::string> rows;
    for (int index = 8; !text("I" + std::to_string(index)).empty(); ++index) {
      const std::string code = text("I" + std::to_string(index));
      bool walked = false;
      for (const std::string& s : styles) walked = walked || vb::Like(code, s == "UEK718" ? "UEK" : s);
      if (!walked) continue;
      int row = std::stoi(cells.at("Cadence!K" + std::to_string(index)));
      for (; vb::Like(text("A" + std::to_string(row)), code + "*"); ++row) {
        rows[row] = text("A" + std::to_string(row));
      }
    }
    return rows;
  }
};

// Every chip and film row of the styles walked gets its file names from the Touchstone run's
// list; after a Touchstone run that kept every file (and so made none, leaving the list as the
// first run left it), the Cadence run reads the same list and names the same files again.
TEST_F(CadenceSampleListTest, EveryChipAndFilmRowGetsItsNamesAlsoAfterARunThatKeptEveryFile) {
  TouchstoneRun(true);
  std::map<int, std::string> named;
  const std::vector<std::string> styles = CadenceRun(named);
  const std::map<int, std::string> rows = RowsOf(styles);
  for (const auto& [row, pn] : rows) EXPECT_FALSE(named.count(row)) << row << " " << named[row];
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  std::set<std::string> families;
  for (const auto& [row, pn] : rows) {
    const std::string at = std::to_string(row);
    const std::string pieces =
        cells.count("Cadence!E" + at) ? "[" + cells.at("Cadence!E" + at) + "]" : "";
    EXPECT_EQ(cells.count("Cadence!B" + at) ? cells.at("Cadence!B" + at) : "(empty)",
              "'" + vb::LCase(pn + pieces) + ".txt'")
        << "row " << row;
    EXPECT_TRUE(vb::Like(cells.count("Cadence!C" + at) ? cells.at("Cadence!C" + at) : "",
                         "'cap_lunor_*.dcl'"))
        << "row " << row;
    families.insert(vb::Left(pn, 3));
  }
  // Every film type of the sample list is among the rows walked.
  for (const char* film : {"ZEX", "QBN", "YBX", "UEK"}) EXPECT_TRUE(families.count(film)) << film;

  const std::string list = vb::ReadAllText(Ckts() + kPartListListName);
  TouchstoneRun(false);
  EXPECT_EQ(vb::ReadAllText(Ckts() + kPartListListName), list) << "the first run's list stays";
  CadenceRun(named);
  for (const auto& [row, pn] : rows) EXPECT_FALSE(named.count(row)) << row << " " << named[row];
  const std::map<std::string, std::string> again = WorkbookCells(PartListPath());
  for (const auto& [row, pn] : rows) {
    for (const char column : {'B', 'C', 'D'}) {
      const std::string at = "Cadence!" + std::string(1, column) + std::to_string(row);
      EXPECT_EQ(again.count(at) ? again.at(at) : "(empty)",
                cells.count(at) ? cells.at(at) : "(empty)")
          << at << " " << pn;
    }
  }
}

// The first chip block of the sample's worksheets "Touchstone" and "Cadence" edited alike as a
// person edits it, then a Touchstone run and a Cadence run: one rule for both worksheets. A
// row between the block's part numbers that holds a text or nothing gets "--No File--" and is
// named with its reason; rows after the block's last part number (its last two rows made a text
// and an empty cell) are no longer the style's, and both runs leave them as written, unnamed.
TEST_F(CadenceSampleListTest, RowsOfAnotherShapeInABlockFollowTheRuleOfEveryPartListRun) {
  // The first chip style of the worksheets' index whose block holds three part numbers at
  // least, its first row and the last row of its block.
  const char* const kBlock =
      "import openpyxl,sys\n"
      "ws=openpyxl.load_workbook(sys.argv[1])['Cadence']\n"
      "index={}\n"
      "r=8\n"
      "while ws.cell(r,9).value is not None:\n"
      "    index[ws.cell(r,9).value]=int(ws.cell(r,11).value)\n"
      "    r+=1\n"
      "for style,first in index.items():\n"
      "    last=first\n"
      "    while last+1 not in index.values() and str(ws.cell(last+1,1).value).startswith(style):\n"
      "        last+=1\n"
      "    if style.startswith('C') and last>=first+2:\n"
      "        print(style, first, last)\n"
      "        break\n";
  const ToolResult block = RunTool({"/usr/bin/python3", "-c", kBlock, PartListPath()});
  ASSERT_EQ(block.exitCode, 0) << block.output;
  std::istringstream found(block.output);
  std::string style;
  int first = 0, last = 0;
  ASSERT_TRUE(found >> style >> first >> last) << block.output;

  struct Edit {
    const char* name;
    std::map<int, std::string> cells;     // column A of these rows ("" emptied)
    std::map<int, std::string> reasons;   // the rows named, with their reasons
    std::set<int> untouched;              // rows left as written
  };
  const std::vector<Edit> edits = {
      {"a text between part numbers",
       {{first + 1, "XYZ"}},
       {{first + 1, "XYZ: Refused: not a part number of the style " + style}},
       {}},
      {"an emptied cell between part numbers",
       {{first + 1, ""}},
       {{first + 1, "Refused: no part number"}},
       {}},
      {"the block's last two rows a text and an emptied cell",
       {{last - 1, "XYZ"}, {last, ""}},
       {},
       {last - 1, last}},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    catgen::WritePartList(catalogue_, PartListPath());
    std::string script = "import openpyxl,sys\nb=openpyxl.load_workbook(sys.argv[1])\n";
    for (const auto& [row, text] : e.cells) {
      for (const char* sheet : {"Touchstone", "Cadence"}) {
        script += "b['" + std::string(sheet) + "'].cell(" + std::to_string(row) + ",1).value=" +
                  (text.empty() ? std::string("None") : "'" + text + "'") + "\n";
      }
    }
    script += "b.save(sys.argv[1])\n";
    const ToolResult edit = RunTool({"/usr/bin/python3", "-c", script, PartListPath()});
    ASSERT_EQ(edit.exitCode, 0) << edit.output;

    const std::size_t before = host_.Log().size();
    if (!e.reasons.empty()) {
      host_.ExpectMsgBox("Rows of the worksheet \"Touchstone\" were left out:", vb::vbOK,
                         "Part List.xlsx");
    }
    TouchstoneRun(true);
    // What the Touchstone run named, by row.
    std::map<int, std::string> touchstoneNamed;
    for (std::size_t k = before; k < host_.Log().size(); ++k) {
      const std::vector<std::string> lines = Lines(host_.Log()[k].text);
      if (lines.empty() || lines[0] != "Rows of the worksheet \"Touchstone\" were left out:") continue;
      for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::size_t colon = lines[n].find(": ");
        touchstoneNamed[std::stoi(lines[n].substr(4, colon - 4))] = lines[n].substr(colon + 2);
      }
    }
    std::map<int, std::string> cadenceNamed;
    CadenceRun(cadenceNamed);
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    auto cell = [&](const char* sheet, char column, int row) {
      const auto c = cells.find(std::string(sheet) + "!" + std::string(1, column) + std::to_string(row));
      return c == cells.end() ? std::string("(empty)") : c->second;
    };
    for (int row = first; row <= last; ++row) {
      SCOPED_TRACE("row " + std::to_string(row) + " " + cell("Cadence", 'A', row));
      if (e.reasons.count(row)) {
        EXPECT_EQ(touchstoneNamed[row], e.reasons.at(row));
        EXPECT_EQ(cadenceNamed[row], e.reasons.at(row));
        EXPECT_EQ(cell("Touchstone", 'B', row), "'--No File--'");
        for (const char column : {'B', 'C', 'D'}) {
          EXPECT_EQ(cell("Cadence", column, row), "'--No File--'") << column;
        }
      } else if (e.untouched.count(row)) {
        EXPECT_FALSE(touchstoneNamed.count(row)) << touchstoneNamed[row];
        EXPECT_FALSE(cadenceNamed.count(row)) << cadenceNamed[row];
        EXPECT_EQ(cell("Touchstone", 'B', row), "(empty)");
        for (const char column : {'B', 'C', 'D'}) {
          EXPECT_EQ(cell("Cadence", column, row), "(empty)") << column;
        }
      } else {
        EXPECT_FALSE(touchstoneNamed.count(row)) << touchstoneNamed[row];
        EXPECT_FALSE(cadenceNamed.count(row)) << cadenceNamed[row];
        EXPECT_TRUE(vb::Like(cell("Cadence", 'B', row), "'" + vb::LCase(style) + "*.txt'"))
            << cell("Cadence", 'B', row);
      }
      // Column A stays as written.
      const auto written = e.cells.find(row);
      if (written != e.cells.end()) {
        EXPECT_EQ(cell("Cadence", 'A', row),
                  written->second.empty() ? "(empty)" : "'" + written->second + "'");
      }
    }
  }
}

// Every part row of the sample's "Cadence" worksheet ends with its names or "--No File--":
// the tantalum and aluminium rows, whose parts the Cadence files never hold, say so.
TEST_F(CadenceSampleListTest, EveryRowEndsWithItsNamesOrSaysItHasNoFile) {
  TouchstoneRun(true);
  std::map<int, std::string> named;
  CadenceRun(named);
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  auto cell = [&](char column, int row) {
    const auto c = cells.find("Cadence!" + std::string(1, column) + std::to_string(row));
    return c == cells.end() ? std::string("(empty)") : c->second;
  };
  std::size_t electrolytic = 0, rows = 0;
  for (int row = 8; cell('A', row) != "(empty)"; ++row) {
    ++rows;
    const std::string pn = cell('A', row);
    if (vb::Like(pn, "'[JW]*")) {
      ++electrolytic;
      for (const char column : {'B', 'C', 'D'}) {
        EXPECT_EQ(cell(column, row), "'--No File--'") << column << row << " " << pn;
      }
      // The row named as its cell holds it ("...AH6x10"), whatever case the run reads it in.
      EXPECT_EQ(named[row], pn.substr(1, pn.size() - 2) +
                                ": tantalum and aluminium parts get no Cadence files");
    } else {
      EXPECT_TRUE(vb::Like(cell('B', row), "'*.txt'")) << "B" << row << " " << pn << ": " << cell('B', row);
      EXPECT_FALSE(named.count(row)) << row << ": " << named[row];
    }
  }
  EXPECT_GT(electrolytic, 0u);
  EXPECT_GT(rows, electrolytic);
}

}  // namespace
}  // namespace lunor::testing
