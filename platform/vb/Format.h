#pragma once
// Format with numeric and date pictures, locale-free: "." decimal point, "," grouping.
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace vb {

// Numeric pictures: "0"/"#" digits, "." always written, "," grouping, "%" (x100),
// "E+"/"E-"/"e+"/"e-" scientific, literal letters, blanks and signs copied, "\x" escapes,
// quoted literals; ";" sections (positive;negative;zero). The last shown digit is rounded
// half away from zero. A Single is first reduced to its 7 significant digits, a Double to 15,
// so binary noise never decides a rounding. An empty picture gives CStr.
// Details the program's outputs rely on:
// - A minus sign goes before the whole text, literals included: Format(-55, "+##0") is "-+55".
//   A negative number whose shown digits are all zero keeps it: Format(-0.001, "0.00") is "-0.00".
// - Integer digits beyond the placeholders are all written (Format(1000, "##0.00") "1000.00");
//   from the first "0" before the point on, every place is written ("0##" of 5 is "005").
// - "0.0E-0" writes the exponent's sign only when negative ("1.5E3"), "E+" always; the exponent
//   has at least as many digits as "0"s follow its sign, and at least one ("0.0#E+##" "4.7E-9").
//   The mantissa has one digit before the point.
// - "," groups thousands only between digit placeholders before the point; elsewhere it is a
//   literal. A section for negatives is written without a minus sign; the zero section is used
//   for an exact zero.
std::string Format(Double value, std::string_view picture);
std::string Format(Single value, std::string_view picture);
std::string Format(Long value, std::string_view picture);
std::string Format(int value, std::string_view picture);
std::string Format(Integer value, std::string_view picture);

// Appends what Format(value, "0.0000E+00") gives, with `fraction` zeros after the point
// (1 to 24; 4 for that picture), without reading a picture or making a string of its own:
// for files that write thousands of such numbers.
void AppendScientific(std::string& out, Single value, int fraction);

}  // namespace vb
