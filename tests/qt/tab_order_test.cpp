// Each window walked with the keyboard as a person does, keys typed into whatever has it: Tab
// reaches every control in the order the window reads, each showing that it has the keyboard,
// and Shift+Tab walks the same round backward; an option group is one stop, and its arrows move
// within the group and choose; the arrows on a button or a check box move as Tab and Shift+Tab
// do. Each road opens its windows by keys and ends the program the normal way.
#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "road_fixture.h"
#include "tab_rounds_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

class QtTabOrderTest : public RoadTest {
protected:
  // The control with the keyboard, checked to show it: its widget has the focus, lies on
  // screen where a person reaches it, and its window draws where the keyboard is.
  static std::string Here(vb::Form& form) {
    vb::Control* c = form.ActiveControl();
    QWidget* widget = c ? WidgetOf(*c) : nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (!widget || !focus || (focus != widget && !widget->isAncestorOf(focus))) {
      ADD_FAILURE() << StopOf(c) << " has not the keyboard: "
                    << (focus ? focus->metaObject()->className() : "nothing") << " has";
      return StopOf(c) + " (no keyboard)";
    }
    EXPECT_TRUE(widget->isVisible() && Reachable(widget, widget->rect().center()))
        << StopOf(c) << " is not on screen";
    EXPECT_TRUE(widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        << StopOf(c) << ": its window shows no focus";
    return StopOf(c);
  }

  // The whole round forward with Tab and backward with Shift+Tab, then each group's arrows.
  static void WalkRound(const Round& round) {
    vb::Form& form = round.form();
    SCOPED_TRACE(form.Name());
    Stops forward, backward;
    for (std::size_t i = 0; i < round.stops.size(); ++i) {
      Type(Qt::Key_Tab);
      forward.push_back(Here(form));
    }
    for (std::size_t i = 0; i < round.stops.size(); ++i) {
      Type(Qt::Key_Backtab, Qt::ShiftModifier);
      backward.push_back(Here(form));
    }
    EXPECT_TRUE(IsRoundFromSomeStop(forward, round.stops)) << JoinedStops(forward);
    Stops reversed(round.stops.rbegin(), round.stops.rend());
    EXPECT_TRUE(IsRoundFromSomeStop(backward, reversed)) << JoinedStops(backward);
    for (const std::string& group : round.groups) {
      SCOPED_TRACE(group);
      for (std::size_t i = 0; i < round.stops.size() && StopOf(form.ActiveControl()) != group;
           ++i) {
        Type(Qt::Key_Tab);
      }
      auto* entered = dynamic_cast<vb::OptionButton*>(form.ActiveControl());
      ASSERT_NE(entered, nullptr);
      EXPECT_TRUE(entered->Value()) << "the group is entered at its chosen option";
      Type(Qt::Key_Down);
      auto* next = dynamic_cast<vb::OptionButton*>(form.ActiveControl());
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(StopOf(next), group) << "the arrow left the group";
      EXPECT_NE(next, entered);
      EXPECT_TRUE(next->Value()) << "the arrow chose " << StopOf(next) << next->Index();
      EXPECT_FALSE(entered->Value());
      Here(form);
      Type(Qt::Key_Up);
      EXPECT_EQ(form.ActiveControl(), entered);
      EXPECT_TRUE(entered->Value());
      Here(form);
    }
    // On a button or a check box the arrows move as Tab (Down, Right) and Shift+Tab (Up, Left)
    // do; Tab and Shift+Tab bring the keyboard back for the next arrow.
    const std::size_t n = round.stops.size();
    for (std::size_t i = 0; i < n; ++i) {
      vb::Control* here = form.ActiveControl();
      const bool button = here && (here->Kind() == vb::ControlKind::CommandButton ||
                                   here->Kind() == vb::ControlKind::CheckBox);
      const std::string at = StopOf(here);
      const auto found = std::find(round.stops.begin(), round.stops.end(), at);
      if (button && found != round.stops.end()) {
        const std::size_t k = static_cast<std::size_t>(found - round.stops.begin());
        const struct {
          Qt::Key key;
          bool back;
        } arrows[] = {{Qt::Key_Down, false}, {Qt::Key_Right, false}, {Qt::Key_Up, true},
                      {Qt::Key_Left, true}};
        for (const auto& arrow : arrows) {
          Type(arrow.key);
          EXPECT_EQ(Here(form), round.stops[(k + (arrow.back ? n - 1 : 1)) % n])
              << "an arrow from " << at;
          if (arrow.back) {
            Type(Qt::Key_Tab);
          } else {
            Type(Qt::Key_Backtab, Qt::ShiftModifier);
          }
          EXPECT_EQ(Here(form), at);
        }
      }
      Type(Qt::Key_Tab);
    }
  }

  // A step that walks the round once its window has the keyboard.
  static void Walk(Person& person, const Round& round) {
    person.Then(std::string(round.name) + " with the keyboard",
                [&round] { return NoBox() && HasKeyboard(round.form()); },
                [&round] { WalkRound(round); });
  }
};

// From the start: the chooser, the three part windows (each left with Esc), the batch window's
// mode column and its Touchstone form, the defaults and their frequency range; Quit at the end.
TEST_F(QtTabOrderTest, TheChooserItsWindowsAndTheDefaults) {
  Accept();
  Person person;
  PastTheSplash(person);
  Walk(person, kChooserRound);
  const auto chooserBack = [] { return NoBox() && HasKeyboard(lunor::frmCapType()); };
  const std::pair<Qt::Key, const Round*> families[] = {
      {Qt::Key_C, &kCeramicRound}, {Qt::Key_A, &kTantalumRound}, {Qt::Key_F, &kFilmRound}};
  for (const auto& [letter, round] : families) {
    person.Then("the chooser, to open a part window", chooserBack,
                [letter] { Type(letter, Qt::AltModifier); });
    Walk(person, *round);
    person.Then("the part window, to leave", [round] { return HasKeyboard(round->form()); },
                [] { Type(Qt::Key_Escape); });
  }
  person.Then("the chooser, to the batch window", chooserBack,
              [] { Type(Qt::Key_M, Qt::AltModifier); });
  person.Then("the batch window's mode column", [] {
    return NoBox() && HasKeyboard(lunor::frmExcel()) && !lunor::frmExcel().cmdStop.Enabled();
  }, [] {
    WalkRound(kBatchColumnRound);
    Type(Qt::Key_T, Qt::AltModifier);
  });
  person.Then("the Touchstone form", [] {
    if (auto* box = OpenBox(); box && box->windowTitle() == "Path does not exist!") {
      Answer(QMessageBox::Yes);
      return false;
    }
    return NoBox() && HasKeyboard(lunor::frmExcel()) && lunor::frmExcel().cmdStop.Enabled();
  }, [] {
    WalkRound(kBatchTouchstoneRound);
    Type(Qt::Key_Escape);  // back to the mode column
  });
  person.Then("the mode column again", [] {
    return NoBox() && HasKeyboard(lunor::frmExcel()) && !lunor::frmExcel().cmdStop.Enabled();
  }, [] { Type(Qt::Key_Escape); });  // back to the chooser
  person.Then("the chooser, to the defaults", chooserBack, [] {
    ChooseMenuOf(lunor::frmMIDI(), lunor::frmMIDI().mnuDefaults, lunor::frmMIDI().mnuRevDef);
  });
  person.Then("the defaults", [] { return NoBox() && HasKeyboard(lunor::frmDef()); }, [] {
    WalkRound(kDefaultsRound);
    Type(Qt::Key_H, Qt::AltModifier);  // the C0G range
  });
  Walk(person, kRangeRound);
  person.Then("the range, to leave", [] { return HasKeyboard(lunor::frmFreqRange()); },
              [] { Type(Qt::Key_Escape); });
  person.Then("the defaults, to leave", [] { return NoBox() && HasKeyboard(lunor::frmDef()); },
              [] { Type(Qt::Key_Escape); });
  person.Then("the chooser, to quit", chooserBack, [] { Type(Qt::Key_Q, Qt::AltModifier); });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// From the graph of a ceramic part, each dialog by its key: the frequency range, the grid, the
// export, the parameters, the model and the sample order; each left with Esc, the program with
// Ctrl+X.
TEST_F(QtTabOrderTest, TheGraphsDialogs) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const auto graphBack = [] { return NoBox() && HasKeyboard(lunor::frmGraph()); };
  struct Dialog {
    Qt::Key key;
    const Round* round;
  };
  const Dialog dialogs[] = {{Qt::Key_F, &kRangeRound},      {Qt::Key_G, &kGridRound},
                            {Qt::Key_E, &kExportRound},     {Qt::Key_J, &kParametersRound},
                            {Qt::Key_D, &kModelRound},      {Qt::Key_K, &kOrderRound}};
  Person person;
  for (const Dialog& d : dialogs) {
    person.Then("the graph, to open a dialog", graphBack, [d] { Type(d.key, Qt::ControlModifier); });
    Walk(person, *d.round);
    person.Then("the dialog, to leave", [d] { return HasKeyboard(d.round->form()); },
                [] { Type(Qt::Key_Escape); });
  }
  person.Then("the graph, to end", graphBack, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
