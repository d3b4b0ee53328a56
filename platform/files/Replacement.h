#pragma once
// Every file the program writes is written beside its target and takes the target's place
// only when it is complete: a full disk, a failed write or an error half-way leaves the target
// as it was (or absent), never half-written. Open ... For Output and For Append, record writes
// and WriteAllText all go through this.
#include <string>
#include <string_view>

namespace vb {

class Replacement {
public:
  // Starts the new content of `target` (an already resolved path; `asGiven` names it in error
  // texts): a temporary file in the target's folder, empty, or holding the target's present
  // content when `keepContent` is set. Raises PathNotFound when the folder is missing,
  // PathFileAccess when the target is a folder or the folder takes no new file, PermissionDenied
  // when the target may not be written.
  Replacement(std::string target, std::string_view asGiven, bool keepContent);
  // A replacement neither committed nor discarded is discarded.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  const std::string& Target() const { return target_; }
  // Appends bytes (buffered). A failed write raises DiskFull or DeviceIO naming the target,
  // and the replacement is then failed.
  void Append(std::string_view bytes);
  // The temporary file's descriptor with everything appended so far in it, for reading and
  // writing at offsets.
  int Descriptor();
  // The bytes in the new content so far.
  long long Size() const { return written_ + static_cast<long long>(buffer_.size()); }
  bool Failed() const { return failed_ != 0; }

  // Writes what is buffered, closes the file (both checked) and puts it in the target's place.
  // On any failure the temporary file is removed, the target stays as it was, and DiskFull or
  // DeviceIO is raised naming the target. A failed replacement raises its error again.
  void Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard() noexcept;

private:
  void Flush();
  [[noreturn]] void Fail(int errnoValue);

  std::string target_;
  std::string asGiven_;
  std::string temp_;
  std::string buffer_;
  long long written_ = 0;
  int fd_ = -1;
  int failed_ = 0;  // the error number once a write failed
};

}  // namespace vb
