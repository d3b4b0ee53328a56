// A window already open, asked for again, on a real display with a window manager, keys pressed
// through the X server: once the graph has been clicked in front of the export window (Ctrl+E),
// the parameter editor (Ctrl+J) or the help window (F1, or Help > Contents, Index), the same key
// or menu brings that window to the front with the keyboard in it, as the window manager stacks
// the windows. The graph's disclaimer button, which reads "HIDE Disclaimer" while its window is
// open, hides it behind the graph as in front of it, and shows it in front again.
#include <QLineEdit>
#include <QListWidget>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmMsg.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/HelpWindow.h"
#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "platform/help/Help.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmAscii;
using lunor::frmGraph;

class XShownAgainTest : public XRoadTest {
protected:
  bool HelpClosed() const { return !host.HelpWindow() || !host.HelpWindow()->isVisible(); }

  // The graph has the keyboard, no box or menu open, the help closed.
  bool GraphReady() const {
    return HelpClosed() && NoBox() && QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr && HasKeyboard(frmGraph());
  }

  // A point of the graph's plot that `over` does not cover, for a person's click.
  static QPoint Uncovered(QWidget* over) {
    QWidget* plot = WidgetOf(frmGraph().pctPlot);
    const QRect covered = over ? over->frameGeometry() : QRect();
    const QRect r = plot->rect().adjusted(8, 8, -8, -8);
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
      if (!covered.contains(plot->mapToGlobal(corner))) return corner;
    }
    return r.topLeft();
  }

  // The help window has the keyboard in its list: on the entry of the topic `id`, or, showing
  // the contents, on no entry.
  bool HelpShows(long id, bool contents) const {
    face::HelpWindow* help = host.HelpWindow();
    if (!help || !help->isVisible() || KeyboardWindow() != help ||
        KeyboardWidget() != help->List()) {
      return false;
    }
    QListWidgetItem* entry = help->List()->currentItem();
    if (contents) return entry == nullptr && help->ContentsButton()->isChecked();
    const vb::HelpTopic* topic = help_.Topic(id);
    return topic && entry && entry->text() == face::ToQt(topic->title);
  }

  vb::HelpFile help_;
};

// A window the graph opens modeless, and what holds once it has the keyboard.
struct Again {
  std::string name;
  std::vector<std::string> keys;     // opens it from the graph, and asks for it again
  std::function<QWidget*()> window;  // its window
  std::function<bool()> keyboard;    // the keyboard where the window gives it
  std::function<void()> typed = [] {};  // typed into it when it first has the keyboard
  std::function<void()> check = [] {};  // what holds once it is in front again
};

class XShownAgainRoadTest : public XShownAgainTest {
protected:
  void SetUp() override {
    XShownAgainTest::SetUp();
    if (IsSkipped()) return;
    Accept();
    help_ = vb::LoadHelpFile(appPath_ + "Lunor_Sp.HLP");
    vb::App::SetCommandLine({"W610C106K016AS0040"});
  }

  // The graph's topic, read once the graph has the keyboard.
  long graphTopic_ = 0;

  // The window opened from the graph, the graph clicked in front of it, the same keys again:
  // the window in front with the keyboard; Esc closes it.
  void Walk(const Again& w) {
    const auto open = [w] {
      for (const std::string& key : w.keys) Press({key});
    };
    Person person;
    person.Then("the graph with the keyboard", [this] { return GraphReady(); },
                [this, open] {
                  graphTopic_ = lunor::HelpID;
                  open();
                });
    person.Then(w.name + " with the keyboard", [w] { return NoBox() && w.keyboard(); }, w.typed);
    ThenClicking(
        person, "the graph clicked in front of " + w.name,
        [] { return WidgetOf(frmGraph().pctPlot); },
        [w] {
          return NoBox() && HasKeyboard(frmGraph()) && w.window() && w.window()->isVisible();
        },
        open, [w] { return Uncovered(w.window()); });
    person.Then(w.name + " in front again with the keyboard",
                [w] { return NoBox() && w.keyboard() && InFront(w.window()); }, [w] {
                  w.check();
                  Press({"Escape"});
                });
    person.Then("the graph, to end", [this] { return GraphReady(); }, Pressing({"ctrl+x"}));
    ThenOkToQuit(person);
    EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  }
};

TEST_F(XShownAgainRoadTest, TheExportWindow) {
  Walk({"the export window (Ctrl+E)",
        {"ctrl+e"},
        [] { return ViewOf(frmAscii()).Outer(); },
        [] { return HasKeyboard(frmAscii()) && KeyboardIn(WidgetOf(frmAscii().txtName)); },
        [] { Write("again"); },
        // The name typed before is selected, so that what is typed next replaces it.
        [] {
          auto* name = qobject_cast<QLineEdit*>(WidgetOf(frmAscii().txtName));
          ASSERT_NE(name, nullptr);
          EXPECT_EQ(name->text().toStdString(), "again");
          EXPECT_EQ(name->selectedText().toStdString(), "again");
        }});
}

TEST_F(XShownAgainRoadTest, TheParameterEditor) {
  Walk({"the parameter editor (Ctrl+J)",
        {"ctrl+j"},
        [] { return ViewOf(lunor::frmParm()).Outer(); },
        [] { return HasKeyboard(lunor::frmParm()); }});
}

TEST_F(XShownAgainRoadTest, TheHelpWindowByF1) {
  Walk({"the help window (F1)",
        {"F1"},
        [this] { return static_cast<QWidget*>(host.HelpWindow()); },
        [this] { return HelpShows(graphTopic_, false); }});
}

TEST_F(XShownAgainRoadTest, TheHelpWindowByTheContentsItem) {
  Walk({"the help window (Help > Contents, Index)",
        {"alt+h", "x"},
        [this] { return static_cast<QWidget*>(host.HelpWindow()); },
        [this] { return HelpShows(0, true); }});
}

// The disclaimer button hides its window whether the window lies in front of the graph or behind
// it, and shows it again in front with the keyboard.
TEST_F(XShownAgainTest, TheDisclaimerButtonHidesItsWindowBehindTheGraphAndShowsItInFront) {
  Accept();
  vb::App::SetCommandLine({"W610C106K016AS0040"});
  using lunor::frmMsg;
  const auto button = [] { return WidgetOf(frmGraph().cmdDisclaimer); };
  const auto disclaimer = [] { return ViewOf(frmMsg()).Outer(); };
  Person person;
  person.Then("the graph with the keyboard", [this] { return GraphReady(); },
              [button] { ClickOn(button()); });
  person.Then("the disclaimer with the keyboard", [] { return NoBox() && HasKeyboard(frmMsg()); },
              [] {});
  ThenClicking(
      person, "the graph clicked in front of the disclaimer",
      [] { return WidgetOf(frmGraph().pctPlot); },
      [] { return NoBox() && HasKeyboard(frmGraph()) && OnScreen(frmMsg()); }, [] {},
      [disclaimer] { return Uncovered(disclaimer()); });
  person.Then("the button names what it does", [this] { return GraphReady(); }, [button] {
    EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "HIDE Disclaimer");
    ClickOn(button());
  });
  person.Then("the disclaimer hidden", [this] { return GraphReady() && !OnScreen(frmMsg()); },
              [button] {
                EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "NOTE: Disclaimer");
                ClickOn(button());
              });
  person.Then("the disclaimer in front with the keyboard", [disclaimer] {
    return NoBox() && HasKeyboard(frmMsg()) && InFront(disclaimer());
  }, Pressing({"Escape"}));
  person.Then("the graph, to end", [this] { return GraphReady() && !OnScreen(frmMsg()); },
              Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
