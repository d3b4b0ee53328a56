/*
 * Looks up, lists, measures and changes files named in program text, which is turned into the
 * system's UTF-8 form for the system's calls. Paths to be read go through ResolvePath: the
 * spelling as written wins, and only if it names nothing does ResolveMissing ask
 * detail::FindFolded for another letter case. Targets of Name, MkDir and FileCopy arrive as
 * OutputPath and are used exactly as given. Patterns run through Matches, which feeds both Kill
 * and Dir. Dir keeps its listing in file-level variables, so its calls depend on earlier ones.
 * Operations that fail raise run-time errors, while the existence tests just answer false.
 */
#include "platform/files/Paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/FolderNames.h"
#include "platform/files/Replacement.h"
#include "platform/vb/Strings.h"

namespace vb {
namespace {
namespace fs = std::filesystem;

// Folds A-Z only, the same rule as Folded in FolderNames.cpp, so wildcard matches and folder
// look-ups agree on which names are equal.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Fold(x) == Fold(y); });
}

bool LessFolded(const std::string& a, const std::string& b) {
  bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                           [](char x, char y) { return Fold(x) < Fold(y); });
  if (less || !EqualFolded(a, b)) return less;
  return a < b;  // names differing only in case still get a fixed order
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Walks both texts and, on a mismatch, returns only to the latest "*", letting it swallow one more
// character; an earlier star never needs another try. With name "abcb" and pattern "*b" the first
// b matches but c is left over, so the star grows from "a" to "abc" and the last b then ends both.
// An empty name matches only an empty pattern or one made of stars.
bool MatchFrom(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The resolved path without a trailing separator (except for the root itself).
std::string Real(std::string_view path) { return WithoutTrailingSeparator(ResolvePath(path)); }

// ResolvePath of a path (in the system's form) that names nothing as written.
std::string ResolveMissing(const std::string& p);

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

// The folder a new entry would go into exists (the current folder for a bare name).
bool ParentExists(const std::string& real) {
  fs::path parent = fs::path(real).parent_path();
  return parent.empty() || IsFolder(parent.string());
}

struct Entry {
  std::string path;
  std::string name;
  bool folder = false;
};

// The entries that the last component of the pattern names in its folder, in name order. A last
// component without wildcards names at most one entry (exact is then set).
std::vector<Entry> Matches(std::string_view pattern, bool& exact) {
  std::string p = NormalizePath(pattern);
  std::size_t slash = p.rfind('/');
  std::string folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
  std::string leaf = slash == std::string::npos ? p : p.substr(slash + 1);
  std::vector<Entry> found;
  exact = !leaf.empty() && !HasWildcards(leaf);
  if (exact) {
    std::string real = Real(p);
    std::error_code ec;
    if (fs::exists(real, ec)) {
      found.push_back({real, ProgramText(fs::path(real).filename().string()), IsFolder(real)});
    }
    return found;
  }
  if (leaf.empty()) leaf = "*";
  std::string dir = folder.empty() ? std::string(".") : Real(folder);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = ProgramText(it->path().filename().string());
    // Compared in program text, as the pattern is: in UTF-8 an accented letter takes several bytes
    // and would need more than one "?".
    if (!WildcardMatch(name, leaf)) continue;
    std::error_code kindEc;
    found.push_back({it->path().string(), name, it->is_directory(kindEc)});
  }
  std::sort(found.begin(), found.end(),
            [](const Entry& a, const Entry& b) { return LessFolded(a.name, b.name); });
  return found;
}

// One listing shared by both Dir functions: a Dir with a pattern, called inside a loop over
// another listing, replaces it, and the outer loop then goes on in the new one.
std::vector<std::string> g_listing;
std::size_t g_next = 0;
bool g_listed = false;

}  // namespace

