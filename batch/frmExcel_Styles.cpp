// The style list of the batch window, where each style's parts are stored (the ceramic data
// file of each dielectric, the tantalum series table and file, the film files), and the walk
// that the seed runs make over the selected styles and their records.
#include <string>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The entries each capacitor-type box adds to the style list, in list order.
const std::vector<std::vector<const char*>> kStyles = {
    {"J358"},
    {"C0201", "C0402", "C0603", "C0805", "C1206", "C1210", "C1632", "C1812", "C1825", "C2220",
     "C2225", "CA052", "CA064", "BVQ1210", "BVQ1812", "BVQ2220"},
    {"ZEX", "ZEJ", "ZIX", "QBT", "QBN", "YBX", "YBR", "YBZ", "YEX", "UEX", "UEK718", "UEJ",
     "UIX"},
    {"W655", "W675", "W635", "W610", "W614", "W612", "W616", "W611", "W617", "W613", "W619",
     "W615", "W878", "W838", "W830", "W831", "W839", "W848"}};

constexpr Long kCermLength = 117;
constexpr Long kTantLength = 148;
constexpr Long kFilmLength = 82;
constexpr Long kSeriesLength = 192;

bool Ends(const std::string& path, const char* name) {
  const std::string tail = std::string("/") + name;
  const std::string p = NormalizePath(path);
  return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
}

Long RecordCount() { return Records(kSeedDataFile).RecordCount(); }

std::string CermStyle(Long n) {
  Records(kSeedDataFile).Get(n, CerRec);
  return CerRec.PNKey.str();
}

// The first record from 1 whose first n style characters are not below those of `code`
// (ordinal), or 0.
Integer FirstCermAtOrAbove(const std::string& code, Long n) {
  const std::string key = vb::Left(code, n);
  const Long count = std::min<Long>(RecordCount(), 32767);
  for (Long r = 1; r <= count; ++r) {
    if (vb::Left(CermStyle(r), n) >= key) return static_cast<Integer>(r);
  }
  return 0;
}

// The first record from 1 whose first five style characters are Like those of the pattern;
// in files sorted by style the scan stops once the styles have passed it.
Integer FirstCermLike(const std::string& pattern) {
  const std::string key = vb::Left(pattern, 5);
  const bool plain = key.find_first_of("?#[*") == std::string::npos;
  const Long count = std::min<Long>(RecordCount(), 32767);
  for (Long r = 1; r <= count; ++r) {
    const std::string style = vb::Left(CermStyle(r), 5);
    if (Like(style, key)) return static_cast<Integer>(r);
    if (plain && style > key) return 0;
  }
  return 0;
}

}  // namespace

// ---- The style list ----------------------------------------------------------------------------

void frmExcelForm::FillStyleList() {
  lstLibrary.Clear();
  for (Integer t = 0; t <= 3; ++t) {
    if (chkType(t).Value() != vbChecked) continue;
    for (const char* style : kStyles[static_cast<std::size_t>(t)]) lstLibrary.AddItem(style);
    LibTypeMask = static_cast<Integer>(LibTypeMask | (1 << t));
  }
  const bool ceramic = chkType(1).Value() == vbChecked;
  fmeDiel.SetVisible(ceramic);
  lblDiel.SetVisible(ceramic);
  if (ceramic) lblDiel.SetCaption("Select Dielectrics:");
  LoadingOn();
  for (Integer i = 0; i < lstLibrary.ListCount(); ++i) lstLibrary.SetSelected(i, true);
  if (SeriesMode) {
    chkSeries.SetValue(vbChecked);
  } else {
    chkShunt.SetValue(vbChecked);
  }
  LoadingOff();
}

// ---- Data files of a style -----------------------------------------------------------------

void frmExcelForm::DielectricDataFile(std::string& FileName, Integer& RecNo,
                                      Integer& DielFileCode) {
  // The C0G chain of a chip style; the leadframe file ends its style.
  if (Ends(FileName, "Data2.Dat")) {
    FileName = AppPath + "Data13.Dat";
    RecNo = 1;
    DielFileCode = 8;
    return;
  }
  if (Ends(FileName, "Data13.Dat")) {
    FileName = AppPath + "Data21.Dat";
    RecNo = 1;
    DielFileCode = 9;
    return;
  }
  if (Ends(FileName, "Data17.Dat")) {
    FileName = "";
    RecNo = 0;
    return;
  }
  // The next selected dielectric that the style has a file for. (A dielectric without one is
  // passed over: handing back the previous file would walk it again.)
  while (true) {
    const Integer count = lstDiel.ListCount();
    if (DielIndex >= 0 && DielIndex < count) lstDiel.SetSelected(DielIndex, false);
    do {
      ++DielIndex;
    } while (DielIndex < count && !lstDiel.Selected(DielIndex));
    if (DielIndex >= count) {
      FileName = "";
      RecNo = 0;
      return;
    }
    const std::string diel = vb::Left(lstDiel.List(DielIndex), 3);
    const char* name = nullptr;
    Integer code = 0;
    if (Like(CurrentStyle, "Q*")) {
      if (diel == "C0G") name = "Data10.Dat", code = 1;
      if (diel == "X7R") name = "Data11.Dat", code = 2;
    } else if (Like(CurrentStyle, "BVQ*")) {
      if (diel == "X7R") name = "Data17.Dat", code = 3;
    } else {
      static const struct {
        const char* diel;
        const char* file;
        Integer code;
      } kChip[] = {{"C0G", "Data2.Dat", 1},  {"X5R", "Data0.Dat", 2},  {"X7R", "Data3.Dat", 3},
                   {"Y5V", "Data4.Dat", 4},  {"Z5U", "Data5.Dat", 5},  {"X8L", "Data15.Dat", 6},
                   {"X8R", "Data16.Dat", 7}};
      for (const auto& row : kChip) {
        if (diel == row.diel) name = row.file, code = row.code;
      }
    }
    if (name) {
      FileName = AppPath + name;
      RecNo = 1;
      DielFileCode = code;
      return;
    }
  }
}

