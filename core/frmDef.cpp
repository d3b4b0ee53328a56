#include "core/frmDef.h"

#include "asciiexport/frmAscii.h"

using namespace vb;

namespace lunor {

namespace {

void Button(CommandButton& button, const std::string& caption, const std::string& tip,
            Single left, Single top, Single width) {
  button.SetCaption(caption);
  button.SetToolTipText(tip);
  button.Move(left, top, width, 420);
}

void Check(CheckBox& box, const std::string& caption, const std::string& tip, Single left,
           Single top, Single width) {
  box.SetCaption(caption);
  box.SetToolTipText(tip);
  box.Move(left, top, width, 300);
}

// The tool tip the grid button and, as designed, the ripple, netlist and pulse buttons share.
const char* const kGridTip = "Change the default grid line conditions.";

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
  Check(chkShunt, "S-Param Shunt Mode", "S-Parameters to be generated in series mode as default.",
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
  for (Integer k = 0; k <= 3; ++k) {
    Check(chkType.Add(k), typeCaptions[k], typeTips[k], 240 + 1140 * k, 6060, 1140);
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
  Button(cmdFilm, "&Film", "Change the start/stop frequency points for the high value C0Gs.",
         120, 1740, 4560);
  Button(cmdTant, "&Tantalum/Aluminum", "Change the start/stop points for all tantalum capacitors.",
         120, 2220, 4560);

  Button(cmdGrid, "&Grid Line Defaults", kGridTip, 5160, 3300, 4800);
  Button(cmdAscii, "&ASCII Data File Defaults",
         "Change the default headers, information and file make-up of the data saves.", 5160,
         3780, 4800);
  Button(cmdRipple, "Ripple &Current Defaults", kGridTip, 5160, 4260, 4800);
  Button(cmdRip, "&Ripple Currents at Set Frequencies", kGridTip, 5160, 4740, 4800);
  Button(cmdNetList, "&NetList File Defaults", kGridTip, 5160, 5220, 4800);
  Button(cmdPulseTime, "&Pulse Width Default", kGridTip, 5160, 5700, 4800);

  Button(cmdSave, "Sa&ve Changes", "Save changes and return to program.", 5280, 6420, 2160);
  Button(cmdQuit, "&Quit Defaults", "Return to Program - do not save changes.", 7800, 6420, 2160);
  shpSave.Move(5220, 6360, 2280, 540);
  shpSave.SetBorderColor(0x0000FF);
  shpSave.SetBorderWidth(2);
  cmdSave.SetVisible(false);
  shpSave.SetVisible(false);

  cmdAscii.Click = [] { frmAscii().EditDefaults(); };
}

frmDefForm& frmDef() { return TheForm<frmDefForm>(); }

}  // namespace lunor
