// A part added to a plot (Mult Plots > Add Plot, through any part window or typed into the
// chooser's box it opens) is never modelled above
// its rating, however the bias of the plot was set before (a percentage of Bias Change, a typed
// bias, a temperature that derates the rating, nothing) and whoever placed the parts before it
// (a part window, the chooser's box, the command line). The common bias keeps its share of slot
// 1's rating where that lies lower, saying that it changes; where that still lies above what a
// part takes, it comes down to it with the message naming the part. Read where a person sees it:
// the messages on the way, the graph's title, every slot's bias, and the added part's curves held
// against the same part plotted alone at that bias.
#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bias_road_fixture.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmGraph;

const std::string kShare = "Changing bias voltage to accomodate lower voltage rating.";

// A part added through a family's window: its style first (a ceramic style, by its button), then
// an entry of the list; or its part number typed into the chooser's box.
struct Added {
  const PartWindow* window;  // null: typed
  const char* style;  // null: the style the window shows
  int entry;
  const char* pn;     // the part number it places
  const char* volts;  // a ceramic voltage button, by the number it reads; null: as shown
};

struct AddedPartRoad {
  const char* name;
  std::vector<std::string> first;  // typed into the chooser's box, or on the command line
  bool onCommandLine;
  const Added* picked;  // else the first part picked in its window
  void (*condition)(Person&);  // what sets the bias before
  std::vector<Added> added;
  std::vector<std::string> messages;  // what the additions say, in order
  float bias;                         // the common bias at the end
  vb::Integer tempC;                  // the plot's temperature
};

void PrintTo(const AddedPartRoad& r, std::ostream* out) { *out << r.name; }

