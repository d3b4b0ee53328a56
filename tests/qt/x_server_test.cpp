// The built program on a real X server with a window manager, driven by a person's keys through
// the X server itself (Xvfb, openbox, xdotool): the focus the window manager gives back after a
// printout is where the keys go next, the road from the start to a graph is walked by keys
// alone, Alt+D in a part window presses its Done button, the ripple plot answers its keys with
// the pointer parked outside the window, the Save List window shows where the keyboard is and
// takes its folder from the keys, a print after Printer Setup, cancelled or accepted, still
// writes its file, the order form's address is shown and copied, and Esc closes the
// performance disclaimer. Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/run_tool.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"
#include "support/x_server.h"

namespace {

namespace fs = std::filesystem;
using lunor::testing::OnPath;
using lunor::testing::RunTool;
using lunor::testing::WaitFor;

// What the screen shows once the program has handled everything sent to it so far, as a digest
// of its pixels (the pointer is not part of it): the window with the keyboard is pinged
// (_NET_WM_PING, the window manager's "are you there"), and the program answers only when its
// event loop reaches the ping, behind every key and every drawing already queued. A program
// slowed down by a busy machine is waited for, as a person waits for a window to come back to
// life; a screen read without that could show a program that has not yet begun a key's work.
const std::string kScreenDigest = std::string(lunor::testing::kXlibScreenScript) + R"(
import hashlib, random, time
from ctypes import byref, c_char_p, c_long
x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x.XInternAtom.restype = c_ulong
x.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                                 POINTER(c_ulong), POINTER(c_int), POINTER(c_ulong),
                                 POINTER(c_ulong), POINTER(c_void_p)]
x.XSelectInput.argtypes = [c_void_p, c_ulong, c_long]
x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
x.XFlush.argtypes = [c_void_p]
x.XPending.argtypes = [c_void_p]
x.XNextEvent.argtypes = [c_void_p, c_void_p]
root = x.XDefaultRootWindow(d)
protocols = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ping = x.XInternAtom(d, b"_NET_WM_PING", 0)
kind, size, count, left, data = c_ulong(), c_int(), c_ulong(), c_ulong(), c_void_p()
x.XGetWindowProperty(d, root, x.XInternAtom(d, b"_NET_ACTIVE_WINDOW", 0), 0, 1, 0, 0,
                     byref(kind), byref(size), byref(count), byref(left), byref(data))
active = ctypes.cast(data, POINTER(c_ulong))[0] if data.value and count.value == 1 else 0
if active:
    # The answer comes back to the root window: listen there before asking.
    x.XSelectInput(d, root, (1 << 17) | (1 << 19))  # StructureNotify, SubstructureNotify
    token = random.randint(1, 0x7FFFFFFF)
    event = (c_long * 24)()
    header = ctypes.cast(event, POINTER(c_int))
    header[0] = 33  # ClientMessage
    event[4] = active  # window
    event[5] = protocols  # message_type
    ctypes.cast(ctypes.addressof(event) + 6 * 8, POINTER(c_int))[0] = 32  # format
    event[7], event[8], event[9] = ping, token, active  # data: ping, token, window
    x.XSendEvent(d, active, 0, 0, event)
    x.XFlush(d)
    end = time.time() + 60
    while time.time() < end:
        if not x.XPending(d):
            time.sleep(0.02)
            continue
        x.XNextEvent(d, event)
        if header[0] == 33 and event[5] == protocols and event[7] == ping and event[8] == token:
            break
image = x.XGetImage(d, root, 0, 0, 1280, 1024, 0xffffffff, 2)
pixels = ctypes.cast(ctypes.cast(image, POINTER(c_void_p))[2], c_char_p)
print(hashlib.sha1(ctypes.string_at(pixels, 1280 * 1024 * 4)).hexdigest())
)";

// Xvfb with a window manager, and the built program on it in a folder of its own.
class XSession {
public:
  // Empty when every tool is there; else the one missing.
  static std::string Missing() { return lunor::testing::XServer::Missing(); }

  XSession() : temp_("lunor_x") {
    lunor::testing::CopyBuiltProgramData(folder());
    std::ofstream(folder() / "Version 1.0.0 .Acc") << "Accepted Jan-01-2024\r\n";
  }

  bool Up() const { return server_.Up(); }
  fs::path folder() const { return temp_.path(); }
  std::string OnDisplay() const { return server_.OnDisplay(); }

