// The condition menus describe the plot, whatever road led there: after every road that changes
// the plot, Temp Adj. and Bias Change check exactly the items that describe it, every item its
// parts allow is enabled, each caption names what it does (the hottest, default and coldest
// temperatures; Custom with the bias plotted; File > Choose Another with the selected part's
// family) and the Frequency Range dialog shows the plot's range with every choice it allows.
// Each road's graph is read as a person reads it, from the menu controls, and held against the
// same parts at the same conditions on a fresh start: the program's own start where the road's
// end is known beforehand, else Start Over with the plotted parts typed into the chooser's box
// and the person's condition commands given again.
#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmGraph;

// ---- What a person reads

// A menu item as it reads: its caption, its mark and whether it is grey.
std::string ItemReads(const vb::Menu& item) {
  return item.Caption() + (item.Checked() ? " [x]" : "") + (item.Enabled() ? "" : " (grey)");
}

// A choice of the Frequency Range dialog: '*' chosen, 'o' offered, '-' grey ('#' chosen and
// grey).
std::string OptionsRead(const vb::ControlArray<vb::OptionButton>& options) {
  std::string read;
  for (const vb::OptionButton& option : options) {
    read += option.Value() ? (option.Enabled() ? '*' : '#') : (option.Enabled() ? 'o' : '-');
  }
  return read;
}

struct Reading {
  std::vector<std::string> parts;
  vb::Integer selected = 0;
  std::string title;
  vb::Integer tempC = 0;
  float bias = 0;
  std::vector<std::string> menus;  // Temp Adj., Bias Change and File > Choose Another
  std::string starts, stops;       // the Frequency Range dialog as it opens

  bool SamePlot(const Reading& o) const {
    return parts == o.parts && selected == o.selected && title == o.title && tempC == o.tempC &&
           bias == o.bias && menus == o.menus;
  }
  bool SameRange(const Reading& o) const { return starts == o.starts && stops == o.stops; }
};

void PrintTo(const Reading& r, std::ostream* out) {
  *out << "{";
  for (const std::string& p : r.parts) *out << p << " ";
  *out << "selected " << r.selected << ", \"" << r.title << "\", " << r.tempC << " degC, "
       << r.bias << " V;";
  for (const std::string& m : r.menus) *out << " | " << m;
  *out << "; starts " << r.starts << " stops " << r.stops << "}";
}

// Without the access mark and the degree sign: "125°C" as 125.
std::string Degrees(const std::string& caption) {
  std::string text;
  for (char c : caption) {
    if (c == '+' || c == '&') continue;
    if (c == '\xB0') break;
    text += c;
  }
  return text;
}

// What the plot is, read beside the menus: every menu describes it. Temperatures and bias
// levels compared are in the legend, not in a menu; the parts of a comparison have their own
// ratings, of which no share of one is everyone's.
void ExpectMenusDescribeThePlot() {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  const bool several = PieceCount > 1;
  const bool temperatures = several && MultiPlotMode == kMultiTemps;
  const bool biases = several && MultiPlotMode == kMultiBias;
  const bool parts = several && !temperatures && !biases;

  EXPECT_EQ(g.mnuTempAdj.Enabled(), !temperatures);
  EXPECT_EQ(g.mnuTempCk(1).Caption(),
            std::string(CapType(1) == "F" ? "+20" : "+25") + "\xB0" "C")
      << "the default of the plot's first part";
  EXPECT_EQ(Degrees(g.mnuTempCk(0).Caption()), vb::CStr(TempRangeHi));
  EXPECT_EQ(Degrees(g.mnuTempCk(2).Caption()), vb::CStr(TempRangeLo));
  int tempMarks = 0;
  for (vb::Integer k = 0; k <= 3; ++k) {
    EXPECT_TRUE(g.mnuTempCk(k).Enabled()) << k;
    if (!g.mnuTempCk(k).Checked()) continue;
    ++tempMarks;
    // A preset checked names the temperature plotted.
    if (k <= 2) {
      EXPECT_EQ(Degrees(g.mnuTempCk(k).Caption()), vb::CStr(TempC(1))) << k;
    }
  }
  EXPECT_EQ(tempMarks, temperatures ? 0 : 1);

  EXPECT_EQ(g.mnuBias.Enabled(), !biases);
  int biasMarks = 0;
  for (vb::Integer k = 0; k <= 4; ++k) {
    EXPECT_EQ(g.mnuPerc(k).Enabled(), !parts) << k;
    if (!g.mnuPerc(k).Checked()) continue;
    ++biasMarks;
    static const float kShare[] = {0.95f, 0.75f, 0.5f, 0.25f, 0};
    bool gives = false;  // the share of the part's rating (derated where it is) plotted
    for (vb::Integer s = 1; s <= PieceCount; ++s) {
      gives = gives || std::fabs(BiasV(1) - BiasShareBase(s) * kShare[k]) < 1e-4f;
    }
    EXPECT_TRUE(gives) << g.mnuPerc(k).Caption() << " at " << BiasV(1) << " V";
  }
  if (g.mnuCustomBias.Checked()) {
    ++biasMarks;
    EXPECT_EQ(g.mnuCustomBias.Caption(), "&Custom " + vb::CStr(BiasV(1)));
  } else {
    EXPECT_EQ(g.mnuCustomBias.Caption(), "&Custom");
  }
  EXPECT_EQ(biasMarks, biases ? 0 : 1);

  const vb::Integer selected = Pc >= 1 && Pc <= PieceCount ? Pc : 1;
  const std::string family = CapType(selected).str().substr(0, 1);
  EXPECT_EQ(g.mnuRunSame.Caption(), family == "W" || family == "J"
                                        ? "Choose &Another Electrolytic"
                                    : family == "F" ? "Choose &Another Film"
                                                    : "Choose &Another Ceramic");
}

