/*
 * Gives form controls their shared behaviour: joining and leaving the form, defaults by kind,
 * focus, and input from the user. Input comes in through the User methods and Press, which do
 * nothing unless the control is reachable; clicks and mouse presses ask for the focus before their
 * event is raised. Changes to properties, lists and canvas are passed to the form's observer, if
 * it has one, until the control is detached. Free functions at the end read the "&" marks in
 * captions.
 */
#include "platform/forms/Control.h"

#include <algorithm>
#include <cctype>

#include "platform/canvas/Color.h"
#include "platform/forms/Form.h"

namespace vb {

namespace {

// Boxes a person types into or picks from: drawn in the window colours with a border.
bool IsFieldKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::TextBox:
    case ControlKind::DriveListBox:
    case ControlKind::DirListBox:
    case ControlKind::FileListBox:
    case ControlKind::RichTextBox:
      return true;
    default:
      return false;
  }
}

bool TakesFocus(ControlKind kind) {
  return IsFieldKind(kind) || kind == ControlKind::CommandButton ||
         kind == ControlKind::CheckBox || kind == ControlKind::OptionButton ||
         kind == ControlKind::PictureBox;
}

}  // namespace

Control::Control(Form* form, std::string name, ControlKind kind, Control* container)
    : Element(std::move(name)), form_(form), kind_(kind), container_(container) {
  // Must come before AddControl: the count does not yet include this control, so the first one
  // gets 0.
  Init(PropertyId::TabIndex, Long{static_cast<Long>(form_->Controls().size())});
  form_->AddControl(this);
}

Control::~Control() {
  if (!detached_) form_->RemoveControl(this);
}

const PropertyValue& Control::DefaultValue(PropertyId id) const {
  // Static because the method returns a reference, which must outlive the call. Kinds and
  // properties not chosen below fall back to Element.
  static const PropertyValue windowBack{vbWindowBackground};
  static const PropertyValue windowText{vbWindowText};
  static const PropertyValue bordered{Long{1}};
  switch (id) {
    case PropertyId::BackColor:
      if (IsFieldKind(kind_)) return windowBack;
      break;
    case PropertyId::ForeColor:
      if (IsFieldKind(kind_)) return windowText;
      break;
    case PropertyId::BorderStyle:
      if (IsFieldKind(kind_) || kind_ == ControlKind::PictureBox || kind_ == ControlKind::Frame ||
          kind_ == ControlKind::Shape || kind_ == ControlKind::Line) {
        return bordered;
      }
      break;
    default: break;
  }
  return Element::DefaultValue(id);
}

void Control::PropertyChanged(PropertyId id) {
  if (detached_) return;
  if (FormObserver* observer = form_->Observer()) observer->ControlChanged(*this, id);
}

void Control::NotifyList(ListChange change, Integer index) {
  if (detached_) return;
  if (FormObserver* observer = form_->Observer()) observer->ListChanged(*this, change, index);
}

void Control::NotifyCanvas() {
  if (detached_) return;
  if (FormObserver* observer = form_->Observer()) observer->CanvasChanged(*this);
}

void Control::SetText(const std::string& text) {
  // Change is raised only when Set returns true, both for program code and for text arriving
  // through UserSetText.
  if (Set(PropertyId::Text, text)) RaiseEvent(Change);
}

bool Control::Reachable() const {
  if (detached_ || !Enabled() || !Visible() || !form_->Enabled()) return false;
  // Goes up through the containers, so a control in a disabled or hidden frame is unreachable even
  // when its own flags are set.
  return container_ == nullptr || container_->Reachable();
}

bool Control::CanFocus() const { return TakesFocus(kind_) && Reachable(); }

// Raises when the focus cannot be taken, whereas TakeFocus, used for mouse input, quietly does
// nothing.
void Control::SetFocus() {
  if (!CanFocus()) Raise(err::InvalidCall);
  form_->ChangeFocus(this);
}

void Control::TakeFocus() {
  if (CanFocus()) form_->ChangeFocus(this);
}

void Control::UserClick() {
  EventScope scope;
  if (!Reachable()) return;
  TakeFocus();
  Clicked();
}

// Unlike UserClick, leaves the focus where it is.
void Control::Press() {
  EventScope scope;
  if (Reachable()) Clicked();
}

void Control::UserDblClick() {
  EventScope scope;
  if (Reachable()) DoubleClicked();
}

void Control::UserMouseDown(Integer Button, Integer Shift, Single X, Single Y) {
  EventScope scope;
  if (!Reachable()) return;
  TakeFocus();
  RaiseEvent(MouseDown, Button, Shift, X, Y);
}

void Control::UserMouseMove(Integer Button, Integer Shift, Single X, Single Y) {
  if (Reachable()) RaiseEvent(MouseMove, Button, Shift, X, Y);
}

void Control::UserMouseUp(Integer Button, Integer Shift, Single X, Single Y) {
  if (Reachable()) RaiseEvent(MouseUp, Button, Shift, X, Y);
}

void Control::UserSetText(const std::string& text) {
  if (!Reachable() || !Editable()) return;
  // The property must hold a Long, or std::get throws. Zero or less means no limit; with 3,
  // "abcde" becomes "abc". Only user input is cut, as SetText itself has no limit, and the length
  // is counted in bytes.
  const Long limit = std::get<Long>(Property(PropertyId::MaxLength));
  SetText(limit > 0 && text.size() > static_cast<std::size_t>(limit) ? text.substr(0, limit)
                                                                      : text);
}

// `i` must be a valid index. An "&" that ends the caption, or stands before a blank or another
// "&", is no mark.
bool MarksAccessKey(const std::string& caption, std::size_t i) {
  return caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&' &&
         caption[i + 1] != ' ';
}

char AccessKeyOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (MarksAccessKey(caption, i)) {
      // The cast is needed because toupper is undefined for negative char values.
      return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    // Skipping the pair keeps its second "&" from being taken as a mark: "A&&B &Cut" gives 'C',
    // not 'B'.
    if (caption[i] == '&' && caption[i + 1] == '&') ++i;  // "&&" is a plain "&"
  }
  return 0;
}

std::string WithoutAccessMarks(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (MarksAccessKey(caption, i) || (caption[i] == '&' && i + 1 < caption.size() &&
                                  caption[i + 1] == '&')) {
      // Steps over the "&" so that the character after it is added instead: "&File" becomes "File"
      // and "A && B" becomes "A & B".
      ++i;
    }
    text += caption[i];
  }
  return text;
}

void Design(Control& control, const std::string& caption, const std::string& tip, Single left,
            Single top, Single width, Single height) {
  control.SetCaption(caption);
  control.SetToolTipText(tip);
  control.Move(left, top, width, height);
}

}  // namespace vb
