// The ripple painters on a known part and ripple tables written directly: the zone bands by the
// part's limits (case tables), the current axis, one curve per frequency entry or per table row
// in its row colour, the marks where a column stops, and the combined plot's legend frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/ripple_graph_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Long;
using vb::Single;

constexpr Long kGreen = 0xFF00;
constexpr Long kBandGrey = 0xE0E0E0;

struct Band {
  double bottom, top;
  Long color;
  bool operator==(const Band&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Band& b) {
  return os << "(" << b.bottom << ".." << b.top << " " << std::hex << b.color << std::dec << ")";
}

class RippleGraphPaintTest : public RippleGraphTest {
protected:
  void SetUp() override {
    RippleGraphTest::SetUp();
    EmptyTable();
    for (Integer k = 0; k <= 9; ++k) graph().cmdClr(k).SetBackColor(SlotColor(k + 1));
  }
  // The zone bands drawn (the hatched boxes across the plot), bottom to top.
  std::vector<Band> Bands() {
    std::vector<Band> out;
    for (const Box& b : Boxes(pic())) {
      if (b.x1 < 0.5 && b.x2 > 1399.5) out.push_back({std::round(b.y1), std::round(b.y2), b.color});
    }
    return out;
  }
  std::vector<std::string> TextsIn(Long color) {
    std::vector<std::string> out;
    for (const Text& t : Texts(pic())) {
      if (t.color == color) out.push_back(t.text);
    }
    return out;
  }
  // The segments of a curve colour, and the points they join.
  std::vector<Seg> Curve(Long color) { return LinesOf(pic(), color); }
};

// Which bands the single-frequency plot draws for a part: its safe and warm-up limits (40/60 °C
// for a "C" chip above 200 V), its ambient against the top of its range (125 °C for each part
// here), its specified rise.
TEST_F(RippleGraphPaintTest, ZoneBandsFollowThePartsLimits) {
  constexpr const char* kChip = "C0805C104K5RAC";
  struct Case {
    const char* name;
    const char* pn;
    const char* capType;
    Single ratedV;
    Integer ambient;
    Single specified;
    std::vector<Band> bands;
    std::vector<std::string> captions;  // every band caption, in drawing order
  };
  const Case cases[] = {
      {"usual", kChip, "C", 50, 25, 20,
       {{200, 500, kGreen}, {500, 700, kBandGrey}, {700, 1000, kRed}},
       {"Specified Power @ +20\xB0" "C", "Safe Zone to +50\xB0" "C",
        "Gradual Warm-up Required to +70\xB0" "C", "Not Recommended above +70\xB0" "C"}},
      {"high voltage chip", kChip, "C", 250, 25, 20,
       {{200, 400, kGreen}, {400, 600, kBandGrey}, {600, 1000, kRed}},
       {"Specified Power @ +20\xB0" "C", "Safe Zone to +40\xB0" "C",
        "Gradual Warm-up Required to +60\xB0" "C", "Not Recommended above +60\xB0" "C"}},
      {"200 V chip", kChip, "C", 200, 25, 20,
       {{200, 500, kGreen}, {500, 700, kBandGrey}, {700, 1000, kRed}}, {}},
      {"high voltage M chip", kChip, "M", 250, 25, 20,
       {{200, 500, kGreen}, {500, 700, kBandGrey}, {700, 1000, kRed}}, {}},
      {"film", "YBR10_223K100T3", "F", 100, 50, 20, {{200, 750, kRed}, {750, 1000, vb::vbBlack}},
       {"Specified Power @ +20\xB0" "C", "Not Recommended above +20\xB0" "C",
        "Out of Spec above +75\xB0" "C"}},
      {"specified above safe", kChip, "C", 50, 25, 60, {{500, 700, kBandGrey}, {700, 1000, kRed}},
       {"Specified Power @ +60\xB0" "C", " / Safe Zone to +50\xB0" "C",
        "Gradual Warm-up Required to +70\xB0" "C", "Not Recommended above +70\xB0" "C"}},
      {"hot ambient", kChip, "C", 50, 100, 20, {{200, 250, kGreen}, {250, 1000, vb::vbBlack}},
       {"Specified Power @ +20\xB0" "C", "Safe Zone to +25\xB0" "C",
        "Out of Spec above +25\xB0" "C"}},
      {"specified 100", kChip, "C", 50, 25, 100, {},
       {"Specified Power @ +100\xB0" "C", " / Safe Zone to +100\xB0" "C"}},
  };
  Column(1, 0.1);
  RipFreq(1) = 1e4f;
  for (const Case& c : cases) {
    PN(1) = c.pn;
    CapType(1) = c.capType;
    RatedV(1) = c.ratedV;
    TempC(1) = c.ambient;
    TRiseAllowed(1) = c.specified;
    DrawRippleGraph();
    EXPECT_EQ(Bands(), c.bands) << c.name;
    if (c.captions.empty()) continue;
    std::vector<std::string> captions;
    for (const Text& t : Texts(pic())) {
      if (t.text.find("\xB0" "C") != std::string::npos && t.text.find('+') != 0) {
        captions.push_back(t.text);
      }
    }
    EXPECT_EQ(captions, c.captions) << c.name;
  }
}

TEST_F(RippleGraphPaintTest, SpecifiedRiseAboveTheSafeLimitSharesItsLine) {
  TRiseAllowed(1) = 60;
  Column(1, 0.1);
  RipFreq(1) = 1e4f;
  DrawRippleGraph();
  const Text* specified = FindText(pic(), "Specified Power @ +60\xB0" "C");
  ASSERT_NE(specified, nullptr);
  const double y = specified->y;
  const double right = TextRight(pic(), "Specified Power @ +60\xB0" "C");
  const Text* safe = FindText(pic(), " / Safe Zone to +50\xB0" "C");
  ASSERT_NE(safe, nullptr);
  EXPECT_NEAR(safe->y, y, 0.5);
  EXPECT_NEAR(safe->x, right, 0.5);
  EXPECT_EQ(safe->color, kRed);
}

TEST_F(RippleGraphPaintTest, CurrentAxisHoldsTheTablesCurrents) {
  struct Case {
    Single min, max;
    Single logMin, logMax;
  };
  const Case cases[] = {
      {0.05f, 3, -2, 1},  // 10 mA .. 10 A
      {0.05f, 1, -2, 0},  // an exact power of ten keeps its decade
      {2, 7, 0, 1},
      {1, 1, 0, 1},       // one current: a decade is drawn all the same
      {99999, -9999, 0, 1},  // nothing in the table
  };
  for (const Case& c : cases) {
    RipMin = c.min;
    RipMax = c.max;
    RippleCurrentAxis();
    EXPECT_FLOAT_EQ(LogFmin, c.logMin) << c.min << ".." << c.max;
    EXPECT_FLOAT_EQ(LogFmax, c.logMax) << c.min << ".." << c.max;
    EXPECT_FLOAT_EQ(XDecades, c.logMax - c.logMin) << c.min << ".." << c.max;
  }
}

TEST_F(RippleGraphPaintTest, OneCurvePerFrequencyEntryUpToTheFirstEmptyOne) {
  Column(1, 0.05);                 // complete: 0.016 .. 0.5 A
  Column(2, 0.5, 10, kRipOverVolt);  // stops at 10 °C
  Column(4, 0.2);                  // after an empty entry: not drawn
  RipFreq(1) = 1e3f;
  RipFreq(2) = 1e4f;
  RipFreq(3) = 0;
  RipFreq(4) = 1e5f;
  RipSel = 1;
  DrawRippleGraph();

  EXPECT_FLOAT_EQ(LogFmin, -2);
  EXPECT_FLOAT_EQ(LogFmax, 1);
  for (const char* label : {"10 mA", "100 mA", "1 A", "10 A"}) {
    EXPECT_NE(FindText(pic(), label), nullptr) << label;
  }
  EXPECT_EQ(TextsIn(SlotColor(1)).size(), 0u);

  const std::vector<Seg> first = Curve(SlotColor(1));
  ASSERT_EQ(first.size(), 41u);
  EXPECT_EQ(first.front().width, 4);  // the selected entry
  EXPECT_NEAR(first.front().x1, RippleCurrentX(RipTbl(1, 1)), 0.5);
  EXPECT_NEAR(first.front().y1, 1, 1e-3);
  EXPECT_NEAR(first.back().y2, 1000, 1e-3);
  const std::vector<Seg> second = Curve(SlotColor(2));
  ASSERT_EQ(second.size(), 9u);
  EXPECT_EQ(second.front().width, 2);
  EXPECT_TRUE(Curve(SlotColor(4)).empty());

  // The column that stopped ends in a red circle at its last point; the complete one does not.
  const std::vector<Ring> rings = Circles(pic());
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].color, kRed);
  EXPECT_NEAR(rings[0].x, second.back().x2, 0.5);
  EXPECT_NEAR(rings[0].y, 10 * DeltaTList(10), 0.5);
  EXPECT_NEAR(rings[0].radius, 5, 0.01);

  // The legend lists the frequencies, the selected one highlighted.
  const vb::ListBox& legend = graph().lstMult;
  ASSERT_EQ(legend.ListCount(), 3);
  EXPECT_EQ(legend.List(0), "Frequencies:");
  EXPECT_EQ(legend.ListIndex(), 1);
  EXPECT_EQ(graph().lblTitle.Caption(), "C0805C104K5RAC @ +25\xB0" "C with 0 VDC");
  EXPECT_EQ(XAxisCaption, "(ARMS)");
  EXPECT_FALSE(graph().fmeCurr.Visible());
}

