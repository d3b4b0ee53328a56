// The workbook layer on a workbook made by libxlsxwriter in the test, judged by an independent
// reader (openpyxl, through tests/support/dump_xlsx.py) and by the package's own parts.
#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/files_fixture.h"
#include "platform/workbook/Workbook.h"
#include "support/run_tool.h"

using lunor::testing::RunTool;
using testing_files::ExpectVbError;
using testing_files::TempFolder;
using vb::xl::CellValue;
using vb::xl::Workbook;

namespace {

// Two sheets: "Notes" (a bold title, a wide column, a formula on the other sheet) and "Data"
// (a bold filled heading row, rows 2..5 in columns A..P with a formula in D, a value beyond P in
// Q, an index far to the right in AO and BQ, a merged block, a wide column B).
std::string MakeFixture(const TempFolder& dir, const std::string& name = "Seed.xlsx") {
  const std::string path = dir / name;
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  format_set_bg_color(heading, 0xFFFF00);
  lxw_format* money = workbook_add_format(book);
  format_set_num_format(money, "#,##0.00");

  lxw_worksheet* notes = workbook_add_worksheet(book, "Notes");
  worksheet_set_column(notes, 0, 0, 30, nullptr);
  worksheet_write_string(notes, 0, 0, "Seed workbook \xC2\xB5" "F at 25\xC2\xB0" "C", bold);
  worksheet_write_formula_num(notes, 1, 1, "=Data!B2*2", nullptr, 2000);

  lxw_worksheet* data = workbook_add_worksheet(book, "Data");
  worksheet_set_column(data, 1, 1, 14, nullptr);
  const char* heads[] = {"Style", "Cap", "ESR", "Twice"};
  for (int c = 0; c < 4; ++c) worksheet_write_string(data, 0, c, heads[c], heading);
  const double caps[] = {1000, 470, 220, 100};
  for (int i = 0; i < 4; ++i) {
    const int row = i + 1;  // rows 2..5
    worksheet_write_string(data, row, 0, "C0805*", nullptr);
    worksheet_write_number(data, row, 1, caps[i], nullptr);
    worksheet_write_number(data, row, 2, 0.01 * (i + 1), money);
    const std::string f = "=B" + std::to_string(row + 1) + "*2";
    worksheet_write_formula_num(data, row, 3, f.c_str(), nullptr, caps[i] * 2);
    worksheet_write_string(data, row, 15, "01/02/24", nullptr);  // P
    worksheet_write_string(data, row, 16, "beyond", nullptr);    // Q
  }
  worksheet_write_string(data, 1, 40, "W610", nullptr);  // AO2
  worksheet_write_string(data, 2, 40, "W838", nullptr);  // AO3
  worksheet_write_number(data, 1, 68, 12, nullptr);      // BQ2
  worksheet_merge_range(data, 6, 4, 6, 5, "merged", nullptr);  // E7:F7
  EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the independent reader sees in the file.
std::vector<std::string> Dump(const std::string& path) {
  const auto r = RunTool({"/usr/bin/python3", LUNOR_SOURCE_DIR "/tests/support/dump_xlsx.py", path});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return Lines(r.output);
}

// The package's parts with a checksum of each, as the zip module reads them.
std::vector<std::string> Parts(const std::string& path) {
  const auto r = RunTool({"/usr/bin/python3", "-c",
                          "import sys, zipfile, hashlib\n"
                          "z = zipfile.ZipFile(sys.argv[1])\n"
                          "assert z.testzip() is None\n"
                          "for n in sorted(z.namelist()):\n"
                          "    print(n, hashlib.md5(z.read(n)).hexdigest())\n",
                          path});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return Lines(r.output);
}

// The lines of `after` that `before` lacks, and the other way round.
std::pair<std::set<std::string>, std::set<std::string>> Difference(
    const std::vector<std::string>& before, const std::vector<std::string>& after) {
  const std::set<std::string> b(before.begin(), before.end()), a(after.begin(), after.end());
  std::set<std::string> added, gone;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(added, added.end()));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::inserter(gone, gone.end()));
  return {added, gone};
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Workbook, ReadsTextNumbersFormulaResultsAndEmptyCells) {
  TempFolder dir;
  Workbook book = Workbook::Open(MakeFixture(dir));
  EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Notes", "Data"}));
  vb::xl::Worksheet& notes = book.Sheet("notes");  // letter case ignored
  EXPECT_EQ(notes.Text(1, 1), "Seed workbook \xB5" "F at 25\xB0" "C");  // Windows-1252
  EXPECT_EQ(notes.Cell(2, 2).kind, CellValue::Kind::Number);
  EXPECT_EQ(notes.Cell(2, 2).number, 2000);
  vb::xl::Worksheet& data = book.Sheet("Data");
  EXPECT_EQ(data.Text(2, 1), "C0805*");
  EXPECT_EQ(data.Text(3, 2), "470");
  EXPECT_EQ(data.Text(4, 3), "0.03");
  EXPECT_EQ(data.Text(2, 41), "W610");
  EXPECT_EQ(data.Cell(2, 69).number, 12);
  EXPECT_TRUE(data.Cell(9, 1).IsEmpty());
  EXPECT_TRUE(data.Cell(2, 200).IsEmpty());
  EXPECT_EQ(data.LastRow(), 7);
}

