// The S-parameter runs of the batch window: one two-port Touchstone file (.s2p, series or
// shunt) per part of the selected styles' data records, with the skip log, or per part of the
// "S_Param" worksheet, with the file names written back into it.
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/BatchRun.h"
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

void WriteS2p() {
  if (SeriesMode) {
    WriteS2pSeries();
  } else {
    WriteS2pShunt();
  }
}

}  // namespace

// ---- From the data files -----------------------------------------------------------------------

void frmExcelForm::Create_S_ParamSeedData() {
  const std::string skipLog = CktsFolder() + kSkipLogName;
  frmAsciiForm& ascii = frmAscii();
  Integer headerMask = 0;
  for (Integer b = 0; b <= 4; ++b) {
    if (ascii.chkHeader(b).Value() == vbChecked) headerMask = static_cast<Integer>(headerMask | (1 << b));
    ascii.chkHeader(b).SetValue(vbUnchecked);
  }
  RunStart = Now().serial;
  const RunValues v = ReadRunValues(*this);
  OverwriteFiles = CBool(v.overwrite);
  BeginOwnFiles("S-parameter files", kPartsWithoutFile, WrittenFolder(v.path),
                CktsFolder() + "S_Parm/S_Parm_Seed_Earlier_Files.TXT", v.overwrite,
                ConditionOfRun(v));
  Pc = PcSel = 1;
  // What became of the parts that got no file, for a run that makes none (and so leaves the
  // skip log of the run before): the files kept are counted, the parts not made named with why
  // as their skip-log lines would say, and the parts left out named.
  NoFileMade nothing{.what = "S-parameter file", .noParts = kNoPartsInDataFiles, .madeOf = "record"};
  Long& records = nothing.parts;
  int stylesWalked = 0;
  AliasSeries = False;
  std::string frequency;
  SetMousePointer(vbHourglass);

  SeedWalkSteps steps;
  // The log is begun with the first style walked: a run given none leaves the last run's log.
  steps.firstStyle = [&] { BeginRunLog(skipLog, kSkipLogFile, false); };
  steps.listEnd = [&](int walked) {
    stylesWalked = walked;
    return false;
  };
  steps.part = [&](const std::string& recordPN) {
    StatusLog = "";
    SRF(1) = ZatSR(1) = CatSR(1) = ESLatSR(1) = ImaxAtSR(1) = 0;
    ++records;
    std::string pn = CutAtFirstOf(recordPN, "*#+?(");
    const std::string shown = AliasSeries ? "W616" + Mid(pn, 5) : pn;
    txtPN.SetText(shown);
    ShowElapsed();
    txtPN.Refresh();
    BatchMode = True;
    const std::string fileName = AliasSeries ? "W616" + Mid(pn, 5) : pn;
    if (Like(pn, "*####")) pn = vb::Left(pn, Len(pn) - 4);
    if (Like(pn, "[JW]*")) {
      CapType(1) = "W";
    } else if (Like(pn, "C?#*") || Like(pn, "Q#*")) {
      CapType(1) = "C";
      pn += "*";
    } else if (Like(pn, "[ZQYU]*")) {
      CapType(1) = "F";
    } else {
      return;
    }
    const std::string refusal = RefusedPartNumber(fileName);
    if (!refusal.empty()) {
      nothing.Unmade(ShownPartNumber(shown), refusal);
      Write(kSkipLogFile, {ShownPartNumber(shown), kNoFile, Format(Now(), "mm/dd/yy"), refusal});
      return;
    }
    const std::string written = WrittenName(fileName, fileName) + ".s2p";
    const std::string filePath = WrittenFolder(v.path) + written;
    if (ExactNameIsFolder(OutputPath(filePath))) {
      // No file can be written where a folder stands: the part is left out, and the run goes on.
      const std::string why = FolderUnderNameReason(written);
      Write(kSkipLogFile, {shown, kNoFile, Format(Now(), "mm/dd/yy"), why});
      LeaveOut(shown, why);
      return;
    }
    if (ExactNameTaken(OutputPath(filePath)) && !OverwriteFiles) {
      if (PartFileKept(filePath)) ++nothing.kept;
      Write(kSkipLogFile, {shown, written, "File Exists - No Overwrite"});
      return;
    }
    const std::vector<std::string> fields = {pn,       v.temperature, v.bias, frequency,
                                             fileName, v.path,        CStr(PcMultiple(PcSel))};
    MultiPlotMode = kBatchRecordRun;
    // Each part is judged by its own temperature range: the recognisers lower the limit to
    // the part's, from no limit at all.
    TempRangeHi = 32767;
    CmdNetListExtraction("/T", fields);
    if (!BatchMode) {
      nothing.Unmade(shown, "not found in the data files");
      Write(kSkipLogFile, {shown, kNoFile, Format(Now(), "mm/dd/yy"), "Extract PN Error"});
      BatchMode = True;
      return;
    }
    const Single bias = static_cast<Single>(Val(txtBias.Text()));
    const Single temperature = static_cast<Single>(Val(v.temperature));
    // The bias every run takes a part at (its rating, derated as the graph window derates it),
    // and this run's own limits of temperature and tantalum derating.
    std::string overLimit = BiasRefusal();
    if (overLimit.empty() && temperature > TempRangeHi) {
      overLimit = "the temperature of " + CStr(temperature) + "\xB0" "C is above its range, to " +
                  CStr(TempRangeHi) + "\xB0" "C";
    }
    const bool derated =
        temperature > 85 && Like(shown, "W*") && bias > DeratedVoltage(RatedV(1), temperature);
    if (overLimit.empty() && (bias > RatedV(1) || derated)) {
      overLimit = "the bias of " + CStr(bias) + " V is above the " +
                  CStr(DeratedVoltage(RatedV(1), temperature)) + " V it takes at " +
                  CStr(temperature) + "\xB0" "C";
    }
    if (!overLimit.empty()) {
      LeaveOut(shown, overLimit);
      PartWithoutFile(filePath);
      return;
    }
    if (AliasSeries) PN(1) = "W616" + Mid(PN(1), 5);
    if (Like(pn, "C?#*") || Like(pn, "Q?#*")) {
      Fstop = CapPF(1) <= 100 ? v.stopLowCerm : v.stopHighCerm;
    } else {
      Fstop = v.stopOther;
    }
    Fstart = Fstop / 1e6f;
    frequency = CStr(Fstop);
    MultiPlotMode = kBatchTouchstoneRun;
    if (!CalculateAllPieces()) {
      nothing.Unmade(shown, "Invalid Part Data");
      Write(kSkipLogFile, {shown, kNoFile, Format(Now(), "mm/dd/yy"), "Invalid Part Data"});
      PartWithoutFile(filePath);
      return;
    }
    std::string unmodelled;
    if (!OwnFileWritten(WriteS2p, unmodelled)) {
      Write(kSkipLogFile, {shown, kNoFile, Format(Now(), "mm/dd/yy"), unmodelled});
      LeaveOut(shown, unmodelled);
      PartWithoutFile(filePath);
      return;
    }
    CountFileMade(FilePath);
    DoEvents();
  };
  SeedWalk(steps);
  const bool stopped = StopRequested != 0;

  Close(kSeedDataFile);
  // A run that made no model leaves the skip log as the run before left it.
  EndRunLists(FilesMade() > 0);
  SetMousePointer(vbDefault);
  cmdQuit.SetEnabled(true);
  cmdStop.SetEnabled(false);
  ascii.chkHeader(4).SetValue(vbUnchecked);
  for (Integer b = 0; b <= 4; ++b) {
    if (HasBit(headerMask, Long{1} << b)) ascii.chkHeader(b).SetValue(vbChecked);
  }
  StopRequested = False;
  SettleEarlierFiles();
  if (stopped || FilesMade() > 0) {
    ReportLeftOut();
  } else if (stylesWalked == 0) {
    SayNoStyleSelected();
  } else {
    SayNoFileMade(nothing, LeftOutText());
  }
}

