// A part that starts a plot of its own is shown at its family's own conditions, exactly as on a
// fresh start, whatever the plot before it left: its family's default temperature, bias,
// frequency range and power rise, one piece, no combined curve, no added resistance or
// inductance, no edited mark, no temperature note, and just the check marks of Temp Adj. and
// Bias Change that describe it. Each road reads the part on a fresh start first, then plots
// another part (of its own family or another), changes something on the graph, and comes back
// to the same part by a road that starts a new plot (Start Over, Choose Another, Run Another,
// Esc, the chooser's box, alone or typed together); every part must read as it did, its name,
// read-out and curves. Beside it: a rise a person typed stays with the
// next plot, and a part added beside a plotted one takes that plot's temperature.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"
#include "support/export_reader.h"
#include "support/run_tool.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

// What a person reads of a plot's conditions: the graph's title, what the condition menus and
// dialogs show, and what the calculation of slot 1 was given.
struct Conditions {
  vb::Integer pieces = 0;
  std::vector<vb::Integer> multiples;  // each slot's pieces in parallel
  bool combined = false;
  std::vector<std::string> legend;     // as shown: its heading and entries
  std::string plotType;
  std::string esl;                     // the Z/R read-out's ESL of the selected part
  std::string title;
  vb::Integer tempC = 0, defaultTempC = 0;
  std::string defaultTempItem;
  float bias = 0, extR = 0, extL = 0, fstart = 0, fstop = 0, rise = 0;
  std::vector<bool> tempChecks, biasChecks;
  bool customBias = false;
  std::string customBiasItem;
  bool outOfRange = false, tempNote = false;
  vb::Long edited = 0;
  float acSource = 0;
  bool acOn = false, acLabel = false;

  bool operator==(const Conditions& o) const {
    return pieces == o.pieces && multiples == o.multiples && combined == o.combined &&
           legend == o.legend && (plotType != "ZR" || o.plotType != "ZR" || esl == o.esl) &&
           title == o.title && tempC == o.tempC &&
           defaultTempC == o.defaultTempC && defaultTempItem == o.defaultTempItem &&
           bias == o.bias && extR == o.extR && extL == o.extL && fstart == o.fstart &&
           fstop == o.fstop && rise == o.rise && tempChecks == o.tempChecks &&
           biasChecks == o.biasChecks && customBias == o.customBias &&
           customBiasItem == o.customBiasItem && outOfRange == o.outOfRange &&
           tempNote == o.tempNote && edited == o.edited && acSource == o.acSource &&
           acOn == o.acOn && acLabel == o.acLabel;
  }
};

void PrintTo(const Conditions& c, std::ostream* out) {
  auto marks = [](const std::vector<bool>& v) {
    std::string s;
    for (bool b : v) s += b ? 'x' : '.';
    return s;
  };
  std::string multiples, legend;
  for (vb::Integer m : c.multiples) multiples += " " + vb::CStr(m);
  for (const std::string& e : c.legend) legend += " \"" + e + "\"";
  *out << "{pieces " << c.pieces << " (x" << multiples << ")" << (c.combined ? " combined" : "")
       << ", legend" << legend << ", ESL \"" << c.esl << "\", title \"" << c.title << "\", "
       << c.tempC
       << " degC (default " << c.defaultTempC << ", item \"" << c.defaultTempItem << "\"), bias "
       << c.bias << ", R " << c.extR << ", L " << c.extL << ", sweep " << c.fstart << ".."
       << c.fstop << ", rise " << c.rise << ", Temp Adj. " << marks(c.tempChecks)
       << ", Bias Change " << marks(c.biasChecks) << (c.customBias ? "+custom" : "") << " \""
       << c.customBiasItem << "\", out of range " << c.outOfRange << ", note " << c.tempNote
       << ", edited " << c.edited << ", AC source " << c.acSource << (c.acOn ? " on" : " off")
       << (c.acLabel ? " labelled" : "") << "}";
}

