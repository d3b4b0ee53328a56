// The calculation driver: the frequency grid, the combined slot, resonance fallback, the
// graph window's menus, and the refusal of data that cannot be calculated.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <typeinfo>

#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

class CalcGrid : public CalcTest {};

TEST_F(CalcGrid, GridCoversWholeDecadesOfTheRange) {
  struct Case {
    Family family;
    float fstart, fstop;
    vb::Integer ppd;
    int lastPt;
    double first, last;
    bool cutMessage;
  };
  const Case cases[] = {
      {Family::Tantalum, 1000, 1e8f, 50, 250, 1e3, 1e8, false},
      {Family::Tantalum, 3000, 1e6f, 50, 150, 1e3, 1e6, false},  // round(3.477) = 3
      {Family::Film, 100, 1e10f, 100, 600, 1e2, 1e8, false},     // stop cut, silently
      {Family::Ceramic, 100, 1e10f, 100, 600, 1e4, 1e10, true},  // start cut, with the box
      {Family::Film, 100, 1e15f, 50, 600, 1e2, 1e14, true},      // 13 decades: 12 fit, told
      {Family::Tantalum, 1, 1e12f, 50, 600, 1, 1e12, false},     // twelve decades, 601 points
      {Family::Tantalum, 1, 1e20f, 10, 120, 1, 1e12, true},
      {Family::Ceramic, 1e-2f, 1e12f, 20, 240, 1, 1e12, true},   // the stop is kept
      {Family::Tantalum, 1000, 1000, 50, 50, 1e3, 1e4, false},     // at least one decade
      // Above 100 points per decade fewer decades fit, and every family says so.
      {Family::Ceramic, 100, 1e8f, 600, 600, 1e7, 1e8, true},
      {Family::Film, 100, 1e8f, 300, 600, 1e2, 1e4, true},
      {Family::Tantalum, 100, 1e8f, 120, 600, 1e2, 1e7, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(c.family, 1);
    Fstart = c.fstart;
    Fstop = c.fstop;
    PtsPerDecade = c.ppd;
    if (c.cutMessage) host_.ExpectMsgBox("Frequency Range reduced", vb::vbOK,
                                         "Too many data points!");
    ASSERT_TRUE(CalculateAllPieces()) << c.fstart;
    EXPECT_EQ(LastPt, c.lastPt) << c.fstart << " " << c.fstop;
    EXPECT_NEAR(Freq(0), c.first, c.first * 1e-6) << c.fstart;
    EXPECT_NEAR(Freq(LastPt), c.last, c.last * 1e-6) << c.fstart;
    EXPECT_TRUE(host_.AllAnswered()) << c.fstart;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      ASSERT_TRUE(std::isfinite(ZMag(1, i)) && std::isfinite(VmaxCurve(1, i))) << i;
    }
  }
}

