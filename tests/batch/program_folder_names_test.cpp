// The program folder is a place, whatever words named it: the whole path, "./" from inside it, a
// path relative to the working folder, with a doubled "/", a "." or a ".." level, or through a
// link to it. Every mode's runs at 25 °C there, the folder moved or copied, and the same runs at
// a condition that leaves parts out at the new place: every file of the earlier runs that the
// later ones do not make is the program's (removed, and named with the condition it was made at),
// no record keys a file by the folder's whole path, and nothing is named as the person's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "earlier_runs_fixture.h"
#include "platform/files/Replacement.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A way to name the program folder `folder`: the text LUNOR_APP_PATH is given, the working
// folder set (and a link or a folder made) as that way needs.
struct Naming {
  const char* what;
  std::function<std::string(const fs::path& folder)> name;
};

// A run of one mode; `later` the run at the condition that leaves parts out. Its run folder.
struct ModeRun {
  const char* what;
  std::function<std::string(bool later)> run;
};

class ProgramFolderNamesTest : public EarlierRunsTest {
protected:
  void SetUp() override {
    EarlierRunsTest::SetUp();
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    cwd_ = here;
    base_ = folder_;
    TouchstoneSheetOfC0805();
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(cwd_.c_str()), 0);
    EarlierRunsTest::TearDown();
    for (const fs::path& p : made_) {
      std::error_code ec;
      if (fs::is_symlink(p)) {
        fs::remove(p, ec);
      } else {
        fs::remove_all(p, ec);
      }
    }
  }

  // The program started afresh in `folder`, named by `naming`.
  void StartIn(const fs::path& folder, const Naming& naming) {
    vb::UnloadAll();
    vb::CloseAll();
    ASSERT_EQ(::chdir(cwd_.c_str()), 0);
    folder_ = folder;
    appPath_ = folder.string() + "/";
    const std::string named = naming.name(folder);
    setenv("LUNOR_APP_PATH", named.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder / "settings.ini").c_str(), 1);
    ResetProgramState();
    StartUp();
    // However it was named, the program knows its folder by one plain whole path (a link kept
    // as named: the way a person chose to it).
    EXPECT_EQ(AppPath, vb::PlainPath(AppPath)) << named;
    EXPECT_EQ(fs::canonical(AppPath), fs::canonical(folder)) << named;
    if (AppPath != appPath_) {
      EXPECT_TRUE(fs::is_symlink(vb::PlainPath(named))) << named;
    }
  }

  // A path the test makes beside the first program folder and removes at its end.
  fs::path Beside(const std::string& suffix) {
    const fs::path p = base_.string() + suffix;
    made_.push_back(p);
    return p;
  }

  // A mode's form for the source over the styles at the condition, Overwrite ticked where the
  // run uses it (and the Touchstone run keeping its list); its run folder. Every message kept.
  std::string RunMode(vb::CommandButton frmExcelForm::*button, vb::Integer source,
                      const std::set<std::string>& styles, const std::string& temperature,
                      const std::string& bias) {
    frmExcelForm& w = ModeForm(button, source);
    SelectOnly(styles);
    if (w.txtTemp.Visible()) w.txtTemp.UserSetText(temperature);
    if (w.txtBias.Visible()) w.txtBias.UserSetText(bias);
    if (w.chkIgnoreFile.Enabled()) w.chkIgnoreFile.SetValue(vb::vbChecked);
    if (button == &frmExcelForm::cmdTouchstone) w.chkTouchstone.SetValue(vb::vbChecked);
    const std::string folder = w.txtPath.Text();
    Go(w);
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
  }

  // What each run added to the logs of earlier files under CKTs.
  std::map<std::string, std::string> Logs() const {
    std::map<std::string, std::string> logs;
    for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && name.ends_with("_Earlier_Files.TXT")) {
        logs[fs::relative(e.path(), folder_).string()] = vb::ReadAllText(e.path().string());
      }
    }
    return logs;
  }
  std::string AddedToLogs(const std::map<std::string, std::string>& before) const {
    std::string added;
    for (const auto& [path, text] : Logs()) {
      const auto was = before.find(path);
      added += text.substr(was == before.end() ? 0 : std::min(was->second.size(), text.size()));
    }
    return added;
  }

  // Every record of written files under CKTs keys its entries relative to the program folder,
  // read by Python's csv module.
  void ExpectRecordsRelative() const {
    for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
      if (!e.is_regular_file() || !e.path().filename().string().ends_with("_Written.Dat")) continue;
      for (const std::vector<std::string>& row : CsvRows(e.path().string())) {
        ASSERT_GE(row.size(), 2u) << e.path();
        EXPECT_FALSE(row[1].starts_with("/")) << e.path() << ": " << row[1];
      }
    }
  }

  // The program's temporaries below CKTs.
  std::set<std::string> Temporaries() const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
      long process = 0;
      if (vb::IsTemporaryName(e.path().filename().string(), process)) {
        out.insert(fs::relative(e.path(), Ckts()).string());
      }
    }
    return out;
  }

  static std::string Slashed(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
  }

  std::string cwd_;
  fs::path base_;  // the test's first program folder, which the runs never see
  std::vector<fs::path> made_;
};

