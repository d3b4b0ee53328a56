/*
 * Works on strings as sequences of single bytes in code page 1252, with positions counted from 1
 * as in Basic. The cutting and searching functions check their Long arguments first, raising
 * InvalidCall for bad ones, and only then convert them to sizes. Case changes go through two
 * 256-entry tables built at compile time, one derived from the other. The UTF-8 conversions copy
 * the leading ASCII run as it is and then go character by character, sharing one table for bytes
 * 0x80 to 0x9F. Results are new strings; only MidAssign changes its argument in place.
 */
#include "platform/vb/Strings.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vb {
namespace {

using CaseTable = std::array<unsigned char, 256>;

constexpr CaseTable MakeUpperTable() {
  CaseTable t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 0x20);
  // 0xF7 is the division sign, not a letter; shifting it would turn it into 0xD7, the
  // multiplication sign. 0xDF, the sharp s, lies below the range and stays as it is, having no
  // capital in the code page.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);
  }
  // These four letters have their capitals at other distances than 0x20, so they are set one by
  // one.
  t[0x9A] = 0x8A;
  t[0x9C] = 0x8C;
  t[0x9E] = 0x8E;
  t[0xFF] = 0x9F;
  return t;
}

// Inverts the upper table: where 0xFF maps to 0x9F there, 0x9F maps to 0xFF here. A pair added to
// the upper table therefore works in both directions, provided no two letters share a capital.
constexpr CaseTable MakeLowerTable() {
  const CaseTable upper = MakeUpperTable();
  CaseTable t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 0; c < 256; ++c) {
    if (upper[c] != c) t[upper[c]] = static_cast<unsigned char>(c);
  }
  return t;
}

constexpr CaseTable kUpper = MakeUpperTable();
constexpr CaseTable kLower = MakeLowerTable();

std::string MapBytes(std::string_view s, const CaseTable& table) {
  std::string out(s);
  // The cast to unsigned char keeps the index within 0 to 255; a plain char may be signed and give
  // a negative one.
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

// Code points of bytes 0x80..0x9F; the five bytes the code page leaves undefined keep their own
// value, so every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char b) {
  return b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : b;
}

// Code points 0x80 to 0x9F must go through the table, because only the five undefined bytes stand
// for themselves there. A character outside the code page becomes "?".
char ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Three bytes are the longest form needed, since the code points come from CodePointOf and stay
// below 0x10000. Byte 0x80 is 0x20AC and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void CheckNotNegative(Long n) {
  if (n < 0) Raise(err::InvalidCall);
}

// A negative n would become a huge size, so callers check the sign before converting.
std::size_t Size(Long n) { return static_cast<std::size_t>(n); }

}  // namespace

Long Len(std::string_view s) { return static_cast<Long>(s.size()); }

std::string Left(std::string_view s, Long n) {
  CheckNotNegative(n);
  return std::string(s.substr(0, Size(n)));
}

std::string Right(std::string_view s, Long n) {
  CheckNotNegative(n);
  // The min keeps the subtraction from wrapping below zero: an n beyond the length gives the whole
  // string.
  return std::string(s.substr(s.size() - std::min(s.size(), Size(n))));
}

std::string Mid(std::string_view s, Long start) {
  if (start < 1) Raise(err::InvalidCall);
  // A start past the end gives an empty string; substr itself would throw for a position beyond
  // the size.
  return Size(start) > s.size() ? std::string() : std::string(s.substr(Size(start - 1)));
}

std::string Mid(std::string_view s, Long start, Long length) {
  if (start < 1) Raise(err::InvalidCall);
  CheckNotNegative(length);
  return Size(start) > s.size() ? std::string()
                                : std::string(s.substr(Size(start - 1), Size(length)));
}

