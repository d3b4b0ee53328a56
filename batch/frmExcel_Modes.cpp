// The mode buttons of the batch window: each sets its mode flag, relabels the window, proposes
// and (if need be) creates its output folder under CKTs, chooses the save dialog's conformance,
// shows the fields its run reads and locks the other modes until Go or Stop.
#include <string>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "modelview/frmSaveList.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// What the frequency fields say in each group of modes: captions and texts by field index.
struct FrequencyField {
  // Selects the element of the lblFq and txtFq control arrays that the row fills, so it is a
  // control index and not the row's position in its table.
  Integer index;
  const char* caption;
  const char* text;
};

// Rows for fields 0 to 2, which the Touchstone form shows with mask 7. The S-parameter form has
// its own local table for the same fields, so a changed default here does not reach it.
const FrequencyField kStopFields[] = {{0, "Stop Frequency (GHz) MLCC<=100pF", "10"},
                                      {1, "Stop Frequency (GHz) MLCC>100pF", "1"},
                                      {2, "Stop Frequency (MHz) Al/Ta/Film`", "100"}};
// These rows start at index 1. Field 0 gets no text from this table and is left out of the mask 14
// that goes with it.
const FrequencyField kCentreFields[] = {{1, "(MHz) Center Frequency - MLCC - C0G", "10"},
                                        {2, "(MHz) Center Frequency - MLCC - Other", "1"},
                                        {3, "(kHz) Center Frequency - Al/Ta/Film", "300"}};

// The simulator rows of the netlist modes.
struct Simulator {
  // Points at the global mode flag itself, so the table sees the flag's value at the moment of the
  // click.
  Boolean* flag;  // nullptr: the plain netlist
  const char* title;
  // Only the first part of the folder under CKTs; the click handler appends "/PartList" or "/Seed"
  // to it.
  const char* folder;
  Integer conformance;
  const char* goCaption;
};

}  // namespace

// ---- Housekeeping ----------------------------------------------------------------------------

void frmExcelForm::ResetModeFlags() {
  // Clears the ten mode flags together and empties the work lists. A handler must call this before
  // it sets its own flag, or the new mode would be wiped at once.
  ModeAnsoft = ModeCadence = ModeNetLib = ModeLinear = ModeNetList = False;
  ModeSigrity = ModeSimplis = ModeSParam = ModeTouchstone = ModeMentor = False;
  ClearWorkLists();
}

void frmExcelForm::ClearWorkLists() {
  // The bounds are fixed: elements 0 to 9 of lstD must exist, and an element added beyond 9 would
  // keep its old entries.
  for (Integer i = 0; i <= 9; ++i) lstD(i).Clear();
  lstCad.Clear();
}

// ---- Shared steps ----------------------------------------------------------------------------

void frmExcelForm::SelectConformance(Integer k) { frmSaveList().optConf(k).SetValue(true); }

// Makes the impedance box show Z0. Entries 0 and 1 are taken to stand for 50 and 75 ohms, and any
// other value goes into a single third entry.
void frmExcelForm::ShowZ0() {
  if (Z0 == 50) {
    cmbZ.SetListIndex(0);
  } else if (Z0 == 75) {
    cmbZ.SetListIndex(1);
  } else {
    // The third entry is added once and then overwritten, so odd values do not pile up. With Z0 =
    // 60 the list grows from two entries to three; a later Z0 = 90 finds three and replaces "60"
    // with "90" at index 2.
    if (cmbZ.ListCount() == 2) {
      cmbZ.AddItem(CStr(Z0));
    } else {
      cmbZ.SetList(2, CStr(Z0));
    }
    cmbZ.SetListIndex(2);
  }
}

// Step A: the mode's folder under CKTs, offered for creation, shown in the folder lists.
static std::string ModeOutputFolder(const std::string& modeFolder) {
  // For the mode folder "Touchstone/Seed" this gives "CKTs/Touchstone/Seed" below the
  // application's folder. The path is returned whatever EnsurePath did, so a caller cannot tell
  // from the result whether the folder now exists.
  std::string folder = AddBackslash(AppPath) + "CKTs/" + modeFolder;
  EnsurePath(folder);
  return folder;
}

