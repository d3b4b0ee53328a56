// A part that starts a plot of its own is shown at its family's own conditions, exactly as on a
// fresh start, whatever the plot before it left: its family's default temperature, bias,
// frequency range and power rise, no added resistance or inductance, no edited mark, no
// temperature note, and just the check marks of Temp Adj. and Bias Change that describe it.
// Each road reads the part on a fresh start first, then plots another part (of its own family or
// another), changes a condition on the graph, and comes back to the same part by a road that
// starts a new plot (Start Over, Choose Another, Run Another, Esc, the chooser's box, alone or
// typed together); the part must read as it did. Beside it: a rise a person typed stays with the
// next plot, and a part added beside a plotted one takes that plot's temperature.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

// What a person reads of a plot's conditions: the graph's title, what the condition menus and
// dialogs show, and what the calculation of slot 1 was given.
struct Conditions {
  vb::Integer pieces = 0;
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
    return pieces == o.pieces && title == o.title && tempC == o.tempC &&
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
  *out << "{pieces " << c.pieces << ", title \"" << c.title << "\", " << c.tempC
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
    person.Then("the graph, to change parameters", GraphReady,
                [] { Type(Qt::Key_J, Qt::ControlModifier); });
    person.Then("the parameter editor", [] { return NoBox() && OnScreen(lunor::frmParm()); },
                [] { Click(lunor::frmParm().txtParm(4)); });
    person.Then("the ESL box with the keyboard", [] {
      auto* box = WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
      return box && box->hasFocus();
    }, [] {
      WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
      TypeText("2");
      Type(Qt::Key_Tab);
    });
    person.Then("the ESL box left",
                [] { return !WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                [] { Click(lunor::frmParm().cmdOk); });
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
  auto freshCurves = std::make_shared<PartReading>();
  auto again = std::make_shared<Conditions>();
  auto againCurves = std::make_shared<PartReading>();
  Person person;
  PastTheSplash(person);
  Place(person, r.part);
  person.Then("the part's graph on a fresh start", GraphReady, [fresh, freshCurves] {
    *fresh = ReadConditions();
    *freshCurves = CurvesOf(1);
  });
  Roads::StartOver(person, r.before);
  person.Then("the graph of the plot before", GraphReady, [] {});
  r.change(person);
  r.road(person, r.part);
  person.Then("the part's graph again", [] { return GraphReady() && lunor::PieceCount >= 1; },
              [again, againCurves, freshCurves] {
                *again = ReadConditions();
                *againCurves = CurvesOf(1);
              });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_EQ(againCurves->pn, freshCurves->pn);
  EXPECT_EQ(*again, *fresh) << freshCurves->pn;
  EXPECT_TRUE(SameCurves(*againCurves, *freshCurves)) << freshCurves->pn;
  EXPECT_EQ(againCurves->slot, freshCurves->slot) << freshCurves->pn;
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
                    Changes::ACSource5, Roads::ChooseAnother}),
    [](const ::testing::TestParamInfo<NewPlotRoad>& info) { return std::string(info.param.name); });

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
