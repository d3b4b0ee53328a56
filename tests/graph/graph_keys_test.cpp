// The graph window's keyboard on a loaded graph: cursor steps, legend moves, plot deletion, the
// read-out lock, the ripple plots' keys and the input boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Plots.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Single;
constexpr Integer kShift = vb::vbShiftMask;
constexpr Integer kCtrl = vb::vbCtrlMask;
constexpr Integer kAlt = vb::vbAltMask;

class GraphKeysTest : public GraphTest {
protected:
  // n ceramic parts on the graph, slot 1 selected.
  void Load(Integer n) {
    CeramicSlots(n);
    GraphLoad();
  }
  void Key(Integer code, Integer shift = 0) { graph().KeyDown(nullptr, code, shift); }
  // The painters of the plot under test are not built yet and say so after every key; what
  // the keys themselves do is what these tests look at.
  void PaintersMaySayTheyAreNotBuilt() {
    quiet_ = std::make_unique<vb::ScopedHost>(vb::HeadlessHost::Mode::CommandLine);
  }
  std::unique_ptr<vb::ScopedHost> quiet_;
  // Slots whose curves are drawn in their own colour (every one but the selected).
  std::vector<Integer> PlainSlots() {
    std::vector<Integer> out;
    for (Integer p = 1; p <= 10; ++p) {
      if (!LinesOf(pic(), SlotColor(p)).empty()) out.push_back(p);
    }
    return out;
  }
};

TEST_F(GraphKeysTest, LeftAndRightStepTheFrequencyCursor) {
  Load(1);
  ASSERT_EQ(LastPt, 250);  // five decades of 50 points
  const Single point = 1400.0f / 250;
  struct Case {
    Integer key, shift;
    Single from, to;
  };
  const Case cases[] = {
      {vb::vbKeyRight, 0, 700, 700 + point},
      {vb::vbKeyLeft, 0, 700, 700 - point},
      {vb::vbKeyLeft, kAlt, 700, 700 - 5 * point},
      {vb::vbKeyRight, kShift, 700, 700 + 10 * point},
      {vb::vbKeyRight, kCtrl, 700, 700 + 50 * point},
      {vb::vbKeyLeft, kCtrl | kShift, 700, 700 - 50 * point},
      {vb::vbKeyRight, kShift | kAlt, 700, 700 + 10 * point},  // Shift wins over Alt
      {vb::vbKeyRight, kShift, 1399, 1400},                    // stops at the right edge
      {vb::vbKeyLeft, kCtrl, 30, 1},                           // and at 1 on the left
      {vb::vbKeyLeft, 0, 1, 1},
  };
  for (const Case& c : cases) {
    CursorX = c.from;
    const auto before = pic().Generation();
    Key(c.key, c.shift);
    EXPECT_FLOAT_EQ(CursorX, c.to) << c.key << " " << c.shift << " from " << c.from;
    EXPECT_GT(pic().Generation(), before);  // redrawn
  }
}

TEST_F(GraphKeysTest, UpAndDownMoveThroughTheLegend) {
  Load(3);
  ASSERT_EQ(PcSel, 1);
  EXPECT_EQ(PlainSlots(), (std::vector<Integer>{2, 3}));
  Key(vb::vbKeyDown);
  EXPECT_EQ(PcSel, 2);
  EXPECT_EQ(graph().lstMult.ListIndex(), 2);
  EXPECT_EQ(PlainSlots(), (std::vector<Integer>{1, 3}));
  Key(vb::vbKeyDown);
  Key(vb::vbKeyDown);
  EXPECT_EQ(PcSel, 3);
  Key(vb::vbKeyUp);
  Key(vb::vbKeyUp);
  Key(vb::vbKeyUp);
  EXPECT_EQ(PcSel, 1);  // the heading is not a plot
  EXPECT_EQ(graph().lstMult.ListIndex(), 1);
}

TEST_F(GraphKeysTest, UpReachesTheCombinedEntryWhileCombined) {
  CeramicSlots(2);
  CombineZ = vb::True;
  GraphLoad();
  ASSERT_EQ(graph().lstMult.List(0), "Combined");
  Key(vb::vbKeyUp);
  EXPECT_EQ(PcSel, 0);
  EXPECT_EQ(Pc, 0);
  Key(vb::vbKeyUp);
  EXPECT_EQ(PcSel, 0);
}

