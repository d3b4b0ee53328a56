// Every box that takes a number, typed into by a person: the program's windows and the input
// boxes they ask with, each given "2,5" (not a number of the program's form), "2.5" (a fraction),
// "1e400" (a number too large for any value), "-0" and nothing. Each box answers every one of
// them, with its own message where it has one, and keeps what it holds when it refuses; then
// the program ends the normal way.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmGraph;

// What a box does with one text, in the order a person meets it.
struct Event {
  enum Kind { Message, AskedAgain } kind;
  const char* text;  // Message: a fragment of the message; AskedAgain: what the person types
                     // into the input box that shows again (nullptr: Esc)
  QMessageBox::StandardButton button = QMessageBox::Ok;
};

Event Says(const char* fragment, QMessageBox::StandardButton button = QMessageBox::Ok) {
  return {Event::Message, fragment, button};
}
Event AsksAgain(const char* typed = nullptr) { return {Event::AskedAgain, typed}; }

struct Outcome {
  std::vector<Event> events;
  std::function<void()> check;  // what holds afterwards
};

constexpr std::array<const char*, 5> kTexts = {"2,5", "2.5", "1e400", "-0", ""};

struct BoxCase {
  const char* name;
  std::vector<std::string> commandLine;  // a part on the command line opens the graph
  vb::Form& (*home)();                   // the window that has the keyboard between entries
  std::function<void(Person&)> prepare;  // steps up to the point `open` works
  std::function<void()> open;            // opens the input box (input boxes)
  vb::Control* (*entry)();               // the entry box itself (entry boxes)
  std::array<Outcome, 5> outcomes;       // for kTexts, in order
  std::function<void(Person&)> finish;   // to the program's normal end
  int openTimes = 1;                     // presses of `open` a person may need for the box
  bool fractionLast = false;             // "2.5" given last (it takes the box's last place)
  std::function<void()> afterEntry{};    // what a person does next that makes the box be read
  bool saysOnLeaving = false;            // the box answers as it is left, before afterEntry
  std::vector<Event> before{};           // what the program says before its input box shows
  std::function<bool()> openAgainWhen{};  // a window on the way `open` goes on from
};

class QtTypedNumbersTest : public RoadTest {
protected:
  static QInputDialog* InputDialog() {
    return qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  }
  static void Retype(const std::string& text) { RoadTest::Retype(QString::fromStdString(text)); }

