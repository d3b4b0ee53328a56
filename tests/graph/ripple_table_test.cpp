// The ripple frequency/current table as a person uses it: opening it (Ctrl+F9), typing a
// frequency and a current into a row and leaving the box, the row's power and over-voltage
// mark, the totals of the ticked rows, "&Continue" to the combined plot and "&Quit"; the
// single-frequency plot's command (Ctrl+F1).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/ripple_graph_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Single;

constexpr vb::Long kWhite = 0xFFFFFF;

class RippleTableTest : public RippleGraphTest {
protected:
  void SetUp() override {
    RippleGraphTest::SetUp();
    PlotType = "ZR";
    Open();
  }

  // Ctrl+F9 with no saved group in the program folder: no dialog, the table shown.
  void Open() {
    AppPath = "/nonexistent-lunor-folder/";
    graph().KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
  }

  void Enter(vb::ComboBox& box, const std::string& text) { EnterInto(box, text); }
  void Row(Integer i, const std::string& frequency, const std::string& current) {
    EnterRippleRow(i, frequency, current);
  }
};

TEST_F(RippleTableTest, OpeningShowsTheTableWithItsPresetLists) {
  frmGraphForm& g = graph();
  EXPECT_TRUE(g.fmeIRip.Visible());
  EXPECT_TRUE(RipTableShown);
  EXPECT_TRUE(g.MonitorLocked);
  EXPECT_TRUE(g.lblMonitor.Visible());  // the read-out is locked while the table is open
  EXPECT_FALSE(g.cmdSave.Enabled());
  struct Entry {
    Integer index;
    const char* frequency;
    const char* current;
  };
  const Entry entries[] = {{0, "10.0 Hz", "10.0 mA"},  {1, "11.0 Hz", "11.0 mA"},
                           {10, "28.0 Hz", "28.0 mA"}, {24, "100 Hz", "100 mA"},
                           {25, "110 Hz", "110 mA"},   {144, "10.0 MHz", "10.0 kA"}};
  for (Integer i : {0, 9}) {
    EXPECT_EQ(g.cmbF(i).ListCount(), 145);
    EXPECT_EQ(g.cmbI(i).ListCount(), 145);
    for (const Entry& e : entries) {
      EXPECT_EQ(g.cmbF(i).List(e.index), e.frequency) << e.index;
      EXPECT_EQ(g.cmbI(i).List(e.index), e.current) << e.index;
    }
  }
  // A second opening keeps the lists.
  g.cmdQuitRip.UserClick();
  EXPECT_FALSE(g.fmeIRip.Visible());
  EXPECT_FALSE(RipTableShown);
  Open();
  EXPECT_EQ(g.cmbF(3).ListCount(), 145);
}

TEST_F(RippleTableTest, OpeningIsRefusedForTheCombinedImpedance) {
  graph().cmdQuitRip.UserClick();
  CombineZ = vb::True;
  PcSel = 0;
  host_.ExpectMsgBox("Cannot analyze combined impedance in this way at this time.", vb::vbOK,
                     "Ripple plot not allowed.");
  Open();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FALSE(graph().fmeIRip.Visible());
}

// What a typed frequency becomes: a number, then a unit after a blank whose first letter the
// box knows; text stuck to the number, or not a number at all, is refused; a frequency outside
// the sweep is pulled to its nearest end.
TEST_F(RippleTableTest, FrequencyEntries) {
  struct Case {
    const char* typed;
    Single stored;           // 7: left as it was
    const char* message;     // "" when none
    const char* title;
    const char* boxAfter;    // nullptr: as typed
  };
  const Case cases[] = {
      {"100 kHz", 1e5f, "", "", nullptr},
      {"10 k", 1e4f, "", "", nullptr},
      {"10000", 1e4f, "", "", nullptr},
      {"0.5 MHz", 5e5f, "", "", nullptr},
      {"20 Hz", 1e3f, "The frequency you entered is below the frequency range calculated",
       "Frequency too Low!", "1.00 kHz"},
      {"1.5 MHz", 1e6f, "Program will change set frequency to 1.00 MHz.", "Frequency too High!",
       "1.00 MHz"},
      {"100kHz", 7, "Entry must be numeric. Retry Freq 1 entry.", "Frequency Error!", nullptr},
      {"10k", 7, "Entry must be numeric. Retry Freq 1 entry.", "Frequency Error!", nullptr},
      {"1.5M", 7, "Entry must be numeric. Retry Freq 1 entry.", "Frequency Error!", nullptr},
      {"abc", 7, "Entry must be numeric. Retry Freq 1 entry.", "Frequency Error!", nullptr},
      {"cmbF", 7, "", "", nullptr},
  };
  for (const Case& c : cases) {
    RipRowFreq(0) = 7;
    if (*c.message) host_.ExpectMsgBox(c.message, vb::vbOK, c.title);
    Enter(graph().cmbF(0), c.typed);
    EXPECT_TRUE(host_.AllAnswered()) << c.typed;
    EXPECT_FLOAT_EQ(RipRowFreq(0), c.stored) << c.typed;
    EXPECT_EQ(graph().cmbF(0).Text(), c.boxAfter ? c.boxAfter : c.typed) << c.typed;
  }

  // A unit the box does not know is told, and the program asks what it multiplies by.
  host_.ExpectMsgBox("Do not understand entry. Retry Freq 1 entry.", vb::vbOK,
                     "Frequency Error! - 20 xyz");
  host_.ExpectInputBox("Enter multiplier for", "1000");
  Enter(graph().cmbF(0), "20 xyz");
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FLOAT_EQ(RipRowFreq(0), 2e4f);
}

