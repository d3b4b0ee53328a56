/*
 * Converts between numbers and text and narrows doubles to the smaller types, raising an error
 * where a value does not fit. Whole-number results go through ToInteger, so they share one
 * rounding rule and one range check. Text takes one of two ways: Val reads as much of the start as
 * makes sense, while CDbl and the text forms built on it first demand that IsNumeric accepts the
 * whole text, then let Val do the reading. Number text comes from FloatText and IntegerText, which
 * differ by form only in their blanks.
 */
#include "platform/vb/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/vb/DecimalDigits.h"

namespace vb {
namespace {

constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 15;

// Nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double x) {
  const double f = std::floor(x);
  const double diff = x - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  // Floor makes this work for negative numbers too: 2.5 gives 2, 3.5 gives 4, and -2.5 has the
  // floor -3, which is odd, so it gives -2.
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

// Rounding comes before the range check, so for a 16-bit Integer 32767.4 passes as 32767 while
// 32767.5 becomes 32768 and overflows. The limits are compared as doubles, which is exact for
// types up to 32 bits.
template <class T>
T ToInteger(double x) {
  const double r = RoundHalfEven(x);
  // NaN fails both comparisons and so overflows too.
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
        r <= static_cast<double>(std::numeric_limits<T>::max()))) {
    Raise(err::Overflow);
  }
  return static_cast<T>(r);
}

// Number text as CStr (blank = false), Str (blank before a number that is not negative) or
// the Print form (Str and a trailing blank).
enum class TextForm { Plain, Str, Print };

// A Single arrives widened to double, so only precision tells the two types apart here.
std::string FloatText(double x, int precision, TextForm form) {
  std::string out;
  if (form != TextForm::Plain && !(x < 0)) out += ' ';
  detail::AppendGeneral(out, x, precision, form == TextForm::Plain);
  if (form == TextForm::Print) out += ' ';
  return out;
}

// 5 gives "5", " 5" or " 5 " by form; -5 gives "-5", "-5" or "-5 ", its sign taking the place of
// the leading blank.
std::string IntegerText(long long x, TextForm form) {
  std::string out;
  if (form != TextForm::Plain && x >= 0) out += ' ';
  out += std::to_string(x);
  if (form == TextForm::Print) out += ' ';
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The start value 99 is above any radix used here, so other characters give -1, as does a digit
// too large for the radix, such as 9 in octal.
int RadixDigit(char c, int radix) {
  int v = 99;
  if (IsDigit(c)) v = c - '0';
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  return v < radix ? v : -1;
}

int RadixOfPrefix(char c) {
  if (c == 'H' || c == 'h') return 16;
  if (c == 'O' || c == 'o') return 8;
  return 0;
}

// "&H"/"&O" numbers: up to 16 bits they read as an Integer (so "&HFFFF" is -1), up to 32 bits
// as a Long; beyond that they overflow.
Double RadixValue(std::string_view text, std::size_t i, int radix) {
  std::uint64_t v = 0;
  for (; i < text.size(); ++i) {
    if (IsBlank(text[i])) continue;
    const int d = RadixDigit(text[i], radix);
    if (d < 0) break;
    v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
    // Checked after each digit, so v stays far below the 64-bit limit at the next multiplication.
    if (v > 0xFFFFFFFFull) Raise(err::Overflow);
  }
  // The value decides, not the number of digits: "&H8000" and "&H00008000" are both -32768, while
  // "&H10000" is 65536.
  if (v <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

}  // namespace

Integer CInt(double x) { return ToInteger<Integer>(x); }
Long CLng(double x) { return ToInteger<Long>(x); }
Byte CByte(double x) { return ToInteger<Byte>(x); }

// The two differ below zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

// Both operands are rounded before dividing: 7.5 by 2 is 8 / 2 = 4, and a divisor of 0.4 becomes 0
// and raises DivisionByZero.
Long IntDiv(double a, double b) {
  const Long x = CLng(a);
  const Long y = CLng(b);
  if (y == 0) Raise(err::DivisionByZero);
  // The lowest Long has no positive counterpart, and dividing it by -1 is undefined in C++;
  // negating as a double lets CLng raise Overflow instead.
  if (y == -1) return CLng(-static_cast<double>(x));
  return x / y;
}

Long Mod(double a, double b) {
  const Long x = CLng(a);
  const Long y = CLng(b);
  if (y == 0) Raise(err::DivisionByZero);
  // The remainder by -1 is 0 for any number; answering here avoids the same undefined case.
  // Otherwise the result takes the sign of the dividend: -7 Mod 3 is -1.
  if (y == -1) return 0;
  return x % y;
}

Single CSng(double x) {
  const auto s = static_cast<Single>(x);
  // A finite number too large for a Single raises Overflow; an x that is already infinite passes
  // through.
  if (std::isinf(s) && !std::isinf(x)) Raise(err::Overflow);
  return s;
}

Double CDbl(std::string_view text) {
  if (!IsNumeric(text)) Raise(err::TypeMismatch);
  // Val stops at a comma and would read "1,234" as 1, so text with commas is copied without them
  // first.
  if (text.find(',') == std::string_view::npos) return Val(text);
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c != ',') plain += c;
  }
  return Val(plain);
}

