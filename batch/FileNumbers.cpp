/*
 * Turns the text of one item into a number, or into an empty optional when the text is not wholly
 * a number in range. Each reader trims blanks, screens the characters, drops a leading plus and
 * converts with std::from_chars, then takes the value only if the conversion used up the whole
 * item. The readers share two helpers but no state, so they can be called in whatever order.
 */
#include "batch/FileNumbers.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Types.h"

namespace lunor {

namespace {

std::string_view Trimmed(std::string_view item) {
  while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
  return item;
}

// Only the characters of a number in "." form: no "inf", "nan" or hexadecimal text gets through
// to the conversion.
bool NumberCharacters(std::string_view item, bool whole) {
  if (item.empty()) return false;
  for (const char c : item) {
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool other = !whole && (c == '.' || c == 'e' || c == 'E');
    if (!digit && !sign && !other) return false;
  }
  return true;
}

}  // namespace

std::optional<double> FileNumber(std::string_view item, double lo, double hi) {
  item = Trimmed(item);
  // An empty item fails here, which is what makes the call of front() below valid.
  if (!NumberCharacters(item, false)) return std::nullopt;
  // from_chars takes no "+" before a number.
  if (item.front() == '+') item.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  // The screen lets signs, points and exponents stand anywhere, so "1-2" comes this far:
  // from_chars stops after the 1 and the end test turns it down. "1e400" is turned down by ec.
  if (ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
  if (!std::isfinite(value) || value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<std::int64_t> FileWholeNumber(std::string_view item, std::int64_t lo,
                                            std::int64_t hi) {
  item = Trimmed(item);
  if (!NumberCharacters(item, true)) return std::nullopt;
  if (item.front() == '+') item.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> FileUnsigned(std::string_view item) {
  item = Trimmed(item);
  // The empty test has to come before front().
  if (item.empty() || item.front() == '-' || !NumberCharacters(item, true)) return std::nullopt;
  if (item.front() == '+') item.remove_prefix(1);
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
  return value;
}

}  // namespace lunor
