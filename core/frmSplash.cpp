/*
 * Lays out the splash and leads from it into StartUp. A click on the form or picture, a key press
 * and the timer share CloseAndStart, which ends the splash before the program starts. A command
 * line takes a shorter path, in which Form_Load calls StartUp itself.
 */
#include "core/frmSplash.h"

#include "core/SpiceMain.h"
#include "core/frmAbout.h"
#include "platform/files/Paths.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

void Place(Control& control, Single left, Single top, Single width, Single height) {
  control.Move(left, top, width, height);
}

}  // namespace

frmSplashForm::frmSplashForm() : Form("frmSplash") {
  SetCaption("LUNOR Spice");
  SetBorderStyle(vbBSNone);
  SetStartUpPosition(2);
  SetClientSize(7380, 4500);
  // Lets the form receive a key press whichever control has the focus.
  SetKeyPreview(true);

  Place(Shape1, 60, 60, 7260, 4380);
  Shape1.SetBorderWidth(2);
  Shape1.SetBorderColor(0x800000);
  Place(Image2, 240, 240, 2400, 2400);
  Image2.SetStretch(true);
  Place(Label1, 2880, 480, 4200, 600);
  Label1.SetCaption("LUNOR Spice Software");
  Label1.SetFontName("Arial");
  Label1.SetFontSize(18);
  Label1.SetFontBold(true);
  Label1.SetForeColor(0x800000);
  Place(lblVersion, 2880, 1200, 4200, 360);
  lblVersion.SetFontName("Arial");
  lblVersion.SetFontSize(12);
  Place(Label2, 2880, 1800, 4200, 360);
  Label2.SetCaption("LUNOR Electronics Corp.");
  Label2.SetFontName("Arial");
  Label2.SetFontSize(12);
  Label2.SetFontBold(true);
  Place(lblQov, 240, 3240, 6900, 900);
  lblQov.SetCaption("Capacitor models and SPICE netlists by the LUNOR applications "
                    "engineering group.");
  lblQov.SetWordWrap(true);

  Timer1.SetInterval(5000);
  Timer1.SetEnabled(true);

  Timer1.Tick = [this] { Timer1_Timer(); };
  Image2.Click = [this] { Image2_Click(); };
}

void frmSplashForm::Form_Load() {
  // The text is kept outside the form and so outlives the splash. Numbers 2, 1 and 7 give "Version
  // 2.1.7 ", with a space at the end.
  VersionText = "Version " + CStr(App::Major()) + "." + CStr(App::Minor()) + "." +
                CStr(App::Revision()) + " ";
  lblVersion.SetCaption(VersionText);
  // Start-up has not set AppPath yet.
  const std::string logo = AddBackslash(App::Path()) + LogoPicture;
  // Without the logo file the picture stays empty and start-up goes on.
  if (FileExists(logo)) Image2.SetPicture(LoadPicture(logo));

  if (!App::Command().empty()) {
    Hide();
    // Stopped before StartUp, so that a later tick cannot start the program again from this hidden
    // form.
    Timer1.SetEnabled(false);
    StartUp();
  }
}

// The order matters: the timer stops first so it cannot fire again, and the unload precedes
// StartUp because that loads a new splash.
void frmSplashForm::CloseAndStart() {
  Timer1.SetEnabled(false);
  Unload(*this);
  StartUp();
}

void frmSplashForm::Form_Click() { CloseAndStart(); }

void frmSplashForm::Form_KeyPress(Integer& /*KeyAscii*/) { CloseAndStart(); }

void frmSplashForm::Image2_Click() { CloseAndStart(); }

// Start-up loads a fresh, hidden splash again (giving it its help id); its timer must not start
// the program a second time.
void frmSplashForm::Timer1_Timer() {
  if (!Visible()) {
    Timer1.SetEnabled(false);
    return;
  }
  CloseAndStart();
}

frmSplashForm& frmSplash() { return TheForm<frmSplashForm>(); }

}  // namespace lunor
