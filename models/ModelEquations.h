#pragma once
// The model equations of one frequency point, for each family, as functions of values: the
// slot's inputs (already corrected for temperature and bias) go in as a small struct, the
// point's values come out. Of the program-wide variables they read only the constant Pi (set at
// start-up), so anything that needs a part's impedance at a frequency can call them: the sweep
// of the calculation (CalcCerm, CalcFilm, CalcTant, which read the slots, loop over the grid and
// store the curves), and the ripple models, the netlist value tables and the batch runs.
//
// <Family>SlotInputs() takes the inputs of slot Pc as the calculation does, storing in the slot
// the derived values the calculation stores (LeakRTemp, ESRTemp, ModelAux, PwrAllowed, ...).
//
// Values keep the program's precision rules: slot values and results are 32-bit, intermediate
// arithmetic is done in double precision where the calculation does it.
#include <array>
#include <optional>

#include "platform/vb/Types.h"

namespace lunor {

// A point of the sweep: its log-frequency, its frequency (Hz) and the decade it lies in (a
// sweep's last point, a power of ten, lies in the decade it starts).
struct SweepPoint {
  vb::Single x = 0;
  vb::Single f = 0;
  int decade = 0;
};

// The decade a point of decade run `run` lies in: the run's top end is the next decade's start.
inline int DecadeLiesIn(vb::Single x, int run) {
  return x >= static_cast<vb::Single>(run + 1) ? run + 1 : run;
}

// What every family gives for a point. R and X are the impedance of the slot (its pieces in
// parallel, with the user's external R and L).
struct ModelPoint {
  vb::Single R = 0, X = 0;   // ohm
  vb::Single zMag = 0;       // |R + jX|, ohm
  vb::Single rf = 0;         // the frequency-dependent resistance of the main branch, ohm
  vb::Single cAct = 0;       // actual capacitance, F
  std::optional<vb::Single> lAct;  // actual inductance, H (none: the curve keeps its value)
  vb::Single cMeas = 0;      // capacitance as measured from X (0 where X is inductive), F
  vb::Single lMeas = 0;      // inductance as measured from X (0 where X is capacitive), H
  std::optional<vb::Single> df;    // dissipation factor (ceramic and film only)
  vb::Single rAux = 0;       // resistance of the auxiliary branch (film), ohm
  vb::Single iMax = 0;       // ripple current limit, A rms
  vb::Single vMax = 0;       // ripple voltage limit, V rms
};

// |R + jX|, summed in double precision and kept as a 32-bit value.
vb::Single Magnitude(vb::Single R, vb::Single X);

// ---- Ceramic ----------------------------------------------------------------------------------

// k(f) = a x^2 + b x + c with x = log10 f: the capacitance relative to its rated value.
struct CapLaw {
  double a, b, c;
  double At(double x) const { return a * x * x + b * x + c; }
};
// Set 0 below 100 Hz, set 1 from 100 Hz, set 2 from 1 kHz, set 3 from the dielectric's last
// decade on.
using CapLawSets = std::array<CapLaw, 4>;

struct CermInputs {
  double C = 0;       // main capacitance, F, at temperature and bias
  double Cx = 0;      // auxiliary capacitance, F (0: no auxiliary branch)
  double R0 = 0;      // resistance of the main branch at its corner, ohm
  double n = 1.5;     // decades from the corner at which the resistance has doubled
  double logF0 = 0;   // log10 of the corner frequency
  CapLawSets laws{};  // the capacitance-versus-frequency law of the dielectric
  int lastDecade = 7;
  vb::Single esl = 0, esl2 = 0, esl3 = 0;  // ESL (nH) and the RL sections' shares of it
  vb::Single rl1 = 0, rl2 = 0;             // the RL sections' resistances, in R0
  bool useRL = false;
  double leak = 0;                          // leakage resistance at temperature, ohm
  vb::Single extL = 0, extR = 0;            // the user's series L (H) and R (ohm)
  vb::Single leadESR = 0;                   // lead resistance at 25 °C, ohm
  double T = 25;                            // ambient temperature, °C
  vb::Integer pieces = 1;                   // identical pieces in parallel
  vb::Single pwrAllowed = 0;                // W per piece
  vb::Single biasV = 0, ratedV = 0;         // V
  bool acSource = false;                    // limit by the power an AC source lets through
  vb::Single acSrcR = 0;                    // its resistance, ohm
};

// The ceramic point; pastResonance: the sweep has passed the series resonance (the RL network
// then keeps the corner's resistance).
ModelPoint CermPointAt(const CermInputs& in, const SweepPoint& pt, bool pastResonance);
CermInputs CermSlotInputs();

// ---- Film -------------------------------------------------------------------------------------

struct FilmInputs {
  double cFilm = 0;         // capacitance at temperature, F
  double dk = 0;            // capacitance lost per decade above 1 kHz (paper)
  double auxC = 0;          // auxiliary capacitance, F (0: no auxiliary branch)
  vb::Single esr = 0;       // minimum ESR at temperature, ohm
  double nodeHi = 0;        // log10 of the frequency of minimum ESR
  double nodeLo = 0;        // the width of the ESR dip, decades
  double leak = 0;          // leakage resistance at temperature, ohm
  vb::Single esl = 0;       // nH
  vb::Single extL = 0, extR = 0, leadESR = 0;
  vb::Integer pieces = 1;
  vb::Single pwrAllowed = 0;
  vb::Single biasV = 0;
  vb::Single vacPeak = 0;       // the AC voltage limit (peak) below 500 Hz
  vb::Single vacPeak500 = 0;    // and from 500 Hz on
  bool acSource = false;
  vb::Single acSrcR = 0;
};

ModelPoint FilmPointAt(const FilmInputs& in, const SweepPoint& pt);
FilmInputs FilmSlotInputs();

// ---- Tantalum and aluminium -------------------------------------------------------------------

struct TantInputs {
  vb::Single ladderC = 0;      // C_L, F: the ladder's stages hold 1/2, 1/4, ... of it
  int stages = 3;              // 3, 5 or 9
  std::array<vb::Single, 10> rcMult{};  // the stages' resistance multipliers
  double esrT = 0;             // ESR at temperature, ohm
  vb::Single nodeHi = 0, nodeLo = 0;  // log10 of the ESR law's corner frequencies
  double ladderR = 0;          // the series resistance at temperature, ohm
  double leak = 0;             // ohm
  bool useRL = false;
  vb::Single rl1 = 0, rl2 = 0;         // ohm
  vb::Single esl = 0, esl2 = 0, esl3 = 0;  // nH
  vb::Single extL = 0, extR = 0;
  vb::Integer pieces = 1;
  vb::Single pwrAllowed = 0;
  vb::Single biasV = 0, ratedV = 0;
  double vReverse = 0;         // the reverse voltage allowed (negative)
};

ModelPoint TantPointAt(const TantInputs& in, const SweepPoint& pt);
TantInputs TantSlotInputs();

}  // namespace lunor
