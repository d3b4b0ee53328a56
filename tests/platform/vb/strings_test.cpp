/*
 * Pins the results of the string functions and of FixedString with literal inputs, including the
 * limits where a call changes from a short or empty result to an error. Positions count from 1,
 * and 0 from a search means not found. Error cases run inside ErrorOf, whose result is compared
 * with the expected error number. Text is handled as Windows-1252, one byte for each character,
 * until ToUtf8 converts it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/vb/FixedString.h"
#include "platform/vb/Strings.h"
#include "support/error_of.h"

namespace {

using testsupport::ErrorOf;

TEST(Strings, LeftRightMid) {
  EXPECT_EQ(vb::Left("abcdef", 2), "ab");
  EXPECT_EQ(vb::Left("abc", 10), "abc");
  EXPECT_EQ(vb::Left("abc", 0), "");
  EXPECT_EQ(vb::Right("abcdef", 2), "ef");
  EXPECT_EQ(vb::Right("abc", 10), "abc");
  EXPECT_EQ(vb::Mid("abcdef", 3), "cdef");
  EXPECT_EQ(vb::Mid("abcdef", 3, 2), "cd");
  EXPECT_EQ(vb::Mid("abcdef", 5, 10), "ef");
  EXPECT_EQ(vb::Mid("abcdef", 7), "");
  // A start past the end gives empty text, while a start of 0 is an error.
  EXPECT_EQ(vb::Mid("abcdef", 99, 1), "");
  // The bare literal ends at its zero byte and counts 2; a std::string built with an explicit
  // length keeps all 4.
  EXPECT_EQ(vb::Len("ab\0c"), 2);
  EXPECT_EQ(vb::Len(std::string("ab\0c", 4)), 4);
  EXPECT_EQ(ErrorOf([] { vb::Mid("abc", 0); }), vb::err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { vb::Mid("abc", 1, -1); }), vb::err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { vb::Left("abc", -1); }), vb::err::InvalidCall);
}

TEST(Strings, MidStatementNeverChangesLength) {
  // A length of -1 sets no limit of its own, so the replacement runs until it or the target ends:
  // "XYZ" at 5 in "abcdef" has two places and writes "XY".
  struct Case {
    const char* s;
    int start;
    const char* replacement;
    int length;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef", 2, "XY", -1, "aXYdef"},
      {"abcdef", 5, "XYZ", -1, "abcdXY"},
      {"abcdef", 1, "XYZ", 2, "XYcdef"},
      {"abcdef", 6, "", -1, "abcdef"},
  };
  for (const Case& c : cases) {
    std::string s = c.s;
    vb::MidAssign(s, c.start, c.replacement, c.length);
    EXPECT_EQ(s, c.expected);
  }
  std::string s = "abc";
  // Unlike Mid, which returns empty text there, the assignment refuses a start past the end.
  EXPECT_EQ(ErrorOf([&] { vb::MidAssign(s, 4, "x"); }), vb::err::InvalidCall);
}

TEST(Strings, InStrAndInStrRev) {
  EXPECT_EQ(vb::InStr("abcabc", "bc"), 2);
  EXPECT_EQ(vb::InStr(3, "abcabc", "bc"), 5);
  EXPECT_EQ(vb::InStr("abc", "x"), 0);
  EXPECT_EQ(vb::InStr("abc", "ABC"), 0);
  // Empty search text is found at the start position itself.
  EXPECT_EQ(vb::InStr(2, "abc", ""), 2);
  EXPECT_EQ(vb::InStr(4, "abc", "c"), 0);
  EXPECT_EQ(vb::InStr("", "a"), 0);
  EXPECT_EQ(ErrorOf([] { vb::InStr(0, "abc", "a"); }), vb::err::InvalidCall);
  EXPECT_EQ(vb::InStrRev("abcabc", "bc"), 5);
  // The last argument limits where a match may end. The "abc" at 4 ends at 6, so a limit of 5
  // leaves only the one at 1.
  EXPECT_EQ(vb::InStrRev("abcabc", "abc", 5), 1);
  EXPECT_EQ(vb::InStrRev("abcabc", "abc", 6), 4);
  EXPECT_EQ(vb::InStrRev("a\\b\\c", "\\"), 4);
  EXPECT_EQ(vb::InStrRev("abc", "x"), 0);
}

TEST(Strings, TrimSpaceStringReplace) {
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  EXPECT_EQ(vb::LTrim("  a "), "a ");
  EXPECT_EQ(vb::RTrim("  a "), "  a");
  // Only spaces are trimmed; tabs stay.
  EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(vb::Trim("   "), "");
  EXPECT_EQ(vb::Space(3), "   ");
  EXPECT_EQ(vb::String(4, '*'), "****");
  EXPECT_EQ(vb::Replace("a.b.c", ".", "--"), "a--b--c");
  // Matches don't overlap: the first two letters become "b" and the third is left over.
  EXPECT_EQ(vb::Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(vb::Replace("abc", "", "x"), "abc");
  EXPECT_EQ(vb::StrReverse("abc"), "cba");
  EXPECT_EQ(ErrorOf([] { vb::Space(-1); }), vb::err::InvalidCall);
}

TEST(Strings, ChrAscStrComp) {
  EXPECT_EQ(vb::Chr(65), "A");
  EXPECT_EQ(vb::Chr(0xB5), "\xB5");
  // The literal is split because C is a hex digit and would otherwise join the escape.
  EXPECT_EQ(vb::Asc("\xB0" "C"), 0xB0);
  EXPECT_EQ(ErrorOf([] { vb::Asc(""); }), vb::err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { vb::Chr(256); }), vb::err::InvalidCall);
  // Ordinal: byte codes compared unsigned; a prefix sorts first.
  EXPECT_EQ(vb::StrComp("abc", "abc"), 0);
  // "B" is 66 and "a" is 97, so upper case sorts first.
  EXPECT_EQ(vb::StrComp("B", "a"), -1);
  EXPECT_EQ(vb::StrComp("ab", "abc"), -1);
  EXPECT_EQ(vb::StrComp("\xE9", "z"), 1);
}

TEST(Strings, CaseOfWindows1252Letters) {
  EXPECT_EQ(vb::UCase("abc xyz 123"), "ABC XYZ 123");
  EXPECT_EQ(vb::LCase("ABC XYZ"), "abc xyz");
  // e acute, o umlaut, thorn; the division sign and sharp s have no other case.
  EXPECT_EQ(vb::UCase("\xE9\xF6\xFE\xF7\xDF"), "\xC9\xD6\xDE\xF7\xDF");
  // Adding 0x20 to 0xD7 would give 0xF7, the division sign, so a plain offset over the whole block
  // would fail here.
  EXPECT_EQ(vb::LCase("\xC9\xD6\xDE\xD7\xDF"), "\xE9\xF6\xFE\xD7\xDF");
  // s caron, oe, z caron, y diaeresis.
  EXPECT_EQ(vb::UCase("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");
  EXPECT_EQ(vb::LCase("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
  EXPECT_EQ(vb::UCase("\xB5"), "\xB5");  // micro sign stays
}

TEST(Strings, Windows1252AndUtf8) {
  EXPECT_EQ(vb::ToUtf8("\xB0" "C"), "\u00B0C");
  EXPECT_EQ(vb::ToUtf8("\xB5" "F"), "\u00B5F");
  EXPECT_EQ(vb::ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(vb::ToUtf8("\x93x\x94"), "\u201Cx\u201D");
  EXPECT_EQ(vb::ToUtf8("\x81"), "\u0081");
  EXPECT_EQ(vb::FromUtf8("\u20AC \u2122 \u0178"), "\x80 \x99 \x9F");
  EXPECT_EQ(vb::FromUtf8("\u00E9"), "\xE9");
  // Each character without a place in the code page gives one "?", however many UTF-8 bytes it
  // took.
  EXPECT_EQ(vb::FromUtf8("\u4E2D\U0001F600"), "??");
  EXPECT_EQ(vb::FromUtf8("\u0080"), "?");  // not a character of the code page
  EXPECT_EQ(vb::FromUtf8("a\xC3"), "a?");   // truncated sequence
  EXPECT_EQ(vb::FromUtf8("\xFF" "b"), "?b");
  // 7-bit text stays as it is, before, between and after other characters.
  EXPECT_EQ(vb::ToUtf8(""), "");
  EXPECT_EQ(vb::FromUtf8(""), "");
  EXPECT_EQ(vb::ToUtf8("/p/CKTs/x.z1p"), "/p/CKTs/x.z1p");
  EXPECT_EQ(vb::FromUtf8("/p/CKTs/x.z1p"), "/p/CKTs/x.z1p");
  EXPECT_EQ(vb::ToUtf8("ab\xB0" "C\x80z"), "ab\u00B0C\u20ACz");
  EXPECT_EQ(vb::FromUtf8("ab\u00B0" "C\u20ACz"), "ab\xB0" "C\x80z");

  // Every byte, the five undefined ones included, survives the round trip.
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // This holds only if undefined bytes map to code points of their own, as 0x81 does above.
  EXPECT_EQ(vb::FromUtf8(vb::ToUtf8(all)), all);
}

TEST(FixedString, AssignmentTruncatesAndPads) {
  vb::FixedString<5> f;
  // A new value holds zero bytes, whereas assigning even empty text fills it with spaces.
  EXPECT_EQ(f.str(), std::string(5, '\0'));
  f = "abcdefg";
  EXPECT_EQ(f.str(), "abcde");
  f = "ab";
  EXPECT_EQ(f.str(), "ab   ");
  f = std::string("");
  EXPECT_EQ(f.str(), "     ");
  EXPECT_TRUE(f == std::string_view("     "));
  EXPECT_EQ(vb::FixedString<3>("xy").str(), "xy ");
}

}  // namespace
