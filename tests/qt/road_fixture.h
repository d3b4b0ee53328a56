#pragma once
// The whole program under the window face, driven by a person's clicks and keys: a program
// folder of its own, the program's ordinary start (no command line) and a person who acts on
// what the screen shows, step by step, while the program runs its own event loops.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "qt_fixture.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmSplash.h"
#include "frontend/qt/Convert.h"
#include "platform/settings/Settings.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/MenuRows.h"
#include "frontend/qt/QtFace.h"
#include "platform/files/TextFile.h"
#include "platform/vb/App.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "support/program_folder.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace qttest {

// A person at the screen. Each step waits until what it needs is on screen, then acts. Steps
// are polled from whichever event loop runs — the main loop, a modal window's or a message
// box's — so the road goes on while the program waits for an answer. After the last step the
// program must end. A step that never becomes ready, a program that does not end, or a message
// box nobody expected fails the test and ends the program.
//
// Like a person, who looks at a window before typing into it, no step acts while the keyboard
// is on its way: the window system gives a window just shown the keyboard a moment after the
// program's step that showed it (on a busy machine after the next look at the screen), and
// until then keys and the focus a click gives go to the window that had it, or nowhere. A step
// acts once the window shown last has the keyboard, or, when that window has gone again, once
// a window on screen has it (`KeyboardSettled`); a click into a window on screen, or the
// program's bringing a window on screen to the front, makes it the one the keyboard goes to.
class Person : public QObject {
public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
    bool answersBox = false;  // the message box on screen is the one the step waits for
  };

  void Then(std::string what, std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  }
  // A step that answers the message box on screen once `ready` holds (the window system may
  // give the box the keyboard a while after it shows).
  void ThenAnswer(std::string what, std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(what), std::move(ready), std::move(act), true});
  }

  // Ends the program once `stop` holds after a step (a road that has seen what it looks for).
  void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Runs the program from `start` until it ends; returns the names of the steps not taken.
  std::vector<std::string> Run(const std::function<void()>& start) {
    face::QtFace& face = face::QtFace::Instance();
    qApp->installEventFilter(this);
    Schedule();
    face.Deliver(start);
    face.Exec();
    std::vector<std::string> left;
    for (std::size_t i = next_; i < steps_.size(); ++i) left.push_back(steps_[i].what);
    qApp->removeEventFilter(this);
    return left;
  }

  // Whether the window system has given the keyboard where it is going: to the window shown
  // last while it is on screen (or to the modal window over it), else to a window on screen.
  // A menu or a list dropped down holds the keys for the window under it, and stays the
  // toolkit's active window for a moment after it closes. A message or input box waiting for
  // an answer takes the keyboard a moment after it shows (on a loaded or instrumented build,
  // after the step that waits for it is already ready): no step acts until it has it, so that
  // a key typed to answer it reaches it and not the window beneath.
  bool KeyboardSettled() const {
    if (QWidget* box = WaitingBox()) {
      QWidget* focus = QApplication::focusWidget();
      return QApplication::activeWindow() == box && focus && box->isAncestorOf(focus);
    }
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() == Qt::Popup) return true;
    if (!active || !active->isVisible()) return false;
    if (!lastShown_ || !lastShown_->isVisible() || qobject_cast<QMessageBox*>(lastShown_)) {
      return true;
    }
    return active == lastShown_ || active == QApplication::activeModalWidget();
  }

  // The message or input box on screen waiting for an answer, if any.
  static QWidget* WaitingBox() {
    QWidget* modal = QApplication::activeModalWidget();
    if (qobject_cast<QMessageBox*>(modal) || qobject_cast<QInputDialog*>(modal)) return modal;
    return nullptr;
  }

protected:
  // Notes each window the program (or the toolkit, for a dialog) shows: the window system is
  // about to give it the keyboard. Menus, lists that drop down and tips take none.
  // A person's click into a window already on screen gives that window the keyboard as well
  // (another window the program shows stays open behind it), and so does the program's raising
  // of a window on screen (a window asked for again while open behind another).
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool raised = event->type() == QEvent::ZOrderChange && watched->isWidgetType() &&
                        static_cast<QWidget*>(watched)->isVisible();
    if ((event->type() == QEvent::Show || raised) && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip) lastShown_ = widget;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
      QWidget* window = static_cast<QWidget*>(watched)->window();
      const Qt::WindowType type = window->windowType();
      if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip) lastShown_ = window;
    }
    return false;
  }

