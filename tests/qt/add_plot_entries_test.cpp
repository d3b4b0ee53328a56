// What Add Plot's entries say, read where a person reads them. The box that asks for another
// temperature names the range the entry is held to, the part's own (-55 °C to its highest), and
// the question after a temperature outside it names the same range; the edges of that range are
// taken without a word. A bias level below 0 V, declined to type again, adds no plot and says
// so, whether or not a comparison stands, while a level of 0 V is taken. A bias brought down for
// the part of a comparison of one part at several levels names that part by its part number and
// comes down to what that part takes.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bias_road_fixture.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmPlots;

const std::string kDegC = "\xB0" "C";

// A part and the range Add Plot holds its temperatures to, written down from its family's
// rules: -55 °C to the part's highest temperature.
struct OwnRange {
  const char* name;
  const char* pn;
  bool typed;       // typed into the chooser's box, else given on the command line
  int highest;      // °C
  int startsAt;     // the temperature its plot starts at, °C
};

void PrintTo(const OwnRange& r, std::ostream* out) { *out << r.name; }

class AddPlotEntriesTest : public BiasRoadTest {
protected:
  // The text of the input box on screen.
  static std::string InputPrompt() {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    return box ? box->labelText().toStdString() : std::string("(no input box)");
  }
  // The question what to compare answered with its access key; a comparison goes straight on.
  static void AddPlotAsking(Person& person, const std::string& what, Qt::Key kind) {
    person.Then("the graph, to add " + what, GraphReady,
                [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
    person.Then("the question what to compare, or the box for " + what, [] {
      return InputBoxReady() || (NoBox() && HasKeyboard(frmPlots()));
    }, [kind] {
      if (!InputBoxReady()) Type(kind, Qt::AltModifier);
    });
  }
  // The box's text kept in `prompts`, `value` typed.
  static void Enter(Person& person, const std::string& what, const std::string& value,
                    std::shared_ptr<std::vector<std::string>> prompts) {
    person.Then("the box for " + what, InputBoxReady, [value, prompts] {
      prompts->push_back(InputPrompt());
      AnswerInputBox(QString::fromStdString(value));
    });
  }
  // The message box on screen answered `button`, its title and text kept in `said`.
  static void AnswerBox(Person& person, const std::string& what, QMessageBox::StandardButton button,
                        std::shared_ptr<std::vector<std::string>> said) {
    person.ThenAnswer(what, [] { return OpenBox() != nullptr; }, [button, said] {
      said->push_back(OpenBox()->windowTitle().toStdString() + " / " +
                      OpenBox()->text().toStdString());
      Answer(button);
    });
  }
  static std::vector<vb::Integer> Temperatures() {
    std::vector<vb::Integer> out;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) out.push_back(lunor::TempC(s));
    return out;
  }
  static std::vector<float> Levels() {
    std::vector<float> out;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) out.push_back(lunor::BiasV(s));
    return out;
  }
};

class QtOwnRangeTest : public AddPlotEntriesTest,
                       public ::testing::WithParamInterface<OwnRange> {};

