// The export window's controls, the handlers that keep the stored export settings, and the
// defaults form's hand-off.
#include "asciiexport/frmAscii.h"

#include <cmath>
#include <functional>

#include "core/SettingRanges.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Single kRow = 285;  // one option or check box

// The field lengths the window takes are those the defaults file keeps.
constexpr auto kShortestField = static_cast<Integer>(kAsciiFieldLenRange.lo);
constexpr auto kLongestField = static_cast<Integer>(kAsciiFieldLenRange.hi);
const char* const kCrLf = "\r\n";

// Adds the elements of a control array in frame `container`, one per caption and tool tip,
// one under the other from `top` (twips inside the frame).
template <class T, std::size_t N>
void AddColumn(ControlArray<T>& array, const char* const (&captions)[N],
               const char* const (&tips)[N], Control& container, Single top, Single width) {
  for (std::size_t i = 0; i < N; ++i) {
    Design(array.Add(static_cast<Integer>(i), &container), captions[i], tips[i], 120,
           top + static_cast<Single>(i) * kRow, width, kRow);
  }
}

const char* const kFreqCaptions[] = {
    "Impedance (Z)", "ESR", "Reactance (X)", "Phase (\xB0)", "Phase (Radians)",
    "Capacitance (Measured or 0)", "Capacitance (Real/Actual)", "Inductance (L) or (0)",
    "Inductance (L) or (_)", "Max. Current (ARMS)", "Max. Voltage (VRMS)", "S11(Mag+Phase)",
    "S21(Mag+Phase)", "Susceptance (B)", "Conductance (G)", "Admittance (Y)"};

const char* const kDensityCaptions[] = {"100 Steps / Decade", "50 Steps / Decade",
                                        "25 Steps / Decade", "20 Steps / Decade",
                                        "10 Steps / Decade"};

// The stored export settings, for the defaults editor's Cancel.
struct StoredSettings {
  std::string delim, dir;
  Integer delimOpt, fileType, stepOpt, headerBits, fieldLen;
  Long saveMode, elemBits;
  Boolean srRow;

  static StoredSettings Take() {
    return {AsciiDelim.str(), AsciiDir,        AsciiDelimOpt,  AsciiFileType, AsciiStepOpt,
            AsciiHeaderBits,  AsciiFieldLen,   AsciiSaveMode,  AsciiElemBits, AsciiSRRow};
  }
  void Restore() const {
    AsciiDelim = delim;
    AsciiDir = dir;
    AsciiDelimOpt = delimOpt;
    AsciiFileType = fileType;
    AsciiStepOpt = stepOpt;
    AsciiHeaderBits = headerBits;
    AsciiFieldLen = fieldLen;
    AsciiSaveMode = saveMode;
    AsciiElemBits = elemBits;
    AsciiSRRow = srRow;
  }
};

// The index of the chosen option of an array, -1 for none.
Integer Chosen(const ControlArray<OptionButton>& options) {
  for (const OptionButton& option : options) {
    if (option.Value()) return option.Index();
  }
  return -1;
}

bool Ticked(const CheckBox& box) { return box.Value() == vbChecked; }

// Bit k for every ticked element box k, 0 to 15.
Long TickedElementBits(const ControlArray<CheckBox>& boxes) {
  Long bits = 0;
  for (const CheckBox& box : boxes) {
    if (Ticked(box)) bits |= Long{1} << box.Index();
  }
  return bits;
}

// Chooses an option; one already chosen raises no click, so its handler runs here instead.
void Choose(ControlArray<OptionButton>& options, Integer index,
            const std::function<void(Integer)>& handler) {
  if (options(index).Value()) {
    handler(index);
  } else {
    options(index).SetValue(true);
  }
}

}  // namespace

