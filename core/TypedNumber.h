#pragma once
// Numbers as a person types them into the program's boxes. One reader serves every entry box
// and input box, so they all take the same texts: the program's own form of a number, with "."
// as the decimal point and "," only where the program itself writes one, between groups of
// three digits ("1,000.5", as the "#,##0.0" pictures show numbers). No locale is consulted.
#include <string>
#include <string_view>

namespace lunor {

enum class TypedKind {
  Number,      // a number the program can hold
  NotNumber,   // not a number of the program's form: "", "abc", "2,5", "12 V", "&H10"
  OutOfRange,  // a number, but beyond what the program holds: "1e400"
};

struct TypedNumber {
  TypedKind kind = TypedKind::NotNumber;
  double value = 0;  // the number when kind is Number (never -0)

  bool IsNumber() const { return kind == TypedKind::Number; }
  // A number without a fraction.
  bool IsWhole() const;
  // A number within lo..hi (both ends included).
  bool Within(double lo, double hi) const { return IsNumber() && value >= lo && value <= hi; }
};

// The largest magnitude a typed number may have: what a Single holds.
inline constexpr double kLargestTyped = 3.4028234663852886e38;

// Reads text as the program's boxes take numbers: blanks and tabs around it; an optional sign;
// digits with at most one decimal point (at least one digit in all), commas allowed only between
// groups of three digits before the point; then an optional exponent, the letter E or D in
// either case with an optional sign and at least one digit. Anything else is no number.
TypedNumber ReadTypedNumber(std::string_view text);

// The number at the start of a text, for the boxes that take a number followed by a unit or a
// word ("0.05 ohm", "2x", "1,000 pF"): the longest start of the text (after blanks) that
// ReadTypedNumber reads, when what follows it cannot continue a number. A text that begins with
// no number, or whose number runs on into a comma, point, sign or digit it cannot take
// ("2,5 ohm", "2-3"),
// is no number: a decimal comma is never cut down to its whole part.
TypedNumber ReadLeadingTypedNumber(std::string_view text);

// "from lo to hi" with the numbers in their shortest form and the unit after each when given
// ("from 1 to 32767", "from -273\xB0" "C to 32767\xB0" "C").
std::string RangeText(double lo, double hi, const std::string& unit = "");

// The range every number is read in, for boxes that take any number.
std::string AnyNumberRangeText(const std::string& unit = "");

}  // namespace lunor
