// The ceramic window lists the parts of the style, dielectric and voltage it shows, for every
// button pressed, on every road into it: the lists a fresh start gives for each dielectric and
// voltage of the window's style (and of another style) are the lists it gives after Add Plot,
// after Choose Another and after Start Over from a plot of another family, and no message blames
// the data file on the way.
#include <QApplication>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmCermCVD;
using lunor::frmGraph;

// What the window shows after a press: its style, dielectric and voltage, and its list.
using Lists = std::vector<std::string>;

std::string Shown() {
  lunor::frmCermCVDForm& w = frmCermCVD();
  std::string shown = w.CerStyleBut(lunor::StyleIdx).Caption() + " " +
                      w.CermBody(lunor::BodyIdx).Caption() + " " +
                      w.CeVolt(lunor::VoltIdx).Caption() + ":";
  for (vb::Integer i = 0; i < w.lstCapList.ListCount(); ++i) shown += " " + w.lstCapList.List(i);
  return shown;
}

class CeramicWindowListsTest : public PartWindowRoadTest {
protected:
  // Every dielectric the shown style offers pressed in turn, and under each every voltage it
  // offers, each list read as it shows; then the same after pressing the style `other`.
  static void PressEveryButton(Person& person, std::shared_ptr<Lists> read) {
    person.Then("the ceramic window with the keyboard", [] {
      return NoBox() && OnScreen(frmCermCVD()) && HasKeyboard(frmCermCVD()) &&
             frmCermCVD().lstCapList.ListCount() > 0;
    }, [read] {
      lunor::frmCermCVDForm& w = frmCermCVD();
      read->push_back(Shown());
      for (const char* style : {"", "C0805"}) {
        if (*style) {
          for (vb::Integer i = 0; i <= w.CerStyleBut.UBound(); ++i) {
            if (w.CerStyleBut.Exists(i) && w.CerStyleBut(i).Caption() == style) {
              Click(w.CerStyleBut(i));
            }
          }
          read->push_back(Shown());
        }
        for (vb::Integer d = 0; d <= lunor::frmCermCVDForm::kLastBody; ++d) {
          if (!w.CermBody(d).Enabled()) continue;
          Click(w.CermBody(d));
          read->push_back(Shown());
          for (vb::Integer v = 0; v <= w.CeVolt.UBound(); ++v) {
            if (!w.CeVolt.Exists(v) || !w.CeVolt(v).Enabled() || !w.CeVolt(v).Visible()) continue;
            Click(w.CeVolt(v));
            read->push_back(Shown());
          }
        }
      }
      // Back to what the window first showed: C0402, C0G, 10 V.
      Click(w.CerStyleBut(1));
      Click(w.CermBody(0));
      Click(w.CeVolt(3));
    });
  }

  static void FromGraph(Person& person, const vb::Menu& title, const vb::Menu& item) {
    person.Then("the graph, for a menu", GraphReady,
                [&title, &item] { ChooseMenuOf(frmGraph(), title, item); });
  }
  static void PickFirst(Person& person, const PartWindow& w) {
    person.Then("the chooser", ChooserReady, [&w] { Click(w.open()); });
    person.Then(std::string("the ") + w.name + " window's parts",
                [&w] { return NoBox() && HasKeyboard(w.window()) && w.list().ListCount() > 0; },
                [&w] {
                  ClickEntry(w.list(), 0);
                  Click(w.done());
                });
    person.Then("the graph", GraphReady, [] {});
  }
  static void EndFromTheWindow(Person& person) {
    person.Then("the ceramic window, to quit", [] { return NoBox() && OnScreen(frmCermCVD()); },
                [] { Click(frmCermCVD().cmdQuitCVD); });
    person.Then("the quit question", [] { return OpenBox() != nullptr; },
                [] { Answer(QMessageBox::Ok); });
  }
};

using Road = void (*)(Person&);

struct Roads : CeramicWindowListsTest {
  // A ceramic part plotted, then Add Plot of another part through the chooser.
  static void AddPlot(Person& person) {
    PickFirst(person, kCeramic);
    FromGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
                [] { Click(lunor::frmPlots().chkPlot(0)); });
    person.Then("the chooser for the added plot", ChooserReady,
                [] { Click(lunor::frmCapType().cmdCerm); });
  }
  // A ceramic part plotted, a tantalum part in its place, then the chooser again.
  static void ChooseAnotherAfterTantalum(Person& person) {
    PickFirst(person, kCeramic);
    FromGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
    PickFirst(person, kTantalum);
    FromGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
    person.Then("the chooser", ChooserReady, [] { Click(lunor::frmCapType().cmdCerm); });
  }
  static void StartOverAfterFilm(Person& person) {
    PickFirst(person, kCeramic);
    FromGraph(person, frmGraph().File, frmGraph().mnuStartOver);
    PickFirst(person, kFilm);
    FromGraph(person, frmGraph().File, frmGraph().mnuStartOver);
    person.Then("the chooser", ChooserReady, [] { Click(lunor::frmCapType().cmdCerm); });
  }
};

struct ListsRoad {
  const char* name;
  Road road;
};

void PrintTo(const ListsRoad& r, std::ostream* out) { *out << r.name; }

class QtCeramicWindowListsTest : public CeramicWindowListsTest,
                                 public ::testing::WithParamInterface<ListsRoad> {};

TEST_P(QtCeramicWindowListsTest, EveryButtonListsWhatTheWindowShows) {
  Accept();
  auto fresh = std::make_shared<Lists>();
  auto again = std::make_shared<Lists>();
  Person person;
  PastTheSplash(person);
  // The window as a fresh start opens it, every button pressed; then back to the chooser.
  person.Then("the chooser", ChooserReady, [] { Click(lunor::frmCapType().cmdCerm); });
  PressEveryButton(person, fresh);
  person.Then("the window as it first showed", [] {
    return NoBox() && HasKeyboard(frmCermCVD()) && lunor::VoltIdx == 3;
  }, [] { Type(Qt::Key_Escape); });
  GetParam().road(person);
  PressEveryButton(person, again);
  EndFromTheWindow(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_GT(fresh->size(), 10u);
  EXPECT_EQ(*again, *fresh);
}

INSTANTIATE_TEST_SUITE_P(Roads, QtCeramicWindowListsTest,
                         ::testing::Values(ListsRoad{"AddPlot", Roads::AddPlot},
                                           ListsRoad{"ChooseAnotherAfterTantalum",
                                                     Roads::ChooseAnotherAfterTantalum},
                                           ListsRoad{"StartOverAfterFilm",
                                                     Roads::StartOverAfterFilm}),
                         [](const ::testing::TestParamInfo<ListsRoad>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qttest
