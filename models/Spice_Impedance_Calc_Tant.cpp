// The tantalum and aluminium electrolytic: temperature-corrected ESR, series and leakage
// resistances, an RC ladder whose resistances follow a frequency law, an optional RL network,
// the series inductance and the user's external R and L.
#include <algorithm>
#include <cmath>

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

// ESR relative to 25 °C: polymer parts follow one gentle law; MnO2 and aluminium parts two.
Single EsrTempFactor(const std::string& pn, double T) {
  if (Like(pn, "J35*") || Like(pn, "W8[34]*")) {
    return static_cast<Single>(std::pow(1.3, (25 - T) / 100));
  }
  if (T < 25) return static_cast<Single>(std::pow(2.7, (25 - T) / 100));
  const double u = T - 20;
  return static_cast<Single>(std::pow(10.0, 0.00010527 * u * u - 0.015703 * u));
}

// The allowed dissipation and temperature rise. CasePower already holds the case's power at
// the user's rise TRise, so the power is taken as it is: the full rise up to TRise below the
// maximum temperature, then falling linearly to 2 °C at it.
void TantPower(double T) {
  const Integer p = Pc;
  double power = CasePower(p);
  if (T >= MaxTemp(p)) {
    power = 2.0 / TRise * power;
    TRiseAllowed(p) = 2;
  } else if (static_cast<Single>(MaxTemp(p) - TRise) >= T) {
    TRiseAllowed(p) = TRise;
  } else {
    TRiseAllowed(p) = static_cast<Single>((MaxTemp(p) - T) / TRise * (TRise - 2) + 2);
    power = TRiseAllowed(p) * power / TRise;
  }
  PwrAllowed(p) = static_cast<Single>(power);
}

}  // namespace

TantInputs TantSlotInputs() {
  const Integer p = Pc;
  TantInputs in;
  if (SeedCapPF(p) == 0) SeedCapPF(p) = CapPF(p);
  const double T = TempC(p);
  in.stages = NumRC(p);

  ESRTemp(p) = EsrTempFactor(PN(p), T) * MinESR(p);
  ModelAux(p) = ESRTemp(p);
  LadderAux(p) = static_cast<Single>(((T - 20) * 0.004 + 1.0) * SeriesR(p));
  const double kL = T >= 25 ? std::pow(10.0, (T - 25) / 100) : std::pow(2.0, (25 - T) / 100);
  LeakRTemp(p) = static_cast<Single>(kL * LeakR(p));
  LeakRTemp(p) = static_cast<Single>(Val(Format(LeakRTemp(p), "0.000E+00")));  // 4 digits
  TantPower(T);

  // The ladder's stages hold 1/2, 1/4, ... of C_L, together the rated capacitance at T.
  const Single kC = static_cast<Single>(T * 1.52778e-06 * T + T * 0.00117083 + 0.969774);
  in.ladderC = static_cast<Single>(CapPF(p) / (1 - std::pow(2.0, -in.stages)) / 1e12 * kC);
  TaLadderC = in.ladderC;
  in.vReverse = RatedV(p) * -0.05;

  for (int k = 0; k < 10; ++k) in.rcMult[k] = RCMult(p, k);
  in.esrT = ESRTemp(p);
  in.nodeHi = FreqNodeHi(p);
  in.nodeLo = FreqNodeLo(p);
  in.ladderR = LadderAux(p);
  in.leak = LeakRTemp(p);
  in.useRL = UseRL(p) != 0;
  in.rl1 = RL1(p);
  in.rl2 = RL2(p);
  in.esl = ESL(p);
  in.esl2 = ESL2(p);
  in.esl3 = ESL3(p);
  in.extL = ExtL(p);
  in.extR = ExtR(p);
  in.pieces = std::max<Integer>(PcMultiple(p), 1);
  in.pwrAllowed = PwrAllowed(p);
  in.biasV = BiasV(p);
  in.ratedV = RatedV(p);
  return in;
}

