#pragma once
// The curve export under test: known curves in three slots and the combined slot, the export
// window set up as the graph's "&Export Ascii" leaves it, a folder of the test's own, and an
// independent reader of the written files (lines split at CR LF, fields split at the separator
// or cut at the field width, numbers read with from_chars).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "platform/files/TextFile.h"
#include "platform/host/HeadlessHost.h"
#include "support/slots.h"
#include "support/temp_folder.h"

namespace lunor::exporttest {

namespace fs = std::filesystem;
using vb::Integer;
using vb::Long;
using vb::Single;

// The export settings as start-up gives them.
inline void AsciiStartDefaults() {
  AsciiDelim = "\xFE";
  AsciiDelimOpt = 2;
  AsciiDir = "";
  AsciiFileType = 1;
  AsciiStepOpt = 0;
  AsciiHeaderBits = 31;
  AsciiFieldLen = 11;
  AsciiSaveMode = 16;
  AsciiElemBits = 295;
  AsciiSRRow = vb::False;
  CmdAsciiMask = 7;
}

constexpr double kTwoPi = 2 * M_PI;

// The point where slot p's reactance turns from capacitive to inductive lies between points
// Crossing(p) and Crossing(p) + 1.
inline Integer Crossing(Integer p) { return static_cast<Integer>(15 + 5 * p); }

// Slots 0..slots with curves of known values over 100 Hz .. 10 kHz at 20 points per decade
// (41 points); every curve differs from every other, so a value in the wrong column shows.
inline void KnownCurves(Integer slots) {
  PtsPerDecade = 20;
  LastPt = 40;
  TimePts = LastPt;
  for (Integer i = 0; i <= LastPt; ++i) Freq(i) = static_cast<Single>(std::pow(10.0, 2 + i / 20.0));
  for (Integer p = 0; p <= slots; ++p) {
    for (Integer i = 0; i <= LastPt; ++i) {
      const double w = kTwoPi * Freq(i);
      const double X = (i - Crossing(p) - 0.5) * 0.75;
      ZMag(p, i) = static_cast<Single>(10 * (p + 1) + 0.25 * i);
      EsrCurve(p, i) = static_cast<Single>(0.5 + 0.01 * p + 0.001 * i);
      XCurve(p, i) = static_cast<Single>(X);
      if (p == 0) {
        // The combined slot keeps what its reactance gives, either way round.
        CMeasCurve(p, i) = static_cast<Single>(X < 0 ? -1 / (w * X) : X / w);
        LMeasCurve(p, i) = 0;
      } else {
        CMeasCurve(p, i) = static_cast<Single>(X < 0 ? -1 / (w * X) : 0);
        LMeasCurve(p, i) = static_cast<Single>(X > 0 ? X / w : 0);
      }
      CActCurve(p, i) = static_cast<Single>(1e-7 * (p + 1) * (1 + 0.01 * i));
      RfCurve(p, i) = static_cast<Single>(0.4 + 0.01 * p + 0.001 * i);
      ImaxCurve(p, i) = static_cast<Single>(0.1 * (p + 1) + 0.01 * i);
      VmaxCurve(p, i) = static_cast<Single>(2 + p + 0.1 * i);
      S11dBCurve(p, i) = static_cast<Single>(-0.1 * (i + 1) - p);
      S11DegCurve(p, i) = static_cast<Single>(-1.5 * i + p);
      S21dBCurve(p, i) = static_cast<Single>(-20 - 0.5 * i - p);
      S21DegCurve(p, i) = static_cast<Single>(80 - i + p);
      BCurve(p, i) = static_cast<Single>(0.001 * (i + 1) * (p + 1));
      GCurve(p, i) = static_cast<Single>(0.002 * (i + 1) + p * 1e-4);
      DvCurve(p, i) = static_cast<Single>(0.05 * (i + 1) * (p + 1));
    }
    // A model behind the curves that a netlist could hold, as a calculation leaves one.
    CapPF(p) = static_cast<Single>(1e5 * (p + 1));
    AuxCapPF(p) = CapPF(p) / 50;
    LeakR(p) = 1e9f;
    LeakRTemp(p) = LeakR(p);
    MinESR(p) = 0.05f;
    ESL(p) = 0.5f;
    const Integer c = Crossing(p);
    SRF(p) = static_cast<Single>(std::sqrt(static_cast<double>(Freq(c)) * Freq(c + 1)));
    ZatSR(p) = static_cast<Single>(0.5 + 0.01 * p);
    ImaxAtSR(p) = static_cast<Single>(0.2 * (p + 1));
  }
}

// ---- The independent reader --------------------------------------------------------------

inline std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file; every line must end with CR LF.
inline std::vector<std::string> LinesOf(const fs::path& path) {
  const std::string bytes = Bytes(path);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF at the end of " << path;
      break;
    }
    const std::string line = bytes.substr(at, end - at);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line break: " << line;
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

inline std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A number field: blanks around it allowed; empty gives nothing. ".5" reads as 0.5.
inline std::optional<double> Number(const std::string& field) {
  std::string s = Trimmed(field);
  if (s.empty()) return std::nullopt;
  if (s[0] == '.') s = "0" + s;
  if (s.size() > 1 && s[0] == '-' && s[1] == '.') s = "-0" + s.substr(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(ec == std::errc() && end == s.data() + s.size()) << "not a number: [" << field << "]";
  return v;
}

// How the fields of a line are told apart: a separator, or a field width.
struct Form {
  std::string delim;  // empty for fixed fields
  int width = 0;
};

inline std::vector<std::string> Fields(const std::string& line, const Form& form) {
  std::vector<std::string> fields;
  if (form.delim.empty()) {
    EXPECT_EQ(line.size() % form.width, 0u) << "a row that is not whole fields: [" << line << "]";
    for (std::size_t at = 0; at < line.size(); at += form.width) {
      fields.push_back(line.substr(at, form.width));
    }
    return fields;
  }
  std::size_t at = 0;
  for (;;) {
    const std::size_t next = line.find(form.delim, at);
    fields.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + form.delim.size();
  }
  return fields;
}

// One block of an export file: the title line before it, its "<DATA>" line, its rows and
// whether "<END>" closed it.
struct Block {
  std::vector<std::string> titles;
  std::string dataLine;
  std::vector<std::vector<std::optional<double>>> rows;
  bool ended = false;
};

struct ExportFile {
  std::vector<std::string> headers;  // the lines before the first title line or block
  std::vector<Block> blocks;
};

// Reads a file: header lines, then per block an optional title line, "<DATA>", rows, "<END>".
inline ExportFile ReadExport(const fs::path& path, const Form& form) {
  ExportFile file;
  std::vector<std::string> titles;
  Block* open = nullptr;
  bool started = false;
  for (const std::string& line : LinesOf(path)) {
    if (line.rfind("Freq(Hz)", 0) == 0 || line.rfind("Time(S)", 0) == 0) {
      started = true;
      titles.clear();
      // A fixed-field title line may end with the field length, unpadded.
      std::string fields = line;
      const std::size_t len = form.delim.empty() ? line.rfind("[Len=") : std::string::npos;
      if (len != std::string::npos) fields = line.substr(0, len);
      for (const std::string& t : Fields(fields, form)) titles.push_back(Trimmed(t));
      if (len != std::string::npos) titles.push_back(line.substr(len));
      if (open) open = nullptr;
    } else if (line.rfind("<DATA>", 0) == 0) {
      started = true;
      file.blocks.push_back({titles, line, {}, false});
      open = &file.blocks.back();
    } else if (line == "<END>") {
      EXPECT_NE(open, nullptr) << "<END> without <DATA>";
      if (open) open->ended = true;
      open = nullptr;
    } else if (!started) {
      file.headers.push_back(line);
    } else {
      if (!open) {  // rows without block lines
        file.blocks.push_back({titles, "", {}, false});
        open = &file.blocks.back();
      }
      std::vector<std::optional<double>> row;
      for (const std::string& f : Fields(line, form)) row.push_back(Number(f));
      open->rows.push_back(row);
    }
  }
  return file;
}

// ---- What the rows should hold -----------------------------------------------------------

// One data column: an element box of a slot, and for the S-parameter boxes the magnitude (0)
// or the angle (1).
struct Column {
  Integer slot;
  Integer box;
  int part = 0;
};

inline std::vector<Column> ColumnsOf(const std::vector<Integer>& slots,
                                     const std::vector<Integer>& boxes, bool byElement) {
  std::vector<Column> columns;
  const auto add = [&](Integer p, Integer box) {
    columns.push_back({p, box, 0});
    if (box == 11 || box == 12) columns.push_back({p, box, 1});
  };
  if (byElement) {
    for (Integer box : boxes)
      for (Integer p : slots) add(p, box);
  } else {
    for (Integer p : slots)
      for (Integer box : boxes) add(p, box);
  }
  return columns;
}

// The value of a column at frequency point i, as the curves hold it; nothing for an empty
// field.
inline std::optional<double> Expected(const Column& c, Integer i) {
  const Integer p = c.slot;
  const double R = EsrCurve(p, i), X = XCurve(p, i), w = kTwoPi * Freq(i);
  const double inductance = X > 0 ? X / w : 0;
  switch (c.box) {
    case 0: return ZMag(p, i);
    case 1: return R;
    case 2: return X;
    case 3: return std::atan(X / R) * 180 / M_PI;
    case 4: return std::atan(X / R);
    case 5: return X < 0 ? -1 / (w * X) : 0;
    case 6: return CActCurve(p, i);
    case 7: return inductance;
    case 8: return X > 0 ? std::optional<double>(inductance) : std::nullopt;
    case 9: return ImaxCurve(p, i);
    case 10: return VmaxCurve(p, i);
    case 11: return c.part == 0 ? S11dBCurve(p, i) : S11DegCurve(p, i);
    case 12: return c.part == 0 ? S21dBCurve(p, i) : S21DegCurve(p, i);
    case 13: return BCurve(p, i);
    case 14: return GCurve(p, i);
    case 15: return 1 / ZMag(p, i);
  }
  return std::nullopt;
}

inline void ExpectNear(const std::optional<double>& got, const std::optional<double>& want,
                       double relative, const std::string& where) {
  ASSERT_EQ(got.has_value(), want.has_value()) << where;
  if (!want) return;
  EXPECT_NEAR(*got, *want, relative * std::fabs(*want) + 1e-30) << where;
}

// ---- The fixture -------------------------------------------------------------------------

class ExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    testing::GraphStart();
    AsciiStartDefaults();
    folder_ = temp_.path();
  }
  void TearDown() override {
    if (!::testing::Test::HasFailure()) {
      EXPECT_TRUE(host_.AllAnswered()) << "a scripted question was not asked";
    }
    vb::UnloadAll();
    vb::CloseAll();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
  }

