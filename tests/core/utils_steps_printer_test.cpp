// The export window's steps-per-decade buttons, and the legend line of the printed plots.
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/Spice_Qov_VB.h"
#include "core/utils_fixture.h"
#include "platform/canvas/Printer.h"

namespace lunor {
namespace {

using testing::ProgramStateTest;

class UtilsSteps : public ProgramStateTest {
protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    // Unloading the windows before and after each test keeps button states and captions of one
    // test out of the next.
    vb::UnloadAll();
  }
  void TearDown() override { vb::UnloadAll(); }
};

TEST_F(UtilsSteps, ButtonsOfferTheStepCountsThatDivideTheGrid) {
  struct Case {
    vb::Integer pts;
    std::vector<std::string> captions;  // "" for a disabled button
    vb::Integer selected;
  };
  // The skip count is the grid's points per decade divided by the steps, less one: 100 / 25 - 1 =
  // 3. A count that does not divide the grid has its button disabled, as 20 does on a grid of 50.
  // The first enabled button is selected, which is the one that skips nothing.
  const Case cases[] = {
      {100,
       {"100 Steps/Decade (Skip 0)", " 50 Steps/Decade (Skip 1)", " 25 Steps/Decade (Skip 3)",
        " 20 Steps/Decade (Skip 4)", " 10 Steps/Decade (Skip 9)"},
       0},
      {50, {"", " 50 Steps/Decade (Skip 0)", " 25 Steps/Decade (Skip 1)", "",
            " 10 Steps/Decade (Skip 4)"}, 1},
      {25, {"", "", " 25 Steps/Decade (Skip 0)", "", ""}, 2},
      {20, {"", "", "", " 20 Steps/Decade (Skip 0)", " 10 Steps/Decade (Skip 1)"}, 3},
      {10, {"", "", "", "", " 10 Steps/Decade (Skip 0)"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pts);
    PtsPerDecade = c.pts;
    FillStepsPerDecadeList();
    auto& form = frmAscii();
    for (vb::Integer i = 0; i < 5; ++i) {
      // The caption of a disabled button is not compared, because it keeps whatever an earlier
      // grid wrote there.
      const bool shown = !c.captions[i].empty();
      EXPECT_EQ(form.optFrq(i).Enabled(), shown) << i;
      if (shown) {
        EXPECT_EQ(form.optFrq(i).Caption(), c.captions[i]) << i;
      }
      EXPECT_EQ(form.optFrq(i).Value(), i == c.selected) << i;
    }
    // Selecting the button ran the window's own handler.
    EXPECT_EQ(AsciiStepOpt, c.selected);
    EXPECT_EQ(form.FreqSkip, 0);
  }
}

TEST_F(UtilsSteps, DisabledButtonsKeepTheirCaptions) {
  // A grid of 100 fits all five buttons, so each has a caption before the grid of 25 disables some
  // of them.
  PtsPerDecade = 100;
  FillStepsPerDecadeList();
  PtsPerDecade = 25;
  FillStepsPerDecadeList();
  EXPECT_EQ(frmAscii().optFrq(0).Caption(), "100 Steps/Decade (Skip 0)");
  EXPECT_FALSE(frmAscii().optFrq(0).Enabled());
}

TEST_F(UtilsSteps, ChoosingAButtonRecordsItsSkipCount) {
  PtsPerDecade = 50;
  FillStepsPerDecadeList();
  frmAscii().optFrq(4).UserClick();
  EXPECT_EQ(AsciiStepOpt, 4);
  // The button's index and its skip count are both 4 here, the latter from 50 / 10 - 1.
  EXPECT_EQ(frmAscii().FreqSkip, 4);
}

TEST_F(UtilsSteps, AGridNoButtonFitsShowsNone) {
  AsciiStepOpt = 3;
  // None of the five step counts divides 7, so no button is selected and the option set before
  // stays.
  PtsPerDecade = 7;
  FillStepsPerDecadeList();
  for (vb::Integer i = 0; i < 5; ++i) EXPECT_FALSE(frmAscii().optFrq(i).Enabled()) << i;
  EXPECT_EQ(AsciiStepOpt, 3);
}

class UtilsPrinter : public ProgramStateTest {
protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    // The printer is shared by all tests, so earlier output is dropped and the pen put at a known
    // place.
    vb::ThePrinter().KillDoc();
    vb::ThePrinter().SetCurrentX(0);
  }
  void TearDown() override { vb::ThePrinter().KillDoc(); }

  const vb::DrawItem& LastText() {
    const auto& items = vb::ThePrinter().Items();
    EXPECT_FALSE(items.empty());
    return items.back();
  }
};

TEST_F(UtilsPrinter, LegendLineOfASelectedPart) {
  MultiPlotMode = kMultiParts;
  // The slot printed is the selected one, which makes the line bold and gives it the colour passed
  // in. The slot's own colour is set to something else so that a mix-up would show.
  Pc = PcSel = 2;
  PN(2) = "C0805C104K5RAC";
  PlotColors(2) = 0x00FF00;
  PrintLegendLine(0x123456);
  const vb::DrawItem& text = LastText();
  EXPECT_EQ(text.text, "C0805C104K5RAC ");
  EXPECT_TRUE(text.font.bold);
  EXPECT_EQ(text.color, 0x123456);
  // The pen stays behind the text, its trailing blank included.
  EXPECT_FLOAT_EQ(vb::ThePrinter().CurrentX(), vb::ThePrinter().TextWidth("C0805C104K5RAC "));
}

TEST_F(UtilsPrinter, LegendLinesOfTemperaturesAndBiasLevels) {
  struct Case {
    vb::Integer mode;
    vb::Integer temp;
    vb::Single bias;
    std::string text;
  };
  // A level above what the part takes (its 50 V) is marked.
  const Case cases[] = {
      {kMultiTemps, 85, 0, "@ 85\xB0" "C"},
      {kMultiTemps, -55, 0, "@ -55\xB0" "C"},
      {kMultiBias, 0, 2.5f, " 2.5 VDC"},
      {kMultiBias, 0, -1.5f, "-1.5 VDC"},
      {kMultiBias, 0, 50, " 50 VDC"},
      {kMultiBias, 0, 60, " 60 VDC !"},
      {kMultiTemps, 85, 60, "@ 85\xB0" "C !"},
  };
  // Slot 3 is not the selected one, so its lines are plain and take the slot's own colour, not the
  // one passed in.
  Pc = 3;
  PcSel = 1;
  PlotColors(3) = 0x800080;
  RatedV(3) = 50;
  for (const Case& c : cases) {
    MultiPlotMode = c.mode;
    TempC(3) = c.temp;
    BiasV(3) = c.bias;
    PrintLegendLine(0x123456);
    const vb::DrawItem& text = LastText();
    EXPECT_EQ(text.text, c.text);
    EXPECT_FALSE(text.font.bold);
    EXPECT_EQ(text.color, 0x800080);
    EXPECT_FLOAT_EQ(vb::ThePrinter().CurrentX(), -300);
  }
}

TEST_F(UtilsPrinter, RightTextXEndsTheTextAtX) {
  // The width depends on the font, so the size is set before anything is measured.
  vb::ThePrinter().SetFontSize(12);
  EXPECT_FLOAT_EQ(RightTextX("Impedance", 5000), 5000 - vb::ThePrinter().TextWidth("Impedance"));
  // Guards against a width of 0, with which the check above would pass without proving anything.
  EXPECT_LT(RightTextX("Impedance", 5000), 5000);
}

}  // namespace
}  // namespace lunor
