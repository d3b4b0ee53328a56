// Logarithms, rounding, phase, bias factor and the small numeric helpers.
#include <cmath>
#include <limits>

#include "core/Spice_Qov_VB.h"
#include "core/utils_fixture.h"
#include "platform/vb/Types.h"

namespace lunor {
namespace {

using testing::ProgramStateTest;
using vb::Single;

class UtilsNumbers : public ProgramStateTest {};

TEST_F(UtilsNumbers, LeadingNumberReadsTheNumberAtTheStart) {
  // Blanks inside the number are skipped, so " 1 2 3" reads as 123, while a tab ends it. An
  // exponent letter without digits is dropped, a second decimal point ends the number, and a text
  // with no number at its start gives 0.
  const std::pair<const char*, double> cases[] = {
      {"2000WVDC", 2000}, {" 1 2 3", 123},  {"-.5x", -0.5},  {"&H10", 0},    {"1.5E-03", 0.0015},
      {"2E", 2},          {"abc", 0},       {"1\t2", 1},    {"3D2", 300},   {"1.2.3", 1.2},
      {"", 0},            {"+7 V", 7},      {"1e3", 1000},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), value) << text;
}

TEST_F(UtilsNumbers, Log10AndPow10StayWithinTheirLimits) {
  struct Case {
    Single x, log10, pow10;
  };
  // Log10 gives 0 for zero and negative values where the true logarithm does not exist. Pow10
  // holds its exponent between -37 and 37, which keeps the result inside a Single: 40 and 1000
  // both give 1e37.
  const Case cases[] = {
      {0, 0, 1},          {-5, 0, 1e-5f},     {1000, 3, 1e37f},  // Pow10(1000) is clamped
      {40, 1.60206f, 1e37f}, {-40, 0, 1e-37f}, {2, 0.30103f, 100},
      {37, 1.5682017f, 1e37f}, {-37, 0, 1e-37f}, {0.5f, -0.30103f, 3.1622777f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(Log10(c.x), c.log10, 1e-5);
    EXPECT_FLOAT_EQ(Pow10(c.x), c.pow10);
  }
  EXPECT_FLOAT_EQ(Pow10(-2), 0.01f);
  // NaN fails every ordinary comparison, yet it has to end at the lower limit too.
  EXPECT_FLOAT_EQ(Pow10(std::numeric_limits<Single>::quiet_NaN()), 1e-37f);
}

TEST_F(UtilsNumbers, RoundSngRoundsAnExactHalfDown) {
  struct Case {
    Single x;
    vb::Integer n;
    Single expected;
  };
  // An exact half goes towards minus infinity: 2.5 becomes 2 and -2.5 becomes -3. A negative n
  // rounds left of the decimal point, so 350 with n = -2 is exactly 3.5 hundreds and gives 300,
  // while 351 gives 400.
  const Case cases[] = {
      {2.5f, 0, 2},     {-2.5f, 0, -3},     {-2.3f, 0, -2},     {2.7f, 0, 3},
      {3.5f, 0, 3},     {0.125f, 2, 0.12f}, {250, -2, 200},     {0, 3, 0},
      {1.23456f, 3, 1.235f}, {350, -2, 300}, {351, -2, 400},     {1e30f, 5, 1e30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " to " << c.n);
    EXPECT_FLOAT_EQ(RoundSng(c.x, c.n), c.expected);
  }
}

TEST_F(UtilsNumbers, RoundDblRoundsAnExactHalfDownAndDropsHugeMagnitudes) {
  EXPECT_DOUBLE_EQ(RoundDbl(2.5, 0), 2);
  EXPECT_DOUBLE_EQ(RoundDbl(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(RoundDbl(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(RoundDbl(2.675, 1), 2.7);
  // RoundSng hands 1e30 back unchanged, but here a huge value turns into 0, so the two cannot be
  // swapped for large numbers.
  EXPECT_DOUBLE_EQ(RoundDbl(1e100, 30), 0);
  EXPECT_DOUBLE_EQ(RoundDbl(0, 5), 0);
}

TEST_F(UtilsNumbers, RoundUpIntAndFracPart) {
  struct Case {
    Single x;
    vb::Integer expected;
  };
  // This is no plain ceiling. The figures follow from rounding to the nearest whole number, halves
  // to even, and adding 1 if there was a fraction: 2.3 goes to 2 and then 3, 2.7 to 3 and then 4,
  // -2.7 to -3 and then -2.
  const Case cases[] = {{3, 3},   {2.3f, 3},   {2.5f, 3},   {2.7f, 4},
                        {3.5f, 5}, {-2.3f, -1}, {-2.7f, -2}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundUpInt(c.x), c.expected) << c.x;
  // The fraction is counted up from the next lower whole number: -1.25 is -2 + 0.75.
  EXPECT_FLOAT_EQ(FracPart(-1.25f), 0.75f);
  EXPECT_FLOAT_EQ(FracPart(2.5f), 0.5f);
}

TEST_F(UtilsNumbers, PhaseAngleCoversMinusHalfPiToThreeHalvesPi) {
  // Taken from the program's Single value, so the expected angles carry the same rounding.
  const double pi = Pi;
  struct Case {
    Single re, im;
    double expected;
  };
  // With a negative real part the angle runs on past pi: (-1, -1) gives 5/4 pi and not -3/4 pi.
  // The origin has no angle of its own and gives -pi / 2.
  const Case cases[] = {{0, 0, -pi / 2},     {0, 1, pi / 2},   {-1, 0, pi},
                        {-1, -1, 5 * pi / 4}, {1, -1, -pi / 4}, {1, 1, pi / 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.re << ", " << c.im);
    EXPECT_NEAR(PhaseAngle(c.re, c.im), c.expected, 1e-6);
  }
}

TEST_F(UtilsNumbers, WrapAngle180) {
  struct Case {
    Single angle, expected;
  };
  // Angles already from -180 to 180 keep their fraction, as 45.5 does. Others are rounded to whole
  // degrees first: 725.4 becomes 725, less 720 is 5. For 1e10 the remainder after full turns is
  // 280, which wraps to -80.
  const Case cases[] = {{190, -170}, {-190, 170},   {725.4f, 5},     {360, 0},  {180, 180},
                        {-180, -180}, {-725.6f, -6}, {45.5f, 45.5f}, {1e10f, -80}};
  for (const Case& c : cases) {
    Single a = c.angle;
    WrapAngle180(a);
    EXPECT_FLOAT_EQ(a, c.expected) << c.angle;
  }
}

TEST_F(UtilsNumbers, BiasRatioFactorOfSlotPc) {
  Pc = 2;
  CapV20(2) = 10;
  // Zero bias must still give a finite factor.
  BiasV(2) = 0;
  EXPECT_FLOAT_EQ(BiasRatioFactor(), 10);
  BiasV(2) = 10;
  EXPECT_NEAR(BiasRatioFactor(), 0.8, 1e-5);
  BiasV(2) = 20;
  EXPECT_NEAR(BiasRatioFactor(), 0.4, 1e-5);
}

TEST_F(UtilsNumbers, WithinToleranceIncludesBothBounds) {
  EXPECT_EQ(WithinTolerance(1.1f, 1, 0.1f), vb::True);
  EXPECT_EQ(WithinTolerance(0.9f, 1, 0.1f), vb::True);
  EXPECT_EQ(WithinTolerance(1.2f, 1, 0.1f), vb::False);
  EXPECT_EQ(WithinTolerance(5, 5, 0), vb::True);
}

TEST_F(UtilsNumbers, BitIsSetAcceptsBitsZeroToThirty) {
  EXPECT_EQ(BitIsSet(5, 0), vb::True);
  EXPECT_EQ(BitIsSet(5, 1), vb::False);
  EXPECT_EQ(BitIsSet(5, 2), vb::True);
  EXPECT_EQ(BitIsSet(0x40000000, 30), vb::True);
  // Bit 31 is set in -1, but it lies outside the accepted bits, so the answer is False and no
  // error.
  EXPECT_EQ(BitIsSet(-1, 31), vb::False);
  EXPECT_EQ(BitIsSet(-1, -1), vb::False);
}

TEST_F(UtilsNumbers, IncIntAndDecIntStayInTheIntegerRange) {
  EXPECT_EQ(IncInt(1), 2);
  EXPECT_EQ(DecInt(1), 0);
  try {
    // 32767 is the largest Integer; the step beyond must raise an error and not wrap round to
    // -32768.
    IncInt(32767);
    FAIL() << "no overflow";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::Overflow);
  }
  vb::Integer a = 1, b = 2;
  SwapInt(a, b);
  EXPECT_EQ(a, 2);
  Single x = 1.5f, y = -3;
  SwapSng(x, y);
  EXPECT_FLOAT_EQ(x, -3);
}

TEST_F(UtilsNumbers, LogAxisIndexByDecadesAboveTheSelectedOne) {
  PtsPerDecade = 50;
  TimeDecades = 5;
  struct Case {
    vb::Integer timeDecade;  // k = 5 - timeDecade
    Single t;
    double expected;
  };
  // The axis starts at 140 / 10^k, and the index is 50 * log10(t / start), held at 0 below the
  // start. For k = 1 the start is 14, so t = 140 is one decade up and gives 50.
  const Case cases[] = {
      {5, 100, 0},   {5, 1400, 50},  {5, 1, 0},                       // k = 0
      {4, 10, 0},    {4, 14, 0},     {4, 70, 50 * std::log10(5.0)},   // k = 1
      {4, 140, 50},  {4, 1400, 100},
      {3, 1, 0},     {3, 1.4f, 0},   {3, 14, 50}, {3, 140, 100}, {3, 1400, 150},  // k = 2
      {2, 1.4f, 50}, {2, 2.8f, 50 * (1 + std::log10(2.0))},                      // k = 3
      {6, 1400, 50},  // more decades selected than found: as k = 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "decade " << c.timeDecade << ", t " << c.t);
    TimeDecade = c.timeDecade;
    EXPECT_NEAR(LogAxisIndex(c.t), c.expected, 1e-3);
  }
}

}  // namespace
}  // namespace lunor
