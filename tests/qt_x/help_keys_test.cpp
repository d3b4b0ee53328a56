// Help on a real display, keys pressed through the X server: F1 shows the topic of the window
// that has the keyboard, also once a window opened over it has closed again, and the help
// window opens with the keyboard in its list, on the topic's entry, so that Up and Down move
// through the topics at once.
#include <QListWidget>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/frmDef.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/HelpWindow.h"
#include "graph/frmGraph.h"
#include "platform/help/Help.h"
#include "selection/frmCapType.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

class XHelpKeysTest : public XRoadTest {
protected:
  // The help window shows the topic of `id` and has the keyboard in its list, on that topic.
  bool HelpShows(long id) const {
    face::HelpWindow* help = host.HelpWindow();
    if (!help || !help->isVisible() || KeyboardWindow() != help) return false;
    const vb::HelpTopic* topic = help_.Topic(id);
    const QString title = topic ? face::ToQt(topic->title) : QString();
    QListWidgetItem* entry = help->List()->currentItem();
    return KeyboardWidget() == help->List() && entry && entry->text() == title &&
           help->PageText().section(u'\n', 0, 0) == title;
  }
  // The id of the topic after `id` in the contents.
  long NextTopic(long id) const {
    const auto& topics = help_.Topics();
    for (std::size_t k = 0; k + 1 < topics.size(); ++k) {
      if (topics[k].id == id) return topics[k + 1].id;
    }
    return 0;
  }
  bool HelpClosed() const { return !host.HelpWindow() || !host.HelpWindow()->isVisible(); }

  void LoadHelp() { help_ = vb::LoadHelpFile(appPath_ + "Lunor_Sp.HLP"); }
  vb::HelpFile help_;
};

// The defaults form opened from the main window's menu and left with Esc: F1 on the chooser
// shows the chooser's topic, not the defaults form's; in the defaults form F1 shows its own.
TEST_F(XHelpKeysTest, F1ShowsTheTopicOfTheWindowWithTheKeyboard) {
  Accept();
  LoadHelp();
  // The windows' own topics, read once the program has made them.
  const auto chooser = [] { return lunor::frmCapType().HelpContextID(); };
  const auto defaults = [] { return lunor::frmDef().HelpContextID(); };
  Person person;
  person.Then("the chooser with the keyboard", [] { return HasKeyboard(lunor::frmCapType()); },
              [] { Press({"alt+d"}); });  // the main window's "Defaults"
  person.Then("its menu open", [] { return QApplication::activePopupWidget() != nullptr; },
              [] { Press({"Return"}); });  // "Review Defaults"
  person.Then("the defaults form with the keyboard", [] { return HasKeyboard(lunor::frmDef()); },
              [] { Press({"F1"}); });
  person.Then("the defaults form's topic", [this, defaults] { return HelpShows(defaults()); },
              [] { Press({"Escape"}); });
  person.Then("the defaults form with the keyboard again",
              [this] { return HelpClosed() && HasKeyboard(lunor::frmDef()); },
              [] { Press({"Escape"}); });
  person.Then("the chooser with the keyboard again", [] {
    return !OnScreen(lunor::frmDef()) && HasKeyboard(lunor::frmCapType());
  }, [] { Press({"F1"}); });
  person.Then("the chooser's topic", [this, chooser] { return HelpShows(chooser()); },
              [] { Press({"Down"}); });
  person.Then("Down shows the next topic", [this, chooser] { return HelpShows(NextTopic(chooser())); },
              [] { Press({"Up"}); });
  person.Then("Up the chooser's again", [this, chooser] { return HelpShows(chooser()); },
              [] { Press({"Escape"}); });
  person.Then("help closed, the chooser with the keyboard",
              [this] { return HelpClosed() && HasKeyboard(lunor::frmCapType()); },
              [] { Press({"alt+q"}); });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Every information window and dialog of the graph shows its own topic while it is open and
// gives the graph's back when it closes: F1 on the graph afterwards shows the topic it showed
// before, whichever of them was opened, also one after another.
TEST_F(XHelpKeysTest, F1OnTheGraphShowsItsTopicAfterEveryInformationWindow) {
  Accept();
  LoadHelp();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  struct Visit {
    std::string name;
    std::vector<std::string> keys;
  };
  const Visit visits[] = {
      {"About > SPICE", {"alt+a", "s"}},
      {"Grid Lines", {"ctrl+g"}},
      {"About > Program", {"alt+a", "p"}},
      {"About > ESL Explanation", {"alt+a", "l"}},
      {"File > Copy to Clipboard", {"alt+f", "b"}},
      {"Help > Shortcut Keys", {"alt+h", "s"}},
      {"Frequency Range", {"ctrl+f"}},
  };
  const auto graphHasKeys = [this] {
    return HelpClosed() && NoBox() && QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr && HasKeyboard(lunor::frmGraph());
  };
  auto topic = std::make_shared<long>(0);
  Person person;
  person.Then("the graph with the keyboard", graphHasKeys, [topic] {
    *topic = lunor::HelpID;
    Press({"F1"});
  });
  person.Then("the graph's topic", [this, topic] { return HelpShows(*topic); },
              Pressing({"Escape"}));
  for (const Visit& v : visits) {
    person.Then("the graph, to open " + v.name, graphHasKeys, [v] {
      for (const std::string& key : v.keys) Press({key});
    });
    person.Then(v.name + " with the keyboard", [] {
      QWidget* modal = QApplication::activeModalWidget();
      return modal && KeyboardWindow() == modal->window();
    }, Pressing({"Escape"}));
    person.Then("the graph after " + v.name, graphHasKeys, Pressing({"F1"}));
    person.Then("the graph's topic after " + v.name, [this, topic] { return HelpShows(*topic); },
                Pressing({"Escape"}));
  }
  person.Then("the graph, to end", graphHasKeys, Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
