// One part compared at several bias levels or temperatures (Mult Plots > Add Plot, Shift+Insert).
// After each step (a level added, a plot deleted) the read-out shows the curve the legend
// selects, at the cursor. A level kept above what the part takes there (the question to type
// again, or the one to derate, answered No) is modelled as typed, and says so: "!" after its
// entry in the legend, on the screen and on the printed page, and "(! above rating)" after the
// title and the printed conditions ("(above rating)" for a plot left alone). Read where a person
// reads it: the legend, the title and the read-out on the screen, the printout through
// pdftotext.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "part_windows_fixture.h"
#include "platform/settings/Settings.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "support/run_tool.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmPlots;

using Step = std::function<void(Person&)>;

// What the graph shows of the plots: the legend, the title, which plot is selected, and the
// read-out at the cursor against that plot's own curves there.
struct Shown {
  std::vector<std::string> legend;
  std::string title;
  vb::Integer selected = -1, listed = -1;
  std::vector<float> bias;
  std::vector<vb::Integer> tempC;
  std::vector<vb::Integer> pieces;
  std::vector<std::string> names;
  std::string impedance, esr, expectedImpedance, expectedEsr;
};

Shown ReadShown() {
  using namespace lunor;
  Shown s;
  const frmGraphForm& g = frmGraph();
  if (g.lstMult.Visible()) {
    for (vb::Integer i = 0; i < g.lstMult.ListCount(); ++i) s.legend.push_back(g.lstMult.List(i));
    s.listed = g.lstMult.ListIndex();
  }
  s.title = g.lblTitle.Caption();
  s.selected = PcSel;
  for (vb::Integer k = 1; k <= PieceCount; ++k) {
    s.bias.push_back(BiasV(k));
    s.tempC.push_back(TempC(k));
    s.pieces.push_back(PcMultiple(k));
    s.names.push_back(PN(k));
  }
  s.impedance = g.y1mon.Caption();
  s.esr = g.y3mon.Caption();
  const vb::Integer at = vb::CInt(CursorX / 1400 * LastPt);
  s.expectedImpedance = FormatResistance(ZMag(PcSel, at), "");
  s.expectedEsr = FormatResistance(EsrCurve(PcSel, at), "");
  return s;
}

struct LevelRoad {
  const char* name;
  std::vector<std::string> commandLine;
  Step steps;  // from the graph of the part, back to it
  std::vector<std::string> legend;  // as shown; empty for a plot alone
  std::string titleEnd;             // how the title ends
  vb::Integer selected;
  std::vector<float> bias;          // by slot: modelled as the legend names them
  std::vector<vb::Integer> tempC;
  std::vector<vb::Integer> pieces = {};  // by slot, where the road sets counts
  std::vector<std::string> names = {};   // by slot, each with its count, where checked
};

void PrintTo(const LevelRoad& r, std::ostream* out) { *out << r.name; }

