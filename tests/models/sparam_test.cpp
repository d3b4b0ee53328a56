// S-parameters of a part in series between two ports or in shunt across them, against the
// closed forms S11 = z / (z + 2), S21 = 2 / (z + 2) (series, z = Z / Z0) and
// S11 = -y / (y + 2), S21 = 2 / (y + 2) (shunt, y = Z0 / Z).
#include <cmath>
#include <complex>
#include <string>

#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;
using cplx = std::complex<double>;

// Calls the series and shunt routines directly with a resistance, a reactance, a slot and a point,
// then reads the result back from the shared dB and degree curves at that same slot and point.
// Expected values are worked out separately in complex doubles and turned into dB and degrees by
// small helpers. The last test runs the whole calculation on three parts instead, so there Z0 has
// to be set before each run.
class SParam : public CalcTest {};

double Db(cplx s) { return 20 * std::log10(std::abs(s)); }
double Deg(cplx s) { return std::arg(s) * 180 / std::acos(-1.0); }
// Angles compared modulo 360 (180 and -180 are the same direction).
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST_F(SParam, WorkedFiguresOfAMatchedResistance) {
  CalcSParamsSeries(50, 0, 1, 0);
  EXPECT_NEAR(S11dBCurve(1, 0), -9.5424, 1e-4);
  EXPECT_NEAR(S11DegCurve(1, 0), 0, 1e-4);
  EXPECT_NEAR(S21dBCurve(1, 0), -3.5218, 1e-4);
  EXPECT_NEAR(S21DegCurve(1, 0), 0, 1e-4);

  CalcSParamsShunt(50, 0, 1, 1);
  EXPECT_NEAR(S11dBCurve(1, 1), -9.5424, 1e-4);
  EXPECT_NEAR(S11DegCurve(1, 1), 180, 1e-4);
  EXPECT_NEAR(S21dBCurve(1, 1), -3.5218, 1e-4);
  EXPECT_NEAR(S21DegCurve(1, 1), 0, 1e-4);
}

TEST_F(SParam, ClosedFormsForSeriesAndShunt) {
  const struct {
    float R, X, z0;
  } cases[] = {
      {50, -50, 50}, {0.01f, -300, 50}, {0.02f, 15, 50}, {200, 0, 75},  {1, -1, 75},
      {0.005f, 0.1f, 50}, {1e4f, -2e4f, 50}, {3, 40, 75}, {0.3f, -1e-3f, 50},
  };
  for (const auto& c : cases) {
    // Z0 reaches the routines as shared state, not as an argument, so it must be set before either
    // call.
    Z0 = c.z0;
    const cplx Z(c.R, c.X);
    const cplx z = Z / double(c.z0), y = double(c.z0) / Z;
    const struct {
      bool series;
      cplx s11, s21;
    } modes[] = {{true, z / (z + 2.0), 2.0 / (z + 2.0)}, {false, -y / (y + 2.0), 2.0 / (y + 2.0)}};
    for (const auto& m : modes) {
      if (m.series) {
        CalcSParamsSeries(c.R, c.X, 2, 7);
      } else {
        CalcSParamsShunt(c.R, c.X, 2, 7);
      }
      const std::string what = (m.series ? "series " : "shunt ") + std::to_string(c.R) + " " +
                               std::to_string(c.X);
      EXPECT_NEAR(S11dBCurve(2, 7), Db(m.s11), 2e-4) << what;
      EXPECT_NEAR(S21dBCurve(2, 7), Db(m.s21), 2e-4) << what;
      EXPECT_LE(AngleGap(S11DegCurve(2, 7), Deg(m.s11)), 2e-3) << what;
      EXPECT_LE(AngleGap(S21DegCurve(2, 7), Deg(m.s21)), 2e-3) << what;
      // AngleGap ignores whole turns, so an angle of 270 would pass as -90 above; the stored range
      // needs its own check.
      for (float deg : {S11DegCurve(2, 7), S21DegCurve(2, 7)}) {
        EXPECT_GE(deg, -180) << what;
        EXPECT_LE(deg, 180) << what;
      }
    }
  }
}

TEST_F(SParam, CapacitorFarBelowResonance) {
  // 10 nF at 100 Hz: -j 159 kOhm.
  CalcSParamsSeries(0.01f, -1.5915e5f, 1, 0);
  // z is about -j3183, so S21 is about 2 / 3183, or -64 dB, and dividing by -j gives +90 degrees.
  EXPECT_LT(S21dBCurve(1, 0), -60);
  EXPECT_NEAR(S21DegCurve(1, 0), 90, 0.1);
  CalcSParamsShunt(0.01f, -1.5915e5f, 1, 0);
  EXPECT_NEAR(S21dBCurve(1, 0), 0, 0.01);
}

TEST_F(SParam, CalculatedSlotsArePassiveAndOnlyZ0ChangesThem) {
  for (bool series : {true, false}) {
    SetUp();
    Ceramic(1);
    Film(2);
    Tantalum(3);
    PieceCount = 3;
    CombineZ = vb::True;
    SeriesMode = series ? vb::True : vb::False;
    ASSERT_TRUE(CalculateAllPieces());
    for (vb::Integer p = 0; p <= 3; ++p) {
      for (vb::Integer i = 0; i <= LastPt; ++i) {
        ASSERT_LE(S11dBCurve(p, i), 1e-4) << p << " " << i;
        ASSERT_LE(S21dBCurve(p, i), 1e-4) << p << " " << i;
      }
    }
    // Taken before Z0 changes: the impedance must come back exactly equal, while the S-parameters
    // must differ.
    const auto z = Curve(ZMag, 2), s21 = Curve(S21dBCurve, 2), s11 = Curve(S11DegCurve, 0);
    Z0 = 75;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_EQ(Curve(ZMag, 2), z);
    EXPECT_NE(Curve(S21dBCurve, 2), s21);
    EXPECT_NE(Curve(S11DegCurve, 0), s11);
  }
}

}  // namespace
}  // namespace lunor
