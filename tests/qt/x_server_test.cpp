// The built program on a real X server with a window manager, driven by a person's keys through
// the X server itself (Xvfb, openbox, xdotool): the focus the window manager gives back after a
// printout is where the keys go next. Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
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

// A program started in the background with extra environment; stopped when the test ends.
class Background {
public:
  Background(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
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
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Started() const { return pid_ > 0; }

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

TEST(QtXServerTest, TheGraphTakesKeysRightAfterAPrintFromTheKeyboard) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  int number = 90;
  while (number < 140 && fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  const std::string display = ":" + std::to_string(number);
  Background server({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
  ASSERT_TRUE(server.Started());
  ASSERT_TRUE(WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); }));
  const std::string onDisplay = "DISPLAY=" + display;
  Background manager({"openbox"}, {onDisplay});
  ASSERT_TRUE(manager.Started());

  testsupport::TempFolder temp("lunor_x");
  const fs::path folder = temp.path();
  for (const fs::directory_entry& entry : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
    fs::copy(entry.path(), folder / entry.path().filename(), fs::copy_options::recursive);
  }
  std::ofstream(folder / "Version 1.0.0 .Acc") << "Accepted Jan-01-2024\r\n";
  const fs::path pdf = folder / "Printout.pdf";
  std::ofstream(folder / "settings.ini") << "[Printer]\r\nPdfFile=" << pdf.string() << "\r\n";
  const std::string part = "C0805C104K5RAC";
  Background program({(folder / "LUNOR_Spice").string(), part},
                     {onDisplay, "QT_QPA_PLATFORM=xcb", "LUNOR_APP_PATH=" + folder.string(),
                      "LUNOR_SETTINGS_FILE=" + (folder / "settings.ini").string()});
  ASSERT_TRUE(program.Started());
  const auto x = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"env", onDisplay, "xdotool"});
    return RunTool(args);
  };
  const auto graphActive = [&] {
    const auto active = x({"getactivewindow", "getwindowname"});
    return active.exitCode == 0 && active.output.find(part) == 0;
  };
  ASSERT_TRUE(WaitFor(graphActive)) << "the graph never had the keyboard";
  // F2 prints the Z/R plot; the very next key, F3, prints the C/L plot.
  x({"key", "F2"});
  ASSERT_TRUE(WaitFor([&] { return fs::exists(pdf) && graphActive(); }));
  ASSERT_TRUE(WaitFor([&] {
    std::error_code ec;
    return fs::remove(pdf, ec);
  }));
  x({"key", "F3"});
  EXPECT_TRUE(WaitFor([&] { return fs::exists(pdf); })) << "the key after the print was lost";
}

}  // namespace
