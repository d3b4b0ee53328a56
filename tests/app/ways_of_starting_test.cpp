// The program started the ways people start a program on Linux: through a link to it in another
// folder (a whole or a relative name, a link of a relative target), found on PATH from another
// working folder (the program itself, or a link to it), or with LUNOR_APP_PATH naming the folder
// with a ".." after a link. Each way finds the program folder where the program really lies (or
// where the variable leads as the system follows it), so a request writes its file there and the
// window shows a part's graph and ends normally; nothing is written where the program was started.
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// One way of starting the program: the working folder, the command as typed, a folder put
// before the others on PATH (or none) and LUNOR_APP_PATH (or none).
struct Way {
  std::string what;
  fs::path workingFolder;
  std::string command;
  std::string onPath;
  std::string appPathVariable;
};

class WaysOfStartingTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The program and its window module in the folder, as the build puts them there.
    for (const char* file : {"LUNOR_Spice", "LUNOR_Spice_Qt.so"}) {
      fs::copy_file(fs::path(LUNOR_PROGRAM_DIR) / file, folder_ / file);
    }
    elsewhere_ = std::make_unique<testsupport::TempFolder>("lunor_elsewhere");
    const fs::path top = elsewhere_->path();
    fs::create_directories(top / "bin");
    fs::create_directories(top / "projects");
    fs::create_directories(top / "a");
    fs::create_symlink(folder_ / "LUNOR_Spice", top / "bin" / "lunor");
    fs::create_symlink(fs::relative(folder_ / "LUNOR_Spice", top / "bin"), top / "bin" / "rel");
    // a/link leads into the program folder's CKTs: "a/link/.." is the program folder itself.
    fs::create_directory_symlink(folder_ / "CKTs", top / "a" / "link");
    fs::create_directory_symlink(folder_ / "CKTs" / "NetList", top / "a" / "deeper");
    const std::string built = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
    ways_ = {
        {"a link in another folder, by its whole path", top / "projects",
         (top / "bin" / "lunor").string(), "", ""},
        {"a link by a relative name", top, "bin/lunor", "", ""},
        {"a link to a relative target, by ./", top / "bin", "./rel", "", ""},
        {"found on PATH from another working folder", top / "projects", "LUNOR_Spice",
         folder_.string(), ""},
        {"a link found on PATH", top / "projects", "lunor", (top / "bin").string(), ""},
        {"LUNOR_APP_PATH with .. after a link", top / "projects", built, "",
         (top / "a" / "link" / "..").string()},
        {"LUNOR_APP_PATH relative, .. after a link and a name", top, built, "",
         "a/deeper/../../../" + folder_.filename().string() + "/"},
    };
  }

  void TearDown() override {
    elsewhere_.reset();
    ProgramTest::TearDown();
  }

  // The program started `way`'s way with `args`, as a shell started in its working folder
  // starts it: the command found as the shell finds it.
  ToolResult Start(const Way& way, const std::vector<std::string>& args,
                   const std::vector<std::string>& variables = {}) const {
    std::vector<std::string> line{"env", "-u", "LUNOR_APP_PATH"};
    if (!way.appPathVariable.empty()) line.push_back("LUNOR_APP_PATH=" + way.appPathVariable);
    const char* path = std::getenv("PATH");
    if (!way.onPath.empty()) {
      line.push_back("PATH=" + way.onPath + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    }
    line.insert(line.end(), variables.begin(), variables.end());
    line.insert(line.end(), {"sh", "-c", "cd \"$1\" && shift && exec \"$@\"", "sh",
                             way.workingFolder.string(), way.command});
    line.insert(line.end(), args.begin(), args.end());
    return RunTool(line);
  }

  std::unique_ptr<testsupport::TempFolder> elsewhere_;
  std::vector<Way> ways_;
};

TEST_F(WaysOfStartingTest, ARequestFindsItsProgramFolderHoweverTheProgramIsStarted) {
  for (const Way& way : ways_) {
    SCOPED_TRACE(way.what);
    const std::vector<std::string> before = Entries(elsewhere_->path());
    fs::remove(TouchstoneFile(kPart));
    const ToolResult run = Start(way, {"/T", std::string(kPart) + ",25,0,100"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(fs::is_regular_file(TouchstoneFile(kPart))) << "the file in the program folder";
    EXPECT_EQ(Entries(elsewhere_->path()), before) << "nothing written where it was started";
  }
}

TEST_F(WaysOfStartingTest, TheWindowStartsAndEndsHoweverTheProgramIsStarted) {
  for (const Way& way : ways_) {
    SCOPED_TRACE(way.what);
    testsupport::TempFolder shots("lunor_shots");
    const ToolResult run = Start(way, {"--screenshot", shots.path(), "1500", kPart},
                                 {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(fs::path(shots.path()) / "frmGraph.png"))
        << "the graph of " << kPart << " shown: " << run.output;
  }
}

}  // namespace
}  // namespace lunor::testing