std::string NormalizePath(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

std::string ProgramText(std::string_view systemPath) { return FromUtf8(systemPath); }

namespace {

// Whether a whole path is already plain: no "\\", "//", "." or ".." level.
bool AlreadyPlain(std::string_view p) {
  if (p.empty() || p.front() != '/') return false;
  for (std::size_t at = 1; at <= p.size();) {
    const std::size_t end = std::min(p.find('/', at), p.size());
    const std::string_view level = p.substr(at, end - at);
    if (level.empty() ? end != p.size() : level == "." || level == "..") return false;
    if (level.find('\\') != std::string_view::npos) return false;
    at = end + 1;
  }
  return true;
}

}  // namespace

// Works on the text alone: links are not followed and nothing need exist, so ".." simply drops the
// level before it, and at the root drops nothing. "/a/b/../c/." leaves the levels a and c and, as
// it ends in "/.", gives "/a/c/". An empty path stays empty and does not become the current
// folder.
std::string PlainPath(std::string_view path) {
  if (AlreadyPlain(path)) return std::string(path);
  std::string p = NormalizePath(path);
  if (p.empty()) return p;
  const bool folder = p.back() == '/' || p.ends_with("/.") || p.ends_with("/..") || p == "." ||
                      p == "..";
  if (p.front() != '/') {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec) p = ProgramText(here.string()) + "/" + p;
  }
  std::vector<std::string_view> levels;
  for (std::size_t at = 0; at <= p.size();) {
    const std::size_t end = std::min(p.find('/', at), p.size());
    const std::string_view level = std::string_view(p).substr(at, end - at);
    if (level == "..") {
      if (!levels.empty()) levels.pop_back();
    } else if (!level.empty() && level != ".") {
      levels.push_back(level);
    }
    at = end + 1;
  }
  std::string plain;
  for (const std::string_view level : levels) {
    plain += '/';
    plain += level;
  }
  if (plain.empty() || folder) plain += '/';
  return plain;
}

// Tells whether the path is the folder or lies in it, and puts the rest in below, which is left
// untouched when the answer is false. Letter case counts. For folder "/run" and path "/run/a.txt",
// whole is 5 and below becomes "a.txt"; "/runs/a.txt" fails because its fifth character is no "/".
bool PathUnder(std::string_view path, std::string_view folder, std::string& below) {
  // Paths already plain (as nearly all are) are compared as given, without a copy.
  std::string plainPath, plainFolder;
  const std::string_view p =
      AlreadyPlain(path) ? path : std::string_view(plainPath = PlainPath(path));
  std::string_view f =
      AlreadyPlain(folder) ? folder : std::string_view(plainFolder = PlainPath(folder));
  if (f.empty() || p.empty()) return false;
  // The folder's levels, each ended by its "/" (the last one too, when it was named without it).
  const bool ended = f.back() == '/';
  const std::size_t whole = f.size() + (ended ? 0 : 1);
  if (ended) f.remove_suffix(1);
  // Level by level: the folder's levels, each ended by its "/", begin the path.
  if (p.size() + 1 == whole && p == f) {
    below.clear();  // the folder itself, named without its last "/"
    return true;
  }
  if (p.size() < whole || p.compare(0, f.size(), f) != 0 || p[f.size()] != '/') return false;
  below.assign(p.substr(whole));
  return true;
}

// Measures the bytes of the UTF-8 form, since those are what the system limits: a name of 200 "ä"
// has 200 characters but 400 bytes, and is refused where NAME_MAX is 255. The result is "" when
// every name and the whole path fit.
std::string SystemNameLengthProblem(std::string_view systemPath) {
  constexpr std::size_t kLongestName = NAME_MAX;
  constexpr std::size_t kLongestPath = PATH_MAX - 1;
  for (std::size_t at = 0; at < systemPath.size();) {
    std::size_t end = systemPath.find('/', at);
    if (end == std::string_view::npos) end = systemPath.size();
    const std::string_view name = systemPath.substr(at, end - at);
    if (name.size() > kLongestName) {
      const std::string text = ProgramText(name);
      const std::string shown = text.size() > 24 ? text.substr(0, 24) + "..." : text;
      std::string length = std::to_string(text.size()) + " characters";
      if (name.size() != text.size()) length += ", " + std::to_string(name.size()) + " bytes";
      return "the name \"" + shown + "\" is too long (" + length +
             "); a file or folder name may take at most " + std::to_string(kLongestName) +
             " bytes";
    }
    at = end + 1;
  }
  if (systemPath.size() > kLongestPath) {
    return "the path is too long (" + std::to_string(systemPath.size()) +
           " bytes); a path may take at most " + std::to_string(kLongestPath) + " bytes";
  }
  return "";
}

std::string NameLengthProblem(std::string_view path) {
  return SystemNameLengthProblem(ToUtf8(NormalizePath(path)));
}

void RequireNameLengths(std::string_view systemPath, std::string_view shown) {
  const std::string problem = SystemNameLengthProblem(systemPath);
  if (problem.empty()) return;
  Raise(err::BadFileNameOrNumber, "File name too long: " + std::string(shown) + ": " + problem);
}

// Finding nothing is no error here: the result then holds the folders that could be found,
// followed by the missing names as given, and the caller's own check reports the failure.
std::string ResolvePath(std::string_view path) {
  std::string p = ToUtf8(NormalizePath(path));
  if (p.empty()) return p;
  // The path as written names an existing entry: no folder needs reading.
  struct stat st{};
  if (::stat(p.c_str(), &st) == 0) return p;
  return ResolveMissing(p);
}