Conditions ReadConditions() {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  Conditions c;
  c.pieces = PieceCount;
  for (vb::Integer s = 1; s <= PieceCount; ++s) c.multiples.push_back(PcMultiple(s));
  c.combined = CombineZ != 0;
  if (g.lstMult.Visible()) {
    for (vb::Integer i = 0; i < g.lstMult.ListCount(); ++i) c.legend.push_back(g.lstMult.List(i));
  }
  c.plotType = lunor::PlotType;
  c.esl = g.y5mon.Caption();
  c.title = g.lblTitle.Caption();
  c.tempC = TempC(1);
  c.defaultTempC = DefTempC;
  c.defaultTempItem = g.mnuTempCk(1).Caption();
  c.bias = BiasV(1);
  c.extR = ExtR(1);
  c.extL = ExtL(1);
  c.fstart = Fstart;
  c.fstop = Fstop;
  c.rise = TRise;
  for (vb::Integer k = 0; k <= 3; ++k) c.tempChecks.push_back(g.mnuTempCk(k).Checked());
  for (vb::Integer k = 0; k <= 4; ++k) c.biasChecks.push_back(g.mnuPerc(k).Checked());
  c.customBias = g.mnuCustomBias.Checked();
  c.customBiasItem = g.mnuCustomBias.Caption();
  c.outOfRange = TempOutOfRange != 0;
  c.tempNote = g.mnuTempNote.Visible();
  c.edited = ParmModMask;
  c.acSource = ACSrcR(1);
  c.acOn = ACROn != 0;
  c.acLabel = g.lblACR.Visible();
  return c;
}

// What stands for a part: picked as the first entry of a family's window as the chooser opens
// it, or typed into the chooser's box (several parts typed together).
struct Placing {
  const PartWindow* window;  // null: typed
  int entry;
  const char* typed;
};

Placing Entry(const PartWindow& w, int entry) { return {&w, entry, nullptr}; }
Placing Typed(const char* text) { return {nullptr, 0, text}; }

class NewPlotTest : public PartWindowRoadTest {
protected:
  // The part placed from the chooser (on screen with the keyboard): its window's entry picked
  // with Done, or the part numbers typed into the box.
  static void Place(Person& person, const Placing& p) {
    if (!p.window) {
      person.Then("the chooser, to type parts", ChooserReady,
                  [p] { TypeIntoTheBox(p.typed); });
      return;
    }
    const PartWindow& w = *p.window;
    person.Then("the chooser, to open a part window", ChooserReady, [&w] { Click(w.open()); });
    PickEntry(person, p);
  }
  // The entry picked with a click and Done in the window on screen.
  static void PickEntry(Person& person, const Placing& p) {
    const PartWindow& w = *p.window;
    const int entry = p.entry;
    person.Then(std::string("the ") + w.name + " window's parts",
                [&w, entry] {
                  return NoBox() && OnScreen(w.window()) && HasKeyboard(w.window()) &&
                         w.list().ListCount() > entry;
                },
                [&w, entry] {
                  ClickEntry(w.list(), entry);
                  Click(w.done());
                });
  }

  static void FromTheGraph(Person& person, const vb::Menu& title, const vb::Menu& item) {
    person.Then("the graph, for a menu", GraphReady,
                [&title, &item] { ChooseMenuOf(frmGraph(), title, item); });
  }
  static void Answering(Person& person, const QString& answer) {
    person.Then("the input box", InputBoxReady, [answer] { AnswerInputBox(answer); });
  }
};

// ---- What is done to the plot before

using Change = void (*)(Person&);

