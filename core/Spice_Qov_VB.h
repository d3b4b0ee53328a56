#pragma once
// The small shared routines every window and model calls: logarithms and rounding with the
// program's own limits, phase and bias helpers, the text splitters, the engineering-number
// reader, file-name and folder checks, the loading flag, the step log and the quit question;
// the engineering-prefix formatters; and the coders of the part-number fields.
//
// Text arguments the routines change are taken by non-const reference, as the callers rely on
// (a splitter with `remove` set leaves the rest of the text in its source). Boolean flags are
// 16-bit (True = -1); any non-zero value counts as True.
//
// Defined by topic: Spice_Qov_VB_Numbers.cpp, _Text.cpp (texts, paths, the number reader),
// _Windows.cpp (windows, printer, flags), _Formatters.cpp (engineering prefixes) and
// _PartCodes.cpp (part-number codes and list markers).
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace lunor {

// ---- Numbers ---------------------------------------------------------------------------------

// Reads a number from the start of text: blanks anywhere are ignored; a sign, digits with at most
// one ".", an optional exponent (E or D, either case, sign, digits); stops at the first character
// that cannot continue the number; 0 when the text does not begin with one.
vb::Double LeadingNumber(std::string_view text);

// Logarithm to base 10; 0 for x <= 0.
vb::Single Log10(vb::Single x);
// 10^x with the exponent clamped to -37..37.
vb::Single Pow10(vb::Single x);
// Rounds to n decimals (n may be negative); an exact half rounds down: 2.5 -> 2, -2.5 -> -3.
vb::Single RoundSng(vb::Single x, vb::Integer n);
vb::Double RoundDbl(vb::Double x, vb::Integer n);
// x - floor(x).
vb::Single FracPart(vb::Single x);
// x to the nearest whole number (halves to even), plus 1 when x has a fraction.
vb::Integer RoundUpInt(vb::Single x);
// Phase of re + j im in radians, -pi/2 .. 3pi/2.
vb::Single PhaseAngle(vb::Single re, vb::Single im);
// Brings an angle in degrees into -180..180 in place.
void WrapAngle180(vb::Single& angle);
// The ceramic bias factor of slot Pc: Pow10(1 - Log10(12.5 * BiasV / CapV20)).
vb::Single BiasRatioFactor();
// b - tol <= a <= b + tol, the bounds rounded to Single.
vb::Boolean WithinTolerance(vb::Single a, vb::Single b, vb::Single tol);
// Whether bit `bit` (0..30) of mask is set; False for any other bit number.
vb::Boolean BitIsSet(vb::Long mask, vb::Integer bit);
vb::Integer IncInt(vb::Integer x);
vb::Integer DecInt(vb::Integer x);
void SwapInt(vb::Integer& a, vb::Integer& b);
void SwapSng(vb::Single& a, vb::Single& b);
// Horizontal position, in points, of time t on the pulse plots' logarithmic time axis.
vb::Single LogAxisIndex(vb::Single t);

// ---- Text ------------------------------------------------------------------------------------

// Appends the path separator unless path is shorter than 4 characters or already ends with one.
std::string AddBackslash(const std::string& path);
// The text before the first ","; with remove, src keeps what follows it.
std::string PopCommaField(std::string& src, vb::Boolean remove);
// The trimmed text after the first delim, or the whole text trimmed when there is none.
// Callers pass 0 for pos.
std::string TextAfter(const std::string& src, vb::Integer pos, const std::string& delim);
// The trimmed text before the first delim (with the delim when withDelim); "" when absent.
// With remove, src becomes the text after the delim, leading blanks removed.
std::string SplitToken(std::string& src, const std::string& delim, vb::Boolean withDelim,
                       vb::Boolean remove);
// The text after the last delim, leading blanks removed; "" when absent. With remove, src
// becomes the text before it, trailing blanks removed.
std::string SplitTokenRight(std::string& src, const std::string& delim, vb::Boolean remove);
// The text before the first blank (the whole text when none); with remove, src keeps the rest.
std::string NextWord(std::string& src, vb::Boolean remove);
// With n >= 1: all but the last n characters. Otherwise the text before the first delim, or
// the whole text when there is none.
std::string HeadOf(const std::string& src, vb::Integer n, const std::string& delim);
// The trimmed text after the first delim; "" when absent. Callers pass 0 for n.
std::string TailOf(const std::string& src, vb::Integer n, const std::string& delim);
// The name cut before the first of "*", "#", "+", "(", "?" (tested in this order) it contains.
std::string CutAtWildcard(const std::string& name);
// The name cut before the first occurrence of the first of `chars`, tested in their order, that
// occurs in it; the whole name when none does.
std::string CutAtFirstOf(const std::string& name, std::string_view chars);
// Reads a typed value with an optional engineering prefix ("100 kHz", "1.5 mA", "2 E-03"). An
// unknown unit asks the user for a multiplier.
vb::Single ParseEngValue(const std::string& text);
// "" when name is acceptable as a file name, else the reason it is not.
std::string CheckFileName(const std::string& name);
// Makes sure the folder exists under exactly its name, each level too (a level of another
// spelling is the person's folder, not this one): asks to create the missing levels, or cuts
// path back to the deepest existing one (also, having said so, when a level cannot be created).
void EnsurePath(std::string& path);

// ---- Windows, printer, flags -----------------------------------------------------------------

// Captions, shows and selects the export window's steps-per-decade buttons for PtsPerDecade.
void FillStepsPerDecadeList();
// The left edge at which text, in the printer's current font, must start to end at x.
vb::Single RightTextX(const std::string& text, vb::Single x);
// Prints the legend entry of slot Pc on the printer (no line end).
void PrintLegendLine(vb::Long colour);
// Lets window events run for secs seconds (across midnight too).
void WaitSeconds(vb::Single secs);
void LoadingOn();
void LoadingOff();
// StatusLog, a line break and text; callers store the result back into StatusLog.
std::string AppendLog(const std::string& text);
// Asks whether to quit; True when the user chose OK. The caller ends the program.
vb::Boolean ConfirmQuit();
// Closes the help viewer and ends the program (throws vb::ProgramEnd).
[[noreturn]] void QuitProgram();

// ---- Engineering-prefix formatters -----------------------------------------------------------

std::string FormatEngUnit(vb::Single value, const std::string& unit);   // 1234, "Hz": 1.23kHz
std::string FormatEngSep(vb::Single value, const std::string& sep);     // 1234, " ": 1.23 k
std::string FormatEngIntSpace(vb::Single value);                        // 1234: "1 k"
std::string FormatEngExp(vb::Single value);                             // 1234: 1.23E+03
std::string FormatEngValue(vb::Single value, vb::Single reference);     // 500, 2000: 0.50k
std::string FormatCapacitance(vb::Single pF, const std::string& sep);   // 4700: 4.7 nF
std::string FormatCurrent(vb::Single amps, const std::string& sep);     // 0.5: 500 mA
std::string FormatFrequency(vb::Single hz, const std::string& sep);     // 1e6: 1.000 MHz
std::string FormatFrequencyShort(vb::Single hz, const std::string& sep);  // 1.25e7: 12.5 MHz
std::string FormatFrequencyAxis(vb::Single hz);                         // 1e5: 100kHz
std::string FormatInductance(vb::Single nH, const std::string& sep);    // 1.2: 1.20 nH
std::string FormatResistance(vb::Single ohm, const std::string& sep);   // 0.025: 25.00 mOhm
std::string FormatCapPF(vb::Single pF);                                 // 4700: 4.7 nF
std::string FormatCapFromPN(const std::string& code);                   // "472": 4.7 nF
std::string FormatEngInt(vb::Single value);                             // 1e4: " 10k"

// ---- Signed numbers: a "+" before a value above zero, the minus sign alone before one below -----

std::string FormatSigned(vb::Single value, const std::string& picture);  // -55, "##0.0": -55.0
std::string FormatSignedTemp(vb::Single tempC);                         // 25: +25, -55: -55, 0: 0

// ---- Part-number codes -----------------------------------------------------------------------

// The capacitance, pF, of a three-character code (two digits and a multiplier digit); 0 for a
// code that is not numeric. Ceramic slots read the multipliers 8 and 9 as /100 and /10.
vb::Single CapCodeToValue(const std::string& code);
// The three-character code of a capacitance in pF ("331" for 330 pF, "478" for 0.47 pF); "" for
// one no code can hold (not a positive number, below 0.005 pF, 100 mF and above).
std::string CapValueToCode(vb::Single capPF);
// Rated volts of a voltage code character; index receives its voltage index (1 and 1 volt for
// an unknown code).
vb::Single VoltageFromCode(const std::string& code, vb::Integer& index);
// Tolerance in percent as text ("10") or "Unk"; code receives the tolerance letter.
std::string ToleranceFromPN(const std::string& pn, std::string& code, vb::Single capPF);
// Dielectric or technology name of a part number ("X7R", "MnO2", "PET", ...), "Unk" or "".
std::string DielectricFromPN(const std::string& pn);
// Adds to MarkerBits the markers found in one capacitance-list entry.
void FlagListMarkers(const std::string& text);
// The legend lines of the markers in MarkerBits after extra (which gets a line break when it is
// not empty); "" when no marker is set.
std::string MarkerLegend(std::string& extra);

}  // namespace lunor
