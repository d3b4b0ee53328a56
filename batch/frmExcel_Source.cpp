// The two sources of the batch window (the part-list workbook and the program's data files),
// the folder each mode proposes for them, the list of Touchstone part lists and the test for
// the workbook.
#include <string>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The folder (under the program folder) a mode proposes for a source.
struct ModeFolderRow {
  bool (*holds)();
  const char* partList;
  const char* seed;
};

const ModeFolderRow kModeFolders[] = {
    {[] { return ModeAnsoft != 0; }, "CKTs/Ansoft/PartList", "CKTs/Ansoft/Seed"},
    {[] { return ModeCadence != 0; }, "CKTs/Cadence/PartList", "CKTs/Cadence/Seed"},
    {[] { return ModeNetLib != 0; }, "CKTs/NetList/Library PartList", "CKTs/NetList/Library Seed"},
    {[] { return ModeMentor != 0; }, "CKTs/Mentor/PartList", "CKTs/Mentor/Seed"},
    {[] { return ModeNetList != 0; }, "CKTs/NetList/PartList", "CKTs/NetList/Seed"},
    {[] { return ModeSigrity != 0; }, "CKTs/Sigrity/PartList", "CKTs/Sigrity/Seed"},
    {[] { return ModeSimplis != 0; }, "CKTs/Simplis/PartList", "CKTs/Simplis/Seed"},
    {[] { return ModeSParam != 0 && SeriesMode != 0; }, "CKTs/S_Parm/Series/PartList",
     "CKTs/S_Parm/Series/Seed"},
    {[] { return ModeSParam != 0 && SeriesMode == 0; }, "CKTs/S_Parm/Shunt/PartList",
     "CKTs/S_Parm/Shunt/Seed"},
    {[] { return ModeTouchstone != 0; }, "CKTs/Touchstone/PartList", "CKTs/Touchstone/Seed"},
};

}  // namespace

void frmExcelForm::ShowListFiles(const std::string& pattern) {
  try {
    lstTouchstone.SetPath(CktsFolder());
    lstTouchstone.SetPattern(pattern);
  } catch (const Error&) {
    // No CKTs folder: nothing to list.
    lstTouchstone.Clear();
  }
}

void frmExcelForm::optSource_Click(Integer Index) {
  const bool workbook = Index == 0;
  if (workbook) {
    ShowExcelRow(true);
    chkXlsRec.SetVisible(true);
    chkCspec.SetVisible(true);
  } else {
    ShowExcelRow(ModeLinear != 0);
  }

  std::string folder = "CKTs";
  bool listFiles = true;
  std::string pattern = workbook ? "Touchstone_PartList*.dat" : "Touchstone_Seed*.dat";
  for (const ModeFolderRow& row : kModeFolders) {
    if (!row.holds()) continue;
    folder = workbook ? row.partList : row.seed;
    listFiles = ModeCadence != 0;
    if (listFiles) pattern = workbook ? "Touchstone_PartList*" : "Touchstone_Seed*.Dat";
    break;
  }
  if (listFiles) {
    ShowListFiles(pattern);
    if (lstTouchstone.ListIndex() < 0 && lstTouchstone.ListCount() > 0) {
      lstTouchstone.SetListIndex(static_cast<Integer>(lstTouchstone.ListCount() - 1));
    }
  }
  if (ModeTouchstone) ShowTouchstoneListCaption();
  if (ModeCadence) ShowCadenceListToRead();

  std::string path = AddBackslash(AppPath) + folder;
  EnsurePath(path);
  PointFolderLists(path);
  if (!workbook) {
    chkXlsRec.SetVisible(false);
    chkCspec.SetVisible(false);
  }
  SetTypeChecks(ModeCadence ? static_cast<Integer>(LibTypeMask & (kLibCeramic | kLibFilm))
                            : LibTypeMask);
  FillStyleList();
  ShowOverwriteUse();
}

