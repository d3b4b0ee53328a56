#include "platform/files/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"

namespace vb {

RecordFile::RecordFile(std::string_view path, Long recordLength)
    : path_(ResolvePath(path)), recordLength_(recordLength) {
  if (recordLength < 1) RaiseFileError(err::BadRecordLength, path);
  struct stat st{};
  if (::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    RaiseFileError(err::PathFileAccess, path);
  }
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  writable_ = fd_ >= 0;
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd_ < 0) {
    RaiseFileError(errno == ENOENT ? err::PathNotFound : err::PathFileAccess, path);
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

Long RecordFile::Length() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) RaiseFileError(err::DeviceIO, path_);
  return static_cast<Long>(st.st_size);
}

Long RecordFile::RecordCount() const { return Length() / recordLength_; }

std::string RecordFile::GetBytes(Long n) {
  if (n < 1) RaiseFileError(err::BadRecordNumber, path_);
  std::string bytes(static_cast<std::size_t>(recordLength_), '\0');
  off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                          offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseFileError(err::DeviceIO, path_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  atEnd_ = done < bytes.size();
  return bytes;
}

void RecordFile::PutBytes(Long n, std::string_view bytes) {
  if (n < 1) RaiseFileError(err::BadRecordNumber, path_);
  if (bytes.size() > static_cast<std::size_t>(recordLength_)) {
    RaiseFileError(err::BadRecordLength, path_);
  }
  if (!writable_) RaiseFileError(err::PermissionDenied, path_);
  std::string record(bytes);
  record.resize(static_cast<std::size_t>(recordLength_), '\0');
  off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done,
                           offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) RaiseFileError(err::DeviceIO, path_);
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::CheckFits(std::size_t size) const {
  if (size > static_cast<std::size_t>(recordLength_)) RaiseFileError(err::BadRecordLength, path_);
}

}  // namespace vb