struct Changes : NewPlotTest {
  static void Nothing(Person&) {}
  static void Hottest(Person& person) {
    person.Then("the graph, for the hottest temperature", GraphReady,
                [] { Type(Qt::Key_H, Qt::ControlModifier); });
    UntilGraph(person, "the graph at the hottest temperature",
                     [] { return lunor::TempC(1) == lunor::TempRangeHi; });
  }
  static void Custom150(Person& person) {
    person.Then("the graph, for a custom temperature", GraphReady,
                [] { Type(Qt::Key_T, Qt::ControlModifier); });
    Answering(person, "150");
    UntilGraph(person, "the graph at 150 degC", [] { return lunor::TempC(1) == 150; });
  }
  static void Bias95(Person& person) {
    FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuPerc(0));
    UntilGraph(person, "the graph at 95 %", [] { return frmGraph().mnuPerc(0).Checked(); });
  }
  static void CustomBias5(Person& person) {
    FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuCustomBias);
    Answering(person, "5");
    UntilGraph(person, "the graph at a custom bias",
                     [] { return frmGraph().mnuCustomBias.Checked(); });
  }
  static void AddR(Person& person) {
    FromTheGraph(person, frmGraph().mnuAddRL, frmGraph().mnuAddRes);
    Answering(person, "0.5");
    UntilGraph(person, "the graph with 0.5 ohm added",
                     [] { return lunor::ExtR(lunor::PcSel) == 0.5f; });
  }
  static void AddL(Person& person) {
    FromTheGraph(person, frmGraph().mnuAddRL, frmGraph().mnuAddExtEsl);
    Answering(person, "2");
    UntilGraph(person, "the graph with 2 nH added",
                     [] { return lunor::ExtL(lunor::PcSel) > 0; });
  }
  // Change Parameters (Ctrl+J): the ESL typed over, the box left, OK.
  static void EditEsl(Person& person) {
    TypeEslInTheEditor(person, "2");
    UntilGraph(person, "the graph of the edited part",
                     [] { return lunor::ParmModMask != 0; });
  }
  // The I/V plot (Ctrl+I), then an AC source resistance of 5 ohm (Ctrl+Shift+R), which its label
  // names.
  static void ACSource5(Person& person) {
    person.Then("the graph, for the I/V plot", GraphReady,
                [] { Type(Qt::Key_I, Qt::ControlModifier); });
    person.Then("the I/V plot, for the AC source", [] { return GraphReady() && lunor::PlotType == "IV"; },
                [] { Type(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); });
    Answering(person, "5");
    UntilGraph(person, "the graph with the AC source", [] {
      return lunor::ACROn && frmGraph().lblACR.Visible() &&
             frmGraph().lblACR.Caption() == "AC Rsistance at 5 Ohm.";
    });
  }
  // Multiply Each Piece (Shift+M): the selected part's count typed in the box that has the
  // keyboard, Continue.
  static void Pieces(Person& person, const char* count) {
    person.Then("the graph, for the pieces", GraphReady,
                [] { Type(Qt::Key_M, Qt::ShiftModifier); });
    person.Then("the multiples dialog with the keyboard in the selected part's box", [] {
      return NoBox() && HasKeyboard(lunor::frmPlots()) &&
             QApplication::focusWidget() == WidgetOf(lunor::frmPlots().Text1(lunor::PcSel));
    }, [count] {
      TypeText(count);
      Click(lunor::frmPlots().cmdCont);
    });
    UntilGraph(person, "the graph of the pieces",
               [] { return lunor::PcMultiple(lunor::PcSel) > 1; });
  }
  static void Pieces3(Person& person) { Pieces(person, "3"); }
  // Combine Impedance (Shift+C).
  static void Combine(Person& person) {
    person.Then("the graph, to combine", GraphReady, [] { Type(Qt::Key_C, Qt::ShiftModifier); });
    UntilGraph(person, "the combined graph", [] {
      return lunor::CombineZ && frmGraph().lstMult.ListCount() > 0 &&
             frmGraph().lstMult.List(0) == "Combined";
    });
  }
  // The third of three parts selected in the legend, set to 4 pieces, then deleted (Delete
  // Plot, its row unticked).
  static void ThirdInFourPiecesDeleted(Person& person) {
    person.Then("the graph, to select the third part", GraphReady,
                [] { ClickEntry(frmGraph().lstMult, 3); });
    person.Then("the third part selected", [] { return GraphReady() && lunor::PcSel == 3; },
                [] {});
    Pieces(person, "4");
    FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
    person.Then("the plots to keep", [] { return NoBox() && OnScreen(lunor::frmPlots()); }, [] {
      Click(lunor::frmPlots().chkPlot(3));
      Click(lunor::frmPlots().cmdCont);
    });
    UntilGraph(person, "the graph of two parts", [] { return lunor::PieceCount == 2; });
  }
  // The same on the second of two parts, selected in the legend.
  static void EditSecond(Person& person) {
    person.Then("the graph, to select the second part", GraphReady,
                [] { ClickEntry(frmGraph().lstMult, 2); });
    person.Then("the second part selected", [] { return GraphReady() && lunor::PcSel == 2; },
                [] {});
    EditEsl(person);
  }
};

// ---- The roads from the changed plot to the part again

using Road = void (*)(Person&, const Placing&);

struct Roads : NewPlotTest {
  static void StartOver(Person& person, const Placing& p) {
    FromTheGraph(person, frmGraph().File, frmGraph().mnuStartOver);
    Place(person, p);
  }
  static void ChooseAnother(Person& person, const Placing& p) {
    FromTheGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
    Place(person, p);
  }
  // Run Another and Esc go straight to the window of the plotted part's family.
  static void RunAnother(Person& person, const Placing& p) {
    FromTheGraph(person, frmGraph().File, frmGraph().mnuRunSame);
    PickEntry(person, p);
  }
  static void Esc(Person& person, const Placing& p) {
    person.Then("the graph, to go back", GraphReady, [] { Type(Qt::Key_Escape); });
    PickEntry(person, p);
  }
  // Choose Another, the batch window and back to the chooser.
  static void ThroughTheBatchWindow(Person& person, const Placing& p) {
    FromTheGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
    ThroughTheBatchWindowBack(person);
    Place(person, p);
  }
};

