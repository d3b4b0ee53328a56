#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/vb/Convert.h"
#include "platform/vb/DecimalDigits.h"
#include "platform/vb/ScientificChars.h"

namespace vb {
namespace {

constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 15;

struct Token {
  enum Kind { End, Zero, Hash, Point, Comma, Percent, Exponent, Literal };
  Kind kind = End;
  std::string_view text;  // Literal: the characters to copy; Exponent: "E+", "e-" ...
  int expMinDigits = 0;   // Exponent: the "0"s after its sign
};

// Splits one section of a numeric picture into placeholders and literal text.
class PictureScanner {
public:
  explicit PictureScanner(std::string_view s) : s_(s) {}

  Token Next() {
    Token t;
    if (i_ >= s_.size()) return t;
    const char c = s_[i_];
    if (c == '"') {
      const std::size_t close = s_.find('"', i_ + 1);
      const std::size_t end = close == std::string_view::npos ? s_.size() : close;
      t.kind = Token::Literal;
      t.text = s_.substr(i_ + 1, end - i_ - 1);
      i_ = std::min(s_.size(), end + 1);
      return t;
    }
    if (c == '\\') {
      t.kind = Token::Literal;
      t.text = s_.substr(i_ + 1, 1);
      i_ = std::min(s_.size(), i_ + 2);
      return t;
    }
    if ((c == 'E' || c == 'e') && !afterExponent_ && i_ + 2 < s_.size() &&
        (s_[i_ + 1] == '+' || s_[i_ + 1] == '-') && IsPlaceholder(s_[i_ + 2])) {
      t.kind = Token::Exponent;
      t.text = s_.substr(i_, 2);
      for (i_ += 2; i_ < s_.size() && IsPlaceholder(s_[i_]); ++i_) {
        if (s_[i_] == '0') ++t.expMinDigits;
      }
      afterExponent_ = true;
      return t;
    }
    t.text = s_.substr(i_++, 1);
    t.kind = Token::Literal;
    if (c == '%') {
      t.kind = Token::Percent;
    } else if (!afterExponent_) {
      if (c == '0') t.kind = Token::Zero;
      if (c == '#') t.kind = Token::Hash;
      if (c == '.') t.kind = Token::Point;
      if (c == ',') t.kind = Token::Comma;
    }
    return t;
  }

private:
  static bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

