// The pulse response: what one ampere switched on at t = 0 builds across a part, read from its
// finished frequency sweep (each period 1/f as a time point, charge into the capacitance at that
// frequency, plus the ESR), with the rounded per-decade extremes the time plots scale by.
#include <algorithm>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Subs.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

void CalcPulseResponse() {
  const Integer p = Pc;
  const Integer ppd = PtsPerDecade;
  TimeDecades = static_cast<Integer>(LastPt / ppd);
  TimeDecade = TimeDecades;
  TimePts = LastPt;

  // Capacitance read-outs at or above 1.5 times the rating (near resonance) are not plotted.
  const double capCeiling = 1.5 * CapPF(p) * 1e-12;
  double sum = 0;
  Single tPrev = 0;
  Single dMax = 0;
  Single cMax = 0;
  for (Integer j = LastPt; j >= 0; --j) {
    const Integer m = static_cast<Integer>(TimePts - j);
    const Single t = 1 / Freq(j);
    if (p == 1) TimeList(m) = t;
    sum += (static_cast<double>(t) - tPrev) / CActCurve(p, j);
    // Above the point of lowest ESR the ESR there stands for the faster edges.
    const Integer s = std::clamp<Integer>(SRIndex(p), 0, j);
    DvCurve(p, m) = static_cast<Single>(sum + EsrCurve(p, s));
    tPrev = t;
    dMax = std::max(dMax, DvCurve(p, m));
    const Single c = CActCurve(p, j);
    if (c > cMax && c < capCeiling) cMax = c;

    if (j % ppd == 0 && j < LastPt) {
      const Integer k = TimeDecade;
      Single step = 0;
      if (dMax == 0) dMax = 0.001f;
      dMax = RoundToPreferred(dMax, step);
      if (p == 1 || PulseDecTbl(k, 0) < dMax) {
        PulseDecTbl(k, 0) = dMax;
        PulseDecVal(k, 0) = step;
      }
      cMax = std::max(RoundToPreferred(cMax, step), 1e-12f);
      if (p == 1 || PulseDecTbl(k, 1) < cMax) {
        PulseDecTbl(k, 1) = cMax;
        PulseDecVal(k, 1) = step;
        PulseDecTbl(k, 2) = 1 / Freq(j);
      }
      TimeDecade = static_cast<Integer>(k - 1);
    }
  }
  TimeDecade = 1;
}

}  // namespace lunor
