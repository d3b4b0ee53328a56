// Saved groups of the ripple frequency/current table: "&Save Entries" writes the ten rows to a
// *.FqCurr file, "Load Other Group" (and the table's opening, while the program folder holds
// such files) reads one back into the rows.
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/FreqCurrentFile.h"
#include "graph/RippleRowBoxes.h"
#include "graph/frmGraph.h"
#include "models/Spice_Ripple.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

bool SavedGroupsInProgramFolder() { return !Dir(AppPath + "*.FqCurr").empty(); }

bool FreqCurrentName(const std::string& name) { return Like(UCase(name), "*.FQCURR"); }

}  // namespace

std::string frmGraphForm::ChooseRippleGroup() {
  if (!SavedGroupsInProgramFolder() || !MayLoadOverRows()) return "";
  C_Dialog.SetFileName("");
  C_Dialog.SetFilter(kFreqCurrentFilter);
  C_Dialog.SetInitDir(AppPath);
  C_Dialog.SetDefaultExt("");
  if (!C_Dialog.ShowOpen()) return "";  // a cancelled dialog loads nothing
  const std::string name = C_Dialog.FileName();
  return FreqCurrentName(name) ? name : std::string();
}

// A file that cannot be read as a saved group is told, and the rows stay as they were. A row
// read with both a frequency and a current is ticked as it was saved; a row without either
// (never entered) is empty: no power box, not ticked.
bool frmGraphForm::LoadRippleGroup(const std::string& path, bool evaluate) {
  std::vector<FreqCurrentRow> rows;
  const std::string problem = ReadFreqCurrentFile(path, rows);
  if (!problem.empty()) {
    MsgBox("The file " + path + " is not a saved group of ripple frequencies and currents; "
           "nothing was loaded.\r\n\r\n" + problem,
           vbExclamation | vbOKOnly, "Cannot load Freq/Current group!");
    return false;
  }
  std::vector<long> outside;  // rows whose frequency the sweep does not hold
  for (Integer i = 0; i <= 9; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const FreqCurrentRow row = at < rows.size() ? rows[at] : FreqCurrentRow{};
    RipRowFreq(i) = row.frequency;
    RipCurr(i) = row.current;
    if (row.frequency > 0) {
      ShowInBox(cmbF(i), FormatFrequencyShort(row.frequency, " "));
    } else {
      EmptyBox(cmbF(i));
    }
    if (row.current > 0) {
      ShowInBox(cmbI(i), FormatCurrent(row.current, " "));
    } else {
      EmptyBox(cmbI(i));
    }
    const bool entered = row.frequency > 0 && row.current > 0;
    if (!entered) {
      RipPower(i) = 0;
      txtPwr(i).SetVisible(false);
      ckFq(i).SetValue(vbUnchecked);
      continue;
    }
    if (evaluate) {
      if (!EvaluateRippleRow(i, false, Marking::Quiet)) {
        if (!InsideSweep(row.frequency)) outside.push_back(i);
        continue;
      }
      txtPwr(i).SetText(FormatEngSep(RipPower(i), " ") + "W");
      txtPwr(i).SetVisible(true);
    }
    ckFq(i).SetValue(row.ticked ? vbChecked : vbUnchecked);
  }
  if (evaluate) {
    RipPower(10) = 0;
    ShowRippleTempRise();
  }
  RememberSavedRows();
  if (!outside.empty()) TellRowsOutsideSweep(outside);
  return true;
}

// Entries changed and not saved ("&Save Entries" offered) are not lost without a word.
bool frmGraphForm::MayLoadOverRows() {
  if (!cmdSave.Enabled()) return true;
  switch (MsgBox("The frequency/current entries have been changed and not saved.\r\n\r\n"
                 "Click [Yes] to save them before loading another group.\r\n"
                 "Click [No] to load another group without saving them, or \r\n"
                 "Click [Cancel] to keep them and load nothing.",
                 vbYesNoCancel | vbExclamation, "Entries not saved!")) {
    case vbYes:
      cmdSave_Click();
      return !cmdSave.Enabled();  // not saved after all: nothing is loaded over them
    case vbNo: return true;
    default: return false;
  }
}

void frmGraphForm::cmdLoad_Click() {
  if (!SavedGroupsInProgramFolder()) {
    MsgBox("There is no saved group of frequencies and currents (*.FqCurr) in the program "
           "folder " + AppPath + ".",
           vbOKOnly, "Load Other Group");
    return;
  }
  const std::string name = ChooseRippleGroup();
  if (!name.empty()) LoadRippleGroup(name, true);
}

// "&Save Entries": the ten rows as they are held, to the name the save dialog returns. A save
// that fails or is abandoned (Abort, a cancelled dialog) says so where it fails and keeps the
// button, so the entries can still be saved.
void frmGraphForm::cmdSave_Click() {
  std::string name;
  for (;;) {
    C_Dialog.SetFileName("");
    C_Dialog.SetFilter(kFreqCurrentFilter);
    C_Dialog.SetInitDir(AppPath);
    C_Dialog.SetDefaultExt("FqCurr");
    if (!C_Dialog.ShowSave()) return;  // a cancelled dialog saves nothing
    name = C_Dialog.FileName();
    if (!FileExists(name)) break;
    const int answer = MsgBox("A file by that name already exists.\r\n\r\n"
                              "Click [Ignore] to overwrite the previous file.\r\n"
                              "Click [Retry] to re-enter a new file name, or \r\n"
                              "Click [Abort] to cancel save operation.",
                              vbAbortRetryIgnore, "File: " + name);
    if (answer == vbRetry) continue;
    if (answer == vbIgnore) break;
    return;  // nothing written: the rows are still unsaved
  }
  std::array<FreqCurrentRow, 10> rows;
  for (Integer i = 0; i <= 9; ++i) {
    rows[static_cast<std::size_t>(i)] = {RipRowFreq(i), RipCurr(i), ckFq(i).Value()};
  }
  try {
    WriteFreqCurrentFile(name, rows);
  } catch (const vb::Error& e) {
    MsgBox("The entries were not saved.\r\n\r\n" + std::string(e.what()), vbExclamation | vbOKOnly,
           "Cannot save to " + name);
    return;
  }
  RememberSavedRows();
}

}  // namespace lunor
