// A part's own file that an earlier run left under a run's name, of a part the run walked and
// made no file of (left out at its bias, a model no file holds at its temperature): with
// "Overwrite existing files in path" ticked it goes, and the folder holds what the same run makes
// in a fresh folder; clear, it is kept byte for byte; either way the closing message names it
// with the condition the earlier run recorded. A file a run keeps is named with its condition
// when that is not the run's. What stands under those names that is not the earlier run's file as
// it recorded it (the person's own text, a file of this program for another part, the program's
// file with the person's data after its head, a link to a copy kept elsewhere, the file renamed
// to another spelling) stays as it is, and is named as left alone; a folder under the name of a
// part the run makes leaves that part out, named with why, and the run goes on. Every mode and
// source that writes a file per part.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "modelview/frmSaveList.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { Touchstone, SParameter, NetList };

struct Mode {
  const char* name;  // as a test's name: letters only
  vb::CommandButton frmExcelForm::*button;
  Kind kind;
  bool series = false;  // an S-parameter run with Series ticked
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

const Mode kModes[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone, Kind::Touchstone},
    {"SParameterShunt", &frmExcelForm::cmdSParm, Kind::SParameter},
    {"SParameterSeries", &frmExcelForm::cmdSParm, Kind::SParameter, true},
    {"NetList", &frmExcelForm::cmdNetlist, Kind::NetList},
    {"Ansoft", &frmExcelForm::cmdAnsoft, Kind::NetList},
    {"Mentor", &frmExcelForm::cmdMentor, Kind::NetList},
    {"Sigrity", &frmExcelForm::cmdSigrity, Kind::NetList},
    {"Simplis", &frmExcelForm::cmdSimplis, Kind::NetList},
};

// In the order of the worksheets' style index, which is sorted.
const char* const kStyles[] = {"C0805", "W610", "YBX", "ZEX"};

class EarlierPartFilesTest : public BatchTest, public ::testing::WithParamInterface<Mode> {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
    WriteWorkbook();
  }

  // A part-list workbook whose worksheets of the per-part modes each list the catalogue's first
  // parts of every style (the chips those of the sample list), one of each style's rows of two
  // pieces.
  void WriteWorkbook() {
    std::map<std::string, std::vector<std::string>> parts;
    parts["C0805"] = {"C0805C100J1GAC", "C0805C332K9RAC", "C0805H683K3RAC"};
    for (const catgen::CatalogueFile& f : catalogue_) {
      if (!vb::Like(f.name, "Data*.Dat")) continue;
      for (const std::string& pn : FilePartNumbers(f.name)) {
        for (const char* style : kStyles) {
          std::vector<std::string>& of = parts[style];
          if (vb::Like(pn, std::string(style) + "*") && of.size() < 6 && !vb::Like(pn, "C*") &&
              std::find(of.begin(), of.end(), pn) == of.end()) {
            of.push_back(pn);
          }
        }
      }
    }
    const std::vector<std::string> sheets = {"Touchstone", "S_Param", "NetList", "Ansoft",
                                             "Mentor",     "Sigrity", "Simplis"};
    vb::xl::Workbook book = vb::xl::Workbook::Create(sheets);
    for (const std::string& name : sheets) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      int row = 8, index = 8;
      for (const char* style : kStyles) {
        sheet.SetText(index, 9, style);
        sheet.SetNumber(index, 11, row);
        ++index;
        for (std::size_t k = 0; k < parts[style].size(); ++k, ++row) {
          sheet.SetText(row, 1, parts[style][k]);
          if (k == 1) sheet.SetNumber(row, 5, 2);
        }
      }
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  // The mode's form for the source, reopened from the chooser.
  frmExcelForm& Form(const Mode& mode, vb::Integer source) {
    frmExcelForm& w = ModeForm(mode.button, source);
    if (mode.kind == Kind::SParameter &&
        (w.chkSeries.Value() == vb::vbChecked) != mode.series) {
      w.chkSeries.UserClick();
    }
    return w;
  }

  // A run of the mode from the source over the styles at the condition, Overwrite as given; its
  // output folder. Every message is kept in said_.
  std::string Run(const Mode& mode, vb::Integer source, const std::string& temperature,
                  const std::string& bias, bool overwrite) {
    frmExcelForm& w = Form(mode, source);
    SelectOnly({std::begin(kStyles), std::end(kStyles)});
    w.txtTemp.UserSetText(temperature);
    w.txtBias.UserSetText(bias);
    if (w.chkIgnoreFile.Enabled()) {
      w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    }
    const std::string folder = Slash(w.txtPath.Text());
    said_.clear();
    logged_.clear();
    const std::map<std::string, std::string> logsBefore = EarlierFilesLogs();
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
    for (const auto& s : answering.Log()) said_ += s.text + "\n";
    // What the run added to the logs of earlier files (every file it names is there).
    for (const auto& [path, text] : EarlierFilesLogs()) {
      const auto was = logsBefore.find(path);
      const std::string before = was == logsBefore.end() ? "" : was->second;
      EXPECT_EQ(text.compare(0, before.size(), before), 0) << path << " was added to";
      logged_ += text.substr(std::min(before.size(), text.size()));
    }
    return folder;
  }

  // The logs of the files runs removed or kept, under CKTs, with their text.
  std::map<std::string, std::string> EarlierFilesLogs() const {
    std::map<std::string, std::string> logs;
    for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && name.size() > 18 &&
          name.compare(name.size() - 18, 18, "_Earlier_Files.TXT") == 0) {
        logs[e.path().string()] = vb::ReadAllText(e.path().string());
      }
    }
    return logs;
  }

  // A file the run names: in its log, and in its message unless the message names only the
  // first ones and the log.
  void ExpectNamed(const std::string& line) const {
    EXPECT_NE(logged_.find(line), std::string::npos) << line << " is in the log: " << logged_;
    EXPECT_TRUE(said_.find(line) != std::string::npos ||
                said_.find("; all are named in ") != std::string::npos)
        << line << " is named: " << said_;
  }

  static std::string Slash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
  }

  static std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> m;
    for (const std::string& f : FilesIn(folder)) m[f] = vb::ReadAllText(folder + f);
    return m;
  }
  static void Empty(const std::string& folder) {
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
  }

  std::string said_;
  std::string logged_;  // what the last run added to the logs of earlier files
};

