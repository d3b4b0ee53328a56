#include "selection/frmCapType.h"

#include <cmath>
#include <string>

#include "batch/frmExcel.h"
#include "core/ContextIDs.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Vb.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmFilmLead.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The pictures beside the family buttons, in the program folder's Dwg folder.
const char* const kCermPicture = "Choose_Cerm.bmp";
const char* const kTantPicture = "Choose_Tant.bmp";
const char* const kFilmPicture = "Choose_Film.bmp";

// The main window's help item follows the window that opens.
void HelpItem(const std::string& caption) { SetHelpItem(frmMIDI().mnuIndex, caption); }

// A family button adding a part to a graph of several parts: the graph's plot deletion is
// offered from now on and its legend moves to the family's corner. True when that happened.
bool PrepareGraphList(bool topLeft) {
  // A request from the command line (one part) never shows the graph: it is not built for one.
  if (PieceCount <= 1 && CmdSwitch && BatchMode) return false;
  frmGraphForm& graph = frmGraph();
  if (graph.mnuDelPlot.Enabled() || PieceCount <= 1) return false;
  graph.mnuDelPlot.SetEnabled(true);
  if (graph.Visible()) graph.mnuDelPlot.SetVisible(true);
  if (topLeft) {
    graph.lstMult.Move(0, 0);
  } else {
    graph.lstMult.Move(1400 - graph.lstMult.Width(), 1000);
  }
  return true;
}

// The common path of the tantalum and film buttons after the family's data is loaded. On a later
// visit (`reopened`) with a single plot, slot 1 starts afresh as family `code`. The chooser then
// steps aside unless a typed part number or a request is being looked up (a request typed into
// the chooser's box opens no window: the chooser stays, to say why it was not carried out);
// false when nothing more is to be done (a typed part number, a request, or batch mode).
bool LeaveForFamily(Form& chooser, bool reopened, const char* code) {
  if (reopened && Pc == 1 && MultiPlotMode == 0) {
    CapType(1) = code;
    BiasV(Pc) = 0;
    Fstart = 0;
  }
  LoadingOff();
  if (CmdPNCount > 0 || CmdSwitch) return false;
  chooser.Hide();
  return !BatchMode;
}

}  // namespace

