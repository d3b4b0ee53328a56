// The chooser's caption on every road into it, as its window shows it: "For additional plot
// selection." while the part picked there is to fill the plot Add Plot opened (Add Plot itself,
// and Esc from a part window or the batch window on the way to that part); "Choose Type" on every
// other road (the start, Choose Another, Esc from a part window, the batch window, Esc from the
// graph and on from the part window, Start Over), whatever the chooser read before. Mouse clicks
// on the controls and menus where they are on screen, keys into the window that has the
// keyboard; the road ends the program the normal way.
#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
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

constexpr const char* kChoose = "Choose Type";
constexpr const char* kAdding = "For additional plot selection.";

class ChooserCaptionTest : public PartWindowRoadTest {
protected:
  // The chooser on screen with the keyboard; the caption is checked where its window shows it.
  static std::function<bool()> ChooserWithKeyboard() {
    return [] { return NoBox() && OnScreen(frmCapType()) && HasKeyboard(frmCapType()); };
  }
  static void ExpectCaption(const std::string& step, const char* caption) {
    EXPECT_EQ(ViewOf(frmCapType()).Outer()->windowTitle().toStdString(), caption) << step;
    EXPECT_EQ(frmCapType().Caption(), caption) << step;
  }
  // A step at the chooser: its caption read, then `act`.
  static void AtTheChooser(Person& person, const std::string& step, const char* caption,
                           std::function<void()> act) {
    person.Then(step, ChooserWithKeyboard(), [step, caption, act] {
      ExpectCaption(step, caption);
      act();
    });
  }
  // A part window on screen with the keyboard.
  static std::function<bool()> WindowWithKeyboard(const PartWindow& w) {
    return [w] { return NoBox() && OnScreen(w.window()) && HasKeyboard(w.window()); };
  }
  static std::function<bool()> GraphWithKeyboard() {
    return [] { return NoBox() && OnScreen(frmGraph()) && HasKeyboard(frmGraph()); };
  }
  static void ChooseMenu(const vb::Menu& title, const vb::Menu& item) {
    ChooseMenuOf(frmGraph(), title, item);
  }
  static void AddPlot() { ChooseMenu(frmGraph().mnuAddDelete, frmGraph().mnuAddPlot); }
  // Alt+M opens the batch window; Alt+Q there goes back to the chooser.
  static void ThroughTheBatchWindow(Person& person, const std::string& step) {
    person.Then(step, [] { return NoBox() && HasKeyboard(lunor::frmExcel()); },
                [] { Type(Qt::Key_Q, Qt::AltModifier); });
  }
  // After Add Plot: the question what to compare, when the plot compares nothing yet, answered
  // with several parts.
  static void AnswerTheQuestionIfAsked(Person& person, const std::string& step) {
    person.Then(step, [] { return OnScreen(lunor::frmPlots()) || ChooserWithKeyboard()(); }, [] {
      if (OnScreen(lunor::frmPlots())) Click(lunor::frmPlots().chkPlot(0));
    });
  }
  // Picks entry `row` of the window's list alone and presses Done.
  static void PickAlone(const PartWindow& w, int row) {
    ClickEntry(w.list(), row);
    Click(w.done());
  }
};

