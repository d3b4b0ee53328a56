// The read-outs of the ripple plots. In the single-frequency plot the vertical cursor stands at
// a ripple current and the read-out gives the rise that current causes at the selected
// frequency. In the combined plot the horizontal cursor stands at a temperature rise and the
// read-out gives the internal temperature, the power and, in the legend, each component's
// current and power at that rise, its current red where its peak voltage passes the rating.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_Ripple.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"

using namespace vb;

namespace lunor {

namespace {

constexpr long kLastStep = 42;
constexpr Long kOverVoltage = 0xFF;
constexpr Long kWhite = 0xFFFFFF;
constexpr const char* kDegC = "\xB0" "C";

// Why a column ended, as the read-out names it; "" when it did not stop.
std::string StopText(long e) {
  const Single code = RipTbl(kRipStopRow, e);
  if (code == kRipOverTemp) return " >OvrTmp";
  if (code == kRipOverVolt) return " >OvrVlt";
  if (code == kRipReverseVolt) return " >RevVlt";
  return "";
}

Single RiseBetween(long e, long j, Single I) { return RippleRiseBetween(e, j, I); }

// The current of column e at rise dT between steps j - 1 and j (logarithmic in current); none
// where either row holds no current.
std::optional<Single> CurrentBetween(long e, long j, Single dT) {
  if (j < 2) return std::nullopt;
  const double a = RipTbl(j - 1, e);
  const double b = RipTbl(j, e);
  const double span = DeltaTList(j) - DeltaTList(j - 1);
  if (!(a > 0) || !(b > 0) || !(span > 0)) return std::nullopt;
  const double f = (dT - DeltaTList(j - 1)) / span;
  return static_cast<Single>(std::pow(10.0, std::log10(a) + f * (std::log10(b) - std::log10(a))));
}

// The first step whose rise is not below dT (dT at most 100 °C: always found).
long StepAtOrAbove(Single dT) {
  long j = 1;
  while (j < kLastStep && DeltaTList(j) < dT) ++j;
  return j;
}

// The RipTbl column of table row k (0: the last calculation gave it none).
long ColumnOf(Integer k) { return RipRowColumn(k); }

// The component whose column tells the part's rise at the entered currents: the first that
// carries a share of the power and has a column; -1 when none does.
Integer OperatingComponent() {
  for (Integer k = 0; k <= 9; ++k) {
    if (RipPowerFrac(k) > 0 && ColumnOf(k) > 0) return k;
  }
  return -1;
}

// The power a rise of dT means for the selected part; 0 without a thermal constant.
Single PowerOfRise(Single dT) {
  const Single ctt = CTT(PcSel);
  return ctt > 0 ? dT / ctt : 0.0f;
}

// The part's rise at the entered currents (RipScale2) and its power (RipScale), when the
// calculation left none: from the operating component's column, linear in rise and logarithmic
// in current between two steps, and with the square of the current (the power grows with it)
// below the first step and beyond the last one.
void OperatingPoint() {
  if (RipScale * RipScale2 != 0) return;
  RipScale = 0;
  RipScale2 = 0;
  const Integer k = OperatingComponent();
  if (k < 0 || !(CTT(PcSel) > 0)) return;
  const long e = ColumnOf(k);
  const double c = RipCurr(k);
  const double first = RipTbl(1, e);
  if (!(c > 0) || !(first > 0)) return;
  long n = 1;
  while (n <= kLastStep && RipTbl(n, e) > 0 && RipTbl(n, e) <= c) ++n;
  double rise = 0;
  if (n == 1) {
    rise = DeltaTList(1) * (c / first) * (c / first);
  } else if (n > kLastStep || RipTbl(n, e) == 0) {
    const double last = RipTbl(n - 1, e);
    rise = DeltaTList(n - 1) * (c / last) * (c / last);
  } else {
    rise = RiseBetween(e, n, static_cast<Single>(c));
  }
  RipScale2 = static_cast<Single>(rise);
  RipScale = static_cast<Single>(rise / CTT(PcSel));
}

// A share of the operating power as a percentage; "" where there is no operating power.
std::string ShareOf(Single power, const char* picture) {
  return RipScale > 0 ? Format(static_cast<Single>(power / RipScale), picture) : std::string();
}

}  // namespace

// ---- Single-frequency plot ------------------------------------------------------------------------

void frmGraphForm::ShowSingleRippleReadOut(Single x, bool mouse) {
  if (RipSel == 0) RipSel = 1;
  const long e = std::clamp<Integer>(RipSel, 1, 10);
  const Single I = RippleCurrentAt(x);
  // The current at the cursor whatever the rise reads: the field must never keep what another
  // plot's cursor left there (a frequency).
  monFreq.SetCaption(FormatEngSep(I, "") + "A");
  // The printed page reads the column by the same rule (PrintedRippleRise).
  const SingleRippleRise at = SingleRippleRiseAt(e, I);
  switch (at.kind) {
    case SingleRippleRise::Kind::NoCurve:
      y1mon.SetCaption("NA");
      return;
    case SingleRippleRise::Kind::Below:
      y1mon.SetCaption(RiseBelowFirstStepText());
      return;
    case SingleRippleRise::Kind::Beyond: {
      // Why the column ended, when it says; else past its +100 °C.
      const std::string stop = StopText(e);
      if (!stop.empty()) {
        y1mon.SetCaption(stop);
      } else {
        y1mon.SetCaption(mouse ? std::string(" >100") : std::string(">100\xB0" "C"));
      }
      return;
    }
    case SingleRippleRise::Kind::Rise:
      y1mon.SetCaption(FormatEngSep(at.rise, "") + kDegC);
      return;
  }
}

// ---- Combined plot --------------------------------------------------------------------------------

// The legend's current and power of each component at the rise dT (step j, or between steps
// j - 1 and j), the total power at that rise being `power`; currents beyond the voltage limit
// red, with the note.
void frmGraphForm::ShowComponentCurrents(Integer j, Single dT, Single power, bool exact) {
  lblOV.SetVisible(false);
  for (Integer k = 0; k <= 9; ++k) {
    if (!(RipPowerFrac(k) > 0) || ColumnOf(k) == 0) continue;
    const long e = ColumnOf(k);
    const std::optional<Single> I =
        exact ? (RipTbl(j, e) > 0 ? std::optional<Single>(RipTbl(j, e)) : std::nullopt)
              : CurrentBetween(e, j, dT);
    txtCurrC(k).SetText(I ? FormatEngSep(*I, " ") + "A" : std::string("NA"));
    const bool over = I && RipEntryVal(e) > 0 && RipEntryVal(e) < *I;
    txtCurrC(k).SetBackColor(over ? kOverVoltage : kWhite);
    if (over) lblOV.SetVisible(true);
    txtCurrP(k).SetText(FormatEngSep(power * RipPowerFrac(k), " ") + "W");
  }
}

void frmGraphForm::CombinedRippleMouseMove(Single Y) {
  OperatingPoint();
  if (!Loading) CursorY = std::clamp<Single>(Y, 0, 1000);
  curLine.SetX1(0);
  curLine.SetX2(1400);
  curLine.SetY1(CursorY);
  curLine.SetY2(CursorY);
  CursorX = CursorY;
  const Single ambient = TempC(PcSel);
  const Single dT = CursorY / 1000 * 100;
  if (dT < 0.1f) {
    const Single p = PowerOfRise(0.1f);
    monFreq.SetCaption("<0.10\xB0" "C");
    y1mon.SetCaption("<" + CStr(static_cast<Single>(ambient + 0.1f)) + kDegC);
    y3mon.SetCaption("<=" + FormatEngSep(p, " ") + "W");
    const std::string share = ShareOf(p, "#,##0.0%");
    y5mon.SetCaption(share.empty() ? share : "<" + share);
    CursorX = 0;
    CursorY = 0;
    return;
  }
  if (dT >= 100) {
    const Single p = PowerOfRise(100);
    y1mon.SetCaption(">=100\xB0" "C");
    y3mon.SetCaption(">=" + FormatEngSep(p, " ") + "W");
    const std::string share = ShareOf(p, "#,##0.00%");
    y5mon.SetCaption(share.empty() ? share : ">=" + share);
    CursorX = 1000;
    CursorY = 1000;
    return;
  }
  const Single p = PowerOfRise(dT);
  monFreq.SetCaption(FormatEngSep(dT, " ") + kDegC);
  y1mon.SetCaption(FormatEngSep(ambient + dT, " ") + kDegC);
  y3mon.SetCaption(FormatEngSep(p, " ") + "W");
  if (RipScale > 0) y5mon.SetCaption(ShareOf(p, "#,##0.00%"));
  const long j = StepAtOrAbove(dT);
  lblOV.SetVisible(false);
  const Integer k = OperatingComponent();
  if (k < 0) return;
  if (RipTbl(j, ColumnOf(k)) == 0) {
    // The combination stops below this rise.
    const std::string stop = StopText(ColumnOf(k));
    if (!stop.empty()) y1mon.SetCaption(stop);
    for (Integer r = 0; r <= 9; ++r) {
      txtCurrC(r).SetText("NA");
      txtCurrP(r).SetText("NA");
    }
    return;
  }
  ShowComponentCurrents(static_cast<Integer>(j), dT, p, dT == DeltaTList(j));
}

void frmGraphForm::MouseTestRip() {
  if (RipSel == 0) RipSel = 1;  // before the inputs are compared, so an unchanged call skips
  CursorInputs now{CursorX,    PlotType,   TempC(PcSel), BiasV(PcSel), RatedV(PcSel),
                   PcSel,      PieceCount, RipSel,       TimeDecade, pctPlot.Generation()};
  if (CondChanged && lastRipCursor_ == now) return;
  CondChanged = True;
  CursorX = CursorY;
  now.cursorX = CursorY;
  lastRipCursor_ = now;

  OperatingPoint();
  CursorY = CursorX < 0 ? 0.0f : (CursorX > 1050 ? 1000.0f : CursorX);
  curLine.SetX1(0);
  curLine.SetX2(1400);
  curLine.SetY1(CursorY);
  curLine.SetY2(CursorY);
  const Single ambient = TempC(PcSel);
  const Single dT = CursorY / 1000 * 100;
  if (dT < 0.1f) {
    monFreq.SetCaption("<0.1\xB0" "C");
    y1mon.SetCaption(CStr(TempC(PcSel)));
    y3mon.SetCaption("");
    y5mon.SetCaption("");
  } else if (dT > 100) {
    y1mon.SetCaption(">100\xB0" "C");
    y3mon.SetCaption("");
    y5mon.SetCaption("");
  } else if (const Integer k = OperatingComponent(); k >= 0) {
    const long n = StepAtOrAbove(dT);
    const bool exact = dT == DeltaTList(n) || n == 1;
    if (!exact && (RipTbl(n, ColumnOf(k)) == 0 || !(RipScale > 0))) {
      // Nothing to read between these steps.
    } else {
      const Single P = PowerOfRise(dT);
      monFreq.SetCaption(FormatEngSep(dT, exact ? "" : " ") + kDegC);
      y1mon.SetCaption(FormatEngSep(ambient + dT, exact ? "" : " ") + kDegC);
      y3mon.SetCaption(FormatEngSep(P, " ") + "W");
      if (RipScale2 > 0) y5mon.SetCaption(Format(static_cast<Single>(dT / RipScale2), "###.00%"));
      ShowComponentCurrents(static_cast<Integer>(n), dT, P, exact);
    }
  }
  pctPlot.Refresh();
}

}  // namespace lunor
