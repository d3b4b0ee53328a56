#pragma once
// Starting the windowed program. The program reaches this through the face's module
// (LUNOR_Spice_Qt.so), looking up `kRunWindowedSymbol`; the face's tests call RunWindowed.
#include <functional>
#include <string>
#include <vector>

namespace face {

struct RunOptions {
  // When set, a PNG of every shown form is written into this folder once the program has
  // started (after `screenshotDelayMs`), and the program ends.
  std::string screenshotDir;
  int screenshotDelayMs = 0;
};

// Runs the program with its windows: a QApplication, the QtHost as the Host, every form shown
// as a window, then `startUp` (the program's start-up routine) and the event loop until the
// program ends. Returns the process's exit code. Without a display it says so and returns 1.
int RunWindowed(int& argc, char** argv, const std::function<void()>& startUp,
                const RunOptions& options = {});

// The file name of the face's module in the program folder, and its entry point.
inline constexpr const char* kModuleFile = "LUNOR_Spice_Qt.so";
inline constexpr const char* kRunWindowedSymbol = "lunor_face_RunWindowed";
using RunWindowedEntry = int (*)(int& argc, char** argv, const std::function<void()>& startUp,
                                 const RunOptions& options);

}  // namespace face

extern "C" int lunor_face_RunWindowed(int& argc, char** argv,
                                      const std::function<void()>& startUp,
                                      const face::RunOptions& options);