frmCapTypeForm::frmCapTypeForm() : Form("frmCapType") {
  SetCaption("Choose Type");
  SetHelpContextID(10);
  SetMDIChild(true);
  SetKeyPreview(true);  // Esc, whichever control has the keyboard
  SetClientSize(9600, 6480);

  Label1.SetCaption(
      "The type of capacitor needs to be selected as Tantalum or Ceramic.  Select one by "
      "Clicking.");
  Label1.Move(240, 120, 9120, 255);
  imgBox.Move(120, 480, 9360, 3240);

  struct Family {
    CommandButton& button;
    Image& image;
    const char* caption;
    const char* tip;
    const char* imageTip;
  };
  const Family families[] = {
      {cmdTant, imgTant, "&Aluminum / Tantalum", "Build model for electrolytic SMT chip.",
       "Build tantalum SMT model."},
      {cmdCerm, imgCerm, "&Ceramic", "Build model for ceramic SMT chip.",
       "Build ceramic SMT model."},
      {cmdFilm, imgFilm, "&Film SMD", "Build model for ceramic SMT chip.",
       "Build ceramic SMT model."},
  };
  Single top = 600;
  for (const Family& f : families) {
    f.image.SetToolTipText(f.imageTip);
    f.image.SetStretch(true);
    f.image.Move(240, top, 1500, 900);
    Design(f.button, f.caption, f.tip, 1920, top + 200, 3600, 495);
    top += 1020;
  }
  cmdTant.Click = [this] { cmdTant_Click(); };
  cmdCerm.Click = [this] { cmdCerm_Click(); };
  cmdFilm.Click = [this] { cmdFilm_Click(); };
  imgTant.Click = [this] { imgTant_Click(); };
  imgCerm.Click = [this] { imgCerm_Click(); };

  struct Leaded {
    CommandButton& button;
    const char* caption;
  };
  const Leaded leaded[] = {{cmdTantLeaded, "&Tantalum Leaded"},
                           {cmdCermLeaded, "C&eramic Leaded"},
                           {cmdFilmLeaded, "F&ilm Leaded"}};
  top = 800;
  for (const Leaded& l : leaded) {
    l.button.SetCaption(l.caption);
    l.button.SetToolTipText("Build model for electrolytic SMT chip.");
    l.button.SetEnabled(false);
    l.button.SetTabStop(false);
    l.button.Move(6015, top, 2400, 495);
    top += 1020;
  }
  cmdCermLeaded.Click = [this] { cmdCermLeaded_Click(); };
  cmdFilmLeaded.Click = [this] { cmdFilmLeaded_Click(); };
  imgTantLead.SetEnabled(false);
  imgTantLead.SetStretch(true);
  imgTantLead.Move(8520, 600, 900, 900);
  imgCermLead.SetEnabled(false);
  imgCermLead.SetStretch(true);
  imgCermLead.Move(8520, 1620, 900, 900);
  imgCermLead.Click = [this] { imgCermLead_Click(); };

  cmdUser.SetCaption("Select from &User created collection.");
  cmdUser.SetEnabled(false);
  cmdUser.SetTabStop(false);
  cmdUser.Move(240, 3840, 5280, 375);

  lblCommanddLine.SetCaption(
      "You may enter valid &part numbers (space delimited) here to bypass capacitor build "
      "screens.");
  lblCommanddLine.Move(240, 4320, 9120, 255);
  txtCommandLine.SetToolTipText("Part numbers must be valid or will be skipped.");
  txtCommandLine.Move(240, 4600, 9120, 315);
  txtCommandLine.KeyPress = [this](Integer& KeyAscii) { txtCommandLine_KeyPress(KeyAscii); };
  txtCommandLine.LostFocus = [this] { txtCommandLine_LostFocus(); };

  ckUpdates.SetCaption("Allow program to periodically check for updates from Internet.");
  ckUpdates.Move(240, 5040, 6000, 255);
  ckUpdates.Click = [this] { ckUpdates_Click(); };

  cmdModels.SetCaption("Create &Model Lists");
  cmdModels.SetToolTipText(
      "WARNING - There's no return from this option if you open Excel file!");
  cmdModels.SetStyle(vbButtonGraphical);
  cmdModels.SetBackColor(0x8080FF);
  cmdModels.Move(240, 5460, 2800, 495);
  cmdModels.Click = [this] { cmdModels_Click(); };

  cmdQuit.SetCaption("&Quit");
  cmdQuit.SetToolTipText("Quit the program (it asks first).");
  cmdQuit.Move(7560, 5460, 1800, 495);
  cmdQuit.Click = [this] { cmdQuit_Click(); };

  lblVer.SetToolTipText("Software version");
  lblVer.Move(3240, 5460, 4200, 255);
  lblLunor.Move(3240, 5760, 4200, 255);

  // The keyboard walks the window as it reads, top to bottom: the families, the part-number
  // box (its label leading it), the update box, then the buttons of the bottom row.
  SetTabOrder({&cmdTant, &cmdCerm, &cmdFilm, &lblCommanddLine, &txtCommandLine, &ckUpdates,
               &cmdModels, &cmdQuit});
}

void frmCapTypeForm::Form_Load() {
  lblVer.SetCaption(VersionText);
  lblLunor.SetCaption(CompanyText);
  HelpID = HelpContextID();
  HelpItem("&Help on Choose");
  cmdModels.SetVisible(true);
  ShowDwgPicture(imgTant, kTantPicture);
  ShowDwgPicture(imgTantLead, kTantPicture);
  ShowDwgPicture(imgCerm, kCermPicture);
  ShowDwgPicture(imgCermLead, kCermPicture);
  ShowDwgPicture(imgFilm, kFilmPicture);
}

// Whichever road led here (Add Plot, Choose Another, Start Over, Esc from a part window, the
// batch window), the caption says what the part picked now does.
void frmCapTypeForm::Form_Activate() { CaptionForNextPart(); }

void frmCapTypeForm::CaptionForNextPart() {
  SetCaption(NextPartInto == kIntoAddedSlot ? "For additional plot selection." : "Choose Type");
}

// ---- Family buttons ------------------------------------------------------------------------

void frmCapTypeForm::cmdTant_Click() {
  const bool reopened = TSCVLoaded;
  if (!reopened) {
    Initilize_TaSCV();
    TSCVLoaded = True;
    // The loader has already reported a case it cannot offer and brought the chooser back.
    if (TaCaseIdx < 0) return;
  }
  if (!LeaveForFamily(*this, reopened, "W")) return;
  frmTantCase().TantalumListCap();
  PrepareGraphList(false);
  ShowPartWindow(frmTantCase());
  HelpID = 1530;
  HelpItem("&Help on Tantalum");
}

void frmCapTypeForm::cmdFilm_Click() {
  const bool reopened = FilmLoaded;
  if (!reopened) {
    InitilizeFilm();
    FilmLoaded = True;
  }
  if (!LeaveForFamily(*this, reopened, "F")) return;
  PrepareGraphList(true);
  ShowPartWindow(frmFilm());
  HelpID = 10230;
  HelpItem("&Help on Film");
}

