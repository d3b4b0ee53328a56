#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/vb/Format.h"

namespace {

struct Case {
  double value;
  const char* picture;
  const char* expected;
};

// Every picture the program uses, and the behaviours the outputs rely on: rounding half away
// from zero at the last shown digit, "#" versus "0", the point always written, grouping,
// percent, exponent forms, literals and signs.
const Case kDoubleCases[] = {
    // Scientific with a signed exponent of at least two digits.
    {1234.5, "0.0000E+00", "1.2345E+03"},
    {0, "0.0000E+00", "0.0000E+00"},
    {-0.0123, "0.0000E+00", "-1.2300E-02"},
    {1e5, "0.0000E+00", "1.0000E+05"},
    {1e-100, "0.0000E+00", "1.0000E-100"},
    {9999.95, "0.0000E+00", "1.0000E+04"},
    {1.5e6, "0.000E+00", "1.500E+06"},
    {2e9, "0.000E+00", "2.000E+09"},
    {0, "0.00E+00", "0.00E+00"},
    {12350, "0.00E+00", "1.24E+04"},
    {-12345, "0.00E+00", "-1.23E+04"},
    {1e15, "0.00E+00", "1.00E+15"},
    // "E-": a sign only for negative exponents, digits as many as the zeros ask.
    {1500, "0.0E-0", "1.5E3"},
    {0.00015, "0.0E-0", "1.5E-4"},
    {1e-7, "0.0E-0", "1.0E-7"},
    {1.2e-12, "0.0E-0", "1.2E-12"},
    {1e100, "0.0E-0", "1.0E100"},
    {4.7e-9, "0.00E-0", "4.70E-9"},
    // "#" after the exponent sign: no leading zeros, still at least one digit.
    {4.7e-9, "0.0#E+##", "4.7E-9"},
    {1.25e-11, "0.0#E+##", "1.25E-11"},
    {1, "0.0#E+##", "1.0E+0"},
    {1234, "0.0#E+##", "1.23E+3"},
    // Fixed point with "#" integer digits and "0" in the units place.
    {1000, "##0.00", "1000.00"},
    {2.5, "##0.00", "2.50"},
    {0, "##0.00", "0.00"},
    {-2.5, "##0.00", "-2.50"},
    {-0.0025e3, "##0.00", "-2.50"},
    {0.005, "##0.00", "0.01"},
    {999.996, "##0.00", "1000.00"},
    {1.5, "##0.000", "1.500"},
    {1000, "##0.000", "1000.000"},
    {2, "##0.###", "2."},
    {1.2345, "##0.###", "1.235"},
    {0.5, "##0.###", "0.5"},
    {1000, "##0.###", "1000."},
    {500, "###.###", "500."},
    {0.25, "###.###", ".25"},
    {0, "###.###", "."},
    {0.5, "###.00", ".50"},
    {12, "###.00", "12.00"},
    {5, "#0.00", "5.00"},
    {0.0123, "#0.0000", "0.0123"},
    {5, "#0.0", "5.0"},
    {0.05, "#0.0", "0.1"},
    {0.05, "##0.0", "0.1"},
    {55.55, "##0.0", "55.6"},
    {2.5, "##0.#", "2.5"},
    {3, "##0.#", "3."},
    {0.5, "#.##", ".5"},
    {0, "#.##", "."},
    {0.05, "#.#", ".1"},
    {0, "###", ""},
    {150, "###", "150"},
    {1.2, "0.###", "1.2"},
    {0.5, "0.0000", "0.5000"},
    {1, "0.000", "1.000"},
    {0.125, "0.00", "0.13"},
    {1.005, "0.00", "1.01"},
    {-0.125, "0.00", "-0.13"},
    {0.05, "0.0", "0.1"},
    {-0.05, "0.0", "-0.1"},
    // Whole numbers: halves away from zero.
    {2.5, "##0", "3"},
    {-2.5, "##0", "-3"},
    {0.4, "##0", "0"},
    {1234, "##0", "1234"},
    {0.5, "0", "1"},
    {1.5, "0", "2"},
    {-0.5, "0", "-1"},
    {0.49, "0", "0"},
    {5, "00", "05"},
    {123, "00", "123"},
    {7, "000", "007"},
    // Grouping.
    {1234567.891, "#,##0", "1,234,568"},
    {1234567.891, "#,##0.0", "1,234,567.9"},
    {1234567.891, "#,##0.00", "1,234,567.89"},
    {1234567.891, "##,###,##0.0", "1,234,567.9"},
    {1234567.891, "###,##0", "1,234,568"},
    {0, "#,##0", "0"},
    {999, "#,##0", "999"},
    {1000, "#,##0", "1,000"},
    {-1234, "#,##0", "-1,234"},
    {2e15, "#,##0", "2,000,000,000,000,000"},
    {12.34, "#,##0.0", "12.3"},
    {1234.5, "#,##0.0##", "1,234.5"},
    {0.12345, "#,##0.0##", "0.123"},
    {1.2346, "#,##0.0##", "1.235"},
    {1234.567, "#,##0.0#", "1,234.57"},
    {1234567.5, "##,###,##0.0#", "1,234,567.5"},
    {1234.56, "###,#0.#", "1,234.6"},
    {0, "###,#0.#", "0."},
    {12345.6, "##,##0.#", "12,345.6"},
    // Leading "0" before "#": every place from the first "0" on is written.
    {12.5, "0##,##0.000", "000,012.500"},
    // Percent: times 100, the sign written where it stands.
    {0.12345, "###.###%", "12.345%"},
    {0.5, "###.###%", "50.%"},
    {0.025, "##0.000% DF", "2.500% DF"},
    {0.1234, "##0.00%", "12.34%"},
    {12.345678, "#,##0.00%", "1,234.57%"},
    {0.0005, "#,##0.0%", "0.1%"},
    {0.5, "###.00%", "50.00%"},
    // Literal signs, letters and units are copied; a minus goes before everything.
    {25, "+##0.0", "+25.0"},
    {-25, "+##0.0", "-+25.0"},
    {0, "+##0.0", "+0.0"},
    {55, "+##0", "+55"},
    {-55, "+##0", "-+55"},
    {2.25, "+#0.0", "+2.3"},
    {25, "+###", "+25"},
    {-40, "+###", "-+40"},
    {100, "###0Hz", "100Hz"},
    {0, "###0Hz", "0Hz"},
    {12345, "###0Hz", "12345Hz"},
    {1.5e3, "###0PHz", "1500PHz"},
    {1, "##0 k", "1 k"},
    {999.5, "##0 k", "1000 k"},
    {12, "##0 m", "12 m"},
    {12, "##0 ", "12 "},
    {0.5, "##0.00k", "0.50k"},
    {1.2, "#0.000 nH", "1.200 nH"},
    {0.5, "#0.000 nH", "0.500 nH"},
    {12.5, "##,##0.0 \xB0" "C/W", "12.5 \xB0" "C/W"},
    {-3.25, "#,##0.0 db", "-3.3 db"},
    {45, "#,##0.0 \xB0", "45.0 \xB0"},
    // A negative number that rounds to zero keeps its minus sign.
    {-0.001, "0.00", "-0.00"},
    {-0.4, "0", "-0"},
    // Escapes and quoted text.
    {5, "\\#0", "#5"},
    {5, "0 \"a;b E+0\"", "5 a;b E+0"},
    {5, "(0)", "(5)"},
    // Sections: positive; negative (no minus of its own); zero.
    {1.5, "0.0;(0.0);zero", "1.5"},
    {-1.5, "0.0;(0.0);zero", "(1.5)"},
    {0, "0.0;(0.0);zero", "zero"},
    {-1.5, "0.0;", "-1.5"},
    {0, "0.0;(0.0)", "0.0"},
    // Very large values: every digit is written.
    {1e20, "#,##0", "100,000,000,000,000,000,000"},
    {123456789012345.0, "0", "123456789012345"},
};

TEST(FormatNumber, DoublePictures) {
  for (const Case& c : kDoubleCases) {
    EXPECT_EQ(vb::Format(c.value, c.picture), c.expected)
        << "value " << c.value << " picture \"" << c.picture << "\"";
  }
}

struct SingleCase {
  float value;
  const char* picture;
  const char* expected;
};

// Single values are first reduced to their seven significant digits.
const SingleCase kSingleCases[] = {
    {2.675f, "0.00", "2.68"},
    {999.996f, "##0.00", "1000.00"},
    {0.05f * 1e3f, "#0.0", "50.0"},
    {0.1f, "0.000000000", "0.100000000"},
    {1234567.891f, "#,##0.0", "1,234,568.0"},
    {1.2345678e10f, "#.#####E+##", "1.23457E+10"},
    {-1.2345678e10f, "+#.#####E+##", "-+1.23457E+10"},
    {1.2345678e-10f, "+#.####E+##", "+1.2346E-10"},
    {1e-20f, "0.0000E+00", "1.0000E-20"},
    {0.025f, "##0.000% DF", "2.500% DF"},
};

TEST(FormatNumber, SinglePicturesUseSevenDigits) {
  for (const SingleCase& c : kSingleCases) {
    EXPECT_EQ(vb::Format(c.value, c.picture), c.expected)
        << "value " << c.value << " picture \"" << c.picture << "\"";
  }
  // The same float widened to double shows its binary value's fifteen digits instead.
  EXPECT_EQ(vb::Format(static_cast<double>(2.675f), "0.00"), "2.67");
}

// A Single's seven digits are its exact binary value rounded half to even, as the standard
// library's scientific text gives them: checked over floats of every size (subnormal ones
// included) and both signs, and at halves that fall exactly between two seven-digit values.
TEST(FormatNumber, SingleSevenDigitsMatchTheExactValue) {
  const auto expected = [](float f) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f),
                                 std::chars_format::scientific, 6);
    std::string text(buf, r.ptr);
    text[text.find('e')] = 'E';
    return text;
  };
  int checked = 0;
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 7919) {
    float f = std::bit_cast<float>(bits);
    if (bits % 2 == 1) f = -f;
    ASSERT_EQ(vb::Format(f, "0.000000E+00"), expected(f)) << "bits " << bits;
    ++checked;
  }
  EXPECT_GT(checked, 200000);
  EXPECT_EQ(vb::Format(1234567.5f, "0.000000E+00"), "1.234568E+06");  // half: up to even
  EXPECT_EQ(vb::Format(1234568.5f, "0.000000E+00"), "1.234568E+06");  // half: down to even
  EXPECT_EQ(vb::Format(9999999.0f, "0.00000E+00"), "1.00000E+07");
  EXPECT_EQ(vb::Format(std::numeric_limits<float>::max(), "0.000000E+00"), "3.402823E+38");
  EXPECT_EQ(vb::Format(std::numeric_limits<float>::denorm_min(), "0.000000E+00"),
            "1.401298E-45");
}

