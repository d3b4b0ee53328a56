// Saved groups of the ripple frequency/current table (*.FqCurr): "&Save Entries" writes the ten
// rows (read back here line by line, independently of the program's reader), "Load Other Group"
// and the table's opening read them back; a save that fails says so and keeps its button, and a
// damaged file is told and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "graph/FreqCurrentFile.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "plotting/ripple_graph_fixture.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Single;

// A file's lines, each split at its commas into numbers.
std::vector<std::vector<double>> NumberLines(const std::string& path) {
  std::vector<std::vector<double>> lines;
  std::istringstream in(vb::ReadAllText(path));
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.back(), '\r') << "lines end with CR LF";
    if (line.back() == '\r') line.pop_back();
    std::vector<double> numbers;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) numbers.push_back(std::stod(field));
    lines.push_back(numbers);
  }
  return lines;
}

class RippleFilesTest : public RippleGraphTest {
protected:
  void SetUp() override {
    RippleGraphTest::SetUp();
    PlotType = "ZR";
    AppPath = folder_.path() + "/";
    graph().KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);  // no saved group yet: no dialog
    // The rows below are held values, never typed into the boxes: the keyboard leaves the first
    // box (where the table puts it) for the plot before they are set, so that no box's focus
    // handling reads its empty text over them.
    graph().pctPlot.SetFocus();
  }
  void Enter(vb::ComboBox& box, const std::string& text) {
    box.SetFocus();
    box.UserSetText(text);
    graph().cmdQuitRip.SetFocus();
  }
  // Rows 1 and 2 held: 120 Hz, 2 A, ticked; 1 kHz, 0.5 A, not ticked; the rest never entered.
  void TwoRows() {
    RipRowFreq(0) = 120;
    RipCurr(0) = 2;
    graph().ckFq(0).SetValue(vb::vbChecked);
    RipRowFreq(1) = 1000;
    RipCurr(1) = 0.5f;
    graph().ckFq(1).SetValue(vb::vbUnchecked);
  }
  std::string Save() {
    const std::string path = folder_ / "group.FqCurr";
    host_.ExpectSave(path);
    graph().cmdSave.SetEnabled(true);
    graph().cmdSave.UserClick();
    return path;
  }

  testsupport::TempFolder folder_{"lunor_fqcurr"};
};

TEST_F(RippleFilesTest, SavingWritesTenRowsAsTheyAreHeld) {
  TwoRows();
  const std::string path = Save();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FALSE(graph().cmdSave.Enabled());
  const std::vector<std::vector<double>> lines = NumberLines(path);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], (std::vector<double>{120, 2, 1}));
  EXPECT_EQ(lines[1], (std::vector<double>{1000, 0.5, 0}));
  for (std::size_t i = 2; i < 10; ++i) EXPECT_EQ(lines[i], (std::vector<double>{0, 0, 0})) << i;
  EXPECT_EQ(vb::ReadAllText(path).substr(0, 9), "120,2,1\r\n");
}

