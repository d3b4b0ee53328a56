// The Linear run: a summary workbook "CKTs/Linear.xlsx" from a Touchstone part list, one row per
// listed part of 1 uF or more of the ticked types, sorted; read back by an independent reader.
#include <cctype>
#include <tuple>

#include "batch_fixture.h"
#include "platform/vb/DateTime.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A made-part line of a Touchstone part list.
std::string ListLine(const std::string& pn, const std::string& zsr, const std::string& ripple,
                     const std::string& esl, const std::string& volts, const std::string& uF) {
  return "\"" + pn + "\",\"" + pn + ".z1p\",\"12/11/26\",\"1E+07\",\"" + zsr + "\",\"" + ripple +
         "\",\"" + esl + "\",\"1E-06\",\"10:00:00\",\"" + volts + "\",\"X\",\"1E+10\",\"1\",\"0\","
         "\"0\"," + uF + "\r\n";
}

// The host of a run whose messages the test does not hold against anything: each is answered
// OK.
class AnsweringHost : public vb::ScopedHost {
public:
  int MsgBox(const std::string& /*prompt*/, int /*buttons*/, const std::string& /*title*/) override {
    return vb::vbOK;
  }
};

class LinearRunTest : public BatchTest {
protected:

  std::string List() const { return Ckts() + "Touchstone_Seed.Dat"; }
  std::string Book() const { return Ckts() + "Linear.xlsx"; }

  frmExcelForm& Prepare() {
    frmExcelForm& w = OpenWindow();
    w.cmdLinear.UserClick();
    EXPECT_TRUE(ModeLinear);
    return w;
  }

  // Column `c` of the rows from 2 down to the first empty A, as the reader shows them.
  static std::vector<std::string> Column(const std::map<std::string, std::string>& cells,
                                         char c) {
    std::vector<std::string> out;
    for (int r = 2; cells.count("Linear!A" + std::to_string(r)); ++r) {
      const auto it = cells.find("Linear!" + std::string(1, c) + std::to_string(r));
      out.push_back(it == cells.end() ? "" : it->second);
    }
    return out;
  }
};

