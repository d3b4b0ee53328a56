// The surface-mount film capacitor: capacitance and loss corrected by dielectric polynomials,
// voltage derating at high temperature, and a main branch with an ESR dip plus an auxiliary RC
// branch, both shunted by the leakage resistance.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/SpiceMain.h"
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

// A polynomial in T, highest power first, evaluated in double precision and kept to six decimals.
Single Factor(std::initializer_list<double> coefficients, double T) {
  double r = 0;
  for (double c : coefficients) r = r * T + c;
  return RoundSng(static_cast<Single>(r), 6);
}

double SlotTemp(Integer slot) { return TempC(slot); }

using FactorFn = Single (*)(Integer);
struct FilmFactors {
  FactorFn cap;
  FactorFn loss;
};

// "PEN", "PET" and "PPS" have their own polynomials; paper and anything else the standard ones.
FilmFactors FactorsOf(const std::string& diel) {
  if (diel == "PEN") return {FilmCapTempFactor_PEN, FilmLossTempFactor_PEN};
  if (diel == "PET") return {FilmCapTempFactor_PET, FilmLossTempFactor_PET};
  if (diel == "PPS") return {FilmCapTempFactor_PPS, FilmLossTempFactor_PPS};
  return {FilmCapTempFactor_Std, FilmLossTempFactor_Std};
}

// The AC voltage (rms) a film of this rating allows below 500 Hz. Ratings between those of the
// table take the straight line between their neighbours; below 50 V and above 1000 V the ratio
// of the nearest rating holds.
double FilmAcRating(Single ratedV, const std::string& pn) {
  struct Row {
    double rated, ac;
  };
  static constexpr Row kRows[] = {{50, 30},   {63, 40},   {100, 63},  {160, 100},
                                  {250, 160}, {400, 200}, {630, 300}, {1000, 350}};
  if (ratedV == 630 && Like(pn, "YB*")) return 220;
  const Row* hi = std::find_if(std::begin(kRows), std::end(kRows),
                               [ratedV](const Row& r) { return r.rated >= ratedV; });
  if (hi == std::begin(kRows)) return ratedV * hi->ac / hi->rated;
  if (hi == std::end(kRows)) return ratedV * kRows[7].ac / kRows[7].rated;
  if (hi->rated == ratedV) return hi->ac;
  const Row* lo = hi - 1;
  return lo->ac + (ratedV - lo->rated) * (hi->ac - lo->ac) / (hi->rated - lo->rated);
}

// 1 / (r + jx) as conductance and susceptance.
void Admittance(double r, double x, double& g, double& b) {
  Single gs = 0, bs = 0, angle = 0;
  InvertComplex(static_cast<Single>(r), static_cast<Single>(x), gs, bs, angle);
  g = gs;
  b = bs;
}

}  // namespace

Single FilmCapTempFactor_Std(Integer slot) {
  return Factor({-3.91434e-11, -3.33299e-08, 5.90683e-06, -0.0011896, 1.021702}, SlotTemp(slot));
}
Single FilmCapTempFactor_PEN(Integer slot) {
  return Factor({3.04088e-08, -2.33297e-06, 0.000204878, 0.996592358}, SlotTemp(slot));
}
Single FilmCapTempFactor_PET(Integer slot) {
  return Factor({-1.58036e-11, 3.29659e-09, 7.06003e-10, -1.62357e-05, 0.000559531, 0.994821},
                SlotTemp(slot));
}
Single FilmCapTempFactor_PPS(Integer slot) {
  const double T = SlotTemp(slot);
  if (T <= 125) {
    return Factor({2.42508e-12, -2.4539e-10, -6.41539e-09, 7.47453e-07, -6.90795e-05, 1.0}, T);
  }
  return Factor({-1.64256e-08, -4.37247e-06, 0.00279171, 0.75605}, T);
}
Single FilmLossTempFactor_Std(Integer slot) {
  return Factor({4.49721e-10, -3.50945e-08, -1.275e-05, 0.00206425, -0.109351, 2.467496},
                SlotTemp(slot));
}
Single FilmLossTempFactor_PEN(Integer slot) {
  const double T = SlotTemp(slot);
  if (T <= 125) {
    return Factor(
        {9.38659e-11, -2.97723e-08, 2.36423e-06, 7.68187e-05, -0.00871109, 1.129044}, T);
  }
  return Factor({1.15208e-06, -0.000716721, 0.164562, -16.518, 613.4989405}, T);
}
Single FilmLossTempFactor_PET(Integer slot) {
  const double T = SlotTemp(slot);
  if (T <= 100) {
    return Factor({9.20418e-12, -8.73248e-10, -4.53524e-08, 8.75913e-06, -0.000100845,
                   -0.0363403, 1.706533},
                  T);
  }
  return Factor({-2.05183e-07, 0.000163318, -0.0437778, 4.84589, -187.851057}, T);
}
Single FilmLossTempFactor_PPS(Integer slot) {
  const double T = SlotTemp(slot);
  if (T <= 110) {
    return Factor(
        {6.17799e-10, -4.4777e-08, -1.51538e-06, 0.000105375, -0.00735968, 1.15532}, T);
  }
  return Factor({-3.42399e-07, 0.000250506, -0.0726584, 10.4337, -741.111, 20823.5548}, T);
}