  // Into an entry box where it is on screen: a click, the text, then Tab to leave it.
  static void EnterInto(vb::Control& box, const std::string& text) {
    QWidget* widget = WidgetOf(box);
    ASSERT_NE(widget, nullptr) << box.Name();
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
      widget = combo->lineEdit();
    }
    ClickAt(widget, widget->rect().center());
    Retype(text);
    Type(Qt::Key_Tab);
  }

  static void Run(const BoxCase& c) {
    SCOPED_TRACE(c.name);
    vb::App::SetCommandLine(c.commandLine);
    Person person;
    if (c.commandLine.empty()) PastTheSplash(person);
    auto settled = [home = c.home] {
      return NoBox() && !InputDialog() && HasKeyboard(home());
    };
    c.prepare(person);
    const std::array<std::size_t, 5> inOrder = {0, 1, 2, 3, 4};
    const std::array<std::size_t, 5> fractionLast = {0, 2, 3, 4, 1};
    for (const std::size_t t : c.fractionLast ? fractionLast : inOrder) {
      const std::string text = kTexts[t];
      const std::string what = std::string(c.name) + " given \"" + text + "\"";
      if (c.entry) {
        person.Then(what, settled, [&c, text] {
          EnterInto(*c.entry(), text);
          if (c.afterEntry && !c.saysOnLeaving) c.afterEntry();
        });
      } else {
        // Each press opens the box or brings it nearer; once it shows, the rest do nothing.
        for (int k = 0; k < c.openTimes; ++k) {
          person.Then(what + ": open",
                      [settled, &c] {
                        return InputDialog() || settled() ||
                               (c.openAgainWhen && NoBox() && c.openAgainWhen());
                      },
                      [&c] {
                        if (!InputDialog()) c.open();
                      });
        }
        Expect(person, what, c.before);
        person.Then(what + ": the input box", InputBoxReady,
                    [text] {
                      Retype(text);
                      Type(Qt::Key_Return);
                    });
      }
      Expect(person, what, c.outcomes[t].events);
      if (c.afterEntry && c.saysOnLeaving) {
        person.Then(what + ": then read", settled, [&c] { c.afterEntry(); });
      }
      person.Then(what + ": done", settled, [&c, t, what] {
        SCOPED_TRACE(what);
        if (c.outcomes[t].check) c.outcomes[t].check();
      });
    }
    c.finish(person);
    EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  }

  // The steps that meet what the program says, in order.
  static void Expect(Person& person, const std::string& what, const std::vector<Event>& events) {
      for (const Event& e : events) {
        if (e.kind == Event::Message) {
          person.Then(what + ": says " + e.text, [] { return OpenBox() != nullptr; }, [e] {
            EXPECT_NE(OpenBox()->text().toStdString().find(e.text), std::string::npos)
                << OpenBox()->windowTitle().toStdString() << " / "
                << OpenBox()->text().toStdString();
            Answer(e.button);
          });
        } else {
          person.Then(what + ": asks again", InputBoxReady, [e] {
            if (e.text) {
              Retype(e.text);
              Type(Qt::Key_Return);
            } else {
              Type(Qt::Key_Escape);
            }
          });
        }
      }
  }

  // The graph's own end: Ctrl+X and OK to the question.
  static void QuitFromGraph(Person& person) {
    person.Then("graph, to end", [] { return NoBox() && HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_X, Qt::ControlModifier); });
    person.Then("quit question", [] { return OpenBox() != nullptr; },
                [] { Answer(QMessageBox::Ok); });
  }

  // The chooser's Quit and OK to the question.
  static void QuitFromChooser(Person& person) {
    person.Then("chooser, to end", [] { return NoBox() && OnScreen(lunor::frmCapType()); },
                [] { Click(lunor::frmCapType().cmdQuit); });
    person.Then("quit question", [] { return OpenBox() != nullptr; },
                [] { Answer(QMessageBox::Ok); });
  }

  static void GraphShown(Person& person) {
    person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
                [] {});
  }

  static vb::Form& Graph() { return frmGraph(); }
  static vb::Form& Plots() { return lunor::frmPlots(); }

  // The comparison mode chosen once (its row clicked), and its first box left empty.
  static std::function<void(Person&)> ChooseMode(vb::Integer row) {
    return [row](Person& person) {
      person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                  [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
      person.Then("mode choice", [] { return OnScreen(lunor::frmPlots()); },
                  [row] { Click(lunor::frmPlots().chkPlot(row)); });
      person.Then("first box", InputBoxReady, [] { Type(Qt::Key_Escape); });
    };
  }

  // Add Plot's input box for a temperature (row 1) or bias level (row 2): a plot of one part
  // asks first what to compare, also after an entry that added nothing.
  static std::function<void()> OpenAdded(vb::Integer row) {
    return [row] {
      if (HasKeyboard(lunor::frmPlots())) {
        Click(lunor::frmPlots().chkPlot(row));
      } else {
        Type(Qt::Key_Insert, Qt::ShiftModifier);
      }
    };
  }
  static bool AsksWhatToCompare() { return HasKeyboard(lunor::frmPlots()); }

  static std::function<void()> Plotted(vb::Integer n) {
    return [n] { EXPECT_EQ(lunor::PieceCount, n); };
  }

  static void ToTheRipplePlot(Person& person) {
    person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_F1, Qt::ControlModifier); });
    person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [] {});
  }

  static void ToTheRippleTable(Person& person) {
    person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_F9, Qt::ControlModifier); });
    person.Then("ripple table", [] { return NoBox() && frmGraph().fmeIRip.Visible(); }, [] {});
  }

  // The boxes of the parameter editor that only the next edit pass reads (the RL network's, the
  // RC ladder's multipliers; each is checked as it is left) are read once the person leaves the
  // minimum ESR box.
  static void LeaveTheMinimumEsrBox() {
    Click(lunor::frmParm().txtParm(0));
    Type(Qt::Key_Tab);
  }

  static void ToTheParameterEditor(Person& person) {
    person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_J, Qt::ControlModifier); });
  }

  static void CloseTheParameterEditor(Person& person) {
    person.Then("editor, OK", [] { return NoBox() && HasKeyboard(lunor::frmParm()); },
                [] { Click(lunor::frmParm().cmdOk); });
    QuitFromGraph(person);
  }

  // The batch window in its Touchstone mode, where its condition and frequency boxes show.
  static void ToTheBatchWindow(Person& person) {
    person.Then("chooser", [] { return NoBox() && OnScreen(lunor::frmCapType()); },
                [] { Click(lunor::frmCapType().cmdModels); });
    person.Then("batch window", [] { return OnScreen(lunor::frmExcel()); },
                [] { Click(lunor::frmExcel().cmdTouchstone); });
    // A missing output folder is offered first.
    person.Then("Touchstone mode", [] {
      return OpenBox() != nullptr ||
             (lunor::frmExcel().cmdGo.Enabled() && WidgetOf(lunor::frmExcel().cmdGo)->isVisible());
    }, [] {
      if (OpenBox()) Answer(QMessageBox::Yes);
    });
  }

  // Closing the main window ends the program, the batch window open or not.
  static void LeaveTheBatchWindow(Person& person) {
    person.Then("batch window, to end",
                [] { return NoBox() && HasKeyboard(lunor::frmExcel()); },
                [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  }

  static std::function<void()> Holds(vb::TextBox& (*box)(), const char* text) {
    return [box, text] { EXPECT_EQ(box().Text(), text); };
  }

  static vb::Form& Batch() { return lunor::frmExcel(); }
  static vb::TextBox& BatchTemperature() { return lunor::frmExcel().txtTemp; }
  static vb::TextBox& BatchBias() { return lunor::frmExcel().txtBias; }
  static vb::TextBox& BatchStop() { return lunor::frmExcel().txtFq(2); }

  static const std::vector<std::string>& Part() {
    static const std::vector<std::string> part{"C0805C104K5RAC"};
    return part;
  }
};

TEST_F(QtTypedNumbersTest, PowerRise) {
  Accept();
  Run({"Power Rise", Part(), Graph, GraphShown,
       [] { Type(Qt::Key_W, Qt::ControlModifier); }, nullptr,
       {{{{Says("The temperature rise must be a number from 1")},
          [] { EXPECT_FLOAT_EQ(lunor::TRise, 20); }},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::TRise, 2.5f); }},
         {{Says("The temperature rise must be a number from 1")},
          [] { EXPECT_FLOAT_EQ(lunor::TRise, 2.5f); }},
         {{Says("The temperature rise must be a number from 1")},
          [] { EXPECT_FLOAT_EQ(lunor::TRise, 2.5f); }},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::TRise, 2.5f); }}}},
       QuitFromGraph});
}

