// The print commands of the graph window on calculated parts, read back from the printed page:
// the page of each command in landscape and portrait (orientation, plot boxes, title, footer),
// the sheets with several plots, the refusals, the notice, the cursor conversions, the screen
// state around a print, a print that fails, and the printer set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/frmExplain.h"
#include "graph/print_fixture.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Plots.h"

namespace lunor::graphtest {
namespace {

using testing::Family;
using vb::Integer;
using vb::Single;

enum class Align { Centre, End };

struct Box {
  double top, bottom;
};

struct PageCase {
  std::string name;
  std::function<vb::Menu&(frmGraphForm&)> item;
  std::string onScreen;  // the plot on screen when the command is given
  bool landscape;
  vb::Integer orientation;
  PageScale scale;
  std::vector<Box> boxes;
  std::string title;  // a text the page must carry
  double footerY;
  Align footerAlign;
  double footerAt;
};

// A number the screen shows with an engineering prefix ("-12.50", "-500.00m").
double EngValue(const std::string& text) {
  const double v = vb::Val(text);
  if (text.empty()) return v;
  switch (text.back()) {
    case 'm': return v * 1e-3;
    case 'u': return v * 1e-6;
    default: return v;
  }
}

class PrintCommandsTest : public PrintTest {
protected:
  // The footer's width in the given size and weight on the page.
  static double FooterWidth(const PrintedPage& page, PageScale scale, double size, bool bold) {
    vb::Canvas c(page.Page().widthTwips, page.Page().heightTwips);
    c.Scale(static_cast<Single>(scale.left), static_cast<Single>(scale.top),
            static_cast<Single>(scale.right), static_cast<Single>(scale.bottom));
    c.SetFontName("Arial");
    c.SetFontSize(size);
    c.SetFontBold(bold);
    return c.TextWidth(Footer());
  }
};

std::vector<PageCase> PageCases() {
  const auto single = [](std::string name, std::function<vb::Menu&(frmGraphForm&)> item,
                         std::string screen, std::string title, Align align, double at) {
    std::vector<PageCase> both;
    both.push_back({name + " landscape", item, screen, true, vb::vbPRORLandscape, kLandscape,
                    {{1000, 0}}, title, -150, align, at});
    both.push_back({name + " portrait", item, screen, false, vb::vbPRORPortrait, kPortrait,
                    {{2000, 1000}}, title, 850, align, at});
    return both;
  };
  std::vector<PageCase> cases;
  const auto add = [&cases](std::vector<PageCase> more) {
    cases.insert(cases.end(), more.begin(), more.end());
  };
  add(single("Z/R", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintZPlot; }, "CL",
             "Impedance and ESR vs. Freq.", Align::Centre, 450));
  add(single("C/L", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintCPlot; }, "ZR",
             "Capacitance and Inductance vs. Freq.", Align::End, 1300));
  add(single("I/V", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintIPlot; }, "ZR",
             "Max I and V vs. Freq.", Align::Centre, 450));
  add(single("s11", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrint_s11; }, "ZR",
             "S11/S22 Magnitude [db]", Align::End, 1300));
  add(single("s21", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrint_s21; }, "S11",
             "S12/S21 Magnitude [db]", Align::End, 1300));
  add(single("dv/dt", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintDvDt; }, "ZR",
             "dv (Volts per Ampere)", Align::End, 1500));
  add(single("Cap/dt", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintDcDt; }, "Dv",
             "Cap (F)", Align::End, 1500));
  for (const bool landscape : {true, false}) {
    cases.push_back({"All Freq", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintAllPlot; },
                     "IV", landscape, vb::vbPRORPortrait, {-650, 4000, 1550, -200},
                     {{3800, 2800}, {2500, 1500}, {1200, 200}}, "Max I and V vs. Freq.", 0,
                     Align::Centre, 600});
    cases.push_back({"All Time", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintDt; },
                     "Dc", landscape, vb::vbPRORPortrait, {-650, 3000, 1550, -500},
                     {{2800, 1800}, {1400, 400}}, "dv (Volts per Ampere)", 0, Align::Centre,
                     450});
  }
  return cases;
}

