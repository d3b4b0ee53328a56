// The netlist-file runs of the batch window: one SPICE subcircuit file per part, for Ansoft,
// Mentor, Sigrity, Simplis or the plain netlist, from the simulator's worksheet of the part
// list (with the file names written back and the omissions log) or from the selected styles'
// data records.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/NetListParts.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Subs.h"
#include "modelview/frmSaveList.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The simulator of a run: its worksheet, file type, save-dialog conformance and omissions log.
struct Simulator {
  const char* sheet;
  const char* fileType;
  Integer conformance;
  const char* folder;  // under CKTs, where its omissions logs lie
  const char* log;     // the part-list run's omissions log; the seed run's says "Seed"
};

// The simulator the flags choose: the part-list run tests Ansoft, Mentor, Sigrity, Simplis and
// takes the plain netlist otherwise; the seed run tests the plain netlist first.
const Simulator* ChosenSimulator(const frmExcelForm& w, bool plainFirst) {
  using F = frmSaveListForm;
  static const Simulator kAnsoft{"Ansoft", ".CKT", F::kAnsoft, "Ansoft", "Ansoft_PartList_Omits.TXT"};
  static const Simulator kMentor{"Mentor", ".SP", F::kMentor, "Mentor", "Mentor_PartList_Omits.TXT"};
  static const Simulator kSigrity{"Sigrity", ".CKT", F::kSigrity, "Sigrity", "Sigrity_PartList_Omits.TXT"};
  static const Simulator kSimplis{"Simplis", ".CKT", F::kSimplis, "Simplis", "Simplis_PartList_Omits.TXT"};
  static const Simulator kCir{"NetList", ".CIR", F::kNetListCir, "NetList", "NetList_PartList_CIR_Omits.TXT"};
  static const Simulator kCktEnds{"NetList", ".CKT", F::kNetListEnds, "NetList", "NetList_PartList_Omits.TXT"};
  static const Simulator kCktEnd{"NetList", ".CKT", F::kNetListEnd, "NetList", "NetList_PartList_Omits.TXT"};
  const Simulator* plain = w.optFileType(1).Value() ? &kCir
                           : w.optFileStop(1).Value() ? &kCktEnds
                                                      : &kCktEnd;
  if (plainFirst && ModeNetList) return plain;
  if (ModeAnsoft) return &kAnsoft;
  if (ModeMentor) return &kMentor;
  if (ModeSigrity) return &kSigrity;
  if (ModeSimplis) return &kSimplis;
  if (plainFirst && !ModeNetList) return nullptr;
  return plain;
}

// The omissions log of a simulator and source.
std::string OmitsLogPath(const Simulator& s, bool seed) {
  const std::string name = s.log;
  return CktsFolder() + s.folder + "/" + (seed ? Replace(name, "PartList", "Seed") : name);
}

// The log of the earlier files a run of a simulator and source removed or kept, beside its
// omissions log ("CKTs/Ansoft/Ansoft_PartList_Earlier_Files.TXT").
std::string EarlierFilesLogPath(const Simulator& s, bool seed) {
  return CktsFolder() + s.folder + "/" + s.folder + (seed ? "_Seed" : "_PartList") +
         "_Earlier_Files.TXT";
}

// A name with the count of slot 1's pieces: "[n]", or for Simplis "_xn" (its names hold no
// brackets); one piece adds nothing.
std::string WithPieces(const std::string& name) {
  const Integer n = PcMultiple(1);
  if (n <= 1) return name;
  if (!ModeSimplis) return name + "[" + CStr(n) + "]";
  Boolean off = False, scratch = False;
  std::string out = name + "_x" + CStr(n);
  return MakeModelName(out, off, off, scratch);
}

// The count of pieces in the names of slot 1's model; the slot's label shows the count once.
void MarkPieces(std::string& label) {
  const Integer n = PcMultiple(1);
  if (n <= 1) return;
  OutName = WithPieces(OutName);
  label = WithPieces(label);
  if (!Like(PN(PcSel), "*[[]" + CStr(n) + "[]]")) PN(PcSel) += "[" + CStr(n) + "]";
}

