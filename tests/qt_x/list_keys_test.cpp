// Lists on a real display, keys pressed through the X server: in the ceramic list Shift+Down
// and Ctrl+Space select what the list shows and Enter plots it; in the export window's folder
// list Down chooses a folder, Enter opens it and writes nothing, Up and Enter go back up, and OK
// saves into the folder chosen. In each part window's list, fresh, Home, End, Page Up and Page
// Down, alone or with Shift or Ctrl, as the first key reach the entry they name, and Done plots
// what the list then shows selected.
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QRect>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "qt/part_windows_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using lunor::frmAscii;
using lunor::frmCermCVD;
using lunor::frmGraph;

class XListKeysTest : public XRoadTest {
protected:
  static std::string Chosen(vb::Control& list) {
    auto* widget = WidgetOf<QListWidget>(list);
    if (!widget || widget->selectedItems().size() != 1) return {};
    return widget->selectedItems().front()->text().toStdString();
  }
  static bool InFolderList() {
    return NoBox() && HasKeyboard(frmAscii()) && KeyboardIn(WidgetOf(frmAscii().dirDir));
  }
  static bool OnTheGraph() { return NoBox() && !OnScreen(frmAscii()) && HasKeyboard(frmGraph()); }
  // A road step that presses Tab, each press once the one before has moved the keyboard, until
  // the list has the keyboard; then acts.
  static void ThenTabbingTo(Person& person, vb::ListBox& (*list)(), std::function<void()> act) {
    auto from = std::make_shared<QPointer<QWidget>>();
    auto presses = std::make_shared<int>(0);
    person.Then("Tab to the list", [list, from, presses] {
      if (!NoBox()) return false;
      QWidget* focus = QApplication::focusWidget();
      if (KeyboardIn(WidgetOf(list()))) return true;
      if (!focus || focus == *from || *presses >= 40) return false;
      *from = focus;
      ++*presses;
      Press({"Tab"});
      return false;
    }, std::move(act));
  }
};

TEST_F(XListKeysTest, TheCeramicListPlotsWhatTheKeysSelect) {
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              Pressing({"alt+c"}));
  person.Then("the ceramic list has the keyboard", [] {
    return NoBox() && HasKeyboard(frmCermCVD()) && KeyboardIn(WidgetOf(frmCermCVD().lstCapList)) &&
           frmCermCVD().lstCapList.ListCount() >= 3;
  }, Pressing({"Down", "shift+Down", "shift+Down"}));
  person.Then("three entries shown selected", [] {
    return ShownSelected(frmCermCVD().lstCapList) == std::set<int>{0, 1, 2};
  }, Pressing({"ctrl+space"}));
  person.Then("the third one taken away", [] {
    return ShownSelected(frmCermCVD().lstCapList) == std::set<int>{0, 1};
  }, [] {
    EXPECT_EQ(HeldSelected(frmCermCVD().lstCapList), (std::set<int>{0, 1}));
    Press({"Return"});
  });
  person.Then("the graph of the two shown", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {
                EXPECT_EQ(lunor::PieceCount, 2);
                Press({"ctrl+x"});
              });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