TEST_F(QtTypedNumbersTest, CustomTemperature) {
  Accept();
  Run({"Custom temperature", Part(), Graph, GraphShown,
       [] { Type(Qt::Key_T, Qt::ControlModifier); }, nullptr,
       {{{{AsksAgain()}, [] { EXPECT_EQ(lunor::TempC(1), 25); }},
         {{}, [] { EXPECT_EQ(lunor::TempC(1), 2); }},  // whole degrees, as a slot holds them
         {{Says("The temperature must be a number from -273")},
          [] { EXPECT_EQ(lunor::TempC(1), 2); }},
         {{}, [] { EXPECT_EQ(lunor::TempC(1), 0); }},
         {{}, [] { EXPECT_EQ(lunor::TempC(1), 0); }}}},
       QuitFromGraph});
}

TEST_F(QtTypedNumbersTest, CustomBias) {
  Accept();
  Run({"Custom bias", Part(), Graph, GraphShown,
       [] { Type(Qt::Key_B, Qt::ControlModifier); }, nullptr,
       {{{{Says("Non-numeric entry will result in")},
          [] { EXPECT_FLOAT_EQ(lunor::BiasV(1), 0); }},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::BiasV(1), 2.5f); }},
         {{Says("The DC bias must be a number from")},
          [] { EXPECT_FLOAT_EQ(lunor::BiasV(1), 2.5f); }},
         {{}, [] {
            EXPECT_EQ(lunor::BiasV(1), 0);
            EXPECT_EQ(frmGraph().mnuCustomBias.Caption(), "&Custom 0");
          }},
         {{}, [] { EXPECT_EQ(lunor::BiasV(1), 0); }}}},
       QuitFromGraph});
}

TEST_F(QtTypedNumbersTest, AddedResistance) {
  Accept();
  Run({"External resistance", Part(), Graph, GraphShown,
       [] { ChooseMenuOf(frmGraph(), "Add RL", "Add Ext. &Res."); }, nullptr,
       {{{{AsksAgain()}, [] { EXPECT_EQ(lunor::ExtR(1), 0); }},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::ExtR(1), 2.5f); }},
         {{Says("The external resistance must be from 0"), AsksAgain()},
          [] { EXPECT_FLOAT_EQ(lunor::ExtR(1), 2.5f); }},
         {{}, [] { EXPECT_EQ(lunor::ExtR(1), 0); }},
         {{}, [] { EXPECT_EQ(lunor::ExtR(1), 0); }}}},
       QuitFromGraph});
}

