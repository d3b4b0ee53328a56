// Where the next part a person picks goes, on each way from the graph back to the part windows,
// in the three families: Add Plot fills the slot it opened; Choose Another and Run Another show
// the plotted parts highlighted, keep them and add the parts picked anew, or replace the
// selected part when the person keeps none; Start Over begins a new plot. A damaged record is
// refused before any slot changes, and one Done places a part number once. Mouse clicks on the
// controls and menus where they are on screen; every road ends the program the normal way.
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/SpiceMain_Varaibles.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/MenuRows.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/Strings.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "support/records.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

class NextSlotTest : public PartWindowRoadTest {
protected:
  static std::function<bool()> ChooserBack(const std::string& caption) {
    return [caption] {
      return NoBox() && OnScreen(frmCapType()) && frmCapType().Caption() == caption;
    };
  }

  // The highlighted entries of a list.
  static std::vector<vb::Integer> Highlighted(const vb::ListBox& list) {
    std::vector<vb::Integer> out;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) out.push_back(i);
    }
    return out;
  }

  // An item of a graph menu, chosen with the mouse.
  static void ChooseMenu(const vb::Menu& title, const vb::Menu& item) {
    ChooseMenuOf(frmGraph(), title, item);
  }

  // The normal end from the graph: File > Exit, and OK to the question.
  static void ExitFromTheGraph(Person& person) {
    person.Then("graph on screen to leave", [] { return NoBox() && OnScreen(frmGraph()); },
                [] { ChooseMenu(frmGraph().File, frmGraph().mnuFileExit); });
    person.Then("the quit question", [] { return OpenBox() != nullptr; }, [] {
      EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
      Answer(QMessageBox::Ok);
    });
  }

  // Mult Plots > Add Plot.
  static void AddPlot() { ChooseMenu(frmGraph().mnuAddDelete, frmGraph().mnuAddPlot); }
};

class NextSlotInFamilyTest : public NextSlotTest,
                             public ::testing::WithParamInterface<PartWindow> {};

// Add Plot while the window still highlights the part plotted before: the part picked anew
// fills the slot Add Plot opened, and no empty slot is left behind. Done with nothing new
// closes that slot again.
TEST_P(NextSlotInFamilyTest, AddPlotFillsTheSlotItOpened) {
  const PartWindow w = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 1, 3);
  std::vector<std::string> plotted;
  person.Then("graph of one part", GraphBack(w), [&] {
    plotted = Plotted();
    ASSERT_EQ(plotted.size(), 1u);
    AddPlot();
  });
  person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
              [] { Click(lunor::frmPlots().chkPlot(0)); });  // several parts
  person.Then("chooser for the added plot", ChooserBack("For additional plot selection."),
              [w] { Click(w.open()); });
  person.Then("the window with the plotted part highlighted", WindowBack(w), [w] {
    EXPECT_EQ(Highlighted(w.list()), std::vector<vb::Integer>{0});
    ClickEntry(w.list(), 1, Qt::ControlModifier);
    Click(w.done());
  });
  person.Then("graph of two parts", GraphBack(w), [&] {
    const std::vector<std::string> now = Plotted();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], plotted[0]);
    EXPECT_NE(now[1], now[0]);
    EXPECT_EQ(Legend(), now);
    ExpectEverySlotCalculated();
    plotted = now;
    AddPlot();  // the plot compares parts already: no question
  });
  person.Then("chooser for another added plot", ChooserBack("For additional plot selection."),
              [w] { Click(w.open()); });
  person.Then("the window with both highlighted", WindowBack(w), [w] {
    EXPECT_EQ(Highlighted(w.list()), (std::vector<vb::Integer>{0, 1}));
    Click(w.done());
  });
  person.Then("graph as it was", GraphBack(w), [&] {
    EXPECT_EQ(Plotted(), plotted);
    EXPECT_EQ(Legend(), plotted);
    EXPECT_EQ(lunor::PcSel, 2);
    ExpectEverySlotCalculated();
    AddPlot();
  });
  person.Then("chooser for a third part", ChooserBack("For additional plot selection."),
              [w] { Click(w.open()); });
  person.Then("the window for a third part", WindowBack(w), [w] {
    ClickEntry(w.list(), 2, Qt::ControlModifier);
    Click(w.done());
  });
  person.Then("graph of three parts", GraphBack(w), [&] {
    const std::vector<std::string> now = PlottedKeepingFirst(plotted, 2, 3);
    EXPECT_EQ(Legend(), now);
    ExpectEverySlotCalculated();
  });
  ExitFromTheGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Choose Another and Run Another show the plotted parts highlighted: a part picked beside them
