// Random roads through the graph and the part windows. A sequence of a person's steps is drawn at
// random, each step taken through the windows as a person takes it, with real clicks and keys,
// by each of its roads (the mouse on the menus, the menus' letters, the shortcut key) and each
// answer to the questions on the way (Yes and No, OK and Cancel, Esc):
// - the parts placed: given at start, typed into the chooser's box (also the chooser Add Plot
//   opens), picked in each part window from listings of every family;
// - Add Plot of each kind (a level or temperature above what the part takes insisted on, the
//   derating question declined), Delete Plot, Ctrl+Shift+Delete, the pieces in parallel,
//   Combine Impedance, a legend pick, Choose Another, Run Another, Start Over, Esc, the batch
//   window and back;
// - each Temp Adj. and Bias Change item and Custom (at the edges of the ranges and ratings),
//   Power Rise, Add RL, the AC source resistance, the parameter editor;
// - each plot type, Frequency Range looked at and changed, Grid Lines, the ripple table, the
//   curve export and the prints (into a PDF file).
// After every step what the person sees is held against the model of what the person chose
// (random_roads_fixture.h):
// - the parts plotted with their pieces, their order and the one selected, each modelled at the
//   temperature and bias the title names (in a comparison of temperatures or bias levels at its
//   own, as the legend names it), none above what it takes (the table of
//   random_roads_ceilings_fixture.h) unless the person insisted, with the added resistance,
//   inductance, AC source resistance and edits the person gave it, the power rise in force, the
//   plot type, the sweep and the grid lines;
// - every message the README promises, and none of them where nothing calls for it;
// - Temp Adj. and Bias Change check exactly one item, the one that names the plot's temperature
//   and bias (the person's choice where two do), and in a comparison of temperatures or bias
//   levels its menu is grey with none checked; every item the plotted parts allow is enabled,
//   the File menu names the selected part's family; a dialog opened (Frequency Range, Grid
//   Lines, the pieces, Power Rise, Custom temperature and bias) shows the plot's values;
// - the read-out shows the selected curve's values at the frequency it names;
// - the temperature note, the AC resistance label, the edited-parameters mark and " Vdc" stand
//   exactly while their condition holds; the combined curve is the parts' impedances in
//   parallel;
// - every plotted part's curves, every value a print or an export wrote (read back by pdftotext
//   and tests/support/read_export.py) and every power the ripple table shows are those of the
//   same part typed alone into a freshly started program and modelled at the conditions the
//   model gives it.
// A failure shrinks to the fewest steps that show it. CI runs a fixed seed and a bounded count;
// scripts/random-roads runs as many as asked from any seed, and RC_PARAMS="reproduce=..." (printed
// with a failure) replays one.

// The window fixtures first: their forms name the forms layer's Timer class, which the language
// layer's Timer function (included by the program folder's helpers) would hide.
#include "qt/part_windows_fixture.h"
#include "qt/road_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <complex>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <typeinfo>
#include <cxxabi.h>
#include <sstream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "core/TypedNumber.h"
#include "core/SpiceMain_Varaibles.h"
#include "frontend/qt/Convert.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "platform/vb/Convert.h"
#include "random_roads_fixture.h"
#include "selection/frmCapType.h"
#include "support/export_reader.h"
#include "support/run_tool.h"

namespace qttest::roads {

// What is checked, by kind. Kinds may be left out for a run (RANDOM_ROADS_SKIP="bias-items,rise"),
// to see what else a road shows while one fault is known.
//
// FOUND_BY_RANDOM_ROADS_NOT_MENDED: faults this test finds, named here by the kind of check
// they fail and left out until their mend; while one is left out, the roads that show its
// fault are not drawn.
const std::vector<std::string> kFoundNotMended = {};

bool On(const std::string& kind) {
  static const std::vector<std::string> skipped = [] {
    std::vector<std::string> out = kFoundNotMended;
    if (const char* env = std::getenv("RANDOM_ROADS_SKIP")) {
      std::stringstream list(env);
      for (std::string k; std::getline(list, k, ',');) out.push_back(k);
    }
    if (const char* env = std::getenv("RANDOM_ROADS_ALL")) {
      if (std::string(env) == "1") {
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(kFoundNotMended.size()));
      }
    }
    return out;
  }();
  return std::find(skipped.begin(), skipped.end(), kind) == skipped.end();
}

namespace {

using lunor::frmGraph;

// ---- The person's hands: the road fixture's steps, used from the commands below

struct Hands : PartWindowRoadTest {
  void TestBody() override {}
  using PartWindowRoadTest::ChooserReady;
  using PartWindowRoadTest::EndProgram;
  using PartWindowRoadTest::GraphReady;
  using PartWindowRoadTest::Legend;
  using PartWindowRoadTest::TypeIntoTheBox;
  using RoadTest::Answer;
  using RoadTest::AnswerInputBox;
  using RoadTest::ChooseMenuOf;
  using RoadTest::Click;
  using RoadTest::ClickAt;
  using RoadTest::ClickEntry;
  using RoadTest::DoubleClick;
  using RoadTest::HasKeyboard;
  using RoadTest::InputBoxReady;
  using RoadTest::NoBox;
  using RoadTest::OnScreen;
  using RoadTest::OpenBox;
  using RoadTest::PastTheSplash;
  using RoadTest::Retype;
  using RoadTest::StartProgram;
  using RoadTest::Type;
  using RoadTest::TypeInto;
  using RoadTest::TypeText;
  using RoadTest::WidgetOf;
};

// The program folder the roads run in, made once, and the folder the curve exports go into.
const std::string& RoadFolder() {
  static auto* folder = new testsupport::TempFolder("lunor_random_roads");
  static const std::string path = folder->path();
  return path;
}
std::string ExportFolder() { return RoadFolder() + "/Curves"; }
std::string PrintFile() { return RoadFolder() + "/print.pdf"; }

// What a print or an export wrote, read back by an outside reader, to be held against the parts
// alone once the road is over: per slot its values at the frequencies written.
struct WrittenValues {
  int step;
  std::string command;
  std::string what;  // "print" or "export"
  std::vector<Slot> plotSlots;  // the model's plotSlots the values belong to, in order
  std::vector<std::vector<std::pair<double, double>>> impedance;  // per slot: (Hz, ohm)
  float fstart, fstop;
  Model model;       // the plot's conditions
  double tolerance;  // relative: the digits written
};

// A power the ripple table shows, for the selected part at a frequency and current.
struct TablePower {
  int step;
  std::string command;
  Slot slot;
  double hz, amps, watts;
  float fstart, fstop;
  Model model;
};

// What the road has seen so far, shared by its steps.
struct Seen {
  int step = 0;                       // the step being taken, from 1
  std::string command;                // what it is
  std::vector<std::string> messages;  // the messages answered on the way
  std::size_t messagesBefore = 0;  // the messages of the steps before this one
  bool cutShort = false;  // the road ended at a fault of a kind left out
  std::string readOutKind = "read-out";  // the kind the read-out's check counts as this step
  // What each step left plotted, read for the curves afterwards: per step the model and each
  // slot's curves.
  struct Plot {
    int step;
    std::string command;
    Model model;
    std::vector<Curves> curves;
    float fstart, fstop;
    Model shown;  // the conditions the program modelled, read from its plotSlots
  };
  std::vector<Plot> plots;
  std::vector<WrittenValues> written;
  std::vector<TablePower> powers;
  // An export refused, or written, with the plots it was to hold: refused exactly when the
  // model of one of them, alone at its conditions, gives a value no file holds.
  struct Export {
    int step;
    std::string command;
    Model model;
    std::vector<Slot> plotSlots;
    float fstart, fstop;
    bool refused;
  };
  std::vector<Export> exports;
};

// Where a failure happened, for the report, with the messages the step answered.
std::string At(const Seen& seen) {
  std::string at = "after step " + std::to_string(seen.step) + " (" + seen.command + ")";
  for (std::size_t i = seen.messagesBefore; i < seen.messages.size(); ++i) {
    at += " [said: " + seen.messages[i] + "]";
  }
  return at;
}

// Two values alike to the digits the program keeps, or to a share `rel` of either.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(std::fabs(a), std::fabs(b)) + 1e-6; }
bool Near(double a, double b, double rel) {
  return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + 1e-12;
}

// The road being built: the person's steps, the command line the program starts with, and what
// the steps have seen.
struct Road {
  Person& person;
  std::vector<std::string> commandLine;
  std::shared_ptr<Seen> seen;
};

// A message box's title and text as the road keeps it.
std::string Said(QMessageBox* box) {
  return box->windowTitle().toStdString() + ": " + box->text().toStdString();
}

// ---- Steps every command takes

// Until `done` holds with the graph in front, the keyboard in it and no menu open, every message
// box on the way answered (OK, or Yes to the question whether to derate a tantalum part's bias
// at a hot temperature) and kept.
void UntilGraph(Road& road, const std::string& what, std::function<bool()> done = [] { return true; }) {
  auto seen = road.seen;
  // Up to a message for each of the ripple plot's ten frequencies (a model far past its
  // temperature range, with no positive ESR there), and a few more on the way.
  for (int i = 0; i < 14; ++i) {
    road.person.Then(what + ", or a message on the way", [done] {
      return Hands::OpenBox() != nullptr ||
             (!QApplication::activePopupWidget() && Hands::OnScreen(frmGraph()) && done());
    }, [seen] {
      if (QMessageBox* box = Hands::OpenBox()) {
        seen->messages.push_back(Said(box));
        if (box->button(QMessageBox::Ok)) {
          Hands::Answer(QMessageBox::Ok);
        } else if (box->windowTitle() == "Voltage derating recommended.") {
          Hands::Answer(QMessageBox::Yes);
        } else {
          ADD_FAILURE() << At(*seen) << ": a question nobody asked for: "
                        << box->windowTitle().toStdString() << " / " << box->text().toStdString();
          Hands::Answer(QMessageBox::No);
        }
        return;
      }
      Hands::WidgetOf(frmGraph().pctPlot)->window()->activateWindow();
    });
  }
  road.person.Then(what, [done] { return Hands::GraphReady() && done(); }, [] {});
}

// Messages answered OK on the way to `ready`.
void UntilReady(Road& road, const std::string& what, std::function<bool()> ready) {
  auto seen = road.seen;
  // The window a box stood over has the keyboard again once the box is answered, as a window
  // manager gives it back (the offscreen platform leaves no window active).
  auto under = std::make_shared<QPointer<QWidget>>();
  for (int i = 0; i < 4; ++i) {
    road.person.Then(what + ", or a message on the way",
                     [ready] { return Hands::OpenBox() != nullptr || ready(); }, [seen, under] {
                       if (QMessageBox* box = Hands::OpenBox()) {
                         seen->messages.push_back(Said(box));
                         if (box->parentWidget()) {
                           *under = box->parentWidget()->window();
                         } else if (Hands::OnScreen(frmGraph())) {
                           *under = Hands::WidgetOf(frmGraph().pctPlot)->window();
                         }
                         Hands::Answer(QMessageBox::Ok);
                         return;
                       }
                       if (!QApplication::activeWindow() && *under && (*under)->isVisible()) {
                         (*under)->activateWindow();
                       }
                     });
  }
}

// The question titled `title` on screen, answered with `button` by the road drawn (Esc and the
// close box only where `button` is the question's way out) and kept.
enum class Asked;
void AnswerBy(QMessageBox::StandardButton button, Asked by);
void AnswerQuestion(Road& road, const std::string& title, QMessageBox::StandardButton button,
                    Asked by);
void AnswerQuestion(Road& road, const std::string& title, QMessageBox::StandardButton button);

// ---- The roads to a command: the mouse on the menus, the menus' letters, the shortcut key

enum class How { Mouse, Letters, Keys };
inline const char* HowName(How h) {
  return h == How::Mouse ? "mouse" : h == How::Letters ? "letters" : "keys";
}
How DrawHow() { return *rc::gen::element(How::Mouse, How::Letters, How::Keys); }

// The letter a caption marks with "&" (upper case), or 0; a menu of the bar without one opens
// with its first letter.
char MarkedLetter(const std::string& caption, bool barMenu) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    if (std::isalnum(static_cast<unsigned char>(caption[i + 1])) && caption[i + 2] != ' ') {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
  }
  if (!barMenu) return 0;
  for (char c : caption) {
    if (std::isalnum(static_cast<unsigned char>(c))) return static_cast<char>(std::toupper(c));
  }
  return 0;
}

// The Qt key of a program key code, 0 for none.
Qt::Key QtKeyOf(vb::Integer keyCode) {
  static const std::vector<int> candidates = [] {
    std::vector<int> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) keys.push_back(k);
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) keys.push_back(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) keys.push_back(k);
    keys.insert(keys.end(), {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Escape});
    return keys;
  }();
  for (int k : candidates) {
    if (face::KeyCodeOf(k, {}) == keyCode) return static_cast<Qt::Key>(k);
  }
  return static_cast<Qt::Key>(0);
}
Qt::KeyboardModifiers QtModifiersOf(vb::Integer shift) {
  Qt::KeyboardModifiers m;
  if (shift & vb::vbShiftMask) m |= Qt::ShiftModifier;
  if (shift & vb::vbCtrlMask) m |= Qt::ControlModifier;
  if (shift & vb::vbAltMask) m |= Qt::AltModifier;
  return m;
}

// The road a command takes: the one drawn where the item has it, else the mouse. Items name
// their shortcut in their caption when the menu does not hold it ("Shift+M").
How Resolved(const vb::Menu& title, const vb::Menu& item, How how) {
  if (how == How::Letters && (!MarkedLetter(title.Caption(), true) ||
                              !MarkedLetter(item.Caption(), false))) {
    return How::Mouse;
  }
  if (how == How::Keys && item.Shortcut().KeyCode == 0) return How::Mouse;
  return how;
}

// A menu item chosen by the road drawn. An item the model offers but the program shows grey is
// a fault of the kind named; where that kind is left out, the road ends there.
void FromTheGraph(Road& road, const vb::Menu& title, const vb::Menu& item, How how = How::Mouse,
                  const std::string& kind = "menus") {
  auto seen = road.seen;
  road.person.Then("the graph, for " + item.Caption(), [] { return Hands::GraphReady(); },
                   [&title, &item, how, kind, seen] {
                     if (!title.Enabled() || !item.Enabled()) {
                       if (On(kind)) {
                         ADD_FAILURE() << At(*seen) << ": " << title.Caption() << " > "
                                       << item.Caption() << " is grey";
                       }
                       seen->cutShort = true;
                       face::QtFace::Instance().EndProgram();
                       return;
                     }
                     switch (Resolved(title, item, how)) {
                       case How::Mouse: Hands::ChooseMenuOf(frmGraph(), title, item); break;
                       case How::Letters:
                         Hands::Type(static_cast<Qt::Key>(MarkedLetter(title.Caption(), true)),
                                     Qt::AltModifier);
                         break;
                       case How::Keys:
                         Hands::Type(QtKeyOf(item.Shortcut().KeyCode),
                                     QtModifiersOf(item.Shortcut().Shift));
                         break;
                     }
                   });
  // By the letters: the item's own once its menu has dropped down.
  road.person.Then("the menu dropped down, for " + item.Caption(),
                   [&title, &item, how] {
                     return Resolved(title, item, how) != How::Letters ||
                            qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
                   },
                   [&title, &item, how] {
                     if (Resolved(title, item, how) != How::Letters) return;
                     QWidget* menu = QApplication::activePopupWidget();
                     ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr)
                         << "Alt+" << MarkedLetter(title.Caption(), true) << " opened no menu";
                     QTest::keyClick(menu,
                                     static_cast<Qt::Key>(MarkedLetter(item.Caption(), false)));
                   });
}

// A key of the graph's own (no menu holds it).
void GraphKey(Road& road, const std::string& what, Qt::Key key, Qt::KeyboardModifiers mods) {
  road.person.Then("the graph, for " + what, [] { return Hands::GraphReady(); }, [key, mods] { Hands::Type(key, mods); });
}

// The ways a person leaves a dialog: its button clicked, or pressed by its letter; Return (the
// keyboard taken to the button, by the dialog's own Return where it steps from box to box, else
// by Tab, then Return on it); Esc; its close box (a close event sent to the window as the window
// system sends it); Alt+F4 typed into it. The close box and Alt+F4 take the road Esc takes.
enum class LeaveBy { Click, Letter, Return, Esc, CloseBox, AltF4 };
inline const char* LeaveByName(LeaveBy l) {
  switch (l) {
    case LeaveBy::Click: return "its button";
    case LeaveBy::Letter: return "its button's letter";
    case LeaveBy::Return: return "Return";
    case LeaveBy::Esc: return "Esc";
    case LeaveBy::CloseBox: return "its close box";
    case LeaveBy::AltF4: return "Alt+F4";
  }
  return "";
}
LeaveBy DrawLeaveBy() {
  return *rc::gen::element(LeaveBy::Click, LeaveBy::Letter, LeaveBy::Return, LeaveBy::Esc,
                           LeaveBy::CloseBox, LeaveBy::AltF4);
}
// The ways that leave as Esc does (where Esc is not the button's own road).
bool LeavesAsEsc(LeaveBy l) {
  return l == LeaveBy::Esc || l == LeaveBy::CloseBox || l == LeaveBy::AltF4;
}
// The dialog `form` on screen with the keyboard, left by `by`; `button` the button its way out
// names, `letter` that button's letter (0: none, its click instead).
void LeaveDialog(vb::Form& form, vb::CommandButton& button, char letter, LeaveBy by) {
  switch (by) {
    case LeaveBy::Click: Hands::Click(button); return;
    case LeaveBy::Letter:
      if (letter == 0) {
        Hands::Click(button);
      } else {
        Hands::Type(static_cast<Qt::Key>(letter), Qt::AltModifier);
      }
      return;
    case LeaveBy::Esc: Hands::Type(Qt::Key_Escape); return;
    case LeaveBy::CloseBox: {
      QWidget* window = face::QtFace::Instance().ViewOf(form).Outer();
      QCloseEvent close;
      QCoreApplication::sendEvent(window->windowHandle(), &close);
      return;
    }
    case LeaveBy::AltF4: Hands::Type(Qt::Key_F4, Qt::AltModifier); return;
    case LeaveBy::Return: {
      QWidget* target = Hands::WidgetOf(button);
      const bool returnSteps = &form == &static_cast<vb::Form&>(lunor::frmPlots());
      for (int i = 0; i < 40 && Hands::OnScreen(form) && Hands::NoBox(); ++i) {
        Hands::Type(QApplication::focusWidget() == target || returnSteps ? Qt::Key_Return
                                                                         : Qt::Key_Tab);
      }
      return;
    }
  }
}

// How an input box is left: the answer typed, then Enter or its OK clicked; or given up (what
// was typed taken by nothing) by Esc, its Cancel clicked or its close box.
enum class Leave { Enter, OkButton, Esc, CancelButton, CloseBox };
inline const char* LeaveName(Leave l) {
  switch (l) {
    case Leave::Enter: return "Enter";
    case Leave::OkButton: return "OK";
    case Leave::Esc: return "Esc";
    case Leave::CancelButton: return "Cancel";
    case Leave::CloseBox: return "its close box";
  }
  return "";
}
// The way an input box is left, from a step's draw (0..5): taken or given up.
Leave InputLeave(bool givenUp, int way) {
  const Leave taken[] = {Leave::Enter, Leave::Enter, Leave::OkButton};
  const Leave gaveUp[] = {Leave::Esc, Leave::CancelButton, Leave::CloseBox};
  return givenUp ? gaveUp[way % 3] : taken[way % 3];
}
int Uniform(int lo, int hi);
int DrawInputWay() { return Uniform(0, 5); }
// What a step shows of an input box's answer: the value typed (with " (OK)" where OK took it),
// or the way it was given up.
std::string InputShown(bool givenUp, int way, const std::string& value) {
  const Leave l = InputLeave(givenUp, way);
  if (givenUp) return LeaveName(l);
  return value + (l == Leave::OkButton ? " (OK)" : "");
}

// The button of a toolkit dialog's button row in the role given.
QAbstractButton* DialogButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
  return buttons ? buttons->button(which) : nullptr;
}
// A close event sent to a window as the window system sends it for its close box; a window
// inside the main frame is closed by its own close box there.
void CloseBoxOf(QWidget* window) {
  if (!window->isWindow() || !window->windowHandle()) {
    window->close();
    return;
  }
  QCloseEvent close;
  QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// An input box: its text as it opens held against `shown` (when given; the value is of the
// kind named), then `answer` typed and the box left by `leave`.
void AnswerInput(Road& road, const std::string& what, std::optional<float> shown,
                 const std::string& answer, const std::string& kind = "dialogs",
                 Leave leave = Leave::Enter) {
  auto seen = road.seen;
  road.person.Then(what + ": the input box", [] { return Hands::InputBoxReady(); }, [seen, what, shown, answer, kind, leave] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (shown && box && On("dialogs") && On(kind)) {
      const std::string text = box->textValue().toStdString();
      const lunor::TypedNumber typed = lunor::ReadTypedNumber(text);
      EXPECT_TRUE(typed.IsNumber() && std::fabs(typed.value - *shown) <= 1e-4 * std::fabs(*shown) + 1e-6)
          << At(*seen) << ": " << what << " opens showing \"" << text << "\", the plot's value is "
          << *shown;
    }
    switch (leave) {
      case Leave::Enter: Hands::AnswerInputBox(QString::fromStdString(answer)); return;
      case Leave::Esc:
        Hands::Retype(QString::fromStdString(answer));
        Hands::Type(Qt::Key_Escape);
        return;
      case Leave::OkButton:
      case Leave::CancelButton: {
        Hands::Retype(QString::fromStdString(answer));
        QAbstractButton* button = DialogButton(
            box, leave == Leave::OkButton ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        ASSERT_NE(button, nullptr) << At(*seen) << ": " << what << "'s " << LeaveName(leave);
        Hands::ClickAt(button, button->rect().center());
        return;
      }
      case Leave::CloseBox:
        Hands::Retype(QString::fromStdString(answer));
        CloseBoxOf(box);
        return;
    }
  });
}

// How a question is answered: its button clicked, the button's letter, Return once the
// keyboard is on the button (Tab takes it there), Esc or the close box (which answer as the
// question's way out: No, or Cancel where it offers one).
enum class Asked { Click, Letter, Return, Esc, CloseBox };
inline const char* AskedName(Asked a) {
  switch (a) {
    case Asked::Click: return "clicked";
    case Asked::Letter: return "by its letter";
    case Asked::Return: return "by Return";
    case Asked::Esc: return "by Esc";
    case Asked::CloseBox: return "by its close box";
  }
  return "";
}
Asked DrawAsked() {
  return *rc::gen::element(Asked::Click, Asked::Letter, Asked::Return, Asked::Esc, Asked::CloseBox);
}
bool AsksOut(Asked a) { return a == Asked::Esc || a == Asked::CloseBox; }
// The button of the question on screen pressed by the road drawn.
void AnswerBy(QMessageBox::StandardButton button, Asked by) {
  QMessageBox* box = Hands::OpenBox();
  ASSERT_NE(box, nullptr);
  QAbstractButton* pressed = box->button(button);
  ASSERT_NE(pressed, nullptr) << box->text().toStdString();
  // The letter the button's text marks ("&Yes"), if any.
  const QString text = pressed->text();
  const qsizetype amp = text.indexOf(u'&');
  const QChar letter = amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toUpper() : QChar();
  if (by == Asked::Letter && !letter.isNull()) {
    Hands::Type(static_cast<Qt::Key>(letter.unicode()));
    return;
  }
  if (by == Asked::Return || by == Asked::Letter) {
    for (int i = 0; i < 12 && QApplication::focusWidget() != pressed; ++i) Hands::Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pressed) << "Tab never reached " << text.toStdString();
    Hands::Type(Qt::Key_Return);
    return;
  }
  if (by == Asked::Esc) {
    Hands::Type(Qt::Key_Escape);
    return;
  }
  if (by == Asked::CloseBox) {
    CloseBoxOf(box);
    return;
  }
  Hands::ClickAt(pressed, pressed->rect().center());
}

void AnswerQuestion(Road& road, const std::string& title, QMessageBox::StandardButton button,
                    Asked by) {
  auto seen = road.seen;
  auto answered = std::make_shared<QPointer<QMessageBox>>();
  road.person.ThenAnswer("the question \"" + title + "\"", [title] {
    QMessageBox* box = Hands::OpenBox();
    return box && box->windowTitle().toStdString().find(title) != std::string::npos;
  }, [seen, button, by, answered] {
    *answered = Hands::OpenBox();
    seen->messages.push_back(Said(Hands::OpenBox()));
    AnswerBy(button, by);
  });
  // A button pressed by its letter answers a moment later, as it shows itself pressed: the
  // question is gone before the road looks at the screen again.
  road.person.Then("the question \"" + title + "\" answered",
                   [answered] { return !*answered || !(*answered)->isVisible(); }, [] {});
}
void AnswerQuestion(Road& road, const std::string& title, QMessageBox::StandardButton button) {
  AnswerQuestion(road, title, button, Asked::Click);
}

// A click on a list's entry, scrolled into sight first as a person scrolls to it.
void ClickListed(vb::ListBox& list, int row, Qt::KeyboardModifiers modifiers = {}) {
  auto* widget = Hands::WidgetOf<QListWidget>(list);
  ASSERT_NE(widget, nullptr) << list.Name();
  widget->scrollToItem(widget->item(row));
  Hands::ClickEntry(list, row, modifiers);
}

const PartWindow& WindowOf(Family f) {
  return f == Family::Ceramic ? kCeramic : f == Family::Tantalum ? kTantalum : kFilm;
}

// The family's window, once on screen with the keyboard, brought to the listing (its style, body
// and voltage; series, case and voltage; type, size and voltage chosen again where another is),
// then the parts picked: the first with a plain click, or with Ctrl beside the entries the
// window shows highlighted when `beside`, each further one with Ctrl; then Done.
void PickInWindow(Road& road, std::size_t listingIndex, std::vector<std::string> pns, bool beside) {
  const FreshStart::Listing& listing = FreshStart::Instance().ListingOf(listingIndex);
  const Family family = listing.family;
  const PartWindow& w = WindowOf(family);
  const std::vector<int> chosen = listing.chosen;
  const auto windowReady = [&w] {
    return Hands::NoBox() && Hands::OnScreen(w.window()) && Hands::HasKeyboard(w.window());
  };
  // The control that chooses item `k` of the listing, and whether it is chosen.
  struct Choice {
    std::function<vb::Control&()> control;
    std::function<bool()> isChosen;
  };
  std::vector<Choice> choices;
  if (family == Family::Ceramic) {
    const int style = chosen[0], body = chosen[1], volts = chosen[2];
    choices = {{[style]() -> vb::Control& { return lunor::frmCermCVD().CerStyleBut(style); },
                [style] { return lunor::frmCermCVD().CerStyleBut(style).Value(); }},
               {[body]() -> vb::Control& { return lunor::frmCermCVD().CermBody(body); },
                [body] { return lunor::frmCermCVD().CermBody(body).Value(); }},
               {[volts]() -> vb::Control& { return lunor::frmCermCVD().CeVolt(volts); },
                [volts] { return lunor::frmCermCVD().CeVolt(volts).Value(); }}};
  } else if (family == Family::Tantalum) {
    const int series = chosen[0], kase = chosen[1], volts = chosen[2];
    choices = {{nullptr, [series] { return lunor::frmTantCase().lstStyle.ListIndex() == series; }},
               {[kase]() -> vb::Control& { return lunor::frmTantCase().optCase(kase); },
                [kase] { return lunor::frmTantCase().optCase(kase).Value(); }},
               {[volts]() -> vb::Control& { return lunor::frmTantCase().TaVolt(volts); },
                [volts] { return lunor::frmTantCase().TaVolt(volts).Value(); }}};
  } else {
    const int type = chosen[0], size = chosen[1], volts = chosen[2];
    choices = {{[type]() -> vb::Control& { return lunor::frmFilm().ckTyp(type); },
                [type] { return lunor::frmFilm().ckTyp(type).Value(); }},
               {[size]() -> vb::Control& { return lunor::frmFilm().ckSize(size); },
                [size] { return lunor::frmFilm().ckSize(size).Value(); }},
               {[volts]() -> vb::Control& { return lunor::frmFilm().ckVdc(volts); },
                [volts] { return lunor::frmFilm().ckVdc(volts).Value(); }}};
  }
  std::function<bool()> before = [] { return true; };
  for (std::size_t k = 0; k < choices.size(); ++k) {
    const Choice c = choices[k];
    const int series = chosen[0];
    road.person.Then(std::string("the ") + w.name + " window, to choose its listing",
                     [windowReady, before] { return windowReady() && before(); },
                     [c, series] {
                       if (c.isChosen()) return;
                       if (!c.control) {
                         ClickListed(lunor::frmTantCase().lstStyle, series);
                       } else {
                         Hands::Click(c.control());
                       }
                     });
    before = c.isChosen;
  }
  road.person.Then(std::string("the ") + w.name + " window listing the parts to pick",
                   [windowReady, before, &w, pns] {
                     if (!windowReady() || !before()) return false;
                     for (const std::string& pn : pns) {
                       bool listed = false;
                       for (vb::Integer i = 0; i < w.list().ListCount() && !listed; ++i) {
                         listed = PartOfEntry(w, i) == pn;
                       }
                       if (!listed) return false;
                     }
                     return true;
                   },
                   [&w, pns, beside] {
                     bool first = true;
                     for (const std::string& pn : pns) {
                       for (vb::Integer i = 0; i < w.list().ListCount(); ++i) {
                         if (PartOfEntry(w, i) != pn) continue;
                         ClickListed(w.list(), i,
                                     first && !beside ? Qt::KeyboardModifiers{}
                                                      : Qt::ControlModifier);
                         break;
                       }
                       first = false;
                     }
                     Hands::Click(w.done());
                   });
}

// The chooser on screen with the keyboard, then the family's window opened by its button.
void ToTheWindow(Road& road, Family family) {
  const PartWindow& w = WindowOf(family);
  UntilReady(road, "the chooser", [] { return Hands::ChooserReady(); });
  road.person.Then("the chooser, to open a part window", [] { return Hands::ChooserReady(); },
                   [&w] { Hands::Click(w.open()); });
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : " ") + p;
  return text;
}

// The parts typed into the chooser's box, and the graph of them.
void TypeIntoTheChooser(Road& road, const std::vector<std::string>& parts) {
  const std::string text = Joined(parts);
  UntilReady(road, "the chooser", [] { return Hands::ChooserReady(); });
  road.person.Then("the chooser, to type parts", [] { return Hands::ChooserReady(); },
                   [text] { Hands::TypeIntoTheBox(text); });
  UntilGraph(road, "the graph of the parts typed");
}

// ---- The commands

using Command = rc::state::Command<Model, Road>;

// A step of a person: whether it can be taken now (Pre), and the state it leads to is one the
// road may reach.
struct Step : Command {
  void checkPreconditions(const Model& m) const final {
    Pre(m);
  }
  // Only a new plot reads as a fresh start, and only right after it; a look (a legend pick, a
  // dialog left as it was) changes nothing.
  void apply(Model& m) const final {
    m.expect.clear();
    m.allow.clear();
    m.constrainedTo.clear();
    m.deratedTo.clear();
    if (!Looks()) {
      m.asFresh = false;
      if (!ReadsJustAdded()) m.justAddedBeside = false;
    }
    Apply(m);
    CoverThePartsRanges(m);
  }
  virtual void Pre(const Model& m) const = 0;
  virtual void Apply(Model& m) const = 0;
  virtual bool Looks() const { return false; }
  // Whether Apply reads justAddedBeside as the step found it (and clears it itself).
  virtual bool ReadsJustAdded() const { return false; }
  // The way the step takes that RANDOM_ROADS_COUNT counts apart ("left by Esc"), "" for none.
  virtual std::string Variant() const { return ""; }
};

// RANDOM_ROADS_COUNT=1: how many steps of each kind (and way, where a kind names its ways) the
// sequences walked drew, and how many of them were taken to the check after them; printed
// once the property is done.
struct StepCount {
  int drawn = 0, reached = 0;
};
std::map<std::string, StepCount>& StepCounts() {
  static std::map<std::string, StepCount> counts;
  return counts;
}
bool Counting() {
  const char* count = std::getenv("RANDOM_ROADS_COUNT");
  return count && std::string(count) == "1";
}
std::string KindOf(const Command& c) {
  const auto& step = c;
  std::string name = typeid(step).name();
  int status = 0;
  if (char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
    name = plain;
    std::free(plain);
  }
  name = name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
  const auto* own = dynamic_cast<const Step*>(&c);
  const std::string variant = own ? own->Variant() : "";
  return variant.empty() ? name : name + " / " + variant;
}

// A whole number from lo to hi, each as likely (rapidcheck's ranges favour the low end at small
// sizes).
int Uniform(int lo, int hi) {
  std::vector<int> all;
  for (int i = lo; i <= hi; ++i) all.push_back(i);
  return *rc::gen::elementOf(all);
}

