#pragma once
// The catalogue's record files as the program reads them: a file cut short or otherwise not a
// whole number of its records is a damaged file, and is reported as one, naming it, rather
// than as a part the catalogue does not hold.
#include <string>

#include "platform/files/RecordFile.h"

namespace lunor {

// True when the open record file holds a whole number of records. Otherwise it says so: a
// request from the command line fails with the message (a run-time error its handler reports),
// anyone else sees it in a message box and gets false.
bool DataFileIsWhole(const vb::RecordFile& file);

}  // namespace lunor
