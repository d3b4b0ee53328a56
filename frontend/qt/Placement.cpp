#include "frontend/qt/Placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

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

void OpenFor(QWidget& window, QWidget* opener, PlaceRule rule) {
  const QScreen* screen = opener && opener->screen() ? opener->screen()
                          : window.screen()          ? window.screen()
                                                     : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const auto marginsOf = [](const QWidget& w) {
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
  };
  QMargins margins;
  if (window.isVisible() || window.frameGeometry() != window.geometry()) {
    margins = marginsOf(window);
  } else if (opener) {
    margins = marginsOf(*opener);
  }
  const QSize outer = window.size().grownBy(margins);
  const QRect place = opener ? rule(opener->frameGeometry(), outer, room)
                             : Within(QRect(window.frameGeometry().topLeft(), outer), room);
  const QSize inner = place.size().shrunkBy(margins);
  if (inner != window.size()) window.resize(inner);
  window.move(place.topLeft());  // the frame's corner, as for every window
}

}  // namespace face
