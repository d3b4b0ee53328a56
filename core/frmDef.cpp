#include "core/frmDef.h"

#include "asciiexport/frmAscii.h"
#include "core/ContextIDs.h"
#include "core/NotAvailable.h"
#include "core/SettingRanges.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

#include <algorithm>
#include <string>

using namespace vb;

namespace lunor {

namespace {

void Button(CommandButton& button, const std::string& caption, const std::string& tip,
            Single left, Single top, Single width) {
  Design(button, caption, tip, left, top, width, 420);
}

void Check(CheckBox& box, const std::string& caption, const std::string& tip, Single left,
           Single top, Single width) {
  Design(box, caption, tip, left, top, width, 300);
}

const char* const kGridTip = "Change the default grid line conditions.";
// The buttons that have no command yet say so when pressed; their tips say so too.
const char* const kNotYetTip = "Not available in this version.";

}  // namespace

frmDefForm::frmDefForm() : Form("frmDef") {
  SetCaption("LUNOR Spice - Default Settings Form");
  SetClientSize(10200, 7200);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetHelpContextID(3000);

  // Left column: the sweep density, start-up and S-parameter settings.
  lblPtsDecade.SetCaption("Points per Frequency decade. {Maximum is 601 pts}");
  lblPtsDecade.Move(240, 240, 2400, 480);
  lblPtsDecade.SetWordWrap(true);
  lstPtsDecade.Move(240, 780, 1200, 1260);
  lstPtsDecade.SetToolTipText("Number of data points between frequency decades.");
  for (const char* entry : {"100", "50", "25", "20", "10"}) lstPtsDecade.AddItem(entry);

  cmbChoose.Move(240, 2280, 4560, 315);
  cmbChoose.SetStyle(vbComboDropdownList);

  lblZ.SetCaption("Normalized Impedance (Ohms)");
  lblZ.Move(1200, 2820, 3000, 300);
  cmbZ.Move(240, 2760, 840, 315);
  cmbZ.AddItem("50");
  cmbZ.AddItem("75");
  cmbZ.SetText("50");
  cmbZ.SetToolTipText("With S-Param medels, you have options for lline load.");
  Check(chkSeries, "S-Param Series Mode", "S-Parameters to be generated in series mode as default.",
        240, 3240, 3000);
  Check(chkShunt, "S-Param Shunt Mode", "S-Parameters to be generated in shunt mode as default.",
        240, 3600, 3000);

  Check(chkQov, "&Skip the Warning for RMS Current Form",
        "To skip the Part Number forms as well as the RMS Current Warning Form, check this box.",
        240, 4080, 4560);
  Label1.SetCaption("Pertaining to MLCC Part Numbers:");
  Label1.Move(240, 4500, 4560, 300);
  Check(chkKeep, "Keep PN identities - do NOT convert.",
        "Determines if part numbers change to reflect selected voltage code, or retain unique ID.",
        240, 4800, 4560);
  Check(ckPlotHorz, "&Print single plots in Landscape Mode.",
        "Normal mode is 'Portrait' which creates wasted space for single plot priintouts.", 240,
        5280, 4560);

  Label2.SetCaption("Capacitor Types in Models Library");
  Label2.Move(240, 5760, 4560, 300);
  const char* const typeCaptions[] = {"Aluminum (QJ)", "Ceramic", "Film", "Tantalum"};
  const char* const typeTips[] = {"Include J358 in models list.",
                                  "Include ceramic chips in models list.",
                                  "include sufrace-mount film in models list.",
                                  "Include Tantalum and Tant-Polymer in models list."};
  // Each box as wide as its caption needs, the four side by side in the column.
  const Single typeLefts[] = {240, 1740, 2880, 3720};
  const Single typeWidths[] = {1440, 1080, 780, 1080};
  for (Integer k = 0; k <= 3; ++k) {
    Check(chkType.Add(k), typeCaptions[k], typeTips[k], typeLefts[k], 6060, typeWidths[k]);
  }

  // Right column: the frequency ranges and the dialogs of the other defaults.
  Frame1.SetCaption(" Change Default Frequency Ranges ");
  Frame1.Move(5160, 240, 4800, 2880);
  Button(cmdC0G_HiF, "(&High) Ceramic C0G (Cap >=1,000 pF)",
         "Change the start/stop frequency points for the lower value C0Gs.", 120, 300, 4560);
  Button(cmdC0G_LoF, "(&Low) Ceramic C0G (Cap<1,000 pF)",
         "Change the start/stop frequency points for the high value C0Gs.", 120, 780, 4560);
  Button(cmdCerm, "Ceramic &X7R, X5R, Y5V, Z5U, and Film",
         "Change the start/stop frequency points for these ceramics.", 120, 1260, 4560);
  Button(cmdFilm, "&Film", "Change the start/stop frequency points for film capacitors.",
         120, 1740, 4560);
  Button(cmdTant, "&Tantalum/Aluminum", "Change the start/stop points for all tantalum capacitors.",
         120, 2220, 4560);

  Button(cmdGrid, "&Grid Line Defaults", kGridTip, 5160, 3300, 4800);
  Button(cmdAscii, "&ASCII Data File Defaults",
         "Change the default headers, information and file make-up of the data saves.", 5160,
         3780, 4800);
  Button(cmdRipple, "Ripple &Current Defaults",
         "Change the ripple frequencies for this session (they are not saved).", 5160, 4260, 4800);
  Button(cmdRip, "&Ripple Currents at Set Frequencies", kNotYetTip, 5160, 4740, 4800);
  Button(cmdNetList, "&NetList File Defaults", kNotYetTip, 5160, 5220, 4800);
  Button(cmdPulseTime, "Pulse &Width Default", kNotYetTip, 5160, 5700, 4800);

  Button(cmdSave, "Sa&ve Changes", "Save changes and return to program.", 5280, 6420, 2160);
  Button(cmdQuit, "&Quit Defaults", "Return to Program - do not save changes.", 7800, 6420, 2160);
  shpSave.Move(5220, 6360, 2280, 540);
  shpSave.SetBorderColor(0x0000FF);
  shpSave.SetBorderWidth(2);
  cmdSave.SetVisible(false);
  shpSave.SetVisible(false);

  // The export window edits the curve-export defaults; the form counts that as a change.
  cmdAscii.Click = [this] {
    frmAscii().EditDefaults();
    MarkChanged();
  };
  lstPtsDecade.Click = [this] { lstPtsDecade_Click(); };
  cmbChoose.Click = [this] { cmbChoose_Click(); };
  cmbZ.Change = [this] { cmbZ_Change(); };
  cmbZ.GotFocus = [this] { cmbZ_GotFocus(); };
  cmbZ.LostFocus = [this] { cmbZ_LostFocus(); };
  chkSeries.Click = [this] { chkSeries_Click(); };
  chkShunt.Click = [this] { chkShunt_Click(); };
  chkQov.Click = [this] { chkQov_Click(); };
  chkKeep.Click = [this] { chkKeep_Click(); };
  ckPlotHorz.Click = [this] { ckPlotHorz_Click(); };
  chkType.Click = [this](Integer Index) { chkType_Click(Index); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };
  cmdC0G_HiF.Click = [this] { cmdC0G_HiF_Click(); };
  cmdC0G_LoF.Click = [this] { cmdC0G_LoF_Click(); };
  cmdCerm.Click = [this] { cmdCerm_Click(); };
  cmdFilm.Click = [this] { cmdFilm_Click(); };
  cmdTant.Click = [this] { cmdTant_Click(); };
  cmdGrid.Click = [this] { cmdGrid_Click(); };
  cmdRipple.Click = [this] { cmdRipple_Click(); };
  // These three buttons are on the form as designed but have no command.
  for (CommandButton* button : {&cmdRip, &cmdNetList, &cmdPulseTime}) {
    button->Click = [button] {
      NotAvailableYet("\"" + WithoutAccessMarks(button->Caption()) + "\"");
    };
  }

  // The left column top to bottom, the library types last in it; then the right column.
  std::vector<Control*> order = {&lblPtsDecade, &lstPtsDecade, &cmbChoose, &cmbZ,   &lblZ,
                                 &chkSeries,    &chkShunt,     &chkQov,    &Label1, &chkKeep,
                                 &ckPlotHorz,   &Label2};
  for (CheckBox& box : chkType) order.push_back(&box);
  SetTabOrder(order);
}

void frmDefForm::MarkChanged() {
  cmdSave.SetVisible(true);
  shpSave.SetVisible(true);
}

void frmDefForm::lstPtsDecade_Click() {
  if (Loading) return;
  static constexpr Integer kPoints[] = {100, 50, 25, 20, 10};
  const Integer entry = lstPtsDecade.ListIndex();
  if (entry >= 0 && entry <= 4) PtsPerDecade = kPoints[entry];
  MarkChanged();
}

void frmDefForm::cmbChoose_Click() {
  SkipChoose = std::max<Integer>(cmbChoose.ListIndex(), 0);
  MarkChanged();
}

// The reference impedance in use follows the box while it holds one the defaults file can keep.
void frmDefForm::cmbZ_Change() {
  const TypedNumber typed = ReadTypedNumber(cmbZ.Text());
  if (typed.Within(kZ0Range.lo, kZ0Range.hi)) Z0 = static_cast<Single>(typed.value);
  MarkChanged();
}

void frmDefForm::cmbZ_GotFocus() { z0OnEntry_ = Z0; }

// Leaving the box with anything else says so and puts back the impedance it had before (the
// digits typed on the way may have been taken).
void frmDefForm::cmbZ_LostFocus() {
  if (Loading || ReadTypedNumber(cmbZ.Text()).Within(kZ0Range.lo, kZ0Range.hi)) return;
  MsgBox("The normalized impedance must be a number " +
             RangeText(kZ0Range.lo, kZ0Range.hi, " ohms") + ".",
         vbOKOnly | vbExclamation, "Normalized Impedance (Ohms)");
  Z0 = z0OnEntry_;
  LoadingOn();
  cmbZ.SetText(CStr(Z0));
  LoadingOff();
}

// The two S-parameter boxes always show exactly one mode; ticking the other box from here does
// not run its handler.
void frmDefForm::chkSeries_Click() {
  if (Loading) return;
  LoadingOn();
  const bool series = chkSeries.Value() == vbChecked;
  SeriesMode = series ? True : False;
  chkShunt.SetValue(series ? vbUnchecked : vbChecked);
  LoadingOff();
  MarkChanged();
}

void frmDefForm::chkShunt_Click() {
  if (Loading) return;
  LoadingOn();
  const bool shunt = chkShunt.Value() == vbChecked;
  SeriesMode = shunt ? False : True;
  chkSeries.SetValue(shunt ? vbUnchecked : vbChecked);
  LoadingOff();
  MarkChanged();
}

void frmDefForm::chkQov_Click() {
  ShowRmsWarn = chkQov.Value() == vbChecked ? False : True;
  MarkChanged();
}

void frmDefForm::chkKeep_Click() {
  KeepPN = chkKeep.Value() == vbChecked ? True : False;
  MarkChanged();
}

void frmDefForm::ckPlotHorz_Click() {
  PrintLandscape = ckPlotHorz.Value() == vbChecked ? True : False;
  MarkChanged();
}

// Not while the form is being filled: the boxes are ticked one by one from the mask, and a mask
// read back from the boxes filled so far would lose the settings of the others.
void frmDefForm::chkType_Click(Integer /*Index*/) {
  if (Loading) return;
  Integer mask = 0;
  for (Integer k = 0; k <= 3; ++k) {
    if (chkType(k).Value() == vbChecked) mask = static_cast<Integer>(mask | (1 << k));
  }
  LibTypeMask = mask;
  MarkChanged();
}

// One default range through the frequency-range dialog: Return stores what it shows into this
// family's pair, which the plots made after take; Esc (or its close box) leaves the pair as it
// was. Neither touches the plot's sweep or its slots.
void frmDefForm::EditRange(RangeFamily family, Single& start, Single& stop, bool sixDecades) {
  frmFreqRangeForm& range = frmFreqRange();
  const Integer i = std::clamp<Integer>(CInt(Log10(start) - 1), 0, 9);
  Integer j = std::clamp<Integer>(CInt(Log10(stop) - 2), 0, 9);
  LoadingOn();
  if (sixDecades && PtsPerDecade == 100 && j > i + 5) {
    j = static_cast<Integer>(i + 5);
    MsgBox("Had to lower Stop Frequency for 100 pts/decade.", vbOKOnly);
  }
  // The family's range, with every choice it allows, whatever the last opening left.
  range.ShowRange(i, j);
  LoadingOff();
  range.StoreInto(family);
  {
    HelpPairKept kept(frmGraph().mnuIndex);
    HelpID = range.HelpContextID();
    SetHelpItem(frmGraph().mnuIndex, "&Help on Freq Range");
    range.Show(vbModal);
  }
  range.StoreInto(std::nullopt);
  if (!range.Returned()) return;
  Integer lo = -1, hi = -1;
  for (Integer k = 0; k <= 9 && (lo < 0 || hi < 0); ++k) {
    if (lo < 0 && range.LowF(k).Value()) lo = k;
    if (hi < 0 && range.HiF(k).Value()) hi = k;
  }
  start = Pow10(static_cast<Single>(lo + 1));
  stop = Pow10(static_cast<Single>(hi + 2));
  MarkChanged();
}

// The "High" button edits the pair used below 1000 pF and the "Low" button the other, as the
// buttons were designed.
void frmDefForm::cmdC0G_HiF_Click() {
  EditRange(RangeFamily::C0GLow, FstartC0GLo, FstopC0GLo, false);
}
void frmDefForm::cmdC0G_LoF_Click() {
  EditRange(RangeFamily::C0GHigh, FstartC0GHi, FstopC0GHi, false);
}
void frmDefForm::cmdCerm_Click() { EditRange(RangeFamily::Ceramic, FstartCer, FstopCer, true); }
void frmDefForm::cmdFilm_Click() { EditRange(RangeFamily::Film, FstartFilm, FstopFilm, true); }
void frmDefForm::cmdTant_Click() { EditRange(RangeFamily::Tantalum, FstartTa, FstopTa, true); }

void frmDefForm::cmdGrid_Click() {
  frmGridForm& grid = frmGrid();
  grid.ShowMask(GridMask);
  {
    HelpPairKept kept(frmGraph().mnuIndex);
    HelpID = grid.HelpContextID();
    SetHelpItem(frmGraph().mnuIndex, "&Help on Grid");
    grid.Show(vbModal);
  }
  MarkChanged();
}

// The ripple frequencies are kept for the run; they do not count as a change to save.
void frmDefForm::cmdRipple_Click() {
  frmPlotsForm& plots = frmPlots();
  plots.cmdCont.SetCaption("&Return to Defaults");
  ShowRippleFreqList();
  plots.Show(vbModal);
  PrintRippleTable();
}

// Saves the defaults; when the file cannot be written (a full disk) says so and keeps the window
// up with the changes still marked, so the user can free room and save again. The old file is
// kept whole then.
bool frmDefForm::SavedDefaults() {
  try {
    SaveDefaults();
    return true;
  } catch (const Error& error) {
    MsgBox("The defaults were not saved.\r\n" + error.Description(), vbOKOnly | vbExclamation,
           "Defaults not saved");
    return false;
  }
}

void frmDefForm::cmdSave_Click() {
  if (SavedDefaults()) Hide();
}

// Changes stay in effect for the rest of the run whether or not they are saved.
void frmDefForm::cmdQuit_Click() {
  if (cmdSave.Visible() &&
      MsgBox("You have made selections that activated the [Save Changes] command.\r\n"
             "Do you wish to save these selections as [Default] choices?",
             vbYesNo, "Default Form detected changes") == vbYes &&
      !SavedDefaults()) {
    return;
  }
  Hide();
}

void frmDefForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyEscape) Hide();
}

frmDefForm& frmDef() { return TheForm<frmDefForm>(); }

}  // namespace lunor
