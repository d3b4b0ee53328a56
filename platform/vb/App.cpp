#include "platform/vb/App.h"

#include <cstdlib>
#include <filesystem>

#include "platform/vb/Strings.h"

namespace vb::App {
namespace {
std::string g_executable;
std::string g_command;
std::string g_lost;  // Command()'s marks of characters that stood outside Windows-1252

std::string WithSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The folder as one plain whole path, however it was named ("./", "P/", "P//", "x/../P"): what
// the program compares with it (the records of a run's files, the folders a person picks, which
// the folder lists name plainly) then meets it as the same place.
std::string PlainFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path whole = std::filesystem::absolute(folder, ec);
  if (ec) whole = folder;
  std::string plain = whole.lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return WithSeparator(plain);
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
    return FromUtf8(PlainFolder(env));
  }
  std::error_code ec;
  std::filesystem::path exe = g_executable.empty()
                                  ? std::filesystem::read_symlink("/proc/self/exe", ec)
                                  : std::filesystem::absolute(g_executable, ec);
  if (ec || exe.empty()) return FromUtf8(PlainFolder(std::filesystem::current_path()));
  return FromUtf8(PlainFolder(exe.parent_path()));
}

void SetExecutable(const std::string& argv0) { g_executable = argv0; }

std::string Command() { return g_command; }

void SetCommandLine(const std::vector<std::string>& args) { SetCommandLine(args, {}); }

void SetCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& lost) {
  g_command.clear();
  g_lost.clear();
  bool anyLost = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) {
      g_command += ' ';
      g_lost += '0';
    }
    g_command += args[i];
    const bool marked = i < lost.size() && lost[i].size() == args[i].size();
    g_lost += marked ? lost[i] : std::string(args[i].size(), '0');
    anyLost = anyLost || (marked && lost[i].find('1') != std::string::npos);
  }
  if (!anyLost) g_lost.clear();
}

std::string CommandLost() { return g_lost; }

std::string HelpFile() { return Path() + "Lunor_Sp.HLP"; }

}  // namespace vb::App