TEST_F(QtTypedNumbersTest, AddedInductance) {
  Accept();
  Run({"External inductance", Part(), Graph, GraphShown,
       [] { ChooseMenuOf(frmGraph(), "Add RL", "Add Ext &Induct."); }, nullptr,
       {{{{Says("You must enter numeric expession"), AsksAgain()},
          [] { EXPECT_EQ(lunor::ExtL(1), 0); }},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::ExtL(1), 2.5e-9f); }},
         {{Says("The external inductance must be from 0"), AsksAgain()},
          [] { EXPECT_FLOAT_EQ(lunor::ExtL(1), 2.5e-9f); }},
         {{}, [] { EXPECT_EQ(lunor::ExtL(1), 0); }},
         {{}, [] { EXPECT_EQ(lunor::ExtL(1), 0); }}}},
       QuitFromGraph});
}

TEST_F(QtTypedNumbersTest, AcSourceResistance) {
  Accept();
  Run({"AC source resistance", Part(), Graph, GraphShown,
       [] { Type(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); }, nullptr,
       {{{{}, [] { EXPECT_FALSE(lunor::ACROn); }},
         {{}, [] {
            EXPECT_TRUE(lunor::ACROn);
            EXPECT_FLOAT_EQ(lunor::ACSrcR(1), 2.5f);
          }},
         {{Says("The AC source resistance must be a number from")}, [] {
            EXPECT_FALSE(lunor::ACROn);
            EXPECT_FLOAT_EQ(lunor::ACSrcR(1), 2.5f);
          }},
         {{}, [] {
            EXPECT_TRUE(lunor::ACROn);
            EXPECT_EQ(lunor::ACSrcR(1), 0);
          }},
         {{}, [] { EXPECT_FALSE(lunor::ACROn); }}}},
       QuitFromGraph});
}

// The pieces in parallel of each plotted part, typed into the multiples dialog (Shift+M).
TEST_F(QtTypedNumbersTest, PiecesInParallel) {
  Accept();
  auto resorted = [] { EXPECT_EQ(lunor::frmPlots().Text1(1).Text(), "1"); };
  Run({"Pieces in parallel", Part(), Plots,
       [](Person& person) {
         person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                     [] { Type(Qt::Key_M, Qt::ShiftModifier); });
       },
       {}, []() -> vb::Control* { return &lunor::frmPlots().Text1(1); },
       {{{{Says("Must make numeric entry - resorting to [1]")}, resorted},
         {{Says("must be a whole number from 1 to 32767")}, resorted},
         {{Says("must be a whole number from 1 to 32767")}, resorted},
         {{Says("must be a whole number from 1 to 32767")}, resorted},
         {{Says("Must make numeric entry - resorting to [1]")}, resorted}}},
       [](Person& person) {
         person.Then("multiples dialog, to continue",
                     [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                     [] { Click(lunor::frmPlots().cmdCont); });
         person.Then("one piece", [] { return NoBox() && HasKeyboard(frmGraph()); },
                     [] { EXPECT_EQ(lunor::PcMultiple(1), 1); });
         QuitFromGraph(person);
       }});
}

// The temperatures added to compare one part (Shift+Insert).
TEST_F(QtTypedNumbersTest, AddedTemperatures) {
  Accept();
  Run({"Added temperature", Part(), Graph, ChooseMode(1), OpenAdded(1), nullptr,
       {{{{Says("Entry did not appear as numeric", QMessageBox::Cancel)}, Plotted(1)},
         {{}, [] {
            EXPECT_EQ(lunor::PieceCount, 2);
            EXPECT_EQ(lunor::TempC(1), 2);  // in ascending order
          }},
         {{Says("Entry does not exist between -55", QMessageBox::No),
           Says("A temperature must be a number from -273")},
          Plotted(2)},
         {{}, [] {
            EXPECT_EQ(lunor::PieceCount, 3);
            EXPECT_EQ(lunor::TempC(1), 0);
          }},
         {{}, Plotted(3)}}},
       QuitFromGraph, 2, false, {}, false, {}, AsksWhatToCompare});
}

