// A part that leaves a plot others stay in takes with it what belonged to it alone, and a part
// picked in its place takes the conditions of the plot it joins. Each road builds a plot of
// several parts (typed together, or added with Mult Plots > Add Plot), changes a condition on
// the graph, and then a part leaves: Delete Plot with its row unticked, or another part picked in
// its place (selected in the legend, then Choose Another, Run Another, Esc or the batch window
// and back, and the part window), which starts at one piece.
// What is plotted then is read where the program holds it (every slot's conditions, the title,
// the power rise, the added resistance and the AC source of each part) against what the road
// leads to, and every part's curves are held against the same parts typed together after Start
// Over, at those conditions set on the graph.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>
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

using lunor::frmGraph;
using lunor::frmPlots;

constexpr const char* kPEN50 = "ZEX5.7_102J50";      // a film part, rated 50 V
constexpr const char* kPET50 = "YEX5.7_102K50";      // a film part, rated 50 V
constexpr const char* kC0G10 = "C0402C103J8GAC";     // rated 10 V
constexpr const char* kC0G10b = "C0402C822J8GAC";    // rated 10 V
constexpr const char* kX7R50 = "C0805C104K5RAC";     // rated 50 V
constexpr const char* kTa16 = "W610D106M016AT";      // half its rating: 8 V
constexpr const char* kTa4 = "W610A475M004AT";       // half its rating: 2 V

// What a plot holds: its parts, each part's conditions and curves, and what is common to them.
struct PlotReading {
  std::vector<std::string> parts;
  std::vector<vb::Integer> pieces;
  std::vector<PartReading> curves;
  std::vector<vb::Integer> tempC;
  std::vector<float> bias, extR, extL, acSource;
  float rise = 0;
  bool acOn = false;
  std::string title;
  vb::Long edited = 0;
};

PlotReading ReadPlot() {
  using namespace lunor;
  PlotReading r;
  for (vb::Integer s = 1; s <= PieceCount; ++s) {
    r.parts.push_back(PN(s));
    r.pieces.push_back(PcMultiple(s));
    r.curves.push_back(CurvesOf(s));
    r.tempC.push_back(TempC(s));
    r.bias.push_back(BiasV(s));
    r.extR.push_back(ExtR(s));
    r.extL.push_back(ExtL(s));
    r.acSource.push_back(ACSrcR(s));
  }
  r.rise = TRise;
  r.acOn = ACROn != 0;
  r.title = frmGraph().lblTitle.Caption();
  r.edited = ParmModMask;
  return r;
}

// What the road must lead to. A part number "" stands for the part the road picked in a window;
// one of several pieces ends with their count ("[3]").
struct Expected {
  std::vector<std::string> parts;
  vb::Integer tempC;
  float bias;
  float rise;
  std::vector<float> extR = {};      // by slot; none given: none added
  std::vector<float> acSource = {};  // by slot; none given: no AC source
};

// A part number without the count of its pieces, and the count.
std::string WithoutCount(const std::string& pn) { return pn.substr(0, pn.find('[')); }
vb::Integer CountOf(const std::string& pn) {
  const std::size_t at = pn.find('[');
  return at == std::string::npos ? 1 : std::stoi(pn.substr(at + 1));
}

using Step = std::function<void(Person&)>;

struct LeavingRoad {
  const char* name;
  Step start;   // the plot of several parts
  Step change;  // a condition changed on the graph
  Step leave;   // a part leaves it
  Expected expected;
};

void PrintTo(const LeavingRoad& r, std::ostream* out) { *out << r.name; }

// The part a road picked in a window, for the expectation's "".
std::string& PickedPart() {
  static std::string picked;
  return picked;
}

class PartLeavesPlotTest : public PartWindowRoadTest {
protected:
  static void FromTheGraph(Person& person, const vb::Menu& title, const vb::Menu& item) {
    person.Then("the graph, for a menu", GraphReady,
                [&title, &item] { ChooseMenuOf(frmGraph(), title, item); });
  }
  static void Answering(Person& person, const std::string& answer) {
    person.Then("the input box", InputBoxReady,
                [answer] { AnswerInputBox(QString::fromStdString(answer)); });
  }
  // Part `slot` selected in the legend (a plot of one part has none to click).
  static void Select(Person& person, vb::Integer slot) {
    person.Then("the graph, to select a part", GraphReady, [slot] {
      if (lunor::PieceCount > 1) ClickEntry(frmGraph().lstMult, slot);
    });
    person.Then("the part selected", [slot] { return GraphReady() && lunor::PcSel == slot; },
                [] {});
  }