// The file the save writes for a run's part named `outName` (the request's name field, with the
// count of pieces): the model name made of it, "Lunor_" before it in the Mentor form, and the
// simulator's file type, in the folder the request uses. "" while the save dialog's names carry
// the conditions (its box ticked), which a part not made has none of.
std::string NetListFileOfPart(const std::string& folder, const std::string& outName,
                              const Simulator& sim) {
  if (frmSaveList().chkCond.Value() == vbChecked) return "";
  Boolean off = False, scratch = False;
  std::string name = outName;
  name = MakeModelName(name, off, off, scratch);
  if (!name.empty() && name.back() == '*') name.pop_back();
  if (ModeMentor) name = "Lunor_" + name;
  if (UCase(Right(name, Len(sim.fileType))) != UCase(sim.fileType)) name += sim.fileType;
  return WrittenFolder(folder) + name;
}

}  // namespace

// ---- From the part list ------------------------------------------------------------------------

void frmExcelForm::CreateNetListFiles_PartList() {
  const Simulator& sim = *ChosenSimulator(*this, false);
  const bool cir = std::string(sim.fileType) == ".CIR";
  const int resultColumn = cir ? 4 : 2;
  const int stampRow = cir ? 4 : 2;
  if (!OpenPartList(sim.sheet)) return;
  xl::Worksheet& sheet = *ExcelSheet;
  SelectConformance(sim.conformance);
  OverwriteFiles = CBool(chkIgnoreFile.Value() == vbChecked);
  ExcelActive = True;
  const bool record = chkXlsRec.Value() == vbChecked && chkXlsRec.Visible();
  RunStart = Now().serial;
  const RunValues v = ReadRunValues(*this);
  const std::string& temperature = v.temperature;
  const std::string& bias = v.bias;
  const std::string& folder = v.path;
  const CentreFrequencies f = ReadCentreFrequencies(*this);
  BeginOwnFiles("Netlist files", kPartsWithoutFile, WrittenFolder(folder),
                EarlierFilesLogPath(sim, false), OverwriteFiles != 0, ConditionOfRun(v));
  OmitsLog omits(*this, OmitsLogPath(sim, false), RunConditionText(temperature, bias));
  ShowProgress(true);
  ShowExcelRow(true);
  Pc = PcSel = 1;
  int partRow = 2;
  const FrequencyPlotForModels frequencyPlot;
  std::vector<std::string> refused;
  // What became of the rows that got no file, for a run that makes none (the rows refused or
  // left out are named; such a run leaves the omissions log as it was).
  NoFileMade nothing{.what = "netlist file",
                     .noParts = NoPartRowsText(sim.sheet),
                     .madeOf = "row",
                     .unmadeWhere = kMarkedInWorksheet};
  bool styleSelected = false;

  // A part without a file: marked in the worksheet, named with why, and in the omissions log.
  auto noFile = [&](int row, const std::string& holds, const std::string& why,
                    const std::string& pn, const std::string& sheetPN) {
    RowWithoutFile(sheet, row, {resultColumn}, holds, why, refused);
    omits.Add(static_cast<Integer>(std::min(row, 32767)), pn, sheetPN);
  };

  Integer i = 0;
  bool stopped = false;
  while (!stopped) {
    while (i < lstLibrary.ListCount() && !lstLibrary.Selected(i)) ++i;
    if (i >= lstLibrary.ListCount()) break;
    styleSelected = true;
    const std::string entry = lstLibrary.List(i);
    CurrentStyle = StylePattern(entry);
    WalkingGroup(entry);
    const Integer keyLength = Like(CurrentStyle, "[JW]*")                            ? 4
                              : Like(CurrentStyle, "Q#*") || Like(CurrentStyle, "C?#*") ? 5
                                                                                       : 3;
    partRow = FindSheetRow(keyLength);
    if (partRow == 0) {
      // A style the index holds with no usable first row is named in the run's message.
      const int indexRow = SortedIndexRow(sheet, vb::Left(CurrentStyle, keyLength));
      std::string reason;
      if (indexRow && !WholeNumberCell(sheet, indexRow, 11, 1, 32767, std::nullopt, reason)) {
        refused.push_back("Style " + lstLibrary.List(i) + ": " + reason);
      }
      CurrentStyle.clear();
      lstLibrary.SetSelected(i, false);
      ++i;
      continue;
    }

    const int end = StyleBlockEnd(sheet, partRow, entry);
    if (!StyleBlockHoldsStyle(sheet, partRow, end, entry)) {
      refused.push_back(EmptyBlockText(entry, partRow));
    }
    while (partRow < end) {
      DoEvents();
      if (StopRequested) {
        stopped = true;
        break;
      }
      const std::string written = RowAsWritten(sheet, partRow);
      const std::string sheetPN = PartNumberOfRow(written);
      ++nothing.parts;
      txtRow.SetText(CStr(partRow));
      txtExcel.SetText(sheetPN);
      txtRow.Refresh();
      txtExcel.Refresh();
      // A row of the block that holds no part of the style: no file, and why; nothing more of
      // it is read.
      const std::string odd = OddRowReason(sheetPN, entry);
      if (!odd.empty()) {
        BatchMode = True;
        const std::string shown = ShownPartNumber(written);
        noFile(partRow, written, odd, shown, shown);
      } else {
        std::string cellReason;
        const std::optional<long> pieces = PiecesCell(sheet, partRow, cellReason);

        BatchMode = True;
        const Boolean strip = CBool(chkCspec.Value() == vbUnchecked);
        std::string pn = sheetPN;
        Boolean off = False, scratch = False;
        std::string label = MakeModelName(pn, off, off, scratch);
        // An unticked "Include PNs with C-Spec suffix" leaves out exactly the part numbers that
        // carry such a suffix ("AUTO" or four digits).
        const std::string cleaned = pn;
        Boolean stripAuto = strip, stripCSpec = strip;
        MakeModelName(pn, stripAuto, stripCSpec, scratch);
        if (strip && pn != cleaned) BatchMode = False;

        const std::string refusal = RefusedPartNumber(written);
        RequestForm form;
        if (BatchMode && refusal.empty() && pieces) {
          form = NetListRequestForm(pn, RequestRun::ListFiles, f);
        }
        // With Overwrite clear, a part whose file exists under the run's name keeps it and is not
        // made, whatever the condition it holds (the save keeps one whose name was not foreseen).
        std::string existing, folderWhy;
        if (BatchMode && form.known && form.taken) {
          PcMultiple(1) = static_cast<Integer>(*pieces);
          const std::string path = NetListFileOfPart(folder, WithPieces(label), sim);
          if (!path.empty() && ExactNameIsFolder(OutputPath(path))) {
            folderWhy = FolderUnderNameReason(FileNameOf(path));
          } else if (!path.empty() && !OverwriteFiles && ExactNameTaken(OutputPath(path))) {
            existing = path;
          }
        }
        if (!refusal.empty() || !pieces) {
          BatchMode = True;
          noFile(partRow, written, refusal.empty() ? "Refused: " + cellReason : refusal,
                 ShownPartNumber(pn), ShownPartNumber(written));
        } else if (!BatchMode || !form.known || !form.taken) {
          // Left out by the C-Spec box, or a part number the run makes no file of.
          const std::string why = BatchMode ? kNoFamilyOfRun : kCSpecLeftOut;
          BatchMode = True;
          ++nothing.unmade;
          noFile(partRow, written, why, pn, sheetPN);
        } else if (!folderWhy.empty()) {
          // No file can be written where a folder stands: the part is left out, and the run goes
          // on.
          LeaveOut(sheetPN, folderWhy);
          noFile(partRow, sheetPN, folderWhy, form.pn, sheetPN);
        } else if (!existing.empty()) {
          if (PartFileKept(existing)) ++nothing.kept;
          if (record) sheet.SetText(partRow, resultColumn, FileNameOf(existing));
        } else if (form.taken) {
          PcMultiple(1) = static_cast<Integer>(*pieces);
          NetListMode = True;
          MultiPlotMode = kBatchNetListRun;
          CmdNetListExtraction("/N", {form.pn, temperature, bias, form.freqText, label, folder,
                                      CStr(PcMultiple(1))});
          bool made = BatchMode != 0;
          const bool loaded = made;
          ModelSave saved = ModelSave::Refused;
          std::string path;
          std::string leftOut;  // why a part the run loaded is left out
          // The file the part's netlist has under the run's name.
          const std::string filePath = NetListFileOfPart(folder, WithPieces(label), sim);
          if (made) {
            NameAsRow(form.asW610);
            leftOut = BiasRefusal();
            made = leftOut.empty();
          }
          if (made) {
            MultiPlotMode = kBatchRecordRun;
            const bool chip = Like(CurrentStyle, "Q#*") || Like(CurrentStyle, "C?#*");
            FixedFreq = static_cast<Single>(Diel(1) == "C0G" ? f.c0g
                                            : chip           ? f.ceramic
                                                             : f.other);
            made = CalculateAllPieces();
          }
          if (made) {
            MarkPieces(label);
            OwnFileWritten([&] { saved = SaveModelOfSlot1(!OverwriteFiles, path); }, leftOut);
          }
          if (!leftOut.empty()) LeaveOut(sheetPN, leftOut);
          NetListMode = False;
          MultiPlotMode = 0;
          BatchMode = True;
          if (loaded && saved == ModelSave::Refused) PartWithoutFile(filePath);
          if (saved == ModelSave::Written) {
            if (record) sheet.SetText(partRow, resultColumn, FileNameOf(path));
            CountFileMade(path);
            txtPN.SetText(sheetPN);
            txtPN.Refresh();
            DoEvents();
          } else if (saved == ModelSave::Refused) {
            if (leftOut.empty()) ++nothing.unmade;
            // Why the part got no model: what left it out, else the step that failed.
            const std::string why = !leftOut.empty() ? leftOut
                                    : !loaded        ? std::string(kNotInDataFiles)
                                    : !made          ? std::string("Invalid Part Data")
                                                     : std::string("the model was not written");
            noFile(partRow, leftOut.empty() ? written : sheetPN, why, form.pn, sheetPN);
          } else {
            if (PartFileKept(path)) ++nothing.kept;
            if (record) sheet.SetText(partRow, resultColumn, FileNameOf(path));
          }
        }
      }

      ++partRow;
      ShowElapsed();
      if (!StopRequested) continue;
      if (quitAfterRun_ ||
          MsgBox("Completed row " + CStr(partRow - 1) + ", Continue?", vbYesNo, "Stop Point") ==
              vbNo) {
        stopped = true;
        break;
      }
      StopRequested = False;
      StopWithdrawn();
    }
    if (stopped || StopRequested) break;
    GroupWalked(entry);
    lstLibrary.SetSelected(i, false);
    ++i;
  }

  // Rows no style of the index gives are read by no run: each is named.
  if (!StopRequested && styleSelected) NameRowsOutsideIndex(sheet, refused);
  // The run's lines join the omissions log when it made a model.
  EndRunLists(FilesMade() > 0);
  std::string stamp = WorksheetStamp(Now());
  if (StopRequested) stamp += " -- Incompleted - Stopped During Creation";
  sheet.SetText(stampRow, 12, stamp);
  ExcelBook->Save();
  ExcelSheet = nullptr;
  ExcelBook.reset();
  NetListMode = False;
  MultiPlotMode = 0;
  cmdQuit.SetEnabled(true);
  SettleEarlierFiles();
  EndPartListRun(sim.sheet, refused, FilesMade() > 0, styleSelected, nothing);
}

