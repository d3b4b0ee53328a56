// The text splitters, the file-name check and the step log.
#include <string>

#include "core/Spice_Qov_VB.h"
#include "core/utils_fixture.h"

namespace lunor {
namespace {

using testing::ProgramStateTest;
using vb::False;
using vb::True;

class UtilsText : public ProgramStateTest {};

// A splitter call: the source before, the result and the source after.
struct SplitCase {
  std::string src;
  std::string delim;
  // Whether the delimiter stays at the end of the result. Only the SplitToken test reads this
  // column.
  vb::Boolean withDelim;
  // Whether the part taken is also cut from the source; with False the source must come back
  // unchanged.
  vb::Boolean remove;
  std::string result;
  std::string srcAfter;
};

// Runs split on a copy of each case's source and checks the result and what is left.
template <std::size_t N, class Split>
void CheckSplits(const SplitCase (&cases)[N], Split split) {
  for (const SplitCase& c : cases) {
    // The splitters change the text they are given, so each works on a copy and the case keeps the
    // original for the failure message.
    std::string src = c.src;
    EXPECT_EQ(split(src, c), c.result) << c.src;
    EXPECT_EQ(src, c.srcAfter) << c.src;
  }
}

TEST_F(UtilsText, PopCommaField) {
  // Without a comma the whole text is the field and nothing is left over. Blanks around a field
  // are kept.
  const SplitCase cases[] = {
      {"a,b,c", ",", False, True, "a", "b,c"}, {"abc,", ",", False, True, "abc", ""},
      {"abc", ",", False, True, "abc", ""},    {"a,b", ",", False, False, "a", "a,b"},
      {" a ,b", ",", False, True, " a ", "b"}, {"", ",", False, True, "", ""},
  };
  CheckSplits(cases, [](std::string& src, const SplitCase& c) {
    return PopCommaField(src, c.remove);
  });
}

TEST_F(UtilsText, SplitToken) {
  // Without the delimiter the result is empty and the source stays whole, the reverse of
  // PopCommaField. A source that is nothing but the delimiter is treated the same way. Blanks
  // around the delimiter go when there is text before it, as in "12 - 34", but "- 34" leaves "
  // 34".
  const SplitCase cases[] = {
      {"12-34", "-", False, True, "12", "34"},     {"1234", "-", False, True, "", "1234"},
      {"12 - 34", "-", True, True, "12-", "34"},   {"12-34", "-", False, False, "12", "12-34"},
      {"-34", "-", True, True, "-", "34"},         {"- 34", "-", False, True, "", " 34"},
      {"-", "-", True, True, "", "-"},             {"12-", "-", False, True, "12", ""},
      {"a_b_c", "_", False, True, "a", "b_c"},
  };
  CheckSplits(cases, [](std::string& src, const SplitCase& c) {
    return SplitToken(src, c.delim, c.withDelim, c.remove);
  });
}

TEST_F(UtilsText, SplitTokenRight) {
  // The cut is made at the last delimiter, so a path gives up its last level: C:\A\B yields B and
  // leaves C:\A. Without a delimiter the result is empty and the source is kept.
  const SplitCase cases[] = {
      {"C:\\A\\B", "\\", False, True, "B", "C:\\A"}, {"C:\\A\\", "\\", False, True, "", "C:\\A"},
      {"\\A", "\\", False, True, "A", ""},           {"AB", "\\", False, True, "", "AB"},
      {"a / b", "/", False, True, "b", "a"},         {"a/b/c", "/", False, False, "c", "a/b/c"},
  };
  CheckSplits(cases, [](std::string& src, const SplitCase& c) {
    return SplitTokenRight(src, c.delim, c.remove);
  });
}

TEST_F(UtilsText, NextWord) {
  // One blank goes with the word, so of "a  b" the second blank stays in front of the rest.
  const SplitCase cases[] = {
      {"100 kHz", " ", False, True, "100", "kHz"}, {"abc", " ", False, True, "abc", ""},
      {"abc ", " ", False, True, "abc", ""},       {"a b c", " ", False, False, "a", "a b c"},
      {"a  b", " ", False, True, "a", " b"},
  };
  CheckSplits(cases, [](std::string& src, const SplitCase& c) {
    return NextWord(src, c.remove);
  });
}

TEST_F(UtilsText, HeadTailAndTextAfterNeverChangeTheirSource) {
  struct Case {
    std::string src;
    vb::Integer n;
    std::string delim;
    std::string head, tail, after;
  };
  // When the delimiter is missing the three differ: HeadOf and TextAfter return the whole text,
  // TailOf returns nothing. HeadOf keeps the blanks around its part, while the other two trim
  // theirs.
  const Case cases[] = {
      {"AB_CD", 0, "_", "AB", "CD", "CD"},      {"AB_", 0, "_", "AB", "", ""},
      {"ABCD", 0, "_", "ABCD", "", "ABCD"},     {" AB _ CD ", 0, "_", " AB ", "CD", "CD"},
      {"key = v", 0, "=", "key ", "v", "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    EXPECT_EQ(HeadOf(c.src, c.n, c.delim), c.head);
    EXPECT_EQ(TailOf(c.src, c.n, c.delim), c.tail);
    EXPECT_EQ(TextAfter(c.src, c.n, c.delim), c.after);
  }
  // A count drops that many characters from the end.
  EXPECT_EQ(HeadOf("ABCDE", 2, ""), "ABC");
  // A count as long as the text or longer gives an empty text and no error.
  EXPECT_EQ(HeadOf("AB", 2, ""), "");
  EXPECT_EQ(HeadOf("", 1, ""), "");
}

TEST_F(UtilsText, CutAtWildcardTestsItsCharactersInOrder) {
  // The order of the tests decides, not the place in the name: AB#C*D is cut at the asterisk
  // although the # comes earlier, and A(B?C is cut at the bracket. Only one cut is made, so the #
  // may stay in the result. A plus sign does not cut.
  const std::pair<std::string, std::string> cases[] = {
      {"AB#C*D", "AB#C"}, {"ABC", "ABC"}, {"A(B?C", "A"}, {"X+Y#Z", "X+Y"}, {"P?Q", "P"},
      {"*", ""},
  };
  for (const auto& [name, cut] : cases) EXPECT_EQ(CutAtWildcard(name), cut) << name;
}

TEST_F(UtilsText, AddBackslash) {
  // An existing separator of either kind is enough, and a new one is always a forward slash. An
  // empty path stays empty, since a lone slash would mean the root folder.
  const std::pair<std::string, std::string> cases[] = {
      {"C:", "C:"},           {"C:\\", "C:\\"},           {"C:\\Data", "C:\\Data/"},
      {"/tmp/x", "/tmp/x/"},  {"/tmp/x/", "/tmp/x/"},     {"C:\\Data\\", "C:\\Data\\"},
      {"c:", "c:"},           {"C:/", "C:/"},             {"", ""},
      // Short folders are folders: only a drive root keeps its form.
      {"ONE", "ONE/"},        {"..", "../"},              {"~", "~/"},
      {"1", "1/"},            {"ab/", "ab/"},             {"C:x", "C:x/"},
  };
  for (const auto& [path, result] : cases) EXPECT_EQ(AddBackslash(path), result) << path;
}

TEST_F(UtilsText, CheckFileNameReportsTheFirstOffendingCharacter) {
  const std::string firstChar =
      "A space, dash, underscore, or period was detected as 1st Char - not allowed.";
  const std::string wildcard = "No wildcard characters allowed in name.";
  const std::string slash = "No slashes allowed in name.";
  auto other = [](const std::string& c) {
    return "A character [" + c + "] not number, letter, dash, underscore, or period, was detected.";
  };
  // The name is searched from the left, so ab*c/d is reported for its asterisk and not for its
  // slash. A blank is refused only in first place. An empty name gives no reason, so a caller who
  // needs a name has to test for that itself.
  const std::pair<std::string, std::string> cases[] = {
      {".abc", firstChar},      {"_abc", firstChar},        {" abc", firstChar},
      {"-abc", firstChar},      {"a.b-c_d e", ""},          {"a+b@(c)", ""},
      {"[x]{y}<z>|\xB0", ""},   {"a*b", wildcard},          {"a?b", wildcard},
      {"a\\b", slash},          {"a/b", slash},             {"a,b", other(",")},
      {"caf\xE9", other("\xE9")}, {"ab*c/d", wildcard},     {"", ""},
      {"a:b", other(":")},
  };
  for (const auto& [name, reason] : cases) EXPECT_EQ(CheckFileName(name), reason) << name;
}

TEST_F(UtilsText, AppendLogAddsOneLine) {
  StatusLog = "Start";
  // AppendLog returns the longer text, and the caller stores it. The line break goes before the
  // new line, so the log never ends in an empty one here.
  StatusLog = AppendLog("Step 1");
  EXPECT_EQ(StatusLog, "Start\r\nStep 1");
}

TEST_F(UtilsText, LoadingFlagHasNoNesting) {
  LoadingOn();
  LoadingOn();
  EXPECT_EQ(Loading, True);
  // One call to LoadingOff undoes both calls before it: the flag is not a counter, so an inner
  // routine that clears it clears it for its caller too.
  LoadingOff();
  EXPECT_EQ(Loading, False);
}

}  // namespace
}  // namespace lunor
