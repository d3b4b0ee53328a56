// Every window of the program opened by its key or button on a real display, keys pressed
// through the X server: the window has the keyboard once it shows, and every key typed into
// each of its boxes — Ctrl+A, letters, Space, Up and Down — stays in that box, in that window;
// the window is left by its own key and the one it was opened from has the keyboard again.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMsg.h"
#include "frontend/qt/HelpWindow.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

// What a box shows, as a person reads it.
QString TextOf(QWidget* box) {
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
  return {};
}

QLineEdit* LineOf(QWidget* box) {
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(box);
}

bool ReadOnly(QWidget* box) {
  if (QLineEdit* line = LineOf(box)) return line->isReadOnly();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->isReadOnly();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->isReadOnly();
  return true;
}

// Whether the box shows all its text selected.
bool AllSelected(QWidget* box) {
  if (QLineEdit* line = LineOf(box)) return line->selectedText() == line->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    return plain->textCursor().selectedText().size() == plain->toPlainText().size();
  }
  if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    return rich->textCursor().selectedText().size() == rich->toPlainText().size();
  }
  return false;
}

// What the letters typed after Ctrl+A leave in the box (a box may write them in capitals, or
// hold fewer characters).
bool HoldsTyped(QWidget* box, const QString& typed) {
  QString want = typed;
  if (QLineEdit* line = LineOf(box)) want = want.left(line->maxLength());
  return TextOf(box).compare(want, Qt::CaseInsensitive) == 0;
}

// Where the keyboard is, for a failure's message.
std::string KeyboardPlace() {
  QWidget* window = QApplication::activeWindow();
  QWidget* focus = QApplication::focusWidget();
  return std::string("window \"") + (window ? window->windowTitle().toStdString() : "none") +
         "\", widget " + (focus ? focus->metaObject()->className() : "none");
}

// A box of a window, and its name for a failure's message.
struct Box {
  QWidget* widget;
  std::string name;
};

// Types into each box of a window in turn, from the road's waits: a click into the box, then
// Ctrl+A, letters with a Space, Up and Down, each checked to have stayed in the box and the
// window; then the box's text as it was. Boxes are read when the walk starts.
class BoxWalk {
public:
  BoxWalk(std::string window, std::function<QWidget*()> top,
          std::function<std::vector<Box>()> boxes)
      : window_(std::move(window)), top_(std::move(top)), boxes_(std::move(boxes)) {}

  // True once every box has been typed into (or the walk failed, which ends the program).
  bool Done() {
    if (failed_) return true;
    if (!started_) {
      started_ = true;
      list_ = boxes_();
      Next();
    }
    if (box_ == nullptr) return true;
    ++polls_;
    switch (phase_) {
      case Phase::Clicked:
        if (!XRoadTest::KeyboardIn(box_)) {
          // A window the window manager was still placing may have moved under the click.
          if (polls_ % 50 == 0) Click();
          return Patience("the keyboard never came");
        }
        original_ = TextOf(box_);
        Keys({"ctrl+a"});
        phase_ = Phase::Selected;
        break;
      case Phase::Selected:
        if (!AllSelected(box_)) return Patience("Ctrl+A selected nothing");
        if (!Stayed("Ctrl+A")) return true;
        XRoadTest::Write("q w");
        phase_ = Phase::Typed;
        break;
      case Phase::Typed:
        if (!ReadOnly(box_) && !HoldsTyped(box_, "q w")) return Patience("letters not taken");
        if (!Stayed("letters and Space")) return true;
        Keys({"Up", "Down"});
        phase_ = Phase::Stepped;
        polls_ = 0;
        break;
      case Phase::Stepped:
        if (polls_ < 5) return false;  // the arrows have no sign of their own to wait for
        if (!Stayed("Up and Down")) return true;
        if (!ReadOnly(box_)) Restore();
        phase_ = Phase::Restored;
        break;
      case Phase::Restored:
        if (!ReadOnly(box_) && TextOf(box_) != original_) {
          return Patience("the text \"" + original_.toStdString() + "\" not typed back: \"" +
                          TextOf(box_).toStdString() + "\"");
        }
        if (!Stayed("the text as it was")) return true;
        Next();
        break;
    }
    return box_ == nullptr;
  }

private:
  enum class Phase { Clicked, Selected, Typed, Stepped, Restored };

  void Next() {
    while (index_ < list_.size()) {
      const Box& next = list_[index_++];
      QWidget* box = next.widget;
      if (!box || !box->isVisible() || !box->isEnabled()) continue;
      box_ = box;
      name_ = next.name;
      phase_ = Phase::Clicked;
      polls_ = 0;
      Click();
      return;
    }
    box_ = nullptr;
  }
  static void Keys(std::initializer_list<std::string> keys) { XRoadTest::Press(keys); }
  void Click() { XRoadTest::ClickOn(LineOf(box_) ? LineOf(box_) : box_); }

