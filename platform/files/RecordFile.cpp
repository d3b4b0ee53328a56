/*
 * Reads and writes fixed-length records by number, with reads and writes taking separate routes.
 * Until the first write, reads are served from the whole file held in memory. The first PutBytes
 * starts a Replacement holding a copy of the file, and from then on both reads and writes go to
 * that copy's descriptor. Commit puts the copy in the file's place, reopens the file and drops the
 * bytes in memory, so the next read loads the new content.
 */
#include "platform/files/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"

namespace vb {
namespace {

int WriteError(int e) {
  return e == ENOSPC || e == EDQUOT || e == EFBIG ? err::DiskFull : err::DeviceIO;
}

bool FolderOfExists(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;
  struct stat st{};
  // For a file directly under the root the part before the slash is empty, so "/" is named
  // outright.
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

RecordFile::RecordFile(std::string_view path, Long recordLength)
    : path_(ResolvePath(path)), name_(ProgramText(path_)), recordLength_(recordLength) {
  if (recordLength < 1) RaiseFileError(err::BadRecordLength, path);
  RequireNameLengths(path_, path);
  struct stat st{};
  if (::stat(path_.c_str(), &st) != 0) {
    // Nothing to read yet; the first Put creates the file.
    if (!FolderOfExists(path_)) RaiseFileError(err::PathNotFound, path);
    // No descriptor is opened here, so fd_ stays -1 and reads find an empty file until a Put.
    writable_ = true;
    return;
  }
  if (S_ISDIR(st.st_mode)) RaiseFileError(err::PathFileAccess, path);
  // Read-only is enough, since writes never go through fd_.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    RaiseFileError(errno == EACCES ? err::PermissionDenied : err::PathFileAccess, path);
  }
  writable_ = ::access(path_.c_str(), W_OK) == 0;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

int RecordFile::ReadDescriptor() { return changes_ ? changes_->Descriptor() : fd_; }

Long RecordFile::Length() const {
  if (!changes_ && contentRead_) return static_cast<Long>(contentSize_);
  const int fd = changes_ ? changes_->Descriptor() : fd_;
  if (fd < 0) return 0;
  struct stat st{};
  if (::fstat(fd, &st) != 0) RaiseFileError(err::DeviceIO, name_);
  return static_cast<Long>(st.st_size);
}

// Integer division leaves out a partial last record: 25 bytes with records of 10 give 2.
Long RecordFile::RecordCount() const { return Length() / recordLength_; }

std::string_view RecordFile::Content() {
  if (contentRead_) return {content_.get(), contentSize_};
  struct stat st{};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    content_.reset(new char[size]);  // filled by the reads, not first with zeros
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got =
          ::pread(fd_, content_.get() + done, size - done, static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) RaiseFileError(err::DeviceIO, name_);
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    // Counts the bytes really read, fewer than fstat gave if the file shrank meanwhile.
    contentSize_ = done;
  }
  contentRead_ = true;
  return {content_.get(), contentSize_};
}

const char* RecordFile::WholeRecord(Long n) {
  if (n < 1 || changes_) return nullptr;
  const std::string_view content = Content();
  const std::size_t length = static_cast<std::size_t>(recordLength_);
  const std::size_t offset = static_cast<std::size_t>(n - 1) * length;
  // Testing the offset first keeps the unsigned subtraction from wrapping round.
  if (offset > content.size() || content.size() - offset < length) return nullptr;
  atEnd_ = false;
  return content.data() + offset;
}

// A partly present record keeps its bytes and ends in zeros: with 25 bytes and records of 10,
// record 3 starts at offset 20, gets 5 bytes and sets atEnd_.
std::string RecordFile::GetBytes(Long n) {
  if (n < 1) RaiseFileError(err::BadRecordNumber, name_);
  std::string bytes(static_cast<std::size_t>(recordLength_), '\0');
  if (!changes_) {
    const std::string_view content = Content();
    const std::size_t offset = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(recordLength_);
    const std::size_t got = offset < content.size() ? std::min(bytes.size(), content.size() - offset) : 0;
    if (got > 0) std::copy_n(content.data() + offset, got, bytes.data());
    atEnd_ = got < bytes.size();
    return bytes;
  }
  const int fd = ReadDescriptor();
  off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  std::size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                          offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseFileError(err::DeviceIO, name_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  atEnd_ = done < bytes.size();
  return bytes;
}

void RecordFile::PutBytes(Long n, std::string_view bytes) {
  if (n < 1) RaiseFileError(err::BadRecordNumber, name_);
  if (bytes.size() > static_cast<std::size_t>(recordLength_)) {
    RaiseFileError(err::BadRecordLength, name_);
  }
  if (!writable_) RaiseFileError(err::PermissionDenied, name_);
  // The very file found is changed (its name as it is on disk).
  if (!changes_) changes_ = std::make_unique<Replacement>(OutputPath(name_), true);
  std::string record(bytes);
  record.resize(static_cast<std::size_t>(recordLength_), '\0');
  const int fd = changes_->Descriptor();
  off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t put = ::pwrite(fd, record.data() + done, record.size() - done,
                           offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // The error number is saved before the reset, whose close and unlink may change errno. A
      // write of 0 bytes counts as a full disk, which also ends the loop.
      const int e = put < 0 ? errno : ENOSPC;
      changes_.reset();  // the file stays as it was
      RaiseFileError(WriteError(e), name_);
    }
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::Commit() {
  if (!changes_) return;
  // Taken out of the member first: if the Commit below raises, the copy is discarded and reads go
  // back to the old descriptor and bytes.
  std::unique_ptr<Replacement> changes = std::move(changes_);
  changes->Commit();
  // The old descriptor still refers to the file that was replaced, so the path is opened afresh.
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  content_.reset();
  contentSize_ = 0;
  contentRead_ = false;
}

void RecordFile::CheckFits(std::size_t size) const {
  if (size > static_cast<std::size_t>(recordLength_)) RaiseFileError(err::BadRecordLength, name_);
}

}  // namespace vb