// AppendScientific writes, without a picture, what the scientific picture writes: compared with
// Format over random bit patterns (every size, both signs, subnormal values, infinities, NaN),
// powers of ten and their neighbours, halves at the seventh digit and at the shown last digit,
// and values next to a carry into the next decade (9.99995E+n).
TEST(FormatNumber, AppendScientificWritesWhatThePictureWrites) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               1.2345e-7f,
                               1e7f,
                               16777215.0f,
                               16777216.0f};
  const auto addNeighbours = [&values](float f, int count) {
    float up = f, down = f;
    values.push_back(f);
    values.push_back(-f);
    for (int k = 0; k < count; ++k) {
      up = std::nextafter(up, std::numeric_limits<float>::infinity());
      down = std::nextafter(down, 0.0f);
      values.insert(values.end(), {up, down, -up, -down});
    }
  };
  for (int e = -45; e <= 38; ++e) {
    for (const char* mantissa : {"1", "9.99995", "9.999995", "9.99985", "1.00005", "5.5555",
                                 "1.23455", "2.500050", "9.9999"}) {
      const std::string text = std::string(mantissa) + "e" + std::to_string(e);
      addNeighbours(std::strtof(text.c_str(), nullptr), 4);
    }
  }
  // Floats with a half at the seventh digit (k + 0.5 between 2^21 and 2^23) and whole numbers
  // whose seven digits end in 50 (a half at the fifth digit).
  for (int k = 1000000; k < 8388608; k += 997) values.push_back(static_cast<float>(k) + 0.5f);
  for (int k = 1000050; k < 9999999; k += 1000) values.push_back(static_cast<float>(k));
  for (std::uint32_t bits = 1; bits < 0x00800000u; bits += 4099) {
    values.push_back(std::bit_cast<float>(bits));  // subnormal
  }
  for (std::uint32_t bits = 0x00800000u; bits < 0x7F800000u; bits += 1021) {
    values.push_back(std::bit_cast<float>(bits));
  }
  std::mt19937 random(20240101);
  for (int k = 0; k < 1000000; ++k) values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));

  for (const int fraction : {4, 1, 2, 5, 6, 7, 12}) {
    const std::string picture = "0." + std::string(fraction, '0') + "E+00";
    const std::size_t step = fraction == 4 ? 1 : 7;
    for (std::size_t i = 0; i < values.size(); i += step) {
      const float f = values[i];
      std::string appended = "row:";
      vb::AppendScientific(appended, f, fraction);
      ASSERT_EQ(appended, "row:" + vb::Format(f, picture))
          << "bits " << std::bit_cast<std::uint32_t>(f) << " picture " << picture;
    }
  }
}

