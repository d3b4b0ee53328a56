// The parameter editor's edit pass: every box a person typed into read back into the editor's
// slot (the part it shows, whichever part the graph selects),
// checked against what the model can take, and the slot compared with its seed copy. A box
// nobody typed into keeps standing for the value the program showed in it, so the few digits a
// box's picture shows never round a value.
#include <cmath>
#include <string>

#include "core/ConditionLimits.h"
#include "core/ModelValueRanges.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "modelview/frmParm.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// Sets Loading for a pass that found it clear, and clears it again however the pass ends.
class PassLoading {
public:
  PassLoading() : set_(Loading == 0) {
    if (set_) LoadingOn();
  }
  ~PassLoading() {
    if (set_) LoadingOff();
  }
  PassLoading(const PassLoading&) = delete;
  PassLoading& operator=(const PassLoading&) = delete;

private:
  bool set_;
};

constexpr const char* kRefusedTitle = "Reverting to Previous";

bool Electrolytic(const std::string& type) { return Like(type, "[JW]"); }

// A part number without the count of pieces in parallel Multiply Each Piece puts after it
// ("[3]"): the count is no edit of the part type.
std::string WithoutPiecesMark(const std::string& pn) {
  const std::string::size_type open = pn.rfind('[');
  if (open == std::string::npos || pn.empty() || pn.back() != ']' || open + 2 >= pn.size()) {
    return pn;
  }
  for (std::string::size_type i = open + 1; i + 1 < pn.size(); ++i) {
    if (pn[i] < '0' || pn[i] > '9') return pn;
  }
  return pn.substr(0, open);
}

}  // namespace

// ---- What the boxes hold ---------------------------------------------------------------------

void frmParmForm::Fill(TextBox& box, const std::string& text, double value) {
  const PassLoading loading;
  box.SetText(text);
  shown_[&box] = {text, value};
}

void frmParmForm::Took(const TextBox& box, double value) { shown_[&box] = {box.Text(), value}; }

bool frmParmForm::Typed(const TextBox& box) const {
  const auto found = shown_.find(&box);
  return found == shown_.end() || found->second.text != box.Text();
}

std::string frmParmForm::InPictureOf(Integer row, double value) const {
  const std::string type = CapType(Slot).str();
  const char* picture = nullptr;
  switch (row) {
    case 1:
    case 2: picture = "0.00"; break;
    case 3:
    case 4: picture = "#0.000"; break;
    case 5: picture = "#,##0.0##"; break;
    case 6: picture = "#0.0000"; break;
    case 8: picture = Electrolytic(type) ? "##,###,##0.0#" : "##,###,##0.0"; break;
    case 13: picture = type == "F" ? "#0.00" : nullptr; break;
    default: break;
  }
  const Single v = static_cast<Single>(value);
  return picture ? Format(v, picture) : CStr(v);
}

void frmParmForm::ShowValue(Integer row, double value) {
  Fill(txtParm(row), InPictureOf(row, value), value);
}

frmParmForm::Takes frmParmForm::WhatBoxTakes(const TextBox& box) const {
  const std::string type = CapType(Slot).str();
  const bool electrolytic = Electrolytic(type);
  const auto range = [](ValueRange r, const std::string& unit = "") {
    return Takes{r.lo, r.hi, false, false, unit};
  };
  for (Integer k = 0; k <= 3; ++k) {
    if (&box != &txtIntel(k)) continue;
    if (electrolytic) return {0, kElectrolyticNetworkValue.hi, false, false, ""};
    return {0, (k < 2 ? kCeramicNetworkInductance : kCeramicNetworkResistance).hi, false,
            false, ""};
  }
  for (Integer k = 0; k <= 8; ++k) {
    if (&box == &txtMul(k)) return {kStageMultiplier.lo, kStageMultiplier.hi, true, false, ""};
  }
  Integer row = 0;
  while (row < 14 && &box != &txtParm(row)) ++row;
  switch (row) {
    case 0: return range(kMinEsrOhms, " ohms");
    case 1:
    case 2: return range(kNodeLogHz);
    case 3: return range(kCasePowerWatts);
    case 4: return range(type == "F" ? kFilmEslNanohenries : kEslNanohenries);
    case 5: return range(kThermalTransfer);
    case 6: return {0, kPartResistanceOhms.hi, false, false, " ohms"};
    case 8:
      // Electrolytic capacitances are shown in microfarads.
      if (electrolytic) {
        return {kCapacitancePicofarads.lo / 1e6, kCapacitancePicofarads.hi / 1e6, false, false,
                " \xB5" "F"};
      }
      return range(kCapacitancePicofarads);
    case 9: return range(kRatedVolts, " V");
    case 10: return range(kLeakageOhms, " ohms");
    case 11:
      if (type == "F") return range(kNodeLogHz);
      return {0, kPartResistanceOhms.hi, true, false, " ohms"};
    case 12: return {0, kCapV20Volts.hi, false, false, " V"};
    case 13:
      if (type == "F") return range(kFilmDipWidthDecades);
      return {3, 9, false, true, ""};
    default: return {kLowestTempC, kHighestTempC, false, false, "\xB0" "C"};  // box 14
  }
}