// Rise labels every 10 °C and between them, coloured by where they lie: green in the safe
// region, grey above 50 °C, red above 70 °C or beyond the part's upper temperature.
TEST_F(RippleGraphPaintTest, RiseAxisLabelsAreColouredByTheirZone) {
  Column(1, 0.1);
  RipFreq(1) = 1e4f;
  TempC(1) = 85;  // 40 °C of rise reach the top of the range
  DrawRippleGraph();
  struct Case {
    const char* label;
    Long color;
  };
  const Case cases[] = {{"+0\xB0" "C", kGreen},     {"+40\xB0" "C", kGreen},
                        {"+50\xB0" "C", kRed},      {"+45.0\xB0" "C", kRed},
                        {"+35.0\xB0" "C", kGreen}};
  for (const Case& c : cases) {
    const Text* t = FindText(pic(), c.label);
    ASSERT_NE(t, nullptr) << c.label;
    EXPECT_EQ(t->color, c.color) << c.label;
  }
  TempC(1) = 25;
  DrawRippleGraph();
  EXPECT_EQ(FindText(pic(), "+60\xB0" "C")->color, kGridGrey);
  EXPECT_EQ(FindText(pic(), "+80\xB0" "C")->color, kRed);
}

// The combined plot with the usual margins: no red band, so the not-recommended limit is the
// black band's own, and its one caption names both; one curve per ticked row.
TEST_F(RippleGraphPaintTest, CombinedPlotDrawsTheTickedRowsAndItsLegendFrame) {
  frmGraphForm& g = graph();
  RipRowFreq(0) = 1e4f;
  RipCurr(0) = 1;
  RipRowFreq(1) = 2e4f;
  RipCurr(1) = 0.5f;
  RipRowFreq(2) = 5e4f;
  RipCurr(2) = 0.2f;
  g.ckFq(0).SetValue(vb::vbChecked);
  g.ckFq(1).SetValue(vb::vbUnchecked);
  g.ckFq(2).SetValue(vb::vbChecked);
  Column(1, 0.2);
  Column(2, 0.3);
  Column(3, 0.15);
  RipTbl(2, 3) = 0;  // a step without a current is no point of the curve
  for (Integer k = 0; k <= 2; ++k) RipRowColumn(k) = static_cast<Integer>(k + 1);
  DrawCombinedRippleGraph();

  EXPECT_EQ(PlotType, "iRipple");
  EXPECT_EQ(MonitorMask, 43);
  EXPECT_EQ(Bands(), (std::vector<Band>{{200, 500, kGreen}, {500, 700, kBandGrey},
                                        {700, 1000, vb::vbBlack}}));
  EXPECT_EQ(FindText(pic(), "Not Recommended above +70\xB0" "C"), nullptr);
  EXPECT_EQ(FindText(pic(), "Out of Spec above +70\xB0" "C"), nullptr);
  const Text* both =
      FindText(pic(), "Not Recommended above +70\xB0" "C / Out of Spec above +70\xB0" "C");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->color, vb::vbBlack);
  EXPECT_NEAR(both->y, 1000, 0.5);  // on the black band's top
  // The legend frame reaches up to the top: the caption starts right of it.
  const double frameRight =
      pic().FromTwipsX(g.fmeCurr.Left() + g.fmeCurr.Width() - pic().Left());
  ASSERT_GT(frameRight + 10, 370);
  EXPECT_NEAR(both->x, frameRight + 10, 0.5);

  EXPECT_EQ(Curve(SlotColor(1)).size(), 41u);
  EXPECT_TRUE(Curve(SlotColor(2)).empty());
  const std::vector<Seg> third = Curve(SlotColor(3));
  ASSERT_EQ(third.size(), 40u);
  const double oneAmp = RippleCurrentX(1);
  for (const Seg& s : third) {
    EXPECT_FALSE(std::fabs(s.x2 - oneAmp) < 0.5 && std::fabs(s.y2 - 2) < 0.5) << "a 0 at 1 A";
  }
  EXPECT_NEAR(third.front().y1, 1, 1e-3);
  EXPECT_NEAR(third.front().y2, 3, 1e-3);  // from the first step straight to the third
  for (const Seg& s : third) EXPECT_EQ(s.width, 2);

  // The legend frame: the ticked rows' frequencies and swatches, current and power to come.
  EXPECT_TRUE(g.fmeCurr.Visible());
  EXPECT_FALSE(g.lstMult.Visible());
  EXPECT_EQ(g.txtCurrF(0).Text(), "10.0 kHz");
  EXPECT_TRUE(g.txtCurrF(0).Visible());
  EXPECT_TRUE(g.shpCurr(2).Visible());
  EXPECT_EQ(g.shpCurr(2).FillColor(), SlotColor(3));
  EXPECT_FALSE(g.txtCurrF(1).Visible());
  EXPECT_FALSE(g.shpCurr(1).Visible());
  EXPECT_EQ(g.txtCurrC(0).Text(), "");
  EXPECT_EQ(XAxisCaption, "Ripple Currents (ARMS)");
  EXPECT_EQ(g.lblFreq.Caption(), "TempRise");
}