// What was saved comes back: each row with a frequency and a current shows its power and is
// ticked as it was saved; a row never entered stays empty (no power box, not ticked); a value the
// lists hold is selected, another one typed in.
TEST_F(RippleFilesTest, LoadingBringsTheRowsBack) {
  frmGraphForm& g = graph();
  TwoRows();
  RipRowFreq(2) = 1234;
  RipCurr(2) = 0.1f;
  g.ckFq(2).SetValue(vb::vbChecked);
  const std::string path = Save();
  for (Integer i = 0; i <= 9; ++i) {
    RipRowFreq(i) = 0;
    RipCurr(i) = 0;
  }
  host_.ExpectOpen(path);
  // 120 Hz lies below the sweep (1 kHz on): told once the rows are in.
  host_.ExpectMsgBox("Row 1: 120 Hz, below 1.00 kHz, where the scan starts.", vb::vbOK,
                     "Frequency too low!");
  g.cmdLoad.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FLOAT_EQ(RipRowFreq(0), 120);
  EXPECT_FLOAT_EQ(RipCurr(1), 0.5f);
  EXPECT_FLOAT_EQ(RipRowFreq(2), 1234);
  EXPECT_EQ(g.ckFq(1).Value(), vb::vbUnchecked);
  EXPECT_EQ(g.ckFq(2).Value(), vb::vbChecked);
  EXPECT_GE(g.cmbF(1).ListIndex(), 0);  // 1.00 kHz is one of the list's values
  EXPECT_EQ(g.cmbF(1).Text(), "1.00 kHz");
  EXPECT_EQ(g.cmbF(2).ListIndex(), -1);
  EXPECT_EQ(g.cmbF(2).Text(), "1.23 kHz");
  EXPECT_EQ(g.cmbI(0).Text(), "2.00 A");
  // 120 Hz lies below the sweep: kept as loaded, but no power, not even the first point's.
  EXPECT_FLOAT_EQ(RipPower(0), 0);
  EXPECT_FALSE(g.txtPwr(0).Visible());
  EXPECT_EQ(g.ckFq(0).Value(), vb::vbUnchecked);
  for (Integer i = 1; i <= 2; ++i) EXPECT_TRUE(g.txtPwr(i).Visible()) << i;
  for (Integer i = 3; i <= 9; ++i) {
    EXPECT_FALSE(g.txtPwr(i).Visible()) << i;
    EXPECT_EQ(g.ckFq(i).Value(), vb::vbUnchecked) << i;
    EXPECT_EQ(g.cmbF(i).Text(), "") << i;
    EXPECT_EQ(g.cmbI(i).Text(), "") << i;
  }
  EXPECT_TRUE(g.txtTotPwr.Visible());
  // The totals count the ticked rows only.
  EXPECT_FLOAT_EQ(RipPower(10), RipPower(2));
  // Saved again, the group is the same file, but for row 1, which this sweep leaves out
  // unticked: it is saved as it shows.
  std::string first = vb::ReadAllText(path);
  ASSERT_EQ(first.substr(0, 9), "120,2,1\r\n");
  first[6] = '0';
  host_.ExpectSave(path);
  host_.ExpectMsgBox("A file by that name already exists.", vb::vbIgnore);
  g.cmdSave.SetEnabled(true);
  g.cmdSave.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(vb::ReadAllText(path), first);
}

TEST_F(RippleFilesTest, AShortFileClearsTheRemainingRows) {
  frmGraphForm& g = graph();
  for (Integer i = 0; i <= 9; ++i) {
    RipRowFreq(i) = 5000;
    RipCurr(i) = 1;
  }
  vb::WriteAllText(vb::OutputPath(folder_ / "short.FqCurr"), "2000,1,0\r\n3000,0.25,1\r\n");
  host_.ExpectOpen(folder_ / "short.FqCurr");
  g.cmdLoad.UserClick();
  EXPECT_FLOAT_EQ(RipRowFreq(1), 3000);
  for (Integer i = 2; i <= 9; ++i) {
    EXPECT_FLOAT_EQ(RipRowFreq(i), 0) << i;
    EXPECT_FLOAT_EQ(RipCurr(i), 0) << i;
    EXPECT_EQ(g.ckFq(i).Value(), vb::vbUnchecked) << i;
    EXPECT_EQ(g.cmbF(i).Text(), "") << i;
  }
}

// Awkward values survive the round trip exactly: an independent reader of delimited-write lines
// finds every number the rows held, and loading the file brings back the very same values.
TEST_F(RippleFilesTest, EveryHeldValueComesBackExactly) {
  frmGraphForm& g = graph();
  const Single freqs[10] = {1000, 1e6f, 33333.33f, 1234.567f, 5000, 2e5f, 999999.9f, 0, 15e3f, 7777.777f};
  const Single currs[10] = {2, 0.5f, 1.234567e-5f, 1e3f, 0.1f, 3.333333f, 0, 0.025f, 0, 7.5e-9f};
  for (Integer i = 0; i <= 9; ++i) {
    RipRowFreq(i) = freqs[i];
    RipCurr(i) = currs[i];
    g.ckFq(i).SetValue(i % 3 == 0 ? vb::vbChecked : vb::vbUnchecked);
  }
  const std::string path = Save();
  const lunor::testing::ToolResult read = lunor::testing::RunTool(
      {"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/read_write_lines.py",
       path});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  std::istringstream lines(read.output);
  std::string line;
  Integer i = 0;
  for (; std::getline(lines, line); ++i) {
    ASSERT_LE(i, 9) << line;
    // Each line is a JSON list of three numbers: [frequency, current, tick].
    ASSERT_TRUE(line.size() > 2 && line.front() == '[' && line.back() == ']') << line;
    std::istringstream items(line.substr(1, line.size() - 2));
    items.imbue(std::locale::classic());
    double f = 0, c = 0, tick = 0;
    char comma1 = 0, comma2 = 0;
    ASSERT_TRUE(items >> f >> comma1 >> c >> comma2 >> tick) << line;
    EXPECT_EQ(comma1, ',');
    EXPECT_EQ(comma2, ',');
    EXPECT_EQ(static_cast<Single>(f), freqs[i]) << line;
    EXPECT_EQ(static_cast<Single>(c), currs[i]) << line;
    EXPECT_EQ(tick, i % 3 == 0 ? 1 : 0) << line;
  }
  EXPECT_EQ(i, 10);

  for (Integer k = 0; k <= 9; ++k) {
    RipRowFreq(k) = 1;
    RipCurr(k) = 1;
  }
  host_.ExpectOpen(path);
  g.cmdLoad.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  for (Integer k = 0; k <= 9; ++k) {
    EXPECT_EQ(RipRowFreq(k), freqs[k]) << k;
    EXPECT_EQ(RipCurr(k), currs[k]) << k;
  }
}