// The style list in place of the dielectric list.
void frmExcelForm::ShowStyles() {
  // The netlist and netlist library forms carry out the same swap with lines of their own, so a
  // change to this caption or to the visibility has to be repeated there.
  lstDiel.SetVisible(false);
  lblDiel.SetVisible(false);
  lstLibrary.SetVisible(true);
  lblLibrary.SetVisible(true);
  lblLibrary.SetCaption("Include Styles: ");
}

// ---- Touchstone ------------------------------------------------------------------------------

void frmExcelForm::cmdTouchstone_Click() {
  BeginModeForm();
  lblModel.SetCaption("Creating Touchstone Z vs. Freq. Files (.z1p)");
  lblModel.SetVisible(true);
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  chkTouchstone.SetVisible(true);
  // The start button of this form starts a Touchstone run, whatever the last form called it.
  cmdGo.SetCaption("&Go");
  // The subfolder follows the source chosen when the button is clicked. It must be settled before
  // ModeOutputFolder is called below, since that call builds the path from it.
  ModeFolder = std::string("Touchstone") + (WorkbookSource() ? "/PartList" : "/Seed");
  PlaceTouchstoneFrame();
  const std::string folder = ModeOutputFolder(ModeFolder);
  PartListFound = CBool(CheckPartListXls());
  SelectConformance(frmSaveListForm::kTouchstone);
  PointFolderLists(folder);
  chkXlsRec.SetCaption("Touchstone Filenames (*.z1p) in [" + std::string(kPartListName) + "]");
  // The box takes its tick from OverwriteFiles, so the user's last choice is carried into this
  // form. The netlist form differs and ticks it regardless.
  chkIgnoreFile.SetValue(OverwriteFiles ? vbChecked : vbUnchecked);
  chkXlsRec.SetVisible(WorkbookSource());
  chkCspec.SetVisible(WorkbookSource());
  DisableModeButtons();
  ModeTouchstone = True;
  cmbZ.SetVisible(false);
  lblZ.SetVisible(false);  // nor the box's caption, which the S-parameter form shows
  // The selection follows Z0 even though the box is hidden in this form.
  ShowZ0();
  ShowExcelRow(WorkbookSource());
  ShowProgress(true);
  ShowStyles();
  txtTemp.SetText("25");
  txtBias.SetText("0");
  ShowTouchstoneListCaption();
  // 7 is 1 + 2 + 4, bits 0 to 2, matching the indexes in kStopFields. The mask and the table need
  // to change together.
  ShowFrequencyFields(7);
  for (const FrequencyField& f : kStopFields) {
    lblFq(f.index).SetCaption(f.caption);
    txtFq(f.index).SetText(f.text);
  }
  chkSR.SetVisible(true);
  chkSR.SetValue(vbUnchecked);
  txtLibName.SetVisible(false);
  lblLibName.SetVisible(false);
  // The type boxes are set before the style list is filled, the same order as in the netlist,
  // library and S-parameter forms.
  SetTypeChecks(LibTypeMask);
  FillStyleList();
  chkShunt.SetVisible(false);
  chkSeries.SetVisible(false);
  ShowOverwriteUse();
}

// ---- Netlist files and the four simulators ------------------------------------------------

