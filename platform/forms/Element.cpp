/*
 * Stores the properties of forms and controls sparsely: a property takes a slot only once a value
 * is stored for it, and reads as a default until then. The first kInline slots lie in inline_,
 * later ones in blocks of kBlock values, and place_ leads from property to slot. Set checks,
 * compares and notifies; Init and CopyProperties just store.
 */
#include "platform/forms/Element.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "platform/canvas/Color.h"

namespace vb {

namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(PropertyId::Count_);

// The value of every property that was never set, for forms and controls alike; kinds that
// differ override a few (Control and Form).
std::array<PropertyValue, kCount> MakeDefaults() {
  using P = PropertyId;
  std::array<PropertyValue, kCount> d;
  // The type written here also fixes the type Set accepts: Left is given as 0.0, so it takes a
  // double and refuses a Long.
  const std::pair<P, PropertyValue> given[] = {
      {P::Caption, std::string()}, {P::Enabled, true}, {P::Visible, true},
      {P::ForeColor, vbButtonText}, {P::BackColor, vbButtonFace},
      {P::FontName, std::string("MS Sans Serif")}, {P::FontSize, 8.25},
      {P::FontBold, false}, {P::FontItalic, false}, {P::Left, 0.0}, {P::Top, 0.0},
      {P::Width, 0.0}, {P::Height, 0.0}, {P::Tag, std::string()}, {P::HelpContextID, Long{0}},
      {P::MousePointer, Long{0}}, {P::BorderStyle, Long{0}}, {P::Text, std::string()},
      {P::ToolTipText, std::string()}, {P::TabIndex, Long{0}}, {P::TabStop, true},
      {P::Alignment, Long{0}}, {P::Appearance, Long{1}}, {P::Value, Long{0}},
      {P::Default, false}, {P::Cancel, false}, {P::ListIndex, Long{-1}},
      {P::MultiSelect, Long{0}}, {P::Sorted, false}, {P::TopIndex, Long{0}}, {P::Style, Long{0}},
      {P::SelStart, Long{0}}, {P::SelLength, Long{0}}, {P::MaxLength, Long{0}},
      {P::Locked, false}, {P::MultiLine, false}, {P::PasswordChar, std::string()},
      {P::AutoSize, false}, {P::WordWrap, false}, {P::Picture, std::string()},
      {P::Stretch, false}, {P::Shape, Long{0}}, {P::BorderColor, vbWindowText},
      {P::BorderWidth, Long{1}}, {P::FillColor, vbBlack}, {P::FillStyle, Long{1}},
      {P::X1, 0.0}, {P::Y1, 0.0}, {P::X2, 0.0}, {P::Y2, 0.0}, {P::Checked, false},
      {P::Shortcut, Long{0}}, {P::Interval, Long{0}}, {P::Drive, std::string("/")},
      {P::Path, std::string()}, {P::Pattern, std::string("*.*")}, {P::FileName, std::string()},
      {P::DialogTitle, std::string()}, {P::FileTitle, std::string()}, {P::Filter, std::string()},
      {P::FilterIndex, Long{1}}, {P::InitDir, std::string()}, {P::DefaultExt, std::string()},
      {P::Flags, Long{0}}, {P::CancelError, false}, {P::Color, vbBlack},
      {P::Orientation, Long{1}}, {P::Copies, Long{1}}, {P::TextRTF, std::string()}, {P::ScrollBars, Long{0}},
      {P::KeyPreview, false}, {P::WindowState, Long{0}}, {P::ControlBox, true},
      {P::StartUpPosition, Long{3}}, {P::MDIChild, false},
  };
  // Counts the entries, not the ids, so each property must be listed exactly once.
  static_assert(std::size(given) == kCount, "every property needs a default");
  for (const auto& [id, value] : given) d[static_cast<std::size_t>(id)] = value;
  return d;
}

const std::array<PropertyValue, kCount>& Defaults() {
  static const std::array<PropertyValue, kCount> defaults = MakeDefaults();
  return defaults;
}

// The kind of value each property holds (the same for every kind of element).
std::array<std::uint8_t, kCount> MakeKinds() {
  std::array<std::uint8_t, kCount> kinds{};
  for (std::size_t i = 0; i < kCount; ++i) {
    kinds[i] = static_cast<std::uint8_t>(Defaults()[i].index());
  }
  return kinds;
}

}  // namespace

