// Run control of the batch window: Go dispatches to the writer of the chosen mode and source,
// Stop ends a run after the part it is on, Quit leaves the window; and the option boxes:
// overwrite, new folder, series or shunt S-parameters, capacitor types, reference impedance.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "core/CatalogueSpelling.h"
#include "core/ContextIDs.h"
#include "core/frmMIDI.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "modelview/frmSaveList.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The files a run may hold open by number to read.
constexpr int kReadFiles[] = {kSeedDataFile, kListReadFile};

// Names joined as a sentence lists them: "A", "A and B", "A, B and C".
std::string JoinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
    text += names[k];
  }
  return text;
}

}  // namespace

// ---- Go ----------------------------------------------------------------------------------------

bool frmExcelForm::StopFrequenciesValid() {
  for (Integer i = 0; i <= 2; ++i) {
    const TypedNumber typed = ReadTypedNumber(txtFq(i).Text());
    const double hz = typed.value * (i < 2 ? 1e9 : 1e6);
    if (typed.IsNumber() && typed.value > 0 && hz <= kLargestTyped) continue;
    MsgBox("The stop frequency \"" + lblFq(i).Caption() + "\" must be a number above 0." +
               kCrLf + "Nothing was created.",
           vbOKOnly | vbExclamation, "Stop frequency missing");
    return false;
  }
  return true;
}

std::vector<std::string> frmExcelForm::RunFolders() const {
  std::vector<std::string> folders;
  const auto there = [](const std::string& folder) {
    return ExactNameIsFolder(OutputPath(folder));
  };
  // A place named twice ("CKTs" chosen as the output folder, spelled "CKTs/" or "./CKTs") is
  // looked at once.
  const auto add = [&folders](const std::string& folder) {
    const std::string place = PlainPath(AddBackslash(folder));
    for (const std::string& listed : folders) {
      if (PlainPath(AddBackslash(listed)) == place) return;
    }
    folders.push_back(folder);
  };
  // The output folder the writers use: the one shown, or the program folder in place of one
  // that does not exist (a folder still to be made is left to the run). The Cadence and Linear
  // runs write under CKTs only.
  if (!ModeCadence && !ModeLinear) {
    const std::string output = txtPath.Text();
    if (there(output)) {
      add(output);
    } else if (!ModeNetLib) {
      const std::string used = WrittenFolder(output, ModeTouchstone || ModeSParam);
      if (there(used)) add(used);
    }
  }
  // CKTs holds the runs' lists, logs and workbooks; only a Touchstone run from the data files
  // without a list writes nothing there.
  const bool writesCkts =
      !(ModeTouchstone && !WorkbookSource() && chkTouchstone.Value() != vbChecked);
  if (writesCkts && there(CktsFolder())) add(CktsFolder());
  // A Cadence run writes its device files and libraries into its folder and the HiVolt and
  // HiTemp folders below it (made when missing).
  if (ModeCadence) {
    const std::string run = CktsFolder() + "Cadence/" + (WorkbookSource() ? "PartList/" : "Seed/");
    for (const std::string& folder : {CktsFolder() + "Cadence/", run, run + "HiVolt/",
                                      run + "HiTemp/"}) {
      if (there(folder)) add(folder);
    }
  }
  return folders;
}

bool frmExcelForm::RunFoldersWritable() {
  const std::vector<std::string> folders = RunFolders();
  for (const std::string& folder : folders) {
    std::string why;
    if (FolderTakesNewFile(folder, why)) continue;
    MsgBox("The folder [" + folder + "] cannot be written: " + why + "." + kCrLf +
               "Nothing was created.",
           vbOKOnly | vbExclamation, "Create Known Spice Models");
    return false;
  }
  return true;
}

