// LUNOR_Spice: with a command-line switch the program runs headless; otherwise the window starts.
#include <iostream>
#include <string>
#include <vector>

#include "core/frmSplash.h"
#include "frontend/qt/Run.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/Host.h"
#include "platform/vb/App.h"

namespace {

// The program's start-up routine, run once the Host is in place: headless for a command-line
// switch, with the windows otherwise. The splash window is the start-up form: with a command
// line its load runs the start-up at once and it never shows.
void StartProgram() {
  lunor::frmSplashForm& splash = lunor::frmSplash();
  if (vb::App::Command().empty()) splash.Show();
}

// Nobody answers a headless run: a question offering Retry or Cancel is cancelled, so a loop
// that asks until it is answered (the disclaimer's) ends instead of asking for ever.
class HeadlessRunHost : public vb::HeadlessHost {
public:
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
    const int answer = HeadlessHost::MsgBox(prompt, buttons, title);
    return (buttons & 0xF) == vb::vbRetryCancel ? vb::vbCancel : answer;
  }
};

// A switch ("/N", "/T" ...) as the first argument: no window opens.
bool HasSwitch(const std::vector<std::string>& args) {
  return !args.empty() && !args[0].empty() && args[0][0] == '/';
}

int RunHeadless() {
  HeadlessRunHost host;
  vb::SetHost(&host);
  try {
    StartProgram();
  } catch (const vb::ProgramEnd&) {
  }
  vb::SetHost(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vb::App::SetExecutable(argv[0]);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << vb::App::VersionText() << "\n";
    return 0;
  }
  face::RunOptions options;
  face::TakeScreenshotOption(args, options);
  vb::App::SetCommandLine(args);
  if (HasSwitch(args)) return RunHeadless();
  return face::RunWindowed(argc, argv, StartProgram, options);
}
