// The built program started as "./LUNOR_Spice" from inside a copy of its folder (no
// LUNOR_APP_PATH: the folder is the one it lies in), on a real X server with a window manager,
// driven by a person's keys and clicks (Xvfb, openbox, xdotool): the batch window's Touchstone
// run of C0805 from the data files at 25 °C, its record of the files it wrote keyed below the
// program folder, never by a whole path. The folder is then moved (mv) or copied (cp -a), the
// program started the same way there, and the same run made at 200 °C with "Overwrite existing
// files in path" ticked: the 25 °C files of the parts that get no file at 200 °C are the
// program's own, removed and named in the run's log with the condition they were made at, none
// named as a file no run recorded; a copied folder's original keeps every file. The program
// ends the normal way each time. Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/App.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "support/x_server.h"

namespace {

namespace fs = std::filesystem;
using lunor::testing::RunTool;
using lunor::testing::WaitFor;

// The screen's pixels read once: "find RRGGBB" prints where the colour first stands ("x y",
// from the top row down; nothing when it is nowhere), "count RRGGBB x0 y0 x1 y1" how many pixels
// of the rectangle have it.
const std::string kPixels = std::string(lunor::testing::kXlibScreenScript) + R"(
import sys
W, H = 1280, 1024
image = x.XGetImage(d, x.XDefaultRootWindow(d), 0, 0, W, H, 0xffffffff, 2)
data = ctypes.string_at(ctypes.cast(image, POINTER(c_void_p))[2], W * H * 4)
rgb = bytes.fromhex(sys.argv[2])
pixel = bytes([rgb[2], rgb[1], rgb[0]])
if sys.argv[1] == "find":
    at = data.find(pixel)
    while at >= 0 and at % 4:
        at = data.find(pixel, at + 1)
    if at >= 0:
        print(at // 4 % W, at // 4 // W)
else:
    x0, y0, x1, y1 = map(int, sys.argv[3:7])
    print(sum(data[(y * W + c) * 4:(y * W + c) * 4 + 3] == pixel
              for y in range(y0, y1) for c in range(x0, x1)))
)";

// Column 2 (the folder) and column 9 (its real place) of each entry of a record of written
// files, one entry a line, as Python's csv module reads them.
constexpr char kRecordFolders[] = R"(
import csv, sys
for row in csv.reader(open(sys.argv[1], encoding="cp1252", newline="")):
    print(row[1] + "|" + (row[8] if len(row) > 8 else ""))
)";

// The batch window's layout, in pixels from its client area's top left corner (the form's own
// places, 15 twips a pixel): the blue of its mode column, whose first pixel stands at (3, 1);
// in a mode's form, the green panel under Go, the Quit button, the Overwrite box, the
// temperature box and the first entry of the style list.
constexpr char kModeColumnBlue[] = "8080c0";
constexpr char kGoPanelGreen[] = "00ff00";
struct Point {
  int x = 0, y = 0;
};
constexpr Point kQuitTopLeft{35, 352}, kQuitBottomRight{140, 377};
constexpr Point kOverwriteBox{205, 117};
constexpr Point kTemperatureBox{225, 217};
constexpr Point kFirstStyle{631, 56};

constexpr char kFrame[] = "LUNOR Electronics Corp. SPICE Simulation";

class StartedFromInside {
public:
  StartedFromInside() : temp_("lunor_inside") {}

  bool Up() const { return server_.Up(); }
  fs::path Temp() const { return temp_.path(); }

