/*
 * Looks up, digests and removes output files under their exact names, and keeps a record of what
 * this process wrote. RememberWrite stores a digest and size by system path, and TakeWrite hands
 * each record out once; DigestOfWrite reads the file when there is none. RemoveIfStill combines
 * LookExact with DigestOfFile before it unlinks. The placing hook and the change counter are
 * process-wide, and both removals announce themselves to the counter just before unlinking.
 */
#include "platform/files/ExactNames.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <atomic>
#include <mutex>
#include <unordered_map>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "platform/files/FolderNames.h"
#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"

namespace vb {
namespace {

// A count rather than a flag, so the end of an inner ExactOutputNames leaves the outer one in
// force.
int g_exactOutputs = 0;

std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  s.modified = Nanoseconds(st.st_mtim);
  s.changed = Nanoseconds(st.st_ctim);
  return s;
}

// The system's folder of a path ("." for a bare name) and its last name.
void SplitSystem(const std::string& system, std::string& folder, std::string& leaf) {
  const std::size_t slash = system.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    leaf = system;
  } else {
    // "out/a.txt" splits into "out" and "a.txt"; "/a.txt" keeps "/" as its folder, since the text
    // before the slash is empty.
    folder = slash == 0 ? "/" : system.substr(0, slash);
    leaf = system.substr(slash + 1);
  }
}

std::string RealOf(const std::string& systemFolder) {
  char buffer[PATH_MAX];
  // An empty result stands for any failure to resolve, not just a missing folder.
  if (::realpath(systemFolder.c_str(), buffer) == nullptr) return "";
  return buffer;
}

XXH3_state_t* State(void* p) { return static_cast<XXH3_state_t*>(p); }

// What the writes of this process left, by the file's system path, until the run takes them.
struct Writes {
  std::mutex mutex;
  std::unordered_map<std::string, WriteKept> kept;
};
Writes& TheWrites() {
  static Writes writes;
  return writes;
}

}  // namespace

// The new state must be reset before the first Add, because XXH3_createState does not initialise
// it for hashing.
ContentDigest::ContentDigest() : state_(XXH3_createState()) { XXH3_64bits_reset(State(state_)); }

ContentDigest::~ContentDigest() { XXH3_freeState(State(state_)); }

void ContentDigest::Add(std::string_view bytes) {
  XXH3_64bits_update(State(state_), bytes.data(), bytes.size());
}

std::uint64_t ContentDigest::Value() const { return XXH3_64bits_digest(State(state_)); }

