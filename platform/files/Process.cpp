#include "platform/files/Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"

extern char** environ;

namespace vb {

bool StartProgram(std::string_view path, const std::vector<std::string>& args) {
  std::string real = ResolvePath(path);
  struct stat st{};
  if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ::access(real.c_str(), X_OK) != 0) {
    return false;
  }
  // The arguments leave the program as the system's text.
  std::vector<std::string> words{real};
  for (const std::string& arg : args) words.push_back(ToUtf8(arg));
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, real.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Nobody waits for the program; a detached reaper collects it when it ends.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace vb
