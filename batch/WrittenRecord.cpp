#include "batch/WrittenRecord.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FileNumbers.h"
#include "core/ConditionLimits.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";
// An entry of this program's record (9 items); "written" is an entry an earlier version wrote
// (13 items), with the whole folder and the digest it took then.
constexpr const char* kKind = "file";
// A file a run was about to put in place (the same 9 items): its file only once it stands there.
constexpr const char* kPlacingKind = "placing";
constexpr std::size_t kItems = 9;
constexpr const char* kEarlierKind = "written";
constexpr std::size_t kEarlierItems = 13;
// An entry a message names is shown up to this many characters.
constexpr std::size_t kEntryShown = 100;

std::string ShownEntry(std::string_view line) {
  std::string shown(line.substr(0, kEntryShown));
  if (line.size() > kEntryShown) shown += "...";
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

// A text item added to `out`: quoted, a quote in it made an apostrophe and a line end a blank (a
// folder of such a name is then recorded as another, and never matches: its files stay).
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  const std::size_t at = out.size();
  out.append(text);
  for (std::size_t k = at; k < out.size(); ++k) {
    char& c = out[k];
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  out += '"';
}

// A digest as the record keeps it, added to `out`: 16 hexadecimal digits, small letters.
void AppendHex(std::string& out, std::uint64_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  char text[16];
  for (int k = 15; k >= 0; --k, value >>= 4) text[k] = kDigits[value & 0xF];
  out.append(text, sizeof text);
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

// A folder as the record keeps it: relative (no "." or ".." level) or whole, with its separator.
bool RecordedFolder(const std::string& folder) {
  if (folder.empty() || folder.back() != '/') return false;
  for (std::size_t at = 0; at < folder.size();) {
    const std::size_t end = folder.find('/', at);
    const std::string level = folder.substr(at, end - at);
    if (level == "." || level == "..") return false;
    at = end + 1;
  }
  return true;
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

// The digest an earlier version of the program recorded: read back only to prove that a file it
// wrote is unchanged, so that its files stay the program's after the program is brought up to
// date. New entries take vb::ContentDigest.
std::optional<std::uint64_t> EarlierDigestOfFile(const OutputPath& path) {
  constexpr std::uint64_t kMix1 = 0xBF58476D1CE4E5B9ULL;
  constexpr std::uint64_t kMix2 = 0x94D049BB133111EBULL;
  const auto rotate = [](std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
  const auto word = [](const unsigned char* p) {
    std::uint64_t w = 0;
    for (int k = 7; k >= 0; --k) w = (w << 8) | p[k];
    return w;
  };
  std::string why;
  const std::optional<std::string> bytes = ReadOwnFile(path, kLargestOwnFile, why);
  if (!bytes) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
  std::size_t n = bytes->size();
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (; n >= 8; p += 8, n -= 8) h = rotate(h ^ (word(p) * kMix1), 29) * kMix2;
  std::uint64_t last = 0;
  for (std::size_t k = n; k > 0; --k) last = (last << 8) | p[k - 1];
  h = rotate(h ^ (last * kMix1), 29) * kMix2;
  h ^= static_cast<std::uint64_t>(bytes->size());
  h ^= h >> 31;
  h *= kMix1;
  h ^= h >> 29;
  return h;
}

// The program folder, plainly spelled, with its last "/". Asked for with every file a run
// records: spelled once for each program folder named whole (a relative one follows the current
// folder, and is spelled each time).
const std::string& ProgramFolder() {
  thread_local std::string asked, plain;
  const bool whole = !AppPath.empty() && (AppPath.front() == '/' || AppPath.front() == '\\');
  if (!whole || asked != AppPath || plain.empty()) {
    asked = AppPath;
    plain = PlainPath(AddBackslash(AppPath));
  }
  return plain;
}

std::string WithoutLastSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A real place as the record keeps it: under the program folder's real place, relative to it.
std::string RealRelative(const std::string& real) {
  if (real.empty()) return "";
  const std::string app = RealProgramFolder();
  std::string below;
  if (!app.empty() && PathUnder(real, app, below)) return below.empty() ? "" : below + "/";
  return PlainPath(real + "/");
}

// An entry's line after its kind, added to `out`: folder, name, group, condition, size, digest,
// real folder, each quoted, and the line's end.
void AppendEntryItems(std::string& out, const WrittenFile& f) {
  const RunCondition& c = f.condition;
  AppendQuoted(out, f.folder);
  out += ',';
  AppendQuoted(out, f.name);
  out += ',';
  AppendQuoted(out, f.group);
  out += ',';
  AppendQuoted(out, c.known ? CStr(c.temperature) : "");
  out += ',';
  AppendQuoted(out, c.known ? CStr(c.bias) : "");
  out += ',';
  AppendQuoted(out, std::to_string(f.size));
  out += ",\"";
  AppendHex(out, f.digest);
  out += "\",";
  AppendQuoted(out, f.realFolder);
  out += kCrLf;
}

std::string EntryItems(const WrittenFile& f) {
  std::string items;
  items.reserve(f.folder.size() + f.name.size() + f.group.size() + f.realFolder.size() + 80);
  AppendEntryItems(items, f);
  return items;
}

// An entry's whole line, added to `out`.
void AppendEntryLine(std::string& out, const WrittenFile& f, const char* kind) {
  AppendQuoted(out, kind);
  out += ',';
  AppendEntryItems(out, f);
}

// Whether two entries give the same line items (the condition's numbers to the bit).
bool SameItems(const WrittenFile& a, const WrittenFile& b) {
  const RunCondition& x = a.condition;
  const RunCondition& y = b.condition;
  return a.size == b.size && a.digest == b.digest && x.known == y.known &&
         (!x.known || (std::memcmp(&x.temperature, &y.temperature, sizeof x.temperature) == 0 &&
                       std::memcmp(&x.bias, &y.bias, sizeof x.bias) == 0)) &&
         a.name == b.name && a.folder == b.folder && a.group == b.group &&
         a.realFolder == b.realFolder;
}

bool WriteAllOf(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

long g_killAfter = 0;
FileMoment g_killAt = FileMoment::Recorded;
long g_fileSteps = 0;

// Within the step a kill is waiting for, at the moment it waits for: the process ends.
void AtFileMoment(FileMoment moment) {
  if (g_killAfter > 0 && g_fileSteps + 1 == g_killAfter && g_killAt == moment) {
    ::kill(::getpid(), SIGKILL);
  }
}

// Where a run's own files are named before they are put in place.
struct PlacingInto {
  WrittenRecord* record = nullptr;
  const std::string* group = nullptr;
  const RunCondition* condition = nullptr;
  int placing = 0;     // PlacingOwnFiles alive
  std::string armedGroup;
};
PlacingInto g_into;

void OnPlacing(const std::string& target, const std::uint64_t* digest, std::int64_t size) {
  // The record's own file, written while it names a file, is no file of the run's.
  static bool naming = false;
  if (g_into.record == nullptr || g_into.placing == 0 || naming) return;
  if (digest == nullptr) {
    AtFileMoment(FileMoment::Placed);
    return;
  }
  naming = true;
  g_into.record->Placing(ProgramText(target),
                         g_into.armedGroup.empty() ? *g_into.group : g_into.armedGroup,
                         *g_into.condition, *digest, size);
  naming = false;
  AtFileMoment(FileMoment::Named);
}

}  // namespace

void KillRunAfterFileStep(long step, FileMoment moment) {
  g_killAfter = step;
  g_killAt = moment;
  g_fileSteps = 0;
}

void FileStepDone() {
  if (g_killAfter > 0 && ++g_fileSteps == g_killAfter && g_killAt == FileMoment::Recorded) {
    ::kill(::getpid(), SIGKILL);
  }
}

void PlaceOwnFilesInto(WrittenRecord* record, const std::string* group,
                       const RunCondition* condition) {
  g_into.record = record;
  g_into.group = group;
  g_into.condition = condition;
  SetPlacingHook(record != nullptr && group != nullptr && condition != nullptr ? &OnPlacing
                                                                                : nullptr);
  if (g_into.group == nullptr || g_into.condition == nullptr) g_into.record = nullptr;
}

PlacingOwnFiles::PlacingOwnFiles(std::string group) : previous_(std::move(g_into.armedGroup)) {
  g_into.armedGroup = std::move(group);
  ++g_into.placing;
}

PlacingOwnFiles::~PlacingOwnFiles() {
  --g_into.placing;
  g_into.armedGroup = std::move(previous_);
}

std::string WrittenKey(const std::string& path) { return PlainPath(path); }

std::string ProgramRelative(const std::string& path) {
  const std::string p = PlainPath(path);
  if (p.empty()) return p;
  std::string below;
  if (PathUnder(p, ProgramFolder(), below)) return below;
  // Named by another way to the same place (a link to the program folder, or to a folder in
  // it): the folder's real place decides.
  const std::string folder = p.back() == '/' ? p : p.substr(0, p.rfind('/') + 1);
  const std::string rest = p.substr(folder.size());
  const std::string app = RealProgramFolder();
  const std::string real = app.empty() ? "" : RealFolder(OutputPath(folder));
  if (!real.empty() && PathUnder(real + "/", app, below)) return below + rest;
  return p;
}

std::string RealProgramFolder() {
  // Looked for once a run: the record compares every folder with it.
  static std::string asked, real;
  if (asked != AppPath) {
    asked = AppPath;
    real = RealFolder(OutputPath(ProgramFolder()));
  }
  return real;
}

std::string WrittenFile::Path() const {
  return !folder.empty() && folder.front() == '/' ? folder + name : ProgramFolder() + folder + name;
}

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

WrittenRecord::WrittenRecord(WrittenRecord&& other) noexcept { *this = std::move(other); }

WrittenRecord& WrittenRecord::operator=(WrittenRecord&& other) noexcept {
  if (this == &other) return *this;
  StopAdding();
  path_ = std::move(other.path_);
  files_ = std::move(other.files_);
  realFolders_ = std::move(other.realFolders_);
  changed_ = other.changed_;
  readFailure_ = std::move(other.readFailure_);
  dropped_ = std::move(other.dropped_);
  keptAs_ = std::move(other.keptAs_);
  adding_ = other.adding_;
  addingFailed_ = other.addingFailed_;
  named_ = std::move(other.named_);
  other.adding_ = -1;
  return *this;
}

WrittenRecord::~WrittenRecord() { StopAdding(); }

WrittenRecord::WrittenRecord(std::string path) : path_(std::move(path)) {
  const OutputPath record(path_);
  if (!ExactNameTaken(record)) return;
  std::string why;
  const std::optional<std::string> text = ReadOwnFile(record, kLargestOwnFile, why);
  if (!text) {
    readFailure_ = why;
    return;
  }
  long number = 0;
  std::map<std::string, WrittenFile> placings;  // files about to be put in place, by key
  for (const std::string_view line : TextLines(*text)) {
    ++number;
    if (Trim(std::string(line)).empty()) continue;
    const std::vector<std::string> items = ListLineItems(std::string(line));
    // "file", folder, name, group, temperature, bias, size, digest, real folder.
    const bool placing = items.size() == kItems && items[0] == kPlacingKind;
    const bool ours = items.size() == kItems && (items[0] == kKind || placing);
    // "written", folder, name, group, temperature, bias, size, device, inode, modified,
    // changed, digest, real folder: both folders whole.
    const bool earlier = items.size() == kEarlierItems && items[0] == kEarlierKind;
    std::optional<RunCondition> c;
    std::optional<std::uint64_t> digest;
    std::optional<std::int64_t> size;
    std::string folder, real;
    if (ours) {
      c = ConditionOf(items[4], items[5]);
      size = FileWholeNumber(items[6], 0, INT64_MAX);
      digest = FromHex(items[7]);
      real = items[8];
      folder = items[1];
      // A whole folder (one an earlier run named by another spelling of the program folder)
      // is keyed as every entry is: under the program folder, relative to it.
      if (!folder.empty() && folder.front() == '/') folder = ProgramRelative(folder);
      if (!real.empty() && real.front() == '/') real = RealRelative(WithoutLastSlash(real));
    } else if (earlier) {
      c = ConditionOf(items[4], items[5]);
      size = FileWholeNumber(items[6], 0, INT64_MAX);
      digest = FromHex(items[11]);
      folder = ProgramRelative(items[1]);
      real = items[12].empty() ? "" : RealRelative(WithoutLastSlash(items[12]));
    }
    if (!c || !size || !digest || !RecordedFolder(folder) || !PlainName(items[2]) ||
        (!real.empty() && !RecordedFolder(real) && real.front() != '/')) {
      dropped_.push_back("line " + std::to_string(number) + ": " + ShownEntry(line));
      changed_ = true;  // written anew without it
      continue;
    }
    WrittenFile f;
    f.folder = folder;
    f.name = items[2];
    f.group = items[3];
    f.condition = *c;
    f.size = *size;
    f.digest = *digest;
    f.earlierDigest = earlier;
    f.realFolder = real;
    if (earlier) changed_ = true;  // written anew in this program's form
    const std::string key = f.folder + f.name;
    if (placing) {
      placings[key] = f;
      changed_ = true;  // written anew with what the line turned out to be
    } else {
      files_[key] = f;
      placings.erase(key);
    }
  }
  SettlePlacings(placings);
}

void WrittenRecord::SettlePlacings(std::map<std::string, WrittenFile>& placings) {
  for (const auto& [key, f] : placings) {
    const auto it = files_.find(key);
    if (it != files_.end() && it->second.size == f.size && it->second.digest == f.digest) continue;
    // Killed between the line and the file's record line: the file is the run's when it stands
    // under its name with exactly the bytes the line names, in the folder it names.
    const std::string path = f.Path();
    const ExactEntry look = LookExact(OutputPath(path));
    if (look.kind != EntryKind::File || look.stamp.size != f.size) continue;
    if (!f.realFolder.empty() && RealRelative(look.realFolder) != f.realFolder) continue;
    if (DigestOfFile(OutputPath(path)) != f.digest) continue;
    files_[key] = f;
  }
}

std::string WrittenRecord::RealFolderOf(const std::string& folder) {
  auto [real, fresh] = realFolders_.try_emplace(folder);
  if (fresh) real->second = RealRelative(RealFolder(OutputPath(folder)));
  return real->second;
}

bool WrittenRecord::EntryFor(const std::string& key, const std::string& relative,
                            WrittenFile& f) {
  const std::size_t slash = key.rfind('/');
  const std::size_t relSlash = relative.rfind('/');
  if (slash == std::string::npos || relSlash == std::string::npos) return false;
  f.folder = relative.substr(0, relSlash + 1);
  f.name = relative.substr(relSlash + 1);
  f.realFolder = RealFolderOf(key.substr(0, slash + 1));
  return true;
}

std::string WrittenRecord::RelativeOf(const std::string& key) {
  // The file just named by its placing line is recorded next: its path is taken apart once.
  if (named_.key != key || named_.app != AppPath) {
    named_.key = key;
    named_.app = AppPath;
    named_.relative = ProgramRelative(key);
    named_.items.clear();
  }
  return named_.relative;
}

void WrittenRecord::Placing(const std::string& path, const std::string& group,
                            const RunCondition& condition, std::uint64_t digest,
                            std::int64_t size) {
  const std::string key = WrittenKey(path);
  WrittenFile f;
  if (!EntryFor(key, RelativeOf(key), f)) return;
  f.group = group;
  f.condition = condition;
  f.condition.sweep.reset();
  f.size = size;
  f.digest = digest;
  if (BeginAdding()) Add(f, kPlacingKind);
}

void WrittenRecord::Wrote(const std::string& path, const std::string& group,
                          const RunCondition& condition) {
  const std::string key = WrittenKey(path);
  const std::size_t slash = key.rfind('/');
  const OutputPath file(key);
  const std::string relative = RelativeOf(key);
  const std::size_t relSlash = relative.rfind('/');
  // What the write just put there, kept as it wrote it; else the file as it is.
  std::optional<WriteKept> kept = TakeWrite(file);
  if (!kept) {
    const ExactEntry look = LookExact(file, false);
    const std::optional<std::uint64_t> digest =
        look.kind == EntryKind::File ? DigestOfFile(file) : std::nullopt;
    if (digest) kept = WriteKept{*digest, look.stamp.size};
  }
  if (!kept || slash == std::string::npos || relSlash == std::string::npos) {
    // Nothing the run can answer for stands there (the write went elsewhere): no entry.
    if (files_.erase(relative) > 0) changed_ = true;
    return;
  }
  WrittenFile f;
  f.folder = relative.substr(0, relSlash + 1);
  f.name = relative.substr(relSlash + 1);
  f.group = group;
  f.condition = condition;
  f.condition.sweep.reset();
  f.size = kept->size;
  f.digest = kept->digest;
  f.realFolder = RealFolderOf(key.substr(0, slash + 1));
  // At once: a run killed after this leaves the file recorded (the record first put in order
  // when it held what could not be read, or entries of an earlier form).
  const bool adding = BeginAdding();
  files_[relative] = f;
  changed_ = true;
  if (adding) Add(f, kKind);
  FileStepDone();
}

bool WrittenRecord::BeginAdding() {
  if (adding_ >= 0) return true;
  if (addingFailed_ || path_.empty()) return false;
  // The record is first put in order (what could not be read kept under a dated name, the
  // entries read written anew), then added to.
  std::string why;
  if (changed_ && !Save(why)) {
    addingFailed_ = true;
    return false;
  }
  const OutputPath record(path_);
  // Never through a link, never into a FIFO, a device or a folder under its name.
  const int fd = ::open(record.System().c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st{};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    addingFailed_ = true;
    return false;
  }
  adding_ = fd;
  return true;
}

void WrittenRecord::Add(const WrittenFile& f, const char* kind) {
  // A file's record line repeats its placing line's items: they are made once.
  if (named_.items.empty() || !SameItems(named_.entry, f)) {
    named_.entry = f;
    named_.items = EntryItems(f);
  }
  std::string line;
  line.reserve(named_.items.size() + 12);
  AppendQuoted(line, kind);
  line += ',';
  line += named_.items;
  vb::detail::AboutToChangeFiles();
  if (!WriteAllOf(adding_, line)) {
    StopAdding();
    addingFailed_ = true;
  }
}

void WrittenRecord::StopAdding() {
  if (adding_ >= 0) ::close(adding_);
  adding_ = -1;
}

const WrittenFile* WrittenRecord::Find(const std::string& path) const {
  const auto it = files_.find(ProgramRelative(path));
  return it == files_.end() ? nullptr : &it->second;
}

void WrittenRecord::Forget(const std::string& path) {
  if (files_.erase(ProgramRelative(path)) > 0) changed_ = true;
}

std::vector<const WrittenFile*> WrittenRecord::Entries() const {
  std::vector<const WrittenFile*> out;
  for (const auto& [key, f] : files_) out.push_back(&f);
  return out;
}

Recorded WrittenRecord::Check(const WrittenFile& entry, const std::string& path,
                              const ExactEntry& look) const {
  const std::string key = WrittenKey(path);
  const std::string real = RealRelative(look.realFolder.empty()
                                            ? RealFolder(OutputPath(key.substr(0, key.rfind('/') + 1)))
                                            : look.realFolder);
  if (!entry.realFolder.empty() && real != entry.realFolder) return Recorded::FolderMoved;
  if (look.stamp.size != entry.size) return Recorded::Changed;
  // The bytes decide.
  const OutputPath file(key);
  const std::optional<std::uint64_t> digest =
      entry.earlierDigest ? EarlierDigestOfFile(file) : DigestOfFile(file);
  return digest == entry.digest ? Recorded::Same : Recorded::Changed;
}

bool WrittenRecord::RemoveIfStill(const WrittenFile& entry, const std::string& path,
                                  std::string& why) const {
  const OutputPath file(WrittenKey(path));
  // The folder's real place the entry names, whole, in the system's form (as the record keeps
  // it).
  std::string real;
  if (!entry.realFolder.empty()) {
    real = entry.realFolder.front() == '/' ? entry.realFolder
                                           : RealProgramFolder() + "/" + entry.realFolder;
    while (real.size() > 1 && real.back() == '/') real.pop_back();
  }
  std::uint64_t digest = entry.digest;
  if (entry.earlierDigest) {
    // Recorded by an earlier version: its bytes proved with the digest it took, then removed
    // as they are now.
    const std::optional<std::uint64_t> earlier = EarlierDigestOfFile(file);
    const std::optional<std::uint64_t> now = DigestOfFile(file);
    if (!earlier || !now || *earlier != entry.digest) {
      why = "it was changed since";
      return false;
    }
    digest = *now;
  }
  return vb::RemoveIfStill(file, entry.size, digest, real, why);
}

bool WrittenRecord::Save(std::string& why) {
  if (!changed_ || path_.empty()) return true;
  std::string text;
  for (const auto& [key, f] : files_) AppendEntryLine(text, f, kKind);
  const OutputPath record(path_);
  try {
    if (ExactNameIsFolder(record)) {
      why = "[" + path_ + "] is a folder";
      return false;
    }
    if (keptAs_.empty() && (!readFailure_.empty() || !dropped_.empty()) &&
        LookExact(record, false).kind == EntryKind::File) {
      keptAs_ = BackUpList(path_, Now());
    }
    // The file added to goes: the whole record takes its place.
    StopAdding();
    WriteAllText(record, text);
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
