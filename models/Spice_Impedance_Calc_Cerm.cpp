// The ceramic chip capacitor: temperature and DC-bias corrections, the capacitance-versus-
// frequency law of the dielectric, and the two-branch equivalent circuit with leakage.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/C0GRange.h"
#include "core/PartTempRange.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/ModelEquations.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Impedance_Sweep.h"
#include "models/Spice_Subs.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr CapLawSets kStableLaws = {{{0, 0, 1.0163}, {-0.0126, 0.0467, 0.9733},
                                     {0, -0.03, 1.09}, {0, 0, 0.88}}};
constexpr CapLawSets kHighKLaws = {{{0, 0, 1.0934}, {-0.111, 0.4616, 0.6142},
                                    {0.045, -0.44, 1.9147}, {0, 0, 0.8391}}};
// Temperature-compensating dielectrics fall 0.5 % per decade from their last decade on.
CapLawSets FlatLaws(int lastDecade) {
  return {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, -0.005, 1 + 0.005 * lastDecade}}};
}

// The temperature correction of one dielectric.
struct DielectricLaw {
  double capFactor = 1;    // on the main capacitance
  double auxFactor = 1;    // on the auxiliary capacitance
  double esrFactor = 1;    // on the minimum ESR
  CapLawSets sets{};
  int lastDecade = 7;
};

// hottest: the upper limit of the part's own normal range, which sets how fast the ESR of a
// temperature-compensating dielectric changes.
DielectricLaw DielectricAt(const std::string& diel, double T, Single capPF, Integer hottest) {
  DielectricLaw law;
  // Class-2 capacitance falls with the square of the distance from 25 °C, to at most 90 %.
  auto squareLaw = [T](double k, double span) {
    const double u = std::fabs(25 - T) * k / span;
    return std::max(1 - u * u, 0.1);
  };
  if (diel == "X8L") {
    law.capFactor = 1 + X8LTempFactor(Pc) / 100.0;
    law.esrFactor = std::pow(5.0, (25 - T) / (T > 25 ? 135.0 : 105.0));
    law.sets = kStableLaws;
  } else if (Like(diel, "X[57]R")) {
    law.capFactor = diel == "X5R" && T >= 25 ? squareLaw(0.375, 60) : squareLaw(0.3742, 100);
    law.esrFactor = std::pow(5.0, (25 - T) / 105);
    law.sets = kStableLaws;
  } else if (diel == "Y5V" || diel == "Z5U") {
    const bool y5v = diel == "Y5V";
    law.capFactor = squareLaw(y5v ? 0.6325 : 0.6782, 60);
    law.esrFactor = y5v ? std::pow(4.0, (25 - T) / 70) : std::pow(3.0, (25 - T) / 65);
    law.sets = kHighKLaws;
    law.lastDecade = 5;
  } else {
    // Temperature-compensating dielectrics: only the main capacitance drifts.
    law.capFactor = 1 + (25 - T) * 2e-05;
    const double tc = hottest == 150 ? 120 : hottest == 200 ? 130 : 100;
    law.esrFactor = std::pow(3.0, (25 - T) / tc);
    law.lastDecade = capPF < 1000 ? 6 : 3;
    law.sets = FlatLaws(law.lastDecade);
    return law;
  }
  law.auxFactor = law.capFactor;
  return law;
}

