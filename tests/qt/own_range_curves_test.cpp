// A part plotted beside parts of other normal temperature ranges keeps the curves it has plotted
// alone, on the roads a person builds such a plot by: part numbers typed together into the
// chooser's box or given together on the command line, a part added with Add Plot, several parts
// picked at once. Read where a part's own range shows: the frequency curves at a temperature away
// from 25 °C, where the ESR of a 200 °C C0G chip (beside a 125 °C part) or of a 150 °C X8R part
// (beside an 85 °C Y5V part) changes as its own range says, and at 80 °C, where the leakage of a
// 200 °C chip or a PET film part added beside a 125 °C part follows its own highest temperature;
// and the ripple plot of a 125 °C X7R part beside an 85 °C Y5V part, whose table, bands and
// captions run to its own 125 °C. Each is held against the same part typed alone into the chooser's
// box after Start Over.
#include <QApplication>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

PartReading RippleOf(vb::Integer s) {
  using namespace lunor;
  PartReading r;
  r.pn = PN(s);
  for (long e = 1; e <= 10; ++e) {
    for (long j = 0; j <= 46; ++j) r.rippleTable.push_back(RipTbl(j, e));
  }
  const vb::PictureBox& pic = frmGraph().pctPlot;
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind != vb::DrawKind::Box && item.kind != vb::DrawKind::Text) continue;
    r.ripplePicture.push_back(
        std::to_string(std::lround(pic.FromTwipsX(item.x1))) + "," +
        std::to_string(std::lround(pic.FromTwipsY(item.y1))) + "-" +
        std::to_string(std::lround(pic.FromTwipsX(item.x2))) + "," +
        std::to_string(std::lround(pic.FromTwipsY(item.y2))) + " " + std::to_string(item.color) +
        " " + item.text);
  }
  return r;
}

// What the road reads of the part: the frequency curves at a temperature, or the ripple plot.
// At -10 °C the ESR law of a part's own range shows; at 80 °C, above 25 °C, its leakage and the
// power it may take by its own highest temperature.
enum class Look { CurvesAtMinus10, CurvesAt80, RipplePlot };

// One road: how the plot of parts of other ranges is built, and where the part read sits in it.
struct MixedRoad {
  const char* name;
  void (*build)(Person&);
  vb::Integer slot;
  Look look;
  std::vector<std::string> plotted;  // the part numbers, or their first characters, slot 1 first
};

void PrintTo(const MixedRoad& r, std::ostream* out) { *out << r.name; }

class QtOwnRangeCurvesTest : public PartWindowRoadTest,
                             public ::testing::WithParamInterface<MixedRoad> {
protected:
  // The part read: the frequency curves once Temp Adj.'s custom temperature (Ctrl+T) is -10 °C
  // or 80 °C, inside every range here; or, the part selected in the legend when several are
  // plotted, the ripple plot (Ctrl+F1).
  static void Read(Person& person, vb::Integer slot, Look look,
                   std::shared_ptr<PartReading> into) {
    if (look != Look::RipplePlot) {
      const int degrees = look == Look::CurvesAtMinus10 ? -10 : 80;
      person.Then("the graph, for Temp Adj.", GraphReady,
                  [] { Type(Qt::Key_T, Qt::ControlModifier); });
      person.Then("the custom temperature's input box", InputBoxReady,
                  [degrees] { AnswerInputBox(QString::number(degrees)); });
      person.Then("the graph at " + std::to_string(degrees) + " \xC2\xB0" "C",
                  [slot, degrees] { return GraphReady() && lunor::TempC(slot) == degrees; },
                  [slot, into] { *into = CurvesOf(slot); });
      return;
    }
    if (lunor::PieceCount > 1 || slot > 1) {
      person.Then("the graph, to select the part", GraphReady,
                  [slot] { ClickEntry(frmGraph().lstMult, slot); });
    }
    person.Then("the part selected", [slot] { return GraphReady() && lunor::PcSel == slot; },
                [] { Type(Qt::Key_F1, Qt::ControlModifier); });
    person.Then("the ripple plot",
                [] { return GraphReady() && lunor::PlotType == "Ripple"; },
                [slot, into] { *into = RippleOf(slot); });
  }
};

TEST_P(QtOwnRangeCurvesTest, APartBesidePartsOfOtherRangesHasItsCurvesAlone) {
  const MixedRoad r = GetParam();
  Accept();
  auto mixed = std::make_shared<PartReading>();
  auto alone = std::make_shared<PartReading>();
  Person person;
  r.build(person);
  person.Then("the graph of the parts", GraphReady, [r] {
    std::string plotted;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) plotted += lunor::PN(s) + " ";
    ASSERT_EQ(lunor::PieceCount, static_cast<vb::Integer>(r.plotted.size())) << plotted;
    for (std::size_t s = 0; s < r.plotted.size(); ++s) {
      EXPECT_EQ(lunor::PN(static_cast<vb::Integer>(s + 1)).rfind(r.plotted[s], 0), 0u)
          << plotted;
    }
  });
  Read(person, r.slot, r.look, mixed);
  // The part alone: Start Over, then its part number typed into the chooser's box.
  person.Then("the graph, to start over", GraphReady,
              [] { ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuStartOver); });
  person.Then("the chooser", ChooserReady, [mixed] { TypeIntoTheBox(mixed->pn); });
  person.Then("the graph of the part alone", [mixed] {
    return GraphReady() && lunor::PieceCount == 1 && lunor::PN(1) == mixed->pn;
  }, [] {});
  Read(person, 1, r.look, alone);
  person.Then("the graph, to end", GraphReady, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  ASSERT_FALSE(mixed->pn.empty());
  EXPECT_EQ(alone->pn, mixed->pn);
  if (r.look != Look::RipplePlot) {
    EXPECT_TRUE(SameCurves(*mixed, *alone)) << mixed->pn;
    EXPECT_EQ(mixed->slot, alone->slot) << mixed->pn;
  } else {
    ASSERT_GT(mixed->rippleTable.at(1), 0) << "the first step of the first frequency";
    ASSERT_FALSE(mixed->ripplePicture.empty());
    EXPECT_EQ(mixed->rippleTable, alone->rippleTable) << mixed->pn;
    EXPECT_EQ(mixed->ripplePicture, alone->ripplePicture) << mixed->pn;
  }
}