  // The box's text typed back as it was; a character the keyboard has no key for (the export
  // window's separator, þ) comes back as a person gets it back, by undoing the typing.
  void Restore() {
    const bool typeable = std::all_of(original_.begin(), original_.end(), [](QChar c) {
      return c.unicode() >= 0x20 && c.unicode() < 0x7F;
    });
    if (typeable) {
      Keys({"ctrl+a", "BackSpace"});
      if (!original_.isEmpty()) XRoadTest::Write(original_.toStdString());
      return;
    }
    for (int i = 0; i < 8; ++i) Keys({"ctrl+z"});
  }

  // The keyboard is still in the box, in the window, and nothing else asks for it.
  bool Stayed(const std::string& keys) {
    QWidget* top = top_();
    const bool stayed = top && QApplication::activeWindow() == top && XRoadTest::KeyboardIn(box_) &&
                        QApplication::activeModalWidget() == (top->isModal() ? top : nullptr) &&
                        QApplication::activePopupWidget() == nullptr;
    if (!stayed) Fail(keys + " left the box: the keyboard is in " + KeyboardPlace());
    return stayed;
  }
  bool Patience(const std::string& what) {
    if (polls_ > 500) Fail(what);
    return failed_;
  }
  void Fail(const std::string& what) {
    ADD_FAILURE() << window_ << ", box " << name_ << ": " << what;
    failed_ = true;
    face::QtFace::Instance().EndProgram();
  }

  std::string window_;
  std::function<QWidget*()> top_;
  std::function<std::vector<Box>()> boxes_;
  std::vector<Box> list_;
  std::size_t index_ = 0;
  QWidget* box_ = nullptr;
  std::string name_;
  Phase phase_ = Phase::Clicked;
  QString original_;
  int polls_ = 0;
  bool started_ = false;
  bool failed_ = false;
};

class XEveryWindowTest : public XRoadTest {
protected:
  // A window to visit: how it is opened from the one before, its top-level widget once on
  // screen (nullptr before), its boxes, and how it is left.
  struct Visit {
    std::string name;
    std::function<void()> open;
    std::function<QWidget*()> top;
    std::function<std::vector<Box>()> boxes;
    std::function<void()> leave;
    // The keys that answer the messages the opening shows, one after another.
    std::vector<std::function<void()>> answers = {};
  };

  // The window of a form shown on screen.
  static std::function<QWidget*()> WindowOf(vb::Form& (*form)()) {
    return [form]() -> QWidget* {
      if (!OnScreen(form())) return nullptr;
      return ViewOf(form()).Outer()->window();
    };
  }
  // The text boxes and editable lists of a form (as shown when the walk reaches it).
  static std::function<std::vector<Box>()> BoxesOf(vb::Form& (*form)()) {
    return [form] {
      std::vector<Box> out;
      for (vb::Control* c : form().Controls()) {
        const bool text = c->Kind() == vb::ControlKind::TextBox;
        const bool editable = c->Kind() == vb::ControlKind::ComboBox &&
                              static_cast<vb::ComboBox*>(c)->Style() != vb::vbComboDropdownList;
        QWidget* widget = WidgetOf(*c);
        if ((text || editable) && widget && widget->focusPolicy() != Qt::NoFocus) {
          const std::string index = c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : "";
          out.push_back({widget, c->Name() + index});
        }
      }
      return out;
    };
  }
  static std::function<std::vector<Box>()> NoBoxes() {
    return [] { return std::vector<Box>{}; };
  }
  // The window waiting for an answer (an input box) and its text box.
  static QWidget* AnswerWindow() {
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    return input;
  }
  static std::vector<Box> AnswerBoxes() {
    std::vector<Box> out;
    if (QWidget* input = AnswerWindow()) {
      for (QLineEdit* line : input->findChildren<QLineEdit*>()) out.push_back({line, "answer"});
    }
    return out;
  }
  QWidget* HelpWindow() const {
    QWidget* help = host.HelpWindow();
    return help && help->isVisible() ? help : nullptr;
  }
  std::vector<Box> HelpBoxes() const {
    std::vector<Box> out;
    if (face::HelpWindow* help = host.HelpWindow()) out.push_back({help->Page(), "page"});
    return out;
  }

