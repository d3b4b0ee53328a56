// The program by keyboard alone, each key to whatever widget has the focus: Esc leaves every
// dialog as it was, F1 opens the help of the window in front and Esc closes it again, a printout
// leaves the keyboard with the graph, the main window's menus open with Alt and a letter, the
// legend's arrows move one entry a press, the export window takes Enter, Esc and the name typed
// as it opens, and the disclaimer's Tab follows its layout with every stop showing the focus.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmMsg.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "platform/settings/Settings.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmMsg;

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

// With the legend list holding the keyboard, each arrow moves the selection one entry: the
// graph's key moves it, and the list does not move it again.
TEST_F(QtKeyboardRoadTest, EachArrowInTheLegendMovesOneEntry) {
  Accept();
  vb::App::SetCommandLine({"C0805C103K5RAC", "C0805C104K5RAC", "C0805C102K5RAC"});
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { ClickEntry(frmGraph().lstMult, 1); });
  person.Then("the legend has the keyboard", [] {
    return QApplication::focusWidget() == WidgetOf(frmGraph().lstMult);
  }, [] {
    auto* legend = WidgetOf<QListWidget>(frmGraph().lstMult);
    ASSERT_EQ(lunor::PcSel, 1);
    struct Press {
      Qt::Key key;
      vb::Integer entry;  // the selected plot after the press
    };
    // Up on the first plot stays there while the combined impedance is off.
    for (const Press& press : {Press{Qt::Key_Down, 2}, Press{Qt::Key_Down, 3},
                               Press{Qt::Key_Down, 3}, Press{Qt::Key_Up, 2},
                               Press{Qt::Key_Up, 1}, Press{Qt::Key_Up, 1}}) {
      Type(press.key);
      EXPECT_EQ(lunor::PcSel, press.entry);
      EXPECT_EQ(frmGraph().lstMult.ListIndex(), press.entry);
      EXPECT_EQ(legend->currentRow(), press.entry);
      EXPECT_EQ(QApplication::focusWidget(), legend);
    }
    Type(Qt::Key_F1, Qt::ControlModifier);
  });
  // The ripple plot's legend lists its frequencies: each arrow there picks the next one.
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; },
              [] { ClickEntry(frmGraph().lstMult, 1); });
  person.Then("the ripple legend has the keyboard", [] {
    return lunor::RipSel == 1 && QApplication::focusWidget() == WidgetOf(frmGraph().lstMult);
  }, [] {
    ASSERT_NE(lunor::RipFreq(2), 0);  // a second frequency to go to
    for (const auto& [key, entry] : {std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}}) {
      Type(key);
      EXPECT_EQ(lunor::RipSel, entry);
      EXPECT_EQ(frmGraph().lstMult.ListIndex(), entry);
    }
    Type(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// With the legend list holding the keyboard, Shift+C combines the impedances and Shift+M opens
// the pieces, and neither moves the legend to an entry beginning with its letter ("Combined",
// "C0805..."): the part selected stays selected, on and off.
TEST_F(QtKeyboardRoadTest, TheGraphsLetterKeysLeaveTheLegendWhereItWas) {
  Accept();
  vb::App::SetCommandLine({"W610D106M016AT", "C0805C104K5RAC", "C0805C102K5RAC"});
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { ClickEntry(frmGraph().lstMult, 1); });
  person.Then("the legend has the keyboard", [] {
    return lunor::PcSel == 1 && QApplication::focusWidget() == WidgetOf(frmGraph().lstMult);
  }, [] {
    Type(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_TRUE(lunor::CombineZ);
    EXPECT_EQ(lunor::PcSel, 1);
    EXPECT_EQ(frmGraph().lstMult.ListIndex(), 1);
    Type(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_FALSE(lunor::CombineZ);
    EXPECT_EQ(lunor::PcSel, 1);
    EXPECT_EQ(frmGraph().lstMult.ListIndex(), 1);
    ClickEntry(frmGraph().lstMult, 3);
    Type(Qt::Key_M, Qt::ShiftModifier);
  });
  person.Then("the multiples dialog", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
              [] { Click(lunor::frmPlots().cmdCont); });
  person.Then("the graph again", [] { return NoBox() && HasKeyboard(frmGraph()); }, [] {
    EXPECT_EQ(lunor::PcSel, 3);
    EXPECT_EQ(frmGraph().lstMult.ListIndex(), 3);
    Type(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The export window by keys: it opens with the keyboard in the name box, the name there
// selected, also when it had been left from another control; Esc leaves it; Enter on a tick box
// presses OK.
TEST_F(QtKeyboardRoadTest, TheExportWindowTakesTheNameEscAndEnter) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const auto nameHasKeyboard = [] {
    return HasKeyboard(lunor::frmAscii()) &&
           QApplication::focusWidget() == WidgetOf(lunor::frmAscii().txtName);
  };
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_E, Qt::ControlModifier); });
  person.Then("export window, the name box has the keyboard", nameHasKeyboard, [] {
    TypeText("ab");
    EXPECT_EQ(lunor::frmAscii().txtName.Text(), "ab");
    Type(Qt::Key_Tab);  // the keyboard leaves the name box before the window closes
    EXPECT_NE(QApplication::focusWidget(), WidgetOf(lunor::frmAscii().txtName));
    Type(Qt::Key_Escape);
  });
  person.Then("export window left, the graph has the keyboard",
              [] { return !OnScreen(lunor::frmAscii()) && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_E, Qt::ControlModifier); });
  person.Then("export window again, the name box has the keyboard", nameHasKeyboard, [] {
    TypeText("cd");
    EXPECT_EQ(lunor::frmAscii().txtName.Text(), "cd") << "what is typed replaces the name";
    Click(lunor::frmAscii().chkHeader(5));  // a tick box takes the keyboard
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(lunor::frmAscii().chkHeader(5)));
    Type(Qt::Key_Return);
  });
  person.Then("file written, the window closed, the graph has the keyboard", [this] {
    return NoBox() && !OnScreen(lunor::frmAscii()) &&
           std::filesystem::exists(folder_ / "CD.PRN") && HasKeyboard(frmGraph());
  }, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Each Tab of the disclaimer goes to the next control of its layout — the text, the tick box,
// the buttons left to right — and each stop shows that it has the keyboard: the widget looks
// different with the keyboard than without. Alt+I ticks the box, Alt+C continues.
TEST_F(QtKeyboardRoadTest, TheDisclaimersTabFollowsItsLayoutAndShowsEachStop) {
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // a caret that does not blink: pictures stay comparable
  struct Seen {
    QWidget* widget = nullptr;
    QImage with;
  };
  auto seen = std::make_shared<Seen>();
  // The widget with the keyboard now; the one before must look different without it.
  const auto stop = [seen](vb::Control& expected) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, WidgetOf(expected)) << expected.Name();
    if (seen->widget) {
      EXPECT_NE(seen->widget->grab().toImage(), seen->with)
          << "no focus shown on the stop before " << expected.Name();
    }
    seen->widget = focus;
    seen->with = focus->grab().toImage();
  };
  Person person;
  PastTheSplash(person);
  person.Then("disclaimer with the keyboard", [] { return HasKeyboard(frmMsg()); }, [stop] {
    lunor::frmMsgForm& msg = frmMsg();
    stop(msg.rtBox);
    for (vb::Control* next : {static_cast<vb::Control*>(&msg.chkSelect(0)),
                              static_cast<vb::Control*>(&msg.cmdQuit),
                              static_cast<vb::Control*>(&msg.rtBox)}) {
      Type(Qt::Key_Tab);
      stop(*next);
    }
    Type(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(msg.chkSelect(0).Value(), vb::vbChecked);
    ASSERT_TRUE(msg.cmdCont.Enabled());
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(msg.chkSelect(0)));
    Type(Qt::Key_Tab);
    stop(msg.cmdCont);
    Type(Qt::Key_Tab);
    stop(msg.cmdQuit);
    Type(Qt::Key_C, Qt::AltModifier);
  });
  person.Then("chooser with the keyboard", [] { return HasKeyboard(lunor::frmCapType()); },
              [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  QApplication::setCursorFlashTime(flash);
  EXPECT_TRUE(std::filesystem::exists(appPath_ + vb::App::VersionText() + ".Acc"));
}

// The ceramic window opens with the keyboard on its list before any entry is chosen, and the
// list shows it.
TEST_F(QtKeyboardRoadTest, TheCeramicListShowsTheKeyboardBeforeTheFirstArrow) {
  Accept();
  auto without = std::make_shared<QImage>();
  Person person;
  PastTheSplash(person);
  ToTheCeramicListByKeys(person, [without] {
    lunor::frmCermCVDForm& w = lunor::frmCermCVD();
    ASSERT_EQ(w.lstCapList.ListIndex(), -1);
    QWidget* list = WidgetOf(w.lstCapList);
    const QImage with = list->grab().toImage();
    Type(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), list);
    EXPECT_NE(list->grab().toImage(), with) << "the list showed no focus";
    Click(w.lstCapList);  // the keyboard back on the list, with a click on an entry
  });
  person.Then("a part chosen", [] { return lunor::frmCermCVD().lstCapList.ListIndex() >= 0; },
              [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
