#pragma once
// A program folder of a test's own: a temporary folder named after the test that LUNOR_APP_PATH
// points at, with the settings store in it, and copies of the built program folder's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"
#include "support/records.h"
#include "support/temp_folder.h"

namespace lunor::testing {

// Copies the files of the built program folder whose names end in `extension`, from its
// subfolder `sub` ("" for the folder itself) into the same place under `folder`.
inline void CopyBuiltFilesEndingIn(const std::filesystem::path& folder, const std::string& sub,
                                   const std::string& extension) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(fs::path(LUNOR_PROGRAM_DIR) / sub)) {
    if (entry.path().extension() == extension) {
      fs::copy_file(entry.path(), folder / sub / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

// Copies the built program folder into `folder`, all but the program's own code: the
// executable and its window module run from where they were built, and LUNOR_APP_PATH points
// them at the copy. (Copies of the code filled the temporary folder when many tests ran at once.)
inline void CopyBuiltProgramData(
    const std::filesystem::path& folder,
    std::filesystem::copy_options options = std::filesystem::copy_options::none) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
    const fs::path name = entry.path().filename();
    if (name == "LUNOR_Spice" || name == "LUNOR_Spice_Qt.so") continue;
    fs::copy(entry.path(), folder / name, options | fs::copy_options::recursive);
  }
}

// Copies the data files of the built catalogue into a program folder of a test.
inline void CopyBuiltCatalogue(const std::filesystem::path& folder) {
  CopyBuiltFilesEndingIn(folder, "", ".Dat");
  ASSERT_TRUE(std::filesystem::exists(folder / "CBV.Dat")) << "build the catalogue first";
}

// Copies the named files of the built program folder into `folder`.
inline void CopyBuiltFiles(const std::filesystem::path& folder,
                           std::span<const char* const> names) {
  namespace fs = std::filesystem;
  const fs::path built = LUNOR_PROGRAM_DIR;
  for (const char* name : names) {
    ASSERT_TRUE(fs::exists(built / name)) << "build the catalogue first: " << name;
    fs::copy_file(built / name, folder / name);
  }
}

// A test run in a program folder of its own (a unique "lunor_<kind>_XXXXXX"), with a
// scripted host, no windows, no command line and every variable at program start; the folder
// and the environment are cleared again afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
  // Whether the test fails when a scripted answer is left unasked.
  enum class Script { MustBeUsed, MayBeLeft };

  explicit ProgramFolderTest(std::string kind, Script script = Script::MustBeUsed)
      : kind_(std::move(kind)), script_(script) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    vb::UnloadAll();
    vb::CloseAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    temp_ = std::make_unique<testsupport::TempFolder>("lunor_" + kind_);
    folder_ = temp_->path();
    appPath_ = folder_.string() + "/";
    setenv("LUNOR_APP_PATH", folder_.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_ / "settings.ini").c_str(), 1);
  }

  void TearDown() override {
    if (script_ == Script::MustBeUsed) {
      EXPECT_TRUE(host_.AllAnswered()) << "a scripted question was not asked";
    }
    vb::UnloadAll();
    vb::CloseAll();
    vb::App::SetCommandLine({});
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    temp_.reset();
  }

  // The acceptance file of this version, and the disclaimer accepted.
  std::string AcceptFile() const { return appPath_ + vb::App::VersionText() + ".Acc"; }
  void Accept() const { vb::WriteAllText(vb::OutputPath(AcceptFile()), "Accepted Jan-01-2024\r\n"); }

  // Every record of a file of the program folder, record 1 first.
  template <class Rec>
  std::vector<Rec> ReadRecords(const std::string& name) const {
    return ReadRecordFile<Rec>(appPath_ + name);
  }

  // Writes the records over a file of the program folder from record 1 on; records past them
  // stay.
  template <class Rec>
  void PutRecords(const std::string& name, const std::vector<Rec>& records) const {
    PutRecordFile(appPath_ + name, records);
  }

  // A file of the program folder holding just these records.
  template <class Rec>
  void WriteRecords(const std::string& name, const std::vector<Rec>& records) const {
    std::filesystem::remove(folder_ / name);
    PutRecords(name, records);
  }

  vb::ScopedHost host_;
  std::filesystem::path folder_;
  std::string appPath_;  // the program folder with its trailing "/"

private:
  std::unique_ptr<testsupport::TempFolder> temp_;
  std::string kind_;
  Script script_;
};

}  // namespace lunor::testing
