// The engineering-prefix formatters: every decade rule, its boundaries and its pictures.
#include <functional>
#include <string>

#include "core/Spice_Qov_VB.h"
#include "core/utils_fixture.h"

namespace lunor {
namespace {

using testing::ProgramStateTest;

// Rows are filled by position, so the field order must match what ROW writes. The call is held as
// a function and runs when Check reaches the row, not while the table is built.
struct FormatCase {
  const char* call;  // what the row formats, for the failure message
  std::function<std::string()> format;
  std::string expected;
};

class FormatEngineering : public ProgramStateTest {
protected:
  static void Check(const std::vector<FormatCase>& cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
    for (const FormatCase& c : cases) EXPECT_EQ(c.format(), c.expected) << c.call;
  }
};

// The argument's source text becomes the failure label and the argument itself the body of the
// lambda. The lambda captures nothing, so a row can use literals and globals but no local variable
// of the test.
#define ROW(expr, expected) {#expr, [] { return expr; }, expected}

TEST_F(FormatEngineering, GenericPrefixLadder) {
  // The prefix is chosen before rounding: 999.996 is below 1000, gets none and then rounds to
  // 1000.00. The ladder ends at a and P: 1e-19 lies under its foot and prints as 0, while 5e18
  // stays in P as 5000.00. FormatEngIntSpace drops its space for zero but keeps it for 12.
  Check({
      ROW(FormatEngUnit(1234, "Hz"), "1.23kHz"),
      ROW(FormatEngUnit(1000, "Hz"), "1.00kHz"),
      ROW(FormatEngUnit(999.996f, "Hz"), "1000.00Hz"),
      ROW(FormatEngUnit(0, "Hz"), "0Hz"),
      ROW(FormatEngUnit(-0.0025f, "A"), "-2.50mA"),
      ROW(FormatEngUnit(1e-19f, "F"), "0F"),
      ROW(FormatEngUnit(1e-18f, "F"), "1.00aF"),
      ROW(FormatEngUnit(4.7e-12f, "F"), "4.70pF"),
      ROW(FormatEngUnit(3.3e-6f, "H"), "3.30uH"),
      ROW(FormatEngUnit(2e15f, "Hz"), "2.00PHz"),
      ROW(FormatEngUnit(5e18f, "Hz"), "5000.00PHz"),
      ROW(FormatEngSep(12, " "), "12.00 "),
      ROW(FormatEngSep(1234, " "), "1.23 k"),
      ROW(FormatEngSep(0, " "), "0 "),
      ROW(FormatEngSep(0.002f, ""), "2.00m"),
      ROW(FormatEngIntSpace(1234), "1 k"),
      ROW(FormatEngIntSpace(12), "12 "),
      ROW(FormatEngIntSpace(0), "0"),
      ROW(FormatEngIntSpace(2.2e-6f), "2 u"),
      ROW(FormatEngIntSpace(4.7e9f), "5 G"),
      ROW(FormatEngExp(1.5e6f), "1.500E+06"),
      ROW(FormatEngExp(0.012f), "12.00E-03"),
      ROW(FormatEngExp(1234), "1.23E+03"),
      ROW(FormatEngExp(12), "12.00"),
      ROW(FormatEngExp(0), "0"),
      ROW(FormatEngExp(3.3e-12f), "3.30E-12"),
      ROW(FormatEngExp(-2.5e9f), "-2.500E+09"),
  });
}

TEST_F(FormatEngineering, ValueInTheDecadeOfAReference) {
  // The second argument picks the prefix and the first is scaled to it: 500 against 2000 is 500 /
  // 1000 = 0.50k. A zero reference gives 0 even for 500.
  Check({
      ROW(FormatEngValue(500, 2000), "0.50k"),
      ROW(FormatEngValue(500, 0), "0"),
      ROW(FormatEngValue(0.5f, 0.001f), "500.00m"),
      ROW(FormatEngValue(2e6f, 3e6f), "2.00M"),
      ROW(FormatEngValue(1, 1), "1.00"),
      ROW(FormatEngValue(3e-18f, -1), "3.00a"),  // a negative reference takes the last decade
      ROW(FormatEngValue(1e16f, 1e15f), "10.00P"),
  });
}

TEST_F(FormatEngineering, CapacitanceInductanceResistance) {
  // Capacitance comes in pF, inductance in nH and resistance in ohms. The boundaries differ: 1000
  // pF already moves up to 1.nF, while 1 nH stays 1000.00pH and 1000 ohms stay 1000.000Ohm. Past
  // the top decade capacitance and inductance return an empty string. The micro sign is a literal
  // of its own because a hex escape would swallow a following hex digit such as F.
  Check({
      ROW(FormatCapacitance(4700, " "), "4.7 nF"),
      ROW(FormatCapacitance(1000, ""), "1.nF"),
      ROW(FormatCapacitance(0.5f, " "), "500. fF"),
      ROW(FormatCapacitance(0, " "), "0 F"),
      ROW(FormatCapacitance(47, " "), "47. pF"),
      ROW(FormatCapacitance(2.2e6f, " "), "2.2 \xB5" "F"),
      ROW(FormatCapacitance(1e9f, " "), "1. mF"),
      ROW(FormatCapacitance(2e12f, " "), ""),
      ROW(FormatCapacitance(-13673.04f, " "), "-13.673 nF"),  // a model far past its range
      ROW(FormatCapacitance(-0.5f, " "), "-500. fF"),
      ROW(FormatInductance(1.2f, " "), "1.20 nH"),
      ROW(FormatInductance(1, ""), "1000.00pH"),
      ROW(FormatInductance(0, " "), "0 H"),
      ROW(FormatInductance(0.0005f, " "), "500.00 fH"),
      ROW(FormatInductance(1500, " "), "1.50 \xB5" "H"),
      ROW(FormatInductance(1e6f, " "), "1000.00 \xB5" "H"),
      ROW(FormatInductance(2e9f, " "), ""),
      ROW(FormatInductance(-1.2f, " "), "-1.20 nH"),
      ROW(FormatResistance(0.025f, " "), "25.00 mOhm"),
      ROW(FormatResistance(1, ""), "1000.00mOhm"),
      ROW(FormatResistance(1000, ""), "1000.000Ohm"),
      ROW(FormatResistance(2e15f, ""), "2,000TOhm"),
      ROW(FormatResistance(0.0005f, ""), "500.00\xB5" "Ohm"),
      ROW(FormatResistance(4700, " "), "4.700 kOhm"),
      ROW(FormatResistance(5e12f, ""), "5.00TOhm"),
      ROW(FormatResistance(2.5e8f, ""), "250.000MOhm"),
  });
}

TEST_F(FormatEngineering, CurrentUsesThreePicturesPerDecade) {
  // The pictures keep three significant digits: 5.00, 50.0, 500. Zero, negative values and values
  // off either end of the prefixes, such as 1e-16 and 2e9, come out in exponent form.
  Check({
      ROW(FormatCurrent(0.5f, " "), "500 mA"),
      ROW(FormatCurrent(0.05f, " "), "50.0 mA"),
      ROW(FormatCurrent(0.005f, " "), "5.00 mA"),
      ROW(FormatCurrent(0.0005f, " "), "500 \xB5" "A"),
      ROW(FormatCurrent(0, " "), "0.00E+00 A"),
      ROW(FormatCurrent(2e9f, " "), "2.000E+09 A"),
      ROW(FormatCurrent(5e-11f, " "), "50.0 pA"),
      ROW(FormatCurrent(2e7f, " "), "20.0 MA"),
      ROW(FormatCurrent(1.5f, ""), "1.50A"),
      ROW(FormatCurrent(-1, " "), "-1.00E+00 A"),
      ROW(FormatCurrent(1e-16f, " "), "1.00E-16 A"),
      ROW(FormatCurrent(3e-15f, " "), "3.00 fA"),
  });
}

TEST_F(FormatEngineering, Frequencies) {
  // Exactly 1000 belongs to the k decade here. At 2e15 FormatFrequency still has a prefix, but
  // FormatFrequencyShort turns to exponent form. FormatFrequencyAxis shows whole numbers, so 2.5e6
  // becomes 3MHz.
  Check({
      ROW(FormatFrequency(1e6f, " "), "1.000 MHz"),
      ROW(FormatFrequency(999, " "), "999.000 Hz"),
      ROW(FormatFrequency(1000, ""), "1.000kHz"),
      ROW(FormatFrequency(-5, " "), "-5.000 Hz"),
      ROW(FormatFrequency(2e15f, " "), "2.000 PHz"),
      ROW(FormatFrequencyShort(1.25e7f, " "), "12.5 MHz"),
      ROW(FormatFrequencyShort(999, " "), "999 Hz"),
      ROW(FormatFrequencyShort(1000, " "), "1.00 kHz"),
      ROW(FormatFrequencyShort(150e3f, " "), "150 kHz"),
      ROW(FormatFrequencyShort(5, " "), "5.00 Hz"),
      ROW(FormatFrequencyShort(50, " "), "50.0 Hz"),
      ROW(FormatFrequencyShort(2e15f, " "), "2.00E+15 Hz"),
      ROW(FormatFrequencyShort(3e11f, " "), "300 GHz"),
      ROW(FormatFrequencyShort(2.5e12f, " "), "2.50 THz"),
      ROW(FormatFrequencyAxis(1e5f), "100kHz"),
      ROW(FormatFrequencyAxis(1e3f), "1kHz"),
      ROW(FormatFrequencyAxis(50), "50Hz"),
      ROW(FormatFrequencyAxis(1e9f), "1GHz"),
      ROW(FormatFrequencyAxis(2.5e6f), "3MHz"),
  });
}

TEST_F(FormatEngineering, CapacitanceInPicofaradsAndFromACode) {
  PcSel = 1;
  CapType(1) = "C";
  // The last digit of a code is the power of ten, in pF: 472 is 47 x 100 = 4700 pF. A last 9 means
  // a tenth: 109 is 10 x 0.1 = 1.0 pF.
  Check({
      ROW(FormatCapPF(4.7f), "4.7 pF"),
      ROW(FormatCapPF(4700), "4.7 nF"),
      ROW(FormatCapPF(100000), "100 nF"),
      ROW(FormatCapPF(2.2e6f), "2.2 \xB5" "F"),
      ROW(FormatCapPF(1.5e7f), "15 \xB5" "F"),
      ROW(FormatCapPF(470), "470 pF"),
      ROW(FormatCapPF(10), "10 pF"),
      ROW(FormatCapPF(1.5e9f), "1,500 \xB5" "F"),
      ROW(FormatCapFromPN("472"), "4.7 nF"),
      ROW(FormatCapFromPN("109"), "1.0 pF"),
      ROW(FormatCapFromPN("R47"), "0.0 pF"),
  });
}

TEST_F(FormatEngineering, DecadeLabels) {
  // The leading blank is the place that Str in Visual Basic keeps for a sign.
  Check({
      ROW(FormatEngInt(1e4f), " 10k"),
      ROW(FormatEngInt(1e-9f), " 1n"),
      ROW(FormatEngInt(100), " 100"),
      ROW(FormatEngInt(1), " 1"),
      ROW(FormatEngInt(1e6f), " 1M"),
      ROW(FormatEngInt(1e-12f), " 1p"),
      ROW(FormatEngInt(1e20f), " 1E+20"),  // beyond the prefixes: neither prefix nor scaling
  });
}

// A signed value never shows its picture's "+" after the minus sign ("-+55"): the sign stands
// alone before it, "+" only above zero.
TEST_F(FormatEngineering, SignedValuesShowOneSign) {
  // The picture shapes the magnitude and the sign is put before it: -12.34 in #0.0 gives 12.3,
  // then -12.3.
  Check({
      ROW(FormatSignedTemp(25), "+25"),
      ROW(FormatSignedTemp(-55), "-55"),
      ROW(FormatSignedTemp(0), "0"),
      ROW(FormatSignedTemp(0.5f), "+0.5"),
      ROW(FormatSignedTemp(-0.5f), "-0.5"),
      ROW(FormatSignedTemp(125), "+125"),
      ROW(FormatSigned(-55, "##0.0"), "-55.0"),
      ROW(FormatSigned(25, "##0.0"), "+25.0"),
      ROW(FormatSigned(0, "##0.0"), "0.0"),
      ROW(FormatSigned(-12.34f, "#0.0"), "-12.3"),
      ROW(FormatSigned(-1.2345678e10f, "#.#####E+##"), "-1.23457E+10"),
      ROW(FormatSigned(1.2345678e10f, "#.#####E+##"), "+1.23457E+10"),
  });
}

#undef ROW

}  // namespace
}  // namespace lunor
