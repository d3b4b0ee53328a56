/*
 * Sets up the window that picks a target netlist format, a file suffix and a file name, and that
 * lets the person reorder the model elements before saving. A click on a conformance option clears
 * the shared Mode flags, lets SetConformance raise the matching one and set SaveFileType, and then
 * has MakeDefaultName build the name from both, so that order matters. The condition box runs
 * SetConformance alone, and a file-type option runs MakeDefaultName alone; whichever ran last
 * decides the text in the name box. The two element lists are kept row for row in step, with
 * Loading raised while code changes them so that their click handlers stay quiet.
 */
#include "modelview/frmSaveList.h"

#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_Subs.h"
#include "modelview/SaveNames.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

struct ConfOption {
  const char* caption;
  const char* tip;
};
// The position in this table is the option's index, which SelectedConformance returns and
// SetConformance compares with its case constants. Reordering the rows therefore means changing
// those constants too, and a new row also needs the loops that stop at 11 extended.
constexpr ConfOption kConfOptions[] = {
    {"Ansoft", "Ansoft NEtList Compatable"},
    {"Cadence", "Single PN with 3 Cadence Files (TXT, DCL, DCM)"},
    {"Mentor", "Mentor NetList Compatable"},
    {"Sigrity", "Sigrity NetList Compatable"},
    {"Simplis/SIMPLEX", "Simplis/Simplex Netlist Compatable"},
    {"NetList.CKT (.ENDS)", "NetList file closing with \".ENDS\""},
    {"NetList.CKT (.END)", "NetList file closing with \".END\""},
    {"NetList.CIR (.ENDS)", "NetList with .CIR file Type and Conformance"},
    {"S-Param/Shunt", "2-Port Frequency/S-Parameter Listings"},
    {"S-Param/Series", "Freqquency/Impedance Listing"},
    {"Touchstone - Z", ""},
    {"None - Default", ""},
};

// Runs parallel to kTypeOf: the same index gives the caption here and the suffix there, so both
// must change together.
constexpr const char* kTypeCaptions[] = {".TXT", ".CKT", "I'll supply file-type suffix with name.",
                                         ".PRN", ".DAT", ".CIR"};
// The type each file-type option stands for (option 2: the user's own).
constexpr const char* kTypeOf[] = {".TXT", ".CKT", "", ".PRN", ".DAT", ".CIR"};

bool Conditions(const frmSaveListForm& f) { return f.chkCond.Value() == vbChecked; }

// A file name of at least five characters, none of them one a file name must not hold.
bool NameAcceptable(const std::string& name) {
  for (const char c : name) {
    if (std::string("*,/\\?!^|~`'\"%$:;").find(c) != std::string::npos) return false;
  }
  // The suffix counts towards the length: "a.CKT" has five characters and passes, while ".CKT" has
  // four and does not. An empty name fails here too.
  return Len(name) >= 5;
}

}  // namespace

