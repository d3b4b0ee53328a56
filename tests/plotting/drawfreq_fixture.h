#pragma once
// Program state for the graph window and its painters: the start values the graph relies on,
// parts placed in slots as the part windows place them, curves written directly for painter
// tests, and readers of the picture's display list in plot units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "platform/canvas/Canvas.h"
#include "platform/forms/Form.h"
#include "platform/host/HeadlessHost.h"

namespace lunor::graphtest {

// Line colours the tests tell the slots apart by (none is a grid, label or highlight colour).
inline vb::Long SlotColor(vb::Integer p) { return 0x100000 + p; }

constexpr vb::Long kGrey = 0xC0C0C0;
constexpr vb::Long kLightGreen = 0xC0FFC0;
constexpr vb::Long kRed = 0xFF;
constexpr vb::Long kBlue = 0xFF0000;

// A ceramic chip as the ceramic window fills its slot: an X7R (or C0G) part of capPF.
inline void CeramicPart(vb::Integer p, const std::string& pn, vb::Single capPF,
                        bool c0g = false) {
  PN(p) = pn;
  CapType(p) = "C";
  DielCode(p) = c0g ? "G" : "R";
  Diel(p) = c0g ? "C0G" : "X7R";
  CapPF(p) = capPF;
  AuxCapPF(p) = 1e3f;
  MinESR(p) = 0.01f;
  ESL(p) = 0.5f;
  CTT(p) = 100;
  LeakR(p) = 1e9f;
  MaxTemp(p) = 125;
  RatedV(p) = 50;
  VoltLimit(p) = 50;
  CapV20(p) = 50;
  TempC(p) = 25;
  PcMultiple(p) = 1;
}

// Curves of slots 1..count written directly: a series R-L-C of (10 nF times the slot) with
// 1 nH and 50 mOhm over 1 kHz .. 1 GHz at 10 points per decade, actual capacitance and
// inductance twice the series values, and axis limits that hold them.
inline void SyntheticCurves(vb::Integer count) {
  Fstart = 1e3f;
  Fstop = 1e9f;
  PtsPerDecade = 10;
  LastPt = 60;
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    Freq(i) = static_cast<vb::Single>(std::pow(10.0, 3 + i / 10.0));
  }
  for (vb::Integer p = 1; p <= count; ++p) {
    const double C = 1e-8 * p, L = 1e-9, R = 0.05;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const double w = 2 * M_PI * Freq(i);
      const double X = w * L - 1 / (w * C);
      ZMag(p, i) = static_cast<vb::Single>(std::hypot(R, X));
      EsrCurve(p, i) = static_cast<vb::Single>(R);
      CMeasCurve(p, i) = static_cast<vb::Single>(X < 0 ? -1 / (w * X) : 0);
      LMeasCurve(p, i) = static_cast<vb::Single>(X > 0 ? X / w : 0);
      CActCurve(p, i) = static_cast<vb::Single>(2 * C);
      LActCurve(p, i) = static_cast<vb::Single>(2 * L);
      ImaxCurve(p, i) = static_cast<vb::Single>(0.1 * std::sqrt(Freq(i) / 1e3));
      VmaxCurve(p, i) = ImaxCurve(p, i) * ZMag(p, i);
    }
  }
  const vb::Integer lo[] = {-2, -2, -10, -10, -2, -1};
  const vb::Integer hi[] = {5, 5, -5, -7, 2, 4};
  for (int k = 0; k < 6; ++k) {
    AxisDecLo(k) = lo[k];
    AxisDecHi(k) = hi[k];
  }
}

// A drawn line in plot units.
struct Seg {
  double x1, y1, x2, y2;
  vb::Long color;
  vb::Integer width;
};

// A printed text with its top-left corner in plot units.
struct Text {
  std::string text;
  double x, y;
  vb::Long color;
};

inline std::vector<Seg> Lines(const vb::PictureBox& pic) {
  std::vector<Seg> out;
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind != vb::DrawKind::Line) continue;
    out.push_back({pic.FromTwipsX(item.x1), pic.FromTwipsY(item.y1), pic.FromTwipsX(item.x2),
                   pic.FromTwipsY(item.y2), item.color, item.drawWidth});
  }
  return out;
}

inline std::vector<Seg> LinesOf(const vb::PictureBox& pic, vb::Long color) {
  std::vector<Seg> out;
  for (const Seg& s : Lines(pic)) {
    if (s.color == color) out.push_back(s);
  }
  return out;
}

inline std::vector<Text> Texts(const vb::PictureBox& pic) {
  std::vector<Text> out;
  for (const vb::DrawItem& item : pic.Items()) {
    if (item.kind != vb::DrawKind::Text) continue;
    out.push_back({item.text, pic.FromTwipsX(item.x1), pic.FromTwipsY(item.y1), item.color});
  }
  return out;
}

inline bool HasLine(const vb::PictureBox& pic, double x1, double y1, double x2, double y2,
                    vb::Long color) {
  for (const Seg& s : LinesOf(pic, color)) {
    if (std::fabs(s.x1 - x1) < 0.5 && std::fabs(s.y1 - y1) < 0.5 && std::fabs(s.x2 - x2) < 0.5 &&
        std::fabs(s.y2 - y2) < 0.5) {
      return true;
    }
  }
  return false;
}

// The program state after start-up, as far as the graph uses it, with a scripted host.
class GraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    vb::UnloadAll();
    ResetProgramState();
    Pi = static_cast<vb::Single>(4 * std::atan(1.0));
    Z0 = 50;
    TRise = 20;
    DefTempC = 25;
    GridMask = 15;
    PtsPerDecade = 50;
    FstartC0GHi = 1000;
    FstopC0GHi = 1e9;
    FstartC0GLo = 1e5;
    FstopC0GLo = 1e10;
    FstartCer = 1000;
    FstopCer = 1e8;
    FstartFilm = 100;
    FstopFilm = 1e7;
    FstartTa = 100;
    FstopTa = 1e7;
    TempRangeHi = 125;
    TempRangeLo = -55;
    VersionText = "Version 1.0.0 ";
    CompanyText = "LUNOR";
    for (vb::Integer p = 0; p <= 11; ++p) {
      PcMultiple(p) = 1;
      PlotColors(p) = SlotColor(p);
    }
    PN(0) = "Combined";
    PieceCount = 1;
    Pc = 1;
    PcSel = 1;
    // Start-up creates the graph's dialogs before any part is chosen.
    frmPlots();
  }
  void TearDown() override { vb::UnloadAll(); }

  // Slots 1..n filled with ceramic parts of 10, 100, 1000 ... nF, several parts compared.
  void CeramicSlots(vb::Integer n) {
    for (vb::Integer p = 1; p <= n; ++p) {
      CeramicPart(p, "C0805C" + std::to_string(p) + "03K5RAC",
                  static_cast<vb::Single>(1e4 * std::pow(10.0, p - 1)));
    }
    PieceCount = n;
    MultiPlotMode = n > 1 ? 1 : 0;
  }

  frmGraphForm& graph() { return frmGraph(); }
  vb::PictureBox& pic() { return frmGraph().pctPlot; }

  vb::ScopedHost host_;
};

}  // namespace lunor::graphtest
