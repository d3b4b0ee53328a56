#pragma once
// The platform tests' temporary folders, and a check for raised run-time errors.
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include "platform/vb/Types.h"

namespace testing_files {

using TempFolder = testsupport::TempFolder;

// Runs the action and expects it to raise the run-time error with that number.
template <class Action>
void ExpectVbError(int number, Action action) {
  try {
    action();
    ADD_FAILURE() << "no error raised, expected " << number;
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), number) << e.Description();
  }
}

}  // namespace testing_files
