// The ripple drivers on a sweep written directly: which grid point each entry reads, what is
// refused and told, the heating pass's powers and boxes, the multi-frequency table with the
// part's rise at the entered currents, and the ripple lists of the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Spice_Qov_VB.h"
#include "models/ripple_fixture.h"

namespace lunor::testing {
namespace {

using vb::Long;
using vb::Single;

// An ESR that changes with frequency, so that each grid point gives a column of its own.
double RisingEsr(double f) { return 0.01 * std::sqrt(f / 1e3); }
double Capacitive(double f) { return -1 / (2 * M_PI * f * 1e-4); }

TEST_F(RippleTest, SingleModeComputesEachEntryUpToTheFirstEmptyOne) {
  Sweep(RisingEsr, Capacitive);
  for (long e = 1; e <= 10; ++e) RipFreq(e) = static_cast<Single>(1e3 * std::pow(2.0, e - 1));
  CalcRippleTable();
  for (long e = 1; e <= 10; ++e) EXPECT_GT(RipTbl(1, e), 0) << e;
  EXPECT_EQ(RipSel, 1);

  RipFreq(4) = 0;
  Mark(5);
  CalcRippleTable();
  EXPECT_EQ(RipTbl(3, 5), 7);  // the list ended at entry 4
}

// The entry reads the grid point nearest to it, counted from the sweep's first point, which
// lies below Fstart when Fstart is not a power of ten.
TEST_F(RippleTest, SingleModeReadsTheNearestGridPoint) {
  Sweep(RisingEsr, Capacitive);
  Fstart = 3000;
  struct Case {
    Single f;
    long point;
  };
  const Case cases[] = {{1e4f, 10}, {1.1e4f, 10}, {1.2e4f, 11}, {1e3f, 0}, {1e6f, 30}};
  for (const Case& c : cases) {
    RipFreq(1) = c.f;
    RipFreq(2) = 0;
    CalcRippleTable();
    const auto got = Column(1);
    RipSel = 3;
    CalcRipple_X7R(EsrCurve(1, c.point), XCurve(1, c.point), 1 / CTT(1));
    EXPECT_EQ(got, Column(3)) << c.f;
  }
}

// Outside the grid an entry is skipped without a message and its old curve is gone; a stop
// frequency beyond the grid's last point is no reason to read past it.
TEST_F(RippleTest, SingleModeSkipsEntriesOutsideTheGrid) {
  Sweep(RisingEsr, Capacitive);
  Fstop = 3e7f;
  RipFreq(1) = 999;
  RipFreq(2) = 2e6f;
  RipFreq(3) = 5e4f;
  Mark(1);
  Mark(2);
  CalcRippleTable();
  EXPECT_EQ(Column(1), std::vector<float>(47, 0.0f));
  EXPECT_EQ(Column(2), std::vector<float>(47, 0.0f));
  EXPECT_GT(RipTbl(1, 3), 0);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(RippleTest, DriversTellWhatTheyCannotCalculate) {
  struct Case {
    const char* what;
    void (*setup)();
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {"unknown dielectric", [] { Diel(1) = "Unk"; },
       "Cannot calculate Ripple Curves for this Part type.", "Program incomplete!"},
      {"no thermal constant", [] { CTT(1) = 0; }, "thermal constant (CTT)", "Invalid Part Data!"},
      {"no ESR", [] { EsrCurve(1, 10) = 0; }, "the ESR there is 0 Ohms", "Invalid Part Data!"},
  };
  for (const Case& c : cases) {
    for (bool multi : {false, true}) {
      SetUp();
      Sweep(RisingEsr, Capacitive);
      c.setup();
      RipFreq(1) = 1e4f;
      RipRowFreq(0) = 1e4f;
      RipCurr(0) = 1;
      RipPower(10) = 0;
      host_.ExpectMsgBox(c.text, vb::vbOK, c.title);
      Long mask = 0;
      if (multi) {
        CalcRippleMultiFreq(mask);
      } else {
        CalcRippleTable();
      }
      EXPECT_TRUE(host_.AllAnswered()) << c.what << (multi ? " (multi)" : "");
      EXPECT_EQ(RipTbl(1, 1), 0) << c.what;
    }
  }
}

// ---- Heating pass -----------------------------------------------------------------------------

// 2 A at 10 kHz through 31.62 mOhm: 126.49 mW; with CTT 100 °C/W the part rises 12.6 °C.
TEST_F(RippleTest, HeatingPassPowerAndRiseAtAKnownCurrent) {
  Sweep(RisingEsr, Capacitive);
  CTT(1) = 100;
  TempC(1) = 25;
  RipRowFreq(0) = 1e4f;
  RipCurr(0) = 2;
  Long mask = -1;
  ASSERT_TRUE(CalcMultiFreqHeating(mask));
  EXPECT_NEAR(RipPower(0), 4 * 0.0316228, 1e-6);
  EXPECT_EQ(RipPower(10), RipPower(0));
  EXPECT_EQ(mask, 0);
  const RippleHeatingView& v = RippleHeatingShown();
  EXPECT_TRUE(v.rows[0].computed);
  EXPECT_TRUE(v.rows[0].powerVisible);
  EXPECT_EQ(v.rows[0].power, "126.49 mW");
  EXPECT_EQ(v.rows[0].checked, 1);
  EXPECT_EQ(v.rows[0].currentBackColor, 0xFFFFFF);
  EXPECT_FALSE(v.overVoltageVisible);
  EXPECT_TRUE(v.totals.totalsVisible);
  EXPECT_TRUE(v.totals.totalLabelVisible);
  EXPECT_EQ(v.totals.totalPower, "126.49 mW");
  EXPECT_EQ(v.totals.rise, "12.6\xB0" "C");
  EXPECT_EQ(v.totals.ambient, "+25.0\xB0" "C");
  EXPECT_EQ(v.totals.internal, "+37.6\xB0" "C");
}

// The peak is sqrt 2 x |Z| x I over the bias; exactly at the limit is not over it.
TEST_F(RippleTest, HeatingPassMarksComponentsOverTheVoltageLimit) {
  FlatSweep(0.1, -2);
  BiasV(1) = 10;
  const double peak = static_cast<double>(std::hypot(0.1f, 2.0f)) * 3 * std::sqrt(2.0) + 10;
  struct Case {
    Single limit;
    bool over;
  };
  const Case cases[] = {{static_cast<Single>(peak), false},
                        {std::nextafter(static_cast<Single>(peak), 0.0f), true}};
  for (const Case& c : cases) {
    VoltLimit(1) = c.limit;
    RipRowFreq(0) = 1e4f;
    RipCurr(0) = 1;
    RipRowFreq(3) = 1e5f;
    RipCurr(3) = 3;
    Long mask = 0;
    ASSERT_TRUE(CalcMultiFreqHeating(mask));
    const RippleHeatingView& v = RippleHeatingShown();
    EXPECT_EQ(mask, c.over ? 8 : 0) << c.limit;
    EXPECT_EQ(v.rows[3].currentBackColor, c.over ? 255 : 0xFFFFFF) << c.limit;
    EXPECT_EQ(v.rows[0].currentBackColor, 0xFFFFFF);
    EXPECT_EQ(v.overVoltageVisible, c.over);
  }
}

// A row without frequency or current is left as it was on screen, and no longer counts.
TEST_F(RippleTest, HeatingPassLeavesInactiveRowsAlone) {
  FlatSweep(0.1, -2);
  RipRowFreq(0) = 1e4f;
  RipCurr(0) = 1;
  RipRowFreq(1) = 1e4f;
  RipCurr(1) = 1;
  Long mask = 0;
  ASSERT_TRUE(CalcMultiFreqHeating(mask));
  EXPECT_NEAR(RipPower(10), 0.2, 1e-7);

  RipCurr(1) = 0;
  ASSERT_TRUE(CalcMultiFreqHeating(mask));
  const RippleHeatingView& v = RippleHeatingShown();
  EXPECT_FALSE(v.rows[1].computed);
  EXPECT_TRUE(v.rows[1].powerVisible);  // as the last pass left it
  EXPECT_EQ(RipPower(1), 0);
  EXPECT_NEAR(RipPower(10), 0.1, 1e-7);

  RipRowFreq(0) = 0;
  ASSERT_TRUE(CalcMultiFreqHeating(mask));
  EXPECT_EQ(RipPower(10), 0);
  EXPECT_FALSE(RippleHeatingShown().totals.totalsVisible);
  EXPECT_FALSE(RippleHeatingShown().totals.totalLabelVisible);
}

// Between grid points ESR and reactance are read on log-log axes (exact for a power law); at
// either end of the sweep its own point.
TEST_F(RippleTest, HeatingPassInterpolatesOnLogLogAxes) {
  Sweep(RisingEsr, Capacitive);
  struct Case {
    Single f;
    double esr;
  };
  const Case cases[] = {
      {1e4f * std::pow(10.0f, 0.05f), RisingEsr(1e4 * std::pow(10.0, 0.05))},
      {1e4f, RisingEsr(1e4)},
      {Freq(0), RisingEsr(Freq(0))},
      {Freq(LastPt), RisingEsr(Freq(LastPt))},
  };
  for (const Case& c : cases) {
    RipRowFreq(0) = c.f;
    RipCurr(0) = 1;
    Long mask = 0;
    ASSERT_TRUE(CalcMultiFreqHeating(mask));
    EXPECT_NEAR(RipPower(0), c.esr, c.esr * 1e-5) << c.f;
  }
}

// A row whose frequency the sweep does not hold (below its first point or above its last) is
// told, naming the row and the sweep's end, and left out: no power shown, not even one an earlier
// pass gave it, unticked, in no total. The rows inside are computed as ever; the table is not
// made without the rows left out.
TEST_F(RippleTest, HeatingPassLeavesOutARowOutsideTheSweep) {
  FlatSweep(0.1, -2);  // 1 kHz .. 1 MHz
  struct Case {
    Single f;
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {1.01e6f, "higher than the highest frequency in the scan.\r\n\r\nRow 6: 1.01 MHz, above 1.00 MHz, where the scan stops.", "Frequency too high!"},
      {999, "lower than the lowest frequency in the scan.\r\n\r\nRow 6: 999 Hz, below 1.00 kHz, where the scan starts.", "Frequency too low!"},
      {1e2f, "Row 6: 100 Hz, below 1.00 kHz", "Frequency too low!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    RipRowFreq(0) = 1e4f;
    RipCurr(0) = 1;
    RipRowFreq(5) = c.f;
    RipCurr(5) = 2;
    RipPower(5) = 0.5f;  // what an earlier pass or sweep left
    host_.ExpectMsgBox(c.text, vb::vbOK, c.title);
    Long mask = 0;
    EXPECT_FALSE(CalcMultiFreqHeating(mask));
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_FLOAT_EQ(RipPower(0), 0.1f);
    EXPECT_EQ(RipPower(5), 0);
    EXPECT_FLOAT_EQ(RipPower(10), 0.1f);
    const RippleHeatingView& v = RippleHeatingShown();
    EXPECT_TRUE(v.rows[0].computed);
    EXPECT_TRUE(v.rows[0].powerVisible);
    EXPECT_TRUE(v.rows[5].computed);
    EXPECT_FALSE(v.rows[5].powerVisible);
    EXPECT_EQ(v.rows[5].checked, 0);
    EXPECT_EQ(v.rows[5].currentBackColor, 0xFFFFFF);

    // The table driver then makes no table: it says so again and shares nothing out.
    host_.ExpectMsgBox(c.title == std::string("Frequency too high!") ? "higher than the highest"
                                                                    : "lower than the lowest",
                       vb::vbOK, c.title);
    RipPower(10) = 0;
    CalcRippleMultiFreq(mask);
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_EQ(RipPower(10), 0);
    EXPECT_EQ(RipSel, 0);
    EXPECT_EQ(RipScale2, 0);
    EXPECT_EQ(RipPowerFrac(0), 0);
  }

  // Rows on both sides: one message for each side, each naming its rows.
  RipRowFreq(2) = 500;
  RipCurr(2) = 1;
  RipRowFreq(5) = 2e6f;
  RipRowFreq(7) = 10;
  RipCurr(7) = 1;
  host_.ExpectMsgBox("Row 3: 500 Hz, below 1.00 kHz, where the scan starts.\r\nRow 8: 10.0 Hz, "
                     "below 1.00 kHz, where the scan starts.",
                     vb::vbOK, "Frequency too low!");
  host_.ExpectMsgBox("Row 6: 2.00 MHz, above", vb::vbOK, "Frequency too high!");
  Long mask = 0;
  EXPECT_FALSE(CalcMultiFreqHeating(mask));
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FLOAT_EQ(RipPower(10), 0.1f);

  // Within the sweep again (a wider range, or the rows changed): every row counts.
  RipRowFreq(2) = 1e3f;
  RipRowFreq(5) = 1e6f;
  RipRowFreq(7) = 0;
  EXPECT_TRUE(CalcMultiFreqHeating(mask));
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FLOAT_EQ(RipPower(5), 0.4f);
  EXPECT_TRUE(RippleHeatingShown().rows[5].powerVisible);
  EXPECT_TRUE(InsideSweep(Freq(0)));
  EXPECT_TRUE(InsideSweep(Freq(LastPt)));
  EXPECT_FALSE(InsideSweep(std::nextafter(Freq(0), 0.0f)));
  EXPECT_FALSE(InsideSweep(std::nextafter(Freq(LastPt), 1e30f)));
  EXPECT_FALSE(RipplePointAt(std::nextafter(Freq(0), 0.0f), true).has_value());
  EXPECT_TRUE(RipplePointAt(Freq(0), true).has_value());
}

// ---- Multi-frequency table ----------------------------------------------------------------------

// The rows with power fill columns 1..n in row order, whatever rows lie between them, and
// RipRowColumn tells whose each column is; the part's rise is read from column 1 with the
// current of its row. Columns after the last keep what they held.
TEST_F(RippleTest, MultiModeColumnsAreNumberedInRowOrder) {
  FlatSweep(0.01, -0.05);
  CTT(1) = 50;
  RipRowFreq(0) = 1e4f;  // no current: inactive
  RipCurr(0) = 0;
  RipRowFreq(2) = 1e4f;
  RipCurr(2) = std::sqrt(3.0f);
  RipRowFreq(4) = 1e5f;
  RipCurr(4) = 1;
  RipFreq(1) = 2e3f;  // the single-frequency list is not the table's
  Mark(3);
  Long mask = 0;
  CalcRippleMultiFreq(mask);
  EXPECT_EQ(RipSel, 2);
  EXPECT_NEAR(RipPowerFrac(2), 0.75, 1e-6);
  EXPECT_NEAR(RipPowerFrac(4), 0.25, 1e-6);
  const vb::Integer expected[] = {0, 0, 1, 0, 2, 0, 0, 0, 0, 0};
  for (long i = 0; i <= 9; ++i) EXPECT_EQ(RipRowColumn(i), expected[i]) << i;
  EXPECT_GT(RipTbl(1, 1), 0);
  EXPECT_GT(RipTbl(1, 2), 0);
  EXPECT_EQ(Column(3), std::vector<float>(47, 7.0f));
  for (long j = 1; j <= 42; ++j) {
    EXPECT_NEAR(RipTbl(j, 1) / RipTbl(j, 2), std::sqrt(3.0), 1e-5) << j;
  }
  // 40 mW at the ambient ESR would be 2 °C; the ESR falls as the part warms, so the entered
  // current of row 2 is reached between the +1 °C and +2 °C steps: worked by hand, 1.9546 °C
  // and 39.09 mW.
  EXPECT_NEAR(RipScale2, 1.95462, 1e-4);
  EXPECT_NEAR(RipScale, 0.0390923, 2e-6);
  EXPECT_EQ(RipFreq(1), 2e3f);

  // A row that loses its power loses its column; the next takes column 1.
  RipCurr(2) = 0;
  RipPower(10) = 0;
  CalcRippleMultiFreq(mask);
  EXPECT_EQ(RipSel, 1);
  EXPECT_EQ(RipRowColumn(2), 0);
  EXPECT_EQ(RipRowColumn(4), 1);
}

// The rise at the entered current: at a step exactly, between two steps (linear in rise,
// logarithmic in current), beyond the column (with the square of the current), below the first
// step (0).
TEST_F(RippleTest, MultiModeRiseAtTheEnteredCurrent) {
  FlatSweep(0.01, -0.05);
  CTT(1) = 50;
  TempC(1) = 75;  // 50 °C below the part's 125 °C: the column ends after +50 °C (row 32)
  RipRowFreq(0) = 1e4f;
  RipCurr(0) = 1;
  Long mask = 0;
  CalcRippleMultiFreq(mask);
  ASSERT_EQ(LastRow(1), 32);
  const Single I17 = RipTbl(17, 1), I18 = RipTbl(18, 1), I32 = RipTbl(32, 1);
  struct Case {
    Single current;
    double rise;
  };
  const Case cases[] = {
      {I18, 10},
      {static_cast<Single>(std::sqrt(static_cast<double>(I17) * I18)), 9.5},
      {2 * I32, 200},
      {RipTbl(1, 1) * 0.9f, 0},
      {RipTbl(1, 1), 0.1},
  };
  for (const Case& c : cases) {
    RipCurr(0) = c.current;
    RipPower(10) = 0;
    CalcRippleMultiFreq(mask);
    EXPECT_EQ(RipTbl(17, 1), I17);  // one component: its column does not depend on its current
    EXPECT_NEAR(RipScale2, c.rise, 1e-4 * (1 + c.rise)) << c.current;
    EXPECT_NEAR(RipScale, c.rise / 50, 1e-5 * (1 + c.rise)) << c.current;
    EXPECT_GE(RipScale2, 0);
  }
}

// Handed rows whose powers it did not work out itself (RipPower(10) not 0), the table driver
// still refuses a row below the sweep, keeping the columns it made before it.
TEST_F(RippleTest, MultiModeRefusesAFrequencyBelowTheSweep) {
  FlatSweep(0.01, -0.05);
  RipRowFreq(0) = 1e4f;
  RipCurr(0) = 1;
  RipRowFreq(1) = 500;
  RipCurr(1) = 1;
  RipPower(0) = 0.01f;
  RipPower(1) = 0.01f;
  RipPower(10) = 0.02f;
  host_.ExpectMsgBox("lower than the lowest frequency in the scan", vb::vbOK,
                     "Frequency too low!");
  Long mask = 0;
  CalcRippleMultiFreq(mask);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(RipPower(10), 0);
  EXPECT_GT(RipTbl(1, 1), 0);  // the first column stays computed
}

// ---- What the windows show ----------------------------------------------------------------------

// The ripple table's ambient and internal temperatures carry one sign: "-55.0°C" at -55 °C (never
// "-+55.0°C"), "+" only above zero.
TEST_F(RippleTest, TheTableSignsItsTemperaturesOnce) {
  CTT(1) = 100;
  RipPower(0) = 0.1f;
  struct Case {
    vb::Integer ambient;
    const char* shownAmbient;
    const char* shownInternal;  // 10 °C above it
  };
  const Case cases[] = {{-55, "-55.0", "-45.0"}, {-10, "-10.0", "0.0"}, {0, "0.0", "+10.0"},
                        {25, "+25.0", "+35.0"}};
  for (const Case& c : cases) {
    TempC(1) = c.ambient;
    const RippleTotalsView v = RippleTempRise({true});
    EXPECT_EQ(v.ambient, std::string(c.shownAmbient) + "\xB0" "C") << c.ambient;
    EXPECT_EQ(v.internal, std::string(c.shownInternal) + "\xB0" "C") << c.ambient;
  }
}

TEST_F(RippleTest, TemperatureRiseOfTheCountedRows) {
  CTT(1) = 100;
  TempC(1) = 25;
  RipPower(0) = 0.1f;
  RipPower(3) = 0.05f;
  RipPower(5) = 0.2f;  // shown but not ticked
  const RippleTotalsView v = RippleTempRise({true, false, false, true});
  EXPECT_EQ(v.totalPower, "150.00 mW");
  EXPECT_EQ(v.rise, "15.0\xB0" "C");
  EXPECT_EQ(v.ambient, "+25.0\xB0" "C");
  EXPECT_EQ(v.internal, "+40.0\xB0" "C");
  EXPECT_TRUE(v.totalsVisible);
  EXPECT_TRUE(v.totalLabelVisible);
  EXPECT_FLOAT_EQ(RipPower(10), 0.15f);
  EXPECT_NEAR(RipPowerFrac(0), 2 / 3.0, 1e-6);
  EXPECT_NEAR(RipPowerFrac(3), 1 / 3.0, 1e-6);
  EXPECT_EQ(RipPowerFrac(5), 0);

  const RippleTotalsView none = RippleTempRise({});
  EXPECT_EQ(none.totalPower, "0 W");
  EXPECT_FALSE(none.totalsVisible);
  EXPECT_TRUE(none.totalLabelVisible);
  EXPECT_EQ(RipPower(10), 0);
  for (long k = 0; k <= 9; ++k) EXPECT_EQ(RipPowerFrac(k), 0) << k;
}

TEST_F(RippleTest, FrequencyListForTheDialog) {
  RipFreq(1) = 1e3f;
  RipFreq(2) = 1e4f;
  RipFreq(3) = 1e5f;
  RippleFreqListView v = RippleFreqListBoxes();
  EXPECT_EQ(v.caption, "Delta Temps at these Frequencies:");
  EXPECT_EQ(RipSel, 4);
  EXPECT_EQ(v.rows[0].caption, FormatFrequency(1e3f, " "));
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(v.rows[i].value, 2) << i;
  for (int i = 3; i <= 9; ++i) {
    EXPECT_EQ(v.rows[i].caption, "Click on box to enter frequency.") << i;
    EXPECT_EQ(v.rows[i].value, 0) << i;
    EXPECT_TRUE(v.rows[i].visible) << i;
  }
  EXPECT_FALSE(v.rows[10].visible);
  for (const RippleFreqRow& row : v.rows) EXPECT_FALSE(row.textVisible);

  for (long e = 4; e <= 7; ++e) RipFreq(e) = static_cast<Single>(1e3 * e);
  v = RippleFreqListBoxes();
  EXPECT_EQ(RipSel, 8);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(v.rows[i].value, 2) << i;
  for (int i = 5; i <= 6; ++i) EXPECT_EQ(v.rows[i].value, 1) << i;

  // Four of six left ticked: the list keeps its first four (a box cleared in the middle
  // removes the last entry).
  for (long e = 7; e <= 10; ++e) RipFreq(e) = 0;
  KeepCheckedRippleFreqs({2, 0, 2, 2, 1, 0, 0, 0, 0, 0});
  for (long e = 1; e <= 4; ++e) EXPECT_GT(RipFreq(e), 0) << e;
  for (long e = 5; e <= 10; ++e) EXPECT_EQ(RipFreq(e), 0) << e;
}

}  // namespace
}  // namespace lunor::testing
