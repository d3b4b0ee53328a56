// The graph window's commands on calculated parts: each condition command's effect on the
// slots and the recalculated curves, the multiple-plot dialog in its set-ups, the range dialog's
// six-decade rule, the notes, and the sample order form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmFreqRange.h"
#include "graph/frmOrder.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/drawfreq_fixture.h"
#include "selection/frmCermCVD.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;
using vb::Single;

class GraphCommandsTest : public GraphTest {
protected:
  // Parts of the given families in slots 1..n, calculated and drawn as impedance plots.
  void Plot(std::vector<testing::Family> families) {
    const auto n = static_cast<Integer>(families.size());
    for (Integer p = 1; p <= n; ++p) testing::Fill(families[static_cast<std::size_t>(p - 1)], p);
    for (Integer p = 1; p <= n; ++p) PN(p) = PN(p) + (n > 1 ? std::to_string(p) : "");
    PieceCount = n;
    MultiPlotMode = n > 1 ? kMultiParts : 0;
    PlotType = "ZR";
    graph().mnuMonFreq.SetChecked(true);
    ASSERT_TRUE(CalculateAllPieces());
    DrawFrequencyGraph();
  }
  // The plot drawn as one whose bias the program lowered to fit a rating: the About menu
  // offers the bias note.
  void OfferTheBiasNote() {
    BiasAdjusted = vb::True;
    DrawFrequencyGraph();
    ASSERT_TRUE(graph().mnuBiasNote.Visible());
  }
  // The impedance of slot p at 1 MHz.
  static Single ZAt1MHz(Integer p) { return ZMag(p, testing::PointAt(1e6)); }
  // One ceramic part plotted as a plot of its own (its family's range), calculated.
  static void CeramicAlone(const std::string& part, const std::string& letter, Single pf) {
    Fstart = 0;
    testing::Fill(testing::Family::Ceramic, 1);
    PN(1) = part;
    DielCode(1) = letter;
    CapPF(1) = pf;
    PieceCount = 1;
    Pc = PcSel = 1;
    MultiPlotMode = 0;
    PlotType = "ZR";
    ASSERT_TRUE(CalculateAllPieces());
  }
  // Frequency Range with 10^(low + 1) Hz to 10^(high + 2) Hz picked, then Return.
  void PickRange(Integer low, Integer high) {
    host_.OnModal("frmFreqRange", [low, high](vb::Form& form) {
      auto& range = static_cast<frmFreqRangeForm&>(form);
      range.LowF(low).UserClick();
      range.HiF(high).UserClick();
      range.cmdReturn.UserClick();
    });
    graph().mnuFreqRnge.UserClick();
  }
};

// ---- Temperature, power rise, bias --------------------------------------------------------------

TEST_F(GraphCommandsTest, TemperaturePresetsGoToEverySlotAndRecalculate) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  BiasV(1) = BiasV(2) = 5;
  const std::vector<float> before = testing::Curve(CActCurve, 1);
  graph().mnuTempCk(0).UserClick();
  EXPECT_EQ(TempC(1), 125);
  EXPECT_EQ(TempC(2), 125);
  EXPECT_NE(testing::Curve(CActCurve, 1), before);
  EXPECT_TRUE(graph().mnuTempCk(0).Checked());
  EXPECT_FALSE(graph().mnuTempCk(1).Checked());
  EXPECT_EQ(CondLabel, "@ 125\xB0" "C with 5 VDC");
}

TEST_F(GraphCommandsTest, CustomTemperatureEntries) {
  Plot({testing::Family::Ceramic});
  // Beyond the parts' range: told, and used.
  host_.ExpectInputBox("Enter the temperature", "150");
  host_.ExpectMsgBox("Normal application temperature is from -55", vb::vbOK, "Temp >+125");
  graph().mnuTempCk(3).UserClick();
  EXPECT_EQ(TempC(1), 150);
  EXPECT_TRUE(TempOutOfRange);
  EXPECT_TRUE(graph().mnuTempCk(3).Checked());
  // Not a number three times: nothing changes.
  host_.ExpectInputBox("Enter the temperature", "warm");
  host_.ExpectInputBox("Enter the temperature", "hot");
  host_.ExpectInputBox("Enter the temperature", "x");
  host_.ExpectMsgBox("Will leave temperature entry.", vb::vbOK, "No change being entered.");
  graph().mnuTempCk(3).UserClick();
  EXPECT_EQ(TempC(1), 150);
  // Cancel: nothing changes, nothing is said.
  host_.ExpectInputBox("Enter the temperature", "");
  graph().mnuTempCk(3).UserClick();
  EXPECT_EQ(TempC(1), 150);
  // A temperature no slot can hold is told the range it can have and changes nothing.
  host_.ExpectInputBox("Enter the temperature", "1e9");
  host_.ExpectMsgBox("The temperature must be a number from -273\xB0" "C to 32767\xB0" "C.",
                     vb::vbOK);
  graph().mnuTempCk(3).UserClick();
  EXPECT_EQ(TempC(1), 150);
  EXPECT_TRUE(host_.AllAnswered());
}

