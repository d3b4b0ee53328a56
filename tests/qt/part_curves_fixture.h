#pragma once
// What a road test reads of one plotted part, to hold it against the same part plotted another
// way: its curves at each frequency of its sweep and the values its slot was calculated with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"

namespace qttest {

// What a person reads of one plotted part: its curves at each frequency of its sweep (the sweep
// of a plot of several parts covers the ranges of them all, so the frequencies are matched), the
// values its slot was calculated with, and, from its ripple plot, the table and what the plot
// draws: its zone bands and every text.
struct PartReading {
  std::string pn;
  std::map<std::string, std::vector<float>> curves;  // by frequency, six digits
  std::vector<float> slot;
  std::vector<float> rippleTable;
  std::vector<std::string> ripplePicture;
};

inline std::string FrequencyKey(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(f));
  return text;
}

inline PartReading CurvesOf(vb::Integer s) {
  using namespace lunor;
  PartReading r;
  r.pn = PN(s);
  const CurveArray* all[] = {&ZMag,       &EsrCurve,   &XCurve,     &GCurve,      &BCurve,
                             &CMeasCurve, &CActCurve,  &LMeasCurve, &LActCurve,   &ImaxCurve,
                             &VmaxCurve,  &S11dBCurve, &S11DegCurve, &S21dBCurve, &S21DegCurve,
                             &DFCurve,    &RfCurve};
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    std::vector<float>& at = r.curves[FrequencyKey(Freq(i))];
    for (const CurveArray* c : all) at.push_back((*c)(s, i));
  }
  r.slot = {ESRTemp(s), LeakRTemp(s), PwrAllowed(s), TRiseAllowed(s),
            static_cast<float>(TempC(s)), BiasV(s)};
  return r;
}

// The same curves, within the rounding of a frequency worked out from another start; false (with
// the first difference said) when not, or when the two sweeps share too few frequencies.
inline ::testing::AssertionResult SameCurves(const PartReading& mixed, const PartReading& alone) {
  std::size_t shared = 0;
  for (const auto& [f, values] : mixed.curves) {
    const auto other = alone.curves.find(f);
    if (other == alone.curves.end()) continue;
    ++shared;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double a = values[k], b = other->second[k];
      if (std::fabs(a - b) > 1e-4 * std::max(std::fabs(a), std::fabs(b)) + 1e-30) {
        return ::testing::AssertionFailure()
               << "curve " << k << " at " << f << " Hz: " << a << " beside other parts, " << b
               << " alone";
      }
    }
  }
  if (shared < 100) return ::testing::AssertionFailure() << shared << " frequencies shared";
  return ::testing::AssertionSuccess() << shared << " frequencies shared";
}

}  // namespace qttest
