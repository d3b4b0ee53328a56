#pragma once
// What the random roads of the graph know besides the program under test: the parts the steps
// place, what a freshly started program shows for them (read from a program of its own, in this
// process, without windows), and the model of what a person chose and sees.
//
// The model holds only the person's choices and the rules the README gives for the roads that
// decide for themselves, each stated once below with the road it belongs to: a new plot takes
// its family's defaults (what a fresh start shows, at the ranges Frequency Range chose for the
// families this session) and one piece of each part, uncombined; a part added beside plotted
// parts takes their temperature and bias within its rating (keeping its share of slot 1's
// rating), Add Plot gives it slot 1's added resistance and inductance, Delete Plot keeps the
// temperature, a rise typed on Power Rise stays with the next plot, the film parts' own 40 degC
// stands while the film part that brought it is plotted. What each kind of part takes at a
// temperature is read from the table of random_roads_ceilings_fixture.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_ModelElements.h"
#include "platform/vb/Convert.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"
#include "random_roads_ceilings_fixture.h"

namespace qttest::roads {

// ---- The parts

enum class Family { Ceramic, Tantalum, Film };

inline const char* FamilyName(Family f) {
  return f == Family::Ceramic ? "ceramic" : f == Family::Tantalum ? "tantalum" : "film";
}

// Part numbers typed into the chooser's box or given at start, drawn from the catalogue: every
// family (aluminium and polymer too), every dielectric, ratings from the lowest (2.5 V) to the
// highest (5000 V), ranges from the narrowest (-10..85 degC) to the widest (-55..200 degC), and
// ratings far apart (so that a part joining a plot has its share of the bias to keep).
inline const std::vector<std::string>& TypedParts() {
  static const std::vector<std::string> parts = {
      "C0402C103J8GAC",    // ceramic C0G, 10 V, -55..125
      "C0805C104K5RAC",    // ceramic X7R, 50 V
      "C0402C822J8GAC",    // ceramic C0G, 10 V
      "C0201C103K9PAC",    // ceramic X5R, 6.3 V, -55..85
      "C0402C102Z9VAC",    // ceramic Y5V, 6.3 V, -10..85
      "C1210C224Z5UAC",    // ceramic Z5U, 50 V, -10..85
      "C0603C472K3NAC",    // ceramic X8L, 25 V, -55..150
      "C0603C331K5HAC",    // ceramic X8R, 50 V, -55..150
      "C0402H100J3GAC",    // ceramic C0G, 25 V, -55..200
      "C2225H683KCRAC",    // ceramic X7R, 500 V, -55..200
      "C7565C682JJGAC",    // ceramic C0G, 5000 V
      "W610D106M016AT",    // tantalum, 16 V
      "W610A475M004AT",    // tantalum, 4 V
      "W610V685M050AT",    // tantalum, 50 V
      "W619D106M016AT",    // tantalum of the high-temperature series, 16 V, -55..150
      "W615E335M010AT",    // tantalum, 10 V, -55..175
      "W878X107M016AT",    // tantalum, 16 V
      "W830A106M2R5ZT",    // polymer, 2.5 V, -55..105
      "W848E106M016ZT",    // polymer, 16 V, -55..125
      "J356V107M2R5ZT",    // aluminium polymer, 2.5 V
      "J358Y685M025ZT",    // aluminium polymer, 25 V
      "ZEX5.7_102J50",     // film PEN, 50 V, -55..175
      "YEX5.7_102K50",     // film PET, 50 V, -55..100
      "UEJ5.7_101J50",     // film PPS, 50 V
      "UEK12.7_224M250",   // film paper, 250 V
      "YBZ15_682K1000T3",  // film PET, 1000 V, -55..125
      "QBNPH683AJ",        // film PEN, 630 V
  };
  return parts;
}
// A ceramic part number of a valid shape that the catalogue does not hold.
inline const std::string kMissingPart = "C0805C105K5RAC";

// How many entries of a listing the picks choose from.
constexpr int kPickedEntries = 3;

// A listing of a part window a person brings up: the family, and the options that choose it
// (ceramic style, body and voltage; tantalum series entry, case and voltage; film type, size and
// voltage), none for the listing a fresh start shows.
struct ListingChoice {
  Family family;
  std::vector<int> chosen;
};
inline const std::vector<ListingChoice>& Listings() {
  static const std::vector<ListingChoice> all = {
      {Family::Ceramic, {}},              // C0402 C0G 10 V
      {Family::Ceramic, {3, 1, 7}},       // C0805 X7R 50 V
      {Family::Ceramic, {2, 6, 7}},       // C0603 X8R 50 V
      {Family::Ceramic, {49, 0, 5}},      // C0402 high-temperature C0G 25 V
      {Family::Ceramic, {1, 2, 2}},       // C0402 Y5V 6.3 V
      {Family::Ceramic, {45, 0, 18}},     // C7565 high-voltage C0G 5000 V
      {Family::Ceramic, {0, 4, 2}},       // C0201 X5R 6.3 V
      {Family::Tantalum, {}},             // W610 case A 4 V
      {Family::Tantalum, {0, 21, 1}},     // J356 aluminium polymer case V 2.5 V
      {Family::Tantalum, {11, 3, 8}},     // W619 case D 16 V
      {Family::Tantalum, {15, 0, 1}},     // W830 polymer case A 2.5 V
      {Family::Tantalum, {20, 4, 8}},     // W848 polymer case E 16 V
      {Family::Tantalum, {8, 4, 6}},      // W615 case E 10 V
      {Family::Tantalum, {2, 3, 12}},     // W610 case D 50 V
      {Family::Film, {}},                 // ZEX PEN 5.7 mm 50 V
      {Family::Film, {3, 0, 4}},          // YEX PET 5.7 mm 50 V
      {Family::Film, {5, 0, 4}},          // UEJ PPS 5.7 mm 50 V
      {Family::Film, {7, 3, 9}},          // UEK paper 12.7 mm 250 V
      {Family::Film, {12, 3, 4}},         // QBN PEN 2220 50 V
      {Family::Film, {10, 4, 11}},        // YBZ PET 16.5 mm 1000 V
  };
  return all;
}

// ---- What a freshly started program shows

// A plot as a fresh start shows it: the parts typed into the chooser's box, each slot's
// conditions, and what the graph offers for them.
struct FreshPlot {
  std::vector<std::string> pns;
  std::vector<int> tempC;
  std::vector<float> biasV;
  std::vector<float> ratedV;
  std::vector<std::string> capType, diel;
  std::vector<int> maxTemp;
  std::vector<double> capPF;
  std::vector<float> esl;        // nH
  std::vector<int> rangeFamily;  // the family whose range Frequency Range keeps for the part
  int pcSel = 1;
  float rise = 20;
  int defTempC = 25;
  std::string defaultItem;  // the caption of Temp Adj.'s default item
  int rangeLo = 0, rangeHi = 0;
  float fstart = 0, fstop = 0;
  std::vector<bool> tempChecks, biasChecks;  // Temp Adj. items 0..3; Bias Change 0..4, Custom
  std::vector<std::string> said;  // the messages on the way
  int gridMask = 0;
};

// The start and stop frequencies Frequency Range chose for a family this session (by
// lunor::RangeFamily), which a new plot of the family comes up at.
using SessionRanges = std::map<int, std::pair<float, float>>;

// One plotted part's curves at each frequency of its sweep, and the values its slot was
// calculated with.
struct Curves {
  std::vector<float> freq;
  std::vector<std::vector<float>> at;  // per point, the curves in a fixed order
  std::vector<float> slot;
  std::string fault;  // the element whose value no file holds, where the model gives one
};

inline Curves CurvesOfSlot(vb::Integer s) {
  using namespace lunor;
  Curves c;
  const CurveArray* all[] = {&ZMag,       &EsrCurve,   &XCurve,     &GCurve,      &BCurve,
                             &CMeasCurve, &CActCurve,  &LMeasCurve, &LActCurve,   &ImaxCurve,
                             &VmaxCurve,  &S11dBCurve, &S11DegCurve, &S21dBCurve, &S21DegCurve,
                             &DFCurve,    &RfCurve};
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    c.freq.push_back(Freq(i));
    std::vector<float> v;
    for (const CurveArray* curve : all) v.push_back((*curve)(s, i));
    c.at.push_back(std::move(v));
  }
  c.slot = {ESRTemp(s), LeakRTemp(s), PwrAllowed(s), TRiseAllowed(s),
            static_cast<float>(TempC(s)), BiasV(s)};
  return c;
}

