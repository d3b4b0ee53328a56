/*
 * Checks the rules that choose a starting bias for the plotted capacitors, cap it by rating and
 * temperature, and derate a voltage. The core functions tested here take their input from
 * program-wide slot arrays and selectors such as Pc and PcSel, so a test first fills slots, then
 * calls the function and reads the arrays back. Tables of cases reset that state where one row
 * could leak into the next. Where a bias is lowered, a headless host has to be given its message
 * box answer before the call, and its log then supplies the exact text to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "graph/frmGraph.h"
#include "platform/forms/Form.h"
#include "platform/host/HeadlessHost.h"

using namespace lunor;

namespace {

// Rows in the tables below fill these fields by position, so reordering them would silently change
// the cases.
struct Piece {
  std::string pn;
  const char* capType;
  vb::Single ratedV;
  vb::Integer tempC;
  vb::Single biasV;
  // Only film rows whose dielectric matters give this. Place writes the empty default too, so a
  // reused slot loses its earlier dielectric.
  std::string diel = "";
};

class BiasTest : public ::testing::Test {
protected:
  // Slots and forms outlive a single test, so both are cleared before and after each one;
  // otherwise a bias or a menu check could carry over.
  void SetUp() override {
    ResetProgramState();
    vb::UnloadAll();
  }
  void TearDown() override {
    vb::UnloadAll();
    ResetProgramState();
  }

  // Slots count from 1, so pieces[0] goes to slot 1, and PieceCount becomes the last slot used.
  // Slots beyond the list keep their old contents, which is why loops over cases reset the state
  // before calling this.
  static void Place(const std::vector<Piece>& pieces) {
    PieceCount = static_cast<vb::Integer>(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      PN(i) = pieces[k].pn;
      CapType(i) = pieces[k].capType;
      RatedV(i) = pieces[k].ratedV;
      TempC(i) = pieces[k].tempC;
      BiasV(i) = pieces[k].biasV;
      Diel(i) = pieces[k].diel;
    }
  }
};

// ---- FilmAllowedTempRise

TEST_F(BiasTest, FilmAllowedTempRiseReadsAndInterpolatesTheTable) {
  // Temperatures between table rows are interpolated linearly: PET gives 1.6 at 122 and 1.4 at
  // 123, a fall of 0.2 a degree that reaches the 1 expected at 125. Below the table the rise stays
  // at 30 (PPS at -55), past its end it is 0 (PPS at 176), and the padded " PEN  " shows that
  // blanks around the name are ignored.
  struct Case {
    const char* diel;
    vb::Integer tempC;
    vb::Single expected;
  } cases[] = {
      {"PPS", 100, 20},     {"PET", 125, 1},      {"Paper", 105, 5},   {"PET", 25, 30},
      {"PEN", 25, 30},      {"PPS", -55, 30},     {"Paper", 30, 30},   {"PEN", 180, 0},
      {"PPS", 175, 0},      {"PPS", 176, 0},      {"PEN", 85, 18.5f},  {"PET", 122, 1.6f},
      {"PET", 123, 1.4f},   {"PET", 31, 29.7f},   {"PPS", 172, 1.2f},  {"PPS", 128, 13.8f},
      {"PEN", 40, 27},      {"Paper", 110, 0},    {" PEN  ", 90, 17},  {"PET", 80, 18},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    // The function has no parameters and reads the slot Pc selects. Slot 3 rather than 1 shows
    // that the selector is really followed.
    Pc = 3;
    Diel(3) = c.diel;
    TempC(3) = c.tempC;
    EXPECT_FLOAT_EQ(FilmAllowedTempRise(), c.expected) << c.diel << " at " << c.tempC;
  }
}

TEST_F(BiasTest, FilmAllowedTempRiseBuildsTheTableOnFirstUse) {
  Pc = 1;
  Diel(1) = "PEN";
  TempC(1) = 150;
  // A zero here proves the table is still empty after the reset, so the values read below must
  // come from the call in between.
  EXPECT_EQ(FilmTempTbl(0, 0), 0);
  EXPECT_FLOAT_EQ(FilmAllowedTempRise(), 1);
  // Column 0 is the temperature and each further column a dielectric: the 1 in column 1 is the PET
  // rise at 125 that the interpolation test also expects.
  const vb::Integer row10[] = {125, 1, 5, 15, 0};
  for (int col = 0; col <= 4; ++col) EXPECT_EQ(FilmTempTbl(10, col), row10[col]);
  EXPECT_EQ(FilmTempTbl(16, 0), 175);
}

TEST_F(BiasTest, FilmAllowedTempRiseOfAnUnknownDielectricOrSlotIsZero) {
  // "r" sits at the very end of the name list, where the column would fall past the table.
  for (const char* diel : {"X7R", "r", "Poly"}) {
    Pc = 1;
    Diel(1) = diel;
    TempC(1) = 85;
    EXPECT_EQ(FilmAllowedTempRise(), 0.0f) << diel;
  }
  Diel(1) = "PET";
  // Slot 1 still holds a valid PET part at 85 degrees, so a zero can only come from the selector
  // being out of range.
  for (vb::Integer bad : {-1, 12}) {
    Pc = bad;
    EXPECT_EQ(FilmAllowedTempRise(), 0.0f);
  }
}

// ---- SetMultiPieceBias

TEST_F(BiasTest, SetMultiPieceBiasGivesEverySlotOneStartingBias) {
  // Every row fits one rule: half the lowest rating among the W and J pieces, or 0 if there are
  // none. Ratings of 35 and 4 give 4 / 2 = 2, while two ceramics drop from 7 to 0, so an earlier
  // bias is overwritten rather than kept.
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    vb::Single expected;
  } cases[] = {
      {"two ceramics", {{"C0603", "C", 50, 25, 7}, {"C0805", "C", 25, 25, 7}}, 0},
      {"ceramic with tantalum", {{"C0603", "C", 50, 25, 0}, {"W610", "W", 16, 25, 0}}, 8},
      {"two tantalums", {{"W610", "W", 10, 25, 0}, {"W611", "W", 16, 25, 0}}, 5},
      {"one aluminium", {{"J601", "J", 6.3f, 25, 0}}, 3.15f},
      {"films alone", {{"ZEX", "F", 50, 25, 9}, {"QBT", "F", 100, 25, 9}}, 0},
      {"ceramic and film", {{"C0603", "C", 50, 25, 4}, {"ZEX", "F", 63, 25, 4}}, 0},
      {"M ceramic with aluminium", {{"Q9", "M", 50, 25, 0}, {"J601", "J", 35, 25, 0}}, 17.5f},
      {"lowest rating last", {{"J601", "J", 35, 25, 0}, {"W610", "W", 4, 25, 0}}, 2},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Place(c.pieces);
    // Starts above zero so that the check for 0 after the call shows the count was cleared.
    CmdPNCount = 3;
    SetMultiPieceBias();
    for (int i = 1; i <= PieceCount; ++i) EXPECT_FLOAT_EQ(BiasV(i), c.expected) << c.what;
    EXPECT_EQ(CmdPNCount, 0) << c.what;
  }
}

TEST_F(BiasTest, SetMultiPieceBiasLeavesSlotsOutsideThePlotAlone) {
  Place({{"W610", "W", 10, 25, 0}});
  // Slots 0 and 2 border the only plotted slot and hold values other than its result of 10 / 2 =
  // 5, so a loop running one slot too far either way would show.
  BiasV(0) = 1;
  BiasV(2) = 2;
  SetMultiPieceBias();
  EXPECT_FLOAT_EQ(BiasV(1), 5);
  EXPECT_FLOAT_EQ(BiasV(0), 1);
  EXPECT_FLOAT_EQ(BiasV(2), 2);

  // A count past the slot arrays stops at their end.
  PieceCount = 300;
  EXPECT_NO_THROW(SetMultiPieceBias());
}

// ---- ConstrainBiasVoltage

const std::string kHead = "Bias voltage had to be constrained because:\r\n";

// Builds the whole expected prompt. Line breaks and spacing count, since the tests compare it for
// equality with the logged text.
std::string Message(const std::string& reason, const std::string& ceiling) {
  return kHead + "\r\n" + reason + "\r\n\r\nThis will cause the bias voltage to be adjusted to " +
         ceiling + " VDC.";
}

TEST_F(BiasTest, ConstrainBiasVoltageReportsTheReasonAndLowersTheBias) {
  // Tantalum takes 95 % of its rating (10 V gives 9.5) until heat derating applies, and then the
  // derated value alone: 6.7 at 125 degrees, not 95 % of that. Polymer, aluminium, ceramic and
  // film parts take their full rating when not derated. A bias of 10 on a 10 V part at 125 is
  // within the rating but above 6.7, so the reason given is derating.
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    // In the rows with a degree sign the literal is split before the "C", because C is a hex digit
    // and would otherwise be read as part of the \xB0 escape.
    std::string reason;
    // The ceiling as the message prints it, without trailing zeros ("16", not "16.0"). It is kept
    // apart from the number so that formatting and value are checked separately.
    std::string ceilingText;
    vb::Single ceiling;
  } cases[] = {
      {"tantalum over its rating", {{"W610A106K010", "W", 10, 25, 12}},
       "Tantalum Piece #1 voltage rating.", "9.5", 9.5f},
      {"tantalum derated at 125", {{"W610A106K010", "W", 10, 125, 10}},
       "Tantalum Piece #1 at 125\xB0" "C derating required.", "6.7", 6.7f},
      {"W619 derates over 65 degrees", {{"W619B106K010", "W", 10, 150, 10}},
       "Tantalum Piece #1 at 150\xB0" "C derating required.", "6.7", 6.7f},
      {"W878 is derated as tantalum", {{"W878C475K025", "W", 25, 25, 30}},
       "Tantalum Piece #1 voltage rating.", "23.75", 23.75f},
      {"polymer at 105: rating only", {{"W830D107M016", "W", 16, 105, 20}},
       "Polymer Piece #1 voltage rating.", "16", 16},
      {"polymer at 125: 0.67 of it", {{"W840D107M010", "W", 10, 125, 10}},
       "Polymer Piece #1 at 125\xB0" "C derating required.", "6.7", 6.7f},
      {"aluminium", {{"J601E107M035", "J", 35, 25, 50}},
       "Aluminum Piece #1 voltage rating.", "35", 35},
      {"ceramic", {{"C0603C104K5RAC", "C", 50, 25, 63}},
       "Ceramic Piece #1 voltage rating.", "50", 50},
      {"other W series counts as ceramic", {{"W850X", "W", 20, 25, 25}},
       "Ceramic Piece #1 voltage rating.", "20", 20},
      {"rating rounded to 2 decimals", {{"C0402", "C", 6.3333f, 25, 10}},
       "Ceramic Piece #1 voltage rating.", "6.33", 6.33f},
      {"rating above 200", {{"C1812", "C", 500, 25, 630}},
       "Ceramic Piece #1 voltage rating.", "500", 500},
      {"film", {{"ZEX", "F", 50, 25, 100}}, "Film Piece #1 voltage rating.", "50", 50},
      // Hot, a film part keeps the share of its rating its model takes; a bias within the rating
      // but above that share is named as derating.
      {"PEN film at 150", {{"ZEX", "F", 50, 150, 40, "PEN"}},
       "Film Piece #1 at 150\xB0" "C derating required.", "30.5", 30.5f},
      {"PEN film at 150 over its rating", {{"ZEX", "F", 50, 150, 60, "PEN"}},
       "Film Piece #1 voltage rating.", "30.5", 30.5f},
      // Parts sharing one bias above the rating of one of them, in either order: the ceiling is
      // the lowest any of them allows (a tantalum part's 95 % never raises it above a lower-rated
      // part's rating), every bias comes down to it, and the message names the part that sets it.
      {"6.3 V ceramic, then a 16 V tantalum", {{"C0805C475Z9VAC", "C", 6.3f, 25, 8},
                                               {"W610D106M016AT", "W", 16, 25, 8}},
       "Ceramic Piece #1 voltage rating.", "6.3", 6.3f},
      {"16 V tantalum, then a 6.3 V ceramic", {{"W610D106M016AT", "W", 16, 25, 8},
                                               {"C0805C475Z9VAC", "C", 6.3f, 25, 8}},
       "Ceramic Piece #2 voltage rating.", "6.3", 6.3f},
      {"ceramic with aluminium", {{"C0402C105Z9VAC", "C", 6.3f, 25, 17.5f},
                                  {"J601E107M035", "J", 35, 25, 17.5f}},
       "Ceramic Piece #1 voltage rating.", "6.3", 6.3f},
      {"film with tantalum", {{"W610D106M050AT", "W", 50, 25, 25},
                              {"ZEX", "F", 16, 25, 25}},
       "Film Piece #2 voltage rating.", "16", 16},
      {"three parts, the lowest last", {{"W610D106M016AT", "W", 16, 25, 8},
                                        {"C0603C104K8RAC", "C", 10, 25, 8},
                                        {"C0402C105Z9VAC", "C", 6.3f, 25, 8}},
       "Ceramic Piece #3 voltage rating.", "6.3", 6.3f},
      {"three parts, the lowest first", {{"C0402C105Z9VAC", "C", 6.3f, 25, 8},
                                         {"C0603C104K8RAC", "C", 7, 25, 8},
                                         {"W610D106M016AT", "W", 16, 25, 8}},
       "Ceramic Piece #1 voltage rating.", "6.3", 6.3f},
      {"a derated tantalum above a lower ceramic", {{"C0805C475Z9VAC", "C", 6.3f, 125, 8},
                                                    {"W610D106M010AT", "W", 10, 125, 8}},
       "Ceramic Piece #1 voltage rating.", "6.3", 6.3f},
      {"a tantalum at 95 % below a ceramic's rating", {{"C0805C106K4RAC", "C", 16, 25, 16.5f},
                                                       {"W610D106M016AT", "W", 16, 25, 16.5f}},
       "Tantalum Piece #2 voltage rating.", "15.2", 15.2f},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    vb::ScopedHost host;
    // This prompt is just the opening of the message; the full text is compared from the log after
    // the call.
    host.ExpectMsgBox("Bias voltage had to be constrained", vb::vbOK, "Bias Chaging!");
    Place(c.pieces);
    ConstrainBiasVoltage();
    ASSERT_TRUE(host.AllAnswered()) << c.what;
    // One box is expected however many parts are over their limit. ASSERT stops the test here
    // because the next lines index the first log entry.
    ASSERT_EQ(host.Log().size(), 1u) << c.what;
    EXPECT_EQ(host.Log()[0].text, Message(c.reason, c.ceilingText)) << c.what;
    EXPECT_EQ(host.Log()[0].title, "Bias Chaging!");
    EXPECT_FLOAT_EQ(MaxBiasV, c.ceiling) << c.what;
    for (int i = 1; i <= PieceCount; ++i) {
      // Every bias in this table starts above the final ceiling, so all slots must end exactly on
      // it. Rows with a lower bias belong in the tests further down.
      EXPECT_FLOAT_EQ(BiasV(i), c.ceiling) << c.what << ", slot " << i;
      // EXPECT_FLOAT_EQ allows a few units of rounding error, but this comparison allows none: the
      // lowered bias may not exceed the slot's own ceiling even by one rounding step.
      EXPECT_LE(BiasV(i), BiasCeiling(i)) << c.what << ", slot " << i;
    }
  }
}

TEST_F(BiasTest, AHotFilmPartTakesTheBiasItsModelTakes) {
  // The ceiling is the rating times the model's derating with the film's own allowed rise:
  // 1.5 % a degree above 125 degC (PEN, PPS), 1.25 % above 85 degC (PET), none for paper.
  struct Case {
    const char* diel;
    vb::Single rated;
    vb::Integer tempC;
    // PEN at 150 has an allowed rise of 1, so it is (150 + 1 - 125) * 1.5 % = 39 % down and 50 V
    // becomes 30.5. The rise counts only once the part's temperature passes the threshold, hence
    // the jump from 50 at 125 to 45.5 at 126. At 200 the reduction exceeds 100 % and the ceiling
    // stops at 0.
    vb::Single ceiling;
  } cases[] = {
      {"PEN", 50, 125, 50},      {"PEN", 50, 126, 45.5f},  {"PEN", 50, 150, 30.5f},
      {"PEN", 50, 175, 12.5f},   {"PEN", 50, 200, 0},      {"PET", 63, 85, 63},
      {"PET", 63, 100, 41.7375f}, {"PPS", 100, 175, 25},   {"Paper", 630, 150, 630},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Place({{"ZEX", "F", c.rated, c.tempC, 0, c.diel}});
    EXPECT_NEAR(BiasCeiling(1), c.ceiling, 1e-3) << c.diel << " at " << c.tempC;
    BiasV(1) = c.ceiling;
    EXPECT_TRUE(TakesItsBias(1)) << c.diel << " at " << c.tempC;
    // The step of 0.01 V is larger than the 1e-3 tolerance above, so this bias is certainly over
    // the computed ceiling and not just over the rounded figure in the table.
    BiasV(1) = c.ceiling + 0.01f;
    EXPECT_FALSE(TakesItsBias(1)) << c.diel << " at " << c.tempC;
  }
}

TEST_F(BiasTest, ConstrainBiasVoltageAcceptsABiasWithinTheCeiling) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    // MaxBiasV is set even when nothing has to be lowered. With ratings of 50 and 16 it becomes
    // 16, and both biases of 10 stay as they are.
    vb::Single ceiling;
  } cases[] = {
      {"bias equal to the rating", {{"C0603", "C", 50, 25, 50}}, 50},
      {"tantalum bias equal to the derated rating", {{"W610A", "W", 10, 125, 6.7f}}, 6.7f},
      {"polymer at 105 within rating", {{"W830D", "W", 16, 105, 16}}, 16},
      {"film at its rating", {{"ZEX", "F", 50, 25, 50}}, 50},
      {"low ceramic with higher one", {{"C0603", "C", 50, 25, 10}, {"C0402", "C", 16, 25, 10}},
       16},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    vb::ScopedHost host;  // scripted with no question: any message box fails the test
    Place(c.pieces);
    const vb::Single before = BiasV(1);
    ConstrainBiasVoltage();
    EXPECT_TRUE(host.Log().empty()) << c.what;
    EXPECT_FLOAT_EQ(MaxBiasV, c.ceiling) << c.what;
    EXPECT_FLOAT_EQ(BiasV(1), before) << c.what;
  }
}

TEST_F(BiasTest, ConstrainBiasVoltageNamesOnlyTheLastSlotAndLowersEveryBiasAbove) {
  vb::ScopedHost host;
  host.ExpectMsgBox("", vb::vbOK, "Bias Chaging!");
  // Slot 1 gives a reason first (its bias is over 25 V), then slot 3 lowers the ceiling again.
  Place({{"C0805", "C", 25, 25, 30},
         {"C0603", "C", 50, 25, 12},
         {"W610A106K016", "W", 16, 25, 18},
         {"J601", "J", 35, 25, 5}});
  ConstrainBiasVoltage();
  ASSERT_EQ(host.Log().size(), 1u);
  EXPECT_EQ(host.Log()[0].text, Message("Tantalum Piece #3 voltage rating.", "15.2"));
  EXPECT_FLOAT_EQ(MaxBiasV, 15.2f);
  // The ceiling goes from 25 at slot 1 to 16 * 0.95 = 15.2 at slot 3, which the message therefore
  // names; slot 4, rated 35, does not change it. Biases of 30 and 18 come down to 15.2, while 12
  // and 5 are already below and must not be raised.
  const vb::Single expected[] = {15.2f, 12, 15.2f, 5};
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(BiasV(i), expected[i - 1]) << "slot " << i;
}

TEST_F(BiasTest, ConstrainBiasVoltageChecksEachSlotAgainstTheCeilingSoFar) {
  vb::ScopedHost host;
  host.ExpectMsgBox("", vb::vbOK);
  // Slot 1 is within its own rating when its turn comes; only the later 10 V part gives a
  // reason, yet the final lowering applies that ceiling to slot 1 as well.
  Place({{"C0603", "C", 50, 25, 20}, {"C0402", "C", 10, 25, 12}});
  ConstrainBiasVoltage();
  EXPECT_EQ(host.Log()[0].text, Message("Ceramic Piece #2 voltage rating.", "10"));
  EXPECT_FLOAT_EQ(BiasV(1), 10);
  EXPECT_FLOAT_EQ(BiasV(2), 10);
}

TEST_F(BiasTest, ConstrainBiasVoltageResetsTheGraphBiasMenu) {
  // With one part the bias is shown as a percentage, so those items are enabled and the first is
  // checked. With two parts they are disabled and the custom item carries the voltage, 10 * 0.95 =
  // 9.5.
  struct Case {
    std::vector<Piece> pieces;
    bool percentEnabled;
    bool customChecked;
    bool firstPercentChecked;
  } cases[] = {
      {{{"W610A", "W", 10, 25, 12}}, true, false, true},
      {{{"W610A", "W", 10, 25, 12}, {"W610B", "W", 10, 25, 12}}, false, true, false},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    vb::UnloadAll();
    vb::ScopedHost host;
    host.ExpectMsgBox("", vb::vbOK);
    // Fetched after UnloadAll, so the reference belongs to the form that the call will update.
    frmGraphForm& graph = frmGraph();
    for (int k = 0; k <= 4; ++k) {
      graph.mnuPerc(k).SetChecked(true);
      // Each item starts in the opposite state to the expected one, so the call has to set it and
      // cannot pass by leaving it alone.
      graph.mnuPerc(k).SetEnabled(!c.percentEnabled);
    }
    // A typed bias the menu named before is no longer the one plotted.
    graph.mnuCustomBias.SetChecked(true);
    graph.mnuCustomBias.SetCaption("&Custom 12");
    Place(c.pieces);
    ConstrainBiasVoltage();
    for (int k = 0; k <= 4; ++k) {
      EXPECT_EQ(graph.mnuPerc(k).Checked(), k == 0 && c.firstPercentChecked) << k;
      EXPECT_EQ(graph.mnuPerc(k).Enabled(), c.percentEnabled) << k;
    }
    EXPECT_EQ(graph.mnuCustomBias.Checked(), c.customChecked);
    EXPECT_EQ(graph.mnuCustomBias.Caption(), c.customChecked ? "&Custom 9.5" : "&Custom");
    EXPECT_EQ(Loading, vb::False);
    EXPECT_EQ(BiasAdjusted, vb::True) << "the bias was lowered: the graph offers its note";
  }
}

TEST_F(BiasTest, ConstrainBiasVoltageWithoutReasonLeavesTheMenuAlone) {
  vb::ScopedHost host;
  frmGraphForm& graph = frmGraph();
  graph.mnuPerc(2).SetChecked(true);
  Place({{"C0603", "C", 50, 25, 25}});
  // Left over from an earlier adjustment: a run that lowers nothing must still clear it, although
  // it leaves the menu untouched.
  BiasAdjusted = 1;
  ConstrainBiasVoltage();
  EXPECT_TRUE(graph.mnuPerc(2).Checked());
  EXPECT_FALSE(graph.mnuPerc(0).Checked());
  EXPECT_EQ(BiasAdjusted, 0);
}

TEST_F(BiasTest, ConstrainBiasVoltageStaysInsideTheSlotArrays) {
  vb::ScopedHost host;
  // No answer is scripted, as the empty slots have a bias of 0 that is not above their ceiling of
  // 0.
  PieceCount = 500;
  EXPECT_NO_THROW(ConstrainBiasVoltage());
  EXPECT_FLOAT_EQ(MaxBiasV, 0);  // every spare slot is rated 0
}

// ---- DeratedVoltage

TEST_F(BiasTest, DeratedVoltageFollowsTheSeriesRule) {
  // W610 loses 33 % between 85 and 125 degrees, 0.0825 V a degree on 10 V, and stays on that line
  // until it nears half the rating: 10 - 60.6 * 0.0825 = 5.0005 at 145.6, then a flat 5. W619
  // reaches 6.7 at 150 and W615 at 170, so their floors start later. W830 and W848 derate from 105
  // at 0.165 V a degree without a floor, so 185 gives 10 - 80 * 0.165 = -3.2.
  struct Case {
    const char* pn;
    vb::Single ratedV, tempC, expected;
  } cases[] = {
      {"W610A106K010", 10, 125, 6.7f},
      {"W610A106K010", 10, 150, 5},
      {"W610A106K010", 10, 145.6f, 5.0005f},  // the break temperature itself
      {"W617A106K010", 20, 105, 16.7f},
      {"W635B", 10, 125, 6.7f},
      {"W655B", 10, 146, 5},
      {"W619C", 10, 150, 6.7f},
      {"W619C", 10, 183.5f, 4.99923f},
      {"W619C", 10, 184, 5},
      {"W615D", 10, 170, 6.7f},
      {"W615D", 10, 213.7f, 5.00341f},
      {"W615D", 10, 214, 5},
      {"W830D", 10, 95, 10},
      {"W830D", 10, 105, 10},
      {"W830D", 10, 125, 6.7f},
      {"W848D", 10, 185, -3.2f},  // no lower limit
      {"W878C", 25, 125, 25},             // known to the ceiling rule only
      {"W618A", 10, 125, 10},
      {"J601", 10, 125, 10},
      {"W610A106K010", 10, 85, 10},       // no derating at 85 and below
      {"W610A106K010", 10, 25, 10},
  };
  for (const Case& c : cases) {
    // PcSel picks the slot whose part number decides the series; rating and temperature come from
    // the arguments, so the slot's own values need no setup.
    PcSel = 2;
    PN(2) = c.pn;
    EXPECT_NEAR(DeratedVoltage(c.ratedV, c.tempC), c.expected, 1e-5) << c.pn << " at " << c.tempC;
  }
  // No part was placed in slot 40, so no series rule applies and the 10 V comes back whole, where
  // a W610 part would give 6.7.
  PcSel = 40;
  EXPECT_FLOAT_EQ(DeratedVoltage(10, 125), 10);
}

}  // namespace
