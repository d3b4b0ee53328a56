#pragma once
// A start of the program in a program folder of its own: a temporary folder that LUNOR_APP_PATH
// points at (with the disclaimer document and, optionally, the acceptance of this version), an
// empty settings store there, a scripted host, no windows and every variable at program start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "support/program_folder.h"

namespace lunor::testing {

class StartUpTest : public ProgramFolderTest {
protected:
  StartUpTest() : ProgramFolderTest("startup", Script::MayBeLeft) {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(folder_ / "Rtf");
    vb::WriteAllText(vb::OutputPath(appPath_ + "Rtf/Msg.rtf"), kDisclaimerRtf);
  }

  static constexpr const char* kDisclaimerRtf =
      "{\\rtf1\\ansi The plots are a guide to typical behaviour.\\par}";
};

}  // namespace lunor::testing
