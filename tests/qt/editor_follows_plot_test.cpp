// The parameter editor left open beside the graph while a person changes the plots or the
// selection on the graph: a legend pick, Delete Plot, Ctrl+Shift+Delete, Multiply Each Piece,
// Add Plot, Choose Another, a condition. Then the editor is left by each of its ways (OK, Esc,
// its close box, Alt+F4), with nothing typed, with a value typed for the part it showed before
// the step, or with one typed for the part it shows after it. What the graph then shows (the
// legend, each part's name and ESL, the printed page's rows, the export's block heads and the
// name Save List proposes for the selected part's netlist) is held against a program started
// afresh that took the same step without the editor, with the edit made the ordinary way
// (Ctrl+J, the value typed, OK) on the part it was typed for.
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "part_windows_fixture.h"
#include "platform/files/TextFile.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmParm;

// The ways out of the editor.
enum class Way { Ok, Esc, CloseBox, AltF4 };
const char* WayName(Way w) {
  switch (w) {
    case Way::Ok: return "Ok";
    case Way::Esc: return "Esc";
    case Way::CloseBox: return "CloseBox";
    case Way::AltF4: return "AltF4";
  }
  return "";
}

// What the person types into the editor: nothing, an ESL for the part it shows before the step
// (left in its box, the box not left), or an ESL for the part it shows after the step.
enum class Typing { Nothing, Before, After };
const char* TypingName(Typing t) {
  switch (t) {
    case Typing::Nothing: return "Nothing";
    case Typing::Before: return "Before";
    case Typing::After: return "After";
  }
  return "";
}

constexpr const char* kTypedEsl = "3.125";

// A step on the graph: the parts given at start, the legend entry picked before the editor
// opens (0: none), the step itself (from the graph with the keyboard, back to it), and whether
// the editor's part leaves the plot by it (the editor is then gone, whatever the way).
struct Step;
using Acts = std::function<void(Person&)>;
struct Step {
  const char* name;
  std::vector<std::string> parts;
  int pickFirst;
  Acts act;
  bool editorGoes;
};

struct Case {
  Step step;
  Way way;
  Typing typing;
};
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.step.name << " " << WayName(c.way) << " " << TypingName(c.typing);
}

// What a person sees once the road is done.
struct Seen {
  std::vector<std::string> lines;
  std::string printed;
  std::vector<std::string> heads;  // the export's "<DATA>" lines
  std::string proposed;            // Save List's name for the selected part
};