TEST_F(RippleTableTest, CurrentEntries) {
  struct Case {
    const char* typed;
    Single stored;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {"2.5 A", 2.5f, "", ""},
      {"250 mA", 0.25f, "", ""},
      {"2.5", 2.5f, "", ""},
      {"20 uA", 2e-5f, "", ""},
      {"1.5M", 7, "Entry must be numeric. Retry Current 1 entry.", "Current Error!"},
      {"250mA", 7, "Entry must be numeric. Retry Current 1 entry.", "Current Error!"},
      // A unit of frequency is not a current's, but the number is kept all the same.
      {"2 Hz", 2, "Do not understand entry. Retry Current 1 entry.", "Current Error! - 2 Hz"},
  };
  Enter(graph().cmbF(0), "100 kHz");
  for (const Case& c : cases) {
    RipCurr(0) = 7;
    if (*c.message) host_.ExpectMsgBox(c.message, vb::vbOK, c.title);
    Enter(graph().cmbI(0), c.typed);
    EXPECT_TRUE(host_.AllAnswered()) << c.typed;
    EXPECT_FLOAT_EQ(RipCurr(0), c.stored) << c.typed;
  }
  // A refused number empties the box.
  host_.ExpectMsgBox("Entry must be numeric.", vb::vbOK, "Current Error!");
  Enter(graph().cmbI(0), "x1");
  EXPECT_EQ(graph().cmbI(0).Text(), "");
}

// 2 A at 10 kHz (a grid point, ESR 0.1 ohm): 0.4 W, 40 °C over 25 °C with 100 °C/W.
TEST_F(RippleTableTest, ARowsPowerAndTheTotals) {
  frmGraphForm& g = graph();
  Row(0, "10 kHz", "2 A");
  EXPECT_FLOAT_EQ(RipPower(0), 0.4f);
  EXPECT_TRUE(g.txtPwr(0).Visible());
  EXPECT_EQ(g.txtPwr(0).Text(), "400.00 mW");
  EXPECT_EQ(g.ckFq(0).Value(), vb::vbChecked);
  EXPECT_EQ(g.cmbI(0).BackColor(), kWhite);
  EXPECT_TRUE(g.txtTotPwr.Visible());
  EXPECT_EQ(g.txtTotPwr.Text(), "400.00 mW");
  EXPECT_EQ(g.txtTemp.Text(), "40.0\xB0" "C");
  EXPECT_EQ(g.txtAmb.Text(), "+25.0\xB0" "C");
  EXPECT_EQ(g.txtInt.Text(), "+65.0\xB0" "C");

  Row(1, "100 kHz", "1 A");  // 0.1 W more
  EXPECT_EQ(g.txtTotPwr.Text(), "500.00 mW");
  EXPECT_FLOAT_EQ(RipPowerFrac(0), 0.8f);

  // Unticking a row takes it out of the totals; ticking it brings it back.
  g.ckFq(0).UserClick();
  EXPECT_EQ(g.txtTotPwr.Text(), "100.00 mW");
  g.ckFq(0).UserClick();
  EXPECT_EQ(g.txtTotPwr.Text(), "500.00 mW");

  // A new frequency leaves the row out until its current is evaluated again.
  Enter(g.cmbF(1), "20 kHz");
  EXPECT_FALSE(g.txtPwr(1).Visible());
  EXPECT_EQ(g.ckFq(1).Value(), vb::vbUnchecked);
  EXPECT_EQ(g.txtTotPwr.Text(), "400.00 mW");

  // Clearing a frequency clears both boxes and the tick but keeps the stored current.
  Enter(g.cmbF(0), "");
  EXPECT_EQ(g.cmbI(0).Text(), "");
  EXPECT_EQ(g.ckFq(0).Value(), vb::vbUnchecked);
  EXPECT_FLOAT_EQ(RipCurr(0), 2);
  EXPECT_FALSE(g.txtTotPwr.Visible());
  EXPECT_TRUE(g.lblTolPwr.Visible());
  EXPECT_FALSE(g.txtTemp.Visible());

  // A current without a frequency computes nothing.
  Enter(g.cmbI(2), "1 A");
  EXPECT_FALSE(g.txtPwr(2).Visible());
  EXPECT_EQ(g.ckFq(2).Value(), vb::vbUnchecked);
}