TEST_F(PrintCommandsTest, EveryCommandPrintsItsPageInItsOrientationWithBoxesTitleAndFooter) {
  for (const PageCase& c : PageCases()) {
    SCOPED_TRACE(c.name);
    Plot({Family::Ceramic, Family::Ceramic}, c.onScreen, 2);
    PrintLandscape = c.landscape ? vb::True : vb::False;
    const std::string xCaption = XAxisCaption, yCaption = YAxisCaption;
    const std::size_t before = host_.PrintedJobs().size();
    c.item(graph()).UserClick();
    ASSERT_EQ(host_.PrintedJobs().size(), before + 1);
    const PrintedPage page = LastPage(c.scale);
    EXPECT_EQ(page.Page().orientation, c.orientation);
    for (const Box& box : c.boxes) {
      EXPECT_TRUE(page.HasBox(0, box.top, 1400, box.bottom)) << box.top;
    }
    // No plot box but those of the table.
    std::size_t frames = 0;
    for (const Seg& s : page.Lines()) {
      if (s.color == vb::vbBlack && std::fabs(s.x1) < 0.5 && std::fabs(s.x2) < 0.5 &&
          std::fabs(std::fabs(s.y1 - s.y2) - 1000) < 0.5) {
        ++frames;
      }
    }
    EXPECT_EQ(frames, c.boxes.size());
    EXPECT_TRUE(page.HasText(c.title));
    EXPECT_TRUE(page.HasText(PN(1)) || page.HasText(PN(1) + " ") ||
                page.Find(PN(1), false).has_value());

    const std::optional<PageText> footer = page.Find(Footer());
    ASSERT_TRUE(footer.has_value());
    EXPECT_NEAR(footer->y, c.footerY, 0.01);
    EXPECT_EQ(footer->color, 0xFF0000);
    EXPECT_TRUE(footer->bold);
    EXPECT_EQ(footer->size, 10);
    // Placed by its width in 10-point bold type, or by its width in 8-point type measured
    // before the footer's type was set.
    bool placed = false;
    for (const double width : {footer->width, FooterWidth(page, c.scale, 8, false),
                               FooterWidth(page, c.scale, 8, true)}) {
      const double at = c.footerAlign == Align::Centre ? footer->x + width / 2 : footer->x + width;
      placed = placed || std::fabs(at - c.footerAt) < 0.5;
    }
    EXPECT_TRUE(placed) << footer->x;

    // The screen is back as it was; the printer's scale is its default again.
    EXPECT_EQ(PlotType, c.onScreen);
    EXPECT_EQ(XAxisCaption, xCaption);
    EXPECT_EQ(YAxisCaption, yCaption);
    EXPECT_EQ(PrintAllFreq, vb::False);
    EXPECT_EQ(vb::ThePrinter().ScaleMode(), vb::vbTwips);
  }
  // The all-time sheet leaves the printer in landscape again while landscape is the setting.
  PrintLandscape = vb::True;
  Plot({Family::Ceramic}, "Dv");
  graph().mnuPrintDt.UserClick();
  EXPECT_EQ(vb::ThePrinter().Orientation(), vb::vbPRORLandscape);
}

TEST_F(PrintCommandsTest, TheAllFrequencySheetCarriesItsNoteAndThreePlots) {
  Plot({Family::Ceramic});
  graph().mnuPrintAllPlot.UserClick();
  const PrintedPage page = LastPage({-650, 4000, 1550, -200});
  for (const char* title : {"Impedance and ESR vs. Freq.", "Capacitance and Inductance vs. Freq.",
                            "Max I and V vs. Freq."}) {
    EXPECT_TRUE(page.HasText(title)) << title;
  }
  const std::optional<PageText> note = page.Find("Max. I assumes all power at singular frequency!");
  ASSERT_TRUE(note.has_value());
  EXPECT_NEAR(note->y, 290, 0.01);
  EXPECT_NEAR(note->x + note->width / 2, 800, 0.5);
  EXPECT_EQ(note->size, 8);
  EXPECT_EQ(PlotType, "ZR");
  EXPECT_EQ(vb::ThePrinter().Orientation(), vb::vbPRORPortrait);
}

