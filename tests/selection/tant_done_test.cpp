// "&Done" of the tantalum/aluminium window: selected part numbers become slots filled from
// their Data1.Dat records, in every comparison mode.
#include <cmath>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "tant_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

// Leakage 0.01 CV (0.1 CV for polymer tantalum) as a resistance: 1e6 / (C in uF x k) ohm.
double ExpectedLeakR(vb::Single capPF, double k) { return 1e6 / (capPF / 1e6 * k); }

void SelectRange(vb::ListBox& list, Integer first, Integer last) {
  list.UserClickItem(first);
  if (last != first) list.UserClickItem(last, vb::vbShiftMask);
}

TEST_F(TantTest, OneEntryAtAFreshStartFillsSlotOneAndShowsTheGraph) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W610", 'A', kV6_3);
  const std::string pn = w.lstTaVals.List(0);
  const TantDataRecord& r = Part(pn);
  w.lstTaVals.UserClickItem(0);
  w.lstTaVals.UserDblClick();

  EXPECT_EQ(PN(1), pn);
  EXPECT_EQ(CapType(1), "W");
  EXPECT_EQ(RatedV(1), r.RatedVolts);
  EXPECT_EQ(VoltLimit(1), r.RatedVolts);
  EXPECT_FLOAT_EQ(CasePower(1), TRise * r.Power20C / 20);
  EXPECT_FLOAT_EQ(CTT(1), 20 / r.Power20C);
  EXPECT_EQ(ESL(1), r.Esl);
  EXPECT_EQ(MinESR(1), r.MinEsr);
  EXPECT_EQ(FreqNodeLo(1), r.FreqLo);
  EXPECT_EQ(FreqNodeHi(1), r.FreqHi);
  EXPECT_EQ(SeriesR(1), r.SeriesRes);
  EXPECT_EQ(NumRC(1), r.RCStages);
  EXPECT_EQ(CapCode(1), vb::CStr(r.CapCodeNum));
  EXPECT_EQ(Diel(1), "MnO2");
  EXPECT_EQ(MaxTemp(1), 125);
  EXPECT_FALSE(UseRL(1));
  EXPECT_NEAR(LeakR(1), ExpectedLeakR(CapPF(1), 0.01), LeakR(1) * 1e-3);

  // Fresh start: the tantalum frequency range, 25 degC, half the rated voltage.
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(Fstart, FstartTa);
  EXPECT_EQ(Fstop, FstopTa);
  EXPECT_EQ(TempRangeLo, -55);
  EXPECT_EQ(TempC(1), 25);
  EXPECT_FLOAT_EQ(BiasV(1), r.RatedVolts / 2);
  EXPECT_EQ(MaxBiasV, r.RatedVolts);
  EXPECT_EQ(CondLabel, pn + " @ 25\xB0" "C with 3.15 VDC");
  EXPECT_EQ(FamilyMask, kFamilyElectrolytic);
  EXPECT_EQ(SeedPN(1), pn);
  EXPECT_FALSE(Loading);

  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_EQ(HelpID, frmGraph().HelpContextID());
  EXPECT_TRUE(frmGraph().mnuPerc(2).Checked());
  EXPECT_TRUE(frmGraph().mnuTempCk(1).Checked());
}

TEST_F(TantTest, PolymerAndAluminiumPartsGetTheirDielectricAndLeakage) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W830", 'D', kV6_3);
  w.lstTaVals.UserClickItem(0);
  w.cmdDone.UserClick();
  EXPECT_EQ(Diel(1), "Poly");
  EXPECT_EQ(MaxTemp(1), 105);
  EXPECT_NEAR(LeakR(1), ExpectedLeakR(CapPF(1), 0.1), LeakR(1) * 1e-3);
  // The polymer ladder has five stages: "1,1.1,1.25,1.5,2", the rest 1.
  const vb::Single stages[] = {1, 1.1f, 1.25f, 1.5f, 2, 1, 1, 1, 1};
  for (Integer j = 0; j < 9; ++j) EXPECT_FLOAT_EQ(RCMult(1, j), stages[j]) << j;

  frmCapType().cmdTant.UserClick();
  Choose("J358", 'D', kV2_5);
  w.lstTaVals.UserClickItem(0);
  w.cmdDone.UserClick();
  EXPECT_EQ(CapType(1), "J");
  EXPECT_EQ(PN(1).substr(0, 5), "J358D");
  EXPECT_EQ(Diel(1), "Poly");
  EXPECT_EQ(MaxTemp(1), 150);
  EXPECT_LE(TempRangeHi, 125);
  EXPECT_EQ(RatedV(1), 2.5f);
  EXPECT_NEAR(LeakR(1), ExpectedLeakR(CapPF(1), 0.01), LeakR(1) * 1e-3);
}