void ReadPlot(Reading& r) {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  r.parts.clear();
  for (vb::Integer s = 1; s <= PieceCount; ++s) r.parts.push_back(PN(s));
  r.selected = PcSel;
  r.title = g.lblTitle.Caption();
  r.tempC = TempC(1);
  r.bias = BiasV(1);
  r.menus.clear();
  r.menus.push_back(ItemReads(g.mnuTempAdj));
  for (const vb::Menu& item : g.mnuTempCk) r.menus.push_back(ItemReads(item));
  r.menus.push_back(ItemReads(g.mnuBias));
  for (const vb::Menu& item : g.mnuPerc) r.menus.push_back(ItemReads(item));
  r.menus.push_back(ItemReads(g.mnuCustomBias));
  r.menus.push_back(ItemReads(g.mnuRunSame));
  ExpectMenusDescribeThePlot();
}

class ConditionMenusTest : public PartWindowRoadTest {
public:
  static void FromTheGraph(Person& person, const vb::Menu& title, const vb::Menu& item) {
    person.Then("the graph, for a menu", GraphReady,
                [&title, &item] { ChooseMenuOf(frmGraph(), title, item); });
  }

  // Until `done` holds with the graph on screen: an input box on the way gets `answer`, a
  // message box OK.
  static void Settle(Person& person, const std::string& what, std::function<bool()> done,
                     std::function<QString()> answer = nullptr) {
    for (int i = 0; i < 4; ++i) {
      person.Then(what + ", or a box on the way", [done] {
        return OpenBox() != nullptr || InputBoxReady() ||
               (!QApplication::activePopupWidget() && OnScreen(frmGraph()) && done());
      }, [answer] {
        if (OpenBox()) return Answer(QMessageBox::Ok);
        if (InputBoxReady()) return AnswerInputBox(answer ? answer() : QString());
        WidgetOf(frmGraph().pctPlot)->window()->activateWindow();
      });
    }
    person.Then(what, [done] { return GraphReady() && done(); }, [] {});
  }

  // Parts typed into the chooser's box, and the graph of them.
  static void Typed(Person& person, std::function<std::string()> parts) {
    person.Then("the chooser, to type parts", ChooserReady,
                [parts] { TypeIntoTheBox(parts()); });
    Settle(person, "the graph of the typed parts", [parts] {
      std::string plotted;
      for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) plotted += (s > 1 ? " " : "") + lunor::PN(s);
      return plotted == parts();
    });
  }
  static void Typed(Person& person, const std::string& parts) {
    Typed(person, [parts] { return parts; });
  }
  static void StartOver(Person& person) {
    FromTheGraph(person, frmGraph().File, frmGraph().mnuStartOver);
  }

  // The graph read, and the Frequency Range dialog as it opens (left again with Esc).
  static void Read(Person& person, std::shared_ptr<Reading> into) {
    person.Then("the graph, read", GraphReady, [into] {
      ReadPlot(*into);
      Type(Qt::Key_F, Qt::ControlModifier);
    });
    for (int i = 0; i < 2; ++i) {
      person.Then("the frequency range, or a message on the way", [] {
        return OpenBox() != nullptr || HasKeyboard(lunor::frmFreqRange());
      }, [] {
        if (OpenBox()) Answer(QMessageBox::Ok);
      });
    }
    person.Then("the frequency range, read", [] { return HasKeyboard(lunor::frmFreqRange()); },
                [into] {
                  lunor::frmFreqRangeForm& range = lunor::frmFreqRange();
                  into->starts = OptionsRead(range.LowF);
                  into->stops = OptionsRead(range.HiF);
                  // The sweep's own range, with every stop above its start.
                  const int start = std::clamp(
                      static_cast<int>(std::lround(std::log10(lunor::Fstart))) - 1, 0, 9);
                  const int stop = std::clamp(
                      static_cast<int>(std::lround(std::log10(lunor::Fstop))) - 2, start, 9);
                  EXPECT_EQ(into->starts, std::string(start, 'o') + "*" + std::string(9 - start, 'o'));
                  EXPECT_EQ(into->stops, std::string(start, '-') + std::string(stop - start, 'o') +
                                             "*" + std::string(9 - stop, 'o'));
                  Type(Qt::Key_Escape);
                });
    Settle(person, "the graph after the frequency range", [] {
      return !OnScreen(lunor::frmFreqRange());
    });
  }
};

