#pragma once
// Record files read and written with the program's own record layouts.
#include <string>
#include <vector>

#include "platform/files/RecordFile.h"

namespace lunor::testing {

// Every whole record of a file, record 1 first (none for a missing file).
template <class Rec>
std::vector<Rec> ReadRecordFile(const std::string& path) {
  vb::RecordFile file(path, static_cast<vb::Long>(vb::RecordSize<Rec>()));
  std::vector<Rec> out;
  for (vb::Long n = 1;; ++n) {
    Rec r;
    file.Get(n, r);
    if (file.AtEnd()) break;
    out.push_back(r);
  }
  return out;
}

// Writes the records over a file from record 1 on; records past them stay.
template <class Rec>
void PutRecordFile(const std::string& path, const std::vector<Rec>& records) {
  vb::RecordFile file(path, static_cast<vb::Long>(vb::RecordSize<Rec>()));
  vb::Long n = 1;
  for (const Rec& r : records) file.Put(n++, r);
  file.Commit();
}

}  // namespace lunor::testing
