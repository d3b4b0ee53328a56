// The graph window's cursor read-out: the frequency line follows the mouse over the plot, and
// the read-out is recomputed from CursorX after every redraw: the frequency and S-parameter
// plots read the point under the cursor, the time plots interpolate between the time points
// around it; the ripple plots have read-outs of their own (frmGraph_RippleCursor.cpp).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

bool FrequencyPlot() {
  return !Like(PlotType, "D*") && !Like(PlotType, "Rip*") && !Like(PlotType, "iRip*");
}
bool SingleRipplePlot() { return Like(PlotType, "Rip*"); }
bool TimePlot() { return Like(PlotType, "D?"); }

constexpr const char* kNoValue = "\x97";  // a dash where a quotient has no value

// The quality factor text of a loss factor; a dash where it has none.
std::string QualityText(Single df) {
  const Single q = 1 / std::fabs(df);
  return std::isfinite(q) ? "Q " + FormatEngSep(q, "") : std::string("Q ") + kNoValue;
}

// A curve of the pulse pass read at the fractional point index k (between points Int(k) and
// Int(k) + 1), within the points the pass filled.
template <class Curve>
Single Interpolated(const Curve& value, Single k) {
  const Integer last = std::max<Integer>(TimePts, 0);
  const Single at = std::clamp<Single>(k, 0, last);
  const auto i = static_cast<Integer>(std::floor(at));
  if (i >= last) return value(last);
  return value(i) + FracPart(at) * (value(i + 1) - value(i));
}

// Z² − ESR² may come out a little below 0 at the self-resonance: no reactance then.
Single Reactance(Integer p, Integer i) {
  const Single z = ZMag(p, i);
  const Single esr = EsrCurve(p, i);
  return std::sqrt(std::max<Single>(z * z - esr * esr, 0));
}

}  // namespace

// What the mouse and the recomputation show alike at point i of slot PcSel.
void frmGraphForm::ShowReadOutAt(Integer i, bool mouse) {
  const Integer p = PcSel;
  monFreq.SetCaption(FormatFrequency(Freq(i), ""));
  if (PlotType == "ZR") {
    y1mon.SetCaption(FormatResistance(ZMag(p, i), ""));
    y3mon.SetCaption(FormatResistance(EsrCurve(p, i), ""));
    const bool lowLoss = (DielCode(p) == "G" && CapType(p) == "C") ||
                         (DielCode(p) == "P" && CapType(p) == "M");
    if (mouse && lowLoss && DFCurve(p, i) != 0) y6mon.SetCaption(QualityText(DFCurve(p, i)));
    if (!mouse) {
      y5mon.SetVisible(!CombineZ && mnuMonFreq.Checked() && HasBit(MonitorMask, kMonY5));
      y5mon.SetCaption(PcMultiple(p) >= 1 ? Format(ESL(p) / PcMultiple(p), "0.###") + "nH ESL"
                                          : std::string(kNoValue) + " ESL");
    }
  } else if (PlotType == "CL") {
    const Single c = CMeasCurve(p, i);
    const Single l = LMeasCurve(p, i);
    y1mon.SetCaption(c > 0 ? FormatCapacitance(c * 1e12f, "") : std::string("NA"));
    y3mon.SetCaption(c <= 0 && l > 0 ? FormatInductance(l * 1e9f, "") : std::string("NA"));
    y2mon.SetCaption(FormatCapacitance(CActCurve(p, i) * 1e12f, ""));
    y4mon.SetCaption(FormatInductance(LActCurve(p, i) * 1e9f, ""));
    const Single x = Reactance(p, i);
    const Single df = x > 0 ? EsrCurve(p, i) / x : 0;
    if (c > 0 && mouse) {
      y5mon.SetVisible(x > 0 && df > 0 && df < 10);
      if (x > 0) y5mon.SetCaption(Format(std::fabs(df), "##0.000% DF"));
    } else if (c > 0) {
      y5mon.SetCaption(x != 0 ? Format(df, "###.###%") + "DF" : std::string("NA"));
    } else if (l > 0 || !mouse) {
      y5mon.SetCaption("NA");
    }
    const bool smallC0G = Diel(p) == "C0G" && Like(CapType(p).str(), "C") && CapPF(p) <= 1000;
    if (mouse && DFCurve(p, i) != 0 && ((c <= 0 && l > 0) || smallC0G)) {
      y6mon.SetCaption(QualityText(DFCurve(p, i)));
    }
  } else if (PlotType == "IV") {
    // The allowed power in y5mon is the painter's, drawn before every recomputation.
    y1mon.SetCaption(FormatEngSep(ImaxCurve(p, i), "") + "A");
    y3mon.SetCaption(FormatEngSep(VmaxCurve(p, i), "") + "V");
  } else if (PlotType == "S11" || PlotType == "S21") {
    const bool s11 = PlotType == "S11";
    y1mon.SetCaption(FormatEngSep(s11 ? S11dBCurve(p, i) : S21dBCurve(p, i), ""));
    // The phase in the default number text, with its unit: degrees.
    y3mon.SetCaption(CStr(s11 ? S11DegCurve(p, i) : S21DegCurve(p, i)) + "\xB0");
  }
}

