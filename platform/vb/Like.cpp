#include "platform/vb/Like.h"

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

// Matches the one-character token of the pattern at p against c; `next` receives the position
// after the token.
bool MatchOne(std::string_view pattern, std::size_t p, char c, std::size_t& next) {
  next = p + 1;
  switch (pattern[p]) {
    case '?': return true;
    case '#': return c >= '0' && c <= '9';
    case '[': {
      const std::size_t close = pattern.find(']', p + 1);
      if (close == npos) return c == '[';  // an unclosed "[" stands for itself
      next = close + 1;
      return InSet(pattern.substr(p + 1, close - p - 1), c);
    }
    default: return pattern[p] == c;
  }
}

// "*" and the empty set "[]" match without taking a character.
bool IsEmptySet(std::string_view pattern, std::size_t p) {
  return pattern.compare(p, 2, "[]") == 0;
}

// Where the pattern's last token starts when that token takes exactly one character (not "*",
// nothing after the last "*" but empty sets); npos otherwise.
std::size_t LastSingleToken(std::string_view pattern) {
  std::size_t last = npos;
  for (std::size_t p = 0; p < pattern.size();) {
    if (pattern[p] == '*') {
      last = npos;
      ++p;
    } else if (IsEmptySet(pattern, p)) {
      p += 2;
    } else {
      last = p;
      const std::size_t close = pattern[p] == '[' ? pattern.find(']', p + 1) : npos;
      p = close == npos ? p + 1 : close + 1;
    }
  }
  return last;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
  // The text's last character must match a last token that takes one: most texts fail there at
  // once, before any "*" is tried at every position.
  if (const std::size_t last = LastSingleToken(pattern); last != npos) {
    std::size_t unused = 0;
    if (text.empty() || !MatchOne(pattern, last, text.back(), unused)) return false;
  }
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t starP = npos;  // pattern position after the last "*"
  std::size_t starT = 0;     // text position that "*" has reached
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starT = t;
      continue;
    }
    if (p < pattern.size() && IsEmptySet(pattern, p)) {
      p += 2;
      continue;
    }
    std::size_t next = p;
    if (p < pattern.size() && MatchOne(pattern, p, text[t], next)) {
      p = next;
      ++t;
    } else if (starP != npos) {
      p = starP;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || IsEmptySet(pattern, p))) {
    p += pattern[p] == '*' ? 1 : 2;
  }
  return p == pattern.size();
}

}  // namespace vb
