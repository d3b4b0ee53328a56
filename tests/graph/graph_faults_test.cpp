// Where the graph could show a wrong value, divide by nothing or draw outside its box: the
// phase read-out's unit, quotients without a value, ranges that are not whole decades or span
// nothing, the cursor carried between the time and frequency axes, and the ways back to the
// part windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/frmMIDI.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "plotting/drawfreq_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmFilm.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Single;

class GraphFaultsTest : public GraphTest {
protected:
  void OnePart(testing::Family family) {
    testing::Fill(family, 1);
    PieceCount = 1;
    MultiPlotMode = 0;
    graph().mnuMonFreq.SetChecked(true);
    ASSERT_TRUE(CalculateAllPieces());
  }
  // No text the painter printed reads "inf" or "nan", and every line lies in the picture.
  void ExpectFiniteDrawing() {
    for (const Text& t : Texts(pic())) {
      EXPECT_EQ(t.text.find("inf"), std::string::npos) << t.text;
      EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
    }
    for (const Seg& s : Lines(pic())) {
      EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                  std::isfinite(s.y2));
    }
  }
};

TEST_F(GraphFaultsTest, PhaseReadOutsAreInDegrees) {
  OnePart(testing::Family::Ceramic);
  for (const char* type : {"S11", "S21"}) {
    PlotType = type;
    GraphLoad();
    const std::string phase = graph().y3mon.Caption();
    EXPECT_EQ(phase.substr(phase.size() - 1), "\xB0") << phase;
  }
}

// A stop frequency that is not a whole decade: no mark, grid line or label beyond the box.
TEST_F(GraphFaultsTest, MarksOfAPartDecadeStayInsideTheBox) {
  SyntheticCurves(1);
  PieceCount = 1;
  Fstart = 2e3f;  // log 3.3 .. 8.7
  Fstop = 5e8f;
  for (const char* type : {"ZR", "S11"}) {
    SCOPED_TRACE(type);
    PlotType = type;
    if (PlotType == "ZR") {
      DrawFrequencyGraph();
    } else {
      DrawSParameterGraph();
    }
    for (const Seg& s : Lines(pic())) {
      if (s.color != kGrey && s.color != kLightGreen) continue;
      EXPECT_GE(s.x1, -0.5);
      EXPECT_LE(s.x1, 1400.5);
    }
    for (const Text& t : Texts(pic())) {
      // The frequency labels under the box (their tops at -20).
      if (std::fabs(t.y + 20) < 0.5) { EXPECT_LE(t.x, 1400) << t.text; }
    }
  }
}

TEST_F(GraphFaultsTest, RangesOfNoSpanDrawWithoutDividingByNothing) {
  SyntheticCurves(1);
  PieceCount = 1;
  Fstop = Fstart;
  AxisDecHi(1) = AxisDecLo(1);
  PlotType = "ZR";
  DrawFrequencyGraph();
  ExpectFiniteDrawing();
  AxisDecLo(6) = 0;
  AxisDecHi(6) = 0;
  AxisDecHi(7) = 0;
  AxisDecLo(7) = 0;
  PlotType = "S11";
  DrawSParameterGraph();
  ExpectFiniteDrawing();
}

// A quality factor or loss factor without a value shows a dash or "NA", never "inf".
TEST_F(GraphFaultsTest, QuotientsWithoutAValue) {
  OnePart(testing::Family::Ceramic);
  DielCode(1) = "G";
  PlotType = "CL";
  DrawFrequencyGraph();
  const Integer i = 10;
  EsrCurve(1, i) = ZMag(1, i) * 2;  // no reactance left
  CMeasCurve(1, i) = 1e-7f;
  CursorX = static_cast<Single>(i) / LastPt * 1400;
  CondChanged = vb::False;
  graph().MouseTest();
  EXPECT_EQ(graph().y5mon.Caption(), "NA");
  PlotType = "ZR";
  PcMultiple(1) = 0;
  CondChanged = vb::False;
  graph().MouseTest();
  EXPECT_EQ(graph().y5mon.Caption(), "\x97 ESL");
}

// Into a time plot and back: the cursor stands at the same frequency again.
TEST_F(GraphFaultsTest, TheCursorKeepsItsFrequencyThroughATimePlot) {
  OnePart(testing::Family::Ceramic);
  PlotType = "ZR";
  GraphLoad();
  CursorX = 700;
  CondChanged = vb::False;
  graph().MouseTest();
  const std::string before = graph().monFreq.Caption();
  graph().mnuPlotDvDt.UserClick();
  EXPECT_EQ(PlotType, "Dv");
  graph().mnuPlotZR.UserClick();
  EXPECT_NEAR(CursorX, 700, 1400.0 / LastPt + 1);
  EXPECT_EQ(graph().monFreq.Caption(), before);
}

TEST_F(GraphFaultsTest, StartOverLeavesOnePartAndTheChooser) {
  for (Integer p = 1; p <= 3; ++p) testing::Ceramic(p);
  PieceCount = 3;
  MultiPlotMode = kMultiParts;
  PcSel = 3;
  TRise = 40;
  PcMultiple(2) = 4;
  graph().Show();
  graph().mnuStartOver.UserClick();
  EXPECT_FALSE(graph().Visible());
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(PcSel, 1);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_FLOAT_EQ(TRise, 20);
  EXPECT_EQ(PcMultiple(2), 1);
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(frmCapType().Caption(), "Choose Type");
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
}

// "Run Another Tantalum" reopens the window of the selected part's own family.
TEST_F(GraphFaultsTest, RunAnotherOpensTheSelectedPartsFamily) {
  OnePart(testing::Family::Film);
  graph().Show();
  graph().mnuRunSame.UserClick();
  EXPECT_TRUE(frmFilm().Visible());
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Film");
}

// The bias of a plotted part can be typed out of all reason: a number no Single holds is told
// as one, with the range of numbers taken, and nothing changes.
// A bias beyond any part's rating, whether a Single holds it or not, is refused naming the
// range of ratings; nothing changes.
TEST_F(GraphFaultsTest, ABiasBeyondEveryRatingIsRefused) {
  OnePart(testing::Family::Ceramic);
  PlotType = "ZR";
  for (const char* typed : {"1e999", "2e6", "-2e6"}) {
    SCOPED_TRACE(typed);
    host_.ExpectInputBox("Enter DC Bias", typed);
    host_.ExpectMsgBox("The DC bias must be a number from -1000000 V to 1000000 V.", vb::vbOK);
    graph().mnuCustomBias.UserClick();
    EXPECT_FLOAT_EQ(BiasV(1), 0);
    EXPECT_TRUE(host_.AllAnswered());
  }
}

}  // namespace
}  // namespace lunor::graphtest
