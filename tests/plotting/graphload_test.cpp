// The graph load on parts placed in slots as the part windows place them: the window, its menus
// and captions, the calculated curves drawn, the read-out, and the step log.
#include <gtest/gtest.h>

#include <string>

#include "core/Spice_Qov_VB.h"
#include "platform/canvas/Printer.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;

class GraphLoadTest : public GraphTest {
protected:
  // The shared 100 nF PET film, with the film dielectric letter.
  static void FilmPart(Integer p) {
    testing::Film(p);
    DielCode(p) = "F";
  }
  // The shared 10 uF MnO2 tantalum, under a W835 part number.
  static void TantalumPart(Integer p) {
    testing::Tantalum(p);
    PN(p) = "W835B106K016";
  }
};

TEST_F(GraphLoadTest, ShowsTheImpedancePlotOfEverySlot) {
  CeramicSlots(3);
  PcSel = 2;
  GraphLoad();

  frmGraphForm& g = graph();
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(XAxisCaption, "Frequency (Hz)");
  EXPECT_EQ(YAxisCaption, "Impedance and ESR (Ohms)");
  EXPECT_EQ(g.lblXaxis.Caption(), "Frequency (Hz)");
  EXPECT_FALSE(g.lblY2axis.Visible());
  EXPECT_EQ(g.Caption(), PN(2));
  EXPECT_EQ(StatusLog, "");
  EXPECT_GT(LastPt, 0);

  EXPECT_TRUE(HasLine(pic(), 0, 0, 1400, 0, kGrey));
  EXPECT_EQ(LinesOf(pic(), SlotColor(1)).size(), 2u * LastPt);
  EXPECT_EQ(LinesOf(pic(), SlotColor(3)).size(), 2u * LastPt);
  EXPECT_EQ(LinesOf(pic(), kRed).size(), static_cast<size_t>(LastPt));
  EXPECT_EQ(Pc, 2);

  // The read-out at the first frequency point of the selected slot.
  EXPECT_EQ(g.y1lbl.Caption(), "Z");
  EXPECT_EQ(g.y1mon.Caption(), FormatResistance(ZMag(2, 0), ""));
  EXPECT_EQ(g.y3mon.Caption(), FormatResistance(EsrCurve(2, 0), ""));
  EXPECT_EQ(g.y5mon.Caption(), "0.5nH ESL");
  EXPECT_EQ(g.monFreq.Caption(), FormatFrequency(Freq(0), ""));
  EXPECT_EQ(MonitorMask, kMonFreq | kMonY1 | kMonY3 | kMonY5);
  EXPECT_TRUE(g.y5mon.Visible());
  EXPECT_FALSE(g.y2mon.Visible());

  // Menus and help item as the load leaves them.
  EXPECT_EQ(g.mnuIndex.Caption(), "&Help on Graph");
  EXPECT_EQ(g.mnuRunSame.Caption(), "Choose &Another Ceramic");
  EXPECT_EQ(g.mnuTempCk(0).Caption(), "125\xB0" "C");
  EXPECT_EQ(g.mnuTempCk(2).Caption(), "-55\xB0" "C");
  EXPECT_TRUE(g.mnuCnat.Visible());
  EXPECT_FALSE(g.mnuCnat.Enabled());
  EXPECT_EQ(g.mnuCnat.Caption(), "&RC by Fraction Decay  Ctrl_Shft-N");
  EXPECT_TRUE(g.mnuDelPlot.Visible());
  EXPECT_TRUE(g.mnuDelPlot.Enabled());
  EXPECT_EQ(g.lstMult.ListCount(), 4);
  EXPECT_EQ(g.lstMult.ListIndex(), 2);
}

