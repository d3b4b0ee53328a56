// Every window of the built program walked by keyboard alone on a real X display with a window
// manager, keys sent through the X server: Tab goes round all of a window's controls and each
// shows on the screen that it has the keyboard, Shift+Tab goes the same round backward, the
// arrows of an option group choose within it and give the keyboard back where it was with the
// opposite arrow, the underlined letters reach their controls and menus, Enter and Esc do what
// the window's buttons do. The order of each round by name is QtTabOrderTest's; here the
// screen shows it. Skipped where the tools are not installed.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "x_session_fixture.h"

namespace qttest {
namespace {

// The screen's pixels into a file (4 bytes a pixel, row by row).
const char kCapture[] = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetImage.restype = ctypes.POINTER(ctypes.c_int)
d = x.XOpenDisplay(None)
image = x.XGetImage(d, x.XDefaultRootWindow(d), 0, 0, 1280, 1024, 0xffffffff, 2)
data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]
open(sys.argv[1], "wb").write(ctypes.string_at(data, 1280 * 1024 * 4))
)";

// A round of n stops from its captures: the screen at the start, after each Tab (n), after each
// Shift+Tab (n). For each stop, the pixels its screen alone shows (differing from the screens
// before and after it: the mark of the stop), then the pixels by which the screen after the
// last Tab differs from the start, then those by which each screen of the way back differs
// from the one of the way forward it should equal.
const char kRound[] = R"(
import sys
import numpy as np
n = int(sys.argv[1])
files = sys.argv[2:]
cache = {}
def screen(i):
    if i not in cache:
        if len(cache) > 6:
            cache.pop(next(iter(cache)))
        cache[i] = np.fromfile(files[i], dtype=np.uint32).reshape(1024, 1280) & 0xFFFFFF
    return cache[i]
for k in range(1, n + 1):
    after = k + 1 if k < n else 1
    alone = (screen(k) != screen(k - 1)) & (screen(k) != screen(after))
    print("mark", k, int(alone.sum()))
print("round", int((screen(n) != screen(0)).sum()))
for k in range(1, n + 1):
    print("back", k, int((screen(n + k) != screen(n - k)).sum()))
)";

// Pixels that may differ between two screens meant to be the same: a text box's caret blinks.
constexpr int kCaret = 48;
// The fewest pixels a mark of the keyboard takes.
constexpr int kMark = 40;

class QtKeyboardWalkTest : public QtXServerTest {
protected:
  // numpy for the round's sums.
  void SetUp() override {
    QtXServerTest::SetUp();
    if (IsSkipped()) return;
    if (RunTool({"/usr/bin/python3", "-c", "import numpy"}).exitCode != 0) {
      GTEST_SKIP() << "numpy is not installed";
    }
  }

  // A key as a person presses it, once the screen has settled after it: false when the screen
  // did not change.
  static bool Press(XSession& x, const std::string& key) {
    const std::string before = x.Screen();
    x.X({"key", key});
    return x.ScreenSettlesOtherThan(before);
  }

  static void Capture(XSession& x, const fs::path& file) {
    RunTool({"env", x.OnDisplay(), "python3", "-c", kCapture, file.string()});
  }

  // Tab round the window `stops` times, then Shift+Tab as many: each stop marks itself on the
  // screen, the round ends where it began, the way back shows the same screens in reverse.
  static void Round(XSession& x, const std::string& window, int stops) {
    SCOPED_TRACE(window);
    std::vector<std::string> files;
    const auto capture = [&] {
      files.push_back((x.folder() / ("round" + std::to_string(files.size()) + ".raw")).string());
      Capture(x, files.back());
    };
    capture();
    for (const char* key : {"Tab", "shift+Tab"}) {
      for (int i = 0; i < stops; ++i) {
        ASSERT_TRUE(Press(x, key)) << key << " " << i + 1 << " changed nothing";
        capture();
      }
    }
    std::vector<std::string> args = {"/usr/bin/python3", "-c", kRound, std::to_string(stops)};
    args.insert(args.end(), files.begin(), files.end());
    const lunor::testing::ToolResult sums = RunTool(args);
    ASSERT_EQ(sums.exitCode, 0) << sums.output;
    std::istringstream lines(sums.output);
    std::string what;
    int k = 0, pixels = 0, marks = 0;
    while (lines >> what) {
      if (what == "round") {
        lines >> pixels;
        EXPECT_LE(pixels, kCaret) << "the round of " << stops << " did not end where it began";
        continue;
      }
      lines >> k >> pixels;
      if (what == "mark") {
        ++marks;
        EXPECT_GE(pixels, kMark) << "stop " << k << " shows no mark of the keyboard";
      } else {
        EXPECT_LE(pixels, kCaret) << "Shift+Tab " << k << " is not the way Tab came";
      }
    }
    EXPECT_EQ(marks, stops);
    for (const std::string& f : files) fs::remove(f);
  }