// The bias levels added to compare one part (Shift+Insert).
TEST_F(QtTypedNumbersTest, AddedBiasLevels) {
  Accept();
  Run({"Added bias", Part(), Graph, ChooseMode(2), OpenAdded(2), nullptr,
       {{{{Says("Entry did not appear as numeric", QMessageBox::Cancel)}, Plotted(1)},
         {{}, [] {
            EXPECT_EQ(lunor::PieceCount, 2);
            EXPECT_FLOAT_EQ(lunor::BiasV(2), 2.5f);  // in ascending order, after 0 V
          }},
         {{Says("Entry does not exist between 0 VDC", QMessageBox::No),
           Says("A DC bias must be a number from 0")},
          Plotted(2)},
         {{}, [] {
            EXPECT_EQ(lunor::PieceCount, 3);
            EXPECT_EQ(lunor::BiasV(1), 0);
          }},
         {{}, Plotted(3)}}},
       QuitFromGraph, 2, false, {}, false, {}, AsksWhatToCompare});
}

// One more ripple frequency, asked for by Down past the last one.
TEST_F(QtTypedNumbersTest, RippleFrequencyByDown) {
  Accept();
  BoxCase more{"Ripple frequency by Down", Part(), Graph, ToTheRipplePlot,
               [] { Type(Qt::Key_Down); }, nullptr,
               {{{{Says("Entry {2,5}, is not numeric.")}, {}},
                 {{}, [] { EXPECT_FLOAT_EQ(lunor::RipFreq(lunor::RipSel), 2500); }},
                 {{Says("Frequency range is ")}, {}},
                 {{Says("Frequency range is ")}, {}},
                 {{Says("Entry {}, is not numeric.")}, {}}}},
               QuitFromGraph};
  more.openTimes = 11;  // from wherever the selection stands, past the last frequency
  more.fractionLast = true;  // the frequency taken fills the list
  Run(more);
}

// A ripple frequency typed into the frequency list of the range command (Ctrl+F).
TEST_F(QtTypedNumbersTest, RippleFrequencyList) {
  Accept();
  BoxCase listed{"Ripple frequency list", Part(), Plots,
       [](Person& person) {
         ToTheRipplePlot(person);
         person.Then("ripple plot, its range", [] { return HasKeyboard(frmGraph()); },
                     [] { Type(Qt::Key_F, Qt::ControlModifier); });
       },
       [] {
         // The first row that waits for a frequency.
         lunor::frmPlotsForm& f = lunor::frmPlots();
         for (vb::Integer k = 5; k <= 9; ++k) {
           if (f.chkPlot(k).Caption() == "Click on box to enter frequency.") {
             Click(f.chkPlot(k));
             return;
           }
         }
         FAIL() << "no row waits for a frequency";
       },
       nullptr,
       {{{{Says("You need to enter a numeric expression.", QMessageBox::Cancel)}, {}},
         {{}, [] {
            bool listed = false;
            for (vb::Integer k = 1; k <= 10; ++k) listed = listed || lunor::RipFreq(k) == 2500;
            EXPECT_TRUE(listed);
          }},
         {{Says("You need to enter Frequeny between Start and Stop", QMessageBox::Cancel)}, {}},
         {{}, {}},
         {{Says("You need to enter a numeric expression.", QMessageBox::Cancel)}, {}}}},
       [](Person& person) {
         person.Then("list, to return", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                     [] { Click(lunor::frmPlots().cmdCont); });
         QuitFromGraph(person);
       }};
  listed.fractionLast = true;  // the frequency taken fills the list
  Run(listed);
}

TEST_F(QtTypedNumbersTest, RippleTableFrequency) {
  Accept();
  Run({"Ripple table frequency", Part(), Graph, ToTheRippleTable, {},
       []() -> vb::Control* { return &frmGraph().cmbF(0); },
       {{{{Says("Entry must be numeric. Retry Freq 1 entry.")}, {}},
         {{Says("The frequency you entered is below")}, {}},
         {{Says("The frequency you entered is above")}, {}},
         {{Says("The frequency you entered is below")}, {}},
         {{}, {}}}},
       QuitFromGraph});
}

TEST_F(QtTypedNumbersTest, RippleTableCurrent) {
  Accept();
  Run({"Ripple table current", Part(), Graph, ToTheRippleTable, {},
       []() -> vb::Control* { return &frmGraph().cmbI(0); },
       {{{{Says("Entry must be numeric. Retry Current 1 entry.")}, {}},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::RipCurr(0), 2.5f); }},
         {{Says("Entry must be a number from")}, [] { EXPECT_FLOAT_EQ(lunor::RipCurr(0), 2.5f); }},
         {{}, [] { EXPECT_EQ(lunor::RipCurr(0), 0); }},
         {{}, {}}}},
       QuitFromGraph});
}