  void Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice"};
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

// The caption of the model window (Ctrl+D) of a ceramic part.
constexpr char kModelWindow[] = "Ceramic Model";

// Tests that drive the built program on an X server of their own; without the tools they skip.
class QtXServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const std::string tool = XSession::Missing(); !tool.empty()) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
};

TEST_F(QtXServerTest, TheGraphTakesKeysRightAfterAPrintFromTheKeyboard) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const fs::path pdf = x.folder() / "Printout.pdf";
  std::ofstream(x.folder() / "settings.ini") << "[Printer]\r\nPdfFile=" << pdf.string() << "\r\n";
  const std::string part = "C0805C104K5RAC";
  x.Start({part});
  ASSERT_TRUE(x.Started());
  const auto graphActive = [&] { return x.ActiveStartsWith(part); };
  ASSERT_TRUE(WaitFor(graphActive)) << "the graph never had the keyboard";
  // F2 prints the Z/R plot; the very next key, F3, prints the C/L plot.
  x.X({"key", "F2"});
  ASSERT_TRUE(WaitFor([&] { return fs::exists(pdf) && graphActive(); }));
  // The print is over when its notice has left the screen and the graph stands still.
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  ASSERT_TRUE(graphActive()) << x.Active();
  ASSERT_TRUE(WaitFor([&] {
    std::error_code ec;
    return fs::remove(pdf, ec);
  }));
  x.X({"key", "F3"});
  EXPECT_TRUE(WaitFor([&] { return fs::exists(pdf); })) << "the key after the print was lost";
}

// From the start to a graph by keys alone: the chooser opens the ceramic window (by its access
// key, or by Tab to its button and Enter), whose capacitance list has the keyboard as it opens;
// an arrow picks a part, Enter plots it.
TEST_F(QtXServerTest, FromTheStartToAGraphByKeysAlone) {
  struct Case {
    const char* name;
    std::vector<std::string> toCeramic;  // xdotool key names, pressed on the chooser
    std::vector<std::string> toGraph;    // pressed in the ceramic window
  };
  const Case cases[] = {
      {"access key, Down, Enter", {"alt+c"}, {"Down", "Return"}},
      {"Tab, Enter, Down, Down, Up, Enter", {"Tab", "Return"}, {"Down", "Down", "Up", "Return"}},
  };
  const std::string frame = "LUNOR Electronics Corp. SPICE Simulation";
  for (const Case& road : cases) {
    SCOPED_TRACE(road.name);
    XSession x;
    ASSERT_TRUE(x.Up());
    x.X({"mousemove", "1279", "1023"});  // the pointer out of every window
    x.Start({});
    ASSERT_TRUE(x.Started());
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(frame); })) << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));  // the chooser drawn
    const std::string screen = x.Screen();
    for (const std::string& key : road.toCeramic) x.X({"key", key});
    ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the ceramic window never showed";
    for (const std::string& key : road.toGraph) x.X({"key", key});
    // The graph of the first ceramic of the list has the keyboard.
    EXPECT_TRUE(WaitFor([&] { return x.ActiveStartsWith("C0402C103"); })) << x.Active();
  }
}