// The peak voltage √2·|Z|·I passes the 50 V limit: at a grid point a notice, between points the
// red mark, the row's bit of the mask and the note.
TEST_F(RippleTableTest, OverVoltageCurrentsAreMarked) {
  frmGraphForm& g = graph();
  host_.ExpectMsgBox("will exceed the voltage rating.", vb::vbOK, "NOTICE: Ripple voltage problem!");
  Row(0, "10 kHz", "3 A");  // |Z| 15.9 ohm: 67 V
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(g.cmbI(0).BackColor(), 0xFF);
  EXPECT_EQ(g.RipOverVoltMask, 0);
  EXPECT_TRUE(g.txtPwr(0).Visible());  // marked, never refused

  Row(1, "15 kHz", "4 A");  // between points: |Z| about 10.6 ohm, 60 V
  EXPECT_EQ(g.cmbI(1).BackColor(), 0xFF);
  EXPECT_EQ(g.RipOverVoltMask, 2);
  EXPECT_TRUE(g.lblRipOV.Visible());
  EXPECT_NEAR(RipPower(1), 1.6, 1e-5);

  Enter(g.cmbI(1), "1 A");
  EXPECT_EQ(g.cmbI(1).BackColor(), kWhite);
  EXPECT_EQ(g.RipOverVoltMask, 0);
  EXPECT_TRUE(g.lblRipOV.Visible());  // the note stays until the rows are evaluated anew
}

// A row whose frequency lies outside the sweep (kept from a saved group, or an earlier sweep)
// has no value of its own frequency to read, only another frequency's: it is refused with a
// message and left out, below the sweep as above it.
TEST_F(RippleTableTest, AFrequencyOutsideTheSweepIsRefused) {
  struct Case {
    Single frequency;
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {5e6f, "Row 4: the frequency 5.00 MHz is above the frequency range calculated and plotted "
             "(up to 1.00 MHz).",
       "Frequency too High!"},
      {500, "Row 4: the frequency 500 Hz is below the frequency range calculated and plotted "
            "(from 1.00 kHz).",
       "Frequency too Low!"},
  };
  frmGraphForm& g = graph();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    Row(3, "10 kHz", "2 A");
    ASSERT_TRUE(g.txtPwr(3).Visible());
    RipRowFreq(3) = c.frequency;
    host_.ExpectMsgBox(c.text, vb::vbOK, c.title);
    Enter(g.cmbI(3), "1 A");
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_FALSE(g.txtPwr(3).Visible());
    EXPECT_EQ(g.ckFq(3).Value(), vb::vbUnchecked);
    EXPECT_FLOAT_EQ(RipPower(3), 0);
  }
}

