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
// window when the control has none; nothing when neither has one.
TEST_F(Keyboard, F1ShowsTheTopicOfTheFocusedControlElseOfTheWindow) {
  struct Case {
    const char* name;
    vb::Long formTopic, controlTopic;
    bool swallow;  // the form's preview takes F1 itself
    vb::Integer shift;
    std::vector<long> shown;
    bool passedOn;
  };
  const Case cases[] = {
      {"the window's topic", 3000, 0, false, 0, {3000}, false},
      {"the control's own topic first", 3000, 55, false, 0, {55}, false},
      {"taken by the window's own handler", 3000, 55, true, 0, {}, false},
      {"no topic anywhere", 0, 0, false, 0, {}, true},
      {"Shift+F1 is another key", 3000, 0, false, vb::vbShiftMask, {}, true},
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
    EXPECT_EQ(f.KeyDown(nullptr, vb::vbKeyF1, c.shift), c.passedOn);
    EXPECT_EQ(host.helpTopics, c.shown);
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

TEST_F(Keyboard, AClickMovesTheFocusBeforeItsEvent) {
  TestForm& f = Fresh();
  f.txtA.SetFocus();
  f.log.clear();
  f.cmdGo.UserClick();
  EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "cmdGo_GotFocus", "cmdGo_Click"}));
}

}  // namespace
}  // namespace formstest