TEST_F(XListKeysTest, TheExportFolderListGoesDownAndBackUpByKeys) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string program = folder_.string();
  const std::string ckts = program + "/CKTs";
  const fs::path inCkts = fs::path(ckts) / "KEYED.PRN";
  const fs::path inProgram = fs::path(program) / "KEYED.PRN";
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              Pressing({"ctrl+e"}));
  person.Then("the name box has the keyboard", [] {
    return NoBox() && HasKeyboard(frmAscii()) && KeyboardIn(WidgetOf(frmAscii().txtName));
  }, [] {
    Write("keyed");
    // Tab from the name box: the drive list, then the folder list.
    Press({"Tab", "Tab"});
  });
  person.Then("the folder list has the keyboard, the program folder chosen", [program] {
    return InFolderList() && Chosen(frmAscii().dirDir) == program;
  }, Pressing({"Down"}));
  person.Then("CKTs chosen", [ckts] { return InFolderList() && Chosen(frmAscii().dirDir) == ckts; },
              [ckts] {
                EXPECT_EQ(frmAscii().txtPath.Text(), ckts);
                Press({"Return"});
              });
  person.Then("CKTs open", [ckts] {
    return InFolderList() && frmAscii().dirDir.Path() == ckts;
  }, [inCkts, inProgram] {
    EXPECT_FALSE(fs::exists(inCkts) || fs::exists(inProgram)) << "Enter in the list saves nothing";
    Press({"Up"});
  });
  person.Then("the program folder chosen above CKTs", [program] {
    return InFolderList() && Chosen(frmAscii().dirDir) == program;
  }, Pressing({"Return"}));
  person.Then("the program folder open again", [program] {
    return InFolderList() && frmAscii().dirDir.Path() == program;
  }, Pressing({"Down"}));
  person.Then("CKTs chosen again", [ckts] {
    return InFolderList() && Chosen(frmAscii().dirDir) == ckts;
  }, Pressing({"alt+o"}));
  person.Then("saved into CKTs, back on the graph", OnTheGraph, [inCkts, inProgram] {
    EXPECT_TRUE(fs::exists(inCkts));
    EXPECT_FALSE(fs::exists(inProgram));
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A part window opened from the chooser by its access key; its Done's access key.
struct XPartWindow {
  PartWindow window;
  const char* open;
  const char* done;
};

void PrintTo(const XPartWindow& w, std::ostream* out) { *out << w.window.name; }

const XPartWindow kXPartWindows[] = {
    {kCeramic, "alt+c", "alt+d"},
    {kTantalum, "alt+a", "alt+d"},
    {kFilm, "alt+f", "alt+c"},
};


// A key pressed first in a fresh list, as xdotool names it: Home and Page Up name the first
// entry, End the last, Page Down the last the list shows whole. Alone it selects that entry, with
// Shift the range from the first entry to it, with Ctrl it moves the keyboard's mark there and
// Space then selects it. Space first, with Ctrl too, selects the entry under the mark.
struct XFirstKey {
  const char* name;
  const char* key;
  Qt::Key named;
  const char* modifier;  // "", "shift" or "ctrl"
};

void PrintTo(const XFirstKey& k, std::ostream* out) { *out << k.name; }

const XFirstKey kXFirstKeys[] = {
    {"Home", "Home", Qt::Key_Home, ""},
    {"End", "End", Qt::Key_End, ""},
    {"PageUp", "Page_Up", Qt::Key_PageUp, ""},
    {"PageDown", "Page_Down", Qt::Key_PageDown, ""},
    {"ShiftHome", "shift+Home", Qt::Key_Home, "shift"},
    {"ShiftEnd", "shift+End", Qt::Key_End, "shift"},
    {"ShiftPageUp", "shift+Page_Up", Qt::Key_PageUp, "shift"},
    {"ShiftPageDown", "shift+Page_Down", Qt::Key_PageDown, "shift"},
    {"CtrlHome", "ctrl+Home", Qt::Key_Home, "ctrl"},
    {"CtrlEnd", "ctrl+End", Qt::Key_End, "ctrl"},
    {"CtrlPageUp", "ctrl+Page_Up", Qt::Key_PageUp, "ctrl"},
    {"CtrlPageDown", "ctrl+Page_Down", Qt::Key_PageDown, "ctrl"},
    {"Space", "space", Qt::Key_Space, ""},       // selects the entry under the mark
    {"CtrlSpace", "ctrl+space", Qt::Key_Space, ""},  // adds it
};

class XFirstKeyTest : public XListKeysTest,
                      public ::testing::WithParamInterface<std::tuple<XPartWindow, XFirstKey>> {};

TEST_P(XFirstKeyTest, TheFirstKeyReachesTheEntryItNames) {
  Accept();
  const auto [xw, k] = GetParam();
  const PartWindow w = xw.window;
  const std::string modifier = k.modifier;
  auto named = std::make_shared<int>(-1);
  auto chosen = std::make_shared<std::vector<std::string>>();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard",
              [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              [xw] { Press({xw.open}); });
  person.Then("the window with the keyboard", [w] {
    return NoBox() && HasKeyboard(w.window()) && w.list().ListCount() >= 2;
  }, [] {});
  ThenTabbingTo(person, w.list, [w, k, named] {
    ASSERT_EQ(w.list().ListIndex(), -1) << "a fresh list";
    ASSERT_TRUE(ShownSelected(w.list()).empty());
    *named = NamedEntry(*WidgetOf<QListWidget>(w.list()), k.named);
    Press({k.key});
  });
  // What the key leaves, as the list shows it once the key has come through the X server.
  const auto expected = [named, modifier]() -> std::set<int> {
    if (modifier == "ctrl") return {};
    if (modifier == "shift") {
      std::set<int> range;
      for (int i = 0; i <= *named; ++i) range.insert(i);
      return range;
    }
    return {*named};
  };
  person.Then(std::string("the entry ") + k.name + " names", [w, named] {
    return w.list().ListIndex() == *named;
  }, [w, k, named, expected, modifier] {
    EXPECT_EQ(WidgetOf<QListWidget>(w.list())->currentRow(), *named) << "the keyboard's mark";
    EXPECT_EQ(ShownSelected(w.list()), expected()) << k.name;
    EXPECT_EQ(HeldSelected(w.list()), ShownSelected(w.list())) << k.name;
    if (modifier == "ctrl") Press({"space"});
  });
  person.Then("the entries chosen shown selected", [w, named, modifier] {
    return modifier != "ctrl" || ShownSelected(w.list()) == std::set<int>{*named};
  }, [w, xw, chosen] {
    EXPECT_EQ(HeldSelected(w.list()), ShownSelected(w.list()));
    *chosen = PartsOfSelectedEntries(w);
    if (chosen->size() > 10) {  // more than Done places
      ViewOf(lunor::frmMIDI()).Outer()->close();
      return;
    }
    Press({xw.done});
  });
  person.Then("the graph of the entries chosen", [w] {
    return NoBox() && HasKeyboard(lunor::frmGraph()) && !OnScreen(w.window());
  }, [chosen] {
    EXPECT_EQ(Plotted(), *chosen);
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  const std::vector<std::string> left = person.Run(StartProgram);
  if (chosen->size() <= 10) {
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    PartWindows, XFirstKeyTest,
    ::testing::Combine(::testing::ValuesIn(kXPartWindows), ::testing::ValuesIn(kXFirstKeys)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).window.name) + "_" +
             std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace qttest
