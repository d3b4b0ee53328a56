// Where a window opens beside the window it belongs to: wholly on the screen, beside that
// window or over it, whatever the size and place of that window (at every edge of the screen,
// wider than half of it, partly off it, larger than it), for the help window and for every
// window the program places beside another; also when the window system last reported the
// window's frame while it took the window off the screen (one pixel at the window's corner), as
// it does on a desktop with a window manager, where the window then opened beside a wide main
// window with most of it off the screen.
#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <QSize>

#include <string>
#include <vector>

#include "frontend/qt/Placement.h"

namespace {

using face::HelpPlace;
using face::PlaceFor;
using face::Placed;
using face::PlaceRule;
using face::WindowPlace;
using face::WindowRects;

// The frame a window manager puts around every window: a border and a title bar.
const QMargins kFrame(1, 20, 1, 5);

// A window on screen whose frame `outer` the window manager drew.
WindowRects Shown(const QRect& outer) { return {outer.marginsRemoved(kFrame), outer, true}; }

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

struct Screen {
  const char* name;
  QRect room;  // the screen's available area
};

// The windows placed beside another, as they stand before they open: never shown, or shown
// before and taken off the screen again, with the frame the window system last reported.
struct Opening {
  const char* name;
  PlaceRule rule;
  QSize inner;
  enum { Never, Hidden, HiddenInOnePixel } before;
};

WindowRects Before(const Opening& o) {
  const QRect inner(QPoint(300, 200), o.inner);
  switch (o.before) {
    case Opening::Never: return {inner, inner, false};
    case Opening::Hidden: return {inner, inner.marginsAdded(kFrame), false};
    case Opening::HiddenInOnePixel: return {inner, QRect(inner.topLeft(), QSize(1, 1)), false};
  }
  return {};
}

// Openers at every edge of the screen, wider than half of it, partly off it, larger than it.
std::vector<std::pair<std::string, QRect>> Openers(const QRect& room) {
  const int w = 924, h = 792;  // the main window after a batch run
  const int wide = room.width() * 3 / 5;
  const QPoint c = room.center();
  return {
      {"in the middle", QRect(QPoint(c.x() - w / 2, c.y() - h / 2), QSize(w, h))},
      {"at the left edge", QRect(QPoint(room.left(), 100 + room.top()), QSize(w, h))},
      {"at the right edge", QRect(QPoint(room.right() - w + 1, 100 + room.top()), QSize(w, h))},
      {"at the top edge", QRect(QPoint(c.x() - w / 2, room.top()), QSize(w, h))},
      {"at the bottom edge", QRect(QPoint(c.x() - w / 2, room.bottom() - h + 1), QSize(w, h))},
      {"in the top left corner", QRect(room.topLeft(), QSize(w, h))},
      {"in the bottom right corner", QRect(QPoint(room.right() - w + 1, room.bottom() - h + 1),
                                           QSize(w, h))},
      {"wider than half, in the middle",
       QRect(QPoint(c.x() - wide / 2, room.top() + 50), QSize(wide, h))},
      {"wider than half, at the left edge", QRect(QPoint(room.left(), room.top() + 50),
                                                  QSize(wide, h))},
      {"wider than half, at the right edge",
       QRect(QPoint(room.right() - wide + 1, room.top() + 50), QSize(wide, h))},
      {"partly off the left edge", QRect(QPoint(room.left() - 300, 100 + room.top()), QSize(w, h))},
      {"partly off the right edge",
       QRect(QPoint(room.right() - w + 301, 100 + room.top()), QSize(w, h))},
      {"partly off the top", QRect(QPoint(c.x() - w / 2, room.top() - 200), QSize(w, h))},
      {"partly off the bottom", QRect(QPoint(c.x() - w / 2, room.bottom() - 300), QSize(w, h))},
      {"larger than the screen", room.adjusted(-20, -20, 20, 20)},
  };
}

// The help window (790 by 520) and the windows placed beside another (the graph, the model
// window, the parameter editor), each never shown before, or shown and taken off again.
const Opening kOpenings[] = {
    {"the help window, first", HelpPlace, QSize(790, 520), Opening::Never},
    {"the help window, again", HelpPlace, QSize(790, 520), Opening::Hidden},
    {"the help window, again, its frame last reported in one pixel", HelpPlace, QSize(790, 520),
     Opening::HiddenInOnePixel},
    {"the graph", WindowPlace, QSize(921, 595), Opening::Never},
    {"a window placed beside another, again, its frame last reported in one pixel", WindowPlace,
     QSize(600, 400), Opening::HiddenInOnePixel},
};

const Screen kScreens[] = {
    {"1600 by 1200", QRect(0, 0, 1600, 1200)},
    {"1280 by 1024", QRect(0, 0, 1280, 1024)},
    {"1024 by 768 beside another screen, under a panel", QRect(1600, 24, 1024, 744)},
};

// The window opens wholly on the screen, beside its opener or over it, at its own size where
// the screen has room for it; the frame the window manager draws around it is what counts.
TEST(Placement, EveryWindowOpensWhollyOnTheScreenBesideOrOverItsOpener) {
  for (const Screen& screen : kScreens) {
    for (const auto& [where, outer] : Openers(screen.room)) {
      for (const Opening& o : kOpenings) {
        SCOPED_TRACE(std::string(o.name) + ", the opener " + where + ", a screen of " +
                     screen.name);
        const WindowRects opener = Shown(outer);
        const Placed placed = PlaceFor(Before(o), &opener, screen.room, o.rule);
        // Where the window manager draws it: the frame's corner where it was put, the frame
        // around the inner size the window was given.
        const QRect drawn(placed.frame.topLeft(), placed.inner.grownBy(kFrame));
        EXPECT_TRUE(screen.room.contains(drawn)) << "drawn at " << Text(drawn);
        EXPECT_TRUE(outer.adjusted(-1, -1, 1, 1).intersects(drawn))
            << "drawn at " << Text(drawn) << ", its opener at " << Text(outer);
        const QSize room = screen.room.size().shrunkBy(kFrame);
        EXPECT_EQ(placed.inner, o.inner.boundedTo(room)) << "drawn at " << Text(drawn);
      }
    }
  }
}

// Where the screen has room beside the opener, the window opens there, level with its top: to
// the right first, else to the left.
TEST(Placement, BesideTheOpenerWhereTheScreenHasRoom) {
  const QRect room(0, 0, 1600, 1200);
  const WindowRects left = Shown(QRect(0, 100, 700, 600));
  const WindowRects right = Shown(QRect(900, 100, 700, 600));
  for (const Opening& o : kOpenings) {
    if (o.inner.width() > 800) continue;
    SCOPED_TRACE(o.name);
    const Placed toTheRight = PlaceFor(Before(o), &left, room, o.rule);
    EXPECT_EQ(toTheRight.frame.topLeft(), QPoint(700, 100)) << Text(toTheRight.frame);
    const Placed toTheLeft = PlaceFor(Before(o), &right, room, o.rule);
    EXPECT_EQ(toTheLeft.frame.topRight(), QPoint(899, 100)) << Text(toTheLeft.frame);
  }
}

// An opener the window system is just putting on the screen, its frame reported in one pixel,
// stands where its inner rectangle and the window's frame put it: the window opens beside it.
TEST(Placement, AnOpenerWhoseFrameIsNotYetReportedStandsWhereItsWindowIs) {
  const QRect room(0, 0, 1600, 1200);
  const QRect outer(0, 100, 700, 600);
  const QRect inner = outer.marginsRemoved(kFrame);
  const WindowRects opener{inner, QRect(inner.topLeft(), QSize(1, 1)), true};
  const WindowRects help{QRect(300, 200, 790, 520), QRect(299, 180, 792, 545), false};
  const Placed placed = PlaceFor(help, &opener, room, HelpPlace);
  EXPECT_EQ(placed.frame, QRect(QPoint(700, 100), QSize(792, 545))) << Text(placed.frame);
  EXPECT_EQ(placed.inner, QSize(790, 520));
}

// The main window grows to hold the windows it shows (the batch window's forms): where it
// stands, cut to the screen and moved in from the edges as far as it must, its frame counted;
// a frame last reported in one pixel is not counted, and the window is never made larger than
// the screen.
TEST(Placement, TheMainWindowGrowsWithinTheScreen) {
  using face::GrowWithin;
  const QRect room(0, 0, 1280, 1024);
  struct Case {
    const char* name;
    QRect inner;         // where the main window stands
    bool framed;         // its frame reported around it, else in one pixel at its corner
    QSize want;          // the inner size it grows to
  };
  const Case cases[] = {
      {"in the middle, room to grow", QRect(200, 150, 832, 570), true, QSize(924, 742)},
      {"at the right edge", QRect(400, 150, 832, 570), true, QSize(924, 742)},
      {"at the bottom edge", QRect(200, 400, 832, 570), true, QSize(924, 742)},
      {"larger than the screen", QRect(200, 150, 832, 570), true, QSize(1400, 1100)},
      {"its frame in one pixel, larger than the screen", QRect(200, 150, 832, 570), false,
       QSize(1400, 1100)},
      {"its frame in one pixel, at the right edge", QRect(400, 150, 832, 570), false,
       QSize(924, 742)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowRects main{c.inner,
                           c.framed ? c.inner.marginsAdded(kFrame)
                                    : QRect(c.inner.topLeft(), QSize(1, 1)),
                           true};
    const Placed grown = GrowWithin(main, c.want, room);
    EXPECT_TRUE(room.contains(grown.frame)) << Text(grown.frame);
    EXPECT_LE(grown.inner.width(), room.width());
    EXPECT_LE(grown.inner.height(), room.height());
    if (c.framed) {
      // The frame the window manager draws, around the size given, lies on the screen.
      EXPECT_TRUE(room.contains(QRect(grown.frame.topLeft(), grown.inner.grownBy(kFrame))));
      EXPECT_EQ(grown.inner, c.want.boundedTo(room.size().shrunkBy(kFrame)));
    }
  }
}

}  // namespace