// The multiplier the ripple table asks for a unit it does not know ("100000 xyz").
TEST_F(QtTypedNumbersTest, RippleTableMultiplier) {
  Accept();
  BoxCase multiplier{
      "Ripple table multiplier", Part(), Graph, ToTheRippleTable,
      [] { EnterInto(frmGraph().cmbF(0), "100000 xyz"); }, nullptr,
      {{{{AsksAgain()}, [] { EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f); }},
        {{}, [] { EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 2.5e5f); }},
        {{Says("must be a number from"), AsksAgain()},
         [] { EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f); }},
        {{Says("The frequency you entered is below")}, {}},
        {{}, [] { EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f); }}}},
      QuitFromGraph};
  multiplier.before = {Says("Do not understand entry. Retry Freq 1 entry.")};
  Run(multiplier);
}

// The chooser's update interval, asked for when its box is ticked.
TEST_F(QtTypedNumbersTest, UpdateInterval) {
  Accept();
  const char* const noClient = "Update file (WiseUpt.Exe) not located.";
  Run({"Update interval", {}, []() -> vb::Form& { return lunor::frmCapType(); },
       [](Person&) {},
       [] {
         lunor::frmCapTypeForm& chooser = lunor::frmCapType();
         if (chooser.ckUpdates.Value() == vb::vbChecked) Click(chooser.ckUpdates);
         Click(chooser.ckUpdates);
       },
       nullptr,
       {{{{AsksAgain("7"), Says(noClient)}, [] { EXPECT_EQ(lunor::UpdateDays, 7); }},
         {{Says(noClient)}, [] { EXPECT_EQ(lunor::UpdateDays, 2); }},  // whole days
         {{Says("Entry was not numeric."), Says(noClient)},
          [] { EXPECT_EQ(lunor::UpdateDays, 2); }},
         {{}, [] { EXPECT_EQ(lunor::UpdateDays, 0); }},
         {{AsksAgain("7"), Says(noClient)}, [] { EXPECT_EQ(lunor::UpdateDays, 7); }}}},
       QuitFromChooser});
}

// The defaults form's reference impedance, which the defaults file keeps.
TEST_F(QtTypedNumbersTest, DefaultReferenceImpedance) {
  Accept();
  auto refused = [](float z0) {
    return [z0] {
      EXPECT_FLOAT_EQ(lunor::Z0, z0);
      EXPECT_EQ(lunor::frmDef().cmbZ.Text(), vb::CStr(static_cast<vb::Single>(z0)));
    };
  };
  const char* const range = "The normalized impedance must be a number from 0.001";
  Run({"Normalized impedance", {}, []() -> vb::Form& { return lunor::frmDef(); },
       [](Person& person) {
         person.Then("chooser", [] { return NoBox() && OnScreen(lunor::frmCapType()); },
                     [] { ChooseMenuOf(lunor::frmMIDI(), "Defaults", "Review Defaults"); });
       },
       {}, []() -> vb::Control* { return &lunor::frmDef().cmbZ; },
       {{{{Says(range)}, refused(50)},
         {{}, [] { EXPECT_FLOAT_EQ(lunor::Z0, 2.5f); }},
         {{Says(range)}, refused(2.5f)},
         {{Says(range)}, refused(2.5f)},
         {{Says(range)}, refused(2.5f)}}},
       [](Person& person) {
         person.Then("defaults, left", [] { return NoBox() && HasKeyboard(lunor::frmDef()); },
                     [] { Type(Qt::Key_Escape); });
         QuitFromChooser(person);
       }});
}