  std::string_view s_;
  std::size_t i_ = 0;
  bool afterExponent_ = false;
};

// The ";"-separated sections of a picture (quotes and "\" escapes protect a ";").
struct Sections {
  std::array<std::string_view, 3> part;
  int count = 0;
};

Sections SplitSections(std::string_view picture) {
  Sections s;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size() && s.count < 2; ++i) {
    const char c = picture[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && !quoted) {
      ++i;
    } else if (c == ';' && !quoted) {
      s.part[s.count++] = picture.substr(start, i - start);
      start = i + 1;
    }
  }
  s.part[s.count++] = picture.substr(std::min(start, picture.size()));
  return s;
}

// What the first pass learns about a section.
struct Layout {
  int intCount = 0;     // digit placeholders before the point
  int intMin = 0;       // of which always written: from the first "0" on
  bool grouping = false;
  int fracCount = 0;    // digit placeholders after the point
  int fracMin = 0;      // up to and including the last "0" after the point
  bool percent = false;
  bool exponent = false;
};

// A comma groups thousands when digit placeholders stand on both sides of it before the point.
bool IsGroupingComma(bool pointSeen, int intSeen, int intCount) {
  return !pointSeen && intSeen > 0 && intSeen < intCount;
}

using Tokens = std::vector<Token>;

Tokens Tokenize(std::string_view section) {
  Tokens tokens;
  PictureScanner scan(section);
  for (Token t = scan.Next(); t.kind != Token::End; t = scan.Next()) tokens.push_back(t);
  return tokens;
}

// Walks the tokens of a section for both passes. visit(token, pointSeen, seen) learns whether a
// point stood before the token, and how many digit placeholders stood before it: on its own side
// of the point for a placeholder, before the point for any other token.
template <class Visit>
void WalkSection(const Tokens& tokens, Visit visit) {
  int intSeen = 0;
  int fracSeen = 0;
  bool pointSeen = false;
  for (const Token& t : tokens) {
    const bool digit = t.kind == Token::Zero || t.kind == Token::Hash;
    int& seen = digit && pointSeen ? fracSeen : intSeen;
    visit(t, pointSeen, seen);
    if (digit) ++seen;
    if (t.kind == Token::Point) pointSeen = true;
  }
}

Layout Analyse(const Tokens& section) {
  Layout l;
  int firstZero = -1;
  bool comma = false;
  WalkSection(section, [&](const Token& t, bool pointSeen, int seen) {
    switch (t.kind) {
      case Token::Zero:
      case Token::Hash:
        if (pointSeen) {
          l.fracCount = seen + 1;
          if (t.kind == Token::Zero) l.fracMin = l.fracCount;
        } else {
          if (t.kind == Token::Zero && firstZero < 0) firstZero = seen;
          if (comma) l.grouping = true;
          l.intCount = seen + 1;
        }
        break;
      case Token::Comma: comma = comma || (!pointSeen && seen > 0); break;
      case Token::Percent: l.percent = true; break;
      case Token::Exponent: l.exponent = true; break;
      default: break;
    }
  });
  l.intMin = firstZero < 0 ? 0 : l.intCount - firstZero;
  return l;
}

// Writes one section for the magnitude in `d`.
class SectionWriter {
public:
  SectionWriter(std::string& out, const Layout& l, detail::DecimalDigits& d) : out_(out), l_(l),
                                                                              d_(d) {
    if (l.percent && !d.IsZero()) d.point += 2;
    if (l.exponent) {
      if (!d.IsZero()) {
        d.RoundTo(1 + l.fracCount);
        exponent_ = d.point - 1;
        d.point = 1;
      }
    } else {
      d.RoundTo(d.point + l.fracCount);
    }
    const int significant = d.IsZero() ? 0 : std::max(d.point, 0);
    intLen_ = std::max(significant, l.intMin);
    intPad_ = intLen_ - significant;
    fracKeep_ = std::max(l.fracMin, std::clamp(d.count - d.point, 0, l.fracCount));
  }

  void Write(const Tokens& section) {
    const int offset = l_.intCount - intLen_;  // placeholders left without a digit
    WalkSection(section, [&](const Token& t, bool pointSeen, int seen) {
      switch (t.kind) {
        case Token::Zero:
        case Token::Hash:
          if (pointSeen) {
            if (seen < fracKeep_) out_ += d_.At(d_.point + seen);
          } else {
            // Digits beyond the placeholders all go where the first placeholder stands.
            if (seen == 0) {
              for (int k = 0; k < -offset; ++k) IntDigit(k);
            }
            if (seen - offset >= 0) IntDigit(seen - offset);
          }
          break;
        case Token::Point:
          // Without placeholders before the first point, the integer digits go before it.
          if (!pointSeen && l_.intCount == 0) {
            for (int k = 0; k < intLen_; ++k) IntDigit(k);
          }
          out_ += '.';
          break;
        case Token::Comma:
          if (!IsGroupingComma(pointSeen, seen, l_.intCount)) out_ += ',';
          break;
        case Token::Percent: out_ += '%'; break;
        case Token::Exponent: WriteExponent(t); break;
        case Token::Literal: out_ += t.text; break;
        case Token::End: break;
      }
    });
  }

private:
  void IntDigit(int k) {
    out_ += k < intPad_ ? '0' : d_.At(k - intPad_);
    const int fromRight = intLen_ - 1 - k;
    if (l_.grouping && fromRight > 0 && fromRight % 3 == 0) out_ += ',';
  }

  void WriteExponent(const Token& t) {
    out_ += t.text[0];
    if (exponent_ < 0) out_ += '-';
    else if (t.text[1] == '+') out_ += '+';
    detail::AppendDigits(out_, static_cast<unsigned>(std::abs(exponent_)),
                         std::max(1, t.expMinDigits));
  }

