#pragma once
// A program folder of its own with the built catalogue and pictures, the disclaimer accepted and
// the start-up run, for the model window, the save dialog and the parameter editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Impedance_Calc.h"
#include "modelview/SaveNames.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "support/program_folder.h"
#include "support/text_lines.h"

namespace lunor::testing {

class ModelViewTest : public ProgramFolderTest {
protected:
  explicit ModelViewTest(Script script = Script::MustBeUsed)
      : ProgramFolderTest("modelview", script) {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyBuiltCatalogue(folder_);
    std::filesystem::create_directories(folder_ / "Dwg");
    CopyBuiltFilesEndingIn(folder_, "Dwg", ".bmp");
    Accept();
    StartUp();
  }

  // Loads pn into slot 1 as a netlist request does ("/N pn,fields"), and calculates it at the
  // request's frequency; false when the part was not recognised.
  static bool LoadRequest(const std::string& pnAndFields) {
    NetListMode = vb::True;
    ModeNetList = vb::True;
    std::string request = "/N " + pnAndFields;
    CmdNetListExtraction(request);
    return BatchMode != 0;
  }

  // The lines of a file whose every line ends in CRLF.
  static std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines = Lines(vb::ReadAllText(path));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

}  // namespace lunor::testing
