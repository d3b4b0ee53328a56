// What a run leaves for the runs after it: the libraries and Cadence files of an earlier run
// under a run's names, of groups the run made nothing of (removed with "Overwrite existing files
// in path" ticked, else kept, and named either way with the condition they hold); the condition
// each Touchstone part list was made at, which the Cadence and Linear runs hold against the last
// Touchstone run of their source; the Touchstone form's list box naming its list and condition;
// and the Overwrite box grey where a run does not use it. The record of conditions read as
// outside input (a damaged entry left out and named, a record missing or that cannot be
// written said), the sweep a list was made over, and the temperature the models took. Runs
// after runs at other conditions, of other styles and sources, read back by independent
// readers.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "batch/NetListLibrary.h"
#include "batch/RunConditions.h"
#include "earlier_runs_fixture.h"
#include "support/disk_full.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;



// ---- NetList libraries -----------------------------------------------------------------------

// A library run at 0 V, then the same run at 100 V, from each source with Overwrite ticked and
// cleared: a library of the first run whose group the second made nothing of is gone and named
// (ticked) or kept byte for byte and named with its 25 °C, 0 V (cleared); every other library
// holds 30 V models only. The same for a run into the other source's folder (its names mostly
// the same), and a run over other styles touching none of them.
TEST_F(EarlierRunsTest, ALibraryRunNamesTheLibrariesOfGroupsItMadeNothingOf) {
  struct Case {
    vb::Integer first, second;  // the sources of the two runs (one folder)
    bool overwrite;
  };
  const Case cases[] = {{1, 1, true}, {1, 1, false}, {0, 0, true}, {0, 0, false},
                        {1, 0, true}, {0, 1, false}};
  const std::set<std::string> styles = {"C0805", "W610", "ZEX"};
  // Files of the person's under names the runs give the C0805 C0G high-voltage library (which
  // the fixture's C0805 parts never fill): never taken for a library.
  const std::set<std::string> mine = {"LUNOR C0805_C0G_HiV-NetList.LIB",
                                      "LUNOR C0805_C0G_HiVolt-NetList.LIB"};
  const auto contents = [](const std::string& folder) {
    std::map<std::string, std::string> m;
    for (const std::string& f : FilesIn(folder)) m[f] = vb::ReadAllText(folder + f);
    return m;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first ? "seed" : "part list") + " then " +
                 (c.second ? "seed" : "part list") + (c.overwrite ? ", overwrite" : ", keep"));
    const std::string folder = Ckts() + "NetList/Library Seed/";
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
    LibraryRun(c.first, styles, "0", true, folder);
    for (const std::string& f : mine) vb::WriteAllText(vb::OutputPath(folder + f), "my notes\r\n");
    const std::map<std::string, std::string> before = contents(folder);
    // The names the second run gives the styles' libraries.
    std::set<std::string> itsNames;
    for (const std::string& style : styles) {
      for (const StyleLibrary& l : c.second ? SeedStyleLibraries(style) : ListStyleLibraries(style)) {
        itsNames.insert(l.fileName);
      }
    }
    for (const auto& [name, bytes] : before) {
      if (!mine.count(name)) {
        EXPECT_EQ(StatedConditions(folder + name), std::set<std::string>{"25/0"}) << name;
      }
    }
    const std::string log = Ckts() + "NetList/NetList_Library_" +
                            (c.second ? "Seed" : "PartList") + "_Earlier_Files.TXT";
    const std::string logBefore = TextOf(log);
    LibraryRun(c.second, styles, "100", c.overwrite, folder);
    const std::string message = EarlierMessage();
    const std::vector<std::string> logged =
        Logged(TextOf(log).substr(logBefore.size()), c.overwrite ? "were removed" : "were kept");
    ExpectNamedInMessage(logged, log);
    std::set<std::string> earlier;
    for (const auto& [name, bytes] : before) {
      if (mine.count(name) || !itsNames.count(name)) continue;
      const bool remade = fs::exists(folder + name) && StatedConditions(folder + name) ==
                                                           std::set<std::string>{"25/100"};
      if (remade) continue;
      earlier.insert(name);
      EXPECT_NE(message.find(name + ", made at 25\xB0" "C, 0 V"), std::string::npos)
          << name << " is named with its condition: " << Said();
      EXPECT_NE(std::find(logged.begin(), logged.end(), name + ", made at 25\xB0" "C, 0 V"),
                logged.end())
          << name << " is in the log";
      if (c.overwrite) {
        EXPECT_FALSE(fs::exists(folder + name)) << name << " of the 0 V run stays";
      } else {
        ASSERT_TRUE(fs::exists(folder + name)) << name;
        EXPECT_EQ(vb::ReadAllText(folder + name), bytes) << name << " was changed";
      }
    }
    ASSERT_FALSE(earlier.empty()) << "at 100 V the run makes nothing of some group: " << Said();
    EXPECT_NE(message.find(c.overwrite ? "were removed" : "were kept"), std::string::npos)
        << message;
    // Every file under the run's names holds 30 V models, or is named; the person's files are
    // as they were, named as left alone where they stand under the run's names; files under
    // names this run never gives are left as they were.
    for (const std::string& f : FilesIn(folder)) {
      if (mine.count(f)) {
        EXPECT_EQ(vb::ReadAllText(folder + f), "my notes\r\n");
        EXPECT_EQ(message.find(f + ", made at"), std::string::npos) << f;
        EXPECT_EQ(message.find(f + " (no run of this mode recorded writing it)") !=
                      std::string::npos,
                  itsNames.count(f) != 0)
            << f << ": " << message;
      } else if (!itsNames.count(f)) {
        EXPECT_EQ(vb::ReadAllText(folder + f), before.at(f)) << f;
      } else if (!earlier.count(f)) {
        EXPECT_EQ(StatedConditions(folder + f), std::set<std::string>{"25/100"}) << f;
      }
    }

    // A run over another style leaves the libraries of the styles it did not walk as they are,
    // and names none of them.
    const std::map<std::string, std::string> third = contents(folder);
    LibraryRun(c.second, {"C1206"}, "100", true, folder);
    EXPECT_EQ(EarlierMessage(), "") << Said();
    for (const auto& [name, bytes] : third) {
      ASSERT_TRUE(fs::exists(folder + name)) << name;
      EXPECT_EQ(vb::ReadAllText(folder + name), bytes) << name;
    }
  }
}

// ---- Touchstone lists and the Cadence and Linear runs -----------------------------------------

// The record of conditions, read by Python's csv module: the list made at 25 °C, then the run at
// 85 °C without a new list as the last run of the data files.
TEST_F(EarlierRunsTest, EachListAndTheLastRunOfEachSourceAreRecordedWithTheirCondition) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  Touchstone(0, {"C0805"}, "85", "2", true);
  Touchstone(1, {"C0805"}, "85", "", false);
  const std::vector<std::vector<std::string>> rows = CsvRows(Ckts() + kConditionsRecordName);
  std::map<std::string, std::vector<std::string>> runs, files;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 10u);
    (row[0] == "run" ? runs : files)[row[0] == "run" ? row[1] : row[4]] = row;
  }
  EXPECT_EQ(runs["Touchstone_Seed.Dat"][2], "85");
  EXPECT_EQ(runs["Touchstone_Seed.Dat"][3], "0");
  EXPECT_EQ(runs["Touchstone_PartList.Dat"][2], "85");
  EXPECT_EQ(runs["Touchstone_PartList.Dat"][3], "2");
  EXPECT_EQ(files["Touchstone_Seed.Dat"][2], "25");
  EXPECT_EQ(files["Touchstone_PartList.Dat"][3], "2");
  // The fingerprint is the list's: its bytes' count stands at its end.
  const std::string& key = files["Touchstone_Seed.Dat"][1];
  EXPECT_EQ(key.substr(key.find('-') + 1),
            std::to_string(fs::file_size(Ckts() + "Touchstone_Seed.Dat")));

  // A list kept as a backup keeps its condition: the Cadence run from the workbook, given the
  // 2 V list's backup after a 0 V list, names the backup and its 2 V.
  Touchstone(0, {"C0805"}, "85", "0", true);
  const std::string backup = "Touchstone_PartList 2026-12-11 10.00.00.Dat";
  ASSERT_TRUE(fs::exists(Ckts() + backup));
  EXPECT_TRUE(ConditionsRecord().OfFile(Ckts() + backup).SameAs(ConditionOfTexts("85", "2")));
  EXPECT_TRUE(ConditionsRecord().OfFile(Ckts() + "Touchstone_PartList.Dat")
                  .SameAs(ConditionOfTexts("85", "0")));
  frmExcelForm& w = Mode(&frmExcelForm::cmdCadence, 0);
  for (vb::Integer k = 0; k < w.lstTouchstone.ListCount(); ++k) {
    if (w.lstTouchstone.List(k) == backup) w.lstTouchstone.SetListIndex(k);
  }
  ASSERT_EQ(w.lstTouchstone.List(w.lstTouchstone.ListIndex()), backup);
  SelectOnly({"C0805"});
  vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
  answering.ExpectMsgBox(backup + " was made at 85\xB0" "C, 2 V, while the last Touchstone run "
                                  "from the workbook was at 85\xB0" "C, 0 V.",
                         vb::vbCancel, "Touchstone part list of another condition");
  w.cmdGo.UserClick();
  EXPECT_TRUE(answering.AllAnswered());
}

