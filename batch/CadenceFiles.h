#pragma once
// The Cadence libraries of the batch window: how a part's device file, DCL and DML files are
// named, which dielectric group holds a part, and the part numbers that cannot name them.
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor {

// File numbers of the Cadence writers.
inline constexpr int kDeviceFile = 2;
inline constexpr int kDclFile = 10;
inline constexpr int kDmlFile = 91;

// The base name of a part's DCL and DML files: by the part number, the family of the run
// ("ceramic", "film", "tantalum", "aluminum"), the work list (8 the high-voltage and 9 the
// high-temperature C0G parts) and the dielectric.
std::string CadenceBaseName(const std::string& pn, const std::string& family, vb::Integer list,
                            const std::string& dielectric);

// The sub-folder of a work list's files: "HiVolt/" for list 8, "HiTemp/" for list 9, else "".
std::string CadenceSubFolder(vb::Integer list);

// The dielectric group (1..9) of a part, 0 when none takes it or the run's mask leaves it out.
// `highVolt`, `highTemp`: what the run found for a part of the C0G group.
vb::Integer CadenceGroup(const std::string& dielectric, bool seedRun, vb::Integer mask,
                         bool highVolt, bool highTemp);

// Why a part number cannot be a Cadence device: "" when it can. Besides what no request or file
// name may hold, a quote or parenthesis would end the device file's or the DML's quoted texts
// and lists.
std::string CadenceRefusal(const std::string& pn);

// The first line of a part's device file ("(DEVICE FILE: C0805C104K5RAC)").
std::string DeviceFileHead(const std::string& pn);

// What tells an earlier run's files for a run that removes them, never the word of a list a
// person can edit. Whether a line of a DCL list can name a device file a run wrote: the lower
// case of a part number a run takes, a plain file name without its ".txt" (no folder part, no
// "..", no wildcard).
bool IsDeviceName(const std::string& name);
// Whether the file at `path` is a device file as the runs write it, of the part whose device
// name is `name`, a part of the library `dmlName` ("cap_lunor_ceramic_x7r_c0805.dml"; `list` 8
// or 9 for a library of the HiVolt or HiTemp folder).
bool IsLibraryDeviceFile(const std::string& path, const std::string& name,
                         const std::string& dmlName, vb::Integer list);
// Whether the file at `path` begins as the runs begin a DML library of its name.
bool IsCadenceLibrary(const std::string& path);
// The lines of a DCL list between its "(" and ")", when the file is one as the runs write it.
std::optional<std::vector<std::string>> DclListLines(const std::string& path);

// A line of a Touchstone part list as the Cadence runs read it: sixteen items, and a model
// (items 4 to 12 hold the values; a failed or kept-file line has none).
struct ListRecord {
  std::vector<std::string> items;
  bool HasModel() const;
  const std::string& PN() const { return items[0]; }
  const std::string& Item(int n) const { return items[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace lunor
