/*
 * Pins down the Visual Basic rules for turning numbers into text, text into numbers, and fractions
 * into integers. Most tests walk a table of inputs and expected results and print the input of a
 * failing row. Calls that must fail go through ErrorOf, whose result is compared with the vb::err
 * numbers. The text conversions and integer conversions share the same rounding and range rules,
 * so a change to either can show up in several tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>

#include "platform/vb/Convert.h"
#include "support/error_of.h"

namespace {

using testsupport::ErrorOf;

TEST(CStrSingle, SevenDigitsFixedOrExponent) {
  struct Case {
    float value;
    const char* expected;
  };
  // Seven significant digits are kept: 1234567 fits, while 12345678 is rounded to 1.234568E+07.
  // 1e7 would need eight digits before the point and takes an exponent; on the small side 0.0001
  // is still fixed and 0.00001 is not. Negative zero loses its sign.
  const Case cases[] = {
      {1e10f, "1E+10"},         {1.5e-7f, "1.5E-07"},  {12345678.0f, "1.234568E+07"},
      {1234567.0f, "1234567"},  {1e7f, "1E+07"},       {0.00001f, "1E-05"},
      {0.0001f, "0.0001"},      {0.5f, "0.5"},         {-0.5f, "-0.5"},
      {0.1f, "0.1"},            {3.14159265f, "3.141593"}, {0.0f, "0"},
      {-0.0f, "0"},             {100.0f, "100"},       {-2.5f, "-2.5"},
      {1.5e-38f, "1.5E-38"},    {3.4e38f, "3.4E+38"},  {123.456f, "123.456"},
  };
  for (const Case& c : cases) EXPECT_EQ(vb::CStr(c.value), c.expected) << c.value;
}

TEST(CStrDouble, FifteenDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Fifteen digits hide the usual binary error, so 0.1 + 0.2 gives 0.3. A Single widened to Double
  // keeps the error of its shorter form, which then shows as 0.100000001490116.
  const Case cases[] = {
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e-5, "1E-05"},
      {0.00012345, "0.00012345"},
      {1e100, "1E+100"},
      {-1.25e-300, "-1.25E-300"},
      {0.1 + 0.2, "0.3"},
      {static_cast<double>(0.1f), "0.100000001490116"},
  };
  for (const Case& c : cases) EXPECT_EQ(vb::CStr(c.value), c.expected) << c.value;
}

TEST(StrAndPrintForm, BlankForNonNegativeAndNoLeadingZero) {
  // Str puts a blank where the minus sign would be and drops the zero before the point; PrintForm
  // adds a blank behind as well. CStr does none of this.
  EXPECT_EQ(vb::Str(0.5), " .5");
  EXPECT_EQ(vb::Str(-0.5), "-.5");
  EXPECT_EQ(vb::Str(5.0f), " 5");
  EXPECT_EQ(vb::Str(0.0f), " 0");
  EXPECT_EQ(vb::Str(0.0123f), " .0123");
  EXPECT_EQ(vb::Str(-0.00012f), "-.00012");
  EXPECT_EQ(vb::Str(1.5e-7f), " 1.5E-07");
  EXPECT_EQ(vb::Str(vb::Integer{-3}), "-3");
  EXPECT_EQ(vb::Str(vb::Long{40000}), " 40000");
  EXPECT_EQ(vb::PrintForm(5), " 5 ");
  EXPECT_EQ(vb::PrintForm(-2.5), "-2.5 ");
  EXPECT_EQ(vb::PrintForm(0.0123f), " .0123 ");
  EXPECT_EQ(vb::PrintForm(vb::Long{-7}), "-7 ");
  EXPECT_EQ(vb::CStr(vb::Integer{-32768}), "-32768");
  EXPECT_EQ(vb::CStr(12), "12");
}

TEST(Val, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double expected;
  };
  // Val skips blanks, tabs and line feeds even between digits, and stops at the first character
  // that cannot continue the number: "1,000" gives 1 and "1E-2E3" gives 0.01. D works as an
  // exponent letter like E. Hex of four digits is a signed 16-bit value, so &HFFFF is -1, while
  // &H10000 is 65536.
  const Case cases[] = {
      {" 1 2 3", 123},   {"2000WVDC", 2000}, {"-.5x", -0.5},    {"2E", 2},
      {"2E3", 2000},     {"2e-3", 0.002},    {"1.5D2", 150},    {"1.5d+2x", 150},
      {"3 E 2", 300},    {"&H1F", 31},       {"&h1f", 31},      {"&O17", 15},
      {"&HFFFF", -1},    {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&HZ", 0},
      {"", 0},           {"abc", 0},         {".", 0},          {"-", 0},
      {"1.2.3", 1.2},    {"  -12.5 V", -12.5}, {"\t\n42", 42},  {"+7", 7},
      {"1,000", 1},      {"- 5", -5},        {"0.000001", 1e-6}, {"1E-2E3", 0.01},
      {"1E-400", 0},     {"-1e-999", 0},     {"0E999", 0},
      {"000000000000000000000000000001.5", 1.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << c.text;
  // Only a result too large is an error. One too small becomes 0, and "0E999" is 0 whatever its
  // exponent.
  EXPECT_EQ(ErrorOf([] { vb::Val("1E400"); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::Val("1e999"); }), vb::err::Overflow);
}

TEST(CStrDouble, NotANumberShowsNoDigits) {
  EXPECT_EQ(vb::CStr(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(vb::CStr(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(vb::CStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(IsNumeric, WholeTextMustBeANumber) {
  const char* numeric[] = {"1",    " 12 ",   "-1.5",  "+3",     ".5",          "1.",
                           "1e5",  "1.5E-3", "2D+2",  "1,000",  "1,234,567.5", "&H1F",
                           "\t7\t", "-0"};
  // Val would read a number from the start of "12a" or "1.2.3", but here the whole text counts.
  // Commas are accepted only between digits, and blanks only around the number.
  const char* notNumeric[] = {"",    " ",   ".",   "-",  "1e", "abc",  "1.2.3", "1,",
                              ",1",  "12a", "1 2", "1e+", "+-1", "&H", "&HG", "1,,0"};
  for (const char* t : numeric) EXPECT_TRUE(vb::IsNumeric(t)) << '"' << t << '"';
  for (const char* t : notNumeric) EXPECT_FALSE(vb::IsNumeric(t)) << '"' << t << '"';
}

TEST(ConvertText, NumericTextOrTypeMismatch) {
  EXPECT_DOUBLE_EQ(vb::CDbl(" 1,000.5 "), 1000.5);
  EXPECT_EQ(vb::CInt("12.5"), 12);
  EXPECT_EQ(vb::CInt("13.5"), 14);
  EXPECT_EQ(vb::CLng("-1,234,567"), -1234567);
  EXPECT_FLOAT_EQ(vb::CSng("2.5E-3"), 2.5e-3f);
  EXPECT_EQ(vb::CInt("&HFFFF"), -1);
  EXPECT_EQ(ErrorOf([] { vb::CSng("abc"); }), vb::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { vb::CLng(""); }), vb::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { vb::CDbl("2000WVDC"); }), vb::err::TypeMismatch);
  // The text is a valid number, so the failure is the range of Integer, not a type mismatch.
  EXPECT_EQ(ErrorOf([] { vb::CInt("40000"); }), vb::err::Overflow);
}

TEST(IntegerConversion, HalvesToEvenAndOverflow) {
  struct Case {
    double value;
    long expected;  // a value outside the type stands for an Overflow
  };
  // Rounding comes before the range check. 32767.4 becomes 32767 and fits; 32767.5 goes to the
  // even 32768 and overflows; -32768.5 goes to the even -32768, the lowest Integer.
  const Case ints[] = {
      {2.5, 2},         {3.5, 4},          {-2.5, -2},        {-3.5, -4},
      {1.4999, 1},      {1.5001, 2},       {0.5, 0},          {-0.5, 0},
      {32767.4, 32767}, {32767.5, 99999},  {-32768.5, -32768}, {-32769, 99999},
  };
  for (const Case& c : ints) {
    if (c.expected == 99999) {
      const int e = ErrorOf([&] { vb::CInt(c.value); });
      EXPECT_EQ(e, vb::err::Overflow) << c.value;
    } else {
      EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
    }
  }
  EXPECT_EQ(vb::CLng(2147483646.5), 2147483646);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, even with a minus in
  // front.
  EXPECT_EQ(vb::CLng(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(ErrorOf([] { vb::CLng(2147483647.5); }), vb::err::Overflow);
  // 254.5 goes to the even 254 and -0.5 to 0, both in range, while 255.5 below rounds to 256.
  EXPECT_EQ(vb::CByte(254.5), 254);
  EXPECT_EQ(vb::CByte(-0.5), 0);
  EXPECT_EQ(ErrorOf([] { vb::CByte(255.5); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::CByte(-1); }), vb::err::Overflow);

  // The raised error carries the number and the standard description.
  try {
    vb::CInt(1e6);
    FAIL() << "no error raised";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), 6);
    EXPECT_EQ(e.Description(), "Overflow");
  }
}

TEST(IntegerConversion, IntFixDivMod) {
  // Int goes down to the next lower whole number, Fix cuts towards zero; they differ only for
  // negative fractions.
  EXPECT_EQ(vb::Int(-2.5), -3);
  EXPECT_EQ(vb::Fix(-2.5), -2);
  EXPECT_EQ(vb::Int(2.9), 2);
  EXPECT_EQ(vb::Fix(2.9), 2);

  struct Case {
    double a, b;
    long quotient, remainder;
  };
  // Both operands are rounded half to even before dividing: 7.5 and 2 become 8 and 2, giving 4 and
  // 0; 10 and 3.5 become 10 and 4, giving 2 and 2. The quotient is cut towards zero and the
  // remainder takes the sign of the dividend.
  const Case cases[] = {
      {7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
      {7.5, 2, 4, 0}, {6.5, 4, 1, 2},  {2.5, 1, 2, 0}, {10, 3.5, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(vb::Mod(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
  }
  // The divisor 0.4 rounds to 0 first, hence division by zero.
  EXPECT_EQ(ErrorOf([] { vb::IntDiv(5, 0.4); }), vb::err::DivisionByZero);
  EXPECT_EQ(ErrorOf([] { vb::Mod(5, 0); }), vb::err::DivisionByZero);
  // The quotient 2147483648 is one more than a Long can hold, yet the remainder of the same
  // operands is a plain 0.
  EXPECT_EQ(ErrorOf([] { vb::IntDiv(-2147483648.0, -1); }), vb::err::Overflow);
  EXPECT_EQ(vb::Mod(-2147483648.0, -1), 0);
}

TEST(CSng, OverflowOutsideFloatRange) {
  EXPECT_FLOAT_EQ(vb::CSng(1e38), 1e38f);
  // The largest float is about 3.4E+38, so this must raise an error and not turn into infinity.
  EXPECT_EQ(ErrorOf([] { vb::CSng(1e39); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::CSng(-1e39); }), vb::err::Overflow);
}

}  // namespace
