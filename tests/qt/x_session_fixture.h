#pragma once
// The built program on an X server of its own (Xvfb) with a window manager (openbox), in a copy
// of the program folder, driven by keys through the X server (xdotool): what tests of focus,
// keys and placement use, which the offscreen platform cannot show. Without the tools such
// tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "support/x_server.h"

namespace qttest {

namespace fs = std::filesystem;
using lunor::testing::OnPath;
using lunor::testing::RunTool;
using lunor::testing::WaitFor;

// What the screen shows, as a digest of its pixels (the pointer is not part of it): a key
// that changed nothing on screen leaves it as it was.
inline constexpr char kScreenDigest[] = R"(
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

// Xvfb with a window manager, and the built program on it in a folder of its own.
class XSession {
public:
  // Empty when every tool is there; else the one missing.
  static std::string Missing() { return lunor::testing::XServer::Missing(); }

  XSession() : temp_("lunor_x") {
    for (const fs::directory_entry& entry : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
      fs::copy(entry.path(), folder() / entry.path().filename(), fs::copy_options::recursive);
    }
    std::ofstream(folder() / "Version 1.0.0 .Acc") << "Accepted Jan-01-2024\r\n";
  }

  bool Up() const { return server_.Up(); }
  fs::path folder() const { return temp_.path(); }
  std::string OnDisplay() const { return server_.OnDisplay(); }

  void Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {(folder() / "LUNOR_Spice").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    program_ = std::make_unique<lunor::testing::Background>(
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
    return server_.X(std::move(args));
  }
  // The caption of the window the window manager gave the keyboard.
  std::string Active() const {
    const auto active = X({"getactivewindow", "getwindowname"});
    return active.exitCode == 0 ? active.output : std::string();
  }
  bool ActiveStartsWith(const std::string& text) const { return Active().find(text) == 0; }
  // A window's place on the screen, as the window manager reports it.
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool WhollyOn(int screenWidth, int screenHeight) const {
      return x >= 0 && y >= 0 && x + width <= screenWidth && y + height <= screenHeight;
    }
    // Over the other window or beside it: the two overlap or nearly touch (a frame's width
    // apart).
    bool OverOrBeside(const Place& o) const {
      constexpr int kFrame = 16;
      return !(x > o.x + o.width + kFrame || o.x > x + width + kFrame ||
               y > o.y + o.height + kFrame || o.y > y + height + kFrame);
    }
  };
  // The place of the window that has the keyboard.
  Place ActivePlace() const {
    Place p;
    const std::string shell = X({"getactivewindow", "getwindowgeometry", "--shell"}).output;
    std::istringstream lines(shell);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (name == "X") p.x = value;
      if (name == "Y") p.y = value;
      if (name == "WIDTH") p.width = value;
      if (name == "HEIGHT") p.height = value;
    }
    return p;
  }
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
  lunor::testing::XServer server_;
  testsupport::TempFolder temp_;
  std::unique_ptr<lunor::testing::Background> program_;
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