// A box of the parameter editor (Ctrl+J): the ESL. Whatever it does not take is refused as the
// box is left, naming its range, and the box shows the ESL in use again.
TEST_F(QtTypedNumbersTest, ParameterEditor) {
  Accept();
  auto taken = [](float nH) { return [nH] { EXPECT_FLOAT_EQ(lunor::ESL(1), nH); }; };
  auto back = [](std::shared_ptr<float> nH) {
    return [nH] {
      EXPECT_FLOAT_EQ(lunor::ESL(1), *nH);
      EXPECT_EQ(lunor::frmParm().txtParm(4).Text(), vb::Format(*nH, "#0.000"));
    };
  };
  auto seed = std::make_shared<float>(0);
  auto typed = std::make_shared<float>(2.5f);
  const char* const range = "\"F - Esl (nH)\" takes a number from 0.001 to 1000";
  Run({"Parameter editor ESL", Part(), []() -> vb::Form& { return lunor::frmParm(); },
       [seed](Person& person) {
         person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); }, [seed] {
           *seed = lunor::ESL(1);
           Type(Qt::Key_J, Qt::ControlModifier);
         });
       },
       {}, []() -> vb::Control* { return &lunor::frmParm().txtParm(4); },
       {{{{Says(range)}, back(seed)},
         {{}, taken(2.5f)},
         {{Says(range)}, back(typed)},
         {{Says(range)}, back(typed)},
         {{Says(range)}, back(typed)}}},
       CloseTheParameterEditor});
}

// An RL box of a C0G chip's parameters: its inductance in multiples of the ESL.
TEST_F(QtTypedNumbersTest, ParameterEditorRlBox) {
  Accept();
  auto esl2 = [](float nH) { return [nH] { EXPECT_FLOAT_EQ(lunor::ESL2(1), nH); }; };
  auto seed = std::make_shared<float>(0);
  BoxCase rl{"Parameter editor ESL2", {"C0805C102J5GAC"},
             []() -> vb::Form& { return lunor::frmParm(); },
             [seed](Person& person) {
               person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); }, [seed] {
                 *seed = lunor::ESL2(1);
                 Type(Qt::Key_J, Qt::ControlModifier);
               });
             },
             {}, []() -> vb::Control* { return &lunor::frmParm().txtIntel(0); },
             {{{{Says("You cannot quit with non-numberic entry in ESL2 entry.")},
                [seed] { EXPECT_FLOAT_EQ(lunor::ESL2(1), *seed); }},
               {{}, esl2(2.5f)},
               {{Says("\"ESL2(xESL)\" takes a number from 0 to 1000")}, esl2(2.5f)},
               {{}, esl2(0)},
               {{Says("You cannot quit with non-numberic entry in ESL2 entry.")}, esl2(0)}}},
             CloseTheParameterEditor};
  rl.afterEntry = LeaveTheMinimumEsrBox;
  rl.saysOnLeaving = true;
  Run(rl);
}

// A multiplier of a tantalum part's RC ladder.
TEST_F(QtTypedNumbersTest, ParameterEditorMultiplier) {
  Accept();
  auto multiplier = [](float m, const char* shown) {
    return [m, shown] {
      EXPECT_FLOAT_EQ(lunor::RCMult(1, 0), m);
      EXPECT_EQ(lunor::frmParm().txtMul(0).Text(), shown);
    };
  };
  auto seed = std::make_shared<float>(0);
  const char* const range = "takes a number from 0.001 to 10000 (a unit may follow it)";
  BoxCase ladder{"Parameter editor multiplier", {"W610C106M016AT"},
                 []() -> vb::Form& { return lunor::frmParm(); },
                 [seed](Person& person) {
                   person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                               [seed] {
                                 *seed = lunor::RCMult(1, 0);
                                 Type(Qt::Key_J, Qt::ControlModifier);
                               });
                 },
                 {}, []() -> vb::Control* { return &lunor::frmParm().txtMul(0); },
                 {{{{Says(range)}, [seed] {
                      EXPECT_FLOAT_EQ(lunor::RCMult(1, 0), *seed);
                      EXPECT_EQ(lunor::frmParm().txtMul(0).Text(), vb::CStr(*seed));
                    }},
                   {{}, multiplier(2.5f, "2.5")},
                   {{Says(range)}, multiplier(2.5f, "2.5")},
                   {{Says(range)}, multiplier(2.5f, "2.5")},
                   {{Says(range)}, multiplier(2.5f, "2.5")}}},
                 CloseTheParameterEditor};
  ladder.afterEntry = LeaveTheMinimumEsrBox;
  ladder.saysOnLeaving = true;
  Run(ladder);
}

TEST_F(QtTypedNumbersTest, BatchTemperature) {
  Accept();
  const char* const range = "The ambient temperature must be a number from -273";
  Run({"Batch temperature", {}, Batch, ToTheBatchWindow, {},
       []() -> vb::Control* { return &BatchTemperature(); },
       {{{{Says(range)}, Holds(BatchTemperature, "25")},
         {{}, Holds(BatchTemperature, "2.5")},
         {{Says(range)}, Holds(BatchTemperature, "2.5")},
         {{}, Holds(BatchTemperature, "-0")},
         {{}, Holds(BatchTemperature, "")}}},  // a run at 25 °C
       LeaveTheBatchWindow});
}

