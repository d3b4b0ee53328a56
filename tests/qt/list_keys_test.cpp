// Keys and clicks that select in a list of several entries, on every window that has one (the
// three part windows and the batch window's style list): Space, Ctrl+Space, Shift with the
// arrows, Home and End, Ctrl+A, a click alone or with Ctrl or Shift. Whatever each does to what
// the list shows selected is the program's selection, with the list's Click; Done then plots
// the parts shown selected, and the batch window's Go runs the styles shown selected. Home, End,
// Page Up and Page Down, alone or with Shift or Ctrl, as the first key in a fresh list reach the
// entry they name, there and in a list of one chosen entry (the model window's element lines).
#include <QListWidget>
#include <QRect>
#include <QTest>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "batch/frmExcel.h"
#include "batch_road_fixture.h"
#include "core/frmMIDI.h"
#include "modelview/frmModel.h"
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

// A key pressed first in a list of several entries none of which a person has chosen. Home and
// Page Up name the first entry, End the last, Page Down the last the list shows whole; alone the
// key selects that entry only, with Shift it draws the range from the first entry (where the
// keyboard's mark stands) to it, keeping what was selected, and with Ctrl it moves the mark
// there and selects nothing new. Space names the entry under the mark and adds it to what is
// selected; with Ctrl it adds or removes it.
struct FirstKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const FirstKey& k, std::ostream* out) { *out << k.name; }

