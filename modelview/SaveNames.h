#pragma once
// The pieces the model window and the save dialog build file names from, for the selected slot.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

struct SaveNameParts {
  std::string M;   // the model name: of the part number, or in a netlist run of OutName (as
                   // it stands when a person typed it, OutNameTyped)
  std::string T;   // the temperature, whole number ("85", "-55")
  std::string B;   // the bias, shortest text of the 32-bit value ("0", "2.5")
  std::string F;   // the model frequency, short form ("1.00MHz")
  std::string FF;  // the model frequency, long form ("1.000MHz")
};

// OutName is the name a person typed into a command-line request: its netlist file takes it as
// it stands, where a name the program made (the part number, the conditions) or a batch run
// gave is made a model name first. Set by each request as it reads its fields.
extern bool OutNameTyped;

// The parts for slot PcSel at the model point MouseX. The slot's part number is not changed:
// the model name is made from a copy of it.
SaveNameParts SaveNamePartsOfSelection();

// The model point: MouseX as the nearest whole number, within the curves' points.
vb::Integer ModelPointIndex();

// The name a subcircuit of the selected slot carries: the part number made into a model name
// (on a copy), its blanks as "_", without a final marker character.
std::string SubcircuitName();

}  // namespace lunor
