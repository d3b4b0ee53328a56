// What a run keeps besides its models, its Touchstone part list, the S-parameter skip log or an
// omissions log, when it cannot finish: a full disk, or a folder of the list or log that nobody
// may write into, ends the run, and the list or log is byte for byte as the runs before left it,
// the message naming it. And the omissions logs of the netlist and library runs across runs:
// each run's lines follow those of the runs before, under a line that marks the run's time and
// condition; a run that models every part leaves the log as it was; a stopped run adds the lines
// it got to, the log whole, or none when it made no model.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch/NetListParts.h"
#include "batch_fixture.h"
#include "support/disk_full.h"
#include "support/read_only.h"
#include "support/temp_folder.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A run that keeps a list or log. It meets parts it gives no model before one it makes: from the
// workbook, rows of C0805 refused for their comma before a part of the catalogue; from the data
// files, the style ZEX, whose every part number holds a colon, before the style YBX.
struct Kept {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  vb::Integer source;  // 0 the workbook, 1 the data files
  const char* log;     // under CKTs
  const char* sheet;   // the worksheet of a part-list run
};

const Kept kKept[] = {
    {"TouchstonePartList", &frmExcelForm::cmdTouchstone, 0, "Touchstone_PartList.Dat", "Touchstone"},
    {"TouchstoneSeed", &frmExcelForm::cmdTouchstone, 1, "Touchstone_Seed.Dat", ""},
    {"SParameterSeed", &frmExcelForm::cmdSParm, 1, "S_Parm_Skipped.Dat", ""},
    {"NetListPartList", &frmExcelForm::cmdNetlist, 0, "NetList/NetList_PartList_Omits.TXT", "NetList"},
    {"AnsoftPartList", &frmExcelForm::cmdAnsoft, 0, "Ansoft/Ansoft_PartList_Omits.TXT", "Ansoft"},
    {"NetListSeed", &frmExcelForm::cmdNetlist, 1, "NetList/NetList_Seed_Omits.TXT", ""},
    {"LibrarySeed", &frmExcelForm::cmdNetLib, 1, "NetList/NetList_Library_Seed_Omits.TXT", ""},
};

constexpr const char* kTitle = "Create Known Spice Models";
const std::string kCrLf = "\r\n";

class RunLogsTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  std::vector<std::string> C0805Parts() const {
    std::vector<std::string> out;
    for (const std::string& pn : FilePartNumbers("Data2.Dat")) {
      if (vb::Like(pn, "C0805*")) out.push_back(pn);
    }
    return out;
  }

  // The parts the run meets: `refused` rows refused for their comma, or ZEX part numbers made
  // to hold a colon (all of them, given back), then the parts it makes. Without refused rows,
  // the workbook lists only parts the run makes and a run from the data files is given YBX
  // alone.
  std::vector<std::string> Parts(const Kept& k, int refused) {
    std::vector<std::string> shown;
    if (k.source == 0) {
      const std::vector<std::string> real = C0805Parts();
      EXPECT_GE(real.size(), 2u);
      std::vector<Row> rows;
      for (int i = 1; i <= refused; ++i) {
        rows.push_back({"C0805,refused" + std::to_string(i)});
        shown.push_back("C0805,refused" + std::to_string(i));
      }
      rows.push_back({real[0]});
      rows.push_back({real[1]});
      WritePartList(k.sheet, {{"C0805", rows}});
      return shown;
    }
    styles_ = refused > 0 ? std::set<std::string>{"ZEX", "YBX"} : std::set<std::string>{"YBX"};
    if (refused == 0) return shown;
    std::vector<FilmDataRecord> records = ReadRecords<FilmDataRecord>("DataA.Dat");
    for (FilmDataRecord& r : records) {
      if (!vb::Like(r.StyleCode.str(), "ZEX*")) continue;
      const std::string text = vb::RTrim(r.Description.str());
      r.Description = text.substr(0, std::min<std::size_t>(text.size(), 34)) + ":";
      const std::string described = vb::RTrim(r.Description.str());
      shown.push_back(vb::Trim(described.substr(described.find('-') + 1)));
    }
    WriteRecords("DataA.Dat", records);
    return shown;
  }

  // The mode's form for the source, overwriting ticked, the Touchstone part list asked for,
  // the styles of the parts selected.
  frmExcelForm& Prepare(const Kept& k) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.chkType(2).SetValue(vb::vbChecked);
    ChooseSource(k.source);
    (w.*(k.button)).UserClick();
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    SelectOnly(k.source == 0 ? std::set<std::string>{"C0805"} : styles_);
    return w;
  }

  std::string Log(const Kept& k) const { return Ckts() + k.log; }

  // The folder the list or log lies in.
  std::string LogFolder(const Kept& k) const {
    return fs::path(Log(k)).parent_path().string();
  }

  std::set<std::string> styles_;
};

