#include "models/Spice_Impedance_Calc.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <tuple>
#include <utility>

#include "core/PartTempRange.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/ModelEquations.h"
#include "models/Spice_Impedance_Sweep.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The running minimum ESR of each slot's sweep (slot 0 included); it restarts when point 0 of
// the slot is tracked. Kept per slot: the combined slot is tracked between the points of the
// last slot, and a shared minimum would hand the last slot the combined slot's lower ESR.
SlotArray<Single> SweepMinESR;

// What the calculation under way is for (see CurveNeeds).
CurveNeeds Needs = CurveNeeds::Everything;

// AxisExt holds nine (maximum, minimum) pairs; these are the pair numbers.
enum AxisPair : int {
  kAngle = 0,
  kSpare = 1,
  kCap = 2,
  kCurrent = 3,
  kInductance = 4,
  kEsr = 5,
  kMagnitude = 6,
  kVoltage = 7,
  kImpedance = 8,
};
Single& AxisMax(int pair) { return AxisExt(2 * pair); }
Single& AxisMin(int pair) { return AxisExt(2 * pair + 1); }

void RaiseTo(Single& max, Single v) {
  if (v > max) max = v;
}
void LowerTo(Single& min, Single v) {
  if (v < min) min = v;
}

// A sweep fits the curves (points 0..601) with at most 601 points, and the pulse table (rows
// 1..12) with at most 12 decades: twelve decades at 50 points per decade.
constexpr int kMaxGridPoints = 601;
constexpr int kMaxDecades = 12;

// A message that must not hold up a command-line or batch run: there it goes to standard error
// and the run goes on; otherwise the user sees it in a message box.
void Tell(const std::string& text, int buttons, const std::string& title) {
  if (BatchMode) {
    std::cerr << ToUtf8(Replace(text, "\r\n", "\n")) << std::endl;
    return;
  }
  MsgBox(text, buttons, title);
}

// What no slot can be calculated with.
std::string SweepSettingProblem() {
  if (PtsPerDecade < 1 || PtsPerDecade > kMaxGridPoints - 1) {
    return "Points per decade must be 1 to 600 (now " + CStr(PtsPerDecade) + ").";
  }
  if (NetListMode && !(FixedFreq > 0)) {
    return "A single-frequency calculation needs a frequency above 0 Hz.";
  }
  return "";
}

// The current limit of slot 0 at point i: the combined voltage limit across every slot.
Single CombinedCurrent(Integer i) {
  double sum = 0;
  for (Integer p = 1; p <= PieceCount; ++p) sum += VmaxCurve(0, i) / ZMag(p, i);
  return static_cast<Single>(sum);
}

// The S-parameters of R + jX in the chosen connection, stored at slot p, point i.
void StoreSParams(Single R, Single X, Integer p, Integer i) {
  if (SeriesMode) {
    CalcSParamsSeries(R, X, p, i);
  } else {
    CalcSParamsShunt(R, X, p, i);
  }
}

std::string TempMenuCaption() { return "+" + CStr(PlotDefaultTempC()) + "\xB0" "C"; }

// floor(Log10(x)) + 1 and floor(Log10(x)) as axis decades.
Integer TopDecade(Single x) { return static_cast<Integer>(std::floor(Log10(x)) + 1); }
Integer BottomDecade(Single x) { return static_cast<Integer>(std::floor(Log10(x))); }

// The S-parameter tail: magnitude in dB, angle in degrees within -180..180.
void StoreSParam(CurveArray& dB, CurveArray& deg, Integer p, Integer i, double mag,
                 double angle) {
  dB(p, i) = static_cast<Single>(20.0 * Log10(static_cast<Single>(mag)));
  Single a = static_cast<Single>(angle / Pi * 180.0);
  WrapAngle180(a);
  deg(p, i) = a;
}

}  // namespace

Single Magnitude(Single R, Single X) {
  return static_cast<Single>(std::sqrt(static_cast<double>(R) * R + static_cast<double>(X) * X));
}

// =============================================================================================
// Driver
// =============================================================================================