TEST_F(ProgramFolderNamesTest, EveryModesEarlierFilesAreItsOwnWhateverNamedTheFolder) {
  const Naming namings[] = {
      {"its whole path", [](const fs::path& f) { return f.string(); }},
      {"./ from inside it",
       [](const fs::path& f) {
         EXPECT_EQ(::chdir(f.c_str()), 0);
         return std::string("./");
       }},
      {"relative to the working folder",
       [](const fs::path& f) {
         EXPECT_EQ(::chdir(f.parent_path().c_str()), 0);
         return f.filename().string() + "/";
       }},
      {"./ and relative",
       [](const fs::path& f) {
         EXPECT_EQ(::chdir(f.parent_path().c_str()), 0);
         return "./" + f.filename().string() + "/";
       }},
      {"a doubled slash", [](const fs::path& f) { return f.string() + "//"; }},
      {"a . level", [](const fs::path& f) { return f.string() + "/./"; }},
      {"a .. level",
       [this](const fs::path& f) {
         const fs::path other = Beside("_x");
         fs::create_directories(other);
         return (other / ".." / f.filename()).string() + "/";
       }},
      {"a link to it",
       [this](const fs::path& f) {
         const fs::path link = Beside("_link" + std::to_string(made_.size()));
         fs::create_directory_symlink(f, link);
         return link.string();
       }},
  };
  using F = frmExcelForm;
  const auto seedMode = [this](const char* what, vb::CommandButton F::*button,
                                vb::Integer source) {
    return ModeRun{what, [this, button, source](bool later) {
                     return RunMode(button, source, {"C0805"}, later ? "200" : "25", "0");
                   }};
  };
  const ModeRun modes[] = {
      seedMode("Touchstone from the data files", &F::cmdTouchstone, 1),
      seedMode("Touchstone from the workbook", &F::cmdTouchstone, 0),
      seedMode("S-parameters", &F::cmdSParm, 1),
      seedMode("NetList", &F::cmdNetlist, 1),
      seedMode("Ansoft", &F::cmdAnsoft, 1),
      seedMode("Mentor", &F::cmdMentor, 1),
      seedMode("Sigrity", &F::cmdSigrity, 1),
      seedMode("Simplis", &F::cmdSimplis, 1),
      {"NetList library from the data files",
       [this](bool later) {
         return Slashed(LibraryRun(1, {"C0805", "W610", "ZEX"}, later ? "100" : "0", true));
       }},
      {"NetList library from the workbook",
       [this](bool later) {
         return Slashed(LibraryRun(0, {"C0805", "W610", "ZEX"}, later ? "100" : "0", true));
       }},
      // After the Touchstone run from the data files, whose list it reads.
      {"Cadence from the data files",
       [this](bool) {
         Cadence(1, {"C0805"}, true);
         return Slashed(frmExcel().txtPath.Text());
       }},
  };
  for (const Naming& naming : namings) {
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::string("named by ") + naming.what + (copy ? ", copied" : ", moved"));
      const fs::path first = Beside(std::string("_") + (copy ? "c" : "m") +
                                    std::to_string(made_.size()));
      fs::remove_all(first);
      ASSERT_EQ(std::system(("cp -a '" + folder_.string() + "' '" + first.string() + "'").c_str()), 0);
      StartIn(first, naming);
      std::map<std::string, std::set<std::string>> before;
      std::map<std::string, std::string> folders;
      for (const ModeRun& m : modes) {
        said_.clear();
        const std::string folder = m.run(false);
        // The run's folder as the test names it, under the plain path.
        std::string below;
        ASSERT_TRUE(vb::PathUnder(fs::weakly_canonical(folder).string() + "/",
                                  fs::canonical(folder_).string(), below))
            << m.what << ": " << folder;
        folders[m.what] = below;
        before[m.what] = FilesIn(appPath_ + below);
        EXPECT_FALSE(before[m.what].empty()) << m.what << ": " << Said();
      }
      ExpectRecordsRelative();
      // An S-parameter run at 85 degC killed with its second file beside its name: the file and
      // the log it was writing are left half made, for the next run there to remove.
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child == 0) {
        KillRunAfterFileStep(2, FileMoment::Named);
        RunMode(&F::cmdSParm, 1, {"C0805"}, "85", "0");
        std::_Exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was killed";
      ASSERT_FALSE(Temporaries().empty());
      const fs::path second = Beside(copy ? "_copy" : "_moved");
      fs::remove_all(second);
      if (copy) {
        ASSERT_EQ(std::system(("cp -a '" + first.string() + "' '" + second.string() + "'").c_str()), 0);
      } else {
        fs::rename(first, second);
      }
      StartIn(second, naming);
      for (const ModeRun& m : modes) {
        SCOPED_TRACE(m.what);
        const std::map<std::string, std::string> logs = Logs();
        said_.clear();
        m.run(true);
        const std::string said = Said();
        const std::string added = AddedToLogs(logs);
        EXPECT_EQ(said.find("(no run of this mode recorded writing it)"), std::string::npos) << said;
        EXPECT_EQ(said.find("changed since a run wrote it"), std::string::npos) << said;
        EXPECT_EQ(said.find("now leads elsewhere"), std::string::npos) << said;
        const std::string folder = appPath_ + folders[m.what];
        const std::set<std::string> now = FilesIn(folder);
        std::size_t removed = 0;
        for (const std::string& f : before[m.what]) {
          if (now.count(f)) continue;
          ++removed;
          // (The killed run's first file, made at 85 degC.)
          EXPECT_TRUE(added.find(f + ", made at 25\xB0" "C, 0 V") != std::string::npos ||
                      added.find(f + ", made at 85\xB0" "C, 0 V") != std::string::npos)
              << f << " is named with its condition: " << added;
        }
        EXPECT_GT(removed, 0u) << "the later run makes none of some earlier files: " << said;
      }
      ExpectRecordsRelative();
      EXPECT_EQ(Temporaries(), std::set<std::string>{}) << "the killed run's temporaries went";
    }
  }
}

}  // namespace
}  // namespace lunor::testing