// ---- Condition commands on the graph

using Change = void (*)(Person&);

struct Changes : ConditionMenusTest {
  static void Nothing(Person&) {}
  static void Hottest(Person& person) {
    person.Then("the graph, for the hottest temperature", GraphReady,
                [] { Type(Qt::Key_H, Qt::ControlModifier); });
    Settle(person, "the graph at the hottest temperature",
           [] { return lunor::TempC(1) == lunor::TempRangeHi; });
  }
  static void Coldest(Person& person) {
    person.Then("the graph, for the coldest temperature", GraphReady,
                [] { Type(Qt::Key_L, Qt::ControlModifier); });
    Settle(person, "the graph at the coldest temperature",
           [] { return lunor::TempC(1) == lunor::TempRangeLo; });
  }
  static void Custom60(Person& person) {
    person.Then("the graph, for a custom temperature", GraphReady,
                [] { Type(Qt::Key_T, Qt::ControlModifier); });
    Settle(person, "the graph at 60 degC", [] { return lunor::TempC(1) == 60; },
           [] { return QString("60"); });
  }
  static void Custom85(Person& person) {
    person.Then("the graph, for a custom temperature", GraphReady,
                [] { Type(Qt::Key_T, Qt::ControlModifier); });
    Settle(person, "the graph at 85 degC", [] { return lunor::TempC(1) == 85; },
           [] { return QString("85"); });
  }
  static void CustomBias3(Person& person) {
    FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuCustomBias);
    Settle(person, "the graph at a custom bias",
           [] { return frmGraph().mnuCustomBias.Checked(); }, [] { return QString("3"); });
  }
  static void CustomBias3_8(Person& person) {
    FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuCustomBias);
    Settle(person, "the graph at 3.8 V", [] { return lunor::BiasV(1) == 3.8f; },
           [] { return QString("3.8"); });
  }
  static void Bias95(Person& person) {
    FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuPerc(0));
    Settle(person, "the graph at 95 %", [] { return frmGraph().mnuPerc(0).Checked(); });
  }
  static void Bias75(Person& person) {
    FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuPerc(1));
    Settle(person, "the graph at 75 %", [] { return frmGraph().mnuPerc(1).Checked(); });
  }
  static void Rise30(Person& person) {
    person.Then("the graph, for the power rise", GraphReady,
                [] { Type(Qt::Key_W, Qt::ControlModifier); });
    Settle(person, "the graph at a rise of 30", [] { return lunor::TRise == 30; },
           [] { return QString("30"); });
  }
};

// ---- Steps of the roads

struct Steps : ConditionMenusTest {
  // Mult Plots > Add Plot, and the kind of plot to add (row 0 parts, 1 temperatures, 2 bias
  // levels).
  static void AddPlot(Person& person, vb::Integer kind) {
    FromTheGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
                [kind] { Click(lunor::frmPlots().chkPlot(kind)); });
  }
  // Add Plot of another temperature or bias level, typed into its input box.
  static void AddCondition(Person& person, vb::Integer kind, const char* typed) {
    AddPlot(person, kind);
    auto before = std::make_shared<vb::Integer>(0);
    person.Then("the input box of the added plot", InputBoxReady, [typed, before] {
      *before = lunor::PieceCount;
      AnswerInputBox(typed);
    });
    Settle(person, "the graph with the added plot",
           [before] { return lunor::PieceCount == *before + 1; });
  }
  // Add Plot of another part: the window's first part not plotted, picked alone and Done.
  static void AddPart(Person& person, const PartWindow& w) {
    auto before = std::make_shared<vb::Integer>(0);
    auto shown = std::make_shared<std::vector<std::string>>();
    person.Then("the graph, to add a plot", GraphReady, [before, shown] {
      *before = lunor::PieceCount;
      *shown = Plotted();
      ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    });
    person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
                [] { Click(lunor::frmPlots().chkPlot(0)); });
    person.Then("the chooser for the added plot", ChooserReady, [&w] { Click(w.open()); });
    PickPartNotPlotted(person, w, shown);
    Settle(person, "the graph with the added part",
           [before] { return lunor::PieceCount == *before + 1; });
  }
  // The parts plotted as the graph showed them (a part window works in the selected slot while
  // a person chooses), and the window's first other part picked alone and Done.
  static void PickPartNotPlotted(Person& person, const PartWindow& w,
                                 std::shared_ptr<std::vector<std::string>> shown) {
    person.Then(std::string("the ") + w.name + " window's parts", [&w] {
      return NoBox() && OnScreen(w.window()) && HasKeyboard(w.window()) &&
             w.list().ListCount() > 3;
    }, [&w, shown] {
      const std::vector<std::string>& plotted = *shown;
      for (vb::Integer row = 0; row < w.list().ListCount(); ++row) {
        const std::string part = PartOfEntry(w, row);
        if (std::find(plotted.begin(), plotted.end(), part) != plotted.end()) continue;
        auto* list = WidgetOf<QListWidget>(w.list());
        ASSERT_NE(list, nullptr);
        list->scrollToItem(list->item(row));
        ClickEntry(w.list(), row);
        return Click(w.done());
      }
      FAIL() << "every part listed is plotted";
    });
  }
  // Mult Plots > Delete Plot with row `row` unticked.
  static void Delete(Person& person, vb::Integer row) {
    auto before = std::make_shared<vb::Integer>(0);
    person.Then("the graph, to delete a plot", GraphReady, [before] {
      *before = lunor::PieceCount;
      ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
    });
    person.Then("the plots to keep", [] { return NoBox() && OnScreen(lunor::frmPlots()); },
                [row] {
                  Click(lunor::frmPlots().chkPlot(row));
                  Click(lunor::frmPlots().cmdCont);
                });
    Settle(person, "the graph without the plot",
           [before] { return lunor::PieceCount == *before - 1; });
  }
  // The part of slot `slot` selected in the legend, then File > Choose Another and, in the
  // family's window, a part not plotted picked alone: it takes the selected part's place.
  static void ChooseAnother(Person& person, vb::Integer slot, const PartWindow& w) {
    auto replaced = std::make_shared<std::string>();
    auto shown = std::make_shared<std::vector<std::string>>();
    person.Then("the graph, to select a part", GraphReady,
                [slot] { ClickEntry(frmGraph().lstMult, slot); });
    person.Then("the part selected", [slot] { return GraphReady() && lunor::PcSel == slot; },
                [slot, replaced, shown] {
                  *replaced = lunor::PN(slot);
                  *shown = Plotted();
                  ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuRunAnother);
                });
    person.Then("the chooser", ChooserReady, [&w] { Click(w.open()); });
    PickPartNotPlotted(person, w, shown);
    Settle(person, "the graph with the part replaced",
           [slot, replaced] { return lunor::PN(slot) != *replaced; });
  }
};

