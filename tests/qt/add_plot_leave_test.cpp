// Every way a person leaves Add Plot (and Choose Another, Run Another) without placing a part
// brings the graph back as it was: the same parts, the slot selected before, no empty slot and
// so no "Invalid Part Data!" box. The next Add Plot then places its part in the slot after the
// last. Mouse clicks on the controls where they are on screen, keys to whatever window has the
// keyboard; every road ends the program the normal way.
#include <QListWidget>
#include <QMainWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/vb/Strings.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

// How the person leaves the graph for the part windows.
enum class From {
  AddPlot,        // Mult Plots > Add Plot, with the mouse: the chooser
  ChooseAnother,  // F5: the chooser
  RunAnother      // Ctrl+A: the part window of the selected part's family
};
// What the person does on the way back before a Done that places nothing new.
enum class Detour {
  None,
  EscFromWindow,       // Esc in the part window: the chooser, then the window again
  CloseBoxOfWindow,    // the part window's close box: the same
  RefusedPartNumber,   // a part number the chooser's box does not recognise
};
// How the Done that places nothing new is given.
enum class DoneBy { Button, EnterKey };

struct Road {
  const char* name;
  PartWindow window;
  From from;
  Detour detour;
  DoneBy done;
};

void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

const Road kRoads[] = {
    {"AddPlotCeramicDone", kCeramic, From::AddPlot, Detour::None, DoneBy::Button},
    {"AddPlotTantalumEnter", kTantalum, From::AddPlot, Detour::None, DoneBy::EnterKey},
    {"AddPlotFilmEnter", kFilm, From::AddPlot, Detour::None, DoneBy::EnterKey},
    {"AddPlotCeramicEscThenDone", kCeramic, From::AddPlot, Detour::EscFromWindow, DoneBy::Button},
    {"AddPlotTantalumEscThenDone", kTantalum, From::AddPlot, Detour::EscFromWindow,
     DoneBy::Button},
    {"AddPlotFilmEscThenDone", kFilm, From::AddPlot, Detour::EscFromWindow, DoneBy::Button},
    {"AddPlotCeramicCloseBoxThenEnter", kCeramic, From::AddPlot, Detour::CloseBoxOfWindow,
     DoneBy::EnterKey},
    {"AddPlotTantalumCloseBoxThenDone", kTantalum, From::AddPlot, Detour::CloseBoxOfWindow,
     DoneBy::Button},
    {"AddPlotFilmCloseBoxThenDone", kFilm, From::AddPlot, Detour::CloseBoxOfWindow,
     DoneBy::Button},
    {"AddPlotCeramicRefusedNumber", kCeramic, From::AddPlot, Detour::RefusedPartNumber,
     DoneBy::Button},
    {"AddPlotTantalumRefusedNumber", kTantalum, From::AddPlot, Detour::RefusedPartNumber,
     DoneBy::Button},
    {"AddPlotFilmRefusedNumber", kFilm, From::AddPlot, Detour::RefusedPartNumber,
     DoneBy::Button},
    {"ChooseAnotherCeramicEscThenDone", kCeramic, From::ChooseAnother, Detour::EscFromWindow,
     DoneBy::Button},
    {"ChooseAnotherTantalumRefusedNumber", kTantalum, From::ChooseAnother,
     Detour::RefusedPartNumber, DoneBy::Button},
    {"RunAnotherFilmEscThenEnter", kFilm, From::RunAnother, Detour::EscFromWindow,
     DoneBy::EnterKey},
    {"RunAnotherCeramicCloseBoxThenDone", kCeramic, From::RunAnother, Detour::CloseBoxOfWindow,
     DoneBy::Button},
};

// What the roads of Add Plot read and do on the way.
class AddPlotRoads : public PartWindowRoadTest {
protected:
  // The family letter of each plotted slot.
  static std::string Families() {
    std::string out;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) out += lunor::CapType(s).str();
    return out;
  }
  // The graph back with the keyboard, before the next key.
  static std::function<bool()> GraphBack(const PartWindow& w) {
    return [w] { return NoBox() && HasKeyboard(frmGraph()) && !OnScreen(w.window()); };
  }
  static std::function<bool()> WindowUp(const PartWindow& w) {
    return [w] { return NoBox() && OnScreen(w.window()) && !OnScreen(frmGraph()); };
  }
  static std::function<bool()> ChooserUp() {
    return [] {
      return NoBox() && OnScreen(frmCapType()) && !OnScreen(frmGraph()) &&
             !OnScreen(lunor::frmCermCVD()) && !OnScreen(lunor::frmTantCase()) &&
             !OnScreen(lunor::frmFilm());
    };
  }
  static void AddPlot() {
    ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
  }
  static void PressDone(const PartWindow& w, DoneBy by) {
    if (by == DoneBy::Button) {
      Click(w.done());
    } else {
      Type(Qt::Key_Return);
    }
  }
};