frmAsciiForm::frmAsciiForm() : Form("frmAscii") {
  SetCaption("Ascii File Save");
  SetClientSize(11760, 7080);
  SetStartUpPosition(2);

  // Left column: save mode, header lines, density.
  Design(fmeMult, "Multiple Plot Options", "", 120, 120, 4200, 1800);
  static const char* const kModes[] = {
      "Save ALL in one (Sequential Plots)", "Save Mult Files (File-1,File-2...)", "ONLY ....",
      "Save ALL in one (Parallel Columns by Piece) ",
      "Save ALL in one (Parallel Columns by Element)"};
  static const char* const kModeTips[] = {
      "Save all plots in one file <Begin><End> separators.",
      "Save all plots, each in separte file.", "Save only ",
      "Save all plots in one file - F,1Z,1R...nZ,nR...).",
      "Save all plots one file (F,1Z,2Z...nZ,1R,2R...nR....)"};
  AddColumn(optMult, kModes, kModeTips, fmeMult, 240, 3960);

  Design(fmeHeaders, " File Headers (one per line) ",
        "Lines to be added to data file before the data listing.", 120, 2040, 4200, 2040);
  static const char* const kHeaders[] = {"LUNOR Spice version", "Chip Style", "Ambient Temp",
                                         "DC Bias voltage", "<DATA>...<END> Delimiters",
                                         "Column Titles"};
  static const char* const kHeaderTips[] = {
      "Add the program's version.", "Include the chip style",
      "Include specific ambient temperature.", "Include specified DC Bias voltage.",
      "Include \"<DATA>...<END>\" delimiters before...after Data.",
      "Include list of column titles, comma delimitted."};
  AddColumn(chkHeader, kHeaders, kHeaderTips, fmeHeaders, 240, 3960);

  Design(fmeFreq, "Frequency Steps", "Select Frequency Steps to be printed to ASCII.", 120, 4200,
        4200, 2040);
  static const char* const kDensityTips[] = {"", "", "", "", ""};
  AddColumn(optFrq, kDensityCaptions, kDensityTips, fmeFreq, 240, 3960);
  Design(ckSR, "Include Self-Res Freq",
        "Include Self-Resonance frequency-- probably in between normal step sequence.  This "
        "will add odd step to ASCIL listing.",
        120, 240 + 5 * kRow + 60, 3960, kRow);

  // Middle column: the elements.
  Design(Frame1, " Elements to save to ASCII File ",
        "Select all data elements to be stored in ASCII file.", 4440, 120, 3240, 4920);
  static const char* const kElementTips[] = {
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude.",
      "Selected if checked. Z magnitude.", "Selected if checked. Z magnitude."};
  AddColumn(optEl, kFreqCaptions, kElementTips, Frame1, 240, 3000);

  // Right column: file type, separator, name and folder.
  Design(fmeFileType, "File Descriptor",
        "Select a file descriptor as file type suffix added to file name.", 7800, 120, 3840, 960);
  static const char* const kTypes[] = {"*.TXT", "*.PRN", "*.DAT", "*.ASC"};
  static const char* const kTypeTips[] = {"File to be \".TXT\" type.", "File to be \".PRN\" type.",
                                          "File to be \".DAT\" type.", "File to be \".ASC\" type."};
  for (Integer i = 0; i < 4; ++i) {
    OptionButton& option = optType.Add(i, &fmeFileType);
    Design(option, kTypes[i], kTypeTips[i], 120 + (i % 2) * 1860, 240 + (i / 2) * 330, 1740, kRow);
  }

  Design(fmeDelimit, "Delimiter", "Define delimiter or set fixed field length.", 7800, 1200, 3840,
        1680);
  static const char* const kDelims[] = {"Comma", "Tab", "Other", "Fixed Field"};
  static const char* const kDelimTips[] = {
      "Use comma as field delimiter.", "Use tab (CHR(9)) as delimiter.",
      "Use another character as field delimiter.", "Set field length and omit delimiter."};
  for (Integer i = 0; i < 4; ++i) {
    OptionButton& option = optDelim.Add(i, &fmeDelimit);
    Design(option, kDelims[i], kDelimTips[i], 120 + (i % 2) * 1860, 240 + (i / 2) * 330, 1740,
          kRow);
  }
  Design(lblChar, "Character", "", 120, 960, 1200, 255);
  Design(txtChar, "", "Delimiter character - you may use [ALTxxx] for unusual characters.", 1380,
        930, 600, 315);
  Design(lblLen, "Field Length", "", 120, 1320, 1200, 255);
  Design(txtLen, "", "Field length definition.", 1380, 1290, 600, 315);

  Design(lblName, "Enter Desired Filename :", "", 7800, 3000, 3840, 255);
  Design(txtName, "", "Enter the file name -- do not include a file type designation with \".\"!",
        7800, 3270, 3840, 315);
  Design(lblDrive, "Selected Drive :", "", 7800, 3690, 1500, 255);
  Design(dirDrive, "", "Select the drive where the ASCII file will be stored.", 9360, 3660, 2280,
        315);
  Design(lblDir, "Selected Directory :", "", 7800, 4080, 3840, 255);
  Design(dirDir, "", "Select path for file storage in the selected drive.", 7800, 4350, 3840, 1500);
  Design(lblPath, "File Path :", "", 7800, 5940, 3840, 255);
  Design(txtPath, "", "File path as determined by Drive and Directory selections.", 7800, 6210,
        3840, 315);

  // Bottom row: the buttons and the program's labels.
  Design(cmdOk, "&OK", "Save data as defined above.  Return to LUNOR Spice.", 4440, 5280, 1500,
        420);
  Design(AsciiCancel, "&Cancel", "Cancel ASCII save and return to LUNOR Spice graph.", 6180, 5280,
        1500, 420);
  // Enter presses OK and Esc Cancel, wherever the keyboard is, but in a box that holds a
  // setting: there Enter moves on to the next control; in the folder list Enter opens the folder
  // chosen. In the path box Enter saves into the folder typed there (its own handler, so that
  // the folder is looked at before anything else).
  cmdOk.SetDefault(true);
  AsciiCancel.SetCancel(true);
  Design(lblRevision, "lblRevision", "Program revision.", 4440, 5880, 3240, 255);
  Design(lblLunor, "", "", 4440, 6180, 3240, 255);

  optMult.Click = [this](Integer Index) { optMult_Click(Index); };
  optEl.Click = [this](Integer Index) { optEl_Click(Index); };
  optFrq.Click = [this](Integer Index) { optFrq_Click(Index); };
  optType.Click = [this](Integer Index) { optType_Click(Index); };
  optDelim.Click = [this](Integer Index) { optDelim_Click(Index); };
  ckSR.Click = [this] { ckSR_Click(); };
  txtChar.Change = [this] { txtChar_Change(); };
  txtLen.Change = [this] { txtLen_Change(); };
  txtName.KeyPress = [this](Integer& KeyAscii) { txtName_KeyPress(KeyAscii); };
  txtPath.KeyPress = [this](Integer& KeyAscii) { txtPath_KeyPress(KeyAscii); };
  for (TextBox* box : {&txtLen, &txtChar}) {
    box->KeyPress = [this](Integer& KeyAscii) {
      if (KeyAscii != vbKeyReturn) return;
      KeyAscii = 0;
      MoveFocusOn();
    };
  }
  for (TextBox* box : {&txtLen, &txtChar, &txtPath}) {
    box->GotFocus = [this, box] {
      if (box == &txtLen) lengthOnEntry_ = AsciiFieldLen;
      cmdOk.SetDefault(false);
    };
    box->LostFocus = [this] { cmdOk.SetDefault(true); };
  }
  dirDrive.Change = [this] { dirDrive_Change(); };
  // Picking the drive (the one root here) moves the folder list to its top.
  dirDrive.Click = [this] { dirDrive_Change(); };
  dirDir.Change = [this] { dirDir_Change(); };
  dirDir.Click = [this] { dirDir_Click(); };
  AsciiCancel.Click = [this] { AsciiCancel_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };

  // Column by column as the window reads: save mode, headers, steps and the self-resonance box;
  // the elements; file type, separator, name and folder; then OK and Cancel below the elements.
  std::vector<Control*> order;
  for (OptionButton& o : optMult) order.push_back(&o);
  for (CheckBox& c : chkHeader) order.push_back(&c);
  for (OptionButton& o : optFrq) order.push_back(&o);
  order.push_back(&ckSR);
  for (CheckBox& c : optEl) order.push_back(&c);
  for (OptionButton& o : optType) order.push_back(&o);
  for (OptionButton& o : optDelim) order.push_back(&o);
  order.insert(order.end(), {&lblChar, &txtChar, &lblLen, &txtLen, &lblName, &txtName, &lblDrive,
                             &dirDrive, &lblDir, &dirDir, &lblPath, &txtPath, &cmdOk,
                             &AsciiCancel});
  SetTabOrder(order);
}

