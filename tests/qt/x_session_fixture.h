#pragma once
// The built program on an X server of its own (Xvfb) with a window manager (openbox), in a copy
// of the program folder, driven by keys through the X server (xdotool): what tests of focus,
// keys and placement use, which the offscreen platform cannot show. Without the tools such
// tests skip.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_tool.h"
#include "support/temp_folder.h"

extern char** environ;

namespace qttest {

namespace fs = std::filesystem;
using lunor::testing::RunTool;

inline bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  std::size_t from = 0;
  while (from <= all.size()) {
    const std::size_t to = std::min(all.find(':', from), all.size());
    if (fs::exists(fs::path(all.substr(from, to - from)) / tool)) return true;
    from = to + 1;
  }
  return false;
}

inline bool WaitFor(const std::function<bool()>& done);

// A program started in the background with extra environment; stopped when the test ends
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
  bool Started() const { return pid_ > 0; }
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

// Waits, a tenth of a second at a time and at most about a minute, until `done` holds.
inline bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

// What the screen shows, as a digest of its pixels (the pointer is not part of it): a key
// that changed nothing on screen leaves it as it was.
inline const char kScreenDigest[] = R"(
import ctypes, hashlib
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetImage.restype = ctypes.POINTER(ctypes.c_int)
d = x.XOpenDisplay(None)
image = x.XGetImage(d, x.XDefaultRootWindow(d), 0, 0, 1280, 1024, 0xffffffff, 2)
data = ctypes.cast(ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2], ctypes.c_char_p)
print(hashlib.sha1(ctypes.string_at(data, 1280 * 1024 * 4)).hexdigest())
)";

// Whether a window manager has taken the screen: it names its check window on the root window
// once it redirects the windows mapped there to itself.
inline const char kWindowManagerUp[] = R"(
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
kind, size, count, left, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                                  ctypes.c_ulong(), ctypes.c_void_p())
atom = x.XInternAtom(d, b"_NET_SUPPORTING_WM_CHECK", 0)
status = x.XGetWindowProperty(d, x.XDefaultRootWindow(d), atom, 0, 1, 0, 0, ctypes.byref(kind),
                              ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                              ctypes.byref(data))
sys.exit(0 if status == 0 and count.value == 1 else 1)
)";

// Xvfb with a window manager, and the built program on it in a folder of its own.
class XSession {
public:
  // Empty when every tool is there; else the one missing.
  static std::string Missing() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) {
      if (!OnPath(tool)) return tool;
    }
    return {};
  }

  XSession() : temp_("lunor_x") {
    // A display of its own, also when other tests of this kind run at the same time.
    int number = 100 + static_cast<int>(::getpid() % 800);
    const auto taken = [](int n) {
      return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
             fs::exists("/tmp/.X" + std::to_string(n) + "-lock");
    };
    while (taken(number)) ++number;
    display_ = ":" + std::to_string(number);
    server_ = std::make_unique<Background>(
        std::vector<std::string>{"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp"},
        std::vector<std::string>{});
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    serverUp_ = server_->Started() && WaitFor([&] { return fs::exists(socket); });
    if (serverUp_) {
      manager_ = std::make_unique<Background>(std::vector<std::string>{"openbox"},
                                              std::vector<std::string>{OnDisplay()});
      // A window mapped before the manager took the screen is never given the keyboard: the
      // program starts once the manager is there, as on a person's desktop.
      managerUp_ = manager_->Started() && WaitFor([&] {
        return RunTool({"env", OnDisplay(), "python3", "-c", kWindowManagerUp}).exitCode == 0;
      });
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
      fs::copy(entry.path(), folder() / entry.path().filename(), fs::copy_options::recursive);
    }
    std::ofstream(folder() / "Version 1.0.0 .Acc") << "Accepted Jan-01-2024\r\n";
  }

  bool Up() const { return serverUp_ && managerUp_; }
  fs::path folder() const { return temp_.path(); }
  std::string OnDisplay() const { return "DISPLAY=" + display_; }

  void Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {(folder() / "LUNOR_Spice").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    program_ = std::make_unique<Background>(
        argv,
        std::vector<std::string>{OnDisplay(), "QT_QPA_PLATFORM=xcb",
                                 "LUNOR_APP_PATH=" + folder().string(),
                                 "LUNOR_SETTINGS_FILE=" + (folder() / "settings.ini").string()},
        (folder() / "stderr.txt").string());
  }
  bool Started() const { return program_ && program_->Started(); }
  // The program's exit status once it ended by itself (-1: it did not, or a signal ended it).
  int ExitStatus() { return program_ ? program_->Wait() : -1; }
  // What the program wrote to its standard error.
  std::string Errors() const {
    std::ifstream in(folder() / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The pointer parked out of every window, then the program started with `part`, until its
  // graph has the keyboard.
  bool OpenGraphOf(const std::string& part) {
    X({"mousemove", "1279", "1023"});
    Start({part});
    return Started() && WaitFor([&] { return ActiveStartsWith(part); });
  }

  lunor::testing::ToolResult X(std::vector<std::string> args) const {
    args.insert(args.begin(), {"env", OnDisplay(), "xdotool"});
    return RunTool(args);
  }
  // The caption of the window the window manager gave the keyboard.
  std::string Active() const {
    const auto active = X({"getactivewindow", "getwindowname"});
    return active.exitCode == 0 ? active.output : std::string();
  }
  bool ActiveStartsWith(const std::string& text) const { return Active().find(text) == 0; }
  std::string Screen() const {
    return RunTool({"env", OnDisplay(), "python3", "-c", kScreenDigest}).output;
  }
  // Waits until the screen has changed from `before` and then holds still.
  bool ScreenSettlesOtherThan(const std::string& before) const {
    std::string last = before;
    return WaitFor([&] {
      const std::string now = Screen();
      const bool settled = now != before && now == last;
      last = now;
      return settled;
    });
  }

private:
  testsupport::TempFolder temp_;
  std::string display_;
  bool serverUp_ = false;
  bool managerUp_ = false;
  std::unique_ptr<Background> server_;
  std::unique_ptr<Background> manager_;
  std::unique_ptr<Background> program_;
};

// Tests that drive the built program on an X server of their own; without the tools they skip.
class QtXServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const std::string tool = XSession::Missing(); !tool.empty()) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
};

}  // namespace qttest