class QtEditorFollowsPlotTest : public PartWindowRoadTest,
                                public ::testing::WithParamInterface<Case> {
public:
  // A click into the graph's legend on entry `row`, as a person clicks into another window:
  // the window system hands that window the keyboard.
  static void PickInLegend(int row) {
    WidgetOf(frmGraph().pctPlot)->window()->activateWindow();
    ClickEntry(frmGraph().lstMult, row);
  }
  // A click on the graph's title, which does nothing there but give the graph the keyboard.
  static void IntoGraph() {
    QWidget* title = WidgetOf(frmGraph().lblTitle);
    title->window()->activateWindow();
    ClickAt(title, title->rect().center());
  }
  static bool EditorUp() { return NoBox() && OnScreen(frmParm()); }
  static QLineEdit* EslBox() { return WidgetOf<QLineEdit>(frmParm().txtParm(4)); }
  // A click into the editor's ESL box; the window system gives the editor the keyboard.
  static void IntoEslBox() {
    ViewOf(frmParm()).Outer()->activateWindow();
    Click(frmParm().txtParm(4));
  }
  static bool EslBoxHasKeyboard() {
    return EditorUp() && EslBox() && EslBox()->hasFocus() && HasKeyboard(frmParm());
  }

protected:
  // The ESL typed over the box's text, the box not left.
  static void TypeEsl(Person& person, const std::string& what) {
    person.Then("the editor, to type " + what, EditorUp, [] { IntoEslBox(); });
    person.Then("the ESL box with the keyboard, " + what, EslBoxHasKeyboard, [] {
      EslBox()->selectAll();
      TypeText(kTypedEsl);
    });
  }

  // The editor left by `way`, the keyboard first given to it.
  static void LeaveEditor(Person& person, Way way) {
    person.Then("the editor, to leave", EditorUp, [way] {
      if (way == Way::Ok) {
        ViewOf(frmParm()).Outer()->activateWindow();
        Click(frmParm().cmdOk);
        return;
      }
      if (way == Way::CloseBox) {
        QCloseEvent close;
        QCoreApplication::sendEvent(ViewOf(frmParm()).Outer()->windowHandle(), &close);
        return;
      }
      IntoEslBox();
    });
    if (way == Way::Esc || way == Way::AltF4) {
      person.Then("the editor with the keyboard, to leave", EslBoxHasKeyboard, [way] {
        if (way == Way::Esc) {
          Type(Qt::Key_Escape);
        } else {
          Type(Qt::Key_F4, Qt::AltModifier);
        }
      });
    }
    UntilGraph(person, "the graph after the editor", [] { return !OnScreen(frmParm()); });
  }

  // The ordinary edit: Ctrl+J on the selected part, the ESL typed, OK.
  static void OrdinaryEdit(Person& person) {
    person.Then("the graph, to open the editor", GraphReady,
                [] { Type(Qt::Key_J, Qt::ControlModifier); });
    TypeEsl(person, "the ordinary way");
    person.Then("the ordinary edit's OK", EslBoxHasKeyboard, [] { Click(frmParm().cmdOk); });
    UntilGraph(person, "the graph after the ordinary edit", [] { return !OnScreen(frmParm()); });
  }

  // One road: the parts given at start, the first pick, then the step with the editor open
  // beside the graph (`withEditor`) or without it, the edit the ordinary way where it belongs.
  Seen Road(const Case& c, bool withEditor) {
    Accept();
    PrintIntoFile();
    vb::App::SetCommandLine(c.step.parts);
    auto seen = std::make_shared<Seen>();
    const std::string pdf = pdf_;
    const std::filesystem::path folder = folder_;
    Person person;
    UntilGraph(person, "the graph of the parts", [] { return true; });
    if (c.step.pickFirst > 0) {
      const int row = c.step.pickFirst;
      person.Then("the graph, to pick the first part", GraphReady, [row] { PickInLegend(row); });
      UntilGraph(person, "the first part picked", [row] { return lunor::PcSel == row; });
    }
    if (withEditor) {
      person.Then("the graph, to open the editor", GraphReady,
                  [] { Type(Qt::Key_J, Qt::ControlModifier); });
      if (c.typing == Typing::Before) {
        TypeEsl(person, "for the part shown before the step");
      }
      person.Then("the editor open, to go back to the graph", EditorUp, [] { IntoGraph(); });
      UntilGraph(person, "the graph beside the editor", [] { return true; });
      c.step.act(person);
      if (c.step.editorGoes) {
        person.Then("the editor gone with its part", GraphReady,
                    [] { EXPECT_FALSE(OnScreen(frmParm())) << "the editor outlived its part"; });
      } else {
        person.Then("the editor beside the graph, showing the selected part", GraphReady, [] {
          ASSERT_TRUE(OnScreen(frmParm()));
          EXPECT_EQ(frmParm().Slot, lunor::PcSel);
          EXPECT_EQ(frmParm().txtParm(7).Text(), lunor::PN(lunor::PcSel));
        });
        if (c.typing == Typing::After) TypeEsl(person, "for the part shown after the step");
        LeaveEditor(person, c.way);
      }
    } else {
      if (c.typing == Typing::Before) OrdinaryEdit(person);
      c.step.act(person);
      if (c.typing == Typing::After && !c.step.editorGoes) OrdinaryEdit(person);
    }
    person.Then("the graph, to read and print", GraphReady, [seen] {
      seen->lines.push_back("legend:" + [] {
        std::string all;
        for (const std::string& entry : Legend()) all += " [" + entry + "]";
        return all;
      }());
      for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
        std::ostringstream slot;
        slot << "slot " << s << ": " << lunor::PN(s) << " ESL " << lunor::ESL(s) << " x"
             << lunor::PcMultiple(s) << " " << lunor::TempC(s) << " degC " << lunor::BiasV(s)
             << " V edited " << lunor::HasBit(lunor::ParmModMask, lunor::SlotBit(s));
        seen->lines.push_back(slot.str());
      }
      seen->lines.push_back("selected " + vb::CStr(lunor::PcSel));
      seen->lines.push_back("title " + frmGraph().lblTitle.Caption());
      Type(Qt::Key_F2);
    });
    person.Then("the page printed", [pdf] { return NoBox() && std::filesystem::exists(pdf); },
                [pdf, seen] {
                  const auto read = lunor::testing::RunTool({"pdftotext", "-layout", pdf, "-"});
                  EXPECT_EQ(read.exitCode, 0) << read.output;
                  seen->printed = read.output;
                  std::filesystem::remove(pdf);
                });
    person.Then("the graph, to export", GraphReady, [] { Type(Qt::Key_E, Qt::ControlModifier); });
    person.Then("the export's name box with the keyboard", [] {
      return NoBox() && HasKeyboard(lunor::frmAscii()) &&
             QApplication::focusWidget() == WidgetOf(lunor::frmAscii().txtName);
    }, [] {
      WidgetOf<QLineEdit>(lunor::frmAscii().txtName)->selectAll();
      TypeText("curves");
      Click(lunor::frmAscii().cmdOk);
    });
    UntilGraph(person, "the graph after the export", [] { return !OnScreen(lunor::frmAscii()); });
    person.Then("the graph, for the model window", GraphReady, [folder, seen] {
      std::istringstream lines(vb::ReadAllText((folder / "CURVES.PRN").string()));
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("<DATA>", 0) == 0) seen->heads.push_back(line);
      }
      Type(Qt::Key_D, Qt::ControlModifier);
    });
    person.Then("the model window", [] { return NoBox() && HasKeyboard(lunor::frmModel()); },
                [] { Type(Qt::Key_O, Qt::AltModifier); });
    person.Then("the save dialog", [] { return NoBox() && HasKeyboard(lunor::frmSaveList()); },
                [seen] {
                  seen->proposed = lunor::frmSaveList().txtName.Text();
                  Click(lunor::frmSaveList().cmdQuit);
                });
    UntilGraph(person, "the graph after the save dialog", [] {
      return !OnScreen(lunor::frmSaveList()) && !OnScreen(lunor::frmModel());
    });
    EndProgram(person);
    EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
    return *seen;
  }

  void Afresh() {
    RoadTest::TearDown();
    RoadTest::SetUp();
  }
};

