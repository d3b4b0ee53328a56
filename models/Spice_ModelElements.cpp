/*
 * Turns a circuit shape and its values into an ordered list of elements, each a name with two node
 * numbers, a value and a mark for the user's external parts. Ceramic and film shapes read fixed
 * tables, while electrolytic shapes have their lines generated stage by stage. Key lookup,
 * return-node search and recognition of external lines all rebuild from these same builders,
 * mostly with default values, so a change to the numbering reaches them too. The value check
 * instead walks the shape on its own and must be kept in step with the builders by hand.
 */
#include "models/Spice_ModelElements.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace lunor {

namespace {

// Which value an element of a ceramic/film circuit takes.
enum class Item { ExtR, ExtL, L5, L95, RL1, LRL1, RL2, LRL2, RMain, CMain, RAux, CAux, Leak };

// The text fixes the element's name and nodes; the item only selects the value, so the same item
// can stand under different names in different circuits, as RMain does with R1, R3, R2 and R4.
struct CermLine {
  const char* line;
  Item item;
};

// The four ceramic/film circuits, element by element.
constexpr CermLine kCerm[] = {
    {"L1  1 2", Item::L5},    {"L2  2 3", Item::L95},  {"R1  3 4", Item::RMain},
    {"C1  4 6", Item::CMain}, {"R2  2 5", Item::RAux}, {"C2  5 6", Item::CAux},
    {"R3  1 6", Item::Leak}};
// Each RL section is a resistor and an inductor across the same two nodes, 3-4 and 4-5, so the
// sections lie in series with the main branch and outside the auxiliary one.
constexpr CermLine kCerm3RL[] = {
    {"L1  1 2", Item::L5},    {"L2  2 3", Item::L95},   {"R1  3 4", Item::RL1},
    {"L3  3 4", Item::LRL1},  {"R2  4 5", Item::RL2},   {"L4  4 5", Item::LRL2},
    {"R3  5 6", Item::RMain}, {"C1  6 8", Item::CMain}, {"R4  2 7", Item::RAux},
    {"C2  7 8", Item::CAux},  {"R5  2 8", Item::Leak}};
constexpr CermLine kCermX[] = {
    {"R1  1 2", Item::ExtR},  {"L1  2 3", Item::ExtL},  {"L2  3 4", Item::L5},
    {"L3  4 5", Item::L95},   {"R2  5 6", Item::RMain}, {"C1  6 8", Item::CMain},
    {"R3  4 7", Item::RAux},  {"C2  7 8", Item::CAux},  {"R4  3 8", Item::Leak}};
constexpr CermLine kCerm3RLX[] = {
    {"R1  1 2", Item::ExtR},  {"L1  2 3", Item::ExtL},   {"L2  3 4", Item::L5},
    {"L3  4 5", Item::L95},   {"R2  5 6", Item::RL1},    {"L4  5 6", Item::LRL1},
    {"R3  6 7", Item::RL2},   {"L5  6 7", Item::LRL2},   {"R4  7 8", Item::RMain},
    {"C1  8 10", Item::CMain}, {"R5  4 9", Item::RAux},  {"C2  9 10", Item::CAux},
    {"R6  2 10", Item::Leak}};

// The part's inductance is split 5 % in front of both branches and 95 % in the main branch, the
// same division FilmPointAt uses; the two shares must add up to esl.
double CermValue(Item item, const ModelValues& v) {
  switch (item) {
    case Item::ExtR: return v.extR;
    case Item::ExtL: return v.extL;
    case Item::L5: return v.esl * 0.05;
    case Item::L95: return v.esl * 0.95;
    case Item::RL1: return v.rl1;
    case Item::LRL1: return v.lrl1;
    case Item::RL2: return v.rl2;
    case Item::LRL2: return v.lrl2;
    case Item::RMain: return v.rMain;
    case Item::CMain: return v.cMain;
    case Item::RAux: return v.rAux;
    case Item::CAux: return v.cAux;
    case Item::Leak: return v.leak;
  }
  return 0;
}

// Taking the table by reference lets the compiler deduce its length, so a row can be added without
// a count to update.
template <std::size_t N>
std::vector<ModelElement> CermElements(const CermLine (&lines)[N], const ModelValues& v) {
  std::vector<ModelElement> elements;
  for (const CermLine& l : lines) {
    elements.push_back(
        {l.line, CermValue(l.item, v), l.item == Item::ExtR || l.item == Item::ExtL});
  }
  return elements;
}

std::string Line(char kind, int number, int from, int to) {
  return std::string(1, kind) + std::to_string(number) + " " + std::to_string(from) + " " +
         std::to_string(to);
}

// The ladder circuits, by one rule for every combination: the elements in front of the ladder
// (the series R and L, the part's inductance, the RL sections), then the leakage resistor from
// the front node to the return node, then each stage's resistor and capacitor.
std::vector<ModelElement> LadderElements(const ModelShape& s, const ModelValues& v) {
  const int n = s.stages;
  const int rlNames = s.rl ? 2 : 0;  // the RL sections take R1 and R2; the ladder follows on
  std::vector<ModelElement> e;
  int node = 1;
  int inductors = 0;
  // The external resistor takes the number after the leakage resistor, so the other names stay the
  // same with or without it. With 3 stages and RL sections, R1 and R2 are the sections, R3 to R5
  // the ladder, R6 the leakage and R7 the external one.
  if (s.external) {
    e.push_back({Line('R', n + 2 + rlNames, node, node + 1), v.extR, true});
    ++node;
    e.push_back({Line('L', ++inductors, node, node + 1), v.extL, true});
    ++node;
  }
  e.push_back({Line('L', ++inductors, node, node + 1), v.esl});
  ++node;
  if (s.rl) {
    e.push_back({Line('L', ++inductors, node, node + 1), v.lrl1});
    e.push_back({Line('R', 1, node, node + 1), v.rl1});
    ++node;
    e.push_back({Line('L', ++inductors, node, node + 1), v.lrl2});
    e.push_back({Line('R', 2, node, node + 1), v.rl2});
    ++node;
  }
  const int front = node;
  // The stages use nodes front+1 to front+n, so the return node is the next free one. With 3
  // stages and neither external nor RL parts, front is 2 and the return node 6.
  const int ret = front + n + 1;
  e.push_back({Line('R', n + 1 + rlNames, front, ret), v.leak});
  for (int k = 1; k <= n; ++k) {
    // A stage beyond the end of a value vector gets 0, which is what allows callers to pass empty
    // values when they need only names and nodes.
    const auto at = static_cast<std::size_t>(k - 1);
    e.push_back({Line('R', k + rlNames, front + k - 1, front + k),
                 at < v.ladderR.size() ? v.ladderR[at] : 0});
    e.push_back({Line('C', k, front + k, ret), at < v.ladderC.size() ? v.ladderC[at] : 0});
  }
  return e;
}

}  // namespace

