#pragma once
// What the random roads of the graph know besides the program under test: the parts the steps
// place, what a freshly started program shows for them (read from a program of its own, in this
// process, without windows), and the model of what a person chose and sees.
//
// The model holds only the person's choices and the rules the README gives for the roads that
// decide for themselves: a new plot takes its family's defaults (what a fresh start shows), a
// part added beside plotted parts takes their temperature and bias within its rating (keeping
// its share of slot 1's rating), Add Plot gives it slot 1's added resistance and inductance,
// Delete Plot keeps the temperature, a rise typed on Power Rise stays with the next plot, the
// film parts' own 40 degC stands while the film part that brought it is plotted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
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

namespace qttest::roads {

// ---- The parts

enum class Family { Ceramic, Tantalum, Film };

inline const char* FamilyName(Family f) {
  return f == Family::Ceramic ? "ceramic" : f == Family::Tantalum ? "tantalum" : "film";
}

// Part numbers typed into the chooser's box or given at start: every family, ratings far apart
// (so that a part joining a plot has its share of the bias to keep), and one the catalogue does
// not hold.
inline const std::vector<std::string>& TypedParts() {
  static const std::vector<std::string> parts = {
      "C0402C103J8GAC",  // ceramic C0G, 10 V
      "C0805C104K5RAC",  // ceramic X7R, 50 V
      "C0402C822J8GAC",  // ceramic C0G, 10 V
      "W610D106M016AT",  // tantalum, 16 V
      "W610A475M004AT",  // tantalum, 4 V
      "ZEX5.7_102J50",   // film, 50 V
      "YEX5.7_102K50",   // film, 50 V
  };
  return parts;
}
// A ceramic part number of a valid shape that the catalogue does not hold.
inline const std::string kMissingPart = "C0805C105K5RAC";

// How many entries of each window's first listing the picks choose from.
constexpr int kPickedEntries = 3;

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
  int pcSel = 1;
  float rise = 20;
  int defTempC = 25;
  std::string defaultItem;  // the caption of Temp Adj.'s default item
  int rangeLo = 0, rangeHi = 0;
  float fstart = 0, fstop = 0;
  std::vector<bool> tempChecks, biasChecks;  // Temp Adj. items 0..3; Bias Change 0..4, Custom
  std::vector<std::string> said;  // the messages on the way
};

