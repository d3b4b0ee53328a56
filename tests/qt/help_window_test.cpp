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

#include <memory>
#include <string>
#include <vector>

#include "core/frmMIDI.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/HelpWindow.h"
#include "graph/frmGraph.h"
#include "platform/help/Help.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"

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

}  // namespace
}  // namespace qttest
