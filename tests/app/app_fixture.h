#pragma once
// The built program run in a program folder of a test's own (LUNOR_APP_PATH), holding the
// catalogue, the disclaimer document and, unless a test says otherwise, its acceptance.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_folder.h"
#include "support/run_program.h"

namespace lunor::testing {

inline constexpr const char* kPart = "C0805C104K5RAC";

class ProgramTest : public ProgramFolderTest {
protected:
  ProgramTest() : ProgramFolderTest("app", Script::MayBeLeft) {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyBuiltCatalogue(folder_);
    std::filesystem::create_directories(folder_ / "Rtf");
    std::filesystem::copy_file(std::filesystem::path(LUNOR_PROGRAM_DIR) / "Rtf" / "Msg.rtf",
                               folder_ / "Rtf" / "Msg.rtf");
    std::filesystem::create_directories(folder_ / "CKTs" / "NetList");
    Accept();
  }

  // The Touchstone file a request writes by default.
  std::filesystem::path TouchstoneFile(const std::string& name) const {
    return folder_ / "CKTs" / "Touchstone" / (name + ".z1p");
  }

  // Every entry below a folder, as paths relative to it.
  static std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      names.push_back(std::filesystem::relative(e.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace lunor::testing
