#pragma once
// The property store shared by forms and controls. Every property lives in one generic store
// keyed by PropertyId, so a window face can read any property of any control without knowing
// its class, and one change notification serves them all; the typed accessors are thin
// wrappers over it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/vb/Types.h"

namespace vb {

enum class PropertyId : std::uint8_t {
  // Shared by forms and controls.
  Caption, Enabled, Visible, ForeColor, BackColor, FontName, FontSize, FontBold, FontItalic,
  Left, Top, Width, Height, Tag, HelpContextID, MousePointer, BorderStyle,
  // Controls.
  Text, ToolTipText, TabIndex, TabStop, Alignment, Appearance, Value, Default, Cancel,
  ListIndex, MultiSelect, Sorted, TopIndex, Style, SelStart, SelLength, MaxLength, Locked,
  MultiLine, PasswordChar, AutoSize, WordWrap, Picture, Stretch, Shape, BorderColor,
  BorderWidth, FillColor, FillStyle, X1, Y1, X2, Y2, Checked, Shortcut, Interval, Drive, Path,
  Pattern, FileName, DialogTitle, FileTitle, Filter, FilterIndex, InitDir, DefaultExt, Flags,
  CancelError, Color, Orientation, Copies, TextRTF, ScrollBars,
  // Forms.
  KeyPreview, WindowState, ControlBox, StartUpPosition, MDIChild,
  Count_  // number of ids, not a property
};

// The kinds of control, so a window face binds a control by its kind, never by its form.
enum class ControlKind : std::uint8_t {
  CommandButton, CheckBox, OptionButton, ListBox, ComboBox, TextBox, Label, Frame, Image,
  PictureBox, Shape, Line, Menu, Timer, DriveListBox, DirListBox, FileListBox, RichTextBox,
  CommonDialog
};

// What happened to the entries of a list: one added, removed or changed at an index, all
// removed, or the selected flag of an entry changed (lists with several selected entries).
enum class ListChange : std::uint8_t { Added, Removed, Changed, Cleared, Selection };

// The stored forms: flags, whole numbers (colours, indices, codes), twips and points, texts.
using PropertyValue = std::variant<bool, Long, double, std::string>;

class Element {
public:
  explicit Element(std::string name) : name_(std::move(name)) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  const std::string& Name() const { return name_; }

  // Any property: the value set, or the default of this kind of element.
  const PropertyValue& Property(PropertyId id) const;

  const std::string& Caption() const { return Str(PropertyId::Caption); }
  void SetCaption(const std::string& v) { Set(PropertyId::Caption, v); }
  bool Enabled() const { return Flag(PropertyId::Enabled); }
  void SetEnabled(bool v) { Set(PropertyId::Enabled, v); }
  bool Visible() const { return Flag(PropertyId::Visible); }
  void SetVisible(bool v) { Set(PropertyId::Visible, v); }
  Long ForeColor() const { return Number(PropertyId::ForeColor); }
  void SetForeColor(Long v) { Set(PropertyId::ForeColor, v); }
  Long BackColor() const { return Number(PropertyId::BackColor); }
  void SetBackColor(Long v) { Set(PropertyId::BackColor, v); }
  const std::string& FontName() const { return Str(PropertyId::FontName); }
  void SetFontName(const std::string& v) { Set(PropertyId::FontName, v); }
  double FontSize() const { return Real(PropertyId::FontSize); }
  void SetFontSize(double v) { Set(PropertyId::FontSize, v); }
  bool FontBold() const { return Flag(PropertyId::FontBold); }
  void SetFontBold(bool v) { Set(PropertyId::FontBold, v); }
  bool FontItalic() const { return Flag(PropertyId::FontItalic); }
  void SetFontItalic(bool v) { Set(PropertyId::FontItalic, v); }

  // Geometry in twips, relative to the container (a form: to the screen).
  Single Left() const { return Coord(PropertyId::Left); }
  void SetLeft(Single v) { Move(v); }
  Single Top() const { return Coord(PropertyId::Top); }
  void SetTop(Single v) { Move(Left(), v); }
  Single Width() const { return Coord(PropertyId::Width); }
  void SetWidth(Single v) { Move(Left(), Top(), v); }
  Single Height() const { return Coord(PropertyId::Height); }
  void SetHeight(Single v) { Move(Left(), Top(), Width(), v); }
  // Omitted values stay as they are.
  void Move(Single left, std::optional<Single> top = {}, std::optional<Single> width = {},
            std::optional<Single> height = {});

  const std::string& Tag() const { return Str(PropertyId::Tag); }
  void SetTag(const std::string& v) { Set(PropertyId::Tag, v); }
  Long HelpContextID() const { return Number(PropertyId::HelpContextID); }
  void SetHelpContextID(Long v) { Set(PropertyId::HelpContextID, v); }
  Integer MousePointer() const { return Small(PropertyId::MousePointer); }
  void SetMousePointer(Integer v) { Set(PropertyId::MousePointer, Long{v}); }
  Integer BorderStyle() const { return Small(PropertyId::BorderStyle); }
  void SetBorderStyle(Integer v) { Set(PropertyId::BorderStyle, Long{v}); }

protected:
  // Stores a value. When it differs from the current one, PropertyChanged runs and the result
  // is true.
  bool Set(PropertyId id, PropertyValue value);
  // A value given while the element is built: no notification.
  void Init(PropertyId id, PropertyValue value);
  // Takes every stored value of another element (a control array's new element).
  void CopyProperties(const Element& other);

  bool Flag(PropertyId id) const { return std::get<bool>(Property(id)); }
  Long Number(PropertyId id) const { return std::get<Long>(Property(id)); }
  Integer Small(PropertyId id) const { return static_cast<Integer>(Number(id)); }
  double Real(PropertyId id) const { return std::get<double>(Property(id)); }
  Single Coord(PropertyId id) const { return static_cast<Single>(Real(id)); }
  const std::string& Str(PropertyId id) const { return std::get<std::string>(Property(id)); }

  // The value of a property never set.
  virtual const PropertyValue& DefaultValue(PropertyId id) const;
  // Tells whoever watches (the window face) about a change.
  virtual void PropertyChanged(PropertyId id) = 0;
  // Runs after Move changed the width or the height.
  virtual void Resized() {}

private:
  static constexpr std::size_t kPropertyCount = static_cast<std::size_t>(PropertyId::Count_);
  // The first values set live in the element itself, later ones in blocks of their own.
  static constexpr std::size_t kInline = 8;
  static constexpr std::size_t kBlock = 8;

  // The value set for a property; nullptr when it was never set.
  PropertyValue* Stored(PropertyId id) const;
  // A place for a property's first value.
  PropertyValue& NewValue(PropertyId id);

  std::string name_;
  // Where each property's value is kept: 0 for a property never set, else its number + 1 in
  // the order the values were first set.
  std::array<std::uint8_t, kPropertyCount> place_{};
  std::uint8_t used_ = 0;
  // A value keeps its place in memory while others are added (callers hold references to it):
  // the first kInline here, the later ones in blocks that never move.
  PropertyValue inline_[kInline];
  std::vector<std::unique_ptr<PropertyValue[]>> blocks_;
};

}  // namespace vb