inline const char* const kCurveNames[] = {
    "|Z|", "ESR", "X", "G", "B", "C measured", "C actual", "L measured", "L actual", "Imax",
    "Vmax", "S11 dB", "S11 deg", "S21 dB", "S21 deg", "DF", "Rf"};
inline const char* const kSlotValueNames[] = {"ESR at temperature", "leakage at temperature",
                                              "power allowed", "rise allowed", "temperature",
                                              "bias"};

// "" when the curves agree at every frequency the two sweeps share (at least 100 of them),
// else the first difference.
// `powerToo` false leaves out what the allowed power sets: that value, the rise allowed, and the
// current and voltage limits.
bool On(const std::string& kind);
inline std::string CurvesDiffer(const Curves& plotted, const Curves& alone, bool powerToo = true) {
  const auto skipped = [powerToo](std::size_t value, bool curve) {
    if (powerToo) return false;
    return curve ? value == 9 || value == 10 : value == 2 || value == 3;
  };
  const auto near = [](double a, double b) {
    return std::fabs(a - b) <= 1e-4 * std::max(std::fabs(a), std::fabs(b)) + 1e-30;
  };
  for (std::size_t k = 0; k < plotted.slot.size() && k < alone.slot.size(); ++k) {
    if (!skipped(k, false) && !near(plotted.slot[k], alone.slot[k])) {
      std::ostringstream out;
      out << kSlotValueNames[k] << " " << plotted.slot[k] << " plotted, " << alone.slot[k]
          << " alone";
      return out.str();
    }
  }
  std::size_t shared = 0, j = 0;
  for (std::size_t i = 0; i < plotted.freq.size(); ++i) {
    const double f = plotted.freq[i];
    while (j < alone.freq.size() && alone.freq[j] < f * (1 - 1e-5)) ++j;
    if (j >= alone.freq.size() || !near(alone.freq[j], f)) continue;
    // Where one sweep ends and the other goes on, the value at that frequency differs (a
    // ceramic part's |Z| at the 100 kHz a sweep ends at, 0.07 %, from a sweep to 100 MHz).
    const bool endOfOne = i + 1 == plotted.freq.size() || j + 1 == alone.freq.size();
    if (endOfOne && (i + 1 != plotted.freq.size() || j + 1 != alone.freq.size()) &&
        !On("value-where-one-sweep-ends")) {
      continue;
    }
    ++shared;
    for (std::size_t k = 0; k < plotted.at[i].size(); ++k) {
      // S-parameters in dB and degrees lie near zero where the part barely touches the line
      // (-0.0048 dB): there a frequency a float apart (a sweep from another start) moves them
      // by more than their own 1e-4. Their magnitude is figured in single precision, and near
      // 1 a few of its steps are a few millionths of a dB (a bias a float step apart gave
      // -0.00351758 against -0.00351862 dB, one step of 1.04e-6 dB), so a dB value is held to
      // four such steps; an angle to a millionth of a degree.
      const bool sParameterDb = k == 11 || k == 13;
      const bool sParameterDeg = k == 12 || k == 14;
      const double floatStepDb = 20 * std::log10(1 + double{std::numeric_limits<float>::epsilon()});
      const double diff = std::fabs(plotted.at[i][k] - alone.at[j][k]);
      if (sParameterDb && diff <= 4 * floatStepDb) continue;
      if (sParameterDeg && diff <= 1e-6) continue;
      if (!skipped(k, true) && !near(plotted.at[i][k], alone.at[j][k])) {
        std::ostringstream out;
        out << kCurveNames[k] << " at " << f << " Hz: " << plotted.at[i][k] << " plotted, "
            << alone.at[j][k] << " alone";
        return out.str();
      }
    }
  }
  // A sweep of few decades at few points holds fewer than 100 points.
  if (shared < std::min<std::size_t>(50, plotted.freq.size())) {
    std::ostringstream out;
    out << shared << " frequencies shared with the part alone (plotted "
        << (plotted.freq.empty() ? 0 : plotted.freq.front()) << " to "
        << (plotted.freq.empty() ? 0 : plotted.freq.back()) << " Hz, alone "
        << (alone.freq.empty() ? 0 : alone.freq.front()) << " to "
        << (alone.freq.empty() ? 0 : alone.freq.back()) << " Hz)";
    return out.str();
  }
  return "";
}

// The conditions a part is modelled at, all a person can set on a plot.
struct SlotConditions {
  std::string pn;
  int tempC = 25;
  float biasV = 0;
  float extR = 0, extL = 0;  // ohm, henry
  float rise = 20;
  bool acrOn = false;
  float acr = 0;
  std::optional<float> esl;  // nH, where the parameter editor changed it
  int pieces = 1;            // in parallel
  float fstart = 0, fstop = 0;
  bool seriesMode = false;   // the S-parameters of the part in series, else shunt
  float z0 = 50;             // the S-parameters' line impedance
  int pts = 50;              // points per decade
  std::string Key() const {
    std::ostringstream k;
    k << pn << '|' << tempC << '|' << biasV << '|' << extR << '|' << extL << '|' << rise << '|'
      << acrOn << '|' << acr << '|' << (esl ? *esl : -1.0f) << '|' << pieces << '|' << fstart
      << '|' << fstop << '|' << seriesMode << '|' << z0 << '|' << pts;
    return k.str();
  }
};

// A program of its own, started once in this process without windows: each question answers
// from a fresh start, the parts typed into the chooser's box.
class FreshStart {
public:
  static FreshStart& Instance() {
    static FreshStart* one = new FreshStart;  // kept to the end, as the forms are
    return *one;
  }