frmSaveListForm::frmSaveListForm() : Form("frmSaveList") {
  SetCaption("Save List");
  SetClientSize(8400, 6120);
  SetStartUpPosition(2);  // whole on the screen, wherever the model window stands
  SetHelpContextID(9230);
  // The form sees keys before the focused control does, which lets Form_KeyPress catch Esc
  // wherever the focus is.
  SetKeyPreview(true);

  fmeConf.SetCaption(" With FULL Conformance to Specific Models ");
  fmeConf.Move(120, 120, 3960, 2880);
  for (Integer i = 0; i <= 11; ++i) {
    // Two columns of six: option 8 lands in the right column at 2040, in row 8 % 6 = 2, at a top
    // of 300 + 2 * 420 = 1140.
    OptionButton& o = optConf.Add(i, &fmeConf);
    Design(o, kConfOptions[i].caption, kConfOptions[i].tip, i < 6 ? 120 : 2040, 300 + (i % 6) * 420,
           1860, 360);
  }
  fmeType.SetCaption(" File Type Suffix ");
  fmeType.Move(4200, 120, 4080, 2880);
  for (Integer i = 0; i <= 5; ++i) {
    OptionButton& o = optType.Add(i, &fmeType);
    o.SetCaption(kTypeCaptions[i]);
    o.Move(120, 300 + i * 420, 3840, 360);
  }
  optType(2).SetToolTipText("Operator to supply File Type in File Name");

  Design(chkCond, "Include Conditions (Temp/Bias.Freq)", "Include condition in FileName", 120, 3120,
         3960, 300);
  Design(lblName, "FileName:", "File name for saved ASCII file.", 120, 3480, 900, 300);
  txtName.SetToolTipText("File name for saved ASCII file - defining type overrides selection.");
  txtName.Move(1080, 3450, 3000, 330);
  Label1.SetCaption("Drive:");
  Label1.Move(120, 3900, 900, 300);
  drvList.SetToolTipText("Destination drive for ASCII file to be saved.");
  drvList.Move(1080, 3870, 3000, 330);
  Label2.SetCaption("Directory:");
  Label2.Move(120, 4320, 900, 300);
  dirList.SetToolTipText("Destination directory for ASCII file to be saved.");
  dirList.Move(1080, 4290, 3000, 1680);

  lblList.Move(4200, 3120, 4080, 600);
  lblList.SetWordWrap(true);
  lstSource.SetToolTipText(
      "Source for re-ordering list sequence.  Double-click to transfer to 'Order List' on "
      "right.  Must select ALL.");
  lstSource.Move(4200, 3780, 1800, 1560);
  lstList.SetToolTipText("Listed sequence (top to bottom) of model elements to ASCII File.");
  lstList.Move(6060, 3780, 1800, 1560);
  Design(cmdUp, "\x5E", "Move slected Item UP", 7920, 3780, 360, 720);
  Design(cmdDown, "v", "Move selected item DOWN", 7920, 4620, 360, 720);
  Design(cmdSave, "&Save List", "Save the ASCII file and return to model.", 4200, 5520, 1800, 420);
  Design(cmdQuit, "&Quit Output", "Quit save listing -- return to model.", 6480, 5520, 1800, 420);
  txtOrig.SetVisible(false);

  // Tab follows the layout: the two option groups at the top, the left column (conditions,
  // name, drive, folder), the right one (the element lines, their values, the arrows), then the
  // two buttons. Each label stands just before the box it names.
  Integer tab = 0;
  // The twelve conformance options take 0 to 11 and the six file types 12 to 17, so the condition
  // box follows at 18.
  for (OptionButton& o : optConf) o.SetTabIndex(tab++);
  for (OptionButton& o : optType) o.SetTabIndex(tab++);
  for (Control* c : std::initializer_list<Control*>{
           &chkCond, &lblName, &txtName, &Label1, &drvList, &Label2, &dirList, &lblList,
           &lstSource, &lstList, &cmdUp, &cmdDown, &cmdSave, &cmdQuit}) {
    c->SetTabIndex(tab++);
  }

  // Both defaults are chosen before the handlers below are attached, so neither choice runs
  // SetConformance or MakeDefaultName during construction.
  optConf(kNone).SetValue(true);
  optType(1).SetValue(true);

  optConf.Click = [this](Integer i) { optConf_Click(i); };
  optType.Click = [this](Integer i) { optType_Click(i); };
  chkCond.Click = [this] { chkCond_Click(); };
  txtName.KeyPress = [this](Integer& k) { txtName_KeyPress(k); };
  txtName.LostFocus = [this] { txtName_LostFocus(); };
  drvList.Change = [this] { drvList_Change(); };
  lstList.Click = [this] { lstList_Click(); };
  lstSource.Click = [this] { lstSource_Click(); };
  cmdUp.Click = [this] { cmdUp_Click(); };
  cmdDown.Click = [this] { cmdDown_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };
}

