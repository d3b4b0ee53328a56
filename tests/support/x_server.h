#pragma once
// A real X display for a test: Xvfb on a display number of its own, with a window manager
// (openbox) that has taken the screen before any window is mapped, as on a person's desktop.
// Both are stopped when the object goes. Tests that need it skip where the tools are missing.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/run_tool.h"

extern char** environ;

namespace lunor::testing {

// Waits, a tenth of a second at a time and at most about a minute, until `done` holds.
inline bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

inline bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  const std::string all = path;
  std::size_t from = 0;
  while (from <= all.size()) {
    const std::size_t to = std::min(all.find(':', from), all.size());
    if (std::filesystem::exists(std::filesystem::path(all.substr(from, to - from)) / tool)) {
      return true;
    }
    from = to + 1;
  }
  return false;
}

// A program started in the background with extra environment; stopped when the object goes
// unless it ended by itself. Its standard error goes to `errors` when one is named.
class Background {
public:
  Background(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& errors = "/dev/null") {
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : all) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Whether the program has ended by itself (looked at without waiting).
  bool Ended() {
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
    return pid_ <= 0;
  }
  // Waits, at most about a minute, for the program to end by itself: its exit status, or -1
  // when it did not end or ended by a signal.
  int Wait() {
    int status = 0;
    const bool ended =
        pid_ > 0 && WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  pid_t pid_ = 0;
};

// Reads a property of the root window of the display the script runs on:
// root_property(name, longs) gives (status, item size, item count, data), or ends the script with
// status 1 when it cannot open the display.
inline constexpr char kRootPropertyReader[] = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
def root_property(name, longs):
    kind, size, count, left, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                                      ctypes.c_ulong(), ctypes.c_void_p())
    atom = x.XInternAtom(d, name, 0)
    status = x.XGetWindowProperty(d, x.XDefaultRootWindow(d), atom, 0, longs, 0, 0,
                                  ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                  ctypes.byref(left), ctypes.byref(data))
    return status, size.value, count.value, data.value
)";

// Whether a window manager has taken the screen: it names its check window on the root window
// once it redirects the windows mapped there to itself.
inline constexpr char kWindowManagerUp[] = R"(
status, size, count, data = root_property(b"_NET_SUPPORTING_WM_CHECK", 1)
sys.exit(0 if status == 0 and count == 1 else 1)
)";

// The windows the window manager holds, bottom to top as it stacks them, one number a line.
inline constexpr char kStackingOrder[] = R"(
status, size, count, data = root_property(b"_NET_CLIENT_LIST_STACKING", 4096)
if status != 0 or size != 32 or not data:
    sys.exit(1)
windows = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
for k in range(count):
    print(windows[k])
)";

// The window the window manager has given the keyboard, or nothing.
inline constexpr char kActiveWindow[] = R"(
status, size, count, data = root_property(b"_NET_ACTIVE_WINDOW", 1)
if status != 0 or size != 32 or count != 1 or not data:
    sys.exit(1)
print(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0])
)";

// Xvfb (1280 x 1024) and openbox on a display of their own.
class XServer {
public:
  // Empty when every tool the tests use is there; else the one missing.
  static std::string Missing() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) {
      if (!OnPath(tool)) return tool;
    }
    return {};
  }

  XServer() {
    namespace fs = std::filesystem;
    // A display of its own, also when other tests of this kind start at the same moment: two
    // may pick one free number together; the server that takes the display's lock file first
    // keeps it, the other ends, and its test goes on to the next number.
    int number = 100 + static_cast<int>(::getpid() % 800);
    const auto taken = [](int n) {
      return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
             fs::exists("/tmp/.X" + std::to_string(n) + "-lock");
    };
    for (int tries = 0; tries < 50 && !serverUp_; ++tries, ++number) {
      while (taken(number)) ++number;
      display_ = ":" + std::to_string(number);
      server_ = std::make_unique<Background>(
          std::vector<std::string>{"Xvfb", display_, "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"},
          std::vector<std::string>{});
      if (!server_->Started()) return;
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      const pid_t ours = server_->Pid();
      const auto lockHolder = [&] {
        std::ifstream in(lock);
        long pid = 0;
        return in >> pid ? pid : 0L;
      };
      WaitFor([&] { return server_->Ended() || (fs::exists(socket) && lockHolder() != 0); });
      serverUp_ = !server_->Ended() && fs::exists(socket) && lockHolder() == ours;
    }
    if (!serverUp_) return;
    manager_ = std::make_unique<Background>(std::vector<std::string>{"openbox"},
                                            std::vector<std::string>{OnDisplay()});
    // A window mapped before the manager took the screen is never given the keyboard.
    managerUp_ = manager_->Started() && WaitFor([&] {
      const std::string script = std::string(kRootPropertyReader) + kWindowManagerUp;
      return RunTool({"env", OnDisplay(), "python3", "-c", script}).exitCode == 0;
    });
  }
  ~XServer() {
    manager_.reset();  // the manager leaves before the server it works on
    server_.reset();
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Up() const { return serverUp_ && managerUp_; }
  // ":123"
  const std::string& Display() const { return display_; }
  std::string OnDisplay() const { return "DISPLAY=" + display_; }

  // xdotool with these arguments on this display.
  ToolResult X(std::vector<std::string> args) const {
    args.insert(args.begin(), {"env", OnDisplay(), "xdotool"});
    return RunTool(args);
  }

  // The windows the window manager holds, bottom to top; empty when it cannot be read.
  std::vector<unsigned long> Stacking() const {
    const ToolResult read = RunTool(
        {"env", OnDisplay(), "python3", "-c", std::string(kRootPropertyReader) + kStackingOrder});
    std::vector<unsigned long> windows;
    if (read.exitCode != 0) return windows;
    std::size_t from = 0;
    while (from < read.output.size()) {
      const std::size_t to = std::min(read.output.find('\n', from), read.output.size());
      if (to > from) windows.push_back(std::stoul(read.output.substr(from, to - from)));
      from = to + 1;
    }
    return windows;
  }

  // The window the window manager has given the keyboard; 0 when none or unreadable.
  unsigned long ActiveWindow() const {
    const ToolResult read = RunTool(
        {"env", OnDisplay(), "python3", "-c", std::string(kRootPropertyReader) + kActiveWindow});
    if (read.exitCode != 0) return 0;
    try {
      return std::stoul(read.output);
    } catch (...) {
      return 0;
    }
  }

private:
  std::string display_;
  bool serverUp_ = false;
  bool managerUp_ = false;
  std::unique_ptr<Background> server_;
  std::unique_ptr<Background> manager_;
};

}  // namespace lunor::testing