private:
  // Enough turns of the event loop for any step of the road; only a hang gets this far.
  static constexpr int kPatience = 3000;

  void Schedule() { QTimer::singleShot(10, this, [this] { Poll(); }); }

  // After the last step the person waits for the program to end.
  void Poll() {
    face::QtFace& face = face::QtFace::Instance();
    if (face.Ending()) return;
    const bool done = next_ >= steps_.size();
    const bool ready = !done && steps_[next_].ready();
    if (!ready || !KeyboardSettled()) {
      const std::string what = done ? "the program's end" : steps_[next_].what;
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The box a step answered may stay on screen until the answer has reached it; a box the
      // step waits for may not have the keyboard yet.
      const bool expected =
          box && (box == answered_ || (!done && (steps_[next_].answersBox || ready)));
      if (box && !expected) {
        ADD_FAILURE() << "Waiting for " << what << ", the program asked: "
                      << box->windowTitle().toStdString() << " / " << box->text().toStdString();
        face.EndProgram();
      } else if (++waited_ > kPatience) {
        std::string shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w->isVisible()) shown += " [" + w->windowTitle().toStdString() + "]";
        }
        // Where the keyboard is, and a menu left open, say why a window never got it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
          shown += std::string("; a popup open: ") + popup->metaObject()->className() + " " +
                   popup->objectName().toStdString();
          if (auto* menu = qobject_cast<QMenu*>(popup)) {
            shown += " \"" + menu->title().toStdString() + "\":";
            for (QAction* a : menu->actions()) {
              if (a->isVisible()) shown += " [" + a->text().toStdString() + "]";
            }
          }
        }
        if (QWidget* focus = QApplication::focusWidget()) {
          shown += "; the keyboard in " + std::string(focus->metaObject()->className()) + " " +
                   focus->objectName().toStdString() + " of [" +
                   focus->window()->windowTitle().toStdString() + "]";
        }
        ADD_FAILURE() << "Never came: " << what << "; on screen:" << shown
                      << (KeyboardSettled() ? "" : " (the keyboard never reached the window shown "
                                                   "last, or a window on screen)");
        face.EndProgram();
      } else {
        Schedule();
      }
      return;
    }
    Step& step = steps_[next_];
    ++next_;
    waited_ = 0;
    answered_ = step.answersBox ? qobject_cast<QMessageBox*>(QApplication::activeModalWidget())
                                : nullptr;
    Schedule();  // the act may wait in a modal loop; the next steps run inside it
    step.act();
    if (::testing::Test::HasFatalFailure() || (stop_ && stop_())) face.EndProgram();
  }

  std::vector<Step> steps_;
  std::function<bool()> stop_;
  std::size_t next_ = 0;
  int waited_ = 0;
  QPointer<QMessageBox> answered_;  // the box the last step answered
  QPointer<QWidget> lastShown_;     // the window shown last
};

// Program text as the text of a PDF reads it (UTF-8).
inline std::string Utf8(const std::string& programText) {
  return face::ToQt(programText).toStdString();
}

// What a printout holds: its text as pdftotext lays it out, its page size, its first page.
struct Printout {
  std::string text;
  std::string pageSize;  // "792 x 612" landscape, "612 x 792" portrait
  QImage page;
  bool Has(const std::string& programText) const {
    return text.find(Utf8(programText)) != std::string::npos;
  }
};

// A number as a read-out label or a printed page shows it, with its engineering suffix
// ("-27.52m" is -0.02752).
inline double ShownNumber(const std::string& shown) {
  std::size_t end = 0;
  double value = 0;
  try {
    value = std::stod(shown, &end);
  } catch (...) {
    return std::nan("");
  }
  if (end < shown.size()) {
    switch (shown[end]) {
      case 'm': value *= 1e-3; break;
      case 'u': value *= 1e-6; break;
      case 'n': value *= 1e-9; break;
      case 'p': value *= 1e-12; break;
      case 'k': value *= 1e3; break;
      default: break;
    }
  }
  return value;
}

// The value a printed S-parameter page gives under `name` ("S11/S22 Mag") for the part `pn`:
// "name = value" on the page of one part, the part's line of the list on a page of several.
inline double PrintedSValue(const std::string& page, const std::string& name,
                            const std::string& pn) {
  std::size_t from = std::string::npos;
  std::size_t one = page.find(name + " =");
  if (one == std::string::npos) one = page.find(name + "=");  // as the S21 page has it
  if (one != std::string::npos) {
    from = page.find('=', one) + 1;
  } else if (const std::size_t list = page.find(name + ":"); list != std::string::npos) {
    const std::size_t listed = page.find(pn + " ", list);
    if (listed != std::string::npos) from = listed + pn.size();
  }
  if (from == std::string::npos) return std::nan("");
  while (from < page.size() && page[from] == ' ') ++from;
  return ShownNumber(page.substr(from, 20));
}

