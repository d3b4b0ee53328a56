#pragma once
// The base of every control: name and index, its form and container, the properties all
// controls share, its events, and the entry points through which a person's actions arrive.
#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Element.h"
#include "platform/forms/Events.h"

namespace vb {

class Form;

class Control : public Element, public EventSet<> {
public:
  // The container is the form itself (nullptr), a Frame or a PictureBox; a menu's container is
  // its parent menu.
  Control(Form* form, std::string name, ControlKind kind, Control* container = nullptr);
  ~Control() override;

  ControlKind Kind() const { return kind_; }
  // The index in its control array; -1 outside one.
  Integer Index() const { return index_; }
  Form& Parent() const { return *form_; }
  Control* Container() const { return container_; }
  void SetContainer(Control* container) { container_ = container; }

  const std::string& Text() const { return Str(PropertyId::Text); }
  // Raises Change when the text changes.
  void SetText(const std::string& text);
  const std::string& ToolTipText() const { return Str(PropertyId::ToolTipText); }
  void SetToolTipText(const std::string& v) { Set(PropertyId::ToolTipText, v); }
  Integer TabIndex() const { return Small(PropertyId::TabIndex); }
  void SetTabIndex(Integer v) { Set(PropertyId::TabIndex, Long{v}); }
  bool TabStop() const { return Flag(PropertyId::TabStop); }
  void SetTabStop(bool v) { Set(PropertyId::TabStop, v); }
  Integer Alignment() const { return Small(PropertyId::Alignment); }
  void SetAlignment(Integer v) { Set(PropertyId::Alignment, Long{v}); }
  Integer Appearance() const { return Small(PropertyId::Appearance); }
  void SetAppearance(Integer v) { Set(PropertyId::Appearance, Long{v}); }

  // Enabled and visible, and so are its containers and its form is enabled: only then does it
  // take a person's actions and the focus.
  bool Reachable() const;
  // A kind that takes the focus, reachable.
  bool CanFocus() const;
  // Moves the focus here (LostFocus on the control that had it, then GotFocus); a control that
  // cannot take it raises error 5.
  void SetFocus();
  // Repaints; a file list also reads its folder again.
  virtual void Refresh() {}

  // --- A person's actions, for the window face and tests ----------------------------------
  // Nothing happens on a control that is not Reachable. A click first moves the focus here.
  // A click on an option button selects it, on a check box toggles it (grayed becomes
  // unticked), on a menu item runs it; on any other control it raises Click.
  void UserClick();
  void UserDblClick();
  void UserMouseDown(Integer Button, Integer Shift, Single X, Single Y);
  void UserMouseMove(Integer Button, Integer Shift, Single X, Single Y);
  void UserMouseUp(Integer Button, Integer Shift, Single X, Single Y);
  // The text a person typed into a text box or an editable combo box (cut to MaxLength);
  // ignored by locked and other controls.
  void UserSetText(const std::string& text);

protected:
  // A person's click and double click once the control is known to be reachable.
  virtual void Clicked() { RaiseEvent(Click); }
  virtual void DoubleClicked() { RaiseEvent(DblClick); }
  // Whether a person may type into the control.
  virtual bool Editable() const { return false; }

  const PropertyValue& DefaultValue(PropertyId id) const override;
  void PropertyChanged(PropertyId id) override;
  void NotifyList(ListChange change, Integer index);
  void NotifyCanvas();
  // Moves the focus here when the control can take it (a click).
  void TakeFocus();

private:
  friend class Form;
  friend class ControlArrayBase;
  // A click that leaves the focus where it is (a key pressing a button, a menu shortcut).
  void Press();

  Form* form_;
  ControlKind kind_;
  Integer index_ = -1;
  Control* container_;
  bool detached_ = false;  // unloaded from its array: no longer part of the form
};

// The letter a caption marks as its access key ("&Done" gives 'D'), in upper case; 0 when it
// marks none. "&&" shows one "&" and marks nothing, and so does an "&" before a blank, which
// stands for the word "and" ("Impedance & ES&R" reads "Impedance & ESR" and marks R).
char AccessKeyOf(const std::string& caption);
// Whether the "&" at `i` marks the next character as the access key: it is no plain "&" ("&&",
// or one before a blank) and not the last character.
bool MarksAccessKey(const std::string& caption, std::size_t i);
// The caption as it reads, its access marks left out ("&&" reads as one "&").
std::string WithoutAccessMarks(const std::string& caption);

// A control as a form's design places it: caption, tool tip, then position and size (twips).
void Design(Control& control, const std::string& caption, const std::string& tip, Single left,
            Single top, Single width, Single height);

// Gives a control class its kind, so each class needs no constructor of its own:
//   class CheckBox : public ControlOf<ControlKind::CheckBox> { using ControlOf::ControlOf; };
template <ControlKind K, class Base = Control>
class ControlOf : public Base {
public:
  ControlOf(Form* form, std::string name, Control* container = nullptr)
      : Base(form, std::move(name), K, container) {}
};

}  // namespace vb