  // In the part window on screen, the entry that places `pn` (for "", the first entry whose
  // part is not plotted) picked alone with a click, and Done.
  static void PickInWindow(Person& person, const PartWindow& w, std::string pn) {
    person.Then(std::string("the ") + w.name + " window's parts", [&w] {
      return NoBox() && OnScreen(w.window()) && HasKeyboard(w.window()) &&
             w.list().ListCount() > 0;
    }, [&w, pn] {
      std::vector<std::string> plotted;
      for (const std::string& p : Plotted()) plotted.push_back(WithoutCount(p));
      int row = -1;
      for (vb::Integer i = 0; row < 0 && i < w.list().ListCount(); ++i) {
        const std::string part = PartOfEntry(w, i);
        const bool isPlotted = std::find(plotted.begin(), plotted.end(), part) != plotted.end();
        if (pn.empty() ? !isPlotted : part == pn) row = i;
      }
      ASSERT_GE(row, 0) << pn << " not listed; the first entry places "
                        << PartOfEntry(w, 0);
      auto* list = WidgetOf<QListWidget>(w.list());
      ASSERT_NE(list, nullptr);
      list->scrollToItem(list->item(row));
      PickedPart() = PartOfEntry(w, static_cast<vb::Integer>(row));
      ClickEntry(w.list(), row);
      Click(w.done());
    });
  }
};

// ---- How the plot is built

struct Start : PartLeavesPlotTest {
  static Step Typed(std::string parts) {
    return [parts](Person& person) {
      person.Then("the chooser", ChooserReady, [parts] { TypeIntoTheBox(parts); });
      const auto count = static_cast<vb::Integer>(std::count(parts.begin(), parts.end(), ' ') + 1);
      UntilGraph(person, "the typed parts", [count] { return lunor::PieceCount == count; });
    };
  }
  // `part` typed alone, `before` done to it, then Add Plot of the part `pn` ("": one not
  // plotted) of a family's window (a plot of one part asks what to compare first).
  static Step TypedThenAdded(std::string part, Step before, const PartWindow& w,
                             std::string pn = "") {
    return [part, before, &w, pn](Person& person) {
      Typed(part)(person);
      before(person);
      FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
      person.Then("the question what to compare", [] { return OnScreen(frmPlots()); },
                  [] { Click(frmPlots().chkPlot(0)); });
      person.Then("the chooser for the added part", ChooserReady, [&w] { Click(w.open()); });
      PickInWindow(person, w, pn);
      UntilGraph(person, "the graph of two parts", [] { return lunor::PieceCount == 2; });
    };
  }
  // `part` typed alone, `before` done to it, then Add Plot and `added` typed into the box of
  // the chooser it opens.
  static Step TypedThenAddedTyped(std::string part, Step before, std::string added) {
    return [part, before, added](Person& person) {
      Typed(part)(person);
      before(person);
      FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
      person.Then("the question what to compare", [] { return OnScreen(frmPlots()); },
                  [] { Click(frmPlots().chkPlot(0)); });
      person.Then("the chooser for the added part", ChooserReady,
                  [added] { TypeIntoTheBox(added); });
      UntilGraph(person, "the graph of two parts", [] { return lunor::PieceCount == 2; });
    };
  }
};

// ---- What is changed on the graph

struct Change : PartLeavesPlotTest {
  static void Nothing(Person&) {}
  static Step Temperature(vb::Integer t) {
    return [t](Person& person) {
      person.Then("the graph, for a temperature", GraphReady,
                  [] { Type(Qt::Key_T, Qt::ControlModifier); });
      Answering(person, vb::CStr(t));
      UntilGraph(person, "the graph at the temperature", [t] { return lunor::TempC(1) == t; });
    };
  }
  static Step Bias(float volts) {
    return [volts](Person& person) {
      FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuCustomBias);
      Answering(person, vb::CStr(volts));
      UntilGraph(person, "the graph at the bias",
                 [] { return frmGraph().mnuCustomBias.Checked(); });
    };
  }
  static Step Rise(float degrees) {
    return [degrees](Person& person) {
      person.Then("the graph, for the power rise", GraphReady,
                  [] { Type(Qt::Key_W, Qt::ControlModifier); });
      Answering(person, vb::CStr(degrees));
      UntilGraph(person, "the graph at the rise", [degrees] { return lunor::TRise == degrees; });
    };
  }
  // A resistance or inductance added in series with part `slot`.
  static Step AddedR(vb::Integer slot, float ohms) {
    return [slot, ohms](Person& person) {
      Select(person, slot);
      FromTheGraph(person, frmGraph().mnuAddRL, frmGraph().mnuAddRes);
      Answering(person, vb::CStr(ohms));
      UntilGraph(person, "the graph with R added",
                 [slot, ohms] { return lunor::ExtR(slot) == ohms; });
    };
  }
  static Step AddedL(vb::Integer slot, float nanohenries) {
    return [slot, nanohenries](Person& person) {
      Select(person, slot);
      FromTheGraph(person, frmGraph().mnuAddRL, frmGraph().mnuAddExtEsl);
      Answering(person, vb::CStr(nanohenries));
      UntilGraph(person, "the graph with L added", [slot] { return lunor::ExtL(slot) > 0; });
    };
  }
  // The AC source resistance of part `slot` (Ctrl+Shift+R).
  static Step Source(vb::Integer slot, float ohms) {
    return [slot, ohms](Person& person) {
      Select(person, slot);
      person.Then("the graph, for the AC source", GraphReady,
                  [] { Type(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); });
      Answering(person, vb::CStr(ohms));
      UntilGraph(person, "the graph with the AC source",
                 [slot, ohms] { return lunor::ACROn && lunor::ACSrcR(slot) == ohms; });
    };
  }
  // Part `slot`'s ESL typed over in Change Parameters (Ctrl+J), the box left, OK.
  static Step EditedEsl(vb::Integer slot) {
    return [slot](Person& person) {
      Select(person, slot);
      TypeEslInTheEditor(person, "2");
      UntilGraph(person, "the graph of the edited part",
                 [slot] { return lunor::HasBit(lunor::ParmModMask, lunor::SlotBit(slot)); });
    };
  }
  // Part `slot` in `count` pieces (Multiply Each Piece, Shift+M: the count typed in its box,
  // which has the keyboard, and Continue).
  static Step Pieces(vb::Integer slot, vb::Integer count) {
    return [slot, count](Person& person) {
      Select(person, slot);
      person.Then("the graph, for the pieces", GraphReady,
                  [] { Type(Qt::Key_M, Qt::ShiftModifier); });
      person.Then("the multiples dialog with the keyboard in the part's box", [slot] {
        return NoBox() && HasKeyboard(frmPlots()) &&
               QApplication::focusWidget() == WidgetOf(frmPlots().Text1(slot));
      }, [count] {
        TypeText(QString::number(count));
        Click(frmPlots().cmdCont);
      });
      UntilGraph(person, "the graph of the pieces",
                 [slot, count] { return lunor::PcMultiple(slot) == count; });
    };
  }
  static Step Both(Step a, Step b) {
    return [a, b](Person& person) {
      a(person);
      b(person);
    };
  }
};