// The table opened again after the sweep changed: a row the new sweep does not hold, below it
// or above it, is told as the table opens, naming the row, and shows no power (not the power of
// the sweep's end, nor what it showed before); the totals count the other rows. "&Continue"
// tells it again and draws nothing. Swept over the row's frequency again, the row counts. (The
// keyboard lies in row 1's box, which the new sweep holds; tests/qt walks the road where the
// row left out is the one whose box the keyboard leaves.)
TEST_F(RippleTableTest, ReopenedAfterTheSweepChangedARowOutsideItIsTold) {
  struct Case {
    const char* name;
    double firstDecade, decades;  // the new sweep
    const char* inside;           // row 1, held by the new sweep
    const char* outside;          // row 2, not held
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {"narrowed from below", 4, 2, "300 kHz", "1 kHz",
       "Row 2: 1.00 kHz, below 10.0 kHz, where the scan starts.", "Frequency too low!"},
      {"narrowed from above", 2, 2, "1 kHz", "300 kHz",
       "Row 2: 300 kHz, above 10.0 kHz, where the scan stops.", "Frequency too high!"},
  };
  frmGraphForm& g = graph();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sweep();
    Row(0, c.inside, "100 mA");
    Row(1, c.outside, "100 mA");
    ASSERT_TRUE(g.txtPwr(0).Visible() && g.txtPwr(1).Visible());
    g.cmdQuitRip.UserClick();

    LastPt = static_cast<vb::Integer>(c.decades * PtsPerDecade);
    for (Integer i = 0; i <= LastPt; ++i) {
      Freq(i) = static_cast<Single>(std::pow(10.0, c.firstDecade + i / 10.0));
      XCurve(1, i) = static_cast<Single>(-1 / (2 * M_PI * Freq(i) * 1e-6));
      ZMag(1, i) = static_cast<Single>(std::hypot(EsrCurve(1, i), XCurve(1, i)));
    }
    host_.ExpectMsgBox(c.text, vb::vbOK, c.title);
    Open();
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_FALSE(g.txtPwr(1).Visible());
    EXPECT_EQ(g.ckFq(1).Value(), vb::vbUnchecked);
    EXPECT_FLOAT_EQ(RipPower(1), 0);
    EXPECT_TRUE(g.txtPwr(0).Visible());
    EXPECT_EQ(g.txtPwr(0).Text(), "1.00 mW");
    EXPECT_EQ(g.txtTotPwr.Text(), "1.00 mW");

    host_.ExpectMsgBox(c.text, vb::vbOK, c.title);
    g.cmdContRip.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_EQ(PlotType, "ZR");
    EXPECT_TRUE(g.fmeIRip.Visible());
    EXPECT_FALSE(g.fmeCurr.Visible());
    EXPECT_FALSE(g.txtPwr(1).Visible());

    // The sweep over the rows again: every row counts, without a word.
    g.cmdQuitRip.UserClick();
    Sweep();
    Open();
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_TRUE(g.txtPwr(1).Visible());
    EXPECT_EQ(g.txtTotPwr.Text(), "2.00 mW");
  }
}

TEST_F(RippleTableTest, ContinueDrawsTheCombinedPlotOfTheRows) {
  frmGraphForm& g = graph();
  // Nothing entered: nothing to draw, the table stays.
  g.cmdContRip.UserClick();
  EXPECT_TRUE(g.fmeIRip.Visible());
  EXPECT_EQ(PlotType, "ZR");

  Row(0, "10 kHz", "1 A");
  Row(1, "100 kHz", "2 A");
  g.ckFq(1).UserClick();  // unticked by the person: Continue evaluates it again
  g.cmdContRip.UserClick();
  EXPECT_EQ(PlotType, "iRipple");
  EXPECT_FALSE(g.fmeIRip.Visible());
  EXPECT_TRUE(g.fmeCurr.Visible());
  EXPECT_FALSE(g.MonitorLocked);
  EXPECT_FALSE(g.lblMonitor.Visible());
  EXPECT_EQ(g.mnuFreqRnge.Caption(), "Change FrqCurr");
  EXPECT_EQ(g.ckFq(1).Value(), vb::vbChecked);
  EXPECT_FLOAT_EQ(RipPower(10), 0.5f);
  EXPECT_FLOAT_EQ(RipPowerFrac(1), 0.8f);
  EXPECT_GT(RipTbl(1, 1), 0);
  EXPECT_GT(RipTbl(1, 2), 0);
  // The two rows share the part's rise: the second carries four times the power.
  EXPECT_NEAR(RipTbl(20, 2) / RipTbl(20, 1), 2, 1e-3);
  EXPECT_GT(RipScale2, 0);
  EXPECT_FLOAT_EQ(RipScale, RipScale2 / CTT(1));
  EXPECT_TRUE(g.txtCurrF(1).Visible());
  EXPECT_EQ(g.txtCurrF(1).Text(), "100 kHz");

  // "Change FrqCurr" shows the table again; Quit closes it and the legend.
  g.mnuFreqRnge.UserClick();
  EXPECT_TRUE(g.fmeIRip.Visible());
  g.cmdQuitRip.UserClick();
  EXPECT_FALSE(g.fmeIRip.Visible());
  EXPECT_FALSE(g.fmeCurr.Visible());
  EXPECT_FALSE(RipTableShown);

  // Leaving the combined plot gives the frequency-range item its own caption back.
  g.mnuPlotCap.UserClick();
  EXPECT_EQ(g.mnuFreqRnge.Caption(), "&Frequency Range");
}

