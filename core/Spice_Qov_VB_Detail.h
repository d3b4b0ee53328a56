#pragma once
// What the topic files of Spice_Qov_VB share among themselves (not for other units).
#include <cmath>
#include <string>

#include "platform/vb/Convert.h"
#include "platform/vb/Types.h"

namespace lunor::qov {

inline const std::string kCrLf = "\r\n";

// 10^e in double precision.
inline double TenTo(double e) { return std::pow(10.0, e); }

// The whole number nearest to x (halves to even) plus 1 when x has a fraction; kept in double
// so that a value outside the 16-bit range does not overflow.
double RoundUpWhole(vb::Single x);

}  // namespace lunor::qov