void frmExcelForm::cmdNetlist_Click() {
  // Serves the plain netlist button and, through SimulatorMode, the four simulators. Which one it
  // is depends only on the mode flags already set on entry.
  BeginModeForm();
  PlaceTouchstoneFrame();
  const Simulator simulators[] = {
      {&ModeAnsoft, "Create Ansoft CKT Model Files", "Ansoft", frmSaveListForm::kAnsoft,
       "Cr&eate Ansoft Files"},
      {&ModeMentor, "Create Mentor SP Model Files", "Mentor", frmSaveListForm::kMentor,
       "Cr&eate Mentor Files"},
      {&ModeSigrity, "Create Sigrity CKT Model Files", "Sigrity", frmSaveListForm::kSigrity,
       "Cr&eate Sigrity Files"},
      {&ModeSimplis, "Create Simplis CKT Model Files", "Simplis", frmSaveListForm::kSimplis,
       "Cr&eate Simplis Files"},
      {nullptr, "Create NetList CKT Model Files", "NetList", frmSaveListForm::kNetListEnd,
       "Cr&eate NetList Files"}};
  // The plain netlist is the fallback when no simulator flag is set. The index 4 is its position
  // in the table, so a row inserted before it means changing this number too.
  const Simulator* chosen = &simulators[4];
  // The first set flag wins, so table order decides if more than one is set: Ansoft, Mentor,
  // Sigrity, Simplis. ChosenSimulator tests them in the same order when the run starts, which
  // keeps the form and the run in agreement.
  for (const Simulator& s : simulators) {
    // The null test has to come first, because the plain netlist's row has no flag to read.
    if (s.flag && *s.flag) {
      chosen = &s;
      break;
    }
  }
  lblModel.SetCaption(chosen->title);
  ModeFolder = chosen->folder;
  SelectConformance(chosen->conformance);
  cmdGo.SetCaption(chosen->goCaption);
  // ModeNetList is set only for the plain netlist. The run from the data files tests that flag
  // ahead of the simulators' flags, so setting it here for Ansoft, say, would make that run write
  // plain netlists.
  if (!chosen->flag) {
    ModeNetList = True;
    fmeCktCir.SetVisible(true);
    fmeEndEnds.SetVisible(true);
  }
  lblModel.SetVisible(true);
  fmeTouch.SetEnabled(true);
  // Turns "Ansoft" into "Ansoft/PartList" or "Ansoft/Seed". The record box's caption and the
  // output folder below both use the completed value.
  ModeFolder += WorkbookSource() ? "/PartList" : "/Seed";
  // With neither source chosen, option 1 is picked; that is the seed side, as the linear form's
  // captions for the two options show.
  if (!optSource(0).Value() && !optSource(1).Value()) optSource(1).SetValue(true);
  // This wording stays only for the plain netlist. SimulatorMode writes its own caption over it
  // once this handler returns.
  chkXlsRec.SetCaption(ModeFolder + " Files in " + kPartListName);
  chkXlsRec.SetVisible(WorkbookSource());
  // Ticked whatever OverwriteFiles holds. The part-list run later sets OverwriteFiles from this
  // box, so existing files are replaced unless the user clears it.
  chkIgnoreFile.SetValue(vbChecked);
  chkTouchstone.SetVisible(false);
  chkTouchstone.SetValue(vbUnchecked);
  txtBias.SetText("0");
  txtTemp.SetText("25");
  ShowExcelRow(WorkbookSource());
  // The casts give the braced list one element type. The controls are of different classes, and
  // the loop could not deduce a type from their mixed pointers.
  for (Control* c : {static_cast<Control*>(&chkSeries), static_cast<Control*>(&chkShunt),
                     static_cast<Control*>(&cmbZ), static_cast<Control*>(&lblZ),
                     static_cast<Control*>(&chkSR)}) {
    c->SetVisible(false);
  }
  // 14 is 2 + 4 + 8, bits 1 to 3, matching the indexes in kCentreFields.
  ShowFrequencyFields(14);
  for (const FrequencyField& f : kCentreFields) {
    lblFq(f.index).SetCaption(f.caption);
    txtFq(f.index).SetText(f.text);
  }
  const std::string folder = ModeOutputFolder(ModeFolder);
  txtLibName.SetVisible(false);
  lblLibName.SetVisible(false);
  PointFolderLists(folder);
  ShowProgress(true);
  lstLibrary.SetVisible(true);
  lblLibrary.SetCaption("Include Styles: ");
  lblLibrary.SetVisible(true);  // the list is never shown without its caption
  lblDiel.SetVisible(false);
  lstDiel.SetVisible(false);
  DisableModeButtons();
  SetTypeChecks(LibTypeMask);
  FillStyleList();
  ShowOverwriteUse();
}

// A simulator's button: its flag set, the netlist mode pressed, the record box captioned for its
// files; the library name never shows, and the plain netlist's frames only for Mentor, which
// leaves them as they are.
void frmExcelForm::SimulatorMode(Boolean& flag, const char* files, bool hideFrames) {
  // The flag must be set before the button is pressed, because pressing it runs cmdNetlist_Click,
  // which looks for a set flag to choose title, folder and conformance. Set afterwards, the form
  // would come up as the plain netlist.
  flag = True;
  cmdNetlist.SetValue(true);
  // Comes after the press because cmdNetlist_Click writes a caption of its own into this box.
  chkXlsRec.SetCaption(std::string(files) + " in [" + kPartListName + "]");
  txtLibName.SetVisible(false);
  lblLibName.SetVisible(false);
  // For a simulator cmdNetlist_Click does not touch these frames, so they would otherwise remain
  // as an earlier mode left them.
  if (hideFrames) {
    fmeCktCir.SetVisible(false);
    fmeEndEnds.SetVisible(false);
  }
}

