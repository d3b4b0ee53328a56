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

// The lines of a DCL list between its "(" and ")", when the file is one as the runs write it.
std::optional<std::vector<std::string>> DclListLines(const std::string& path);

// A line of a Touchstone part list as the Cadence runs read it: sixteen items, and a model
// (items 4 to 12 hold the values; a failed or kept-file line has none).
struct ListRecord {
  std::vector<std::string> items;
  long line = 0;  // its line in the list
  bool HasModel() const;
  // Why the values of a line with a model cannot be taken ("" when they can): an item the runs
  // read as a number that is none (a text, "NaN", "inf", "1e400", 400 digits) or lies outside
  // what a model gives ("item 5 (\"NaN\") is no ESR the list can hold"). A list is read as any
  // outside input: such a line's part gets no files, and is named.
  std::string Damage() const;
  const std::string& PN() const { return items[0]; }
  const std::string& Item(int n) const { return items[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace lunor