// The road: a Touchstone list at 25 °C, a Touchstone run at 85 °C without a new list, then the
// Cadence run (from each source) and the Linear run: each asks, naming both conditions; Cancel
// changes no file, OK makes the files of the 25 °C list. A list made at the run's condition, or
// no Touchstone run on record, asks nothing.
TEST_F(EarlierRunsTest, CadenceAndLinearSayWhenTheirListWasMadeAtAnotherCondition) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    const std::string list = source ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat";
    const std::string from = source ? "the data files" : "the workbook";
    Touchstone(source, {"C0805", "ZEX"}, "25", "0", true);
    Touchstone(source, {"C0805", "ZEX"}, "85", "0", false);

    // Cancel: nothing is made, moved or changed.
    const FolderState before = StateOfFolder();
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbCancel);
    ASSERT_FALSE(said_.empty());
    EXPECT_NE(said_[0].find(list + " was made at 25\xB0" "C, 0 V, while the last Touchstone run "
                            "from " + from + " was at 85\xB0" "C, 0 V."),
              std::string::npos)
        << said_[0];
    EXPECT_EQ(said_.size(), 1u) << Said();
    ExpectFolderAsBefore(before, "", "Cancel");

    // OK: the Cadence files of the 25 °C list, recorded at its condition.
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbOK);
    EXPECT_NE(Said().find("was made at 25\xB0" "C, 0 V"), std::string::npos) << Said();
    const std::string run = Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/");
    ASSERT_TRUE(fs::exists(run + "cap_lunor_ceramic_x7r_c0805.dml"));
    EXPECT_EQ(RecordedCondition(run + "cap_lunor_ceramic_x7r_c0805.dml"), "25/0");

    // The Linear run asks the same of its list.
    frmExcelForm& w = Mode(&frmExcelForm::cmdLinear, source);
    const FolderState linearBefore = StateOfFolder();
    said_.clear();
    {
      vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
      answering.ExpectMsgBox(list + " was made at 25\xB0" "C, 0 V, while the last Touchstone run "
                                    "from " + from + " was at 85\xB0" "C, 0 V.",
                             vb::vbCancel, "Touchstone part list of another condition");
      w.cmdGo.UserClick();
      EXPECT_TRUE(answering.AllAnswered());
    }
    ExpectFolderAsBefore(linearBefore, "", "Linear, Cancel");

    // A new list at 85 °C: nothing to ask.
    Touchstone(source, {"C0805", "ZEX"}, "85", "0", true);
    Cadence(source, {"C0805", "ZEX"}, true);
    EXPECT_EQ(Said().find("of another condition"), std::string::npos) << Said();
    EXPECT_EQ(Said().find("was made at"), std::string::npos) << Said();
    EXPECT_EQ(RecordedCondition(run + "cap_lunor_ceramic_x7r_c0805.dml"), "85/0");

    // A list changed by hand says no condition: the run says so, naming the last run's.
    vb::WriteAllText(vb::OutputPath(Ckts() + list), vb::ReadAllText(Ckts() + list) + "\r\n");
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbCancel);
    ASSERT_FALSE(said_.empty());
    EXPECT_NE(said_[0].find(list + " does not say the temperature and bias it was made at"),
              std::string::npos)
        << said_[0];
    EXPECT_NE(said_[0].find("was at 85\xB0" "C, 0 V"), std::string::npos) << said_[0];
  }
}

// ---- The record of conditions read as outside input; the sweep; the models' temperature ------


