// The graph's keyboard on a real display, keys pressed through the X server: the ripple table
// opened by its key takes the keyboard at its first box, keys typed into its boxes stay there
// (Ctrl+A selects a box's text, Up and Down step its list, Alt+Down opens it, an Alt letter
// nothing shows types nothing), every menu opens with the letter its title shows underlined,
// and a plot of several pieces keeps its count on every road back through the part windows.
#include <QAbstractItemView>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "frontend/qt/MenuRows.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmTantCase.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class XGraphKeysTest : public XRoadTest {
protected:
  static bool Shown(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget && widget->isVisible();
  }
  static QLineEdit* EditOf(vb::ComboBox& box) {
    auto* combo = WidgetOf<QComboBox>(box);
    return combo ? combo->lineEdit() : nullptr;
  }
  // The box has the keyboard, in the graph that has it.
  static bool TypingInto(vb::ComboBox& box) {
    return NoBox() && HasKeyboard(frmGraph()) && KeyboardIn(WidgetOf(box));
  }
  static bool PopupOpen() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible();
  }
};

// Ctrl+F9 opens the table with the keyboard in row 1's frequency box, where the README's
// entries are typed at once. Ctrl+A in a box selects its text (the graph's Ctrl+A, Run Another,
// does not leave for the part window); Down and Up step a box's list of values and Alt+Down
// opens it, while the graph keeps the keyboard; "Change FrqCurr" brings the table back with the
// keyboard in its first box again.
TEST_F(XGraphKeysTest, TheRippleTableTakesTheKeysTypedIntoItsBoxes) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto& g = frmGraph();
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] { Press({"ctrl+F9"}); });
  person.Then("the table, the keyboard in row 1's frequency box", [&g] {
    return Shown(g.fmeIRip) && TypingInto(g.cmbF(0));
  }, [] {
    Write("100 kHz");
    Press({"Tab"});
    Write("250 mA");
    Press({"Tab"});
  });
  person.Then("row 1 counted, the keyboard in row 2's frequency box", [&g] {
    return Shown(g.txtPwr(0)) && TypingInto(g.cmbF(1));
  }, [&g] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f);
    EXPECT_FLOAT_EQ(lunor::RipCurr(0), 0.25f);
  });
  ThenClicking(person, "the keyboard in row 1's current box", [&g] { return EditOf(g.cmbI(0)); },
               [&g] { return TypingInto(g.cmbI(0)); }, [] { Press({"ctrl+a"}); });
  person.Then("its text selected, the graph still in front", [&g] {
    return NoBox() && EditOf(g.cmbI(0))->selectedText() == "250 mA";
  }, [&g] {
    EXPECT_TRUE(TypingInto(g.cmbI(0)));
    EXPECT_FALSE(OnScreen(lunor::frmCermCVD()));
    Write("50 mA");
    Press({"Tab"});
  });
  person.Then("row 1's new current, the keyboard in row 2's frequency box", [&g] {
    return lunor::RipCurr(0) < 0.1f && TypingInto(g.cmbF(1));
  }, [&g] {
    EXPECT_EQ(g.cmbI(0).Text(), "50 mA");
    EXPECT_FLOAT_EQ(lunor::RipCurr(0), 0.05f);
    EXPECT_FALSE(OnScreen(lunor::frmCermCVD()));
    Press({"Down"});
  });
  const std::string first = lunor::FormatFrequencyShort(10, " ");
  const std::string second = lunor::FormatFrequencyShort(11, " ");
  person.Then("Down gives the box its list's first value", [&g, first] {
    return TypingInto(g.cmbF(1)) && g.cmbF(1).Text() == first;
  }, [] { Press({"Down"}); });
  person.Then("Down again, the next value", [&g, second] {
    return TypingInto(g.cmbF(1)) && g.cmbF(1).Text() == second;
  }, [] { Press({"Up"}); });
  // Alt+L: no control and no menu of the graph shows the letter; nothing is typed either.
  person.Then("Up, the first again", [&g, first] {
    return TypingInto(g.cmbF(1)) && g.cmbF(1).Text() == first;
  }, [] { Press({"alt+l", "alt+Down"}); });
  person.Then("Alt+Down opens the box's list", [] { return PopupOpen(); }, [&g, first] {
    EXPECT_EQ(g.cmbF(1).Text(), first);
    Press({"Escape"});
  });
  person.Then("the list closed, the keyboard in the box", [&g] {
    return !PopupOpen() && Shown(g.fmeIRip) && TypingInto(g.cmbF(1));
  }, [] {
    Press({"ctrl+a", "BackSpace"});  // row 2 left empty
    Press({"alt+c"});                // "&Continue"
  });
  person.Then("the combined plot", [] {
    return NoBox() && lunor::PlotType == "iRipple" && HasKeyboard(frmGraph());
  }, [&g] {
    EXPECT_FALSE(Shown(g.fmeIRip));
    Press({"ctrl+f"});  // "Change FrqCurr"
  });
  person.Then("the table again, the keyboard in its first box", [&g] {
    return Shown(g.fmeIRip) && TypingInto(g.cmbF(0));
  }, [] { Press({"alt+q"}); });
  person.Then("the table closed, the graph with the keyboard", [&g] {
    return !Shown(g.fmeIRip) && NoBox() && HasKeyboard(frmGraph());
  }, [] { Press({"ctrl+x"}); });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Every message that asks to retry an entry of the ripple table hands the keyboard back to the