// A typed temperature outside the parts' range is told under a title naming the limit passed.
TEST_F(GraphCommandsTest, TheRangeMessageNamesTheLimitPassed) {
  Plot({testing::Family::Ceramic});
  const struct {
    const char* typed;
    const char* title;
  } cases[] = {{"150", "Temp >+125\xB0" "C"}, {"125.4", "Temp >+125\xB0" "C"},
               {"-60", "Temp <-55\xB0" "C"}, {"-273", "Temp <-55\xB0" "C"}};
  for (const auto& c : cases) {
    host_.ExpectInputBox("Enter the temperature", c.typed);
    host_.ExpectMsgBox("Normal application temperature is from -55", vb::vbOK, c.title);
    graph().mnuTempCk(3).UserClick();
    EXPECT_TRUE(host_.AllAnswered()) << c.typed;
  }
  // Within the range nothing is said.
  host_.ExpectInputBox("Enter the temperature", "-55");
  graph().mnuTempCk(3).UserClick();
  EXPECT_EQ(TempC(1), -55);
}

TEST_F(GraphCommandsTest, PowerRiseWithinOneToOneHundred) {
  Plot({testing::Family::Ceramic});
  const Single allowed = PwrAllowed(1);
  for (const char* refused : {"0", "101"}) {
    host_.ExpectInputBox("Enter the desired temperature rise", refused);
    host_.ExpectMsgBox("Cannot accept - outside limits.", vb::vbOK);
    graph().mnuTempRise.UserClick();
  }
  host_.ExpectInputBox("Enter the desired temperature rise", "abc");
  host_.ExpectMsgBox("Not accept non-numeric entry.", vb::vbOK);
  graph().mnuTempRise.UserClick();
  // Cancel (an empty answer) changes nothing and says nothing.
  host_.ExpectInputBox("Enter the desired temperature rise", "");
  graph().mnuTempRise.UserClick();
  EXPECT_FLOAT_EQ(TRise, 20);
  host_.ExpectInputBox("Enter the desired temperature rise", "40");
  graph().mnuTempRise.UserClick();
  EXPECT_FLOAT_EQ(TRise, 40);
  EXPECT_NE(PwrAllowed(1), allowed);
  EXPECT_TRUE(host_.AllAnswered());
}