// Overwrites without changing the length of s, so the count is cut to the room left: "abcdef" with
// start 5 and "XYZ" has room for 2 and becomes "abcdXY". A negative length means no further limit.
void MidAssign(std::string& s, Long start, std::string_view replacement, Long length) {
  if (start < 1 || Size(start) > s.size()) Raise(err::InvalidCall);
  std::size_t n = std::min(replacement.size(), s.size() - Size(start - 1));
  if (length >= 0) n = std::min(n, Size(length));
  s.replace(Size(start - 1), n, replacement.substr(0, n));
}

Long InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

Long InStr(Long start, std::string_view s, std::string_view find) {
  if (start < 1) Raise(err::InvalidCall);
  if (s.empty() || Size(start) > s.size()) return 0;
  // Tested after the empty-text check, so an empty find in an empty text gives 0, not start.
  if (find.empty()) return start;
  const std::size_t at = s.find(find, Size(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<Long>(at + 1);
}

// A start of -1 means the end of the text. With "abcabc", "bc" and start 5, only "abcab" is
// searched and the result is 2, as the later match would need character 6.
Long InStrRev(std::string_view s, std::string_view find, Long start) {
  if (start == -1) start = Len(s);
  if (start < 1) Raise(err::InvalidCall);
  if (s.empty() || Size(start) > s.size()) return 0;
  if (find.empty()) return start;
  // The match must lie within the first `start` characters.
  const std::size_t at = s.substr(0, Size(start)).rfind(find);
  return at == std::string_view::npos ? 0 : static_cast<Long>(at + 1);
}

std::string LTrim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

// LTrim copies its result out while the temporary from RTrim is still alive.
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) { return MapBytes(s, kUpper); }
std::string LCase(std::string_view s) { return MapBytes(s, kLower); }

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty find matches at every position without advancing, so the loop below would never end.
  if (find.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  for (std::size_t at = s.find(find); at != std::string_view::npos; at = s.find(find, pos)) {
    out.append(s.substr(pos, at - pos));
    out.append(with);
    // The search resumes after the match in the source text, so inserted text is not searched
    // again: "aaa" with "aa" replaced by "a" gives "aa".
    pos = at + find.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string Space(Long n) { return String(n, ' '); }

std::string String(Long n, char c) {
  CheckNotNegative(n);
  return std::string(Size(n), c);
}

std::string Chr(Long code) {
  if (code < 0 || code > 255) Raise(err::InvalidCall);
  return std::string(1, static_cast<char>(code));
}

Integer Asc(std::string_view s) {
  if (s.empty()) Raise(err::InvalidCall);
  // Unsigned, so 0xE9 gives 233 and not a negative number.
  return static_cast<unsigned char>(s[0]);
}

std::string StrReverse(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

Integer StrComp(std::string_view a, std::string_view b) {
  // memcmp compares bytes as unsigned, so accented letters sort after "z". When the common part is
  // equal, the shorter string comes first.
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {
// The length of the leading run of 7-bit characters: the same bytes in both encodings.
std::size_t AsciiPrefix(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && static_cast<unsigned char>(s[n]) < 0x80) ++n;
  return n;
}
}  // namespace

std::string ToUtf8(std::string_view cp1252) {
  const std::size_t plain = AsciiPrefix(cp1252);
  if (plain == cp1252.size()) return std::string(cp1252);
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  out.append(cp1252.substr(0, plain));
  for (char c : cp1252.substr(plain)) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::size_t i = AsciiPrefix(utf8);
  if (i == utf8.size()) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  out.append(utf8.substr(0, i));
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0x80) {
      out += '?';  // a stray continuation byte or an invalid lead byte
      ++i;
      continue;
    }
    // k counts the bytes taken so far, the lead included. Leaving the loop with k at most extra
    // means the text ended or a byte was no continuation.
    int k = 1;
    for (; k <= extra && i + k < utf8.size(); ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) break;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (k <= extra) {
      out += '?';  // a truncated sequence
      // Skips only the bytes taken, so the one that broke the sequence is read again as a lead: E2
      // 82 41 gives "?" and then "A".
      i += k;
      continue;
    }
    out += ByteOf(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace vb
