// A person's actions on the real widgets reach the model's handlers under the model's firing
// rules, and changes made by the program show on the widgets.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "qt_fixture.h"
#include "frontend/qt/Convert.h"

namespace qttest {
namespace {

using Log = std::vector<std::string>;

// The log without focus events (whether a shown window gave a control the focus first depends
// on the window system).
Log WithoutFocus(const Log& log) {
  // Only entries that end in "_GotFocus" are dropped. The rest keep their order, because callers
  // compare the result with an exact sequence.
  Log kept;
  for (const std::string& entry : log) {
    if (!entry.ends_with("_GotFocus")) kept.push_back(entry);
  }
  return kept;
}

class QtControlsTest : public FaceTest {};

TEST_F(QtControlsTest, ButtonClickRunsClickOnceAfterMouseDownAndUp) {
  DemoForm& form = ShownDemo();
  QTest::mouseClick(WidgetOf<QPushButton>(form.cmdGo), Qt::LeftButton);
  // The whole sequence is compared, so a second Click, or a Click that comes before MouseUp, fails
  // the test as surely as a missing one.
  EXPECT_EQ(WithoutFocus(form.log), (Log{"cmdGo_MouseDown", "cmdGo_MouseUp", "cmdGo_Click"}));
}

TEST_F(QtControlsTest, DisabledButtonTakesNoClick) {
  DemoForm& form = ShownDemo();
  form.cmdGo.SetEnabled(false);
  QTest::mouseClick(WidgetOf<QPushButton>(form.cmdGo), Qt::LeftButton);
  // An empty log asks for more than a missing Click: a disabled button must not raise MouseDown or
  // MouseUp either.
  EXPECT_TRUE(WithoutFocus(form.log).empty());
}

TEST_F(QtControlsTest, OptionClickSelectsItAndClearsItsSiblings) {
  DemoForm& form = ShownDemo();
  // The program selects option 0 first so that the click on option 2 has a sibling to clear. The
  // log is emptied afterwards, so that only what the mouse causes is counted.
  form.opt(0).SetValue(true);
  form.log.clear();
  auto* third = WidgetOf<QRadioButton>(form.opt(2));
  QTest::mouseClick(third, Qt::LeftButton);
  EXPECT_TRUE(form.opt(2).Value());
  EXPECT_FALSE(form.opt(0).Value());
  EXPECT_FALSE(WidgetOf<QRadioButton>(form.opt(0))->isChecked());
  EXPECT_TRUE(third->isChecked());
  // Clicking the selected option raises nothing, and it stays selected on screen too.
  QTest::mouseClick(third, Qt::LeftButton);
  EXPECT_TRUE(third->isChecked());
  // One entry has to cover both clicks: the first click on option 2 logs "opt_Click 2" and the
  // second adds nothing.
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "opt_Click 2"), 1);
}

TEST_F(QtControlsTest, CheckBoxClickTogglesTheModelValue) {
  DemoForm& form = ShownDemo();
  form.chk.SetValue(vb::vbGrayed);
  form.log.clear();
  auto* box = WidgetOf<QCheckBox>(form.chk);
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  // A tristate QCheckBox left to itself goes from partially checked to checked. The unticked state
  // expected here therefore has to come from the model's rule and be put back on the widget.
  QTest::mouseClick(box, Qt::LeftButton);  // grayed becomes unticked
  EXPECT_EQ(form.chk.Value(), vb::vbUnchecked);
  EXPECT_EQ(box->checkState(), Qt::Unchecked);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(form.chk.Value(), vb::vbChecked);
  EXPECT_EQ(box->checkState(), Qt::Checked);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "chk_Click"), 2);
}