// The parts a step places: typed (one to three of the typed parts, now and then with the one the
// catalogue lacks among them), or entries of a family's first listing.
std::vector<std::string> DrawTyped() {
  std::vector<std::string> pool = TypedParts();
  std::vector<std::string> parts;
  // Now and then more than ten numbers: the first ten found are plotted.
  const int count = *rc::gen::weightedElement<int>({{3, 1}, {3, 2}, {3, 3}, {1, 11}, {1, 12}});
  for (int i = 0; i < count; ++i) {
    const int at = Uniform(0, static_cast<int>(pool.size()) - 1);
    parts.push_back(pool[static_cast<std::size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  if (Uniform(0, 5) == 0) {
    const int at = Uniform(0, std::min(9, static_cast<int>(parts.size())));
    parts.insert(parts.begin() + at, kMissingPart);
  }
  return parts;
}
std::vector<std::string> Found(const std::vector<std::string>& typed) {
  std::vector<std::string> found;
  for (const std::string& pn : typed) {
    if (pn != kMissingPart) found.push_back(pn);
  }
  return found;
}
// The part the catalogue lacks is told by a message that names it.
void ToldMissing(Model& m, const std::vector<std::string>& typed) {
  if (std::find(typed.begin(), typed.end(), kMissingPart) != typed.end()) m.Expect(kMissingPart);
}
// Parts typed together may be given with the missing one last, unless that road is left out.
void TypedAllowed(const std::vector<std::string>& typed) {
  RC_PRE(!Found(typed).empty());
  RC_PRE(On("missing-part-last") || typed.back() != kMissingPart);
}
// A listing of the family's window (any family when none is asked for), and a part of it.
std::size_t DrawListing(std::optional<Family> family = std::nullopt) {
  std::vector<std::size_t> fitting;
  for (std::size_t i = 0; i < Listings().size(); ++i) {
    if (!family || Listings()[i].family == *family) fitting.push_back(i);
  }
  return *rc::gen::elementOf(fitting);
}
std::string DrawListed(std::size_t listing) {
  return *rc::gen::elementOf(FreshStart::Instance().ListingOf(listing).pns);
}
Family FamilyOfListing(std::size_t listing) { return Listings().at(listing).family; }

// Whether a listing shows one of the plotted parts highlighted.
bool ShowsPlotted(const Model& m, std::size_t listing) {
  for (const std::string& pn : FreshStart::Instance().ListingOf(listing).all) {
    if (m.Plotted(pn)) return true;
  }
  return false;
}

// While a fault left out keeps a piece count in a slot a part selection fills, no such road is
// drawn after pieces were set.
void OnePieceRoad(const Model& m, const std::string& kind) {
  RC_PRE(On(kind) || !m.piecesSet);
}

// A part picked in a window once the graph handed the plot over (Choose Another, Run Another,
// Esc, the batch window): beside the highlighted parts, or in place of the selected one.
// `throughChooser`: the window was opened with the chooser's family button.
void PickedAfterHandOver(Model& m, std::size_t listing, const std::string& pn, bool beside,
                         bool throughChooser = false) {
  m.locked = false;
  if (RipplePlot(m.plotKind)) m.plotKind = PlotKind::ZR;
  if (beside && ShowsPlotted(m, listing)) {
    m.justAddedBeside = m.Count() == 1;
    PlaceBeside(m, pn);
  } else {
    PlaceInstead(m, pn, throughChooser && FamilyOfListing(listing) == Family::Ceramic);
  }
}

// -- At start

struct GivenAtStart : Step {
  std::vector<std::string> parts = DrawTyped();
  void Pre(const Model& m) const override {
    RC_PRE(!m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override {
    NewPlot(m, Found(parts), true);
    ToldMissing(m, parts);
  }
  void run(const Model&, Road& road) const override {
    road.commandLine = parts;
    UntilGraph(road, "the graph of the parts given at start");
  }
  void show(std::ostream& os) const override { os << "Given at start: " << Joined(parts); }
};

struct TypedAtStart : Step {
  std::vector<std::string> parts = DrawTyped();
  void Pre(const Model& m) const override {
    RC_PRE(!m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override {
    NewPlot(m, Found(parts), true);
    ToldMissing(m, parts);
  }
  void run(const Model&, Road& road) const override {
    Hands::PastTheSplash(road.person);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override { os << "Typed at start: " << Joined(parts); }
};

struct PickedAtStart : Step {
  std::size_t listing = DrawListing();
  std::vector<std::string> parts = [this] {
    std::vector<std::string> pool = FreshStart::Instance().ListingOf(listing).pns;
    std::vector<std::string> out;
    const int count = Uniform(1, static_cast<int>(pool.size()));
    for (int i = 0; i < count; ++i) {
      const int at = Uniform(0, static_cast<int>(pool.size()) - 1);
      out.push_back(pool[static_cast<std::size_t>(at)]);
      pool.erase(pool.begin() + at);
    }
    return out;
  }();
  void Pre(const Model& m) const override {
    RC_PRE(!m.started && !parts.empty());
  }
  // Done places the parts in the list's order.
  std::vector<std::string> InListOrder() const {
    std::vector<std::string> out;
    for (const std::string& pn : FreshStart::Instance().ListingOf(listing).all) {
      if (std::find(parts.begin(), parts.end(), pn) != parts.end() &&
          std::find(out.begin(), out.end(), pn) == out.end()) {
        out.push_back(pn);
      }
    }
    return out;
  }
  void Apply(Model& m) const override { NewPlot(m, InListOrder(), true, true); }
  void run(const Model&, Road& road) const override {
    Hands::PastTheSplash(road.person);
    ToTheWindow(road, FamilyOfListing(listing));
    PickInWindow(road, listing, parts, false);
    UntilGraph(road, "the graph of the parts picked");
  }
  void show(std::ostream& os) const override {
    os << "Picked at start in the " << FamilyName(FamilyOfListing(listing)) << " window: "
       << Joined(parts);
  }
};

// -- New plots and the part windows

struct StartOverTyped : Step {
  std::vector<std::string> parts = DrawTyped();
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override {
    NewPlot(m, Found(parts), true);
    ToldMissing(m, parts);
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuStartOver, how);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override {
    os << "Start Over (" << HowName(how) << "), typed: " << Joined(parts);
  }
};

struct StartOverPicked : Step {
  std::size_t listing = DrawListing();
  std::string pn = DrawListed(listing);
  How how = DrawHow();
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override { NewPlot(m, {pn}, true); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuStartOver, how);
    ToTheWindow(road, FamilyOfListing(listing));
    PickInWindow(road, listing, {pn}, false);
    UntilGraph(road, "the graph of the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Start Over (" << HowName(how) << "), picked: " << pn;
  }
};

struct ChooseAnotherTyped : Step {
  std::vector<std::string> parts = DrawTyped();
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started);
    TypedAllowed(parts);
    OnePieceRoad(m, "one-piece-of-a-part-typed");
    RC_PRE(On("new-plot-uncombined") || !m.combined);
  }
  void Apply(Model& m) const override {
    NewPlot(m, Found(parts), false);
    ToldMissing(m, parts);
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunAnother, how);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override {
    os << "Choose Another (" << HowName(how) << "), typed: " << Joined(parts);
  }
};

// Whether a part may be picked now: not plotted; beside the others only where the plot compares
// parts (or shows one), else in place of the selected one.
void PickAllowed(const Model& m, std::size_t listing, const std::string& pn, bool beside) {
  RC_PRE(m.started && !m.Plotted(pn));
  RC_PRE(m.mode != Mode::Bias || On("part-in-place-of-bias-levels"));
  // Kinds of road that may be left out by name: a part in place of a part at several
  // temperatures, or in place of the first of several parts.
  RC_PRE(m.mode != Mode::Temps || On("part-in-place-of-temperatures"));
  const bool replaces = !(beside && ShowsPlotted(m, listing));
  if (replaces) RC_PRE(m.Count() == 1 || m.sel != 1 || On("part-in-place-of-the-first"));
  if (beside) RC_PRE((m.mode == Mode::One || m.mode == Mode::Parts) && m.Count() < 10);
  OnePieceRoad(m, "one-piece-of-a-part-picked");
}

struct ChooseAnotherPicked : Step {
  std::size_t listing = DrawListing();
  std::string pn = DrawListed(listing);
  bool beside = *rc::gen::arbitrary<bool>();
  How how = DrawHow();
  void Pre(const Model& m) const override { PickAllowed(m, listing, pn, beside); }
  void Apply(Model& m) const override { PickedAfterHandOver(m, listing, pn, beside, true); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunAnother, how);
    ToTheWindow(road, FamilyOfListing(listing));
    PickInWindow(road, listing, {pn}, beside);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Choose Another (" << HowName(how) << "), "
       << (beside ? "beside the plotted parts: " : "picked: ") << pn;
  }
};

// Run Another (Ctrl+A) and Esc go to the window of the selected part's family.
struct RunAnotherPicked : Step {
  explicit RunAnotherPicked(const Model& m)
      : listing(DrawListing(m.started ? FamilyOf(m.Selected().pn) : Family::Ceramic)),
        pn(DrawListed(listing)) {}
  std::size_t listing;
  std::string pn;
  bool beside = *rc::gen::arbitrary<bool>();
  How how = DrawHow();
  void Pre(const Model& m) const override {
    PickAllowed(m, listing, pn, beside);
    RC_PRE(FamilyOf(m.Selected().pn) == FamilyOfListing(listing));
  }
  void Apply(Model& m) const override { PickedAfterHandOver(m, listing, pn, beside); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunSame, how);
    PickInWindow(road, listing, {pn}, beside);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Run Another (" << HowName(how) << "), "
       << (beside ? "beside the plotted parts: " : "picked: ") << pn;
  }
};

// A part picked beside the one part plotted makes a comparison in one Done, as parts picked
// together do: Esc right after it goes back to choose again, the first part staying.
bool AsPlacedAtOnce(const Model& m) { return m.justPlacedSeveral || m.justAddedBeside; }

struct EscPicked : Step {
  explicit EscPicked(const Model& m)
      : listing(DrawListing(m.started ? FamilyOf(m.plot[AsPlacedAtOnce(m) ? 0 : m.sel - 1].pn)
                                      : Family::Ceramic)),
        pn(DrawListed(listing)) {}
  std::size_t listing;
  std::string pn;
  bool beside = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override {
    RC_PRE(m.started);
    // Esc in a ripple plot gives way to the impedance plot before the part window.
    Model after = m;
    after.justPlacedSeveral = AsPlacedAtOnce(m);
    BackToTheFirst(after);
    PickAllowed(after, listing, pn, beside);
    RC_PRE(FamilyOf(after.Selected().pn) == FamilyOfListing(listing));
    RC_PRE(!(AsPlacedAtOnce(m) && beside));
  }
  bool ReadsJustAdded() const override { return true; }
  void Apply(Model& m) const override {
    m.justPlacedSeveral = AsPlacedAtOnce(m);
    m.justAddedBeside = false;
    BackToTheFirst(m);
    PickedAfterHandOver(m, listing, pn, beside);
  }
  void run(const Model&, Road& road) const override {
    GraphKey(road, "Esc", Qt::Key_Escape, {});
    PickInWindow(road, listing, {pn}, beside);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Esc, " << (beside ? "beside the plotted parts: " : "picked: ") << pn;
  }
};

// The parameter editor opened (Ctrl+J) and an ESL typed into its box, not taken by OK; the graph
// clicked and left by Esc for the part window, a part picked there. The editor goes with the
// plot it stood beside, taking nothing: the part keeps its own ESL.
struct EscWithEditorOpen : EscPicked {
  explicit EscWithEditorOpen(const Model& m) : EscPicked(m) {}
  float nH = *rc::gen::element(0.2f, 1.5f, 3.0f);
  void run(const Model& m, Road& road) const override {
    GraphKey(road, "the parameter editor", Qt::Key_J, Qt::ControlModifier);
    road.person.Then("the parameter editor",
                     [] { return Hands::NoBox() && Hands::OnScreen(lunor::frmParm()); },
                     [] { Hands::Click(lunor::frmParm().txtParm(4)); });
    const std::string text = vb::CStr(nH);
    road.person.Then("the ESL box with the keyboard", [] {
      auto* box = Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
      return box && box->hasFocus();
    }, [text] {
      Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
      Hands::TypeText(QString::fromStdString(text));
      QWidget* plot = Hands::WidgetOf(frmGraph().pctPlot);
      Hands::ClickAt(plot, QPoint(plot->width() / 2, plot->height() / 2));
      // The window system gives the window clicked into the keyboard (the offscreen platform
      // leaves that to its windows).
      plot->window()->activateWindow();
    });
    EscPicked::run(m, road);
  }
  void show(std::ostream& os) const override {
    os << "The parameter editor left open with ESL " << nH << " typed, the graph clicked; ";
    EscPicked::show(os);
  }
};

// Through the batch window (opened from the chooser, left by Quit) to a part window, which
// starts anew: the part picked takes the selected part's place.
struct BatchWindowAndBack : Step {
  std::size_t listing = DrawListing();
  std::string pn = DrawListed(listing);
  void Pre(const Model& m) const override { PickAllowed(m, listing, pn, false); }
  void Apply(Model& m) const override { PickedAfterHandOver(m, listing, pn, false, true); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunAnother);
    UntilReady(road, "the chooser", [] { return Hands::ChooserReady(); });
    road.person.Then("the chooser, for the batch window", [] { return Hands::ChooserReady(); },
                     [] { Hands::Type(Qt::Key_M, Qt::AltModifier); });
    road.person.Then("the batch window with the keyboard",
                     [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()); },
                     [] { Hands::Type(Qt::Key_Q, Qt::AltModifier); });
    const PartWindow& w = WindowOf(FamilyOfListing(listing));
    road.person.Then("the chooser again, the batch window gone", [] {
      return Hands::ChooserReady() && !Hands::OnScreen(lunor::frmExcel());
    }, [&w] { Hands::Click(w.open()); });
    PickInWindow(road, listing, {pn}, false);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "The batch window and back, picked: " << pn;
  }
};

// -- Mult Plots

// Add Plot: on a plot of one part the dialog asks what to compare first; its row is chosen with
// a click or its letter.
void AddPlotAsking(Road& road, const Model& m, int row, How how) {
  FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot, how);
  if (m.mode != Mode::One) return;
  road.person.Then("the question what to compare", [] {
    return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots());
  }, [row, how] {
    if (how == How::Mouse) {
      Hands::Click(lunor::frmPlots().chkPlot(row));
    } else {
      const char letters[] = {'P', 'T', 'V'};
      Hands::Type(static_cast<Qt::Key>(letters[row]), Qt::AltModifier);
    }
  });
}

// The read-out after Add Plot of a temperature or bias level counts as a kind of its own.
void ReadOutAfterAddPlot(Road& road) {
  auto seen = road.seen;
  road.person.Then("a plot added", [] { return true; },
                   [seen] { seen->readOutKind = "read-out-after-add-plot"; });
}

// Add Plot is of the frequency and time plots.
void AddPlotAllowed(const Model& m) {
  RC_PRE(m.started && m.Count() < 10 && !RipplePlot(m.plotKind));
}

// Add Plot of another part, picked in its family's window where it is listed.
void AddPartPicked(Road& road, const Model& m, std::size_t listing, const std::string& pn, How how) {
  AddPlotAsking(road, m, 0, how);
  ToTheWindow(road, FamilyOfListing(listing));
  PickInWindow(road, listing, {pn}, false);
  UntilGraph(road, "the graph with the part added");
}

struct AddPlotPart : Step {
  std::size_t listing = DrawListing();
  std::string pn = DrawListed(listing);
  How how = DrawHow();
  void Pre(const Model& m) const override {
    AddPlotAllowed(m);
    RC_PRE(!m.Plotted(pn));
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Parts);
    OnePieceRoad(m, "one-piece-of-a-part-picked");
  }
  void Apply(Model& m) const override {
    m.locked = false;
    PlaceBeside(m, pn);
  }
  void run(const Model& m, Road& road) const override { AddPartPicked(road, m, listing, pn, how); }
  void show(std::ostream& os) const override {
    os << "Add Plot (" << HowName(how) << ") of another part: " << pn;
  }
};

// Part numbers typed into the chooser Add Plot opens join the plot as a window pick does: each
// beside the plotted parts, the plot's conditions within its rating.
struct AddPlotTyped : Step {
  std::vector<std::string> parts = DrawTyped();
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(On("parts-typed-for-an-added-plot"));
    AddPlotAllowed(m);
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Parts);
    TypedAllowed(parts);
    for (const std::string& pn : Found(parts)) RC_PRE(!m.Plotted(pn));
    RC_PRE(m.Count() + static_cast<int>(Found(parts).size()) <= 10);
    OnePieceRoad(m, "one-piece-of-a-part-typed");
  }
  void Apply(Model& m) const override {
    m.locked = false;
    for (const std::string& pn : Found(parts)) PlaceBeside(m, pn);
    const FreshPlot& typed = FreshStart::Instance().Plot(Found(parts));
    (void)typed;
    // The entries are taken in order until ten parts stand: one typed after the tenth, found or
    // not, is left out with the word that the selection stops there.
    int standing = m.Count() - static_cast<int>(Found(parts).size());
    for (const std::string& pn : parts) {
      if (standing >= 10) {
        m.Expect("Selection more than 10 - stopping at 10th.");
        break;
      }
      if (pn == kMissingPart) {
        m.Expect(kMissingPart);
      } else {
        ++standing;
      }
    }
  }
  void run(const Model& m, Road& road) const override {
    AddPlotAsking(road, m, 0, how);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override {
    os << "Add Plot (" << HowName(how) << "), typed into its chooser: " << Joined(parts);
  }
};

// The temperatures Add Plot is given: within the part's range (its edges too), or above its
// highest, insisted on (No to typing another) or given up for one within (Yes), or Esc.
struct AddPlotTemperature : Step {
  explicit AddPlotTemperature(const Model& m) {
    const int most = m.started ? Alone(m.plot[0].pn).maxTemp.at(0) : 125;
    std::vector<int> within = {-55, -20, 0, 50, 85, 105, 125, most};
    within.erase(std::remove_if(within.begin(), within.end(), [most](int t) { return t > most; }),
                 within.end());
    std::vector<int> above;
    for (int t : {110, 135, 160, 185, 210}) {
      if (t > most) above.push_back(t);
    }
    tryAgain = *rc::gen::arbitrary<bool>() && !AsksOut(rangeAsked);
    esc = Uniform(0, 9) == 0;
    if (!above.empty() && Uniform(0, 3) == 0) {
      t = *rc::gen::elementOf(above);
      typedFirst = t;
      if (tryAgain) t = *rc::gen::elementOf(within);
    } else {
      t = *rc::gen::elementOf(within);
      typedFirst = t;
    }
    // Esc and the close box answer the questions No.
    derate = *rc::gen::arbitrary<bool>() && !AsksOut(derateAsked);
  }
  int t = 25, typedFirst = 25;
  bool tryAgain = false, esc = false, derate = true;
  How how = DrawHow();
  int inputWay = DrawInputWay();
  Asked rangeAsked = DrawAsked(), derateAsked = DrawAsked();
  std::string Variant() const override {
    return std::string(LeaveName(InputLeave(esc, inputWay))) + ", questions " +
           AskedName(rangeAsked) + " / " + AskedName(derateAsked);
  }
  bool Above(const Model& m) const { return typedFirst > Alone(m.plot[0].pn).maxTemp.at(0); }
  // The temperature taken: the one typed again after a temperature above the part's highest,
  // where the person chose to.
  int Taken(const Model& m) const { return Above(m) && tryAgain ? t : typedFirst; }
  void Pre(const Model& m) const override {
    AddPlotAllowed(m);
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Temps);
    RC_PRE(On("add-plot-given-up") || !esc);
    RC_PRE(!(Above(m) && tryAgain) || t <= Alone(m.plot[0].pn).maxTemp.at(0));
    for (const Slot& s : m.plot) RC_PRE(s.tempC != Taken(m));
  }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    m.locked = false;
    if (esc) return;
    AddTemperature(m, Taken(m), derate);
  }
  void run(const Model& m, Road& road) const override {
    AddPlotAsking(road, m, 1, how);
    const std::string box = "Additional temperature";
    if (esc) {
      AnswerInput(road, box, std::nullopt, std::to_string(typedFirst), "dialogs",
                  InputLeave(true, inputWay));
      UntilGraph(road, "the graph as it was");
      return;
    }
    AnswerInput(road, box, std::nullopt, std::to_string(typedFirst), "dialogs",
                InputLeave(false, inputWay));
    if (Above(m)) {
      AnswerQuestion(road, "range.", tryAgain ? QMessageBox::Yes : QMessageBox::No, rangeAsked);
      if (tryAgain) AnswerInput(road, box, std::nullopt, std::to_string(t));
    }
    ReadOutAfterAddPlot(road);
    if (AsksToDerate(m, Taken(m))) {
      AnswerQuestion(road, "Voltage derating recommended.",
                     derate ? QMessageBox::Yes : QMessageBox::No, derateAsked);
    }
    UntilGraph(road, "the graph with the temperature added");
  }
  void show(std::ostream& os) const override {
    os << "Add Plot (" << HowName(how) << ") of another temperature: ";
    if (esc) {
      os << LeaveName(InputLeave(true, inputWay));
      return;
    }
    os << InputShown(false, inputWay, std::to_string(typedFirst));
    if (typedFirst != t) os << ", typed again: " << t;
    os << " (questions " << AskedName(rangeAsked) << ", " << AskedName(derateAsked) << ")";
    if (!derate) os << ", bias kept above the derating";
  }
};

// The lowest ceiling of the plotted parts: the highest level Add Plot's question offers.
float LowestCeiling(const Model& m) {
  float lowest = 1e9f;
  for (const Slot& s : m.plot) lowest = std::min(lowest, Ceiling(s));
  return lowest;
}

// The bias levels Add Plot is given: within what the part takes (exactly that too), or above,
// insisted on (No to typing another) or given up for one within (Yes), or Esc.
struct AddPlotBias : Step {
  explicit AddPlotBias(const Model& m) {
    const float lowest = m.started ? LowestCeiling(m) : 10;
    std::vector<std::string> within = {"0", "0.5", "1", "2.5", "3.8", "8", "12", "40",
                                       vb::CStr(lowest)};
    within.erase(std::remove_if(within.begin(), within.end(),
                                [lowest](const std::string& v) { return Value(v) > lowest; }),
                 within.end());
    const std::vector<std::string> above = {vb::CStr(std::round(lowest * 12) / 10 + 0.5f), "60"};
    tryAgain = *rc::gen::arbitrary<bool>() && !AsksOut(rangeAsked);
    esc = Uniform(0, 9) == 0;
    if (Uniform(0, 3) == 0) {
      typedFirst = *rc::gen::elementOf(above);
      text = tryAgain ? *rc::gen::elementOf(within) : typedFirst;
    } else {
      text = *rc::gen::elementOf(within);
      typedFirst = text;
    }
  }
  static float Value(const std::string& text) {
    return static_cast<float>(lunor::ReadTypedNumber(text).value);
  }
  std::string text = "0", typedFirst = "0";
  bool tryAgain = false, esc = false;
  How how = DrawHow();
  int inputWay = DrawInputWay();
  Asked rangeAsked = DrawAsked();
  std::string Variant() const override {
    return std::string(LeaveName(InputLeave(esc, inputWay))) + ", question " + AskedName(rangeAsked);
  }
  bool Above(const Model& m) const {
    return static_cast<double>(lunor::ReadTypedNumber(typedFirst).value) >
           static_cast<double>(LowestCeiling(m));
  }
  // The level taken: the one typed again after a level above what the part takes, where the
  // person chose to.
  std::string Taken(const Model& m) const { return Above(m) && tryAgain ? text : typedFirst; }
  void Pre(const Model& m) const override {
    AddPlotAllowed(m);
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Bias);
    RC_PRE(On("add-plot-given-up") || !esc);
    RC_PRE(!(Above(m) && tryAgain) ||
           static_cast<double>(lunor::ReadTypedNumber(text).value) <=
               static_cast<double>(LowestCeiling(m)));
    for (const Slot& s : m.plot) RC_PRE(s.biasV != Value(Taken(m)));
  }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    m.locked = false;
    if (esc) return;
    AddBias(m, Value(Taken(m)));
  }
  void run(const Model& m, Road& road) const override {
    AddPlotAsking(road, m, 2, how);
    const std::string box = "Additional DC Bias";
    if (esc) {
      AnswerInput(road, box, std::nullopt, typedFirst, "dialogs", InputLeave(true, inputWay));
      UntilGraph(road, "the graph as it was");
      return;
    }
    AnswerInput(road, box, std::nullopt, typedFirst, "dialogs", InputLeave(false, inputWay));
    if (Above(m)) {
      AnswerQuestion(road, "Bias out of range.", tryAgain ? QMessageBox::Yes : QMessageBox::No,
                     rangeAsked);
      if (tryAgain) AnswerInput(road, box, std::nullopt, text);
    }
    ReadOutAfterAddPlot(road);
    UntilGraph(road, "the graph with the bias level added");
  }
  void show(std::ostream& os) const override {
    os << "Add Plot (" << HowName(how) << ") of another bias level: ";
    if (esc) {
      os << LeaveName(InputLeave(true, inputWay));
      return;
    }
    os << InputShown(false, inputWay, typedFirst);
    if (typedFirst != text) os << ", typed again: " << text;
    os << " (question " << AskedName(rangeAsked) << ")";
  }
};

// The multiple-plot dialog opens with the keyboard on its first row a person can reach, at every
// opening (never on the button, where the last opening may have left it).
void KeyboardOnFirstRow(const Seen& seen, const std::string& what) {
  if (!On("dialogs")) return;
  lunor::frmPlotsForm& f = lunor::frmPlots();
  QWidget* first = nullptr;
  for (vb::Integer k = 0; k <= 10 && !first; ++k) {
    if (f.chkPlot(k).Visible() && f.chkPlot(k).Enabled()) first = Hands::WidgetOf(f.chkPlot(k));
  }
  EXPECT_EQ(QApplication::focusWidget(), first)
      << At(seen) << ": " << what << " opens without the keyboard on its first row";
}

// Delete Plot: the rows drawn unticked, then the dialog left by any of its ways (Esc and the close
// box press its Continue, as the button's road).
struct DeletePlot : Step {
  std::vector<bool> keep = *rc::gen::container<std::vector<bool>>(10, rc::gen::arbitrary<bool>());
  bool keepCombined = *rc::gen::arbitrary<bool>();
  How how = DrawHow();
  LeaveBy leave = DrawLeaveBy();
  std::vector<bool> Kept(const Model& m) const {
    return std::vector<bool>(keep.begin(), keep.begin() + m.Count());
  }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() >= 2 && !RipplePlot(m.plotKind));
    const std::vector<bool> k = Kept(m);
    RC_PRE(std::find(k.begin(), k.end(), true) != k.end());
    RC_PRE(std::find(k.begin(), k.end(), false) != k.end() || (m.combined && !keepCombined));
  }
  void Apply(Model& m) const override {
    m.locked = false;
    DeletePlots(m, Kept(m), !m.combined || keepCombined);
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuDelPlot, how);
    const std::vector<bool> k = Kept(m);
    const bool untickCombined = m.combined && !keepCombined;
    const LeaveBy by = leave;
    auto seen = road.seen;
    road.person.Then("the removal dialog", [] {
      return Hands::NoBox() && Hands::OnScreen(lunor::frmPlots()) &&
             Hands::HasKeyboard(lunor::frmPlots());
    }, [k, untickCombined, by, seen] {
      KeyboardOnFirstRow(*seen, "Delete Plot's dialog");
      for (std::size_t i = 0; i < k.size(); ++i) {
        if (!k[i]) Hands::Click(lunor::frmPlots().chkPlot(static_cast<vb::Integer>(i + 1)));
      }
      if (untickCombined) Hands::Click(lunor::frmPlots().chkPlot(0));
      LeaveDialog(lunor::frmPlots(), lunor::frmPlots().cmdCont, 'C', by);
    });
    UntilGraph(road, "the graph with the plots kept",
               [] { return !Hands::OnScreen(lunor::frmPlots()); });
  }
  void show(std::ostream& os) const override {
    os << "Delete Plot (" << HowName(how) << "), keeping";
    for (std::size_t i = 0; i < keep.size(); ++i) {
      if (keep[i]) os << " " << i + 1;
    }
    if (!keepCombined) os << " (the combined curve unticked where shown)";
    os << ", left by " << LeaveByName(leave);
  }
};

// Ctrl+Shift+Delete: the plot the legend selects leaves; the selection stays at its place.
struct DeleteSelected : Step {
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() >= 2);
    RC_PRE(FrequencyPlot(m.plotKind) || SPlot(m.plotKind));
  }
  void Apply(Model& m) const override {
    std::vector<bool> keep(m.plot.size(), true);
    keep[static_cast<std::size_t>(m.sel - 1)] = false;
    const int sel = m.sel;
    DeletePlots(m, keep);
    m.sel = std::min(sel, m.Count());
  }
  void run(const Model&, Road& road) const override {
    GraphKey(road, "Ctrl+Shift+Delete", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    UntilGraph(road, "the graph without the selected plot");
  }
  void show(std::ostream& os) const override { os << "Ctrl+Shift+Delete"; }
};

// Mult Plots > Multiply Each Piece (Shift+M): the selected part's box has the keyboard with its
// count selected; the count typed into the row drawn, then Continue.
struct MultiplyPieces : Step {
  explicit MultiplyPieces(const Model& m)
      : row(Uniform(1, std::max(1, m.Count()))), count(*rc::gen::element(1, 2, 3, 4, 7)) {}
  int row, count;
  How how = DrawHow();
  LeaveBy leave = DrawLeaveBy();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && row <= m.Count() && m.plotKind != PlotKind::Ripple);
  }
  void Apply(Model& m) const override {
    m.plot[static_cast<std::size_t>(row - 1)].pieces = count;
    // A time plot gives way to the impedance plot of the parts with their new counts.
    if (TimePlot(m.plotKind)) m.plotKind = PlotKind::ZR;
    if (count > 1) m.piecesSet = true;
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    // The key is the frequency plots' (Shift+M); the menu's item names it in its caption.
    if (how == How::Keys && (FrequencyPlot(m.plotKind) || SPlot(m.plotKind))) {
      GraphKey(road, "Shift+M", Qt::Key_M, Qt::ShiftModifier);
    } else {
      FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuPieceMultiple,
                   how == How::Keys ? How::Mouse : how);
    }
    auto seen = road.seen;
    const Model before = m;
    const int r = row, n = count;
    const LeaveBy by = leave;
    road.person.Then("the multiples dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots());
    }, [seen, before, r, n] {
      lunor::frmPlotsForm& f = lunor::frmPlots();
      auto* selected = Hands::WidgetOf<QLineEdit>(f.Text1(before.sel));
      if (On("pieces")) {
        for (int s = 1; s <= before.Count(); ++s) {
          EXPECT_EQ(f.Text1(s).Text(), std::to_string(before.plot[static_cast<std::size_t>(s - 1)].pieces))
              << At(*seen) << ": the multiples dialog's row " << s;
        }
        EXPECT_TRUE(selected && selected->hasFocus() && selected->selectedText() == selected->text())
            << At(*seen) << ": the multiples dialog opens without the selected part's count "
            << "selected in its box";
      }
      if (r == before.sel && selected && selected->hasFocus()) {
        Hands::TypeText(QString::number(n));
      } else {
        Hands::Click(f.Text1(r));
        Hands::Retype(QString::number(n));
      }
    });
    road.person.Then("the count typed", [] { return Hands::NoBox(); }, [by] {
      LeaveDialog(lunor::frmPlots(), lunor::frmPlots().cmdCont, 'C', by);
    });
    UntilGraph(road, "the graph with the pieces",
               [] { return !Hands::OnScreen(lunor::frmPlots()); });
  }
  void show(std::ostream& os) const override {
    os << "Multiply Each Piece (" << HowName(how) << "): row " << row << " x" << count
       << ", left by " << LeaveByName(leave);
  }
};

// Combine Impedance (Shift+C), on and off, while parts are compared on the impedance plot.
struct Combine : Step {
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode == Mode::Parts && m.Count() >= 2 && m.plotKind == PlotKind::ZR);
  }
  void Apply(Model& m) const override {
    m.combined = !m.combined;
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    if (how == How::Keys) {
      GraphKey(road, "Shift+C", Qt::Key_C, Qt::ShiftModifier);
    } else {
      FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuCombineZ, how);
    }
    UntilGraph(road, "the graph combined or not");
  }
  void show(std::ostream& os) const override { os << "Combine Impedance (" << HowName(how) << ")"; }
};

struct LegendPick : Step {
  explicit LegendPick(const Model& m) : entry(Uniform(1, std::max(2, m.Count()))) {}
  int entry;
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() >= 2 && entry <= m.Count() && !RipplePlot(m.plotKind));
    RC_PRE(m.monitor);
  }
  void Apply(Model& m) const override { m.sel = entry; }
  bool Looks() const override { return true; }
  void run(const Model&, Road& road) const override {
    const int e = entry;
    road.person.Then("the graph, for its legend", [] { return Hands::GraphReady(); },
                     [e] { Hands::ClickEntry(frmGraph().lstMult, e); });
    UntilGraph(road, "the graph with the part selected", [e] { return lunor::PcSel == e; });
  }
  void show(std::ostream& os) const override { os << "Legend pick: " << entry; }
};

// Up and Down pick the part before or after the selected one in the legend.
struct LegendKeys : Step {
  bool up = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() >= 2 && !RipplePlot(m.plotKind) && m.monitor);
    RC_PRE((up ? m.sel > 1 : m.sel < m.Count()));
  }
  void Apply(Model& m) const override { m.sel += up ? -1 : 1; }
  bool Looks() const override { return true; }
  void run(const Model& m, Road& road) const override {
    const int e = m.sel + (up ? -1 : 1);
    GraphKey(road, up ? "Up" : "Down", up ? Qt::Key_Up : Qt::Key_Down, {});
    UntilGraph(road, "the graph with the part selected", [e] { return lunor::PcSel == e; });
  }
  void show(std::ostream& os) const override { os << (up ? "Up" : "Down") << " in the legend"; }
};

// -- Conditions

struct TempItem : Step {
  int item = Uniform(0, 2);
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Temps);
    // The default item's temperature is the plotted parts' default: left out while awaited.
    RC_PRE(item != 1 || On("temp-items"));
  }
  void Apply(Model& m) const override {
    SetTemperature(m, TempItemValue(m, item), false);
    m.tempChosen = item;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempCk(static_cast<vb::Integer>(item)),
                 how, "temp-items");
    UntilGraph(road, "the graph at the temperature");
  }
  void show(std::ostream& os) const override {
    os << "Temp Adj. " << (item == 0 ? "hottest" : item == 1 ? "default" : "coldest") << " ("
       << HowName(how) << ")";
  }
};

// Temp Adj. > Custom: a temperature typed, now and then one at an edge of the plotted parts'
// range, or Esc.
struct CustomTemperature : Step {
  explicit CustomTemperature(const Model& m) {
    std::vector<int> values = {-55, -10, 0, 20, 40, 85, 100, 125, 150, 175, 200};
    if (m.started) {
      const auto [lo, hi] = SharedRange(m);
      values.insert(values.end(), {lo, hi, lo, hi});
    }
    t = *rc::gen::elementOf(values);
  }
  int t = 25;
  bool esc = Uniform(0, 9) == 0;
  int inputWay = DrawInputWay();
  std::string Variant() const override { return LeaveName(InputLeave(esc, inputWay)); }
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Temps);
  }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    if (esc) return;
    SetTemperature(m, t, true);
    m.tempChosen = 3;
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempCk(3), how, "temp-items");
    AnswerInput(road, "Custom temperature", static_cast<float>(m.Selected().tempC),
                std::to_string(t), "temperature", InputLeave(esc, inputWay));
    UntilGraph(road, "the graph at the custom temperature");
  }
  void show(std::ostream& os) const override {
    os << "Temp Adj. Custom (" << HowName(how) << "): " << InputShown(esc, inputWay, std::to_string(t));
  }
};