TEST(Workbook, WritingOneCellChangesThatCellAndNothingElse) {
  TempFolder dir;
  const std::string path = MakeFixture(dir);
  const auto readerBefore = Dump(path);
  const auto partsBefore = Parts(path);

  Workbook book = Workbook::Open(path);
  book.Sheet("Data").SetNumber(3, 3, 0.5);
  book.Sheet("Data").SetText(9, 2, "new \xB0" "C");
  book.Save();

  const auto [added, gone] = Difference(readerBefore, Dump(path));
  EXPECT_EQ(added, (std::set<std::string>{"CELL Data!C3|0.5|#,##0.00|False|",
                                          "CELL Data!B9|'new \xC2\xB0" "C'|General|False|"}));
  EXPECT_EQ(gone, (std::set<std::string>{"CELL Data!C3|0.02|#,##0.00|False|"}));
  // Every part but the changed sheet is byte for byte what it was.
  const auto [addedParts, goneParts] = Difference(partsBefore, Parts(path));
  ASSERT_EQ(goneParts.size(), 1u);
  EXPECT_EQ(goneParts.begin()->substr(0, goneParts.begin()->find(' ')), "xl/worksheets/sheet2.xml");
  EXPECT_EQ(addedParts.size(), 1u);

  Workbook again = Workbook::Open(path);
  EXPECT_EQ(again.Sheet("Data").Cell(3, 3).number, 0.5);
  EXPECT_EQ(again.Sheet("Data").Text(9, 2), "new \xB0" "C");
  EXPECT_EQ(again.Sheet("Data").Text(3, 2), "470");
  // Nothing is left beside the workbook.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(Workbook, EmptyTextEmptiesTheCellAndKeepsItsFormat) {
  TempFolder dir;
  const std::string path = MakeFixture(dir);
  Workbook book = Workbook::Open(path);
  book.Sheet("Data").SetText(1, 1, "");
  book.Sheet("Data").ClearContents("B1:C1");
  book.Save();
  const auto lines = Dump(path);
  EXPECT_TRUE(Contains(lines, "CELL Data!A1|None|General|True|FFFFFF00"));
  EXPECT_TRUE(Contains(lines, "CELL Data!C1|None|General|True|FFFFFF00"));
  EXPECT_TRUE(Contains(lines, "CELL Data!D1|'Twice'|General|True|FFFFFF00"));
}

