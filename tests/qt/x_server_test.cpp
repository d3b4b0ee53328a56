// The built program on a real X server with a window manager, driven by a person's keys through
// the X server itself (Xvfb, openbox, xdotool): the focus the window manager gives back after a
// printout is where the keys go next, the road from the start to a graph is walked by keys
// alone, Alt+D in a part window presses its Done button, the ripple plot answers its keys with
// the pointer parked outside the window, and the Save List window shows where the keyboard is.
// Skipped where the tools are not installed.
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
#include <utility>
#include <vector>

#include "support/run_tool.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using lunor::testing::RunTool;

bool OnPath(const std::string& tool) {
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

bool WaitFor(const std::function<bool()>& done);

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
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

// What the screen shows, as a digest of its pixels (the pointer is not part of it): a key
// that changed nothing on screen leaves it as it was.
const char kScreenDigest[] = R"(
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
const char kWindowManagerUp[] = R"(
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
  ASSERT_TRUE(WaitFor([&] { return !x.ActiveStartsWith(part); })) << "no model window";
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
  struct Case {
    const char* name;
    std::vector<std::string> toQuestion;  // keys pressed from the graph, each changing the screen
  };
  const Case cases[] = {
      {"File > Exit on the graph", {"alt+f", "x"}},
      {"Quit on the chooser", {"F5", "alt+q"}},
      {"Quit on the part window", {"ctrl+a", "alt+q"}},
      {"Quit on the batch window, then on the chooser", {"F5", "alt+m", "alt+q", "alt+q"}},
  };
  const std::string part = "C0805C104K5RAC";
  for (const Case& road : cases) {
    SCOPED_TRACE(road.name);
    XSession x;
    ASSERT_TRUE(x.Up());
    ASSERT_TRUE(x.OpenGraphOf(part)) << x.Active();
    ASSERT_TRUE(x.ScreenSettlesOtherThan(""));
    for (const std::string& key : road.toQuestion) {
      SCOPED_TRACE(key);
      const std::string screen = x.Screen();
      x.X({"key", key});
      ASSERT_TRUE(x.ScreenSettlesOtherThan(screen)) << "the key changed nothing";
    }
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Quitting LUNOR Spice."); }))
        << x.Active();
    x.X({"key", "Return"});  // OK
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

// A graph opened from a part window opens where the graph of any other part window opens: over
// or beside the main window it came from, wholly on the screen. Its Change Parameters (Ctrl+J)
// opens over or beside the graph, wholly on the screen; Esc closes it and the program ends the
// normal way.
TEST_F(QtXServerTest, WindowsOpenOverOrBesideTheWindowTheyBelongTo) {
  struct Road {
    const char* name;
    std::vector<std::string> keys;  // on the chooser, each changing the screen
  };
  const Road roads[] = {{"ceramic", {"alt+c", "Down", "Return"}},
                        {"film", {"alt+f", "Down", "alt+c"}}};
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
    ASSERT_TRUE(WaitFor([&] { return !x.Active().empty() && !x.ActiveStartsWith(frame); }))
        << x.Active();
    const std::string graphCaption = x.Active();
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
    ASSERT_TRUE(WaitFor([&] { return x.Active() == graphCaption; })) << x.Active();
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
