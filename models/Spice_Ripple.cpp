#include "models/Spice_Ripple.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Sweep.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

using SingleModel = void (*)(Single, Single, Single);

struct RippleModels {
  SingleModel single;
  SingleModel multi;
};

// The models of a dielectric (exact names); nullptr for a part type without ripple models.
const RippleModels* ModelsOf(const std::string& diel) {
  static const RippleModels kMnO2{CalcRipple_MnO2, CalcRippleMulti_MnO2};
  static const RippleModels kPoly{CalcRipple_Poly, CalcRippleMulti_Poly};
  static const RippleModels kX7R{CalcRipple_X7R, CalcRippleMulti_X7R};
  static const RippleModels kC0G{CalcRipple_C0G, CalcRippleMulti_C0G};
  static const RippleModels kY5V{CalcRipple_Y5V, CalcRippleMulti_Y5V};
  static const RippleModels kZ5U{CalcRipple_Z5U, CalcRippleMulti_Z5U};
  static const RippleModels kFilm{CalcRipple_Film, CalcRippleMulti_Film};
  if (diel == "MnO2") return &kMnO2;
  if (diel == "Poly") return &kPoly;
  if (diel == "X5R" || diel == "X7R" || diel == "X8L") return &kX7R;
  if (diel == "X8R" || diel == "C0G") return &kC0G;
  if (diel == "Y5V") return &kY5V;
  if (diel == "Z5U") return &kZ5U;
  if (diel == "PEN" || diel == "PET" || diel == "PPS" || diel == "Paper") return &kFilm;
  return nullptr;
}

const char* const kScanAdvice = "\r\n\r\nReturn to Z/R Plot and change frequency range.";

void TellNoModel() {
  MsgBox("Cannot calculate Ripple Curves for this Part type.", vbOKOnly, "Program incomplete!");
}

void TellTooLow() {
  MsgBox(std::string("There is a frequency entry lower than the lowest frequency in the scan.") +
             kScanAdvice,
         vbOKOnly, "Frequency too low!");
}

void TellTooHigh() {
  MsgBox(std::string("There is a frequency entry higher than the highest frequency in the scan.") +
             kScanAdvice,
         vbOKOnly, "Frequency too high!");
}

// The rows named in one message: "Row 1: 1.00 kHz, below 10.0 kHz, where the scan starts."
std::string RowLines(const std::vector<long>& rows, bool below) {
  std::string lines;
  const Single end = below ? Freq(0) : Freq(LastPt);
  for (long i : rows) {
    lines += "\r\nRow " + CStr(static_cast<Integer>(i + 1)) + ": " +
             FormatFrequencyShort(RipRowFreq(i), " ") +
             (below ? ", below " : ", above ") + FormatFrequencyShort(end, " ") +
             (below ? ", where the scan starts." : ", where the scan stops.");
  }
  return lines;
}

// The thermal constant turns power into rise; without a positive one nothing can be computed.
bool ThermalConstantOk() {
  if (CTT(PcSel) > 0) return true;
  MsgBox("Cannot calculate Ripple Curves: the thermal constant (CTT) of this part is " +
             CStr(CTT(PcSel)) + " \xB0" "C/W.",
         vbOKOnly | vbExclamation, "Invalid Part Data!");
  return false;
}

// A column needs a positive ESR to dissipate anything.
bool EsrOk(Single f, Single esr) {
  if (esr > 0) return true;
  MsgBox("Cannot calculate the ripple current at " + FormatFrequency(f, " ") +
             ": the ESR there is " + CStr(esr) + " Ohms.",
         vbOKOnly | vbExclamation, "Invalid Part Data!");
  return false;
}

bool HasSweep() { return LastPt >= 0; }

// Above the last point of the sweep there is nothing to read or interpolate from.
bool AboveSweep(Single f) { return !HasSweep() || f > Freq(LastPt); }

// Below the first point the sweep holds no value of that frequency either: the first point's
// would be another frequency's.
bool BelowSweep(Single f) { return !HasSweep() || f < Freq(0); }