  std::string& out_;
  const Layout& l_;
  detail::DecimalDigits& d_;
  int exponent_ = 0;
  int intLen_ = 0;   // integer digits written, leading zeros of "0" placeholders included
  int intPad_ = 0;   // of which leading zeros
  int fracKeep_ = 0; // fraction digits written
};

// A picture of one section that is one "0", an optional point with "0"s after it and an
// exponent ("0.0000E+00", the Touchstone and curve-file columns): written straight from the
// digits, with the same text the general writer gives.
struct Scientific {
  bool point = false;  // a "." after the first digit
  int fraction = 0;    // the "0"s after the point
  char letter = 'E';
  bool plus = false;   // "E+": a sign also for positive exponents
  int expDigits = 1;   // the exponent's least digits
};

constexpr int kMaxScientificFraction = 24;
constexpr int kMaxScientificExpDigits = 4;

std::optional<Scientific> AsScientific(const Tokens& tokens) {
  Scientific s;
  std::size_t i = 0;
  if (i >= tokens.size() || tokens[i].kind != Token::Zero) return std::nullopt;
  ++i;
  if (i < tokens.size() && tokens[i].kind == Token::Point) {
    s.point = true;
    for (++i; i < tokens.size() && tokens[i].kind == Token::Zero; ++i) ++s.fraction;
  }
  if (i + 1 != tokens.size() || tokens[i].kind != Token::Exponent) return std::nullopt;
  const Token& e = tokens[i];
  s.letter = e.text[0];
  s.plus = e.text[1] == '+';
  s.expDigits = std::max(1, e.expMinDigits);
  if (s.fraction > kMaxScientificFraction || s.expDigits > kMaxScientificExpDigits) {
    return std::nullopt;
  }
  return s;
}

// A picture read once: its sections as tokens, with what the first pass learns of each.
struct ParsedPicture {
  std::string picture;  // the tokens' texts point into it
  struct Part {
    Tokens tokens;
    Layout layout;
    bool empty = true;
  };
  std::array<Part, 3> parts;
  int count = 0;
  std::optional<Scientific> scientific;  // set for a one-section picture of that form
};

// The program formats many numbers with a few pictures: each is read once and kept.
const ParsedPicture& Parse(std::string_view picture) {
  constexpr std::size_t kKept = 32;
  thread_local std::vector<std::unique_ptr<ParsedPicture>> kept;
  // Numbers mostly come in runs with one picture (a file's column).
  thread_local const ParsedPicture* last = nullptr;
  if (last != nullptr && last->picture == picture) return *last;
  for (const auto& p : kept) {
    if (p->picture == picture) {
      last = p.get();
      return *p;
    }
  }
  if (kept.size() >= kKept) kept.erase(kept.begin());
  auto parsed = std::make_unique<ParsedPicture>();
  parsed->picture = std::string(picture);
  const Sections sections = SplitSections(parsed->picture);
  parsed->count = sections.count;
  for (int i = 0; i < sections.count; ++i) {
    ParsedPicture::Part& part = parsed->parts[static_cast<std::size_t>(i)];
    part.tokens = Tokenize(sections.part[static_cast<std::size_t>(i)]);
    part.layout = Analyse(part.tokens);
    part.empty = sections.part[static_cast<std::size_t>(i)].empty();
  }
  if (parsed->count == 1) parsed->scientific = AsScientific(parsed->parts[0].tokens);
  kept.push_back(std::move(parsed));
  last = kept.back().get();
  return *last;
}

// The scientific picture's text, what SectionWriter writes for such a section, into `p`
// (room for 8 + kMaxScientificFraction + kMaxScientificExpDigits + 8 characters); returns its end.
char* WriteScientific(char* p, const Scientific& s, detail::DecimalDigits& d) {
  if (d.negative) *p++ = '-';
  int exponent = 0;
  if (!d.IsZero()) {
    d.RoundTo(1 + s.fraction);
    exponent = d.point - 1;
  }
  *p++ = d.IsZero() ? '0' : d.At(0);
  if (s.point) *p++ = '.';
  for (int k = 1; k <= s.fraction; ++k) *p++ = d.IsZero() ? '0' : d.At(k);
  *p++ = s.letter;
  if (exponent < 0) {
    *p++ = '-';
  } else if (s.plus) {
    *p++ = '+';
  }
  char digits[12];
  unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  for (int k = n; k < s.expDigits; ++k) *p++ = '0';
  while (n > 0) *p++ = digits[--n];
  return p;
}

constexpr std::size_t kScientificRoom = 8 + kMaxScientificFraction + kMaxScientificExpDigits + 8;

std::string WriteScientific(const Scientific& s, detail::DecimalDigits& d) {
  char buf[kScientificRoom];
  return std::string(buf, WriteScientific(buf, s, d));
}

std::string FormatNumber(double value, int precision, std::string_view picture) {
  // No picture may make a value that is not a number look like one.
  if (!std::isfinite(value)) return detail::NonFiniteText(value);
  detail::DecimalDigits d(value, precision);
  const ParsedPicture& parsed = Parse(picture);
  if (parsed.scientific) return WriteScientific(*parsed.scientific, d);
  const ParsedPicture::Part* section = &parsed.parts[0];
  bool minus = d.negative;
  if (d.negative && parsed.count >= 2 && !parsed.parts[1].empty) {
    section = &parsed.parts[1];
    minus = false;
  } else if (d.IsZero() && parsed.count >= 3 && !parsed.parts[2].empty) {
    section = &parsed.parts[2];
  }
  std::string out;
  out.reserve(picture.size() + 16);
  if (minus) out += '-';
  SectionWriter(out, section->layout, d).Write(section->tokens);
  return out;
}

}  // namespace

