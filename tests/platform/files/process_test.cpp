/*
 * Starts real programs through vb::StartProgram and checks its yes-or-no answer, plus the file a
 * started one makes.
 */
#include "platform/files/Process.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "files_fixture.h"

namespace {
using testing_files::TempFolder;

// Polls for a file that a started program creates (a generous while, then gives up).
bool AppearsEventually(const std::string& path) {
  // 600 tries 50 ms apart give about 30 seconds.
  for (int i = 0; i < 600; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(StartProgram, RunsTheProgramWithItsArguments) {
  if (!std::filesystem::exists("/usr/bin/touch")) GTEST_SKIP() << "no touch program here";
  TempFolder tmp;
  // The program is found whatever its case. The spaces must stay inside one argument, or touch
  // would make several files.
  EXPECT_TRUE(vb::StartProgram("/USR/BIN/TOUCH", {tmp / "made by touch.txt"}));
  EXPECT_TRUE(AppearsEventually(tmp / "made by touch.txt"));
}

TEST(StartProgram, FalseForWhatCannotRun) {
  TempFolder tmp;
  // The script line alone is not enough: mode 0644 leaves out the execute permission.
  std::string plain = tmp.Make("notes.txt", "#!/bin/sh\n");
  ::chmod(plain.c_str(), 0644);
  EXPECT_FALSE(vb::StartProgram(tmp / "missing"));
  EXPECT_FALSE(vb::StartProgram(plain));
  EXPECT_FALSE(vb::StartProgram(tmp.path()));
  EXPECT_FALSE(vb::StartProgram(""));
}

}  // namespace