// Alt+D in the ceramic window presses its "&Done", also when Tab has moved the keyboard off
// the list, instead of opening the main window's "Defaults" menu; the graph of the part then has
// the keyboard, opens its own menu with its letter and takes keys again after Esc, and the
// program ends the normal way with Ctrl+X and Enter on its question.
TEST_F(QtXServerTest, AltDInThePartWindowPressesDone) {
  XSession x;
  ASSERT_TRUE(x.Up());
  x.X({"mousemove", "1279", "1023"});
  x.Start({});
  ASSERT_TRUE(x.Started());
  const std::string frame = "LUNOR Electronics Corp. SPICE Simulation";
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(frame); })) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  std::string screen = x.Screen();
  x.X({"key", "alt+c"});
  ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the ceramic window never showed";
  for (const char* key : {"Down", "Tab", "Tab"}) {
    screen = x.Screen();
    x.X({"key", key});
    ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << key << " changed nothing";
  }
  x.X({"key", "alt+d"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("C0402C103"); })) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  // The graph's own letters open its menus; Esc twice closes the menu and leaves the menu bar,
  // and the keys are the graph's again.
  screen = x.Screen();
  x.X({"key", "alt+n"});
  ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "Alt+N opened no menu";
  const std::string menu = x.Screen();
  x.X({"key", "Escape"});
  x.X({"key", "Escape"});
  ASSERT_TRUE(x.ScreenSettlesOtherThan(menu)) << "the menu stayed open";
  ASSERT_TRUE(x.ActiveStartsWith("C0402C103")) << x.Active();
  x.X({"key", "ctrl+x"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Quitting LUNOR Spice."); })) << x.Active();
  x.X({"key", "Return"});
  EXPECT_EQ(x.ExitStatus(), 0) << x.Errors();
}

// The single-frequency ripple plot answers its arrow keys as soon as it is shown, while the
// pointer has never been over the window: each key changes what the plot shows.
TEST_F(QtXServerTest, TheRipplePlotTakesItsArrowsWithThePointerOutside) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));  // the graph drawn
  std::string screen = x.Screen();
  x.X({"key", "ctrl+F1"});
  ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the ripple plot never showed";
  // Ctrl+Right moves the current cursor a decade on, Ctrl+Left back; Down picks the next
  // frequency, Up the first again.
  for (const char* key : {"ctrl+Right", "ctrl+Left", "Down", "Up"}) {
    SCOPED_TRACE(key);
    screen = x.Screen();
    x.X({"key", key});
    EXPECT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the key changed nothing";
    EXPECT_TRUE(x.ActiveStartsWith(part)) << x.Active();
  }
}

// The Save List window opened by keys from the graph marks the control that has the keyboard:
// each Tab moves the mark, so the screen changes with it.
TEST_F(QtXServerTest, TheSaveListWindowMarksWhereTheKeyboardIs) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  x.X({"key", "ctrl+d"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(kModelWindow); })) << x.Active();
  x.X({"key", "alt+o"});  // "&Output List"
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Save List"); })) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  for (int tab = 1; tab <= 2; ++tab) {
    SCOPED_TRACE(tab);
    const std::string screen = x.Screen();
    x.X({"key", "Tab"});
    EXPECT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the keyboard moved unseen";
  }
}

// Every normal way out after a part window was used ends the program with status 0: File >
// Exit on the graph, Quit on the chooser, Quit on a part window, and Quit on the batch window
// (back to the chooser, whose Quit ends it), each answered OK. The graph is that of a part of
// the command line, which the hidden part windows placed.
TEST_F(QtXServerTest, EveryNormalEndExitsWithStatusZero) {
  const std::string part = "C0805C104K5RAC";
  const std::string frame = "LUNOR Electronics Corp. SPICE Simulation";
  const std::string question = "Quitting LUNOR Spice.";
  struct Key {
    std::string key;
    std::string window;  // the window that has the keyboard once the key has done its work
  };
  struct Case {
    const char* name;
    std::vector<Key> toQuestion;  // keys pressed from the graph, each changing the screen, the
                                  // last opening the question whether to quit
  };
  const Case cases[] = {
      {"File > Exit on the graph", {{"alt+f", part}, {"x", question}}},
      {"Quit on the chooser", {{"F5", frame}, {"alt+q", question}}},
      {"Quit on the part window", {{"ctrl+a", frame}, {"alt+q", question}}},
      {"Quit on the batch window, then on the chooser",
       {{"F5", frame}, {"alt+m", frame}, {"alt+q", frame}, {"alt+q", question}}},
  };
  for (const Case& road : cases) {
    SCOPED_TRACE(road.name);
    XSession x;
    ASSERT_TRUE(x.Up());
    ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    for (const Key& step : road.toQuestion) {
      SCOPED_TRACE(step.key);
      const std::string screen = x.Screen();
      x.X({"key", step.key});
      ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(step.window); })) << x.Active();
      ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the key changed nothing";
    }
    x.X({"key", "Return"});  // OK on the question
    EXPECT_EQ(x.ExitStatus(), 0) << x.Errors();
  }
}