TEST(Workbook, InsertingCopiedCellsDuplicatesTheRowAndMovesOnlyItsColumns) {
  TempFolder dir;
  const std::string path = MakeFixture(dir);
  Workbook book = Workbook::Open(path);
  book.Sheet("Data").InsertCopiedCells("A3:P3");
  book.Save();
  const auto lines = Dump(path);
  // Row 3 stands twice; what was below moves down one row.
  for (const char* expected : {
           "CELL Data!B3|470|General|False|", "CELL Data!B4|470|General|False|",
           "CELL Data!B5|220|General|False|", "CELL Data!B6|100|General|False|",
           "CELL Data!C4|0.02|#,##0.00|False|", "CELL Data!P4|'01/02/24'|General|False|",
           // Formulas follow their cells; the copy points at its own row.
           "CELL Data!D3|'=B3*2'|General|False|", "CELL Data!D4|'=B4*2'|General|False|",
           "CELL Data!D6|'=B6*2'|General|False|", "CELL Notes!B2|'=Data!B2*2'|General|False|",
           // Columns beyond P and the index far right stay where they were.
           "CELL Data!Q5|'beyond'|General|False|", "CELL Data!AO3|'W838'|General|False|",
           "CELL Data!BQ2|12|General|False|", "MERGE Data!E8:F8"}) {
    EXPECT_TRUE(Contains(lines, expected)) << expected;
  }
  EXPECT_FALSE(Contains(lines, "CELL Data!Q6|'beyond'|General|False|"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("WIDTH Data!B ", 0) == 0;
  }));
}

TEST(Workbook, SortOrdersRowsByTheKeyColumnsWithEmptyCellsLast) {
  TempFolder dir;
  const std::string path = MakeFixture(dir);
  Workbook book = Workbook::Open(path);
  vb::xl::Worksheet& data = book.Sheet("Data");
  data.SetText(3, 1, "B");  // rows 2..5 keyed by A, then by B
  data.SetText(4, 1, "a");
  data.SetText(5, 1, "");
  data.Sort("A2:D5", {"A:A", "B:B"});
  book.Save();
  const auto lines = Dump(path);
  for (const char* expected :
       {"CELL Data!A2|'a'|General|False|", "CELL Data!B2|220|General|False|",
        "CELL Data!D2|'=B2*2'|General|False|", "CELL Data!A3|'B'|General|False|",
        "CELL Data!B3|470|General|False|", "CELL Data!A4|'C0805*'|General|False|",
        "CELL Data!B4|1000|General|False|", "CELL Data!B5|100|General|False|",
        "CELL Data!P2|'01/02/24'|General|False|"}) {
    EXPECT_TRUE(Contains(lines, expected)) << expected;
  }
}

TEST(Workbook, NewWorkbookIsSavedWhereAsked) {
  TempFolder dir;
  Workbook book = Workbook::Create({"Linear"});
  EXPECT_EQ(book.Path(), "");
  vb::xl::Worksheet& sheet = book.Sheet("Linear");
  sheet.SetText(1, 1, "Cap\r\n(\xB5" "F)");
  sheet.SetNumber(2, 1, 4.7);
  sheet.SetNumber(3, 1, 1.5);
  sheet.Sort("A2:J3", {"A:A"});
  ExpectVbError(vb::xl::kWorkbookError, [&] { book.Save(); });
  book.SaveAs(vb::OutputPath(dir / "Linear.xlsx"));
  EXPECT_EQ(book.Path(), dir / "Linear.xlsx");
  const auto lines = Dump(dir / "Linear.xlsx");
  EXPECT_TRUE(Contains(lines, "SHEET Linear"));
  EXPECT_TRUE(Contains(lines, "CELL Linear!A1|'Cap\\n(\xC2\xB5" "F)'|General|False|"));
  EXPECT_TRUE(Contains(lines, "CELL Linear!A2|1.5|General|False|"));
  EXPECT_TRUE(Contains(lines, "CELL Linear!A3|4.7|General|False|"));

  ExpectVbError(vb::xl::kWorkbookError, [] { Workbook::Create({"a/b"}); });
}

