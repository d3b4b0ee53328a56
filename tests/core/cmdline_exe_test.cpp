// The built program run with "/T" for a part of each family: it writes the Touchstone file into
// the program folder's CKTs/Touchstone and ends, saying nothing, and the file holds the part's
// calculated impedance. A part it cannot find ends the run with the reason on standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "core/DataRecords.h"
#include "data/gen/ModelCheck.h"
#include "platform/files/RecordFile.h"
#include "platform/files/Replacement.h"

extern char** environ;

namespace lunor::testing {
namespace {

namespace cg = catgen;

// Runs the program (no shell) with its standard error into errFile; its exit status, or -1
// when it did not run to an exit.
int RunProgram(const std::vector<std::string>& args, const std::string& errFile) {
  const std::string exe = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Row {
  double freq, zMag;
};

class ProgramRunTest : public CommandLineTest {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    if (!std::filesystem::exists(std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice")) {
      GTEST_SKIP() << "the program is not built";
    }
  }

  // Runs "/T request"; the run must end normally, saying nothing.
  void RunTouchstone(const std::string& request) {
    const std::string errFile = appPath_ + "stderr.txt";
    ASSERT_EQ(RunProgram({"/T", request}, errFile), 0);
    EXPECT_EQ(vb::ReadAllText(errFile), "") << "nothing to tell";
  }

  // The frequency and |Z| of each data row of the part's Touchstone file.
  std::vector<Row> FileRows(const std::string& pn) {
    const std::string path = appPath_ + "CKTs/Touchstone/" + pn + ".z1p";
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::vector<Row> rows;
    for (const std::string& line : FileLines(path)) {
      if (line.empty() || line[0] == '!' || line[0] == '#') continue;
      rows.push_back({vb::Val(line.substr(0, 10)), vb::Val(line.substr(10, 12))});
    }
    return rows;
  }

  // The first record of a catalogue file that passes the test.
  template <class Rec>
  Rec FindRecord(const std::string& file, const std::function<bool(const Rec&)>& wanted) {
    vb::RecordFile f(appPath_ + file, static_cast<vb::Long>(vb::RecordSize<Rec>()));
    Rec r;
    for (vb::Long n = 1;; ++n) {
      f.Get(n, r);
      if (f.AtEnd()) break;
      if (wanted(r)) return r;
    }
    ADD_FAILURE() << "not in " << file;
    return r;
  }
};

class EachFamilyRunTest : public ProgramRunTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(EachFamilyRunTest, WritesTheTouchstoneFileOfTheCalculatedPart) {
  const std::string pn = GetParam();
  const std::string request = pn + ",85,2.5,500";
  RunTouchstone(request);
  const std::vector<Row> rows = FileRows(pn);

  // The same request calculated here.
  ASSERT_TRUE(Run({"/T", request}));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1));
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    ASSERT_NEAR(rows[i].zMag / ZMag(1, i), 1.0, 1e-4) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EachFamilyRunTest,
                         ::testing::Values(kCeramicPN, kTantalumPN, "J356V476M2R5ZT", kFilmPN,
                                           "UEK12.7_104M250", "QBNCC104AJ"));

// At 25 degC without bias the file follows the model equations of the part's record, evaluated
// on their own (not by the program's calculation).
TEST_F(ProgramRunTest, TheFileFollowsTheModelOfThePartsRecord) {
  struct Case {
    std::string pn;
    std::function<cg::ZPoint(double)> model;
  };
  const std::string filmPN = kFilmPN;
  const std::vector<Case> cases = {
      {kCeramicPN,
       [in = cg::CeramicInputs::FromRecord(
            FindRecord<CermDataRecord>("Data3.Dat",
                                       [](const CermDataRecord& r) {
                                         return vb::Trim(r.PartType.str()) == kCeramicPN;
                                       }),
            "X7R")](double f) { return cg::CeramicAt(in, f, false); }},
      {kTantalumPN,
       [in = cg::TantalumInputs::FromRecord(FindRecord<TantDataRecord>(
            "Data1.Dat",
            [](const TantDataRecord& r) { return vb::Trim(r.PartNumber.str()) == kTantalumPN; }))](
           double f) { return cg::TantalumAt(in, f); }},
      {filmPN,
       [in = cg::FilmInputs::FromRecord(
            FindRecord<FilmDataRecord>("DataA.Dat",
                                       [&](const FilmDataRecord& r) {
                                         return r.Description.str().find(filmPN) !=
                                                std::string::npos;
                                       }),
            "PEN")](double f) { return cg::FilmAt(in, f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pn);
    RunTouchstone(c.pn + ",25,0,500");
    const std::vector<Row> rows = FileRows(c.pn);
    ASSERT_GT(rows.size(), 300u);
    for (const Row& row : rows) {
      const cg::ZPoint z = c.model(row.freq);
      // The file keeps five significant digits.
      ASSERT_NEAR(row.zMag / std::hypot(z.R, z.X), 1.0, 5e-4) << row.freq << " Hz";
    }
  }
}

TEST_F(ProgramRunTest, APartNotFoundEndsTheRunSayingWhy) {
  const std::string errFile = appPath_ + "stderr.txt";
  // No 100 nF 50 V X7R part in the 0402 style.
  ASSERT_EQ(RunProgram({"/T", "C0402C104K5RAC"}, errFile), 1);
  EXPECT_NE(vb::ReadAllText(errFile).find("Cannot find Cap Code in list."), std::string::npos)
      << vb::ReadAllText(errFile);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "CKTs" / "Touchstone" / "C0402C104K5RAC.z1p"));
}

// Runs the program under a tracer that stops it before each rename it asks the system for (a
// file written beside its target takes the target's place by a rename); at the first stop where
// `ready` says so, the program is killed as kill -9 kills it. The killed process's number, 0
// when it ran to its end, -1 when it cannot be traced here.
pid_t RunKilledBeforeARename(const std::vector<std::string>& args,
                             const std::function<bool()>& ready) {
  const std::string exe = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(99);
    ::execve(exe.c_str(), argv.data(), environ);
    ::_exit(98);
  }
  int status = 0;
  // Stopped at its start: from here each system call stops it on the way in and out.
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) ||
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
               reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) != 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  int deliver = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(deliver)) != 0) break;
    if (::waitpid(pid, &status, 0) != pid) break;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 99 ? -1 : 0;
    if (WIFSIGNALED(status)) return 0;
    deliver = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      deliver = WSTOPSIG(status);  // an ordinary signal goes on to the program
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY) {
      continue;
    }
    const auto nr = static_cast<long>(info.entry.nr);
    bool rename = nr == SYS_renameat2;