void frmAsciiForm::Form_Load() {
  SetFreqList();
  dirDrive.SetListIndex(0);
  // The folder list starts at the program folder, where the program's other output goes too.
  const std::string start = App::Path();
  dirDir.SetPath(FolderExists(start) ? start : std::string("/"));
}

// Each showing opens with the last name selected in the name box: what is typed replaces it.
void frmAsciiForm::Form_Activate() {
  txtName.SetSelStart(0);
  txtName.SetSelLength(Len(txtName.Text()));
}

// The close box hides the window as Cancel does: it exists once and keeps its choices.
void frmAsciiForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  if (UnloadMode != vbFormControlMenu) return;
  Cancel = 1;
  AsciiCancel_Click();
}

// =============================================================================================
// Settings
// =============================================================================================

void frmAsciiForm::SetFreqList() {
  for (Integer k = 0; k <= 15; ++k) {
    optEl(k).SetCaption(kFreqCaptions[k]);
    if (k >= 1) optEl(k).SetEnabled(true);
  }
  if (optDelim(0).Value()) {
    AsciiDelim = ",";
  } else if (optDelim(1).Value()) {
    AsciiDelim = "\t";
  } else if (optDelim(2).Value()) {
    AsciiDelim = vb::Left(txtChar.Text(), 1);
  }
}