struct NewPlotRoad {
  const char* name;
  Placing part;    // the part whose plot of its own is read
  Placing before;  // the part plotted before it
  Change change;   // what is done to that plot
  Road road;       // the way back to the part
};

void PrintTo(const NewPlotRoad& r, std::ostream* out) { *out << r.name; }

class QtNewPlotConditionsTest : public NewPlotTest,
                                public ::testing::WithParamInterface<NewPlotRoad> {};

TEST_P(QtNewPlotConditionsTest, ThePartReadsAsOnAFreshStart) {
  const NewPlotRoad r = GetParam();
  Accept();
  auto fresh = std::make_shared<Conditions>();
  auto freshCurves = std::make_shared<std::vector<PartReading>>();
  auto again = std::make_shared<Conditions>();
  auto againCurves = std::make_shared<std::vector<PartReading>>();
  const auto everySlot = [] {
    std::vector<PartReading> curves;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) curves.push_back(CurvesOf(s));
    return curves;
  };
  Person person;
  PastTheSplash(person);
  Place(person, r.part);
  person.Then("the part's graph on a fresh start", GraphReady, [=] {
    *fresh = ReadConditions();
    *freshCurves = everySlot();
  });
  Roads::StartOver(person, r.before);
  person.Then("the graph of the plot before", GraphReady, [] {});
  r.change(person);
  r.road(person, r.part);
  person.Then("the part's graph again", [] { return GraphReady() && lunor::PieceCount >= 1; },
              [=] {
                *again = ReadConditions();
                *againCurves = everySlot();
              });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_FALSE(freshCurves->empty());
  ASSERT_EQ(againCurves->size(), freshCurves->size());
  const std::string& first = freshCurves->front().pn;
  EXPECT_EQ(*again, *fresh) << first;
  for (std::size_t s = 0; s < freshCurves->size(); ++s) {
    const PartReading& was = (*freshCurves)[s];
    const PartReading& is = (*againCurves)[s];
    ASSERT_EQ(is.pn, was.pn) << "slot " << s + 1;
    EXPECT_TRUE(SameCurves(is, was)) << was.pn;
    EXPECT_EQ(is.slot, was.slot) << was.pn;
  }
}

const Placing kCeramicFirst = Entry(kCeramic, 0);     // C0402 C0G 10 V
const Placing kCeramicSecond = Entry(kCeramic, 1);
const Placing kTantalumFirst = Entry(kTantalum, 0);   // a 4 V part
const Placing kTantalumSecond = Entry(kTantalum, 1);
const Placing kFilmFirst = Entry(kFilm, 0);           // a PEN part
const Placing kFilmSecond = Entry(kFilm, 1);
const Placing kX7RTyped = Typed("C0805C104K5RAC");
const Placing kTantalumTyped = Typed("W610D106M016AT");
const Placing kFilmTyped = Typed("YEX5.7_102K50");
const Placing kTantalumAndFilmTyped = Typed("W610D106M050AT YEX5.7_102K50");
const Placing kFilmAndTantalumTyped = Typed("YEX5.7_102K50 W610D106M050AT");
const Placing kTwoCeramicsTyped = Typed("C0402C103J8GAC C0402C822J8GAC");
const Placing kC0G10Typed = Typed("C0402C103J8GAC");
const Placing kOtherC0G10Typed = Typed("C0402C822J8GAC");
const Placing kTantalum4Typed = Typed("W610A475M004AT");
const Placing kThreeTyped = Typed("C0805C104K5RAC W610D106M016AT YEX5.7_102K50");
const Placing kCeramicAndTantalumTyped = Typed("C0805C104K5RAC W610D106M016AT");

