// The tantalum/aluminium model: ESR and leakage with temperature, the allowed power (the case
// power scaled once), the RC ladder's weights, the RL network, pieces in parallel and the
// forward and reverse voltage limits.
#include <cmath>
#include <complex>
#include <utility>
#include <string>

#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

class TantModel : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    BatchMode = vb::True;
    Tantalum(1);
  }
};

TEST_F(TantModel, EsrTemperatureFactor) {
  const struct {
    const char* pn;
    vb::Integer T;
    double kE;
  } cases[] = {
      {"W610B106K016", 25, 0.83969}, {"W610B106K016", 24, 1.00998},
      {"W610B106K016", 85, 0.26550}, {"J336B106K016", 85, 0.26550},  // aluminium as MnO2
      {"W845B106K016", 25, 1.0},     {"W835B106K016", 125, 0.76923},  // polymer
      {"J356B106K016", 125, 0.76923}, {"W610B106K016", -55, std::pow(2.7, 0.8)},
  };
  for (const auto& c : cases) {
    SetUp();
    PN(1) = c.pn;
    TempC(1) = c.T;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_NEAR(ESRTemp(1) / MinESR(1), c.kE, 2e-5) << c.pn << " " << c.T;
    EXPECT_FLOAT_EQ(ModelAux(1), ESRTemp(1));
    EXPECT_NEAR(LadderAux(1), ((c.T - 20) * 0.004 + 1) * SeriesR(1), 1e-8);
  }
}

TEST_F(TantModel, LeakageWithTemperatureToFourDigits) {
  const struct {
    vb::Integer T;
    float leak;
  } cases[] = {{25, 1.235e6f}, {125, 1.235e7f}, {-75, 2.469e6f}};
  for (const auto& c : cases) {
    SetUp();
    LeakR(1) = 1.23456e6f;
    TempC(1) = c.T;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_FLOAT_EQ(LeakRTemp(1), c.leak) << c.T;
  }
}

TEST_F(TantModel, AllowedPowerIsLinearInThePowerRise) {
  // CasePower is stored by the part window already scaled by TRise / 20 from the case's
  // 0.1 W for a 20 °C rise.
  struct Case {
    float rise;
    vb::Integer T;
    float allowedRise, power;
  };
  const Case cases[] = {
      {20, 25, 20, 0.1f},   {40, 25, 40, 0.2f},   {10, 25, 10, 0.05f}, {20, 105, 20, 0.1f},
      {20, 115, 11, 0.055f}, {20, 125, 2, 0.01f}, {40, 125, 2, 0.01f}, {20, 150, 2, 0.01f},
  };
  for (const Case& c : cases) {
    SetUp();
    TRise = c.rise;
    Tantalum(1);  // stores the case power for this rise
    TempC(1) = c.T;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_NEAR(TRiseAllowed(1), c.allowedRise, 1e-5) << c.rise << " " << c.T;
    EXPECT_NEAR(PwrAllowed(1), c.power, 1e-7) << c.rise << " " << c.T;
  }
}

TEST_F(TantModel, LadderStagesAddUpToTheRatedCapacitance) {
  const double kC25 = 25 * 1.52778e-06 * 25 + 25 * 0.00117083 + 0.969774;
  const struct {
    vb::Integer stages;
    double weight;  // 1 / (1 - 2^-n): the first stage's share is half of the ladder's
  } cases[] = {{3, 8.0 / 7}, {5, 32.0 / 31}, {9, 512.0 / 511}};
  for (const auto& c : cases) {
    SetUp();
    NumRC(1) = c.stages;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_NEAR(TaLadderC, c.weight * 1e-5 * kC25, 1e-11) << c.stages;
    // At 100 Hz the ladder's resistances hardly matter: the stages act as one capacitance.
    EXPECT_NEAR(CActCurve(1, 0), 1e-5 * kC25, 1e-5 * 2e-3) << c.stages;
  }
}

