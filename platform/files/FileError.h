#pragma once
// Run-time errors of file operations carry the standard text and the file concerned.
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace vb {

[[noreturn]] inline void RaiseFileError(int number, std::string_view path) {
  Raise(number, ErrorText(number) + ": " + std::string(path));
}

}  // namespace vb
