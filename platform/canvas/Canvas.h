#pragma once
// The drawing surface behind PictureBox and Printer. Drawing is done in the surface's scale
// (twips by default, or a user scale set by two corners) and recorded in a display list in
// twips from the surface's top-left corner: tests read the list, the window face paints it and
// printed pages carry it to the printer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Color.h"
#include "platform/vb/Types.h"

namespace vb {

// ScaleMode values.
inline constexpr Integer vbUser = 0;
inline constexpr Integer vbTwips = 1;
inline constexpr Integer vbPoints = 2;
inline constexpr Integer vbPixels = 3;
inline constexpr Integer vbInches = 5;
inline constexpr Integer vbMillimeters = 6;
inline constexpr Integer vbCentimeters = 7;

// FillStyle values.
inline constexpr Integer vbFSSolid = 0;
inline constexpr Integer vbFSTransparent = 1;
inline constexpr Integer vbHorizontalLine = 2;
inline constexpr Integer vbVerticalLine = 3;
inline constexpr Integer vbUpwardDiagonal = 4;
inline constexpr Integer vbDownwardDiagonal = 5;
inline constexpr Integer vbCross = 6;
inline constexpr Integer vbDiagonalCross = 7;

// DrawStyle values.
inline constexpr Integer vbSolid = 0;
inline constexpr Integer vbDash = 1;
inline constexpr Integer vbDot = 2;
inline constexpr Integer vbDashDot = 3;
inline constexpr Integer vbDashDotDot = 4;
inline constexpr Integer vbInvisible = 5;
inline constexpr Integer vbInsideSolid = 6;

// DrawMode: the pen simply paints (the only mode the face draws; others are recorded).
inline constexpr Integer vbCopyPen = 13;

// Screen pixels: 15 twips each (96 dots per inch).
inline constexpr double TwipsPerPixel = 15.0;

struct FontSpec {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

enum class DrawKind : std::uint8_t { Line, Box, Circle, Point, Text, Image };

// One recorded drawing operation. Coordinates are twips from the surface's top-left corner,
// y growing downward, whatever the user scale was.
//   Line:   (x1, y1) to (x2, y2).
//   Box:    corners (x1, y1) and (x2, y2), outlined in `color`, filled by fillStyle/fillColor.
//   Circle: centre (x1, y1), radii x2 (horizontal) and y2 (vertical); filled like a box.
//           With `arc` set only the part from startAngle to endAngle (radians, counter-
//           clockwise from 3 o'clock) is drawn; a negative angle also draws the radius to
//           that end (a pie slice), its magnitude being the angle.
//   Point:  (x1, y1) in `color`, drawWidth pixels wide.
//   Text:   top-left (x1, y1), width x2 and height y2 as measured; `text` in `font`, `color`.
//   Image:  the picture file `text` placed at (x1, y1), x2 wide and y2 high (0 = its own size).
struct DrawItem {
  DrawKind kind = DrawKind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Long color = 0;
  Integer drawWidth = 1;  // pixels (printer dots on a printer page)
  Integer drawStyle = vbSolid;
  Integer drawMode = vbCopyPen;
  Integer fillStyle = vbFSTransparent;
  Long fillColor = 0;
  bool arc = false;
  double startAngle = 0, endAngle = 0;
  std::string text;
  FontSpec font;  // text items only
};

// The Line statement's box forms: B outlines (and fills by FillStyle), BF fills solid.
enum class LineBox : std::uint8_t { None, Box, BoxFilled };

class Canvas {
public:
  Canvas() = default;
  Canvas(double widthTwips, double heightTwips) { SetSurfaceSize(widthTwips, heightTwips); }
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The surface's size in twips, set by its owner (a picture box's client area, a page).
  // A user scale keeps its corners: the drawing stretches with the surface.
  double SurfaceWidth() const { return surfaceW_; }
  double SurfaceHeight() const { return surfaceH_; }
  void SetSurfaceSize(double widthTwips, double heightTwips);

  // --- Scale -------------------------------------------------------------------------------
  Integer ScaleMode() const { return scaleMode_; }
  void SetScaleMode(Integer mode);  // a unit mode restarts the scale at (0, 0) in that unit
  // Upper-left corner (x1, y1) and lower-right corner (x2, y2) in user units; y runs upward
  // when y1 > y2.
  void Scale(Single x1, Single y1, Single x2, Single y2);
  void ScaleDefault();  // back to twips
  Single ScaleLeft() const;
  Single ScaleTop() const;
  Single ScaleWidth() const;
  Single ScaleHeight() const;
  void SetScaleLeft(Single v);
  void SetScaleTop(Single v);
  void SetScaleWidth(Single v);   // may be negative
  void SetScaleHeight(Single v);  // may be negative; negative makes y grow upward

  // Conversions between user units and twips from the top-left corner. The length forms
  // convert sizes: they keep the sign of the scale (a height in an upward scale is negative).
  double ToTwipsX(double x) const;
  double ToTwipsY(double y) const;
  double FromTwipsX(double twips) const;
  double FromTwipsY(double twips) const;
  double LengthToTwipsX(double w) const;
  double LengthToTwipsY(double h) const;
  double LengthFromTwipsX(double twips) const;
  double LengthFromTwipsY(double twips) const;