// A tantalum part at 125 °C and 25 V: 95 % of the derated 16.75 V.
TEST_F(GraphCommandsTest, PercentageBiasDeratesTantalumAboveEightyFive) {
  Plot({testing::Family::Tantalum});
  RatedV(1) = 25;
  TempC(1) = 125;
  host_.ExpectMsgBox("Adjusting rated voltage for temperature.", vb::vbOK, "Temperature Derating");
  host_.ExpectMsgBox("Nameplate Voltage of 25Vdc has been temperature derated to 16.75Vdc.",
                     vb::vbOK);
  graph().mnuPerc(0).UserClick();
  EXPECT_NEAR(BiasV(1), 15.9125, 1e-4);
  EXPECT_TRUE(graph().mnuPerc(0).Checked());
  EXPECT_EQ(graph().mnuCustomBias.Caption(), "&Custom");
  // At 85 °C nothing is derated.
  TempC(1) = 85;
  graph().mnuPerc(0).UserClick();
  EXPECT_FLOAT_EQ(BiasV(1), 23.75f);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(GraphCommandsTest, CustomBiasRecalculatesAndShowsTheValue) {
  Plot({testing::Family::Ceramic});
  CapV20(1) = 25;  // the capacitance falls with the bias
  ASSERT_TRUE(CalculateAllPieces());
  const std::vector<float> before = testing::Curve(CActCurve, 1);
  host_.ExpectInputBox("Enter DC Bias", "3.5");
  graph().mnuCustomBias.UserClick();
  EXPECT_FLOAT_EQ(BiasV(1), 3.5f);
  EXPECT_NE(testing::Curve(CActCurve, 1), before);
  EXPECT_TRUE(graph().mnuCustomBias.Checked());
  EXPECT_EQ(graph().mnuCustomBias.Caption(), "&Custom 3.5");
  host_.ExpectInputBox("Enter DC Bias", "lots");
  host_.ExpectMsgBox("Non-numeric entry will result in 3.5 being retained.", vb::vbOK,
                     "Non-numeric entry of Bias.");
  graph().mnuCustomBias.UserClick();
  EXPECT_FLOAT_EQ(BiasV(1), 3.5f);
  // Ignored while several bias levels are compared.
  MultiPlotMode = kMultiBias;
  graph().mnuCustomBias.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(GraphCommandsTest, ExternalInductanceGoesToTheSelectedSlotOnly) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  PcSel = Pc = 2;
  const Single before = ZAt1MHz(2);
  host_.ExpectInputBox("Enter external Inductance", "-1");
  host_.ExpectMsgBox("Nice try, but the value must be positive!", vb::vbOK);
  host_.ExpectInputBox("Enter external Inductance", "1.5");
  graph().mnuAddExtEsl.UserClick();
  EXPECT_FLOAT_EQ(ExtL(2), 1.5e-9f);
  EXPECT_FLOAT_EQ(ExtL(1), 0);
  EXPECT_NE(ZAt1MHz(2), before);
  // Cancel leaves it.
  host_.ExpectInputBox("Enter external Inductance", "");
  graph().mnuAddExtEsl.UserClick();
  EXPECT_FLOAT_EQ(ExtL(2), 1.5e-9f);
  // Resistance: not numeric asks again with the stricter prompt.
  host_.ExpectInputBox("Enter External Resistance (ohms)", "ten");
  host_.ExpectInputBox("External Resistance must be numeric only", "0.5");
  graph().mnuAddRes.UserClick();
  EXPECT_FLOAT_EQ(ExtR(2), 0.5f);
  // Refused in the time plots.
  PlotType = "Dv";
  host_.ExpectMsgBox("Cannot add Resistance while viewing these plots.", vb::vbOK);
  graph().mnuAddRes.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
}

// The derating of the note belongs to tantalum and aluminium parts only; the curves follow the
// bias it sets.
TEST_F(GraphCommandsTest, BiasNoteLowersOnlyElectrolyticSlotsAndRecalculates) {
  Plot({testing::Family::Ceramic, testing::Family::Tantalum});
  for (Integer p : {1, 2}) {
    TempC(p) = 125;
    BiasV(p) = 12;
  }
  ASSERT_TRUE(CalculateAllPieces());
  OfferTheBiasNote();
  const std::vector<float> ceramic = testing::Curve(CActCurve, 1);
  host_.ExpectMsgBox("adjusted down to 10.7 VDC.Since the applied bias", vb::vbOK,
                     "Tantalum Bias Note");
  graph().mnuBiasNote.UserClick();
  EXPECT_NEAR(BiasV(2), 10.72, 1e-4);
  EXPECT_FLOAT_EQ(BiasV(1), 12);
  EXPECT_EQ(testing::Curve(CActCurve, 1), ceramic);
  // Recalculated: a second note finds nothing above the limit.
  graph().mnuBiasNote.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
}

// Hotter than the derating line reaches zero, the bias comes down to none, never below.
TEST_F(GraphCommandsTest, BiasNoteNeverGoesBelowNoBias) {
  Plot({testing::Family::Tantalum});
  TempC(1) = 250;
  BiasV(1) = 2;
  ASSERT_TRUE(CalculateAllPieces());
  OfferTheBiasNote();
  host_.ExpectMsgBox("Since the applied bias is above this limit", vb::vbOK, "Tantalum Bias Note");
  graph().mnuBiasNote.UserClick();
  EXPECT_EQ(BiasV(1), 0);
  graph().mnuBiasNote.UserClick();  // nothing above the limit now
  EXPECT_TRUE(host_.AllAnswered());
}

// One rule on every plot: "Bias Note" is in the About menu exactly while the plot's bias is one
// the program lowered to fit a part's rating; never at a fresh start, kept through a time plot,
// a ripple plot and a temperature note, and gone with Start Over's new plot.
TEST_F(GraphCommandsTest, BiasNoteShownWhileTheBiasWasLoweredOnEveryPlot) {
  for (const bool lowered : {false, true}) {
    SCOPED_TRACE(lowered ? "the bias lowered to the rating" : "the bias as chosen");
    EXPECT_FALSE(graph().mnuBiasNote.Visible()) << "a fresh start";
    testing::Fill(testing::Family::Ceramic, 1);
    PieceCount = 1;
    Pc = PcSel = 1;
    MultiPlotMode = 0;
    PlotType = "ZR";
    graph().mnuMonFreq.SetChecked(true);
    BiasV(1) = lowered ? RatedV(1) + 10 : 0;
    if (lowered) host_.ExpectMsgBox("Bias voltage had to be constrained", vb::vbOK, "Bias");
    ConstrainBiasVoltage();
    ASSERT_TRUE(CalculateAllPieces());
    DrawFrequencyGraph();
    EXPECT_EQ(BiasV(1), lowered ? RatedV(1) : 0);
    EXPECT_EQ(graph().mnuBiasNote.Visible(), lowered) << "the impedance plot";
    graph().mnuPlotDvDt.UserClick();
    ASSERT_EQ(PlotType, "Dv");
    EXPECT_EQ(graph().mnuBiasNote.Visible(), lowered) << "the time plot";
    graph().mnuPlotZR.UserClick();
    EXPECT_EQ(graph().mnuBiasNote.Visible(), lowered) << "back on the impedance plot";
    TempC(1) = 150;  // outside the part's range: the temperature note comes
    RedrawGraph();
    EXPECT_TRUE(graph().mnuTempNote.Visible());
    EXPECT_EQ(graph().mnuBiasNote.Visible(), lowered) << "with the temperature note";
    TempC(1) = 25;
    RedrawGraph();
    graph().mnuRipplePlot.UserClick();
    ASSERT_EQ(PlotType, "Ripple");
    EXPECT_EQ(graph().mnuBiasNote.Visible(), lowered) << "the ripple plot";
    graph().mnuPlotZR.UserClick();
    EXPECT_EQ(graph().mnuBiasNote.Visible(), lowered) << "back from the ripple plot";
    EXPECT_TRUE(host_.AllAnswered());
    // Start Over: a new plot has lowered nothing.
    graph().mnuStartOver.UserClick();
    EXPECT_EQ(BiasAdjusted, 0);
    testing::Fill(testing::Family::Ceramic, 1);
    PlotType = "ZR";
    ASSERT_TRUE(CalculateAllPieces());
    DrawFrequencyGraph();
    EXPECT_FALSE(graph().mnuBiasNote.Visible()) << "Start Over's new plot";
    vb::UnloadAll();
    testing::GraphStart();
  }
}

// The note is offered while a plotted temperature lies outside the range, and only then.
TEST_F(GraphCommandsTest, TemperatureNoteByFamily) {
  Plot({testing::Family::Film});
  EXPECT_FALSE(graph().mnuTempNote.Visible());
  TempC(1) = 150;
  TempOutOfRange = PlottedTempOutOfRange() ? vb::True : vb::False;
  RedrawGraph();
  ASSERT_TRUE(graph().mnuTempNote.Visible());
  host_.ExpectMsgBox("through +125\xB0" "C.  Beyond this range", vb::vbOK, "Ceramic Temp Note :");
  graph().mnuTempNote.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
}

// ---- Combined impedance and pieces --------------------------------------------------------------

TEST_F(GraphCommandsTest, CombineImpedanceTogglesAndRefuses) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  const std::string heading = graph().lstMult.List(0);
  CombineImpedance();
  EXPECT_TRUE(CombineZ);
  EXPECT_EQ(PN(0), "Combined");
  EXPECT_GT(ZMag(0, 0), 0);
  CombineImpedance();
  EXPECT_FALSE(CombineZ);
  EXPECT_EQ(PN(0), heading);
  PlotType = "CL";
  host_.ExpectMsgBox("Can only combine when viewing Z/R.", vb::vbOK);
  CombineImpedance();
  PlotType = "ZR";
  MultiPlotMode = kMultiTemps;
  host_.ExpectMsgBox("Can only combine Z/R with different PNs.", vb::vbOK);
  CombineImpedance();
  EXPECT_FALSE(CombineZ);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(GraphCommandsTest, PieceMultiplesMarkThePartNumberAndRecalculate) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  const Single one = ZAt1MHz(1);
  // Slot 1 gets 2 pieces, slot 2 a count no slot can hold (refused: it keeps its 1).
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    EXPECT_EQ(plots.Caption(), "Specifying multiples for each PN");
    EXPECT_FALSE(plots.chkPlot(1).Enabled());
    plots.Text1(1).SetText("2");
    plots.Text1(2).SetText("40000");
    plots.cmdCont.UserClick();
  });
  vb::Long rip = 0;
  SetPieceMultiples(rip);
  EXPECT_EQ(PcMultiple(1), 2);
  EXPECT_EQ(PcMultiple(2), 1);
  EXPECT_EQ(PN(1), "C0805C104K5RAC1[2]");
  EXPECT_EQ(PN(2), "C0805C104K5RAC2");
  EXPECT_NEAR(ZAt1MHz(1), one / 2, one * 0.01);
  // A new count replaces the mark; 1 removes it; 0 is refused.
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    plots.Text1(1).SetText("1");
    plots.Text1(2).SetText("0");
    plots.cmdCont.UserClick();
  });
  SetPieceMultiples(rip);
  EXPECT_EQ(PN(1), "C0805C104K5RAC1");
  EXPECT_EQ(PcMultiple(2), 1);
}