// ---- The same parts at the same conditions after Start Over

struct Again : Steps {
  // The temperature the road reached, by what a person sees on Temp Adj.: the item naming it,
  // else Custom.
  static void ReachTemperature(Person& person, std::shared_ptr<Reading> road) {
    person.Then("the graph, for the road's temperature", GraphReady, [road] {
      using namespace lunor;
      if (TempC(1) == road->tempC) return;
      frmGraphForm& g = frmGraph();
      for (vb::Integer k : {1, 0, 2}) {
        if (Degrees(g.mnuTempCk(k).Caption()) == vb::CStr(road->tempC)) {
          return ChooseMenuOf(g, g.mnuTempAdj, g.mnuTempCk(k));
        }
      }
      ChooseMenuOf(g, g.mnuTempAdj, g.mnuTempCk(3));
    });
    Settle(person, "the graph at the road's temperature",
           [road] { return lunor::TempC(1) == road->tempC; },
           [road] { return QString::fromStdString(vb::CStr(road->tempC)); });
  }
  // The bias the road reached: the share of Bias Change that gives it, else Custom.
  static void ReachBias(Person& person, std::shared_ptr<Reading> road) {
    person.Then("the graph, for the road's bias", GraphReady, [road] {
      using namespace lunor;
      if (BiasV(1) == road->bias) return;
      frmGraphForm& g = frmGraph();
      for (vb::Integer k : {4, 0, 1, 2, 3}) {
        if (g.mnuPerc(k).Enabled() &&
            std::fabs(BiasShareOfRating(1, k) - road->bias) < 1e-5f * std::max(1.0f, road->bias)) {
          return ChooseMenuOf(g, g.mnuBias, g.mnuPerc(k));
        }
      }
      ChooseMenuOf(g, g.mnuBias, g.mnuCustomBias);
    });
    Settle(person, "the graph at the road's bias",
           [road] { return std::fabs(lunor::BiasV(1) - road->bias) < 1e-6f; },
           [road] { return QString::fromStdString(vb::CStr(road->bias)); });
  }
  // Start Over, the parts the road plotted typed into the chooser's box, the person's condition
  // commands of the road given again, what the road's own rules changed reached by the menus,
  // and the road's part selected.
  static void SameAfterStartOver(Person& person, std::shared_ptr<Reading> road,
                                 const std::vector<Change>& conditions,
                                 std::shared_ptr<Reading> again) {
    StartOver(person);
    Typed(person, [road] {
      std::string typed;
      for (const std::string& p : road->parts) typed += (typed.empty() ? "" : " ") + p;
      return typed;
    });
    for (Change c : conditions) c(person);
    ReachTemperature(person, road);
    ReachBias(person, road);
    person.Then("the graph, to select the road's part", GraphReady, [road] {
      if (lunor::PieceCount > 1 && lunor::PcSel != road->selected) {
        ClickEntry(frmGraph().lstMult, road->selected);
      }
    });
    person.Then("the road's part selected",
                [road] { return GraphReady() && lunor::PcSel == road->selected; }, [] {});
    Read(person, again);
  }
};

// ---- A part leaving a plot of two or three parts

struct Leave {
  enum Kind { DeletePlot, ChooseAnother } kind;
  vb::Integer slot;          // the slot of the part that leaves
  const PartWindow* window;  // Choose Another: the window the part taking its place comes from
};