void frmExcelForm::cmdGo_Click() {
  // A run that sweeps to a stop frequency needs one before it starts.
  const bool sweeps = ModeTouchstone || (ModeSParam && !(ModeNetList || ModeAnsoft ||
                                                         ModeSigrity || ModeSimplis ||
                                                         ModeMentor || ModeNetLib ||
                                                         ModeCadence || ModeLinear));
  if (sweeps && !StopFrequenciesValid()) return;

  const FormBeforeGo before = FormAsBeforeGo();
  runNotBegun_ = false;
  // What an earlier process of the program left half-written when it was killed goes first:
  // under CKTs, and in each folder this run writes into, one that leads through a link (an
  // archive) or lies outside the program folder included, as the run writes there too.
  RemoveOrphansUnderCkts();
  for (const std::string& folder : RunFolders()) {
    RemoveOrphanedTemporaries(OutputPath(folder).System());
  }
  cmdStop.SetEnabled(true);
  cmdGo.SetEnabled(false);
  lblModel.SetVisible(true);
  chkFile.SetEnabled(false);
  StopRequested = False;
  stylesWanted_ = false;
  SkipCSpecParts = CBool(chkCspec.Visible() && chkCspec.Value() == vbUnchecked);
  const DielectricsShown dielectrics{lblDiel.Caption(), lblDiel.Visible(), fmeDiel.Visible(),
                                     lstDiel.Visible()};
  ListDielectrics();
  // A form that offers no dielectrics (the Linear form) gets no list of them either.
  if (!dielectrics.label && !dielectrics.boxes && !dielectrics.list) {
    lblDiel.SetVisible(false);
    lstDiel.SetVisible(false);
  }

  const bool workbook = WorkbookSource();
  // The Cadence runs say themselves what a stop left.
  const bool saysItsStop = ModeCadence && !(ModeTouchstone || ModeNetList || ModeAnsoft ||
                                            ModeSigrity || ModeSimplis || ModeMentor ||
                                            ModeNetLib);
  filesMade_ = 0;
  ForgetCatalogueSpellings();  // a row is spelled as the data files of now spell its part
  runStopped_ = false;
  leftOut_.clear();
  earlierFiles_.clear();
  own_ = OwnFilesOfRun{};
  bool ended = true;  // the writer returned without an error
  if (!RunFoldersWritable()) {
    // Stopped before it began: the window resets as after a run.
  } else if (ModeTouchstone) {
    ended = RunWriter(workbook ? &frmExcelForm::CreateTouchstone_PartList
                               : &frmExcelForm::CreateTouchstone_SeedData);
  } else if (ModeNetList || ModeAnsoft || ModeSigrity || ModeSimplis || ModeMentor) {
    ended = RunWriter(workbook ? &frmExcelForm::CreateNetListFiles_PartList
                               : &frmExcelForm::CreateNetListFiles_Seeds);
  } else if (ModeNetLib) {
    ended = RunWriter(workbook ? &frmExcelForm::CreateNetListLibrary_PartList
                               : &frmExcelForm::CreateNetListLibrary_Seed);
  } else if (ModeCadence) {
    ended = RunWriter(workbook ? &frmExcelForm::CreateCadence_Parm
                               : &frmExcelForm::CreateCadence_Seed);
  } else if (ModeLinear) {
    ended = RunWriter(&frmExcelForm::CreateLinear);
  } else if (ModeSParam) {
    ended = RunWriter(workbook ? &frmExcelForm::Create_S_ParmPartList
                               : &frmExcelForm::Create_S_ParamSeedData);
  }

  // The run's record takes no more files about to be put in place.
  PlaceOwnFilesInto(nullptr, nullptr, nullptr);
  // A run that has returned holds no workbook open (RunWriter has let go of any it left):
  // Quit goes back to the chooser again rather than only offering to end the program.
  ExcelActive = False;
  // The run did not begin (the person cancelled its question, or has the list to choose): the
  // form is as it was before Go.
  if (ended && runNotBegun_ && !quitAfterRun_) {
    runNotBegun_ = false;
    GoBackBeforeGo(before);
    return;
  }
  // No style to walk, and the person chooses the styles: the mode waits for them.
  if (ended && stylesWanted_ && !runStopped_ && !quitAfterRun_) {
    KeepModeForStyles(dielectrics);
    return;
  }
  ResetModeFlags();
  ResetForm();
  // The form shows what the run did, under the run's title, until another mode is chosen or
  // Stop closes it.
  cmdGo.SetEnabled(false);
  chkFile.SetEnabled(true);
  cmdStop.SetEnabled(true);
  lstOvv.Clear();
  lstOvv.SetVisible(false);
  lblOvv.SetVisible(false);
  chkType(0).SetEnabled(true);
  chkType(3).SetEnabled(true);
  // A Touchstone run may have made the first Touchstone part list: the modes that read one
  // are open from now on.
  if (!Dir(CktsFolder() + "Touchstone*.Dat").empty()) {
    fmeExcel.SetEnabled(true);
    cmdCadence.SetEnabled(true);
    cmdLinear.SetEnabled(true);
  }
  // Stopped, the window closes to its mode column: say what the run left.
  if (ended && runStopped_ && !saysItsStop && !quitAfterRun_) {
    std::string made = filesMade_ == 1
                           ? std::string("1 file was made before the stop.")
                           : CStr(filesMade_) + " files were made before the stop.";
    // The list or log it put in place holds what the run did up to the stop.
    if (!placed_.empty()) {
      made += kCrLf + JoinedNames(placed_) + (placed_.size() == 1 ? " was" : " were") +
              " written with what the run did up to the stop.";
    }
    MsgBox("The run was stopped." + kCrLf + made, vbOKOnly | vbInformation,
           "Create Known Spice Models");
  }
  // Files of an earlier run that no closing message has named yet (the run had none to show).
  if (!earlierFiles_.empty()) {
    MsgBox(WithEarlierFiles(""), vbOKOnly | vbInformation, "Create Known Spice Models");
  }
  // Quit was asked for while the run went on: the run has closed its files, now it quits.
  if (quitAfterRun_) {
    quitAfterRun_ = false;
    cmdQuit_Click();
  }
}

