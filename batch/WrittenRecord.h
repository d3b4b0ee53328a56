#pragma once
// What the batch runs wrote, kept by each mode in a record of its own beside its logs of earlier
// files ("CKTs/Touchstone/Touchstone_Written.Dat"): for each file a run wrote, its folder and
// exact name (relative to the program folder, so that a program folder copied, moved or restored
// keeps its files the program's), what the run wrote it for (the style walked, or a Cadence
// file's library), the condition its model was made at, and what proves that the file is still
// exactly the one the run left: its size and the digest of its bytes, and its folder's real place
// (relative to the program folder's). The system's stamps of a file prove nothing either way: a
// file touched, copied or restored gets new ones and keeps its bytes, and a change within one tick
// of the system's clock leaves them as they were.
//
// A later run of the same mode (from either source) removes a file it does not make again only
// when this record names it and it still holds those bytes; everything else under its names is
// the person's, left alone and named. Each file is recorded as it is written (a line added to the
// record at once), so a run killed anywhere leaves every file it wrote recorded; at the run's end
// the record is written anew, one line a file. The record is read as outside input: an entry that
// cannot be read is left out and named by its line, and nothing in it stops a run.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "batch/RunConditions.h"
#include "platform/files/ExactNames.h"

namespace lunor {

struct WrittenFile {
  std::string folder;  // "/" separated, with its separator: relative to the program folder
                       // when under it ("CKTs/Touchstone/Seed/"), else the whole path
  std::string name;    // the exact name
  std::string group;   // what the run wrote it for
  RunCondition condition;
  std::int64_t size = 0;
  std::uint64_t digest = 0;
  bool earlierDigest = false;  // recorded by an earlier version, with the digest it took then
  std::string realFolder;  // the folder's real place then, in the form of `folder`
  // The file's path now (under the program folder as it is now).
  std::string Path() const;
};

// How a file under a recorded name stands against its entry.
enum class Recorded {
  Same,           // the very bytes the run wrote, in the same real folder
  Changed,        // other bytes
  FolderMoved,    // its folder now leads elsewhere
};

// The record of a mode: read when made; each file written is added to it at once (Wrote), and the
// record is written anew, whole, by Save.
class WrittenRecord {
public:
  WrittenRecord() = default;
  explicit WrittenRecord(std::string path);
  WrittenRecord(WrittenRecord&&) noexcept;
  WrittenRecord& operator=(WrittenRecord&&) noexcept;
  ~WrittenRecord();

  const std::string& Path() const { return path_; }
  // The run wrote the file at `path` (just now: its size and digest are taken here) for
  // `group`, at `condition`; the entry is added to the record's file at once. An entry of the
  // same folder and name is replaced.
  void Wrote(const std::string& path, const std::string& group, const RunCondition& condition);
  // The run is about to put these bytes (their digest and count) at `path`, for `group`, at
  // `condition`: a line naming them is added to the record's file first, so that a kill before
  // Wrote leaves the file known. The next reading of the record takes such a line for the file
  // only when the file under its name holds exactly those bytes (it was put in place), and
  // forgets it otherwise (the earlier file, or none, stands there still).
  void Placing(const std::string& path, const std::string& group, const RunCondition& condition,
               std::uint64_t digest, std::int64_t size);
  // The entry of exactly this folder and name (a path under the program folder as it is now),
  // nullptr for none.
  const WrittenFile* Find(const std::string& path) const;
  void Forget(const std::string& path);
  std::vector<const WrittenFile*> Entries() const;

  // Whether the regular file `look` found at `path` is still the file of `entry`.
  Recorded Check(const WrittenFile& entry, const std::string& path,
                 const vb::ExactEntry& look) const;
  // Removes the file of `entry` at `path` when it is still that very file; false with `why`.
  bool RemoveIfStill(const WrittenFile& entry, const std::string& path, std::string& why) const;

  // Writes the record anew when it was changed (a record that could not be read whole is first
  // kept under a dated name beside it); false with `why` when it cannot be written.
  bool Save(std::string& why);
  // What the reading left out ("line 3: ..."), or why the record could not be read, for the
  // run's message, and the dated copy Save kept of such a record; "" when it was read whole or
  // is not there.
  std::string Problems() const;

private:
  // The record's file open for adding entries as they are written (-1: not yet, or it cannot be).
  bool BeginAdding();
  void Add(const WrittenFile& f, const char* kind);
  // The entry of `relative` ("CKTs/Touchstone/Seed/x.z1p") for bytes of `size` and `digest`.
  bool EntryFor(const std::string& key, const std::string& relative, WrittenFile& f);
  // Takes each line of a file about to be put in place that no later line confirmed for the
  // file, when that file stands under its name.
  void SettlePlacings(std::map<std::string, WrittenFile>& placings);
  void StopAdding();
  std::string RealFolderOf(const std::string& folder);
  // ProgramRelative of `key`, kept for the file named last (its placing line, then its entry).
  std::string RelativeOf(const std::string& key);

  std::string path_;
  std::map<std::string, WrittenFile> files_;  // by folder and name, as recorded
  std::map<std::string, std::string> realFolders_;  // of the folders written to by this run
  bool changed_ = false;
  std::string readFailure_;
  std::vector<std::string> dropped_;
  std::string keptAs_;  // the dated copy of a record that could not be read whole
  int adding_ = -1;     // the record's file, open for adding
  bool addingFailed_ = false;
  // The file added last: its key (under the program folder `app`), path as recorded, and the
  // items of its line.
  struct Named {
    std::string key, app, relative;
    WrittenFile entry;
    std::string items;  // "" none yet
  };
  Named named_;
};

// The normalized key of a path: "/" separated, exact.
std::string WrittenKey(const std::string& path);

// A path as the record keeps it: relative to the program folder when under it, else whole.
std::string ProgramRelative(const std::string& path);
// The program folder's real place (links followed).
std::string RealProgramFolder();

// The record a run's files are named in before they stand under their names (Placing), with
// what the run is writing for (the style walked) and its condition: set by a run as it begins,
// cleared (nullptrs) at its end.
void PlaceOwnFilesInto(WrittenRecord* record, const std::string* group,
                       const RunCondition* condition);
// While one lives, each file the program puts in place is a file of the run's own (a model
// file, a library, a Cadence file), named in the run's record just before it stands there:
// `group` what it is written for ("" the style walked).
class PlacingOwnFiles {
public:
  explicit PlacingOwnFiles(std::string group = "");
  ~PlacingOwnFiles();
  PlacingOwnFiles(const PlacingOwnFiles&) = delete;
  PlacingOwnFiles& operator=(const PlacingOwnFiles&) = delete;

private:
  std::string previous_;
};

// The moments of a file step around the file's coming into place.
enum class FileMoment {
  Named,     // its bytes named in the record, the file beside its name not yet renamed
  Placed,    // renamed into place, its record line not yet added
  Recorded,  // recorded: the step done
};
// A run's file steps, each done whole: a file written and recorded, or a file removed. For the
// tests of a run killed part-way (in a process of its own): from the call on, the process kills
// itself, as a person's kill would, right after its `step`th file step (0: never), or within
// that step at `moment`.
void KillRunAfterFileStep(long step, FileMoment moment = FileMoment::Recorded);
// Counts a file step done (see KillRunAfterFileStep).
void FileStepDone();

// The record of the mode whose log of earlier files (of either source) is `earlierFilesLog`:
// "CKTs/Touchstone/Touchstone_Seed_Earlier_Files.TXT" gives "CKTs/Touchstone/Touchstone_Written.Dat".
std::string WrittenRecordPath(const std::string& earlierFilesLog);

}  // namespace lunor