// The nearest grid point of f, counted from the sweep's first point (halves to even).
long ScanIndex(Single f) {
  const double steps = (static_cast<double>(Log10(f)) - Log10(Freq(0))) * PtsPerDecade;
  return sweep::RoundHalfEven(steps);
}

// Where f lies between points k-1 and k, on the logarithmic frequency axis (may exceed 1).
double GridFraction(Single f, long k) {
  const double lg0 = Log10(Freq(k - 1));
  const double span = Log10(Freq(k)) - lg0;
  return span != 0 ? (Log10(f) - lg0) / span : 0;
}

// The value the fraction t of the way from v0 to v1 on log-log axes; where a logarithm is not
// defined (a value of 0 or below), on a straight line instead.
Single LogLog(Single v0, Single v1, double t) {
  if (!(v0 > 0 && v1 > 0)) return static_cast<Single>(v0 + t * (v1 - v0));
  const double lg0 = Log10(v0);
  return Pow10(static_cast<Single>(lg0 + t * (Log10(v1) - lg0)));
}

// The selected slot's values at f, read from grid point k: that point's own when f lies on it (or
// k is 0), else interpolated over the segment k-1..k, the reactance taking the sign of the nearer
// end.
struct GridValues {
  Single esr;
  Single x;
  Single z;
};
GridValues ValuesAt(Single f, long k) {
  const Integer p = PcSel;
  if (Freq(k) == f || k == 0) return {EsrCurve(p, k), XCurve(p, k), ZMag(p, k)};
  const double t = GridFraction(f, k);
  const Single esr = LogLog(EsrCurve(p, k - 1), EsrCurve(p, k), t);
  const Single mag = LogLog(std::fabs(XCurve(p, k - 1)), std::fabs(XCurve(p, k)), t);
  const Single signOf = t <= 0.5 ? XCurve(p, k - 1) : XCurve(p, k);
  return {esr, signOf < 0 ? -mag : mag, static_cast<Single>(std::hypot(mag, esr))};
}

// The heating pass reads from the first grid point at or above f (f must not lie above the
// sweep).
GridValues HeatingValues(Single f) {
  long k = 0;
  while (k < LastPt && Freq(k) < f) ++k;
  return ValuesAt(f, k);
}

const char* const kDegC = "\xB0" "C";

RippleTotalsView TotalsView(Single P, bool visible, bool labelVisible) {
  RippleTotalsView v;
  v.totalLabelVisible = labelVisible;
  v.totalsVisible = visible;
  const Single rise = static_cast<Single>(static_cast<double>(P) * CTT(PcSel));
  const Single ambient = TempC(PcSel);
  v.totalPower = FormatEngSep(P, " ") + "W";
  v.rise = Format(rise, "#,##0.0") + kDegC;
  v.ambient = FormatSigned(ambient, "##0.0") + kDegC;
  v.internal = FormatSigned(static_cast<Single>(ambient + rise), "##0.0") + kDegC;
  return v;
}

RippleHeatingView& HeatingView() {
  static RippleHeatingView view;
  return view;
}

// The part's rise at the entered currents: the current c of the component in column e looked
// up in its column — linear in rise and logarithmic in current between two steps, with the
// square of the current beyond the last one; 0 below the first step.
void RiseAtCurrent(long e, Single c) {
  RipScale = 0;
  RipScale2 = 0;
  if (!(c > 0)) return;
  long j = 1;
  while (RipTbl(j, e) < c && RipTbl(j, e) != 0) ++j;
  const Single I = RipTbl(j, e);
  if (j == 1 && I != c) return;
  if (I == 0) {
    const double prev = RipTbl(j - 1, e);
    RipScale2 = static_cast<Single>(DeltaTList(j - 1) * (static_cast<double>(c) * c) /
                                    (prev * prev));
  } else if (I == c) {
    RipScale2 = DeltaTList(j);
  } else {
    const double lgPrev = Log10(RipTbl(j - 1, e));
    const double span = Log10(I) - lgPrev;
    const double t = span != 0 ? (Log10(c) - lgPrev) / span : 1;
    RipScale2 = static_cast<Single>(DeltaTList(j - 1) + t * (DeltaTList(j) - DeltaTList(j - 1)));
  }
  RipScale = static_cast<Single>(RipScale2 / CTT(PcSel));
}

}  // namespace

