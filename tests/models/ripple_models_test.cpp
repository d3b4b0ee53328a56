// The per-technology ripple models against hand-worked figures: one ripple frequency carrying the
// whole dissipation (with its temperature, voltage and reverse-voltage stops), and several
// simultaneous components sharing it (with the voltage crossing).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/ripple_fixture.h"

namespace lunor::testing {
namespace {

using vb::Single;
using Model = void (*)(Single, Single, Single);

TEST_F(RippleTest, TemperatureRiseStepsAreBuiltOnce) {
  DeltaTList(1) = 0;
  InitDeltaTList();
  const float firstEight[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
  float sum = 0;
  for (long j = 1; j <= 8; ++j) {
    sum += 0.1f;  // the steps are a running sum in single precision
    EXPECT_FLOAT_EQ(DeltaTList(j), firstEight[j - 1]);
    EXPECT_EQ(DeltaTList(j), sum) << j;
  }
  const struct {
    long j;
    float dT;
  } later[] = {{9, 1}, {18, 10}, {19, 12}, {28, 30}, {29, 35}, {42, 100}};
  for (const auto& c : later) EXPECT_EQ(DeltaTList(c.j), c.dT) << c.j;
  for (long j : {0L, 43L, 44L, 45L, 46L}) EXPECT_EQ(DeltaTList(j), 0) << j;
}

// X7R worked through by hand: T0 = 25 °C, ESR 10 mOhm, X = -50 mOhm, CTT 50 °C/W (G = 0.02),
// 10 V bias under a 16 V limit: at +10 °C (row 18) the ESR is 0.01 x 5^-0.1 = 8.513 mOhm, the
// power 0.2 W, the current 4.847 A, the peak 10.348 V (accepted).
TEST_F(RippleTest, SingleFrequencyX7RWorkedExample) {
  CTT(1) = 50;
  BiasV(1) = 10;
  VoltLimit(1) = 16;
  CalcRipple_X7R(0.01f, -0.05f, 0.02f);
  EXPECT_NEAR(RipTbl(18, 1), 4.8469, 5e-4);
  EXPECT_NEAR(RipTbl(1, 1), std::sqrt(0.1 * 0.02 / (0.01 * std::pow(5.0, -0.001))), 1e-5);
  // Every row up to +100 °C is within the 125 °C limit and the 16 V limit.
  EXPECT_GT(RipTbl(42, 1), RipTbl(41, 1));
  EXPECT_EQ(RipTbl(46, 1), 0);
  EXPECT_EQ(RipTbl(0, 1), RipTbl(42, 1));
  EXPECT_EQ(RipMax, RipTbl(42, 1));
  EXPECT_EQ(RipMin, RipTbl(1, 1));
}

// Each technology's ESR law, worked by hand at +10 °C (row 18): ESR 10 mOhm at the ambient,
// 0.2 W to dissipate.
TEST_F(RippleTest, SingleFrequencyEsrLawPerTechnology) {
  struct Case {
    const char* diel;
    Model model;
    vb::Integer ambient;
    double amps;  // at +10 °C
  };
  const Case cases[] = {
      {"C0G", CalcRipple_C0G, 25, 4.72467},    // ESR x 3^-0.1
      {"X7R", CalcRipple_X7R, 25, 4.84689},    // ESR x 5^-0.1
      {"Y5V", CalcRipple_Y5V, 25, 4.93764},    // ESR x 4^(-10/70)
      {"Z5U", CalcRipple_Z5U, 25, 4.86650},    // ESR x 3^(-15/65) / 3^(-5/65)
      {"MnO2", CalcRipple_MnO2, 25, 4.69984},  // ESR x 2.7^-0.1
      {"MnO2", CalcRipple_MnO2, 15, 4.47214},  // not normalised at or below 25 °C: ESR at 25 °C
      {"MnO2", CalcRipple_MnO2, 35, 4.69984},  // 2.7^-0.2 / 2.7^-0.1
      {"Poly", CalcRipple_Poly, 15, 4.44615},  // ESR / 0.89^0.1
      {"Poly", CalcRipple_Poly, 35, 4.45594},  // ESR x 0.93^-0.2 / 0.93^-0.1
      {"PET", CalcRipple_Film, 20, 5.30441},   // loss factor 0.710814 at 30 °C, 1 at 20 °C
  };
  for (const Case& c : cases) {
    SetUp();
    Diel(1) = c.diel;
    TempC(1) = c.ambient;
    TRiseAllowed(1) = 40;
    VoltLimit(1) = 1000;
    BiasV(1) = 100;
    c.model(0.01f, -0.05f, 0.02f);
    EXPECT_NEAR(RipTbl(18, 1), c.amps, c.amps * 2e-5) << c.diel << " at " << c.ambient;
  }
}

TEST_F(RippleTest, SingleFrequencyStopCodes) {
  struct Case {
    const char* what;
    const char* diel;
    Model model;
    vb::Integer ambient;
    Single bias, limit;
    Single X;
    Single code;
    long stopRow;  // 0: any row after the first
  };
  const Case cases[] = {
      {"ambient at the limit", "X7R", CalcRipple_X7R, 125, 10, 16, -0.05f, kRipOverTemp, 1},
      {"ambient at the limit", "C0G", CalcRipple_C0G, 125, 10, 16, -0.05f, kRipOverTemp, 1},
      {"ambient at the limit", "Poly", CalcRipple_Poly, 125, 10, 16, -0.05f, kRipOverTemp, 1},
      {"peak over the limit at once", "X7R", CalcRipple_X7R, 25, 15.99f, 16, -0.05f, kRipOverVolt,
       1},
      {"peak over the limit later", "Y5V", CalcRipple_Y5V, 25, 15, 16, -0.05f, kRipOverVolt, 0},
      {"reverse peak without bias", "MnO2", CalcRipple_MnO2, 25, 0, 16, -0.5f, kRipReverseVolt, 0},
      {"reverse peak without bias", "Poly", CalcRipple_Poly, 25, 0, 16, -0.5f, kRipReverseVolt, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Diel(1) = c.diel;
    TempC(1) = c.ambient;
    BiasV(1) = c.bias;
    VoltLimit(1) = c.limit;
    RipTbl(46, 1) = 123;  // an earlier run's code does not survive
    c.model(0.01f, c.X, 0.02f);
    EXPECT_EQ(RipTbl(46, 1), c.code) << c.what << " " << c.diel;
    const long stop = LastRow(1) + 1;
    if (c.stopRow) {
      EXPECT_EQ(stop, c.stopRow) << c.what << " " << c.diel;
    }
    EXPECT_GT(stop, 0);
    for (long j = stop; j <= 45; ++j) EXPECT_EQ(RipTbl(j, 1), 0) << c.what << " row " << j;
    if (stop == 1) {
      EXPECT_EQ(RipTbl(0, 1), 0) << c.what;
    }
  }
}

// The reverse-voltage stop lets the negative peak reach -15 % of the limit, not further.
TEST_F(RippleTest, ReverseVoltageStopsAtFifteenPercentOfTheLimit) {
  Diel(1) = "MnO2";
  BiasV(1) = 0;
  VoltLimit(1) = 16;
  CalcRipple_MnO2(0.01f, -0.5f, 0.02f);
  const long last = LastRow(1);
  ASSERT_GT(last, 1);
  const auto peak = [](long j) {
    const double esr = 0.01 * std::pow(2.7, -DeltaTList(j) / 100.0);
    return std::hypot(0.5, esr) * std::sqrt(DeltaTList(j) * 0.02 / esr) * std::sqrt(2.0);
  };
  EXPECT_LE(peak(last), 0.15 * 16);
  EXPECT_GT(peak(last + 1), 0.15 * 16);
}

TEST_F(RippleTest, ElectrolyticWithoutVoltageLimitTakesItsRating) {
  for (Model model : {CalcRipple_MnO2, CalcRipple_Poly, CalcRippleMulti_MnO2,
                      CalcRippleMulti_Poly}) {
    SetUp();
    Diel(1) = "Poly";
    VoltLimit(1) = 0;
    RatedV(1) = 16;
    BiasV(1) = 8;
    model(0.01f, -0.05f, model == CalcRipple_MnO2 || model == CalcRipple_Poly ? 0.02f : 1.0f);
    EXPECT_EQ(VoltLimit(1), 16);
  }
}

// Z5U runs up to the maximum temperature: that row is computed at the limit and kept, then the
// column ends without a code and without counting the row as the column's largest.
TEST_F(RippleTest, Z5UEndsAtTheMaximumTemperatureWithoutCode) {
  Diel(1) = "Z5U";  // on the slot of a part whose range ends at 125 °C
  TempC(1) = 100;
  BiasV(1) = 0;
  CalcRipple_Z5U(0.01f, -0.05f, 0.02f);
  // The first step reaching 125 °C.
  long limitRow = 1;
  while (100 + DeltaTList(limitRow) < 125) ++limitRow;
  EXPECT_EQ(LastRow(1), limitRow);
  EXPECT_GT(RipTbl(limitRow, 1), 0);
  EXPECT_EQ(RipTbl(46, 1), 0);
  EXPECT_EQ(RipTbl(0, 1), RipTbl(limitRow - 1, 1));
  EXPECT_EQ(RipMax, RipTbl(limitRow, 1));

  // An ambient above the limit: row 1 is computed at the limit temperature.
  SetUp();
  Diel(1) = "Z5U";
  TempC(1) = 130;
  CalcRipple_Z5U(0.01f, -0.05f, 0.02f);
  EXPECT_EQ(LastRow(1), 1);
  const double esrAtLimit = 0.01 * std::pow(3.0, -105.0 / 65) / std::pow(3.0, -110.0 / 65);
  EXPECT_NEAR(RipTbl(1, 1), std::sqrt(0.1 * 0.02 / esrAtLimit), 1e-5);
}

TEST_F(RippleTest, FilmStopsAtItsAllowedRiseAndTheMaximumTemperature) {
  Diel(1) = "PET";
  TRiseAllowed(1) = 20;
  BiasV(1) = 0;
  CalcRipple_Film(0.02f, -1, 0.02f);
  EXPECT_EQ(LastRow(1), 23);  // row 24 is +22 °C
  EXPECT_EQ(RipTbl(46, 1), kRipOverTemp);
  EXPECT_EQ(RipTbl(0, 1), RipTbl(23, 1));

  // At an ambient equal to the maximum, the first step rounds to it: kept, then 990.
  SetUp();
  Diel(1) = "PET";
  TRiseAllowed(1) = 20;
  TempC(1) = 125;
  CalcRipple_Film(0.02f, -1, 0.02f);
  EXPECT_EQ(LastRow(1), 1);
  EXPECT_EQ(RipTbl(46, 1), kRipOverTemp);
  EXPECT_EQ(RipTbl(0, 1), 0);
  EXPECT_EQ(TempC(1), 125);  // the slot's temperature is left as it was
}

// Steps are taken at whole degrees: 24 °C + 0.5 °C rounds to the even 24.
TEST_F(RippleTest, FilmTakesItsFactorsAtWholeDegrees) {
  Diel(1) = "PPS";
  TempC(1) = 24;
  TRiseAllowed(1) = 20;
  CalcRipple_Film(0.02f, -1, 0.02f);
  // ESR at the step equals the ESR at the ambient: I = sqrt(P / ESR).
  EXPECT_NEAR(RipTbl(5, 1), std::sqrt(0.5 * 0.02 / 0.02), 1e-6);
  EXPECT_EQ(TempC(1), 24);
}

// Where the current would fall from one step to the next (a PPS film's loss rising steeply above
// 110 °C), it is held at the previous step's value.
TEST_F(RippleTest, ColumnNeverDecreases) {
  Film(1);
  PN(1) = "UEXA104K1";  // a PPS film, to 175 °C
  Diel(1) = "PPS";
  TempC(1) = 100;
  TRiseAllowed(1) = 100;
  BiasV(1) = 0;
  VoltLimit(1) = 1e6f;
  CalcRipple_Film(0.02f, -1, 0.02f);
  EXPECT_EQ(RipTbl(20, 1), RipTbl(19, 1));  // +14 °C would give less than +12 °C
  for (long j = 2; j <= LastRow(1); ++j) EXPECT_GE(RipTbl(j, 1), RipTbl(j - 1, 1)) << j;
}

// A part's ripple table runs to the upper limit of its own normal range, as in a plot of the part
// alone, whatever other parts the plot holds (the plot's range, TempRangeHi, is the one they
// share): each technology's part at an ambient from which its limit lies within the steps, in
// plots whose range ends below, at and above the part's own, one frequency and several.
TEST_F(RippleTest, ColumnsRunToThePartsOwnLimitWhateverThePlotsRange) {
  struct Case {
    const char* what;
    void (*part)();
    Model single, multi;
    vb::Integer ambient;
    long lastRow;  // the last step of the column, which the part's own limit sets
    Single codeSingle, codeMulti;
  };
  const Case cases[] = {
      {"X7R, to 125 \xB0" "C", [] {}, CalcRipple_X7R, CalcRippleMulti_X7R, 25, 42, 0, 0},
      {"Y5V, to 85 \xB0" "C",
       [] {
         PN(1) = "C0402C105Z9VAC";
         DielCode(1) = "V";
         Diel(1) = "Y5V";
       },
       CalcRipple_Y5V, CalcRippleMulti_Y5V, 25, 34, kRipOverTemp, kRipOverTemp},
      // Z5U keeps the step that reaches its limit, and ends there without a code.
      {"Z5U, to 85 \xB0" "C",
       [] {
         PN(1) = "C0805C224Z3UAC";
         DielCode(1) = "U";
         Diel(1) = "Z5U";
       },
       CalcRipple_Z5U, CalcRippleMulti_Z5U, 25, 34, 0, kRipOverTemp},
      {"C0G chip, to 200 \xB0" "C",
       [] {
         PN(1) = "C0402H471J3GAC";
         DielCode(1) = "G";
         Diel(1) = "C0G";
       },
       CalcRipple_C0G, CalcRippleMulti_C0G, 120, 38, kRipOverTemp, kRipOverTemp},
      {"X8R, to 150 \xB0" "C",
       [] {
         PN(1) = "C0402C103K3HAC";
         DielCode(1) = "H";
         Diel(1) = "X8R";
       },
       CalcRipple_C0G, CalcRippleMulti_C0G, 100, 32, kRipOverTemp, kRipOverTemp},
      // A film ends at the step that reaches its limit, with the code.
      {"PET film, to 100 \xB0" "C", [] { Film(1); }, CalcRipple_Film, CalcRippleMulti_Film, 25,
       37, kRipOverTemp, kRipOverTemp},
      {"PPS film, to 175 \xB0" "C",
       [] {
         Film(1);
         PN(1) = "UEXA104K1";
         Diel(1) = "PPS";
       },
       CalcRipple_Film, CalcRippleMulti_Film, 100, 37, kRipOverTemp, kRipOverTemp},
      {"MnO2 tantalum, to 125 \xB0" "C", [] { Tantalum(1); }, CalcRipple_MnO2,
       CalcRippleMulti_MnO2, 25, 42, 0, 0},
      {"MnO2 tantalum, to 175 \xB0" "C",
       [] {
         Tantalum(1);
         PN(1) = "W615B104M016AT";
       },
       CalcRipple_MnO2, CalcRippleMulti_MnO2, 100, 37, kRipOverTemp, kRipOverTemp},
      {"polymer tantalum, to 105 \xB0" "C",
       [] {
         Tantalum(1);
         PN(1) = "W830A685M2R5ZT";
         Diel(1) = "Poly";
       },
       CalcRipple_Poly, CalcRippleMulti_Poly, 25, 38, kRipOverTemp, kRipOverTemp},
      {"aluminium polymer, to 125 \xB0" "C",
       [] {
         Tantalum(1);
         PN(1) = "J358D106M010ZT";
         CapType(1) = "J";
         Diel(1) = "Poly";
       },
       CalcRipple_Poly, CalcRippleMulti_Poly, 25, 42, 0, 0},
  };
  for (const Case& c : cases) {
    for (const vb::Integer plotted : {85, 105, 125, 150, 175, 200}) {
      for (const bool multi : {false, true}) {
        SetUp();
        c.part();
        TempC(1) = c.ambient;
        TRiseAllowed(1) = 100;
        CTT(1) = 50;
        VoltLimit(1) = 1000;
        BiasV(1) = 500;
        TempRangeHi = plotted;
        (multi ? c.multi : c.single)(0.01f, -0.05f, multi ? 1.0f : 0.02f);
        const std::string where = std::string(c.what) + (multi ? ", several frequencies" : "") +
                                  ", in a plot to " + std::to_string(plotted);
        EXPECT_EQ(LastRow(1), c.lastRow) << where;
        EXPECT_EQ(RipTbl(46, 1), multi ? c.codeMulti : c.codeSingle) << where;
      }
    }
  }
}

// ---- Several simultaneous frequencies -----------------------------------------------------------

TEST_F(RippleTest, MultiFrequencyCurrentOfAShare) {
  CTT(1) = 50;
  VoltLimit(1) = 1000;
  RipSel = 1;
  CalcRippleMulti_X7R(0.01f, -0.05f, 0.5f);
  // 0.5 x 10 °C / 50 °C/W = 0.1 W in 8.513 mOhm.
  EXPECT_NEAR(RipTbl(18, 1), 3.42730, 2e-4);
  EXPECT_EQ(RipEntryVal(1), 0);  // never reaches the limit

  // Shares 0.75 and 0.25 of one ESR: the first current is sqrt 3 times the second at each step.
  RipSel = 2;
  CalcRippleMulti_X7R(0.01f, -0.05f, 0.75f);
  RipSel = 3;
  CalcRippleMulti_X7R(0.01f, -0.05f, 0.25f);
  for (long j = 1; j <= 42; ++j) {
    EXPECT_NEAR(RipTbl(j, 2) / RipTbl(j, 3), std::sqrt(3.0), 1e-5) << j;
  }
}

// The current at which the peak (1 Ohm of reactance, no bias) reaches 20 V, interpolated on
// log-log axes between the two steps around it; worked by hand. With the X5R capacitance factor
// the reactance grows with temperature (X / 0.859375 at 85 °C), so the limit comes sooner.
TEST_F(RippleTest, MultiFrequencyVoltageCrossing) {
  struct Case {
    const char* diel;
    Model model;
    double entry;
  };
  const Case cases[] = {
      {"C0G", CalcRippleMulti_C0G, 14.14192},
      {"X5R", CalcRippleMulti_X7R, 13.11371},
      {"X7R", CalcRippleMulti_X7R, 13.73308},
  };
  for (const Case& c : cases) {
    SetUp();
    Diel(1) = c.diel;
    CTT(1) = 50;
    BiasV(1) = 0;
    VoltLimit(1) = 20;
    c.model(0.01f, -1, 1);
    EXPECT_NEAR(RipEntryVal(1), c.entry, c.entry * 2e-4) << c.diel;
    EXPECT_EQ(RipTbl(46, 1), 0) << c.diel;  // the column goes on to +100 °C
    EXPECT_EQ(LastRow(1), 42) << c.diel;
  }

  // Over the limit at the first step: the first step's current.
  SetUp();
  BiasV(1) = 19.99f;
  VoltLimit(1) = 20;
  CalcRippleMulti_C0G(0.01f, -1, 1);
  EXPECT_EQ(RipEntryVal(1), RipTbl(1, 1));
  EXPECT_EQ(LastRow(1), 42);
}

TEST_F(RippleTest, MultiFrequencyStopsOnlyOverTemperature) {
  TempC(1) = 126;
  RipEntryVal(1) = 5;
  CalcRippleMulti_X7R(0.01f, -0.05f, 1);
  EXPECT_EQ(RipTbl(1, 1), 0);
  EXPECT_EQ(RipTbl(46, 1), kRipOverTemp);
  EXPECT_EQ(RipEntryVal(1), 0);

  // A film at the maximum temperature of its range (a PET film's 100 °C) keeps its first row,
  // then ends with 990.
  SetUp();
  Film(1);
  TempC(1) = 100;
  CalcRippleMulti_Film(0.02f, -1, 1);
  EXPECT_EQ(LastRow(1), 1);
  EXPECT_EQ(RipTbl(46, 1), kRipOverTemp);
  EXPECT_EQ(RipTbl(0, 1), 0);
  EXPECT_EQ(TempC(1), 100);
}

// Capacitance factors that reach 0 (a Y5V parabola 95 °C from 25 °C) end the column as too hot
// rather than dividing by 0.
TEST_F(RippleTest, CapacitanceFactorAtZeroEndsTheColumn) {
  Diel(1) = "Y5V";  // on the slot of a part whose range ends at 125 °C, above 120 °C
  CalcRippleMulti_Y5V(0.01f, -0.05f, 1);
  const long last = LastRow(1);
  ASSERT_GT(last, 1);
  EXPECT_LT(25 + DeltaTList(last), 25 + 60 / 0.6325);
  EXPECT_EQ(RipTbl(46, 1), kRipOverTemp);
  for (long j = 1; j <= last; ++j) EXPECT_TRUE(std::isfinite(RipTbl(j, 1))) << j;
}

TEST_F(RippleTest, ZoneLimitsOfThePlots) {
  struct Case {
    const char* family;
    Single rated;
    Single safe, warmUp;
  };
  const Case cases[] = {
      {"C", 250, 40, 60}, {"C", 200, 50, 70}, {"C", 50, 50, 70},
      {"M", 250, 50, 70}, {"F", 400, 50, 70}, {"W", 16, 50, 70},
  };
  for (const Case& c : cases) {
    CapType(1) = c.family;
    RatedV(1) = c.rated;
    const RippleZoneLimits z = RippleZoneLimitsOf(1);
    EXPECT_EQ(z.safe, c.safe) << c.family << " " << c.rated;
    EXPECT_EQ(z.warmUp, c.warmUp) << c.family << " " << c.rated;
  }
}

}  // namespace
}  // namespace lunor::testing
