// Part-number tests, case and body sizes, model names, the ripple-frequency sort and the
// time-plot cursor's frequency index.
#include <cmath>
#include <string>

#include "core/utils_fixture.h"
#include "models/Spice_Subs.h"

namespace lunor {
namespace {

using testing::ProgramStateTest;
using vb::Boolean;
using vb::False;
using vb::True;

// Pins the results of the part-number lookups, the name builder, the sort and the cursor
// conversion with tables of inputs and exact outputs. Several of these functions write back
// through their arguments, so the tests pass fresh copies and check both the return value and the
// changed argument. Others read shared program state such as RipFreq, the simulator mode flags and
// the sweep limits, which a test has to set before the call.
class SubsTest : public ProgramStateTest {};

// The size letter is read within its family: Z gives 7343-17 after W839 but Unk after W613. A
// lower-case z still matches, and a number too short to hold the letter gives Unk.
TEST_F(SubsTest, GetTantCaseSizeByFamily) {
  const std::pair<const char*, const char*> cases[] = {
      {"W839Z107M010", "7343-17"}, {"W839I107M010", "3216-10"}, {"W839B107M010", "Unk"},
      {"W613A475M004", "1005"},    {"W613X475M004", "2824"},    {"W695H475M004", "2815"},
      {"W613Z475M004", "Unk"},     {"J316D107M010", "7343-31"}, {"W123Z107M010", "7343-17"},
      {"W123E107M010", "7260-38"}, {"W123z107M010", "7343-17"}, {"W123N107M010", "Unk"},
      {"W8", "Unk"},
  };
  for (const auto& [pn, size] : cases) EXPECT_EQ(GetTantCaseSize(pn), size) << pn;
}

// Film is the fallback, even for an empty number. CA alone does not make a ceramic: CA1206 is one,
// CAB is film.
TEST_F(SubsTest, GetCapTypeFromPNUpperCasesInPlace) {
  struct Case {
    const char* pn;
    const char* type;
    const char* upper;
  };
  const Case cases[] = {
      {"j316d107", "aluminum", "J316D107"}, {"w839m106", "tantalum", "W839M106"},
      {"c0805c104", "ceramic", "C0805C104"}, {"q9c104", "ceramic", "Q9C104"},
      {"ca1206", "ceramic", "CA1206"},       {"cab", "film", "CAB"},
      {"qbt1210", "film", "QBT1210"},        {"", "film", ""},
  };
  for (const Case& c : cases) {
    // A writable copy, because the call upper-cases its argument.
    std::string pn = c.pn;
    EXPECT_EQ(GetCapTypeFromPN(pn), c.type) << c.pn;
    EXPECT_EQ(pn, c.upper);
  }
}

// Case is ignored, but the rest must fit: UEK718 has a size and UEK7180 has none. In the ZAB
// numbers a space after the size is dropped while an underscore stays in the result.
TEST_F(SubsTest, GetBodySizeFromPN) {
  const std::pair<const char*, const char*> cases[] = {
      {"uek718", "12.7"},         {"UEK7180", "Unk"},         {"QBN1D474", "2220"},
      {"QBT1A474", "1206"},       {"qbt1h474", "6054"},       {"QBT1Z474", "Unk"},
      {"ZAB2220 474M", "2220"},   {"ZAB2220_474M", "2220_"},  {"ABC", "Unk"},
      {"", "Unk"},
  };
  for (const auto& [pn, size] : cases) EXPECT_EQ(GetBodySizeFromPN(pn), size) << pn;
}

class SubsSort : public SubsTest {
protected:
  // Entries count from 1. Only as many as given are written, so later entries keep their old
  // values.
  void Fill(std::initializer_list<vb::Single> values) {
    vb::Integer i = 1;
    for (vb::Single v : values) RipFreq(i++) = v;
  }
};

TEST_F(SubsSort, SortsAscendingAndFindsTheExactValue) {
  Fill({100, 10, 1000});
  vb::Integer n = 3;
  // n goes in as the number of entries and comes out as the 1-based position of the value after
  // sorting, or 0 if it is absent. It must therefore be set again before each call.
  SortListAndFind(n, 1000);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(RipFreq(1), 10);
  EXPECT_EQ(RipFreq(2), 100);
  EXPECT_EQ(RipFreq(3), 1000);

  n = 3;
  SortListAndFind(n, 5);
  EXPECT_EQ(n, 0);
}

TEST_F(SubsSort, LongerListsAndCounts) {
  Fill({50, 40, 30, 20, 10, 60});
  vb::Integer n = 5;  // the sixth entry is outside the list
  SortListAndFind(n, 30);
  EXPECT_EQ(n, 3);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(RipFreq(i), 10 * i);
  EXPECT_EQ(RipFreq(6), 60);

  // 10 now stands in entry 1, so the 0 comes from the empty count and not from a missing value.
  n = 0;
  SortListAndFind(n, 10);
  EXPECT_EQ(n, 0);

  // A count beyond the last entry sorts and searches the whole list.
  Fill({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  n = 40;
  SortListAndFind(n, 1);
  // 1 in entry 1 and 10 in entry 10 show that the oversized count brought no stray entries into
  // the sort.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(RipFreq(10), 10);
}

TEST_F(SubsTest, MakeModelName) {
  struct Case {
    const char* name;
    Boolean autoFlag, numFlag;
    const char* result;
    Boolean autoAfter, numAfter;
  };
  // AUTO and trailing digits are cut only when their flag is set. The digit cut takes four
  // characters from C08051234 but eight from W839M106A0161234, leaving W839M106. A numFlag of 1
  // counts as set and comes back as True.
  const Case cases[] = {
      {"C0805C104K5RAC+", False, False, "C0805C104K5RAC", False, False},
      {"AB#C*D", False, False, "AB#C", False, False},   // "*" is tested first
      {"A(B?C", False, False, "A(B", False, False},     // "?" before "("
      {"W839M106K016RL", False, False, "W839M106K016", False, False},
      {"W839M106K016RL2nH", False, False, "W839M106K016", False, False},
      {"XL1nHRL2nH", False, False, "X", False, False},
      {"C0805AUTO", True, False, "C0805", True, False},
      {"C0805AUTO", False, False, "C0805AUTO", False, False},
      {"C08051234", False, 1, "C0805", False, True},
      {"C08051234", False, False, "C08051234", False, False},
      {"W839M106A0161234", False, True, "W839M106", False, True},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    // spaceFlag starts as True so that the check below proves the call clears it.
    Boolean autoFlag = c.autoFlag, numFlag = c.numFlag, spaceFlag = True;
    EXPECT_EQ(MakeModelName(name, autoFlag, numFlag, spaceFlag), c.result) << c.name;
    EXPECT_EQ(name, c.result);
    EXPECT_EQ(autoFlag, c.autoAfter) << c.name;
    EXPECT_EQ(numFlag, c.numAfter) << c.name;
    EXPECT_EQ(spaceFlag, False) << c.name;
  }
}

TEST_F(SubsTest, MakeModelNameLeavesBatchModeAlone) {
  for (Boolean batch : {True, False}) {
    // BatchMode is shared state; both values are tried with the name that takes the
    // eight-character cut.
    BatchMode = batch;
    std::string name = "W839M106A0161234";
    Boolean autoFlag = False, numFlag = True, spaceFlag = False;
    MakeModelName(name, autoFlag, numFlag, spaceFlag);
    EXPECT_EQ(name, "W839M106");
    EXPECT_EQ(BatchMode, batch);
  }
}

TEST_F(SubsTest, MakeModelNameShapesNamesForTheSimulators) {
  struct Case {
    Boolean simplis, cadence, mentor;
    const char* name;
    const char* result;
    Boolean spaceFlag;
  };
  // spaceFlag does not mean that the name changed: the last row keeps its name and still reports
  // True. The SIMPLIS row turns eleven characters into ten, so replacement is not one for one.
  const Case cases[] = {
      {False, True, False, "A B C", "A_B_C", True},
      {False, False, True, "A B", "A_B", True},
      {False, False, False, "A B", "A B", False},
      {True, False, False, "X [1]{2}3)\xB0", "X__x1_2_3_", True},
      {False, True, False, "X[1]\xB0", "X[1]\xB0", True},
  };
  for (const Case& c : cases) {
    ModeSimplis = c.simplis;
    ModeCadence = c.cadence;
    ModeMentor = c.mentor;
    std::string name = c.name;
    Boolean autoFlag = False, numFlag = False, spaceFlag = False;
    EXPECT_EQ(MakeModelName(name, autoFlag, numFlag, spaceFlag), c.result) << c.name;
    EXPECT_EQ(spaceFlag, c.spaceFlag) << c.name;
  }
}

TEST_F(SubsTest, MakeModelNameNeverLeavesTheOutputFolder) {
  // Each pair of dots becomes one underscore, as does each slash or backslash, so "../evil" gives
  // two. Pairs are taken from the left: "x...y" keeps its third dot. A single dot stays.
  const std::pair<const char*, const char*> cases[] = {
      {"../evil", "__evil"},  {"a\\b/c", "a_b_c"},  {"x...y", "x_.y"},
      {"..", "_"},            {"..\\..\\x", "____x"}, {"C0805.v2", "C0805.v2"},
  };
  for (const auto& [raw, result] : cases) {
    std::string name = raw;
    Boolean autoFlag = False, numFlag = False, spaceFlag = False;
    std::string cleaned = MakeModelName(name, autoFlag, numFlag, spaceFlag);
    EXPECT_EQ(cleaned, result) << raw;
    EXPECT_EQ(cleaned.find('/'), std::string::npos) << raw;
    EXPECT_EQ(cleaned.find('\\'), std::string::npos) << raw;
    EXPECT_EQ(cleaned.find(".."), std::string::npos) << raw;
  }
}

TEST_F(SubsTest, GraphXToFreqIndex) {
  TimeDecade = 3;
  PulseDecTbl(3, 2) = 1e-3f;
  Fstart = 100;
  Fstop = 1e7f;
  LastPt = 250;
  struct Case {
    vb::Single cursorX, expected;
  };
  // The expected values fit a full width of 1400 for the decade's 1e-3 s, with frequency as 1 /
  // time: 700 is 0.5 ms, or 2 kHz. The sweep has 250 / 5 = 50 points per decade from 100 Hz, so
  // log10(20) * 50 = 65.05 rounds to 65.
  const Case cases[] = {
      {1400, 50},                                          // 1 kHz
      {700, static_cast<vb::Single>(std::floor(250 * std::log10(20.0) / 5 + 0.5))},  // 2 kHz
      {14, 150},                                           // 100 kHz
  };
  for (const Case& c : cases) {
    CursorX = c.cursorX;
    EXPECT_FLOAT_EQ(GraphXToFreqIndex(), c.expected) << c.cursorX;
  }
}

TEST_F(SubsTest, GraphXToFreqIndexOutsideItsDomainIsZero) {
  PulseDecTbl(3, 2) = 1e-3f;
  Fstart = 100;
  Fstop = 1e7f;
  LastPt = 250;
  CursorX = 700;
  TimeDecade = 12;  // a stored setting beyond the table
  EXPECT_EQ(GraphXToFreqIndex(), 0);
  // Each bad value is put right before the next is tried, so one cause at a time yields the 0.
  // That 0 is also the index of the first sweep point, so a caller cannot tell the two apart.
  TimeDecade = 3;
  CursorX = 0;
  EXPECT_EQ(GraphXToFreqIndex(), 0);
  CursorX = 700;
  Fstart = 0;
  EXPECT_EQ(GraphXToFreqIndex(), 0);
}

// The digits after C matter: C0805 is a chip, C07 and C3216 are not. An empty number belongs to
// neither family.
TEST_F(SubsTest, PartNumberFamilies) {
  const std::pair<const char*, Boolean> chip[] = {
      {"C0805", True}, {"C1206", True}, {"C2220", True}, {"C3216", False}, {"C07", False},
      {"CA0805", True}, {"Q9C104", True}, {"Q9Z104", False}, {"C,1", True}, {"C0,", True},
      {"X0805", False}, {"", False},
  };
  for (const auto& [pn, expected] : chip) EXPECT_EQ(IsCermChipPN(pn), expected) << pn;
  const std::pair<const char*, Boolean> electrolytic[] = {
      {"W6", True}, {"J3", True}, {"W8", True}, {"W7", False}, {"X,", True}, {"", False},
  };
  for (const auto& [pn, expected] : electrolytic) EXPECT_EQ(IsElectrolyticPN(pn), expected) << pn;
}

}  // namespace
}  // namespace lunor
