#include "platform/vb/DecimalDigits.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vb::detail {
namespace {

using U128 = unsigned __int128;

struct PowersOfFive {
  U128 v[45];
  constexpr PowersOfFive() : v() {
    v[0] = 1;
    for (int i = 1; i < 45; ++i) v[i] = v[i - 1] * 5;
  }
};
constexpr PowersOfFive kPow5{};

// m * 2^e * 10^s in exact whole numbers: the whole part, and how the rest compares with one
// half (-1 below, 0 equal, 1 above). False where the numbers would not fit.
bool Scale(std::uint64_t m, int e, int s, U128& whole, int& vsHalf) {
  if (s >= 0) {
    if (s > 44) return false;
    const U128 x = static_cast<U128>(m) * kPow5.v[s];  // m below 2^24: below 2^127
    const int shift = e + s;
    if (shift >= 0) {
      if (shift > 64) return false;
      whole = x << shift;
      vsHalf = -1;
      return true;
    }
    const int q = -shift;
    if (q > 126) return false;
    whole = x >> q;
    const U128 rest = x - (whole << q);
    const U128 half = static_cast<U128>(1) << (q - 1);
    vsHalf = rest < half ? -1 : rest == half ? 0 : 1;
    return true;
  }
  const int t = -s;
  if (t > 40) return false;
  U128 d = kPow5.v[t];  // below 2^93
  const int shift = e - t;
  U128 num = m;
  if (shift >= 0) {
    if (shift > 100) return false;
    num <<= shift;
  } else {
    if (-shift > 30) return false;
    d <<= -shift;
  }
  whole = num / d;
  const U128 rest = num - whole * d;
  vsHalf = 2 * rest < d ? -1 : 2 * rest == d ? 0 : 1;
  return true;
}

// The seven significant digits of a positive normal float, rounded half to even from its exact
// binary value: the digits the scientific text form gives, without the text (most numbers the
// program shows are Singles). False for values it leaves to the text form.
bool SevenDigitsOfFloat(double value, DecimalDigits& d) {
  if (!(value >= FLT_MIN && value <= FLT_MAX)) return false;
  const float f = static_cast<float>(value);
  if (static_cast<double>(f) != value) return false;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;
  const int e = static_cast<int>((bits >> 23) & 0xFF) - 150;
  // 2^(e+23) <= value < 2^(e+24): the decade found is the value's own or the one below.
  int decade = ((e + 23) * 78913) >> 18;  // floor((e + 23) * log10(2))
  constexpr std::uint64_t kLow = 1000000, kHigh = 10000000;
  for (int tries = 0; tries < 3; ++tries) {
    U128 whole = 0;
    int vsHalf = 0;
    if (!Scale(m, e, 6 - decade, whole, vsHalf)) return false;
    if (whole >= kHigh) {
      ++decade;
      continue;
    }
    if (whole < kLow) {
      --decade;
      continue;
    }
    auto n = static_cast<std::uint64_t>(whole);
    if (vsHalf > 0 || (vsHalf == 0 && (n & 1) != 0)) ++n;
    if (n == kHigh) {
      n = kLow;
      ++decade;
    }
    for (int i = 6; i >= 0; --i) {
      d.digits[i] = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    d.count = 7;
    d.point = decade + 1;
    return true;
  }
  return false;
}

}  // namespace

DecimalDigits::DecimalDigits(double value, int precision) {
  negative = std::signbit(value) && value != 0.0;
  if (!std::isfinite(value) || value == 0.0) {
    negative = false;
    return;
  }
  if (precision == 7 && SevenDigitsOfFloat(std::fabs(value), *this)) {
    while (count > 0 && digits[count - 1] == '0') --count;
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