class AddedPartBiasTest : public BiasRoadTest {
protected:
  static void AddThrough(Person& person, const Added& a) {
    FromGraph(person, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    // A plot of one part asks what to compare; one of several parts adds another part.
    person.Then("the question what to compare, or the chooser",
                [] { return OnScreen(lunor::frmPlots()) || ChooserReady(); }, [] {
                  if (OnScreen(lunor::frmPlots())) Click(lunor::frmPlots().chkPlot(0));
                });
    Pick(person, a);
  }

  // The part picked in its window, opened from the chooser (with the keyboard), or typed into
  // the chooser's box.
  static void Pick(Person& person, const Added& a) {
    if (!a.window) {
      person.Then("the chooser, to type the part", ChooserReady, [a] { TypeIntoTheBox(a.pn); });
      return;
    }
    person.Then("the chooser, for a part window", ChooserReady,
                [a] { Click(a.window->open()); });
    if (a.style) {
      person.Then("the ceramic window, for a style",
                  [] { return NoBox() && OnScreen(lunor::frmCermCVD()); }, [a] {
                    lunor::frmCermCVDForm& w = lunor::frmCermCVD();
                    for (vb::Integer i = 0; i <= w.CerStyleBut.UBound(); ++i) {
                      if (w.CerStyleBut.Exists(i) && w.CerStyleBut(i).Caption() == a.style) {
                        return Click(w.CerStyleBut(i));
                      }
                    }
                    FAIL() << "no style " << a.style;
                  });
    }
    if (a.volts) {
      person.Then("the ceramic window, for a voltage",
                  [] { return NoBox() && OnScreen(lunor::frmCermCVD()); }, [a] {
                    lunor::frmCermCVDForm& w = lunor::frmCermCVD();
                    for (vb::Integer i = 0; i <= w.CeVolt.UBound(); ++i) {
                      if (w.CeVolt.Exists(i) && w.CeVolt(i).Enabled() &&
                          w.CeVolt(i).Caption().rfind(std::string(a.volts) + " ", 0) == 0) {
                        return Click(w.CeVolt(i));
                      }
                    }
                    FAIL() << "no voltage " << a.volts;
                  });
    }
    person.Then(std::string("the ") + a.window->name + " window's parts", [a] {
      return NoBox() && OnScreen(a.window->window()) && HasKeyboard(a.window->window()) &&
             a.window->list().ListCount() > a.entry &&
             PartOfEntry(*a.window, static_cast<vb::Integer>(a.entry)) == a.pn;
    }, [a] {
      ClickEntry(a.window->list(), a.entry);
      Click(a.window->done());
    });
  }

  static void FromGraph(Person& person, const vb::Menu& title, const vb::Menu& item) {
    person.Then("the graph, for a menu", GraphReady,
                [&title, &item] { ChooseMenuOf(frmGraph(), title, item); });
  }
};

struct Conditions : AddedPartBiasTest {
  static void Nothing(Person&) {}
  static void Custom60(Person& person) {
    TypeCustomBias(person, "60");
    UntilGraph(person, "the graph at 60 V", [] { return lunor::BiasV(1) == 60; });
  }
  static void Custom8(Person& person) {
    TypeCustomBias(person, "8");
    UntilGraph(person, "the graph at 8 V", [] { return lunor::BiasV(1) == 8; });
  }
};

class QtAddedPartBiasTest : public AddedPartBiasTest,
                            public ::testing::WithParamInterface<AddedPartRoad> {};

TEST_P(QtAddedPartBiasTest, EveryPlottedPartIsModelledWithinItsRating) {
  const AddedPartRoad r = GetParam();
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto beside = std::make_shared<PartReading>();
  auto alone = std::make_shared<PartReading>();
  Person person;
  if (r.picked) {
    PastTheSplash(person);
    Pick(person, *r.picked);
  } else if (r.onCommandLine) {
    vb::App::SetCommandLine(r.first);
  } else {
    TypedFromTheStart(person, Joined(r.first));
  }
  person.Then("the graph of the first plot", GraphReady, [] {});
  r.condition(person);
  vb::Integer count = r.picked ? 1 : static_cast<vb::Integer>(r.first.size());
  for (const Added& a : r.added) {
    AddThrough(person, a);
    ++count;
    UntilGraph(person, std::string("the graph with ") + a.pn,
               [count] { return lunor::PieceCount == count; }, seen);
  }
  person.Then("the graph of every part", GraphReady, [r, beside] {
    ASSERT_EQ(lunor::PieceCount,
              static_cast<vb::Integer>((r.picked ? 1 : r.first.size()) + r.added.size()));
    EXPECT_EQ(lunor::PN(lunor::PieceCount), r.added.back().pn);
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
      EXPECT_LE(lunor::BiasV(s), lunor::BiasCeiling(s)) << "slot " << s << " " << lunor::PN(s);
      EXPECT_EQ(lunor::TempC(s), r.tempC) << "slot " << s;
    }
    EXPECT_NEAR(lunor::BiasV(1), r.bias, 1e-4);
    // Bias Change checks the one item that names the bias plotted.
    int checked = frmGraph().mnuCustomBias.Checked() ? 1 : 0;
    for (vb::Integer k = 0; k <= 4; ++k) checked += frmGraph().mnuPerc(k).Checked() ? 1 : 0;
    EXPECT_LE(checked, 1);
    if (frmGraph().mnuCustomBias.Checked()) {
      EXPECT_EQ(frmGraph().mnuCustomBias.Caption(), "&Custom " + vb::CStr(lunor::BiasV(1)));
    }
    ExpectCommonBias(lunor::BiasV(1), vb::CStr(lunor::BiasV(1)));
    ExpectEverySlotCalculated();
    *beside = CurvesOf(lunor::PieceCount);
  });
  // The added part alone, after Start Over, at the plot's temperature and bias.
  person.Then("the graph, to start over", GraphReady,
              [] { ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuStartOver); });
  person.Then("the chooser", ChooserReady, [r] { TypeIntoTheBox(r.added.back().pn); });
  person.Then("the part alone, for the temperature", GraphReady, [r] {
    if (lunor::TempC(1) != r.tempC) Type(Qt::Key_T, Qt::ControlModifier);
  });
  person.Then("the custom temperature's box, or the part at the temperature", [r] {
    return InputBoxReady() || (GraphReady() && lunor::TempC(1) == r.tempC);
  }, [r] {
    if (InputBoxReady()) AnswerInputBox(QString::number(r.tempC));
  });
  UntilGraph(person, "the part alone at the temperature",
             [r] { return lunor::TempC(1) == r.tempC; });
  person.Then("the part alone, for the bias", GraphReady, [beside] {
    ChooseMenuOf(frmGraph(), frmGraph().mnuBias, frmGraph().mnuCustomBias);
  });
  person.Then("the custom bias's box", InputBoxReady,
              [beside] { AnswerInputBox(QString::number(beside->slot[5], 'g', 9)); });
  UntilGraph(person, "the part alone at the bias",
             [beside] { return lunor::PieceCount == 1 && lunor::BiasV(1) == beside->slot[5]; });
  person.Then("the part alone, read", GraphReady, [alone] { *alone = CurvesOf(1); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  EXPECT_EQ(*seen, r.messages);
  ASSERT_EQ(alone->pn, beside->pn);
  EXPECT_TRUE(SameCurves(*beside, *alone)) << beside->pn;
  EXPECT_EQ(beside->slot, alone->slot) << beside->pn;
}

constexpr const char* kC0G100 = "C0402C101J1GAC";   // ceramic rated 100 V
constexpr const char* kTa16 = "W610D106M016AT";     // tantalum rated 16 V
const Added kC0603At16{&kCeramic, "C0603", 0, "C0603C223J4GAC", "16"};
const Added kC0402At10{&kCeramic, nullptr, 0, "C0402C103J8GAC", nullptr};  // the first list
const Added kC0402At100{&kCeramic, nullptr, 0, kC0G100, "100"};
const Added kTantalum4{&kTantalum, nullptr, 0, "W610A475M004AT", nullptr};
const Added kFilm50{&kFilm, nullptr, 0, "ZEX5.7_102J50", nullptr};
// The same parts typed.
const Added kC0603At16Typed{nullptr, nullptr, 0, "C0603C223J4GAC", nullptr};
const Added kTantalum4Typed{nullptr, nullptr, 0, "W610A475M004AT", nullptr};
const Added kFilm50Typed{nullptr, nullptr, 0, "ZEX5.7_102J50", nullptr};
const std::vector<std::string> kPicked;

INSTANTIATE_TEST_SUITE_P(
    Roads, QtAddedPartBiasTest,
    ::testing::Values(
        // 95 % of a 100 V part picked in the ceramic window, then a part rated below it, picked
        // in each window: its share of its rating.
        AddedPartRoad{"PickedPercentThenCeramicBelow", kPicked, false, &kC0402At100,
                      Conditions::Bias95, {kC0603At16}, {kShare}, 95.0f / 100 * 16, 25},
        AddedPartRoad{"PickedTypedBiasThenCeramicBelow", kPicked, false, &kC0402At100,
                      Conditions::Custom60, {kC0603At16}, {kShare}, 60.0f / 100 * 16, 25},
        AddedPartRoad{"PickedPercentThenTantalumBelow", kPicked, false, &kC0402At100,
                      Conditions::Bias95, {kTantalum4},
                      {ConstrainedText("Tantalum Piece #2 voltage rating.", "3.8")}, 3.8f, 25},
        // A bias a lower-rated part takes: a ceramic part still brings it down to its share, a
        // tantalum part only to 95 % of its rating, and to its rating derated above 85 degC.
        AddedPartRoad{"PickedTypedBiasThenCeramicBelow8", kPicked, false, &kC0402At100,
                      Conditions::Custom8, {kC0603At16}, {kShare}, 8.0f / 100 * 16, 25},
        AddedPartRoad{"PickedTypedBiasThenTantalumBelow", kPicked, false, &kC0402At100,
                      Conditions::Custom8, {kTantalum4},
                      {ConstrainedText("Tantalum Piece #2 voltage rating.", "3.8")}, 3.8f, 25},
        AddedPartRoad{"PickedHottestPercentThenTantalumBelow", kPicked, false, &kC0402At100,
                      Conditions::HottestThen95, {kTantalum4},
                      {ConstrainedText("Tantalum Piece #2 at 125\xC2\xB0" "C derating required.",
                                       "2.68")},
                      2.68f, 125},
        AddedPartRoad{"PickedPercentThenFilmBelow", kPicked, false, &kC0402At100,
                      Conditions::Bias95, {kFilm50}, {kShare}, 95.0f / 100 * 50, 25},
        AddedPartRoad{"PickedPercentThenFilmThenCeramic", kPicked, false, &kC0402At100,
                      Conditions::Bias95, {kFilm50, kC0603At16}, {kShare, kShare},
                      95.0f / 100 * 50 / 100 * 16, 25},
        // Typed into the box of the chooser Add Plot opens, the same parts join as picked.
        AddedPartRoad{"PickedPercentThenTypedCeramicBelow", kPicked, false, &kC0402At100,
                      Conditions::Bias95, {kC0603At16Typed}, {kShare}, 95.0f / 100 * 16, 25},
        AddedPartRoad{"PickedTypedBiasThenTypedTantalumBelow", kPicked, false, &kC0402At100,
                      Conditions::Custom8, {kTantalum4Typed},
                      {ConstrainedText("Tantalum Piece #2 voltage rating.", "3.8")}, 3.8f, 25},
        AddedPartRoad{"PickedHottestPercentThenTypedTantalumBelow", kPicked, false,
                      &kC0402At100, Conditions::HottestThen95, {kTantalum4Typed},
                      {ConstrainedText("Tantalum Piece #2 at 125\xC2\xB0" "C derating required.",
                                       "2.68")},
                      2.68f, 125},
        AddedPartRoad{"PickedPercentThenTypedFilmThenTypedCeramic", kPicked, false,
                      &kC0402At100, Conditions::Bias95, {kFilm50Typed, kC0603At16Typed},
                      {kShare, kShare}, 95.0f / 100 * 50 / 100 * 16, 25},
        AddedPartRoad{"TypedPercentThenTypedCeramicBelow", {kC0G100}, false, nullptr,
                      Conditions::Bias95, {kC0603At16Typed}, {kShare}, 95.0f / 100 * 16, 25},
        AddedPartRoad{"HalfTheTantalumRatingThenTypedCeramicBelow", {kTa16}, false, nullptr,
                      Conditions::Nothing, {Added{nullptr, nullptr, 0, "C0402C103J8GAC", nullptr}},
                      {kShare}, 8.0f / 16 * 10, 25},
        // The same after parts typed into the chooser's box or given on the command line.
        AddedPartRoad{"PercentThenCeramicBelow", {kC0G100}, false, nullptr, Conditions::Bias95,
                      {kC0603At16}, {kShare}, 95.0f / 100 * 16, 25},
        AddedPartRoad{"PercentThenCeramicBelowFromTheCommandLine", {kC0G100}, true, nullptr,
                      Conditions::Bias95, {kC0603At16}, {kShare}, 95.0f / 100 * 16, 25},
        AddedPartRoad{"NoBiasThenCeramicBelow", {kC0G100}, false, nullptr, Conditions::Nothing,
                      {kC0603At16}, {}, 0, 25},
        // A tantalum part at half its rating, then at 95 % of its rating derated at 125 degC.
        AddedPartRoad{"HalfTheTantalumRatingThenCeramicBelow", {kTa16}, false, nullptr,
                      Conditions::Nothing, {kC0402At10}, {kShare}, 8.0f / 16 * 10, 25},
        AddedPartRoad{"DeratedPercentThenCeramicBelow", {kTa16}, false, nullptr,
                      Conditions::HottestThen95, {kC0402At10}, {kShare},
                      static_cast<float>(16 - 16 * 0.33) * 0.95f / 16 * 10, 125}),
    [](const ::testing::TestParamInfo<AddedPartRoad>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qttest
