#include "core/SpiceMain.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/frmGraph.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// Ambient °C, then the allowed rise °C of PET, PEN, PPS and Paper. The rows are not evenly
// spaced (120, 125, 130 and 170, 175).
constexpr Integer kFilmTempRise[17][5] = {
    {30, 30, 30, 30, 30},  {40, 27, 27, 27, 27},  {50, 25, 25, 25, 25},  {60, 22, 22, 22, 22},
    {70, 20, 20, 20, 20},  {80, 18, 20, 20, 18},  {90, 15, 17, 20, 15},  {100, 12, 15, 20, 10},
    {110, 7, 10, 17, 0},   {120, 2, 8, 15, 0},    {125, 1, 5, 15, 0},    {130, 0, 5, 13, 0},
    {140, 0, 3, 11, 0},    {150, 0, 1, 9, 0},     {160, 0, 0, 5, 0},     {170, 0, 0, 2, 0},
    {175, 0, 0, 0, 0}};

bool HasCapType(long slot, std::string_view letter) { return CapType(slot) == letter; }

// The plotted slots 1..PieceCount, never past the slot arrays.
long LastPlottedSlot() { return std::min<long>(PieceCount, SlotArray<Single>::UBound); }

const char* const kCrLf = "\r\n";

// How a reason names the part of slot `slot`: by its place among the plotted parts ("Ceramic
// Piece #2"), or, where the plots are one part at several temperatures or bias levels and a
// place would name a level rather than a part, by its part number ("Ceramic C0402C102K4RAC").
std::string PieceName(std::string_view kind, Integer slot) {
  if (HasBit(MultiPlotMode, kMultiConditions)) return std::string(kind) + " " + PN(slot);
  return std::string(kind) + " Piece #" + CStr(slot);
}

std::string VoltageRatingLine(std::string_view kind, Integer slot) {
  return kCrLf + PieceName(kind, slot) + " voltage rating.";
}

std::string DeratingLine(std::string_view kind, Integer slot) {
  return kCrLf + PieceName(kind, slot) + " at " + CStr(TempC(slot)) +
         "\xB0" "C derating required.";
}

// Tantalum and polymer parts: above the derating temperature the rating falls by a third over
// the span.
struct DeratingRule {
  std::string_view kind;  // the family a reason names the slot's part by
  double fromTemp;        // °C
  double span;            // °C
  bool tantalum;
};

std::optional<DeratingRule> DeratingRuleOf(const std::string& pn) {
  if (Like(pn, "W6*") || Like(pn, "W878*")) {
    return DeratingRule{"Tantalum", 85, Like(pn, "W619*") ? 65.0 : 40.0, true};
  }
  if (Like(pn, "W8[3-4]*")) return DeratingRule{"Polymer", 105, 20, false};
  return std::nullopt;
}

// Slot i's derated rating, for a temperature above the rule's.
double DeratedRating(Integer i, const DeratingRule& rule) {
  return RatedV(i) * (1.0 - 0.33 * (TempC(i) - rule.fromTemp) / rule.span);
}

// The highest bias slot i takes, and the reason it gives when its bias lies above that, else "".
// Above the derating temperature the ceiling is the derated rating; at or below it only the
// rating counts, which a tantalum part over its rating is held to at 95 %. A film part is held
// to its rating as every other part is.
struct SlotCeiling {
  Single ceiling;
  std::string reason;
};

SlotCeiling SlotCeilingOf(Integer i) {
  SlotCeiling own{BiasCeiling(i), std::string()};
  if (BiasV(i) <= own.ceiling) return own;
  if (const std::optional<DeratingRule> rule = DeratingRuleOf(PN(i))) {
    if (TempC(i) > rule->fromTemp) {
      own.reason = DeratingLine(rule->kind, i);
      return own;
    }
    if (rule->tantalum) {
      own.ceiling = std::min(own.ceiling, RoundSng(static_cast<Single>(0.95 * RatedV(i)), 2));
    }
    own.reason = VoltageRatingLine(rule->kind, i);
    return own;
  }
  const std::string_view kind = HasCapType(i, "J")   ? "Aluminum"
                                : HasCapType(i, "F") ? "Film"
                                                     : "Ceramic";
  const bool filmDerated =
      HasCapType(i, "F") && BiasV(i) <= RatedV(i) &&
      FilmDerating(Diel(i), TempC(i), FilmAllowedTempRiseOf(i)) < 1;
  own.reason = filmDerated ? DeratingLine(kind, i) : VoltageRatingLine(kind, i);
  return own;
}