ModelPoint TantPointAt(const TantInputs& in, const SweepPoint& pt) {
  const Single x = pt.x;
  const Single f = pt.f;
  const Integer N = in.pieces;
  ModelPoint v;
  const double w = 2 * Pi * f;
  const double Xc = -1 / (in.ladderC * w);

  // Series inductance and the RL network.
  Single rRL = 0, xRL = 0;
  if (in.useRL) {
    Single r = 0, xs = 0;
    sweep::ParallelRL(in.rl2, w * in.esl3 * 1e-9, r, xs);
    rRL += r;
    xRL += xs;
    sweep::ParallelRL(in.rl1, w * in.esl2 * 1e-9, r, xs);
    rRL += r;
    xRL += xs;
  }
  const Single XL = static_cast<Single>(xRL + w * in.esl / 1e9);
  v.lAct = static_cast<Single>(in.extL / N + XL / w);

  // The ladder: stage k is Rf x rcMult(k) with a capacitor of reactance 2^(k+1) Xc.
  const double Rf =
      in.esrT * (std::pow(10.0, x - in.nodeHi) + std::pow(10.0, in.nodeLo - x)) * 0.9 + in.esrT;
  v.rf = static_cast<Single>(Rf);
  Single R = static_cast<Single>(Rf * in.rcMult[0]);
  Single X = static_cast<Single>(2 * Xc);
  Single G = 0, B = 0, angle = 0;
  for (int k = 1; k < in.stages; ++k) {
    InvertComplex(R, X, G, B, angle);
    B = static_cast<Single>(B - 1 / (std::ldexp(1.0, k + 1) * Xc));
    InvertComplex(G, B, R, X, angle);
    R = static_cast<Single>(R + Rf * in.rcMult[k]);
  }
  R = static_cast<Single>(R + in.ladderR + Rf);
  InvertComplex(R, X, G, B, angle);
  G = static_cast<Single>(G + 1 / in.leak);
  InvertComplex(G, B, R, X, angle);

  v.cAct = N * ReactanceToCL(X, f);
  const Single Xm = XL + X;
  if (std::fabs(X) > XL) {
    v.cMeas = N * ReactanceToCL(Xm, f);
  } else {
    v.lMeas = ReactanceToCL(Xm, f) / N;
  }

  const Single Xt = static_cast<Single>((XL + X + w * in.extL) / N);
  const Single Rt = (rRL + R + in.extR) / N;
  v.R = Rt;
  v.X = Xt;
  v.zMag = Magnitude(Rt, Xt);

  // Ripple limits: the allowed power, then the rated voltage over the bias (none left at a bias
  // at or above the rating), then at most 5 % of the rating in reverse.
  const double z = v.zMag;
  double I = std::sqrt(N * static_cast<double>(in.pwrAllowed) / Rt);
  double V = I * z;
  if (static_cast<Single>(in.biasV + sweep::kSqrt2 * V) > in.ratedV) {
    V = std::max(static_cast<double>(in.ratedV) - in.biasV, 0.0) / sweep::kSqrt2;
    I = V / z;
  }
  if (static_cast<Single>(in.biasV - sweep::kSqrt2 * V) < in.vReverse) {
    V = (in.biasV - in.vReverse) / sweep::kSqrt2;
    I = V / z;
  }
  v.iMax = static_cast<Single>(I);
  v.vMax = static_cast<Single>(V);
  return v;
}

void CalcTant() {
  const Integer p = Pc;
  if (Fstart == 0 && Fstop == 0) {
    Fstart = FstartTa;
    Fstop = FstopTa;
    if (CmdStopFreq != 0 && BatchMode) Fstop = CmdStopFreq;
  }
  const sweep::Decades grid = sweep::GridDecades(false);
  const TantInputs in = TantSlotInputs();
  sweep::RestartVoltageMaximum();
  bool captured = false;

  const Integer points = sweep::ForEachGridPoint(
      grid, [](int) {},
      [&](Integer i, Single x) {
        const Single f = NetListMode ? FixedFreq : sweep::GridFrequency(x);
        Freq(i) = f;
        sweep::StorePointValues(p, i, TantPointAt(in, {x, f, 0}));
        sweep::KeepVmaxRunningMin(i, VmaxCurve(p, i));

        if (!captured && !NetListMode && XCurve(p, i) >= 0 && i > 1) {
          const Single t = InterpolateResonance(i);
          ImaxAtSR(p) = sweep::Interpolated(ImaxCurve, i, t);
          // The part's own series inductance there: the measured inductance is 0 on the
          // capacitive side and only starts to grow at the crossing.
          ESLatSR(p) = static_cast<Single>(sweep::Interpolated(LActCurve, i, t) * 1e9);
          CatSR(p) = CActCurve(p, i - 1);
          ZatSR(p) = sweep::Interpolated(EsrCurve, i, t);
          captured = true;
        }
        sweep::PointTail(i);
      });

  sweep::CloseSweep(points, captured);
  if (!BatchMode) {
    SetLogAxisLimits();
    CalcPulseResponse();
    sweep::TakeGraphHelpId();
  }
}

}  // namespace lunor
