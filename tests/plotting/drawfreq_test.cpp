// The frequency painter on curves written directly: frame, decade grid, labels, one curve per
// slot, the legend and the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;

// Draw fills the shared program state and runs the painter, and the tests then read the result
// from the picture's display list. The curves and axis limits are written afresh on each call
// because drawing can widen the shared limits: the current axis, for example, goes from -2..2 to
// -2..3. Draw does not assign GridMask, so a test that needs another grid sets it before calling.
class DrawFreqTest : public GraphTest {
protected:
  // n slots of synthetic curves, several parts, slot `selected` highlighted.
  void Draw(const std::string& plotType, Integer n, Integer selected = 1) {
    SyntheticCurves(n);
    PieceCount = n;
    MultiPlotMode = n > 1 ? kMultiParts : 0;
    PcSel = selected;
    PlotType = plotType;
    for (Integer p = 1; p <= n; ++p) {
      PN(p) = "PART" + std::to_string(p);
      TempC(p) = 25;
    }
    DrawFrequencyGraph();
  }

  // A set drops order and duplicates, so comparing it shows which labels appear, not where or how
  // often. Positions are checked separately through Texts.
  std::set<std::string> TextsIn(vb::Long color) {
    std::set<std::string> out;
    for (const Text& t : Texts(pic())) {
      if (t.color == color) out.insert(t.text);
    }
    return out;
  }

  // Both ends count: 3 to 9 gives seven labels for six decades. The expected strings come from
  // FormatEngInt, so a change in that formatter changes the expectation too.
  static std::set<std::string> DecadeLabels(int from, int to) {
    std::set<std::string> out;
    for (int d = from; d <= to; ++d) out.insert(FormatEngInt(Pow10(static_cast<vb::Single>(d))));
    return out;
  }
};

TEST_F(DrawFreqTest, FrameFullDecadeGridAndAxisLabels) {
  Draw("ZR", 1);
  EXPECT_TRUE(HasLine(pic(), 0, 1000, 0, 0, kGrey));
  EXPECT_TRUE(HasLine(pic(), 0, 0, 1400, 0, kGrey));
  EXPECT_TRUE(HasLine(pic(), 1400, 0, 1400, 1000, kGrey));
  EXPECT_TRUE(HasLine(pic(), 1400, 1000, 0, 1000, kGrey));

  // 1 kHz .. 1 GHz: six decades, full-height lines inside, one label per decade.
  EXPECT_FLOAT_EQ(XDecades, 6);
  // Decades 3 and 9 coincide with the frame, so the loop covers the five inner ones. Decade 4
  // falls at 1/6 * 1400 = 233.3, which CInt rounds to 233; the rounding matters because HasLine
  // accepts less than half a unit of difference.
  for (int d = 4; d <= 8; ++d) {
    const double x = vb::CInt((d - 3) / 6.0f * 1400);
    EXPECT_TRUE(HasLine(pic(), x, 0, x, 1000, kGrey)) << "decade " << d;
  }
  EXPECT_EQ(TextsIn(vb::vbBlack), DecadeLabels(3, 9));
  for (const Text& t : Texts(pic())) {
    if (t.color == vb::vbBlack) {
      EXPECT_NEAR(t.y, -20, 0.5) << t.text;
    }
  }

  // Impedance -2..5 decades on the left, red labels ending left of the box.
  EXPECT_FLOAT_EQ(YDecLo, -2);
  EXPECT_FLOAT_EQ(YDecades, 7);
  // The axis starts at -2, so decade -1 lies at 1/7 * 1000 = 142.9, rounded to 143. Decades -2 and
  // 5 are the frame's bottom and top edges.
  for (int d = -1; d <= 4; ++d) {
    const double y = vb::CInt((d + 2) / 7.0f * 1000);
    EXPECT_TRUE(HasLine(pic(), 0, y, 1400, y, kGrey)) << "decade " << d;
  }
  EXPECT_EQ(TextsIn(kRed), DecadeLabels(-2, 5));
  for (const Text& t : Texts(pic())) {
    if (t.color == kRed) {
      EXPECT_LT(t.x, -10) << t.text;
    }
  }
  // Minor lines: eight per decade below the top, on both axes.
  EXPECT_EQ(LinesOf(pic(), kLightGreen).size(), 6u * 8 + 7u * 8);
  // Both curves of the impedance plot share the left axis: no right-axis labels.
  EXPECT_TRUE(TextsIn(kBlue).empty());
}

