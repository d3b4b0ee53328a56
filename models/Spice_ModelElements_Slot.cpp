// The model of a slot at a point: its shape and its elements' values from the program-wide
// variables, after the slot's calculation.
#include <algorithm>
#include <cmath>

#include "core/SpiceMain_Varaibles.h"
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
