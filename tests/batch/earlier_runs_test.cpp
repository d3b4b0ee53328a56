// What a run leaves for the runs after it: the libraries and Cadence files of an earlier run
// under a run's names, of groups the run made nothing of (removed with "Overwrite existing files
// in path" ticked, else kept, and named either way with the condition they hold); the condition
// each Touchstone part list was made at, which the Cadence and Linear runs hold against the last
// Touchstone run of their source; the Touchstone form's list box naming its list and condition;
// and the Overwrite box grey where a run does not use it. Runs after runs at other conditions,
// of other styles and sources, read back by independent readers.
#include <filesystem>
#include <map>
#include <set>

#include "batch/NetListLibrary.h"
#include "batch/RunConditions.h"
#include "netlist_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class EarlierRunsTest : public NetListRunTest {
protected:
  void SetUp() override {
    NetListRunTest::SetUp();
    MakeModeFolders();
  }

  // The window, closed if open and reopened from the chooser, in a mode for the source.
  frmExcelForm& Mode(vb::CommandButton frmExcelForm::*mode, vb::Integer source) {
    frmExcelForm& w = ModeForm(mode, source);
    EXPECT_TRUE(w.optSource(source).Value());
    return w;
  }

  // A run whose every message is answered with its default, kept in said_ (one text each).
  void Go(frmExcelForm& w) {
    said_.clear();
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
    for (const auto& s : answering.Log()) said_.push_back(s.text);
  }
  std::string Said() const {
    std::string all;
    for (const std::string& s : said_) all += s + "\n";
    return all;
  }

  // A NetList library run from the source over the styles at the bias, Overwrite as given,
  // into `folder` when given; the folder it wrote into.
  std::string LibraryRun(vb::Integer source, const std::set<std::string>& styles,
                         const std::string& bias, bool overwrite, const std::string& folder = "") {
    frmExcelForm& w = Mode(&frmExcelForm::cmdNetLib, source);
    SelectOnly(styles);
    w.txtBias.SetText(bias);
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    if (!folder.empty()) w.txtPath.SetText(folder);
    const std::string out = w.txtPath.Text();
    Go(w);
    return out;
  }

  // A Touchstone run from the source over the styles at the temperature and bias, keeping its
  // part list or not.
  void Touchstone(vb::Integer source, const std::set<std::string>& styles,
                  const std::string& temperature, const std::string& bias, bool list) {
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, source);
    SelectOnly(styles);
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText(bias);
    w.chkTouchstone.SetValue(list ? vb::vbChecked : vb::vbUnchecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);  // its files are made at its condition
    Go(w);
  }

  // A Cadence run from the source over the styles, Overwrite as given, the question about its
  // list's condition (if it comes) answered `answer`.
  void Cadence(vb::Integer source, const std::set<std::string>& styles, bool overwrite,
               int answer = vb::vbOK) {
    frmExcelForm& w = Mode(&frmExcelForm::cmdCadence, source);
    w.chkType(2).SetValue(vb::vbChecked);
    SelectOnly(styles);
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    said_.clear();
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    if (answer != vb::vbOK) {
      answering.ExpectMsgBox("", answer, "Touchstone part list of another condition");
    }
    w.cmdGo.UserClick();
    for (const auto& s : answering.Log()) said_.push_back(s.text);
  }

  // The message naming earlier files, or "".
  std::string EarlierMessage() const {
    for (const std::string& s : said_) {
      if (s.find("of an earlier run under this run's names") != std::string::npos) return s;
    }
    return "";
  }

  std::vector<std::string> said_;
};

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
    for (const std::string& f : mine) vb::WriteAllText(folder + f, "my notes\r\n");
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
    LibraryRun(c.second, styles, "100", c.overwrite, folder);
    const std::string message = EarlierMessage();
    std::set<std::string> earlier;
    for (const auto& [name, bytes] : before) {
      if (mine.count(name) || !itsNames.count(name)) continue;
      const bool remade = fs::exists(folder + name) && StatedConditions(folder + name) ==
                                                           std::set<std::string>{"25/100"};
      if (remade) continue;
      earlier.insert(name);
      EXPECT_NE(message.find(name + ", made at 25\xB0" "C, 0 V"), std::string::npos)
          << name << " is named with its condition: " << Said();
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
    // as they were and not named; files under names this run never gives are left as they were.
    for (const std::string& f : FilesIn(folder)) {
      if (mine.count(f)) {
        EXPECT_EQ(vb::ReadAllText(folder + f), "my notes\r\n");
        EXPECT_EQ(message.find(f), std::string::npos) << "the person's file is not named";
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
    ASSERT_EQ(row.size(), 5u);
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
    EXPECT_TRUE(ConditionsRecord().OfFile(run + "cap_lunor_ceramic_x7r_c0805.dml").SameAs(
        ConditionOfTexts("25", "0")));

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
    EXPECT_TRUE(ConditionsRecord().OfFile(run + "cap_lunor_ceramic_x7r_c0805.dml").SameAs(
        ConditionOfTexts("85", "0")));

    // A list changed by hand says no condition: the run says so, naming the last run's.
    vb::WriteAllText(Ckts() + list, vb::ReadAllText(Ckts() + list) + "\r\n");
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbCancel);
    ASSERT_FALSE(said_.empty());
    EXPECT_NE(said_[0].find(list + " does not say the temperature and bias it was made at"),
              std::string::npos)
        << said_[0];
    EXPECT_NE(said_[0].find("was at 85\xB0" "C, 0 V"), std::string::npos) << said_[0];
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
      if (!dml || (after.count(name) && ConditionsRecord().OfFile(run + name).SameAs(
                                            ConditionOfTexts("25", "100")))) {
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
        EXPECT_TRUE(ConditionsRecord().OfFile(run + name).SameAs(ConditionOfTexts("25", "100")))
            << name;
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
