#pragma once
// A test starts from program start, with Pi set as start-up sets it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/SpiceMain_Varaibles.h"

namespace lunor::testing {

class ProgramStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    Pi = static_cast<vb::Single>(4 * std::atan(1.0));
  }
};

}  // namespace lunor::testing