  // --- State ---------------------------------------------------------------------------------
  Single CurrentX() const { return currentX_; }
  Single CurrentY() const { return currentY_; }
  void SetCurrentX(Single x) { currentX_ = x; }
  void SetCurrentY(Single y) { currentY_ = y; }
  Long ForeColor() const { return foreColor_; }
  void SetForeColor(Long c) { foreColor_ = c; }
  Long BackColor() const { return backColor_; }
  void SetBackColor(Long c) { backColor_ = c; }
  Long FillColor() const { return fillColor_; }
  void SetFillColor(Long c) { fillColor_ = c; }
  Integer FillStyle() const { return fillStyle_; }
  void SetFillStyle(Integer s) { fillStyle_ = s; }
  Integer DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(Integer w);  // at least 1
  Integer DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(Integer s) { drawStyle_ = s; }
  Integer DrawMode() const { return drawMode_; }
  void SetDrawMode(Integer m) { drawMode_ = m; }
  const FontSpec& Font() const { return font_; }
  const std::string& FontName() const { return font_.name; }
  void SetFontName(const std::string& name) { font_.name = name; }
  double FontSize() const { return font_.size; }
  void SetFontSize(double points) { font_.size = points; }
  bool FontBold() const { return font_.bold; }
  void SetFontBold(bool b) { font_.bold = b; }
  bool FontItalic() const { return font_.italic; }
  void SetFontItalic(bool b) { font_.italic = b; }
  bool FontUnderline() const { return font_.underline; }
  void SetFontUnderline(bool b) { font_.underline = b; }
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool b) { autoRedraw_ = b; }

  // --- Operations ----------------------------------------------------------------------------
  // Empties the display list; CurrentX/CurrentY go to the upper-left corner.
  virtual void Cls();

  // Line (x1, y1)-(x2, y2)[, color][, B|BF]. Without a colour the fore colour is used.
  void Line(Single x1, Single y1, Single x2, Single y2, std::optional<Long> color = {},
            LineBox box = LineBox::None);
  // Line -(x2, y2): from CurrentX/CurrentY.
  void LineTo(Single x2, Single y2, std::optional<Long> color = {},
              LineBox box = LineBox::None);
  // Line -Step(dx, dy): from CurrentX/CurrentY by an offset.
  void LineStepTo(Single dx, Single dy, std::optional<Long> color = {},
                  LineBox box = LineBox::None);
  // The general form: Step on the start makes it relative to CurrentX/CurrentY, Step on the
  // end makes it relative to the start. Afterwards CurrentX/CurrentY is the end point.
  void LineStep(bool stepFrom, Single x1, Single y1, bool stepTo, Single x2, Single y2,
                std::optional<Long> color = {}, LineBox box = LineBox::None);

  // Circle (x, y), radius[, color[, start, end[, aspect]]]. The radius is in x units; an aspect
  // (height / width) below 1 flattens the circle, above 1 narrows it. Filled by FillStyle and
  // FillColor. Afterwards CurrentX/CurrentY is the centre.
  void Circle(Single x, Single y, Single radius, std::optional<Long> color = {},
              std::optional<Single> start = {}, std::optional<Single> end = {},
              std::optional<Single> aspect = {});

  // PSet (x, y)[, color]; CurrentX/CurrentY becomes the point.
  void PSet(Single x, Single y, std::optional<Long> color = {});

  // Prints text with its top-left corner at CurrentX/CurrentY. Ending the line sends
  // CurrentX back to ScaleLeft and CurrentY one text height down; staying on the line
  // advances CurrentX by the text's width. A line break inside the text ends a line there.
  void Print(std::string_view text = {}, bool endLine = true);

  // Measured in the current font, in user units (a height is negative in an upward scale).
  Single TextWidth(std::string_view text) const;
  Single TextHeight(std::string_view text = "A") const;

  // Places a picture file at (x, y) in user units; a zero width or height keeps its own size.
  void PaintPicture(const std::string& path, Single x, Single y, Single width = 0,
                    Single height = 0);

  // --- Display list --------------------------------------------------------------------------
  const std::vector<DrawItem>& Items() const { return items_; }
  // Grows by one with every change of the list (drawing or Cls); a face compares it with the
  // value it last painted.
  std::uint64_t Generation() const { return generation_; }
  // Called after every change of the list. It runs once per item: the receiver only notes that
  // a repaint is due and must not paint from inside it.
  void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

protected:
  // Appends an item with the current pen, fill and font, and reports the change.
  DrawItem& Record(DrawKind kind);
  void Changed();
  // Hands the list over and leaves it empty (a printer finishing a page); reports the change.
  std::vector<DrawItem> TakeItems();

private:
  double surfaceW_ = 0, surfaceH_ = 0;
  Integer scaleMode_ = vbTwips;
  // User scale; in a unit mode these follow the surface size.
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
  Single currentX_ = 0, currentY_ = 0;
  Long foreColor_ = vbBlack;
  Long backColor_ = vbWhite;
  Long fillColor_ = vbBlack;
  Integer fillStyle_ = vbFSTransparent;
  Integer drawWidth_ = 1;
  Integer drawStyle_ = vbSolid;
  Integer drawMode_ = vbCopyPen;
  FontSpec font_;
  bool autoRedraw_ = false;
  std::vector<DrawItem> items_;
  std::uint64_t generation_ = 0;
  std::function<void()> changed_;

  double UnitTwips() const;  // twips per unit of a unit scale mode
  void NewLine();
  void FollowSurface();      // re-derives a unit scale from the surface size
};

}  // namespace vb
