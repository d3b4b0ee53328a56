// FilmPartNumber: the picked film entries become slots, in every comparison mode, and the graph
// shows them; command-line and batch-window runs only fill the slot.
#include <string>
#include <vector>

#include "core/frmMIDI.h"
#include "film_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

using vb::Integer;
using vb::Single;

const std::string kDegC = "\xB0" "C";

// ZEX 5.7 mm: twelve parts at 50 V (1 nF ... 12 nF), three at 100 V (1 uF, 47 pF and one
// whose text has no hyphen) and one at 63 V whose text ends at its hyphen. YBX 10 mm at 100 V:
// one part per last digit of the part number.
class FilmPartTest : public FilmTest {
protected:
  void SetUp() override {
    FilmTest::SetUp();
    WriteRecords("FSV2.Dat",
                 std::vector<FilmSeriesVoltRecord>{
                     SeriesRecord("ZEX", {{0, 1 << 4 | 1 << 5 | 1 << 6}}), SeriesRecord("ZEJ", {}),
                     SeriesRecord("ZIX", {}), SeriesRecord("YEX", {}), SeriesRecord("UEX", {}),
                     SeriesRecord("UEJ", {}), SeriesRecord("UIX", {}), SeriesRecord("UEK", {}),
                     SeriesRecord("YBX", {{2, 1 << 6}})});
    std::vector<FilmDataRecord> zex;
    for (Integer n = 1; n <= 12; ++n) {
      const std::string code = (n < 10 ? "0" : "") + std::to_string(n) + "2";
      zex.push_back(FilmRecord("5.7", "ZEX", static_cast<Integer>(std::stoi(code)), n * 1000.0f,
                               50, std::to_string(n) + "nF - ZEX5.7_" + code + "J50"));
    }
    zex.push_back(FilmRecord("5.7", "ZEX", 105, 1e6f, 100, "1uF - ZEX5.7_105J100"));
    zex.push_back(FilmRecord("5.7", "ZEX", 47, 47, 100, "47pF - ZEX5.7_47J100"));
    zex.push_back(FilmRecord("5.7", "ZEX", 101, 100, 100, "  ZEX5.7 special  "));
    zex.push_back(FilmRecord("5.7", "ZEX", 101, 100, 63, "odd -   "));
    WriteRecords("DataA.Dat", zex);
    std::vector<FilmDataRecord> ybx;
    for (const char* last : {"3", "4", "5", "6", "8", "9"}) {
      ybx.push_back(FilmRecord("10", "YBX", 104, 1e5f, 100,
                               std::string("100nF - YBX10_104K100T") + last));
    }
    WriteRecords("DataD.Dat", ybx);
  }

  // Picks entries first..last of the list and presses Continue.
  void Pick(Integer first, Integer last) {
    SelectRange(frmFilm().lstCaps, first, last);
    frmFilm().cmdCont.UserClick();
  }

  // The film window again for a part added to the graph in slot `slot`: the slot Add Plot
  // opens for a comparison of parts, or (several temperatures) the part compared replaced.
  frmFilmForm& BackForSlot(Integer slot, Integer mode) {
    Pc = PcSel = PieceCount = slot;
    MultiPlotMode = mode;
    if (mode == kMultiParts) NextPartInto = kIntoAddedSlot;
    frmFilm().Show();
    return frmFilm();
  }

  static Single LeakOf(Single pF) {
    return static_cast<Single>(vb::Val(vb::Format(70000.0 / pF * 1e12, "0.000E+00")));
  }
};

