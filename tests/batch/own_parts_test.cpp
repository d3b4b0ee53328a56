// The README's example of a person's own parts listed in the workbook, taken from the README
// itself, written by an independent writer (openpyxl, as a spreadsheet program would) and run as
// the README says: the Touchstone mode on the workbook in a fresh program folder, every style
// selected, Go. Each row gets the file the README names, in the folder it names, written into
// column B, at the pieces its column E gives.
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A row of the README's example table: the row, the part number (column A), the pieces (column
// E, "" for none), the style (column I) and its first row (column K).
struct ExampleRow {
  int row = 0;
  std::string pn, pieces, style, first;
};

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The README's text, and the rows of its table headed "| row | A: part number |".
std::string ReadmeText() {
  std::ifstream in(std::string(LUNOR_SOURCE_DIR) + "/README.md", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README's text as one line: its line ends and runs of blanks as one blank, so a phrase
// wrapped over two lines is found.
std::string OneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return out;
}

std::vector<ExampleRow> ExampleRows(const std::string& readme) {
  std::vector<ExampleRow> rows;
  std::istringstream in(readme);
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("| row | A: part number |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    if (line.rfind("|---", 0) == 0) continue;
    std::vector<std::string> cells;
    std::size_t at = 1;
    while (at < line.size()) {
      const std::size_t bar = line.find('|', at);
      if (bar == std::string::npos) break;
      std::string cell = Trimmed(line.substr(at, bar - at));
      if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') {
        cell = cell.substr(1, cell.size() - 2);
      }
      cells.push_back(cell);
      at = bar + 1;
    }
    if (cells.size() != 5) {
      ADD_FAILURE() << "a row of the example table without its five cells: " << line;
      break;
    }
    rows.push_back({std::stoi(cells[0]), cells[1], cells[2], cells[3], cells[4]});
  }
  return rows;
}

