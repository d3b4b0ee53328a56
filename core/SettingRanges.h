#pragma once
// The values each setting kept in the defaults file may take. The windows that set a setting
// take only values inside its range, and the defaults file's reader accepts exactly these, so a
// setting the program saves is read back as it was at the next start. Every window that reads a
// number for one of these settings checks it against the range named here.
#include <limits>

#include "platform/vb/Types.h"

namespace lunor {

// A closed range of a setting's values, lo..hi.
struct SettingRange {
  double lo;
  double hi;
  constexpr bool Holds(double value) const { return value >= lo && value <= hi; }
};

inline constexpr SettingRange kWholeIntegerRange{-32768, 32767};

// Line 3: which parts of a model file name the save dialog adds (bits).
inline constexpr SettingRange kSaveNameBitsRange{0, 32767};
// Line 4: the four grid-line boxes (bits).
inline constexpr SettingRange kGridMaskRange{0, 15};
// Lines 5 to 7: the export window's settings.
inline constexpr SettingRange kAsciiHeaderBitsRange{0, 32767};
inline constexpr SettingRange kAsciiSaveModeRange{0, 31};
inline constexpr SettingRange kAsciiStepOptRange{0, 4};
inline constexpr SettingRange kAsciiDelimOptRange{0, 3};
inline constexpr SettingRange kAsciiFileTypeRange{0, 3};
// A number cut to its fixed field keeps its exponent, which needs seven characters at least;
// the length is a 16-bit whole number.
inline constexpr SettingRange kAsciiFieldLenRange{7, 32767};
// Lines 8 to 11 and 24: the frequencies the range dialog offers, starts 10 Hz .. 10 GHz and
// stops 100 Hz .. 100 GHz (a start always below its stop).
inline constexpr SettingRange kStartFrequencyRange{10, 1e10};
inline constexpr SettingRange kStopFrequencyRange{100, 1e11};
// Line 13: the decade of the pulse-response plot (the sweep has at most ten decades).
inline constexpr SettingRange kTimeDecadeRange{0, 12};
// Line 14: the export window's element boxes (bits).
inline constexpr SettingRange kAsciiElemBitsRange{0, 2147483647.0};
// Line 15: the chooser a start skips to (only 1 to 3 skip it).
inline constexpr SettingRange kSkipChooseRange = kWholeIntegerRange;
// Line 17: ripple frequencies, Hz: any the ripple table or a saved group of ripple frequencies
// can hold (0 for none).
inline constexpr SettingRange kRipFreqRange{0, std::numeric_limits<vb::Single>::max()};
// Line 18: kept for later use.
inline constexpr SettingRange kDefltsSpareRange = kWholeIntegerRange;
// Line 20: the points per decade the calculation can sweep with.
inline constexpr SettingRange kPtsPerDecadeRange{1, 600};
// Line 21: the four part families of the model libraries (bits).
inline constexpr SettingRange kLibTypeMaskRange{0, 15};
// Line 22: the S-parameter reference impedance, ohm.
inline constexpr SettingRange kZ0Range{1e-3, 1e6};

}  // namespace lunor
