/*
 * Turns catalogue records of ceramic, tantalum or aluminium, and film capacitors into impedance
 * curves. A FromRecord method decodes one record into plain inputs, an evaluator such as CeramicAt
 * combines these with one frequency, and RunSweep calls the evaluator from low to high frequency,
 * collecting the points, the resonance and the smallest magnitude. Inputs hold pF and nH, which
 * the evaluators scale to F and H. The evaluators keep no state; the one thing carried between
 * points is RunSweep's crossing flag, which the ceramic law needs.
 */
#include "data/gen/ModelCheck.h"

#include "data/gen/Tables.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>

namespace lunor::catgen {

namespace {

using Cx = std::complex<double>;
constexpr double kPi = 3.14159265358979;
constexpr double kT = 25;  // the temperature every check is made at

std::string Trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Four significant digits, as the slot keeps its leakage resistance.
double FourDigits(double v) {
  // Zero and negative values go back as they are, since the logarithm below needs a positive one.
  // 123456 gives e = 2 and comes out as 123500.
  if (v <= 0) return v;
  double e = std::floor(std::log10(v)) - 3;
  return std::round(v / std::pow(10.0, e)) * std::pow(10.0, e);
}

// Horner's scheme, highest power first: {2, 3, 4} at t = 10 runs 2, 23, 234.
double Poly(const std::vector<double>& highFirst, double t) {
  double v = 0;
  for (double c : highFirst) v = v * t + c;
  return v;
}

// The film temperature factors (capacitance, loss) of one dielectric at T.
void FilmFactors(const std::string& diel, double t, double& kCap, double& kLoss) {
  // A name other than PEN, PET or PPS falls through to the last branch and gets the paper curves.
  // FilmAt asks at kT = 25, so it uses the lower of the split fits.
  if (diel == "PEN") {
    kCap = Poly({3.04088e-08, -2.33297e-06, 0.000204878, 0.996592358}, t);
    kLoss =
        t <= 125
            ? Poly({9.38659e-11, -2.97723e-08, 2.36423e-06, 7.68187e-05, -0.00871109, 1.129044}, t)
            : Poly({1.15208e-06, -0.000716721, 0.164562, -16.518, 613.4989405}, t);
  } else if (diel == "PET") {
    kCap = Poly({-1.58036e-11, 3.29659e-09, 7.06003e-10, -1.62357e-05, 0.000559531, 0.994821}, t);
    kLoss = t <= 100 ? Poly({9.20418e-12, -8.73248e-10, -4.53524e-08, 8.75913e-06, -0.000100845,
                             -0.0363403, 1.706533},
                            t)
                     : Poly({-2.05183e-07, 0.000163318, -0.0437778, 4.84589, -187.851057}, t);
  } else if (diel == "PPS") {
    kCap = t <= 125
               ? Poly({2.42508e-12, -2.4539e-10, -6.41539e-09, 7.47453e-07, -6.90795e-05, 1.0}, t)
               : Poly({-1.64256e-08, -4.37247e-06, 0.00279171, 0.75605}, t);
    kLoss =
        t <= 110
            ? Poly({6.17799e-10, -4.4777e-08, -1.51538e-06, 0.000105375, -0.00735968, 1.15532}, t)
            : Poly({-3.42399e-07, 0.000250506, -0.0726584, 10.4337, -741.111, 20823.5548}, t);
  } else {
    kCap = Poly({-3.91434e-11, -3.33299e-08, 5.90683e-06, -0.0011896, 1.021702}, t);
    kLoss = Poly({4.49721e-10, -3.50945e-08, -1.275e-05, 0.00206425, -0.109351, 2.467496}, t);
  }
}

struct CoefSet {
  double a, b, c;
};

}  // namespace

// ---------------------------------------------------------------- ceramic

CeramicInputs CeramicInputs::FromRecord(const CermDataRecord& rec, const std::string& diel) {
  CeramicInputs in;
  in.capPF = CapFromCode(rec.CapCodeNum);
  in.auxCapPF = rec.AuxCapVal / 2;
  in.minESR = rec.MinESRVal;
  in.esl = rec.ESLVal;
  in.capV20 = rec.CapV20Val;
  in.leadESR = rec.LeadESRVal;
  // Resistance times capacitance is held at 1000 seconds up to a ceiling of 1e11 ohm: 100 nF gives
  // 1e10, while 1 nF would give 1e12 and is limited.
  in.leakR = FourDigits(std::min(1000 / in.capPF * 1e12, 1e11));
  std::string rl = rec.RLList.str();
  // A comma marks a record that carries an RL list; without one the four values stay 0 and
  // CeramicAt adds no RL sections.
  if (rl.find(',') != std::string::npos) {
    in.useRL = true;
    std::vector<double> v;
    std::stringstream ss(rl);
    std::string item;
    while (std::getline(ss, item, ',')) v.push_back(std::atof(item.c_str()));
    v.resize(4, 0);
    in.rl1 = v[0];
    // The last two entries are ratios to esl, not nH: CeramicAt multiplies them by esl or its
    // reactance.
    in.rl2 = v[1];
    in.esl2 = v[2];
    in.esl3 = v[3];
  }
  in.diel = diel;
  return in;
}

void CeramicCorner(const std::string& diel, double fr, double capV20, double& f0, double& n) {
  double fz = capV20 == 1 ? 2e8 : 8e7;
  if (diel != "C0G") {
    f0 = fr;
    n = 1.5;
  } else if (fr <= fz) {
    f0 = fr;
    n = 1.575;
  } else {
    // Above fz the corner moves a tenth of a decade for each decade of fr. With fz = 2e8, a
    // resonance of 2e9 puts it near 2.52e8.
    f0 = std::pow(10.0, (std::log10(fr) - std::log10(fz)) / 10 + std::log10(fz));
    n = 1.155;
  }
}

double CeramicCapFactor(const std::string& diel, double capPF, double f) {
  static const CoefSet classII[4] = {
      {0, 0, 1.0163}, {-0.0126, 0.0467, 0.9733}, {0, -0.03, 1.09}, {0, 0, 0.88}};
  static const CoefSet highK[4] = {
      {0, 0, 1.0934}, {-0.111, 0.4616, 0.6142}, {0.045, -0.44, 1.9147}, {0, 0, 0.8391}};
  const CoefSet* sets = nullptr;
  int last = 0;
  CoefSet stable[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  if (diel == "X8L" || diel == "X5R" || diel == "X7R") {
    sets = classII;
    last = 7;
  } else if (diel == "Y5V" || diel == "Z5U") {
    sets = highK;
    last = 5;
  } else {
    last = capPF < 1000 ? 6 : 3;
    // The constant makes the line pass through 1 at x = last, so the factor has no step there. For
    // 1000 pF and up, last is 3 and 10 MHz gives 1.015 - 0.035 = 0.98.
    stable[3] = {0, -0.005, 1 + 0.005 * last};
    sets = stable;
  }
  double x = std::log10(f);
  // The small addition keeps a frequency that rounding left just under a power of ten in the right
  // decade. The tests below run in rising order and the last match wins, so X7R at 1 kHz takes set
  // 2: 1.09 - 0.09 = 1.
  int d = static_cast<int>(std::floor(x + 1e-9));
  int set = 0;
  if (d >= 2) set = 1;
  if (d >= 3) set = 2;
  if (d >= last) set = 3;
  const CoefSet& s = sets[set];
  return s.a * x * x + s.b * x + s.c;
}

ZPoint CeramicAt(const CeramicInputs& in, double f, bool pastResonance) {
  double c = in.capPF / 1e12;
  double cx = in.auxCapPF / 4e11;
  double lTot = in.esl * (1 + in.esl2 + in.esl3);
  double fr = 1 / (2 * kPi * std::sqrt(lTot / 1e9 * c));
  double f0 = 0, n = 0;
  CeramicCorner(in.diel, fr, in.capV20, f0, n);
  // Scaled so that rf equals minESR exactly at f0, where e is -n.
  double r0 = in.minESR / (1 + std::pow(10.0, -n));
  // Above 10 uF the nominal value is taken as the one at 120 Hz, so the factor there is divided
  // out first. fr has already been computed from the unscaled value.
  if (in.capPF > 1e7) c /= CeramicCapFactor(in.diel, in.capPF, 120);
  double x = std::log10(f);
  double w = 2 * kPi * f;
  double cf = CeramicCapFactor(in.diel, in.capPF, f) * c;
  double xc = -1 / (w * cf);
  double xl = w * in.esl / 1e9;
  double e = std::abs(std::log10(f0) - x) - n;
  Cx s1, s2;
  if (in.useRL) {
    // Past resonance rf stays at minESR, and the further rise comes from the two RL sections, each
    // a resistor bridged by an inductor.
    if (pastResonance) e = -n;
    s1 = 1.0 / (Cx(1 / (in.rl1 * r0), 0) - Cx(0, 1 / (in.esl2 * xl)));
    s2 = 1.0 / (Cx(1 / (in.rl2 * r0), 0) - Cx(0, 1 / (in.esl3 * xl)));
  }
  double rf = (std::pow(10.0, e) + 1) * r0;
  // 95 percent of the inductive reactance sits inside the leakage and auxiliary branches; the
  // other 5 percent is added outside them on return.
  Cx zs(rf + s1.real() + s2.real(), s1.imag() + s2.imag() + 0.95 * xl + xc);
  Cx y = 1.0 / zs + 1.0 / in.leakR;
  if (cx > 0) y += 1.0 / Cx(100 * rf, -1 / (w * cx));
  Cx z = 1.0 / y;
  return {f, z.real() + in.leadESR, z.imag() + 0.05 * xl, cf};
}

// ---------------------------------------------------------------- tantalum and aluminium

TantalumInputs TantalumInputs::FromRecord(const TantDataRecord& rec) {
  TantalumInputs in;
  // Unlike in CapFromCode, a last digit of 8 or 9 is a plain power of ten here: 108 gives 1e9 pF.
  in.capPF = (rec.CapCodeNum / 10) * std::pow(10.0, rec.CapCodeNum % 10);
  in.minEsr = rec.MinEsr;
  in.freqLo = rec.FreqLo;
  in.freqHi = rec.FreqHi;
  in.ratedV = rec.RatedVolts;
  in.seriesR = rec.SeriesRes;
  in.esl = rec.Esl;
  in.stages = rec.RCStages;
  std::string pn = rec.PartNumber.str();
  bool w8poly = pn.size() > 2 && pn[0] == 'W' && pn[1] == '8' && (pn[2] == '3' || pn[2] == '4');
  in.polymer = w8poly || pn.rfind("J35", 0) == 0;
  double k = w8poly ? 0.1 : 0.01;
  double leak = in.capPF / 1e6 * in.ratedV * k;  // microamperes
  // The 0.5 uA floor bounds the resistance for small parts. 100 uF at 10 V with k = 0.01 leaks 10
  // uA, hence 1 Mohm.
  in.leakR = in.ratedV / std::max(leak, 0.5) * 1e6;
  std::string text = rec.RCMultText.str();
  // The list is stored back to front, so reversing the whole text restores both the digits and the
  // order: "5.1,2" becomes "2,1.5".
  std::reverse(text.begin(), text.end());
  text = Trimmed(text);
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',') && in.mult.size() < 9) {
    in.mult.push_back(std::atof(item.c_str()));
  }
  // Missing multipliers count as 1. Ten entries are kept, so the stage count must lie between 1
  // and 10 for the ladder in TantalumAt.
  in.mult.resize(10, 1.0);
  if (in.mult[0] < 1) std::fill(in.mult.begin(), in.mult.end(), 1.0);
  return in;
}

