// A part window shown again from the graph for another choice: what it placed before is still
// highlighted, and pressing its Done button again adds only what the person picked anew. Start
// Over begins a plot that compares nothing yet. Clicks and keys on the face's widgets only.
#include <QListWidget>
#include <QTest>

#include <string>

#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

class ChooseAgainTest : public PartWindowRoadTest,
                        public ::testing::WithParamInterface<PartWindow> {};

TEST_P(ChooseAgainTest, DoneAgainAddsOnlyWhatWasPickedAnew) {
  const PartWindow w = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 3);
  std::vector<std::string> plotted;
  person.Then("graph of one part", GraphBack(w), [&] {
    plotted = Plotted();
    EXPECT_EQ(plotted.size(), 1u);
    QTest::keyClick(Plot(), Qt::Key_A, Qt::ControlModifier);
  });
  // The plotted part is still highlighted; a second one is added to it with Ctrl.
  person.Then("the window again", WindowBack(w), [w] {
    EXPECT_TRUE(w.list().Selected(0));
    ClickEntry(w.list(), 1, Qt::ControlModifier);
    EXPECT_EQ(w.list().SelCount(), 2);
    Click(w.done());
  });
  person.Then("graph of two parts", GraphBack(w), [&] {
    const std::vector<std::string> now = Plotted();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], plotted[0]);
    EXPECT_NE(now[1], now[0]);
    plotted = now;
    QTest::keyClick(Plot(), Qt::Key_A, Qt::ControlModifier);
  });
  // Done with nothing new: the graph as it was.
  person.Then("the window with both highlighted", WindowBack(w), [w] {
    EXPECT_EQ(w.list().SelCount(), 2);
    Click(w.done());
  });
  person.Then("graph unchanged", GraphBack(w), [&] {
    EXPECT_EQ(Plotted(), plotted);
    QTest::keyClick(Plot(), Qt::Key_A, Qt::ControlModifier);
  });
  person.Then("the window for a third part", WindowBack(w), [w] {
    ClickEntry(w.list(), 2, Qt::ControlModifier);
    Click(w.done());
  });
  person.Then("graph of three parts", GraphBack(w), [&] {
    const std::vector<std::string> now = PlottedKeepingFirst(plotted, 2, 3);
    // The legend lists each part once after its heading.
    const vb::ListBox& legend = frmGraph().lstMult;
    EXPECT_EQ(legend.ListCount(), 4);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PartWindows, ChooseAgainTest, ::testing::ValuesIn(kPartWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two parts combined, then Start Over and two other parts: a plain comparison of parts.
TEST_F(ChooseAgainTest, StartOverBeginsAPlotWithoutTheCombinedCurve) {
  const PartWindow w = kPartWindows[0];
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 2, 4, Qt::ShiftModifier);
  person.Then("graph of two parts", GraphBack(w), [] {
    ASSERT_EQ(lunor::PieceCount, 2);
    QTest::keyClick(Plot(), Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(frmGraph().lstMult.List(0), "Combined");
    QTest::keyClick(Plot(), Qt::Key_S, Qt::ControlModifier);
  });
  person.Then("chooser after Start Over", [] { return NoBox() && OnScreen(frmCapType()); },
              [w] { Click(w.open()); });
  person.Then("the window again", WindowBack(w), [w] {
    ClickEntry(w.list(), 2);
    ClickEntry(w.list(), 3, Qt::ControlModifier);
    Click(w.done());
  });
  person.Then("graph of the new parts", GraphBack(w), [] {
    ASSERT_EQ(lunor::PieceCount, 2);
    EXPECT_FALSE(lunor::CombineZ);
    const vb::ListBox& legend = frmGraph().lstMult;
    ASSERT_EQ(legend.ListCount(), 3);
    EXPECT_EQ(legend.List(0), "PNs Plotted:");
    EXPECT_EQ(legend.List(1), lunor::PN(1));
    EXPECT_EQ(legend.List(2), lunor::PN(2));
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
