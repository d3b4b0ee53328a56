// Every window inside the main window left by Alt+F4 takes the road its close box takes, never
// the main window's: Add Plot's chooser asks the quit question (Cancel keeps it, the plot
// behind it whole), a part window opened from that chooser and the batch window go back to the
// chooser. Each road then gives up the added part (Esc on the chooser) and finds the graph as it
// was, and ends the program the normal way.
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

enum class Inside { Chooser, Ceramic, Tantalum, Film, Batch };
enum class Way { CloseBox, AltF4 };

struct Road {
  const char* name;
  Inside window;
  Way way;
};

void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

const Road kRoads[] = {
    {"ChooserCloseBox", Inside::Chooser, Way::CloseBox},
    {"ChooserAltF4", Inside::Chooser, Way::AltF4},
    {"CeramicCloseBox", Inside::Ceramic, Way::CloseBox},
    {"CeramicAltF4", Inside::Ceramic, Way::AltF4},
    {"TantalumCloseBox", Inside::Tantalum, Way::CloseBox},
    {"TantalumAltF4", Inside::Tantalum, Way::AltF4},
    {"FilmCloseBox", Inside::Film, Way::CloseBox},
    {"FilmAltF4", Inside::Film, Way::AltF4},
    {"BatchCloseBox", Inside::Batch, Way::CloseBox},
    {"BatchAltF4", Inside::Batch, Way::AltF4},
};

class FrameWindowsCloseTest : public PartWindowRoadTest,
                              public ::testing::WithParamInterface<Road> {
protected:
  static vb::Form& FormOf(Inside w) {
    switch (w) {
      case Inside::Chooser: return frmCapType();
      case Inside::Ceramic: return kCeramic.window();
      case Inside::Tantalum: return kTantalum.window();
      case Inside::Film: return kFilm.window();
      case Inside::Batch: return lunor::frmExcel();
    }
    return frmCapType();
  }
  static void Leave(vb::Form& form, Way way) {
    if (way == Way::CloseBox) {
      ViewOf(form).Outer()->close();
    } else {
      Type(Qt::Key_F4, Qt::AltModifier);
    }
  }
  // The chooser Add Plot opened, with the keyboard, nothing else of the road on screen.
  static bool ChooserBack() {
    return ChooserReady() && !OnScreen(frmGraph()) && !OnScreen(lunor::frmCermCVD()) &&
           !OnScreen(lunor::frmTantCase()) && !OnScreen(lunor::frmFilm()) &&
           !OnScreen(lunor::frmExcel());
  }
};

TEST_P(FrameWindowsCloseTest, AltF4TakesTheCloseBoxRoadAndThePlotStays) {
  const Road road = GetParam();
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto title = std::make_shared<std::string>();
  Person person;
  person.Then("the graph of one part", GraphReady, [title] {
    *title = frmGraph().lblTitle.Caption();
    Type(Qt::Key_Insert, Qt::ShiftModifier);  // Add Plot
  });
  person.Then("what to compare", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
              [] { Type(Qt::Key_P, Qt::AltModifier); });
  person.Then("Add Plot's chooser", ChooserBack, [road] {
    EXPECT_EQ(frmCapType().Caption(), "For additional plot selection.");
    switch (road.window) {
      case Inside::Chooser: Leave(frmCapType(), road.way); break;
      case Inside::Ceramic: Click(kCeramic.open()); break;
      case Inside::Tantalum: Click(kTantalum.open()); break;
      case Inside::Film: Click(kFilm.open()); break;
      case Inside::Batch: Type(Qt::Key_M, Qt::AltModifier); break;
    }
  });
  if (road.window == Inside::Chooser) {
    person.Then("the quit question", [] { return OpenBox() != nullptr; }, [] {
      EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
      Answer(QMessageBox::Cancel);
    });
  } else {
    if (road.window == Inside::Batch) {
      person.Then("the batch window, or its question for the folder", [] {
        return OpenBox() != nullptr || HasKeyboard(lunor::frmExcel());
      }, [] {
        if (OpenBox()) Answer(QMessageBox::Yes);
      });
    }
    person.Then("the window, to leave",
                [road] { return NoBox() && HasKeyboard(FormOf(road.window)); },
                [road] { Leave(FormOf(road.window), road.way); });
  }
  person.Then("the chooser again, the plot behind it", ChooserBack, [] {
    EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
    Type(Qt::Key_Escape);  // the added part given up
  });
  person.Then("the graph as it was", GraphReady, [title] {
    EXPECT_EQ(Plotted(), std::vector<std::string>{"C0805C104K5RAC"});
    EXPECT_EQ(frmGraph().lblTitle.Caption(), *title);
    ExpectEverySlotCalculated();
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, FrameWindowsCloseTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
