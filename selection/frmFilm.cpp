// The film selection window: its layout, the type, size and voltage buttons with the rules that
// keep them consistent, the keys and the two command buttons. The capacitance list, the part
// routine and the outline tables have units of their own (frmFilm_List.cpp,
// frmFilm_PartNumber.cpp, frmFilm_Outline.cpp).
#include "selection/frmFilm.h"

#include <string>

#include "core/ContextIDs.h"
#include "core/DataFiles.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kLightGreen = 0xC0FFC0;  // RGB 192, 255, 192
constexpr Long kBlue = 0xFF0000;        // RGB 0, 0, 255
constexpr Long kRed = 0x0000FF;         // RGB 255, 0, 0
constexpr Long kBlack = 0x000000;
constexpr Long kWhite = 0xFFFFFF;
constexpr Long kDarkBlue = 0xC00000;    // RGB 0, 0, 192

constexpr Integer kTypeCount = 13;
constexpr Integer kSizeMaskEntry = 15;  // AvailMask entry that holds the sizes of a type
constexpr Integer kPaperVoltButton = 9;

// The photo of each type button, in the program folder's Dwg folder.
const char* const kPhotos[kTypeCount] = {"ZEX.JPG", "ZEJ.JPG", "ZIX.JPG", "YEX.JPG",
                                         "UEX.JPG", "UEJ.JPG", "UIX.JPG", "UEK.JPG",
                                         "YBX.JPG", "YBR.JPG", "YBZ.JPG", "QBN-QBT.JPG",
                                         "QBN-QBT.JPG"};

// Whether a type is chosen (none while no type of the series table is available).
bool TypeChosen() { return FilmTypeIdx >= 0 && FilmTypeIdx < kTypeCount; }

// The leading number of a button caption ("6.3" 6.3, "5.7 mm" 5.7).
Single CaptionValue(const std::string& caption) {
  return static_cast<Single>(LeadingNumber(caption));
}

// Chooses an option button from code without its handler doing anything; Loading gets its
// earlier value back.
void SelectQuietly(OptionButton& button) {
  const Boolean before = Loading;
  Loading = True;
  button.SetValue(true);
  Loading = before;
}

// Enables exactly the buttons whose bit is set in mask; the lowest enabled, -1 for none.
Integer EnableByMask(const ControlArray<OptionButton>& buttons, Long mask) {
  Integer lowest = -1;
  for (OptionButton& button : buttons) {
    const bool offered = BitIsSet(mask, button.Index()) != 0;
    button.SetEnabled(offered);
    if (offered && lowest < 0) lowest = button.Index();
  }
  return lowest;
}

Integer LowestEnabled(const ControlArray<OptionButton>& buttons) {
  for (OptionButton& button : buttons) {
    if (button.Enabled()) return button.Index();
  }
  return -1;
}

}  // namespace