frmExcelForm::FormBeforeGo frmExcelForm::FormAsBeforeGo() const {
  FormBeforeGo f;
  f.goEnabled = cmdGo.Enabled();
  f.stopEnabled = cmdStop.Enabled();
  f.modelShown = lblModel.Visible();
  f.newFolderEnabled = chkFile.Enabled();
  f.dielectrics = {lblDiel.Caption(), lblDiel.Visible(), fmeDiel.Visible(), lstDiel.Visible()};
  for (Integer i = 0; i < 7 && i < lstDiel.ListCount(); ++i) {
    f.dielectricSelected[i] = lstDiel.Selected(i);
  }
  f.dielMask = DielMask;
  return f;
}

void frmExcelForm::GoBackBeforeGo(const FormBeforeGo& before) {
  LoadingOn();
  for (Integer i = 0; i < 7 && i < lstDiel.ListCount(); ++i) {
    lstDiel.SetSelected(i, before.dielectricSelected[i]);
  }
  LoadingOff();
  DielMask = before.dielMask;
  lblDiel.SetCaption(before.dielectrics.caption);
  lblDiel.SetVisible(before.dielectrics.label);
  fmeDiel.SetVisible(before.dielectrics.boxes);
  lstDiel.SetVisible(before.dielectrics.list);
  lblModel.SetVisible(before.modelShown);
  chkFile.SetEnabled(before.newFolderEnabled);
  cmdStop.SetEnabled(before.stopEnabled);
  cmdGo.SetEnabled(before.goEnabled);
}

void frmExcelForm::KeepModeForStyles(const DielectricsShown& dielectrics) {
  lblDiel.SetCaption(dielectrics.caption);
  lblDiel.SetVisible(dielectrics.label);
  fmeDiel.SetVisible(dielectrics.boxes);
  lstDiel.SetVisible(dielectrics.list);
  chkFile.SetEnabled(true);
  DisableModeButtons();
  stylesWanted_ = true;
  lstLibrary_Click();
}

// While the mode waits for styles, Go follows the selection.
void frmExcelForm::lstLibrary_Click() {
  if (stylesWanted_ && !running_) cmdGo.SetEnabled(lstLibrary.SelCount() > 0);
}

