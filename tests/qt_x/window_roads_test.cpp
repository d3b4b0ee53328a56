// The roads between the main window's windows and the graph on a real display, keys pressed
// through the X server: a window shown by Esc, Done or a part window's way back has the
// keyboard, whichever road led there; the chooser shown for an added plot goes back to the
// graph with Esc; and the main window holds the part window it shows whole.
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/QtFace.h"
#include "graph/frmGraph.h"
#include "qt/part_windows_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

class XWindowRoadsTest : public XRoadTest {
protected:
  // The form's window in front, as the window manager shows the active window, with the
  // keyboard in it.
  static bool InFrontWithKeyboard(vb::Form& form) {
    if (!OnScreen(form) || !NoBox() || QApplication::activeModalWidget()) return false;
    QWidget* outer = ViewOf(form).Outer();
    return KeyboardWindow() == outer->window() && KeyboardIn(outer);
  }
  template <class F>
  static std::function<bool()> InFront(F& (*form)()) {
    return [form] { return InFrontWithKeyboard(form()); };
  }
};

// The tester's road: the chooser's box, the graph, Ctrl+A to the tantalum window and Esc back
// to the chooser, which has the keyboard: Alt+C opens the ceramic window.
TEST_F(XWindowRoadsTest, TheChooserShownByEscHasTheKeyboard) {
  Accept();
  Person person;
  person.Then("the chooser with the keyboard", InFront(&frmCapType),
              Pressing({"Tab", "Tab", "Tab"}));
  person.Then("the keyboard in the part-number box", [] {
    return InFrontWithKeyboard(frmCapType()) && KeyboardIn(WidgetOf(frmCapType().txtCommandLine));
  }, [] {
    Write("C0805C104K5RAC W610C106K016AS0040");
    Press({"Return"});
  });
  person.Then("the graph of both parts", [] {
    return NoBox() && HasKeyboard(frmGraph()) && lunor::PieceCount == 2;
  }, Pressing({"ctrl+a"}));
  person.Then("the tantalum window", InFront(&lunor::frmTantCase), Pressing({"Escape"}));
  person.Then("the chooser with the keyboard again", InFront(&frmCapType), Pressing({"alt+c"}));
  person.Then("the ceramic window by its letter", InFront(&lunor::frmCermCVD),
              Pressing({"alt+q"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Whether the main window holds the child window of `form` whole: no scroll bar, and the whole
// window inside the main window's area.
bool HeldWhole(vb::Form& form, std::string* why = nullptr) {
  auto* sub = qobject_cast<QMdiSubWindow*>(face::QtFace::Instance().ViewOf(form).Outer());
  QMdiArea* area = sub ? sub->mdiArea() : nullptr;
  if (!area) return false;
  const QRect room = area->viewport()->rect();
  const QRect at = sub->geometry();
  const bool whole = room.contains(at) && !area->horizontalScrollBar()->isVisible() &&
                     !area->verticalScrollBar()->isVisible();
  if (why) {
    std::ostringstream out;
    out << form.Name() << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
        << at.height() << " in an area of " << room.width() << "x" << room.height();
    *why = out.str();
  }
  return whole;
}

class XPartWindowRoadsTest : public XWindowRoadsTest,
                             public ::testing::WithParamInterface<PartWindow> {
protected:
  static vb::Form& Chooser() { return frmCapType(); }
  // A part of the window's family, as typed into the chooser's box.
  static std::string PartOf(const PartWindow& w) {
    if (&w.window() == &lunor::frmCermCVD()) return "C0805C104K5RAC";
    if (&w.window() == &lunor::frmTantCase()) return "W610C106K016AS0040";
    return "ZEJ5.7_102J50";
  }
  // Alt and the letter a button's caption marks, as xdotool names the keys.
  static std::string KeyOf(vb::CommandButton& button) {
    const auto letter = static_cast<unsigned char>(vb::AccessKeyOf(button.Caption()));
    return std::string("alt+") + static_cast<char>(std::tolower(letter));
  }
  // The part-number box of the chooser clicked and a part typed into it, with Enter.
  static void TypeIntoTheChoosersBox(Person& person, const std::string& part) {
    ThenClicking(person, "the keyboard in the chooser's box",
                 [] { return WidgetOf(frmCapType().txtCommandLine); },
                 [] { return InFrontWithKeyboard(frmCapType()) &&
                             KeyboardIn(WidgetOf(frmCapType().txtCommandLine)); },
                 [part] {
                   Write(part);
                   Press({"Return"});
                 });
  }
};

// Every road into a part window and out of it leaves the keyboard in the window shown: a part
// typed into the chooser's box, then the graph's Run Another (Ctrl+A), Esc back to the chooser,
// the chooser's button, a part picked and Done, Esc from the graph, Esc to the chooser, and the
// graph's Choose Another (F5) after a part typed again.
TEST_P(XPartWindowRoadsTest, TheWindowShownHasTheKeyboardOnEveryRoad) {
  Accept();
  const PartWindow w = GetParam();
  const std::string letter = KeyOf(w.open());
  const std::string done = KeyOf(w.done());
  const auto window = [w] { return InFrontWithKeyboard(w.window()); };
  const auto chooser = InFront(&frmCapType);
  const auto graph = [] { return NoBox() && HasKeyboard(frmGraph()); };
  const auto list = [w] { return WidgetOf<QListWidget>(w.list()); };
  Person person;
  TypeIntoTheChoosersBox(person, PartOf(w));
  person.Then("the graph of the part typed", graph, Pressing({"ctrl+a"}));
  person.Then("Run Another: the part window", window, Pressing({"Escape"}));
  person.Then("Esc: the chooser", chooser, Pressing({letter}));
  person.Then("the chooser's button: the part window", window, [] {});
  ThenClicking(person, "a part picked", [list] { return list()->viewport(); },
               [w] { return w.list().SelCount() > 0 && InFrontWithKeyboard(w.window()); },
               Pressing({done}),
               [list] { return list()->visualItemRect(list()->item(0)).center(); });
  person.Then("Done: the graph", graph, Pressing({"Escape"}));
  person.Then("Esc from the graph: the part window", window, Pressing({"Escape"}));
  person.Then("Esc: the chooser after the graph", chooser, Pressing({letter}));
  person.Then("the part window from the chooser again", window, Pressing({"Escape"}));
  person.Then("the chooser, to type a part again", chooser, [] {});
  TypeIntoTheChoosersBox(person, PartOf(w));
  person.Then("the graph, to choose another", graph, Pressing({"F5"}));
  person.Then("Choose Another: the chooser", chooser, Pressing({letter}));
  person.Then("the part window after Choose Another", window, Pressing({"alt+q"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The size of the main window's area when the main window first shows.
class AreaWhenShown : public QObject {
public:
  AreaWhenShown() { qApp->installEventFilter(this); }
  ~AreaWhenShown() override { qApp->removeEventFilter(this); }
  QSize size;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !size.isEmpty()) return false;
    face::FormView* frame = face::QtFace::Instance().FindFrameView();
    if (frame && frame->Built() && watched == frame->Outer() && frame->MdiArea()) {
      size = frame->MdiArea()->viewport()->size();
    }
    return false;
  }
};

// After a command-line part of the family, Esc from the graph shows the main window with its
// part window, which it holds whole from the moment it shows; so it holds the chooser and each
// part window opened from it.
TEST_P(XPartWindowRoadsTest, TheMainWindowHoldsThePartWindowOnEveryRoad) {
  Accept();
  const PartWindow w = GetParam();
  vb::App::SetCommandLine({PartOf(w)});
  auto shown = std::make_shared<AreaWhenShown>();
  // Once the window has the keyboard, the main window holds it whole; then the keys.
  const auto whole = [](Person& person, const std::string& what, vb::Form& (*form)(),
                        std::string key) {
    person.Then(what, [form] { return InFrontWithKeyboard(form()); }, [form, key] {
      std::string why;
      EXPECT_TRUE(HeldWhole(form(), &why)) << why;
      Press({key});
    });
  };
  Person person;
  person.Then("the graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
              Pressing({"Escape"}));
  person.Then("Esc: the part window", [w] { return InFrontWithKeyboard(w.window()); },
              [w, shown] {
                const QSize part = ViewOf(w.window()).Outer()->size();
                EXPECT_TRUE(shown->size.width() >= part.width() &&
                            shown->size.height() >= part.height())
                    << "the main window showed with an area of " << shown->size.width() << "x"
                    << shown->size.height() << " for a window of " << part.width() << "x"
                    << part.height();
              });
  whole(person, "the part window held whole", w.window, "Escape");
  for (const PartWindow& other : kPartWindows) {
    const std::string name = other.name;
    whole(person, "the chooser, for the " + name + " window", &Chooser, KeyOf(other.open()));
    whole(person, "the " + name + " window", other.window, "Escape");
  }
  whole(person, "the chooser, to quit", &Chooser, "alt+q");
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PartWindows, XPartWindowRoadsTest, ::testing::ValuesIn(kPartWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The chooser shown for an added plot goes back to the graph with Esc, the graph as it was:
// at once, and after a part window opened from it was left with Esc; a plot added afterwards
// takes the next slot.
TEST_F(XWindowRoadsTest, EscLeavesTheChooserForAnAddedPlot) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "W610C106K016AS0040"});
  struct Plot {
    std::vector<std::string> parts, legend;
    vb::Integer selected = 0;
  };
  const auto plotNow = [] {
    Plot p;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) p.parts.push_back(lunor::PN(s));
    const vb::ListBox& legend = frmGraph().lstMult;
    for (vb::Integer i = 0; i < legend.ListCount(); ++i) p.legend.push_back(legend.List(i));
    p.selected = lunor::PcSel;
    return p;
  };
  auto before = std::make_shared<Plot>();
  const auto graph = [] { return NoBox() && HasKeyboard(frmGraph()); };
  const auto asItWas = [graph, plotNow, before] {
    if (!graph()) return false;
    const Plot now = plotNow();
    EXPECT_EQ(now.parts, before->parts);
    EXPECT_EQ(now.legend, before->legend);
    EXPECT_EQ(now.selected, before->selected);
    EXPECT_FALSE(OnScreen(frmCapType()));
    return true;
  };
  const auto chooserForAdded = [] {
    return InFrontWithKeyboard(frmCapType()) &&
           frmCapType().Caption() == "For additional plot selection.";
  };
  Person person;
  person.Then("the graph of two parts", [graph] { return graph() && lunor::PieceCount == 2; },
              [plotNow, before] {
                *before = plotNow();
                Press({"shift+Insert"});
              });
  person.Then("the chooser for the added plot", chooserForAdded, Pressing({"Escape"}));
  person.Then("Esc: the graph as it was", asItWas, Pressing({"shift+Insert"}));
  person.Then("the chooser for the added plot again", chooserForAdded, Pressing({"alt+a"}));
  person.Then("the tantalum window", InFront(&lunor::frmTantCase), Pressing({"Escape"}));
  person.Then("Esc: the chooser, still for the added plot", chooserForAdded,
              Pressing({"Escape"}));
  person.Then("Esc: the graph as it was again", asItWas, Pressing({"shift+Insert"}));
  person.Then("the chooser, for the tantalum window", chooserForAdded, Pressing({"alt+a"}));
  // An entry of the tantalum list that is not plotted.
  const auto list = [] { return WidgetOf<QListWidget>(lunor::frmTantCase().lstTaVals); };
  auto third = std::make_shared<std::string>();
  const auto entry = [list, before, third] {
    for (int row = 0; row < list()->count(); ++row) {
      const std::string part = list()->item(row)->text().toStdString();
      if (std::find(before->parts.begin(), before->parts.end(), part) == before->parts.end()) {
        *third = part;
        return list()->visualItemRect(list()->item(row)).center();
      }
    }
    return QPoint(-1, -1);
  };
  ThenClicking(person, "a third part picked", [list] { return list()->viewport(); },
               [third] {
                 return !third->empty() && InFrontWithKeyboard(lunor::frmTantCase()) &&
                        lunor::frmTantCase().lstTaVals.SelCount() == 1 &&
                        lunor::frmTantCase().lstTaVals.Text() == *third;
               },
               Pressing({"alt+d"}), entry);
  person.Then("the graph of three parts", [graph] { return graph() && lunor::PieceCount == 3; },
              [before, third] {
                EXPECT_EQ(lunor::PN(1), before->parts[0]);
                EXPECT_EQ(lunor::PN(2), before->parts[1]);
                EXPECT_EQ(lunor::PN(3), *third);
                Press({"ctrl+x"});
              });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