std::uint64_t DigestOf(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

std::optional<std::uint64_t> DigestOfFile(const OutputPath& path) {
  // O_NOFOLLOW makes the open fail when the last name is a link, and O_NONBLOCK keeps it from
  // waiting for a writer when a named pipe stands there.
  const int fd = ::open(path.System().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st{};
  // Checks the opened descriptor rather than the path, so the type tested belongs to the very file
  // that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ContentDigest digest;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal has delivered nothing, so it is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    digest.Add(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  ::close(fd);
  // Chunk boundaries do not affect the result: it equals DigestOf over the same bytes. An empty
  // file has a digest too, unlike one that cannot be read.
  return digest.Value();
}

void detail::RememberWrite(const std::string& target, std::uint64_t digest, std::int64_t size) {
  Writes& w = TheWrites();
  const std::lock_guard<std::mutex> lock(w.mutex);
  // Writes nobody takes (a run's lists and logs) are let go of before they pile up.
  if (w.kept.size() > 65536) w.kept.clear();
  // A second write to the same path replaces the first record, so the last one counts.
  w.kept[target] = {digest, size};
}

namespace {
std::atomic<PlacingHook> g_placingHook{nullptr};
}  // namespace

void SetPlacingHook(PlacingHook hook) { g_placingHook = hook; }

void detail::AboutToPlace(const std::string& target, std::uint64_t digest, std::int64_t size) {
  // The hook is loaded once into a local, so a SetPlacingHook(nullptr) from another thread cannot
  // slip in between the test and the call.
  if (const PlacingHook hook = g_placingHook) hook(target, &digest, size);
}

void detail::Placed(const std::string& target) {
  // The null digest is how the hook tells this moment from AboutToPlace.
  if (const PlacingHook hook = g_placingHook) hook(target, nullptr, 0);
}

namespace {
std::atomic<long> g_killBeforeChange{0};
std::atomic<long> g_filesChanged{0};
}  // namespace

void KillBeforeFileChange(long n) {
  // Clears the count before arming, so a count left from earlier cannot match the new n.
  g_filesChanged = 0;
  g_killBeforeChange = n;
}

long FileChangesCounted() { return g_filesChanged; }

void detail::AboutToChangeFiles() {
  const long counted = ++g_filesChanged;
  // Counting starts at 1: n = 1 kills before the first change, and 0 matches none. SIGKILL cannot
  // be caught, so no handler or destructor runs.
  if (counted == g_killBeforeChange) ::kill(::getpid(), SIGKILL);
}

std::optional<WriteKept> TakeWrite(const OutputPath& path) {
  Writes& w = TheWrites();
  const std::lock_guard<std::mutex> lock(w.mutex);
  const auto it = w.kept.find(path.System());
  if (it == w.kept.end()) return std::nullopt;
  // Copied out first, because erase invalidates the iterator.
  const WriteKept k = it->second;
  w.kept.erase(it);
  return k;
}

std::optional<std::uint64_t> DigestOfWrite(const OutputPath& path) {
  // Taking the record removes it, so a second call for the same path reads the file instead.
  if (const std::optional<WriteKept> k = TakeWrite(path)) return k->digest;
  return DigestOfFile(path);
}

ExactOutputNames::ExactOutputNames() { ++g_exactOutputs; }
ExactOutputNames::~ExactOutputNames() { --g_exactOutputs; }
bool OutputNamesExact() { return g_exactOutputs > 0; }

std::string RealFolder(const OutputPath& folder) {
  std::string system = folder.System();
  while (system.size() > 1 && system.back() == '/') system.pop_back();
  // Trailing slashes are gone by now: "out//" became "out", while "/" keeps its only one. An empty
  // path means the current folder.
  return RealOf(system.empty() ? "." : system);
}

ExactEntry LookExact(const OutputPath& path, bool realFolder) {
  ExactEntry e;
  std::string folder, leaf;
  SplitSystem(path.System(), folder, leaf);
  if (realFolder) e.realFolder = RealOf(folder);
  struct stat st{};
  // lstat describes a link itself, so a link leading nowhere still counts as an entry. Any lstat
  // failure leaves the kind at None.
  if (::lstat(path.System().c_str(), &st) != 0) {
    if (!leaf.empty()) {
      // SplitSystem gives "." for a bare name, which is passed to FindFolded as an empty folder.
      const std::string other = detail::FindFolded(folder == "." ? "" : folder, leaf);
      if (!other.empty() && other != leaf) e.otherSpelling = ProgramText(other);
    }
    return e;
  }
  if (S_ISLNK(st.st_mode)) {
    e.kind = EntryKind::Link;
  } else if (S_ISDIR(st.st_mode)) {
    e.kind = EntryKind::Folder;
  } else if (S_ISREG(st.st_mode)) {
    e.kind = EntryKind::File;
    e.stamp = StampOf(st);
  } else {
    e.kind = EntryKind::Other;
  }
  return e;
}

bool ExactNameTaken(const OutputPath& path) {
  struct stat st{};
  return ::lstat(path.System().c_str(), &st) == 0;
}

bool ExactNameIsFolder(const OutputPath& path) {
  struct stat st{};
  // stat follows links, unlike the lstat in ExactNameTaken, so a link to a folder counts here.
  return ::stat(path.System().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveIfStill(const OutputPath& path, std::int64_t size, std::uint64_t digest,
                   const std::string& realFolder, std::string& why) {
  // An empty realFolder skips resolving the folder as well as the comparison below.
  const ExactEntry now = LookExact(path, !realFolder.empty());
  switch (now.kind) {
    case EntryKind::None: why = "it is no longer there"; return false;
    case EntryKind::Link: why = "it is a link"; return false;
    case EntryKind::Folder: why = "it is a folder"; return false;
    case EntryKind::Other: why = "it is no regular file"; return false;
    case EntryKind::File: break;
  }
  if (!realFolder.empty() && now.realFolder != realFolder) {
    why = "its folder now leads elsewhere";
    return false;
  }
  // The bytes decide: a file copied, restored or touched keeps them, and a change within one
  // tick of the system's clock leaves the times as they were.
  if (now.stamp.size != size || DigestOfFile(path) != digest) {
    why = "it was changed since";
    return false;
  }
  // Announced only after all checks have passed, so refused files do not shift the count; a
  // removal the system then refuses is still counted.
  detail::AboutToChangeFiles();
  if (::unlink(path.System().c_str()) != 0) {
    why = ProgramText(std::strerror(errno));
    return false;
  }
  return true;
}

bool RemoveExact(const OutputPath& path) {
  struct stat st{};
  // Links, folders and other entries are turned away before the change is counted.
  if (::lstat(path.System().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  detail::AboutToChangeFiles();
  return ::unlink(path.System().c_str()) == 0;
}

}  // namespace vb