frmFilmForm::frmFilmForm() : Form("frmFilm") {
  SetCaption("SMD Film Capacitors");
  SetHelpContextID(10230);
  SetMDIChild(true);
  SetKeyPreview(true);
  SetClientSize(12555, 8100);
  SetBackColor(kLightGreen);

  fmeType.SetCaption(" Product Type ");
  fmeType.Move(45, 105, 2505, 2805);
  struct Type {
    const char* caption;
    Single top;
    bool second;
  };
  static const Type kTypes[] = {{"ZEX", 549, false},  {"ZEJ", 798, false},  {"ZIX", 1047, false},
                                {"YEX", 300, false},  {"UEX", 1755, false}, {"UEJ", 2010, false},
                                {"UIX", 2265, false}, {"UEK", 2505, false}, {"YBX", 600, true},
                                {"YBR", 840, true},   {"YBZ", 1080, true},  {"QBT", 1275, false},
                                {"QBN", 1530, false}};
  for (Integer i = 0; i <= 12; ++i) {
    OptionButton& type = ckTyp.Add(i, &fmeType);
    type.SetCaption(kTypes[i].caption);
    type.Move(kTypes[i].second ? 1260 : 120, kTypes[i].top, 1000, 255);
    if (i == 1 || i == 5) type.SetForeColor(kBlue);
    if (i >= 11) type.SetVisible(false);
  }
  lblDIL.SetCaption("DIL Part Types:");
  lblDIL.Move(1140, 255, 1290, 330);

  static const char* const kVolts[] = {"6.3", "10", "16",  "25",  "50",  "63",
                                       "100", "160", "250", "400", "630", "1000"};
  static const char* const kVoltLetters[] = {" ", " ", "A", " ", "C", "D",
                                             "E", " ", "I", "M", "P", "Q"};
  static const Single kVoltTops[] = {240,  482,  724,  966,  1208, 1450,
                                     1695, 1935, 2175, 2415, 2655, 2895};
  fmeVolt.SetCaption(" VDC ");
  fmeVolt.Move(2625, 120, 1320, 3255);
  for (Integer j = 0; j <= 11; ++j) {
    ckVdc.Add(j, &fmeVolt).SetCaption(kVolts[j]);
    ckVdc(j).Move(75, kVoltTops[j], 700, 255);
    lblVtCode.Add(j, &fmeVolt).SetCaption(kVoltLetters[j]);
    lblVtCode(j).Move(915, kVoltTops[j], 285, 255);
    lblVtCode(j).SetVisible(false);
  }

  static const char* const kSizes[] = {"5.7 mm",  "7.3 mm", "10.2 mm", "12.7 mm",
                                       "16.5 mm", "4030",   "5040",    "6054"};
  fmeSize.SetCaption(" Chip Size ");
  fmeSize.Move(420, 3360, 3165, 1515);
  for (Integer k = 0; k <= 7; ++k) {
    const bool first = k <= 4;
    const Single top = 240 + (first ? k : k - 5) * 240;
    ckSize.Add(k, &fmeSize).SetCaption(kSizes[k]);
    ckSize(k).Move(first ? 120 : 1665, top, 1000, 255);
    lblSzCode.Add(k, &fmeSize).SetCaption(std::string(1, static_cast<char>('A' + k)));
    lblSzCode(k).Move(first ? 1230 : 2670, top, 285, 255);
    lblSzCode(k).SetVisible(false);
  }

  fmeFilm.Move(4020, 75, 4935, 7695);
  imgCase.SetStretch(true);
  imgCase.Move(60, 135, 4830, 3645);
  lblDim.SetCaption("Dimensions in mm / \xB1" "0.2mm Unless Specified");
  lblDim.Move(360, 3960, 4455, 255);
  static const Single kColumnLeft[] = {30, 930, 1965, 3000, 4035};
  static const Single kColumnWidth[] = {855, 1000, 1000, 1000, 840};
  for (Integer c = 0; c <= 4; ++c) {
    TextBox& column = txtCase.Add(c, &fmeFilm);
    column.SetMultiLine(true);
    column.SetLocked(true);
    column.SetTabStop(false);  // the case's dimensions, shown only
    column.SetScrollBars(vbHorizontal);  // a line of each box is a row of the table
    column.SetFontSize(7.5);  // "Size Code" fits its narrow column on one line
    column.Move(kColumnLeft[c], 4200, kColumnWidth[c], 3330);
  }
  imgPhoto.SetStretch(true);
  imgPhoto.Move(210, 4935, 3465, 3165);

  Label1.SetCaption("Capacitance List: ");
  Label1.Move(9105, 90, 2175, 255);
  lstCaps.SetMultiSelect(vbMultiSelectExtended);
  lstCaps.SetToolTipText("Select the capacitor(s) here.");
  lstCaps.Move(9105, 330, 3255, 4545);
  fmeSuffix.SetCaption(" Suffix Codes ");
  fmeSuffix.Move(9135, 4890, 3180, 1680);
  lblSuffix.Move(120, 240, 2940, 1320);
  fmeSuffix.SetVisible(false);

  lblVer.SetForeColor(kRed);
  lblVer.SetToolTipText("Program revision.");
  lblVer.Move(9450, 6600, 2460, 255);
  cmdQuit.SetCaption("&Quit");
  cmdQuit.SetToolTipText("Quit LUNOR Spice program.");
  cmdQuit.Move(9720, 6855, 1935, 495);
  cmdCont.SetCaption("&Continue");
  cmdCont.SetToolTipText("Continue woth program after selecting cap(s).");
  cmdCont.Move(9585, 7500, 2175, 495);
  lblLunor.SetForeColor(kWhite);
  lblLunor.SetBackColor(kDarkBlue);
  lblLunor.Move(5160, 7785, 3015, 255);

  ckTyp.Click = [this](Integer Index) { ckTyp_Click(Index); };
  ckSize.Click = [this](Integer Index) { ckSize_Click(Index); };
  ckVdc.Click = [this](Integer Index) { ckVdc_Click(Index); };
  cmdCont.Click = [this] { cmdCont_Click(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };
  lstCaps.DblClick = [this] { lstCaps_DblClick(); };

  // Everything but the buttons and the list wears the window's green.
  for (Control* c : Controls()) {
    const ControlKind kind = c->Kind();
    const bool green = kind == ControlKind::Frame || kind == ControlKind::OptionButton ||
                       (kind == ControlKind::Label && c != &lblLunor);
    if (green) c->SetBackColor(kLightGreen);
  }
}


// ---- First fill ------------------------------------------------------------------------------

void frmFilmForm::FillFromSeriesTable() {
  LoadingOn();
  Move(50, 50);
  lblLunor.SetCaption(CompanyText);
  lblVer.SetCaption(VersionText);

  FilmTypeIdx = 99;
  Integer filled = 0;
  const std::string tablePath = AddBackslash(AppPath) + "FSV2.Dat";
  if (!FileExists(tablePath)) {
    // The table comes with the program: without it no type is offered.
    MsgBox("Cannot find the film series table file [FSV2.Dat] needed:\r\n" + tablePath +
               "\r\nPlease reinstall.",
           vbOKOnly | vbExclamation, "Data file missing");
  } else {
    RecordFile table(tablePath, static_cast<Long>(RecordSize<FilmSeriesVoltRecord>()));
    for (; filled < kTypeCount && DataFileIsWhole(table); ++filled) {
      FilmSeriesVoltRecord record;
      table.Get(filled + 1, record);
      if (table.AtEnd()) break;
      if (!RecordValuesUsable(table.Name(), RecordNumber(filled + 1), record)) break;
      FilmSeries(filled) = record;
      OptionButton& type = ckTyp(filled);
      type.SetCaption(Like(record.SeriesCode.str(), "UEK*") ? "UEK718"
                                                             : Trim(record.SeriesCode.str()));
      type.SetVisible(true);
      const bool offered = record.AvailMask(kSizeMaskEntry) > 0;
      type.SetEnabled(offered);
      if (offered && FilmTypeIdx == 99) FilmTypeIdx = filled;
    }
  }
  for (Integer i = filled; i < kTypeCount; ++i) ckTyp(i).SetVisible(false);
  if (!TypeChosen()) return;

  ckTyp(FilmTypeIdx).SetValue(true);
  PN(Pc) = vb::Left(ckTyp(FilmTypeIdx).Caption(), 3);
  const Integer size = EnableSizes(FilmTypeIdx);
  if (size >= 0) {
    ckSize(size).SetValue(true);
    FilmSizeIdx = size;
  }
  const Integer volt = EnableVoltages(FilmTypeIdx, FilmSizeIdx);
  if (volt >= 0) {
    ckVdc(volt).SetValue(true);
    FilmVoltIdx = volt;
    RatedV(Pc) = CaptionValue(ckVdc(volt).Caption());
  }
  LstFilmCap();
  if (!BatchMode) {
    // The outline and photo of the type chosen (type 0 whenever the table offers it).
    ShowOutline(FilmTypeIdx);
    ShowDwgPicture(imgPhoto, kPhotos[FilmTypeIdx]);
  }
  InitFilmTempRiseTable();
}

void frmFilmForm::LoadPET_Type() { ckTyp(0).SetValue(true); }

// ---- Availability ----------------------------------------------------------------------------

Integer frmFilmForm::EnableSizes(Integer type) {
  const std::string code = vb::Left(ckTyp(type).Caption(), 3);
  static const char* const kChip[] = {"1206", "1210", "1812", "2220", "2824",
                                      "4030", "5040", "6054"};
  static const char* const kDil[] = {"5.7 mm", "7.3 mm", "10 mm", "12.7 mm", "15 mm"};
  static const char* const kMetric[] = {"5.7 mm", "7.3 mm", "10.2 mm", "12.7 mm", "16.5 mm"};
  if (Like(code, "QB*")) {
    for (Integer k = 0; k <= 7; ++k) ckSize(k).SetCaption(kChip[k]);
  } else {
    const char* const* captions = Like(code, "YB*") ? kDil : kMetric;
    for (Integer k = 0; k <= 4; ++k) ckSize(k).SetCaption(captions[k]);
  }
  return EnableByMask(ckSize, FilmSeries(type).AvailMask(kSizeMaskEntry));
}

Integer frmFilmForm::EnableVoltages(Integer type, Integer size) {
  return EnableByMask(ckVdc, FilmSeries(type).AvailMask(size));
}

void frmFilmForm::EnableVoltageBoxes(const Integer& index) {
  const Integer lowest = EnableVoltages(FilmTypeIdx, FilmSizeIdx);
  const Integer k = ckVdc(index).Enabled() ? index : lowest;
  if (k < 0) return;
  // Chosen quietly: the caller refreshes the list once, after this.
  SelectQuietly(ckVdc(k));
  FilmVoltIdx = k;
  RatedV(Pc) = CaptionValue(ckVdc(k).Caption());
}

void frmFilmForm::Verify_FilmVolt() {
  if (Loading || !TypeChosen()) return;
  if (!ckVdc(FilmVoltIdx).Enabled()) {
    const Integer lowest = LowestEnabled(ckVdc);
    if (lowest < 0) {
      MsgBox("Could not find selectable Voltage during Verify Volt.");
      return;
    }
    FilmVoltIdx = lowest;
    SelectQuietly(ckVdc(lowest));
  }
  LstFilmCap();
}

// ---- Type, size and voltage buttons ------------------------------------------------------------

void frmFilmForm::ckTyp_Click(Integer Index) {
  if (Index == FilmTypeIdx) return;
  FilmTypeIdx = Index;
  PN(Pc) = vb::Left(ckTyp(Index).Caption(), 3);

  // The paper type is rated in AC volts; its button 9 reads 250 beside button 8's 250 V DC.
  const bool paper = Like(PN(Pc), "UEK*");
  fmeVolt.SetCaption(paper ? " Vac(RMS) " : " Vdc ");
  fmeVolt.SetFontBold(paper);
  fmeVolt.SetForeColor(paper ? kRed : kBlack);
  ckVdc(kPaperVoltButton).SetCaption(paper ? "250" : "400");

  const Boolean wasLoading = Loading;
  const Integer size = EnableSizes(Index);
  if (!ckSize(FilmSizeIdx).Enabled() && size >= 0) {
    SelectQuietly(ckSize(size));
    FilmSizeIdx = size;
  }
  const Integer volt = EnableVoltages(Index, FilmSizeIdx);
  if (!ckVdc(FilmVoltIdx).Enabled() && volt >= 0) {
    FilmVoltIdx = volt;
    SelectQuietly(ckVdc(volt));
  }
  if (wasLoading) return;

  EnableVoltageBoxes(FilmVoltIdx);
  Verify_FilmVolt();
  ShowOutline(Index);
  // The chip types' part numbers carry size and voltage as code letters.
  const bool chip = Index >= 11;
  for (Label& code : lblVtCode) {
    code.SetVisible(chip);
    code.SetEnabled(ckVdc(code.Index()).Enabled());
  }
  for (Label& code : lblSzCode) {
    code.SetVisible(chip);
    code.SetEnabled(ckSize(code.Index()).Enabled());
  }
  ShowDwgPicture(imgPhoto, kPhotos[Index]);
}

void frmFilmForm::ckSize_Click(Integer Index) {
  if (Loading || !TypeChosen()) return;
  FilmSizeIdx = Index;
  const Integer lowest = EnableVoltages(FilmTypeIdx, Index);
  if (!ckVdc(FilmVoltIdx).Enabled() && lowest >= 0) {
    // The voltage moves to the lowest one the size offers; the list below is refreshed once for
    // the new size and voltage.
    FilmVoltIdx = lowest;
    SelectQuietly(ckVdc(lowest));
    RatedV(Pc) = CaptionValue(ckVdc(lowest).Caption());
  }
  LstFilmCap();
}

void frmFilmForm::ckVdc_Click(Integer Index) {
  if (Loading || !TypeChosen()) return;
  EnableVoltageBoxes(Index);
  Verify_FilmVolt();
}

// ---- Keys and command buttons --------------------------------------------------------------

void frmFilmForm::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  if ((Shift & vbCtrlMask) != 0 && KeyCode == vbKeyX) {
    cmdQuit.SetValue(true);
  } else if (KeyCode == vbKeyEscape) {
    ReturnToChooser(*this);
  } else if (KeyCode == vbKeyReturn) {
    cmdCont.SetValue(true);
  }
}

// The close box acts as Esc: back to the chooser, the window kept as it is.
void frmFilmForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  if (UnloadMode != vbFormControlMenu) return;
  Cancel = 1;
  ReturnToChooser(*this);
}

void frmFilmForm::cmdCont_Click() { FilmPartNumber(); }

void frmFilmForm::lstCaps_DblClick() { cmdCont.SetValue(true); }

void frmFilmForm::cmdQuit_Click() {
  if (ConfirmQuit()) QuitProgram();
}

frmFilmForm& frmFilm() { return TheForm<frmFilmForm>(); }

void ShowDwgPicture(Image& image, const std::string& name) {
  const std::string path = AddBackslash(AppPath) + "Dwg/" + name;
  image.SetPicture(FileExists(path) ? LoadPicture(path) : StdPicture{});
}

void ReturnToChooser(Form& window, Menu& helpItem) {
  window.Hide();
  frmCapTypeForm& chooser = frmCapType();
  chooser.Show();
  HelpID = chooser.HelpContextID();
  SetHelpItem(helpItem, "&Help on Choose");
}

void ReturnToChooser(Form& window) { ReturnToChooser(window, frmMIDI().mnuIndex); }

}  // namespace lunor