void InitDeltaTList() {
  long i = 0;
  for (Single T = 0.1f; T <= 0.9f; T = T + 0.1f) DeltaTList(++i) = T;
  for (int T = 1; T <= 10; ++T) DeltaTList(++i) = static_cast<Single>(T);
  for (int T = 11; T <= 20; ++T) DeltaTList(++i) = static_cast<Single>((T - 10) * 2 + 10);
  for (int T = 21; T <= 34; ++T) DeltaTList(++i) = static_cast<Single>((T - 21) * 5 + 35);
}

void CalcRippleTable() {
  if (DeltaTList(1) == 0) InitDeltaTList();
  RipMax = -9999;
  RipMin = 99999;
  RipSel = 1;
  const Integer p = PcSel;
  // A part type without models is told at its first entry; one with models needs its CTT.
  const RippleModels* models = ModelsOf(Diel(p));
  if (models && !ThermalConstantOk()) return;
  const Single G = models ? static_cast<Single>(1.0 / CTT(p)) : 0.0f;
  for (RipSel = 1; RipSel <= 10; ++RipSel) {
    const Single f = RipFreq(RipSel);
    if (!(f > 0)) break;
    // An entry outside the grid is skipped; its column must not show an earlier run's curve.
    if (f < Freq(0) || AboveSweep(f)) {
      ClearRippleColumn(RipSel);
      continue;
    }
    const long k = std::clamp<long>(ScanIndex(f), 0, LastPt);
    if (!models) {
      TellNoModel();
      return;
    }
    const Single esr = EsrCurve(p, k);
    if (!EsrOk(f, esr)) {
      ClearRippleColumn(RipSel);
      continue;
    }
    models->single(esr, XCurve(p, k), G);
  }
  RipSel = 1;
}

Boolean CalcMultiFreqHeating(Long& mask) {
  mask = 0;
  RipPower(10) = 0;
  const Integer p = PcSel;
  RippleHeatingView& view = HeatingView();
  std::vector<long> outside;
  for (long i = 0; i <= 9; ++i) {
    RippleRowView& row = view.rows[static_cast<size_t>(i)];
    row.computed = false;
    if (!ActiveComponent(i)) {
      // Nothing of an inactive row is shown anew, but its old power must not count again.
      RipPower(i) = 0;
      continue;
    }
    if (!InsideSweep(RipRowFreq(i))) {
      // The sweep holds no value of its frequency: the row shows no power (none of another
      // frequency's, nor one an earlier sweep or part gave it) and counts in no total.
      RipPower(i) = 0;
      row = RippleRowView{};
      row.computed = true;
      row.currentBackColor = 0xFFFFFF;
      outside.push_back(i);
      continue;
    }
    const Single I = RipCurr(i);
    const GridValues v = HeatingValues(RipRowFreq(i));
    RipPower(i) = EsrOk(RipRowFreq(i), v.esr)
                      ? static_cast<Single>(static_cast<double>(I) * I * v.esr)
                      : 0.0f;
    const double peak = static_cast<double>(v.z) * I * sweep::kSqrt2 + BiasV(p);
    const bool over = static_cast<Single>(peak) > VoltLimit(p);
    if (over) mask |= 1L << i;
    RipPower(10) = RipPower(10) + RipPower(i);
    row.computed = true;
    row.power = FormatEngSep(RipPower(i), " ") + "W";
    row.currentBackColor = over ? 255 : 0xFFFFFF;
    row.powerVisible = RipPower(i) > 0;
    row.checked = RipPower(i) > 0 ? 1 : 0;
  }
  view.overVoltageVisible = mask > 0;
  const bool any = RipPower(10) > 0;
  view.totals = TotalsView(RipPower(10), any, any);
  if (outside.empty()) return True;
  TellRowsOutsideSweep(outside);
  return False;
}

