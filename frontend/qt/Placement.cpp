#include "frontend/qt/Placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace face {

namespace {

// Beside the opener, level with its top, where the screen has room for the whole frame; else
// where `over` puts it. Then within the screen.
template <class Over>
QRect Beside(const QRect& opener, QSize size, const QRect& screen, Over over) {
  size = size.boundedTo(screen.size());
  QRect place(QPoint(0, opener.top()), size);
  if (opener.right() + size.width() <= screen.right()) {
    place.moveLeft(opener.right() + 1);
  } else if (opener.left() - size.width() >= screen.left()) {
    place.moveRight(opener.left() - 1);
  } else {
    over(place);
  }
  return Within(place, screen);
}

// The frame around a window, where the frame reported encloses the window.
std::optional<QMargins> FrameMargins(const WindowRects& w) {
  const QMargins m(w.inner.left() - w.frame.left(), w.inner.top() - w.frame.top(),
                   w.frame.right() - w.inner.right(), w.frame.bottom() - w.inner.bottom());
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return std::nullopt;
  return m;
}

}  // namespace

QRect Within(QRect place, const QRect& screen) {
  place.setSize(place.size().boundedTo(screen.size()));
  if (place.right() > screen.right()) place.moveRight(screen.right());
  if (place.left() < screen.left()) place.moveLeft(screen.left());
  if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
  if (place.top() < screen.top()) place.moveTop(screen.top());
  return place;
}

QRect HelpPlace(const QRect& opener, QSize size, const QRect& screen) {
  return Beside(opener, size, screen, [&opener](QRect& place) { place.moveRight(opener.right()); });
}

QRect WindowPlace(const QRect& opener, QSize size, const QRect& screen) {
  return Beside(opener, size, screen,
                [&opener](QRect& place) { place.moveCenter(opener.center()); });
}

Placed PlaceFor(const WindowRects& window, const WindowRects* opener, const QRect& screen,
                PlaceRule rule) {
  // A window off the screen keeps the frame last reported, which may be one reported while
  // the window system took it away: the opener's, on screen, counts first then.
  std::optional<QMargins> margins;
  if (window.shown) margins = FrameMargins(window);
  if (!margins && opener) margins = FrameMargins(*opener);
  if (!margins) margins = FrameMargins(window);
  const QMargins frame = margins.value_or(QMargins());
  const QSize outer = window.inner.size().grownBy(frame);
  QRect place;
  if (opener) {
    const QRect of = FrameMargins(*opener) ? opener->frame : opener->inner.marginsAdded(frame);
    place = rule(of, outer, screen);
  } else {
    place = Within(QRect(window.inner.marginsAdded(frame).topLeft(), outer), screen);
  }
  return {place, place.size().shrunkBy(frame)};
}

QRect FramedRect(const WindowRects& window) {
  return window.inner.marginsAdded(FrameMargins(window).value_or(QMargins()));
}

Placed GrowWithin(const WindowRects& window, QSize inner, const QRect& screen) {
  const QMargins frame = FrameMargins(window).value_or(QMargins());
  inner = inner.boundedTo(screen.size().shrunkBy(frame));
  const QRect place = Within(QRect(FramedRect(window).topLeft(), inner.grownBy(frame)), screen);
  return {place, inner};
}

WindowRects RectsOf(const QWidget& window) {
  return {window.geometry(), window.frameGeometry(), window.isVisible()};
}

void OpenFor(QWidget& window, QWidget* opener, PlaceRule rule) {
  const QScreen* screen = opener && opener->screen() ? opener->screen()
                          : window.screen()          ? window.screen()
                                                     : QGuiApplication::primaryScreen();
  if (!screen) return;
  const WindowRects of = opener ? RectsOf(*opener) : WindowRects{};
  const Placed placed =
      PlaceFor(RectsOf(window), opener ? &of : nullptr, screen->availableGeometry(), rule);
  if (placed.inner != window.size()) window.resize(placed.inner);
  window.move(placed.frame.topLeft());  // the frame's corner, as for every window
}

}  // namespace face
