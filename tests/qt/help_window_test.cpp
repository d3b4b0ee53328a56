// The help window as a person uses it: the contents opened from a help menu, a topic reached
// from them by a click and by the keys, the way back to the contents, the index in alphabetical
// order, Esc closing it and the keyboard back with the window the help was asked from; and the
// window opening beside (or over) that window, wholly on the screen.
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmAbout.h"
#include "core/frmExplain.h"
#include "core/frmMsg.h"
#include "core/frmMIDI.h"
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
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;
using lunor::frmMIDI;

class QtHelpWindowTest : public RoadTest {
protected:
  face::HelpWindow* Help() const { return host.HelpWindow(); }

  bool HelpOnScreen() const { return Help() && Help()->isVisible(); }

  // The help window is on screen and the widget with the keyboard is `widget`.
  bool HelpKeyboardOn(QWidget* widget) const {
    return HelpOnScreen() && QApplication::activeWindow() == Help() &&
           QApplication::focusWidget() == widget;
  }

  // The title of the page the help window shows: its first line.
  QString PageTitle() const { return Help()->PageText().section(u'\n', 0, 0); }

  std::vector<QString> ListedTitles() const {
    std::vector<QString> titles;
    for (int row = 0; row < Help()->List()->count(); ++row) {
      titles.push_back(Help()->List()->item(row)->text());
    }
    return titles;
  }

  // The shipped help file, read apart from the window.
  vb::HelpFile ShippedHelp() const { return vb::LoadHelpFile(appPath_ + "Lunor_Sp.HLP"); }

  // A click on a button of the help window, where it is on screen.
  static void PressButton(QPushButton* button) {
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    ClickAt(button, button->rect().center());
  }

  // A click on entry `row` of the help's list, where it is on screen.
  void ClickListEntry(int row) const {
    QListWidget* list = Help()->List();
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    ClickAt(list->viewport(), list->visualItemRect(item).center());
  }

  // The help window lies beside the window `of` or over it, and wholly on the screen.
  void ExpectBesideOrOver(QWidget* of) const {
    ASSERT_NE(of, nullptr);
    const QRect help = Help()->frameGeometry();
    const QRect opener = of->frameGeometry();
    const QRect room = of->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(help)) << "help at " << help.x() << "," << help.y() << " "
                                     << help.width() << "x" << help.height();
    EXPECT_TRUE(opener.adjusted(-1, -1, 1, 1).intersects(help))
        << "help at " << help.x() << "," << help.y() << ", its window at " << opener.x() << ","
        << opener.y() << " " << opener.width() << "x" << opener.height();
  }
};

