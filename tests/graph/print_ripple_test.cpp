// The two ripple print commands on calculated parts, read back from the printed page: the page
// in landscape and portrait (scale, plot box, bands inside it, title, conditions, footer), the
// single-frequency read-out (the rise of every plotted frequency at the cursor's current, in its
// curve's colour, the selected one equal to the screen's), the combined plot's table and
// read-out (the screen's texts), the refusals and questions, and a print that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/frmExplain.h"
#include "graph/print_fixture.h"
#include "models/Spice_Ripple.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Plots.h"
#include "plotting/ripple_graph_fixture.h"

namespace lunor::graphtest {
namespace {

using testing::Family;
using vb::Integer;
using vb::Long;
using vb::Single;

constexpr PageScale kRippleLandscape{-650, 1250, 1550, -200};
constexpr const char* kDegC = "\xB0" "C";

class PrintRippleTest : public PrintTest {
protected:
  // Two parts calculated, the second selected (after `then` has changed what the plot holds
  // besides), its single-frequency ripple plot on screen with the cursor at a third of the
  // current axis.
  void SingleOnScreen(const std::function<void()>& then = {}) {
    Plot({Family::Ceramic, Family::Ceramic}, "ZR", 2);
    if (then) then();
    graph().mnuRipplePlot.UserClick();
    ASSERT_EQ(PlotType, "Ripple");
    MouseAtStep(15);
  }
  // The cursor between steps j and j + 1 of the selected frequency's column.
  void MouseAtStep(long j) {
    const long e = RipSel;
    const double amps = std::sqrt(static_cast<double>(RipTbl(j, e)) * RipTbl(j + 1, e));
    graph().pctPlot_MouseMove(0, 0, RippleCurrentX(static_cast<Single>(amps)), 500);
  }

  // Ctrl+F9 with no saved group in the program folder, two rows entered, Continue: the combined
  // plot of the selected part, the cursor at a rise of 30 °C.
  void CombinedOnScreen(const std::function<void()>& then = {}) {
    Plot({Family::Ceramic, Family::Ceramic}, "ZR", 2);
    if (then) then();
    AppPath = "/nonexistent-lunor-folder/";
    graph().KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
    EnterRippleRow(0, "10 kHz", "100 mA");
    EnterRippleRow(1, "100 kHz", "200 mA");
    graph().cmdContRip.UserClick();
    ASSERT_EQ(PlotType, "iRipple");
    graph().pctPlot_MouseMove(0, 0, 700, 300);
  }
  // A column written directly: I = scale · √ΔT through step `last`, then the stop code.
  static void Column(long e, double scale, long last = 42, Single code = 0) {
    for (long j = 0; j <= 46; ++j) RipTbl(j, e) = 0;
    for (long j = 1; j <= last; ++j) {
      RipTbl(j, e) = static_cast<Single>(scale * std::sqrt(DeltaTList(j)));
    }
    RipTbl(kRipStopRow, e) = code;
  }

