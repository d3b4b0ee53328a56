/*
 * Finds damage in the data files and turns it into a message. The value checks
 * (RecordValuesProblem, ListingValuesProblem, RatedVoltsProblem) run on a Checker and return only
 * a phrase naming the first bad value, empty when there is none; they show and raise nothing.
 * RecordValuesUsable and RequireRecordValues put that phrase into a full sentence and refuse the
 * record. The two file checks look at lengths alone and report for themselves. CmdSwitch chooses
 * between a run-time error and a message box, except in RequireRecordValues, which raises in
 * either case.
 */
#include "core/DataFiles.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "core/ModelValueRanges.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/host/Host.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"

namespace lunor {

bool DataFileIsWhole(const vb::RecordFile& file) {
  const vb::Long length = file.Length();
  // An empty file passes, since 0 leaves no remainder; only DataFileHoldsRecords notices missing
  // records. With the 117-byte ceramic record, 234 bytes pass and 240 leave 6 over.
  if (length % file.RecordLength() == 0) return true;
  const std::string text = "The data file " + file.Name() + " is damaged: its " +
                           vb::CStr(length) + " bytes are not a whole number of " +
                           vb::CStr(file.RecordLength()) +
                           "-byte records. Please install the program's data files again.";
  // Raise leaves the function, so a command-line run never reaches the message box, which would
  // wait for a user.
  if (CmdSwitch) vb::Raise(vb::err::BadRecordLength, text);
  vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical, "Damaged data file");
  return false;
}

bool DataFileHoldsRecords(const vb::RecordFile& file, vb::Long count) {
  // Tested first so that a file with a partial record gets one message, not two, and the count
  // below is of whole records.
  if (!DataFileIsWhole(file)) return false;
  const vb::Long held = file.RecordCount();
  // More records than asked for are accepted; count is a minimum.
  if (held >= count) return true;
  const std::string text = "The data file " + file.Name() + " is damaged: it holds " +
                           vb::CStr(held) + " of its " + vb::CStr(count) +
                           " records. Please install the program's data files again.";
  if (CmdSwitch) vb::Raise(vb::err::BadRecordLength, text);
  vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical, "Damaged data file");
  return false;
}

namespace {

// The ranges below lie far outside anything a real part (and the shipped catalogue) has, and
// keep the models' sums, quotients and logarithms finite: they catch bytes that were never
// written as a part's value (huge numbers, denormals, zeros and negatives where the models
// divide or take a logarithm). Each limit is taken in the field's own precision before it is
// compared, so a Single holding a limit exactly (1e-6 as a Single) is within it.
class Checker {
public:
  // lo <= value <= hi; a value outside, or one that is not finite, is the problem.
  template <class T>
  Checker& Value(const char* what, T value, ValueRange range) {
    return Value(what, value, range.lo, range.hi);
  }
  template <class T>
  Checker& Value(const char* what, T value, double lo, double hi) {
    // Once a problem is noted, later checks in the chain do nothing, so the order of the calls
    // decides which value the message names.
    if (!problem_.empty()) return *this;
    // NaN compares false with both limits and would pass them, hence the separate Finite test.
    if (!Finite(value) || value < static_cast<T>(lo) || value > static_cast<T>(hi)) {
      problem_ = std::string(what) + " of " + Shown(value) + ", outside " + Shown(lo) + " to " +
                 Shown(hi);
    }
    return *this;
  }
  // 0 (the value is absent) or lo <= value <= hi.
  template <class T>
  Checker& ZeroOr(const char* what, T value, ValueRange range) {
    return ZeroOr(what, value, range.lo, range.hi);
  }
  template <class T>
  Checker& ZeroOr(const char* what, T value, double lo, double hi) {
    if (!problem_.empty()) return *this;
    if (!Finite(value) || (value != 0 && (value < static_cast<T>(lo) || value > static_cast<T>(hi)))) {
      problem_ = std::string(what) + " of " + Shown(value) + ", neither 0 nor within " + Shown(lo) +
                 " to " + Shown(hi);
    }
    return *this;
  }
  // lo < value <= hi.
  template <class T>
  Checker& Above(const char* what, T value, double lo, double hi, const char* because) {
    if (!problem_.empty()) return *this;
    // The lower limit itself is refused here, unlike in Value: these are values for which lo is
    // already too small.
    if (!Finite(value) || !(value > static_cast<T>(lo)) || value > static_cast<T>(hi)) {
      problem_ = std::string(what) + " of " + Shown(value) + ", where " + because +
                 " needs more than " + Shown(lo) + " up to " + Shown(hi);
    }
    return *this;
  }
  // A relation between two values that holds for every part.
  Checker& Holds(bool holds, const std::string& what) {
    // The caller builds the text before this call, even when the relation holds, so it must be
    // buildable for whatever bytes the record contains.
    if (problem_.empty() && !holds) problem_ = what;
    return *this;
  }
  const std::string& Problem() const { return problem_; }

