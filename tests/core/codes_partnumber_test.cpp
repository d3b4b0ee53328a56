// The coded fields of part numbers: capacitance codes both ways, voltage codes, tolerances,
// dielectrics, and the list markers with their legend.
#include <cmath>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "core/utils_fixture.h"
#include "platform/vb/Like.h"

namespace lunor {
namespace {

using testing::ProgramStateTest;
using vb::Single;

// Checks the functions that read and write the coded fields of part numbers, by comparing tables
// of inputs with literal results. Capacitance codes and list markers are read according to the
// part in the selected slot, so their tests first put a part and its family there with SelectSlot.
// FlagListMarkers leaves its findings in the shared MarkerBits, from which MarkerLegend builds its
// text, so the tests set MarkerBits themselves before a call. One test also checks the markers
// over a generated set of texts, with wildcard patterns as the reference.
struct MarkerCase {
  const char* entry;
  vb::Long bits;
};

class CodesTest : public ProgramStateTest {
protected:
  // Each entry alone sets exactly its bits.
  template <std::size_t N>
  static void CheckMarkers(const MarkerCase (&cases)[N]) {
    for (const MarkerCase& c : cases) {
      // Cleared per entry, so that the comparison sees this entry's bits only and an expected 0
      // shows that nothing was flagged.
      MarkerBits = 0;
      FlagListMarkers(c.entry);
      EXPECT_EQ(MarkerBits, c.bits) << c.entry;
    }
  }