std::string frmParmForm::BoxName(const TextBox& box) const {
  for (Integer k = 0; k <= 3; ++k) {
    if (&box == &txtIntel(k)) return lblIntel(k).Caption();
  }
  for (Integer k = 0; k <= 8; ++k) {
    if (&box != &txtMul(k)) continue;
    const char* const place[] = {"1st", "2nd", "3rd"};
    return "ESR multiplier " + std::string(k < 3 ? place[k] : (CStr(k + 1) + "th").c_str()) +
           " from the right";
  }
  for (Integer row = 0; row <= 14; ++row) {
    if (&box == &txtParm(row)) return WithoutAccessMarks(lblParm(row).Caption());
  }
  return box.Name();
}

bool frmParmForm::ReadTyped(const TextBox& box, double& number) {
  const Takes takes = WhatBoxTakes(box);
  const std::string& text = box.Text();
  bool taken = false;
  if (takes.stages) {
    // The digit alone, as the selection window's table holds the count.
    taken = Like(text, "[359]");
    number = taken ? Val(text) : 0;
  } else {
    const TypedNumber read = takes.leading ? ReadLeadingTypedNumber(text) : ReadTypedNumber(text);
    // The value as the slot holds it, a Single, against the limits in the same precision.
    const Single held = static_cast<Single>(read.value);
    taken = read.IsNumber() && held >= static_cast<Single>(takes.lo) &&
            held <= static_cast<Single>(takes.hi);
    number = read.value;
  }
  if (taken) return true;
  number = 0;
  // The RL network's boxes say first what they cannot quit with.
  std::string before;
  for (Integer k = 0; k <= 3; ++k) {
    if (&box != &txtIntel(k)) continue;
    const TypedNumber read = ReadTypedNumber(text);
    const char* const names[] = {"ESL2", "ESL3", "R1", "R2"};
    const char* problem = read.kind == TypedKind::NotNumber ? "non-numberic entry"
                          : read.IsNumber() && read.value < 0 ? "negative numbers"
                                                              : nullptr;
    if (problem) {
      before = "You cannot quit with " + std::string(problem) + " in " + names[k] + " entry.\r\n";
    }
  }
  std::string what = takes.stages
                         ? std::string("3, 5 or 9")
                         : "a number " + RangeText(takes.lo, takes.hi) + takes.unit +
                               (takes.leading ? " (a unit may follow it)" : "");
  MsgBox(before + "The box \"" + BoxName(box) + "\" takes " + what + ", not [" + text + "].",
         vbOKOnly, kRefusedTitle);
  return false;
}

bool frmParmForm::HeldNumber(const TextBox& box, double& number) const {
  if (!Typed(box)) {
    // A text the window was designed with stands for no number.
    number = shown_.at(&box).value;
    if (std::isfinite(number)) return true;
    number = 0;
    return false;
  }
  const TypedNumber read = WhatBoxTakes(box).leading ? ReadLeadingTypedNumber(box.Text())
                                                     : ReadTypedNumber(box.Text());
  number = read.IsNumber() ? read.value : 0;
  return read.IsNumber();
}

double frmParmForm::HeldNumber(const TextBox& box) const {
  double number = 0;
  HeldNumber(box, number);
  return number;
}

void frmParmForm::CheckLeft(TextBox& box, double inUse) {
  if (Loading || !Typed(box)) return;
  double number = 0;
  if (!ReadTyped(box, number)) Fill(box, CStr(static_cast<Single>(inUse)), inUse);
}

// ---- The values the curves were drawn with --------------------------------------------------

