// The Touchstone runs of the batch window: one impedance file (.z1p) per part of the
// "Touchstone" worksheet or of the selected styles' data records, and the Touchstone part
// list, one 16-item line per part (made, kept or failed).
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/BatchRun.h"
#include "batch/NetListParts.h"
#include "batch/RunConditions.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Models.h"
#include "models/Spice_Subs.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// Why the part-list run made no file for a part whose file exists (overwriting off).
const char* const kKeptReason = "the file exists and was kept";

// Why the extraction made nothing of a part: the part number it looked for (as the run
// rewrote it, without the ceramic's "*") is not in the data files.
std::string NotFoundReason(const std::string& lookedUp) {
  std::string pn = lookedUp;
  if (!pn.empty() && pn.back() == '*') pn.pop_back();
  return "not found in the data files as " + ShownPartNumber(pn);
}

// A number of slot 1 as the list writes it: its general text, quoted.
std::string NumberText(Single x) { return CStr(x); }

// The self-resonant frequency of slot 1. Where the sweep did not reach the resonance the line
// says so: ">" (or "<") before the sweep's last frequency, at which items 5 to 8 were taken; a
// reader taking the item as a number reads 0, no frequency, as on the line of a failed part.
std::string ResonanceText() {
  switch (ResonancePlace(1)) {
    case Resonance::Above: return ">" + NumberText(SRF(1));
    case Resonance::Below: return "<" + NumberText(SRF(1));
    case Resonance::Inside: break;
  }
  return NumberText(SRF(1));
}

// The line of a file that existed and was kept (overwriting off; the seed run).
void KeptPartList(const std::string& pn, const std::string& fileName) {
  Write(kListFile, {pn, fileName, "", "", "", "", "", "", "", "", "", "", "0", "1", "0",
                    Integer{0}});
}

// The stop frequency of a part by its family: ceramic parts by their capacitance.
void SetStopFrequency(const RunValues& v, bool ceramic) {
  if (ceramic) {
    Fstop = CapPF(1) > 100 ? v.stopHighCerm : v.stopLowCerm;
  } else {
    Fstop = v.stopOther;
  }
  Fstart = Fstop / 1e6f;
}

}  // namespace

// ---- The list file ---------------------------------------------------------------------------

bool frmExcelForm::OpenList(const std::string& name) {
  if (chkTouchstone.Value() != vbChecked) return false;
  // The new list is written beside the old one, which keeps its name (and gets its backup)
  // only when the new one is whole: a run that fails or is killed leaves the old list as it was.
  const std::string path = CktsFolder() + name;
  Open(vb::OutputPath(path), OpenMode::Output, kListFile);
  listPath_ = path;
  listStamp_ = Now().serial;
  return true;
}

void frmExcelForm::CloseList(bool partWay) {
  if (listPath_.empty()) return;
  std::string backup;
  try {
    backup = BackUpList(listPath_, Date{listStamp_});
    // The list does not say the condition it was made at: the record says it, by the list's
    // bytes, before the list stands under its name. Killed after the record, the run leaves the
    // record naming bytes not in place (which it lets go later) and the old list, whose entry
    // it keeps; killed after the list, a list the record knows.
    RecordTouchstoneRun(BytesFingerprint(WrittenContent(kListFile)), partWay);
    Close(kListFile);
  } catch (const Error&) {
    // The list stays as it was (the run's error names it): its backup, a second name of it,
    // is not needed.
    Abandon(kListFile);
    try {
      if (!backup.empty()) RemoveExact(OutputPath(backup));
    } catch (const Error&) {
      // A second name left behind holds the old list whole: nothing is lost.
    }
    throw;
  }
  // The list is in place: from here on it is no longer the run's to give up, and a stop says it
  // was written.
  placed_.push_back(FileNameOf(listPath_));
  listPath_.clear();
}

void frmExcelForm::AbandonList() {
  if (listPath_.empty()) return;
  listPath_.clear();
  Abandon(kListFile);
}

// ---- Part-list lines -------------------------------------------------------------------------