// Entries a person or another program may have left in the record: each is left out, named with
// its line (control characters shown as blanks, a long one cut), and the entries around it are
// read as they were.
TEST_F(ConditionsRecordTest, AnEntryThatCannotBeReadIsLeftOutAndNamedWithItsLine) {
  Touchstone(1, {"C0805"}, "85", "2", true);
  const std::string good = vb::ReadAllText(Record());
  const std::string key = RecordRows().at(0).at(1);
  const std::string sweep = ",\"1E+10\",\"1E+09\",\"1E+08\",\"50\",\"20\"";
  const auto file = [&](const std::string& t, const std::string& v, const std::string& rest = "") {
    return "\"file\",\"" + key + "\",\"" + t + "\",\"" + v + "\",\"Touchstone_Seed.Dat\"" + rest;
  };
  struct Case {
    const char* what;
    std::string line;
    std::string shown;  // as the message names it ("" the line itself)
  };
  const Case cases[] = {
      {"a temperature too large to read", file("1e400", "0"), ""},
      {"a bias too large to read", file("25", "1e400"), ""},
      {"a temperature that is no number", file("NaN", "0"), ""},
      {"an infinite bias", file("25", "inf"), ""},
      {"a minus infinite temperature", file("-inf", "0"), ""},
      {"a hexadecimal temperature", file("&H19", "0"), ""},
      {"a temperature below absolute zero", file("-300", "0"), ""},
      {"a temperature above what a run takes", file("40000", "0"), ""},
      {"a negative bias", file("25", "-2"), ""},
      {"a bias beyond a single", file("25", "4e38"), ""},
      {"items missing", "\"file\",\"" + key + "\",\"25\"", ""},
      {"a sweep cut short", file("25", "0", ",\"1E+10\",\"1E+09\""), ""},
      {"a stop frequency too large to read", file("25", "0", ",\"1e400\",\"1E+09\",\"1E+08\",\"50\",\"20\""), ""},
      {"a stop frequency of zero", file("25", "0", ",\"0\",\"1E+09\",\"1E+08\",\"50\",\"20\""), ""},
      {"no points per decade", file("25", "0", ",\"1E+10\",\"1E+09\",\"1E+08\",\"0\",\"20\""), ""},
      {"a fraction of a point per decade", file("25", "0", ",\"1E+10\",\"1E+09\",\"1E+08\",\"2.5\",\"20\""), ""},
      {"a power rise that is no number", file("25", "0", ",\"1E+10\",\"1E+09\",\"1E+08\",\"50\",\"NaN\""), ""},
      {"another kind", "\"files\",\"" + key + "\",\"25\",\"0\",\"x\"", ""},
      {"a key that is no fingerprint", "\"file\",\"../../victim\",\"25\",\"0\",\"x\"", ""},
      {"a run of no list", "\"run\",\" \",\"25\",\"0\",\"\"", ""},
      {"control bytes", "\x01\x02\xFF\xFE\x1B", "  \xFF\xFE "},
      {"a line of 100,000 digits", std::string(100000, '9'), std::string(100, '9') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vb::WriteAllText(vb::OutputPath(Record()), c.line + "\r\n" + good);
    const ConditionsRecord record;
    const std::string problems = record.Problems();
    EXPECT_NE(problems.find("[" + Record() + "] holds an entry that cannot be read"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("line 1: " + (c.shown.empty() ? c.line : c.shown)), std::string::npos)
        << problems;
    // The list and the run as the good entries give them; the damaged entry gives nothing.
    const RunCondition list = record.OfFile(Ckts() + "Touchstone_Seed.Dat");
    EXPECT_TRUE(list.SameAs(ConditionOfTexts("85", "2"))) << list.Text();
    ASSERT_TRUE(list.sweep.has_value());
    EXPECT_TRUE(record.LastRun("Touchstone_Seed.Dat").SameAs(ConditionOfTexts("85", "2")));
  }
  // A record read whole says nothing.
  vb::WriteAllText(vb::OutputPath(Record()), good);
  EXPECT_EQ(ConditionsRecord().Problems(), "");
}

// The road: a damaged number in the record, then every Touchstone, Cadence and Linear run from
// each source. No run stops; each names the record and the entry; the Touchstone runs, which
// write the record, write it without the entry, the record as it was kept whole under a dated
// name; the Cadence and Linear runs, which only read it, leave it as it was.
TEST_F(ConditionsRecordTest, ADamagedNumberInTheRecordStopsNoRun) {
  // The tantalum style gives the Linear workbook its rows.
  const std::set<std::string> styles = {"C0805", "W610"};
  Touchstone(1, styles, "25", "0", true);
  Touchstone(0, styles, "25", "0", true);
  struct Step {
    const char* what;
    std::function<void()> run;
    bool writes;  // the run writes the record
    std::function<bool()> made;
  };
  const std::vector<Step> steps = {
      {"Touchstone from the data files", [&] { Touchstone(1, styles, "25", "0", true); }, true,
       [&] { return fs::exists(Ckts() + "Touchstone_Seed.Dat"); }},
      {"Touchstone from the workbook", [&] { Touchstone(0, styles, "25", "0", true); }, true,
       [&] { return fs::exists(Ckts() + "Touchstone_PartList.Dat"); }},
      {"Cadence from the data files", [&] { Cadence(1, {"C0805"}, true); }, false,
       [&] { return !Dmls(1).empty(); }},
      {"Cadence from the workbook", [&] { Cadence(0, {"C0805"}, true); }, false,
       [&] { return !Dmls(0).empty(); }},
      {"Linear from the data files", [&] { Linear(1); }, false,
       [&] { return fs::exists(Ckts() + "Linear.xlsx"); }},
      {"Linear from the workbook", [&] { Linear(0); }, false,
       [&] { return fs::exists(Ckts() + "Linear.xlsx"); }},
  };
  const std::string damaged[] = {"\"run\",\"Touchstone_Seed.Dat\",\"1e400\",\"0\",\"\"",
                                 "\"run\",\"Touchstone_PartList.Dat\",\"25\",\"1e400\",\"\"",
                                 "\"file\",\"0000000000000000-1\",\"NaN\",\"inf\",\"x.Dat\""};
  for (const Step& step : steps) {
    for (const std::string& line : damaged) {
      SCOPED_TRACE(std::string(step.what) + " with " + line);
      for (const auto& [name, bytes] : RecordCopies()) fs::remove(Ckts() + name);
      fs::remove(Ckts() + "Linear.xlsx");
      const std::string record = vb::ReadAllText(Record()) + line + "\r\n";
      vb::WriteAllText(vb::OutputPath(Record()), record);
      const std::size_t number = Lines(record).size() - (Lines(record).back().empty() ? 1 : 0);
      step.run();
      EXPECT_EQ(Said().find("The run stopped"), std::string::npos) << Said();
      EXPECT_TRUE(step.made()) << Said();
      EXPECT_NE(Said().find("[" + Record() + "] holds an entry that cannot be read"),
                std::string::npos)
          << Said();
      EXPECT_NE(Said().find("line " + std::to_string(number) + ": " + line), std::string::npos)
          << Said();
      const std::map<std::string, std::string> copies = RecordCopies();
      if (step.writes) {
        EXPECT_EQ(vb::ReadAllText(Record()).find(line), std::string::npos);
        ASSERT_EQ(copies.size(), 1u) << Said();
        EXPECT_EQ(copies.begin()->second, record) << "the record as it was, kept whole";
        EXPECT_NE(Said().find("it is kept as [" + Ckts() + copies.begin()->first + "]"),
                  std::string::npos)
            << Said();
        // Its good entries are read again as before.
        for (const auto& row : RecordRows()) EXPECT_EQ(row.size(), 10u);
      } else {
        EXPECT_EQ(vb::ReadAllText(Record()), record);
        EXPECT_TRUE(copies.empty());
        // The damaged line is written again by the next run that writes: take it out here.
        vb::WriteAllText(vb::OutputPath(Record()), record.substr(0, record.size() - line.size() - 2));
      }
    }
  }
}

// A record whose number is "NaN" or "inf" gives no condition: the list it names is one of
// unknown condition, which the Cadence run says, never a list made at 0 °C.
TEST_F(ConditionsRecordTest, NoNumberInTheRecordIsReadAsZeroDegrees) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  const std::string good = vb::ReadAllText(Record());
  for (const char* nothing : {"NaN", "inf", "-inf", "", "abc"}) {
    SCOPED_TRACE(nothing);
    std::string text;
    for (const auto& row : RecordRows()) {
      std::string line;
      for (std::size_t k = 0; k < row.size(); ++k) {
        line += (k ? "," : "") + std::string("\"") + (k == 2 ? nothing : row[k]) + "\"";
      }
      text += line + "\r\n";
    }
    vb::WriteAllText(vb::OutputPath(Record()), text);
    Cadence(1, {"C0805"}, true, vb::vbCancel);
    const std::string q = Question();
    EXPECT_NE(q.find("Touchstone_Seed.Dat does not say the temperature and bias it was made at"),
              std::string::npos)
        << Said();
    EXPECT_NE(q.find("nor is the last Touchstone run from the data files recorded"),
              std::string::npos)
        << q;
    EXPECT_EQ(q.find("0\xB0" "C"), std::string::npos) << q;
    vb::WriteAllText(vb::OutputPath(Record()), good);
  }
}

// The record a folder of directory's name stands in for: the Touchstone runs say they could not
// record their condition; the Cadence and Linear runs then say the list's condition is unknown
// and ask (Cancel changing nothing), as for a list changed by hand, and OK makes their files.
TEST_F(ConditionsRecordTest, ARecordThatCannotBeWrittenIsSaidAndTheListIsAskedAbout) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    const std::string list = source ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat";
    fs::remove_all(Record());
    fs::create_directories(Record());
    Touchstone(source, {"C0805", "ZEX"}, "85", "0", true);
    EXPECT_NE(Said().find("The condition of this run (85\xB0" "C, 0 V) could not be recorded in [" +
                          Record() + "]: it is a folder."),
              std::string::npos)
        << Said();
    EXPECT_NE(Said().find("will take " + list + " as a list of unknown condition"),
              std::string::npos)
        << Said();
    Touchstone(source, {"C0805", "ZEX"}, "25", "0", false);
    EXPECT_NE(Said().find("The condition of this run (25\xB0" "C, 0 V) could not be recorded"),
              std::string::npos)
        << Said();

    const FolderState before = StateOfFolder();
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbCancel);
    EXPECT_NE(Question().find(list + " does not say the temperature and bias it was made at ([" +
                              Record() + "], where the Touchstone runs record it, cannot be read)"),
              std::string::npos)
        << Said();
    EXPECT_NE(Question().find("cannot be read (it is a folder)"), std::string::npos) << Said();
    ExpectFolderAsBefore(before, "", "Cadence, Cancel");
    Linear(source, vb::vbCancel);
    EXPECT_NE(Question().find(list + " does not say the temperature and bias"), std::string::npos)
        << Said();
    ExpectFolderAsBefore(before, "", "Linear, Cancel");

    // OK: the libraries of a list of unknown condition, which there is nothing to record of.
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbOK);
    EXPECT_FALSE(Dmls(source).empty()) << Said();
    EXPECT_EQ(Said().find("The run stopped"), std::string::npos) << Said();
    EXPECT_TRUE(fs::is_directory(Record())) << "nothing of the person's folder is touched";
    fs::remove_all(Record());
  }
}