INSTANTIATE_TEST_SUITE_P(
    Roads, QtNewPlotConditionsTest,
    ::testing::Values(
        // The temperature of the plot before.
        NewPlotRoad{"FilmAfterHottestCeramicByStartOver", kFilmFirst, kCeramicFirst,
                    Changes::Hottest, Roads::StartOver},
        NewPlotRoad{"TantalumAfterHottestCeramicByChooseAnother", kTantalumFirst, kCeramicFirst,
                    Changes::Hottest, Roads::ChooseAnother},
        NewPlotRoad{"TantalumAfterCustom150TantalumByRunAnother", kTantalumFirst,
                    kTantalumSecond, Changes::Custom150, Roads::RunAnother},
        NewPlotRoad{"TantalumAfterHottestTantalumByEsc", kTantalumFirst, kTantalumSecond,
                    Changes::Hottest, Roads::Esc},
        NewPlotRoad{"CeramicAfterCustom150CeramicByEsc", kCeramicFirst, kCeramicSecond,
                    Changes::Custom150, Roads::Esc},
        NewPlotRoad{"FilmAfterCustom150FilmByRunAnother", kFilmFirst, kFilmSecond,
                    Changes::Custom150, Roads::RunAnother},
        NewPlotRoad{"CeramicAfterFilmByChooseAnother", kCeramicFirst, kFilmFirst,
                    Changes::Nothing, Roads::ChooseAnother},
        NewPlotRoad{"TantalumAfterFilmByStartOver", kTantalumFirst, kFilmFirst, Changes::Nothing,
                    Roads::StartOver},
        NewPlotRoad{"TypedTantalumAfterTypedFilm", kTantalumTyped, kFilmTyped, Changes::Nothing,
                    Roads::StartOver},
        NewPlotRoad{"TypedTogetherTantalumFirstAfterFilmFirst", kTantalumAndFilmTyped,
                    kFilmAndTantalumTyped, Changes::Nothing, Roads::ChooseAnother},
        NewPlotRoad{"TypedFilmAfterCustom150Tantalum", kFilmTyped, kTantalumFirst,
                    Changes::Custom150, Roads::ChooseAnother},
        // The bias of the plot before.
        NewPlotRoad{"CeramicAfterCustomBiasTantalumByChooseAnother", kCeramicFirst,
                    kTantalumFirst, Changes::CustomBias5, Roads::ChooseAnother},
        NewPlotRoad{"TantalumAfter95PercentTantalumByRunAnother", kTantalumFirst,
                    kTantalumSecond, Changes::Bias95, Roads::RunAnother},
        NewPlotRoad{"FilmAfter95PercentCeramicByStartOver", kFilmFirst, kCeramicFirst,
                    Changes::Bias95, Roads::StartOver},
        NewPlotRoad{"TypedX7RAfter95PercentFilm", kX7RTyped, kFilmFirst, Changes::Bias95,
                    Roads::ChooseAnother},
        // The resistance and inductance added to the plot before.
        NewPlotRoad{"TantalumAfterAddedRCeramicByChooseAnother", kTantalumFirst, kCeramicFirst,
                    Changes::AddR, Roads::ChooseAnother},
        NewPlotRoad{"TantalumAfterAddedRTantalumByRunAnother", kTantalumFirst, kTantalumSecond,
                    Changes::AddR, Roads::RunAnother},
        NewPlotRoad{"TantalumAfterAddedLTantalumByEsc", kTantalumFirst, kTantalumSecond,
                    Changes::AddL, Roads::Esc},
        NewPlotRoad{"FilmAfterAddedLCeramicByChooseAnother", kFilmFirst, kCeramicFirst,
                    Changes::AddL, Roads::ChooseAnother},
        NewPlotRoad{"TypedTantalumAfterAddedRCeramic", kTantalumTyped, kCeramicFirst,
                    Changes::AddR, Roads::ChooseAnother},
        // The edited parameters of the plot before.
        NewPlotRoad{"CeramicAfterEditedCeramicByStartOver", kCeramicFirst, kCeramicSecond,
                    Changes::EditEsl, Roads::StartOver},
        NewPlotRoad{"CeramicAfterEditedSecondOfTwoCeramicsByStartOver", kCeramicFirst,
                    kTwoCeramicsTyped, Changes::EditSecond, Roads::StartOver},
        NewPlotRoad{"CeramicAfterEditedCeramicByEsc", kCeramicFirst, kCeramicSecond,
                    Changes::EditEsl, Roads::Esc},
        NewPlotRoad{"FilmAfterEditedTantalumByChooseAnother", kFilmFirst, kTantalumFirst,
                    Changes::EditEsl, Roads::ChooseAnother},
        // The range of the plot before.
        NewPlotRoad{"TantalumAfterCeramicByChooseAnother", kTantalumFirst, kCeramicFirst,
                    Changes::Nothing, Roads::ChooseAnother},
        NewPlotRoad{"FilmAfterCeramicByChooseAnother", kFilmFirst, kCeramicFirst,
                    Changes::Nothing, Roads::ChooseAnother},
        NewPlotRoad{"CeramicAfterTantalumByChooseAnother", kCeramicFirst, kTantalumFirst,
                    Changes::Nothing, Roads::ChooseAnother},
        NewPlotRoad{"TypedFilmAfterTypedX7R", kFilmTyped, kX7RTyped, Changes::Nothing,
                    Roads::ChooseAnother},
        // The AC source resistance of the plot before, read on the I/V plot, which names it.
        NewPlotRoad{"CeramicAfterACSourceCeramicByStartOver", kCeramicFirst, kCeramicFirst,
                    Changes::ACSource5, Roads::StartOver},
        NewPlotRoad{"CeramicAfterACSourceCeramicByEsc", kCeramicFirst, kCeramicSecond,
                    Changes::ACSource5, Roads::Esc},
        NewPlotRoad{"TantalumAfterACSourceCeramicByChooseAnother", kTantalumFirst, kCeramicFirst,
                    Changes::ACSource5, Roads::ChooseAnother},
        NewPlotRoad{"FilmAfterACSourceFilmByRunAnother", kFilmFirst, kFilmSecond,
                    Changes::ACSource5, Roads::RunAnother},
        NewPlotRoad{"TypedX7RAfterACSourceTantalum", kX7RTyped, kTantalumFirst,
                    Changes::ACSource5, Roads::ChooseAnother},
        // The pieces in parallel of the part before: typed parts of each family, alone or
        // together, and a part picked in a window by every road in place of the only part.
        NewPlotRoad{"TypedCeramicAfterThreePieces", kOtherC0G10Typed, kC0G10Typed,
                    Changes::Pieces3, Roads::ChooseAnother},
        NewPlotRoad{"TypedTantalumAfterThreePieces", kTantalum4Typed, kC0G10Typed,
                    Changes::Pieces3, Roads::ChooseAnother},
        NewPlotRoad{"TypedFilmAfterThreePieces", kFilmTyped, kTantalumFirst, Changes::Pieces3,
                    Roads::ChooseAnother},
        NewPlotRoad{"TypedTogetherAfterThreePiecesOfTheSecond", kCeramicAndTantalumTyped,
                    kTwoCeramicsTyped, Changes::Pieces3, Roads::ChooseAnother},
        NewPlotRoad{"TypedThreeAfterTheThirdInFourPiecesDeleted", kThreeTyped, kThreeTyped,
                    Changes::ThirdInFourPiecesDeleted, Roads::ChooseAnother},
        NewPlotRoad{"CeramicAfterThreePiecesByChooseAnother", kCeramicSecond, kCeramicFirst,
                    Changes::Pieces3, Roads::ChooseAnother},
        NewPlotRoad{"TantalumAfterThreePiecesByRunAnother", kTantalumSecond, kTantalumFirst,
                    Changes::Pieces3, Roads::RunAnother},
        NewPlotRoad{"FilmAfterThreePiecesByEsc", kFilmSecond, kFilmFirst, Changes::Pieces3,
                    Roads::Esc},
        NewPlotRoad{"TantalumAfterThreePiecesCeramicByChooseAnother", kTantalumFirst,
                    kCeramicFirst, Changes::Pieces3, Roads::ChooseAnother},
        NewPlotRoad{"CeramicAfterThreePiecesByStartOver", kCeramicSecond, kCeramicFirst,
                    Changes::Pieces3, Roads::StartOver},
        // The combined curve of the parts before.
        NewPlotRoad{"TypedTwoAfterCombined", kCeramicAndTantalumTyped, kTwoCeramicsTyped,
                    Changes::Combine, Roads::ChooseAnother},
        NewPlotRoad{"TypedOneAfterCombined", kX7RTyped, kTwoCeramicsTyped, Changes::Combine,
                    Roads::ChooseAnother},
        NewPlotRoad{"TypedTwoAfterCombinedByStartOver", kCeramicAndTantalumTyped,
                    kTwoCeramicsTyped, Changes::Combine, Roads::StartOver},
        // The batch window between the plot before and the new one.
        NewPlotRoad{"TypedTwoAfterCombinedThroughTheBatchWindow", kCeramicAndTantalumTyped,
                    kTwoCeramicsTyped, Changes::Combine, Roads::ThroughTheBatchWindow},
        NewPlotRoad{"CeramicAfterThreePiecesThroughTheBatchWindow", kCeramicSecond,
                    kCeramicFirst, Changes::Pieces3, Roads::ThroughTheBatchWindow},
        NewPlotRoad{"TypedTantalumAfterThreePiecesThroughTheBatchWindow", kTantalum4Typed,
                    kC0G10Typed, Changes::Pieces3, Roads::ThroughTheBatchWindow}),
    [](const ::testing::TestParamInfo<NewPlotRoad>& info) { return std::string(info.param.name); });

