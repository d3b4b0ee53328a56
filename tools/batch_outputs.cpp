// Every batch mode of the batch window, run headless over the shipped catalogue and the sample
// part list, into one folder: what scripts/compare-batch-runs holds against another commit's.
//
//   lunor_batch_outputs OUT [--temp T] [--bias V] [--only NAME[,NAME...]]
//
// The built program folder (its data files and CKTs/Part List.xlsx) is copied into OUT/program,
// the program is started there as an ordinary start does, and each run below is made from a
// fresh start with every capacitor type ticked and every style selected, pressing the controls
// a person presses. The clock stands still, so dates and times in the files are the same on
// every run. Every message the runs show is answered (Yes, OK; Cancel to a retry) and written,
// with its run, to OUT/messages.txt; the files are left in OUT/program/CKTs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"

namespace fs = std::filesystem;
using namespace lunor;

namespace {

std::string g_run;  // the run under way, for the message log
std::ofstream g_messages;
std::string g_program;  // the program folder, written "<program>/" in the log

// A message as the log keeps it: one line, the program folder named alike on every commit.
std::string Logged(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  for (std::size_t at = text.find(g_program); at != std::string::npos && !g_program.empty();
       at = text.find(g_program, at)) {
    text.replace(at, g_program.size(), "<program>/");
  }
  return text;
}

// Answers every question as a person who wants the run made would, and writes it down.
class AnsweringHost : public vb::ScopedHost {
public:
  AnsweringHost() : vb::ScopedHost(Mode::CommandLine) {}
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
    int answer = vb::vbOK;
    switch (buttons & 7) {
      case vb::vbYesNo:
      case vb::vbYesNoCancel: answer = vb::vbYes; break;
      case vb::vbRetryCancel: answer = vb::vbCancel; break;
      case vb::vbAbortRetryIgnore: answer = vb::vbIgnore; break;
      default: answer = vb::vbOK; break;
    }
    g_messages << g_run << " | " << Logged(title) << " | " << Logged(prompt) << "\n";
    g_messages.flush();
    return answer;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& /*defaultText*/) override {
    g_messages << g_run << " | input box " << Logged(title) << " | " << Logged(prompt)
               << " (cancelled)\n";
    return "";
  }
};

struct Options {
  std::string temperature;  // "" leaves the window's own
  std::string bias;
  std::set<std::string> only;
};

// The program started afresh and the batch window opened from the chooser, every type ticked.
frmExcelForm& FreshWindow() {
  vb::UnloadAll();
  vb::CloseAll();
  ResetProgramState();
  vb::App::SetCommandLine({});
  StartUp();
  frmCapType().cmdModels.UserClick();
  frmExcelForm& w = frmExcel();
  return w;
}

void TickEveryTypeAndStyle(frmExcelForm& w) {
  for (vb::Integer k = 0; k <= 3; ++k) {
    if (w.chkType(k).Visible() && w.chkType(k).Enabled() &&
        w.chkType(k).Value() != vb::vbChecked) {
      w.chkType(k).UserClick();
    }
  }
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) w.lstLibrary.SetSelected(i, true);
}

void SetConditions(frmExcelForm& w, const Options& o) {
  if (!o.temperature.empty() && w.txtTemp.Visible()) w.txtTemp.SetText(o.temperature);
  if (!o.bias.empty() && w.txtBias.Visible()) w.txtBias.SetText(o.bias);
}