// A folder from before the record: the Cadence and Linear runs say the list's condition is
// unknown and ask; OK makes the same files as with the record.
TEST_F(ConditionsRecordTest, AFolderFromBeforeTheRecordStaysUsable) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    const std::string list = source ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat";
    Touchstone(source, {"C0805", "ZEX"}, "25", "0", true);
    Cadence(source, {"C0805", "ZEX"}, true);
    EXPECT_EQ(Question(), "") << Said();
    const std::map<std::string, std::string> dmls = Dmls(source);
    ASSERT_FALSE(dmls.empty());
    fs::remove(Record());

    const FolderState before = StateOfFolder();
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbCancel);
    EXPECT_NE(Question().find(list + " does not say the temperature and bias it was made at ([" +
                              Record() + "], where the Touchstone runs record it, is not there)"),
              std::string::npos)
        << Said();
    ExpectFolderAsBefore(before, "", "Cadence, Cancel");
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbOK);
    EXPECT_EQ(Dmls(source), dmls);
    Linear(source, vb::vbOK);
    EXPECT_NE(Question().find("is not there"), std::string::npos) << Said();
    EXPECT_TRUE(fs::exists(Ckts() + "Linear.xlsx"));
    fs::remove(Record());
  }
}

// A record the program wrote before it kept the sweep (five items an entry) is read: the
// question says the list's temperature and bias are those of the last run and that the sweep
// is not recorded. Its temperatures are those the models took (84.5 was modelled at 84 °C).
// After a Touchstone run, every entry holds its sweep and nothing is asked.
TEST_F(ConditionsRecordTest, ARecordFromBeforeTheSweepIsReadAndAskedAbout) {
  Touchstone(1, {"C0805"}, "84", "0", true);
  std::string old;
  for (const auto& row : RecordRows()) {
    ASSERT_EQ(row.size(), 10u);
    old += "\"" + row[0] + "\",\"" + row[1] + "\",\"" + (row[2] == "84" ? "84.5" : row[2]) +
           "\",\"" + row[3] + "\",\"" + row[4] + "\"\r\n";
  }
  vb::WriteAllText(vb::OutputPath(Record()), old);
  Cadence(1, {"C0805"}, true, vb::vbCancel);
  EXPECT_NE(Question().find("Touchstone_Seed.Dat was made at 84\xB0" "C, 0 V, as the last "
                            "Touchstone run from the data files was."),
            std::string::npos)
      << Said();
  EXPECT_NE(Question().find("The stop frequencies, points per decade and power rise of the list "
                            "and of the last run are not recorded"),
            std::string::npos)
      << Said();
  EXPECT_EQ(Question().find("84.5"), std::string::npos) << Said();
  EXPECT_EQ(Said().find("cannot be read"), std::string::npos) << Said();

  Touchstone(1, {"C0805"}, "84", "0", true);
  for (const auto& row : RecordRows()) EXPECT_EQ(row.size(), 10u);
  Cadence(1, {"C0805"}, true);
  EXPECT_EQ(Question(), "") << Said();
}

// The road: a list made at other stop frequencies, then a run at the defaults without a new
// list, then a Cadence run (from each source) and the Linear run: each asks, naming each setting
// that differs and no other; Cancel changes nothing. The same for the film parts' stop frequency,
// the points per decade and the power rise. A new list at the defaults asks nothing, and its
// Cadence libraries are those of the first list at the defaults.
TEST_F(ConditionsRecordTest, AListOfOtherStopFrequenciesIsAskedAbout) {
  struct Case {
    const char* what;
    std::array<std::string, 3> stops;
    vb::Integer points;  // 0: as it is
    vb::Single rise;     // 0: as it is
    std::vector<std::string> named;
  };
  const vb::Integer points = PtsPerDecade;
  const vb::Single rise = TRise;
  const std::string pointsText = vb::CStr(points), riseText = vb::CStr(rise);
  const Case cases[] = {
      {"ceramic stop frequencies", {"1", "0.1", ""}, 0, 0,
       {"Stop frequency MLCC<=100pF: 1 GHz for the list, 10 GHz for the last run",
        "Stop frequency MLCC>100pF: 0.1 GHz for the list, 1 GHz for the last run"}},
      {"the film stop frequency", {"", "", "50"}, 0, 0,
       {"Stop frequency Al/Ta/Film: 50 MHz for the list, 100 MHz for the last run"}},
      {"points per decade", {"", "", ""}, 100, 0,
       {"Points per decade: 100 for the list, " + pointsText + " for the last run"}},
      {"power rise", {"", "", ""}, 0, 30,
       {"Power temperature rise: 30\xB0" "C for the list, " + riseText + "\xB0" "C for the last run"}},
  };
  const std::set<std::string> styles = {"C0805", "ZEX"};
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    const std::string list = source ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat";
    TouchstoneWith(source, styles, "25", true, {});
    Cadence(source, styles, true);
    EXPECT_EQ(Question(), "") << Said();
    const std::map<std::string, std::string> fresh = Dmls(source);
    ASSERT_FALSE(fresh.empty());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (source ? " from the data files" : " from the workbook"));
      if (c.points) PtsPerDecade = c.points;
      if (c.rise != 0) TRise = c.rise;
      TouchstoneWith(source, styles, "25", true, c.stops);
      PtsPerDecade = points;
      TRise = rise;
      TouchstoneWith(source, styles, "25", false, {});

      const FolderState before = StateOfFolder();
      Cadence(source, styles, true, vb::vbCancel);
      const std::string q = Question();
      EXPECT_NE(q.find(list + " was made with other settings than the last Touchstone run from " +
                       (source ? "the data files:" : "the workbook:")),
                std::string::npos)
          << Said();
      EXPECT_EQ(q.find("while the last Touchstone run"), std::string::npos) << q;
      std::size_t lines = 0;
      for (const std::string& line : Lines(q)) lines += line.find(" for the last run") != std::string::npos;
      EXPECT_EQ(lines, c.named.size()) << q;
      for (const std::string& line : c.named) EXPECT_NE(q.find(line), std::string::npos) << q;
      ExpectFolderAsBefore(before, "", "Cadence, Cancel");
      Linear(source, vb::vbCancel);
      EXPECT_NE(Question().find(c.named.front()), std::string::npos) << Said();
      ExpectFolderAsBefore(before, "", "Linear, Cancel");

      // OK: the libraries hold the list's values.
      Cadence(source, styles, true, vb::vbOK);
      if (c.points == 0 && c.rise == 0 && source == 1 && c.stops[0] == "1") {
        EXPECT_NE(Dmls(source), fresh) << "the list at 1 GHz gives other values";
      }
      // A new list at the defaults: nothing asked, the libraries of the first list.
      TouchstoneWith(source, styles, "25", true, {});
      Cadence(source, styles, true);
      EXPECT_EQ(Question(), "") << Said();
      EXPECT_EQ(Dmls(source), fresh);
    }
  }
}

