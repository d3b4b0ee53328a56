#include "platform/files/Replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <set>

#include "platform/files/ExactNames.h"
#include "platform/files/FileError.h"
#include "platform/files/Paths.h"

namespace vb {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Whether an errno says that the disk (or the quota, or the file-size limit) is full.
bool IsFull(int e) { return e == ENOSPC || e == EDQUOT || e == EFBIG; }

int ErrorFor(int e) { return IsFull(e) ? err::DiskFull : err::DeviceIO; }

// The mode a new file gets: what the process's file-creation mask leaves of rw-rw-rw-.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const char* data, std::size_t size, int& error) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? errno : ENOSPC;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// What follows the name in a temporary's name: "~lunor", the process number, "~".
constexpr std::string_view kMark = "~lunor";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the process still runs (or may: a process that exists but is not ours counts).
bool ProcessRuns(long process) {
  if (process <= 0 || process > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryTemplate(std::string_view folder, std::string_view name,
                              std::string_view extension) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  // Short enough for any name: the target's name is cut.
  path += ".";
  path += name.substr(0, 32);
  path += kMark;
  path += std::to_string(::getpid());
  path += "~XXXXXX";
  path += extension;
  return path;
}

bool IsTemporaryName(std::string_view leaf, long& process) {
  if (leaf.size() < 2 || leaf.front() != '.') return false;
  // An extension of up to eight letters or digits may follow the six random characters.
  std::string_view rest = leaf;
  const std::size_t dot = rest.rfind('.');
  if (dot != 0 && dot != std::string_view::npos && rest.size() - dot - 1 >= 1 &&
      rest.size() - dot - 1 <= 8) {
    bool plain = true;
    for (const char c : rest.substr(dot + 1)) plain = plain && IsNameCharacter(c);
    if (plain && dot >= 7 && rest[dot - 7] == '~') rest = rest.substr(0, dot);
  }
  if (rest.size() < 8 || rest[rest.size() - 7] != '~') return false;
  for (const char c : rest.substr(rest.size() - 6)) {
    if (!IsNameCharacter(c)) return false;
  }
  rest.remove_suffix(7);
  const std::size_t mark = rest.rfind(kMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view digits = rest.substr(mark + kMark.size());
  if (digits.empty() || digits.size() > 10 || digits.front() == '0') return false;
  long number = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
  process = number;
  return true;
}

int RemoveOrphanedTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return 0;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    long process = 0;
    if (!IsTemporaryName(e->d_name, process) || process == ::getpid() || ProcessRuns(process)) {
      continue;
    }
    // Only a plain file is ever removed: a folder or a link of that name is someone else's.
    const std::string path = prefix + e->d_name;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

void RemoveOrphanedTemporariesOnce(const std::string& folder) {
  // The folders this process has cleared; they stay few (one per output folder).
  static std::set<std::string>* cleared = new std::set<std::string>;
  if (!cleared->insert(folder).second) return;
  RemoveOrphanedTemporaries(folder);
}

Replacement::Replacement(const OutputPath& target, bool keepContent)
    : target_(target.System()), asGiven_(target.Text()) {
  RequireNameLengths(target_, asGiven_);
  const bool run = OutputNamesExact();
  if (run) digest_ = std::make_unique<ContentDigest>();
  // What stands under the name, looked at once (and through a link only where a link counts).
  struct stat st{};
  const bool there = ::lstat(target_.c_str(), &st) == 0;
  bool link = there && S_ISLNK(st.st_mode);
  if (link && !run) {
    // A link keeps pointing where it did: the file it leads to gets the new content. A run's
    // output replaces the link itself and never writes into a file elsewhere that the link
    // leads to.
    if (char* real = ::realpath(target_.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
    link = ::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  } else if (there && run && !link && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    // A FIFO, a device or a socket under a run's name is the person's: never replaced.
    Raise(err::PathFileAccess,
          ErrorText(err::PathFileAccess) + ": " + asGiven_ + " (it is no regular file)");
  }
  // A link left standing here (one leading nowhere, or under a run's exact name) is replaced by
  // the new file, which then has the rights of a new one. A run's output never reads through a
  // link under its name: what it leads to is the person's, and the new file starts afresh.
  bool exists = there && !link;
  if (link && !run) exists = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (exists && !link && S_ISDIR(st.st_mode)) {
    Raise(err::PathFileAccess,
          ErrorText(err::PathFileAccess) + ": " + asGiven_ + " (a folder has its name)");
  }
  if (exists && !link && ::access(target_.c_str(), W_OK) != 0) {
    RaiseFileError(err::PermissionDenied, asGiven_);
  }
  const std::string folder = FolderOf(target_);

  // A hidden name of its own in the same folder (so the rename cannot cross file systems),
  // which a later process can tell for one of this program's, and whose.
  RemoveOrphanedTemporariesOnce(folder);
  temp_ = TemporaryTemplate(folder, LeafOf(target_));
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int e = errno;
    temp_.clear();
    // The folder is not there (or is no folder): the target's path is not found.
    if (e == ENOENT || e == ENOTDIR) RaiseFileError(err::PathNotFound, asGiven_);
    if (IsFull(e)) RaiseFileError(err::DiskFull, asGiven_);
    RaiseFileError(e == EACCES || e == EPERM || e == EROFS ? err::PermissionDenied
                                                           : err::PathFileAccess,
                   asGiven_);
  }
  ::fchmod(fd_, exists && !link ? (st.st_mode & 07777) : NewFileMode());

  if (keepContent && exists) {
    const int in = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
      Discard();
      RaiseFileError(err::PermissionDenied, asGiven_);
    }
    char chunk[kBufferSize];
    int error = 0;
    for (;;) {
      const ssize_t got = ::read(in, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error = errno;
      if (got <= 0) break;
      if (!WriteAll(fd_, chunk, static_cast<std::size_t>(got), error)) break;
      if (digest_) digest_->Add(std::string_view(chunk, static_cast<std::size_t>(got)));
      written_ += got;
    }
    ::close(in);
    if (error != 0) Fail(error);
  }
}

Replacement::~Replacement() { Discard(); }

void Replacement::Append(std::string_view bytes) {
  if (failed_) RaiseFileError(failed_, asGiven_);
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

int Replacement::Descriptor() {
  Flush();
  digest_.reset();
  return fd_;
}

std::string Replacement::Content() {
  Flush();
  std::string bytes(static_cast<std::size_t>(written_), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseFileError(err::DeviceIO, asGiven_);
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

void Replacement::Flush() {
  if (failed_) RaiseFileError(failed_, asGiven_);
  if (buffer_.empty()) return;
  int error = 0;
  if (!WriteAll(fd_, buffer_.data(), buffer_.size(), error)) Fail(error);
  if (digest_) digest_->Add(buffer_);
  written_ += static_cast<long long>(buffer_.size());
  buffer_.clear();
}

void Replacement::Commit() {
  if (!failed_ && temp_.empty()) return;  // committed already
  Flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  // The bytes' digest, taken once: named before the file is put in place, kept after.
  const std::optional<std::uint64_t> digest =
      digest_ ? std::optional<std::uint64_t>(digest_->Value()) : std::nullopt;
  if (digest) detail::AboutToPlace(target_, *digest, written_);
  detail::AboutToChangeFiles();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
  if (digest) {
    detail::RememberWrite(target_, *digest, written_);
    detail::Placed(target_);
  }
}

void Replacement::Discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

void Replacement::Fail(int errnoValue) {
  Discard();
  failed_ = ErrorFor(errnoValue);
  RaiseFileError(failed_, asGiven_);
}

}  // namespace vb
