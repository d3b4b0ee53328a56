#pragma once
// Printed pages read back in the page units of the scale the print command gave them: the
// texts with their places, fonts and colours, and the lines. The parts are calculated and drawn
// on the graph window first, as a person sees them before printing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/canvas/Printer.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {

// A page scale, (left, top)-(right, bottom) as the print command set it.
struct PageScale {
  double left, top, right, bottom;
};

inline constexpr PageScale kLandscape{-650, 1150, 1550, -200};
inline constexpr PageScale kPortrait{-650, 2400, 1550, -200};

struct PageText {
  std::string text;
  double x, y, width;  // top left corner and width, page units
  vb::Long color;
  double size;
  bool bold;
};

class PrintedPage {
public:
  PrintedPage(const vb::PrintPage& page, PageScale scale) : page_(page), s_(scale) {}

  double X(double twips) const { return s_.left + twips * (s_.right - s_.left) / page_.widthTwips; }
  double Y(double twips) const { return s_.top + twips * (s_.bottom - s_.top) / page_.heightTwips; }
  double Width(double twips) const { return twips * (s_.right - s_.left) / page_.widthTwips; }

  std::vector<PageText> Texts() const {
    std::vector<PageText> out;
    for (const vb::DrawItem& item : page_.items) {
      if (item.kind != vb::DrawKind::Text) continue;
      out.push_back({item.text, X(item.x1), Y(item.y1), Width(item.x2), item.color,
                     item.font.size, item.font.bold});
    }
    return out;
  }
  std::vector<Seg> Lines() const {
    std::vector<Seg> out;
    for (const vb::DrawItem& item : page_.items) {
      if (item.kind != vb::DrawKind::Line) continue;
      out.push_back({X(item.x1), Y(item.y1), X(item.x2), Y(item.y2), item.color, item.drawWidth});
    }
    return out;
  }
  // The first text that is, or (with whole = false) that begins with, `text`.
  std::optional<PageText> Find(const std::string& text, bool whole = true) const {
    for (const PageText& t : Texts()) {
      if (whole ? t.text == text : t.text.rfind(text, 0) == 0) return t;
    }
    return std::nullopt;
  }
  bool HasText(const std::string& text) const { return Find(text).has_value(); }
  // The text printed on the same line right after `text` (a value after its name).
  std::string After(const std::string& text) const {
    const std::vector<PageText> all = Texts();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
      if (all[i].text == text) return all[i + 1].text;
    }
    return "";
  }
  bool HasLine(double x1, double y1, double x2, double y2, double tolerance = 0.5) const {
    for (const Seg& s : Lines()) {
      const bool forward = std::fabs(s.x1 - x1) < tolerance && std::fabs(s.y1 - y1) < tolerance &&
                           std::fabs(s.x2 - x2) < tolerance && std::fabs(s.y2 - y2) < tolerance;
      const bool backward = std::fabs(s.x1 - x2) < tolerance && std::fabs(s.y1 - y2) < tolerance &&
                            std::fabs(s.x2 - x1) < tolerance && std::fabs(s.y2 - y1) < tolerance;
      if (forward || backward) return true;
    }
    return false;
  }
  // The plot box as a closed rectangle of black lines.
  bool HasBox(double left, double top, double right, double bottom) const {
    return HasLine(left, top, left, bottom) && HasLine(left, bottom, right, bottom) &&
           HasLine(right, bottom, right, top) && HasLine(right, top, left, top);
  }
  const vb::PrintPage& Page() const { return page_; }

private:
  const vb::PrintPage& page_;
  PageScale s_;
};

class PrintTest : public GraphTest {
protected:
  void SetUp() override {
    GraphTest::SetUp();
    PrintLandscape = vb::True;
    vb::ThePrinter().KillDoc();
    vb::ThePrinter().ScaleDefault();
  }

  // Parts of the given families in slots 1..n (part numbers told apart), calculated and drawn
  // as `plotType` with the read-out on, slot `selected` highlighted.
  void Plot(std::vector<testing::Family> families, const std::string& plotType = "ZR",
            vb::Integer selected = 1) {
    const auto n = static_cast<vb::Integer>(families.size());
    for (vb::Integer p = 1; p <= n; ++p) {
      testing::Fill(families[static_cast<std::size_t>(p - 1)], p);
      if (n > 1) PN(p) += std::to_string(p);
    }
    PieceCount = n;
    PcSel = Pc = selected;
    MultiPlotMode = n > 1 ? kMultiParts : 0;
    FamilyMask = 0;
    graph().mnuMonFreq.SetChecked(true);
    ASSERT_TRUE(CalculateAllPieces());
    PlotType = plotType;
    RedrawGraph();
  }

  // The cursor at point i, and the screen's read-out recomputed there.
  void CursorAt(vb::Integer i) {
    CursorX = static_cast<vb::Single>(i) / LastPt * 1400;
    CondChanged = vb::False;
    graph().MouseTest();
  }

  // The one page of the last printed job (an empty page, and a failure, when none was printed).
  PrintedPage LastPage(PageScale scale) const {
    static const vb::PrintPage none;
    if (host_.PrintedJobs().empty()) {
      ADD_FAILURE() << "nothing was printed";
      return PrintedPage(none, scale);
    }
    const vb::PrintJob& job = host_.PrintedJobs().back();
    EXPECT_EQ(job.pages.size(), 1u);
    return PrintedPage(job.pages.front(), scale);
  }

  static std::string Footer() { return CompanyText + " - " + VersionText; }
};

}  // namespace lunor::graphtest
