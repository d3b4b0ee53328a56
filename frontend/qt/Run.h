#pragma once
// Starting the windowed program.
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

// Takes "--screenshot DIR [MILLISECONDS]" out of the arguments into the options.
void TakeScreenshotOption(std::vector<std::string>& args, RunOptions& options);

// Runs the program with its windows: a QApplication, the QtHost as the Host, every form shown
// as a window, then `startUp` (the program's start-up routine) and the event loop until the
// program ends. Returns the process's exit code.
int RunWindowed(int& argc, char** argv, const std::function<void()>& startUp,
                const RunOptions& options = {});

}  // namespace face
