#pragma once
// Starting another program.
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// Starts the program at path (found case-insensitively) with the given arguments: no shell, no
// waiting, standard input and output inherited. False when the file is missing, is not an
// executable file, or cannot be started.
bool StartProgram(std::string_view path, const std::vector<std::string>& args = {});

}  // namespace vb