// A run at 25 °C and 0 V, then the run at a condition that leaves parts out, from each source,
// Overwrite ticked and clear.
TEST_P(EarlierPartFilesTest, AnEarlierConditionsFileOfAPartNotMadeGoesOrIsNamedAsKept) {
  struct Condition {
    const char* temperature;
    const char* bias;
  };
  const Condition later[] = {{"300", "0"}, {"25", "10"}};
  const Mode& mode = GetParam();
  {
    for (const vb::Integer source : {0, 1}) {
      // A netlist run from the data files writes every file of its parts: Overwrite is grey.
      const bool netlistSeed = mode.kind == Kind::NetList && source == 1;
      for (const Condition& c : later) {
        for (const bool overwrite : {true, false}) {
          if (netlistSeed && !overwrite) continue;
          SCOPED_TRACE(std::string(mode.name) + (source ? " from the data files" : " from the workbook") +
                       " at " + c.temperature + " degC, " + c.bias + " V, " +
                       (overwrite ? "Overwrite ticked" : "Overwrite clear"));
          // The later run alone, in an empty folder.
          std::string folder = Run(mode, source, c.temperature, c.bias, true);
          Empty(folder);
          folder = Run(mode, source, c.temperature, c.bias, true);
          const std::map<std::string, std::string> fresh = Contents(folder);
          const std::string laterCondition =
              vb::CStr(vb::Val(c.temperature)) + "/" + vb::CStr(vb::Val(c.bias));
          for (const auto& [name, bytes] : fresh) {
            if (name.find("Omits") == std::string::npos) {
              EXPECT_EQ(StatedConditions(folder + name), std::set<std::string>{laterCondition})
                  << name;
            }
          }

          // The run at 25 °C and 0 V, then files of the person's under names of parts the later
          // run makes none of.
          Empty(folder);
          Run(mode, source, "25", "0", true);
          const std::map<std::string, std::string> first = Contents(folder);
          std::vector<std::string> notMade;
          for (const auto& [name, bytes] : first) {
            if (!fresh.count(name) && name.find("Omits") == std::string::npos) notMade.push_back(name);
          }
          ASSERT_GE(notMade.size(), 6u) << "the later run leaves parts out: " << said_;
          // What stands under a name afterwards, and how the run names it as left alone (with
          // Overwrite clear a run keeps what stands under a part's name, as it keeps every file
          // there, and names only the earlier runs' files of another condition; a file of
          // another spelling stands under no name of the run's, and is named either way).
          std::map<std::string, std::string> mine;
          std::vector<std::string> leftAlone;
          std::string otherSpelling;
          // The person's own text.
          mine[notMade[0]] = "my own notes\r\n";
          leftAlone.push_back(notMade[0] + " (changed since a run wrote it)");
          // Another part's file of this program, renamed over it.
          mine[notMade[1]] = first.at(notMade.back());
          leftAlone.push_back(notMade[1] + " (changed since a run wrote it)");
          // The program's file, with the person's own measurement after its head.
          std::string lookAlike = first.at(notMade[2]);
          for (int k = 0; k < 500; ++k) lookAlike += "! my own measurement, point " + std::to_string(k) + "\r\n";
          mine[notMade[2]] = lookAlike;
          leftAlone.push_back(notMade[2] + " (changed since a run wrote it)");
          for (int k = 0; k < 3; ++k) vb::WriteAllText(vb::OutputPath(folder + notMade[k]), mine[notMade[k]]);
          // A link to the copy the person keeps elsewhere.
          fs::create_directories(appPath_ + "archive");
          const std::string kept = appPath_ + "archive/" + notMade[3];
          fs::rename(folder + notMade[3], kept);
          fs::create_symlink(kept, folder + notMade[3]);
          mine[notMade[3]] = first.at(notMade[3]);
          leftAlone.push_back(notMade[3] + " (a link)");
          // The file renamed to another spelling of its name.
          const std::string lower = vb::LCase(notMade[4]);
          ASSERT_NE(lower, notMade[4]);
          fs::rename(folder + notMade[4], folder + lower);
          mine[lower] = first.at(notMade[4]);
          otherSpelling = lower + " (another spelling of " + notMade[4] + ")";
          // A copy of the program's file under a name of the person's: no run's name.
          const std::string myName = "my " + notMade[5];
          vb::WriteAllText(vb::OutputPath(folder + myName), first.at(notMade[5]));
          mine[myName] = first.at(notMade[5]);
          // A folder under the name of a part the later run makes (where it makes one: no
          // S-parameter file is made above the parts' temperature range).
          std::string blocked;
          for (const auto& [name, bytes] : fresh) {
            if (name.find("Omits") == std::string::npos && first.count(name)) blocked = name;
          }
          if (!blocked.empty()) {
            fs::remove(folder + blocked);
            fs::create_directories(folder + blocked + "/the person's folder");
          }

          Run(mode, source, c.temperature, c.bias, overwrite);
          const std::map<std::string, std::string> after = Contents(folder);
          for (const auto& [name, bytes] : mine) {
            ASSERT_TRUE(after.count(name)) << name << " of the person's is gone";
            EXPECT_EQ(after.at(name), bytes) << name << " of the person's was changed";
            EXPECT_EQ(said_.find(name + ", made at"), std::string::npos) << name << ": " << said_;
          }
          EXPECT_TRUE(fs::is_symlink(folder + notMade[3]));
          EXPECT_EQ(vb::ReadAllText(kept), first.at(notMade[3]));
          EXPECT_FALSE(fs::exists(folder + notMade[4]));
          if (overwrite) {
            for (const std::string& line : leftAlone) ExpectNamed(line);
          } else {
            for (const std::string& line : leftAlone) {
              EXPECT_EQ(said_.find(line), std::string::npos) << line << ": " << said_;
            }
          }
          ExpectNamed(otherSpelling);
          EXPECT_EQ(said_.find(myName), std::string::npos) << said_;
          // The folder stands as it was; its part is left out with why, and the run went on.
          if (!blocked.empty()) {
            EXPECT_TRUE(fs::is_directory(folder + blocked + "/the person's folder"));
            EXPECT_NE(said_.find(FolderUnderNameReason(blocked)), std::string::npos) << said_;
          }
          EXPECT_EQ(said_.find("The run stopped"), std::string::npos) << said_;
          for (std::size_t k = 6; k < notMade.size(); ++k) {
            const std::string& name = notMade[k];
            ExpectNamed(name + ", made at 25\xB0" "C, 0 V");
            if (overwrite) {
              EXPECT_FALSE(after.count(name)) << name << " of the 25 degC run stays";
            } else {
              ASSERT_TRUE(after.count(name)) << name;
              EXPECT_EQ(after.at(name), first.at(name)) << name;
            }
          }
          if (overwrite) {
            // The folder holds what the run makes afresh but the part the folder stands for, and
            // the person's files.
            std::map<std::string, std::string> expected = fresh;
            if (!blocked.empty()) expected.erase(blocked);
            for (const auto& [name, bytes] : mine) expected[name] = bytes;
            std::map<std::string, std::string> files = after;
            for (auto* m : {&expected, &files}) {
              for (auto it = m->begin(); it != m->end();) {
                it = it->first.find("Omits") != std::string::npos ? m->erase(it) : std::next(it);
              }
            }
            EXPECT_EQ(files.size(), expected.size()) << said_;
            for (const auto& [name, bytes] : expected) {
              EXPECT_TRUE(files.count(name) && files.at(name) == bytes) << name;
            }
            EXPECT_NE(said_.find("were removed"), std::string::npos) << said_;
          } else {
            // Every file was kept: those of parts made at 25 °C are named with it.
            for (const auto& [name, bytes] : first) {
              if (mine.count(name) || name == blocked || name == notMade[4] ||
                  name == notMade[3] || name.find("Omits") != std::string::npos) {
                continue;
              }
              EXPECT_EQ(after.at(name), bytes) << name;
              ExpectNamed(name + ", made at 25\xB0" "C, 0 V");
            }
          }
          fs::remove(folder + notMade[3]);
          fs::remove(kept);
          if (!blocked.empty()) fs::remove_all(folder + blocked);
        }
      }
    }
  }
}