TEST_P(QtEditorFollowsPlotTest, TheEditorActsOnThePartItShows) {
  const Case c = GetParam();
  const Seen expected = Road(c, false);
  if (HasFailure()) return;
  ASSERT_FALSE(expected.heads.empty());
  Afresh();
  const Seen seen = Road(c, true);
  EXPECT_EQ(seen.lines, expected.lines);
  EXPECT_EQ(seen.heads, expected.heads) << "the export's block heads";
  EXPECT_EQ(seen.proposed, expected.proposed) << "Save List's proposed name";
  EXPECT_EQ(seen.printed, expected.printed) << "the printed page";
}

// ---- The steps

// The fixture's hands, for the table of steps below.
struct Hands : QtEditorFollowsPlotTest {
  void TestBody() override {}
  static void AnswerInputBox(const QString& text) { RoadTest::AnswerInputBox(text); }
  static void Click(vb::Control& control) { RoadTest::Click(control); }
  static void ClickEntry(vb::Control& list, int row) { RoadTest::ClickEntry(list, row); }
  static bool HasKeyboard(vb::Form& form) { return RoadTest::HasKeyboard(form); }
  static bool InputBoxReady() { return RoadTest::InputBoxReady(); }
  static bool NoBox() { return RoadTest::NoBox(); }
  static bool OnScreen(vb::Form& form) { return RoadTest::OnScreen(form); }
  static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    RoadTest::Type(key, modifiers);
  }
  static void TypeText(const QString& text) { RoadTest::TypeText(text); }
  static bool GraphReady() { return PartWindowRoadTest::GraphReady(); }
  static void UntilGraph(Person& person, const std::string& what, std::function<bool()> done) {
    PartWindowRoadTest::UntilGraph(person, what, std::move(done));
  }
};

const std::vector<std::string> kTantalumCeramic = {"W610D106M016AT", "C0805C104K5RAC"};
const std::vector<std::string> kThreeFamilies = {"W610D106M016AT", "ZEX5.7_102J50",
                                                 "C0805C104K5RAC"};

// Entry `row` picked in the legend.
Acts Pick(int row) {
  return [row](Person& person) {
    person.Then("the graph, to pick entry " + std::to_string(row), Hands::GraphReady,
                [row] { QtEditorFollowsPlotTest::PickInLegend(row); });
    Hands::UntilGraph(person, "entry picked", [row] { return lunor::PcSel == row; });
  };
}

// Delete Plot with the rows of `removed` unticked, Continue.
Acts DeletePlot(std::vector<int> removed) {
  return [removed](Person& person) {
    person.Then("the graph, for Delete Plot", Hands::GraphReady,
                [] { Hands::Type(Qt::Key_Delete, Qt::ShiftModifier); });
    person.Then("Delete Plot's dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots());
    }, [removed] {
      for (const int row : removed) Hands::Click(lunor::frmPlots().chkPlot(row));
      Hands::Type(Qt::Key_C, Qt::AltModifier);
    });
    Hands::UntilGraph(person, "the plots deleted",
                      [] { return !Hands::OnScreen(lunor::frmPlots()); });
  };
}

