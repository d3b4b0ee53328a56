// The windows inside the main window on a real X display with a window manager, which takes
// Alt+F4 for itself and asks the main window to close: Alt+F4 in Add Plot's chooser asks the
// quit question (Esc cancels it, the plot behind whole), in a part window opened from that
// chooser or in the batch window it goes back to the chooser, as each one's close box does. The
// main window's own close (the window manager's close command, no Alt) still ends the program
// at once, whichever window inside it has the keyboard.
#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/vb/App.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

enum class Inside { Chooser, Ceramic, Tantalum, Film, Batch };

struct Road {
  const char* name;
  Inside window;
};

void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

const Road kRoads[] = {
    {"Chooser", Inside::Chooser}, {"Ceramic", Inside::Ceramic}, {"Tantalum", Inside::Tantalum},
    {"Film", Inside::Film},       {"Batch", Inside::Batch},
};

class XFrameWindowsCloseTest : public XRoadTest {
protected:
  static vb::Form& FormOf(Inside w) {
    switch (w) {
      case Inside::Chooser: return frmCapType();
      case Inside::Ceramic: return lunor::frmCermCVD();
      case Inside::Tantalum: return lunor::frmTantCase();
      case Inside::Film: return lunor::frmFilm();
      case Inside::Batch: return lunor::frmExcel();
    }
    return frmCapType();
  }
  static bool GraphReady() {
    return NoBox() && QApplication::activeModalWidget() == nullptr && HasKeyboard(frmGraph());
  }
  static bool ChooserBack() {
    return NoBox() && HasKeyboard(frmCapType()) && !OnScreen(frmGraph()) &&
           !OnScreen(lunor::frmCermCVD()) && !OnScreen(lunor::frmTantCase()) &&
           !OnScreen(lunor::frmFilm()) && !OnScreen(lunor::frmExcel());
  }
  // From the graph of one part: Add Plot, parts compared, its chooser with the keyboard.
  static void ToAddPlotsChooser(Person& person, std::shared_ptr<std::string> title) {
    person.Then("the graph of one part", GraphReady, [title] {
      *title = frmGraph().lblTitle.Caption();
      Press({"shift+Insert"});
    });
    person.Then("what to compare", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                Pressing({"alt+p"}));
    person.Then("Add Plot's chooser", ChooserBack, [] {
      EXPECT_EQ(frmCapType().Caption(), "For additional plot selection.");
    });
  }
  // The window inside the main window opened from the chooser, with the keyboard.
  static void OpenFromTheChooser(Person& person, Inside w) {
    if (w == Inside::Chooser) return;
    person.Then("the chooser, to open the window", ChooserBack, [w] {
      switch (w) {
        case Inside::Ceramic: ClickOn(WidgetOf(frmCapType().cmdCerm)); break;
        case Inside::Tantalum: ClickOn(WidgetOf(frmCapType().cmdTant)); break;
        case Inside::Film: ClickOn(WidgetOf(frmCapType().cmdFilm)); break;
        case Inside::Batch: Press({"alt+m"}); break;
        case Inside::Chooser: break;
      }
    });
    if (w == Inside::Batch) {
      person.Then("the batch window, or its question for the folder", [] {
        return OpenBox() != nullptr || HasKeyboard(lunor::frmExcel());
      }, [] {
        if (OpenBox()) Answer(QMessageBox::Yes);
      });
    }
  }
};

class XFrameWindowsAltF4Test : public XFrameWindowsCloseTest,
                               public ::testing::WithParamInterface<Road> {};

TEST_P(XFrameWindowsAltF4Test, AltF4TakesTheCloseBoxRoadAndThePlotStays) {
  const Road road = GetParam();
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto title = std::make_shared<std::string>();
  Person person;
  ToAddPlotsChooser(person, title);
  OpenFromTheChooser(person, road.window);
  // Alt+F4 as a quick hand types it: Alt let go at once after F4, maybe before the window manager
  // has asked the main window to close.
  person.Then("the window, to leave by Alt+F4",
              [road] { return NoBox() && HasKeyboard(FormOf(road.window)); },
              Pressing({"alt+F4"}));
  if (road.window == Inside::Chooser) {
    person.ThenAnswer("the quit question", [] { return OpenBox() != nullptr && ModalHasKeyboard(); },
                [] {
                  EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
                  Press({"Escape"});
                });
  }
  person.Then("the chooser again, the plot behind it", ChooserBack, [] {
    EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
    Press({"Escape"});  // the added part given up
  });
  person.Then("the graph as it was", GraphReady, [title] {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
    EXPECT_EQ(frmGraph().lblTitle.Caption(), *title);
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Windows, XFrameWindowsAltF4Test, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window's own close, while a window inside it has the keyboard: the program ends at
// once, no question asked.
class XMainWindowCloseTest : public XFrameWindowsCloseTest,
                             public ::testing::WithParamInterface<Road> {};

TEST_P(XMainWindowCloseTest, TheMainWindowsCloseEndsTheProgramAtOnce) {
  const Road road = GetParam();
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto title = std::make_shared<std::string>();
  Person person;
  ToAddPlotsChooser(person, title);
  OpenFromTheChooser(person, road.window);
  person.Then("the window, the main window to close",
              [road] { return NoBox() && HasKeyboard(FormOf(road.window)); },
              [] { CloseByTheWindowManager(lunor::frmMIDI()); });
  person.Then("no question: the program ended", [] { return false; }, [] {});
  const std::vector<std::string> left = person.Run(StartProgram);
  EXPECT_EQ(left, std::vector<std::string>{"no question: the program ended"});
}

INSTANTIATE_TEST_SUITE_P(Windows, XMainWindowCloseTest,
                         ::testing::Values(kRoads[0], kRoads[1], kRoads[4]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
