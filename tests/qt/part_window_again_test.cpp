// A part window shown again, in each family and on each way back from the graph (Esc, Start
// Over, Esc and Esc again then the chooser, Choose Another, Run Another, Add Plot, the batch
// window and back), after Done pressed each way (its access key, a click, Enter, a double click
// on an entry): the keyboard is in its list, and the first key works there as on the first
// opening. Where nothing is chosen (after Start Over) the list is fresh: the first key starts
// from its first entry. Where the plotted parts are shown highlighted, the program holds what
// the list shows and the first key moves from there. Keys go into whatever has the keyboard,
// clicks where the controls are on screen; every road ends the program the normal way.
#include <QApplication>
#include <QListWidget>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "platform/forms/Form.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

enum class Back { Esc, StartOver, EscThenChooser, ChooseAnother, RunAnother, AddPlot, Batch };
enum class DoneBy { AccessKey, Click, Enter, DoubleClick };

struct AgainCase {
  const char* name;
  PartWindow family;
  Back back;
};

void PrintTo(const AgainCase& c, std::ostream* out) { *out << c.name; }

const AgainCase kCases[] = {
    {"CeramicEsc", kCeramic, Back::Esc},
    {"CeramicStartOver", kCeramic, Back::StartOver},
    {"CeramicEscThenChooser", kCeramic, Back::EscThenChooser},
    {"CeramicChooseAnother", kCeramic, Back::ChooseAnother},
    {"CeramicRunAnother", kCeramic, Back::RunAnother},
    {"CeramicAddPlot", kCeramic, Back::AddPlot},
    {"CeramicBatch", kCeramic, Back::Batch},
    {"TantalumEsc", kTantalum, Back::Esc},
    {"TantalumStartOver", kTantalum, Back::StartOver},
    {"TantalumEscThenChooser", kTantalum, Back::EscThenChooser},
    {"TantalumChooseAnother", kTantalum, Back::ChooseAnother},
    {"TantalumRunAnother", kTantalum, Back::RunAnother},
    {"TantalumAddPlot", kTantalum, Back::AddPlot},
    {"TantalumBatch", kTantalum, Back::Batch},
    {"FilmEsc", kFilm, Back::Esc},
    {"FilmStartOver", kFilm, Back::StartOver},
    {"FilmEscThenChooser", kFilm, Back::EscThenChooser},
    {"FilmChooseAnother", kFilm, Back::ChooseAnother},
    {"FilmRunAnother", kFilm, Back::RunAnother},
    {"FilmAddPlot", kFilm, Back::AddPlot},
    {"FilmBatch", kFilm, Back::Batch},
};

// Done pressed each way in turn, its access key first, as in the road that found the fault.
const DoneBy kDoneWays[] = {DoneBy::AccessKey, DoneBy::Click, DoneBy::Enter, DoneBy::DoubleClick};

// The first key in the window shown again, one per round. In a list where nothing is chosen
// Page Up and Shift+End first, as in the road that found the fault; where the plotted parts are
// highlighted, End first.
struct FirstKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
const FirstKey kFreshKeys[] = {{"PageUp", Qt::Key_PageUp, {}},
                               {"ShiftEnd", Qt::Key_End, Qt::ShiftModifier},
                               {"End", Qt::Key_End, {}},
                               {"Down", Qt::Key_Down, {}}};
const FirstKey kHighlightedKeys[] = {{"End", Qt::Key_End, {}},
                                     {"Home", Qt::Key_Home, {}},
                                     {"CtrlEnd", Qt::Key_End, Qt::ControlModifier},
                                     {"PageDown", Qt::Key_PageDown, {}}};

// The letter a button's caption marks, as the key Alt goes with.
Qt::Key LetterOf(vb::CommandButton& button) {
  const auto letter = static_cast<unsigned char>(vb::AccessKeyOf(button.Caption()));
  return static_cast<Qt::Key>(std::toupper(letter));
}

