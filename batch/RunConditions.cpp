#include "batch/RunConditions.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FileNumbers.h"
#include "core/ConditionLimits.h"
#include "core/SettingRanges.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/ExactNames.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// A record of every list a folder holds is a few kilobytes: a larger one is none the runs wrote.
constexpr std::uintmax_t kLargestRecord = 16ull << 20;
// Entries of runs the program does not record that a message names (the rest are counted).
constexpr std::size_t kNamedForeign = 10;
// The mark of a list a stopped run left (the twelfth item of its entry).
constexpr const char* kCutShort = "cut short";

// An entry a message names is shown up to this many characters.
constexpr std::size_t kEntryShown = 100;


std::string RecordPath() { return CktsFolder() + kConditionsRecordName; }
std::string RecordShown() { return "[" + RecordPath() + "]"; }

// A text item of a record line: quoted, a quote inside it made an apostrophe.
std::string Quoted(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return "\"" + text + "\"";
}

std::string WhatSourceIs(const std::string& sourceList) {
  return sourceList == kPartListListName ? "the workbook" : "the data files";
}

// A number item of a record line: a number text a Single holds, else none (a text, "NaN",
// "inf", a hexadecimal form, one too large to read).
std::optional<double> RecordNumber(const std::string& text) {
  return FileNumber(text, -kFileSingleHigh, kFileSingleHigh);
}

// The temperature and bias of a record line's items (as the requests read them: an entry the
// program wrote before it recorded whole degrees holds the degrees its models took), else none.
std::optional<RunCondition> RecordCondition(const std::string& temperature,
                                            const std::string& bias) {
  if (!RecordNumber(temperature) || !RecordNumber(bias)) return std::nullopt;
  const std::optional<Integer> t = RequestTemperature(temperature);
  const std::optional<Single> v = RequestBias(bias);
  if (!t.has_value() || !v.has_value()) return std::nullopt;
  const Integer degrees = t.value();
  const Single volts = v.value();
  if (degrees < kLowestTempC || degrees > kHighestTempC || volts < 0) return std::nullopt;
  RunCondition c;
  c.temperature = static_cast<Single>(degrees);
  c.bias = volts;
  c.known = true;
  return c;
}

// The sweep of items 6 to 10 of a record line, else none.
std::optional<RunSweep> RecordSweep(const std::vector<std::string>& items) {
  const std::optional<double> low = RecordNumber(items[5]), high = RecordNumber(items[6]),
                              other = RecordNumber(items[7]), points = RecordNumber(items[8]),
                              rise = RecordNumber(items[9]);
  if (!low || !high || !other || !points || !rise) return std::nullopt;
  if (*low <= 0 || *high <= 0 || *other <= 0) return std::nullopt;
  if (!kPtsPerDecadeRange.Holds(*points) || *points != std::floor(*points)) return std::nullopt;
  RunSweep s;
  s.stopLowCerm = static_cast<Single>(*low);
  s.stopHighCerm = static_cast<Single>(*high);
  s.stopOther = static_cast<Single>(*other);
  s.pointsPerDecade = static_cast<Integer>(*points);
  s.powerRise = static_cast<Single>(*rise);
  return s;
}

