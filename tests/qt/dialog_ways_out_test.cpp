// Every window a person can open while a plot is on screen, left by each way it has: its
// button (clicked, or by its letter), Return, Esc, its close box (a close event sent to the
// window, as the window system sends it) and Alt+F4 typed into it. The plot that follows is the
// plot the same window leaves by the button that names its way out: its title, legend,
// comparison, slots, sweep, grid, ripple frequencies, the graph's menus, the graph's help item and
// keyboard, and the printed page. Each road opens its window a second time and leaves it the same
// way: the window opens as the first time did (Delete Plot's keyboard on its first row) and
// what follows again matches. Each road runs in a program started afresh.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmAbout.h"
#include "core/frmExplain.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "part_windows_fixture.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "road_fixture.h"
#include "support/run_tool.h"

namespace qttest {
namespace {

using lunor::frmGraph;

// The ways out of a window.
enum class Way { Button, Letter, Return, Esc, CloseBox, AltF4 };
const char* WayName(Way w) {
  switch (w) {
    case Way::Button: return "Button";
    case Way::Letter: return "Letter";
    case Way::Return: return "Return";
    case Way::Esc: return "Esc";
    case Way::CloseBox: return "CloseBox";
    case Way::AltF4: return "AltF4";
  }
  return "";
}

// The plot a person builds before opening the window: one part, the part at 125 and -55 degC
// beside its own 25 degC, at 4 V beside its own bias, or its ripple plot (Ctrl+F1).
enum class Build { One, Temperatures, Bias, Ripple };

// A window opened over the plot: the part given at start, the plot built, the key that opens the
// window on the graph, the window, what the person does in it before leaving, its button that
// names the way out, that button's letter, whether Esc (and with it the close box and Alt+F4)
// takes the road of that button (else Esc leaves by a road of its own), and the windows to leave
// after it on the way back to the graph (the model window after its save dialog).
struct Window;
using Steps = std::function<void(Person&, const Window&)>;
struct Window {
  const char* name;
  const char* part;
  Build build;
  std::function<void()> open;  // on the graph with the keyboard
  vb::Form& (*form)();
  Steps act;  // from the window with the keyboard; ends with the window up again
  vb::CommandButton& (*button)();
  Qt::Key letter;  // 0: the button has none
  bool escIsTheButton;
  Steps then = nullptr;  // once the window is left, before the graph is back
  Steps into = nullptr;  // from `open` to the window (through another)
};

struct Case {
  Window window;
  Way way;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.window.name << " " << WayName(c.way); }

// What the graph shows once the window is left, and its printed page.
struct PlotSeen {
  std::vector<std::string> lines;
  std::string printed;
};

std::string Slots() {
  std::ostringstream out;
  for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
    out << " [" << lunor::PN(s) << " " << lunor::TempC(s) << " degC " << lunor::BiasV(s) << " V x"
        << lunor::PcMultiple(s) << " ESL " << lunor::ESL(s) << "]";
  }
  return out.str();
}

std::vector<std::string> ReadTheGraph() {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  std::vector<std::string> seen;
  const auto add = [&seen](const std::string& what, const std::string& value) {
    seen.push_back(what + ": " + value);
  };
  add("title", g.lblTitle.Caption());
  add("plot type", PlotType);
  std::string legend = g.lstMult.Visible() ? "shown" : "hidden";
  for (vb::Integer i = 0; g.lstMult.Visible() && i < g.lstMult.ListCount(); ++i) {
    legend += " | " + g.lstMult.List(i);
  }
  add("legend", legend);
  add("legend selection", vb::CStr(g.lstMult.ListIndex()));
  add("comparison", vb::CStr(MultiPlotMode));
  add("slots", vb::CStr(PieceCount) + Slots());
  add("selected", vb::CStr(PcSel));
  add("combined", vb::CStr(CombineZ));
  add("sweep", vb::CStr(Fstart) + " .. " + vb::CStr(Fstop));
  add("grid", vb::CStr(GridMask));
  add("S-parameters", std::string(SeriesMode ? "series" : "shunt") + " " + vb::CStr(Z0));
  add("edited", vb::CStr(ParmModMask));
  std::string ripple;
  for (vb::Integer e = 1; e <= 10; ++e) ripple += " " + vb::CStr(RipFreq(e));
  add("ripple frequencies", ripple);
  std::string menus = std::string("Temp Adj. ") + (g.mnuTempAdj.Enabled() ? "on" : "grey");
  for (vb::Integer k = 0; k <= 3; ++k) {
    menus += g.mnuTempCk(k).Checked() ? " [" + g.mnuTempCk(k).Caption() + "]" : "";
  }
  menus += std::string(", Bias Change ") + (g.mnuBias.Enabled() ? "on" : "grey");
  for (vb::Integer k = 0; k <= 4; ++k) {
    menus += g.mnuPerc(k).Checked() ? " [" + g.mnuPerc(k).Caption() + "]" : "";
  }
  menus += g.mnuCustomBias.Checked() ? " [" + g.mnuCustomBias.Caption() + "]" : "";
  menus += std::string(", Delete Plot ") +
           (g.mnuDelPlot.Visible() && g.mnuDelPlot.Enabled() ? "offered" : "not offered");
  add("menus", menus);
  add("help", g.mnuIndex.Caption() + " " + vb::CStr(HelpID));
  return seen;
}

class QtDialogWaysOutTest : public PartWindowRoadTest,
                            public ::testing::WithParamInterface<Case> {
protected:
  // The window on screen with the keyboard, no message over it.
  static bool Up(vb::Form& (*form)()) { return NoBox() && HasKeyboard(form()); }

  // The plot built from the part given at start.
  static void BuildPlot(Person& person, Build build) {
    UntilGraph(person, "the graph of the part", [] { return true; });
    const auto addLevel = [&person](const std::string& value, bool askMode, Qt::Key mode) {
      person.Then("the graph, for Add Plot", GraphReady,
                  [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
      if (askMode) {
        person.Then("Add Plot's question what to compare",
                    [] { return Up([]() -> vb::Form& { return lunor::frmPlots(); }); },
                    [mode] { Type(mode, Qt::AltModifier); });
      }
      person.Then("the input box for " + value, InputBoxReady,
                  [value] { AnswerInputBox(QString::fromStdString(value)); });
      UntilGraph(person, "the graph with " + value, [] { return true; });
    };
    switch (build) {
      case Build::One: break;
      case Build::Temperatures:
        addLevel("125", true, Qt::Key_T);
        addLevel("-55", false, Qt::Key_T);
        break;
      case Build::Bias: addLevel("4", true, Qt::Key_V); break;
      case Build::Ripple:
        person.Then("the graph, for the ripple plot", GraphReady,
                    [] { Type(Qt::Key_F1, Qt::ControlModifier); });
        UntilGraph(person, "the ripple plot", [] { return lunor::PlotType == "Ripple"; });
        break;
    }
  }

  // Leaves the window on screen by `way`.
  static void Leave(const Window& w, Way way) {
    vb::Form& form = w.form();
    QWidget* window = ViewOf(form).Outer();
    switch (way) {
      case Way::Button: Click(w.button()); break;
      case Way::Letter: Type(w.letter, Qt::AltModifier); break;
      case Way::Esc: Type(Qt::Key_Escape); break;
      case Way::CloseBox: {
        // As the window system closes a window: a close event to the window on screen.
        QCloseEvent close;
        QCoreApplication::sendEvent(window->windowHandle(), &close);
        break;
      }
      case Way::AltF4: Type(Qt::Key_F4, Qt::AltModifier); break;
      case Way::Return: {
        // The keyboard taken to the button (by the dialog's own Return where it steps on, else
        // by Tab), then Return on it.
        QWidget* button = WidgetOf(w.button());
        const bool returnSteps = &form == &static_cast<vb::Form&>(lunor::frmPlots());
        for (int i = 0; i < 40 && OnScreen(form) && NoBox(); ++i) {
          if (QApplication::focusWidget() == button || returnSteps) {
            Type(Qt::Key_Return);
          } else {
            Type(Qt::Key_Tab);
          }
        }
        break;
      }
    }
  }

  // One session: the plot built, the window opened, worked and left by `way`, the graph read and
  // printed; the window opened again and left the same way, the graph read and printed again.
  std::vector<PlotSeen> Session(const Window& w, Way way) {
    Accept();
    PrintIntoFile();
    vb::App::SetCommandLine({w.part});
    auto seen = std::make_shared<std::vector<PlotSeen>>();
    const std::string pdf = pdf_;
    Person person;
    BuildPlot(person, w.build);
    for (int opening = 1; opening <= 2; ++opening) {
      const std::string nth = opening == 1 ? "" : " again";
      person.Then("the graph, to open " + std::string(w.name) + nth, GraphReady, w.open);
      const auto form = w.form;
      if (w.into) w.into(person, w);
      person.Then(std::string(w.name) + nth + " with the keyboard", [form] { return Up(form); },
                  [w, opening] {
                    // Delete Plot's dialog opens each time with the keyboard on its first row,
                    // never on Continue where a first opening left it.
                    if (&w.form() == &static_cast<vb::Form&>(lunor::frmPlots()) &&
                        lunor::frmPlots().cmdCont.Caption() == "&Continue" &&
                        !lunor::frmPlots().Text1(1).Visible()) {
                      QWidget* first = WidgetOf(lunor::CombineZ ? lunor::frmPlots().chkPlot(0)
                                                                : lunor::frmPlots().chkPlot(1));
                      EXPECT_EQ(QApplication::focusWidget(), first)
                          << w.name << ", opening " << opening << ": the keyboard is not on the "
                          << "first row";
                    }
                  });
      if (w.act) w.act(person, w);
      const Way by = way;
      person.Then(std::string(w.name) + nth + ", to leave", [form] { return Up(form); },
                  [w, by] { Leave(w, by); });
      if (w.then) w.then(person, w);
      UntilGraph(person, "the graph after " + std::string(w.name) + nth,
                 [form] { return !OnScreen(form()); });
      person.Then("the graph read" + nth, GraphReady, [seen] {
        seen->push_back({ReadTheGraph(), ""});
        if (lunor::PlotType == "Ripple") {
          Type(Qt::Key_F1, Qt::ShiftModifier);
        } else {
          Type(Qt::Key_F2);
        }
      });
      person.Then("the page printed" + nth,
                  [pdf] { return NoBox() && std::filesystem::exists(pdf); }, [seen, pdf] {
                    const auto read = lunor::testing::RunTool({"pdftotext", "-layout", pdf, "-"});
                    EXPECT_EQ(read.exitCode, 0) << read.output;
                    seen->back().printed = read.output;
                    std::filesystem::remove(pdf);
                  });
      UntilGraph(person, "the graph after the print" + nth, [] { return true; });
    }
    EndProgram(person);
    EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
    return *seen;
  }

  // A program started afresh for the next session.
  void Afresh() {
    RoadTest::TearDown();
    RoadTest::SetUp();
  }
};

TEST_P(QtDialogWaysOutTest, ThePlotIsTheOneItsButtonLeaves) {
  const Case c = GetParam();
  const Way baseline = c.way == Way::Esc || c.way == Way::CloseBox || c.way == Way::AltF4
                           ? (c.window.escIsTheButton ? Way::Button : Way::Esc)
                           : Way::Button;
  const std::vector<PlotSeen> expected = Session(c.window, baseline);
  if (HasFailure()) return;
  Afresh();
  const std::vector<PlotSeen> seen = Session(c.window, c.way);
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const std::string at = std::string(c.window.name) + " left by " + WayName(c.way) +
                           (i == 0 ? "" : ", opened again") + ", against " + WayName(baseline);
    EXPECT_EQ(seen[i].lines, expected[i].lines) << at;
    EXPECT_EQ(seen[i].printed, expected[i].printed) << at << ": the printed page";
  }
}

// ---- The windows

// The fixture's hands, for the table below.
struct Hands : QtDialogWaysOutTest {
  void TestBody() override {}
  using RoadTest::AnswerInputBox;
  using RoadTest::ChooseMenuOf;
  using RoadTest::Click;
  using RoadTest::HasKeyboard;
  using RoadTest::InputBoxReady;
  using RoadTest::NoBox;
  using RoadTest::Type;
  using RoadTest::TypeText;
  using RoadTest::WidgetOf;
};

std::function<void()> Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  return [key, mods] { Hands::Type(key, mods); };
}
std::function<void()> Menu(vb::Menu& (*title)(), vb::Menu& (*item)()) {
  return [title, item] { Hands::ChooseMenuOf(frmGraph(), title(), item()); };
}
// A step done in the window once it is up again.
Steps Doing(std::function<void()> act) {
  return [act](Person& person, const Window& w) {
    const auto form = w.form;
    person.Then(std::string(w.name) + ", worked",
                [form] { return Hands::NoBox() && Hands::HasKeyboard(form()); }, act);
  };
}

vb::Form& Plots() { return lunor::frmPlots(); }
vb::CommandButton& PlotsButton() { return lunor::frmPlots().cmdCont; }

// The frequency list of the ripple plot: row `row` clicked; or, with a frequency to type, the
// first empty row clicked and the frequency asked answered (no row is clicked where none is
// empty, as on an opening after ten were entered).
Steps RippleRow(vb::Integer row, std::string typed) {
  return [row, typed](Person& person, const Window& w) {
    auto asked = std::make_shared<bool>(false);
    Doing([row, typed, asked] {
      lunor::frmPlotsForm& f = lunor::frmPlots();
      vb::Integer at = row;
      if (!typed.empty()) {
        at = -1;
        for (vb::Integer r = 0; r <= 9 && at < 0; ++r) {
          if (f.chkPlot(r).Caption() == "Click on box to enter frequency.") at = r;
        }
        *asked = at >= 0;
      }
      if (at >= 0) Hands::Click(f.chkPlot(at));
    })(person, w);
    if (typed.empty()) return;
    person.Then("the ripple list's frequency asked, if a row was empty",
                [asked] { return !*asked || Hands::InputBoxReady(); }, [typed, asked] {
                  if (*asked) Hands::AnswerInputBox(QString::fromStdString(typed));
                });
  };
}

const Window kWindows[] = {
    {"DeletePlotNothingUnticked", "C0805C104K5RAC", Build::Temperatures,
     Key(Qt::Key_Delete, Qt::ShiftModifier), Plots, nullptr, PlotsButton, Qt::Key_C, true},
    {"DeletePlot25Unticked", "C0805C104K5RAC", Build::Temperatures,
     Key(Qt::Key_Delete, Qt::ShiftModifier), Plots,
     Doing([] { Hands::Click(lunor::frmPlots().chkPlot(2)); }), PlotsButton, Qt::Key_C, true},
    {"DeletePlotOfBiasLevels", "W610D106M016AT", Build::Bias,
     Key(Qt::Key_Delete, Qt::ShiftModifier), Plots, nullptr, PlotsButton, Qt::Key_C, true},
    {"DeletePlotFilm", "ZEX5.7_102J50", Build::Temperatures,
     Key(Qt::Key_Delete, Qt::ShiftModifier), Plots, nullptr, PlotsButton, Qt::Key_C, true},
    // The selected part's box has the keyboard, its count selected.
    {"MultiplyEachPiece", "C0805C104K5RAC", Build::Temperatures, Key(Qt::Key_M, Qt::ShiftModifier),
     Plots, Doing([] { Hands::TypeText("2"); }), PlotsButton, Qt::Key_C, true},
    {"AddPlotsQuestion", "C0805C104K5RAC", Build::One, Key(Qt::Key_Insert, Qt::ShiftModifier),
     Plots, nullptr, PlotsButton, Qt::Key_Q, true},
    {"RippleListUntouched", "C0805C104K5RAC", Build::Ripple, Key(Qt::Key_F, Qt::ControlModifier),
     Plots, nullptr, PlotsButton, Qt::Key_R, true},
    {"RippleListRowCleared", "C0805C104K5RAC", Build::Ripple, Key(Qt::Key_F, Qt::ControlModifier),
     Plots, RippleRow(5, ""), PlotsButton, Qt::Key_R, true},
    {"RippleListRowTyped", "W610D106M016AT", Build::Ripple, Key(Qt::Key_F, Qt::ControlModifier),
     Plots, RippleRow(9, "5000"), PlotsButton, Qt::Key_R, true},
    {"FrequencyRange", "C0805C104K5RAC", Build::Temperatures, Key(Qt::Key_F, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmFreqRange(); },
     Doing([] { Hands::Click(lunor::frmFreqRange().LowF(3)); }),
     [] () -> vb::CommandButton& { return lunor::frmFreqRange().cmdReturn; }, Qt::Key_R, false},
    {"GridLines", "C0805C104K5RAC", Build::Temperatures, Key(Qt::Key_G, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmGrid(); }, Doing([] {
       if (lunor::frmGrid().ckGrid(3).Value() == vb::vbChecked) {
         Hands::Click(lunor::frmGrid().ckGrid(3));
       }
     }),
     [] () -> vb::CommandButton& { return lunor::frmGrid().cmdSelect; }, Qt::Key_S, false},
    {"ModelWindow", "W610D106M016AT", Build::Bias, Key(Qt::Key_D, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmModel(); }, nullptr,
     [] () -> vb::CommandButton& { return lunor::frmModel().cmdQuit; }, Qt::Key_Q, true},
    // The save dialog (Output List on the model window), "S-Param/Series" chosen; the model
    // window goes with it.
    {"SaveListSeriesChosen", "C0805C104K5RAC", Build::One, Key(Qt::Key_D, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmSaveList(); }, Doing([] {
       Hands::Click(lunor::frmSaveList().optConf(lunor::frmSaveListForm::kSParamSeries));
     }),
     [] () -> vb::CommandButton& { return lunor::frmSaveList().cmdQuit; }, Qt::Key_Q, true,
     nullptr,
     [](Person& person, const Window&) {
       person.Then("the model window, for its output list",
                   [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmModel()); },
                   Key(Qt::Key_O, Qt::AltModifier));
     }},
    {"ParameterEditor", "W610D106M016AT", Build::Bias, Key(Qt::Key_J, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmParm(); }, Doing([] {
       Hands::Click(lunor::frmParm().txtParm(4));
       Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
       Hands::TypeText("3");
     }),
     [] () -> vb::CommandButton& { return lunor::frmParm().cmdOk; }, Qt::Key(0), true},
    {"ExportWindow", "C0805C104K5RAC", Build::Temperatures, Key(Qt::Key_E, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmAscii(); }, nullptr,
     [] () -> vb::CommandButton& { return lunor::frmAscii().AsciiCancel; }, Qt::Key_C, true},
    {"AboutBox", "C0805C104K5RAC", Build::Temperatures,
     Menu([]() -> vb::Menu& { return frmGraph().mnuAbout; },
          []() -> vb::Menu& { return frmGraph().mnuProgram; }),
     [] () -> vb::Form& { return lunor::frmAbout(); }, nullptr,
     [] () -> vb::CommandButton& { return lunor::frmAbout().cmdOk; }, Qt::Key(0), true},
    {"EslExplanation", "C0805C104K5RAC", Build::Bias,
     Menu([]() -> vb::Menu& { return frmGraph().mnuAbout; },
          []() -> vb::Menu& { return frmGraph().mnuEslExplain; }),
     [] () -> vb::Form& { return lunor::frmExplain(); }, nullptr,
     [] () -> vb::CommandButton& { return lunor::frmExplain().cmdButton; }, Qt::Key(0), true},
    {"SampleOrder", "C0805C104K5RAC", Build::Temperatures, Key(Qt::Key_K, Qt::ControlModifier),
     [] () -> vb::Form& { return lunor::frmOrder(); }, nullptr,
     [] () -> vb::CommandButton& { return lunor::frmOrder().cmdExit; }, Qt::Key_X, true},
};

std::vector<Case> AllCases() {
  std::vector<Case> all;
  for (const Window& w : kWindows) {
    for (const Way way : {Way::Letter, Way::Return, Way::Esc, Way::CloseBox, Way::AltF4}) {
      if (way == Way::Letter && w.letter == 0) continue;
      all.push_back({w, way});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, QtDialogWaysOutTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.window.name) + "_" +
                                  WayName(info.param.way);
                         });

}  // namespace
}  // namespace qttest