// box it names, in every row and for both boxes, whatever made the entry wrong (not a number, a
// unit the box does not know, a number too large): what the person types next goes into that
// box, and the box Tab had moved on to keeps its text.
TEST_F(XGraphKeysTest, ARetryMessageHandsTheKeyboardBackToTheBoxItNames) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto& g = frmGraph();
  struct Wrong {
    std::string typed;
    std::string says;
    bool asksMultiplier = false;
  };
  struct Stop {
    vb::ComboBox* box;
    std::vector<Wrong> wrongs;
    std::string retyped;
    std::function<bool()> taken;
  };
  std::vector<Stop> stops;  // the boxes in the order Tab walks them
  for (vb::Integer i = 0; i <= 9; ++i) {
    const std::string row = std::to_string(i + 1);
    Stop f{&g.cmbF(i), {{"x" + row, "Entry must be numeric. Retry Freq " + row + " entry."}},
           "100 kHz", [i] { return lunor::RipRowFreq(i) == 1e5f; }};
    Stop c{&g.cmbI(i), {{"x" + row, "Entry must be numeric. Retry Current " + row + " entry."}},
           "250 mA", [i] { return lunor::RipCurr(i) == 0.25f; }};
    if (i == 0) {
      f.wrongs.insert(f.wrongs.begin(),
                      {"100000 xyz", "Do not understand entry. Retry Freq 1 entry.", true});
      c.wrongs.insert(c.wrongs.begin(),
                      {{"0.5 xyz", "Do not understand entry. Retry Current 1 entry.", true},
                       {"1e39 A", "Retry Current 1 entry."}});
    }
    stops.push_back(f);
    stops.push_back(c);
  }
  auto nextText = std::make_shared<std::string>();
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] { Press({"ctrl+F9"}); });
  for (std::size_t k = 0; k < stops.size(); ++k) {
    const Stop& stop = stops[k];
    vb::ComboBox* next = k + 1 < stops.size() ? stops[k + 1].box : nullptr;
    const std::string name = stop.box->Name() + "(" + std::to_string(stop.box->Index()) + ")";
    for (const Wrong& wrong : stop.wrongs) {
      person.Then("the keyboard in " + name + " for " + wrong.typed, [&stop] {
        return Shown(frmGraph().fmeIRip) && TypingInto(*stop.box);
      }, [&wrong, next, nextText] {
        *nextText = next ? next->Text() : "";
        Press({"ctrl+a"});
        Write(wrong.typed);
        Press({"Tab"});
      });
      person.ThenAnswer(name + " says to retry " + wrong.typed, [] {
        return OpenBox() != nullptr && ModalHasKeyboard();
      }, [&wrong] {
        EXPECT_NE(OpenBox()->text().toStdString().find(wrong.says), std::string::npos)
            << OpenBox()->text().toStdString();
        Press({"Return"});
      });
      if (wrong.asksMultiplier) {
        person.Then(name + " asks the multiplier of " + wrong.typed, [] {
          return NoBox() && QApplication::activeModalWidget() != nullptr && ModalHasKeyboard();
        }, [] { Press({"Return"}); });  // its offer, 1
      }
      person.Then("the keyboard back in " + name + " after " + wrong.typed, [&stop] {
        return QApplication::activeModalWidget() == nullptr && TypingInto(*stop.box);
      }, [next, nextText, name] {
        if (next) {
          EXPECT_EQ(next->Text(), *nextText) << "after " << name;
        }
      });
    }
    person.Then("the keyboard in " + name + " to retype", [&stop] {
      return QApplication::activeModalWidget() == nullptr && TypingInto(*stop.box);
    }, [&stop] {
      Press({"ctrl+a"});
      Write(stop.retyped);
      Press({"Tab"});
    });
    person.Then(name + " takes what was retyped", [&stop, next] {
      return NoBox() && stop.taken() && (!next || TypingInto(*next));
    }, [&stop] { EXPECT_EQ(stop.box->Text(), stop.retyped); });
  }
  person.Then("every row counted", [] { return NoBox() && HasKeyboard(frmGraph()); }, [&g] {
    for (vb::Integer i = 0; i <= 9; ++i) {
      EXPECT_TRUE(Shown(g.txtPwr(i))) << i;
      EXPECT_EQ(g.ckFq(i).Value(), vb::vbChecked) << i;
    }
    Press({"alt+q"});
  });
  person.Then("the table closed", [&g] {
    return !Shown(g.fmeIRip) && NoBox() && HasKeyboard(frmGraph());
  }, [] { Press({"ctrl+x"}); });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Several pieces of a part stay several pieces on every road back: the count set on the graph
