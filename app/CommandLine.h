#pragma once
// What the program's own command line asks for, before anything starts: the window, a
// headless request, the usage text or the version, or a refusal saying what is wrong.
#include <string>
#include <vector>

#include "frontend/qt/Run.h"

namespace app {

enum class Start { Window, Headless, Help, Version, Refused };

// Exit statuses: a request that succeeded, one that failed, and a command line not understood.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Invocation {
  Start start = Start::Window;
  // The arguments in the program's text (Windows-1252), the screenshot option taken out.
  std::vector<std::string> args;
  // Each argument's mark of the characters that had no place in Windows-1252 (now "?"): '1'
  // at such a character, '0' elsewhere.
  std::vector<std::string> lost;
  face::RunOptions options;
  // Refused: what is wrong, in a line.
  std::string problem;
};

// Reads the arguments as they arrive (UTF-8).
Invocation ReadCommandLine(const std::vector<std::string>& utf8Args);

// The short usage text.
std::string UsageText();

}  // namespace app