// A fingerprint as FileFingerprint writes it: 16 hexadecimal digits, "-", the count of bytes.
bool IsFingerprint(const std::string& key) {
  if (key.size() < 18 || key[16] != '-') return false;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const char c = key[k];
    const bool ok = k < 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                           : k == 16 || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// The fingerprint of a list file already read in this process, by what tells that the very file
// is unchanged (the same file, size and times): a list kept under its name with the time is read
// once, not by every run.
struct KnownPrint {
  FileStamp stamp;
  std::string key;
};
std::map<std::string, KnownPrint>& KnownPrints() {
  static auto* prints = new std::map<std::string, KnownPrint>;
  return *prints;
}

// The fingerprint of the list `name` in CKTs, whose entry is `look`.
std::string ListFingerprint(const std::string& name, const ExactEntry& look) {
  const std::string path = CktsFolder() + name;
  auto& known = KnownPrints();
  const auto it = known.find(path);
  if (it != known.end() && it->second.stamp == look.stamp) return it->second.key;
  const std::string key = FileFingerprint(path);
  if (!key.empty()) known[path] = {look.stamp, key};
  return key;
}

// Of the fingerprints `wanted` (entries of the record), those of a Touchstone part list in CKTs
// (every "Touchstone*.Dat" there, a list or one kept under its name with the time). Only what the
// answer needs is read: a file of a size no wanted entry has is passed over, and the reading
// stops once every wanted fingerprint is found.
std::set<std::string> ListFingerprintsInCkts(const std::set<std::string>& wanted) {
  std::map<std::string, std::set<std::string>> bySize;  // the wanted keys of each size
  for (const std::string& key : wanted) bySize[key.substr(17)].insert(key);
  std::set<std::string> out;
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string folder = OutputPath(CktsFolder()).System();
  if (bySize.empty() || !fs::is_directory(folder, ec)) return out;
  // The newest first: the lists themselves and their latest copies are the ones entries name.
  std::vector<std::pair<std::int64_t, std::string>> lists;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = ProgramText(e.path().filename().string());
    if (!Like(LCase(name), "touchstone*.dat")) continue;
    lists.emplace_back(0, name);
  }
  std::vector<std::pair<std::string, ExactEntry>> looks;
  for (auto& [when, name] : lists) {
    const ExactEntry look = LookExact(OutputPath(CktsFolder() + name), false);
    if (look.kind != EntryKind::File) continue;
    if (!bySize.count(std::to_string(look.stamp.size))) continue;
    looks.emplace_back(name, look);
  }
  std::sort(looks.begin(), looks.end(), [](const auto& a, const auto& b) {
    return a.second.stamp.modified > b.second.stamp.modified;
  });
  for (const auto& [name, look] : looks) {
    auto sized = bySize.find(std::to_string(look.stamp.size));
    if (sized == bySize.end()) continue;
    const std::string key = ListFingerprint(name, look);
    if (sized->second.erase(key) == 0) continue;
    out.insert(key);
    if (sized->second.empty()) bySize.erase(sized);
    if (bySize.empty()) break;
  }
  return out;
}

// A record line as a message shows it: control characters as blanks, a long one cut.
std::string ShownEntry(const std::string& line) {
  std::string shown = line.size() > kEntryShown ? line.substr(0, kEntryShown) + "..." : line;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

// ---- The sweep named ----------------------------------------------------------------------

// A stop frequency in the unit of its box.
std::string InUnit(Single hz, double unit, const char* name) {
  return CStr(static_cast<Single>(static_cast<double>(hz) / unit)) + " " + name;
}

// Each setting of a sweep, with the name a message gives it and its value as a text.
struct SweepSetting {
  const char* name;
  std::string (*text)(const RunSweep&);
};
const SweepSetting kSweepSettings[] = {
    {"Stop frequency MLCC<=100pF", [](const RunSweep& s) { return InUnit(s.stopLowCerm, 1e9, "GHz"); }},
    {"Stop frequency MLCC>100pF", [](const RunSweep& s) { return InUnit(s.stopHighCerm, 1e9, "GHz"); }},
    {"Stop frequency Al/Ta/Film", [](const RunSweep& s) { return InUnit(s.stopOther, 1e6, "MHz"); }},
    {"Points per decade", [](const RunSweep& s) { return CStr(s.pointsPerDecade); }},
    {"Power temperature rise",
     [](const RunSweep& s) { return CStr(s.powerRise) + "\xB0" "C"; }},
};

// The settings in which two sweeps differ, a line each: "Stop frequency MLCC<=100pF: 1 GHz for
// the list, 10 GHz for the last run". Settings are the same when they are named alike (to the
// digits of a Single).
std::vector<std::string> SweepDifferences(const RunSweep& list, const RunSweep& run) {
  std::vector<std::string> lines;
  for (const SweepSetting& s : kSweepSettings) {
    const std::string a = s.text(list), b = s.text(run);
    if (a != b) {
      lines.push_back(std::string(s.name) + ": " + a + " for the list, " + b + " for the last run");
    }
  }
  return lines;
}

}  // namespace

std::string RunCondition::Text() const {
  if (!known) return "an unrecorded temperature and bias";
  return CStr(temperature) + "\xB0" "C, " + CStr(bias) + " V";
}

namespace {

// The condition of a run given these temperature and bias fields.
RunCondition ConditionOfFields(const std::string& temperature, const std::string& bias) {
  RunCondition c;
  c.known = true;
  // A box left empty: the temperature a run takes for every part then (RunTemperatureText).
  c.temperature = static_cast<Single>(RunTemperatureC(temperature));
  c.bias = RequestBias(bias).value_or(0.0f);
  return c;
}

}  // namespace

