#include "platform/vb/Like.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vb {
namespace {

constexpr auto npos = std::string_view::npos;

unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Whether c is in a bracket set (the text between "[" and "]").
bool InSet(std::string_view set, char c) {
  bool negate = false;
  std::size_t i = 0;
  if (!set.empty() && set[0] == '!') {
    negate = true;
    i = 1;
  }
  bool found = false;
  while (i < set.size() && !found) {
    if (i + 2 < set.size() && set[i + 1] == '-') {
      found = U(set[i]) <= U(c) && U(c) <= U(set[i + 2]);
      i += 3;
    } else {
      found = set[i] == c;
      ++i;
    }
  }
  return found != negate;
}

// One step of a pattern: "*", or what one character must be.
struct Token {
  enum Kind : std::uint8_t { Star, Any, Digit, Char, Set };
  Kind kind = Char;
  char c = 0;                 // Char
  std::uint32_t setStart = 0;  // Set: its text within the pattern
  std::uint32_t setLength = 0;
};

// A pattern read once into its steps ("[]" takes no character and leaves none).
struct Compiled {
  std::string pattern;
  std::vector<Token> tokens;
  // The last step when it takes exactly one character (no "*" after it): the text's last
  // character must match it, which most texts fail at once.
  std::size_t lastSingle = npos;

  void Compile(std::string_view p) {
    pattern.assign(p.data(), p.size());
    tokens.clear();
    for (std::size_t i = 0; i < p.size();) {
      Token t;
      switch (p[i]) {
        case '*': t.kind = Token::Star; ++i; break;
        case '?': t.kind = Token::Any; ++i; break;
        case '#': t.kind = Token::Digit; ++i; break;
        case '[': {
          const std::size_t close = p.find(']', i + 1);
          if (close == npos) {  // an unclosed "[" stands for itself
            t.c = '[';
            ++i;
            break;
          }
          if (close == i + 1) {  // the empty set
            i += 2;
            continue;
          }
          t.kind = Token::Set;
          t.setStart = static_cast<std::uint32_t>(i + 1);
          t.setLength = static_cast<std::uint32_t>(close - i - 1);
          i = close + 1;
          break;
        }
        default: t.c = p[i]; ++i; break;
      }
      tokens.push_back(t);
    }
    lastSingle = !tokens.empty() && tokens.back().kind != Token::Star ? tokens.size() - 1 : npos;
  }

  bool Matches(const Token& t, char c) const {
    switch (t.kind) {
      case Token::Any: return true;
      case Token::Digit: return c >= '0' && c <= '9';
      case Token::Char: return t.c == c;
      case Token::Set:
        return InSet(std::string_view(pattern).substr(t.setStart, t.setLength), c);
      case Token::Star: return false;
    }
    return false;
  }

  bool Like(std::string_view text) const {
    if (lastSingle != npos && (text.empty() || !Matches(tokens[lastSingle], text.back()))) {
      return false;
    }
    const std::size_t n = tokens.size();
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starP = npos;  // token after the last "*"
    std::size_t starT = 0;     // text position that "*" has reached
    while (t < text.size()) {
      if (p < n && tokens[p].kind == Token::Star) {
        starP = ++p;
        starT = t;
        continue;
      }
      if (p < n && Matches(tokens[p], text[t])) {
        ++p;
        ++t;
      } else if (starP != npos) {
        p = starP;
        t = ++starT;
      } else {
        return false;
      }
    }
    while (p < n && tokens[p].kind == Token::Star) ++p;
    return p == n;
  }
};

// A hash of a pattern's length and of its first and last (up to) eight characters.
std::uint64_t HashOf(std::string_view p) {
  const std::size_t n = p.size();
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n >= 8) {
    std::memcpy(&a, p.data(), 8);
    std::memcpy(&b, p.data() + n - 8, 8);
  } else if (n >= 4) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, p.data(), 4);
    std::memcpy(&y, p.data() + n - 4, 4);
    a = x;
    b = y;
  } else {
    for (const char c : p) a = (a << 8) | U(c);
  }
  std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ n;
  return h ^ (h >> 29) ^ (h >> 47);
}

// The program tests many texts against a few patterns: each is read once and kept.
const Compiled& CompiledPattern(std::string_view pattern) {
  constexpr std::size_t kSlots = 64;
  thread_local std::array<Compiled, kSlots> kept;
  thread_local std::array<bool, kSlots> used{};
  const std::size_t slot = HashOf(pattern) % kSlots;
  Compiled& c = kept[slot];
  if (!used[slot] || c.pattern != pattern) {
    c.Compile(pattern);
    used[slot] = true;
  }
  return c;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
  return CompiledPattern(pattern).Like(text);
}

}  // namespace vb