// (Shift+M), Esc to the part window, which shows the part highlighted, Esc to the chooser and
// back to the family's window, which shows it highlighted still, and Done with nothing new
// gives the graph back as it was, the count in its title and legend and in its curves. Another
// part picked in its place starts at one piece: the count was the replaced part's.
TEST_F(XGraphKeysTest, APartOfSeveralPiecesKeepsItsCountOnEveryRoadBack) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "W610C106K016AS0040"});
  const std::string tripled = "W610C106M016AT[3]";
  auto impedance = std::make_shared<vb::Single>(0);
  const auto highlighted = [] {
    const vb::ListBox& list = lunor::frmTantCase().lstTaVals;
    std::vector<std::string> out;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) out.push_back(list.List(i));
    }
    return out;
  };
  Person person;
  person.Then("graph of both parts with the keyboard", [] {
    return NoBox() && HasKeyboard(frmGraph()) && lunor::PieceCount == 2;
  }, [] { Press({"shift+m"}); });
  person.Then("the multiples dialog with the keyboard",
              [] { return HasKeyboard(lunor::frmPlots()); }, [] {});
  ThenClicking(person, "the keyboard in the tantalum part's box",
               [] { return WidgetOf(lunor::frmPlots().Text1(2)); },
               [] { return KeyboardIn(WidgetOf(lunor::frmPlots().Text1(2))); },
               [] { Press({"ctrl+a", "3"}); });
  person.Then("three pieces typed for the tantalum part",
              [] { return lunor::frmPlots().Text1(2).Text() == "3"; },
              [] { Press({"alt+c"}); });
  person.Then("the graph of three pieces", [tripled] {
    return NoBox() && HasKeyboard(frmGraph()) && frmGraph().Caption() == tripled;
  }, [impedance] {
    EXPECT_EQ(lunor::PcMultiple(2), 3);
    *impedance = lunor::ZMag(2, 0);
    Press({"Escape"});
  });
  person.Then("the tantalum window, the part highlighted", [highlighted] {
    return NoBox() && HasKeyboard(lunor::frmTantCase()) && !highlighted().empty();
  }, [highlighted] {
    EXPECT_EQ(highlighted(), std::vector<std::string>{"W610C106M016AT"});
    Press({"Escape"});
  });
  person.Then("the chooser", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              [] { Press({"alt+a"}); });
  person.Then("the tantalum window again", [] {
    return NoBox() && HasKeyboard(lunor::frmTantCase());
  }, [highlighted] {
    EXPECT_EQ(highlighted(), std::vector<std::string>{"W610C106M016AT"});
    Press({"alt+d"});
  });
  person.Then("the graph as it was", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [tripled, impedance] {
                EXPECT_EQ(frmGraph().Caption(), tripled);
                EXPECT_EQ(lunor::PN(2), tripled);
                EXPECT_EQ(lunor::PcMultiple(2), 3);
                EXPECT_EQ(lunor::PieceCount, 2);
                EXPECT_FLOAT_EQ(lunor::ZMag(2, 0), *impedance);
                const vb::ListBox& legend = frmGraph().lstMult;
                ASSERT_EQ(legend.ListCount(), 3);
                EXPECT_EQ(legend.List(2), tripled);
                Press({"Escape"});
              });
  // Another capacitance picked in its place is one piece, as its title says.
  person.Then("the tantalum window once more", [] {
    return NoBox() && HasKeyboard(lunor::frmTantCase());
  }, [] {});
  const auto list = [] { return WidgetOf<QListWidget>(lunor::frmTantCase().lstTaVals); };
  const auto entry = [list] {
    const QList<QListWidgetItem*> found = list()->findItems("W610C156M016AT", Qt::MatchExactly);
    return found.size() == 1 ? list()->visualItemRect(found.front()).center() : QPoint(-1, -1);
  };
  ThenClicking(
      person, "the next capacitance picked alone", [list] { return list()->viewport(); },
      [highlighted] { return highlighted() == std::vector<std::string>{"W610C156M016AT"}; },
      [] { Press({"Return"}); }, entry);  // Return: Done
  person.Then("the graph of the new part", [] {
    return NoBox() && HasKeyboard(frmGraph()) && lunor::PN(2).starts_with("W610C156");
  }, [] {
    EXPECT_EQ(lunor::PN(2), "W610C156M016AT");
    EXPECT_EQ(frmGraph().Caption(), "W610C156M016AT");
    EXPECT_EQ(lunor::PcMultiple(2), 1);
    EXPECT_EQ(lunor::PieceCount, 2);
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Esc on the graph goes back to the part window however the keyboard came back to the graph:
// from a menu opened by its letter and closed with Esc (the first Esc closes the menu, the
// second leaves the menu bar), from an input box cancelled, and from a number refused with a
// message while the menu bar was still marked (the tester's road).
TEST_F(XGraphKeysTest, EscLeavesTheGraphWhereverTheKeyboardCameBackFrom) {
  Accept();
  vb::App::SetCommandLine({"W610C106K016AS0040"});
  // The graph has the keyboard in its own controls, not in its menu bar.
  const auto graphHasKeys = [] {
    return NoBox() && QApplication::activeModalWidget() == nullptr && !PopupOpen() &&
           HasKeyboard(frmGraph()) && qobject_cast<QMenuBar*>(KeyboardWidget()) == nullptr;
  };
  // The menu closed, its title still marked on the bar, which has the keyboard.
  const auto barMarked = [] {
    auto* bar = qobject_cast<QMenuBar*>(KeyboardWidget());
    return !PopupOpen() && bar && bar->activeAction() != nullptr;
  };
  const auto inputBox = [] {
    return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr &&
           ModalHasKeyboard();
  };
  Person person;
  // Esc from the graph to the tantalum window, and its Done back to the graph as it was.
  const auto escLeaves = [&person, graphHasKeys](const std::string& after) {
    person.Then("the graph with the keyboard after " + after, graphHasKeys,
                Pressing({"Escape"}));
    person.Then("Esc: the tantalum window after " + after, [] {
      return NoBox() && !OnScreen(frmGraph()) && HasKeyboard(lunor::frmTantCase());
    }, Pressing({"alt+d"}));
  };
  person.Then("graph with the keyboard", graphHasKeys, Pressing({"alt+t"}));
  person.Then("the Temp Adj. menu", PopupOpen, Pressing({"Escape"}));
  person.Then("the menu closed, the bar marked", barMarked, Pressing({"Escape"}));
  escLeaves("a menu closed with Esc");
  person.Then("graph, for the power rise", graphHasKeys, Pressing({"ctrl+w"}));
  person.Then("the power rise box", inputBox, Pressing({"Escape"}));
  escLeaves("an input box cancelled");
  person.Then("graph, for the menu", graphHasKeys, Pressing({"alt+t"}));
  person.Then("the Temp Adj. menu again", PopupOpen, Pressing({"Escape"}));
  person.Then("the menu closed, the bar marked again", barMarked, Pressing({"ctrl+w"}));
  person.Then("the power rise box again", inputBox, [] {
    Press({"ctrl+a"});
    Write("1e400");
    Press({"Return"});
  });
  person.ThenAnswer("the range message", [] { return OpenBox() != nullptr && ModalHasKeyboard(); },
                    Pressing({"Return"}));
  escLeaves("a number refused");
  person.Then("the graph, to end", graphHasKeys, Pressing({"ctrl+x"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The multiples dialog opens with the keyboard in the box of the part selected in the legend,
// its count selected, so that the number typed at once is that part's count: also when the
// dialog was left from its Continue button, or after a Tab into another part's box, and after
// another part was selected.
TEST_F(XGraphKeysTest, TheMultiplesDialogOpensWithTheKeyboardInTheSelectedPartsBox) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "W610C106K016AS0040"});
  auto& plots = lunor::frmPlots();
  const auto graphHasKeys = [] { return NoBox() && HasKeyboard(frmGraph()); };
  // The dialog with the keyboard in the selected part's box, its count selected.
  const auto inSelectedBox = [&plots] {
    if (!HasKeyboard(plots) || lunor::PcSel < 1) return false;
    auto* box = WidgetOf<QLineEdit>(plots.Text1(lunor::PcSel));
    return box && KeyboardWidget() == box && box->selectedText() == box->text();
  };
  Person person;
  person.Then("graph of both parts", [graphHasKeys] {
    return graphHasKeys() && lunor::PieceCount == 2;
  }, Pressing({"shift+m"}));
  auto first = std::make_shared<vb::Integer>(0);
  person.Then("the dialog, the keyboard in the selected part's box", inSelectedBox, [first] {
    *first = lunor::PcSel;
    Write("3");
    Press({"alt+c"});
  });
  person.Then("the graph, three pieces of the selected part", [graphHasKeys, first] {
    return graphHasKeys() && lunor::PcMultiple(*first) == 3;
  }, Pressing({"shift+m"}));
  // Left from its button: Tab to Continue, Space.
  person.Then("the dialog again, the keyboard in that box", inSelectedBox, [&plots] {
    EXPECT_EQ(plots.Text1(lunor::PcSel).Text(), "3");
    Press({"Tab"});
  });
  person.Then("the keyboard on Continue", [&plots] {
    return KeyboardWidget() == WidgetOf(plots.cmdCont);
  }, Pressing({"space"}));
  person.Then("the graph, the count kept", [graphHasKeys, first] {
    return graphHasKeys() && lunor::PcMultiple(*first) == 3;
  }, Pressing({"shift+m"}));
  person.Then("the dialog, the keyboard in the selected box after Continue", inSelectedBox,
              [] { Press({"Escape"}); });
  // Another part selected in the legend: its box has the keyboard.
  person.Then("the graph, to select the other part", graphHasKeys, [first] {
    Press({*first == 1 ? "Down" : "Up"});
  });
  person.Then("the other part selected", [graphHasKeys, first] {
    return graphHasKeys() && lunor::PcSel != *first && lunor::PcSel >= 1;
  }, Pressing({"shift+m"}));
  person.Then("the dialog, the keyboard in the other part's box", inSelectedBox, [] {
    Write("2");
    Press({"Return"});  // Enter steps on to the next stop
  });
  person.Then("Enter stepped on", [&plots] {
    return HasKeyboard(plots) && !KeyboardIn(WidgetOf(plots.Text1(lunor::PcSel)));
  }, Pressing({"Escape"}));
  person.Then("the graph, both counts", [graphHasKeys, first] {
    return graphHasKeys() && lunor::PcMultiple(lunor::PcSel) == 2;
  }, [first] {
    EXPECT_EQ(lunor::PcMultiple(*first), 3);
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Each menu of the graph's bar opens with Alt and the letter its title shows underlined (the
// titles as drawn on the bar); Esc closes it and leaves the bar, and the graph keeps the keys.
TEST_F(XGraphKeysTest, EveryMenuOpensWithTheLetterItShows) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  struct Walk {
    std::vector<QAction*> menus;
    std::size_t next = 0;
    bool pressed = false;
    int polls = 0;
  };
  auto walk = std::make_shared<Walk>();
  const auto letter = [](const QAction* menu) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
    return mnemonic.isEmpty() ? QString() : mnemonic.toString().section(u'+', -1).toLower();
  };
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [walk] {
                auto* window = qobject_cast<QMainWindow*>(ViewOf(frmGraph()).Outer());
                const auto* rows = dynamic_cast<const face::MenuRows*>(window->menuWidget());
                ASSERT_NE(rows, nullptr);
                for (QMenuBar* bar : rows->Bars()) {
                  for (QAction* menu : bar->actions()) {
                    if (menu->isVisible() && menu->menu()) walk->menus.push_back(menu);
                  }
                }
                EXPECT_GE(walk->menus.size(), 10u);
              });
  person.Then("each menu by its letter", [walk, letter] {
    if (walk->next >= walk->menus.size()) return NoBox() && HasKeyboard(frmGraph());
    QAction* menu = walk->menus[walk->next];
    const QString key = letter(menu);
    if (key.isEmpty()) {
      ADD_FAILURE() << menu->text().toStdString() << " shows no letter";
      ++walk->next;
      return false;
    }
    if (!walk->pressed) {
      // The graph has the keys back from the menu before.
      if (QApplication::activePopupWidget() || !HasKeyboard(frmGraph())) return false;
      Press({"alt+" + key.toStdString()});
      walk->pressed = true;
      walk->polls = 0;
      return false;
    }
    QWidget* open = QApplication::activePopupWidget();
    if (open != menu->menu()) {
      if (++walk->polls > 500) {
        ADD_FAILURE() << "Alt+" << key.toStdString() << " did not open "
                      << menu->text().toStdString();
        face::QtFace::Instance().EndProgram();
      }
      return false;
    }
    Press({"Escape", "Escape"});
    walk->pressed = false;
    ++walk->next;
    return false;
  }, [] { Press({"ctrl+x"}); });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}


// A part taken away by its keys (selected in the legend, Ctrl+Shift+Delete) leaves one part and
// no legend; Add Plot by its keys then asks for the bias level with the keyboard in the level's
// box, and the level typed there joins the plot.
TEST_F(XGraphKeysTest, TheLevelsBoxHasTheKeyboardAfterAPartDeletedByKeys) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "C0402C102Z9VAC"});
  auto& g = frmGraph();
  Person person;
  ThenClicking(person, "the first part selected in the legend", [&g] {
    auto* list = WidgetOf<QListWidget>(g.lstMult);
    return list && list->count() > 1 ? list->viewport() : nullptr;
  }, [] { return NoBox() && HasKeyboard(frmGraph()) && lunor::PcSel == 1; },
     [] { Press({"ctrl+shift+Delete"}); }, [&g] {
    auto* list = WidgetOf<QListWidget>(g.lstMult);
    return list->visualItemRect(list->item(1)).center();
  });
  person.Then("the graph of the part left", [] {
    return NoBox() && HasKeyboard(frmGraph()) && lunor::PieceCount == 1;
  }, [] {
    EXPECT_EQ(lunor::PN(1), "C0402C102Z9VAC");
    Press({"shift+Insert"});
  });
  person.Then("the question what to compare",
              [] { return NoBox() && HasKeyboard(lunor::frmPlots()); }, Pressing({"alt+v"}));
  person.Then("the level's box, with the keyboard", [] {
    return ModalHasKeyboard() && qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  }, [] {
    Write("3");
    Press({"Return"});
  });
  person.Then("the graph at the two levels", [] {
    return NoBox() && HasKeyboard(frmGraph()) && lunor::PieceCount == 2;
  }, [] {
    EXPECT_EQ(lunor::BiasV(1), 0.0f);
    EXPECT_EQ(lunor::BiasV(2), 3.0f);
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