TEST_F(FilmPartTest, OneEntryOnAFreshStartFillsSlotOneAndShowsTheGraph) {
  frmFilmForm& w = OpenFilm();
  ASSERT_EQ(w.lstCaps.ListCount(), 12);
  Pick(1, 1);

  EXPECT_EQ(PN(1), "ZEX5.7_022J50");
  EXPECT_EQ(CapType(1), "F");
  EXPECT_EQ(DielCode(1), "F");
  EXPECT_EQ(Diel(1), "PEN");
  EXPECT_EQ(MaxTemp(1), 125);
  EXPECT_EQ(CapPF(1), 2000.0f);
  EXPECT_EQ(CapCode(1), "22 ");
  EXPECT_EQ(RatedV(1), 50.0f);
  EXPECT_EQ(VoltLimit(1), 50.0f);
  EXPECT_EQ(MinESR(1), 0.01f);
  EXPECT_EQ(ESL(1), 5.0f);
  EXPECT_EQ(CTT(1), 50.0f);
  EXPECT_EQ(FreqNodeLo(1), 1.0f);
  EXPECT_EQ(FreqNodeHi(1), 6.5f);
  EXPECT_EQ(CapV20(1), 0.0f);
  EXPECT_EQ(LeadESR(1), 0.0f);
  EXPECT_EQ(AuxCode(1), 1);
  EXPECT_FLOAT_EQ(AuxCapPF(1), 2.28f);
  EXPECT_EQ(LeakR(1), LeakOf(2000));
  EXPECT_EQ(TRise, 40.0f);
  EXPECT_EQ(TempC(1), 20);
  EXPECT_EQ(BiasV(1), 0.0f);
  EXPECT_EQ(DefTempC, 20);
  EXPECT_EQ(TempRangeHi, 175);
  EXPECT_EQ(TempRangeLo, -55);
  EXPECT_EQ(ExtR(1), 0.0f);
  EXPECT_EQ(FamilyMask, kFamilyFilm);
  EXPECT_EQ(CondLabel, "ZEX5.7_022J50 @ 20" + kDegC + " with 0 VDC");
  EXPECT_EQ(SeedPN(1), PN(1)) << "the seed copy is taken";
  EXPECT_EQ(StatusLog, "");

  frmGraphForm& graph = frmGraph();
  EXPECT_TRUE(graph.Visible());
  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_FALSE(graph.lstMult.Visible());
  EXPECT_TRUE(graph.mnuTempCk(1).Checked());
  EXPECT_TRUE(graph.mnuPerc(0).Enabled());
  EXPECT_TRUE(graph.mnuBias.Enabled());
  EXPECT_TRUE(graph.mnuTempAdj.Enabled());
  EXPECT_EQ(HelpID, graph.HelpContextID());
}

// A part the calculation refuses (no thermal transfer): after its message the film window is
// back, and neither the graph opens nor the main window hides.
// A record whose values no part has (a thermal coefficient of 0) is refused, naming the file
// and the record; the slot keeps what it held and the window stays.
TEST_F(FilmPartTest, ADamagedRecordIsRefusedAndTheWindowStays) {
  std::vector<FilmDataRecord> zex = ReadRecords<FilmDataRecord>("DataA.Dat");
  zex[1].ThermCoef = 0;
  WriteRecords("DataA.Dat", zex);
  frmFilmForm& w = OpenFilm();
  host_.ExpectMsgBox("DataA.Dat is damaged: the record of 2nF - ZEX5.7_022J50 holds a thermal",
                     vb::vbOK, "Damaged data file");
  Pick(1, 1);

  EXPECT_NE(PN(1), "ZEX5.7_022J50") << "the slot is not filled";
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(frmGraph().Visible());
  EXPECT_TRUE(frmMIDI().Visible());
}

TEST_F(FilmPartTest, ThreeEntriesGiveThreeSlotsInListOrder) {
  frmFilmForm& w = OpenFilm();
  Pick(2, 4);
  EXPECT_EQ(PieceCount, 3);
  EXPECT_EQ(MultiPlotMode, kMultiParts);
  EXPECT_TRUE(PartJustSet);
  for (Integer s = 1; s <= 3; ++s) {
    EXPECT_EQ(PN(s), vb::Trim(w.lstCaps.List(s + 1).substr(6))) << s;
    EXPECT_EQ(TempC(s), 20) << s;
    EXPECT_EQ(SeedPN(s), PN(s)) << s;
  }
  frmGraphForm& graph = frmGraph();
  EXPECT_TRUE(graph.Visible());
  EXPECT_TRUE(graph.lstMult.Visible());
  EXPECT_FALSE(graph.mnuPerc(0).Enabled()) << "one bias for several parts";
}