void CalcRippleMultiFreq(Long& mask) {
  if (DeltaTList(1) == 0) InitDeltaTList();
  RipMax = -9999;
  RipMin = 99999;
  RipSel = 0;
  RipScale = 0;
  RipScale2 = 0;
  // A row outside the sweep has been told: the rows are not shared out without it.
  if (RipPower(10) == 0 && !CalcMultiFreqHeating(mask)) {
    RipPower(10) = 0;
    for (long i = 0; i <= 9; ++i) RipPowerFrac(i) = 0;
    return;
  }
  const Single total = RipPower(10);
  for (long i = 0; i <= 9; ++i) {
    RipPowerFrac(i) = total > 0 ? static_cast<Single>(RipPower(i) / total) : 0.0f;
  }
  // Nothing dissipates (or the heating pass refused): there is nothing to share out.
  if (!(total > 0)) return;
  const RippleModels* models = ModelsOf(Diel(PcSel));
  if (models && !ThermalConstantOk()) return;

  // The rows that carry power fill columns 1..n in row order; RipRowColumn tells the plot and
  // the read-outs which column is whose. Columns beyond n keep what they held.
  for (long i = 0; i <= 9; ++i) RipRowColumn(i) = 0;
  Integer count = 0;
  long first = -1;
  for (long i = 0; i <= 9; ++i) {
    if (RipPower(i) == 0) continue;
    const Single f = RipRowFreq(i);
    const long k = ScanIndex(f);
    if (k < 0) {
      TellTooLow();
      RipPower(10) = 0;
      RipSel = count;
      return;
    }
    if (k > LastPt || AboveSweep(f)) {
      TellTooHigh();
      RipPower(10) = 0;
      RipSel = count;
      return;
    }
    const auto e = static_cast<Integer>(count + 1);
    if (!models) {
      RipSel = e;
      TellNoModel();
      return;
    }
    const GridValues v = ValuesAt(f, k);
    if (!EsrOk(f, v.esr)) {
      RipPower(10) = 0;
      RipSel = count;
      return;
    }
    RipSel = e;
    models->multi(v.esr, v.x, RipPowerFrac(i));
    RipRowColumn(i) = e;
    count = e;
    if (first < 0) first = i;
  }
  RipSel = count;
  // Column 1 belongs to the first row with power: its current finds the part's rise.
  if (first >= 0) RiseAtCurrent(1, RipCurr(first));
}

bool InsideSweep(Single f) { return !BelowSweep(f) && !AboveSweep(f); }

bool ActiveComponent(long i) { return RipRowFreq(i) > 0 && RipCurr(i) > 0; }

void TellRowsOutsideSweep(const std::vector<long>& rows) {
  std::vector<long> below, above;
  for (long i : rows) (BelowSweep(RipRowFreq(i)) ? below : above).push_back(i);
  const char* const left =
      "\r\n\r\nSuch a row shows no power and counts in no total until the frequency range holds "
      "its frequency or the row is changed.";
  if (!below.empty()) {
    MsgBox("There is a frequency entry lower than the lowest frequency in the scan.\r\n" +
               RowLines(below, true) + left + kScanAdvice,
           vbOKOnly | vbExclamation, "Frequency too low!");
  }
  if (!above.empty()) {
    MsgBox("There is a frequency entry higher than the highest frequency in the scan.\r\n" +
               RowLines(above, false) + left + kScanAdvice,
           vbOKOnly | vbExclamation, "Frequency too high!");
  }
}

std::optional<RipplePointValues> RipplePointAt(Single f, bool zFromReactance) {
  if (!InsideSweep(f)) return std::nullopt;
  long k = 0;
  while (k < LastPt && Freq(k) < f) ++k;
  const Integer p = PcSel;
  if (Freq(k) == f || k == 0) return RipplePointValues{EsrCurve(p, k), ZMag(p, k), true};
  const GridValues v = ValuesAt(f, k);
  const Single z = zFromReactance ? v.z : LogLog(ZMag(p, k - 1), ZMag(p, k), GridFraction(f, k));
  return RipplePointValues{v.esr, z, false};
}

const RippleHeatingView& RippleHeatingShown() { return HeatingView(); }