  // The text printed after `name` on its line, in the colour it was printed in.
  static std::optional<PageText> NextTo(const PrintedPage& page, const std::string& name) {
    const std::vector<PageText> all = page.Texts();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
      if (all[i].text == name) return all[i + 1];
    }
    return std::nullopt;
  }
};

struct RippleCase {
  std::string name;
  bool combined;     // the combined plot on screen
  bool combinedItem; // "Print TempRise v Comb Freqs/Currs"
  bool landscape;
  PageScale scale;
  double boxBottom, titleTop;
  std::string title;
};

TEST_F(PrintRippleTest, BothCommandsPrintTheirPageInEitherOrientation) {
  const std::string single = "Temperature Rise vs. Ripple Current (Constant Freq.) ";
  const std::string combined = "Temperature Rise vs. Combined Currents (Multiple Freq.)";
  const RippleCase cases[] = {
      {"single landscape", false, false, true, kRippleLandscape, 0, 1100, single},
      {"single portrait", false, false, false, kPortrait, 1000, 2100, single},
      {"combined by the first item, landscape", true, false, true, kRippleLandscape, 0, 1100,
       combined},
      {"combined landscape", true, true, true, kRippleLandscape, 0, 1150, combined},
      {"combined portrait", true, true, false, kPortrait, 1000, 2300, combined},
  };
  for (const RippleCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.combined) {
      CombinedOnScreen();
    } else {
      SingleOnScreen();
    }
    PrintLandscape = c.landscape ? vb::True : vb::False;
    const std::string plotType = PlotType, xCaption = XAxisCaption, yCaption = YAxisCaption;
    const std::size_t drawn = pic().Items().size();
    const std::size_t before = host_.PrintedJobs().size();
    vb::Menu& item = c.combinedItem ? graph().mnuPrintCombIripMultFvsDelT : graph().mnuPrintRipIvT;
    item.UserClick();
    ASSERT_EQ(host_.PrintedJobs().size(), before + 1);
    const PrintedPage page = LastPage(c.scale);
    EXPECT_EQ(page.Page().orientation, c.landscape ? vb::vbPRORLandscape : vb::vbPRORPortrait);

    // The plot box, 1400 by 1000, and every zone band inside it.
    const double top = c.boxBottom + 1000;
    EXPECT_TRUE(page.HasBox(0, top, 1400, c.boxBottom));
    std::size_t bands = 0;
    for (const vb::DrawItem& it : page.Page().items) {
      if (it.kind != vb::DrawKind::Box) continue;
      ++bands;
      for (const double y : {page.Y(it.y1), page.Y(it.y2)}) {
        EXPECT_GE(y, c.boxBottom - 0.5);
        EXPECT_LE(y, top + 0.5);
      }
      EXPECT_NEAR(page.X(std::min(it.x1, it.x2)), 0, 0.5);
      EXPECT_NEAR(page.X(std::max(it.x1, it.x2)), 1400, 0.5);
    }
    EXPECT_GE(bands, 2u);

    const std::optional<PageText> title = page.Find(c.title);
    ASSERT_TRUE(title.has_value());
    EXPECT_NEAR(title->y, c.titleTop, 0.01);
    EXPECT_NEAR(title->x + title->width / 2, 450, 0.5);  // the page's middle
    EXPECT_TRUE(page.HasText(PN(2) + " @ 25" + kDegC + " with 0VDC"));
    EXPECT_TRUE(page.HasText("Temperature Rise (\xB0" "C)"));
    EXPECT_TRUE(page.HasText("Current (ARMS)"));
    EXPECT_TRUE(page.HasText("+100.0\xB0" "C"));
    EXPECT_TRUE(page.Find("Specified Power @ +", false).has_value());

    const std::optional<PageText> footer = page.Find(Footer());
    ASSERT_TRUE(footer.has_value());
    EXPECT_NEAR(footer->y, c.boxBottom - 150, 0.01);
    EXPECT_EQ(footer->color, 0xFF0000);
    EXPECT_TRUE(footer->bold);

    // The plot stays on screen as it was; the window's help is the ripple topic's.
    EXPECT_EQ(PlotType, plotType);
    EXPECT_EQ(XAxisCaption, xCaption);
    EXPECT_EQ(YAxisCaption, yCaption);
    EXPECT_EQ(pic().Items().size(), drawn);
    EXPECT_EQ(graph().HelpContextID(), 10220);
    EXPECT_FALSE(frmExplain().Visible());
    EXPECT_EQ(vb::ThePrinter().ScaleMode(), vb::vbTwips);
  }
}

