// Access letters in every window of the program: no two controls of a window share one, and
// Alt with a letter, typed into whatever has the keyboard, reaches the control of the window in
// front that shows it: its buttons, boxes, options and labels before its menus, and a child
// window of the main window before the main window's menus.
#include <QApplication>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <iostream>

#include <map>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "core/frmSplash.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmFilmLead.h"
#include "selection/frmMyData.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

// The letter a caption marks with "&" (upper case), 0 for none; "&&" is a plain "&".
char MarkedLetter(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

// The access letter of a control a person reaches with Alt: buttons, check boxes, options,
// frames and labels by their marked letter; a menu of the bar by its marked letter, else by
// its first letter or digit.
char AccessLetter(const vb::Control& control) {
  switch (control.Kind()) {
    case vb::ControlKind::CommandButton:
    case vb::ControlKind::CheckBox:
    case vb::ControlKind::OptionButton:
    case vb::ControlKind::Frame:
    case vb::ControlKind::Label: return MarkedLetter(control.Caption());
    case vb::ControlKind::Menu: {
      if (control.Container() != nullptr) return 0;
      const std::string& caption = control.Caption();
      if (const char marked = MarkedLetter(caption)) return marked;
      for (const char c : caption) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
          return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
      }
      return 0;
    }
    default: return 0;
  }
}

std::string Describe(const vb::Control& control) {
  std::string name = control.Name();
  if (control.Index() >= 0) name += "(" + std::to_string(control.Index()) + ")";
  return name + " \"" + control.Caption() + "\"";
}

// Every letter two or more controls of the form share, with the controls.
std::vector<std::string> SharedLetters(vb::Form& form) {
  std::map<char, std::vector<std::string>> owners;
  for (vb::Control* control : form.Controls()) {
    if (const char letter = AccessLetter(*control)) owners[letter].push_back(Describe(*control));
  }
  std::vector<std::string> shared;
  for (const auto& [letter, controls] : owners) {
    if (controls.size() < 2) continue;
    std::string line = form.Name() + " Alt+" + letter + ":";
    for (const std::string& c : controls) line += " " + c;
    shared.push_back(line);
  }
  return shared;
}

class QtAccessKeysTest : public RoadTest {
protected:
  // The program started with one part plotted (the sample order needs one), then every window
  // loaded.
  void StartWithAPart() {
    Accept();
    vb::App::SetCommandLine({"C0805C104K5RAC"});
    face::QtFace::Instance().Deliver([] { lunor::StartUp(); });
    Settle();
  }

  static std::vector<vb::Form*> EveryWindow() {
    return {&lunor::frmSplash(),   &lunor::frmMsg(),      &lunor::frmMIDI(),
            &lunor::frmAbout(),    &lunor::frmExplain(),  &lunor::frmDef(),
            &lunor::frmCapType(),  &lunor::frmCermCVD(),  &lunor::frmTantCase(),
            &lunor::frmFilm(),     &lunor::frmFilmLead(), &lunor::frmMyData(),
            &lunor::frmGraph(),    &lunor::frmPlots(),    &lunor::frmFreqRange(),
            &lunor::frmGrid(),     &lunor::frmOrder(),    &lunor::frmModel(),
            &lunor::frmParm(),     &lunor::frmSaveList(), &lunor::frmAscii(),
            &lunor::frmExcel()};
  }

  // Alt and the letter as a person types it, to whatever has the keyboard.
  static void AltKey(char letter) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, static_cast<Qt::Key>(letter), Qt::AltModifier);
    Settle();
  }

  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
};

TEST_F(QtAccessKeysTest, NoTwoControlsOfAWindowShareALetter) {
  StartWithAPart();
  std::vector<std::string> shared;
  for (vb::Form* form : EveryWindow()) {
    for (const std::string& line : SharedLetters(*form)) shared.push_back(line);
  }
  EXPECT_EQ(shared, std::vector<std::string>{});
}

