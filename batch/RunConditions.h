#pragma once
// The condition a batch run's files were made at, where the files themselves do not say it: the
// Touchstone part lists (one line per part, of fixed items, none of them the condition) and the
// Cadence DML libraries. A condition is the temperature and bias the models hold and the sweep
// the list's values were taken over (stop frequencies, points per decade, power rise).
// CKTs/Conditions.Dat keeps, for each such file the runs wrote, the fingerprint of its bytes with
// the condition; a file found with those bytes (under its name, or as a backup of it) was made at
// that condition, and one whose bytes no run recorded (made elsewhere, or changed by hand) has no
// known condition. It also keeps the condition of the last Touchstone run of each source, which
// the Cadence and Linear runs hold their list against. The NetList libraries say their
// temperature and bias in each model ("* Temp@ 25°C, Bias@ 0Vdc ..."), and are read for it.
//
// The record is the program's own file, but a person or another program may have changed it: it
// is read as any outside input, an entry that cannot be read is left out and named, and nothing
// in it ever stops a run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor {

struct RunValues;

// What a Touchstone run's list values depend on besides the temperature and bias: the stop
// frequencies (Hz) the run's three boxes give ceramic parts up to 100 pF, above 100 pF, and the
// other parts (each sweep starts six decades below its stop), the points per decade of the
// sweep, and the power temperature rise (°C) the parts' allowed ripple current is taken at.
struct RunSweep {
  vb::Single stopLowCerm = 0;
  vb::Single stopHighCerm = 0;
  vb::Single stopOther = 0;
  vb::Integer pointsPerDecade = 0;
  vb::Single powerRise = 0;
  bool operator==(const RunSweep&) const = default;
};

// A temperature (°C, the whole degrees the models hold) and a DC bias (V), `known` false when
// nothing says what they were; and the sweep, none where nothing records it (a NetList library,
// an entry the program wrote before it recorded sweeps).
struct RunCondition {
  vb::Single temperature = 0;
  vb::Single bias = 0;
  bool known = false;
  std::optional<RunSweep> sweep;
  // "25°C, 0 V"; "an unrecorded temperature and bias" when not known.
  std::string Text() const;
  // The same temperature and bias, both known (the sweep aside).
  bool SameAs(const RunCondition& other) const {
    return known && other.known && temperature == other.temperature && bias == other.bias;
  }
};

// The condition a Touchstone run's parts are modelled at: the temperature and bias its requests
// take of the texts the run read at its start (RequestTemperature, RequestBias: the models'
// whole degrees; the request's default where a text gives none), the stop frequencies it read,
// and the points per decade and power rise in force (called as the run begins).
RunCondition ConditionOfRun(const RunValues& v);
// The temperature and bias of the temperature and bias boxes' texts as they stand, as a run
// begun now would model its parts (no sweep).
RunCondition ConditionOfTexts(const std::string& temperature, const std::string& bias);

// The name of the record under CKTs.
inline constexpr const char* kConditionsRecordName = "Conditions.Dat";

// The record of conditions, read whole when made, changed, and written back whole (through a
// file beside it that takes its place) when Save is called. Reading never fails: a record that
// cannot be read (a folder, a file far larger than the program writes) is taken as empty, an
// entry that cannot be read (not of this program's form, a number that is none or out of range)
// is left out; Problems names either. Save keeps the entry of a list while a list of its bytes
// is in CKTs, and no other: the record grows with the lists a folder holds, never past them (but
// for the list a run records just before it puts it in place, SetPlacing, which the next Save
// lets go when the run did not get to put it there).
class ConditionsRecord {
public:
  ConditionsRecord();
  // The file at `path` (its bytes as they are now) was made at `c`; `cutShort`: by a run that
  // was stopped part-way, so that it holds the parts up to the stop only.
  void SetFile(const std::string& path, const RunCondition& c, bool cutShort = false);
  // The list whose bytes have the fingerprint `key` is about to be put in place under the name
  // `name`, made at `c` (`cutShort` as for SetFile). Recorded before the list stands there, so
  // that a run killed between the two leaves the list known whichever of them it reached: an
  // entry of bytes no list in CKTs holds names nothing, and a later Save lets it go.
  void SetPlacing(const std::string& key, const std::string& name, const RunCondition& c,
                  bool cutShort);
  // The condition recorded for the bytes of the file at `path`.
  RunCondition OfFile(const std::string& path) const;
  // Whether the bytes of the file at `path` are recorded as those of a list a stopped run left.
  bool CutShort(const std::string& path) const;
  // The last Touchstone run of the source whose list is `listName` ("Touchstone_Seed.Dat" or
  // "Touchstone_PartList.Dat") was at `c`.
  void SetLastRun(const std::string& listName, const RunCondition& c);
  RunCondition LastRun(const std::string& listName) const;
  // Writes the record when it was changed. A record that held entries left out, or that could
  // not be read, is first kept whole under a dated name beside it (BackUpList), so nothing of it
  // is lost. False, with `why`, when the record could not be written (the conditions set stay
  // unrecorded).
  bool Save(std::string& why);

  // The record's file is there (it may still be unreadable).
  bool Exists() const { return exists_; }
  // Why the record could not be read at all ("" when it was read, or is not there).
  const std::string& ReadFailure() const { return readFailure_; }
  // What the reading left out, for a message naming the record and each entry (and the dated
  // copy Save kept of it); "" when the record was read whole or is not there.
  std::string Problems() const;
  // The sentence naming the dated copy Save kept of the record ("" when it kept none).
  std::string KeptText() const;

private:
  void SetBytes(const std::string& key, const std::string& name, const RunCondition& c,
                bool cutShort, bool placing);
  struct Line {
    std::string kind;  // "file" or "run"
    std::string key;   // the fingerprint, or the list name
    RunCondition condition;
    std::string name;  // the file's name when recorded
    bool cutShort = false;  // a list a stopped run left
    bool placing = false;   // a list about to be put in place: kept by this process's Save
  };
  std::vector<Line> lines_;
  bool changed_ = false;
  bool exists_ = false;
  std::string readFailure_;
  std::vector<std::string> dropped_;  // "line 3: ..." of each entry left out
  std::vector<std::string> foreign_;  // the first entries of runs the program does not record
  long foreignCount_ = 0;             // ... and how many there were
  std::string keptAs_;                // the dated copy Save kept, "" when none
};

// The fingerprint of a file's bytes ("" when it cannot be read).
std::string FileFingerprint(const std::string& path);
// The fingerprint of these bytes, as a file holding them has it.
std::string BytesFingerprint(std::string_view bytes);


// What a Cadence or Linear run asks before it reads the Touchstone part list `listPath` (a list
// of the source whose list is named `sourceList`), of `record` as the run read it, unless the
// list's condition and that of the last Touchstone run of that source are both recorded and the
// same: what differs (temperature and bias, each sweep setting), or what is not recorded and why
// (the record is not there or cannot be read, the list was changed or made elsewhere, entries
// were left out), what the run makes of the list (`made`: "The Cadence files"), and that OK goes
// on and Cancel makes nothing. "" when they agree.
std::string ListConditionQuestion(const ConditionsRecord& record, const std::string& listPath,
                                  const std::string& sourceList, const std::string& made);

}  // namespace lunor