// The bias was brought down to a ceiling: Bias Change checks the item that names the bias now
// plotted, whichever the person chose before.
void ResetGraphBiasMenu() { frmGraph().BiasBroughtDown(); }

}  // namespace

void InitFilmTempRiseTable() {
  for (long row = 0; row <= 16; ++row) {
    for (long col = 0; col <= 4; ++col) FilmTempTbl(row, col) = kFilmTempRise[row][col];
  }
}

Single FilmAllowedTempRise() { return FilmAllowedTempRiseOf(Pc); }

double FilmDerating(const std::string& diel, double T, double rise) {
  double k = 1;
  if (diel == "PEN" && T > 125) k = 1 - 0.015 * (T + rise - 125);
  if (diel == "PET" && T > 85) k = 1 - 0.0125 * (T + rise - 85);
  if (diel == "PPS" && T > 125) k = 1 - 0.015 * (T + rise - 125);
  return std::max(k, 0.0);
}

Single FilmAllowedTempRiseOf(Integer slot) {
  if (!IsSlotIndex(slot)) return 0;
  return FilmAllowedTempRiseAt(Diel(slot), TempC(slot));
}

Single FilmAllowedTempRiseAt(const std::string& diel, Integer t) {
  // PET 1, PEN 2, PPS 3, Paper 4.
  const long col = (InStr(" PET  PEN  PPS  Paper", Trim(diel)) + 4) / 5;
  if (col < 1 || col > 4) return 0;
  if (FilmTempTbl(0, 0) == 0) InitFilmTempRiseTable();

  if (t <= 30) return 30;
  long i = 1;
  while (i < 16 && FilmTempTbl(i, 0) < t) ++i;
  if (FilmTempTbl(i, 0) == t || t > 175) return FilmTempTbl(i, col);

  const double t0 = FilmTempTbl(i - 1, 0);
  const double v0 = FilmTempTbl(i - 1, col);
  const Single f = static_cast<Single>((t - t0) / (FilmTempTbl(i, 0) - t0));
  return static_cast<Single>((FilmTempTbl(i, col) - v0) * f + v0);
}

void SetMultiPieceBias() {
  const long last = LastPlottedSlot();
  Integer families = 0;
  bool anyElectrolytic = false;
  Single lowestRating = 0;
  for (long i = 1; i <= last; ++i) {
    const bool tantalum = HasCapType(i, "W");
    const bool aluminium = HasCapType(i, "J");
    if (HasCapType(i, "C")) families |= 1;
    if (tantalum) families |= 2;
    if (aluminium) families |= 4;
    if (tantalum || aluminium) {
      if (!anyElectrolytic || RatedV(i) < lowestRating) lowestRating = RatedV(i);
      anyElectrolytic = true;
    }
  }
  // Ceramic slots plotted with tantalum or aluminium parts get the same bias as those.
  const Single bias = (families & 7) == 1 ? 0.0f : lowestRating / 2;
  for (long i = 1; i <= last; ++i) BiasV(i) = bias;
  // The part numbers of a command line are used up.
  CmdPNCount = 0;
}

void ConstrainBiasVoltage() {
  BiasAdjusted = False;
  const long last = LastPlottedSlot();
  MaxBiasV = 200;
  for (long i = 1; i <= last; ++i) MaxBiasV = std::max(MaxBiasV, RatedV(i));

  // The ceiling is the lowest any plotted part allows: a part whose own ceiling lies above it
  // never raises it again. The message names the part that sets the ceiling (the last of them
  // when several do), so that it names the part the bias is lowered for.
  std::vector<SlotCeiling> slots;
  for (Integer i = 1; i <= last; ++i) {
    slots.push_back(SlotCeilingOf(i));
    MaxBiasV = std::min(MaxBiasV, slots.back().ceiling);
  }
  std::string reason, settingReason;
  for (const SlotCeiling& slot : slots) {
    if (slot.reason.empty()) continue;
    reason = slot.reason;
    if (slot.ceiling == MaxBiasV) settingReason = slot.reason;
  }
  if (!settingReason.empty()) reason = settingReason;
  if (reason.empty()) return;

  MsgBox("Bias voltage had to be constrained because:" + std::string(kCrLf) + reason + kCrLf +
             kCrLf + "This will cause the bias voltage to be adjusted to " + CStr(MaxBiasV) +
             " VDC.",
         vbOKOnly, "Bias Chaging!");
  for (long i = 1; i <= last; ++i) {
    if (BiasV(i) > MaxBiasV) BiasV(i) = MaxBiasV;
  }
  // The graph's About menu offers the bias note while the plot's bias is one lowered to fit.
  BiasAdjusted = True;
  ResetGraphBiasMenu();
}