struct LeavingRoad {
  const char* name;
  const char* typed;                // the plot's parts, typed into the chooser's box
  std::vector<Change> conditions;   // the condition commands on the plot
  Leave leave;
};

void PrintTo(const LeavingRoad& r, std::ostream* out) { *out << r.name; }

class QtLeavingPartMenusTest : public ConditionMenusTest,
                               public ::testing::WithParamInterface<LeavingRoad> {};

TEST_P(QtLeavingPartMenusTest, MenusReadAsForTheSamePartsAfterStartOver) {
  const LeavingRoad r = GetParam();
  Accept();
  auto road = std::make_shared<Reading>();
  auto again = std::make_shared<Reading>();
  Person person;
  PastTheSplash(person);
  Typed(person, std::string(r.typed));
  for (Change c : r.conditions) c(person);
  if (r.leave.kind == Leave::DeletePlot) {
    Steps::Delete(person, r.leave.slot);
  } else {
    Steps::ChooseAnother(person, r.leave.slot, *r.leave.window);
  }
  Read(person, road);
  Again::SameAfterStartOver(person, road, r.conditions, again);
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(road->SamePlot(*again)) << ::testing::PrintToString(*road) << "\n"
                                      << ::testing::PrintToString(*again);
}


INSTANTIATE_TEST_SUITE_P(
    Roads, QtLeavingPartMenusTest,
    ::testing::Values(
        // Delete Plot takes the first part away: the others keep the plot's temperature.
        LeavingRoad{"CeramicOfTwoDeletedAtTheHottest", "C0805C104K5RAC W610D106M016AT",
                    {Changes::Hottest, Changes::CustomBias3}, {Leave::DeletePlot, 1, nullptr}},
        LeavingRoad{"CeramicOfThreeDeletedAtTheColdest",
                    "C0805C104K5RAC ZEX5.7_102J50 W610D106M016AT",
                    {Changes::Coldest, Changes::Rise30}, {Leave::DeletePlot, 1, nullptr}},
        LeavingRoad{"TantalumOfTwoDeletedAt60", "W610D106M016AT ZEX5.7_102J50",
                    {Changes::Custom60}, {Leave::DeletePlot, 1, nullptr}},
        LeavingRoad{"TantalumOfThreeDeletedAtTheHottest",
                    "W610D106M016AT C0805C104K5RAC ZEX5.7_102J50",
                    {Changes::Hottest, Changes::CustomBias3}, {Leave::DeletePlot, 1, nullptr}},
        LeavingRoad{"FilmOfTwoDeleted", "ZEX5.7_102J50 C0805C104K5RAC", {Changes::Nothing},
                    {Leave::DeletePlot, 1, nullptr}},
        LeavingRoad{"FilmOfThreeDeletedAt60", "ZEX5.7_102J50 W610D106M016AT C0805C104K5RAC",
                    {Changes::Custom60, Changes::Rise30}, {Leave::DeletePlot, 1, nullptr}},
        LeavingRoad{"SecondOfThreeDeletedAtACustomBias",
                    "W610D106M016AT ZEX5.7_102J50 C0805C104K5RAC", {Changes::CustomBias3},
                    {Leave::DeletePlot, 2, nullptr}},
        // Choose Another on a selected part: a part of a window takes its place.
        LeavingRoad{"CeramicOfTwoChosenAgainAtTheColdest", "W610D106M016AT C0805C104K5RAC",
                    {Changes::Coldest}, {Leave::ChooseAnother, 2, &kCeramic}},
        LeavingRoad{"CeramicOfThreeChosenAgainAtTheHottest",
                    "ZEX5.7_102J50 W610D106M016AT C0805C104K5RAC",
                    {Changes::Hottest, Changes::CustomBias3}, {Leave::ChooseAnother, 3, &kTantalum}},
        LeavingRoad{"TantalumOfTwoChosenAgainAt60", "C0805C104K5RAC W610D106M016AT",
                    {Changes::Custom60, Changes::CustomBias3},
                    {Leave::ChooseAnother, 2, &kTantalum}},
        LeavingRoad{"TantalumOfThreeChosenAgain", "C0805C104K5RAC ZEX5.7_102J50 W610D106M016AT",
                    {Changes::Rise30}, {Leave::ChooseAnother, 3, &kFilm}},
        LeavingRoad{"FilmOfTwoChosenAgainAtTheHottest", "C0805C104K5RAC ZEX5.7_102J50",
                    {Changes::Hottest}, {Leave::ChooseAnother, 2, &kFilm}},
        LeavingRoad{"FilmOfThreeChosenAgainAtTheColdest",
                    "W610D106M016AT C0805C104K5RAC ZEX5.7_102J50",
                    {Changes::Coldest, Changes::CustomBias3}, {Leave::ChooseAnother, 3, &kCeramic}}),
    [](const ::testing::TestParamInfo<LeavingRoad>& info) { return std::string(info.param.name); });

// ---- Roads whose end is known: held against the program's own start