class OwnPartsTest : public ShippedListTest {
protected:
  // The worksheet "Touchstone" of the example as a person's spreadsheet program writes it, with
  // row `changedRow` holding `changedPN` in place of the README's part number.
  void WriteExample(const std::vector<ExampleRow>& rows, int changedRow = 0,
                    const std::string& changedPN = "",
                    const std::vector<std::pair<std::string, std::string>>& more = {}) {
    std::string script =
        "import openpyxl,sys\n"
        "wb=openpyxl.Workbook()\n"
        "ws=wb.active\n"
        "ws.title='Touchstone'\n"
        "ws['A7']='Part Number'\n"
        "def put(cell, v):\n"
        "    ws[cell]=int(v) if v.isdigit() else v\n";
    for (const ExampleRow& r : rows) {
      const std::string n = std::to_string(r.row);
      const std::string pn = r.row == changedRow ? changedPN : r.pn;
      for (const auto& [column, value] : {std::pair<std::string, std::string>{"A", pn},
                                          {"E", r.pieces},
                                          {"I", r.style},
                                          {"K", r.first}}) {
        if (!value.empty()) script += "put('" + column + n + "', '" + value + "')\n";
      }
    }
    for (const auto& [at, value] : more) script += "ws['" + at + "']='" + value + "'\n";
    script += "wb.save(sys.argv[1])\n";
    std::filesystem::remove(PartListPath());
    const ToolResult made = RunTool({"/usr/bin/python3", "-c", script, PartListPath()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  // The README's example with its second row typed as the first: one part number twice.
  static std::vector<ExampleRow> RepeatedRowExample() {
    std::vector<ExampleRow> rows = ExampleRows(ReadmeText());
    if (rows.size() != 3u) {
      ADD_FAILURE() << "the README's example table has " << rows.size() << " rows, not 3";
      return rows;
    }
    rows[1].pn = rows[0].pn;
    rows[1].pieces.clear();
    return rows;
  }

  // A Touchstone run from the workbook begun afresh from the chooser, Overwrite as given.
  static frmExcelForm& TouchstoneFromTheWorkbook(bool overwrite) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(0);
    w.cmdTouchstone.UserClick();
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    w.cmdGo.UserClick();
    return w;
  }
};

TEST_F(OwnPartsTest, TheReadmesExampleRowsMakeTheFilesItNames) {
  const std::string readme = ReadmeText();
  const std::vector<ExampleRow> rows = ExampleRows(readme);
  const std::string prose = OneLine(readme);
  ASSERT_GE(rows.size(), 2u) << "the README's example table is found";

  // The workbook as a person's spreadsheet program writes it: the worksheet "Touchstone" with
  // the example's cells, numbers as numbers, nothing else.
  std::string script =
      "import openpyxl,sys\n"
      "wb=openpyxl.Workbook()\n"
      "ws=wb.active\n"
      "ws.title='Touchstone'\n"
      "ws['A7']='Part Number'\n"
      "def put(cell, v):\n"
      "    ws[cell]=int(v) if v.isdigit() else v\n";
  for (const ExampleRow& r : rows) {
    const std::string n = std::to_string(r.row);
    for (const auto& [column, value] : {std::pair<std::string, std::string>{"A", r.pn},
                                        {"E", r.pieces},
                                        {"I", r.style},
                                        {"K", r.first}}) {
      if (!value.empty()) script += "put('" + column + n + "', '" + value + "')\n";
    }
  }
  script += "wb.save(sys.argv[1])\n";
  fs::remove(PartListPath());
  const ToolResult made = RunTool({"/usr/bin/python3", "-c", script, PartListPath()});
  ASSERT_EQ(made.exitCode, 0) << made.output;

  // A fresh program folder: the mode's folder is not there yet, and the mode's button asks to
  // make it, as the README says.
  fs::remove_all(folder_ / "CKTs" / "Touchstone");
  const std::string folder = Ckts() + "Touchstone/PartList";
  host_.ExpectMsgBox("Path [" + folder + "] does not exisit.\r\nDo you want to create this path?",
                     vb::vbYes, "Path does not exist!");
  ASSERT_NE(prose.find("Do you want to create this path?"), std::string::npos);
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdTouchstone.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  ASSERT_TRUE(fs::is_directory(folder));
  // As the window comes: every style selected, the file names recorded in the workbook.
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    EXPECT_TRUE(w.lstLibrary.Selected(i)) << w.lstLibrary.List(i);
  }
  EXPECT_EQ(w.chkXlsRec.Value(), vb::vbChecked);
  EXPECT_NE(prose.find("\"" + vb::WithoutAccessMarks(w.chkXlsRec.Caption()) + "\""),
            std::string::npos)
      << "the README names the box " << w.chkXlsRec.Caption();
  w.cmdGo.UserClick();
  EXPECT_FALSE(w.Running());

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  int made_files = 0;
  for (const ExampleRow& r : rows) {
    if (r.pn.empty()) continue;
    SCOPED_TRACE(r.pn);
    const int pieces = r.pieces.empty() ? 1 : std::stoi(r.pieces);
    const std::string name = r.pn + (pieces > 1 ? "[" + std::to_string(pieces) + "]" : "") + ".z1p";
    EXPECT_NE(prose.find("`" + name + "`"), std::string::npos) << "the README names " << name;
    const auto b = cells.find("Touchstone!B" + std::to_string(r.row));
    ASSERT_NE(b, cells.end()) << "column B of row " << r.row << " is empty";
    EXPECT_EQ(CellText(b->second), name);
    ASSERT_TRUE(fs::is_regular_file(folder + "/" + name));
    ++made_files;
    const std::string text = vb::ReadAllText(folder + "/" + name);
    EXPECT_NE(text.find("! Part No.'" + r.pn), std::string::npos) << text.substr(0, 300);
    EXPECT_EQ(text.find("[x") != std::string::npos, pieces > 1) << text.substr(0, 300);
    if (pieces > 1) {
      EXPECT_NE(text.find("[x" + std::to_string(pieces) + " Pcs. in Parallel]"), std::string::npos);
    }
    EXPECT_FALSE(TouchstoneRows(folder + "/" + name).empty());
  }
  EXPECT_GE(made_files, 3);
  EXPECT_EQ(FilesIn(folder).size(), static_cast<std::size_t>(made_files))
      << "the files of the example's parts and nothing else";
}

// The README's example with row 8 made a typo the catalogue does not hold, then typed in lower
// case: the typo gets "--No File--" and the run's closing message names its row with what it
// holds and why, as the README says; the lower-case part number is made as its capitals are,
// the file named so, as a request "/T c0805c104k5rac" makes it. The other rows are made either
// way.
TEST_F(OwnPartsTest, ATypoIsNamedAndAPartNumberInLowerCaseIsMadeAsItsCapitals) {
  const std::string readme = ReadmeText();
  const std::vector<ExampleRow> rows = ExampleRows(readme);
  const std::string prose = OneLine(readme);
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(rows.front().row, 8);
  const std::string folder = Ckts() + "Touchstone/PartList";
  std::string lower = rows.front().pn;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  for (const std::string& typed : {std::string("C0805C999K5RAC"), lower}) {
    SCOPED_TRACE(typed);
    for (const std::string& name : FilesIn(folder)) std::filesystem::remove(folder + "/" + name);
    WriteExample(rows, 8, typed);
    const bool typo = typed != lower;
    const std::string said = "Row 8: " + typed + ": not found in the data files";
    if (typo) {
      EXPECT_NE(prose.find(said), std::string::npos) << "the README shows the message";
      host_.ExpectMsgBox("Rows of the worksheet \"Touchstone\" were left out:\r\n" + said,
                         vb::vbOK, "Part List.xlsx");
    }
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(0);
    w.cmdTouchstone.UserClick();
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    if (typo) {
      EXPECT_EQ(host_.Log().back().text,
                "Rows of the worksheet \"Touchstone\" were left out:\r\n" + said);
    }

    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    const auto b = cells.find("Touchstone!B8");
    ASSERT_NE(b, cells.end());
    const std::string made = rows.front().pn + ".z1p";
    EXPECT_EQ(CellText(b->second), typo ? "--No File--" : made);
    std::set<std::string> expected;
    for (const ExampleRow& r : rows) {
      if (r.pn.empty() || (typo && r.row == 8)) continue;
      const int pieces = r.pieces.empty() ? 1 : std::stoi(r.pieces);
      expected.insert(r.pn + (pieces > 1 ? "[" + std::to_string(pieces) + "]" : "") + ".z1p");
    }
    EXPECT_EQ(FilesIn(folder), expected);
    if (!typo) {
      const std::string text = vb::ReadAllText(folder + "/" + made);
      EXPECT_NE(text.find("! Part No.'" + rows.front().pn), std::string::npos) << text.substr(0, 300);
    }
  }
}

// The README's example as a person most naturally extends it: part numbers typed under its
// last row, the index untouched. They are rows of the last style, W610: the new chip part (as
// the README names it, and a typo) gets no file, refused as no part of W610, and a W610 part
// typed there is made. Moved into the index's rows as the README says, the chip part is made.
TEST_F(OwnPartsTest, PartNumbersTypedUnderTheLastRowAreTheLastStylesRows) {
  const std::string readme = ReadmeText();
  const std::vector<ExampleRow> rows = ExampleRows(readme);
  const std::string prose = OneLine(readme);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows.back().row, 10);
  ASSERT_EQ(rows[1].style, "W610");
  std::string tantalum;
  for (const auto& [pn, record] : electrolytics_) {
    if (vb::Like(pn, "W610*") && pn != rows.back().pn && pn.find(' ') == std::string::npos) {
      tantalum = pn;
      break;
    }
  }
  ASSERT_FALSE(tantalum.empty());
  const std::string folder = Ckts() + "Touchstone/PartList";
  WriteExample(rows, 0, "",
               {{"A11", "C0805C224K5RAC"}, {"A12", "c0805c999k5rac"}, {"A13", Lower(tantalum)}});
  const std::string said11 = "Row 11: C0805C224K5RAC: Refused: not a part number of the style W610";
  const std::string said =
      "Rows of the worksheet \"Touchstone\" were left out:\r\n" + said11 +
      "\r\nRow 12: c0805c999k5rac: Refused: not a part number of the style W610";
  EXPECT_NE(prose.find(said11), std::string::npos) << "the README shows the message";
  host_.ExpectMsgBox(said, vb::vbOK, "Part List.xlsx");
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdTouchstone.UserClick();
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  ASSERT_TRUE(cells.count("Touchstone!B11"));
  ASSERT_TRUE(cells.count("Touchstone!B12"));
  ASSERT_TRUE(cells.count("Touchstone!B13"));
  EXPECT_EQ(CellText(cells.at("Touchstone!B11")), "--No File--");
  EXPECT_EQ(CellText(cells.at("Touchstone!B12")), "--No File--");
  EXPECT_EQ(CellText(cells.at("Touchstone!B13")), tantalum + ".z1p");
  EXPECT_TRUE(fs::is_regular_file(folder + "/" + tantalum + ".z1p"));
  EXPECT_EQ(FilesIn(folder).size(), 4u) << "the example's own files and the W610 part's";

