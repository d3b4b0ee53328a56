// The NetList library runs of the batch window: one library file per style and dielectric group
// (a whole electrolytic or leadframe style in one), holding a header, the list of its part types
// and one subcircuit per part, from the selected styles' data records or from the "NetList"
// worksheet of the part list.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FileNumbers.h"
#include "batch/NetListLibrary.h"
#include "batch/NetListParts.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Subs.h"
#include "platform/files/ExactNames.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

constexpr Long kCermLength = 117;

// The library group of a ceramic part number by its dielectric letter (0: none).
Integer CeramicGroup(const std::string& pn) {
  const std::string letter = Mid(pn, 12, 1);
  if (letter.empty() || letter == " ") return 0;
  return static_cast<Integer>(InStr(std::string(" G P R N H VYZU"), letter) / 2);
}

// The library group of a film part number by its first letter (5: the paper type).
Integer FilmGroup(const std::string& pn) {
  if (Like(pn, "UEK*")) return 5;
  const std::string letter = vb::Left(pn, 1);
  if (letter.empty() || letter == " ") return 0;
  return static_cast<Integer>(InStr(std::string(" Z Q Y U"), letter) / 2);
}

// The output folder a library run writes into; false, having said so, when it does not exist.
bool LibraryFolderExists(const std::string& folder) {
  if (ExactNameIsFolder(OutputPath(folder))) return true;
  MsgBox("The folder [" + folder + "] for the libraries does not exist." + kCrLf +
             "Choose an existing folder, then click on [Go].",
         vbOKOnly | vbExclamation, "No folder for the libraries");
  return false;
}

// The work file of a library run: a file of its own in the output folder, removed when the
// run ends however it ends.
class WorkFile {
public:
  explicit WorkFile(const std::string& folder)
      : path_(MakeWorkFile(OutputPath(folder), ".lunor-library-", ".tmp")) {}
  ~WorkFile() { RemoveExact(path_); }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;
  // The model of slot 1 saved for the library `library` (its path): true with the model added
  // to `models` when it was written. The work file is the run's own, hidden and gone when the
  // run ends; a save that fails says so by the name of the library the person looks for.
  bool SaveModel(const std::string& library, std::string& models) const {
    try {
      OutName = path_.Text();
      std::string saved;
      if (SaveModelOfSlot1(false, saved) != ModelSave::Written) return false;
      models += Take();
      return true;
    } catch (const Error& e) {
      throw Error(e.Number(), Replace(e.Description(), path_.Name(), FileNameOf(library)));
    }
  }

private:
  // What the save appended since the last call; the file goes, so that each save makes a file
  // of one model afresh (replacing an existing file would make the system write it out first).
  std::string Take() const {
    std::string why;
    std::optional<std::string> text = ReadOwnFile(path_, kLargestOwnFile, why);
    RemoveExact(path_);
    if (!text) Raise(err::PathFileAccess, ErrorText(err::PathFileAccess) + ": " + NotReadText(path_, why));
    return *text;
  }

  OutputPath path_;
};

}  // namespace

// ---- The library file ------------------------------------------------------------------------

bool frmExcelForm::LibraryUnderFolder(const std::string& path) {
  // A folder (or a link to one) is the person's: the library is not written over or into it,
  // the run says so and goes on with the next library.
  if (!ExactNameIsFolder(OutputPath(path))) return false;
  AddRunNote("The library " + FileNameOf(path) + " was not written: " +
             FolderUnderNameReason(FileNameOf(path)) + ".");
  return true;
}