  // The plot a fresh start shows for the part numbers typed together, with the families'
  // ranges Frequency Range chose this session.
  const FreshPlot& Plot(const std::vector<std::string>& typed, const SessionRanges& ranges = {}) {
    std::string typedText, key;
    for (const std::string& pn : typed) typedText += pn + " ";
    key = typedText;
    for (const auto& [family, range] : ranges) {
      key += "|" + std::to_string(family) + ":" + std::to_string(range.first) + "-" +
             std::to_string(range.second);
    }
    auto found = plots_.find(key);
    if (found != plots_.end()) return found->second;
    Session session(*this);
    FreshPlot p;
    using namespace lunor;
    for (const auto& [family, range] : ranges) {
      float* start[] = {&FstartTa, &FstartFilm, &FstartC0GLo, &FstartC0GHi, &FstartCer};
      float* stop[] = {&FstopTa, &FstopFilm, &FstopC0GLo, &FstopC0GHi, &FstopCer};
      *start[family] = range.first;
      *stop[family] = range.second;
    }
    Type(typedText);
    for (vb::Integer s = 1; s <= PieceCount; ++s) {
      p.pns.push_back(PN(s));
      p.tempC.push_back(TempC(s));
      p.biasV.push_back(BiasV(s));
      p.ratedV.push_back(RatedV(s));
      p.capType.push_back(CapType(s).str());
      p.diel.push_back(vb::Trim(std::string(Diel(s))));
      p.maxTemp.push_back(MaxTemp(s));
      p.capPF.push_back(CapPF(s));
      p.esl.push_back(ESL(s));
      Pc = s;
      p.rangeFamily.push_back(static_cast<int>(RangeFamilyOfSlot()));
    }
    p.pcSel = PcSel;
    p.gridMask = GridMask;
    p.rise = TRise;
    p.defTempC = DefTempC;
    p.defaultItem = frmGraph().mnuTempCk(1).Caption();
    p.rangeLo = TempRangeLo;
    p.rangeHi = TempRangeHi;
    p.fstart = Fstart;
    p.fstop = Fstop;
    for (vb::Integer k = 0; k <= 3; ++k) p.tempChecks.push_back(frmGraph().mnuTempCk(k).Checked());
    for (vb::Integer k = 0; k <= 4; ++k) p.biasChecks.push_back(frmGraph().mnuPerc(k).Checked());
    p.biasChecks.push_back(frmGraph().mnuCustomBias.Checked());
    p.said = session.host.said;
    return plots_.emplace(key, p).first->second;
  }

  // One part alone, typed on a fresh start, then given the conditions as a person gives them on
  // the graph: Power Rise, Temp Adj. > Custom, Bias Change > Custom, Add RL, the AC source
  // resistance (Ctrl+Shift+R), each only where it differs from what the fresh start shows; the
  // parameter editor's ESL, and the sweep of the plot it is held against.
  const Curves& Alone(const SlotConditions& c) {
    const std::string key = c.Key();
    auto found = curves_.find(key);
    if (found != curves_.end()) return found->second;
    if (curves_.size() > 2000) curves_.clear();
    Session session(*this);
    using namespace lunor;
    Type(c.pn);
    frmGraphForm& graph = frmGraph();
    KeepingHost& host = session.host;
    if (TRise != c.rise) {
      host.answers = {vb::CStr(c.rise)};
      graph.mnuTempRise_Click();
    }
    if (TempC(1) != c.tempC) {
      host.answers = {std::to_string(c.tempC)};
      graph.mnuTempCk_Click(3);
    }
    // The bias as the slot holds it, also one a person insisted on above the rating.
    BiasV(1) = c.biasV;
    if (c.extR != 0) {
      host.answers = {vb::CStr(c.extR)};
      graph.mnuAddRes_Click();
    }
    if (c.extL != 0) {
      host.answers = {vb::CStr(static_cast<float>(c.extL * 1e9))};
      graph.mnuAddExtEsl_Click();
    }
    if (c.acrOn || c.acr != 0) {
      host.answers = {vb::CStr(c.acr)};
      graph.KeyDown(nullptr, vb::vbKeyR, vb::vbCtrlMask | vb::vbShiftMask);
      if (!c.acrOn) {
        host.answers = {"off"};
        graph.KeyDown(nullptr, vb::vbKeyR, vb::vbCtrlMask | vb::vbShiftMask);
      }
    }
    if (c.esl) {
      ESL(1) = *c.esl;
      ParmModMask |= SlotBit(1);
    }
    PcMultiple(1) = static_cast<vb::Integer>(c.pieces);
    SeriesMode = c.seriesMode ? vb::True : vb::False;
    Z0 = c.z0;
    PtsPerDecade = static_cast<vb::Integer>(c.pts);
    // At the plot's sweep: a C0G part alone goes to its own pair of ranges, which here is
    // the plot's (a range chosen this session, or a wider one of several parts).
    const vb::Single c0g[] = {FstartC0GLo, FstopC0GLo, FstartC0GHi, FstopC0GHi};
    if (c.fstart > 0) {
      Fstart = FstartC0GLo = FstartC0GHi = c.fstart;
      Fstop = FstopC0GLo = FstopC0GHi = c.fstop;
    }
    CalculateAllPieces();
    FstartC0GLo = c0g[0];
    FstopC0GLo = c0g[1];
    FstartC0GHi = c0g[2];
    FstopC0GHi = c0g[3];
    Curves curves = CurvesOfSlot(1);
    curves.fault = SlotModelFault(1).element;
    return curves_.emplace(key, std::move(curves)).first->second;
  }

  // The part numbers a listing of a part window (Listings()) shows as a fresh start shows it,
  // its first kPickedEntries entries, and the options (or series entry) that choose it.
  struct Listing {
    Family family;
    std::vector<std::string> pns;    // the first kPickedEntries entries
    std::vector<std::string> all;    // every entry
    std::vector<int> chosen;  // by family: ceramic style, body, voltage; tantalum series entry,
                              // case, voltage; film type, size, voltage
  };
  const Listing& ListingOf(std::size_t index) {
    auto found = listings_.find(index);
    if (found != listings_.end()) return found->second;
    Session session(*this);
    const ListingChoice& choice = Listings().at(index);
    Listing l;
    l.family = choice.family;
    using namespace lunor;
    const auto chosenOf = [](auto& options) {
      for (vb::Integer i = 0; i <= options.UBound(); ++i) {
        if (options.Exists(i) && options(i).Value()) return static_cast<int>(i);
      }
      return -1;
    };
    const auto choose = [&choice](auto& first, auto& second, auto& third) {
      if (choice.chosen.empty()) return;
      first(choice.chosen[0]).SetValue(true);
      second(choice.chosen[1]).SetValue(true);
      third(choice.chosen[2]).SetValue(true);
    };
    if (l.family == Family::Ceramic) {
      frmCapType().cmdCerm.SetValue(true);
      frmCermCVDForm& w = frmCermCVD();
      choose(w.CerStyleBut, w.CermBody, w.CeVolt);
      for (vb::Integer i = 0; i < w.lstCapList.ListCount(); ++i) {
        l.all.push_back(w.EntryPartNumber(i));
      }
      l.chosen = {chosenOf(w.CerStyleBut), chosenOf(w.CermBody), chosenOf(w.CeVolt)};
    } else if (l.family == Family::Tantalum) {
      frmCapType().cmdTant.SetValue(true);
      frmTantCaseForm& w = frmTantCase();
      if (!choice.chosen.empty()) {
        w.lstStyle.SetListIndex(choice.chosen[0]);
        w.optCase(choice.chosen[1]).SetValue(true);
        w.TaVolt(choice.chosen[2]).SetValue(true);
      }
      for (vb::Integer i = 0; i < w.lstTaVals.ListCount(); ++i) {
        l.all.push_back(vb::Trim(w.lstTaVals.List(i)));
      }
      l.chosen = {w.lstStyle.ListIndex(), chosenOf(w.optCase), chosenOf(w.TaVolt)};
    } else {
      frmCapType().cmdFilm.SetValue(true);
      frmFilmForm& w = frmFilm();
      choose(w.ckTyp, w.ckSize, w.ckVdc);
      for (vb::Integer i = 0; i < w.lstCaps.ListCount(); ++i) {
        l.all.push_back(w.EntryPartNumber(i));
      }
      l.chosen = {chosenOf(w.ckTyp), chosenOf(w.ckSize), chosenOf(w.ckVdc)};
    }
    for (std::size_t i = 0; i < l.all.size() && l.pns.size() < kPickedEntries; ++i) {
      if (std::find(l.pns.begin(), l.pns.end(), l.all[i]) == l.pns.end()) l.pns.push_back(l.all[i]);
    }
    return listings_.emplace(index, l).first->second;
  }