// ---- From the part-list workbook ------------------------------------------------------------

void frmExcelForm::Create_S_ParmPartList() {
  if (!OpenPartList("S_Param")) return;
  xl::Worksheet& sheet = *ExcelSheet;
  ExcelActive = True;
  RunStart = Now().serial;
  const RunValues v = ReadRunValues(*this);
  const bool overwrite = v.overwrite;
  BeginOwnFiles("S-parameter files", kPartsWithoutFile, WrittenFolder(v.path, true),
                CktsFolder() + "S_Parm/S_Parm_PartList_Earlier_Files.TXT", overwrite,
                ConditionOfRun(v));
  const bool record = chkXlsRec.Value() == vbChecked && chkXlsRec.Visible();
  TouchstoneMode = True;

  // The export window writes fixed fields of nine characters during the run.
  frmAsciiForm& ascii = frmAscii();
  Integer delimMask = 0;
  LoadingOn();
  for (Integer i = 0; i <= 3; ++i) {
    if (ascii.optDelim(i).Value()) delimMask = static_cast<Integer>(delimMask | (1 << i));
  }
  ascii.optDelim(3).SetValue(true);
  ascii.txtLen.SetText("9");
  LoadingOff();

  Integer files = 0;
  Pc = PcSel = 1;
  ClearWorkLists();
  const int fileColumn = SeriesMode ? 3 : 2;
  std::string frequency;
  std::vector<std::string> refused;
  // What became of the rows that got no file, for a run that makes none (every such row is
  // named). A row not made is marked in the worksheet, in the column of the mode's files,
  // whether or not their names are recorded.
  NoFileMade nothing{.what = "S-parameter file",
                     .noParts = NoPartRowsText("S_Param"),
                     .madeOf = "row",
                     .unmadeWhere = kMarkedInWorksheet};
  bool styleSelected = false;

  for (Integer k = 0; !StopRequested && k < lstLibrary.ListCount();) {
    if (!lstLibrary.Selected(k)) {
      ++k;
      continue;
    }
    styleSelected = true;
    const std::string entry = lstLibrary.List(k);
    CurrentStyle = StylePattern(entry);
    WalkingGroup(entry);
    const int indexRow = PatternIndexRow(sheet, CurrentStyle);
    std::string reason;
    const std::optional<long> first =
        indexRow ? WholeNumberCell(sheet, indexRow, 11, 0, 1048576, 0, reason) : 0;
    if (!first) refused.push_back("Style " + entry + ": " + reason);
    if (!first || *first == 0) {
      LoadingOn();
      lstLibrary.SetSelected(k, false);
      LoadingOff();
      ++k;
      continue;
    }
    Fstart = 100;

    const int end = StyleBlockEnd(sheet, static_cast<int>(*first), entry);
    if (!StyleBlockHoldsStyle(sheet, static_cast<int>(*first), end, entry)) {
      refused.push_back(EmptyBlockText(entry, static_cast<int>(*first)));
    }
    for (int row = static_cast<int>(*first); row < end; ++row) {
      DoEvents();
      std::string pn = PartNumberCell(sheet, row);
      const std::string written = RowAsWritten(sheet, row);
      if (StopRequested) break;
      ++nothing.parts;
      // A row that gets no file: its mark and its place in the message.
      const auto noFile = [&](const std::string& holds, const std::string& why) {
        RowWithoutFile(sheet, row, {fileColumn}, holds, why, refused);
      };
      const std::string odd = OddRowReason(pn, entry);
      if (!odd.empty()) {
        // A row of the block that holds no part of the style: no file, and why.
        noFile(written, odd);
        continue;
      }
      std::string cellReason;
      const std::optional<long> pieces = PiecesCell(sheet, row, cellReason);
      std::string shown = pn;
      bool family = true;
      txtRow.SetText(CStr(row));
      txtExcel.SetText(pn);
      ShowElapsed();
      txtRow.Refresh();
      txtExcel.Refresh();
      BatchMode = True;
      AliasSeries = False;
      const std::string refusal = RefusedPartNumber(written);
      if (!pieces || !refusal.empty()) {
        noFile(written, refusal.empty() ? "Refused: " + cellReason : refusal);
        ShowElapsed();
        continue;
      }
      PcMultiple(1) = static_cast<Integer>(*pieces);

      SkipAutoParts = SkipCSpecParts = CBool(chkCspec.Value() == vbUnchecked);
      Boolean off = False, blank = False;
      std::string modelName = MakeModelName(pn, off, off, blank);
      Boolean stripAuto = SkipAutoParts, stripCSpec = SkipCSpecParts;
      const std::string cleaned = pn;
      MakeModelName(pn, stripAuto, stripCSpec, blank);
      // Only part numbers that did carry a suffix are left out.
      if (chkCspec.Value() == vbUnchecked && pn != cleaned) BatchMode = False;

      bool asW610 = false;
      if (Like(pn, "[JW]*") && BatchMode) {
        family = IsElectrolyticPN(pn) != 0;
        if (Len(pn) >= 9) MidAssign(pn, 9, "M", 1);
        if (Like(pn, "*E???") && Like(pn, "W617*")) {
          pn = vb::Left(pn, Len(pn) - 4);
        } else if (Like(pn, "W614*")) {
          pn = vb::Left(pn, 12) + "BS";
        } else if (Len(pn) <= 14) {
          pn = vb::Left(pn, 12) + "AT";
        } else {
          pn = vb::Left(pn, 12) + "AT" + Mid(pn, 15);
        }
        asW610 = LookUpAsW610(pn);
        frequency = CStr(Val(txtFq(2).Text()) * 1e6);
        CapType(1) = "W";
      } else if (Like(pn, "C?#*") && BatchMode) {
        family = IsCermChipPN(pn) != 0;
        if (Like(pn, "C*") && family && Len(pn) >= 12) {
          MidAssign(pn, 10, Like(Mid(pn, 12, 1), "[UVZ]") ? "M" : "K", 1);
          if (Mid(pn, 12, 1) == "Z") MidAssign(pn, 12, "U", 1);
        }
        pn += "*";
        frequency = CStr(Val(txtFq(0).Text()) * 1e9);
        CapType(1) = "C";
      } else if (Like(pn, "Q#*") && BatchMode) {
        family = IsCermChipPN(pn) != 0;
        pn += "*";
        frequency = CStr(Val(txtFq(0).Text()) * 1e9);
        CapType(1) = "C";
      } else if (Like(pn, "[ZQYU]*")) {
        // The frequency text keeps its last value.
      } else {
        family = false;
        frequency = CStr(Val(txtFq(2).Text()) * 1e6);
      }
      if (!family) {
        // Left out by the C-Spec box, or a part number the run makes no file of.
        ++nothing.unmade;
        noFile(written, BatchMode ? kNoFamilyOfRun : kCSpecLeftOut);
        ShowElapsed();
        continue;
      }

      // The file the writer will write, with the pieces' count it adds.
      const std::string pieceTag = PcMultiple(1) > 1 ? "[" + CStr(PcMultiple(1)) + "]" : "";
      const std::string fileName = WrittenName(modelName, pn) + pieceTag + ".s2p";
      const std::string filePath = WrittenFolder(v.path, true) + fileName;
      if (ExactNameIsFolder(OutputPath(filePath))) {
        // No file can be written where a folder stands: the part is left out, and the run goes on.
        const std::string why = FolderUnderNameReason(fileName);
        LeaveOut(shown, why);
        noFile(shown, why);
        ShowElapsed();
        continue;
      }
      if (ExactNameTaken(OutputPath(filePath)) && !overwrite) {
        if (PartFileKept(filePath)) ++nothing.kept;
        if (record) sheet.SetText(row, fileColumn, fileName);
        ShowElapsed();
        continue;
      }
      const std::vector<std::string> fields = {pn,        v.temperature, v.bias, frequency,
                                               modelName, v.path,        CStr(PcMultiple(PcSel))};
      TouchstoneMode = True;
      MultiPlotMode = kBatchTouchstoneRun;
      const bool asked = BatchMode != 0;
      if (asked) CmdTouchstoneExtraction(fields);
      if (!BatchMode) {
        ++nothing.unmade;
        noFile(written, asked ? kNotInDataFiles : kCSpecLeftOut);
        BatchMode = True;
        ShowElapsed();
        continue;
      }
      NameAsRow(asW610);
      MultiPlotMode = 0;
      // A part left out is marked as a part the run could not make, in the column of the
      // mode's files whether or not their names are recorded (as every run marks the row of a
      // part left out), and named in the message.
      const auto leaveOut = [&](const std::string& why) {
        LeaveOut(shown, why);
        noFile(shown, why);
        PartWithoutFile(filePath);
      };
      const std::string overRated = BiasRefusal();
      if (!overRated.empty()) {
        leaveOut(overRated);
        ShowElapsed();
        continue;
      }
      if (Like(pn, "Q#*") || Like(pn, "C?#*")) {
        Fstop = CapPF(1) > 100 ? v.stopHighCerm : v.stopLowCerm;
      } else {
        Fstop = v.stopOther;
      }
      Fstart = Fstop / 1e6f;
      frequency = CStr(Fstop);
      if (!CalculateAllPieces()) {
        ++nothing.unmade;
        noFile(shown, "Invalid Part Data");
        PartWithoutFile(filePath);
        continue;
      }
      if (PcMultiple(1) > 1) {
        OutName += pieceTag;
        modelName += pieceTag;
        if (!Like(shown, "*[[]" + CStr(PcMultiple(1)) + "[]]")) shown += pieceTag;
      }
      std::string unmodelled;
      if (!OwnFileWritten(WriteS2p, unmodelled)) {
        leaveOut(unmodelled);
        continue;
      }
      if (record) sheet.SetText(row, fileColumn, FileNameOf(FilePath));
      ++files;
      CountFileMade(FilePath);
      txtPN.SetText(shown);
      ShowElapsed();
      txtPN.Refresh();
      DoEvents();
      ShowElapsed();
    }
    // A stopped run leaves this style and the later ones selected.
    if (StopRequested) break;
    GroupWalked(entry);
    LoadingOn();
    lstLibrary.SetSelected(k, false);
    LoadingOff();
    ++k;
  }

  // Rows no style of the index gives are read by no run: each is named.
  if (!StopRequested && styleSelected) NameRowsOutsideIndex(sheet, refused);
  sheet.SetText(2, 12, WorksheetStamp(Now()));
  ExcelBook->Save();
  ExcelSheet = nullptr;
  ExcelBook.reset();
  LoadingOn();
  for (Integer i = 0; i <= 3; ++i) ascii.optDelim(i).SetValue(HasBit(delimMask, Long{1} << i));
  ascii.txtLen.SetText("");
  LoadingOff();
  cmdQuit.SetEnabled(true);
  cmdStop.SetEnabled(false);
  cmdGo.SetEnabled(false);
  SettleEarlierFiles();
  EndPartListRun("S_Param", refused, files > 0, styleSelected, nothing);
}

}  // namespace lunor
