// The information window, and the dialogs whose first shells start-up creates: their legend
// routines and the frequency-range dialog's return.
#include <string>

#include "core/frmExplain.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "startup_fixture.h"

namespace lunor::testing {
namespace {

class WindowsTest : public StartUpTest {};

TEST_F(WindowsTest, InformationWindowShowsVersionAndCompany) {
  VersionText = "Version 9.8.7 ";
  CompanyText = "LUNOR test company";
  frmExplainForm& explain = frmExplain();
  EXPECT_EQ(explain.Caption(), "AC Current and AC Voltage Graph");
  EXPECT_EQ(explain.lblRevision.Caption(), "Version 9.8.7 ");
  EXPECT_EQ(explain.lblLunor.Caption(), "LUNOR test company");
  EXPECT_EQ(explain.cmdButton.Caption(), "Hide Screen");
  EXPECT_EQ(explain.chkDoNot.Caption(), "Do not show this screen again, during this session.");
}

// The text fills the window above the band of the button, the check box and the labels, which
// follows the bottom edge (the button the right edge too): the button never covers the text or
// its scroll bar, and stays in the window as it grows.
TEST_F(WindowsTest, InformationWindowSizesItsTextToTheWindow) {
  struct Case {
    vb::Single clientWidth, clientHeight, textWidth, textHeight;
  };
  const Case cases[] = {
      {4800, 3600, 5500, 3300},  // below the limits: the smallest text view
      {5900, 4500, 5500, 3300},  // at the limits
      {9000, 7000, 8600, 5800},
      {5899, 8000, 5500, 6800},
      {8400, 6300, 8000, 5100},  // the design size
  };
  frmExplainForm& explain = frmExplain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clientWidth);
    explain.SetClientSize(c.clientWidth, c.clientHeight);
    const vb::CommandButton& button = explain.cmdButton;
    EXPECT_EQ(explain.rtbText.Width(), c.textWidth);
    EXPECT_EQ(explain.rtbText.Height(), c.textHeight);
    const vb::Single textBottom = explain.rtbText.Top() + explain.rtbText.Height();
    EXPECT_GE(button.Top(), textBottom);
    EXPECT_GE(explain.chkDoNot.Top(), textBottom);
    if (c.clientWidth >= 5900 && c.clientHeight >= 4500) {
      EXPECT_LE(button.Left() + button.Width(), c.clientWidth);
      EXPECT_LE(button.Top() + button.Height(), c.clientHeight);
      EXPECT_LE(explain.lblLunor.Top() + explain.lblLunor.Height(), c.clientHeight);
    }
  }
  // At the design size everything stands where it was drawn.
  EXPECT_EQ(explain.cmdButton.Left(), 6600);
  EXPECT_EQ(explain.chkDoNot.Top(), 5400);
}

TEST_F(WindowsTest, InformationWindowHidesByButtonOrEsc) {
  frmExplainForm& explain = frmExplain();
  explain.Show();
  explain.cmdButton.UserClick();
  EXPECT_FALSE(explain.Visible());
  explain.Show();
  explain.KeyPress(nullptr, vb::vbKeyEscape);
  EXPECT_FALSE(explain.Visible());
}

// The RMS-current warning's box keeps the warning away for the session: the box stays ticked
// and the setting turns over once per click.
TEST_F(WindowsTest, DoNotShowAgainTurnsTheWarningOffAndStaysTicked) {
  ShowRmsWarn = vb::True;
  frmExplainForm& explain = frmExplain();
  explain.Show();
  explain.chkDoNot.UserClick();
  EXPECT_EQ(ShowRmsWarn, vb::False);
  EXPECT_EQ(explain.chkDoNot.Value(), vb::vbChecked);
  EXPECT_FALSE(explain.Visible());

  explain.Show();
  explain.chkDoNot.UserClick();
  EXPECT_EQ(ShowRmsWarn, vb::True);
  EXPECT_EQ(explain.chkDoNot.Value(), vb::vbChecked);
  EXPECT_FALSE(explain.Visible());
}

TEST_F(WindowsTest, AddListingFillsTheLegendWithTheSlotsUnderTheModesHeading) {
  struct Case {
    const char* what;
    vb::Integer mode;
    vb::Boolean combine;
    const char* heading;
  };
  const Case cases[] = {
      {"several parts", kMultiParts, vb::False, "PNs Plotted:"},
      {"several temperatures", kMultiTemps, vb::False, "Temperatures (\xB0" "C):"},
      {"several bias levels", kMultiBias, vb::False, "Bias (DCV):"},
      {"combined", kMultiParts, vb::True, "Combined"},
  };
  // Loaded at start-up, before any multi-plot mode is chosen (its load clears the mode).
  frmPlotsForm& plots = frmPlots();
  vb::ListBox& legend = frmGraph().lstMult;
  legend.SetWidth(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MultiPlotMode = c.mode;
    CombineZ = c.combine;
    PieceCount = 3;
    PcSel = 2;
    for (vb::Integer i = 1; i <= 3; ++i) PN(i) = "Part" + std::to_string(i);
    legend.SetVisible(false);

    plots.AddListing();

    EXPECT_EQ(PN(0), c.heading);
    ASSERT_EQ(legend.ListCount(), 4);
    EXPECT_EQ(legend.List(0), c.heading);
    EXPECT_EQ(legend.List(3), "Part3");
    EXPECT_EQ(legend.ListIndex(), 2);
    EXPECT_TRUE(legend.Visible());
    EXPECT_EQ(legend.Left(), 1100);
    EXPECT_EQ(legend.Top(), 1000);
    EXPECT_EQ(Loading, vb::False);
  }
}