// A Touchstone run at a temperature the models take in whole degrees records, and its list box
// names, the degrees its files hold ("! Temperature 84°C"), read here from its files; a later
// run at those degrees without a new list makes the Cadence run ask nothing.
TEST_F(ConditionsRecordTest, TheRecordHoldsTheTemperatureTheModelsUsed) {
  struct Case {
    const char* typed;
    const char* bias;
    int degrees;
    const char* volts;
  };
  const Case cases[] = {{"84.5", "0", 84, "0"},   {"85.5", "0", 86, "0"},  {"84.49", "0", 84, "0"},
                        {"-0.5", "0", 0, "0"},    {"-1.5", "0", -2, "0"},  {"1e1", "0", 10, "0"},
                        {" 30 ", "-2.5", 30, "2.5"}, {"125", "2.25", 125, "2.25"}};
  const std::string folder = Ckts() + "Touchstone/Seed/";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\", " + c.bias + " V");
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, 1);
    SelectOnly({"C0805"});
    w.txtTemp.SetText(c.typed);
    w.txtBias.SetText(c.bias);
    const std::string condition = std::to_string(c.degrees) + "\xB0" "C, " + c.volts + " V";
    EXPECT_EQ(w.chkTouchstone.Caption(), "Create new Touchstone_Seed.Dat at " + condition);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    Go(w);
    // Every file's header ("! Temperature 84 degC, Bias @ 0 Vdc"), read here.
    std::set<std::pair<std::string, std::string>> headers;
    const auto trimmed = [](std::string t) {
      while (!t.empty() && t.back() == ' ') t.pop_back();
      while (!t.empty() && t.front() == ' ') t.erase(0, 1);
      return t;
    };
    for (const std::string& f : FilesIn(folder)) {
      for (const std::string& line : Lines(vb::ReadAllText(folder + f))) {
        const std::size_t deg = line.find("degC"), at = line.find("Bias @ "), vdc = line.find("Vdc");
        if (line.rfind("! Temperature ", 0) != 0 || deg == std::string::npos ||
            at == std::string::npos || vdc == std::string::npos) {
          continue;
        }
        headers.insert({trimmed(line.substr(14, deg - 14)), trimmed(line.substr(at + 7, vdc - at - 7))});
      }
    }
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers, (std::set<std::pair<std::string, std::string>>{
                           {std::to_string(c.degrees), c.volts}}));
    // The run's entry and the list's (the latest entry under its name).
    std::vector<std::string> run, list;
    for (const auto& row : RecordRows()) {
      if (row[0] == "run" && row[1] == "Touchstone_Seed.Dat") run = row;
      if (row[0] == "file" && row[4] == "Touchstone_Seed.Dat") list = row;
    }
    for (const auto& row : {run, list}) {
      ASSERT_EQ(row.size(), 10u);
      EXPECT_EQ(row[2], std::to_string(c.degrees)) << row[0];
      EXPECT_EQ(row[3], c.volts) << row[0];
    }
    Touchstone(1, {"C0805"}, std::to_string(c.degrees), c.volts, false);
    Cadence(1, {"C0805"}, true);
    EXPECT_EQ(Question(), "") << Said();
  }
}

// A run stopped by an error after it put its list in place says so: a full disk that takes the
// Touchstone files (of few points a decade, so they are small) and the list but not the workbook
// the part-list run saves last. The message names the list as written and the workbook as not
// changed, and the list's condition is recorded.
TEST_F(ConditionsRecordTest, AStopAfterTheListWasPutInPlaceSaysTheListWasWritten) {
  PtsPerDecade = 10;
  Touchstone(0, {"C0805"}, "25", "0", true);
  const std::uintmax_t book = fs::file_size(PartListPath());
  std::uintmax_t largest = 0;
  for (const std::string& f : AllFilesBelow(Ckts() + "Touchstone/PartList/")) {
    largest = std::max(largest, fs::file_size(Ckts() + "Touchstone/PartList/" + f));
  }
  largest = std::max(largest, fs::file_size(Ckts() + "Touchstone_PartList.Dat"));
  ASSERT_LT(largest + 1024, book) << "the workbook is the largest file the run writes";
  const std::string before = vb::ReadAllText(Ckts() + "Touchstone_PartList.Dat");
  const std::string cells = vb::ReadAllText(PartListPath());
  frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, 0);
  SelectOnly({"C0805"});
  w.txtTemp.SetText("85");
  w.chkTouchstone.SetValue(vb::vbChecked);
  w.chkIgnoreFile.SetValue(vb::vbChecked);
  {
    testsupport::DiskFull full(largest + 1024);
    Go(w);
  }
  EXPECT_NE(Said().find("The run stopped: "), std::string::npos) << Said();
  EXPECT_NE(Said().find("The files written before stay; Touchstone_PartList.Dat was written; "
                        "Part List.xlsx was not changed by this run."),
            std::string::npos)
      << Said();
  EXPECT_NE(vb::ReadAllText(Ckts() + "Touchstone_PartList.Dat"), before);
  EXPECT_EQ(vb::ReadAllText(PartListPath()), cells);
  EXPECT_TRUE(ConditionsRecord().OfFile(Ckts() + "Touchstone_PartList.Dat")
                  .SameAs(ConditionOfTexts("85", "0")));
  EXPECT_TRUE(ConditionsRecord().LastRun("Touchstone_PartList.Dat").SameAs(ConditionOfTexts("85", "0")));
}

