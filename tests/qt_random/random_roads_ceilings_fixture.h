#pragma once
// What each kind of part takes at a temperature, written down from the README's and the parts'
// derating rules rather than worked out by the program: the model's expected ceilings are read
// from this table, so a changed slope or limit in the program shows as a difference instead of
// being copied into the expected value.
//
// - A ceramic or aluminium part takes its rating at every temperature.
// - A tantalum part (W6..., W878...) loses a third of its rating over the 40 degC above 85 degC
//   (the high-temperature series W619 over 65 degC); at or below 85 degC a bias typed above the
//   rating comes down to 95 % of it.
// - A polymer part (W83..., W84...) loses a third of its rating over the 20 degC above 105 degC.
// - A film part loses 1.5 % of its rating (PET 1.25 %) for every degree of its temperature and
//   the rise its film allows there above 125 degC (PET 85 degC); a paper part is not derated.
// - Bias Change's shares, and the bias Add Plot's question for a hotter temperature recommends,
//   are of a rating derated for every part with the tantalum letter (polymer parts too) from 86
//   degC by the tantalum rule, and for film parts by the film rule; others of the rating itself.
//   The recommended bias is never above the part's own ceiling there.
#include <cmath>
#include <string>

namespace qttest::roads {

enum class Derating { None, Tantalum, HighTempTantalum, Polymer, Pen, Pet, Pps, Paper };

inline const char* DeratingName(Derating d) {
  switch (d) {
    case Derating::None: return "none";
    case Derating::Tantalum: return "tantalum";
    case Derating::HighTempTantalum: return "tantalum W619";
    case Derating::Polymer: return "polymer";
    case Derating::Pen: return "PEN film";
    case Derating::Pet: return "PET film";
    case Derating::Pps: return "PPS film";
    case Derating::Paper: return "paper film";
  }
  return "?";
}

// The share of its rating each kind takes at the temperatures the roads reach above 85 degC
// (at or below 85 degC every share is 1, as is a polymer part's ceiling up to 105 degC and a PEN
// or PPS part's up to 125 degC). The film columns hold the rise each film allows there: PET 12,
// 7, 1 degC at 100, 110, 125 degC; PEN 5, 1 degC at 130, 150 degC; PPS 20, 17, 12, 9 degC at
// 100, 110, 135, 150 degC.
struct Shares {
  int tempC;
  double tantalum, highTempTantalum, polymer;  // the ceilings
  double tantalumLetter;                       // Bias Change's and Add Plot's base
  double pen, pet, pps, paper;                 // film: ceiling and base alike
};
inline constexpr Shares kShareTable[] = {
    // T    W6/W878  W619      W83/W84  letter   PEN    PET      PPS   paper
    {100, 0.87625, 0.923846, 1,      0.87625, 1,     0.6625,  1,    1},
    {105, 0.835,   0.898462, 1,      0.835,   1,     0.63125, 1,    1},
    {110, 0.79375, 0.873077, 0.9175, 0.79375, 1,     0.6,     1,    1},
    {125, 0.67,    0.796923, 0.67,   0.67,    1,     0.4875,  1,    1},
    {135, 0.5875,  0.746154, 0.505,  0.5875,  0.79,  0.375,   0.67, 1},
    {150, 0.46375, 0.67,     0.2575, 0.46375, 0.61,  0.1875,  0.49, 1},
    {160, 0.38125, 0.619231, 0.0925, 0.38125, 0.475, 0.0625,  0.4,  1},
    {175, 0.2575,  0.543077, 0,      0.2575,  0.25,  0,       0.25, 1},
    {185, 0.175,   0.492308, 0,      0.175,   0.1,   0,       0.1,  1},
    {200, 0.05125, 0.416154, 0,      0.05125, 0,     0,       0,    1},
    {210, 0,       0.365385, 0,      0,       0,     0,       0,    1},
};

// The shares at a temperature; nullptr for one above 85 degC the table does not hold (the
// caller fails: every temperature a road reaches must be written down).
inline const Shares* SharesAt(int tempC) {
  for (const Shares& s : kShareTable) {
    if (s.tempC == tempC) return &s;
  }
  return nullptr;
}
inline bool TableHolds(int tempC) { return tempC <= 85 || SharesAt(tempC) != nullptr; }

// The share of its rating a part of the kind takes as its ceiling at the temperature.
inline double CeilingShare(Derating d, int tempC) {
  if (d == Derating::None || tempC <= 85) return 1;
  const Shares* s = SharesAt(tempC);
  if (!s) return NAN;
  switch (d) {
    case Derating::Tantalum: return s->tantalum;
    case Derating::HighTempTantalum: return s->highTempTantalum;
    case Derating::Polymer: return s->polymer;
    case Derating::Pen: return s->pen;
    case Derating::Pet: return s->pet;
    case Derating::Pps: return s->pps;
    case Derating::Paper: return s->paper;
    case Derating::None: break;
  }
  return 1;
}

// The share of its rating that Bias Change's items are shares of, and the highest bias Add
// Plot's question for a hotter temperature of a part with the tantalum letter recommends.
inline double BaseShare(Derating d, int tempC) {
  if (d == Derating::None || tempC <= 85) return 1;
  const Shares* s = SharesAt(tempC);
  if (!s) return NAN;
  switch (d) {
    case Derating::Tantalum:
    case Derating::HighTempTantalum:
    case Derating::Polymer: return s->tantalumLetter;
    default: return CeilingShare(d, tempC);
  }
}

}  // namespace qttest::roads