// One plotted part's curves at each frequency of its sweep, and the values its slot was
// calculated with.
struct Curves {
  std::vector<float> freq;
  std::vector<std::vector<float>> at;  // per point, the curves in a fixed order
  std::vector<float> slot;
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
    ++shared;
    for (std::size_t k = 0; k < plotted.at[i].size(); ++k) {
      if (!skipped(k, true) && !near(plotted.at[i][k], alone.at[j][k])) {
        std::ostringstream out;
        out << kCurveNames[k] << " at " << f << " Hz: " << plotted.at[i][k] << " plotted, "
            << alone.at[j][k] << " alone";
        return out.str();
      }
    }
  }
  if (shared < 100) return std::to_string(shared) + " frequencies shared with the part alone";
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
  float fstart = 0, fstop = 0;
  std::string Key() const {
    std::ostringstream k;
    k << pn << '|' << tempC << '|' << biasV << '|' << extR << '|' << extL << '|' << rise << '|'
      << acrOn << '|' << acr << '|' << (esl ? *esl : -1.0f) << '|' << fstart << '|' << fstop;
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

  // The plot a fresh start shows for the part numbers typed together.
  const FreshPlot& Plot(const std::vector<std::string>& typed) {
    std::string key;
    for (const std::string& pn : typed) key += pn + " ";
    auto found = plots_.find(key);
    if (found != plots_.end()) return found->second;
    Session session(*this);
    FreshPlot p;
    Type(key);
    using namespace lunor;
    for (vb::Integer s = 1; s <= PieceCount; ++s) {
      p.pns.push_back(PN(s));
      p.tempC.push_back(TempC(s));
      p.biasV.push_back(BiasV(s));
      p.ratedV.push_back(RatedV(s));
      p.capType.push_back(CapType(s).str());
      p.diel.push_back(vb::Trim(std::string(Diel(s))));
      p.maxTemp.push_back(MaxTemp(s));
    }
    p.pcSel = PcSel;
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
    p.said = session.said;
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
    if (BiasV(1) != c.biasV) {
      host.answers = {vb::CStr(c.biasV)};
      graph.mnuCustomBias_Click();
    }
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
    if (c.fstart > 0) {
      Fstart = c.fstart;
      Fstop = c.fstop;
    }
    CalculateAllPieces();
    return curves_.emplace(key, CurvesOfSlot(1)).first->second;
  }

  // The part numbers the first entries of a family's window place as a fresh start lists them,
  // and the option buttons (or series entry) that listing shows chosen.
  struct Listing {
    std::vector<std::string> pns;    // the first kPickedEntries entries
    std::vector<std::string> all;    // every entry
    std::vector<int> chosen;  // by family: ceramic style, body, voltage; tantalum series entry,
                              // case, voltage; film type, size, voltage
  };
  const Listing& FirstListing(Family family) {
    auto found = listings_.find(family);
    if (found != listings_.end()) return found->second;
    Session session(*this);
    Listing l;
    using namespace lunor;
    const auto chosenOf = [](auto& options) {
      for (vb::Integer i = 0; i <= options.UBound(); ++i) {
        if (options.Exists(i) && options(i).Value()) return static_cast<int>(i);
      }
      return -1;
    };
    if (family == Family::Ceramic) {
      frmCapType().cmdCerm.SetValue(true);
      frmCermCVDForm& w = frmCermCVD();
      for (vb::Integer i = 0; i < w.lstCapList.ListCount(); ++i) {
        l.all.push_back(w.EntryPartNumber(i));
      }
      l.chosen = {chosenOf(w.CerStyleBut), chosenOf(w.CermBody), chosenOf(w.CeVolt)};
    } else if (family == Family::Tantalum) {
      frmCapType().cmdTant.SetValue(true);
      frmTantCaseForm& w = frmTantCase();
      for (vb::Integer i = 0; i < w.lstTaVals.ListCount(); ++i) {
        l.all.push_back(vb::Trim(w.lstTaVals.List(i)));
      }
      l.chosen = {w.lstStyle.ListIndex(), chosenOf(w.optCase), chosenOf(w.TaVolt)};
    } else {
      frmCapType().cmdFilm.SetValue(true);
      frmFilmForm& w = frmFilm();
      for (vb::Integer i = 0; i < w.lstCaps.ListCount(); ++i) {
        l.all.push_back(w.EntryPartNumber(i));
      }
      l.chosen = {chosenOf(w.ckTyp), chosenOf(w.ckSize), chosenOf(w.ckVdc)};
    }
    for (std::size_t i = 0; i < l.all.size() && l.pns.size() < kPickedEntries; ++i) {
      if (std::find(l.pns.begin(), l.pns.end(), l.all[i]) == l.pns.end()) l.pns.push_back(l.all[i]);
    }
    return listings_.emplace(family, l).first->second;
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
    vb::WriteAllText(folder_->path() + "/" + vb::App::VersionText() + ".Acc",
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
  std::map<Family, Listing> listings_;
};

// ---- The model: what a person chose and sees

// Whether a kind of check (or a rule of the model that a known fault breaks) is in force this
// run; the test program says which are left out.
bool On(const std::string& kind);

enum class Mode { One, Parts, Temps, Bias };

inline const char* ModeName(Mode m) {
  return m == Mode::One ? "one part" : m == Mode::Parts ? "parts" : m == Mode::Temps ? "temperatures" : "bias levels";
}

// One plotted part and what it is modelled at.
struct Slot {
  std::string pn;
  int tempC = 25;
  float biasV = 0;
  float extR = 0, extL = 0;  // ohm, henry
  float acr = 0;             // AC source resistance, ohm
  std::optional<float> esl;  // nH, where the parameter editor changed it
};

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
  bool ivPlot = false;  // Plot Current (I), else Plot Z and R
  // The plot is as a new plot of its parts left it: it reads as a fresh start with them.
  bool asFresh = false;
  // A part was just picked beside the one part plotted, nothing done since.
  bool justAddedBeside = false;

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
      if (s.esl) return true;
    }
    return false;
  }
};