TEST_F(QtControlsTest, TypingInATextBoxRaisesChangePerCharacter) {
  DemoForm& form = ShownDemo();
  auto* edit = WidgetOf<QLineEdit>(form.txt);
  QTest::keyClicks(edit, "4.7");
  EXPECT_EQ(form.txt.Text(), "4.7");
  // The log also holds other events of the text box, so the Change entries are picked out. Each
  // carries the text as it stood when the event ran, which is why "4.7" must give three entries
  // that grow by one character.
  const Log changes = [&] {
    Log found;
    for (const std::string& entry : form.log) {
      if (entry.starts_with("txt_Change")) found.push_back(entry);
    }
    return found;
  }();
  EXPECT_EQ(changes, (Log{"txt_Change 4", "txt_Change 4.", "txt_Change 4.7"}));
}

TEST_F(QtControlsTest, TextCutToMaxLengthShowsTheModelText) {
  DemoForm& form = ShownDemo();
  // The order matters: the model's limit is set first and the widget's is raised after it, so the
  // widget accepts all of "12345". The cut to "123" can then only come from the model, and the
  // widget must be set back to the model's text when the 4 and the 5 arrive.
  form.txt.SetMaxLength(3);
  auto* edit = WidgetOf<QLineEdit>(form.txt);
  edit->setMaxLength(32767);  // let the widget take more than the model does
  QTest::keyClicks(edit, "12345");
  EXPECT_EQ(form.txt.Text(), "123");
  EXPECT_EQ(edit->text(), "123");
}

TEST_F(QtControlsTest, ListClickMakesTheEntryCurrentAndRaisesClick) {
  DemoForm& form = ShownDemo();
  auto* list = WidgetOf<QListWidget>(form.lst);
  // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
  // list widget itself, whose origin may differ by the width of its border.
  const QRect row = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(form.lst.ListIndex(), 2);
  EXPECT_EQ(form.lst.Text(), "two");
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_TRUE(list->item(2)->isSelected());
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "lst_Click"), 1);
}

// A list reached by the keyboard selects nothing by itself; the arrow keys then move the
// selection, each move a click as a person's choice with the mouse is.
TEST_F(QtControlsTest, ArrowKeysInAListSelectAndTheFocusAloneSelectsNothing) {
  DemoForm& form = ShownDemo();
  // The focus starts in the text box so that a single Tab reaches the list. Settle comes before
  // the log is cleared, so that late focus events do not end up among the entries counted below.
  form.txt.SetFocus();
  Settle();
  form.log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  auto* list = WidgetOf<QListWidget>(form.lst);
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(form.lst.ListIndex(), -1);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "lst_Click"), 0);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  struct Step {
    Qt::Key key;
    Integer index;
  };
  // The list has four entries and starts with no selection (-1). The first Down must land on row 0
  // and not pass over it, the second goes to 1, End jumps to 3 and Up returns to 2.
  const Step steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 3}, {Qt::Key_Up, 2}};
  int clicks = 0;
  for (const Step& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(form.lst.ListIndex(), step.index) << step.index;
    // clicks is raised once per step, so each key must add exactly one Click to the running total:
    // none missing, and none doubled by the widget and the model both reporting the move.
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "lst_Click"), ++clicks) << step.index;
    EXPECT_TRUE(list->item(step.index)->isSelected()) << step.index;
    EXPECT_EQ(list->selectedItems().size(), 1) << step.index;
  }
}

