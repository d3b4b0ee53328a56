// The Touchstone writers: whole files against small golden files, the rows read back against
// the curves, file names, and the row formats.
#include <cmath>
#include <complex>
#include <limits>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "asciiexport/frmAscii.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Models.h"
#include "models/calc_fixture.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace lunor {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class Touchstone : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    temp_ = std::make_unique<testsupport::TempFolder>("lunor_touchstone");
    dir_ = temp_->path();
    // A command-line Touchstone run of a 100 nF X7R chip, 1 MHz .. 100 MHz at 10 points per
    // decade (the self-resonance lies inside).
    BatchMode = vb::True;
    TouchstoneMode = vb::True;
    Ceramic(1);
    Fstart = 1e6f;
    Fstop = 1e8f;
    PtsPerDecade = 10;
    OutFolder = dir_.string();
    OutName = "C0805C104K5RAC";
  }
  void TearDown() override {
    vb::CloseAll();
    temp_.reset();
    CalcTest::TearDown();
  }

  static std::string Golden(const std::string& name) {
    return vb::ReadAllText(std::string(LUNOR_SOURCE_DIR) + "/tests/models/" + name);
  }
  // The data rows of a written file, split into numbers.
  static std::vector<std::vector<double>> Rows(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(vb::ReadAllText(path));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '!' || line[0] == '#') continue;
      std::istringstream fields(line);
      std::vector<double> row;
      for (double v; fields >> v;) row.push_back(v);
      rows.push_back(row);
    }
    return rows;
  }

  std::unique_ptr<testsupport::TempFolder> temp_;
  fs::path dir_;
};

// A curve value that is not finite never reaches a file: each writer refuses, naming the file
// and the part, and writes nothing (an older file of the name stays as it was).
TEST_F(Touchstone, WritersRefuseValuesThatAreNotFinite) {
  struct Case {
    const char* what;
    void (*writer)();
    CurveArray* curve;
    float value;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"z1p, an infinite impedance", &WriteZ1p, &ZMag, inf},
      {"z1p, an ESR that is not a number", &WriteZ1p, &EsrCurve, nan},
      {"z1p, an infinite reactance", &WriteZ1p, &XCurve, -inf},
      {"z1p, an infinite frequency", &WriteZ1p, nullptr, inf},
      {"series s2p, S21 not a number", &WriteS2pSeries, &S21dBCurve, nan},
      {"shunt s2p, an infinite S11 angle", &WriteS2pShunt, &S11DegCurve, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(CalculateAllPieces());
    const vb::Integer i = LastPt / 2;
    if (c.curve != nullptr) {
      (*c.curve)(1, i) = c.value;
    } else {
      Freq(i) = c.value;
    }
    const std::string z1p = (dir_ / "C0805C104K5RAC.z1p").string();
    const std::string s2p = (dir_ / "C0805C104K5RAC.s2p").string();
    vb::WriteAllText(vb::OutputPath(z1p), "older\r\n");
    vb::WriteAllText(vb::OutputPath(s2p), "older\r\n");
    try {
      c.writer();
      ADD_FAILURE() << "written";
    } catch (const vb::Error& e) {
      EXPECT_NE(e.Description().find("C0805C104K5RAC."), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find("not finite"), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find(PN(1)), std::string::npos) << e.Description();
    }
    EXPECT_EQ(vb::ReadAllText(z1p), "older\r\n");
    EXPECT_EQ(vb::ReadAllText(s2p), "older\r\n");
  }
}

TEST_F(Touchstone, SeriesFileMatchesItsGolden) {
  SeriesMode = vb::True;
  AsciiDelim = "\xFE";
  ASSERT_TRUE(CalculateAllPieces());
  WriteS2pSeries();
  EXPECT_EQ(FilePath, OutFolder + "/C0805C104K5RAC.s2p");
  EXPECT_EQ(vb::ReadAllText(FilePath), Golden("touchstone_series.s2p"));
  // The stored "Other" delimiter of the curve export is not the writer's to change.
  EXPECT_EQ(AsciiDelim.str(), "\xFE");
}

TEST_F(Touchstone, ShuntFileMatchesItsGolden) {
  Z0 = 75;
  PcMultiple(1) = 3;
  ASSERT_TRUE(CalculateAllPieces());
  WriteS2pShunt();
  EXPECT_EQ(vb::ReadAllText(FilePath), Golden("touchstone_shunt.s2p"));
}

TEST_F(Touchstone, ImpedanceFileMatchesItsGolden) {
  Z0 = 75;  // the impedance file does not depend on it
  PcMultiple(1) = 3;
  TempC(1) = -55;
  BiasV(1) = 2.5f;
  ASSERT_TRUE(CalculateAllPieces());
  WriteZ1p();
  EXPECT_EQ(FilePath, OutFolder + "/C0805C104K5RAC.z1p");
  EXPECT_EQ(vb::ReadAllText(FilePath), Golden("touchstone_part.z1p"));
}