TEST(Workbook, MissingOrDamagedWorkbooksAreRefusedAndLeftAsTheyWere) {
  TempFolder dir;
  ExpectVbError(vb::err::FileNotFound, [&] { Workbook::Open(dir / "None.xlsx"); });

  const std::string fixture = MakeFixture(dir);
  const std::string whole = dir.Read("Seed.xlsx");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"text.xlsx", "This is not a workbook.\r\n"},
      {"cut.xlsx", whole.substr(0, whole.size() / 2)},
      {"empty.xlsx", ""},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Make(c.name, c.bytes);
    ExpectVbError(vb::xl::kWorkbookError, [&] { Workbook::Open(path); });
    EXPECT_EQ(dir.Read(c.name), c.bytes) << c.name;
  }
  // A zip that holds no workbook.
  const auto made = RunTool({"/usr/bin/python3", "-c",
                             "import sys, zipfile\n"
                             "zipfile.ZipFile(sys.argv[1], 'w').writestr('hello.txt', 'hi')\n",
                             dir / "plain.zip"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ExpectVbError(vb::xl::kWorkbookError, [&] { Workbook::Open(dir / "plain.zip"); });

  Workbook book = Workbook::Open(fixture);
  ExpectVbError(vb::err::SubscriptOutOfRange, [&] { book.Sheet("Tantalum"); });
  ExpectVbError(vb::xl::kWorkbookError, [&] { book.Sheet("Data").InsertCopiedCells("A0:P0"); });
  // Saving into a folder that does not exist fails and writes nothing anywhere.
  book.Sheet("Data").SetNumber(2, 2, 1);
  ExpectVbError(vb::err::PathNotFound, [&] { book.SaveAs(vb::OutputPath(dir / "no/such/Seed.xlsx")); });
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
  EXPECT_EQ(dir.Read("Seed.xlsx"), whole);
}

// A workbook of `sheets` worksheets, each holding `rows` copies of one row: a few hundred
// kilobytes on disk that inflate to as much as asked. `claimed` other than 0 is the size the
// zip's headers then state for every worksheet, whatever they hold.
std::string MakeInflating(const TempFolder& dir, const std::string& name, int sheets, long rows,
                          long claimed = 0) {
  const std::string path = dir / name;
  const auto r = RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, zipfile, struct\n"
       "path, sheets, rows, claimed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), "
       "int(sys.argv[4])\n"
       "main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'\n"
       "rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'\n"
       "pkg = 'http://schemas.openxmlformats.org/package/2006/relationships'\n"
       "ct = 'application/vnd.openxmlformats-officedocument.spreadsheetml.'\n"
       "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:\n"
       "    z.writestr('[Content_Types].xml', '<Types xmlns=\"http://schemas.openxmlformats.org/"
       "package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
       "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
       "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
       "ContentType=\"' + ct + 'sheet.main+xml\"/></Types>')\n"
       "    z.writestr('_rels/.rels', '<Relationships xmlns=\"' + pkg + '\"><Relationship "
       "Id=\"rId1\" Type=\"' + rel + '/officeDocument\" Target=\"xl/workbook.xml\"/>"
       "</Relationships>')\n"
       "    z.writestr('xl/workbook.xml', '<workbook xmlns=\"' + main + '\" xmlns:r=\"' + rel + "
       "'\"><sheets>' + ''.join('<sheet name=\"S%d\" sheetId=\"%d\" r:id=\"rId%d\"/>' % (n, n, n) "
       "for n in range(1, sheets + 1)) + '</sheets></workbook>')\n"
       "    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns=\"' + pkg + '\">' + "
       "''.join('<Relationship Id=\"rId%d\" Type=\"' % n + rel + '/worksheet\" "
       "Target=\"worksheets/sheet%d.xml\"/>' % n for n in range(1, sheets + 1)) + "
       "'</Relationships>')\n"
       "    body = ('<worksheet xmlns=\"' + main + '\"><sheetData>' + "
       "'<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>' * rows + "
       "'</sheetData></worksheet>').encode()\n"
       "    for n in range(1, sheets + 1):\n"
       "        z.writestr('xl/worksheets/sheet%d.xml' % n, body)\n"
       "if claimed:\n"
       "    data = bytearray(open(path, 'rb').read())\n"
       "    # local headers: size at 22, name length at 26, name at 30; central: 24, 28, 46\n"
       "    for sig, size, length, name in ((b'PK\\x03\\x04', 22, 26, 30), "
       "(b'PK\\x01\\x02', 24, 28, 46)):\n"
       "        i = data.find(sig)\n"
       "        while i >= 0:\n"
       "            n = struct.unpack('<H', data[i + length:i + length + 2])[0]\n"
       "            if data[i + name:i + name + n].startswith(b'xl/worksheets/'):\n"
       "                data[i + size:i + size + 4] = struct.pack('<I', claimed)\n"
       "            i = data.find(sig, i + 4)\n"
       "    open(path, 'wb').write(data)\n",
       path, std::to_string(sheets), std::to_string(rows), std::to_string(claimed)});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return path;
}