void frmSaveListForm::Form_Load() {
  // A suffix that is already set is kept; the fallback ".CKT" agrees with file-type option 1,
  // which the constructor selects.
  if (SaveFileType.empty()) SaveFileType = ".CKT";
}

void frmSaveListForm::Form_KeyPress(Integer& KeyAscii) {
  // Setting the button's value acts as a click, so Esc leaves by the same path as "Quit Output".
  if (KeyAscii == 27) cmdQuit.SetValue(true);
}

// Falls back to kNone when no option is set, so callers can use the result without testing for
// "nothing selected".
Integer frmSaveListForm::SelectedConformance() const {
  for (Integer i = 0; i <= 11; ++i) {
    if (optConf(i).Value()) return i;
  }
  return kNone;
}

void frmSaveListForm::EnableFileTypes(bool enable) {
  fmeType.SetEnabled(enable);
  for (Integer i = 0; i <= 5; ++i) optType(i).SetEnabled(enable);
}

void frmSaveListForm::optConf_Click(Integer Index) {
  if (Loading) return;
  // SetConformance raises a flag but lowers none, so all eight are cleared first; otherwise the
  // previous choice's flag would stay up beside the new one.
  ModeAnsoft = ModeCadence = ModeNetList = ModeSigrity = ModeMentor = ModeSimplis = ModeSParam =
      ModeTouchstone = False;
  fmeType.SetEnabled(false);
  SetConformance();
  MakeDefaultName();
  // File types can be picked under "None - Default" alone, since the other choices dictate their
  // own suffix.
  EnableFileTypes(Index == kNone);
}

// The selected option has not changed, so the flag SetConformance raises is the one already up and
// nothing needs clearing first.
void frmSaveListForm::chkCond_Click() { SetConformance(); }

void frmSaveListForm::SetConformance() {
  const SaveNameParts p = SaveNamePartsOfSelection();
  const bool cond = Conditions(*this);
  const std::string condC = "_" + p.T + "C_" + p.B + "Vdc_" + p.F;
  // The literal is split after \xB0 because C is a hex digit: written as one string, the escape
  // would swallow it.
  const std::string condDeg = "_" + p.T + "\xB0" "C_" + p.B + "Vdc_" + p.F;
  const std::string condNoF = "_" + p.T + "\xB0" "C_" + p.B + "Vdc";
  // Turns an F of "1.5" into "1_5" for the Sigrity and Simplis names.
  const std::string underscoredF = Replace(p.F, ".", "_");
  std::string name = p.M;
  switch (SelectedConformance()) {
    case kAnsoft:
      ModeAnsoft = True;
      if (cond) name += condC;
      SaveFileType = ".CKT";
      break;
    case kCadence:
      ModeCadence = True;
      if (cond) name += condC;
      // Three suffixes are held in one string, separated by semicolons. It cannot be appended to a
      // name, so this case writes the bare lower-case name and returns before the common ending.
      SaveFileType = ".txt;.dcl;.dcm";
      txtName.SetText(LCase(name));
      return;
    case kMentor:
      ModeMentor = True;
      name = "Lunor_" + name;
      if (cond) name += condC;
      SaveFileType = ".SP";
      break;
    case kSigrity:
      ModeSigrity = True;
      if (cond) name += "_" + p.T + "\xB0" "C_" + p.B + "Vdc_" + underscoredF;
      SaveFileType = ".CKT";
      break;
    case kSimplis:
      ModeSimplis = True;
      if (cond) name += "_" + p.T + "C_" + p.B + "Vdc_" + underscoredF;
      SaveFileType = ".CKT";
      break;
    case kNetListEnds:
    // The .ENDS and .END choices come out of this case with the same flag, name and suffix; the
    // .CIR choice differs in its suffix alone.
    case kNetListEnd:
    case kNetListCir:
      ModeNetList = True;
      if (cond) name += condDeg;
      SaveFileType = SelectedConformance() == kNetListCir ? ".CIR" : ".CKT";
      break;
    case kSParamShunt:
    case kSParamSeries:
      ModeSParam = True;
      // This reaches beyond the name: it switches SeriesMode and may redraw the graph. No other
      // case here switches it back.
      SetSParameterMode(SelectedConformance() == kSParamSeries);
      if (cond) name += condNoF;
      SaveFileType = ".s2p";
      break;
    case kTouchstone:
      ModeTouchstone = True;
      if (cond) name += condNoF;
      SaveFileType = ".z1p";
      break;
    default:
      if (cond) name += condDeg;
      for (Integer i = 0; i <= 5; ++i) {
        // Option 2 has no fixed suffix, so SaveFileType is left as it stands instead of being
        // replaced by the table's empty text.
        if (optType(i).Value()) SaveFileType = i == 2 ? SaveFileType : kTypeOf[i];
      }
      break;
  }
  txtName.SetText(name + SaveFileType);
}