void frmExcelForm::cmdAnsoft_Click() { SimulatorMode(ModeAnsoft, "Ansoft Filenames (*.ckt)", true); }

void frmExcelForm::cmdMentor_Click() {
  // Only Mentor clears the other modes first.
  ResetModeFlags();
  // Sets ModeMentor again after the reset, so the two calls cannot be swapped. The reset matters
  // to the choice as well: Ansoft is tested before Mentor, so a ModeAnsoft still set would win.
  SimulatorMode(ModeMentor, "Mentor Filenames (*.sp)", false);
}

void frmExcelForm::cmdSigrity_Click() {
  SimulatorMode(ModeSigrity, "Sigrity Filenames (*.ckt)", true);
}

void frmExcelForm::cmdSimplis_Click() {
  SimulatorMode(ModeSimplis, "Simplis Filenames (*.ckt)", true);
}

// ---- Netlist library -------------------------------------------------------------------------

void frmExcelForm::cmdNetLib_Click() {
  BeginModeForm();
  // Has to precede the line that sets ModeNetLib, which it would otherwise clear.
  ResetModeFlags();
  PlaceTouchstoneFrame();
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  ModeNetLib = True;
  lblModel.SetCaption("Create NetList CKT Model Files");
  ModeFolder = "NetList";
  lblModel.SetVisible(true);
  chkSeries.SetVisible(false);
  // The library files get a folder of their own, "CKTs/NetList/Library PartList" or
  // "CKTs/NetList/Library Seed". ModeFolder holds just "NetList" here, so the full path cannot be
  // rebuilt from it.
  std::string folder = AddBackslash(AppPath) + "CKTs/NetList" +
                       (WorkbookSource() ? "/Library PartList" : "/Library Seed");
  EnsurePath(folder);
  PointFolderLists(folder);
  SelectConformance(frmSaveListForm::kNone);
  fmeTouch.SetEnabled(true);
  lblDiel.SetVisible(false);
  lstDiel.SetVisible(false);
  lstLibrary.SetVisible(true);
  lblLibrary.SetVisible(true);
  lblLibrary.SetCaption("Include Styles: ");
  cmdGo.SetCaption("Cr&eate NetList Libraries");
  cmdGo.SetEnabled(true);
  cmdStop.SetEnabled(true);
  DisableModeButtons();
  ShowExcelRow(WorkbookSource());
  ShowProgress(true);
  ShowLibraryName(true);
  lblRow.SetCaption("Read");
  lblExcel.SetCaption("Library Element Part No.");
  lblLibName.SetVisible(true);
  txtLibName.SetVisible(true);
  // Emptied at each click, so a library name typed for an earlier run is not carried into this
  // one.
  txtLibName.SetText("");
  chkIgnoreFile.SetValue(OverwriteFiles ? vbChecked : vbUnchecked);
  for (const FrequencyField& f : kCentreFields) {
    lblFq(f.index).SetCaption(f.caption);
    txtFq(f.index).SetText(f.text);
  }
  ShowFrequencyFields(14);
  txtTemp.SetText("25");
  txtBias.SetText("0");
  chkXlsRec.SetCaption("NetList Library Names in [" + std::string(kPartListName) + "]");
  chkXlsRec.SetVisible(WorkbookSource());
  lstLibrary.SetVisible(true);
  lblLibrary.SetVisible(true);
  SetTypeChecks(LibTypeMask);
  FillStyleList();
  for (Control* c : {static_cast<Control*>(&chkSR), static_cast<Control*>(&chkSeries),
                     static_cast<Control*>(&chkShunt), static_cast<Control*>(&cmbZ),
                     static_cast<Control*>(&lblZ), static_cast<Control*>(&chkTouchstone)}) {
    c->SetVisible(false);
  }
  chkTouchstone.SetValue(vbUnchecked);
  ShowOverwriteUse();
}

// ---- Linear worksheet ------------------------------------------------------------------------

