#include "platform/files/ExactNames.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/files/FolderNames.h"
#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"

namespace vb {
namespace {

int g_exactOutputs = 0;

// The folder part and the last name of a program path ("/" separated), the folder with its
// separator ("" for a bare name).
void SplitLeaf(const std::string& p, std::string& folder, std::string& leaf) {
  const std::size_t slash = p.rfind('/');
  folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
  leaf = slash == std::string::npos ? p : p.substr(slash + 1);
}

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

// The folder's path with every link followed ("" when it is not there).
std::string RealFolderOf(const std::string& systemFolder) {
  char buffer[PATH_MAX];
  const std::string folder = systemFolder.empty() ? "." : systemFolder;
  if (::realpath(folder.c_str(), buffer) == nullptr) return "";
  return buffer;
}

constexpr std::uint64_t kMix1 = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t kMix2 = 0x94D049BB133111EBULL;

std::uint64_t Rotate(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t Word(const unsigned char* p) {
  std::uint64_t w = 0;
  for (int k = 7; k >= 0; --k) w = (w << 8) | p[k];
  return w;
}

// What the writes of this process left, by the file's system path, until the run takes them.
struct Writes {
  std::mutex mutex;
  std::unordered_map<std::string, std::uint64_t> digests;
};
Writes& TheWrites() {
  static Writes writes;
  return writes;
}

}  // namespace

void ContentDigest::Add(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  length_ += n;
  while (tailSize_ > 0 && tailSize_ < 8 && n > 0) {
    tail_[tailSize_++] = *p++;
    --n;
  }
  if (tailSize_ == 8) {
    h_ = Rotate(h_ ^ (Word(tail_) * kMix1), 29) * kMix2;
    tailSize_ = 0;
  }
  for (; n >= 8; p += 8, n -= 8) h_ = Rotate(h_ ^ (Word(p) * kMix1), 29) * kMix2;
  for (; n > 0; --n) tail_[tailSize_++] = *p++;
}

std::uint64_t ContentDigest::Value() const {
  std::uint64_t h = h_;
  std::uint64_t last = 0;
  for (unsigned k = tailSize_; k > 0; --k) last = (last << 8) | tail_[k - 1];
  h = Rotate(h ^ (last * kMix1), 29) * kMix2;
  h ^= length_;
  h ^= h >> 31;
  h *= kMix1;
  h ^= h >> 29;
  return h;
}

std::optional<std::uint64_t> DigestOfFile(std::string_view path) {
  const int fd = ::open(ResolveExactLeaf(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ContentDigest digest;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    digest.Add(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  ::close(fd);
  return digest.Value();
}

void detail::RememberWrite(const std::string& target, std::uint64_t digest) {
  Writes& w = TheWrites();
  const std::lock_guard<std::mutex> lock(w.mutex);
  // Writes nobody takes (a run's lists and logs) are let go of before they pile up.
  if (w.digests.size() > 65536) w.digests.clear();
  w.digests[target] = digest;
}

std::optional<std::uint64_t> DigestOfWrite(std::string_view path) {
  const std::string target = ResolveExactLeaf(path);
  {
    Writes& w = TheWrites();
    const std::lock_guard<std::mutex> lock(w.mutex);
    const auto it = w.digests.find(target);
    if (it != w.digests.end()) {
      const std::uint64_t d = it->second;
      w.digests.erase(it);
      return d;
    }
  }
  return DigestOfFile(path);
}

std::string ResolveExactLeaf(std::string_view path) {
  const std::string p = NormalizePath(path);
  std::string folder, leaf;
  SplitLeaf(p, folder, leaf);
  if (leaf.empty() || leaf == "." || leaf == "..") return ResolvePath(path);
  const std::string systemFolder = folder.empty() ? "" : ResolvePath(folder);
  std::string out = systemFolder;
  if (!out.empty() && out.back() != '/') out += '/';
  return out + ToUtf8(leaf);
}

ExactOutputNames::ExactOutputNames() { ++g_exactOutputs; }
ExactOutputNames::~ExactOutputNames() { --g_exactOutputs; }
bool OutputNamesExact() { return g_exactOutputs > 0; }

ExactEntry LookExact(std::string_view path, bool realFolder) {
  ExactEntry e;
  const std::string real = ResolveExactLeaf(path);
  std::string folder, leaf;
  SplitLeaf(real, folder, leaf);
  if (realFolder) e.realFolder = RealFolderOf(folder);
  struct stat st{};
  if (::lstat(real.c_str(), &st) != 0) {
    if (!leaf.empty()) {
      std::string dir = folder;
      if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      const std::string other = detail::FindFolded(dir, leaf);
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

bool ExactNameTaken(std::string_view path) {
  struct stat st{};
  return ::lstat(ResolveExactLeaf(path).c_str(), &st) == 0;
}

bool ExactNameIsFolder(std::string_view path) {
  struct stat st{};
  return ::stat(ResolveExactLeaf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveIfStill(std::string_view path, const FileStamp& stamp, std::uint64_t digest,
                   const std::string& realFolder, std::string& why) {
  const ExactEntry now = LookExact(path);
  switch (now.kind) {
    case EntryKind::None: why = "it is no longer there"; return false;
    case EntryKind::Link: why = "it is a link"; return false;
    case EntryKind::Folder: why = "it is a folder"; return false;
    case EntryKind::Other: why = "it is no regular file"; return false;
    case EntryKind::File: break;
  }
  if (now.realFolder != realFolder) {
    why = "its folder now leads elsewhere";
    return false;
  }
  // The clock the system stamps files by moves in coarse steps: a change within one step leaves
  // the times as they were, so the bytes decide last.
  if (!(now.stamp == stamp) || DigestOfFile(path) != digest) {
    why = "it was changed since";
    return false;
  }
  if (::unlink(ResolveExactLeaf(path).c_str()) != 0) {
    why = ProgramText(std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace vb
