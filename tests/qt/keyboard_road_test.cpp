// The program by keyboard alone, each key to whatever widget has the focus: Esc leaves every
// dialog as it was, F1 opens the help of the window in front and Esc closes it again, a printout
// leaves the keyboard with the graph, and the main window's menus open with Alt and a letter.
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "platform/settings/Settings.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class QtKeyboardRoadTest : public RoadTest {
protected:
  // The window that has the keyboard is the help window, showing.
  bool HelpHasKeyboard() const {
    QWidget* help = host.HelpWindow();
    return help && help->isVisible() && QApplication::activeWindow() == help &&
           QApplication::focusWidget() && help->isAncestorOf(QApplication::focusWidget());
  }
  static QInputDialog* InputBox() {
    return qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  }
};

TEST_F(QtKeyboardRoadTest, EscLeavesEachDialogAsItWasAndF1ShowsHelp) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  struct Kept {
    vb::Integer grid = 0;
    vb::Single rise = 0;
  };
  auto kept = std::make_shared<Kept>();
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); }, [kept] {
    kept->grid = lunor::GridMask;
    Type(Qt::Key_G, Qt::ControlModifier);
  });
  person.Then("grid dialog with the keyboard", [] { return HasKeyboard(lunor::frmGrid()); },
              [] {
                // A tick changed, then Esc: the grid setting stays as it was.
                Click(lunor::frmGrid().ckGrid(0));
                Type(Qt::Key_Escape);
              });
  person.Then("grid dialog gone, the graph has the keyboard",
              [] { return !OnScreen(lunor::frmGrid()) && NoBox() && HasKeyboard(frmGraph()); },
              [kept] {
                EXPECT_EQ(lunor::GridMask, kept->grid);
                kept->rise = lunor::TRise;
                Type(Qt::Key_W, Qt::ControlModifier);
              });
  person.Then("power rise box with the keyboard",
              [] { return InputBox() != nullptr && ModalHasKeyboard(); }, [] {
    TypeText("55");
    Type(Qt::Key_Escape);
  });
  // No message follows the cancelled box (an unexpected one fails the road).
  person.Then("power rise box gone", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [kept] {
                EXPECT_EQ(lunor::TRise, kept->rise);
                Type(Qt::Key_F1);
              });
  person.Then("help with the keyboard", [this] { return HelpHasKeyboard(); }, [this] {
    EXPECT_FALSE(host.HelpWindow()->PageText().isEmpty());
    Type(Qt::Key_Escape);
  });
  person.Then("help closed, the graph has the keyboard",
              [this] { return !host.HelpWindow()->isVisible() && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

TEST_F(QtKeyboardRoadTest, KeysWorkRightAfterAPrintFromTheKeyboard) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string pdf = (folder_ / "Printout.pdf").string();
  vb::SaveSetting("Printer", "PdfFile", pdf);
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_F2); });
  person.Then("printed, the graph keeps the keyboard",
              [pdf] { return NoBox() && std::filesystem::exists(pdf) && HasKeyboard(frmGraph()); },
              [pdf] {
                std::filesystem::remove(pdf);
                EXPECT_FALSE(frmGraph().lblMonitor.Visible());
                Type(Qt::Key_C, Qt::ControlModifier);  // the next key is the graph's
              });
  person.Then("the next plot", [] { return lunor::PlotType == "CL"; },
              [] { Type(Qt::Key_F3); });
  person.Then("printed again", [pdf] { return NoBox() && std::filesystem::exists(pdf); },
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The model window and its save dialog by keys: the dialog opens with the keyboard on a control
// that shows it has it, Esc leaves it, and the graph has the keyboard again.
TEST_F(QtKeyboardRoadTest, TheSaveDialogShowsWhereTheKeyboardIs) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  // The focused control is on screen and its window draws the focus.
  const auto showsFocus = [](vb::Form& form) {
    if (!HasKeyboard(form)) return false;
    QWidget* focus = QApplication::focusWidget();
    return focus != ViewOf(form).Client() && focus->isVisible() &&
           focus->window()->testAttribute(Qt::WA_KeyboardFocusChange);
  };
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_D, Qt::ControlModifier); });
  person.Then("model window with the keyboard", [] { return HasKeyboard(lunor::frmModel()); },
              [] { Type(Qt::Key_O, Qt::AltModifier); });  // "&Output List"
  person.Then("save dialog with the keyboard", [] { return HasKeyboard(lunor::frmSaveList()); },
              [showsFocus] {
                EXPECT_TRUE(showsFocus(lunor::frmSaveList()))
                    << QApplication::focusWidget()->metaObject()->className();
                Type(Qt::Key_Escape);
              });
  // Leaving the save dialog also closes the model window, as its Save does.
  person.Then("graph again", [] {
    return NoBox() && !OnScreen(lunor::frmSaveList()) && !OnScreen(lunor::frmModel()) &&
           HasKeyboard(frmGraph());
  }, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

TEST_F(QtKeyboardRoadTest, TheMainWindowsMenusOpenWithAltAndTheirLetter) {
  Accept();
  struct Case {
    Qt::Key letter;
    const char* item;  // an item of the menu that opens
  };
  static const Case cases[] = {{Qt::Key_D, "Review Defaults"}, {Qt::Key_H, "&Contents, Index"}};
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", [] { return HasKeyboard(lunor::frmCapType()); },
              [] { Type(cases[0].letter, Qt::AltModifier); });
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    person.Then(std::string("menu of ") + cases[i].item,
                [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                [i] {
                  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  QStringList items;
                  for (QAction* action : menu->actions()) items << action->text();
                  EXPECT_TRUE(items.contains(cases[i].item)) << items.join('|').toStdString();
                  QTest::keyClick(menu, Qt::Key_Escape);
                });
    person.Then("menu closed", [] { return QApplication::activePopupWidget() == nullptr; }, [i] {
      if (i + 1 < std::size(cases)) {
        Type(cases[i + 1].letter, Qt::AltModifier);
      } else {
        ViewOf(lunor::frmMIDI()).Outer()->close();  // the frame's close box ends the program
      }
    });
  }
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