  // The program started in `folder` as a person starts it from a terminal there, on this
  // display: `command` as typed (found as the shell finds it, through `onPath` put first on
  // PATH where given), with LUNOR_APP_PATH as `appPath` names it (unset where empty).
  void Start(const fs::path& folder, const std::string& command = "./LUNOR_Spice",
             const std::string& onPath = "", const std::string& appPath = "") {
    std::vector<std::string> line{"env", "-u", "LUNOR_APP_PATH", "-u", "LUNOR_SETTINGS_FILE",
                                  server_.OnDisplay(), "QT_QPA_PLATFORM=xcb"};
    if (!onPath.empty()) {
      const char* path = std::getenv("PATH");
      line.push_back("PATH=" + onPath + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    }
    if (!appPath.empty()) line.push_back("LUNOR_APP_PATH=" + appPath);
    line.insert(line.end(), {"sh", "-c", "cd \"$1\" && exec \"$2\"", "sh", folder.string(),
                             command});
    program_ = std::make_unique<lunor::testing::Background>(
        line, std::vector<std::string>{}, (Temp() / "stderr.txt").string());
  }
  int ExitStatus() { return program_ ? program_->Wait() : -1; }
  std::string Errors() const {
    std::ifstream in(Temp() / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void X(std::vector<std::string> args) const { server_.X(std::move(args)); }
  void Key(const std::string& key) const { X({"key", key}); }
  void Type(const std::string& text) const { X({"type", "--delay", "50", text}); }
  // A click at a place of the batch window.
  void Click(Point at) const {
    X({"mousemove", std::to_string(origin_.x + at.x), std::to_string(origin_.y + at.y), "click",
       "1"});
  }

  std::string Active() const {
    const auto active = server_.X({"getactivewindow", "getwindowname"});
    return active.exitCode == 0 ? active.output : std::string();
  }
  bool ActiveStartsWith(const std::string& text) const { return Active().find(text) == 0; }

  // Where the colour first stands on the screen.
  std::optional<Point> Find(const char* colour) const {
    std::istringstream found(Pixels({"find", colour}));
    Point p;
    if (found >> p.x >> p.y) return p;
    return std::nullopt;
  }
  // Whether the batch window is on screen; its client area's corner is then known.
  bool BatchWindowShown() {
    const std::optional<Point> blue = Find(kModeColumnBlue);
    if (blue) origin_ = {blue->x - 3, blue->y - 1};
    return blue.has_value();
  }
  // Whether the batch window's Quit button is usable: its caption drawn in black, not dimmed.
  bool QuitUsable() const {
    const int black = std::atoi(
        Pixels({"count", "000000", std::to_string(origin_.x + kQuitTopLeft.x),
                std::to_string(origin_.y + kQuitTopLeft.y),
                std::to_string(origin_.x + kQuitBottomRight.x),
                std::to_string(origin_.y + kQuitBottomRight.y)})
            .c_str());
    return black > 0;
  }

private:
  std::string Pixels(std::vector<std::string> args) const {
    args.insert(args.begin(), {"env", server_.OnDisplay(), "python3", "-c", kPixels});
    return RunTool(args).output;
  }

  lunor::testing::XServer server_;
  testsupport::TempFolder temp_;
  std::unique_ptr<lunor::testing::Background> program_;
  Point origin_;
};

// The .z1p files of the Touchstone run from the data files.
std::set<std::string> Z1pFiles(const fs::path& programFolder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(programFolder / "CKTs/Touchstone/Seed", ec)) {
    if (e.path().extension() == ".z1p") names.insert(e.path().filename().string());
  }
  return names;
}

std::string TextOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folders of the Touchstone mode's record of written files: one per entry, each below the
// program folder (never a whole path).
void ExpectRecordBelowTheProgramFolder(const fs::path& programFolder, std::size_t entries) {
  const fs::path record = programFolder / "CKTs/Touchstone/Touchstone_Written.Dat";
  const auto read = RunTool({"python3", "-c", kRecordFolders, record.string()});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  std::istringstream lines(read.output);
  std::size_t count = 0, elsewhere = 0;
  std::string first;
  for (std::string line; std::getline(lines, line); ++count) {
    if (line == "CKTs/Touchstone/Seed/|CKTs/Touchstone/Seed/") continue;
    if (elsewhere++ == 0) first = line;
  }
  EXPECT_EQ(elsewhere, 0u) << "entries keyed otherwise, the first: " << first << " in " << record;
  EXPECT_EQ(count, entries) << "an entry for each file the runs left";
}

// The Touchstone run of C0805 from the data files, the program started from inside `folder`
// and ended the normal way; `hot`: at 200 °C with Overwrite ticked, else as the mode comes
// (25 °C, Overwrite clear).
void RunC0805(StartedFromInside& x, const fs::path& folder, bool hot,
              const std::function<void()>& start = {}) {
  x.X({"mousemove", "1279", "1023"});  // the pointer out of every window
  if (start) {
    start();
  } else {
    x.Start(folder);
  }
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(kFrame); })) << x.Active() << x.Errors();
  x.Key("alt+m");  // the chooser's "Create &Model Lists"
  ASSERT_TRUE(WaitFor([&] { return x.BatchWindowShown(); })) << "no batch window";
  x.Key("alt+t");  // "Create &Touchstone Files"
  ASSERT_TRUE(WaitFor([&] { return x.Find(kGoPanelGreen).has_value(); })) << "no Touchstone form";
  if (hot) {
    x.Click(kOverwriteBox);
    x.Click(kTemperatureBox);
    x.Key("ctrl+a");
    x.Type("200");
  }
  // A click on the style list selects its first style alone; typed, C0805 alone.
  x.Click(kFirstStyle);
  x.Type("C0805");
  x.Key("alt+g");
  if (hot) {
    // The closing message names the parts left out and the files removed.
    ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Create Known Spice Models"); }))
        << x.Active();
    x.Key("Return");
  }
  // Quit comes back when the run is over: back to the chooser, and its Quit ends the program.
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith(kFrame) && x.QuitUsable(); }))
      << x.Active();
  x.Key("alt+q");
  ASSERT_TRUE(WaitFor([&] { return !x.BatchWindowShown(); })) << "the batch window stayed";
  x.Key("alt+q");
  ASSERT_TRUE(WaitFor([&] { return x.ActiveStartsWith("Quitting LUNOR Spice."); })) << x.Active();
  x.Key("Return");
  EXPECT_EQ(x.ExitStatus(), 0) << x.Errors();
}

