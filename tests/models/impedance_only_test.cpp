// A calculation for the impedance alone (a run that writes nothing but impedance files): the
// same impedance curves and resonance values as a whole calculation, and none of the curves
// such a run never writes computed.
#include <cmath>
#include <limits>

#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

class ImpedanceOnly : public CalcTest {};

struct Outcome {
  std::vector<float> zMag, esr, x, freq;
  float srf = 0, zAtSr = 0, iAtSr = 0, cAtSr = 0, eslAtSr = 0;
};

Outcome Calculate(Family family, CurveNeeds needs) {
  CalculationStart();
  Fill(family, 1);
  CommandLineSlot();
  BatchMode = vb::True;
  SeriesMode = vb::False;
  // What an earlier calculation left in the curves the run does not write.
  const float left = std::numeric_limits<float>::quiet_NaN();
  for (vb::Integer i = 0; i <= 601; ++i) {
    S11dBCurve(1, i) = S21dBCurve(1, i) = S11DegCurve(1, i) = S21DegCurve(1, i) = left;
    GCurve(1, i) = BCurve(1, i) = DvCurve(1, i) = left;
  }
  EXPECT_TRUE(CalculateAllPieces(needs));
  EXPECT_TRUE(CalculatingEverything()) << "the request ends with the calculation";
  Outcome o;
  o.zMag = Curve(ZMag, 1);
  o.esr = Curve(EsrCurve, 1);
  o.x = Curve(XCurve, 1);
  for (vb::Integer i = 0; i <= LastPt; ++i) o.freq.push_back(Freq(i));
  o.srf = SRF(1);
  o.zAtSr = ZatSR(1);
  o.iAtSr = ImaxAtSR(1);
  o.cAtSr = CatSR(1);
  o.eslAtSr = ESLatSR(1);
  return o;
}

TEST_F(ImpedanceOnly, SameImpedanceAndResonanceWithoutTheCurvesNotWritten) {
  for (Family family : {Family::Ceramic, Family::Film, Family::Tantalum}) {
    SCOPED_TRACE(static_cast<int>(family));
    const Outcome whole = Calculate(family, CurveNeeds::Everything);
    EXPECT_FALSE(std::isnan(S21dBCurve(1, 10)));
    EXPECT_FALSE(std::isnan(GCurve(1, 10)));

    const Outcome only = Calculate(family, CurveNeeds::Impedance);
    EXPECT_EQ(only.freq, whole.freq);
    EXPECT_EQ(only.zMag, whole.zMag);
    EXPECT_EQ(only.esr, whole.esr);
    EXPECT_EQ(only.x, whole.x);
    EXPECT_EQ(only.srf, whole.srf);
    EXPECT_EQ(only.zAtSr, whole.zAtSr);
    EXPECT_EQ(only.iAtSr, whole.iAtSr);
    EXPECT_EQ(only.cAtSr, whole.cAtSr);
    EXPECT_EQ(only.eslAtSr, whole.eslAtSr);
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      ASSERT_TRUE(std::isnan(S11dBCurve(1, i)) && std::isnan(S21DegCurve(1, i))) << i;
      ASSERT_TRUE(std::isnan(GCurve(1, i)) && std::isnan(BCurve(1, i))) << i;
    }
  }
}

}  // namespace
}  // namespace lunor
