// Keys and clicks that select in a list of several entries, on every window that has one (the
// three part windows and the batch window's style list): Space, Ctrl+Space, Shift with the
// arrows, Home and End, Ctrl+A, a click alone or with Ctrl or Shift. Whatever each does to what
// the list shows selected is the program's selection, with the list's Click; Done then plots
// the parts shown selected, and the batch window's Go runs the styles shown selected.
#include <QListWidget>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "batch_road_fixture.h"
#include "core/frmMIDI.h"
#include "part_windows_fixture.h"

namespace qttest {
namespace {

using lunor::frmExcel;

// One step of the table: a key (or a click on an entry) and the entries the list shows
// selected after it: `shown`, and every entry from `toTheEnd` on.
struct SelectStep {
  const char* what;
  Qt::Key key;  // Qt::Key_unknown: a click on entry `row`
  Qt::KeyboardModifiers modifiers;
  int row;
  std::set<int> shown;
  int toTheEnd = -1;
  int dragTo = -1;  // a press on entry `row` dragged to this entry
};

// From entry 0 clicked alone, in a list of at least seven entries.
const std::vector<SelectStep> kSteps = {
    {"Down", Qt::Key_Down, {}, -1, {1}},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, -1, {1, 2}},
    {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, -1, {1}},
    {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, -1, {1}},
    {"Space", Qt::Key_Space, {}, -1, {1, 3}},
    {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, -1, {0, 1, 2, 3}},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, -1, {}, 0},
    {"a click on entry 2", Qt::Key_unknown, {}, 2, {2}},
    {"Shift+End", Qt::Key_End, Qt::ShiftModifier, -1, {}, 2},
    {"Shift+Home from entry 2", Qt::Key_Home, Qt::ShiftModifier, -1, {0, 1, 2}},
    {"a click with Ctrl on entry 4", Qt::Key_unknown, Qt::ControlModifier, 4, {0, 1, 2, 4}},
    {"a click with Ctrl on entry 1", Qt::Key_unknown, Qt::ControlModifier, 1, {0, 2, 4}},
    {"a click with Shift on entry 6", Qt::Key_unknown, Qt::ShiftModifier, 6,
     {0, 1, 2, 3, 4, 5, 6}},
    {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, -1, {0, 1, 2, 3, 4, 5, 6}},
    {"Ctrl+Space at entry 5", Qt::Key_Space, Qt::ControlModifier, -1, {0, 1, 2, 3, 4, 6}},
    {"a drag from entry 1 to entry 3", Qt::Key_unknown, {}, 1, {1, 2, 3}, -1, 3},
};

class QtListKeysTest : public PartWindowRoadTest {
protected:
  static bool ListHasKeyboard(vb::ListBox& list) {
    return NoBox() && QApplication::focusWidget() == WidgetOf(list);
  }

  // A press on entry `from`, the pointer moved to entry `to` with the button held, released.
  static void DragEntries(vb::ListBox& list, int from, int to) {
    auto* widget = WidgetOf<QListWidget>(list);
    ASSERT_NE(widget, nullptr);
    QWidget* viewport = widget->viewport();
    const QPoint start = widget->visualItemRect(widget->item(from)).center();
    const QPoint end = widget->visualItemRect(widget->item(to)).center();
    ASSERT_TRUE(Reachable(viewport, start) && Reachable(viewport, end));
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
      QTest::mouseMove(viewport, start + (end - start) * step / 4);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
  }

  // Counts the list's Clicks, the program's own handler still run.
  static std::shared_ptr<int> CountClicks(vb::ListBox& list) {
    auto clicks = std::make_shared<int>(0);
    auto before = list.Click;
    list.Click = [clicks, before] {
      ++*clicks;
      if (before) before();
    };
    return clicks;
  }

