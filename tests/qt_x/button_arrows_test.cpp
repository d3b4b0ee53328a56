// The arrow keys on a push button on a real display, keys pressed through the X server: they
// move the keyboard as Tab and Shift+Tab do, to a control that shows it, never to a stop nobody
// sees, and Space then acts on the control reached.
#include <QApplication>

#include <string>
#include <vector>

#include "core/frmDef.h"
#include "graph/frmFreqRange.h"
#include "selection/frmCapType.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmFreqRange;

class XButtonArrowsTest : public XRoadTest {
protected:
  // The control of the range dialog with the keyboard: its widget has it, shown on screen, and
  // the window draws the focus.
  static bool KeyboardOn(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget && HasKeyboard(frmFreqRange()) && frmFreqRange().ActiveControl() == &control &&
           KeyboardWidget() == widget && widget->isVisible() &&
           widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
  }
  // The option chosen in a group of the dialog.
  static vb::OptionButton* Chosen(vb::ControlArray<vb::OptionButton>& group) {
    for (vb::OptionButton& option : group) {
      if (option.Value()) return &option;
    }
    return nullptr;
  }
};

// The tester's road: the defaults form's C0G range (Alt+H), Tab twice to Return, then Down: the
// keyboard goes round to the start frequencies, entered at the chosen one, and Up from Return
// back to the stop frequencies; neither arrow chooses anything. Shift+Tab back to Return and
// Space closes the dialog.
TEST_F(XButtonArrowsTest, ArrowsOnAPushButtonMoveToTheNextControlThatShowsIt) {
  Accept();
  auto& range = frmFreqRange();
  auto starts = std::make_shared<vb::OptionButton*>(nullptr);
  auto stops = std::make_shared<vb::OptionButton*>(nullptr);
  Person person;
  person.Then("the chooser", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              Pressing({"alt+d"}));
  person.Then("the Defaults menu", [] { return QApplication::activePopupWidget() != nullptr; },
              Pressing({"Return"}));
  person.Then("the defaults form", [] { return NoBox() && HasKeyboard(lunor::frmDef()); },
              Pressing({"alt+h"}));
  person.Then("the C0G range", [] { return NoBox() && HasKeyboard(frmFreqRange()); },
              [&range, starts, stops] {
                *starts = Chosen(range.LowF);
                *stops = Chosen(range.HiF);
                ASSERT_NE(*starts, nullptr);
                ASSERT_NE(*stops, nullptr);
                Press({"Tab", "Tab"});
              });
  person.Then("Return framed", [&range] { return KeyboardOn(range.cmdReturn); },
              Pressing({"Down"}));
  person.Then("Down: the chosen start frequency", [starts] { return KeyboardOn(**starts); },
              Pressing({"shift+Tab"}));
  person.Then("Shift+Tab: Return again", [&range] { return KeyboardOn(range.cmdReturn); },
              Pressing({"Up"}));
  person.Then("Up: the chosen stop frequency", [stops] { return KeyboardOn(**stops); },
              Pressing({"Tab"}));
  person.Then("Tab: Return once more", [&range] { return KeyboardOn(range.cmdReturn); },
              [&range, starts, stops] {
                EXPECT_EQ(Chosen(range.LowF), *starts);
                EXPECT_EQ(Chosen(range.HiF), *stops);
                Press({"Right"});
              });
  person.Then("Right: the start frequency", [starts] { return KeyboardOn(**starts); },
              Pressing({"shift+Tab"}));
  person.Then("Return, to press it", [&range] { return KeyboardOn(range.cmdReturn); },
              Pressing({"space"}));
  person.Then("Space pressed Return: the defaults form",
              [] { return NoBox() && !OnScreen(frmFreqRange()) && HasKeyboard(lunor::frmDef()); },
              Pressing({"Escape"}));
  person.Then("the chooser, to quit", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              Pressing({"alt+q"}));
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
