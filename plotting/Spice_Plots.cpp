#include "plotting/Spice_Plots.h"

#include <cmath>

#include "core/Spice_Qov_VB.h"

using namespace vb;

namespace lunor {

Single RoundToPreferred(const Single& value, Single& step) {
  // Thresholds on the fractional part of log10 value (compared as Single), the preferred
  // mantissa above them and the number of ticks that mantissa is divided into.
  struct Row {
    Single below;
    double mantissa;
    double ticks;
  };
  static const Row kRows[] = {
      {0.001f, 1, 10},
      {0.1761f, 1.5, 15},
      {0.3011f, 2, 10},
      {static_cast<Single>(std::log10(2.5)), 2.5, 5},
      {0.5441f, 3.5, 7},
      {0.699f, 5, 10},
      {0.8751f, 7.5, 15},
  };
  const Single L = Log10(value);
  const double n = std::floor(L);
  const Single f = FracPart(L);
  double mantissa = 10;
  double ticks = 10;
  for (const Row& row : kRows) {
    if (f < row.below) {
      mantissa = row.mantissa;
      ticks = row.ticks;
      break;
    }
  }
  const Single result = static_cast<Single>(mantissa * std::pow(10.0, n));
  step = static_cast<Single>(result / ticks);
  return result;
}

}  // namespace lunor