void frmExcelForm::WriteNetListLibraryHeader(const std::string& StyleText, const std::string& Extra,
                                             const std::string& DescribeAs) {
  const int n = kLibraryFile;
  PrintLine(n, {"* Library was created by LUNOR using LUNOR Spice software " + VersionText});
  PrintLine(n, {"* The file format is intended to conform to \x93" "5Spice\x94 requirements."});
  PrintLine(n, {"*"});
  PrintLine(n, {"* Created: " + Format(Now(), "General Date")});
  PrintLine(n, {"*"});
  PrintLine(n, {"* Library includes all part types available within LUNOR Spice data files for"});
  PrintLine(n, {LibraryStyleLine(StyleText, Extra)});
  PrintLine(n, {StyleDescriptionLine(DescribeAs.empty() ? StyleText : DescribeAs)});
  PrintLine(n, {"*"});
  PrintLine(n, {"* NOTICE:  Specifications are subject to change without notice.  Contact your"});
  PrintLine(n, {"* nearest LUNOR representative for the latest specifications, or download the"});
  PrintLine(n, {"* latest information from the LUNOR web site (www.lunor.example)."});
  PrintLine(n, {"* All data presented here is without and expressed or implied guarantee,"});
  PrintLine(n, {"* warranty, or responsibility of any nature.  The data generated here is based"});
  PrintLine(n, {"* on typical performance and this in no way implies that safe operation is"});
  PrintLine(n, {"* indicated or that additional safety measures may not be required.  Statements"});
  PrintLine(n, {"* or suggestions implied in this data are made without any responsibility that"});
  PrintLine(n, {"* these applications are free of patent infringement.  Specifications may not"});
  PrintLine(n, {"* apply to all applications."});
}

void frmExcelForm::WriteLibraryPartTypes(Integer ListIndex) {
  const int n = kLibraryFile;
  const ListBox& list = lstD(ListIndex);
  const Integer count = list.ListCount();
  PrintLine(n, {"*"});
  PrintLine(n, {"*"});
  PrintLine(n, {"* Part Types in this Library(" + CStr(count) + "):"});
  const Integer rows = static_cast<Integer>(count / 3 + (count % 3 != 0 ? 1 : 0));
  for (Integer r = 1; r <= rows; ++r) {
    std::string line = "*  " + PartTypeColumn(list.List(static_cast<Integer>(r - 1)));
    if (r + rows <= count) line += PartTypeColumn(list.List(static_cast<Integer>(r + rows - 1)));
    if (2 * rows + r <= count) {
      line += PartTypeColumn(list.List(static_cast<Integer>(2 * rows + r - 1)));
    }
    PrintLine(n, {line});
  }
}

// ---- From the data files -----------------------------------------------------------------------

