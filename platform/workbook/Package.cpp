#include "platform/workbook/Package.h"

#include <unistd.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"
#include "platform/files/TextFile.h"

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
  // The package is made in a scratch file, then its bytes replace the target in one step.
  std::string scratch = (std::filesystem::temp_directory_path() / "lunor_zip_XXXXXX").string();
  const int fd = ::mkstemp(scratch.data());
  if (fd < 0) RaiseFileError(err::DeviceIO, path);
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

  Replacement replacement(path, path, false);
  replacement.Append(ReadAllText(scratch));
  replacement.Commit();
}

}  // namespace vb::xl