// Relies on SaveFileType and the Mode flags being up to date. The branches run from the special to
// the general: Cadence gets no suffix and Mentor gets a prefix, before the flags are looked at.
// With M "ABC", T "25", B "10" and FF "100k", Touchstone gives "abc 25c 10vdc 100k.z1p" with
// conditions and "abc.z1p" without; a plain .CKT choice with conditions gives "ABC 25C 10Vdc
// 100k.CKT".
void frmSaveListForm::MakeDefaultName() {
  const SaveNameParts p = SaveNamePartsOfSelection();
  const bool cond = Conditions(*this);
  std::string pn = PN(PcSel);
  const std::string W = GetCapTypeFromPN(pn);
  const std::string conditions = " " + p.T + "c " + p.B + "vdc " + p.FF;
  const Integer conf = SelectedConformance();
  std::string name;
  if (conf == kCadence) {
    name = cond ? LCase("cap_lunor_" + W + "_" + p.M + conditions)
                : "cap_lunor_" + W + "_" + LCase(p.M);
  } else if (conf == kMentor) {
    name = "LUNOR_" + p.M + (cond ? conditions : "") + SaveFileType;
  } else if (cond && (ModeSParam || ModeTouchstone)) {
    name = LCase(p.M) + conditions + LCase(SaveFileType);
  } else if (ModeSParam) {
    name = LCase(p.M) + ".s2p";
  } else if (ModeTouchstone) {
    name = LCase(p.M) + LCase(SaveFileType);
  } else if (cond) {
    name = p.M + " " + p.T + "C " + p.B + "Vdc " + p.FF + SaveFileType;
  } else {
    name = p.M + SaveFileType;
  }
  txtName.SetText(name);
}

void frmSaveListForm::optType_Click(Integer Index) {
  if (Loading) return;
  switch (Index) {
    case 0:
    case 3:
      // The message warns without refusing: the type is taken once it is closed.
      MsgBox(std::string("WARNING: *") + kTypeOf[Index] +
                 " file types are not allowable for most Spice subcircuits.",
             vbOKOnly | vbCritical, "Warning!");
      SaveFileType = kTypeOf[Index];
      break;
    case 2: {
      // Cleared first because an earlier suffix such as ".CKT" would already match the pattern and
      // the question would never be asked. The dot in the pattern is literal, so "abc" asks again
      // and ".abc" is taken.
      SaveFileType.clear();
      while (!Like(SaveFileType, ".*")) {
        SaveFileType = InputBox("Enter desired file type designation - include [.] as prefix to "
                                "file type designation.",
                                "User-defined File Type:", "");
      }
      optType(2).SetCaption(UCase(SaveFileType));
      break;
    }
    default:
      SaveFileType = kTypeOf[Index];
      break;
  }
  MakeDefaultName();
}