struct BiasItem : Step {
  int item = Uniform(0, 4);
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && (m.mode == Mode::One || m.mode == Mode::Temps));
    // Both ripple plots refuse a bias item with a message of their own.
    RC_PRE(!RipplePlot(m.plotKind));
  }
  void Apply(Model& m) const override { SetShare(m, item); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuBias, frmGraph().mnuPerc(static_cast<vb::Integer>(item)),
                 how, "bias-items");
    UntilGraph(road, "the graph at the bias");
  }
  void show(std::ostream& os) const override {
    os << "Bias Change "
       << (item == 4 ? std::string("0 VDC")
                     : std::to_string(static_cast<int>(kShares[item] * 100 + 0.5f)) + " %")
       << " (" << HowName(how) << ")";
  }
};

// Bias Change > Custom: a bias typed, now and then exactly the selected part's rating or what it
// takes at its temperature, or just above that, or Esc.
struct CustomBias : Step {
  explicit CustomBias(const Model& m) {
    std::vector<std::string> values = {"-1", "0", "2", "3.8", "5", "12", "20", "45"};
    if (m.started) {
      const Slot& s = m.Selected();
      values.insert(values.end(), {vb::CStr(Rated(s.pn)), vb::CStr(Ceiling(s)),
                                   vb::CStr(Rated(s.pn) + 1)});
    }
    text = *rc::gen::elementOf(values);
  }
  std::string text = "0";
  bool esc = Uniform(0, 9) == 0;
  int inputWay = DrawInputWay();
  std::string Variant() const override { return LeaveName(InputLeave(esc, inputWay)); }
  How how = DrawHow();
  float Value() const { return static_cast<float>(lunor::ReadTypedNumber(text).value); }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Bias);
  }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    if (esc) return;
    SetCustomBias(m, Value());
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuBias, frmGraph().mnuCustomBias, how, "bias-items");
    AnswerInput(road, "Custom DC bias", m.Selected().biasV, text, "bias",
                InputLeave(esc, inputWay));
    UntilGraph(road, "the graph at the custom bias");
  }
  void show(std::ostream& os) const override {
    os << "Bias Change Custom (" << HowName(how) << "): " << InputShown(esc, inputWay, text);
  }
};

// Power Rise is an item of Temp Adj., which a comparison of temperatures leaves grey: a rise
// above and below a film part's own, or Esc.
struct PowerRise : Step {
  float r = *rc::gen::element(10.0f, 30.0f, 40.0f, 41.0f, 60.0f);
  bool esc = Uniform(0, 9) == 0;
  int inputWay = DrawInputWay();
  std::string Variant() const override { return LeaveName(InputLeave(esc, inputWay)); }
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Temps);
  }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    if (esc) return;
    m.rise = r;
    m.riseTyped = true;
    m.riseBy.clear();
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempRise, how);
    AnswerInput(road, "Power Rise", m.rise, vb::CStr(r), "rise", InputLeave(esc, inputWay));
    UntilGraph(road, "the graph at the rise");
  }
  void show(std::ostream& os) const override {
    os << "Power Rise (" << HowName(how) << "): " << InputShown(esc, inputWay, vb::CStr(r));
  }
};

// Add RL works on the frequency and S-parameter plots.
void AddRlAllowed(const Model& m) {
  RC_PRE(m.started && !RipplePlot(m.plotKind) && !TimePlot(m.plotKind));
}

struct AddResistance : Step {
  float ohms = *rc::gen::element(0.0f, 0.05f, 0.5f, 2.0f);
  bool esc = Uniform(0, 9) == 0;
  int inputWay = DrawInputWay();
  std::string Variant() const override { return LeaveName(InputLeave(esc, inputWay)); }
  How how = DrawHow();
  void Pre(const Model& m) const override { AddRlAllowed(m); }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    if (esc) return;
    m.Selected().extR = ohms;
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuAddRL, frmGraph().mnuAddRes, how);
    AnswerInput(road, "External Resistance", std::nullopt, vb::CStr(ohms), "dialogs",
                InputLeave(esc, inputWay));
    UntilGraph(road, "the graph with the resistance added");
  }
  void show(std::ostream& os) const override {
    os << "Add RL (" << HowName(how) << "), resistance: " << InputShown(esc, inputWay, vb::CStr(ohms));
  }
};

struct AddInductance : Step {
  float nH = *rc::gen::element(0.0f, 0.5f, 2.0f, 10.0f);
  bool esc = Uniform(0, 9) == 0;
  int inputWay = DrawInputWay();
  std::string Variant() const override { return LeaveName(InputLeave(esc, inputWay)); }
  How how = DrawHow();
  void Pre(const Model& m) const override { AddRlAllowed(m); }
  bool Looks() const override { return esc; }
  void Apply(Model& m) const override {
    if (esc) return;
    m.Selected().extL = static_cast<float>(nH / 1e9);
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuAddRL, frmGraph().mnuAddExtEsl, how);
    AnswerInput(road, "External Inductance", std::nullopt, vb::CStr(nH), "dialogs",
                InputLeave(esc, inputWay));
    UntilGraph(road, "the graph with the inductance added");
  }
  void show(std::ostream& os) const override {
    os << "Add RL (" << HowName(how) << "), inductance: "
       << InputShown(esc, inputWay, vb::CStr(nH) + " nH");
  }
};

// Ctrl+Shift+R: an AC source resistance for the selected part, or anything not a number (Esc
// too), which turns it off. A source on is as likely turned off as given another value: the
// resistance it leaves behind must not stay on the plot.
struct ACResistance : Step {
  explicit ACResistance(const Model& m)
      : ohms(m.acrOn && Uniform(0, 1) == 0
                 ? std::nullopt
                 : *rc::gen::element<std::optional<float>>(std::nullopt, 0.0f, 5.0f, 50.0f)) {}
  std::optional<float> ohms;
  bool esc = Uniform(0, 5) == 0;
  int inputWay = DrawInputWay();
  std::string Variant() const override { return LeaveName(InputLeave(esc, inputWay)); }
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    m.acrOn = ohms.has_value() && !esc;
    if (ohms && !esc) m.Selected().acr = *ohms;
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    GraphKey(road, "the AC source resistance", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    AnswerInput(road, "AC Source Resistance", std::nullopt, ohms ? vb::CStr(*ohms) : "off",
                "dialogs", InputLeave(esc, inputWay));
    UntilGraph(road, "the graph with the AC source resistance");
  }
  void show(std::ostream& os) const override {
    os << "AC source resistance: "
       << InputShown(esc, inputWay, ohms ? vb::CStr(*ohms) : std::string("off"));
  }
};
// The same while the source is on: a person who gave one comes back to it.
struct ACResistanceAgain : ACResistance {
  using ACResistance::ACResistance;
  void Pre(const Model& m) const override {
    ACResistance::Pre(m);
    RC_PRE(m.acrOn);
  }
};

// The ESL the parameter editor took into the part at `slot`. The part is marked edited when the
// value shows otherwise than its own in the box's picture ("#0.000"): 3 typed for a part of
// 3.000 nH is no edit. In a comparison of temperatures the part is one: every temperature takes
// the edit (with the edited slot's other values, its added resistance and inductance among them).
void EslEdited(Model& m, int slot, float nH) {
  Slot& edited = m.plot.at(static_cast<std::size_t>(slot - 1));
  const float own = FreshStart::Instance().Part(edited.pn).esl.at(0);
  const auto shown = [](float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    return std::string(text);
  };
  edited.esl = nH;
  edited.eslShownOtherwise = shown(nH) != shown(own);
  if (m.mode != Mode::Temps) return;
  const Slot taken = edited;
  for (Slot& s : m.plot) {
    s.esl = taken.esl;
    s.eslShownOtherwise = taken.eslShownOtherwise;
    s.extR = taken.extR;
    s.extL = taken.extL;
  }
}

// File > Change Parameters (Ctrl+J, or a double click on the legend): the ESL typed over, the
// box left, OK.
struct EditEsl : Step {
  float nH = *rc::gen::element(0.2f, 1.5f, 3.0f);
  How how = DrawHow();
  bool legend = Uniform(0, 3) == 0;
  // OK clicked, Return, Esc, the close box, Alt+F4: each takes the edit, as OK does.
  LeaveBy leave = *rc::gen::element(LeaveBy::Click, LeaveBy::Return, LeaveBy::Esc,
                                    LeaveBy::CloseBox, LeaveBy::AltF4);
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    EslEdited(m, m.sel, nH);
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    if (legend && m.Count() > 1 && !RipplePlot(m.plotKind) && m.monitor) {
      const int e = m.sel;
      road.person.Then("the graph, for its legend", [] { return Hands::GraphReady(); }, [e] {
        auto* list = Hands::WidgetOf<QListWidget>(frmGraph().lstMult);
        Hands::DoubleClick(list->viewport(), list->visualItemRect(list->item(e)).center());
      });
    } else if (how == How::Keys) {
      GraphKey(road, "the parameter editor", Qt::Key_J, Qt::ControlModifier);
    } else {
      FromTheGraph(road, frmGraph().File, frmGraph().mnuChangeParams, how);
    }
    road.person.Then("the parameter editor",
                     [] { return Hands::NoBox() && Hands::OnScreen(lunor::frmParm()); },
                     [] { Hands::Click(lunor::frmParm().txtParm(4)); });
    const std::string text = vb::CStr(nH);
    road.person.Then("the ESL box with the keyboard", [] {
      auto* box = Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
      return box && box->hasFocus();
    }, [text] {
      Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
      Hands::TypeText(QString::fromStdString(text));
      Hands::Type(Qt::Key_Tab);
    });
    const LeaveBy by = leave;
    road.person.Then("the ESL box left",
                     [] { return !Hands::WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                     [by] { LeaveDialog(lunor::frmParm(), lunor::frmParm().cmdOk, 0, by); });
    UntilGraph(road, "the graph of the edited part",
               [] { return !Hands::OnScreen(lunor::frmParm()); });
  }
  void show(std::ostream& os) const override {
    os << "Change Parameters (" << (legend ? "legend" : HowName(how)) << "), ESL: " << nH
       << ", left by " << LeaveByName(leave);
  }
};

// The parameter editor opened (Ctrl+J) beside the graph and left open while the graph is used: a
// legend pick, Delete Plot, Ctrl+Shift+Delete or Multiply Each Piece (Shift+M). Now and then an
// ESL is typed into it first and the graph clicked with the box still holding the keyboard, so
// that no leaving of the box takes it: the graph's step hands what was typed to the part the
// editor was opened for, wherever that part now stands (the selection moved elsewhere), and to
// no other; a part that leaves the plot takes its editor with it, and what was typed there is
// nobody's. The editor shows the selected part after the graph's step. Where it stays, an ESL is
// typed into it now and then, and it is left by OK or Esc (each takes what was typed): only what
// was typed changes, and only in the part the editor shows.
struct EditorBesideGraph : Step {
  explicit EditorBesideGraph(const Model& m) : pick(m), multiply(m) {}
  int action = Uniform(0, 3);
  LegendPick pick;
  DeletePlot remove;
  DeleteSelected removeSelected;
  MultiplyPieces multiply;
  bool typeBefore = *rc::gen::arbitrary<bool>();
  float nHBefore = *rc::gen::element(0.2f, 1.5f, 3.0f);
  bool typeAfter = *rc::gen::arbitrary<bool>();
  float nH = *rc::gen::element(0.2f, 1.5f, 3.0f);
  bool byEsc = *rc::gen::arbitrary<bool>();
  const Step& Action() const {
    switch (action) {
      case 0: return pick;
      case 1: return remove;
      case 2: return removeSelected;
      default: return multiply;
    }
  }
  static const char* ActionName(int a) {
    static const char* const names[] = {"legend pick", "Delete Plot", "Ctrl+Shift+Delete",
                                        "Multiply Each Piece"};
    return names[a];
  }
  std::string Variant() const override {
    return std::string(typeBefore ? "ESL typed first, " : "") + ActionName(action) +
           (typeAfter ? ", ESL typed" : ", nothing typed") + (byEsc ? ", Esc" : ", OK");
  }
  // Where the part the editor was opened for stands after the graph's step, 0 when it has left.
  int EditorSlotAfter(const Model& m) const {
    if (action == 2) return 0;
    if (action == 1) {
      const std::vector<bool> kept = remove.Kept(m);
      if (!kept[static_cast<std::size_t>(m.sel - 1)]) return 0;
      return static_cast<int>(std::count(kept.begin(), kept.begin() + m.sel, true));
    }
    return m.sel;
  }
  // Whether the part the editor was opened for is still plotted after the graph's step.
  bool EditorStays(const Model& m) const { return EditorSlotAfter(m) > 0; }
  void Pre(const Model& m) const override {
    RC_PRE(On("editor-beside-graph"));
    RC_PRE(m.started && m.Count() >= 2 && !RipplePlot(m.plotKind) && m.monitor);
    RC_PRE(FrequencyPlot(m.plotKind) || SPlot(m.plotKind));
    Action().Pre(m);
    // Multiply Each Piece by its key, as a person with the editor open reaches for it.
    if (action == 3) RC_PRE(multiply.how == How::Keys);
  }
  void Apply(Model& m) const override {
    const int editorSlot = EditorSlotAfter(m);
    Action().Apply(m);
    CoverThePartsRanges(m);
    if (editorSlot > 0 && typeBefore) EslEdited(m, editorSlot, nHBefore);
    if (editorSlot > 0 && typeAfter) EslEdited(m, m.sel, nH);
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    GraphKey(road, "the parameter editor", Qt::Key_J, Qt::ControlModifier);
    const auto clickTheGraph = [] {
      QWidget* plot = Hands::WidgetOf(frmGraph().pctPlot);
      Hands::ClickAt(plot, QPoint(plot->width() / 2, plot->height() / 2));
      // The window system gives the window clicked into the keyboard.
      plot->window()->activateWindow();
    };
    if (typeBefore) {
      road.person.Then("the parameter editor, to type into",
                       [] { return Hands::NoBox() && Hands::OnScreen(lunor::frmParm()); }, [] {
                         QWidget* box = Hands::WidgetOf(lunor::frmParm().txtParm(4));
                         Hands::Click(lunor::frmParm().txtParm(4));
                         box->window()->activateWindow();
                       });
      const std::string text = vb::CStr(nHBefore);
      road.person.Then("the ESL box with the keyboard, then the graph clicked", [] {
        auto* box = Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
        return box && box->hasFocus();
      }, [text, clickTheGraph] {
        Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
        Hands::TypeText(QString::fromStdString(text));
        clickTheGraph();
      });
    } else {
      road.person.Then("the parameter editor, then the graph clicked",
                       [] { return Hands::NoBox() && Hands::OnScreen(lunor::frmParm()); },
                       clickTheGraph);
    }
    Action().run(m, road);
    Model after = m;
    Action().Apply(after);
    const bool stays = EditorStays(m);
    const std::string pn = after.Selected().pn;
    auto seen = road.seen;
    road.person.Then("the editor beside the graph", [] { return Hands::GraphReady(); },
                     [seen, stays, pn] {
                       if (!On("editor-beside-graph")) return;
                       const bool shown = Hands::OnScreen(lunor::frmParm());
                       EXPECT_EQ(shown, stays)
                           << At(*seen) << ": the parameter editor "
                           << (shown ? "stands" : "is gone") << " after its part "
                           << (stays ? "stayed" : "left the plot");
                       if (shown && stays) {
                         const std::string named = lunor::frmParm().txtParm(7).Text();
                         EXPECT_NE(named.find(pn), std::string::npos)
                             << At(*seen) << ": the parameter editor shows \"" << named
                             << "\", the part selected is " << pn;
                       }
                     });
    if (!stays) return;
    road.person.Then("the parameter editor, to use", [] { return Hands::NoBox(); }, [] {
      QWidget* box = Hands::WidgetOf(lunor::frmParm().txtParm(4));
      Hands::Click(lunor::frmParm().txtParm(4));
      // The window system gives the window clicked into the keyboard.
      box->window()->activateWindow();
    });
    const std::string text = vb::CStr(nH);
    const bool type = typeAfter, esc = byEsc;
    road.person.Then("the ESL box with the keyboard", [] {
      auto* box = Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
      return box && box->hasFocus();
    }, [text, type] {
      if (type) {
        Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
        Hands::TypeText(QString::fromStdString(text));
      }
      Hands::Type(Qt::Key_Tab);
    });
    road.person.Then("the ESL box left",
                     [] { return !Hands::WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                     [esc] {
                       LeaveDialog(lunor::frmParm(), lunor::frmParm().cmdOk, 0,
                                   esc ? LeaveBy::Esc : LeaveBy::Click);
                     });
    UntilGraph(road, "the graph after the editor",
               [] { return !Hands::OnScreen(lunor::frmParm()); });
  }
  void show(std::ostream& os) const override {
    os << "The parameter editor open beside the graph: ";
    if (typeBefore) os << "ESL " << vb::CStr(nHBefore) << " typed, the graph clicked; ";
    Action().show(os);
    os << "; then " << (typeAfter ? "ESL " + vb::CStr(nH) + " typed, " : std::string("nothing typed, "))
       << (byEsc ? "Esc" : "OK");
  }
};

// -- What is plotted and shown

const vb::Menu& PlotItem(PlotKind k) {
  lunor::frmGraphForm& g = frmGraph();
  switch (k) {
    case PlotKind::ZR: return g.mnuPlotZR;
    case PlotKind::CL: return g.mnuPlotCap;
    case PlotKind::IV: return g.mnuPlotMaxCur;
    case PlotKind::Dv: return g.mnuPlotDvDt;
    case PlotKind::Dc: return g.mnuPlotDcDt;
    case PlotKind::S11: return g.mnuPlot_S11;
    case PlotKind::S21: return g.mnuPlot_S21;
    case PlotKind::Ripple: return g.mnuRipplePlot;
    case PlotKind::CombinedRipple: return g.mnuPlotRipAtFreqs;
  }
  return g.mnuPlotZR;
}

// Change Plot: each plot type. The pulse response's volts per ampere is not drawn from the
// single-frequency ripple plot (the command does nothing there). With an AC source resistance
// typed (the source on or turned off since), mostly the I/V plot, the one that shows it.
struct PlotTypeStep : Step {
  explicit PlotTypeStep(const Model& m)
      : kind(m.started && !m.plot.empty() && m.plot.front().acr != 0 &&
                     m.plotKind != PlotKind::IV && Uniform(0, 3) != 0
                 ? PlotKind::IV
                 : *rc::gen::element(PlotKind::ZR, PlotKind::CL, PlotKind::IV, PlotKind::Dv,
                                     PlotKind::Dc, PlotKind::S11, PlotKind::S21,
                                     PlotKind::Ripple)) {}
  PlotKind kind;
  How how = DrawHow();
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  bool Stays(const Model& m) const { return kind == PlotKind::Dv && m.plotKind == PlotKind::Ripple; }
  void Apply(Model& m) const override {
    if (Stays(m)) return;
    m.plotKind = kind;
    m.justPlacedSeveral = false;
    if (kind == PlotKind::Ripple) RippleFreqsInForce(m);
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuCHange, PlotItem(kind), how);
    const std::string type = PlotTypeText(Stays(m) ? m.plotKind : kind);
    UntilGraph(road, "the graph of the plot chosen", [type] { return lunor::PlotType == type; });
  }
  void show(std::ostream& os) const override {
    os << "Change Plot to " << PlotTypeText(kind) << " (" << HowName(how) << ")";
  }
};

// The program's frequency-range dialog rules for the clicks of a person: a start more than six
// decades below the stop (or a stop above the start) asks whether to go on with the other end
// corrected; Cancel leaves the click undone. A start above the stop takes the stop with it.
struct RangeChoice {
  int start, stop;  // LowF and HiF indices: 10^(start+1) and 10^(stop+2) Hz
};

// Frequency Range (Ctrl+F): looked at and left with Esc, or a start and a stop clicked and
// Return (a click, Alt+R) or Esc; it opens showing the plot's sweep with every start and every
// stop above the start offered, and the range Return leaves it at becomes the plot's sweep and
// the range of the selected part's family for the rest of the session.
struct FrequencyRange : Step {
  bool change = *rc::gen::arbitrary<bool>();
  int start = Uniform(0, 9);
  int stop = 0;
  bool okStart = *rc::gen::arbitrary<bool>(), okStop = *rc::gen::arbitrary<bool>();
  // Return clicked, Alt+R, Esc, the close box, Alt+F4, Return on the button; a range looked at
  // is left by one of the three that take Esc's road.
  int returnBy = Uniform(0, 5);
  How how = DrawHow();
  FrequencyRange() { stop = Uniform(start, 9); }
  static LeaveBy LeaveOf(int by) {
    const LeaveBy ways[] = {LeaveBy::Click, LeaveBy::Letter, LeaveBy::Esc,
                            LeaveBy::CloseBox, LeaveBy::AltF4, LeaveBy::Return};
    return ways[by];
  }
  LeaveBy Leaving() const { return LeaveOf(change ? returnBy : 2 + returnBy % 3); }
  static int StartIndex(float hz) { return static_cast<int>(std::lround(std::log10(hz))) - 1; }
  static int StopIndex(float hz) { return static_cast<int>(std::lround(std::log10(hz))) - 2; }
  // At more than 50 points a decade the sweep spans six decades at most.
  static bool SixDecadesAtMost() { return FreshStart::Instance().Started().PtsPerDecade > 50; }
  // The range after the clicks, from the one the dialog opens at.
  RangeChoice After(const Model& m) const {
    const bool six = SixDecadesAtMost();
    RangeChoice r{std::clamp(StartIndex(m.fstart), 0, 9), std::clamp(StopIndex(m.fstop), 0, 9)};
    if (six && r.stop > r.start + 5) r.stop = r.start + 5;
    if (start != r.start) {
      if (six && r.stop - start > 5) {
        if (okStart) {
          r.start = start;
          r.stop = start + 5;
        }
      } else {
        r.start = start;
        if (r.stop < start) r.stop = start;
      }
    }
    if (stop != r.stop && stop >= r.start) {
      if (six && stop - r.start > 5) {
        if (okStop) {
          r.start = stop - 5;
          r.stop = stop;
        }
      } else {
        r.stop = stop;
      }
    }
    return r;
  }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && !RipplePlot(m.plotKind));
    RC_PRE(change || On("freq-range"));
    // A plot a ceramic part leads sweeps over every plotted family's range: a range chosen
    // for one of several families is widened again at once (left out while not mended).
    if (change && Letter(m.plot[0].pn) == 'C') {
      bool several = false;
      for (const Slot& s : m.plot) several = several || RangeFamilyOf(s.pn) != RangeFamilyOf(m.plot[0].pn);
      RC_PRE(!several || On("range-chosen-in-a-plot-of-several-ranges"));
    }
    // The dialog opens with no more than six decades where that is the most.
    RC_PRE(!SixDecadesAtMost() || StopIndex(m.fstop) - StartIndex(m.fstart) <= 5);
  }
  // Esc (the close box, Alt+F4) leaves the sweep and the family's range as they were, whatever
  // was clicked.
  bool Looks() const override { return !change || LeavesAsEsc(Leaving()); }
  void Apply(Model& m) const override {
    if (Looks()) return;
    const RangeChoice r = After(m);
    const float fstart = static_cast<float>(std::pow(10.0, r.start + 1));
    const float fstop = static_cast<float>(std::pow(10.0, r.stop + 2));
    // Return takes the range the dialog shows, changed or not (a plot of several families
    // shows their common sweep).
    m.ranges[RangeFamilyOf(m.Selected().pn)] = {fstart, fstop};
    m.chosenSweep = std::pair{fstart, fstop};
    if (fstart == m.fstart && fstop == m.fstop) return;
    m.fstart = fstart;
    m.fstop = fstop;
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuFreqRnge, how);
    auto seen = road.seen;
    road.person.Then("the frequency range dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmFreqRange());
    }, [seen] {
      lunor::frmFreqRangeForm& f = lunor::frmFreqRange();
      const int start = StartIndex(lunor::Fstart);
      const int stop = StopIndex(lunor::Fstop);
      if (On("freq-range")) {
        for (vb::Integer k = 0; k <= 9; ++k) {
          EXPECT_EQ(f.LowF(k).Value(), k == start)
              << At(*seen) << ": Frequency Range's start " << k << " for a sweep from "
              << lunor::Fstart;
          EXPECT_EQ(f.HiF(k).Value(), k == stop)
              << At(*seen) << ": Frequency Range's stop " << k << " for a sweep to " << lunor::Fstop;
          if (k <= stop) {
            EXPECT_TRUE(f.LowF(k).Enabled())
                << At(*seen) << ": Frequency Range's start " << k << " is grey below the stop "
                << stop;
          }
          if (k >= start) {
            EXPECT_TRUE(f.HiF(k).Enabled())
                << At(*seen) << ": Frequency Range's stop " << k << " is grey above the start "
                << start;
          }
        }
      }
    });
    if (!change) {
      const LeaveBy by = Leaving();
      road.person.Then("the frequency range dialog, to leave", [] { return Hands::NoBox(); },
                       [by] {
                         LeaveDialog(lunor::frmFreqRange(), lunor::frmFreqRange().cmdReturn, 'R',
                                     by);
                       });
    } else {
      const int from = start, to = stop;
      const RangeChoice opened{std::clamp(StartIndex(m.fstart), 0, 9),
                               std::clamp(StopIndex(m.fstop), 0, 9)};
      if (from != opened.start) {
        road.person.Then("the start clicked", [] { return Hands::NoBox(); },
                         [from] { Hands::Click(lunor::frmFreqRange().LowF(from)); });
        if (SixDecadesAtMost() && opened.stop - from > 5) {
          AnswerQuestion(road, "Too many frequency points.",
                         okStart ? QMessageBox::Ok : QMessageBox::Cancel);
        }
      }
      road.person.Then("the stop clicked", [] { return Hands::NoBox(); }, [to] {
        lunor::frmFreqRangeForm& f = lunor::frmFreqRange();
        if (!f.HiF(to).Value() && f.HiF(to).Enabled()) Hands::Click(f.HiF(to));
      });
      // The range once the start is clicked, before the stop is.
      const RangeChoice afterStart = [&] {
        FrequencyRange first = *this;
        first.stop = -1;
        return first.After(m);
      }();
      if (SixDecadesAtMost() && to != afterStart.stop && to >= afterStart.start &&
          to - afterStart.start > 5) {
        AnswerQuestion(road, "Too many frequency points.",
                       okStop ? QMessageBox::Ok : QMessageBox::Cancel);
      }
      const LeaveBy by = Leaving();
      road.person.Then("the frequency range chosen", [] { return Hands::NoBox(); }, [by] {
        LeaveDialog(lunor::frmFreqRange(), lunor::frmFreqRange().cmdReturn, 'R', by);
      });
    }
    UntilGraph(road, "the graph after the frequency range",
               [] { return !Hands::OnScreen(lunor::frmFreqRange()); });
  }
  void show(std::ostream& os) const override {
    os << "Frequency Range (" << HowName(how) << ")";
    if (!change) {
      os << ", looked at, left by " << LeaveByName(Leaving());
      return;
    }
    os << ": start 1e" << start + 1 << " Hz" << (okStart ? "" : " (Cancel)") << ", stop 1e"
       << stop + 2 << " Hz" << (okStop ? "" : " (Cancel)") << ", left by "
       << LeaveByName(Leaving());
  }
};

// Grid Lines (Ctrl+G): the boxes ticked as drawn (the minor lines first, as ticking one ticks
// its major line too) and Show Selection, or Show All, Show None, Esc; by a click or the
// button's letter.
struct GridLines : Step {
  // Show Selection, Show All, Show None, or the dialog left by Esc, its close box or Alt+F4.
  int choice = Uniform(0, 5);
  int mask = Uniform(0, 15);
  // A button by a click, its letter, or Return once Tab has taken the keyboard to it.
  LeaveBy press = *rc::gen::element(LeaveBy::Click, LeaveBy::Letter, LeaveBy::Return);
  How how = DrawHow();
  // Left by Esc, its close box or Alt+F4 after the boxes were ticked as drawn: nothing taken.
  bool tickFirst = *rc::gen::arbitrary<bool>();
  std::string Variant() const override {
    static const char* const ways[] = {"selection", "all", "none", "Esc", "close box", "Alt+F4"};
    return std::string(choice >= 3 && tickFirst ? "ticked, left by " : "") + ways[choice];
  }
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  bool Looks() const override { return choice >= 3; }
  void Apply(Model& m) const override {
    if (choice == 0) m.gridMask = mask;
    if (choice == 1) m.gridMask = 15;
    if (choice == 2) m.gridMask = 0;
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuGrids, how);
    auto seen = road.seen;
    const int shown = m.gridMask, wanted = mask, c = choice;
    const LeaveBy by = press;
    const bool tick = c == 0 || (c >= 3 && tickFirst);
    road.person.Then("the grid lines dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmGrid());
    }, [seen, shown, wanted, c, by, tick] {
      lunor::frmGridForm& g = lunor::frmGrid();
      if (On("dialogs")) {
        for (vb::Integer k = 0; k <= 3; ++k) {
          EXPECT_EQ(g.ckGrid(k).Value() == vb::vbChecked, (shown >> k & 1) != 0)
              << At(*seen) << ": Grid Lines' box " << k << " for the lines drawn " << shown;
        }
      }
      if (tick) {
        for (vb::Integer k : {2, 3, 0, 1}) {
          if ((g.ckGrid(k).Value() == vb::vbChecked) != ((wanted >> k & 1) != 0)) {
            Hands::Click(g.ckGrid(k));
          }
        }
      }
      if (c >= 3) {
        const LeaveBy way[] = {LeaveBy::Esc, LeaveBy::CloseBox, LeaveBy::AltF4};
        LeaveDialog(g, g.cmdSelect, 'S', way[c - 3]);
        return;
      }
      vb::CommandButton& button = c == 0 ? g.cmdSelect : c == 1 ? g.Command1 : g.Command2;
      LeaveDialog(g, button, c == 0 ? 'S' : c == 1 ? 'A' : 'N', by);
    });
    UntilGraph(road, "the graph with its grid lines",
               [] { return !Hands::OnScreen(lunor::frmGrid()); });
  }
  void show(std::ostream& os) const override {
    static const char* const left[] = {"", "", "", "Esc", "its close box", "Alt+F4"};
    os << "Grid Lines (" << HowName(how) << "): "
       << (choice == 0 ? "selection " + std::to_string(mask)
           : choice == 1 ? std::string("all") : choice == 2 ? std::string("none")
                         : (tickFirst ? "ticked " + std::to_string(mask) + ", " : std::string()) +
                               "left by " + left[choice])
       << (choice < 3 ? std::string(", by ") + LeaveByName(press) : std::string());
  }
};

// A number with its prefix as the program's texts write it ("1.553 kOhm", "12.5mW", "-3.2"),
// read apart from the program's own reader.
std::optional<double> ReadShown(const std::string& text) {
  static const std::regex number(
      "(-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[Ee][+-]?[0-9]+)?) ?([fpnumkKMGT\xB5]?)");
  std::smatch m;
  if (!std::regex_search(text, m, number)) return std::nullopt;
  double v = std::stod(m[1].str());
  const std::string p = m[2].str();
  const std::string after = m.suffix().str();
  // A prefix stands before a unit, or alone at the end.
  const bool prefix = !p.empty() && (after.empty() || std::isalpha(static_cast<unsigned char>(after[0])));
  if (prefix) {
    const char c = p[0];
    v *= c == 'f'                 ? 1e-15
       : c == 'p'                 ? 1e-12
       : c == 'n'                 ? 1e-9
       : c == 'u' || c == '\xB5'  ? 1e-6
       : c == 'm'                 ? 1e-3
       : c == 'k' || c == 'K'     ? 1e3
       : c == 'M'                 ? 1e6
       : c == 'G'                 ? 1e9
                                  : 1e12;
  }
  return v;
}

// How near a number shown with the digits of `text` ("1.04mA") stands to the value it rounds:
// half its last digit, as a share of the number.
double DigitsShown(const std::string& text) {
  static const std::regex number("(-?)([0-9]*)\\.?([0-9]*)");
  std::smatch m;
  if (!std::regex_search(text, m, number) || m[2].length() + m[3].length() == 0) return 1e-3;
  const double mantissa = std::fabs(std::stod(m[2].str() + "." + m[3].str() + "0"));
  if (mantissa == 0) return 1e-3;
  return 0.5 * std::pow(10.0, -static_cast<double>(m[3].length())) / mantissa + 1e-6;
}

// ---- The ripple table's saved groups

// The file dialog on screen (the ripple table's save or open dialog of its groups).
QFileDialog* FileDialogShown() {
  return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}
// The name typed into the file dialog's box, then its accepting button pressed (or, with no
// name, its Cancel button).
void LeaveFileDialog(const std::string& name) {
  QFileDialog* dialog = FileDialogShown();
  ASSERT_NE(dialog, nullptr);
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QAbstractButton* press = nullptr;
  if (name.empty()) {
    press = buttons->button(QDialogButtonBox::Cancel);
  } else {
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    Hands::ClickAt(edit, edit->rect().center());
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(name));
    for (QAbstractButton* b : buttons->buttons()) {
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) press = b;
    }
  }
  ASSERT_NE(press, nullptr);
  Hands::ClickAt(press, press->rect().center());
}

// What the table's opening offers while the program folder holds saved groups: over rows typed
// and not saved (other than those last saved or loaded), "Entries not saved!" (Cancel: the rows
// stay and no group is offered); else the open dialog at once (cancelled: nothing is loaded).
void GroupOfferedAtOpening(const Model& m, Road& road, Asked by) {
  if (m.groups.empty()) return;
  if (m.RowsUnsaved()) {
    AnswerQuestion(road, "Entries not saved!", QMessageBox::Cancel, by);
    return;
  }
  road.person.Then("a saved group offered as the table opens",
                   [] { return Hands::NoBox() && FileDialogShown() != nullptr; },
                   [] { LeaveFileDialog(""); });
}

SlotConditions ConditionsOf(const Slot& s, const Model& m, float fstart, float fstop);

// Whether the selected part alone at its conditions has an ESR above zero about 10^decade Hz
// (the points of its sweep within a third of the way to the next decade either side), or no
// point there. A part taken far past its temperatures (a film part at 200 degC) may have none,
// and the table then says "Invalid Part Data!" in place of a power and Continue draws nothing:
// that road is QtRippleNoEsrTest's, the rows here lie where the part has an ESR.
bool EsrAboveZeroAt(const Model& m, int decade) {
  if (!m.started || m.plot.empty()) return true;
  const Curves& alone = FreshStart::Instance().Alone(ConditionsOf(m.Selected(), m, m.fstart, m.fstop));
  const double hz = std::pow(10.0, decade);
  for (std::size_t k = 0; k < alone.freq.size(); ++k) {
    if (std::fabs(std::log10(alone.freq[k] / hz)) <= 1.0 / 3 && !(alone.at[k][1] > 0)) return false;
  }
  return true;
}

