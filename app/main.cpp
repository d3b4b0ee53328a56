// LUNOR_Spice: with a command-line switch the program runs headless; otherwise the window starts.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/vb/App.h"

int main(int argc, char** argv) {
  vb::App::SetExecutable(argv[0]);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << vb::App::VersionText() << "\n";
    return 0;
  }
  vb::App::SetCommandLine(args);
  std::cout << vb::App::Title() << " " << vb::App::VersionText() << "\n";
  return 0;
}