// A part's printed ripple plots are those it has alone, whatever other parts are plotted with
// it: the X7R part selected beside a Y5V one (which ends the range the plotted parts share at
// 85 \xB0" "C) prints the bands, captions, labels and curves it prints in a plot of its own range.
TEST_F(PrintRippleTest, APartsPrintedRipplePlotsAreItsOwnBesideAPartOfAnotherRange) {
  // The page printed with the plot's range ending at `plotted`: every item, in page units.
  const auto printed = [this](bool combined, vb::Integer plotted) {
    SetUp();
    const auto beside = [plotted] {
      PN(1) = "C0402C105Z9VAC";
      DielCode(1) = "V";
      Diel(1) = "Y5V";
      TempRangeHi = plotted;
      TempRangeLo = plotted == 85 ? -10 : -55;
    };
    if (combined) {
      CombinedOnScreen(beside);
    } else {
      SingleOnScreen(beside);
    }
    (combined ? graph().mnuPrintCombIripMultFvsDelT : graph().mnuPrintRipIvT).UserClick();
    std::vector<std::string> items;
    const PrintedPage page = LastPage(kRippleLandscape);
    for (const vb::DrawItem& it : page.Page().items) {
      items.push_back(std::to_string(static_cast<int>(it.kind)) + " " +
                      std::to_string(std::lround(page.X(it.x1))) + "," +
                      std::to_string(std::lround(page.Y(it.y1))) + " " +
                      std::to_string(it.color) + " " + it.text);
    }
    return items;
  };
  for (const bool combined : {false, true}) {
    EXPECT_EQ(printed(combined, 85), printed(combined, 125)) << (combined ? "combined" : "single");
  }
}

// The rise of every plotted frequency at the cursor's current, in the colour of its curve,
// whatever the frequency/current table's tick boxes say; the selected frequency's rise is the
// screen's read-out.
TEST_F(PrintRippleTest, TheSingleFrequencyReadOutListsEveryPlottedFrequency) {
  SingleOnScreen();
  for (Integer k = 0; k <= 9; ++k) graph().ckFq(k).SetValue(vb::vbUnchecked);
  graph().ckFq(0).SetValue(vb::vbChecked);
  RipFreq(10) = 2e7f;  // the tenth entry is listed too
  CalcRippleTable();
  RedrawGraph();
  RipSel = 6;
  ASSERT_GT(RipTbl(13, RipSel), 0);
  MouseAtStep(12);
  const std::string screenRise = graph().y1mon.Caption();
  const std::string screenCurrent = graph().monFreq.Caption();
  graph().mnuPrintRipIvT.UserClick();
  const PrintedPage page = LastPage(kRippleLandscape);
  // The header: the screen's current.
  ASSERT_FALSE(screenCurrent.empty());
  EXPECT_TRUE(page.HasText(screenCurrent.substr(0, screenCurrent.size() - 1) + "A(rms) Temp Rise :"))
      << screenCurrent;
  for (long e = 1; e <= 10; ++e) {
    const std::string name = "@" + FormatEngSep(RipFreq(e), "") + "Hz";
    const std::optional<PageText> label = page.Find(name);
    ASSERT_TRUE(label.has_value()) << e;
    const vb::Long colour = graph().cmdClr(static_cast<Integer>(e - 1)).BackColor();
    EXPECT_EQ(label->color, colour) << e;
    const std::optional<PageText> rise = NextTo(page, name);
    ASSERT_TRUE(rise.has_value());
    EXPECT_EQ(rise->color, colour) << e;
    EXPECT_EQ(rise->text.find("inf"), std::string::npos);
    EXPECT_EQ(rise->text.find("nan"), std::string::npos);
    if (e == RipSel) {
      EXPECT_NEAR(vb::Val(rise->text), vb::Val(screenRise), 0.051) << screenRise;
      EXPECT_NEAR(rise->x + rise->width, -200, 0.5);
      EXPECT_NEAR(label->x + label->width, -400, 0.5);
    }
  }
}