TEST_F(LinearRunTest, AcceptedPartsAreWrittenSortedAndTheRestLeftOut) {
  std::string text;
  text += ListLine("C0805C475K4RAC", "0.0300", "2.5", "0.55", "16", "4.66");       // X7R
  text += ListLine("C0805C106K9PAC", "0.0200", "3", "0.55", "6.3", "9.96");        // X5R
  text += ListLine("C1206C106K4RAC", "0.0200", "3.1", "0.8", "16", "10");          // X7R
  text += ListLine("W610C226M016AT", "0.1000", "0.9", "2.2", "16", "22");          // tantalum
  text += ListLine("J358D107M2R5ZT", "0.0100", "4", "1.5", "2.5", "100");          // aluminium
  text += ListLine("C0805C105Z9VAC", "0.0400", "1", "0.5", "6.3", "1");            // Y5V: out
  text += ListLine("C0805C104K5RAC", "0.0500", "1", "0.5", "50", ".1");            // < 1 uF: out
  text += ListLine("C0805C475K4RAC1234", "0.0600", "1", "0.5", "16", "4.7");       // suffix: out
  text += ListLine("W617D476M016AE1234", "0.0700", "1.2", "2.4", "16", "47");      // "E" suffix
  text += ListLine("ZEX10.2_105J100", "0.0800", "1", "5", "100", "1");             // film unticked
  text += ListLine("C0805C105J4GAC", "0.0050", "2", "0.5", "16", "1");             // C0G: listed
  text += "\"C0805C106K4RAC\",\"--No File--\",\"12/11/26\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
          "\"0\",\"\",\"\",\"0\",\"0\",\"1\",0\r\n";
  text += "not a list line\r\n";
  WriteList("Touchstone_Seed.Dat", text);
  frmExcelForm& w = Prepare();
  w.cmdGo.UserClick();

  const std::map<std::string, std::string> cells = WorkbookCells(Book());
  // Sorted by Rser (G), then voltage (E), then capacitance (A).
  EXPECT_EQ(Column(cells, 'C'),
            (std::vector<std::string>{"'C0805C105J4GAC'", "'J358D107M2R5ZT'", "'C0805C106K9PAC'",
                                      "'C1206C106K4RAC'", "'C0805C475K4RAC'", "'W617D476M016AE1234'",
                                      "'W610C226M016AT'"}));
  EXPECT_EQ(Column(cells, 'A'),
            (std::vector<std::string>{"1", "100", "10", "10", "4.7", "47", "22"}));
  EXPECT_EQ(Column(cells, 'D'), (std::vector<std::string>{"'C0G'", "'Al-Poly'", "'X5R'", "'X7R'",
                                                          "'X7R'", "'Ta-Poly'", "'Ta-Poly'"}));
  EXPECT_EQ(Column(cells, 'E'), (std::vector<std::string>{"16", "2.5", "6.3", "16", "16", "16", "16"}));
  EXPECT_EQ(Column(cells, 'G'), (std::vector<std::string>{"0.005", "0.01", "0.02", "0.02", "0.03",
                                                          "0.07", "0.1"}));
  EXPECT_EQ(Column(cells, 'B'), std::vector<std::string>(7, "'LUNOR'"));
  EXPECT_EQ(Column(cells, 'I'), std::vector<std::string>(7, "1"));
  EXPECT_EQ(cells.at("Linear!A1").substr(0, 12), "'Capacitance");
  EXPECT_EQ(cells.at("Linear!J1"), "'MTBF'");
  EXPECT_EQ(cells.at("Linear!L2"), "'Fri 11-Dec-2026 10:00AM'");
  EXPECT_EQ(w.txtRw.Text(), "1") << "the workbook, the run's one file";
  EXPECT_EQ(w.lblRow.Caption(), "Added");
  EXPECT_EQ(w.txtRow.Text(), "7") << "the rows added";
  EXPECT_FALSE(ExcelActive) << "no workbook is held open: Quit goes back to the chooser";
}

TEST_F(LinearRunTest, ASecondShorterRunClearsTheOldRowsAndKeepsTheHeadings) {
  std::string text;
  for (int i = 0; i < 5; ++i) {
    text += ListLine("C0805C10" + std::to_string(i) + "K4RAC", "0.0" + std::to_string(i + 1), "1",
                     "0.5", "16", "10");
  }
  WriteList("Touchstone_Seed.Dat", text);
  frmExcelForm& w = Prepare();
  w.cmdGo.UserClick();
  {
    vb::xl::Workbook book = vb::xl::Workbook::Open(Book());
    book.Sheet("Linear").SetText(1, 1, "Mine");
    book.Sheet("Linear").SetText(5, 13, "note");
    book.Save();
  }
  WriteList("Touchstone_Seed.Dat", ListLine("C1206C106K4RAC", "0.0500", "1", "0.5", "25", "10") +
                               ListLine("C1206C226K4RAC", "0.0400", "1", "0.5", "25", "22"));
  w.cmdLinear.UserClick();
  w.cmdGo.UserClick();
  const std::map<std::string, std::string> cells = WorkbookCells(Book());
  EXPECT_EQ(Column(cells, 'C'),
            (std::vector<std::string>{"'C1206C226K4RAC'", "'C1206C106K4RAC'"}));
  for (int r = 4; r <= 6; ++r) {
    for (char c = 'A'; c <= 'J'; ++c) {
      EXPECT_FALSE(cells.count("Linear!" + std::string(1, c) + std::to_string(r))) << c << r;
    }
  }
  EXPECT_EQ(cells.at("Linear!A1"), "'Mine'");
  EXPECT_EQ(cells.at("Linear!M5"), "'note'");
}