// is added; a part picked alone replaces the selected one. Start Over begins a plot of the
// part picked then, with nothing highlighted.
TEST_P(NextSlotInFamilyTest, ChooseAnotherRunAnotherAndStartOver) {
  const PartWindow w = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, w, 2, 4, Qt::ShiftModifier);
  std::vector<std::string> plotted;
  person.Then("graph of two parts", GraphBack(w), [&] {
    plotted = Plotted();
    ASSERT_EQ(plotted.size(), 2u);
    ChooseMenu(frmGraph().File, frmGraph().mnuRunAnother);
  });
  person.Then("chooser after Choose Another", [] { return NoBox() && OnScreen(frmCapType()); },
              [w] { Click(w.open()); });
  person.Then("the window with both parts highlighted", WindowBack(w), [w] {
    EXPECT_EQ(Highlighted(w.list()), (std::vector<vb::Integer>{0, 1}));
    ClickEntry(w.list(), 2, Qt::ControlModifier);
    Click(w.done());
  });
  person.Then("graph with the part added", GraphBack(w), [&] {
    const std::vector<std::string> now = PlottedKeepingFirst(plotted, 2, 3);
    EXPECT_EQ(Legend(), now);
    EXPECT_EQ(lunor::PcSel, 3);
    ExpectEverySlotCalculated();
    plotted = now;
    ChooseMenu(frmGraph().File, frmGraph().mnuRunSame);
  });
  person.Then("the window after Run Another", WindowBack(w), [w] {
    EXPECT_EQ(Highlighted(w.list()), (std::vector<vb::Integer>{0, 1, 2}));
    ClickEntry(w.list(), 3);  // this part alone
    Click(w.done());
  });
  person.Then("graph with the selected part replaced", GraphBack(w), [&] {
    const std::vector<std::string> now = PlottedKeepingFirst(plotted, 2, 3);
    EXPECT_EQ(std::set<std::string>(now.begin(), now.end()).count(plotted[2]), 0u);
    EXPECT_EQ(Legend(), now);
    ExpectEverySlotCalculated();
    plotted = now;
    ChooseMenu(frmGraph().File, frmGraph().mnuStartOver);
  });
  person.Then("chooser after Start Over", ChooserBack("Choose Type"), [w] { Click(w.open()); });
  person.Then("the window with nothing highlighted", WindowBack(w), [w] {
    EXPECT_EQ(Highlighted(w.list()), std::vector<vb::Integer>{});
    ClickEntry(w.list(), 1);
    Click(w.done());
  });
  person.Then("graph of a new plot", GraphBack(w), [&] {
    const std::vector<std::string> now = Plotted();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0], plotted[1]);
    EXPECT_EQ(lunor::MultiPlotMode, 0);
    ExpectEverySlotCalculated();
  });
  ExitFromTheGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PartWindows, NextSlotInFamilyTest, ::testing::ValuesIn(kPartWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The film window refuses a damaged record before it opens a slot for it: the part plotted
// stays alone on the graph, which the next Done shows again.
TEST_F(NextSlotTest, FilmRefusesADamagedRecordBeforeItsSlotOpens) {
  const PartWindow w = kFilm;
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser on screen", [] { return OnScreen(frmCapType()); }, [w] { Click(w.open()); });
  // The record behind the second entry is damaged in the data file; another voltage and back
  // lists the parts again from the file.
  vb::Integer original = -1;
  std::string damaged;
  person.Then("the window lists parts",
              [w] { return OnScreen(w.window()) && w.list().ListCount() >= 2; }, [&] {
                lunor::frmFilmForm& film = lunor::frmFilm();
                damaged = lunor::FilmList(2).Description.str();
                const std::string path = appPath_ + lunor::FilePath;
                std::vector<lunor::FilmDataRecord> records =
                    lunor::testing::ReadRecordFile<lunor::FilmDataRecord>(path);
                bool found = false;
                for (lunor::FilmDataRecord& r : records) {
                  if (r.Description.str() != damaged) continue;
                  r.CapacitancePF = 0;
                  found = true;
                }
                ASSERT_TRUE(found) << damaged;
                lunor::testing::PutRecordFile(path, records);
                original = lunor::FilmVoltIdx;
                vb::Integer other = -1;
                for (vb::Integer v = film.ckVdc.LBound(); v <= film.ckVdc.UBound(); ++v) {
                  if (v != original && film.ckVdc(v).Visible() && film.ckVdc(v).Enabled()) {
                    other = v;
                    break;
                  }
                }
                ASSERT_GE(other, 0) << "one voltage only";
                Click(film.ckVdc(other));
              });
  person.Then("the other voltage listed", [&] { return lunor::FilmVoltIdx != original; },
              [&] { Click(lunor::frmFilm().ckVdc(original)); });
  person.Then("the parts listed again",
              [&] { return lunor::FilmVoltIdx == original && w.list().ListCount() >= 2; },
              [w, &damaged] {
                ASSERT_EQ(lunor::FilmList(2).Description.str(), damaged);
                ClickEntry(w.list(), 0);
                Click(w.done());
              });
  std::vector<std::string> plotted;
  person.Then("graph of one part", GraphBack(w), [&] {
    plotted = Plotted();
    ASSERT_EQ(plotted.size(), 1u);
    ChooseMenu(frmGraph().File, frmGraph().mnuRunAnother);
  });
  person.Then("chooser after Choose Another", [] { return NoBox() && OnScreen(frmCapType()); },
              [w] { Click(w.open()); });
  person.Then("the window with the plotted part highlighted", WindowBack(w), [w] {
    EXPECT_EQ(Highlighted(w.list()), std::vector<vb::Integer>{0});
    ClickEntry(w.list(), 1, Qt::ControlModifier);  // the damaged record
    Click(w.done());
  });
  person.Then("the damaged record refused", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Damaged data file");
    Answer(QMessageBox::Ok);
  });
  person.Then("the window still there", [w] { return NoBox() && OnScreen(w.window()); }, [&] {
    EXPECT_EQ(Plotted(), plotted);
    ClickEntry(w.list(), 0);
    Click(w.done());
  });
  person.Then("graph as it was", GraphBack(w), [&] {
    EXPECT_EQ(Plotted(), plotted);
    ExpectEverySlotCalculated();
  });
  ExitFromTheGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Ten picks in the ceramic window's first list (C0402, C0G, 10 V), where listed parts rated
// for other voltages give the same part number once the 10 V code is in place: each part
// number is plotted once, in list order.
TEST_F(NextSlotTest, OneDonePlacesAPartNumberOnce) {
  const PartWindow w = kCeramic;
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser on screen", [] { return OnScreen(frmCapType()); }, [w] { Click(w.open()); });
  std::vector<std::string> expected;
  person.Then("the window lists parts",
              [w] { return OnScreen(w.window()) && w.list().ListCount() >= 10; }, [&] {
                lunor::frmCermCVDForm& cerm = lunor::frmCermCVD();
                ASSERT_EQ(vb::Trim(cerm.CerStyleBut(lunor::StyleIdx).Caption()), "C0402");
                const std::string code = vb::Trim(cerm.lblVlt(lunor::VoltIdx).Caption());
                // Each entry reads "capacitance - part number"; the window puts the chosen
                // voltage's code in the part number's eleventh character.
                std::set<std::string> seen;
                for (vb::Integer i = 0; i < 10; ++i) {
                  const std::string entry = w.list().List(i);
                  std::string pn = vb::Trim(entry.substr(entry.find(" - ") + 3));
                  pn.replace(10, 1, code);
                  if (seen.insert(pn).second) expected.push_back(pn);
                }
                ASSERT_LT(expected.size(), 10u) << "the list repeats no part number";
                ClickEntry(w.list(), 0);
                // The tenth entry lies below the list's fold: scrolled to, then Shift-clicked.
                auto* shown = WidgetOf<QListWidget>(w.list());
                ASSERT_NE(shown, nullptr);
                shown->scrollToItem(shown->item(9));
                ClickEntry(w.list(), 9, Qt::ShiftModifier);
                EXPECT_EQ(Highlighted(w.list()).size(), 10u);
                Click(w.done());
              });
  person.Then("graph of each part once", GraphBack(w), [&] {
    EXPECT_EQ(Plotted(), expected);
    EXPECT_EQ(Legend(), expected);
    ExpectEverySlotCalculated();
  });
  ExitFromTheGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