// ---- What the model knows of a part: what a fresh start shows for it alone

inline const FreshPlot& Alone(const std::string& pn) { return FreshStart::Instance().Part(pn); }
inline float Rated(const std::string& pn) { return Alone(pn).ratedV.at(0); }
inline char Letter(const std::string& pn) { return Alone(pn).capType.at(0).at(0); }
inline Family FamilyOf(const std::string& pn) {
  const char l = Letter(pn);
  return l == 'W' || l == 'J' ? Family::Tantalum : l == 'F' ? Family::Film : Family::Ceramic;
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

// The share of its rating a film part keeps at temperature T: the model's derating, from its
// dielectric's derating temperature on, with the film's own allowed rise.
inline double FilmShareKept(const std::string& pn, int T) {
  const std::string& diel = Alone(pn).diel.at(0);
  return lunor::FilmDerating(diel, T, lunor::FilmAllowedTempRiseAt(diel, T));
}

// The bias a part takes at its temperature: its rating, derated above 85 degC for a tantalum
// part (a third of it over 40 degC) and for a film part hot enough.
inline float Ceiling(const Slot& s) {
  const float rated = Rated(s.pn);
  double ceiling = rated;
  if (vb::Like(s.pn, "W6*") && s.tempC > 85) {
    const double span = vb::Like(s.pn, "W619*") ? 65.0 : 40.0;
    ceiling = std::min(ceiling, rated * (1.0 - 0.33 * (s.tempC - 85) / span));
  }
  if (FamilyOf(s.pn) == Family::Film) ceiling = std::min(ceiling, rated * FilmShareKept(s.pn, s.tempC));
  return static_cast<float>(std::max(ceiling, 0.0));
}

// What a bias above a part's ceiling comes down to: the ceiling, or for a tantalum part below its
// derating temperature typed above its rating, 95 % of the rating.
inline float CeilingHolding(const Slot& s) {
  const float ceiling = Ceiling(s);
  if (s.biasV <= ceiling) return ceiling;
  if (vb::Like(s.pn, "W6*") && s.tempC <= 85) {
    return std::min(ceiling, std::round(0.95f * Rated(s.pn) * 100.0f) / 100.0f);
  }
  return ceiling;
}

// No plotted part keeps a bias above what it takes: where one does, every bias above the lowest
// ceiling comes down to it.
inline void HoldWithinRatings(Model& m) {
  bool over = false;
  for (const Slot& s : m.plot) over = over || s.biasV > Ceiling(s);
  if (!over) return;
  float lowest = 1e9f;
  for (const Slot& s : m.plot) lowest = std::min(lowest, CeilingHolding(s));
  for (Slot& s : m.plot) s.biasV = std::min(s.biasV, lowest);
}

// A part joining a comparison in slot k: where a ceramic or film part is rated below the ceiling
// of the others, the common bias keeps its share of slot 1's rating; a tantalum or aluminium part
// brings it to 95 % of its rating (its derated rating above 85 degC); then every part is held
// within its own.
inline void KeepShareFor(Model& m, int k) {
  const Slot& joining = m.plot.at(static_cast<std::size_t>(k - 1));
  if (vb::Like(joining.pn, "W*")) {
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
      }
    }
  }
  HoldWithinRatings(m);
}