  // The table walked on `list`, a step at a time, from entry 0 clicked alone: after each step
  // the program holds selected what the list shows, and a step that changed what is shown
  // raised Click.
  static void WalkTheTable(Person& person, vb::ListBox& (*list)()) {
    auto clicks = std::make_shared<std::shared_ptr<int>>();
    auto before = std::make_shared<std::set<int>>();
    auto clicksBefore = std::make_shared<int>(0);
    person.Then("entry 0 clicked alone", [list] { return NoBox() && OnScreen(list().Parent()); },
                [list, clicks, before, clicksBefore] {
                  *clicks = CountClicks(list());
                  ClickEntry(list(), 0);
                  EXPECT_EQ(ShownSelected(list()), std::set<int>{0});
                  EXPECT_EQ(HeldSelected(list()), std::set<int>{0});
                  *before = ShownSelected(list());
                  *clicksBefore = **clicks;
                });
    for (const SelectStep& step : kSteps) {
      person.Then(std::string("the list has the keyboard for ") + step.what,
                  [list] { return ListHasKeyboard(list()); },
                  [list, step, clicks, before, clicksBefore] {
                    if (step.dragTo >= 0) {
                      DragEntries(list(), step.row, step.dragTo);
                    } else if (step.key == Qt::Key_unknown) {
                      ClickEntry(list(), step.row, step.modifiers);
                    } else {
                      Type(step.key, step.modifiers);
                    }
                    const std::set<int> shown = ShownSelected(list());
                    std::set<int> expected = step.shown;
                    for (int i = step.toTheEnd; i >= 0 && i < list().ListCount(); ++i) {
                      expected.insert(i);
                    }
                    EXPECT_EQ(shown, expected) << step.what;
                    EXPECT_EQ(HeldSelected(list()), shown) << "after " << step.what;
                    EXPECT_EQ(list().SelCount(), static_cast<vb::Integer>(shown.size()))
                        << step.what;
                    if (shown != *before) {
                      EXPECT_GT(**clicks, *clicksBefore) << step.what << " raised no Click";
                    }
                    EXPECT_EQ(list().ListIndex(), WidgetOf<QListWidget>(list())->currentRow())
                        << "the current entry after " << step.what;
                    *before = shown;
                    *clicksBefore = **clicks;
                  });
    }
  }
};

class QtPartListKeysTest : public QtListKeysTest,
                           public ::testing::WithParamInterface<PartWindow> {};

// Each part window: the table on its list, then entries 0 to 2 picked with Shift+Down, entry 2
// taken away with Ctrl+Space, and Done plots the two the list shows.
TEST_P(QtPartListKeysTest, WhatTheKeysSelectIsWhatDonePlots) {
  Accept();
  const PartWindow w = GetParam();
  Person person;
  PastTheSplash(person);
  person.Then("chooser on screen", [] { return OnScreen(lunor::frmCapType()); },
              [w] { Click(w.open()); });
  person.Then("the window lists parts",
              [w] { return OnScreen(w.window()) && w.list().ListCount() >= 7; }, [] {});
  WalkTheTable(person, w.list);
  person.Then("the list has the keyboard to pick two", [w] { return ListHasKeyboard(w.list()); },
              [w] {
                ClickEntry(w.list(), 0);
                Type(Qt::Key_Down, Qt::ShiftModifier);
                Type(Qt::Key_Down, Qt::ShiftModifier);
                EXPECT_EQ(ShownSelected(w.list()), (std::set<int>{0, 1, 2}));
                Type(Qt::Key_Space, Qt::ControlModifier);
                EXPECT_EQ(ShownSelected(w.list()), (std::set<int>{0, 1}));
                EXPECT_EQ(HeldSelected(w.list()), (std::set<int>{0, 1}));
                Click(w.done());
              });
  person.Then("graph of the two parts shown", GraphBack(w), [] {
    EXPECT_EQ(lunor::PieceCount, 2);
    ExpectEverySlotCalculated();
    ChooseMenuOf(lunor::frmGraph(), lunor::frmGraph().File, lunor::frmGraph().mnuFileExit);
  });
  person.Then("the quit question", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
    Answer(QMessageBox::Ok);
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PartWindows, QtPartListKeysTest, ::testing::ValuesIn(kPartWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The batch window's style list: the table, then Down, Down and Ctrl+Space leave no style
// selected, as the list shows, and Go asks whether all styles are meant.
TEST_F(QtListKeysTest, TheStylesTheKeysLeaveAreTheStylesGoRuns) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);  // a run started by mistake stays short
  Person person;
  BatchRoad::ToTheTouchstoneMode(
      person, [] () -> vb::Control& { return frmExcel().lstLibrary; }, [] {
        vb::ListBox& styles = frmExcel().lstLibrary;
        ASSERT_GE(styles.ListCount(), 8);
        EXPECT_EQ(HeldSelected(styles), ShownSelected(styles)) << "every style selected";
        EXPECT_EQ(styles.SelCount(), styles.ListCount());
      });
  WalkTheTable(person, [] () -> vb::ListBox& { return frmExcel().lstLibrary; });
  person.Then("the style list has the keyboard", [] {
    return ListHasKeyboard(frmExcel().lstLibrary);
  }, [] {
    vb::ListBox& styles = frmExcel().lstLibrary;
    ClickEntry(styles, 0);
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
    Type(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(ShownSelected(styles).empty());
    EXPECT_EQ(styles.SelCount(), 0);
    Type(Qt::Key_G, Qt::AltModifier);
  });
  person.ThenAnswer("Go asks about the styles", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "No Styles Selected");
    Answer(QMessageBox::No);
  });
  person.Then("no style run", [] { return NoBox() && !frmExcel().Running(); }, [this] {
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "CKTs" / "Touchstone" / "Seed"));
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
