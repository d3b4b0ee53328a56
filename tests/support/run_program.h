#pragma once
// Runs the built program as a person or a script does: its own process, arguments as given (no
// shell), standard input from a file, standard output and standard error kept apart, and the
// environment changed where a test says so.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace lunor::testing {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not end by exiting
  std::string out;
  std::string err;
};

struct RunSettings {
  // Variables set (a value) or removed (nullopt) for the program's run only.
  std::map<std::string, std::optional<std::string>> environment;
  std::string input = "/dev/null";  // the file standard input comes from
  std::string folder;               // the current folder ("" keeps the test's)
};

// The built program in the build's program folder.
inline std::string ProgramPath() { return std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice"; }

inline ProgramRun RunProgram(const std::vector<std::string>& args, const RunSettings& s = {}) {
  testsupport::TempFolder captured("lunor_run");
  const std::string outFile = captured / "out", errFile = captured / "err";
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (s.environment.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : s.environment) {
    if (value) env.push_back(name + "=" + *value);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string exe = ProgramPath();
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, s.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0644);
  if (!s.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, s.folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  if (spawned != 0) return run;
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = captured.Read("out");
  run.err = captured.Read("err");
  return run;
}

}  // namespace lunor::testing