const PropertyValue& Element::DefaultValue(PropertyId id) const {
  return Defaults()[static_cast<std::size_t>(id)];
}

PropertyValue* Element::Stored(PropertyId id) const {
  // Places count from 1, as 0 marks a property without a slot. Place kInline + kBlock + 1 gives n
  // = kInline + kBlock, the first value of the second block.
  const std::size_t place = place_[static_cast<std::size_t>(id)];
  if (place == 0) return nullptr;
  const std::size_t n = place - 1;
  if (n < kInline) return const_cast<PropertyValue*>(&inline_[n]);
  return &blocks_[(n - kInline) / kBlock][(n - kInline) % kBlock];
}

PropertyValue& Element::NewValue(PropertyId id) {
  // The property must not have a slot yet. Slots are given out in order of first use, and place
  // numbers must fit a byte, so there can be at most 255 properties.
  const std::size_t n = used_++;
  place_[static_cast<std::size_t>(id)] = static_cast<std::uint8_t>(n + 1);
  if (n < kInline) return inline_[n];
  // A block is added when the last one is full; growing the list moves only pointers, so
  // references to earlier values stay valid.
  if ((n - kInline) % kBlock == 0) blocks_.push_back(std::make_unique<PropertyValue[]>(kBlock));
  return blocks_[(n - kInline) / kBlock][(n - kInline) % kBlock];
}

const PropertyValue& Element::Property(PropertyId id) const {
  const PropertyValue* stored = Stored(id);
  return stored ? *stored : DefaultValue(id);
}

bool Element::Set(PropertyId id, PropertyValue value) {
  static const std::array<std::uint8_t, kCount> kinds = MakeKinds();
  if (value.index() != kinds[static_cast<std::size_t>(id)]) {
    throw std::invalid_argument("property " + Name() + "." + std::to_string(int(id)) +
                                " given a value of the wrong kind");
  }
  if (PropertyValue* stored = Stored(id)) {
    if (*stored == value) return false;
    *stored = std::move(value);
  } else {
    // Setting the default on a property never stored takes no slot.
    if (DefaultValue(id) == value) return false;
    NewValue(id) = std::move(value);
  }
  // Called after storing, so an override already reads the new value.
  PropertyChanged(id);
  return true;
}

// The caller must pass the property's own type, since only Set checks it.
void Element::Init(PropertyId id, PropertyValue value) {
  if (PropertyValue* stored = Stored(id)) {
    *stored = std::move(value);
  } else {
    NewValue(id) = std::move(value);
  }
}

void Element::CopyProperties(const Element& other) {
  // Drops all slots before reading, so other must be a different element. A property that other
  // never stored falls back to this element's own default.
  place_.fill(0);
  used_ = 0;
  blocks_.clear();
  for (std::size_t i = 0; i < kCount; ++i) {
    const auto id = static_cast<PropertyId>(i);
    if (const PropertyValue* value = other.Stored(id)) NewValue(id) = *value;
  }
}

void Element::Move(Single left, std::optional<Single> top, std::optional<Single> width,
                   std::optional<Single> height) {
  Set(PropertyId::Left, double{left});
  if (top) Set(PropertyId::Top, double{*top});
  bool resized = false;
  if (width) resized |= Set(PropertyId::Width, double{*width});
  // The |= still runs the height's Set when the width has changed, as || would not. Resized thus
  // comes at most once, after both are stored.
  if (height) resized |= Set(PropertyId::Height, double{*height});
  if (resized) Resized();
}

}  // namespace vb