TEST_F(LinearRunTest, AMissingListIsReportedAndNothingIsMade) {
  vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_PartList.Dat"), "");  // the other list: Linear can open
  frmExcelForm& w = Prepare();
  ASSERT_TRUE(w.optSource(0).Value()) << "only the part-list list exists";
  fs::remove(Ckts() + "Touchstone_PartList.Dat");
  host_.ExpectMsgBox("File does not exist.\r\nCannot continue without [", vb::vbOK,
                     "Data File Missing!");
  w.cmdGo.UserClick();
  EXPECT_FALSE(fs::exists(Book()));
  EXPECT_FALSE(ExcelActive);
}

TEST_F(LinearRunTest, QuitDuringTheRunStopsItAndClosesItsFilesBeforeGoingBackToTheChooser) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += ListLine("C0805C10" + std::to_string(i % 10) + "K4RAC", "0.01", "1", "0.5", "16", "10");
  WriteList("Touchstone_Seed.Dat", text);
  frmExcelForm& w = Prepare();
  EXPECT_TRUE(w.cmdQuit.Enabled()) << "the Linear mode leaves Quit usable";
  EventsHost events;
  int stoppedAt = 0;
  events.act = [&](int calls) {
    if (calls == 3) {
      w.cmdQuit.UserClick();
      EXPECT_TRUE(w.Visible()) << "nothing quits while the run holds its files";
      stoppedAt = calls;
    }
  };
  // The run holds no workbook once it has stopped: Quit goes back to the chooser without
  // asking to end the program.
  EXPECT_NO_THROW(w.cmdGo.UserClick());
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(stoppedAt, 3);
  EXPECT_EQ(events.calls, 3) << "the run stopped after the line it was on";
  EXPECT_FALSE(fs::exists(Book())) << "a stopped run saves nothing";
  // The list file is closed: its number opens again.
  EXPECT_NO_THROW(vb::Open(List(), vb::OpenMode::Input, kListReadFile));
  vb::Close(kListReadFile);
}

// A list whose lines give the workbook no row: what it holds, and what the run says after
// "No row of Linear.xlsx was made." (the list's file name written "<list>").
struct NoRowCase {
  const char* name;
  std::string lines;
  std::string said;
};

void PrintTo(const NoRowCase& c, std::ostream* out) { *out << c.name; }

const std::string kFailedLine =
    "\"C0805C106K4RAC\",\"--No File--\",\"12/11/26\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
    "\"0\",\"the bias of 30 V is above the 6.3 V it takes at 25\xB0" "C\",\"\",\"0\",\"0\",\"1\",0\r\n";
const std::string kKeptLine =
    "\"W610C226M016AT\",\"W610C226M016AT.z1p\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "\"\",\"0\",\"1\",\"0\",0\r\n";

const NoRowCase kNoRowCases[] = {
    {"every part failed or kept by the Touchstone run",
     kFailedLine + kKeptLine,
     "\r\n2 parts could not be made of their list lines; <list> holds no model of them."},
    {"one line, and it is not a list line", "not a list line\r\n",
     "\r\n1 part could not be made of its list line; <list> holds no model of it."},
    {"an empty list", "", "\r\n<list> lists no part."},
    {"blank lines only", "\r\n\r\n", "\r\n<list> lists no part."},
    {"parts the workbook does not take",
     ListLine("C0805C104K5RAC", "0.0500", "1", "0.5", "50", ".1") +
         ListLine("C0805C105Z9VAC", "0.0400", "1", "0.5", "6.3", "1") +
         ListLine("C1206C106Z9UAC", "0.0400", "1", "0.5", "6.3", "10") +
         ListLine("ZEX10.2_105J100", "0.0800", "1", "5", "100", "1") +
         ListLine("C0805C475K4RAC1234", "0.0600", "1", "0.5", "16", "4.7"),
     "\r\n\r\nThe workbook takes none of these parts of <list>:\r\n1 part below 1 \xB5" "F\r\n"
     "2 parts of the dielectric Z5U or Y5V\r\n1 part of a type whose box is not ticked (Film)"
     "\r\n1 part with a C-Spec suffix"},
    {"parts not made beside parts not taken",
     kFailedLine + ListLine("C0805C104K5RAC", "0.0500", "1", "0.5", "50", ".1"),
     "\r\n1 part could not be made of its list line; <list> holds no model of it.\r\n\r\n"
     "The workbook takes none of these parts of <list>:\r\n1 part below 1 \xB5" "F"},
};

