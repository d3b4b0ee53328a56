#pragma once
// A saved group of the ripple frequency/current table (*.FqCurr): ten lines, one per row in row
// order, each the row's frequency (Hz), rms current (A) and the value of its tick box, written
// as Write # writes them ("120,2,1").
#include <array>
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor {

struct FreqCurrentRow {
  vb::Single frequency = 0;
  vb::Single current = 0;
  vb::Integer ticked = 0;
};

inline constexpr const char* kFreqCurrentFilter = "Freq Current Files (*.FqCurr)|*.FqCurr";

// Writes the ten rows, whole or not at all; a failure raises the file's error.
void WriteFreqCurrentFile(const std::string& path, const std::array<FreqCurrentRow, 10>& rows);

// Reads the rows of a saved group into `rows`: at most ten, anything after the tenth ignored;
// a shorter file gives fewer rows. Returns "" when the file was read, else what is wrong with it,
// naming the line (a line that is not three numbers separated by commas, a number no row can
// hold, a frequency or current below 0, a check mark other than 0 or 1, a file that cannot be
// read), and `rows` is left empty.
std::string ReadFreqCurrentFile(const std::string& path, std::vector<FreqCurrentRow>& rows);

}  // namespace lunor
