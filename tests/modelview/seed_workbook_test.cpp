// The seed workbooks of developer mode: "Save to ..." adds the edited part as a row at its
// sorted place in its style block, copied from a neighbour, and leaves everything else of the
// workbook as it was; every other outcome says why and leaves the file untouched. The workbooks
// are the ones the build generated; an independent reader (openpyxl) reads them back.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "modelview/frmParm.h"
#include "modelview_fixture.h"
#include "platform/vb/App.h"
#include "support/run_tool.h"

namespace lunor::testing {
namespace {

// One part row as the independent reader sees it.
struct SheetRow {
  // Filled from columns A, N, B, H and K of one row: style, part number, capacitance in pF, rated
  // voltage and the formula as text. The row is the sheet's own number, counted from 1, so a test
  // can tell a row that moved from one that stayed.
  int row = 0;
  std::string a, n;
  double b = 0, h = 0;
  std::string formulaK;
};

// The rows of `sheet` whose column A begins with `style`, top to bottom.
std::vector<SheetRow> Block(const std::string& path, const std::string& sheet,
                            const std::string& style) {
  // The workbook is loaded without openpyxl's data_only option, so K comes back as its formula and
  // not as a cached result. An empty B or H prints as 0, because std::stod below would throw on
  // "None".
  const ToolResult r = RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, openpyxl\n"
       "ws = openpyxl.load_workbook(sys.argv[1])[sys.argv[2]]\n"
       "for row in ws.iter_rows(min_row=1):\n"
       "    a = row[0].value\n"
       "    if isinstance(a, str) and a.startswith(sys.argv[3]):\n"
       "        print(row[0].row, a, row[1].value or 0, row[7].value or 0, row[13].value,\n"
       "              row[10].value, sep='|')\n",
       path, sheet, style});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::vector<SheetRow> rows;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, '|');) f.push_back(c);
    if (f.size() < 6) continue;
    // The script prints A, B, H, N, K after the row number, while SheetRow holds the texts A and N
    // first, hence the jump from f[1] to f[4]. A style prefix that also matched a heading row
    // would make std::stod throw on its text.
    rows.push_back({std::stoi(f[0]), f[1], f[4], std::stod(f[2]), std::stod(f[3]), f[5]});
  }
  return rows;
}

// Capacitance from the largest, rating from the highest, part number in character order.
bool Ordered(const std::vector<SheetRow>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const SheetRow& a = rows[i - 1];
    const SheetRow& b = rows[i];
    // A key counts when those before it are equal: 160000 pF goes before 100000 pF whatever the
    // ratings, and between two rows of 100000 pF, 50 V goes before 25 V. Rows equal in the three
    // keys pass, so duplicates have to be caught by the size checks of the tests.
    if (a.b != b.b) {
      if (a.b < b.b) return false;
    } else if (a.h != b.h) {
      if (a.h < b.h) return false;
    } else if (a.n > b.n) {
      return false;
    }
  }
  return true;
}

class SeedWorkbookTest : public ModelViewTest {
protected:
  void SetUp() override {
    ModelViewTest::SetUp();
    CopyBuiltFilesEndingIn(folder_, "", ".xlsx");
  }
  // The program state is reset before StartUp gets the new part number, so nothing of an earlier
  // part remains. DevMode follows the reset and has to be on before the editor is shown, since
  // saving to a workbook belongs to developer mode.
  void Open(const std::string& pn) {
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({pn});
    StartUp();
    DevMode = vb::True;
    ShowParameters();
  }
  std::string Book(const std::string& name) const { return appPath_ + name; }
  static frmParmForm& P() { return frmParm(); }
};