  template <class T>
  static std::string Shown(T v) {
    // Non-finite values are named here, before CStr is asked to format them; the compile-time test
    // keeps isnan and isinf away from the integer fields.
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(v)) return "NaN";
      if (std::isinf(v)) return v > 0 ? "infinity" : "minus infinity";
    }
    return vb::CStr(v);
  }

private:
  template <class T>
  static bool Finite(T v) {
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(v);
    return true;
  }
  std::string problem_;
};

// A capacitance code: two significant digits and a multiplier digit ("022" is held as 22).
constexpr double kCodeLow = 1, kCodeHigh = 999;

// The values of a "R1,R2,ESL2,ESL3" network list (a list without a comma holds none). A part
// with the network divides by each of them.
void CheckNetworkList(Checker& c, std::string list) {
  // The list is a copy because the loop below eats it from the front.
  if (vb::InStr(list, ",") == 0) return;
  struct Item {
    const char* name;
    ValueRange range;
  };
  static const Item kItems[] = {
      {"a network resistance R1 (times the ESR)", kCeramicNetworkResistance},
      {"a network resistance R2 (times the ESR)", kCeramicNetworkResistance},
      {"a network inductance ESL2 (times the ESL)", kCeramicNetworkInductance},
      {"a network inductance ESL3 (times the ESL)", kCeramicNetworkInductance}};
  for (const Item& item : kItems) {
    const std::size_t comma = list.find(',');
    const std::string text = list.substr(0, comma);
    // After the last item the list becomes empty, so with "2,3,0.5" the fourth pass checks ESL2's
    // successor from empty text instead of skipping it. Anything after a fourth item is not looked
    // at.
    list = comma == std::string::npos ? "" : list.substr(comma + 1);
    // The slot takes the value as a Single.
    c.Value(item.name, static_cast<vb::Single>(vb::Val(text)), item.range);
  }
}

// A ceramic record of a dielectric the DC bias does not change (C0G, and the military "P"):
// its 20 % bias voltage is 0 (none) or, as for every other dielectric, above 1.
bool BiasFreeCeramic(const CermDataRecord& r) {
  const std::string pn = vb::Trim(r.PartType.str());
  // For a Q followed by a digit the third character alone decides; the twelfth is not consulted.
  if (vb::Like(pn, "Q#*")) return vb::Mid(pn, 3, 1) == "C";
  // In "C0603C104K5GACTU" the twelfth character is G, so the part counts as bias-free. A P there
  // counts only when the number starts with CDR.
  const std::string letter = vb::Mid(pn, 12, 1);
  return letter == "G" || letter == "B" || (letter == "P" && vb::Left(pn, 3) == "CDR");
}

}  // namespace