// Without grid lines the left axis keeps its labels and short marks; the right axis shows
// nothing. Either horizontal grid bit alone brings the right axis back.
TEST_F(DrawFreqTest, RightAxisOnlyWithAHorizontalGridBit) {
  struct Case {
    vb::Integer grid;
    bool rightAxis;
  };
  // Both vertical bits are tried alone and together, so the right axis cannot be tied simply to a
  // nonzero mask.
  for (const Case c : {Case{0, false}, Case{kGridVertMajor, false}, Case{kGridVertMinor, false},
                       Case{kGridVertMajor + kGridVertMinor, false}, Case{kGridHorzMajor, true},
                       Case{kGridHorzMinor, true}}) {
    SCOPED_TRACE(c.grid);
    GridMask = c.grid;
    Draw("CL", 1);
    EXPECT_FALSE(TextsIn(kRed).empty());
    EXPECT_EQ(TextsIn(kBlue).empty(), !c.rightAxis);
    EXPECT_EQ(LinesOf(pic(), kTickGrey).empty(), !c.rightAxis);
    if (c.rightAxis) {
      EXPECT_EQ(TextsIn(kBlue), DecadeLabels(-10, -5));
    }
  }
  GridMask = 0;
  Draw("CL", 1);
  EXPECT_TRUE(LinesOf(pic(), kLightGreen).empty());
  // 10 kHz is one of six decades in, at 233. The mark there rises 28 units from the bottom; the
  // check after it confirms that the same position has no full-height line.
  const double x = vb::CInt(1 / 6.0f * 1400);
  EXPECT_TRUE(HasLine(pic(), x, 0, x, 28, kGrey));
  EXPECT_FALSE(HasLine(pic(), x, 0, x, 1000, kGrey));
  // One of the five capacitance decades is 200 units, where the left axis keeps a mark 20 units
  // long.
  const double y = vb::CInt(1 / 5.0f * 1000);
  EXPECT_TRUE(HasLine(pic(), 0, y, 20, y, kGrey));
}

TEST_F(DrawFreqTest, RightAxisLabelsWithHorizontalGrid) {
  Draw("CL", 1);
  // Inductance -10..-7 is widened to the capacitance axis's five decades.
  EXPECT_FLOAT_EQ(Y2DecLo, -10);
  // The upper limit moves from -7 to -5 while the lower one stays, so both axes span five decades
  // and share their horizontal grid lines.
  EXPECT_FLOAT_EQ(Y2DecHi, -5);
  EXPECT_EQ(TextsIn(kBlue), DecadeLabels(-10, -5));
}

// Each plot type draws every slot: the selected one in red and blue, twice as wide, the others
// in their own colour.
TEST_F(DrawFreqTest, OneCurvePerSlotForEachPlotType) {
  for (const char* type : {"ZR", "CL", "IV"}) {
    SCOPED_TRACE(type);
    Draw(type, 3, 2);
    for (Integer p = 1; p <= 3; ++p) {
      const std::vector<Seg> own = LinesOf(pic(), SlotColor(p));
      if (p == 2) {
        EXPECT_TRUE(own.empty());
      } else {
        // LastPt is 60 for these curves, six decades at 10 points each. This is a lower bound
        // because a slot has more than one curve and the dashed ones leave segments out.
        EXPECT_GE(own.size(), static_cast<size_t>(LastPt)) << "slot " << p;
        for (const Seg& s : own) EXPECT_EQ(s.width, 1);
      }
    }
    for (vb::Long color : {kRed, kBlue}) {
      std::vector<Seg> highlighted;
      for (const Seg& s : LinesOf(pic(), color)) {
        // The width separates the highlighted curves from any thinner line in the same colour.
        if (s.width == 2) highlighted.push_back(s);
      }
      EXPECT_GE(highlighted.size(), static_cast<size_t>(LastPt / 2)) << color;
    }
    // Pc is shared state and must be back on the selected slot, here 2, although slot 3 is drawn
    // as well.
    EXPECT_EQ(Pc, PcSel);
  }
}