TEST_F(PrintCommandsTest, SheetsOfSeveralPlotsAndTheSParameterPrintsRefuseWhereTheyCannotPrint) {
  struct Refusal {
    std::string onScreen;
    std::function<vb::Menu&(frmGraphForm&)> item;
    std::string text, title;
    bool combined = false;
  };
  const std::string allFreq =
      "Cannot print All Freq Plots from this Screen - change to Z/R, C/L, or I/V plot!";
  const auto allFreqItem = [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintAllPlot; };
  const std::vector<Refusal> refusals = {
      {"S11", allFreqItem, allFreq, "Tried to Print all Frequency Plots"},
      {"S21", allFreqItem, allFreq, "Tried to Print all Frequency Plots"},
      {"Dv", allFreqItem, allFreq, "Tried to Print all Frequency Plots"},
      {"Dc", allFreqItem, allFreq, "Tried to Print all Frequency Plots"},
      {"ZR", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintDt; },
       "Cannot print All Time Plots from this Screen - change to dv/dt or dC/dt plot!",
       "Tried to Print all Frequency Plots"},
      {"ZR", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrint_s11; },
       "Cannot analyze combined impedance in this way at this time.", "Ripple plot not allowed.",
       true},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.onScreen + " " + r.text);
    Plot({Family::Ceramic, Family::Ceramic}, "ZR");
    if (r.combined) {
      graph().mnuCombineZ.UserClick();
      PcSel = 0;
    }
    PlotType = r.onScreen;
    RedrawGraph();
    host_.ExpectMsgBox(r.text, vb::vbOK, r.title);
    r.item(graph()).UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_TRUE(host_.PrintedJobs().empty());
    EXPECT_FALSE(frmExplain().Visible());
    EXPECT_EQ(PlotType, r.onScreen);
    CombineZ = vb::False;
  }
  // With the combined impedance on but a part's slot selected, S11 prints.
  Plot({Family::Ceramic, Family::Ceramic}, "ZR");
  graph().mnuCombineZ.UserClick();
  PcSel = 1;
  graph().mnuPrint_s11.UserClick();
  EXPECT_EQ(host_.PrintedJobs().size(), 1u);
}

// A host that sees the notice at the moment the page goes to the printer.
class NoticeWatchingHost : public vb::ScopedHost {
public:
  std::string PrintDocument(const vb::PrintJob& job) override {
    frmExplainForm& notice = frmExplain();
    shown.push_back(notice.Visible() ? notice.Caption() : "");
    text = notice.rtbText.TextRTF();
    width = notice.Width();
    return ScopedHost::PrintDocument(job);
  }
  std::vector<std::string> shown;
  std::string text;
  Single width = 0;
};

TEST_F(PrintCommandsTest, TheNoticeShowsWhilePrintingAndTheInformationWindowIsItselfAgain) {
  NoticeWatchingHost watching;
  Plot({Family::Ceramic});
  frmExplain().SetCaption("Information");
  const Single width = frmExplain().Width();
  graph().mnuPrintZPlot.UserClick();
  graph().mnuPrintIPlot.UserClick();
  graph().mnuPrint_s21.UserClick();
  graph().mnuPrintDcDt.UserClick();
  graph().mnuPrintCPlot.UserClick();
  EXPECT_EQ(watching.shown,
            (std::vector<std::string>{"Plotting Z/R graph to Printer...",
                                      "Plotting V-I graph to Printer...",
                                      "Plotting S21 graph to Printer...",
                                      "Plotting cap/dt graph to Printer...",
                                      "Plotting C/L graph to Printer..."}));
  EXPECT_NE(watching.text.find("Printing Plot ....\\par          Please Wait!"), std::string::npos);
  EXPECT_EQ(watching.width, 3600);
  EXPECT_FALSE(frmExplain().Visible());
  EXPECT_EQ(frmExplain().Caption(), "Information");
  EXPECT_EQ(frmExplain().Width(), width);
  EXPECT_TRUE(frmExplain().cmdButton.Visible());
}