// The roads that build a plot of parts of other ranges, from the start of the program.
struct Roads : QtOwnRangeCurvesTest {
  template <const char* const* typed>
  static void Box(Person& person) {
    PastTheSplash(person);
    person.Then("the chooser with the keyboard", ChooserReady, [] { TypeIntoTheBox(*typed); });
  }
  // The part numbers given on the command line: the graph opens with them.
  template <const char* first, const char* second>
  static void CommandLine(Person&) {
    vb::App::SetCommandLine({first, second});
  }
  // A part typed into the box, then Add Plot for parts of another dielectric picked in the
  // ceramic window: the first `picked` entries of its list, the next ones added with Ctrl held.
  template <const char* const* typed, int dielectric, const char* letter, int picked>
  static void AddPlot(Person& person) {
    Box<typed>(person);
    person.Then("the graph, to add a plot", GraphReady, [] {
      ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
    });
    person.Then("the question what to compare", [] { return OnScreen(lunor::frmPlots()); },
                [] { Click(lunor::frmPlots().chkPlot(0)); });  // several parts
    person.Then("the chooser for the added plot", ChooserReady,
                [] { Click(lunor::frmCapType().cmdCerm); });
    person.Then("the ceramic window", [] { return NoBox() && OnScreen(lunor::frmCermCVD()); },
                [] { Click(lunor::frmCermCVD().CermBody(dielectric)); });
    person.Then("the parts of the dielectric listed", [] {
      return NoBox() && lunor::frmCermCVD().lstCapList.ListCount() >= picked &&
             lunor::DielCode(lunor::Pc) == letter;
    }, [] {
      ClickEntry(lunor::frmCermCVD().lstCapList, 0);
      for (int row = 1; row < picked; ++row) {
        ClickEntry(lunor::frmCermCVD().lstCapList, row, Qt::ControlModifier);
      }
      Click(lunor::frmCermCVD().cmdDoneCVD);
    });
  }
};

constexpr const char* kHotC0GChip = "C0402H471J3GAC";  // C0G, -55 to 200 °C
constexpr const char* kX8R = "C0402C103K3HAC";         // -55 to 150 °C
constexpr const char* kX7R = "C0805C104K5RAC";         // -55 to 125 °C
constexpr const char* kY5V = "C0402C105Z9VAC";         // -10 to 85 °C
constexpr const char* kHotChipAndX7R = "C0402H471J3GAC C0805C104K5RAC";
constexpr const char* kX7RAndHotChip = "C0805C104K5RAC C0402H471J3GAC";
constexpr const char* kPET = "YEX5.7_102K50";  // film, -55 to 100 °C
constexpr const char* kX7RAndPET = "C0805C104K5RAC YEX5.7_102K50";
constexpr const char* kX8RTyped = kX8R;
constexpr const char* kY5VTyped = kY5V;
constexpr char kY5VLetter[] = "V";
constexpr char kX7RLetter[] = "R";
constexpr char kY5VOnTheLine[] = "C0402C105Z9VAC";
constexpr char kX7ROnTheLine[] = "C0805C104K5RAC";

INSTANTIATE_TEST_SUITE_P(
    Roads, QtOwnRangeCurvesTest,
    ::testing::Values(
        MixedRoad{"BoxOfA200DegreeChipAndAnX7R", Roads::Box<&kHotChipAndX7R>, 1,
                  Look::CurvesAtMinus10, {kHotC0GChip, kX7R}},
        MixedRoad{"BoxOfAnX7RAndA200DegreeChip", Roads::Box<&kX7RAndHotChip>, 2,
                  Look::CurvesAtMinus10, {kX7R, kHotC0GChip}},
        MixedRoad{"BoxOfAnX7RAndA200DegreeChipAt80", Roads::Box<&kX7RAndHotChip>, 2,
                  Look::CurvesAt80, {kX7R, kHotC0GChip}},
        MixedRoad{"BoxOfAnX7RAndAPETFilmAt80", Roads::Box<&kX7RAndPET>, 2, Look::CurvesAt80,
                  {kX7R, kPET}},
        MixedRoad{"AddPlotOfAY5VToAnX8R", Roads::AddPlot<&kX8RTyped, 2, kY5VLetter, 1>, 1,
                  Look::CurvesAtMinus10, {kX8R, "C"}},
        MixedRoad{"AddPlotOfTwoX7RPickedAtOnceToAY5V",
                  Roads::AddPlot<&kY5VTyped, 1, kX7RLetter, 2>, 2, Look::RipplePlot,
                  {kY5V, "C", "C"}},
        MixedRoad{"CommandLineOfAY5VAndAnX7R", Roads::CommandLine<kY5VOnTheLine, kX7ROnTheLine>,
                  2, Look::RipplePlot, {kY5V, kX7R}}),
    [](const ::testing::TestParamInfo<MixedRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