TEST_F(DrawFreqTest, ImpedanceCurvesJoinEveryPoint) {
  Draw("ZR", 2, 1);
  // Impedance and series resistance each join points 0..60 with 60 segments, which makes 120 in
  // the slot's colour.
  EXPECT_EQ(LinesOf(pic(), SlotColor(2)).size(), 2u * LastPt);
  // The curve runs from the left edge of the box to its right edge.
  const std::vector<Seg> z = LinesOf(pic(), kRed);
  ASSERT_EQ(z.size(), static_cast<size_t>(LastPt));
  EXPECT_NEAR(z.front().x1, 0, 0.5);
  EXPECT_NEAR(z.back().x2, 1400, 0.5);
  // 50 mOhm on a -2..5 decade axis.
  const double esrY = (std::log10(0.05) + 2) / 7 * 1000;
  // log10(0.05) is -1.30, so the constant resistance lies at 0.70 / 7 * 1000, about 99.9. The loop
  // covers every blue line, so a stray blue one at another height would fail here.
  for (const Seg& s : LinesOf(pic(), kBlue)) EXPECT_NEAR(s.y1, esrY, 0.5);
}

TEST_F(DrawFreqTest, ActualCapacitanceAndInductanceAreDashed) {
  Draw("CL", 1);
  // 20 nF lies at about 460 and 2 nH at about 260. The series values, 10 nF and 1 nH, lie at 400
  // and 200, far enough away for the half-unit tolerance to keep them out of the count.
  const double capY = (std::log10(2e-8) + 10) / 5 * 1000;  // 20 nF
  const double indY = (std::log10(2e-9) + 10) / 5 * 1000;  // 2 nH
  const std::vector<Seg> red = LinesOf(pic(), kRed);
  const std::vector<Seg> blue = LinesOf(pic(), kBlue);
  auto count = [](const std::vector<Seg>& v, double y) {
    return std::count_if(v.begin(), v.end(), [&](const Seg& s) {
      return std::fabs(s.y1 - y) < 0.5 && std::fabs(s.y2 - y) < 0.5;
    });
  };
  // Three of every six segments of the capacitance, four of every ten of the inductance.
  EXPECT_EQ(count(red, capY), 30);
  // With 60 segments, the patterns give 60 / 6 * 3 = 30 and 60 / 10 * 4 = 24.
  EXPECT_EQ(count(blue, indY), 24);
}

TEST_F(DrawFreqTest, ZeroValueBreaksTheCurve) {
  SyntheticCurves(1);
  // Zero has no logarithm, so the painter needs a separate path for it. The value is set after
  // SyntheticCurves, which would otherwise overwrite it.
  ZMag(1, 10) = 0;
  PlotType = "ZR";
  DrawFrequencyGraph();
  const std::vector<Seg> z = LinesOf(pic(), kRed);
  // One segment is missing: the one into point 10 is still drawn, down to the bottom of the box,
  // and the one out of it is left out.
  EXPECT_EQ(z.size(), static_cast<size_t>(LastPt - 1));
  // Point 10 is 10 kHz, at about 233. Neighbouring points are some 23 units apart, so half a unit
  // identifies the point without doubt.
  const double x10 = (std::log10(Freq(10)) - 3) / 6 * 1400;
  const auto into = std::find_if(z.begin(), z.end(),
                                 [&](const Seg& s) { return std::fabs(s.x2 - x10) < 0.5; });
  ASSERT_NE(into, z.end());
  EXPECT_NEAR(into->y2, 0, 0.5);
  EXPECT_EQ(std::count_if(z.begin(), z.end(),
                          [&](const Seg& s) { return std::fabs(s.x1 - x10) < 0.5; }),
            0);
}

TEST_F(DrawFreqTest, OtherPlotTypesAreDrawnAsImpedance) {
  Draw("Vcc", 1);
  // The painter replaces the shared PlotType itself, so code that reads it after the draw sees
  // "ZR" too.
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(LinesOf(pic(), kRed).size(), static_cast<size_t>(LastPt));
  EXPECT_FALSE(graph().lblY2axis.Visible());
}