TEST_F(GraphCommandsTest, MultipleBoxSaysSoForCountsItCannotTake) {
  frmPlotsForm& plots = frmPlots();
  for (const char* text : {"abc", "0", "99999"}) {
    SCOPED_TRACE(text);
    plots.Text1(3).SetText(text);
    host_.ExpectMsgBox("resorting to [1]", vb::vbOK);
    plots.Text1_LostFocus(3);
    EXPECT_EQ(plots.Text1(3).Text(), "1");
  }
  EXPECT_TRUE(host_.AllAnswered());
}

// ---- Adding and removing plots ------------------------------------------------------------------

TEST_F(GraphCommandsTest, AddedTemperaturesStandInOrder) {
  Plot({testing::Family::Ceramic});
  host_.OnModal("frmPlots", [](vb::Form& form) {
    static_cast<frmPlotsForm&>(form).chkPlot(1).UserClick();  // several temperatures
  });
  host_.ExpectInputBox("enter the desired temperature", "85");
  graph().mnuAddPlot.UserClick();
  EXPECT_EQ(MultiPlotMode, kMultiTemps);
  host_.ExpectInputBox("enter the desired temperature", "-56");
  host_.ExpectMsgBox("Entry does not exist between -55\xB0" "C and +125\xB0" "C", vb::vbYes);
  host_.ExpectInputBox("enter the desired temperature", "-55");
  graph().mnuAddPlot.UserClick();
  ASSERT_EQ(PieceCount, 3);
  EXPECT_EQ(TempC(1), -55);
  EXPECT_EQ(TempC(2), 25);
  EXPECT_EQ(TempC(3), 85);
  EXPECT_EQ(PN(3), PN(1));
  EXPECT_TRUE(graph().mnuDelPlot.Visible());
  EXPECT_FALSE(graph().mnuTempAdj.Enabled());
  EXPECT_TRUE(host_.AllAnswered());
}

