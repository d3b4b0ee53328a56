#pragma once
// A program folder of its own for command-line runs: a temporary folder LUNOR_APP_PATH points at,
// holding copies of the built catalogue's data files and the acceptance of this version, with a
// scripted host and every variable at program start. Part numbers used by the tests are real
// catalogue part numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmSplash.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"
#include "startup_fixture.h"

namespace lunor::testing {

// One part of each family, all in the catalogue.
inline constexpr const char* kCeramicPN = "C0805C104K5RAC";   // X7R, 100 nF, 50 V
inline constexpr const char* kTantalumPN = "W610C106M016AT";  // MnO2, 10 uF, 16 V
inline constexpr const char* kFilmPN = "ZEJ5.7_102J50";       // PEN, 1 nF, 50 V

class CommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    vb::UnloadAll();
    vb::CloseAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("lunor_cmdline_" + std::string(test->test_suite_name()) + "_" + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    appPath_ = folder_.string() + "/";
    CopyBuiltCatalogue(folder_);
    setenv("LUNOR_APP_PATH", folder_.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_ / "settings.ini").c_str(), 1);
    vb::WriteAllText(appPath_ + vb::App::VersionText() + ".Acc", "Accepted Jan-01-2024\r\n");
  }

  void TearDown() override {
    EXPECT_TRUE(host_.AllAnswered()) << "a scripted question was not asked";
    vb::UnloadAll();
    vb::CloseAll();
    vb::App::SetCommandLine({});
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    std::filesystem::remove_all(folder_);
  }

  // Starts the program with these arguments as main does (the splash window's load runs the
  // start-up); true when the run ended the program.
  static bool Run(const std::vector<std::string>& args) {
    vb::App::SetCommandLine(args);
    try {
      frmSplash();
    } catch (const vb::ProgramEnd&) {
      return true;
    }
    return false;
  }

  // An ordinary start, then the command line given (the request routines are run by
  // ParseCommandLine; nothing is calculated or written).
  static void StartThenParse(const std::vector<std::string>& args) {
    StartUp();
    vb::App::SetCommandLine(args);
    ParseCommandLine();
  }

  static std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> out;
    const std::string text = vb::ReadAllText(path);
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      out.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    return out;
  }

  vb::ScopedHost host_;
  std::filesystem::path folder_;
  std::string appPath_;  // the program folder with its trailing "/"
};

}  // namespace lunor::testing