TEST_F(GraphKeysTest, TimePlotKeysChangeTheTimeRange) {
  Load(1);
  PaintersMaySayTheyAreNotBuilt();
  PlotType = "Dv";
  TimeDecades = 3;
  TimeDecade = 2;
  Key(vb::vbKeyLeft);
  Key(vb::vbKeyLeft);
  EXPECT_EQ(TimeDecade, 1);
  for (int k = 0; k < 3; ++k) Key(vb::vbKeyRight, kCtrl);
  EXPECT_EQ(TimeDecade, 3);
}

// Ctrl+Shift+Delete removes the highlighted plot; the later plots move down one slot with
// their own conditions.
TEST_F(GraphKeysTest, DeletingTheMiddleOfThreePlots) {
  CeramicSlots(3);
  for (Integer p = 1; p <= 3; ++p) {
    TempC(p) = static_cast<Integer>(25 * p);
    BiasV(p) = static_cast<Single>(p);
  }
  PcMultiple(3) = 2;
  PN(3) = PN(3) + "[2]";
  const std::string pn1 = PN(1), pn3 = PN(3);
  GraphLoad();
  graph().lstMult.UserClickItem(2);
  ASSERT_EQ(PcSel, 2);
  Key(vb::vbKeyDelete, kCtrl | kShift);

  EXPECT_EQ(PieceCount, 2);
  EXPECT_EQ(PN(1), pn1);
  EXPECT_EQ(PN(2), pn3);
  EXPECT_EQ(TempC(2), 75);
  EXPECT_FLOAT_EQ(BiasV(2), 3);
  EXPECT_EQ(PcMultiple(2), 2);
  EXPECT_FLOAT_EQ(CapPF(2), 1e6f);
  EXPECT_EQ(PcSel, 2);
  EXPECT_EQ(graph().lstMult.ListCount(), 3);
  EXPECT_EQ(PlainSlots(), (std::vector<Integer>{1}));
  EXPECT_TRUE(graph().mnuDelPlot.Visible());
}

TEST_F(GraphKeysTest, DeletingOneOfTwoPlotsLeavesASinglePart) {
  CeramicSlots(2);
  CombineZ = vb::True;
  GraphLoad();
  frmGraphForm& g = graph();
  g.mnuBias.SetEnabled(false);
  g.mnuTempAdj.SetEnabled(false);
  g.mnuPerc(3).SetEnabled(false);
  g.lstMult.UserClickItem(1);
  Key(vb::vbKeyDelete, kCtrl | kShift);

  EXPECT_EQ(PieceCount, 1);
  EXPECT_FALSE(CombineZ);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_EQ(PcSel, 1);
  EXPECT_EQ(Pc, 1);
  EXPECT_FALSE(g.lstMult.Visible());
  EXPECT_FALSE(g.mnuDelPlot.Visible());
  EXPECT_FALSE(g.mnuDelPlot.Enabled());
  EXPECT_TRUE(g.mnuBias.Enabled());
  EXPECT_TRUE(g.mnuTempAdj.Enabled());
  EXPECT_TRUE(g.mnuPerc(3).Enabled());
  EXPECT_EQ(CondLabel, PN(1) + "@ 25\xB0" "C with 0 VDC");
  EXPECT_TRUE(PlainSlots().empty());
}

TEST_F(GraphKeysTest, DeleteNeedsAPlotHighlightedAndAnotherLeft) {
  Load(1);
  Key(vb::vbKeyDelete, kCtrl | kShift);
  EXPECT_EQ(PieceCount, 1);

  Load(2);
  vb::ListBox& legend = graph().lstMult;
  LoadingOn();
  legend.SetListIndex(0);
  LoadingOff();
  Key(vb::vbKeyDelete, kCtrl | kShift);
  EXPECT_EQ(PieceCount, 2);
  legend.UserClickItem(1);
  Key(vb::vbKeyDelete, kCtrl);  // Ctrl alone does nothing
  EXPECT_EQ(PieceCount, 2);
}

