// Esc on the graph right after several parts were placed at once goes back to choose again:
// the next Done makes a plot of its own. Once anything changed the plot after the pick (an
// edit, a condition, an added resistance or inductance, a plot type, another part), Esc keeps
// every part and every change. Keys and clicks on the face's widgets, as a person gives them.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmCermCVD;
using lunor::frmGraph;

class EscAfterPickTest : public PartWindowRoadTest {
protected:
  // The graph on screen with the keyboard, nothing else of the program in front of it.
  static bool GraphReady() {
    return NoBox() && HasKeyboard(frmGraph()) && !OnScreen(frmCermCVD()) &&
           !OnScreen(frmCapType()) && !OnScreen(lunor::frmParm());
  }
  static bool CeramicReady() {
    return NoBox() && HasKeyboard(frmCermCVD()) && !OnScreen(frmGraph());
  }
  // The indices of the highlighted entries of the ceramic list.
  static std::vector<vb::Integer> Highlighted() {
    std::vector<vb::Integer> out;
    const vb::ListBox& list = frmCermCVD().lstCapList;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) out.push_back(i);
    }
    return out;
  }
};

// Space (the entry under the mark), Shift+Down and Return place two parts; Esc at once; Down
// three times and Return plot the part picked alone.
TEST_F(EscAfterPickTest, EscRightAfterSeveralPartsGoesBackToChooseAgain) {
  Accept();
  Person person;
  PastTheSplash(person);
  ToTheCeramicListByKeys(person, [] {
    Type(Qt::Key_Space);
    Type(Qt::Key_Down, Qt::ShiftModifier);
    Type(Qt::Key_Return);
  });
  person.Then("graph of two parts", GraphReady, [] {
    EXPECT_EQ(Plotted(), (std::vector<std::string>{"C0402C103J8GAC", "C0402C822J8GAC"}));
    Type(Qt::Key_Escape);
  });
  person.Then("the ceramic list", CeramicReady, [] {
    // The first part is the plot now: it alone is highlighted.
    EXPECT_EQ(Highlighted(), std::vector<vb::Integer>{0});
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
    Type(Qt::Key_Return);
  });
  person.Then("graph of the part picked", GraphReady, [] {
    EXPECT_EQ(Plotted(), std::vector<std::string>{"C0402C472J8GAC"});
    EXPECT_EQ(lunor::MultiPlotMode, 0);
    EXPECT_FALSE(WidgetOf(frmGraph().lstMult)->isVisible()) << "no legend for one part";
    ExpectEverySlotCalculated();
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// What the person does to the graph of two parts just placed, before Esc.
struct AfterPick {
  const char* name;
  // Steps from the graph of two parts to the graph changed; none when nothing is done.
  void (*change)(Person&);
  // What the graph shows of the change once it is back; none when nothing was done.
  void (*expectKept)();
};

void PrintTo(const AfterPick& a, std::ostream* out) { *out << a.name; }

class EscAfterChangeTest : public EscAfterPickTest,
                           public ::testing::WithParamInterface<AfterPick> {
public:
  static void Edit(Person& person) {
    person.Then("graph, to edit", GraphReady, [] { Type(Qt::Key_J, Qt::ControlModifier); });
    person.Then("editor on screen", [] { return OnScreen(lunor::frmParm()); },
                [] { Click(lunor::frmParm().txtParm(4)); });
    person.Then("ESL box has the keyboard", [] { return WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                [] {
                  WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
                  TypeText("88.888");
                  Type(Qt::Key_Tab);
                });
    person.Then("ESL box left", [] { return !WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                [] { Click(lunor::frmParm().cmdOk); });
  }
  static void EditKept() {
    EXPECT_FLOAT_EQ(lunor::ESL(2), 88.888f);
    EXPECT_TRUE(lunor::HasBit(lunor::ParmModMask, lunor::SlotBit(2)));
  }

  static void InputThroughMenu(Person& person, vb::Menu& (*title)(), vb::Menu& (*item)(),
                               const QString& answer) {
    person.Then("graph, for the menu", GraphReady,
                [title, item] { ChooseMenuOf(frmGraph(), title(), item()); });
    person.Then("the input box", InputBoxReady, [answer] { AnswerInputBox(answer); });
  }
  static void ExternalR(Person& person) {
    InputThroughMenu(person, []() -> vb::Menu& { return frmGraph().mnuAddRL; },
                     []() -> vb::Menu& { return frmGraph().mnuAddRes; }, "0.25");
  }
  static void ExternalRKept() { EXPECT_FLOAT_EQ(lunor::ExtR(2), 0.25f); }
  static void ExternalL(Person& person) {
    InputThroughMenu(person, []() -> vb::Menu& { return frmGraph().mnuAddRL; },
                     []() -> vb::Menu& { return frmGraph().mnuAddExtEsl; }, "3");
  }
  static void ExternalLKept() { EXPECT_FLOAT_EQ(lunor::ExtL(2), 3e-9f); }
  static void Bias(Person& person) {
    person.Then("graph, for the bias", GraphReady, [] { Type(Qt::Key_B, Qt::ControlModifier); });
    person.Then("the input box", InputBoxReady, [] { AnswerInputBox("2"); });
  }
  static void BiasKept() {
    EXPECT_FLOAT_EQ(lunor::BiasV(1), 2);
    EXPECT_FLOAT_EQ(lunor::BiasV(2), 2);
  }
  static void Temperature(Person& person) {
    // Ctrl+H: the highest temperature of the parts' range.
    person.Then("graph, for the temperature", GraphReady,
                [] { Type(Qt::Key_H, Qt::ControlModifier); });
  }
  static void TemperatureKept() {
    EXPECT_EQ(lunor::TempC(1), 125);
    EXPECT_EQ(lunor::TempC(2), 125);
  }
  static void PlotType(Person& person) {
    person.Then("graph, for the plot type", GraphReady,
                [] { Type(Qt::Key_C, Qt::ControlModifier); });
  }
  static void Combined(Person& person) {
    person.Then("graph, to combine", GraphReady, [] { Type(Qt::Key_C, Qt::ShiftModifier); });
  }
  static void CombinedKept() {
    EXPECT_TRUE(lunor::CombineZ);
    EXPECT_EQ(frmGraph().lstMult.List(0), "Combined");
  }

  // A third part, entry 4, added on the ceramic window reached from the graph by `leave`.
  static void ThirdPart(Person& person, void (*leave)(), bool throughChooser) {
    person.Then("graph, to leave", GraphReady, leave);
    if (throughChooser) {
      person.Then("the chooser", [] { return NoBox() && OnScreen(frmCapType()); },
                  [] { Click(frmCapType().cmdCerm); });
    }
    person.Then("the ceramic window", [] { return NoBox() && OnScreen(frmCermCVD()); }, [] {
      ClickEntry(frmCermCVD().lstCapList, 4, Qt::ControlModifier);
      Click(frmCermCVD().cmdDoneCVD);
    });
  }
  static void AddPlot(Person& person) {
    ThirdPart(person, [] { ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot); },
              true);
  }
  static void ChooseAnother(Person& person) {
    ThirdPart(person, [] { Type(Qt::Key_F5); }, true);
  }
  static void RunAnother(Person& person) {
    ThirdPart(person, [] { Type(Qt::Key_A, Qt::ControlModifier); }, false);
  }
  static void ThreePartsKept() { EXPECT_EQ(lunor::PieceCount, 3); }

  // Ctrl+F, then the dialog left by `keys`: Esc leaves the range as it was, Down and Alt+R move
  // its start.
  static void FrequencyRange(Person& person, std::function<void()> keys) {
    person.Then("graph, for the frequency range", GraphReady,
                [] { Type(Qt::Key_F, Qt::ControlModifier); });
    person.Then("the frequency range with the keyboard",
                [] { return HasKeyboard(lunor::frmFreqRange()); }, keys);
    person.Then("the graph after the frequency range",
                [] { return GraphReady() && !OnScreen(lunor::frmFreqRange()); }, [] {});
  }
  static void RangeLookedAt(Person& person) {
    FrequencyRange(person, [] { Type(Qt::Key_Escape); });
  }
  static void RangeMoved(Person& person) {
    FrequencyRange(person, [] {
      Type(Qt::Key_Down);
      Type(Qt::Key_R, Qt::AltModifier);
    });
  }
};

TEST_P(EscAfterChangeTest, EscKeepsWhatChangedSinceThePick) {
  const AfterPick a = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  OpenAndPlot(person, kCeramic, 2, 5, Qt::ShiftModifier);
  auto first = std::make_shared<std::string>();
  person.Then("graph of two parts", GraphReady, [first] {
    ASSERT_EQ(lunor::PieceCount, 2);
    *first = lunor::PN(1);
  });
  if (a.change) a.change(person);
  auto before = std::make_shared<std::vector<std::string>>();
  person.Then("the graph, to leave", GraphReady, [before] {
    *before = Plotted();
    Type(Qt::Key_Escape);
  });
  person.Then("the ceramic window", CeramicReady, [] { Click(frmCermCVD().cmdDoneCVD); });
  person.Then("the graph again", GraphReady, [a, first, before] {
    if (a.expectKept) {
      EXPECT_EQ(Plotted(), *before);
      EXPECT_EQ(Legend(), *before);
      a.expectKept();
    } else {
      EXPECT_EQ(Plotted(), std::vector<std::string>{*first});
      EXPECT_EQ(lunor::MultiPlotMode, 0);
      EXPECT_FALSE(WidgetOf(frmGraph().lstMult)->isVisible()) << "no legend for one part";
    }
    ExpectEverySlotCalculated();
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

void NoMore() {}

const AfterPick kAfterPicks[] = {
    {"Nothing", nullptr, nullptr},
    {"ParameterEdit", EscAfterChangeTest::Edit, EscAfterChangeTest::EditKept},
    {"ExternalResistance", EscAfterChangeTest::ExternalR, EscAfterChangeTest::ExternalRKept},
    {"ExternalInductance", EscAfterChangeTest::ExternalL, EscAfterChangeTest::ExternalLKept},
    {"Bias", EscAfterChangeTest::Bias, EscAfterChangeTest::BiasKept},
    {"Temperature", EscAfterChangeTest::Temperature, EscAfterChangeTest::TemperatureKept},
    {"PlotType", EscAfterChangeTest::PlotType, NoMore},
    {"CombinedImpedance", EscAfterChangeTest::Combined, EscAfterChangeTest::CombinedKept},
    {"AddPlot", EscAfterChangeTest::AddPlot, EscAfterChangeTest::ThreePartsKept},
    {"ChooseAnother", EscAfterChangeTest::ChooseAnother, EscAfterChangeTest::ThreePartsKept},
    {"RunAnother", EscAfterChangeTest::RunAnother, EscAfterChangeTest::ThreePartsKept},
    // A look changes nothing: the range left as it was.
    {"FrequencyRangeLookedAt", EscAfterChangeTest::RangeLookedAt, nullptr},
    {"FrequencyRangeMoved", EscAfterChangeTest::RangeMoved, NoMore},
};

INSTANTIATE_TEST_SUITE_P(Changes, EscAfterChangeTest, ::testing::ValuesIn(kAfterPicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
