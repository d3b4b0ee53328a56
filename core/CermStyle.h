#pragma once
// The style button a ceramic part number presses on the ceramic window. The start-up list, the
// command-line requests and the batch runs all find it by this one rule.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

class frmCermCVDForm;

// The first style button whose caption begins with the part number's first five characters,
// searched from the group the part number belongs to: high-temperature parts ("H" sixth) from
// button 49, leadframe parts ("…R1C"/"…R2C") from 46, parts rated above 200 V (voltage index
// `voltIdx` above 9) from the high-voltage group at 26, military parts ("CDR") from 11, others
// from 0. -1 when no button fits.
vb::Integer CermStyleButton(const frmCermCVDForm& window, const std::string& pn,
                            vb::Integer voltIdx);

}  // namespace lunor
