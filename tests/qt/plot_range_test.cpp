// The plotted parts' normal temperature range, as a person meets it on the graph: the hottest
// and coldest items of Temp Adj. and the warning of a custom temperature outside the range.
// After a plot of one family (or of one range of a family), every road into a new plot leaves
// the range of the parts then plotted, never what the plot before left: Start Over, Choose
// Another and Run Another to a part window, Add Plot, the chooser's box, and the batch window
// and back.
#include <QApplication>
#include <QListWidget>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

// Parts of the catalogue by their normal ranges.
constexpr const char* kY5V = "C0402C105Z9VAC";           // ceramic, -10 to 85 °C
constexpr const char* kX7R = "C0805C104K5RAC";           // ceramic, -55 to 125 °C
constexpr const char* kPolymer = "W830A685M2R5ZT";       // tantalum polymer, -55 to 105 °C
constexpr const char* kTantalumPart = "W610C106M016AT";  // tantalum, -55 to 125 °C
constexpr const char* kPET = "YEX5.7_102K50";            // film, -55 to 100 °C
constexpr const char* kPEN = "ZEX5.7_102J50";            // film, -55 to 175 °C

class QtPlotRangeTest : public PartWindowRoadTest {
protected:
  // The first entry of the part window's list placed with Done.
  static void PickFirst(Person& person, const PartWindow& w) {
    person.Then(std::string("the ") + w.name + " window lists parts",
                [w] { return NoBox() && OnScreen(w.window()) && w.list().ListCount() > 0; },
                [w] {
                  ClickEntry(w.list(), 0);
                  Click(w.done());
                });
  }

  static void Custom(Person& person, int temperature, int low, int high) {
    person.Then("the graph of the new plot", GraphReady, [] {
      Type(Qt::Key_T, Qt::ControlModifier);  // Temp Adj.'s custom temperature
    });
    person.Then("the custom temperature's input box", InputBoxReady,
                [temperature] { AnswerInputBox(QString::number(temperature)); });
    person.Then("the warning", [] { return OpenBox() != nullptr; }, [low, high] {
      const std::string lo = std::to_string(low) + "\xC2\xB0" "C";
      const std::string hi = std::to_string(high) + "\xC2\xB0" "C";
      EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Temp <" + lo);
      EXPECT_EQ(OpenBox()->text().toStdString(),
                "Normal application temperature is from " + lo + "\nthrough " + hi +
                    ".  Beyond this range, the\napplications are not recommended.");
      Answer(QMessageBox::Ok);
    });
  }
};

// One road: the plot typed into the chooser's box at the start, the road from its graph to the
// graph of the new plot, and the new plot's parts and normal range.
struct RangeRoad {
  const char* name;
  const char* first;
  void (*road)(Person&);
  std::vector<std::string> parts;  // part numbers, or their first characters, slot 1 first
  int low, high;
};

void PrintTo(const RangeRoad& r, std::ostream* out) { *out << r.name; }

class QtPlotRangeRoadTest : public QtPlotRangeTest,
                            public ::testing::WithParamInterface<RangeRoad> {};

