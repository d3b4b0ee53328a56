#pragma once
// What the batch runs wrote, kept by each mode in a record of its own beside its logs of earlier
// files ("CKTs/Touchstone/Touchstone_Written.Dat"): for each file a run wrote,
// its folder and exact name, what the run wrote it for (the style walked, or a Cadence file's
// library), the condition its model was made at, and what tells that the file is still exactly
// the one the run left (the system's stamp of it, the digest of its bytes, its folder's real
// place). A later run of the same mode (from either source) removes a file it does not make again only
// when this record names it and it is still that very file; everything else under its names is
// the person's, left alone and named. The record is read as outside input: an entry that cannot
// be read is left out and named by its line, and nothing in it stops a run.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "batch/RunConditions.h"
#include "platform/files/ExactNames.h"

namespace lunor {

struct WrittenFile {
  std::string folder;  // the folder as the run named it, "/" separated, with its separator
  std::string name;    // the exact name
  std::string group;   // what the run wrote it for
  RunCondition condition;
  vb::FileStamp stamp;
  std::uint64_t digest = 0;
  std::string realFolder;  // the folder's place as the system resolved it then
  std::string Path() const { return folder + name; }
};

// The record of a mode: read when made, changed by the run, written back whole
// (beside its place, then renamed) by Save.
class WrittenRecord {
public:
  WrittenRecord() = default;
  explicit WrittenRecord(std::string path);

  const std::string& Path() const { return path_; }
  // The run wrote the file at `path` (just now: its stamp and digest are taken here) for
  // `group`, at `condition`. An entry of the same folder and name is replaced.
  void Wrote(const std::string& path, const std::string& group, const RunCondition& condition);
  // The entry of exactly this folder and name, nullptr for none.
  const WrittenFile* Find(const std::string& path) const;
  void Forget(const std::string& path);
  std::vector<const WrittenFile*> Entries() const;

  // Writes the record when it was changed (a record that could not be read whole is first kept
  // under a dated name beside it); false with `why` when it cannot be written.
  bool Save(std::string& why);
  // What the reading left out ("line 3: ..."), or why the record could not be read, for the
  // run's message, and the dated copy Save kept of such a record; "" when it was read whole or
  // is not there.
  std::string Problems() const;

private:
  std::string path_;
  std::map<std::string, WrittenFile> files_;  // by folder and name
  std::map<std::string, std::string> realFolders_;  // of the folders written to by this run
  bool changed_ = false;
  std::string readFailure_;
  std::vector<std::string> dropped_;
  std::string keptAs_;  // the dated copy of a record that could not be read whole
};

// The normalized key of a path: "/" separated, exact.
std::string WrittenKey(const std::string& path);

// The record of the mode whose log of earlier files (of either source) is `earlierFilesLog`:
// "CKTs/Touchstone/Touchstone_Seed_Earlier_Files.TXT" gives "CKTs/Touchstone/Touchstone_Written.Dat".
std::string WrittenRecordPath(const std::string& earlierFilesLog);

}  // namespace lunor