TEST_F(DrawFreqTest, CurrentAndVoltageAxesSpanAlike) {
  Draw("IV", 1);
  // Current -2..2 is raised to the voltage axis's five decades, in the shared limits too.
  EXPECT_EQ(AxisDecHi(4), 3);
  EXPECT_FLOAT_EQ(YDecades, 5);
  EXPECT_FLOAT_EQ(Y2Decades, 5);
}

TEST_F(DrawFreqTest, WiderRightAxisStopsLeftLabelsBelowTheTop) {
  SyntheticCurves(1);
  // The left axis has three decades and the right one five. The limits are changed after
  // SyntheticCurves because that call writes its own.
  AxisDecLo(2) = -9;
  AxisDecHi(2) = -6;
  AxisDecLo(3) = -12;
  AxisDecHi(3) = -7;
  PlotType = "CL";
  DrawFrequencyGraph();
  EXPECT_FLOAT_EQ(YDecHi, -6);
  EXPECT_FLOAT_EQ(YDecades, 5);
  double top = -1e9;
  for (const Text& t : Texts(pic())) {
    if (t.color == kRed) top = std::max(top, t.y);
  }
  // The left axis keeps -6 as its last label, at 3/5 * 1000 = 600. Text positions are top-left
  // corners, and this label's top is 20 units above its grid line.
  EXPECT_NEAR(top, 600 + 20, 0.5);
}

TEST_F(DrawFreqTest, CombinedSlotIsDrawnLast) {
  SyntheticCurves(2);
  // Slot 0 holds the combined curves. Halving slot 1 puts them at a different height, and the loop
  // includes LastPt because the points run from 0 to LastPt.
  for (Integer i = 0; i <= LastPt; ++i) {
    ZMag(0, i) = ZMag(1, i) / 2;
    EsrCurve(0, i) = EsrCurve(1, i) / 2;
  }
  PieceCount = 2;
  MultiPlotMode = kMultiParts;
  CombineZ = vb::True;
  PlotType = "ZR";
  DrawFrequencyGraph();
  const std::vector<Seg> all = Lines(pic());
  ASSERT_FALSE(all.empty());
  // Lines keeps the order of the display list, so its last element is the last line drawn.
  EXPECT_EQ(all.back().color, SlotColor(0));
  EXPECT_EQ(LinesOf(pic(), SlotColor(0)).size(), 2u * LastPt);
  EXPECT_EQ(graph().lstMult.List(0), "Combined");
  // Pc ends on the selected slot 1, not on slot 0, which was drawn last.
  EXPECT_EQ(Pc, 1);
}