void frmExcelForm::CreateNetListLibrary_Seed() {
  RunStart = Now().serial;
  const RunValues v = ReadRunValues(*this);
  const std::string temperature = CStr(Val(v.temperature));
  const CentreFrequencies f = ReadCentreFrequencies(*this);
  Pc = PcSel = 1;
  Long partsDone = 0;
  Long failed = 0;
  OmitsLog omits(*this, CktsFolder() + "NetList/NetList_Library_Seed_Omits.TXT",
                 RunConditionText(temperature, v.bias));
  if (!LibraryFolderExists(v.path)) return;
  BeginOwnFiles("Libraries", kLibrariesNotMade, v.path,
                CktsFolder() + "NetList/NetList_Library_Seed_Earlier_Files.TXT", v.overwrite,
                ConditionOfRun(v));
  const WorkFile work(v.path);
  const FrequencyPlotForModels frequencyPlot;
  // For a run that makes no library, which leaves the omissions log as it was: why, the parts
  // not made and those left out named.
  NoFileMade nothing{.what = "library", .noParts = kNoPartsInDataFiles, .madeOf = "record"};
  bool styleWalked = false;

  // The models of one work list into their library, the parts in list order. The library is
  // written whole once its models are made, in a fresh file, beginning with the first part
  // really made. Its part types are those it holds: each part whose model was written goes to
  // a done list (a list no group of the style fills: 0, or 1 for an electrolytic style, whose
  // parts are all in 0), in its work-list entry, so the block keeps the work list's order.
  auto writeLibrary = [&](Integer group) {
    const LibraryName name = SeedLibraryName(CurrentStyle, group, AliasSeries != 0);
    const std::string path = AddBackslash(v.path) + name.fileName;
    const Integer doneList = group == 0 ? 1 : 0;
    lstD(doneList).Clear();
    txtLibName.SetText(name.fileName);
    txtLibName.Refresh();
    std::string models;
    for (Integer j = 0; j < lstD(group).ListCount(); ++j) {
      std::string entry = lstD(group).List(j);
      const std::string listed = entry;
      std::string pn = RTrim(PopCommaField(entry, True));
      const Long recNo = CLng(Val(entry));
      pn = CutAtWildcard(pn);
      const std::string shown = pn;
      ++partsDone;
      txtPN.SetText(shown);
      txtPN.Refresh();
      BatchMode = True;
      const std::string token = pn;
      if (Len(pn) >= 4 && IsNumeric(Right(pn, 4))) pn = vb::Left(pn, Len(pn) - 4);

      double hz = f.other;
      bool known = true;
      if (Like(pn, "[JW]*")) {
        Records(kSeedDataFile).Get(recNo, TantRec);
      } else if (Like(pn, "C?#*")) {
        hz = Mid(pn, 12, 1) == "G" ? f.c0g : f.ceramic;
        pn += "*";
        Records(kSeedDataFile).Get(recNo, CerRec);
      } else if (Like(pn, "Q#*")) {
        hz = f.ceramic;
        pn += "*";
        Records(kSeedDataFile).Get(recNo, CerRec);
      } else if (Like(pn, "[ZQYU]*")) {
        pn += "*";
        Records(kSeedDataFile).Get(recNo, FilmRec);
      } else {
        known = false;
      }
      StatusLog = "";
      bool written = false;
      bool named = false;  // left out, and named at the end
      // Why a part not made got no model.
      std::string why = known ? RefusedPartNumber(token) : "of no family the run models";
      if (why.empty()) {
        MultiPlotMode = kBatchRecordRun;
        CmdNetListExtraction("/N", {pn, temperature, v.bias, FrequencyText(hz), token, v.path});
        // A part the request did not load gets no model: slot 1 still holds the one before.
        NetListMode = True;
        std::string leftOut = BatchMode ? BiasRefusal() : "";
        if (!BatchMode) {
          why = "not found in the data files as " + ShownPartNumber(CutAtFirstOf(pn, "*"));
        } else if (leftOut.empty() && !CalculateAllPieces()) {
          why = "Invalid Part Data";
        } else if (leftOut.empty()) {
          MultiPlotMode = kBatchLibrarySave;
          if (AliasSeries) PN(1) = "W616" + Mid(PN(1), 5);
          PartFileWritten([&] { written = work.SaveModel(path, models); }, leftOut);
          why = "the model was not written";
        }
        // The library is written without a part left out; the part is named.
        if (!leftOut.empty()) LeaveOut(shown, leftOut);
        named = !leftOut.empty();
        NetListMode = False;
      }
      if (written) {
        lstD(doneList).AddItem(listed);
      } else {
        ++failed;
        if (!named) nothing.Unmade(ShownPartNumber(shown), why);
        omits.Add(static_cast<Integer>(std::min<Long>(recNo, 32767)), pn, shown);
      }
      BatchMode = True;
      DoEvents();
      if (StopRequested) break;
      ShowElapsed();
      txtRow.SetText(CStr(partsDone));
      txtExcel.SetText(shown);
      txtRow.Refresh();
      txtExcel.Refresh();
    }
    if (!models.empty() && !LibraryUnderFolder(path)) {
      const PlacingOwnFiles own;
      WriteWholeFile(OutputPath(path), kLibraryFile, [&] {
        WriteNetListLibraryHeader(name.styleText, name.extra, name.describeAs);
        WriteLibraryPartTypes(doneList);
        PrintNoNewline(kLibraryFile, {models});
        WriteLibraryClose(kLibraryFile);
      });
      CountFileMade(path);
      txtLibName.SetVisible(true);
    }
    lstD(doneList).Clear();
  };

  Integer i = 0;
  while (!StopRequested) {
    while (i < lstLibrary.ListCount() && !lstLibrary.Selected(i)) ++i;
    if (i >= lstLibrary.ListCount()) break;
    styleWalked = true;
    std::string FileName;
    Integer RecNo = 1;
    Boolean Match = False;
    BeginSeedStyle(i, FileName, RecNo, Match);
    WalkingGroup(lstLibrary.List(i));
    const bool leadframe = Like(CurrentStyle, "BVQ#*");
    const bool chipOrLeaded = Like(CurrentStyle, "C?#*") || Like(CurrentStyle, "Q#*");
    const bool electrolytic = Like(CurrentStyle, "[JW]*");
    CapType(1) = Like(CurrentStyle, "C*") || leadframe || Like(CurrentStyle, "Q#*") ? "C"
                 : electrolytic                                                     ? "W"
                                                                                    : "F";
    bool secondPass = true;

    while (!StopRequested) {
      // Collect: the style's records of this file, by group.
      ClearWorkLists();
      Long records = 0;
      const std::string pattern = leadframe ? "C" + Mid(CurrentStyle, 4) : CurrentStyle;
      const bool highVolt = Like(FileName, "*Data13.Dat");
      const bool highTemp = Like(FileName, "*Data21.Dat");
      const Long count = RecNo >= 1 ? std::min<Long>(Records(kSeedDataFile).RecordCount(), 32767) : 0;
      Long r = RecNo;
      while (r >= 1 && r <= count) {
        ++records;
        ++nothing.parts;
        std::string shown;
        if (chipOrLeaded || leadframe) {
          Records(kSeedDataFile).Get(r, CerRec);
          if (!Like(CerRec.PNKey.str(), pattern)) {
            if (!leadframe || !secondPass) break;
            // A leadframe style searches on once to the next record of its pattern.
            secondPass = false;
            bool found = false;
            while (r < count && !found) {
              ++r;
              Records(kSeedDataFile).Get(r, CerRec);
              found = Like(CerRec.PNKey.str(), pattern);
            }
            if (!found) break;
          }
          const std::string stored = CerRec.PartType.str();
          Integer group = CeramicGroup(stored);
          if (!leadframe && highVolt) group = 8;
          if (!leadframe && highTemp) group = 9;
          if (group > 0) lstD(group).AddItem(stored + ", " + CStr(r));
          shown = stored;
        } else if (electrolytic) {
          Records(kSeedDataFile).Get(r, TantRec);
          if (!Like(TantRec.StyleCode.str(), pattern)) break;
          std::string pn = RTrim(TantRec.PartNumber.str());
          if (AliasSeries) pn = "W616" + Mid(pn, 5);
          lstD(0).AddItem(pn + ", " + CStr(r));
          shown = TantRec.PartNumber.str();
        } else {
          Records(kSeedDataFile).Get(r, FilmRec);
          const std::string key = vb::Left(pattern, 3);
          while (vb::Left(FilmRec.StyleCode.str(), 3) < key && r < count) {
            ++r;
            Records(kSeedDataFile).Get(r, FilmRec);
          }
          if (!Like(vb::Left(FilmRec.StyleCode.str(), 3), key)) break;
          const std::string pn = TailOf(FilmRec.Description.str(), 0, "-");
          const Integer group = FilmGroup(pn);
          shown = pn + ", " + CStr(r);
          if (group > 0) lstD(group).AddItem(shown);
        }
        txtRow.SetText(CStr(records));
        txtExcel.SetText(shown);
        ShowElapsed();
        txtRow.Refresh();
        txtExcel.Refresh();
        ++r;
        DoEvents();
        if (StopRequested) break;
      }
      if (StopRequested) break;
      // Each work list of the file gives its own library, so one odd record cannot take a
      // file's library away.
      std::vector<Integer> groups;
      for (Integer group = 0; group <= 9; ++group) {
        if (lstD(group).ListCount() > 0) groups.push_back(group);
      }
      for (const Integer group : groups) {
        if (StopRequested) break;
        writeLibrary(group);
      }
      Close(kSeedDataFile);
      if (StopRequested || !chipOrLeaded) break;
      // The style's next ceramic data file, positioned at the style.
      RecNo = 0;
      while (true) {
        Integer code = 0;
        DielectricDataFile(FileName, RecNo, code);
        if (RecNo != 1) break;
        Open(FileName, OpenMode::Random, kSeedDataFile, kCermLength);
        const Long n = std::min<Long>(Records(kSeedDataFile).RecordCount(), 32767);
        Long at = 1;
        for (; at <= n; ++at) {
          Records(kSeedDataFile).Get(at, CerRec);
          if (!(vb::Left(CerRec.PNKey.str(), 5) < vb::Left(CurrentStyle, 5))) break;
        }
        if (at <= n) {
          RecNo = static_cast<Integer>(at);
          break;
        }
        Close(kSeedDataFile);
        RecNo = 0;
      }
      if (RecNo < 1) break;
    }
    Close(kSeedDataFile);
    if (StopRequested) break;
    // The names the style's libraries take: a file there that no run recorded is told.
    for (const StyleLibrary& l : SeedStyleLibraries(lstLibrary.List(i))) {
      NameIfNotRecorded(AddBackslash(v.path) + l.fileName);
    }
    GroupWalked(lstLibrary.List(i));
    lstLibrary.SetSelected(i, false);
    ++i;
  }
  Close(kSeedDataFile);
  MultiPlotMode = 0;
  cmdQuit.SetEnabled(true);
  SettleEarlierFiles(OfStylesWalked());
  // The run's lines join the omissions log when it made a library.
  EndRunLists(FilesMade() > 0);
  if (!StopRequested && FilesMade() == 0) {
    if (styleWalked) {
      SayNoFileMade(nothing, LeftOutText());
    } else {
      SayNoStyleSelected();
    }
  } else if (failed > 0 && FilesMade() > 0) {
    // One message: how many got no model, where they are listed, and those left out by name.
    const std::string named = LeftOutText();
    MsgBox(WithEarlierFiles(CStr(failed) +
                            " part(s) got no model in their library; they are listed in" + kCrLf +
                            omits.Path() + (named.empty() ? "" : kCrLf + kCrLf + named)),
           vbOKOnly | vbExclamation, "Create Known Spice Models");
  }
}

