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
#include "support/slots.h"

namespace lunor::graphtest {

using testing::CeramicPart;
using testing::SlotColor;

constexpr vb::Long kGrey = 0xC0C0C0;
constexpr vb::Long kLightGreen = 0xC0FFC0;
constexpr vb::Long kRed = 0xFF;
constexpr vb::Long kBlue = 0xFF0000;
constexpr vb::Long kTickGrey = 0xE0E0E0;

// Curves of slots 1..count written directly: a series R-L-C of (10 nF times the slot) with
// 1 nH and 50 mOhm over 1 kHz .. 1 GHz at 10 points per decade, actual capacitance and
// inductance twice the series values, and axis limits that hold them.
inline void SyntheticCurves(vb::Integer count) {
  testing::WriteCurves({count, 10, [](vb::Integer p) { return 1e-8 * p; }, 0.05, 2,
                        {-2, -2, -10, -10, -2, -1}, {5, 5, -5, -7, 2, 4}});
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
  void SetUp() override { testing::GraphStart(); }
  void TearDown() override { vb::UnloadAll(); }

  // Slots 1..n filled with ceramic parts of 10, 100, 1000 ... nF, several parts compared.
  void CeramicSlots(vb::Integer n) {
    for (vb::Integer p = 1; p <= n; ++p) {
      CeramicPart(p, "C0805C" + std::to_string(p) + "03K5RAC",
                  static_cast<vb::Single>(1e4 * std::pow(10.0, p - 1)));
    }
    PieceCount = n;
    MultiPlotMode = n > 1 ? kMultiParts : 0;
  }

  frmGraphForm& graph() { return frmGraph(); }
  vb::PictureBox& pic() { return frmGraph().pctPlot; }

  vb::ScopedHost host_;
};

}  // namespace lunor::graphtest