// The part typed after another was multiplied is printed and exported as on a fresh start: the
// printed page and the exported curves (read back by pdftotext and the outside reader) are the
// fresh start's, value for value.
class QtNewPlotOutputsTest : public NewPlotTest {
protected:
  void SetUp() override {
    NewPlotTest::SetUp();
    PrintIntoFile();
  }
};

TEST_F(QtNewPlotOutputsTest, APartTypedAfterPiecesIsPrintedAndExportedAsOnAFreshStart) {
  Accept();
  auto freshPage = std::make_shared<std::string>();
  auto againPage = std::make_shared<std::string>();
  Person person;
  PastTheSplash(person);
  Place(person, kOtherC0G10Typed);
  PrintAndExport(person, "fresh", freshPage);
  Roads::StartOver(person, kC0G10Typed);
  Changes::Pieces3(person);
  Roads::ChooseAnother(person, kOtherC0G10Typed);
  person.Then("the typed part's graph", [] { return GraphReady() && lunor::PcMultiple(1) == 1; },
              [] {});
  PrintAndExport(person, "again", againPage);
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  const std::string conditions = face::ToQt("C0402C822J8GAC @ 25\xB0" "C with 0VDC").toStdString();
  EXPECT_NE(freshPage->find(conditions), std::string::npos) << *freshPage;
  EXPECT_EQ(*againPage, *freshPage);
  const lunor::testing::ReadFile fresh =
      lunor::testing::ReadWithOutsideReader(folder_ / "FRESH.PRN", "\xFE");
  const lunor::testing::ReadFile again =
      lunor::testing::ReadWithOutsideReader(folder_ / "AGAIN.PRN", "\xFE");
  EXPECT_EQ(again.headers, fresh.headers);
  ASSERT_EQ(again.blocks.size(), 1u);
  ASSERT_EQ(fresh.blocks.size(), 1u);
  EXPECT_EQ(again.blocks[0].data, fresh.blocks[0].data);
  EXPECT_EQ(again.blocks[0].rows, fresh.blocks[0].rows);
  EXPECT_FALSE(fresh.blocks[0].rows.empty());
}

