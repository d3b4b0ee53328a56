#pragma once
// The conditions the graph window's own dialogs take for a part, which the command line takes
// too: a typed temperature (Temp Adj.), the sweep's frequencies (the frequency range dialog's
// decades) and a bias up to the part's ceiling (Bias Change; see BiasCeiling).

namespace lunor {

// A temperature typed into Temp Adj. (°C): from absolute zero to the most whole degrees a slot
// holds. Beyond the part's normal range the window says so and uses it all the same.
inline constexpr double kLowestTempC = -273;
inline constexpr double kHighestTempC = 32767;

// The frequency range dialog: the sweep starts at 10 Hz to 10 GHz and stops at 100 Hz to
// 100 GHz (whole decades).
inline constexpr double kLowestSweepHz = 10;
inline constexpr double kLowestStopHz = 100;
inline constexpr double kHighestSweepHz = 1e11;

}  // namespace lunor
