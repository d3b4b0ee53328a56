// The engineering-prefix formatters: a value with its unit and a prefix (m, u, n, p, k, M, ...)
// on the program's Format pictures.
#include "core/Spice_Qov_VB.h"

#include <cmath>
#include <limits>

#include "core/Spice_Qov_VB_Detail.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

using namespace qov;

namespace {

constexpr double kHuge = std::numeric_limits<double>::infinity();

}  // namespace

namespace {

// One decade of a unit formatter: the number shown is the value divided by 10^exp, rendered
// with the picture and followed by the unit. A band without a picture renders as "".
struct Band {
  double bound;
  int exp;
  const char* picture;
  const char* unit;
};

// The number shown for a decade: a multiplication for the small ones, a division for the large.
double ScaleToDecade(double value, int exp) {
  return exp < 0 ? value * TenTo(-exp) : value / TenTo(exp);
}

std::string Picture(double shown, std::string_view picture) {
  return Format(static_cast<Single>(shown), picture);
}

std::string Render(const Band& band, double value, const std::string& sep) {
  if (band.picture == nullptr) return "";
  return Picture(ScaleToDecade(value, band.exp), band.picture) + sep + band.unit;
}

// The first band whose bound passes the test; the last band of every table catches the rest.
template <std::size_t N, class Test>
const Band& PickBand(const Band (&bands)[N], Test passes) {
  for (const Band& band : bands) {
    if (passes(band.bound)) return band;
  }
  return bands[N - 1];
}

// Single-precision comparisons of a value with a band bound.
auto AtLeast(Single v) {
  return [v](double bound) { return v >= static_cast<Single>(bound); };
}
auto AtMost(Single v) {
  return [v](double bound) { return v <= static_cast<Single>(bound); };
}
auto Below(Single v) {
  return [v](double bound) { return v < static_cast<Single>(bound); };
}

// The generic prefix ladder, exponents -18..15.
const char* const kPrefixes[] = {"a", "f", "p", "n", "u", "m", "", "k", "M", "G", "T", "P"};
constexpr int kNoDecade = 99;

const char* PrefixOf(int exp) { return kPrefixes[(exp + 18) / 3]; }

// The decade of |value|: 10^exp <= |value| < 10^(exp+3), "P" from 1e15 on; kNoDecade below
// 1e-18 (zero included).
int EngDecade(Single value) {
  const Single a = std::fabs(value);
  for (int exp = 15; exp >= -18; exp -= 3) {
    if (a >= static_cast<Single>(TenTo(exp))) return exp;
  }
  return kNoDecade;
}

const Band kFrequencyBands[] = {
    {1e15, 15, "", "PHz"}, {1e12, 12, "", "THz"}, {1e9, 9, "", "GHz"},
    {1e6, 6, "", "MHz"},   {1e3, 3, "", "kHz"},   {-kHuge, 0, "", "Hz"},
};

}  // namespace

std::string FormatEngUnit(Single value, const std::string& unit) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0" + unit;
  return Picture(ScaleToDecade(value, exp), "##0.00") + PrefixOf(exp) + unit;
}

std::string FormatEngSep(Single value, const std::string& sep) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0" + sep;
  return Picture(ScaleToDecade(value, exp), "##0.00") + sep + PrefixOf(exp);
}

std::string FormatEngIntSpace(Single value) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0";
  return Picture(ScaleToDecade(value, exp), std::string("##0 ") + PrefixOf(exp));
}

std::string FormatEngExp(Single value) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0";
  const double shown = ScaleToDecade(value, exp);
  if (exp == 0) return Picture(shown, "##0.00");
  const std::string expText =
      std::string(exp < 0 ? "E-" : "E+") + Format(static_cast<Integer>(std::abs(exp)), "00");
  return Picture(shown, exp >= 6 ? "##0.000" : "##0.00") + expText;
}

std::string FormatEngValue(Single value, Single reference) {
  if (reference == 0) return "0";
  int exp = -18;  // below 1e-15, negative references included
  for (int e = 15; e >= -15; e -= 3) {
    if (reference >= static_cast<Single>(TenTo(e))) {
      exp = e;
      break;
    }
  }
  return Picture(ScaleToDecade(value, exp), "##0.00") + PrefixOf(exp);
}

std::string FormatCapacitance(Single pF, const std::string& sep) {
  static const Band kBands[] = {
      {1, 0, nullptr, ""},           {1e-3, 9, "##0.###", "mF"}, {1e-6, 6, "##0.###", "\xB5" "F"},
      {1e-9, 3, "##0.###", "nF"},    {1e-12, 0, "##0.###", "pF"},
      {-kHuge, -3, "###.###", "fF"},
  };
  const double farad = pF / 1e12;
  if (farad == 0) return "0" + sep + "F";
  // By its size: a negative value (a model far past its temperature range) takes the unit of
  // its magnitude, "-13.673 nF", not a count of femtofarads.
  const double size = std::fabs(farad);
  return Render(PickBand(kBands, [size](double bound) { return size >= bound; }), pF, sep);
}

std::string FormatInductance(Single nH, const std::string& sep) {
  static const Band kBands[] = {
      {1e-12, -6, "###.00", "fH"}, {1e-9, -3, "##0.00", "pH"}, {1e-6, 0, "##0.00", "nH"},
      {1e-3, 3, "##0.00", "\xB5" "H"}, {1, 6, "##0.00", "mH"}, {kHuge, 0, nullptr, ""},
  };
  const double henry = nH / 1e9;
  if (henry == 0) return "0" + sep + "H";
  const double size = std::fabs(henry);  // by its size, as a capacitance
  return Render(PickBand(kBands, [size](double bound) { return size <= bound; }), nH, sep);
}