void ChooseCermRange() {
  const Integer p = Pc;
  if (Fstart == 0 && p == 1) {
    // A plot of C0G parts alone begins at the first one's pair, as that part alone does: no
    // part of it takes the other ceramic parts' range; the others widen it below. (A batch run
    // sweeps every part over the ceramic range.)
    bool c0gOnly = !BatchMode;
    for (Integer q = 1; q <= PieceCount && c0gOnly; ++q) {
      c0gOnly = Like(CapType(q).str(), "[CM]") && SweptOverC0GPair(DielCode(q).str(), PN(q));
    }
    if (c0gOnly) {
      const bool small = C0GTakesLowPair(CapPF(1));
      Fstart = small ? FstartC0GLo : FstartC0GHi;
      Fstop = small ? FstopC0GLo : FstopC0GHi;
    } else {
      Fstart = FstartCer;
      Fstop = FstopCer;
    }
    if (CmdStopFreq != 0 && TouchstoneMode) Fstop = CmdStopFreq;
  }
  if (SweptOverC0GPair(DielCode(p).str(), PN(p)) && PieceCount == 1 && !BatchMode) {
    const bool small = C0GTakesLowPair(CapPF(p));
    Fstart = small ? FstartC0GLo : FstartC0GHi;
    Fstop = small ? FstopC0GLo : FstopC0GHi;
  }
  if (p != 1 || TouchstoneMode || BatchMode) return;

  // Several slots: widen the range so that every part's own range is covered.
  auto widen = [](Single start, Single stop) {
    if (Fstop < stop) Fstop = stop;
    if (Fstart > start) Fstart = start;
  };
  for (Integer q = 1; q <= PieceCount; ++q) {
    // Only a ceramic part's code names its dielectric: a film or tantalum slot may still hold the
    // code of a ceramic part it held before.
    const bool c0g =
        Like(CapType(q).str(), "[CM]") && SweptOverC0GPair(DielCode(q).str(), PN(q));
    if (c0g && C0GTakesLowPair(CapPF(q))) {
      widen(FstartC0GLo, FstopC0GLo);
    } else if (c0g) {
      widen(FstartC0GHi, FstopC0GHi);
    } else if (Like(CapType(q).str(), "[CF]")) {
      widen(FstartCer, FstopCer);
    } else if (CapPF(q) > 1e7 && Fstart < FstartTa) {
      Fstart = FstartTa;
      // A start raised to or past the stop takes the family's stop with it: a sweep never
      // runs backwards.
      if (Fstop <= Fstart) Fstop = FstopTa;
    }
  }
}

// The allowed dissipation and temperature rise: the full TRise up to TRise below the maximum
// temperature, falling linearly to 2 °C at it.
void CermPower(double T) {
  const Integer p = Pc;
  CasePower(p) = TRise / CTT(p);
  if (T >= MaxTemp(p)) {
    PwrAllowed(p) = static_cast<Single>(2.0 / TRise * CasePower(p));
    TRiseAllowed(p) = 2;
  } else if (MaxTemp(p) - TRise >= T) {
    TRiseAllowed(p) = TRise;
    PwrAllowed(p) = CasePower(p);
  } else {
    const double a = 1 - 2.0 / TRise;
    const double b = (T - (MaxTemp(p) - TRise)) / TRise;
    TRiseAllowed(p) = static_cast<Single>((1 - a * b) * TRise);
    PwrAllowed(p) = static_cast<Single>((1 - a * b) * CasePower(p));
  }
}

}  // namespace

Single X8LTempFactor(Integer slot) {
  const double T = TempC(slot);
  const double p = ((((((-2.81433e-11 * T + 4.8665e-09) * T + 4.96701e-08) * T - 2.54918e-05) * T -
                      0.000725886) * T + 0.0324636) * T) - 0.019658;
  return RoundSng(static_cast<Single>(p), 6);
}