Acts CtrlShiftDelete() {
  return [](Person& person) {
    auto count = std::make_shared<int>(0);
    person.Then("the graph, for Ctrl+Shift+Delete", Hands::GraphReady, [count] {
      *count = lunor::PieceCount;
      Hands::Type(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    });
    Hands::UntilGraph(person, "the plot deleted",
                      [count] { return lunor::PieceCount == *count - 1; });
  };
}

// Multiply Each Piece: the selected part's count typed (its box has the keyboard), Continue.
Acts Multiply(const char* count) {
  return [count](Person& person) {
    person.Then("the graph, for Multiply Each Piece", Hands::GraphReady,
                [] { Hands::Type(Qt::Key_M, Qt::ShiftModifier); });
    person.Then("the multiples' dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots());
    }, [count] {
      Hands::TypeText(count);
      Hands::Type(Qt::Key_C, Qt::AltModifier);
    });
    Hands::UntilGraph(person, "the pieces multiplied",
                      [] { return !Hands::OnScreen(lunor::frmPlots()); });
  };
}

// Add Plot of a temperature to a plot of one part (the new level then selected).
Acts AddTemperature(const char* tempC) {
  return [tempC](Person& person) {
    auto count = std::make_shared<int>(0);
    person.Then("the graph, for Add Plot", Hands::GraphReady, [count] {
      *count = lunor::PieceCount;
      Hands::Type(Qt::Key_Insert, Qt::ShiftModifier);
    });
    person.Then("Add Plot's question what to compare", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmPlots());
    }, [] { Hands::Type(Qt::Key_T, Qt::AltModifier); });
    person.Then("the temperature asked", Hands::InputBoxReady,
                [tempC] { Hands::AnswerInputBox(tempC); });
    Hands::UntilGraph(person, "the temperature added",
                      [count] { return lunor::PieceCount == *count + 1; });
  };
}

// Choose Another (F5), the first ceramic part listed placed with Done.
Acts ChooseAnother() {
  return [](Person& person) {
    person.Then("the graph, for Choose Another", Hands::GraphReady,
                [] { Hands::Type(Qt::Key_F5); });
    person.Then("the chooser", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmCapType());
    }, [] { Hands::Click(lunor::frmCapType().cmdCerm); });
    person.Then("the ceramic list", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmCermCVD()) &&
             lunor::frmCermCVD().lstCapList.ListCount() > 0;
    }, [] {
      Hands::ClickEntry(lunor::frmCermCVD().lstCapList, 0);
      Hands::Click(lunor::frmCermCVD().cmdDoneCVD);
    });
    Hands::UntilGraph(person, "the part chosen", [] { return true; });
  };
}

// A custom bias (Ctrl+B) for every part.
Acts Bias(const char* volts) {
  return [volts](Person& person) {
    person.Then("the graph, for a bias", Hands::GraphReady,
                [] { Hands::Type(Qt::Key_B, Qt::ControlModifier); });
    person.Then("the bias asked", Hands::InputBoxReady,
                [volts] { Hands::AnswerInputBox(volts); });
    Hands::UntilGraph(person, "the bias taken", [] { return true; });
  };
}

const Step kSteps[] = {
    // The road as a person found it: the tantalum shown, the ceramic picked.
    {"LegendPick", kTantalumCeramic, 1, Pick(2), false},
    {"LegendPickFilmToCeramic", kThreeFamilies, 2, Pick(3), false},
    {"DeletePlotOfTheEditorsPart", kTantalumCeramic, 2, DeletePlot({2}), true},
    {"DeletePlotOfAnotherPart", kThreeFamilies, 3, DeletePlot({1}), false},
    {"DeletePlotDownToOnePart", kTantalumCeramic, 2, DeletePlot({1}), false},
    {"CtrlShiftDelete", kThreeFamilies, 2, CtrlShiftDelete(), true},
    {"MultiplyEachPiece", kTantalumCeramic, 2, Multiply("3"), false},
    {"AddPlotTemperature", {"W610D106M016AT"}, 0, AddTemperature("85"), false},
    {"ChooseAnother", kTantalumCeramic, 2, ChooseAnother(), true},
    {"ConditionBias", kTantalumCeramic, 1, Bias("2"), false},
};

std::vector<Case> AllCases() {
  std::vector<Case> all;
  for (const Step& s : kSteps) {
    for (const Typing t : {Typing::Nothing, Typing::Before, Typing::After}) {
      if (s.editorGoes && t == Typing::After) continue;
      for (const Way w : {Way::Ok, Way::Esc, Way::CloseBox, Way::AltF4}) {
        // With its part gone the editor is gone too: there is no way out to take.
        if (s.editorGoes && w != Way::Ok) continue;
        all.push_back({s, w, t});
      }
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Steps, QtEditorFollowsPlotTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.step.name) + "_" +
                                  WayName(info.param.way) + "_" +
                                  TypingName(info.param.typing);
                         });

}  // namespace
}  // namespace qttest