void frmCapTypeForm::cmdCerm_Click() {
  CapType(Pc) = "C";
  if (!CBVLoaded) {
    LoadCermStyles();
    Loading = CBool(CmdPNCount > 0);
  }
  if (CmdPNCount > 0) return;
  if (!PrepareGraphList(false) && Pc == 1 && MultiPlotMode > 0) {
    CapType(1) = "C";
    Fstart = 0;
    BiasV(Pc) = 0;
  }

  // A request opens no window; one typed into the box leaves the chooser where it is.
  const bool request = CmdSwitch != 0;
  frmCermCVDForm& window = frmCermCVD();
  if (!BatchMode && !request) ShowPartWindow(window);
  if (!request) Hide();
  // A tantalum window never built is not shown: nothing to hide, and nothing to build for it.
  if (Form* tantalum = FindForm(typeid(frmTantCaseForm)); tantalum && tantalum->Visible()) {
    tantalum->Hide();
  }
  if (!CBVLoaded) {
    FirstCermSelection();
    CBVLoaded = True;
  }
  if (BatchMode) return;
  HelpID = 30;
  HelpItem("&Help on Ceramic");
  frmMIDI().SetHelpContextID(HelpID);
}

void frmCapTypeForm::LoadCermStyles() {
  LoadingOn();
  frmCermCVDForm& window = frmCermCVD();
  if (!window.LoadStyleTable()) {
    MsgBox("Cannot find Style-Body-Voltage file [CBV.Dat] needed.", vbOKOnly | vbCritical,
           "Program Crashing!");
    QuitHelp();
    Unload(*this);
    End();
  }
  window.chkKeep.SetValue(KeepPN ? vbChecked : vbUnchecked);
}

void frmCapTypeForm::FirstCermSelection() {
  frmCermCVDForm& window = frmCermCVD();
  LoadingOn();
  window.EnableStyle();
  StyleIdx = 1;
  window.CerStyleBut(1).SetValue(true);
  PN(Pc) = Trim(window.CerStyleBut(1).Caption());
  BodyIdx = 0;
  window.EnableBody();
  DielCode(Pc) = "G";
  VoltIdx = 3;
  VoltMask = CBVList(StyleIdx).VoltMaskByBody(0);
  window.EnableVolt();
  VoltLetter = vb::Left(window.lblVlt(VoltIdx).Caption(), 1);
  window.lblLunor.SetCaption(CompanyText);
  window.lblVer.SetCaption(VersionText);
  window.SetTop(25);
  // The first style's list is for the eyes: a request from the command line lists the style of
  // its own part next, and reads no other data file.
  if (!(CmdSwitch && BatchMode)) LoadCermList();
  LoadingOff();
}

void frmCapTypeForm::imgTant_Click() { cmdTant_Click(); }

void frmCapTypeForm::imgCerm_Click() { cmdCerm_Click(); }

void frmCapTypeForm::cmdCermLeaded_Click() { Hide(); }

void frmCapTypeForm::imgCermLead_Click() { Hide(); }

// The button is disabled by design; pressed from code it opens the leaded film window.
void frmCapTypeForm::cmdFilmLeaded_Click() {
  Hide();
  frmFilmLead().Show();
}

// The batch window, in the main window in the chooser's place.
void frmCapTypeForm::cmdModels_Click() {
  Hide();
  const std::string ckts = AddBackslash(AppPath) + "CKTs";
  const bool hasList = FileExists(AddBackslash(ckts) + "Part List.xlsx");
  frmExcelForm& batch = frmExcel();
  batch.optSource(0).SetEnabled(hasList);
  batch.chkCspec.SetEnabled(hasList);
  batch.chkXlsRec.SetEnabled(hasList);
  batch.lstDiel.SetVisible(false);
  batch.fmeDiel.SetVisible(batch.chkType(1).Value() == vbChecked);
  batch.lblDiel.SetVisible(batch.fmeDiel.Visible());
  batch.lblDiel.SetCaption("Select Dielectrics:");
  batch.Show();
  batch.Move(50, 50);
  batch.TakeHelp();
  LoadingOn();
  batch.drvFile.SetDrive(AppPath);
  batch.dirFile.SetPath(AppPath);
  // The runs' own folder under exactly its name: a "ckts" of the person's is not it.
  if (!ExactNameIsFolder(OutputPath(ckts)) &&
      MsgBox("Needed ...\\CKTs subdirectory does not exist." + kCrLf +
                 "Would you  like to create it?",
             vbYesNo, "..\\CKTs Not Found") != vbNo) {
    MkDir(OutputPath(ckts));
  }
  LoadingOff();
  const bool hasTouch = FolderExists(ckts) && !Dir(AddBackslash(ckts) + "Touchstone*.Dat").empty();
  batch.cmdCadence.SetEnabled(hasTouch);
  batch.cmdLinear.SetEnabled(hasTouch);
  batch.fmeExcel.SetEnabled(hasTouch);
  batch.txtTemp.SetText("25");
  batch.txtBias.SetText("0");
  batch.ShowOpeningFrequencyFields();
  batch.lblZ.SetVisible(false);
  batch.cmbZ.SetVisible(false);
  batch.chkSeries.SetVisible(SeriesMode != 0);
  batch.chkShunt.SetVisible(SeriesMode == 0);
  batch.chkSR.SetVisible(false);
}