ZPoint TantalumAt(const TantalumInputs& in, double f) {
  double kE = 1;
  if (!in.polymer) {
    double u = kT - 20;
    kE = std::pow(10.0, 0.00010527 * u * u - 0.015703 * u);
  }
  double esr = kE * in.minEsr;
  double ladderAux = ((kT - 20) * 0.004 + 1.0) * in.seriesR;
  double kC = kT * 1.52778e-06 * kT + kT * 0.00117083 + 0.969774;
  int n = in.stages;
  // Branch capacitances are cl/2, cl/4 and so on, and this scaling makes them add up to the part's
  // value: three stages of 100 uF give about 57.1, 28.6 and 14.3 uF.
  double cl = in.capPF / (1 - std::pow(2.0, -n)) / 1e12 * kC;
  double x = std::log10(f);
  double w = 2 * kPi * f;
  double xc = -1 / (cl * w);
  // freqLo and freqHi are logarithms of frequency. Between them the resistance stays near esr;
  // beyond either one the added term grows tenfold per decade.
  double rf = esr * (std::pow(10.0, x - in.freqHi) + std::pow(10.0, in.freqLo - x)) * 0.9 + esr;
  Cx z(rf * in.mult[0], 2 * xc);
  for (int k = 1; k < n; ++k) {
    Cx y = 1.0 / z - Cx(0, 1 / (std::pow(2.0, k + 1) * xc));
    z = 1.0 / y + rf * in.mult[static_cast<std::size_t>(k)];
  }
  z += ladderAux + rf;
  z = 1.0 / (1.0 / z + 1.0 / in.leakR);
  double xLadder = z.imag();
  double xl = w * in.esl / 1e9;
  // Taken from the ladder before the inductance is added; 0 is reported when its reactance is not
  // capacitive.
  double cAct = xLadder < 0 ? -1 / (w * xLadder) : 0;
  return {f, z.real(), xLadder + xl, cAct};
}

