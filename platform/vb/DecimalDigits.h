#pragma once
// Internal to platform/vb: a number as its significant decimal digits, shared by the text forms
// of numbers (CStr, Str) and by numeric Format pictures.
#include <string>

namespace vb::detail {

// value = 0.d1 d2 d3 ... x 10^point, digits without trailing zeros; zero has no digits.
struct DecimalDigits {
  char digits[24] = {};
  int count = 0;
  int point = 0;
  bool negative = false;

  // The value reduced to `precision` significant digits (7 for Single, 15 for Double).
  DecimalDigits(double value, int precision);

  bool IsZero() const { return count == 0; }
  // Keeps the first `keep` digits, rounding the rest half away from zero (a carry may add a
  // leading digit and raise `point`). keep <= 0 rounds to the first digit's higher decade.
  void RoundTo(int keep);
  // The digit at index i (0 beyond the stored digits).
  char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// "INF", "-INF" or "NAN": what a value that is not a number shows instead of digits.
const char* NonFiniteText(double value);

// The decimal digits of a whole number, with leading zeros up to `minDigits` (any count: the
// text grows, no buffer limits it).
void AppendDigits(std::string& out, unsigned long long value, int minDigits);

// The general text of a number with `precision` significant digits: fixed form, or "1.5E-07"
// when the decimal exponent is below -4 or reaches the precision. Values below one get "0."
// when leadingZero is set and just "." otherwise.
void AppendGeneral(std::string& out, double value, int precision, bool leadingZero);

}  // namespace vb::detail