TEST(FormatNumber, IntegerTypes) {
  EXPECT_EQ(vb::Format(vb::Long{1234567}, "#,##0"), "1,234,567");
  EXPECT_EQ(vb::Format(vb::Long{-2147483647 - 1}, "#,##0"), "-2,147,483,648");
  EXPECT_EQ(vb::Format(vb::Integer{-5}, "00"), "-05");
  EXPECT_EQ(vb::Format(7, "000"), "007");
  EXPECT_EQ(vb::Format(vb::Integer{3}, "+###"), "+3");
}

TEST(FormatNumber, ExponentDigitsAsManyAsThePictureAsks) {
  EXPECT_EQ(vb::Format(1.5, "0.0E+0000000000"), "1.5E+0000000000");
  EXPECT_EQ(vb::Format(-1.5e-12, "0.0E-" + std::string(40, '0')),
            "-1.5E-" + std::string(38, '0') + "12");
}

TEST(FormatNumber, NotANumberShowsNoDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const char* picture : {"0.00", "##0.000", "0.0000E+00", "#,##0", "0.0;(0.0);zero"}) {
    EXPECT_EQ(vb::Format(inf, picture), "INF") << picture;
    EXPECT_EQ(vb::Format(-inf, picture), "-INF") << picture;
    EXPECT_EQ(vb::Format(nan, picture), "NAN") << picture;
    EXPECT_EQ(vb::Format(static_cast<float>(nan), picture), "NAN") << picture;
  }
}

TEST(FormatNumber, EmptyPictureGivesGeneralText) {
  EXPECT_EQ(vb::Format(0.5, ""), "0.5");
  EXPECT_EQ(vb::Format(1e10f, ""), "1E+10");
  EXPECT_EQ(vb::Format(vb::Long{-12}, ""), "-12");
}

}  // namespace