struct KnownRoad {
  const char* name;
  std::function<void(Person&)> fresh;  // from the chooser on a fresh start to the graph
  std::function<void(Person&)> road;   // from that graph, by Start Over, to the graph read
  bool sameRange = true;               // the dialog too: the road ends at the same sweep
};

void PrintTo(const KnownRoad& r, std::ostream* out) { *out << r.name; }

class QtKnownRoadMenusTest : public ConditionMenusTest,
                             public ::testing::WithParamInterface<KnownRoad> {};

TEST_P(QtKnownRoadMenusTest, MenusReadAsOnAFreshStart) {
  const KnownRoad r = GetParam();
  Accept();
  auto fresh = std::make_shared<Reading>();
  auto road = std::make_shared<Reading>();
  Person person;
  PastTheSplash(person);
  r.fresh(person);
  Read(person, fresh);
  StartOver(person);
  r.road(person);
  Read(person, road);
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(road->SamePlot(*fresh)) << ::testing::PrintToString(*road) << "\n"
                                      << ::testing::PrintToString(*fresh);
  if (r.sameRange) {
    EXPECT_TRUE(road->SameRange(*fresh)) << ::testing::PrintToString(*road) << "\n"
                                         << ::testing::PrintToString(*fresh);
  }
}

constexpr const char* kX7RPart = "C0805C104K5RAC";   // 50 V
constexpr const char* kC0GPart = "C0402C103J8GAC";   // 10 V, the ceramic window's first part
constexpr const char* kTa16Part = "W610D106M016AT";  // 16 V
constexpr const char* kTa4Part = "W610A475M004AT";   // 4 V
constexpr const char* kFilmPart = "ZEX5.7_102J50";

// The steps of the roads below.
struct Known : Steps {
  // The ceramic window's first part as the chooser first opens it (C0402, C0G, 10 WVDC): Alt+C,
  // Home and Alt+D.
  static void FirstCeramicByKeys(Person& person) {
    ToTheCeramicListByKeys(person, [] {
      Type(Qt::Key_Home);
      Type(Qt::Key_D, Qt::AltModifier);
    });
    Settle(person, "the graph of the first ceramic part",
           [] { return lunor::PieceCount == 1 && lunor::PN(1) == kC0GPart; });
  }
  // Alt+B, 9: Bias Change's 95 % by its keys.
  static void Bias95ByKeys(Person& person) {
    person.Then("the graph, for Bias Change by its keys", GraphReady,
                [] { Type(Qt::Key_B, Qt::AltModifier); });
    person.Then("Bias Change open", [] { return QApplication::activePopupWidget() != nullptr; },
                [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_9); });
    Settle(person, "the graph at 95 %", [] { return frmGraph().mnuPerc(0).Checked(); });
  }
  // Ctrl+F, the start option moved down `down` times (each choosing as it moves), Alt+R.
  static void StartMovedByKeys(Person& person, int down) {
    person.Then("the graph, for the frequency range", GraphReady,
                [] { Type(Qt::Key_F, Qt::ControlModifier); });
    person.Then("the frequency range with the keyboard",
                [] { return HasKeyboard(lunor::frmFreqRange()); }, [down] {
                  for (int i = 0; i < down; ++i) Type(Qt::Key_Down);
                  Type(Qt::Key_R, Qt::AltModifier);
                });
    Settle(person, "the graph after the frequency range",
           [] { return !OnScreen(lunor::frmFreqRange()); });
  }
  // Ctrl+S, Start Over by its keys.
  static void StartOverByKeys(Person& person) {
    person.Then("the graph, to start over", GraphReady,
                [] { Type(Qt::Key_S, Qt::ControlModifier); });
  }
  static void Keys(Person& person, std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    person.Then("the graph, for its keys", GraphReady, [keys] {
      for (const auto& [key, modifiers] : keys) Type(key, modifiers);
    });
  }
};

using K = Known;
using C = Changes;

