// The ripple read-outs at known points of ripple tables written directly: the rise a current
// causes in the single-frequency plot (mouse and recomputation), and in the combined plot the
// internal temperature, power and each component's current and power at the cursor's rise,
// with the over-voltage marks; a positive current never reads a negative rise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/ripple_graph_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Format;
using vb::Single;

// The plot position of a current on the drawn current axis.
Single XOf(double amps) {
  return static_cast<Single>((std::log10(amps) - LogFmin) / XDecades * 1400);
}

class SingleRippleReadOutTest : public RippleGraphTest {
protected:
  void SetUp() override {
    RippleGraphTest::SetUp();
    EmptyTable();
    Column(1, 0.1);                     // 0.0316 A at 0.1 °C .. 1 A at 100 °C
    Column(2, 0.1, 10, kRipOverVolt);   // stops at 2 °C: over voltage
    Column(3, 0.1, 10);                 // stops without a code
    RipFreq(1) = 1e4f;
    RipFreq(2) = 2e4f;
    RipFreq(3) = 3e4f;
    RipSel = 1;
    PlotType = "Ripple";
    MonitorMask = kMonFreq | kMonY1;
    DrawRippleGraph();  // the axis: 10 mA .. 1 A
  }
  std::string MouseAt(double amps) {
    graph().pctPlot_MouseMove(0, 0, XOf(amps), 500);
    return graph().y1mon.Caption();
  }
  std::string RecomputedAt(double amps) {
    CursorX = XOf(amps);
    CondChanged = vb::False;
    graph().MouseTest();
    return graph().y1mon.Caption();
  }
};

TEST_F(SingleRippleReadOutTest, TheRiseAtACurrent) {
  EXPECT_FLOAT_EQ(LogFmin, -2);
  EXPECT_FLOAT_EQ(XDecades, 2);
  // Between rows the rise is linear in rise and logarithmic in current.
  const auto between = [](double amps, double lo, double hi) {
    const double a = 0.1 * std::sqrt(lo), b = 0.1 * std::sqrt(hi);
    return lo + (hi - lo) * std::log10(amps / a) / std::log10(b / a);
  };
  struct Case {
    double amps;
    double rise;
  };
  const Case cases[] = {
      {0.1, 1},                                   // a row's own current
      {0.1 * std::sqrt(1.5), between(0.1 * std::sqrt(1.5), 1, 2)},  // 1.58 °C
      {0.1 * std::sqrt(50), 50},
      {0.99, between(0.99, 95, 100)},            // in the last segment, not beyond it
  };
  for (const Case& c : cases) {
    for (bool mouse : {true, false}) {
      const std::string text = mouse ? MouseAt(c.amps) : RecomputedAt(c.amps);
      EXPECT_EQ(text.substr(text.size() - 2), "\xB0" "C") << c.amps;
      EXPECT_NEAR(vb::Val(text), c.rise, 0.011) << (mouse ? "mouse " : "recomputed ") << c.amps;
    }
  }
  EXPECT_EQ(MouseAt(0.1 * std::sqrt(1.5)), "1.58\xB0" "C");
  // below the first row's current: under the first step, as the page says it
  EXPECT_EQ(MouseAt(0.02), "<0.1\xB0" "C");
  EXPECT_EQ(RecomputedAt(0.02), "<0.1\xB0" "C");
  MouseAt(0.1);
  EXPECT_EQ(graph().monFreq.Caption(), "100.00mA");
  EXPECT_NEAR(graph().frqLine.X1(), XOf(0.1), 1e-3);
  EXPECT_NEAR(MouseX, XOf(0.1), 1e-3);  // the plot position, not a point index
}

// Past the last current of a column the read-out names why the column ended.
TEST_F(SingleRippleReadOutTest, BeyondAColumnTheStopIsNamed) {
  struct Case {
    Integer entry;
    const char* mouse;
    const char* recomputed;
  };
  const Case cases[] = {
      {1, " >100", ">100\xB0" "C"},
      {2, " >OvrVlt", " >OvrVlt"},
      {3, " >100", ">100\xB0" "C"},
  };
  Column(4, 0.5);  // a larger current in the table: the axis runs to 10 A
  DrawRippleGraph();
  for (const Case& c : cases) {
    RipSel = c.entry;
    graph().monFreq.SetCaption("kept");
    EXPECT_EQ(MouseAt(c.entry == 1 ? 1.5 : 0.5), c.mouse) << c.entry;
    EXPECT_EQ(RecomputedAt(c.entry == 1 ? 1.5 : 0.5), c.recomputed) << c.entry;
    // The current field shows the cursor's current whatever the rise reads.
    EXPECT_TRUE(graph().monFreq.Caption().ends_with("A")) << c.entry << graph().monFreq.Caption();
  }
}

