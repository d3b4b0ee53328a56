/*
 * Converts drawing calls from the current scale into twips and appends them to a display list as
 * finished items. The conversions rest on the surface size, the scale mode and the four scale
 * values, which a unit mode derives from the surface and a user scale keeps as set. Each drawing
 * operation records an item with the current pen and fill, completes it and then announces the
 * change. Lines, circles, points and text also move the current position, kept in user units.
 * Items already recorded are not converted again when the scale changes later.
 */
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/FontMetrics.h"

namespace vb {

namespace {

constexpr int InvalidPropertyValue = 380;

// Calls f(line) for each line of text ("\r\n" or "\n" ends a line).
template <class F>
void ForEachLine(std::string_view text, F f) {
  // Runs at least once: empty text gives one empty line, and "a\n" gives "a" and then an empty
  // line. TextHeight and Print rely on this count.
  for (;;) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

// --- Scale -----------------------------------------------------------------------------------

double Canvas::UnitTwips() const {
  switch (scaleMode_) {
    case vbPoints: return 20.0;
    case vbPixels: return TwipsPerPixel;
    case vbInches: return 1440.0;
    case vbMillimeters: return 1440.0 / 25.4;
    case vbCentimeters: return 1440.0 / 2.54;
    // Serves twips mode. The conversions and FollowSurface handle vbUser themselves before asking
    // for a unit.
    default: return 1.0;
  }
}

void Canvas::FollowSurface() {
  if (scaleMode_ == vbUser) return;
  scaleLeft_ = 0;
  scaleTop_ = 0;
  // In pixel mode a surface 3000 twips wide gets a scale width of 3000 / 15 = 200.
  scaleWidth_ = surfaceW_ / UnitTwips();
  scaleHeight_ = surfaceH_ / UnitTwips();
}

void Canvas::SetSurfaceSize(double widthTwips, double heightTwips) {
  surfaceW_ = widthTwips;
  surfaceH_ = heightTwips;
  FollowSurface();
}

void Canvas::SetScaleMode(Integer mode) {
  switch (mode) {
    case vbUser: case vbTwips: case vbPoints: case vbPixels:
    case vbInches: case vbMillimeters: case vbCentimeters:
      break;
    default:
      // Raised before anything is stored, so a refused mode leaves the scale as it was.
      Raise(InvalidPropertyValue, "Invalid property value");
  }
  scaleMode_ = mode;
  FollowSurface();
  Changed();  // controls placed in scale units move with the scale
}

void Canvas::Scale(Single x1, Single y1, Single x2, Single y2) {
  // Equal corners would give a zero extent, which LengthToTwipsX and LengthToTwipsY divide by.
  if (x1 == x2 || y1 == y2) Raise(err::InvalidCall);
  scaleMode_ = vbUser;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = double(x2) - x1;
  scaleHeight_ = double(y2) - y1;
  Changed();  // controls placed in scale units move with the scale
}

void Canvas::ScaleDefault() { SetScaleMode(vbTwips); }

Single Canvas::ScaleLeft() const { return static_cast<Single>(scaleLeft_); }
Single Canvas::ScaleTop() const { return static_cast<Single>(scaleTop_); }
Single Canvas::ScaleWidth() const { return static_cast<Single>(scaleWidth_); }
Single Canvas::ScaleHeight() const { return static_cast<Single>(scaleHeight_); }

void Canvas::SetScaleLeft(Single v) {
  // The other three scale values stay as the last mode left them. A pixel scale running 0 to 200
  // runs 50 to 250 after SetScaleLeft(50), with the same size per unit.
  scaleMode_ = vbUser;
  scaleLeft_ = v;
  Changed();
}

void Canvas::SetScaleTop(Single v) {
  scaleMode_ = vbUser;
  scaleTop_ = v;
  Changed();
}

void Canvas::SetScaleWidth(Single v) {
  // The width is a divisor in LengthToTwipsX, so zero is refused before the mode changes.
  if (v == 0) Raise(InvalidPropertyValue, "Invalid property value");
  scaleMode_ = vbUser;
  scaleWidth_ = v;
  Changed();
}

void Canvas::SetScaleHeight(Single v) {
  if (v == 0) Raise(InvalidPropertyValue, "Invalid property value");
  scaleMode_ = vbUser;
  scaleHeight_ = v;
  Changed();
}

// In a unit mode the factor is fixed, so a surface not yet sized still measures text.
double Canvas::LengthToTwipsX(double w) const {
  // With a surface 3000 twips wide and a scale width of 200, a length of 50 becomes 50 * 3000 /
  // 200 = 750 twips.
  return scaleMode_ == vbUser ? w * surfaceW_ / scaleWidth_ : w * UnitTwips();
}

double Canvas::LengthToTwipsY(double h) const {
  return scaleMode_ == vbUser ? h * surfaceH_ / scaleHeight_ : h * UnitTwips();
}

double Canvas::LengthFromTwipsX(double twips) const {
  // In a user scale the surface must already have a width, because it is the divisor here.
  return scaleMode_ == vbUser ? twips * scaleWidth_ / surfaceW_ : twips / UnitTwips();
}

double Canvas::LengthFromTwipsY(double twips) const {
  return scaleMode_ == vbUser ? twips * scaleHeight_ / surfaceH_ : twips / UnitTwips();
}

double Canvas::ToTwipsX(double x) const { return LengthToTwipsX(x - scaleLeft_); }
// An upward scale works through the signs: with top 10, height -10 and a surface 3000 twips high,
// y = 7.5 gives -2.5 * 3000 / -10 = 750 twips from the top.
double Canvas::ToTwipsY(double y) const { return LengthToTwipsY(y - scaleTop_); }
double Canvas::FromTwipsX(double twips) const { return scaleLeft_ + LengthFromTwipsX(twips); }
double Canvas::FromTwipsY(double twips) const { return scaleTop_ + LengthFromTwipsY(twips); }

// --- State -----------------------------------------------------------------------------------

void Canvas::SetDrawWidth(Integer w) { drawWidth_ = std::max<Integer>(w, 1); }

// --- Display list ----------------------------------------------------------------------------

DrawItem& Canvas::Record(DrawKind kind) {
  // The reference points into items_, so it holds only until the next item is added. Callers fill
  // in the geometry first and call Changed afterwards, so the callback sees a complete item.
  DrawItem& item = items_.emplace_back();
  item.kind = kind;
  item.color = foreColor_;
  item.drawWidth = drawWidth_;
  item.drawStyle = drawStyle_;
  item.drawMode = drawMode_;
  item.fillStyle = fillStyle_;
  item.fillColor = fillColor_;
  return item;
}

void Canvas::Changed() {
  ++generation_;
  if (changed_) changed_();
}

std::vector<DrawItem> Canvas::TakeItems() {
  std::vector<DrawItem> taken;
  // Swapped out before Changed runs, so the callback already finds the list empty.
  taken.swap(items_);
  Changed();
  return taken;
}

// --- Operations ------------------------------------------------------------------------------

void Canvas::Cls() {
  items_.clear();
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
  Changed();
}

void Canvas::LineStep(bool stepFrom, Single x1, Single y1, bool stepTo, Single x2, Single y2,
                      std::optional<Long> color, LineBox box) {
  const Single ax = stepFrom ? currentX_ + x1 : x1;
  const Single ay = stepFrom ? currentY_ + y1 : y1;
  // The end steps from the computed start, not from the old position: from CurrentX 10, a start
  // step of 5 and an end step of 20 give 15 and 35.
  const Single bx = stepTo ? ax + x2 : x2;
  const Single by = stepTo ? ay + y2 : y2;
  DrawItem& item = Record(box == LineBox::None ? DrawKind::Line : DrawKind::Box);
  item.x1 = ToTwipsX(ax);
  item.y1 = ToTwipsY(ay);
  item.x2 = ToTwipsX(bx);
  item.y2 = ToTwipsY(by);
  item.color = color.value_or(foreColor_);
  // Overrides the fill of this item alone; the canvas keeps its own fill style and colour.
  if (box == LineBox::BoxFilled) {
    item.fillStyle = vbFSSolid;
    item.fillColor = item.color;
  }
  currentX_ = bx;
  currentY_ = by;
  Changed();
}

void Canvas::Line(Single x1, Single y1, Single x2, Single y2, std::optional<Long> color,
                  LineBox box) {
  LineStep(false, x1, y1, false, x2, y2, color, box);
}

void Canvas::LineTo(Single x2, Single y2, std::optional<Long> color, LineBox box) {
  LineStep(true, 0, 0, false, x2, y2, color, box);
}

void Canvas::LineStepTo(Single dx, Single dy, std::optional<Long> color, LineBox box) {
  LineStep(true, 0, 0, true, dx, dy, color, box);
}

void Canvas::Circle(Single x, Single y, Single radius, std::optional<Long> color,
                    std::optional<Single> start, std::optional<Single> end,
                    std::optional<Single> aspect) {
  const double r = std::abs(LengthToTwipsX(radius));
  const double a = aspect.value_or(1.0f);
  DrawItem& item = Record(DrawKind::Circle);
  item.x1 = ToTwipsX(x);
  item.y1 = ToTwipsY(y);
  // The longer radius stays r. With r = 600, aspect 2 gives radii 300 by 600 and aspect 0.5 gives
  // 600 by 300.
  item.x2 = a > 1 ? r / a : r;
  item.y2 = a > 1 ? r : r * std::abs(a);
  item.color = color.value_or(foreColor_);
  // One angle is enough to make an arc; a missing start counts as 0 and a missing end as a full
  // turn.
  if (start || end) {
    item.arc = true;
    item.startAngle = start.value_or(0.0f);
    item.endAngle = end.value_or(static_cast<Single>(2 * std::numbers::pi));
  }
  currentX_ = x;
  currentY_ = y;
  Changed();
}

void Canvas::PSet(Single x, Single y, std::optional<Long> color) {
  DrawItem& item = Record(DrawKind::Point);
  item.x1 = ToTwipsX(x);
  item.y1 = ToTwipsY(y);
  item.color = color.value_or(foreColor_);
  currentX_ = x;
  currentY_ = y;
  Changed();
}

Single Canvas::TextWidth(std::string_view text) const {
  double widest = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Compared in twips, where widths do not carry the sign of the scale; a negative scale width
    // would otherwise turn the comparison round.
    widest = std::max(widest, TextWidthTwips(line, font_.size, font_.bold));
  });
  return static_cast<Single>(LengthFromTwipsX(widest));
}

Single Canvas::TextHeight(std::string_view text) const {
  int lines = 0;
  ForEachLine(text, [&](std::string_view) { ++lines; });
  return static_cast<Single>(LengthFromTwipsY(lines * TextHeightTwips(font_.size, font_.bold)));
}

void Canvas::Print(std::string_view text, bool endLine) {
  bool first = true;
  ForEachLine(text, [&](std::string_view line) {
    // Breaks come before every line but the first, so whether the last line is ended depends on
    // endLine alone.
    if (!first) NewLine();
    first = false;
    // An empty line records no item, but the breaks around it still move the position down.
    if (line.empty()) return;
    DrawItem& item = Record(DrawKind::Text);
    item.x1 = ToTwipsX(currentX_);
    item.y1 = ToTwipsY(currentY_);
    item.x2 = TextWidthTwips(line, font_.size, font_.bold);
    item.y2 = TextHeightTwips(font_.size, font_.bold);
    item.text = line;
    item.font = font_;
    currentX_ += TextWidth(line);
    Changed();
  });
  if (endLine) NewLine();
}

void Canvas::NewLine() {
  currentX_ = ScaleLeft();
  // In an upward scale TextHeight is negative, so adding it still moves down the surface.
  currentY_ += TextHeight();
}

void Canvas::PaintPicture(const std::string& path, Single x, Single y, Single width,
                          Single height) {
  DrawItem& item = Record(DrawKind::Image);
  item.x1 = ToTwipsX(x);
  item.y1 = ToTwipsY(y);
  // The size loses the sign of the scale, while a zero stays zero and so still asks for the
  // picture's own size. The current position does not move.
  item.x2 = std::abs(LengthToTwipsX(width));
  item.y2 = std::abs(LengthToTwipsY(height));
  item.text = path;
  Changed();
}

}  // namespace vb