namespace {

std::string ResolveMissing(const std::string& p) {
  // A path in a folder that exists as written: that folder alone is looked into (every new
  // file in a known folder).
  struct stat st{};
  const bool trailing = p.size() > 1 && p.back() == '/';
  const std::string body = trailing ? p.substr(0, p.size() - 1) : p;
  const std::size_t slash = body.rfind('/');
  const std::string parent =
      slash == std::string::npos ? "" : body.substr(0, slash == 0 ? 1 : slash);
  const std::string leaf = slash == std::string::npos ? body : body.substr(slash + 1);
  if (!leaf.empty() && leaf != "." && leaf != ".." &&
      (parent.empty() || (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))) {
    const std::string match = detail::FindFolded(parent, leaf);
    return Join(parent, match.empty() ? leaf : match) + (trailing ? "/" : "");
  }

  // Component by component from the root (or the current folder).
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= p.size();) {
    std::size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    if (end > start) parts.push_back(p.substr(start, end - start));
    start = end + 1;
  }
  std::string result = p[0] == '/' ? "/" : "";
  std::size_t i = 0;
  // Each level is tried as written before its folder is searched, so an exact spelling wins over
  // another letter case. With "data/in" on disk, "DATA/In/x.csv" becomes "data", then "data/in";
  // x.csv matches nothing, so the loop stops and the rest is added as given.
  for (; i < parts.size(); ++i) {
    std::string candidate = Join(result, parts[i]);
    if (parts[i] == "." || parts[i] == ".." || ::stat(candidate.c_str(), &st) == 0) {
      result = candidate;
      continue;
    }
    const std::string match = detail::FindFolded(result, parts[i]);
    if (match.empty()) break;
    result = Join(result, match);
  }
  for (; i < parts.size(); ++i) result = Join(result, parts[i]);
  if (p.size() > 1 && p.back() == '/' && result.back() != '/') result += '/';
  return result;
}

}  // namespace

// A final ".*" also accepts a name without a dot: "*.*" does not match "README" as it stands, so
// the pattern is tried again as "*".
bool WildcardMatch(std::string_view name, std::string_view pattern) {
  if (MatchFrom(name, pattern)) return true;
  bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         MatchFrom(name, pattern.substr(0, pattern.size() - 2));
}