#ifdef SYS_rename
    rename = rename || nr == SYS_rename;
#endif
#ifdef SYS_renameat
    rename = rename || nr == SYS_renameat;
#endif
    if (rename && ready()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return pid;
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return 0;
}

// A request killed (kill -9) while its file is written leaves no file of that name and one
// hidden temporary that names the killed process; the next request into the folder removes it,
// and leaves the temporaries of processes that run and the user's hidden files alone.
TEST_F(ProgramRunTest, AKilledRequestsTemporaryIsRemovedByTheNextOne) {
  namespace fs = std::filesystem;
  const fs::path folder = folder_ / "CKTs" / "Touchstone";
  fs::create_directories(folder);
  auto temporaries = [&] {
    std::vector<std::pair<std::string, long>> found;
    for (const auto& e : fs::directory_iterator(folder)) {
      long process = 0;
      const std::string name = e.path().filename().string();
      if (vb::IsTemporaryName(name, process)) found.push_back({name, process});
    }
    return found;
  };
  const pid_t killed = RunKilledBeforeARename({"/T", std::string(kCeramicPN) + ",25,0,500"},
                                              [&] { return !temporaries().empty(); });
  if (killed < 0) GTEST_SKIP() << "the program cannot be traced here";
  ASSERT_GT(killed, 0) << "the request was not stopped while its file was being written";
  const auto left = temporaries();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].second, killed) << left[0].first;
  EXPECT_EQ(left[0].first.rfind(std::string(".") + kCeramicPN + ".z1p~lunor", 0), 0u)
      << left[0].first;
  EXPECT_FALSE(fs::exists(folder / (std::string(kCeramicPN) + ".z1p")));

  vb::WriteAllText((folder / ".W610.z1p~lunor1~AbC123").string(), "a process that runs");
  vb::WriteAllText((folder / ".notes").string(), "mine");
  RunTouchstone(std::string(kCeramicPN) + ",25,0,500");
  EXPECT_TRUE(fs::exists(folder / (std::string(kCeramicPN) + ".z1p")));
  const auto after = temporaries();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].first, ".W610.z1p~lunor1~AbC123");
  EXPECT_EQ(vb::ReadAllText((folder / ".notes").string()), "mine");
}

}  // namespace
}  // namespace lunor::testing
