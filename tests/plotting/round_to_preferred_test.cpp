// Rounding to the preferred axis values 1, 1.5, 2, 2.5, 3.5, 5, 7.5, 10 times a power of ten.
#include <gtest/gtest.h>

#include <cmath>

#include "plotting/Spice_Plots.h"

namespace lunor {
namespace {

// Runs a table of inputs through RoundToPreferred, checking the returned value and the step
// written to its second argument. Zero and negative inputs must give 1 with step 0.1; 1.0005 still
// counts as 1, while 1.003 goes up to 1.5.
TEST(RoundToPreferred, SnapsUpToThePreferredSeriesWithItsStep) {
  const struct {
    float value, result, step;
  } cases[] = {
      {1.2f, 1.5f, 0.1f},        {2.45f, 2.5f, 0.5f},     {3, 3.5f, 0.5f},
      {1000, 1000, 100},         {0, 1, 0.1f},            {-5, 1, 0.1f},
      {1.0005f, 1, 0.1f},        {1.003f, 1.5f, 0.1f},    {1.5f, 1.5f, 0.1f},
      {1.6f, 2, 0.2f},           {2, 2, 0.2f},            {2.2f, 2.5f, 0.5f},
      {2.6f, 3.5f, 0.5f},        {4, 5, 0.5f},            {6, 7.5f, 0.5f},
      {7.4f, 7.5f, 0.5f},        {7.6f, 10, 1},           {9.9f, 10, 1},
      {0.03f, 0.035f, 0.005f},   {0.001f, 0.001f, 1e-4f}, {4.7e-6f, 5e-6f, 5e-7f},
      {12345, 15000, 1000},      {3.3e-12f, 3.5e-12f, 5e-13f},
  };
  for (const auto& c : cases) {
    // No expected step is negative, so a call that leaves this unwritten fails below.
    float step = -1;
    const float value = c.value;
    // The tolerance scales with the result because results run from 3.5e-12 to 15000.
    EXPECT_NEAR(RoundToPreferred(value, step), c.result, c.result * 1e-6) << c.value;
    EXPECT_NEAR(step, c.step, c.step * 1e-5) << c.value;
    EXPECT_EQ(value, c.value);  // the value itself is left alone
  }
}

}  // namespace
}  // namespace lunor
