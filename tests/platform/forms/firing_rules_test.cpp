// Setting a value from code raises the control's event at once, before the setter returns.
#include <gtest/gtest.h>

#include "forms_fixture.h"

namespace formstest {
namespace {

// One row of the table. before prepares the form, act makes the single change under test, events
// is the exact log that change must produce, and after checks the state left behind. An empty
// events list claims that no handler ran.
struct FiringCase {
  const char* name;
  std::function<void(TestForm&)> before;  // state to start from; its events are not checked
  std::function<void(TestForm&)> act;
  Log events;
  std::function<bool(TestForm&)> after;
};

class FiringRules : public FormsTest {};

// The rule behind the rows is that a real change runs the handler once and setting the same value
// again runs nothing. Exceptions are the button, whose value falls back to false after its click,
// and an option cleared from code, which stays silent.
TEST_F(FiringRules, ValueSetInCodeRunsTheHandlerOnceOrNotAtAll) {
  const auto none = [](TestForm&) {};
  // Handlers see the new value already: ticking the box logs "chkA_Click 1". For a combo box an
  // index change raises Click only, though the text changes too, while setting the text raises
  // Change. Disabling or hiding stops user clicks but not a value set from code.
  const FiringCase cases[] = {
      {"button pressed from code", none, [](TestForm& f) { f.cmdGo.SetValue(true); },
       {"cmdGo_Click"}, [](TestForm& f) { return !f.cmdGo.Value(); }},
      {"button value false", none, [](TestForm& f) { f.cmdGo.SetValue(false); }, {},
       [](TestForm&) { return true; }},
      {"option selected", none, [](TestForm& f) { f.optA1.SetValue(true); }, {"optA1_Click"},
       [](TestForm& f) { return f.optA1.Value(); }},
      {"option already selected", [](TestForm& f) { f.optA1.SetValue(true); },
       [](TestForm& f) { f.optA1.SetValue(true); }, {},
       [](TestForm& f) { return f.optA1.Value(); }},
      {"option clears the others of its container only",
       [](TestForm& f) {
         // Both options can be on together because they sit in different containers. Selecting
         // optA2 then clears optA1 but not optB1, and the clearing adds no event.
         f.optA1.SetValue(true);
         f.optB1.SetValue(true);
       },
       [](TestForm& f) { f.optA2.SetValue(true); }, {"optA2_Click"},
       [](TestForm& f) { return !f.optA1.Value() && f.optA2.Value() && f.optB1.Value(); }},
      {"option cleared from code", [](TestForm& f) { f.optA1.SetValue(true); },
       [](TestForm& f) { f.optA1.SetValue(false); }, {},
       [](TestForm& f) { return !f.optA1.Value() && !f.optA2.Value(); }},
      {"check box ticked (value already set in the handler)", none,
       [](TestForm& f) { f.chkA.SetValue(vb::vbChecked); }, {"chkA_Click 1"},
       [](TestForm& f) { return f.chkA.Value() == vb::vbChecked; }},
      {"check box same value", [](TestForm& f) { f.chkA.SetValue(vb::vbChecked); },
       [](TestForm& f) { f.chkA.SetValue(vb::vbChecked); }, {},
       [](TestForm&) { return true; }},
      {"check box grayed", [](TestForm& f) { f.chkA.SetValue(vb::vbChecked); },
       [](TestForm& f) { f.chkA.SetValue(vb::vbGrayed); }, {"chkA_Click 2"},
       [](TestForm& f) { return f.chkA.Value() == vb::vbGrayed; }},
      {"list index changes", none, [](TestForm& f) { f.lstA.SetListIndex(1); }, {"lstA_Click"},
       [](TestForm& f) { return f.lstA.Text() == "one"; }},
      {"list index unchanged", [](TestForm& f) { f.lstA.SetListIndex(1); },
       [](TestForm& f) { f.lstA.SetListIndex(1); }, {}, [](TestForm&) { return true; }},
      {"list index back to none", [](TestForm& f) { f.lstA.SetListIndex(1); },
       [](TestForm& f) { f.lstA.SetListIndex(-1); }, {"lstA_Click"},
       [](TestForm& f) { return f.lstA.Text().empty(); }},
      {"combo index: Click, its text follows without Change", none,
       [](TestForm& f) { f.cmbA.SetListIndex(1); }, {"cmbA_Click"},
       [](TestForm& f) { return f.cmbA.Text() == "75"; }},
      {"combo text", none, [](TestForm& f) { f.cmbA.SetText("60"); }, {"cmbA_Change 60"},
       [](TestForm& f) { return f.cmbA.ListIndex() == -1; }},
      {"text changes", none, [](TestForm& f) { f.txtA.SetText("abc"); }, {"txtA_Change abc"},
       [](TestForm&) { return true; }},
      {"text unchanged", [](TestForm& f) { f.txtA.SetText("abc"); },
       [](TestForm& f) { f.txtA.SetText("abc"); }, {}, [](TestForm&) { return true; }},
      {"multi-select entry selected",
       [](TestForm& f) { f.lstA.SetMultiSelect(vb::vbMultiSelectExtended); },
       [](TestForm& f) { f.lstA.SetSelected(2, true); }, {"lstA_Click"},
       [](TestForm& f) { return f.lstA.Selected(2) && f.lstA.SelCount() == 1; }},
      {"multi-select entry already selected",
       [](TestForm& f) {
         // The selection mode is set first, then entry 2 is selected in the preparation, so the
         // act repeats a selection that already exists.
         f.lstA.SetMultiSelect(vb::vbMultiSelectExtended);
         f.lstA.SetSelected(2, true);
       },
       [](TestForm& f) { f.lstA.SetSelected(2, true); }, {}, [](TestForm&) { return true; }},
      {"user click on an option selects it", none, [](TestForm& f) { f.optB1.UserClick(); },
       {"optB1_Click"}, [](TestForm& f) { return f.optB1.Value(); }},
      {"user click on a check box toggles it", [](TestForm& f) { f.chkA.SetValue(vb::vbGrayed); },
       [](TestForm& f) { f.chkA.UserClick(); }, {"chkA_Click 0"},
       [](TestForm& f) { return f.chkA.Value() == vb::vbUnchecked; }},
      {"user click on a disabled button", [](TestForm& f) { f.cmdGo.SetEnabled(false); },
       [](TestForm& f) { f.cmdGo.UserClick(); }, {}, [](TestForm&) { return true; }},
      {"user click inside a hidden frame", [](TestForm& f) { f.fmeB.SetVisible(false); },
       [](TestForm& f) { f.optB1.UserClick(); }, {},
       [](TestForm& f) { return !f.optB1.Value(); }},
      {"a disabled control still runs its handler when set from code",
       [](TestForm& f) { f.cmdGo.SetEnabled(false); },
       [](TestForm& f) { f.cmdGo.SetValue(true); }, {"cmdGo_Click"},
       [](TestForm&) { return true; }},
  };
  // Each row gets a new form, so no row depends on the one before it, and the trace names the row
  // when a check fails.
  for (const FiringCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestForm& f = Fresh();
    c.before(f);
    // Preparation raises events of its own, such as optA1_Click, so the log is emptied before the
    // act.
    f.log.clear();
    c.act(f);
    // A user click also moves the focus; only the value events are compared here.
    std::erase_if(f.log, [](const std::string& e) { return e.ends_with("Focus"); });
    EXPECT_EQ(f.log, c.events);
    EXPECT_TRUE(c.after(f));
    // Unloading here, still inside the loop, keeps this row's form from staying loaded while the
    // next row runs.
    vb::UnloadAll();
  }
}

// The flag is tested inside the form's handler and does not stop the event or the change. The box
// is therefore checked with an empty log, and after the flag is cleared the next change is logged
// with value 0.
TEST_F(FiringRules, AGuardedHandlerIgnoresTheEventButTheValueIsSet) {
  TestForm& f = Fresh();
  f.Loading = true;
  f.chkA.SetValue(vb::vbChecked);
  EXPECT_EQ(f.chkA.Value(), vb::vbChecked);
  EXPECT_TRUE(f.log.empty());
  f.Loading = false;
  f.chkA.SetValue(vb::vbUnchecked);
  EXPECT_EQ(f.log, Log{"chkA_Click 0"});
}

TEST_F(FiringRules, HandlersNestAsTheyAreRaised) {
  // A click handler that presses another button: the inner handler runs before the outer
  // statement returns.
  TestForm& f = Fresh();
  // This replaces the form's own handler, so "cmdGo_Click" is no longer logged. Since SetValue
  // raises its event before returning, "optA2_Click" must stand between the two markers; a queued
  // event would come after "go ends".
  f.cmdGo.Click = [&f] {
    f.log.push_back("go begins");
    f.optA2.SetValue(true);
    f.log.push_back("go ends");
  };
  f.cmdGo.UserClick();
  EXPECT_EQ(f.log, (Log{"cmdGo_GotFocus", "go begins", "optA2_Click", "go ends"}));
}

TEST_F(FiringRules, BadValuesRaiseRunTimeErrors) {
  TestForm& f = Fresh();
  // Gives the number of the error raised, or 0 if there was none, so a missing error shows up as a
  // plain mismatch. The lambda names no return type, so both returns must have the same type.
  const auto number = [](const std::function<void()>& act) {
    try {
      act();
    } catch (const vb::Error& e) {
      return e.Number();
    }
    return 0;
  };
  EXPECT_EQ(number([&] { f.chkA.SetValue(3); }), 380);
  // The list has entries 0 to 2, so 3 is the first index past the end. The same bad index gives a
  // different number per call: 380 for the selection, 381 for replacing an entry, 5 for removing
  // one.
  EXPECT_EQ(number([&] { f.lstA.SetListIndex(3); }), 380);
  EXPECT_EQ(number([&] { f.lstA.SetList(3, "x"); }), 381);
  EXPECT_EQ(number([&] { f.lstA.RemoveItem(3); }), 5);
  EXPECT_EQ(number([&] { f.lblA.SetFocus(); }), 5);
  // A refused value must not raise an event either.
  EXPECT_TRUE(f.log.empty());
}

// Three calls to Fire give one tick. The first comes before an interval is set, the second ticks
// with 5000, and the third finds the timer disabled. The second needs no SetEnabled(true), so a
// timer starts enabled.
TEST_F(FiringRules, TimerTicksOnlyWhileEnabledWithAnInterval) {
  TestForm& f = Fresh();
  vb::Timer tmr{&f, "Timer1"};
  int ticks = 0;
  tmr.Tick = [&] { ++ticks; };
  tmr.Fire();
  tmr.SetInterval(5000);
  tmr.Fire();
  tmr.SetEnabled(false);
  tmr.Fire();
  EXPECT_EQ(ticks, 1);
}

// UserSetText stands for typing and obeys the limits: "abcdef" is cut to "abc" at a maximum of 3,
// and a locked box keeps its text.
TEST_F(FiringRules, TypingHonoursLockAndLength) {
  TestForm& f = Fresh();
  f.txtA.SetMaxLength(3);
  f.txtA.UserSetText("abcdef");
  EXPECT_EQ(f.txtA.Text(), "abc");
  f.txtA.SetLocked(true);
  f.txtA.UserSetText("xyz");
  EXPECT_EQ(f.txtA.Text(), "abc");
  f.txtA.SetLocked(false);
  // Positions count from 0, so start 1 and length 1 select the b of "abc".
  f.txtA.SetSelStart(1);
  f.txtA.SetSelLength(1);
  EXPECT_EQ(f.txtA.SelText(), "b");
  f.log.clear();
  // Replacing the selection from code raises Change once. The result aZZc has 4 characters, so the
  // maximum length of 3 does not bind here, and the caret moves behind the inserted text: 1 + 2 =
  // 3.
  f.txtA.SetSelText("ZZ");
  EXPECT_EQ(f.log, Log{"txtA_Change aZZc"});
  EXPECT_EQ(f.txtA.SelStart(), 3);
  // In this style the user can only pick from the list, so typed text is ignored and the box stays
  // empty.
  f.cmbA.SetStyle(vb::vbComboDropdownList);
  f.cmbA.UserSetText("99");
  EXPECT_EQ(f.cmbA.Text(), "");
}

}  // namespace
}  // namespace formstest