TEST_F(TantTest, AnAliasEntryKeepsW616WithTheValuesOfW610) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W616", 'B', kV10);
  const std::string listed = w.lstTaVals.List(1);
  w.lstTaVals.UserClickItem(1);
  w.cmdDone.UserClick();
  EXPECT_EQ(PN(1), listed);
  EXPECT_EQ(listed.substr(0, 4), "W616");
  const TantDataRecord& r = Part("W610" + listed.substr(4));
  EXPECT_EQ(MinESR(1), r.MinEsr);
  EXPECT_EQ(CapType(1), "W");
}

TEST_F(TantTest, SeveralEntriesFillConsecutiveSlotsWithTheConditionsOfSlotOne) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W610", 'B', kV16);
  const std::vector<std::string> listed = Entries(w.lstTaVals);
  ASSERT_GE(listed.size(), 3u);
  SelectRange(w.lstTaVals, 0, 2);
  w.cmdDone.UserClick();

  EXPECT_EQ(PieceCount, 3);
  EXPECT_EQ(MultiPlotMode, kMultiParts);
  EXPECT_EQ(PN(0), "PNs Plotted:");
  EXPECT_TRUE(PartJustSet);
  for (Integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(PN(i), listed[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(TempC(i), TempC(1)) << i;
    EXPECT_EQ(BiasV(i), BiasV(1)) << i;
  }
  EXPECT_EQ(Pc, 3);
  EXPECT_EQ(PcSel, 3);
  EXPECT_TRUE(PcCountFlag);
  EXPECT_TRUE(frmGraph().Visible());
}

TEST_F(TantTest, ElevenEntriesAreRefusedAndNoSlotChanges) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W610", 'A', kV4);
  const Integer pieces = PieceCount;
  while (w.lstTaVals.ListCount() < 11) w.lstTaVals.AddItem("W610A999M004AT");
  SelectRange(w.lstTaVals, 0, 10);
  host_.ExpectMsgBox(
      "You have selected multiple pieces, but you must restrict your choices to 10 or less. "
      "Reselect a single part type or maximum of 10.",
      vb::vbOK);
  w.cmdDone.UserClick();
  EXPECT_EQ(PN(1), "W610A");
  EXPECT_EQ(PieceCount, pieces);
  EXPECT_TRUE(w.Visible());
}

struct ComparedMode {
  Integer mode;
  const char* what;
  const char* heading;
};

TEST_F(TantTest, SeveralEntriesWhileTemperaturesOrBiasLevelsAreComparedAreRefused) {
  const ComparedMode modes[] = {{kMultiTemps, "Temperatures", "Temperatures (\xB0" "C):"},
                                {kMultiBias, "Bias Settings", "Bias (DCV):"}};
  frmTantCaseForm& w = OpenTantalum();
  for (const ComparedMode& m : modes) {
    SCOPED_TRACE(m.what);
    MultiPlotMode = m.mode;
    SelectRange(w.lstTaVals, 0, 1);
    host_.ExpectMsgBox(std::string("You have selected multiple pieces, but you previously chose "
                                   "to look at multiple ") +
                           m.what + ". Reselect a single part type.",
                       vb::vbOK);
    w.cmdDone.UserClick();
    EXPECT_EQ(PN(0), m.heading);
    EXPECT_EQ(PN(1), "W610A");
    EXPECT_TRUE(w.Visible());
  }
}

