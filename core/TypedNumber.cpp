#include "core/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/vb/Vb.h"

namespace lunor {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TypedNumber::IsWhole() const { return IsNumber() && value == std::nearbyint(value); }

TypedNumber ReadTypedNumber(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  const std::string_view t = text.substr(b, e - b);
  const std::size_t n = t.size();

  // The number gathered as from_chars reads it: sign, digits, point, exponent.
  std::string clean;
  std::size_t i = 0;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') clean += '-';
    ++i;
  }
  int digits = 0;
  int group = 0;          // digits since the last comma (or the start)
  bool grouped = false;   // a comma was met
  long significant = 0;   // digits of the whole part from the first one that is not 0
  bool nonZero = false;
  for (; i < n; ++i) {
    if (IsDigit(t[i])) {
      clean += t[i];
      ++digits;
      ++group;
      if (t[i] != '0' || nonZero) {
        nonZero = true;
        ++significant;
      }
    } else if (t[i] == ',') {
      // A comma stands only after one to three digits, and after a comma come three.
      if (group == 0 || group > 3 || (grouped && group != 3)) return {};
      grouped = true;
      group = 0;
    } else {
      break;
    }
  }
  if (grouped && group != 3) return {};
  long leadingZerosAfterPoint = 0;
  if (i < n && t[i] == '.') {
    clean += '.';
    bool seen = nonZero;
    for (++i; i < n && IsDigit(t[i]); ++i) {
      clean += t[i];
      ++digits;
      if (t[i] != '0') {
        nonZero = true;
        seen = true;
      } else if (!seen) {
        ++leadingZerosAfterPoint;
      }
    }
  }
  if (digits == 0) return {};
  long exponent = 0;
  if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    std::string power;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      if (t[i] == '-') power += '-';
      ++i;
    }
    const std::size_t start = i;
    while (i < n && IsDigit(t[i])) power += t[i++];
    if (i == start) return {};
    clean += 'e';
    clean += power;
    // Only whether the exponent is large matters here; very long ones are large.
    const std::size_t shown = power.size() - (power[0] == '-' ? 1 : 0);
    if (shown > 9) {
      exponent = power[0] == '-' ? -1000000000L : 1000000000L;
    } else {
      std::from_chars(power.data(), power.data() + power.size(), exponent);
    }
  }
  if (i != n) return {};

  TypedNumber read;
  if (!nonZero) {
    read.kind = TypedKind::Number;  // 0, however written ("-0", "0e999")
    return read;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large, or so small that it is 0: the power of ten of the first digit tells which.
    const long magnitude =
        (significant > 0 ? significant - 1 : -(leadingZerosAfterPoint + 1)) + exponent;
    if (magnitude > 0) {
      read.kind = TypedKind::OutOfRange;
      return read;
    }
    read.kind = TypedKind::Number;
    return read;
  }
  if (ec != std::errc() || end != clean.data() + clean.size()) return {};
  if (!std::isfinite(value) || std::fabs(value) > kLargestTyped) {
    read.kind = TypedKind::OutOfRange;
    return read;
  }
  read.kind = TypedKind::Number;
  read.value = value + 0.0;  // -0 reads as 0
  return read;
}

TypedNumber ReadLeadingTypedNumber(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  const std::string_view t = text.substr(b);
  // Only these characters can belong to a number; the number ends before the first other one.
  const std::size_t reach = std::min(t.find_first_not_of("0123456789+-.,eEdD"), t.size());
  for (std::size_t n = reach; n > 0; --n) {
    const TypedNumber read = ReadTypedNumber(t.substr(0, n));
    if (read.kind == TypedKind::NotNumber) continue;
    const char next = n < t.size() ? t[n] : ' ';
    if (IsDigit(next) || next == ',' || next == '.' || next == '+' || next == '-') return {};
    return read;
  }
  return {};
}

std::string RangeText(double lo, double hi, const std::string& unit) {
  return "from " + vb::CStr(static_cast<vb::Single>(lo)) + unit + " to " +
         vb::CStr(static_cast<vb::Single>(hi)) + unit;
}

std::string AnyNumberRangeText(const std::string& unit) {
  return RangeText(-kLargestTyped, kLargestTyped, unit);
}

}  // namespace lunor