void frmExcelForm::ListTouchstoneDataFiles(bool ShowList) {
  lblTemp.SetCaption(ShowList ? "Select Data File:" : "Ambient Temperature(\xB0" "C)");
  lblTemp.SetWidth(kTempCaptionWidth);
  // Back from the list, the fields of the layout they have come back, and only those.
  for (Integer i = 0; i <= 4; ++i) {
    const bool shown = !ShowList && HasBit(frequencyFieldMask_, Long{1} << i);
    txtFq(i).SetVisible(shown);
    lblFq(i).SetVisible(shown);
  }
  txtTemp.SetVisible(!ShowList);
  txtBias.SetVisible(!ShowList);
  lblBias.SetVisible(!ShowList);
  lstTouchstone.SetVisible(ShowList);
  // The list shows only in the full window; sized to it even when a mode button calls this
  // before it widens the window (the narrow window would cut the names to a few letters).
  const Single full = fmeTouch.Left() + fmeTouch.Width() + 200;
  lstTouchstone.SetWidth(full * (ShowList ? 4000 : 1000) / 13815);
  if (!ShowList) return;
  // The list reads the folder at once; there is nothing to wait for before choosing an entry.
  ShowListFiles(WorkbookSource() ? "Touchstone_PartList*.dat" : "Touchstone_Seed*.dat");
  if (lstTouchstone.ListIndex() < 0 && lstTouchstone.ListCount() > 0) {
    lstTouchstone.SetListIndex(static_cast<Integer>(lstTouchstone.ListCount() - 1));
  }
}

bool frmExcelForm::CheckPartListXls() {
  // The part list of exactly its name: the runs write into it, so one of another spelling is the
  // person's and not read as it.
  if (ExactNameTaken(OutputPath(CktsFolder() + kPartListName))) {
    PartListFound = True;
    optSource(0).SetEnabled(true);
    chkRecord.SetEnabled(true);
    chkIgnoreSheet.SetEnabled(true);
    chkRecord.SetValue(vbChecked);
    chkIgnoreSheet.SetValue(vbChecked);
  } else {
    // Whatever the answer, the mode goes on with the data files as its only source.
    MsgBox("Missing [" + std::string(kPartListName) +
               "] file as possible source of Part Number list." + kCrLf +
               "Do you wish to proceed?",
           vbOKOnly, "Limited capability without Excel File");
    PartListFound = False;
    optSource(0).SetEnabled(false);
    chkRecord.SetEnabled(false);
    chkIgnoreSheet.SetEnabled(false);
    chkRecord.SetValue(vbUnchecked);
    chkIgnoreSheet.SetValue(vbUnchecked);
  }
  return PartListFound != 0;
}

bool frmExcelForm::OpenPartList(const char* sheetName) {
  try {
    ExcelBook = xl::Workbook::Open(OutputPath(CktsFolder() + kPartListName));
    ExcelSheet = &ExcelBook->Sheet(sheetName);
  } catch (const Error& e) {
    ExcelBook.reset();
    ExcelSheet = nullptr;
    MsgBox("The part list cannot be read:" + kCrLf + e.Description(), vbOKOnly | vbExclamation,
           "Cannot open " + std::string(kPartListName));
    return false;
  }
  return true;
}

void frmExcelForm::ReportRefusedRows(const char* sheetName,
                                     const std::vector<std::string>& rows) const {
  if (rows.empty()) return;
  MsgBox(WithEarlierFiles(RefusedRowsText(sheetName, rows)), vbOKOnly | vbExclamation,
         kPartListName);
}

Integer frmExcelForm::FindSheetRow(Integer KeyLength) {
  if (!ExcelSheet) return 0;
  const int row = SortedIndexRow(*ExcelSheet, vb::Left(CurrentStyle, KeyLength));
  if (row == 0) return 0;
  std::string reason;
  const std::optional<long> first = WholeNumberCell(*ExcelSheet, row, 11, 0, 1048576, 0, reason);
  return first && *first <= 32767 ? static_cast<Integer>(*first) : 0;
}

}  // namespace lunor
