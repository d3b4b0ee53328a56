#include "platform/files/Replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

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

}  // namespace

Replacement::Replacement(std::string target, std::string_view asGiven, bool keepContent)
    : target_(std::move(target)), asGiven_(asGiven) {
  RequireNameLengths(target_, asGiven);
  struct stat st{};
  // A link keeps pointing where it did: the file it leads to gets the new content.
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(target_.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) RaiseFileError(err::PathFileAccess, asGiven);
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    RaiseFileError(err::PermissionDenied, asGiven);
  }
  const std::string folder = FolderOf(target_);
  struct stat fst{};
  if (::stat(folder.c_str(), &fst) != 0 || !S_ISDIR(fst.st_mode)) {
    RaiseFileError(err::PathNotFound, asGiven);
  }

  // A hidden name of its own in the same folder (so the rename cannot cross file systems),
  // short enough for any target name.
  std::string leaf = LeafOf(target_).substr(0, 32);
  temp_ = (folder == "/" ? "" : folder) + "/." + leaf + ".XXXXXX";
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int e = errno;
    temp_.clear();
    if (IsFull(e)) RaiseFileError(err::DiskFull, asGiven);
    RaiseFileError(e == EACCES || e == EPERM || e == EROFS ? err::PermissionDenied
                                                           : err::PathFileAccess,
                   asGiven);
  }
  ::fchmod(fd_, exists ? (st.st_mode & 07777) : NewFileMode());

  if (keepContent && exists) {
    const int in = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
      Discard();
      RaiseFileError(err::PermissionDenied, asGiven);
    }
    char chunk[kBufferSize];
    int error = 0;
    for (;;) {
      const ssize_t got = ::read(in, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error = errno;
      if (got <= 0) break;
      if (!WriteAll(fd_, chunk, static_cast<std::size_t>(got), error)) break;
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
  return fd_;
}

void Replacement::Flush() {
  if (failed_) RaiseFileError(failed_, asGiven_);
  if (buffer_.empty()) return;
  int error = 0;
  if (!WriteAll(fd_, buffer_.data(), buffer_.size(), error)) Fail(error);
  written_ += static_cast<long long>(buffer_.size());
  buffer_.clear();
}

void Replacement::Commit() {
  if (!failed_ && temp_.empty()) return;  // committed already
  Flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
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