std::string SweepDataProblem(Integer p) {
  if (!IsSlotIndex(p)) return "There is no plot " + CStr(p) + ".";
  const std::string family = CapType(p).str();
  const bool ceramic = Like(family, "[CM]");
  const bool film = family == "F";
  const bool electrolytic = !ceramic && !film;
  // Damaged part data (a number that is not one) would give curves of nothing. (The values the
  // calculation works out itself are not looked at.)
  const struct {
    const char* name;
    Single value;
  } inputs[] = {
      {"capacitance", CapPF(p)},         {"auxiliary capacitance", AuxCapPF(p)},
      {"rated voltage", RatedV(p)},      {"voltage limit", VoltLimit(p)},
      {"bias", BiasV(p)},                {"thermal constant (CTT)", CTT(p)},
      {"case power", CasePower(p)},      {"allowed temperature rise", TRiseAllowed(p)},
      {"ESL", ESL(p)},
      {"second ESL", ESL2(p)},           {"third ESL", ESL3(p)},
      {"RL network's first value", RL1(p)}, {"RL network's second value", RL2(p)},
      {"minimum ESR", MinESR(p)},        {"parameter percentage", PctParm(p)},
      {"lead resistance", LeadESR(p)},
      {"low node frequency", FreqNodeLo(p)}, {"high node frequency", FreqNodeHi(p)},
      {"series resistance", SeriesR(p)}, {"leakage resistance", LeakR(p)},
      {"capacitance voltage factor", CapV20(p)}, {"added inductance", ExtL(p)},
      {"added resistance", ExtR(p)},     {"source resistance", ACSrcR(p)},
  };
  for (const auto& in : inputs) {
    if (!std::isfinite(in.value)) return "The " + std::string(in.name) + " is not a number.";
  }
  for (long k = 0; k <= 9; ++k) {
    if (!std::isfinite(RCMult(p, k))) return "The RC ladder's multipliers are not numbers.";
  }
  if (!(CapPF(p) > 0)) return "The capacitance is " + CStr(CapPF(p)) + " pF.";
  if (!(MinESR(p) > 0)) return "The minimum ESR is " + CStr(MinESR(p)) + " Ohms.";
  if (!(LeakR(p) > 0)) return "The leakage resistance is " + CStr(LeakR(p)) + " Ohms.";
  if ((ceramic || film) && !(CTT(p) > 0)) {
    return "The thermal constant (CTT) is " + CStr(CTT(p)) + " \xB0" "C/W.";
  }
  if (!(ESL(p) > 0)) return "The ESL is " + CStr(ESL(p)) + " nH.";
  const struct {
    const char* name;
    Single value;
  } resistances[] = {{"lead resistance", LeadESR(p)},   {"series resistance", SeriesR(p)},
                     {"added resistance", ExtR(p)},     {"source resistance", ACSrcR(p)},
                     {"RL network's first value", RL1(p)}, {"RL network's second value", RL2(p)}};
  for (const auto& r : resistances) {
    if (r.value < 0) return "The " + std::string(r.name) + " is " + CStr(r.value) + " Ohms.";
  }
  if ((ceramic || electrolytic) && !(TRise > 0)) {
    return "The power temperature rise is " + CStr(TRise) + " \xB0" "C.";
  }
  if (electrolytic && NumRC(p) != 3 && NumRC(p) != 5 && NumRC(p) != 9) {
    return "The RC ladder has " + CStr(NumRC(p)) + " steps (3, 5 or 9 expected).";
  }
  return "";
}

bool CalculatingEverything() { return Needs == CurveNeeds::Everything || CombineZ; }