const FirstKey kFirstKeys[] = {
    {"Home", Qt::Key_Home, {}},
    {"End", Qt::Key_End, {}},
    {"PageUp", Qt::Key_PageUp, {}},
    {"PageDown", Qt::Key_PageDown, {}},
    {"ShiftHome", Qt::Key_Home, Qt::ShiftModifier},
    {"ShiftEnd", Qt::Key_End, Qt::ShiftModifier},
    {"ShiftPageUp", Qt::Key_PageUp, Qt::ShiftModifier},
    {"ShiftPageDown", Qt::Key_PageDown, Qt::ShiftModifier},
    {"CtrlHome", Qt::Key_Home, Qt::ControlModifier},
    {"CtrlEnd", Qt::Key_End, Qt::ControlModifier},
    {"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier},
    {"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier},
    {"Space", Qt::Key_Space, {}},
    {"CtrlSpace", Qt::Key_Space, Qt::ControlModifier},
};

// What the list shows selected after the first key, from `before`.
std::set<int> AfterFirstKey(const FirstKey& k, int named, std::set<int> before) {
  if (k.key == Qt::Key_Space) {
    // Space adds the entry under the mark, Ctrl+Space adds or removes it.
    if (!before.erase(named) || !(k.modifiers & Qt::ControlModifier)) before.insert(named);
    return before;
  }
  if (k.modifiers & Qt::ControlModifier) return before;
  if (k.modifiers & Qt::ShiftModifier) {
    for (int i = 0; i <= named; ++i) before.insert(i);
    return before;
  }
  return {named};
}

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

  // Tab, as a person presses it, until the list has the keyboard (once round the window at
  // most).
  static void TabTo(vb::ListBox& list) {
    for (int presses = 0; presses < 60 && !ListHasKeyboard(list); ++presses) Type(Qt::Key_Tab);
    EXPECT_TRUE(ListHasKeyboard(list)) << "Tab never reached " << list.Name();
  }

  // The first key pressed in `list`, as it came fresh: what it shows selected, and the entry it
  // names, held by the program too. Gives the entry named.
  static void PressFirst(vb::ListBox& list, const FirstKey& k, int* named) {
    auto* widget = WidgetOf<QListWidget>(list);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(list.ListIndex(), -1) << "a fresh list";
    const std::set<int> before = ShownSelected(list);
    ASSERT_EQ(HeldSelected(list), before);
    *named = NamedEntry(*widget, k.key);
    Type(k.key, k.modifiers);
    const std::set<int> shown = ShownSelected(list);
    EXPECT_EQ(shown, AfterFirstKey(k, *named, before)) << k.name;
    EXPECT_EQ(HeldSelected(list), shown) << k.name;
    EXPECT_EQ(list.ListIndex(), *named) << "the entry " << k.name << " names";
    EXPECT_EQ(widget->currentRow(), *named) << "the keyboard's mark after " << k.name;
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

class QtFirstKeyTest : public QtListKeysTest,
                       public ::testing::WithParamInterface<std::tuple<PartWindow, FirstKey>> {};

// Each part window's list, fresh, reached by Tab, takes each key as its first; Done then plots
// the entries the list shows selected (after Ctrl and a key, Space selects the entry the mark
// was moved to).
TEST_P(QtFirstKeyTest, TheFirstKeyReachesTheEntryItNames) {
  Accept();
  const auto [w, k] = GetParam();
  auto named = std::make_shared<int>(-1);
  auto chosen = std::make_shared<std::vector<std::string>>();
  Person person;
  PastTheSplash(person);
  person.Then("chooser on screen", [] { return OnScreen(lunor::frmCapType()); },
              [w] { Click(w.open()); });
  person.Then("the window lists parts",
              [w] { return HasKeyboard(w.window()) && NoBox() && w.list().ListCount() >= 2; },
              [w] { TabTo(w.list()); });
  person.Then("the fresh list has the keyboard", [w] { return ListHasKeyboard(w.list()); },
              [w, k, named, chosen] {
                PressFirst(w.list(), k, named.get());
                if (::testing::Test::HasFailure()) {
                  ViewOf(lunor::frmMIDI()).Outer()->close();
                  return;
                }
                if (k.modifiers & Qt::ControlModifier) {
                  Type(Qt::Key_Space);
                  EXPECT_EQ(ShownSelected(w.list()), std::set<int>{*named});
                  EXPECT_EQ(HeldSelected(w.list()), std::set<int>{*named});
                }
                *chosen = PartsOfSelectedEntries(w);
                if (chosen->size() > 10) {  // more than Done places
                  ViewOf(lunor::frmMIDI()).Outer()->close();
                  return;
                }
                Click(w.done());
              });
  person.Then("the graph of the entries chosen", GraphBack(w), [chosen] {
    EXPECT_EQ(Plotted(), *chosen);
    ExpectEverySlotCalculated();
    ViewOf(lunor::frmGraph()).Outer()->close();
  });
  const std::vector<std::string> left = person.Run(StartProgram);
  if (chosen->size() <= 10) {
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    PartWindows, QtFirstKeyTest,
    ::testing::Combine(::testing::ValuesIn(kPartWindows), ::testing::ValuesIn(kFirstKeys)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class QtStylesFirstKeyTest : public QtListKeysTest,
                             public ::testing::WithParamInterface<FirstKey> {};

// The batch window's style list, every style selected and none chosen by a person, reached by
// Tab, takes each key as its first.
TEST_P(QtStylesFirstKeyTest, TheFirstKeyReachesTheStyleItNames) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const FirstKey k = GetParam();
  Person person;
  BatchRoad::ToTheTouchstoneMode(
      person, [] () -> vb::Control& { return frmExcel().lstLibrary; }, [] {
        vb::ListBox& styles = frmExcel().lstLibrary;
        ASSERT_GE(styles.ListCount(), 8);
        EXPECT_EQ(styles.SelCount(), styles.ListCount()) << "every style selected";
        TabTo(styles);
      });
  person.Then("the fresh style list has the keyboard",
              [] { return ListHasKeyboard(frmExcel().lstLibrary); }, [k] {
                int named = -1;
                PressFirst(frmExcel().lstLibrary, k, &named);
                ViewOf(lunor::frmMIDI()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Styles, QtStylesFirstKeyTest, ::testing::ValuesIn(kFirstKeys),
                         [](const auto& info) { return std::string(info.param.name); });

class QtOneEntryFirstKeyTest : public QtListKeysTest,
                               public ::testing::WithParamInterface<FirstKey> {};

// A list of one chosen entry takes the first key's move as its choice: the model window's
// element lines, none chosen, reached by Tab.
TEST_P(QtOneEntryFirstKeyTest, TheFirstKeyChoosesTheEntryItNames) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const FirstKey k = GetParam();
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(lunor::frmGraph()); },
              [] { Type(Qt::Key_D, Qt::ControlModifier); });
  person.Then("model window with the keyboard", [] {
    return NoBox() && HasKeyboard(lunor::frmModel()) && lunor::frmModel().lstElem.ListCount() >= 2;
  }, [] { TabTo(lunor::frmModel().lstElem); });
  person.Then("the element lines have the keyboard",
              [] { return ListHasKeyboard(lunor::frmModel().lstElem); }, [k] {
                vb::ListBox& lines = lunor::frmModel().lstElem;
                auto* widget = WidgetOf<QListWidget>(lines);
                ASSERT_NE(widget, nullptr);
                ASSERT_EQ(lines.ListIndex(), -1) << "no line chosen";
                const int named = NamedEntry(*widget, k.key);
                Type(k.key, k.modifiers);
                EXPECT_EQ(lines.ListIndex(), named) << "the line " << k.name << " names";
                EXPECT_EQ(ShownSelected(lines), std::set<int>{named}) << k.name;
                EXPECT_EQ(widget->currentRow(), named);
                ViewOf(lunor::frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ElementLines, QtOneEntryFirstKeyTest, ::testing::ValuesIn(kFirstKeys),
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