  // The program's variables as it starts.
  const lunor::ProgramVariables& Started() const { return started_; }

  // The start and stop frequencies a fresh start keeps for a family (by lunor::RangeFamily).
  std::pair<float, float> DefaultRange(int family) const {
    const lunor::ProgramVariables& v = started_;
    switch (static_cast<lunor::RangeFamily>(family)) {
      case lunor::RangeFamily::Tantalum: return {v.FstartTa, v.FstopTa};
      case lunor::RangeFamily::Film: return {v.FstartFilm, v.FstopFilm};
      case lunor::RangeFamily::C0GLow: return {v.FstartC0GLo, v.FstopC0GLo};
      case lunor::RangeFamily::C0GHigh: return {v.FstartC0GHi, v.FstopC0GHi};
      case lunor::RangeFamily::Ceramic: break;
    }
    return {v.FstartCer, v.FstopCer};
  }

  // The part a fresh start shows alone.
  const FreshPlot& Part(const std::string& pn) { return Plot({pn}); }

  // Whether the catalogue holds the part number.
  bool Holds(const std::string& pn) {
    const FreshPlot& p = Part(pn);
    return p.pns.size() == 1 && p.pns[0] == pn;
  }

  // While a road runs through the windows its program holds the forms and variables: every
  // answer it needs is worked out before (Prepare), and a question missed is a fault of the test.
  void Closed(bool closed) { closed_ = closed; }

private:
  // The host of these starts: every message kept and answered OK.
  class KeepingHost : public vb::ScopedHost {
  public:
    KeepingHost() : vb::ScopedHost(Mode::CommandLine) {}
    int MsgBox(const std::string& prompt, int, const std::string&) override {
      said.push_back(prompt);
      return vb::vbOK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
      if (answers.empty()) return "";
      const std::string answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    }
    std::vector<std::string> said;
    std::vector<std::string> answers;
  };

  // A fresh program for one question; whatever the forms and variables held before (a window
  // road of this process, say) is put back afterwards to a program start with no forms.
  struct Session {
    explicit Session(FreshStart& fresh) {
      if (fresh.closed_) {
        std::fprintf(stderr, "A fresh start was asked for while a road runs.\n");
        std::abort();
      }
      vb::UnloadAll();
      setenv("LUNOR_APP_PATH", fresh.folder_->path().c_str(), 1);
      setenv("LUNOR_SETTINGS_FILE", (fresh.folder_->path() + "/settings.ini").c_str(), 1);
      lunor::TheVariables = fresh.started_;
      vb::App::SetCommandLine({});
    }
    ~Session() {
      said = host.said;
      vb::UnloadAll();
      lunor::ResetProgramState();
      unsetenv("LUNOR_APP_PATH");
      unsetenv("LUNOR_SETTINGS_FILE");
    }
    KeepingHost host;
    std::vector<std::string> said;
  };

  FreshStart() {
    folder_ = std::make_unique<testsupport::TempFolder>("lunor_fresh");
    lunor::testing::CopyBuiltProgramData(std::filesystem::path(folder_->path()));
    vb::WriteAllText(vb::OutputPath(folder_->path() + "/" + vb::App::VersionText() + ".Acc"),
                     "Accepted Jan-01-2024\r\n");
    vb::UnloadAll();
    lunor::ResetProgramState();
    setenv("LUNOR_APP_PATH", folder_->path().c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_->path() + "/settings.ini").c_str(), 1);
    vb::App::SetCommandLine({});
    {
      KeepingHost host;
      lunor::StartUp();
    }
    started_ = lunor::TheVariables;
    vb::UnloadAll();
    lunor::ResetProgramState();
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
  }

  static void Type(const std::string& text) {
    lunor::frmCapType().txtCommandLine.SetText(text);
    lunor::frmCapType().txtCommandLine_LostFocus();
  }

  std::unique_ptr<testsupport::TempFolder> folder_;
  bool closed_ = false;
  lunor::ProgramVariables started_;
  std::map<std::string, FreshPlot> plots_;
  std::map<std::string, Curves> curves_;
  std::map<std::size_t, Listing> listings_;
};

// ---- The model: what a person chose and sees

// Whether a kind of check (or a rule of the model that a known fault breaks) is in force this
// run; the test program says which are left out.
bool On(const std::string& kind);

enum class Mode { One, Parts, Temps, Bias };

inline const char* ModeName(Mode m) {
  return m == Mode::One ? "one part" : m == Mode::Parts ? "parts" : m == Mode::Temps ? "temperatures" : "bias levels";
}

// What the graph plots.
enum class PlotKind { ZR, CL, IV, Dv, Dc, S11, S21, Ripple, CombinedRipple };
// The program's name of each (lunor::PlotType).
inline const char* PlotTypeText(PlotKind k) {
  static const char* const names[] = {"ZR", "CL", "IV", "Dv", "Dc", "S11", "S21", "Ripple", "iRipple"};
  return names[static_cast<int>(k)];
}
inline bool TimePlot(PlotKind k) { return k == PlotKind::Dv || k == PlotKind::Dc; }
inline bool SPlot(PlotKind k) { return k == PlotKind::S11 || k == PlotKind::S21; }
inline bool RipplePlot(PlotKind k) { return k == PlotKind::Ripple || k == PlotKind::CombinedRipple; }
// Impedance, capacitance or current: the plots the conditions' commands and prints work on.
inline bool FrequencyPlot(PlotKind k) { return k == PlotKind::ZR || k == PlotKind::CL || k == PlotKind::IV; }

// One plotted part and what it is modelled at.
struct Slot {
  std::string pn;
  int tempC = 25;
  float biasV = 0;
  float extR = 0, extL = 0;  // ohm, henry
  float acr = 0;             // AC source resistance, ohm
  std::optional<float> esl;  // nH, where the parameter editor changed it
  // Whether that ESL shows otherwise than the part's own in the editor's box ("#0.000"): the
  // part is marked edited only then.
  bool eslShownOtherwise = false;
  int pieces = 1;            // in parallel
  // The person insisted on a bias above what the part takes at its temperature (No to typing
  // another level, No to the derating question): it is modelled as typed.
  bool insisted = false;
  // The part number the graph shows: with "[n]" for n pieces.
  std::string Shown() const { return pieces > 1 ? pn + "[" + std::to_string(pieces) + "]" : pn; }
};

// The messages the README promises, by a phrase each holds; a message holding one of these
// that the model does not expect is a fault as much as one missing.
inline const std::string kConstrained = "Bias voltage had to be constrained";
inline const std::string kShareKept = "Changing bias voltage to accomodate lower voltage rating.";
inline const std::string kOutsideRange = "Normal application temperature is from";
inline const std::string kDeratedRating = "has been temperature derated to";
inline const std::vector<std::string>& PolicedMessages() {
  static const std::vector<std::string> all = {kConstrained, kShareKept, kOutsideRange,
                                               kDeratedRating};
  return all;
}