Single FilmCapTempFactor(Integer slot) { return FactorsOf(Diel(slot)).cap(slot); }
Single FilmLossTempFactor(Integer slot) { return FactorsOf(Diel(slot)).loss(slot); }

FilmInputs FilmSlotInputs() {
  const Integer p = Pc;
  FilmInputs in;
  in.auxC = AuxCapPF(p) / 1e12;
  SeedLeakR(p) = LeakR(p);
  const double cNom = CapPF(p) / 1e12;
  const double T = TempC(p);
  const std::string& diel = Diel(p);

  // The film's own allowed rise sets its power; the user's power rise stays as it is.
  const Single rise = FilmAllowedTempRise();
  TRiseAllowed(p) = rise;
  PwrAllowed(p) = rise / CTT(p);
  CasePower(p) = PwrAllowed(p);

  const double kD = FilmDerating(diel, T, rise);
  const Single vac = static_cast<Single>(FilmAcRating(RatedV(p), PN(p)) * sweep::kSqrt2 * kD);
  const Single vr = static_cast<Single>(RatedV(p) * kD);
  if (BiasV(p) > vr) {
    if (MultiPlotMode == kMultiTemps) {
      for (Integer q = 1; q <= PieceCount; ++q) BiasV(q) = vr;
    } else {
      BiasV(p) = vr;
    }
  }
  // From 500 Hz on the AC voltage is at most half the rating (the 250 V YB parts: 150 V).
  in.vacPeak = vac;
  in.vacPeak500 = vac;
  if (RatedV(p) == 250 && Like(PN(p), "YB*")) {
    in.vacPeak500 = static_cast<Single>(150 * sweep::kSqrt2);
  } else {
    const Single half = static_cast<Single>(0.5 * sweep::kSqrt2 * RatedV(p));
    if (half < vac) in.vacPeak500 = half;
  }

  // Leakage: a tenth at the maximum temperature, twice at -75 °C.
  const double leakFactor = T > 25 ? sweep::HotLeakageFactor(T, MaxTemp(p))
                                   : std::pow(2.0, Log10(static_cast<Single>(25 - T)) / 2.0);
  LeakRTemp(p) = static_cast<Single>(leakFactor * LeakR(p));

  const FilmFactors factors = FactorsOf(diel);
  const Single kCap = factors.cap(p);
  const Single kLoss = factors.loss(p);
  const Integer ambient = TempC(p);
  TempC(p) = CInt(T + TRiseAllowed(p));
  const Single kLossHot = factors.loss(p);
  TempC(p) = ambient;
  FilmTempOver(p) = CBool(kLossHot > kLoss);

  const Single esr = static_cast<Single>(kLoss * MinESR(p));
  in.cFilm = kCap * cNom;
  ESRTemp(p) = esr;
  ModelAux(p) = esr;
  in.esr = esr;
  // Paper films lose 2.5 % of their capacitance per decade.
  in.dk = Like(PN(p), "UEK*") ? 0.025 : 0;
  in.nodeHi = FreqNodeHi(p);
  in.nodeLo = FreqNodeLo(p);
  in.leak = LeakRTemp(p);
  in.esl = ESL(p);
  in.extL = ExtL(p);
  in.extR = ExtR(p);
  in.leadESR = LeadESR(p);
  in.pieces = std::max<Integer>(PcMultiple(p), 1);
  in.pwrAllowed = PwrAllowed(p);
  in.biasV = BiasV(p);
  in.acSource = ACROn != 0;
  in.acSrcR = ACSrcR(p);
  return in;
}

