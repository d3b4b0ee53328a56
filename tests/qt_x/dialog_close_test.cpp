// The windows beside a plot closed the way the window manager closes them, on a real X display:
// its close command (what the close box sends) and Alt+F4. Delete Plot's dialog and the ripple
// plot's frequency list leave the comparison and the frequencies as their buttons leave them.
// And a click on a button while a box of the ripple table is left with a warning does what the
// button says once the warning is answered.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/vb/App.h"
#include "support/run_tool.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class XDialogCloseTest : public XRoadTest {
protected:
  // The window with the keyboard, as the toolkit and the window manager both have it: the keys
  // sent through the X server (Alt+F4 among them, which the manager takes) reach it.
  static bool Keyboard(vb::Form& form) {
    return HasKeyboard(form) && ManagerGaveKeyboard(ViewOf(form).Outer());
  }
  static bool GraphReady() {
    return NoBox() && QApplication::activeModalWidget() == nullptr && Keyboard(frmGraph());
  }
  static bool PlotsReady() { return NoBox() && Keyboard(lunor::frmPlots()); }
  static std::vector<std::string> Legend() {
    std::vector<std::string> out;
    const vb::ListBox& legend = frmGraph().lstMult;
    for (vb::Integer i = 0; legend.Visible() && i < legend.ListCount(); ++i) {
      out.push_back(legend.List(i));
    }
    return out;
  }
};

