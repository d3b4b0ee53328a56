// The film model: its dielectric temperature factors, the AC voltage limits with the 500 Hz
// rule and the high-temperature derating, the film's own temperature rise, leakage and pieces
// in parallel.
#include <cmath>
#include <string>

#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

class FilmModel : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    BatchMode = vb::True;
    Film(1);
  }
};

TEST_F(FilmModel, TemperatureFactorsAtTheirNamedTemperatures) {
  using Fn = vb::Single (*)(vb::Integer);
  const Fn fns[] = {FilmCapTempFactor_Std,  FilmCapTempFactor_PEN,  FilmCapTempFactor_PET,
                    FilmCapTempFactor_PPS,  FilmLossTempFactor_Std, FilmLossTempFactor_PEN,
                    FilmLossTempFactor_PET, FilmLossTempFactor_PPS};
  const struct {
    vb::Integer T;
    double values[8];
  } rows[] = {
      {-55, {1.1102, 0.9732, 0.9529, 1.0037, 16.3000, 1.1275, 2.2222, 1.4103}},
      {20, {1.0000, 1.0000, 1.0000, 0.9988, 1.0000, 1.0000, 1.0000, 1.0330}},
      {85, {0.9408, 1.0158, 1.0275, 0.9935, 0.4203, 1.2579, 0.4975, 0.7643}},
      {125, {0.8906, 1.0451, 1.1350, 1.0046, 1.3066, 1.4540, 2.7440, 9.8080}},
      {150, {0.8439, 1.0775, 1.1846, 1.0210, 5.8633, 2.7511, 1.3563, 10.7932}},
  };
  for (const auto& row : rows) {
    TempC(4) = row.T;
    for (int k = 0; k < 8; ++k) {
      EXPECT_NEAR(fns[k](4), row.values[k], 5.1e-5) << "T " << row.T << " function " << k;
    }
  }
  TempC(4) = 85;
  const float f = FilmLossTempFactor_PPS(4);
  EXPECT_FLOAT_EQ(f, static_cast<float>(std::round(f * 1e6) / 1e6));  // six decimals
}

TEST_F(FilmModel, DielectricChoosesTheFactorsPaperTakesTheStandardOnes) {
  const struct {
    const char* diel;
    vb::Single (*cap)(vb::Integer);
  } cases[] = {{"PEN", FilmCapTempFactor_PEN}, {"PET", FilmCapTempFactor_PET},
               {"PPS", FilmCapTempFactor_PPS}, {"Paper", FilmCapTempFactor_Std},
               {"pet", FilmCapTempFactor_Std}};
  for (const auto& c : cases) {
    SetUp();
    Diel(1) = c.diel;
    PN(1) = "ZEXA104K1";
    TempC(1) = 125;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_NEAR(CActCurve(1, PointAt(1000)), c.cap(1) * 1e-7, 1e-13) << c.diel;
  }
}

// With the power limit out of the way (tiny CTT, no auxiliary branch, negligible leakage) the
// voltage limit is the AC rating itself: Vac / sqrt 2 rms.
TEST_F(FilmModel, AcVoltageRatingAndThe500HzRule) {
  struct Case {
    float rated;
    const char* pn;
    double below500, from500;  // V rms
  };
  const Case cases[] = {
      {630, "ZEXA104K1", 300, 300},  // half the rating (315 V) is higher
      {630, "YBXA104K1", 220, 220},
      {50, "ZEXA104K1", 30, 25},
      {100, "ZEXA104K1", 63, 50},
      {250, "YBXA104K1", 160, 150},  // from 500 Hz 150 V, not derived from the rating
      {250, "ZEXA104K1", 160, 125},
      {1000, "ZEXA104K1", 350, 350},
      {200, "ZEXA104K1", 100 + 40 * 60 / 90.0, 100},  // between the 160 V and 250 V rows
      // Outside the table the ratio of the nearest rating holds: never a zero limit.
      {35, "ZEXA104K1", 35 * 30 / 50.0, 17.5},
      {1500, "ZEXA104K1", 1500 * 350 / 1000.0, 1500 * 350 / 1000.0},
  };
  for (const Case& c : cases) {
    SetUp();
    Diel(1) = "PEN";
    PN(1) = c.pn;
    RatedV(1) = c.rated;
    CTT(1) = 1e-9f;
    AuxCapPF(1) = 0;
    LeakR(1) = 1e20f;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_NEAR(VmaxCurve(1, PointAt(200)), c.below500, c.below500 * 1e-4) << c.rated << c.pn;
    EXPECT_NEAR(VmaxCurve(1, PointAt(2000)), c.from500, c.from500 * 1e-4) << c.rated << c.pn;
  }
}