// A family's first part, its window opened for the first time after a plot of another family,
// is swept over its family's range.
class QtFirstPartRangeTest : public NewPlotTest,
                             public ::testing::WithParamInterface<PartWindow> {};

TEST_P(QtFirstPartRangeTest, AFamilysFirstPartIsSweptOverItsFamilysRange) {
  const PartWindow& w = GetParam();
  Accept();
  auto sweep = std::make_shared<std::vector<float>>();
  Person person;
  PastTheSplash(person);
  Place(person, kCeramicFirst);
  Roads::ChooseAnother(person, Entry(w, 0));
  person.Then("the part's graph", [] { return GraphReady() && lunor::CapType(1) != "C"; },
              [sweep] { *sweep = {lunor::Fstart, lunor::Fstop}; });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  const bool film = std::string(w.name) == "film";
  EXPECT_EQ(*sweep, (std::vector<float>{film ? lunor::FstartFilm : lunor::FstartTa,
                                        film ? lunor::FstopFilm : lunor::FstopTa}));
}

INSTANTIATE_TEST_SUITE_P(Families, QtFirstPartRangeTest, ::testing::Values(kTantalum, kFilm),
                         [](const ::testing::TestParamInfo<PartWindow>& info) {
                           return std::string(info.param.name);
                         });