void frmExcelForm::OpenSeedFileForStyle(std::string& FileName, Integer& RecNo, Boolean& Match) {
  if (Like(CurrentStyle, "C?#*") || Like(CurrentStyle, "Q#*")) {
    // A ceramic chip or leaded style: its first dielectric's file.
    DielIndex = -1;
    Long n = 5;
    if (Like(CurrentStyle, "C*")) {
      DielMask = 127;
    } else {
      DielMask = 4;
      CurrentStyle = "Q9??" + Right(CurrentStyle, 3);
      n = 6;
    }
    ShowDielectricChecks();
    Close(kSeedDataFile);
    Integer code = 0;
    DielectricDataFile(FileName, RecNo, code);
    Match = False;
    if (RecNo < 1) return;
    Open(FileName, OpenMode::Random, kSeedDataFile, kCermLength);
    if (n == 5) {
      RecNo = FirstCermAtOrAbove(CurrentStyle, 5);
    } else {
      RecNo = 0;
      const Long count = std::min<Long>(RecordCount(), 32767);
      for (Long r = 1; r <= count && RecNo == 0; ++r) {
        if (Like(vb::Left(CermStyle(r), 6), vb::Left(CurrentStyle, 6))) RecNo = static_cast<Integer>(r);
      }
    }
    if (RecNo > 0) Match = CBool(Like(vb::Left(CermStyle(RecNo), n), vb::Left(CurrentStyle, n)));
  } else if (Like(CurrentStyle, "BVQ####*")) {
    // A leadframe stack: its records carry the chip style of their size.
    DielMask = 4;
    ShowDielectricChecks();
    const std::string pattern = "C" + Mid(CurrentStyle, 4, 4) + "*";
    FileName = AppPath + "Data17.Dat";
    Close(kSeedDataFile);
    Open(FileName, OpenMode::Random, kSeedDataFile, kCermLength);
    RecNo = 0;
    const Long count = std::min<Long>(RecordCount(), 32767);
    for (Long r = 1; r <= count && RecNo == 0; ++r) {
      if (Like(CermStyle(r), pattern)) RecNo = static_cast<Integer>(r);
    }
    Match = CBool(RecNo > 0);
  } else if (Like(CurrentStyle, "[JW]###*")) {
    // Tantalum and aluminium: the series table says where the series begins in Data1.Dat.
    lstDiel.SetVisible(false);
    FileName = AppPath + "TSCV.Dat";
    Close(kSeedDataFile);
    Open(FileName, OpenMode::Random, kSeedDataFile, kSeriesLength);
    bool found = false;
    const Long series = std::min<Long>(RecordCount(), 32767);
    for (Long r = 1; r <= series && !found; ++r) {
      Records(kSeedDataFile).Get(r, SeriesRec);
      found = Like(SeriesRec.SeriesCode.str(), CurrentStyle);
    }
    if (!found) {
      RecNo = 0;
      Match = False;
      return;
    }
    Close(kSeedDataFile);
    FileName = AppPath + "Data1.Dat";
    Open(FileName, OpenMode::Random, kSeedDataFile, kTantLength);
    const Long count = std::min<Long>(RecordCount(), 32767);
    Long r = std::max<Long>(SeriesRec.FirstRecord, 1);
    for (; r <= count; ++r) {
      Records(kSeedDataFile).Get(r, TantRec);
      if (!(TantRec.StyleCode.str() < CurrentStyle)) break;
    }
    RecNo = static_cast<Integer>(std::min<Long>(r, 32767));
    Match = CBool(r <= count && Like(TantRec.StyleCode.str(), CurrentStyle));
  } else {
    // Film: one file per group of types.
    const char* name = Like(CurrentStyle, "YEX*")     ? "DataB.Dat"
                       : Like(CurrentStyle, "Z*")     ? "DataA.Dat"
                       : Like(CurrentStyle, "QBT*")   ? "QBT.Dat"
                       : Like(CurrentStyle, "QB[TN]*") ? "QBN.Dat"
                       : Like(CurrentStyle, "U*")     ? "DataC.Dat"
                       : Like(CurrentStyle, "YB*")    ? "DataD.Dat"
                                                      : nullptr;
    if (!name) return;
    FileName = AppPath + name;
    if (vb::Left(name, 2) == "QB" && !FileExists(FileName)) {
      RecNo = 0;
      Match = False;
      return;
    }
    Close(kSeedDataFile);
    Open(FileName, OpenMode::Random, kSeedDataFile, kFilmLength);
    const std::string key = vb::Left(CurrentStyle, 3);
    RecNo = 0;
    const Long count = std::min<Long>(RecordCount(), 32767);
    for (Long r = 1; r <= count && RecNo == 0; ++r) {
      Records(kSeedDataFile).Get(r, FilmRec);
      if (!(vb::Left(FilmRec.StyleCode.str(), 3) < key)) RecNo = static_cast<Integer>(r);
    }
    Match = CBool(RecNo > 0 && vb::Left(FilmRec.StyleCode.str(), 3) == key);
  }
  if (RecNo < 1) Match = False;
}

