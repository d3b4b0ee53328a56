#pragma once
// Program state as start-up leaves it for a calculation, and slots filled as the part windows
// fill them: one typical part per family, each field open to change by a test.
#include <gtest/gtest.h>

#include "core/SpiceMain_Varaibles.h"
#include "platform/forms/Form.h"
#include "platform/host/HeadlessHost.h"
#include "support/slots.h"

namespace lunor::testing {

class CalcTest : public ::testing::Test {
protected:
  void SetUp() override { CalculationStart(); }
  void TearDown() override { vb::UnloadAll(); }

  vb::ScopedHost host_;
};

}  // namespace lunor::testing
