// A part window shown again, on a real display, keys and clicks through the X server: each part
// window walked on every way back from the graph in one run, from the road that found the fault
// (Alt and the window's letter, Home, Shift+Down twice, Done by its access key, Esc, End; Start
// Over, the window's letter, Page Up), Done pressed by its access key, Enter, a click and a
// double click on an entry. Each time the window shown again has the keyboard in its list, and
// the first key works as on the first opening: where nothing is chosen (after Start Over) from
// the first entry, where the plotted parts are highlighted from there.
#include <QApplication>
#include <QListWidget>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "qt/part_windows_fixture.h"
#include "selection/frmCapType.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

enum class DoneBy { AccessKey, Enter, Click, DoubleClick };

// The first key in the window shown again, as xdotool names it, and the entries the list shows
// selected after it, of `count` entries.
struct FirstKey {
  const char* key;
  std::function<std::set<int>(int count)> shown;
};
const FirstKey kEnd = {"End", [](int count) { return std::set<int>{count - 1}; }};
const FirstKey kPageUp = {"Page_Up", [](int) { return std::set<int>{0}; }};
const FirstKey kShiftEnd = {"shift+End", [](int count) {
                              std::set<int> all;
                              for (int i = 0; i < count; ++i) all.insert(i);
                              return all;
                            }};

class XPartWindowAgainTest : public XRoadTest, public ::testing::WithParamInterface<PartWindow> {
protected:
  // Alt and the letter a button's caption marks, as xdotool names the keys.
  static std::string KeyOf(vb::CommandButton& button) {
    const auto letter = static_cast<unsigned char>(vb::AccessKeyOf(button.Caption()));
    return std::string("alt+") + static_cast<char>(std::tolower(letter));
  }
  static QListWidget* ListOf(const PartWindow& w) { return WidgetOf<QListWidget>(w.list()); }

  static std::function<bool()> Window(const PartWindow& w) {
    return [w] { return NoBox() && HasKeyboard(w.window()) && !OnScreen(frmGraph()); };
  }
  static std::function<bool()> Chooser() {
    return [] { return NoBox() && HasKeyboard(frmCapType()) && !OnScreen(lunor::frmExcel()); };
  }
  static std::function<bool()> Graph(const PartWindow& w) {
    return [w] { return NoBox() && HasKeyboard(frmGraph()) && !OnScreen(w.window()); };
  }

  // Entries 0 to 2 picked by keys, then, once the list shows them, Done pressed `way`; the
  // graph then plots what Done took.
  static void PickAndDone(Person& person, const PartWindow& w, const std::string& what,
                          DoneBy way) {
    auto taken = std::make_shared<std::vector<std::string>>();
    person.Then(what + ": 0 to 2 picked", [w] {
      return NoBox() && ShownSelected(w.list()) == std::set<int>{0, 1, 2};
    }, [w, way, taken] {
      EXPECT_EQ(HeldSelected(w.list()), (std::set<int>{0, 1, 2}));
      *taken = PartsOfSelectedEntries(w);
      switch (way) {
        case DoneBy::AccessKey: Press({KeyOf(w.done())}); break;
        case DoneBy::Enter: Press({"Return"}); break;
        case DoneBy::Click: ClickOn(WidgetOf(w.done())); break;
        case DoneBy::DoubleClick:
          // The click before the double click picks the entry alone.
          *taken = {PartOfEntry(w, 1)};
          DoubleClickOn(ListOf(w)->viewport(),
                        ListOf(w)->visualItemRect(ListOf(w)->item(1)).center());
          break;
      }
    });
    person.Then(what + ": the graph", Graph(w), [taken] {
      const std::vector<std::string> plotted = Plotted();
      for (const std::string& part : *taken) {
        EXPECT_NE(std::find(plotted.begin(), plotted.end(), part), plotted.end())
            << part << " taken by Done is not plotted";
      }
    });
  }