TEST_F(SingleRippleReadOutTest, APositiveCurrentNeverReadsANegativeRise) {
  for (Single x = 0; x <= 1400; x += 3.5f) {
    for (bool mouse : {true, false}) {
      if (mouse) {
        graph().pctPlot_MouseMove(0, 0, x, 500);
      } else {
        CursorX = x;
        CondChanged = vb::False;
        graph().MouseTest();
      }
      const std::string text = graph().y1mon.Caption();
      if (text[0] == '<' || text[0] == ' ' || text[0] == '>') continue;
      EXPECT_GE(vb::Val(text), 0.1) << x << " " << text;
    }
  }
}

class CombinedRippleReadOutTest : public RippleGraphTest {
protected:
  void SetUp() override {
    RippleGraphTest::SetUp();
    EmptyTable();
    // Two components sharing the dissipation 3:1 at the same ESR, so at every rise the first
    // carries √3 times the second's current; the first passes its voltage limit at 0.6 A.
    Column(1, 0.1 * std::sqrt(3.0));
    Column(2, 0.1);
    RipRowFreq(0) = 1e4f;
    RipCurr(0) = 0.5f;
    RipRowFreq(1) = 2e4f;
    RipCurr(1) = 0.5f / std::sqrt(3.0f);
    RipRowColumn(0) = 1;
    RipRowColumn(1) = 2;
    RipPower(0) = 0.75f;
    RipPower(1) = 0.25f;
    RipEntryVal(1) = 0.6f;
    RipScale = 0;
    RipScale2 = 0;
    // Both rows shown and ticked, as "&Continue" leaves them: each tick shares out the power.
    for (Integer k : {0, 1}) {
      graph().txtPwr(k).SetVisible(true);
      graph().ckFq(k).SetValue(vb::vbChecked);
    }
    RipTableShown = vb::True;
    DrawCombinedRippleGraph();
  }
  void MouseAtRise(double rise) {
    graph().pctPlot_MouseMove(0, 0, 700, static_cast<Single>(rise * 10));
  }
};

// The operating point, from the first component's column: 0.5 A reads 0.5² / 0.3 × 10 °C...
// between the rows of 8 °C and 9 °C at 0.1·√3·√ΔT amperes.
TEST_F(CombinedRippleReadOutTest, TheOperatingPointAndTheReadOutAtAStep) {
  frmGraphForm& g = graph();
  MouseAtRise(10);  // exactly a step
  const double expectedRise = 0.25 / 0.03;  // ΔT where 0.1·√3·√ΔT = 0.5
  EXPECT_NEAR(RipScale2, expectedRise, 0.3);
  EXPECT_FLOAT_EQ(RipScale, RipScale2 / 100);
  EXPECT_EQ(g.monFreq.Caption(), "10.00 \xB0" "C");
  EXPECT_EQ(g.y1mon.Caption(), "35.00 \xB0" "C");
  EXPECT_EQ(g.y3mon.Caption(), "100.00 mW");
  EXPECT_EQ(g.y5mon.Caption(), Format(static_cast<Single>(0.1 / RipScale), "#,##0.00%"));
  EXPECT_EQ(g.txtCurrC(0).Text(), FormatEngSep(RipTbl(18, 1), " ") + "A");
  EXPECT_EQ(g.txtCurrC(1).Text(), FormatEngSep(RipTbl(18, 2), " ") + "A");
  EXPECT_EQ(g.txtCurrP(0).Text(), "75.00 mW");
  EXPECT_EQ(g.txtCurrP(1).Text(), "25.00 mW");
  // 0.548 A at 10 °C is below the first component's 0.6 A limit.
  EXPECT_EQ(g.txtCurrC(0).BackColor(), 0xFFFFFF);
  EXPECT_FALSE(g.lblOV.Visible());
  EXPECT_FLOAT_EQ(CursorX, 100);
  EXPECT_FLOAT_EQ(g.curLine.Y1(), 100);
}

// Between steps the currents are interpolated logarithmically; a current past its component's
// voltage limit turns red and shows the note, and turns white again below it.
TEST_F(CombinedRippleReadOutTest, BetweenStepsAndTheOverVoltageMark) {
  frmGraphForm& g = graph();
  MouseAtRise(15);  // between 14 °C and 16 °C
  const double current = 0.1 * std::sqrt(3.0) * std::sqrt(14.0) *
                         std::pow(std::sqrt(16.0 / 14.0), 0.5);
  EXPECT_EQ(g.txtCurrC(0).Text(), FormatEngSep(static_cast<Single>(current), " ") + "A");
  EXPECT_EQ(g.txtCurrC(0).BackColor(), 0xFF);  // 0.67 A > 0.6 A
  EXPECT_TRUE(g.lblOV.Visible());
  EXPECT_EQ(g.txtCurrC(1).BackColor(), 0xFFFFFF);
  EXPECT_EQ(g.txtCurrP(0).Text(), FormatEngSep(0.15f * 0.75f, " ") + "W");
  MouseAtRise(5);
  EXPECT_EQ(g.txtCurrC(0).BackColor(), 0xFFFFFF);
  EXPECT_FALSE(g.lblOV.Visible());
}

