#pragma once
// A started program whose folder holds copies of the shipped film catalogue (FSV2.Dat and the six
// film data files) beside the small ceramic catalogue of SelectionTest, and the helpers the film
// tests share: the catalogue read back independently of the window, small hand-made film
// files for the edge cases, and placeholder pictures under Dwg.
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "selection/frmFilm.h"
#include "selection_fixture.h"

namespace lunor::testing {

// The type buttons.
enum FilmType : vb::Integer {
  kZEX, kZEJ, kZIX, kYEX, kUEX, kUEJ, kUIX, kUEK, kYBX, kYBR, kYBZ, kQBT, kQBN
};

inline const char* const kFilmCatalogue[] = {"FSV2.Dat",  "DataA.Dat", "DataB.Dat", "DataC.Dat",
                                             "DataD.Dat", "QBT.Dat",   "QBN.Dat"};

// The data file each type lists from.
inline std::string FilmFileOf(vb::Integer type) {
  static const char* const kFiles[] = {"DataA.Dat", "DataA.Dat", "DataA.Dat", "DataB.Dat",
                                       "DataC.Dat", "DataC.Dat", "DataC.Dat", "DataC.Dat",
                                       "DataD.Dat", "DataD.Dat", "DataD.Dat", "QBT.Dat",
                                       "QBN.Dat"};
  return kFiles[type];
}

// The size a size button stands for in a type's part numbers and records.
inline std::string SizeKeyOf(vb::Integer type, vb::Integer size) {
  static const char* const kChip[] = {"1206", "1210", "1812", "2220",
                                      "2824", "4030", "5040", "6054"};
  static const char* const kDil[] = {"5.7", "7.3", "10", "12.7", "15"};
  static const char* const kMetric[] = {"5.7", "7.3", "10.2", "12.7", "16.5"};
  if (type >= kQBT) return kChip[size];
  return type >= kYBX ? kDil[size] : kMetric[size];
}

// The rated volts of a voltage button while a type is chosen.
inline vb::Single VoltsOf(vb::Integer type, vb::Integer volt) {
  static const vb::Single kVolts[] = {6.3f, 10, 16, 25, 50, 63, 100, 160, 250, 400, 630, 1000};
  return type == kUEK && volt == 9 ? 250.0f : kVolts[volt];
}

inline FilmDataRecord FilmRecord(const std::string& size, const std::string& style,
                                 vb::Integer code, vb::Single pF, vb::Single volts,
                                 const std::string& description) {
  FilmDataRecord r;
  r.SizeCode = size;
  r.StyleCode = style;
  r.CapCodeNum = code;
  r.CapacitancePF = pF;
  r.MinEsr = 0.01f;
  r.NodeLow = 1.0f;
  r.Inductance = 5.0f;
  r.NodeHigh = 6.5f;
  r.Spare = 0;
  r.ThermCoef = 50;
  r.RatedVolts = volts;
  r.Description = description;
  r.Tail = "";
  return r;
}

inline FilmSeriesVoltRecord SeriesRecord(const std::string& code,
                                         const std::vector<std::pair<int, vb::Long>>& sizes) {
  FilmSeriesVoltRecord r;
  r.SeriesCode = code;
  for (const auto& [size, volts] : sizes) {
    r.AvailMask(size) = volts;
    r.AvailMask(15) |= vb::Long{1} << size;
  }
  return r;
}

class FilmTest : public SelectionTest {
protected:
  void SetUp() override {
    SelectionTest::SetUp();
    CopyBuiltFiles(folder_, kFilmCatalogue);
  }

  // Start, then the chooser's film button as the user presses it.
  frmFilmForm& OpenFilm() {
    Start();
    frmCapType().cmdFilm.UserClick();
    return frmFilm();
  }

  // Type, size and voltage as the user clicks them.
  frmFilmForm& ChooseFilm(vb::Integer type, vb::Integer size, vb::Integer volt) {
    frmFilmForm& w = frmFilm();
    w.ckTyp(type).UserClick();
    w.ckSize(size).UserClick();
    w.ckVdc(volt).UserClick();
    return w;
  }

  // Empty files under Dwg in place of the pictures, so the windows have something to load.
  void WritePictures(const std::vector<std::string>& names) {
    std::filesystem::create_directories(folder_ / "Dwg");
    for (const std::string& name : names) vb::WriteAllText(vb::OutputPath(appPath_ + "Dwg/" + name), "");
  }

  // The file name of the picture an image box shows ("" for none).
  static std::string PictureName(const vb::Image& image) {
    const std::string path = image.Picture().path;
    return path.empty() ? "" : std::filesystem::path(path).filename().string();
  }
};

}  // namespace lunor::testing
