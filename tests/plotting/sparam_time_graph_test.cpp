// The S-parameter and pulse-response painters on curves written directly: what each draws
// (frame, axes with their labels, one curve per slot, the legend), the rules of their axes as
// case tables, and the read-out at a known point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Single;

constexpr vb::Long kDarkGrey = 0x505050;

// S-parameters of slots 1..n: magnitude from -40 dB rising 5 dB a decade, phase from -80° to
// +80°, the slot number added to both so the curves differ.
void SParameterCurves(Integer n) {
  SyntheticCurves(n);
  for (Integer p = 1; p <= n; ++p) {
    for (Integer i = 0; i <= LastPt; ++i) {
      const Single decades = static_cast<Single>(i) / PtsPerDecade;
      S11dBCurve(p, i) = -40 + 5 * decades + p;
      S21dBCurve(p, i) = -1 - 2 * decades - p;
      S11DegCurve(p, i) = -80 + 160 * decades / 6 + p;
      S21DegCurve(p, i) = 60 - 20 * decades - p;
    }
  }
  AxisDecLo(6) = 0;
  AxisDecHi(6) = -50;
  AxisDecHi(7) = 90;
  AxisDecLo(7) = -90;
}

// A pulse response over one time range: ten points up to 1 ms, V/A rising linearly to 2000,
// the capacitance 100 nF; the time points are the periods of the frequency grid from the top.
void PulseCurves(Integer n) {
  SyntheticCurves(n);
  TimePts = LastPt;
  TimeDecades = 1;
  TimeDecade = 1;
  PulseDecTbl(1, 0) = 2500;
  PulseDecVal(1, 0) = 500;
  PulseDecTbl(1, 1) = 1e-7f;
  PulseDecTbl(1, 2) = 1e-3f;
  for (Integer p = 1; p <= n; ++p) {
    for (Integer i = 0; i <= TimePts; ++i) {
      const Single t = 1 / Freq(TimePts - i);
      TimeList(i) = t;
      DvCurve(p, i) = static_cast<Single>(2e6 * t * p);
      CActCurve(p, i) = 1e-7f;
    }
  }
}

class SParamTimeTest : public GraphTest {
protected:
  void Slots(Integer n, Integer selected) {
    PieceCount = n;
    MultiPlotMode = n > 1 ? kMultiParts : 0;
    PcSel = selected;
    for (Integer p = 1; p <= n; ++p) {
      PN(p) = "PART" + std::to_string(p);
      TempC(p) = 25;
    }
  }
  std::vector<std::string> TextsOf(vb::Long color) {
    std::vector<std::string> out;
    for (const Text& t : Texts(pic())) {
      if (t.color == color) out.push_back(t.text);
    }
    return out;
  }
};

TEST_F(SParamTimeTest, SParameterPlotDrawsFrameAxesAndOneCurvePairPerSlot) {
  for (const char* type : {"S11", "S21"}) {
    SCOPED_TRACE(type);
    SParameterCurves(3);
    Slots(3, 2);
    PlotType = type;
    DrawSParameterGraph();
    EXPECT_TRUE(HasLine(pic(), 0, 1000, 0, 0, kDarkGrey));
    EXPECT_TRUE(HasLine(pic(), 0, 0, 1400, 0, kDarkGrey));
    EXPECT_TRUE(HasLine(pic(), 1400, 1000, 0, 1000, kGrey));
    // The selected slot's magnitude in red and phase in blue, twice as wide; the others in
    // their own colours.
    EXPECT_GT(LinesOf(pic(), kRed).size(), 50u);
    EXPECT_GT(LinesOf(pic(), kBlue).size(), 10u);
    for (const Seg& s : LinesOf(pic(), kRed)) EXPECT_EQ(s.width, 2);
    for (Integer p : {1, 3}) EXPECT_GT(LinesOf(pic(), SlotColor(p)).size(), 50u) << p;
    EXPECT_TRUE(LinesOf(pic(), SlotColor(2)).empty());
    // The phase is dashed: fewer segments than the solid magnitude.
    EXPECT_LT(LinesOf(pic(), kBlue).size(), LinesOf(pic(), kRed).size());
    // Magnitude labels every 5 dB from -50 to +10 (twelve steps are not too many); phase
    // labels within ±180 only.
    EXPECT_EQ(TextsOf(kRed), (std::vector<std::string>{"-50", "-45", "-40", "-35", "-30", "-25",
                                                        "-20", "-15", "-10", "-5", "0", "5",
                                                        "10"}));
    for (const std::string& label : TextsOf(kBlue)) EXPECT_LE(std::abs(std::stoi(label)), 180);
    EXPECT_EQ(Pc, PcSel);
    EXPECT_TRUE(graph().lstMult.Visible());
    EXPECT_FLOAT_EQ(graph().lstMult.Left(), 1400 - graph().lstMult.Width());
    EXPECT_TRUE(graph().mnuModeChange.Visible());
  }
}