// Within each menu of every window no two items underline one letter, and none underlines a
// blank: the "&" a caption means ("Impedance & ESR") shows as itself. Read from the menus as
// they are on screen.
TEST_F(QtAccessKeysTest, WithinOneMenuNoTwoItemsShareALetter) {
  StartWithAPart();
  std::vector<std::string> faults;
  for (vb::Form* form : EveryWindow()) {
    face::QtFace::Instance().Deliver([form] { form->Show(); });
    Settle();
    auto* window = qobject_cast<QMainWindow*>(ViewOf(*form).Outer());
    const auto* rows = window ? dynamic_cast<const face::MenuRows*>(window->menuWidget()) : nullptr;
    if (!rows) continue;
    for (QMenuBar* bar : rows->Bars()) {
      for (QAction* title : bar->actions()) {
        if (!title->menu()) continue;
        std::map<QChar, QString> owners;
        for (QAction* item : title->menu()->actions()) {
          if (item->isSeparator() || !item->isVisible()) continue;
          const QString text = item->text().section(u'\t', 0, 0);
          // Qt underlines the character after a single "&"; "&&" shows one "&".
          for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&') continue;
            if (text[i + 1] == u'&') {
              ++i;
              continue;
            }
            const QChar letter = text[i + 1].toUpper();
            const std::string where = form->Name() + " " + title->text().toStdString() + " > " +
                                      text.toStdString();
            if (letter.isSpace()) faults.push_back(where + ": a blank underlined");
            if (owners.count(letter)) {
              faults.push_back(where + ": " + QString(letter).toStdString() + " also in " +
                               owners[letter].toStdString());
            }
            owners[letter] = text;
            break;
          }
        }
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  // The help items of the graph read as the captions mean them: what Qt shows of an item's text
  // ("&&" one "&", a single "&" nothing).
  const auto shows = [](const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == u'&' && i + 1 < text.size()) ++i;
      shown += text[i];
    }
    return shown;
  };
  std::vector<std::string> help;
  for (vb::Menu* item : {&lunor::frmGraph().mnuZ, &lunor::frmGraph().mnuL, &lunor::frmGraph().mnuI}) {
    auto* view = static_cast<face::MenuView*>(ViewOf(lunor::frmGraph()).ViewOf(item));
    ASSERT_NE(view, nullptr);
    help.push_back(shows(view->Action()->text()).toStdString());
  }
  EXPECT_EQ(help, (std::vector<std::string>{"Impedance & ESR", "Capacitance & Inductance",
                                            "RMS Current & Voltage"}));
}

// Each window shown in front with the keyboard: each letter one of its controls shows reaches
// that control (a button, box or option is clicked, a label gives the keyboard to the box it
// leads), and each letter only a menu of its own or of the main window shows opens that menu.
TEST_F(QtAccessKeysTest, AltAndALetterReachesTheControlOfTheWindowInFront) {
  StartWithAPart();
  face::QtFace::Instance().Deliver([] { lunor::frmMIDI().Show(); });
  for (vb::Form* form : EveryWindow()) {
    if (form == &lunor::frmSplash() || form == &lunor::frmMIDI()) continue;
    SCOPED_TRACE(form->Name());
    face::QtFace::Instance().Deliver([form] {
      // The family windows open from the chooser, which fills them.
      if (form == &lunor::frmCermCVD()) {
        lunor::frmCapType().cmdCerm.SetValue(true);
      } else if (form == &lunor::frmTantCase()) {
        lunor::frmCapType().cmdTant.SetValue(true);
      } else if (form == &lunor::frmFilm()) {
        lunor::frmCapType().cmdFilm.SetValue(true);
      } else {
        if (form->Visible()) form->Hide();  // shown again, so that it comes to the front
        form->Show();
      }
    });
    Settle();
    if (!HasKeyboard(*form)) {
      // A window shown out of its road may have no control with the keyboard yet: its first.
      face::QtFace::Instance().Deliver([form] {
        for (vb::Control* c : form->Controls()) {
          if (c->CanFocus() && c->TabStop() && WidgetOf(*c) && WidgetOf(*c)->isVisible()) {
            c->SetFocus();
            break;
          }
        }
      });
      Settle();
    }
    std::map<char, vb::Control*> controls;
    for (vb::Control* control : form->Controls()) {
      const char letter = AccessLetter(*control);
      if (letter && control->Kind() != vb::ControlKind::Menu && control->Reachable()) {
        controls.emplace(letter, control);
      }
    }
    for (const auto& [letter, control] : controls) {
      SCOPED_TRACE(std::string("Alt+") + letter + " " + Describe(*control));
      ASSERT_TRUE(QApplication::focusWidget() &&
                  ViewOf(*form).Outer()->isAncestorOf(QApplication::focusWidget()))
          << "the window has no keyboard: "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                          : "none")
          << " in " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "");
      if (control->Kind() == vb::ControlKind::Label || control->Kind() == vb::ControlKind::Frame) {
        AltKey(letter);
        vb::Control* led = form->ActiveControl();
        ASSERT_NE(led, nullptr);
        EXPECT_TRUE(WidgetOf(*led)->hasFocus());
        EXPECT_NE(led, control);
        // A label of an array of rows leads the box of its own row.
        if (control->Index() >= 0 && led->Index() >= 0) {
          EXPECT_EQ(led->Index(), control->Index());
        }
        continue;
      }
      // The click is counted instead of run, so nothing else of the program moves.
      int clicks = 0;
      const auto kept = control->Click;
      control->Click = [&clicks] { ++clicks; };
      const vb::Integer value = control->Kind() == vb::ControlKind::CheckBox
                                    ? static_cast<vb::CheckBox*>(control)->Value()
                                    : 0;
      AltKey(letter);
      EXPECT_EQ(clicks, 1);
      EXPECT_EQ(OpenMenu(), nullptr) << "a menu opened instead";
      if (control->Kind() == vb::ControlKind::CheckBox) {
        static_cast<vb::CheckBox*>(control)->SetValue(value);
      }
      control->Click = kept;
    }
    ASSERT_TRUE(HasKeyboard(*form));
    // The letters no control of the window shows open its menus, or the main window's.
    std::vector<vb::Form*> menuForms = {form};
    if (ViewOf(*form).InFrame()) menuForms.push_back(&lunor::frmMIDI());
    std::map<char, bool> tried;
    for (vb::Form* owner : menuForms) {
      for (vb::Control* menu : owner->Controls()) {
        const char letter = AccessLetter(*menu);
        if (menu->Kind() != vb::ControlKind::Menu || !letter || !menu->Reachable() ||
            controls.count(letter) || tried[letter]) {
          continue;
        }
        tried[letter] = true;
        SCOPED_TRACE(std::string("Alt+") + letter + " " + Describe(*menu));
        AltKey(letter);
        QMenu* open = OpenMenu();
        ASSERT_NE(open, nullptr) << "no menu opened";
        EXPECT_EQ(open->menuAction()->text().remove(u'&'),
                  QString::fromStdString(menu->Caption()).remove(u'&'));
        // Esc closes the menu, and a second Esc leaves the menu bar, as a person does.
        QTest::keyClick(open, Qt::Key_Escape);
        Settle();
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
          QTest::keyClick(bar, Qt::Key_Escape);
          Settle();
        }
      }
    }
    face::QtFace::Instance().Deliver([form] { form->Hide(); });
    Settle();
  }
  face::QtFace::Instance().Deliver([] { lunor::frmGraph().Show(); });
  Settle();
}

