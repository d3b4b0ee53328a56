// A part's own file that an earlier run left under a run's name, of a part the run walked and
// made no file of (left out at its bias, a model no file holds at its temperature): with
// "Overwrite existing files in path" ticked it goes, and the folder holds what the same run makes
// in a fresh folder; clear, it is kept byte for byte; either way the closing message names it
// with the condition it holds. A file a run keeps is named with its condition when that is not
// the run's. Files of the person's under the same names (their own text, a file of this program
// for another part) stay as they are, unnamed. Every mode and source that writes a file per part.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch/PartFiles.h"
#include "batch_fixture.h"
#include "modelview/frmSaveList.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

struct Mode {
  const char* name;  // as a test's name: letters only
  vb::CommandButton frmExcelForm::*button;
  PartFileKind kind;
  bool series = false;  // an S-parameter run with Series ticked
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

const Mode kModes[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone, PartFileKind::Touchstone},
    {"SParameterShunt", &frmExcelForm::cmdSParm, PartFileKind::SParameter},
    {"SParameterSeries", &frmExcelForm::cmdSParm, PartFileKind::SParameter, true},
    {"NetList", &frmExcelForm::cmdNetlist, PartFileKind::NetList},
    {"Ansoft", &frmExcelForm::cmdAnsoft, PartFileKind::NetList},
    {"Mentor", &frmExcelForm::cmdMentor, PartFileKind::NetList},
    {"Sigrity", &frmExcelForm::cmdSigrity, PartFileKind::NetList},
    {"Simplis", &frmExcelForm::cmdSimplis, PartFileKind::NetList},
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
    book.SaveAs(PartListPath());
  }

  // The mode's form for the source, reopened from the chooser.
  frmExcelForm& Form(const Mode& mode, vb::Integer source) {
    frmExcelForm& w = ModeForm(mode.button, source);
    if (mode.kind == PartFileKind::SParameter &&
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
      const bool netlistSeed = mode.kind == PartFileKind::NetList && source == 1;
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
          // run makes none of: their own text, and a file of this program for another part.
          Empty(folder);
          Run(mode, source, "25", "0", true);
          const std::map<std::string, std::string> first = Contents(folder);
          std::vector<std::string> notMade;
          for (const auto& [name, bytes] : first) {
            if (!fresh.count(name) && name.find("Omits") == std::string::npos) notMade.push_back(name);
          }
          ASSERT_GE(notMade.size(), 3u) << "the later run leaves parts out: " << said_;
          std::map<std::string, std::string> mine;
          mine[notMade[0]] = "my own notes\r\n";
          mine[notMade[1]] = first.at(notMade.back());  // another part's file, renamed
          for (const auto& [name, bytes] : mine) vb::WriteAllText(folder + name, bytes);
          const std::string myName = "my " + notMade[2];
          vb::WriteAllText(folder + myName, first.at(notMade[2]));
          mine[myName] = first.at(notMade[2]);

          Run(mode, source, c.temperature, c.bias, overwrite);
          const std::map<std::string, std::string> after = Contents(folder);
          for (const auto& [name, bytes] : mine) {
            ASSERT_TRUE(after.count(name)) << name << " of the person's is gone";
            EXPECT_EQ(after.at(name), bytes) << name << " of the person's was changed";
            // A kept S-parameter file, which names no part, is this program's at 25 °C.
            const bool keptTwoPort = !overwrite && mode.kind == PartFileKind::SParameter &&
                                     name == notMade[1];
            if (!keptTwoPort) {
              EXPECT_EQ(said_.find(name + ","), std::string::npos) << name << " is named: " << said_;
              EXPECT_EQ(logged_.find(name + ","), std::string::npos) << name << " is logged";
            }
          }
          for (const std::string& name : notMade) {
            if (mine.count(name)) continue;
            ExpectNamed(name + ", made at 25\xB0" "C, 0 V");
            if (overwrite) {
              EXPECT_FALSE(after.count(name)) << name << " of the 25 degC run stays";
            } else {
              ASSERT_TRUE(after.count(name)) << name;
              EXPECT_EQ(after.at(name), first.at(name)) << name;
            }
          }
          if (overwrite) {
            // The folder holds what the run makes afresh, and the person's files.
            std::map<std::string, std::string> expected = fresh;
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
              if (mine.count(name) || name.find("Omits") != std::string::npos) continue;
              EXPECT_EQ(after.at(name), bytes) << name;
              ExpectNamed(name + ", made at 25\xB0" "C, 0 V");
            }
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, EarlierPartFilesTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return info.param.name; });

}  // namespace
}  // namespace lunor::testing