  // The visit's steps: opened from the window `from`, which has the keyboard; the window with
  // the keyboard; its boxes typed into; left, the keyboard back in `from`.
  static void Walk(Person& person, const std::function<QWidget*()>& from, const Visit& v) {
    const auto has = [](const std::function<QWidget*()>& top) {
      return [top] {
        QWidget* window = top();
        return window && QApplication::activeWindow() == window && KeyboardIn(window);
      };
    };
    person.Then(v.name + ": opened", has(from), v.open);
    for (const auto& answer : v.answers) {
      person.ThenAnswer(v.name + ": its message",
                        [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, answer);
    }
    auto walk = std::make_shared<BoxWalk>(v.name, v.top, v.boxes);
    person.Then(v.name + ": the keyboard in the window", has(v.top), [] {});
    person.Then(v.name + ": the keys typed into its boxes stay there",
                [walk] { return walk->Done(); }, v.leave);
  }
};

// The main window's windows: the chooser and its box, the part windows, the batch window, the
// defaults form and the windows it opens, the About box, the documents and the help.
TEST_F(XEveryWindowTest, TheMainWindowsWindows) {
  Accept();
  using namespace lunor;
  const auto chooser = WindowOf([]() -> vb::Form& { return frmCapType(); });
  const auto defaults = WindowOf([]() -> vb::Form& { return frmDef(); });
  const auto esc = Pressing({"Escape"});
  Person person;
  auto chooserBoxes = std::make_shared<BoxWalk>(
      "chooser", chooser, BoxesOf([]() -> vb::Form& { return frmCapType(); }));
  person.Then("the chooser with the keyboard", [] { return HasKeyboard(frmCapType()); }, [] {});
  person.Then("the chooser's box", [chooserBoxes] { return chooserBoxes->Done(); }, [] {});
  const Visit visits[] = {
      {"ceramic window", Pressing({"alt+c"}), WindowOf([]() -> vb::Form& { return frmCermCVD(); }),
       BoxesOf([]() -> vb::Form& { return frmCermCVD(); }), esc},
      {"tantalum window", Pressing({"alt+a"}), WindowOf([]() -> vb::Form& { return frmTantCase(); }),
       BoxesOf([]() -> vb::Form& { return frmTantCase(); }), esc},
      {"film window", Pressing({"alt+f"}), WindowOf([]() -> vb::Form& { return frmFilm(); }),
       BoxesOf([]() -> vb::Form& { return frmFilm(); }), esc},
      // Its boxes show once a kind of output is chosen (the folder for it is not made); Stop
      // gives up the choice, and Quit leaves.
      {"batch window", Pressing({"alt+m", "alt+t"}),
       WindowOf([]() -> vb::Form& { return frmExcel(); }),
       BoxesOf([]() -> vb::Form& { return frmExcel(); }), Pressing({"alt+s", "alt+q"}),
       {Pressing({"alt+n"}), Pressing({"Return"})}},
      {"About box", Pressing({"alt+h", "s"}), WindowOf([]() -> vb::Form& { return frmAbout(); }),
       NoBoxes(), esc},
      {"revision history", Pressing({"alt+h", "r"}),
       WindowOf([]() -> vb::Form& { return frmExplain(); }),
       BoxesOf([]() -> vb::Form& { return frmExplain(); }), esc},
      {"help contents", Pressing({"alt+h", "c"}), [this] { return HelpWindow(); },
       [this] { return HelpBoxes(); }, esc},
      {"defaults form", Pressing({"alt+d", "Return"}), defaults,
       BoxesOf([]() -> vb::Form& { return frmDef(); }), [] {}},
  };
  for (const Visit& v : visits) Walk(person, chooser, v);
  // The defaults form stays open for the windows it opens, then Esc leaves it.
  const Visit fromDefaults[] = {
      {"film range", Pressing({"alt+f"}), WindowOf([]() -> vb::Form& { return frmFreqRange(); }),
       BoxesOf([]() -> vb::Form& { return frmFreqRange(); }), esc},
      {"grid lines", Pressing({"alt+g"}), WindowOf([]() -> vb::Form& { return frmGrid(); }),
       BoxesOf([]() -> vb::Form& { return frmGrid(); }), esc},
      {"export defaults", Pressing({"alt+a"}), WindowOf([]() -> vb::Form& { return frmAscii(); }),
       BoxesOf([]() -> vb::Form& { return frmAscii(); }), esc},
      {"ripple currents", Pressing({"alt+c"}), WindowOf([]() -> vb::Form& { return frmPlots(); }),
       BoxesOf([]() -> vb::Form& { return frmPlots(); }), esc},
      {"help on the defaults", Pressing({"F1"}), [this] { return HelpWindow(); },
       [this] { return HelpBoxes(); }, esc},
  };
  for (const Visit& v : fromDefaults) Walk(person, defaults, v);
  person.Then("the defaults form, to leave", [] { return HasKeyboard(frmDef()); }, esc);
  person.Then("the chooser, to quit", [] { return HasKeyboard(frmCapType()); },
              Pressing({"alt+q"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The graph's windows: the ripple table, the dialogs of its menus and keys, the model window
// and its save dialog, the parameters, the export window, the disclaimer, the input boxes, the
// explanation documents and the help.
TEST_F(XEveryWindowTest, TheGraphsWindows) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "W610C106K016AS0040"});
  using namespace lunor;
  const auto graph = WindowOf([]() -> vb::Form& { return frmGraph(); });
  const auto model = WindowOf([]() -> vb::Form& { return frmModel(); });
  const auto esc = Pressing({"Escape"});
  const auto answer = [] { return AnswerWindow(); };
  const auto answerBoxes = [] { return AnswerBoxes(); };
  // The table's boxes, in the graph window.
  const auto tableBoxes = [] {
    std::vector<Box> out;
    for (vb::Integer i = 0; i <= 9; ++i) {
      out.push_back({WidgetOf(frmGraph().cmbF(i)), "cmbF(" + std::to_string(i) + ")"});
      out.push_back({WidgetOf(frmGraph().cmbI(i)), "cmbI(" + std::to_string(i) + ")"});
    }
    return out;
  };
  Person person;
  const Visit visits[] = {
      {"ripple table", Pressing({"ctrl+F9"}), graph, tableBoxes, Pressing({"alt+q"})},
      {"frequency range", Pressing({"ctrl+f"}), WindowOf([]() -> vb::Form& { return frmFreqRange(); }),
       BoxesOf([]() -> vb::Form& { return frmFreqRange(); }), esc},
      {"grid lines", Pressing({"ctrl+g"}), WindowOf([]() -> vb::Form& { return frmGrid(); }),
       BoxesOf([]() -> vb::Form& { return frmGrid(); }), esc},
      {"pieces in parallel", Pressing({"shift+m"}), WindowOf([]() -> vb::Form& { return frmPlots(); }),
       BoxesOf([]() -> vb::Form& { return frmPlots(); }), esc},
      {"sample order", Pressing({"ctrl+k"}), WindowOf([]() -> vb::Form& { return frmOrder(); }),
       BoxesOf([]() -> vb::Form& { return frmOrder(); }), esc},
      {"parameters", Pressing({"ctrl+j"}), WindowOf([]() -> vb::Form& { return frmParm(); }),
       BoxesOf([]() -> vb::Form& { return frmParm(); }), esc},
      {"export window", Pressing({"ctrl+e"}), WindowOf([]() -> vb::Form& { return frmAscii(); }),
       BoxesOf([]() -> vb::Form& { return frmAscii(); }), esc},
      {"disclaimer", [] { ClickOn(WidgetOf(frmGraph().cmdDisclaimer)); },
       WindowOf([]() -> vb::Form& { return frmMsg(); }),
       BoxesOf([]() -> vb::Form& { return frmMsg(); }), Pressing({"alt+c"})},
      {"power rise box", Pressing({"ctrl+w"}), answer, answerBoxes, esc},
      {"temperature box", Pressing({"ctrl+t"}), answer, answerBoxes, esc},
      {"bias box", Pressing({"ctrl+b"}), answer, answerBoxes, esc},
      {"added resistance box", Pressing({"alt+d", "r"}), answer, answerBoxes, esc},
      {"source resistance box", Pressing({"ctrl+shift+r"}), answer, answerBoxes, esc},
      {"help on the graph", Pressing({"F1"}), [this] { return HelpWindow(); },
       [this] { return HelpBoxes(); }, esc},
      {"About box", Pressing({"alt+a", "p"}), WindowOf([]() -> vb::Form& { return frmAbout(); }),
       NoBoxes(), esc},
      {"SPICE explanation", Pressing({"alt+a", "s"}),
       WindowOf([]() -> vb::Form& { return frmExplain(); }),
       BoxesOf([]() -> vb::Form& { return frmExplain(); }), esc},
      {"model window", Pressing({"ctrl+d"}), model, BoxesOf([]() -> vb::Form& { return frmModel(); }),
       [] {}},
  };
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {});
  for (const Visit& v : visits) Walk(person, graph, v);
  Walk(person, model,
       {"save dialog", Pressing({"alt+o"}), WindowOf([]() -> vb::Form& { return frmSaveList(); }),
        BoxesOf([]() -> vb::Form& { return frmSaveList(); }), esc});
  // Left, the save dialog gives the keyboard back to the model window, or to the graph where
  // it closes the model window with it.
  person.Then("the model window or the graph, to leave",
              [] { return NoBox() && (HasKeyboard(frmModel()) || HasKeyboard(frmGraph())); },
              [] {
                if (HasKeyboard(frmModel())) Press({"Escape"});
              });
  person.Then("the graph, to end", [] { return NoBox() && HasKeyboard(frmGraph()); },
              Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