class RunLogEndTest : public RunLogsTest, public ::testing::WithParamInterface<Kept> {};

// A disk that takes no more once the run comes to the first part it makes, after it has met the
// parts it gives no model: the run stops saying so, its list or log is as the run before left
// it, named as not changed (with the workbook of a part-list run), and no file was made, moved
// or changed.
TEST_P(RunLogEndTest, AFullDiskLeavesTheListOrLogAsTheRunBeforeLeftIt) {
  const Kept& k = GetParam();
  Parts(k, 3);
  const std::string earlier = "an earlier run's lines\r\n";
  vb::WriteAllText(vb::OutputPath(Log(k)), earlier);
  frmExcelForm& w = Prepare(k);
  const FolderState before = StateOfFolder();
  const std::string unchanged = fs::path(k.log).filename().string() +
                                (k.source == 0 ? " and Part List.xlsx were" : " was") +
                                " not changed by this run.";
  host_.ExpectMsgBox("The files written before stay; " + unchanged, vb::vbOK, kTitle);
  {
    testsupport::DiskFull full(200);
    w.cmdGo.UserClick();
  }
  EXPECT_TRUE(host_.AllAnswered()) << k.name;
  ASSERT_FALSE(host_.Log().empty());
  EXPECT_EQ(host_.Log().back().text.rfind("The run stopped: Disk full", 0), 0u)
      << host_.Log().back().text;
  EXPECT_EQ(vb::ReadAllText(Log(k)), earlier) << k.name;
  ExpectFolderAsBefore(before, [](const std::string&) { return false; }, k.name);
  EXPECT_FALSE(w.Running());
}

// The folder of the list or log read-only, the output folder elsewhere and writable: a list or
// log directly under CKTs is named by Go before anything is made; an omissions log in a folder
// of its own stops the run at the first part it gives no model, the run naming the log as not
// changed. The list or log stays as it was and no model was made.
TEST_P(RunLogEndTest, AFolderNobodyMayWriteIntoLeavesTheListOrLogAsItWas) {
  const Kept& k = GetParam();
  Parts(k, 3);
  const std::string earlier = "an earlier run's lines\r\n";
  vb::WriteAllText(vb::OutputPath(Log(k)), earlier);
  frmExcelForm& w = Prepare(k);
  testsupport::TempFolder elsewhere("lunor_output");
  w.txtPath.SetText(elsewhere.path() + "/");
  const FolderState before = StateOfFolder();
  const bool underCkts = LogFolder(k) + "/" == Ckts();
  {
    testsupport::ReadOnlyFolder locked(LogFolder(k));
    if (!locked.Made()) GTEST_SKIP() << "no folder can be made read-only here";
    if (underCkts) {
      host_.ExpectMsgBox("The folder [" + Ckts() + "] cannot be written", vb::vbOK, kTitle);
    } else {
      host_.ExpectMsgBox(fs::path(k.log).filename().string() +
                             (k.source == 0 ? " and Part List.xlsx were" : " was") +
                             " not changed by this run.",
                         vb::vbOK, kTitle);
    }
    EXPECT_NO_THROW(w.cmdGo.UserClick());
  }
  EXPECT_TRUE(host_.AllAnswered()) << k.name;
  if (!underCkts) {
    EXPECT_EQ(host_.Log().back().text.rfind("The run stopped: ", 0), 0u) << host_.Log().back().text;
  }
  EXPECT_EQ(vb::ReadAllText(Log(k)), earlier) << k.name;
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << k.name << ": no model was made";
  ExpectFolderAsBefore(before, [](const std::string&) { return false; }, k.name);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunLogEndTest, ::testing::ValuesIn(kKept),
                         [](const ::testing::TestParamInfo<Kept>& info) {
                           return std::string(info.param.name);
                         });