RunCondition ConditionOfTexts(const std::string& temperature, const std::string& bias) {
  std::string field;
  try {
    field = RunBiasField(bias);
  } catch (const Error&) {
    field = bias;  // a text being typed that no run could read
  }
  return ConditionOfFields(temperature, field);
}

RunCondition ConditionOfRun(const RunValues& v) {
  RunCondition c = ConditionOfFields(v.temperature, v.bias);
  c.sweep = RunSweep{v.stopLowCerm, v.stopHighCerm, v.stopOther, PtsPerDecade, TRise};
  return c;
}

std::string FileFingerprint(const std::string& path) {
  std::string why;
  const std::optional<std::string> read = ReadOwnFile(OutputPath(path), kLargestOwnFile, why);
  if (!read) return "";
  return BytesFingerprint(*read);
}

std::string BytesFingerprint(std::string_view bytes) {
  // FNV-1a over the bytes, with their count: a list's bytes are not a secret, only told apart.
  std::uint64_t h = 1469598103934665603ULL;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
  return text;
}

ConditionsRecord::ConditionsRecord() {
  std::string why;
  std::optional<std::string> text;
  exists_ = ExactNameTaken(OutputPath(RecordPath()));
  if (!exists_) return;
  text = ReadOwnFile(OutputPath(RecordPath()), kLargestRecord, why);
  if (!text) {
    readFailure_ = why;
    return;
  }
  long number = 0;
  std::set<std::string> runsSeen;
  for (const std::string_view view : TextLines(*text)) {
    ++number;
    const std::string line(view);
    if (Trim(line).empty()) continue;
    // An entry of 5 items is one written before the record kept the sweep; one of 10 keeps it,
    // one of 11 also marks a list a stopped run left. Any other count is no entry of the
    // program's.
    const std::vector<std::string> items = ListLineItems(line);
    const bool withSweep = items.size() == 10 || items.size() == 11;
    std::optional<RunCondition> c =
        items.size() == 5 || withSweep ? RecordCondition(items[2], items[3]) : std::nullopt;
    const bool kindKnown = !items.empty() && (items[0] == "file" || items[0] == "run");
    const bool keyKnown = kindKnown && (items[0] == "file" ? IsFingerprint(items[1])
                                                           : !Trim(items[1]).empty());
    if (c && withSweep) {
      c->sweep = RecordSweep(items);
      if (!c->sweep) c.reset();
    }
    const bool cutShort = items.size() == 11 && items[10] == kCutShort && items[0] == "file";
    if (!c || !keyKnown || (items.size() == 11 && !cutShort)) {
      dropped_.push_back("line " + std::to_string(number) + ": " + ShownEntry(line));
      continue;
    }
    // The program records the last run of its two lists only, once each: any other "run" entry
    // is none it wrote (it would be carried by every run for nothing).
    if (items[0] == "run" && ((items[1] != kSeedListName && items[1] != kPartListListName) ||
                              !runsSeen.insert(items[1]).second)) {
      if (foreign_.size() < kNamedForeign) {
        foreign_.push_back("line " + std::to_string(number) + ": " + ShownEntry(line));
      }
      ++foreignCount_;
      changed_ = true;  // written anew without them
      continue;
    }
    lines_.push_back({items[0], items[1], *c, items[4], cutShort, false});
  }
}

std::string ConditionsRecord::Problems() const {
  std::string text;
  if (!readFailure_.empty()) {
    text = RecordShown() + " cannot be read (" + readFailure_ +
           "): the conditions it recorded are unknown to this run.";
  } else if (!dropped_.empty()) {
    text = NamedPartsText(RecordShown() + " holds an entry that cannot be read; it was left out:",
                          RecordShown() + " holds entries that cannot be read; they were left out:",
                          dropped_);
  }
  if (foreignCount_ > 0) {
    text += (text.empty() ? "" : kCrLf) + RecordShown() + " held " +
            CStr(static_cast<Long>(foreignCount_)) +
            (foreignCount_ == 1 ? " entry of a run" : " entries of runs") +
            " the program does not record (it keeps the last run of each Touchstone part list, " +
            "once); " + (foreignCount_ == 1 ? "it was" : "they were") + " dropped:";
    for (const std::string& line : foreign_) text += kCrLf + line;
    if (foreignCount_ > static_cast<long>(foreign_.size())) {
      text += kCrLf + "... and " +
              CStr(static_cast<Long>(foreignCount_ - static_cast<long>(foreign_.size()))) +
              " more.";
    }
  }
  const std::string kept = KeptText();
  if (!kept.empty()) text += (text.empty() ? "" : kCrLf) + kept;
  return text;
}