// ---- From the data files -----------------------------------------------------------------------

void frmExcelForm::CreateNetListFiles_Seeds() {
  NetListMode = True;
  ExcelActive = False;
  RunStart = Now().serial;
  const RunValues v = ReadRunValues(*this);
  const std::string temperature = CStr(Val(v.temperature));
  const std::string& bias = v.bias;
  const std::string& folder = v.path;
  const CentreFrequencies f = ReadCentreFrequencies(*this);
  Pc = PcSel = 1;
  Long files = 0;
  const Simulator* sim = ChosenSimulator(*this, true);
  if (sim) SelectConformance(sim->conformance);
  // The run writes every file of its parts, as with Overwrite ticked.
  BeginOwnFiles("Netlist files", kPartsWithoutFile, WrittenFolder(folder),
                EarlierFilesLogPath(sim ? *sim : *ChosenSimulator(*this, false), true), true,
                ConditionOfRun(v), true);
  // A part that gets no netlist is logged beside the part-list run's log of the simulator.
  OmitsLog omits(*this, OmitsLogPath(sim ? *sim : *ChosenSimulator(*this, false), true),
                 RunConditionText(temperature, bias));
  Long failed = 0;
  const FrequencyPlotForModels frequencyPlot;
  // For a run that makes no file, which leaves the omissions log as it was: why, the parts not
  // made and those left out named.
  NoFileMade nothing{.what = "netlist file", .noParts = kNoPartsInDataFiles, .madeOf = "record"};
  int stylesWalked = 0;

  SeedWalkSteps steps;
  steps.leadframeSecondPass = true;
  steps.listEnd = [&](int walked) {
    stylesWalked = walked;
    return false;
  };
  steps.part = [&](const std::string& recordPN) {
    ++nothing.parts;
    std::string pn = CutAtFirstOf(recordPN, "*#+?");
    if (AliasSeries) pn = "W616" + Mid(pn, 5);
    const std::string readPN = pn;
    BatchMode = True;
    const RequestForm form = NetListRequestForm(pn, RequestRun::SeedFiles, f);
    if (form.taken) {
      StatusLog = "";
      std::string request = form.pn;
      if (AliasSeries) request = "W610" + Mid(request, 5);
      ModelSave saved = ModelSave::Refused;
      std::string path;
      bool named = false;  // left out, and named at the end
      std::string why = RefusedPartNumber(readPN);  // why a part not made got no netlist
      if (why.empty()) {
        MultiPlotMode = kBatchRecordRun;
        CmdNetListExtraction("/N", {request, temperature, bias, form.freqText, readPN, folder});
        NetListMode = True;
        // A part the extraction did not load leaves slot 1 with the previous part: it gets no
        // file, rather than that part's model under its name.
        std::string leftOut = BatchMode ? BiasRefusal() : "";
        if (!BatchMode) {
          why = "not found in the data files as " + ShownPartNumber(CutAtFirstOf(request, "*"));
        } else if (leftOut.empty() && !CalculateAllPieces()) {
          why = "Invalid Part Data";
        } else if (leftOut.empty()) {
          if (AliasSeries) PN(1) = "W616" + Mid(PN(1), 5);
          const std::string target = sim ? NetListFileOfPart(folder, readPN, *sim) : "";
          if (!target.empty() && ExactNameIsFolder(OutputPath(target))) {
            // No file can be written where a folder stands: the part is left out.
            leftOut = FolderUnderNameReason(FileNameOf(target));
          } else {
            OwnFileWritten([&] { saved = SaveModelOfSlot1(false, path); }, leftOut);
          }
          why = "the netlist was not written";
        }
        if (!leftOut.empty()) LeaveOut(readPN, leftOut);
        named = !leftOut.empty();
        if (BatchMode && saved != ModelSave::Written && sim) {
          PartWithoutFile(NetListFileOfPart(folder, readPN, *sim));
        }
        MultiPlotMode = 0;
      }
      if (saved == ModelSave::Written) {
        ++files;
        CountFileMade(path);
        txtPN.SetText(readPN);
        txtPN.Refresh();
      } else {
        ++failed;
        if (!named) nothing.Unmade(ShownPartNumber(readPN), why);
        omits.Add(0, ShownPartNumber(request), ShownPartNumber(readPN));
      }
      NetListMode = False;
      BatchMode = True;
    }
    ShowElapsed();
  };
  SeedWalk(steps);

  NetListMode = False;
  cmdQuit.SetEnabled(true);
  // The run's lines join the omissions log when it made a model.
  EndRunLists(FilesMade() > 0);
  SettleEarlierFiles();
  if (!StopRequested && FilesMade() == 0) {
    if (stylesWalked == 0) {
      SayNoStyleSelected();
    } else {
      SayNoFileMade(nothing, LeftOutText());
    }
  } else if (failed > 0 && FilesMade() > 0) {
    // One message: how many got no netlist, where they are listed, and those left out by name.
    const std::string named = LeftOutText();
    MsgBox(CStr(failed) + " part(s) got no netlist; they are listed in" + kCrLf + omits.Path() +
               (named.empty() ? "" : kCrLf + kCrLf + named),
           vbOKOnly | vbExclamation, "Create Known Spice Models");
  }
}

}  // namespace lunor