std::string Format(Double value, std::string_view picture) {
  return picture.empty() ? CStr(value) : FormatNumber(value, kDoublePrecision, picture);
}

std::string Format(Single value, std::string_view picture) {
  return picture.empty() ? CStr(value) : FormatNumber(value, kSinglePrecision, picture);
}

// Long is int here, so this also serves Format(int, picture).
std::string Format(Long value, std::string_view picture) {
  return picture.empty() ? CStr(value) : FormatNumber(value, kDoublePrecision, picture);
}

std::string Format(Integer value, std::string_view picture) {
  return picture.empty() ? CStr(value) : FormatNumber(value, kDoublePrecision, picture);
}

namespace {

constexpr std::uint64_t kPow10[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
constexpr std::uint64_t kPow5[28] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull,
    9765625ull, 48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull,
    152587890625ull, 762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull,
    476837158203125ull, 2384185791015625ull, 11920928955078125ull, 59604644775390625ull,
    298023223876953125ull, 1490116119384765625ull, 7450580596923828125ull};

// The seven significant digits of a positive normal float, rounded half to even from its exact
// binary value, in 64-bit whole numbers only: `n` from 1000000 to 9999999 and the decimal
// exponent of its first digit (the same digits detail::DecimalDigits finds with 128-bit
// numbers). False where a number would not fit; the caller then takes the general way.
bool SevenDigits64(std::uint32_t bits, std::uint64_t& n, int& exponent) {
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  if (biased == 0 || biased == 0xFF) return false;
  const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;  // value = m * 2^e, m below 2^24
  const int e = static_cast<int>(biased) - 150;
  int decade = ((e + 23) * 78913) >> 18;  // floor((e + 23) * log10(2)): this decade or the one below
  for (int tries = 0; tries < 3; ++tries) {
    const int s = 6 - decade;  // whole = value * 10^s, rest compared with one half
    std::uint64_t whole = 0;
    int vsHalf = -1;
    if (s >= 0) {
      if (s > 17) return false;  // 5^17 is below 2^40: m * 5^s below 2^64
      const std::uint64_t x = m * kPow5[s];
      const int shift = e + s;
      if (shift >= 0) {
        if (shift > 40) return false;  // whole near 10^7 needs far fewer bits
        whole = x << shift;
        if ((whole >> shift) != x) return false;
      } else {
        const int q = -shift;
        if (q > 63) return false;
        whole = x >> q;
        const std::uint64_t rest = x & ((std::uint64_t{1} << q) - 1);
        const std::uint64_t half = std::uint64_t{1} << (q - 1);
        vsHalf = rest < half ? -1 : rest == half ? 0 : 1;
      }
    } else {
      const int t = -s;
      if (t > 27) return false;  // 5^27 is below 2^63
      std::uint64_t d = kPow5[t];
      std::uint64_t num = m;
      const int shift = e - t;  // value * 10^s = (m * 2^shift) / 5^t
      if (shift >= 0) {
        if (shift > 39) return false;  // m * 2^39 below 2^63
        num <<= shift;
      } else {
        const int k = -shift;
        if (k > 61 || (d >> (61 - k)) != 0) return false;  // d * 2^k below 2^61
        d <<= k;
      }
      whole = num / d;
      const std::uint64_t rest = num - whole * d;
      vsHalf = 2 * rest < d ? -1 : 2 * rest == d ? 0 : 1;
    }
    if (whole >= kPow10[7]) {
      ++decade;
      continue;
    }
    if (whole < kPow10[6]) {
      --decade;
      continue;
    }
    if (vsHalf > 0 || (vsHalf == 0 && (whole & 1) != 0)) ++whole;
    if (whole == kPow10[7]) {
      whole = kPow10[6];
      ++decade;
    }
    n = whole;
    exponent = decade;
    return true;
  }
  return false;
}

}  // namespace