TEST_F(Touchstone, RowsReadBackAsTheCurves) {
  for (bool series : {true, false}) {
    SetUp();
    SeriesMode = series ? vb::True : vb::False;
    ASSERT_TRUE(CalculateAllPieces());
    WriteS2pShunt();
    const auto rows = Rows(FilePath);
    ASSERT_EQ(rows.size(), static_cast<size_t>(LastPt + 1));
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const auto& r = rows[i];
      ASSERT_EQ(r.size(), 9u);
      EXPECT_NEAR(r[0], Freq(i), Freq(i) * 5e-5);
      EXPECT_NEAR(r[1], S11dBCurve(1, i), std::fabs(S11dBCurve(1, i)) * 5e-5 + 1e-30);
      EXPECT_NEAR(r[3], S21dBCurve(1, i), std::fabs(S21dBCurve(1, i)) * 5e-5 + 1e-30);
      EXPECT_EQ(r[5], r[3]);  // S12 = S21
      EXPECT_EQ(r[6], r[4]);
      EXPECT_EQ(r[7], r[1]);  // S22 = S11
      EXPECT_EQ(r[8], r[2]);
      EXPECT_LE(r[1], 0);  // |S| at most 1
      EXPECT_LE(r[3], 0);
    }
  }

  SetUp();
  ASSERT_TRUE(CalculateAllPieces());
  WriteZ1p();
  const auto rows = Rows(FilePath);
  ASSERT_EQ(rows.size(), static_cast<size_t>(LastPt + 1));
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    ASSERT_EQ(rows[i].size(), 3u);
    EXPECT_NEAR(rows[i][1], ZMag(1, i), ZMag(1, i) * 5e-5) << i;  // ohms, as the option line says
    const double angle = std::atan(XCurve(1, i) / EsrCurve(1, i)) * 180 / std::acos(-1.0);
    EXPECT_NEAR(rows[i][2], angle, std::fabs(angle) * 5e-5 + 1e-4) << i;
  }
  EXPECT_NE(vb::ReadAllText(FilePath).find("\r\n# HZ Z MA R 1\r\n"), std::string::npos);
}

TEST_F(Touchstone, SelectedSlotIsWritten) {
  Tantalum(2);
  PieceCount = 2;
  PcSel = 2;
  ASSERT_TRUE(CalculateAllPieces());
  WriteZ1p();
  const auto rows = Rows(FilePath);
  EXPECT_NEAR(rows[0][1], ZMag(2, 0), ZMag(2, 0) * 5e-5);
  EXPECT_NE(vb::ReadAllText(FilePath).find("Part No.'W610B106K016'"), std::string::npos);
}

// The ESR of the tantalum header is the one at self-resonance, interpolated where the reactance
// crosses zero (not the ESR of any grid point).
TEST_F(Touchstone, TantalumHeaderGivesTheEsrAtResonance) {
  Tantalum(1);
  Fstart = 100;
  Fstop = 1e7f;
  PtsPerDecade = 10;
  ASSERT_TRUE(CalculateAllPieces());
  vb::Integer i = 2;
  while (i <= LastPt && XCurve(1, i) < 0) ++i;
  ASSERT_LE(i, LastPt);
  const double t = -XCurve(1, i - 1) / (XCurve(1, i) - XCurve(1, i - 1));
  const double esr = EsrCurve(1, i - 1) + t * (EsrCurve(1, i) - EsrCurve(1, i - 1));
  WriteZ1p();
  const std::string text = vb::ReadAllText(FilePath);
  const std::string::size_type at = text.find(", ESR ");
  ASSERT_NE(at, std::string::npos);
  std::istringstream field(text.substr(at + 6));
  double value = 0;
  std::string unit;
  field >> value;
  std::getline(field, unit, ',');  // "11.31mOhm": the unit follows the number
  const double scale = unit == "mOhm" ? 1e-3 : unit == "Ohm" ? 1 : 0;
  ASSERT_GT(scale, 0) << unit;
  EXPECT_NEAR(value * scale, esr, esr * 1e-3);
  EXPECT_GT(std::fabs(value * scale - EsrCurve(1, i)), esr * 1e-3) << "not the grid point's";
}

TEST_F(Touchstone, FileNames) {
  ASSERT_TRUE(CalculateAllPieces());
  const struct {
    const char* name;
    bool s2p;
    const char* file;
  } cases[] = {
      {"part1", true, "part1.s2p"},       {"part1.s2p", true, "part1.s2p"},
      {"part1.S2P", true, "part1.S2P.s2p"}, {"part1", false, "part1.z1p"},
      {"part1.Z1P", false, "part1.Z1P"},  {"part1.z1p", false, "part1.z1p"},
  };
  for (const auto& c : cases) {
    OutName = c.name;
    if (c.s2p) {
      WriteS2pSeries();
    } else {
      WriteZ1p();
    }
    EXPECT_EQ(FilePath, OutFolder + "/" + c.file);
  }
  // An alias series publishes the part under "W616".
  AliasSeries = vb::True;
  OutName = "W610B106K016";
  PN(1) = "W610B106K016";
  WriteZ1p();
  EXPECT_EQ(FilePath, OutFolder + "/W616B106K016.z1p");
  EXPECT_EQ(PN(1), "W616B106K016");
}

