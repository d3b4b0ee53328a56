// Every window walked by keyboard alone on a real display, keys pressed through the X server to
// whatever window the window manager gave the keyboard: Tab goes round every control in the
// order the window reads and Shift+Tab the same round backward, each stop showing on the screen
// that it has the keyboard (its pixels, grabbed from the X server, change when the keyboard
// leaves it); in each option group the arrows choose within the group and come back; the
// windows are opened by their letters and keys, left with Esc or Enter on their way back, and
// the program is ended the normal way. The rounds are the ones the in-process walk holds.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/frmMIDI.h"
#include "frontend/qt/ControlViews.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/QtFace.h"
#include "graph/frmGraph.h"
#include "qt/tab_rounds_fixture.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

// The widget showing a control.
QWidget* WidgetShowing(vb::Control* c) {
  if (!c) return nullptr;
  face::ControlView* view = face::QtFace::Instance().ViewOf(c->Parent()).ViewOf(c);
  return view ? view->Widget() : nullptr;
}

// Walks one window's round from the road's waits: each key is pressed once the one before has
// moved the keyboard and the screen has had time to show it.
class RoundWalk {
public:
  explicit RoundWalk(const Round& round) : round_(round) {}

  // True once the round, the way back and every group's arrows are done (or the walk failed,
  // which ends the program).
  bool Done() {
    if (finished_) return true;
    vb::Form& form = round_.form();
    if (!started_) {
      if (++polls_ < 20) return false;  // the window shows where its keyboard is
      started_ = true;
      last_ = form.ActiveControl();
      lastShot_ = Shot(last_);
      Next();
      return finished_;
    }
    vb::Control* now = form.ActiveControl();
    if (now == last_ || !Shows(now)) {
      if (++polls_ > 500) Fail("after " + pressed_ + " the keyboard stayed at " + StopOf(last_));
      return finished_;
    }
    // The screen shows the key's move once the stop left has lost its mark (one repaint of the
    // window draws the new stop's with it); a slow machine gets a few seconds for it.
    ++settled_;
    if (last_ && Shot(last_) == lastShot_ && settled_ < 300) return false;
    if (settled_ < 3) return false;
    auto arrived = std::move(arrived_);
    arrived(now);
    return finished_;
  }

private:
  enum class GroupStep { Seek, Back };

  void Next() {
    vb::Form& form = round_.form();
    const std::size_t n = round_.stops.size();
    if (forward_.size() < n) {
      return Press("Tab", [this](vb::Control* c) { forward_.push_back(Seen(c)); Next(); });
    }
    if (backward_.size() < n) {
      return Press("shift+Tab", [this](vb::Control* c) { backward_.push_back(Seen(c)); Next(); });
    }
    if (!compared_) {
      compared_ = true;
      EXPECT_TRUE(IsRoundFromSomeStop(forward_, round_.stops))
          << round_.name << ", Tab went:" << JoinedStops(forward_);
      const Stops reversed(round_.stops.rbegin(), round_.stops.rend());
      EXPECT_TRUE(IsRoundFromSomeStop(backward_, reversed))
          << round_.name << ", Shift+Tab went:" << JoinedStops(backward_);
    }
    if (group_ >= round_.groups.size()) {
      finished_ = true;
      return;
    }
    const std::string group = round_.groups[group_];
    if (step_ == GroupStep::Back) {
      return Press("Up", [this, group](vb::Control* c) {
        Seen(c);
        EXPECT_EQ(c, entered_) << round_.name << ", " << group << ": Up did not come back";
        EXPECT_TRUE(Chosen(c)) << round_.name << ", " << group << ": Up did not choose";
        step_ = GroupStep::Seek;
        seeks_ = 0;
        ++group_;
        Next();
      });
    }
    vb::Control* here = form.ActiveControl();
    if (StopOf(here) != group) {
      if (++seeks_ > n) return Fail("Tab never reached the group " + group);
      return Press("Tab", [this](vb::Control* c) { Seen(c); Next(); });
    }
    entered_ = here;
    EXPECT_TRUE(Chosen(here)) << round_.name << ": " << group
                              << " is not entered at its chosen option";
    Press("Down", [this, group](vb::Control* c) {
      Seen(c);
      EXPECT_EQ(StopOf(c), group) << round_.name << ": Down left the group " << group;
      EXPECT_TRUE(Chosen(c)) << round_.name << ", " << group << ": Down did not choose";
      EXPECT_FALSE(Chosen(entered_)) << round_.name << ", " << group << ": two options chosen";
      step_ = GroupStep::Back;
      Next();
    });
  }

