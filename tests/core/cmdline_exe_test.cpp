// The built program run with "/T" for a part of each family: it writes the Touchstone file into
// the program folder's CKTs/Touchstone and ends, saying nothing, and the file holds the part's
// calculated impedance.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cmdline_fixture.h"

extern char** environ;

namespace lunor::testing {
namespace {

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

class ProgramRunTest : public CommandLineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramRunTest, WritesTheTouchstoneFileOfTheCalculatedPart) {
  if (!std::filesystem::exists(std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice")) {
    GTEST_SKIP() << "the program is not built";
  }
  const std::string pn = GetParam();
  const std::vector<std::string> args{"/T", pn + ",85,2.5,500"};
  const std::string errFile = appPath_ + "stderr.txt";
  ASSERT_EQ(RunProgram(args, errFile), 0);
  EXPECT_EQ(vb::ReadAllText(errFile), "") << "nothing to tell";

  const std::string path = appPath_ + "CKTs/Touchstone/" + pn + ".z1p";
  ASSERT_TRUE(std::filesystem::exists(path));
  std::vector<std::string> rows;
  for (const std::string& line : FileLines(path)) {
    if (!line.empty() && line[0] != '!' && line[0] != '#') rows.push_back(line);
  }

  // The same request calculated here.
  ASSERT_TRUE(Run(args));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1));
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    ASSERT_NEAR(vb::Val(rows[i].substr(10, 12)) / ZMag(1, i), 1.0, 1e-4) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EachFamily, ProgramRunTest,
                         ::testing::Values(kCeramicPN, kTantalumPN, kFilmPN));

}  // namespace
}  // namespace lunor::testing
