// Part numbers typed into the box of the chooser Mult Plots > Add Plot opens ("For additional
// plot selection.") join the plot, as a part picked in a part window there does: after the
// parts plotted, each at the plot's temperature and bias held within its rating with the
// messages that say so, up to ten parts in all, a part number not found told and left out. The
// plot before stays as it was: its parts, their pieces, their edited values. Read where a
// person sees it: the messages on the way, the parts and the legend, the title, every slot's
// conditions, and every part's curves held against the same parts typed together after Start
// Over and set to those conditions on the graph.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bias_road_fixture.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "part_curves_fixture.h"
#include "part_windows_fixture.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;
using lunor::frmPlots;

const std::string kShare = "Changing bias voltage to accomodate lower voltage rating.";
const std::string kNoCapacitance = "Cannot find matching capacitance in list selection.";
const std::string kMoreThanTen = "Selection more than 10 - stopping at 10th.";
const std::string kAdding = "For additional plot selection.";

constexpr const char* kC0G10 = "C0402C103J8GAC";   // rated 10 V
constexpr const char* kC0G100 = "C0402C101J1GAC";  // rated 100 V
constexpr const char* kC0G16 = "C0603C223J4GAC";   // rated 16 V
constexpr const char* kX7R50 = "C0805C104K5RAC";   // rated 50 V
constexpr const char* kTa4 = "W610A475M004AT";     // rated 4 V
constexpr const char* kTa16 = "W610D106M016AT";    // rated 16 V
constexpr const char* kPEN50 = "ZEX5.7_102J50";    // a film part rated 50 V
constexpr const char* kMissing = "C0805C105K5RAC"; // the C0805 X7R 50 V list has no 1 uF part

using Step = void (*)(Person&);

struct TypedJoin {
  const char* name;
  std::string first;                  // typed into the chooser's box at the start
  Step condition;                     // what is set on the graph before Add Plot
  std::string typed;                  // into the box of the chooser Add Plot opens
  std::vector<std::string> messages;  // what the typing says, in order
  std::vector<std::string> plotted;   // slot 1 first
  float bias;
  vb::Integer tempC;
  Step detour = nullptr;              // taken from that chooser and back before typing
};

void PrintTo(const TypedJoin& r, std::ostream* out) { *out << r.name; }

// Every slot as the graph holds it.
struct PlotHeld {
  std::vector<std::string> parts, legend;
  std::vector<vb::Integer> tempC, pieces;
  std::vector<float> bias;
  std::string title;
  std::vector<PartReading> curves;
};

PlotHeld ReadHeld() {
  using namespace lunor;
  PlotHeld h;
  for (vb::Integer s = 1; s <= PieceCount; ++s) {
    h.parts.push_back(PN(s));
    h.tempC.push_back(TempC(s));
    h.pieces.push_back(PcMultiple(s));
    h.bias.push_back(BiasV(s));
    h.curves.push_back(CurvesOf(s));
  }
  const vb::ListBox& legend = frmGraph().lstMult;
  for (vb::Integer i = 1; i < legend.ListCount(); ++i) h.legend.push_back(legend.List(i));
  h.title = frmGraph().lblTitle.Caption();
  return h;
}

