// The ripple plots through the real window: Ctrl+F1 shows the temperature rise against ripple
// current with its frequency legend; Ctrl+F9 opens the frequency/current table over the plot,
// a person clicks into a row's boxes and types a frequency and a current, the row's power
// appears, and "&Continue", clicked where it is on screen, draws the combined plot with its
// legend frame. The table's own buttons, pressed where they are on screen: a tick box takes its
// row out of the totals, a colour button opens the colour dialog, "&Save Entries" the save
// dialog, the disclaimer button shows and hides the disclaimer, and "&Quit" closes the table.
// The colour buttons show their colours, Tab walks the rows, and rows picked from the lists
// neither change the single-frequency plot's list nor stay unsaveable.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmMsg.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "models/Spice_Ripple.h"
#include "graph/frmFreqRange.h"
#include "platform/vb/Convert.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class QtRipplePlotsTest : public RoadTest {
protected:
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), key, modifiers);
  }
  static bool Shown(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget && widget->isVisible();
  }
  // A dialog of the kind T on screen, waiting for the person.
  template <class T>
  static T* OpenDialog() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
  }
  // Whether the control's widget (or a part of it) has the keyboard.
  static bool HasFocus(vb::Control& control) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = WidgetOf(control);
    return focus && widget && (focus == widget || widget->isAncestorOf(focus));
  }
  // The entries of a list, in order.
  static std::vector<std::string> Entries(const vb::ListBox& list) {
    std::vector<std::string> out;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }
  // Whether a drop-down list is open.
  static bool PopupOpen() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible();
  }
  // Steps of the road: the box's drop-down list opened by its arrow, then, once it shows, the
  // entry reading `text` taken; the road goes on when the list has closed.
  static void PickFromList(Person& person, vb::ComboBox& (*box)(), const std::string& text) {
    person.Then("list of " + box().Name() + " to open", [] { return NoBox() && !PopupOpen(); },
                [box] {
                  auto* combo = WidgetOf<QComboBox>(box());
                  ASSERT_NE(combo, nullptr);
                  ClickAt(combo, QPoint(combo->width() - 6, combo->height() / 2));
                });
    person.Then("list of " + box().Name() + " open", [] { return PopupOpen(); }, [box, text] {
      auto* combo = WidgetOf<QComboBox>(box());
      const int row = combo->findText(face::ToQt(text));
      ASSERT_GE(row, 0) << text;
      QAbstractItemView* view = combo->view();
      const QModelIndex index = view->model()->index(row, 0);
      view->scrollTo(index);
      // The pointer over the entry picks it out; Enter takes it (the list ignores a click that
      // follows its opening too closely, as a person's never does).
      QTest::mouseMove(view->viewport(), view->visualRect(index).center());
      if (view->currentIndex() != index) view->setCurrentIndex(index);
      QTest::keyClick(view, Qt::Key_Return);
    });
    person.Then("list of " + box().Name() + " closed", [] { return !PopupOpen(); },
                [box, text] { EXPECT_EQ(box().Text(), text); });
  }
  // Whether the button's face, as the screen shows it, is of the colour (&HBBGGRR): its middle.
  static bool Wears(vb::Control& button, vb::Long colour) {
    QWidget* widget = WidgetOf(button);
    const QImage face = widget->grab().toImage();
    const QColor seen = face.pixelColor(face.width() / 2, face.height() / 2);
    const QColor want = face::ToQColor(colour);
    return std::abs(seen.red() - want.red()) <= 24 && std::abs(seen.green() - want.green()) <= 24 &&
           std::abs(seen.blue() - want.blue()) <= 24;
  }
  // Types into the dialog's line edit that `pick` chooses, then presses its accepting button.
  static void TypeAndAccept(QDialog* dialog, QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    ClickAt(edit, edit->rect().center());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QAbstractButton* accept = nullptr;
    for (QAbstractButton* b : buttons->buttons()) {
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b;
    }
    ASSERT_NE(accept, nullptr);
    ClickAt(accept, accept->rect().center());
  }
};

TEST_F(QtRipplePlotsTest, CtrlF1AndCtrlF9ShowThePlotsAndTheTable) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto shots = std::make_shared<std::vector<QImage>>();
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [shots] {
    shots->push_back(Shoot("ripple-before", frmGraph()));
    Key(Qt::Key_F1, Qt::ControlModifier);
  });
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [shots] {
    const QImage shot = Shoot("ripple-plot", frmGraph());
    EXPECT_TRUE(NotBlank(shot));
    EXPECT_NE(shot, shots->front());
    shots->push_back(shot);
    EXPECT_TRUE(Shown(frmGraph().lstMult));
    EXPECT_EQ(frmGraph().lstMult.List(0), "Frequencies:");
    EXPECT_FALSE(Shown(frmGraph().fmeIRip));
    Key(Qt::Key_F9, Qt::ControlModifier);
  });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    EXPECT_TRUE(lunor::RipTableShown);
    EXPECT_TRUE(NotBlank(Shoot("ripple-table", frmGraph())));
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "500 mA");
    TypeInto(frmGraph().cmbF(1), "");  // leaving the current box evaluates it
  });
  person.Then("the row's power", [] { return NoBox() && Shown(frmGraph().txtPwr(0)); }, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f);
    EXPECT_FLOAT_EQ(lunor::RipCurr(0), 0.5f);
    EXPECT_TRUE(Shown(frmGraph().txtTotPwr));
    EXPECT_EQ(frmGraph().ckFq(0).Value(), vb::vbChecked);
    Click(frmGraph().cmdContRip);
  });
  person.Then("combined ripple plot",
              [] { return NoBox() && lunor::PlotType == "iRipple" && Shown(frmGraph().fmeCurr); },
              [shots] {
                EXPECT_FALSE(Shown(frmGraph().fmeIRip));
                const QImage shot = Shoot("ripple-combined", frmGraph());
                EXPECT_TRUE(NotBlank(shot));
                EXPECT_NE(shot, shots->back());
                EXPECT_TRUE(Shown(frmGraph().txtCurrF(0)));
                EXPECT_EQ(frmGraph().txtCurrF(0).Text(), "100 kHz");
                EXPECT_FALSE(Shown(frmGraph().txtCurrF(1)));
                Key(Qt::Key_X, Qt::ControlModifier);
              });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// By the keyboard alone: the single-frequency plot's cursor keys work as soon as the plot is