void frmAsciiForm::SetTimeList() {
  optEl(0).SetCaption("dv/dt");
  optEl(1).SetCaption("C/dt");
  for (Integer k = 2; k <= 9; ++k) {
    optEl(k).SetCaption("No Value");
    optEl(k).SetEnabled(false);
  }
}

void frmAsciiForm::OfferDensities() {
  const Integer stored = AsciiStepOpt;
  FillStepsPerDecadeList();
  const Integer pick = stored >= 0 && stored <= 4 && optFrq(stored).Enabled() ? stored
                                                                              : Chosen(optFrq);
  if (pick >= 0) Choose(optFrq, pick, [this](Integer i) { optFrq_Click(i); });
  AsciiStepOpt = stored;
}

void frmAsciiForm::ReadyForm() {
  LoadingOn();
  lblRevision.SetCaption(VersionText);
  lblLunor.SetCaption(CompanyText);
  txtName.SetText("");

  if (AsciiDelimOpt >= 0 && AsciiDelimOpt <= 3) optDelim(AsciiDelimOpt).SetValue(true);
  if (AsciiFileType >= 0 && AsciiFileType <= 3) {
    Choose(optType, AsciiFileType, [this](Integer i) { optType_Click(i); });
  }
  const Integer storedDensity = AsciiStepOpt;
  FillStepsPerDecadeList();

  ckSR.SetValue(AsciiSRRow ? vbChecked : vbUnchecked);

  lblChar.SetEnabled(AsciiDelimOpt == 2);
  txtChar.SetEnabled(AsciiDelimOpt == 2);
  txtChar.SetText(AsciiDelim.str());
  lblLen.SetEnabled(AsciiDelimOpt == 3);
  txtLen.SetEnabled(AsciiDelimOpt == 3);
  txtLen.SetText(CStr(AsciiFieldLen));
  lengthOnEntry_ = AsciiFieldLen;

  for (Integer k = 0; k <= 5; ++k) {
    chkHeader(k).SetValue(BitIsSet(AsciiHeaderBits, k) ? vbChecked : vbUnchecked);
  }

  Integer mode = -1;
  switch (AsciiSaveMode & 31) {
    case 1: mode = 0; break;
    case 2: mode = 1; break;
    case 4: mode = 2; break;
    case 8: mode = 3; break;
    case 16: mode = 4; break;
    default: break;
  }
  if (mode >= 0) {
    optMult(mode).SetValue(true);
  } else {
    for (OptionButton& option : optMult) option.SetValue(false);
  }

  // Every element box from the stored mask; of a pair that a stored mask ticks together only
  // the first stays ticked, as the window itself would leave them.
  for (Integer k = 0; k <= 15; ++k) {
    optEl(k).SetValue(BitIsSet(AsciiElemBits, k) ? vbChecked : vbUnchecked);
  }
  if (Ticked(optEl(3)) && Ticked(optEl(4))) optEl(4).SetValue(vbUnchecked);
  if (Ticked(optEl(7)) && Ticked(optEl(8))) optEl(8).SetValue(vbUnchecked);
  AsciiElemBits = TickedElementBits(optEl);

  for (Integer k = 0; k <= 4; ++k) optFrq(k).SetCaption(kDensityCaptions[k]);
  FillStepsPerDecadeList();

  if (!AsciiDir.empty()) {
    const std::string first = UCase(vb::Left(AsciiDir, 1));
    bool listed = false;
    for (Integer i = 0; i < dirDrive.ListCount(); ++i) {
      if (UCase(vb::Left(dirDrive.List(i), 1)) == first) listed = true;
    }
    if (listed && FolderExists(AsciiDir)) dirDir.SetPath(AsciiDir);
  }

  LoadingOff();
  FreqSkip = 0;
  AsciiStepOpt = storedDensity;
  OfferDensities();
}

