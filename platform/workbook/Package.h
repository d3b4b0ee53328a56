#pragma once
// Inside the workbook layer: the zip package of a workbook as its parts, and what the worksheets
// of one workbook share.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/OutputPath.h"
#include "platform/workbook/Workbook.h"

namespace vb::xl {

// One part of the package, as stored: its name, its bytes and its time stamp.
struct PackagePart {
  std::string name;
  std::string bytes;
  std::array<unsigned, 6> time{};  // seconds, minutes, hours, day, month (0-11), year
};

// The parts of the zip file at path, in their order. Raises 53 for a missing file and 1004 for
// one that is no readable zip package.
std::vector<PackagePart> ReadPackage(const std::string& path);
// Writes the parts as a zip file beside exactly `path` and then puts it in that place; on a
// failure the file there is left as it was and the error is raised.
void WritePackage(const OutputPath& path, const std::vector<PackagePart>& parts);

[[noreturn]] void RaiseDamaged(const std::string& path, const std::string& what);

struct WorkbookParts {
  OutputPath path;  // the file it was opened from or saved as
  std::vector<PackagePart> parts;
  std::vector<std::unique_ptr<Worksheet>> sheets;
  std::string sharedStringsPart;  // "" when the workbook has none
  std::string stylesPart;         // "" when the workbook has none
  std::vector<std::string> sharedStrings;
  bool sharedStringsRead = false;
  // A formula was removed or moved: the package's calculation chain no longer fits it.
  bool formulasChanged = false;

  PackagePart* Find(std::string_view name);
  // The part's bytes; a missing part means a damaged workbook.
  std::string& Bytes(std::string_view name);
  // Shared string n (UTF-8); a number outside the table means a damaged workbook.
  const std::string& SharedString(long n);
  // The worksheets' structure from the package: names, parts, the shared-string table's part.
  void ReadStructure();
  // Puts the changed worksheets' XML into their parts, gives a style sheet without its default
  // named style that style, and drops a calculation chain that a moved or removed formula made
  // stale.
  void StoreChanges();
};

}  // namespace vb::xl