// The runs that keep an omissions log.
const Kept kOmits[] = {kKept[3], kKept[4], kKept[5], kKept[6]};

class OmitsLogTest : public RunLogsTest, public ::testing::WithParamInterface<Kept> {
protected:
  // Go with the conditions typed, answering the message the run ends with.
  void Go(frmExcelForm& w, const std::string& temperature, const std::string& bias,
          bool refusals) {
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText(bias);
    const Kept& k = GetParam();
    if (refusals) {
      // From the workbook the refused rows are named; from the data files the parts that got no
      // model are counted and the log named.
      host_.ExpectMsgBox(k.source == 0 ? std::string("were left out:") : " part(s) got no ",
                         vb::vbOK);
    }
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered()) << k.name;
  }

  // The log read back by an independent reader from line `from` on: the mark of a run at the
  // condition and time, then its lines.
  void ExpectRun(const std::vector<std::vector<std::string>>& log, std::size_t from,
                 const std::string& condition, const std::string& time, const std::string& date,
                 const std::vector<std::string>& refused) const {
    const Kept& k = GetParam();
    ASSERT_GE(log.size(), from + 1 + refused.size()) << k.name;
    EXPECT_EQ(log[from], (std::vector<std::string>{"0", "Run", condition, time, date})) << k.name;
    std::set<std::string> listed;
    for (std::size_t i = 0; i < refused.size(); ++i) {
      const std::vector<std::string>& line = log[from + 1 + i];
      ASSERT_EQ(line.size(), 5u) << k.name;
      listed.insert(line[2]);
      if (k.source == 0) {
        EXPECT_EQ(line[0], std::to_string(8 + i)) << k.name;
        EXPECT_EQ(line[2], refused[i]) << k.name;
      }
      EXPECT_TRUE(vb::Like(line[3], "*#:##:## [AP]M")) << line[3];
      EXPECT_EQ(line[4], date) << k.name;
    }
    EXPECT_EQ(listed, std::set<std::string>(refused.begin(), refused.end())) << k.name;
  }
};

// Two runs at other conditions and days, then a run that models every part: the log holds the
// earlier lines, then each run's mark (row 0, "Run", its temperature and bias, the time and date
// it began) with its own lines, the second run's after the first's, byte for byte as the first
// left it; the third leaves the log as it was.
TEST_P(OmitsLogTest, EachRunsLinesFollowTheRunsBeforeUnderItsMark) {
  const Kept& k = GetParam();
  const std::vector<std::string> refused = Parts(k, 3);
  const std::string earlier = "an earlier run's lines\r\n";
  vb::WriteAllText(vb::OutputPath(Log(k)), earlier);

  Go(Prepare(k), "25", "0", true);
  const std::string first = vb::ReadAllText(Log(k));
  ASSERT_EQ(first.rfind(earlier, 0), 0u) << k.name << ": the earlier lines stay first";
  ASSERT_EQ(first.substr(earlier.size()).rfind("0,\"Run\",\"25\xB0" "C, 0 V\",\"10:00:00 AM\","
                                                "#2026-12-11#\r\n", 0),
            0u)
      << first;
  std::vector<std::vector<std::string>> log = CsvRows(Log(k));
  ExpectRun(log, 1, "25°C, 0 V", "10:00:00 AM", "#2026-12-11#", refused);
  EXPECT_EQ(log.size(), 2 + refused.size()) << k.name;

  vb::SetClockForTesting(vb::DateTimeSerial(2026, 12, 12, 14, 30, 5).serial);
  Go(Prepare(k), "85", "2.5", true);
  const std::string second = vb::ReadAllText(Log(k));
  ASSERT_EQ(second.rfind(first, 0), 0u) << k.name << ": the first run's lines stay as they were";
  log = CsvRows(Log(k));
  ExpectRun(log, 2 + refused.size(), "85°C, 2.5 V", "2:30:05 PM", "#2026-12-12#", refused);
  EXPECT_EQ(log.size(), 3 + 2 * refused.size()) << k.name;

  // Every part modelled: nothing to add, the log as it was.
  Parts(k, 0);
  frmExcelForm& w = Prepare(k);
  Go(w, "25", "0", false);
  EXPECT_GT(w.FilesMade(), 0) << k.name;
  EXPECT_EQ(vb::ReadAllText(Log(k)), second) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Runs, OmitsLogTest, ::testing::ValuesIn(kOmits),
                         [](const ::testing::TestParamInfo<Kept>& info) {
                           return std::string(info.param.name);
                         });