// A time plot's cursor becomes the frequency of its time for a frequency print, and comes back.
TEST_F(PrintCommandsTest, AFrequencyPrintFromATimePlotPrintsTheFrequencyOfTheCursorsTime) {
  Plot({Family::Ceramic}, "Dv");
  CursorX = 700;
  const Integer i = vb::CInt(LogAxisIndex(CursorX));
  const Single r = Log10(1 / TimeList(i) / Fstart) / Log10(Fstop / Fstart);
  graph().mnuPrintZPlot.UserClick();
  const PrintedPage page = LastPage(kLandscape);
  EXPECT_EQ(page.After("Freq = "), FormatFrequency(Freq(vb::CInt(LastPt * r)), ""));
  EXPECT_TRUE(page.HasLine(r * 1400, 1000, r * 1400, 0, 1));
  EXPECT_FLOAT_EQ(CursorX, 700);
  EXPECT_FLOAT_EQ(MouseX, LastPt * r);
  EXPECT_EQ(PlotType, "Dv");
}

// A time without a frequency (a pulse point at time 0) prints the dash for the cursor's
// frequency, and neither a band nor values at it; the next print has its cursor again.
TEST_F(PrintCommandsTest, ATimeCursorWithoutAFrequencyPrintsADash) {
  Plot({Family::Ceramic, Family::Ceramic}, "Dv");
  CursorX = 0;
  const Integer i = vb::CInt(LogAxisIndex(CursorX));
  TimeList(i) = 0;
  for (vb::Menu* item : {&graph().mnuPrintZPlot, &graph().mnuPrint_s11}) {
    item->UserClick();
    const PrintedPage page = LastPage(kLandscape);
    EXPECT_EQ(page.After("Freq = "), "\x97");
    for (const PageText& t : page.Texts()) {
      EXPECT_EQ(t.text.find("inf"), std::string::npos) << t.text;
      EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
    }
    for (const Seg& s : page.Lines()) EXPECT_NE(s.width, 30) << s.x1;  // no cursor band
    EXPECT_FLOAT_EQ(CursorX, 0);
    EXPECT_EQ(PlotType, "Dv");
  }
  EXPECT_FALSE(LastPage(kLandscape).HasText("S11/S22 Mag:"));
  CursorX = 700;
  graph().mnuPrintZPlot.UserClick();
  EXPECT_NE(LastPage(kLandscape).After("Freq = "), "\x97");
}

// A frequency plot's cursor becomes the time of its period for a time print; the time range
// chosen for it stays.
TEST_F(PrintCommandsTest, ATimePrintFromAFrequencyPlotPrintsThePeriodOfTheCursorsFrequency) {
  Plot({Family::Ceramic}, "ZR");
  CursorAt(LastPt / 2);
  TimeDecade = 1;
  const Single mouse = MouseX;
  const Single x = FreqToTimeAxisX();
  const Integer range = TimeDecade;
  TimeDecade = 1;
  graph().mnuPrintDvDt.UserClick();
  const PrintedPage page = LastPage(kLandscape);
  EXPECT_TRUE(page.HasLine(x, 1000, x, 0, 1));
  EXPECT_EQ(TimeDecade, range);
  EXPECT_FLOAT_EQ(MouseX, mouse);
  EXPECT_FLOAT_EQ(CursorX, static_cast<Single>(LastPt / 2) / LastPt * 1400);
  const Integer p = static_cast<Integer>(std::floor(LogAxisIndex(x)));
  EXPECT_EQ(page.After("Time = "), FormatEngSep(TimeList(p), "") + "S");
}