bool frmExcelForm::RunWriter(void (frmExcelForm::*writer)()) {
  running_ = true;
  placed_.clear();
  recordList_.clear();
  // Each part is modelled as the catalogue has it, at the conditions the run began with.
  const BatchRunConditions conditions;
  // The run writes under its own names: never into a file of another spelling, never through a
  // link under its name into a file elsewhere.
  const ExactOutputNames exact;
  try {
    (this->*writer)();
  } catch (const Error& e) {
    running_ = false;
    // What the run would have changed at its end stays as it was: the Touchstone part list and
    // the logs it was writing and the workbook it held open.
    std::vector<std::string> unchanged;
    if (!listPath_.empty()) unchanged.push_back(FileNameOf(listPath_));
    for (const RunLog& log : runLogs_) unchanged.push_back(FileNameOf(log.path));
    if (ExcelBook) {
      // A workbook begun afresh has no file yet: it is the one the run would have made.
      const std::string book = FileNameOf(ExcelBook->Path());
      unchanged.push_back(!book.empty() ? book : ModeLinear ? kLinearBookName : kPartListName);
    }
    EndRunLists(false);
    ReleaseRunFiles();
    std::string kept = "The files written before stay";
    if (!placed_.empty()) {
      kept += "; " + JoinedNames(placed_) + (placed_.size() == 1 ? " was" : " were") + " written";
    }
    if (!unchanged.empty()) {
      kept += "; " + JoinedNames(unchanged) + (unchanged.size() == 1 ? " was" : " were") +
              " not changed by this run";
    }
    MsgBox("The run stopped: " + e.Description() + kCrLf + kept + ".",
           vbOKOnly | vbExclamation, "Create Known Spice Models");
    return false;
  } catch (...) {
    // The program is ending: the run's files are closed first.
    running_ = false;
    ReleaseRunFiles();
    throw;
  }
  running_ = false;
  ReleaseRunFiles();
  return true;
}

void frmExcelForm::ReleaseRunFiles() {
  // A list or log still open (the program ends under the run) is put in place with what it
  // holds when the run made a model.
  try {
    EndRunLists(filesMade_ > 0, true);
  } catch (const Error& e) {
    std::cerr << ToUtf8(e.Description()) << std::endl;
    EndRunLists(false);
  }
  // A Touchstone run that made files records their condition however it ended, and every run
  // the files it wrote.
  RecordTouchstoneRun();
  SaveOwnRecord();
  for (const int n : kReadFiles) {
    try {
      Close(n);
    } catch (const Error& e) {
      std::cerr << ToUtf8(e.Description()) << std::endl;
    }
  }
  ExcelSheet = nullptr;
  ExcelBook.reset();
  SetMousePointer(vbDefault);
}

void frmExcelForm::CountFileRemoved() {
  if (filesMade_ == 0) return;
  --filesMade_;
  txtRw.SetText(CStr(filesMade_));
  txtRw.Refresh();
}

void frmExcelForm::BeginRunLog(const std::string& path, int number, bool addTo) {
  // Named before it is begun: a log that cannot be begun (its folder read-only) is one the run
  // did not change.
  runLogs_.push_back({path, number});
  Open(vb::OutputPath(path), addTo ? OpenMode::Append : OpenMode::Output, number);
}

void frmExcelForm::EndRunLists(bool keep, bool endedPartWay) {
  if (keep) {
    CloseList(endedPartWay || runStopped_);
  } else {
    AbandonList();
  }
  // A log that cannot be put in place (a full disk) stays named here for the run's message;
  // the caller then drops the rest.
  while (!runLogs_.empty()) {
    if (keep) {
      Close(runLogs_.back().number);
      placed_.push_back(FileNameOf(runLogs_.back().path));
    } else {
      Abandon(runLogs_.back().number);
    }
    runLogs_.pop_back();
  }
}

std::string frmExcelForm::LeaveOut(const std::string& shown, const std::string& reason) {
  lstOvv.AddItem(shown);
  lstOvv.SetVisible(true);
  lblOvv.SetVisible(true);
  leftOut_.push_back(shown + ": " + reason);
  return leftOut_.back();
}

