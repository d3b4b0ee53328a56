// The model of a slot at a point: its shape and its elements' values from the program-wide
// variables, after the slot's calculation.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/ConditionLimits.h"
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
  double ladderAux = 0;  // electrolytic: the series resistance at temperature
  int stages = 0;        // electrolytic: the ladder's stages, as the values are made
  std::array<double, 10> mult{};  // electrolytic: stage j's multiplier at mult[j - 1]
  bool film = false;
  // The inputs of the slot's point equations, as its calculation took them (one of the three).
  std::optional<TantInputs> tant;
  std::optional<CermInputs> cerm;
  std::optional<FilmInputs> filmIn;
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
  v.leak = LeakRTemp(slot) / P;  // as the calculation took it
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
    b.tant = InputsOfSlot(slot, &TantSlotInputs);
    b.ladderC = b.tant->ladderC;
    b.ladderAux = LadderAux(slot);
    b.stages = std::clamp<int>(NumRC(slot), 0, 10);
    // The stage next to the terminal is j = 1; the multipliers run from the other end.
    for (int j = 1; j <= b.stages; ++j) b.mult[j - 1] = RCMult(slot, b.stages - j);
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
  if (b.film) {
    b.filmIn = InputsOfSlot(slot, &FilmSlotInputs);
  } else {
    b.cerm = InputsOfSlot(slot, &CermSlotInputs);
  }
  v.cAux = (b.film ? AuxCapPF(slot) / 1e12 : b.cerm->Cx) * P;
  return b;
}

// The resistance of ladder stage j (1 next to the terminal) where the main resistance is Rf:
// the stage next to the terminal also carries the main resistance once more and the series
// resistance at temperature.
double LadderStageR(const SlotModelBase& b, int j, double Rf) {
  const double mult = b.mult[static_cast<std::size_t>(j - 1)];
  return (j == 1 ? mult * Rf + Rf + b.ladderAux : mult * Rf) / b.P;
}

// The ceramic and film branches' values where the main resistance is Rf.
double MainR(const SlotModelBase& b, double Rf) { return Rf / b.P; }
double AuxR(const SlotModelBase& b, double Rf) { return 100 * Rf / b.P; }

// The values where the main resistance is Rf and the main capacitance (all the pieces together)
// cMain.
void ValuesFrom(const SlotModelBase& b, double Rf, double cMain, ModelValues& v) {
  v = b.fixed;
  if (b.shape.electrolytic) {
    for (int j = 1; j <= b.stages; ++j) {
      v.ladderR.push_back(LadderStageR(b, j, Rf));
      v.ladderC.push_back(b.ladderC / std::ldexp(1.0, b.stages + 1 - j) * b.P);
    }
    return;
  }
  v.rMain = MainR(b, Rf);
  v.cMain = cMain;
  v.rAux = AuxR(b, Rf);
}

// The values at point i of the slot's sweep.
void ValuesAt(const SlotModelBase& b, Integer slot, Integer i, ModelValues& v) {
  ValuesFrom(b, RfCurve(slot, i), CActCurve(slot, i), v);
}

// The first point of the sweep whose model no file holds; -1 when there is none. Only the main
// resistance and capacitance change from point to point: the whole model is judged at the
// first point, then at every other point only what changes, as ModelValuesWritable judges it.
Integer FirstPointNotWritable(const SlotModelBase& b, Integer slot) {
  if (LastPt < 0) return -1;
  ModelValues first;
  ValuesAt(b, slot, 0, first);
  if (!ModelValuesWritable(b.shape, first)) return 0;
  constexpr ElementKind R = ElementKind::Resistance, C = ElementKind::Capacitance;
  for (Integer i = 1; i <= LastPt; ++i) {
    const double Rf = RfCurve(slot, i);
    if (b.shape.electrolytic) {
      for (int j = 1; j <= b.stages; ++j) {
        if (!ValueAllowed(R, false, LadderStageR(b, j, Rf))) return i;
      }
    } else if (!ValueAllowed(R, false, MainR(b, Rf)) ||
               !ValueAllowed(C, false, CActCurve(slot, i)) ||
               !ValueAllowed(R, false, AuxR(b, Rf))) {
      return i;
    }
  }
  return -1;
}

// The log-frequencies, within what requests and the window take (10 Hz to 100 GHz), where the
// slot's main resistance takes its extremes: the two ends, and where its law is lowest (the
// middle of the electrolytic's corners, the ceramic's corner, the film's lowest ESR and the
// bend of its low-frequency law).
std::vector<Single> ExtremeLogFrequencies(const SlotModelBase& b) {
  const Single lowest = static_cast<Single>(std::log10(kLowestSweepHz));
  const Single highest = static_cast<Single>(std::log10(kHighestSweepHz));
  std::vector<Single> xs{lowest, highest};
  const auto inside = [&](double x) {
    xs.push_back(static_cast<Single>(std::clamp<double>(x, lowest, highest)));
  };
  if (b.tant) inside((b.tant->nodeHi + b.tant->nodeLo) / 2.0);
  if (b.cerm) inside(b.cerm->logF0);
  if (b.filmIn) {
    inside(b.filmIn->nodeHi);
    inside(5);
  }
  return xs;
}

// The point equations of the slot's family at log-frequency x.
ModelPoint PointOfSlotAt(const SlotModelBase& b, Single x) {
  const SweepPoint pt{x, static_cast<Single>(std::pow(10.0, static_cast<double>(x))),
                      static_cast<int>(std::floor(x))};
  if (b.tant) return TantPointAt(*b.tant, pt);
  if (b.cerm) return CermPointAt(*b.cerm, pt, false);
  return FilmPointAt(*b.filmIn, pt);
}

// The first element of the circuit with these values that no file holds, at `point`.
ModelValueFault FirstFaultOf(const SlotModelBase& b, const ModelValues& v, Integer point) {
  for (const ModelElement& e : ModelElements(b.shape, v)) {
    const std::string what = ElementValueProblem(e.line.front(), e.external, e.value,
                                                 FormatEngExp(static_cast<Single>(e.value)));
    if (!what.empty()) return {e.line.substr(0, e.line.find(' ')), what, point};
  }
  return {};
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
  const Integer i = FirstPointNotWritable(base, slot);
  if (i >= 0) {
    ValuesAt(base, slot, i, v);
    return FirstFaultOf(base, v, i);
  }
  // A model is one model whatever frequencies a file holds of it: where its main resistance
  // is out of what a file holds anywhere a request or the window may ask for, every road
  // refuses it, however few points its own file has.
  for (const Single x : ExtremeLogFrequencies(base)) {
    const ModelPoint pt = PointOfSlotAt(base, x);
    ValuesFrom(base, pt.rf, pt.cAct, v);
    if (!ModelValuesWritable(base.shape, v)) return FirstFaultOf(base, v, -1);
  }
  return {};
}

std::string ModelRefusalText(const std::string& path, Integer slot,
                             const ModelValueFault& fault, const std::string& file) {
  const std::string held = fault.what == kValueNotFinite ? "" : ", which no " + file + " holds";
  return "The file " + path + " was not written: at " + CStr(TempC(slot)) +
         "\xB0" "C the model of " + PN(slot) + " gives " + fault.element + " " + fault.what +
         held + ".";
}

}  // namespace lunor
