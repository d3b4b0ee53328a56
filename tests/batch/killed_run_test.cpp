// A run killed part-way (a process of its own, killed as a person's kill would: no handler, no
// clean-up) leaves every file it wrote recorded as its own, so the next run removes or keeps and
// names them by the record's rule, and the temporaries it left beside its files (the list it was
// writing) are removed by the next run; a program folder copied, moved or touched keeps its
// files the program's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "earlier_runs_fixture.h"
#include "platform/files/Replacement.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class KilledRunTest : public EarlierRunsTest {
protected:
  // The program's temporaries below the folder.
  std::set<std::string> Temporaries(const std::string& folder) const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      long process = 0;
      if (vb::IsTemporaryName(e.path().filename().string(), process)) {
        out.insert(fs::relative(e.path(), folder).string());
      }
    }
    return out;
  }

  // A Touchstone run from the data files over C0805 at `temperature`, in a process of its own
  // that kills itself after its `step`th file step; true when it was killed.
  bool TouchstoneKilledAfter(long step, const std::string& temperature) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      KillRunAfterFileStep(step);
      vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
      Touchstone(1, {"C0805"}, temperature, "0", true);
      std::_Exit(0);  // the run ended before the step
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // The program started afresh from another folder (a copy of its folder, the folder moved, a
  // link to it).
  void MoveTo(const fs::path& to) {
    vb::UnloadAll();
    vb::CloseAll();
    elsewhere_.push_back(to);
    folder_ = to;
    appPath_ = to.string() + "/";
    setenv("LUNOR_APP_PATH", folder_.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_ / "settings.ini").c_str(), 1);
    ResetProgramState();
    StartUp();
  }
  void TearDown() override {
    EarlierRunsTest::TearDown();
    for (const fs::path& p : elsewhere_) {
      std::error_code ec;
      if (fs::is_symlink(p)) {
        fs::remove(p, ec);
      } else {
        fs::remove_all(p, ec);
      }
    }
  }
  bool SaidIt(const std::string& text) const { return Said().find(text) != std::string::npos; }

  std::string SeedFolder() const { return Ckts() + "Touchstone/Seed/"; }
  std::vector<fs::path> elsewhere_;
  std::string Log() const { return Ckts() + "Touchstone/Touchstone_Seed_Earlier_Files.TXT"; }
};

TEST_F(KilledRunTest, EveryFileAKilledRunWroteIsItsOwnForTheNextRun) {
  // How many files the whole run writes.
  Touchstone(1, {"C0805"}, "25", "0", true);
  const long all = static_cast<long>(FilesIn(SeedFolder()).size());
  ASSERT_GT(all, 10);
  std::size_t removedInAll = 0;
  for (const long step : {1L, all / 2, all - 1}) {
    SCOPED_TRACE("killed after file step " + std::to_string(step));
    for (const std::string& f : FilesIn(SeedFolder())) fs::remove(SeedFolder() + f);
    fs::remove(Ckts() + "Touchstone/Touchstone_Written.Dat");
    fs::remove(Log());
    for (const std::string& t : Temporaries(Ckts())) fs::remove(Ckts() + t);
    ASSERT_TRUE(TouchstoneKilledAfter(step, "25"));
    const std::set<std::string> written = FilesIn(SeedFolder());
    ASSERT_EQ(written.size(), static_cast<std::size_t>(step)) << "one file a step";
    // The list the killed run was writing stands beside its name, half made.
    EXPECT_FALSE(Temporaries(Ckts()).empty());
    // The next run, at a temperature some parts cannot take: every file of the killed run it
    // makes no file of is the killed run's own (recorded as written), removed and named.
    Touchstone(1, {"C0805"}, "200", "0", true);
    const std::set<std::string> now = FilesIn(SeedFolder());
    const std::string said = Said();
    EXPECT_EQ(said.find("(no run of this mode recorded writing it)"), std::string::npos) << said;
    EXPECT_EQ(said.find("changed since"), std::string::npos) << said;
    const std::string log = TextOf(Log());
    std::size_t removed = 0;
    for (const std::string& f : written) {
      if (now.count(f)) continue;
      ++removed;
      EXPECT_NE(log.find(f + ", made at 25\xB0" "C, 0 V"), std::string::npos) << f << " is named";
    }
    EXPECT_TRUE(Temporaries(Ckts()).empty()) << "the killed run's temporaries went";
    removedInAll += removed;
  }
  EXPECT_GT(removedInAll, 0u) << "some of the killed runs' parts get no file at 200 degC";
}