void frmCapTypeForm::cmdQuit_Click() {
  if (!ConfirmQuit()) return;
  QuitHelp();
  Unload(*this);
  End();
}

// Esc on the chooser shown for an added plot gives up the part to add: the graph comes back as
// it was, without the slot Add Plot opened, drawn at the settings the windows on the way may
// have changed.
void frmCapTypeForm::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  if (KeyCode != vbKeyEscape || Shift != 0 || NextPartInto != kIntoAddedSlot) return;
  KeyCode = 0;
  KeepPlotAsItWas();
  Hide();
  frmMIDI().Hide();
  frmGraphForm& graph = frmGraph();
  graph.ShowPlotInMenus();
  graph.ComeBack();
  HelpID = graph.HelpContextID();
}

// The close box asks as Quit does: OK ends the program, Cancel keeps the chooser.
void frmCapTypeForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  if (UnloadMode != vbFormControlMenu) return;
  Cancel = 1;
  cmdQuit_Click();
}

// ---- Typed part numbers --------------------------------------------------------------------

void frmCapTypeForm::txtCommandLine_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != vbKeyReturn) return;
  refusedText_.clear();  // Enter asks for the box's part numbers again, whatever they are
  MoveFocusOn();
}

void frmCapTypeForm::txtCommandLine_LostFocus() {
  const std::string typed = txtCommandLine.Text();
  if (Trim(typed).empty() || typed == refusedText_) return;
  const StandingPlot standing = TakeStandingPlot();
  Integer handled = False;
  ProcessCommandLine(handled, true);
  if (handled) {
    // Its parts are loaded: leaving the box again later must not load them a second time over
    // whatever the graph shows by then.
    refusedText_.clear();
    txtCommandLine.SetText("");
    return;
  }
  refusedText_ = typed;
  // None recognised: the plot the graph handed over stays as it was, and so does what was
  // typed, selected in the box, which has the keyboard again to have it mended.
  GiveBackStandingPlot(standing);
  if (!txtCommandLine.CanFocus()) return;
  txtCommandLine.SetText(typed);
  txtCommandLine.SetFocus();
  txtCommandLine.SetSelStart(0);
  txtCommandLine.SetSelLength(Len(typed));
}

// ---- Update check --------------------------------------------------------------------------

void frmCapTypeForm::ckUpdates_Click() {
  if (ckUpdates.Value() != vbChecked) return;
  if (UpdateDays == 0) UpdateDays = 7;
  TypedNumber typed;
  do {
    const std::string answer =
        InputBox("Valid entries are from 0 to 367." + kCrLf +
                     "How many days would you like between tests for updates?",
                 "Check for program updates -  Frequency (Days).", CStr(UpdateDays));
    typed = ReadTypedNumber(answer);
  } while (typed.kind == TypedKind::NotNumber);
  // Nearest whole day, halves to even; a number too large for any count is beyond 367.
  const double days = typed.IsNumber() ? std::nearbyint(typed.value) : 368;
  if (days > 367 || days < 0) {
    MsgBox("Entry was not numeric.");
  } else {
    UpdateDays = static_cast<Integer>(days);
  }

  const OutputPath path(AddBackslash(AppPath) + "UpdateDate.Dat");
  if (ExactNameTaken(path) && UpdateDays == 0) {
    RemoveExact(path);
    return;
  }
  WriteAllText(path, Format(Today() + UpdateDays, "Short Date") + kCrLf);
  StartUpdater();
}

void StartUpdater() {
  // The client's place is a setting; unset, it sits in the program folder.
  const std::string client = GetSetting("Updates", "ClientPath", App::Path() + "WiseUpdt.exe");
  if (FileExists(client)) {
    host().StartProgram(client, {});
  } else {
    MsgBox("Update file (WiseUpt.Exe) not located.");
  }
}

frmCapTypeForm& frmCapType() { return TheForm<frmCapTypeForm>(); }

}  // namespace lunor