// A damaged file: a message naming the file and the line, and every row stays as it was.
TEST_F(RippleFilesTest, ADamagedFileChangesNothing) {
  frmGraphForm& g = graph();
  Enter(g.cmbF(0), "10 kHz");
  Enter(g.cmbI(0), "1 A");
  const struct {
    std::string bytes;
    std::string line;  // what the message says of the line
  } damaged[] = {
      {"2000,1,1\r\nabc,1,1\r\n", "Line 2: the frequency \"abc\" is not a number."},
      {"2000,1\r\n", "Line 1: \"2000,1\" is not a frequency, a current and a check mark"},
      {"2000,1,1,7\r\n", "Line 1: \"2000,1,1,7\" is not a frequency"},
      {"1E+60,1,1\r\n", "Line 1: the frequency 1E+60 is too large."},
      {"2000,1,1\r\n\r\n1e400,1,1\r\n", "Line 3: the frequency 1e400 is too large."},
      {"2000,1e400,1\r\n", "Line 1: the current 1e400 is too large."},
      {"-2000,1,1\r\n", "Line 1: the frequency -2000 is below 0."},
      {"2000,1,1\r\n3000,-0.5,0\r\n", "Line 2: the current -0.5 is below 0."},
      {"2000,1,7\r\n", "Line 1: the check mark 7 is neither 0 nor 1."},
      {"2000,1,-1\r\n", "Line 1: the check mark -1 is below 0."},
      {std::string("\x01\x02\x03\r\n", 5), "Line 1: "},  // not text at all
  };
  const std::string path = folder_ / "damaged.FqCurr";
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.bytes);
    vb::WriteAllText(vb::OutputPath(path), c.bytes);
    // The entries typed above are not saved: loading over them is asked first.
    host_.ExpectMsgBox("have been changed and not saved", vb::vbNo, "Entries not saved!");
    host_.ExpectOpen(path);
    host_.ExpectMsgBox("The file " + path + " is not a saved group of ripple frequencies and "
                       "currents; nothing was loaded.",
                       vb::vbOK, "Cannot load Freq/Current group!");
    g.cmdLoad.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    ASSERT_FALSE(host_.Log().empty());
    EXPECT_NE(host_.Log().back().text.find(c.line), std::string::npos) << host_.Log().back().text;
    EXPECT_FLOAT_EQ(RipRowFreq(0), 1e4f);
    EXPECT_FLOAT_EQ(RipCurr(0), 1);
    EXPECT_FLOAT_EQ(RipRowFreq(1), 0);
    EXPECT_EQ(g.cmbF(0).Text(), "10 kHz");
    EXPECT_TRUE(g.txtPwr(0).Visible());
    EXPECT_EQ(g.ckFq(0).Value(), vb::vbChecked);
    EXPECT_TRUE(g.cmdSave.Enabled()) << "still unsaved";
  }
  // Opening the table with a damaged group offered: asked first (the entries are still not
  // saved), told the same way, and nothing changes.
  g.cmdQuitRip.UserClick();
  vb::WriteAllText(vb::OutputPath(path), "1e400,1,1\r\n");
  host_.ExpectMsgBox("have been changed and not saved", vb::vbNo, "Entries not saved!");
  host_.ExpectOpen(path);
  host_.ExpectMsgBox("Line 1: the frequency 1e400 is too large.", vb::vbOK,
                     "Cannot load Freq/Current group!");
  g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(g.fmeIRip.Visible());
  EXPECT_FLOAT_EQ(RipRowFreq(0), 1e4f);
  EXPECT_EQ(g.ckFq(0).Value(), vb::vbChecked);
  // Anything after the tenth row is not read.
  std::string eleven;
  for (int i = 0; i < 10; ++i) eleven += "2000,1,1\r\n";
  vb::WriteAllText(vb::OutputPath(folder_ / "long.FqCurr"), eleven + "junk\r\n");
  std::vector<FreqCurrentRow> rows;
  EXPECT_EQ(ReadFreqCurrentFile(folder_ / "long.FqCurr", rows), "");
  EXPECT_EQ(rows.size(), 10u);
}

