// With the read-out switched off (Monitor Freq.), a comparison keeps its commands: Mult Plots
// still holds Combine Impedance and Delete Plot, and Shift+Del still opens the removal dialog.
// Clicks and keys on the face's widgets only.
#include <QApplication>
#include <QTest>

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

class ReadOutOffTest : public PartWindowRoadTest {
 protected:
  // The graph on screen with no menu open (the offscreen platform activates no window again
  // when a menu closes, so the graph's keyboard is not waited for).
  static bool GraphShown() {
    return NoBox() && !QApplication::activePopupWidget() && OnScreen(frmGraph());
  }
};

TEST_F(ReadOutOffTest, AComparisonKeepsItsCommandsWithTheReadOutOff) {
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
  person.Then("the combined curve", [] { return GraphShown() && lunor::CombineZ; }, [] {
    EXPECT_TRUE(frmGraph().mnuDelPlot.Visible());
    QTest::keyClick(Plot(), Qt::Key_Delete, Qt::ShiftModifier);
  });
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

// After the dv/dt plot, which greys Monitor Freq., each frequency plot switches the read-out
// again: Ctrl+V, then the plot by its key, then Monitor Freq. from the menu.
class AfterThePulsePlotTest : public ReadOutOffTest,
                              public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(AfterThePulsePlotTest, TheFrequencyPlotSwitchesTheReadOut) {
  const PartWindow w = kPartWindows[0];
  const Qt::Key plotKey = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 1);
  person.Then("graph of one part", [w] { return GraphBack(w)() && GraphReady(); },
              [] { QTest::keyClick(Plot(), Qt::Key_V, Qt::ControlModifier); });
  person.Then("the dv/dt plot", [] { return GraphShown() && lunor::PlotType == "Dv"; },
              [plotKey] {
                EXPECT_FALSE(frmGraph().mnuMonFreq.Enabled());
                QTest::keyClick(Plot(), plotKey, Qt::ControlModifier);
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