// The highest bias a share of Bias Change takes: the selected part's rating, derated above 85
// degC for a tantalum part and above its highest temperature for a film part.
inline float ShareBase(const Model& m) {
  const Slot& s = m.Selected();
  const double T = s.tempC, V = Rated(s.pn);
  double vmax = V;
  if (Letter(s.pn) == 'W' && T >= 86) {
    vmax = V - ((T - 85) / 40.0) * V * 0.33;
  } else if (Letter(s.pn) == 'F') {
    vmax = V * FilmShareKept(s.pn, s.tempC);
  }
  return static_cast<float>(std::max(vmax, 0.0));
}
inline constexpr float kShares[] = {0.95f, 0.75f, 0.5f, 0.25f, 0.0f};

// The film part's own rise goes with the last film part that brought it.
// The AC source is off once no plotted part has a resistance for it; the film part's own rise
// stands while a film part leads the plot (a rise typed since stays).
inline void PartLeft(Model& m, const std::string& pn) {
  (void)pn;
  bool source = false;
  for (const Slot& s : m.plot) source = source || s.acr != 0;
  if (!source) m.acrOn = false;
  if (m.riseBy.empty() || Letter(m.plot.at(0).pn) == 'F') return;
  m.riseBy.clear();
  if (!m.riseTyped) m.rise = 20;
}
// ---- The roads

// A new plot of the parts typed (or given, or picked at once): what a fresh start shows for
// them, but for a rise the person typed, which stays (unless a film part starting the plot sets
// its own). Start Over puts 20 back.
// Only parts picked together in a part window count as placed at once (Esc goes back to choose
// again); parts typed or given together are a plot like any other.
inline void NewPlot(Model& m, const std::vector<std::string>& parts, bool startOver,
                    bool pickedTogether = false) {
  const FreshPlot& f = FreshStart::Instance().Plot(parts);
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
  if (startOver) m.riseTyped = false;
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
  m.asFresh = true;
}

// Esc right after several parts were placed at once: the first part stays, alone.
inline void BackToTheFirst(Model& m) {
  if (!m.justPlacedSeveral) return;
  const std::vector<Slot> before = m.plot;
  m.plot.resize(1);
  m.sel = 1;
  m.mode = Mode::One;
  m.justPlacedSeveral = false;
  for (const Slot& s : before) PartLeft(m, s.pn);
}