TEST_F(GraphKeysTest, TheReadOutLockTogglesAndEscClearsIt) {
  Load(1);
  frmGraphForm& g = graph();
  Key(vb::vbKey0, kCtrl);
  EXPECT_TRUE(g.MonitorLocked);
  EXPECT_TRUE(g.lblMonitor.Visible());
  Key(vb::vbKeyNumpad0, kCtrl | kShift);
  EXPECT_FALSE(g.MonitorLocked);
  EXPECT_FALSE(g.lblMonitor.Visible());
  g.pctPlot.UserMouseDown(vb::vbRightButton, 0, 700, 500);
  EXPECT_TRUE(g.MonitorLocked);
  g.pctPlot.UserMouseDown(vb::vbLeftButton, 0, 700, 500);
  EXPECT_TRUE(g.MonitorLocked);
  Key(vb::vbKeyEscape);
  EXPECT_FALSE(g.MonitorLocked);
  EXPECT_FALSE(g.lblMonitor.Visible());
}

TEST_F(GraphKeysTest, ACSourceResistanceEntry) {
  Load(1);
  host_.ExpectInputBox("Enter AC source resistance (ohms).", "2.5");
  Key(vb::vbKeyR, kCtrl | kShift);
  EXPECT_FLOAT_EQ(ACSrcR(1), 2.5f);
  EXPECT_TRUE(ACROn);
  ASSERT_FALSE(host_.Log().empty());
  EXPECT_EQ(host_.Log().back().title, "AC Source Resistance");

  host_.ExpectInputBox("(Non-numeric entry turns off ACR.)", "");
  Key(vb::vbKeyR, kCtrl | kShift);
  EXPECT_FLOAT_EQ(ACSrcR(1), 2.5f);
  EXPECT_FALSE(ACROn);
  EXPECT_TRUE(host_.AllAnswered());
}

// A resistance no source has is refused naming the range, and the source is turned off: it
// never reaches the slot, whose curves are calculated on.
TEST_F(GraphKeysTest, AnACSourceResistanceNoSourceHasIsRefused) {
  Load(1);
  const float z = ZMag(1, 10);
  for (const char* typed : {"-5", "2e6", "1e400"}) {
    SCOPED_TRACE(typed);
    host_.ExpectInputBox("Enter AC source resistance (ohms).", typed);
    host_.ExpectMsgBox("The AC source resistance must be a number from 0 to 1000000 ohms. "
                       "ACR is turned off.",
                       vb::vbOK, "AC Source Resistance");
    Key(vb::vbKeyR, kCtrl | kShift);
    EXPECT_EQ(ACSrcR(1), 0);
    EXPECT_FALSE(ACROn);
    EXPECT_EQ(ZMag(1, 10), z);
    EXPECT_TRUE(host_.AllAnswered());
  }
}

TEST_F(GraphKeysTest, ReferenceImpedanceKeysInSParameterPlots) {
  Load(1);
  Key(vb::vbKey7, kCtrl);
  EXPECT_FLOAT_EQ(Z0, 50);  // not in an S-parameter plot
  PaintersMaySayTheyAreNotBuilt();
  PlotType = "S21";
  Key(vb::vbKeyNumpad7, kCtrl);
  EXPECT_FLOAT_EQ(Z0, 75);
  Key(vb::vbKey5, kCtrl);
  EXPECT_FLOAT_EQ(Z0, 50);
}

class RippleKeysTest : public GraphKeysTest {
protected:
  void SetUp() override {
    GraphKeysTest::SetUp();
    Load(1);
    PlotType = "Ripple";
    RipFreq(1) = 1e3f;
    RipFreq(2) = 1e4f;
    RipFreq(3) = 1e5f;
    RipSel = 3;
  }
};

