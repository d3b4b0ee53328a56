#pragma once
// The outputs of a run under their exact names. Files the program reads are found whatever their
// letter case; the files a run writes, keeps or removes are its own only under the exact name it
// gives them, so that a file of another spelling, a link or a folder under that name stays the
// person's. What a run needs for that: the path of an exact name (its folders found as any path),
// what stands under it without reading it (a regular file and the system's stamp of it, a link, a
// folder, or another spelling of it beside it), and a removal that takes nothing but the very
// file a run left there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// The system's path of `path` with its folders found whatever their case (as ResolvePath) and its
// last name exactly as given.
std::string ResolveExactLeaf(std::string_view path);

// While one of these lives, a file opened For Output or For Append is the file of exactly the
// name given (its folders found whatever their case): a run writes under its own names, never into
// a file of another spelling. Nested uses are counted.
class ExactOutputNames {
public:
  ExactOutputNames();
  ~ExactOutputNames();
  ExactOutputNames(const ExactOutputNames&) = delete;
  ExactOutputNames& operator=(const ExactOutputNames&) = delete;
};
bool OutputNamesExact();

// What tells, without reading it, that a file is still the one found before: the system's device
// and file numbers, its size, and its times of last change of content and of its entry (the
// latter moves on any write, rename, new link or change of rights, and cannot be set back).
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
                            // "" when the folder is not there
  std::string otherSpelling;  // with nothing under the exact name: the name of an entry of the
                              // folder that differs from it in letter case alone, "" for none
};
// `realFolder` false: the folder's real place is not looked for (it stays "").
ExactEntry LookExact(std::string_view path, bool realFolder = true);

// Whether anything stands under exactly `path` (a file, a link, even one leading nowhere, a
// folder).
bool ExactNameTaken(std::string_view path);

// A digest of a file's bytes that tells a changed file from the one written (not a secret, only
// told apart): fed as the bytes are written, or read back from a file.
class ContentDigest {
public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

private:
  std::uint64_t h_ = 0x9E3779B97F4A7C15ULL;
  std::uint64_t length_ = 0;
  unsigned char tail_[8] = {};
  unsigned tailSize_ = 0;
};
// The digest of the regular file at exactly `path` (a link is not followed); none when it cannot
// be read.
std::optional<std::uint64_t> DigestOfFile(std::string_view path);
// The digest of what the last write under ExactOutputNames put at `path` (taken once), read back
// from the file when that write did not keep it.
std::optional<std::uint64_t> DigestOfWrite(std::string_view path);
namespace detail {
// A write under ExactOutputNames put these bytes (their digest) at the system path `target`.
void RememberWrite(const std::string& target, std::uint64_t digest);
}  // namespace detail

// Whether a folder, or a link leading to one, stands under exactly `path`.
bool ExactNameIsFolder(std::string_view path);

// Removes the regular file at exactly `path` when it is still the file of `stamp`, with the bytes
// of `digest`, in the folder `realFolder` (the bytes are read only when all else agrees); false, with `why` ("it was changed since", "it is a link", ...), when it is not,
// or when the system refuses (its answer).
bool RemoveIfStill(std::string_view path, const FileStamp& stamp, std::uint64_t digest,
                   const std::string& realFolder, std::string& why);

}  // namespace vb
