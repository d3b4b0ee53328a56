// The ceramic model against the worked figures of its corrections: capacitance versus frequency,
// temperature and bias, the resistance corner, the 120 Hz rating of large parts, paralleled
// pieces and the lead resistance.
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

class CermModel : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    BatchMode = vb::True;  // no graph window needed
    Ceramic(1);
  }
  // CActCurve relative to the part's rated capacitance at the point nearest f.
  static double CapRatio(double f) { return CActCurve(1, PointAt(f)) / (CapPF(1) * 1e-12); }
};

TEST_F(CermModel, X7RCapacitanceFollowsFrequency) {
  Fstart = 10;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  ASSERT_NEAR(Freq(0), 10, 1e-4);
  const struct {
    double f, ratio;
  } cases[] = {{10, 1.0163}, {50, 1.0163}, {1e3, 1.0}, {1e7, 0.88}, {5e7, 0.88}, {1e8, 0.88}};
  for (const auto& c : cases) EXPECT_NEAR(CapRatio(c.f), c.ratio, 2e-5) << c.f;
}

TEST_F(CermModel, TemperatureFactorsOfTheDielectrics) {
  struct Case {
    const char* diel;
    vb::Integer T;
    double factor;
  };
  const Case cases[] = {
      {"X7R", 125, 0.86},    {"X7R", -55, 0.9104}, {"X5R", 85, 0.859},  {"X5R", 0, 0.99125},
      {"Y5V", 85, 0.6},      {"Y5V", -100, 0.1},   {"Z5U", 10, 0.97125}, {"C0G", 125, 0.998},
      {"C0G", -55, 1.0016},  {"X8L", 150, 0.7661}, {"X8L", -55, 0.9747},
  };
  for (const Case& c : cases) {
    auto run = [&c, this](vb::Integer T) {
      SetUp();
      Diel(1) = c.diel;
      TempC(1) = T;
      MaxTemp(1) = 200;
      EXPECT_TRUE(CalculateAllPieces());
      return CapRatio(1000);
    };
    const double at25 = run(25);
    EXPECT_NEAR(run(c.T) / at25, c.factor, 5e-4) << c.diel << " " << c.T;
  }
}

TEST_F(CermModel, X8LTemperatureFactor) {
  const struct {
    vb::Integer T;
    float percent;
  } cases[] = {{25, 0}, {-55, -2.53f}, {85, -4.59f}, {150, -23.39f}};
  for (const auto& c : cases) {
    TempC(3) = c.T;
    EXPECT_NEAR(X8LTempFactor(3), c.percent, 0.005) << c.T;
  }
  TempC(3) = 85;
  const float p = X8LTempFactor(3);
  EXPECT_FLOAT_EQ(p, static_cast<float>(std::round(p * 1e6) / 1e6));  // six decimals
}

TEST_F(CermModel, BiasFactors) {
  struct Case {
    float bias;
    double factor;
  };
  const Case cases[] = {{0, 1}, {5, 0.9}, {10, 0.8}, {20, 0.4}, {40, 0.2}, {100, 0.1}};
  double unbiased = 0;
  for (const Case& c : cases) {
    SetUp();
    CapV20(1) = 10;
    BiasV(1) = c.bias;
    ASSERT_TRUE(CalculateAllPieces());
    if (c.bias == 0) unbiased = CapRatio(1000);
    EXPECT_NEAR(CapRatio(1000) / unbiased, c.factor, 1e-5) << c.bias;
    if (c.bias > 10) {
      EXPECT_NEAR(SeriesR(1), c.factor, 1e-6) << c.bias;
    }
  }
  // At or below 1 V the bias does nothing.
  SetUp();
  CapV20(1) = 1;
  BiasV(1) = 25;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_NEAR(CapRatio(1000), 1.0, 1e-5);
}

// The resistance corner F0 and slope n, recovered from two grid points on either side of the
// corner: Rf / R0 - 1 = 10^(|log F0 - x| - n).
struct Corner {
  double f0, n;
};
Corner CornerFromCurve(double below, double above) {
  const double r0 = ModelAux(1);
  const vb::Integer iLo = PointAt(below), iHi = PointAt(above);
  const double lo = std::log10(RfCurve(1, iLo) / r0 - 1);
  const double hi = std::log10(RfCurve(1, iHi) / r0 - 1);
  const double xLo = std::log10(Freq(iLo)), xHi = std::log10(Freq(iHi));
  const double n = ((xHi - xLo) - lo - hi) / 2;
  const double logF0 = (lo - hi + xLo + xHi) / 2;
  return {std::pow(10, logF0), n};
}

