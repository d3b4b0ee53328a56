#include "core/frmExplain.h"

#include "core/SpiceMain.h"

#include <algorithm>

using namespace vb;

namespace lunor {

frmExplainForm::frmExplainForm() : Form("frmExplain") {
  SetCaption("AC Current and AC Voltage Graph");
  SetClientSize(8400, 6300);
  SetStartUpPosition(2);
  SetKeyPreview(true);

  rtbText.Move(120, 120, 8000, 5100);
  rtbText.SetLocked(true);
  chkDoNot.Move(120, 5400, 4800, 300);
  chkDoNot.SetCaption("Do not show this screen again, during this session.");
  chkDoNot.SetToolTipText(
      "This warning can be removed from appearing during this session of the program.");
  cmdButton.Move(6600, 5340, 1560, 420);
  cmdButton.SetCaption("Hide Screen");
  cmdButton.SetToolTipText("Proceed to Current/Voltage plot.");
  lblRevision.Move(120, 5820, 2400, 300);
  lblRevision.SetToolTipText("Program revision.");
  lblLunor.Move(2640, 5820, 3600, 300);

  chkDoNot.Click = [this] { chkDoNot_Click(); };
  cmdButton.Click = [this] { cmdButton_Click(); };
}

void frmExplainForm::Form_Load() {
  lblRevision.SetCaption(VersionText);
  lblLunor.SetCaption(CompanyText);
}

// The text fills the window above a band that holds the check box, the button and the two
// labels; the band follows the bottom edge and the button the right edge, so the button never
// covers the text or its scroll bar. At the design size everything stands where it was drawn.
void frmExplainForm::Form_Resize() {
  const Single client = ScaleWidth();
  const Single bottom = ScaleHeight();
  const Single width = client >= 5900 ? client - 400 : 5500;
  const Single height = bottom >= 4500 ? bottom - 1200 : 3300;
  rtbText.Move(rtbText.Left(), rtbText.Top(), width, height);
  const Single band = rtbText.Top() + height;
  chkDoNot.SetTop(band + 180);
  cmdButton.Move(std::max<Single>(client - 1800, 3900), band + 120);
  lblRevision.SetTop(band + 600);
  lblLunor.SetTop(band + 600);
}

void frmExplainForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyEscape) Hide();
}

void frmExplainForm::chkDoNot_Click() {
  // The box stays ticked; untick-by-click ticks it again, and that nested click does the rest.
  if (chkDoNot.Value() != vbChecked) {
    chkDoNot.SetValue(vbChecked);
    return;
  }
  ShowRmsWarn = ShowRmsWarn != False ? False : True;
  Hide();
}

void frmExplainForm::cmdButton_Click() { Hide(); }

frmExplainForm& frmExplain() { return TheForm<frmExplainForm>(); }

}  // namespace lunor