// ---------------------------------------------------------------- film

FilmInputs FilmInputs::FromRecord(const FilmDataRecord& rec, const std::string& diel) {
  FilmInputs in;
  in.capPF = rec.CapacitancePF;
  // Size "10.2" gives 4.08 pF. A code without a leading number gives 0, which makes FilmAt leave
  // out the auxiliary branch.
  in.auxCapPF = 0.4 * std::atof(Trimmed(rec.SizeCode.str()).c_str());
  in.minEsr = rec.MinEsr;
  in.nodeLow = rec.NodeLow;
  in.nodeHigh = rec.NodeHigh;
  in.esl = rec.Inductance;
  in.leakR = FourDigits(70000 / in.capPF * 1e12);
  std::string desc = rec.Description.str();
  std::size_t dash = desc.find('-');
  std::string pn = dash == std::string::npos ? Trimmed(desc) : Trimmed(desc.substr(dash + 1));
  in.dk = pn.rfind("UEK", 0) == 0 ? 0.025 : 0;
  in.diel = diel;
  return in;
}

ZPoint FilmAt(const FilmInputs& in, double f) {
  double kCap = 1, kLoss = 1;
  FilmFactors(in.diel, kT, kCap, kLoss);
  double esr = kLoss * in.minEsr;
  double cfilm = kCap * in.capPF / 1e12;
  double auxC = in.auxCapPF / 1e12;
  double norm = std::pow(10.0, -in.nodeLow) + 1;
  double x = std::log10(f);
  double w = 2 * kPi * f;
  // With dk = 0.025 the capacitance loses 2.5 percent of its 1 kHz value per decade: the factor is
  // 0.925 at 1 MHz.
  double cf = (1 - (x - 3) * in.dk) * cfilm;
  double xc = -1 / (w * cf);
  double xl = w * in.esl / 1e9;
  double r1 = (std::pow(10.0, std::abs(in.nodeHigh - x) - in.nodeLow) + 1) * esr / norm;
  // Dampens the rise towards low frequencies by 0.6 per decade below 100 kHz, so 1 kHz gets a
  // factor of 0.36.
  if (x < 5) r1 *= std::pow(0.6, 5 - x);
  Cx y = 1.0 / Cx(r1, 0.95 * xl + xc) + 1.0 / in.leakR;
  if (auxC > 0) y += 1.0 / Cx(100 * r1, -1 / (w * auxC));
  Cx z = 1.0 / y;
  return {f, z.real(), z.imag() + 0.05 * xl, cf};
}

