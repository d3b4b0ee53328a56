#include "platform/vb/App.h"

#include <cstdlib>
#include <filesystem>

#include "platform/vb/Strings.h"

namespace vb::App {
namespace {
std::string g_command;
std::string g_lost;  // Command()'s marks of characters that stood outside Windows-1252

std::string WithSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The folder as one plain whole path, however it was named ("./", "P/", "P//", "x/../P"): what
// the program compares with it (the records of a run's files, the folders a person picks, which
// the folder lists name plainly) then meets it as the same place. A ".." level means what the
// system means by it: the folder above where the path has led so far, through any link on the
// way ("link/../P" is P beside the link's target, not beside the link). So the path up to its
// last ".." is asked of the system, and only what follows is spelled plainly, a link there kept
// as named: the way a person chose to the folder.
std::string PlainFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path whole = std::filesystem::absolute(folder, ec);
  if (ec) whole = folder;
  std::filesystem::path head, tail;
  bool upward = false;
  for (const std::filesystem::path& level : whole) {
    if (level == "..") {
      head /= tail;
      head /= level;
      tail.clear();
      upward = true;
    } else if (upward) {
      tail /= level;
    } else {
      head /= level;
    }
  }
  std::filesystem::path plain = whole.lexically_normal();
  if (upward) {
    if (char* real = ::realpath(head.c_str(), nullptr)) {
      plain = (std::filesystem::path(real) / tail).lexically_normal();
      std::free(real);
    }
  }
  std::string text = plain.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return WithSeparator(text);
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
  // The executable the system runs, as the system names it: its real place, whatever link or
  // search of PATH led to it (the name it was started by may name another folder, or none).
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return FromUtf8(PlainFolder(std::filesystem::current_path()));
  return FromUtf8(PlainFolder(exe.parent_path()));
}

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