TEST_F(FilmModel, HighTemperatureDeratesTheVoltagesAndTheBias) {
  Diel(1) = "PET";
  TempC(1) = 100;
  CTT(1) = 1e-9f;
  AuxCapPF(1) = 0;
  LeakR(1) = 1e20f;
  BiasV(1) = 90;
  ASSERT_TRUE(CalculateAllPieces());
  const double kD = 1 - 0.0125 * (100 + TRiseAllowed(1) - 85);
  ASSERT_GT(kD, 0);
  EXPECT_NEAR(BiasV(1), 100 * kD, 1e-4);  // lowered to the derated rating
  // The bias now exceeds the derated AC limit (63 V x kD peak): no ripple is allowed.
  EXPECT_FLOAT_EQ(VmaxCurve(1, PointAt(200)), 0);
  EXPECT_FLOAT_EQ(ImaxCurve(1, PointAt(200)), 0);

  // In a plot of several temperatures every slot gets the lowered bias.
  SetUp();
  Film(2);
  PieceCount = 2;
  MultiPlotMode = kMultiTemps;
  TempC(2) = 100;
  BiasV(1) = 90;
  BiasV(2) = 90;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_NEAR(BiasV(1), 100 * (1 - 0.0125 * (100 + TRiseAllowed(2) - 85)), 1e-4);
}

TEST_F(FilmModel, TheUsersPowerRiseIsLeftAlone) {
  TRise = 15;
  TempC(1) = 25;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(TRise, 15);
  EXPECT_FLOAT_EQ(TRiseAllowed(1), 30);  // the film's own allowed rise at 25 °C
  EXPECT_FLOAT_EQ(PwrAllowed(1), 30 / CTT(1));
  EXPECT_FLOAT_EQ(CasePower(1), PwrAllowed(1));
}

TEST_F(FilmModel, LeakageWithTemperature) {
  const struct {
    vb::Integer T;
    double factor;
  } cases[] = {{25, 1}, {26, 1}, {-75, 2}, {125, 0.1}, {75, std::pow(0.1, std::log10(50.0) / 2)}};
  for (const auto& c : cases) {
    SetUp();
    TempC(1) = c.T;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_NEAR(LeakRTemp(1) / LeakR(1), c.factor, c.factor * 1e-5) << c.T;
    EXPECT_FLOAT_EQ(SeedLeakR(1), LeakR(1));
  }
}

TEST_F(FilmModel, PiecesInParallel) {
  ASSERT_TRUE(CalculateAllPieces());
  const auto c1 = Curve(CActCurve, 1), cm1 = Curve(CMeasCurve, 1), lm1 = Curve(LMeasCurve, 1),
             la1 = Curve(LActCurve, 1), r1 = Curve(EsrCurve, 1), z1 = Curve(ZMag, 1);
  SetUp();
  PcMultiple(1) = 3;
  ASSERT_TRUE(CalculateAllPieces());
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    EXPECT_FLOAT_EQ(CActCurve(1, i), c1[i] * 3) << i;
    EXPECT_NEAR(CMeasCurve(1, i), cm1[i] * 3, cm1[i] * 3e-6) << i;
    EXPECT_NEAR(LMeasCurve(1, i), lm1[i] / 3, lm1[i] * 1e-6) << i;
    EXPECT_NEAR(LActCurve(1, i), la1[i] / 3, la1[i] * 1e-6) << i;
    EXPECT_NEAR(EsrCurve(1, i), r1[i] / 3, r1[i] * 1e-6) << i;
    EXPECT_NEAR(ZMag(1, i), z1[i] / 3, z1[i] * 1e-6) << i;
  }
}