TEST_F(CombinedRippleReadOutTest, TheEndsOfTheAxis) {
  frmGraphForm& g = graph();
  MouseAtRise(0);
  EXPECT_EQ(g.monFreq.Caption(), "<0.10\xB0" "C");
  EXPECT_EQ(g.y1mon.Caption(), "<25.1\xB0" "C");
  EXPECT_EQ(g.y3mon.Caption(), "<=1.00 mW");
  EXPECT_EQ(g.y5mon.Caption(), "<" + Format(static_cast<Single>(0.001 / RipScale), "#,##0.0%"));
  EXPECT_FLOAT_EQ(CursorY, 0);
  MouseAtRise(100);
  EXPECT_EQ(g.y1mon.Caption(), ">=100\xB0" "C");
  EXPECT_EQ(g.y3mon.Caption(), ">=1.00 W");
  EXPECT_FLOAT_EQ(CursorY, 1000);
}

// Below the first step's current the operating rise grows with the square of the current: a
// positive current reads a small positive rise (never a negative one, never a division by 0),
// also at exactly 1 A and where the first step's current is above 1 A.
TEST_F(CombinedRippleReadOutTest, TheOperatingPointBelowTheFirstStep) {
  struct Case {
    double scale;  // of the first column
    Single current;
  };
  const Case cases[] = {{10, 0.5f}, {10, 1}, {0.1 * std::sqrt(3.0), 0.01f}, {5, 0.001f}};
  for (const Case& c : cases) {
    Column(1, c.scale);
    RipCurr(0) = c.current;
    RipScale = 0;
    RipScale2 = 0;
    MouseAtRise(50);
    const double first = RipTbl(1, 1);
    EXPECT_NEAR(RipScale2, 0.1 * (c.current / first) * (c.current / first), 1e-6) << c.current;
    EXPECT_GT(RipScale2, 0) << c.current;
    EXPECT_LT(RipScale2, 0.1) << c.current;
    const std::string share = graph().y5mon.Caption();
    EXPECT_EQ(share.find('-'), std::string::npos) << share;
    EXPECT_EQ(share.find("inf"), std::string::npos) << share;
  }
  // No current at all: no operating point, and no share to show.
  RipCurr(0) = 0;
  RipScale = 0;
  RipScale2 = 0;
  graph().y5mon.SetCaption("");
  MouseAtRise(50);
  EXPECT_EQ(RipScale, 0);
  EXPECT_EQ(graph().y5mon.Caption(), "");
}

TEST_F(CombinedRippleReadOutTest, TheRecomputationAtTheCursorsRise) {
  frmGraphForm& g = graph();
  CursorY = 150;
  CursorX = -1;  // forces the recomputation
  g.MouseTestRip();
  EXPECT_FLOAT_EQ(CursorX, 150);
  EXPECT_EQ(g.monFreq.Caption(), "15.00 \xB0" "C");
  EXPECT_EQ(g.y3mon.Caption(), "150.00 mW");
  EXPECT_EQ(g.y5mon.Caption(), Format(static_cast<Single>(15 / RipScale2), "###.00%"));
  EXPECT_EQ(g.txtCurrP(1).Text(), FormatEngSep(0.15f * 0.25f, " ") + "W");
  // Nothing changed: the second call leaves the labels alone.
  g.y3mon.SetCaption("kept");
  g.MouseTestRip();
  EXPECT_EQ(g.y3mon.Caption(), "kept");
  // At a step, that step's currents.
  CursorY = 200;
  CursorX = -1;
  g.MouseTestRip();
  EXPECT_EQ(g.monFreq.Caption(), "20.00\xB0" "C");
  EXPECT_EQ(g.txtCurrC(1).Text(), FormatEngSep(RipTbl(23, 2), " ") + "A");
  // The bottom of the axis: the ambient alone.
  CursorY = 0;
  CursorX = -1;
  g.MouseTestRip();
  EXPECT_EQ(g.monFreq.Caption(), "<0.1\xB0" "C");
  EXPECT_EQ(g.y1mon.Caption(), "25");
  EXPECT_EQ(g.y3mon.Caption(), "");
}

}  // namespace
}  // namespace lunor::graphtest
