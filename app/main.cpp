// LUNOR_Spice: with a command-line switch the program runs headless and never loads the window
// toolkit; otherwise the window face is loaded (a module beside the program) and started.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Terminal.h"
#include "core/SpiceMain.h"
#include "core/frmSplash.h"
#include "frontend/qt/Run.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Form.h"
#include "platform/host/Host.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

namespace {

// The program's start-up routine, run once the Host is in place: headless for a command-line
// switch, with the windows otherwise. The splash window is the start-up form: with a command
// line its load runs the start-up at once and it never shows.
void StartProgram() {
  lunor::frmSplashForm& splash = lunor::frmSplash();
  if (vb::App::Command().empty()) splash.Show();
}

int RunHeadless() {
  app::HeadlessRunHost host;
  vb::SetHost(&host);
  try {
    StartProgram();
  } catch (const vb::ProgramEnd&) {
  } catch (const vb::Error& e) {
    std::cerr << "LUNOR_Spice: " << vb::ToUtf8(e.Description()) << "\n";
  }
  try {
    vb::CloseAll();
  } catch (const vb::Error& e) {
    std::cerr << "LUNOR_Spice: " << vb::ToUtf8(e.Description()) << "\n";
    lunor::RequestFailed();
  }
  vb::SetHost(nullptr);
  if (lunor::RequestSucceeded()) return app::kExitSuccess;
  // The reason was said above; this names the request it belongs to.
  std::cerr << "LUNOR_Spice: the request \"" << vb::ToUtf8(vb::App::Command())
            << "\" was not carried out.\n";
  return app::kExitFailure;
}

// Whether a window system can be reached at all (Qt, told to use another platform, decides).
bool DisplayConfigured() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int RunWindowed(int& argc, char** argv, const face::RunOptions& options) {
  if (!DisplayConfigured()) {
    std::cerr << "LUNOR_Spice: the window needs a display, and none is set (DISPLAY or\n"
                 "WAYLAND_DISPLAY). Command-line requests need none, for example\n"
                 "  LUNOR_Spice /T C0805C104K5RAC,85,2.5,500\n"
                 "(LUNOR_Spice --help lists them).\n";
    return app::kExitFailure;
  }
  // The module lies beside the program itself (the program folder may be moved elsewhere for
  // its data, but not its code).
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string module = (self.parent_path() / face::kModuleFile).string();
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::cerr << "LUNOR_Spice: the window cannot be started: " << ::dlerror() << "\n";
    return app::kExitFailure;
  }
  auto run = reinterpret_cast<face::RunWindowedEntry>(::dlsym(handle, face::kRunWindowedSymbol));
  if (run == nullptr) {
    std::cerr << "LUNOR_Spice: the window cannot be started: " << module
              << " is not this program's window module.\n";
    return app::kExitFailure;
  }
  const int status = run(argc, argv, StartProgram, options);  // the module stays loaded to the end
  // The windows go first, while everything they were built over is still there.
  vb::UnloadAll();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const app::Invocation call = app::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (call.start) {
    case app::Start::Help:
      std::cout << app::UsageText();
      return app::kExitSuccess;
    case app::Start::Version:
      std::cout << vb::App::VersionText() << "\n";
      return app::kExitSuccess;
    case app::Start::Refused:
      std::cerr << "LUNOR_Spice: " << vb::ToUtf8(call.problem) << "\n\n" << app::UsageText();
      return app::kExitUsage;
    case app::Start::Headless: {
      vb::App::SetCommandLine(call.args, call.lost);
      const int status = RunHeadless();
      // Every file is closed and in place: the process ends without taking its windows and
      // tables apart one by one.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      std::_Exit(status);
    }
    case app::Start::Window:
      break;
  }
  vb::App::SetCommandLine(call.args);
  return RunWindowed(argc, argv, call.options);
}