// ModelShapeOfKey searches these same three counts; a new one has to be added in both places.
bool ModelStagesValid(int stages) { return stages == 3 || stages == 5 || stages == 9; }

// An electrolytic shape with 5 stages, RL sections and external parts gives "RLC Tant5RCRLX". The
// stage count doesn't enter a ceramic key.
std::string ModelKey(const ModelShape& s) {
  if (!s.electrolytic) {
    return std::string("RLC Cerm") + (s.rl ? "3RL" : "") + (s.external ? "X" : "");
  }
  const std::string ladder = "RLC Tant" + std::to_string(s.stages) + "RC";
  if (s.rl) return ladder + "RL" + (s.external ? "X" : "");
  return ladder + (s.external ? "X" : "");
}

// Inverts ModelKey by building the key of each combination and comparing, so the two can't drift
// apart. The match is exact, including case, and shape is left untouched when it returns false.
bool ModelShapeOfKey(const std::string& key, ModelShape& shape) {
  for (const bool electrolytic : {false, true}) {
    for (const int stages : {3, 5, 9}) {
      for (const bool rl : {false, true}) {
        for (const bool external : {false, true}) {
          const ModelShape s{electrolytic, external, rl, electrolytic ? stages : 3};
          if (ModelKey(s) == key) {
            shape = s;
            return true;
          }
        }
      }
    }
  }
  return false;
}

