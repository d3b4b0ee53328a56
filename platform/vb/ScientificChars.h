#pragma once
// The scientific text of a Single written straight into a buffer of the caller's, for rows of
// many numbers built without a string of their own.
#include "platform/vb/Types.h"

namespace vb {

// The characters a buffer needs for ScientificChars, whatever the fraction.
inline constexpr int kScientificCharsRoom = 48;

// Writes at `out` what AppendScientific appends (Format(value, "0.0000E+00") for a fraction of
// 4) and returns the end of the text.
char* ScientificChars(char* out, Single value, int fraction);

}  // namespace vb
