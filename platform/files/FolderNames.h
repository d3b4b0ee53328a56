#pragma once
// Internal to platform/files: the names in a folder found without regard to letter case,
// without reading the whole folder for every look-up. A folder looked into again and again is kept: the
// system then reports every entry made, renamed or removed in it (inotify), so its names stay
// true however the folder changes, and a look-up costs the same in a folder of ten files or of
// ten thousand.
#include <string>

namespace vb::detail {

// The entry of the folder `dir` (a system path, "" for the current folder) whose name equals
// `name` but for the letter case (A-Z), the smallest such; "" when there is none.
std::string FindFolded(const std::string& dir, const std::string& name);

}  // namespace vb::detail
