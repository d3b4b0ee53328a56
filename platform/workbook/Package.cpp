#include "platform/workbook/Package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"

namespace vb::xl {

namespace {

// A part larger than this is not a worksheet anyone wrote by hand: the file is taken as damaged.
constexpr unsigned long long kMaxPartSize = 512ull << 20;

class ZipReader {
public:
  explicit ZipReader(const std::string& path) : z_(unzOpen64(path.c_str())) {}
  ~ZipReader() {
    if (z_ != nullptr) unzClose(z_);
  }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  unzFile get() const { return z_; }

private:
  unzFile z_;
};

// A temporary file beside the target, removed again unless it was put in the target's place.
class TempBeside {
public:
  explicit TempBeside(const std::string& target) {
    const std::filesystem::path t(target);
    std::string pattern = (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) RaiseFor(errno, target);
    ::close(fd);
    path_ = pattern;
  }
  ~TempBeside() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TempBeside(const TempBeside&) = delete;
  TempBeside& operator=(const TempBeside&) = delete;
  const std::string& path() const { return path_; }
  // Makes the written file durable and puts it in the target's place.
  void Replace(const std::string& target) {
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &existing) == 0) {
      mode = existing.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
      const int e = errno;
      if (fd >= 0) ::close(fd);
      RaiseFor(e, target);
    }
    ::close(fd);
    if (std::rename(path_.c_str(), target.c_str()) != 0) RaiseFor(errno, target);
    path_.clear();
  }

  [[noreturn]] static void RaiseFor(int e, const std::string& target) {
    const int number = e == ENOENT || e == ENOTDIR ? err::PathNotFound
                       : e == EACCES || e == EPERM || e == EROFS ? err::PermissionDenied
                                                                 : err::DeviceIO;
    RaiseFileError(number, target);
  }

private:
  std::string path_;
};

}  // namespace

void RaiseDamaged(const std::string& path, const std::string& what) {
  Raise(kWorkbookError, "The file is not a workbook or is damaged (" + what + "): " + path);
}

std::vector<PackagePart> ReadPackage(const std::string& path) {
  if (!FileExists(path)) RaiseFileError(err::FileNotFound, path);
  ZipReader zip(path);
  if (zip.get() == nullptr) RaiseDamaged(path, "no zip package");
  std::vector<PackagePart> parts;
  for (int rc = unzGoToFirstFile(zip.get()); rc != UNZ_END_OF_LIST_OF_FILE;
       rc = unzGoToNextFile(zip.get())) {
    if (rc != UNZ_OK) RaiseDamaged(path, "unreadable directory");
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        info.uncompressed_size > kMaxPartSize) {
      RaiseDamaged(path, "unreadable part");
    }
    PackagePart part;
    part.name = name;
    part.time = {info.tmu_date.tm_sec, info.tmu_date.tm_min, info.tmu_date.tm_hour,
                 info.tmu_date.tm_mday, info.tmu_date.tm_mon, info.tmu_date.tm_year};
    part.bytes.resize(info.uncompressed_size);
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK) RaiseDamaged(path, part.name);
    const int got = part.bytes.empty()
                        ? 0
                        : unzReadCurrentFile(zip.get(), part.bytes.data(),
                                             static_cast<unsigned>(part.bytes.size()));
    // Closing checks the part's checksum once it has been read to its end.
    if (unzCloseCurrentFile(zip.get()) != UNZ_OK ||
        got != static_cast<int>(part.bytes.size())) {
      RaiseDamaged(path, part.name);
    }
    parts.push_back(std::move(part));
  }
  if (parts.empty()) RaiseDamaged(path, "empty package");
  return parts;
}

void WritePackage(const std::string& path, const std::vector<PackagePart>& parts) {
  TempBeside temp(path);
  zipFile zip = zipOpen64(temp.path().c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) TempBeside::RaiseFor(errno, path);
  bool ok = true;
  for (const PackagePart& part : parts) {
    zip_fileinfo info{};
    info.tmz_date.tm_sec = part.time[0];
    info.tmz_date.tm_min = part.time[1];
    info.tmz_date.tm_hour = part.time[2];
    info.tmz_date.tm_mday = part.time[3] == 0 ? 1 : part.time[3];
    info.tmz_date.tm_mon = part.time[4];
    info.tmz_date.tm_year = part.time[5] < 1980 ? 1980 : part.time[5];
    ok = zipOpenNewFileInZip64(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                               part.bytes.size() >= 0xFFFFFFFFull) == ZIP_OK &&
         zipWriteInFileInZip(zip, part.bytes.data(), static_cast<unsigned>(part.bytes.size())) ==
             ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
    if (!ok) break;
  }
  const int errorAtWrite = errno;
  if (zipClose(zip, nullptr) != ZIP_OK || !ok) TempBeside::RaiseFor(errorAtWrite, path);
  temp.Replace(path);
}

}  // namespace vb::xl
