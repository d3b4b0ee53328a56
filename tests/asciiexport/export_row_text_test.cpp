// The numbers of the Touchstone rows and of the twelve-character scientific fields, compared
// with what the general picture "0.0000E+00" gives for the same value: a wide sweep of sizes
// and signs, halves at the last shown digit, powers of ten and their neighbours, carries into
// the next decade, zero and the extremes of a Single.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/Vb.h"

namespace lunor::exporttest {
namespace {

constexpr const char* kPicture = "0.0000E+00";

// The general text right-aligned in twelve characters: four blanks before it, then the last
// twelve characters kept.
std::string Field(Single value) {
  const std::string text = "    " + vb::Format(value, kPicture);
  return text.substr(text.size() - 12);
}

std::vector<Single> SweptValues() {
  std::vector<Single> values = {0.0f,
                                -0.0f,
                                std::numeric_limits<Single>::max(),
                                -std::numeric_limits<Single>::max(),
                                std::numeric_limits<Single>::min(),
                                -std::numeric_limits<Single>::min(),
                                0.5f,
                                -0.5f,
                                2.5f,
                                1.5e-5f,
                                999995.0f,
                                1000000.0f};
  for (int e = -37; e <= 38; ++e) {
    for (const char* mantissa : {"1", "5", "2.5", "9.99995", "9.99994", "1.00005", "1.23455",
                                 "7.77775", "9.9999", "3.14159"}) {
      const std::string text = std::string(mantissa) + "e" + std::to_string(e);
      Single v = std::strtof(text.c_str(), nullptr);
      if (!std::isfinite(v) || v < std::numeric_limits<Single>::min()) continue;
      for (int k = 0; k < 3; ++k) {
        values.insert(values.end(), {v, -v});
        v = std::nextafter(v, std::numeric_limits<Single>::infinity());
      }
    }
  }
  // Whole numbers and halves around the fifth digit.
  for (int k = 10000; k < 100000; k += 997) {
    values.insert(values.end(), {static_cast<Single>(k) + 0.5f, -(static_cast<Single>(k) + 0.5f),
                                 static_cast<Single>(k) * 10 + 5});
  }
  return values;
}

class RowText : public ExportTest {
protected:
  std::string Written(const std::function<void()>& write) {
    const std::string path = (folder_ / "rows.txt").string();
    vb::Open(vb::OutputPath(path), vb::OpenMode::Output, 1);
    write();
    vb::Close(1);
    return vb::ReadAllText(path);
  }
};

TEST_F(RowText, ScientificFieldsAreThePicturesTextRightAligned) {
  const std::string path = (folder_ / "fields.txt").string();
  const std::vector<Single> values = SweptValues();
  vb::Open(vb::OutputPath(path), vb::OpenMode::Output, 1);
  for (const Single v : values) ascii().PrintSameSpace(v);
  vb::Close(1);
  const std::string written = vb::ReadAllText(path);
  ASSERT_EQ(written.size(), 12 * values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(written.substr(12 * i, 12), Field(values[i])) << "value " << values[i];
  }
}

// The sweep goes through the rows in pieces of one sweep each, so every row's frequency changes
// from one file to the next; every piece is written twice, the second time with the same
// frequencies and other values.
TEST_F(RowText, TouchstoneRowsAreThePicturesText) {
  ThreeParts();
  LastPt = 600;
  const std::vector<Single> values = SweptValues();
  for (std::size_t from = 0; from < values.size(); from += 601) {
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<std::string> expected;
      for (Integer i = 0; i <= LastPt; ++i) {
        const Single f = values[(from + i) % values.size()];
        const Single z = values[(from + i + 7 * (pass + 1)) % values.size()];
        Freq(i) = f;
        ZMag(1, i) = z;
        EsrCurve(1, i) = static_cast<Single>(1 + (i % 5));
        XCurve(1, i) = static_cast<Single>(i % 9) - 4;
        expected.push_back(vb::Format(f, kPicture) + Field(z) +
                           Field(ascii().PhaseDeg(EsrCurve(1, i), XCurve(1, i))) + "\r\n");
      }
      const std::string written = Written([] { frmAsciiForm::DataTouchstone(); });
      std::size_t at = 0;
      for (Integer i = 0; i <= LastPt; ++i) {
        const std::string& row = expected[static_cast<std::size_t>(i)];
        ASSERT_EQ(written.substr(at, row.size()), row)
            << "row " << i << " from " << from << " pass " << pass;
        at += row.size();
      }
      EXPECT_EQ(at, written.size());
    }
  }
}

TEST_F(RowText, SParameterRowsAreThePicturesText) {
  ThreeParts();
  LastPt = 600;
  const std::vector<Single> values = SweptValues();
  for (Integer i = 0; i <= LastPt; ++i) {
    Freq(i) = values[static_cast<std::size_t>(i) * 3 % values.size()];
    S11dBCurve(1, i) = values[(static_cast<std::size_t>(i) * 3 + 1) % values.size()];
    S11DegCurve(1, i) = values[(static_cast<std::size_t>(i) * 3 + 2) % values.size()];
    S21dBCurve(1, i) = -values[(static_cast<std::size_t>(i) * 3 + 1) % values.size()];
    S21DegCurve(1, i) = -values[(static_cast<std::size_t>(i) * 3 + 2) % values.size()];
  }
  const std::string written = Written([this] { ascii().DataS_Parm(); });
  std::size_t at = 0;
  for (Integer i = 0; i <= LastPt; ++i) {
    const std::string s11 = Field(S11dBCurve(1, i)) + Field(S11DegCurve(1, i));
    const std::string s21 = Field(S21dBCurve(1, i)) + Field(S21DegCurve(1, i));
    const std::string row = vb::Format(Freq(i), kPicture) + s11 + s21 + s21 + s11 + "\r\n";
    ASSERT_EQ(written.substr(at, row.size()), row) << "row " << i;
    at += row.size();
  }
  EXPECT_EQ(at, written.size());
}

}  // namespace
}  // namespace lunor::exporttest
