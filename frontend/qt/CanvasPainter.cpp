/*
 * Replays a recorded list of canvas draw items onto a QPainter, scaling their coordinates from
 * twips to device pixels. Paint walks the items in order, gathering touching lines into one
 * polyline and handing circles, text and images to their own painters. The pen and font last set
 * are remembered, so unchanged ones are not set again, and Paint forgets them on entry. The brush
 * rests at NoBrush between items, and shapes that fill put it back afterwards.
 */
#include "frontend/qt/CanvasPainter.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QDateTime>
#include <cmath>
#include <numbers>

#include "frontend/qt/Convert.h"
#include "platform/files/Paths.h"

namespace face {

namespace {

// Radians counter-clockwise from 3 o'clock, as the canvas keeps them, to degrees.
double Degrees(double radians) { return std::abs(radians) * 180.0 / std::numbers::pi; }

}  // namespace

// Invisible is tested before width, so a wide invisible pen still draws nothing; vbDash at width 2
// comes out solid.
Qt::PenStyle PenStyleOf(vb::Integer drawStyle, vb::Integer width) {
  if (drawStyle == vb::vbInvisible) return Qt::NoPen;
  if (width > 1) return Qt::SolidLine;  // wide pens are always solid
  switch (drawStyle) {
    case vb::vbDash: return Qt::DashLine;
    case vb::vbDot: return Qt::DotLine;
    case vb::vbDashDot: return Qt::DashDotLine;
    case vb::vbDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle BrushStyleOf(vb::Integer fillStyle) {
  switch (fillStyle) {
    case vb::vbFSSolid: return Qt::SolidPattern;
    case vb::vbHorizontalLine: return Qt::HorPattern;
    case vb::vbVerticalLine: return Qt::VerPattern;
    // Qt's BDiagPattern lines rise to the right and its FDiagPattern lines fall.
    case vb::vbUpwardDiagonal: return Qt::BDiagPattern;
    case vb::vbDownwardDiagonal: return Qt::FDiagPattern;
    case vb::vbCross: return Qt::CrossPattern;
    case vb::vbDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

// Images are cached by resolved path and read again when the file's modification time changes. A
// file that fails to load is cached too, as a null image.
QImage PictureImage(const std::string& path) {
  struct Cached {
    QDateTime modified;
    QImage image;
  };
  static QHash<QString, Cached> cache;
  const QString real = QString::fromStdString(vb::ResolvePath(path));
  const QDateTime modified = QFileInfo(real).lastModified();
  auto it = cache.find(real);
  if (it == cache.end() || it->modified != modified) {
    it = cache.insert(real, Cached{modified, QImage(real)});
  }
  return it->image;
}

void ItemPainter::Paint(QPainter& painter, const std::vector<vb::DrawItem>& items,
                        double pixelsPerTwip) {
  scale_ = pixelsPerTwip;
  // The remembered pen and font may belong to another painter; keeping them would make UsePen and
  // UseFont skip a setting this one needs.
  penSet_ = false;
  fontSet_ = false;
  polyline_.clear();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setBrush(Qt::NoBrush);
  for (const vb::DrawItem& item : items) {
    const QPointF from(item.x1 * scale_, item.y1 * scale_);
    if (item.kind == vb::DrawKind::Line) {
      // Lines (0,0)-(10,0) and (10,0)-(10,5) in one pen become a single three-point polyline, so
      // the corner is joined and dashes run on through it. The flush must come before UsePen,
      // while the old pen is still set.
      if (!polyline_.empty() && (!PenIs(item) || polyline_.back() != from)) {
        FlushPolyline(painter);
      }
      UsePen(painter, item);
      if (polyline_.empty()) polyline_.push_back(from);
      polyline_.emplace_back(item.x2 * scale_, item.y2 * scale_);
      continue;
    }
    // Pending lines are drawn first, to stay beneath this item and keep their own pen.
    FlushPolyline(painter);
    switch (item.kind) {
      case vb::DrawKind::Box: {
        UsePen(painter, item);
        UseBrush(painter, item);
        // The corners may come in any order, hence normalized().
        painter.drawRect(QRectF(from, QPointF(item.x2 * scale_, item.y2 * scale_)).normalized());
        painter.setBrush(Qt::NoBrush);
        break;
      }
      case vb::DrawKind::Circle: PaintCircle(painter, item); break;
      case vb::DrawKind::Point: {
        UsePen(painter, item);
        painter.drawPoint(from);
        break;
      }
      case vb::DrawKind::Text: PaintText(painter, item); break;
      case vb::DrawKind::Image: PaintImage(painter, item); break;
      case vb::DrawKind::Line: break;
    }
  }
  FlushPolyline(painter);
}

void ItemPainter::FlushPolyline(QPainter& painter) {
  if (polyline_.size() > 1) {
    painter.drawPolyline(polyline_.data(), static_cast<int>(polyline_.size()));
  }
  polyline_.clear();
}

bool ItemPainter::PenIs(const vb::DrawItem& item) const {
  return penSet_ && item.color == penColor_ && item.drawWidth == penWidth_ &&
         item.drawStyle == penStyle_;
}

void ItemPainter::UsePen(QPainter& painter, vb::Long color, vb::Integer width,
                         vb::Integer style) {
  if (penSet_ && color == penColor_ && width == penWidth_ && style == penStyle_) return;
  penSet_ = true;
  // The width is remembered as requested, not raised to 1, because PenIs compares it with the
  // item's own; otherwise zero-width lines would never join.
  penColor_ = color;
  penWidth_ = width;
  penStyle_ = style;
  QPen pen(ToQColor(color), std::max<vb::Integer>(width, 1), PenStyleOf(style, width),
           Qt::RoundCap, Qt::RoundJoin);
  pen.setCosmetic(true);  // widths are device pixels (printer dots on a page)
  painter.setPen(pen);
}

void ItemPainter::UseBrush(QPainter& painter, const vb::DrawItem& item) {
  const Qt::BrushStyle style = BrushStyleOf(item.fillStyle);
  painter.setBrush(style == Qt::NoBrush ? QBrush() : QBrush(ToQColor(item.fillColor), style));
}

void ItemPainter::UseFont(QPainter& painter, const vb::FontSpec& spec) {
  if (fontSet_ && spec.name == font_.name && spec.size == font_.size && spec.bold == font_.bold &&
      spec.italic == font_.italic && spec.underline == font_.underline) {
    return;
  }
  fontSet_ = true;
  font_ = spec;
  painter.setFont(CanvasFont(spec));
  // Measured for the painter's device, so the ascent fits a printer page as well as the screen.
  ascent_ = QFontMetricsF(painter.font(), painter.device()).ascent();
}

// x2 and y2 are the horizontal and vertical radii, not a second point.
void ItemPainter::PaintCircle(QPainter& painter, const vb::DrawItem& item) {
  UsePen(painter, item);
  const QPointF centre(item.x1 * scale_, item.y1 * scale_);
  const QRectF bounds(centre.x() - item.x2 * scale_, centre.y() - item.y2 * scale_,
                      2 * item.x2 * scale_, 2 * item.y2 * scale_);
  if (!item.arc) {
    UseBrush(painter, item);
    painter.drawEllipse(bounds);
    painter.setBrush(Qt::NoBrush);
    return;
  }
  // A negative angle also draws the radius to that end.
  const double start = Degrees(item.startAngle);
  double span = Degrees(item.endAngle) - start;
  // An arc from 270 to 90 degrees gives -180, which becomes 180 through 3 o'clock; equal angles
  // give a full turn.
  if (span <= 0) span += 360;
  QPainterPath path;
  if (item.startAngle < 0) {
    // Starting at the centre makes arcTo add the radius to the arc's start; arcMoveTo below starts
    // on the curve without one.
    path.moveTo(centre);
    path.arcTo(bounds, start, span);
  } else {
    path.arcMoveTo(bounds, start);
    path.arcTo(bounds, start, span);
  }
  if (item.endAngle < 0) path.lineTo(centre);
  // Only an arc with both radii encloses an area, so others keep NoBrush, as drawPath would fill
  // even an open path.
  if (item.startAngle < 0 && item.endAngle < 0) {
    UseBrush(painter, item);
    path.closeSubpath();
  }
  painter.drawPath(path);
  painter.setBrush(Qt::NoBrush);
}

void ItemPainter::PaintText(QPainter& painter, const vb::DrawItem& item) {
  UseFont(painter, item.font);
  // Text is drawn in the pen's colour; width and style do not apply to it.
  UsePen(painter, item.color, 1, vb::vbSolid);
  // drawText expects the baseline, while y1 is the top of the text; UseFont has to run first to
  // set ascent_.
  painter.drawText(QPointF(item.x1 * scale_, item.y1 * scale_ + ascent_), ToQt(item.text));
}

void ItemPainter::PaintImage(QPainter& painter, const vb::DrawItem& item) {
  const QImage image = PictureImage(item.text);
  if (image.isNull()) return;
  const QPointF at(item.x1 * scale_, item.y1 * scale_);
  // A zero size keeps the picture's own size, counted in screen pixels.
  const double w = item.x2 > 0 ? item.x2 * scale_ : PixelsToTwips(image.width()) * scale_;
  // Each side falls back separately: with a width given and height zero, only the width is
  // stretched.
  const double h = item.y2 > 0 ? item.y2 * scale_ : PixelsToTwips(image.height()) * scale_;
  painter.drawImage(QRectF(at, QSizeF(w, h)), image);
}

}  // namespace face
