#pragma once
// What the three model families share inside the calculation: the decade bounds of the grid,
// the walk over the grid points, and the steps every model takes after a point and after its
// sweep. Only the model units include this.
#include <cmath>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/ModelEquations.h"
#include "platform/vb/Types.h"

namespace lunor::sweep {

inline constexpr double kSqrt2 = 1.4142135623730951;

// The grid covers the whole decades 10^dStart .. 10^dStop.
struct Decades {
  int dStart = 0;
  int dStop = 1;
};

// The nearest whole number, halves to even (the decade of a frequency).
inline int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The decade bounds of the sweep from Fstart and Fstop: the six-decade limit at 100 points per
// decade (the ceramic model cuts the start and tells the user, the others cut the stop
// silently), then whatever further cut keeps the sweep inside the curve arrays and the pulse
// table, at least one decade, and the one decade of FixedFreq in single-frequency mode.
Decades GridDecades(bool ceramic);

// Walks the grid: onDecade(d) at the start of each decade, then onPoint(i, x) for each point
// with i counting from 0 and x its log-frequency (single precision, as the grid builds it;
// Log10(FixedFreq) in single-frequency mode, which has exactly one point). Returns the number
// of points.
template <class DecadeFn, class PointFn>
vb::Integer ForEachGridPoint(const Decades& g, DecadeFn onDecade, PointFn onPoint) {
  const int ppd = PtsPerDecade;
  vb::Integer i = 0;
  for (int d = g.dStart; d < g.dStop; ++d) {
    onDecade(d);
    const int kLast = NetListMode ? 0 : (d == g.dStop - 1 ? ppd : ppd - 1);
    for (int k = 0; k <= kLast; ++k) {
      const vb::Single x = NetListMode
                               ? Log10(FixedFreq)
                               : static_cast<vb::Single>(d + static_cast<double>(k) / ppd);
      onPoint(i, x);
      ++i;
    }
  }
  return i;
}

// 10^x of a point's log-frequency, computed in double and kept as the grid's 32-bit value.
inline vb::Single GridFrequency(vb::Single x) {
  return static_cast<vb::Single>(std::pow(10.0, static_cast<double>(x)));
}

// Slot 11 of VmaxCurve: the running minimum of the voltage limit over the slots so far.
inline void KeepVmaxRunningMin(vb::Integer i, vb::Single v) {
  if (Pc == 1 || v < VmaxCurve(11, i)) VmaxCurve(11, i) = v;
}

// The value of a slot's curve the fraction t of the way from point i-1 to point i.
inline vb::Single Interpolated(const CurveArray& curve, vb::Integer i, vb::Single t) {
  return curve(Pc, i - 1) + t * (curve(Pc, i) - curve(Pc, i - 1));
}

// One section of an ESR network: resistance r in parallel with inductive reactance xl, as
// R + jX. A section without resistance or without inductance is a short (0).
void ParallelRL(double r, double xl, vb::Single& outR, vb::Single& outX);

// The leakage factor above 25 °C of the ceramic and film models: it falls to a tenth at the
// maximum temperature (at once when that is 26 °C or less).
double HotLeakageFactor(double T, vb::Integer maxTemp);

// The film and electrolytic models restart the voltage-limit maximum of the plot extremes.
void RestartVoltageMaximum();

// The end of point i of the ceramic and film models: the running voltage limit, the resonance
// values at the first point past `after` whose reactance is no longer negative (once, tracked by
// `captured`), then the PointTail steps.
void FinishPoint(vb::Integer i, vb::Integer after, bool& captured);

// Slot p's impedance R + jX at point i: its magnitude, ESR and reactance, the admittance G/B and
// the S-parameters of the chosen connection (series or shunt).
void StorePointImpedance(vb::Integer p, vb::Integer i, vb::Single R, vb::Single X);

// A point's values into slot p's curves at point i (the impedance through StorePointImpedance).
void StorePointValues(vb::Integer p, vb::Integer i, const ModelPoint& v);

// The steps after a model has filled point i: plot extremes, and with CombineZ the parallel
// total into slot 0 (completed at the last slot).
void PointTail(vb::Integer i);

// After the sweep of pointCount points: LastPt, and the resonance values from the last point
// when no crossing was captured.
void CloseSweep(vb::Integer pointCount, bool captured);

// The ceramic and film models after an interactive calculation: the graph window's
// temperature caption, the window shown, and its help id taken.
void ShowGraphAfterSweep();

// The help context id of the graph window into HelpID.
void TakeGraphHelpId();

}  // namespace lunor::sweep
