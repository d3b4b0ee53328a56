// Help on a real display, keys pressed through the X server: F1 shows the topic of the window
// that has the keyboard, also once a window opened over it has closed again, and the help
// window opens with the keyboard in its list, on the topic's entry, so that Up and Down move
// through the topics at once.
#include <QListWidget>
#include <QString>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMsg.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/HelpWindow.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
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

// A step on the way into a window: once `from` has the keyboard, the keys (or, without keys,
// a click on the control `click` gives).
struct XStep {
  vb::Form& (*from)();
  std::vector<std::string> keys;
  vb::Control& (*click)() = nullptr;
};

template <class F, F& (*Get)()>
vb::Form& XWindow() { return Get(); }

// Alt+F4, the window manager's close, on each window the graph opens (the save dialog from the
// model window): F1 on the graph afterwards shows the graph's topic, and its help item names it,
// as before the window opened; F1 on the window itself showed the window's own.
TEST_F(XHelpKeysTest, F1OnTheGraphAfterAltF4OnEveryWindowItOpens) {
  Accept();
  LoadHelp();
  vb::App::SetCommandLine({"W610C106K016AS0040"});
  using namespace lunor;
  const auto graph = XWindow<frmGraphForm, frmGraph>;
  const auto model = XWindow<frmModelForm, frmModel>;
  struct Visit {
    std::string name;
    std::vector<XStep> into;
    vb::Form& (*form)();
    bool ownTopic = true;  // the disclaimer has no topic of its own: F1 is not asked there
  };
  const Visit visits[] = {
      {"the export window", {{graph, {"ctrl+e"}}}, XWindow<frmAsciiForm, frmAscii>},
      {"the model window", {{graph, {"ctrl+d"}}}, model},
      {"the save dialog", {{graph, {"ctrl+d"}}, {model, {"alt+o"}}},
       XWindow<frmSaveListForm, frmSaveList>},
      {"the parameter editor", {{graph, {"ctrl+j"}}}, XWindow<frmParmForm, frmParm>},
      {"the sample order form", {{graph, {"ctrl+k"}}}, XWindow<frmOrderForm, frmOrder>},
      {"the frequency range", {{graph, {"ctrl+f"}}}, XWindow<frmFreqRangeForm, frmFreqRange>},
      {"the grid lines", {{graph, {"ctrl+g"}}}, XWindow<frmGridForm, frmGrid>},
      {"the multiples dialog", {{graph, {"shift+m"}}}, XWindow<frmPlotsForm, frmPlots>},
      {"the About box", {{graph, {"alt+a", "p"}}}, XWindow<frmAboutForm, frmAbout>},
      {"the ESL explanation", {{graph, {"alt+a", "l"}}}, XWindow<frmExplainForm, frmExplain>},
      {"the disclaimer",
       {{graph, {}, []() -> vb::Control& { return frmGraph().cmdDisclaimer; }}},
       XWindow<frmMsgForm, frmMsg>, false},
  };
  struct Pair {
    std::string caption;
    long item = 0;
    long topic = 0;
  };
  const auto now = [] {
    return Pair{frmGraph().mnuIndex.Caption(), frmGraph().mnuIndex.HelpContextID(), HelpID};
  };
  const auto ready = [this](vb::Form& (*form)()) {
    return [this, form] {
      return HelpClosed() && NoBox() && QApplication::activePopupWidget() == nullptr &&
             HasKeyboard(form());
    };
  };
  auto before = std::make_shared<Pair>();
  Person person;
  person.Then("the graph with the keyboard", ready(graph), [before, now] { *before = now(); });
  for (const Visit& v : visits) {
    person.Then("the graph, to open " + v.name, ready(graph), [] {});
    for (const XStep& step : v.into) {
      person.Then("on the way to " + v.name, ready(step.from), [step] {
        if (step.click) {
          ClickOn(WidgetOf(step.click()));
        } else {
          for (const std::string& key : step.keys) Press({key});
        }
      });
    }
    const bool ownTopic = v.ownTopic;
    person.Then(v.name + " with the keyboard", ready(v.form), [ownTopic] {
      Press({ownTopic ? "F1" : "alt+F4"});
    });
    if (ownTopic) {
      person.Then(v.name + "'s own topic", [this, v] { return HelpShows(v.form().HelpContextID()); },
                  Pressing({"Escape"}));
      person.Then(v.name + " with the keyboard again", ready(v.form), Pressing({"alt+F4"}));
    }
    person.Then("the graph after Alt+F4 on " + v.name,
                [ready, graph, v] { return ready(graph)() && !OnScreen(v.form()); },
                [v, before, now] {
                  const Pair after = now();
                  EXPECT_EQ(after.caption, before->caption) << "after " << v.name;
                  EXPECT_EQ(after.item, before->item) << "after " << v.name;
                  EXPECT_EQ(after.topic, before->topic) << "after " << v.name;
                  Press({"F1"});
                });
    person.Then("the graph's topic after " + v.name,
                [this, before] { return HelpShows(before->topic); }, Pressing({"Escape"}));
  }
  person.Then("the graph, to end", ready(graph), Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The road: Ctrl+E, Esc, F1; Ctrl+D, Esc, F1; Ctrl+J, Alt+F4, F1: the graph's topic
// each time, and again on every later F1. Then the export window opened and left open while the
// graph takes the keyboard back by a click: F1 on the graph shows the graph's topic.
TEST_F(XHelpKeysTest, F1OnTheGraphIsTheGraphsWhileAWindowItOpenedStaysOpen) {
  Accept();
  LoadHelp();
  vb::App::SetCommandLine({"W610C106K016AS0040"});
  using namespace lunor;
  const auto graphReady = [this] {
    return HelpClosed() && NoBox() && QApplication::activeModalWidget() == nullptr &&
           HasKeyboard(frmGraph());
  };
  const auto has = [this](vb::Form& (*form)()) {
    return [this, form] { return HelpClosed() && NoBox() && HasKeyboard(form()); };
  };
  auto topic = std::make_shared<long>(0);
  Person person;
  person.Then("the graph with the keyboard", graphReady, [topic] {
    *topic = HelpID;
    Press({"ctrl+e"});
  });
  struct Leg {
    std::string name;
    vb::Form& (*form)();
    std::string leave;
  };
  const Leg legs[] = {
      {"the export window", XWindow<frmAsciiForm, frmAscii>, "Escape"},
      {"the model window", XWindow<frmModelForm, frmModel>, "Escape"},
      {"the parameter editor", XWindow<frmParmForm, frmParm>, "alt+F4"},
  };
  const std::string next[] = {"ctrl+d", "ctrl+j", "F1"};
  for (std::size_t k = 0; k < std::size(legs); ++k) {
    const Leg leg = legs[k];
    const std::string then = next[k];
    person.Then(leg.name + " with the keyboard", has(leg.form), Pressing({leg.leave}));
    person.Then("the graph after " + leg.name,
                [graphReady, leg] { return graphReady() && !OnScreen(leg.form()); },
                Pressing({"F1"}));
    person.Then("the graph's topic after " + leg.name,
                [this, topic] { return HelpShows(*topic); }, Pressing({"Escape"}));
    person.Then("the graph, " + leg.name + " gone", graphReady, Pressing({then}));
  }
  // F1 once more, later.
  person.Then("the graph's topic, asked again", [this, topic] { return HelpShows(*topic); },
              Pressing({"Escape"}));
  person.Then("the graph, to open the export window", graphReady, Pressing({"ctrl+e"}));
  // A person clicks the graph once the export window has come up and taken the keyboard, not
  // while the window manager is still to give it the keyboard.
  person.Then("the export window with the keyboard, to leave it open",
              has(XWindow<frmAsciiForm, frmAscii>), [] {});
  // A corner of the plot the export window does not cover.
  const auto uncovered = [] {
    QWidget* plot = WidgetOf(frmGraph().pctPlot);
    const QRect over = ViewOf(frmAscii()).Outer()->frameGeometry();
    const QRect r = plot->rect().adjusted(8, 8, -8, -8);
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
      if (!over.contains(plot->mapToGlobal(corner))) return corner;
    }
    return r.topLeft();
  };
  ThenClicking(person, "the export window open, the graph clicked",
               [] { return WidgetOf(frmGraph().pctPlot); },
               [graphReady] { return graphReady() && OnScreen(frmAscii()); }, Pressing({"F1"}),
               uncovered);
  person.Then("the graph's topic, the export window still open",
              [this, topic] { return HelpShows(*topic) && OnScreen(frmAscii()); },
              Pressing({"Escape"}));
  person.Then("the graph, to end", graphReady, Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