// The path as written names an existing entry (the common case): one look at it answers.
// Otherwise only the same name in another letter case can be it, and the folder's names say
// whether there is one: a missing file is looked up once, in its folder.
bool FileExists(std::string_view path) {
  const std::string p = ToUtf8(NormalizePath(path));
  if (p.empty() || p.back() == '/') return IsFile(Real(path));
  struct stat st{};
  if (::stat(p.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  const std::string real = ResolveMissing(p);
  return real != p && IsFile(WithoutTrailingSeparator(real));
}

bool FolderExists(std::string_view path) {
  const std::string p = ToUtf8(NormalizePath(path));
  if (p.empty()) return IsFolder(Real(path));
  struct stat st{};
  // An entry under the exact spelling settles the answer, even if it is a file and a folder in
  // another letter case stands beside it.
  if (::stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  return IsFolder(WithoutTrailingSeparator(ResolveMissing(p)));
}

// Matches collects the full list before anything is removed, so deleting cannot disturb the walk
// through the folder. Folders are dropped from it, and a pattern that leaves no file raises
// FileNotFound. The first removal that fails ends the call, with the files before it already gone.
void Kill(std::string_view pathOrPattern) {
  bool exact = false;
  std::vector<Entry> found = Matches(pathOrPattern, exact);
  std::erase_if(found, [](const Entry& e) { return e.folder; });
  if (found.empty()) RaiseFileError(err::FileNotFound, pathOrPattern);
  for (const Entry& e : found) {
    std::error_code ec;
    detail::AboutToChangeFiles();
    fs::remove(e.path, ec);
    if (ec) RaiseFileError(err::PathFileAccess, ProgramText(e.path));
  }
}

void Name(const OutputPath& oldPath, const OutputPath& newPath) {
  const std::string from = WithoutTrailingSeparator(oldPath.System());
  const std::string to = WithoutTrailingSeparator(newPath.System());
  struct stat st{};
  if (::lstat(from.c_str(), &st) != 0) RaiseFileError(err::FileNotFound, oldPath.Text());
  // Checked before the look at the target: lstat fails on an over-long name too, and that would
  // pass for a free name.
  RequireNameLengths(to, newPath.Text());
  // rename would silently replace an existing file, so any entry under the new name, a dangling
  // link included, is refused first.
  if (::lstat(to.c_str(), &st) == 0) RaiseFileError(err::FileExists, newPath.Text());
  if (!ParentExists(to)) RaiseFileError(err::PathNotFound, newPath.Text());
  std::error_code ec;
  detail::AboutToChangeFiles();
  fs::rename(from, to, ec);
  if (ec) RaiseFileError(err::PathFileAccess, newPath.Text());
}

void MkDir(const OutputPath& path) {
  const std::string real = WithoutTrailingSeparator(path.System());
  RequireNameLengths(real, path.Text());
  struct stat st{};
  if (::lstat(real.c_str(), &st) == 0) RaiseFileError(err::PathFileAccess, path.Text());
  if (!ParentExists(real)) RaiseFileError(err::PathNotFound, path.Text());
  std::error_code ec;
  // create_directory returns false without an error when the folder already exists, so one made
  // since the check above is refused as well.
  if (!fs::create_directory(real, ec) || ec) RaiseFileError(err::PathFileAccess, path.Text());
}

void RmDir(std::string_view path) {
  std::string real = Real(path);
  if (!IsFolder(real)) RaiseFileError(err::PathNotFound, path);
  std::error_code ec;
  // remove takes only an empty folder; one that still has entries sets ec and ends as
  // PathFileAccess.
  fs::remove(real, ec);
  if (ec) RaiseFileError(err::PathFileAccess, path);
}

Long FileLen(std::string_view path) {
  std::string real = Real(path);
  if (!IsFile(real)) RaiseFileError(err::FileNotFound, path);
  std::error_code ec;
  auto size = fs::file_size(real, ec);
  if (ec) RaiseFileError(err::PathFileAccess, path);
  return static_cast<Long>(size);
}

// Creates an empty file under a unique name and leaves it there, so the name stays taken; removing
// it is left to the caller.
OutputPath MakeWorkFile(const OutputPath& folder, std::string_view stem,
                        std::string_view extension) {
  const std::string real = WithoutTrailingSeparator(folder.System());
  if (!IsFolder(real)) RaiseFileError(err::PathNotFound, folder.Text());
  // Named as the program's temporaries are, so that one a killed process left is removed by
  // the next (its leading "." is the one the name gets anyway).
  RemoveOrphanedTemporariesOnce(real);
  if (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
  std::string name = TemporaryTemplate(real, stem, extension);
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) RaiseFileError(err::PathFileAccess, folder.Text());
  ::close(fd);
  // name is in the system's form, while OutputPath expects program text and would encode it a
  // second time.
  return OutputPath(ProgramText(name));
}

void FileCopy(std::string_view source, const OutputPath& destination) {
  std::string from = Real(source);
  // Only the source is looked up in another letter case; the destination is taken as spelled, and
  // a file already there is overwritten.
  const std::string& to = destination.System();
  if (!IsFile(from)) RaiseFileError(err::FileNotFound, source);
  RequireNameLengths(to, destination.Text());
  if (!ParentExists(to)) RaiseFileError(err::PathNotFound, destination.Text());
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) RaiseFileError(err::PathFileAccess, destination.Text());
}

Date FileDateTime(std::string_view path) {
  std::string real = Real(path);
  std::error_code ec;
  auto written = fs::last_write_time(real, ec);
  if (ec) RaiseFileError(err::FileNotFound, path);
  auto system = std::chrono::file_clock::to_sys(written);
  std::time_t t = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return DateTimeSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

// Starts a new listing and hands out its first name through Dir(). Names come without their
// folder, so a caller has to add it to open one.
std::string Dir(std::string_view pattern, int attributes) {
  bool exact = false;
  std::vector<Entry> found = Matches(pattern, exact);
  g_listing.clear();
  for (const Entry& e : found) {
    // A folder named outright is listed even without vbDirectory; one met through a wildcard, or
    // in a path ending in "/", needs that attribute.
    if (!e.folder || exact || (attributes & vbDirectory)) g_listing.push_back(e.name);
  }
  g_next = 0;
  g_listed = true;
  return Dir();
}

// Once the list is used up, each further call gives "" and stays at the end, so a loop can stop at
// the first empty name. Without an earlier Dir with a pattern it raises InvalidCall.
std::string Dir() {
  if (!g_listed) Raise(err::InvalidCall, ErrorText(err::InvalidCall) + ": Dir");
  return g_next < g_listing.size() ? g_listing[g_next++] : std::string();
}

}  // namespace vb
