// The one reader of typed numbers: the program's own form, "." as the decimal point, a comma only
// between groups of three digits, and numbers beyond a Single told apart from text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/TypedNumber.h"

namespace lunor::testing {
namespace {

// A text and what a reader makes of it.
struct ReadCase {
  const char* text;
  TypedKind kind;
  // Compared only when kind is Number; the rows of the other two kinds carry 0 as a filler.
  double value;
};

// Takes the table as an array reference so that N is deduced, and the reader as a plain function
// pointer, so both readers go through the same checks.
template <std::size_t N>
void ExpectReads(const ReadCase (&cases)[N], TypedNumber (*reader)(std::string_view)) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedNumber read = reader(c.text);
    EXPECT_EQ(read.kind, c.kind);
    if (c.kind == TypedKind::Number) {
      EXPECT_DOUBLE_EQ(read.value, c.value);
      // EXPECT_DOUBLE_EQ holds -0.0 and 0.0 for equal, so the sign bit is tested apart. A row with
      // a number below zero would fail here, which is why the tables hold none.
      EXPECT_FALSE(std::signbit(read.value)) << "no negative zero";
    }
  }
}

TEST(TypedNumberTest, ReadsTheProgramsFormOnly) {
  // Range is judged on the value, not the spelling: 1e-400 shrinks to 0 and 0e999 is 0, both
  // numbers, while 1e39 fits a Double but passes the Single limit of about 3.4e38. D is an
  // exponent letter like E, so 2D2 is 200. In 1000,000 the first group has four digits, so it is
  // refused.
  const ReadCase cases[] = {
      {"2.5", TypedKind::Number, 2.5},
      {" 2.5\t", TypedKind::Number, 2.5},
      {"-0", TypedKind::Number, 0},
      {"+7", TypedKind::Number, 7},
      {".5", TypedKind::Number, 0.5},
      {"5.", TypedKind::Number, 5},
      {"1e3", TypedKind::Number, 1000},
      {"1.5E-03", TypedKind::Number, 0.0015},
      {"2D2", TypedKind::Number, 200},
      {"1,000", TypedKind::Number, 1000},
      {"12,345,678.5", TypedKind::Number, 12345678.5},
      {"1e-400", TypedKind::Number, 0},
      {"0e999", TypedKind::Number, 0},
      {"3.4e38", TypedKind::Number, 3.4e38},
      {"1e400", TypedKind::OutOfRange, 0},
      {"-1e400", TypedKind::OutOfRange, 0},
      {"1e39", TypedKind::OutOfRange, 0},
      {"123456789012345678901234567890123456789012", TypedKind::OutOfRange, 0},
      {"1e99999999999999", TypedKind::OutOfRange, 0},
      {"2,5", TypedKind::NotNumber, 0},
      {"1,00", TypedKind::NotNumber, 0},
      {"1000,000", TypedKind::NotNumber, 0},
      {",100", TypedKind::NotNumber, 0},
      {"1,000,", TypedKind::NotNumber, 0},
      {"1.000,5", TypedKind::NotNumber, 0},
      {"", TypedKind::NotNumber, 0},
      {"  ", TypedKind::NotNumber, 0},
      {".", TypedKind::NotNumber, 0},
      {"-", TypedKind::NotNumber, 0},
      {"1e", TypedKind::NotNumber, 0},
      {"1 000", TypedKind::NotNumber, 0},
      {"12 V", TypedKind::NotNumber, 0},
      {"&H10", TypedKind::NotNumber, 0},
      {"abc", TypedKind::NotNumber, 0},
      {"1.2.3", TypedKind::NotNumber, 0},
  };
  ExpectReads(cases, ReadTypedNumber);
}

// The number at the start of a text, as the boxes that allow a unit after it take it.
TEST(TypedNumberTest, LeadingNumbersStopWhereNoNumberCanGoOn) {
  // An exponent letter counts only with digits after it: 2e5 Hz gives 200000, but 2d gives 2 and
  // leaves the d as the unit. Text that looks like more of a number spoils the reading, so 2,5 and
  // 2-3 are refused and not cut to 2.
  const ReadCase cases[] = {
      {"0.05 ohm", TypedKind::Number, 0.05},
      {"  2x", TypedKind::Number, 2},
      {"1,000 pF", TypedKind::Number, 1000},
      {"1.5E-3ohm", TypedKind::Number, 0.0015},
      {"2e5 Hz", TypedKind::Number, 2e5},
      {"2d", TypedKind::Number, 2},
      {"5 dB", TypedKind::Number, 5},
      {"2.5", TypedKind::Number, 2.5},
      {"-0 x", TypedKind::Number, 0},
      {"1e400 ohm", TypedKind::OutOfRange, 0},
      {"2,5 ohm", TypedKind::NotNumber, 0},
      {"2,5", TypedKind::NotNumber, 0},
      {"1.2.3x", TypedKind::NotNumber, 0},
      {"2-3", TypedKind::NotNumber, 0},
      {"abc", TypedKind::NotNumber, 0},
      {"x2", TypedKind::NotNumber, 0},
      {"", TypedKind::NotNumber, 0},
      {"e5", TypedKind::NotNumber, 0},
  };
  ExpectReads(cases, ReadLeadingTypedNumber);
}

TEST(TypedNumberTest, WholeNumbersAndRanges) {
  EXPECT_TRUE(ReadTypedNumber("3").IsWhole());
  EXPECT_TRUE(ReadTypedNumber("3.0").IsWhole());
  EXPECT_TRUE(ReadTypedNumber("1e2").IsWhole());
  EXPECT_FALSE(ReadTypedNumber("2.5").IsWhole());
  // A number out of range is not whole, whatever its digits say.
  EXPECT_FALSE(ReadTypedNumber("1e400").IsWhole());
  // The upper bound belongs to the range.
  EXPECT_TRUE(ReadTypedNumber("100").Within(1, 100));
  EXPECT_FALSE(ReadTypedNumber("-0").Within(1, 100));
  EXPECT_EQ(RangeText(1, 32767), "from 1 to 32767");
  // The literal is split before the C because a hex escape takes every hex digit that follows, and
  // C is one.
  EXPECT_EQ(RangeText(-273, 32767, "\xB0" "C"), "from -273\xB0" "C to 32767\xB0" "C");
  EXPECT_EQ(AnyNumberRangeText(), "from -3.402823E+38 to 3.402823E+38");
}

}  // namespace
}  // namespace lunor::testing
