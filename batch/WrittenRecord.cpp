#include "batch/WrittenRecord.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FileNumbers.h"
#include "core/ConditionLimits.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";
constexpr const char* kKind = "written";
constexpr std::size_t kItems = 13;
// An entry a message names is shown up to this many characters.
constexpr std::size_t kEntryShown = 100;
// A record of every file of ten thousand parts is a few megabytes.
constexpr std::uintmax_t kLargestRecord = 64ull << 20;

// A text item: quoted, a quote in it made an apostrophe and a line end a blank (a folder of such
// a name is then recorded as another, and never matches: its files stay).
std::string Quoted(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return "\"" + text + "\"";
}

std::string ShownEntry(std::string_view line) {
  std::string shown(line.substr(0, kEntryShown));
  if (line.size() > kEntryShown) shown += "...";
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::optional<std::uint64_t> FromHex(const std::string& text) {
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A plain file name: what a run gives its files, never a path.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

// The condition of two items: both empty for one the run did not know, else whole degrees in
// the models' range and a bias of 0 or more.
std::optional<RunCondition> ConditionOf(const std::string& t, const std::string& b) {
  RunCondition c;
  if (Trim(t).empty() && Trim(b).empty()) return c;
  const std::optional<double> degrees = FileNumber(t, kLowestTempC, kHighestTempC);
  const std::optional<double> volts = FileNumber(b, 0, kFileSingleHigh);
  if (!degrees || !volts || *degrees != static_cast<double>(static_cast<long>(*degrees))) {
    return std::nullopt;
  }
  c.temperature = static_cast<Single>(*degrees);
  c.bias = static_cast<Single>(*volts);
  c.known = true;
  return c;
}

}  // namespace

std::string WrittenKey(const std::string& path) { return NormalizePath(path); }

std::string WrittenRecordPath(const std::string& earlierFilesLog) {
  // One record for both sources of a mode: a run from the workbook into the folder of the runs
  // from the data files answers for their files as for its own.
  const std::string log = NormalizePath(earlierFilesLog);
  for (const std::string tail : {"_Seed_Earlier_Files.TXT", "_PartList_Earlier_Files.TXT",
                                 "_Earlier_Files.TXT"}) {
    if (log.size() > tail.size() &&
        log.compare(log.size() - tail.size(), tail.size(), tail) == 0) {
      return log.substr(0, log.size() - tail.size()) + "_Written.Dat";
    }
  }
  return log + ".Written.Dat";
}

WrittenRecord::WrittenRecord(std::string path) : path_(std::move(path)) {
  if (!ExactNameTaken(path_)) return;
  if (ExactNameIsFolder(path_)) {
    readFailure_ = "it is a folder";
    return;
  }
  std::string why;
  const std::optional<std::string> text = ReadBoundedFile(path_, kLargestRecord, why);
  if (!text) {
    readFailure_ = why;
    return;
  }
  long number = 0;
  for (const std::string_view line : FileLines(*text)) {
    ++number;
    if (Trim(std::string(line)).empty()) continue;
    const std::vector<std::string> items = ListLineItems(std::string(line));
    std::optional<RunCondition> c;
    std::optional<std::uint64_t> device, inode, digest;
    std::optional<std::int64_t> size, modified, changed;
    if (items.size() == kItems && items[0] == kKind) {
      c = ConditionOf(items[4], items[5]);
      size = FileWholeNumber(items[6], 0, INT64_MAX);
      device = FileUnsigned(items[7]);
      inode = FileUnsigned(items[8]);
      modified = FileWholeNumber(items[9], INT64_MIN, INT64_MAX);
      changed = FileWholeNumber(items[10], INT64_MIN, INT64_MAX);
      digest = FromHex(items[11]);
    }
    const bool folderOk = items.size() == kItems && !items[1].empty() && items[1].back() == '/';
    if (!c || !size || !device || !inode || !modified || !changed || !digest || !folderOk ||
        !PlainName(items[2]) || items[12].empty()) {
      dropped_.push_back("line " + std::to_string(number) + ": " + ShownEntry(line));
      changed_ = true;  // written anew without it
      continue;
    }
    WrittenFile f;
    f.folder = items[1];
    f.name = items[2];
    f.group = items[3];
    f.condition = *c;
    f.stamp = {*device, *inode, *size, *modified, *changed};
    f.digest = *digest;
    f.realFolder = items[12];
    files_[f.Path()] = f;
  }
}

void WrittenRecord::Wrote(const std::string& path, const std::string& group,
                          const RunCondition& condition) {
  const std::string key = WrittenKey(path);
  const std::size_t slash = key.rfind('/');
  // The folder's real place, looked for once a run (a run writes thousands of files into it).
  const ExactEntry look = LookExact(key, false);
  if (look.kind != EntryKind::File || slash == std::string::npos) {
    // Nothing the run can answer for stands there (the write went elsewhere): no entry.
    files_.erase(key);
    changed_ = true;
    return;
  }
  WrittenFile f;
  f.folder = key.substr(0, slash + 1);
  f.name = key.substr(slash + 1);
  f.group = group;
  f.condition = condition;
  f.condition.sweep.reset();
  f.stamp = look.stamp;
  f.digest = DigestOfWrite(key).value_or(0);
  auto [real, fresh] = realFolders_.try_emplace(f.folder);
  if (fresh) real->second = LookExact(key).realFolder;
  f.realFolder = real->second;
  files_[key] = f;
  changed_ = true;
}

const WrittenFile* WrittenRecord::Find(const std::string& path) const {
  const auto it = files_.find(WrittenKey(path));
  return it == files_.end() ? nullptr : &it->second;
}

void WrittenRecord::Forget(const std::string& path) {
  if (files_.erase(WrittenKey(path)) > 0) changed_ = true;
}

std::vector<const WrittenFile*> WrittenRecord::Entries() const {
  std::vector<const WrittenFile*> out;
  for (const auto& [key, f] : files_) out.push_back(&f);
  return out;
}

bool WrittenRecord::Save(std::string& why) {
  if (!changed_ || path_.empty()) return true;
  std::string text;
  for (const auto& [key, f] : files_) {
    const RunCondition& c = f.condition;
    text += Quoted(kKind) + "," + Quoted(f.folder) + "," + Quoted(f.name) + "," +
            Quoted(f.group) + "," + Quoted(c.known ? CStr(c.temperature) : "") + "," +
            Quoted(c.known ? CStr(c.bias) : "") + "," + Quoted(std::to_string(f.stamp.size)) +
            "," + Quoted(std::to_string(f.stamp.device)) + "," +
            Quoted(std::to_string(f.stamp.inode)) + "," +
            Quoted(std::to_string(f.stamp.modified)) + "," +
            Quoted(std::to_string(f.stamp.changed)) + "," + Quoted(Hex(f.digest)) + "," +
            Quoted(f.realFolder) + kCrLf;
  }
  try {
    if (ExactNameIsFolder(path_)) {
      why = "[" + path_ + "] is a folder";
      return false;
    }
    if (keptAs_.empty() && (!readFailure_.empty() || !dropped_.empty()) &&
        LookExact(path_).kind == EntryKind::File) {
      keptAs_ = BackUpList(path_, Now());
    }
    WriteAllText(path_, text);
  } catch (const Error& e) {
    why = e.Description();
    return false;
  }
  changed_ = false;
  return true;
}

std::string WrittenRecord::Problems() const {
  const std::string shown = "[" + ShownUnderProgram(path_) + "]";
  if (!readFailure_.empty()) {
    std::string text = shown + " cannot be read (" + readFailure_ + "): this run knows of no " +
                       "file an earlier run wrote, and removes none.";
    if (!keptAs_.empty()) {
      text += kCrLf + "The record was written anew; as it was, it is kept as [" +
              ShownUnderProgram(keptAs_) + "].";
    }
    return text;
  }
  std::string text =
      NamedPartsText(shown + " holds an entry that cannot be read; it was left out, and the " +
                         "file it named is left alone:",
                     shown + " holds entries that cannot be read; they were left out, and " +
                         "the files they named are left alone:",
                     dropped_);
  if (!keptAs_.empty()) {
    text += (text.empty() ? "" : kCrLf) + "The record was written anew; as it was, it is kept " +
            "as [" + ShownUnderProgram(keptAs_) + "].";
  }
  return text;
}

}  // namespace lunor