// The program folder copied with its times and rights, moved, touched or its files' rights
// changed: the files a run wrote are still its own to the next run there, and a file's bytes
// alone decide.
TEST_F(KilledRunTest, AProgramFolderCopiedMovedOrTouchedKeepsItsFilesTheProgramsOwn) {
  const std::vector<std::pair<std::string, std::function<void()>>> roads = {
      {"copied with cp -a", [&] {
         const fs::path copy = folder_.string() + "_copy";
         fs::remove_all(copy);
         ASSERT_EQ(std::system(("cp -a '" + folder_.string() + "' '" + copy.string() + "'").c_str()), 0);
         MoveTo(copy);
       }},
      {"moved", [&] {
         const fs::path moved = folder_.string() + "_moved";
         fs::remove_all(moved);
         fs::rename(folder_, moved);
         MoveTo(moved);
       }},
      {"its files touched and their rights changed", [&] {
         for (const auto& e : fs::recursive_directory_iterator(folder_)) {
           if (!e.is_regular_file()) continue;
           fs::last_write_time(e.path(), fs::file_time_type::clock::now());
           fs::permissions(e.path(), fs::perms::group_write, fs::perm_options::add);
         }
       }},
      {"reached through a link to it", [&] {
         const fs::path link = folder_.string() + "_link";
         fs::remove(link);
         fs::create_directory_symlink(folder_, link);
         MoveTo(link);
       }},
  };
  for (const auto& [what, road] : roads) {
    SCOPED_TRACE(what);
    for (const std::string& f : FilesIn(SeedFolder())) fs::remove(SeedFolder() + f);
    fs::remove(Ckts() + "Touchstone/Touchstone_Written.Dat");
    fs::remove(Log());
    Touchstone(1, {"C0805"}, "25", "0", true);
    const std::set<std::string> first = FilesIn(SeedFolder());
    road();
    Touchstone(1, {"C0805"}, "200", "0", true);
    const std::set<std::string> now = FilesIn(SeedFolder());
    const std::string said = Said();
    EXPECT_EQ(said.find("(no run of this mode recorded writing it)"), std::string::npos) << said;
    EXPECT_EQ(said.find("changed since"), std::string::npos) << said;
    std::size_t removed = 0;
    for (const std::string& f : first) removed += now.count(f) ? 0 : 1;
    EXPECT_GT(removed, 0u) << "the files it makes none of at 200 degC went";
    EXPECT_TRUE(SaidIt(", made at 25\xB0" "C, 0 V")) << said;
  }
}