INSTANTIATE_TEST_SUITE_P(
    Roads, QtKnownRoadMenusTest,
    ::testing::Values(
        // One part left of a temperature comparison, at the temperature of its row.
        KnownRoad{"CeramicAt85LeftOfATemperatureComparison",
                  [](Person& p) { K::Typed(p, kX7RPart); C::Custom85(p); },
                  [](Person& p) {
                    K::Typed(p, kX7RPart);
                    K::AddCondition(p, 1, "85");
                    K::Delete(p, 1);
                  }},
        // One part left of a bias comparison: a tantalum part at 3 V of its 4 V is at 75 %.
        KnownRoad{"TantalumAt3VLeftOfABiasComparison",
                  [](Person& p) { K::Typed(p, kTa4Part); C::Bias75(p); },
                  [](Person& p) {
                    K::Typed(p, kTa4Part);
                    K::AddCondition(p, 2, "3");
                    K::Delete(p, 1);
                  }},
        // A ceramic part at 95 % (9.5 V) compared at 3.8 V, the 9.5 V row deleted.
        KnownRoad{"CeramicAt3_8VLeftOfABiasComparisonAt95Percent",
                  [](Person& p) { K::Typed(p, kC0GPart); C::CustomBias3_8(p); },
                  [](Person& p) {
                    K::Typed(p, kC0GPart);
                    C::Bias95(p);
                    K::AddCondition(p, 2, "3.8");
                    K::Delete(p, 2);
                  }},
        // A film part first, a ceramic part added: the plot's default is the film part's.
        KnownRoad{"FilmWithAnAddedCeramic",
                  [](Person& p) { K::Typed(p, std::string(kFilmPart) + " " + kC0GPart); },
                  [](Person& p) {
                    K::Typed(p, kFilmPart);
                    K::AddPart(p, kCeramic);
                  }},
        KnownRoad{"FilmLeftOfAnAddedCeramic", [](Person& p) { K::Typed(p, kFilmPart); },
                  [](Person& p) {
                    K::Typed(p, kFilmPart);
                    K::AddPart(p, kCeramic);
                    K::Delete(p, 2);
                  }},
        // The hottest temperature, then another ceramic part added, then deleted.
        KnownRoad{"HottestThenAnAddedCeramic",
                  [](Person& p) {
                    K::Typed(p, std::string(kX7RPart) + " " + kC0GPart);
                    C::Hottest(p);
                  },
                  [](Person& p) {
                    K::Typed(p, kX7RPart);
                    C::Hottest(p);
                    K::AddPart(p, kCeramic);
                  }},
        KnownRoad{"HottestThenAnAddedCeramicDeleted",
                  [](Person& p) {
                    K::Typed(p, kX7RPart);
                    C::Hottest(p);
                  },
                  [](Person& p) {
                    K::Typed(p, kX7RPart);
                    C::Hottest(p);
                    K::AddPart(p, kCeramic);
                    K::Delete(p, 2);
                  },
                  false},
        // A tantalum part typed after Start Over from a ceramic comparison: every share of its
        // rating offered, 95 % by Alt+B, 9.
        KnownRoad{"TantalumTypedAfterStartOverFromACeramicComparison",
                  [](Person& p) {
                    K::Typed(p, kTa16Part);
                    K::Bias95ByKeys(p);
                  },
                  [](Person& p) {
                    K::Typed(p, std::string(kC0GPart) + " C0402C822J8GAC");
                    K::StartOver(p);
                    K::Typed(p, kTa16Part);
                    K::Bias95ByKeys(p);
                  }},
        // A tantalum part left of a comparison: Run Another names the electrolytic window.
        KnownRoad{"TantalumLeftOfACeramicComparison", [](Person& p) { K::Typed(p, kTa16Part); },
                  [](Person& p) {
                    K::Typed(p, std::string(kX7RPart) + " " + kTa16Part);
                    K::Delete(p, 1);
                  },
                  false},
        // The Frequency Range dialog after a plot started at 10 GHz, by keys: Ctrl+F, Down x7,
        // Alt+R; Ctrl+S, Alt+C, Home, Alt+D.
        KnownRoad{"FrequencyRangeAfterAStartAt10GHz", [](Person& p) { K::Typed(p, kC0GPart); },
                  [](Person& p) {
                    K::Typed(p, kX7RPart);
                    K::StartMovedByKeys(p, 7);
                    K::StartOverByKeys(p);
                    K::FirstCeramicByKeys(p);
                  }},
        // Start Over from a film plot whose start was moved up, then a part typed.
        KnownRoad{"FrequencyRangeAfterAFilmPlot", [](Person& p) { K::Typed(p, kC0GPart); },
                  [](Person& p) {
                    K::Typed(p, kFilmPart);
                    K::StartMovedByKeys(p, 9);
                    K::StartOverByKeys(p);
                    K::Typed(p, kC0GPart);
                  }}),
    [](const ::testing::TestParamInfo<KnownRoad>& info) { return std::string(info.param.name); });