std::string frmExcelForm::LeftOutText() const {
  return NamedPartsText("This part was left out and got no file:",
                        "These parts were left out and got no file:", leftOut_);
}

void frmExcelForm::ReportLeftOut() const {
  if (leftOut_.empty()) return;
  MsgBox(WithEarlierFiles(LeftOutText()), vbOKOnly | vbExclamation, "Create Known Spice Models");
}

void frmExcelForm::SayNoFileMade(const NoFileMade& run, const std::string& named) const {
  MsgBox(run.Text(WithEarlierFiles(named)),
         vbOKOnly | (run.Warns(named) ? vbExclamation : vbInformation),
         "Create Known Spice Models");
}

void frmExcelForm::EndPartListRun(const char* sheetName, const std::vector<std::string>& refused,
                                  bool made, bool styleSelected, const NoFileMade& nothing) {
  if (StopRequested || made) {
    ReportRefusedRows(sheetName, refused);
  } else if (!styleSelected) {
    SayNoStyleSelected();
  } else {
    SayNoFileMade(nothing, RefusedRowsText(sheetName, refused));
  }
}

void frmExcelForm::SayNoStyleSelected() {
  MsgBox("You have not selected any styles.  Check Capacitor Type(s) or select styles, then "
         "click on [Go].",
         vbOKOnly, "No Style selected.");
  stylesWanted_ = true;
}

// ---- Stop and Quit -----------------------------------------------------------------------------

void frmExcelForm::cmdStop_Click() {
  // With no run going and no mode chosen (the form a run left), Stop has only the form to close:
  // it says so first, and the form with the run's read-out stays when that is not wanted.
  const bool modeChosen = ModeTouchstone || ModeNetList || ModeAnsoft || ModeMentor ||
                          ModeSigrity || ModeSimplis || ModeNetLib || ModeLinear || ModeCadence ||
                          ModeSParam;
  if (!running_ && !modeChosen &&
      MsgBox("No run is going. Stop closes this form and goes back to the mode buttons.",
             vbOKCancel | vbQuestion, "Create Known Spice Models") != vbOK) {
    return;
  }
  // A key pressed by the way must not end a run of the whole catalogue: Esc asks first (the
  // Stop button itself stops at once), and the question's default is No, so Esc and then
  // Return leave the run going.
  if (running_ && Form::PressedByEsc() && !StopRequested &&
      MsgBox("A run is going. Stop it after the part it is on?",
             vbYesNo | vbQuestion | vbDefaultButton2, "Create Known Spice Models") != vbYes) {
    return;
  }
  StopRequested = True;
  if (running_) runStopped_ = true;
  cmdGo.SetEnabled(false);
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  ResetForm();
  BeginModeForm();
  cmdStop.SetEnabled(false);
  lstOvv.Clear();
  lstOvv.SetVisible(false);
  lblOvv.SetVisible(false);
  ShowLibraryName(false);
  ArrangeForm();
  for (Integer i = 0; i <= 3; ++i) chkType(i).SetVisible(true);
}

void frmExcelForm::cmdQuit_Click() {
  // Nothing quits under a running batch: it stops after its part and closes its files, then
  // Go comes back here.
  if (running_) {
    StopRequested = True;
    quitAfterRun_ = true;
    return;
  }
  // The part windows load their tables anew on their next use (a run pressed their hidden
  // buttons). The slots stay as the chooser handed them over: each run gave the plot back as it
  // found it, so the next part picked fills the slot it would have filled before the window.
  TSCVLoaded = FilmLoaded = CBVLoaded = False;
  BatchMode = False;
  ResetModeFlags();
  if (ExcelActive) {
    fmeCktCir.SetVisible(false);
    fmeEndEnds.SetVisible(false);
    if (!ConfirmQuit()) return;
    QuitHelp();
    Unload(*this);
    End();
  }
  ReturnToChooser(*this);
}

void frmExcelForm::TakeHelp() {
  HelpID = HelpContextID();
  SetHelpItem(frmMIDI().mnuIndex, "&Help on Batch");
}

