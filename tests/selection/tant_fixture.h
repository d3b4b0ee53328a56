#pragma once
// A started program in a program folder of its own (a temporary folder LUNOR_APP_PATH points
// at, the disclaimer already accepted) holding copies of the built catalogue's tantalum and
// aluminium files (Data1.Dat, TSCV.Dat, TDim.Dat, EDim.Dat, FDDim.Dat) and the Dwg pictures.
// The expectations are read from those same copies, so the tests follow the catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "platform/files/RecordFile.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/frmTantCase.h"

namespace lunor::testing {

// Voltage buttons by their caption.
enum TaVoltButton : vb::Integer {
  kV2_5 = 1, kV4 = 3, kV6_3 = 4, kV10 = 6, kV16 = 8, kV20 = 9, kV25 = 10, kV35 = 11, kV50 = 12,
  k75V = 13
};

inline vb::Integer CaseButton(char letter) { return static_cast<vb::Integer>(letter - 'A'); }

class TantTest : public ::testing::Test {
protected:
  static constexpr const char* kTables[] = {"Data1.Dat", "TSCV.Dat", "TDim.Dat", "EDim.Dat",
                                            "FDDim.Dat"};

  void SetUp() override {
    namespace fs = std::filesystem;
    vb::UnloadAll();
    vb::CloseAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("lunor_tant_" + std::string(test->test_suite_name()) + "_" + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Dwg");
    appPath_ = folder_.string() + "/";
    const fs::path built = LUNOR_PROGRAM_DIR;
    for (const char* name : kTables) {
      ASSERT_TRUE(fs::exists(built / name)) << "build the catalogue first: " << name;
      fs::copy_file(built / name, folder_ / name);
    }
    for (const auto& entry : fs::directory_iterator(built / "Dwg")) {
      if (entry.path().extension() == ".JPG") {
        fs::copy_file(entry.path(), folder_ / "Dwg" / entry.path().filename());
      }
    }
    setenv("LUNOR_APP_PATH", folder_.c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder_ / "settings.ini").c_str(), 1);
    vb::WriteAllText(appPath_ + vb::App::VersionText() + ".Acc", "Accepted Jan-01-2024\r\n");
    series_ = ReadAll<SeriesCaseVoltRecord>("TSCV.Dat");
    parts_ = ReadAll<TantDataRecord>("Data1.Dat");
  }

  void TearDown() override {
    EXPECT_TRUE(host_.AllAnswered()) << "a scripted question was not asked";
    vb::UnloadAll();
    vb::CloseAll();
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    std::filesystem::remove_all(folder_);
  }

  template <class Rec>
  std::vector<Rec> ReadAll(const std::string& name) {
    vb::RecordFile file(appPath_ + name, static_cast<vb::Long>(vb::RecordSize<Rec>()));
    std::vector<Rec> out;
    for (vb::Long n = 1;; ++n) {
      Rec r;
      file.Get(n, r);
      if (file.AtEnd()) break;
      out.push_back(r);
    }
    return out;
  }

  // Writes the series table back after a test changed series_.
  void WriteSeries() {
    vb::RecordFile file(appPath_ + "TSCV.Dat", 192);
    for (std::size_t i = 0; i < series_.size(); ++i) {
      file.Put(static_cast<vb::Long>(i + 1), series_[i]);
    }
  }

  SeriesCaseVoltRecord& Series(const std::string& code) {
    for (SeriesCaseVoltRecord& s : series_) {
      if (s.SeriesCode == code) return s;
    }
    ADD_FAILURE() << "no series " << code;
    return series_.front();
  }

  vb::Integer SeriesIndex(const std::string& code) const {
    for (std::size_t i = 0; i < series_.size(); ++i) {
      if (series_[i].SeriesCode == code) return static_cast<vb::Integer>(i);
    }
    return -1;
  }

  // The part numbers of one series, case and rated voltage, in file order.
  std::vector<std::string> PartsOf(const std::string& series, char caseLetter,
                                   vb::Single volts) const {
    std::vector<std::string> out;
    for (const TantDataRecord& r : parts_) {
      if (r.StyleCode.str().substr(0, 5) == series + caseLetter && r.RatedVolts == volts) {
        out.push_back(vb::Trim(r.PartNumber.str()));
      }
    }
    return out;
  }

  const TantDataRecord& Part(const std::string& pn) const {
    for (const TantDataRecord& r : parts_) {
      if (vb::Trim(r.PartNumber.str()) == pn) return r;
    }
    ADD_FAILURE() << "no part " << pn;
    return parts_.front();
  }

  // The program as an ordinary start leaves it: main window and chooser shown.
  void Start() { StartUp(); }

  // Start, then the chooser's tantalum/aluminium button as the user presses it.
  frmTantCaseForm& OpenTantalum() {
    Start();
    frmCapType().cmdTant.UserClick();
    return frmTantCase();
  }

  // Series (by code, "W616" for the alias entry), case and voltage as the user clicks them.
  frmTantCaseForm& Choose(const std::string& series, char caseLetter, vb::Integer volt) {
    frmTantCaseForm& w = frmTantCase();
    w.lstStyle.UserClickItem(StyleEntry(series));
    w.optCase(CaseButton(caseLetter)).UserClick();
    w.TaVolt(volt).UserClick();
    return w;
  }

  static vb::Integer StyleEntry(const std::string& series) {
    const vb::ListBox& list = frmTantCase().lstStyle;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) {
      if (list.List(i).substr(0, 4) == series) return i;
    }
    ADD_FAILURE() << "no series entry " << series;
    return -1;
  }

  static std::vector<std::string> Entries(const vb::ListBox& list) {
    std::vector<std::string> out;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find("\r\n", start);
      out.push_back(text.substr(start, end - start));
      if (end == std::string::npos) return out;
      start = end + 2;
    }
  }

  vb::ScopedHost host_;
  std::filesystem::path folder_;
  std::string appPath_;  // the program folder with its trailing "/"
  std::vector<SeriesCaseVoltRecord> series_;
  std::vector<TantDataRecord> parts_;
};

}  // namespace lunor::testing