TEST_F(Touchstone, HeaderLinesFollowTheConditions) {
  Z0 = 75;
  SeriesMode = vb::True;
  ASSERT_TRUE(CalculateAllPieces());
  WriteS2pSeries();
  const std::string s2p = vb::ReadAllText(FilePath);
  EXPECT_NE(s2p.find("\r\n! Zi = Zo = 75 Ohms\r\n"), std::string::npos);
  EXPECT_NE(s2p.find("\r\n# HZ S DB R 75\r\n"), std::string::npos);
  EXPECT_NE(s2p.find("\r\n! Temp: 25degC, Bias: 0Vdc\r\n"), std::string::npos);

  WriteZ1p();
  const std::string z1p = vb::ReadAllText(FilePath);
  EXPECT_NE(z1p.find("\r\n! Temperature  25 degC, Bias @  0 Vdc\r\n"), std::string::npos);
  EXPECT_NE(z1p.find("\r\n# HZ Z MA R 1\r\n"), std::string::npos);
}

// Touchstone files are ASCII throughout, the comments too: no degree or micro sign, whatever the
// part (a tantalum part's values are in microfarads and microohms).
TEST_F(Touchstone, EveryByteIsAscii) {
  Tantalum(1);
  ASSERT_TRUE(CalculateAllPieces());
  for (auto write : {WriteZ1p, WriteS2pSeries, WriteS2pShunt}) {
    write();
    const std::string text = vb::ReadAllText(FilePath);
    for (const char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << FilePath;
    EXPECT_NE(text.find("uF"), std::string::npos) << text.substr(0, 400);
  }
}

// The common Python reader of the format reads our two-port files, and what it reads is the
// slot's own impedance as a series or a shunt element between two Z0 ports.
TEST_F(Touchstone, ScikitRfReadsTheTwoPortFilesAsTheElementsClosedForms) {
  Z0 = 50;
  for (const bool series : {true, false}) {
    SCOPED_TRACE(series ? "series" : "shunt");
    SeriesMode = series ? vb::True : vb::False;
    ASSERT_TRUE(CalculateAllPieces());
    WriteS2pShunt();
    const ToolResult read = RunTool({"/usr/bin/python3",
                                     std::string(LUNOR_SOURCE_DIR) + "/tests/support/read_s2p.py",
                                     FilePath});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    std::istringstream rows(read.output);
    rows.imbue(std::locale::classic());
    vb::Integer i = 0;
    for (double f, s11r, s11i, s21r, s21i; rows >> f >> s11r >> s11i >> s21r >> s21i; ++i) {
      ASSERT_LE(i, LastPt);
      EXPECT_NEAR(f / Freq(i), 1.0, 1e-4);
      const std::complex<double> z(EsrCurve(1, i), XCurve(1, i));
      const double z0 = Z0;
      const std::complex<double> s11 = series ? z / (z + 2.0 * z0) : -z0 / (z0 + 2.0 * z);
      const std::complex<double> s21 = series ? 2.0 * z0 / (z + 2.0 * z0) : 2.0 * z / (z0 + 2.0 * z);
      // The file keeps five significant digits of dB and degrees.
      EXPECT_NEAR(std::abs(std::complex<double>(s11r, s11i) - s11), 0.0, 1e-3 * std::abs(s11) + 1e-6)
          << f << " Hz";
      EXPECT_NEAR(std::abs(std::complex<double>(s21r, s21i) - s21), 0.0, 1e-3 * std::abs(s21) + 1e-6)
          << f << " Hz";
    }
    EXPECT_EQ(i, LastPt + 1) << read.output.substr(0, 300);
  }
}

TEST_F(Touchstone, SingleFrequencyGivesOneRow) {
  NetListMode = vb::True;
  FixedFreq = 1e6f;
  ASSERT_TRUE(CalculateAllPieces());
  WriteS2pSeries();
  EXPECT_EQ(Rows(FilePath).size(), 1u);
  WriteZ1p();
  EXPECT_EQ(Rows(FilePath).size(), 1u);
}

TEST_F(Touchstone, AFolderThatDoesNotExistIsReportedAndNothingStaysOpen) {
  ASSERT_TRUE(CalculateAllPieces());
  OutFolder = (dir_ / "missing" / "deeper").string();
  EXPECT_THROW(WriteZ1p(), vb::Error);
  OutFolder = dir_.string();
  WriteZ1p();  // file 1 is free again
  EXPECT_TRUE(fs::exists(FilePath));
}

}  // namespace
}  // namespace lunor
