#include "models/Spice_ModelElements.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/SpiceMain_Varaibles.h"
#include "models/ModelEquations.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// Which value an element of a ceramic/film circuit takes.
enum class Item { ExtR, ExtL, L5, L95, RL1, LRL1, RL2, LRL2, RMain, CMain, RAux, CAux, Leak };

struct CermLine {
  const char* line;
  Item item;
};

// The four ceramic/film circuits, element by element.
constexpr CermLine kCerm[] = {
    {"L1  1 2", Item::L5},    {"L2  2 3", Item::L95},  {"R1  3 4", Item::RMain},
    {"C1  4 6", Item::CMain}, {"R2  2 5", Item::RAux}, {"C2  5 6", Item::CAux},
    {"R3  1 6", Item::Leak}};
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

template <std::size_t N>
std::vector<ModelElement> CermElements(const CermLine (&lines)[N], const ModelValues& v) {
  std::vector<ModelElement> elements;
  for (const CermLine& l : lines) elements.push_back({l.line, CermValue(l.item, v)});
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
  if (s.external) {
    e.push_back({Line('R', n + 2 + rlNames, node, node + 1), v.extR});
    ++node;
    e.push_back({Line('L', ++inductors, node, node + 1), v.extL});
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
  const int ret = front + n + 1;
  e.push_back({Line('R', n + 1 + rlNames, front, ret), v.leak});
  for (int k = 1; k <= n; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    e.push_back({Line('R', k + rlNames, front + k - 1, front + k),
                 at < v.ladderR.size() ? v.ladderR[at] : 0});
    e.push_back({Line('C', k, front + k, ret), at < v.ladderC.size() ? v.ladderC[at] : 0});
  }
  return e;
}

}  // namespace

bool ModelStagesValid(int stages) { return stages == 3 || stages == 5 || stages == 9; }

std::string ModelKey(const ModelShape& s) {
  if (!s.electrolytic) {
    return std::string("RLC Cerm") + (s.rl ? "3RL" : "") + (s.external ? "X" : "");
  }
  const std::string ladder = "RLC Tant" + std::to_string(s.stages) + "RC";
  if (s.rl) return ladder + "RL" + (s.external ? "X" : "");
  return ladder + (s.external ? "X" : "");
}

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

int ModelReturnNode(const std::string& key) {
  ModelShape shape;
  return ModelShapeOfKey(key, shape) ? ReturnNode(ModelElements(shape, {})) : 0;
}

std::vector<ModelElement> ModelElements(const ModelShape& s, const ModelValues& v) {
  if (s.electrolytic) return LadderElements(s, v);
  if (s.rl) return s.external ? CermElements(kCerm3RLX, v) : CermElements(kCerm3RL, v);
  return s.external ? CermElements(kCermX, v) : CermElements(kCerm, v);
}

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

// ---- A slot's model

ModelShape SlotModelShape(Integer slot) {
  ModelShape s;
  s.electrolytic = Like(CapType(slot).str(), "[JW]");
  s.stages = NumRC(slot);
  // The film model has no RL network; the lead resistance of leaded ceramic and film parts
  // stands in series in front of the part, where the circuits with external elements have
  // their series resistor.
  s.rl = UseRL(slot) != 0 && CapType(slot).str() != "F";
  s.external = ExtR(slot) > 0 || ExtL(slot) > 0 || (!s.electrolytic && LeadESR(slot) > 0);
  return s;
}

namespace {

// The inputs the slot's model takes, as its calculation took them (slot Pc for the while).
template <class Inputs>
Inputs InputsOfSlot(Integer slot, Inputs (*take)()) {
  const Integer before = Pc;
  Pc = slot;
  const Inputs in = take();
  Pc = before;
  return in;
}

}  // namespace

ModelValues SlotModelValues(Integer slot, Integer i) {
  const ModelShape shape = SlotModelShape(slot);
  const double P = std::max<Integer>(PcMultiple(slot), 1);
  const double Rf = RfCurve(slot, i);
  const double eslH = ESL(slot) * 1e-9;
  const double T = TempC(slot);
  ModelValues v;
  v.extL = ExtL(slot) / P;
  v.leak = (LeakRTemp(slot) > 0 ? LeakRTemp(slot) : LeakR(slot)) / P;
  v.esl = eslH / P;
  if (shape.electrolytic) {
    v.extR = ExtR(slot) / P;
    if (shape.rl) {
      // Absolute values: ohm and nH.
      v.rl1 = RL1(slot) / P;
      v.lrl1 = ESL2(slot) * 1e-9 / P;
      v.rl2 = RL2(slot) / P;
      v.lrl2 = ESL3(slot) * 1e-9 / P;
    }
    const int n = std::clamp<int>(NumRC(slot), 0, 10);
    const double cL = InputsOfSlot(slot, &TantSlotInputs).ladderC;
    for (int j = 1; j <= n; ++j) {
      const double mult = RCMult(slot, n - j);
      // The stage next to the terminal also carries the main resistance once more and the
      // series resistance at temperature.
      const double r = j == 1 ? mult * Rf + Rf + LadderAux(slot) : mult * Rf;
      v.ladderR.push_back(r / P);
      v.ladderC.push_back(cL / std::ldexp(1.0, n + 1 - j) * P);
    }
    return v;
  }
  const bool film = CapType(slot).str() == "F";
  // Leaded ceramic parts' lead resistance rises 0.4 % per °C; the film model takes it as it is.
  const double lead = film ? LeadESR(slot) : LeadESR(slot) * ((T - 25) * 0.004 + 1);
  v.extR = (ExtR(slot) + lead) / P;
  if (shape.rl) {
    // Multiples of the main branch's base resistance and of the ESL.
    const double R0 = ModelAux(slot);
    v.rl1 = RL1(slot) * R0 / P;
    v.lrl1 = ESL2(slot) * eslH / P;
    v.rl2 = RL2(slot) * R0 / P;
    v.lrl2 = ESL3(slot) * eslH / P;
  }
  v.rMain = Rf / P;
  v.cMain = CActCurve(slot, i);  // already all the pieces together
  v.rAux = 100 * Rf / P;
  v.cAux = (film ? AuxCapPF(slot) / 1e12 : InputsOfSlot(slot, &CermSlotInputs).Cx) * P;
  return v;
}

}  // namespace lunor