struct Model {
  bool started = false;
  std::vector<Slot> plot;
  int sel = 1;  // the selected slot, 1..
  Mode mode = Mode::One;
  // Several parts were placed at once and nothing was done to the plot since: Esc goes back to
  // choose again.
  bool justPlacedSeveral = false;
  float rise = 20;
  bool riseTyped = false;
  std::vector<std::string> riseBy;  // the film parts whose own rise stands
  bool acrOn = false;
  PlotKind plotKind = PlotKind::ZR;
  bool combined = false;  // the parts' combined impedance is drawn
  // The plot is as a new plot of its parts left it: it reads as a fresh start with them.
  bool asFresh = false;
  // A part was just picked beside the one part plotted, nothing done since.
  bool justAddedBeside = false;
  // The sweep, and the ranges Frequency Range chose for families this session.
  float fstart = 0, fstop = 0;
  // The range Frequency Range chose for this plot (Return), which the parts kept after Delete
  // Plot are swept over; none: the kept parts' own ranges decide.
  std::optional<std::pair<float, float>> chosenSweep;
  // The kind of check left out that leaves the sweep unknown since a step, "" while it is known.
  SessionRanges ranges;
  // The ripple table's first row as Continue left it (the decade of its frequency, its current in
  // mA): the table keeps it for the next opening, whatever the sweep has become since.
  std::optional<std::pair<int, int>> rippleRow;
  // The ripple table's groups saved in the program folder (name: its first row, as rippleRow),
  // and the first row as it was last saved or loaded: the rows hold entries not saved ("&Save
  // Entries" offered) while they differ from it.
  std::map<std::string, std::pair<int, int>> groups;
  std::optional<std::pair<int, int>> savedRow;
  bool RowsUnsaved() const { return rippleRow != savedRow; }
  int gridMask = -1;  // the grid lines drawn; -1 until the program has started
  // The single-frequency ripple plot's frequencies in force (Hz, in the list's order); empty
  // until a ripple plot or the list's dialog puts the nine of a fresh start in force.
  std::vector<float> rippleFreqs;
  // The points per decade of the sweep (the defaults form sets them).
  int pts = 50;
  // The conformance the save dialog holds selected while hidden, where it is one of the
  // S-parameter ones: true "S-Param/Series", false "S-Param/Shunt"; none while another.
  std::optional<bool> saveListSeries;
  bool monitor = true;     // Monitor Freq.: the read-out (and the legend) shown
  bool seriesMode = false;  // the S-parameters of the parts in series, else shunt
  float z0 = 50;           // the S-parameters' line impedance
  // The Temp Adj. item (0..3) and Bias Change item (0..4, 5 Custom) the person chose for the
  // plot's condition, while it still names it.
  std::optional<int> tempChosen, biasChosen;
  // The messages the last step shows, by a phrase of each; and those it may show or not (a
  // bias typed at a ceiling the program works out a few millionths of a volt lower).
  std::vector<std::string> expect, allow;
  // Pieces were set since the program started or Start Over put one piece back everywhere: the
  // program may hold counts in slots not plotted.
  bool piecesSet = false;
  // The read-out frozen (Ctrl+0, the right button): "Monitor Locked!" stands exactly while it is.
  bool locked = false;
  // The values the last step's messages may give: the bias a constrained plot comes down to, and
  // a rating derated (the rating, then what it comes down to).
  std::vector<float> constrainedTo;
  std::vector<std::pair<float, float>> deratedTo;

  const Slot& Selected() const { return plot.at(static_cast<std::size_t>(sel - 1)); }
  Slot& Selected() { return plot.at(static_cast<std::size_t>(sel - 1)); }
  int Count() const { return static_cast<int>(plot.size()); }
  bool Plotted(const std::string& pn) const {
    for (const Slot& s : plot) {
      if (s.pn == pn) return true;
    }
    return false;
  }
  std::vector<std::string> Parts() const {
    std::vector<std::string> out;
    for (const Slot& s : plot) {
      if (std::find(out.begin(), out.end(), s.pn) == out.end()) out.push_back(s.pn);
    }
    return out;
  }
  bool AnyEdited() const {
    for (const Slot& s : plot) {
      if (s.esl && s.eslShownOtherwise) return true;
    }
    return false;
  }
  void Expect(const std::string& phrase) {
    if (std::find(expect.begin(), expect.end(), phrase) == expect.end()) expect.push_back(phrase);
  }
};

// The nine frequencies a fresh start's first ripple plot (or the list's dialog) puts in force.
inline const std::vector<float>& PresetRippleFreqs() {
  static const std::vector<float> nine = {1e3f, 3e3f, 1e4f, 3e4f, 1e5f, 3e5f, 1e6f, 3e6f, 1e7f};
  return nine;
}
inline void RippleFreqsInForce(Model& m) {
  if (m.rippleFreqs.empty()) m.rippleFreqs = PresetRippleFreqs();
}

// ---- What the model knows of a part: what a fresh start shows for it alone

inline const FreshPlot& Alone(const std::string& pn) { return FreshStart::Instance().Part(pn); }
inline float Rated(const std::string& pn) { return Alone(pn).ratedV.at(0); }
inline char Letter(const std::string& pn) { return Alone(pn).capType.at(0).at(0); }
inline Family FamilyOf(const std::string& pn) {
  const char l = Letter(pn);
  return l == 'W' || l == 'J' ? Family::Tantalum : l == 'F' ? Family::Film : Family::Ceramic;
}
inline int RangeFamilyOf(const std::string& pn) { return Alone(pn).rangeFamily.at(0); }

// How the part is derated: by its series for tantalum and polymer parts, by its dielectric for
// film parts.
inline Derating DeratingOf(const std::string& pn) {
  const char l = Letter(pn);
  if (l == 'F') {
    const std::string& d = Alone(pn).diel.at(0);
    return d == "PEN" ? Derating::Pen : d == "PET" ? Derating::Pet : d == "PPS" ? Derating::Pps
                                                                    : Derating::Paper;
  }
  if (vb::Like(pn, "W619*")) return Derating::HighTempTantalum;
  if (vb::Like(pn, "W6*") || vb::Like(pn, "W878*")) return Derating::Tantalum;
  if (vb::Like(pn, "W8[3-4]*")) return Derating::Polymer;
  return Derating::None;
}

// The normal range the plotted parts share: from the highest of their lowest temperatures to the
// lowest of their highest.
inline std::pair<int, int> SharedRange(const Model& m) {
  int lo = -1000, hi = 1000;
  for (const std::string& pn : m.Parts()) {
    lo = std::max(lo, Alone(pn).rangeLo);
    hi = std::min(hi, Alone(pn).rangeHi);
  }
  return {lo, hi};
}

// The default temperature of the plotted parts: the one a fresh start with them gives.
inline int PlotDefaultTemp(const Model& m) {
  return FreshStart::Instance().Plot(m.Parts()).tempC.at(0);
}

// The bias a part takes at its temperature, from the table of expected ceilings.
inline float Ceiling(const std::string& pn, int tempC) {
  const double share = CeilingShare(DeratingOf(pn), tempC);
  if (std::isnan(share)) {
    ADD_FAILURE() << "no expected ceiling of a " << DeratingName(DeratingOf(pn)) << " part at "
                  << tempC << " degC";
    return Rated(pn);
  }
  return static_cast<float>(std::max(Rated(pn) * share, 0.0));
}
inline float Ceiling(const Slot& s) { return Ceiling(s.pn, s.tempC); }

// What a bias above a part's ceiling comes down to: the ceiling, or for a tantalum part at or
// below 85 degC typed above its rating, 95 % of the rating.
inline float CeilingHolding(const Slot& s) {
  const float ceiling = Ceiling(s);
  if (s.biasV <= ceiling) return ceiling;
  const Derating d = DeratingOf(s.pn);
  if ((d == Derating::Tantalum || d == Derating::HighTempTantalum) && s.tempC <= 85) {
    return std::min(ceiling, std::round(0.95f * Rated(s.pn) * 100.0f) / 100.0f);
  }
  return ceiling;
}