bool CalculateAllPieces(CurveNeeds needs) {
  struct Restore {
    ~Restore() { Needs = CurveNeeds::Everything; }
  } restore;
  Needs = needs;
  const Integer count = std::min<Integer>(PieceCount, 10);
  std::string problem = SweepSettingProblem();
  for (Integer p = 1; problem.empty() && p <= count; ++p) {
    problem = SweepDataProblem(p);
    if (!problem.empty()) {
      problem = "Part " + Trim(PN(p)) + " (plot " + CStr(p) + "):\r\n" + problem;
    }
  }
  if (!problem.empty()) {
    Tell(problem + "\r\n\r\nThe curves were not calculated.", vbOKOnly | vbExclamation,
         "Invalid Part Data!");
    return false;
  }

  for (int pair = 0; pair <= 8; ++pair) {
    AxisMax(pair) = -99999;
    AxisMin(pair) = 99999;
  }
  for (Integer p = 1; p <= count; ++p) {
    Pc = p;
    const std::string family = CapType(p).str();
    if (Like(family, "[CM]")) {
      CalcCerm();
    } else if (family == "F") {
      CalcFilm();
    } else {
      if (RCMult(p, 0) == 0) {
        for (long k = 0; k <= 9; ++k) RCMult(p, k) = 1.0f;
      }
      CalcTant();
    }
  }
  Pc = static_cast<Integer>(count + 1);
  if (BatchMode || NetListMode) return true;

  if (CombineZ) {
    // The combined slot is the plotted parts at their one set of conditions, whichever command
    // last changed them.
    TempC(0) = TempC(1);
    BiasV(0) = BiasV(1);
    for (Integer i = 0; i <= LastPt; ++i) {
      ImaxCurve(0, i) = CombinedCurrent(i);
      StoreSParams(EsrCurve(0, i), XCurve(0, i), 0, i);
    }
  }
  Pc = PcSel;

  frmGraphForm& graph = frmGraph();
  const bool pulse = TimePts >= 1;
  graph.mnuPlotDcDt.SetEnabled(pulse);
  graph.mnuPlotDvDt.SetEnabled(pulse);
  graph.mnuPrintDcDt.SetEnabled(pulse);
  graph.mnuPrintDvDt.SetEnabled(pulse);
  graph.mnuPrintDt.SetEnabled(pulse);
  graph.mnuTempCk(1).SetCaption(TempMenuCaption());
  graph.Show();
  return true;
}

// =============================================================================================
// Grid and the steps the models share
// =============================================================================================