// In the ripple table Alt+C presses its "&Continue" while the keyboard is in the table; the plot
// then has the keyboard, and the graph's menu that shared the letter opens with its own. (That
// Esc then gives the keys back to the graph shows on a real display: QtXServerTest.)
TEST_F(QtAccessKeysTest, AltCInTheRippleTablePressesContinue) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const auto shown = [](vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget && widget->isVisible();
  };
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(lunor::frmGraph()); },
              [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [shown] { return NoBox() && shown(lunor::frmGraph().fmeIRip); },
              [] {
                TypeInto(lunor::frmGraph().cmbF(0), "100 kHz");
                TypeInto(lunor::frmGraph().cmbI(0), "500 mA");
                TypeInto(lunor::frmGraph().cmbF(1), "");  // leaving the current box evaluates it
              });
  person.Then("the row's power, the keyboard in the table",
              [shown] { return NoBox() && shown(lunor::frmGraph().txtPwr(0)); }, [] {
                ASSERT_EQ(QApplication::focusWidget()->window(),
                          ViewOf(lunor::frmGraph()).Outer()->window());
                Type(Qt::Key_C, Qt::AltModifier);
                EXPECT_EQ(OpenMenu(), nullptr) << "a menu opened instead";
              });
  person.Then("combined ripple plot",
              [shown] {
                return NoBox() && lunor::PlotType == "iRipple" && !shown(lunor::frmGraph().fmeIRip);
              },
              [] {
                // The table's button left with the table: the plot has the keyboard.
                EXPECT_EQ(QApplication::focusWidget(), WidgetOf(lunor::frmGraph().pctPlot));
                Type(Qt::Key_N, Qt::AltModifier);
                QMenu* open = OpenMenu();
                ASSERT_NE(open, nullptr) << "Alt+N opened no menu";
                EXPECT_EQ(open->menuAction()->text().remove(u'&'), "Change Plot");
                QTest::keyClick(open, Qt::Key_Escape);
              });
  // The graph's close box ends the program.
  person.Then("menu closed", [] { return QApplication::activePopupWidget() == nullptr; },
              [] { ViewOf(lunor::frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// In the ceramic window Alt+D presses "&Done" wherever the keyboard is in the window (the list,
// or a control Tab reached): the part is plotted, and the main window's "Defaults" menu, whose
// first letter is the same, stays shut.
class QtAccessKeysPartWindowTest : public QtAccessKeysTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(QtAccessKeysPartWindowTest, AltDPressesDoneWhereverTheKeyboardIs) {
  const int tabs = GetParam();
  Accept();
  auto where = std::make_shared<std::string>();
  Person person;
  PastTheSplash(person);
  ToTheCeramicListByKeys(person, [tabs, where] {
    Type(Qt::Key_Down);
    ASSERT_GE(lunor::frmCermCVD().lstCapList.ListIndex(), 0);
    for (int i = 0; i < tabs; ++i) Type(Qt::Key_Tab);
    ASSERT_TRUE(HasKeyboard(lunor::frmCermCVD()));
    vb::Control* focused = lunor::frmCermCVD().ActiveControl();
    ASSERT_NE(focused, nullptr);
    *where = focused->Name();
    if (tabs > 0) {
      EXPECT_NE(focused, &lunor::frmCermCVD().lstCapList);
    }
    Type(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(OpenMenu(), nullptr) << "a menu opened instead, keyboard on " << *where;
  });
  person.Then("graph of the part", [] {
    return NoBox() && HasKeyboard(lunor::frmGraph()) && lunor::PieceCount == 1;
  }, [] {
    EXPECT_FALSE(OnScreen(lunor::frmCermCVD()));
    Type(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{}) << "keyboard on " << *where;
}

INSTANTIATE_TEST_SUITE_P(ListAndTabStops, QtAccessKeysPartWindowTest, ::testing::Values(0, 1, 2, 4));

}  // namespace
}  // namespace qttest
