/*
 * Keeps the elements of a control array in a map by index, which owns them, and ties their events
 * to the array's. Place builds designed and run-time elements alike; a run-time one then copies
 * the lowest element, if there is one. Only run-time elements can be unloaded.
 */
#include "platform/forms/ControlArray.h"

#include "platform/forms/Form.h"

namespace vb {

namespace {

// An element's event calls the array's event with the element's index first.
template <class... Args>
void Forward(std::function<void(Args...)>& event,
             const std::function<void(Integer, Args...)>& arrayEvent, Integer index) {
  // The array's event is captured by reference, so a handler assigned after the element was placed
  // still runs.
  event = [&arrayEvent, index](Args... args) {
    RaiseEvent(arrayEvent, index, std::forward<Args>(args)...);
  };
}

// Every event of an element calls the array's event of the same name.
void Link(EventSet<>& c, const EventSet<Integer>& a, Integer i) {
  Forward(c.Click, a.Click, i); Forward(c.DblClick, a.DblClick, i); Forward(c.Change, a.Change, i);
  Forward(c.GotFocus, a.GotFocus, i); Forward(c.LostFocus, a.LostFocus, i);
  Forward(c.Scroll, a.Scroll, i); Forward(c.KeyPress, a.KeyPress, i);
  Forward(c.KeyDown, a.KeyDown, i); Forward(c.KeyUp, a.KeyUp, i);
  Forward(c.MouseDown, a.MouseDown, i); Forward(c.MouseMove, a.MouseMove, i);
  Forward(c.MouseUp, a.MouseUp, i);
}

}  // namespace

Integer ControlArrayBase::LBound() const {
  return elements_.empty() ? 0 : elements_.begin()->first;
}

// The -1 lets a loop from LBound to UBound run no times on an empty array; otherwise the indexes
// between may have gaps.
Integer ControlArrayBase::UBound() const {
  return elements_.empty() ? -1 : elements_.rbegin()->first;
}

Control& ControlArrayBase::At(Integer index) const {
  const auto it = elements_.find(index);
  if (it == elements_.end()) {
    Raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
  }
  return *it->second;
}

Control& ControlArrayBase::Place(Integer index, Control* container, bool designed) {
  if (Exists(index)) Raise(360, "Object already loaded");
  std::unique_ptr<Control> made = Make(container);
  Control& c = *made;
  c.index_ = index;
  Link(c, *this, index);
  elements_.emplace(index, std::move(made));
  if (designed) designed_.insert(index);
  return c;
}

Control& ControlArrayBase::AddElement(Integer index, Control* container) {
  return Place(index, container, true);
}

Control& ControlArrayBase::LoadElement(Integer index) {
  if (elements_.empty()) return Place(index, nullptr, false);
  // Chosen before Place, so a new lowest index does not become its own model: with elements 2 and
  // 5, loading 1 copies 2.
  const Control& model = *elements_.begin()->second;
  const Long tabIndex = std::get<Long>(Place(index, model.Container(), false)
                                           .Property(PropertyId::TabIndex));
  Control& c = *elements_.at(index);
  c.CopyProperties(model);
  // Puts back the new element's own tab index, which CopyProperties has replaced with the model's.
  c.Init(PropertyId::TabIndex, tabIndex);
  c.Init(PropertyId::Visible, false);
  if (FormObserver* observer = form_->Observer()) observer->ControlAdded(c);
  return c;
}

void ControlArrayBase::Unload(Integer index) {
  Control& c = At(index);
  if (designed_.count(index) != 0) Raise(362, "Can't unload controls created at design time");
  if (FormObserver* observer = form_->Observer()) observer->ControlRemoved(c);
  form_->RemoveControl(&c);
  c.detached_ = true;
  // Taking out the node, unlike erasing it, leaves the control alive and passes its ownership to
  // DeferDelete.
  auto node = elements_.extract(index);
  DeferDelete(std::move(node.mapped()));
}

}  // namespace vb
