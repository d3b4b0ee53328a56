// Where windows open on a real display, where the window manager frames and places them: the
// help window opened by F1 lies wholly on the screen, beside the main window or over it,
// wherever the main window stands (at each edge of the screen, wider than half of it, partly off
// it) and however often the help is opened and closed again; so do the graph, the model window
// and the parameter editor, opened beside the window before them. The main window is first made
// wide by the batch window, as a run leaves it.
#include <QApplication>
#include <QListWidget>
#include <QScreen>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/frmMIDI.h"
#include "core/frmSplash.h"
#include "frontend/qt/HelpWindow.h"
#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmMIDI;

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

class XWindowPlacesTest : public XRoadTest {
protected:
  static QWidget* Main() { return ViewOf(frmMIDI()).Outer(); }
  static QRect Room() { return Main()->screen()->availableGeometry(); }

  // A window that has stayed where it is for a tenth of a second of looks: where the window
  // manager put it. Its inner rectangle is read, which the toolkit has from the window system
  // as it is; the frame around it the toolkit may have read while the window manager was still
  // drawing it, and keep so.
  struct Stillness {
    QRect last;
    int looks = 0;
  };
  static bool Settled(QWidget* window, const std::shared_ptr<Stillness>& still) {
    const QRect now = window->geometry();
    still->looks = now == still->last ? still->looks + 1 : 0;
    still->last = now;
    return window->isVisible() && still->looks >= 10;
  }

  // The window lies wholly on the screen, beside `of` or over it (its title bar and border
  // included: as wide as the larger of the frames the toolkit tells, and at least a title bar).
  static void ExpectOnScreenBeside(QWidget* window, QWidget* of, const std::string& what) {
    const QRect inner = window->geometry();
    const QRect opener = of->geometry();
    const QRect room = Room();
    EXPECT_TRUE(room.contains(inner.adjusted(0, -kTitle, 0, 0)))
        << what << " at " << Text(inner) << " on a screen of " << Text(room);
    EXPECT_TRUE(opener.adjusted(-kFrame, -kTitle, kFrame, kFrame).intersects(inner))
        << what << " at " << Text(inner) << ", the window before it at " << Text(opener);
  }
  static constexpr int kTitle = 16;  // the least title bar a window manager draws
  static constexpr int kFrame = 24;  // the most a frame adds at a side

  bool HelpWithKeyboard() const {
    face::HelpWindow* help = host.HelpWindow();
    return help && help->isVisible() && KeyboardWindow() == help &&
           KeyboardWidget() == help->List();
  }
  bool HelpClosed() const { return !host.HelpWindow() || !host.HelpWindow()->isVisible(); }
};