// Where the ripple table's kept first row stands against the sweep: -1 below it, 1 above it, 0
// within it (or no row kept).
int RippleRowOutside(const Model& m) {
  if (!m.started || !m.rippleRow) return 0;
  const double hz = std::pow(10.0, m.rippleRow->first);
  if (hz < m.fstart / 1.0001) return -1;
  if (hz > m.fstop * 1.0001) return 1;
  return 0;
}

// The ripple table (Ctrl+F9): a frequency within the sweep and a current typed into its first
// row, the row left, Continue (a click or Alt+C); the row's power is held against the selected
// part alone once the road is over. A row kept from an earlier opening whose frequency the sweep
// no longer holds (Frequency Range, a new plot, another part since) is told as the table opens,
// naming the row and the sweep's end, and shows no power; Continue tells it again, draws
// nothing and gives the keyboard back to the row's frequency box, before the row is typed anew.
struct RippleTable : Step {
  explicit RippleTable(const Model& m) {
    std::vector<int> decades;
    for (int d = 2; d <= 7; ++d) {
      const double hz = std::pow(10.0, d);
      if (!m.started || (hz >= m.fstart * 1.0001 && hz <= m.fstop / 1.0001)) decades.push_back(d);
    }
    if (decades.empty()) decades.push_back(3);
    decade = *rc::gen::elementOf(decades);
  }
  int decade = 3;
  int milliamps = *rc::gen::element(10, 100);
  bool byLetter = *rc::gen::arbitrary<bool>();
  How how = DrawHow();
  // How "Entries not saved!" is answered Cancel where the opening asks it.
  Asked groupAsked = DrawAsked();
  double Hz() const { return std::pow(10.0, decade); }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.plotKind != PlotKind::Ripple && !TimePlot(m.plotKind));
    RC_PRE(Hz() >= m.fstart * 1.0001 && Hz() <= m.fstop / 1.0001);
    RC_PRE(EsrAboveZeroAt(m, decade));
    RC_PRE(!m.rippleRow || EsrAboveZeroAt(m, m.rippleRow->first));
  }
  // The table freezes the read-out while it is open; Continue lets it go.
  void Apply(Model& m) const override {
    if (const int outside = RippleRowOutside(m)) m.expect.push_back(OutsideLine(m, outside));
    m.plotKind = PlotKind::CombinedRipple;
    m.justPlacedSeveral = false;
    m.locked = false;
    m.rippleRow = std::make_pair(decade, milliamps);
  }
  // The line of the message that names the kept row outside the sweep and the sweep's end.
  static std::string OutsideLine(const Model& m, int outside) {
    const std::string f = lunor::FormatFrequencyShort(static_cast<float>(std::pow(10.0, m.rippleRow->first)), " ");
    return outside < 0 ? "Row 1: " + f + ", below " + lunor::FormatFrequencyShort(m.fstart, " ") +
                             ", where the scan starts."
                       : "Row 1: " + f + ", above " + lunor::FormatFrequencyShort(m.fstop, " ") +
                             ", where the scan stops.";
  }
  // Row 1's frequency and current typed, once `ready` holds, and the row left for row 2.
  // Leaving the frequency checks the row at once: its current may be too much at the new
  // frequency, and the notice comes before the current can be typed.
  static void TypeFirstRow(Road& road, std::function<bool()> ready, int decade, int milliamps) {
    const std::string f = FrequencyText(decade), i = std::to_string(milliamps) + " mA";
    road.person.Then("the ripple table's first frequency", std::move(ready),
                     [f] { Hands::TypeInto(frmGraph().cmbF(0), QString::fromStdString(f)); });
    UntilReady(road, "the first frequency typed", [] { return true; });
    road.person.Then("the ripple table's first current box", [] { return Hands::NoBox(); }, [] {
      QLineEdit* edit = Hands::WidgetOf<QComboBox>(frmGraph().cmbI(0))->lineEdit();
      Hands::ClickAt(edit, edit->rect().center());
    });
    UntilReady(road, "the first current box", [] { return true; });
    road.person.Then("the ripple table's first current", [] { return Hands::NoBox(); },
                     [i] { Hands::TypeInto(frmGraph().cmbI(0), QString::fromStdString(i)); });
    UntilReady(road, "the first current typed", [] { return true; });
    road.person.Then("the ripple table's second row", [] { return Hands::NoBox(); },
                     [] { Hands::TypeInto(frmGraph().cmbF(1), ""); });
    UntilReady(road, "the first row left", [] { return true; });
  }
  static std::string FrequencyText(int decade) {
    static const char* const texts[] = {"", "", "100 Hz", "1 kHz", "10 kHz", "100 kHz", "1 MHz", "10 MHz"};
    return texts[decade];
  }
  void run(const Model& m, Road& road) const override {
    if (how == How::Keys) {
      GraphKey(road, "Ctrl+F9", Qt::Key_F9, Qt::ControlModifier);
    } else {
      FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuPlotRipAtFreqs, How::Mouse);
    }
    GroupOfferedAtOpening(m, road, groupAsked);
    const auto shown = [](vb::Control& control) {
      QWidget* widget = Hands::WidgetOf(control);
      return widget && widget->isVisible();
    };
    UntilReady(road, "the ripple table", [shown] { return shown(frmGraph().fmeIRip); });
    auto seen = road.seen;
    if (const int outside = RippleRowOutside(m)) {
      // The kept row shows no power, and Continue tells it again and leaves the table open.
      const std::string line = OutsideLine(m, outside);
      const bool letter = byLetter;
      road.person.Then("the ripple table, its kept row told",
                       [shown] { return Hands::NoBox() && shown(frmGraph().fmeIRip); },
                       [seen, line, letter] {
                         lunor::frmGraphForm& g = frmGraph();
                         if (On("ripple-table")) {
                           // Told as the table opens, before anything is typed.
                           bool told = false;
                           for (std::size_t k = seen->messagesBefore; k < seen->messages.size(); ++k) {
                             told = told || seen->messages[k].find(line) != std::string::npos;
                           }
                           EXPECT_TRUE(told) << At(*seen) << ": the ripple table opens without "
                                             << "saying \"" << line << "\"";
                           EXPECT_FALSE(Hands::WidgetOf(g.txtPwr(0))->isVisible())
                               << At(*seen) << ": the ripple table shows a power for a row the "
                               << "sweep does not hold (" << line << "): \"" << g.txtPwr(0).Text()
                               << "\"";
                         }
                         if (!On("kept-ripple-row-continue")) return;
                         if (letter) {
                           Hands::Type(Qt::Key_C, Qt::AltModifier);
                         } else {
                           Hands::Click(g.cmdContRip);
                         }
                       });
      if (On("kept-ripple-row-continue")) {
      road.person.Then("Continue's message", [] { return Hands::OpenBox() != nullptr; },
                       [seen, line] {
                         QMessageBox* box = Hands::OpenBox();
                         const std::string said = Said(box);
                         seen->messages.push_back(said);
                         if (On("ripple-table")) {
                           EXPECT_NE(said.find(line), std::string::npos)
                               << At(*seen) << ": Continue over a row outside the sweep says \""
                               << said << "\", not \"" << line << "\"";
                         }
                         Hands::Answer(QMessageBox::Ok);
                       });
      // The keyboard goes back to the row's frequency box, the row to change.
      road.person.Then("the ripple table after Continue, the keyboard in row 1",
                       [] {
                         QWidget* focus = QApplication::focusWidget();
                         QWidget* box = Hands::WidgetOf(frmGraph().cmbF(0));
                         return Hands::NoBox() && focus && box &&
                                (focus == box || box->isAncestorOf(focus));
                       },
                       [seen, shown] {
                         if (On("ripple-table")) {
                           EXPECT_TRUE(shown(frmGraph().fmeIRip))
                               << At(*seen) << ": Continue over a row outside the sweep drew a plot";
                         }
                       });
      }
    }
    TypeFirstRow(road, [shown] { return Hands::NoBox() && shown(frmGraph().fmeIRip); }, decade,
                 milliamps);
    const Slot slot = m.Selected();
    const Model model = m;
    const double hz = Hz(), amps = milliamps / 1000.0;
    const bool letter = byLetter;
    road.person.Then("the ripple table, to draw", [] { return Hands::NoBox(); },
                     [seen, slot, model, hz, amps, letter] {
                       lunor::frmGraphForm& g = frmGraph();
                       const std::optional<double> watts = ReadShown(g.txtPwr(0).Text());
                       if (Hands::WidgetOf(g.txtPwr(0))->isVisible() && watts) {
                         seen->powers.push_back({seen->step, seen->command, slot, hz, amps, *watts,
                                                 lunor::Fstart, lunor::Fstop, model});
                       } else if (On("ripple-table")) {
                         ADD_FAILURE() << At(*seen) << ": the ripple table shows no power for "
                                       << hz << " Hz and " << amps << " A: \""
                                       << g.txtPwr(0).Text() << "\"";
                       }
                       if (letter) {
                         Hands::Type(Qt::Key_C, Qt::AltModifier);
                       } else {
                         Hands::Click(g.cmdContRip);
                       }
                     });
    UntilGraph(road, "the combined ripple plot",
               [] { return lunor::PlotType == "iRipple"; });
  }
  void show(std::ostream& os) const override {
    os << "Ripple table (" << (how == How::Keys ? "keys" : "mouse") << "): "
       << FrequencyText(decade) << ", " << milliamps << " mA" << (byLetter ? ", Alt+C" : "");
  }
};

// The ripple table opened again once the sweep no longer holds the frequency its kept row was
// typed at, below the sweep or above it.
struct RippleTableReopened : RippleTable {
  explicit RippleTableReopened(const Model& m) : RippleTable(m), outside(RippleRowOutside(m)) {}
  int outside = 0;
  void Pre(const Model& m) const override {
    RippleTable::Pre(m);
    RC_PRE(RippleRowOutside(m) != 0);
  }
  void show(std::ostream& os) const override {
    os << "Reopened over a kept row " << (outside < 0 ? "below" : "above") << " the sweep: ";
    RippleTable::show(os);
  }
};

// A row typed into the ripple table and drawn, then back to the impedance plot and a Frequency
// Range that leaves the row's frequency below the new sweep or above it (Return, a click or
// Alt+R), and the table opened again over the row it kept. Each part of the road widens the
// sweep as a step does (a ceramic part leading parts of several families).
struct RippleAcrossSweep : Step {
  explicit RippleAcrossSweep(const Model& m) : first(m) {
    back.kind = PlotKind::ZR;
    range.change = true;
    range.okStart = range.okStop = true;
    range.returnBy = *rc::gen::element(0, 1);
    const int d = first.decade;
    // LowF(s) starts the sweep at 10^(s+1) Hz, HiF(t) stops it at 10^(t+2) Hz.
    std::vector<std::pair<int, int>> choices;
    for (int s = d; s <= 9; ++s) {
      for (int t = s; t <= 9; ++t) choices.push_back({s, t});  // the row below the sweep
    }
    for (int t = 0; t + 3 <= d; ++t) {
      for (int s = 0; s <= t; ++s) choices.push_back({s, t});  // the row above it
    }
    std::tie(range.start, range.stop) = *rc::gen::elementOf(choices);
    below = range.start >= d;
    Model after = m;
    if (m.started && !m.plot.empty()) {
      first.Apply(after);
      CoverThePartsRanges(after);
      back.Apply(after);
      CoverThePartsRanges(after);
      range.Apply(after);
      CoverThePartsRanges(after);
    }
    second = std::make_unique<RippleTable>(after);
  }
  RippleTable first;
  PlotTypeStep back{Model{}};
  FrequencyRange range;
  std::unique_ptr<RippleTable> second;
  bool below = true;
  void Pre(const Model& m) const override {
    first.Pre(m);
    Model at = m;
    first.Apply(at);
    CoverThePartsRanges(at);
    back.Pre(at);
    back.Apply(at);
    CoverThePartsRanges(at);
    range.Pre(at);
    range.Apply(at);
    CoverThePartsRanges(at);
    RC_PRE(RippleRowOutside(at) == (below ? -1 : 1));
    second->Pre(at);
  }
  void Apply(Model& m) const override {
    first.Apply(m);
    CoverThePartsRanges(m);
    back.Apply(m);
    CoverThePartsRanges(m);
    range.Apply(m);
    CoverThePartsRanges(m);
    second->Apply(m);
  }
  void run(const Model& m, Road& road) const override {
    Model at = m;
    first.run(at, road);
    first.Apply(at);
    CoverThePartsRanges(at);
    back.run(at, road);
    back.Apply(at);
    CoverThePartsRanges(at);
    range.run(at, road);
    range.Apply(at);
    CoverThePartsRanges(at);
    second->run(at, road);
  }
  void show(std::ostream& os) const override {
    os << "Ripple table, then the sweep moved " << (below ? "above" : "below") << " its row: ";
    first.show(os);
    os << "; ";
    back.show(os);
    os << "; ";
    range.show(os);
    os << "; reopened: ";
    second->show(os);
  }
};

// The ripple table's saved groups: the table opened (what its opening offers cancelled, a kept
// row the sweep does not hold told), a row typed within the sweep, "&Save Entries" under a name
// drawn (a group saved before under it written over: Ignore), the file read back, then "Load
// Other Group" of a group drawn (the one just saved, or one saved before) or none, and the table
// left by "&Quit" (a click or Alt+Q). The row kept is the loaded group's, told as it loads where
// the sweep does not hold it. The table froze the read-out, and Quit leaves it frozen.
struct RippleGroups : Step {
  explicit RippleGroups(const Model& m) : row(m) {}
  RippleTable row;  // the row typed and how the table is opened
  std::string name = *rc::gen::element<std::string>("grpA", "grpB");
  std::string load = *rc::gen::element<std::string>("", "grpA", "grpB");
  bool quitByKey = *rc::gen::arbitrary<bool>();
  // How a group saved before under the name is written over (Ignore).
  Asked ignoreAsked = *rc::gen::element(Asked::Click, Asked::Letter, Asked::Return);
  void Pre(const Model& m) const override {
    row.Pre(m);
    // Over the combined plot Quit also hides its legend: that road is Continue's.
    RC_PRE(m.plotKind != PlotKind::CombinedRipple);
    RC_PRE(load.empty() || load == name || m.groups.count(load) > 0);
    RC_PRE(EsrAboveZeroAt(m, Loaded(m).first));
    // "&Save Entries" is offered while the rows differ from those last saved or loaded.
    RC_PRE(m.savedRow != std::make_pair(row.decade, row.milliamps));
  }
  std::pair<int, int> Loaded(const Model& m) const {
    if (load.empty() || load == name) return {row.decade, row.milliamps};
    return m.groups.at(load);
  }
  void Apply(Model& m) const override {
    if (const int outside = RippleRowOutside(m)) {
      m.expect.push_back(RippleTable::OutsideLine(m, outside));
    }
    const std::pair<int, int> kept = Loaded(m);
    m.groups[name] = {row.decade, row.milliamps};
    m.rippleRow = kept;
    if (!load.empty()) {
      if (const int outside = RippleRowOutside(m)) {
        m.expect.push_back(RippleTable::OutsideLine(m, outside));
      }
    }
    m.savedRow = kept;
    m.locked = true;
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    if (row.how == How::Keys) {
      GraphKey(road, "Ctrl+F9", Qt::Key_F9, Qt::ControlModifier);
    } else {
      FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuPlotRipAtFreqs, How::Mouse);
    }
    GroupOfferedAtOpening(m, road, row.groupAsked);
    const auto tableShown = [] {
      QWidget* widget = Hands::WidgetOf(frmGraph().fmeIRip);
      return Hands::NoBox() && !FileDialogShown() && widget && widget->isVisible();
    };
    UntilReady(road, "the ripple table", tableShown);
    const std::string f = RippleTable::FrequencyText(row.decade);
    RippleTable::TypeFirstRow(road, tableShown, row.decade, row.milliamps);
    auto seen = road.seen;
    road.person.Then("Save Entries", tableShown, [seen] {
      if (On("ripple-groups")) {
        EXPECT_TRUE(frmGraph().cmdSave.Enabled()) << At(*seen) << ": a row typed, Save Entries is not offered";
      }
      Hands::Click(frmGraph().cmdSave);
    });
    const std::string file = RoadFolder() + "/" + name + ".FqCurr";
    const std::string saveAs = name;
    road.person.Then("the save dialog", [] { return Hands::NoBox() && FileDialogShown(); },
                     [saveAs] { LeaveFileDialog(saveAs); });
    if (m.groups.count(name)) AnswerQuestion(road, "File: ", QMessageBox::Ignore, ignoreAsked);
    const double hz = std::pow(10.0, row.decade), amps = row.milliamps / 1000.0;
    road.person.Then("the group saved", tableShown, [seen, file, hz, amps] {
      if (!On("ripple-groups")) return;
      // Read back as any reader of the file would: row 1 is "frequency,current,ticked".
      std::stringstream text(vb::ReadAllText(file));
      std::string first;
      std::getline(text, first);
      std::stringstream items(first);
      std::string fHz, fA;
      std::getline(items, fHz, ',');
      std::getline(items, fA, ',');
      EXPECT_TRUE(!fHz.empty() && Near(std::stod(fHz), hz, 1e-6) && !fA.empty() &&
                  Near(std::stod(fA), amps, 1e-6))
          << At(*seen) << ": " << file << " begins \"" << first << "\", not " << hz << " Hz, "
          << amps << " A";
      EXPECT_FALSE(frmGraph().cmdSave.Enabled()) << At(*seen) << ": saved, Save Entries is still offered";
    });
    if (!load.empty()) {
      road.person.Then("Load Other Group", tableShown, [] { Hands::Click(frmGraph().cmdLoad); });
      const std::string pick = load + ".FqCurr";
      road.person.Then("the open dialog", [] { return Hands::NoBox() && FileDialogShown(); },
                       [pick] { LeaveFileDialog(pick); });
      UntilReady(road, "the group loaded", tableShown);
    }
    Model after = m;
    Apply(after);
    const std::pair<int, int> kept = *after.rippleRow;
    const bool byKey = quitByKey;
    // The box shows what was typed, or the loaded group's frequency as the table writes it.
    const std::string keptText =
        load.empty() ? f : lunor::FormatFrequencyShort(static_cast<float>(std::pow(10.0, kept.first)), " ");
    road.person.Then("the table, to quit", tableShown, [seen, kept, byKey, keptText] {
      lunor::frmGraphForm& g = frmGraph();
      if (On("ripple-groups")) {
        const float keptHz = static_cast<float>(std::pow(10.0, kept.first));
        EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), keptHz) << At(*seen) << ": row 1's frequency";
        EXPECT_FLOAT_EQ(lunor::RipCurr(0), static_cast<float>(kept.second / 1000.0))
            << At(*seen) << ": row 1's current";
        EXPECT_EQ(g.cmbF(0).Text(), keptText) << At(*seen) << ": row 1's frequency box";
        EXPECT_FALSE(g.cmdSave.Enabled()) << At(*seen) << ": nothing typed since, Save Entries offered";
      }
      if (byKey) {
        Hands::Type(Qt::Key_Q, Qt::AltModifier);
      } else {
        Hands::Click(g.cmdQuitRip);
      }
    });
    UntilGraph(road, "the graph, the table left", [] { return !frmGraph().fmeIRip.Visible(); });
  }
  void show(std::ostream& os) const override {
    os << "Ripple group (" << (row.how == How::Keys ? "keys" : "mouse") << "): "
       << RippleTable::FrequencyText(row.decade) << ", " << row.milliamps << " mA saved as "
       << name << (load.empty() ? std::string(", nothing loaded") : ", loaded " + load)
       << (quitByKey ? ", Alt+Q" : ", Quit");
  }
};

// MonitorXY > Monitor Freq. (Ctrl+M): the read-out, and the legend with it, off and on.
// ---- The single-frequency ripple plot's list of frequencies

// An edit of the list in its dialog: a row cleared (one of its kept entries after the first five,
// the later entries closing up), a frequency typed into an empty row (it joins the list's end), 0
// typed there (nothing), or one of the five first rows clicked (they stay); or nothing.
struct RippleListEdit {
  enum Kind { None, Cleared, Added, Zero, Grayed };
  Kind kind = *rc::gen::element(None, Cleared, Cleared, Added, Added, Zero, Grayed);
  int pick = Uniform(0, 9);
  double kHz = *rc::gen::element(0.5, 2.0, 5.0, 20.0, 50.0, 200.0, 500.0, 2000.0, 5000.0);
  // The list the dialog opens on, and the row clicked there.
  static std::vector<float> Opened(const Model& m) {
    Model at = m;
    RippleFreqsInForce(at);
    return at.rippleFreqs;
  }
  int Row(const Model& m) const {
    const int n = static_cast<int>(Opened(m).size());
    switch (kind) {
      case Cleared: return 5 + pick % std::max(1, n - 5);
      case Added:
      case Zero: return n + pick % std::max(1, 10 - n);
      case Grayed: return pick % 5;
      case None: break;
    }
    return -1;
  }
  float Hz() const { return static_cast<float>(kHz * 1000); }
  // Whether it can be made now: a row to clear, an empty row, a frequency within the sweep.
  bool Possible(const Model& m) const {
    const int n = static_cast<int>(Opened(m).size());
    if (kind == Cleared) return n > 5;
    if (kind == Added) return n < 10 && Hz() >= m.fstart && Hz() <= m.fstop;
    if (kind == Zero) return n < 10;
    return true;
  }
  void Apply(Model& m) const {
    RippleFreqsInForce(m);
    const int row = Row(m);
    if (kind == Cleared) m.rippleFreqs.erase(m.rippleFreqs.begin() + row);
    if (kind == Added) m.rippleFreqs.push_back(Hz());
  }
  // The dialog with the keyboard: its rows held against the list it opens on, the edit made.
  void Run(const Model& m, Road& road, const std::string& where) const {
    auto seen = road.seen;
    const std::vector<float> opened = Opened(m);
    const int row = Row(m);
    const Kind k = kind;
    road.person.Then(where + ": the frequency list", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots());
    }, [seen, opened, row, k, where] {
      lunor::frmPlotsForm& f = lunor::frmPlots();
      KeyboardOnFirstRow(*seen, where + "'s frequency list");
      if (On("ripple-list")) {
        for (vb::Integer r = 0; r <= 9; ++r) {
          const bool set = r < static_cast<vb::Integer>(opened.size());
          EXPECT_EQ(f.chkPlot(r).Caption(),
                    set ? lunor::FormatFrequency(opened[static_cast<std::size_t>(r)], " ")
                        : std::string("Click on box to enter frequency."))
              << At(*seen) << ": " << where << "'s frequency list, row " << r;
          EXPECT_EQ(f.chkPlot(r).Value(), !set ? vb::vbUnchecked : r < 5 ? vb::vbGrayed : vb::vbChecked)
              << At(*seen) << ": " << where << "'s frequency list, row " << r << " ticked";
        }
      }
      if (k != None) Hands::Click(f.chkPlot(static_cast<vb::Integer>(row)));
    });
    if (kind == Added || kind == Zero) {
      const std::string typed = kind == Zero ? std::string("0") : vb::CStr(kHz);
      road.person.Then(where + ": the new frequency asked", [] { return Hands::InputBoxReady(); },
                       [typed] { Hands::AnswerInputBox(QString::fromStdString(typed)); });
    }
  }
  void Show(std::ostream& os) const {
    switch (kind) {
      case None: os << "untouched"; break;
      case Cleared: os << "a row cleared (" << pick << ")"; break;
      case Added: os << "a row typed " << kHz << " kHz (" << pick << ")"; break;
      case Zero: os << "a row typed 0 (" << pick << ")"; break;
      case Grayed: os << "one of the first five rows clicked (" << pick << ")"; break;
    }
  }
};

// Frequency Range on the single-frequency ripple plot (Change Plot to it first): the list of its
// frequencies, edited and left by any of its ways; the plot shows the list as left.
struct RippleList : Step {
  RippleListEdit edit;
  LeaveBy leave = DrawLeaveBy();
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.plotKind != PlotKind::CombinedRipple);
    RC_PRE(edit.Possible(m));
  }
  void Apply(Model& m) const override {
    if (m.plotKind != PlotKind::Ripple) {
      m.plotKind = PlotKind::Ripple;
      m.justPlacedSeveral = false;
    }
    edit.Apply(m);
  }
  void run(const Model& m, Road& road) const override {
    if (m.plotKind != PlotKind::Ripple) {
      FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuRipplePlot, how);
      UntilGraph(road, "the ripple plot", [] { return lunor::PlotType == "Ripple"; });
    }
    FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuFreqRnge, how);
    edit.Run(m, road, "the ripple plot");
    const LeaveBy by = leave;
    road.person.Then("the frequency list, to leave",
                     [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots()); },
                     [by] { LeaveDialog(lunor::frmPlots(), lunor::frmPlots().cmdCont, 'R', by); });
    UntilGraph(road, "the ripple plot of the list",
               [] { return !Hands::OnScreen(lunor::frmPlots()); });
  }
  void show(std::ostream& os) const override {
    os << "Ripple frequency list (" << HowName(how) << "): ";
    edit.Show(os);
    os << ", left by " << LeaveByName(leave);
  }
};

struct MonitorFreq : Step {
  How how = DrawHow();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && !TimePlot(m.plotKind) && !RipplePlot(m.plotKind));
  }
  void Apply(Model& m) const override {
    m.monitor = !m.monitor;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuMonitor(0), frmGraph().mnuMonFreq, how);
    UntilGraph(road, "the graph with the read-out switched");
  }
  void show(std::ostream& os) const override { os << "Monitor Freq. (" << HowName(how) << ")"; }
};

// The S-parameter steps are taken on an S-parameter plot: from another plot, S11 or S21 is
// chosen first (Change Plot).
PlotKind DrawSKind() { return *rc::gen::element(PlotKind::S11, PlotKind::S21); }
void SPlotAllowed(const Model& m) {
  RC_PRE(m.started && !RipplePlot(m.plotKind));
}
void ToSPlot(Model& m, PlotKind kind) {
  if (SPlot(m.plotKind)) return;
  m.plotKind = kind;
  m.justPlacedSeveral = false;
}
void ToSPlot(Road& road, const Model& m, PlotKind kind, How how) {
  if (SPlot(m.plotKind)) return;
  FromTheGraph(road, frmGraph().mnuCHange, PlotItem(kind), how);
  const std::string type = PlotTypeText(kind);
  UntilGraph(road, "the S-parameter plot", [type] { return lunor::PlotType == type; });
}

// The S-parameter plots' part in series or in shunt (Change Plot > Change to ... Mode, Ctrl+O),
// and their line impedance (Ctrl+5, Ctrl+7).
struct SeriesOrShunt : Step {
  How how = DrawHow();
  PlotKind kind = DrawSKind();
  void Pre(const Model& m) const override { SPlotAllowed(m); }
  void Apply(Model& m) const override {
    ToSPlot(m, kind);
    m.seriesMode = !m.seriesMode;
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    ToSPlot(road, m, kind, how);
    FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuModeChange, how);
    UntilGraph(road, "the S-parameters of the other mode");
  }
  void show(std::ostream& os) const override { os << "Series or shunt (" << HowName(how) << ")"; }
};
struct LineImpedance : Step {
  bool seventyFive = *rc::gen::arbitrary<bool>();
  PlotKind kind = DrawSKind();
  void Pre(const Model& m) const override { SPlotAllowed(m); }
  // The key of the impedance the S-parameter plot already has changes nothing: a part just
  // picked beside the other is still just picked.
  bool ReadsJustAdded() const override { return true; }
  void Apply(Model& m) const override {
    const float z0 = seventyFive ? 75.0f : 50.0f;
    if (z0 != m.z0 || !SPlot(m.plotKind)) {
      m.justPlacedSeveral = false;
      m.justAddedBeside = false;
    }
    ToSPlot(m, kind);
    m.z0 = z0;
  }
  void run(const Model& m, Road& road) const override {
    ToSPlot(road, m, kind, How::Keys);
    GraphKey(road, seventyFive ? "Ctrl+7" : "Ctrl+5", seventyFive ? Qt::Key_7 : Qt::Key_5,
             Qt::ControlModifier);
    UntilGraph(road, "the S-parameters at the line impedance");
  }
  void show(std::ostream& os) const override { os << (seventyFive ? "Ctrl+7" : "Ctrl+5"); }
};

// The arrow keys move the frequency cursor (Ctrl by a decade), or step the pulse plots' time
// range; the read-out follows.
struct CursorKeys : Step {
  bool right = *rc::gen::arbitrary<bool>();
  bool decade = *rc::gen::arbitrary<bool>();
  int presses = Uniform(1, 3);
  // On the single-frequency ripple plot they move the current the read-out (and a print) reads
  // each frequency's rise at.
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.plotKind != PlotKind::CombinedRipple);
  }
  bool Looks() const override { return true; }
  void Apply(Model&) const override {}
  void run(const Model&, Road& road) const override {
    const Qt::Key key = right ? Qt::Key_Right : Qt::Key_Left;
    const Qt::KeyboardModifiers mods = decade ? Qt::ControlModifier : Qt::NoModifier;
    for (int i = 0; i < presses; ++i) GraphKey(road, right ? "Right" : "Left", key, mods);
    UntilGraph(road, "the graph with the cursor moved");
  }
  void show(std::ostream& os) const override {
    os << presses << " x " << (decade ? "Ctrl+" : "") << (right ? "Right" : "Left");
  }
};

// -- Outputs

// Print Plot: what the plot on screen offers to print.
enum class PrintKind { Z, C, I, All, Dv, Dc, AllTime, S11, S21, Ripple, CombinedRipple };
const vb::Menu& PrintItem(PrintKind k) {
  lunor::frmGraphForm& g = frmGraph();
  switch (k) {
    case PrintKind::Z: return g.mnuPrintZPlot;
    case PrintKind::C: return g.mnuPrintCPlot;
    case PrintKind::I: return g.mnuPrintIPlot;
    case PrintKind::All: return g.mnuPrintAllPlot;
    case PrintKind::Dv: return g.mnuPrintDvDt;
    case PrintKind::Dc: return g.mnuPrintDcDt;
    case PrintKind::AllTime: return g.mnuPrintDt;
    case PrintKind::S11: return g.mnuPrint_s11;
    case PrintKind::S21: return g.mnuPrint_s21;
    case PrintKind::Ripple: return g.mnuPrintRipIvT;
    case PrintKind::CombinedRipple: return g.mnuPrintCombIripMultFvsDelT;
  }
  return g.mnuPrintZPlot;
}

// The printout's text as pdftotext lays it out, with the program's degree sign.
std::string PrintedText(const std::string& pdf) {
  const lunor::testing::ToolResult r = lunor::testing::RunTool({"pdftotext", "-layout", pdf, "-"});
  std::string text = r.output;
  for (std::size_t at; (at = text.find("\xC2\xB0")) != std::string::npos;) text.replace(at, 2, "\xB0");
  return text;
}
std::vector<std::string> TrimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(vb::Trim(line));
  return lines;
}

// What a print of the impedance plot names and writes, held against the model: the conditions
// in its heading, every part (with its count) or condition of the comparison in the read-out
// column, and the impedance of each at the cursor's frequency, kept to be held against the parts
// alone.
void CheckPrintout(const Model& m, Seen& seen, const std::string& text, bool impedance) {
  const std::string at = At(seen) + ": the printout";
  const std::vector<std::string> lines = TrimmedLines(text);
  const auto has = [&text](const std::string& s) { return text.find(s) != std::string::npos; };
  const Slot& first = m.plot[0];
  // The heading: the plot's conditions.
  static const std::regex heading(
      "(.+) @ (-?[0-9]+|Multiple Temperatures \\(\xB0 ?C\\))(\xB0 ?C)? with "
      "(-?[0-9.E+-]+ ?V(?:DC|dc)|Multiple V(?:DC|dc) Bias)");
  bool found = false;
  for (const std::string& line : lines) {
    std::smatch h;
    if (!std::regex_search(line, h, heading)) continue;
    found = true;
    const std::string who = vb::Trim(h[1].str());
    EXPECT_EQ(who, m.mode == Mode::Parts ? std::string("Multiple Parts") : first.Shown())
        << at << "'s heading: " << line;
    if (m.mode != Mode::Temps) {
      EXPECT_EQ(h[2].str(), std::to_string(first.tempC)) << at << "'s heading: " << line;
    }
    if (m.mode != Mode::Bias) {
      const std::optional<double> bias = ReadShown(h[4].str());
      EXPECT_TRUE(bias && std::fabs(*bias - first.biasV) <= 1e-4 * std::fabs(first.biasV) + 1e-6)
          << at << "'s heading: " << line << "; the plot is at " << first.biasV << " V";
    }
    break;
  }
  EXPECT_TRUE(found) << at << " names no conditions:\n" << text;
  // Every part, with its count, or every condition compared.
  std::vector<std::string> labels;
  for (const Slot& s : m.plot) {
    labels.push_back(m.mode == Mode::Temps  ? "@ " + std::to_string(s.tempC) + "\xB0" "C"
                     : m.mode == Mode::Bias ? vb::PrintForm(s.biasV) + "VDC"
                                            : s.Shown());
    if (m.mode != Mode::Bias) {
      EXPECT_TRUE(has(labels.back())) << at << " does not name " << labels.back() << ":\n" << text;
    }
  }
  // With the read-out switched off the print names no cursor frequency for its values.
  if (!impedance || m.mode == Mode::Bias || !m.monitor) return;
  // The impedance at the cursor's frequency.
  std::optional<double> hz;
  for (const std::string& line : lines) {
    if (line.rfind("Freq = ", 0) == 0) hz = ReadShown(line.substr(7));
  }
  if (!hz) {
    ADD_FAILURE() << at << " names no frequency:\n" << text;
    return;
  }
  WrittenValues w{seen.step, seen.command, "print", m.plot, {}, lunor::Fstart, lunor::Fstop,
                  m, 2e-3};
  std::size_t from = 0;
  const std::string list = m.Count() == 1 ? "Impedance = " : "Impedance :";
  while (from < lines.size() && lines[from].rfind(list, 0) != 0) ++from;
  for (std::size_t i = 0; i < m.plot.size(); ++i) {
    std::optional<double> z;
    if (m.Count() == 1) {
      if (from < lines.size() && lines[from].rfind("Impedance = ", 0) == 0) {
        z = ReadShown(lines[from].substr(12));
      }
    } else {
      for (std::size_t k = from + 1; k < lines.size() && k < from + 14; ++k) {
        if (lines[k].rfind(labels[i] + " ", 0) == 0) {
          z = ReadShown(lines[k].substr(labels[i].size() + 1));
          break;
        }
      }
    }
    if (!z) {
      ADD_FAILURE() << at << " shows no impedance of " << labels[i] << ":\n" << text;
      return;
    }
    // The slot's own curve at the frequency printed, as the graph holds it.
    vb::Integer point = 0;
    for (vb::Integer k = 1; k <= lunor::LastPt; ++k) {
      if (std::fabs(std::log(lunor::Freq(k) / *hz)) < std::fabs(std::log(lunor::Freq(point) / *hz))) {
        point = k;
      }
    }
    const double plotted = lunor::ZMag(static_cast<vb::Integer>(i + 1), point);
    EXPECT_TRUE(Near(*z, plotted, 2e-3))
        << at << " gives " << labels[i] << " |Z| = " << *z << " at " << *hz
        << " Hz, where the graph has " << plotted;
    w.impedance.push_back({{*hz, *z}});
  }
  seen.written.push_back(std::move(w));
}