class AddPlotTypedTest : public BiasRoadTest {
public:  // the steps the tables name
  static void FromGraph(Person& person, const vb::Menu& title, const vb::Menu& item) {
    person.Then("the graph, for a menu", GraphReady,
                [&title, &item] { ChooseMenuOf(frmGraph(), title, item); });
  }
  // Add Plot by its keys (Shift+Insert); a plot of one part asks what to compare first, and
  // Alt+P takes several parts. Then the chooser that says what it is for.
  static void ToAddPlotsChooser(Person& person) {
    person.Then("the graph, to add a plot", GraphReady,
                [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
    person.Then("the question what to compare, or the chooser", [] {
      return NoBox() && (HasKeyboard(frmPlots()) || HasKeyboard(frmCapType()));
    }, [] {
      if (HasKeyboard(frmPlots())) Type(Qt::Key_P, Qt::AltModifier);
    });
    person.Then("the chooser for an added plot", [] {
      return ChooserReady() && frmCapType().Caption() == kAdding;
    }, [] {});
  }
  static void Nothing(Person&) {}
  // From the chooser Add Plot opened: a part window opened and left with Esc, or the batch
  // window opened and left; the chooser is still the one for the added plot.
  static void EscFromTheTantalumWindow(Person& person) {
    person.Then("the chooser, to open a part window", ChooserReady,
                [] { Click(kTantalum.open()); });
    person.Then("the tantalum window", [] {
      return NoBox() && HasKeyboard(kTantalum.window());
    }, [] { Type(Qt::Key_Escape); });
    BackAtAddPlotsChooser(person);
  }
  static void ThroughTheBatchWindow(Person& person) {
    ThroughTheBatchWindowBack(person);
    BackAtAddPlotsChooser(person);
  }
  static void BackAtAddPlotsChooser(Person& person) {
    person.Then("the chooser for the added plot again", [] {
      return ChooserReady() && frmCapType().Caption() == kAdding;
    }, [] {});
  }
  static void Custom5(Person& person) {
    TypeCustomBias(person, "5");
    UntilGraph(person, "the graph at 5 V", [] { return lunor::BiasV(1) == 5; });
  }
  static void Custom60Degrees(Person& person) {
    person.Then("the graph, for a temperature", GraphReady,
                [] { Type(Qt::Key_T, Qt::ControlModifier); });
    person.Then("the temperature's box", InputBoxReady, [] { AnswerInputBox("60"); });
    UntilGraph(person, "the graph at 60 degC", [] { return lunor::TempC(1) == 60; });
  }

  // The same parts typed together after Start Over, set on the graph to `tempC` and `bias`.
  static void Fresh(Person& person, const std::vector<std::string>& parts, vb::Integer tempC,
                    float bias) {
    FromGraph(person, frmGraph().File, frmGraph().mnuStartOver);
    person.Then("the chooser, to type the parts", ChooserReady,
                [parts] { TypeIntoTheBox(Joined(parts)); });
    const auto count = static_cast<vb::Integer>(parts.size());
    UntilGraph(person, "the fresh graph of the parts",
               [count] { return lunor::PieceCount == count; });
    person.Then("the fresh graph, for the temperature", GraphReady, [tempC] {
      if (lunor::TempC(1) != tempC) Type(Qt::Key_T, Qt::ControlModifier);
    });
    person.Then("the temperature's box, or the graph at it", [tempC] {
      return InputBoxReady() || (GraphReady() && lunor::TempC(1) == tempC);
    }, [tempC] {
      if (InputBoxReady()) AnswerInputBox(QString::number(tempC));
    });
    UntilGraph(person, "the fresh graph at the temperature",
               [tempC] { return lunor::TempC(1) == tempC; });
    person.Then("the fresh graph, for the bias", GraphReady, [bias] {
      if (lunor::BiasV(1) != bias) {
        ChooseMenuOf(frmGraph(), frmGraph().mnuBias, frmGraph().mnuCustomBias);
      }
    });
    person.Then("the bias's box, or the graph at it", [bias] {
      return InputBoxReady() || (GraphReady() && lunor::BiasV(1) == bias);
    }, [bias] {
      if (InputBoxReady()) AnswerInputBox(QString::fromStdString(vb::CStr(bias)));
    });
    UntilGraph(person, "the fresh graph at the bias", [bias] { return lunor::BiasV(1) == bias; });
  }
};

class QtAddPlotTypedTest : public AddPlotTypedTest,
                           public ::testing::WithParamInterface<TypedJoin> {};

TEST_P(QtAddPlotTypedTest, TypedPartsJoinThePlotAsPickedPartsDo) {
  const TypedJoin r = GetParam();
  Accept();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto joined = std::make_shared<PlotHeld>();
  auto fresh = std::make_shared<PlotHeld>();
  const auto count = static_cast<vb::Integer>(r.plotted.size());
  Person person;
  TypedFromTheStart(person, r.first);
  person.Then("the graph of the first part", GraphReady, [] {});
  r.condition(person);
  ToAddPlotsChooser(person);
  if (r.detour) r.detour(person);
  person.Then("the chooser, to type the parts", ChooserReady,
              [r] { TypeIntoTheBox(r.typed); });
  UntilGraph(person, "the graph of every part", [count] { return lunor::PieceCount == count; },
             seen);
  person.Then("the graph of every part, read", GraphReady, [joined] { *joined = ReadHeld(); });
  Fresh(person, r.plotted, r.tempC, r.bias);
  person.Then("the same parts from a fresh start, read", GraphReady,
              [fresh] { *fresh = ReadHeld(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  EXPECT_EQ(*seen, r.messages);
  ASSERT_EQ(joined->parts, r.plotted);
  EXPECT_EQ(joined->legend, r.plotted);
  EXPECT_EQ(joined->pieces, std::vector<vb::Integer>(r.plotted.size(), 1));
  EXPECT_EQ(joined->tempC, std::vector<vb::Integer>(r.plotted.size(), r.tempC));
  for (std::size_t s = 0; s < r.plotted.size(); ++s) {
    EXPECT_NEAR(joined->bias[s], r.bias, 1e-4) << r.plotted[s];
  }
  const std::string named = "@ " + std::string(r.tempC > 0 ? "+" : "") + vb::CStr(r.tempC) +
                            "\xB0" "C with " + vb::CStr(joined->bias[0]) + " VDC";
  EXPECT_NE(joined->title.find(named), std::string::npos) << joined->title;
  ASSERT_EQ(fresh->parts, r.plotted);
  for (std::size_t s = 0; s < r.plotted.size(); ++s) {
    EXPECT_TRUE(SameCurves(joined->curves[s], fresh->curves[s])) << r.plotted[s];
    EXPECT_EQ(joined->curves[s].slot, fresh->curves[s].slot) << r.plotted[s];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, QtAddPlotTypedTest,
    ::testing::Values(
        // A part rated above the plot's bias keeps it.
        TypedJoin{"AtACustomBias", kC0G10, AddPlotTypedTest::Custom5, kX7R50, {},
                  {kC0G10, kX7R50}, 5, 25},
        TypedJoin{"AtATemperature", kX7R50, AddPlotTypedTest::Custom60Degrees, kTa16, {},
                  {kX7R50, kTa16}, 0, 60},
        // Parts rated below it: a ceramic or film part at its share of the first part's rating,
        // a tantalum part at what it takes, each saying so, in the order typed.
        TypedJoin{"SeveralBelowTheBias", kC0G100, AddPlotTypedTest::Bias95,
                  std::string(kC0G16) + " " + kPEN50 + " " + kTa4,
                  {kShare, ConstrainedText("Tantalum Piece #4 voltage rating.", "3.8")},
                  {kC0G100, kC0G16, kPEN50, kTa4}, 3.8f, 25},
        TypedJoin{"ATantalumHot", kC0G100, AddPlotTypedTest::HottestThen95, kTa4,
                  {ConstrainedText("Tantalum Piece #2 at 125\xC2\xB0" "C derating required.",
                                   "2.68")},
                  {kC0G100, kTa4}, 2.68f, 125},
        // A part number the catalogue does not hold is told and left out; the others join.
        TypedJoin{"OneNotFound", kX7R50, AddPlotTypedTest::Custom5,
                  std::string(kMissing) + " " + kTa16, {kNoCapacitance}, {kX7R50, kTa16}, 5,
                  25},
        // The chooser Add Plot opened, left for a part window or the batch window and back.
        TypedJoin{"AfterEscFromAPartWindow", kC0G10, AddPlotTypedTest::Custom5, kX7R50, {},
                  {kC0G10, kX7R50}, 5, 25, AddPlotTypedTest::EscFromTheTantalumWindow},
        TypedJoin{"AfterTheBatchWindowAndBack", kC0G10, AddPlotTypedTest::Custom5, kX7R50, {},
                  {kC0G10, kX7R50}, 5, 25, AddPlotTypedTest::ThroughTheBatchWindow}),
    [](const ::testing::TestParamInfo<TypedJoin>& info) { return std::string(info.param.name); });

// Ten parts at most: typed after eight, two join and the rest is told left out; a part number
// not found among them is told and leaves its place to the next, wherever it stands.
struct TenAtMost {
  const char* name;
  std::string typed;
  std::vector<std::string> messages;
};

void PrintTo(const TenAtMost& c, std::ostream* out) { *out << c.name; }

class AddPlotTenAtMostTest : public AddPlotTypedTest,
                             public ::testing::WithParamInterface<TenAtMost> {};

TEST_P(AddPlotTenAtMostTest, NoMoreThanTenPartsInAll) {
  const TenAtMost c = GetParam();
  Accept();
  const std::vector<std::string> eight = {
      "C0805C102K5RAC", "C0805C152K5RAC", "C0805C222K5RAC", "C0805C332K5RAC",
      "C0805C472K5RAC", "C0805C682K5RAC", "C0805C103K5RAC", "C0805C153K5RAC"};
  vb::App::SetCommandLine(eight);
  auto seen = std::make_shared<std::vector<std::string>>();
  auto parts = std::make_shared<std::vector<std::string>>();
  Person person;
  person.Then("the graph of eight parts", [] { return GraphReady() && lunor::PieceCount == 8; },
              [] {});
  ToAddPlotsChooser(person);
  person.Then("the chooser, to type the parts", ChooserReady,
              [c] { TypeIntoTheBox(c.typed); });
  UntilGraph(person, "the graph of ten parts", [] { return lunor::PieceCount == 10; }, seen);
  person.Then("the graph of ten parts, read", GraphReady, [parts] {
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) parts->push_back(lunor::PN(s));
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  std::vector<std::string> ten = eight;
  ten.insert(ten.end(), {"C0805C223K5RAC", "C0805C333K5RAC"});
  EXPECT_EQ(*parts, ten);
  EXPECT_EQ(*seen, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, AddPlotTenAtMostTest,
    ::testing::Values(
        TenAtMost{"ThreeFound", "C0805C223K5RAC C0805C333K5RAC C0805C473K5RAC", {kMoreThanTen}},
        TenAtMost{"TwoFoundOneMissingFirst",
                  std::string(kMissing) + " C0805C223K5RAC C0805C333K5RAC", {kNoCapacitance}},
        TenAtMost{"TwoFoundOneMissingLast",
                  std::string("C0805C223K5RAC C0805C333K5RAC ") + kMissing, {kMoreThanTen}},
        TenAtMost{"ThreeFoundOneMissingBetween",
                  std::string("C0805C223K5RAC ") + kMissing + " C0805C333K5RAC C0805C473K5RAC",
                  {kNoCapacitance, kMoreThanTen}}),
    [](const ::testing::TestParamInfo<TenAtMost>& info) { return std::string(info.param.name); });

// Nothing typed found: the chooser stays for the added plot with the text selected to be
// mended, and Esc gives the graph back as it was.
TEST_F(AddPlotTypedTest, NothingFoundLeavesThePlotAsItWas) {
  Accept();
  auto before = std::make_shared<PlotHeld>();
  auto after = std::make_shared<PlotHeld>();
  Person person;
  TypedFromTheStart(person, std::string(kC0G10) + " " + kTa16);
  person.Then("the graph of two parts", [] { return GraphReady() && lunor::PieceCount == 2; },
              [] {});
  Custom5(person);
  person.Then("the graph at 5 V, read", GraphReady, [before] { *before = ReadHeld(); });
  ToAddPlotsChooser(person);
  person.Then("the chooser, to type a part not found", ChooserReady,
              [] { TypeIntoTheBox(kMissing); });
  person.ThenAnswer("the message that it is not found", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->text().toStdString(), kNoCapacitance);
    Answer(QMessageBox::Ok);
  });
  person.Then("the chooser again, the text selected", [] {
    return ChooserReady() && frmCapType().txtCommandLine.SelLength() > 0;
  }, [] {
    EXPECT_EQ(frmCapType().Caption(), kAdding);
    EXPECT_EQ(frmCapType().txtCommandLine.Text(), kMissing);
    Type(Qt::Key_Escape);
  });
  person.Then("the graph as it was", GraphReady, [after] { *after = ReadHeld(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(after->parts, before->parts);
  EXPECT_EQ(after->legend, before->legend);
  EXPECT_EQ(after->bias, before->bias);
  EXPECT_EQ(after->title, before->title);
  ASSERT_EQ(after->curves.size(), before->curves.size());
  for (std::size_t s = 0; s < before->curves.size(); ++s) {
    EXPECT_TRUE(SameCurves(after->curves[s], before->curves[s])) << before->parts[s];
  }
}

// The parts plotted keep what a person gave them: the pieces of one, the edited ESL of the
// other (its mark too), whichever family joins (each rated to take the plot's 8 V).
class QtAddPlotTypedKeepsTest : public AddPlotTypedTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(QtAddPlotTypedKeepsTest, ThePartsPlottedKeepTheirPiecesAndEdits) {
  const std::string typed = GetParam();
  Accept();
  auto before = std::make_shared<PlotHeld>();
  auto after = std::make_shared<PlotHeld>();
  auto edited = std::make_shared<vb::Long>(0);
  Person person;
  TypedFromTheStart(person, std::string(kX7R50) + " " + kTa16);
  // The tantalum part, selected as the last typed, in three pieces.
  person.Then("the graph of two parts, for the pieces",
              [] { return GraphReady() && lunor::PieceCount == 2 && lunor::PcSel == 2; },
              [] { Type(Qt::Key_M, Qt::ShiftModifier); });
  person.Then("the multiples dialog with the keyboard in the part's box", [] {
    return NoBox() && HasKeyboard(frmPlots()) &&
           QApplication::focusWidget() == WidgetOf(frmPlots().Text1(2));
  }, [] {
    TypeText("3");
    Click(frmPlots().cmdCont);
  });
  UntilGraph(person, "the graph of three pieces", [] { return lunor::PcMultiple(2) == 3; });
  // The first part's ESL edited.
  person.Then("the graph, to select the first part", GraphReady,
              [] { ClickEntry(frmGraph().lstMult, 1); });
  person.Then("the first part selected, to change parameters",
              [] { return GraphReady() && lunor::PcSel == 1; },
              [] { Type(Qt::Key_J, Qt::ControlModifier); });
  person.Then("the parameter editor", [] { return NoBox() && OnScreen(lunor::frmParm()); },
              [] { Click(lunor::frmParm().txtParm(4)); });
  person.Then("the ESL box with the keyboard", [] {
    return QApplication::focusWidget() == WidgetOf(lunor::frmParm().txtParm(4));
  }, [] {
    WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
    TypeText("2");
    Type(Qt::Key_Tab);
  });
  person.Then("the ESL box left", [] {
    return QApplication::focusWidget() != WidgetOf(lunor::frmParm().txtParm(4));
  }, [] { Click(lunor::frmParm().cmdOk); });
  UntilGraph(person, "the graph of the edited part",
             [] { return lunor::HasBit(lunor::ParmModMask, lunor::SlotBit(1)); });
  person.Then("the plot before, read", GraphReady, [before] { *before = ReadHeld(); });
  ToAddPlotsChooser(person);
  person.Then("the chooser, to type the part", ChooserReady,
              [typed] { TypeIntoTheBox(typed); });
  UntilGraph(person, "the graph of three parts", [] { return lunor::PieceCount == 3; });
  person.Then("the graph of three parts, read", GraphReady, [after, edited] {
    *after = ReadHeld();
    *edited = lunor::ParmModMask;
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_EQ(after->parts.size(), 3u);
  EXPECT_EQ(after->parts[0], before->parts[0]);
  EXPECT_EQ(after->parts[1], std::string(kTa16) + "[3]") << "the part in three pieces says so";
  EXPECT_EQ(after->pieces, (std::vector<vb::Integer>{1, 3, 1}));
  EXPECT_TRUE(lunor::HasBit(*edited, lunor::SlotBit(1))) << "the edited part keeps its mark";
  EXPECT_FALSE(lunor::HasBit(*edited, lunor::SlotBit(3)));
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_TRUE(SameCurves(after->curves[s], before->curves[s])) << before->parts[s];
  }
}

INSTANTIATE_TEST_SUITE_P(Families, QtAddPlotTypedKeepsTest,
                         ::testing::Values(kC0G16, "W610C156M016AT", kPEN50),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string pn = info.param;
                           return pn[0] == 'C' ? std::string("Ceramic")
                                  : pn[0] == 'W' ? std::string("Tantalum")
                                                 : std::string("Film");
                         });

}  // namespace
}  // namespace qttest