TEST_F(CermModel, ResistanceCorner) {
  struct Case {
    const char* diel;
    float capPF, esl, capV20;
    double f0, n;
  };
  const Case cases[] = {
      {"C0G", 100, 0.5f, 0, 99.5e6, 1.155},       // above the 80 MHz knee: pulled towards it
      {"C0G", 100, 0.5f, 1, 227e6, 1.155},        // CapV20 = 1: a 200 MHz knee
      {"C0G", 10000, 1.0f, 0, 50.33e6, 1.575},    // below the knee: the resonance itself
      {"X7R", 100000, 0.5f, 0, 22.51e6, 1.5},
  };
  for (const Case& c : cases) {
    SetUp();
    Diel(1) = c.diel;
    DielCode(1) = std::string(c.diel) == "C0G" ? "G" : "R";
    CapPF(1) = c.capPF;
    ESL(1) = c.esl;
    CapV20(1) = c.capV20;
    Fstart = 1e4f;
    Fstop = 1e10f;
    ASSERT_TRUE(CalculateAllPieces());
    const Corner k = CornerFromCurve(c.f0 / 30, c.f0 * 30);
    EXPECT_NEAR(k.f0, c.f0, c.f0 * 0.003) << c.diel << " " << c.capPF;
    EXPECT_NEAR(k.n, c.n, 1e-3) << c.diel << " " << c.capPF;
    EXPECT_NEAR(CerAux(1), 1 + std::pow(10, -c.n), 1e-6);
    EXPECT_NEAR(ModelAux(1) * CerAux(1), ESRTemp(1), 1e-7);
  }
}

TEST_F(CermModel, LargePartsAreRatedAt120Hz) {
  Diel(1) = "X5R";
  DielCode(1) = "P";
  CapPF(1) = 2.2e7f;
  Fstart = 10;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  // The grid point nearest 120 Hz is 10^2.08 = 120.2 Hz.
  EXPECT_NEAR(CActCurve(1, PointAt(120)), 22e-6, 22e-6 * 1e-4);
  EXPECT_NEAR(CapRatio(1000), 1 / 1.015931, 1e-5);

  // 10 µF is not above 10 µF: rated at 1 kHz as every smaller part.
  SetUp();
  Diel(1) = "X5R";
  CapPF(1) = 1e7f;
  Fstart = 10;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_NEAR(CapRatio(1000), 1.0, 1e-5);
}

TEST_F(CermModel, PiecesInParallel) {
  ASSERT_TRUE(CalculateAllPieces());
  const auto z1 = Curve(ZMag, 1), r1 = Curve(EsrCurve, 1), c1 = Curve(CActCurve, 1),
             df1 = Curve(DFCurve, 1);
  SetUp();
  PcMultiple(1) = 2;
  ASSERT_TRUE(CalculateAllPieces());
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    EXPECT_FLOAT_EQ(ZMag(1, i), z1[i] / 2) << i;
    EXPECT_FLOAT_EQ(EsrCurve(1, i), r1[i] / 2) << i;
    EXPECT_FLOAT_EQ(CActCurve(1, i), c1[i] * 2) << i;
    EXPECT_FLOAT_EQ(DFCurve(1, i), df1[i]) << i;
  }
}

TEST_F(CermModel, LeadResistanceAt85C) {
  TempC(1) = 85;
  ASSERT_TRUE(CalculateAllPieces());
  const auto r0 = Curve(EsrCurve, 1), x0 = Curve(XCurve, 1);
  SetUp();
  TempC(1) = 85;
  LeadESR(1) = 0.05f;
  ASSERT_TRUE(CalculateAllPieces());
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    EXPECT_NEAR(EsrCurve(1, i) - r0[i], 1.24 * 0.05, 1e-5) << i;
    EXPECT_FLOAT_EQ(XCurve(1, i), x0[i]) << i;
  }
}

