// The zone captions of the combined ripple plot read whole: none lies under the legend frame of
// the currents, none runs into another, and no band is drawn over one after it was printed;
// with one row in the legend and with ten, for a cool and a warm ambient temperature.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "plotting/ripple_graph_fixture.h"

namespace lunor::graphtest {
namespace {

// A rectangle in the picture's twips (y downward).
struct Rect {
  double left, top, right, bottom;
  bool Meets(const Rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

bool IsZoneCaption(const std::string& text) {
  for (const char* start : {"Specified Power", "Safe Zone", " / Safe Zone", "Gradual Warm-up",
                            "Not Recommended", "Out of Spec"}) {
    if (text.rfind(start, 0) == 0) return true;
  }
  return false;
}

class ZoneCaptionsRoomTest : public RippleGraphTest {};

TEST_F(ZoneCaptionsRoomTest, TheCombinedPlotsCaptionsStandClearOfTheLegendAndOfEachOther) {
  AppPath = "/nonexistent-lunor-folder/";
  frmGraphForm& g = graph();
  g.mnuMonFreq.SetChecked(true);
  LayOutGraphWindow();
  const char* const frequencies[] = {"1.5 kHz", "2.5 kHz", "4.5 kHz", "7.5 kHz", "15 kHz",
                                     "25 kHz",  "45 kHz",  "75 kHz",  "150 kHz", "250 kHz"};
  for (const vb::Integer ambient : {25, 60}) {
    for (const int rows : {1, 10}) {
      SCOPED_TRACE(std::to_string(ambient) + " degC, " + std::to_string(rows) + " rows");
      TempC(1) = ambient;
      PlotType = "ZR";
      DrawFrequencyGraph();
      g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
      ASSERT_TRUE(g.fmeIRip.Visible());
      for (vb::Integer i = 0; i < 10; ++i) {
        EnterRippleRow(i, i < rows ? frequencies[i] : "", i < rows ? "100 mA" : "");
      }
      g.cmdContRip.UserClick();
      ASSERT_TRUE(g.fmeCurr.Visible());
      const vb::PictureBox& pic = g.pctPlot;
      const Rect legend{g.fmeCurr.Left() - pic.Left(), g.fmeCurr.Top() - pic.Top(),
                        g.fmeCurr.Left() + g.fmeCurr.Width() - pic.Left(),
                        g.fmeCurr.Top() + g.fmeCurr.Height() - pic.Top()};
      const std::vector<vb::DrawItem>& items = pic.Items();
      int captions = 0;
      for (std::size_t k = 0; k < items.size(); ++k) {
        const vb::DrawItem& item = items[k];
        if (item.kind != vb::DrawKind::Text || !IsZoneCaption(item.text)) continue;
        ++captions;
        const Rect shown{item.x1, item.y1, item.x1 + item.x2, item.y1 + item.y2};
        EXPECT_FALSE(shown.Meets(legend)) << "\"" << item.text << "\" lies under the legend";
        for (std::size_t j = 0; j < items.size(); ++j) {
          const vb::DrawItem& other = items[j];
          if (j == k || other.text.empty()) continue;
          if (other.kind == vb::DrawKind::Text) {
            const Rect rect{other.x1, other.y1, other.x1 + other.x2, other.y1 + other.y2};
            EXPECT_FALSE(shown.Meets(rect))
                << "\"" << item.text << "\" runs into \"" << other.text << "\"";
          }
        }
        // A band drawn later would hatch over it.
        for (std::size_t j = k + 1; j < items.size(); ++j) {
          const vb::DrawItem& band = items[j];
          if (band.kind != vb::DrawKind::Box || band.fillStyle == vb::vbFSTransparent) continue;
          const Rect rect{std::min(band.x1, band.x2), std::min(band.y1, band.y2),
                          std::max(band.x1, band.x2), std::max(band.y1, band.y2)};
          EXPECT_FALSE(shown.Meets(rect)) << "a band is drawn over \"" << item.text << "\"";
        }
      }
      EXPECT_GE(captions, 3);
    }
  }
}

// Each zone band of the combined plot carries one caption, and each caption reads on its band:
// it stands on a patch of the picture's own white, drawn over every hatching and grid line
// under it, and only the curves are drawn over it afterwards. For the usual margins (the
// not-recommended limit is the out-of-spec band's own), a cold ambient (the not-recommended
// band reaches the top), a warm one, and one so hot that the specified power is cut.
TEST_F(ZoneCaptionsRoomTest, EachBandOfTheCombinedPlotHasOneCaptionThatReadsOnIt) {
  AppPath = "/nonexistent-lunor-folder/";
  frmGraphForm& g = graph();
  g.mnuMonFreq.SetChecked(true);
  LayOutGraphWindow();
  const vb::PictureBox& pic = g.pctPlot;
  const auto rectOf = [](const vb::DrawItem& item) {
    if (item.kind == vb::DrawKind::Text) {
      return Rect{item.x1, item.y1, item.x1 + item.x2, item.y1 + item.y2};
    }
    return Rect{std::min(item.x1, item.x2), std::min(item.y1, item.y2),
                std::max(item.x1, item.x2), std::max(item.y1, item.y2)};
  };
  for (const vb::Integer ambient : {25, -55, 60, 110}) {
    SCOPED_TRACE(std::to_string(ambient) + " degC");
    TempC(1) = ambient;
    PlotType = "ZR";
    DrawFrequencyGraph();
    g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
    ASSERT_TRUE(g.fmeIRip.Visible());
    EnterRippleRow(0, "100 kHz", "100 mA");
    g.cmdContRip.UserClick();
    ASSERT_EQ(PlotType, "iRipple");
    const std::vector<vb::DrawItem>& items = pic.Items();
    std::vector<std::size_t> captions, bands;
    for (std::size_t k = 0; k < items.size(); ++k) {
      const vb::DrawItem& item = items[k];
      if (item.kind == vb::DrawKind::Text && IsZoneCaption(item.text)) captions.push_back(k);
      if (item.kind == vb::DrawKind::Box && item.fillStyle == vb::vbUpwardDiagonal) {
        bands.push_back(k);
      }
    }
    ASSERT_FALSE(bands.empty());
    for (const std::size_t band : bands) {
      const Rect area = rectOf(items[band]);
      std::vector<std::string> on;
      for (const std::size_t k : captions) {
        const Rect text = rectOf(items[k]);
        const double middle = (text.top + text.bottom) / 2;
        if (middle > area.top && middle < area.bottom) on.push_back(items[k].text);
      }
      EXPECT_EQ(on.size(), 1u) << "the band from " << area.top << " to " << area.bottom
                               << " has " << ::testing::PrintToString(on);
    }
    for (const std::size_t k : captions) {
      const vb::DrawItem& caption = items[k];
      const Rect text = rectOf(caption);
      SCOPED_TRACE(caption.text);
      EXPECT_NE(caption.color, pic.BackColor());
      // The last thing under the letters is a patch of white that holds them whole.
      std::size_t patch = k;
      for (std::size_t j = k; j-- > 0;) {
        if (rectOf(items[j]).Meets(text)) {
          patch = j;
          break;
        }
      }
      ASSERT_LT(patch, k) << "nothing under the caption";
      const vb::DrawItem& under = items[patch];
      const Rect back = rectOf(under);
      EXPECT_TRUE(under.kind == vb::DrawKind::Box && under.fillStyle == vb::vbFSSolid &&
                  under.fillColor == pic.BackColor())
          << "the caption is printed over what lies there";
      EXPECT_TRUE(back.left <= text.left && back.right >= text.right && back.top <= text.top &&
                  back.bottom >= text.bottom)
          << "the patch does not hold the caption whole";
      // Afterwards only the curves (twice as wide as the grid, a circle where one stops) may
      // cross it.
      for (std::size_t j = k + 1; j < items.size(); ++j) {
        const vb::DrawItem& later = items[j];
        if (!rectOf(later).Meets(text)) continue;
        EXPECT_TRUE((later.kind == vb::DrawKind::Line || later.kind == vb::DrawKind::Circle) &&
                    later.drawWidth == 2)
            << "drawn over the caption later: a " << static_cast<int>(later.kind) << " "
            << later.text;
      }
    }
  }
}

}  // namespace
}  // namespace lunor::graphtest
