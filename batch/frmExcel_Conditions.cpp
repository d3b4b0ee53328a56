// What the batch window's runs leave for the runs after them and take from the runs before: the
// condition a Touchstone run's list was made at, and the question a Cadence or Linear run asks
// when its list was made at another condition than the last Touchstone run (the files the runs
// wrote and what becomes of them: frmExcel_Earlier.cpp).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FileNumbers.h"
#include "batch/CadenceFiles.h"
#include "batch/NetListLibrary.h"
#include "batch/RunConditions.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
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

}  // namespace

// ---- Overwrite ---------------------------------------------------------------------------------

void frmExcelForm::ShowOverwriteUse() {
  // The mode a button has just chosen comes first: a flag an earlier form left set (the Linear
  // form's, Stop having closed it) does not decide.
  const bool netlist = ModeNetList || ModeAnsoft || ModeMentor || ModeSigrity || ModeSimplis;
  if (ModeTouchstone || ModeSParam || (netlist && WorkbookSource())) {
    chkIgnoreFile.SetEnabled(true);
    chkIgnoreFile.SetToolTipText("Writes file even if it exists in intended path.");
  } else if (netlist) {
    chkIgnoreFile.SetEnabled(false);
    chkIgnoreFile.SetToolTipText(
        "Not used here: a netlist run from the data files writes every file, whatever this box "
        "says.");
  } else if (ModeNetLib || ModeCadence) {
    chkIgnoreFile.SetEnabled(true);
    chkIgnoreFile.SetToolTipText(
        "The libraries a run makes replace their files. Ticked, an earlier run's library under "
        "the run's names that it makes no part of is removed; else it is kept. The run names it.");
  } else if (ModeLinear) {
    chkIgnoreFile.SetEnabled(false);
    chkIgnoreFile.SetToolTipText(
        std::string("Not used here: the Linear run rewrites ") + kLinearBookName +
        ", whatever this box says.");
  } else {
    chkIgnoreFile.SetEnabled(true);
    chkIgnoreFile.SetToolTipText("Writes file even if it exists in intended path.");
  }
}

// ---- The Touchstone list's condition -----------------------------------------------------------

void frmExcelForm::ShowTouchstoneListCaption() {
  const std::string list = WorkbookSource() ? kPartListListName : kSeedListName;
  chkTouchstone.SetCaption("Create new " + list + " at " +
                           ConditionOfTexts(txtTemp.Text(), txtBias.Text()).Text());
}

void frmExcelForm::BeginTouchstoneRecord(const std::string& listName, const RunValues& v) {
  runCondition_ = ConditionOfRun(v);
  recordList_ = listName;
}

void frmExcelForm::RecordTouchstoneRun(const std::string& listKey, bool cutShort) {
  const std::string listName = recordList_;
  recordList_.clear();
  if (listName.empty() || filesMade_ == 0) return;
  // One read and one write: the list (which does not say its condition) and the run.
  ConditionsRecord record;
  // A list a stopped run puts in place holds the parts up to the stop: the runs that read it ask.
  if (!listKey.empty()) record.SetPlacing(listKey, listName, runCondition_, cutShort);
  record.SetLastRun(listName, runCondition_);
  std::string why;
  const bool saved = record.Save(why);
  AddRunNote(record.Problems());
  if (saved) return;
  AddRunNote("The condition of this run (" + runCondition_.Text() + ") could not be recorded in [" +
             CktsFolder() + kConditionsRecordName + "]: " + why + "." + kCrLf +
             (listKey.empty()
                  ? "A Cadence or Linear run that reads " + listName + " will not know of this run."
                  : "A Cadence or Linear run will take " + listName +
                        " as a list of unknown condition, and ask before it reads it."));
}

void frmExcelForm::AddRunNote(const std::string& text) {
  if (text.empty()) return;
  earlierFiles_ += (earlierFiles_.empty() ? "" : kCrLf + kCrLf) + text;
}

bool frmExcelForm::ListConditionAccepted(const ConditionsRecord& record,
                                         const std::string& listPath,
                                         const std::string& sourceList, const std::string& made) {
  const std::string question = ListConditionQuestion(record, listPath, sourceList, made);
  // A list other than the one the last Touchstone run of the source wrote (a list kept under
  // its name with the time, a copy of the person's) is read only when the person says so.
  const std::string name = FileNameOf(listPath);
  std::string other;
  if (name != sourceList) {
    const bool there = ExactNameTaken(OutputPath(CktsFolder() + sourceList));
    other = name + " is not the list the last Touchstone run from " +
            (sourceList == kPartListListName ? "the workbook" : "the data files") + " wrote, " +
            sourceList + (there ? "" : " (which is not there)") + "." + kCrLf + made +
            " will be made of " + name + ".";
  }
  if (question.empty() && other.empty()) {
    AddRunNote(record.Problems());
    return true;
  }
  if (question.empty()) {
    AddRunNote(record.Problems());
    return MsgBox(other + kCrLf + kCrLf + "OK makes them of " + name + ". Cancel makes nothing.",
                  vbOKCancel | vbExclamation, "Not the last Touchstone part list") == vbOK;
  }
  return MsgBox((other.empty() ? "" : other + kCrLf + kCrLf) + question,
                vbOKCancel | vbExclamation, "Touchstone part list of another condition") == vbOK;
}

bool frmExcelForm::ReadRunList(const std::string& listPath) {
  std::string why;
  std::optional<std::string> text = ReadOwnFile(OutputPath(listPath), kLargestOwnFile, why);
  if (!text) {
    MsgBox(NotReadText(OutputPath(listPath), why) + "." + kCrLf + "Nothing was made.",
           vbOKOnly | vbExclamation,
           "Touchstone part list not read");
    runNotBegun_ = true;
    return false;
  }
  listTexts_[listPath] = std::move(*text);
  return true;
}

const std::string& frmExcelForm::RunListText(const std::string& listPath) {
  auto [it, fresh] = listTexts_.try_emplace(listPath);
  if (fresh) {
    std::string why;
    it->second = ReadOwnFile(OutputPath(listPath), kLargestOwnFile, why).value_or("");
  }
  return it->second;
}

void frmExcelForm::NoteListRead(const ConditionsRecord& record, const std::string& listPath,
                                const std::string& reader) {
  const RunCondition c = record.OfFile(listPath);
  AddRunNote(reader + " read " + ShownUnderProgram(listPath) +
             (c.known ? ", made at " + c.Text() : ", of an unrecorded temperature and bias") +
             (record.CutShort(listPath) ? ", left by a Touchstone run that was stopped part-way"
                                        : "") +
             ".");
}

}  // namespace lunor