// What each printed read-out shows at the cursor is what the screen shows there.
TEST_F(PrintCommandsTest, TheReadOutColumnShowsTheScreensValuesAtTheCursor) {
  struct Case {
    std::string plot;
    std::function<vb::Menu&(frmGraphForm&)> item;
    std::string first, second;  // one slot: the names before the screen's y1mon and y3mon
  };
  const std::vector<Case> cases = {
      {"ZR", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintZPlot; }, "Impedance = ",
       "ESR = "},
      {"IV", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintIPlot; },
       "Max. RMS Curr = ", "Max. RMS Volt = "},
      {"CL", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintCPlot; }, "Meas. Cap = ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    Plot({Family::Ceramic}, c.plot);
    CursorAt(LastPt / 3);
    c.item(graph()).UserClick();
    const PrintedPage page = LastPage(kLandscape);
    EXPECT_EQ(page.After(c.first), graph().y1mon.Caption());
    if (!c.second.empty()) { EXPECT_EQ(page.After(c.second), graph().y3mon.Caption()); }
    EXPECT_EQ(page.After("Freq = "), graph().monFreq.Caption());
  }
  // S-parameters: the same magnitude and phase, to the printed tenth.
  for (const char* plot : {"S11", "S21"}) {
    SCOPED_TRACE(plot);
    Plot({Family::Ceramic}, plot);
    CursorAt(LastPt / 3 + 1);
    (std::string(plot) == "S11" ? graph().mnuPrint_s11 : graph().mnuPrint_s21).UserClick();
    const PrintedPage page = LastPage(kLandscape);
    const bool s11 = std::string(plot) == "S11";
    const std::string mag = page.After(s11 ? "S11/S22 Mag = " : "S12/S21 Mag= ");
    const std::string ang = page.After(s11 ? "S11/S22 Ang = " : "S12/S21 Ang =");
    EXPECT_NEAR(vb::Val(mag), EngValue(graph().y1mon.Caption()), 0.051) << mag;
    EXPECT_NEAR(vb::Val(ang), vb::Val(graph().y3mon.Caption()), 0.051) << ang;
    EXPECT_EQ(page.After("Freq = "), graph().monFreq.Caption());
  }
}

// Several slots: a heading and one line per slot, the part number then its value, the selected
// slot bold in the quantity's colour, the others in their own colour; the combined slot last.
TEST_F(PrintCommandsTest, SeveralSlotsAreListedUnderAHeadingWithTheCombinedSlotLast) {
  Plot({Family::Ceramic, Family::Film, Family::Tantalum}, "ZR", 2);
  graph().mnuCombineZ.UserClick();
  PcSel = 2;
  CursorAt(LastPt / 2);
  graph().mnuPrintZPlot.UserClick();
  const PrintedPage page = LastPage(kLandscape);
  const std::vector<PageText> texts = page.Texts();
  std::vector<PageText> list;
  bool inList = false;
  for (const PageText& t : texts) {
    if (t.text == "Impedance :") {
      inList = true;
      EXPECT_NEAR(t.x, -600, 0.01);
      continue;
    }
    if (t.text == "ESR :") break;
    if (inList) list.push_back(t);
  }
  // Label and value per slot: slots 1, 2, 3, then the combined slot 0.
  ASSERT_EQ(list.size(), 8u);
  const Integer order[] = {1, 2, 3, 0};
  for (int k = 0; k < 4; ++k) {
    const Integer s = order[k];
    const PageText& label = list[static_cast<std::size_t>(2 * k)];
    const PageText& value = list[static_cast<std::size_t>(2 * k + 1)];
    EXPECT_EQ(label.text, PN(s) + " ");
    EXPECT_NEAR(label.x, -590, 0.01);
    EXPECT_EQ(value.text, FormatResistance(ZMag(s, vb::CInt(MouseX)), ""));
    EXPECT_EQ(label.bold, s == 2);
    EXPECT_EQ(value.color, s == 2 ? vb::Long{0xFF} : PlotColors(s));
  }
  // Six parts compared: no ESL list.
  Plot({Family::Ceramic, Family::Ceramic, Family::Ceramic, Family::Film, Family::Film,
        Family::Tantalum});
  graph().mnuPrintZPlot.UserClick();
  EXPECT_FALSE(LastPage(kLandscape).HasText("ESL :"));
}

