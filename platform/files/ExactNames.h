#pragma once
// The outputs of a run under their exact names (OutputPath: every component as given). Files the
// program reads of its own supplied data are found whatever their letter case; the files a run
// writes, keeps or removes are its own only under the exact name it gives them, so that a file
// of another spelling, a link or a folder under that name stays the person's. What a run needs
// for that: what stands under an exact name without reading it (a regular file and the system's
// stamp of it, a link, a folder, or another spelling of it beside it), the digest of a file's
// bytes, and a removal that takes nothing but the very file a run left there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/OutputPath.h"

namespace vb {

// While one of these lives, the program's writes are a run's: a link standing under an
// output's name is replaced by the new file rather than written through (outside a run a link
// keeps pointing where it did), and the digest of every file put in place is kept for the run's
// record of what it wrote (DigestOfWrite). Outside a run no digest is computed. Nested uses are
// counted.
class ExactOutputNames {
public:
  ExactOutputNames();
  ~ExactOutputNames();
  ExactOutputNames(const ExactOutputNames&) = delete;
  ExactOutputNames& operator=(const ExactOutputNames&) = delete;
};
bool OutputNamesExact();

// What tells, without reading it, that a file is most likely still the one found before: the
// system's device and file numbers, its size, and its times of last change of content and of
// its entry. It may spare reading a file's bytes, never decide that a file changed: a folder
// copied, moved or restored, or a file touched, gets new stamps and keeps its bytes.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds since 1970
  std::int64_t changed = 0;   // nanoseconds since 1970
  bool operator==(const FileStamp&) const = default;
};

enum class EntryKind { None, File, Link, Folder, Other };

// What stands under exactly `path`, the last name not followed when it is a link.
struct ExactEntry {
  EntryKind kind = EntryKind::None;
  FileStamp stamp;          // of a regular file
  std::string realFolder;   // the folder's path as the system resolves it (links followed),
                            // "" when the folder is not there or was not looked for
  std::string otherSpelling;  // with nothing under the exact name: the name of an entry of the
                              // folder that differs from it in letter case alone, "" for none
};
// `realFolder` false: the folder's real place is not looked for (it stays "").
ExactEntry LookExact(const OutputPath& path, bool realFolder = true);

// The folder's path with every link followed ("" when it is not there).
std::string RealFolder(const OutputPath& folder);

// Whether anything stands under exactly `path` (a file, a link, even one leading nowhere, a
// folder).
bool ExactNameTaken(const OutputPath& path);

// Whether a folder, or a link leading to one, stands under exactly `path`.
bool ExactNameIsFolder(const OutputPath& path);

// A digest of a file's bytes that tells a changed file from the one written (not a secret, only
// told apart): fed as the bytes are written, or read back from a file.
class ContentDigest {
public:
  ContentDigest();
  ~ContentDigest();
  ContentDigest(const ContentDigest&) = delete;
  ContentDigest& operator=(const ContentDigest&) = delete;
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

private:
  void* state_;  // the hash library's streaming state
};
// The digest of a whole text at once.
std::uint64_t DigestOf(std::string_view bytes);
// The digest of the regular file at exactly `path` (a link is not followed); none when it cannot
// be read.
std::optional<std::uint64_t> DigestOfFile(const OutputPath& path);
// What the last write under ExactOutputNames put at `path`: the digest of its bytes and their
// count, taken once (none when no such write kept them).
struct WriteKept {
  std::uint64_t digest = 0;
  std::int64_t size = 0;
};
std::optional<WriteKept> TakeWrite(const OutputPath& path);
// The digest of what the last write under ExactOutputNames put at `path` (taken once), read back
// from the file when that write did not keep it.
std::optional<std::uint64_t> DigestOfWrite(const OutputPath& path);
namespace detail {
// A write under ExactOutputNames put these bytes (their digest and count) at the system path
// `target`.
void RememberWrite(const std::string& target, std::uint64_t digest, std::int64_t size);
// A write under ExactOutputNames is about to put these bytes at the system path `target` (the
// file beside it is whole), and then has put them there: what a run keeps of its files can name
// a file before it stands under its name, so that a kill between the two leaves no file of the
// run unknown to it.
void AboutToPlace(const std::string& target, std::uint64_t digest, std::int64_t size);
void Placed(const std::string& target);
}  // namespace detail
// Who is told of those two moments (nullptr: nobody); one at a time.
using PlacingHook = void (*)(const std::string& target, const std::uint64_t* digest,
                             std::int64_t size);
void SetPlacingHook(PlacingHook hook);

// For the tests of a process killed at any change it makes to the files on disk: from the call
// on, the process kills itself (as a person's kill would: no handler, no clean-up) just before
// its `n`th change (a file renamed into place, a second name made for a file, a file removed, a
// line added to a record kept open for adding; 0: never), as a kill injected at that system call
// would. The files it writes beside their names are none: nothing reads them.
void KillBeforeFileChange(long n);
// The changes counted since the last KillBeforeFileChange.
long FileChangesCounted();
namespace detail {
// The program is about to change a file on disk (see KillBeforeFileChange).
void AboutToChangeFiles();
}  // namespace detail

// Removes the regular file at exactly `path` when it still holds the bytes a run wrote (`size`
// and `digest`) in the folder `realFolder` (as RealFolder gave it then; "" for any); the bytes
// are read only when all else agrees. False, with `why` ("it was changed since", "it is a link", ...), when it
// is not that file, or when the system refuses (its answer).
bool RemoveIfStill(const OutputPath& path, std::int64_t size, std::uint64_t digest,
                   const std::string& realFolder, std::string& why);

// Removes the regular file at exactly `path` (a work file or a second name the program made);
// a link or folder there is left. False when nothing was removed.
bool RemoveExact(const OutputPath& path);

}  // namespace vb