std::vector<vb::Single> StageMultipliers(const std::string& recordText, bool* allOnes) {
  // The field is padded with blanks at its end, which reversing moves to the front, where LTrim
  // drops them: "5.1,2.1,1" plus padding becomes "1,1.2,1.5".
  const std::string list = vb::LTrim(vb::StrReverse(recordText));
  std::vector<std::string> items;
  for (std::size_t start = 0; !list.empty();) {
    const std::size_t comma = list.find(',', start);
    // For the last item comma is npos and the length is far too large; substr cuts it to what
    // remains.
    items.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::vector<vb::Single> stages(kStageMultipliers, 1.0f);
  for (std::size_t i = 0; i < stages.size() && i < items.size(); ++i) {
    stages[i] = static_cast<vb::Single>(vb::Val(items[i]));
  }
  // Written as a negation so that a NaN first stage also counts as below 1. "0.5,2" therefore
  // gives nine ones, and the 2 is lost too.
  const bool ones = !(stages[0] >= 1);
  if (ones) std::fill(stages.begin(), stages.end(), 1.0f);
  if (allOnes) *allOnes = ones;
  return stages;
}

std::string ListingValuesProblem(const CermDataRecord& r) {
  Checker c;
  // Narrower than RecordValuesProblem: a record that passes here can still be refused there, for
  // its ESR or ESL for example.
  c.Value("a capacitance code", r.CapCodeNum, kCodeLow, kCodeHigh)
      .Value("a rated voltage", r.RatedVolts, kRatedVolts);
  return c.Problem();
}

std::string RatedVoltsProblem(vb::Single ratedVolts) {
  Checker c;
  c.Value("a rated voltage", ratedVolts, kRatedVolts);
  return c.Problem();
}

std::string RecordValuesProblem(const CermDataRecord& r) {
  Checker c;
  c.Value("a capacitance code", r.CapCodeNum, kCodeLow, kCodeHigh)
      .Value("a minimum ESR (ohm)", r.MinESRVal, kMinEsrOhms)
      .Value("an ESL (nH)", r.ESLVal, kEslNanohenries);
  // A 20 % bias voltage of 0 is accepted only for these dielectrics; for the others it falls to
  // Above and is refused.
  if (BiasFreeCeramic(r)) {
    // NaN fails every one of these comparisons and infinity the upper one, so Holds needs no
    // Finite test.
    c.Holds(r.CapV20Val == 0 || (r.CapV20Val >= kCapV20Volts.lo &&
                                      r.CapV20Val <= static_cast<vb::Single>(kCapV20Volts.hi)),
            "a 20 % bias voltage of " + Checker::Shown(r.CapV20Val) +
                ", which is neither 0 (no bias effect) nor within 1 to 100000");
  } else {
    c.Above("a 20 % bias voltage", r.CapV20Val, kCapV20Volts.lo, kCapV20Volts.hi,
            "a dielectric the bias derates");
  }
  // The literal is split after \xB0 because C is a hex digit and would be read as part of the
  // escape.
  c.Value("a thermal transfer (\xB0" "C/W)", r.CTTVal, kThermalTransfer)
      .Value("an auxiliary capacitance (pF)", r.AuxCapVal, 1e-4, 1e12)
      .Value("a rated voltage", r.RatedVolts, kRatedVolts)
      .Value("a chip count", r.ChipCount, 0, 6)
      .ZeroOr("a leadframe ESR (ohm)", r.LeadESRVal, kPartResistanceOhms);
  CheckNetworkList(c, r.RLList.str());
  return c.Problem();
}

std::string RecordValuesProblem(const TantDataRecord& r) {
  Checker c;
  // The node order is tested after both nodes' own ranges, so a NaN node is reported as such and
  // not as a wrong order. Equal nodes are refused.
  c.Value("a capacitance code", r.CapCodeNum, kCodeLow, kCodeHigh)
      .Value("a minimum ESR (ohm)", r.MinEsr, kMinEsrOhms)
      .Value("a low-frequency node (log Hz)", r.FreqLo, kNodeLogHz)
      .Value("a high-frequency node (log Hz)", r.FreqHi, kNodeLogHz)
      .Holds(r.FreqHi > r.FreqLo, "a high-frequency node (log Hz) of " +
                                      Checker::Shown(r.FreqHi) + ", not above its low-frequency node of " +
                                      Checker::Shown(r.FreqLo))
      .Value("a rated voltage", r.RatedVolts, kRatedVolts)
      .ZeroOr("a series resistance (ohm)", r.SeriesRes, kPartResistanceOhms)
      .Value("a power for a 20 \xB0" "C rise (W)", r.Power20C, kCasePowerWatts)
      .Value("an ESL (nH)", r.Esl, kEslNanohenries)
      .Holds(r.RCStages == 3 || r.RCStages == 5 || r.RCStages == 9,
             "a number of RC stages of " + vb::CStr(r.RCStages) + ", which is not 3, 5 or 9")
      .ZeroOr("a network resistance RL1", r.RL1Ohm, kElectrolyticNetworkValue)
      .ZeroOr("a network resistance RL2", r.RL2Ohm, kElectrolyticNetworkValue)
      .ZeroOr("a network inductance ESL2 (nH)", r.Esl2, kElectrolyticNetworkValue)
      .ZeroOr("a network inductance ESL3 (nH)", r.Esl3, kElectrolyticNetworkValue);
  // All nine stages are checked, whatever RCStages says. A first multiplier below 1 is not
  // reported, since StageMultipliers has already replaced it.
  const std::vector<vb::Single> stages = StageMultipliers(r.RCMultText.str());
  for (std::size_t k = 0; k < stages.size(); ++k) {
    c.Value("an RC stage multiplier", stages[k], kStageMultiplier);
  }
  return c.Problem();
}

std::string RecordValuesProblem(const FilmDataRecord& r) {
  Checker c;
  // NodeLow is a width and NodeHigh a frequency here, so no order between them is required, unlike
  // the tantalum nodes.
  c.Value("a capacitance code", r.CapCodeNum, kCodeLow, kCodeHigh)
      .Value("a capacitance (pF)", r.CapacitancePF, kCapacitancePicofarads)
      .Value("a minimum ESR (ohm)", r.MinEsr, kMinEsrOhms)
      .Value("an ESR dip width (decades)", r.NodeLow, kFilmDipWidthDecades)
      .Value("an ESL (nH)", r.Inductance, kFilmEslNanohenries)
      .Value("a minimum-ESR frequency (log Hz)", r.NodeHigh, kNodeLogHz)
      .Value("a thermal coefficient (\xB0" "C/W)", r.ThermCoef, kThermalTransfer)
      .Value("a rated voltage", r.RatedVolts, kRatedVolts);
  return c.Problem();
}

std::string RecordValuesProblem(const FilmSeriesVoltRecord& r) {
  // A type code is letters and digits; anything else was never written as one.
  const std::string code = vb::Trim(r.SeriesCode.str());
  // Trim removes only the outer blanks, so a blank inside the code is refused below. The
  // availability masks are not examined.
  if (code.empty()) return "an empty type code";
  for (const char ch : code) {
    // Plain ranges do not depend on the locale and take negative char values, for which isalnum is
    // undefined.
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (!ok) return "a type code of \"" + code + "\", which is not letters and digits";
  }
  return "";
}

namespace {

std::string RefusalText(const std::string& file, const std::string& record,
                        const std::string& problem) {
  // The problem follows the word "holds", so each check must word it as a noun phrase: "record 12
  // holds an empty type code".
  return "The data file " + file + " is damaged: " + record + " holds " + problem +
         ". Please install the program's data files again.";
}

}  // namespace

std::string RecordOf(const std::string& part) { return "the record of " + part; }
std::string RecordNumber(vb::Long n) { return "record " + vb::CStr(n); }

bool RecordValuesUsable(const std::string& file, const std::string& record,
                        const std::string& problem) {
  if (problem.empty()) return true;
  // Does not return here, as the problem is known not to be empty; the message box is for
  // interactive use only.
  if (CmdSwitch) RequireRecordValues(file, record, problem);
  vb::MsgBox(RefusalText(file, record, problem), vb::vbOKOnly | vb::vbCritical,
             "Damaged data file");
  return false;
}

void RequireRecordValues(const std::string& file, const std::string& record,
                         const std::string& problem) {
  if (problem.empty()) return;
  // Must come before Raise, which does not return. The file-length checks above raise without this
  // call.
  RequestFailed();
  vb::Raise(vb::err::BadRecordLength, RefusalText(file, record, problem));
}

}  // namespace lunor
