// The information windows by keyboard: each opens with the keyboard and Esc closes it, giving
// the keyboard back to the window it was opened from (the graph's notes and About box, its
// performance disclaimer, the main window's documents and About box); Esc leaves the start-up
// disclaimer as its buttons do; the graph's "NOTE: Disclaimer" button shows that it has the
// keyboard when Tab reaches it.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/frmAbout.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmMsg;

class QtInformationWindowsTest : public RoadTest {
protected:
  // Whether a form of the kind exists and is on screen, without making one.
  static bool Showing(std::type_index type) {
    vb::Form* form = vb::FindForm(type);
    return form && OnScreen(*form);
  }
  static bool HasKeyboardOf(std::type_index type) {
    vb::Form* form = vb::FindForm(type);
    return form && HasKeyboard(*form);
  }
  // Tab on the graph until its disclaimer button has the keyboard (a few stops at most).
  static void TabToTheDisclaimerButton() {
    QWidget* button = WidgetOf(frmGraph().cmdDisclaimer);
    for (int tab = 0; tab < 6 && QApplication::focusWidget() != button; ++tab) Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button) << "Tab never reached the disclaimer button";
  }
};

TEST_F(QtInformationWindowsTest, EscClosesEveryInformationWindow) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  struct Case {
    std::string name;
    vb::Form* opener;       // the window it is opened from
    std::type_index shown;  // the information window
    std::function<void()> open;
  };
  lunor::frmGraphForm& g = frmGraph();
  lunor::frmMIDIForm& frame = lunor::frmMIDI();
  const auto menu = [](vb::Form& form, vb::Menu& title, vb::Menu& item) {
    return [&form, &title, &item] { ChooseMenuOf(form, title, item); };
  };
  const auto explain = std::type_index(typeid(lunor::frmExplainForm));
  const auto about = std::type_index(typeid(lunor::frmAboutForm));
  const std::vector<Case> cases = {
      {"graph: copy to clipboard", &g, explain, menu(g, g.File, g.mnuCopyImage)},
      {"graph: shortcut keys", &g, explain, menu(g, g.mnuHelp, g.mnuShortCut)},
      {"graph: About program", &g, about, menu(g, g.mnuAbout, g.mnuProgram)},
      {"graph: SPICE", &g, explain, menu(g, g.mnuAbout, g.mnuSpice)},
      {"graph: ESL explanation", &g, explain, menu(g, g.mnuAbout, g.mnuEslExplain)},
      {"graph: performance disclaimer", &g, std::type_index(typeid(lunor::frmMsgForm)),
       [] {
         TabToTheDisclaimerButton();
         Type(Qt::Key_Space);
       }},
      {"main window: About", &frame, about, menu(frame, frame.mnuHelp, frame.mnuAbout)},
      {"main window: revision history", &frame, explain,
       menu(frame, frame.mnuHelp, frame.mnuHist)},
      {"main window: shortcut codes", &frame, explain,
       menu(frame, frame.mnuHelp, frame.mnuKeyboard)},
  };
  // The window that has the keyboard when the case's information window is closed.
  const auto back = [](const Case& c) -> vb::Form& {
    return c.opener == &lunor::frmMIDI() ? static_cast<vb::Form&>(lunor::frmCapType())
                                         : *c.opener;
  };
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [&cases] { cases.front().open(); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    person.Then(c.name + " with the keyboard", [&c] { return HasKeyboardOf(c.shown); }, [&c] {
      if (c.shown == std::type_index(typeid(lunor::frmMsgForm))) {
        EXPECT_EQ(frmMsg().Caption(), "Performance disclaimer.");
        EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "HIDE Disclaimer");
      }
      Type(Qt::Key_Escape);
    });
    person.Then(c.name + " closed, its opener has the keyboard",
                [&c, back] { return NoBox() && !Showing(c.shown) && HasKeyboard(back(c)); },
                [&cases, &c, i] {
                  EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "NOTE: Disclaimer") << c.name;
                  if (i + 1 == cases.size()) {
                    ViewOf(lunor::frmMIDI()).Outer()->close();  // the frame's close box ends it
                  } else if (cases[i + 1].opener != c.opener) {
                    Type(Qt::Key_F5);  // "Choose Another": the chooser in the main window
                  } else {
                    cases[i + 1].open();
                  }
                });
    if (i + 1 < cases.size() && cases[i + 1].opener != c.opener) {
      person.Then("chooser with the keyboard", [] { return HasKeyboard(lunor::frmCapType()); },
                  [&cases, i] { cases[i + 1].open(); });
    }
  }
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Esc leaves the start-up disclaimer as its buttons do: unticked, the program asks whether to try
// again; ticked, the disclaimer counts as accepted and the chooser follows.
TEST_F(QtInformationWindowsTest, EscLeavesTheStartUpDisclaimerAsItsButtonsDo) {
  const std::string accepted = appPath_ + vb::App::VersionText() + ".Acc";
  Person person;
  PastTheSplash(person);
  person.Then("disclaimer with the keyboard", [] { return HasKeyboard(frmMsg()); },
              [] { Type(Qt::Key_Escape); });
  person.Then("the question whether to try again", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->text().toStdString(),
              "This program will not run unless you accept the disclaimers.");
    Answer(QMessageBox::Retry);
  });
  person.Then("disclaimer again", [] { return NoBox() && HasKeyboard(frmMsg()); }, [accepted] {
    EXPECT_FALSE(std::filesystem::exists(accepted));
    Type(Qt::Key_I, Qt::AltModifier);  // "I accept ..."
    ASSERT_EQ(frmMsg().chkSelect(0).Value(), vb::vbChecked);
    Type(Qt::Key_Escape);
  });
  person.Then("chooser with the keyboard", [] { return HasKeyboard(lunor::frmCapType()); },
              [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(accepted));
}

// Tab reaches the graph's "NOTE: Disclaimer" button and the button shows it: it looks different
// with the keyboard than without. Enter on it opens the performance disclaimer, whose Esc gives
// the keyboard back to the button; Alt+C closes it the same way.
TEST_F(QtInformationWindowsTest, TheDisclaimerButtonShowsTheKeyboardAndTakesItBack) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const auto buttonHasKeyboard = [] {
    return HasKeyboard(frmGraph()) &&
           QApplication::focusWidget() == WidgetOf(frmGraph().cmdDisclaimer);
  };
  const auto disclaimerShown = [] {
    return HasKeyboard(frmMsg()) && frmMsg().Caption() == "Performance disclaimer.";
  };
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); }, [] {
    TabToTheDisclaimerButton();
    QWidget* button = WidgetOf(frmGraph().cmdDisclaimer);
    const QImage with = button->grab().toImage();
    Type(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), button);
    EXPECT_NE(button->grab().toImage(), with) << "the button showed no focus";
    TabToTheDisclaimerButton();
    EXPECT_EQ(button->grab().toImage(), with);
    Type(Qt::Key_Return);
  });
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Escape, Qt::NoModifier},
                                       std::pair{Qt::Key_C, Qt::AltModifier}}) {
    person.Then("performance disclaimer with the keyboard", disclaimerShown,
                [key, modifiers] { Type(key, modifiers); });
    person.Then("disclaimer closed, the button has the keyboard again",
                [buttonHasKeyboard] { return !OnScreen(frmMsg()) && buttonHasKeyboard(); },
                [key] {
                  EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "NOTE: Disclaimer");
                  if (key == Qt::Key_Escape) {
                    Type(Qt::Key_Space);
                  } else {
                    Type(Qt::Key_X, Qt::ControlModifier);
                  }
                });
  }
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