class LinearNoRowTest : public LinearRunTest,
                        public ::testing::WithParamInterface<std::tuple<NoRowCase, vb::Integer>> {
protected:
  vb::Integer Source() const { return std::get<1>(GetParam()); }
  std::string ListName() const {
    return Source() == 0 ? "Touchstone_PartList.Dat" : "Touchstone_Seed.Dat";
  }
  // The Linear form on the source, as a person chooses it.
  frmExcelForm& LinearOn() {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.cmdLinear.UserClick();
    ChooseSource(Source());
    EXPECT_TRUE(w.optSource(Source()).Value());
    return w;
  }
};

// A run whose list gives no row says so and why, in one message, whichever list it reads, and
// leaves the workbook of the run before it as it was, byte for byte (or makes none when there
// was none); a run after it whose list gives rows writes them.
TEST_P(LinearNoRowTest, ARunThatMakesNoRowSaysWhyAndLeavesTheWorkbookAsItWas) {
  const NoRowCase& c = std::get<0>(GetParam());
  const std::string good = ListLine("C1206C106K4RAC", "0.0200", "3.1", "0.8", "16", "10");
  const std::string other =
      Ckts() + (Source() == 0 ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat");
  // The list the run does not read would give a row.
  vb::WriteAllText(vb::OutputPath(other), good);
  std::string said = "No row of Linear.xlsx was made." + c.said;
  for (std::size_t at = said.find("<list>"); at != std::string::npos; at = said.find("<list>")) {
    said.replace(at, 6, ListName());
  }
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "after a run that made rows" : "with no workbook");
    fs::remove(Book());
    std::string before;
    if (earlier) {
      WriteList(ListName(), good);
      LinearOn().cmdGo.UserClick();
      ASSERT_TRUE(fs::exists(Book()));
      before = vb::ReadAllText(Book());
    }
    WriteList(ListName(), c.lines);
    frmExcelForm& w = LinearOn();
    const std::size_t shown = host_.Log().size();
    host_.ExpectMsgBox(said, vb::vbOK, "Create Known Spice Models");
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    ASSERT_EQ(host_.Log().size(), shown + 1) << "one message";
    EXPECT_EQ(host_.Log().back().text, said);
    EXPECT_EQ(fs::exists(Book()), earlier);
    if (earlier) {
      EXPECT_EQ(vb::ReadAllText(Book()), before) << "the workbook as it was";
    }
    EXPECT_EQ(w.FilesMade(), 0);
    EXPECT_FALSE(ExcelActive) << "no workbook is held open";
    EXPECT_FALSE(w.cmdGo.Enabled()) << "the run has ended";

    // A list that gives a row again: the workbook gets it.
    WriteList(ListName(), good);
    LinearOn().cmdGo.UserClick();
    const std::map<std::string, std::string> cells = WorkbookCells(Book());
    EXPECT_EQ(Column(cells, 'C'), (std::vector<std::string>{"'C1206C106K4RAC'"}));
    EXPECT_EQ(host_.Log().size(), shown + 1) << "a run that makes rows says nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LinearNoRowTest,
    ::testing::Combine(::testing::ValuesIn(kNoRowCases), ::testing::Values(vb::Integer{0}, vb::Integer{1})),
    [](const ::testing::TestParamInfo<std::tuple<NoRowCase, vb::Integer>>& info) {
      std::string name;
      bool up = true;
      for (const char ch : std::string(std::get<0>(info.param).name)) {
        if (ch == ' ' || ch == ',') {
          up = true;
          continue;
        }
        name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        up = false;
      }
      return name + (std::get<1>(info.param) == 0 ? "FromThePartList" : "FromTheSeedList");
    });

