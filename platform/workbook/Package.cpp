#include "platform/workbook/Package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"
#include "platform/files/TextFile.h"

namespace vb::xl {

namespace {

// What the program reads of a workbook is bounded, so that a small file that inflates to a huge
// one (a few hundred kilobytes can hold gigabytes of repeated text) is refused while it is being
// read rather than after it has filled the memory. A part list of the whole catalogue on every
// sheet is a few megabytes; these limits lie far above that. A worksheet costs several times
// its size again once parsed, so the part limit is what bounds a run's memory.
constexpr std::size_t kMaxPartBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxPackageBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxParts = 10000;
constexpr unsigned kReadStep = 1u << 16;

[[noreturn]] void RaiseTooLarge(const std::string& path, const std::string& what) {
  Raise(kWorkbookError, "The workbook is too large to read (" + what + "): " + path);
}

std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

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

}  // namespace

void RaiseDamaged(const std::string& path, const std::string& what) {
  Raise(kWorkbookError, "The file is not a workbook or is damaged (" + what + "): " + path);
}

std::vector<PackagePart> ReadPackage(const std::string& path) {
  if (!FileExists(path)) RaiseFileError(err::FileNotFound, path);
  ZipReader zip(path);
  if (zip.get() == nullptr) RaiseDamaged(path, "no zip package");
  // The directory first: a package of too many parts, or whose parts say they hold more than
  // the limits, is refused before a byte of it is inflated.
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
    RaiseDamaged(path, "unreadable directory");
  }
  if (global.number_entry > kMaxParts) {
    RaiseTooLarge(path, "more than " + std::to_string(kMaxParts) + " parts");
  }
  unsigned long long claimed = 0;
  std::size_t entries = 0;
  for (int rc = unzGoToFirstFile(zip.get()); rc != UNZ_END_OF_LIST_OF_FILE;
       rc = unzGoToNextFile(zip.get())) {
    if (rc != UNZ_OK) RaiseDamaged(path, "unreadable directory");
    if (++entries > kMaxParts) {
      RaiseTooLarge(path, "more than " + std::to_string(kMaxParts) + " parts");
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      RaiseDamaged(path, "unreadable part");
    }
    if (info.uncompressed_size > kMaxPartBytes) {
      RaiseTooLarge(path, "a part holds more than " + Megabytes(kMaxPartBytes));
    }
    claimed += info.uncompressed_size;
    if (claimed > kMaxPackageBytes) {
      RaiseTooLarge(path, "its parts hold more than " + Megabytes(kMaxPackageBytes));
    }
  }

  std::vector<PackagePart> parts;
  parts.reserve(entries);
  std::size_t total = 0;
  std::vector<char> chunk(kReadStep);
  for (int rc = unzGoToFirstFile(zip.get()); rc != UNZ_END_OF_LIST_OF_FILE;
       rc = unzGoToNextFile(zip.get())) {
    if (rc != UNZ_OK) RaiseDamaged(path, "unreadable directory");
    if (parts.size() >= kMaxParts) {
      RaiseTooLarge(path, "more than " + std::to_string(kMaxParts) + " parts");
    }
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      RaiseDamaged(path, "unreadable part");
    }
    PackagePart part;
    part.name = name;
    part.time = {info.tmu_date.tm_sec, info.tmu_date.tm_min, info.tmu_date.tm_hour,
                 info.tmu_date.tm_mday, info.tmu_date.tm_mon, info.tmu_date.tm_year};
    // The sizes the directory states are only claims: the part is read as it inflates, in
    // steps, and refused as soon as it or the whole package passes its limit. Room is made for
    // what the part claims (within the limits), so an honest part takes no more than its size.
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK) RaiseDamaged(path, part.name);
    part.bytes.reserve(static_cast<std::size_t>(std::min<unsigned long long>(
        info.uncompressed_size, std::min(kMaxPartBytes, kMaxPackageBytes - total))));
    for (;;) {
      const int got = unzReadCurrentFile(zip.get(), chunk.data(), kReadStep);
      if (got < 0) RaiseDamaged(path, part.name);
      part.bytes.append(chunk.data(), static_cast<std::size_t>(got));
      if (part.bytes.size() > kMaxPartBytes) {
        RaiseTooLarge(path, part.name + " holds more than " + Megabytes(kMaxPartBytes));
      }
      if (total + part.bytes.size() > kMaxPackageBytes) {
        RaiseTooLarge(path, "its parts hold more than " + Megabytes(kMaxPackageBytes));
      }
      if (got == 0) break;
    }
    // Closing checks the part's checksum once it has been read to its end.
    if (unzCloseCurrentFile(zip.get()) != UNZ_OK ||
        info.uncompressed_size != part.bytes.size()) {
      RaiseDamaged(path, part.name);
    }
    total += part.bytes.size();
    parts.push_back(std::move(part));
  }
  if (parts.empty()) RaiseDamaged(path, "empty package");
  return parts;
}

void WritePackage(const OutputPath& target, const std::vector<PackagePart>& parts) {
  // The package is made in a scratch file beside the target (one of the program's
  // temporaries, which a later process removes should this one be killed meanwhile), then its
  // bytes replace the target in one step.
  const std::string& path = target.Text();
  std::string folder = target.Folder().System();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) folder = ".";
  struct stat st{};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    RaiseFileError(err::PathNotFound, path);
  }
  RemoveOrphanedTemporariesOnce(folder);
  std::string scratch = TemporaryTemplate(folder, target.Name() + "-zip");
  const int fd = ::mkstemp(scratch.data());
  if (fd < 0) {
    const int e = errno;
    RaiseFileError(e == ENOSPC || e == EDQUOT   ? err::DiskFull
                   : e == EACCES || e == EPERM || e == EROFS ? err::PermissionDenied
                                                             : err::PathFileAccess,
                   path);
  }
  ::close(fd);
  struct Remove {
    std::string path;
    ~Remove() { std::remove(path.c_str()); }
  } remove{scratch};

  zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) RaiseFileError(err::DeviceIO, path);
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
  if (zipClose(zip, nullptr) != ZIP_OK || !ok) RaiseFileError(err::DeviceIO, path);

  Replacement replacement(target, false);
  replacement.Append(ReadAllText(ProgramText(scratch)));
  replacement.Commit();
}

}  // namespace vb::xl
