#pragma once
// File-system operations as the program expects them: "\" and "/" both separate path components,
// existing files and folders are found whatever the letter case, and failures raise the run-time
// errors the program's handlers expect.
#include <string>
#include <string_view>

#include "platform/files/OutputPath.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Types.h"

namespace vb {

// Attribute bits for Dir.
inline constexpr int vbNormal = 0;
inline constexpr int vbDirectory = 16;

// Every "\" becomes "/".
std::string NormalizePath(std::string_view path);

// The place a path names, spelled plainly: whole (a relative path is taken from the working
// folder, as the system takes it), "/" separated, without "." levels or doubled "/", each ".."
// taking away the level before it, and with a last "/" only where the path had one (the root is
// "/"). Links are not followed: two spellings of one place through a link stay apart (RealFolder
// tells where a folder really is).
std::string PlainPath(std::string_view path);
// Whether `path` lies in `folder` (itself or below it), both taken as places spelled plainly and
// compared level by level, never as texts; `below` gets the levels under the folder, "/" joined,
// with the path's last "/" ("" for the folder itself).
bool PathUnder(std::string_view path, std::string_view folder, std::string& below);

// The real path of an existing file or folder as the system names it, each component looked up
// without regard to case ("/TMP/OUT/Data0.DAT" finds "/tmp/out/data0.dat"). When the last
// components do not exist, the resolved existing part followed by the rest as written, so new
// files keep the name as written. The program's paths are Windows-1252 text; the system's are
// UTF-8: the result is in the system's form, for the system's calls only ("\x80uro" names the
// file "€uro"). Names the system gives back become program text through ProgramText.
std::string ResolvePath(std::string_view path);
// A path or name as the system gives it (UTF-8), as program text.
std::string ProgramText(std::string_view systemPath);

// Why the file system cannot take a path for its length: the first file or folder name in it
// longer than a name may be, or the whole path beyond what a path may hold, named with its
// length; "" when the lengths are fine. SystemNameLengthProblem takes a path in the system's
// form (ResolvePath).
std::string NameLengthProblem(std::string_view path);
std::string SystemNameLengthProblem(std::string_view systemPath);
// Raises BadFileNameOrNumber ("File name too long: " the path and the reason) when the path is
// too long in the sense above. `shown` is the path as the message names it.
void RequireNameLengths(std::string_view systemPath, std::string_view shown);

// "*" any run (none included), "?" one character, letter case ignored, whole name matched.
// A pattern ending in ".*" also matches names without an extension ("*.*" matches every name).
bool WildcardMatch(std::string_view name, std::string_view pattern);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Deletes a file, or every file matching a wildcard name; nothing found raises FileNotFound.
void Kill(std::string_view pathOrPattern);
// Renames or moves a file or folder of exactly its name to exactly the new name; a missing source
// raises FileNotFound, anything under the new name FileExists, a missing target folder
// PathNotFound.
void Name(const OutputPath& oldPath, const OutputPath& newPath);
// Creates one folder level under exactly its name: anything under the name raises
// PathFileAccess, a missing parent (exactly as named) PathNotFound.
void MkDir(const OutputPath& path);
// Removes an empty folder: a missing one raises PathNotFound, one with content PathFileAccess.
void RmDir(std::string_view path);
Long FileLen(std::string_view path);
// Makes a new, empty file of a name no other file has in the folder (hidden: `stem`, the
// process's mark, a few random characters and `extension`, see TemporaryTemplate) and gives its
// path; the folder must exist (else PathNotFound). A work file that can never be mistaken for,
// or overwrite, a file of the user's, and that a later process removes when this one was
// killed before it could.
OutputPath MakeWorkFile(const OutputPath& folder, std::string_view stem,
                        std::string_view extension);
// Copies a file (found whatever its case), replacing the target of exactly its name.
void FileCopy(std::string_view source, const OutputPath& destination);
// The last-modified time, local time.
Date FileDateTime(std::string_view path);

// The bare name of the first entry matching the pattern ("" when none), in name order, letter
// case ignored. Files only, folders too with vbDirectory. A name without wildcards that names an
// existing file or folder gives that name as it is on disk. A folder alone ("dir/") lists it all.
std::string Dir(std::string_view pattern, int attributes = vbNormal);
// The next entry of the last Dir(pattern) listing; "" when there is none left.
std::string Dir();

}  // namespace vb