  // An option group with the keyboard: the arrow chooses another option of it, the opposite
  // arrow the first again, and the screen is as before.
  static void Arrows(XSession& x, const std::string& group, const std::string& there = "Down",
                     const std::string& back = "Up") {
    SCOPED_TRACE(group);
    const fs::path before = x.folder() / "arrow0.raw";
    const fs::path after = x.folder() / "arrow1.raw";
    Capture(x, before);
    ASSERT_TRUE(Press(x, there)) << there << " changed nothing";
    ASSERT_TRUE(Press(x, back)) << back << " changed nothing";
    Capture(x, after);
    const auto same = RunTool({"/usr/bin/python3", "-c",
                               "import sys, numpy as np\n"
                               "a, b = (np.fromfile(f, dtype=np.uint32) & 0xFFFFFF for f in "
                               "sys.argv[1:])\n"
                               "print(int((a != b).sum()))",
                               before.string(), after.string()});
    EXPECT_LE(std::atoi(same.output.c_str()), kCaret) << "the arrows did not come back";
  }

  // Keys until the window with the caption is in front with the keyboard.
  static void To(XSession& x, const std::vector<std::string>& keys, const std::string& caption) {
    for (const std::string& key : keys) x.X({"key", key});
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(caption); }))
        << "not " << caption << ": " << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  }

  // Keys that each change what the screen shows.
  static void Keys(XSession& x, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ASSERT_TRUE(Press(x, key)) << key << " changed nothing";
  }

  // The program ends the normal way: the question answered with Enter, exit status 0.
  static void End(XSession& x, const std::vector<std::string>& keys) {
    To(x, keys, "Quitting LUNOR Spice.");
    x.X({"key", "Return"});
    EXPECT_EQ(x.ExitStatus(), 0) << x.Errors();
  }
};

const char kFrame[] = "LUNOR Electronics Corp. SPICE Simulation";

// The chooser, its three part windows and the batch window: each round, the option groups'
// arrows, the letters that open each window, Esc back; the part-number box by its letter, a
// refused entry told and kept; a run started by its letter and stopped with Esc.
TEST_F(QtKeyboardWalkTest, TheChooserAndTheWindowsItOpens) {
  XSession x;
  ASSERT_TRUE(x.Up());
  x.X({"mousemove", "1279", "1023"});
  x.Start({});
  ASSERT_TRUE(x.Started());
  To(x, {}, kFrame);
  Round(x, "chooser", 7);
  // The ceramic window opens at its list: its round, then each of its three groups.
  Keys(x, {"alt+c"});
  Round(x, "ceramic window", 7);
  for (const char* group : {"styles", "dielectrics", "voltages"}) {
    Keys(x, group[0] == 's' ? std::vector<std::string>{"Tab", "Tab", "Tab", "Tab"}
                            : std::vector<std::string>{"Tab"});
    Arrows(x, group);
  }
  Keys(x, {"Escape"});  // back to the chooser
  // The tantalum window opens at its series: voltages after it, cases after the capacitances.
  Keys(x, {"alt+a"});
  Round(x, "tantalum window", 6);
  Keys(x, {"Tab"});
  Arrows(x, "voltages");
  Keys(x, {"Tab", "Tab"});
  Arrows(x, "cases", "Right", "Left");
  Keys(x, {"Escape"});
  // The film window opens at its list: its groups after the buttons.
  Keys(x, {"alt+f"});
  Round(x, "film window", 6);
  Keys(x, {"Tab", "Tab", "Tab"});
  for (const char* group : {"types", "voltages", "sizes"}) {
    if (group[0] != 't') Keys(x, {"Tab"});
    Arrows(x, group);
  }
  Keys(x, {"Escape"});
  // The batch window: its mode column; the NetList form by its letter (its folder offered),
  // its round; a run started by the start button's letter and stopped with Esc, which says
  // so; then Esc from the mode column back to the chooser.
  Keys(x, {"alt+m"});
  Round(x, "batch mode column", 9);
  To(x, {"alt+n"}, "Path does not exist!");
  To(x, {"Return"}, kFrame);
  Round(x, "NetList form", 30);
  x.X({"key", "alt+e"});
  To(x, {"Escape"}, "Create Known Spice Models");  // the run stopped
  To(x, {"Return"}, kFrame);
  Keys(x, {"Escape"});
  // The part-number box by its letter: a list with a comma is refused with only the message
  // in front, Enter on it again says so again.
  Keys(x, {"alt+p"});
  x.X({"type", "--delay", "30", "C0805C104K5RAC,W610C106M016AT"});
  To(x, {"Return"}, "C0805C104K5RAC,W610C106M016AT");
  To(x, {"Return"}, kFrame);
  To(x, {"Return"}, "C0805C104K5RAC,W610C106M016AT");
  To(x, {"Return"}, kFrame);
  End(x, {"alt+q"});
}