// A film part at its hottest temperature: Bias Change's 95 % and a typed bias above what the part
// takes there give the bias its model takes, and the title and the check mark name it (the model
// brought the bias down without a word, under a title naming the bias before).
TEST_F(ConditionMenusTest, AHotFilmPartIsModelledAtTheBiasTheTitleNames) {
  Accept();
  auto shares = std::make_shared<std::vector<float>>();
  Person person;
  PastTheSplash(person);
  Typed(person, kFilmPart);
  Changes::Hottest(person);
  Changes::Bias95(person);
  person.Then("the graph at 95 % of the hot rating", GraphReady, [shares] {
    const double kept = lunor::FilmDerating(lunor::Diel(1), lunor::TempC(1),
                                            lunor::FilmAllowedTempRiseAt(lunor::Diel(1), lunor::TempC(1)));
    EXPECT_LT(kept, 1) << "the hottest temperature derates the film";
    EXPECT_NEAR(lunor::BiasV(1), 0.95 * lunor::RatedV(1) * kept, 1e-3);
    EXPECT_NE(lunor::CondLabel.find(vb::CStr(lunor::BiasV(1))), std::string::npos) << lunor::CondLabel;
    EXPECT_TRUE(frmGraph().mnuPerc(0).Checked());
    shares->push_back(lunor::BiasV(1));
  });
  // 40 V typed: within the 50 V rating, above what the part takes this hot.
  FromTheGraph(person, frmGraph().mnuBias, frmGraph().mnuCustomBias);
  Settle(person, "the graph at the hot ceiling",
         [] { return lunor::BiasV(1) < 40 && frmGraph().mnuCustomBias.Checked(); },
         [] { return QString("40"); });
  person.Then("the graph at the bias the part takes", GraphReady, [] {
    EXPECT_FLOAT_EQ(lunor::BiasV(1), lunor::BiasCeiling(1));
    EXPECT_NE(lunor::CondLabel.find(vb::CStr(lunor::BiasV(1))), std::string::npos) << lunor::CondLabel;
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(shares->size(), 1u);
}

// A film part compared at several bias levels or temperatures is modelled at the bias each plot
// names: a level or temperature added above what the hot part takes brings it down with the
// message, and the legend or title names the bias modelled (the model lowered it without a word,
// the legend naming the level typed).
constexpr const char* kHotFilmPart = "YEX5.7_102K50";  // PET, 50 V: derated above 85 degC
struct HotFilmComparison {
  const char* name;
  Change before;           // done to the film part alone
  vb::Integer kind;        // Add Plot's row: 1 temperatures, 2 bias levels
  std::string typed;       // into Add Plot's input box
};

void PrintTo(const HotFilmComparison& c, std::ostream* out) { *out << c.name; }

class HotFilmComparisonTest : public ConditionMenusTest,
                              public ::testing::WithParamInterface<HotFilmComparison> {};

TEST_P(HotFilmComparisonTest, EveryPlotIsModelledAtTheBiasItNames) {
  const HotFilmComparison c = GetParam();
  Accept();
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto messages = std::make_shared<std::vector<std::string>>();
  Person person;
  PastTheSplash(person);
  Typed(person, kHotFilmPart);
  c.before(person);
  Steps::AddPlot(person, c.kind);
  person.Then("the input box of the added plot", InputBoxReady, [c, prompts] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    prompts->push_back(box->labelText().toStdString());
    AnswerInputBox(QString::fromStdString(c.typed));
  });
  // The question whether to type again is answered No: the level is to be taken as typed.
  for (int i = 0; i < 3; ++i) {
    person.Then("the graph of two plots, or a box on the way", [] {
      return OpenBox() != nullptr || (OnScreen(frmGraph()) && lunor::PieceCount == 2);
    }, [messages] {
      QMessageBox* box = OpenBox();
      if (!box) return;
      messages->push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      Answer(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
  }
  person.Then("the graph of two plots", [] { return GraphReady() && lunor::PieceCount == 2; },
              [c, prompts] {
    const float takes = lunor::BiasCeiling(2);
    EXPECT_LT(takes, 40) << "the part is hot enough to take less than 40 V";
    for (vb::Integer s = 1; s <= 2; ++s) {
      EXPECT_LE(lunor::BiasV(s), lunor::BiasCeiling(s) + 1e-4f) << "plot " << s;
    }
    EXPECT_FLOAT_EQ(lunor::BiasV(2), takes);
    if (c.kind == 2) {
      // The question offered what the part takes, and the legend names each level modelled.
      ASSERT_EQ(prompts->size(), 1u);
      EXPECT_NE(prompts->at(0).find("to " + vb::CStr(lunor::BiasCeiling(1)) + " VDC"),
                std::string::npos)
          << prompts->at(0);
      ASSERT_EQ(frmGraph().lstMult.ListCount(), 3);
      for (vb::Integer s = 1; s <= 2; ++s) {
        EXPECT_EQ(frmGraph().lstMult.List(s), vb::CStr(lunor::BiasV(s))) << "plot " << s;
      }
    } else {
      EXPECT_FLOAT_EQ(lunor::BiasV(1), takes) << "every temperature at the bias of the hottest";
      EXPECT_NE(frmGraph().lblTitle.Caption().find("with " + vb::CStr(lunor::BiasV(1)) + " "),
                std::string::npos)
          << frmGraph().lblTitle.Caption();
    }
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_FALSE(messages->empty());
  EXPECT_NE(messages->back().find("Bias voltage had to be constrained"), std::string::npos)
      << messages->back();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, HotFilmComparisonTest,
    ::testing::Values(
        // At its hottest (125 degC), 40 V added as a level, insisted on when asked to type again.
        HotFilmComparison{"LevelAboveWhatTheHotPartTakes", Changes::Hottest, 2, "40"},
        // At 40 V, its hottest temperature added.
        HotFilmComparison{"HottestAddedAt40V",
                          [](Person& p) {
                            Changes::FromTheGraph(p, frmGraph().mnuBias, frmGraph().mnuCustomBias);
                            Changes::Settle(p, "the graph at 40 V",
                                            [] { return lunor::BiasV(1) == 40; },
                                            [] { return QString("40"); });
                          },
                          1, "125"}),
    [](const ::testing::TestParamInfo<HotFilmComparison>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qttest
