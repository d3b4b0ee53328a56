#pragma once
// What a mouse event on a widget means for the form or control behind it: MouseDown,
// MouseMove, MouseUp, and the Click or DblClick that follow them.
#include <QEvent>
#include <QMouseEvent>
#include <QPointF>

#include "frontend/qt/Convert.h"
#include "platform/forms/Constants.h"

namespace face {

// Per widget: a release that ends a double click is no click of its own.
struct MouseState {
  bool afterDoubleClick = false;
};

// Sends the event to `target` (a vb::Form or vb::Control) at `units`, its own coordinates.
// `act` runs one call on the target and returns false when the target is gone (a handler
// unloaded it). `clickOnRelease`: the widget has no click signal of its own, so a left release
// inside it is the click. Returns false when the target is gone.
template <class Target, class Act>
bool SendMouse(const QMouseEvent& mouse, QPointF units, bool clickOnRelease, bool inside,
               MouseState& state, Target& target, Act&& act) {
  const auto x = static_cast<vb::Single>(units.x());
  const auto y = static_cast<vb::Single>(units.y());
  const vb::Integer shift = ShiftOf(mouse.modifiers());
  const vb::Integer button = ButtonsOf(mouse.button());
  switch (mouse.type()) {
    case QEvent::MouseButtonPress:
      state.afterDoubleClick = false;
      return act([&] { target.UserMouseDown(button, shift, x, y); });
    case QEvent::MouseMove:
      return act([&] { target.UserMouseMove(ButtonsOf(mouse.buttons()), shift, x, y); });
    case QEvent::MouseButtonRelease:
      if (!act([&] { target.UserMouseUp(button, shift, x, y); })) return false;
      if (clickOnRelease && button == vb::vbLeftButton && inside && !state.afterDoubleClick) {
        return act([&] { target.UserClick(); });
      }
      return true;
    case QEvent::MouseButtonDblClick:
      state.afterDoubleClick = true;
      return act([&] { target.UserDblClick(); });
    default:
      return true;
  }
}

inline bool IsMouseEvent(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
}

}  // namespace face