// The frequency labels and grid stand at the frequencies the curves are drawn at, also when the
// sweep does not start on a whole decade; no label lies left of the box.
TEST_F(PrintCommandsTest, DecadeLabelsLineUpWithTheCurvesForAnyStartFrequency) {
  FstartCer = 3000;  // the sweep itself runs from the decade below
  for (const char* plot : {"ZR", "S21"}) {
    SCOPED_TRACE(plot);
    Plot({Family::Ceramic}, plot);
    ASSERT_FLOAT_EQ(Fstart, 3000);
    (std::string(plot) == "ZR" ? graph().mnuPrintZPlot : graph().mnuPrint_s21).UserClick();
    const PrintedPage page = LastPage(kLandscape);
    const double logMin = std::log10(3000.0);
    const double x = (4 - logMin) / (std::log10(static_cast<double>(Fstop)) - logMin) * 1400;
    std::optional<PageText> label;
    for (const PageText& t : page.Texts()) {
      if (std::fabs(t.y - (-20)) > 0.01) continue;  // the row of frequency labels
      EXPECT_GE(t.x + t.width / 2, 0) << t.text;
      if (t.text == FormatEngInt(1e4f)) label = t;
    }
    ASSERT_TRUE(label.has_value());
    EXPECT_NEAR(label->x + label->width / 2, x, 0.5);
    EXPECT_TRUE(page.HasLine(x, 0, x, 1000, 0.5));
    // The curve's 10 kHz point lies on the 10 kHz line.
    const Integer i = testing::PointAt(1e4);
    ASSERT_FLOAT_EQ(Freq(i), 1e4f);
    bool onLine = false;
    for (const Seg& s : page.Lines()) {
      onLine = onLine || (s.color == 0xFF && s.width > 2 && std::fabs(s.x2 - x) < 0.5);
    }
    EXPECT_TRUE(onLine);
  }
}

// A printout made with edited parameters says so in its words and with a red mark.
TEST_F(PrintCommandsTest, EditedParametersShowInThePrintedTexts) {
  struct Case {
    std::string plot;
    std::function<vb::Menu&(frmGraphForm&)> item;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"ZR", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintZPlot; },
       {"Impedance & ESR vs. Freq.", "C0805C104K5RAC @ 25\xB0 C with 0Vdc"}},
      {"CL", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintCPlot; },
       {"Capacitance & Inductance vs. Freq.", "Meas Capacitance (F)", "Meas Inductance (H)"}},
      {"IV", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintIPlot; },
       {"Max I & V vs. Freq.", "Maximum Current (Arms)", "Maximum AC Voltage (Vrms)"}},
      {"S11", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrint_s11; },
       {"S11/S22 Phase [Deg.]"}},
      {"Dv", [](frmGraphForm& g) -> vb::Menu& { return g.mnuPrintDvDt; },
       {"C0805C104K5RAC @ 25\xB0 C with 0Vdc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    Plot({Family::Ceramic}, c.plot);
    ParmModMask = 2;
    c.item(graph()).UserClick();
    const PrintedPage page = LastPage(kLandscape);
    for (const std::string& text : c.texts) EXPECT_TRUE(page.HasText(text)) << text;
    bool mark = false;
    for (const vb::DrawItem& item : page.Page().items) {
      mark = mark || (item.kind == vb::DrawKind::Circle && item.color == 0xFF);
    }
    EXPECT_TRUE(mark);
    ParmModMask = 0;
  }
}

// Quotients without a value print a dash, never "inf" or "nan".
TEST_F(PrintCommandsTest, ReadOutsWithoutAValuePrintADash) {
  Plot({Family::Ceramic}, "ZR");
  DielCode(1) = "G";
  CapPF(1) = 100;
  const Integer m = LastPt / 2;
  CursorAt(m);
  EsrCurve(1, m) = 0;
  PcMultiple(1) = 0;
  graph().mnuPrintZPlot.UserClick();
  PrintedPage page = LastPage(kLandscape);
  EXPECT_EQ(page.After("ESL = "), "\x97");
  EXPECT_EQ(page.After("Q "), "= \x97");

  Plot({Family::Ceramic}, "CL");
  CursorAt(m);
  EsrCurve(1, m) = ZMag(1, m) * 2;
  CMeasCurve(1, m) = 1e-7f;
  graph().mnuPrintCPlot.UserClick();
  EXPECT_EQ(LastPage(kLandscape).After("DF = "), "\x97");

  Plot({Family::Tantalum, Family::Tantalum}, "IV");
  MultiPlotMode = kMultiTemps;
  CasePower(2) = 0;
  graph().mnuPrintIPlot.UserClick();
  bool dash = false;
  for (const PageText& t : LastPage(kLandscape).Texts()) {
    dash = dash || t.text == "\x97";
    EXPECT_EQ(t.text.find("inf"), std::string::npos) << t.text;
    EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
  }
  EXPECT_TRUE(dash);
}

