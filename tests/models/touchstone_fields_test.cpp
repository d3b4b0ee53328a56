// The export window's field formatters, which the Touchstone rows and the curve export share.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "asciiexport/frmAscii.h"
#include "models/calc_fixture.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "support/temp_folder.h"

namespace lunor {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Each test sends a formatter's output through export file 1 into a scratch file and compares the
// whole text read back, so padding, cuts and line ends all count.
class FieldFormat : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    // This width is shared state that a test may change, as the fixed-field cases do, so it is set
    // again before each test.
    AsciiFieldLen = 11;
    path_ = temp_ / "fields.txt";
  }
  void TearDown() override {
    // If a formatter throws inside Written, its Close(1) is skipped; this frees file 1 for the
    // next test.
    vb::CloseAll();
    CalcTest::TearDown();
  }
  // What `write` puts into export file 1.
  std::string Written(const std::function<void(frmAsciiForm&)>& write) {
    // Output mode starts the file empty, so repeated calls in one test each return only their own
    // text.
    vb::Open(vb::OutputPath(path_), vb::OpenMode::Output, 1);
    write(frmAscii());
    vb::Close(1);
    return vb::ReadAllText(path_);
  }
  testsupport::TempFolder temp_{"lunor_fields"};
  std::string path_;
};

TEST_F(FieldFormat, ScientificFieldIsTwelveCharactersRightAligned) {
  // A minus sign takes one of the two leading blanks, which keeps the width at 12.
  const struct {
    float value;
    const char* text;
  } cases[] = {{100000, "  1.0000E+05"}, {-0.0123f, " -1.2300E-02"}, {0, "  0.0000E+00"},
               {-25.1f, " -2.5100E+01"}, {84.2f, "  8.4200E+01"}, {1.23456e-20f, "  1.2346E-20"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](frmAsciiForm& f) { f.PrintSameSpace(c.value); }), c.text) << c.value;
  }
}

TEST_F(FieldFormat, FixedFieldFitsTheGeneralText) {
  struct Case {
    vb::Integer len;
    float value;
    const char* printed;  // PrintSpace
    const char* text;     // SngSpace
  };
  // Digits that don't fit are cut, not rounded: 1.234568E-05 in 11 characters gives 1.23456E-05,
  // and a minus sign costs one more digit.
  const Case cases[] = {
      {11, 1234.5f, "1234.5     ", "1234.5     "},
      {11, 1.234568e-05f, "1.23456E-05", "1.23456E-05"},
      {11, -1.234568e-05f, "-1.2345E-05", "-1.2345E-05"},
      {11, 12345678901.f, "1.23456E+10", "1.23456E+10"},
      {6, 1234.5f, "1234.5", "1234.5"},
      // No exponent and no room: the exponent picture, one sign (never "-+1.2E+5", a field too
      // long that no reader takes for a number).
      {7, -123456.8f, "-1.2E+5", "-1.2E+5"},
      {8, -123456.8f, "-123456.", "-123456."},
  };
  for (const Case& c : cases) {
    AsciiFieldLen = c.len;
    EXPECT_EQ(Written([&](frmAsciiForm& f) { f.PrintSpace(c.value); }), c.printed) << c.value;
    EXPECT_EQ(frmAscii().SngSpace(c.value), c.text) << c.value;
  }
}

TEST_F(FieldFormat, TextFieldsAndDelimitedFields) {
  frmAsciiForm& form = frmAscii();
  EXPECT_EQ(form.SetSpace("Freq(Hz)"), "Freq(Hz)   ");
  EXPECT_EQ(form.SetSpace("Comb S11_Mag"), "Comb S11_Ma");
  EXPECT_EQ(Written([](frmAsciiForm& f) { f.PrintStr("Comb S11_Mag"); }), "Comb S11_Ma");
  EXPECT_EQ(Written([](frmAsciiForm& f) { f.PrintNullSpace(11); }), std::string(11, ' '));

  form.LineBuf = "1000,";
  form.FieldDelim = ",";
  EXPECT_EQ(form.AddDel(0.5f), "1000,0.5,");

  AsciiDelim = ";";
  form.ColumnCount = 3;
  form.FieldCounter = 0;
  // Delimiters stand between columns only: with ColumnCount 3 the third field gets none. The count
  // starts from the FieldCounter set above.
  EXPECT_EQ(Written([](frmAsciiForm& f) {
              for (int k = 0; k < 3; ++k) f.PrintNullDelim();
            }),
            " ; ; ");
  EXPECT_EQ(form.FieldCounter, 3);
}

TEST_F(FieldFormat, PhaseAngles) {
  const struct {
    float R, X, degrees;
  } cases[] = {{0, -5, -90}, {0, 0, 0}, {-1, 3, 90}, {1, 1, 45}, {2, -2, -45}, {1e-3f, 1e3f, 90}};
  frmAsciiForm& form = frmAscii();
  for (const auto& c : cases) {
    EXPECT_NEAR(form.PhaseDeg(c.R, c.X), c.degrees, 1e-3) << c.R << " " << c.X;
    EXPECT_NEAR(form.PhaseRad(c.R, c.X), c.degrees * std::acos(-1.0) / 180, 2e-6);
  }
}

TEST_F(FieldFormat, RowsOfZeroResistanceAndOfEveryPoint) {
  LastPt = 600;
  for (vb::Integer i = 0; i <= 600; ++i) Freq(i) = 1000;
  EsrCurve(1, 0) = 0;
  XCurve(1, 0) = -3;
  EsrCurve(1, 1) = 0;
  XCurve(1, 1) = 0;
  const std::string z1p = Written([](frmAsciiForm& f) { f.DataTouchstone(); });
  // The magnitude is 0 although X is -3, so it isn't worked out from ESR and X. A row is 10 + 12 +
  // 12 characters plus CR LF, 36 in all.
  EXPECT_EQ(z1p.substr(0, 36), "1.0000E+03  0.0000E+00 -9.0000E+01\r\n");
  EXPECT_EQ(z1p.substr(36, 36), "1.0000E+03  0.0000E+00  0.0000E+00\r\n");
  EXPECT_EQ(z1p.size(), 601u * 36);
  // Nine columns: 10 + 8 * 12 + 2 = 108 characters a row.
  EXPECT_EQ(Written([](frmAsciiForm& f) { f.DataS_Parm(); }).size(), 601u * 108);
  EXPECT_EQ(Pc, 1);
}

}  // namespace
}  // namespace lunor