TEST_F(QtControlsTest, MultiSelectListTogglesEntriesAsTheModelSays) {
  DemoForm& form = ShownDemo();
  form.lst.SetMultiSelect(vb::vbMultiSelectSimple);
  auto* list = WidgetOf<QListWidget>(form.lst);
  // Row 1 is clicked twice and row 3 once. With plain clicks as toggles, row 1 goes on and off
  // again while row 3 stays on, which also shows that a click on one row leaves the others alone.
  for (int row : {1, 3, 1}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  EXPECT_FALSE(form.lst.Selected(1));
  EXPECT_TRUE(form.lst.Selected(3));
  for (int row = 0; row < list->count(); ++row) {
    EXPECT_EQ(list->item(row)->isSelected(), form.lst.Selected(static_cast<Integer>(row))) << row;
  }
}

TEST_F(QtControlsTest, ComboPickRaisesClickAndTypingRaisesChange) {
  DemoForm& form = ShownDemo();
  auto* combo = WidgetOf<QComboBox>(form.cmb);
  // Sending the signal by hand does not change the combo box's own current index, so the model has
  // to take the pick from the row number the signal carries.
  emit combo->activated(1);  // what the drop-down list sends when a person picks an entry
  EXPECT_EQ(form.cmb.ListIndex(), 1);
  EXPECT_EQ(form.cmb.Text(), "75");
  // The picked "75" is removed first, as the typed characters would otherwise be added to it.
  // Typing "60" passes through "6", so it is the last log entry that must show the whole text.
  combo->lineEdit()->clear();
  QTest::keyClicks(combo->lineEdit(), "60");
  EXPECT_EQ(form.cmb.Text(), "60");
  EXPECT_EQ(form.log.back(), "cmb_Change 60");
}

TEST_F(QtControlsTest, LabelClickRaisesClick) {
  DemoForm& form = ShownDemo();
  QTest::mouseClick(WidgetOf<QLabel>(form.lbl), Qt::LeftButton);
  // The log is not filtered here, so a GotFocus entry would fail the test too: a label is clicked
  // without taking the focus.
  EXPECT_EQ(form.log, (Log{"lbl_MouseDown", "lbl_MouseUp", "lbl_Click"}));
}

// What the program sets shows on the widget at once.
TEST_F(QtControlsTest, ModelChangesShowOnTheWidgets) {
  // Each case changes the form through the model alone and then asks the widget alone, so a value
  // that stays in the model without reaching the screen is caught. The text in what names the
  // failing case.
  struct Case {
    const char* what;
    std::function<void(DemoForm&)> change;
    std::function<bool(DemoForm&)> shown;
  };
  // Some expected values are derived. Geometry counts 15 twips to the pixel, so 300, 450, 1500,
  // 600 becomes 20, 30, 100, 40. The button keeps "&" in its text for Qt to read as the access
  // key, while the label must turn "&&" into a plain "&". An added entry lands on row 4 because
  // rows 0 to 3 are taken.
  const Case cases[] = {
      {"caption with access key", [](DemoForm& f) { f.cmdGo.SetCaption("&Run"); },
       [](DemoForm& f) { return WidgetOf<QPushButton>(f.cmdGo)->text() == "&Run"; }},
      {"label without access marks", [](DemoForm& f) { f.lbl.SetCaption("Fit && go"); },
       [](DemoForm& f) { return WidgetOf<QLabel>(f.lbl)->text() == "Fit & go"; }},
      {"Windows-1252 text", [](DemoForm& f) { f.lbl.SetCaption("85\xB0" "C, 10\xB5" "F"); },
       [](DemoForm& f) {
         // In Windows-1252, 0xB0 is the degree sign and 0xB5 the micro sign. The input literal is
         // split before "C" and "F" because a hex escape would otherwise swallow these letters as
         // further digits.
         return WidgetOf<QLabel>(f.lbl)->text() == QString::fromUtf8("85°C, 10µF");
       }},
      {"disabled", [](DemoForm& f) { f.chk.SetEnabled(false); },
       [](DemoForm& f) { return !WidgetOf(f.chk)->isEnabled(); }},
      {"hidden", [](DemoForm& f) { f.txt.SetVisible(false); },
       [](DemoForm& f) { return WidgetOf(f.txt)->isHidden(); }},
      {"tool tip", [](DemoForm& f) { f.cmdGo.SetToolTipText("Runs it"); },
       [](DemoForm& f) { return WidgetOf(f.cmdGo)->toolTip() == "Runs it"; }},
      {"check value", [](DemoForm& f) { f.chk.SetValue(vb::vbChecked); },
       [](DemoForm& f) { return WidgetOf<QCheckBox>(f.chk)->checkState() == Qt::Checked; }},
      {"text", [](DemoForm& f) { f.txt.SetText("100n"); },
       [](DemoForm& f) { return WidgetOf<QLineEdit>(f.txt)->text() == "100n"; }},
      {"list entry added", [](DemoForm& f) { f.lst.AddItem("four"); },
       [](DemoForm& f) { return WidgetOf<QListWidget>(f.lst)->item(4)->text() == "four"; }},
      {"list entry removed", [](DemoForm& f) { f.lst.RemoveItem(0); },
       [](DemoForm& f) { return WidgetOf<QListWidget>(f.lst)->item(0)->text() == "one"; }},
      {"list index", [](DemoForm& f) { f.lst.SetListIndex(3); },
       [](DemoForm& f) { return WidgetOf<QListWidget>(f.lst)->item(3)->isSelected(); }},
      {"list cleared", [](DemoForm& f) { f.lst.Clear(); },
       [](DemoForm& f) { return WidgetOf<QListWidget>(f.lst)->count() == 0; }},
      {"combo index", [](DemoForm& f) { f.cmb.SetListIndex(1); },
       [](DemoForm& f) { return WidgetOf<QComboBox>(f.cmb)->currentText() == "75"; }},
      {"geometry in twips", [](DemoForm& f) { f.cmdGo.Move(300, 450, 1500, 600); },
       [](DemoForm& f) { return WidgetOf(f.cmdGo)->geometry() == QRect(20, 30, 100, 40); }},
      {"back colour", [](DemoForm& f) { f.lbl.SetBackColor(vb::vbYellow); },
       [](DemoForm& f) {
         // A VB colour holds red in its lowest byte. Read in the opposite order, yellow would come
         // out as 0, 255, 255.
         return WidgetOf(f.lbl)->palette().color(QPalette::Window) == QColor(255, 255, 0);
       }},
      {"font", [](DemoForm& f) { f.lbl.SetFontBold(true); },
       [](DemoForm& f) { return WidgetOf(f.lbl)->font().bold(); }},
      {"form caption", [](DemoForm& f) { f.SetCaption("Graph"); },
       [](DemoForm& f) { return ViewOf(f).Outer()->windowTitle() == "Graph"; }},
  };
  for (const Case& c : cases) {
    DemoForm& form = ShownDemo();
    c.change(form);
    EXPECT_TRUE(c.shown(form)) << c.what;
    // The form is unloaded after each case so that a change such as the emptied list does not
    // carry over into the next one.
    vb::Unload(form);
    Settle();
  }
}

TEST_F(QtControlsTest, FormCaptionIsConvertedFromWindows1252) {
  DemoForm& form = ShownDemo();
  EXPECT_EQ(ViewOf(form).Outer()->windowTitle(), QString::fromUtf8("Demo 25°C"));
}

TEST_F(QtControlsTest, KeyPreviewShowsTheKeyToTheFormFirst) {
  DemoForm& form = ShownDemo();
  form.SetKeyPreview(true);
  QTest::keyClick(WidgetOf<QLineEdit>(form.txt), Qt::Key_F5);
  // 116 is the key code of F5, a key that edits no text. The form therefore sees it first, and the
  // text box still gets it afterwards because the form left the code unchanged.
  EXPECT_EQ(WithoutFocus(form.log), (Log{"Form_KeyDown 116", "txt_KeyDown 116"}));
}

// A form that reads keys first leaves the keys that edit an entry's text to the entry: the
// entry's own handler and the widget get them, the form does not. Ctrl, Alt, the function keys
// and Left or Right where the caret cannot move are still the form's.
TEST_F(QtControlsTest, KeysThatEditAnEntryPassTheFormsPreview) {
  struct Case {
    const char* what;
    bool combo;  // into the editable combo box, else the text box
    int caret;   // in the text "ab"
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool formSees;
    const char* textAfter;
  };
  // The caret decides who gets the arrow keys. Left at caret 2 of "ab" can move and belongs to the
  // entry, whereas Left at caret 0 and Right at caret 2 have nowhere to go and reach the form.
  // Shift+End only selects, so the text stays "ab".
  const Case cases[] = {
      {"capital", false, 2, Qt::Key_M, Qt::ShiftModifier, false, "abM"},
      {"small", false, 2, Qt::Key_M, Qt::NoModifier, false, "abm"},
      {"space", false, 1, Qt::Key_Space, Qt::NoModifier, false, "a b"},
      {"digit", false, 0, Qt::Key_1, Qt::NoModifier, false, "1ab"},
      {"backspace", false, 2, Qt::Key_Backspace, Qt::NoModifier, false, "a"},
      {"delete", false, 0, Qt::Key_Delete, Qt::NoModifier, false, "b"},
      {"home", false, 2, Qt::Key_Home, Qt::NoModifier, false, "ab"},
      {"end", false, 0, Qt::Key_End, Qt::ShiftModifier, false, "ab"},
      {"left inside", false, 2, Qt::Key_Left, Qt::NoModifier, false, "ab"},
      {"right inside", false, 0, Qt::Key_Right, Qt::NoModifier, false, "ab"},
      {"left at the start", false, 0, Qt::Key_Left, Qt::NoModifier, true, "ab"},
      {"right at the end", false, 2, Qt::Key_Right, Qt::NoModifier, true, "ab"},
      {"ctrl letter", false, 2, Qt::Key_K, Qt::ControlModifier, true, "ab"},
      {"alt letter", false, 2, Qt::Key_K, Qt::AltModifier, true, "ab"},
      {"function key", false, 2, Qt::Key_F5, Qt::NoModifier, true, "ab"},
      {"combo capital", true, 2, Qt::Key_M, Qt::ShiftModifier, false, "abM"},
      {"combo backspace", true, 2, Qt::Key_Backspace, Qt::NoModifier, false, "a"},
      {"combo function key", true, 2, Qt::Key_F9, Qt::ControlModifier, true, "ab"},
  };
  for (const Case& c : cases) {
    DemoForm& form = ShownDemo();
    form.SetKeyPreview(true);
    // The cast gives both arms of the conditional the common type vb::Control&. The two control
    // types are different classes, so the expression would not compile without it.
    vb::Control& entry = c.combo ? static_cast<vb::Control&>(form.cmb) : form.txt;
    entry.SetText("ab");
    entry.SetFocus();
    Settle();
    QLineEdit* edit = c.combo ? WidgetOf<QComboBox>(form.cmb)->lineEdit()
                              : WidgetOf<QLineEdit>(form.txt);
    // A selection left by the focus change would be replaced by the typed key, giving "m" instead
    // of "abm". This is done after Settle, so that pending focus events cannot select the text or
    // move the caret again.
    edit->deselect();
    edit->setCursorPosition(c.caret);
    form.log.clear();
    QWidget* focus = QApplication::focusWidget();
    // For the combo box the focus may be reported on the box or on its inner line edit, and either
    // will do. Anything else, null included, ends the test here, since the key is sent to this
    // widget.
    ASSERT_TRUE(focus == edit || focus == WidgetOf(entry)) << c.what;
    // The key with the text the keyboard gives it (a capital with Shift held).
    const QString text = QKeySequence(c.key).toString();
    // QKeySequence names a letter or digit with one character ("M", "1") and other keys with a
    // word ("Backspace", "F5"), so a length of one marks the keys that type something.
    const bool typed = text.size() == 1 && c.key != Qt::Key_Space;
    // The text is passed along because a line edit inserts the event's text, not its key code: M
    // gives "m" alone and "M" with Shift. With Ctrl or Alt held no text is sent.
    QTest::sendKeyEvent(QTest::Click, focus, c.key,
                        c.key == Qt::Key_Space ? QStringLiteral(" ")
                        : typed && !(c.modifiers & ~Qt::ShiftModifier)
                            ? ((c.modifiers & Qt::ShiftModifier) ? text : text.toLower())
                            : QString(),
                        c.modifiers);
    // QTest presses the modifiers as keys of their own, so the form may log Shift or Ctrl as well.
    // Looking for the exact code of the tested key keeps those entries from counting.
    const std::string seen = "Form_KeyDown " + std::to_string(face::KeyCodeOf(c.key, {}));
    const bool formSaw = std::count(form.log.begin(), form.log.end(), seen) > 0;
    EXPECT_EQ(formSaw, c.formSees) << c.what;
    EXPECT_EQ(entry.Text(), c.textAfter) << c.what;
    if (!c.combo) {
      const std::string own = "txt_KeyDown " + std::to_string(face::KeyCodeOf(c.key, {}));
      // The text box's own handler must run exactly once in either case, whether the form saw the
      // key before it or was passed over.
      EXPECT_EQ(std::count(form.log.begin(), form.log.end(), own), 1) << c.what;
    }
    vb::Unload(form);
    Settle();
  }
}

TEST_F(QtControlsTest, FormSwallowingAKeyKeepsItFromTheControl) {
  DemoForm& form = ShownDemo();
  form.SetKeyPreview(true);
  // The handler gets the key code by reference, and setting it to 0 cancels the key. The log must
  // then end with the form's entry for Down (40), with no txt_KeyDown after it.
  form.onKeyDown = [](Integer& KeyCode) { KeyCode = 0; };
  QTest::keyClick(WidgetOf<QLineEdit>(form.txt), Qt::Key_Down);
  EXPECT_EQ(WithoutFocus(form.log), (Log{"Form_KeyDown 40"}));
}

TEST_F(QtControlsTest, KeysTakenByTheFormNeverReachTheWidget) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* ran;
    const char* notSeen;  // the control's KeyDown for the key (Ctrl alone it does see)
  };
  const Case cases[] = {
      {Qt::Key_O, Qt::ControlModifier, "mnuOpen_Click", "txt_KeyDown 79"},  // a menu shortcut
      {Qt::Key_Return, Qt::NoModifier, "cmdOk_Click", "txt_KeyDown 13"},    // the Default button
  };
  for (const Case& c : cases) {
    DemoForm& form = ShownDemo();
    auto* edit = WidgetOf<QLineEdit>(form.txt);
    QTest::keyClick(edit, c.key, c.modifiers);
    // Three things are checked for each key: its command ran once, no character got into the line
    // edit, and the text box's KeyDown did not run for it.
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), c.ran), 1) << c.ran;
    EXPECT_TRUE(edit->text().isEmpty()) << c.ran;
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), c.notSeen), 0) << c.ran;
    vb::Unload(form);
    Settle();
  }
}