void TellTemperatureOutsideRange(double tempC) {
  if (tempC >= TempRangeLo && tempC <= TempRangeHi) return;
  const std::string title =
      tempC > TempRangeHi ? "Temp >+" + CStr(TempRangeHi)
                          : "Temp <" + std::string(TempRangeLo > 0 ? "+" : "") + CStr(TempRangeLo);
  MsgBox("Normal application temperature is from " + CStr(TempRangeLo) + "\xB0" "C\r\nthrough " +
             CStr(TempRangeHi) + "\xB0" "C.  Beyond this range, the\r\n"
             "applications are not recommended.",
         vbOKOnly, title + "\xB0" "C");
}

bool PlottedTempOutOfRange() {
  const long last = LastPlottedSlot();
  for (long i = 1; i <= last; ++i) {
    if (TempC(i) < TempRangeLo || TempC(i) > TempRangeHi) return true;
  }
  return false;
}

void ChangePowerRise(Single rise) {
  if (TRise > 0 && rise != TRise) {
    const long last = LastPlottedSlot();
    for (long s = 1; s <= last; ++s) {
      if (!HasCapType(s, "W") && !HasCapType(s, "J")) continue;
      CasePower(s) = CasePower(s) * rise / TRise;
      SeedCasePower(s) = SeedCasePower(s) * rise / TRise;
    }
  }
  TRise = rise;
}

Single BiasCeiling(Integer slot) {
  Single ceiling = std::max<Single>(200, RatedV(slot));
  if (ceiling > RatedV(slot)) ceiling = RoundSng(RatedV(slot), 2);
  const std::optional<DeratingRule> rule = DeratingRuleOf(PN(slot));
  if (rule && TempC(slot) > rule->fromTemp) {
    const double derated = DeratedRating(slot, *rule);
    if (ceiling > derated) ceiling = static_cast<Single>(derated);
  }
  if (HasCapType(slot, "F")) {
    // Hot, a film part's model takes no bias above its derated rating: the plot and a run hold
    // it there rather than let the model lower it without a word.
    const double k = FilmDerating(Diel(slot), TempC(slot), FilmAllowedTempRiseOf(slot));
    if (k < 1) ceiling = std::min(ceiling, static_cast<Single>(RatedV(slot) * k));
  }
  return std::max<Single>(ceiling, 0);
}

bool TakesItsBias(Integer slot) { return BiasV(slot) >= 0 && BiasV(slot) <= BiasCeiling(slot); }

bool OverRating(Integer slot) { return BiasV(slot) > BiasCeiling(slot); }

std::string OverRatingMark(Integer slot) { return OverRating(slot) ? " !" : ""; }

std::string OverRatingNote() {
  bool over = false;
  for (Integer s = 1; s <= PieceCount && IsSlotIndex(s); ++s) over = over || OverRating(s);
  if (!over) return "";
  return PieceCount > 1 ? " (! above rating)" : " (above rating)";
}

Single DeratedVoltage(Single ratedV, Single tempC) {
  if (tempC <= 85) return ratedV;
  const std::string pn = IsSlotIndex(PcSel) ? PN(PcSel) : std::string();
  const double r = ratedV;

  // Tantalum series: a third of the rating lost over the span above 85 °C, until the break
  // temperature where that reaches half the rating; beyond it half the rating.
  struct TantalumRule {
    std::string_view pattern;
    double span;
    Single halfRatingFrom;
  };
  static constexpr TantalumRule kTantalum[] = {{"W61[4761320]*", 40, 145.6f},
                                               {"W6[573]5*", 40, 145.6f},
                                               {"W619*", 65, 183.5f},
                                               {"W615*", 85, 213.7f}};
  for (const TantalumRule& rule : kTantalum) {
    if (!Like(pn, rule.pattern)) continue;
    if (tempC > rule.halfRatingFrom) return static_cast<Single>(0.5 * r);
    return static_cast<Single>(r - 0.33 * r * (tempC - 85.0) / rule.span);
  }
  // Polymer: the rating up to 105 °C, then a third lost per 20 °C, with no floor.
  if (Like(pn, "W83*") || Like(pn, "W84*")) {
    if (tempC <= 105) return ratedV;
    return static_cast<Single>(r - 0.33 * r * (tempC - 105.0) / 20.0);
  }
  return ratedV;
}

}  // namespace lunor
