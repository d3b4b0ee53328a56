#pragma once
// The temperature and bias a batch run's files were made at, where the files themselves do not
// say it: the Touchstone part lists (one line per part, of fixed items, none of them the
// condition) and the Cadence DML libraries. CKTs/Conditions.Dat keeps, for each such file the
// runs wrote, the fingerprint of its bytes with the condition; a file found with those bytes
// (under its name, or as a backup of it) was made at that condition, and one whose bytes no run
// recorded (made elsewhere, or changed by hand) has no known condition. It also keeps the
// condition of the last Touchstone run of each source, which the Cadence and Linear runs hold
// their list against. The NetList libraries say their condition in each model ("* Temp@ 25°C,
// Bias@ 0Vdc ..."), and are read for it.
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor {

struct RunValues;

// A temperature (°C) and a DC bias (V); `known` false when nothing says what they were.
struct RunCondition {
  vb::Single temperature = 0;
  vb::Single bias = 0;
  bool known = false;
  // "25°C, 0 V"; "an unrecorded temperature and bias" when not known.
  std::string Text() const;
  bool SameAs(const RunCondition& other) const {
    return known && other.known && temperature == other.temperature && bias == other.bias;
  }
};

// The condition a run's parts are modelled at: the temperature text (the extraction's default
// when empty) and the bias text (0 V when empty) the run read at its start.
RunCondition ConditionOfRun(const RunValues& v);
// The same for the texts of the temperature and bias boxes as they stand.
RunCondition ConditionOfTexts(const std::string& temperature, const std::string& bias);

// The name of the record under CKTs.
inline constexpr const char* kConditionsRecordName = "Conditions.Dat";

// The record of conditions, read whole, changed, and written back whole (through a file beside
// it that takes its place) when Save is called. A record that cannot be read is taken as empty;
// one that cannot be written leaves the conditions unknown, which every reader says.
class ConditionsRecord {
public:
  ConditionsRecord();
  // The file at `path` (its bytes as they are now) was made at `c`.
  void SetFile(const std::string& path, const RunCondition& c);
  // The condition recorded for the bytes of the file at `path`.
  RunCondition OfFile(const std::string& path) const;
  // The last Touchstone run of the source whose list is `listName` ("Touchstone_Seed.Dat" or
  // "Touchstone_PartList.Dat") was at `c`.
  void SetLastRun(const std::string& listName, const RunCondition& c);
  RunCondition LastRun(const std::string& listName) const;
  // Writes the record when it was changed; a failure to write it is not the run's failure.
  void Save();

private:
  struct Line {
    std::string kind;  // "file" or "run"
    std::string key;   // the fingerprint, or the list name
    RunCondition condition;
    std::string name;  // the file's name when recorded
  };
  std::vector<Line> lines_;
  bool changed_ = false;
};

// The fingerprint of a file's bytes ("" when it cannot be read).
std::string FileFingerprint(const std::string& path);

// The condition a NetList library holds: that of the first model's "* Temp@ ... Bias@ ..." line.
RunCondition LibraryCondition(const std::string& path);

// What a Cadence or Linear run asks before it reads the Touchstone part list `listPath` (a list
// of the source whose list is named `sourceList`) when the list was made at another condition
// than the last Touchstone run of that source, or at one nothing records while that run is
// known: both conditions named, what the run makes of the list (`made`: "The Cadence files"),
// and that OK goes on and Cancel makes nothing. "" when they agree or no run is recorded.
std::string ListConditionQuestion(const std::string& listPath, const std::string& sourceList,
                                  const std::string& made);

}  // namespace lunor