TEST(StartedFromInsideTest, FilesOfARunInAMovedOrCopiedFolderAreTheProgramsOwn) {
  if (const std::string tool = lunor::testing::XServer::Missing(); !tool.empty()) {
    GTEST_SKIP() << tool << " is not installed";
  }
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copied with cp -a" : "moved with mv");
    StartedFromInside x;
    ASSERT_TRUE(x.Up());
    // A copy of the built program folder, the program itself in it, with no Touchstone files
    // of anyone's runs, its run folder made and the disclaimer accepted.
    const fs::path first = x.Temp() / "here" / "LUNOR_Spice";
    fs::create_directories(first.parent_path());
    ASSERT_EQ(RunTool({"cp", "-a", LUNOR_PROGRAM_DIR, first.string()}).exitCode, 0);
    fs::remove_all(first / "CKTs/Touchstone");
    fs::create_directories(first / "CKTs/Touchstone/Seed");
    std::ofstream(first / (vb::App::VersionText() + ".Acc")) << "Accepted Jan-01-2024\r\n";

    ASSERT_NO_FATAL_FAILURE(RunC0805(x, first, false));
    const std::set<std::string> cool = Z1pFiles(first);
    ASSERT_GT(cool.size(), 100u) << "C0805's files at 25 \xC2\xB0" "C";
    ExpectRecordBelowTheProgramFolder(first, cool.size());

    const fs::path second = x.Temp() / "there" / "LUNOR_Spice";
    fs::create_directories(second.parent_path());
    ASSERT_EQ(RunTool({copy ? "cp" : "mv", copy ? "-a" : "-T", first.string(), second.string()})
                  .exitCode,
              0);
    ASSERT_NO_FATAL_FAILURE(RunC0805(x, second, true));
    const std::set<std::string> hot = Z1pFiles(second);
    ExpectRecordBelowTheProgramFolder(second, hot.size());
    const std::string log =
        TextOf(second / "CKTs/Touchstone/Touchstone_Seed_Earlier_Files.TXT");
    EXPECT_EQ(log.find("(no run of this mode recorded writing it)"), std::string::npos) << log;
    std::size_t removed = 0;
    for (const std::string& name : cool) {
      if (hot.count(name)) continue;
      ++removed;
      EXPECT_NE(log.find(name + ", made at 25\xB0" "C, 0 V"), std::string::npos)
          << name << " is named with the condition it was made at: " << log;
    }
    EXPECT_GT(removed, 0u) << "C0805 has parts that get no file at 200 \xC2\xB0" "C";
    for (const std::string& name : hot) EXPECT_TRUE(cool.count(name)) << name;
    if (copy) {
      EXPECT_EQ(Z1pFiles(first), cool) << "the original folder keeps every file";
    }
  }
}