// The box names the part's own range, and so does the question after a temperature beyond
// either end of it; the temperatures at its ends are taken without a word.
TEST_P(QtOwnRangeTest, TheTemperatureBoxNamesTheRangeTheEntryIsHeldTo) {
  const OwnRange r = GetParam();
  Accept();
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto said = std::make_shared<std::vector<std::string>>();
  auto shown = std::make_shared<std::vector<vb::Integer>>();
  auto legend = std::make_shared<std::vector<std::string>>();
  Person person;
  if (r.typed) {
    TypedFromTheStart(person, r.pn);
  } else {
    vb::App::SetCommandLine({r.pn});
  }
  const std::string top = std::to_string(r.highest);
  AddPlotAsking(person, "a temperature", Qt::Key_T);
  Enter(person, "a temperature above the range", std::to_string(r.highest + 1), prompts);
  AnswerBox(person, "the offer to type again", QMessageBox::Yes, said);
  Enter(person, "the range's highest", top, prompts);
  UntilGraph(person, "the graph at two temperatures", [] { return lunor::PieceCount == 2; }, said);
  AddPlotAsking(person, "a temperature", Qt::Key_T);
  Enter(person, "a temperature below the range", "-56", prompts);
  AnswerBox(person, "the offer to type again", QMessageBox::Yes, said);
  Enter(person, "the range's lowest", "-55", prompts);
  UntilGraph(person, "the graph at three temperatures", [] { return lunor::PieceCount == 3; },
             said);
  person.Then("the graph, read", GraphReady, [shown, legend] {
    *shown = Temperatures();
    const vb::ListBox& list = frmGraph().lstMult;
    for (vb::Integer i = 1; i < list.ListCount(); ++i) legend->push_back(list.List(i));
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  const std::string range = "-55" + kDegC + " to +" + top + kDegC;
  EXPECT_EQ(*prompts, std::vector<std::string>(
                          4, Utf8("From a temperature range of " + range +
                                  ", enter the desired temperature.")));
  const std::string question = Utf8("Temperature out of " + range + "  range. / Entry does not exist "
                                    "between -55" + kDegC + " and +" + top + kDegC +
                                    ". Do you want to try again?");
  EXPECT_EQ(*said, std::vector<std::string>(2, question));
  EXPECT_EQ(*shown, (std::vector<vb::Integer>{-55, static_cast<vb::Integer>(r.startsAt),
                                              static_cast<vb::Integer>(r.highest)}));
  EXPECT_EQ(*legend, (std::vector<std::string>{"-55", std::to_string(r.startsAt), top}));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, QtOwnRangeTest,
    ::testing::Values(OwnRange{"X5RTo85", "C0402C154K9PAC", false, 85, 25},
                      OwnRange{"X5RTo85Typed", "C0402C154K9PAC", true, 85, 25},
                      OwnRange{"X7RTo125", "C0805C104K5RAC", false, 125, 25},
                      OwnRange{"X8RTo150Typed", "C0402C103K3HAC", true, 150, 25},
                      OwnRange{"TantalumTo125", "W610D106M016AT", false, 125, 25},
                      OwnRange{"AluminiumTo150", "J358Y106M016ZT", false, 150, 25},
                      OwnRange{"PetFilmTo85", "YEX5.7_102K50", false, 85, 20},
                      OwnRange{"PenFilmTo125Typed", "ZEX5.7_102J50", true, 125, 20}),
    [](const ::testing::TestParamInfo<OwnRange>& info) { return std::string(info.param.name); });

// The box follows the part plotted: an X5R part compared at 25 and 85 °C, replaced by the first
// part the chooser's Ceramic button lists (a C0G part, to +125 °C), then Add Plot from the menu:
// the box names +125 °C, and 125 °C is taken without a word.
TEST_F(AddPlotEntriesTest, TheTemperatureBoxNamesThePartPutInPlace) {
  Accept();
  vb::App::SetCommandLine({"C0402C154K9PAC"});
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto said = std::make_shared<std::vector<std::string>>();
  auto picked = std::make_shared<std::string>();
  auto shown = std::make_shared<std::vector<vb::Integer>>();
  Person person;
  AddPlotAsking(person, "a temperature", Qt::Key_T);
  Enter(person, "a temperature", "85", prompts);
  UntilGraph(person, "the graph at two temperatures", [] { return lunor::PieceCount == 2; },
             said);
  person.Then("the graph, to choose another part", GraphReady, [] { Type(Qt::Key_F5); });
  person.Then("the chooser", ChooserReady, [] { Click(lunor::frmCapType().cmdCerm); });
  person.Then("the ceramic window's parts", [] {
    return NoBox() && OnScreen(lunor::frmCermCVD()) &&
           lunor::frmCermCVD().lstCapList.ListCount() > 0;
  }, [picked] {
    *picked = PartOfEntry(kCeramic, 0);
    ClickEntry(lunor::frmCermCVD().lstCapList, 0);
    Click(lunor::frmCermCVD().cmdDoneCVD);
  });
  UntilGraph(person, "the graph of the part in place",
             [picked] { return lunor::PN(1) == *picked; }, said);
  person.Then("the graph, to add a temperature from the menu", GraphReady, [] {
    ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
  });
  Enter(person, "a temperature", "125", prompts);
  UntilGraph(person, "the graph at three temperatures", [] { return lunor::PieceCount == 3; },
             said);
  person.Then("the graph, read", GraphReady, [shown] { *shown = Temperatures(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_EQ(picked->substr(0, 1), "C");
  EXPECT_EQ(picked->substr(11, 1), "G") << "a C0G part, to +125 degC: " << *picked;
  EXPECT_TRUE(said->empty());
  const std::string prompt = ", enter the desired temperature.";
  EXPECT_EQ(*prompts,
            (std::vector<std::string>{
                Utf8("From a temperature range of -55" + kDegC + " to +85" + kDegC + prompt),
                Utf8("From a temperature range of -55" + kDegC + " to +125" + kDegC + prompt)}));
  EXPECT_EQ(*shown, (std::vector<vb::Integer>{25, 85, 125}));
}

const std::string kNoNegativeLevel =
    "Additional DC Bias / A bias level must be 0 VDC or more. No plot was added.";

// A bias level below 0 V, declined to type again, adds nothing and says so: on a part alone
// (the next Add Plot asks again what to compare) and on a comparison (which stays as it was).
TEST_F(AddPlotEntriesTest, ANegativeBiasLevelDeclinedAddsNoPlotAndSaysSo) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto said = std::make_shared<std::vector<std::string>>();
  auto title = std::make_shared<std::string>();
  Person person;
  person.Then("the graph of the part", GraphReady,
              [title] { *title = frmGraph().lblTitle.Caption(); });
  AddPlotAsking(person, "a bias level", Qt::Key_V);
  Enter(person, "a bias level", "-1", prompts);
  AnswerBox(person, "the offer to type again", QMessageBox::No, said);
  AnswerBox(person, "the message that nothing was added", QMessageBox::Ok, said);
  person.Then("the graph as it was", GraphReady, [title] {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_EQ(lunor::MultiPlotMode, 0);
    EXPECT_FALSE(frmGraph().lstMult.Visible());
    EXPECT_EQ(frmGraph().lblTitle.Caption(), *title);
  });
  // Nothing was chosen: Add Plot asks again what to compare.
  person.Then("the graph, to add a level", GraphReady,
              [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
  person.Then("the question what to compare", [] { return NoBox() && HasKeyboard(frmPlots()); },
              [] { Type(Qt::Key_V, Qt::AltModifier); });
  Enter(person, "a bias level", "30", prompts);
  UntilGraph(person, "the graph of two levels", [] { return lunor::PieceCount == 2; }, said);
  AddPlotAsking(person, "a bias level", Qt::Key_V);
  Enter(person, "a bias level", "-5", prompts);
  AnswerBox(person, "the offer to type again", QMessageBox::No, said);
  AnswerBox(person, "the message that nothing was added", QMessageBox::Ok, said);
  person.Then("the comparison as it was", GraphReady, [] {
    EXPECT_EQ(Levels(), (std::vector<float>{0, 30}));
    EXPECT_EQ(lunor::MultiPlotMode, lunor::kMultiBias);
    EXPECT_TRUE(frmGraph().lstMult.Visible());
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  const std::string question =
      "Bias out of range. / Entry does not exist between 0 VDC and 50 VDC. Do you want to try "
      "again?";
  EXPECT_EQ(*said,
            (std::vector<std::string>{question, kNoNegativeLevel, question, kNoNegativeLevel}));
  EXPECT_EQ(*prompts, std::vector<std::string>(3, "From 0 VDC to 50 VDC, enter the desired DC Bias."));
}

// A level of 0 V, the edge of the levels offered, is taken without a word.
TEST_F(AddPlotEntriesTest, ALevelOfNoBiasIsTaken) {
  Accept();
  vb::App::SetCommandLine({"W610D106M016AT"});
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto said = std::make_shared<std::vector<std::string>>();
  auto levels = std::make_shared<std::vector<float>>();
  Person person;
  AddPlotAsking(person, "a bias level", Qt::Key_V);
  Enter(person, "a bias level", "0", prompts);
  UntilGraph(person, "the graph of two levels", [] { return lunor::PieceCount == 2; }, said);
  person.Then("the graph, read", GraphReady, [levels] { *levels = Levels(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(said->empty());
  EXPECT_EQ(*levels, (std::vector<float>{0, 8}));
}

// The part of a comparison of one part at several bias levels replaced by a lower-rated one
// (Choose Another, the chooser's Ceramic button, the first part listed): the message names the
// new part by its part number and the level above its rating comes down to that rating.
TEST_F(AddPlotEntriesTest, APartInPlaceOfOneAtSeveralLevelsIsNamedByItsPartNumber) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto said = std::make_shared<std::vector<std::string>>();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto picked = std::make_shared<std::string>();
  auto plotted = std::make_shared<std::vector<std::string>>();
  auto levels = std::make_shared<std::vector<float>>();
  Person person;
  AddPlotAsking(person, "a bias level", Qt::Key_V);
  Enter(person, "a bias level", "30", prompts);
  UntilGraph(person, "the graph of two levels", [] { return lunor::PieceCount == 2; }, said);
  person.Then("the graph, to choose another part", GraphReady,
              [] { Type(Qt::Key_F5); });
  person.Then("the chooser", ChooserReady, [] { Click(lunor::frmCapType().cmdCerm); });
  // The ceramic window the chooser opens first lists C0402 C0G parts rated 10 V.
  person.Then("the ceramic window's parts", [] {
    return NoBox() && OnScreen(lunor::frmCermCVD()) &&
           lunor::frmCermCVD().lstCapList.ListCount() > 0;
  }, [picked] {
    *picked = PartOfEntry(kCeramic, 0);
    ClickEntry(lunor::frmCermCVD().lstCapList, 0);
    Click(lunor::frmCermCVD().cmdDoneCVD);
  });
  AnswerBiasMessage(person, seen);
  person.Then("the graph of the part in place", [picked] {
    return GraphReady() && lunor::PN(1) == *picked;
  }, [plotted, levels] {
    *plotted = Plotted();
    *levels = Levels();
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  ASSERT_FALSE(picked->empty());
  EXPECT_EQ(*plotted, (std::vector<std::string>{*picked, *picked}));
  EXPECT_EQ(*levels, (std::vector<float>{0, 10}));
  EXPECT_EQ(*seen, std::vector<std::string>{
                       ConstrainedText("Ceramic " + *picked + " voltage rating.", "10")});
}

// A tantalum part compared at 25 and 125 °C given a bias its rating derated at 125 °C does not
// take: the message names the part by its part number, with the temperature, and the bias comes
// down to the derated rating, 16 V × 0.67.
TEST_F(AddPlotEntriesTest, ABiasAboveTheDeratedRatingOfOneTemperatureNamesThePart) {
  Accept();
  vb::App::SetCommandLine({"W610D106M016AT"});
  auto prompts = std::make_shared<std::vector<std::string>>();
  auto said = std::make_shared<std::vector<std::string>>();
  auto seen = std::make_shared<std::vector<std::string>>();
  auto levels = std::make_shared<std::vector<float>>();
  Person person;
  AddPlotAsking(person, "a temperature", Qt::Key_T);
  Enter(person, "a temperature", "125", prompts);
  UntilGraph(person, "the graph at two temperatures", [] { return lunor::PieceCount == 2; },
             said);
  TypeCustomBias(person, "12");
  AnswerBiasMessage(person, seen);
  person.Then("the graph at the derated rating", [] {
    return GraphReady() && lunor::BiasV(1) != 8 && lunor::BiasV(1) != 12;
  }, [levels] { *levels = Levels(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(said->empty());
  EXPECT_EQ(*levels, (std::vector<float>{10.72f, 10.72f}));
  EXPECT_EQ(*seen, std::vector<std::string>{ConstrainedText(
                       Utf8("Tantalum W610D106M016AT at 125" + kDegC + " derating required."),
                       "10.72")});
}

}  // namespace
}  // namespace qttest