// F1 on the graph opens the help where the window manager lets it stand: beside the graph or
// over it, wholly on the screen, with the keyboard; Esc gives the keyboard back to the graph.
TEST_F(QtXServerTest, TheHelpOpensBesideTheGraphWhollyOnScreen) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  const XSession::Place graph = x.ActivePlace();
  ASSERT_GT(graph.width, 0);
  x.X({"key", "F1"});
  const std::string help = "LUNOR Spice Help";
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(help); })) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  const XSession::Place shown = x.ActivePlace();
  EXPECT_TRUE(shown.WhollyOn(1280, 1024))
      << "help at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
  EXPECT_TRUE(shown.OverOrBeside(graph))
      << "help at " << shown.x << "," << shown.y << ", graph at " << graph.x << "," << graph.y
      << " " << graph.width << "x" << graph.height;
  x.X({"key", "Escape"});
  EXPECT_TRUE(WaitFor([&] { return x.ActiveStartsWith(part); })) << x.Active();
}

// A variable of the environment the programs started from here inherit, for one test.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (was_) {
      ::setenv(name_, was_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

private:
  const char* name_;
  std::optional<std::string> was_;
};

// The program ended the normal way from its graph: Ctrl+X, and Enter (OK) on its question.
void QuitFromTheGraph(XSession& x) {
  x.X({"key", "ctrl+x"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Quitting LUNOR Spice."); })) << x.Active();
  x.X({"key", "Return"});
  EXPECT_EQ(x.ExitStatus(), 0) << x.Errors();
}

// On a system without a printer F2 offers a PDF file and writes the plot into it, before
// Printer Setup and after it, whether Printer Setup was cancelled or accepted; pdftotext reads
// the plot of the part back from each file. The program then ends the normal way.
TEST_F(QtXServerTest, APrintAfterPrinterSetupStillWritesItsFile) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  XSession x;
  ASSERT_TRUE(x.Up());
  // No printer server to be found, and a home of the test's own for the files the printer
  // dialog proposes.
  const ScopedEnvironment noPrinters("CUPS_SERVER", (x.folder() / "no-cups.sock").string());
  const ScopedEnvironment home("HOME", x.folder().string());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  const auto graphActive = [&] { return x.ActiveStartsWith(part); };
  const auto pdfsWritten = [&] {
    std::string all;
    for (const auto& file : fs::recursive_directory_iterator(x.folder())) {
      if (file.path().extension() == ".pdf") all += " " + file.path().string();
    }
    return all;
  };
  struct Case {
    const char* name;
    const char* closeSetup;  // the key that closes Printer Setup; none: not opened
  };
  const Case cases[] = {
      {"before-setup", nullptr},
      {"setup-cancelled", "Escape"},
      {"setup-accepted", "Return"},
      {"setup-cancelled-again", "Escape"},
  };
  for (const Case& road : cases) {
    SCOPED_TRACE(road.name);
    if (road.closeSetup) {
      const std::string screen = x.Screen();
      x.X({"key", "alt+p"});
      ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "no Print Plot menu";
      x.X({"key", "s"});  // "Printer &Setup"
      ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Print"); })) << x.Active();
      ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
      x.X({"key", road.closeSetup});
      ASSERT_TRUE(WaitFor(graphActive)) << x.Active();
    }
    x.X({"key", "F2"});
    // The question of the PDF file, as without a printer ("No printer - save the printout as
    // PDF"), or naming the file chosen in Printer Setup in place of a printer.
    ASSERT_TRUE(WaitFor([&] {
      return x.Active().find("ave the printout as PDF") != std::string::npos;
    })) << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    const fs::path pdf = x.folder() / (std::string(road.name) + ".pdf");
    x.X({"key", "ctrl+a"});
    x.X({"type", pdf.string()});
    x.X({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(pdf) && graphActive(); }))
        << x.Active() << "; PDF files written:" << pdfsWritten();
    // Written whole before it took its name: the text of the plot is all there.
    const auto text = RunTool({"pdftotext", pdf.string(), "-"});
    EXPECT_EQ(text.exitCode, 0) << text.output;
    EXPECT_NE(text.output.find("Impedance and ESR vs. Freq."), std::string::npos) << text.output;
    EXPECT_NE(text.output.find(part), std::string::npos) << text.output;
  }
  QuitFromTheGraph(x);
}

// What the clipboard holds, as text (empty when nothing): asked of its owner as UTF-8.
const char kClipboardText[] = R"(
import ctypes, sys, time
from ctypes import c_void_p, c_ulong, c_int, c_uint, c_long, c_char_p, byref, POINTER
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XDefaultRootWindow.restype = c_ulong
x.XCreateSimpleWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_uint,
                                  c_ulong, c_ulong]
