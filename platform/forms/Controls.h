#pragma once
// The standard controls other than the lists and the picture box.
//
// Setting a value from code raises the control's event at once, before the setter returns, as a
// person's action does: CommandButton::SetValue(true) raises Click; OptionButton::SetValue(true)
// on an option not yet selected selects it, clears the other options of its container and
// raises Click once; CheckBox::SetValue raises Click when the value changes; SetText raises
// Change when the text changes.
#include <functional>
#include <string>

#include "platform/forms/Control.h"

namespace vb {

class CommandButton : public ControlOf<ControlKind::CommandButton> {
public:
  using ControlOf::ControlOf;
  // Always false outside the Click handler; SetValue(true) presses the button.
  bool Value() const { return false; }
  void SetValue(bool pressed);
  // Enter runs the Default button and Esc the Cancel button of the form; setting either on one
  // button clears it on the others.
  bool Default() const { return Flag(PropertyId::Default); }
  void SetDefault(bool v) { SetUnique(PropertyId::Default, v); }
  bool Cancel() const { return Flag(PropertyId::Cancel); }
  void SetCancel(bool v) { SetUnique(PropertyId::Cancel, v); }
  // vbButtonStandard 0 (the system's face, whatever the back colour), vbButtonGraphical 1.
  Integer Style() const { return Small(PropertyId::Style); }
  void SetStyle(Integer v) { Set(PropertyId::Style, Long{v}); }

private:
  void SetUnique(PropertyId id, bool v);
};

class CheckBox : public ControlOf<ControlKind::CheckBox> {
public:
  using ControlOf::ControlOf;
  // vbUnchecked 0, vbChecked 1, vbGrayed 2; any other value raises error 380.
  Integer Value() const { return Small(PropertyId::Value); }
  void SetValue(Integer value);

protected:
  void Clicked() override;
};

class OptionButton : public ControlOf<ControlKind::OptionButton> {
public:
  using ControlOf::ControlOf;
  bool Value() const { return Number(PropertyId::Value) != 0; }
  // true selects (Click only when it was not selected); false clears without an event.
  void SetValue(bool selected);

protected:
  void Clicked() override { SetValue(true); }
};

class Label : public ControlOf<ControlKind::Label> {
public:
  using ControlOf::ControlOf;
  bool AutoSize() const { return Flag(PropertyId::AutoSize); }
  void SetAutoSize(bool v) { Set(PropertyId::AutoSize, v); }
  bool WordWrap() const { return Flag(PropertyId::WordWrap); }
  void SetWordWrap(bool v) { Set(PropertyId::WordWrap, v); }
};

class Frame : public ControlOf<ControlKind::Frame> {
public:
  using ControlOf::ControlOf;
};

// What text boxes and rich-text boxes share: the selection, the length limit, the lock.
class EditControl : public Control {
public:
  using Control::Control;
  // Character positions from 0; clamped to the text.
  Long SelStart() const;
  void SetSelStart(Long v);
  Long SelLength() const;
  void SetSelLength(Long v);
  std::string SelText() const;
  // Replaces the selection (Change) and leaves the caret after the new text.
  void SetSelText(const std::string& text);
  Long MaxLength() const { return Number(PropertyId::MaxLength); }
  void SetMaxLength(Long v) { Set(PropertyId::MaxLength, v); }
  bool Locked() const { return Flag(PropertyId::Locked); }
  void SetLocked(bool v) { Set(PropertyId::Locked, v); }

protected:
  bool Editable() const override { return !Locked(); }
};

class TextBox : public ControlOf<ControlKind::TextBox, EditControl> {
public:
  using ControlOf::ControlOf;
  bool MultiLine() const { return Flag(PropertyId::MultiLine); }
  void SetMultiLine(bool v) { Set(PropertyId::MultiLine, v); }
  const std::string& PasswordChar() const { return Str(PropertyId::PasswordChar); }
  void SetPasswordChar(const std::string& v) { Set(PropertyId::PasswordChar, v); }
  // vbSBNone, vbHorizontal, vbVertical or vbBoth. A multi-line box with a horizontal scroll bar
  // keeps each line of its text on one line; without one it wraps lines at its width.
  Integer ScrollBars() const { return Small(PropertyId::ScrollBars); }
  void SetScrollBars(Integer v) { Set(PropertyId::ScrollBars, Long{v}); }
};

// Rich text: the document is kept as its raw RTF; Text stays empty until an RTF reader
// turns the document into plain text.
class RichTextBox : public ControlOf<ControlKind::RichTextBox, EditControl> {
public:
  using ControlOf::ControlOf;
  const std::string& FileName() const { return Str(PropertyId::FileName); }
  // Same as LoadFile.
  void SetFileName(const std::string& path) { LoadFile(path); }
  // Reads the file as the document; a missing file raises error 53.
  void LoadFile(const std::string& path);
  const std::string& TextRTF() const { return Str(PropertyId::TextRTF); }
  void SetTextRTF(const std::string& rtf) { Set(PropertyId::TextRTF, rtf); }
};

// A picture as LoadPicture gives it: the file it was read from ("" for none).
struct StdPicture {
  std::string path;
  bool operator==(const StdPicture&) const = default;
};
// "" gives no picture; a missing file raises error 53.
StdPicture LoadPicture(const std::string& path = "");

class Image : public ControlOf<ControlKind::Image> {
public:
  using ControlOf::ControlOf;
  StdPicture Picture() const { return {Str(PropertyId::Picture)}; }
  void SetPicture(const StdPicture& picture) { Set(PropertyId::Picture, picture.path); }
  bool Stretch() const { return Flag(PropertyId::Stretch); }
  void SetStretch(bool v) { Set(PropertyId::Stretch, v); }
};

// What shapes and lines share: the pen.
class StrokeControl : public Control {
public:
  using Control::Control;
  Long BorderColor() const { return Number(PropertyId::BorderColor); }
  void SetBorderColor(Long v) { Set(PropertyId::BorderColor, v); }
  Integer BorderWidth() const { return Small(PropertyId::BorderWidth); }
  void SetBorderWidth(Integer v) { Set(PropertyId::BorderWidth, Long{v}); }
};

class Shape : public ControlOf<ControlKind::Shape, StrokeControl> {
public:
  using ControlOf::ControlOf;
  // The Shape property (vbShapeRectangle ... vbShapeRoundedSquare); a member cannot carry the
  // class's own name.
  Integer ShapeKind() const { return Small(PropertyId::Shape); }
  void SetShapeKind(Integer v) { Set(PropertyId::Shape, Long{v}); }
  Long FillColor() const { return Number(PropertyId::FillColor); }
  void SetFillColor(Long v) { Set(PropertyId::FillColor, v); }
  Integer FillStyle() const { return Small(PropertyId::FillStyle); }
  void SetFillStyle(Integer v) { Set(PropertyId::FillStyle, Long{v}); }
};

// A line control: its two ends in twips within its container.
class Line : public ControlOf<ControlKind::Line, StrokeControl> {
public:
  using ControlOf::ControlOf;
  Single X1() const { return Coord(PropertyId::X1); }
  void SetX1(Single v) { Set(PropertyId::X1, double{v}); }
  Single Y1() const { return Coord(PropertyId::Y1); }
  void SetY1(Single v) { Set(PropertyId::Y1, double{v}); }
  Single X2() const { return Coord(PropertyId::X2); }
  void SetX2(Single v) { Set(PropertyId::X2, double{v}); }
  Single Y2() const { return Coord(PropertyId::Y2); }
  void SetY2(Single v) { Set(PropertyId::Y2, double{v}); }
};

// A key with its modifiers (vbShiftMask, vbCtrlMask, vbAltMask); KeyCode 0 is none.
struct MenuShortcut {
  Integer KeyCode = 0;
  Integer Shift = 0;
  bool operator==(const MenuShortcut&) const = default;
};

// A menu or menu item. Its container is its parent menu (nullptr: a menu of the menu bar).
// Caption "-" makes a separator. A person's click runs Click (see Control::UserClick).
class Menu : public ControlOf<ControlKind::Menu> {
public:
  using ControlOf::ControlOf;
  Menu* ParentMenu() const;
  bool Checked() const { return Flag(PropertyId::Checked); }
  void SetChecked(bool v) { Set(PropertyId::Checked, v); }
  MenuShortcut Shortcut() const;
  void SetShortcut(Integer keyCode, Integer shift = 0);
};

// A timer. The forms layer never runs it by itself: the window face (or a test) calls Fire
// when the interval has passed. The event is Tick: a member cannot carry the class's own name.
class Timer : public ControlOf<ControlKind::Timer> {
public:
  using ControlOf::ControlOf;
  std::function<void()> Tick;
  // Milliseconds; 0 stops the timer.
  Long Interval() const { return Number(PropertyId::Interval); }
  void SetInterval(Long v) { Set(PropertyId::Interval, v); }
  // Raises Tick while the timer is enabled with an interval above 0.
  void Fire();
};

// The common dialogs, shown through the Host. The properties are kept between uses.
class CommonDialog : public ControlOf<ControlKind::CommonDialog> {
public:
  using ControlOf::ControlOf;
  const std::string& DialogTitle() const { return Str(PropertyId::DialogTitle); }
  void SetDialogTitle(const std::string& v) { Set(PropertyId::DialogTitle, v); }
  // The chosen full path; FileTitle its last component.
  const std::string& FileName() const { return Str(PropertyId::FileName); }
  void SetFileName(const std::string& v) { Set(PropertyId::FileName, v); }
  const std::string& FileTitle() const { return Str(PropertyId::FileTitle); }
  // "Text (*.txt)|*.txt|All (*.*)|*.*"
  const std::string& Filter() const { return Str(PropertyId::Filter); }
  void SetFilter(const std::string& v) { Set(PropertyId::Filter, v); }
  Integer FilterIndex() const { return Small(PropertyId::FilterIndex); }
  void SetFilterIndex(Integer v) { Set(PropertyId::FilterIndex, Long{v}); }
  const std::string& InitDir() const { return Str(PropertyId::InitDir); }
  void SetInitDir(const std::string& v) { Set(PropertyId::InitDir, v); }
  const std::string& DefaultExt() const { return Str(PropertyId::DefaultExt); }
  void SetDefaultExt(const std::string& v) { Set(PropertyId::DefaultExt, v); }
  Long Flags() const { return Number(PropertyId::Flags); }
  void SetFlags(Long v) { Set(PropertyId::Flags, v); }
  bool CancelError() const { return Flag(PropertyId::CancelError); }
  void SetCancelError(bool v) { Set(PropertyId::CancelError, v); }
  Long Color() const { return Number(PropertyId::Color); }
  void SetColor(Long v) { Set(PropertyId::Color, v); }
  // cdlPortrait 1, cdlLandscape 2.
  Integer Orientation() const { return Small(PropertyId::Orientation); }
  void SetOrientation(Integer v) { Set(PropertyId::Orientation, Long{v}); }
  Integer Copies() const { return Small(PropertyId::Copies); }
  void SetCopies(Integer v) { Set(PropertyId::Copies, Long{v}); }

  // Each returns true when the person chose; a cancel returns false and leaves the properties
  // as they were, or raises error 32755 "Cancel was selected." when CancelError is set.
  bool ShowOpen();
  bool ShowSave();
  bool ShowColor();
  bool ShowPrinter();

private:
  // false for a cancel without CancelError.
  bool Chosen(bool chosen) const;
  bool ShowFile(bool save);
};

}  // namespace vb