void frmAsciiForm::EditDefaults() {
  const StoredSettings before = StoredSettings::Take();
  if (Visible()) Hide();  // shown modeless from the graph: it comes back modal
  ReadyForm();
  txtName.SetVisible(false);
  cancelled_ = false;
  Show(vbModal);
  if (cancelled_) {
    before.Restore();
    ReadyForm();  // the controls show the stored settings again
  } else {
    ReadBackDefaults();
  }
  txtName.SetVisible(true);
  fmeFileType.SetEnabled(true);
  lblDir.SetVisible(true);
}

void frmAsciiForm::ReadBackDefaults() {
  AsciiSRRow = Ticked(ckSR) ? True : False;
  AsciiDir = dirDir.ChosenFolder();
  AsciiDelim = vb::Left(txtChar.Text(), 1);
  if (const auto length = FieldLength(txtLen.Text())) AsciiFieldLen = *length;
  OfferDensities();
  if (const Integer type = Chosen(optType); type >= 0) AsciiFileType = type;
  if (const Integer delim = Chosen(optDelim); delim >= 0) AsciiDelimOpt = delim;
  AsciiHeaderBits = 0;
  for (Integer k = 0; k <= 5; ++k) {
    if (Ticked(chkHeader(k))) AsciiHeaderBits = static_cast<Integer>(AsciiHeaderBits | (1 << k));
  }
  AsciiElemBits = TickedElementBits(optEl);
  if (const Integer mode = Chosen(optMult); mode >= 0) AsciiSaveMode = Long{1} << mode;
}