  // The README says where a new part's row goes: with its style, the index's rows after it
  // moved down with it.
  EXPECT_NE(prose.find("type it in row 10, move `W610C106M016AT` to row 11 and change K9 to 11"),
            std::string::npos);

  // c0805c224k5rac in row 10, the W610 part in row 11 and the index's W610 row pointing there.
  std::vector<ExampleRow> moved = rows;
  moved.back().row = 11;
  moved[1].first = "11";
  moved.push_back({10, "c0805c224k5rac", "", "", ""});
  WriteExample(moved);
  w.cmdQuit.UserClick();
  OpenWindow();
  ChooseSource(0);
  w.cmdTouchstone.UserClick();
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  cells = WorkbookCells(PartListPath());
  ASSERT_TRUE(cells.count("Touchstone!B10"));
  EXPECT_EQ(CellText(cells.at("Touchstone!B10")), "C0805C224K5RAC.z1p");
  EXPECT_EQ(CellText(cells.at("Touchstone!B11")), "W610C106M016AT.z1p");
  EXPECT_TRUE(fs::is_regular_file(folder + "/C0805C224K5RAC.z1p"));
}

// A style typed in lower case in the index ("w610") is the style W610, as a part number typed so
// is its part: its row is made and its cell names the file this run made, where an earlier
// run's name stood.
TEST_F(OwnPartsTest, AStyleTypedInLowerCaseInTheIndexIsReadAsItsCapitals) {
  const std::vector<ExampleRow> rows = ExampleRows(ReadmeText());
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[1].style, "W610");
  std::vector<ExampleRow> lower = rows;
  lower[1].style = "w610";
  const std::string folder = Ckts() + "Touchstone/PartList";
  WriteExample(lower, 0, "", {{"B10", "W610C106M016AT earlier.z1p"}});
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdTouchstone.UserClick();
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered()) << "nothing to name";
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  ASSERT_TRUE(cells.count("Touchstone!B10"));
  EXPECT_EQ(CellText(cells.at("Touchstone!B10")), "W610C106M016AT.z1p");
  EXPECT_TRUE(fs::is_regular_file(folder + "/W610C106M016AT.z1p"));
  EXPECT_EQ(w.txtRw.Text(), "3");
}