// The table's totals are each row's current squared times the ESR at the part's ambient; the
// combined plot finds the rise at which the part, its ESR changed by that rise, carries the
// entered currents. At that point (Ctrl+1, 100 %) the legend shows the table's own currents, and
// the plot's power is the table's total times the ESR's temperature factor there (an MnO2
// part: 2.7^((25 - T) / 100) above 25 °C), so the two read different powers and rises.
TEST_F(RippleTableTest, AtFullPowerThePlotCarriesTheTablesCurrents) {
  frmGraphForm& g = graph();
  g.cmdQuitRip.UserClick();
  testing::Tantalum(1);
  BiasV(1) = 0;
  ASSERT_TRUE(CalculateAllPieces());
  DrawFrequencyGraph();
  Open();
  Row(0, "100 kHz", "250 mA");
  Row(1, "1000 kHz", "100 mA");
  const double total = RipPower(0) + RipPower(1);
  EXPECT_FLOAT_EQ(RipPower(10), static_cast<Single>(total));
  EXPECT_EQ(g.txtTemp.Text(), vb::Format(total * CTT(1), "#,##0.0") + "\xB0" "C");
  g.cmdContRip.UserClick();
  ASSERT_EQ(PlotType, "iRipple");
  g.KeyDown(nullptr, vb::vbKey1, vb::vbCtrlMask);
  EXPECT_EQ(g.y5mon.Caption(), "100.00%");
  const auto amps = [](const std::string& text) { return vb::Val(text) * 1e-3; };  // "… mA"
  EXPECT_NEAR(amps(g.txtCurrC(0).Text()), 0.25, 1e-4) << g.txtCurrC(0).Text();
  EXPECT_NEAR(amps(g.txtCurrC(1).Text()), 0.1, 1e-4) << g.txtCurrC(1).Text();
  // (Within the table's interpolation between its rise steps.)
  const double T = TempC(1) + RipScale2;
  EXPECT_NEAR(RipScale, total * std::pow(2.7, (25 - T) / 100), 2e-2 * total);
  EXPECT_NEAR(RipScale2, RipScale * CTT(1), 1e-3 * RipScale2);
  EXPECT_LT(RipScale, total);
}

// Rows with empty rows between them plot and read exactly as the same rows next to each other:
// each row's curve, and at the cursor each row's current and power and the totals.
TEST_F(RippleTableTest, RowsApartPlotAndReadAsRowsTogether) {
  frmGraphForm& g = graph();
  struct Shown {
    std::vector<Seg> first, second;
    std::vector<std::string> readOut;
  };
  const auto show = [&](Integer a, Integer b) {
    for (Integer i = 0; i <= 9; ++i) {
      RipRowFreq(i) = 0;
      RipCurr(i) = 0;
    }
    g.cmdQuitRip.UserClick();
    Open();
    Row(a, "10 kHz", "1 A");
    Row(b, "100 kHz", "2 A");
    g.cmdClr(a).SetBackColor(0x123456);
    g.cmdClr(b).SetBackColor(0x654321);
    g.cmdContRip.UserClick();
    EXPECT_EQ(PlotType, "iRipple");
    g.pctPlot_MouseMove(0, 0, 700, 300);
    return Shown{LinesOf(pic(), 0x123456), LinesOf(pic(), 0x654321),
                 {g.txtCurrC(a).Text(), g.txtCurrP(a).Text(), g.txtCurrC(b).Text(),
                  g.txtCurrP(b).Text(), g.monFreq.Caption(), g.y1mon.Caption(),
                  g.y3mon.Caption(), g.y5mon.Caption()}};
  };
  const Shown together = show(0, 1);
  ASSERT_GT(together.first.size(), 2u);
  ASSERT_GT(together.second.size(), 2u);
  EXPECT_FALSE(together.readOut[0].empty());
  const auto same = [](const std::vector<Seg>& x, const std::vector<Seg>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (x[i].x1 != y[i].x1 || x[i].y1 != y[i].y1 || x[i].x2 != y[i].x2 || x[i].y2 != y[i].y2) {
        return false;
      }
    }
    return true;
  };
  // Rows 1 and 3, and rows 2 and 4.
  for (const auto& [a, b] : {std::pair<Integer, Integer>{0, 2}, {1, 3}}) {
    const Shown apart = show(a, b);
    EXPECT_EQ(RipRowColumn(a), 1) << a;
    EXPECT_EQ(RipRowColumn(b), 2) << b;
    EXPECT_TRUE(same(apart.first, together.first)) << a << ", " << b;
    EXPECT_TRUE(same(apart.second, together.second)) << a << ", " << b;
    EXPECT_EQ(apart.readOut, together.readOut) << a << ", " << b;
  }
}