// A comparison of two temperatures: Delete Plot's dialog closed by Alt+F4 and by the window
// manager's close, nothing unticked, opening each time with the keyboard on its first row; the
// comparison stays, legend and all. The ripple plot's frequency list closed the same ways keeps
// its nine frequencies.
TEST_F(XDialogCloseTest, TheWindowManagersCloseLeavesTheComparisonAndTheFrequencies) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::vector<std::string> comparison = {"Temperatures (\xB0" "C):", "25", "125"};
  Person person;
  person.Then("the graph with the keyboard", GraphReady, Pressing({"shift+Insert"}));
  person.Then("Add Plot's question", PlotsReady, Pressing({"alt+t"}));
  person.Then("the temperature asked", [] {
    return OpenBox() == nullptr && ModalHasKeyboard() &&
           ManagerGaveKeyboard(QApplication::activeModalWidget());
  },
              [] { Write("125"); });
  // Return once the box shows what was typed, as a person sees it there first; keys the X
  // server gave no window on a loaded machine are typed again over what the box shows, as a
  // person does who sees them missing.
  auto typedAt = std::make_shared<QElapsedTimer>();
  typedAt->start();
  person.Then("the temperature typed", [typedAt] {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!ModalHasKeyboard() || !box) return false;
    if (box->text() == "125") return true;
    if (typedAt->elapsed() > 3000) {
      Press({"ctrl+a"});
      Write("125");
      typedAt->restart();
    }
    return false;
  }, Pressing({"Return"}));
  person.Then("the comparison", [] { return GraphReady() && lunor::PieceCount == 2; },
              [this, comparison] {
                EXPECT_EQ(Legend(), comparison);
                Press({"shift+Delete"});
              });
  for (const bool altF4 : {true, false}) {
    const std::string how = altF4 ? "Alt+F4" : "the window manager's close";
    person.Then("Delete Plot's dialog, for " + how, PlotsReady, [altF4] {
      EXPECT_EQ(QApplication::focusWidget(), WidgetOf(lunor::frmPlots().chkPlot(1)));
      if (altF4) {
        Press({"alt+F4"});
      } else {
        CloseByTheWindowManager(lunor::frmPlots());
      }
    });
    person.Then("the graph after " + how, [] { return GraphReady() && !OnScreen(lunor::frmPlots()); },
                [this, comparison, altF4, how] {
                  EXPECT_EQ(lunor::MultiPlotMode, lunor::kMultiTemps) << how;
                  EXPECT_EQ(lunor::PieceCount, 2) << how;
                  EXPECT_EQ(Legend(), comparison) << how;
                  EXPECT_FALSE(frmGraph().mnuTempAdj.Enabled()) << how;
                  Press({altF4 ? "shift+Delete" : "ctrl+F1"});
                });
  }
  const std::vector<std::string> nine = {"Frequencies:", "1.000 kHz", "3.000 kHz", "10.000 kHz",
                                         "30.000 kHz", "100.000 kHz", "300.000 kHz",
                                         "1.000 MHz", "3.000 MHz", "10.000 MHz"};
  person.Then("the ripple plot", [] { return GraphReady() && lunor::PlotType == "Ripple"; },
              [this, nine] {
                EXPECT_EQ(Legend(), nine);
                Press({"ctrl+f"});
              });
  for (const bool altF4 : {true, false}) {
    const std::string how = altF4 ? "Alt+F4" : "the window manager's close";
    person.Then("the frequency list, for " + how, PlotsReady, [altF4] {
      if (altF4) {
        Press({"alt+F4"});
      } else {
        CloseByTheWindowManager(lunor::frmPlots());
      }
    });
    person.Then("the ripple plot after " + how,
                [] { return GraphReady() && !OnScreen(lunor::frmPlots()); },
                [this, nine, altF4, how] {
                  EXPECT_EQ(Legend(), nine) << how;
                  Press({altF4 ? "ctrl+f" : "ctrl+x"});
                });
  }
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The ripple table: a row at 1 kHz, the sweep then raised to start at 10 kHz. Continue tells the
// row; the keyboard in its frequency box, Tab to its current box, left as it was, and a click
// on "Load Other Group": no warning comes again (the row was told), and the button does what it
// says (there is no saved group to offer). Then a frequency below the sweep typed into the box
// and "Load Other Group" clicked at once: the warning of the box left comes first, and once it
// is answered the click does what the button says.
TEST_F(XDialogCloseTest, AClickOnAButtonDoesWhatItSaysOnceTheWarningIsAnswered) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const auto tableReady = [] {
    QWidget* table = WidgetOf(frmGraph().fmeIRip);
    return NoBox() && Keyboard(frmGraph()) && table && table->isVisible();
  };
  const auto inBox = [](vb::Control& box) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = WidgetOf(box);
    return focus && widget && (focus == widget || widget->isAncestorOf(focus));
  };
  const auto boxTitled = [](const std::string& title) {
    return [title] {
      return OpenBox() && ModalHasKeyboard() && ManagerGaveKeyboard(OpenBox()) &&
             OpenBox()->windowTitle().toStdString() == title;
    };
  };
  Person person;
  person.Then("the graph with the keyboard", GraphReady, Pressing({"ctrl+F9"}));
  person.Then("the table, the keyboard in row 1",
              [tableReady, inBox] { return tableReady() && inBox(frmGraph().cmbF(0)); }, [] {
                Write("1 kHz");
                Press({"Tab"});
                Write("10 mA");
                Press({"Tab"});
              });
  person.Then("row 1's power", [tableReady] {
    QWidget* power = WidgetOf(frmGraph().txtPwr(0));
    return tableReady() && power && power->isVisible();
  }, Pressing({"alt+c"}));
  person.Then("the combined plot", [] { return GraphReady() && lunor::PlotType == "iRipple"; },
              Pressing({"ctrl+z"}));
  person.Then("the impedance plot", [] { return GraphReady() && lunor::PlotType == "ZR"; },
              Pressing({"ctrl+f"}));
  // The start one option up, from 1 kHz to 10 kHz; Return.
  person.Then("the frequency range", [] { return NoBox() && Keyboard(lunor::frmFreqRange()); },
              Pressing({"Down", "alt+r"}));
  person.Then("the sweep from 10 kHz", [] { return GraphReady() && lunor::Freq(0) == 1e4f; },
              Pressing({"ctrl+F9"}));
  person.ThenAnswer("row 1 told as the table opens", boxTitled("Frequency too low!"),
                    Pressing({"Return"}));
  person.Then("the table", tableReady, Pressing({"alt+c"}));
  person.ThenAnswer("row 1 told by Continue", boxTitled("Frequency too low!"), Pressing({"Return"}));
  person.Then("the keyboard in row 1's frequency box",
              [tableReady, inBox] { return tableReady() && inBox(frmGraph().cmbF(0)); },
              Pressing({"Tab"}));
  person.Then("the keyboard in row 1's current box",
              [tableReady, inBox] { return tableReady() && inBox(frmGraph().cmbI(0)); },
              [] { ClickOn(WidgetOf(frmGraph().cmdLoad)); });
  person.ThenAnswer("Load Other Group's own word, no warning again",
                    [] { return OpenBox() && ModalHasKeyboard() && ManagerGaveKeyboard(OpenBox()); },
                    [] {
                      EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Load Other Group")
                          << OpenBox()->text().toStdString();
                      Press({"Return"});
                    });
  person.Then("the table again", tableReady, [] {
    ClickOn(WidgetOf(frmGraph().cmbF(0)));
    Press({"ctrl+a"});
    Write("2 kHz");
    ClickOn(WidgetOf(frmGraph().cmdLoad));
  });
  person.ThenAnswer("the warning of the box left", boxTitled("Frequency too Low!"),
                    Pressing({"Return"}));
  person.ThenAnswer("then Load Other Group's own word", boxTitled("Load Other Group"),
                    Pressing({"Return"}));
  person.Then("the table, to end", tableReady, [] {
    EXPECT_EQ(frmGraph().cmbF(0).Text(), "10.0 kHz");
    Press({"alt+q"});
  });
  person.Then("the graph, to end", GraphReady, Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