// A part's ripple plots are its own whatever other parts are plotted with it: the bands, their
// captions, the rise labels' colours and the curves end where the part's own normal range ends,
// as in a plot of the part alone, not where the range the plotted parts share (TempRangeHi)
// ends. Both plots, with a combined column that reaches its limit at its second step.
TEST_F(RippleGraphPaintTest, ThePlotsAreThoseOfThePartsOwnRangeWhateverThePlotsRange) {
  struct Case {
    const char* pn;
    const char* letter;
    vb::Integer own;  // the part's own upper limit, °C
    vb::Integer ambient;
  };
  const Case cases[] = {
      {"C0805C104K5RAC", "R", 125, 25},  // X7R
      {"C0402C105Z9VAC", "V", 85, 25},   // Y5V
      {"C0402H471J3GAC", "G", 200, 120}, // a 200 \xB0" "C C0G chip
  };
  frmGraphForm& g = graph();
  RipRowFreq(0) = 1e4f;
  RipCurr(0) = 1;
  RipRowFreq(1) = 2e4f;
  RipCurr(1) = 0.5f;
  g.ckFq(0).SetValue(vb::vbChecked);
  g.ckFq(1).SetValue(vb::vbChecked);
  RipFreq(1) = 1e4f;
  // What the plot draws: every item, in plot units, in order (a box with its fill).
  const auto drawing = [this, &g](const Case& c, bool combined, vb::Integer plotted) {
    PN(1) = c.pn;
    DielCode(1) = c.letter;
    TempC(1) = c.ambient;
    TempRangeHi = plotted;
    EmptyTable();
    Column(1, 0.2, 30, kRipOverTemp);
    Column(2, 0.3);
    RipTbl(2, 2) = -RipTbl(2, 2);  // the combination reaches the limit at the second step
    RipTbl(3, 2) = 0;
    RipRowColumn(0) = 1;
    RipRowColumn(1) = 2;
    if (combined) {
      DrawCombinedRippleGraph();
    } else {
      DrawRippleGraph();
    }
    std::vector<std::string> items;
    for (const vb::DrawItem& item : pic().Items()) {
      items.push_back(std::to_string(static_cast<int>(item.kind)) + " " +
                      std::to_string(std::lround(pic().FromTwipsX(item.x1))) + "," +
                      std::to_string(std::lround(pic().FromTwipsY(item.y1))) + " " +
                      std::to_string(item.color) + " " +
                      (item.kind == vb::DrawKind::Box ? std::to_string(item.fillColor) : "") +
                      " " + item.text);
    }
    EXPECT_FALSE(g.fmeCurr.Visible() && !combined);
    return items;
  };
  for (const Case& c : cases) {
    for (const bool combined : {false, true}) {
      const std::vector<std::string> alone = drawing(c, combined, c.own);
      for (const vb::Integer plotted : {85, 125, 150, 200}) {
        EXPECT_EQ(drawing(c, combined, plotted), alone)
            << c.pn << (combined ? ", combined" : "") << ", in a plot to " << plotted;
      }
    }
  }
}

// With edited parameters every caption takes its mixed-case form and the marker shows.
TEST_F(RippleGraphPaintTest, EditedPartsShowMixedCaptionsAndTheMarker) {
  Column(1, 0.1);
  RipFreq(1) = 1e4f;
  ParmModMask = 2;
  DrawRippleGraph();
  EXPECT_EQ(XAxisCaption, "(Arms)");
  EXPECT_EQ(YAxisCaption, "Rise (\xB0 C)");
  EXPECT_EQ(graph().lblFreq.Caption(), "10kHz Arms");
  EXPECT_EQ(graph().lblTitle.Caption(), "C0805C104K5RAC @ +25\xB0" "C with 0 Vdc");
  EXPECT_TRUE(graph().shpChanged.Visible());
  ParmModMask = 0;
  DrawRippleGraph();
  EXPECT_EQ(graph().lblFreq.Caption(), "10kHz ARMS");
  EXPECT_FALSE(graph().shpChanged.Visible());
}

}  // namespace
}  // namespace lunor::graphtest