// A save that cannot be written says so and keeps "&Save Entries" for another try.
TEST_F(RippleFilesTest, AFailedSaveIsToldAndKeepsTheButton) {
  frmGraphForm& g = graph();
  TwoRows();
  g.cmdSave.SetEnabled(true);
  host_.ExpectSave(folder_ / "missing folder/group.FqCurr");
  host_.ExpectMsgBox("The entries were not saved.", vb::vbOK);
  g.cmdSave.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(g.cmdSave.Enabled());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing folder/group.FqCurr"));
}

TEST_F(RippleFilesTest, AnExistingFileIsOverwrittenOnlyWhenThePersonSaysSo) {
  frmGraphForm& g = graph();
  TwoRows();
  const std::string path = folder_ / "kept.FqCurr";
  vb::WriteAllText(vb::OutputPath(path), "old\r\n");
  // Retry asks for another name; Abort then saves nothing.
  g.cmdSave.SetEnabled(true);
  host_.ExpectSave(path);
  host_.ExpectMsgBox("A file by that name already exists.", vb::vbRetry, "File: " + path);
  host_.ExpectSave(path);
  host_.ExpectMsgBox("Click [Abort] to cancel save operation.", vb::vbAbort);
  g.cmdSave.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(vb::ReadAllText(path), "old\r\n");
  EXPECT_TRUE(g.cmdSave.Enabled());  // the rows are still unsaved
  // Ignore overwrites.
  g.cmdSave.SetEnabled(true);
  host_.ExpectSave(path);
  host_.ExpectMsgBox("Click [Ignore] to overwrite the previous file.", vb::vbIgnore);
  g.cmdSave.UserClick();
  EXPECT_EQ(NumberLines(path).size(), 10u);
  // A cancelled dialog saves nothing and keeps the button.
  g.cmdSave.SetEnabled(true);
  host_.ExpectSave(std::nullopt);
  g.cmdSave.UserClick();
  EXPECT_TRUE(g.cmdSave.Enabled());
}

