/*
 * Checks the rules for the program's shared variables: copying a part's data from slot to slot,
 * storing the seed values, removing an entry from the part number list, and the return to program
 * start. Slot fields are wrapped as a name, a setter and a getter, so one loop can fill and
 * compare arrays of different types. FillSlot gives the fields of a slot values of their own, so
 * that a copy from the wrong array or slot shows. The variables are global, and the fixture
 * therefore resets them before and after each test. A new slot field is covered by the copy test
 * only once it stands in CopiedFields or KeptFields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/SpiceMain_Varaibles.h"

using namespace lunor;

namespace {

class VarsTest : public ::testing::Test {
protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

// One slot field: how to give it a value that differs per slot and per field, and how to read it
// back as text for comparison.
struct SlotField {
  std::string name;
  // The value is built from salt + slot, so calls with different salts keep fields apart and the
  // slot number keeps slots apart.
  std::function<void(int slot, int salt)> set;
  std::function<std::string(int slot)> get;
};

// The lambdas hold the array by reference, so they work on the program's own variable whenever
// they are called. T is the bare element type, found without running the call inside decltype.
template <class A>
SlotField NumberField(const char* name, A& array) {
  using T = std::decay_t<decltype(array(0))>;
  return {name, [&array](int slot, int salt) { array(slot) = static_cast<T>(salt + slot); },
          [&array](int slot) { return std::to_string(array(slot)); }};
}

// The first character varies too, so one-character fixed texts differ between slots.
template <class A>
SlotField TextField(const char* name, A& array) {
  return {name,
          [&array](int slot, int salt) {
            // With salt 1000 and slot 1, v is 1001 and 1001 % 26 is 13, so the text is N1001.
            const int v = salt + slot;
            array(slot) = std::string(1, static_cast<char>('A' + v % 26)) + std::to_string(v);
          },
          [&array](int slot) { return std::string(array(slot)); }};
}

// RCMult has a second index, so it needs its own pair of functions; the ten values of a slot are
// handled as one field.
SlotField RCMultField() {
  return {"RCMult",
          [](int slot, int salt) {
            // Neighbouring values differ by 1, so a copy shifted by one place would be noticed.
            for (int k = 0; k <= 9; ++k) RCMult(slot, k) = static_cast<float>(salt + slot + k);
          },
          [](int slot) {
            // Joining the values into one text lets a single comparison cover them all.
            std::string s;
            for (int k = 0; k <= 9; ++k) s += std::to_string(RCMult(slot, k)) + ",";
            return s;
          }};
}

// Every PieceSlot field; the ones CopyPieceData carries over are listed first.
std::vector<SlotField> CopiedFields() {
  // Position matters in this list: FillSlot derives each field's salt from it, and the test for
  // slots outside the arrays picks entry 2, CapPF, by its index.
  return {TextField("DielCode", DielCode),     TextField("Diel", Diel),
          NumberField("CapPF", CapPF),         TextField("CapCode", CapCode),
          NumberField("AuxCapPF", AuxCapPF),   NumberField("CTT", CTT),
          NumberField("ESL", ESL),             NumberField("MinESR", MinESR),
          NumberField("SRIndex", SRIndex),     NumberField("ExtL", ExtL),
          NumberField("ExtR", ExtR),           NumberField("FreqNodeHi", FreqNodeHi),
          NumberField("FreqNodeLo", FreqNodeLo), NumberField("LeadESR", LeadESR),
          NumberField("MaxTemp", MaxTemp),     NumberField("CasePower", CasePower),
          NumberField("ESRTemp", ESRTemp),     NumberField("LeakR", LeakR),
          NumberField("SeriesR", SeriesR),     NumberField("PctParm", PctParm),
          NumberField("ModelAux", ModelAux),   NumberField("TRiseAllowed", TRiseAllowed),
          TextField("CapType", CapType),       NumberField("CapV20", CapV20),
          NumberField("RatedV", RatedV),       NumberField("VoltLimit", VoltLimit),
          NumberField("NumRC", NumRC),         TextField("RCMultList", RCMultList),
          RCMultField(),                       NumberField("RL1", RL1),
          NumberField("RL2", RL2),             NumberField("ESL2", ESL2),
          NumberField("ESL3", ESL3),           NumberField("UseRL", UseRL),
          // The values the part was set with, which the parameter editor holds its boxes against.
          TextField("SeedPN", SeedPN),         NumberField("SeedCapPF", SeedCapPF),
          NumberField("SeedCTT", SeedCTT),     NumberField("SeedESL", SeedESL),
          NumberField("SeedESL2", SeedESL2),   NumberField("SeedESL3", SeedESL3),
          NumberField("SeedMinESR", SeedMinESR), NumberField("SeedFreqNodeHi", SeedFreqNodeHi),
          NumberField("SeedFreqNodeLo", SeedFreqNodeLo), NumberField("SeedLeadESR", SeedLeadESR),
          NumberField("SeedMaxTemp", SeedMaxTemp), NumberField("SeedCasePower", SeedCasePower),
          TextField("SeedRCMultList", SeedRCMultList), NumberField("SeedNumRC", SeedNumRC),
          NumberField("SeedRL1", SeedRL1),     NumberField("SeedRL2", SeedRL2),
          NumberField("SeedSeriesR", SeedSeriesR), NumberField("SeedLeakR", SeedLeakR),
          NumberField("SeedCapV20", SeedCapV20), NumberField("SeedRatedV", SeedRatedV),
          NumberField("SeedVoltLimit", SeedVoltLimit)};
}

// Fields that CopyPieceData must leave as they were in the target slot. PN stands in neither list,
// because whether it is copied depends on MultiPlotMode.
std::vector<SlotField> KeptFields() {
  return {NumberField("TempC", TempC),         NumberField("BiasV", BiasV),
          NumberField("PcMultiple", PcMultiple), NumberField("AuxCode", AuxCode),
          NumberField("ACSrcR", ACSrcR),       NumberField("PwrAllowed", PwrAllowed),
          NumberField("LeakRTemp", LeakRTemp), NumberField("LadderAux", LadderAux),
          NumberField("CerAux", CerAux),       NumberField("FilmTempOver", FilmTempOver),
          NumberField("SRF", SRF),             NumberField("ZatSR", ZatSR),
          NumberField("ImaxAtSR", ImaxAtSR),   NumberField("CatSR", CatSR),
          NumberField("ESLatSR", ESLatSR),     NumberField("SROutsideSweep", SROutsideSweep)};
}

void FillSlot(int slot, int salt) {
  // The counter runs on through both lists, so each field starts 20 above the one before. With
  // salt 1000 and slot 1, the third copied field gets 1000 + 40 + 1 = 1041.
  int n = 0;
  for (auto& f : CopiedFields()) f.set(slot, salt + 20 * n++);
  for (auto& f : KeptFields()) f.set(slot, salt + 20 * n++);
  PN(slot) = "PN" + std::to_string(salt + slot);
}

TEST_F(VarsTest, CopyPieceDataCopiesThePartDataAndKeepsTheCondition) {
  FillSlot(1, 1000);
  FillSlot(3, 5000);
  // The target's own values have to be read before the copy, as there is nothing else to compare
  // them with afterwards.
  std::vector<std::string> keptBefore;
  for (auto& f : KeptFields()) keptBefore.push_back(f.get(3));

  MultiPlotMode = kMultiParts;
  CopyPieceData(3, 1);

  for (auto& f : CopiedFields()) EXPECT_EQ(f.get(3), f.get(1)) << f.name;
  int k = 0;
  // KeptFields builds its list in the same order on each call, so the running index matches the
  // values saved above.
  for (auto& f : KeptFields()) EXPECT_EQ(f.get(3), keptBefore[k++]) << f.name;
  // The source is left alone.
  EXPECT_EQ(PN(1), "PN1001");
}

// At several temperatures or bias levels the slots show one part, so its number goes along with
// the data. In mode 0 and with several parts the target keeps its own number.
TEST_F(VarsTest, CopyPieceDataTakesThePartNumberOnlyAboveSeveralParts) {
  struct Case {
    vb::Integer mode;
    std::string expectedPN;
  } cases[] = {{0, "own"}, {kMultiParts, "own"}, {kMultiTemps, "source"}, {kMultiBias, "source"}};
  for (const Case& c : cases) {
    // Both numbers are set again in each round, because a round that copies leaves "source" in
    // slot 3.
    PN(1) = "source";
    PN(3) = "own";
    MultiPlotMode = c.mode;
    CopyPieceData(3, 1);
    EXPECT_EQ(PN(3), c.expectedPN) << "MultiPlotMode " << c.mode;
  }
}

TEST_F(VarsTest, CopyPieceDataIgnoresSlotsOutsideTheArrays) {
  FillSlot(1, 1000);
  FillSlot(11, 3000);
  // Slot 11 is the target of two of the bad pairs, so its value shows whether a refused copy wrote
  // something.
  const std::string before = CopiedFields()[2].get(11);
  // Slots run from 0 to 11. Each pair is wrong on one side only, so target and source are both
  // proved to be checked. The arrays themselves raise an error for such an index, so the check has
  // to come before any access.
  const std::pair<vb::Integer, vb::Integer> bad[] = {{-1, 1}, {12, 1}, {11, -5}, {11, 12}};
  for (auto [dst, src] : bad) EXPECT_NO_THROW(CopyPieceData(dst, src));
  EXPECT_EQ(CopiedFields()[2].get(11), before);
  // The spare slot itself is a valid destination.
  CopyPieceData(11, 1);
  EXPECT_EQ(CapPF(11), CapPF(1));
}

TEST_F(VarsTest, SavePieceParamsSeedsSlotPcOnly) {
  // A seed array and the array its value is taken from.
  struct SeedPair {
    SlotField seed;
    SlotField field;
  };
  std::vector<SeedPair> pairs = {
      {TextField("SeedPN", SeedPN), TextField("PN", PN)},
      {NumberField("SeedCapPF", SeedCapPF), NumberField("CapPF", CapPF)},
      {NumberField("SeedCTT", SeedCTT), NumberField("CTT", CTT)},
      {NumberField("SeedESL", SeedESL), NumberField("ESL", ESL)},
      {NumberField("SeedESL2", SeedESL2), NumberField("ESL2", ESL2)},
      {NumberField("SeedESL3", SeedESL3), NumberField("ESL3", ESL3)},
      {NumberField("SeedMinESR", SeedMinESR), NumberField("MinESR", MinESR)},
      {NumberField("SeedFreqNodeHi", SeedFreqNodeHi), NumberField("FreqNodeHi", FreqNodeHi)},
      {NumberField("SeedFreqNodeLo", SeedFreqNodeLo), NumberField("FreqNodeLo", FreqNodeLo)},
      {NumberField("SeedLeadESR", SeedLeadESR), NumberField("LeadESR", LeadESR)},
      {NumberField("SeedMaxTemp", SeedMaxTemp), NumberField("MaxTemp", MaxTemp)},
      {NumberField("SeedCasePower", SeedCasePower), NumberField("CasePower", CasePower)},
      {TextField("SeedRCMultList", SeedRCMultList), TextField("RCMultList", RCMultList)},
      {NumberField("SeedNumRC", SeedNumRC), NumberField("NumRC", NumRC)},
      {NumberField("SeedRL1", SeedRL1), NumberField("RL1", RL1)},
      {NumberField("SeedRL2", SeedRL2), NumberField("RL2", RL2)},
      {NumberField("SeedSeriesR", SeedSeriesR), NumberField("SeriesR", SeriesR)},
      {NumberField("SeedLeakR", SeedLeakR), NumberField("LeakR", LeakR)},
      {NumberField("SeedCapV20", SeedCapV20), NumberField("CapV20", CapV20)},
      {NumberField("SeedRatedV", SeedRatedV), NumberField("RatedV", RatedV)},
      {NumberField("SeedVoltLimit", SeedVoltLimit), NumberField("VoltLimit", VoltLimit)}};
  // Slot 2 is seeded later and slot 1 is not. Both get values other than 0, because the seeds are
  // 0 or empty after the reset and an unseeded slot could otherwise look equal to its field.
  for (int slot = 1; slot <= 2; ++slot) {
    int n = 0;
    for (auto& p : pairs) p.field.set(slot, 100 * slot + 10 * n++);
  }
  // Pc chooses the slot. MultiPlotMode is still 0 from the reset, so no other slot may be seeded
  // along with it.
  Pc = 2;
  SavePieceParams();
  for (auto& p : pairs) {
    EXPECT_EQ(p.seed.get(2), p.field.get(2)) << p.seed.name;
    EXPECT_NE(p.seed.get(1), p.field.get(1)) << p.seed.name << " of another slot";
  }
  EXPECT_EQ(SeedPN(1), "");

  // Editing the slot afterwards leaves the seed as it was.
  CapPF(2) = 1;
  // The seed still holds the 212 it was given: salt 200 + 10 for the second pair, plus slot 2.
  EXPECT_NE(SeedCapPF(2), 1.0f);

  // A Pc outside the slots must be passed over without an error.
  for (vb::Integer bad : {-1, 12, 200}) {
    Pc = bad;
    EXPECT_NO_THROW(SavePieceParams());
  }
}

// One part compared at several temperatures or bias levels: the part window fills one slot and
// copies it to the others before it takes the seeds, which every slot of that part then holds
// (the parameter editor read a slot against the seeds of the part it held before).
TEST_F(VarsTest, SavePieceParamsSeedsEverySlotOfOnePartComparedAtSeveralConditions) {
  struct Case {
    vb::Integer mode;
    bool everySlot;
  } cases[] = {{kMultiTemps, true}, {kMultiBias, true}, {kMultiParts, false}, {0, false}};
  for (const Case& c : cases) {
    // Starts each mode afresh, so that seeds written in one round cannot pass for those of the
    // next.
    ResetProgramState();
    MultiPlotMode = c.mode;
    PieceCount = 3;
    for (vb::Integer s = 1; s <= 3; ++s) {
      PN(s) = "C0402C103J8GAC";
      // The new value of 1 against the old seed of 16 tells whether a slot was seeded.
      CapV20(s) = 1;
      SeedPN(s) = "C0805C104K5RAC";  // the part the slots held before
      SeedCapV20(s) = 16;
    }
    // Slot 3 lies within PieceCount too, so only its different part number keeps it from being
    // seeded.
    PN(3) = "C0805C105K5RAC";  // another part stays as it was
    Pc = 1;
    SavePieceParams();
    EXPECT_EQ(SeedPN(2), c.everySlot ? "C0402C103J8GAC" : "C0805C104K5RAC") << c.mode;
    EXPECT_EQ(SeedCapV20(2), c.everySlot ? 1.0f : 16.0f) << c.mode;
    EXPECT_EQ(SeedPN(3), "C0805C104K5RAC") << c.mode;
  }
}

class RemovePartNumberTest : public VarsTest {
protected:
  void List(std::vector<std::string> entries) {
    // The size is unsigned, so it is made a long before 1 is taken off; an empty list would
    // otherwise give a huge bound.
    CmdPNList.ReDim(0, static_cast<long>(entries.size()) - 1);
    for (long i = 0; i < static_cast<long>(entries.size()); ++i) CmdPNList(i) = entries[i];
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> v;
    // Reads the whole array and not just the first CmdPNCount entries, so what is left behind the
    // last valid entry is seen as well.
    for (long i = CmdPNList.LBound(); i <= CmdPNList.UBound(); ++i) v.push_back(CmdPNList(i));
    return v;
  }
};

TEST_F(RemovePartNumberTest, ShiftsTheLaterEntriesDown) {
  // PieceCount names the entry to remove. With 1, A goes and B, C and D each move down one place.
  // The last place keeps its old D: the array does not shrink, and only the lower count says that
  // the entry no longer belongs to the list.
  struct Case {
    vb::Integer pieceCount;
    std::vector<std::string> expected;
  } cases[] = {
      {1, {"", "B", "C", "D", "D"}},
      {2, {"", "A", "C", "D", "D"}},
      {4, {"", "A", "B", "C", "D"}},  // the last entry: nothing moves
  };
  for (const Case& c : cases) {
    // The list is built again for each case, since the call changes it as well as both counts.
    List({"", "A", "B", "C", "D"});
    CmdPNCount = 4;
    PieceCount = c.pieceCount;
    EXPECT_EQ(RemoveCurrentPartNumber(), 3);
    EXPECT_EQ(CmdPNCount, 3);
    // PieceCount steps back to the entry before the removed one.
    EXPECT_EQ(PieceCount, c.pieceCount - 1);
    EXPECT_EQ(Entries(), c.expected) << "PieceCount " << c.pieceCount;
  }
}

TEST_F(RemovePartNumberTest, CountsThatDoNotFitTheListStayInsideIt) {
  // The shift is held to the places the array has. With a count of 30 it ends at entry 3, so C is
  // copied to entry 2 and stays in entry 3 too. With slot -3 it begins at entry 0, which takes the
  // A from entry 1.
  struct Case {
    vb::Integer pieceCount, cmdCount;
    std::vector<std::string> expected;
  } cases[] = {
      {2, 30, {"", "A", "C", "C"}},    // count beyond the list: shift what is there
      {-3, 3, {"A", "B", "C", "C"}},   // negative slot: starts at entry 0
      {9, 3, {"", "A", "B", "C"}},     // slot past the list: nothing moves
  };
  for (const Case& c : cases) {
    List({"", "A", "B", "C"});
    PieceCount = c.pieceCount;
    CmdPNCount = c.cmdCount;
    // The count goes down by one even when it never matched the list, so 30 becomes 29.
    EXPECT_NO_THROW(EXPECT_EQ(RemoveCurrentPartNumber(), c.cmdCount - 1));
    EXPECT_EQ(Entries(), c.expected);
  }
  // An erased array has no entries at all, yet the count must still go from 2 to 1 without an
  // error.
  CmdPNList.Erase();
  PieceCount = 1;
  CmdPNCount = 2;
  EXPECT_EQ(RemoveCurrentPartNumber(), 1);
}

TEST_F(VarsTest, ResetProgramStatePutsEverythingAtProgramStart) {
  // Many of the values go into high elements, such as ZMag(11, 601), so a reset that cleared only
  // the beginning of an array would be noticed. The arrays without fixed bounds are given a size
  // for the same reason.
  Pc = 4;
  PieceCount = 7;
  MultiPlotMode = kMultiTemps;
  ParmModMask = 99;
  PN(0) = "Combined";
  CapType(2) = "W";
  CapCode(1) = "104";
  AsciiDelim = "\xFE";
  VoltLetter = "5";
  PcMultiple(3) = 1;
  RCMult(5, 9) = 1.5f;
  ZMag(11, 601) = 3.5f;
  DvCurve(0, 0) = 1;
  Freq(601) = 1e9f;
  FilmTempTbl(16, 4) = 7;
  RipTbl(46, 10) = 990;
  TRise = 20;
  Pi = 3.14159f;
  ShowRmsWarn = vb::True;
  StatusLog = "log";
  CmdPNList.ReDim(0, 2);
  CmdPNList(2) = "X";
  CerList.ReDim(0, 3);
  TantList.ReDim(0, 1);

  ResetProgramState();

  EXPECT_EQ(Pc, 0);
  EXPECT_EQ(PieceCount, 0);
  EXPECT_EQ(MultiPlotMode, 0);
  EXPECT_EQ(ParmModMask, 0);
  EXPECT_EQ(PN(0), "");
  // Fixed texts hold character 0, not blanks.
  EXPECT_EQ(CapType(2).str(), std::string(1, '\0'));
  EXPECT_EQ(CapCode(1).str(), std::string(3, '\0'));
  EXPECT_EQ(AsciiDelim.str(), std::string(1, '\0'));
  EXPECT_EQ(VoltLetter.str(), std::string(1, '\0'));
  EXPECT_EQ(PcMultiple(3), 0);
  EXPECT_EQ(RCMult(5, 9), 0.0f);
  EXPECT_EQ(ZMag(11, 601), 0.0f);
  EXPECT_EQ(DvCurve(0, 0), 0.0f);
  EXPECT_EQ(Freq(601), 0.0f);
  EXPECT_EQ(FilmTempTbl(16, 4), 0);
  EXPECT_EQ(RipTbl(46, 10), 0.0f);
  EXPECT_EQ(TRise, 0.0f);
  EXPECT_EQ(Pi, 0.0f);
  EXPECT_EQ(ShowRmsWarn, vb::False);
  EXPECT_EQ(StatusLog, "");
  EXPECT_EQ(CmdPNList.LBound(), 0);
  // This list comes back with bounds 0 to 10 and empty entries, while CerList and TantList come
  // back without any size.
  EXPECT_EQ(CmdPNList.UBound(), 10);
  EXPECT_EQ(CmdPNList(2), "");
  EXPECT_TRUE(CerList.Empty());
  EXPECT_TRUE(TantList.Empty());
  // These two must have their proper values after a reset, although nearly everything else goes to
  // zero.
  EXPECT_EQ(BoolTrue, vb::True);
  EXPECT_EQ(BoolFalse, vb::False);
}

TEST_F(VarsTest, NamesAreBoundToTheOneSetOfVariables) {
  PieceCount = 3;
  ZMag(2, 10) = 4.5f;
  // The short name and the member must be the same storage, so a value written through one is read
  // through the other.
  EXPECT_EQ(TheVariables.PieceCount, 3);
  EXPECT_EQ(TheVariables.ZMag(2, 10), 4.5f);
  // The names are bound once, so the rebuilt object has to stand where the old one stood, or they
  // would refer to storage no longer in use.
  ResetProgramState();
  // Still bound after the reset rebuilt the object.
  PieceCount = 5;
  EXPECT_EQ(TheVariables.PieceCount, 5);
}

TEST_F(VarsTest, ArraysRaiseSubscriptOutOfRangeOutsideTheirBounds) {
  try {
    // The first index ends at 11, so 12 is the first slot that does not exist.
    ZMag(12, 0) = 1;
    FAIL() << "no error raised";
  } catch (const vb::Error& e) {
    // 9 is the number Visual Basic gives to "Subscript out of range".
    EXPECT_EQ(e.Number(), 9);
  }
  // Freq ends at 601, so this is the first index past its end.
  EXPECT_THROW(Freq(602), vb::Error);
  EXPECT_THROW(RipFreq(11), vb::Error);
  EXPECT_THROW(CBVList(66), vb::Error);
  // Elements inside the bounds must stay reachable, which would fail if an array were declared too
  // short.
  EXPECT_NO_THROW(RCMult(11, 9));
  EXPECT_NO_THROW(FilmSeries(14));
}

}  // namespace