// ---- Option boxes ------------------------------------------------------------------------------

void frmExcelForm::chkFile_Click() {
  if (chkFile.Value() != vbChecked) return;
  const std::string prompt = AddBackslash(txtPath.Text()) + "New Directory/" + kCrLf +
                             "What is name of New Directory?";
  const std::string answer = InputBox(prompt, "New Directory", "");
  if (!Trim(answer).empty()) {
    const std::string folder = AddBackslash(txtPath.Text()) + answer;
    if (answer.find_first_of("/\\:") != std::string::npos || Trim(answer) == "." ||
        Trim(answer) == "..") {
      MsgBox("A new directory is named without \"/\", \"\\\" or \":\" and is not \".\" or \"..\".",
             vbOKOnly | vbCritical, "Cannot create!");
    } else if (ExactNameTaken(OutputPath(folder))) {
      MsgBox("That directory exists!", vbOKOnly | vbCritical, "Cannot create!");
    } else {
      try {
        MkDir(OutputPath(folder));
        LoadingOn();
        dirFile.SetPath(folder);
        txtPath.SetText(folder);
        LoadingOff();
      } catch (const Error& e) {
        LoadingOff();
        MsgBox("The directory [" + folder + "] could not be created:" + kCrLf + e.Description(),
               vbOKOnly | vbCritical, "Cannot create!");
      }
    }
  }
  chkFile.SetValue(vbUnchecked);
}

void frmExcelForm::chkIgnoreFile_Click() {
  OverwriteFiles = CBool(chkIgnoreFile.Value() == vbChecked);
}

namespace {

// Replaces the last whole folder level named `from` with `to`; false when the path has none.
// Only the run's own level changes: a parent folder that happens to carry the name stays.
bool RenameLevel(std::string& path, const std::string& from, const std::string& to) {
  std::string p = NormalizePath(path);
  const bool trailing = !p.empty() && p.back() == '/';
  if (trailing) p.pop_back();
  std::size_t end = p.size();
  while (end > 0) {
    const std::size_t slash = p.rfind('/', end - 1);
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (p.compare(begin, end - begin, from) == 0 && end - begin == from.size()) {
      p.replace(begin, from.size(), to);
      path = p + (trailing ? "/" : "");
      return true;
    }
    if (slash == std::string::npos) break;
    end = slash;
  }
  return false;
}

}  // namespace

// The series and shunt boxes keep exactly one ticked, the save dialog's conformance and the
// output folder in step with it.
static void SeriesShunt(frmExcelForm& w, bool clickedSeries) {
  if (Loading) return;
  LoadingOn();
  const bool series = clickedSeries ? w.chkSeries.Value() == vbChecked
                                    : w.chkShunt.Value() != vbChecked;
  SeriesMode = CBool(series);
  w.chkSeries.SetValue(series ? vbChecked : vbUnchecked);
  w.chkShunt.SetValue(series ? vbUnchecked : vbChecked);
  LoadingOff();
  w.SelectConformance(series ? frmSaveListForm::kSParamSeries : frmSaveListForm::kSParamShunt);
  std::string path = w.txtPath.Text();
  if (RenameLevel(path, series ? "Shunt" : "Series", series ? "Series" : "Shunt")) {
    w.txtPath.SetText(path);
    EnsurePath(path);
    w.txtPath.SetText(path);
    try {
      w.dirFile.SetPath(path);
    } catch (const Error&) {
      // A folder the user declined to create: the list stays where it was.
    }
  }
}

void frmExcelForm::chkSeries_Click() { SeriesShunt(*this, true); }

void frmExcelForm::chkShunt_Click() { SeriesShunt(*this, false); }

void frmExcelForm::chkType_Click(Integer /*Index*/) {
  if (Loading) return;
  FillStyleList();
}

void frmExcelForm::cmbZ_Click() {
  if (Loading) return;
  const Integer i = cmbZ.ListIndex();
  Z0 = static_cast<Single>(i >= 0 ? Val(cmbZ.List(i)) : 0);
}

}  // namespace lunor