// Bias levels up to the lowest rating; a level above it is taken when the user says so, one
// below 0 is not.
TEST_F(GraphCommandsTest, AddedBiasLevelsStandInOrder) {
  Plot({testing::Family::Ceramic});
  RatedV(1) = 16;
  host_.OnModal("frmPlots", [](vb::Form& form) {
    static_cast<frmPlotsForm&>(form).chkPlot(2).UserClick();  // several bias levels
  });
  host_.ExpectInputBox("From 0 VDC to 16 VDC", "16.5");
  host_.ExpectMsgBox("Entry does not exist between 0 VDC and 16 VDC.", vb::vbNo,
                     "Bias out of range.");
  graph().mnuAddPlot.UserClick();
  ASSERT_EQ(MultiPlotMode, kMultiBias);
  host_.ExpectInputBox("From 0 VDC to 16 VDC", "-1");
  host_.ExpectMsgBox("Entry does not exist between 0 VDC and 16 VDC.", vb::vbNo);
  // A level below 0 V is none a part is plotted at: nothing is added, and the person is told.
  host_.ExpectMsgBox("A bias level must be 0 VDC or more. No plot was added.", vb::vbOK,
                     "Additional DC Bias");
  graph().mnuAddPlot.UserClick();
  ASSERT_EQ(PieceCount, 2);
  host_.ExpectInputBox("From 0 VDC to 16 VDC", "8");
  graph().mnuAddPlot.UserClick();
  ASSERT_EQ(PieceCount, 3);
  EXPECT_FLOAT_EQ(BiasV(1), 0);
  EXPECT_FLOAT_EQ(BiasV(2), 8);
  EXPECT_FLOAT_EQ(BiasV(3), 16.5f);
  EXPECT_EQ(graph().lstMult.List(2), "8");
  EXPECT_FALSE(graph().mnuBias.Enabled());
  EXPECT_TRUE(host_.AllAnswered());
}

// Hot, a tantalum part's levels are offered up to its derated rating (16.75 V of 25 V at
// 125 degC); one above it is still taken when the person declines to type again, as over its
// rating.
TEST_F(GraphCommandsTest, AHotTantalumPartsLevelsAreOfferedUpToItsDeratedRating) {
  Plot({testing::Family::Tantalum});
  RatedV(1) = 25;
  TempC(1) = 125;
  BiasV(1) = 0;
  host_.OnModal("frmPlots", [](vb::Form& form) {
    static_cast<frmPlotsForm&>(form).chkPlot(2).UserClick();  // several bias levels
  });
  host_.ExpectInputBox("From 0 VDC to 16.75 VDC", "20");
  host_.ExpectMsgBox("Entry does not exist between 0 VDC and 16.75 VDC.", vb::vbNo,
                     "Bias out of range.");
  graph().mnuAddPlot.UserClick();
  ASSERT_EQ(PieceCount, 2);
  EXPECT_FLOAT_EQ(BiasV(2), 20);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(GraphCommandsTest, TenPlotsAreTheMost) {
  Plot({testing::Family::Ceramic});
  PieceCount = 10;
  host_.ExpectMsgBox("Cannot show more than 10 plots.", vb::vbOK, "Only Ten Allowed!");
  frmPlots().AddPlot();
  EXPECT_EQ(PieceCount, 10);
}

// Removal keeps the other plots with their own values: 12.25 V stays 12.25 V and -55 °C stays
// -55 °C (never read back from the rounded row captions).
TEST_F(GraphCommandsTest, RemovalKeepsTheOtherPlotsExactly) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic, testing::Family::Ceramic});
  MultiPlotMode = kMultiBias;
  const Single bias[] = {0, 12.25f, 3.75f, 20};
  for (Integer p = 1; p <= 3; ++p) {
    BiasV(p) = bias[p];
    TempC(p) = -55;
  }
  PcSel = 3;
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    EXPECT_EQ(plots.chkPlot(1).Caption(), "12.3");
    plots.chkPlot(2).UserClick();  // unchecked: this plot goes
    plots.cmdCont.UserClick();
  });
  graph().mnuDelPlot.SetVisible(true);
  graph().mnuDelPlot.SetEnabled(true);
  graph().mnuDelPlot.UserClick();
  ASSERT_EQ(PieceCount, 2);
  EXPECT_FLOAT_EQ(BiasV(1), 12.25f);
  EXPECT_FLOAT_EQ(BiasV(2), 20);
  EXPECT_EQ(TempC(1), -55);
  EXPECT_EQ(TempC(2), -55);
  EXPECT_EQ(PcSel, 2);  // the selected plot moved down with its slot
}

