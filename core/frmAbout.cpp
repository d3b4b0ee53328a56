/*
 * Builds the About box in two stages: the constructor lays out the controls and wires the buttons,
 * and Form_Load later fills in the texts and the logo. The program-wide title, version and folder
 * are read only in that second stage, so they must be set before the form loads.
 */
#include "core/frmAbout.h"

#include "core/ContextIDs.h"
#include "core/SpiceMain.h"
#include "platform/files/Paths.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

frmAboutForm::frmAboutForm() : Form("frmAbout") {
  SetClientSize(6600, 4200);
  SetStartUpPosition(2);
  SetHelpContextID(10000);

  // The picture ends at 240 + 1440 = 1680, so the text column starts at 1920; its width of 4440
  // ends it at 6360, keeping the same 240 margin inside the 6600 client width.
  picIcon.Move(240, 240, 1440, 1440);
  lblTitle.Move(1920, 240, 4440, 480);
  lblTitle.SetFontBold(true);
  lblTitle.SetFontSize(11);
  lblVersion.Move(1920, 780, 4440, 300);
  lblDescription.Move(1920, 1140, 4440, 900);
  lblDescription.SetWordWrap(true);
  lblDisclaimer.Move(240, 2400, 4560, 1560);
  lblDisclaimer.SetWordWrap(true);
  lblDisclaimer.SetForeColor(0x000080);
  // An empty bordered label only 30 high serves as a dividing line between the description, which
  // ends at 2040, and the disclaimer at 2400.
  Label1.Move(240, 2160, 6120, 30);
  Label1.SetBorderStyle(1);
  cmdOk.Move(5040, 2520, 1320, 420);
  cmdOk.SetCaption("OK");
  // Being both the default and the cancel button, OK answers Enter as well as Esc, so the form
  // needs no key handler.
  cmdOk.SetDefault(true);
  cmdOk.SetCancel(true);
  cmdSysInfo.Move(5040, 3120, 1320, 420);
  cmdSysInfo.SetCaption("&System Info...");
  picIcon.SetTabStop(false);  // a picture: the keyboard has nothing to do there

  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdSysInfo.Click = [this] { cmdSysInfo_Click(); };
}

void frmAboutForm::Form_Load() {
  SetCaption("About " + App::Title());
  lblTitle.SetCaption("LUNOR Spice Software (Lunor_Sp.Exe)");
  lblVersion.SetCaption(VersionText);
  lblDescription.SetCaption("LUNOR software designed to show behavior of product "
                            "with respect to frequency, ambient temperature, and "
                            "in the case of some ceramics, to DC bias levels.");
  lblDisclaimer.SetCaption("Warning: ...\r\n"
                           "The plots and projections revealed within are "
                           "intended as a guide to typical responses, and are not "
                           "intended to define absolute behavior limits of any capacitors"
                           " of like description.");
  // The two parts are joined without a separator, so AppPath must already end in one.
  const std::string logo = AppPath + LogoPicture;
  // Without the file the picture box stays empty and the form still opens.
  if (FileExists(logo)) picIcon.SetPicture(LoadPicture(logo));
}

void frmAboutForm::cmdOk_Click() { Unload(*this); }

void frmAboutForm::cmdSysInfo_Click() { StartSysInfo(); }

frmAboutForm& frmAbout() { return TheForm<frmAboutForm>(); }

}  // namespace lunor