TEST_F(RippleTableTest, EnterMovesOnAndEvaluatesTheBox) {
  frmGraphForm& g = graph();
  g.cmbF(0).SetFocus();
  g.cmbF(0).UserSetText("10 kHz");
  g.KeyDown(nullptr, vb::vbKeyReturn, 0);
  EXPECT_FLOAT_EQ(RipRowFreq(0), 1e4f);
  EXPECT_NE(g.ActiveControl(), &g.cmbF(0));
  // Typing enables "&Save Entries".
  EXPECT_TRUE(g.cmdSave.Enabled());
}

TEST_F(RippleTableTest, AColourButtonSetsTheRowsLineColour) {
  frmGraphForm& g = graph();
  host_.ExpectColor(0x123456);
  g.cmdClr(4).UserClick();
  EXPECT_EQ(g.cmdClr(4).BackColor(), 0x123456);
  EXPECT_EQ(g.shpCurr(4).FillColor(), 0x123456);
  host_.ExpectColor(std::nullopt);  // cancelled: the colour stays
  g.cmdClr(4).UserClick();
  EXPECT_EQ(g.cmdClr(4).BackColor(), 0x123456);
}

// Ctrl+F1: the single-frequency plot, with the preset frequencies on a new window.
TEST_F(RippleTableTest, TheSingleFrequencyPlotCommand) {
  frmGraphForm& g = graph();
  g.cmdQuitRip.UserClick();
  g.KeyDown(nullptr, vb::vbKeyF1, vb::vbCtrlMask);
  EXPECT_EQ(PlotType, "Ripple");
  const Single preset[] = {1e3f, 3e3f, 1e4f, 3e4f, 1e5f, 3e5f, 1e6f, 3e6f, 1e7f, 0};
  for (Integer e = 1; e <= 10; ++e) EXPECT_FLOAT_EQ(RipFreq(e), preset[e - 1]) << e;
  // The seven entries within the 1 kHz .. 1 MHz sweep have columns; 3 and 10 MHz do not.
  for (long e = 1; e <= 7; ++e) EXPECT_GT(RipTbl(1, e), 0) << e;
  EXPECT_EQ(RipTbl(1, 8), 0);
  EXPECT_EQ(g.lstMult.ListCount(), 10);  // the heading and nine frequencies
  EXPECT_EQ(g.lblFreq.Caption(), "1kHz ARMS");
  EXPECT_EQ(g.mnuIndex.Caption(), "&Help TempRise / I-Rppl");
  EXPECT_EQ(HelpID, 10220);
  EXPECT_FALSE(Texts(pic()).empty());

  // Frequencies already entered are kept.
  RipFreq(1) = 2e3f;
  g.KeyDown(nullptr, vb::vbKeyF1, vb::vbCtrlMask);
  EXPECT_FLOAT_EQ(RipFreq(1), 2e3f);

  // Refused for the combined impedance.
  CombineZ = vb::True;
  PcSel = 0;
  host_.ExpectMsgBox("Cannot analyze combined impedance in this way at this time.", vb::vbOK,
                     "Ripple plot not allowed.");
  g.mnuRipplePlot.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(RippleTableTest, TheDisclaimerButtonShowsAndHidesTheDisclaimer) {
  frmGraphForm& g = graph();
  host_.ExpectMsgBox("cannot be shown", vb::vbOK, "Performance disclaimer.");
  g.cmdDisclaimer.UserClick();  // the program folder has no Rtf/Msg.rtf
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(g.cmdDisclaimer.Caption(), "NOTE: Disclaimer");
}

}  // namespace
}  // namespace lunor::graphtest