std::optional<Integer> frmAsciiForm::FieldLength(const std::string& text) {
  const TypedNumber typed = ReadTypedNumber(text);
  // A length counts characters: "12.5" is no length, not 12 or 13.
  if (!typed.IsWhole()) return std::nullopt;
  if (typed.value < kShortestField || typed.value > kLongestField) return std::nullopt;
  return static_cast<Integer>(typed.value);
}

bool frmAsciiForm::CheckFieldLength() {
  const std::string text = Trim(txtLen.Text());
  if (text == CStr(AsciiFieldLen) || FieldLength(text)) return true;
  MsgBox("A field length of [" + text + "] cannot hold the fields." + kCrLf +
             "Enter a whole number of " + CStr(kShortestField) + " to " + CStr(kLongestField) +
             " characters.",
         vbOKOnly | vbExclamation, "Field Length");
  // The digits typed on the way to the refused text may have been taken ("1e4" of "1e400"):
  // the length in use when the box was entered holds again.
  AsciiFieldLen = lengthOnEntry_;
  LoadingOn();
  txtLen.SetText(CStr(AsciiFieldLen));
  LoadingOff();
  return false;
}

// =============================================================================================
// Handlers
// =============================================================================================

void frmAsciiForm::optMult_Click(Integer Index) {
  AsciiSaveMode = Long{1} << Index;
  if (Loading) return;
  if (Index == 0) {
    chkHeader(4).SetValue(vbChecked);
    chkHeader(4).SetEnabled(false);
  } else {
    chkHeader(4).SetEnabled(true);
  }
  ckSR.SetEnabled(Index == 3 || Index == 4);
}

void frmAsciiForm::optEl_Click(Integer Index) {
  if (Loading) return;
  Integer partner = -1;
  switch (Index) {
    case 3: partner = 4; break;
    case 4: partner = 3; break;
    case 7: partner = 8; break;
    case 8: partner = 7; break;
    default: break;
  }
  if (partner >= 0) {
    LoadingOn();
    optEl(partner).SetValue(vbUnchecked);
    LoadingOff();
  }
  AsciiElemBits = TickedElementBits(optEl);
}

void frmAsciiForm::optFrq_Click(Integer Index) {
  // The skip count ends the caption: "... (Skip 9)" gives 9, a caption without one gives 0.
  FreqSkip = CInt(LeadingNumber(Right(optFrq(Index).Caption(), 2)));
  AsciiStepOpt = Index;
}

void frmAsciiForm::optType_Click(Integer Index) { FileExt = Mid(optType(Index).Caption(), 2); }

void frmAsciiForm::optDelim_Click(Integer Index) {
  if (Loading) return;
  switch (Index) {
    case 0: AsciiDelim = ","; break;
    case 1: AsciiDelim = "\t"; break;
    case 2:
      lblChar.SetEnabled(true);
      txtChar.SetEnabled(true);
      lblLen.SetEnabled(false);
      txtLen.SetEnabled(false);
      if (txtChar.CanFocus()) txtChar.SetFocus();
      break;
    case 3:
      lblChar.SetEnabled(false);
      txtChar.SetEnabled(false);
      lblLen.SetEnabled(true);
      txtLen.SetEnabled(true);
      if (txtLen.CanFocus()) txtLen.SetFocus();
      txtLen.SetText(CStr(AsciiFieldLen));
      break;
    default: break;
  }
}

void frmAsciiForm::ckSR_Click() {
  if (Loading) return;
  AsciiSRRow = Ticked(ckSR) ? True : False;
  if (!AsciiSRRow) return;
  const int answer = MsgBox(
      "By forcing a print of the self resonance frequency, the number" + std::string(kCrLf) +
          "of points stored will probably be an odd number.  This may cause" + kCrLf +
          "problems when combining data to print on a common XY graph." + kCrLf +
          "(e.g., {Piece #1 freq Strep 100, 105, 107.6, 110, 115}" + kCrLf +
          "       {Piece #2 Freq Steps 100, 105, 106.3, 110, 115})",
      vbOKCancel, "Forcing a Self-resonance printout.");
  if (answer == vbCancel) {
    LoadingOn();
    ckSR.SetValue(vbUnchecked);
    LoadingOff();
    AsciiSRRow = False;
  }
}

