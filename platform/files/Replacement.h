#pragma once
// Every file the program writes is written beside its target and takes the target's place
// only when it is complete: a full disk, a failed write or an error half-way leaves the target
// as it was (or absent), never half-written. Open ... For Output and For Append, record writes
// and WriteAllText all go through this.
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/ExactNames.h"

namespace vb {

// The program's temporary files are hidden and carry the number of the process that made them:
// ".<name>~lunor<process>~XXXXXX", a work file perhaps with an extension after it. A process
// ended without warning (killed, or the machine stopped) cannot remove its own; the next
// process that writes into the folder removes those whose process no longer runs, and nothing
// else.
//
// The template of a new temporary in `folder` (ending in "XXXXXX", then `extension`) for a
// file named `name`, made by this process.
std::string TemporaryTemplate(std::string_view folder, std::string_view name,
                              std::string_view extension = "");
// Whether a file name (without its folder) is one of the program's temporaries; `process` gets
// the number of the process that made it.
bool IsTemporaryName(std::string_view leaf, long& process);
// Removes the temporaries in `folder` (not below it) whose process no longer runs; returns
// how many went. Files that cannot be removed stay; nothing is raised.
int RemoveOrphanedTemporaries(const std::string& folder);
// The same, the first time this process writes into the folder (later calls do nothing).
void RemoveOrphanedTemporariesOnce(const std::string& folder);

class Replacement {
public:
  // Starts the new content of `target` (exactly as named, every folder too): a temporary file in
  // the target's folder, empty, or holding the target's present content when `keepContent` is
  // set. Raises PathNotFound when the folder is missing, PathFileAccess when the target is a
  // folder or the folder takes no new file, PermissionDenied when the target may not be written.
  Replacement(const OutputPath& target, bool keepContent);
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
  // The new content so far, as it will stand under the target's name (read back from the
  // temporary file once what is buffered is written). A failed read raises DeviceIO.
  std::string Content();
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
  // The digest of the bytes written so far, while every byte went through Append or the copy
  // (a write at an offset through Descriptor loses it); a run's output records it at Commit.
  // Only a run's writes (ExactOutputNames) keep one.
  std::unique_ptr<ContentDigest> digest_;
  int fd_ = -1;
  int failed_ = 0;  // the error number once a write failed
};

}  // namespace vb