void frmExcelForm::GoodPartList(const std::string& PN) {
  // The file name is that of the file just written (FilePath), which is what a reader finds.
  Write(kListFile,
        {PN, FileNameOf(FilePath), Format(Now(), "mm/dd/yy"), ResonanceText(), NumberText(ZatSR(1)),
         NumberText(ImaxAtSR(1)), NumberText(ESLatSR(1)), NumberText(CatSR(1)), Format(Now(), "hh:mm:ss"),
         NumberText(RatedV(1)), Diel(1), NumberText(LeakR(1)), "1", "0", "0",
         static_cast<Double>(CapPF(1)) / 1e6});
}

void frmExcelForm::BadPartList(const std::string& PN, const std::string& reason) {
  Write(kListFile, {PN, kNoFile, Format(Now(), "mm/dd/yy"), "0", "0", "0", "0", "0", "0", "0",
                    reason, "", "0", "0", "1", Integer{0}});
}

// ---- The part-list run -----------------------------------------------------------------------

void frmExcelForm::CreateTouchstone_PartList() {
  if (!OpenPartList("Touchstone")) return;
  xl::Worksheet& sheet = *ExcelSheet;
  const RunValues v = ReadRunValues(*this);
  BeginTouchstoneRecord(kPartListListName, v);
  OverwriteFiles = CBool(v.overwrite);
  BeginOwnFiles("Touchstone files", kPartsWithoutFile, WrittenFolder(v.path),
                CktsFolder() + "Touchstone/Touchstone_PartList_Earlier_Files.TXT", v.overwrite,
                runCondition_);
  ExcelActive = True;
  RunStart = Now().serial;
  const bool record = chkXlsRec.Value() == vbChecked && chkXlsRec.Visible();
  TouchstoneMode = True;
  Integer files = 0;
  Pc = PcSel = 1;
  // The list is begun with the first style: a run given none leaves the old list as it was.
  bool listOpen = false;
  std::vector<std::string> refused;
  // What became of the rows that got no file, for a run that makes none (the rows refused or
  // left out are named).
  NoFileMade nothing{.what = "Touchstone file",
                     .noParts = NoPartRowsText("Touchstone"),
                     .madeOf = "row",
                     .unmadeWhere = kMarkedInWorksheet};
  bool styleSelected = false;

  for (Integer i = 0; !StopRequested;) {
    if (i >= lstLibrary.ListCount()) break;
    if (!lstLibrary.Selected(i)) {
      ++i;
      continue;
    }
    if (!styleSelected) listOpen = OpenList(kPartListListName);
    styleSelected = true;
    const std::string entry = lstLibrary.List(i);
    const std::string key = entry == "UEK718" ? "UEK" : entry;
    const int indexRow = SortedIndexRow(sheet, key);
    std::string reason;
    const std::optional<long> first =
        indexRow ? WholeNumberCell(sheet, indexRow, 11, 1, 1048576, std::nullopt, reason)
                 : std::nullopt;
    if (indexRow && !first) refused.push_back("Style " + entry + ": " + reason);
    if (!first) {
      LoadingOn();
      lstLibrary.SetSelected(i, false);
      LoadingOff();
      ++i;
      continue;
    }
    CurrentStyle = StylePattern(entry);
    WalkingGroup(entry);
    SkipCSpecParts = CBool(chkCspec.Value() == vbUnchecked);

    const int end = StyleBlockEnd(sheet, static_cast<int>(*first), entry);
    if (!StyleBlockHoldsStyle(sheet, static_cast<int>(*first), end, entry)) {
      refused.push_back(EmptyBlockText(entry, static_cast<int>(*first)));
    }
    for (int row = static_cast<int>(*first); row < end; ++row) {
      DoEvents();
      txtRow.SetText(CStr(row));
      std::string pn = PartNumberCell(sheet, row);
      const std::string written = RowAsWritten(sheet, row);
      txtExcel.SetText(pn);
      ShowElapsed();
      txtRow.Refresh();
      txtExcel.Refresh();
      if (StopRequested) break;
      ++nothing.parts;
      // A row that gets no file: its mark, its failed line, and its place in the message.
      const auto noFile = [&](const std::string& holds, const std::string& listed,
                              const std::string& why) {
        RowWithoutFile(sheet, row, {2}, holds, why, refused);
        if (listOpen && !listed.empty()) BadPartList(listed, why);
      };
      const std::string odd = OddRowReason(pn, entry);
      if (!odd.empty()) {
        // A row of the block that holds no part of the style: no file, and why.
        noFile(written, ShownPartNumber(written), odd);
        continue;
      }
      SRF(1) = ZatSR(1) = CatSR(1) = ESLatSR(1) = ImaxAtSR(1) = 0;
      // Each part stands alone: no alias series left from another run renames it.
      AliasSeries = False;
      std::string cellReason;
      const std::optional<long> pieces = PiecesCell(sheet, row, cellReason);
      const std::string refusal = RefusedPartNumber(written);
      if (!pieces || !refusal.empty()) {
        noFile(written, ShownPartNumber(written),
               refusal.empty() ? "Refused: " + cellReason : refusal);
        continue;
      }
      PcMultiple(1) = static_cast<Integer>(*pieces);
      const std::string pieceTag = PcMultiple(1) > 1 ? "[" + CStr(PcMultiple(1)) + "]" : "";
      const std::string listPN = pn + pieceTag;

      bool taken = true;
      BatchMode = True;
      StatusLog = "";
      Boolean off = False, blank = True;
      const std::string modelName = MakeModelName(pn, off, off, blank);
      // The suffixes: an unticked "Include PNs with C-Spec suffix" leaves out exactly the part
      // numbers that carry one.
      Boolean stripAuto = SkipAutoParts, stripCSpec = SkipCSpecParts;
      const std::string cleaned = pn;
      MakeModelName(pn, stripAuto, stripCSpec, off);
      if (chkCspec.Value() == vbUnchecked && pn != cleaned) BatchMode = False;

      bool asW610 = false;
      if (BatchMode && Like(pn, "[JW]*")) {
        taken = IsElectrolyticPN(pn) != 0;
        ElectrolyticForm(pn);
        asW610 = LookUpAsW610(pn);
        CapType(1) = "W";
      } else if (BatchMode && Like(pn, "C?#*")) {
        taken = IsCermChipPN(pn) != 0;
        if (taken && Len(pn) >= 12) ChipForm(pn);
        pn += "*";
        CapType(1) = "C";
      } else if (BatchMode && Like(pn, "Q#*")) {
        pn += "*";
        CapType(1) = "C";
      } else if (BatchMode && Like(pn, "[ZQYU]*")) {
        pn += "*";
        CapType(1) = "F";
      } else {
        taken = false;
      }
      if (!taken) {
        // Left out by the C-Spec box, or a part number the run makes no file of.
        ++nothing.unmade;
        noFile(written, listPN, BatchMode ? kNoFamilyOfRun : kCSpecLeftOut);
        ShowElapsed();
        continue;
      }

      // The file the writer will write: the model name as the request makes it, with the
      // pieces' count, in the folder the request will use. Only a run that keeps existing files
      // looks for it; the writer looks it up anyway.
      const std::string fileName = WrittenName(modelName, pn) + pieceTag + ".z1p";
      const std::string filePath = WrittenFolder(v.path) + fileName;
      if (ExactNameIsFolder(OutputPath(filePath))) {
        // No file can be written where a folder stands: the part is left out, and the run goes on.
        const std::string why = FolderUnderNameReason(fileName);
        LeaveOut(listPN, why);
        noFile(listPN, listPN, why);
        continue;
      }
      if (!v.overwrite && ExactNameTaken(OutputPath(filePath))) {
        if (PartFileKept(filePath)) ++nothing.kept;
        if (listOpen) BadPartList(listPN, kKeptReason);
        if (record) sheet.SetText(row, 2, fileName);
        continue;
      }

      const std::vector<std::string> fields = {pn, v.temperature, v.bias, "", modelName, v.path,
                                               CStr(PcMultiple(1))};
      TouchstoneMode = True;
      MultiPlotMode = kBatchTouchstoneRun;
      CmdNetListExtraction("/T", fields);
      if (!BatchMode) {
        ++nothing.unmade;
        noFile(written, listPN, kNotInDataFiles);
        BatchMode = True;
        continue;
      }
      NameAsRow(asW610);
      MultiPlotMode = 0;
      // A part left out gets its failed line, its row's mark, and its place in the message.
      const auto leaveOut = [&](const std::string& why) {
        LeaveOut(listPN, why);
        noFile(listPN, listPN, why);
        PartWithoutFile(filePath);
      };
      const std::string overRated = BiasRefusal();
      if (!overRated.empty()) {
        leaveOut(overRated);
        continue;
      }
      SetStopFrequency(v, Like(pn, "Q#*") || Like(pn, "C?#*"));
      FixedFreq = Fstop;
      if (!CalculateAllPieces(CurveNeeds::Impedance)) {
        ++nothing.unmade;
        noFile(listPN, listPN, "Invalid Part Data");
        PartWithoutFile(filePath);
        continue;
      }
      if (PcMultiple(1) > 1) {
        OutName += pieceTag;
        if (!Like(PN(1), "*[[]" + CStr(PcMultiple(1)) + "[]]")) PN(1) += pieceTag;
      }
      std::string unmodelled;
      if (!OwnFileWritten(WriteZ1p, unmodelled)) {
        leaveOut(unmodelled);
        continue;
      }
      ++files;
      CountFileMade(FilePath);
      txtPN.SetText(PN(1));
      txtPN.Refresh();
      if (listOpen) GoodPartList(listPN);
      if (record) sheet.SetText(row, 2, FileNameOf(FilePath));
      ShowElapsed();
    }
    if (StopRequested) break;
    GroupWalked(entry);
    LoadingOn();
    lstLibrary.SetSelected(i, false);
    LoadingOff();
    ++i;
  }

  // Rows no style of the index gives are read by no run: each is named.
  if (!StopRequested && styleSelected) NameRowsOutsideIndex(sheet, refused);
  // A run that made no model leaves the list as the run before left it.
  EndRunLists(files > 0);
  RecordTouchstoneRun();
  sheet.SetText(2, 12, WorksheetStamp(Now()));
  ExcelBook->Save();
  ExcelSheet = nullptr;
  ExcelBook.reset();
  ExcelActive = False;
  cmdQuit.SetEnabled(true);
  cmdStop.SetEnabled(false);
  cmdGo.SetEnabled(false);
  SettleEarlierFiles();
  EndPartListRun("Touchstone", refused, files > 0, styleSelected, nothing);
}