TEST_F(FilmPartTest, TwelveEntriesGiveTenSlotsAndOneMessage) {
  OpenFilm();
  host_.ExpectMsgBox("Selection more than 10 - stopping at 10th.", vb::vbOK, "Too many pieces.");
  Pick(0, 11);
  EXPECT_EQ(PieceCount, 10);
  EXPECT_EQ(PN(10), "ZEX5.7_102J50");
  EXPECT_TRUE(frmGraph().Visible());
}

struct ValueCase {
  const char* name;
  Integer entry;  // in the 100 V (and 63 V) list
  const char* pn;
  const char* capCode;
  Single leakR;
  const char* styleLetter;  // the tolerance letter; a number of no known form keeps "Q"
};

class FilmValueTest : public FilmPartTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(FilmValueTest, SlotValuesFromTheRecord) {
  const ValueCase& c = GetParam();
  frmFilmForm& w = OpenFilm();
  w.ckVdc(c.entry < 3 ? 6 : 5).UserClick();
  StyleLetter(1) = "Q";
  Pick(c.entry % 3, c.entry % 3);
  EXPECT_EQ(PN(1), c.pn);
  EXPECT_EQ(CapCode(1), c.capCode);
  EXPECT_EQ(LeakR(1), c.leakR);
  EXPECT_EQ(StyleLetter(1), c.styleLetter);
}

