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
std::string Format(Double value, std::string_view picture);
std::string Format(Single value, std::string_view picture);
std::string Format(Long value, std::string_view picture);
std::string Format(int value, std::string_view picture);
std::string Format(Integer value, std::string_view picture);

}  // namespace vb