TEST_F(TantModel, StageMultipliersDefaultToOne) {
  ASSERT_TRUE(CalculateAllPieces());
  for (long k = 0; k <= 9; ++k) EXPECT_FLOAT_EQ(RCMult(1, k), 1.0f) << k;
  const float esr = EsrCurve(1, PointAt(1e4));

  SetUp();
  for (long k = 0; k <= 9; ++k) RCMult(1, k) = 3;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_GT(EsrCurve(1, PointAt(1e4)), esr);
}

TEST_F(TantModel, RLNetworkSkipsASectionWithoutInductance) {
  auto run = [this](float rl1, float esl2, float rl2, float esl3) {
    SetUp();
    UseRL(1) = vb::True;
    RL1(1) = rl1;
    ESL2(1) = esl2;
    RL2(1) = rl2;
    ESL3(1) = esl3;
    EXPECT_TRUE(CalculateAllPieces());
    return Curve(EsrCurve, 1);
  };
  const auto onlySection3 = run(0, 0, 0.05f, 1);
  EXPECT_EQ(run(0.2f, 0, 0.05f, 1), onlySection3);  // RL1 without ESL2: section 2 absent
  const auto both = run(0.2f, 1, 0.05f, 1);
  EXPECT_GT(both[LastPt], onlySection3[LastPt]);
  SetUp();
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_GT(onlySection3[LastPt], EsrCurve(1, LastPt));
}

TEST_F(TantModel, PiecesInParallel) {
  ExtL(1) = 1e-9f;
  ASSERT_TRUE(CalculateAllPieces());
  const auto c1 = Curve(CActCurve, 1), cm1 = Curve(CMeasCurve, 1), lm1 = Curve(LMeasCurve, 1),
             r1 = Curve(EsrCurve, 1), x1 = Curve(XCurve, 1), z1 = Curve(ZMag, 1),
             la1 = Curve(LActCurve, 1);
  SetUp();
  ExtL(1) = 1e-9f;
  PcMultiple(1) = 2;
  ASSERT_TRUE(CalculateAllPieces());
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    EXPECT_FLOAT_EQ(CActCurve(1, i), c1[i] * 2) << i;
    EXPECT_FLOAT_EQ(CMeasCurve(1, i), cm1[i] * 2) << i;
    EXPECT_FLOAT_EQ(LMeasCurve(1, i), lm1[i] / 2) << i;
    EXPECT_NEAR(EsrCurve(1, i), r1[i] / 2, r1[i] * 1e-6) << i;
    EXPECT_NEAR(XCurve(1, i), x1[i] / 2, std::fabs(x1[i]) * 1e-6) << i;
    EXPECT_NEAR(ZMag(1, i), z1[i] / 2, z1[i] * 1e-6) << i;
    // Only the external inductance is shared between the pieces.
    EXPECT_NEAR(LActCurve(1, i), la1[i] - 0.5e-9, 1e-15) << i;
  }
}

TEST_F(TantModel, ForwardAndReverseVoltageLimits) {
  const struct {
    float bias;
    double vrms;
  } cases[] = {
      {0, 0.8 / std::sqrt(2.0)},   // the negative peak may reach 5 % of 16 V
      {8, 8 / std::sqrt(2.0)},     // the positive peak reaches the rating
      {12, 4 / std::sqrt(2.0)},
      {16, 0},                     // a bias at the rating leaves no ripple
      {30, 0},                     // nor does one above it: no limit below zero
  };
  for (const auto& c : cases) {
    SetUp();
    CasePower(1) = 1e6f;  // power out of the way
    BiasV(1) = c.bias;
    ASSERT_TRUE(CalculateAllPieces());
    for (vb::Integer i = 0; i <= LastPt; i += 50) {
      EXPECT_NEAR(VmaxCurve(1, i), c.vrms, c.vrms * 1e-5) << c.bias << " at " << Freq(i);
      EXPECT_NEAR(ImaxCurve(1, i), VmaxCurve(1, i) / ZMag(1, i), ImaxCurve(1, i) * 1e-5);
    }
  }
}

TEST_F(TantModel, TouchstoneStopFrequencyOfABatchRun) {
  CmdStopFreq = 1e6f;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(Fstart, 100);
  EXPECT_FLOAT_EQ(Fstop, 1e6f);
  EXPECT_EQ(LastPt, 200);
}


