// SetPartNumber: the selected capacitance entries become slots, then the graph shows them.
#include <string>
#include <vector>

#include "core/frmMIDI.h"
#include "selection_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;
using vb::Single;

// The literal is split because a hex escape takes in every hex digit that follows, so "\xB0C"
// would swallow the C. \xB0 is the degree sign as one byte in Windows-1252.
const std::string kDegC = "\xB0" "C";

class PartNumberTest : public SelectionTest {
protected:
  // Opens the ceramic window on C0402 X7R at the given voltage.
  frmCermCVDForm& OpenX7R(Integer volt) {
    OpenCeramic();
    return Choose(1, kX7R, volt);
  }

  // A new plot of one entry, chosen by a double click.
  void PlotEntry(frmCermCVDForm& w, Integer entry) {
    // The double click carries no index, so the click before it picks the entry. Entries count
    // from 0: entry 2 is the third one, the 100 nF part in the X7R list.
    w.lstCapList.UserClickItem(entry);
    w.lstCapList.UserDblClick();
  }

  // The selection window again for a new plot in slot 1, as the graph's Esc brings it back.
  frmCermCVDForm& BackForNewPlot() {
    // One piece, with slot 1 both current and selected, makes the next choice replace slot 1
    // instead of joining what is plotted.
    Pc = PcSel = PieceCount = 1;
    MultiPlotMode = 0;
    frmCermCVD().Show();
    return frmCermCVD();
  }

  bool LegendHas(const std::string& pn) {
    const vb::ListBox& legend = frmGraph().lstMult;
    for (Integer i = 0; i < legend.ListCount(); ++i) {
      if (legend.List(i) == pn) return true;
    }
    return false;
  }
};

// One run of the double click test: whether chkKeep is ticked, then the part number and rating
// slot 1 must hold. The list entry is rated 50 V, coded 5. With 16 V chosen, an unticked box turns
// that into code 4 and 16 V; a ticked one keeps 5 and 50 V.
struct KeepCase {
  bool keep;
  const char* pn;
  Single ratedV;
};

class DoubleClickTest : public PartNumberTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(DoubleClickTest, FillsSlotOneFromItsRecordAndShowsTheGraph) {
  const KeepCase& c = GetParam();
  OpenCeramic();
  frmCermCVDForm& w = frmCermCVD();
  // The tick comes between opening and choosing, so it already holds when the voltage is chosen.
  // OpenX7R does both in one call and leaves no place for it.
  if (c.keep) w.chkKeep.UserClick();
  Choose(1, kX7R, k16V);
  ASSERT_EQ(w.lstCapList.ListCount(), 3);

  PlotEntry(w, 2);  // 100 nF rated 50 V, coded "5"

  EXPECT_EQ(PN(1), c.pn);
  EXPECT_EQ(RatedV(1), c.ratedV);
  // The limit stays at the record's own 50 V in both runs; the code digit and RatedV are what
  // follow the chosen voltage.
  EXPECT_EQ(VoltLimit(1), 50.0f);
  // The code is two digits and a power of ten in pF: 104 is 10 x 10^4 = 100000 pF.
  EXPECT_EQ(CapCode(1), "104");
  EXPECT_EQ(CapPF(1), 100000.0f);
  EXPECT_EQ(LeakR(1), 1e10f);
  EXPECT_EQ(CapType(1), "C");
  EXPECT_EQ(DielCode(1), "R");
  EXPECT_EQ(Diel(1), "X7R");
  EXPECT_EQ(MaxTemp(1), 125);
  EXPECT_EQ(TempRangeHi, 125);
  EXPECT_EQ(TempRangeLo, -55);
  EXPECT_EQ(TempC(1), 25);
  EXPECT_EQ(BiasV(1), 0.0f);
  EXPECT_EQ(CondLabel, std::string(c.pn) + " @ 25" + kDegC + " with 0 VDC");
  EXPECT_EQ(MinESR(1), 0.03f);
  EXPECT_EQ(ESL(1), 0.45f);
  EXPECT_EQ(CapV20(1), 12.0f);
  EXPECT_EQ(CTT(1), 300.0f);
  EXPECT_EQ(AuxCapPF(1), 20.0f);
  EXPECT_EQ(AuxCode(1), 1) << "a chip count of 0 counts as one chip";
  EXPECT_EQ(UseRL(1), vb::True);
  EXPECT_EQ(RL1(1), 12.0f);
  EXPECT_EQ(RL2(1), 34.0f);
  EXPECT_EQ(ESL2(1), 0.5f);
  EXPECT_EQ(ESL3(1), 0.7f);
  EXPECT_EQ(SeedPN(1), PN(1)) << "the seed copy is taken";
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_EQ(FamilyMask, kFamilyCeramic);
  EXPECT_EQ(StatusLog, "");

  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_EQ(HelpID, frmGraph().HelpContextID());
  EXPECT_TRUE(frmGraph().mnuTempCk(1).Checked());
  EXPECT_GT(ZMag(1, 0), 0.0f) << "the part was calculated";
}

