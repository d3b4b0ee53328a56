// The ripple models: per technology an ESR temperature law and a capacitance temperature factor,
// and the two ways a ripple-table column is filled with them — a single ripple frequency
// carrying the whole dissipation (ends at the part's temperature, voltage or reverse-voltage
// limit) and one of several simultaneous components carrying its share (runs to the
// temperature limit and records where the peak voltage crosses the limit).
#include <cmath>

#include "core/PartTempRange.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Impedance_Sweep.h"
#include "models/Spice_Ripple.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

enum class Tech { C0G, X7R, Y5V, Z5U, MnO2, Poly, Film };

constexpr double kSqrt2 = sweep::kSqrt2;
constexpr long kLastStep = 42;

// A film factor of slot PcSel at a whole temperature: the factor functions read the slot's
// temperature, which is put back at once.
double FilmFactorAt(Single (*factor)(Integer), double T) {
  const Integer saved = TempC(PcSel);
  TempC(PcSel) = static_cast<Integer>(T);
  const Single r = factor(PcSel);
  TempC(PcSel) = saved;
  return r;
}

// ESR(T) relative to the technology's reference ESR.
double EsrLaw(Tech tech, double T) {
  switch (tech) {
    case Tech::C0G: return std::pow(3.0, (25 - T) / 100);
    case Tech::X7R: return std::pow(5.0, (25 - T) / 100);
    case Tech::Y5V: return std::pow(4.0, (15 - T) / 70);
    case Tech::Z5U: return std::pow(3.0, (20 - T) / 65);
    case Tech::MnO2: return std::pow(T > 25 ? 2.7 : 2.3, (25 - T) / 100);
    case Tech::Poly: return std::pow(T > 25 ? 0.93 : 0.89, (25 - T) / 100);
    case Tech::Film: return FilmFactorAt(FilmLossTempFactor, T);
  }
  return 1;
}

// What the ESR at the ambient T0 is divided by to give the reference ESR. Manganese dioxide
// parts are taken as specified at any ambient up to 25 °C.
double EsrNormaliser(Tech tech, double T0) {
  if (tech == Tech::MnO2 && T0 <= 25) return 1;
  return EsrLaw(tech, T0);
}

// Capacitance at T relative to 25 °C; the reactance scales with its inverse.
double CapLaw(Tech tech, double T) {
  const auto fall = [T](double k, double span) {
    const double d = std::fabs(25 - T) * k / span;
    return 1 - d * d;
  };
  switch (tech) {
    case Tech::C0G: return 1;
    case Tech::X7R: return Like(Diel(PcSel), "X5R*") ? fall(0.375, 60) : fall(0.3742, 100);
    case Tech::Y5V: return fall(0.6325, 60);
    case Tech::Z5U: return fall(0.6782, 60);
    case Tech::MnO2:
    case Tech::Poly: return 0.001875 * T + 0.953125;
    case Tech::Film: return FilmFactorAt(FilmCapTempFactor, T);
  }
  return 1;
}

// A factor that can scale an ESR or a reactance: positive and finite. Outside the temperatures
// its polynomial or parabola was fitted for it may not be, and the step counts as too hot.
bool Usable(double factor) { return factor > 0 && std::isfinite(factor); }

// The temperature of step j: the ambient plus the step's rise; films in whole degrees.
Single StepTemperature(Tech tech, Integer T0, long j) {
  const Single T = static_cast<Single>(T0 + DeltaTList(j));
  return tech == Tech::Film ? static_cast<Single>(sweep::RoundHalfEven(T)) : T;
}

// Electrolytics without a voltage limit of their own take the rating (and keep it).
void LimitFromRating(Tech tech) {
  if ((tech == Tech::MnO2 || tech == Tech::Poly) && VoltLimit(PcSel) == 0) {
    VoltLimit(PcSel) = RatedV(PcSel);
  }
}

void KeepRange(Single I) {
  if (I > RipMax) RipMax = I;
  if (I < RipMin) RipMin = I;
}