std::string ConditionsRecord::KeptText() const {
  if (keptAs_.empty()) return "";
  return "The record was written anew; as it was, it is kept as [" + CktsFolder() + keptAs_ + "].";
}

void ConditionsRecord::SetFile(const std::string& path, const RunCondition& c, bool cutShort) {
  const std::string key = FileFingerprint(path);
  if (key.empty()) return;
  SetBytes(key, FileNameOf(path), c, cutShort, false);
}

void ConditionsRecord::SetPlacing(const std::string& key, const std::string& name,
                                  const RunCondition& c, bool cutShort) {
  if (!IsFingerprint(key)) return;
  SetBytes(key, name, c, cutShort, true);
}

void ConditionsRecord::SetBytes(const std::string& key, const std::string& name,
                                const RunCondition& c, bool cutShort, bool placing) {
  // The latest write of the same bytes is the one that counts: earlier lines of it go.
  for (std::size_t k = 0; k < lines_.size();) {
    if (lines_[k].kind == "file" && lines_[k].key == key) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k));
      changed_ = true;
    } else {
      ++k;
    }
  }
  if (!c.known) return;
  lines_.push_back({"file", key, c, name, cutShort, placing});
  changed_ = true;
}

bool ConditionsRecord::CutShort(const std::string& path) const {
  const std::string key = FileFingerprint(path);
  if (key.empty()) return false;
  for (auto l = lines_.rbegin(); l != lines_.rend(); ++l) {
    if (l->kind == "file" && l->key == key) return l->cutShort;
  }
  return false;
}

RunCondition ConditionsRecord::OfFile(const std::string& path) const {
  const std::string key = FileFingerprint(path);
  if (key.empty()) return {};
  for (auto l = lines_.rbegin(); l != lines_.rend(); ++l) {
    if (l->kind == "file" && l->key == key) return l->condition;
  }
  return {};
}

void ConditionsRecord::SetLastRun(const std::string& listName, const RunCondition& c) {
  for (Line& l : lines_) {
    if (l.kind == "run" && l.key == listName) {
      l.condition = c;
      changed_ = true;
      return;
    }
  }
  lines_.push_back({"run", listName, c, "", false, false});
  changed_ = true;
}

RunCondition ConditionsRecord::LastRun(const std::string& listName) const {
  for (const Line& l : lines_) {
    if (l.kind == "run" && l.key == listName) return l.condition;
  }
  return {};
}

bool ConditionsRecord::Save(std::string& why) {
  if (!changed_) return true;
  // A list is kept only while a list of its bytes is there to be read (a list, or a list kept
  // under its name with the time, or the person's copy of one): the record holds as many file
  // entries as the folder holds lists, whatever runs went before, and drops none that a run may
  // read.
  // A list about to be put in place is kept without being looked for.
  std::set<std::string> wanted;
  for (const Line& l : lines_) {
    if (l.kind == "file" && !l.placing) wanted.insert(l.key);
  }
  const std::set<std::string> present = ListFingerprintsInCkts(wanted);
  std::string text;
  for (const Line& l : lines_) {
    if (l.kind == "file" && !l.placing && !present.count(l.key)) continue;
    const RunCondition& c = l.condition;
    text += Quoted(l.kind) + "," + Quoted(l.key) + "," + Quoted(CStr(c.temperature)) + "," +
            Quoted(CStr(c.bias)) + "," + Quoted(l.name);
    if (c.sweep) {
      const RunSweep& s = *c.sweep;
      text += "," + Quoted(CStr(s.stopLowCerm)) + "," + Quoted(CStr(s.stopHighCerm)) + "," +
              Quoted(CStr(s.stopOther)) + "," + Quoted(CStr(s.pointsPerDecade)) + "," +
              Quoted(CStr(s.powerRise));
      if (l.cutShort) text += "," + Quoted(kCutShort);
    }
    text += kCrLf;
  }
  try {
    // Without a CKTs folder no run keeps a list to record.
    if (!ExactNameIsFolder(OutputPath(CktsFolder()))) {
      changed_ = false;
      return true;
    }
    // A link or a FIFO (a device, a socket) under the record's name is not the program's: it is
    // left as it is, nothing written through it or in its place, and the run says so.
    if (exists_) {
      const EntryKind kind = LookExact(OutputPath(RecordPath()), false).kind;
      if (kind == EntryKind::Link || kind == EntryKind::Other) {
        bool there = false;
        why = OwnFileProblem(OutputPath(RecordPath()), kLargestRecord, there) +
              ", not a file of the program's; it was left as it is, and the condition was "
              "recorded nowhere";
        return false;
      }
    }
    // What could not be read is kept whole before the record is written anew.
    if (exists_ && keptAs_.empty() &&
        (!dropped_.empty() || foreignCount_ > 0 || !readFailure_.empty()) &&
        LookExact(OutputPath(RecordPath()), false).kind == EntryKind::File) {
      keptAs_ = FileNameOf(BackUpList(RecordPath(), Now()));
    }
    WriteAllText(OutputPath(RecordPath()), text);
  } catch (const Error& e) {
    why = ExactNameIsFolder(OutputPath(RecordPath())) ? "it is a folder" : e.Description();
    return false;
  }
  changed_ = false;
  return true;
}