// ---- The printed page read against the screen

// What a title or a page's conditions line says of the plot: which value varies between the
// plots (one part, parts, temperatures, bias levels), the part named, and the temperature and
// bias named where they are one.
struct Conditions {
  Mode kind = Mode::One;
  std::string part;
  std::optional<int> tempC;
  std::optional<double> biasV;
  bool operator==(const Conditions&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Conditions& c) {
  os << ModeName(c.kind) << " [" << c.part << "]";
  if (c.tempC) os << " " << *c.tempC << " degC";
  if (c.biasV) os << " " << *c.biasV << " V";
  return os;
}
std::optional<double> NumberAfter(const std::string& text, const std::regex& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, pattern)) return std::nullopt;
  const lunor::TypedNumber n = lunor::ReadTypedNumber(m[1].str());
  if (!n.IsNumber()) return std::nullopt;
  return n.value;
}
// The screen's title: "PN @ +25°C with 5 VDC Bias" (one part), "@ +25°C with 5 VDC Bias" (parts),
// "PN with 5 VDC Bias" (temperatures), "PN @ +25°C @ Mult. VDC" (bias levels); the ripple plot's
// "PN @ +25°C with 5 VDC".
Conditions ScreenConditions(const std::string& title) {
  static const std::regex temp("@ ?\\+?(-?[0-9]+)\xB0" "C");
  static const std::regex bias("with (-?[0-9.E+-]+) V");
  Conditions c;
  const bool degrees = title.find("\xB0" "C") != std::string::npos;
  c.kind = title.find("@ Mult.") != std::string::npos ? Mode::Bias
           : !degrees                                 ? Mode::Temps
           : title.rfind("@", 0) == 0                 ? Mode::Parts
                                                      : Mode::One;
  if (c.kind != Mode::Parts) c.part = vb::Trim(title.substr(0, title.find_first_of("@w")));
  if (c.kind != Mode::Parts && c.part.size() > 5 && c.part.substr(c.part.size() - 5) == " with") {
    c.part = vb::Trim(c.part.substr(0, c.part.size() - 5));
  }
  if (c.kind != Mode::Temps) {
    if (const auto t = NumberAfter(title, temp)) c.tempC = static_cast<int>(*t);
  }
  if (c.kind != Mode::Bias) c.biasV = NumberAfter(title, bias);
  return c;
}
// A page's conditions line: "PN @ 25°C with 5VDC", "Multiple Parts @ 25°C with 5VDC",
// "PN @ Multiple Temperatures (°C) with 5VDC", "PN @ 25°C with Multiple VDC Bias".
std::optional<Conditions> PageConditions(const std::vector<std::string>& lines) {
  static const std::regex line(
      "(.+) @ (-?[0-9]+|Multiple Temperatures \\(\xB0 ?C\\))(\xB0 ?C)? with "
      "(-?[0-9.E+-]+ ?V(?:DC|dc)|Multiple V(?:DC|dc) Bias)");
  for (const std::string& l : lines) {
    std::smatch m;
    if (!std::regex_search(l, m, line)) continue;
    Conditions c;
    const std::string who = vb::Trim(m[1].str());
    const bool temps = m[2].str().rfind("Multiple", 0) == 0;
    const bool bias = m[4].str().rfind("Multiple", 0) == 0;
    c.kind = who == "Multiple Parts" ? Mode::Parts : temps ? Mode::Temps : bias ? Mode::Bias : Mode::One;
    if (c.kind != Mode::Parts) c.part = who;
    if (!temps) c.tempC = std::stoi(m[2].str());
    if (!bias) {
      const lunor::TypedNumber n = lunor::ReadLeadingTypedNumber(m[4].str());
      if (n.IsNumber()) c.biasV = n.value;
    }
    return c;
  }
  return std::nullopt;
}
// A part's name without its pieces mark: "C0402H331J3GAC[7]" is "C0402H331J3GAC".
std::string WithoutPieces(const std::string& part) {
  static const std::regex mark("\\[[0-9]+\\]$");
  return std::regex_replace(part, mark, "");
}
// Two conditions lines say the same. A comparison of one part's temperatures or bias levels is
// named on screen by the selected plot's part, with that plot's pieces, and on the page by the
// first plot's part: the part is the same one, its pieces may differ from plot to plot.
bool SameConditions(const Conditions& a, const Conditions& b) {
  const bool bias = a.biasV.has_value() == b.biasV.has_value() &&
                    (!a.biasV || Near(*a.biasV, *b.biasV, 1e-4));
  const bool onePart = a.kind == Mode::Temps || a.kind == Mode::Bias;
  const bool part = onePart ? WithoutPieces(a.part) == WithoutPieces(b.part) : a.part == b.part;
  return a.kind == b.kind && part && a.tempC == b.tempC && bias;
}
// The words of a text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
// The decade labels the screen's plot shows ("100", "1k", "10m"), as drawn.
std::vector<std::string> ScreenDecadeLabels() {
  static const std::regex label("^[0-9]+[pnumkMGT]?$");
  std::vector<std::string> out;
  for (const vb::DrawItem& item : frmGraph().pctPlot.Items()) {
    if (item.kind != vb::DrawKind::Text) continue;
    const std::string t = vb::Trim(item.text);
    if (std::regex_match(t, label)) out.push_back(t);
  }
  return out;
}

// The screen's frequency axis labels, left to right: the row of decade labels most of them
// share (the value axes' labels stand one above another).
std::vector<std::string> ScreenFrequencyLabels() {
  static const std::regex label("^[0-9]+[pnumkMGT]?$");
  std::map<long, std::vector<std::pair<double, std::string>>> rows;
  for (const vb::DrawItem& item : frmGraph().pctPlot.Items()) {
    if (item.kind != vb::DrawKind::Text) continue;
    const std::string t = vb::Trim(item.text);
    if (std::regex_match(t, label)) rows[std::lround(item.y1)].push_back({item.x1, t});
  }
  std::vector<std::pair<double, std::string>> best;
  for (auto& [y, row] : rows) {
    if (row.size() >= best.size()) best = row;
  }
  std::sort(best.begin(), best.end());
  std::vector<std::string> out;
  for (const auto& [x, t] : best) out.push_back(t);
  return out;
}
// The page's frequency axis labels, left to right: the line of the page holding the most decade
// labels, less the value axis's lowest label where it is laid out on the same line ahead of them.
std::vector<std::string> PageFrequencyLabels(const std::string& text, std::size_t screenCount) {
  static const std::regex label("^[0-9]+[pnumkMGT]?$");
  std::vector<std::string> best;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> labels;
    for (const std::string& w : Words(line)) {
      if (std::regex_match(w, label)) labels.push_back(w);
    }
    if (labels.size() > best.size()) best = labels;
  }
  if (best.size() == screenCount + 1) best.erase(best.begin());
  return best;
}
// The page's line holding `unit` (letters compared without case: the page of an edited model
// writes "(Arms)" where the screen reads "(ARMS)"), and where on it; none: -1.
std::pair<int, std::size_t> LineOfUnit(const std::vector<std::string>& raw, const std::string& unit) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::size_t at = vb::UCase(raw[i]).find(vb::UCase(unit));
    if (at != std::string::npos) return {static_cast<int>(i), at};
  }
  return {-1, 0};
}

// The page of a frequency plot read whole against the screen: its conditions line says what the
// screen's title says; its axes are the screen's (the captions, every decade label the screen's
// plot shows); the cursor's frequency and the selected plot's values are the read-out's; its
// rows are the legend's plots, one each.
// The temperature or bias level a page's row names: "0 VDC", " .5 VDC" (the page prints a level
// below one volt without its leading zero, as the export does), "@ -55\xB0C".
lunor::TypedNumber RowLabelNumber(const std::string& label) {
  const std::size_t start = label.find_first_of("-.0123456789");
  return lunor::ReadLeadingTypedNumber(start == std::string::npos ? std::string() : label.substr(start));
}

void CheckFrequencyPage(const Model& m, const Seen& seen, const std::string& text) {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  const std::string at = At(seen) + ": the printed page";
  const std::vector<std::string> lines = TrimmedLines(text);
  std::vector<std::string> raw;
  {
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) raw.push_back(line);
  }
  const std::vector<std::string> words = Words(text);
  if (On("print-title")) {
    const Conditions screen = ScreenConditions(g.lblTitle.Caption());
    const std::optional<Conditions> page = PageConditions(lines);
    EXPECT_TRUE(page && SameConditions(*page, screen))
        << at << " names " << (page ? [&] { std::ostringstream o; o << *page; return o.str(); }()
                                     : std::string("no conditions"))
        << ", the screen's title " << screen << " (\"" << g.lblTitle.Caption() << "\")";
  }
  if (On("print-axes")) {
    // Each axis in the screen's unit (the page words its captions its own way: "Maximum
    // Current" where the screen reads "Max Current", and "(Arms)" on the page of an edited
    // model where the screen reads "(ARMS)"), each on its own axis: the value axes' captions
    // share the line above the plot, the left one's unit before the right one's; the frequency
    // axis' caption stands below them.
    const auto unitOf = [](const vb::Label& caption) -> std::string {
      const std::string c = vb::Trim(caption.Caption());
      const std::size_t open = c.rfind('(');
      if (c.empty() || !caption.Visible() || open == std::string::npos) return "";
      return c.substr(open);
    };
    const std::string xUnit = unitOf(g.lblXaxis), yUnit = unitOf(g.lblYaxis),
                      y2Unit = unitOf(g.lblY2axis);
    const auto [yLine, yAt] = LineOfUnit(raw, yUnit);
    if (!yUnit.empty()) {
      EXPECT_GE(yLine, 0) << at << " lacks the unit " << yUnit << " of the screen's left axis \""
                          << g.lblYaxis.Caption() << "\":\n" << text;
    }
    if (!y2Unit.empty() && yLine >= 0) {
      const std::size_t y2At = vb::UCase(raw[static_cast<std::size_t>(yLine)]).find(vb::UCase(y2Unit), yAt + 1);
      EXPECT_NE(y2At, std::string::npos)
          << at << " lacks the unit " << y2Unit << " of the screen's right axis \""
          << g.lblY2axis.Caption() << "\" right of the left axis' " << yUnit << ":\n" << text;
    }
    if (!xUnit.empty()) {
      std::vector<std::string> below(raw.begin() + std::max(yLine + 1, 0), raw.end());
      EXPECT_GE(LineOfUnit(below, xUnit).first, 0)
          << at << " lacks the unit " << xUnit << " of the screen's frequency axis below the "
          << "value axes' captions:\n" << text;
    }
    for (const std::string& label : ScreenDecadeLabels()) {
      EXPECT_NE(std::find(words.begin(), words.end(), label), words.end())
          << at << " lacks the screen's decade label " << label << ":\n" << text;
    }
    // The frequency axis' decades, as the page's own axis has them, in order.
    const std::vector<std::string> screenDecades = ScreenFrequencyLabels();
    const std::vector<std::string> pageDecades = PageFrequencyLabels(text, screenDecades.size());
    EXPECT_EQ(pageDecades, screenDecades) << at << "'s frequency axis:\n" << text;
  }
  // The conditions line against the model itself: the kind of comparison, the first plot's part
  // with its own pieces mark, its temperature and bias where one holds for every plot.
  if (On("print-title")) {
    const std::optional<Conditions> page = PageConditions(lines);
    const Slot& first = m.plot.at(0);
    const std::string own = m.mode == Mode::Parts ? std::string() : first.Shown();
    const bool sameKind = page && page->kind == m.mode;
    const bool samePart = page && page->part == own;
    const bool sameTemp = page && (m.mode == Mode::Temps || page->tempC == first.tempC);
    const bool sameBias = page && (m.mode == Mode::Bias ||
                                   (page->biasV && Near(*page->biasV, first.biasV, 1e-4)));
    EXPECT_TRUE(sameKind && samePart && sameTemp && sameBias)
        << at << " names " << (page ? [&] { std::ostringstream o; o << *page; return o.str(); }()
                                     : std::string("no conditions"))
        << ", the plot is of " << ModeName(m.mode) << " [" << own << "] at " << first.tempC
        << " degC, " << first.biasV << " V";
  }
  if (!On("print-rows") || !g.mnuMonFreq.Checked()) return;
  // The cursor's frequency, and the selected plot's first value, as the read-out shows them.
  std::optional<double> printedHz;
  for (const std::string& l : lines) {
    if (l.rfind("Freq = ", 0) == 0) printedHz = ReadShown(l.substr(7));
  }
  const std::optional<double> shownHz = ReadShown(g.monFreq.Caption());
  if (!shownHz) return;  // the read-out shows no frequency: nothing to hold the page to
  EXPECT_TRUE(printedHz && Near(*printedHz, *shownHz, DigitsShown(g.monFreq.Caption())))
      << at << " gives the cursor at " << (printedHz ? *printedHz : -1) << " Hz, the read-out "
      << g.monFreq.Caption();
  // The read-out column: its first list, "Impedance", "Max. RMS Curr" or "Meas. Cap", with "="
  // and the value for one plot, ":" and a row for each of several. pdftotext sets the axis's
  // labels beside it, three blanks or more away.
  static const std::regex headingLine(
      "^(Impedance|Max\\. (?:RMS|rms) Curr|Meas\\. (?:Cap|Ind\\.)) ?([=:])(.*)$");
  const auto column = [](const std::string& line) { return vb::Trim(line.substr(0, line.find("   "))); };
  std::optional<double> printed;
  std::vector<std::string> rowLabels;
  std::vector<std::optional<double>> rowValues;
  std::string heading;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch h;
    const std::string head = column(lines[i]);
    if (!std::regex_match(head, h, headingLine)) continue;
    heading = h[1].str();
    if (h[2].str() == "=") {
      printed = ReadShown(vb::Trim(h[3].str()));
      break;
    }
    for (std::size_t k = i + 1; k < lines.size(); ++k) {
      // The column's rows stand at the page's left edge; a line laid out between them that
      // starts further in (the added elements' line over the plot) is not of the column.
      if (k < raw.size() && raw[k].find_first_not_of(' ') > 4) continue;
      // A row is its label and its value, one blank apart or set in a column of their own
      // further along ("@ 25°C           33.043kOhm"), the axis's labels further still.
      if (lines[k].find(':') != std::string::npos) break;
      // The unit may be a multiple such as "µF"; a temperature ("25°C") is a label.
      static const std::regex valueWord("^(-?[0-9][0-9.]*(E[-+]?[0-9]+)?[^ \xB0]*|NA)$");
      std::vector<std::string> fields;
      {
        static const std::regex gap(" {3,}");
        std::sregex_token_iterator f(lines[k].begin(), lines[k].end(), gap, -1), end;
        for (; f != end; ++f) {
          if (!vb::Trim(f->str()).empty()) fields.push_back(vb::Trim(f->str()));
        }
      }
      // The next heading ends the column, an axis label laid out beside it ("CTT   100m") or not.
      if (fields.empty() || fields[0] == "CTT") break;
      std::vector<std::string> row = Words(fields[0]);
      std::string value;
      if (row.size() >= 2 && std::regex_match(row.back(), valueWord)) {
        value = row.back();
        row.pop_back();
      } else if (fields.size() >= 2 && !Words(fields[1]).empty() &&
                 std::regex_match(Words(fields[1]).front(), valueWord)) {
        value = Words(fields[1]).front();
      } else {
        break;
      }
      std::string label = row[0];
      for (std::size_t w = 1; w < row.size(); ++w) label += " " + row[w];
      rowLabels.push_back(label);
      rowValues.push_back(ReadShown(value));
      if (static_cast<int>(rowLabels.size()) == m.sel) printed = rowValues.back();
    }
    break;
  }
  EXPECT_FALSE(heading.empty()) << at << " shows no read-out column:\n" << text;
  const std::optional<double> shown = ReadShown(g.y1mon.Caption());
  if (shown && m.plotKind != PlotKind::CL) {
    EXPECT_TRUE(printed && Near(*printed, *shown, DigitsShown(g.y1mon.Caption())))
        << at << " gives the selected plot " << (printed ? *printed : -1) << ", the read-out "
        << g.y1mon.Caption() << ":\n" << text;
  }
  // One row for each plot of the legend, in its order (the combined curve last).
  if (m.Count() > 1 && !heading.empty()) {
    std::vector<std::string> legend = Hands::Legend();
    if (m.combined) legend.push_back("Combined");
    EXPECT_EQ(rowLabels.size(), legend.size()) << at << "'s rows under " << heading << ":\n" << text;
    // Each row names its own plot as the model holds it: a part with its own pieces mark, a
    // temperature, a bias level; the combined curve last.
    for (std::size_t i = 0; i < rowLabels.size() && i < m.plot.size(); ++i) {
      const Slot& s = m.plot[i];
      const lunor::TypedNumber label = RowLabelNumber(rowLabels[i]);
      const bool same = m.mode == Mode::Parts  ? rowLabels[i] == s.Shown()
                        : m.mode == Mode::Temps ? label.IsNumber() && label.value == s.tempC
                                                : label.IsNumber() && Near(label.value, s.biasV, 1e-3);
      EXPECT_TRUE(same) << at << "'s row " << i + 1 << " reads \"" << rowLabels[i]
                        << "\", the model's plot " << s.Shown() << " at " << s.tempC << " degC, "
                        << s.biasV << " V:\n" << text;
    }
    if (m.combined && rowLabels.size() == m.plot.size() + 1) {
      EXPECT_EQ(rowLabels.back(), "Combined") << at << "'s last row";
    }
    for (std::size_t i = 0; i < std::min(rowLabels.size(), legend.size()); ++i) {
      const lunor::TypedNumber n = lunor::ReadLeadingTypedNumber(legend[i]);
      const bool number = m.mode != Mode::Parts && legend[i] != "Combined" && n.IsNumber();
      const lunor::TypedNumber label = RowLabelNumber(rowLabels[i]);
      EXPECT_TRUE(number ? label.IsNumber() && Near(label.value, n.value, 1e-3)
                         : rowLabels[i].find(legend[i]) != std::string::npos)
          << at << "'s row " << i + 1 << " reads \"" << rowLabels[i] << "\", the legend's entry \""
          << legend[i] << "\"";
    }
    // Every row's value is the one the read-out shows with its plot picked in the legend (the
    // combined curve, the legend's first entry, the page's last row); the pick is given back.
    if (On("print-row-values") && m.plotKind != PlotKind::CL && rowValues.size() == legend.size() &&
        Hands::WidgetOf(g.lstMult)->isVisible()) {
      const vb::Integer before = g.lstMult.ListIndex();
      for (std::size_t i = 0; i < rowValues.size(); ++i) {
        const bool combinedRow = m.combined && i + 1 == rowValues.size();
        Hands::ClickEntry(g.lstMult, combinedRow ? 0 : static_cast<int>(i + 1));
        const std::string caption = g.y1mon.Caption();
        const std::optional<double> value = ReadShown(caption);
        if (!value) continue;
        EXPECT_TRUE(rowValues[i] && Near(*rowValues[i], *value, DigitsShown(caption)))
            << at << "'s row " << i + 1 << " (" << rowLabels[i] << ") gives "
            << (rowValues[i] ? *rowValues[i] : -1) << ", the read-out with it picked " << caption
            << " at " << g.monFreq.Caption() << ":\n" << text;
      }
      Hands::ClickEntry(g.lstMult, static_cast<int>(before));
    }
  }
}

// The single-frequency ripple page read against the screen: its conditions are the title's, its
// current is the read-out's, its rows are the legend's frequencies in order, and the rise it
// gives the selected frequency is the one the read-out shows.
void CheckRipplePage(const Seen& seen, const std::string& text) {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  const std::string at = At(seen) + ": the printed ripple page";
  const std::vector<std::string> lines = TrimmedLines(text);
  if (On("print-title")) {
    const Conditions screen = ScreenConditions(g.lblTitle.Caption());
    const std::optional<Conditions> page = PageConditions(lines);
    EXPECT_TRUE(page && SameConditions(*page, screen))
        << at << " names " << (page ? [&] { std::ostringstream o; o << *page; return o.str(); }()
                                     : std::string("no conditions"))
        << ", the screen's title " << screen << " (\"" << g.lblTitle.Caption() << "\")";
  }
  if (!On("print-ripple-rise")) return;
  static const std::regex row("^@([0-9.]+ ?[kMG]?)Hz +(.+)$");
  std::vector<std::pair<double, std::string>> rows;
  for (const std::string& l : lines) {
    std::smatch r;
    if (!std::regex_search(l, r, row)) continue;
    const std::optional<double> hz = ReadShown(r[1].str());
    // The rise, before any axis label further along the line.
    std::string rise = vb::Trim(r[2].str());
    const std::size_t gap = rise.find("   ");
    if (gap != std::string::npos) rise = rise.substr(0, gap);
    rows.push_back({hz.value_or(-1), rise});
  }
  const std::vector<std::string> legend = Hands::Legend();
  ASSERT_EQ(rows.size(), legend.size()) << at << "'s rows, the legend's frequencies:\n" << text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<double> hz = ReadShown(legend[i]);
    EXPECT_TRUE(hz && Near(rows[i].first, *hz, 1e-3))
        << at << "'s row " << i + 1 << " at " << rows[i].first << " Hz, the legend's " << legend[i];
  }
  const vb::Integer selected = g.lstMult.ListIndex();
  if (!g.mnuMonFreq.Checked() || selected < 1 || selected > static_cast<vb::Integer>(rows.size())) return;
  // Why a curve ends, in the screen's short words (">OvrVlt") or the page's ("Over Volt").
  const auto stop = [](const std::string& s) -> std::string {
    std::string t;
    for (const char c : s) {
      if (std::isalpha(static_cast<unsigned char>(c))) t += static_cast<char>(std::tolower(c));
    }
    if (t.find("rev") != std::string::npos) return "reverse voltage";
    if (t.find("vlt") != std::string::npos || t.find("volt") != std::string::npos) return "over voltage";
    if (t.find("tmp") != std::string::npos || t.find("temp") != std::string::npos) return "over temperature";
    return "";
  };
  const auto saysAbove = [](const std::string& s) { return s.find(">100") != std::string::npos; };
  const auto saysBelow = [](const std::string& s) { return s.rfind("<", 0) == 0; };
  // Whether a printed rise says what the read-out shows.
  // A rise read without its degrees ("901.63m°C" is 0.90163).
  const auto degrees = [](std::string s) {
    const std::size_t unit = s.find("\xB0" "C");
    if (unit != std::string::npos) s.erase(unit);
    return ReadShown(vb::Trim(s));
  };
  const auto agree = [&](const std::string& printed, const std::string& shown) {
    const std::optional<double> shownRise = degrees(shown);
    const std::optional<double> printedRise = degrees(printed);
    if (!stop(shown).empty()) return stop(printed) == stop(shown);
    if (saysAbove(shown)) return saysAbove(printed);
    if (saysBelow(shown)) {
      return saysBelow(printed) || (printedRise && shownRise && *printedRise <= *shownRise);
    }
    // The page gives the rise to a tenth of a degree, the read-out to more digits.
    if (shownRise) {
      return printedRise && std::fabs(*printedRise - *shownRise) <= 0.05 + 1e-3 * std::fabs(*shownRise);
    }
    return printed == shown;  // "NA": no curve
  };
  // The rise of every frequency, as the read-out shows it with that frequency picked in the
  // legend at the same current; the pick is given back.
  for (vb::Integer e = 1; e <= static_cast<vb::Integer>(rows.size()); ++e) {
    if (e != selected) Hands::ClickEntry(g.lstMult, static_cast<int>(e));
    const std::string shown = vb::Trim(g.y1mon.Caption());
    const std::string printed = rows[static_cast<std::size_t>(e - 1)].second;
    EXPECT_TRUE(agree(printed, shown))
        << at << " gives " << legend[static_cast<std::size_t>(e - 1)] << " the rise \"" << printed
        << "\", the read-out with it picked \"" << shown << "\" at " << g.monFreq.Caption() << ":\n"
        << text;
  }
  if (g.lstMult.ListIndex() != selected) Hands::ClickEntry(g.lstMult, static_cast<int>(selected));
}

struct Print : Step {
  int pick = Uniform(0, 3);
  How how = DrawHow();
  PrintKind Which(const Model& m) const {
    if (FrequencyPlot(m.plotKind)) {
      // Now and then the plot on screen, whose page is read whole against the screen.
      if (pick == 0) {
        return m.plotKind == PlotKind::ZR ? PrintKind::Z
               : m.plotKind == PlotKind::CL ? PrintKind::C : PrintKind::I;
      }
      return std::vector<PrintKind>{PrintKind::Z, PrintKind::C, PrintKind::I, PrintKind::All}[pick];
    }
    if (TimePlot(m.plotKind)) {
      return std::vector<PrintKind>{PrintKind::Dv, PrintKind::Dc, PrintKind::AllTime}[pick % 3];
    }
    if (m.plotKind == PlotKind::S11) return PrintKind::S11;
    if (m.plotKind == PlotKind::S21) return PrintKind::S21;
    return m.plotKind == PlotKind::Ripple ? PrintKind::Ripple : PrintKind::CombinedRipple;
  }
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  bool Looks() const override { return true; }
  void Apply(Model&) const override {}
  void run(const Model& m, Road& road) const override {
    road.person.Then("the print file cleared", [] { return true; },
                     [] { std::filesystem::remove(PrintFile()); });
    const PrintKind k = Which(m);
    FromTheGraph(road, frmGraph().mnuPrint, PrintItem(k), how);
    UntilGraph(road, "the graph printed",
               [] { return std::filesystem::exists(PrintFile()); });
    auto seen = road.seen;
    const Model model = m;
    road.person.Then("the printout read", [] { return true; }, [seen, model, k] {
      if (!On("print")) return;
      const bool frequency = k == PrintKind::Z || k == PrintKind::C || k == PrintKind::I ||
                             k == PrintKind::All;
      if (k == PrintKind::S11 || k == PrintKind::S21) {
        // The page names the mode and line the plot is drawn at, and no other.
        const std::string text = PrintedText(PrintFile());
        const std::string mode = std::string(model.seriesMode ? "[Series Mode / " : "[Shunt Mode / ") +
                                 vb::CStr(model.z0) + " Ohm Line]";
        EXPECT_NE(text.find(mode), std::string::npos) << At(*seen) << ": the printout lacks " << mode
                                                      << ":\n" << text;
        EXPECT_EQ(text.find(model.seriesMode ? "Shunt Mode" : "Series Mode"), std::string::npos)
            << At(*seen) << ": the printout names the other mode:\n" << text;
      }
      // RANDOM_ROADS_KEEP=FOLDER keeps each page read there, named by its step.
      if (const char* keep = std::getenv("RANDOM_ROADS_KEEP")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(
            PrintFile(),
            std::filesystem::path(keep) / ("step" + std::to_string(seen->step) + "-" +
                                           PlotTypeText(model.plotKind) + ".pdf"),
            std::filesystem::copy_options::overwrite_existing);
      }
      if (k == PrintKind::Ripple) CheckRipplePage(*seen, PrintedText(PrintFile()));
      if (!frequency) return;
      const std::string text = PrintedText(PrintFile());
      CheckPrintout(model, *seen, text, k == PrintKind::Z || k == PrintKind::All);
      // A page of the plot on screen is read whole against the screen.
      const bool onScreen = (k == PrintKind::Z && model.plotKind == PlotKind::ZR) ||
                            (k == PrintKind::C && model.plotKind == PlotKind::CL) ||
                            (k == PrintKind::I && model.plotKind == PlotKind::IV);
      if (onScreen) CheckFrequencyPage(model, *seen, text);
    });
  }
  void show(std::ostream& os) const override {
    os << "Print Plot (" << HowName(how) << "), item " << pick;
  }
};

// The single-frequency ripple plot (Change Plot to it first), its current cursor moved a decade
// at a time (Ctrl+Right, none to four presses), then printed: the page's rise at every frequency
// is the one the read-out shows with it picked, past the end of a curve too.
struct RipplePrinted : Step {
  How how = DrawHow();
  int presses = Uniform(0, 4);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.plotKind != PlotKind::CombinedRipple && m.monitor);
  }
  void Apply(Model& m) const override {
    if (m.plotKind == PlotKind::Ripple) return;
    m.plotKind = PlotKind::Ripple;
    m.justPlacedSeveral = false;
    RippleFreqsInForce(m);
  }
  void run(const Model& m, Road& road) const override {
    if (m.plotKind != PlotKind::Ripple) {
      FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuRipplePlot, how);
      UntilGraph(road, "the ripple plot", [] { return lunor::PlotType == "Ripple"; });
    }
    for (int i = 0; i < presses; ++i) {
      GraphKey(road, "Ctrl+Right", Qt::Key_Right, Qt::ControlModifier);
    }
    if (presses > 0) UntilGraph(road, "the ripple plot with the cursor moved");
    Model after = m;
    apply(after);
    Print print;
    print.how = how;
    print.run(after, road);
  }
  void show(std::ostream& os) const override {
    os << "The ripple plot printed (" << HowName(how) << ") after " << presses << " x Ctrl+Right";
  }
};

// Multiply Each Piece of the first plot, then the plot on screen printed: the page names the
// first plot's part with its own pieces mark, and each row its plot's (a compound step, so
// that the fixed seed meets a marked first plot on a page read whole).
struct PiecesThenPrinted : Step {
  explicit PiecesThenPrinted(const Model& m) : pieces(m) {
    pieces.row = 1;
    pieces.count = *rc::gen::element(2, 3, 7);
    print.pick = 0;
  }
  MultiplyPieces pieces;
  Print print;
  void Pre(const Model& m) const override {
    pieces.Pre(m);
    RC_PRE(FrequencyPlot(m.plotKind) && m.monitor);
  }
  void Apply(Model& m) const override { pieces.Apply(m); }
  void run(const Model& m, Road& road) const override {
    pieces.run(m, road);
    Model after = m;
    pieces.Apply(after);
    print.run(after, road);
  }
  void show(std::ostream& os) const override {
    pieces.show(os);
    os << "; then ";
    print.show(os);
  }
};