TEST_F(QtControlsTest, TabMovesTheFocusInTheFormsTabOrder) {
  DemoForm& form = ShownDemo();
  form.txt.SetFocus();
  // Clearing the log here removes the text box's own focus entry. The later comparison is left
  // unfiltered because the focus entry is the very thing being tested.
  form.log.clear();
  QTest::keyClick(WidgetOf<QLineEdit>(form.txt), Qt::Key_Tab);
  EXPECT_EQ(form.ActiveControl(), &form.lst);  // created after the text box
  EXPECT_EQ(form.log, (Log{"lst_GotFocus"}));
}

// A group of option buttons is one Tab stop, its selected option: the keyboard does not walk
// through every option to reach what lies beyond.
TEST_F(QtControlsTest, TabStopsOnceInAGroupOfOptions) {
  DemoForm& form = ShownDemo();
  // The check box, the three options and the text box, in that order, are the tab stops.
  for (vb::Control* c : form.Controls()) c->SetTabStop(false);
  vb::Control* const stops[] = {&form.chk, &form.opt(0), &form.opt(1), &form.opt(2), &form.txt};
  // With every other tab stop switched off, the five controls get the tab indexes 20 to 24 in
  // array order, so the expected path does not depend on how the form was laid out.
  for (Integer i = 0; i < 5; ++i) {
    stops[i]->SetTabStop(true);
    stops[i]->SetTabIndex(static_cast<Integer>(20 + i));
  }
  // The middle option is selected on purpose. Tab from the check box must pass over option 0 to
  // reach it, and the next Tab must pass over option 2, so stopping at the first option or walking
  // through the group would both fail.
  form.opt(1).SetValue(true);
  form.chk.SetFocus();
  Settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(form.ActiveControl(), &form.opt(1)) << form.ActiveControl()->Name() << form.ActiveControl()->Index();
  // The model's active control and Qt's focus widget are checked separately, as the two must agree
  // for the next key to go to the right place.
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form.opt(1)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(form.ActiveControl(), &form.txt);
}