// shown, its read-out gives a current; the table takes the README's "1 MHz" as typed, capital
// and all, without the window acting on the keys.
TEST_F(QtRipplePlotsTest, TheRipplePlotsKeysAndTheTablesTypingByKeyboardAlone) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto before = std::make_shared<std::string>();
  Person person;
  person.Then("graph on screen", [] { return HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_F1, Qt::ControlModifier); });
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [before] {
    EXPECT_TRUE(frmGraph().monFreq.Caption().ends_with("A")) << frmGraph().monFreq.Caption();
    *before = frmGraph().monFreq.Caption();
    Type(Qt::Key_Right, Qt::ControlModifier);  // a decade
  });
  person.Then("cursor moved", [before] { return frmGraph().monFreq.Caption() != *before; },
              [before] {
                EXPECT_TRUE(frmGraph().monFreq.Caption().ends_with("A"))
                    << frmGraph().monFreq.Caption();
                *before = frmGraph().monFreq.Caption();
                Type(Qt::Key_Right);
              });
  person.Then("a step right", [before] { return frmGraph().monFreq.Caption() != *before; },
              [] { Type(Qt::Key_Down); });
  person.Then("next frequency", [] { return lunor::RipSel == 2; }, [] { Type(Qt::Key_Up); });
  person.Then("first frequency", [] { return lunor::RipSel == 1; },
              [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    TypeInto(frmGraph().cmbF(0), "1 MHz");
    TypeInto(frmGraph().cmbI(0), "100 mA");
    TypeInto(frmGraph().cmbF(1), "");
  });
  person.Then("the row's power", [] { return NoBox() && Shown(frmGraph().txtPwr(0)); }, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e6f);
    EXPECT_FLOAT_EQ(lunor::RipCurr(0), 0.1f);
    EXPECT_EQ(frmGraph().cmbF(0).Text(), "1 MHz");
    EXPECT_FALSE(OnScreen(lunor::frmPlots()));
    Type(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

TEST_F(QtRipplePlotsTest, TheTablesButtonsUnderThePointer) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string saved = folder_.string() + "/group.FqCurr";
  auto total = std::make_shared<std::string>();
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); },
              [] { Key(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    EXPECT_FALSE(frmGraph().cmdSave.Enabled());
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "500 mA");
    TypeInto(frmGraph().cmbF(1), "1 MHz");
    TypeInto(frmGraph().cmbI(1), "200 mA");
    TypeInto(frmGraph().cmbF(2), "");
  });
  person.Then("two rows counted",
              [] { return NoBox() && Shown(frmGraph().txtPwr(0)) && Shown(frmGraph().txtPwr(1)); },
              [total] {
                *total = frmGraph().txtTotPwr.Text();
                EXPECT_EQ(frmGraph().ckFq(1).Value(), vb::vbChecked);
                Click(frmGraph().ckFq(1));
              });
  person.Then("row 2 unticked", [] { return frmGraph().ckFq(1).Value() == vb::vbUnchecked; },
              [total] {
                // Only row 1's power is left in the total.
                EXPECT_NE(frmGraph().txtTotPwr.Text(), *total);
                EXPECT_EQ(frmGraph().txtTotPwr.Text(), frmGraph().txtPwr(0).Text());
                Click(frmGraph().cmdClr(1));
              });
  person.Then("colour dialog", [] { return OpenDialog<QColorDialog>() != nullptr; }, [] {
    QColorDialog* dialog = OpenDialog<QColorDialog>();
    QLineEdit* html = nullptr;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
      if (edit->text().startsWith('#')) html = edit;
    }
    TypeAndAccept(dialog, html, "#00ff00");
  });
  person.Then("row 2's colour",
              [] { return !OpenDialog<QColorDialog>() && frmGraph().cmdClr(1).BackColor() != 0xFF; },
              [] {
                EXPECT_EQ(frmGraph().cmdClr(1).BackColor(), 0x00FF00);
                EXPECT_TRUE(frmGraph().cmdSave.Enabled());  // typing in the boxes enabled it
                Click(frmGraph().cmdSave);
              });
  // The dialog opens in the program folder and adds the extension to the name typed.
  person.Then("save dialog", [] { return OpenDialog<QFileDialog>() != nullptr; }, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "group");
  });
  person.Then("saved", [saved] { return !OpenDialog<QFileDialog>() && NoBox() &&
                                        std::filesystem::exists(saved); },
              [saved] {
                EXPECT_FALSE(frmGraph().cmdSave.Enabled());
                const std::string text = vb::ReadAllText(saved);
                // Row 1 as it was entered: 100 kHz, 0.5 A, ticked.
                const std::string first = text.substr(0, text.find("\r\n"));
                const std::size_t c1 = first.find(',');
                const std::size_t c2 = first.find(',', c1 + 1);
                ASSERT_NE(c2, std::string::npos) << first;
                EXPECT_DOUBLE_EQ(std::stod(first.substr(0, c1)), 1e5) << first;
                EXPECT_DOUBLE_EQ(std::stod(first.substr(c1 + 1, c2 - c1 - 1)), 0.5) << first;
                EXPECT_EQ(first.substr(c2), ",1") << first;
                Click(frmGraph().cmdLoad);
              });
  // Loaded back, the group's rows are ticked as they were saved: row 2 stays out of the total,
  // and the rows never entered stay empty.
  person.Then("open dialog", [] { return OpenDialog<QFileDialog>() != nullptr; }, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "group.FqCurr");
  });
  person.Then("loaded", [] { return !OpenDialog<QFileDialog>() && NoBox(); }, [] {
    EXPECT_EQ(frmGraph().ckFq(0).Value(), vb::vbChecked);
    EXPECT_EQ(frmGraph().ckFq(1).Value(), vb::vbUnchecked);
    EXPECT_EQ(frmGraph().txtTotPwr.Text(), frmGraph().txtPwr(0).Text());
    for (vb::Integer i = 2; i <= 9; ++i) {
      EXPECT_EQ(frmGraph().ckFq(i).Value(), vb::vbUnchecked) << i;
      EXPECT_FALSE(Shown(frmGraph().txtPwr(i))) << i;
      EXPECT_EQ(frmGraph().cmbI(i).Text(), "") << i;
    }
    Click(frmGraph().cmdDisclaimer);
  });
  person.Then("disclaimer", [] { return OnScreen(lunor::frmMsg()); }, [] {
    EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "HIDE Disclaimer");
    Click(frmGraph().cmdDisclaimer);
  });
  person.Then("disclaimer hidden", [] { return !OnScreen(lunor::frmMsg()); }, [] {
    EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "NOTE: Disclaimer");
    Click(frmGraph().cmdQuitRip);
  });
  person.Then("table closed", [] { return !Shown(frmGraph().fmeIRip); }, [] {
    EXPECT_FALSE(lunor::RipTableShown);
    Key(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The colour buttons wear their rows' line colours, and the colour just picked, as a person
// sees them on screen.
TEST_F(QtRipplePlotsTest, TheColourButtonsShowTheirRowsColours) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); },
              [] { Key(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    for (vb::Integer i = 0; i <= 9; ++i) {
      EXPECT_TRUE(Wears(frmGraph().cmdClr(i), frmGraph().cmdClr(i).BackColor())) << "row " << i + 1;
    }
    Click(frmGraph().cmdClr(2));
  });
  person.Then("colour dialog", [] { return OpenDialog<QColorDialog>() != nullptr; }, [] {
    QColorDialog* dialog = OpenDialog<QColorDialog>();
    QLineEdit* html = nullptr;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
      if (edit->text().startsWith('#')) html = edit;
    }
    TypeAndAccept(dialog, html, "#c08000");
  });
  person.Then("row 3's colour", [] { return !OpenDialog<QColorDialog>() && NoBox(); }, [] {
    EXPECT_EQ(frmGraph().cmdClr(2).BackColor(), 0x0080C0);
    EXPECT_TRUE(Wears(frmGraph().cmdClr(2), 0x0080C0));
    Shoot("ripple-colour-buttons", frmGraph());
    Click(frmGraph().cmdQuitRip);
  });
  person.Then("table closed", [] { return !Shown(frmGraph().fmeIRip); },
              [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Tab walks the table row by row: a row's frequency box, its current box, then the next row's
// frequency box.
TEST_F(QtRipplePlotsTest, TabRunsRowByRowThroughTheEntries) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); },
              [] { Key(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); },
              [] { TypeInto(frmGraph().cmbF(0), "100 kHz"); });
  const auto walk = [&person](vb::ComboBox& (*box)(), const char* name) {
    person.Then(std::string("keyboard in ") + name, [box] { return NoBox() && HasFocus(box()); },
                [] { Type(Qt::Key_Tab); });
  };
  walk([]() -> vb::ComboBox& { return frmGraph().cmbF(0); }, "row 1's frequency");
  walk([]() -> vb::ComboBox& { return frmGraph().cmbI(0); }, "row 1's current");
  walk([]() -> vb::ComboBox& { return frmGraph().cmbF(1); }, "row 2's frequency");
  walk([]() -> vb::ComboBox& { return frmGraph().cmbI(1); }, "row 2's current");
  person.Then("row 3's frequency", [] { return NoBox() && HasFocus(frmGraph().cmbF(2)); }, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The single-frequency plot's list and the table's rows are kept apart: rows picked from the
// table's lists leave the list of the single-frequency plot as it was. Rows never saved can be
// saved when the table is shown again from the combined plot.
TEST_F(QtRipplePlotsTest, TheTableLeavesTheSingleFrequencyListAlone) {
  Accept();
  vb::App::SetCommandLine({"W610A475M004AT"});
  const std::string saved = folder_.string() + "/picked.FqCurr";
  auto legend = std::make_shared<std::vector<std::string>>();
  Person person;
  person.Then("graph on screen", [] { return HasKeyboard(frmGraph()) && NoBox(); },
              [] { Type(Qt::Key_F1, Qt::ControlModifier); });
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [legend] {
    *legend = Entries(frmGraph().lstMult);
    ASSERT_GE(legend->size(), 3u);
    EXPECT_EQ((*legend)[1], "1.000 kHz");
    Type(Qt::Key_F9, Qt::ControlModifier);
  });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); },
              [] { EXPECT_FALSE(frmGraph().cmdSave.Enabled()); });
  PickFromList(person, [] () -> vb::ComboBox& { return frmGraph().cmbF(0); },
               lunor::FormatFrequencyShort(1e5f, " "));
  PickFromList(person, [] () -> vb::ComboBox& { return frmGraph().cmbI(0); },
               lunor::FormatCurrent(0.24f, " "));
  PickFromList(person, [] () -> vb::ComboBox& { return frmGraph().cmbF(1); },
               lunor::FormatFrequencyShort(1e6f, " "));
  PickFromList(person, [] () -> vb::ComboBox& { return frmGraph().cmbI(1); },
               lunor::FormatCurrent(0.1f, " "));
  person.Then("rows picked", [] { return NoBox() && !PopupOpen(); },
              [] { TypeInto(frmGraph().cmbF(2), ""); });
  person.Then("two rows", [] { return NoBox() && Shown(frmGraph().txtPwr(1)); }, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f);
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(1), 1e6f);
    EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.1f);
    Click(frmGraph().cmdContRip);
  });
  person.Then("combined plot", [] { return NoBox() && lunor::PlotType == "iRipple"; },
              [] { Type(Qt::Key_F, Qt::ControlModifier); });  // "Change FrqCurr"
  person.Then("table shown again", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    EXPECT_TRUE(frmGraph().cmdSave.Enabled());  // the rows were never saved
    Click(frmGraph().cmdSave);
  });
  person.Then("save dialog", [] { return OpenDialog<QFileDialog>() != nullptr; }, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "picked");
  });
  person.Then("saved", [saved] {
    return !OpenDialog<QFileDialog>() && NoBox() && std::filesystem::exists(saved);
  }, [saved] {
    EXPECT_FALSE(frmGraph().cmdSave.Enabled());
    const std::string text = vb::ReadAllText(saved);
    const std::string second = text.substr(text.find("\r\n") + 2);
    EXPECT_DOUBLE_EQ(std::stod(second.substr(0, second.find(','))), 1e6) << text;
    Click(frmGraph().cmdQuitRip);
  });
  person.Then("table closed", [] { return !Shown(frmGraph().fmeIRip); },
              [] { Type(Qt::Key_F1, Qt::ControlModifier); });
  person.Then("ripple plot again", [] { return NoBox() && lunor::PlotType == "Ripple"; },
              [legend] {
                EXPECT_EQ(Entries(frmGraph().lstMult), *legend);
                EXPECT_FLOAT_EQ(lunor::RipFreq(1), 1e3f);
                EXPECT_EQ(frmGraph().lblFreq.Caption(), "1kHz ARMS");
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}


// What "&Save Entries" offers is what a person typed and did not save, and only that asks
// "Entries not saved!": the first Ctrl+F9 of a session, the program folder holding a saved
// group, offers the group at once over rows never entered; Load Other Group and reopening the
// table over rows loaded or saved offer it at once too.
TEST_F(QtRipplePlotsTest, OnlyEntriesTypedAndNotSavedAskBeforeAGroupIsOffered) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string grpB = folder_.string() + "/grpB.FqCurr";
  // Rows 1 and 2 saved in an earlier session: 100 kHz, 500 mA; 1 MHz, 200 mA.
  std::string group = "100000,0.5,1\r\n1000000,0.2,1\r\n";
  for (int row = 3; row <= 10; ++row) group += "0,0,0\r\n";
  vb::WriteAllText(vb::OutputPath(folder_.string() + "/grpA.FqCurr"), group);
  const auto openDialog = [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    return dialog && dialog->acceptMode() == QFileDialog::AcceptOpen ? dialog : nullptr;
  };
  const auto cancel = [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QAbstractButton* cancelButton = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancelButton, nullptr);
    ClickAt(cancelButton, cancelButton->rect().center());
  };
  const auto tableShown = [] {
    return NoBox() && !OpenDialog<QFileDialog>() && Shown(frmGraph().fmeIRip);
  };
  // A question on the way fails the road where it comes ("the program asked").
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("the first opening offers grpA at once", openDialog, cancel);
  person.Then("the table over rows never entered", tableShown, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 0);
    EXPECT_EQ(frmGraph().cmbF(0).Text(), "");
    EXPECT_FALSE(Shown(frmGraph().txtPwr(0)));
    EXPECT_FALSE(frmGraph().cmdSave.Enabled()) << "nothing to save";
    Click(frmGraph().cmdLoad);
  });
  person.Then("Load Other Group offers grpA at once", openDialog, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "grpA.FqCurr");
  });
  person.Then("grpA loaded", [tableShown] { return tableShown() && lunor::RipRowFreq(1) > 0; }, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(1), 1e6f);
    EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.2f);
    EXPECT_FALSE(frmGraph().cmdSave.Enabled()) << "as loaded";
    Type(Qt::Key_Q, Qt::AltModifier);  // "&Quit" the table
  });
  person.Then("the graph with the keyboard, the table closed", [] {
    return NoBox() && !Shown(frmGraph().fmeIRip) && HasKeyboard(frmGraph());
  }, [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("reopened over the group loaded, grpA offered at once", openDialog, cancel);
  person.Then("the table with grpA's rows", tableShown, [] {
    EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.2f);
    EXPECT_FALSE(frmGraph().cmdSave.Enabled());
    TypeInto(frmGraph().cmbI(1), "300 mA");
    EXPECT_TRUE(frmGraph().cmdSave.Enabled()) << "typing offers the save";
    Click(frmGraph().cmdSave);
  });
  person.Then("save dialog", [] { return OpenDialog<QFileDialog>() != nullptr && NoBox(); }, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "grpB");
  });
  person.Then("grpB saved", [grpB, tableShown] { return tableShown() && std::filesystem::exists(grpB); },
              [] {
                EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.3f);
                EXPECT_FALSE(frmGraph().cmdSave.Enabled()) << "saved";
                Type(Qt::Key_Q, Qt::AltModifier);
              });
  person.Then("the table closed again", [] {
    return NoBox() && !Shown(frmGraph().fmeIRip) && HasKeyboard(frmGraph());
  }, [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("reopened over the rows saved, a group offered at once", openDialog, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "grpA.FqCurr");
  });
  person.Then("grpA in their place", [tableShown] { return tableShown() && lunor::RipCurr(1) < 0.25f; },
              [] {
                EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.2f);
                EXPECT_EQ(frmGraph().cmbI(1).Text(), lunor::FormatCurrent(0.2f, " "));
                EXPECT_FALSE(frmGraph().cmdSave.Enabled());
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The table opened again (Ctrl+F9) over rows changed and not saved asks before a saved group
// takes their place, as "Load Other Group" does: two rows saved as grpA, row 2's current changed
// to 300 mA, the table left with Alt+Q and opened again. Yes saves the rows first (as grpB), then
// grpA is loaded; No loads grpA over them; Cancel keeps them and offers no group.
struct ReopenCase {
  const char* name;
  QMessageBox::StandardButton answer;
};

class QtRippleReopenTest : public QtRipplePlotsTest,
                           public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(QtRippleReopenTest, ReopeningOverUnsavedRowsAsksFirst) {
  const ReopenCase c = GetParam();
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string grpA = folder_.string() + "/grpA.FqCurr";
  const std::string grpB = folder_.string() + "/grpB.FqCurr";
  // The second line of a saved group: row 2's frequency and current.
  const auto row2 = [](const std::string& path) {
    const std::string text = vb::ReadAllText(path);
    const std::string line = text.substr(text.find("\r\n") + 2);
    const std::size_t comma = line.find(',');
    return std::pair{std::stod(line.substr(0, comma)),
                     std::stod(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1))};
  };
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "500 mA");
    TypeInto(frmGraph().cmbF(1), "1 MHz");
    TypeInto(frmGraph().cmbI(1), "200 mA");
    Click(frmGraph().cmdSave);
  });
  person.Then("save dialog", [] { return OpenDialog<QFileDialog>() != nullptr; }, [] {
    QFileDialog* dialog = OpenDialog<QFileDialog>();
    TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "grpA");
  });
  person.Then("grpA saved", [grpA] {
    return !OpenDialog<QFileDialog>() && NoBox() && std::filesystem::exists(grpA);
  }, [grpA, row2] {
    EXPECT_DOUBLE_EQ(row2(grpA).first, 1e6);
    EXPECT_DOUBLE_EQ(row2(grpA).second, 0.2);
    EXPECT_FALSE(frmGraph().cmdSave.Enabled());
    TypeInto(frmGraph().cmbI(1), "300 mA");
  });
  person.Then("300 mA typed", [] { return HasFocus(frmGraph().cmbI(1)); },
              [] { Type(Qt::Key_Q, Qt::AltModifier); });  // "&Quit" the table
  person.Then("table closed, the graph with the keyboard", [] {
    return NoBox() && !Shown(frmGraph().fmeIRip) && HasKeyboard(frmGraph());
  }, [] {
    EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.3f);  // leaving the box took it
    Type(Qt::Key_F9, Qt::ControlModifier);
  });
  person.ThenAnswer("the question", [] { return OpenBox() != nullptr && ModalHasKeyboard(); },
                    [c] {
                      EXPECT_EQ(OpenBox()->windowTitle(), "Entries not saved!");
                      Answer(c.answer);
                    });
  if (c.answer == QMessageBox::Yes) {
    person.Then("save dialog for the changed rows",
                [] { return OpenDialog<QFileDialog>() != nullptr && NoBox(); }, [] {
                  QFileDialog* dialog = OpenDialog<QFileDialog>();
                  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
                  TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "grpB");
                });
  }
  if (c.answer != QMessageBox::Cancel) {
    person.Then("open dialog", [grpB, c] {
      QFileDialog* dialog = OpenDialog<QFileDialog>();
      return dialog && dialog->acceptMode() == QFileDialog::AcceptOpen &&
             (c.answer != QMessageBox::Yes || std::filesystem::exists(grpB));
    }, [] {
      QFileDialog* dialog = OpenDialog<QFileDialog>();
      TypeAndAccept(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), "grpA.FqCurr");
    });
  }
  person.Then("the table again",
              [] { return NoBox() && !OpenDialog<QFileDialog>() && Shown(frmGraph().fmeIRip); },
              [c, grpB, row2] {
                const lunor::frmGraphForm& g = frmGraph();
                EXPECT_FLOAT_EQ(lunor::RipRowFreq(1), 1e6f);
                if (c.answer == QMessageBox::Cancel) {
                  EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.3f);
                  EXPECT_EQ(g.cmbI(1).Text(), "300 mA");
                  EXPECT_TRUE(g.cmdSave.Enabled()) << "still unsaved";
                } else {
                  EXPECT_FLOAT_EQ(lunor::RipCurr(1), 0.2f);  // grpA's
                  EXPECT_EQ(g.cmbI(1).Text(), lunor::FormatCurrent(0.2f, " "));
                  EXPECT_FALSE(g.cmdSave.Enabled());
                }
                EXPECT_EQ(std::filesystem::exists(grpB), c.answer == QMessageBox::Yes);
                if (c.answer == QMessageBox::Yes) {
                  EXPECT_DOUBLE_EQ(row2(grpB).first, 1e6);
                  EXPECT_DOUBLE_EQ(row2(grpB).second, 0.3);
                }
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

const ReopenCase kReopenCases[] = {
    {"Yes", QMessageBox::Yes},
    {"No", QMessageBox::No},
    {"Cancel", QMessageBox::Cancel},
};

INSTANTIATE_TEST_SUITE_P(Answers, QtRippleReopenTest, ::testing::ValuesIn(kReopenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table opened again after the sweep changed under its rows, on the roads that change it:
// Frequency Range (a start raised above a row, a stop lowered below one), by the mouse and by
// keys, and Choose Another bringing a part swept from 100 kHz, over a ceramic, a tantalum and a
// film part, and a plot of two families, each leading. The row the sweep no longer holds is
// told as the table opens, naming the row and the sweep's end, and shows no power (never the
// power of the sweep's end, nor what it showed before). "&Continue" leaves the row's frequency
// box untouched: the row is told again, nothing is drawn, and the keyboard goes back to the
// box. A new frequency typed there outside the sweep is pulled to the sweep's end with its
// message; the combined plot then shows the row at that frequency, its power that frequency's
// own.
struct SweepRoad {
  const char* name;
  const char* part;
  const char* frequency;  // row 1, typed on the first plot
  const char* current;
  bool byKeys;            // menus, dialogs, buttons and boxes by keys, else by the mouse
  void (*change)(Person&, bool byKeys);
  float start, stop;      // the sweep after the change
  const char* told;       // the message of the opening, in part
  const char* title;
  const char* pulled;     // the title of the entry's message, the row pulled to the sweep's end
  const char* retyped;    // a new frequency typed into row 1, also outside the sweep
  int select = 0;         // the legend's entry clicked first (0: the part selected at the start)
};

void PrintTo(const SweepRoad& r, std::ostream* out) { *out << r.name; }

class QtRippleSweepTest : public PartWindowRoadTest,
                          public ::testing::WithParamInterface<SweepRoad> {
public:
  static bool Shown(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget && widget->isVisible();
  }
  static bool InBox(vb::Control& control) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = WidgetOf(control);
    return focus && widget && (focus == widget || widget->isAncestorOf(focus));
  }
  static bool TableShown() { return NoBox() && Shown(frmGraph().fmeIRip); }
  // The message box on screen has this title and holds this text; OK by Return or the mouse.
  static void Told(const std::string& title, const std::string& text, bool byKeys) {
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), title);
    EXPECT_NE(OpenBox()->text().toStdString().find(text), std::string::npos)
        << OpenBox()->text().toStdString();
    if (byKeys) {
      Type(Qt::Key_Return);
    } else {
      Answer(QMessageBox::Ok);
    }
  }
  // Row 1 shows no power, is not ticked and counts in no total.
  static void RowWithoutPower() {
    lunor::frmGraphForm& g = frmGraph();
    EXPECT_FALSE(Shown(g.txtPwr(0))) << g.txtPwr(0).Text();
    EXPECT_EQ(g.ckFq(0).Value(), vb::vbUnchecked);
    EXPECT_FALSE(Shown(g.txtTotPwr)) << g.txtTotPwr.Text();
    EXPECT_EQ(lunor::RipPower(0), 0);
  }

  static void OpenTable(bool byKeys) {
    if (byKeys) {
      Type(Qt::Key_F9, Qt::ControlModifier);
    } else {
      ChooseMenuOf(frmGraph(), frmGraph().mnuCHange, frmGraph().mnuPlotRipAtFreqs);
    }
  }
  static void Continue(bool byKeys) {
    if (byKeys) {
      Type(Qt::Key_C, Qt::AltModifier);
    } else {
      Click(frmGraph().cmdContRip);
    }
  }
  // Row 1's frequency and current typed, the current box left for row 2.
  static void TypeRow(bool byKeys, const std::string& frequency, const std::string& current) {
    if (byKeys) {
      Retype(QString::fromStdString(frequency));
      Type(Qt::Key_Tab);
      Retype(QString::fromStdString(current));
      Type(Qt::Key_Tab);
    } else {
      TypeInto(frmGraph().cmbF(0), QString::fromStdString(frequency));
      TypeInto(frmGraph().cmbI(0), QString::fromStdString(current));
      TypeInto(frmGraph().cmbF(1), "");
    }
  }

  // Frequency Range: by the mouse the options clicked, by keys the start moved down `startDown`
  // times and the stop up `stopUp` times (Tab between them), then Return.
  template <int startOption, int stopOption, int startDown, int stopUp>
  static void Range(Person& person, bool byKeys) {
    person.Then("the graph, for the frequency range", GraphReady, [byKeys] {
      if (byKeys) {
        Type(Qt::Key_F, Qt::ControlModifier);
      } else {
        ChooseMenuOf(frmGraph(), frmGraph().mnuCHange, frmGraph().mnuFreqRnge);
      }
    });
    person.Then("the frequency range with the keyboard",
                [] { return NoBox() && HasKeyboard(lunor::frmFreqRange()); }, [byKeys] {
                  lunor::frmFreqRangeForm& range = lunor::frmFreqRange();
                  if (byKeys) {
                    for (int i = 0; i < startDown; ++i) Type(Qt::Key_Down);
                    Type(Qt::Key_Tab);
                    for (int i = 0; i < stopUp; ++i) Type(Qt::Key_Up);
                    Type(Qt::Key_R, Qt::AltModifier);
                  } else {
                    // The stop first: a start six decades below the stop shown asks first.
                    Click(range.HiF(stopOption));
                    Click(range.LowF(startOption));
                    Click(range.cmdReturn);
                  }
                });
    UntilGraph(person, "the graph swept anew", [] { return !OnScreen(lunor::frmFreqRange()); });
  }
  // Choose Another (F5 or the File menu), then a part swept from 100 kHz typed into the
  // chooser's box: a C0G part below 1000 pF.
  static void ChooseAnother(Person& person, bool byKeys) {
    person.Then("the graph, to choose another", GraphReady, [byKeys] {
      if (byKeys) {
        Type(Qt::Key_F5);
      } else {
        ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuRunAnother);
      }
    });
    person.Then("the chooser", ChooserReady, [] { TypeIntoTheBox("C0402H100J3GAC"); });
    UntilGraph(person, "the graph of the part swept from 100 kHz",
               [] { return lunor::PN(1) == "C0402H100J3GAC"; });
  }
};