x.XCreateSimpleWindow.restype = c_ulong
x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x.XInternAtom.restype = c_ulong
x.XConvertSelection.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong, c_ulong, c_ulong]
x.XPending.argtypes = [c_void_p]
x.XNextEvent.argtypes = [c_void_p, c_void_p]
x.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                                 POINTER(c_ulong), POINTER(c_int), POINTER(c_ulong),
                                 POINTER(c_ulong), POINTER(c_void_p)]
d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
clipboard = x.XInternAtom(d, b"CLIPBOARD", 0)
utf8 = x.XInternAtom(d, b"UTF8_STRING", 0)
prop = x.XInternAtom(d, b"LUNOR_CLIP", 0)
x.XConvertSelection(d, clipboard, utf8, prop, w, 0)
event = (c_long * 24)()
end = time.time() + 10
while time.time() < end:
    if not x.XPending(d):
        time.sleep(0.05)
        continue
    x.XNextEvent(d, event)
    if ctypes.cast(event, POINTER(c_int))[0] != 31:  # SelectionNotify
        continue
    if event[7] == 0:  # no property: the owner had nothing to give
        sys.exit(0)
    kind, size, count, left, data = c_ulong(), c_int(), c_ulong(), c_ulong(), c_void_p()
    x.XGetWindowProperty(d, w, prop, 0, 1 << 20, 0, 0, byref(kind), byref(size), byref(count),
                         byref(left), byref(data))
    if data.value:
        sys.stdout.write(ctypes.string_at(data.value, count.value).decode("utf-8", "replace"))
    sys.exit(0)
sys.exit(1)
)";

// The sample order form on a real display: the address it composed stands in its box, with
// the quantity chosen; Ctrl+A and Ctrl+C there put the whole address on the clipboard, and after
// another quantity the address copied carries that one.
TEST_F(QtXServerTest, TheOrderAddressIsShownAndCopiedWithTheQuantityChosen) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  x.X({"key", "ctrl+k"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Sample Order Form"); })) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  const auto copied = [&x] {
    return RunTool({"env", x.OnDisplay(), "python3", "-c", kClipboardText}).output;
  };
  // From the part number: Tab to the quantities, Down picks the next; Tab to the address.
  struct Step {
    std::vector<std::string> keys;
    const char* quantity;
  };
  const Step steps[] = {{{"Tab", "Tab"}, "10"}, {{"shift+Tab", "Down", "Tab"}, "20"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.quantity);
    for (const std::string& key : step.keys) {
      const std::string screen = x.Screen();
      x.X({"key", key});
      ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << key << " changed nothing";
    }
    x.X({"key", "ctrl+a"});
    x.X({"key", "ctrl+c"});
    const std::string address = "&part=" + part;
    // The copy is on the clipboard once the form has taken the keys: a few looks at most.
    std::string text;
    for (int look = 0; look < 20 && text.find(address) == std::string::npos; ++look) {
      text = copied();
    }
    ASSERT_NE(text.find(address), std::string::npos) << text;
    EXPECT_EQ(text.rfind("https://", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - std::string("&qty=").size() - 2),
              std::string("&qty=") + step.quantity)
        << text;
    EXPECT_TRUE(x.ActiveStartsWith("Sample Order Form")) << x.Active();
  }
  x.X({"key", "Escape"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(part); })) << x.Active();
  QuitFromTheGraph(x);
}

// Save List by keys on a real display: from the chosen conformance, Tab by Tab through the file
// type, the conditions, the name and the drive list to the folder list, where Down chooses the
// first folder under the program folder; Alt+S writes the netlist there, and the graph has the
// keyboard again.
TEST_F(QtXServerTest, SaveListTakesItsFolderFromTheKeyboard) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  x.X({"key", "ctrl+d"});
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(kModelWindow); })) << x.Active();
  x.X({"key", "alt+o"});  // "&Output List"
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Save List"); })) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  for (const char* key : {"Tab", "Tab", "Tab", "Tab", "Tab", "Down"}) {
    const std::string screen = x.Screen();
    x.X({"key", key});
    ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << key << " changed nothing";
  }
  x.X({"key", "alt+s"});
  const fs::path saved = x.folder() / "CKTs" / (part + ".CKT");
  ASSERT_TRUE(WaitFor([&] { return fs::exists(saved) && x.ActiveStartsWith(part); }))
      << x.Active();
  EXPECT_FALSE(fs::exists(x.folder() / (part + ".CKT")));
  QuitFromTheGraph(x);
}