TEST_F(SeedWorkbookTest, ANewChipTakesItsSortedPlaceInItsStyleBlock) {
  const std::string book = Book("Spice_Seed_MLC.xlsx");
  const auto before = Block(book, "X7R", "C0805");
  // In a block that was out of order beforehand, a row put at the right place could still fail the
  // Ordered check after the save.
  ASSERT_GT(before.size(), 10u);
  ASSERT_TRUE(Ordered(before));
  const auto otherSheet = Block(book, "C0G", "C0805");
  Open("C0805C104K5RAC");
  EXPECT_EQ(P().cmdExcel.Caption(), "Save to Spice_Seed_MLC.xlsx");
  // Box 7 takes the part number and box 8 the capacitance in pF, here with a thousands comma. Code
  // 164 means 16 x 10^4 = 160000 pF, so the two agree.
  P().txtParm(7).SetText("C0805C164K5RAC");
  P().txtParm(8).SetText("160,000.0");
  P().cmdExcel.SetValue(true);

  const auto after = Block(book, "X7R", "C0805");
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(Ordered(after));
  const auto added = std::find_if(after.begin(), after.end(),
                                  [](const SheetRow& r) { return r.n == "C0805C164K5RAC"; });
  ASSERT_NE(added, after.end());
  EXPECT_EQ(added->a, "C0805");
  EXPECT_EQ(added->b, 160000);
  EXPECT_EQ(added->h, 50);
  // A copied formula points at its own row.
  EXPECT_EQ(added->formulaK, "=B" + std::to_string(added->row) + "/1000");
  EXPECT_EQ(CapCode(1), "164");
  // Another sheet of the workbook is as it was.
  const auto otherAfter = Block(book, "C0G", "C0805");
  ASSERT_EQ(otherAfter.size(), otherSheet.size());
  // Row numbers are compared too, since rows shifted down by an insertion in the wrong sheet would
  // still list the same part numbers.
  for (std::size_t i = 0; i < otherSheet.size(); ++i) {
    EXPECT_EQ(otherAfter[i].n, otherSheet[i].n);
    EXPECT_EQ(otherAfter[i].row, otherSheet[i].row);
  }
}

TEST_F(SeedWorkbookTest, LargestCapacitanceGoesFirstInTheBlockAsACopyOfItsRow) {
  const std::string book = Book("Spice_Seed_MLC.xlsx");
  const auto before = Block(book, "X7R", "C0805");
  Open("C0805C104K5RAC");
  P().txtParm(7).SetText("C0805C109K5RAC");
  // The typed value decides the place, not the code: as a chip code, 109 would be 10 x 0.1 = 1 pF
  // and belong near the end of the block, while 1000000000 pF outranks the former first row.
  P().txtParm(8).SetText("1000000000");
  P().cmdExcel.SetValue(true);
  const auto after = Block(book, "X7R", "C0805");
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.front().n, "C0805C109K5RAC");
  EXPECT_EQ(after.front().row, before.front().row) << "the block's first row";
  EXPECT_EQ(after.front().a, "C0805") << "copied from the block, not from the row above";
}

TEST_F(SeedWorkbookTest, APartAlreadyListedIsRefusedAndTheFileStaysAsItWas) {
  const std::string book = Book("Spice_Seed_MLC.xlsx");
  const std::string bytes = vb::ReadAllText(book);
  Open("C0805C104K5RAC");
  // The part is saved unedited, so it meets its own row. The answer is queued before the click
  // because the box comes up while SetValue runs.
  host_.ExpectMsgBox("That Style, Capacitance, Voltage, and PN already exist!", vb::vbOK,
                     "PN Exists!");
  P().cmdExcel.SetValue(true);
  EXPECT_EQ(vb::ReadAllText(book), bytes);
}

TEST_F(SeedWorkbookTest, TantalumPartGoesIntoItsCaseAndTheIndexStays) {
  const std::string book = Book("Spice_Seed_Ta.xlsx");
  const auto before = Block(book, "Tantalum", "W610C");
  ASSERT_FALSE(before.empty());
  Open("W610C475M016AT");
  EXPECT_EQ(P().cmdExcel.Caption(), "Save to Spice_Seed_Ta.xlsx");
  P().txtParm(7).SetText("W610C565M016AT");
  // Tantalum capacitance is typed in microfarads and stored in pF: 5.6 becomes 5.6e6, which is
  // also what code 565 gives, 56 x 10^5.
  P().txtParm(8).SetText("5.6");
  P().cmdExcel.SetValue(true);
  const auto after = Block(book, "Tantalum", "W610C");
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(Ordered(after));
  const auto added = std::find_if(after.begin(), after.end(),
                                  [](const SheetRow& r) { return r.n == "W610C565M016AT"; });
  ASSERT_NE(added, after.end());
  EXPECT_EQ(added->b, 5.6e6);
  EXPECT_EQ(CapCode(1), "565");
  // The series index far to the right did not move with the rows.
  const ToolResult index = RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, openpyxl\n"
       "ws = openpyxl.load_workbook(sys.argv[1])['Tantalum']\n"
       "print(ws['AO6'].value, ws['BQ6'].value, ws['AO7'].value)\n",
       book});
  EXPECT_EQ(index.output, "J356 8 J358\n");
}

