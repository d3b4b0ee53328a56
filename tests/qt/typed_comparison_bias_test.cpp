// Part numbers given together (on the command line or typed into the chooser's box) are plotted
// at one common bias, half the lowest tantalum or aluminium rating among them; a ceramic part
// rated lower than that must not be modelled above its rating. The bias comes down to the
// lowest rating with one message naming the part that sets it, and no message says the bias was
// changed unless the bias shown afterwards is the changed one. Read where a person sees it: the
// message boxes on the way, the graph's title, every slot's bias, and the lower-rated part's
// curves held against the same part plotted alone at that bias. And the roads beside it: Bias
// Change and Add Plot on such a plot, and Bias Change on a film part above its rating.
#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "bias_road_fixture.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

// One way of giving part numbers together, and what the plot must hold.
struct TypedParts {
  const char* name;
  std::vector<std::string> parts;  // slot 1 first
  bool onCommandLine;              // else typed into the chooser's box
  std::string reason;              // the reason the one message gives; "" for no message
  std::string bias;                // the common bias, as the title writes it
  vb::Integer lowest;              // the slot of the part with the lowest ceiling
};

void PrintTo(const TypedParts& t, std::ostream* out) { *out << t.name; }

class TypedBiasRoadTest : public BiasRoadTest {};

class QtTypedComparisonBiasTest : public TypedBiasRoadTest,
                                  public ::testing::WithParamInterface<TypedParts> {};