  // Three parts (slots 1..3) with known curves, and the combined slot when asked for.
  void ThreeParts(bool combined = false) {
    KnownCurves(3);
    PN(1) = "C0805C103K5RAC";
    PN(2) = "C0805C104K5RAC";
    PN(3) = "C0805C105K5RAC";
    for (Integer p = 1; p <= 3; ++p) {
      TempC(p) = 25;
      BiasV(p) = 0;
    }
    PieceCount = 3;
    MultiPlotMode = kMultiParts;
    CombineZ = combined ? vb::True : vb::False;
    PcSel = Pc = 1;
  }

  // A fresh start for the next case of a table: no windows, an empty folder, the start-up
  // export settings and three parts.
  void NextCase(bool combined = false) {
    vb::UnloadAll();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    AsciiStartDefaults();
    ThreeParts(combined);
  }

  frmAsciiForm& ascii() { return frmAscii(); }

  // The window as the graph's "&Export Ascii" opens it, pointed at the test's folder.
  frmAsciiForm& Opened() {
    frmGraph().mnuExportAscii_Click();
    ascii().dirDir.SetPath(folder_.string());
    return ascii();
  }

  // Ticks exactly the given element boxes (disabled ones too), in box order.
  void Elements(const std::vector<Integer>& boxes) {
    for (Integer k = 0; k <= 15; ++k) {
      const bool want = std::find(boxes.begin(), boxes.end(), k) != boxes.end();
      ascii().optEl(k).SetValue(want ? vb::vbChecked : vb::vbUnchecked);
    }
  }

  void Headers(const std::vector<Integer>& boxes) {
    for (Integer k = 0; k <= 5; ++k) {
      const bool want = std::find(boxes.begin(), boxes.end(), k) != boxes.end();
      ascii().chkHeader(k).SetValue(want ? vb::vbChecked : vb::vbUnchecked);
    }
  }

  // Types the name and presses OK.
  void Save(const std::string& name) {
    ascii().txtName.SetText(name);
    ascii().cmdOk.SetValue(true);
  }

  fs::path File(const std::string& name) const { return folder_ / name; }

  vb::ScopedHost host_;
  testsupport::TempFolder temp_{"lunor_export"};
  fs::path folder_;
};

}  // namespace lunor::exporttest
