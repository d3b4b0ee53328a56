// The tantalum and aluminium electrolytic: temperature-corrected ESR, series and leakage
// resistances, an RC ladder whose resistances follow a frequency law, an optional RL network,
// the series inductance and the user's external R and L.
#include <algorithm>
#include <cmath>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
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

void CalcTant() {
  const Integer p = Pc;
  if (Fstart == 0 && Fstop == 0) {
    Fstart = FstartTa;
    Fstop = FstopTa;
    if (CmdStopFreq != 0 && BatchMode) Fstop = CmdStopFreq;
  }
  const sweep::Decades grid = sweep::GridDecades(false);
  if (SeedCapPF(p) == 0) SeedCapPF(p) = CapPF(p);

  const double T = TempC(p);
  const Integer N = std::max<Integer>(PcMultiple(p), 1);
  const int stages = NumRC(p);

  ESRTemp(p) = EsrTempFactor(PN(p), T) * MinESR(p);
  ModelAux(p) = ESRTemp(p);
  LadderAux(p) = static_cast<Single>(((T - 20) * 0.004 + 1.0) * SeriesR(p));
  const double kL = T >= 25 ? std::pow(10.0, (T - 25) / 100) : std::pow(2.0, (25 - T) / 100);
  LeakRTemp(p) = static_cast<Single>(kL * LeakR(p));
  LeakRTemp(p) = static_cast<Single>(Val(Format(LeakRTemp(p), "0.000E+00")));  // 4 digits
  TantPower(T);

  // The ladder's stages hold 1/2, 1/4, ... of C_L, together the rated capacitance at T.
  const Single kC = static_cast<Single>(T * 1.52778e-06 * T + T * 0.00117083 + 0.969774);
  const Single ladderC =
      static_cast<Single>(CapPF(p) / (1 - std::pow(2.0, -stages)) / 1e12 * kC);
  TaLadderC = ladderC;
  const double vRev = RatedV(p) * -0.05;
  sweep::RestartVoltageMaximum();

  const double esrT = ESRTemp(p);
  const double leak = LeakRTemp(p);
  const double ladderR = LadderAux(p);
  bool captured = false;

  const Integer points = sweep::ForEachGridPoint(
      grid, [](int) {},
      [&](Integer i, Single x) {
        const Single f = NetListMode ? FixedFreq : sweep::GridFrequency(x);
        Freq(i) = f;
        const double w = 2 * Pi * f;
        const double Xc = -1 / (ladderC * w);

        // Series inductance and the RL network.
        Single rRL = 0, xRL = 0;
        if (UseRL(p)) {
          Single r = 0, xs = 0;
          sweep::ParallelRL(RL2(p), w * ESL3(p) * 1e-9, r, xs);
          rRL += r;
          xRL += xs;
          sweep::ParallelRL(RL1(p), w * ESL2(p) * 1e-9, r, xs);
          rRL += r;
          xRL += xs;
        }
        const Single XL = static_cast<Single>(xRL + w * ESL(p) / 1e9);
        LActCurve(p, i) = static_cast<Single>(ExtL(p) / N + XL / w);

        // The ladder: stage k is Rf x RCMult(k) with a capacitor of reactance 2^(k+1) Xc.
        const double Rf =
            esrT * (std::pow(10.0, x - FreqNodeHi(p)) + std::pow(10.0, FreqNodeLo(p) - x)) * 0.9 +
            esrT;
        RfCurve(p, i) = static_cast<Single>(Rf);
        Single R = static_cast<Single>(Rf * RCMult(p, 0));
        Single X = static_cast<Single>(2 * Xc);
        Single G = 0, B = 0, angle = 0;
        for (int k = 1; k < stages; ++k) {
          InvertComplex(R, X, G, B, angle);
          B = static_cast<Single>(B - 1 / (std::ldexp(1.0, k + 1) * Xc));
          InvertComplex(G, B, R, X, angle);
          R = static_cast<Single>(R + Rf * RCMult(p, k));
        }
        R = static_cast<Single>(R + ladderR + Rf);
        InvertComplex(R, X, G, B, angle);
        G = static_cast<Single>(G + 1 / leak);
        InvertComplex(G, B, R, X, angle);

        CActCurve(p, i) = N * ReactanceToCL(X, f);
        const Single Xm = XL + X;
        if (std::fabs(X) > XL) {
          CMeasCurve(p, i) = N * ReactanceToCL(Xm, f);
          LMeasCurve(p, i) = 0;
        } else {
          CMeasCurve(p, i) = 0;
          LMeasCurve(p, i) = ReactanceToCL(Xm, f) / N;
        }

        const Single Xt = static_cast<Single>((XL + X + w * ExtL(p)) / N);
        const Single Rt = (rRL + R + ExtR(p)) / N;
        sweep::StorePointImpedance(p, i, Rt, Xt);

        // Ripple limits: the allowed power, then the rated voltage over the bias, then at most
        // 5 % of the rating in reverse.
        const double z = ZMag(p, i);
        double I = std::sqrt(N * static_cast<double>(PwrAllowed(p)) / Rt);
        double V = I * z;
        if (static_cast<Single>(BiasV(p) + sweep::kSqrt2 * V) > RatedV(p)) {
          V = (static_cast<double>(RatedV(p)) - BiasV(p)) / sweep::kSqrt2;
          I = V / z;
        }
        if (static_cast<Single>(BiasV(p) - sweep::kSqrt2 * V) < vRev) {
          V = (BiasV(p) - vRev) / sweep::kSqrt2;
          I = V / z;
        }
        ImaxCurve(p, i) = static_cast<Single>(I);
        VmaxCurve(p, i) = static_cast<Single>(V);
        sweep::KeepVmaxRunningMin(i, VmaxCurve(p, i));

        if (!captured && !NetListMode && XCurve(p, i) >= 0 && i > 1) {
          const Single t = InterpolateResonance(i);
          ImaxAtSR(p) = sweep::Interpolated(ImaxCurve, i, t);
          ESLatSR(p) = static_cast<Single>(sweep::Interpolated(LMeasCurve, i, t) * 1e9);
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
