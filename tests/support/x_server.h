#pragma once
// A real X display for a test: Xvfb on a display number of its own, with a window manager
// (openbox) that has taken the screen before any window is mapped, as on a person's desktop.
// Both are stopped when the object goes. Tests that need it skip where the tools are missing.
#include <dlfcn.h>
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

// The start of a Python script that reads the X display's screen: libX11 loaded, the calls that
// open the display and take an image of its root window declared, the display open as `d`.
inline constexpr char kXlibScreenScript[] = R"(
import ctypes
from ctypes import c_void_p, c_ulong, c_int, c_uint, POINTER
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XDefaultRootWindow.restype = c_ulong
x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
x.XGetImage.restype = POINTER(c_int)
d = x.XOpenDisplay(None)
)";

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

// The root window's properties read in this process, through the X client library the
// display's own tools load, on a connection of its own: as quick as a round trip to the server,
// so that a wait may ask at every look what the window manager has done.
class RootProperties {
public:
  explicit RootProperties(const std::string& display) {
    lib_ = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib_) return;
    open_ = reinterpret_cast<OpenFn>(::dlsym(lib_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseFn>(::dlsym(lib_, "XCloseDisplay"));
    root_ = reinterpret_cast<RootFn>(::dlsym(lib_, "XDefaultRootWindow"));
    atom_ = reinterpret_cast<AtomFn>(::dlsym(lib_, "XInternAtom"));
    property_ = reinterpret_cast<PropertyFn>(::dlsym(lib_, "XGetWindowProperty"));
    free_ = reinterpret_cast<FreeFn>(::dlsym(lib_, "XFree"));
    if (open_ && close_ && root_ && atom_ && property_ && free_) {
      connection_ = open_(display.c_str());
    }
  }
  ~RootProperties() {
    if (connection_) close_(connection_);
    if (lib_) ::dlclose(lib_);
  }
  RootProperties(const RootProperties&) = delete;
  RootProperties& operator=(const RootProperties&) = delete;

  // The items of a property of 32-bit items (window numbers); false when it cannot be read.
  bool Windows(const char* name, long most, std::vector<unsigned long>& out) const {
    out.clear();
    if (!connection_) return false;
    unsigned long kind = 0, count = 0, left = 0;
    int size = 0;
    unsigned char* data = nullptr;
    const int status = property_(connection_, root_(connection_), atom_(connection_, name, 0), 0,
                                 most, 0, 0, &kind, &size, &count, &left, &data);
    if (status != 0) return false;
    const bool read = size == 32 && data != nullptr;
    if (read) {
      // The client library hands 32-bit items over as longs.
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      out.assign(items, items + count);
    }
    if (data) free_(data);
    return read;
  }

private:
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  using RootFn = unsigned long (*)(void*);
  using AtomFn = unsigned long (*)(void*, const char*, int);
  using PropertyFn = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                             unsigned long*, int*, unsigned long*, unsigned long*,
                             unsigned char**);
  using FreeFn = int (*)(void*);
  void* lib_ = nullptr;
  void* connection_ = nullptr;
  OpenFn open_ = nullptr;
  CloseFn close_ = nullptr;
  RootFn root_ = nullptr;
  AtomFn atom_ = nullptr;
  PropertyFn property_ = nullptr;
  FreeFn free_ = nullptr;
};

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
    // It names its check window on the root window once it redirects the windows mapped there
    // to itself.
    managerUp_ = manager_->Started() && WaitFor([&] {
      std::vector<unsigned long> check;
      return Root().Windows("_NET_SUPPORTING_WM_CHECK", 1, check) && check.size() == 1;
    });
  }
  ~XServer() {
    root_.reset();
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
    std::vector<unsigned long> windows;
    Root().Windows("_NET_CLIENT_LIST_STACKING", 4096, windows);
    return windows;
  }

  // The window the window manager has given the keyboard; 0 when none or unreadable.
  unsigned long ActiveWindow() const {
    std::vector<unsigned long> active;
    return Root().Windows("_NET_ACTIVE_WINDOW", 1, active) && active.size() == 1 ? active[0] : 0;
  }

private:
  const RootProperties& Root() const {
    if (!root_) root_ = std::make_unique<RootProperties>(display_);
    return *root_;
  }

  std::string display_;
  bool serverUp_ = false;
  bool managerUp_ = false;
  std::unique_ptr<Background> server_;
  std::unique_ptr<Background> manager_;
  mutable std::unique_ptr<RootProperties> root_;
};

}  // namespace lunor::testing