TEST_F(RippleKeysTest, DownPastTheLastFrequencyAsksForOne) {
  host_.ExpectInputBox("Enter new frequency (kHz) :", "");
  host_.ExpectMsgBox("Entry {}, is not numeric.", vb::vbOK, "Non-numeric entry of Frequency.");
  Key(vb::vbKeyDown);
  host_.ExpectInputBox("Enter new frequency (kHz) :", "0");
  host_.ExpectMsgBox("Frequency range is " + FormatFrequency(Fstart, "") + " to " +
                         FormatFrequency(Fstop, "") + ".",
                     vb::vbOK, "Out of Freq Plot Range.");
  Key(vb::vbKeyDown);
  EXPECT_EQ(RipSel, 3);
  EXPECT_FLOAT_EQ(RipFreq(4), 0);

  // A frequency between the others takes its place in order and is selected.
  host_.ExpectInputBox("Enter new frequency (kHz) :", "5");
  Key(vb::vbKeyDown);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(RipSel, 2);
  const Single expected[] = {1e3f, 5e3f, 1e4f, 1e5f};
  for (Integer k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(RipFreq(k), expected[k - 1]) << k;
}

TEST_F(RippleKeysTest, UpAndDownSelectTheFrequencyEntry) {
  Key(vb::vbKeyUp);
  Key(vb::vbKeyUp);
  Key(vb::vbKeyUp);
  EXPECT_EQ(RipSel, 1);
  Key(vb::vbKeyDown);
  EXPECT_EQ(RipSel, 2);
  RipSel = 10;
  Key(vb::vbKeyDown);
  EXPECT_EQ(RipSel, 10);
}

TEST_F(RippleKeysTest, LeftAndRightStepTheCurrentCursor) {
  struct Case {
    Integer key, shift;
    Single from, to;
  };
  const Case cases[] = {
      {vb::vbKeyRight, 0, 100, 101},       {vb::vbKeyLeft, kAlt, 100, 99.8f},
      {vb::vbKeyRight, kCtrl, 100, 450},   {vb::vbKeyRight, kShift, 100, 100 + 14000.0f / 250},
      {vb::vbKeyRight, kAlt, 1400, 1400},  {vb::vbKeyLeft, 0, 1.5f, 1},
  };
  for (const Case& c : cases) {
    CursorX = c.from;
    XDecades = 4;  // a decade of current is 350 units (the redraw sets the plot's own)
    Key(c.key, c.shift);
    EXPECT_FLOAT_EQ(CursorX, c.to) << c.key << " " << c.shift << " from " << c.from;
  }
}

// The temperature cursor of the combined ripple plot: the keys move it, and the read-out then
// takes its height (CursorY) as the cursor for both cursor variables.
TEST_F(GraphKeysTest, CombinedRipplePlotMovesTheTemperatureCursor) {
  Load(1);
  PlotType = "iRipple";
  RipTableShown = vb::True;
  struct Case {
    Integer key, shift;
    Single fromX, fromY, toY;
  };
  const Case cases[] = {
      {vb::vbKeyUp, 0, 500, 400, 400.5f},
      {vb::vbKeyUp, kAlt, 500, 500, 500.1f},
      {vb::vbKeyUp, kShift, 500, 500, 501},
      {vb::vbKeyUp, kCtrl, 500, 500, 510},
      {vb::vbKeyUp, kCtrl | kShift, 950, 950, 1050},  // above the axis, within the margin
      {vb::vbKeyDown, kCtrl, 500, 400, 490},          // from CursorX
      {vb::vbKeyDown, kCtrl | kShift, 50, 50, 1},
  };
  for (const Case& c : cases) {
    CursorX = c.fromX;
    CursorY = c.fromY;
    Key(c.key, c.shift);
    EXPECT_FLOAT_EQ(CursorY, c.toY) << c.key << " " << c.shift;
    EXPECT_FLOAT_EQ(CursorX, c.toY) << c.key << " " << c.shift;
    EXPECT_FLOAT_EQ(graph().curLine.Y1(), std::min(c.toY, 1050.0f)) << c.key << " " << c.shift;
  }
  // No horizontal cursor here.
  CursorX = 500;
  CursorY = 300;
  Key(vb::vbKeyLeft, kCtrl);
  EXPECT_FLOAT_EQ(CursorX, 500);
  EXPECT_FLOAT_EQ(CursorY, 300);

  // Ctrl+1: the cursor to the rise of the entered currents, the lock toggled.
  RipScale2 = 37;
  Key(vb::vbKey1, kCtrl);
  EXPECT_FLOAT_EQ(CursorY, 370);
  EXPECT_FLOAT_EQ(CursorX, 370);
  EXPECT_TRUE(graph().MonitorLocked);
  RipScale2 = 500;
  Key(vb::vbKeyNumpad1, kCtrl);
  EXPECT_FLOAT_EQ(CursorY, 1000);
  EXPECT_FALSE(graph().MonitorLocked);
}


}  // namespace
}  // namespace lunor::graphtest