CermInputs CermSlotInputs() {
  const Integer p = Pc;
  CermInputs in;
  double C = CapPF(p) / 1e12;
  double Cx = AuxCapPF(p) / 4e11;
  SeedCapPF(p) = CapPF(p);
  const double T = TempC(p);

  // Leakage: a tenth at the maximum temperature, 5 times at -55 °C.
  const double leakFactor = T > 25 ? sweep::HotLeakageFactor(T, MaxTemp(p))
                                   : std::pow(5.0, Log10(static_cast<Single>(25 - T)) / Log10(80));
  LeakRTemp(p) = static_cast<Single>(LeakR(p) * leakFactor);
  CermPower(T);

  const DielectricLaw law = DielectricAt(Diel(p), T, CapPF(p), CeramicPartRange(p).high);
  C *= law.capFactor;
  Cx *= law.auxFactor;
  double R0t = MinESR(p) * law.esrFactor;

  if (CapV20(p) > 1) {
    if (BiasV(p) <= CapV20(p)) {
      const double fB = 1 - 0.2 * BiasV(p) / CapV20(p);
      C *= fB;
      Cx *= fB;
      R0t *= fB;
    } else {
      const double Cb = std::max(BiasRatioFactor() * C, 0.1 * C);
      SeriesR(p) = static_cast<Single>(Cb / C);
      R0t *= Cb / C;
      Cx *= Cb / C;
      C = Cb;
    }
  }

  // The ESR rises on both sides of a corner near the series resonance; C0G parts above the
  // 80 MHz (200 MHz) knee have their corner pulled towards it.
  const double Ltot = ESL(p) * (1.0 + ESL2(p) + ESL3(p));
  const double fr = 1 / (2 * Pi * std::sqrt(Ltot / 1e9 * C));
  const double Fz = CapV20(p) == 1 ? 2e8 : 8e7;
  double F0 = fr;
  double n = 1.5;
  if (Diel(p) == "C0G") {
    n = 1.575;
    if (fr > Fz) {
      const double lz = Log10(static_cast<Single>(Fz));
      F0 = std::pow(10.0, (Log10(static_cast<Single>(fr)) - lz) / 10 + lz);
      n = 1.155;
    }
  }
  ESRTemp(p) = static_cast<Single>(R0t);
  CerAux(p) = static_cast<Single>(1 + std::pow(10.0, -n));
  const double R0 = R0t / CerAux(p);
  ModelAux(p) = static_cast<Single>(R0);
  // Parts above 10 µF are rated at 120 Hz.
  if (CapPF(p) > 1e7) C /= law.sets[1].At(Log10(120));
  PctParm(p) = 100 * MinESR(p);

  in.C = C;
  in.Cx = Cx;
  in.R0 = R0;
  in.n = n;
  in.logF0 = Log10(static_cast<Single>(F0));
  in.laws = law.sets;
  in.lastDecade = law.lastDecade;
  in.esl = ESL(p);
  in.esl2 = ESL2(p);
  in.esl3 = ESL3(p);
  in.rl1 = RL1(p);
  in.rl2 = RL2(p);
  in.useRL = UseRL(p) != 0;
  in.leak = LeakRTemp(p);
  in.extL = ExtL(p);
  in.extR = ExtR(p);
  in.leadESR = LeadESR(p);
  in.T = T;
  in.pieces = std::max<Integer>(PcMultiple(p), 1);
  in.pwrAllowed = PwrAllowed(p);
  in.biasV = BiasV(p);
  in.ratedV = RatedV(p);
  in.acSource = ACROn != 0;
  in.acSrcR = ACSrcR(p);
  return in;
}