namespace {

// Each value the editor changes, kept in `v` and held by slot p, handed in pairs to `visit`.
template <class Values, class Visit>
void EachEditedValue(Values& v, Integer p, Visit visit) {
  visit(v.PN, PN(p));
  visit(v.MinESR, MinESR(p));
  visit(v.FreqNodeLo, FreqNodeLo(p));
  visit(v.FreqNodeHi, FreqNodeHi(p));
  visit(v.CasePower, CasePower(p));
  visit(v.ESL, ESL(p));
  visit(v.CTT, CTT(p));
  visit(v.SeriesR, SeriesR(p));
  visit(v.CapPF, CapPF(p));
  visit(v.RatedV, RatedV(p));
  visit(v.VoltLimit, VoltLimit(p));
  visit(v.LeakR, LeakR(p));
  visit(v.LeadESR, LeadESR(p));
  visit(v.CapV20, CapV20(p));
  visit(v.ESL2, ESL2(p));
  visit(v.ESL3, ESL3(p));
  visit(v.RL1, RL1(p));
  visit(v.RL2, RL2(p));
  visit(v.NumRC, NumRC(p));
  visit(v.MaxTemp, MaxTemp(p));
  visit(v.UseRL, UseRL(p));
  visit(v.RCMultList, RCMultList(p));
  for (Integer k = 0; k <= 9; ++k) visit(v.RCMult[k], RCMult(p, k));
}

// With several temperatures of one part, every temperature has the values of slot p, its part
// number too, each with its own count of pieces ("[7]"), which stays its own.
void ShareWithEveryTemperature(Integer p) {
  if ((MultiPlotMode & kMultiTemps) == 0) return;
  const std::string part = PN(p).substr(0, PN(p).find('['));
  for (Integer q = 1; q <= PieceCount; ++q) {
    if (q == p) continue;
    CopyPieceData(q, p);
    PN(q) = PcMultiple(q) > 1 ? part + "[" + CStr(PcMultiple(q)) + "]" : part;
  }
}

// The edited marks of the slots that hold slot p's values: every temperature of one part, else
// slot p alone.
Long SlotsSharing(Integer p) {
  if ((MultiPlotMode & kMultiTemps) == 0) return SlotBit(p);
  Long bits = 0;
  for (Integer q = 1; q <= PieceCount; ++q) bits |= SlotBit(q);
  return bits;
}

}  // namespace

void frmParmForm::KeepDrawnValues() {
  drawn_.slot = Slot;
  drawn_.modified = ParmModMask;
  EachEditedValue(drawn_, Slot, [](auto& kept, const auto& held) { kept = held; });
  takenNotDrawn_ = false;
}

bool frmParmForm::HasEditsNotDrawn() const {
  if (takenNotDrawn_) return true;
  for (Integer i = 0; i <= 14; ++i) {
    if (txtParm(i).Visible() && Typed(txtParm(i))) return true;
  }
  for (Integer k = 0; k <= 3; ++k) {
    if (txtIntel(k).Visible() && Typed(txtIntel(k))) return true;
  }
  for (Integer k = 0; k <= 8; ++k) {
    if (txtMul(k).Visible() && Typed(txtMul(k))) return true;
  }
  return false;
}

void frmParmForm::SlotsRenumbered(const std::function<Integer(Integer)>& newIndexOf) {
  const auto follow = [&newIndexOf](Integer s) -> Integer {
    if (s < 1) return s;
    const Integer now = newIndexOf(s);
    return now >= 1 ? now : Integer{-1};
  };
  Slot = follow(Slot);
  drawn_.slot = follow(drawn_.slot);
}

bool frmParmForm::GiveBackDrawnValues() {
  const Integer p = drawn_.slot;
  if (p < 1 || p > PieceCount) return false;
  EachEditedValue(drawn_, p, [](const auto& kept, auto& held) { held = kept; });
  ParmModMask = drawn_.modified;
  ShareWithEveryTemperature(p);
  return true;
}

// ---- The pass ---------------------------------------------------------------------------------

