// Every file a batch run writes is written under its exact name, each folder on its way too: a
// file or folder of another spelling beside it is the person's, whatever mode writes there. For
// each mode from each source, the files a run writes (its part files, libraries, Cadence files,
// lists, logs, records and workbooks) are learned from a run in a fresh folder; then, one at a
// time, the person puts a file of another spelling beside one of them, or the run's folder is
// found under another spelling (with a file of the run's name in it), and the run is made again:
// the person's bytes stay as they were, nothing is written into the folder of another spelling,
// and the run's file stands under its exact name.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

struct Mode {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  bool series;  // S-parameters in series
  bool readsList;  // the Cadence and Linear runs read the Touchstone run's list
};

const Mode kModes[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone, false, false},
    {"SParameterSeries", &frmExcelForm::cmdSParm, true, false},
    {"NetList", &frmExcelForm::cmdNetlist, false, false},
    {"Mentor", &frmExcelForm::cmdMentor, false, false},
    {"Library", &frmExcelForm::cmdNetLib, false, false},
    {"Cadence", &frmExcelForm::cmdCadence, false, true},
    {"Linear", &frmExcelForm::cmdLinear, false, true},
};

struct Param {
  Mode mode;
  vb::Integer source;  // 0 the workbook, 1 the data files
};

void PrintTo(const Param& p, std::ostream* out) {
  *out << p.mode.name << (p.source == 0 ? "FromTheWorkbook" : "FromTheDataFiles");
}

// A name in another letter case: its letters flipped.
std::string OtherSpelling(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

bool HasLetter(const std::string& name) { return OtherSpelling(name) != name; }

class ExactNamesTest : public BatchTest, public ::testing::WithParamInterface<Param> {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
    pristine_ = folder_.parent_path() / (folder_.filename().string() + "_pristine");
    fs::remove_all(pristine_);
    fs::copy(folder_, pristine_, fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(pristine_);
    BatchTest::TearDown();
  }

  // The program folder as it stood before any run.
  void Restore() {
    vb::UnloadAll();
    vb::CloseAll();
    fs::remove_all(folder_);
    fs::copy(pristine_, folder_, fs::copy_options::recursive);
    ResetProgramState();
    StartUp();
  }

  // Every file below the program folder (relative), with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder_)) {
      if (e.is_regular_file() && !e.is_symlink()) {
        out[fs::relative(e.path(), folder_).string()] = vb::ReadAllText(e.path().string());
      }
    }
    return out;
  }

  // The mode's run as a person makes it: C0805 and the film style ZEX, the Touchstone list
  // asked for, names recorded, the source chosen; a Cadence or Linear run reads the list of a
  // Touchstone run made first.
  void Run(const Param& p, KeepingHost& host) {
    if (p.mode.readsList) {
      Prepare(&frmExcelForm::cmdTouchstone, false, p.source).cmdGo.UserClick();
      host.said.clear();
    }
    frmExcelForm& w = Prepare(p.mode.button, p.mode.series, p.source);
    if (p.mode.button == &frmExcelForm::cmdCadence && w.lstTouchstone.ListIndex() < 0 &&
        w.lstTouchstone.ListCount() > 0) {
      w.lstTouchstone.SetListIndex(0);
    }
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    w.cmdGo.UserClick();
  }

  frmExcelForm& Prepare(vb::CommandButton frmExcelForm::*button, bool series, vb::Integer source) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) {
      if (w.cmdStop.Enabled()) w.cmdStop.UserClick();
      w.cmdQuit.UserClick();
    }
    OpenWindow();
    w.chkType(1).SetValue(vb::vbChecked);
    w.chkType(2).SetValue(vb::vbChecked);
    (w.*button).UserClick();
    ChooseSource(source);
    if (button == &frmExcelForm::cmdSParm) {
      vb::CheckBox& box = series ? w.chkSeries : w.chkShunt;
      if (box.Value() != vb::vbChecked) box.UserClick();
    }
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    if (w.chkXlsRec.Visible()) w.chkXlsRec.SetValue(vb::vbChecked);
    if (w.lstLibrary.Visible()) SelectOnly({"C0805", "ZEX"});
    return w;
  }

  fs::path pristine_;
};