// Fixture: the face installed with the QtHost, a copy of the built program folder that
// LUNOR_APP_PATH points at, an empty settings store, every variable at program start.
class RoadTest : public FaceTest {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    FaceTest::SetUp();
    vb::CloseAll();
    lunor::ResetProgramState();
    vb::App::SetCommandLine({});
    temp_ = std::make_unique<testsupport::TempFolder>("lunor_road");
    folder_ = temp_->path();
    lunor::testing::CopyBuiltProgramData(folder_);
    appPath_ = folder_.string() + "/";
    setenv("LUNOR_APP_PATH", folder_.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_ / "settings.ini").c_str(), 1);
  }

  void TearDown() override {
    FaceTest::TearDown();
    vb::CloseAll();
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    temp_.reset();
  }

  // The program's ordinary start: the splash form shows, as it does without a command line.
  static void StartProgram() {
    lunor::frmSplashForm& splash = lunor::frmSplash();
    if (vb::App::Command().empty()) splash.Show();
  }

  // The disclaimer of this version was accepted before.
  void Accept() const {
    vb::WriteAllText(vb::OutputPath(appPath_ + vb::App::VersionText() + ".Acc"), "Accepted Jan-01-2024\r\n");
  }

  // The program's prints go into a PDF file of the program folder, as the setting
  // Printer/PdfFile names it; returns the file's path.
  std::string PrintIntoFile() {
    pdf_ = (folder_ / "Printout.pdf").string();
    vb::SaveSetting("Printer", "PdfFile", pdf_);
    return pdf_;
  }
  // Whether a print has come out (PrintIntoFile first).
  bool Printed() const { return !pdf_.empty() && std::filesystem::exists(pdf_); }

  // Reads the printout with the outside tools; the file is removed for the next print, its
  // pages kept beside the screenshots.
  Printout TakePrintout(const std::string& stage) const {
    using lunor::testing::RunTool;
    Printout out;
    const auto text = RunTool({"pdftotext", "-layout", pdf_, "-"});
    EXPECT_EQ(text.exitCode, 0) << text.output;
    out.text = text.output;
    const auto info = RunTool({"pdfinfo", pdf_});
    EXPECT_EQ(info.exitCode, 0) << info.output;
    const std::size_t at = info.output.find("Page size:");
    if (at != std::string::npos) {
      const std::size_t from = info.output.find_first_not_of(' ', at + 10);
      out.pageSize = info.output.substr(from, info.output.find(" pts", from) - from);
    }
    const std::filesystem::path shots = ShotFolder("print-" + stage);
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    const auto png = RunTool({"pdftoppm", "-png", "-r", "50", "-f", "1", "-l", "1", pdf_,
                              (shots / "page").string()});
    EXPECT_EQ(png.exitCode, 0) << png.output;
    out.page = QImage(QString::fromStdString((shots / "page-1.png").string()));
    std::filesystem::copy_file(pdf_, shots / "printout.pdf");
    std::filesystem::remove(pdf_);
    return out;
  }

  // Whether the form's window is on screen.
  static bool OnScreen(vb::Form& form) {
    face::FormView* view = face::QtFace::Instance().FindView(form);
    return view && view->Built() && view->Outer() && view->Outer()->isVisible();
  }

  // Whether the form's window is on screen and has the keyboard.
  static bool HasKeyboard(vb::Form& form) {
    if (!OnScreen(form)) return false;
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == face::QtFace::Instance().FindView(form)->Outer()->window();
  }

  // Whether the window that waits for an answer (a message, input or file box) is on screen
  // with the keyboard: keys typed before the window system made it active go elsewhere.
  static bool ModalHasKeyboard() {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    return modal && QApplication::activeWindow() == modal && focus && focus->window() == modal;
  }

  // The message box on screen, if any.
  static QMessageBox* OpenBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  }

  // No window of the program waits for an answer.
  static bool NoBox() { return OpenBox() == nullptr; }

  // An input box on screen that has the keyboard.
  static bool InputBoxReady() {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    QWidget* focus = QApplication::focusWidget();
    return box && focus && box->isAncestorOf(focus);
  }
  // Replaces the text of whatever has the keyboard with `text`, as a person does: the whole
  // text selected (Ctrl+A is a command of the graph), deleted, then the new text.
  static void Retype(const QString& text) {
    Type(Qt::Key_Home);
    Type(Qt::Key_End, Qt::ShiftModifier);
    Type(Qt::Key_Delete);
    TypeText(text);
  }
  // The text of the input box replaced by `text`, as a person types it, and Enter.
  static void AnswerInputBox(const QString& text) {
    Retype(text);
    Type(Qt::Key_Return);
  }

  // The open box's button, pressed where it is on screen.
  static void Answer(QMessageBox::StandardButton button) {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    QAbstractButton* pressed = box->button(button);
    ASSERT_NE(pressed, nullptr) << box->text().toStdString();
    ClickAt(pressed, pressed->rect().center());
  }

  // The widget a person's pointer meets at `local` (a point of `widget`) on screen: the widget
  // itself, a child of it, or whatever lies on top of it; nullptr outside its window's client
  // area. `hitPoint` receives the point in the widget met.
  static QWidget* WidgetUnder(QWidget* widget, QPoint local, QPoint* hitPoint = nullptr) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, local);
    if (!window->rect().contains(inWindow)) return nullptr;
    QWidget* hit = window->childAt(inWindow);
    if (!hit) hit = window;
    if (hitPoint) *hitPoint = hit->mapFrom(window, inWindow);
    return hit;
  }

  // Whether a person sees and can reach `local` of the widget: what lies there on screen is
  // the widget or one of its own parts.
  static bool Reachable(QWidget* widget, QPoint local) {
    QWidget* hit = WidgetUnder(widget, local);
    return hit && (hit == widget || widget->isAncestorOf(hit));
  }

  // A person's left click at `local` of the widget, delivered to what lies there on screen.
  static void ClickAt(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = {}) {
    QPoint at;
    QWidget* hit = WidgetUnder(widget, local, &at);
    ASSERT_NE(hit, nullptr) << "outside its window";
    EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit))
        << "covered by a " << hit->metaObject()->className();
    QTest::mouseClick(hit, Qt::LeftButton, modifiers, at);
  }

  // A click into an editable list box where it is on screen, then the text typed as a person
  // types it.
  static void TypeInto(vb::ComboBox& box, const QString& text) {
    auto* combo = WidgetOf<QComboBox>(box);
    ASSERT_NE(combo, nullptr) << box.Name();
    QLineEdit* edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << box.Name();
    ClickAt(edit, edit->rect().center());
    edit->selectAll();
    TypeText(text);
  }

  // Text typed as a person types it, into whatever has the keyboard: a capital letter (and a
  // character of the keyboard's upper row) with Shift held.
  static void TypeText(const QString& text) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    for (const QChar ch : text) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr) << "no widget has the keyboard";
      const bool shift = ch.isUpper() || shifted.contains(ch);
      const char16_t code = ch.unicode();
      const Qt::Key key = code >= 0x80    ? Qt::Key_unknown
                          : ch.isLetter() ? static_cast<Qt::Key>(ch.toUpper().unicode())
                                          : static_cast<Qt::Key>(code);
      QTest::sendKeyEvent(QTest::Press, target, key, QString(ch),
                          shift ? Qt::ShiftModifier : Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, target, key, QString(ch),
                          shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
  }

  // A menu item of a form's menu bar, chosen with the mouse: the menu's title on the bar, then
  // the item in the menu that drops down. Captions are compared as they read, without access
  // marks, padding or the shortcut shown beside an item.
  static void ChooseMenuOf(vb::Form& form, const QString& menuTitle, const QString& itemText) {
    auto* window = qobject_cast<QMainWindow*>(ViewOf(form).Outer());
    ASSERT_NE(window, nullptr);
    const auto* rows = dynamic_cast<const face::MenuRows*>(window->menuWidget());
    ASSERT_NE(rows, nullptr);
    const auto reads = [](const QString& caption) {
      return face::WithoutMnemonic(caption.section(u'\t', 0, 0)).trimmed();
    };
    for (QMenuBar* bar : rows->Bars()) {
      for (QAction* title : bar->actions()) {
        if (reads(title->text()) != reads(menuTitle) || !title->menu()) continue;
        ClickAt(bar, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(menu->isVisible()) << menuTitle.toStdString();
        for (QAction* item : menu->actions()) {
          if (reads(item->text()) != reads(itemText)) continue;
          ClickAt(menu, menu->actionGeometry(item).center());
          return;
        }
        FAIL() << "no item " << itemText.toStdString();
      }
    }
    FAIL() << "no menu " << menuTitle.toStdString();
  }
  // The same for a menu and its item as the form holds them.
  static void ChooseMenuOf(vb::Form& form, const vb::Menu& title, const vb::Menu& item) {
    ChooseMenuOf(form, face::ToQt(title.Caption()), face::ToQt(item.Caption()));
  }

  // A click on the splash picture's empty corner.
  static void ClickSplash() {
    QWidget* splash = ViewOf(lunor::frmSplash()).Client();
    ClickAt(splash, QPoint(splash->width() - 20, 20));
  }

  // The first step of a road: the splash, clicked away once it shows. The splash also goes on
  // its own after a few seconds, and a loaded machine may take that long before the road first
  // looks: a person then carries on from the chooser it leaves.
  static void PastTheSplash(Person& person) {
    person.Then("splash on screen", [] {
      // The chooser is looked for without loading it ahead of the program.
      vb::Form* chooser = vb::FindForm(typeid(lunor::frmCapTypeForm));
      return OnScreen(lunor::frmSplash()) ||
             (chooser && OnScreen(*chooser));
    }, [] {
      if (OnScreen(lunor::frmSplash())) ClickSplash();
    });
  }

  // From the chooser to the ceramic window by keys alone (Alt+C); `act` once the window's list
  // has the keyboard.
  static void ToTheCeramicListByKeys(Person& person, std::function<void()> act) {
    person.Then("chooser with the keyboard", [] { return HasKeyboard(lunor::frmCapType()); },
                [] { Type(Qt::Key_C, Qt::AltModifier); });
    person.Then("the ceramic list has the keyboard", [] {
      return HasKeyboard(lunor::frmCermCVD()) &&
             QApplication::focusWidget() == WidgetOf(lunor::frmCermCVD().lstCapList);
    }, std::move(act));
  }

  // A click at the middle of a control where it is on screen.
  static void Click(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << control.Name();
    ClickAt(widget, widget->rect().center());
  }

  // A click on entry `row` of a list control.
  static void ClickEntry(vb::Control& list, int row, Qt::KeyboardModifiers modifiers = {}) {
    auto* widget = WidgetOf<QListWidget>(list);
    ASSERT_NE(widget, nullptr) << list.Name();
    // A person scrolls an entry into sight before clicking it: a long legend shows only some.
    widget->scrollToItem(widget->item(row));
    ClickAt(widget->viewport(), widget->visualItemRect(widget->item(row)).center(), modifiers);
  }

  // What a person's double click delivers where `at` of the widget is on screen: a click, then
  // the second press as a double click, then its release.
  static void DoubleClick(QWidget* widget, QPoint at) {
    QPoint local;
    QWidget* hit = WidgetUnder(widget, at, &local);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit))
        << "covered by a " << hit->metaObject()->className();
    QTest::mouseClick(hit, Qt::LeftButton, {}, local);
    QTest::mouseDClick(hit, Qt::LeftButton, {}, local);
    QTest::mouseRelease(hit, Qt::LeftButton, {}, local);
  }

  // A key as a person types it: to the widget that has the keyboard focus, else to the active
  // window.
  static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, key, modifiers);
  }

  // Where screenshots of the road go: the build folder's "screenshots", one folder per stage.
  // Each instance of a parameterised test runs in its own process, in parallel with its
  // siblings, so each gets its own folder ("stage-2"): one sibling clearing the folder
  // must never pull the pictures from under another.
  static std::filesystem::path ShotFolder(const std::string& stage) {
    std::string name = stage;
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
      const std::string full = test->name();
      const auto slash = full.rfind('/');
      if (test->value_param() != nullptr && slash != std::string::npos) {
        name += "-" + full.substr(slash + 1);
      }
    }
    return std::filesystem::path(LUNOR_PROGRAM_DIR).parent_path() / "screenshots" / name;
  }

  // Writes every shown form into the stage's folder and returns the picture of `form`.
  static QImage Shoot(const std::string& stage, vb::Form& form) {
    const std::filesystem::path folder = ShotFolder(stage);
    std::filesystem::remove_all(folder);
    face::QtFace::Instance().WriteScreenshots(QString::fromStdString(folder.string()));
    const std::filesystem::path file = folder / (form.Name() + ".png");
    std::cout << "[ screenshot ] " << file.string() << "\n";
    return QImage(QString::fromStdString(file.string()));
  }

  // A picture that shows something: many colours, none of which covers nearly all of it.
  static bool NotBlank(const QImage& image) {
    if (image.isNull()) return false;
    QHash<QRgb, int> count;
    int samples = 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        ++count[image.pixel(x, y)];
        ++samples;
      }
    }
    int most = 0;
    for (int n : count) most = std::max(most, n);
    return count.size() > 12 && most < samples * 95 / 100;
  }

  std::unique_ptr<testsupport::TempFolder> temp_;
  std::filesystem::path folder_;
  std::string appPath_;
  std::string pdf_;  // where the prints go, once PrintIntoFile named it
};

}  // namespace qttest
