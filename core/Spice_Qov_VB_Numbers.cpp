// The shared routines on numbers: leading numbers, clamped logarithms and powers, rounding,
// phase angles, the bias ratio, tolerances, bits and the log-axis index.
#include "core/Spice_Qov_VB.h"

#include <cmath>

#include "core/Spice_Qov_VB_Detail.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

using namespace qov;

double qov::RoundUpWhole(Single x) {
  double r = std::nearbyint(static_cast<double>(x));
  if (FracPart(x) > 0) r += 1;
  return r;
}

Double LeadingNumber(std::string_view text) {
  // Only blanks, digits, signs, points and exponent letters can belong to a number; cutting the
  // text at anything else keeps Val from reading prefixes like "&H" or skipping tabs.
  std::size_t end = text.find_first_not_of("0123456789+-.EeDd ");
  return Val(text.substr(0, end));
}

Single Log10(Single x) {
  if (x > 0) return static_cast<Single>(std::log(static_cast<double>(x)) / std::log(10.0));
  return 0;
}

Single Pow10(Single x) {
  if (x > 37) return 1e37f;
  if (x > 0) return static_cast<Single>(TenTo(x));
  if (x >= -37) return static_cast<Single>(1.0 / TenTo(-static_cast<double>(x)));
  return 1e-37f;  // also for a value that is not a number
}

Single RoundSng(Single x, Integer n) {
  if (x == 0) return 0;
  Single m = std::fabs(Log10(x)) + static_cast<Single>(std::abs(n));
  if (m > 32) return static_cast<Single>(RoundDbl(x, n));
  double scale = TenTo(n);
  Single y = static_cast<Single>(x * scale);
  Single f = FracPart(y);
  double whole = std::floor(static_cast<double>(y));
  if (f > 0.5f) whole += 1;
  return static_cast<Single>(whole / scale);
}

Double RoundDbl(Double x, Integer n) {
  if (x == 0) return 0;
  // The magnitude of x decides, also for a negative x.
  double m = std::fabs(std::log10(std::fabs(x))) + std::abs(n);
  if (m > 128) return 0;
  double scale = TenTo(n);
  double y = x * scale;
  double whole = std::floor(y);
  if (y - whole > 0.5) whole += 1;
  return whole / scale;
}

Single FracPart(Single x) { return x - static_cast<Single>(std::floor(x)); }

Integer RoundUpInt(Single x) { return CInt(RoundUpWhole(x)); }

Single PhaseAngle(Single re, Single im) {
  if (re == 0) return im > 0 ? Pi / 2 : -Pi / 2;
  double a = std::atan(static_cast<double>(im / re));
  if (re < 0) a += Pi;
  return static_cast<Single>(a);
}

void WrapAngle180(Single& angle) {
  if (std::fabs(angle) > 360) {
    // Rounded in double precision so that no angle can overflow an integer.
    angle = static_cast<Single>(std::fmod(std::nearbyint(static_cast<double>(angle)), 360.0));
  }
  if (angle > 180) {
    angle -= 360;
  } else if (angle < -180) {
    angle += 360;
  }
}

Single BiasRatioFactor() {
  Single r = BiasV(Pc) / CapV20(Pc);
  Single t = 12.5f * r;
  return Pow10(1 - Log10(t));
}

Boolean WithinTolerance(Single a, Single b, Single tol) {
  Single hi = static_cast<Single>(static_cast<double>(b) + tol);
  Single lo = static_cast<Single>(static_cast<double>(b) - tol);
  return CBool(lo <= a && a <= hi);
}

Boolean BitIsSet(Long mask, Integer bit) {
  if (bit < 0 || bit > 30) return False;
  return CBool((mask & (Long{1} << bit)) != 0);
}

Integer IncInt(Integer x) { return CInt(static_cast<double>(x) + 1); }
Integer DecInt(Integer x) { return CInt(static_cast<double>(x) - 1); }

void SwapInt(Integer& a, Integer& b) { std::swap(a, b); }
void SwapSng(Single& a, Single& b) { std::swap(a, b); }

Single LogAxisIndex(Single t) {
  const double p = PtsPerDecade;
  const int k = TimeDecades - TimeDecade;
  // Log10 of t over an anchor of the axis (1.4, 14 or 140).
  auto decadeOf = [t](double anchor) { return Log10(static_cast<Single>(t / anchor)); };
  double pos = 0;
  if (k <= 0) {
    if (t >= 140) pos = p * decadeOf(140);
  } else if (k == 1) {
    if (t >= 140) {
      pos = p * (1 + decadeOf(140));
    } else if (t >= 14) {
      pos = p * decadeOf(14);
    }
  } else {
    if (t >= 140) {
      pos = p * (k + decadeOf(140));
    } else if (t >= 14) {
      pos = p * (k - 1 + decadeOf(14));
    } else if (t >= 1.4f) {
      pos = p * (k - 2 + decadeOf(1.4));
    }
  }
  return static_cast<Single>(pos);
}

}  // namespace lunor