namespace sweep {

namespace {

// The box that says the sweep was cut. At 100 points per decade the ceramic model's six-decade
// cut keeps its own words; any other cut names the range kept and the real figures.
void TellRangeReduced(const Decades& g, bool onlyTheSixDecadeRule) {
  if (onlyTheSixDecadeRule && PtsPerDecade == 100) {
    InputText =
        "Frequency Range reduced to allow 600 data points.\r\n\r\n"
        "If you need extended frequency range, you must reduce \r\n"
        "points per decade from 100 (In [Defaults] settings.)";
  } else {
    const int decades = g.dStop - g.dStart;
    const int points = decades * PtsPerDecade + 1;
    const std::string range =
        FormatFrequency(static_cast<Single>(std::pow(10.0, g.dStart)), "") + " to " +
        FormatFrequency(static_cast<Single>(std::pow(10.0, g.dStop)), "");
    InputText = "Frequency Range reduced to " + range + " (" + CStr(decades) +
                (decades == 1 ? " decade" : " decades") + ", " + CStr(points) +
                " data points at " + CStr(PtsPerDecade) + " points per decade).\r\n\r\n";
    const bool decadesLimit = (kMaxGridPoints - 1) / PtsPerDecade >= kMaxDecades;
    if (onlyTheSixDecadeRule) {
      InputText += "At more than 50 points per decade a sweep covers at most 6 decades.\r\n";
    } else if (decadesLimit) {
      InputText += "A sweep covers at most " + CStr(kMaxDecades) + " decades.";
    } else {
      InputText += "A sweep holds at most " + CStr(kMaxGridPoints) + " data points.\r\n";
    }
    if (onlyTheSixDecadeRule || !decadesLimit) {
      InputText += "If you need extended frequency range, you must reduce \r\n"
                   "points per decade from " + CStr(PtsPerDecade) + " (In [Defaults] settings.)";
    }
  }
  Tell(InputText, vbOKOnly, "Too many data points!");
}

}  // namespace

Decades GridDecades(bool ceramic) {
  auto decade = [](Single f) { return RoundHalfEven(Log10(f)); };
  Decades g;
  bool sixDecadeCut = false;
  if (PtsPerDecade > 50) {
    if (ceramic) {
      g.dStart = decade(Fstart);
      g.dStop = decade(Fstop);
      if (g.dStop - g.dStart > 6) {
        Fstart = static_cast<Single>(Fstop / 1e6);
        g.dStart = g.dStop - 6;
        sixDecadeCut = true;
      }
    } else if (static_cast<Single>(Log10(Fstop) - Log10(Fstart)) > 6.0f) {
      Fstop = static_cast<Single>(Fstart * 1e6);
    }
  }
  if (!(ceramic && PtsPerDecade > 50)) {
    g.dStart = decade(Fstart);
    g.dStop = decade(Fstop);
  }

  // Whatever range and density were asked for, the sweep stays inside the curve arrays and the
  // pulse table: the same end is kept as by the six-decade limit, and the cut is told.
  const int fit = std::min(kMaxDecades, (kMaxGridPoints - 1) / PtsPerDecade);
  bool fitCut = false;
  if (g.dStop - g.dStart > fit) {
    fitCut = true;
    if (ceramic) {
      g.dStart = g.dStop - fit;
      Fstart = static_cast<Single>(Fstop / std::pow(10.0, fit));
    } else {
      g.dStop = g.dStart + fit;
      Fstop = static_cast<Single>(Fstart * std::pow(10.0, fit));
    }
  }
  if (g.dStop <= g.dStart) g.dStop = g.dStart + 1;
  // A single-frequency run computes no sweep: only the ceramic model's own box is told there.
  if (sixDecadeCut || (fitCut && !NetListMode)) TellRangeReduced(g, !fitCut);

  if (NetListMode) {
    g.dStart = decade(FixedFreq);
    g.dStop = g.dStart + 1;
  }
  return g;
}

double HotLeakageFactor(double T, Integer maxTemp) {
  const double span = Log10(static_cast<Single>(maxTemp - 25));
  return span != 0 ? std::pow(0.1, Log10(static_cast<Single>(T - 25)) / span) : 0.1;
}

void RestartVoltageMaximum() { AxisMax(kVoltage) = 0; }

void ParallelRL(double r, double xl, Single& outR, Single& outX) {
  outR = 0;
  outX = 0;
  if (!(r > 0) || !(xl > 0)) return;
  Single angle = 0;
  InvertComplex(static_cast<Single>(1 / r), static_cast<Single>(-1 / xl), outR, outX, angle);
}

void PointTail(Integer i) {
  if (CalculatingEverything()) TrackPlotExtremes(i);
  if (CombineZ) {
    AccumulateTotals(i);
    if (Pc == PieceCount) CombineParallelPieces(i);
  }
}

void FinishPoint(Integer i, Integer after, bool& captured) {
  const Integer p = Pc;
  KeepVmaxRunningMin(i, VmaxCurve(p, i));
  if (!captured && XCurve(p, i) >= 0 && i > after) {
    const Single frac = InterpolateResonance(i);
    ImaxAtSR(p) = Interpolated(ImaxCurve, i, frac);
    ZatSR(p) = Interpolated(EsrCurve, i, frac);
    CatSR(p) = CActCurve(p, i);
    ESLatSR(p) = ESL(p);
    captured = true;
  }
  PointTail(i);
}

void StorePointImpedance(Integer p, Integer i, Single R, Single X) {
  ZMag(p, i) = Magnitude(R, X);
  EsrCurve(p, i) = R;
  XCurve(p, i) = X;
  if (!CalculatingEverything()) return;
  Single angle = 0;
  InvertComplex(R, X, GCurve(p, i), BCurve(p, i), angle);
  StoreSParams(R, X, p, i);
}

void StorePointValues(Integer p, Integer i, const ModelPoint& v) {
  RfCurve(p, i) = v.rf;
  if (v.lAct) LActCurve(p, i) = *v.lAct;
  // Tantalum and aluminium parts have no dissipation factor here: 0, never the value the slot's
  // part before left at this point.
  DFCurve(p, i) = v.df ? *v.df : 0;
  StorePointImpedance(p, i, v.R, v.X);
  CActCurve(p, i) = v.cAct;
  CMeasCurve(p, i) = v.cMeas;
  LMeasCurve(p, i) = v.lMeas;
  ImaxCurve(p, i) = v.iMax;
  VmaxCurve(p, i) = v.vMax;
}

void CloseSweep(Integer pointCount, bool captured) {
  LastPt = static_cast<Integer>(pointCount - 1);
  if (!captured) StoreSelfResValues(LastPt);
  SROutsideSweep(Pc) = captured ? False : True;
}

void TakeGraphHelpId() { HelpID = frmGraph().HelpContextID(); }

void ShowGraphAfterSweep() {
  frmGraph().mnuTempCk(1).SetCaption(TempMenuCaption());
  frmGraph().Show();
  TakeGraphHelpId();
}

}  // namespace sweep