// The device files of an earlier Cadence run that no record names (the record removed), of parts
// the later run's list no longer holds (no model at 200 degC): never removed, Overwrite ticked or
// clear, and each named as no run's of this mode, in the message and the log, as the Touchstone
// run names its own files on the same road.
TEST_F(EarlierRunsTest, ACadenceRunNamesTheDeviceFilesNoRecordHolds) {
  for (const bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite ? "Overwrite ticked" : "Overwrite clear");
    const std::string folder = Ckts() + "Cadence/Seed/";
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
    Touchstone(1, {"C0805"}, "25", "0", true);
    Cadence(1, {"C0805"}, true);
    // Each device file with its bytes and its file number (a file written anew gets another).
    const auto inode = [&](const std::string& f) {
      struct stat st{};
      return ::lstat((folder + f).c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    std::map<std::string, std::pair<std::string, ino_t>> before;
    for (const std::string& f : FilesIn(folder)) {
      if (f.ends_with(".txt")) before[f] = {vb::ReadAllText(folder + f), inode(f)};
    }
    ASSERT_FALSE(before.empty());
    fs::remove(Ckts() + "Cadence/Cadence_Written.Dat");
    Touchstone(1, {"C0805"}, "200", "0", true);
    const std::string log = TextOf(CadenceLog(1));
    Cadence(1, {"C0805"}, overwrite);
    const std::string added = TextOf(CadenceLog(1)).substr(log.size());
    const std::string message = Said();
    std::size_t notMade = 0;
    for (const auto& [f, was] : before) {
      ASSERT_TRUE(fs::exists(folder + f)) << f << " no record names was removed";
      // A part the 200 degC list holds with a model gets its file anew.
      if (inode(f) != was.second) continue;
      ++notMade;
      EXPECT_EQ(vb::ReadAllText(folder + f), was.first) << f;
      const std::string named = f + " (no run of this mode recorded writing it)";
      EXPECT_NE(added.find(named), std::string::npos) << named << " in the log: " << added;
      EXPECT_TRUE(message.find(named) != std::string::npos ||
                  message.find("; all are named in ") != std::string::npos)
          << named << " in the message: " << message;
    }
    EXPECT_GT(notMade, 0u) << "the 200 degC run makes no file of some parts";
  }
}

// A Cadence run, from either source, over a list in which groups got no model (their parts left
// out at 100 V) after one over a 0 V list: each such group's DML, DCL and device files of the first run are
// removed (Overwrite ticked) or kept byte for byte (cleared), and named with their 25 °C, 0 V.
TEST_F(EarlierRunsTest, ACadenceRunNamesTheFilesOfGroupsItMadeNothingOf) {
  struct Case {
    vb::Integer source;
    bool overwrite;
  };
  for (const Case c : {Case{1, true}, Case{1, false}, Case{0, true}, Case{0, false}}) {
    const bool overwrite = c.overwrite;
    SCOPED_TRACE(std::string(c.source ? "seed, " : "part list, ") +
                 (overwrite ? "overwrite" : "keep"));
    const std::string run = Ckts() + "Cadence/" + (c.source ? "Seed/" : "PartList/");
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    Touchstone(c.source, {"C0805", "ZEX"}, "25", "0", true);
    Cadence(c.source, {"C0805", "ZEX"}, true);
    EXPECT_EQ(EarlierMessage(), "") << Said();
    const std::map<std::string, std::string> before = FilesWithBytesBelow(run);
    Touchstone(c.source, {"C0805", "ZEX"}, "25", "100", true);
    Cadence(c.source, {"C0805", "ZEX"}, overwrite);
    const std::string message = EarlierMessage();
    const std::map<std::string, std::string> after = FilesWithBytesBelow(run);
    std::set<std::string> earlier;
    for (const auto& [name, bytes] : before) {
      const bool dml = name.size() > 4 && name.substr(name.size() - 4) == ".dml";
      // The second run's own libraries are recorded at its condition (one whose bytes did not
      // change with the bias, a C0G library's, too).
      if (!dml || (after.count(name) && RecordedCondition(run + name) == "25/100")) {
        continue;
      }
      // A library the second run did not write: named with the condition it holds, and gone
      // or kept with its DCL list and the device files that list names.
      const std::string file = fs::path(name).filename().string();
      EXPECT_NE(message.find(file), std::string::npos) << file << ": " << Said();
      earlier.insert(name);
      const std::string dcl = name.substr(0, name.size() - 4) + ".dcl";
      ASSERT_TRUE(before.count(dcl)) << dcl;
      std::vector<std::string> devices;
      for (const std::string& line : Lines(before.at(dcl))) {
        if (!line.empty() && line != "(" && line != ")") {
          devices.push_back(fs::path(name).parent_path().string() + (name.find('/') == std::string::npos ? "" : "/") + line + ".txt");
        }
      }
      EXPECT_FALSE(devices.empty()) << dcl;
      for (const std::string& n : std::vector<std::string>{name, dcl}) {
        if (overwrite) {
          EXPECT_FALSE(after.count(n)) << n;
        } else {
          ASSERT_TRUE(after.count(n)) << n;
          EXPECT_EQ(after.at(n), before.at(n)) << n;
        }
      }
      for (const std::string& device : devices) {
        EXPECT_EQ(after.count(device), overwrite ? 0u : 1u) << device;
      }
    }
    ASSERT_FALSE(earlier.empty()) << "at 100 V some group gets no model: " << Said();
    EXPECT_NE(message.find("made at 25\xB0" "C, 0 V"), std::string::npos) << message;
    EXPECT_NE(message.find(overwrite ? "were removed" : "were kept"), std::string::npos)
        << message;
    // Every other DML is the second run's.
    for (const auto& [name, bytes] : after) {
      if (name.size() > 4 && name.substr(name.size() - 4) == ".dml" && !earlier.count(name)) {
        EXPECT_EQ(RecordedCondition(run + name), "25/100") << name;
      }
    }
  }
}

// A library a later run makes again with fewer parts (a higher bias leaves some of its group
// out): the device files of the parts it no longer holds, the earlier run's, go with Overwrite
// ticked and stay as they were with it clear; either way each is named, in the log the run adds
// to and in its message (the first ones, and the log when it names only some). A device file of
// the person's under such a name stays, unnamed. Both sources.
TEST_F(EarlierRunsTest, ALibraryMadeAgainWithFewerPartsLeavesNoDeviceFileUnsaid) {
  struct Case {
    vb::Integer source;
    bool overwrite;
  };
  for (const Case c : {Case{1, true}, Case{1, false}, Case{0, true}, Case{0, false}}) {
    SCOPED_TRACE(std::string(c.source ? "seed, " : "part list, ") +
                 (c.overwrite ? "overwrite" : "keep"));
    const std::string run = Ckts() + "Cadence/" + (c.source ? "Seed/" : "PartList/");
    // What the later run makes alone, in an empty folder.
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    Touchstone(c.source, {"C0805", "ZEX"}, "25", "100", true);
    Cadence(c.source, {"C0805", "ZEX"}, true);
    const std::map<std::string, std::string> fresh = FilesWithBytesBelow(run);
    // The earlier run at 0 V, in the emptied folder.
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    Touchstone(c.source, {"C0805", "ZEX"}, "25", "0", true);
    Cadence(c.source, {"C0805", "ZEX"}, true);
    const std::map<std::string, std::string> first = FilesWithBytesBelow(run);
    // The device files of the parts the later run leaves out of a library it makes again.
    const auto parts = [](const std::string& dcl) {
      std::set<std::string> out;
      for (const std::string& line : Lines(dcl)) {
        if (!line.empty() && line != "(" && line != ")") out.insert(line);
      }
      return out;
    };
    std::set<std::string> dropped;
    for (const auto& [name, bytes] : first) {
      if (name.size() < 4 || name.substr(name.size() - 4) != ".dcl" || !fresh.count(name)) continue;
      const std::string dir = name.find('/') == std::string::npos
                                  ? ""
                                  : fs::path(name).parent_path().string() + "/";
      const std::set<std::string> now = parts(fresh.at(name));
      for (const std::string& part : parts(bytes)) {
        if (!now.count(part)) dropped.insert(dir + part + ".txt");
      }
    }
    ASSERT_FALSE(dropped.empty()) << "at 100 V a library is made again without some parts";
    // Where more than one part is dropped, the person's own text in place of one of their files.
    const std::string mine = dropped.size() > 1 ? *dropped.begin() : "my notes.txt";
    vb::WriteAllText(vb::OutputPath(run + mine), "my own notes\r\n");
    Touchstone(c.source, {"C0805", "ZEX"}, "25", "100", true);
    const std::string logBefore = TextOf(CadenceLog(c.source));

    Cadence(c.source, {"C0805", "ZEX"}, c.overwrite);
    const std::map<std::string, std::string> after = FilesWithBytesBelow(run);
    const std::string added = TextOf(CadenceLog(c.source)).substr(logBefore.size());
    const std::vector<std::string> logged =
        Logged(added, c.overwrite ? "were removed" : "were kept");
    std::set<std::string> named;
    for (const std::string& line : logged) named.insert(LoggedFile(line));
    ASSERT_TRUE(after.count(mine)) << "the person's file stays";
    EXPECT_EQ(after.at(mine), "my own notes\r\n");
    EXPECT_FALSE(named.count(mine)) << "the person's file is not named as the run's";
    if (mine != "my notes.txt") {
      const std::vector<std::string> alone = Logged(added, "left alone");
      EXPECT_NE(std::find(alone.begin(), alone.end(), mine + " (changed since a run wrote it)"),
                alone.end())
          << "the person's file is named as left alone: " << added;
    }
    for (const std::string& device : dropped) {
      if (device == mine) continue;
      EXPECT_TRUE(named.count(device)) << device << " is named: " << Said();
      if (c.overwrite) {
        EXPECT_FALSE(after.count(device)) << device << " of the earlier library stays";
      } else {
        ASSERT_TRUE(after.count(device)) << device;
        EXPECT_EQ(after.at(device), first.at(device)) << device;
      }
    }
    // Besides the dropped parts' files, only the files of the earlier run's libraries the later
    // run did not make at all are named.
    for (const std::string& f : named) {
      if (dropped.count(f)) continue;
      const std::string dir = f.find('/') == std::string::npos ? "" : f.substr(0, f.rfind('/') + 1);
      bool ofALibraryNotMade = false;
      for (const auto& [name, bytes] : first) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".dcl" || fresh.count(name)) continue;
        const std::string base = name.substr(0, name.size() - 4);
        ofALibraryNotMade = ofALibraryNotMade || f == base + ".dml" || f == name ||
                            (name.compare(0, dir.size(), dir) == 0 &&
                             parts(bytes).count(f.substr(dir.size(), f.size() - dir.size() - 4)));
      }
      EXPECT_TRUE(ofALibraryNotMade) << f << " is named";
    }
    ExpectNamedInMessage(logged, CadenceLog(c.source));
    EXPECT_NE(EarlierMessage().find(c.overwrite ? "did not write again, were removed"
                                                : "did not write again, were kept"),
              std::string::npos)
        << Said();
    if (c.overwrite) {
      // The folder holds what the run makes afresh, and the person's file.
      std::map<std::string, std::string> expected = fresh;
      expected[mine] = "my own notes\r\n";
      std::set<std::string> a, e;
      for (const auto& [name, bytes] : after) a.insert(name);
      for (const auto& [name, bytes] : expected) e.insert(name);
      EXPECT_EQ(a, e);
    }
  }
}