// Returns 0 for an unknown key.
int ModelReturnNode(const std::string& key) {
  ModelShape shape;
  return ModelShapeOfKey(key, shape) ? ReturnNode(ModelElements(shape, {})) : 0;
}

std::vector<ModelElement> ModelElements(const ModelShape& s, const ModelValues& v) {
  if (s.electrolytic) return LadderElements(s, v);
  if (s.rl) return s.external ? CermElements(kCerm3RLX, v) : CermElements(kCerm3RL, v);
  return s.external ? CermElements(kCermX, v) : CermElements(kCerm, v);
}

namespace {

// The value as a file holds it (a Single) is finite.
bool WritableValue(double x) { return std::isfinite(x) && std::isfinite(static_cast<float>(x)); }

}  // namespace

// An empty result means the value is acceptable. The kind may be in either case, and a kind other
// than R, L or C needs only a finite value.
std::string ElementValueProblem(char kind, bool external, double value, const std::string& shown) {
  const auto judged = [&](ElementKind k, const char* a) -> std::string {
    if (ValueAllowed(k, external, value)) return "";
    // Tested before the text with the number is built, so a value such as 1e39, finite as a double
    // but too large for a float, gets the general message.
    if (!WritableValue(value)) return kValueNotFinite;
    return a + shown;
  };
  switch (std::toupper(static_cast<unsigned char>(kind))) {
    case 'R': return judged(ElementKind::Resistance, "a resistance of ");
    case 'L': return judged(ElementKind::Inductance, "an inductance of ");
    case 'C': return judged(ElementKind::Capacitance, "a capacitance of ");
    default: return WritableValue(value) ? "" : kValueNotFinite;
  }
}

bool ModelValuesWritable(const ModelShape& s, const ModelValues& v) {
  // Element by element of the shape's circuit, without making its lines.
  constexpr ElementKind R = ElementKind::Resistance, L = ElementKind::Inductance,
                        C = ElementKind::Capacitance;
  const auto own = [](ElementKind kind, double x) { return ValueAllowed(kind, false, x); };
  if (s.external && !(ValueAllowed(R, true, v.extR) && ValueAllowed(L, true, v.extL))) {
    return false;
  }
  if (!own(L, v.esl) || !own(R, v.leak)) return false;
  if (s.rl && !(own(R, v.rl1) && own(L, v.lrl1) && own(R, v.rl2) && own(L, v.lrl2))) {
    return false;
  }
  if (s.electrolytic) {
    // Without the lower bound, a negative stage count would become a huge unsigned number.
    const std::size_t n = static_cast<std::size_t>(std::max(s.stages, 0));
    for (std::size_t k = 0; k < n; ++k) {
      // A missing stage value is judged as the 0 that LadderElements would put in its place.
      if (!own(R, k < v.ladderR.size() ? v.ladderR[k] : 0) ||
          !own(C, k < v.ladderC.size() ? v.ladderC[k] : 0)) {
        return false;
      }
    }
    return true;
  }
  // These circuits hold esl as two inductors, so each share is judged as well as the whole.
  return own(R, v.rMain) && own(C, v.cMain) && own(R, v.rAux) && own(C, v.cAux) &&
         own(L, 0.05 * v.esl) && own(L, 0.95 * v.esl);
}

namespace {

// A line with every run of blanks made one, without blanks at its ends, in capitals.
std::string Normalised(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == ' ' || c == '\t') {
      // A blank is added only after another character, which drops leading blanks and leaves at
      // most one at the end for the final step to remove.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

// The whole line must match, so "r1 1  2" is found in a ceramic circuit with external parts, but
// the same line followed by a value is not.
bool IsExternalElement(const ModelShape& shape, const std::string& line) {
  const std::string wanted = Normalised(line);
  for (const ModelElement& e : ModelElements(shape, {})) {
    if (e.external && Normalised(e.line) == wanted) return true;
  }
  return false;
}

// Relies on each circuit giving its return node the highest number. An empty list gives 0.
int ReturnNode(const std::vector<ModelElement>& elements) {
  int highest = 0;
  for (const ModelElement& e : elements) {
    std::istringstream in(e.line);
    std::string name;
    int a = 0, b = 0;
    in >> name >> a >> b;
    highest = std::max({highest, a, b});
  }
  return highest;
}

}  // namespace lunor
