// The element tables of the model keys: each element line with the value of its own element.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/Spice_ModelElements.h"

namespace lunor::testing {
namespace {

// Values that tell the elements apart: each names its element.
ModelValues Distinct() {
  // Apart from the ESL split, each number belongs to one element only, so a table line wired to
  // the wrong field fails with a value that tells which field it took.
  ModelValues v;
  v.extR = 101;  // ext R
  v.extL = 102;  // ext L
  v.esl = 100;   // the ceramic split gives 5 and 95
  v.rl1 = 111;
  v.lrl1 = 112;
  v.rl2 = 121;
  v.lrl2 = 122;
  v.leak = 900;
  v.rMain = 201;
  v.cMain = 202;
  v.rAux = 301;
  v.cAux = 302;
  // Nine entries serve the longest ladder; a circuit of 3 stages lists only 1001 to 1003 and 2001
  // to 2003. The judgement test below also indexes all nine, so a shorter fill would send it past
  // the end.
  for (int k = 1; k <= 9; ++k) {
    v.ladderR.push_back(1000 + k);  // R_k
    v.ladderC.push_back(2000 + k);  // C_k
  }
  return v;
}

// One circuit with everything expected of it. The braces of a shape read electrolytic, external
// elements, RL network, stage count.
struct KeyCase {
  ModelShape shape;
  const char* key;
  // The highest node number of the circuit, where the capacitors and the leak resistor end.
  int returnNode;
  // Compared by position and as exact text, so order and spacing count: the ceramic lines have two
  // blanks after the element name, the ladder lines one.
  std::vector<std::pair<std::string, double>> elements;
};

std::vector<KeyCase> Cases() {
  // The ceramic rows draw the ESL of 100 as two inductors of 5 and 95, while the ladders keep it
  // whole in one. The ceramic rows give 3 stages although they list no ladder element. An added
  // series pair takes the first two lines and moves the nodes behind it up by 2.
  return {
      {{false, false, false, 3}, "RLC Cerm", 6,
       {{"L1  1 2", 5}, {"L2  2 3", 95}, {"R1  3 4", 201}, {"C1  4 6", 202}, {"R2  2 5", 301},
        {"C2  5 6", 302}, {"R3  1 6", 900}}},
      {{false, false, true, 3}, "RLC Cerm3RL", 8,
       {{"L1  1 2", 5}, {"L2  2 3", 95}, {"R1  3 4", 111}, {"L3  3 4", 112}, {"R2  4 5", 121},
        {"L4  4 5", 122}, {"R3  5 6", 201}, {"C1  6 8", 202}, {"R4  2 7", 301},
        {"C2  7 8", 302}, {"R5  2 8", 900}}},
      {{false, true, false, 3}, "RLC CermX", 8,
       {{"R1  1 2", 101}, {"L1  2 3", 102}, {"L2  3 4", 5}, {"L3  4 5", 95}, {"R2  5 6", 201},
        {"C1  6 8", 202}, {"R3  4 7", 301}, {"C2  7 8", 302}, {"R4  3 8", 900}}},
      {{false, true, true, 3}, "RLC Cerm3RLX", 10,
       {{"R1  1 2", 101}, {"L1  2 3", 102}, {"L2  3 4", 5}, {"L3  4 5", 95}, {"R2  5 6", 111},
        {"L4  5 6", 112}, {"R3  6 7", 121}, {"L5  6 7", 122}, {"R4  7 8", 201},
        {"C1  8 10", 202}, {"R5  4 9", 301}, {"C2  9 10", 302}, {"R6  2 10", 900}}},
      {{true, false, false, 3}, "RLC Tant3RC", 6,
       {{"L1 1 2", 100}, {"R4 2 6", 900}, {"R1 2 3", 1001}, {"C1 3 6", 2001}, {"R2 3 4", 1002},
        {"C2 4 6", 2002}, {"R3 4 5", 1003}, {"C3 5 6", 2003}}},
      {{true, false, true, 3}, "RLC Tant3RCRL", 8,
       {{"L1 1 2", 100}, {"L2 2 3", 112}, {"R1 2 3", 111}, {"L3 3 4", 122}, {"R2 3 4", 121},
        {"R6 4 8", 900}, {"R3 4 5", 1001}, {"C1 5 8", 2001}, {"R4 5 6", 1002},
        {"C2 6 8", 2002}, {"R5 6 7", 1003}, {"C3 7 8", 2003}}},
      {{true, false, false, 5}, "RLC Tant5RC", 8,
       {{"L1 1 2", 100}, {"R6 2 8", 900}, {"R1 2 3", 1001}, {"C1 3 8", 2001}, {"R2 3 4", 1002},
        {"C2 4 8", 2002}, {"R3 4 5", 1003}, {"C3 5 8", 2003}, {"R4 5 6", 1004},
        {"C4 6 8", 2004}, {"R5 6 7", 1005}, {"C5 7 8", 2005}}},
      {{true, false, false, 9}, "RLC Tant9RC", 12,
       {{"L1 1 2", 100},    {"R10 2 12", 900},  {"R1 2 3", 1001},   {"C1 3 12", 2001},
        {"R2 3 4", 1002},   {"C2 4 12", 2002},  {"R3 4 5", 1003},   {"C3 5 12", 2003},
        {"R4 5 6", 1004},   {"C4 6 12", 2004},  {"R5 6 7", 1005},   {"C5 7 12", 2005},
        {"R6 7 8", 1006},   {"C6 8 12", 2006},  {"R7 8 9", 1007},   {"C7 9 12", 2007},
        {"R8 9 10", 1008},  {"C8 10 12", 2008}, {"R9 10 11", 1009}, {"C9 11 12", 2009}}},
      {{true, true, false, 3}, "RLC Tant3RCX", 8,
       {{"R5 1 2", 101}, {"L1 2 3", 102}, {"L2 3 4", 100}, {"R4 4 8", 900}, {"R1 4 5", 1001},
        {"C1 5 8", 2001}, {"R2 5 6", 1002}, {"C2 6 8", 2002}, {"R3 6 7", 1003},
        {"C3 7 8", 2003}}},
      {{true, true, false, 5}, "RLC Tant5RCX", 10,
       {{"R7 1 2", 101}, {"L1 2 3", 102}, {"L2 3 4", 100}, {"R6 4 10", 900}, {"R1 4 5", 1001},
        {"C1 5 10", 2001}, {"R2 5 6", 1002}, {"C2 6 10", 2002}, {"R3 6 7", 1003},
        {"C3 7 10", 2003}, {"R4 7 8", 1004}, {"C4 8 10", 2004}, {"R5 8 9", 1005},
        {"C5 9 10", 2005}}},
      {{true, true, false, 9}, "RLC Tant9RCX", 14,
       {{"R11 1 2", 101},   {"L1 2 3", 102},    {"L2 3 4", 100},    {"R10 4 14", 900},
        {"R1 4 5", 1001},   {"C1 5 14", 2001},  {"R2 5 6", 1002},   {"C2 6 14", 2002},
        {"R3 6 7", 1003},   {"C3 7 14", 2003},  {"R4 7 8", 1004},   {"C4 8 14", 2004},
        {"R5 8 9", 1005},   {"C5 9 14", 2005},  {"R6 9 10", 1006},  {"C6 10 14", 2006},
        {"R7 10 11", 1007}, {"C7 11 14", 2007}, {"R8 11 12", 1008}, {"C8 12 14", 2008},
        {"R9 12 13", 1009}, {"C9 13 14", 2009}}},
      // The ladders with the RL network and 5 stages, and with both the RL network and series
      // elements: every element of the model with its own value.
      {{true, false, true, 5}, "RLC Tant5RCRL", 10,
       {{"L1 1 2", 100}, {"L2 2 3", 112}, {"R1 2 3", 111}, {"L3 3 4", 122}, {"R2 3 4", 121},
        {"R8 4 10", 900}, {"R3 4 5", 1001}, {"C1 5 10", 2001}, {"R4 5 6", 1002},
        {"C2 6 10", 2002}, {"R5 6 7", 1003}, {"C3 7 10", 2003}, {"R6 7 8", 1004},
        {"C4 8 10", 2004}, {"R7 8 9", 1005}, {"C5 9 10", 2005}}},
      {{true, true, true, 3}, "RLC Tant3RCRLX", 10,
       {{"R7 1 2", 101}, {"L1 2 3", 102}, {"L2 3 4", 100}, {"L3 4 5", 112}, {"R1 4 5", 111},
        {"L4 5 6", 122}, {"R2 5 6", 121}, {"R6 6 10", 900}, {"R3 6 7", 1001},
        {"C1 7 10", 2001}, {"R4 7 8", 1002}, {"C2 8 10", 2002}, {"R5 8 9", 1003},
        {"C3 9 10", 2003}}},
  };
}

// Each case is checked by separate routes: the key from the shape, the lines and values from the
// shape with its values, and the return node both from the finished lines and from the key text
// alone. The last two must agree, or a caller holding only the key would end the circuit on
// another node.
TEST(ModelElements, EveryKeyListsItsLinesEachWithItsOwnValue) {
  for (const KeyCase& c : Cases()) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ModelKey(c.shape), c.key);
    const std::vector<ModelElement> elements = ModelElements(c.shape, Distinct());
    // Fatal on purpose: the loop below indexes both lists by the same k, so unequal lengths must
    // stop the test first.
    ASSERT_EQ(elements.size(), c.elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k) {
      EXPECT_EQ(elements[k].line, c.elements[k].first);
      EXPECT_DOUBLE_EQ(elements[k].value, c.elements[k].second) << elements[k].line;
    }
    EXPECT_EQ(ReturnNode(elements), c.returnNode);
    EXPECT_EQ(ModelReturnNode(c.key), c.returnNode);
  }
}

