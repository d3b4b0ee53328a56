// The capacitance list of the film selection window: the records of the chosen type, size and
// voltage, read from the type's data file.
#include <string>
#include <vector>

#include "core/DataFiles.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The data file and dielectric of each type code; any code not listed reads the DIL file.
struct FilmFile {
  const char* codes[3];
  const char* file;
  const char* diel;
};
const FilmFile kFilmFiles[] = {{{"ZEX", "ZEJ", "ZIX"}, "DataA.Dat", "PEN"},
                               {{"YEX"}, "DataB.Dat", "PET"},
                               {{"UEX", "UEJ", "UIX"}, "DataC.Dat", "PPS"},
                               {{"UEK"}, "DataC.Dat", "Paper"},
                               {{"QBT"}, "QBT.Dat", "PPS"},
                               {{"QBN"}, "QBN.Dat", "PEN"}};
const FilmFile kDilFile{{}, "DataD.Dat", "PET"};

const FilmFile& FilmFileOf(const std::string& type) {
  for (const FilmFile& f : kFilmFiles) {
    for (const char* code : f.codes) {
      if (code != nullptr && type == code) return f;
    }
  }
  return kDilFile;
}

// What one record has in common with the chosen type, voltage and size.
struct Match {
  bool style = false;
  bool volt = false;
  bool size = false;
  bool All() const { return style && volt && size; }
};

struct SearchKeys {
  FixedString<5> style;
  Single volts = 0;
  std::string size;  // four characters, matched against the record's size pattern

  Match Test(const FilmDataRecord& r) const {
    return {r.StyleCode == style, r.RatedVolts == volts, Like(size, r.SizeCode.str())};
  }
};

std::string Found(const char* test, bool found) {
  return std::string(". ") + test + (found ? " match found." : " match NOT found.");
}

// A lookup found nothing. Batch runs give up without a word, a command-line export says what
// was missing and ends; otherwise the user is told what matched for the last record read.
// Nothing of another family's selection state is touched.
void ReportListFailure(const std::string& path, const Match& last, bool fileExists) {
  const std::string what = "Style, capacitance, and voltage not found in: " + path + "." + kCrLf +
                           "1" + Found("Style", last.style) + kCrLf +
                           "2" + Found("Voltage", last.volt) + kCrLf +
                           "3" + Found("Size", last.size) + kCrLf +
                           "4. No records matched." + kCrLf +
                           (fileExists ? "5. Data file exists." : "5. Data file does NOT exist.");
  if (BatchMode) {
    const bool exportRun = AsciiMode || NetListMode || TouchstoneMode;
    if (exportRun && !HasBit(MultiPlotMode, kBatchDriven)) {
      MsgBox(what, vbOKOnly, "Contact Lunor");
      QuitProgram();
    }
    BatchMode = False;
    return;
  }
  MsgBox(what + kCrLf + "There is an error in the data file or in the" + kCrLf +
             (fileExists ? "part number. Please contact LUNOR Applications Engineering"
                         : "part number. The data file is missing: please reinstall.") +
             kCrLf + "at spice.support@lunor.example" + kCrLf +
             "Program will go back to Choose Type",
         vbOKOnly, "Contact Lunor");
}

}  // namespace

void frmFilmForm::LstFilmCap() {
  if (FilmTypeIdx < ckTyp.LBound() || FilmTypeIdx > ckTyp.UBound()) return;
  const std::string type = vb::Left(ckTyp(FilmTypeIdx).Caption(), 3);
  const FilmFile& data = FilmFileOf(type);
  FilePath = data.file;
  Diel(Pc) = data.diel;
  const std::string path = AddBackslash(AppPath) + FilePath;
  if (!FileExists(path)) {
    ReportListFailure(path, Match{}, false);
    return;
  }

  SearchKeys keys;
  keys.style = type;
  keys.volts = static_cast<Single>(LeadingNumber(ckVdc(FilmVoltIdx).Caption()));
  std::string sizeCaption = ckSize(FilmSizeIdx).Caption();
  keys.size = vb::Left(NextWord(sizeCaption, False) + "    ", 4);

  // Only the first unbroken run of matching records is listed.
  std::vector<FilmDataRecord> run;
  Match last;
  {
    RecordFile file(path, static_cast<Long>(RecordSize<FilmDataRecord>()));
    if (!DataFileIsWhole(file)) {
      lstCaps.Clear();
      BatchMode = False;
      return;
    }
    FilmDataRecord record;
    for (Long n = 1;; ++n) {
      file.Get(n, record);
      if (file.AtEnd()) break;
      const Match m = keys.Test(record);
      // A record of the type and size whose rating is damaged cannot be compared: it is
      // reported, and no other record stands in for it.
      if (m.style && m.size &&
          !RecordValuesUsable(FilePath, RecordOf(Trim(record.Description.str())),
                              RatedVoltsProblem(record.RatedVolts))) {
        lstCaps.Clear();
        BatchMode = False;
        return;
      }
      if (!m.All()) {
        if (!run.empty()) break;
        last = m;
        continue;
      }
      run.push_back(record);
    }
  }
  if (run.empty()) {
    lstCaps.Clear();
    ReportListFailure(path, last, true);
    return;
  }

  FilmList.ReDim(1, static_cast<long>(run.size()));
  MarkerBits = 0;
  lstCaps.Clear();
  for (std::size_t k = 0; k < run.size(); ++k) {
    FilmList(static_cast<long>(k) + 1) = run[k];
    const std::string description = run[k].Description.str();
    lstCaps.AddItem(description);
    FlagListMarkers(TextAfter(description, 0, " - "));
  }
  std::string noExtra;
  const std::string legend = MarkerLegend(noExtra);
  lblSuffix.SetCaption(legend);
  fmeSuffix.SetVisible(!legend.empty());
  HighlightPlotted();
}

}  // namespace lunor