struct Run {
  std::string name;
  vb::CommandButton frmExcelForm::*mode;
  vb::Integer source;  // 0 the workbook, 1 the data files
  std::function<void(frmExcelForm&)> options;  // after the mode is chosen
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: lunor_batch_outputs OUT [--temp T] [--bias V] [--only NAME,...]\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  Options o;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--temp") {
      o.temperature = value;
    } else if (key == "--bias") {
      o.bias = value;
    } else if (key == "--only") {
      std::stringstream names(value);
      for (std::string n; std::getline(names, n, ',');) o.only.insert(n);
    } else {
      std::cerr << "unknown option " << key << "\n";
      return 2;
    }
  }

  const fs::path program = out / "program";
  fs::remove_all(out);
  fs::create_directories(program / "CKTs");
  for (const auto& e : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
    if (e.path().extension() == ".Dat") fs::copy_file(e.path(), program / e.path().filename());
  }
  fs::copy_file(fs::path(LUNOR_PROGRAM_DIR) / "CKTs" / "Part List.xlsx",
                program / "CKTs" / "Part List.xlsx");
  setenv("LUNOR_APP_PATH", program.c_str(), 1);
  setenv("LUNOR_SETTINGS_FILE", (out / "settings.ini").c_str(), 1);
  std::ofstream(program / (vb::App::VersionText() + ".Acc"), std::ios::binary)
      << "Accepted Jan-01-2024\r\n";
  vb::SetClockForTesting(vb::DateTimeSerial(2026, 12, 11, 10, 0, 0).serial);
  g_messages.open(out / "messages.txt");
  g_program = program.string() + "/";
  AnsweringHost host;  // modal forms shown by a run are hidden again, as on the command line

  const auto withList = [](frmExcelForm& w) {
    if (w.chkTouchstone.Value() != vb::vbChecked) w.chkTouchstone.UserClick();
  };
  const auto series75 = [](frmExcelForm& w) {
    if (w.chkSeries.Value() != vb::vbChecked) w.chkSeries.UserClick();
    for (vb::Integer i = 0; i < w.cmbZ.ListCount(); ++i) {
      if (vb::Val(w.cmbZ.List(i)) == 75) w.cmbZ.SetListIndex(i);
    }
  };
  const auto cir = [](frmExcelForm& w) { w.optFileType(1).SetValue(true); };
  const auto none = [](frmExcelForm&) {};
  const std::vector<Run> runs = {
      {"touchstone-partlist", &frmExcelForm::cmdTouchstone, 0, withList},
      {"touchstone-seed", &frmExcelForm::cmdTouchstone, 1, withList},
      {"cadence-partlist", &frmExcelForm::cmdCadence, 0, none},
      {"cadence-seed", &frmExcelForm::cmdCadence, 1, none},
      {"linear", &frmExcelForm::cmdLinear, 0, none},
      {"sparam-partlist", &frmExcelForm::cmdSParm, 0, none},
      {"sparam-seed", &frmExcelForm::cmdSParm, 1, none},
      {"sparam-series75-partlist", &frmExcelForm::cmdSParm, 0, series75},
      {"sparam-series75-seed", &frmExcelForm::cmdSParm, 1, series75},
      {"netlist-partlist", &frmExcelForm::cmdNetlist, 0, none},
      {"netlist-seed", &frmExcelForm::cmdNetlist, 1, none},
      {"netlist-cir-partlist", &frmExcelForm::cmdNetlist, 0, cir},
      {"ansoft-partlist", &frmExcelForm::cmdAnsoft, 0, none},
      {"ansoft-seed", &frmExcelForm::cmdAnsoft, 1, none},
      {"mentor-partlist", &frmExcelForm::cmdMentor, 0, none},
      {"mentor-seed", &frmExcelForm::cmdMentor, 1, none},
      {"sigrity-partlist", &frmExcelForm::cmdSigrity, 0, none},
      {"sigrity-seed", &frmExcelForm::cmdSigrity, 1, none},
      {"simplis-partlist", &frmExcelForm::cmdSimplis, 0, none},
      {"simplis-seed", &frmExcelForm::cmdSimplis, 1, none},
      {"library-partlist", &frmExcelForm::cmdNetLib, 0, none},
      {"library-seed", &frmExcelForm::cmdNetLib, 1, none},
  };

  int failures = 0;
  for (const Run& run : runs) {
    if (!o.only.empty() && !o.only.count(run.name)) continue;
    g_run = run.name;
    try {
      frmExcelForm& w = FreshWindow();
      w.optSource(run.source).UserClick();
      TickEveryTypeAndStyle(w);
      if (!(w.*run.mode).Enabled()) {
        g_messages << g_run << " | (the mode button is not enabled)\n";
        continue;
      }
      (w.*run.mode).UserClick();
      run.options(w);
      TickEveryTypeAndStyle(w);
      SetConditions(w, o);
      w.cmdGo.UserClick();
      std::cout << run.name << ": " << w.FilesMade() << " files\n";
      g_messages << g_run << " | (" << w.FilesMade() << " files made)\n";
    } catch (const vb::ProgramEnd&) {
      g_messages << g_run << " | (the program ended)\n";
      std::cout << run.name << ": the program ended\n";
      ++failures;
    } catch (const std::exception& e) {
      g_messages << g_run << " | (failed: " << Logged(e.what()) << ")\n";
      std::cout << run.name << ": failed: " << e.what() << "\n";
      ++failures;
    }
  }
  vb::UnloadAll();
  vb::CloseAll();
  return failures == 0 ? 0 : 1;
}