// A frame shows its own colour inside, so controls of that colour in it show no patches.
TEST_F(QtControlsTest, FrameIsFilledWithItsOwnColour) {
  DemoForm& form = ShownDemo();
  const vb::Long green = vb::RGB(0xC0, 0xFF, 0xC0);
  form.fme.SetBackColor(green);
  // The options are given the same colour as the frame, so any difference between the two sampled
  // pixels means that one of them was not filled.
  for (vb::OptionButton& option : form.opt) option.SetBackColor(green);
  Settle();
  QWidget* frame = WidgetOf(form.fme);
  const QImage image = frame->grab().toImage();
  const QRect option = WidgetOf(form.opt(2))->geometry();
  // The option's geometry is relative to its parent, and the image is of the frame, so the points
  // can be used in both. One lies 8 pixels outside the option's right edge and the other 4 pixels
  // inside it, both clear of the caption.
  const QPoint inFrame(option.right() + 8, option.center().y());  // right of the options
  const QPoint inOption(option.right() - 4, option.center().y());  // right of its text
  // A point outside the frame would have no pixel to read, so the test stops here if the layout
  // leaves no room beside the options.
  ASSERT_TRUE(frame->rect().contains(inFrame));
  EXPECT_EQ(image.pixelColor(inFrame), face::ToQColor(green));
  EXPECT_EQ(image.pixelColor(inOption), face::ToQColor(green));
}