std::string FormatResistance(Single ohm, const std::string& sep) {
  static const Band kBands[] = {
      {1e-3, -6, "##0.00", "\xB5" "Ohm"}, {1, -3, "##0.00", "mOhm"},
      {1e3, 0, "##0.000", "Ohm"},         {1e6, 3, "##0.000", "kOhm"},
      {1e9, 6, "##0.000", "MOhm"},        {1e12, 9, "##0.000", "GOhm"},
      {1e15, 12, "##0.00", "TOhm"},       {kHuge, 12, "#,##0", "TOhm"},
  };
  return Render(PickBand(kBands, AtMost(ohm)), ohm, sep);
}

std::string FormatFrequency(Single hz, const std::string& sep) {
  const Band& band = PickBand(kFrequencyBands, AtLeast(hz));
  return Picture(ScaleToDecade(hz, band.exp), "##0.000") + sep + band.unit;
}

std::string FormatFrequencyAxis(Single hz) {
  const Band& band = PickBand(kFrequencyBands, AtLeast(hz));
  return Picture(ScaleToDecade(hz, band.exp), std::string("###0") + band.unit);
}

std::string FormatCurrent(Single amps, const std::string& sep) {
  static const Band kBands[] = {
      {1e9, 0, "0.000E+00", "A"},
      {1e8, 6, "##0", "MA"},       {1e7, 6, "##0.0", "MA"},     {1e6, 6, "0.00", "MA"},
      {1e5, 3, "##0", "kA"},       {1e4, 3, "#0.0", "kA"},      {1e3, 3, "0.00", "kA"},
      {1e2, 0, "##0", "A"},        {1e1, 0, "#0.0", "A"},       {1, 0, "0.00", "A"},
      {1e-1, -3, "##0", "mA"},     {1e-2, -3, "#0.0", "mA"},    {1e-3, -3, "0.00", "mA"},
      {1e-4, -6, "##0", "\xB5" "A"}, {1e-5, -6, "#0.0", "\xB5" "A"}, {1e-6, -6, "0.00", "\xB5" "A"},
      {1e-7, -9, "##0", "nA"},     {1e-8, -9, "#0.0", "nA"},    {1e-9, -9, "0.00", "nA"},
      {1e-10, -12, "##0", "pA"},   {1e-11, -12, "#,##0.0", "pA"}, {1e-12, -12, "0.00", "pA"},
      {1e-13, -15, "##0", "fA"},   {1e-14, -15, "#0.0", "fA"},  {1e-15, -15, "0.00", "fA"},
      {-kHuge, 0, "0.00E+00", "A"},
  };
  return Render(PickBand(kBands, AtLeast(amps)), amps, sep);
}

std::string FormatFrequencyShort(Single hz, const std::string& sep) {
  static const Band kBands[] = {
      {1e15, 0, "0.00E+00", "Hz"},
      {1e14, 12, "##0", "THz"}, {1e13, 12, "##0.0", "THz"}, {1e12, 12, "##0.00", "THz"},
      {1e11, 9, "##0", "GHz"},  {1e10, 9, "##0.0", "GHz"},  {1e9, 9, "##0.00", "GHz"},
      {1e8, 6, "###", "MHz"},   {1e7, 6, "##0.0", "MHz"},   {1e6, 6, "##0.00", "MHz"},
      {1e5, 3, "###", "kHz"},   {1e4, 3, "##0.0", "kHz"},   {1e3, 3, "##0.00", "kHz"},
      {1e2, 0, "##0", "Hz"},    {1e1, 0, "##0.0", "Hz"},    {-kHuge, 0, "##0.00", "Hz"},
  };
  return Render(PickBand(kBands, AtLeast(hz)), hz, sep);
}

std::string FormatCapPF(Single pF) {
  static const Band kBands[] = {
      {10, 0, "0.0", "pF"},  {1e3, 0, "##0", "pF"},       {1e4, 3, "0.0", "nF"},
      {1e6, 3, "##0", "nF"}, {1e7, 6, "0.0", "\xB5" "F"}, {kHuge, 6, "#,##0", "\xB5" "F"},
  };
  return Render(PickBand(kBands, Below(pF)), pF, " ");
}

std::string FormatCapFromPN(const std::string& code) { return FormatCapPF(CapCodeToValue(code)); }

// A picture's own "+" would stand after the minus sign ("-+55"): the sign is written here instead.
std::string FormatSigned(Single value, const std::string& picture) {
  return (value > 0 ? "+" : "") + Format(value, picture);
}

std::string FormatSignedTemp(Single tempC) { return (tempC > 0 ? "+" : "") + CStr(tempC); }

std::string FormatEngInt(Single value) {
  const double e = RoundUpWhole(Log10(value));
  int exp = 0;  // outside -18..14 neither a prefix nor a scaling
  if (e >= -18 && e <= 14) exp = 3 * static_cast<int>(std::floor(e / 3));
  const Single scaled = static_cast<Single>(value * TenTo(-exp));
  const double m = RoundUpWhole(scaled);
  // Beyond the 16-bit range the whole number is shown as the Single it came from.
  const std::string number =
      std::fabs(m) <= 32767 ? Str(static_cast<Integer>(m)) : Str(static_cast<Single>(m));
  return number + PrefixOf(exp);
}

}  // namespace lunor
