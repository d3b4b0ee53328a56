// Done in a part window with nothing picked anew, in each family and on each way back from the
// graph (Esc, Choose Another, Run Another, Add Plot): with the plotted part highlighted it
// brings the graph back as it was (after Add Plot without the added plot); with nothing
// highlighted it does nothing and says nothing, the window staying as it is; picking the part
// again and Done then brings the graph back. And the ceramic window the chooser opens for the
// first time after a part given on the command line: its first style, nothing highlighted;
// Done does nothing until the part's own style, dielectric and voltage show it highlighted.
// Clicks on the controls and menus where they are on screen, keys into the window with the
// keyboard; every road ends the program the normal way.
#include <QApplication>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

enum class Back { EscFromGraph, ChooseAnother, RunAnother, AddPlot };

struct DoneCase {
  const char* name;
  PartWindow family;
  Back back;
};

void PrintTo(const DoneCase& c, std::ostream* out) { *out << c.name; }

const DoneCase kCases[] = {
    {"CeramicEsc", kCeramic, Back::EscFromGraph},
    {"CeramicChooseAnother", kCeramic, Back::ChooseAnother},
    {"CeramicRunAnother", kCeramic, Back::RunAnother},
    {"CeramicAddPlot", kCeramic, Back::AddPlot},
    {"TantalumEsc", kTantalum, Back::EscFromGraph},
    {"TantalumChooseAnother", kTantalum, Back::ChooseAnother},
    {"TantalumRunAnother", kTantalum, Back::RunAnother},
    {"TantalumAddPlot", kTantalum, Back::AddPlot},
    {"FilmEsc", kFilm, Back::EscFromGraph},
    {"FilmChooseAnother", kFilm, Back::ChooseAnother},
    {"FilmRunAnother", kFilm, Back::RunAnother},
    {"FilmAddPlot", kFilm, Back::AddPlot},
};