// A part picked in place of the selected one: alone it starts a plot of its own; beside parts
// that stay it takes their temperature and bias within its rating (and slot 1's added
// resistance and inductance, where slot 1 stays); in place of a part at several temperatures or
// bias levels it is that part at each of them.
inline void PlaceInstead(Model& m, const std::string& pn) {
  if (m.Count() == 1) {
    NewPlot(m, {pn}, false);
    return;
  }
  if (m.mode == Mode::Temps || m.mode == Mode::Bias) {
    // The new part at each temperature or bias level given: the replaced part's own default
    // temperature and its family's bias become the new part's, a condition a person gave stays
    // within what the new part takes, the levels ascending, the level selected staying
    // selected.
    const Mode mode = m.mode;
    const std::vector<Slot> before = m.plot;
    const int sel = m.sel;
    NewPlot(m, {pn}, false);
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
  const Slot was = m.Selected();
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
  PartLeft(m, was.pn);
  // No share of the first part's rating: the bias stands where the new part takes it, and above
  // that comes down to what it takes.
  HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// A part added beside the plotted ones (Add Plot, or picked beside those kept highlighted).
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

// Add Plot of another temperature of the part: slot 1 copied at that temperature, the
// temperatures in ascending order; above 85 degC a tantalum part's bias may come down to the
// derated rating at the hottest (the question answered Yes).
inline void AddTemperature(Model& m, int t) {
  Slot s = m.plot[0];
  s.tempC = t;
  m.plot.push_back(s);
  for (std::size_t i = m.plot.size() - 1; i > 0 && m.plot[i].tempC < m.plot[i - 1].tempC; --i) {
    std::swap(m.plot[i].tempC, m.plot[i - 1].tempC);
  }
  m.mode = Mode::Temps;
  m.sel = m.Count();
  const int hottest = m.plot.back().tempC;
  if (hottest > 85 && Letter(m.plot[0].pn) == 'W') {
    const float d = static_cast<float>((1 - 0.33 * (hottest - 85) / 40.0) * Rated(m.plot[0].pn));
    if (m.plot[0].biasV > d) {
      for (Slot& x : m.plot) x.biasV = d;
    }
  }
  // A film part comes down to what it takes at the hottest, at every temperature.
  if (FamilyOf(m.plot[0].pn) == Family::Film) HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// Add Plot of another bias level of the part: slot 1 copied at that bias, the biases ascending.
inline void AddBias(Model& m, float v) {
  Slot s = m.plot[0];
  s.biasV = v;
  m.plot.push_back(s);
  for (std::size_t i = m.plot.size() - 1; i > 0 && m.plot[i].biasV < m.plot[i - 1].biasV; --i) {
    std::swap(m.plot[i].biasV, m.plot[i - 1].biasV);
  }
  m.mode = Mode::Bias;
  m.sel = m.Count();
  // A film level above what the part takes comes down to it (a tantalum or ceramic level stays
  // as typed).
  if (FamilyOf(s.pn) == Family::Film) HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// Delete Plot: the plots kept close up in their order, each with its own conditions (the
// temperature kept); the selection follows its plot, or falls to the last plot kept.
inline void DeletePlots(Model& m, const std::vector<bool>& keep) {
  std::vector<Slot> kept;
  int sel = 0;
  std::vector<std::string> gone;
  for (std::size_t i = 0; i < m.plot.size(); ++i) {
    if (!keep[i]) {
      gone.push_back(m.plot[i].pn);
      continue;
    }
    kept.push_back(m.plot[i]);
    if (static_cast<int>(i + 1) == m.sel) sel = static_cast<int>(kept.size());
  }
  m.plot = kept;
  m.sel = sel > 0 ? sel : m.Count();
  if (m.Count() == 1) {
    m.mode = Mode::One;
    m.sel = 1;
  }
  for (const std::string& pn : gone) PartLeft(m, pn);
  m.justPlacedSeveral = false;
}

// A temperature for every plotted part, the biases held within the ratings there.
inline void SetTemperature(Model& m, int t) {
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

inline void SetShare(Model& m, int item) {
  const float bias = ShareBase(m) * kShares[item];
  for (Slot& s : m.plot) s.biasV = bias;
  m.justPlacedSeveral = false;
}

inline void SetCustomBias(Model& m, float v) {
  for (Slot& s : m.plot) s.biasV = v;
  HoldWithinRatings(m);
  m.justPlacedSeveral = false;
}

// Works out, before a road, every answer of a fresh start its checks ask for.
inline void Prepare(const Model& m) {
  if (!m.started) return;
  FreshStart::Instance().Plot(m.Parts());
  for (const std::string& pn : m.Parts()) Alone(pn);
}

inline std::ostream& operator<<(std::ostream& out, const Model& m) {
  out << ModeName(m.mode) << ", selected " << m.sel << ", rise " << m.rise
      << (m.riseTyped ? " typed" : "") << (m.acrOn ? ", ACR on" : "") << (m.ivPlot ? ", I/V" : "")
      << ":";
  for (const Slot& s : m.plot) {
    out << " [" << s.pn << " " << s.tempC << "degC " << s.biasV << "V";
    if (s.extR != 0) out << " R" << s.extR;
    if (s.extL != 0) out << " L" << s.extL * 1e9f << "nH";
    if (s.acr != 0) out << " ACR" << s.acr;
    if (s.esl) out << " ESL=" << *s.esl;
    out << "]";
  }
  return out;
}

}  // namespace qttest::roads
