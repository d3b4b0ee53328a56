// The program folder is one plain whole path, however the program was started or the folder was
// named: the executable named "./LUNOR_Spice" from inside its folder, or LUNOR_APP_PATH relative
// to the working folder, with a doubled "/", a "." or a ".." level, or through a link (kept as
// named: the link is the way a person chose to the folder).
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
    vb::App::SetExecutable("");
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

TEST_F(AppPathTest, TheFolderOfAProgramStartedByARelativeNameIsOnePlainWholePath) {
  unsetenv("LUNOR_APP_PATH");
  const struct {
    const char* what;
    fs::path workingFolder;
    std::string started;
  } cases[] = {
      {"./LUNOR_Spice from inside", folder_, "./LUNOR_Spice"},
      {"LUNOR_Spice from inside", folder_, "LUNOR_Spice"},
      {"from above", top_, "LUNOR Spice/LUNOR_Spice"},
      {"from above with ./", top_, "./LUNOR Spice/./LUNOR_Spice"},
      {"by a .. level", top_ / "x", "../LUNOR Spice//LUNOR_Spice"},
      {"by its whole path", cwd_, (folder_ / "LUNOR_Spice").string()},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::chdir(c.workingFolder.c_str()), 0) << c.what;
    vb::App::SetExecutable(c.started);
    EXPECT_EQ(vb::App::Path(), folder_.string() + "/") << c.what << ": " << c.started;
  }
}

}  // namespace