  // Makes slot 3 the selected one and fills it. A function that read slot 1 regardless of PcSel
  // would not see this part.
  void SelectSlot(const std::string& pn, const std::string& capType) {
    PcSel = 3;
    PN(3) = pn;
    CapType(3) = capType;
  }
};

// The third digit is a power of ten, but for C, M and L parts 8 and 9 mean hundredths and tenths:
// "479" is 47 x 0.1 = 4.7 pF. For W and J they stay powers, so "109" is 10 x 10^9 = 1e10 pF. A
// code that is empty or not numeric gives 0.
TEST_F(CodesTest, CapCodeToValueByFamily) {
  struct Case {
    const char* capType;
    const char* code;
    Single pF;
  };
  const Case cases[] = {
      {"C", "109", 1.0f}, {"C", "108", 0.1f}, {"C", "479", 4.7f},  {"C", "475", 4.7e6f},
      {"C", "104", 1e5f}, {"M", "109", 1.0f}, {"L", "568", 0.56f}, {"W", "109", 1e10f},
      {"J", "108", 1e9f}, {"W", "475", 4.7e6f}, {"F", "100", 10},  {"C", "R47", 0},
      {"C", "", 0},       {"C", "1A2", 0},
  };
  for (const Case& c : cases) {
    SelectSlot("X", c.capType);
    EXPECT_FLOAT_EQ(CapCodeToValue(c.code), c.pF) << c.capType << " " << c.code;
  }
}

TEST_F(CodesTest, CapValueToCode) {
  struct Case {
    Single pF;
    const char* code;
  };
  const Case cases[] = {
      {330, "331"},   {0.5f, "508"},  {10, "100"},   {0.47f, "478"},   {4.7f, "479"},
      {47, "470"},    {100000, "104"}, {1, "109"},   {1250, "122"},    {1350, "142"},
      {4.7e6f, "475"}, {9.96f, "100"}, {0.996f, "109"}, {999.99f, "102"},  // one decade up
  };
  for (const Case& c : cases) EXPECT_EQ(CapValueToCode(c.pF), c.code) << c.pF;
  // What no code can hold.
  for (Single refused : {0.0f, -1.0f, -3e38f, 0.001f, 1e11f, 3e38f, INFINITY, -INFINITY, NAN}) {
    EXPECT_EQ(CapValueToCode(refused), "") << refused;
  }
  // The largest value a code holds, 99 x 10^9. The final 9 is a power here but means tenths in
  // "479", so reading a code back needs the part's family.
  EXPECT_EQ(CapValueToCode(99e9f), "999");
}

TEST_F(CodesTest, CodesRoundTrip) {
  // With a ceramic selected, "478", "109" and "479" are read as 0.47, 1 and 4.7 pF, which covers
  // the multipliers below 1.
  SelectSlot("C0805", "C");
  for (const char* code : {"478", "109", "479", "220", "331", "472", "104", "226", "107"}) {
    EXPECT_EQ(CapValueToCode(CapCodeToValue(code)), code);
  }
}

// The index is the code's position in the table, counted from 1. An unknown code, a lower-case
// letter included, gives index 1 and 1 volt; index 1 also belongs to "7", so only the voltage
// tells the two apart.
TEST_F(CodesTest, VoltageFromCodeTable) {
  struct Case {
    const char* code;
    vb::Integer index;
    Single volts;
  };
  const Case cases[] = {
      {"7", 1, 3},      {"9", 2, 6.3f},   {"8", 3, 10},     {"4", 4, 16},     {"3", 5, 25},
      {"6", 6, 35},     {"5", 7, 50},     {"1", 8, 100},    {"2", 9, 200},    {"A", 10, 250},
      {"C", 11, 500},   {"D", 12, 1000},  {"E", 13, 1500},  {"F", 14, 2000},  {"G", 15, 2500},
      {"H", 16, 3000},  {"Y", 17, 4000},  {"J", 18, 5000},  {"M", 19, 7500},  {"N", 20, 10000},
      {"?", 1, 1},      {"", 1, 1},       {" ", 1, 1},      {"c", 1, 1},
  };
  for (const Case& c : cases) {
    // A value no case expects, so a call that leaves the index unwritten fails.
    vb::Integer index = -5;
    EXPECT_FLOAT_EQ(VoltageFromCode(c.code, index), c.volts) << "'" << c.code << "'";
    EXPECT_EQ(index, c.index) << "'" << c.code << "'";
  }
}

// The shape of the part number decides where the tolerance letter stands. B, C and D are absolute,
// so their percentage depends on the capacitance: D is 0.5 pF, and at 3.3 pF that is 15.15 %,
// given as "15".
TEST_F(CodesTest, ToleranceFromPN) {
  struct Case {
    const char* pn;
    const char* codeIn;
    Single capPF;
    const char* result;
    const char* codeOut;
  };
  const Case cases[] = {
      {"C0805C104K5RAC", "", 1e5f, "10", "K"},   // ceramic chip: character 10
      {"Q9C1234567J", "", 100, "5", "J"},        // leaded ceramic: character 11
      {"W839M106K016", "", 1e7f, "10", "K"},     // tantalum: character 9
      {"J316D107M010", "", 1e8f, "20", "M"},
      {"UEK718", "", 1e6f, "20", "M"},           // paper film: always M
      {"Y1210 104J63", "", 1e5f, "5", "J"},      // SMD film: after the blank
      {"Z2220_474M100", "", 1e5f, "20", "M"},    // SMD film: after the underscore
      {"QBTA10474G2", "", 1e5f, "2", "G"},       // film: character 10
      {"C0402C109B5GAC", "", 1, "10", "B"},      // absolute tolerances in pF
      {"C0402C508C5GAC", "", 0.5f, "50", "C"},
      {"C0402C339D5GAC", "", 3.3f, "15", "D"},
      {"C0402C109F5GAC", "", 1, "1", "F"},
      {"C0402C109Z5GAC", "", 1, "100", "Z"},
      {"C0402C339D5GAC", "", 0, "Unk", "D"},     // no capacitance to relate to
      {"XYZ", "K", 1, "10", "K"},                // no pattern: the letter passed in
      {"C0805C104Q5RAC", "", 1, "Unk", "Q"},
      {"C08", "K", 1, "Unk", ""},                // too short for its tenth character
  };
  for (const Case& c : cases) {
    // The code goes in and comes out through the same variable: "XYZ" keeps the letter passed in,
    // whereas "C08" has it emptied.
    std::string code = c.codeIn;
    EXPECT_EQ(ToleranceFromPN(c.pn, code, c.capPF), c.result) << c.pn;
    EXPECT_EQ(code, c.codeOut) << c.pn;
  }
}

// A ceramic chip is told by its twelfth character, the others by how the number begins. "Unk"
// means a known family with an unreadable dielectric; an empty result means no family matched.
TEST_F(CodesTest, DielectricFromPN) {
  const std::pair<const char*, const char*> cases[] = {
      {"C0805C104K5GAC", "C0G"}, {"C0805C104K5PAC", "X5R"}, {"C0805C104K5RAC", "X7R"},
      {"C0805C104K5VAC", "Y5V"}, {"C0805C104K5UAC", "Z5U"}, {"C0805C104K5HAC", "X8R"},
      {"C0805C104K5NAC", "X8L"}, {"C0805C104K5XAC", "Unk"}, {"C08", "Unk"},
      {"Q9C", "C0G"},            {"Q9Q", "X7R"},            {"Q9R", "X7R"},
      {"Q9X", "X7R"},            {"Q9Z", "Unk"},            {"J316D107M010", "Poly"},
      {"W839M106K016", "Poly"},  {"W841A106K016", "Poly"},  {"W851A106K016", "MnO2"},
      {"J216D107M010", "MnO2"},  {"Y1210 104J63", "PET"},   {"Z2220_474M100", "PEN"},
      {"QBN1210", "PEN"},        {"QBT1210", "PPS"},        {"UEK718", "Paper"},
      {"UEK12.7_104M250", "Paper"}, {"UEX12.7_104J50", "PPS"},
      {"U1210", "PPS"},          {"ABC", ""},               {"", ""},
  };
  for (const auto& [pn, diel] : cases) EXPECT_EQ(DielectricFromPN(pn), diel) << pn;
}

TEST_F(CodesTest, FlagListMarkersOnACeramicList) {
  const MarkerCase cases[] = {
      {"C0805C104K5RAC+", kMarkNew},
      {"C0805C104K5RAC#", kMarkChanged},
      {"C0805C104(Pre)", kMarkPreliminary},
      {"C0805C104K5RAC?", kMarkVerify},
      {"C0805F104K5RAC", kMarkFlexOrRLH},
      {"C0805L104K5RAC", kMarkLowOr12V5},
      {"C0805C104K5RACLR", kMarkRLNetwork},
      {"C0805C104RL", kMarkRLNetwork},
      {"C0805C104RLX", kMarkRLNetwork},
      {"C0805C104K5T", kMarkThermChanged},
      {"C0805C104K5RAC", 0},
      {"C0805F104K5RAC+", kMarkFlexOrRLH | kMarkNew},
  };
  SelectSlot("C0805", "C");
  CheckMarkers(cases);
}

// The selected slot decides which patterns apply, not the entry's own text: the ceramic entry with
// F, flagged on a ceramic list, gives 0 here.
TEST_F(CodesTest, FlagListMarkersOnAnElectrolyticList) {
  const MarkerCase cases[] = {
      {"W839M106K016L2H", kMarkFlexOrRLH}, {"J316E106M12R5", kMarkLowOr12V5},
      {"C0805F104K5RAC", 0},                {"W839M106K016RL", 0},
      {"W839M106K016+", kMarkNew},
  };
  SelectSlot("W839", "W");
  CheckMarkers(cases);
}

// The markers are their patterns: every text of up to five characters over the characters the
// patterns test, and the long shapes of real entries, set the bits the patterns give.
TEST_F(CodesTest, FlagListMarkersAgreeWithTheirPatterns) {
  // In these patterns # is a digit, ? is one character and * is any run, so a literal mark stands
  // in brackets.
  struct Pattern {
    vb::Long bit;
    const char* pattern;
    bool electrolytic;  // tested only on an electrolytic list (else only on the others)
    bool common;        // tested on every list
  };
  const Pattern patterns[] = {
      {kMarkNew, "*[+]", false, true},          {kMarkChanged, "*[#]", false, true},
      {kMarkPreliminary, "*(Pre)", false, true}, {kMarkVerify, "*[?]", false, true},
      {kMarkFlexOrRLH, "*L*H", true, false},     {kMarkLowOr12V5, "?###?###?12R*", true, false},
      {kMarkFlexOrRLH, "C?###F*", false, false}, {kMarkLowOr12V5, "C?###L*", false, false},
      {kMarkRLNetwork, "C*LR", false, false},    {kMarkThermChanged, "*#T", false, false},
      {kMarkRLNetwork, "C*RL?", false, false},   {kMarkRLNetwork, "C*RL", false, false},
  };
  // These reach what the generated texts cannot: "C?###F*" needs six characters, "?###?###?12R*"
  // needs twelve, and the letters of "(Pre)" are not in the alphabet.
  std::vector<std::string> texts = {"",
                                    "C0805C104K5RAC(Pre)",
                                    "W839M106K016L2H",
                                    "J316E106M12R5",
                                    "J316E106M12R",
                                    "X316E106M12Rx",
                                    "C0805F104K5RACRL",
                                    "C0805L104K5RACLR",
                                    "C0805C104K5RACRLX"};
  // The 1 stands for the digits and the x for characters no pattern names.
  const std::string alphabet = "CLRHTF1+#?(x";
  std::vector<std::string> level = {""};
  // Each round extends the previous round's texts by one character, giving 12 + 144 + 1728 + 20736
  // + 248832 = 271452 texts.
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> next;
    for (const std::string& t : level) {
      for (const char c : alphabet) next.push_back(t + c);
    }
    texts.insert(texts.end(), next.begin(), next.end());
    level = std::move(next);
  }
  for (const bool electrolytic : {false, true}) {
    SelectSlot(electrolytic ? "W839" : "C0805", electrolytic ? "W" : "C");
    for (const std::string& text : texts) {
      vb::Long expected = 0;
      for (const Pattern& p : patterns) {
        if ((p.common || p.electrolytic == electrolytic) && vb::Like(text, p.pattern)) {
          expected |= p.bit;
        }
      }
      MarkerBits = 0;
      FlagListMarkers(text);
      // Stops at the first mismatch, since one wrong pattern could otherwise report thousands.
      ASSERT_EQ(MarkerBits, expected) << '"' << text << '"' << (electrolytic ? " (W)" : "");
    }
  }
}

TEST_F(CodesTest, MarkerLegendLinesInTheirOrder) {
  // The trailing blanks must not reach the legend, which has "C0805F" without a gap.
  SelectSlot("C0805  ", "C");
  struct Case {
    vb::Long bits;
    std::string legend;
  };
  const Case cases[] = {
      {kMarkNew, "+ New Realease(6mo)"},
      {kMarkThermChanged | kMarkTipRing,
       "(#T) Changed ThermCoefXfer (6mo)\r\n250Vdc[A] Tip-n-Ring"},
      {kMarkFlexOrRLH | kMarkLowOr12V5, "C0805F - Flex Open\r\nC0805CxxxL Low Profile"},
      {1023,
       "+ New Realease(6mo)\r\n# Elements Changed(6mo)\r\n(Pre) Preliminary(6mo)\r\n"
       "? Needs Verification\r\nRL Includes RL Network\r\nC0805F - Flex Open\r\n"
       "C0805CxxxL Low Profile\r\n(#T) Changed ThermCoefXfer (6mo)\r\n250Vdc[A] Tip-n-Ring"},
  };
  for (const Case& c : cases) {
    MarkerBits = c.bits;
    std::string extra;
    EXPECT_EQ(MarkerLegend(extra), c.legend) << c.bits;
    EXPECT_EQ(extra, "");
  }
}

// The same bits are worded differently for this family, and the thermal and Tip-n-Ring bits add no
// line.
TEST_F(CodesTest, MarkerLegendOfAnElectrolyticList) {
  SelectSlot("J316", "J");
  MarkerBits = kMarkFlexOrRLH | kMarkLowOr12V5 | kMarkThermChanged | kMarkTipRing | kMarkRLNetwork;
  std::string extra;
  EXPECT_EQ(MarkerLegend(extra), "RL Includes RL Network\r\nRL_H RL Ntwrk\r\nIncludes 12.5 Vdc");
}

// Text already in the extra argument gets a line break and starts the legend. With no bits set the
// legend is empty, yet the break is still added to the argument.
TEST_F(CodesTest, MarkerLegendExtendsTheExtraText) {
  SelectSlot("C0805", "C");
  MarkerBits = kMarkVerify;
  std::string extra = "Parts:";
  EXPECT_EQ(MarkerLegend(extra), "Parts:\r\n? Needs Verification");
  EXPECT_EQ(extra, "Parts:\r\n");

  MarkerBits = 0;
  // Set again because the first call changed it.
  extra = "Parts:";
  EXPECT_EQ(MarkerLegend(extra), "");
  EXPECT_EQ(extra, "Parts:\r\n");
}

}  // namespace
}  // namespace lunor
