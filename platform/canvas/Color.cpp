/*
 * Turns colour numbers into plain BGR Longs through two fixed tables: one for the sixteen palette
 * numbers, one for system colour indexes.
 */
#include "platform/canvas/Color.h"

#include <array>

namespace vb {

Long QBColor(int index) {
  static constexpr std::array<Long, 16> palette = {
      RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),
      RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0),   RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255)};
  if (index < 0 || index > 15) Raise(err::InvalidCall);
  // The range check must come first, as operator[] checks nothing. Index 4 gives RGB(128, 0, 0),
  // which is &H000080 because red sits in the low byte.
  return palette[index];
}

Long ResolveColor(Long color) {
  // The mask drops bits 24 to 30, leaving three colour bytes.
  if (!IsSystemColor(color)) return color & 0xFFFFFF;
  // Indexes 0..24 of the system colour list, in the classic grey scheme.
  static constexpr std::array<Long, 25> scheme = {
      RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
      RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),
      RGB(255, 255, 225)};
  const auto index = static_cast<std::size_t>(color & 0xFF);
  // vbInfoBackground (&H80000018) gives index 24, the last entry; 25 to 255 fall back to black.
  return index < scheme.size() ? scheme[index] : vbBlack;
}

}  // namespace vb