// File > Export Ascii (Ctrl+E): all plots one after another, or the selected one only, with the
// impedance, "<DATA>" lines and column titles, comma separated, every point, into the Curves
// folder typed into "File Path"; read back by the outside reader and held against the model.
struct ExportAscii : Step {
  bool onlySelected = *rc::gen::arbitrary<bool>();
  How how = DrawHow();
  // OK clicked, Alt+O, Return in the name box; or given up (nothing written) by Esc, the close
  // box or Alt+F4, which take Cancel's road.
  LeaveBy leave = DrawLeaveBy();
  bool GivenUp() const { return LeavesAsEsc(leave); }
  std::string Variant() const override { return std::string("left by ") + LeaveByName(leave); }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && (FrequencyPlot(m.plotKind) || SPlot(m.plotKind)));
  }
  bool Looks() const override { return true; }
  void Apply(Model&) const override {}
  static void ClickBox(vb::Control& control) {
    QWidget* widget = Hands::WidgetOf(control);
    Hands::ClickAt(widget, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuExportAscii, how);
    const bool only = onlySelected;
    road.person.Then("the export window", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmAscii());
    }, [only] {
      lunor::frmAsciiForm& w = lunor::frmAscii();
      if (Hands::WidgetOf(w.fmeMult)->isVisible()) ClickBox(w.optMult(only ? 2 : 0));
      for (vb::Integer k : {4, 5}) {
        if (w.chkHeader(k).Value() != vb::vbChecked) ClickBox(w.chkHeader(k));
      }
      if (w.optEl(0).Value() != vb::vbChecked) ClickBox(w.optEl(0));
      if (!w.optDelim(0).Value()) ClickBox(w.optDelim(0));
      if (!w.optFrq(0).Value()) ClickBox(w.optFrq(0));
      Hands::Click(w.txtPath);
      Hands::Retype(QString::fromStdString(ExportFolder()));
    });
    auto seen = road.seen;
    const LeaveBy by = leave;
    road.person.Then("the export's name", [] { return Hands::NoBox(); }, [seen, by] {
      lunor::frmAsciiForm& w = lunor::frmAscii();
      Hands::Click(w.txtName);
      Hands::Retype(QString::fromStdString("r" + std::to_string(seen->step) + ".csv"));
      // Return in the name box saves, as OK does.
      if (by == LeaveBy::Return) {
        Hands::Type(Qt::Key_Return);
      } else {
        LeaveDialog(w, w.cmdOk, 'O', by);
      }
    });
    if (GivenUp()) {
      UntilGraph(road, "the graph after the export given up",
                 [] { return !Hands::OnScreen(lunor::frmAscii()); });
      road.person.Then("nothing exported", [] { return true; }, [seen] {
        if (!On("export")) return;
        const std::filesystem::path file =
            std::filesystem::path(ExportFolder()) / ("R" + std::to_string(seen->step) + ".csv");
        EXPECT_FALSE(std::filesystem::exists(file))
            << At(*seen) << ": the export window given up wrote " << file;
      });
      return;
    }
    // A model no file holds (a part far past its temperature range) is refused with a word,
    // and the window stays for another choice: the person leaves it.
    auto refused = std::make_shared<bool>(false);
    road.person.Then("the export written, or its refusal", [] {
      return Hands::OpenBox() != nullptr || !Hands::OnScreen(lunor::frmAscii());
    }, [seen, refused] {
      if (QMessageBox* box = Hands::OpenBox()) {
        seen->messages.push_back(Said(box));
        *refused = box->windowTitle() == "File not saved.";
        EXPECT_TRUE(*refused) << At(*seen) << ": the export asked " << Said(box);
        Hands::Answer(QMessageBox::Ok);
      }
    });
    road.person.Then("the export window after its refusal", [refused] {
      return !*refused || (Hands::NoBox() && Hands::OnScreen(lunor::frmAscii()));
    }, [refused] {
      if (*refused) Hands::Click(lunor::frmAscii().AsciiCancel);
    });
    UntilGraph(road, "the graph after the export",
               [] { return !Hands::OnScreen(lunor::frmAscii()); });
    const Model model = m;
    road.person.Then("the export read", [] { return true; }, [seen, model, only, refused] {
      std::vector<Slot> plotSlots = model.plot;
      if (only && model.Count() > 1) plotSlots = {model.Selected()};
      seen->exports.push_back(
          {seen->step, seen->command, model, plotSlots, lunor::Fstart, lunor::Fstop, *refused});
      if (!On("export") || *refused) return;
      const std::string at = At(*seen) + ": the export";
      const std::filesystem::path file =
          std::filesystem::path(ExportFolder()) / ("R" + std::to_string(seen->step) + ".csv");
      ASSERT_TRUE(std::filesystem::exists(file)) << at << " wrote no " << file;
      const lunor::testing::ReadFile read = lunor::testing::ReadWithOutsideReader(file, ",");
      // All plots one after another begin with the combined curve where it is drawn.
      const std::size_t combinedFirst = model.combined && !only ? 1 : 0;
      ASSERT_EQ(read.blocks.size(), plotSlots.size() + combinedFirst) << at << "'s blocks";
      WrittenValues w{seen->step, seen->command, "export", plotSlots, {}, lunor::Fstart,
                      lunor::Fstop, model, 1e-4};
      static const std::regex data("^<DATA> (.+), *(-?[0-9]+) *\xB0" "C *, *(-?[0-9.E+-]+) *VDC");
      if (combinedFirst) {
        EXPECT_EQ(read.blocks[0].data.rfind("<DATA> Combined,", 0), 0u)
            << at << "'s first data line: " << read.blocks[0].data;
      }
      for (std::size_t b = 0; b < plotSlots.size(); ++b) {
        const lunor::testing::ReadBlock& block = read.blocks[b + combinedFirst];
        std::smatch d;
        ASSERT_TRUE(std::regex_search(block.data, d, data)) << at << "'s data line: " << block.data;
        EXPECT_EQ(vb::Trim(d[1].str()), plotSlots[b].Shown()) << at << "'s data line: " << block.data;
        EXPECT_EQ(d[2].str(), std::to_string(plotSlots[b].tempC)) << at << "'s data line: " << block.data;
        const double bias = std::stod(d[3].str());
        EXPECT_TRUE(std::fabs(bias - plotSlots[b].biasV) <= 1e-4 * std::fabs(plotSlots[b].biasV) + 1e-5)
            << at << "'s data line: " << block.data << "; the slot is at " << plotSlots[b].biasV;
        std::vector<std::pair<double, double>> values;
        for (const std::vector<std::string>& row : block.rows) {
          if (row.size() < 2 || row[0].empty() || row[1].empty()) continue;
          values.push_back({std::stod(row[0]), std::stod(row[1])});
        }
        // Every point of the sweep, at the frequency the plot has it.
        const auto points = static_cast<std::size_t>(lunor::LastPt + 1);
        EXPECT_EQ(values.size(), points)
            << at << "'s rows of " << plotSlots[b].Shown() << ", a sweep of " << points << " points";
        if (On("export-points")) {
          for (std::size_t k = 0; k < std::min(values.size(), points); ++k) {
            const double hz = lunor::Freq(static_cast<vb::Integer>(k));
            if (!Near(values[k].first, hz, 1e-4)) {
              ADD_FAILURE() << at << "'s row " << k + 1 << " of " << plotSlots[b].Shown() << " is at "
                            << values[k].first << " Hz, the sweep's point " << k << " at " << hz
                            << " Hz";
              break;
            }
          }
        }
        // Its rows run over the plot's sweep, from its first frequency to its last.
        if (On("export-sweep") && !values.empty()) {
          EXPECT_TRUE(Near(values.front().first, model.fstart, 1e-3) &&
                      Near(values.back().first, model.fstop, 1e-3))
              << at << "'s rows of " << plotSlots[b].Shown() << " run from "
              << values.front().first << " to " << values.back().first << " Hz, the plot from "
              << model.fstart << " to " << model.fstop << " Hz";
        }
        w.impedance.push_back(std::move(values));
      }
      seen->written.push_back(std::move(w));
    });
  }
  void show(std::ostream& os) const override {
    os << "Export Ascii (" << HowName(how) << ")" << (onlySelected ? ", the selected plot only" : "")
       << ", left by " << LeaveByName(leave);
  }
};

// -- The windows beside the plot, each left by each of its ways, then the plot printed and
// exported and read back (what is shown, printed and exported agree)

// The print and the export a step ends with, of the plot it leaves.
struct Outputs {
  Print print;
  ExportAscii exportAscii;
  // The export is written, to be read back.
  Outputs() { exportAscii.leave = LeaveBy::Click; }
  void Run(const Model& after, Road& road) const {
    print.run(after, road);
    if (FrequencyPlot(after.plotKind) || SPlot(after.plotKind)) exportAscii.run(after, road);
  }
};
// The model after a step, for what the step's own run does last.
Model After(const Command& c, const Model& m) {
  Model after = m;
  c.apply(after);
  return after;
}

// Add Plot's chooser on screen: Add Plot, asked what to compare where the plot shows one part.
void ToAddPlotsChooser(Road& road, const Model& m, How how) {
  AddPlotAsking(road, m, 0, how);
  UntilReady(road, "Add Plot's chooser", [] { return Hands::ChooserReady(); });
}
// Esc on the chooser: the graph as it was.
void EscOnTheChooser(Road& road) {
  road.person.Then("the chooser, to give up the added part", [] { return Hands::ChooserReady(); },
                   [] { Hands::Type(Qt::Key_Escape); });
  UntilGraph(road, "the graph again", [] { return !Hands::OnScreen(lunor::frmCapType()); });
}
// Add Plot's roads beside the plot start from a plot of one part or of parts, not right after
// several were placed at once (Esc there goes back to choose again).
void BesideAllowed(const Model& m) {
  AddPlotAllowed(m);
  RC_PRE(m.mode == Mode::One || m.mode == Mode::Parts);
  RC_PRE(!AsPlacedAtOnce(m));
}

// The defaults form's range buttons: each edits one family's default range.
struct RangeButtonOf {
  const char* name;
  vb::CommandButton lunor::frmDefForm::*button;
  Qt::Key key;
  lunor::RangeFamily family;
};
const std::vector<RangeButtonOf>& RangeButtons() {
  static const std::vector<RangeButtonOf> all = {
      {"ceramic", &lunor::frmDefForm::cmdCerm, Qt::Key_X, lunor::RangeFamily::Ceramic},
      {"film", &lunor::frmDefForm::cmdFilm, Qt::Key_F, lunor::RangeFamily::Film},
      {"tantalum", &lunor::frmDefForm::cmdTant, Qt::Key_T, lunor::RangeFamily::Tantalum},
      // "(Low) C0G (Cap<1,000 pF)" edits the pair of the C0G parts from 1,000 pF, "(High) ..."
      // the other.
      {"C0G low", &lunor::frmDefForm::cmdC0G_LoF, Qt::Key_L, lunor::RangeFamily::C0GHigh},
      {"C0G high", &lunor::frmDefForm::cmdC0G_HiF, Qt::Key_H, lunor::RangeFamily::C0GLow},
  };
  return all;
}

// Whether the standing plot's sweep is widened over a family's range: a plot a ceramic part
// leads covers each plotted family's (a film part's by the ceramic one).
bool PlotCoversFamily(const Model& m, int family) {
  if (!m.started || m.plot.empty() || Letter(m.plot[0].pn) != 'C') return false;
  for (const Slot& s : m.plot) {
    const char l = Letter(s.pn);
    if (l == 'F' && family == static_cast<int>(lunor::RangeFamily::Ceramic)) return true;
    if (l == 'C' && RangeFamilyOf(s.pn) == family) return true;
    if ((l == 'W' || l == 'J') && family == static_cast<int>(lunor::RangeFamily::Tantalum)) {
      return true;
    }
  }
  return false;
}

// The defaults file the program folder holds, read as any reader of its lines would (items
// apart at commas, text in quotes, truth as #TRUE# or #FALSE#), held against the settings in
// force: the grid lines, the points per decade, the S-parameters' line and mode, each family's
// range.
std::string DefaultsFile() { return RoadFolder() + "/Deflts.Dat"; }
void CheckSavedDefaults(const Model& m, const Seen& seen) {
  const std::string file = DefaultsFile();
  const std::string at = At(seen) + ": the saved defaults " + file;
  std::vector<std::vector<std::string>> lines;
  {
    std::stringstream in(vb::ReadAllText(file));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> items;
      std::string item;
      bool quoted = false;
      for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
          items.push_back(vb::Trim(item));
          item.clear();
        } else {
          item += c;
        }
      }
      items.push_back(vb::Trim(item));
      lines.push_back(items);
    }
  }
  ASSERT_GE(lines.size(), 24u) << at;
  const auto number = [&](std::size_t line, std::size_t item) {
    const std::vector<std::string>& l = lines.at(line - 1);
    return item < l.size() ? std::strtod(l[item].c_str(), nullptr) : NAN;
  };
  EXPECT_EQ(number(4, 0), m.gridMask) << at << ": the grid lines";
  EXPECT_EQ(number(20, 0), m.pts) << at << ": the points per decade";
  EXPECT_TRUE(Near(number(22, 0), m.z0, 1e-6)) << at << ": the line impedance " << number(22, 0);
  EXPECT_EQ(lines.at(22).at(0), m.seriesMode ? "#TRUE#" : "#FALSE#") << at << ": the series mode";
  using lunor::RangeFamily;
  const std::pair<RangeFamily, std::size_t> ranges[] = {
      {RangeFamily::Tantalum, 8}, {RangeFamily::Ceramic, 9}, {RangeFamily::C0GHigh, 10},
      {RangeFamily::C0GLow, 11}, {RangeFamily::Film, 24}};
  for (const auto& [family, line] : ranges) {
    const auto [start, stop] = RangeOf(m, static_cast<int>(family));
    EXPECT_TRUE(Near(number(line, 0), start, 1e-6) && Near(number(line, 1), stop, 1e-6))
        << at << ": line " << line << " holds " << number(line, 0) << ".." << number(line, 1)
        << ", the family's range in force " << start << ".." << stop;
  }
}

// An option group's entry with the keyboard, an arrow key pressed there, the dialog left by
// Esc, and the dialog opened again: it opens with the keyboard on the entry its group has
// chosen (nothing the arrow did is kept). The range dialog of Frequency Range (Ctrl+F), or of
// a range button of the defaults form (from Add Plot's chooser).
void KeyboardOnTheChosenEntry(const Seen& seen, const std::string& what) {
  if (!On("option-group-reopened")) return;
  auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget());
  EXPECT_TRUE(!radio || radio->isChecked())
      << At(seen) << ": " << what << " opens with the keyboard on \"" << radio->text().toStdString()
      << "\", an entry its group has not chosen";
}
struct OptionGroupReopened : Step {
  bool defaults = *rc::gen::arbitrary<bool>();
  int button = Uniform(0, 4);  // the defaults form's range button
  bool stop = *rc::gen::arbitrary<bool>();  // the stop's group, else the start's
  Qt::Key arrow = *rc::gen::element(Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left);
  How how = DrawHow();
  std::string Variant() const override {
    return std::string(defaults ? "the defaults form's range" : "Frequency Range") +
           (stop ? ", stop" : ", start");
  }
  void Pre(const Model& m) const override {
    RC_PRE(On("option-group-reopened"));
    if (defaults) {
      BesideAllowed(m);
    } else {
      RC_PRE(m.started && !RipplePlot(m.plotKind));
    }
  }
  bool Looks() const override { return true; }
  void Apply(Model& m) const override {
    if (defaults) m.locked = false;
  }
  void run(const Model& m, Road& road) const override {
    const auto formReady = [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmDef()) &&
             !Hands::OnScreen(lunor::frmFreqRange());
    };
    const RangeButtonOf b = RangeButtons().at(static_cast<std::size_t>(button));
    const bool viaDefaults = defaults;
    const auto open = [&road, viaDefaults, b, formReady, this] {
      if (viaDefaults) {
        road.person.Then("the defaults form, for a range button", formReady,
                         [b] { Hands::Click(lunor::frmDef().*(b.button)); });
      } else {
        FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuFreqRnge, how);
      }
    };
    if (defaults) {
      ToAddPlotsChooser(road, m, how);
      road.person.Then("the chooser, for the defaults", [] { return Hands::ChooserReady(); },
                       [] { Hands::ChooseMenuOf(lunor::frmMIDI(), "Defaults", "Review Defaults"); });
    }
    open();
    auto seen = road.seen;
    const bool inStop = stop;
    const Qt::Key key = arrow;
    const auto rangeUp = [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmFreqRange()); };
    road.person.Then("the range dialog, an arrow in an option group", rangeUp, [seen, inStop, key] {
      KeyboardOnTheChosenEntry(*seen, "the range dialog");
      lunor::frmFreqRangeForm& f = lunor::frmFreqRange();
      for (vb::Integer k = 0; k <= 9; ++k) {
        auto& entry = inStop ? f.HiF(k) : f.LowF(k);
        if (entry.Value()) {
          Hands::Click(entry);
          break;
        }
      }
      Hands::Type(key);
    });
    UntilReady(road, "the arrow's answer", [] { return true; });
    road.person.Then("the range dialog, to leave by Esc", rangeUp,
                     [] { Hands::Type(Qt::Key_Escape); });
    if (defaults) {
      UntilReady(road, "the defaults form again", formReady);
    } else {
      UntilGraph(road, "the graph again", [] { return !Hands::OnScreen(lunor::frmFreqRange()); });
    }
    open();
    road.person.Then("the range dialog opened again", rangeUp, [seen] {
      KeyboardOnTheChosenEntry(*seen, "the range dialog opened again");
      Hands::Type(Qt::Key_Escape);
    });
    if (defaults) {
      road.person.Then("the defaults form, to leave", formReady,
                       [] { Hands::Type(Qt::Key_Escape); });
      EscOnTheChooser(road);
    } else {
      UntilGraph(road, "the graph after the range dialog",
                 [] { return !Hands::OnScreen(lunor::frmFreqRange()); });
    }
  }
  void show(std::ostream& os) const override {
    os << "Option group reopened (" << HowName(how) << "): "
       << (defaults ? std::string("the defaults form's ") + RangeButtons().at(static_cast<std::size_t>(button)).name + " range"
                    : std::string("Frequency Range"))
       << ", an arrow in its " << (stop ? "stop" : "start") << ", Esc, opened again";
  }
};

// Defaults > Review Defaults from Add Plot's chooser: a range button (or none) with a start and a
// stop clicked and Return (a click or Alt+R) or Esc, the S-parameter series box, the impedance
// box; the form left by Esc or by Quit Defaults (No to saving), Esc on the chooser. The family's
// next plots take the range; the plot that stands keeps its sweep and is drawn at once at the
// S-parameter mode and impedance.
struct DefaultsBeside : Step {
  How how = DrawHow();
  int button = *rc::gen::weightedElement<int>({{2, -1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
  bool buttonByKey = *rc::gen::arbitrary<bool>();
  int start = *rc::gen::elementOf(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  int stop = [this] {
    std::vector<int> stops;
    for (int k = start; k <= 9; ++k) stops.push_back(k);
    return *rc::gen::elementOf(stops);
  }();
  // The range dialog left by Return clicked, Alt+R, Esc, its close box or Alt+F4.
  int returnBy = *rc::gen::element(0, 1, 2, 3, 4);
  bool series = *rc::gen::arbitrary<bool>();
  int z = *rc::gen::element(0, 50, 75);  // 0: left as it is
  // The points per decade picked in their list (0: left as they are), the grid lines dialog
  // (-1: not opened; else as Grid Lines draws it), the ripple frequency list (opened or not,
  // edited, left by one of its ways).
  int pts = *rc::gen::element(0, 0, 50, 25, 20, 10);
  int grid = *rc::gen::element(-1, -1, 0, 1, 2, 3, 4, 5);
  int gridMask = Uniform(0, 15);
  bool ripple = Uniform(0, 2) == 0;
  RippleListEdit rippleEdit;
  LeaveBy rippleLeave = DrawLeaveBy();
  // The form left by Quit Defaults, Esc, its close box or Alt+F4; Quit Defaults over changes
  // asks to save them: Yes (the file written, read back) or No, by any of a question's ways.
  int quit = *rc::gen::element(0, 1, 2, 3);
  Asked saveAsked = DrawAsked();
  bool save = *rc::gen::arbitrary<bool>() && !AsksOut(saveAsked);
  std::string Variant() const override {
    static const char* const left[] = {"Quit Defaults", "Esc", "close box", "Alt+F4"};
    return std::string(left[quit]) +
           (quit == 0 ? std::string(save ? ", Yes " : ", No ") + AskedName(saveAsked) : "");
  }
  Outputs outputs;
  static int StartIndex(float hz) { return std::clamp(static_cast<int>(std::lround(std::log10(hz))) - 1, 0, 9); }
  static int StopIndex(float hz) { return std::clamp(static_cast<int>(std::lround(std::log10(hz))) - 2, 0, 9); }
  int Family() const { return static_cast<int>(RangeButtons().at(static_cast<std::size_t>(button)).family); }
  bool Returned() const { return button >= 0 && returnBy < 2; }
  static LeaveBy RangeLeave(int by) {
    const LeaveBy ways[] = {LeaveBy::Click, LeaveBy::Letter, LeaveBy::Esc, LeaveBy::CloseBox,
                            LeaveBy::AltF4};
    return ways[by];
  }
  int GridAfter(int shown) const {
    if (grid == 0) return gridMask;
    if (grid == 1) return 15;
    if (grid == 2) return 0;
    return shown;
  }
  // The range the dialog is left at: the start clicked (the stop with it where it lay below),
  // then the stop clicked.
  std::pair<int, int> Clicked(const Model& m) const {
    const auto [f0, f1] = RangeOf(m, Family());
    int a = StartIndex(f0), b = StopIndex(f1);
    if (start != a) {
      a = start;
      if (b < a) b = a;
    }
    if (stop != b && stop >= a) b = stop;
    return {a, b};
  }
  void Pre(const Model& m) const override {
    BesideAllowed(m);
    // A range of a family the standing plot is widened over is left out: the model widens a
    // ceramic plot over its families' ranges at every step.
    if (Returned()) RC_PRE(!PlotCoversFamily(m, Family()));
    if (ripple) RC_PRE(rippleEdit.Possible(m));
  }
  bool Looks() const override { return true; }
  void Apply(Model& m) const override {
    m.locked = false;
    if (Returned()) {
      const auto [a, b] = Clicked(m);
      m.ranges[Family()] = {static_cast<float>(std::pow(10.0, a + 1)),
                            static_cast<float>(std::pow(10.0, b + 2))};
    }
    if (series) m.seriesMode = !m.seriesMode;
    if (z != 0) m.z0 = static_cast<float>(z);
    if (pts != 0) m.pts = pts;
    m.gridMask = GridAfter(m.gridMask);
    if (ripple) rippleEdit.Apply(m);
  }
  void run(const Model& m, Road& road) const override {
    ToAddPlotsChooser(road, m, how);
    road.person.Then("the chooser, for the defaults", [] { return Hands::ChooserReady(); },
                     [] { Hands::ChooseMenuOf(lunor::frmMIDI(), "Defaults", "Review Defaults"); });
    const auto formReady = [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmDef()) &&
             !Hands::OnScreen(lunor::frmFreqRange());
    };
    auto seen = road.seen;
    if (button >= 0) {
      const RangeButtonOf b = RangeButtons().at(static_cast<std::size_t>(button));
      const bool key = buttonByKey;
      road.person.Then("the defaults form, for a range button", formReady, [b, key] {
        if (key) {
          Hands::Type(b.key, Qt::AltModifier);
        } else {
          Hands::Click(lunor::frmDef().*(b.button));
        }
      });
      const auto [f0, f1] = RangeOf(m, Family());
      const int opened0 = StartIndex(f0), opened1 = StopIndex(f1);
      const int a = start, z1 = stop, by = returnBy;
      const std::string name = b.name;
      road.person.Then("the range dialog", [] {
        return Hands::NoBox() && Hands::HasKeyboard(lunor::frmFreqRange());
      }, [seen, opened0, opened1, a, z1, by, name] {
        lunor::frmFreqRangeForm& f = lunor::frmFreqRange();
        if (On("defaults-range")) {
          for (vb::Integer k = 0; k <= 9; ++k) {
            EXPECT_EQ(f.LowF(k).Value(), k == opened0)
                << At(*seen) << ": the " << name << " range opens with start " << k;
            EXPECT_EQ(f.HiF(k).Value(), k == opened1)
                << At(*seen) << ": the " << name << " range opens with stop " << k;
          }
        }
        if (!f.LowF(a).Value()) Hands::Click(f.LowF(a));
        if (!f.HiF(z1).Value() && f.HiF(z1).Enabled()) Hands::Click(f.HiF(z1));
        LeaveDialog(f, f.cmdReturn, 'R', RangeLeave(by));
      });
    }
    if (pts != 0) {
      const int p = pts;
      road.person.Then("the defaults form, for the points per decade", formReady, [p] {
        const int entries[] = {100, 50, 25, 20, 10};
        for (int e = 0; e < 5; ++e) {
          if (entries[e] == p) ClickListed(lunor::frmDef().lstPtsDecade, e);
        }
      });
    }
    if (grid >= 0) {
      road.person.Then("the defaults form, for the grid lines", formReady,
                       [] { Hands::Click(lunor::frmDef().cmdGrid); });
      const int c = grid, wanted = gridMask;
      road.person.Then("the grid lines from the defaults form", [] {
        return Hands::NoBox() && Hands::HasKeyboard(lunor::frmGrid());
      }, [c, wanted] {
        lunor::frmGridForm& g = lunor::frmGrid();
        // Left by Esc, its close box or Alt+F4, the boxes ticked first are taken by nothing.
        if (c == 0 || c >= 3) {
          for (vb::Integer k : {2, 3, 0, 1}) {
            if ((g.ckGrid(k).Value() == vb::vbChecked) != ((wanted >> k & 1) != 0)) {
              Hands::Click(g.ckGrid(k));
            }
          }
        }
        const LeaveBy way[] = {LeaveBy::Click, LeaveBy::Click, LeaveBy::Click,
                               LeaveBy::Esc, LeaveBy::CloseBox, LeaveBy::AltF4};
        vb::CommandButton& button = c == 1 ? g.Command1 : c == 2 ? g.Command2 : g.cmdSelect;
        LeaveDialog(g, button, 'S', way[c]);
      });
    }
    if (ripple) {
      road.person.Then("the defaults form, for the ripple frequencies", formReady,
                       [] { Hands::Click(lunor::frmDef().cmdRipple); });
      rippleEdit.Run(m, road, "the defaults form");
      const LeaveBy by = rippleLeave;
      road.person.Then("the defaults form's frequency list, to leave",
                       [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots()); },
                       [by] { LeaveDialog(lunor::frmPlots(), lunor::frmPlots().cmdCont, 'R', by); });
    }
    const bool tick = series;
    const int impedance = z;
    road.person.Then("the defaults form, for its boxes", formReady, [tick, impedance] {
      lunor::frmDefForm& def = lunor::frmDef();
      if (tick) Hands::Click(def.chkSeries);
      if (impedance != 0) Hands::TypeInto(def.cmbZ, QString::number(impedance));
    });
    const int q = quit;
    // The defaults file as the form found it to leave (none where nothing was saved yet).
    auto kept = std::make_shared<std::optional<std::string>>();
    road.person.Then("the defaults form, to leave", formReady, [q, kept] {
      if (std::filesystem::exists(DefaultsFile())) *kept = vb::ReadAllText(DefaultsFile());
      const LeaveBy way[] = {LeaveBy::Click, LeaveBy::Esc, LeaveBy::CloseBox, LeaveBy::AltF4};
      LeaveDialog(lunor::frmDef(), lunor::frmDef().cmdQuit, 0, way[q]);
    });
    // Quit Defaults asks to save what was changed: the settings stay in force whether saved
    // (Yes) or not (No); not saved, the file is as it was.
    const bool yes = save;
    const Asked asked = saveAsked;
    auto saved = std::make_shared<bool>(false);
    road.person.ThenAnswer("the question to save, or the chooser", [] {
      return Hands::OpenBox() != nullptr || (Hands::ChooserReady() && !Hands::OnScreen(lunor::frmDef()));
    }, [seen, yes, asked, saved] {
      if (QMessageBox* box = Hands::OpenBox()) {
        seen->messages.push_back(Said(box));
        EXPECT_EQ(box->windowTitle().toStdString(), "Default Form detected changes") << At(*seen);
        *saved = yes;
        AnswerBy(yes ? QMessageBox::Yes : QMessageBox::No, asked);
      }
    });
    const Model after = After(*this, m);
    road.person.Then("the defaults saved read back",
                     [] { return Hands::ChooserReady() && !Hands::OnScreen(lunor::frmDef()); },
                     [seen, saved, after, kept] {
                       if (!On("defaults-saved")) return;
                       if (*saved) {
                         CheckSavedDefaults(after, *seen);
                         return;
                       }
                       const bool there = std::filesystem::exists(DefaultsFile());
                       EXPECT_TRUE(there == kept->has_value() &&
                                   (!there || vb::ReadAllText(DefaultsFile()) == **kept))
                           << At(*seen) << ": the defaults not saved, yet " << DefaultsFile()
                           << (kept->has_value() ? " changed" : " written");
                     });
    EscOnTheChooser(road);
    outputs.Run(After(*this, m), road);
  }
  void show(std::ostream& os) const override {
    os << "Review Defaults from Add Plot's chooser (" << HowName(how) << ")";
    if (button >= 0) {
      os << ", the " << RangeButtons().at(static_cast<std::size_t>(button)).name << " range button"
         << (buttonByKey ? " by its key" : "") << ": " << start << ".." << stop << " "
         << (returnBy == 0 ? "Return" : returnBy == 1 ? "Alt+R" : returnBy == 2 ? "Esc"
             : returnBy == 3 ? "its close box" : "Alt+F4");
    }
    if (series) os << ", the series box";
    if (z != 0) os << ", impedance " << z;
    if (pts != 0) os << ", " << pts << " points per decade";
    if (grid >= 0) {
      static const char* const g[] = {"selection", "all", "none", "Esc", "close box", "Alt+F4"};
      os << ", grid lines " << g[grid]
         << (grid == 0 ? " " + std::to_string(gridMask)
             : grid >= 3 ? " after ticking " + std::to_string(gridMask) : "");
    }
    if (ripple) {
      os << ", ripple list ";
      rippleEdit.Show(os);
      os << " left by " << LeaveByName(rippleLeave);
    }
    static const char* const left[] = {", Quit Defaults", ", Esc", ", its close box",
                                       ", Alt+F4"};
    os << left[quit];
    if (quit == 0) os << " (" << (save ? "Yes" : "No") << " " << AskedName(saveAsked) << ")";
    os << ", Esc on the chooser";
  }
};

// The defaults form's series box, alone: a step of its own, so that every run meets it.
struct DefaultsSeriesBox : DefaultsBeside {
  DefaultsSeriesBox() {
    button = -1;
    series = true;
    pts = 0;
    grid = -1;
    ripple = false;
  }
  void show(std::ostream& os) const override {
    os << "The defaults form's series box: ";
    DefaultsBeside::show(os);
  }
};

// A family's range clicked in the defaults form's range dialog and left by Esc, then Start Over
// with a part of that family: the new plot takes the family's range as it was before the clicks.
struct DefaultsEscThenNewPlot : Step {
  StartOverPicked next;
  DefaultsBeside defaults;
  DefaultsEscThenNewPlot() {
    defaults.button = -1;
    for (std::size_t b = 0; b < RangeButtons().size(); ++b) {
      if (static_cast<int>(RangeButtons()[b].family) == RangeFamilyOf(next.pn)) {
        defaults.button = static_cast<int>(b);
      }
    }
    defaults.returnBy = 2;
  }
  void Pre(const Model& m) const override {
    RC_PRE(defaults.button >= 0);
    defaults.Pre(m);
    // The clicks leave the dialog at another range than the family's.
    const auto [f0, f1] = RangeOf(m, defaults.Family());
    RC_PRE(defaults.Clicked(m) !=
           std::make_pair(DefaultsBeside::StartIndex(f0), DefaultsBeside::StopIndex(f1)));
    Model at = m;
    defaults.Apply(at);
    next.Pre(at);
  }
  void Apply(Model& m) const override {
    defaults.Apply(m);
    next.Apply(m);
  }
  void run(const Model& m, Road& road) const override {
    Model at = m;
    defaults.run(at, road);
    defaults.Apply(at);
    next.run(at, road);
  }
  void show(std::ostream& os) const override {
    defaults.show(os);
    os << "; then ";
    next.show(os);
  }
};

// Add Plot given up: Esc on its chooser, or the batch window opened from it (answering Yes to
// a folder it offers to make) and left by Esc first. The plot comes back as it was, all of it.
struct AddPlotGivenUp : Step {
  How how = DrawHow();
  bool batch = *rc::gen::arbitrary<bool>();
  Outputs outputs;
  void Pre(const Model& m) const override { BesideAllowed(m); }
  bool Looks() const override { return true; }
  void Apply(Model& m) const override { m.locked = false; }
  void run(const Model& m, Road& road) const override {
    ToAddPlotsChooser(road, m, how);
    if (batch) {
      auto seen = road.seen;
      road.person.Then("the chooser, for the batch window", [] { return Hands::ChooserReady(); },
                       [] { Hands::Type(Qt::Key_M, Qt::AltModifier); });
      road.person.Then("the batch window, or its question for the folder", [] {
        return Hands::OpenBox() != nullptr ||
               (Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()));
      }, [seen] {
        if (QMessageBox* box = Hands::OpenBox()) {
          seen->messages.push_back(Said(box));
          Hands::Answer(QMessageBox::Yes);
        }
      });
      road.person.Then("the batch window with the keyboard",
                       [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()); },
                       [] { Hands::Type(Qt::Key_Escape); });
      UntilReady(road, "the chooser again, the batch window gone", [] {
        return Hands::ChooserReady() && !Hands::OnScreen(lunor::frmExcel());
      });
    }
    EscOnTheChooser(road);
    outputs.Run(After(*this, m), road);
  }
  void show(std::ostream& os) const override {
    os << "Add Plot (" << HowName(how) << ") given up: "
       << (batch ? "the batch window and Esc, " : "") << "Esc on the chooser";
  }
};

// Whether a drop-down list is open.
bool PopupOpen() {
  QWidget* popup = QApplication::activePopupWidget();
  return popup && popup->isVisible();
}
// A box's drop-down list opened by its arrow and its entry reading `text` taken with the pointer
// over it and Enter, as a person does; the road goes on when the list has closed.
void PickFromList(Road& road, vb::ComboBox& (*box)(), const std::string& text) {
  road.person.Then("the list of " + box().Name() + " to open",
                   [] { return Hands::NoBox() && !PopupOpen(); }, [box] {
                     auto* combo = Hands::WidgetOf<QComboBox>(box());
                     ASSERT_NE(combo, nullptr);
                     Hands::ClickAt(combo, QPoint(combo->width() - 6, combo->height() / 2));
                   });
  road.person.Then("the list of " + box().Name() + " open", [] { return PopupOpen(); },
                   [box, text] {
                     auto* combo = Hands::WidgetOf<QComboBox>(box());
                     const int row = combo->findText(QString::fromStdString(text));
                     ASSERT_GE(row, 0) << text;
                     QAbstractItemView* view = combo->view();
                     const QModelIndex index = view->model()->index(row, 0);
                     view->scrollTo(index);
                     QTest::mouseMove(view->viewport(), view->visualRect(index).center());
                     if (view->currentIndex() != index) view->setCurrentIndex(index);
                     QTest::keyClick(view, Qt::Key_Return);
                   });
  road.person.Then("the list of " + box().Name() + " closed", [] { return !PopupOpen(); },
                   [] {});
}

// The batch window from Add Plot's chooser (Alt+M), its S-parameter mode (Alt+R): the series
// or shunt box ticked (the mode turned over) and an impedance taken from the list, then Esc to the
// mode column and Esc back to the chooser, and Esc there. The plot that stands is drawn at once
// at the mode and impedance the boxes left; the save dialog holds the mode's conformance.
struct BatchSeriesZ : Step {
  How how = DrawHow();
  bool turn = *rc::gen::arbitrary<bool>();
  int z = *rc::gen::element(0, 50, 75);  // 0: the list left alone
  Outputs outputs;
  void Pre(const Model& m) const override { BesideAllowed(m); }
  bool Looks() const override { return true; }
  void Apply(Model& m) const override {
    m.locked = false;
    if (turn) m.seriesMode = !m.seriesMode;
    if (z != 0) m.z0 = static_cast<float>(z);
    m.saveListSeries = m.seriesMode;
  }
  // The window with the keyboard, every question on the way (a folder to make) answered Yes.
  static void UntilBatch(Road& road, const std::string& what, std::function<bool()> ready) {
    auto seen = road.seen;
    for (int i = 0; i < 3; ++i) {
      road.person.Then(what + ", or a question on the way",
                       [ready] { return Hands::OpenBox() != nullptr || ready(); }, [seen] {
                         if (QMessageBox* box = Hands::OpenBox()) {
                           seen->messages.push_back(Said(box));
                           Hands::Answer(box->button(QMessageBox::Yes) ? QMessageBox::Yes
                                                                       : QMessageBox::Ok);
                         }
                       });
    }
  }
  void run(const Model& m, Road& road) const override {
    ToAddPlotsChooser(road, m, how);
    road.person.Then("the chooser, for the batch window", [] { return Hands::ChooserReady(); },
                     [] { Hands::Type(Qt::Key_M, Qt::AltModifier); });
    const auto batchUp = [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()); };
    UntilBatch(road, "the batch window", batchUp);
    road.person.Then("the batch window, for its S-parameter mode", batchUp,
                     [] { Hands::Type(Qt::Key_R, Qt::AltModifier); });
    // The mode's form stands while the mode buttons are grey.
    const auto formUp = [] {
      QWidget* box = Hands::WidgetOf(lunor::frmExcel().chkSeries);
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()) && box && box->isVisible() &&
             !lunor::frmExcel().cmdSParm.Enabled();
    };
    UntilBatch(road, "the S-parameter mode's form", formUp);
    if (turn) {
      const bool series = !m.seriesMode;
      road.person.Then("the S-parameter mode's form, the mode turned over", formUp, [series] {
        Hands::Click(series ? lunor::frmExcel().chkSeries : lunor::frmExcel().chkShunt);
      });
      UntilBatch(road, "the mode's form after the box", formUp);
    }
    if (z != 0) {
      PickFromList(road, []() -> vb::ComboBox& { return lunor::frmExcel().cmbZ; },
                   std::to_string(z));
    }
    road.person.Then("the S-parameter mode's form, to leave", formUp,
                     [] { Hands::Type(Qt::Key_Escape); });
    UntilBatch(road, "the mode column", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()) &&
             lunor::frmExcel().cmdSParm.Enabled();
    });
    road.person.Then("the mode column, to leave", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel());
    }, [] { Hands::Type(Qt::Key_Escape); });
    UntilReady(road, "the chooser again, the batch window gone", [] {
      return Hands::ChooserReady() && !Hands::OnScreen(lunor::frmExcel());
    });
    EscOnTheChooser(road);
    outputs.Run(After(*this, m), road);
  }
  void show(std::ostream& os) const override {
    os << "The batch window's S-parameter mode from Add Plot's chooser (" << HowName(how) << ")"
       << (turn ? ", the mode turned over" : "") << (z != 0 ? ", impedance " + std::to_string(z) : "")
       << ", Esc, Esc, Esc on the chooser";
  }
};