TEST_F(QtHelpWindowTest, FromTheContentsToATopicByMouseAndByKeysAndBack) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const vb::HelpFile file = ShippedHelp();
  ASSERT_GE(file.Topics().size(), 3u);
  const QString contentsTitle = face::ToQt(file.Contents().title);
  const auto titleOf = [&file](std::size_t k) { return face::ToQt(file.Topics()[k].title); };
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { ChooseMenuOf(frmGraph(), "Help", "Contents, Inde&x"); });
  person.Then("the contents, the keyboard on their list",
              [this] { return HelpKeyboardOn(Help()->List()); }, [&, this] {
                ExpectBesideOrOver(ViewOf(frmGraph()).Outer()->window());
                EXPECT_EQ(PageTitle(), contentsTitle);
                EXPECT_TRUE(Help()->ContentsButton()->isChecked());
                // Every topic is an entry of the contents, in the file's order.
                std::vector<QString> titles;
                for (std::size_t k = 0; k < file.Topics().size(); ++k) titles.push_back(titleOf(k));
                EXPECT_EQ(ListedTitles(), titles);
                ClickListEntry(2);
              });
  person.Then("the clicked entry's topic", [&, this] { return PageTitle() == titleOf(2); },
              [this] { PressButton(Help()->ContentsButton()); });
  // Back to the contents by the button; then by the keys: Down three times, Enter.
  person.Then("the contents again", [&, this] {
    return PageTitle() == contentsTitle && HelpKeyboardOn(Help()->List());
  }, [] {
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
  });
  person.Then("the third entry's topic shown as the keys move",
              [&, this] { return PageTitle() == titleOf(2); }, [] {
                Type(Qt::Key_Up);
              });
  person.Then("the second entry's topic", [&, this] { return PageTitle() == titleOf(1); },
              [] { Type(Qt::Key_Return); });
  person.Then("the keyboard on the topic",
              [&, this] { return HelpKeyboardOn(Help()->Page()) && PageTitle() == titleOf(1); },
              [] { Type(Qt::Key_C, Qt::AltModifier); });
  person.Then("the contents by Alt+C", [&, this] {
    return PageTitle() == contentsTitle && HelpKeyboardOn(Help()->List());
  }, [] { Type(Qt::Key_I, Qt::AltModifier); });
  // The index: every topic by title, alphabetically; an entry opens by Enter.
  person.Then("the index by Alt+I",
              [this] { return PageTitle() == "Index" && HelpKeyboardOn(Help()->List()); },
              [&, this] {
                std::vector<QString> titles;
                for (const vb::HelpTopic* topic : file.Index()) titles.push_back(face::ToQt(topic->title));
                EXPECT_EQ(ListedTitles(), titles);
                for (std::size_t k = 1; k < titles.size(); ++k) {
                  EXPECT_LE(titles[k - 1].compare(titles[k], Qt::CaseInsensitive), 0)
                      << titles[k].toStdString();
                }
                EXPECT_EQ(titles.size(), file.Topics().size());
                Type(Qt::Key_End);
                Type(Qt::Key_Return);
              });
  person.Then("the index's last topic",
              [&, this] {
                return HelpKeyboardOn(Help()->Page()) &&
                       PageTitle() == face::ToQt(file.Index().back()->title);
              },
              [this] { PressButton(Help()->IndexButton()); });
  person.Then("the index again by the mouse", [this] { return PageTitle() == "Index"; },
              [this] { ClickListEntry(0); });
  person.Then("the index's first topic",
              [&, this] { return PageTitle() == face::ToQt(file.Index().front()->title); },
              [] { Type(Qt::Key_Escape); });
  person.Then("help closed, the graph has the keyboard",
              [this] { return !Help()->isVisible() && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// F1 on the chooser opens its topic beside the main window, the keyboard on the topic's entry
// of the contents, so that Down and Up show the topics beside it; the way to the contents,
// then Esc; the main window's own "Contents, Index" opens the contents.
TEST_F(QtHelpWindowTest, F1OnTheChooserOpensItsTopicBesideTheMainWindow) {
  Accept();
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* chooser = file.Topic(10);
  ASSERT_NE(chooser, nullptr);
  const auto entryTitle = [&file](int step) {
    const auto& topics = file.Topics();
    for (std::size_t k = 0; k < topics.size(); ++k) {
      if (topics[k].id == 10 && k + step < topics.size()) {
        return face::ToQt(topics[k + step].title);
      }
    }
    return QString();
  };
  Person person;
  PastTheSplash(person);
  person.Then("the chooser with the keyboard", [] { return HasKeyboard(frmCapType()); },
              [] { Type(Qt::Key_F1); });
  person.Then("the chooser's topic, the keyboard on its entry", [this] {
    return HelpKeyboardOn(Help()->List());
  }, [this, chooser] {
    EXPECT_EQ(PageTitle(), face::ToQt(chooser->title));
    ExpectBesideOrOver(ViewOf(frmMIDI()).Outer()->window());
    // The topic is the current entry of the contents beside it.
    ASSERT_NE(Help()->List()->currentItem(), nullptr);
    EXPECT_EQ(Help()->List()->currentItem()->text(), face::ToQt(chooser->title));
    Type(Qt::Key_Down);
  });
  person.Then("Down shows the next topic", [this, entryTitle] {
    return PageTitle() == entryTitle(1) && HelpKeyboardOn(Help()->List());
  }, [] { Type(Qt::Key_Up); });
  person.Then("Up the chooser's again", [this, chooser] {
    return PageTitle() == face::ToQt(chooser->title) && HelpKeyboardOn(Help()->List());
  }, [this] { PressButton(Help()->ContentsButton()); });
  person.Then("the contents", [this, &file] {
    return PageTitle() == face::ToQt(file.Contents().title) && HelpKeyboardOn(Help()->List());
  }, [] { Type(Qt::Key_Escape); });
  person.Then("help closed, the chooser has the keyboard",
              [this] { return !Help()->isVisible() && HasKeyboard(frmCapType()); },
              [] { ChooseMenuOf(frmMIDI(), "Help (F1)", "&Contents, Index"); });
  person.Then("the contents from the main window's menu", [this, &file] {
    return HelpOnScreen() && PageTitle() == face::ToQt(file.Contents().title);
  }, [this] {
    ExpectBesideOrOver(ViewOf(frmMIDI()).Outer()->window());
    Help()->close();  // its close box
  });
  person.Then("help closed by its close box", [this] {
    return !Help()->isVisible() && HasKeyboard(frmCapType());
  }, [] { Click(frmCapType().cmdQuit); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}


// F1 on every window the program shows opens that window's own topic, and once the window has
// closed, F1 on the window it was opened from shows that window's topic again. Each window is
// opened as a person opens it, F1 typed once it has the keyboard, the help closed with Esc and
// the window left.
struct F1Window {
  std::string name;
  vb::Form& (*form)();
  long topic;  // the topic F1 shows on the window; kGraphsTopic: the graph's own
  std::function<void()> next;  // once the help has closed: to the next window of the road
};

constexpr long kGraphsTopic = -1;
constexpr long kNotAsked = -2;  // the window passed on the way, F1 not pressed

class QtF1EveryWindowTest : public QtHelpWindowTest {
protected:
  // The "Help on ..." item of the menu bar over a window: the main window's for the windows it
  // holds, the graph's own; none for the other windows.
  static const vb::Menu* HelpItemOver(vb::Form& form) {
    if (form.MDIChild()) return &frmMIDI().mnuIndex;
    if (&form == &frmGraph()) return &frmGraph().mnuIndex;
    return nullptr;
  }

  template <class F, F& (*Get)()>
  static vb::Form& FormOf() { return Get(); }

  // The road over the windows: each window in turn with the keyboard, F1, its topic, Esc.
  void Walk(Person& person, const std::vector<F1Window>& windows) {
    auto graphsTopic = std::make_shared<long>(kNotAsked);
    for (const F1Window& w : windows) {
      if (w.topic == kNotAsked) {
        person.Then(w.name + " with the keyboard", [this, w] {
          return NoBox() && !HelpOnScreen() && HasKeyboard(w.form());
        }, w.next);
        continue;
      }
      person.Then(w.name + " with the keyboard", [this, w] {
        return NoBox() && !HelpOnScreen() && HasKeyboard(w.form());
      }, [w, graphsTopic] {
        // What the graph shows help on, read the first time it has the keyboard.
        if (w.topic == kGraphsTopic && *graphsTopic == kNotAsked) *graphsTopic = lunor::HelpID;
        Type(Qt::Key_F1);
      });
      person.Then(w.name + ": F1 opens the help",
                  [this] { return HelpOnScreen() && HelpKeyboardOn(Help()->List()); },
                  [this, w, graphsTopic] {
                    const long want = w.topic == kGraphsTopic ? *graphsTopic : w.topic;
                    const vb::HelpFile file = ShippedHelp();
                    const vb::HelpTopic* topic = file.Topic(want);
                    ASSERT_NE(topic, nullptr) << w.name << ": no topic " << want;
                    EXPECT_EQ(PageTitle().toStdString(), topic->title) << "F1 on " << w.name;
                    // The help item of the menu bar over the window names the same topic.
                    if (const vb::Menu* item = HelpItemOver(w.form())) {
                      EXPECT_EQ(item->HelpContextID(), want)
                          << "the help item over " << w.name << ", \"" << item->Caption() << "\"";
                    }
                    Type(Qt::Key_Escape);
                  });
      person.Then(w.name + " with the keyboard again", [this, w] {
        return NoBox() && !HelpOnScreen() && HasKeyboard(w.form());
      }, w.next);
    }
  }
};

// The chooser, the three part windows (each left with Esc), the batch window (left by Quit) and
// the chooser once more.
TEST_F(QtF1EveryWindowTest, ThePartWindowsAndTheBatchWindow) {
  Accept();
  using namespace lunor;
  const std::vector<F1Window> windows = {
      {"the chooser", FormOf<frmCapTypeForm, frmCapType>, 10,
       [] { Click(frmCapType().cmdCerm); }},
      {"the ceramic window", FormOf<frmCermCVDForm, frmCermCVD>, 30,
       [] { Type(Qt::Key_Escape); }},
      {"the chooser after the ceramic window", FormOf<frmCapTypeForm, frmCapType>, 10,
       [] { Click(frmCapType().cmdTant); }},
      {"the tantalum window", FormOf<frmTantCaseForm, frmTantCase>, 1530,
       [] { Type(Qt::Key_Escape); }},
      {"the chooser after the tantalum window", FormOf<frmCapTypeForm, frmCapType>, 10,
       [] { Click(frmCapType().cmdFilm); }},
      {"the film window", FormOf<frmFilmForm, frmFilm>, 10230, [] { Type(Qt::Key_Escape); }},
      {"the chooser after the film window", FormOf<frmCapTypeForm, frmCapType>, 10,
       [] { Click(frmCapType().cmdModels); }},
      {"the batch window", FormOf<frmExcelForm, frmExcel>, 8000,
       [] { Click(frmExcel().cmdQuit); }},
      {"the chooser after the batch window", FormOf<frmCapTypeForm, frmCapType>, 10,
       [] { Click(frmCapType().cmdQuit); }},
  };
  Person person;
  PastTheSplash(person);
  Walk(person, windows);
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A run's part windows set their own topics as they are used: after a run (the Touchstone files
// of the chip style C0201 and the tantalum series W612), F1 on the batch window is still its own
// topic, and on the chooser after Quit the chooser's.
TEST_F(QtF1EveryWindowTest, TheBatchWindowAfterARun) {
  Accept();
  std::filesystem::create_directories(folder_ / "CKTs" / "Touchstone" / "Seed");
  using namespace lunor;
  const auto f1Shows = [this](Person& person, const std::string& where, long id) {
    person.Then(where + ": F1 opens the help",
                [this] { return HelpOnScreen() && HelpKeyboardOn(Help()->List()); },
                [this, where, id] {
                  const vb::HelpFile file = ShippedHelp();
                  const vb::HelpTopic* topic = file.Topic(id);
                  ASSERT_NE(topic, nullptr);
                  EXPECT_EQ(PageTitle().toStdString(), topic->title) << "F1 on " << where;
                  Type(Qt::Key_Escape);
                });
  };
  Person person;
  PastTheSplash(person);
  person.Then("the chooser with the keyboard", [] { return HasKeyboard(frmCapType()); },
              [] { Type(Qt::Key_M, Qt::AltModifier); });
  person.Then("the batch window with the keyboard", [] { return HasKeyboard(frmExcel()); },
              [] { Click(frmExcel().cmdTouchstone); });
  person.Then("the Touchstone form", [] {
    return NoBox() && frmExcel().cmdGo.Enabled() && WidgetOf(frmExcel().cmdGo)->isVisible();
  }, [] {
    frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "C0201") ClickEntry(w.lstLibrary, i);
    }
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "W612") ClickEntry(w.lstLibrary, i, Qt::ControlModifier);
    }
    ASSERT_EQ(w.lstLibrary.SelCount(), 2);
    Click(w.cmdGo);
  });
  person.Then("the run's end", [this] {
    return NoBox() && !HelpOnScreen() && !frmExcel().Running() &&
           !frmExcel().txtRw.Text().empty() && HasKeyboard(frmExcel());
  }, [] { Type(Qt::Key_F1); });
  f1Shows(person, "the batch window after the run", 8000);
  person.Then("the batch window with the keyboard again",
              [this] { return NoBox() && !HelpOnScreen() && HasKeyboard(frmExcel()); },
              [] { Type(Qt::Key_Escape); });  // Stop closes the form the run left
  person.ThenAnswer("the question of Stop", [] { return ModalHasKeyboard(); },
                    [] { Answer(QMessageBox::Ok); });
  person.Then("the mode column", [] {
    return NoBox() && frmExcel().cmdQuit.Enabled() && HasKeyboard(frmExcel());
  }, [] { Type(Qt::Key_F1); });
  f1Shows(person, "the mode column", 8000);
  person.Then("the mode column with the keyboard again",
              [this] { return NoBox() && !HelpOnScreen() && HasKeyboard(frmExcel()); },
              [] { Type(Qt::Key_Q, Qt::AltModifier); });
  person.Then("the chooser with the keyboard again", [this] {
    return NoBox() && !HelpOnScreen() && HasKeyboard(frmCapType()) && !OnScreen(frmExcel());
  }, [] { Type(Qt::Key_F1); });
  f1Shows(person, "the chooser after the batch window", 10);
  person.Then("the chooser once more", [this] {
    return NoBox() && !HelpOnScreen() && HasKeyboard(frmCapType());
  }, [] { Click(frmCapType().cmdQuit); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The graph and every window it opens, the graph again after each.
TEST_F(QtF1EveryWindowTest, TheGraphAndItsWindows) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  using namespace lunor;
  const auto graph = FormOf<frmGraphForm, frmGraph>;
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) { return [k, m] { Type(k, m); }; };
  const auto esc = key(Qt::Key_Escape);
  const std::vector<F1Window> windows = {
      {"the graph", graph, kGraphsTopic, key(Qt::Key_J, Qt::ControlModifier)},
      {"the parameter editor", FormOf<frmParmForm, frmParm>, 0, esc},
      {"the graph after the parameter editor", graph, kGraphsTopic,
       key(Qt::Key_K, Qt::ControlModifier)},
      {"the sample order form", FormOf<frmOrderForm, frmOrder>, 2180, esc},
      {"the graph after the sample order form", graph, kGraphsTopic,
       key(Qt::Key_D, Qt::ControlModifier)},
      {"the model window", FormOf<frmModelForm, frmModel>, 40,
       [] { Click(frmModel().cmdList); }},
      {"the save dialog", FormOf<frmSaveListForm, frmSaveList>, 9230, esc},
      {"the graph after the model window", graph, kGraphsTopic,
       key(Qt::Key_E, Qt::ControlModifier)},
      {"the export window", FormOf<frmAsciiForm, frmAscii>, 4000, esc},
      {"the graph after the export window", graph, kGraphsTopic,
       key(Qt::Key_F, Qt::ControlModifier)},
      {"the frequency range", FormOf<frmFreqRangeForm, frmFreqRange>, 9220, esc},
      {"the graph after the frequency range", graph, kGraphsTopic,
       key(Qt::Key_G, Qt::ControlModifier)},
      {"the grid lines", FormOf<frmGridForm, frmGrid>, 2114, esc},
      {"the graph after the grid lines", graph, kGraphsTopic, key(Qt::Key_M, Qt::ShiftModifier)},
      {"the multiples dialog", FormOf<frmPlotsForm, frmPlots>, 10100, esc},
      {"the graph after the multiples dialog", graph, kGraphsTopic,
       [] { ChooseMenuOf(frmGraph(), "&About...", "&Program"); }},
      {"the About box", FormOf<frmAboutForm, frmAbout>, 10000, esc},
      {"the graph after the About box", graph, kGraphsTopic,
       [] { ChooseMenuOf(frmGraph(), "&About...", "ES&L Explanation"); }},
      // The information window's own topic.
      {"the ESL explanation", FormOf<frmExplainForm, frmExplain>, 9200, esc},
      {"the graph after the ESL explanation", graph, kGraphsTopic,
       key(Qt::Key_Insert, Qt::ShiftModifier)},
      {"the mode choice of Add Plot", FormOf<frmPlotsForm, frmPlots>, 10100,
       [] { Click(frmPlots().chkPlot(0)); }},
      {"the chooser for an added plot", FormOf<frmCapTypeForm, frmCapType>, 10, esc},
      {"the graph after Add Plot", graph, kGraphsTopic,
       [] { ViewOf(frmGraph()).Outer()->close(); }},
  };
  Person person;
  Walk(person, windows);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}


// The graph showing another plot than the one it opened with (C and L): F1 on it after the export
// window, the model window and the parameter editor shows that plot's topic, as before they
// opened; Esc on the graph then opens the part window, whose topic F1 shows and the main
// window's help item names, and so on for the chooser.
TEST_F(QtF1EveryWindowTest, TheGraphsOwnTopicAfterAPlotCommand) {
  Accept();
  vb::App::SetCommandLine({"W610C106K016AS0040"});
  using namespace lunor;
  const auto graph = FormOf<frmGraphForm, frmGraph>;
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) { return [k, m] { Type(k, m); }; };
  const auto esc = key(Qt::Key_Escape);
  constexpr long kCapAndL = 2040;
  const std::vector<F1Window> windows = {
      {"the graph", graph, kNotAsked, key(Qt::Key_C, Qt::ControlModifier)},
      {"the graph showing C and L", graph, kCapAndL, key(Qt::Key_E, Qt::ControlModifier)},
      {"the export window", FormOf<frmAsciiForm, frmAscii>, 4000, esc},
      {"the graph after the export window", graph, kCapAndL, key(Qt::Key_D, Qt::ControlModifier)},
      {"the model window", FormOf<frmModelForm, frmModel>, 40, esc},
      {"the graph after the model window", graph, kCapAndL, key(Qt::Key_J, Qt::ControlModifier)},
      {"the parameter editor", FormOf<frmParmForm, frmParm>, 0,
       [] { ViewOf(frmParm()).Outer()->close(); }},
      {"the graph after the parameter editor", graph, kCapAndL, esc},
      {"the tantalum window", FormOf<frmTantCaseForm, frmTantCase>, 1530, esc},
      {"the chooser", FormOf<frmCapTypeForm, frmCapType>, 10,
       [] { Click(frmCapType().cmdQuit); }},
  };
  Person person;
  Walk(person, windows);
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// ---- Every window the graph opens, left every way ------------------------------------------

// A way out of a window, as a person takes it.
struct WayOut {
  std::string name;
  std::function<void()> take;
  // The way gives the graph the help on the graph window itself (the export window's OK);
  // every other way gives back the help the graph showed before the window opened.
  bool graphWindowsHelp = false;
};

// A step into a window: once `from` has the keyboard, `act`.
struct StepInto {
  vb::Form& (*from)();
  std::function<void()> act;
};

// A window the graph opens: the steps into it from the graph (the save dialog through the model
// window, which closes with it), and every way out of it.
struct OpenedWindow {
  std::string name;
  std::vector<StepInto> into;
  vb::Form& (*form)();
  std::vector<WayOut> ways;
  bool hasTopic = true;  // F1 on it shows a topic of its own; the disclaimer, the contents
};

void PrintTo(const OpenedWindow& w, std::ostream* out) { *out << w.name; }

class QtF1AfterEveryWayOutTest : public QtF1EveryWindowTest,
                                 public ::testing::WithParamInterface<OpenedWindow> {
public:
  // The pieces of the table of windows below: a window, a key, a click on a control where it
  // is on screen, a menu item chosen by the mouse, the window's close box, and the ways out
  // every window has (Esc and the close box) after its own.
  template <class F, F& (*Get)()>
  static vb::Form& Window() { return Get(); }
  static std::function<void()> Key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    return [k, m] { Type(k, m); };
  }
  static std::function<void()> Clicking(vb::Control& (*control)()) {
    return [control] { Click(control()); };
  }
  static std::function<void()> Menu(const char* title, const char* item) {
    return [title, item] { ChooseMenuOf(lunor::frmGraph(), title, item); };
  }
  template <class F, F& (*Get)()>
  static void CloseBox() { ViewOf(Get()).Outer()->close(); }
  template <class F, F& (*Get)()>
  static std::vector<WayOut> Ways(std::vector<WayOut> own) {
    own.push_back({"Esc", Key(Qt::Key_Escape)});
    own.push_back({"the close box", CloseBox<F, Get>});
    return own;
  }
  // The export window's OK, a file name typed into its name box first.
  static void NameAndOk() {
    TypeText("help check");
    Click(lunor::frmAscii().cmdOk);
  }

protected:
  // What the graph's help item names and F1 on the graph shows.
  struct GraphHelp {
    std::string caption;
    long item = 0;
    long topic = 0;
  };
  static GraphHelp GraphHelpNow() {
    lunor::frmGraphForm& graph = frmGraph();
    return {graph.mnuIndex.Caption(), graph.mnuIndex.HelpContextID(), lunor::HelpID};
  }
  // The graph with the keyboard, the window opened from it gone, nothing in front of it.
  bool GraphReady(vb::Form& (*opened)()) const {
    return NoBox() && !HelpOnScreen() && HasKeyboard(frmGraph()) && !OnScreen(opened());
  }
  bool Ready(vb::Form& form) const { return NoBox() && !HelpOnScreen() && HasKeyboard(form); }

  // F1 on `form` (which has the keyboard) shows `topic`; Esc closes the help, and `next` acts
  // once `form` has the keyboard again.
  void F1Shows(Person& person, const std::string& where, vb::Form& (*form)(),
               std::function<long()> topic, std::function<void()> next) {
    person.Then(where + " with the keyboard", [this, form] { return Ready(form()); },
                [] { Type(Qt::Key_F1); });
    person.Then(where + ": F1 opens the help",
                [this] { return HelpOnScreen() && HelpKeyboardOn(Help()->List()); },
                [this, where, topic] {
                  const long id = topic();
                  const vb::HelpFile file = ShippedHelp();
                  const vb::HelpTopic* shown = file.Topic(id);
                  ASSERT_NE(shown, nullptr) << where << ": no topic " << id;
                  EXPECT_EQ(PageTitle().toStdString(), shown->title) << "F1 on " << where;
                  Type(Qt::Key_Escape);
                });
    person.Then(where + " with the keyboard again", [this, form] { return Ready(form()); },
                std::move(next));
  }

  // F1 on `form`, a window with no topic of its own, opens the help at its contents, the
  // keyboard in their list; Esc closes the help, and `next` acts once `form` has it again.
  void F1ShowsContents(Person& person, const std::string& where, vb::Form& (*form)(),
                       std::function<void()> next) {
    person.Then(where + " with the keyboard", [this, form] { return Ready(form()); },
                [] { Type(Qt::Key_F1); });
    person.Then(where + ": F1 opens the help",
                [this] { return HelpOnScreen() && HelpKeyboardOn(Help()->List()); },
                [this, where] {
                  EXPECT_EQ(PageTitle().toStdString(), ShippedHelp().Contents().title)
                      << "F1 on " << where;
                  EXPECT_TRUE(Help()->ContentsButton()->isChecked()) << where;
                  Type(Qt::Key_Escape);
                });
    person.Then(where + " with the keyboard again", [this, form] { return Ready(form()); },
                std::move(next));
  }
};

// Each window the graph opens, left every way a person leaves it: F1 on the window shows its
// own topic; once it has closed, F1 on the graph shows the graph's topic again and the graph's
// help item names it, as before the window opened (after the export window's OK, the graph
// window's own, which OK sets).
TEST_P(QtF1AfterEveryWayOutTest, TheGraphsHelpComesBack) {
  const OpenedWindow w = GetParam();
  Accept();
  vb::App::SetCommandLine({"W610C106K016AS0040"});
  auto before = std::make_shared<GraphHelp>();
  Person person;
  person.Then("the graph with the keyboard", [this] { return Ready(frmGraph()); },
              [before] { *before = GraphHelpNow(); });
  for (const WayOut& way : w.ways) {
    const std::string road = w.name + ", left by " + way.name;
    person.Then("the graph, to open " + road, [this] { return Ready(frmGraph()); }, [] {});
    for (const StepInto& step : w.into) {
      person.Then(road + ": on the way in", [this, step] { return Ready(step.from()); }, step.act);
    }
    if (w.hasTopic) {
      F1Shows(person, road, w.form, [w] { return static_cast<long>(w.form().HelpContextID()); },
              way.take);
    } else {
      F1ShowsContents(person, road, w.form, way.take);
    }
    person.Then("the graph after " + road, [this, w] { return GraphReady(w.form); },
                [road, way, before] {
                  const GraphHelp now = GraphHelpNow();
                  if (way.graphWindowsHelp) {
                    const long own = frmGraph().HelpContextID();
                    EXPECT_EQ(now.caption, "&Help on Graph") << road;
                    EXPECT_EQ(now.item, own) << road;
                    EXPECT_EQ(now.topic, own) << road;
                  } else {
                    EXPECT_EQ(now.caption, before->caption) << road;
                    EXPECT_EQ(now.item, before->item) << road;
                    EXPECT_EQ(now.topic, before->topic) << road;
                  }
                  Type(Qt::Key_F1);
                });
    person.Then("the graph's help after " + road,
                [this] { return HelpOnScreen() && HelpKeyboardOn(Help()->List()); },
                [this, road, way, before] {
                  const long want = way.graphWindowsHelp ? frmGraph().HelpContextID()
                                                         : before->topic;
                  const vb::HelpFile file = ShippedHelp();
                  const vb::HelpTopic* shown = file.Topic(want);
                  ASSERT_NE(shown, nullptr) << road << ": no topic " << want;
                  EXPECT_EQ(PageTitle().toStdString(), shown->title) << "F1 on the graph after "
                                                                     << road;
                  Type(Qt::Key_Escape);
                });
  }
  person.Then("the graph, to end", [this] { return Ready(frmGraph()); },
              [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

using namespace lunor;
using T = QtF1AfterEveryWayOutTest;
const auto kGraph = T::Window<frmGraphForm, frmGraph>;

const OpenedWindow kOpenedWindows[] = {
    {"ParameterEditor", {{kGraph, T::Key(Qt::Key_J, Qt::ControlModifier)}},
     T::Window<frmParmForm, frmParm>,
     T::Ways<frmParmForm, frmParm>({{"OK", T::Clicking([]() -> vb::Control& {
                                       return frmParm().cmdOk;
                                     })}})},
    {"SampleOrderForm", {{kGraph, T::Key(Qt::Key_K, Qt::ControlModifier)}},
     T::Window<frmOrderForm, frmOrder>,
     T::Ways<frmOrderForm, frmOrder>({{"Exit", T::Clicking([]() -> vb::Control& {
                                         return frmOrder().cmdExit;
                                       })}})},
    {"ModelWindow", {{kGraph, T::Key(Qt::Key_D, Qt::ControlModifier)}},
     T::Window<frmModelForm, frmModel>,
     T::Ways<frmModelForm, frmModel>({{"Return", T::Clicking([]() -> vb::Control& {
                                         return frmModel().cmdQuit;
                                       })}})},
    {"SaveDialog",
     {{kGraph, T::Key(Qt::Key_D, Qt::ControlModifier)},
      {T::Window<frmModelForm, frmModel>,
       T::Clicking([]() -> vb::Control& { return frmModel().cmdList; })}},
     T::Window<frmSaveListForm, frmSaveList>,
     T::Ways<frmSaveListForm, frmSaveList>(
         {{"Save", T::Clicking([]() -> vb::Control& { return frmSaveList().cmdSave; })},
          {"Quit", T::Clicking([]() -> vb::Control& { return frmSaveList().cmdQuit; })}})},
    {"ExportWindow", {{kGraph, T::Key(Qt::Key_E, Qt::ControlModifier)}},
     T::Window<frmAsciiForm, frmAscii>,
     T::Ways<frmAsciiForm, frmAscii>(
         {{"OK", T::NameAndOk, true},
          {"Cancel", T::Clicking([]() -> vb::Control& { return frmAscii().AsciiCancel; })}})},
    {"FrequencyRange", {{kGraph, T::Key(Qt::Key_F, Qt::ControlModifier)}},
     T::Window<frmFreqRangeForm, frmFreqRange>,
     T::Ways<frmFreqRangeForm, frmFreqRange>({{"Return", T::Clicking([]() -> vb::Control& {
                                                 return frmFreqRange().cmdReturn;
                                               })}})},
    {"GridLines", {{kGraph, T::Key(Qt::Key_G, Qt::ControlModifier)}},
     T::Window<frmGridForm, frmGrid>,
     T::Ways<frmGridForm, frmGrid>({{"Show Selection", T::Clicking([]() -> vb::Control& {
                                       return frmGrid().cmdSelect;
                                     })}})},
    {"Multiples", {{kGraph, T::Key(Qt::Key_M, Qt::ShiftModifier)}},
     T::Window<frmPlotsForm, frmPlots>,
     T::Ways<frmPlotsForm, frmPlots>({{"its button", T::Clicking([]() -> vb::Control& {
                                         return frmPlots().cmdCont;
                                       })}})},
    {"AboutBox", {{kGraph, T::Menu("&About...", "&Program")}}, T::Window<frmAboutForm, frmAbout>,
     T::Ways<frmAboutForm, frmAbout>({{"OK", T::Clicking([]() -> vb::Control& {
                                         return frmAbout().cmdOk;
                                       })}})},
    {"EslExplanation", {{kGraph, T::Menu("&About...", "ES&L Explanation")}},
     T::Window<frmExplainForm, frmExplain>,
     T::Ways<frmExplainForm, frmExplain>({{"its button", T::Clicking([]() -> vb::Control& {
                                             return frmExplain().cmdButton;
                                           })}})},
    {"Disclaimer",
     {{kGraph, T::Clicking([]() -> vb::Control& { return frmGraph().cmdDisclaimer; })}},
     T::Window<frmMsgForm, frmMsg>,
     T::Ways<frmMsgForm, frmMsg>({{"Continue", T::Clicking([]() -> vb::Control& {
                                     return frmMsg().cmdCont;
                                   })}}),
     false},
    {"ChooserForAnAddedPlot",
     {{kGraph, T::Key(Qt::Key_Insert, Qt::ShiftModifier)},
      {T::Window<frmPlotsForm, frmPlots>,
       T::Clicking([]() -> vb::Control& { return frmPlots().chkPlot(0); })}},
     T::Window<frmCapTypeForm, frmCapType>, {{"Esc", T::Key(Qt::Key_Escape)}}},
};

INSTANTIATE_TEST_SUITE_P(Windows, QtF1AfterEveryWayOutTest, ::testing::ValuesIn(kOpenedWindows),
                         [](const auto& info) { return info.param.name; });

// The start-up disclaimer, which waits for its answer, has no topic of its own either: F1 opens
// the help at its contents over it, and once the help has closed the disclaimer has the keyboard
// and is answered as before.
TEST_F(QtF1AfterEveryWayOutTest, F1OnTheStartUpDisclaimerOpensTheContents) {
  Person person;
  PastTheSplash(person);
  const auto disclaimer = Window<frmMsgForm, frmMsg>;
  F1ShowsContents(person, "the start-up disclaimer", disclaimer, [] {
    Type(Qt::Key_I, Qt::AltModifier);  // "I accept ..."
    Type(Qt::Key_C, Qt::AltModifier);  // Continue
  });
  person.Then("the chooser with the keyboard", [this] { return Ready(frmCapType()); },
              [] { ViewOf(frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
