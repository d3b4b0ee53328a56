// The first road a new user takes — start, chooser, a family's window, the graph — walked for
// each family twice: with the mouse alone (every press where the control is on screen, through
// whatever lies there) and with the keyboard alone (keys to the widget that has the focus).
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>

#include "road_fixture.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

// A family as the road meets it: the chooser's button and its access key, the family's window,
// its capacitance list and the button that plots the picked entries.
struct Family {
  const char* name;
  vb::CommandButton& (*button)();
  Qt::Key accessKey;
  vb::Form& (*window)();
  vb::ListBox& (*list)();
  vb::CommandButton& (*done)();
  const char* familyLetters;  // CapType of the plotted part
};

void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

const Family kFamilies[] = {
    {"Ceramic", []() -> vb::CommandButton& { return frmCapType().cmdCerm; }, Qt::Key_C,
     []() -> vb::Form& { return lunor::frmCermCVD(); },
     []() -> vb::ListBox& { return lunor::frmCermCVD().lstCapList; },
     []() -> vb::CommandButton& { return lunor::frmCermCVD().cmdDoneCVD; }, "C"},
    {"Tantalum", []() -> vb::CommandButton& { return frmCapType().cmdTant; }, Qt::Key_A,
     []() -> vb::Form& { return lunor::frmTantCase(); },
     []() -> vb::ListBox& { return lunor::frmTantCase().lstTaVals; },
     []() -> vb::CommandButton& { return lunor::frmTantCase().cmdDone; }, "JW"},
    {"Film", []() -> vb::CommandButton& { return frmCapType().cmdFilm; }, Qt::Key_F,
     []() -> vb::Form& { return lunor::frmFilm(); },
     []() -> vb::ListBox& { return lunor::frmFilm().lstCaps; },
     []() -> vb::CommandButton& { return lunor::frmFilm().cmdCont; }, "F"},
};

class QtFirstRoadTest : public RoadTest, public ::testing::WithParamInterface<Family> {
protected:
  static const Family& Road() { return GetParam(); }

  // Whether the keyboard focus lies in the form's window.
  static bool HasFocus(vb::Form& form) {
    QWidget* focus = QApplication::focusWidget();
    face::FormView* view = face::QtFace::Instance().FindView(form);
    return focus && view && view->Outer() && view->Outer()->isAncestorOf(focus);
  }

  // No entry of the family's list is chosen: nobody picked one yet.
  static void ExpectNothingPicked() {
    vb::ListBox& list = Road().list();
    for (vb::Integer i = 0; i < list.ListCount(); ++i) EXPECT_FALSE(list.Selected(i)) << i;
    auto* widget = WidgetOf<QListWidget>(list);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->selectedItems().isEmpty());
  }

  // The graph shows one part of the road's family, with its curve.
  static void ExpectThePart() {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_NE(std::string(Road().familyLetters).find(lunor::CapType(1).str()), std::string::npos)
        << lunor::CapType(1).str();
    EXPECT_FALSE(lunor::PN(1).empty());
    EXPECT_FALSE(frmGraph().pctPlot.Items().empty());
    EXPECT_FALSE(OnScreen(Road().window()));
  }
};

TEST_P(QtFirstRoadTest, ByMouseAlone) {
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser on screen", [] { return OnScreen(frmCapType()); },
              [] { Click(Road().button()); });
  person.Then("the family's window listing parts",
              [] { return OnScreen(Road().window()) && Road().list().ListCount() > 1; }, [] {
                ExpectNothingPicked();
                // The whole window lies inside the main window: its last controls too.
                QWidget* done = WidgetOf(Road().done());
                EXPECT_TRUE(Reachable(done, done->rect().bottomRight() - QPoint(2, 2)));
                ClickEntry(Road().list(), 1);
                Click(Road().done());
              });
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {
    ExpectThePart();
    // The cursor follows the pointer.
    QWidget* plot = WidgetOf(frmGraph().pctPlot);
    const QString before = WidgetOf<QLabel>(frmGraph().monFreq)->text();
    for (const double x : {300.0, 900.0}) {  // (a move to where the pointer is would be none)
      QTest::mouseMove(plot, ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, x, 500).toPoint());
    }
    EXPECT_NE(WidgetOf<QLabel>(frmGraph().monFreq)->text(), before);
    ViewOf(frmGraph()).Outer()->close();  // the close box ends the program
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

TEST_P(QtFirstRoadTest, ByKeyboardAlone) {
  Accept();
  Person person;
  person.Then("splash on screen",
              [] { return OnScreen(lunor::frmSplash()) && QApplication::activeWindow(); },
              [] { Type(Qt::Key_Space); });
  // The chooser has the keyboard as soon as it shows.
  person.Then("chooser with the keyboard", [] { return HasFocus(frmCapType()); },
              [] { Type(Road().accessKey, Qt::AltModifier); });
  // The family's window has the keyboard; Tab leads to the list, Down picks its first entry.
  person.Then("the family's window with the keyboard",
              [] { return HasFocus(Road().window()) && Road().list().ListCount() > 0; }, [] {
                QWidget* list = WidgetOf(Road().list());
                ExpectNothingPicked();
                for (int tabs = 0; tabs < 200 && QApplication::focusWidget() != list; ++tabs) {
                  Type(Qt::Key_Tab);
                }
                ASSERT_EQ(QApplication::focusWidget(), list) << "Tab never reached the list";
                ExpectNothingPicked();  // the focus alone picks nothing
                Type(Qt::Key_Down);
                Type(Qt::Key_Down);
                Type(Qt::Key_Up);
                const vb::Integer picked = Road().list().ListIndex();
                ASSERT_EQ(picked, 0);
                EXPECT_TRUE(Road().list().Selected(picked));
                EXPECT_FALSE(Road().list().Selected(1));
                Type(Qt::Key_Return);
              });
  person.Then("graph with the keyboard", [] { return HasFocus(frmGraph()); }, [] {
    ExpectThePart();
    const vb::Single cursor = frmGraph().frqLine.X1();
    Type(Qt::Key_Right, Qt::ControlModifier);  // a decade on
    EXPECT_GT(frmGraph().frqLine.X1(), cursor);
    // Esc goes back to the family's window, which has the keyboard again.
    Type(Qt::Key_Escape);
  });
  person.Then("the family's window again", [] { return HasFocus(Road().window()); }, [] {
    EXPECT_FALSE(OnScreen(frmGraph()));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Road().list())) << "where the keyboard was";
    Type(Qt::Key_Return);  // the same entry once more
  });
  person.Then("graph again with the keyboard", [] { return HasFocus(frmGraph()); },
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; }, [] {
    // The box takes the keyboard as it opens.
    for (int turns = 0; turns < 200; ++turns) {
      QWidget* focus = QApplication::focusWidget();
      if (focus && OpenBox()->isAncestorOf(focus)) break;
      QTest::qWait(5);
    }
    EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
    Type(Qt::Key_Return);  // OK
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

INSTANTIATE_TEST_SUITE_P(Families, QtFirstRoadTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
