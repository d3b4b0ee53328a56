// Keys reach the form first when it previews them, then the focused control; Enter and Esc
// work the Default and Cancel buttons; the focus moves on in tab order.
#include <gtest/gtest.h>

#include "forms_fixture.h"

namespace formstest {
namespace {

class Keyboard : public FormsTest {};

TEST_F(Keyboard, KeyPreviewDecidesWhoSeesTheKeyFirst) {
  struct Case {
    const char* name;
    bool preview;
    bool swallow;  // the form's handler sets the key code to 0
    Log expected;
    bool passedOn;  // KeyDown's answer: false once a handler swallowed the key
  };
  const Case cases[] = {
      {"no preview: the control only", false, false, {"txtA_KeyDown 112 2"}, true},
      {"preview: the form, then the control", true, false,
       {"Form_KeyDown 112", "txtA_KeyDown 112 2"}, true},
      {"preview swallowing the key", true, true, {"Form_KeyDown 112"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestForm& f = Fresh();
    f.txtA.SetFocus();
    f.SetKeyPreview(c.preview);
    if (c.swallow) f.onKeyDown = [](Integer& KeyCode, Integer) { KeyCode = 0; };
    f.log.clear();
    EXPECT_EQ(f.KeyDown(nullptr, vb::vbKeyF1, vb::vbCtrlMask), c.passedOn);
    EXPECT_EQ(f.log, c.expected);
    vb::UnloadAll();
  }
}

TEST_F(Keyboard, KeysGoToTheNamedTargetOrToTheFormWhenNothingHasTheFocus) {
  TestForm& f = Fresh();
  f.KeyPress(nullptr, 'a');
  f.KeyPress(&f.txtB, 'b');
  EXPECT_EQ(f.log, (Log{"Form_KeyPress 97", "txtB_KeyPress 98"}));
}

TEST_F(Keyboard, EnterAndEscapePressTheDefaultAndCancelButtons) {
  TestForm& f = Fresh();
  f.SetKeyPreview(true);
  f.txtA.SetFocus();
  f.log.clear();
  EXPECT_FALSE(f.KeyDown(nullptr, vb::vbKeyReturn, 0));
  EXPECT_FALSE(f.KeyDown(nullptr, vb::vbKeyEscape, 0));
  EXPECT_EQ(f.log, (Log{"cmdOk_Click", "cmdCancel_Click"}));
  // A multi-line text box keeps its Enter.
  f.txtA.SetMultiLine(true);
  f.log.clear();
  EXPECT_TRUE(f.KeyDown(nullptr, vb::vbKeyReturn, 0));
  EXPECT_EQ(f.log, (Log{"Form_KeyDown 13", "txtA_KeyDown 13 0"}));
  // Setting Default on another button takes it from the first.
  f.cmdGo.SetDefault(true);
  EXPECT_FALSE(f.cmdOk.Default());
}

TEST_F(Keyboard, AMenuShortcutRunsTheItemAndTakesTheKey) {
  TestForm& f = Fresh();
  f.SetKeyPreview(true);
  EXPECT_FALSE(f.KeyDown(nullptr, vb::vbKeyS, vb::vbCtrlMask));
  EXPECT_EQ(f.log, Log{"mnuSave_Click"});
  f.mnuFile.SetEnabled(false);  // a disabled parent menu disables its items
  f.log.clear();
  EXPECT_TRUE(f.KeyDown(nullptr, vb::vbKeyS, vb::vbCtrlMask));
  EXPECT_EQ(f.log, Log{"Form_KeyDown 83"});
}

// F1 that no menu and no handler took shows the help topic of the focused control, or of the
// window when the control has none; the help's contents when neither has one.
TEST_F(Keyboard, F1ShowsTheTopicOfTheFocusedControlElseOfTheWindow) {
  struct Case {
    const char* name;
    vb::Long formTopic, controlTopic;
    bool swallow;  // the form's preview takes F1 itself
    vb::Integer shift;
    std::vector<long> shown;
    int contents;  // the times the help opened at its contents
    bool passedOn;
  };
  const Case cases[] = {
      {"the window's topic", 3000, 0, false, 0, {3000}, 0, false},
      {"the control's own topic first", 3000, 55, false, 0, {55}, 0, false},
      {"taken by the window's own handler", 3000, 55, true, 0, {}, 0, false},
      {"no topic anywhere", 0, 0, false, 0, {}, 1, false},
      {"no topic, taken by the window's own handler", 0, 0, true, 0, {}, 0, false},
      {"Shift+F1 is another key", 3000, 0, false, vb::vbShiftMask, {}, 0, true},
      {"Shift+F1 with no topic", 0, 0, false, vb::vbShiftMask, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestForm& f = Fresh();
    f.SetKeyPreview(true);
    f.SetHelpContextID(c.formTopic);
    f.txtA.SetHelpContextID(c.controlTopic);
    f.txtA.SetFocus();
    if (c.swallow) f.onKeyDown = [](Integer& KeyCode, Integer) { KeyCode = 0; };
    host.helpTopics.clear();
    host.helpContents = 0;
    EXPECT_EQ(f.KeyDown(nullptr, vb::vbKeyF1, c.shift), c.passedOn);
    EXPECT_EQ(host.helpTopics, c.shown);
    EXPECT_EQ(host.helpContents, c.contents);
    vb::UnloadAll();
  }
}

TEST_F(Keyboard, MoveFocusOnFollowsTabOrderSkippingWhatCannotTakeTheFocus) {
  TestForm& f = Fresh();
  // Only the text boxes and cmdGo take part; everything else is out of the tab order.
  for (vb::Control* c : f.Controls()) c->SetTabStop(false);
  f.txtB.SetTabStop(true);
  f.txtA.SetTabStop(true);
  f.cmdGo.SetTabStop(true);
  f.txtB.SetTabIndex(1);
  f.txtA.SetTabIndex(2);
  f.cmdGo.SetTabIndex(3);
  f.lblA.SetTabStop(true);  // a label never takes the focus
  f.lblA.SetTabIndex(0);

  f.txtB.SetFocus();
  f.log.clear();
  EXPECT_EQ(f.MoveFocusOn(), &f.txtA);
  EXPECT_EQ(f.log, (Log{"txtB_LostFocus", "txtA_GotFocus"}));
  f.cmdGo.SetEnabled(false);
  EXPECT_EQ(f.MoveFocusOn(), &f.txtB);  // past the disabled button, round to the start
  f.cmdGo.SetEnabled(true);
  f.txtA.SetVisible(false);
  EXPECT_EQ(f.MoveFocusOn(), &f.cmdGo);
  EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
}

// A form of two option groups between two boxes, and controls outside what its window shows.
class GroupForm : public vb::Form {
public:
  GroupForm() : Form("frmGroups") {
    Move(0, 0, 6000, 4000);  // the client area: 5880 by 3550
    txtFirst.Move(120, 120, 1200, 300);
    fmeA.Move(120, 600, 2400, 1200);
    fmeB.Move(2640, 600, 2400, 1200);
    for (vb::OptionButton* o : {&optA0, &optA1, &optA2, &optB0, &optB1}) {
      o->Move(120, 240 + 300 * static_cast<Single>(o->Name().back() - '0'), 2000, 255);
      o->Click = [this, o] { log.push_back(o->Name() + "_Click"); };
    }
    txtLast.Move(120, 2000, 1200, 300);
    txtBeyond.Move(6000, 120, 1200, 300);   // right of the client area
    txtBelow.Move(120, 1300, 1200, 300);    // below the bottom of its frame
    fmeOut.Move(120, 3600, 2400, 600);      // below the client area, with what it holds
    txtInOut.Move(120, 120, 1200, 300);
  }
  vb::TextBox txtFirst{this, "txtFirst"};
  vb::Frame fmeA{this, "fmeA"};
  vb::OptionButton optA0{this, "optA0", &fmeA};
  vb::OptionButton optA1{this, "optA1", &fmeA};
  vb::OptionButton optA2{this, "optA2", &fmeA};
  vb::Frame fmeB{this, "fmeB"};
  vb::OptionButton optB0{this, "optB0", &fmeB};
  vb::OptionButton optB1{this, "optB1", &fmeB};
  vb::TextBox txtBelow{this, "txtBelow", &fmeB};
  vb::TextBox txtLast{this, "txtLast"};
  vb::TextBox txtBeyond{this, "txtBeyond"};
  vb::Frame fmeOut{this, "fmeOut"};
  vb::TextBox txtInOut{this, "txtInOut", &fmeOut};
  Log log;
};

// Tab and Shift+Tab pass each option group as one stop: entered at its selected option, at its
// first (in either direction) while none is selected or the selected one cannot take the focus;
// controls the window or their frame shows nothing of are passed over.
TEST_F(Keyboard, TabEntersAnOptionGroupAtItsSelectedOption) {
  struct Case {
    const char* name;
    const char* selectedA;  // the option of group A selected, "" for none
    const char* disabled;   // an option disabled, "" for none
    bool backward;
    Log expected;  // the controls Tab (or Shift+Tab) reaches from txtFirst, round the form
  };
  const Case cases[] = {
      {"none selected", "", "", false, {"optA0", "optB0", "txtLast", "txtFirst"}},
      {"none selected, backward", "", "", true, {"txtLast", "optB0", "optA0", "txtFirst"}},
      {"the middle one selected", "optA1", "", false, {"optA1", "optB0", "txtLast", "txtFirst"}},
      {"the middle one, backward", "optA1", "", true, {"txtLast", "optB0", "optA1", "txtFirst"}},
      {"the selected one disabled", "optA2", "optA2", false,
       {"optA0", "optB0", "txtLast", "txtFirst"}},
      {"the first disabled", "", "optA0", false, {"optA1", "optB0", "txtLast", "txtFirst"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupForm& f = vb::TheForm<GroupForm>();
    if (*c.selectedA) static_cast<vb::OptionButton*>(f.FindControl(c.selectedA))->SetValue(true);
    if (*c.disabled) f.FindControl(c.disabled)->SetEnabled(false);
    f.txtFirst.SetFocus();
    f.log.clear();
    Log reached;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      vb::Control* next = f.MoveFocusOn(c.backward);
      ASSERT_NE(next, nullptr);
      reached.push_back(next->Name());
    }
    EXPECT_EQ(reached, c.expected);
    EXPECT_EQ(f.log, Log{}) << "Tab selects nothing";
    vb::UnloadAll();
  }
}

// An arrow in an option button moves to the previous or next option of its group, round the
// group and past what cannot take the focus, and selects it as a click does; it never leaves
// the group, and the key goes no further.
TEST_F(Keyboard, ArrowsMoveWithinAnOptionGroupAndSelect) {
  struct Case {
    const char* name;
    const char* from;
    const char* disabled;  // "" for none
    std::vector<Integer> keys;
    Log expected;  // the options clicked, in order
    const char* last;  // the option with the focus and selected at the end
  };
  const Case cases[] = {
      {"down and right", "optA0", "", {vb::vbKeyDown, vb::vbKeyRight},
       {"optA1_Click", "optA2_Click"}, "optA2"},
      {"down round the group", "optA2", "", {vb::vbKeyDown}, {"optA0_Click"}, "optA0"},
      {"up and left", "optA2", "", {vb::vbKeyUp, vb::vbKeyLeft},
       {"optA1_Click", "optA0_Click"}, "optA0"},
      {"up round the group", "optA0", "", {vb::vbKeyUp}, {"optA2_Click"}, "optA2"},
      {"past a disabled option", "optA0", "optA1", {vb::vbKeyDown}, {"optA2_Click"}, "optA2"},
      {"the last of the second group stays in it", "optB1", "", {vb::vbKeyDown, vb::vbKeyDown},
       {"optB0_Click", "optB1_Click"}, "optB1"},
      {"a group with one option left", "optB0", "optB1", {vb::vbKeyDown, vb::vbKeyUp}, {},
       "optB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupForm& f = vb::TheForm<GroupForm>();
    if (*c.disabled) f.FindControl(c.disabled)->SetEnabled(false);
    auto* from = static_cast<vb::OptionButton*>(f.FindControl(c.from));
    from->SetValue(true);
    from->SetFocus();
    f.log.clear();
    for (const Integer key : c.keys) EXPECT_FALSE(f.KeyDown(nullptr, key, 0)) << key;
    EXPECT_EQ(f.log, c.expected);
    auto* last = static_cast<vb::OptionButton*>(f.FindControl(c.last));
    EXPECT_EQ(f.ActiveControl(), last);
    EXPECT_TRUE(last->Value());
    for (vb::Control* o : f.Controls()) {
      if (o->Kind() == vb::ControlKind::OptionButton && o->Container() == last->Container() &&
          o != last) {
        EXPECT_FALSE(static_cast<vb::OptionButton*>(o)->Value()) << o->Name();
      }
    }
    vb::UnloadAll();
  }
}

// A window shown again with the keyboard left in an option group has it on the group's chosen
// option, whichever the program chose while it was hidden; the keyboard left elsewhere, or in a
// group nothing of which is chosen or whose chosen option cannot take it, stays where it was.
TEST_F(Keyboard, AWindowOpensWithTheKeyboardOnTheChosenOption) {
  struct Case {
    const char* name;
    const char* left;      // the control with the keyboard when the window was hidden
    const char* chosen;    // the option the program chose while hidden, "" for none
    const char* disabled;  // "" for none
    const char* opensOn;
  };
  const Case cases[] = {
      {"the program chose another option", "optA1", "optA0", "", "optA0"},
      {"the program chose the last option", "optA0", "optA2", "", "optA2"},
      {"the choice kept", "optA1", "optA1", "", "optA1"},
      {"the other group's choice", "optA1", "optB1", "", "optA1"},
      {"nothing chosen in the group", "optA1", "", "", "optA1"},
      {"the chosen option disabled", "optA1", "optA2", "optA2", "optA1"},
      {"the keyboard on a box", "txtLast", "optA2", "", "txtLast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupForm& f = vb::TheForm<GroupForm>();
    f.Show();
    // The person's arrow left the keyboard where the case says, on an option it chose.
    vb::Control* left = f.FindControl(c.left);
    if (left->Kind() == vb::ControlKind::OptionButton) left->UserClick();
    left->SetFocus();
    f.Hide();
    for (vb::OptionButton* o : {&f.optA0, &f.optA1, &f.optA2}) o->SetValue(false);
    if (*c.chosen) static_cast<vb::OptionButton*>(f.FindControl(c.chosen))->SetValue(true);
    if (*c.disabled) f.FindControl(c.disabled)->SetEnabled(false);
    f.log.clear();
    f.Show();
    EXPECT_EQ(f.ActiveControl(), f.FindControl(c.opensOn));
    EXPECT_EQ(f.log, Log{}) << "opening chooses nothing";
    // An arrow now moves on from the chosen option, as a person expects of what they see.
    if (std::string(c.opensOn) == "optA0") {
      EXPECT_FALSE(f.KeyDown(nullptr, vb::vbKeyDown, 0));
      EXPECT_TRUE(f.optA1.Value());
      EXPECT_EQ(f.ActiveControl(), &f.optA1);
    }
    vb::UnloadAll();
  }
}

// An arrow on a command button or a check box moves the focus as Tab (Down, Right) or Shift+Tab
// (Up, Left) does, past what is hidden, and takes the key; with no other stop the focus stays.
// A handler that swallowed the arrow keeps the focus where it is.
TEST_F(Keyboard, ArrowsOnAButtonOrCheckBoxMoveAsTabDoes) {
  struct Case {
    const char* name;
    const char* from;
    Integer key;
    const char* hidden;  // a stop hidden first, "" for none
    bool swallow;        // the form's preview sets the key to 0
    const char* last;    // the control with the focus afterwards
  };
  const Case cases[] = {
      {"down from a button", "cmdGo", vb::vbKeyDown, "", false, "chkA"},
      {"right from a button, past a hidden stop", "cmdGo", vb::vbKeyRight, "chkA", false, "txtA"},
      {"up from a check box", "chkA", vb::vbKeyUp, "", false, "cmdGo"},
      {"left from the first, round the form", "cmdGo", vb::vbKeyLeft, "", false, "txtB"},
      {"down swallowed by the preview", "cmdGo", vb::vbKeyDown, "", true, "cmdGo"},
      {"down in a text box, the box's own", "txtA", vb::vbKeyDown, "", false, "txtA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestForm& f = Fresh();
    for (vb::Control* ctl : f.Controls()) ctl->SetTabStop(false);
    // The round: cmdGo, chkA, txtA, txtB.
    Integer index = 0;
    for (vb::Control* ctl :
         std::initializer_list<vb::Control*>{&f.cmdGo, &f.chkA, &f.txtA, &f.txtB}) {
      ctl->SetTabStop(true);
      ctl->SetTabIndex(index++);
    }
    if (*c.hidden) f.FindControl(c.hidden)->SetVisible(false);
    if (c.swallow) {
      f.SetKeyPreview(true);
      f.onKeyDown = [](Integer& KeyCode, Integer) { KeyCode = 0; };
    }
    vb::Control* from = f.FindControl(c.from);
    from->SetFocus();
    const bool passedOn = from == &f.txtA;  // a text box's arrow moves its caret
    EXPECT_EQ(f.KeyDown(nullptr, c.key, 0), passedOn);
    EXPECT_EQ(f.ActiveControl(), f.FindControl(c.last));
    vb::UnloadAll();
  }
  // A button alone on its form keeps the focus, and the key goes no further.
  TestForm& f = Fresh();
  for (vb::Control* ctl : f.Controls()) ctl->SetTabStop(false);
  f.cmdGo.SetTabStop(true);
  f.cmdGo.SetFocus();
  EXPECT_FALSE(f.KeyDown(nullptr, vb::vbKeyDown, 0));
  EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
}

// The tab order set for a form: the controls named first, in that order, the others after
// them in the order they had.
TEST_F(Keyboard, SetTabOrderPutsTheNamedControlsFirst) {
  GroupForm& f = vb::TheForm<GroupForm>();
  f.SetTabOrder({&f.txtLast, &f.fmeB, &f.optB1, &f.optB0});
  f.txtFirst.SetFocus();
  Log reached;
  for (int i = 0; i < 4; ++i) reached.push_back(f.MoveFocusOn()->Name());
  EXPECT_EQ(reached, (Log{"optA0", "txtLast", "optB1", "txtFirst"}));
}

// The letter a caption marks and how it reads: "&&" is a plain "&", and so is an "&" before a
// blank, which stands for "and".
TEST_F(Keyboard, ACaptionMarksTheLetterAfterItsAmpersand) {
  struct Case {
    const char* caption;
    char letter;
    const char* reads;
  };
  const Case cases[] = {
      {"&Done", 'D', "Done"},
      {"Print A&ll Time", 'L', "Print All Time"},
      {"Impedance & ES&R", 'R', "Impedance & ESR"},
      {"Creating DCLs & DCM for MLCCs", 0, "Creating DCLs & DCM for MLCCs"},
      {"Ready && &waiting", 'W', "Ready & waiting"},
      {"Trailing &", 0, "Trailing &"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(vb::AccessKeyOf(c.caption), c.letter);
    EXPECT_EQ(vb::WithoutAccessMarks(c.caption), c.reads);
  }
}

TEST_F(Keyboard, AClickMovesTheFocusBeforeItsEvent) {
  TestForm& f = Fresh();
  f.txtA.SetFocus();
  f.log.clear();
  f.cmdGo.UserClick();
  EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "cmdGo_GotFocus", "cmdGo_Click"}));
}

}  // namespace
}  // namespace formstest