INSTANTIATE_TEST_SUITE_P(KeepPN, DoubleClickTest,
                         ::testing::Values(KeepCase{false, "C0402C104K4RAC", 16},
                                           KeepCase{true, "C0402C104K5RAC", 50}),
                         [](const ::testing::TestParamInfo<KeepCase>& info) {
                           return std::string(info.param.keep ? "Kept" : "Converted");
                         });

TEST_F(PartNumberTest, ThreeEntriesFillThreeSlots) {
  frmCermCVDForm& w = OpenX7R(k10V);
  SelectRange(w.lstCapList, 0, 2);
  w.cmdDoneCVD.UserClick();

  const char* const expected[] = {"C0402C102K8RAC", "C0402C103K8RAC", "C0402C104K8RAC"};
  // Each slot keeps the limit of its own record, while the chosen 10 V sets RatedV and the code
  // digit 8 for all three.
  const Single limits[] = {16, 25, 50};
  ASSERT_EQ(PieceCount, 3);
  for (Integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(PN(i), expected[i - 1]) << i;
    EXPECT_EQ(VoltLimit(i), limits[i - 1]) << i;
    EXPECT_EQ(RatedV(i), 10.0f) << i;
    EXPECT_EQ(TempC(i), 25) << i;
    EXPECT_EQ(SeedPN(i), PN(i)) << i;
    EXPECT_TRUE(LegendHas(PN(i))) << i;
  }
  EXPECT_EQ(MultiPlotMode, kMultiParts);
  EXPECT_EQ(PartJustSet, vb::True);
  EXPECT_EQ(PcSel, 3);
  // With several parts the label names none, so it starts with the blank that would follow a part
  // number. The names are in the legend instead.
  EXPECT_EQ(CondLabel, " @ 25" + kDegC + " with 0 VDC");
  EXPECT_TRUE(frmGraph().Visible());
}

// More than ten entries: the first ten are plotted, the user is told, and the graph opens.
TEST_F(PartNumberTest, MoreThanTenSelectedEntriesPlotTheFirstTen) {
  frmCermCVDForm& w = OpenCeramic();  // C0G: twelve entries
  // Entries 0 to 10 are eleven, the smallest selection that goes past the ten slots.
  SelectRange(w.lstCapList, 0, 10);
  // The expected box is queued before the click, because the click runs the whole choice and the
  // box needs its answer inside that call.
  host_.ExpectMsgBox("Selection more than 10 - stopping at 10th.", vb::vbOK, "Too many pieces.");
  w.cmdDoneCVD.UserClick();

  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(PieceCount, 10);
  EXPECT_EQ(PN(10), "C0402C560J8GAC");
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_FALSE(w.Visible());
}

TEST_F(PartNumberTest, AddedEntriesStopAtTheTenthSlot) {
  frmCermCVDForm& w = OpenCeramic();
  SelectRange(w.lstCapList, 0, 2);
  w.cmdDoneCVD.UserClick();
  ASSERT_EQ(PieceCount, 3);

  // A further plot: the graph's add command opens the next slot.
  PieceCount = Pc = PcSel = 4;
  w.Show();
  // Entries 3 to 11 are nine, but slots 4 to 10 take only seven, so entries 3 to 9 go in and the
  // last two are left out. Entry 9 lands in slot 10, as it does when the list is plotted from slot
  // 1.
  SelectRange(w.lstCapList, 3, 11);
  host_.ExpectMsgBox("Selection more than 10 - stopping at 10th.", vb::vbOK, "Too many pieces.");
  w.cmdDoneCVD.UserClick();

  EXPECT_EQ(PieceCount, 10);
  EXPECT_EQ(PN(4), "C0402C180J8GAC");
  EXPECT_EQ(PN(10), "C0402C560J8GAC");
  EXPECT_TRUE(frmGraph().Visible());
}

// A plotted part spread over three slots that differ in one condition.
class ConditionsTest : public PartNumberTest {
protected:
  // Slot 1 is filled by an ordinary single plot, which is why the mode is set only afterwards.
  // Slots 2 and 3 are then copied from it with the same temperature and bias, and the calling test
  // makes one condition differ.
  frmCermCVDForm& PlotThree(Integer mode) {
    frmCermCVDForm& w = OpenX7R(k16V);
    PlotEntry(w, 0);
    MultiPlotMode = mode;
    PieceCount = 3;
    for (Integer i = 2; i <= 3; ++i) {
      CopyPieceData(i, 1);
      TempC(i) = TempC(1);
      BiasV(i) = BiasV(1);
    }
    // The last slot is current when the window returns, so a choice that filled just the current
    // slot would leave the old part in slots 1 and 2 and fail the tests' loops.
    Pc = PcSel = 3;
    w.Show();
    return w;
  }
};

