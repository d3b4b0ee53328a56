// The model of a slot at a point: its shape and its elements' values from the program-wide
// variables, after the slot's calculation.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/ModelEquations.h"
#include "models/Spice_ModelElements.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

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

namespace {

// What a slot's model takes that stays the same over its sweep.
struct SlotModelBase {
  ModelShape shape;
  ModelValues fixed;     // every value but those of the main resistance and capacitance
  double P = 1;          // pieces in parallel
  double ladderC = 0;    // electrolytic: the ladder's capacitance C_L
  bool film = false;
};

SlotModelBase BaseOf(Integer slot) {
  SlotModelBase b;
  b.shape = SlotModelShape(slot);
  const double P = std::max<Integer>(PcMultiple(slot), 1);
  b.P = P;
  const double eslH = ESL(slot) * 1e-9;
  const double T = TempC(slot);
  ModelValues& v = b.fixed;
  v.extL = ExtL(slot) / P;
  v.leak = (LeakRTemp(slot) > 0 ? LeakRTemp(slot) : LeakR(slot)) / P;
  v.esl = eslH / P;
  if (b.shape.electrolytic) {
    v.extR = ExtR(slot) / P;
    if (b.shape.rl) {
      // Absolute values: ohm and nH.
      v.rl1 = RL1(slot) / P;
      v.lrl1 = ESL2(slot) * 1e-9 / P;
      v.rl2 = RL2(slot) / P;
      v.lrl2 = ESL3(slot) * 1e-9 / P;
    }
    b.ladderC = InputsOfSlot(slot, &TantSlotInputs).ladderC;
    return b;
  }
  b.film = CapType(slot).str() == "F";
  // Leaded ceramic parts' lead resistance rises 0.4 % per °C; the film model takes it as it is.
  const double lead = b.film ? LeadESR(slot) : LeadESR(slot) * ((T - 25) * 0.004 + 1);
  v.extR = (ExtR(slot) + lead) / P;
  if (b.shape.rl) {
    // Multiples of the main branch's base resistance and of the ESL.
    const double R0 = ModelAux(slot);
    v.rl1 = RL1(slot) * R0 / P;
    v.lrl1 = ESL2(slot) * eslH / P;
    v.rl2 = RL2(slot) * R0 / P;
    v.lrl2 = ESL3(slot) * eslH / P;
  }
  v.cAux = (b.film ? AuxCapPF(slot) / 1e12 : InputsOfSlot(slot, &CermSlotInputs).Cx) * P;
  return b;
}

// The values at point i into v (whose ladder lists keep their room from point to point).
void ValuesAt(const SlotModelBase& b, Integer slot, Integer i, ModelValues& v) {
  v = b.fixed;
  const double P = b.P;
  const double Rf = RfCurve(slot, i);
  if (b.shape.electrolytic) {
    const int n = std::clamp<int>(NumRC(slot), 0, 10);
    for (int j = 1; j <= n; ++j) {
      const double mult = RCMult(slot, n - j);
      // The stage next to the terminal also carries the main resistance once more and the
      // series resistance at temperature.
      const double r = j == 1 ? mult * Rf + Rf + LadderAux(slot) : mult * Rf;
      v.ladderR.push_back(r / P);
      v.ladderC.push_back(b.ladderC / std::ldexp(1.0, n + 1 - j) * P);
    }
    return;
  }
  v.rMain = Rf / P;
  v.cMain = CActCurve(slot, i);  // already all the pieces together
  v.rAux = 100 * Rf / P;
}

}  // namespace

ModelValues SlotModelValues(Integer slot, Integer i) {
  ModelValues v;
  ValuesAt(BaseOf(slot), slot, i, v);
  return v;
}

ModelValueFault SlotModelFault(Integer slot) {
  const SlotModelBase base = BaseOf(slot);
  ModelValues v;
  for (Integer i = 0; i <= LastPt; ++i) {
    ValuesAt(base, slot, i, v);
    if (ModelValuesWritable(base.shape, v)) continue;
    for (const ModelElement& e : ModelElements(base.shape, v)) {
      const std::string what = ElementValueProblem(e.line.front(), e.external, e.value,
                                                   FormatEngExp(static_cast<Single>(e.value)));
      if (!what.empty()) return {e.line.substr(0, e.line.find(' ')), what, i};
    }
  }
  return {};
}

std::string ModelRefusalText(const std::string& path, Integer slot,
                             const ModelValueFault& fault) {
  return "The file " + path + " was not written: at " + CStr(TempC(slot)) +
         "\xB0" "C the model of " + PN(slot) + " gives " + fault.element + " " + fault.what + ".";
}

}  // namespace lunor