RippleTotalsView RippleTempRise(const std::array<bool, 10>& counted) {
  Single P = 0;
  bool any = false;
  for (long k = 0; k <= 9; ++k) {
    if (!counted[static_cast<size_t>(k)]) continue;
    P = P + RipPower(k);
    any = true;
  }
  for (long k = 0; k <= 9; ++k) {
    const bool share = P > 0 && counted[static_cast<size_t>(k)];
    RipPowerFrac(k) = share ? static_cast<Single>(RipPower(k) / P) : 0.0f;
  }
  RipPower(10) = P;
  return TotalsView(P, any, true);
}

void RippleFreqsInForce() {
  if (RipFreq(1) != 0) return;
  const Single preset[] = {1e3f, 3e3f, 1e4f, 3e4f, 1e5f, 3e5f, 1e6f, 3e6f, 1e7f, 0};
  for (Integer e = 1; e <= 10; ++e) RipFreq(e) = preset[e - 1];
}

RippleFreqListView RippleFreqListBoxes() {
  RippleFreqListView v;
  v.caption = "Delta Temps at these Frequencies:";
  long i = 1;
  for (; i <= 10 && RipFreq(i) > 0; ++i) {
    RippleFreqRow& row = v.rows[static_cast<size_t>(i - 1)];
    row.caption = FormatFrequency(RipFreq(i), " ");
    row.value = i <= 5 ? 2 : 1;
    row.visible = true;
  }
  RipSel = static_cast<Integer>(i);
  for (; i <= 10; ++i) {
    RippleFreqRow& row = v.rows[static_cast<size_t>(i - 1)];
    row.caption = "Click on box to enter frequency.";
    row.value = 0;
    row.visible = true;
  }
  return v;
}

void KeepCheckedRippleFreqs(const std::array<Integer, 10>& values) {
  long n = 1;
  for (Integer value : values) {
    if (value >= 1) ++n;
  }
  for (long j = n; j <= 10; ++j) RipFreq(j) = 0;
}

Single RippleRiseBetween(long e, long j, Single I) {
  if (j < 2) return DeltaTList(1);
  const double a = RipTbl(j - 1, e);
  const double b = RipTbl(j, e);
  if (!(a > 0)) return DeltaTList(j);
  if (!(b > a) || !(I > a)) return DeltaTList(j - 1);
  const double t = std::min(1.0, (std::log10(static_cast<double>(I)) - std::log10(a)) /
                                     (std::log10(b) - std::log10(a)));
  return static_cast<Single>(DeltaTList(j - 1) + t * (DeltaTList(j) - DeltaTList(j - 1)));
}

std::string RiseBelowFirstStepText() {
  if (DeltaTList(1) == 0) InitDeltaTList();
  return "<" + CStr(DeltaTList(1)) + kDegC;
}

SingleRippleRise SingleRippleRiseAt(long e, Single I) {
  constexpr long kSteps = 42;
  SingleRippleRise r;
  long last = 0;  // the column's last row with a current
  while (last < kSteps && RipTbl(last + 1, e) != 0) ++last;
  const Single stop = RipTbl(kRipStopRow, e);
  if (last == 0) {
    // Stopped before its first step: every current lies past it. Without a stop code the
    // column was never filled.
    if (stop != 0) {
      r.kind = SingleRippleRise::Kind::Beyond;
      r.stop = stop;
    }
    return r;
  }
  if (I < RipTbl(1, e)) {
    r.kind = SingleRippleRise::Kind::Below;
    return r;
  }
  for (long j = 1; j <= last; ++j) {
    if (RipTbl(j, e) > I) {
      r.kind = SingleRippleRise::Kind::Rise;
      r.rise = RippleRiseBetween(e, j, I);
      return r;
    }
  }
  if (RipTbl(last, e) == I) {
    r.kind = SingleRippleRise::Kind::Rise;
    r.rise = DeltaTList(last);
    return r;
  }
  r.kind = SingleRippleRise::Kind::Beyond;
  r.stop = stop;
  return r;
}

}  // namespace lunor
