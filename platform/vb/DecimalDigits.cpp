#include "platform/vb/DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb::detail {

DecimalDigits::DecimalDigits(double value, int precision) {
  negative = std::signbit(value) && value != 0.0;
  if (!std::isfinite(value) || value == 0.0) {
    negative = false;
    return;
  }
  // "%.*e" rounds the exact binary value to the requested digits: "d.ddddde+XX".
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  point = std::atoi(p + 1) + 1;
  while (count > 0 && digits[count - 1] == '0') --count;
}

void DecimalDigits::RoundTo(int keep) {
  if (keep >= count) return;
  if (keep < 0) {
    count = 0;
    return;
  }
  const bool up = digits[keep] >= '5';
  count = keep;
  if (up) {
    int i = count - 1;
    while (i >= 0 && digits[i] == '9') --i;
    if (i >= 0) {
      ++digits[i];
      count = i + 1;
    } else {
      // All kept digits were nines (or none were kept): the value becomes one higher decade.
      digits[0] = '1';
      count = 1;
      ++point;
    }
  }
  while (count > 0 && digits[count - 1] == '0') --count;
}

void AppendGeneral(std::string& out, double value, int precision, bool leadingZero) {
  if (!std::isfinite(value)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%G", value);
    out += buf;
    return;
  }
  const DecimalDigits d(value, precision);
  if (d.IsZero()) {
    out += '0';
    return;
  }
  if (d.negative) out += '-';
  const int exponent = d.point - 1;
  if (exponent < -4 || exponent >= precision) {
    out += d.digits[0];
    if (d.count > 1) {
      out += '.';
      out.append(d.digits + 1, d.count - 1);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += buf;
  } else if (d.point <= 0) {
    if (leadingZero) out += '0';
    out += '.';
    out.append(-d.point, '0');
    out.append(d.digits, d.count);
  } else {
    for (int i = 0; i < d.point; ++i) out += d.At(i);
    if (d.count > d.point) {
      out += '.';
      out.append(d.digits + d.point, d.count - d.point);
    }
  }
}

}  // namespace vb::detail
