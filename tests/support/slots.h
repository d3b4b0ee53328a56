#pragma once
// Program state for calculations and the graph without the start-up: the start values they rely
// on, typical parts placed in slots as the part windows place them (each field open to change
// afterwards), curves written directly, and readers of the calculated curves.
#include <cmath>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmPlots.h"
#include "platform/forms/Form.h"

namespace lunor::testing {

// The start and stop frequencies of each family as the program comes with them.
inline void StartingFrequencyRanges() {
  FstartC0GHi = 1000;
  FstopC0GHi = 1e9;
  FstartC0GLo = 1e5;
  FstopC0GLo = 1e10;
  FstartCer = 1000;
  FstopCer = 1e8;
  FstartFilm = 100;
  FstopFilm = 1e7;
  FstartTa = 100;
  FstopTa = 1e7;
}

// The start values a calculation relies on, as start-up sets them: no windows, every other
// variable at program start, one part in slot 1 at 50 points per decade.
inline void CalculationStart() {
  vb::UnloadAll();
  ResetProgramState();
  Pi = static_cast<vb::Single>(4 * std::atan(1.0));
  Z0 = 50;
  TRise = 20;
  DefTempC = 25;
  PtsPerDecade = 50;
  StartingFrequencyRanges();
  for (vb::Integer p = 0; p <= 10; ++p) PcMultiple(p) = 1;
  PN(0) = "Combined";
  PieceCount = 1;
  Pc = 1;
  PcSel = 1;
}

// Line colours that tell the slots apart (none is a grid, label or highlight colour).
inline vb::Long SlotColor(vb::Integer p) { return 0x100000 + p; }

// The calculation's start values and what the graph window and its painters rely on besides,
// each slot drawn in its SlotColor; the graph's dialogs exist, as start-up creates them before
// any part is chosen.
inline void GraphStart() {
  CalculationStart();
  GridMask = kGridVertMajor | kGridHorzMajor | kGridVertMinor | kGridHorzMinor;
  TempRangeHi = 125;
  TempRangeLo = -55;
  VersionText = "Version 1.0.0 ";
  CompanyText = "LUNOR";
  for (vb::Integer p = 0; p <= 11; ++p) {
    PcMultiple(p) = 1;
    PlotColors(p) = SlotColor(p);
  }
  frmPlots();
}

// A 100 nF X7R 0805 chip, 50 V.
inline void Ceramic(vb::Integer p) {
  PN(p) = "C0805C104K5RAC";
  CapType(p) = "C";
  DielCode(p) = "R";
  Diel(p) = "X7R";
  CapPF(p) = 1e5f;
  AuxCapPF(p) = 1e3f;
  MinESR(p) = 0.01f;
  ESL(p) = 0.5f;
  CTT(p) = 100;
  LeakR(p) = 1e9f;
  MaxTemp(p) = 125;
  RatedV(p) = 50;
  VoltLimit(p) = 50;
  TempC(p) = 25;
}

// A ceramic chip as the ceramic window fills its slot: an X7R (or C0G) part of capPF with its
// voltage coefficient.
inline void CeramicPart(vb::Integer p, const std::string& pn, vb::Single capPF,
                        bool c0g = false) {
  Ceramic(p);
  PN(p) = pn;
  CapPF(p) = capPF;
  if (c0g) {
    DielCode(p) = "G";
    Diel(p) = "C0G";
  }
  CapV20(p) = 50;
  PcMultiple(p) = 1;
}

// A 100 nF PET film, 100 V.
inline void Film(vb::Integer p) {
  PN(p) = "YEXA104K1";
  CapType(p) = "F";
  Diel(p) = "PET";
  CapPF(p) = 1e5f;
  AuxCapPF(p) = 1e3f;
  MinESR(p) = 0.02f;
  ESL(p) = 2;
  CTT(p) = 50;
  LeakR(p) = 1e10f;
  MaxTemp(p) = 125;
  RatedV(p) = 100;
  FreqNodeHi(p) = 6;
  FreqNodeLo(p) = 1;
  TempC(p) = 25;
}

// A 10 µF MnO2 tantalum, 16 V, case power as the part window stores it (TRise / 20 scaled).
inline void Tantalum(vb::Integer p) {
  PN(p) = "W610B106K016";
  CapType(p) = "W";
  Diel(p) = "MnO2";
  CapPF(p) = 1e7f;
  MinESR(p) = 0.05f;
  SeriesR(p) = 0.01f;
  LeakR(p) = 1e7f;
  CasePower(p) = static_cast<vb::Single>(TRise * 0.1 / 20);
  ESL(p) = 2;
  NumRC(p) = 5;
  FreqNodeLo(p) = 3;
  FreqNodeHi(p) = 5;
  MaxTemp(p) = 125;
  RatedV(p) = 16;
  TempC(p) = 25;
}

enum class Family { Ceramic, Film, Tantalum };

inline void Fill(Family family, vb::Integer p) {
  switch (family) {
    case Family::Ceramic: Ceramic(p); break;
    case Family::Film: Film(p); break;
    case Family::Tantalum: Tantalum(p); break;
  }
}

// The state of a command-line run: slot 1 alone, in batch mode.
inline void CommandLineSlot() {
  Pc = PcSel = PieceCount = 1;
  MultiPlotMode = 0;
  BatchMode = vb::True;
}

// Curves written directly for slots 1..slots, as the models would leave them for a series R-L-C
// of capacitance(p), 1 nH and esr over 1 kHz .. 1 GHz; the actual capacitance and inductance
// are actualScale times the series values. The axis decades hold the curves.
struct RLCCurves {
  vb::Integer slots;
  vb::Integer ptsPerDecade;
  double (*capacitance)(vb::Integer p);
  double esr;
  double actualScale;
  vb::Integer axisDecLo[6];
  vb::Integer axisDecHi[6];
};

inline void WriteCurves(const RLCCurves& c) {
  Fstart = 1e3f;
  Fstop = 1e9f;
  PtsPerDecade = c.ptsPerDecade;
  LastPt = static_cast<vb::Integer>(6 * c.ptsPerDecade);
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    Freq(i) = static_cast<vb::Single>(std::pow(10.0, 3 + i / static_cast<double>(c.ptsPerDecade)));
  }
  for (vb::Integer p = 1; p <= c.slots; ++p) {
    const double C = c.capacitance(p), L = 1e-9, R = c.esr;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const double w = 2 * M_PI * Freq(i);
      const double X = w * L - 1 / (w * C);
      ZMag(p, i) = static_cast<vb::Single>(std::hypot(R, X));
      EsrCurve(p, i) = static_cast<vb::Single>(R);
      CMeasCurve(p, i) = static_cast<vb::Single>(X < 0 ? -1 / (w * X) : 0);
      LMeasCurve(p, i) = static_cast<vb::Single>(X > 0 ? X / w : 0);
      CActCurve(p, i) = static_cast<vb::Single>(c.actualScale * C);
      LActCurve(p, i) = static_cast<vb::Single>(c.actualScale * L);
      ImaxCurve(p, i) = static_cast<vb::Single>(0.1 * std::sqrt(Freq(i) / 1e3));
      VmaxCurve(p, i) = ImaxCurve(p, i) * ZMag(p, i);
    }
  }
  for (int k = 0; k < 6; ++k) {
    AxisDecLo(k) = c.axisDecLo[k];
    AxisDecHi(k) = c.axisDecHi[k];
  }
}

// The point of the grid nearest to f.
inline vb::Integer PointAt(double f) {
  vb::Integer best = 0;
  for (vb::Integer i = 1; i <= LastPt; ++i) {
    if (std::fabs(std::log10(Freq(i) / f)) < std::fabs(std::log10(Freq(best) / f))) best = i;
  }
  return best;
}

// One slot's curve, points 0..LastPt.
inline std::vector<float> Curve(const CurveArray& c, vb::Integer p) {
  std::vector<float> v;
  for (vb::Integer i = 0; i <= LastPt; ++i) v.push_back(c(p, i));
  return v;
}

}  // namespace lunor::testing