// No plotted part keeps a bias above what it takes: where one does, every bias above the lowest
// ceiling comes down to it, with the message that says so, and Bias Change names the bias
// afresh.
inline bool HoldWithinRatings(Model& m) {
  bool over = false, atCeiling = false;
  for (const Slot& s : m.plot) {
    over = over || s.biasV > Ceiling(s) * (1 + 1e-6f);
    atCeiling = atCeiling || (s.biasV > 0 && s.biasV > Ceiling(s) * (1 - 1e-5f));
  }
  if (!over) {
    // The program works the ceiling out in single precision: a bias typed at it may come down
    // by a few millionths of a volt, with the message, which the bias check's tolerance takes.
    if (atCeiling) {
      m.allow.push_back(kConstrained);
      for (const Slot& s : m.plot) m.constrainedTo.push_back(Ceiling(s));
    }
    return false;
  }
  float lowest = 1e9f, lowestCeiling = 1e9f;
  for (const Slot& s : m.plot) {
    lowest = std::min(lowest, CeilingHolding(s));
    lowestCeiling = std::min(lowestCeiling, Ceiling(s));
  }
  // The message gives the bias the plot comes down to: what the lowest of the parts takes.
  m.constrainedTo.push_back(lowest);
  m.constrainedTo.push_back(lowestCeiling);
  for (Slot& s : m.plot) {
    if (s.biasV > lowest) {
      s.biasV = lowest;
      s.insisted = false;
    }
  }
  m.Expect(kConstrained);
  m.biasChosen.reset();
  return true;
}

// A part joining a comparison in slot k: where a ceramic or film part is rated below the ceiling
// of the others, the common bias keeps its share of slot 1's rating, with a message; a tantalum
// or aluminium part brings it to 95 % of its rating (its derated rating above 85 degC); then
// every part is held within its own.
inline void KeepShareFor(Model& m, int k) {
  const Slot& joining = m.plot.at(static_cast<std::size_t>(k - 1));
  if (vb::Like(joining.pn, "[WJ]*")) {
    HoldWithinRatings(m);
    return;
  }
  float ceiling = 0;
  bool others = false;
  for (int s = 1; s <= m.Count(); ++s) {
    if (s == k) continue;
    const float own = Ceiling(m.plot[static_cast<std::size_t>(s - 1)]);
    if (!others || own < ceiling) ceiling = own;
    others = true;
  }
  if (others && ceiling > Rated(joining.pn)) {
    const float first = Rated(m.plot[0].pn);
    if (first > 0) {
      const float lowered = m.plot[0].biasV / first * Rated(joining.pn);
      if (lowered < m.plot[0].biasV) {
        for (Slot& s : m.plot) s.biasV = lowered;
        m.Expect(kShareKept);
      }
    }
  }
  HoldWithinRatings(m);
}

// Bias Change's shares are of the selected part's rating, derated at its temperature for parts
// with the tantalum letter and film parts.
inline float ShareBase(const Model& m) {
  const Slot& s = m.Selected();
  const double share = BaseShare(DeratingOf(s.pn), s.tempC);
  if (std::isnan(share)) {
    ADD_FAILURE() << "no expected share base of a " << DeratingName(DeratingOf(s.pn))
                  << " part at " << s.tempC << " degC";
    return Rated(s.pn);
  }
  // Aluminium parts are not derated for the shares.
  if (Letter(s.pn) == 'J') return Rated(s.pn);
  return static_cast<float>(std::max(Rated(s.pn) * share, 0.0));
}
inline constexpr float kShares[] = {0.95f, 0.75f, 0.5f, 0.25f, 0.0f};

// The bias Add Plot's question recommends when a temperature added to a comparison of a part
// with the tantalum letter lies above 85 degC.
// Never above what the part itself takes there (a polymer part past about 110 degC).
inline float RecommendedAt(const std::string& pn, int hottest) {
  const double share = BaseShare(DeratingOf(pn), hottest);
  return std::min(static_cast<float>(Rated(pn) * (std::isnan(share) ? 1.0 : share)),
                  Ceiling(pn, hottest));
}

// The AC source that drives a plotted part, as the README states it: none while the source is
// off; while it is on, it drives every plotted part, a part with no resistance of its own (one
// added or picked into the plot since) through a 0 ohm source.
inline std::optional<float> SourceDriving(const Slot& s, const Model& m) {
  if (!m.acrOn) return std::nullopt;
  return s.acr;  // 0 for a part given none: a 0 ohm source
}

// The AC source is off once no plotted part has a resistance for it; the film part's own rise
// stands while a film part leads the plot (a rise typed since stays).
inline void PartLeft(Model& m) {
  bool source = false;
  for (const Slot& s : m.plot) source = source || s.acr != 0;
  if (!source) m.acrOn = false;
  if (m.riseBy.empty() || Letter(m.plot.at(0).pn) == 'F') return;
  m.riseBy.clear();
  if (!m.riseTyped) m.rise = 20;
}

// ---- The roads

// The bias a "had to be constrained" message says the plot comes down to, if it is one.
inline std::optional<float> ConstrainedValue(const std::string& said) {
  if (said.find(kConstrained) == std::string::npos) return std::nullopt;
  const std::string lead = "adjusted to ";
  const std::size_t at = said.find(lead);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t end = said.find(" VDC", at);
  if (end == std::string::npos) return std::nullopt;
  return static_cast<float>(vb::Val(said.substr(at + lead.size(), end - at - lead.size())));
}

// A new plot of the parts typed (or given, or picked at once): what a fresh start shows for
// them (its messages too, the sweep at the ranges chosen for their families this session), one
// piece of each, uncombined; but for a rise the person typed, which stays (unless a film part
// starting the plot sets its own). Start Over puts 20 back. The plot type stays, but for a
// ripple plot, which gives way to the impedance plot.
// Only parts picked together in a part window count as placed at once (Esc goes back to choose
// again); parts typed or given together are a plot like any other.
inline void NewPlot(Model& m, const std::vector<std::string>& parts, bool startOver,
                    bool pickedTogether = false) {
  const FreshPlot& f = FreshStart::Instance().Plot(parts, m.ranges);
  m.started = true;
  m.plot.clear();
  for (std::size_t i = 0; i < f.pns.size(); ++i) {
    Slot s;
    s.pn = f.pns[i];
    s.tempC = f.tempC[i];
    s.biasV = f.biasV[i];
    m.plot.push_back(s);
  }
  m.sel = f.pcSel;
  m.mode = m.Count() > 1 ? Mode::Parts : Mode::One;
  m.justPlacedSeveral = pickedTogether && m.Count() > 1;
  if (startOver) {
    m.riseTyped = false;
    m.piecesSet = false;
  }
  m.riseBy.clear();
  if (f.rise != 20) {
    m.rise = f.rise;
    m.riseTyped = false;
    for (const Slot& s : m.plot) {
      if (Letter(s.pn) == 'F') m.riseBy.push_back(s.pn);
    }
  } else if (!m.riseTyped) {
    m.rise = 20;
  }
  m.acrOn = false;
  m.combined = false;
  if (RipplePlot(m.plotKind)) m.plotKind = PlotKind::ZR;
  m.fstart = f.fstart;
  m.fstop = f.fstop;
  m.chosenSweep.reset();
  if (m.gridMask < 0) {
    m.gridMask = f.gridMask;
    m.seriesMode = FreshStart::Instance().Started().SeriesMode != 0;
    m.z0 = FreshStart::Instance().Started().Z0;
  }
  m.tempChosen.reset();
  m.biasChosen.reset();
  for (const std::string& said : f.said) {
    m.Expect(said.substr(0, said.find('\r')));
    if (const std::optional<float> v = ConstrainedValue(said)) m.constrainedTo.push_back(*v);
  }
  m.asFresh = true;
  // Leaving the graph for the chooser or a part window lets the read-out follow the mouse.
  m.locked = false;
}