// The part's series inductance (H) at frequency f from its own elements: ESL, the RL network's
// two sections (each a resistor beside an inductor) and the user's inductance shared by the
// pieces.
double SeriesInductanceOfElements(double f) {
  const double w = 2 * M_PI * f;
  double l = ESL(1) * 1e-9 + ExtL(1) / PcMultiple(1);
  if (UseRL(1)) {
    for (const auto& [r, nH] : {std::pair{RL1(1), ESL2(1)}, std::pair{RL2(1), ESL3(1)}}) {
      if (r <= 0 || nH <= 0) continue;
      const std::complex<double> jx(0, w * nH * 1e-9);
      l += (static_cast<double>(r) * jx / (static_cast<double>(r) + jx)).imag() / w;
    }
  }
  return l;
}

// The values at self-resonance: interpolated where the reactance crosses zero (ESR, current
// limit, the series inductance; the capacitance of the point before). The inductance is the
// part's own there, whatever the network and the pieces: not the measured inductance, which
// only starts to grow at the crossing.
TEST_F(TantModel, ResonanceValues) {
  struct Case {
    const char* name;
    vb::Integer pieces;
    bool rl;
    vb::Single extL;  // H
  };
  const Case cases[] = {{"plain", 1, false, 0},
                        {"two pieces", 2, false, 0},
                        {"RL network", 1, true, 0},
                        {"RL network, added L, two pieces", 2, true, 3e-9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PcMultiple(1) = c.pieces;
    ExtL(1) = c.extL;
    if (c.rl) {
      UseRL(1) = vb::True;
      RL1(1) = 0.2f;
      ESL2(1) = 1.5f;
      RL2(1) = 0.05f;
      ESL3(1) = 0.8f;
    }
    ASSERT_TRUE(CalculateAllPieces());
    vb::Integer i = 2;
    while (i <= LastPt && XCurve(1, i) < 0) ++i;
    ASSERT_LE(i, LastPt) << "the resonance lies inside the sweep";
    EXPECT_FALSE(SROutsideSweep(1));
    const double t = -XCurve(1, i - 1) / (XCurve(1, i) - XCurve(1, i - 1));
    const auto at = [&](const CurveArray& c) { return c(1, i - 1) + t * (c(1, i) - c(1, i - 1)); };
    EXPECT_NEAR(ZatSR(1), at(EsrCurve), at(EsrCurve) * 1e-5);
    EXPECT_NEAR(ImaxAtSR(1), at(ImaxCurve), at(ImaxCurve) * 1e-5);
    EXPECT_NEAR(ESLatSR(1), at(LActCurve) * 1e9, at(LActCurve) * 1e4);
    const double l = SeriesInductanceOfElements(SRF(1)) * 1e9;
    EXPECT_NEAR(ESLatSR(1), l, l * 2e-3) << "nH";
    EXPECT_FLOAT_EQ(CatSR(1), CActCurve(1, i - 1));
    const double srf =
        std::pow(10.0, std::log10(Freq(i - 1)) + t * std::log10(Freq(i) / Freq(i - 1)));
    EXPECT_NEAR(SRF(1), srf, srf * 1e-5);
    EXPECT_GT(SRF(1), Freq(i - 1));
    EXPECT_LE(SRF(1), Freq(i));
  }

  // The sweep ends at 10 kHz, below the resonance: the last point's values, its ESR among them.
  SetUp();
  Fstart = 100;
  Fstop = 1e4f;
  ASSERT_TRUE(CalculateAllPieces());
  ASSERT_LT(XCurve(1, LastPt), 0);
  EXPECT_TRUE(SROutsideSweep(1));
  EXPECT_EQ(SRF(1), Freq(LastPt));
  EXPECT_EQ(ZatSR(1), EsrCurve(1, LastPt));
  EXPECT_EQ(ImaxAtSR(1), ImaxCurve(1, LastPt));
  EXPECT_EQ(CatSR(1), CActCurve(1, LastPt));
  EXPECT_FLOAT_EQ(ESLatSR(1), LActCurve(1, LastPt) * 1e9f);
}

}  // namespace
}  // namespace lunor