void frmExcelForm::cmdLinear_Click() {
  const std::string base = AddBackslash(AppPath) + "CKTs";
  lblModel.SetCaption("Create Linear Model Files");
  lblModel.SetVisible(true);
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  // The folder is tested first, and the workbook is looked up only if the folder exists. Failing
  // either test returns before BeginModeForm and before any mode flag changes, though the title
  // and the two frames have been altered by then.
  if (!ExactNameIsFolder(OutputPath(base)) ||
      !ExactNameTaken(OutputPath(AddBackslash(base) + kPartListName))) {
    MsgBox("Need [" + std::string(kPartListName) + "] file in [" + AddBackslash(AppPath) +
               "CKTs" + "] subdirectory to create NetList Files.",
           vbOKOnly, "Cannot procede without Excel File");
    return;
  }
  BeginModeForm();
  ListTouchstoneDataFiles(true);
  // Bit 1 stands for the seed list and bit 2 for the part-list one, so 3 means both files are
  // present and 0 neither.
  TouchstoneListMask = 0;
  if (ExactNameTaken(OutputPath(AddBackslash(base) + kSeedListName))) TouchstoneListMask = 1;
  if (ExactNameTaken(OutputPath(AddBackslash(base) + kPartListListName))) TouchstoneListMask |= 2;
  // If the chosen source has no list but the other has, the choice moves to the one present and
  // the missing one is hidden. With a workbook source and only the seed list, the mask is 1, so
  // option 1 is selected and option 0 disappears. With mask 0 or 3 the options stay as they are.
  if (WorkbookSource() && TouchstoneListMask == 1) {
    optSource(1).SetValue(true);
    optSource(0).SetVisible(false);
  } else if (!WorkbookSource() && TouchstoneListMask == 2) {
    optSource(0).SetValue(true);
    optSource(1).SetVisible(false);
  }
  PlaceTouchstoneFrame();
  // The row display is asked for whatever the source, unlike the other forms, which pass
  // WorkbookSource().
  ShowExcelRow(true);
  ShowProgress(true);
  ShowLibraryName(false);
  lblRow.SetCaption("Added");
  lblExcel.SetCaption("Linear Part No.");
  optSource(0).SetCaption("Use [Touchstone_PartList.Dat] as source.");
  optSource(1).SetCaption("Use [Touchstone_Seed.Dat] as source.");
  // Clears the earlier mode's flags and work lists; ModeLinear must be set after it.
  ResetModeFlags();
  ModeLinear = True;
  for (Control* c :
       {static_cast<Control*>(&lblZ), static_cast<Control*>(&cmbZ),
        static_cast<Control*>(&lblLibName), static_cast<Control*>(&txtLibName),
        static_cast<Control*>(&lblLibrary), static_cast<Control*>(&lstLibrary),
        static_cast<Control*>(&lblDiel), static_cast<Control*>(&lstDiel),
        static_cast<Control*>(&fmeDiel),
        static_cast<Control*>(&lblTemp), static_cast<Control*>(&txtTemp),
        static_cast<Control*>(&lblBias), static_cast<Control*>(&txtBias),
        static_cast<Control*>(&chkSeries), static_cast<Control*>(&chkShunt),
        static_cast<Control*>(&chkSR), static_cast<Control*>(&lstTouchstone)}) {
    // The run reads its source's own list, which the source options name: no list to choose.
    c->SetVisible(false);
  }
  lblPath.SetVisible(true);
  txtPath.SetVisible(true);
  cmdGo.SetCaption("Cr&eate Linear Worksheet");
  cmdGo.SetEnabled(true);
  cmdStop.SetEnabled(true);
  fmeTouch.SetEnabled(true);
  chkXlsRec.SetVisible(false);
  // Unticked as well as hidden, so a tick left from another mode does not linger where the user
  // cannot see it.
  chkXlsRec.SetValue(vbUnchecked);
  // The workbook goes into CKTs: the path shows that folder, not the last mode's.
  PointFolderLists(base);
  // Reads the path back from dirFile, so it must follow PointFolderLists, which points the folder
  // lists at CKTs.
  txtPath.SetText(AddBackslash(dirFile.Path()));
  chkTouchstone.SetVisible(false);
  chkTouchstone.SetValue(vbUnchecked);
  ShowOverwriteUse();
}

// ---- Cadence ---------------------------------------------------------------------------------