TEST_P(QtPlotRangeRoadTest, TempAdjNamesThePlottedPartsOwnRange) {
  const RangeRoad r = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", ChooserReady, [r] { TypeIntoTheBox(r.first); });
  person.Then("graph of the first plot", GraphReady, [] {});
  r.road(person);
  person.Then("graph of the new plot", GraphReady, [r] {
    std::string plotted;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) plotted += lunor::PN(s) + " ";
    ASSERT_EQ(lunor::PieceCount, static_cast<vb::Integer>(r.parts.size())) << plotted;
    for (std::size_t s = 0; s < r.parts.size(); ++s) {
      EXPECT_EQ(lunor::PN(static_cast<vb::Integer>(s + 1)).rfind(r.parts[s], 0), 0u) << plotted;
    }
    // The hottest and the coldest temperature Temp Adj. offers.
    EXPECT_EQ(frmGraph().mnuTempCk(0).Caption(), vb::CStr(r.high) + "\xB0" "C") << plotted;
    EXPECT_EQ(frmGraph().mnuTempCk(2).Caption(), vb::CStr(r.low) + "\xB0" "C") << plotted;
  });
  Custom(person, r.low - 1, r.low, r.high);
  person.Then("the graph at that temperature", GraphReady,
              [r] { EXPECT_EQ(lunor::TempC(1), r.low - 1); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The roads from the graph of the first plot to the graph of the new one.
struct Roads : QtPlotRangeTest {
  static void Leave(Person& person, const vb::Menu& item) {
    person.Then("the graph, to leave", GraphReady,
                [&item] { ChooseMenuOf(frmGraph(), frmGraph().File, item); });
  }
  // Start Over or Choose Another, then the first part the family's window lists.
  template <const PartWindow& w>
  static void StartOver(Person& person) {
    Leave(person, frmGraph().mnuStartOver);
    person.Then("the chooser", ChooserReady, [] { Click(w.open()); });
    PickFirst(person, w);
  }
  template <const PartWindow& w>
  static void ChooseAnother(Person& person) {
    Leave(person, frmGraph().mnuRunAnother);
    person.Then("the chooser", ChooserReady, [] { Click(w.open()); });
    PickFirst(person, w);
  }
  // Add Plot (the plot compares parts from now on), then the first part the window lists.
  template <const PartWindow& w>
  static void AddPlot(Person& person) {
    person.Then("the graph, to add a plot", GraphReady, [] {
      ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    });
    person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
                [] { Click(lunor::frmPlots().chkPlot(0)); });  // several parts
    person.Then("the chooser for the added plot", ChooserReady, [] { Click(w.open()); });
    PickFirst(person, w);
  }
  // Choose Another, then the batch window opened from the chooser and left; then the window.
  template <const PartWindow& w>
  static void BatchWindowAndBack(Person& person) {
    Leave(person, frmGraph().mnuRunAnother);
    person.Then("the chooser", ChooserReady, [] { Type(Qt::Key_M, Qt::AltModifier); });
    person.Then("the batch window with the keyboard",
                [] { return NoBox() && HasKeyboard(lunor::frmExcel()); },
                [] { Type(Qt::Key_Q, Qt::AltModifier); });
    person.Then("the chooser again",
                [] { return ChooserReady() && !OnScreen(lunor::frmExcel()); },
                [] { Click(w.open()); });
    PickFirst(person, w);
  }
  // Choose Another, then part numbers typed into the chooser's box.
  template <const char* const* typed>
  static void Box(Person& person) {
    Leave(person, frmGraph().mnuRunAnother);
    person.Then("the chooser", ChooserReady, [] { TypeIntoTheBox(*typed); });
  }
  // Delete Plot: the first plotted part unticked, the others kept.
  static void DeleteFirstPlot(Person& person) {
    person.Then("the graph, to delete a plot", GraphReady, [] {
      ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
    });
    person.Then("the plots to keep", [] { return NoBox() && OnScreen(lunor::frmPlots()); },
                [] {
                  Click(lunor::frmPlots().chkPlot(1));
                  Click(lunor::frmPlots().cmdCont);
                });
  }
  template <const char* const* typed>
  static void DeleteFirstPlotAfter(Person& person) {
    Box<typed>(person);
    DeleteFirstPlot(person);
  }
  // Run Another: the family's window again, where another series, dielectric or type is chosen
  // before its first part is placed.
  static void RunAnotherSeries(Person& person) {
    Leave(person, frmGraph().mnuRunSame);
    person.Then("the tantalum window", [] { return NoBox() && OnScreen(lunor::frmTantCase()); },
                [] {
                  vb::ListBox& series = lunor::frmTantCase().lstStyle;
                  for (vb::Integer i = 0; i < series.ListCount(); ++i) {
                    if (series.List(i).rfind("W610", 0) != 0) continue;
                    // Scrolled to, as a person scrolls the list, then clicked.
                    auto* list = WidgetOf<QListWidget>(series);
                    ASSERT_NE(list, nullptr);
                    list->scrollToItem(list->item(i));
                    return ClickEntry(series, i);
                  }
                  FAIL() << "no series W610";
                });
    person.Then("the W610 parts listed", [] {
      return NoBox() && lunor::frmTantCase().lstTaVals.ListCount() > 0 &&
             lunor::frmTantCase().lstTaVals.List(0).rfind("W610", 0) == 0;
    }, [] {
      ClickEntry(lunor::frmTantCase().lstTaVals, 0);
      Click(lunor::frmTantCase().cmdDone);
    });
  }
  static void RunAnotherDielectric(Person& person) {
    Leave(person, frmGraph().mnuRunSame);
    person.Then("the ceramic window", [] { return NoBox() && OnScreen(lunor::frmCermCVD()); },
                [] { Click(lunor::frmCermCVD().CermBody(1)); });  // X7R
    person.Then("the X7R parts listed", [] {
      return NoBox() && lunor::frmCermCVD().lstCapList.ListCount() > 0 &&
             lunor::frmCermCVD().lstCapList.List(0).find("R") != std::string::npos &&
             lunor::DielCode(lunor::Pc) == "R";
    }, [] {
      ClickEntry(lunor::frmCermCVD().lstCapList, 0);
      Click(lunor::frmCermCVD().cmdDoneCVD);
    });
  }
  static void RunAnotherType(Person& person) {
    Leave(person, frmGraph().mnuRunSame);
    person.Then("the film window", [] { return NoBox() && OnScreen(lunor::frmFilm()); },
                [] { Click(lunor::frmFilm().ckTyp(0)); });  // ZEX, PEN
    person.Then("the ZEX parts listed", [] {
      return NoBox() && lunor::frmFilm().lstCaps.ListCount() > 0 &&
             lunor::frmFilm().lstCaps.List(0).find("ZEX") != std::string::npos;
    }, [] {
      ClickEntry(lunor::frmFilm().lstCaps, 0);
      Click(lunor::frmFilm().cmdCont);
    });
  }
};

constexpr const char* kTantalumTyped = kTantalumPart;
constexpr const char* kY5VTyped = kY5V;
constexpr const char* kTwoCeramics = "C0402C105Z9VAC C0805C104K5RAC";
constexpr const char* kFilmTyped = kPEN;

INSTANTIATE_TEST_SUITE_P(
    Roads, QtPlotRangeRoadTest,
    ::testing::Values(
        // A tantalum part after a Y5V ceramic, on every road.
        RangeRoad{"StartOverToTantalumAfterY5V", kY5V, Roads::StartOver<kTantalum>, {"W"},
                  -55, 125},
        RangeRoad{"ChooseAnotherToTantalumAfterY5V", kY5V, Roads::ChooseAnother<kTantalum>,
                  {"W"}, -55, 125},
        RangeRoad{"AddPlotOfTantalumToY5V", kY5V, Roads::AddPlot<kTantalum>, {kY5V, "W"}, -10,
                  85},
        RangeRoad{"BatchWindowAndBackToTantalumAfterY5V", kY5V,
                  Roads::BatchWindowAndBack<kTantalum>, {"W"}, -55, 125},
        RangeRoad{"BoxToTantalumAfterY5V", kY5V, Roads::Box<&kTantalumTyped>, {kTantalumPart}, -55,
                  125},
        // A tantalum part after a PET film.
        RangeRoad{"ChooseAnotherToTantalumAfterPET", kPET, Roads::ChooseAnother<kTantalum>,
                  {"W"}, -55, 125},
        RangeRoad{"StartOverToTantalumAfterPET", kPET, Roads::StartOver<kTantalum>, {"W"},
                  -55, 125},
        // A ceramic part after a polymer tantalum.
        RangeRoad{"StartOverToCeramicAfterPolymer", kPolymer, Roads::StartOver<kCeramic>,
                  {"C"}, -55, 125},
        RangeRoad{"ChooseAnotherToCeramicAfterPolymer", kPolymer,
                  Roads::ChooseAnother<kCeramic>, {"C"}, -55, 125},
        RangeRoad{"AddPlotOfCeramicToPolymer", kPolymer, Roads::AddPlot<kCeramic>,
                  {kPolymer, "C"}, -55, 105},
        RangeRoad{"BoxToY5VAfterPolymer", kPolymer, Roads::Box<&kY5VTyped>, {kY5V}, -10, 85},
        // A ceramic part added to a Y5V ceramic.
        RangeRoad{"AddPlotOfCeramicToY5V", kY5V, Roads::AddPlot<kCeramic>, {kY5V, "C"}, -10,
                  85},
        // A film part after a Y5V ceramic and after a polymer tantalum.
        RangeRoad{"StartOverToFilmAfterY5V", kY5V, Roads::StartOver<kFilm>, {"Z"}, -55, 175},
        RangeRoad{"ChooseAnotherToFilmAfterY5V", kY5V, Roads::ChooseAnother<kFilm>, {"Z"},
                  -55, 175},
        RangeRoad{"AddPlotOfFilmToY5V", kY5V, Roads::AddPlot<kFilm>, {kY5V, "Z"}, -10, 85},
        RangeRoad{"BatchWindowAndBackToFilmAfterPolymer", kPolymer,
                  Roads::BatchWindowAndBack<kFilm>, {"Z"}, -55, 175},
        RangeRoad{"BoxToFilmAfterPolymer", kPolymer, Roads::Box<&kFilmTyped>, {kFilmTyped}, -55,
                  175},
        // Run Another: another range of the same family.
        RangeRoad{"RunAnotherToW610AfterPolymer", kPolymer, Roads::RunAnotherSeries, {"W610"},
                  -55, 125},
        RangeRoad{"RunAnotherToX7RAfterY5V", kY5V, Roads::RunAnotherDielectric, {"C"}, -55, 125},
        RangeRoad{"RunAnotherToPENAfterPET", kPET, Roads::RunAnotherType, {"ZEX"}, -55, 175},
        // A plot deleted: the range of the parts kept.
        RangeRoad{"DeletePlotOfY5VBesideX7R", kTantalumPart,
                  Roads::DeleteFirstPlotAfter<&kTwoCeramics>, {kX7R}, -55, 125},
        // Parts typed together: the range of them all, whichever comes first.
        RangeRoad{"BoxOfY5VAndX7R", kTantalumPart, Roads::Box<&kTwoCeramics>, {kY5V, kX7R}, -10,
                  85}),
    [](const ::testing::TestParamInfo<RangeRoad>& info) { return std::string(info.param.name); });

// The sweep of a plot follows from the parts on it, their families' ranges and the range
// Frequency Range chose for it, never from a part no longer on it: after Delete Plot (by its
// dialog, by the mouse, or Ctrl+Shift+Delete of the part the legend selects, by keys) of the part
// that widened the sweep, the parts kept are swept as they are alone after the same range (or
// on a fresh start without one); several C0G parts begin a plot at the C0G range, whatever the
// other ceramic parts' range is. Read as the graph's first and last frequencies, and the same
// parts typed after Start Over.
struct SweepRoad {
  const char* name;
  const char* first;               // typed into the chooser's box at the start
  void (*road)(Person&);           // from that graph to the plot read
  const char* alone;               // typed after Start Over: the parts as they should be swept
                                   // (a range chosen on the way is their family's now)
  float start, stop;               // Hz, the sweep both read
};

void PrintTo(const SweepRoad& r, std::ostream* out) { *out << r.name; }

class QtPlotSweepTest : public QtPlotRangeTest, public ::testing::WithParamInterface<SweepRoad> {
public:
  // Frequency Range: by the mouse the options clicked, else by keys (the start moved down
  // `down` times, Tab, the stop moved up `up` times), then Return.
  template <int start, int stop>
  static void RangeByMouse(Person& person) {
    person.Then("the graph, for the frequency range", GraphReady, [] {
      ChooseMenuOf(frmGraph(), frmGraph().mnuCHange, frmGraph().mnuFreqRnge);
    });
    person.Then("the frequency range", [] { return NoBox() && HasKeyboard(lunor::frmFreqRange()); },
                [] {
                  Click(lunor::frmFreqRange().LowF(start));
                  Click(lunor::frmFreqRange().HiF(stop));
                  Click(lunor::frmFreqRange().cmdReturn);
                });
    UntilGraph(person, "the graph swept anew", [] { return !OnScreen(lunor::frmFreqRange()); });
  }
  template <int down, int up>
  static void RangeByKeys(Person& person) {
    person.Then("the graph, for the frequency range", GraphReady,
                [] { Type(Qt::Key_F, Qt::ControlModifier); });
    person.Then("the frequency range", [] { return NoBox() && HasKeyboard(lunor::frmFreqRange()); },
                [] {
                  for (int i = 0; i < down; ++i) Type(Qt::Key_Down);
                  Type(Qt::Key_Tab);
                  for (int i = 0; i < up; ++i) Type(Qt::Key_Up);
                  Type(Qt::Key_R, Qt::AltModifier);
                });
    UntilGraph(person, "the graph swept anew", [] { return !OnScreen(lunor::frmFreqRange()); });
  }
  // Delete Plot from the menu: the first plot unticked, Continue.
  static void DeleteFirst(Person& person) {
    person.Then("the graph, to delete a plot", GraphReady, [] {
      ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
    });
    person.Then("the plots to keep", [] { return NoBox() && OnScreen(lunor::frmPlots()); }, [] {
      Click(lunor::frmPlots().chkPlot(1));
      Click(lunor::frmPlots().cmdCont);
    });
    UntilGraph(person, "the graph of the part kept", [] { return lunor::PieceCount == 1; });
  }
  // Up picks the first part of the legend, Ctrl+Shift+Delete deletes it.
  static void DeleteFirstByKeys(Person& person) {
    person.Then("the graph, to pick the first part", GraphReady, [] { Type(Qt::Key_Up); });
    person.Then("the first part picked", [] { return GraphReady() && lunor::PcSel == 1; }, [] {
      Type(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    });
    UntilGraph(person, "the graph of the part kept", [] { return lunor::PieceCount == 1; });
  }
  template <void (*before)(Person&), void (*after)(Person&)>
  static void Both(Person& person) {
    before(person);
    after(person);
  }
  // Start Over, the parts typed into the chooser's box, the graph of both.
  static void StartOverTo(Person& person, const char* typed) {
    person.Then("the graph, to start over", GraphReady,
                [] { ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuStartOver); });
    person.Then("the chooser", ChooserReady, [typed] { TypeIntoTheBox(typed); });
    UntilGraph(person, std::string("the graph of ") + typed, [] { return lunor::PieceCount == 2; });
  }
  static void StartOverToACeramicAndALargeAluminium(Person& person) {
    StartOverTo(person, "C0805C104K5RAC J356V107M2R5ZT");
  }
  static void StartOverToTwoC0G(Person& person) {
    StartOverTo(person, "C0402C103J8GAC C0603C223J4GAC");
  }
};

TEST_P(QtPlotSweepTest, TheSweepFollowsThePartsOnThePlot) {
  const SweepRoad r = GetParam();
  Accept();
  auto seen = std::make_shared<std::vector<float>>();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", ChooserReady, [r] { TypeIntoTheBox(r.first); });
  UntilGraph(person, "graph of the first plot", [] { return true; });
  r.road(person);
  person.Then("the plot, read", GraphReady, [seen] {
    seen->push_back(lunor::Freq(0));
    seen->push_back(lunor::Freq(lunor::LastPt));
    ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuStartOver);
  });
  person.Then("the chooser", ChooserReady, [r] { TypeIntoTheBox(r.alone); });
  UntilGraph(person, "the parts alone", [] { return true; });
  person.Then("the parts alone, read", GraphReady, [seen] {
    seen->push_back(lunor::Freq(0));
    seen->push_back(lunor::Freq(lunor::LastPt));
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(*seen, (std::vector<float>{r.start, r.stop, r.start, r.stop}));
}

using Sweep = QtPlotSweepTest;

INSTANTIATE_TEST_SUITE_P(
    Roads, QtPlotSweepTest,
    ::testing::Values(
        // A C0G part widened a tantalum part's range to 1 GHz; 1 kHz to 10 MHz chosen with the
        // tantalum part selected.
        SweepRoad{"DeletePlotOfTheC0GByTheMouse", "C0402C103J8GAC W610D106M016AT",
                  Sweep::Both<Sweep::RangeByMouse<2, 5>, Sweep::DeleteFirst>, "W610D106M016AT",
                  1e3f, 1e7f},
        SweepRoad{"CtrlShiftDeleteOfTheC0GByKeys", "C0402C103J8GAC W610D106M016AT",
                  Sweep::Both<Sweep::RangeByKeys<0, 2>, Sweep::DeleteFirstByKeys>,
                  "W610D106M016AT", 1e3f, 1e7f},
        // Return sweeps the plot over the range chosen (1 kHz to 10 MHz, the tantalum part
        // selected), widened while a ceramic part leads to that part's C0G range, to 1 GHz.
        SweepRoad{"ReturnWidensTheChosenRangeOverTheCeramicPartsOwn",
                  "C0402C103J8GAC W610D106M016AT", Sweep::RangeByMouse<2, 5>,
                  "C0402C103J8GAC W610D106M016AT", 1e3f, 1e9f},
        // An X7R part left alone after 10 kHz to 100 MHz chosen with it selected.
        SweepRoad{"DeletePlotOfTheC0GBesideAnX7R", "C0402C103J8GAC C0805C104K5RAC",
                  Sweep::Both<Sweep::RangeByMouse<3, 6>, Sweep::DeleteFirst>, "C0805C104K5RAC",
                  1e4f, 1e8f},
        // No range chosen: the kept part's own, as a fresh start gives it.
        SweepRoad{"DeletePlotOfASmallC0GBesideATantalum", "C0402H100J3GAC W610D106M016AT",
                  Sweep::DeleteFirst, "W610D106M016AT", 100, 1e7f},
        SweepRoad{"CtrlShiftDeleteOfASmallC0GBesideAFilm", "C0402H100J3GAC YEX5.7_102K50",
                  Sweep::DeleteFirstByKeys, "YEX5.7_102K50", 100, 1e7f},
        // Two C0G parts after the other ceramic parts' range was set to 100 Hz .. 10 MHz.
        SweepRoad{"TwoC0GPartsAfterTheCeramicRangeChanged", "C0805C104K5RAC",
                  Sweep::Both<Sweep::RangeByMouse<1, 5>, Sweep::StartOverToTwoC0G>,
                  "C0402C103J8GAC", 1e3f, 1e9f},
        // An aluminium part above 10 uF raises a ceramic plot's start to its family's start,
        // chosen as 1 GHz to 100 GHz: past the ceramic stop, the family's stop comes with it.
        SweepRoad{"ALargeAluminiumRaisesTheStartPastTheStop", "J356V107M2R5ZT",
                  Sweep::Both<Sweep::RangeByMouse<8, 9>,
                              Sweep::StartOverToACeramicAndALargeAluminium>,
                  "C0805C104K5RAC J356V107M2R5ZT", 1e9f, 1e11f}),
    [](const ::testing::TestParamInfo<SweepRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