// Delete Plot names each temperature of a comparison as a person reads it: a sign before one
// above zero, the minus sign alone before one below, none before zero.
TEST_F(GraphCommandsTest, DeletePlotNamesEachTemperatureWithItsOwnSign) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic, testing::Family::Ceramic,
        testing::Family::Ceramic, testing::Family::Ceramic});
  MultiPlotMode = kMultiTemps;
  const Integer temps[] = {0, -55, 0, 25, 125, -40};
  for (Integer p = 1; p <= 5; ++p) TempC(p) = temps[p];
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    const char* const shown[] = {"", "-55", "0", "+25", "+125", "-40"};
    for (Integer k = 1; k <= 5; ++k) EXPECT_EQ(plots.chkPlot(k).Caption(), shown[k]) << k;
    plots.cmdCont.UserClick();
  });
  graph().mnuDelPlot.SetVisible(true);
  graph().mnuDelPlot.SetEnabled(true);
  graph().mnuDelPlot.UserClick();
  EXPECT_EQ(PieceCount, 5);
}

TEST_F(GraphCommandsTest, RemovingAllButOneReturnsToOnePlot) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  CombineImpedance();
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    plots.chkPlot(1).UserClick();
    plots.chkPlot(2).UserClick();
    plots.cmdCont.UserClick();  // nothing left: refused, the dialog stays
    EXPECT_TRUE(plots.Visible());
    plots.chkPlot(2).UserClick();
    plots.cmdCont.UserClick();
  });
  host_.ExpectMsgBox("Cannot remove all plots, must leave at least one.", vb::vbOK);
  frmPlots().DelPlot();
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_FALSE(CombineZ);
  EXPECT_EQ(PN(1), "C0805C104K5RAC2");
  EXPECT_FALSE(graph().mnuDelPlot.Visible());
  EXPECT_FALSE(graph().lstMult.Visible());
  EXPECT_TRUE(host_.AllAnswered());
}

// A part added where a removed plot of several pieces stood is one piece: the count the
// removed plot left in its slot is not the new part's.
TEST_F(GraphCommandsTest, APlotAddedWhereARemovedOneStoodIsOnePiece) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    plots.Text1(2).SetText("3");
    plots.cmdCont.UserClick();
  });
  vb::Long rip = 0;
  SetPieceMultiples(rip);
  ASSERT_EQ(PcMultiple(2), 3);
  graph().lstMult.UserClickItem(2);
  graph().KeyDown(nullptr, vb::vbKeyDelete, vb::vbCtrlMask | vb::vbShiftMask);
  ASSERT_EQ(PieceCount, 1);
  host_.OnModal("frmPlots", [](vb::Form& form) {
    static_cast<frmPlotsForm&>(form).chkPlot(0).UserClick();  // several parts
  });
  graph().mnuAddPlot.UserClick();
  ASSERT_EQ(PieceCount, 2);
  EXPECT_EQ(Pc, 2);
  EXPECT_EQ(PcMultiple(2), 1);
}

// ---- Frequency range ----------------------------------------------------------------------------

TEST_F(GraphCommandsTest, RangeDialogSixDecadeRule) {
  frmFreqRangeForm& range = frmFreqRange();
  PtsPerDecade = 100;
  Fstart = 10;
  Fstop = 1e7f;
  LoadingOn();
  range.HiF(5).SetValue(true);
  LoadingOff();
  range.LowF(0).UserClick();
  range.HiF(5).UserClick();  // six decades: silent
  EXPECT_FLOAT_EQ(Fstop, 1e7f);
  host_.ExpectMsgBox("more than six decades above the start frequency", vb::vbOK,
                     "Too many frequency points.");
  range.HiF(6).UserClick();  // 100 MHz: the start moves up to 100 Hz
  EXPECT_TRUE(range.LowF(1).Value());
  EXPECT_FLOAT_EQ(Fstart, 100);
  EXPECT_FLOAT_EQ(Fstop, 1e8f);
  host_.ExpectMsgBox("more than six decades above", vb::vbCancel);
  range.HiF(9).UserClick();  // cancelled: the stop stored before is selected again
  EXPECT_TRUE(range.HiF(6).Value());
  EXPECT_FLOAT_EQ(Fstop, 1e8f);
  // A start at or above the stop moves the stop just above it.
  LoadingOn();
  range.HiF(3).SetValue(true);
  LoadingOff();
  for (Integer k = 0; k <= 9; ++k) range.LowF(k).SetEnabled(true);
  range.LowF(8).UserClick();
  EXPECT_TRUE(range.HiF(8).Value());
  EXPECT_FLOAT_EQ(Fstop, 1e10f);
  // At 50 points per decade any pair goes.
  PtsPerDecade = 50;
  range.LowF(0).UserClick();
  range.HiF(9).UserClick();
  EXPECT_FLOAT_EQ(Fstart, 10);
  EXPECT_FLOAT_EQ(Fstop, 1e11f);
  EXPECT_TRUE(host_.AllAnswered());
}