class DoneWithNothingNewTest : public PartWindowRoadTest {
protected:
  static std::function<bool()> WindowWithKeyboard(const PartWindow& w) {
    return [w] { return NoBox() && OnScreen(w.window()) && HasKeyboard(w.window()); };
  }
  static std::function<bool()> GraphWithKeyboard(const PartWindow& w) {
    return [w] { return GraphBack(w)() && HasKeyboard(frmGraph()); };
  }
  static void ChooseMenu(const vb::Menu& title, const vb::Menu& item) {
    ChooseMenuOf(frmGraph(), title, item);
  }
  // From the graph (which has the keyboard) back towards the family's window by `back`.
  static void LeaveTheGraph(Back back) {
    switch (back) {
      case Back::EscFromGraph:
        Type(Qt::Key_Escape);
        return;
      case Back::RunAnother:
        ChooseMenu(frmGraph().File, frmGraph().mnuRunSame);
        return;
      case Back::ChooseAnother:
        ChooseMenu(frmGraph().File, frmGraph().mnuRunAnother);
        return;
      case Back::AddPlot:
        ChooseMenu(frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
        return;
    }
  }
  // The rest of a road through the chooser: the question what to compare (Add Plot, first
  // time), then the family's button.
  static void OnThroughTheChooser(Person& person, const DoneCase& c, const std::string& step) {
    const PartWindow w = c.family;
    if (c.back == Back::AddPlot) {
      person.Then(step + ": the question what to compare, if asked", [] {
        return OnScreen(lunor::frmPlots()) || (NoBox() && HasKeyboard(frmCapType()));
      }, [] {
        if (OnScreen(lunor::frmPlots())) Click(lunor::frmPlots().chkPlot(0));
      });
    }
    if (c.back == Back::AddPlot || c.back == Back::ChooseAnother) {
      person.Then(step + ": the chooser", [] { return NoBox() && HasKeyboard(frmCapType()); },
                  [w] { Click(w.open()); });
    }
  }
};

class DoneOnEveryRoadTest : public DoneWithNothingNewTest,
                            public ::testing::WithParamInterface<DoneCase> {};

TEST_P(DoneOnEveryRoadTest, TheGraphComesBackOnlyWithThePlottedPartHighlighted) {
  const DoneCase c = GetParam();
  const PartWindow w = c.family;
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 3);
  std::string plotted;
  person.Then("the graph of one part", GraphWithKeyboard(w), [&] {
    ASSERT_EQ(lunor::PieceCount, 1);
    plotted = lunor::PN(1);
    LeaveTheGraph(c.back);
  });
  OnThroughTheChooser(person, c, "first way back");
  person.Then("the window with the plotted part highlighted", WindowWithKeyboard(w), [w] {
    EXPECT_EQ(ShownSelected(w.list()), std::set<int>{0});
    Click(w.done());
  });
  person.Then("the graph as it was", GraphWithKeyboard(w), [&] {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_EQ(lunor::PN(1), plotted);
    LeaveTheGraph(c.back);
  });
  OnThroughTheChooser(person, c, "second way back");
  person.Then("the window again", WindowWithKeyboard(w), [w] {
    // The plotted part taken away from the highlight: nothing is highlighted.
    ClickEntry(w.list(), 0, Qt::ControlModifier);
    ASSERT_EQ(ShownSelected(w.list()), std::set<int>{});
    Click(w.done());
    EXPECT_TRUE(OnScreen(w.window())) << "Done with nothing highlighted leaves the window";
    EXPECT_FALSE(OnScreen(frmGraph()));
  });
  person.Then("the window as it was, nothing said", WindowWithKeyboard(w), [w] {
    EXPECT_EQ(ShownSelected(w.list()), std::set<int>{});
    ClickEntry(w.list(), 0);  // the plotted part found again
    Click(w.done());
  });
  person.Then("the graph as it was once more", GraphWithKeyboard(w), [&] {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_EQ(lunor::PN(1), plotted);
    ChooseMenu(frmGraph().File, frmGraph().mnuFileExit);
  });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, DoneOnEveryRoadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A part given on the command line, Esc, Esc and the chooser's ceramic button: the window opens
// at its first style, dielectric and voltage, where the plotted part is not listed.
TEST_F(DoneWithNothingNewTest, TheCeramicWindowOpenedAnewShowsItsFirstStyle) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("the graph of the part given", GraphWithKeyboard(kCeramic),
              [] { Type(Qt::Key_Escape); });
  person.Then("the ceramic window at the part's style", WindowWithKeyboard(kCeramic), [] {
    EXPECT_EQ(ShownSelected(kCeramic.list()).size(), 1u) << "the part highlighted";
    Type(Qt::Key_Escape);
  });
  person.Then("the chooser", [] { return NoBox() && HasKeyboard(frmCapType()); },
              [] { Type(Qt::Key_C, Qt::AltModifier); });
  person.Then("the ceramic window at its first style", WindowWithKeyboard(kCeramic), [] {
    lunor::frmCermCVDForm& cerm = lunor::frmCermCVD();
    EXPECT_TRUE(cerm.CerStyleBut(1).Value());
    EXPECT_EQ(cerm.CerStyleBut(1).Caption(), "C0402");
    EXPECT_TRUE(cerm.CermBody(0).Value());
    EXPECT_TRUE(cerm.CeVolt(3).Value());
    EXPECT_EQ(ShownSelected(kCeramic.list()), std::set<int>{});
    Click(kCeramic.done());
    EXPECT_TRUE(OnScreen(cerm)) << "Done with nothing highlighted leaves the window";
    EXPECT_FALSE(OnScreen(frmGraph()));
    // The part's own style, dielectric and voltage: the list shows it highlighted.
    vb::Integer style = -1;
    for (vb::Integer i = 0; i <= cerm.CerStyleBut.UBound(); ++i) {
      if (cerm.CerStyleBut(i).Caption() == "C0805") style = i;
    }
    ASSERT_GE(style, 0);
    Click(cerm.CerStyleBut(style));
    Click(cerm.CermBody(1));  // X7R
    Click(cerm.CeVolt(7));    // 50 WVDC
  });
  person.Then("the part highlighted again", [] {
    return WindowWithKeyboard(kCeramic)() && ShownSelected(kCeramic.list()).size() == 1;
  }, [] { Click(kCeramic.done()); });
  person.Then("the graph as it was", GraphWithKeyboard(kCeramic), [] {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
    ChooseMenu(frmGraph().File, frmGraph().mnuFileExit);
  });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