TEST_F(XWindowPlacesTest, EveryWindowOpensWhollyOnTheScreenBesideTheWindowBeforeIt) {
  Accept();
  std::filesystem::create_directories(folder_ / "CKTs" / "Touchstone" / "Seed");
  const auto chooserReady = [this] {
    return HelpClosed() && NoBox() && HasKeyboard(frmCapType()) && !OnScreen(lunor::frmExcel());
  };
  Person person;
  person.Then("the splash", [] { return HasKeyboard(lunor::frmSplash()); }, Pressing({"space"}));
  person.Then("the chooser with the keyboard", chooserReady, Pressing({"alt+m"}));
  person.Then("the batch window", [] { return NoBox() && HasKeyboard(lunor::frmExcel()); },
              Pressing({"alt+t"}));
  person.Then("its Touchstone form, the main window grown to hold it", [] {
    return NoBox() && HasKeyboard(lunor::frmExcel()) && lunor::frmExcel().cmdGo.Enabled();
  }, Pressing({"Escape"}));
  person.Then("the mode column", [] {
    return NoBox() && HasKeyboard(lunor::frmExcel()) && lunor::frmExcel().cmdQuit.Enabled();
  }, Pressing({"alt+q"}));
  // The main window, as the batch window left it, moved by the window manager to each edge of
  // the screen, made wider than half of it, put partly off it; F1 on the chooser each time.
  // (A stand gives the window's size and the place of its corner.)
  struct Stand {
    std::string name;
    QRect (*frame)(const QRect& room, QSize size);
  };
  const std::vector<Stand> stands = {
      {"where it is", [](const QRect&, QSize) { return QRect(); }},
      {"at the left edge",
       [](const QRect& r, QSize s) { return QRect(QPoint(r.left(), r.top() + 60), s); }},
      {"at the right edge",
       [](const QRect& r, QSize s) { return QRect(QPoint(r.right() - s.width() + 1, r.top()), s); }},
      {"at the bottom edge",
       [](const QRect& r, QSize s) {
         return QRect(QPoint(r.center().x() - s.width() / 2, r.bottom() - s.height() + 1), s);
       }},
      {"wider than half, at the left edge",
       [](const QRect& r, QSize s) {
         return QRect(r.topLeft(), QSize(r.width() * 7 / 10, s.height()));
       }},
      {"wider than half, at the right edge",
       [](const QRect& r, QSize s) {
         const int w = r.width() * 7 / 10;
         return QRect(QPoint(r.right() - w + 1, r.top() + 30), QSize(w, s.height()));
       }},
      {"partly off the right edge",
       [](const QRect& r, QSize s) {
         return QRect(QPoint(r.right() - s.width() / 2, r.top() + 40), s);
       }},
      {"partly off the left edge",
       [](const QRect& r, QSize s) {
         return QRect(QPoint(r.left() - s.width() / 3, r.top() + 40), s);
       }},
  };
  auto size = std::make_shared<QSize>();
  for (int round = 1; round <= 6; ++round) {
    for (const Stand& stand : stands) {
      const std::string where = "the main window " + stand.name + " (" + std::to_string(round) + ")";
      auto wanted = std::make_shared<QRect>();
      auto last = std::make_shared<Stillness>();
      person.Then(where + ": the chooser, to move the main window", chooserReady,
                  [stand, size, wanted] {
                    QWidget* main = Main();
                    if (size->isEmpty()) *size = main->size();
                    *wanted = stand.frame(Room(), *size);
                    if (wanted->isNull()) return;
                    main->resize(wanted->size());
                    main->move(wanted->topLeft());
                  });
      person.Then(where + ": the chooser with the keyboard", [chooserReady, last] {
        return chooserReady() && Settled(Main(), last);
      }, Pressing({"F1"}));
      auto helpLast = std::make_shared<Stillness>();
      person.Then(where + ": F1, the help", [this, helpLast] {
        return HelpWithKeyboard() && Settled(host.HelpWindow(), helpLast);
      }, [this, where] {
        ExpectOnScreenBeside(host.HelpWindow(), Main(), "the help window, " + where + ",");
        Press({"Escape"});
      });
    }
  }
  // The graph opened beside the main window, moved to the right edge, the model window and the
  // parameter editor beside the graph.
  auto graphLast = std::make_shared<Stillness>();
  auto mainLast = std::make_shared<Stillness>();
  person.Then("the chooser, to move the main window to the right edge", chooserReady, [] {
    Main()->move(Room().right() - Main()->width(), Room().top() + 100);
  });
  person.Then("the chooser, to open the ceramic window", [chooserReady, mainLast] {
    return chooserReady() && Settled(Main(), mainLast);
  }, Pressing({"alt+c"}));
  const auto list = [] { return WidgetOf<QListWidget>(lunor::frmCermCVD().lstCapList); };
  ThenClicking(person, "the ceramic window, its first part picked",
               [list]() -> QWidget* { return list() ? list()->viewport() : nullptr; },
               [] {
                 return NoBox() && HasKeyboard(lunor::frmCermCVD()) &&
                        lunor::frmCermCVD().lstCapList.SelCount() == 1;
               },
               Pressing({"alt+d"}),
               [list] {
                 QListWidgetItem* first = list()->item(0);
                 return first ? list()->visualItemRect(first).center() : QPoint(-1, -1);
               });
  person.Then("the graph", [graphLast] {
    return NoBox() && HasKeyboard(lunor::frmGraph()) && Settled(ViewOf(lunor::frmGraph()).Outer(),
                                                                   graphLast);
  }, [] {
    ExpectOnScreenBeside(ViewOf(lunor::frmGraph()).Outer(), Main(), "the graph");
    Press({"ctrl+d"});
  });
  auto modelLast = std::make_shared<Stillness>();
  person.Then("the model window", [modelLast] {
    return HasKeyboard(lunor::frmModel()) && Settled(ViewOf(lunor::frmModel()).Outer(), modelLast);
  }, [] {
    ExpectOnScreenBeside(ViewOf(lunor::frmModel()).Outer(), ViewOf(lunor::frmGraph()).Outer(),
                         "the model window");
    Press({"Escape"});
  });
  auto parmLast = std::make_shared<Stillness>();
  person.Then("the graph, to open the parameter editor", [] {
    return NoBox() && HasKeyboard(lunor::frmGraph()) && !OnScreen(lunor::frmModel());
  }, Pressing({"ctrl+j"}));
  person.Then("the parameter editor", [parmLast] {
    return HasKeyboard(lunor::frmParm()) && Settled(ViewOf(lunor::frmParm()).Outer(), parmLast);
  }, [] {
    ExpectOnScreenBeside(ViewOf(lunor::frmParm()).Outer(), ViewOf(lunor::frmGraph()).Outer(),
                         "the parameter editor");
    Press({"Escape"});
  });
  person.Then("the graph, to end", [] {
    return NoBox() && HasKeyboard(lunor::frmGraph()) && !OnScreen(lunor::frmParm());
  }, Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