TEST_F(TantTest, ANewPartWhileTemperaturesAreComparedGoesIntoEveryTemperatureSlot) {
  frmTantCaseForm& w = OpenTantalum();
  w.lstTaVals.UserClickItem(0);
  w.cmdDone.UserClick();
  // Three temperatures of that part are compared.
  MultiPlotMode = kMultiTemps;
  PieceCount = 3;
  const Integer temps[] = {25, 85, 125};
  for (Integer i = 1; i <= 3; ++i) {
    CopyPieceData(i, 1);
    TempC(i) = temps[i - 1];
  }
  PcSel = 2;

  frmCapType().cmdTant.UserClick();
  Choose("W612", 'C', kV10);
  const std::string pn = w.lstTaVals.List(1);
  w.lstTaVals.UserClickItem(1);
  w.cmdDone.UserClick();

  for (Integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(PN(i), pn) << i;
    EXPECT_EQ(MinESR(i), Part(pn).MinEsr) << i;
    EXPECT_EQ(TempC(i), temps[i - 1]) << i;
    EXPECT_EQ(BiasV(i), BiasV(1)) << i;
  }
  EXPECT_FALSE(frmGraph().mnuTempAdj.Enabled());
}

TEST_F(TantTest, DoneInABatchRunFillsTheSlotWithoutOpeningAWindow) {
  frmTantCaseForm& w = OpenTantalum();
  const std::string pn = w.lstTaVals.List(0);
  BatchMode = vb::True;
  w.lstTaVals.UserClickItem(0);
  w.cmdDone.UserClick();
  EXPECT_EQ(PN(1), pn);
  EXPECT_FALSE(frmGraph().Visible());
  EXPECT_TRUE(frmMIDI().Visible());
}

TEST_F(TantTest, DoneWithoutASelectionDoesNothing) {
  frmTantCaseForm& w = OpenTantalum();
  w.cmdDone.UserClick();
  EXPECT_EQ(PN(1), "W610A");
  EXPECT_TRUE(w.Visible());

  w.lstTaVals.Clear();
  w.lstTaVals.AddItem("No Values Available");
  w.lstTaVals.UserClickItem(0);
  w.cmdDone.UserClick();
  EXPECT_TRUE(w.Visible());
}

// The record's ladder multipliers ("1,1.2,1.5" kept reversed), its RL network and the
// capacitance code reach the slot. Stage 9 is no ladder stage: only a first stage below 1
// resets it.
struct RecordCase {
  const char* multipliers;  // as listed, first stage first
  std::vector<vb::Single> stages;  // 0..9
  vb::Single esl2, rl1;
  bool useRL;
  vb::Integer capCode;
  vb::Single capPF;
};

TEST_F(TantTest, RecordFieldsAreDecodedIntoTheSlot) {
  const RecordCase cases[] = {
      {"1,1.2,1.5", {1, 1.2f, 1.5f, 1, 1, 1, 1, 1, 1, 7}, 0, 0, false, 475, 4.7e6f},
      {"0.5,2", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0.5f, 0, true, 107, 1e8f},
      {"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 7}, 0, 0.02f, true, 226, 2.2e7f},
      {"2,3,4,5,6,7,8,9,1", {2, 3, 4, 5, 6, 7, 8, 9, 1, 7}, 0, 0, false, 336, 3.3e7f},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.multipliers);
    TantDataRecord r;
    r.PartNumber = "W610A475M004AT";
    r.RatedVolts = 4;
    r.Power20C = 0.1f;
    r.MinEsr = 0.5f;
    r.Esl = 2;
    r.RCStages = 3;
    r.FreqLo = 3;  // node frequencies a part has
    r.FreqHi = 6.5f;
    r.CapCodeNum = c.capCode;
    const std::string list = c.multipliers;
    r.RCMultText = std::string(list.rbegin(), list.rend());
    r.Esl2 = c.esl2;
    r.RL1Ohm = c.rl1;
    for (Integer j = 0; j <= 9; ++j) RCMult(3, j) = 7;
    FillSlotFromTantRecord(3, r);
    EXPECT_EQ(RCMultList(3), r.RCMultText.str());
    for (Integer j = 0; j <= 9; ++j) {
      EXPECT_FLOAT_EQ(RCMult(3, j), c.stages[static_cast<std::size_t>(j)]) << j;
    }
    EXPECT_EQ(UseRL(3) != 0, c.useRL);
    EXPECT_EQ(CapCode(3), vb::CStr(c.capCode));
    EXPECT_EQ(CapPF(3), c.capPF);
  }
}

}  // namespace
}  // namespace lunor::testing