static_assert(kScientificRoom <= static_cast<std::size_t>(kScientificCharsRoom));

char* ScientificChars(char* out, Single value, int fraction) {
  fraction = std::clamp(fraction, 1, kMaxScientificFraction);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  std::uint64_t n = 0;
  int exponent = 0;
  char* p = out;
  if (value == 0.0f) {
    // Zero has no sign and no digits: "0.0000E+00".
    *p++ = '0';
    *p++ = '.';
    for (int k = 0; k < fraction; ++k) *p++ = '0';
    *p++ = 'E';
    *p++ = '+';
    *p++ = '0';
    *p++ = '0';
  } else if (SevenDigits64(bits, n, exponent)) {
    // The seven digits rounded half away from zero to the shown ones, as a picture rounds.
    const int shown = std::min(1 + fraction, 7);
    // Five shown digits (the rows of every Touchstone file) divide by a constant, which the
    // compiler turns into a multiplication.
    if (shown == 5) {
      n = (n + 50) / 100;
    } else {
      const std::uint64_t unit = kPow10[7 - shown];
      n = (n + unit / 2) / unit;
    }
    if (n == kPow10[shown]) {
      n = kPow10[shown - 1];
      ++exponent;
    }
    if (bits >> 31) *p++ = '-';
    // The first digit, the point, then the other shown digits, written from the last one.
    auto v = static_cast<std::uint32_t>(n);
    char* const last = p + shown;
    for (char* q = last; q > p + 1; --q) {
      const std::uint32_t rest = v / 10;
      *q = static_cast<char>('0' + (v - rest * 10));
      v = rest;
    }
    p[0] = static_cast<char>('0' + v);
    p[1] = '.';
    p = last + 1;
    for (int k = shown; k <= fraction; ++k) *p++ = '0';
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;  // at most 38 for a normal float
    *p++ = static_cast<char>('0' + magnitude / 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
  } else {
    // Not a number, a subnormal value, or digits that need more than 64 bits: the general way.
    const double v = value;
    if (!std::isfinite(v)) {
      for (const char* c = detail::NonFiniteText(v); *c != '\0'; ++c) *p++ = *c;
      return p;
    }
    Scientific s;
    s.point = true;
    s.fraction = fraction;
    s.plus = true;
    s.expDigits = 2;
    detail::DecimalDigits d(v, kSinglePrecision);
    p = WriteScientific(out, s, d);
  }
  return p;
}

void AppendScientific(std::string& out, Single value, int fraction) {
  char buf[kScientificCharsRoom];
  out.append(buf, ScientificChars(buf, value, fraction));
}

}  // namespace vb
