#pragma once
// Where a window opens for the window it belongs to: beside it where the screen has room, else
// over it, and always wholly within the screen's available area. Frames are the windows'
// outer rectangles, as the window system places them.
#include <QRect>
#include <QSize>

class QWidget;

namespace face {

// The rectangle moved, and cut where it is larger, to lie wholly within the screen area.
QRect Within(QRect place, const QRect& screen);

// The help window (frame `size`) for the window whose frame is `opener`: to the right of it,
// else to its left, else over its right part, level with its top; then within the screen area.
QRect HelpPlace(const QRect& opener, QSize size, const QRect& screen);

// A window of the program (frame `size`) for the window whose frame is `opener`: to the right
// of it, else to its left, level with its top; where neither side has room, centred over it,
// so that it covers neither of the opener's corners first; then within the screen area.
QRect WindowPlace(const QRect& opener, QSize size, const QRect& screen);

// A rule above.
using PlaceRule = QRect (*)(const QRect& opener, QSize size, const QRect& screen);

// Moves the window where `rule` puts it for `opener` (no opener: where it stands), on the
// opener's screen, and makes it smaller where the screen is. The frame the window system puts
// around the window counts; before the window was ever shown, the opener's frame stands in for
// its own, which is the same.
void OpenFor(QWidget& window, QWidget* opener, PlaceRule rule);

}  // namespace face