// The message says the stop frequency was lowered: for a tantalum part it is, too.
TEST_F(GraphCommandsTest, TheLoweredStopIsLoweredForEveryFamily) {
  Plot({testing::Family::Tantalum});
  PtsPerDecade = 100;
  Fstart = 10;
  Fstop = 1e10f;
  host_.ExpectMsgBox("Had to lower Stop Frequency for 100 pts/decade.", vb::vbOK);
  host_.OnModal("frmFreqRange", [](vb::Form& form) {
    static_cast<frmFreqRangeForm&>(form).cmdReturn.UserClick();
  });
  graph().mnuFreqRnge.UserClick();
  EXPECT_LE(Fstop, 1e7f);
  EXPECT_FLOAT_EQ(FstopTa, 1e7f);
  EXPECT_EQ(graph().mnuIndex.Caption(), "&Help on 'Graph'");
  EXPECT_TRUE(host_.AllAnswered());
}

// A single C0G part is swept over the pair of its size, and the range a person picks for it is
// kept in that same pair: the next calculation sweeps what was picked, and the other pair is
// left alone. 1000 pF is the first size of the larger parts' pair.
TEST_F(GraphCommandsTest, ThePickedRangeOfAC0GPartIsTheRangeItIsSweptOver) {
  for (const Single pf : {999.0f, 1000.0f, 1001.0f}) {
    SCOPED_TRACE(pf);
    FstartC0GLo = 1e5f;
    FstopC0GLo = 1e10f;
    FstartC0GHi = 1e3f;
    FstopC0GHi = 1e9f;
    PtsPerDecade = 50;
    CeramicAlone("C0805C102J5GAC", "G", pf);
    DrawFrequencyGraph();
    const bool small = pf < 1000;
    EXPECT_FLOAT_EQ(Fstart, small ? 1e5f : 1e3f);
    EXPECT_FLOAT_EQ(Fstop, small ? 1e10f : 1e9f);

    PickRange(3, 6);  // 10 kHz to 100 MHz
    EXPECT_FLOAT_EQ(Fstart, 1e4f);
    EXPECT_FLOAT_EQ(Fstop, 1e8f);
    ASSERT_TRUE(CalculateAllPieces());
    EXPECT_FLOAT_EQ(Fstart, 1e4f) << "the next calculation keeps the picked range";
    EXPECT_FLOAT_EQ(Fstop, 1e8f);
    EXPECT_FLOAT_EQ(Freq(0), 1e4f);
    // The pair of the other size is untouched.
    EXPECT_FLOAT_EQ(small ? FstartC0GHi : FstartC0GLo, small ? 1e3f : 1e5f);
    EXPECT_FLOAT_EQ(small ? FstopC0GHi : FstopC0GLo, small ? 1e9f : 1e10f);
    EXPECT_TRUE(host_.AllAnswered());
  }
}

