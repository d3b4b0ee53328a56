#include <gtest/gtest.h>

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
