#pragma once
// The ripple plots and the ripple table on a known part: slot 1 a 100 nF X7R chip at 25 °C with
// a sweep written directly (1 kHz .. 1 MHz, 10 points a decade, ESR 0.1 ohm, the reactance of
// 1 µF), ripple-table columns written directly where a test needs known currents, and readers
// of the boxes and circles the painters record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Ripple.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {

// A filled or outlined rectangle in plot units, its corners ordered (x1 < x2, y1 < y2).
struct Box {
  double x1, y1, x2, y2;
  vb::Long color, fillColor;
  vb::Integer fillStyle;
};

inline std::vector<Box> Boxes(const vb::PictureBox& pic) {
  std::vector<Box> out;
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind != vb::DrawKind::Box) continue;
    const double xa = pic.FromTwipsX(item.x1), xb = pic.FromTwipsX(item.x2);
    const double ya = pic.FromTwipsY(item.y1), yb = pic.FromTwipsY(item.y2);
    out.push_back({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb),
                   item.color, item.fillColor, item.fillStyle});
  }
  return out;
}

struct Ring {
  double x, y, radius;
  vb::Long color;
};

inline std::vector<Ring> Circles(const vb::PictureBox& pic) {
  std::vector<Ring> out;
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind != vb::DrawKind::Circle) continue;
    out.push_back({pic.FromTwipsX(item.x1), pic.FromTwipsY(item.y1),
                   pic.LengthFromTwipsX(item.x2), item.color});
  }
  return out;
}

inline const Text* FindText(const vb::PictureBox& pic, const std::string& text) {
  static std::vector<Text> kept;
  kept = Texts(pic);
  for (const Text& t : kept) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

// The bottom edge of a printed text, in plot units (NaN when it was not printed).
inline double TextBottom(const vb::PictureBox& pic, const std::string& text) {
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind == vb::DrawKind::Text && item.text == text) {
      return pic.FromTwipsY(item.y1 + item.y2);
    }
  }
  return std::nan("");
}

// The right edge of a printed text, in plot units (NaN when it was not printed).
inline double TextRight(const vb::PictureBox& pic, const std::string& text) {
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind == vb::DrawKind::Text && item.text == text) {
      return pic.FromTwipsX(item.x1 + item.x2);
    }
  }
  return std::nan("");
}

// A person types into a box of the ripple table and leaves it (the focus moves to "&Quit").
inline void EnterInto(vb::ComboBox& box, const std::string& text) {
  box.SetFocus();
  box.UserSetText(text);
  frmGraph().cmdQuitRip.SetFocus();
}
// Row i of the ripple table: its frequency, then its current.
inline void EnterRippleRow(vb::Integer i, const std::string& frequency, const std::string& current) {
  EnterInto(frmGraph().cmbF(i), frequency);
  EnterInto(frmGraph().cmbI(i), current);
}

class RippleGraphTest : public GraphTest {
protected:
  void SetUp() override {
    GraphTest::SetUp();
    CeramicPart(1, "C0805C104K5RAC", 1e5f);
    TRiseAllowed(1) = 20;
    BiasV(1) = 0;
    PieceCount = 1;
    MultiPlotMode = 0;
    PcSel = 1;
    Pc = 1;
    InitDeltaTList();
    Sweep();
  }

  // ESR 0.1 ohm and the reactance of 1 µF over 1 kHz .. 1 MHz, 10 points a decade.
  static void Sweep() {
    PtsPerDecade = 10;
    Fstart = 1e3f;
    Fstop = 1e6f;
    LastPt = 30;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      Freq(i) = static_cast<vb::Single>(std::pow(10.0, 3 + i / 10.0));
      EsrCurve(1, i) = 0.1f;
      XCurve(1, i) = static_cast<vb::Single>(-1 / (2 * M_PI * Freq(i) * 1e-6));
      ZMag(1, i) = static_cast<vb::Single>(std::hypot(EsrCurve(1, i), XCurve(1, i)));
    }
  }

  // Column e of the ripple table: the current growing with the square root of the rise
  // (I = scale · √ΔT, power ∝ I²) through row `last`, then zeros and the stop code; RipMin and
  // RipMax widened to hold it.
  static void Column(long e, double scale, long last = 42, vb::Single code = 0) {
    for (long j = 0; j <= 46; ++j) RipTbl(j, e) = 0;
    for (long j = 1; j <= last; ++j) {
      RipTbl(j, e) = static_cast<vb::Single>(scale * std::sqrt(DeltaTList(j)));
      RipMin = std::min(RipMin, RipTbl(j, e));
      RipMax = std::max(RipMax, RipTbl(j, e));
      RipTbl(0, e) = std::max(RipTbl(0, e), RipTbl(j, e));
    }
    RipTbl(46, e) = code;
  }
  static void EmptyTable() {
    for (long e = 0; e <= 10; ++e) {
      for (long j = 0; j <= 46; ++j) RipTbl(j, e) = 0;
    }
    RipMin = 99999;
    RipMax = -9999;
  }
};

}  // namespace lunor::graphtest