TEST_P(ExactNamesTest, EveryFileIsWrittenUnderItsExactNameAndNothingOfAnotherSpellingIsTouched) {
  const Param p = GetParam();
  // The files the run writes, in a fresh folder.
  const std::map<std::string, std::string> before = Files();
  {
    KeepingHost host;
    Run(p, host);
  }
  std::set<std::string> written;
  for (const auto& [name, bytes] : Files()) {
    const auto was = before.find(name);
    if (was == before.end() || was->second != bytes) written.insert(name);
  }
  ASSERT_FALSE(written.empty()) << "the run writes files";

  // The targets: each file that is not one part's (lists, logs, records, workbooks, libraries,
  // Cadence libraries and lists), the first part file of each folder, and each folder below CKTs
  // on the way to a written file.
  std::set<std::string> leaves, folders;
  std::set<std::string> partFolderTaken;
  for (const std::string& name : written) {
    const fs::path path(name);
    const std::string ext = path.extension().string();
    const bool partFile = ext == ".z1p" || ext == ".s2p" || ext == ".CKT" || ext == ".CIR" ||
                          ext == ".SP" || ext == ".txt" || ext == ".sp";
    const std::string folder = path.parent_path().string();
    if (!partFile || partFolderTaken.insert(folder).second) {
      if (HasLetter(path.filename().string())) leaves.insert(name);
    }
    for (fs::path f = path.parent_path(); f.has_parent_path() && f.parent_path() != ""; f = f.parent_path()) {
      if (HasLetter(f.filename().string())) folders.insert(f.string());
    }
  }
  ASSERT_FALSE(leaves.empty());

  const std::string person = "the person's own bytes\r\n";
  // A file of another spelling beside a file the run writes.
  for (const std::string& name : leaves) {
    SCOPED_TRACE("beside " + name);
    Restore();
    const fs::path path(name);
    const fs::path other = path.parent_path() / OtherSpelling(path.filename().string());
    fs::create_directories(folder_ / path.parent_path());
    std::ofstream(folder_ / other, std::ios::binary) << person;
    KeepingHost host;
    Run(p, host);
    EXPECT_EQ(vb::ReadAllText((folder_ / other).string()), person)
        << "the person's file of another spelling is as it was";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / path)))
        << "the run's file stands under its exact name";
  }
  // The run's folder found under another spelling, a file of the run's name in it.
  for (const std::string& name : folders) {
    SCOPED_TRACE("the folder " + name + " spelled otherwise");
    Restore();
    const fs::path folder(name);
    const fs::path other = folder.parent_path() / OtherSpelling(folder.filename().string());
    // The run's own files of that folder (those a fresh folder held: the program's) move with it
    // under the other name, and one file of each name the run writes there is the person's.
    if (fs::exists(folder_ / folder)) fs::rename(folder_ / folder, folder_ / other);
    fs::create_directories(folder_ / other);
    std::map<std::string, std::string> theirs;
    for (const std::string& w : written) {
      const std::string prefix = name + "/";
      if (w.compare(0, prefix.size(), prefix) != 0) continue;
      const fs::path inside = other / w.substr(prefix.size());
      if (fs::exists(folder_ / inside)) continue;
      fs::create_directories((folder_ / inside).parent_path());
      std::ofstream(folder_ / inside, std::ios::binary) << person;
    }
    for (const auto& e : fs::recursive_directory_iterator(folder_ / other)) {
      if (e.is_regular_file()) {
        theirs[fs::relative(e.path(), folder_).string()] = vb::ReadAllText(e.path().string());
      }
    }
    KeepingHost host;
    Run(p, host);
    if (!p.mode.readsList) {
      // The folder the run writes into is missing under its exact name: the run asks for it.
      bool asked = false;
      for (const std::string& m : host.said) asked = asked || m.find("does not exisit") != std::string::npos;
      EXPECT_TRUE(asked) << "the path question was asked";
    }
    std::map<std::string, std::string> now;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / other)) {
      if (e.is_regular_file()) {
        now[fs::relative(e.path(), folder_).string()] = vb::ReadAllText(e.path().string());
      }
    }
    EXPECT_EQ(now, theirs) << "nothing written into, or removed from, the folder of another "
                              "spelling";
    std::size_t under = 0;
    for (const std::string& w : written) {
      if (w.compare(0, name.size() + 1, name + "/") != 0) continue;
      ++under;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / w))) << w;
    }
    EXPECT_GT(under, 0u);
  }
}

std::vector<Param> AllParams() {
  std::vector<Param> out;
  for (const Mode& m : kModes) {
    for (const vb::Integer source : {vb::Integer{0}, vb::Integer{1}}) {
      if (m.button == &frmExcelForm::cmdLinear && source == 0) {
        // The Linear run reads the list of the source chosen; one source is enough.
        continue;
      }
      out.push_back({m, source});
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ExactNamesTest, ::testing::ValuesIn(AllParams()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

}  // namespace
}  // namespace lunor::testing