  // The window shown again once it has the keyboard: its list has it, fresh where `fresh` (no
  // entry chosen, no mark), else with the plotted parts highlighted; `key` first, then, once the
  // list shows what the key selects, 0 to 2 picked and Done pressed `way`; then `leave` on the
  // graph.
  static void ShownAgain(Person& person, const PartWindow& w, const std::string& what,
                         bool fresh, const FirstKey& key, DoneBy way,
                         std::function<void()> leave) {
    person.Then(what + ": the window shown again", Window(w), [w, fresh, key] {
      EXPECT_TRUE(KeyboardIn(ListOf(w)))
          << "the keyboard is in "
          << (KeyboardWidget() ? KeyboardWidget()->metaObject()->className() : "nothing");
      EXPECT_EQ(HeldSelected(w.list()), ShownSelected(w.list()));
      if (fresh) {
        EXPECT_TRUE(ShownSelected(w.list()).empty()) << "nothing chosen";
        EXPECT_EQ(w.list().ListIndex(), -1) << "the mark of the last choice";
      } else {
        EXPECT_FALSE(ShownSelected(w.list()).empty()) << "the plotted parts highlighted";
      }
      Press({key.key});
    });
    person.Then(what + ": the first key's entries shown selected", [w, key] {
      return NoBox() && ShownSelected(w.list()) == key.shown(ListOf(w)->count());
    }, [w] {
      EXPECT_EQ(HeldSelected(w.list()), ShownSelected(w.list()));
      EXPECT_EQ(w.list().ListIndex(), ListOf(w)->currentRow());
      Press({"Home", "shift+Down", "shift+Down"});
    });
    PickAndDone(person, w, what, way);
    person.Then(what + ": leaving the graph", Graph(w), std::move(leave));
  }
};

TEST_P(XPartWindowAgainTest, TheListHasTheKeyboardOnEveryRoadBack) {
  Accept();
  const PartWindow w = GetParam();
  const std::string letter = KeyOf(w.open());
  const auto toChooser = [letter](Person& person, const std::string& what) {
    person.Then(what, Chooser(), Pressing({letter}));
  };
  Person person;
  PastTheSplash(person);
  person.Then("the chooser", Chooser(), Pressing({letter}));
  // The first opening: Tab to the list where it does not have the keyboard.
  auto from = std::make_shared<QPointer<QWidget>>();
  person.Then("the list on the first opening", [w, from] {
    if (!Window(w)() || ListOf(w)->count() < 7) return false;
    if (KeyboardIn(ListOf(w))) return true;
    if (KeyboardWidget() != *from) {
      *from = KeyboardWidget();
      Press({"Tab"});
    }
    return false;
  }, Pressing({"Home", "shift+Down", "shift+Down"}));
  PickAndDone(person, w, "first Done", DoneBy::AccessKey);
  person.Then("Esc from the graph", Graph(w), Pressing({"Escape"}));
  ShownAgain(person, w, "Esc", false, kEnd, DoneBy::Enter, Pressing({"ctrl+s"}));
  toChooser(person, "Start Over: the chooser");
  ShownAgain(person, w, "Start Over", true, kPageUp, DoneBy::Click, Pressing({"Escape"}));
  person.Then("Esc: the window", Window(w), Pressing({"Escape"}));
  toChooser(person, "Esc again: the chooser");
  ShownAgain(person, w, "Esc then the chooser", false, kEnd, DoneBy::DoubleClick,
             Pressing({"F5"}));
  toChooser(person, "Choose Another: the chooser");
  ShownAgain(person, w, "Choose Another", false, kEnd, DoneBy::AccessKey, Pressing({"ctrl+a"}));
  ShownAgain(person, w, "Run Another", false, kEnd, DoneBy::Enter, Pressing({"shift+Insert"}));
  person.Then("Add Plot: the question what to compare, if asked", [] {
    return OnScreen(lunor::frmPlots()) || Chooser()();
  }, [] {
    if (OnScreen(lunor::frmPlots())) ClickOn(WidgetOf(lunor::frmPlots().chkPlot(0)));
  });
  toChooser(person, "Add Plot: the chooser");
  ShownAgain(person, w, "Add Plot", false, kEnd, DoneBy::Click, Pressing({"Escape"}));
  person.Then("Esc, to the batch window", Window(w), Pressing({"Escape"}));
  person.Then("the chooser, to the batch window", Chooser(), Pressing({"alt+m"}));
  person.Then("the batch window", [] { return NoBox() && HasKeyboard(lunor::frmExcel()); },
              Pressing({"alt+q"}));
  toChooser(person, "the chooser after the batch window");
  ShownAgain(person, w, "the batch window and back", false, kEnd, DoneBy::DoubleClick,
             Pressing({"ctrl+s"}));
  toChooser(person, "Start Over again: the chooser");
  ShownAgain(person, w, "Start Over again", true, kShiftEnd, DoneBy::AccessKey,
             Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PartWindows, XPartWindowAgainTest, ::testing::ValuesIn(kPartWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