// "Load Other Group" over entries changed and not saved ("&Save Entries" offered) asks first:
// Yes saves them (a save given up loads nothing), No loads over them, Cancel keeps them and loads
// nothing. With nothing unsaved, and once the entries are saved, it asks nothing.
TEST_F(RippleFilesTest, LoadingOverUnsavedEntriesAsksFirst) {
  frmGraphForm& g = graph();
  const std::string other = folder_ / "other.FqCurr";
  vb::WriteAllText(vb::OutputPath(other), "1000,1,1\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"
                          "0,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n");
  const std::string mine = folder_ / "mine.FqCurr";
  const std::string question = "have been changed and not saved";
  auto typeEntries = [&] {
    Enter(g.cmbF(0), "100 kHz");
    Enter(g.cmbI(0), "500 mA");
    ASSERT_TRUE(g.cmdSave.Enabled());
  };
  auto typedKept = [&](const char* road) {
    EXPECT_TRUE(host_.AllAnswered()) << road;
    EXPECT_FLOAT_EQ(RipRowFreq(0), 1e5f) << road;
    EXPECT_FLOAT_EQ(RipCurr(0), 0.5f) << road;
    EXPECT_EQ(g.cmbF(0).Text(), "100 kHz") << road;
    EXPECT_TRUE(g.cmdSave.Enabled()) << road << ": still unsaved";
  };
  auto otherLoaded = [&](const char* road) {
    EXPECT_TRUE(host_.AllAnswered()) << road;
    EXPECT_FLOAT_EQ(RipRowFreq(0), 1000) << road;
    EXPECT_FLOAT_EQ(RipCurr(0), 1) << road;
    EXPECT_EQ(g.cmbF(0).Text(), "1.00 kHz") << road;
    EXPECT_FALSE(g.cmdSave.Enabled()) << road;
  };

  // Nothing changed: no question.
  host_.ExpectOpen(other);
  g.cmdLoad.UserClick();
  otherLoaded("nothing unsaved");

  // Cancel: the entries stay, and no file is offered.
  typeEntries();
  host_.ExpectMsgBox(question, vb::vbCancel, "Entries not saved");
  g.cmdLoad.UserClick();
  typedKept("Cancel");

  // Yes, the save given up: nothing is loaded either.
  host_.ExpectMsgBox(question, vb::vbYes);
  host_.ExpectSave(std::nullopt);
  g.cmdLoad.UserClick();
  typedKept("Yes, the save cancelled");
  EXPECT_FALSE(std::filesystem::exists(mine));

  // No: the other group in their place, nothing saved.
  host_.ExpectMsgBox(question, vb::vbNo);
  host_.ExpectOpen(other);
  g.cmdLoad.UserClick();
  otherLoaded("No");
  EXPECT_FALSE(std::filesystem::exists(mine));

  // Yes: saved first, then the other group loaded.
  typeEntries();
  host_.ExpectMsgBox(question, vb::vbYes);
  host_.ExpectSave(mine);
  host_.ExpectOpen(other);
  g.cmdLoad.UserClick();
  otherLoaded("Yes");
  ASSERT_TRUE(std::filesystem::exists(mine));
  EXPECT_EQ(NumberLines(mine)[0], (std::vector<double>{1e5, 0.5, 1}));

  // Saved with "&Save Entries": no question.
  typeEntries();
  host_.ExpectSave(folder_ / "again.FqCurr");
  g.cmdSave.UserClick();
  ASSERT_FALSE(g.cmdSave.Enabled());
  host_.ExpectOpen(other);
  g.cmdLoad.UserClick();
  otherLoaded("after Save Entries");
}

// While the program folder holds a saved group, opening the table offers one; the rows read are
// then evaluated as the table opens.
TEST_F(RippleFilesTest, OpeningTheTableOffersASavedGroup) {
  frmGraphForm& g = graph();
  g.cmdQuitRip.UserClick();
  vb::WriteAllText(vb::OutputPath(folder_ / "offered.FqCurr"),
                   "10000,1,1\r\n100000,2,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"
                   "0,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n");
  host_.ExpectOpen(folder_ / "offered.FqCurr");
  g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(g.fmeIRip.Visible());
  // Rows ticked as saved: the second row shows its power but is left out of the totals; the
  // rows never entered stay empty.
  EXPECT_EQ(g.ckFq(0).Value(), vb::vbChecked);
  EXPECT_EQ(g.ckFq(1).Value(), vb::vbUnchecked);
  EXPECT_EQ(g.txtPwr(1).Text(), "400.00 mW");
  EXPECT_EQ(g.txtTotPwr.Text(), "100.00 mW");
  for (Integer i = 2; i <= 9; ++i) {
    EXPECT_EQ(g.ckFq(i).Value(), vb::vbUnchecked) << i;
    EXPECT_FALSE(g.txtPwr(i).Visible()) << i;
  }
  EXPECT_FALSE(g.cmdSave.Enabled());

  // A name the dialog returns that is not a saved group loads nothing.
  g.cmdQuitRip.UserClick();
  host_.ExpectOpen(folder_ / "offered.txt");
  g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
  EXPECT_FLOAT_EQ(RipRowFreq(1), 1e5f);

  // Without a saved group, "Load Other Group" says there is none.
  std::filesystem::remove(folder_ / "offered.FqCurr");
  host_.ExpectMsgBox("There is no saved group of frequencies and currents", vb::vbOK);
  g.cmdLoad.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
}

}  // namespace
}  // namespace lunor::graphtest