Single InterpolateResonance(Integer i) {
  const Integer p = Pc;
  const double x0 = XCurve(p, i - 1);
  const double x1 = XCurve(p, i);
  // Two equal reactances (both 0) have no crossing between them: take the earlier point.
  const Single frac = x1 != x0 ? static_cast<Single>(-x0 / (x1 - x0)) : 0.0f;
  const Single lo = Log10(Freq(i - 1));
  const Single hi = Log10(Freq(i));
  SRF(p) = Pow10(static_cast<Single>(lo + frac * (hi - lo)));
  return frac;
}

void StoreSelfResValues(Integer i) {
  const Integer p = Pc;
  SRF(p) = Freq(i);
  // Every reader takes this value for the ESR (the files label it so, the libraries build their
  // series resistor of it): away from resonance |Z| is not the ESR.
  ZatSR(p) = EsrCurve(p, i);
  ImaxAtSR(p) = ImaxCurve(p, i);
  CatSR(p) = CActCurve(p, i);
  ESLatSR(p) = static_cast<Single>(LActCurve(p, i) * 1e9);
}

Resonance ResonancePlace(Integer p) {
  if (!SROutsideSweep(p)) return Resonance::Inside;
  return LastPt >= 0 && XCurve(p, LastPt) >= 0 ? Resonance::Below : Resonance::Above;
}

Single ReactanceToCL(Single X, Single f) {
  const double w = 2.0 * Pi * f;
  if (X < 0) return static_cast<Single>(-1.0 / (w * X));
  if (X > 0) return static_cast<Single>(X / w);
  return 0;
}

void InvertComplexPolar(Single re, Single im, Single& outMag, Single& outAngle) {
  const double r = re;
  const double x = im;
  outMag = static_cast<Single>(1.0 / std::sqrt(r * r + x * x));
  outAngle = -PhaseAngle(re, im);
}

void InvertComplex(Single re, Single im, Single& outRe, Single& outIm, Single& outAngle) {
  Single m = 0;
  Single a = 0;
  InvertComplexPolar(re, im, m, a);
  outAngle = a;
  outRe = static_cast<Single>(m * std::cos(static_cast<double>(a)));
  outIm = static_cast<Single>(m * std::sin(static_cast<double>(a)));
  // The real part of the inverse has the sign of re. Where re is far below im (a resistance
  // far below its reactance), the angle rounded to a Single lies so near a quarter turn that
  // its cosine can take the other sign: there the real part is re / (re^2 + im^2) itself.
  if ((re > 0 && !(outRe > 0)) || (re < 0 && !(outRe < 0))) {
    const double r = re, x = im;
    outRe = static_cast<Single>(r / (r * r + x * x));
  }
}