// Every frequency plot type draws one curve per slot from the calculated curves.
TEST_F(GraphLoadTest, EachFrequencyPlotHasACurvePerSlot) {
  struct Case {
    const char* type;
    const char* y1;
    const char* y3;
  };
  const Case cases[] = {{"ZR", "Z", "ESR"}, {"CL", "Cap", "L"}, {"IV", "ARMS", "VRMS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CeramicSlots(3);
    PcSel = 1;
    PlotType = c.type;
    GraphLoad();
    EXPECT_EQ(PlotType, c.type);
    for (Integer p = 2; p <= 3; ++p) {
      EXPECT_GT(LinesOf(pic(), SlotColor(p)).size(), static_cast<size_t>(LastPt / 2))
          << "slot " << p;
    }
    EXPECT_GT(LinesOf(pic(), kRed).size(), static_cast<size_t>(LastPt / 2));
    EXPECT_EQ(graph().y1lbl.Caption(), c.y1);
    EXPECT_EQ(graph().y3lbl.Caption(), c.y3);
    EXPECT_EQ(graph().lblY2axis.Visible(), std::string(c.type) != "ZR");
  }
}

// A new part loaded after the cursor was moved (back to the part window with Esc, another part
// chosen): the read-out describes the one point its values come from, where the cursor line
// stands, not the earlier cursor's frequency.
TEST_F(GraphLoadTest, TheReadOutOfANewLoadDescribesOnePoint) {
  for (const char* type : {"ZR", "CL", "IV"}) {
    SCOPED_TRACE(type);
    CeramicSlots(1);
    PlotType = type;
    GraphLoad();
    frmGraphForm& g = graph();
    g.mnuMonFreq.SetChecked(true);
    g.pctPlot.UserMouseMove(0, 0, 700, 500);  // the cursor in mid-plot
    ASSERT_NE(g.monFreq.Caption(), FormatFrequency(Freq(0), ""));

    CeramicPart(1, "C0805C224K5RAC", 2.2e5f);  // another part, loaded afresh
    PcSel = Pc = 1;
    MultiPlotMode = 0;
    GraphLoad();
    const bool iv = std::string(type) == "IV";
    const Integer point = 0;  // the values of the point where the cursor line stands
    EXPECT_EQ(g.monFreq.Caption(), FormatFrequency(Freq(point), ""));
    if (iv) {
      EXPECT_EQ(g.y1mon.Caption(), FormatEngSep(ImaxCurve(1, point), "") + "A");
    } else if (std::string(type) == "ZR") {
      EXPECT_EQ(g.y1mon.Caption(), FormatResistance(ZMag(1, point), ""));
    } else {
      EXPECT_EQ(g.y1mon.Caption(), FormatCapacitance(CMeasCurve(1, point) * 1e12f, ""));
    }
    EXPECT_EQ(g.frqLine.X1(), 0);
    EXPECT_EQ(CursorX, 0);
  }
}

TEST_F(GraphLoadTest, SinglePartListsItsPartType) {
  CeramicSlots(1);
  GraphLoad();
  const vb::ListBox& legend = graph().lstMult;
  ASSERT_EQ(legend.ListCount(), 2);
  EXPECT_EQ(legend.List(0), "Part Type:");
  EXPECT_EQ(legend.List(1), PN(1));
  EXPECT_TRUE(legend.Enabled());
  EXPECT_FALSE(graph().mnuDelPlot.Visible());
}

TEST_F(GraphLoadTest, QualityFactorOfLowLossCeramics) {
  CeramicPart(1, "C0805C471J5GAC", 470, true);
  PlotType = "CL";
  GraphLoad();
  EXPECT_EQ(MonitorMask, kMonFreq | kMonY1 | kMonY3 | kMonY5 | kMonY6);
  EXPECT_EQ(graph().y6mon.Caption(), "Q " + FormatEngSep(1 / DFCurve(1, 0), ""));
  EXPECT_TRUE(graph().y6mon.Visible());

  CeramicSlots(1);
  PlotType = "CL";
  GraphLoad();
  EXPECT_EQ(MonitorMask, kMonFreq | kMonY1 | kMonY3 | kMonY5);
  EXPECT_FALSE(graph().y6mon.Visible());
}

TEST_F(GraphLoadTest, OtherPlotTypesLoadAsImpedance) {
  CeramicSlots(1);
  PlotType = "Vcc";
  GraphLoad();
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(LinesOf(pic(), kRed).size(), static_cast<size_t>(LastPt));
}

TEST_F(GraphLoadTest, CombinedOrUnknownSelectionLeavesTheLastSlotCurrent) {
  for (Integer selected : {0, 5}) {
    CeramicSlots(2);
    PcSel = selected;
    GraphLoad();
    EXPECT_EQ(Pc, 2) << selected;
  }
}

// A step that fails shows the step log so far; the load goes on and ends with an empty log.
TEST_F(GraphLoadTest, FailingStepsShowTheLogAndTheLoadGoesOn) {
  CeramicSlots(1);
  PcSel = 12;  // beyond the last slot: drawing, the read-out and labelling fail
  for (int failing = 0; failing < 2; ++failing) {
    host_.ExpectMsgBox("Graph Load.\r\nInitial Setting complete - calculating Z.\r\n"
                       "Resizing Graph.\r\nPlotting lines.",
                       vb::vbOK);
  }
  host_.ExpectMsgBox("Setting labels.", vb::vbOK);
  GraphLoad();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(StatusLog, "");
  EXPECT_TRUE(graph().Visible());
  EXPECT_EQ(Pc, 1);
}

// The family of the selected part names the part window Run Another (Ctrl+A) opens.
TEST_F(GraphLoadTest, MenuCaptionByFamily) {
  struct Case {
    const char* family;
    const char* caption;
  };
  const Case cases[] = {{"C", "Choose &Another Ceramic"},
                        {"F", "Choose &Another Film"},
                        {"W", "Choose &Another Electrolytic"}};
  for (const Case& c : cases) {
    CeramicSlots(1);
    if (std::string(c.family) == "F") FilmPart(1);
    if (std::string(c.family) == "W") TantalumPart(1);
    GraphLoad();
    EXPECT_EQ(graph().mnuRunSame.Caption(), c.caption) << c.family;
    EXPECT_EQ(LinesOf(pic(), kRed).size(), static_cast<size_t>(LastPt)) << c.family;
  }
}

TEST_F(GraphLoadTest, BatchRunsMakeTheWindowVisibleToo) {
  CeramicSlots(1);
  BatchMode = vb::True;
  GraphLoad();
  EXPECT_TRUE(graph().Visible());
}

TEST_F(GraphLoadTest, UncheckedMonitorHidesTheReadOut) {
  CeramicSlots(1);
  graph().mnuMonFreq.SetChecked(false);
  GraphLoad();
  EXPECT_FALSE(graph().frqLine.Visible());
  EXPECT_FALSE(graph().y1mon.Visible());
  EXPECT_FALSE(graph().monFreq.Visible());
}

TEST_F(GraphLoadTest, LayoutFollowsTheWindowSize) {
  CeramicSlots(1);
  graph().Move(0, 0, 9285 * 2, 6255 * 2);
  GraphLoad();
  frmGraphForm& g = graph();
  EXPECT_FLOAT_EQ(g.pctPlot.Width(), 8655 * 2);
  EXPECT_FLOAT_EQ(g.pctPlot.Height(), 4575 * 2);
  EXPECT_FLOAT_EQ(g.lblVer.Top(), 9520);
  EXPECT_FLOAT_EQ(g.lblLunor.Left(), 9285 * 2 - g.lblLunor.Width() - 240);
  EXPECT_FLOAT_EQ(g.cmdDisclaimer.Left(), g.lblLunor.Left());
  EXPECT_FLOAT_EQ(g.lblTitle.Left(), 9285 - g.lblTitle.Width() / 2);
}

TEST_F(GraphLoadTest, PlotImpedanceSwitchesBackFromCapacitance) {
  CeramicSlots(2);
  PlotType = "CL";
  GraphLoad();
  PlotImpedance();
  frmGraphForm& g = graph();
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(HelpID, 2030);
  EXPECT_EQ(g.mnuIndex.Caption(), "&Help on Z/Esr");
  EXPECT_EQ(g.mnuIndex.HelpContextID(), 2030);
  EXPECT_EQ(MonitorMask, kMonFreq | kMonY1 | kMonY3 | kMonY5);
  EXPECT_EQ(YAxisCaption, "Impedance and ESR (Ohms)");
  EXPECT_EQ(LinesOf(pic(), SlotColor(2)).size(), 2u * LastPt);
}

// The period of the cursor frequency on the pulse plots' time axis.
TEST_F(GraphLoadTest, FrequencyCursorOnTheTimeAxis) {
  for (Integer i = 0; i <= 20; ++i) Freq(i) = static_cast<vb::Single>(1000 * (i + 1));
  TimeDecades = 3;
  PulseDecTbl(1, 2) = 1e-2f;
  PulseDecTbl(2, 2) = 1e-3f;
  PulseDecTbl(3, 2) = 1e-4f;
  struct Case {
    const char* plot;
    vb::Single mouseX;
    Integer decade;
    vb::Single x;
  };
  const Case cases[] = {
      {"Dv", 0, 2, 1400},          // 1 ms fills range 2
      {"ZR", 1, 2, 700},           // 0.5 ms
      {"Dc", 19, 3, 700},          // 50 us in range 3
      {"ZR", 0, 2, 1400},
  };
  for (const Case& c : cases) {
    PlotType = c.plot;
    MouseX = c.mouseX;
    EXPECT_FLOAT_EQ(FreqToTimeAxisX(), c.x) << c.mouseX;
    EXPECT_EQ(TimeDecade, c.decade) << c.mouseX;
  }
  // A period longer than every range ends at the longest one, beyond the axis.
  Freq(0) = 10;
  MouseX = 0;
  EXPECT_FLOAT_EQ(FreqToTimeAxisX(), 0.1f * 1400 / 1e-2f);
  EXPECT_EQ(TimeDecade, 1);
  PlotType = "Ripple";
  EXPECT_EQ(FreqToTimeAxisX(), 0);
}

TEST_F(GraphLoadTest, CentreOfAPrintedText) {
  vb::Printer& printer = vb::ThePrinter();
  const vb::Single width = printer.TextWidth("Impedance");
  EXPECT_FLOAT_EQ(CenterTextX("Impedance", 700), 700 - width / 2);
}

}  // namespace
}  // namespace lunor::graphtest