// ---------------------------------------------------------------- sweeps

namespace {

template <class Eval>
Sweep RunSweep(Eval at) {
  Sweep s;
  bool crossed = false;
  double zMin = 1e300;
  for (int i = 0; i <= 200 * 8; ++i) {
    double f = std::pow(10.0, 2 + i / 200.0);
    ZPoint p = at(f, crossed);
    // The crossing point itself was still evaluated with the flag false; later points see it true,
    // so frequencies must ascend. srf is a grid frequency, at most about 1.2 percent above the
    // true crossing, and stays 0 if there is none.
    if (!crossed && i > 0 && p.X >= 0 && s.points.back().X < 0) {
      crossed = true;
      s.srf = f;
    }
    zMin = std::min(zMin, std::hypot(p.R, p.X));
    s.points.push_back(p);
  }
  s.zMin = zMin;
  return s;
}

}  // namespace

Sweep SweepCeramic(const CeramicInputs& in) {
  return RunSweep([&](double f, bool past) { return CeramicAt(in, f, past); });
}

Sweep SweepTantalum(const TantalumInputs& in) {
  return RunSweep([&](double f, bool) { return TantalumAt(in, f); });
}

Sweep SweepFilm(const FilmInputs& in) {
  return RunSweep([&](double f, bool) { return FilmAt(in, f); });
}

}  // namespace lunor::catgen