INSTANTIATE_TEST_SUITE_P(
    Records, FilmValueTest,
    ::testing::Values(ValueCase{"OneMicrofarad", 0, "ZEX5.7_105J100", "105", 7.0e10f, "J"},
                      // The fourth character after the separator, where the letter stands in
                      // a three-digit code.
                      ValueCase{"TwoDigitCode", 1, "ZEX5.7_47J100", "47 ", 1.489e15f, "1"},
                      ValueCase{"NoHyphen", 2, "ZEX5.7 special", "101", 7.0e14f, "c"},
                      ValueCase{"NothingAfterTheHyphen", 3, "", "101", 7.0e14f, "Q"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

struct YbCase {
  Integer entry;
  Single esl, ctt, esr;  // taken off the record's 5 nH, 50 degC/W, 0.01 ohm
  bool fails;
};

class FilmYbTest : public FilmPartTest, public ::testing::WithParamInterface<YbCase> {};

TEST_P(FilmYbTest, YbPartsLoseWhatTheirTerminalsTakeOff) {
  const YbCase& c = GetParam();
  frmFilmForm& w = OpenFilm();
  w.ckTyp(kYBX).UserClick();
  ASSERT_EQ(w.lstCaps.ListCount(), 6);
  if (c.fails) {
    // No amounts for the last digit: the step log is shown once for each of the three values.
    for (int i = 0; i < 3; ++i) host_.ExpectMsgBox("Film PN  - Success", vb::vbOK);
  }
  Pick(c.entry, c.entry);
  EXPECT_EQ(ESL(1), 5.0f - c.esl);
  EXPECT_EQ(CTT(1), 50.0f - c.ctt);
  EXPECT_EQ(MinESR(1), 0.01f - c.esr);
  EXPECT_EQ(Diel(1), "PET");
  EXPECT_EQ(MaxTemp(1), 85);
  EXPECT_EQ(TempRangeHi, 125);
  EXPECT_FLOAT_EQ(AuxCapPF(1), 4.0f);
}

INSTANTIATE_TEST_SUITE_P(LastDigits, FilmYbTest,
                         ::testing::Values(YbCase{0, 0, 0, 0, false},
                                           YbCase{1, 0.27f, 4.3f, 0.0000211f, false},
                                           YbCase{2, 0.43f, 7, 0.0000315f, false},
                                           YbCase{3, 0, 0, 0, false},
                                           YbCase{4, 0.1f, 0.9f, 0.00009f, false},
                                           YbCase{5, 0, 0, 0, true}));

TEST_F(FilmPartTest, ALowerRatedPartLowersTheCommonBias) {
  frmFilmForm& w = OpenFilm();
  w.ckVdc(6).UserClick();
  Pick(0, 0);  // 1 uF, 100 V
  MaxBiasV = 100;
  BiasV(1) = 40;

  BackForSlot(2, kMultiParts);
  w.ckVdc(4).UserClick();
  host_.ExpectMsgBox("Changing bias voltage to accomodate lower voltage rating.", vb::vbOK);
  Pick(0, 0);  // 1 nF, 50 V

  EXPECT_EQ(MaxBiasV, 50.0f);
  EXPECT_EQ(BiasV(1), 20.0f);
  EXPECT_EQ(BiasV(2), 20.0f);
  EXPECT_EQ(TempC(2), TempC(1));
  EXPECT_EQ(MaxTemp(2), MaxTemp(1));
  EXPECT_EQ(PN(2), "ZEX5.7_012J50");
  EXPECT_EQ(PieceCount, 2);
  EXPECT_TRUE(frmGraph().Visible());
}

TEST_F(FilmPartTest, AddingAPartKeepsTheMarksOfTheEditedSlots) {
  OpenFilm();
  Pick(0, 1);
  ParmModMask = SlotBit(1) | SlotBit(2) | SlotBit(3);
  BackForSlot(3, kMultiParts);
  Pick(2, 2);
  EXPECT_EQ(ParmModMask, SlotBit(1) | SlotBit(2));
  EXPECT_EQ(PN(3), "ZEX5.7_032J50");
}

TEST_F(FilmPartTest, SeveralTemperaturesTakeOnePartOnly) {
  frmFilmForm& w = OpenFilm();
  Pick(0, 0);
  BackForSlot(3, kMultiTemps);
  TempC(1) = 25;
  TempC(2) = 50;
  TempC(3) = 85;
  host_.ExpectMsgBox("previously activated Multiple Temperature. Reselect a single part type",
                     vb::vbOK);
  Pick(1, 2);
  EXPECT_EQ(PN(1), "ZEX5.7_012J50") << "nothing changes";
  EXPECT_TRUE(w.Visible());

  Pick(4, 4);
  for (Integer s = 1; s <= 3; ++s) EXPECT_EQ(PN(s), "ZEX5.7_052J50") << s;
  EXPECT_EQ(TempC(1), 25);
  EXPECT_EQ(TempC(2), 50);
  EXPECT_EQ(TempC(3), 85);
  EXPECT_EQ(PieceCount, 3);
  EXPECT_FALSE(frmGraph().mnuTempAdj.Enabled());
}

TEST_F(FilmPartTest, ACommandLineRunOnlyFillsSlotOne) {
  frmFilmForm& w = OpenFilm();
  frmGraphForm& graph = frmGraph();
  const bool checked = graph.mnuTempCk(1).Checked();
  BatchMode = vb::True;
  CmdPNCount = 1;
  w.lstCaps.SetSelected(3, true);
  w.FilmPartNumber();

  EXPECT_EQ(PN(1), "ZEX5.7_042J50");
  EXPECT_EQ(TempC(1), 20);
  EXPECT_EQ(CondLabel, "ZEX5.7_042J50 @ 20" + kDegC + " with 0 VDC");
  EXPECT_EQ(StatusLog,
            "Film PN  - Success\r\nPulled Seed values.\r\nFilm PN Extraction  - Success");
  EXPECT_EQ(SeedPN(1), "") << "no seed copy";
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(graph.Visible());
  EXPECT_EQ(graph.mnuTempCk(1).Checked(), checked);
}

TEST_F(FilmPartTest, TheBatchWindowHandsOverItsOwnRecord) {
  frmFilmForm& w = OpenFilm();
  BatchMode = vb::True;
  MultiPlotMode = kBatchRecordRun;
  FilmList.ReDim(1, 1);
  FilmList(1) = FilmRecord("10", "YBX", 104, 1e5f, 100, "100nF - YBX10_104K100T5");
  w.FilmPartNumber();
  EXPECT_EQ(PN(1), "YBX10_104K100T5");
  EXPECT_EQ(StyleLetter(1), "K");
  EXPECT_EQ(ESL(1), 5.0f - 0.43f);
  EXPECT_EQ(Diel(1), "PET");
  EXPECT_EQ(CapType(1), "F");
  EXPECT_TRUE(BatchMode);
  EXPECT_EQ(SeedPN(1), "");
}

}  // namespace
}  // namespace lunor::testing