// The defaults from the main window's menu by its letter: their round, a frequency range by
// its button's letter with both groups' arrows, Enter on its Return; the grid and the export
// defaults by their letters, each left with Esc; the boxes' letters tick and untick.
TEST_F(QtKeyboardWalkTest, TheDefaultsAndTheirDialogs) {
  XSession x;
  ASSERT_TRUE(x.Up());
  x.X({"mousemove", "1279", "1023"});
  x.Start({});
  ASSERT_TRUE(x.Started());
  To(x, {}, kFrame);
  const char defaults[] = "LUNOR Spice - Default Settings Form";
  To(x, {"alt+d", "Return"}, defaults);
  Round(x, "defaults", 24);
  To(x, {"alt+h"}, "Frequency Range Selector");
  Round(x, "frequency range", 3);
  Arrows(x, "start frequencies");
  Keys(x, {"Tab"});
  Arrows(x, "stop frequencies");
  To(x, {"Tab", "Return"}, defaults);  // Return
  To(x, {"alt+g"}, "Grid Lines");
  Round(x, "grid lines", 7);
  To(x, {"Escape"}, defaults);
  To(x, {"alt+a"}, "Ascii File Save");
  To(x, {"Escape"}, defaults);
  Keys(x, {"alt+s", "alt+s", "alt+p", "alt+p"});
  To(x, {"Escape"}, kFrame);
  End(x, {"alt+q"});
}

// The graph of a part: each dialog by its key with its round (the range's groups too), left
// with Esc; the menus' letters: Help > RMS Current & Voltage opens its topic, Print Plot >
// Print All Time says what it needs; Ctrl+X ends the program.
TEST_F(QtKeyboardWalkTest, TheGraphsDialogsAndMenuLetters) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  struct Dialog {
    const char* key;
    const char* caption;
    int stops;
  };
  const Dialog dialogs[] = {{"ctrl+f", "Frequency Range Selector", 3},
                            {"ctrl+g", "Grid Lines", 7},
                            {"ctrl+e", "Ascii File Save", 33},
                            {"ctrl+j", "Change Seed Parameters", 11},
                            {"ctrl+d", "Ceramic RLC Circuit Model", 11},
                            {"ctrl+k", "Sample Order Form", 4}};
  for (const Dialog& d : dialogs) {
    To(x, {d.key}, d.caption);
    Round(x, d.caption, d.stops);
    if (d.key[5] == 'f') {
      Arrows(x, "start frequencies");
      Keys(x, {"Tab"});
      Arrows(x, "stop frequencies");
    }
    To(x, {"Escape"}, part);
  }
  To(x, {"alt+h", "m"}, "LUNOR Spice Help");
  To(x, {"Escape"}, part);
  To(x, {"alt+p", "l"}, "Tried to Print all");
  To(x, {"Return"}, part);
  End(x, {"ctrl+x"});
}

}  // namespace
}  // namespace qttest
