// The graph window as a whole: its menu bar, its load texts, the legend clicks, Esc back to the
// selection window, and closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Plots.h"
#include "plotting/drawfreq_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmTantCase.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;

// An empty fixture: gtest reports these tests under its name, while set-up and tear-down are those
// of GraphTest, so a change there reaches each test below.
class GraphWindowTest : public GraphTest {};

TEST_F(GraphWindowTest, MenuBarInOrder) {
  std::vector<std::string> bar;
  std::vector<std::string> tempItems;
  // Controls() is walked in its own order, so the test pins the sequence of the menus as well as
  // their captions. A menu without a container sits on the bar itself; one whose container is
  // mnuTempAdj is an item of that menu.
  for (vb::Control* c : graph().Controls()) {
    if (c->Kind() != vb::ControlKind::Menu) continue;
    if (c->Container() == nullptr) bar.push_back(c->Caption());
    if (c->Container() == &graph().mnuTempAdj) tempItems.push_back(c->Name());
  }
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Print Plot", "&Temp Adj.", "Cha&nge Plot",
                                           "&MonitorXY", "&Bias Change", "A&dd RL",
                                           "M&ult Plots", "&Help", "&About...",
                                           "Ripple Freq/Curr", "&Order Sample"}));
  // The elements of a control array share one Name(), so mnuTempCk appears four times, once per
  // element. Adding or dropping a temperature item changes that count and fails here.
  EXPECT_EQ(tempItems, (std::vector<std::string>{"mnuTempCk", "mnuTempCk", "mnuTempCk",
                                                 "mnuTempCk", "mnuTempRise"}));
}

TEST_F(GraphWindowTest, MenuItemsCaptionsShortcutsAndHelpIds) {
  frmGraphForm& g = graph();
  struct Case {
    vb::Menu* item;
    std::string caption;
    Integer key, shift;
    vb::Long help;
  };
  // A key of 0 stands for an item without a shortcut, and a help id of 0 for one without a topic
  // of its own.
  const Case cases[] = {
      {&g.mnuExportAscii, "&Export Ascii", vb::vbKeyE, vb::vbCtrlMask, 2080},
      {&g.mnuRunAnother, "&Choose Another", vb::vbKeyF5, 0, 2080},
      {&g.mnuFileExit, "E&xit", vb::vbKeyX, vb::vbCtrlMask, 2080},
      {&g.mnuPrintZPlot, "Print &Z/R", vb::vbKeyF2, 0, 2090},
      {&g.mnuPrint_s21, "Print s&21 vs Freq", vb::vbKeyF12, vb::vbShiftMask, 0},
      {&g.mnuPrinterSetup, "Printer &Setup", 0, 0, 2095},
      {&g.mnuTempCk(1), "+25\xB0" "C", vb::vbKeyR, vb::vbCtrlMask, 2100},
      {&g.mnuTempRise, "Po&wer Rise", vb::vbKeyW, vb::vbCtrlMask, 0},
      {&g.mnuPlotCap, "Plot &Cap and L", vb::vbKeyC, vb::vbCtrlMask, 2110},
      {&g.mnuPlot_S11, "Plot s11 vs. Freq", vb::vbKeyF11, 0, 0},
      {&g.mnuGrids, "&Grid Lines", vb::vbKeyG, vb::vbCtrlMask, 2114},
      {&g.mnuRipplePlot, "Plot TempRise vs Irip @Mult Freqs", vb::vbKeyF1, vb::vbCtrlMask, 2116},
      {&g.mnuMonFreq, "&Monitor Freq.", vb::vbKeyM, vb::vbCtrlMask, 2120},
      {&g.mnuPerc(1), "&75% Rated", vb::vbKeyF7, vb::vbShiftMask, 2130},
      {&g.mnuAddPlot, "&Add Plot             ", vb::vbKeyInsert, vb::vbShiftMask, 0},
      {&g.mnuDelPlot, "&Delete Plot", vb::vbKeyDelete, vb::vbShiftMask, 0},
      {&g.mnuIndex, "&Help on 'Graph'", 0, 0, 2070},
      {&g.mnuEslExplain, "ES&L Explanation", 0, 0, 2160},
      {&g.mnuPlaceOrder, "Place Order", vb::vbKeyK, vb::vbCtrlMask, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.item->Caption(), c.caption);
    // Key and mask are compared together: F12 with Shift expected but F12 alone found is a
    // failure, though the key code matches.
    EXPECT_EQ(c.item->Shortcut(), (vb::MenuShortcut{c.key, c.shift}));
    EXPECT_EQ(c.item->HelpContextID(), c.help);
  }
  // This item's key is plain text inside the caption, set off by 20 blanks, so the width of the
  // gap counts in the comparison too.
  EXPECT_EQ(g.mnuCnat.Caption(), "&RC_Decay by Fraction" + std::string(20, ' ') + "Ctrl-Shft-N");
  EXPECT_EQ(g.Line3.Caption(), "-");
}