TEST_F(SParamTimeTest, SParameterTitleNamesModeAndLine) {
  SParameterCurves(1);
  Slots(1, 1);
  PlotType = "S11";
  Z0 = 75;
  SeriesMode = vb::False;
  DrawSParameterGraph();
  EXPECT_EQ(CondLabel, "PART1 @ +25\xB0" "C with 0 VDC Bias [Shunt Mode / 75 Ohm Line]");
  EXPECT_EQ(graph().mnuModeChange.Caption(), "Change to Series Mode");
  SeriesMode = vb::True;
  ParmModMask = 2;
  DrawSParameterGraph();
  EXPECT_EQ(CondLabel, "PART1 @ +25\xB0" "C with 0 Vdc Bias [Series Mode / 75 Ohm Line]");
  EXPECT_EQ(graph().mnuModeChange.Caption(), "Change to Shunt Mode");
  EXPECT_TRUE(graph().shpChanged.Visible());
}

// The magnitude axis from the calculation's dB limits; the phase axis gets as many divisions,
// its step growing by 5° and its top moving to a multiple of the step.
TEST_F(SParamTimeTest, SParameterAxesRules) {
  struct Case {
    Integer magLo, magHi, phaseHi, phaseLo;
    Single top, bottom, step, top2, bottom2, step2;
  };
  const Case cases[] = {
      // -45 .. -1 dB: 70 dB in 14 steps of 5 is too many, so 10 dB steps.
      {0, -60, 90, -90, 10, -60, 10, 120, -90, 30},
      // No phase data (±20°) under 30 dB of magnitude: six divisions of 10°.
      {0, -20, 20, -20, 10, -20, 5, 20, -40, 10},
      // A negative top moves up to a multiple of the step (remainder with the dividend's sign).
      {0, -20, -10, -100, 10, -20, 5, 20, -100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phaseHi);
    SParameterCurves(1);
    Slots(1, 1);
    AxisDecLo(6) = c.magLo;
    AxisDecHi(6) = c.magHi;
    AxisDecHi(7) = c.phaseHi;
    AxisDecLo(7) = c.phaseLo;
    PlotType = "S21";
    DrawSParameterGraph();
    EXPECT_FLOAT_EQ(YDecHi, c.top);
    EXPECT_FLOAT_EQ(YDecLo, c.bottom);
    EXPECT_FLOAT_EQ(YAxisStep, c.step);
    EXPECT_FLOAT_EQ(Y2DecHi, c.top2);
    EXPECT_FLOAT_EQ(Y2DecLo, c.bottom2);
    EXPECT_FLOAT_EQ(Y2AxisStep, c.step2);
  }
}

TEST_F(SParamTimeTest, PlotSParameterSetsCaptionsReadOutAndHelp) {
  SParameterCurves(1);
  Slots(1, 1);
  PlotType = "S21";
  graph().mnuMonFreq.SetChecked(true);
  // The painter runs on the calculation's curves: the slot holds a part.
  testing::Ceramic(1);
  PlotSParameter();
  EXPECT_EQ(YAxisCaption, "S12/S21 Magnitude (db)");
  EXPECT_EQ(Y2AxisCaption, "S12/S21 Phase (\xB0)");
  EXPECT_EQ(MonitorMask, kMonFreq | kMonY1 | kMonY3);
  EXPECT_EQ(HelpID, 10130);
  EXPECT_EQ(graph().mnuIndex.Caption(), "&Help on S-Parm");
  // The read-out at the cursor's point: dB in engineering form, degrees as a number with their
  // sign, as after a load.
  const Integer i = vb::CInt(CursorX / 1400 * LastPt);
  EXPECT_EQ(graph().y1mon.Caption(), FormatEngSep(S21dBCurve(1, i), ""));
  EXPECT_EQ(graph().y3mon.Caption(), vb::CStr(S21DegCurve(1, i)) + "\xB0");
}

