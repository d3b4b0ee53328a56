#pragma once
// The Cadence libraries of the batch window: how a part's device file, DCL and DML files are
// named, which dielectric group holds a part, and the part numbers that cannot name them.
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

// A line of a Touchstone part list as the Cadence runs read it: sixteen items, and a model
// (items 4 to 12 hold the values; a failed or kept-file line has none).
struct ListRecord {
  std::vector<std::string> items;
  bool HasModel() const;
  const std::string& PN() const { return items[0]; }
  const std::string& Item(int n) const { return items[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace lunor