// ---- How a part leaves

struct Leave : PartLeavesPlotTest {
  // Delete Plot, part `slot` unticked.
  static Step Delete(vb::Integer slot) {
    return [slot](Person& person) {
      FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
      person.Then("the plots to keep", [] { return NoBox() && OnScreen(frmPlots()); }, [slot] {
        Click(frmPlots().chkPlot(slot));
        Click(frmPlots().cmdCont);
      });
      UntilGraph(person, "the graph without the part",
                 [] { return !OnScreen(frmPlots()); });
    };
  }
  // Part `slot` selected in the legend, Ctrl+Shift+Delete.
  static Step DeleteByKeys(vb::Integer slot) {
    return [slot](Person& person) {
      Select(person, slot);
      const auto before = std::make_shared<vb::Integer>(0);
      person.Then("the graph, to delete the part selected", GraphReady, [before] {
        *before = lunor::PieceCount;
        Type(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
      });
      UntilGraph(person, "the graph without the part",
                 [before] { return lunor::PieceCount == *before - 1; });
    };
  }
  // Part `slot` selected, File > Choose Another, the family's window, the part `pn` ("": one not
  // plotted) picked alone.
  static Step ChooseAnother(vb::Integer slot, const PartWindow& w, std::string pn) {
    return [slot, &w, pn](Person& person) {
      Select(person, slot);
      FromTheGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
      person.Then("the chooser", ChooserReady, [&w] { Click(w.open()); });
      PickInWindow(person, w, pn);
      UntilGraph(person, "the graph with the part in place of the other",
                 [&w] { return !OnScreen(w.window()); });
    };
  }
  // Part `slot` selected, Esc (its family's window), the part `pn` picked alone.
  static Step Esc(vb::Integer slot, const PartWindow& w, std::string pn) {
    return [slot, &w, pn](Person& person) {
      Select(person, slot);
      person.Then("the graph, to go back", GraphReady, [] { Type(Qt::Key_Escape); });
      PickInWindow(person, w, pn);
      UntilGraph(person, "the graph with the part in place of the other",
                 [&w] { return !OnScreen(w.window()); });
    };
  }
  // Part `slot` selected, File > Choose Another, the batch window opened (Alt+M) and left
  // (Alt+Q), the family's window, the part `pn` picked alone.
  static Step ThroughTheBatchWindow(vb::Integer slot, const PartWindow& w, std::string pn) {
    return [slot, &w, pn](Person& person) {
      Select(person, slot);
      FromTheGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
      ThroughTheBatchWindowBack(person);
      person.Then("the chooser, for the part window", ChooserReady, [&w] { Click(w.open()); });
      PickInWindow(person, w, pn);
      UntilGraph(person, "the graph with the part in place of the other",
                 [&w] { return !OnScreen(w.window()); });
    };
  }
  // Part `slot` selected, File > Run Another (its family's window), the part `pn` picked alone.
  static Step RunAnother(vb::Integer slot, const PartWindow& w, std::string pn) {
    return [slot, &w, pn](Person& person) {
      Select(person, slot);
      FromTheGraph(person, frmGraph().File, frmGraph().mnuRunSame);
      PickInWindow(person, w, pn);
      UntilGraph(person, "the graph with the part in place of the other",
                 [&w] { return !OnScreen(w.window()); });
    };
  }
};

class QtPartLeavesPlotTest : public PartLeavesPlotTest,
                             public ::testing::WithParamInterface<LeavingRoad> {
protected:
  // The conditions typed on the graph of the fresh plot, where it differs.
  static void SetTemperature(Person& person, vb::Integer t) {
    person.Then("the fresh graph, for the temperature", GraphReady, [t] {
      if (lunor::TempC(1) != t) Type(Qt::Key_T, Qt::ControlModifier);
    });
    person.Then("the temperature's box, or the graph at it",
                [t] { return InputBoxReady() || (GraphReady() && lunor::TempC(1) == t); },
                [t] {
                  if (InputBoxReady()) AnswerInputBox(QString::number(t));
                });
    UntilGraph(person, "the fresh graph at the temperature", [t] { return lunor::TempC(1) == t; });
  }
  static void SetBias(Person& person, float b) {
    person.Then("the fresh graph, for the bias", GraphReady, [b] {
      if (lunor::BiasV(1) != b) {
        ChooseMenuOf(frmGraph(), frmGraph().mnuBias, frmGraph().mnuCustomBias);
      }
    });
    person.Then("the bias's box, or the graph at it",
                [b] { return InputBoxReady() || (GraphReady() && lunor::BiasV(1) == b); },
                [b] {
                  if (InputBoxReady()) AnswerInputBox(QString::fromStdString(vb::CStr(b)));
                });
    UntilGraph(person, "the fresh graph at the bias", [b] { return lunor::BiasV(1) == b; });
  }
  static void SetRise(Person& person, float r) {
    person.Then("the fresh graph, for the rise", GraphReady, [r] {
      if (lunor::TRise != r) Type(Qt::Key_W, Qt::ControlModifier);
    });
    person.Then("the rise's box, or the graph at it",
                [r] { return InputBoxReady() || (GraphReady() && lunor::TRise == r); },
                [r] {
                  if (InputBoxReady()) AnswerInputBox(QString::fromStdString(vb::CStr(r)));
                });
    UntilGraph(person, "the fresh graph at the rise", [r] { return lunor::TRise == r; });
  }

  static void Fresh(Person& person, const Expected& e) {
    FromTheGraph(person, frmGraph().File, frmGraph().mnuStartOver);
    const auto count = static_cast<vb::Integer>(e.parts.size());
    person.Then("the chooser, to type the parts", ChooserReady, [e] {
      std::string typed;
      for (const std::string& p : e.parts) {
        typed += (typed.empty() ? "" : " ") + (p.empty() ? PickedPart() : WithoutCount(p));
      }
      TypeIntoTheBox(typed);
    });
    UntilGraph(person, "the fresh graph of the parts",
               [count] { return lunor::PieceCount == count; });
    for (std::size_t i = 0; i < e.parts.size(); ++i) {
      const vb::Integer n = CountOf(e.parts[i]);
      if (n > 1) Change::Pieces(static_cast<vb::Integer>(i + 1), n)(person);
    }
    SetTemperature(person, e.tempC);
    SetBias(person, e.bias);
    SetRise(person, e.rise);
    for (std::size_t i = 0; i < e.extR.size(); ++i) {
      if (e.extR[i] > 0) Change::AddedR(static_cast<vb::Integer>(i + 1), e.extR[i])(person);
    }
    for (std::size_t i = 0; i < e.acSource.size(); ++i) {
      if (e.acSource[i] > 0) Change::Source(static_cast<vb::Integer>(i + 1), e.acSource[i])(person);
    }
  }
};

// The plot the road led to holds what it is expected to, each part at the temperature and bias
// the title names, and each part's curves are those of the same parts from a fresh start.
TEST_P(QtPartLeavesPlotTest, WhatBelongedToTheLeavingPartGoesWithIt) {
  const LeavingRoad r = GetParam();
  Accept();
  auto reached = std::make_shared<PlotReading>();
  auto fresh = std::make_shared<PlotReading>();
  Person person;
  PastTheSplash(person);
  r.start(person);
  r.change(person);
  r.leave(person);
  person.Then("the plot the road reached", GraphReady, [reached] { *reached = ReadPlot(); });
  Fresh(person, r.expected);
  person.Then("the same parts from a fresh start", GraphReady, [fresh] { *fresh = ReadPlot(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  const Expected& e = r.expected;
  std::vector<std::string> parts;
  for (const std::string& p : e.parts) parts.push_back(p.empty() ? PickedPart() : p);
  ASSERT_EQ(reached->parts, parts);
  const std::size_t n = parts.size();
  std::vector<vb::Integer> pieces;
  for (const std::string& p : parts) pieces.push_back(CountOf(p));
  EXPECT_EQ(reached->pieces, pieces);
  const std::string bias = vb::CStr(e.bias);
  const std::string named = "@ " + std::string(e.tempC > 0 ? "+" : "") + vb::CStr(e.tempC) +
                            "\xB0" "C with " + bias + " VDC";
  EXPECT_NE(reached->title.find(named), std::string::npos) << reached->title;
  EXPECT_EQ(reached->tempC, std::vector<vb::Integer>(n, e.tempC));
  EXPECT_EQ(reached->bias, std::vector<float>(n, e.bias));
  EXPECT_EQ(reached->rise, e.rise);
  std::vector<float> extR = e.extR, acSource = e.acSource;
  extR.resize(n, 0);
  acSource.resize(n, 0);
  EXPECT_EQ(reached->extR, extR);
  EXPECT_EQ(reached->extL, std::vector<float>(n, 0));
  EXPECT_EQ(reached->acSource, acSource);
  bool anySource = false;
  for (float a : acSource) anySource = anySource || a > 0;
  EXPECT_EQ(reached->acOn, anySource);
  EXPECT_EQ(reached->edited, 0);  // no part plotted was edited

  ASSERT_EQ(fresh->parts, parts);
  for (std::size_t s = 0; s < n; ++s) {
    EXPECT_TRUE(SameCurves(reached->curves[s], fresh->curves[s])) << "slot " << s + 1 << " "
                                                                  << parts[s];
    EXPECT_EQ(reached->curves[s].slot, fresh->curves[s].slot) << "slot " << s + 1 << " "
                                                              << parts[s];
  }
}

const std::string kFilmCeramic = std::string(kPEN50) + " " + kC0G10;
const std::string kFilmTantalum = std::string(kPEN50) + " " + kTa16;
const std::string kCeramicTantalum = std::string(kX7R50) + " " + kTa16;
const std::string kTantalumCeramic = std::string(kTa16) + " " + kX7R50;
const std::string kFilmTantalumCeramic = std::string(kPEN50) + " " + kTa16 + " " + kX7R50;
const std::string kCeramicTantalumFilm = std::string(kX7R50) + " " + kTa16 + " " + kPET50;
const std::string kTantalumFilmCeramic = std::string(kTa16) + " " + kPEN50 + " " + kX7R50;

INSTANTIATE_TEST_SUITE_P(
    Roads, QtPartLeavesPlotTest,
    ::testing::Values(
        // Delete Plot: the film's own rise goes with the film part, a typed rise stays, the
        // plot keeps its temperature and bias.
        LeavingRoad{"FilmAndCeramicTheFilmDeleted", Start::Typed(kFilmCeramic), Change::Nothing,
                    Leave::Delete(1), {{kC0G10}, 20, 0, 20}},
        LeavingRoad{"FilmAndCeramicTheCeramicDeleted", Start::Typed(kFilmCeramic),
                    Change::Nothing, Leave::Delete(2), {{kPEN50}, 20, 0, 40}},
        LeavingRoad{"FilmAndTantalumAt60TheFilmDeleted", Start::Typed(kFilmTantalum),
                    Change::Temperature(60), Leave::Delete(1), {{kTa16}, 60, 8, 20}},
        LeavingRoad{"FilmFirstOfThreeTheRiseTypedTheFilmDeleted",
                    Start::Typed(kFilmTantalumCeramic), Change::Rise(30), Leave::Delete(1),
                    {{kTa16, kX7R50}, 20, 8, 30}},
        LeavingRoad{"ThreeAtACustomBiasTheTantalumDeleted", Start::Typed(kCeramicTantalumFilm),
                    Change::Bias(5), Leave::Delete(2), {{kX7R50, kPET50}, 25, 5, 20}},
        LeavingRoad{"FilmSecondOfThreeAtTheHottestTheFilmDeleted",
                    Start::Typed(kTantalumFilmCeramic), Change::Temperature(85), Leave::Delete(2),
                    {{kTa16, kX7R50}, 85, 8, 20}},
        LeavingRoad{"FilmAndTantalumTheFilmDeletedByKeys", Start::Typed(kFilmTantalum),
                    Change::Nothing, Leave::DeleteByKeys(1), {{kTa16}, 20, 8, 20}},
        // The edited mark goes with the part edited (the title's unit " VDC" again).
        LeavingRoad{"TheEditedPartDeletedByKeys", Start::Typed(kTantalumCeramic),
                    Change::EditedEsl(1), Leave::DeleteByKeys(1), {{kX7R50}, 25, 8, 20}},
        LeavingRoad{"TheEditedPartDeleted", Start::Typed(kTantalumCeramic),
                    Change::EditedEsl(1), Leave::Delete(1), {{kX7R50}, 25, 8, 20}},
        LeavingRoad{"TheAddedResistanceStaysWithItsPart", Start::Typed(kTantalumCeramic),
                    Change::AddedR(2, 0.5f), Leave::Delete(1), {{kX7R50}, 25, 8, 20, {0.5f}}},
        LeavingRoad{"TheACSourceGoesWithItsPart", Start::Typed(kCeramicTantalum),
                    Change::Source(2, 5), Leave::Delete(2), {{kX7R50}, 25, 8, 20}},
        LeavingRoad{"TheACSourceStaysWithItsPart", Start::Typed(kCeramicTantalum),
                    Change::Source(2, 5), Leave::Delete(1), {{kTa16}, 25, 8, 20, {}, {5}}},
        // Add Plot gives the added part slot 1's added resistance, which stays with it.
        LeavingRoad{"TheCeramicOfThreeAtTheRiseTypedDeleted", Start::Typed(kTantalumFilmCeramic),
                    Change::Rise(30), Leave::Delete(3), {{kTa16, kPEN50}, 25, 8, 30}},
        LeavingRoad{"AddedBesideAnAddedResistanceTheFirstDeleted",
                    Start::TypedThenAdded(kX7R50, Change::AddedR(1, 0.5f), kTantalum),
                    Change::Nothing, Leave::Delete(1), {{""}, 25, 0, 20, {0.5f}}},
        // The same for a part typed where Add Plot led; the first part's AC source is its own.
        LeavingRoad{"TypedBesideAnAddedResistanceTheFirstDeleted",
                    Start::TypedThenAddedTyped(kX7R50, Change::AddedR(1, 0.5f), kTa16),
                    Change::Nothing, Leave::Delete(1), {{kTa16}, 25, 0, 20, {0.5f}}},
        LeavingRoad{"TypedBesideAnACSourceTheFirstDeleted",
                    Start::TypedThenAddedTyped(kX7R50, Change::Source(1, 5), kTa16),
                    Change::Nothing, Leave::Delete(1), {{kTa16}, 25, 0, 20}},
        LeavingRoad{"TypedBesideAnACSourceTheTypedDeleted",
                    Start::TypedThenAddedTyped(kX7R50, Change::Source(1, 5), kTa16),
                    Change::Nothing, Leave::Delete(2), {{kX7R50}, 25, 0, 20, {}, {5}}},
        // A part picked in place of another takes the conditions of the parts that stay.
        LeavingRoad{"TheFilmReplacedByACeramic", Start::Typed(kFilmCeramic), Change::Nothing,
                    Leave::ChooseAnother(1, kCeramic, kC0G10b), {{kC0G10b, kC0G10}, 20, 0, 20}},
        LeavingRoad{"TheFilmReplacedBesideAnAddedCeramic",
                    Start::TypedThenAdded(kPEN50, Change::Nothing, kCeramic, kC0G10),
                    Change::Nothing, Leave::ChooseAnother(1, kCeramic, kC0G10b),
                    {{kC0G10b, kC0G10}, 20, 0, 20}},
        LeavingRoad{"TheFilmOfThreeAt60ReplacedByACeramic", Start::Typed(kFilmTantalumCeramic),
                    Change::Temperature(60), Leave::ChooseAnother(1, kCeramic, ""),
                    {{"", kTa16, kX7R50}, 60, 8, 20}},
        LeavingRoad{"TheLastOfThreeAtACustomBiasReplacedByAFilm",
                    Start::Typed(kCeramicTantalumFilm), Change::Bias(5),
                    Leave::ChooseAnother(3, kFilm, ""), {{kX7R50, kTa16, ""}, 25, 5, 20}},
        LeavingRoad{"TheTantalumReplacedByAFilmLeadsAtItsRise", Start::Typed(kTantalumCeramic),
                    Change::Bias(5), Leave::ChooseAnother(1, kFilm, ""),
                    {{"", kX7R50}, 25, 5, 40}},
        LeavingRoad{"TheCeramicOfTwoAt60ReplacedByAFilm", Start::Typed(kFilmCeramic),
                    Change::Temperature(60), Leave::ChooseAnother(2, kFilm, ""),
                    {{kPEN50, ""}, 60, 0, 40}},
        LeavingRoad{"TheCeramicOfThreeAt85ReplacedByATantalum",
                    Start::Typed(kCeramicTantalumFilm), Change::Temperature(85),
                    Leave::ChooseAnother(1, kTantalum, ""), {{"", kTa16, kPET50}, 85, 8, 20}},
        LeavingRoad{"TheTantalumOfThreeAtACustomBiasReplacedByACeramic",
                    Start::Typed(kTantalumFilmCeramic), Change::Bias(5),
                    Leave::ChooseAnother(1, kCeramic, ""), {{"", kPEN50, kX7R50}, 25, 5, 20}},
        // A film part taking the first place brings its rise to the tantalum part that stays.
        LeavingRoad{"TheFirstOfTwoTantalumsReplacedByAFilm",
                    Start::Typed(std::string(kTa16) + " " + kTa4), Change::Temperature(60),
                    Leave::ChooseAnother(1, kFilm, ""), {{"", kTa4}, 60, 2, 40}},
        // A part rated below the common bias taking the first place brings the bias down to
        // what it takes: 95 % of a 4 V tantalum part's rating.
        LeavingRoad{"TheFirstReplacedByATantalumRatedBelowTheBias",
                    Start::Typed(std::string(kX7R50) + " " + kPEN50), Change::Bias(5),
                    Leave::ChooseAnother(1, kTantalum, kTa4), {{kTa4, kPEN50}, 25, 3.8f, 20}},
        LeavingRoad{"TheSecondReplacedByATantalumRatedBelowTheBias",
                    Start::Typed(std::string(kX7R50) + " " + kPEN50), Change::Bias(5),
                    Leave::ChooseAnother(2, kTantalum, kTa4), {{kX7R50, kTa4}, 25, 3.8f, 20}},
        // The plot's bias stands where the part taking a place takes it: a 10 V part in place of
        // another keeps 5 V beside a 50 V part (no share of the first part's rating, as a part
        // added takes).
        LeavingRoad{"TheSecondReplacedByAPartOfItsRatingKeepsTheBias",
                    Start::Typed(std::string(kPEN50) + " " + kC0G10), Change::Bias(5),
                    Leave::RunAnother(2, kCeramic, kC0G10b), {{kPEN50, kC0G10b}, 20, 5, 40}},
        LeavingRoad{"TheTantalumOfTwoAt60ReplacedByEsc", Start::Typed(kCeramicTantalum),
                    Change::Temperature(60), Leave::Esc(2, kTantalum, ""),
                    {{kX7R50, ""}, 60, 8, 20}},
        // The first part's resistance is the one the new part takes; the replaced part's own
        // resistance and AC source go with it.
        LeavingRoad{"TheTantalumWithItsResistanceAndSourceReplaced",
                    Start::Typed(kCeramicTantalum),
                    Change::Both(Change::AddedR(1, 0.25f),
                                 Change::Both(Change::AddedR(2, 0.5f), Change::Source(2, 5))),
                    Leave::RunAnother(2, kTantalum, ""),
                    {{kX7R50, ""}, 25, 8, 20, {0.25f, 0.25f}}},
        LeavingRoad{"ThePartWithTheSourceReplacedTheOtherKeepsItsOwn",
                    Start::Typed(kCeramicTantalum),
                    Change::Both(Change::Source(1, 5), Change::Source(2, 3)),
                    Leave::RunAnother(2, kTantalum, ""), {{kX7R50, ""}, 25, 8, 20, {}, {5}}},
        LeavingRoad{"TheFirstWithItsInductanceReplacedAtTheRiseTyped",
                    Start::Typed(kTantalumCeramic),
                    Change::Both(Change::AddedL(1, 2), Change::Rise(30)),
                    Leave::RunAnother(1, kTantalum, ""), {{"", kX7R50}, 25, 8, 30}},
        // The pieces a person gave a part stay with it: the part picked in its place starts at
        // one, by every road; the part that stays keeps its own.
        LeavingRoad{"ThePartInThreePiecesReplacedByChooseAnother",
                    Start::Typed(std::string(kX7R50) + " " + kC0G10), Change::Pieces(2, 3),
                    Leave::ChooseAnother(2, kCeramic, kC0G10b), {{kX7R50, kC0G10b}, 25, 0, 20}},
        LeavingRoad{"ThePartInThreePiecesReplacedByRunAnother", Start::Typed(kCeramicTantalum),
                    Change::Pieces(2, 3), Leave::RunAnother(2, kTantalum, ""),
                    {{kX7R50, ""}, 25, 8, 20}},
        LeavingRoad{"ThePartInFourPiecesReplacedByEsc", Start::Typed(kFilmCeramic),
                    Change::Pieces(1, 4), Leave::Esc(1, kFilm, ""), {{"", kC0G10}, 20, 0, 40}},
        LeavingRoad{"ThePartInThreePiecesReplacedThroughTheBatchWindow",
                    Start::Typed(kTantalumCeramic), Change::Pieces(1, 3),
                    Leave::ThroughTheBatchWindow(1, kCeramic, ""), {{"", kX7R50}, 25, 8, 20}},
        LeavingRoad{"TheOtherPartKeepsItsPieces",
                    Start::Typed(std::string(kX7R50) + " " + kC0G10), Change::Pieces(1, 3),
                    Leave::RunAnother(2, kCeramic, kC0G10b),
                    {{std::string(kX7R50) + "[3]", kC0G10b}, 25, 0, 20}},
        LeavingRoad{"TheAddedPartInThreePiecesReplaced",
                    Start::TypedThenAdded(kX7R50, Change::Nothing, kTantalum),
                    Change::Pieces(2, 3), Leave::ChooseAnother(2, kFilm, ""),
                    {{kX7R50, ""}, 25, 0, 20}}),
    [](const ::testing::TestParamInfo<LeavingRoad>& info) { return std::string(info.param.name); });

// ---- One part at several temperatures or bias levels, another part picked in its place

// The part is plotted alone, Add Plot compares it at another temperature or bias, and another
// part is picked in its place through the chooser. The new part takes every slot, each keeping
// the temperature or bias a person gave it; what was the first part's family default becomes the
// new part's, as the same part plotted alone and compared the same way from a fresh start. A
// default is one by its value, however it was reached (a temperature typed back to it).
struct ComparedRoad {
  const char* name;
  const char* first;      // typed alone
  bool temperatures;      // else bias levels
  const char* added;      // what Add Plot adds
  const PartWindow* window;
  const char* picked;     // "": the first part the window lists that is not plotted
  std::vector<vb::Integer> tempC;  // by slot, as expected
  std::vector<float> bias;
  float rise;
  Step before = Change::Nothing;  // done to the part alone, before Add Plot
};

void PrintTo(const ComparedRoad& r, std::ostream* out) { *out << r.name; }

class QtPartInPlaceOfComparedTest : public PartLeavesPlotTest,
                                    public ::testing::WithParamInterface<ComparedRoad> {
protected:
  // Add Plot of one more temperature or bias level of the plotted part.
  static void AddCondition(Person& person, bool temperatures, std::string value) {
    FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    person.Then("the question what to compare", [] { return OnScreen(frmPlots()); },
                [temperatures] { Click(frmPlots().chkPlot(temperatures ? 1 : 2)); });
    Answering(person, value);
    UntilGraph(person, "the graph of two plots", [] { return lunor::PieceCount == 2; });
  }
};

TEST_P(QtPartInPlaceOfComparedTest, TheNewPartIsComparedAsFromAFreshStart) {
  const ComparedRoad r = GetParam();
  Accept();
  auto reached = std::make_shared<PlotReading>();
  auto fresh = std::make_shared<PlotReading>();
  Person person;
  PastTheSplash(person);
  Start::Typed(r.first)(person);
  r.before(person);
  AddCondition(person, r.temperatures, r.added);
  FromTheGraph(person, frmGraph().File, frmGraph().mnuRunAnother);
  person.Then("the chooser", ChooserReady, [r] { Click(r.window->open()); });
  PickInWindow(person, *r.window, r.picked);
  UntilGraph(person, "the graph of the new part", [r] { return !OnScreen(r.window->window()); });
  person.Then("the plot the road reached", GraphReady, [reached] { *reached = ReadPlot(); });
  FromTheGraph(person, frmGraph().File, frmGraph().mnuStartOver);
  person.Then("the chooser, to type the part", ChooserReady, [] { TypeIntoTheBox(PickedPart()); });
  UntilGraph(person, "the new part alone", [] { return lunor::PieceCount == 1; });
  AddCondition(person, r.temperatures, r.added);
  person.Then("the same from a fresh start", GraphReady, [fresh] { *fresh = ReadPlot(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  ASSERT_EQ(reached->parts, std::vector<std::string>(2, PickedPart()));
  EXPECT_EQ(reached->pieces, std::vector<vb::Integer>(2, 1));
  EXPECT_EQ(reached->tempC, r.tempC);
  EXPECT_EQ(reached->bias, r.bias);
  EXPECT_EQ(reached->rise, r.rise);
  EXPECT_EQ(reached->extR, std::vector<float>(2, 0));
  EXPECT_EQ(reached->acSource, std::vector<float>(2, 0));
  ASSERT_EQ(fresh->parts, reached->parts);
  EXPECT_EQ(fresh->tempC, reached->tempC);
  EXPECT_EQ(fresh->bias, reached->bias);
  EXPECT_EQ(fresh->rise, reached->rise);
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_TRUE(SameCurves(reached->curves[s], fresh->curves[s])) << "slot " << s + 1;
    EXPECT_EQ(reached->curves[s].slot, fresh->curves[s].slot) << "slot " << s + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, QtPartInPlaceOfComparedTest,
    ::testing::Values(
        ComparedRoad{"FilmAt85ByATantalum", kPEN50, true, "85", &kTantalum, kTa4, {25, 85},
                     {2, 2}, 20},
        ComparedRoad{"CeramicAt100ByAFilm", kX7R50, true, "100", &kFilm, "", {20, 100}, {0, 0},
                     40},
        ComparedRoad{"TantalumAt4VByACeramic", kTa16, false, "4", &kCeramic, "", {25, 25},
                     {0, 4}, 20},
        // A ceramic part in place of a PET film part, whose highest temperature is lower: hot,
        // its leakage is scaled against its own.
        ComparedRoad{"FilmAt85ByACeramic", "YEX5.7_102K50", true, "85", &kCeramic, "", {25, 85},
                     {0, 0}, 20},
        ComparedRoad{"CeramicTypedBackTo25At10VByAFilm", kX7R50, false, "10", &kFilm, "",
                     {20, 20}, {0, 10}, 40,
                     Change::Both(Change::Temperature(85), Change::Temperature(25))},
        // The part compared was in three pieces at both levels: the new part is one, at both.
        ComparedRoad{"CeramicInThreePiecesAt10VByACeramic", kX7R50, false, "10", &kCeramic, "",
                     {25, 25}, {0, 10}, 20, Change::Pieces(1, 3)},
        ComparedRoad{"TantalumInThreePiecesAt85ByAFilm", kTa16, true, "85", &kFilm, "",
                     {20, 85}, {0, 0}, 40, Change::Pieces(1, 3)}),
    [](const ::testing::TestParamInfo<ComparedRoad>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qttest