// A kill at any moment around a file's coming into place (its bytes named in the record, the
// file renamed into place, its record line added), in the Touchstone (from either source),
// S-parameter and netlist runs: the next run at another condition takes every file under the
// run's names for the program's, whichever run's bytes it holds, removes those it makes none of
// and names each with the condition it was made at; nothing is named as the person's.
TEST_F(KilledRunTest, AKillAroundAFilesRenameLeavesNoFileOfTheRunsUnknown) {
  struct Mode {
    const char* what;
    vb::CommandButton frmExcelForm::*button;
    vb::Integer source;
  };
  const Mode modes[] = {{"Touchstone from the data files", &frmExcelForm::cmdTouchstone, 1},
                        {"Touchstone from the workbook", &frmExcelForm::cmdTouchstone, 0},
                        {"S-parameters", &frmExcelForm::cmdSParm, 1},
                        {"NetList", &frmExcelForm::cmdNetlist, 1},
                        {"Ansoft", &frmExcelForm::cmdAnsoft, 1}};
  const std::pair<FileMoment, const char*> moments[] = {
      {FileMoment::Named, "its bytes named, not yet renamed"},
      {FileMoment::Placed, "renamed into place, not yet recorded"},
      {FileMoment::Recorded, "recorded"}};
  TouchstoneSheetOfC0805();
  std::string folder;
  const auto run = [&](const Mode& m, const std::string& temperature) {
    frmExcelForm& w = ModeForm(m.button, m.source);
    SelectOnly({"C0805"});
    w.txtTemp.UserSetText(temperature);
    w.txtBias.UserSetText("0");
    if (w.chkIgnoreFile.Enabled()) w.chkIgnoreFile.SetValue(vb::vbChecked);
    if (m.button == &frmExcelForm::cmdTouchstone) w.chkTouchstone.SetValue(vb::vbChecked);
    folder = w.txtPath.Text();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    Go(w);
  };
  // The run's file steps whose files the run at 200 degC makes none of (the X8L parts, "NAC",
  // whose models hold no file there), by the order the first run wrote its files in; and the
  // first step, whose file that run makes again.
  const auto steps = [&]() {
    std::vector<std::pair<fs::file_time_type, std::string>> written;
    for (const std::string& f : FilesIn(folder)) written.push_back({fs::last_write_time(folder + f), f});
    std::sort(written.begin(), written.end());
    std::vector<long> out = {1};
    for (std::size_t k = 0; k < written.size(); ++k) {
      if (vb::Like(written[k].second, "*NAC.*")) {
        if (out.size() == 1) out.push_back(static_cast<long>(k + 1));
        if (out.size() == 3) out.pop_back();
        out.push_back(static_cast<long>(k + 1));
      }
    }
    return out;
  };
  for (const Mode& m : modes) {
    // A first run, whole, at 25 degC, into an emptied folder with no record.
    const auto fresh = [&] {
      run(m, "25");
      for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
      for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
        const std::string name = e.path().filename().string();
        if (name.ends_with("_Written.Dat") || name.ends_with("_Earlier_Files.TXT")) {
          fs::remove(e.path());
        }
      }
      run(m, "25");
    };
    fresh();
    const std::vector<long> killSteps = steps();
    ASSERT_EQ(killSteps.size(), 3u) << m.what << ": the X8L parts are written";
    for (const auto& [moment, when] : moments) {
      for (const long step : killSteps) {
        SCOPED_TRACE(std::string(m.what) + ", killed at file step " + std::to_string(step) +
                     ", " + when);
        fresh();
        const std::set<std::string> first = FilesIn(folder);
        ASSERT_GE(first.size(), static_cast<std::size_t>(step)) << Said();
        // The run at 85 degC killed.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
          KillRunAfterFileStep(step, moment);
          vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
          run(m, "85");
          std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was killed";
        std::set<std::string> left = FilesIn(folder);
        std::erase_if(left, [](const std::string& f) {
          long process = 0;
          return vb::IsTemporaryName(f, process);  // removed as what a killed process left
        });
        // The next run, at a temperature some parts cannot take.
        const std::map<std::string, std::string> logs = [&] {
          std::map<std::string, std::string> out;
          for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
            if (e.path().filename().string().ends_with("_Earlier_Files.TXT")) {
              out[e.path().string()] = vb::ReadAllText(e.path().string());
            }
          }
          return out;
        }();
        run(m, "200");
        const std::string said = Said();
        EXPECT_EQ(said.find("(no run of this mode recorded writing it)"), std::string::npos) << said;
        EXPECT_EQ(said.find("changed since"), std::string::npos) << said;
        std::string added;
        for (const auto& e : fs::recursive_directory_iterator(Ckts())) {
          if (!e.path().filename().string().ends_with("_Earlier_Files.TXT")) continue;
          const std::string text = vb::ReadAllText(e.path().string());
          const auto was = logs.find(e.path().string());
          added += text.substr(was == logs.end() ? 0 : was->second.size());
        }
        const std::set<std::string> now = FilesIn(folder);
        std::size_t removed = 0;
        for (const std::string& f : left) {
          if (now.count(f)) continue;
          ++removed;
          EXPECT_TRUE(added.find(f + ", made at 25\xB0" "C, 0 V") != std::string::npos ||
                      added.find(f + ", made at 85\xB0" "C, 0 V") != std::string::npos)
              << f << " is named with its condition: " << added;
        }
        EXPECT_GT(removed, 0u) << said;
        EXPECT_TRUE(Temporaries(Ckts()).empty()) << "the killed run's temporaries went";
      }
    }
  }
}

}  // namespace
}  // namespace lunor::testing