// The box names what was kept and the real figures: the range, its points and the points per
// decade of the setting, never "100" for another setting. At 100 points per decade the ceramic
// six-decade cut keeps its own words.
TEST_F(CalcGrid, ACutRangeIsToldWithTheRealFigures) {
  struct Case {
    Family family;
    float fstart, fstop;
    vb::Integer ppd;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {Family::Ceramic, 100, 1e8f, 600,
       {"Frequency Range reduced to 10.000MHz to 100.000MHz (1 decade, 601 data points at 600 "
        "points per decade).", "A sweep holds at most 601 data points.",
        "points per decade from 600 (In [Defaults] settings.)"}},
      {Family::Ceramic, 100, 1e10f, 60,
       {"reduced to 10.000kHz to 10.000GHz (6 decades, 361 data points at 60 points per decade)",
        "covers at most 6 decades", "points per decade from 60 ("}},
      {Family::Tantalum, 100, 1e8f, 200, {"100.000Hz to 100.000kHz (3 decades, 601 data points"}},
      {Family::Film, 1, 1e14f, 10, {"(12 decades, 121 data points at 10 points per decade)",
                                    "A sweep covers at most 12 decades."}},
      {Family::Ceramic, 100, 1e10f, 100,
       {"Frequency Range reduced to allow 600 data points.\r\n\r\nIf you need extended "
        "frequency range, you must reduce \r\npoints per decade from 100 (In [Defaults] "
        "settings.)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ppd);
    SetUp();
    Fill(c.family, 1);
    Fstart = c.fstart;
    Fstop = c.fstop;
    PtsPerDecade = c.ppd;
    host_.ExpectMsgBox("Frequency Range reduced", vb::vbOK, "Too many data points!");
    ASSERT_TRUE(CalculateAllPieces());
    const std::string shown = host_.Log().back().text;
    for (const std::string& t : c.told) EXPECT_NE(shown.find(t), std::string::npos) << shown;
    if (c.ppd != 100) {
      EXPECT_EQ(shown.find("from 100 "), std::string::npos) << shown;
    }
  }
}

// Twelve decades at 50 points per decade fill the curves to their last point, and the pulse
// table has a row for each decade, the shortest times in row 12.
TEST_F(CalcGrid, TwelveDecadesKeepAPulseRowEach) {
  Fill(Family::Tantalum, 1);
  Fstart = 1;
  Fstop = 1e12f;
  PtsPerDecade = 50;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_EQ(LastPt, 600);
  EXPECT_EQ(TimeDecades, 12);
  EXPECT_EQ(TimePts, 600);
  for (vb::Integer k = 1; k <= 12; ++k) {
    const double end = 1 / Freq(static_cast<vb::Integer>(50 * (k - 1)));
    EXPECT_NEAR(PulseDecTbl(k, 2), end, end * 1e-5) << k;
    EXPECT_GT(PulseDecTbl(k, 0), 0) << k;
  }
}

TEST_F(CalcGrid, TheCutMessageNeverWaitsInBatchRuns) {
  Ceramic(1);
  BatchMode = vb::True;
  Fstart = 100;
  Fstop = 1e10f;
  PtsPerDecade = 100;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(CalculateAllPieces());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Frequency Range reduced to allow 600 data points."), std::string::npos);
  EXPECT_TRUE(host_.Log().empty());
  EXPECT_EQ(InputText,
            "Frequency Range reduced to allow 600 data points.\r\n\r\n"
            "If you need extended frequency range, you must reduce \r\n"
            "points per decade from 100 (In [Defaults] settings.)");
  EXPECT_FLOAT_EQ(Fstart, 1e4f);
}

TEST_F(CalcGrid, CeramicRangeRules) {
  // A single C0G part of 1000 pF takes the upper C0G pair (a Touchstone run does not widen it).
  Ceramic(1);
  DielCode(1) = "G";
  Diel(1) = "C0G";
  CapPF(1) = 1000;
  TouchstoneMode = vb::True;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(Fstart, FstartC0GHi);
  EXPECT_FLOAT_EQ(Fstop, FstopC0GHi);

  // As one of two slots it widens the range with the same pair.
  SetUp();
  Ceramic(1);
  Ceramic(2);
  DielCode(2) = "G";
  Diel(2) = "C0G";
  CapPF(2) = 1000;
  PieceCount = 2;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(Fstart, FstartCer);
  EXPECT_FLOAT_EQ(Fstop, FstopC0GHi);

  // A large electrolytic beside a ceramic raises the start to the electrolytic default.
  SetUp();
  Ceramic(1);
  Tantalum(2);
  CapPF(2) = 2.2e7f;
  PieceCount = 2;
  Fstart = 10;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(Fstart, 100);

  // A film or tantalum part in a slot a C0G part held before (a plot of the C0G part at several
  // temperatures, say) is swept as its own family, whatever dielectric code the slot kept: the
  // range of the X7R part beside them, as on a fresh start.
  SetUp();
  Ceramic(1);
  Film(2);
  Tantalum(3);
  for (vb::Integer s : {2, 3}) DielCode(s) = "G";
  PieceCount = 3;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(Fstart, FstartCer);
  EXPECT_FLOAT_EQ(Fstop, FstopCer);
}

// A plot of C0G parts alone begins at the first one's pair, as either part alone: the other
// ceramic parts' range (set lower here) is no part's of it. Beside an X7R part it widens over
// both families' ranges, whichever leads; a batch run keeps the ceramic range.
TEST_F(CalcGrid, SeveralC0GPartsAreSweptOverTheirOwnRanges) {
  struct Case {
    const char* name;
    const char* codes;  // dielectric codes of the slots, in order
    bool batch;
    float start, stop;
  };
  const Case cases[] = {
      {"two C0G", "GG", false, 1000, 1e9f},
      {"three C0G", "GGG", false, 1000, 1e9f},
      {"C0G first, then X7R", "GR", false, 100, 1e9f},
      {"X7R first, then C0G", "RG", false, 100, 1e9f},
      {"two C0G in a batch run", "GG", true, 100, 1e7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    FstartCer = 100;
    FstopCer = 1e7f;
    const std::string codes = c.codes;
    PieceCount = static_cast<vb::Integer>(codes.size());
    for (vb::Integer s = 1; s <= PieceCount; ++s) {
      Ceramic(s);
      DielCode(s) = codes.substr(static_cast<std::size_t>(s - 1), 1);
      Diel(s) = DielCode(s) == "G" ? "C0G" : "X7R";
      CapPF(s) = 1e4f;
    }
    BatchMode = c.batch ? vb::True : vb::False;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_FLOAT_EQ(Fstart, c.start);
    EXPECT_FLOAT_EQ(Fstop, c.stop);
  }
}

TEST_F(CalcGrid, SingleFrequencyModeComputesOnePoint) {
  for (Family family : {Family::Ceramic, Family::Film, Family::Tantalum}) {
    SetUp();
    Fill(family, 1);
    NetListMode = vb::True;
    FixedFreq = 1e6f;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_EQ(LastPt, 0);
    EXPECT_NEAR(Freq(0), 1e6, 1);
    // No crossing can be captured at point 0: the resonance values are those of the point,
    // its ESR among them.
    EXPECT_FLOAT_EQ(SRF(1), Freq(0));
    EXPECT_FLOAT_EQ(ZatSR(1), EsrCurve(1, 0));
    EXPECT_TRUE(SROutsideSweep(1));
    // Every fixture part resonates between 1 MHz and 100 MHz: above the point, then below it.
    EXPECT_EQ(ResonancePlace(1), Resonance::Above);
    FixedFreq = 1e8f;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_GT(XCurve(1, 0), 0);
    EXPECT_EQ(ResonancePlace(1), Resonance::Below);
    EXPECT_EQ(TimePts, 0);
    EXPECT_EQ(TimeDecades, 0);
  }
}

TEST_F(CalcGrid, CombinedSlotIsTheParallelOfTheSlots) {
  Ceramic(1);
  Film(2);
  Tantalum(3);
  PieceCount = 3;
  CombineZ = vb::True;
  Fstart = 1000;
  Fstop = 1e8f;
  ASSERT_TRUE(CalculateAllPieces());
  for (vb::Integer i = 0; i <= LastPt; i += 10) {
    const double g = double(GCurve(1, i)) + GCurve(2, i) + GCurve(3, i);
    const double b = double(BCurve(1, i)) + BCurve(2, i) + BCurve(3, i);
    EXPECT_NEAR(GCurve(0, i), g, std::fabs(g) * 1e-5) << i;
    const float vmin = std::min({VmaxCurve(1, i), VmaxCurve(2, i), VmaxCurve(3, i)});
    EXPECT_FLOAT_EQ(VmaxCurve(0, i), vmin) << i;
    EXPECT_FLOAT_EQ(VmaxCurve(11, i), vmin) << i;
    const double imax = vmin * (1 / ZMag(1, i) + 1 / ZMag(2, i) + 1 / ZMag(3, i));
    EXPECT_NEAR(ImaxCurve(0, i), imax, imax * 1e-5) << i;
    // Slot 0's impedance is the inverse of the admittance sum.
    EXPECT_NEAR(ZMag(0, i), 1 / std::hypot(g, b), 1e-4 / std::hypot(g, b)) << i;
    EXPECT_NEAR(CActCurve(0, i), double(CActCurve(1, i)) + CActCurve(2, i) + CActCurve(3, i),
                CActCurve(3, i) * 1e-5);
  }
}

TEST_F(CalcGrid, CombiningLeavesEachSlotsOwnResultsAlone) {
  // A bulk part of far lower ESR beside a chip: the combination's ESR stays below the chip's.
  auto run = [this](bool combine) {
    SetUp();
    Tantalum(1);
    CapPF(1) = 1e9f;
    MinESR(1) = 1e-4f;
    SeriesR(1) = 0;
    Ceramic(2);
    PieceCount = 2;
    CombineZ = combine ? vb::True : vb::False;
    EXPECT_TRUE(CalculateAllPieces());
  };
  run(false);
  const vb::Integer lowestEsrPoint = SRIndex(2);
  const auto dv = Curve(DvCurve, 2), vmax = Curve(VmaxCurve, 2);
  run(true);
  EXPECT_EQ(SRIndex(2), lowestEsrPoint);
  EXPECT_EQ(Curve(DvCurve, 2), dv);
  EXPECT_EQ(Curve(VmaxCurve, 2), vmax);
  EXPECT_GT(lowestEsrPoint, 0);
}

TEST_F(CalcGrid, ResonanceIsInterpolatedOrTakenFromTheLastPoint) {
  // 100 nF with 0.5 nH crosses zero inside 1 kHz..100 MHz.
  Ceramic(1);
  ASSERT_TRUE(CalculateAllPieces());
  vb::Integer cross = 0;
  while (XCurve(1, cross) < 0) ++cross;
  EXPECT_GT(SRF(1), Freq(cross - 1));
  EXPECT_LE(SRF(1), Freq(cross));
  EXPECT_FLOAT_EQ(ESLatSR(1), ESL(1));
  EXPECT_FALSE(SROutsideSweep(1));
  EXPECT_EQ(ResonancePlace(1), Resonance::Inside);
}

// A sweep that ends below the resonance: every value "at self-resonance" is the last point's,
// the ESR the ESR there (not |Z|, which the reactance still dominates), and the slot says the
// resonance lies above the sweep. Calculated again over a sweep that reaches it, it says so.
TEST_F(CalcGrid, ASweepEndingBeforeTheResonanceKeepsTheLastPointsValuesAndSaysSo) {
  for (const Family family : {Family::Ceramic, Family::Film, Family::Tantalum}) {
    SCOPED_TRACE(static_cast<int>(family));
    SetUp();
    Fill(family, 1);
    BatchMode = vb::True;  // the range as set, not widened to the family's own
    // Every fixture part resonates above 100 kHz.
    Fstart = 100;
    Fstop = 1e4f;
    ASSERT_TRUE(CalculateAllPieces());
    ASSERT_LT(XCurve(1, LastPt), 0) << "still capacitive at the last point";
    EXPECT_FLOAT_EQ(SRF(1), Freq(LastPt));
    EXPECT_FLOAT_EQ(ZatSR(1), EsrCurve(1, LastPt));
    EXPECT_GT(ZMag(1, LastPt), 2 * ZatSR(1)) << "|Z| there is not the ESR";
    EXPECT_FLOAT_EQ(ImaxAtSR(1), ImaxCurve(1, LastPt));
    EXPECT_FLOAT_EQ(CatSR(1), CActCurve(1, LastPt));
    EXPECT_FLOAT_EQ(ESLatSR(1), LActCurve(1, LastPt) * 1e9f);
    EXPECT_TRUE(SROutsideSweep(1));
    EXPECT_EQ(ResonancePlace(1), Resonance::Above);

    Fstart = 1000;
    Fstop = 1e9f;
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_FALSE(SROutsideSweep(1));
    EXPECT_EQ(ResonancePlace(1), Resonance::Inside);
    EXPECT_LT(SRF(1), Freq(LastPt));
  }
}

TEST_F(CalcGrid, InteractiveRunRefreshesTheGraphWindow) {
  Tantalum(1);
  Tantalum(2);
  PieceCount = 2;
  PcSel = 2;
  DefTempC = 25;
  ASSERT_TRUE(CalculateAllPieces());
  frmGraphForm& graph = frmGraph();
  EXPECT_TRUE(graph.Visible());
  EXPECT_EQ(graph.mnuTempCk(1).Caption(), "+25\xB0" "C");
  for (vb::Menu* m : {&graph.mnuPlotDvDt, &graph.mnuPlotDcDt, &graph.mnuPrintDvDt,
                      &graph.mnuPrintDcDt, &graph.mnuPrintDt}) {
    EXPECT_TRUE(m->Enabled());
  }
  EXPECT_EQ(Pc, 2);
  EXPECT_GE(TimePts, 1);
}

TEST_F(CalcGrid, BatchRunLeavesTheGraphWindowAlone) {
  Tantalum(1);
  Tantalum(2);
  PieceCount = 2;
  BatchMode = vb::True;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_EQ(vb::FindForm(typeid(frmGraphForm)), nullptr);
  EXPECT_EQ(Pc, 3);
  EXPECT_EQ(LastPt, 250);  // 100 Hz .. 10 MHz
}

TEST_F(CalcGrid, PartDataThatCannotBeCalculatedAreRefused) {
  struct Case {
    Family family;
    void (*spoil)();
    const char* says;
  };
  const Case cases[] = {
      {Family::Ceramic, [] { CapPF(1) = 0; }, "capacitance"},
      {Family::Film, [] { MinESR(1) = 0; }, "minimum ESR"},
      {Family::Ceramic, [] { CTT(1) = 0; }, "CTT"},
      {Family::Film, [] { CTT(1) = 0; }, "CTT"},
      {Family::Ceramic, [] { TRise = 0; }, "temperature rise"},
      {Family::Tantalum, [] { TRise = 0; }, "temperature rise"},
      {Family::Tantalum, [] { NumRC(1) = 4; }, "3, 5 or 9"},
      {Family::Tantalum, [] { NumRC(1) = 12; }, "3, 5 or 9"},
      {Family::Tantalum, [] { LeakR(1) = 0; }, "leakage"},
      {Family::Ceramic, [] { ESL(1) = 0; }, "ESL"},
      {Family::Tantalum, [] { PtsPerDecade = 0; }, "Points per decade"},
      // Damaged catalogue data: numbers that are not numbers, for every family; no ESL at all
      // for any family; negative resistances.
      {Family::Ceramic, [] { ESL(1) = std::nanf(""); }, "The ESL is not a number."},
      {Family::Film, [] { CapPF(1) = INFINITY; }, "The capacitance is not a number."},
      {Family::Tantalum, [] { MinESR(1) = std::nanf(""); }, "The minimum ESR is not a number."},
      {Family::Tantalum, [] { RCMult(1, 3) = -INFINITY; }, "multipliers are not numbers"},
      {Family::Film, [] { FreqNodeHi(1) = std::nanf(""); }, "high node frequency is not a number"},
      {Family::Film, [] { ESL(1) = 0; }, "The ESL is 0 nH."},
      {Family::Tantalum, [] { ESL(1) = -1; }, "The ESL is -1 nH."},
      {Family::Ceramic, [] { LeadESR(1) = -0.5f; }, "The lead resistance is -0.5 Ohms."},
      {Family::Tantalum, [] { RL2(1) = -2; }, "The RL network's second value is -2 Ohms."},
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(c.family, 1);
    c.spoil();
    host_.ExpectMsgBox(c.says, vb::vbOK, "Invalid Part Data!");
    EXPECT_FALSE(CalculateAllPieces()) << c.says;
    EXPECT_TRUE(host_.AllAnswered()) << c.says;
    EXPECT_FLOAT_EQ(ZMag(1, 0), 0) << c.says;  // nothing was computed
  }
}

TEST_F(CalcGrid, RefusalInABatchRunGoesToStandardError) {
  Tantalum(1);
  NumRC(1) = 0;
  BatchMode = vb::True;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(CalculateAllPieces());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("W610B106K016"), std::string::npos);
  EXPECT_TRUE(host_.Log().empty());
}

TEST_F(CalcGrid, NoPieceMultipleCountsAsOnePiece) {
  Tantalum(1);
  ASSERT_TRUE(CalculateAllPieces());
  const float z = ZMag(1, 100);
  SetUp();
  Tantalum(1);
  PcMultiple(1) = 0;
  ASSERT_TRUE(CalculateAllPieces());
  EXPECT_FLOAT_EQ(ZMag(1, 100), z);
}

TEST_F(CalcGrid, AxisLimitsFollowTheExtremes) {
  Ceramic(1);
  ASSERT_TRUE(CalculateAllPieces());
  float zMax = 0, esrMin = 1e30f;
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    zMax = std::max(zMax, ZMag(1, i));
    esrMin = std::min(esrMin, EsrCurve(1, i));
  }
  EXPECT_EQ(AxisDecHi(0), std::floor(std::log10(zMax)) + 1);
  EXPECT_EQ(AxisDecLo(0), std::floor(std::log10(esrMin)));
  EXPECT_EQ(AxisDecHi(1), AxisDecHi(0));
  EXPECT_EQ(EsrCurve(1, SRIndex(1)), esrMin);
  // Capacitance and inductance axes span the same number of decades; so do current and voltage.
  EXPECT_EQ(AxisDecHi(2) - AxisDecLo(2), AxisDecHi(3) - AxisDecLo(3));
  EXPECT_EQ(AxisDecHi(4) - AxisDecLo(4), AxisDecHi(5) - AxisDecLo(5));
  EXPECT_LE(AxisDecHi(6), -20);
  EXPECT_EQ(AxisDecHi(7) % 10, 0);
  EXPECT_GT(AxisDecHi(7), AxisDecLo(7));
}

}  // namespace
}  // namespace lunor