// Capacitance axis of the "Dc" plot: a round top above the range's largest capacitance.
TEST_F(SParamTimeTest, CapacitanceTimeAxisRules) {
  struct Case {
    Single largest;  // F
    Single top, step;  // µF
  };
  const Case cases[] = {
      {1.1e-7f, 0.12f, 0.01f}, {1.5e-6f, 2, 0.2f}, {3.5e-7f, 0.5f, 0.05f}, {8e-6f, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    PulseCurves(1);
    Slots(1, 1);
    PulseDecTbl(1, 1) = c.largest;
    PlotType = "Dc";
    DrawTimeGraph();
    EXPECT_NEAR(YDecHi, c.top, c.top * 1e-5);
    EXPECT_NEAR(YAxisStep, c.step, c.step * 1e-5);
    EXPECT_FLOAT_EQ(YDecLo, 0);
  }
}

TEST_F(SParamTimeTest, VoltsPerAmpereFallFromTheTopOnALinearTimeAxis) {
  PulseCurves(2);
  Slots(2, 1);
  CombineZ = vb::True;  // the time plots never draw the combined slot
  PlotType = "Dv";
  DrawTimeGraph();
  EXPECT_FLOAT_EQ(LogFmin, 0);
  EXPECT_FLOAT_EQ(LogFmax, 1e-3f);
  EXPECT_FLOAT_EQ(XAxisStep, 1e-4f);
  EXPECT_EQ(XAxisCaption, "Time (Seconds)");
  EXPECT_EQ(YAxisCaption, "dv (Volts per Ampere)");
  EXPECT_FLOAT_EQ(YDecLo, -2500);
  EXPECT_FLOAT_EQ(YDecHi, 0);
  // The top label is "-" and the zero text; the labels go down in steps of 500 V/A.
  std::vector<std::string> labels;
  for (const Text& t : Texts(pic())) {
    if (t.x < 0 && t.text.rfind("-", 0) == 0) labels.push_back(t.text);
  }
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back(), "-" + FormatEngSep(0, ""));
  // Each slot's curve starts at the top edge, falls, and stays inside the box.
  for (vb::Long colour : {kRed, SlotColor(2)}) {
    const std::vector<Seg> curve = LinesOf(pic(), colour);
    ASSERT_FALSE(curve.empty());
    for (const Seg& s : curve) {
      EXPECT_LE(s.x2, 1400.5);
      EXPECT_LE(s.y2, s.y1 + 1e-3);
    }
  }
  EXPECT_TRUE(LinesOf(pic(), SlotColor(0)).empty());
  EXPECT_FALSE(graph().mnuModeChange.Visible());
}

// The time axis spans the range TimeDecade names, one tenth of it per division; a range
// beyond those the pulse pass found shows the shortest one.
TEST_F(SParamTimeTest, TimeAxisSpansTheChosenRange) {
  struct Case {
    Integer decade;
    Single end;
  };
  const Case cases[] = {{1, 1e-3f}, {2, 1e-4f}, {3, 1e-5f}, {7, 1e-5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decade);
    PulseCurves(1);
    Slots(1, 1);
    TimeDecades = 3;
    for (Integer k = 1; k <= 3; ++k) {
      PulseDecTbl(k, 0) = 2500;
      PulseDecVal(k, 0) = 500;
      PulseDecTbl(k, 1) = 1e-7f;
      PulseDecTbl(k, 2) = static_cast<Single>(1e-3 / std::pow(10.0, k - 1));
    }
    TimeDecade = c.decade;
    PlotType = "Dv";
    DrawTimeGraph();
    EXPECT_FLOAT_EQ(LogFmax, c.end);
    EXPECT_FLOAT_EQ(XAxisStep, c.end / 10);
    EXPECT_FLOAT_EQ(XDecades, c.end);
  }
}

// The read-out of the time plots at the right end of the axis: the time of the range's end and
// the value there.
TEST_F(SParamTimeTest, TimePlotReadOutAtTheEndOfTheRange) {
  PulseCurves(1);
  Slots(1, 1);
  graph().mnuMonFreq.SetChecked(true);
  PlotType = "Dv";
  DrawTimeGraph();
  CursorX = 1400;
  CondChanged = vb::False;
  graph().MouseTest();
  const Integer end = TimeDecades * PtsPerDecade;
  EXPECT_EQ(graph().monFreq.Caption(), FormatEngSep(TimeList(end), "") + "S");
  EXPECT_EQ(graph().y1mon.Caption(), "-" + FormatEngSep(DvCurve(1, end), "") + "V/A");

  PlotType = "Dc";
  DrawTimeGraph();
  CondChanged = vb::False;
  graph().MouseTest();
  EXPECT_EQ(graph().y1mon.Caption(), FormatCapacitance(1e5f, ""));
}

}  // namespace
}  // namespace lunor::graphtest