void AccumulateTotals(Integer i) {
  const Integer p = Pc;
  if (p == 1) {
    BCurve(0, i) = 0;
    GCurve(0, i) = 0;
    CActCurve(0, i) = 0;
    ZMag(0, i) = 0;
    VmaxCurve(0, i) = 9999;
  }
  BCurve(0, i) += BCurve(p, i);
  GCurve(0, i) += GCurve(p, i);
  CActCurve(0, i) += CActCurve(p, i);
  LowerTo(VmaxCurve(0, i), VmaxCurve(p, i));
}

void CombineParallelPieces(Integer i) {
  Single angle = 0;
  InvertComplex(GCurve(0, i), BCurve(0, i), EsrCurve(0, i), XCurve(0, i), angle);
  ZMag(0, i) = Magnitude(EsrCurve(0, i), XCurve(0, i));
  StoreSParams(EsrCurve(0, i), XCurve(0, i), 0, i);
  CMeasCurve(0, i) = ReactanceToCL(XCurve(0, i), Freq(i));
  VmaxCurve(0, i) = VmaxCurve(11, i);
  ImaxCurve(0, i) = CombinedCurrent(i);
  const Integer keep = Pc;
  Pc = 0;
  TrackPlotExtremes(i);
  Pc = keep;
}

void TrackPlotExtremes(Integer i) {
  const Integer p = Pc;
  if (i == 0) SweepMinESR(p) = 99999;

  const Single esr = EsrCurve(p, i);
  LowerTo(AxisMin(kEsr), esr);
  if (esr < SweepMinESR(p)) {
    SweepMinESR(p) = esr;
    SRIndex(p) = i;
  }
  RaiseTo(AxisMax(kImpedance), ZMag(p, i));

  for (auto [pair, curve] : {std::pair{kCurrent, &ImaxCurve}, std::pair{kVoltage, &VmaxCurve}}) {
    const Single v = (*curve)(p, i);
    RaiseTo(AxisMax(pair), v);
    if (v > 0) LowerTo(AxisMin(pair), v);
  }
  for (auto [pair, s21, s11] : {std::tuple{kMagnitude, &S21dBCurve, &S11dBCurve},
                                std::tuple{kAngle, &S21DegCurve, &S11DegCurve}}) {
    RaiseTo(AxisMax(pair), (*s21)(p, i));
    RaiseTo(AxisMax(pair), (*s11)(p, i));
    LowerTo(AxisMin(pair), (*s21)(p, i));
    LowerTo(AxisMin(pair), (*s11)(p, i));
  }

  if (CMeasCurve(p, i) > 0) {
    RaiseTo(AxisMax(kCap), CActCurve(p, i));
    LowerTo(AxisMin(kCap), CMeasCurve(p, i));
  } else if (LMeasCurve(p, i) > 0) {
    RaiseTo(AxisMax(kInductance), LMeasCurve(p, i));
    LowerTo(AxisMin(kInductance), LMeasCurve(p, i));
  }
}

