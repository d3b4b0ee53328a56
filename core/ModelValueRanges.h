#pragma once
// The ranges of the part values the models work with. They lie far outside anything a real part
// has, and keep the models' sums, quotients and logarithms finite. The catalogue's record check
// (core/DataFiles) refuses a record holding a value outside them, and the parameter editor
// refuses a typed value outside them, each naming the range; so a value that reaches a slot,
// from either side, is one the curves can be calculated with.

namespace lunor {

struct ValueRange {
  double lo;
  double hi;
};

inline constexpr ValueRange kMinEsrOhms{1e-6, 1e3};
inline constexpr ValueRange kEslNanohenries{1e-3, 1e3};  // ceramic and electrolytic parts
inline constexpr ValueRange kFilmEslNanohenries{1e-3, 1e4};
// Resistances a part may also have none of (0): an electrolytic's series resistance, a leaded
// ceramic part's lead resistance.
inline constexpr ValueRange kPartResistanceOhms{1e-6, 1e3};
// The node frequencies of the electrolytic and film models, as log10 Hz: 1.26 Hz to 100 GHz
// (the top of the frequency range the window offers). A node at 1 Hz or below is no part's.
inline constexpr ValueRange kNodeLogHz{0.1, 11};
inline constexpr ValueRange kRatedVolts{0.1, 1e6};
inline constexpr ValueRange kCasePowerWatts{1e-6, 1e6};
inline constexpr ValueRange kThermalTransfer{1e-2, 1e6};  // °C/W
inline constexpr ValueRange kCapacitancePicofarads{1e-2, 1e13};
// The voltage at which a ceramic part has lost 20 % of its capacitance; a part the bias does
// not change has none (0).
inline constexpr ValueRange kCapV20Volts{1, 1e5};
inline constexpr ValueRange kFilmDipWidthDecades{1e-2, 10};
inline constexpr ValueRange kStageMultiplier{1e-3, 1e4};
// The leakage resistance in parallel with the capacitance.
inline constexpr ValueRange kLeakageOhms{1, 1e15};
// The RL network: a ceramic part's resistances in multiples of its ESR and inductances in
// multiples of its ESL; an electrolytic part's in ohms and nanohenries.
inline constexpr ValueRange kCeramicNetworkResistance{1e-3, 1e4};
inline constexpr ValueRange kCeramicNetworkInductance{1e-4, 1e3};
inline constexpr ValueRange kElectrolyticNetworkValue{1e-6, 1e6};

}  // namespace lunor