// The range picked for a ceramic part is kept where a new plot of such a part is swept from: by
// its dielectric letter, a commercial X5R part's "P" with the other ceramics (the military chips'
// "P" is C0G), X8R's "H" with the C0G pairs, as the calculation sweeps them; no other pair moves.
TEST_F(GraphCommandsTest, ThePickedRangeIsWhereANewPlotOfSuchAPartComesUp) {
  struct Case {
    const char* part;
    const char* letter;
    Single pf;
    Single* start;  // the pair the part is swept over
    Single* stop;
  };
  const Case cases[] = {
      {"C0805C102J5GAC", "G", 1000, &FstartC0GHi, &FstopC0GHi},
      {"C0805C101J5GAC", "G", 100, &FstartC0GLo, &FstopC0GLo},
      {"C0805C104K5RAC", "R", 1e5f, &FstartCer, &FstopCer},
      {"C0805C105K4PAC", "P", 1e6f, &FstartCer, &FstopCer},
      {"C0805C103K5HAC", "H", 1e4f, &FstartC0GHi, &FstopC0GHi},
      {"CDR01BP101BJWS", "P", 100, &FstartC0GLo, &FstopC0GLo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    FstartC0GLo = 1e5f;
    FstopC0GLo = 1e10f;
    FstartC0GHi = 1e3f;
    FstopC0GHi = 1e9f;
    FstartCer = 1e3f;
    FstopCer = 1e8f;
    const std::vector<Single> before = {FstartC0GLo, FstopC0GLo, FstartC0GHi, FstopC0GHi,
                                        FstartCer,   FstopCer};
    PtsPerDecade = 50;
    CeramicAlone(c.part, c.letter, c.pf);
    EXPECT_FLOAT_EQ(Fstart, *c.start);
    EXPECT_FLOAT_EQ(Fstop, *c.stop);
    DrawFrequencyGraph();
    PickRange(0, 2);  // 10 Hz to 10 kHz
    CeramicAlone(c.part, c.letter, c.pf);
    EXPECT_FLOAT_EQ(Fstart, 10) << "a new plot of such a part comes up at the range picked";
    EXPECT_FLOAT_EQ(Fstop, 1e4f);
    EXPECT_FLOAT_EQ(Freq(0), 10);
    const std::vector<Single*> pairs = {&FstartC0GLo, &FstopC0GLo, &FstartC0GHi,
                                        &FstopC0GHi,  &FstartCer,  &FstopCer};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (pairs[i] == c.start || pairs[i] == c.stop) continue;
      EXPECT_FLOAT_EQ(*pairs[i], before[i]) << "another pair moved: " << i;
    }
    EXPECT_TRUE(host_.AllAnswered());
  }
}

// ---- Esc and the sample order -------------------------------------------------------------------

TEST_F(GraphCommandsTest, EscWithTheCombinedSlotGoesBackToSlotOnesWindow) {
  Plot({testing::Family::Ceramic, testing::Family::Ceramic});
  CombineImpedance();
  PcSel = Pc = 0;
  graph().Show();
  graph().KeyDown(nullptr, vb::vbKeyEscape, 0);
  EXPECT_FALSE(graph().Visible());
  EXPECT_TRUE(frmCermCVD().Visible());
}

TEST_F(GraphCommandsTest, SampleOrderAddressFromACopyOfThePartNumber) {
  Plot({testing::Family::Ceramic});
  PN(1) = "C0805C104K5RAC[15]";
  graph().Show();
  host_.OnModal("frmOrder", [](vb::Form& form) {
    auto& order = static_cast<frmOrderForm&>(form);
    std::vector<std::string> items;
    for (Integer i = 0; i < order.lstSample.ListCount(); ++i) items.push_back(order.lstSample.List(i));
    EXPECT_EQ(items, (std::vector<std::string>{"10", "20", "15", "30", "40", "50"}));
    const std::string url = order.rtbURL.Text();
    EXPECT_EQ(url.rfind(std::string(kDefaultSampleEndpoint) +
                            "/lunor/web/homepage/rwsm7.nsf/faWebRequest?OpenForm&RequestType="
                            "Sample-Spice&part=C0805C104K5RAC&desc=Capacitor,%20ceramic,%20100%20"
                            "nF,%2010%25%20Tol&family=Ceramic%20Surface%20Mount&qty=10",
                        0),
              0u)
        << url;
    order.lstSample.SetListIndex(3);  // 30
    EXPECT_NE(order.rtbURL.Text().find("&qty=30"), std::string::npos);
    order.cmdExit.UserClick();
  });
  graph().mnuPlaceOrder.UserClick();
  // The plotted part keeps its number.
  EXPECT_EQ(PN(1), "C0805C104K5RAC[15]");
}

TEST_F(GraphCommandsTest, SampleOrderEndpointAndEncoding) {
  EXPECT_EQ(PercentEncoded("4.7 \xB5" "F"), "4.7%20%C2%B5F");
  EXPECT_EQ(PercentEncoded("a&b=c"), "a%26b%3Dc");
  vb::SaveSetting("SampleOrder", "Endpoint", "https://orders.example.org/");
  EXPECT_EQ(SampleOrderEndpoint(), "https://orders.example.org");
  for (const char* unsafe : {"ftp://orders.example.org", "https://orders.example.org/x?y=1",
                             "javascript:alert(1)"}) {
    vb::SaveSetting("SampleOrder", "Endpoint", unsafe);
    EXPECT_EQ(SampleOrderEndpoint(), kDefaultSampleEndpoint) << unsafe;
  }
  vb::DeleteSetting("SampleOrder", "Endpoint");
}

TEST_F(GraphCommandsTest, LeadedCeramicsCannotBeOrdered) {
  Plot({testing::Family::Ceramic});
  PN(1) = "Q9104K";
  host_.ExpectMsgBox("This part type is not avalable for sampling.", vb::vbOK,
                     "Cannot order these!");
  graph().mnuPlaceOrder.UserClick();
  EXPECT_FALSE(frmOrder().Visible());
  EXPECT_TRUE(host_.AllAnswered());
}

}  // namespace
}  // namespace lunor::graphtest
