#pragma once
// Paints a canvas's display list. The same painter serves picture boxes on screen and printed
// pages: items are in twips from the surface's top-left corner, the painter's origin is that
// corner and `pixelsPerTwip` the device's scale.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

class QPainter;

namespace face {

// Pen and fill patterns of the program's line and fill styles (wide pens are always solid).
Qt::PenStyle PenStyleOf(vb::Integer drawStyle, vb::Integer width);
Qt::BrushStyle BrushStyleOf(vb::Integer fillStyle);

// A picture file as an image, read once and kept while the file stays the same; a null image
// for a file that cannot be read.
QImage PictureImage(const std::string& path);

class ItemPainter {
public:
  void Paint(QPainter& painter, const std::vector<vb::DrawItem>& items, double pixelsPerTwip);

private:
  // Pen and font change only when an item asks for different ones, so a long run of curve
  // segments allocates nothing.
  bool PenIs(const vb::DrawItem& item) const;
  void UsePen(QPainter& painter, vb::Long color, vb::Integer width, vb::Integer style);
  void UsePen(QPainter& painter, const vb::DrawItem& item) {
    UsePen(painter, item.color, item.drawWidth, item.drawStyle);
  }
  void UseBrush(QPainter& painter, const vb::DrawItem& item);
  void UseFont(QPainter& painter, const vb::FontSpec& spec);
  void FlushPolyline(QPainter& painter);
  void PaintCircle(QPainter& painter, const vb::DrawItem& item);
  void PaintText(QPainter& painter, const vb::DrawItem& item);
  void PaintImage(QPainter& painter, const vb::DrawItem& item);

  double scale_ = 1;
  // The pen in use: colour, width and style as the items give them.
  bool penSet_ = false;
  vb::Long penColor_ = 0;
  vb::Integer penWidth_ = 0;
  vb::Integer penStyle_ = 0;
  bool fontSet_ = false;
  vb::FontSpec font_;
  double ascent_ = 0;
  // Joined line segments waiting to be drawn as one polyline.
  std::vector<QPointF> polyline_;
};

}  // namespace face
