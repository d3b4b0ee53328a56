#pragma once
// A start of the program in a program folder of its own: a temporary folder that LUNOR_APP_PATH
// points at (with the disclaimer document and, optionally, the acceptance of this version), an
// empty settings store there, a scripted host, no windows and every variable at program start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"

namespace lunor::testing {

// Copies the data files of the built catalogue into a program folder of a test.
inline void CopyBuiltCatalogue(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(fs::path(LUNOR_PROGRAM_DIR))) {
    if (entry.path().extension() == ".Dat") {
      fs::copy_file(entry.path(), folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  ASSERT_TRUE(fs::exists(folder / "CBV.Dat")) << "build the catalogue first";
}

class StartUpTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    vb::UnloadAll();
    vb::CloseAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("lunor_startup_" + std::string(test->test_suite_name()) + "_" + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Rtf");
    appPath_ = folder_.string() + "/";
    setenv("LUNOR_APP_PATH", folder_.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_ / "settings.ini").c_str(), 1);
    vb::WriteAllText(appPath_ + "Rtf/Msg.rtf", kDisclaimerRtf);
  }

  void TearDown() override {
    vb::UnloadAll();
    vb::CloseAll();
    vb::App::SetCommandLine({});
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    std::filesystem::remove_all(folder_);
  }

  // The acceptance file of this version.
  std::string AcceptFile() const { return appPath_ + vb::App::VersionText() + ".Acc"; }
  void Accept() const { vb::WriteAllText(AcceptFile(), "Accepted Jan-01-2024\r\n"); }

  static constexpr const char* kDisclaimerRtf =
      "{\\rtf1\\ansi The plots are a guide to typical behaviour.\\par}";

  vb::ScopedHost host_;
  std::filesystem::path folder_;
  std::string appPath_;  // the program folder with its trailing "/"
};

}  // namespace lunor::testing
