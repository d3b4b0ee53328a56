#pragma once
// What the graph's input boxes accept as a number: numeric text whose value is finite and fits a
// Single (so "1e999" is no more a number than "abc").
#include <cmath>
#include <string>

#include "platform/vb/Vb.h"

namespace lunor {

inline bool ReadTypedNumber(const std::string& text, double& value) {
  if (!vb::IsNumeric(text)) return false;
  try {
    value = vb::CDbl(text);
  } catch (const vb::Error&) {
    return false;
  }
  return std::isfinite(value) && std::fabs(value) < 3.4e38;
}

}  // namespace lunor