void KeepLargest(long e, Single I) {
  if (std::fabs(I) > RipTbl(0, e)) RipTbl(0, e) = std::fabs(I);
}

void Stop(long e, Single code) { RipTbl(kRipStopRow, e) = code; }

// Single frequency: the current at each rise that the ESR at that temperature dissipates, up to
// the upper limit of the part's own normal range (not the range it shares with other parts).
void FillColumn(Tech tech, Single ESR, Single X, Single G) {
  const Integer p = PcSel;
  const long e = RipSel;
  const Integer T0 = TempC(p);
  const Integer hottest = PartHighestTemp(p);
  ClearRippleColumn(e);
  LimitFromRating(tech);
  const double norm = EsrNormaliser(tech, T0);
  if (!Usable(norm)) {
    Stop(e, kRipOverTemp);
    return;
  }
  const Single esrRef = static_cast<Single>(ESR / norm);
  const bool reverseLimited = tech == Tech::MnO2 || tech == Tech::Poly;

  for (long j = 1; j <= kLastStep; ++j) {
    const Single dT = DeltaTList(j);
    Single T = StepTemperature(tech, T0, j);
    bool lastRow = false;  // the row is kept, then the column ends without entering row 0
    bool over = false;
    if (tech == Tech::Z5U) {
      if (T >= hottest) {
        T = hottest;
        lastRow = true;
      }
    } else if (tech == Tech::Film) {
      over = T > hottest || dT > TRiseAllowed(p);
      lastRow = T == hottest && j < kLastStep;
    } else {
      over = T > hottest;
    }
    const double law = over ? 0 : EsrLaw(tech, T);
    if (!Usable(law)) {
      Stop(e, kRipOverTemp);
      return;
    }

    const double P = static_cast<double>(dT) * G;
    const Single esrJ = static_cast<Single>(esrRef * law);
    Single I = static_cast<Single>(std::sqrt(P / esrJ));
    const double swing = std::hypot(static_cast<double>(X), esrJ) * I * kSqrt2;
    if (static_cast<Single>(swing + BiasV(p)) > VoltLimit(p)) {
      Stop(e, kRipOverVolt);
      return;
    }
    if (reverseLimited && -0.15 * VoltLimit(p) > BiasV(p) - swing) {
      Stop(e, kRipReverseVolt);
      return;
    }
    if (tech != Tech::C0G && j > 1 && I < RipTbl(j - 1, e)) I = RipTbl(j - 1, e);
    RipTbl(j, e) = I;
    if (I == 0) return;
    KeepRange(I);
    if (lastRow) {
      if (tech == Tech::Film) Stop(e, kRipOverTemp);
      return;
    }
    KeepLargest(e, I);
  }
}

// The current at which the peak voltage reaches the limit, between steps j-1 (peak vPrev) and
// j (peak v), on log-log axes; the step's own current where the logarithms are not defined.
Single CrossingCurrent(long e, long j, double vPrev, double v) {
  const Single I = RipTbl(j, e);
  const Single Iprev = RipTbl(j - 1, e);
  const Single limit = VoltLimit(PcSel);
  if (!(limit > 0 && vPrev > 0 && v > 0 && Iprev > 0 && I > 0)) return I;
  const double lgV = Log10(static_cast<Single>(v));
  const double span = Log10(static_cast<Single>(vPrev)) - lgV;
  if (span == 0) return I;
  const double t = (Log10(limit) - lgV) / span;
  const double lgI = Log10(I);
  return Pow10(static_cast<Single>(lgI - t * (lgI - Log10(Iprev))));
}

