#pragma once
// A started program in a program folder of its own (a temporary folder LUNOR_APP_PATH points
// at, the disclaimer already accepted) holding copies of the built catalogue's tantalum and
// aluminium files (Data1.Dat, TSCV.Dat, TDim.Dat, EDim.Dat, FDDim.Dat) and the Dwg pictures.
// The expectations are read from those same copies, so the tests follow the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/frmTantCase.h"
#include "support/program_folder.h"
#include "support/text_lines.h"

namespace lunor::testing {

// Voltage buttons by their caption.
enum TaVoltButton : vb::Integer {
  kV2_5 = 1, kV4 = 3, kV6_3 = 4, kV10 = 6, kV16 = 8, kV20 = 9, kV25 = 10, kV35 = 11, kV50 = 12,
  k75V = 13
};

inline vb::Integer CaseButton(char letter) { return static_cast<vb::Integer>(letter - 'A'); }

// The built catalogue's tantalum and aluminium files.
inline const char* const kTantCatalogue[] = {"Data1.Dat", "TSCV.Dat", "TDim.Dat", "EDim.Dat",
                                             "FDDim.Dat"};

class TantTest : public ProgramFolderTest {
protected:
  TantTest() : ProgramFolderTest("tant") {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(folder_ / "Dwg");
    CopyBuiltFiles(folder_, kTantCatalogue);
    if (HasFatalFailure()) return;
    CopyBuiltFilesEndingIn(folder_, "Dwg", ".JPG");
    Accept();
    series_ = ReadRecords<SeriesCaseVoltRecord>("TSCV.Dat");
    parts_ = ReadRecords<TantDataRecord>("Data1.Dat");
  }

  // Writes the series table back after a test changed series_.
  void WriteSeries() { PutRecords("TSCV.Dat", series_); }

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

  std::vector<SeriesCaseVoltRecord> series_;
  std::vector<TantDataRecord> parts_;
};

}  // namespace lunor::testing