  void Press(const std::string& key, std::function<void(vb::Control*)> arrived) {
    pressed_ = key;
    arrived_ = std::move(arrived);
    polls_ = 0;
    settled_ = 0;
    XRoadTest::Press({key});
  }

  // The stop the keyboard came to: its widget has the focus, lies on screen, and the stop it
  // left looks otherwise now than while it had the keyboard.
  std::string Seen(vb::Control* c) {
    const std::string name = StopOf(c);
    QWidget* widget = WidgetShowing(c);
    EXPECT_TRUE(widget && widget->isVisible() && widget->isEnabled())
        << round_.name << ": " << name << " is not on screen";
    if (last_) {
      EXPECT_NE(Shot(last_), lastShot_)
          << round_.name << ": " << StopOf(last_) << " showed no mark of the keyboard";
    }
    last_ = c;
    lastShot_ = Shot(c);
    return name;
  }

  // What the screen shows of the control, read from the X server, with a margin for a frame
  // drawn around it.
  static QImage Shot(vb::Control* c) {
    QWidget* widget = WidgetShowing(c);
    if (!widget) return {};
    const QRect area = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).adjusted(-2, -2, 2, 2);
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  }

  static bool Shows(vb::Control* c) {
    QWidget* widget = WidgetShowing(c);
    QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
  }
  static bool Chosen(vb::Control* c) {
    auto* option = dynamic_cast<vb::OptionButton*>(c);
    return option && option->Value();
  }
  void Fail(const std::string& what) {
    ADD_FAILURE() << round_.name << ": " << what;
    finished_ = true;
    face::QtFace::Instance().EndProgram();
  }

  const Round& round_;
  bool started_ = false;
  bool finished_ = false;
  bool compared_ = false;
  vb::Control* last_ = nullptr;
  QImage lastShot_;
  std::string pressed_;
  std::function<void(vb::Control*)> arrived_;
  int polls_ = 0;
  int settled_ = 0;
  Stops forward_, backward_;
  std::size_t group_ = 0;
  std::size_t seeks_ = 0;
  GroupStep step_ = GroupStep::Seek;
  vb::Control* entered_ = nullptr;
};

class XTabWalkTest : public XRoadTest {
protected:
  // A step that walks the round once its window has the keyboard, then presses `leave`.
  static void Walk(Person& person, const Round& round, std::initializer_list<std::string> leave) {
    person.Then(std::string(round.name) + " with the keyboard",
                [&round] { return NoBox() && HasKeyboard(round.form()); }, [] {});
    auto walk = std::make_shared<RoundWalk>(round);
    person.Then(std::string(round.name) + " walked", [walk] { return walk->Done(); },
                Pressing(leave));
  }
};