class AddedLevelTest : public PartWindowRoadTest {
public:  // the steps the tables name
  // Shift+Insert; a plot of one part asks what to compare (Alt+T temperatures, Alt+V bias
  // levels), a comparison goes straight to its question.
  static Step AddLevel(Qt::Key kind, std::string value, bool insist = false) {
    return [kind, value, insist](Person& person) {
      const auto before = std::make_shared<vb::Integer>(0);
      person.Then("the graph, to add a level", GraphReady, [before] {
        *before = lunor::PieceCount;
        Type(Qt::Key_Insert, Qt::ShiftModifier);
      });
      person.Then("the question what to compare, or the level's box", [] {
        return InputBoxReady() || (NoBox() && HasKeyboard(frmPlots()));
      }, [kind] {
        if (!InputBoxReady()) Type(kind, Qt::AltModifier);
      });
      person.Then("the level's box", InputBoxReady,
                  [value] { AnswerInputBox(QString::fromStdString(value)); });
      if (insist) {
        person.ThenAnswer("the offer to type again", [] { return OpenBox() != nullptr; }, [] {
          EXPECT_NE(OpenBox()->text().toStdString().find("Do you want to try again?"),
                    std::string::npos);
          Answer(QMessageBox::No);
        });
      }
      person.Then("the graph with the level", [before] {
        return GraphReady() && lunor::PieceCount == *before + 1;
      }, [] {});
    };
  }
  // A hotter temperature added to a plot of one part, and the question whether to derate the
  // bias for it answered `derate`; one outside the part's range is first taken as typed (No to
  // typing again).
  static Step HotTemperature(std::string value, bool outsideRange,
                             QMessageBox::StandardButton derate) {
    return [value, outsideRange, derate](Person& person) {
      person.Then("the graph, to add a temperature", GraphReady,
                  [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
      person.Then("the question what to compare", [] {
        return NoBox() && HasKeyboard(frmPlots());
      }, [] { Type(Qt::Key_T, Qt::AltModifier); });
      person.Then("the temperature's box", InputBoxReady,
                  [value] { AnswerInputBox(QString::fromStdString(value)); });
      if (outsideRange) {
        person.ThenAnswer("the offer to type again", [] { return OpenBox() != nullptr; }, [] {
          EXPECT_NE(OpenBox()->text().toStdString().find("Do you want to try again?"),
                    std::string::npos);
          Answer(QMessageBox::No);
        });
      }
      person.ThenAnswer("the derating question", [] { return OpenBox() != nullptr; }, [derate] {
        EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Voltage derating recommended.");
        Answer(derate);
      });
      person.Then("the graph at two temperatures",
                  [] { return GraphReady() && lunor::PieceCount == 2; }, [] {});
    };
  }
  static Step HotTemperatureNotDerated(std::string value) {
    return HotTemperature(std::move(value), false, QMessageBox::No);
  }
  static Step HotTemperatureDerated(std::string value) {
    return HotTemperature(std::move(value), true, QMessageBox::Yes);
  }
  static Step CustomBias(std::string volts) {
    return [volts](Person& person) {
      person.Then("the graph, for a custom bias", GraphReady, [] {
        ChooseMenuOf(frmGraph(), frmGraph().mnuBias, frmGraph().mnuCustomBias);
      });
      person.Then("the custom bias's box", InputBoxReady,
                  [volts] { AnswerInputBox(QString::fromStdString(volts)); });
      UntilGraph(person, "the graph at the bias",
                 [volts] { return lunor::BiasV(1) == std::stof(volts); });
    };
  }
  static Step Hottest() {
    return [](Person& person) {
      person.Then("the graph, for the hottest temperature", GraphReady,
                  [] { Type(Qt::Key_H, Qt::ControlModifier); });
      UntilGraph(person, "the graph at the hottest temperature",
                 [] { return lunor::TempC(1) == lunor::TempRangeHi; });
    };
  }
  // Delete Plot, row `row` unticked.
  static Step Delete(vb::Integer row) {
    return [row](Person& person) {
      const auto before = std::make_shared<vb::Integer>(0);
      person.Then("the graph, to delete a plot", GraphReady, [before] {
        *before = lunor::PieceCount;
        ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
      });
      person.Then("the plots to keep", [] { return NoBox() && OnScreen(frmPlots()); }, [row] {
        Click(frmPlots().chkPlot(row));
        Click(frmPlots().cmdCont);
      });
      person.Then("the graph without the plot",
                  [before] { return GraphReady() && lunor::PieceCount == *before - 1; }, [] {});
    };
  }
  // Shift+M: the multiples dialog, the keyboard in the selected plot's box with its count
  // selected; the count typed over it and Alt+C.
  static Step Multiply(int count) {
    return [count](Person& person) {
      person.Then("the graph, to multiply the pieces", GraphReady,
                  [] { Type(Qt::Key_M, Qt::ShiftModifier); });
      person.Then("the multiples dialog", [] { return NoBox() && HasKeyboard(frmPlots()); },
                  [count] { TypeText(QString::number(count)); });
      person.Then("the count typed", [] { return NoBox(); },
                  [] { Type(Qt::Key_C, Qt::AltModifier); });
      person.Then("the graph with the pieces",
                  [count] { return GraphReady() && lunor::PcMultiple(lunor::PcSel) == count; },
                  [] {});
    };
  }
  // Ctrl+J: the parameter editor, the ESL typed over, the box left, OK.
  static Step EditEsl(std::string nH) {
    return [nH](Person& person) {
      TypeEslInTheEditor(person, nH);
      person.Then("the graph of the edited part",
                  [] { return GraphReady() && !OnScreen(lunor::frmParm()); }, [] {});
    };
  }
  // Plot `row` of the legend selected with a click, and Ctrl+Shift+Delete.
  static Step DeleteByKeys(vb::Integer row) {
    return [row](Person& person) {
      Select(row)(person);
      const auto before = std::make_shared<vb::Integer>(0);
      person.Then("the graph, to delete the plot selected", GraphReady, [before] {
        *before = lunor::PieceCount;
        Type(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
      });
      person.Then("the graph without the plot",
                  [before] { return GraphReady() && lunor::PieceCount == *before - 1; }, [] {});
    };
  }
  // Plot `row` of the legend selected with a click.
  static Step Select(vb::Integer row) {
    return [row](Person& person) {
      person.Then("the graph, to select a plot", GraphReady,
                  [row] { ClickEntry(frmGraph().lstMult, row); });
      person.Then("the plot selected", [row] { return GraphReady() && lunor::PcSel == row; },
                  [] {});
    };
  }
  static Step Steps(std::vector<Step> steps) {
    return [steps](Person& person) {
      for (const Step& s : steps) s(person);
    };
  }
};

class QtAddedLevelTest : public AddedLevelTest,
                         public ::testing::WithParamInterface<LevelRoad> {};

TEST_P(QtAddedLevelTest, TheReadOutAndTheLegendDescribeThePlots) {
  const LevelRoad r = GetParam();
  Accept();
  vb::App::SetCommandLine(r.commandLine);
  auto shown = std::make_shared<Shown>();
  Person person;
  // The cursor two decades into the sweep (Ctrl+Right, Ctrl+Right).
  person.Then("the graph of the part", GraphReady,
              [] { Type(Qt::Key_Right, Qt::ControlModifier); });
  person.Then("the cursor a decade in", [] { return GraphReady() && lunor::CursorX > 0; },
              [] { Type(Qt::Key_Right, Qt::ControlModifier); });
  person.Then("the cursor two decades in",
              [] { return GraphReady() && lunor::CursorX > 1400.0f / lunor::XDecades * 1.5f; },
              [] {});
  r.steps(person);
  person.Then("the graph, read", GraphReady, [shown] { *shown = ReadShown(); });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  EXPECT_EQ(shown->legend, r.legend);
  ASSERT_GE(shown->title.size(), r.titleEnd.size()) << shown->title;
  EXPECT_EQ(shown->title.substr(shown->title.size() - r.titleEnd.size()), r.titleEnd)
      << shown->title;
  EXPECT_EQ(shown->selected, r.selected);
  if (!r.legend.empty()) {
    EXPECT_EQ(shown->listed, r.selected);
  }
  EXPECT_EQ(shown->bias, r.bias);
  EXPECT_EQ(shown->tempC, r.tempC);
  if (!r.pieces.empty()) {
    EXPECT_EQ(shown->pieces, r.pieces);
  }
  if (!r.names.empty()) {
    EXPECT_EQ(shown->names, r.names);
  }
  EXPECT_EQ(shown->impedance, shown->expectedImpedance);
  EXPECT_EQ(shown->esr, shown->expectedEsr);
}

constexpr const char* kX7R50 = "C0805C104K5RAC";  // rated 50 V
constexpr const char* kTa4 = "W610A475M004AT";    // rated 4 V; 2.68 V at 125 degC
const std::string kBiasHeading = "Bias Voltages (DCV):";
const std::string kTempHeading = "Temperatures (\xB0" "C):";
const std::string kMarked = " (! above rating)";

using T = AddedLevelTest;

INSTANTIATE_TEST_SUITE_P(
    Roads, QtAddedLevelTest,
    ::testing::Values(
        LevelRoad{"ABiasLevelWithinTheRating", {kX7R50}, T::AddLevel(Qt::Key_V, "30"),
                  {kBiasHeading, "0", "30"}, "Mult. VDC", 2, {0, 30}, {25, 25}},
        LevelRoad{"ABiasLevelAboveTheRatingTakenAsTyped", {kX7R50},
                  T::AddLevel(Qt::Key_V, "60", true), {kBiasHeading, "0", "60 !"},
                  "Mult. VDC" + kMarked, 2, {0, 60}, {25, 25}},
        LevelRoad{"ALevelBelowOneAboveTheRating", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_V, "60", true), T::AddLevel(Qt::Key_V, "20")}),
                  {kBiasHeading, "0", "20", "60 !"}, "Mult. VDC" + kMarked, 3, {0, 20, 60},
                  {25, 25, 25}},
        LevelRoad{"AHotTantalumLevelAboveItsDeratedRating", {kTa4},
                  T::Steps({T::Hottest(), T::AddLevel(Qt::Key_V, "3.5", true)}),
                  {kBiasHeading, "2", "3.5 !"}, "Mult. VDC" + kMarked, 2, {2, 3.5f}, {125, 125}},
        LevelRoad{"AHotTemperatureNotDerated", {kTa4},
                  T::Steps({T::CustomBias("3.5"), T::HotTemperatureNotDerated("125")}),
                  {kTempHeading, "25", "125 !"}, "with 3.5 VDC Bias" + kMarked, 2, {3.5f, 3.5f},
                  {25, 125}},
        // So hot that the derating line lies below zero: derated, the bias is none at all.
        LevelRoad{"ATemperaturePastTheDeratingLineDerated", {kTa4},
                  T::Steps({T::CustomBias("2"), T::HotTemperatureDerated("210")}),
                  {kTempHeading, "25", "210"}, "with 0 VDC Bias", 2, {0, 0}, {25, 210}},
        // A polymer part, derated from 105 degC, is brought down to what it takes, not to the
        // tantalum line's 6.1 V.
        LevelRoad{"AHotPolymerTemperatureDerated", {"W848E156M016ZT"},
                  T::HotTemperatureDerated("160"), {kTempHeading, "25", "160"},
                  "with 1.48 VDC Bias", 2, {1.48f, 1.48f}, {25, 160}},
        LevelRoad{"ATemperatureLevel", {kX7R50}, T::AddLevel(Qt::Key_T, "85"),
                  {kTempHeading, "25", "85"}, "with 0 VDC Bias", 2, {0, 0}, {25, 85}},
        // A level placed below others: each plot keeps its own pieces as the levels make room,
        // and a level placed first takes the first plot's count.
        LevelRoad{"ALevelBelowOneOfSeveralPieces", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_V, "30"), T::Multiply(2),
                            T::AddLevel(Qt::Key_V, "10")}),
                  {kBiasHeading, "0", "10", "30"}, "Mult. VDC", 3, {0, 10, 30}, {25, 25, 25},
                  {1, 1, 2}},
        LevelRoad{"ATemperatureBelowOneOfSeveralPieces", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_T, "85"), T::Multiply(3),
                            T::AddLevel(Qt::Key_T, "50")}),
                  {kTempHeading, "25", "50", "85"}, "with 0 VDC Bias", 3, {0, 0, 0},
                  {25, 50, 85}, {1, 1, 3}},
        // An edit reaches every temperature of the part; each keeps its own count.
        LevelRoad{"AnEditKeepsEachTemperaturesCount", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_T, "85"), T::Multiply(3), T::Select(1),
                            T::EditEsl("0.9")}),
                  {kTempHeading, "25", "85"}, "with 0 Vdc Bias", 1, {0, 0}, {25, 85}, {1, 3},
                  {kX7R50, std::string(kX7R50) + "[3]"}},
        LevelRoad{"ATemperatureFirstTakesTheFirstPlotsCount", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_T, "85"), T::Select(1), T::Multiply(2),
                            T::AddLevel(Qt::Key_T, "-40")}),
                  {kTempHeading, "-40", "25", "85"}, "with 0 VDC Bias", 3, {0, 0, 0},
                  {-40, 25, 85}, {2, 2, 1}},
        // A part taken away by its keys leaves the legend gone: the level's box still has the
        // keyboard when Add Plot is asked for by keys.
        LevelRoad{"ALevelAddedByKeysAfterAPartDeletedByKeys",
                  {kX7R50, "C0402C102Z9VAC"},
                  T::Steps({T::DeleteByKeys(1), T::AddLevel(Qt::Key_V, "3")}),
                  {kBiasHeading, "0", "3"}, "Mult. VDC", 2, {0, 3}, {25, 25}},
        // Delete Plot: the selection moves to a plot that stays, and so does the read-out.
        LevelRoad{"TheSelectedLevelDeleted", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_V, "10"), T::AddLevel(Qt::Key_V, "40"),
                            T::Delete(3)}),
                  {kBiasHeading, "0", "10"}, "Mult. VDC", 2, {0, 10}, {25, 25}},
        LevelRoad{"TheLevelBelowTheSelectedDeleted", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_V, "10"), T::AddLevel(Qt::Key_V, "40"),
                            T::Delete(1)}),
                  {kBiasHeading, "10", "40"}, "Mult. VDC", 2, {10, 40}, {25, 25}},
        LevelRoad{"TheFirstSelectedThenDeletedDownToTheLevelAboveTheRating", {kX7R50},
                  T::Steps({T::AddLevel(Qt::Key_V, "60", true), T::Select(1), T::Delete(1)}),
                  {}, "with 60 VDC Bias (above rating)", 1, {60}, {25}}),
    [](const ::testing::TestParamInfo<LevelRoad>& info) { return std::string(info.param.name); });