// These keys have no row in the table above, so only their names and return nodes are checked
// here.
TEST(ModelElements, KeysOfTheOtherCombinations) {
  EXPECT_EQ(ModelKey({true, false, true, 9}), "RLC Tant9RCRL");
  EXPECT_EQ(ModelKey({true, true, true, 5}), "RLC Tant5RCRLX");
  EXPECT_EQ(ModelKey({true, true, true, 9}), "RLC Tant9RCRLX");
  // A plain ladder returns at stages + 3, and the RL network and the series pair add 2 nodes each:
  // 9 + 3 + 2 + 2 = 16.
  EXPECT_EQ(ModelReturnNode("RLC Tant9RCRLX"), 16);
  // The name has the form of a ladder key, but 4 is not a stage count; 0 is the answer for a name
  // that is no model key.
  EXPECT_EQ(ModelReturnNode("RLC Tant4RC"), 0);
  EXPECT_EQ(ModelReturnNode("Combined"), 0);
  for (const int stages : {3, 5, 9}) EXPECT_TRUE(ModelStagesValid(stages));
  for (const int stages : {0, 1, 4, 10}) EXPECT_FALSE(ModelStagesValid(stages));
}

// What a file of a model may hold: the sweep's quick judgement of a model's values agrees, for
// every circuit and every value in turn set to each edge, with the judgement of its elements one
// by one; and an added element of 0 is written where the part's own of 0 is not.
TEST(ModelElements, TheSweepsJudgementAgreesWithEachElementsOwn) {
  const double inf = std::numeric_limits<double>::infinity();
  // 0 parts the added elements from the part's own, and 1e39 is finite as a double but above the
  // largest float, about 3.4e38.
  const double edges[] = {0.0, -1.0, 1e-30, 1e39, inf, std::nan("")};
  // Each accessor returns a reference, so the loop can overwrite any field by its index. The
  // return type must be spelled out, since a lambda would otherwise return a copy.
  std::vector<std::function<double&(ModelValues&)>> fields = {
      [](ModelValues& v) -> double& { return v.extR; },
      [](ModelValues& v) -> double& { return v.extL; },
      [](ModelValues& v) -> double& { return v.esl; },
      [](ModelValues& v) -> double& { return v.rl1; },
      [](ModelValues& v) -> double& { return v.lrl1; },
      [](ModelValues& v) -> double& { return v.rl2; },
      [](ModelValues& v) -> double& { return v.lrl2; },
      [](ModelValues& v) -> double& { return v.leak; },
      [](ModelValues& v) -> double& { return v.rMain; },
      [](ModelValues& v) -> double& { return v.cMain; },
      [](ModelValues& v) -> double& { return v.rAux; },
      [](ModelValues& v) -> double& { return v.cAux; }};
  // Adds 18 ladder fields to the 12 above, 30 in all. k is captured by value because the lambdas
  // outlive the loop.
  for (std::size_t k = 0; k < 9; ++k) {
    fields.push_back([k](ModelValues& v) -> double& { return v.ladderR[k]; });
    fields.push_back([k](ModelValues& v) -> double& { return v.ladderC[k]; });
  }
  int refused = 0;
  for (const bool electrolytic : {false, true}) {
    for (const bool external : {false, true}) {
      for (const bool rl : {false, true}) {
        // 8 flag combinations with 3 stage counts make 24 circuits; with 30 fields and 6 edges
        // that is 4320 comparisons.
        for (const int stages : {3, 5, 9}) {
          const ModelShape shape{electrolytic, external, rl, stages};
          for (std::size_t f = 0; f < fields.size(); ++f) {
            for (const double edge : edges) {
              // Fresh values every time, so that just one field is at an edge and a disagreement
              // points to it.
              ModelValues v = Distinct();
              fields[f](v) = edge;
              // Stays true when the changed field is not drawn in this circuit, such as the ninth
              // ladder resistor with 3 stages; the quick judgement must then accept the values
              // too.
              bool each = true;
              // The first letter of the line, R, L or C, gives the kind of element to judge.
              for (const ModelElement& e : ModelElements(shape, v)) {
                each = each &&
                       ElementValueProblem(e.line.front(), e.external, e.value, "x").empty();
              }
              EXPECT_EQ(ModelValuesWritable(shape, v), each)
                  << ModelKey(shape) << ", field " << f << " = " << edge;
              refused += !each;
            }
          }
        }
      }
    }
  }
  // Without a refusal the comparison would prove nothing, as two judgements that accept everything
  // also agree.
  EXPECT_GT(refused, 0);
  // The added elements may be 0; the part's own resistor may not.
  const std::vector<ModelElement> added = ModelElements({true, true, false, 3}, Distinct());
  // The first two lines here are R5 and L1, the added resistance and inductance.
  ASSERT_TRUE(added[0].external && added[1].external);
  // An empty answer means no problem; the last argument is the value's text as the message quotes
  // it.
  EXPECT_EQ(ElementValueProblem('R', true, 0, "0"), "");
  EXPECT_EQ(ElementValueProblem('L', true, 0, "0"), "");
  EXPECT_EQ(ElementValueProblem('R', false, 0, "0"), "a resistance of 0");
  EXPECT_EQ(ElementValueProblem('C', false, 0, "0"), "a capacitance of 0");
  // Being added excuses only the 0; a negative value is still refused.
  EXPECT_EQ(ElementValueProblem('R', true, -1, "-1"), "a resistance of -1");
  // Three blanks here against two in the table: the match does not depend on the spacing.
  EXPECT_TRUE(IsExternalElement({false, true, false, 3}, "R1   1 2"));
  EXPECT_FALSE(IsExternalElement({false, true, false, 3}, "R2  5 6"));
  // The name alone does not decide: without added elements, R1 is the part's own main resistor.
  EXPECT_FALSE(IsExternalElement({false, false, false, 3}, "R1  3 4"));
}

}  // namespace
}  // namespace lunor::testing