// An earlier run's library whose DCL list was edited by hand, with Overwrite ticked and
// cleared: the run removes (or keeps) the library and the device files of its own parts, which
// its record names, and nothing the list names besides (a path out of its folder, another
// library's device files, among them those of a dielectric left out of the run, a file of the
// person's, a link, a copy of a device file under another name, wildcards, very long lines): a
// list is never followed. The edited list, changed since the run wrote it, is left alone and
// named so. Every file gone is named, the first ones in the message and all in the log it names;
// no file elsewhere changes.
TEST_F(EarlierRunsTest, ACadenceRunRemovesOnlyItsOwnFilesWhateverItsListsSay) {
  const std::string run = Ckts() + "Cadence/Seed/";
  const fs::path outside = folder_.parent_path() / (folder_.filename().string() + "_victim.txt");
  // The file beside the program folder goes with the test, however it ends.
  const RemovedAtEnd removed{outside};
  const fs::path elsewhere = folder_ / "elsewhere";
  for (const bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite ? "overwrite" : "keep");
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    fs::remove(CadenceLog(1));
    fs::remove_all(elsewhere);
    fs::remove(run + "c0603link.txt");
    // The earlier run: C0603 and C0805; then a list of C0805 alone, so that every C0603
    // library is one the next run makes nothing of.
    Touchstone(1, {"C0603", "C0805"}, "25", "0", true);
    Cadence(1, {"C0603", "C0805"}, true);
    Touchstone(1, {"C0805"}, "25", "0", true);
    std::vector<std::string> c0603;
    for (const std::string& f : FilesIn(run)) {
      if (vb::Like(f, "cap_lunor_ceramic_*_c0603.dml")) c0603.push_back(f.substr(0, f.size() - 4));
    }
    ASSERT_GE(c0603.size(), 2u) << "two C0603 libraries";
    // The library edited by hand, and one of a dielectric the next run leaves out.
    const std::string edited = c0603[0], leftOut = c0603[1];
    const std::string leftOutDiel = vb::UCase(leftOut.substr(18, 3));
    const std::vector<std::string> boxes = {"C0G", "X5R", "X7R", "X8L", "X8R", "Y5V", "Z5U"};
    const auto box = std::find(boxes.begin(), boxes.end(), leftOutDiel);
    ASSERT_NE(box, boxes.end()) << leftOut;
    auto parts = [&](const std::string& base) {
      std::vector<std::string> out = Lines(vb::ReadAllText(run + base + ".dcl"));
      return std::vector<std::string>(out.begin() + 1, out.end() - 2);
    };
    const std::vector<std::string> own = parts(edited);
    ASSERT_FALSE(own.empty());
    std::vector<std::string> c0805;
    for (const std::string& f : FilesIn(run)) {
      if (vb::Like(f, "cap_lunor_ceramic_*_c0805.dcl")) c0805 = parts(f.substr(0, f.size() - 4));
    }
    ASSERT_FALSE(c0805.empty());

    // Lines a person added to the edited library's list, each with what they name.
    fs::create_directories(elsewhere);
    vb::WriteAllText(vb::OutputPath(outside.string()), "beside the program folder\r\n");
    vb::WriteAllText(vb::OutputPath((elsewhere / "absolute.txt").string()), "mine\r\n");
    vb::WriteAllText(vb::OutputPath(run + "my_part.txt"), "my notes\r\n");
    vb::WriteAllText(vb::OutputPath(run + "c0603copy.txt"), vb::ReadAllText(run + own[0] + ".txt"));
    vb::WriteAllText(vb::OutputPath((elsewhere / "linked.txt").string()), vb::ReadAllText(run + own[0] + ".txt"));
    fs::create_symlink(elsewhere / "linked.txt", run + "c0603link.txt");
    std::vector<std::string> added = {"../../../../" + outside.stem().string(),
                                      (elsewhere / "absolute").string(),
                                      "my_part",
                                      "c0603copy",
                                      "c0603link",
                                      "*",
                                      "c0603*",
                                      "?y_part",
                                      ".",
                                      "..",
                                      "",
                                      " my_part",
                                      "MY_PART",
                                      std::string(5000, 'c'),
                                      c0805.front()};
    for (const std::string& part : parts(leftOut)) added.push_back(part);
    std::string dcl = "(\r\n";
    for (const std::string& part : own) dcl += part + "\r\n";
    for (const std::string& line : added) dcl += line + "\r\n";
    vb::WriteAllText(vb::OutputPath(run + edited + ".dcl"), dcl + ")\r\n");

    const std::map<std::string, std::string> before = FilesWithBytesBelow(run);
    // The libraries of C0603 the run takes (in the run folder, HiTemp and HiVolt), their lists
    // and their own parts' device files: the earlier run's, for the next run.
    std::set<std::string> earlier;
    for (const auto& [name, bytes] : before) {
      if (!vb::Like(name, "*cap_lunor_ceramic_*_c0603.dml") || vb::Like(name, "*" + leftOut + "*")) continue;
      const std::string base = name.substr(0, name.size() - 4);
      const std::string sub = name.substr(0, name.rfind('/') + 1);
      earlier.insert(name);
      if (base != edited) earlier.insert(base + ".dcl");
      const std::vector<std::string> lines = Lines(before.at(base + ".dcl"));
      for (const std::string& part : base == edited ? own : std::vector<std::string>(lines.begin() + 1, lines.end() - 2)) {
        earlier.insert(sub + part + ".txt");
      }
    }
    const std::vector<std::string> leftOutParts = parts(leftOut);
    const FolderState program = StateOfFolder();
    const std::string logBefore = TextOf(CadenceLog(1));
    {
      frmExcelForm& w = Mode(&frmExcelForm::cmdCadence, 1);
      SelectOnly({"C0603", "C0805"});
      w.chkDiel(static_cast<vb::Integer>(box - boxes.begin())).UserClick();
      w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
      Go(w);
    }
    const std::map<std::string, std::string> after = FilesWithBytesBelow(run);
    const std::string added_ = TextOf(CadenceLog(1)).substr(logBefore.size());
    const std::vector<std::string> named =
        Logged(added_, overwrite ? "were removed" : "were kept");
    std::set<std::string> namedFiles;
    for (const std::string& line : named) namedFiles.insert(LoggedFile(line));
    ExpectNamedInMessage(named, CadenceLog(1));

    for (const std::string& f : earlier) {
      EXPECT_TRUE(namedFiles.count(f)) << f << " is named";
      EXPECT_EQ(after.count(f), overwrite ? 0u : 1u) << f;
    }
    // Every file gone is named; every other file of the folder is as it was.
    for (const auto& [name, bytes] : before) {
      if (!after.count(name)) {
        EXPECT_TRUE(namedFiles.count(name)) << name << " is gone without a word";
      } else {
        EXPECT_EQ(after.at(name), bytes) << name;
      }
    }
    for (const std::string& f : namedFiles) {
      EXPECT_TRUE(earlier.count(f)) << f << " is named, and is no file of an earlier library";
    }
    // What the list names besides stays: the library left out and its parts, the person's
    // files, the link and what it leads to, the file beside the program folder.
    for (const std::string& f : {leftOut + ".dml", leftOut + ".dcl", std::string("my_part.txt"),
                                 std::string("c0603copy.txt")}) {
      ASSERT_TRUE(after.count(f)) << f;
      EXPECT_EQ(after.at(f), before.at(f)) << f;
    }
    for (const std::string& part : leftOutParts) EXPECT_TRUE(after.count(part + ".txt")) << part;
    EXPECT_TRUE(fs::is_symlink(run + "c0603link.txt"));
    EXPECT_EQ(vb::ReadAllText((elsewhere / "linked.txt").string()), before.at(own[0] + ".txt"));
    EXPECT_EQ(vb::ReadAllText(outside.string()), "beside the program folder\r\n");
    // No file of the program folder outside the Cadence folder changed, but the record of
    // conditions.
    const FolderState now = StateOfFolder();
    for (const auto& [name, bytes] : program.files) {
      if (name.rfind("CKTs/Cadence/", 0) == 0 || name == "CKTs/Conditions.Dat") continue;
      ASSERT_TRUE(now.files.count(name)) << name;
      EXPECT_EQ(now.files.at(name), bytes) << name;
    }
    // The edited list stays as the person left it, named as left alone; nothing it names is.
    ASSERT_TRUE(after.count(edited + ".dcl"));
    EXPECT_EQ(after.at(edited + ".dcl"), before.at(edited + ".dcl"));
    EXPECT_EQ(Logged(added_, "left alone"),
              std::vector<std::string>{edited + ".dcl (changed since a run wrote it)"});
  }
}