// A run names a file the person changed as left alone and forgets it, whether or not it made
// any file itself: the next run names it as no run's, and the record no longer holds it.
TEST_P(EarlierPartFilesTest, AChangedFileLeftAloneIsForgottenByARunThatMadeNoFile) {
  const Mode& mode = GetParam();
  // At 25 °C a bias no part takes leaves every part out; at 300 °C some parts get a file.
  const std::pair<const char*, const char*> later[] = {{"25", "1000"}, {"300", "0"}};
  for (const vb::Integer source : {0, 1}) {
    for (const auto& [temperature, bias] : later) {
      SCOPED_TRACE(std::string(mode.name) + (source ? " from the data files" : " from the workbook") +
                   " at " + temperature + " degC, " + bias + " V");
      std::string folder = Run(mode, source, temperature, bias, true);
      Empty(folder);
      folder = Run(mode, source, temperature, bias, true);
      const std::map<std::string, std::string> fresh = Contents(folder);
      Empty(folder);
      Run(mode, source, "25", "0", true);
      std::string changed;
      for (const auto& [name, bytes] : Contents(folder)) {
        if (!fresh.count(name) && name.find("Omits") == std::string::npos && bytes.size() > 2) {
          changed = name;
          break;
        }
      }
      ASSERT_FALSE(changed.empty()) << said_;
      // The person's same-size edit in place.
      std::string bytes = vb::ReadAllText(folder + changed);
      bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == '1' ? '2' : '1';
      vb::WriteAllText(vb::OutputPath(folder + changed), bytes);
      Run(mode, source, temperature, bias, true);
      EXPECT_NE(said_.find(changed + " (changed since a run wrote it)"), std::string::npos) << said_;
      Run(mode, source, temperature, bias, true);
      EXPECT_NE(said_.find(changed + " (no run of this mode recorded writing it)"), std::string::npos)
          << said_;
      EXPECT_EQ(vb::ReadAllText(folder + changed), bytes);
      for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
        const std::string name = e.path().filename().string();
        if (name.size() > 12 && name.compare(name.size() - 12, 12, "_Written.Dat") == 0) {
          const std::string recorded = (folder + changed).substr(appPath_.size());
          EXPECT_EQ(vb::ReadAllText(e.path().string()).find(recorded), std::string::npos)
              << e.path() << " names " << recorded;
        }
      }
      Empty(folder);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, EarlierPartFilesTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return info.param.name; });

}  // namespace
}  // namespace lunor::testing