ModelPoint FilmPointAt(const FilmInputs& in, const SweepPoint& pt) {
  const Single x = pt.x;
  const Single f = pt.f;
  const Integer N = in.pieces;
  ModelPoint v;
  const double w = 2 * Pi * f;

  const double Cf = (1 - (x - 3) * in.dk) * in.cFilm;
  const double Xc = -1 / (w * Cf);
  const double XL = w * in.esl / 1e9;
  const double X1 = 0.95 * XL + Xc;
  // The ESR is lowest at 10^nodeHi Hz and rises tenfold per decade once nodeLo decades away.
  const double norm = std::pow(10.0, -in.nodeLo) + 1;
  double R1 = (std::pow(10.0, std::fabs(in.nodeHi - x) - in.nodeLo) + 1) * in.esr / norm;
  if (x < 5) R1 *= std::pow(0.6, 5 - x);
  v.rf = static_cast<Single>(R1);

  double G = 0, Bs = 0;
  Admittance(R1, X1, G, Bs);
  const double Ra = 100 * R1;
  v.rAux = static_cast<Single>(Ra);
  double auxMag = 0;  // |Z| of the auxiliary branch; 0: no such branch
  if (in.auxC > 0) {
    const double Xa = -1 / (w * in.auxC);
    double g2 = 0, b2 = 0;
    Admittance(Ra, Xa, g2, b2);
    G += g2;
    Bs += b2;
    auxMag = std::hypot(Ra, Xa);
  }
  G += 1 / in.leak;
  Single R = 0, X = 0, angle = 0;
  InvertComplex(static_cast<Single>(G), static_cast<Single>(Bs), R, X, angle);
  X = static_cast<Single>(X + 0.05 * XL + w * in.extL);
  R = R + in.extR + in.leadESR;
  v.df = std::fabs(R / X);

  const Single Rt = R / N;
  const Single Xt = X / N;
  v.R = Rt;
  v.X = Xt;
  v.zMag = Magnitude(Rt, Xt);
  v.cAct = static_cast<Single>(N * Cf);
  v.lAct = static_cast<Single>(in.esl / 1e9 / N);
  v.cMeas = Xt < 0 ? ReactanceToCL(Xt, f) : 0.0f;
  v.lMeas = Xt > 0 ? ReactanceToCL(Xt, f) : 0.0f;

  // Ripple limits: the allowed power, then the AC voltage rating over the bias.
  const Single vac = f >= 500 ? in.vacPeak500 : in.vacPeak;
  const double allowed = N * static_cast<double>(in.pwrAllowed);
  double I = std::sqrt(allowed / Rt);
  double V = I * v.zMag;
  if (in.biasV > vac) {
    V = 0;
    I = 0;
  } else if (static_cast<Single>(in.biasV + sweep::kSqrt2 * V) > vac) {
    V = std::max((static_cast<double>(vac) - in.biasV) / sweep::kSqrt2, 0.0);
    I = V / v.zMag;
  }
  if (in.acSource) {
    const double cAct = v.cAct;
    const double Rs = static_cast<double>(Rt) + in.acSrcR + in.leadESR + in.extR;
    double P = Rt / Rs * 2 * cAct * V * V * f;
    if (P > allowed) {
      P = allowed / Rt * Rs;
      const double u = P / f / cAct / 2;
      V = u > 0 ? std::sqrt(u) : 0;
      I = V / std::fabs(Xc) / sweep::kSqrt2;
    }
  }
  // The current of the auxiliary branch and the leakage at the main branch's voltage.
  const double V1 = std::hypot(R1, X1) * I;
  I += (auxMag > 0 ? V1 / auxMag : 0) + V1 / in.leak;
  V = I * v.zMag;
  v.iMax = static_cast<Single>(I);
  v.vMax = static_cast<Single>(V);
  return v;
}

void CalcFilm() {
  const Integer p = Pc;
  if (Fstart == 0 && p == 1) {
    Fstart = FstartFilm;
    Fstop = FstopFilm;
  }
  const sweep::Decades grid = sweep::GridDecades(false);
  const FilmInputs in = FilmSlotInputs();
  sweep::RestartVoltageMaximum();
  bool captured = false;

  const Integer points = sweep::ForEachGridPoint(
      grid, [](int) {},
      [&](Integer i, Single x) {
        const Single f = sweep::GridFrequency(x);
        Freq(i) = f;
        const ModelPoint v = FilmPointAt(in, {x, f, 0});
        PctParm(p) = v.rAux;
        sweep::StorePointValues(p, i, v);
        // Only the final limit enters the running minimum, so that the combined limit is the
        // smallest limit of the slots whatever their order.
        sweep::FinishPoint(i, 0, captured);
      });

  sweep::CloseSweep(points, captured);
  if (CalculatingEverything()) {
    SetLogAxisLimits();
    CalcPulseResponse();
  }
  if (!BatchMode) sweep::ShowGraphAfterSweep();
}

}  // namespace lunor