// Enter leaves the name box as Tab does; an acceptable name goes on to "Save List" itself.
void frmSaveListForm::txtName_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != 13) return;
  // Zeroing the code swallows the Enter, so the text box does not handle it as well.
  KeyAscii = 0;
  if (NameAcceptable(txtName.Text())) {
    cmdSave.SetVisible(true);
    if (cmdSave.CanFocus()) {
      cmdSave.SetFocus();
      return;
    }
  }
  // Reached when the name is not acceptable, or when the save button cannot take the focus.
  MoveFocusOn();
}

// An acceptable name offers "Save List". The keyboard goes where the person sent it: Tab from
// the name reaches the drive and folder lists, the element lists and the arrows.
void frmSaveListForm::txtName_LostFocus() {
  if (NameAcceptable(txtName.Text())) cmdSave.SetVisible(true);
}

void frmSaveListForm::drvList_Change() {
  if (Loading) return;
  dirList.SetPath(drvList.Drive());
}

// Loading makes both list click handlers return at once; without it, setting one index could call
// back in here through the other list. The earlier value is restored rather than set to False, so
// a caller that had already raised it keeps it raised.
void frmSaveListForm::SelectBoth(Integer i) {
  const Boolean before = Loading;
  Loading = True;
  lstList.SetListIndex(i);
  lstSource.SetListIndex(i);
  Loading = before;
}

void frmSaveListForm::lstList_Click() {
  if (Loading) return;
  SelectBoth(lstList.ListIndex());
}

void frmSaveListForm::lstSource_Click() {
  if (Loading) return;
  SelectBoth(lstSource.ListIndex());
}

void frmSaveListForm::cmdUp_Click() {
  const Integer i = lstList.ListIndex();
  // Covers both the top row and no selection, where the index is -1.
  if (i < 1) return;
  const Boolean before = Loading;
  Loading = True;
  for (ListBox* list : {&lstList, &lstSource}) {
    // The copy goes in above the neighbour, which pushes the original down to i + 1, where it is
    // removed. With A, B, C and i = 2: A, C, B, C, then A, C, B. The index comes from lstList but
    // is applied to both lists, so they must hold the same order beforehand.
    list->AddItem(list->List(i), i - 1);
    list->RemoveItem(i + 1);
  }
  Loading = before;
  SelectBoth(i - 1);
}

void frmSaveListForm::cmdDown_Click() {
  const Integer i = lstList.ListIndex();
  if (i < 0 || i + 1 >= lstList.ListCount()) return;
  const Boolean before = Loading;
  Loading = True;
  for (ListBox* list : {&lstList, &lstSource}) {
    // The original stays at i here, since the copy goes in below it. With A, B, C and i = 0: A, B,
    // A, C, then B, A, C. For the last row but one, i + 2 equals the count and the copy is
    // appended.
    list->AddItem(list->List(i), i + 2);
    list->RemoveItem(i);
  }
  Loading = before;
  SelectBoth(i + 1);
}

// Hiding does not unload the form, so its controls keep their state.
void frmSaveListForm::cmdQuit_Click() { Hide(); }

frmSaveListForm& frmSaveList() { return TheForm<frmSaveListForm>(); }

bool PersonAtGraph() {
  // FindForm is asked before frmGraph() is called, so the accessor is not used when there is no
  // graph form to find.
  if (NetListMode || BatchMode || CmdSwitch || !FindForm(typeid(frmGraphForm))) return false;
  return frmGraph().Visible();
}

void SetSParameterMode(bool series) {
  // An unchanged mode ends here, which spares the graph a redraw each time the condition box is
  // clicked under an S-parameter choice.
  if (SeriesMode == CBool(series)) return;
  // Set before the redraw, so that drawing code reading the mode gets the new value.
  SeriesMode = CBool(series);
  if (PersonAtGraph()) frmGraph().RedrawAtSettings();
}

}  // namespace lunor