// The time plots' read-out at the cursor on the linear time axis of range TimeDecade.
void frmGraphForm::ShowTimeReadOutAt(Single cursor, bool mouse) {
  const Integer p = PcSel;
  const Single k = LogAxisIndex(cursor);
  const auto dv = [p](Integer i) { return DvCurve(p, i); };
  const auto times = [](Integer i) { return TimeList(i); };
  Single t = 0;
  if (PlotType == "Dv") {
    Single v = 0;
    const Integer range = std::clamp<Integer>(TimeDecade, 1, std::max<Integer>(TimeDecades, 1));
    if (!mouse && cursor >= 1400) {
      const auto end = std::clamp<Integer>(
          static_cast<Integer>((TimeDecades - range + 1) * PtsPerDecade), 0, TimePts);
      v = DvCurve(p, end);
      t = TimeList(end);
    } else {
      v = Interpolated(dv, k);
      t = mouse ? Interpolated(times, k) : cursor / 1400 * PulseDecTbl(range, 2);
    }
    y1mon.SetCaption(v > 0 ? "-" + FormatEngSep(v, "") + "V/A" : std::string("t<[1/SRF]"));
  } else {
    Single c = 0;
    if (k <= 0) {
      c = CActCurve(p, LastPt);
      t = TimeList(0);
    } else if (mouse && cursor >= 1400) {
      c = CActCurve(p, 0);
      t = TimeList(LastPt);
    } else {
      const auto j = std::clamp<Integer>(static_cast<Integer>(std::floor(LastPt - k)), 0,
                                         std::max<Integer>(LastPt - 1, 0));
      c = CActCurve(p, j) + FracPart(k) * (CActCurve(p, j + 1) - CActCurve(p, j));
      t = Interpolated(times, k);
    }
    y1mon.SetCaption(FormatCapacitance(c * 1e12f, ""));
  }
  monFreq.SetCaption(FormatEngSep(t, "") + "S");
}

void frmGraphForm::pctPlot_MouseMove(Integer /*Button*/, Integer /*Shift*/, Single X,
                                     Single Y) {
  if (!mnuMonFreq.Checked() || MonitorLocked) return;
  if (RipTableShown) {
    CombinedRippleMouseMove(Y);
    return;
  }
  if (!Loading) {
    MouseX = std::clamp<Single>(X, 0, 1400);
    frqLine.SetX1(MouseX);
    frqLine.SetX2(MouseX);
    CursorX = MouseX;
  }
  if (TimePlot()) {
    ShowTimeReadOutAt(CursorX, true);
    return;
  }
  if (SingleRipplePlot()) {
    ShowSingleRippleReadOut(MouseX, true);
    return;
  }
  if (!FrequencyPlot()) return;
  // The point under the pointer: the integer part, not rounded.
  const auto i = static_cast<Integer>(
      std::clamp<Single>(std::floor(MouseX / 1400 * XDecades * PtsPerDecade), 0, LastPt));
  MouseX = i;
  ShowReadOutAt(i, true);
}

void frmGraphForm::MouseTest() {
  if (RipTableShown) {
    MouseTestRip();
    return;
  }
  CursorInputs now{CursorX,    PlotType, TempC(PcSel), BiasV(PcSel),
                   RatedV(PcSel), PcSel, PieceCount,   RipSel,
                   TimeDecade, pctPlot.Generation()};
  if (CondChanged && lastCursor_ == now) return;
  CondChanged = True;
  CursorX = std::clamp<Single>(CursorX, 0, 1400);
  now.cursorX = CursorX;
  lastCursor_ = now;
  if (FrequencyPlot() && LastPt > 0) {
    MouseX = CursorX / 1400 * LastPt;
    const Integer i = CInt(MouseX);  // the nearest point, halves to even
    const Single x = Log10(Freq(i) / Fstart) / Log10(Fstop / Fstart) * 1400;
    frqLine.SetX1(x);
    frqLine.SetX2(x);
    ShowReadOutAt(i, false);
  } else if (TimePlot()) {
    frqLine.SetX1(CursorX);
    frqLine.SetX2(CursorX);
    ShowTimeReadOutAt(CursorX, false);
  } else if (SingleRipplePlot()) {
    MouseX = CursorX;
    frqLine.SetX1(CursorX);
    frqLine.SetX2(CursorX);
    ShowSingleRippleReadOut(CursorX, false);
  }
  pctPlot.Refresh();
}

}  // namespace lunor