TEST_F(WindowsTest, AddListingWithOneSlotOnlyHidesTheLegend) {
  vb::ListBox& legend = frmGraph().lstMult;
  legend.AddItem("kept");
  legend.SetVisible(true);
  PieceCount = 1;
  PN(0) = "unchanged";
  frmPlots().AddListing();
  EXPECT_FALSE(legend.Visible());
  EXPECT_EQ(legend.ListCount(), 1);
  EXPECT_EQ(PN(0), "unchanged");
}

TEST_F(WindowsTest, FreqListingListsTheRippleFrequenciesUpToTheFirstZero) {
  vb::ListBox& legend = frmGraph().lstMult;
  for (vb::Integer k = 1; k <= 10; ++k) RipFreq(k) = 1000.0f * k;
  RipSel = 4;
  frmPlots().FreqListing();
  EXPECT_EQ(legend.ListCount(), 11);
  EXPECT_EQ(legend.List(0), "Frequencies:");
  EXPECT_EQ(legend.List(1), FormatFrequency(1000, " "));
  EXPECT_EQ(legend.ListIndex(), 4);
  EXPECT_EQ(legend.Left(), 0);
  EXPECT_EQ(legend.Top(), 1000);
  EXPECT_TRUE(legend.Visible());

  RipFreq(3) = 0;
  RipSel = 7;
  frmPlots().FreqListing();
  EXPECT_EQ(legend.ListCount(), 3);
  EXPECT_EQ(RipSel, 2);
  EXPECT_EQ(legend.ListIndex(), 2);
}

// The pair a part is swept over (a commercial part's "P" is X5R, a military chip's C0G).
TEST_F(WindowsTest, FrequencyRangeReturnStoresThePairOfTheSlotsFamily) {
  struct Case {
    const char* what;
    const char* pn;
    const char* capType;
    const char* dielCode;
    vb::Single capPF;
    vb::Single* start;
    vb::Single* stop;
    bool sweep;  // the ceramic pairs are also the current sweep
  };
  const Case cases[] = {
      {"tantalum", "W612", "W", "F", 0, &FstartTa, &FstopTa, false},
      {"aluminium", "J358", "J", "R", 0, &FstartTa, &FstopTa, false},
      {"film", "ZEX", "F", "G", 100, &FstartFilm, &FstopFilm, false},
      {"C0G below 1000 pF", "C0805", "C", "G", 999, &FstartC0GLo, &FstopC0GLo, true},
      {"C0G of 1000 pF", "C0805", "C", "G", 1000, &FstartC0GHi, &FstopC0GHi, true},
      {"C0G above 1000 pF", "C0805", "C", "G", 1001, &FstartC0GHi, &FstopC0GHi, true},
      {"X8R, swept as C0G", "C0805", "C", "H", 1001, &FstartC0GHi, &FstopC0GHi, true},
      {"military C0G", "CDR01", "M", "P", 100, &FstartC0GLo, &FstopC0GLo, true},
      {"X5R", "C0805", "C", "P", 1001, &FstartCer, &FstopCer, true},
      {"other ceramic", "C0805", "C", "R", 100, &FstartCer, &FstopCer, true},
  };
  frmFreqRangeForm& range = frmFreqRange();
  range.LowF(2).SetValue(true);  // 1 kHz
  range.HiF(5).SetValue(true);   // 10 MHz
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pc = 1;
    PN(1) = c.pn;
    CapType(1) = c.capType;
    DielCode(1) = c.dielCode;
    CapPF(1) = c.capPF;
    for (vb::Single* f : {&FstartTa, &FstopTa, &FstartFilm, &FstopFilm, &FstartC0GLo, &FstopC0GLo,
                          &FstartC0GHi, &FstopC0GHi, &FstartCer, &FstopCer, &Fstart, &Fstop}) {
      *f = 1;
    }
    range.Show();
    range.cmdReturn.UserClick();

    EXPECT_FALSE(range.Visible());
    EXPECT_EQ(*c.start, 1e3f);
    EXPECT_EQ(*c.stop, 1e7f);
    EXPECT_EQ(Fstart, c.sweep ? 1e3f : 1);
    EXPECT_EQ(Fstop, c.sweep ? 1e7f : 1);
    EXPECT_EQ(FstartTa + FstartFilm + FstartC0GLo + FstartC0GHi + FstartCer, 1e3f + 4);
  }
}

TEST_F(WindowsTest, FrequencyRangeEscHidesWithoutStoring) {
  FstartCer = 5;
  frmFreqRangeForm& range = frmFreqRange();
  range.Show();
  range.KeyPress(nullptr, vb::vbKeyEscape);
  EXPECT_FALSE(range.Visible());
  EXPECT_EQ(FstartCer, 5);
}

}  // namespace
}  // namespace lunor::testing