TEST_P(QtTypedComparisonBiasTest, EveryPartIsModelledWithinItsRating) {
  const TypedParts t = GetParam();
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto together = std::make_shared<PartReading>();
  auto alone = std::make_shared<PartReading>();
  const float bias = std::stof(t.bias);
  Person person;
  if (t.onCommandLine) {
    vb::App::SetCommandLine(t.parts);
  } else {
    TypedFromTheStart(person, Joined(t.parts));
  }
  if (!t.reason.empty()) AnswerBiasMessage(person, seen);
  person.Then("the graph of the parts", GraphReady, [t, bias, together] {
    ASSERT_EQ(Plotted(), t.parts);
    ExpectCommonBias(bias, t.bias);
    ExpectEverySlotCalculated();
    *together = CurvesOf(t.lowest);
  });
  // The part alone, after Start Over, at the same temperature (a film part alone starts at its
  // own +20 degC) and bias, through Temp Adj. and Bias Change.
  person.Then("the graph, to start over", GraphReady,
              [] { ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuStartOver); });
  person.Then("the chooser", ChooserReady,
              [t] { TypeIntoTheBox(t.parts[static_cast<std::size_t>(t.lowest - 1)]); });
  person.Then("the part alone, for the temperature", GraphReady, [together] {
    if (lunor::TempC(1) != together->slot[4]) Type(Qt::Key_T, Qt::ControlModifier);
  });
  person.Then("the custom temperature's box, or the part at the temperature", [together] {
    return InputBoxReady() || (GraphReady() && lunor::TempC(1) == together->slot[4]);
  }, [together] {
    if (InputBoxReady()) AnswerInputBox(QString::number(together->slot[4]));
  });
  TypeCustomBias(person, t.bias);
  person.Then("the part alone at the bias", [bias] {
    return GraphReady() && lunor::PieceCount == 1 && lunor::BiasV(1) == bias;
  }, [alone] { *alone = CurvesOf(1); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  if (t.reason.empty()) {
    EXPECT_TRUE(seen->empty());
  } else {
    EXPECT_EQ(*seen, std::vector<std::string>{ConstrainedText(t.reason, t.bias)});
  }
  ASSERT_EQ(alone->pn, together->pn);
  EXPECT_TRUE(SameCurves(*together, *alone)) << together->pn;
  EXPECT_EQ(together->slot, alone->slot) << together->pn;
}

constexpr const char* kY5V0805 = "C0805C475Z9VAC";  // rated 6.3 V
constexpr const char* kY5V0402 = "C0402C105Z9VAC";  // rated 6.3 V
constexpr const char* kX7R16 = "C0402C102K4RAC";    // rated 16 V
constexpr const char* kX7R50 = "C0805C104K5RAC";    // rated 50 V
constexpr const char* kTa16 = "W610D106M016AT";     // half its rating: 8 V
constexpr const char* kTa35 = "W610D335M035AT";     // 17.5 V
constexpr const char* kTa50 = "W610D106M050AT";     // 25 V
constexpr const char* kAl25 = "J358X476M025ZT";     // 12.5 V
constexpr const char* kPET50 = "YEX5.7_102K50";     // rated 50 V

INSTANTIATE_TEST_SUITE_P(
    Roads, QtTypedComparisonBiasTest,
    ::testing::Values(
        TypedParts{"CommandLineCeramicFirst", {kY5V0805, kTa16}, true,
                   "Ceramic Piece #1 voltage rating.", "6.3", 1},
        TypedParts{"CommandLineTantalumFirst", {kTa16, kY5V0805}, true,
                   "Ceramic Piece #2 voltage rating.", "6.3", 2},
        TypedParts{"BoxCeramicFirst", {kY5V0805, kTa16}, false,
                   "Ceramic Piece #1 voltage rating.", "6.3", 1},
        TypedParts{"BoxTantalumFirst", {kTa16, kY5V0805}, false,
                   "Ceramic Piece #2 voltage rating.", "6.3", 2},
        TypedParts{"BoxCeramicAndAluminium", {kY5V0402, kAl25}, false,
                   "Ceramic Piece #1 voltage rating.", "6.3", 1},
        TypedParts{"BoxThreePartsTheLowestLast", {kTa16, kX7R16, kY5V0805}, false,
                   "Ceramic Piece #3 voltage rating.", "6.3", 3},
        TypedParts{"BoxA16VoltCeramicBelowA35VoltTantalum", {kTa35, kX7R16}, false,
                   "Ceramic Piece #2 voltage rating.", "16", 2},
        TypedParts{"BoxCeramicWithinTheBias", {kX7R50, kTa16}, false, "", "8", 1},
        TypedParts{"BoxFilmWithinTheBias", {kTa50, kPET50}, false, "", "25", 2}),
    [](const ::testing::TestParamInfo<TypedParts>& info) { return std::string(info.param.name); });

// Bias Change on a typed comparison with the tantalum part selected: a bias above the ceramic
// part's rating comes down to it, named by the message, for every part; one within it is taken
// by every part without a word.
TEST_F(TypedBiasRoadTest, BiasChangeHoldsTheCommonBiasWithinEveryPartsRating) {
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  Person person;
  TypedFromTheStart(person, std::string(kTa16) + " " + kY5V0805);
  AnswerBiasMessage(person, seen);
  person.Then("the graph, to select the tantalum part", GraphReady,
              [] { ClickEntry(frmGraph().lstMult, 1); });
  person.Then("the tantalum part selected", [] { return GraphReady() && lunor::PcSel == 1; },
              [] {});
  TypeCustomBias(person, "8");
  AnswerBiasMessage(person, seen);
  person.Then("the graph at the ceramic part's rating",
              [] { return GraphReady() && lunor::BiasV(1) != 8; }, [] {
                ExpectCommonBias(6.3f, "6.3");
                EXPECT_EQ(frmGraph().mnuCustomBias.Caption(), "&Custom 6.3");
                EXPECT_EQ(lunor::PcSel, 1);
              });
  TypeCustomBias(person, "5");
  person.Then("the graph at 5 V", [] { return GraphReady() && lunor::BiasV(1) == 5; },
              [] { ExpectCommonBias(5, "5"); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  const std::string message = ConstrainedText("Ceramic Piece #2 voltage rating.", "6.3");
  EXPECT_EQ(*seen, (std::vector<std::string>{message, message}));
}

// Add Plot on a typed comparison held at a ceramic part's 16 V: a 10 V part picked in the ceramic
// window lowers the common bias with the message that says so, and the plot then shows it.
TEST_F(TypedBiasRoadTest, AddPlotOfALowerRatedPartLowersTheBiasItSaysIsChanged) {
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto changed = std::make_shared<std::vector<std::string>>();
  Person person;
  TypedFromTheStart(person, std::string(kTa35) + " " + kX7R16);
  AnswerBiasMessage(person, seen);
  person.Then("the graph at 16 V, to add a plot", GraphReady, [] {
    ExpectCommonBias(16, "16");
    ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
  });
  // A plot of several parts adds another part without asking what to compare.
  person.Then("the chooser for the added plot", ChooserReady,
              [] { Click(frmCapType().cmdCerm); });
  // The ceramic window the chooser opens first lists C0402 C0G parts rated 10 V.
  person.Then("the ceramic window's 10 V parts", [] {
    return NoBox() && OnScreen(lunor::frmCermCVD()) &&
           lunor::frmCermCVD().lstCapList.ListCount() > 0;
  }, [] {
    ClickEntry(lunor::frmCermCVD().lstCapList, 0);
    Click(lunor::frmCermCVD().cmdDoneCVD);
  });
  person.ThenAnswer("the message that the bias changes", [] {
    QMessageBox* box = OpenBox();
    return box && box->text().startsWith("Changing bias voltage");
  }, [changed] {
    changed->push_back(OpenBox()->text().toStdString());
    Answer(QMessageBox::Ok);
  });
  person.Then("the graph of three parts", [] { return GraphReady() && lunor::PieceCount == 3; },
              [] {
                EXPECT_FLOAT_EQ(lunor::RatedV(3), 10);
                const float bias = 16.0f / 35 * 10;
                EXPECT_NEAR(lunor::BiasV(1), bias, 1e-4);
                ExpectCommonBias(lunor::BiasV(1), vb::CStr(lunor::BiasV(1)));
                ExpectEverySlotCalculated();
              });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(*seen, std::vector<std::string>{ConstrainedText("Ceramic Piece #2 voltage rating.",
                                                            "16")});
  EXPECT_EQ(*changed,
            std::vector<std::string>{"Changing bias voltage to accomodate lower voltage rating."});
}

// A film part is held to its rating as every other part: a custom bias above it comes down to it.
TEST_F(TypedBiasRoadTest, BiasChangeAboveAFilmPartsRatingComesDownToIt) {
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  Person person;
  TypedFromTheStart(person, kPET50);
  TypeCustomBias(person, "80");
  AnswerBiasMessage(person, seen);
  person.Then("the graph at the film part's rating",
              [] { return GraphReady() && lunor::BiasV(1) != 0; },
              [] { ExpectCommonBias(50, "50"); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(*seen,
            std::vector<std::string>{ConstrainedText("Film Piece #1 voltage rating.", "50")});
}

}  // namespace
}  // namespace qttest