// The printed page says as much: the level above the rating marked in the list of plots, and
// the conditions line noting it.
TEST_F(AddedLevelTest, ThePrintedPageMarksTheLevelAboveTheRating) {
  Accept();
  const std::string pdf = (folder_ / "Printout.pdf").string();
  vb::SaveSetting("Printer", "PdfFile", pdf);
  vb::App::SetCommandLine({kX7R50});
  auto text = std::make_shared<std::string>();
  Person person;
  person.Then("the graph of the part", GraphReady, [] {});
  AddLevel(Qt::Key_V, "60", true)(person);
  person.Then("the graph of two levels, to print", GraphReady, [] {
    EXPECT_TRUE(NotBlank(Shoot("above-rating", frmGraph())));
    Type(Qt::Key_F2);
  });
  person.Then("the page printed", [pdf] { return NoBox() && std::filesystem::exists(pdf); },
              [pdf, text] {
                const auto read = lunor::testing::RunTool({"pdftotext", "-layout", pdf, "-"});
                EXPECT_EQ(read.exitCode, 0) << read.output;
                *text = read.output;
              });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  const auto has = [&](const std::string& programText) {
    return text->find(face::ToQt(programText).toStdString()) != std::string::npos;
  };
  EXPECT_TRUE(has(std::string(kX7R50) + " @ 25\xB0" "C with Multiple VDC Bias (! above rating)"))
      << *text;
  // The levels listed twice (impedance and ESR), the 60 V level marked each time, the 0 V
  // level never.
  std::size_t marked = 0;
  for (std::size_t at = text->find("VDC !"); at != std::string::npos;
       at = text->find("VDC !", at + 1)) {
    ++marked;
    EXPECT_EQ(text->substr(text->rfind('\n', at) + 1, at - text->rfind('\n', at) - 1),
              "  60 ");
  }
  EXPECT_EQ(marked, 2u) << *text;
}

}  // namespace
}  // namespace qttest