// Model Display (Ctrl+D) > Output List (Alt+O): "S-Param/Series" or "S-Param/Shunt", then Save
// List (a click or Alt+S) or Esc. The plot is drawn anew in the mode chosen at once; the file
// written holds the model its header draws, read back by the outside reader.
struct SaveListSParam : Step {
  bool series = *rc::gen::arbitrary<bool>();
  // Save List clicked, Alt+S, Esc, its close box, Alt+F4, Quit Output clicked, Return on Save
  // List: Esc, the close box, Alt+F4 and Quit Output leave as Esc does, writing nothing.
  int leave = *rc::gen::element(0, 1, 2, 3, 4, 5, 6);
  // A conformance chosen in the dialog; else it is opened again over an earlier choice and
  // left without one (SaveListAgain).
  bool choose = true;
  bool Writes() const { return leave <= 1 || leave == 6; }
  // The S-parameter mode the step leaves: the one chosen; without a choice, the one a Save
  // writes with (the dialog's own), else the plot's as it was.
  // A click on the conformance the dialog already holds chooses nothing new.
  bool Chooses(const Model& m) const {
    return choose && !(m.saveListSeries && *m.saveListSeries == series);
  }
  bool SeriesAfter(const Model& m) const {
    if (Chooses(m)) return series;
    return Writes() && m.saveListSeries ? *m.saveListSeries : m.seriesMode;
  }
  Outputs outputs;
  bool withOutputs = true;  // a road taking the dialog twice prints and exports once, at its end
  // The file is of the selected part's own model: one piece, nothing added or edited.
  PlotKind kind = DrawSKind();
  void Pre(const Model& m) const override {
    SPlotAllowed(m);
    // Model Display works only while the read-out is on (with it off it does nothing, as the
    // README says), and Save List is reached through it.
    RC_PRE(m.monitor);
    const Slot& s = m.Selected();
    RC_PRE(s.pieces == 1 && s.extR == 0 && s.extL == 0 && !s.esl && !m.combined);
  }
  void Apply(Model& m) const override {
    const bool after = SeriesAfter(m);
    ToSPlot(m, kind);
    m.seriesMode = after;
    if (choose) m.saveListSeries = series;
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    ToSPlot(road, m, kind, How::Keys);
    road.person.Then("the graph, for Model Display", [] { return Hands::GraphReady(); },
                     [] { Hands::Type(Qt::Key_D, Qt::ControlModifier); });
    road.person.Then("Model Display, for its Output List", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmModel());
    }, [] { Hands::Type(Qt::Key_O, Qt::AltModifier); });
    const bool s = series, c = choose;
    const int by = leave;
    const bool plotSeries = m.seriesMode;
    auto seen = road.seen;
    road.person.Then("the save dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmSaveList());
    }, [s, c, by, plotSeries, seen] {
      lunor::frmSaveListForm& d = lunor::frmSaveList();
      // Opening the dialog changes nothing: the plot keeps its mode whatever the dialog holds.
      if (On("s-parameters")) {
        EXPECT_EQ(lunor::SeriesMode != 0, plotSeries)
            << At(*seen) << ": the save dialog's opening changed the S-parameter mode";
      }
      if (c) {
        Hands::Click(d.optConf(s ? lunor::frmSaveListForm::kSParamSeries
                                 : lunor::frmSaveListForm::kSParamShunt));
      }
      const LeaveBy ways[] = {LeaveBy::Click,    LeaveBy::Letter, LeaveBy::Esc,   LeaveBy::CloseBox,
                              LeaveBy::AltF4,    LeaveBy::Click,  LeaveBy::Return};
      LeaveDialog(d, by == 5 ? d.cmdQuit : d.cmdSave, 'S', ways[by]);
    });
    // A file written before under the same name is asked about: Yes, it is written again.
    for (int i = 0; i < 3; ++i) {
      road.person.Then("the graph again, or a message on the way", [] {
        return Hands::OpenBox() != nullptr ||
               (!Hands::OnScreen(lunor::frmSaveList()) && !Hands::OnScreen(lunor::frmModel()) &&
                Hands::GraphReady());
      }, [seen] {
        if (QMessageBox* box = Hands::OpenBox()) {
          seen->messages.push_back(Said(box));
          Hands::Answer(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
        }
      });
    }
    const Model after = After(*this, m);
    const bool writes = Writes();
    road.person.Then("the S-parameter file read", [] { return Hands::GraphReady(); },
                     [seen, writes, after] {
      if (!writes || !On("save-list")) return;
      const std::string file = lunor::FilePath;
      const std::string at = At(*seen) + ": the S-parameter file " + file;
      ASSERT_TRUE(std::filesystem::exists(file)) << at;
      std::vector<std::string> lines;
      {
        std::stringstream in(vb::ReadAllText(file));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
      }
      ASSERT_GT(lines.size(), 10u) << at;
      // The header's drawing: the element between the ports in series, across them in shunt.
      EXPECT_EQ(lines[1].find("||") != std::string::npos, after.seriesMode) << at << ": " << lines[1];
      EXPECT_EQ(lines[3].find("===") != std::string::npos, !after.seriesMode) << at << ": " << lines[3];
      const lunor::testing::ToolResult read = lunor::testing::RunTool(
          {"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/read_s2p.py", file});
      ASSERT_EQ(read.exitCode, 0) << at << ": " << read.output;
      std::istringstream rows(read.output);
      rows.imbue(std::locale::classic());
      vb::Integer n = 0;
      const double z0 = after.z0;
      const vb::Integer p = lunor::PcSel;
      for (double f, s11r, s11i, s21r, s21i; rows >> f >> s11r >> s11i >> s21r >> s21i; ++n) {
        ASSERT_LE(n, lunor::LastPt) << at;
        const std::complex<double> zz(lunor::EsrCurve(p, n), lunor::XCurve(p, n));
        const std::complex<double> s11 = after.seriesMode ? zz / (zz + 2.0 * z0) : -z0 / (z0 + 2.0 * zz);
        const std::complex<double> s21 = after.seriesMode ? 2.0 * z0 / (zz + 2.0 * z0) : 2.0 * zz / (z0 + 2.0 * zz);
        ASSERT_TRUE(Near(f, lunor::Freq(n), 1e-4)) << at << ": row " << n << " at " << f << " Hz";
        ASSERT_LE(std::abs(std::complex<double>(s11r, s11i) - s11), 1e-3 * std::abs(s11) + 1e-6)
            << at << ": S11 at " << f << " Hz, the plot's " << (after.seriesMode ? "series" : "shunt")
            << " S11 " << s11;
        ASSERT_LE(std::abs(std::complex<double>(s21r, s21i) - s21), 1e-3 * std::abs(s21) + 1e-6)
            << at << ": S21 at " << f << " Hz";
      }
      EXPECT_EQ(n, lunor::LastPt + 1) << at;
      std::filesystem::remove(file);
    });
    if (withOutputs) outputs.Run(after, road);
  }
  void show(std::ostream& os) const override {
    static const char* const left[] = {"Save List", "Alt+S", "Esc", "its close box", "Alt+F4",
                                       "Quit Output", "Return on Save List"};
    if (choose) {
      os << "Save List's " << (series ? "S-Param/Series" : "S-Param/Shunt") << ", ";
    } else {
      os << "Save List opened again over its earlier choice, nothing chosen, ";
    }
    os << left[leave];
  }
};

// Save List opened again while it holds an S-parameter conformance chosen before (there, or by
// the batch window), left without a choice: the plot keeps its mode; a Save writes in the mode
// the dialog holds, which the plot is then drawn in.
struct SaveListAgain : SaveListSParam {
  SaveListAgain() { choose = false; }
  void Pre(const Model& m) const override {
    SaveListSParam::Pre(m);
    RC_PRE(m.saveListSeries.has_value());
  }
};

// Save List with a conformance chosen, the plot's mode turned over (Ctrl+O) now and then, then
// Save List opened again over that choice and left without one: the road of a dialog opened
// again taken whole, so that every run meets it.
struct SaveListChosenThenAgain : Step {
  SaveListSParam first;
  bool turn = *rc::gen::arbitrary<bool>();
  SeriesOrShunt over;
  SaveListAgain again;
  SaveListChosenThenAgain() {
    first.withOutputs = false;
    over.how = How::Keys;
  }
  void Pre(const Model& m) const override {
    first.Pre(m);
    Model at = m;
    first.Apply(at);
    if (turn) {
      over.Pre(at);
      over.Apply(at);
    }
    again.Pre(at);
  }
  void Apply(Model& m) const override {
    first.Apply(m);
    if (turn) over.Apply(m);
    again.Apply(m);
  }
  void run(const Model& m, Road& road) const override {
    Model at = m;
    first.run(at, road);
    first.Apply(at);
    if (turn) {
      over.run(at, road);
      over.Apply(at);
    }
    again.run(at, road);
  }
  void show(std::ostream& os) const override {
    first.show(os);
    if (turn) os << "; Ctrl+O";
    os << "; ";
    again.show(os);
  }
};

// A window inside the main frame closed from Add Plot's chooser: the chooser itself (which
// asks whether to quit: Cancel, by any of a question's ways), a part window (back to the
// chooser) or the batch window (back to the chooser), by its close box or Alt+F4, which takes
// the close box's road; then Esc on the chooser: the plot comes back as it was.
struct CloseInTheFrame : Step {
  int window = Uniform(0, 2);
  Family family = *rc::gen::element(Family::Ceramic, Family::Tantalum, Family::Film);
  bool altF4 = *rc::gen::arbitrary<bool>();
  Asked quitAsked = DrawAsked();
  How how = DrawHow();
  Outputs outputs;
  static const char* WindowName(int w) {
    static const char* const names[] = {"the chooser", "a part window", "the batch window"};
    return names[w];
  }
  std::string Variant() const override {
    return std::string(WindowName(window)) + (altF4 ? ", Alt+F4" : ", close box");
  }
  void Pre(const Model& m) const override {
    BesideAllowed(m);
    RC_PRE(!altF4 || On("alt-f4-in-the-frame"));
  }
  bool Looks() const override { return true; }
  void Apply(Model& m) const override { m.locked = false; }
  // The close box of the window on screen with the keyboard, or Alt+F4 typed into it.
  static void Close(vb::Form& form, bool altF4) {
    if (altF4) {
      Hands::Type(Qt::Key_F4, Qt::AltModifier);
    } else {
      CloseBoxOf(face::QtFace::Instance().ViewOf(form).Outer());
    }
  }
  void run(const Model& m, Road& road) const override {
    ToAddPlotsChooser(road, m, how);
    const bool f4 = altF4;
    auto seen = road.seen;
    if (window == 0) {
      road.person.Then("the chooser, to close", [] { return Hands::ChooserReady(); },
                       [f4] { Close(lunor::frmCapType(), f4); });
      AnswerQuestion(road, "Quitting LUNOR Spice.", QMessageBox::Cancel, quitAsked);
    } else if (window == 1) {
      const PartWindow& w = WindowOf(family);
      road.person.Then("the chooser, to open a part window", [] { return Hands::ChooserReady(); },
                       [&w] { Hands::Click(w.open()); });
      road.person.Then(std::string("the ") + w.name + " window, to close", [&w] {
        return Hands::NoBox() && Hands::OnScreen(w.window()) && Hands::HasKeyboard(w.window());
      }, [&w, f4] { Close(w.window(), f4); });
    } else {
      road.person.Then("the chooser, for the batch window", [] { return Hands::ChooserReady(); },
                       [] { Hands::Type(Qt::Key_M, Qt::AltModifier); });
      const auto batchUp = [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()); };
      BatchSeriesZ::UntilBatch(road, "the batch window", batchUp);
      road.person.Then("the batch window, to close", batchUp,
                       [f4] { Close(lunor::frmExcel(), f4); });
    }
    UntilReady(road, "the chooser again", [] {
      return Hands::ChooserReady() && !Hands::OnScreen(lunor::frmExcel()) &&
             !Hands::OnScreen(lunor::frmCermCVD()) && !Hands::OnScreen(lunor::frmTantCase()) &&
             !Hands::OnScreen(lunor::frmFilm());
    });
    EscOnTheChooser(road);
    outputs.Run(After(*this, m), road);
  }
  void show(std::ostream& os) const override {
    os << "Add Plot's chooser (" << HowName(how) << "): " << WindowName(window);
    if (window == 1) os << " (" << FamilyName(family) << ")";
    os << " closed by " << (altF4 ? "Alt+F4" : "its close box");
    if (window == 0) os << ", the quit question Cancel " << AskedName(quitAsked);
    os << ", Esc on the chooser";
  }
};

// Model Display (Ctrl+D, or MonitorXY > Model Display) looked at: it names the selected part
// at its temperature and bias; then left by Quit Model clicked, Alt+Q, Return on Quit Model,
// Esc, its close box or Alt+F4, each giving the graph back as it was.
struct ModelDisplay : Step {
  How how = DrawHow();
  LeaveBy leave = DrawLeaveBy();
  std::string Variant() const override { return std::string("left by ") + LeaveByName(leave); }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.monitor && (FrequencyPlot(m.plotKind) || SPlot(m.plotKind)));
  }
  bool Looks() const override { return true; }
  void Apply(Model&) const override {}
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuMonitor(0), frmGraph().mnuModel, how);
    auto seen = road.seen;
    const Slot selected = m.Selected();
    const LeaveBy by = leave;
    // A part whose model has no circuit is refused with a word: then nothing is left.
    auto refused = std::make_shared<bool>(false);
    road.person.Then("Model Display, or its refusal", [] {
      return Hands::OpenBox() != nullptr ||
             (Hands::NoBox() && Hands::HasKeyboard(lunor::frmModel()));
    }, [seen, selected, by, refused] {
      if (QMessageBox* box = Hands::OpenBox()) {
        seen->messages.push_back(Said(box));
        *refused = true;
        EXPECT_NE(box->text().toStdString().find("Cannot show model"), std::string::npos)
            << At(*seen) << ": Model Display asked " << Said(box);
        Hands::Answer(QMessageBox::Ok);
        return;
      }
      lunor::frmModelForm& w = lunor::frmModel();
      if (On("model-display")) {
        EXPECT_NE(w.txtChart.Text().find(selected.pn), std::string::npos)
            << At(*seen) << ": Model Display names \"" << w.txtChart.Text() << "\", the part "
            << "selected is " << selected.Shown();
        const std::string conditions = w.txtAdd.Text();
        EXPECT_EQ(conditions.rfind("@ " + std::to_string(selected.tempC) + "DegC with ", 0), 0u)
            << At(*seen) << ": Model Display's conditions \"" << conditions << "\", the part at "
            << selected.tempC << " degC";
      }
      LeaveDialog(w, w.cmdQuit, 'Q', by);
    });
    UntilGraph(road, "the graph after Model Display",
               [] { return !Hands::OnScreen(lunor::frmModel()); });
  }
  void show(std::ostream& os) const override {
    os << "Model Display (" << HowName(how) << "), left by " << LeaveByName(leave);
  }
};

// Ctrl+0 or the right button on the plot: the read-out frozen, or let go.
struct LockReadOut : Step {
  bool rightButton = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override {
    RC_PRE(m.started && (FrequencyPlot(m.plotKind) || SPlot(m.plotKind)));
  }
  bool Looks() const override { return true; }
  void Apply(Model& m) const override { m.locked = !m.locked; }
  void run(const Model&, Road& road) const override {
    if (rightButton) {
      road.person.Then("the graph, for the right button", [] { return Hands::GraphReady(); }, [] {
        QWidget* plot = Hands::WidgetOf(frmGraph().pctPlot);
        QTest::mouseClick(plot, Qt::RightButton, {}, plot->rect().center());
      });
    } else {
      GraphKey(road, "Ctrl+0", Qt::Key_0, Qt::ControlModifier);
    }
    UntilGraph(road, "the read-out locked or let go");
  }
  void show(std::ostream& os) const override {
    os << (rightButton ? "The right button on the plot" : "Ctrl+0");
  }
};

// A PET film part made hot with a bias above what it takes there: Start Over, the part typed,
// Temp Adj. > Custom above 85 degC, Bias Change > Custom at its rating or above what it takes.
struct PetHot : Step {
  std::string pn = *rc::gen::element<std::string>("YEX5.7_102K50", "YBZ15_682K1000T3");
  int t = *rc::gen::element(100, 105, 110, 125);
  bool atRating = *rc::gen::arbitrary<bool>();
  How how = DrawHow();
  Outputs outputs;
  float Bias() const {
    return atRating ? Rated(pn) : std::round(Ceiling(pn, t) * 11.0f) / 10.0f;
  }
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    NewPlot(m, {pn}, true);
    SetTemperature(m, t, true);
    m.tempChosen = 3;
    SetCustomBias(m, Bias());
    m.asFresh = false;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuStartOver, how);
    TypeIntoTheChooser(road, {pn});
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempCk(3), how, "temp-items");
    AnswerInput(road, "Custom temperature", std::nullopt, std::to_string(t));
    UntilGraph(road, "the graph of the hot part");
    FromTheGraph(road, frmGraph().mnuBias, frmGraph().mnuCustomBias, how, "bias-items");
    AnswerInput(road, "Custom DC bias", std::nullopt, vb::CStr(Bias()));
    UntilGraph(road, "the graph of the hot part at the bias");
  }
  void show(std::ostream& os) const override {
    os << "Start Over (" << HowName(how) << "), " << pn << " at Custom " << t << " degC and "
       << vb::CStr(Bias()) << " V";
  }
};

// Add Plot of a part whose family's range widens the sweep, then Delete Plot of it: the sweep of
// the parts kept, never one only the removed part needed.
struct WidenThenDelete : Step {
  std::size_t listing = *rc::gen::element<std::size_t>(0, 3, 5, 7, 14, 16);
  std::string pn = DrawListed(listing);
  How how = DrawHow();
  Outputs outputs;
  void Pre(const Model& m) const override {
    BesideAllowed(m);
    RC_PRE(m.Count() <= 8 && !m.Plotted(pn));
    OnePieceRoad(m, "one-piece-of-a-part-picked");
  }
  void Apply(Model& m) const override {
    m.locked = false;
    PlaceBeside(m, pn);
    CoverThePartsRanges(m);
    std::vector<bool> keep(m.plot.size(), true);
    keep.back() = false;
    // A bias the added part brought down stays down: its message came with the part.
    DeletePlots(m, keep);
  }
  void run(const Model& m, Road& road) const override {
    AddPartPicked(road, m, listing, pn, how);
    const vb::Integer last = m.Count() + 1;
    FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuDelPlot, how);
    road.person.Then("the removal dialog", [] {
      return Hands::NoBox() && Hands::OnScreen(lunor::frmPlots()) &&
             Hands::HasKeyboard(lunor::frmPlots());
    }, [last] {
      Hands::Click(lunor::frmPlots().chkPlot(last));
      Hands::Click(lunor::frmPlots().cmdCont);
    });
    UntilGraph(road, "the graph without the added part");
    outputs.Run(After(*this, m), road);
  }
  void show(std::ostream& os) const override {
    os << "Add Plot (" << HowName(how) << ") of " << pn << ", then Delete Plot of it";
  }
};

// ---- What is checked after every step

// The temperature and bias a caption names: "@ 25°C", "with 8 VDC".
std::optional<int> TitleTemperature(const std::string& title) {
  static const std::regex at("@ ?\\+?(-?[0-9]+)\xB0" "C");
  std::smatch m;
  if (!std::regex_search(title, m, at)) return std::nullopt;
  return std::stoi(m[1]);
}
std::optional<float> TitleBias(const std::string& title) {
  static const std::regex with("with (-?[0-9.E+-]+) V");
  std::smatch m;
  if (!std::regex_search(title, m, with)) return std::nullopt;
  const lunor::TypedNumber n = lunor::ReadTypedNumber(m[1].str());
  if (!n.IsNumber()) return std::nullopt;
  return static_cast<float>(n.value);
}

// The messages of the step against those the model expects: each expected one shown, and none
// of those the README promises shown where nothing calls for it.
void CheckMessages(const Model& m, const Seen& seen) {
  if (!On("messages")) return;
  const std::string at = At(seen);
  const std::vector<std::string> said(seen.messages.begin() + static_cast<std::ptrdiff_t>(seen.messagesBefore),
                                      seen.messages.end());
  const auto saidHolding = [&said](const std::string& phrase) {
    for (const std::string& s : said) {
      if (s.find(phrase) != std::string::npos) return true;
    }
    return false;
  };
  for (const std::string& phrase : m.expect) {
    EXPECT_TRUE(saidHolding(phrase)) << at << ": no message says \"" << phrase << "\"";
  }
  // The values the messages give: the bias a plot comes down to, a rating derated.
  for (const std::string& s : said) {
    if (const std::optional<float> v = ConstrainedValue(s)) {
      bool named = false;
      for (float e : m.constrainedTo) named = named || Near(*v, e, 1e-4);
      std::string expected;
      for (float e : m.constrainedTo) expected += " " + vb::CStr(e);
      EXPECT_TRUE(named || m.constrainedTo.empty())
          << at << ": the message \"" << s << "\" gives " << *v << " V, the model:" << expected;
    }
    static const std::regex derated("Nameplate Voltage of (.+)Vdc has been temperature derated "
                                    "to (.+)Vdc");
    std::smatch d;
    if (std::regex_search(s, d, derated)) {
      const double rated = vb::Val(d[1].str()), to = vb::Val(d[2].str());
      bool named = false;
      for (const auto& [r, b] : m.deratedTo) named = named || (Near(rated, r, 1e-4) && Near(to, b, 1e-4));
      EXPECT_TRUE(named || m.deratedTo.empty())
          << at << ": the message \"" << s << "\"; the model: "
          << (m.deratedTo.empty() ? std::string("none")
                                  : vb::CStr(m.deratedTo[0].first) + " to " + vb::CStr(m.deratedTo[0].second));
    }
  }
  for (const std::string& phrase : PolicedMessages()) {
    if (std::find(m.expect.begin(), m.expect.end(), phrase) != m.expect.end()) continue;
    if (std::find(m.allow.begin(), m.allow.end(), phrase) != m.allow.end()) continue;
    bool covered = false;
    for (const std::string& e : m.expect) covered = covered || e.find(phrase) != std::string::npos;
    if (covered) continue;
    std::string expected;
    for (const std::string& e : m.expect) expected += " [" + e + "]";
    EXPECT_FALSE(saidHolding(phrase)) << at << ": a message nothing calls for says \"" << phrase
                                      << "\"; the model expects:" << expected;
  }
}

// The read-out of a frequency or S-parameter plot shows the selected curve's values at the
// frequency it names.
void CheckReadOut(const Model& m, const Seen& seen) {
  using namespace lunor;
  const frmGraphForm& g = frmGraph();
  const std::string kind = seen.readOutKind;
  if (!On(kind) || !On("read-out") || !g.mnuMonFreq.Checked() || PcSel < 1) return;
  if (!FrequencyPlot(m.plotKind) && !SPlot(m.plotKind)) return;
  const std::string at = At(seen) + ": the read-out";
  const std::optional<double> hz = ReadShown(g.monFreq.Caption());
  ASSERT_TRUE(hz.has_value()) << at << " names no frequency: " << g.monFreq.Caption();
  vb::Integer i = 0;
  for (vb::Integer k = 1; k <= LastPt; ++k) {
    if (std::fabs(std::log(Freq(k) / *hz)) < std::fabs(std::log(Freq(i) / *hz))) i = k;
  }
  const vb::Integer p = PcSel;
  const auto expectShown = [&](const vb::Label& label, double value, const char* what) {
    const std::optional<double> shown = ReadShown(label.Caption());
    EXPECT_TRUE(shown && Near(*shown, value, DigitsShown(label.Caption()))) << at << "'s " << what << " reads \""
        << label.Caption() << "\" at " << Freq(i) << " Hz, where slot " << p << " has " << value
        << "; the model: selected " << m.sel;
  };
  switch (m.plotKind) {
    case PlotKind::ZR:
      expectShown(g.y1mon, ZMag(p, i), "impedance");
      expectShown(g.y3mon, EsrCurve(p, i), "ESR");
      break;
    case PlotKind::CL:
      if (CMeasCurve(p, i) > 0) expectShown(g.y1mon, CMeasCurve(p, i), "measured capacitance");
      expectShown(g.y2mon, CActCurve(p, i), "actual capacitance");
      break;
    case PlotKind::IV:
      expectShown(g.y1mon, ImaxCurve(p, i), "current");
      expectShown(g.y3mon, VmaxCurve(p, i), "voltage");
      break;
    case PlotKind::S11: expectShown(g.y1mon, S11dBCurve(p, i), "S11"); break;
    case PlotKind::S21: expectShown(g.y1mon, S21dBCurve(p, i), "S21"); break;
    default: break;
  }
}

// The Temp Adj. and Bias Change items that name the plot: the person's choice where it does,
// else the presets that do, else Custom.
std::vector<int> ExpectedTempItems(const Model& m, int lo, int hi, int def) {
  const int t = m.plot[0].tempC;
  const int named[] = {hi, def, lo};
  if (m.tempChosen && (*m.tempChosen == 3 || named[*m.tempChosen] == t)) return {*m.tempChosen};
  if (def == t) return {1};
  std::vector<int> out;
  if (hi == t) out.push_back(0);
  if (lo == t) out.push_back(2);
  if (out.empty()) out.push_back(3);
  return out;
}
std::vector<int> ExpectedBiasItems(const Model& m) {
  const float b = m.plot[0].biasV;
  const auto names = [&m, b](int item) {
    if (item == 5) return true;
    if (m.mode == Mode::Parts) return false;
    const float share = ShareBase(m) * kShares[item];
    return std::fabs(b - share) <= 1e-5f * std::max(1.0f, std::fabs(share));
  };
  if (m.biasChosen && names(*m.biasChosen)) return {*m.biasChosen};
  std::vector<int> out;
  for (int k = 0; k <= 4; ++k) {
    if (names(k)) out.push_back(k);
  }
  if (out.empty()) out.push_back(5);
  return out;
}