TEST_F(QtControlsTest, MenusShowCaptionsShortcutsAndChecksAndRunTheirItems) {
  DemoForm& form = ShownDemo();
  // The cast gives null when the outer window is not a QMainWindow, so the assertion has to come
  // before menuWidget is used.
  auto* window = qobject_cast<QMainWindow*>(ViewOf(form).Outer());
  ASSERT_NE(window, nullptr);
  const QList<QAction*> bar = window->menuWidget()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), "&File");
  EXPECT_EQ(bar[1]->text(), "&Quit");
  const QList<QAction*> items = bar[0]->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  // Qt shows what follows a tab in an action's text in the shortcut column, so the caption and the
  // shortcut are compared as one string.
  EXPECT_EQ(items[0]->text(), "&Open\t" + face::ShortcutText(vb::vbKeyO, vb::vbCtrlMask));
  EXPECT_TRUE(items[1]->isChecked());
  // A checkable QAction flips its own check when triggered. The model changes Checked only when
  // the program sets it, so the check has to be put back after the click, and SetChecked(false)
  // below is what finally clears it.
  items[1]->trigger();  // a person picks "Grid"; the program keeps the check as it was
  EXPECT_EQ(WithoutFocus(form.log), (Log{"mnuGrid_Click"}));
  EXPECT_TRUE(items[1]->isChecked());
  form.mnuGrid.SetChecked(false);
  EXPECT_FALSE(items[1]->isChecked());
  form.mnuOpen.SetEnabled(false);
  EXPECT_FALSE(items[0]->isEnabled());
}

}  // namespace
}  // namespace qttest