// On screen a curve runs to the last step its column reaches, +100 °C for a column that never
// stopped; on paper the single-frequency curves end at step 34 (+60 °C) at the latest, and a
// column that stopped below it ends where it ends on screen.
TEST_F(PrintRippleTest, TheSingleFrequencyCurvesEndOnPaperAtStep34) {
  SingleOnScreen();
  Column(1, 0.1);                    // complete: up to +100 °C
  Column(2, 0.2, 36, kRipOverTemp);  // up to +70 °C
  Column(3, 0.3, 10, kRipOverVolt);  // up to +2 °C
  RipMin = RipTbl(1, 1);
  RipMax = RipTbl(36, 2);
  for (long e = 4; e <= 10; ++e) RipFreq(e) = 0;
  RipSel = 1;
  RedrawGraph();
  // The highest rise of each curve colour, from its rising segments.
  const auto topRise = [](const std::vector<Seg>& lines, Long colour, Integer width) {
    double top = -1;
    for (const Seg& s : lines) {
      if (s.color != colour || s.width < width || !(s.y2 != s.y1 && s.x2 != s.x1)) continue;
      top = std::max({top, s.y1 / 10, s.y2 / 10});
    }
    return top;
  };
  ASSERT_FLOAT_EQ(DeltaTList(34), 60);
  const double onScreen[] = {100, 70, 2};
  const double onPaper[] = {60, 60, 2};
  const std::vector<Seg> screen = Lines(pic());
  for (long e = 1; e <= 3; ++e) {
    const Long colour = graph().cmdClr(static_cast<Integer>(e - 1)).BackColor();
    ASSERT_NEAR(topRise(screen, colour, 2), onScreen[e - 1], 0.01) << "screen, entry " << e;
  }
  PrintLandscape = vb::True;
  graph().mnuPrintRipIvT.UserClick();
  const std::vector<Seg> paper = LastPage(kRippleLandscape).Lines();
  for (long e = 1; e <= 3; ++e) {
    const Long colour = graph().cmdClr(static_cast<Integer>(e - 1)).BackColor();
    EXPECT_NEAR(topRise(paper, colour, 30), onPaper[e - 1], 0.01) << "paper, entry " << e;
  }
}

