#include "core/DataFiles.h"

#include "core/SpiceMain_Varaibles.h"
#include "platform/host/Host.h"
#include "platform/vb/Convert.h"

namespace lunor {

bool DataFileIsWhole(const vb::RecordFile& file) {
  const vb::Long length = file.Length();
  if (length % file.RecordLength() == 0) return true;
  const std::string text = "The data file " + file.Name() + " is damaged: its " +
                           vb::CStr(length) + " bytes are not a whole number of " +
                           vb::CStr(file.RecordLength()) +
                           "-byte records. Please install the program's data files again.";
  if (CmdSwitch) vb::Raise(vb::err::BadRecordLength, text);
  vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical, "Damaged data file");
  return false;
}

}  // namespace lunor