// The ESR of a temperature-compensating part changes with temperature as its own normal range
// says, 3^((25 - T) / Tc) on the minimum ESR: Tc 130 for a 200 °C chip, 120 for a 150 °C
// dielectric, 100 for any other; whatever range the plot around it holds (the range the parts
// plotted share, which another part narrows), and the same curves as the part has alone.
TEST_F(CermModel, TemperatureCompensatingEsrFollowsThePartsOwnRange) {
  struct Case {
    const char* pn;
    const char* letter;
    const char* diel;
    double tc;
    vb::Integer own;  // the part's own upper limit, °C
  };
  const Case cases[] = {
      {"C0402H471J3GAC", "G", "C0G", 130, 200},
      {"C0402C103K3HAC", "H", "X8R", 120, 150},
      {"C0402C471J3GAC", "G", "C0G", 100, 125},
  };
  // The part in slot 1, under a plot whose upper limit is `plotted`; its ESR curve.
  const auto run = [this](const Case& c, vb::Integer T, vb::Integer plotted) {
    SetUp();
    PN(1) = c.pn;
    DielCode(1) = c.letter;
    Diel(1) = c.diel;
    MaxTemp(1) = c.own;
    BiasV(1) = 0;
    TempC(1) = T;
    TempRangeHi = plotted;
    EXPECT_TRUE(CalculateAllPieces());
    return Curve(EsrCurve, 1);
  };
  for (const Case& c : cases) {
    for (const vb::Integer T : {-55, -10, 100}) {
      const std::vector<float> alone = run(c, T, c.own);
      for (const vb::Integer plotted : {85, 125, 150, 200}) {
        const std::string where = std::string(c.pn) + " at " + std::to_string(T) +
                                  "\xB0" "C in a plot to " + std::to_string(plotted);
        EXPECT_EQ(run(c, T, plotted), alone) << where;
        EXPECT_NEAR(ESRTemp(1) / MinESR(1), std::pow(3.0, (25 - T) / c.tc),
                    std::pow(3.0, (25 - T) / c.tc) * 1e-6)
            << where;
      }
    }
  }
}