// The page reads each frequency's column by the rule the screen's read-out reads it, at every
// edge of the column: below its first step, at a step's own current, between steps, just below
// and exactly at its last current (+100 °C for a column that ran to its end), past it, and a
// column that stopped (by its stop code) or holds no curve at all. Each case is read on the
// screen by the mouse and by a recomputation (a cursor left there, the plot redrawn) and on the
// printed page, each in its own words.
TEST_F(PrintRippleTest, ThePageReadsEveryColumnAsTheScreenDoes) {
  SingleOnScreen();
  Column(1, 0.1);                    // 0.0316 A at 0.1 °C .. 1 A at 100 °C
  Column(2, 0.1, 10, kRipOverVolt);  // stops at 2 °C: over voltage
  Column(3, 0.1, 28);                // stops at 30 °C without a code
  Column(4, 0.1, 0, kRipOverTemp);   // no step reached: over temperature
  Column(5, 0.1, 0);                 // no curve: a frequency the sweep does not hold
  for (long e = 1; e <= 10; ++e) RipFreq(e) = e <= 5 ? static_cast<Single>(e * 1e4) : 0;
  RipMin = RipTbl(1, 1);
  RipMax = 5;  // the axis runs on past the last current, to 10 A
  RedrawGraph();
  ASSERT_FLOAT_EQ(DeltaTList(42), 100);
  ASSERT_FLOAT_EQ(DeltaTList(28), 30);
  // The last currents of columns 1 and 3 where a cursor can stand exactly.
  const auto onACursor = [](long e, long j) {
    RipTbl(j, e) = RippleCurrentAt(RippleCurrentX(RipTbl(j, e)));
    RipTbl(0, e) = RipTbl(j, e);
    return RippleCurrentX(RipTbl(j, e));
  };
  const Single end1 = onACursor(1, 42);
  const Single end3 = onACursor(3, 28);
  ASSERT_EQ(RippleCurrentAt(end1), RipTbl(42, 1));
  ASSERT_EQ(RippleCurrentAt(end3), RipTbl(28, 3));
  const Single first = RippleCurrentX(RipTbl(1, 1));
  const Single step10 = RippleCurrentX(RipTbl(18, 1));  // the 10 °C step's own current

  enum class Says { Below, Rise, Beyond, Stop, NoCurve };
  struct Case {
    const char* where;
    long e;
    Single x;
    Says says;
    double rise = 0;                // Rise: the rise, °C, within `within`
    const char* stop = "";          // Stop: the screen's words and the page's
    const char* printedStop = "";
    double within = 0.06;
  };
  const Case cases[] = {
      {"below the first step", 1, first - 40, Says::Below},
      {"at the 10 °C step", 1, step10, Says::Rise, 10},
      {"just below +100 °C", 1, end1 - 2, Says::Rise, 97.5, "", "", 2.45},
      {"exactly at +100 °C", 1, end1, Says::Rise, 100},
      {"just past +100 °C", 1, end1 + 2, Says::Beyond},
      {"far past +100 °C", 1, 1400, Says::Beyond},
      {"past a column stopped by over voltage", 2, end1, Says::Stop, 0, " >OvrVlt", "Over Volt"},
      {"exactly at the last step of a column without a code", 3, end3, Says::Rise, 30},
      {"past a column without a code", 3, end3 + 2, Says::Beyond},
      {"a column that reached no step", 4, first - 40, Says::Stop, 0, " >OvrTmp", "Over Temp"},
      {"a column that reached no step", 4, end1, Says::Stop, 0, " >OvrTmp", "Over Temp"},
      {"a frequency without a curve", 5, step10, Says::NoCurve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    RipSel = static_cast<Integer>(c.e);
    graph().pctPlot_MouseMove(0, 0, c.x, 500);
    const std::string mouse = graph().y1mon.Caption();
    CursorX = c.x;
    CondChanged = vb::False;
    graph().MouseTest();
    const std::string recomputed = graph().y1mon.Caption();
    ASSERT_FLOAT_EQ(MouseX, std::clamp<Single>(c.x, 0, 1400));
    const std::string page = PrintedRippleRise(c.e, RippleReadOutCurrent());
    switch (c.says) {
      case Says::Below:
        EXPECT_EQ(mouse, std::string("<0.1") + kDegC);
        EXPECT_EQ(recomputed, mouse);
        EXPECT_EQ(page, std::string("<0.1") + kDegC);
        break;
      case Says::Rise:
        for (const std::string& text : {mouse, recomputed, page}) {
          ASSERT_GE(text.size(), 3u) << text;
          EXPECT_EQ(text.substr(text.size() - 2), kDegC) << text;
          EXPECT_NEAR(vb::Val(text), c.rise, c.within) << text;
        }
        EXPECT_EQ(page, vb::Format(static_cast<Single>(vb::Val(mouse)), "##0.0") + kDegC);
        break;
      case Says::Beyond:
        EXPECT_EQ(mouse, " >100");
        EXPECT_EQ(recomputed, std::string(">100") + kDegC);
        EXPECT_EQ(page, std::string(">100") + kDegC);
        break;
      case Says::Stop:
        EXPECT_EQ(mouse, c.stop);
        EXPECT_EQ(recomputed, c.stop);
        EXPECT_EQ(page, c.printedStop);
        break;
      case Says::NoCurve:
        EXPECT_EQ(mouse, "NA");
        EXPECT_EQ(recomputed, "NA");
        EXPECT_EQ(page, "NA");
        break;
    }
  }

  // The page itself, the cursor just past +100 °C: each frequency's line says the rule's words.
  RipSel = 1;
  graph().pctPlot_MouseMove(0, 0, end1 + 2, 500);
  graph().mnuPrintRipIvT.UserClick();
  const PrintedPage page = LastPage(kRippleLandscape);
  const std::string said[] = {std::string(">100") + kDegC, "Over Volt",
                              std::string(">100") + kDegC, "Over Temp", "NA"};
  for (long e = 1; e <= 5; ++e) {
    const std::optional<PageText> rise = NextTo(page, "@" + FormatEngSep(RipFreq(e), "") + "Hz");
    ASSERT_TRUE(rise.has_value()) << e;
    EXPECT_EQ(rise->text, said[e - 1]) << e;
  }
}

// The combined plot's table: each ticked row with the screen's current and power, and the
// screen's totals at the cursor's rise.
TEST_F(PrintRippleTest, TheCombinedTableCarriesTheScreensReadOut) {
  CombinedOnScreen();
  frmGraphForm& g = graph();
  graph().mnuPrintCombIripMultFvsDelT.UserClick();
  const PrintedPage page = LastPage(kRippleLandscape);
  for (const char* header : {"Freq", "Current", "Power"}) EXPECT_TRUE(page.HasText(header));
  for (Integer k = 0; k <= 1; ++k) {
    const std::string frequency = FormatEngSep(RipRowFreq(k), " ") + "Hz";
    const std::optional<PageText> row = page.Find(frequency);
    ASSERT_TRUE(row.has_value()) << frequency;
    EXPECT_EQ(row->color, g.cmdClr(k).BackColor());
    EXPECT_FALSE(g.txtCurrC(k).Text().empty());
    EXPECT_EQ(page.After(frequency), g.txtCurrC(k).Text());
    EXPECT_EQ(page.After(g.txtCurrC(k).Text()), g.txtCurrP(k).Text());
  }
  EXPECT_FALSE(g.y3mon.Caption().empty());
  EXPECT_TRUE(page.HasText("Total Power = " + g.y3mon.Caption()));
  EXPECT_TRUE(page.HasText("Percent Power = " + g.y5mon.Caption()));
  EXPECT_TRUE(page.HasText("TempRise of " + g.monFreq.Caption()));
  // The cursor: a red line across the box at the screen's rise.
  bool cursor = false;
  for (const Seg& s : page.Lines()) {
    cursor = cursor || (s.color == 0xFF && std::fabs(s.x1) < 0.5 &&
                        std::fabs(s.x2 - 1400) < 0.5 && std::fabs(s.y1 - CursorX) < 0.5);
  }
  EXPECT_TRUE(cursor);
}

TEST_F(PrintRippleTest, RefusalsAndQuestionsPrintNothing) {
  Plot({Family::Ceramic, Family::Ceramic}, "ZR", 2);
  // The combined slot selected: no ripple plot.
  CombineZ = vb::True;
  PcSel = 0;
  for (vb::Menu* item : {&graph().mnuPrintRipIvT, &graph().mnuPrintCombIripMultFvsDelT}) {
    host_.ExpectMsgBox("Cannot analyze combined impedance in this way at this time.", vb::vbOK,
                       "Ripple plot not allowed.");
    item->UserClick();
  }
  CombineZ = vb::False;
  PcSel = 2;
  // Another plot on screen: the question; No changes nothing, Yes shows the plot.
  host_.ExpectMsgBox("needs to be on screen before you print.", vb::vbNo,
                     "Sorry.  I did not make this readily apparent.");
  graph().mnuPrintRipIvT.UserClick();
  EXPECT_EQ(PlotType, "ZR");
  host_.ExpectMsgBox("The Temperature Rise versus Current needs", vb::vbYes,
                     "Sorry.  I did not make this readily apparent.");
  graph().mnuPrintRipIvT.UserClick();
  EXPECT_EQ(PlotType, "Ripple");
  AppPath = "/nonexistent-lunor-folder/";
  host_.ExpectMsgBox("The Temperature Rise versus Combined Currents needs", vb::vbYes,
                     "Need plot of combined currents at mult Freqs.");
  graph().mnuPrintCombIripMultFvsDelT.UserClick();
  EXPECT_TRUE(graph().fmeIRip.Visible());  // the table to fill
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(host_.PrintedJobs().empty());
}

TEST_F(PrintRippleTest, AFailedRipplePrintSaysSoAndLeavesThePlot) {
  SingleOnScreen();
  const Single cursor = CursorX, mouse = MouseX;
  const std::string readOut = graph().y1mon.Caption();
  host_.FailPrinting("the PDF file cannot be written");
  host_.ExpectMsgBox("the PDF file cannot be written", vb::vbOK, "Printing failed");
  graph().mnuPrintRipIvT.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(host_.PrintedJobs().empty());
  EXPECT_EQ(PlotType, "Ripple");
  EXPECT_FLOAT_EQ(CursorX, cursor);
  EXPECT_FLOAT_EQ(MouseX, mouse);
  EXPECT_EQ(graph().y1mon.Caption(), readOut);
  EXPECT_EQ(XAxisCaption, "(ARMS)");
  EXPECT_EQ(vb::ThePrinter().ScaleMode(), vb::vbTwips);
}

}  // namespace
}  // namespace lunor::graphtest