// Esc right after several parts were placed at once: the first part stays, alone.
inline void BackToTheFirst(Model& m) {
  if (!m.justPlacedSeveral) return;
  m.plot.resize(1);
  m.sel = 1;
  m.mode = Mode::One;
  m.justPlacedSeveral = false;
  PartLeft(m);
}

// A part picked in place of the selected one: alone it starts a plot of its own; beside parts
// that stay it takes their temperature and bias within its rating (and slot 1's added
// resistance and inductance, where slot 1 stays) and one piece; in place of a part at several
// temperatures or bias levels it is that part at each of them.
inline void PlaceInsteadOfOneOfSeveral(Model& m, const std::string& pn);
inline std::pair<float, float> RangeOf(const Model& m, int family);

// The chooser's Ceramic button, while the first of several plots is selected, starts the sweep
// afresh as a new plot of the parts then plotted: a plot of C0G parts alone at the first one's
// C0G range, else at the ceramic range (widened over the plotted parts as every sweep a ceramic
// part leads); every other road keeps the plot's sweep.
inline void PlaceInstead(Model& m, const std::string& pn, bool ceramicButton = false) {
  if (m.Count() == 1) {
    NewPlot(m, {pn}, false);
    return;
  }
  const bool afresh = ceramicButton && m.sel == 1;
  PlaceInsteadOfOneOfSeveral(m, pn);
  if (afresh) {
    const int ceramic = static_cast<int>(lunor::RangeFamily::Ceramic);
    bool c0gAlone = true;
    for (const Slot& s : m.plot) {
      const int family = RangeFamilyOf(s.pn);
      c0gAlone = c0gAlone && (family == static_cast<int>(lunor::RangeFamily::C0GLow) ||
                              family == static_cast<int>(lunor::RangeFamily::C0GHigh));
    }
    std::tie(m.fstart, m.fstop) = RangeOf(m, c0gAlone ? RangeFamilyOf(m.plot[0].pn) : ceramic);
  }
}

