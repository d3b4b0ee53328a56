// Numbers once the window toolkit has switched the process to a comma-decimal locale: every
// number the program shows or writes keeps its "." and reads back whole.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Models.h"
#include "platform/files/TextFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/Vb.h"
#include "support/slots.h"
#include "support/temp_folder.h"

// After the program's headers: the toolkit defines "slots" as a word of its own.
#include <QApplication>

namespace {

// The application as a user in a comma-decimal language starts it.
class CommaLocale : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Must be set before the QApplication is built: on Unix its constructor adopts the
    // environment's locale for the C library, and LC_ALL outranks the other locale variables.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication keeps a reference to argc and uses argv for as long as it lives.
    static int argc = 1;
    static char name[] = "test_qt_locale";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  // Without this check the tests could pass under a point-decimal locale and prove nothing; a
  // fatal failure here skips the test body.
  void SetUp() override {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",")
        << "the de_DE.UTF-8 locale is missing (scripts/setup generates it)";
  }

  static QApplication* app_;
};

QApplication* CommaLocale::app_ = nullptr;

TEST_F(CommaLocale, TextOfNumbersKeepsThePoint) {
  EXPECT_EQ(vb::CStr(1.5f), "1.5");
  EXPECT_EQ(vb::CStr(-0.25), "-0.25");
  EXPECT_EQ(vb::CStr(1.5e-7f), "1.5E-07");
  EXPECT_EQ(vb::Str(2.5), " 2.5");
  EXPECT_EQ(vb::PrintForm(0.5f), " .5 ");
  EXPECT_EQ(vb::Format(0.25, "0.00"), "0.25");
  EXPECT_EQ(vb::Format(1234.5, "0.0000E+00"), "1.2345E+03");
  // Here the comma groups thousands; German conventions would swap the two marks and give
  // "1.234.567,0".
  EXPECT_EQ(vb::Format(1234567.0, "#,##0.0"), "1,234,567.0");
  // The month name stays English too.
  EXPECT_EQ(vb::Format(vb::DateSerial(2024, 3, 7), "mmm-dd-yyyy"), "Mar-07-2024");
}

TEST_F(CommaLocale, NumbersReadFromTextKeepTheirFraction) {
  // A parse that followed the locale would stop at the point and return 2.
  EXPECT_EQ(vb::Val("2.5"), 2.5);
  EXPECT_EQ(vb::Val("-1.25E+3"), -1250.0);
  EXPECT_EQ(vb::CSng(std::string_view("0.001")), 0.001f);
  EXPECT_EQ(vb::CDbl("1,000.5"), 1000.5);
  EXPECT_TRUE(vb::IsNumeric("3.3"));
}

TEST_F(CommaLocale, TouchstoneRowsKeepThePoint) {
  using namespace lunor;
  testsupport::TempFolder folder("lunor_locale");
  vb::ScopedHost host;
  lunor::testing::CalculationStart();
  lunor::testing::Ceramic(1);
  BatchMode = vb::True;
  TouchstoneMode = vb::True;
  Fstart = 1e6f;
  Fstop = 1e8f;
  PtsPerDecade = 10;
  TempC(1) = 85;
  // A bias with a fraction, so that the header line has a decimal mark to get wrong.
  BiasV(1) = 2.5f;
  OutFolder = folder.path();
  OutName = "C0805C104K5RAC";
  ASSERT_TRUE(CalculateAllPieces());
  WriteZ1p();

  std::istringstream in(vb::ReadAllText(FilePath));
  in.imbue(std::locale::classic());
  std::string line;
  std::vector<std::string> rows;
  std::string header;
  while (std::getline(in, line)) {
    if (line.rfind("! Temperature", 0) == 0) header = line;
    if (!line.empty() && line[0] != '!' && line[0] != '#') rows.push_back(line);
  }
  EXPECT_NE(header.find("Bias @  2.5 Vdc"), std::string::npos) << header;
  // LastPt is the index of the last point, hence one more row; fatal because the loop below
  // indexes rows by it.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1));
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    EXPECT_EQ(rows[i].find(','), std::string::npos) << rows[i];
    std::istringstream fields(rows[i]);
    // Pins the parse to the point: a row starting "1,5" would read as 1, then fail on ",5".
    fields.imbue(std::locale::classic());
    double f = 0, mag = 0, angle = 0;
    ASSERT_TRUE(fields >> f >> mag >> angle) << rows[i];
    // The tolerance is relative, to allow for rounding in the written digits: 100 Hz at 1 MHz.
    EXPECT_NEAR(f, Freq(i), Freq(i) * 1e-4);
    EXPECT_NEAR(mag, ZMag(1, i), ZMag(1, i) * 1e-4) << rows[i];
  }
  vb::UnloadAll();
}

}  // namespace