ModelPoint CermPointAt(const CermInputs& in, const SweepPoint& pt, bool pastResonance) {
  const Single x = pt.x;
  const Single f = pt.f;
  const CapLaw& capLaw = in.laws[pt.decade >= in.lastDecade ? 3
                                 : pt.decade >= 3          ? 2
                                 : pt.decade >= 2          ? 1
                                                           : 0];
  const Integer N = in.pieces;
  ModelPoint v;
  const double w = 2 * Pi * f;
  const double Cf = capLaw.At(x) * in.C;
  const double Xc = -1 / (w * Cf);
  const double XL = w * in.esl / 1e9;

  // Main branch: Rf, the RL sections, 95 % of the ESL and C(f).
  double e = std::fabs(in.logF0 - x) - in.n;
  Single R1 = 0, X1 = 0, R2 = 0, X2 = 0;
  double Rf = 0;
  if (in.useRL) {
    if (pastResonance) e = -in.n;
    Rf = (std::pow(10.0, e) + 1) * in.R0;
    sweep::ParallelRL(in.rl1 * in.R0, in.esl2 * XL, R1, X1);
    sweep::ParallelRL(in.rl2 * in.R0, in.esl3 * XL, R2, X2);
  } else {
    Rf = std::pow(10.0, e) * in.R0 + in.R0;
  }
  v.rf = static_cast<Single>(Rf);
  const double Xs = X1 + X2 + 0.95 * XL + Xc;
  const double Rs = Rf + R1 + R2;
  const double XLtot = X1 + X2 + XL;
  if (XLtot > 0) v.lAct = static_cast<Single>(XLtot / w);

  // Main branch, auxiliary branch (100 Rf with Cx) and leakage in parallel.
  Single g = 0, b = 0, angle = 0;
  InvertComplex(static_cast<Single>(Rs), static_cast<Single>(Xs), g, b, angle);
  double G = g + 1 / in.leak;
  double B = b;
  double auxMag = 0;  // |Z| of the auxiliary branch; 0: no such branch
  if (in.Cx > 0) {
    const double Xa = -1 / (w * in.Cx);
    InvertComplex(static_cast<Single>(100 * Rf), static_cast<Single>(Xa), g, b, angle);
    G += g;
    B += b;
    auxMag = std::hypot(100 * Rf, Xa);
  }
  Single R = 0, X = 0;
  InvertComplex(static_cast<Single>(G), static_cast<Single>(B), R, X, angle);

  // Outside the pieces: the rest of the ESL, the user's R and L, the leads.
  X = static_cast<Single>(X + 0.05 * XL);
  if (in.extL > 0 || in.extR > 0) {
    X = static_cast<Single>(X + w * in.extL);
    R += in.extR;
  }
  if (in.leadESR > 0) R = static_cast<Single>(R + ((in.T - 25) * 0.004 + 1) * in.leadESR);
  v.df = std::fabs(R / X);

  R /= N;
  X /= N;
  v.R = R;
  v.X = X;
  v.zMag = Magnitude(R, X);
  v.cAct = static_cast<Single>(N * Cf);
  if (X < 0) {
    v.cMeas = ReactanceToCL(X, f);
  } else {
    v.lMeas = ReactanceToCL(X, f);
  }

  // Current and voltage limits: the allowed power, then the rated voltage over the bias, then
  // the power a source resistance lets through; plus the branch currents.
  const double absXc = std::fabs(Xc);
  double I = std::sqrt(N * static_cast<double>(in.pwrAllowed) / R);
  double Vp = absXc * I * sweep::kSqrt2;
  if (in.biasV + Vp > in.ratedV) {
    Vp = std::max(static_cast<double>(in.ratedV) - in.biasV, 0.0);
    I = Vp / absXc / sweep::kSqrt2;
  }
  if (in.acSource) {
    const double cAct = v.cAct;
    double P = Vp * Vp * 2 * cAct * f;
    const double Rt = static_cast<double>(R) + in.acSrcR + in.leadESR + in.extR;
    const double allowed = N * static_cast<double>(in.pwrAllowed);
    if (P * R / Rt > allowed) {
      P = allowed / R * Rt;
      const double u = P / f / cAct / 2;
      Vp = u > 0 ? std::sqrt(u) : 0;
      I = Vp / absXc / sweep::kSqrt2;
    }
  }
  const double Vc = std::hypot(Rs, Xs) * I;
  I += (auxMag > 0 ? Vc / auxMag : 0) + Vc / in.leak;
  v.iMax = static_cast<Single>(I);
  v.vMax = static_cast<Single>(I * v.zMag);
  return v;
}

void CalcCerm() {
  const Integer p = Pc;
  ChooseCermRange();
  const sweep::Decades grid = sweep::GridDecades(true);
  const CermInputs in = CermSlotInputs();
  bool captured = false;
  int decade = grid.dStart;

  const Integer points = sweep::ForEachGridPoint(
      grid, [&](int d) { decade = d; },
      [&](Integer i, Single x) {
        const Single f = sweep::GridFrequency(x);
        Freq(i) = f;
        // The top end of the last decade lies in the next decade and takes its coefficient
        // set, so a frequency has one value whether the sweep ends there or goes on.
        sweep::StorePointValues(p, i, CermPointAt(in, {x, f, DecadeLiesIn(x, decade)}, captured));
        sweep::FinishPoint(i, 1, captured);
      });

  sweep::CloseSweep(points, captured);
  if (CalculatingEverything()) {
    SetLogAxisLimits();
    CalcPulseResponse();
  }
  if (!BatchMode && !NetListMode) sweep::ShowGraphAfterSweep();
}

}  // namespace lunor
