// Part numbers given together (on the command line or typed into the chooser's box) of which one
// is not in the catalogue: the person is told so, and the parts found are plotted, wherever the
// missing one stands (first, in the middle, last, also among eleven, where the ten found are
// plotted, and twelve, where the eleventh found is left out with its word). Read where a person sees it: the messages on the way, the parts
// plotted, the legend with the selected part chosen in it, the read-out, and each part's curves
// held against the same parts typed together after Start Over.
#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "platform/vb/App.h"

namespace qttest {
namespace {

using lunor::frmGraph;

constexpr const char* kMissing = "C0805C105K5RAC";  // the C0805 X7R 50 V list has no 1 uF part
const std::string kNoCapacitance = "Cannot find matching capacitance in list selection.";
const std::string kNoTantalum = "Cannot find matching Capacitance in Tant/Alum selection.";
const std::string kMoreThanTen = "Selection more than 10 - stopping at 10th.";

const std::string kNotRecognised =
    "Not Recognised as Al/Tantalum or Ceramic Part Numbers, or as NetList or Ascii Request!";

const std::vector<std::string> kTen = {
    "C0805C102K5RAC", "C0805C152K5RAC", "C0805C222K5RAC", "C0805C332K5RAC", "C0805C472K5RAC",
    "C0805C682K5RAC", "C0805C103K5RAC", "C0805C153K5RAC", "C0805C223K5RAC", "C0805C333K5RAC",
    "C0805C473K5RAC"};  // and an eleventh

// The first `n` of the ten, with `missing` put in at `at`.
std::vector<std::string> With(std::size_t n, std::size_t at, const std::string& missing) {
  std::vector<std::string> given(kTen.begin(), kTen.begin() + static_cast<long>(n));
  given.insert(given.begin() + static_cast<long>(at), missing);
  return given;
}
std::vector<std::string> FirstOf(std::size_t n) {
  return std::vector<std::string>(kTen.begin(), kTen.begin() + static_cast<long>(n));
}

struct MissingRoad {
  const char* name;
  std::vector<std::string> given;
  bool onCommandLine;  // else typed into the chooser's box
  std::vector<std::string> messages;
  std::vector<std::string> plotted;
};

void PrintTo(const MissingRoad& r, std::ostream* out) { *out << r.name; }

// One plotted part as the graph shows it.
struct Shown {
  std::vector<std::string> parts, legend;
  vb::Integer selected = -1, listed = -1;
  std::string readOut;
  std::vector<PartReading> curves;
  bool loading = false;  // the program still filling controls: commands would do nothing
};

Shown ReadShown() {
  Shown s;
  for (vb::Integer i = 1; i <= lunor::PieceCount; ++i) {
    s.parts.push_back(lunor::PN(i));
    s.curves.push_back(CurvesOf(i));
  }
  const vb::ListBox& legend = frmGraph().lstMult;
  for (vb::Integer i = 1; i < legend.ListCount(); ++i) s.legend.push_back(legend.List(i));
  s.selected = lunor::PcSel;
  s.listed = legend.ListIndex();
  s.readOut = frmGraph().y1mon.Caption();
  s.loading = lunor::Loading != 0;
  return s;
}

class QtMissingPartTest : public PartWindowRoadTest,
                          public ::testing::WithParamInterface<MissingRoad> {};

TEST_P(QtMissingPartTest, ThePartsFoundArePlotted) {
  const MissingRoad r = GetParam();
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto given = std::make_shared<Shown>();
  auto typed = std::make_shared<Shown>();
  std::string joined;
  for (const std::string& p : r.given) joined += (joined.empty() ? "" : " ") + p;
  std::string found;
  for (const std::string& p : r.plotted) found += (found.empty() ? "" : " ") + p;
  const auto count = static_cast<vb::Integer>(r.plotted.size());
  Person person;
  if (r.onCommandLine) {
    vb::App::SetCommandLine(r.given);
  } else {
    PastTheSplash(person);
    person.Then("the chooser with the keyboard", ChooserReady,
                [joined] { TypeIntoTheBox(joined); });
  }
  UntilGraph(person, "the graph of the parts found",
             [count] { return lunor::PieceCount == count; }, seen);
  person.Then("the graph, read", GraphReady, [given] { *given = ReadShown(); });
  person.Then("the graph, to start over", GraphReady,
              [] { ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuStartOver); });
  person.Then("the chooser, for the parts found", ChooserReady,
              [found] { TypeIntoTheBox(found); });
  UntilGraph(person, "the parts found, typed", [count] { return lunor::PieceCount == count; });
  person.Then("the parts found, read", GraphReady, [typed] { *typed = ReadShown(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  EXPECT_EQ(*seen, r.messages);
  EXPECT_EQ(given->parts, r.plotted);
  if (r.plotted.size() > 1) {
    EXPECT_EQ(given->legend, r.plotted);
    EXPECT_EQ(given->listed, given->selected);
  }
  EXPECT_GE(given->selected, 1);
  EXPECT_LE(given->selected, count);
  EXPECT_EQ(given->readOut.rfind("0.00", 0), std::string::npos) << given->readOut;
  EXPECT_EQ(given->readOut, typed->readOut);
  EXPECT_FALSE(given->loading);
  EXPECT_FALSE(typed->loading);
  ASSERT_EQ(typed->parts, r.plotted);
  for (std::size_t s = 0; s < r.plotted.size(); ++s) {
    EXPECT_TRUE(SameCurves(given->curves[s], typed->curves[s])) << r.plotted[s];
    EXPECT_EQ(given->curves[s].slot, typed->curves[s].slot) << r.plotted[s];
  }
}

const std::string kX7R = "C0805C104K5RAC";
const std::string kTa16 = "W610D106M016AT";    // half its rating: 8 V
const std::string kTaMissing = "W610D999M016AT";

INSTANTIATE_TEST_SUITE_P(
    Roads, QtMissingPartTest,
    ::testing::Values(
        MissingRoad{"CommandLineLastMissing", With(2, 2, kMissing), true, {kNoCapacitance},
                    FirstOf(2)},
        MissingRoad{"CommandLineMiddleMissing", With(2, 1, kMissing), true, {kNoCapacitance},
                    FirstOf(2)},
        MissingRoad{"CommandLineFirstMissing", With(2, 0, kMissing), true, {kNoCapacitance},
                    FirstOf(2)},
        MissingRoad{"BoxLastMissing", With(2, 2, kMissing), false, {kNoCapacitance},
                    FirstOf(2)},
        MissingRoad{"BoxMiddleOfThreeMissing", With(3, 1, kMissing), false, {kNoCapacitance},
                    FirstOf(3)},
        MissingRoad{"BoxTheOneLeftOfTwoMissing", With(1, 1, kMissing), false, {kNoCapacitance},
                    FirstOf(1)},
        MissingRoad{"BoxATantalumLastMissing", {kX7R, kTa16, kTaMissing}, false,
                    {kNoTantalum}, {kX7R, kTa16}},
        MissingRoad{"CommandLineATantalumLastMissing", {kTa16, kX7R, kTaMissing}, true,
                    {kNoTantalum}, {kTa16, kX7R}},
        MissingRoad{"BoxTenTheLastMissing", With(9, 9, kMissing), false, {kNoCapacitance},
                    FirstOf(9)},
        MissingRoad{"CommandLineTenTheFirstMissing", With(9, 0, kMissing), true,
                    {kNoCapacitance}, FirstOf(9)},
        // Eleven given, ten of them found: the ten are plotted and the missing one is told.
        MissingRoad{"BoxElevenTheTenthMissing", With(10, 9, kMissing), false,
                    {kNoCapacitance}, FirstOf(10)},
        MissingRoad{"CommandLineElevenTheFifthMissing", With(10, 4, kMissing), true,
                    {kNoCapacitance}, FirstOf(10)},
        MissingRoad{"BoxElevenTheFirstMissing", With(10, 0, kMissing), false, {kNoCapacitance},
                    FirstOf(10)},
        MissingRoad{"CommandLineElevenTheLastMissing", With(10, 10, kMissing), true,
                    {kMoreThanTen}, FirstOf(10)},
        // Twelve given, eleven found: ten plotted, the missing one told, the eleventh found left
        // out with its word.
        MissingRoad{"BoxTwelveTheThirdMissing", With(11, 2, kMissing), false,
                    {kNoCapacitance, kMoreThanTen}, FirstOf(10)},
        MissingRoad{"CommandLineTwelveTheTenthMissing", With(11, 9, kMissing), true,
                    {kNoCapacitance, kMoreThanTen}, FirstOf(10)},
        // A word that is no part number at all, first or later.
        MissingRoad{"CommandLineFirstNoPartNumber", With(2, 0, "NOPE123"), true,
                    {kNotRecognised}, FirstOf(2)},
        MissingRoad{"BoxFirstNoPartNumber", With(2, 0, "NOPE123"), false, {kNotRecognised},
                    FirstOf(2)},
        MissingRoad{"CommandLineSecondNoPartNumber", With(2, 1, "NOPE123"), true,
                    {kNotRecognised}, FirstOf(2)}),
    [](const ::testing::TestParamInfo<MissingRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