TEST_P(QtRippleSweepTest, ARowTheSweepNoLongerHoldsIsToldAndShowsNoPower) {
  const SweepRoad r = GetParam();
  Accept();
  std::vector<std::string> parts;
  std::stringstream words(r.part);
  for (std::string w; words >> w;) parts.push_back(w);
  vb::App::SetCommandLine(parts);
  const bool keys = r.byKeys;
  Person person;
  UntilGraph(person, "the graph of the part", [] { return true; });
  if (r.select > 0) {
    person.Then("the graph, for the legend", GraphReady,
                [r] { ClickEntry(frmGraph().lstMult, r.select); });
    person.Then("the part selected", [r] { return GraphReady() && lunor::PcSel == r.select; },
                [] {});
  }
  person.Then("the graph, for the table", GraphReady, [keys] { OpenTable(keys); });
  person.Then("the table with the keyboard in row 1",
              [] { return TableShown() && InBox(frmGraph().cmbF(0)); },
              [r] { TypeRow(r.byKeys, r.frequency, r.current); });
  person.Then("row 1's power", [] { return TableShown() && Shown(frmGraph().txtPwr(0)); },
              [keys] { Continue(keys); });
  person.Then("the combined plot", [] { return NoBox() && lunor::PlotType == "iRipple"; },
              [keys] {
                if (keys) {
                  Type(Qt::Key_Z, Qt::ControlModifier);
                } else {
                  ChooseMenuOf(frmGraph(), frmGraph().mnuCHange, frmGraph().mnuPlotZR);
                }
              });
  UntilGraph(person, "the impedance plot", [] { return lunor::PlotType == "ZR"; });
  r.change(person, keys);
  person.Then("the new sweep", GraphReady, [r, keys] {
    EXPECT_FLOAT_EQ(lunor::Freq(0), r.start);
    EXPECT_FLOAT_EQ(lunor::Freq(lunor::LastPt), r.stop);
    OpenTable(keys);
  });
  const auto told = [r, keys] { Told(r.title, r.told, keys); };
  person.ThenAnswer("row 1 told as the table opens",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, told);
  person.Then("the table, row 1 without power", [] { return TableShown(); }, [keys] {
    RowWithoutPower();
    Continue(keys);
  });
  // Continue over the untouched row tells it again and draws nothing; the keyboard goes back
  // to the row's frequency box.
  person.ThenAnswer("row 1 told again by Continue",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, told);
  person.Then("the table again, the keyboard in row 1",
              [] { return TableShown() && InBox(frmGraph().cmbF(0)); },
              [r] {
                RowWithoutPower();
                EXPECT_NE(lunor::PlotType, "iRipple");
                EXPECT_EQ(frmGraph().cmbF(0).Text(), r.frequency);
                // A new frequency, also outside the sweep, typed and left.
                if (r.byKeys) {
                  Retype(QString::fromUtf8(r.retyped));
                  Type(Qt::Key_Tab);
                } else {
                  TypeInto(frmGraph().cmbF(0), QString::fromUtf8(r.retyped));
                  TypeInto(frmGraph().cmbF(1), "");
                }
              });
  person.ThenAnswer("row 1 pulled to the sweep's end as its box is left",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, [r, keys] {
                      const float end = r.pulled == std::string("Frequency too Low!") ? r.start
                                                                                       : r.stop;
                      EXPECT_EQ(OpenBox()->windowTitle().toStdString(), r.pulled);
                      EXPECT_NE(OpenBox()->text().toStdString().find(
                                    "Program will change set frequency to " +
                                    lunor::FormatFrequencyShort(end, " ") + "."),
                                std::string::npos)
                          << OpenBox()->text().toStdString();
                      if (keys) {
                        Type(Qt::Key_Return);
                      } else {
                        Answer(QMessageBox::Ok);
                      }
                    });
  person.Then("the table, row 1 at the sweep's end", [] { return TableShown(); },
              [keys] { Continue(keys); });
  person.Then("the combined plot of the row at the sweep's end",
              [] { return NoBox() && lunor::PlotType == "iRipple" && Shown(frmGraph().fmeCurr); },
              [r] {
                // The row's frequency is the one its box shows, and its power that frequency's
                // own: I² times the ESR of the sweep's point there.
                const vb::Single f = lunor::RipRowFreq(0);
                EXPECT_TRUE(f == r.start || f == r.stop) << f;
                EXPECT_EQ(frmGraph().cmbF(0).Text(), lunor::FormatFrequencyShort(f, " "));
                const vb::Integer k = f == lunor::Freq(0) ? 0 : lunor::LastPt;
                ASSERT_EQ(lunor::Freq(k), f);
                const vb::Single I = lunor::RipCurr(0);
                const vb::Single power = static_cast<vb::Single>(
                    static_cast<double>(I) * I * lunor::EsrCurve(lunor::PcSel, k));
                EXPECT_FLOAT_EQ(lunor::RipPower(0), power);
                EXPECT_EQ(frmGraph().txtPwr(0).Text(), lunor::FormatEngSep(power, " ") + "W");
              });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Roads, QtRippleSweepTest,
    ::testing::Values(
        // The road: 1 kHz on an X7R part, then 10 kHz to 100 MHz.
        SweepRoad{"CeramicStartRaisedByTheMouse", "C0805C104K5RAC", "1 kHz", "10 mA", false,
                  QtRippleSweepTest::Range<3, 6, 1, 0>, 1e4f, 1e8f,
                  "Row 1: 1.00 kHz, below 10.0 kHz, where the scan starts.", "Frequency too low!",
                  "Frequency too Low!", "2 kHz"},
        SweepRoad{"CeramicStartRaisedByKeys", "C0805C104K5RAC", "1 kHz", "10 mA", true,
                  QtRippleSweepTest::Range<3, 6, 1, 0>, 1e4f, 1e8f,
                  "Row 1: 1.00 kHz, below 10.0 kHz, where the scan starts.", "Frequency too low!",
                  "Frequency too Low!", "2 kHz"},
        SweepRoad{"TantalumStopLoweredByKeys", "W610D106M016AT", "5 MHz", "10 mA", true,
                  QtRippleSweepTest::Range<1, 4, 0, 1>, 100, 1e6f,
                  "Row 1: 5.00 MHz, above 1.00 MHz, where the scan stops.", "Frequency too high!",
                  "Frequency too High!", "2 MHz"},
        SweepRoad{"TantalumStopLoweredByTheMouse", "W610D106M016AT", "5 MHz", "10 mA", false,
                  QtRippleSweepTest::Range<1, 4, 0, 1>, 100, 1e6f,
                  "Row 1: 5.00 MHz, above 1.00 MHz, where the scan stops.", "Frequency too high!",
                  "Frequency too High!", "2 MHz"},
        SweepRoad{"FilmThenChooseAnotherByTheMouse", "YEX5.7_102K50", "1 kHz", "10 uA", false,
                  QtRippleSweepTest::ChooseAnother, 1e5f, 1e10f,
                  "Row 1: 1.00 kHz, below 100 kHz, where the scan starts.", "Frequency too low!",
                  "Frequency too Low!", "2 kHz"},
        SweepRoad{"CeramicThenChooseAnotherByKeys", "C0805C104K5RAC", "10 kHz", "10 uA", true,
                  QtRippleSweepTest::ChooseAnother, 1e5f, 1e10f,
                  "Row 1: 10.0 kHz, below 100 kHz, where the scan starts.", "Frequency too low!",
                  "Frequency too Low!", "20 kHz"},
        // Parts of two families on one plot, each leading, the range chosen for its own family:
        // 10 Hz to 100 kHz.
        SweepRoad{"TwoFamiliesTheCeramicPartSelected", "C0805C104K5RAC W848E106M016ZT",
                  "10 MHz", "10 mA", false, QtRippleSweepTest::Range<0, 3, 0, 0>, 10, 1e5f,
                  "Row 1: 10.0 MHz, above 100 kHz, where the scan stops.", "Frequency too high!",
                  "Frequency too High!", "200 kHz", 1},
        SweepRoad{"TwoFamiliesTantalumLeads", "W848E106M016ZT C0805C104K5RAC", "1 MHz", "10 mA",
                  false, QtRippleSweepTest::Range<0, 3, 0, 0>, 10, 1e5f,
                  "Row 1: 1.00 MHz, above 100 kHz, where the scan stops.", "Frequency too high!",
                  "Frequency too High!", "200 kHz", 1}),
    [](const ::testing::TestParamInfo<SweepRoad>& info) { return std::string(info.param.name); });