TEST_F(FilmModel, PaperLosesCapacitancePerDecadeAndTheLossRiseIsFlagged) {
  Diel(1) = "Paper";
  PN(1) = "UEKA104K1";
  Fstart = 100;
  Fstop = 1e7f;
  ASSERT_TRUE(CalculateAllPieces());
  const double at1k = CActCurve(1, PointAt(1000));
  EXPECT_NEAR(CActCurve(1, PointAt(100)) / at1k, 1.025, 1e-6);
  EXPECT_NEAR(CActCurve(1, PointAt(1e5)) / at1k, 0.95, 1e-6);

  // PET at 85 °C: the loss factor is higher after the allowed rise than at the ambient.
  SetUp();
  TempC(1) = 85;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_EQ(FilmTempOver(1), vb::True);
  SetUp();
  TempC(1) = 20;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_EQ(FilmTempOver(1), vb::False);
}

TEST_F(FilmModel, EsrIsLowestAtTheUpperNode) {
  Fstart = 100;
  Fstop = 1e8f;
  AuxCapPF(1) = 0;
  ASSERT_TRUE(CalculateAllPieces());
  // Above 100 kHz the main-branch resistance is ESR at 10^B and grows tenfold per decade once
  // A decades away: R1 = (10^(|B - x| - A) + 1) / (10^-A + 1) x ESR.
  EXPECT_NEAR(RfCurve(1, PointAt(1e6)), ESRTemp(1), ESRTemp(1) * 1e-5);
  EXPECT_NEAR(RfCurve(1, PointAt(1e8)) / ESRTemp(1), 11 / 1.1, 1e-4);
  // Below 100 kHz it is damped by 0.6 per decade.
  EXPECT_NEAR(RfCurve(1, PointAt(1e4)) / ESRTemp(1), 0.6 * 11 / 1.1, 1e-4);
}


// An AC source resistance: where the power the part would take at its current limit exceeds what
// it may dissipate, the limit follows from the power that reaches it through R / (R + source),
// by the model's formulas evaluated here from the curves; the branch currents scale alike.
TEST_F(FilmModel, AcSourceResistanceSetsTheLimitsWhereThePowerBites) {
  CTT(1) = 1e6f;  // little allowed power: neither the rating nor the 500 Hz rule caps the voltage
  ASSERT_TRUE(CalculateAllPieces());
  const auto imax = Curve(ImaxCurve, 1);
  const double allowed = PwrAllowed(1);
  for (const float source : {0.0f, 1000.0f}) {
    SCOPED_TRACE(source);
    SetUp();
    CTT(1) = 1e6f;
    ACROn = vb::True;
    ACSrcR(1) = source;
    ASSERT_TRUE(CalculateAllPieces());
    int limited = 0;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const double f = Freq(i), w = 2 * M_PI * f, R = EsrCurve(1, i), C = CActCurve(1, i);
      const double Ia = std::sqrt(allowed / R);
      const double V = Ia * ZMag(1, i);
      const double Rs = R + source;
      double I = Ia;
      if (R / Rs * 2 * C * V * V * f > allowed) {
        ++limited;
        I = std::sqrt(allowed / R * Rs / f / C / 2) * w * C / std::sqrt(2.0);
      }
      const double expected = imax[i] / Ia * I;
      ASSERT_NEAR(ImaxCurve(1, i), expected, expected * 1e-4) << f;
      ASSERT_NEAR(VmaxCurve(1, i), ImaxCurve(1, i) * ZMag(1, i), VmaxCurve(1, i) * 1e-5) << f;
    }
    EXPECT_GT(limited, 0);
  }
}

}  // namespace
}  // namespace lunor