TEST_F(SeedWorkbookTest, MilitaryChipsAreOfferedTheTantalumWorkbookAndAddNothing) {
  Open("C0805C104K5RAC");
  // A military chip as the ceramic window sets it: family letter "M".
  PN(1) = "CDR01C471JBPMS";
  CapType(1) = "M";
  Diel(1) = "C0G";
  ShowParameters();
  EXPECT_EQ(P().cmdExcel.Caption(), "Save to Spice_Seed_Ta.xlsx");
  const std::string ceramic = vb::ReadAllText(Book("Spice_Seed_MLC.xlsx"));
  const std::string tantalum = vb::ReadAllText(Book("Spice_Seed_Ta.xlsx"));
  // The entries are consistent, 561 being 56 x 10^1 = 560 pF, so the refusal comes from the family
  // and not from a bad box. Both workbooks are compared because the caption names the tantalum one
  // although the part is a ceramic chip.
  P().txtParm(7).SetText("CDR01C561JBPMS");
  P().txtParm(8).SetText("560");
  P().txtParm(9).SetText("50");
  host_.ExpectMsgBox("Parts of this family are not added to the seed workbook.", vb::vbOK,
                     "Nothing to add");
  P().cmdExcel.SetValue(true);
  EXPECT_EQ(vb::ReadAllText(Book("Spice_Seed_MLC.xlsx")), ceramic);
  EXPECT_EQ(vb::ReadAllText(Book("Spice_Seed_Ta.xlsx")), tantalum);
}

TEST_F(SeedWorkbookTest, WhatNothingIsAddedForSaysSoAndSavesNothing) {
  struct Case {
    const char* pn;
    float ratedV;  // 0: as the part has it
    const char* book;
    const char* message;
  };
  const Case cases[] = {
      {"ZEJ5.7_102J50", 0, "Spice_Seed_Film.xlsx", "Film parts are not added"},
      {"C0805C104K5RAC", 1000, "Spice_Seed_MLC.xlsx", "Chips rated 500 V or more are not added"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pn);
    const std::string bytes = vb::ReadAllText(Book(c.book));
    Open(c.pn);
    // Written to the slot after Open has filled the editor, so the refusal has to follow the
    // slot's rating and not the text the box was given.
    if (c.ratedV > 0) RatedV(1) = c.ratedV;
    host_.ExpectMsgBox(c.message, vb::vbOK);
    P().cmdExcel.SetValue(true);
    EXPECT_EQ(vb::ReadAllText(Book(c.book)), bytes);
  }
}

TEST_F(SeedWorkbookTest, AnUnknownStyleOrADamagedWorkbookIsReported) {
  Open("C0805C104K5RAC");
  P().txtParm(7).SetText("C9999C104K5RAC");
  PN(1) = "C9999C104K5RAC";
  host_.ExpectMsgBox("Cannot find matching chip style.", vb::vbOK, "Style does not exist in Excel!");
  P().cmdExcel.SetValue(true);
  // The button is hidden after an unknown style, yet SetValue below still runs its handler. That
  // second save reports the file although the style is still unknown, so the workbook is opened
  // before the style is looked up.
  EXPECT_FALSE(P().cmdExcel.Visible());

  vb::WriteAllText(vb::OutputPath(Book("Spice_Seed_MLC.xlsx")), "damaged");
  host_.ExpectMsgBox("cannot be opened", vb::vbOK, "Seed workbook");
  P().cmdExcel.SetValue(true);
  EXPECT_EQ(vb::ReadAllText(Book("Spice_Seed_MLC.xlsx")), "damaged");
}

}  // namespace
}  // namespace lunor::testing