void frmExcelForm::cmdCadence_Click() {
  BeginModeForm();
  lblModel.SetCaption("Create Cadence Model Files");
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  lblModel.SetVisible(true);
  ResetModeFlags();
  TouchstoneListMask = 0;
  ModeCadence = True;
  LoadingOn();
  // Types 0 and 3 are both cleared and disabled, so the user cannot tick them in the Cadence form.
  // Type 2 is only cleared, and is ticked again below if the library holds film parts.
  chkType(0).SetEnabled(false);
  chkType(3).SetEnabled(false);
  chkType(0).SetValue(vbUnchecked);
  chkType(3).SetValue(vbUnchecked);
  chkType(2).SetValue(vbUnchecked);
  LoadingOff();
  if (HasBit(LibTypeMask, kLibCeramic)) chkType(1).SetValue(vbChecked);
  if (HasBit(LibTypeMask, kLibFilm)) chkType(2).SetValue(vbChecked);
  ListTouchstoneDataFiles(true);
  // Filled after the type boxes have been settled above, as in the other forms that list styles.
  FillStyleList();
  lblLibrary.SetCaption("Cadence File:");
  lblLibrary.SetVisible(true);
  lstLibrary.SetVisible(true);
  lstLibrary.SetToolTipText("All chip styles to be created as Cadence.");
  fmeDiel.SetVisible(true);
  lblDiel.SetCaption("Select Dielectrics:");
  lblDiel.SetVisible(true);
  lstDiel.SetVisible(false);
  ShowProgress(true);
  ShowLibraryName(true);
  ShowExcelRow(WorkbookSource());
  ModeFolder = WorkbookSource() ? "Cadence/PartList" : "Cadence/Seed";
  chkCspec.SetVisible(WorkbookSource());
  chkXlsRec.SetVisible(WorkbookSource());
  std::string folder = AddBackslash(AppPath) + "CKTs/" + ModeFolder;
  EnsurePath(folder);
  lstTouchstone.Move(lstTouchstone.Left(), lstTouchstone.Top(), lstTouchstone.Width(),
                     lstTouchstone.Height());
  PartListFound = CBool(CheckPartListXls());
  PlaceTouchstoneFrame();
  PointFolderLists(folder);
  const std::string ckts = AddBackslash(AppPath) + "CKTs/";
  // Uses the same bits as the linear form: 1 for the seed list, 2 for the part-list one. The first
  // test assigns and the second adds, so both files give 1 | 2 = 3.
  if (ExactNameTaken(OutputPath(ckts + kSeedListName))) TouchstoneListMask = 1;
  if (ExactNameTaken(OutputPath(ckts + kPartListListName))) TouchstoneListMask |= 2;
  // Moves the choice to the list that exists before the options are shown or hidden below, so the
  // selected option is not the one that vanishes when just one list is there.
  if (WorkbookSource() && TouchstoneListMask == 1) {
    optSource(1).SetValue(true);
  } else if (!WorkbookSource() && TouchstoneListMask == 2) {
    optSource(0).SetValue(true);
  }
  // Each option is visible only if its list exists. Mask 3 shows both, mask 2 only the part
  // list's, and mask 0 neither.
  optSource(0).SetVisible(HasBit(TouchstoneListMask, 2));
  optSource(1).SetVisible(HasBit(TouchstoneListMask, 1));
  cmdGo.SetCaption("Cr&eate Cadence Files");
  DisableModeButtons();
  fmeTouch.SetEnabled(true);
  cmdQuit.SetEnabled(false);
  // No bit is set, as the Cadence form fills no frequency fields.
  ShowFrequencyFields(0);
  cmbZ.SetVisible(false);
  lblZ.SetVisible(false);
  chkXlsRec.SetCaption("Cadence Filenames in [" + std::string(kPartListName) + "]");
  for (Control* c : {static_cast<Control*>(&chkSeries), static_cast<Control*>(&chkShunt),
                     static_cast<Control*>(&chkSR), static_cast<Control*>(&chkTouchstone)}) {
    c->SetVisible(false);
  }
  lblLibName.SetCaption("Cadence File:");
  txtLibName.SetText("");
  // Needs the final source: the options may have been switched above, and this call asks
  // WorkbookSource() which label and list to show.
  ShowCadenceListToRead();
  ShowOverwriteUse();
}