// Stop during a netlist run from the workbook, after its first file: the log gets the lines of
// the rows before it, whole; stopped before any file, the run leaves the log as it was.
TEST_F(RunLogsTest, AStoppedRunAddsTheLinesItGotToOrNoneWithoutAModel) {
  const Kept& k = kKept[3];
  const std::vector<std::string> real = C0805Parts();
  ASSERT_GE(real.size(), 2u);
  WritePartList("NetList", {{"C0805", {{"C0805,refused1"}, {real[0]}, {"C0805,refused2"}, {real[1]}}}});
  const std::string earlier = "an earlier run's lines\r\n";
  vb::WriteAllText(vb::OutputPath(Log(k)), earlier);

  // Stopped at the first row: no model, no line.
  {
    frmExcelForm& w = Prepare(k);
    EventsHost events;
    events.act = [&](int calls) {
      if (calls == 1) w.cmdStop.UserClick();
    };
    events.ExpectMsgBox("The run was stopped.\r\n0 files were made before the stop.", vb::vbOK,
                        kTitle);
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
  }
  EXPECT_EQ(vb::ReadAllText(Log(k)), earlier);

  // Stopped once the first file is made, the run asked whether to go on: No.
  {
    frmExcelForm& w = Prepare(k);
    EventsHost events;
    bool pressed = false;
    events.act = [&](int) {
      if (!pressed && w.txtRw.Text() == "1") {
        pressed = true;
        w.cmdStop.UserClick();
      }
    };
    events.ExpectMsgBox("Completed row 9, Continue?", vb::vbNo, "Stop Point");
    events.ExpectMsgBox(": Refused: part number holds a comma", vb::vbOK, kPartListName);
    events.ExpectMsgBox("The run was stopped.\r\n1 file was made before the stop.", vb::vbOK,
                        kTitle);
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
  }
  const std::string log = vb::ReadAllText(Log(k));
  ASSERT_EQ(log.rfind(earlier, 0), 0u);
  const std::vector<std::vector<std::string>> rows = CsvRows(Log(k));
  ASSERT_EQ(rows.size(), 3u) << log;
  EXPECT_EQ(rows[1][1], "Run");
  EXPECT_EQ(rows[2][0], "8");
  EXPECT_EQ(rows[2][2], "C0805,refused1");
  EXPECT_EQ(log.substr(log.size() - 2), kCrLf) << "whole lines";
}

// The condition an omissions log marks a run with is the one the record of conditions names for
// the same boxes: the whole degrees the models take (half to even), 25 °C for an empty box.
TEST(RunConditionTextTest, TheLogNamesTheTemperatureTheModelsTakeAsTheRecordDoes) {
  const struct {
    const char* box;
    const char* shown;
  } cases[] = {{"", "25"},       {"  ", "25"},    {"25", "25"},   {"84.5", "84"},
               {"85.5", "86"},   {"84.49", "84"}, {"-0.5", "0"},  {"-55", "-55"},
               {"200", "200"},   {"-55.5", "-56"}, {"0.5", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("box \"") + c.box + "\"");
    EXPECT_EQ(RunConditionText(c.box, ""), std::string(c.shown) + "\xB0" "C, 0 V");
    RunValues v;
    v.temperature = c.box;
    EXPECT_EQ(vb::CStr(ConditionOfRun(v).temperature), c.shown);
  }
}

}  // namespace
}  // namespace lunor::testing
