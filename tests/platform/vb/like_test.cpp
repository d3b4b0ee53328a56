/*
 * Checks vb::Like in two ways. A table of fixed texts and patterns pins the known answers, then a
 * slow recursive matcher, written to be read rather than to be fast, judges thousands of random
 * pairs. That matcher consumes the pattern from the left, one element at a time, and calls itself
 * on what remains of both strings.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "platform/vb/Like.h"

namespace {

struct Case {
  const char* text;
  const char* pattern;
  bool matches;
};

const Case kCases[] = {
    {"abc", "abc", true},
    {"abc", "ab", false},        // the whole text must match
    {"abc", "ABC", false},       // case-sensitive
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"a1c", "a#c", true},
    {"abc", "a#c", false},
    {"", "*", true},
    {"", "", true},
    {"a", "", false},
    {"abc", "*", true},
    {"abc", "a*", true},
    {"abc", "*c", true},
    {"abc", "*b*", true},
    {"abc", "*d*", false},
    {"aXbXc", "a*X*c", true},
    {"abcabd", "*abd", true},
    {"abcabc", "*abd", false},
    {"G", "[GH]", true},
    {"I", "[GH]", false},
    {"2", "[2-3]", true},
    {"4", "[2-3]", false},
    {"m", "[a-z]", true},
    {"M", "[a-z]", false},
    {"M", "[!a-z]", true},
    {"m", "[!a-z]", false},
    {",", "[1,2]", true},        // a comma inside brackets is a member
    {"1", "[1,2]", true},
    {"3", "[1,2]", false},
    {"W", "[J,W]", true},
    {"-", "[a-]", true},
    {"*", "[*]", true},
    {"a", "[*]", false},
    {"12", "??[8]", false},
    {"128", "??[8]", true},
    {"106", "??[5,6,7]", true},
    {"108", "??[5,6,7]", false},
    {"C0805C104K5RAC", "C####?###??*", true},
    {"C0805", "C####?###??*", false},
    {"T491A105K016AT", "T49[1-5]?###?###*", true},
    {"x[y", "x[y", true},        // an unclosed bracket stands for itself
    {"ab", "a[]b", true},        // the empty set takes no character
    {"\xB5" "F", "?F", true},    // one byte is one character
};

TEST(Like, PatternTable) {
  for (const Case& c : kCases) {
    EXPECT_EQ(vb::Like(c.text, c.pattern), c.matches)
        << '"' << c.text << "\" Like \"" << c.pattern << '"';
  }
}

}  // namespace

namespace {

// The rules read plainly, by trying every way "*" can split the text.
bool ReferenceLike(std::string_view text, std::string_view pattern) {
  // A used-up pattern matches only a used-up text, which is why "ab" fails on "abc".
  if (pattern.empty()) return text.empty();
  const char p = pattern[0];
  if (p == '*') {
    // The bound is inclusive so that the star can take nothing or the whole text; with an empty
    // text, k = 0 is still tried.
    for (std::size_t k = 0; k <= text.size(); ++k) {
      if (ReferenceLike(text.substr(k), pattern.substr(1))) return true;
    }
    return false;
  }
  std::size_t width = 1;
  bool (*test)(std::string_view, char) = nullptr;
  std::string_view set;
  if (p == '[') {
    // The search starts after the bracket. A close at 1 means "[]", which is skipped without using
    // up a character of the text. With no close at all, test stays null and "[" is compared as an
    // ordinary character of width 1.
    const std::size_t close = pattern.find(']', 1);
    if (close == 1) return ReferenceLike(text, pattern.substr(2));
    if (close != std::string_view::npos) {
      width = close + 1;
      set = pattern.substr(1, close - 1);
      test = [](std::string_view s, char c) {
        // The set has at least one character here, since "[]" has already returned.
        const bool negate = s[0] == '!';
        for (std::size_t i = negate ? 1 : 0; i < s.size();) {
          // A range needs a character after the dash, so in "[a-]" both "a" and "-" are plain
          // members.
          const bool range = i + 2 < s.size() && s[i + 1] == '-';
          const auto u = static_cast<unsigned char>(c);
          if (range ? static_cast<unsigned char>(s[i]) <= u && u <= static_cast<unsigned char>(s[i + 2])
                    : s[i] == c) {
            return !negate;
          }
          i += range ? 3 : 1;
        }
        return negate;
      };
    }
  }
  // This must follow the star and "[]" branches, which can still match an empty text, and precede
  // the read of text[0].
  if (text.empty()) return false;
  const char c = text[0];
  const bool one = test            ? test(set, c)
                   : p == '?'      ? true
                   : p == '#'      ? c >= '0' && c <= '9'
                                   : c == p;
  return one && ReferenceLike(text.substr(1), pattern.substr(width));
}

// Many short texts and patterns over a small alphabet, so that stars, sets, ranges, negations,
// unclosed and empty brackets meet in every combination.
TEST(Like, AgreesWithThePlainRules) {
  // The fixed seed repeats the same pairs on every run, so a failure can be reproduced.
  std::mt19937 random(12345);
  const std::string textChars = "ab1-[]!";
  const std::string patternChars = "ab1*?#[]!-";
  auto pick = [&](const std::string& from, std::size_t most) {
    std::string s(random() % (most + 1), ' ');
    for (char& c : s) c = from[random() % from.size()];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string text = pick(textChars, 6);
    const std::string pattern = pick(patternChars, 6);
    ASSERT_EQ(vb::Like(text, pattern), ReferenceLike(text, pattern))
        << '"' << text << "\" Like \"" << pattern << '"';
  }
}

}  // namespace