TEST_F(QtTypedNumbersTest, BatchBias) {
  Accept();
  const char* const range = "The DC bias must be a number from";
  Run({"Batch bias", {}, Batch, ToTheBatchWindow, {},
       []() -> vb::Control* { return &BatchBias(); },
       {{{{Says(range)}, Holds(BatchBias, "0")},
         {{}, Holds(BatchBias, "2.5")},
         {{Says(range)}, Holds(BatchBias, "2.5")},
         {{}, Holds(BatchBias, "-0")},
         {{}, Holds(BatchBias, "")}}},  // the default bias
       LeaveTheBatchWindow});
}

TEST_F(QtTypedNumbersTest, BatchStopFrequency) {
  Accept();
  const char* const range = "The frequency must be a number from 0";
  Run({"Batch stop frequency", {}, Batch, ToTheBatchWindow, {},
       []() -> vb::Control* { return &BatchStop(); },
       {{{{Says(range)}, Holds(BatchStop, "100")},
         {{}, Holds(BatchStop, "2.5")},
         {{Says(range)}, Holds(BatchStop, "2.5")},
         {{}, Holds(BatchStop, "-0")},
         {{}, Holds(BatchStop, "")}}},
       LeaveTheBatchWindow});
}

// The export window's field length, read when OK is pressed with fixed fields chosen; the
// refused texts put back the length in use, a whole number is written with.
TEST_F(QtTypedNumbersTest, ExportFieldLength) {
  Accept();
  const std::filesystem::path curves = folder_ / "Curves";
  std::filesystem::create_directories(curves);
  const char* const refused = "Enter a whole number of 7 to 32767 characters.";
  auto kept = [] {
    EXPECT_EQ(lunor::frmAscii().txtLen.Text(), "11");
    EXPECT_EQ(lunor::AsciiFieldLen, 11);
  };
  BoxCase length{
      "Export field length", Part(), []() -> vb::Form& { return lunor::frmAscii(); },
      [curves](Person& person) {
        person.Then("graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
                    [] { Type(Qt::Key_E, Qt::ControlModifier); });
        person.Then("export window", [] { return NoBox() && HasKeyboard(lunor::frmAscii()); },
                    [curves] {
                      lunor::frmAscii().dirDir.SetPath(curves.string());
                      Click(lunor::frmAscii().optDelim(3));  // "Fixed Field"
                      Click(lunor::frmAscii().txtName);
                      TypeText("LENGTH");
                    });
      },
      {}, []() -> vb::Control* { return &lunor::frmAscii().txtLen; },
      {{{{Says(refused)}, kept},
        {{Says(refused)}, kept},
        {{Says(refused)}, kept},  // "1e4" on the way is not kept
        {{Says(refused)}, kept},
        {{Says(refused)}, kept}}},
      [curves, refused](Person& person) {
        // A fraction is no length either; a whole number is written with.
        person.Then("a fraction", [] { return NoBox() && HasKeyboard(lunor::frmAscii()); },
                    [] {
                      EnterInto(lunor::frmAscii().txtLen, "12.5");
                      Click(lunor::frmAscii().cmdOk);
                    });
        Expect(person, "a fraction", {Says(refused)});
        person.Then("a whole number", [] { return NoBox() && HasKeyboard(lunor::frmAscii()); },
                    [] {
                      EXPECT_EQ(lunor::frmAscii().txtLen.Text(), "11");
                      EnterInto(lunor::frmAscii().txtLen, "13");
                      Click(lunor::frmAscii().cmdOk);
                    });
        person.Then("written", [] { return NoBox() && HasKeyboard(frmGraph()); }, [curves] {
          EXPECT_EQ(lunor::AsciiFieldLen, 13);
          const std::string bytes = vb::ReadAllText((curves / "LENGTH.PRN").string());
          std::size_t rows = 0;
          for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
               at = end + 2) {
            const std::string line = bytes.substr(at, end - at);
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            EXPECT_EQ(line.size() % 13, 0u) << line;
            ++rows;
          }
          EXPECT_GT(rows, 10u);
        });
        QuitFromGraph(person);
      }};
  length.afterEntry = [] { Click(lunor::frmAscii().cmdOk); };
  Run(length);
}

}  // namespace
}  // namespace qttest