// ---- The seed run ----------------------------------------------------------------------------

void frmExcelForm::CreateTouchstone_SeedData() {
  // The list is begun with the first style walked: a run given none (the question answered No)
  // leaves the old list as it was.
  bool listOpen = false;
  frmAsciiForm& ascii = frmAscii();
  bool headers[5] = {};
  for (Integer b = 1; b <= 4; ++b) {
    headers[b] = ascii.chkHeader(b).Value() == vbChecked;
    ascii.chkHeader(b).SetValue(vbUnchecked);
  }
  const RunValues v = ReadRunValues(*this);
  BeginTouchstoneRecord(kSeedListName, v);
  OverwriteFiles = CBool(v.overwrite);
  BeginOwnFiles("Touchstone files", kPartsWithoutFile, WrittenFolder(v.path),
                CktsFolder() + "Touchstone/Touchstone_Seed_Earlier_Files.TXT", v.overwrite,
                runCondition_);
  RunStart = Now().serial;
  Pc = PcSel = 1;
  Long files = 0;
  // What became of the parts that got no file: their files existed and were kept, or they
  // could not be made of their records, named with why as their list lines would say (the
  // others are left out, and named).
  NoFileMade nothing{.what = "Touchstone file", .noParts = kNoPartsInDataFiles, .madeOf = "record"};
  Long& records = nothing.parts;
  Long& kept = nothing.kept;
  int stylesWalked = 0;
  SetMousePointer(vbHourglass);

  SeedWalkSteps steps;
  steps.firstStyle = [&] { listOpen = OpenList(kSeedListName); };
  steps.listEnd = [&](int walked) {
    stylesWalked = walked;
    // Only a run given no style asks for them; one whose styles made no file says why.
    if (walked != 0) return false;
    if (MsgBox("You have not selected any styles. Are All Styles to be used?",
               vbYesNo | vbQuestion, "No Styles Selected") == vbNo) {
      stylesWanted_ = true;  // the person selects them and goes again
      return false;
    }
    FillStyleList();
    return true;
  };
  steps.part = [&](const std::string& recordPN) {
    SRF(1) = ZatSR(1) = CatSR(1) = ESLatSR(1) = ImaxAtSR(1) = 0;
    ++records;
    // A marker at the end ("*", "#", "+", "?"), else a "(" anywhere, ends the part number.
    std::string pn = recordPN;
    bool cut = false;
    for (const char* marker : {"*", "#", "+", "?"}) {
      if (Right(pn, 1) == marker) {
        pn = HeadOf(pn, 0, marker);
        cut = true;
        break;
      }
    }
    if (!cut && InStr(pn, "(") > 0) pn = HeadOf(pn, 0, "(");
    const std::string listPN = AliasSeries ? "W616" + Mid(pn, 5) : pn;
    txtRow.SetText(CStr(records));
    txtExcel.SetText(listPN);
    txtRow.Refresh();
    txtExcel.Refresh();

    BatchMode = True;
    const std::string modelName = pn;
    if (Like(pn, "*####")) pn = vb::Left(pn, Len(pn) - 4);
    StatusLog = "";
    const std::string refusal = RefusedPartNumber(pn);
    if (!refusal.empty()) {
      nothing.Unmade(ShownPartNumber(listPN), refusal);
      if (listOpen) BadPartList(ShownPartNumber(listPN), refusal);
      return;
    }
    const std::string outName = AliasSeries ? "W616" + Mid(modelName, 5) : modelName;
    const std::string fileName = WrittenName(outName, outName) + ".z1p";
    const std::string filePath = WrittenFolder(v.path) + fileName;
    if (ExactNameIsFolder(OutputPath(filePath))) {
      // No file can be written where a folder stands: the part is left out, and the run goes on.
      const std::string why = FolderUnderNameReason(fileName);
      if (listOpen) BadPartList(listPN, why);
      LeaveOut(listPN, why);
      return;
    }
    // Only a run that keeps existing files looks for the file; the writer looks it up anyway.
    if (!v.overwrite && ExactNameTaken(OutputPath(filePath))) {
      if (PartFileKept(filePath)) ++kept;
      if (listOpen) KeptPartList(listPN, fileName);
      return;
    }
    if (AliasSeries) pn = "W610" + Mid(pn, 5);
    const std::vector<std::string> fields = {pn, v.temperature, v.bias, "", modelName, v.path};
    MultiPlotMode = kBatchRecordRun;
    TouchstoneMode = True;
    CmdNetListExtraction("/T", fields);
    if (!BatchMode) {
      nothing.Unmade(listPN, NotFoundReason(pn));
      if (listOpen) BadPartList(listPN, NotFoundReason(pn));
      BatchMode = True;
      return;
    }
    MultiPlotMode = kBatchTouchstoneRun;
    // A part left out gets its failed line and its place in the message.
    const auto leaveOut = [&](const std::string& why) {
      if (listOpen) BadPartList(listPN, why);
      LeaveOut(listPN, why);
      PartWithoutFile(filePath);
    };
    const std::string overRated = BiasRefusal();
    if (!overRated.empty()) {
      leaveOut(overRated);
      return;
    }
    SetStopFrequency(v, Like(CapType(1).str(), "[CL]"));
    if (!CalculateAllPieces(CurveNeeds::Impedance)) {
      nothing.Unmade(listPN, "Invalid Part Data");
      if (listOpen) BadPartList(listPN, "Invalid Part Data");
      PartWithoutFile(filePath);
      return;
    }
    std::string unmodelled;
    if (!OwnFileWritten(WriteZ1p, unmodelled)) {
      leaveOut(unmodelled);
      return;
    }
    ++files;
    CountFileMade(FilePath);
    txtPN.SetText(listPN);
    ShowElapsed();
    txtPN.Refresh();
    if (listOpen) GoodPartList(listPN);
    ShowElapsed();
  };
  SeedWalk(steps);
  const bool stopped = StopRequested != 0;

  // A run that made no model leaves the list as the run before left it.
  EndRunLists(files > 0);
  RecordTouchstoneRun();
  SetMousePointer(vbDefault);
  cmdQuit.SetEnabled(true);
  cmdStop.SetEnabled(false);
  for (Integer b = 1; b <= 4; ++b) {
    if (headers[b]) ascii.chkHeader(b).SetValue(vbChecked);
  }
  StopRequested = False;
  SettleEarlierFiles();
  if (!stopped && files == 0 && stylesWalked > 0) {
    // The styles chosen made nothing: why, in one message.
    SayNoFileMade(nothing, LeftOutText());
    return;
  }
  ReportLeftOut();
}

}  // namespace lunor