TEST_F(ConditionsTest, SeveralTemperaturesTakeTheNewPartAndKeepTheirTemperatures) {
  frmCermCVDForm& w = PlotThree(kMultiTemps);
  const Integer temps[] = {-55, 25, 125};
  for (Integer i = 1; i <= 3; ++i) TempC(i) = temps[i - 1];
  // Only slot 1 gets 5 V; slots 2 and 3 still hold 0. The loop below expects 5 V in all three, so
  // the shared condition has to come from slot 1.
  BiasV(1) = 5;

  PlotEntry(w, 2);

  for (Integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(PN(i), "C0402C104K4RAC") << i;
    EXPECT_EQ(CapPF(i), 100000.0f) << i;
    EXPECT_EQ(TempC(i), temps[i - 1]) << i;
    EXPECT_EQ(BiasV(i), 5.0f) << i;
  }
  EXPECT_EQ(PieceCount, 3);
  EXPECT_EQ(PcSel, 3);  // the temperature selected stays selected
  EXPECT_EQ(CondLabel, "C0402C104K4RAC with 5 VDC - Mult Temperatures");
}

TEST_F(ConditionsTest, SeveralBiasLevelsTakeTheNewPartAndKeepTheirBias) {
  frmCermCVDForm& w = PlotThree(kMultiBias);
  const Single biases[] = {0, 4, 8};
  for (Integer i = 1; i <= 3; ++i) BiasV(i) = biases[i - 1];
  // Set in slot 1 alone, like the bias in the temperature test, and expected in all three slots
  // after the choice.
  TempC(1) = 85;

  PlotEntry(w, 1);

  for (Integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(PN(i), "C0402C103K4RAC") << i;
    EXPECT_EQ(VoltLimit(i), 25.0f) << i;
    EXPECT_EQ(BiasV(i), biases[i - 1]) << i;
    EXPECT_EQ(TempC(i), 85) << i;
  }
  EXPECT_EQ(PieceCount, 3);
  EXPECT_EQ(CondLabel, "C0402C103K4RAC @ 85" + kDegC + " - Mult. VDC");
}

struct VaryingCase {
  Integer mode;
  const char* named;
};

class VaryingConditionTest : public ConditionsTest,
                             public ::testing::WithParamInterface<VaryingCase> {};

TEST_P(VaryingConditionTest, SeveralEntriesAreRefused) {
  frmCermCVDForm& w = PlotThree(GetParam().mode);
  SelectRange(w.lstCapList, 1, 2);
  host_.ExpectMsgBox(std::string("but you have previously activated ") + GetParam().named +
                         ". Reselect a single part type or start over.",
                     vb::vbOK);
  w.cmdDoneCVD.UserClick();

  // A refusal must leave the slots as they were: all three still hold the 1 nF part from
  // PlotThree, code 102, and the window stays open for another choice.
  for (Integer i = 1; i <= 3; ++i) EXPECT_EQ(PN(i), "C0402C102K4RAC") << i;
  EXPECT_TRUE(w.Visible());
}

INSTANTIATE_TEST_SUITE_P(Modes, VaryingConditionTest,
                         ::testing::Values(VaryingCase{kMultiTemps, "Multiple Temperature"},
                                           VaryingCase{kMultiBias, "Multiple Bias"}),
                         [](const ::testing::TestParamInfo<VaryingCase>& info) {
                           return std::string(info.param.mode == kMultiTemps ? "Temperatures" : "Bias");
                         });

TEST_F(PartNumberTest, PartWithoutRLNetworkClearsTheSlotsNetwork) {
  frmCermCVDForm& w = OpenX7R(k16V);
  PlotEntry(w, 2);  // with the network 12, 34, 0.5, 0.7
  // Without this check the zeros expected at the end would prove nothing, as the slot might never
  // have held a network.
  ASSERT_EQ(RL1(1), 12.0f);

  BackForNewPlot();
  PlotEntry(w, 0);  // without one

  EXPECT_EQ(PN(1), "C0402C102K4RAC");
  EXPECT_EQ(UseRL(1), vb::False);
  EXPECT_EQ(RL1(1), 0.0f);
  EXPECT_EQ(RL2(1), 0.0f);
  EXPECT_EQ(ESL2(1), 0.0f);
  EXPECT_EQ(ESL3(1), 0.0f);
}

TEST_F(PartNumberTest, AnotherFamilysFailedLookupDoesNotStopACeramicChoice) {
  frmCermCVDForm& w = OpenX7R(k16V);
  // The mark is planted after the list is filled and just before the pick, so it is still in the
  // buffer when the choice begins.
  CerRec.CapCodeNum = 99;  // the mark a failed film lookup leaves in the shared buffer

  PlotEntry(w, 1);

  EXPECT_EQ(PN(1), "C0402C103K4RAC");
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_FALSE(frmCapType().Visible());
}

}  // namespace
}  // namespace lunor::testing