inline void PlaceInsteadOfOneOfSeveral(Model& m, const std::string& pn) {
  if (m.mode == Mode::Temps || m.mode == Mode::Bias) {
    // The new part at each temperature or bias level given: the replaced part's own default
    // temperature and its family's bias become the new part's, a condition a person gave stays
    // within what the new part takes, the levels ascending, the level selected staying
    // selected.
    const Mode mode = m.mode;
    const std::vector<Slot> before = m.plot;
    const int sel = m.sel;
    const PlotKind kind = m.plotKind;
    const float fstart = m.fstart, fstop = m.fstop;
    const auto chosenSweep = m.chosenSweep;
    // The items the person chose stay chosen, as the conditions they gave stay.
    const std::optional<int> tempChosen = m.tempChosen, biasChosen = m.biasChosen;
    NewPlot(m, {pn}, false);
    m.expect.clear();
    m.plotKind = kind;
    m.fstart = fstart;
    m.fstop = fstop;
    m.chosenSweep = chosenSweep;
    m.tempChosen = tempChosen;
    m.biasChosen = biasChosen;
    const Slot own = m.plot.at(0);
    m.plot.clear();
    // The replaced part's own defaults, by value: a temperature a person set to the family's
    // default (Custom 20 on a film part) is that default as much as the one it started at.
    const FreshPlot& replaced = FreshStart::Instance().Plot({before.at(0).pn});
    const int familyTemp = replaced.tempC.at(0);
    const float familyBias = replaced.biasV.at(0);
    for (const Slot& was : before) {
      Slot s = own;
      if (was.tempC != familyTemp) s.tempC = was.tempC;
      if (std::fabs(was.biasV - familyBias) > 1e-5f) s.biasV = was.biasV;
      m.plot.push_back(s);
    }
    HoldWithinRatings(m);
    if (mode == Mode::Bias) {
      std::stable_sort(m.plot.begin(), m.plot.end(),
                       [](const Slot& x, const Slot& y) { return x.biasV < y.biasV; });
    }
    m.mode = mode;
    m.sel = sel;
    m.asFresh = false;
    m.justPlacedSeveral = false;
    return;
  }
  const int k = m.sel;
  const Slot& other = m.plot.at(k == 1 ? 1 : 0);
  Slot s;
  s.pn = pn;
  s.tempC = other.tempC;
  s.biasV = other.biasV;
  if (k != 1) {
    s.extR = m.plot[0].extR;
    s.extL = m.plot[0].extL;
  }
  m.Selected() = s;
  // A film part placed first brings its own rise, over one typed before.
  if (k == 1 && Letter(pn) == 'F') {
    m.rise = 40;
    m.riseTyped = false;
    m.riseBy = {pn};
  }
  PartLeft(m);
  // No share of the first part's rating: the bias stands where the new part takes it, and above
  // that comes down to what it takes.
  HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// A part added beside the plotted ones (Add Plot, or picked beside those kept highlighted): one
// piece, slot 1's conditions and added resistance and inductance.
inline void PlaceBeside(Model& m, const std::string& pn) {
  Slot s;
  s.pn = pn;
  s.tempC = m.plot[0].tempC;
  s.biasV = m.plot[0].biasV;
  s.extR = m.plot[0].extR;
  s.extL = m.plot[0].extL;
  m.plot.push_back(s);
  m.mode = Mode::Parts;
  m.sel = m.Count();
  KeepShareFor(m, m.sel);
  m.justPlacedSeveral = false;
}

// Add Plot of another temperature of the part: slot 1 copied (its pieces too) at that
// temperature, the temperatures in ascending order; above 85 degC a part with the tantalum
// letter is offered the derated bias of the hottest (Yes takes it, No keeps the bias as it was);
// a film part comes down to what it takes at the hottest, at every temperature.
inline void AddTemperature(Model& m, int t, bool derate) {
  Slot s = m.plot[0];
  s.tempC = t;
  m.plot.push_back(s);
  // Each plot moves whole, with its own pieces and additions.
  for (std::size_t i = m.plot.size() - 1; i > 0 && m.plot[i].tempC < m.plot[i - 1].tempC; --i) {
    std::swap(m.plot[i], m.plot[i - 1]);
  }
  m.mode = Mode::Temps;
  m.sel = m.Count();
  const int hottest = m.plot.back().tempC;
  if (FamilyOf(m.plot[0].pn) == Family::Film) HoldWithinRatings(m);
  if (hottest > 85 && Letter(m.plot[0].pn) == 'W') {
    const float d = RecommendedAt(m.plot[0].pn, hottest);
    if (m.plot[0].biasV > d) {
      if (derate) {
        for (Slot& x : m.plot) {
          x.biasV = d;
          x.insisted = false;
        }
        m.biasChosen.reset();
      } else {
        for (Slot& x : m.plot) x.insisted = x.insisted || x.biasV > Ceiling(x) * (1 + 1e-6f);
      }
    }
  }
  m.justPlacedSeveral = false;
}
// Whether Add Plot's temperature asks the derating question.
inline bool AsksToDerate(const Model& m, int t) {
  int hottest = t;
  for (const Slot& s : m.plot) hottest = std::max(hottest, s.tempC);
  if (hottest <= 85 || Letter(m.plot[0].pn) != 'W') return false;
  Model after = m;
  if (FamilyOf(m.plot[0].pn) == Family::Film) HoldWithinRatings(after);
  return m.plot[0].biasV > RecommendedAt(m.plot[0].pn, hottest);
}

// Add Plot of another bias level of the part: slot 1 copied (its pieces too) at that bias, the
// biases ascending. A level above what the part takes, insisted on, is modelled as typed; a
// film part's comes down to what it takes.
inline void AddBias(Model& m, float v) {
  Slot s = m.plot[0];
  s.biasV = v;
  s.insisted = v > Ceiling(s) * (1 + 1e-6f);
  m.plot.push_back(s);
  for (std::size_t i = m.plot.size() - 1; i > 0 && m.plot[i].biasV < m.plot[i - 1].biasV; --i) {
    std::swap(m.plot[i], m.plot[i - 1]);
  }
  m.mode = Mode::Bias;
  m.sel = m.Count();
  if (FamilyOf(s.pn) == Family::Film) HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// Delete Plot: the plots kept close up in their order, each with its own conditions and pieces
// (the temperature kept); the selection follows its plot, or falls to the last plot kept. The
// combined curve goes when the person unticks it or one part is left.
inline void DeletePlots(Model& m, const std::vector<bool>& keep, bool keepCombined = true) {
  std::vector<Slot> kept;
  int sel = 0;
  for (std::size_t i = 0; i < m.plot.size(); ++i) {
    if (!keep[i]) continue;
    kept.push_back(m.plot[i]);
    if (static_cast<int>(i + 1) == m.sel) sel = static_cast<int>(kept.size());
  }
  // The parts kept are swept over the range Frequency Range chose for this plot, else over
  // their own ranges as a new plot of them would take them; never over a range only a removed
  // part needed (CoverThePartsRanges widens it again as a ceramic part leading them does).
  if (kept.size() < m.plot.size()) {
    if (m.chosenSweep) {
      std::tie(m.fstart, m.fstop) = *m.chosenSweep;
    } else {
      std::vector<std::string> parts;
      for (const Slot& s : kept) parts.push_back(s.pn);
      const FreshPlot& f = FreshStart::Instance().Plot(parts, m.ranges);
      m.fstart = f.fstart;
      m.fstop = f.fstop;
    }
  }
  // A C0G part left alone goes to its own pair of ranges, as whenever it is plotted alone.
  if (kept.size() == 1 && m.plot.size() > 1 && Letter(kept[0].pn) == 'C') {
    const int family = RangeFamilyOf(kept[0].pn);
    if (family != static_cast<int>(lunor::RangeFamily::Ceramic)) {
      std::tie(m.fstart, m.fstop) = RangeOf(m, family);
    }
  }
  const bool removed = kept.size() < m.plot.size();
  m.plot = kept;
  m.sel = sel > 0 ? sel : m.Count();
  if (!keepCombined || m.Count() == 1) m.combined = false;
  if (m.Count() == 1) {
    m.mode = Mode::One;
    m.sel = 1;
  }
  // Only the combined curve taken away: no part left, and nothing goes with one.
  if (removed) PartLeft(m);
  m.justPlacedSeveral = false;
}

// A temperature for every plotted part, the biases held within the ratings there; a typed one
// outside the plotted parts' normal range is used with a word.
inline void SetTemperature(Model& m, int t, bool typed) {
  const auto [lo, hi] = SharedRange(m);
  if (typed && (t < lo || t > hi)) m.Expect(kOutsideRange);
  for (Slot& s : m.plot) {
    s.tempC = t;
  }
  HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// Temp Adj.'s hottest, default and coldest temperatures of the plotted parts.
inline int TempItemValue(const Model& m, int item) {
  const auto [lo, hi] = SharedRange(m);
  return item == 0 ? hi : item == 1 ? PlotDefaultTemp(m) : lo;
}

// A share of the selected part's rating for every part; a derated rating is told before and
// after.
inline void SetShare(Model& m, int item) {
  const float base = ShareBase(m);
  if (std::fabs(base - Rated(m.Selected().pn)) > 1e-5f * Rated(m.Selected().pn)) {
    m.Expect("Adjusting rated voltage for temperature.");
    m.Expect(kDeratedRating);
    m.deratedTo.push_back({Rated(m.Selected().pn), base});
  }
  const float bias = base * kShares[item];
  for (Slot& s : m.plot) {
    s.biasV = bias;
    s.insisted = false;
  }
  m.biasChosen = item;
  m.justPlacedSeveral = false;
  // In a comparison of temperatures the share is of the selected plot's rating; a hotter plot
  // the person insisted on before takes less, and the plot is held within what each takes.
  if (m.mode == Mode::Temps) HoldWithinRatings(m);
}

inline void SetCustomBias(Model& m, float v) {
  for (Slot& s : m.plot) {
    s.biasV = v;
    s.insisted = false;
  }
  HoldWithinRatings(m);
  m.biasChosen = 5;
  m.justPlacedSeveral = false;
}

// A family's range this session: the one Frequency Range chose, else the program's own.
inline std::pair<float, float> RangeOf(const Model& m, int family) {
  const auto chosen = m.ranges.find(family);
  return chosen != m.ranges.end() ? chosen->second : FreshStart::Instance().DefaultRange(family);
}

// While a ceramic part leads the plot, its sweep widens to cover the range of each plotted
// ceramic part's family (a C0G part's own pair) and, for a film part, the ceramic range. A
// tantalum or aluminium part above 10 uF instead raises a start below its family's start to it
// (the stop stays, unless the start reached it: then the family's stop); the slots are taken in
// order, so a later ceramic or film part widens again.
inline void CoverThePartsRanges(Model& m) {
  if (!m.started || m.plot.empty() || Letter(m.plot[0].pn) != 'C') return;
  for (const Slot& s : m.plot) {
    const std::string& pn = s.pn;
    const char l = Letter(pn);
    if (l == 'C' || l == 'F') {
      const int family =
          l == 'F' ? static_cast<int>(lunor::RangeFamily::Ceramic) : RangeFamilyOf(pn);
      const auto [start, stop] = RangeOf(m, family);
      m.fstart = std::min(m.fstart, start);
      m.fstop = std::max(m.fstop, stop);
    } else if (Alone(pn).capPF.at(0) > 1e7) {
      const auto [start, stop] = RangeOf(m, static_cast<int>(lunor::RangeFamily::Tantalum));
      if (m.fstart < start) {
        m.fstart = start;
        // Raised to or past the stop, the family's stop comes with it.
        if (m.fstop <= m.fstart) m.fstop = stop;
      }
    }
  }
}

// Works out, before a road, every answer of a fresh start its checks ask for.
inline void Prepare(const Model& m) {
  if (!m.started) return;
  FreshStart::Instance().Plot(m.Parts());
  FreshStart::Instance().Plot(m.Parts(), m.ranges);
  for (const std::string& pn : m.Parts()) Alone(pn);
}

inline const char* PlotKindName(PlotKind k) { return PlotTypeText(k); }

inline std::ostream& operator<<(std::ostream& out, const Model& m) {
  out << ModeName(m.mode) << ", selected " << m.sel << ", rise " << m.rise
      << (m.riseTyped ? " typed" : "") << (m.acrOn ? ", ACR on" : "") << ", "
      << PlotKindName(m.plotKind) << (m.combined ? ", combined" : "") << ", sweep " << m.fstart
      << ".." << m.fstop << ":";
  for (const Slot& s : m.plot) {
    out << " [" << s.Shown() << " " << s.tempC << "degC " << s.biasV << "V";
    if (s.insisted) out << " (insisted)";
    if (s.extR != 0) out << " R" << s.extR;
    if (s.extL != 0) out << " L" << s.extL * 1e9f << "nH";
    if (s.acr != 0) out << " ACR" << s.acr;
    if (s.esl) out << " ESL=" << *s.esl;
    out << "]";
  }
  return out;
}

}  // namespace qttest::roads