// The paper library is an earlier run's library as every other: after a paper library at
// 25 degC, 0 V, a list whose paper lines all fail (at 300 V, with a chip style or every style)
// leaves it removed with its list and device files (Overwrite ticked), or kept as it was, and
// named either way with its condition; from the data files and from the workbook. A log that
// cannot be written leaves the message to name every file.
TEST_F(EarlierRunsTest, ThePaperLibraryOfAnEarlierRunIsRemovedOrKeptAndNamed) {
  struct Case {
    vb::Integer source;
    bool overwrite;
    std::set<std::string> first, second;  // the styles of the two Touchstone and Cadence runs
    const char* temperature;
    const char* bias;
    bool logBlocked = false;  // a folder stands where the log would be written
  };
  std::set<std::string> every;
  {
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, 1);
    for (const std::string& style : Entries(w.lstLibrary)) {
      if (!vb::Like(style, "[JW]*") && !vb::Like(style, "BVQ*")) every.insert(style);
    }
  }
  const Case cases[] = {{1, true, {"UEK718"}, {"C1206", "UEK718"}, "25", "300"},
                        {1, false, {"UEK718"}, {"C1206", "UEK718"}, "25", "300"},
                        {0, true, {"UEK718"}, {"C1206", "UEK718"}, "25", "300"},
                        {0, false, {"UEK718"}, {"C1206", "UEK718"}, "25", "300"},
                        {1, true, every, every, "25", "300"},
                        {0, true, every, every, "25", "300"},
                        {1, true, every, every, "25", "300", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source ? "seed" : "part list") + (c.overwrite ? ", overwrite " : ", keep ") +
                 c.temperature + "/" + c.bias);
    const std::string run = Ckts() + "Cadence/" + (c.source ? "Seed/" : "PartList/");
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    Touchstone(c.source, c.first, "25", "0", true);
    Cadence(c.source, c.first, true);
    const std::map<std::string, std::string> before = FilesWithBytesBelow(run);
    std::set<std::string> paper;  // the paper library, its list and its device files
    for (const auto& [name, bytes] : before) {
      if (vb::Like(name, "cap_lunor_*paper*.dml")) {
        paper.insert(name);
        paper.insert(name.substr(0, name.size() - 4) + ".dcl");
        for (const std::string& line : Lines(before.at(name.substr(0, name.size() - 4) + ".dcl"))) {
          if (vb::Like(line, "uek*")) paper.insert(line + ".txt");
        }
      }
    }
    ASSERT_GT(paper.size(), 3u) << "a paper library with its devices";
    Touchstone(c.source, c.second, c.temperature, c.bias, true);
    for (const auto& [pn, items] :
         ListByPart(c.source ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat")) {
      if (vb::Like(pn, "UEK*")) {
        ASSERT_EQ(items[1], "--No File--") << pn << " fails";
      }
    }
    fs::remove_all(CadenceLog(c.source));
    if (c.logBlocked) fs::create_directory(CadenceLog(c.source));
    Cadence(c.source, c.second, c.overwrite);
    const std::map<std::string, std::string> after = FilesWithBytesBelow(run);
    std::vector<std::string> named;
    if (c.logBlocked) {
      // The message names every file, and says the log could not be written; with nothing to
      // name them in, none is removed.
      const std::vector<std::string> lines = Lines(EarlierMessage());
      ASSERT_GT(lines.size(), 32u) << EarlierMessage();
      EXPECT_NE(lines.front().find("were kept: nothing is removed that no log names"),
                std::string::npos)
          << lines.front();
      EXPECT_NE(lines.back().find("_Earlier_Files.TXT could not be written"), std::string::npos)
          << lines.back();
      named.assign(lines.begin() + 1, lines.end() - 1);
      fs::remove(CadenceLog(c.source));
    } else {
      named = Logged(TextOf(CadenceLog(c.source)), c.overwrite ? "were removed" : "were kept");
      ExpectNamedInMessage(named, CadenceLog(c.source));
    }
    std::set<std::string> namedFiles;
    for (const std::string& line : named) namedFiles.insert(LoggedFile(line));
    for (const std::string& f : paper) {
      EXPECT_TRUE(namedFiles.count(f)) << f << " is named: " << Said();
      if (c.overwrite && !c.logBlocked) {
        EXPECT_FALSE(after.count(f)) << f;
      } else {
        ASSERT_TRUE(after.count(f)) << f;
        EXPECT_EQ(after.at(f), before.at(f)) << f;
      }
    }
    for (const std::string& line : named) {
      if (vb::Like(line, "*paper*.dml*")) {
        EXPECT_NE(line.find(", made at 25\xB0" "C, 0 V"), std::string::npos) << line;
      }
    }
    // Every file gone is named.
    for (const auto& [name, bytes] : before) {
      if (!after.count(name)) {
        EXPECT_TRUE(namedFiles.count(name)) << name << " is gone without a word";
      }
    }
  }
}

// ---- The Touchstone form's list box and the Overwrite box -------------------------------------

TEST_F(EarlierRunsTest, TheListBoxNamesItsListAndTheConditionItWouldBeMadeAt) {
  Touchstone(1, {"C0805"}, "85", "0", true);
  frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, 1);
  EXPECT_EQ(w.txtTemp.Text(), "25");
  EXPECT_EQ(w.chkTouchstone.Caption(), "Create new Touchstone_Seed.Dat at 25\xB0" "C, 0 V");
  w.txtTemp.SetText("85");
  w.txtBias.SetText("-3.5");
  EXPECT_EQ(w.chkTouchstone.Caption(), "Create new Touchstone_Seed.Dat at 85\xB0" "C, 3.5 V");
  ChooseSource(0);
  EXPECT_EQ(w.chkTouchstone.Caption(), "Create new Touchstone_PartList.Dat at 85\xB0" "C, 3.5 V");
  w.txtBias.SetText("");
  EXPECT_EQ(w.chkTouchstone.Caption(), "Create new Touchstone_PartList.Dat at 85\xB0" "C, 0 V");
  // The run made at that condition records it for its list.
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"C0805"});
  Go(w);
  EXPECT_TRUE(ConditionsRecord().OfFile(Ckts() + "Touchstone_PartList.Dat").SameAs(
      ConditionOfTexts("85", "0")));
}

TEST_F(EarlierRunsTest, TheOverwriteBoxIsGreyWhereTheRunDoesNotUseIt) {
  struct Case {
    vb::CommandButton frmExcelForm::*mode;
    vb::Integer source;
    bool enabled;
    const char* tip;  // a part of its tip
  };
  const Case cases[] = {
      {&frmExcelForm::cmdNetlist, 1, false, "Not used here"},
      {&frmExcelForm::cmdAnsoft, 1, false, "Not used here"},
      {&frmExcelForm::cmdNetlist, 0, true, "Writes file even if it exists"},
      {&frmExcelForm::cmdSimplis, 0, true, "Writes file even if it exists"},
      {&frmExcelForm::cmdTouchstone, 1, true, "Writes file even if it exists"},
      {&frmExcelForm::cmdSParm, 1, true, "Writes file even if it exists"},
      {&frmExcelForm::cmdNetLib, 1, true, "earlier run's library"},
      {&frmExcelForm::cmdNetLib, 0, true, "earlier run's library"},
      {&frmExcelForm::cmdCadence, 1, true, "earlier run's library"},
      {&frmExcelForm::cmdLinear, 1, false, "Linear run rewrites"}};
  Touchstone(1, {"C0805"}, "25", "0", true);  // the Cadence and Linear modes need a list
  Touchstone(0, {"C0805"}, "25", "0", true);
  for (const Case& c : cases) {
    frmExcelForm& w = Mode(c.mode, c.source);
    SCOPED_TRACE(w.lblModel.Caption() + (c.source ? " from the data files" : " from the workbook"));
    EXPECT_EQ(w.chkIgnoreFile.Enabled(), c.enabled);
    EXPECT_NE(w.chkIgnoreFile.ToolTipText().find(c.tip), std::string::npos)
        << w.chkIgnoreFile.ToolTipText();
  }
  // The netlist form follows its source.
  frmExcelForm& w = Mode(&frmExcelForm::cmdNetlist, 0);
  EXPECT_TRUE(w.chkIgnoreFile.Enabled());
  ChooseSource(1);
  EXPECT_FALSE(w.chkIgnoreFile.Enabled());
  ChooseSource(0);
  EXPECT_TRUE(w.chkIgnoreFile.Enabled());
}

}  // namespace
}  // namespace lunor::testing