// From the start: the chooser, the three part windows opened by their letters and left with
// Esc, the batch window's mode column and its Touchstone form (Esc back to the column, Esc
// back to the chooser), the defaults and their frequency range (left by Enter on its Return
// button); Quit by its letter at the end.
TEST_F(XTabWalkTest, TheChooserItsWindowsAndTheDefaults) {
  Accept();
  using namespace lunor;
  const auto chooserBack = [] { return NoBox() && HasKeyboard(frmCapType()); };
  Person person;
  person.Then("the chooser with the keyboard", chooserBack, [] {});
  Walk(person, kChooserRound, {"alt+c"});
  Walk(person, kCeramicRound, {"Escape"});
  person.Then("the chooser, to the tantalum window", chooserBack, Pressing({"alt+a"}));
  Walk(person, kTantalumRound, {"Escape"});
  person.Then("the chooser, to the film window", chooserBack, Pressing({"alt+f"}));
  Walk(person, kFilmRound, {"Escape"});
  person.Then("the chooser, to the batch window", chooserBack, Pressing({"alt+m"}));
  person.Then("the batch window's mode column", [] {
    return NoBox() && HasKeyboard(frmExcel()) && !frmExcel().cmdStop.Enabled();
  }, [] {});
  auto column = std::make_shared<RoundWalk>(kBatchColumnRound);
  person.Then("the mode column walked", [column] { return column->Done(); }, Pressing({"alt+t"}));
  person.ThenAnswer("the batch window's folder message", [] {
    return OpenBox() && OpenBox()->windowTitle() == "Path does not exist!" && ModalHasKeyboard();
  }, Pressing({"Return"}));
  person.Then("the Touchstone form", [] {
    return NoBox() && HasKeyboard(frmExcel()) && frmExcel().cmdStop.Enabled();
  }, [] {});
  auto form = std::make_shared<RoundWalk>(kBatchTouchstoneRound);
  person.Then("the Touchstone form walked", [form] { return form->Done(); }, Pressing({"Escape"}));
  person.Then("the mode column again", [] {
    return NoBox() && HasKeyboard(frmExcel()) && !frmExcel().cmdStop.Enabled();
  }, Pressing({"Escape"}));
  person.Then("the chooser, to the defaults", chooserBack, Pressing({"alt+d", "Return"}));
  Walk(person, kDefaultsRound, {"alt+h"});
  // The range is left by its Return button: Tab to it, then Enter.
  person.Then("the frequency range with the keyboard",
              [] { return NoBox() && HasKeyboard(frmFreqRange()); }, [] {});
  auto range = std::make_shared<RoundWalk>(kRangeRound);
  person.Then("the frequency range walked", [range] { return range->Done(); }, [] {
    vb::Control* at = frmFreqRange().ActiveControl();
    if (at != &frmFreqRange().cmdReturn) {
      for (vb::Control* c = at; c && c != &frmFreqRange().cmdReturn;
           c = frmFreqRange().NextTabStop(c)) {
        XRoadTest::Press({"Tab"});
      }
    }
  });
  person.Then("Return with the keyboard", [] {
    return frmFreqRange().ActiveControl() == &frmFreqRange().cmdReturn &&
           KeyboardIn(WidgetOf(frmFreqRange().cmdReturn));
  }, Pressing({"Return"}));
  person.Then("the defaults again", [] {
    return NoBox() && !OnScreen(frmFreqRange()) && HasKeyboard(frmDef());
  }, Pressing({"Escape"}));
  person.Then("the chooser, to quit", chooserBack, Pressing({"alt+q"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// From the graph of a ceramic part, each dialog by its key: the frequency range, the grid, the
// export, the parameters, the model and the sample order; each walked and left with Esc, the
// program ended with Ctrl+X.
TEST_F(XTabWalkTest, TheGraphsDialogs) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const auto graphBack = [] { return NoBox() && HasKeyboard(lunor::frmGraph()); };
  const std::pair<std::string, const Round*> dialogs[] = {
      {"ctrl+f", &kRangeRound}, {"ctrl+g", &kGridRound},  {"ctrl+e", &kExportRound},
      {"ctrl+j", &kParametersRound}, {"ctrl+d", &kModelRound}, {"ctrl+k", &kOrderRound}};
  Person person;
  for (const auto& [key, round] : dialogs) {
    person.Then("the graph, to " + std::string(round->name), graphBack, Pressing({key}));
    Walk(person, *round, {"Escape"});
  }
  person.Then("the graph, to end", graphBack, Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
