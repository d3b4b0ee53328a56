#pragma once
// The equivalent circuits handed to circuit simulators: for a part's model shape the ordered
// SPICE element lines, each paired with the value of that element at one frequency point, so an
// element can never be listed with another element's value.
//
// Two families of circuits:
//   - tantalum and aluminium: the series inductance, optionally the RL network, the leakage
//     resistor and an RC ladder of 3, 5 or 9 stages;
//   - ceramic and film: the series inductance split 5 % / 95 %, optionally the RL network, the
//     main R-C branch, the auxiliary R-C branch and the leakage resistor.
// Each with a form that puts a series R and L in front of the part ("X"). Node 1 is the part's
// terminal, the highest node its return node.
#include <cmath>
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor {

// What decides the circuit of a model.
struct ModelShape {
  bool electrolytic = false;  // the ladder circuits; else the ceramic/film circuits
  bool external = false;      // a series R and L in front of the part
  bool rl = false;            // the RL network
  int stages = 3;             // ladder stages (electrolytic): 3, 5 or 9
};

// Whether the ladder can be drawn and written: 3, 5 or 9 stages.
bool ModelStagesValid(int stages);

// The model key: "RLC Cerm", "RLC Cerm3RL", "RLC CermX", "RLC Cerm3RLX", "RLC Tant3RC",
// "RLC Tant5RC", "RLC Tant9RC", "RLC Tant3RCX", "RLC Tant5RCX", "RLC Tant9RCX",
// "RLC Tant3RCRL"; a ladder with the RL network and 5 or 9 stages is "RLC Tant5RCRL" or
// "RLC Tant9RCRL", and one that also has the series R and L in front "RLC Tant<n>RCRLX".
std::string ModelKey(const ModelShape& shape);

// The shape a key stands for; false for a text that is no model key.
bool ModelShapeOfKey(const std::string& key, ModelShape& shape);
// The return node of a key's circuit (its second outer node); 0 for a text that is no key.
int ModelReturnNode(const std::string& key);

// The values of a model's elements at one point, in ohm, henry and farad, for all the pieces in
// parallel together.
struct ModelValues {
  double extR = 0, extL = 0;    // series R and L in front (the user's and the leads')
  double esl = 0;               // the part's series inductance
  double rl1 = 0, lrl1 = 0;     // first RL section: resistance, inductance
  double rl2 = 0, lrl2 = 0;     // second RL section
  double leak = 0;              // leakage resistance
  double rMain = 0, cMain = 0;  // ceramic and film: the main branch
  double rAux = 0, cAux = 0;    // ceramic and film: the auxiliary branch
  // Electrolytic: the ladder stages from the part's terminal inwards, R_1..R_N and C_1..C_N.
  std::vector<double> ladderR, ladderC;
};

// One element: its line (name, nodes) and its value.
struct ModelElement {
  std::string line;  // "L1  1 2" (ceramic: two blanks after the name), "R4 2 6"
  double value = 0;
  // The series R or L put in front of the part: what a person added (and a lead's
  // resistance), which may well be 0, unlike the part's own elements.
  bool external = false;
};

// The elements of the shape's circuit in their order, each with its own value.
std::vector<ModelElement> ModelElements(const ModelShape& shape, const ModelValues& values);

// The highest node of the elements: the model's return node.
int ReturnNode(const std::vector<ModelElement>& elements);

// ---- What a file of the model can hold

// The kind of an element: the first letter of its line.
enum class ElementKind { Resistance, Inductance, Capacitance };

// The smallest value an element line writes as a number (three figures and an exponent); a
// smaller one is written "0" (FormatEngExp).
inline constexpr float kSmallestWrittenValue = 1e-18f;

// The one rule of what an element may hold (see ElementValueProblem), by its kind, judged as a
// netlist holds the value: a Single, finite, written to three figures from 1e-18 up and as 0
// below that. The part's own resistors and capacitors are above zero and its inductors not
// below; the series R and L in front are not below zero. Inline, so that a sweep's every point
// is judged without a call.
inline bool ValueAllowed(ElementKind kind, bool external, double value) {
  const float held = static_cast<float>(value);
  if (!std::isfinite(value) || !std::isfinite(held)) return false;
  const float written = std::fabs(held) < kSmallestWrittenValue ? 0.0f : held;
  switch (kind) {
    case ElementKind::Resistance: return written > 0 || (external && written == 0);
    case ElementKind::Inductance: return written >= 0;
    case ElementKind::Capacitance: return written > 0;
  }
  return true;
}

// Why an element keeps its model out of every file (netlist, element list, Touchstone,
// S-parameter or curve file), its value shown as `shown` ("a resistance of -1.1E+06",
// kValueNotFinite); "" when it can be written. `kind` is the first letter of its line ('R',
// 'L', 'C'). Every value is finite, and judged as a netlist
// writes it (below 1e-18 it is written 0). The part's own resistors and capacitors are above
// zero and its inductors not below: no part has other values, only a model far beyond the
// part's temperature range (or of values no part has) gives them. The
// series R and L in front are not below zero: a person adds an inductance alone, and the
// resistance in front is then 0, which a simulator takes.
std::string ElementValueProblem(char kind, bool external, double value, const std::string& shown);
inline constexpr const char* kValueNotFinite = "a value that is not finite";

// Whether every element of the shape's circuit with these values passes ElementValueProblem
// (without making the elements' lines: a sweep's every point is judged).
bool ModelValuesWritable(const ModelShape& shape, const ModelValues& values);

// Whether `line` (blanks as they come) is one of the shape's series elements in front.
bool IsExternalElement(const ModelShape& shape, const std::string& line);

// ---- The model of a slot at a point, from the program-wide variables (after its calculation)

ModelShape SlotModelShape(vb::Integer slot);
// The values at point i of the slot's curves, as the slot's model computes them.
ModelValues SlotModelValues(vb::Integer slot, vb::Integer i);

// The first element to which the slot's model gives a value no file holds (see
// ElementValueProblem): its name without its nodes ("R1"), what it holds, and the point of the
// sweep (0..LastPt), or -1 where the value lies outside the sweep. Every road judges a model by
// it, whatever frequencies its file holds: the points of the sweep, and the frequencies within
// what requests and the window take (10 Hz to 100 GHz) where the main resistance's law takes
// its extremes (a model whose resistance overflows at 100 GHz, or underflows at its corner, is
// refused at 1 kHz too). The values are those the curves were calculated with (the leakage as
// the calculation took it, infinite where it outgrew a Single). An empty `element` when every
// value can be written. The sweep's points are judged without making the elements' lines: only
// the main resistance and capacitance change from point to point.
struct ModelValueFault {
  std::string element;
  std::string what;
  vb::Integer point = -1;
};
ModelValueFault SlotModelFault(vb::Integer slot);

// The refusal of a file of such a model: "The file <path> was not written: at <T>°C the model
// of <part> gives <element> <what>, which no <file> holds.", where `file` names the kind of file
// refused ("netlist", "Touchstone file", "S-parameter file", ...); a value that is not finite
// is no value of any file, and is said without it.
std::string ModelRefusalText(const std::string& path, vb::Integer slot,
                             const ModelValueFault& fault, const std::string& file);

}  // namespace lunor