Single CSng(std::string_view text) { return CSng(CDbl(text)); }
Integer CInt(std::string_view text) { return CInt(CDbl(text)); }
Long CLng(std::string_view text) { return CLng(CDbl(text)); }

std::string CStr(Single x) { return FloatText(x, kSinglePrecision, TextForm::Plain); }
std::string CStr(Double x) { return FloatText(x, kDoublePrecision, TextForm::Plain); }
std::string CStr(Integer x) { return IntegerText(x, TextForm::Plain); }
// Long is int here, so this also serves the int overloads the header declares.
std::string CStr(Long x) { return IntegerText(x, TextForm::Plain); }

std::string Str(Single x) { return FloatText(x, kSinglePrecision, TextForm::Str); }
std::string Str(Double x) { return FloatText(x, kDoublePrecision, TextForm::Str); }
std::string Str(Integer x) { return IntegerText(x, TextForm::Str); }
std::string Str(Long x) { return IntegerText(x, TextForm::Str); }

std::string PrintForm(Single x) { return FloatText(x, kSinglePrecision, TextForm::Print); }
std::string PrintForm(Double x) { return FloatText(x, kDoublePrecision, TextForm::Print); }
std::string PrintForm(Long x) { return IntegerText(x, TextForm::Print); }

// Text without a number at its start gives 0 instead of an error. Blanks are skipped even between
// digits, so "1 2 3" is 123.
Double Val(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  auto skipBlanks = [&](std::size_t& k) {
    while (k < n && IsBlank(text[k])) ++k;
  };
  skipBlanks(i);
  if (i + 1 < n && text[i] == '&') {
    const int radix = RadixOfPrefix(text[i + 1]);
    return radix ? RadixValue(text, i + 2, radix) : 0.0;
  }

  // Gather the characters that fit into a clean number text for from_chars.
  std::string number;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    // A plus is passed over without being copied, because from_chars does not accept one in front
    // of a number.
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool point = false;
  bool anyDigit = false;
  for (skipBlanks(i); i < n; ++i, skipBlanks(i)) {
    if (IsDigit(text[i])) {
      number += text[i];
      anyDigit = true;
    } else if (text[i] == '.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  // An exponent counts only when at least one digit follows its letter (and sign).
  bool negativeExponent = false;
  // D is written as "e", the only letter from_chars knows, so "1D3" is 1000. In "12E" no digit
  // follows, and the result is 12.
  if (i < n && IsExponentLetter(text[i])) {
    std::size_t k = i + 1;
    skipBlanks(k);
    char sign = '+';
    if (k < n && (text[k] == '-' || text[k] == '+')) {
      sign = text[k++];
      skipBlanks(k);
    }
    if (k < n && IsDigit(text[k])) {
      negativeExponent = sign == '-';
      number += 'e';
      number += sign;
      for (; k < n; ++k, skipBlanks(k)) {
        if (!IsDigit(text[k])) break;
        number += text[k];
      }
    }
  }
  // from_chars reads "." as the point whatever the process's locale says.
  double v = 0.0;
  const char* first = number.data();
  const auto r = std::from_chars(first, first + number.size(), v);
  // from_chars reports too large and too small alike, so the sign of the exponent has to tell them
  // apart.
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large overflows.
    if (negativeExponent) return 0.0;
    Raise(err::Overflow);
  }
  if (r.ec != std::errc() || std::isinf(v)) Raise(err::Overflow);
  return v;
}

// Stricter than Val: blanks may stand only around the number, and nothing may be left over. It
// judges the form, not the size, so "1E999" passes here and still overflows in CDbl.
bool IsNumeric(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  const std::string_view t = text.substr(b, e - b);
  const std::size_t n = t.size();
  if (n == 0) return false;

  std::size_t i = 0;
  // More than two characters are required, so a bare "&H" is not numeric although Val reads it as
  // 0.
  if (n > 2 && t[0] == '&') {
    const int radix = RadixOfPrefix(t[1]);
    if (!radix) return false;
    for (i = 2; i < n; ++i) {
      if (RadixDigit(t[i], radix) < 0) return false;
    }
    return true;
  }

  if (t[i] == '-' || t[i] == '+') ++i;
  int digits = 0;
  // Integer part: digits, with a comma allowed between two digits (a thousands separator).
  for (; i < n; ++i) {
    if (IsDigit(t[i])) {
      // Only the neighbours of a comma are checked, not groups of three, so "1,2" passes and CDbl
      // reads it as 12.
      ++digits;
    } else if (t[i] == ',' && i > 0 && IsDigit(t[i - 1]) && i + 1 < n && IsDigit(t[i + 1])) {
      continue;
    } else {
      break;
    }
  }
  if (i < n && t[i] == '.') {
    for (++i; i < n && IsDigit(t[i]); ++i) ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass and "." does
  // not.
  if (digits == 0) return false;
  if (i < n && IsExponentLetter(t[i])) {
    ++i;
    if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
    const std::size_t start = i;
    while (i < n && IsDigit(t[i])) ++i;
    // An exponent letter without digits fails the whole text here, whereas Val merely leaves it
    // out.
    if (i == start) return false;
  }
  return i == n;
}

}  // namespace vb