class PartWindowAgainTest : public PartWindowRoadTest,
                            public ::testing::WithParamInterface<AgainCase> {
protected:
  static bool ListHasKeyboard(const PartWindow& w) {
    return QApplication::focusWidget() == WidgetOf(w.list());
  }
  static std::function<bool()> WindowWithKeyboard(const PartWindow& w) {
    return [w] { return NoBox() && HasKeyboard(w.window()) && !OnScreen(frmGraph()); };
  }
  static std::function<bool()> ChooserWithKeyboard() {
    return [] { return NoBox() && HasKeyboard(frmCapType()) && !OnScreen(lunor::frmExcel()); };
  }

  // Entries 0 to 2 picked by keys (Home, Shift+Down twice) and Done pressed `way`; gives the
  // parts Done takes.
  static std::vector<std::string> PickAndDone(const PartWindow& w, DoneBy way) {
    Type(Qt::Key_Home);
    Type(Qt::Key_Down, Qt::ShiftModifier);
    Type(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ShownSelected(w.list()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(HeldSelected(w.list()), (std::set<int>{0, 1, 2}));
    switch (way) {
      case DoneBy::AccessKey: Type(LetterOf(w.done()), Qt::AltModifier); break;
      case DoneBy::Click: Click(w.done()); break;
      case DoneBy::Enter: Type(Qt::Key_Return); break;
      case DoneBy::DoubleClick: {
        // The click before the double click picks the entry alone.
        auto* list = WidgetOf<QListWidget>(w.list());
        DoubleClick(list->viewport(), list->visualItemRect(list->item(1)).center());
        return {PartOfEntry(w, 1)};
      }
    }
    return PartsOfSelectedEntries(w);
  }

  // The family's button on the chooser (which has the keyboard): by its access key, or in
  // every other round clicked.
  static void OpenFromTheChooser(const PartWindow& w, bool byKey) {
    if (byKey) {
      Type(LetterOf(w.open()), Qt::AltModifier);
    } else {
      Click(w.open());
    }
  }

  // The key that leaves the graph (which has the keyboard) by `back`.
  static void LeaveTheGraph(Back back) {
    switch (back) {
      case Back::Esc:
      case Back::EscThenChooser:
      case Back::Batch: Type(Qt::Key_Escape); return;
      case Back::RunAnother: Type(Qt::Key_A, Qt::ControlModifier); return;
      case Back::StartOver: Type(Qt::Key_S, Qt::ControlModifier); return;
      case Back::ChooseAnother: Type(Qt::Key_F5); return;
      case Back::AddPlot: Type(Qt::Key_Insert, Qt::ShiftModifier); return;
    }
  }

  // The steps after the graph was left by `back`, on to the family's window.
  static void OnToTheWindow(Person& person, const AgainCase& c, const std::string& round,
                            bool byKey) {
    const PartWindow w = c.family;
    const auto chooser = [&person, w, round, byKey](const std::string& what) {
      person.Then(round + what, ChooserWithKeyboard(),
                  [w, byKey] { OpenFromTheChooser(w, byKey); });
    };
    switch (c.back) {
      case Back::Esc:
      case Back::RunAnother: return;
      case Back::StartOver: chooser(": the chooser after Start Over"); return;
      case Back::ChooseAnother: chooser(": the chooser after Choose Another"); return;
      case Back::AddPlot:
        person.Then(round + ": the question what to compare, if asked", [] {
          return OnScreen(lunor::frmPlots()) || ChooserWithKeyboard()();
        }, [] {
          if (OnScreen(lunor::frmPlots())) Click(lunor::frmPlots().chkPlot(0));
        });
        chooser(": the chooser for the added plot");
        return;
      case Back::EscThenChooser:
      case Back::Batch:
        person.Then(round + ": Esc, the window", WindowWithKeyboard(w),
                    [] { Type(Qt::Key_Escape); });
        if (c.back == Back::Batch) {
          person.Then(round + ": the chooser, to the batch window", ChooserWithKeyboard(),
                      [] { Type(Qt::Key_M, Qt::AltModifier); });
          person.Then(round + ": the batch window",
                      [] { return NoBox() && HasKeyboard(lunor::frmExcel()); },
                      [] { Type(Qt::Key_Q, Qt::AltModifier); });
          chooser(": the chooser after the batch window");
        } else {
          chooser(": the chooser after Esc");
        }
        return;
    }
  }
};

TEST_P(PartWindowAgainTest, TheListHasTheKeyboardAndItsFirstKeyWorksAsOnTheFirstOpening) {
  const AgainCase c = GetParam();
  const PartWindow w = c.family;
  Accept();
  auto taken = std::make_shared<std::vector<std::string>>();
  auto plotted = std::make_shared<std::vector<std::string>>();
  Person person;
  PastTheSplash(person);
  person.Then("the chooser", ChooserWithKeyboard(), [w] { OpenFromTheChooser(w, true); });
  // The first opening: the list, fresh, reached by Tab where it does not have the keyboard.
  person.Then("the window opened", [w] {
    return WindowWithKeyboard(w)() && w.list().ListCount() >= 7;
  }, [w] {
    for (int presses = 0; presses < 60 && !ListHasKeyboard(w); ++presses) Type(Qt::Key_Tab);
  });
  int round = 0;
  for (const DoneBy way : kDoneWays) {
    const std::string name = "round " + std::to_string(round + 1);
    person.Then(name + ": the list has the keyboard",
                [w] { return WindowWithKeyboard(w)() && ListHasKeyboard(w); },
                [w, way, taken] { *taken = PickAndDone(w, way); });
    person.Then(name + ": the graph", [w] { return GraphBack(w)() && HasKeyboard(frmGraph()); },
                [c, taken, plotted] {
                  *plotted = Plotted();
                  for (const std::string& part : *taken) {
                    EXPECT_NE(std::find(plotted->begin(), plotted->end(), part), plotted->end())
                        << part << " taken by Done is not plotted";
                  }
                  LeaveTheGraph(c.back);
                });
    OnToTheWindow(person, c, name, round % 2 == 0);
    // The window shown again: its list has the keyboard and takes the first key.
    const FirstKey fresh = kFreshKeys[round % 4];
    const FirstKey highlighted = kHighlightedKeys[round % 4];
    person.Then(name + ": the window shown again", WindowWithKeyboard(w),
                [w, c, fresh, highlighted, plotted] {
                  auto* list = WidgetOf<QListWidget>(w.list());
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(QApplication::focusWidget(), list)
                      << "the keyboard is in "
                      << (QApplication::focusWidget()
                              ? QApplication::focusWidget()->metaObject()->className()
                              : "nothing");
                  EXPECT_EQ(w.window().ActiveControl(), &w.list());
                  const std::set<int> before = ShownSelected(w.list());
                  EXPECT_EQ(HeldSelected(w.list()), before);
                  if (c.back == Back::StartOver) {
                    // Nothing chosen: a fresh list, the first key from its first entry.
                    EXPECT_TRUE(before.empty());
                    EXPECT_EQ(w.list().ListIndex(), -1) << "the mark of the last choice";
                    const int named = NamedEntry(*list, fresh.key);
                    Type(fresh.key, fresh.modifiers);
                    std::set<int> expected = {named};
                    if (fresh.modifiers & Qt::ShiftModifier) {
                      for (int i = 0; i <= named; ++i) expected.insert(i);
                    }
                    EXPECT_EQ(ShownSelected(w.list()), expected) << fresh.name;
                    EXPECT_EQ(HeldSelected(w.list()), expected) << fresh.name;
                    EXPECT_EQ(w.list().ListIndex(), named) << fresh.name;
                    EXPECT_EQ(list->currentRow(), named) << fresh.name;
                    return;
                  }
                  // The plotted parts highlighted, and nothing else.
                  EXPECT_FALSE(before.empty()) << "no plotted part highlighted";
                  for (const int row : before) {
                    const std::string part = PartOfEntry(w, row);
                    EXPECT_NE(std::find(plotted->begin(), plotted->end(), part), plotted->end())
                        << part << " highlighted but not plotted";
                  }
                  const int named = highlighted.key == Qt::Key_Home ? 0
                                    : highlighted.key == Qt::Key_PageDown
                                        ? -1
                                        : list->count() - 1;
                  const int from = list->currentRow();
                  Type(highlighted.key, highlighted.modifiers);
                  if (named < 0) {
                    // A page down from the mark: somewhere after it.
                    EXPECT_GT(list->currentRow(), from) << highlighted.name;
                    EXPECT_EQ(ShownSelected(w.list()), std::set<int>{list->currentRow()});
                  } else if (highlighted.modifiers & Qt::ControlModifier) {
                    EXPECT_EQ(list->currentRow(), named) << highlighted.name;
                    EXPECT_EQ(ShownSelected(w.list()), before) << highlighted.name;
                  } else {
                    EXPECT_EQ(list->currentRow(), named) << highlighted.name;
                    EXPECT_EQ(ShownSelected(w.list()), std::set<int>{named}) << highlighted.name;
                  }
                  EXPECT_EQ(HeldSelected(w.list()), ShownSelected(w.list())) << highlighted.name;
                  EXPECT_EQ(w.list().ListIndex(), list->currentRow()) << highlighted.name;
                });
    ++round;
  }
  person.Then("the list, to quit", [w] { return WindowWithKeyboard(w)() && ListHasKeyboard(w); },
              [w] { Click(w.done()); });
  person.Then("the graph, to quit", [w] { return GraphBack(w)() && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.ThenAnswer("the quit question", [] { return OpenBox() != nullptr; },
                    [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, PartWindowAgainTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