// The program started through a link to it in another folder (by a whole and a relative name),
// found on PATH from another working folder (itself, or a link to it), or with LUNOR_APP_PATH
// naming its folder by ".." after a link: each way the window starts in the folder where the
// program lies, the batch window's run writes its files there and records them below it, and
// the program ends the normal way; nothing is written where it was started.
TEST(StartedFromInsideTest, ABatchRunFindsItsProgramFolderHoweverTheProgramIsStarted) {
  if (const std::string tool = lunor::testing::XServer::Missing(); !tool.empty()) {
    GTEST_SKIP() << tool << " is not installed";
  }
  StartedFromInside x;
  ASSERT_TRUE(x.Up());
  const fs::path folder = x.Temp() / "here" / "LUNOR_Spice";
  fs::create_directories(folder.parent_path());
  ASSERT_EQ(RunTool({"cp", "-a", LUNOR_PROGRAM_DIR, folder.string()}).exitCode, 0);
  std::ofstream(folder / (vb::App::VersionText() + ".Acc")) << "Accepted Jan-01-2024\r\n";
  const fs::path bin = x.Temp() / "bin", projects = x.Temp() / "projects", a = x.Temp() / "a";
  for (const fs::path& f : {bin, projects, a}) fs::create_directories(f);
  fs::create_symlink(folder / "LUNOR_Spice", bin / "lunor");
  fs::create_directory_symlink(folder / "CKTs", a / "link");
  const struct {
    const char* what;
    fs::path workingFolder;
    std::string command, onPath, appPath;
  } ways[] = {
      {"a link in another folder, by its whole path", projects, (bin / "lunor").string(), "", ""},
      {"a link by a relative name", x.Temp(), "bin/lunor", "", ""},
      {"found on PATH from another working folder", projects, "LUNOR_Spice", folder.string(), ""},
      {"a link found on PATH", projects, "lunor", bin.string(), ""},
      {"LUNOR_APP_PATH with .. after a link", projects, (folder / "LUNOR_Spice").string(), "",
       (a / "link" / "..").string()},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    fs::remove_all(folder / "CKTs/Touchstone");
    fs::create_directories(folder / "CKTs/Touchstone/Seed");
    ASSERT_NO_FATAL_FAILURE(RunC0805(x, folder, false, [&] {
      x.Start(way.workingFolder, way.command, way.onPath, way.appPath);
    }));
    const std::set<std::string> files = Z1pFiles(folder);
    EXPECT_GT(files.size(), 100u) << "C0805's files in the program folder";
    ExpectRecordBelowTheProgramFolder(folder, files.size());
    EXPECT_TRUE(fs::is_empty(projects)) << "nothing written where the program was started";
  }
}

}  // namespace
