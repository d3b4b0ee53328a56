#pragma once
// A program folder of its own for command-line runs: a temporary folder LUNOR_APP_PATH points at,
// holding copies of the built catalogue's data files and the acceptance of this version, with a
// scripted host and every variable at program start. Part numbers used by the tests are real
// catalogue part numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmSplash.h"
#include "platform/files/TextFile.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"
#include "support/program_folder.h"
#include "support/text_lines.h"

namespace lunor::testing {

// One part of each family, all in the catalogue.
inline constexpr const char* kCeramicPN = "C0805C104K5RAC";   // X7R, 100 nF, 50 V
inline constexpr const char* kTantalumPN = "W610C106M016AT";  // MnO2, 10 uF, 16 V
inline constexpr const char* kFilmPN = "ZEJ5.7_102J50";       // PEN, 1 nF, 50 V

class CommandLineTest : public ProgramFolderTest {
protected:
  CommandLineTest() : ProgramFolderTest("cmdline") {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyBuiltCatalogue(folder_);
    // The model folders the program folder comes with.
    std::filesystem::create_directories(folder_ / "CKTs" / "NetList");
    std::filesystem::create_directories(folder_ / "CKTs" / "Simplis");
    Accept();
  }

  // Starts the program with these arguments as main does (the splash window's load runs the
  // start-up); true when the run ended the program.
  static bool Run(const std::vector<std::string>& args) {
    vb::App::SetCommandLine(args);
    try {
      frmSplash();
    } catch (const vb::ProgramEnd&) {
      return true;
    }
    return false;
  }

  // An ordinary start, then the command line given (the request routines are run by
  // ParseCommandLine; nothing is calculated or written).
  static void StartThenParse(const std::vector<std::string>& args) {
    StartUp();
    vb::App::SetCommandLine(args);
    ParseCommandLine();
  }

  // The lines of a file whose every line ends in CRLF.
  static std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines = Lines(vb::ReadAllText(path));
    if (lines.back().empty()) lines.pop_back();
    return lines;
  }
};

}  // namespace lunor::testing