void frmExcelForm::BeginSeedStyle(Integer i, std::string& FileName, Integer& RecNo,
                                  Boolean& Match) {
  CurrentStyle = lstLibrary.List(i) + "*";
  AliasSeries = CBool(CurrentStyle == "W616*");
  if (AliasSeries) CurrentStyle = "W610*";
  RecNo = 1;
  Match = False;
  OpenSeedFileForStyle(FileName, RecNo, Match);
}

// ---- The seed walk -----------------------------------------------------------------------------

void frmExcelForm::SeedWalk(const SeedWalkSteps& steps) {
  Integer i = 0;
  int walked = 0;
  while (!StopRequested) {
    if (i >= lstLibrary.ListCount()) {
      if (steps.listEnd && steps.listEnd(walked)) {
        i = 0;
        continue;
      }
      break;
    }
    if (!lstLibrary.Selected(i)) {
      ++i;
      continue;
    }
    std::string FileName;
    Integer RecNo = 1;
    Boolean Match = False;
    if (++walked == 1 && steps.firstStyle) steps.firstStyle();
    const std::string entry = lstLibrary.List(i);
    WalkingGroup(entry);
    BeginSeedStyle(i, FileName, RecNo, Match);
    const bool leadframe = Like(CurrentStyle, "BVQ#*");
    const bool ceramic = Like(CurrentStyle, "C?#*") || Like(CurrentStyle, "Q#*") || leadframe;
    const bool film = Like(CurrentStyle, "[ZQYU]*") && !ceramic;
    // A leadframe stack's records carry the chip style of their size; the paper film type is
    // listed as "UEK718" and its part numbers begin with "UEK".
    const std::string pattern = leadframe                    ? "C" + Mid(CurrentStyle, 4)
                                : CurrentStyle == "UEK718*" ? std::string("UEK*")
                                                             : CurrentStyle;
    if (!Match) RecNo = 0;
    bool secondPassUsed = !(leadframe && steps.leadframeSecondPass);

    while (true) {
      // The style's records in the open file.
      while (RecNo >= 1 && RecNo <= RecordCount()) {
        DoEvents();
        if (StopRequested) break;
        std::string pn;
        if (ceramic) {
          Records(kSeedDataFile).Get(RecNo, CerRec);
          pn = RTrim(CerRec.PartType.str());
        } else if (film) {
          Records(kSeedDataFile).Get(RecNo, FilmRec);
          pn = TailOf(FilmRec.Description.str(), 0, "-");
        } else {
          Records(kSeedDataFile).Get(RecNo, TantRec);
          pn = RTrim(TantRec.PartNumber.str());
        }
        if (!pn.empty() && !Like(pn, pattern) && !secondPassUsed) {
          // One more search, to the next record of the pattern; the end of the file ends it.
          secondPassUsed = true;
          while (RecNo < RecordCount() && RecNo < 32767) {
            ++RecNo;
            Records(kSeedDataFile).Get(RecNo, CerRec);
            if (Like(CerRec.PartType.str(), pattern)) break;
          }
          pn = RTrim(CerRec.PartType.str());
        }
        if (pn.empty() || !Like(pn, pattern)) break;
        steps.part(pn);
        if (StopRequested || RecNo == 32767) break;
        ++RecNo;
      }
      Close(kSeedDataFile);
      if (StopRequested || !ceramic) break;
      // A ceramic style goes on in the file of its next dielectric.
      Integer code = 0;
      DielectricDataFile(FileName, RecNo, code);
      if (RecNo != 1) break;
      Open(FileName, OpenMode::Random, kSeedDataFile, kCermLength);
      RecNo = FirstCermLike(pattern);
    }
    Close(kSeedDataFile);
    if (StopRequested) break;
    GroupWalked(entry);
    LoadingOn();
    lstLibrary.SetSelected(i, false);
    LoadingOff();
    ++i;
  }
  Close(kSeedDataFile);
}

}  // namespace lunor