TEST_F(CermModel, LeakageAndAllowedPowerWithTemperature) {
  struct Case {
    vb::Integer T;
    double leak;   // times LeakR
    float rise;    // allowed temperature rise, °C
  };
  // MaxTemp 125, TRise 20: the full rise up to 105 °C, then down to 2 °C at 125 °C.
  const Case cases[] = {
      {-55, 5, 20},   {25, 1, 20},   {26, 1, 20},  {105, std::pow(0.1, std::log10(80.0) / 2), 20},
      {115, -1, 11},  {125, 0.1, 2}, {150, -1, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    TempC(1) = c.T;
    ASSERT_TRUE(CalculateAllPieces());
    if (c.leak > 0) {
      EXPECT_NEAR(LeakRTemp(1) / LeakR(1), c.leak, c.leak * 2e-3) << c.T;
    }
    EXPECT_NEAR(TRiseAllowed(1), c.rise, 1e-4) << c.T;
    EXPECT_NEAR(PwrAllowed(1), c.rise / CTT(1), 1e-6) << c.T;
    EXPECT_FLOAT_EQ(CasePower(1), TRise / CTT(1));
  }
}

TEST_F(CermModel, RatedVoltageCapsTheVoltageLimit) {
  CTT(1) = 1e-3f;  // so much allowed power that only the rating limits
  BiasV(1) = 10;
  ASSERT_TRUE(CalculateAllPieces());
  for (vb::Integer i = 0; i <= LastPt; i += 25) {
    // The branch currents come on top of the capped main-branch current; at low frequency
    // the leakage and auxiliary branches carry next to nothing.
    if (Freq(i) < 1e5) {
      EXPECT_NEAR(VmaxCurve(1, i), 40 / std::sqrt(2.0), 0.05) << Freq(i);
    }
    EXPECT_LE(VmaxCurve(1, i), VmaxCurve(11, i) + 1e-6);
  }
}


// The RL network (two parallel R-L sections in the main branch) against the circuit evaluated
// here from its element values: |Z|, ESR, reactance and the series inductance at points between
// 1 kHz and 10 MHz, and past the resonance, where the main-branch resistance stays at the
// temperature-corrected minimum.
TEST_F(CermModel, RLNetworkInTheMainBranch) {
  using cplx = std::complex<double>;
  UseRL(1) = vb::True;
  RL1(1) = 3;
  RL2(1) = 5;
  ESL2(1) = 0.5f;
  ESL3(1) = 0.25f;
  ASSERT_TRUE(CalculateAllPieces());

  // X7R at 25 degC without bias: C and Cx as rated, R0' = MinESR, leakage as given.
  const double C = CapPF(1) / 1e12, Cx = AuxCapPF(1) / 4e11, L = ESL(1) / 1e9;
  const double fr = 1 / (2 * M_PI * std::sqrt(L * (1 + 0.5 + 0.25) * C));
  const double n = 1.5, R0 = MinESR(1) / (1 + std::pow(10.0, -n));
  vb::Integer resonance = -1;
  for (vb::Integer i = 2; i <= LastPt && resonance < 0; ++i) {
    if (XCurve(1, i) >= 0) resonance = i;
  }
  ASSERT_GT(resonance, 0);
  for (vb::Integer i = 0; i <= LastPt; i += 5) {
    const double f = Freq(i), x = std::log10(f), w = 2 * M_PI * f;
    const double k = x < 3 ? 1.0 : x < 7 ? -0.03 * x + 1.09 : 0.88;  // X7R against frequency
    const double Cf = k * C, XL = w * L;
    const double e = i > resonance ? -n : std::fabs(std::log10(fr) - x) - n;
    const double Rf = (std::pow(10.0, e) + 1) * R0;
    const cplx s1 = 1.0 / cplx(1 / (3 * R0), -1 / (0.5 * XL));
    const cplx s2 = 1.0 / cplx(1 / (5 * R0), -1 / (0.25 * XL));
    const cplx main = Rf + s1 + s2 + cplx(0, 0.95 * XL - 1 / (w * Cf));
    const cplx aux(100 * Rf, -1 / (w * Cx));
    const cplx z = 1.0 / (1.0 / main + 1.0 / aux + 1.0 / LeakR(1)) + cplx(0, 0.05 * XL);
    SCOPED_TRACE(f);
    EXPECT_NEAR(ZMag(1, i), std::abs(z), std::abs(z) * 2e-4);
    EXPECT_NEAR(EsrCurve(1, i), z.real(), std::abs(z) * 2e-4);
    EXPECT_NEAR(XCurve(1, i), z.imag(), std::abs(z) * 2e-4);
    EXPECT_NEAR(RfCurve(1, i), Rf, Rf * 1e-5);
    const double series = (s1.imag() + s2.imag() + XL) / w;
    EXPECT_NEAR(LActCurve(1, i), series, series * 1e-5);
  }
}

// An AC source resistance in the circuit lets the part take more voltage where the power it
// would dissipate limits it: the current follows from the power that reaches the part through
// R / (R + source), by the model's own formulas, evaluated here from the curves. Without it the
// limits are those of the allowed power alone.
TEST_F(CermModel, AcSourceResistanceSetsTheLimitsWhereThePowerBites) {
  CTT(1) = 1e6f;      // little allowed power, so the rating never caps the voltage
  RatedV(1) = 1e4f;
  ASSERT_TRUE(CalculateAllPieces());
  const auto imax = Curve(ImaxCurve, 1);  // power limit and branch currents only
  const double allowed = PwrAllowed(1);

  for (const float source : {0.0f, 50.0f}) {
    SCOPED_TRACE(source);
    SetUp();
    CTT(1) = 1e6f;
    RatedV(1) = 1e4f;
    ACROn = vb::True;
    ACSrcR(1) = source;
    ASSERT_TRUE(CalculateAllPieces());
    int limited = 0;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const double f = Freq(i), w = 2 * M_PI * f, R = EsrCurve(1, i), C = CActCurve(1, i);
      const double Ib = std::sqrt(allowed / R);  // the main-branch current of the power limit
      const double Vp = Ib / (w * C) * std::sqrt(2.0);
      const double Rt = R + source;
      double I = Ib;
      if (Vp * Vp * 2 * C * f * R / Rt > allowed) {
        ++limited;
        I = std::sqrt(allowed / R * Rt / f / C / 2) * w * C / std::sqrt(2.0);
      }
      const double expected = imax[i] / Ib * I;  // the branch currents scale alike
      ASSERT_NEAR(ImaxCurve(1, i), expected, expected * 1e-4) << f;
      ASSERT_NEAR(VmaxCurve(1, i), ImaxCurve(1, i) * ZMag(1, i), VmaxCurve(1, i) * 1e-5) << f;
    }
    EXPECT_GT(limited, 10);  // low frequencies are limited
    if (source > 0) {
      EXPECT_LT(limited, LastPt / 2);  // through 50 ohms, high ones are not
    }
  }
  // The source resistance raises the limit wherever it bites.
  ACSrcR(1) = 0;
  ASSERT_TRUE(CalculateAllPieces());
  const auto withoutSource = Curve(ImaxCurve, 1);
  ACSrcR(1) = 50;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_GT(ImaxCurve(1, 0), 2 * withoutSource[0]);
  EXPECT_LT(ImaxCurve(1, 0), imax[0]);
}

}  // namespace
}  // namespace lunor