// One of several simultaneous components: its current at each rise of the whole part when it
// carries `share` of the dissipation, with the reactance corrected for the capacitance change;
// up to the upper limit of the part's own normal range.
void FillMultiColumn(Tech tech, Single ESR, Single X, Single share) {
  const Integer p = PcSel;
  const long e = RipSel;
  const Integer T0 = TempC(p);
  const Integer hottest = PartHighestTemp(p);
  ClearRippleColumn(e);
  RipEntryVal(e) = 0;
  LimitFromRating(tech);
  const double norm = EsrNormaliser(tech, T0);
  const double k0 = CapLaw(tech, T0);
  if (!Usable(norm) || !Usable(k0)) {
    Stop(e, kRipOverTemp);
    return;
  }
  const Single esrRef = static_cast<Single>(ESR / norm);
  const Single xRef = static_cast<Single>(X * k0);
  const double Gs = static_cast<double>(share) / CTT(p);
  double vPrev = 0;
  bool crossed = false;

  for (long j = 1; j <= kLastStep; ++j) {
    const Single dT = DeltaTList(j);
    const Single T = StepTemperature(tech, T0, j);
    const bool over = T > hottest;
    const double law = over ? 0 : EsrLaw(tech, T);
    const double k = over ? 0 : CapLaw(tech, T);
    if (!Usable(law) || !Usable(k)) {
      Stop(e, kRipOverTemp);
      return;
    }

    const Single esrJ = static_cast<Single>(esrRef * law);
    Single I = static_cast<Single>(std::sqrt(Gs * dT / esrJ));
    const double Z = std::hypot(static_cast<double>(esrJ), xRef / k);
    if (j > 1 && I < RipTbl(j - 1, e)) I = RipTbl(j - 1, e);
    RipTbl(j, e) = I;
    const double V = Z * I * kSqrt2 + BiasV(p);
    if (!crossed && static_cast<Single>(V) > VoltLimit(p)) {
      RipEntryVal(e) = j == 1 ? I : CrossingCurrent(e, j, vPrev, V);
      crossed = true;
    }
    vPrev = V;
    KeepRange(I);
    if (tech == Tech::Film && T == hottest && j < kLastStep) {
      Stop(e, kRipOverTemp);
      return;
    }
    KeepLargest(e, I);
  }
}

}  // namespace

void ClearRippleColumn(long e) {
  for (long j = 0; j <= kRipStopRow; ++j) RipTbl(j, e) = 0;
}

void CalcRipple_C0G(Single ESR, Single X, Single G) { FillColumn(Tech::C0G, ESR, X, G); }
void CalcRipple_X7R(Single ESR, Single X, Single G) { FillColumn(Tech::X7R, ESR, X, G); }
void CalcRipple_Y5V(Single ESR, Single X, Single G) { FillColumn(Tech::Y5V, ESR, X, G); }
void CalcRipple_Z5U(Single ESR, Single X, Single G) { FillColumn(Tech::Z5U, ESR, X, G); }
void CalcRipple_MnO2(Single ESR, Single X, Single G) { FillColumn(Tech::MnO2, ESR, X, G); }
void CalcRipple_Poly(Single ESR, Single X, Single G) { FillColumn(Tech::Poly, ESR, X, G); }
void CalcRipple_Film(Single ESR, Single X, Single G) { FillColumn(Tech::Film, ESR, X, G); }

void CalcRippleMulti_C0G(Single ESR, Single X, Single s) { FillMultiColumn(Tech::C0G, ESR, X, s); }
void CalcRippleMulti_X7R(Single ESR, Single X, Single s) { FillMultiColumn(Tech::X7R, ESR, X, s); }
void CalcRippleMulti_Y5V(Single ESR, Single X, Single s) { FillMultiColumn(Tech::Y5V, ESR, X, s); }
void CalcRippleMulti_Z5U(Single ESR, Single X, Single s) { FillMultiColumn(Tech::Z5U, ESR, X, s); }
void CalcRippleMulti_MnO2(Single ESR, Single X, Single s) {
  FillMultiColumn(Tech::MnO2, ESR, X, s);
}
void CalcRippleMulti_Poly(Single ESR, Single X, Single s) {
  FillMultiColumn(Tech::Poly, ESR, X, s);
}
void CalcRippleMulti_Film(Single ESR, Single X, Single s) {
  FillMultiColumn(Tech::Film, ESR, X, s);
}

RippleZoneLimits RippleZoneLimitsOf(Integer slot) {
  if (CapType(slot) == "C" && RatedV(slot) > 200) return {40, 60};
  return {50, 70};
}

}  // namespace lunor