// The graph's "NOTE: Disclaimer" by keys on a real display: Tab reaches it (the screen shows
// it), Enter opens the performance disclaimer, Esc closes it and the graph has the keyboard, with
// the button still holding it: Enter opens the disclaimer again, and Alt+C closes it.
TEST_F(QtXServerTest, EscClosesThePerformanceDisclaimer) {
  XSession x;
  ASSERT_TRUE(x.Up());
  const std::string part = "C0805C104K5RAC";
  ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
  ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
  const std::string screen = x.Screen();
  x.X({"key", "Tab"});
  ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "Tab showed no focus";
  for (const char* close : {"Escape", "alt+c"}) {
    SCOPED_TRACE(close);
    x.X({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Performance disclaimer."); }))
        << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    x.X({"key", close});
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(part); })) << x.Active();
  }
  QuitFromTheGraph(x);
}

// A graph opened from a part window opens where the graph of any other part window opens: over
// or beside the main window it came from, wholly on the screen. Its Change Parameters (Ctrl+J)
// opens over or beside the graph, wholly on the screen; Esc closes it and the program ends the
// normal way.
TEST_F(QtXServerTest, WindowsOpenOverOrBesideTheWindowTheyBelongTo) {
  struct Road {
    const char* name;
    std::vector<std::string> keys;  // on the chooser, each changing the screen
    const char* part;                // the part whose graph the last key opens
  };
  const Road roads[] = {{"ceramic", {"alt+c", "Down", "Return"}, "C0402C103J8GAC"},
                        {"film", {"alt+f", "Down", "alt+c"}, "ZEX5.7_102J50"}};
  const std::string frame = "LUNOR Electronics Corp. SPICE Simulation";
  std::vector<XSession::Place> graphs;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    XSession x;
    ASSERT_TRUE(x.Up());
    x.X({"mousemove", "1279", "1023"});
    x.Start({});
    ASSERT_TRUE(x.Started());
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(frame); })) << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    // The main window as it stands with the part window in it, just before the last key.
    XSession::Place main;
    for (const std::string& key : road.keys) {
      SCOPED_TRACE(key);
      main = x.ActivePlace();
      const std::string screen = x.Screen();
      x.X({"key", key});
      ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the key changed nothing";
    }
    // The graph of the part, with the keyboard and drawn where it stands.
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(road.part); })) << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    const XSession::Place graph = x.ActivePlace();
    EXPECT_TRUE(graph.WhollyOn(1280, 1024))
        << "graph at " << graph.x << "," << graph.y << " " << graph.width << "x" << graph.height;
    EXPECT_TRUE(graph.OverOrBeside(main));
    // Where the graph stands for its main window, which the part window may have made larger.
    graphs.push_back({graph.x - main.x, graph.y - main.y, graph.width - main.width,
                      graph.height - main.height});
    x.X({"key", "ctrl+j"});
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Change Seed Parameters"); }))
        << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    const XSession::Place editor = x.ActivePlace();
    EXPECT_TRUE(editor.WhollyOn(1280, 1024))
        << "editor at " << editor.x << "," << editor.y << " " << editor.width << "x"
        << editor.height;
    EXPECT_TRUE(editor.OverOrBeside(graph))
        << "editor at " << editor.x << "," << editor.y << ", graph at " << graph.x << ","
        << graph.y << " " << graph.width << "x" << graph.height;
    x.X({"key", "Escape"});
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(road.part); })) << x.Active();
    x.X({"key", "ctrl+x"});
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Quitting LUNOR Spice."); }))
        << x.Active();
    x.X({"key", "Return"});
    EXPECT_EQ(x.ExitStatus(), 0) << x.Errors();
  }
  // The two graphs stand at one place for the main window: the middles of the two windows are
  // as far apart in each road, whatever sizes the part windows and menus give them.
  ASSERT_EQ(graphs.size(), 2u);
  for (const auto& [a, b] : {std::pair(graphs[0].x * 2 + graphs[0].width,
                                       graphs[1].x * 2 + graphs[1].width),
                             std::pair(graphs[0].y * 2 + graphs[0].height,
                                       graphs[1].y * 2 + graphs[1].height)}) {
    EXPECT_LE(std::abs(a - b), 2) << "the film graph opens elsewhere for its main window";
  }
}

}  // namespace
