#pragma once
// What the batch benchmarks share. A program folder of a benchmark's own in the temporary folder: the shipped catalogue copied
// from the built program folder, the given output folders made, the disclaimer accepted, and
// the program pointed at it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "batch/frmExcel.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/vb/App.h"
#include "selection/frmCapType.h"

namespace lunor::bench {

inline std::filesystem::path BenchProgramFolder(const std::string& name,
                                                std::initializer_list<std::string> outputs) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  for (const std::string& out : outputs) fs::create_directories(folder / out);
  for (const auto& e : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
    if (e.path().extension() == ".Dat") fs::copy_file(e.path(), folder / e.path().filename());
  }
  setenv("LUNOR_APP_PATH", folder.c_str(), 1);
  setenv("LUNOR_SETTINGS_FILE", (folder / "settings.ini").c_str(), 1);
  // Written without the program's writers, so that the benchmarks build on earlier commits too
  // (bench/record_cost.sh measures a commit before against this one).
  std::ofstream(folder / (vb::App::VersionText() + ".Acc"), std::ios::binary)
      << "Accepted Jan-01-2024\r\n";
  return folder;
}

// The program started afresh and the batch window opened from the chooser with every capacitor
// type ticked (the 48 styles of the catalogue, all selected).
inline frmExcelForm& OpenBatchWindowWithEveryType() {
  vb::UnloadAll();
  ResetProgramState();
  vb::App::SetCommandLine({});
  StartUp();
  frmCapType().cmdModels.SetValue(true);
  frmExcelForm& w = frmExcel();
  w.chkType(2).SetValue(vb::vbChecked);
  return w;
}

}  // namespace lunor::bench