TEST(Workbook, WorkbooksThatInflatePastTheLimitsAreRefusedNamingTheFile) {
  TempFolder dir;
  // A row is 40 bytes of worksheet.
  struct Case {
    const char* name;
    int sheets;
    long rows;
    long claimed;
    const char* why;
  };
  const Case cases[] = {
      {"one huge sheet.xlsx", 1, 1'000'000, 0, "holds more than 16 MB"},
      {"eight large sheets.xlsx", 8, 300'000, 0, "its parts hold more than 64 MB"},
      // The directory's claim alone refuses it, before anything is inflated.
      {"claims 500 MB.xlsx", 1, 1'000, 500'000'000, "holds more than 16 MB"},
      // A claim below the truth: nothing is inflated beyond the claim.
      {"claims 1 kB, holds 40 MB.xlsx", 1, 1'000'000, 1'000, "damaged"},
  };
  for (const Case& c : cases) {
    const std::string path = MakeInflating(dir, c.name, c.sheets, c.rows, c.claimed);
    const std::string before = dir.Read(c.name);
    EXPECT_LT(before.size(), 1u << 20) << c.name;
    try {
      Workbook::Open(path);
      ADD_FAILURE() << c.name << " was opened";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::xl::kWorkbookError) << c.name;
      EXPECT_NE(e.Description().find(c.why), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find(path), std::string::npos) << e.Description();
    }
    EXPECT_EQ(dir.Read(c.name), before) << c.name;
  }
  // The same making, within the limits, is an ordinary workbook.
  Workbook book = Workbook::Open(MakeInflating(dir, "within.xlsx", 2, 1'000));
  EXPECT_EQ(book.Sheet("S2").Text(1, 1), "1");
}

// Two packages of a one-sheet workbook and small parts beside its own (a few bytes each), made
// by the zip module: `within` of exactly `parts` parts, `over` of one more.
void MakeManyParts(const TempFolder& dir, int parts, std::string& within, std::string& over) {
  within = MakeInflating(dir, "within.xlsx", 1, 10);
  over = dir / "over.xlsx";
  const auto r = RunTool({"/usr/bin/python3", "-c",
                          "import sys, zipfile, io\n"
                          "base = open(sys.argv[1], 'rb').read()\n"
                          "for path, count in ((sys.argv[1], int(sys.argv[3])), "
                          "(sys.argv[2], int(sys.argv[3]) + 1)):\n"
                          "    b = io.BytesIO(base)\n"
                          "    with zipfile.ZipFile(b, 'a', zipfile.ZIP_DEFLATED) as z:\n"
                          "        for n in range(count - len(z.namelist())):\n"
                          "            z.writestr('docProps/extra%d.xml' % n, '<x/>')\n"
                          "    open(path, 'wb').write(b.getvalue())\n",
                          within, over, std::to_string(parts)});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The memory the process takes at its peak while `open` runs, above what it held before.
long long PeakGrowthKB(const std::function<void()>& open) {
  auto field = [](const char* name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(name, 0) == 0) return std::stoll(line.substr(std::string(name).size()));
    }
    return -1LL;
  };
  // Writing 5 to clear_refs starts the peak afresh from what the process holds now.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long long before = field("VmRSS:");
  open();
  return field("VmHWM:") - before;
}

// A package of ten thousand small parts is read at about its own size; one part more is refused
// from the package's directory, before anything is inflated. Neither takes more than a small
// share of 100 MB.
TEST(Workbook, ManySmallPartsAreReadAtTheirSizeAndOneTooManyRefusedAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
  TempFolder dir;
  std::string within, over;
  MakeManyParts(dir, 10'000, within, over);
  const long long read = PeakGrowthKB([&] {
    Workbook book = Workbook::Open(within);
    EXPECT_EQ(book.Sheet("S1").Text(1, 1), "1");
  });
  EXPECT_LT(read, 50 * 1024) << "KB";
  const long long refused = PeakGrowthKB([&] {
    try {
      Workbook::Open(over);
      ADD_FAILURE() << "opened";
    } catch (const vb::Error& e) {
      EXPECT_NE(e.Description().find("more than 10000 parts"), std::string::npos)
          << e.Description();
    }
  });
  EXPECT_LT(refused, 10 * 1024) << "KB";
}

// A workbook saved by an earlier version of the program, whose style sheet lacks the default
// named style, is written back with it: the reader opens it without a warning.
TEST(Workbook, RewrittenWorkbookWithoutADefaultStyleGetsOne) {
  TempFolder dir;
  Workbook made = Workbook::Create({"Touchstone"});
  made.Sheet("Touchstone").SetText(1, 1, "C0805");
  made.SaveAs(vb::OutputPath(dir / "Old.xlsx"));
  const auto stripped = RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, re, zipfile\n"
       "src, dst = sys.argv[1], sys.argv[2]\n"
       "with zipfile.ZipFile(src) as a, zipfile.ZipFile(dst, 'w', zipfile.ZIP_DEFLATED) as b:\n"
       "    for n in a.namelist():\n"
       "        data = a.read(n)\n"
       "        if n == 'xl/styles.xml':\n"
       "            data = re.sub(rb'<cellStyles.*?</cellStyles>', b'', data)\n"
       "        b.writestr(n, data)\n",
       dir / "Old.xlsx", dir / "Stripped.xlsx"});
  ASSERT_EQ(stripped.exitCode, 0) << stripped.output;
  const auto warned = RunTool(
      {"/usr/bin/python3", LUNOR_SOURCE_DIR "/tests/support/dump_xlsx.py", dir / "Stripped.xlsx"});
  ASSERT_NE(warned.exitCode, 0) << "the reader found nothing to warn about";

  Workbook book = Workbook::Open(dir / "Stripped.xlsx");
  book.Sheet("Touchstone").SetText(1, 2, "C0805.z1p");
  book.Save();
  const auto lines = Dump(dir / "Stripped.xlsx");
  EXPECT_TRUE(Contains(lines, "CELL Touchstone!A1|'C0805'|General|False|"));
  EXPECT_TRUE(Contains(lines, "CELL Touchstone!B1|'C0805.z1p'|General|False|"));
}

TEST(Workbook, ReferencesInFormulasFollowCopiesAndMovedCells) {
  using vb::xl::OffsetFormula;
  using vb::xl::ParseRange;
  using vb::xl::ShiftFormulaReferences;
  struct Case {
    const char* formula;
    int rows, columns;
    const char* copied;
  };
  const Case copies[] = {
      {"=B3*2", 1, 0, "=B4*2"},
      {"=$B$3+B$3+$B3", 2, 1, "=$B$3+C$3+$B5"},
      {"=SUM(A1:A10)", -1, 0, "=SUM(#REF!:A9)"},
      {"=LOG10(C2)&\"B2\"", 0, 1, "=LOG10(D2)&\"B2\""},
      {"='My Sheet'!A1+Data!A1", 1, 0, "='My Sheet'!A2+Data!A2"},
  };
  for (const Case& c : copies) {
    EXPECT_EQ(OffsetFormula(c.formula, c.rows, c.columns), c.copied) << c.formula;
  }
  const vb::xl::CellRange moved = ParseRange("A5:P1048576");
  EXPECT_EQ(ShiftFormulaReferences("=B4+B5+$Q5+Data!B6+Other!B6+SUM(B1:B9)", "Data", moved, 1),
            "=B4+B6+$Q5+Data!B7+Other!B6+SUM(B1:B10)");
  EXPECT_EQ(ParseRange("A2:J1"), (vb::xl::CellRange{1, 1, 2, 10}));
  EXPECT_EQ(ParseRange("G:G"), (vb::xl::CellRange{1, 7, vb::xl::kMaxRow, 7}));
  EXPECT_EQ(vb::xl::ColumnName(69), "BQ");
}

}  // namespace