void SetLogAxisLimits() {
  AxisDecHi(0) = TopDecade(AxisMax(kImpedance));
  AxisDecLo(0) = BottomDecade(AxisMin(kEsr));
  AxisDecHi(1) = AxisDecHi(0);
  AxisDecLo(1) = AxisDecLo(0);

  AxisDecHi(2) = TopDecade(AxisMax(kCap));
  AxisDecLo(2) = BottomDecade(AxisMin(kCap));
  if (AxisMax(kInductance) > 0) {
    AxisDecHi(3) = TopDecade(AxisMax(kInductance));
    AxisDecLo(3) = std::max<Integer>(BottomDecade(AxisMin(kInductance)), -11);
  } else {
    AxisDecHi(3) = 0;
    AxisDecLo(3) = 0;
  }
  // Capacitance and inductance share the axis height.
  const int spanC = std::max(AxisDecHi(2) - AxisDecLo(2), 1);
  const int spanL = std::max(AxisDecHi(3) - AxisDecLo(3), 1);
  if (spanC > spanL) AxisDecHi(3) = static_cast<Integer>(AxisDecLo(3) + spanC);
  if (spanC < spanL) AxisDecLo(2) = static_cast<Integer>(AxisDecHi(2) - spanL);

  // So do current and voltage.
  AxisDecHi(4) = TopDecade(AxisMax(kCurrent));
  AxisDecLo(4) = BottomDecade(AxisMin(kCurrent));
  AxisDecHi(5) = TopDecade(AxisMax(kVoltage));
  AxisDecLo(5) = BottomDecade(AxisMin(kVoltage));
  int spanI = AxisDecHi(4) - AxisDecLo(4);
  int spanV = AxisDecHi(5) - AxisDecLo(5);
  if (spanI == 0) {
    spanI = 1;
    AxisDecHi(4) = static_cast<Integer>(AxisDecLo(4) + 1);
  }
  if (spanV == 0) {
    spanV = 1;
    AxisDecLo(5) = static_cast<Integer>(AxisDecHi(5) - 1);
  }
  if (spanI > spanV) AxisDecHi(5) = static_cast<Integer>(AxisDecLo(5) + spanI);
  if (spanI < spanV) AxisDecLo(4) = static_cast<Integer>(AxisDecHi(4) - spanV);

  // S-parameter magnitude: bottom in dB, top in tens of dB.
  const Single dbMax = AxisMax(kMagnitude);
  AxisDecLo(6) = dbMax > 0 ? static_cast<Integer>(std::floor(dbMax / 10.0)) : Integer{0};
  const double dbBottom = (std::floor(AxisMin(kMagnitude) / 10.0) - 1) * 10;
  AxisDecHi(6) = static_cast<Integer>(std::max(std::min(dbBottom, -20.0), -32760.0));

  // S-parameter angle in whole tens of degrees.
  if (AxisMax(kAngle) > -99999) {
    auto tens = [](Single deg) { return CLng(deg) / 10; };  // truncated toward zero
    AxisDecHi(7) = static_cast<Integer>((tens(AxisMax(kAngle)) + 1) * 10);
    AxisDecLo(7) = static_cast<Integer>(tens(AxisMin(kAngle)) * 10);
  } else {
    AxisDecHi(7) = 20;
    AxisDecLo(7) = -20;
  }
}

// =============================================================================================
// S-parameters
// =============================================================================================

void CalcSParamsSeries(Single R, Single X, Integer p, Integer i) {
  // z = Z / Z0; S11 = z / (z + 2), S21 = 2 / (z + 2).
  const double m = std::sqrt(static_cast<double>(R) * R + static_cast<double>(X) * X);
  const double a = PhaseAngle(R, X);
  const double zn = m / Z0;
  const Single zr = static_cast<Single>(zn * std::cos(a));
  const Single zi = static_cast<Single>(zn * std::sin(a));
  const Single dr = zr + 2;
  const double dMag = std::sqrt(static_cast<double>(dr) * dr + static_cast<double>(zi) * zi);
  const double ad = PhaseAngle(dr, zi);
  StoreSParam(S11dBCurve, S11DegCurve, p, i, zn / dMag, a - ad);
  StoreSParam(S21dBCurve, S21DegCurve, p, i, 2.0 / dMag, -ad);
}

void CalcSParamsShunt(Single R, Single X, Integer p, Integer i) {
  // y = Z0 / Z; S11 = -y / (y + 2), S21 = 2 / (y + 2).
  Single my = 0;
  Single ay = 0;
  InvertComplexPolar(R, X, my, ay);
  const double yn = static_cast<double>(Z0) * my;
  const Single yr = static_cast<Single>(yn * std::cos(static_cast<double>(ay)));
  const Single yi = static_cast<Single>(yn * std::sin(static_cast<double>(ay)));
  const double a1 = PhaseAngle(yr, yi);
  const Single dr = yr + 2;
  const double dMag = std::sqrt(static_cast<double>(dr) * dr + static_cast<double>(yi) * yi);
  const double ad = PhaseAngle(dr, yi);
  // The minus sign of S11 is carried by the angle.
  StoreSParam(S11dBCurve, S11DegCurve, p, i, yn / dMag, a1 - ad + Pi);
  StoreSParam(S21dBCurve, S21DegCurve, p, i, 2.0 / dMag, -ad);
}

}  // namespace lunor
