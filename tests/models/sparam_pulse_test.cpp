// The pulse response: the time axis, the volts per ampere, and the per-decade table the time
// plots scale by.
#include <cmath>

#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

class PulseResponse : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    BatchMode = vb::True;
  }
  // A 1 µF C0G chip with 10 mOhm: nearly ideal.
  static void IdealMicrofarad(vb::Integer p) {
    Ceramic(p);
    Diel(p) = "C0G";
    DielCode(p) = "G";
    CapPF(p) = 1e6f;
    AuxCapPF(p) = 0;
  }
};

TEST_F(PulseResponse, TableOfAFiveDecadeSweep) {
  IdealMicrofarad(1);
  Fstart = 1000;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_EQ(TimePts, 250);
  EXPECT_EQ(TimeDecades, 5);
  EXPECT_EQ(TimeDecade, 1);
  EXPECT_NEAR(TimeList(0), 1e-8, 1e-14);
  EXPECT_NEAR(TimeList(250), 1e-3, 1e-9);
  for (vb::Integer m = 1; m <= 250; ++m) ASSERT_GT(TimeList(m), TimeList(m - 1)) << m;
  // Rows 5..1 are filled at the points 200, 150, 100, 50 and 0: the decade ends at 1e-7 s ..
  // 1e-3 s.
  const double ends[] = {0, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
  for (vb::Integer k = 1; k <= 5; ++k) {
    EXPECT_NEAR(PulseDecTbl(k, 2), ends[k], ends[k] * 1e-5) << k;
    // Running maxima, rounded up to preferred values, with their axis steps.
    EXPECT_GE(PulseDecTbl(k, 0), DvCurve(1, static_cast<vb::Integer>(250 - 50 * (k - 1)))) << k;
    EXPECT_GT(PulseDecVal(k, 0), 0) << k;
    EXPECT_LE(PulseDecVal(k, 0), PulseDecTbl(k, 0) / 5) << k;
    if (k > 1) {
      EXPECT_LE(PulseDecTbl(k, 0), PulseDecTbl(k - 1, 0)) << k;
    }
  }
}

TEST_F(PulseResponse, IdealCapacitorChargesLinearly) {
  IdealMicrofarad(1);
  Fstart = 1000;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  // About ESR + t / C: 1000 V/A after 1 ms (the C0G capacitance is 2.5 % lower at 100 MHz).
  EXPECT_NEAR(DvCurve(1, 250), 1000, 15);
  EXPECT_NEAR(DvCurve(1, 150), 10, 0.3);  // t = 10 µs
  EXPECT_LT(DvCurve(1, 0), 0.1);
  for (vb::Integer m = 1; m <= 250; ++m) ASSERT_GT(DvCurve(1, m), DvCurve(1, m - 1)) << m;
}

TEST_F(PulseResponse, LaterSlotsOnlyRaiseTheTable) {
  // Slot 2 (1 µF) builds more volts per ampere than slot 1 (10 µF); its capacitance is lower.
  // (An electrolytic has its pulse response only outside batch runs.)
  BatchMode = vb::False;
  Tantalum(1);
  Fstart = 1000;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  const float cap1 = PulseDecTbl(1, 1), dv1 = PulseDecTbl(1, 0);
  IdealMicrofarad(2);
  PieceCount = 2;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(PulseDecTbl(1, 1), cap1);
  EXPECT_GT(PulseDecTbl(1, 0), dv1);
}

}  // namespace
}  // namespace lunor