class AddPlotLeaveTest : public AddPlotRoads, public ::testing::WithParamInterface<Road> {};

TEST_P(AddPlotLeaveTest, GraphComesBackAsItWasAndTheNextAddedPartTakesTheNextSlot) {
  const Road road = GetParam();
  const PartWindow w = road.window;
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 2, 3);
  std::vector<std::string> plotted;
  std::string families;
  person.Then("graph of two parts", GraphBack(w), [&] {
    plotted = Plotted();
    families = Families();
    ASSERT_EQ(plotted.size(), 2u);
    ClickEntry(frmGraph().lstMult, 1);  // the first part selected
  });
  // Two parts picked at once compare parts already: Add Plot asks no question.
  person.Then("first part selected", [] { return lunor::PcSel == 1; }, [&] {
    switch (road.from) {
      case From::AddPlot: AddPlot(); break;
      case From::ChooseAnother: Type(Qt::Key_F5); break;
      case From::RunAnother: Type(Qt::Key_A, Qt::ControlModifier); break;
    }
  });
  if (road.from != From::RunAnother) {
    person.Then("chooser", ChooserUp(), [w] { Click(w.open()); });
  }
  switch (road.detour) {
    case Detour::None: break;
    case Detour::EscFromWindow:
    case Detour::CloseBoxOfWindow:
      person.Then("the window, to leave", WindowUp(w), [w, road] {
        if (road.detour == Detour::EscFromWindow) {
          Type(Qt::Key_Escape);
        } else {
          ViewOf(w.window()).Outer()->close();
        }
      });
      person.Then("chooser again", ChooserUp(), [w] { Click(w.open()); });
      break;
    case Detour::RefusedPartNumber:
      person.Then("the window, to leave", WindowUp(w), [] { Type(Qt::Key_Escape); });
      person.Then("chooser, to type", ChooserUp(), [] {
        Click(frmCapType().txtCommandLine);
        TypeText("XQ123");
        Type(Qt::Key_Return);
      });
      person.Then("the part number refused", [] { return OpenBox() != nullptr; }, [] {
        EXPECT_EQ(OpenBox()->windowTitle(), "XQ123");
        Answer(QMessageBox::Ok);
      });
      person.Then("chooser after the refusal", ChooserUp(), [w] { Click(w.open()); });
      break;
  }
  person.Then("the window with the plotted parts", WindowUp(w),
              [w, road] { PressDone(w, road.done); });
  person.Then("graph as it was", GraphBack(w), [&] {
    EXPECT_EQ(Plotted(), plotted);
    EXPECT_EQ(Families(), families);
    EXPECT_EQ(Legend(), plotted);
    EXPECT_EQ(lunor::PcSel, 1);
    EXPECT_EQ(frmGraph().lstMult.ListIndex(), 1);
    ExpectEverySlotCalculated();
    AddPlot();
  });
  person.Then("chooser for the added plot", ChooserUp(), [w] {
    EXPECT_EQ(frmCapType().Caption(), "For additional plot selection.");
    Click(w.open());
  });
  person.Then("the window for a third part", WindowUp(w), [w] {
    ClickEntry(w.list(), 2, Qt::ControlModifier);
    Click(w.done());
  });
  person.Then("graph of three parts", GraphBack(w), [&] {
    const std::vector<std::string> now = PlottedKeepingFirst(plotted, 2, 3);
    EXPECT_EQ(Legend(), now);
    EXPECT_EQ(lunor::PcSel, 3);
    ExpectEverySlotCalculated();
    Type(Qt::Key_X, Qt::ControlModifier);  // File > Exit
  });
  person.Then("the quit question", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
    Answer(QMessageBox::Ok);
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, AddPlotLeaveTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// A plot of one part: Add Plot asks what to compare, the person chooses parts, then gives up the
// part to add. The graph comes back as it was, all of it: its title, its printed page, the
// title the next bias gives (the part number in it) and the question the next Add Plot asks.
enum class GiveUp {
  EscOnChooser,  // Esc on the chooser Add Plot opened
  DonePlotted,   // the part window's Done with only the plotted part chosen
};
struct OnePartRoad {
  const char* name;
  PartWindow window;  // the family's window, whose first entry the plot shows
  bool byKeys;  // Add Plot by Shift+Insert and the question answered by Alt+P; else the mouse
  GiveUp giveUp;
};

void PrintTo(const OnePartRoad& r, std::ostream* out) { *out << r.name; }

const OnePartRoad kOnePartRoads[] = {
    {"CeramicMouseEsc", kCeramic, false, GiveUp::EscOnChooser},
    {"CeramicKeysEsc", kCeramic, true, GiveUp::EscOnChooser},
    {"TantalumMouseEsc", kTantalum, false, GiveUp::EscOnChooser},
    {"TantalumKeysDone", kTantalum, true, GiveUp::DonePlotted},
    {"FilmKeysEsc", kFilm, true, GiveUp::EscOnChooser},
    {"FilmMouseDone", kFilm, false, GiveUp::DonePlotted},
    {"CeramicMouseDone", kCeramic, false, GiveUp::DonePlotted},
};

class AddPlotGivenUpTest : public AddPlotRoads,
                           public ::testing::WithParamInterface<OnePartRoad> {};

TEST_P(AddPlotGivenUpTest, AOnePartPlotComesBackAsItWasAllOfIt) {
  const OnePartRoad road = GetParam();
  const PartWindow w = road.window;
  Accept();
  PrintIntoFile();
  auto title = std::make_shared<std::string>();
  auto page = std::make_shared<std::string>();
  auto part = std::make_shared<std::string>();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 1);
  person.Then("graph of one part", GraphBack(w), [title, part] {
    *part = lunor::PN(1);
    *title = frmGraph().lblTitle.Caption();
    EXPECT_EQ(title->rfind(lunor::PN(1), 0), 0u) << *title;
    Type(Qt::Key_F2);  // Print Z/R
  });
  person.Then("printed before", [this] { return NoBox() && Printed(); }, [this, page, road] {
    *page = TakePrintout("before").text;
    EXPECT_EQ(page->find("Multiple Parts"), std::string::npos) << *page;
    if (road.byKeys) {
      Type(Qt::Key_Insert, Qt::ShiftModifier);
    } else {
      AddPlot();
    }
  });
  person.Then("what to compare", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); }, [road] {
    EXPECT_EQ(lunor::frmPlots().Caption(), "Multiple Plot Method Selection");
    if (road.byKeys) {
      Type(Qt::Key_P, Qt::AltModifier);  // "Multiple &Pieces at same DC bias ..."
    } else {
      Click(lunor::frmPlots().chkPlot(0));
    }
  });
  person.Then("chooser for the added part", [] { return NoBox() && HasKeyboard(frmCapType()); },
              [w, road] {
                EXPECT_EQ(frmCapType().Caption(), "For additional plot selection.");
                if (road.giveUp == GiveUp::EscOnChooser) {
                  Type(Qt::Key_Escape);
                } else {
                  Click(w.open());
                }
              });
  if (road.giveUp == GiveUp::DonePlotted) {
    person.Then("the window with the plotted part", WindowUp(w), [w, road, part] {
      // Only the plotted part chosen, as the window shows it.
      const std::vector<std::string> chosen = PartsOfSelectedEntries(w);
      ASSERT_EQ(chosen, std::vector<std::string>{*part});
      PressDone(w, road.byKeys ? DoneBy::EnterKey : DoneBy::Button);
    });
  }
  person.Then("graph as it was", GraphBack(w), [title] {
    EXPECT_EQ(Plotted(), std::vector<std::string>{lunor::PN(1)});
    EXPECT_EQ(frmGraph().lblTitle.Caption(), *title);
    EXPECT_FALSE(frmGraph().lstMult.Visible());
    EXPECT_FALSE(frmGraph().mnuDelPlot.Visible());
    Type(Qt::Key_F2);
  });
  person.Then("printed after", [this] { return NoBox() && Printed(); }, [this, page] {
    EXPECT_EQ(TakePrintout("after").text, *page);
    Type(Qt::Key_B, Qt::ControlModifier);  // Bias Change > Custom
  });
  person.Then("the bias asked", InputBoxReady, [] { AnswerInputBox("1"); });
  person.Then("the plot at the new bias", [] { return NoBox() && lunor::BiasV(1) == 1.0f; }, [] {
    const std::string now = frmGraph().lblTitle.Caption();
    EXPECT_EQ(now.rfind(lunor::PN(1), 0), 0u) << now;
    Type(Qt::Key_Insert, Qt::ShiftModifier);
  });
  // The next Add Plot asks again what to compare; Esc leaves the question.
  person.Then("asked again", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); }, [] {
    EXPECT_EQ(lunor::frmPlots().Caption(), "Multiple Plot Method Selection");
    Type(Qt::Key_Escape);
  });
  person.Then("the graph, to end", [] {
    return NoBox() && HasKeyboard(frmGraph()) && !OnScreen(lunor::frmPlots());
  }, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, AddPlotGivenUpTest, ::testing::ValuesIn(kOnePartRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
