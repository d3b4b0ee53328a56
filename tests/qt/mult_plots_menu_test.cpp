// Mult Plots holds Combine Impedance and Delete Plot while several plots are shown, on every
// road: with the read-out switched off (Monitor Freq.), where Shift+Del still opens the removal
// dialog, and on a pulse plot a part was added to. Monitor Freq. switches the read-out on every
// frequency plot after the pulse plot that greys it. Clicks and keys on the face's widgets only.
#include <QApplication>

#include <memory>
#include <string>

#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class MultPlotsMenuTest : public PartWindowRoadTest {
 protected:
  // The graph on screen with no menu open (the offscreen platform activates no window again
  // when a menu closes, so the graph's keyboard is not waited for).
  static bool GraphShown() {
    return NoBox() && !QApplication::activePopupWidget() && OnScreen(frmGraph());
  }
};

TEST_F(MultPlotsMenuTest, AComparisonKeepsItsCommandsWithTheReadOutOff) {
  const PartWindow w = kPartWindows[0];
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 2, 4, Qt::ShiftModifier);
  auto count = std::make_shared<vb::Integer>(0);
  person.Then("graph of several parts", [w] { return GraphBack(w)() && GraphReady(); }, [count] {
    ASSERT_GE(lunor::PieceCount, 2);
    *count = lunor::PieceCount;
    ChooseMenuOf(frmGraph(), frmGraph().mnuMonitor(0), frmGraph().mnuMonFreq);
  });
  person.Then("the graph with the read-out off",
              [] { return GraphShown() && !frmGraph().mnuMonFreq.Checked(); }, [] {
                lunor::frmGraphForm& g = frmGraph();
                EXPECT_FALSE(g.monFreq.Visible());
                EXPECT_FALSE(g.lstMult.Visible());
                EXPECT_TRUE(g.mnuCombineZ.Visible());
                EXPECT_TRUE(g.mnuDelPlot.Visible());
                EXPECT_TRUE(g.mnuDelPlot.Enabled());
                ChooseMenuOf(g, g.mnuAddDelete, g.mnuCombineZ);
              });
  // The graph has the keyboard again once the menu closed, as a window manager gives it back.
  person.Then("the combined curve", [] { return GraphShown() && lunor::CombineZ; }, [] {
    EXPECT_TRUE(frmGraph().mnuDelPlot.Visible());
    Plot()->window()->activateWindow();
  });
  person.Then("the graph with the keyboard", GraphReady,
              [] { Type(Qt::Key_Delete, Qt::ShiftModifier); });
  person.Then("the plots to keep", [] { return NoBox() && OnScreen(lunor::frmPlots()); }, [] {
    Click(lunor::frmPlots().chkPlot(2));
    Click(lunor::frmPlots().cmdCont);
  });
  person.Then("the graph without the second plot",
              [count] { return GraphShown() && lunor::PieceCount == *count - 1; }, [count] {
                lunor::frmGraphForm& g = frmGraph();
                EXPECT_FALSE(g.mnuMonFreq.Checked());
                EXPECT_EQ(g.mnuDelPlot.Visible(), *count > 2);
                EXPECT_EQ(g.mnuCombineZ.Visible(), *count > 2);
                ViewOf(g).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A part added to the Cap/Dt plot (Add Plot, the ceramic window): Delete Plot from the menu.
TEST_F(MultPlotsMenuTest, APartAddedToAPulsePlotCanBeDeletedFromTheMenu) {
  const PartWindow w = kPartWindows[0];
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 3);
  person.Then("graph of one part", [w] { return GraphBack(w)() && GraphReady(); },
              [] { Type(Qt::Key_U, Qt::ControlModifier); });
  person.Then("the Cap/Dt plot", [] { return GraphShown() && lunor::PlotType == "Dc"; }, [] {
    EXPECT_FALSE(frmGraph().mnuDelPlot.Visible());
    ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
  });
  person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
              [] { Click(lunor::frmPlots().chkPlot(0)); });
  person.Then("the chooser for the added plot", ChooserReady, [w] { Click(w.open()); });
  person.Then("the window's parts", [w] { return NoBox() && OnScreen(w.window()); }, [w] {
    ClickEntry(w.list(), 1);
    Click(w.done());
  });
  person.Then("the Cap/Dt plot of two parts",
              [w] { return GraphBack(w)() && GraphShown() && lunor::PieceCount == 2; }, [] {
                lunor::frmGraphForm& g = frmGraph();
                EXPECT_EQ(lunor::PlotType, "Dc");
                EXPECT_TRUE(g.mnuDelPlot.Visible());
                EXPECT_TRUE(g.mnuCombineZ.Visible());
                ChooseMenuOf(g, g.mnuAddDelete, g.mnuDelPlot);
              });
  person.Then("the plots to keep", [] { return NoBox() && OnScreen(lunor::frmPlots()); }, [] {
    Click(lunor::frmPlots().chkPlot(2));
    Click(lunor::frmPlots().cmdCont);
  });
  person.Then("the plot of one part", [] { return GraphShown() && lunor::PieceCount == 1; }, [] {
    EXPECT_FALSE(frmGraph().mnuDelPlot.Visible());
    EXPECT_FALSE(frmGraph().mnuCombineZ.Visible());
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// After the dv/dt plot, which greys Monitor Freq., each frequency plot switches the read-out
// again: Ctrl+V, then the plot by its key, then Monitor Freq. from the menu.
class AfterThePulsePlotTest : public MultPlotsMenuTest,
                              public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(AfterThePulsePlotTest, TheFrequencyPlotSwitchesTheReadOut) {
  const PartWindow w = kPartWindows[0];
  const Qt::Key plotKey = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 1);
  person.Then("graph of one part", [w] { return GraphBack(w)() && GraphReady(); },
              [] { Type(Qt::Key_V, Qt::ControlModifier); });
  person.Then("the dv/dt plot", [] { return GraphReady() && lunor::PlotType == "Dv"; },
              [plotKey] {
                EXPECT_FALSE(frmGraph().mnuMonFreq.Enabled());
                Type(plotKey, Qt::ControlModifier);
              });
  person.Then("a frequency plot", [] { return GraphShown() && lunor::PlotType != "Dv"; }, [] {
    lunor::frmGraphForm& g = frmGraph();
    EXPECT_TRUE(g.mnuMonFreq.Enabled());
    ChooseMenuOf(g, g.mnuMonitor(0), g.mnuMonFreq);
  });
  person.Then("the read-out off", [] { return GraphShown() && !frmGraph().mnuMonFreq.Checked(); },
              [] {
                EXPECT_FALSE(frmGraph().monFreq.Visible());
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Plots, AfterThePulsePlotTest,
                         ::testing::Values(Qt::Key_Z, Qt::Key_C, Qt::Key_I),
                         [](const auto& info) {
                           return info.param == Qt::Key_Z   ? std::string("ZR")
                                  : info.param == Qt::Key_C ? std::string("CL")
                                                            : std::string("IV");
                         });

}  // namespace
}  // namespace qttest