// No parts are placed and GraphLoad is not called, so these are the values the window has before
// its first plot.
TEST_F(GraphWindowTest, StateAtStart) {
  frmGraphForm& g = graph();
  EXPECT_EQ(g.Caption(), "Graph");
  EXPECT_TRUE(g.KeyPreview());
  EXPECT_FALSE(g.Visible());
  EXPECT_TRUE(g.mnuMonFreq.Checked());
  for (vb::Menu* hidden : {&g.mnuModeChange, &g.mnuCnat, &g.mnuVoltCoef, &g.mnuRipFI,
                           &g.mnuDelPlot}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  // Hidden and disabled are separate flags. mnuModeChange and mnuRipFI are checked above as
  // hidden, but nothing here fixes whether they are enabled.
  for (vb::Menu* disabled : {&g.mnuCnat, &g.mnuVoltCoef, &g.mnuDelPlot}) {
    EXPECT_FALSE(disabled->Enabled()) << disabled->Name();
  }
  EXPECT_EQ(g.y1mon.Caption(), "Z");
  EXPECT_EQ(g.y3mon.Caption(), "ESR");
  EXPECT_EQ(g.y5mon.Caption(), "ESL");
  EXPECT_EQ(g.lblWarning.Caption(),
            "WARNING: Stabilized currents will be lower than instantaneous currents as ESR at "
            "ambient is lower than ESR at temp rise.\r\n"
            "Use <Ctrl><F1> to view stabilized currents (Temp_Rise vs. Ripple)");
  EXPECT_FALSE(g.lblMonitor.Visible());
  EXPECT_EQ(g.lblMonitor.Caption(), "Monitor Locked!");
  EXPECT_FALSE(g.MonitorLocked);
  // The legend and the cursor line are children of the picture, not of the form, so their
  // positions are measured in the picture's coordinates.
  EXPECT_EQ(g.lstMult.Container(), &g.pctPlot);
  EXPECT_EQ(g.frqLine.Container(), &g.pctPlot);
  EXPECT_FALSE(g.fmeIRip.Visible());
}

TEST_F(GraphWindowTest, PlotMenuShortcutSwitchesToImpedance) {
  CeramicSlots(1);
  // Starting from another plot type matters: were it "ZR" already, the check after the key would
  // pass even if Ctrl+Z did nothing.
  PlotType = "CL";
  GraphLoad();
  graph().KeyDown(nullptr, vb::vbKeyZ, vb::vbCtrlMask);
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(graph().mnuIndex.Caption(), "&Help on Z/Esr");
}

TEST_F(GraphWindowTest, ClickingTheHeadingHighlightsTheFirstPlotOnly) {
  CeramicSlots(3);
  GraphLoad();
  vb::ListBox& legend = graph().lstMult;
  // Row 0 is the heading, so row and slot numbers agree: row 3 selects slot 3.
  legend.UserClickItem(3);
  EXPECT_EQ(PcSel, 3);
  EXPECT_EQ(Pc, 3);
  EXPECT_EQ(graph().Caption(), PN(3));
  // The drawing count is taken after the click on row 3 has redrawn, so an equal count below means
  // the heading click drew nothing.
  const auto drawn = pic().Generation();
  legend.UserClickItem(0);
  // The highlight jumps to row 1 while PcSel stays 3, so code reading the legend must not assume
  // that ListIndex and PcSel agree.
  EXPECT_EQ(legend.ListIndex(), 1);
  EXPECT_EQ(PcSel, 3);
  EXPECT_EQ(pic().Generation(), drawn);
}

TEST_F(GraphWindowTest, LegendClickWaitsWhileACommandLineListLoads) {
  CeramicSlots(2);
  GraphLoad();
  // Set once the graph is loaded and before the count is taken, leaving the click as the one step
  // compared. The selection still moves to 2; only the redraw is held back.
  CmdPNCount = 1;
  const auto drawn = pic().Generation();
  graph().lstMult.UserClickItem(2);
  EXPECT_EQ(PcSel, 2);
  EXPECT_EQ(pic().Generation(), drawn);
}

// Esc hides the graph and brings back the selection window of the selected part's family.
TEST_F(GraphWindowTest, EscapeGoesBackToTheCeramicWindow) {
  frmCapType().Show();
  CeramicSlots(2);
  GraphLoad();
  // Both the chooser and the tantalum window are shown beforehand, so the checks that they are
  // hidden test what Esc does and not just their starting state.
  frmTantCase().Show();
  graph().KeyDown(nullptr, vb::vbKeyEscape, 0);

  EXPECT_FALSE(graph().Visible());
  EXPECT_TRUE(frmCermCVD().Visible());
  EXPECT_FALSE(frmTantCase().Visible());
  EXPECT_FALSE(frmCapType().Visible());
  EXPECT_EQ(HelpID, frmCermCVD().HelpContextID());
  EXPECT_EQ(graph().mnuIndex.Caption(), "&Help on Ceramic PN");
  EXPECT_EQ(graph().mnuIndex.HelpContextID(), HelpID);
  EXPECT_EQ(PieceCount, 2);  // the graph keeps its plots
}

// Parts just placed and nothing done to the plot since (the combined ripple plot with its table
// open stands here for what the window shows): Esc goes back to choose again with the first
// part alone, closes the table and gives the impedance plot back for the next showing.
TEST_F(GraphWindowTest, EscapeRightAfterJustSetPartsKeepsTheFirstAndClosesTheRippleTable) {
  CeramicSlots(3);
  MultiPlotMode = kMultiParts;
  GraphLoad();
  // PartJustSet is what the test of Esc above does not set: there both plots stay, here three
  // parts shrink to one. It and the plot state are set after GraphLoad, so loading cannot
  // overwrite them before the key arrives.
  PartJustSet = vb::True;
  PlotType = "iRipple";
  RipTableShown = vb::True;
  graph().fmeIRip.SetVisible(true);
  graph().KeyDown(nullptr, vb::vbKeyEscape, 0);
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(PcSel, 1);
  EXPECT_EQ(Pc, 1);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_FALSE(PartJustSet);
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(YAxisCaption, "Impedance and ESR (Ohms)");
  EXPECT_FALSE(RipTableShown);
  EXPECT_FALSE(graph().fmeIRip.Visible());
  EXPECT_TRUE(frmCermCVD().Visible());
}

TEST_F(GraphWindowTest, ClosingTheWindowEndsTheProgram) {
  CeramicSlots(1);
  GraphLoad();
  // The end of the program reaches the test as an exception, so the checks after it still run.
  EXPECT_THROW(graph().UserClose(), vb::ProgramEnd);
  // An ASSERT, because calling back() on an empty list in the next check would be undefined.
  ASSERT_FALSE(host_.HelpCalls().empty());
  EXPECT_EQ(host_.HelpCalls().back().command, vb::HELP_QUIT);
  EXPECT_TRUE(host_.Log().empty());  // no question asked
}

}  // namespace
}  // namespace lunor::graphtest