bool frmParmForm::ApplyParmEdits() {
  const Integer p = Slot;
  // The part the editor was filled for has left the plot: nothing here is any other part's.
  if (p < 1 || p > PieceCount) return true;
  const PassLoading loading;
  ParmEditBits = 0;
  bool changed = false;
  bool refused = false;
  if (HasEditsNotDrawn()) takenNotDrawn_ = true;
  auto mark = [&](bool differs, Long bit) {
    if (!differs) return;
    ParmEditBits |= bit;
    changed = true;
  };
  auto shown = [this](Integer i) { return txtParm(i).Visible(); };
  const std::string type = CapType(p).str();
  // A box typed into: its number into the field when the box takes it; otherwise the box shows
  // the field again. A box nobody typed into leaves the field as it is.
  auto take = [&](Integer row, auto& field, double scale = 1) {
    TextBox& box = txtParm(row);
    if (!Typed(box)) return;
    double number = 0;
    if (ReadTyped(box, number)) {
      field = static_cast<std::remove_reference_t<decltype(field)>>(number * scale);
      Took(box, number);
    } else {
      refused = true;
      ShowValue(row, field / scale);
    }
  };
  // A value as its box shows it. A field is compared with its seed as the box shows both, not
  // as the person typed it: "3" typed for a seed shown "3.000" is no edit, and a pass that finds
  // the box refilled with "3.000" does not say otherwise.
  auto shownText = [this](Integer row, double value) { return InPictureOf(row, value); };

  // The RL network: a box that cannot be used is refused, and nothing after it is applied.
  if (UseRL(p)) {
    struct Rl {
      Single& field;
      Single seed;
    };
    const Rl rl[] = {{ESL2(p), SeedESL2(p)},
                     {ESL3(p), SeedESL3(p)},
                     {RL1(p), SeedRL1(p)},
                     {RL2(p), SeedRL2(p)}};
    for (Integer k = 0; k <= 3; ++k) {
      TextBox& box = txtIntel(k);
      if (Typed(box)) {
        double number = 0;
        if (!ReadTyped(box, number)) {
          Fill(box, CStr(rl[k].field), rl[k].field);
          return false;
        }
        rl[k].field = static_cast<Single>(number);
        Took(box, number);
      }
      mark(rl[k].field != rl[k].seed, 1);
    }
  }

  // Box 0: the minimum ESR.
  take(0, MinESR(p));
  mark(MinESR(p) < static_cast<Single>(SeedMinESR(p) - 0.00001f) ||
           MinESR(p) > static_cast<Single>(SeedMinESR(p) + 0.00001f),
       1);

  // Boxes 1 and 2: the electrolytic frequency nodes, compared as the boxes show them.
  auto node = [&](Integer i, Single& field, Single seed, Long bit) {
    if (!shown(i)) return;
    take(i, field);
    mark(shownText(i, field) != shownText(i, seed), bit);
  };
  node(1, FreqNodeLo(p), SeedFreqNodeLo(p), 2);
  node(2, FreqNodeHi(p), SeedFreqNodeHi(p), 4);
  // Box 3: the case power, shown for a 20 °C rise and held at the rise in force.
  if (shown(3)) {
    take(3, CasePower(p), TRise / 20);
    mark(CasePower(p) != SeedCasePower(p), 8);
  }
  // Box 4: the ESL.
  take(4, ESL(p));
  mark(shownText(4, ESL(p)) != shownText(4, SeedESL(p)), 16);
  // Boxes 5 and 6: the thermal transfer and the series resistance, shown again in their
  // pictures once typed.
  auto reformatted = [&](Integer i, Single& field, Single seed, Long bit) {
    if (!shown(i)) return;
    if (Typed(txtParm(i))) {
      take(i, field);
      ShowValue(i, field);
    }
    mark(shownText(i, field) != shownText(i, seed), bit);
  };
  reformatted(5, CTT(p), SeedCTT(p), 32);
  reformatted(6, SeriesR(p), SeedSeriesR(p), 64);
  // Box 7: the part type, when typed over: the name the legend, the pages and the saved files
  // give the part (its pieces mark with it) stays as it is otherwise.
  if (Typed(txtParm(7))) {
    const std::string partType = Trim(txtParm(7).Text());
    if (partType != PN(p)) PN(p) = partType;
    Took(txtParm(7), 0);
  }
  mark(WithoutPiecesMark(PN(p)) != WithoutPiecesMark(SeedPN(p)), 128);
  // Box 8: the capacitance, in pF for ceramic and film parts, in µF for electrolytics.
  if (Like(type, "[CF]")) {
    reformatted(8, CapPF(p), SeedCapPF(p), 256);
  } else if (Electrolytic(type)) {
    take(8, CapPF(p), 1e6);
    mark(shownText(8, CapPF(p) / 1e6) != shownText(8, SeedCapPF(p) / 1e6), 256);
  }
  // Box 9: the rating; a ceramic part's voltage limit and -20 % voltage follow it. A limit is
  // set back to the seed's only by a rating typed back to it.
  const bool ratingTyped = Typed(txtParm(9));
  take(9, RatedV(p));
  // A -20 % voltage the rating set this pass is shown in box 12, not read back from it.
  bool capV20Set = false;
  if (type == "C" && RatedV(p) != SeedRatedV(p)) {
    VoltLimit(p) = RatedV(p);
    if (SeedRatedV(p) > 0) {
      CapV20(p) = static_cast<Single>(SeedCapV20(p) * RatedV(p) / SeedRatedV(p));
      capV20Set = true;
      mark(true, 512);
    }
  } else if (ratingTyped && VoltLimit(p) != SeedVoltLimit(p)) {
    VoltLimit(p) = SeedVoltLimit(p);
    CapV20(p) = SeedCapV20(p);
    capV20Set = true;
  }
  if (capV20Set) ShowValue(12, CapV20(p));
  // Box 10: the leakage resistance, changed when 5 % away from the seed value.
  take(10, LeakR(p));
  mark(LeakR(p) < SeedLeakR(p) - 0.05f * SeedLeakR(p) ||
           LeakR(p) > SeedLeakR(p) + 0.05f * SeedLeakR(p),
       1024);
  // Box 11: the film's resonance, or a leaded ceramic part's lead resistance (its number may
  // carry a unit).
  if (shown(11)) {
    if (type == "F") {
      take(11, FreqNodeHi(p));
      mark(FreqNodeHi(p) != SeedFreqNodeHi(p), 2048);
    } else if (type == "C") {
      take(11, LeadESR(p));
      mark(LeadESR(p) != SeedLeadESR(p), 2048);
    }
  }
  // Box 12: the -20 % capacitance voltage.
  if (shown(12)) {
    if (!capV20Set) take(12, CapV20(p));
    mark(CapV20(p) != SeedCapV20(p), 4096);
  }
  // Box 13: the film's resonance width, or the ladder's stage count (3, 5 or 9 only).
  if (shown(13)) {
    if (type == "F") {
      take(13, FreqNodeLo(p));
      mark(shownText(13, FreqNodeLo(p)) != shownText(13, SeedFreqNodeLo(p)), 8192);
    } else if (Electrolytic(type)) {
      const Integer before = NumRC(p);
      take(13, NumRC(p));
      mark(NumRC(p) != SeedNumRC(p), 8192);
      // Stages shown anew show the multipliers they have.
      for (Integer i = 0; i <= 8; ++i) {
        txtMul(i).SetVisible(i < NumRC(p));
        if (i >= before && i < NumRC(p)) {
          if (RCMult(p, i) == 0) RCMult(p, i) = 1;
          Fill(txtMul(i), CStr(RCMult(p, i)), RCMult(p, i));
        }
      }
      TurnOffRL();
    }
  }
  // Box 14: the maximum temperature (developer mode), in whole degrees, halves to even.
  if (DevMode) {
    double t = MaxTemp(p);
    if (Typed(txtParm(14))) {
      if (ReadTyped(txtParm(14), t)) {
        if (t != MaxTemp(p)) MaxTemp(p) = CInt(t);
        Took(txtParm(14), MaxTemp(p));
      } else {
        refused = true;
        ShowValue(14, MaxTemp(p));
      }
    }
    mark(MaxTemp(p) != SeedMaxTemp(p), 16384);
  }
  // The ladder's multipliers, kept in the list text as the selection window keeps it.
  if (txtMul(0).Visible()) {
    const Integer stages = std::min<Integer>(NumRC(p), 9);
    bool typed = false;
    for (Integer k = 0; k < stages; ++k) {
      TextBox& box = txtMul(k);
      if (!Typed(box)) continue;
      double number = 0;
      if (ReadTyped(box, number)) {
        typed = true;
      } else {
        refused = true;
        Fill(box, CStr(RCMult(p, k)), RCMult(p, k));
      }
    }
    if (typed) {
      std::string list;
      for (Integer k = 0; k < stages; ++k) list += (k > 0 ? "," : "") + Trim(txtMul(k).Text());
      const std::string reversed = StrReverse(list);
      if (RCMultList(p).compare(0, reversed.size(), reversed) != 0) {
        for (Integer k = 0; k < stages; ++k) {
          RCMult(p, k) = static_cast<Single>(HeldNumber(txtMul(k)));
        }
        RCMultList(p) = reversed;
      }
      for (Integer k = 0; k < stages; ++k) Took(txtMul(k), HeldNumber(txtMul(k)));
    }
    mark(Trim(RCMultList(p)) != Trim(SeedRCMultList(p)), 16384);
  }

  ShareWithEveryTemperature(p);
  // Each temperature that now holds the values is marked edited, or none is: deleting the
  // selected temperature leaves the others edited, and marked so.
  const Long sharing = SlotsSharing(p);
  ParmModMask = changed ? (ParmModMask | sharing) : (ParmModMask & ~sharing);
  if (changed) PartJustSet = False;  // an edited part: Esc keeps the plot
  cmdExcel.SetVisible(DevMode != 0 && changed);
  return !refused;
}

}  // namespace lunor