// A rise the person typed on Power Rise is the person's: it stays with the next plot of any
// family, until Start Over; the film parts' own 40 degC goes with them.
TEST_F(NewPlotTest, ATypedRiseStaysWithTheNextPlotTheFilmRiseDoesNot) {
  Accept();
  auto rises = std::make_shared<std::vector<float>>();
  Person person;
  PastTheSplash(person);
  Place(person, kCeramicFirst);
  person.Then("the ceramic graph, for the power rise", GraphReady,
              [] { Type(Qt::Key_W, Qt::ControlModifier); });
  Answering(person, "30");
  UntilGraph(person, "the graph at a rise of 30", [] { return lunor::TRise == 30; });
  Roads::ChooseAnother(person, kTantalumFirst);
  person.Then("the tantalum part's graph", [] { return GraphReady() && lunor::CapType(1) == "W"; },
              [rises] { rises->push_back(lunor::TRise); });
  Roads::ChooseAnother(person, kFilmFirst);
  person.Then("the film part's graph", [] { return GraphReady() && lunor::CapType(1) == "F"; },
              [rises] { rises->push_back(lunor::TRise); });
  Roads::ChooseAnother(person, kCeramicFirst);
  person.Then("the ceramic part's graph", [] { return GraphReady() && lunor::CapType(1) == "C"; },
              [rises] { rises->push_back(lunor::TRise); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(*rises, (std::vector<float>{30, 40, 20}));
}

// The I/V plot's label names the AC source resistance while the source is in force: an answer
// that is not a number turns the source off, and the label goes with it.
TEST_F(NewPlotTest, TheACSourceLabelStandsWhileTheSourceIsOn) {
  Accept();
  Person person;
  PastTheSplash(person);
  Place(person, kCeramicFirst);
  Changes::ACSource5(person);
  person.Then("the graph, for the AC source again", GraphReady,
              [] { Type(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); });
  Answering(person, "off");
  UntilGraph(person, "the graph without the AC source", [] { return !lunor::ACROn; });
  person.Then("the I/V plot without the source", GraphReady, [] {
    EXPECT_EQ(lunor::PlotType, "IV");
    EXPECT_FALSE(frmGraph().lblACR.Visible());
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A tantalum part's current and voltage limits follow the power rise, whether the rise was typed
// before the part was placed or after: the same part at the same rise reads the same.
TEST_F(NewPlotTest, ATantalumPartFollowsThePowerRiseWhicheverCameFirst) {
  Accept();
  auto before = std::make_shared<PartReading>();
  auto after = std::make_shared<PartReading>();
  Person person;
  PastTheSplash(person);
  Place(person, kCeramicFirst);
  person.Then("the ceramic graph, for the power rise", GraphReady,
              [] { Type(Qt::Key_W, Qt::ControlModifier); });
  Answering(person, "40");
  UntilGraph(person, "the graph at a rise of 40", [] { return lunor::TRise == 40; });
  Roads::ChooseAnother(person, kTantalumFirst);
  person.Then("the tantalum part placed at a rise of 40",
              [] { return GraphReady() && lunor::CapType(1) == "W"; },
              [before] { *before = CurvesOf(1); });
  Roads::StartOver(person, kTantalumFirst);
  person.Then("the tantalum part at 20, for the power rise",
              [] { return GraphReady() && lunor::CapType(1) == "W" && lunor::TRise == 20; },
              [] { Type(Qt::Key_W, Qt::ControlModifier); });
  Answering(person, "40");
  UntilGraph(person, "the tantalum part at a rise of 40", [] { return lunor::TRise == 40; });
  person.Then("the tantalum part risen to 40", GraphReady, [after] { *after = CurvesOf(1); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_EQ(after->pn, before->pn);
  EXPECT_TRUE(SameCurves(*after, *before)) << before->pn;
  EXPECT_EQ(after->slot, before->slot) << before->pn;
}

// A part added beside a plotted part takes the plot's conditions: its temperature (the note
// standing while it lies outside the range), and its film rise while the film part stays.
TEST_F(NewPlotTest, APartAddedBesideAPlottedOneTakesItsConditions) {
  Accept();
  Person person;
  PastTheSplash(person);
  Place(person, kFilmFirst);
  Changes::Custom150(person);
  FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
  person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
              [] { Click(lunor::frmPlots().chkPlot(0)); });  // several parts
  Place(person, kCeramicFirst);
  UntilGraph(person, "the graph of two parts", [] { return lunor::PieceCount == 2; });
  person.Then("the graph of two parts, read", GraphReady, [] {
    EXPECT_EQ(lunor::TempC(2), 150);
    EXPECT_EQ(lunor::TRise, 40);
    // 150 degC lies above the ceramic part's 125 degC: the note stands.
    EXPECT_TRUE(lunor::TempOutOfRange);
    EXPECT_TRUE(frmGraph().mnuTempNote.Visible());
    Type(Qt::Key_R, Qt::ControlModifier);  // the default temperature
  });
  person.Then("the graph back in the range", [] { return GraphReady() && lunor::TempC(1) != 150; },
              [] {
                EXPECT_FALSE(lunor::TempOutOfRange);
                EXPECT_FALSE(frmGraph().mnuTempNote.Visible());
                EXPECT_EQ(frmGraph().mnuTempCk(1).Checked(), true);
                EXPECT_EQ(frmGraph().mnuTempCk(3).Checked(), false);
              });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