// ---- From the part list ------------------------------------------------------------------------

namespace {

// Why the request of a part-list row loaded no part: a chip, electrolytic or film part number
// the data files do not hold, or one of a family the request does not take (a leadframe part).
std::string RequestFailedReason(const std::string& pn) {
  return Like(pn, "C*") || Like(pn, "[JW]*") || Like(pn, "[ZQYU][A-Z]*") ? kNotInDataFiles
                                                                          : kNoFamilyOfRun;
}

}  // namespace

void frmExcelForm::CreateNetListLibrary_PartList() {
  const RunValues v = ReadRunValues(*this);
  if (!LibraryFolderExists(v.path)) return;
  if (!OpenPartList("NetList")) return;
  BeginOwnFiles("Libraries", kLibrariesNotMade, v.path,
                CktsFolder() + "NetList/NetList_Library_PartList_Earlier_Files.TXT", v.overwrite,
                ConditionOfRun(v));
  xl::Worksheet& sheet = *ExcelSheet;
  ExcelActive = True;
  RunStart = Now().serial;
  const std::string temperature = CStr(Val(v.temperature));
  const CentreFrequencies f = ReadCentreFrequencies(*this);
  ShowProgress(true);
  ShowExcelRow(true);
  ShowLibraryName(true);
  lblRow.SetCaption("New");
  lblExcel.SetCaption("Library Item :");
  lblRw.SetCaption(kFilesCaption);
  lblLibName.SetCaption("Library Name :");
  Pc = PcSel = 1;
  int sheetRow = 2;
  const bool strip = SkipCSpecParts != 0;
  const WorkFile work(v.path);
  const FrequencyPlotForModels frequencyPlot;
  std::vector<std::string> refused;
  bool asked = false;
  // What became of the rows that got no model, for a run that makes no library (every such
  // row is named).
  NoFileMade nothing{.what = "library",
                     .noParts = NoPartRowsText("NetList"),
                     .madeOf = "row",
                     .unmadeWhere = kMarkedInWorksheet};
  bool styleSelected = false;
  // The parts that got no model, as the library run from the data files keeps them.
  OmitsLog omits(*this, CktsFolder() + "NetList/NetList_Library_PartList_Omits.TXT",
                 RunConditionText(temperature, v.bias));

  // A row whose part got no model: marked in column C, named with why, and in the omissions log
  // (the part number as handed to the request, and as the row gives it).
  auto noFile = [&](int row, const std::string& holds, const std::string& why,
                    const std::string& pn, const std::string& sheetPN) {
    RowWithoutFile(sheet, row, {3}, holds, why, refused);
    omits.Add(static_cast<Integer>(std::min(row, 32767)), ShownPartNumber(pn),
              ShownPartNumber(sheetPN));
  };

  Integer i = 0;
  while (!StopRequested) {
    while (i < lstLibrary.ListCount() && !lstLibrary.Selected(i)) ++i;
    if (i >= lstLibrary.ListCount() && !styleSelected && !asked) {
      // Asked once, and only when no style is selected: the list cannot change while the
      // question is up. Styles selected whose rows the worksheet does not hold are told at the
      // end.
      asked = true;
      if (MsgBox("You have not selected any styles.  Select Style then click on [Yes]?",
                 vbYesNo, "No Style selected.") == vbYes) {
        i = 0;
        continue;
      }
      stylesWanted_ = true;
      break;
    }
    if (i >= lstLibrary.ListCount()) break;
    styleSelected = true;
    const std::string style = lstLibrary.List(i);
    CurrentStyle = StylePattern(style);
    WalkingGroup(style);
    const int indexRow = PatternIndexRow(sheet, CurrentStyle);
    std::string reason;
    const std::optional<long> first =
        indexRow ? WholeNumberCell(sheet, indexRow, 11, 1, 32767, std::nullopt, reason)
                 : std::nullopt;
    if (!first) {
      if (indexRow) refused.push_back("Style " + lstLibrary.List(i) + ": " + reason);
      ++i;  // a style the index does not hold stays selected
      continue;
    }
    sheetRow = static_cast<int>(*first);
    txtRw.SetVisible(true);
    txtPN.SetVisible(true);
    txtRw.SetEnabled(true);
    txtPN.SetEnabled(true);
    ClearWorkLists();
    const bool chip = Like(CurrentStyle, "C?#*");
    const bool filmStyle = Like(CurrentStyle, "[ZQYU][A-Z]*");

    // First pass: the style's rows into the work lists of their groups.
    const int end = StyleBlockEnd(sheet, sheetRow, style);
    if (!StyleBlockHoldsStyle(sheet, sheetRow, end, style)) {
      refused.push_back(EmptyBlockText(style, sheetRow));
    }
    while (sheetRow < end) {
      ++nothing.parts;
      const std::string pn = PartNumberCell(sheet, sheetRow);
      const std::string written = RowAsWritten(sheet, sheetRow);
      // A row of the block that holds no part of the style: no library, and why.
      const std::string odd = OddRowReason(pn, style);
      std::string cellReason;
      const std::optional<long> pieces = PiecesCell(sheet, sheetRow, cellReason);
      const std::string refusal = RefusedPartNumber(written);
      // A four-digit C-Spec suffix leaves the part out unless an "E" stands before it.
      bool taken = true;
      if (strip && Len(pn) >= 4 && IsNumeric(Right(pn, 4))) taken = Like(Right(pn, 5), "E*");
      Integer group = -1;
      // Why the row goes into no library.
      const std::string why = !odd.empty()     ? odd
                        : !refusal.empty() ? refusal
                        : !pieces          ? "Refused: " + cellReason
                        : !taken           ? std::string(kCSpecLeftOut)
                                           : std::string("no library of the style takes it");
      if (!odd.empty() || !refusal.empty() || !pieces || !taken) {
      } else if (chip) {
        static const std::string kLetters = "GPRXNHVYZU";
        static const Integer kGroups[] = {1, 2, 3, 3, 4, 5, 6, 6, 7, 7};
        const std::size_t at = Len(pn) >= 12 ? kLetters.find(pn[11]) : std::string::npos;
        if (at != std::string::npos) {
          group = kGroups[at];
          Integer index = 0;
          if (group == 1 && VoltageFromCode(Mid(pn, 11, 1), index) > 250) {
            group = 8;
          } else if (group == 1 && Mid(pn, 6, 1) == "H") {
            group = 9;
          }
        }
      } else if (filmStyle) {
        group = Like(pn, "UEK718*") ? 5 : FilmGroup(pn);
        if (group == 0) group = -1;
      } else {
        group = 0;
      }
      if (group >= 0) {
        const std::string mult = *pieces > 1 ? "[" + CStr(static_cast<Long>(*pieces)) + "]" : "";
        lstD(group).AddItem(pn + mult + ", " + CStr(sheetRow));
      } else {
        // No library takes the part: its row says so.
        if (odd.empty() && refusal.empty() && pieces) ++nothing.unmade;
        noFile(sheetRow, written, why, pn, written);
      }
      txtRow.SetText(CStr(sheetRow));
      txtExcel.SetText(pn);
      txtRow.Refresh();
      txtExcel.Refresh();
      ++sheetRow;
      DoEvents();
      if (StopRequested) break;
    }
    if (StopRequested) break;

    Integer group = 1;
    Integer doneList = 0;
    if (chip) {
      ShowDielectricChecks();
    } else {
      lstDiel.SetVisible(false);
      if (!filmStyle) {
        group = 0;
        doneList = 1;
      }
    }

    while (!StopRequested) {
      lstD(doneList).Clear();
      LibraryName name;
      std::string libPath;
      std::string models;
      std::vector<int> libraryRows;
      bool begun = false;
      for (Integer j = 0; j < lstD(group).ListCount() && !StopRequested; ++j) {
        DoEvents();
        SRF(1) = ZatSR(1) = CatSR(1) = ESLatSR(1) = ImaxAtSR(1) = 0;
        if (StopRequested) break;
        const std::string entry = lstD(group).List(j);
        std::string pn = HeadOf(entry, 0, ",");
        if (InStr(pn, "[") > 0) pn = HeadOf(pn, 0, "[");
        const int partRow = static_cast<int>(CLng(Val(TailOf(entry, 0, ","))));
        std::string cellReason;
        PcMultiple(1) = static_cast<Integer>(PiecesCell(sheet, partRow, cellReason).value_or(1));
        std::string listed = pn;
        BatchMode = True;
        Boolean off = False, scratch = False;
        const std::string label = MakeModelName(pn, off, off, scratch);
        const std::string cleaned = pn;
        Boolean stripAuto = CBool(strip), stripCSpec = CBool(strip);
        MakeModelName(pn, stripAuto, stripCSpec, scratch);
        // An unticked C-Spec box leaves out a part whose number carries such a suffix; the
        // four-digit ones the first pass has judged already.
        const bool fourDigits = Len(cleaned) >= 4 && IsNumeric(Right(cleaned, 4));
        if (strip && pn != cleaned && !fourDigits) BatchMode = False;
        const RequestForm form = NetListRequestForm(pn, RequestRun::ListLibrary, f);
        NetListMode = True;
        MultiPlotMode = kBatchNetListRun;
        const bool requested = BatchMode != 0;
        if (requested) {
          CmdNetListExtraction("/N", {form.pn, temperature, v.bias, form.freqText, label, v.path,
                                      CStr(PcMultiple(1))});
        }
        const bool loaded = BatchMode != 0;
        bool calculated = false;
        bool written = false;
        std::string leftOut = BatchMode ? BiasRefusal() : "";
        if (BatchMode && leftOut.empty()) {
          if (!begun) {
            name = ListLibraryName(style + "*", group);
            libPath = AddBackslash(v.path) + name.fileName;
            txtLibName.SetText(name.fileName);
            txtLibName.Refresh();
          }
          MultiPlotMode = static_cast<Integer>(kBatchLibrarySave | kBatchNetListRun |
                                               kBatchTouchstoneRun);
          calculated = CalculateAllPieces();
          if (calculated) {
            if (PcMultiple(1) > 1) listed += "[" + CStr(PcMultiple(1)) + "]";
            PN(1) = listed;
            MultiPlotMode = kBatchLibrarySave;
            PartFileWritten([&] { written = work.SaveModel(libPath, models); }, leftOut);
          }
        }
        // The library is written without a part left out; its row says so and it is named.
        const std::string shown = HeadOf(entry, 0, ",");
        if (!leftOut.empty()) LeaveOut(shown, leftOut);
        NetListMode = False;
        if (written) {
          if (chkXlsRec.Value() == vbChecked) sheet.SetText(partRow, 3, name.fileName);
          libraryRows.push_back(partRow);
          lstD(doneList).AddItem(listed);
          begun = true;
          txtPN.SetText(listed);
          txtPN.Refresh();
        } else {
          if (leftOut.empty()) ++nothing.unmade;
          // Why the part got no model: what left it out, else the step that failed.
          const std::string why = !leftOut.empty() ? leftOut
                                  : !requested     ? std::string(kCSpecLeftOut)
                                  : !loaded        ? std::string(RequestFailedReason(pn))
                                  : !calculated    ? std::string("Invalid Part Data")
                                                   : std::string("the model was not written");
          noFile(partRow, leftOut.empty() ? RowAsWritten(sheet, partRow) : shown, why, form.pn,
                 pn);
        }
        BatchMode = True;
        DoEvents();
        ShowElapsed();
      }
      if (StopRequested) break;
      if (begun && LibraryUnderFolder(libPath)) {
        // None of its rows has the file the worksheet would name.
        for (const int row : libraryRows) {
          std::string cellReason;
          const long pieces = PiecesCell(sheet, row, cellReason).value_or(1);
          const std::string rowPN = PartNumberCell(sheet, row);
          noFile(row, pieces > 1 ? rowPN + "[" + CStr(static_cast<Long>(pieces)) + "]" : rowPN,
                 "its library " + name.fileName + " was not written: " +
                     FolderUnderNameReason(name.fileName),
                 rowPN, rowPN);
        }
      } else if (begun) {
        const PlacingOwnFiles own;
        WriteWholeFile(OutputPath(libPath), kLibraryFile, [&] {
          WriteNetListLibraryHeader(name.styleText, name.extra, name.describeAs);
          WriteLibraryPartTypes(doneList);
          PrintNoNewline(kLibraryFile, {models});
          WriteLibraryClose(kLibraryFile);
        });
        CountFileMade(libPath);
      }
      if (group >= 1 && group <= 8) {
        if (group <= 6) lstDiel.SetSelected(static_cast<Integer>(group - 1), false);
        ++group;
        continue;
      }
      break;
    }
    if (StopRequested) break;
    // The names the style's libraries take: a file there that no run recorded is told.
    for (const StyleLibrary& l : ListStyleLibraries(style)) {
      NameIfNotRecorded(AddBackslash(v.path) + l.fileName);
    }
    GroupWalked(style);
    lstLibrary.SetSelected(i, false);
    ++i;
  }
  SettleEarlierFiles(OfStylesWalked());
  // Rows no style of the index gives are read by no run: each is named.
  if (!StopRequested && styleSelected) NameRowsOutsideIndex(sheet, refused);

  // The run's lines join the omissions log when it made a library.
  EndRunLists(FilesMade() > 0);
  std::string stamp = WorksheetStamp(Now());
  if (StopRequested) stamp += " -- Incompleted - Stopped During Creation";
  sheet.SetText(3, 12, stamp);
  ExcelBook->Save();
  ExcelSheet = nullptr;
  ExcelBook.reset();
  ExcelActive = False;
  NetListMode = False;
  MultiPlotMode = 0;
  cmdQuit.SetEnabled(true);
  if (StopRequested || FilesMade() > 0) {
    ReportRefusedRows("NetList", refused);
  } else if (styleSelected) {
    SayNoFileMade(nothing, RefusedRowsText("NetList", refused));
  }
}

}  // namespace lunor
