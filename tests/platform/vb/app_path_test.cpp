// The program folder is one plain whole path, however the folder was named: LUNOR_APP_PATH
// relative to the working folder, with a doubled "/", a "." or a ".." level (the system's "..",
// also after a link), or through a link (kept as named: the link is the way a person chose to
// the folder). Without the variable it is the real folder of the program the system runs; the
// ways of starting it (a link, PATH) are tested on the built program in tests/app.
#include "platform/vb/App.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

class AppPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    cwd_ = here;
    char pattern[] = "/tmp/lunor_app_path_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    top_ = pattern;
    folder_ = top_ / "LUNOR Spice";
    fs::create_directories(folder_);
    fs::create_directories(top_ / "x");
    fs::create_directory_symlink(folder_, top_ / "link");
    if (const char* env = std::getenv("LUNOR_APP_PATH")) saved_ = env;
  }
  void TearDown() override {
    EXPECT_EQ(::chdir(cwd_.c_str()), 0);
    if (saved_.empty()) {
      unsetenv("LUNOR_APP_PATH");
    } else {
      setenv("LUNOR_APP_PATH", saved_.c_str(), 1);
    }
    fs::remove_all(top_);
  }
  std::string cwd_, saved_;
  fs::path top_, folder_;
};

TEST_F(AppPathTest, TheFolderNamedByTheEnvironmentIsOnePlainWholePath) {
  const std::string plain = folder_.string() + "/";
  const struct {
    const char* what;
    fs::path workingFolder;
    std::string named;
    std::string path;
  } cases[] = {
      {"whole", cwd_, folder_.string(), plain},
      {"whole with its slash", cwd_, plain, plain},
      {"./ from inside", folder_, "./", plain},
      {". from inside", folder_, ".", plain},
      {"relative", top_, "LUNOR Spice/", plain},
      {"./ and relative", top_, "./LUNOR Spice/", plain},
      {"doubled slash", cwd_, folder_.string() + "//", plain},
      {"doubled slash within", cwd_, top_.string() + "//LUNOR Spice", plain},
      {"a . level", cwd_, folder_.string() + "/./", plain},
      {"a .. level", cwd_, (top_ / "x" / ".." / "LUNOR Spice").string() + "/", plain},
      {"a link, kept as named", cwd_, (top_ / "link").string() + "/./", (top_ / "link").string() + "/"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::chdir(c.workingFolder.c_str()), 0) << c.what;
    setenv("LUNOR_APP_PATH", c.named.c_str(), 1);
    EXPECT_EQ(vb::App::Path(), c.path) << c.what << ": " << c.named;
    EXPECT_EQ(vb::App::HelpFile(), c.path + "Lunor_Sp.HLP") << c.what;
  }
}

TEST_F(AppPathTest, ADotDotLevelAfterALinkIsTheFolderAboveTheLinksTarget) {
  // a/link leads to b/c; the program folder is b/P, beside the link's target. A ".." level then
  // means what the system means by it: b/c's folder above, not a's.
  fs::create_directories(top_ / "a");
  fs::create_directories(top_ / "b" / "c");
  fs::create_directories(top_ / "b" / "P");
  fs::create_directory_symlink(top_ / "b" / "c", top_ / "a" / "link");
  fs::create_directory_symlink(top_ / "b" / "P", top_ / "b" / "Plink");
  const std::string real = (top_ / "b" / "P").string() + "/";
  const struct {
    const char* what;
    fs::path workingFolder;
    std::string named;
    std::string path;
  } cases[] = {
      {"whole", cwd_, (top_ / "a" / "link" / ".." / "P").string(), real},
      {"whole, its slash and a . level", cwd_,
       (top_ / "a" / "link" / ".." / "." / "P").string() + "//", real},
      {"relative", top_ / "a", "link/../P", real},
      {"two levels down the link, two up", top_ / "a", "link/../c/../P/", real},
      {"from inside the link's target", top_ / "a" / "link", "../P", real},
      // A link after the last ".." is the way a person chose to the folder: kept as named.
      {"a link after it", top_ / "a", "link/../Plink", (top_ / "b" / "Plink").string() + "/"},
      // Where the system cannot follow the path, it is spelled plainly.
      {"not there", cwd_, (top_ / "gone" / ".." / "P").string(), (top_ / "P").string() + "/"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::chdir(c.workingFolder.c_str()), 0) << c.what;
    setenv("LUNOR_APP_PATH", c.named.c_str(), 1);
    EXPECT_EQ(vb::App::Path(), c.path) << c.what << ": " << c.named;
  }
}

TEST_F(AppPathTest, WithoutTheVariableTheFolderIsTheRealFolderOfTheRunningProgram) {
  unsetenv("LUNOR_APP_PATH");
  // Wherever the working folder is: this test program's own folder, found by the system.
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  const std::string expected = fs::path(self).parent_path().string() + "/";
  for (const fs::path& here : {fs::path(cwd_), folder_, top_ / "link"}) {
    ASSERT_EQ(::chdir(here.c_str()), 0) << here;
    EXPECT_EQ(vb::App::Path(), expected) << "started in " << here;
  }
}

}  // namespace
