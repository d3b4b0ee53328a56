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

// A window as the window system last reported it: its inner rectangle, the frame around it,
// and whether it is on screen. While the window system takes a window off the screen, or puts
// it on, it may report a frame that does not enclose the window (one pixel wide, at the
// window's corner), and a window off the screen keeps the last one reported.
struct WindowRects {
  QRect inner;
  QRect frame;
  bool shown = false;
};

// Where a window opens: its frame's rectangle, and the inner size that frame leaves.
struct Placed {
  QRect frame;
  QSize inner;
};

// Where `rule` puts `window` for `opener` (none: where it stands, kept on the screen): the frame
// counted is the window's own while it is on screen, else the opener's (the window system
// frames both alike), else the window's last; a frame that does not enclose its window is never
// counted (none, where neither does), and such an opener stands where its inner rectangle and
// the frame counted put it.
Placed PlaceFor(const WindowRects& window, const WindowRects* opener, const QRect& screen,
                PlaceRule rule);

// The window's frame where the frame reported encloses it, else the window itself.
QRect FramedRect(const WindowRects& window);

// A window that grows to the inner size `inner` where it stands: within the screen, its size
// cut to what the screen holds and its frame moved in as far as the screen's edges require.
// The window's frame is counted where the one reported encloses it, else none.
Placed GrowWithin(const WindowRects& window, QSize inner, const QRect& screen);

// The rectangles of a window of the toolkit.
WindowRects RectsOf(const QWidget& window);

// Moves the window where `rule` puts it for `opener` (no opener: where it stands), on the
// opener's screen, and makes it smaller where the screen is (PlaceFor).
void OpenFor(QWidget& window, QWidget* opener, PlaceRule rule);

}  // namespace face