void frmExcelForm::ShowCadenceListToRead() {
  // The run from the workbook reads the list chosen; the run from the data files reads
  // Touchstone_Seed.Dat, whatever a list would show, and the label says so in its place.
  const bool choose = WorkbookSource();
  lstTouchstone.SetVisible(choose);
  lblTemp.SetCaption(choose ? "Select Data File:" : "Reads " + std::string(kSeedListName));
  // The name takes the room of the bias caption beside it, which this form does not show.
  lblTemp.SetWidth(choose ? kTempCaptionWidth : 3800);
}

// ---- S-parameters ----------------------------------------------------------------------------

void frmExcelForm::cmdSParm_Click() {
  BeginModeForm();
  lblModel.SetCaption("Create S-Parameter Model Files");
  lblModel.SetVisible(true);
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  ResetModeFlags();
  ModeSParam = True;
  // The folder has a level for the connection as well as the source: in series mode with the seed
  // source it is "CKTs/S_Parm/Series/Seed".
  std::string folder = AddBackslash(AppPath) + "CKTs/S_Parm" + (SeriesMode ? "/Series" : "/Shunt") +
                       (WorkbookSource() ? "/PartList" : "/Seed");
  EnsurePath(folder);
  PlaceTouchstoneFrame();
  PointFolderLists(folder);
  chkIgnoreFile.SetValue(OverwriteFiles ? vbChecked : vbUnchecked);
  DisableModeButtons();
  chkSeries.SetVisible(true);
  chkShunt.SetVisible(true);
  LoadingOn();
  // The two boxes are written as opposites of the one SeriesMode flag, so exactly one is ticked.
  // Both change between LoadingOn and LoadingOff, and those calls must stay paired.
  chkSeries.SetValue(SeriesMode ? vbChecked : vbUnchecked);
  chkShunt.SetValue(SeriesMode ? vbUnchecked : vbChecked);
  LoadingOff();
  // Conformance follows SeriesMode just as the folder and the boxes do; a new connection type
  // would have to be added in all three places.
  SelectConformance(SeriesMode ? frmSaveListForm::kSParamSeries : frmSaveListForm::kSParamShunt);
  cmbZ.SetVisible(true);
  lblZ.SetVisible(true);
  lblZ.SetCaption("Normalized Impedance (Ohms)");
  // Unlike in the Touchstone form, the box is visible here, so the user sees the entry chosen for
  // Z0.
  ShowZ0();
  cmdGo.SetCaption("Cr&eate S-Parameter Files");
  chkXlsRec.SetCaption("S-Parameter Filenames (*.s2p) in [" + std::string(kPartListName) + "]");
  chkXlsRec.SetVisible(WorkbookSource());
  chkCspec.SetVisible(WorkbookSource());
  LoadingOn();
  PointFolderLists(folder);
  LoadingOff();
  if (!optSource(0).Value() && !optSource(1).Value()) optSource(1).SetValue(true);
  ShowExcelRow(WorkbookSource());
  ShowProgress(true);
  ShowStyles();
  txtLibName.SetVisible(false);
  lblLibName.SetVisible(false);
  txtBias.SetText("0");
  txtTemp.SetText("25");
  ShowFrequencyFields(7);
  // Same indexes and default texts as kStopFields, but held separately; the loop below fills the
  // fields from this local table.
  const FrequencyField fields[] = {{0, "Stop Frequency (GHz) MLCC<=100pF", "10"},
                                   {1, "Stop Frequency (GHz) MLCC>100pF", "1"},
                                   {2, "Stop Frequency (MHz) Al/Ta/Film", "100"}};
  for (const FrequencyField& f : fields) {
    lblFq(f.index).SetCaption(f.caption);
    txtFq(f.index).SetText(f.text);
  }
  chkSR.SetVisible(false);
  SetTypeChecks(LibTypeMask);
  FillStyleList();
  LoadingOn();
  chkSeries.SetValue(SeriesMode ? vbChecked : vbUnchecked);
  LoadingOff();
  chkSeries.SetVisible(true);
  chkShunt.SetVisible(true);
  chkTouchstone.SetVisible(false);
  chkTouchstone.SetValue(vbUnchecked);
  ShowOverwriteUse();
}

}  // namespace lunor
