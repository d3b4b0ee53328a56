#include "platform/vb/App.h"

#include <cstdlib>
#include <filesystem>

#include "platform/vb/Strings.h"

namespace vb::App {
namespace {
std::string g_executable;
std::string g_command;

std::string WithSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}
}  // namespace

int Major() { return LUNOR_VERSION_MAJOR; }
int Minor() { return LUNOR_VERSION_MINOR; }
int Revision() { return LUNOR_VERSION_REVISION; }

std::string VersionText() {
  return "Version " + std::to_string(Major()) + "." + std::to_string(Minor()) + "." +
         std::to_string(Revision()) + " ";
}

std::string LegalCopyright() { return "Copyright \xA9 LUNOR Components"; }
std::string Title() { return "LUNOR_Spice"; }

// The folder as program text: the system names it in UTF-8, the program in Windows-1252.
std::string Path() {
  if (const char* env = std::getenv("LUNOR_APP_PATH"); env && *env) {
    return WithSeparator(FromUtf8(env));
  }
  std::error_code ec;
  std::filesystem::path exe = g_executable.empty()
                                  ? std::filesystem::read_symlink("/proc/self/exe", ec)
                                  : std::filesystem::absolute(g_executable, ec);
  if (ec || exe.empty()) return WithSeparator(FromUtf8(std::filesystem::current_path().string()));
  return WithSeparator(FromUtf8(exe.parent_path().string()));
}

void SetExecutable(const std::string& argv0) { g_executable = argv0; }

std::string Command() { return g_command; }

void SetCommandLine(const std::vector<std::string>& args) {
  g_command.clear();
  for (const auto& a : args) {
    if (!g_command.empty()) g_command += ' ';
    g_command += a;
  }
}

std::string HelpFile() { return Path() + "Lunor_Sp.HLP"; }

}  // namespace vb::App
