#include "platform/forms/Events.h"

#include <vector>

#include "platform/forms/Element.h"

namespace vb {

namespace {

int depth = 0;

std::vector<std::unique_ptr<Element>>& Pending() {
  static std::vector<std::unique_ptr<Element>> pending;
  return pending;
}

}  // namespace

EventScope::EventScope() { ++depth; }

EventScope::~EventScope() {
  if (--depth > 0) return;
  // Destroyed in the order they were unloaded. A destructor raises no events, but take the list
  // first so nothing it does can disturb the loop.
  std::vector<std::unique_ptr<Element>> dead;
  dead.swap(Pending());
}

void DeferDelete(std::unique_ptr<Element> element) {
  if (depth == 0) return;  // `element` goes now
  Pending().push_back(std::move(element));
}

}  // namespace vb