// A part taken far past its temperatures may have no ESR (a PPS film part at 200 degC: below zero
// over its whole sweep). A row left there says so under "Invalid Part Data!", naming the row, the
// frequency and the ESR, and shows no power; Continue says it cannot calculate the ripple current
// there and draws nothing, the table staying open over the impedance plot until Quit.
class QtRippleNoEsrTest : public PartWindowRoadTest, public ::testing::WithParamInterface<bool> {
public:
  using Table = QtRippleSweepTest;
  static bool TableShown() { return Table::TableShown(); }
};

TEST_P(QtRippleNoEsrTest, ARowWhereThePartHasNoEsrIsToldAndDrawsNothing) {
  const bool keys = GetParam();
  Accept();
  vb::App::SetCommandLine({"UEJ5.7_101J50"});
  Person person;
  UntilGraph(person, "the graph of the film part", [] { return true; });
  person.Then("the graph, for a custom temperature", GraphReady, [] {
    lunor::frmGraphForm& g = frmGraph();
    ChooseMenuOf(g, g.mnuTempAdj, g.mnuTempCk(3));
  });
  // The temperature asked, and the word that it lies outside the part's normal range.
  for (int i = 0; i < 3; ++i) {
    person.Then("the temperature asked, or a box on the way", [] {
      return OpenBox() != nullptr || InputBoxReady() || (GraphReady() && lunor::TempC(1) == 200);
    }, [] {
      if (OpenBox()) return Answer(QMessageBox::Ok);
      if (InputBoxReady()) return AnswerInputBox("200");
    });
  }
  auto esr = std::make_shared<float>(0.0f);
  person.Then("the graph at 200 degC", [] { return GraphReady() && lunor::TempC(1) == 200; },
              [keys, esr] {
                vb::Integer k = 0;
                while (k < lunor::LastPt && lunor::Freq(k) < 1e5f * 0.9999f) ++k;
                ASSERT_FLOAT_EQ(lunor::Freq(k), 1e5f);
                *esr = lunor::EsrCurve(lunor::PcSel, k);
                EXPECT_LT(*esr, 0);
                Table::OpenTable(keys);
              });
  person.Then("the table with the keyboard in row 1",
              [] { return TableShown() && Table::InBox(frmGraph().cmbF(0)); }, [keys] {
                if (keys) {
                  Retype("100 kHz");
                  Type(Qt::Key_Tab);
                  Retype("100 mA");
                } else {
                  TypeInto(frmGraph().cmbF(0), "100 kHz");
                  TypeInto(frmGraph().cmbI(0), "100 mA");
                }
              });
  person.Then("the row typed, to leave it", [] { return TableShown(); }, [keys] {
    if (keys) {
      Type(Qt::Key_Tab);
    } else {
      TypeInto(frmGraph().cmbF(1), "");
    }
  });
  person.ThenAnswer("the row told as it is left",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, [keys, esr] {
                      Table::Told("Invalid Part Data!",
                                  "Row 1: the part has no ESR at 100 kHz (" + vb::CStr(*esr) +
                                      " Ohms), so no power can be computed.",
                                  keys);
                    });
  person.Then("the table, row 1 without power", [] { return TableShown(); }, [keys] {
    Table::RowWithoutPower();
    Table::Continue(keys);
  });
  person.ThenAnswer("Continue says it cannot calculate there",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, [keys] {
                      Table::Told("Invalid Part Data!", "Cannot calculate the ripple current at ",
                                  keys);
                    });
  person.Then("the table still open, nothing drawn", [] { return TableShown(); },
              [keys] {
                Table::RowWithoutPower();
                EXPECT_EQ(lunor::PlotType, "ZR");
                EXPECT_FALSE(Table::Shown(frmGraph().fmeCurr));
                if (keys) {
                  Type(Qt::Key_Q, Qt::AltModifier);
                } else {
                  Click(frmGraph().cmdQuitRip);
                }
              });
  UntilGraph(person, "the impedance plot, the table closed", [] {
    return !Table::Shown(frmGraph().fmeIRip) && lunor::PlotType == "ZR";
  });
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(By, QtRippleNoEsrTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Keys" : "Mouse");
                         });

}  // namespace
}  // namespace qttest