// A part number typed twice in its style's rows: both rows name the one file, and the files
// counter counts it once, as the folder holds it once.
TEST_F(OwnPartsTest, ARepeatedRowsFileIsCountedOnce) {
  const std::vector<ExampleRow> rows = RepeatedRowExample();
  ASSERT_EQ(rows.size(), 3u);
  const std::string folder = Ckts() + "Touchstone/PartList";
  for (const bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite ? "Overwrite ticked" : "Overwrite clear");
    for (const std::string& name : FilesIn(folder)) fs::remove(folder + "/" + name);
    WriteExample(rows);
    const frmExcelForm& w = TouchstoneFromTheWorkbook(overwrite);
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    const std::string name = rows[0].pn + ".z1p";
    EXPECT_EQ(CellText(cells.at("Touchstone!B8")), name);
    EXPECT_EQ(CellText(cells.at("Touchstone!B9")), name);
    EXPECT_EQ(FilesIn(folder).size(), 2u);
    EXPECT_EQ(w.txtRw.Text(), "2") << "the files the run wrote, each once";
  }
}

// The same repeated row with Overwrite clear and ticked, a first run and a run again: a run that
// keeps files counts each file that stood before it once, as the folder holds it, and never the
// file it wrote itself at the row before; the files counter counts the files it wrote.
TEST_F(OwnPartsTest, FilesKeptAreCountedOnceAndOnlyWhenTheyStoodBeforeTheRun) {
  const std::vector<ExampleRow> rows = RepeatedRowExample();
  ASSERT_EQ(rows.size(), 3u);
  const std::string folder = Ckts() + "Touchstone/PartList";
  struct Case {
    bool overwrite;
    bool again;          // the files of a run before stand in the folder
    const char* kept;    // what the closing message says of the files kept ("" nothing)
    const char* files;   // the files counter
  };
  const Case cases[] = {
      {false, false, "", "2"},
      {false, true, "2 files of the selected styles exist and were kept", ""},
      {true, false, "", "2"},
      {true, true, "", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.overwrite ? "Overwrite ticked" : "Overwrite clear") +
                 (c.again ? ", run again" : ", first run"));
    for (const std::string& name : FilesIn(folder)) fs::remove(folder + "/" + name);
    WriteExample(rows);
    if (c.again) TouchstoneFromTheWorkbook(true);
    ASSERT_EQ(FilesIn(folder).size(), c.again ? 2u : 0u);
    KeepingHost keeping;
    const frmExcelForm& w = TouchstoneFromTheWorkbook(c.overwrite);
    EXPECT_EQ(FilesIn(folder).size(), 2u);
    std::string said;
    for (const std::string& text : keeping.said) said += text + "\n";
    if (*c.kept) {
      EXPECT_NE(said.find(c.kept), std::string::npos) << said;
    } else {
      EXPECT_EQ(said.find(" kept"), std::string::npos) << said;
    }
    EXPECT_EQ(w.txtRw.Text(), c.files) << "the files the run wrote, each once";
  }
}

}  // namespace
}  // namespace lunor::testing