// A sweep without a span (start and stop frequency one and the same) prints its pages with
// finite places and texts only.
TEST_F(PrintCommandsTest, ASweepWithoutASpanPrintsFiniteTexts) {
  for (vb::Menu* item : {&graph().mnuPrintZPlot, &graph().mnuPrint_s11, &graph().mnuPrintDvDt}) {
    Plot({Family::Ceramic, Family::Ceramic}, "Dv");
    CursorX = 700;
    Fstop = Fstart;
    item->UserClick();
    const PrintedPage page = LastPage(kLandscape);
    for (const PageText& t : page.Texts()) {
      EXPECT_EQ(t.text.find("inf"), std::string::npos) << t.text;
      EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
      EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << t.text;
    }
    for (const Seg& s : page.Lines()) {
      EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                  std::isfinite(s.y2));
    }
  }
}

// A print the printer cannot take: the person is told, nothing is printed, and the screen's
// state is as before the print.
TEST_F(PrintCommandsTest, AFailedPrintSaysSoAndLeavesTheScreenAsItWas) {
  Plot({Family::Ceramic, Family::Ceramic}, "Dv");
  CursorX = 500;
  MouseX = 3;
  const Integer range = TimeDecade;
  const auto limits = AxisDecHi;
  const std::vector<vb::DrawItem> picture = pic().Items();
  host_.FailPrinting("no printer is installed");
  host_.ExpectMsgBox("no printer is installed", vb::vbOK, "Printing failed");
  graph().mnuPrintIPlot.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(host_.PrintedJobs().empty());
  EXPECT_EQ(PlotType, "Dv");
  EXPECT_FLOAT_EQ(CursorX, 500);
  EXPECT_FLOAT_EQ(MouseX, 3);
  EXPECT_EQ(TimeDecade, range);
  for (Integer k = 0; k <= 11; ++k) EXPECT_EQ(AxisDecHi(k), limits(k)) << k;
  EXPECT_EQ(pic().Items().size(), picture.size());
  EXPECT_FALSE(frmExplain().Visible());

  PlotType = "ZR";
  RedrawGraph();
  host_.ExpectMsgBox("no printer is installed", vb::vbOK, "Printing failed");
  graph().mnuPrintAllPlot.UserClick();
  EXPECT_EQ(PrintAllFreq, vb::False);
  EXPECT_EQ(vb::ThePrinter().ScaleMode(), vb::vbTwips);
  // The printer is ready for the next document.
  host_.FailPrinting("");
  graph().mnuPrintZPlot.UserClick();
  ASSERT_EQ(host_.PrintedJobs().size(), 1u);
  EXPECT_EQ(host_.PrintedJobs()[0].pages.size(), 1u);
}

TEST_F(PrintCommandsTest, PrinterSetupFollowsTheDefaultPrinterAndPrintsNothing) {
  Plot({Family::Ceramic});
  vb::Printer& printer = vb::ThePrinter();
  printer.SetTrackDefault(false);
  printer.SetOrientation(vb::vbPRORPortrait);
  vb::PrinterDialogRequest chosen;
  chosen.orientation = vb::vbPRORLandscape;
  host_.ExpectPrinter(chosen);
  graph().mnuPrinterSetup.UserClick();
  EXPECT_TRUE(printer.TrackDefault());
  EXPECT_EQ(printer.Orientation(), vb::vbPRORLandscape);
  host_.ExpectPrinter(std::nullopt);
  graph().mnuPrinterSetup.UserClick();
  EXPECT_EQ(printer.Orientation(), vb::vbPRORLandscape);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(host_.PrintedJobs().empty());
}

}  // namespace
}  // namespace lunor::graphtest