TEST_F(ChooserCaptionTest, EveryRoadIntoTheChooser) {
  Accept();
  Person person;
  PastTheSplash(person);
  AtTheChooser(person, "the chooser at the start", kChoose, [] { Click(kCeramic.open()); });
  person.Then("the ceramic window lists parts", [] {
    return WindowWithKeyboard(kCeramic)() && kCeramic.list().ListCount() >= 3;
  }, [] { PickAlone(kCeramic, 0); });

  // Add Plot; Esc from each family's window keeps the chooser for the added plot.
  person.Then("the graph of one part", GraphWithKeyboard(), [] { AddPlot(); });
  person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
              [] { Click(lunor::frmPlots().chkPlot(0)); });
  AtTheChooser(person, "the chooser after Add Plot", kAdding, [] { Click(kTantalum.open()); });
  person.Then("the tantalum window", WindowWithKeyboard(kTantalum),
              [] { Type(Qt::Key_Escape); });
  AtTheChooser(person, "the chooser after Esc from the tantalum window, for the added plot",
               kAdding, [] { Click(kFilm.open()); });
  person.Then("the film window", WindowWithKeyboard(kFilm), [] { Type(Qt::Key_Escape); });
  AtTheChooser(person, "the chooser after Esc from the film window, for the added plot", kAdding,
               [] { Type(Qt::Key_M, Qt::AltModifier); });
  ThroughTheBatchWindow(person, "the batch window opened for the added plot");
  AtTheChooser(person, "the chooser after the batch window, for the added plot", kAdding,
               [] { Click(kCeramic.open()); });
  person.Then("the ceramic window for the added plot", WindowWithKeyboard(kCeramic), [] {
    ClickEntry(kCeramic.list(), 1, Qt::ControlModifier);
    Click(kCeramic.done());
  });

  // Choose Another after Add Plot: the part picked now is no added plot.
  person.Then("the graph of two parts", GraphWithKeyboard(), [] {
    EXPECT_EQ(lunor::PieceCount, 2);
    ChooseMenu(frmGraph().File, frmGraph().mnuRunAnother);
  });
  AtTheChooser(person, "the chooser after Choose Another", kChoose,
               [] { Click(kCeramic.open()); });
  person.Then("the ceramic window after Choose Another", WindowWithKeyboard(kCeramic),
              [] { Type(Qt::Key_Escape); });
  AtTheChooser(person, "the chooser after Esc from the ceramic window", kChoose,
               [] { Type(Qt::Key_M, Qt::AltModifier); });
  ThroughTheBatchWindow(person, "the batch window after Choose Another");
  AtTheChooser(person, "the chooser after the batch window", kChoose,
               [] { Click(kCeramic.open()); });
  person.Then("the ceramic window after the batch window", [] {
    return WindowWithKeyboard(kCeramic)() && kCeramic.list().ListCount() >= 3;
  }, [] { PickAlone(kCeramic, 2); });

  // Add Plot given up by Esc on the chooser, then Esc from the graph and on from the part
  // window: the chooser is for the plot as it stands.
  person.Then("the graph after the batch window", GraphWithKeyboard(), [] { AddPlot(); });
  AnswerTheQuestionIfAsked(person, "the question after the batch window, if asked");
  AtTheChooser(person, "the chooser after Add Plot again", kAdding,
               [] { Type(Qt::Key_Escape); });
  person.Then("the graph as it was", GraphWithKeyboard(), [] {
    EXPECT_EQ(lunor::PieceCount, 2);
    Type(Qt::Key_Escape);
  });
  person.Then("a part window after Esc from the graph", [] {
    return WindowWithKeyboard(kCeramic)();
  }, [] { Type(Qt::Key_Escape); });
  AtTheChooser(person, "the chooser after Esc from the graph and the part window", kChoose,
               [] { Click(kCeramic.open()); });
  person.Then("the ceramic window once more", WindowWithKeyboard(kCeramic),
              [] { PickAlone(kCeramic, 0); });

  // Add Plot, part numbers typed into the chooser's box (they join the plot after its parts),
  // then Choose Another.
  static vb::Integer plotted = 0;
  person.Then("the graph before part numbers are typed", GraphWithKeyboard(), [] {
    plotted = lunor::PieceCount;
    AddPlot();
  });
  AnswerTheQuestionIfAsked(person, "the question before part numbers are typed, if asked");
  AtTheChooser(person, "the chooser for the added plot, part numbers typed", kAdding, [] {
    Click(frmCapType().txtCommandLine);
    TypeText("C0805C104K5RAC");
    Type(Qt::Key_Tab);
  });
  person.Then("the graph of the part typed", [] {
    return GraphWithKeyboard()() && lunor::PieceCount == plotted + 1 &&
           lunor::PN(plotted + 1) == "C0805C104K5RAC";
  }, [] { ChooseMenu(frmGraph().File, frmGraph().mnuRunAnother); });
  AtTheChooser(person, "the chooser after part numbers typed and Choose Another", kChoose,
               [] { Click(kCeramic.open()); });
  person.Then("the ceramic window after part numbers typed", WindowWithKeyboard(kCeramic),
              [] { PickAlone(kCeramic, 1); });

  // Add Plot, a part picked, then Start Over.
  person.Then("the graph before Start Over", GraphWithKeyboard(), [] { AddPlot(); });
  AnswerTheQuestionIfAsked(person, "the question before Start Over, if asked");
  AtTheChooser(person, "the chooser for the added plot before Start Over", kAdding,
               [] { Click(kCeramic.open()); });
  person.Then("the ceramic window for the part added before Start Over",
              WindowWithKeyboard(kCeramic), [] {
                ClickEntry(kCeramic.list(), 2, Qt::ControlModifier);
                Click(kCeramic.done());
              });
  person.Then("the graph to start over", GraphWithKeyboard(),
              [] { ChooseMenu(frmGraph().File, frmGraph().mnuStartOver); });
  AtTheChooser(person, "the chooser after Start Over", kChoose, [] { Click(kCeramic.open()); });
  person.Then("the ceramic window after Start Over", WindowWithKeyboard(kCeramic),
              [] { PickAlone(kCeramic, 0); });
  person.Then("the graph to leave", GraphWithKeyboard(),
              [] { ChooseMenu(frmGraph().File, frmGraph().mnuFileExit); });
  person.Then("the quit question", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
    Answer(QMessageBox::Ok);
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