// The legend: a heading by what varies, then one line per slot, the selected slot highlighted,
// at the top right corner of the box; a level above what the part takes marked "!".
TEST_F(DrawFreqTest, LegendByMultiPlotMode) {
  struct Case {
    Integer mode;
    std::vector<std::string> entries;
    vb::Single rated = 50;
  };
  // The literals are split after \xB0 because a hex escape takes in all hex digits that follow,
  // and C is one. The ratings of 4 and 5 show that 5 V is marked on a 4 V part but not on a 5 V
  // part.
  const Case cases[] = {
      {kMultiParts, {"PNs Plotted:", "PART1", "PART2", "PART3"}},
      {kMultiTemps, {"Temperatures (\xB0" "C):", "-55", "25", "125"}},
      {kMultiBias, {"Bias Voltages (DCV):", "0", "2.5", "5"}},
      {kMultiBias, {"Bias Voltages (DCV):", "0", "2.5", "5 !"}, 4},
      {kMultiBias, {"Bias Voltages (DCV):", "0", "2.5", "5"}, 5},
      {kMultiTemps, {"Temperatures (\xB0" "C):", "-55 !", "25 !", "125 !"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SyntheticCurves(3);
    PieceCount = 3;
    PcSel = 2;
    PlotType = "ZR";
    const Integer temps[] = {-55, 25, 125};
    const vb::Single biases[] = {0, 2.5f, 5};
    for (Integer p = 1; p <= 3; ++p) {
      PN(p) = "PART" + std::to_string(p);
      TempC(p) = temps[p - 1];
      // In the temperature cases all slots share 4.5 V, so a rating of 4 marks every line and a
      // rating of 50 marks none.
      BiasV(p) = c.mode == kMultiTemps ? 4.5f : biases[p - 1];
      RatedV(p) = c.rated;
    }
    MultiPlotMode = c.mode;
    DrawFrequencyGraph();
    const vb::ListBox& legend = graph().lstMult;
    std::vector<std::string> shown;
    for (Integer i = 0; i < legend.ListCount(); ++i) shown.push_back(legend.List(i));
    EXPECT_EQ(shown, c.entries);
    // Row 0 is the heading, so a slot's row number equals its slot number.
    EXPECT_EQ(legend.ListIndex(), 2);
    EXPECT_TRUE(legend.Visible());
    EXPECT_FLOAT_EQ(legend.Left() + legend.Width(), 1400);
    EXPECT_FLOAT_EQ(legend.Top(), 1000);
    EXPECT_FALSE(Loading);
  }
}

TEST_F(DrawFreqTest, TitleByMultiPlotMode) {
  struct Case {
    Integer mode;
    Integer temp1;
    vb::Long edited;
    std::string title;
    vb::Single rated = 50;
  };
  // A single plot takes temperature and bias from the selected slot 2, while the compared plots
  // print slot 1's values where these are shared. The temperature case rated 2 V therefore prints
  // 1.5 V and still warns, because slot 2 holds 2.5 V. At a rating of exactly 2.5 V there is no
  // warning.
  const Case cases[] = {
      {0, 25, 0, "PART2 @ +85\xB0" "C with 2.5 VDC Bias"},
      {kMultiParts, 25, 0, "@ +25\xB0" "C with 1.5 VDC Bias"},
      {kMultiTemps, 25, 0, "PART2 with 1.5 VDC Bias"},
      {kMultiBias, 25, 0, "PART2 @ +25\xB0" "C @ Mult. VDC"},
      {kMultiBias, -55, 0, "PART2 @ -55\xB0" "C @ Mult. VDC"},
      {kMultiParts, 25, SlotBit(2), "@ +25\xB0" "C with 1.5 Vdc Bias"},
      {kBatchTouchstoneRun, 25, 0, ""},
      // A plot above what its part takes (2.5 V on a 2 V part).
      {kMultiBias, 25, 0, "PART2 @ +25\xB0" "C @ Mult. VDC (! above rating)", 2},
      {kMultiTemps, 25, 0, "PART2 with 1.5 VDC Bias (! above rating)", 2},
      {kMultiBias, 25, 0, "PART2 @ +25\xB0" "C @ Mult. VDC", 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SyntheticCurves(2);
    PieceCount = 2;
    PcSel = 2;
    PlotType = "ZR";
    PN(1) = "PART1";
    PN(2) = "PART2";
    TempC(1) = c.temp1;
    TempC(2) = 85;
    BiasV(1) = 1.5f;
    BiasV(2) = 2.5f;
    RatedV(1) = RatedV(2) = c.rated;
    MultiPlotMode = c.mode;
    ParmModMask = c.edited;
    DrawFrequencyGraph();
    EXPECT_EQ(graph().lblTitle.Caption(), c.title);
    // The window caption names the selected part in each case, even when the title is empty.
    EXPECT_EQ(graph().Caption(), "PART2");
    EXPECT_EQ(graph().shpChanged.Visible(), c.edited > 0);
  }
}

TEST_F(DrawFreqTest, PowerReadOutOfTheCurrentPlot) {
  struct Case {
    const char* family;
    vb::Single casePower;
    std::string text;
    vb::Long color;
  };
  // The text shows PwrAllowed, 0.25 W, in all three cases. CasePower affects the colour: 0.25
  // equals the allowed power and stays black, 0.5 exceeds it and turns red. Family "W" leaves out
  // the thermal resistance.
  const Case cases[] = {
      {"C", 0.25f, "250.00mW (+100\xB0" "C/W @+20.0\xB0" "C)", vb::vbBlack},
      {"C", 0.5f, "250.00mW (+100\xB0" "C/W @+20.0\xB0" "C)", kRed},
      {"W", 0.25f, "250.00mW (@+20.0\xB0" "C)", vb::vbBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SyntheticCurves(1);
    CapType(1) = c.family;
    PwrAllowed(1) = 0.25f;
    CasePower(1) = c.casePower;
    CTT(1) = 100;
    TRiseAllowed(1) = 20;
    PlotType = "IV";
    DrawFrequencyGraph();
    EXPECT_EQ(graph().y5mon.Caption(), c.text);
    EXPECT_EQ(graph().y5mon.ForeColor(), c.color);
  }
}

TEST_F(DrawFreqTest, FilmWarningOnlyInTheCurrentPlot) {
  SyntheticCurves(1);
  CapType(1) = "F";
  FilmTempOver(1) = vb::True;
  PlotType = "IV";
  DrawFrequencyGraph();
  EXPECT_TRUE(graph().lblWarning.Visible());
  // FilmTempOver stays set, so the second draw must hide a label that the first one showed.
  PlotType = "ZR";
  DrawFrequencyGraph();
  EXPECT_FALSE(graph().lblWarning.Visible());
}

TEST_F(DrawFreqTest, ExternalElementsShownWithTheReadOut) {
  SyntheticCurves(1);
  ExtR(1) = 0.1f;
  ExtL(1) = 2e-9f;
  PlotType = "ZR";
  DrawFrequencyGraph();
  EXPECT_TRUE(graph().txtRes.Visible());
  EXPECT_EQ(graph().txtRes.Caption(), FormatResistance(0.1f, ""));
  EXPECT_TRUE(graph().txtEsl.Visible());
  // FormatInductance is given nanohenries here, hence the factor 1e9: 2e-9 H becomes 2.
  EXPECT_EQ(graph().txtEsl.Caption(), FormatInductance(2e-9f * 1e9f, ""));
  // The external values are still nonzero, so switching off monitoring alone must hide them.
  graph().mnuMonFreq.SetChecked(false);
  DrawFrequencyGraph();
  EXPECT_FALSE(graph().txtRes.Visible());
  EXPECT_FALSE(graph().lblExtEsl.Visible());
}

TEST_F(DrawFreqTest, ReadOutLabelsFollowTheMaskWhileMonitoring) {
  frmGraphForm& g = graph();
  // The array index is the mask bit. The last two entries hold a read-out without a separate
  // caption label.
  std::vector<vb::Label*> pairs[] = {{&g.lblFreq, &g.monFreq}, {&g.y1lbl, &g.y1mon},
                                      {&g.y2lbl, &g.y2mon},    {&g.y3lbl, &g.y3mon},
                                      {&g.y4lbl, &g.y4mon},    {&g.y5mon},
                                      {&g.y6mon}};
  // 43 is 1 + 2 + 8 + 32, so bits 0, 1, 3 and 5 are shown and bits 2, 4 and 6 hidden.
  SetMonitorVisible(43);
  for (int bit = 0; bit < 7; ++bit) {
    for (vb::Label* label : pairs[bit]) {
      EXPECT_EQ(label->Visible(), ((43 >> bit) & 1) != 0) << label->Name();
    }
  }
  EXPECT_TRUE(g.frqLine.Visible());
  EXPECT_FALSE(g.curLine.Visible());
  // The same mask now has to swap the two marker lines: curLine replaces frqLine while
  // RipTableShown is set.
  RipTableShown = vb::True;
  SetMonitorVisible(43);
  EXPECT_FALSE(g.frqLine.Visible());
  EXPECT_TRUE(g.curLine.Visible());

  g.mnuMonFreq.SetChecked(false);
  // All seven bits are set, yet the unchecked menu item overrides the mask and hides both marker
  // lines as well.
  SetMonitorVisible(127);
  for (const auto& pair : pairs) {
    for (vb::Label* label : pair) EXPECT_FALSE(label->Visible()) << label->Name();
  }
  EXPECT_FALSE(g.frqLine.Visible());
  EXPECT_FALSE(g.curLine.Visible());
}

}  // namespace
}  // namespace lunor::graphtest