std::string ListConditionQuestion(const ConditionsRecord& record, const std::string& listPath,
                                  const std::string& sourceList, const std::string& made) {
  const RunCondition last = record.LastRun(sourceList);
  const RunCondition list = record.OfFile(listPath);
  const bool sweepsKnown = list.sweep && last.sweep;
  const bool cutShort = record.CutShort(listPath);
  const std::string name = FileNameOf(listPath);
  const std::string from = WhatSourceIs(sourceList);
  const std::string cutText = name + " was left by a Touchstone run that was stopped part-way: " +
                              "it holds the parts up to the stop, and no others.";
  if (list.SameAs(last) && sweepsKnown && SweepDifferences(*list.sweep, *last.sweep).empty()) {
    if (!cutShort) return "";
    return cutText + kCrLf + made + " will hold only those parts." + kCrLf + kCrLf +
           "OK makes them of this list. Cancel makes nothing: a Touchstone run from " + from +
           " with \"Create new " + sourceList + "\" ticked makes the list whole.";
  }
  std::string text;
  if (cutShort) text = cutText + kCrLf;
  if (list.known && last.known) {
    if (!list.SameAs(last)) {
      text += name + " was made at " + list.Text() + ", while the last Touchstone run from " +
              from + " was at " + last.Text() + ".";
    }
    if (sweepsKnown) {
      const std::vector<std::string> differ = SweepDifferences(*list.sweep, *last.sweep);
      if (!differ.empty()) {
        text += (text.empty() ? "" : kCrLf) + name +
                " was made with other settings than the last Touchstone run from " + from + ":";
        for (const std::string& line : differ) text += kCrLf + line;
      }
    } else {
      if (text.empty() || text == cutText + kCrLf) {
        text += name + " was made at " + list.Text() + ", as the last Touchstone run from " +
                from + " was.";
      }
      const std::string whose = !list.sweep && !last.sweep ? "the list and of the last run"
                                : !list.sweep            ? "the list"
                                                         : "the last run";
      text += kCrLf + "The stop frequencies, points per decade and power rise of " + whose +
              " are not recorded (the record was written before it kept them).";
    }
    text += kCrLf + made + " will hold the list's values, made at " + list.Text() + ".";
  } else if (list.known) {
    text += name + " was made at " + list.Text() + "; the last Touchstone run from " + from +
            " is not recorded." + kCrLf + made + " will hold the list's values, made at " +
            list.Text() + ".";
  } else {
    std::string why = "no Touchstone run here made it as it is now";
    if (!record.Exists()) {
      why = RecordShown() + ", where the Touchstone runs record it, is not there";
    } else if (!record.ReadFailure().empty()) {
      why = RecordShown() + ", where the Touchstone runs record it, cannot be read";
    }
    text += name + " does not say the temperature and bias it was made at (" + why + "); " +
           (last.known ? "the last Touchstone run from " + from + " was at " + last.Text() + "."
                       : "nor is the last Touchstone run from " + from + " recorded.") +
           kCrLf + made + " will hold the list's values.";
  }
  const std::string problems = record.Problems();
  if (!problems.empty()) text += kCrLf + kCrLf + problems;
  return text + kCrLf + kCrLf + "OK makes them of this list. Cancel makes nothing: a Touchstone " +
         "run from " + from + (last.known ? " at " + last.Text() : "") + " with \"Create new " +
         sourceList + "\" ticked makes the list anew and records its condition.";
}

}  // namespace lunor