void CheckPlot(const Model& m, Seen& seen) {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  const std::string at = At(seen);
  const std::string model = [&] {
    std::ostringstream out;
    out << m;
    return out.str();
  }();
  CheckMessages(m, seen);
  // The parts, with their pieces, their order, the selected one.
  std::vector<std::string> plotted;
  for (vb::Integer s = 1; s <= PieceCount; ++s) plotted.push_back(PN(s));
  std::vector<std::string> expected;
  for (const Slot& s : m.plot) expected.push_back(s.Shown());
  if (!On("pieces")) {
    for (std::string& pn : plotted) pn = pn.substr(0, pn.find('['));
    for (std::string& pn : expected) pn = pn.substr(0, pn.find('['));
  }
  ASSERT_EQ(plotted, expected) << at << ": the parts plotted; the model: " << model;
  if (On("selected")) {
    EXPECT_EQ(PcSel, m.sel) << at << ": the part selected; the model: " << model;
    if (m.Count() > 1 && !RipplePlot(m.plotKind) && m.monitor) {
      EXPECT_TRUE(g.lstMult.Visible()) << at << ": the legend";
      EXPECT_EQ(g.lstMult.ListIndex(), m.sel) << at << ": the legend's selection";
    }
  }
  if (On("plot-type")) {
    EXPECT_EQ(PlotType, PlotTypeText(m.plotKind)) << at << ": the plot type";
  }
  if (On("sweep")) {
    EXPECT_TRUE(Same(Fstart, m.fstart) && Same(Fstop, m.fstop))
        << at << ": swept from " << Fstart << " to " << Fstop << " Hz, the model from " << m.fstart
        << " to " << m.fstop << "; the model: " << model;
  }
  if (On("grid")) {
    EXPECT_EQ(GridMask, m.gridMask) << at << ": the grid lines";
  }
  if (On("points")) {
    EXPECT_EQ(PtsPerDecade, m.pts) << at << ": the points per decade";
  }
  // The single-frequency ripple list in force, and on its plot the legend naming each.
  if (On("ripple-list")) {
    std::vector<float> list;
    for (vb::Integer e = 1; e <= 10 && RipFreq(e) > 0; ++e) list.push_back(RipFreq(e));
    EXPECT_EQ(list, m.rippleFreqs) << at << ": the ripple plot's frequencies";
    if (m.plotKind == PlotKind::Ripple) {
      std::vector<std::string> expected = {"Frequencies:"};
      for (float f : m.rippleFreqs) expected.push_back(lunor::FormatFrequency(f, " "));
      std::vector<std::string> shown;
      for (vb::Integer i = 0; i < g.lstMult.ListCount(); ++i) shown.push_back(g.lstMult.List(i));
      EXPECT_EQ(shown, expected) << at << ": the ripple plot's legend";
    }
  }
  // The windows the graph opened beside its plot go with the plot: none stands after a step.
  if (On("windows-beside")) {
    // Looked for without loading a window never opened.
    const auto stands = [](const std::type_info& type) {
      vb::Form* form = vb::FindForm(type);
      return form && Hands::OnScreen(*form);
    };
    EXPECT_FALSE(stands(typeid(lunor::frmParmForm))) << at << ": the parameter editor stands";
    EXPECT_FALSE(stands(typeid(lunor::frmAsciiForm))) << at << ": the export window stands";
    EXPECT_FALSE(stands(typeid(lunor::frmModelForm))) << at << ": Model Display stands";
  }
  // The save dialog, hidden, keeps the conformance last chosen in it (or by the batch window).
  if (On("save-list") && m.saveListSeries) {
    const vb::Integer chosen = lunor::frmSaveList().SelectedConformance();
    EXPECT_EQ(chosen, *m.saveListSeries ? lunor::frmSaveListForm::kSParamSeries
                                        : lunor::frmSaveListForm::kSParamShunt)
        << at << ": the save dialog's conformance";
  }
  if (On("monitor")) {
    EXPECT_EQ(g.mnuMonFreq.Checked(), m.monitor) << at << ": Monitor Freq.";
    if (FrequencyPlot(m.plotKind) || SPlot(m.plotKind)) {
      EXPECT_EQ(g.monFreq.Visible(), m.monitor) << at << ": the read-out shown";
    }
  }
  if (On("lock")) {
    EXPECT_EQ(g.lblMonitor.Visible(), m.locked)
        << at << ": \"Monitor Locked!\" " << (g.lblMonitor.Visible() ? "stands" : "is gone")
        << ", the read-out " << (lunor::frmGraph().MonitorLocked ? "locked" : "free")
        << "; the model: " << (m.locked ? "locked" : "free");
    EXPECT_EQ(lunor::frmGraph().MonitorLocked != 0, m.locked) << at << ": the read-out's lock";
  }
  if (On("mult-plots-menu")) {
    // Combine Impedance and Delete Plot stand in Mult Plots while several plots are shown, on
    // every plot type, the read-out on or off.
    const bool several = m.Count() > 1;
    EXPECT_EQ(g.mnuCombineZ.Visible(), several) << at << ": Combine Impedance in the menu";
    EXPECT_EQ(g.mnuDelPlot.Visible() && g.mnuDelPlot.Enabled(), several)
        << at << ": Delete Plot in the menu";
  }
  if (On("s-parameters")) {
    EXPECT_EQ(SeriesMode != 0, m.seriesMode) << at << ": the S-parameters in series";
    EXPECT_FLOAT_EQ(Z0, m.z0) << at << ": the S-parameters' line impedance";
  }
  if (On("combined")) {
    EXPECT_EQ(CombineZ != 0, m.combined) << at << ": the combined curve; the model: " << model;
    if (m.combined && CombineZ && !RipplePlot(m.plotKind)) {
      EXPECT_EQ(g.lstMult.List(0), "Combined") << at << ": the legend's first entry";
      // The combined impedance is the parts' in parallel.
      for (vb::Integer i = 0; i <= LastPt; i += std::max<vb::Integer>(1, LastPt / 7)) {
        std::complex<double> y = 0;
        for (vb::Integer s = 1; s <= PieceCount; ++s) {
          y += 1.0 / std::complex<double>(EsrCurve(s, i), XCurve(s, i));
        }
        EXPECT_TRUE(Near(ZMag(0, i), std::abs(1.0 / y), 1e-3))
            << at << ": the combined |Z| at " << Freq(i) << " Hz is " << ZMag(0, i)
            << ", the parts in parallel give " << std::abs(1.0 / y);
      }
    }
  }

  // The conditions of each part.
  for (vb::Integer s = 1; s <= PieceCount; ++s) {
    const Slot& x = m.plot[static_cast<std::size_t>(s - 1)];
    const std::string slot = at + ": slot " + std::to_string(s) + " " + x.pn + ": ";
    if (On("temperature")) {
      EXPECT_EQ(TempC(s), x.tempC) << slot << "temperature; the model: " << model;
    }
    if (On("bias")) {
      EXPECT_TRUE(Same(BiasV(s), x.biasV)) << slot << "bias " << BiasV(s) << "; the model: " << model;
    }
    if (On("pieces")) {
      EXPECT_EQ(PcMultiple(s), x.pieces) << slot << "pieces in parallel; the model: " << model;
    }
    if (On("added-rl")) {
      EXPECT_TRUE(Same(ExtR(s), x.extR)) << slot << "added resistance " << ExtR(s) << "; the model: " << model;
      EXPECT_TRUE(Same(ExtL(s), x.extL)) << slot << "added inductance " << ExtL(s) << "; the model: " << model;
    }
    if (On("acr")) {
      EXPECT_TRUE(Same(ACSrcR(s), x.acr)) << slot << "AC source resistance " << ACSrcR(s) << "; the model: " << model;
    }
    if (On("edited")) {
      EXPECT_EQ(HasBit(ParmModMask, SlotBit(s)), x.esl && x.eslShownOtherwise) << slot << "edited mark";
      if (x.esl) {
        EXPECT_TRUE(Same(ESL(s), *x.esl)) << slot << "ESL " << ESL(s);
      }
    }
    if (On("rating") && !x.insisted) {
      EXPECT_LE(BiasV(s), Ceiling(x.pn, TempC(s)) * (1 + 1e-5f) + 1e-6f)
          << slot << "the bias " << BiasV(s) << " lies above what the part takes at " << TempC(s)
          << " (" << Ceiling(x.pn, TempC(s)) << " V)";
    }
  }
  if (On("rise")) {
    EXPECT_TRUE(Same(TRise, m.rise)) << at << ": the power rise " << TRise << "; the model: " << model;
  }
  if (On("acr")) {
    EXPECT_EQ(ACROn != 0, m.acrOn) << at << ": the AC source resistance on";
  }
  if (On("edited")) {
    EXPECT_EQ(ParmModMask & ~((1L << (PieceCount + 1)) - 2), 0L)
        << at << ": an edited mark of a slot not plotted: " << ParmModMask;
  }

  // The title names the temperature and the bias every part is modelled at; in a comparison of
  // temperatures or bias levels the legend names each part's own.
  const std::string title = g.lblTitle.Caption();
  const bool titled = !RipplePlot(m.plotKind);
  if (On("title") && titled && m.mode != Mode::Temps) {
    const std::optional<int> t = TitleTemperature(title);
    EXPECT_TRUE(t.has_value()) << at << ": the title names no temperature: " << title;
    for (vb::Integer s = 1; t && s <= PieceCount; ++s) {
      EXPECT_EQ(TempC(s), *t) << at << ": slot " << s << " is modelled at " << TempC(s)
                              << " degC, the title reads " << title;
    }
  }
  if (On("title") && titled && m.mode != Mode::Bias) {
    const std::optional<float> b = TitleBias(title);
    EXPECT_TRUE(b.has_value()) << at << ": the title names no bias: " << title;
    for (vb::Integer s = 1; b && s <= PieceCount; ++s) {
      EXPECT_TRUE(Same(BiasV(s), *b)) << at << ": slot " << s << " is modelled at " << BiasV(s)
                                      << " V, the title reads " << title;
    }
  }
  if (On("title") && titled && (m.mode == Mode::Temps || m.mode == Mode::Bias)) {
    const std::vector<std::string> legend = Hands::Legend();
    for (vb::Integer s = 1; s <= PieceCount && s <= static_cast<vb::Integer>(legend.size()); ++s) {
      const lunor::TypedNumber n = lunor::ReadLeadingTypedNumber(legend[static_cast<std::size_t>(s - 1)]);
      const double own = m.mode == Mode::Temps ? TempC(s) : BiasV(s);
      EXPECT_TRUE(n.IsNumber() && Same(n.value, own))
          << at << ": legend entry " << s << " reads " << legend[static_cast<std::size_t>(s - 1)]
          << ", the slot is modelled at " << own;
    }
  }
  if (On("edited")) {
    const bool unitShown = title.find(" VDC") != std::string::npos || title.find(" Vdc") != std::string::npos;
    if (unitShown) {
      EXPECT_EQ(title.find(" Vdc") != std::string::npos, m.AnyEdited())
          << at << ": the title's unit while " << (m.AnyEdited() ? "a" : "no") << " part is edited: " << title;
    }
    EXPECT_EQ(g.shpChanged.Visible(), m.AnyEdited()) << at << ": the edited-parameters mark";
  }

  // Temp Adj.: its items name the plotted parts' hottest, default and coldest temperature, and
  // exactly one is checked, the one that names the plot's; grey with none checked while one
  // part is compared at several temperatures.
  const auto [lo, hi] = SharedRange(m);
  const int def = PlotDefaultTemp(m);
  if (On("temp-items")) {
    int checked = 0, which = -1;
    for (vb::Integer k = 0; k <= 3; ++k) {
      if (g.mnuTempCk(k).Checked()) {
        ++checked;
        which = k;
      }
    }
    if (m.mode == Mode::Temps) {
      EXPECT_FALSE(g.mnuTempAdj.Enabled()) << at << ": Temp Adj. is enabled while temperatures are compared";
      EXPECT_EQ(checked, 0) << at << ": Temp Adj. checks an item while temperatures are compared";
    } else {
      EXPECT_TRUE(g.mnuTempAdj.Enabled()) << at << ": Temp Adj. is grey";
      EXPECT_EQ(g.mnuTempCk(0).Caption(), vb::CStr(hi) + "\xB0" "C") << at << ": the hottest item";
      EXPECT_EQ(g.mnuTempCk(2).Caption(), vb::CStr(lo) + "\xB0" "C") << at << ": the coldest item";
      EXPECT_EQ(g.mnuTempCk(1).Caption(), "+" + vb::CStr(def) + "\xB0" "C")
          << at << ": the default item; the model: " << model;
      for (vb::Integer k = 0; k <= 3; ++k) {
        EXPECT_TRUE(g.mnuTempCk(k).Enabled()) << at << ": Temp Adj. item " << k << " is grey";
      }
      const std::vector<int> allowed = ExpectedTempItems(m, lo, hi, def);
      EXPECT_TRUE(checked == 1 && std::find(allowed.begin(), allowed.end(), which) != allowed.end())
          << at << ": Temp Adj. checks " << checked << " items (item " << which << ") while the plot is at "
          << m.plot[0].tempC << " degC, the person chose " << (m.tempChosen ? *m.tempChosen : -1)
          << "; expected item " << allowed.front();
    }
  }
  // Bias Change: exactly one item checked, the one that names the plot's bias; the shares of a
  // rating are offered for one part; grey with none checked while one part is compared at
  // several bias levels.
  if (On("bias-items")) {
    int checked = 0, which = -1;
    for (vb::Integer k = 0; k <= 5; ++k) {
      if (k < 5 ? g.mnuPerc(k).Checked() : g.mnuCustomBias.Checked()) {
        ++checked;
        which = k;
      }
    }
    if (m.mode == Mode::Bias) {
      EXPECT_FALSE(g.mnuBias.Enabled()) << at << ": Bias Change is enabled while bias levels are compared";
      EXPECT_EQ(checked, 0) << at << ": Bias Change checks an item while bias levels are compared";
    } else {
      EXPECT_TRUE(g.mnuBias.Enabled()) << at << ": Bias Change is grey";
      EXPECT_TRUE(g.mnuCustomBias.Enabled()) << at << ": Bias Change > Custom is grey";
      for (vb::Integer k = 0; k <= 4; ++k) {
        EXPECT_EQ(g.mnuPerc(k).Enabled(), m.mode != Mode::Parts)
            << at << ": Bias Change " << g.mnuPerc(k).Caption()
            << (m.mode == Mode::Parts ? " is offered while parts are compared" : " is grey");
      }
      const std::vector<int> allowed = ExpectedBiasItems(m);
      EXPECT_TRUE(checked == 1 && std::find(allowed.begin(), allowed.end(), which) != allowed.end())
          << at << ": Bias Change checks " << checked << " items (item " << which
          << ") while the plot is at " << m.plot[0].biasV << " V (shares of " << ShareBase(m)
          << " V), the person chose " << (m.biasChosen ? *m.biasChosen : -1) << "; expected item "
          << allowed.front();
      if (which == 5) {
        static const std::regex custom("Custom (at )?(-?[0-9.E+-]+)");
        std::smatch c;
        const std::string caption = g.mnuCustomBias.Caption();
        EXPECT_TRUE(std::regex_search(caption, c, custom) &&
                    Same(lunor::ReadTypedNumber(c[2].str()).value, m.plot[0].biasV))
            << at << ": Bias Change checks \"" << caption << "\" while the plot is at "
            << m.plot[0].biasV << " V";
      }
    }
  }
  // A new plot checks what a fresh start with its parts checks.
  if (m.asFresh && On("fresh-marks")) {
    const FreshPlot& f = FreshStart::Instance().Plot(m.Parts());
    for (vb::Integer k = 0; k <= 3; ++k) {
      EXPECT_EQ(g.mnuTempCk(k).Checked(), f.tempChecks[static_cast<std::size_t>(k)])
          << at << ": Temp Adj. " << g.mnuTempCk(k).Caption() << " checked, unlike a fresh start";
    }
    for (vb::Integer k = 0; k <= 5; ++k) {
      const vb::Menu& item = k < 5 ? g.mnuPerc(k) : g.mnuCustomBias;
      EXPECT_EQ(item.Checked(), f.biasChecks[static_cast<std::size_t>(k)])
          << at << ": Bias Change " << item.Caption() << " checked, unlike a fresh start";
    }
  }
  // File: Run Another names the family of the selected part, whose window it opens.
  if (On("file-menu")) {
    const Family f = FamilyOf(m.Selected().pn);
    EXPECT_EQ(g.mnuRunSame.Caption(), f == Family::Tantalum ? "Choose &Another Electrolytic"
                                      : f == Family::Film   ? "Choose &Another Film"
                                                            : "Choose &Another Ceramic")
        << at << ": the File menu, " << m.Selected().pn << " selected";
  }

  // Notes and labels.
  if (On("temp-note")) {
    bool outside = false;
    for (const Slot& s : m.plot) outside = outside || s.tempC < lo || s.tempC > hi;
    // The ripple plots, of the selected part's rise, leave the note out.
    if (RipplePlot(m.plotKind)) outside = false;
    EXPECT_EQ(g.mnuTempNote.Visible(), outside)
        << at << ": the temperature note, the range " << lo << ".." << hi << "; the model: " << model;
  }
  if (On("acr-label")) {
    // A note of the read-out's row: hidden with the read-out.
    const bool acr = m.plotKind == PlotKind::IV && m.acrOn && m.plot[0].acr != 0 && m.monitor;
    EXPECT_EQ(g.lblACR.Visible(), acr) << at << ": the AC resistance label \"" << g.lblACR.Caption()
                                       << "\"; the model: " << model;
    if (acr) {
      EXPECT_EQ(g.lblACR.Caption(), "AC Rsistance at " + vb::CStr(m.plot[0].acr) + " Ohm.") << at;
    }
  }
  if (On("rl-labels") && FrequencyPlot(m.plotKind)) {
    // They stand in the read-out's row, and go with it when Monitor Freq. is switched off.
    EXPECT_EQ(g.lblExtRes.Visible(), m.Selected().extR != 0 && m.monitor)
        << at << ": the added resistance's label";
    EXPECT_EQ(g.lblExtEsl.Visible(), m.Selected().extL != 0 && m.monitor)
        << at << ": the added inductance's label";
  }
  CheckReadOut(m, seen);

  // The curves, held against the parts alone once the road is over.
  if (On("curves")) {
    Seen::Plot p{seen.step, seen.command, m, {}, Fstart, Fstop, m};
    for (vb::Integer s = 1; s <= PieceCount; ++s) {
      p.curves.push_back(CurvesOfSlot(s));
      Slot& x = p.shown.plot[static_cast<std::size_t>(s - 1)];
      x.tempC = TempC(s);
      x.biasV = BiasV(s);
      x.extR = ExtR(s);
      x.extL = ExtL(s);
      x.acr = ACSrcR(s);
      x.pieces = PcMultiple(s);
    }
    p.shown.rise = TRise;
    p.shown.acrOn = ACROn != 0;
    seen.plots.push_back(std::move(p));
  }
}

// The conditions the model gives a slot, as the part alone is given them.
SlotConditions ConditionsOf(const Slot& s, const Model& m, float fstart, float fstop) {
  const float rise = m.rise;
  const std::optional<float> source = SourceDriving(s, m);
  SlotConditions c;
  c.pn = s.pn;
  c.tempC = s.tempC;
  c.biasV = s.biasV;
  c.extR = s.extR;
  c.extL = s.extL;
  c.rise = rise;
  c.acrOn = source.has_value();
  c.acr = source.value_or(s.acr);
  c.esl = s.esl;
  c.pieces = s.pieces;
  c.fstart = fstart;
  c.fstop = fstop;
  c.seriesMode = m.seriesMode;
  c.z0 = m.z0;
  c.pts = m.pts;
  return c;
}

// Every plotted part's curves, every value written and every power the ripple table showed,
// against the same part typed alone into a fresh program and modelled at the conditions the
// model gives it.
void CheckCurves(const Seen& seen) {
  for (const Seen::Plot& p : seen.plots) {
    for (std::size_t i = 0; i < p.curves.size() && i < p.model.plot.size(); ++i) {
      // The model's conditions, or, where a kind of check is left out, the program's own.
      const Slot& s = p.model.plot[i];
      const Slot& shown = p.shown.plot[i];
      SlotConditions c = ConditionsOf(s, p.model, p.fstart, p.fstop);
      c.tempC = (On("temperature") ? s : shown).tempC;
      c.biasV = (On("bias") ? s : shown).biasV;
      c.extR = (On("added-rl") ? s : shown).extR;
      c.extL = (On("added-rl") ? s : shown).extL;
      c.rise = (On("rise") ? p.model : p.shown).rise;
      if (!On("acr")) {
        c.acrOn = p.shown.acrOn;
        c.acr = shown.acr;
      }
      c.pieces = (On("pieces") ? s : shown).pieces;
      // The part alone over the frequencies plotted (the sweep is checked on its own): a
      // sweep whose start a large electrolytic part raised, one decade from an equal start and
      // stop, lies past a ceramic part's own range.
      if (!p.curves[i].freq.empty()) {
        c.fstart = std::min(c.fstart, p.curves[i].freq.front());
        c.fstop = std::max(c.fstop, p.curves[i].freq.back());
      }

      const std::string differ = CurvesDiffer(p.curves[i], FreshStart::Instance().Alone(c), true);
      if (!differ.empty() && On("curves")) {
        ADD_FAILURE() << "after step " << p.step << " (" << p.command << "): slot " << i + 1
                      << " " << s.pn << " is not the part alone at its conditions: " << differ;
        return;
      }
    }
  }
  for (const WrittenValues& w : seen.written) {
    for (std::size_t i = 0; i < w.plotSlots.size() && i < w.impedance.size(); ++i) {
      const Curves& alone =
          FreshStart::Instance().Alone(ConditionsOf(w.plotSlots[i], w.model, w.fstart, w.fstop));
      for (const auto& [hz, z] : w.impedance[i]) {
        std::size_t k = 0;
        for (std::size_t j = 1; j < alone.freq.size(); ++j) {
          if (std::fabs(std::log(alone.freq[j] / hz)) < std::fabs(std::log(alone.freq[k] / hz))) k = j;
        }
        // A small C0G part alone sweeps its own range: only the frequencies it shares.
        if (std::fabs(std::log(alone.freq[k] / hz)) > 1e-3) continue;
        if (!Near(alone.at[k][0], z, w.tolerance)) {
          ADD_FAILURE() << "after step " << w.step << " (" << w.command << "): the " << w.what
                        << " gives " << w.plotSlots[i].Shown() << " |Z| = " << z << " at " << hz
                        << " Hz, the part alone at its conditions " << alone.at[k][0];
          return;
        }
      }
    }
  }
  for (const Seen::Export& e : seen.exports) {
    std::string faults;
    for (const Slot& slot : e.plotSlots) {
      const std::string fault =
          FreshStart::Instance().Alone(ConditionsOf(slot, e.model, e.fstart, e.fstop)).fault;
      if (!fault.empty()) faults += " " + slot.Shown() + " (" + fault + ")";
    }
    if (On("export") && e.refused != !faults.empty()) {
      ADD_FAILURE() << "after step " << e.step << " (" << e.command << "): the export was "
                    << (e.refused ? "refused" : "written") << ", where the parts alone at their "
                    << "conditions give " << (faults.empty() ? "values every file holds" : "a value no file holds:" + faults);
      return;
    }
  }
  for (const TablePower& t : seen.powers) {
    const Curves& alone =
        FreshStart::Instance().Alone(ConditionsOf(t.slot, t.model, t.fstart, t.fstop));
    std::size_t k = 0;
    for (std::size_t j = 1; j < alone.freq.size(); ++j) {
      if (std::fabs(std::log(alone.freq[j] / t.hz)) < std::fabs(std::log(alone.freq[k] / t.hz))) k = j;
    }
    if (std::fabs(std::log(alone.freq[k] / t.hz)) > 1e-3) continue;
    const double expected = t.amps * t.amps * alone.at[k][1];
    if (On("ripple-table") && !Near(t.watts, expected, 5e-3)) {
      ADD_FAILURE() << "after step " << t.step << " (" << t.command << "): the ripple table gives "
                    << t.slot.Shown() << " " << t.watts << " W at " << t.hz << " Hz and " << t.amps
                    << " A, the part alone at its conditions " << expected << " W";
      return;
    }
  }
}

// ---- The property

using Commands = rc::state::Commands<Command>;

// The steps of one sequence taken through the windows of a program started afresh; "" when
// what the person saw held against the model at every step, else what did not.
std::string Walk(const Commands& commands) {
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    // The answers to what a fresh start shows are worked out before the windows are up.
    Model model;
    std::vector<Model> after;
    for (const auto& c : commands) {
      c->apply(model);
      Prepare(model);
      after.push_back(model);
    }
    for (std::size_t i = 0; i < Listings().size(); ++i) FreshStart::Instance().ListingOf(i);

    const std::string folder = RoadFolder();
    static const bool copied = [&folder] {
      lunor::testing::CopyBuiltProgramData(std::filesystem::path(folder));
      vb::WriteAllText(vb::OutputPath(folder + "/" + vb::App::VersionText() + ".Acc"),
                       "Accepted Jan-01-2024\r\n");
      return true;
    }();
    (void)copied;
    App();
    vb::UnloadAll();
    face::QtFace& face = face::QtFace::Instance();
    face.ResetEnding();
    face::QtHost host;
    vb::SetHost(&host);
    face.Install();
    vb::CloseAll();
    lunor::ResetProgramState();
    // Prints go into a PDF file; the exports into a folder of their own, empty.
    vb::WriteAllText(vb::OutputPath(folder + "/settings.ini"), "[Printer]\r\nPdfFile=" + PrintFile() + "\r\n");
    std::filesystem::remove(PrintFile());
    // The S-parameter files and ripple groups a road before saved (one that failed before
    // reading its file back left it): a save of the same name would be asked about.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".s2p" || entry.path().extension() == ".FqCurr") {
        std::filesystem::remove(entry.path());
      }
    }
    // The defaults a road before saved (Yes to saving them) give way to the program's own, as
    // the fresh starts the model reads from have them: the built program folder holds none.
    std::filesystem::remove(std::filesystem::path(folder) / "Deflts.Dat");
    std::filesystem::remove_all(ExportFolder());
    std::filesystem::create_directories(ExportFolder());
    setenv("LUNOR_APP_PATH", folder.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder + "/settings.ini").c_str(), 1);

    // RANDOM_ROADS_SHOW=1 prints each sequence's steps as it is walked.
    if (const char* show = std::getenv("RANDOM_ROADS_SHOW"); show && std::string(show) == "1") {
      std::cout << "[ roads ] sequence:";
      for (const auto& c : commands) {
        std::ostringstream step;
        c->show(step);
        std::cout << "\n[ roads ]   " << step.str();
      }
      std::cout << std::endl;
    }
    FreshStart::Instance().Closed(true);
    Person person;
    person.StopWhen([&failures] { return failures.size() > 0; });
    Road road{person, {}, std::make_shared<Seen>()};
    Model before;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      auto seen = road.seen;
      std::ostringstream what;
      commands[i]->show(what);
      const int step = static_cast<int>(i + 1);
      const std::string command = what.str();
      person.Then("step " + std::to_string(step), [] { return true; }, [seen, step, command] {
        seen->step = step;
        seen->command = command;
        seen->messagesBefore = seen->messages.size();
        seen->readOutKind = "read-out";
      });
      commands[i]->run(before, road);
      const Model expected = after[i];
      const std::string kind = Counting() ? KindOf(*commands[i]) : "";
      if (Counting()) ++StepCounts()[kind].drawn;
      person.Then("the check after step " + std::to_string(step), [] { return Hands::GraphReady(); },
                  [seen, expected, kind] {
                    if (!kind.empty()) ++StepCounts()[kind].reached;
                    CheckPlot(expected, *seen);
                  });
      before = after[i];
    }
    Hands::EndProgram(person);
    vb::App::SetCommandLine(road.commandLine);
    const std::vector<std::string> left = person.Run([] { Hands::StartProgram(); });
    if (failures.size() == 0 && !left.empty() && !road.seen->cutShort) {
      ADD_FAILURE() << "steps not taken, from: " << left.front();
    }
    face.Uninstall();
    FreshStart::Instance().Closed(false);
    vb::UnloadAll();
    vb::SetHost(nullptr);
    vb::CloseAll();
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    vb::App::SetCommandLine({});
    if (failures.size() == 0) CheckCurves(*road.seen);
  }
  std::string told;
  for (int i = 0; i < failures.size() && i < 4; ++i) {
    if (!failures.GetTestPartResult(i).failed()) continue;
    told += std::string(failures.GetTestPartResult(i).message()) + "\n";
  }
  return told;
}

// The steps drawn: how a plot starts, then anything a person does on it.
auto DrawCommand = rc::state::gen::execOneOfWithArgs<
    GivenAtStart, TypedAtStart, PickedAtStart, StartOverTyped, StartOverPicked,
    ChooseAnotherTyped, ChooseAnotherPicked, ChooseAnotherPicked, RunAnotherPicked, EscPicked,
    BatchWindowAndBack, AddPlotPart, AddPlotPart, AddPlotTyped, AddPlotTemperature, AddPlotBias,
    DeletePlot, DeletePlot, DeleteSelected, MultiplyPieces, MultiplyPieces, Combine, LegendPick,
    LegendKeys, TempItem, CustomTemperature, BiasItem, CustomBias, PowerRise, AddResistance,
    AddInductance, ACResistance, ACResistance, ACResistanceAgain, ACResistanceAgain,
    ACResistanceAgain, EditEsl, PlotTypeStep, PlotTypeStep, FrequencyRange, GridLines, RippleTable, RippleTableReopened, RippleAcrossSweep,
    RippleAcrossSweep, RippleGroups, RippleGroups, Print, ExportAscii, MonitorFreq, SeriesOrShunt,
    LineImpedance, CursorKeys, DefaultsBeside, DefaultsBeside, DefaultsEscThenNewPlot,
    DefaultsEscThenNewPlot, AddPlotGivenUp, SaveListSParam,
    SaveListSParam, LockReadOut, LockReadOut, PetHot, WidenThenDelete, RippleList, RippleList,
    DefaultsSeriesBox, DefaultsSeriesBox, BatchSeriesZ, SaveListAgain, SaveListAgain, SaveListAgain,
    SaveListAgain, SaveListAgain, SaveListChosenThenAgain, SaveListChosenThenAgain,
    RipplePrinted, RipplePrinted,
    EscWithEditorOpen, ModelDisplay, ModelDisplay, EditorBesideGraph, EditorBesideGraph,
    CloseInTheFrame, CloseInTheFrame, OptionGroupReopened, PiecesThenPrinted,
    PiecesThenPrinted>();

// Up to this many steps in a sequence.
constexpr int kMostSteps = 12;

// What CI runs when RC_PARAMS does not say: a fixed seed and a bounded count.
constexpr const char* kCiParams = "seed=6720 max_success=40";

// The typed parts reach every family, every dielectric, the lowest and the highest rating, and
// the narrowest and the widest temperature range of the catalogue.
TEST(QtRandomRoads, TheTypedPartsCoverTheCatalogue) {
  App();
  std::set<std::string> letters, dielectrics;
  float lowest = 1e9f, highest = 0;
  int narrowest = 1000, widest = 0;
  for (const std::string& pn : TypedParts()) {
    ASSERT_TRUE(FreshStart::Instance().Holds(pn)) << pn;
    const FreshPlot& p = Alone(pn);
    letters.insert(p.capType.at(0).substr(0, 1));
    dielectrics.insert(p.diel.at(0));
    lowest = std::min(lowest, p.ratedV.at(0));
    highest = std::max(highest, p.ratedV.at(0));
    narrowest = std::min(narrowest, p.rangeHi - p.rangeLo);
    widest = std::max(widest, p.rangeHi - p.rangeLo);
  }
  EXPECT_EQ(letters, (std::set<std::string>{"C", "F", "J", "W"}));
  EXPECT_EQ(dielectrics, (std::set<std::string>{"C0G", "X7R", "X5R", "Y5V", "Z5U", "X8L", "X8R",
                                                "MnO2", "Poly", "PEN", "PET", "PPS", "Paper"}));
  EXPECT_EQ(lowest, 2.5f);
  EXPECT_EQ(highest, 5000.0f);
  EXPECT_EQ(narrowest, 95);  // -10..85 degC
  EXPECT_EQ(widest, 255);    // -55..200 degC
  // Each listing a road picks from lists parts.
  for (std::size_t i = 0; i < Listings().size(); ++i) {
    EXPECT_FALSE(FreshStart::Instance().ListingOf(i).pns.empty()) << "listing " << i;
  }
}

// Every step is drawn and taken, and each class of value a step draws comes up, over a few
// hundred sequences drawn as the property draws them (the classes read from what each step
// shows of itself).
TEST(QtRandomRoads, EveryStepAndEveryValueIsDrawn) {
  App();
  std::map<std::string, int> steps;
  std::set<std::string> shown;
  const auto gen = rc::gen::resize(kMostSteps - 1, rc::state::gen::commands(Model{}, DrawCommand));
  rc::Random random(20240611);
  for (int drawn = 0, i = 0; drawn < 800 && i < 8000; ++i) {
    // A sequence whose next step no command may take is thrown away, as the property does.
    Commands commands;
    try {
      commands = gen(random.split(), kMostSteps - 1).value();
    } catch (const rc::GenerationFailure&) {
      continue;
    }
    ++drawn;
    for (const auto& c : commands) {
      const auto& step = *c;
      ++steps[typeid(step).name()];
      std::ostringstream out;
      c->show(out);
      shown.insert(out.str());
    }
  }
  const auto anyHolds = [&shown](const std::string& phrase) {
    for (const std::string& s : shown) {
      if (s.find(phrase) != std::string::npos) return true;
    }
    return false;
  };
  const std::vector<std::string> every = {
      // the windows beside the plot, each way out
      "Review Defaults", "the ceramic range button", "the film range button",
      "the tantalum range button", "the C0G low range button", "the C0G high range button",
      "Return", "Alt+R", " Esc, Esc on the chooser", "Quit Defaults (No", "Quit Defaults (Yes",
      "the series box",
      "impedance 75", "impedance 50", "by its key", "given up: the batch window and Esc",
      "given up: Esc on the chooser", "Save List's S-Param/Series", "Save List's S-Param/Shunt",
      ", Save List", ", Alt+S", "S-Param/Shunt, Esc",
      // the lock, by key and by the mouse
      "Ctrl+0", "The right button on the plot",
      // the PET part hot above its ceiling, at each temperature
      "YEX5.7_102K50 at Custom", "YBZ15_682K1000T3 at Custom", "Custom 100 degC", "Custom 105 degC",
      "Custom 110 degC", "Custom 125 degC",
      // a sweep widened and the part that widened it deleted, each family
      "then Delete Plot of it", "Add Plot (mouse) of W610", "of ZEX", "of UEJ",
      // missing part numbers and more than ten
      "Given at start: " + kMissingPart, "Typed at start: " + kMissingPart,
      " " + kMissingPart + " ", ", typed: " + kMissingPart, "typed into its chooser: " + kMissingPart,
      // the roads that were there before
      // clicks in the defaults form's range dialog left by Esc, then a new plot of that family
      "Esc, Esc on the chooser; then Start Over",
      // the ripple table reopened over a row the sweep no longer holds, each side
      "the sweep moved above its row", "the sweep moved below its row",
      // the ripple table's saved groups: each name saved and loaded, nothing loaded, each Quit
      "saved as grpA", "saved as grpB", "loaded grpA", "loaded grpB", "nothing loaded",
      ", Alt+Q", ", Quit",
      "Frequency Range", "Ripple table", "Print Plot", "Export Ascii", "Delete Plot", "Ctrl+Shift+Delete",
      "Change Plot to S11", "Change Plot to S21", "Series or shunt", "Ctrl+7", "Ctrl+5",
      // every way out of each dialog the roads take
      "Delete Plot (", "Multiply Each Piece (", "Frequency Range (", "Ripple frequency list (",
      "Change Parameters (",
      "left by its button", "left by its button's letter", "left by Return", "left by Esc",
      "left by its close box", "left by Alt+F4",
      "looked at, left by Esc", "looked at, left by its close box", "looked at, left by Alt+F4",
      "Grid Lines (mouse): left by Esc", "left by its close box", "by Return",
      "Save List's S-Param/Series, its close box", "Alt+F4", "Quit Output",
      "close box, Esc on the chooser", "Alt+F4, Esc on the chooser",
      // the ripple plot's frequency list, each edit
      "untouched", "a row cleared", "a row typed 0", "one of the first five rows clicked",
      "a row typed 5000 kHz", "a row typed 0.5 kHz",
      // the defaults form's points per decade, grid lines and ripple list, its series box alone
      "50 points per decade", "25 points per decade", "20 points per decade",
      "10 points per decade", "grid lines selection", "grid lines all", "grid lines none",
      "grid lines Esc", "grid lines close box", "grid lines Alt+F4", ", ripple list ",
      "The defaults form's series box",
      // the batch window's series box and impedance list
      "S-parameter mode from Add Plot's chooser", "the mode turned over",
      "S-parameter mode from Add Plot's chooser (mouse), impedance 75",
      // Save List opened again over an earlier choice, each way out
      "opened again over its earlier choice, nothing chosen, Save List",
      "opened again over its earlier choice, nothing chosen, Esc",
      "opened again over its earlier choice, nothing chosen, its close box",
      "opened again over its earlier choice, nothing chosen, Return on Save List",
      "S-Param/Series, Return on Save List", "S-Param/Shunt, Return on Save List",
      // the parameter editor left open as the graph gives way, and with an ESL typed as the
      // legend picks another part
      "The parameter editor left open", "typed, the graph clicked; Legend pick",
      // Save List chosen in, the mode turned over, opened again; the ripple page at a current
      // moved by decades
      "; Ctrl+O; Save List opened again over its earlier choice, nothing chosen, Esc",
      "; Ctrl+O; Save List opened again over its earlier choice, nothing chosen, its close box",
      "; Ctrl+O; Save List opened again over its earlier choice, nothing chosen, Alt+F4",
      "; Ctrl+O; Save List opened again over its earlier choice, nothing chosen, Quit Output",
      "The ripple plot printed (mouse) after 0 x Ctrl+Right", "after 4 x Ctrl+Right",
      // the export window, Model Display, the input boxes and the questions, each way out
      "Export Ascii (mouse), left by its button", "Export Ascii (keys), left by",
      "), left by its button's letter", ", left by Esc", ", left by its close box",
      ", left by Alt+F4", "Model Display (mouse), left by", "Model Display (keys), left by Esc",
      "Model Display (letters), left by its close box", "Model Display (mouse), left by Alt+F4",
      "): Cancel", "): its close box", " (OK)",
      "): Esc", "questions by its letter", "questions by Return",
      "questions by Esc", "question by its close box", "questions clicked",
      // Yes and No to saving the defaults, by each way of a question
      "Quit Defaults (Yes clicked", "Quit Defaults (Yes by its letter", "Quit Defaults (Yes by Return",
      "Quit Defaults (No by Esc", "Quit Defaults (No by its close box",
      // Grid Lines ticked, then left without taking the ticks
      "): ticked ",
      "grid lines Esc after ticking", "grid lines Alt+F4 after ticking",
      // each window inside the main frame closed from Add Plot's chooser
      "the chooser closed by its close box", "a part window (film) closed by its close box",
      "the batch window closed by its close box",
      "the quit question Cancel by Esc", "the quit question Cancel by its close box"};
  for (const std::string& phrase : every) {
    EXPECT_TRUE(anyHolds(phrase)) << "no step drawn shows \"" << phrase << "\"";
  }
  // More than ten numbers typed or given.
  bool moreThanTen = false;
  for (const std::string& s : shown) {
    if (s.rfind("Given at start: ", 0) != 0 && s.rfind("Typed at start: ", 0) != 0) continue;
    moreThanTen = moreThanTen || std::count(s.begin(), s.end(), ' ') >= 13;
  }
  EXPECT_TRUE(moreThanTen) << "no more than ten numbers given at start";
  // Each kind of step taken at least a few times.
  const std::vector<std::string> kinds = {
      typeid(DefaultsBeside).name(), typeid(AddPlotGivenUp).name(), typeid(SaveListSParam).name(),
      typeid(LockReadOut).name(),    typeid(PetHot).name(),         typeid(WidenThenDelete).name(),
      typeid(RippleAcrossSweep).name(), typeid(DefaultsEscThenNewPlot).name(),
      typeid(RippleGroups).name(), typeid(RippleList).name(), typeid(DefaultsSeriesBox).name(),
      typeid(BatchSeriesZ).name(), typeid(SaveListAgain).name(),
      typeid(EscWithEditorOpen).name(), typeid(SaveListChosenThenAgain).name(),
      typeid(RipplePrinted).name(), typeid(ModelDisplay).name(), typeid(CloseInTheFrame).name(),
      typeid(PiecesThenPrinted).name()};
  for (const std::string& k : kinds) EXPECT_GE(steps[k], 5) << k;
  // The roads left out until their mend are drawn once they are in.
  const std::pair<const char*, std::string> awaited[] = {
      {"editor-beside-graph", typeid(EditorBesideGraph).name()},
      {"option-group-reopened", typeid(OptionGroupReopened).name()}};
  for (const auto& [kind, step] : awaited) {
    if (On(kind)) {
      EXPECT_GE(steps[step], 5) << step;
    }
  }
  std::cout << "steps drawn:";
  for (const auto& [k, n] : steps) std::cout << " " << k << "=" << n;
  std::cout << "\n";
}

TEST(QtRandomRoads, WhatAPersonSeesIsWhatTheModelHolds) {
  if (!std::getenv("RC_PARAMS")) setenv("RC_PARAMS", kCiParams, 1);
  // What a fresh start shows is read before any road, outside the windows.
  App();
  rc::detail::checkGTest([] {
    const Commands commands = *rc::gen::resize(
        kMostSteps - 1, rc::state::gen::commands(Model{}, DrawCommand));
    RC_PRE(!commands.empty());
    const std::string failed = Walk(commands);
    if (failed.empty()) return;
    // A failure of a kind left out (the table of ceilings lacking a temperature, say) is told
    // as it is.
    RC_FAIL(failed);
  });
  if (Counting()) {
    std::cout << "[ roads ] steps drawn / taken to their check, by kind:\n";
    for (const auto& [kind, n] : StepCounts()) {
      std::cout << "[ roads ]   " << kind << ": " << n.drawn << " / " << n.reached << "\n";
    }
    std::cout << std::flush;
  }
}

}  // namespace
}  // namespace qttest::roads
