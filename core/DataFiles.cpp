#include "core/DataFiles.h"

#include <cmath>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/host/Host.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Strings.h"

namespace lunor {

bool DataFileIsWhole(const vb::RecordFile& file) {
  const vb::Long length = file.Length();
  if (length % file.RecordLength() == 0) return true;
  const std::string text = "The data file " + file.Name() + " is damaged: its " +
                           vb::CStr(length) + " bytes are not a whole number of " +
                           vb::CStr(file.RecordLength()) +
                           "-byte records. Please install the program's data files again.";
  if (CmdSwitch) vb::Raise(vb::err::BadRecordLength, text);
  vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical, "Damaged data file");
  return false;
}

bool DataFileHoldsRecords(const vb::RecordFile& file, vb::Long count) {
  if (!DataFileIsWhole(file)) return false;
  const vb::Long held = file.RecordCount();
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
// divide or take a logarithm).
class Checker {
public:
  // lo <= value <= hi; a value outside, or one that is not finite, is the problem.
  Checker& Value(const char* what, double value, double lo, double hi) {
    if (!problem_.empty()) return *this;
    if (!std::isfinite(value) || value < lo || value > hi) {
      problem_ = std::string(what) + " of " + Shown(value) + " is outside " + Shown(lo) + " to " +
                 Shown(hi);
    }
    return *this;
  }
  const std::string& Problem() const { return problem_; }

private:
  static std::string Shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinity" : "minus infinity";
    return vb::CStr(v);
  }
  std::string problem_;
};

// The values of a "R1,R2,ESL2,ESL3" network list; an empty problem when it holds none.
void CheckNetworkList(Checker& c, std::string list) {
  if (vb::InStr(list, ",") == 0) return;
  static const char* const kNames[] = {"a network resistance R1", "a network resistance R2",
                                       "a network inductance ESL2 (nH)",
                                       "a network inductance ESL3 (nH)"};
  for (const char* name : kNames) {
    const std::size_t comma = list.find(',');
    const std::string item = list.substr(0, comma);
    list = comma == std::string::npos ? "" : list.substr(comma + 1);
    c.Value(name, vb::Val(item), 0, 1e6);
  }
}

}  // namespace

std::string RecordValuesProblem(const CermDataRecord& r) {
  Checker c;
  c.Value("a capacitance code", r.CapCodeNum, 1, 32767)
      .Value("a minimum ESR (ohm)", r.MinESRVal, 1e-6, 1e3)
      .Value("an ESL (nH)", r.ESLVal, 1e-3, 1e3)
      .Value("a 20 % bias voltage", r.CapV20Val, 0, 1e6)
      .Value("a thermal transfer (\xB0" "C/W)", r.CTTVal, 1e-2, 1e6)
      .Value("an auxiliary capacitance (pF)", r.AuxCapVal, 0, 1e12)
      .Value("a rated voltage", r.RatedVolts, 0.1, 1e6)
      .Value("a chip count", r.ChipCount, 0, 6)
      .Value("a leadframe ESR (ohm)", r.LeadESRVal, 0, 1e3);
  CheckNetworkList(c, r.RLList.str());
  return c.Problem();
}

std::string RecordValuesProblem(const TantDataRecord& r) {
  Checker c;
  c.Value("a capacitance code", r.CapCodeNum, 1, 32767)
      .Value("a minimum ESR (ohm)", r.MinEsr, 1e-6, 1e3)
      .Value("a low-frequency node (log Hz)", r.FreqLo, -3, 15)
      .Value("a high-frequency node (log Hz)", r.FreqHi, -3, 15)
      .Value("a rated voltage", r.RatedVolts, 0.1, 1e6)
      .Value("a series resistance (ohm)", r.SeriesRes, 0, 1e3)
      .Value("a power for a 20 \xB0" "C rise (W)", r.Power20C, 1e-6, 1e6)
      .Value("an ESL (nH)", r.Esl, 1e-3, 1e3)
      .Value("a number of RC stages", r.RCStages, 1, 9)
      .Value("a network resistance RL1", r.RL1Ohm, 0, 1e6)
      .Value("a network resistance RL2", r.RL2Ohm, 0, 1e6)
      .Value("a network inductance ESL2 (nH)", r.Esl2, 0, 1e6)
      .Value("a network inductance ESL3 (nH)", r.Esl3, 0, 1e6);
  return c.Problem();
}

std::string RecordValuesProblem(const FilmDataRecord& r) {
  Checker c;
  c.Value("a capacitance code", r.CapCodeNum, 1, 32767)
      .Value("a capacitance (pF)", r.CapacitancePF, 1e-2, 1e13)
      .Value("a minimum ESR (ohm)", r.MinEsr, 1e-6, 1e3)
      .Value("an ESR dip width (decades)", r.NodeLow, 1e-2, 10)
      .Value("an ESL (nH)", r.Inductance, 1e-3, 1e4)
      .Value("a minimum-ESR frequency (log Hz)", r.NodeHigh, -3, 15)
      .Value("a thermal coefficient (\xB0" "C/W)", r.ThermCoef, 1e-2, 1e6)
      .Value("a rated voltage", r.RatedVolts, 0.1, 1e6);
  return c.Problem();
}

std::string RecordValuesProblem(const FilmSeriesVoltRecord& r) {
  // A type code is letters and digits; anything else was never written as one.
  const std::string code = vb::Trim(r.SeriesCode.str());
  if (code.empty()) return "an empty type code";
  for (const char ch : code) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (!ok) return "a type code of \"" + code + "\", which is not letters and digits";
  }
  return "";
}

namespace {

std::string RefusalText(const std::string& file, const std::string& record,
                        const std::string& problem) {
  return "The data file " + file + " is damaged: " + record + " holds " + problem +
         ". Please install the program's data files again.";
}

}  // namespace

std::string RecordOf(const std::string& part) { return "the record of " + part; }
std::string RecordNumber(vb::Long n) { return "record " + vb::CStr(n); }

bool RecordValuesUsable(const std::string& file, const std::string& record,
                        const std::string& problem) {
  if (problem.empty()) return true;
  if (CmdSwitch) RequireRecordValues(file, record, problem);
  vb::MsgBox(RefusalText(file, record, problem), vb::vbOKOnly | vb::vbCritical,
             "Damaged data file");
  return false;
}

void RequireRecordValues(const std::string& file, const std::string& record,
                         const std::string& problem) {
  if (problem.empty()) return;
  RequestFailed();
  vb::Raise(vb::err::BadRecordLength, RefusalText(file, record, problem));
}

}  // namespace lunor