void frmAsciiForm::txtChar_Change() {
  if (Loading) return;
  const std::string text = txtChar.Text();
  AsciiDelim = text.empty() ? std::string(" ") : vb::Left(text, 1);
}

void frmAsciiForm::txtLen_Change() {
  if (Loading) return;
  // Lengths are taken as typed only when they hold a field; anything else (a partly typed
  // number too) leaves the stored length, and OK refuses it.
  if (const auto length = FieldLength(txtLen.Text())) AsciiFieldLen = *length;
}

void frmAsciiForm::txtName_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != vbKeyReturn) return;
  KeyAscii = 0;
  MoveFocusOn();
  cmdOk_Click();
}

// Enter in the path box saves into the folder typed, as OK does: the folder list moves there
// first, and a folder that cannot take the file is refused with the reason, the keyboard back in
// the box.
void frmAsciiForm::txtPath_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != vbKeyReturn) return;
  KeyAscii = 0;
  cmdOk_Click();
}

std::optional<std::string> frmAsciiForm::FolderOfPathBox() {
  std::string typed = Trim(txtPath.Text());
  if (!typed.empty() && typed == dirDir.ChosenFolder()) return typed;
  // A folder named without its way from the root lies in the folder open in the list.
  if (!typed.empty() && typed.front() != '/' && typed.front() != '\\') {
    const std::string open = dirDir.Path();
    typed = (open.empty() || open.back() == '/' ? open : open + "/") + typed;
  }
  std::string why;
  if (typed.empty()) {
    why = "Type the folder for the file into \"File Path\", or choose one in the folder list.";
  } else if (!FolderExists(typed) && FileExists(typed)) {
    why = "[" + Trim(txtPath.Text()) + "] is a file, not a folder." + std::string("\r\n") +
          "Choose a folder in the folder list, or type one that exists.";
  } else if (!FolderExists(typed)) {
    why = "The folder [" + Trim(txtPath.Text()) + "] does not exist." + std::string("\r\n") +
          "Choose a folder in the folder list, or type one that exists.";
  } else {
    try {
      dirDir.SetPath(typed);
      // The open folder is the one chosen, as the box now shows.
      for (Integer i = 0; i < dirDir.ListCount(); ++i) {
        if (dirDir.List(i) == dirDir.Path()) dirDir.SetListIndex(i);
      }
      txtPath.SetText(dirDir.ChosenFolder());
      return dirDir.ChosenFolder();
    } catch (const Error& e) {
      why = "The folder [" + Trim(txtPath.Text()) + "] cannot be used: " + e.Description();
    }
  }
  MsgBox(why, vbOKOnly | vbExclamation, "Folder not found");
  if (txtPath.CanFocus()) {
    txtPath.SetFocus();
    txtPath.SetSelStart(0);
    txtPath.SetSelLength(Len(txtPath.Text()));
  }
  return std::nullopt;
}

void frmAsciiForm::dirDrive_Change() {
  dirDir.SetPath(dirDrive.Drive());
  txtPath.SetText(dirDrive.Drive());
}

void frmAsciiForm::dirDir_Change() { txtPath.SetText(dirDir.Path()); }

// A folder chosen in the list, above the open one or below it, is where the file goes: the path
// box shows it.
void frmAsciiForm::dirDir_Click() { txtPath.SetText(dirDir.ChosenFolder()); }

void frmAsciiForm::AsciiCancel_Click() {
  cancelled_ = true;
  Hide();
}

frmAsciiForm& frmAscii() { return TheForm<frmAsciiForm>(); }

}  // namespace lunor
