#pragma once
// Events of controls and control arrays, and the rule that keeps a form alive while its own
// handlers run.
#include <functional>
#include <memory>
#include <utility>

#include "platform/vb/Types.h"

namespace vb {

class Element;

// The events a control raises. A control array has the same set with the element's index as
// the first argument of each.
template <class... Leading>
struct EventSet {
  std::function<void(Leading...)> Click, DblClick, Change, GotFocus, LostFocus, Scroll;
  std::function<void(Leading..., Integer& KeyCode, Integer Shift)> KeyDown, KeyUp;
  std::function<void(Leading..., Integer& KeyAscii)> KeyPress;
  std::function<void(Leading..., Integer Button, Integer Shift, Single X, Single Y)> MouseDown,
      MouseMove, MouseUp;
};

// Marks the time a handler runs. A form or control unloaded meanwhile (a handler may unload its
// own form) is destroyed only when the outermost scope ends, so the code that raised the event
// never touches freed memory. Every entry point that raises events opens one; such an entry point
// does nothing with its control or form after the last event it raises.
class EventScope {
public:
  EventScope();
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;
};

// Destroys now when no handler runs, else when the outermost EventScope ends.
void DeferDelete(std::unique_ptr<Element> element);

// Runs a handler when one is set.
template <class Handler, class... Args>
void RaiseEvent(const Handler& handler, Args&&... args) {
  if (!handler) return;
  EventScope scope;
  handler(std::forward<Args>(args)...);
}

}  // namespace vb
