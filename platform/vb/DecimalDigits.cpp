#include "platform/vb/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vb::detail {

DecimalDigits::DecimalDigits(double value, int precision) {
  negative = std::signbit(value) && value != 0.0;
  if (!std::isfinite(value) || value == 0.0) {
    negative = false;
    return;
  }
  // The scientific form rounds the exact binary value to the requested digits, "d.dddde+XX",
  // and never looks at the process's locale (a comma-decimal locale cannot touch it).
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                               std::chars_format::scientific, precision - 1);
  const char* p = buf;
  for (; p != r.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  int exponent = 0;
  if (p != r.ptr) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, r.ptr, exponent);
  }
  point = exponent + 1;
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

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

void AppendDigits(std::string& out, unsigned long long value, int minDigits) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const auto n = static_cast<int>(r.ptr - buf);
  if (minDigits > n) out.append(static_cast<std::size_t>(minDigits - n), '0');
  out.append(buf, r.ptr);
}

void AppendGeneral(std::string& out, double value, int precision, bool leadingZero) {
  if (!std::isfinite(value)) {
    out += NonFiniteText(value);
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
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    AppendDigits(out, std::abs(exponent), 2);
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