// The road of a person: the Touchstone part-list run at the window's temperature and a Linear
// run (rows made); then the Touchstone run at 3500 degC, where every tantalum part is left out
// (a chip below 1 uF may still be made), and a Linear run again: it says no row was made and
// why, and the workbook is the first run's. The same from the data files' list.
TEST_F(LinearRunTest, ARunAfterATouchstoneRunThatMadeNothingKeepsTheWorkbook) {
  MakeModeFolders();
  for (const vb::Integer source : {vb::Integer{0}, vb::Integer{1}}) {
    SCOPED_TRACE(source == 0 ? "from the part list" : "from the data files");
    const std::string listName = source == 0 ? "Touchstone_PartList.Dat" : "Touchstone_Seed.Dat";
    fs::remove(Book());
    const auto touchstone = [&](const std::string& temperature) {
      AnsweringHost answering;  // whatever the run says (the parts left out at 3500 degC)
      frmExcelForm& w = frmExcel();
      if (w.Visible()) w.cmdQuit.UserClick();
      OpenWindow();
      ChooseSource(source);
      w.cmdTouchstone.UserClick();
      w.chkTouchstone.SetValue(vb::vbChecked);
      w.chkIgnoreFile.SetValue(vb::vbChecked);
      SelectOnly({"C1206", "W610"});
      w.txtTemp.SetText(temperature);
      w.cmdGo.UserClick();
    };
    const auto linear = [&] {
      frmExcelForm& w = frmExcel();
      if (w.Visible()) w.cmdQuit.UserClick();
      OpenWindow();
      w.cmdLinear.UserClick();
      ChooseSource(source);
      w.cmdGo.UserClick();
    };
    touchstone("25");
    ASSERT_TRUE(host_.AllAnswered());
    linear();
    const std::map<std::string, std::string> first = WorkbookCells(Book());
    ASSERT_GT(Column(first, 'C').size(), 0u);
    const std::string before = vb::ReadAllText(Book());

    touchstone("3500");
    // Every tantalum part is left out at 3500 degC; a chip of less than 1 uF may be made.
    std::size_t failed = 0, small = 0;
    for (const auto& line : CsvRows(Ckts() + listName)) {
      ASSERT_EQ(line.size(), 16u);
      if (line[1] == "--No File--") {
        ++failed;
        continue;
      }
      EXPECT_TRUE(vb::Like(line[0], "C*")) << line[0] << " is made at 3500 degC";
      ASSERT_LT(std::stod(line[15]), 1.0) << line[0] << " would give a row";
      ++small;
    }
    ASSERT_GT(failed, 1u);
    std::string said = "No row of Linear.xlsx was made.\r\n" + std::to_string(failed) +
                       " parts could not be made of their list lines; " + listName +
                       " holds no model of them.";
    if (small > 0) {
      said += "\r\n\r\nThe workbook takes none of these parts of " + listName + ":\r\n" +
              std::to_string(small) + (small == 1 ? " part" : " parts") + " below 1 \xB5" "F";
    }
    const std::size_t shown = host_.Log().size();
    host_.ExpectMsgBox(said, vb::vbOK, "Create Known Spice Models");
    linear();
    EXPECT_TRUE(host_.AllAnswered());
    ASSERT_EQ(host_.Log().size(), shown + 1);
    EXPECT_EQ(host_.Log().back().text, said);
    EXPECT_EQ(vb::ReadAllText(Book()), before) << "the first run's workbook";
  }
}

}  // namespace
}  // namespace lunor::testing
