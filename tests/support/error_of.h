#pragma once
// The run-time error an action raises, for tests that check which error a routine raises.
#include <functional>

#include "platform/vb/Types.h"

namespace testsupport {

// Runs the action and returns the number of the run-time error it raised (0 when none).
inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace testsupport
