/*
 * Builds a window whose choices, part numbers and dimensions are all literals set in the
 * constructor; no data file is read and no handler looks at what is selected. Loading the form
 * adds the two pictures. Control then waits for a button or key, and each way out handled here
 * ends in ReturnToChooser, with the notice shown first on the button path and skipped on Escape.
 */
#include "selection/frmFilmLead.h"

#include <initializer_list>
#include <string>

#include "platform/host/Host.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

// The pictures stored with the window, in the program folder's Dwg folder.
const char* const kOutlinePicture = "FilmLead Outline.JPG";
const char* const kPhotoPicture = "FilmLead.JPG";

// Adds one option button per caption to an array inside its frame: a column from `top` in
// steps of `step`; `chosen` is selected.
void AddOptions(ControlArray<OptionButton>& options, Frame& frame,
                std::initializer_list<const char*> captions, Single top, Single step,
                Integer chosen) {
  // The index follows the caption order, so `chosen` and the later per-index changes depend on
  // that order.
  Integer i = 0;
  for (const char* caption : captions) {
    OptionButton& option = options.Add(i, &frame);
    option.SetCaption(caption);
    // Positions count from the frame's corner: with top 240 and step 225, the tenth style sits at
    // 240 + 225 * 9 = 2265.
    option.Move(120, top + step * i, 2100, 255);
    if (i == chosen) option.SetValue(true);
    ++i;
  }
}

}  // namespace

frmFilmLeadForm::frmFilmLeadForm() : Form("frmFilmLead") {
  SetCaption("Power/Leaded Film Capacitors");
  // Lets Form_KeyDown see keys while a control has the focus.
  SetKeyPreview(true);
  SetClientSize(9540, 7380);

  fmeStyle.SetCaption(" Style ");
  fmeStyle.Move(150, 135, 2370, 2535);
  AddOptions(optSty, fmeStyle,
             {"C6UI", "C6UV", "C6UL", "C6RV", "C6RL", "C6R", "C6N", "C6Y", "C6K", "C6Z"}, 240,
             225, 1);
  // Greys out C6R to C6Z; the preselected index 1, C6UV, stays enabled.
  for (Integer i = 5; i <= 9; ++i) optSty(i).SetEnabled(false);

  // The voltage frame carries the same caption as the style frame.
  fmeVolt.SetCaption(" Style ");
  fmeVolt.Move(165, 2955, 2370, 2535);
  AddOptions(optVlt, fmeVolt,
             {"250 V", "400 V", "450 V", "600 V", "700 V", "850 V", "900 V", "1000 V", "1100 V",
              "1200 V", "2000 V", "3000 V"},
             240, 190, 5);

  fmeDiam.SetCaption(" Wire Diam ");
  fmeDiam.Move(210, 5610, 2340, 675);
  // Step 0 puts both buttons on one row at left 120, so the second is moved to 1200 and the widths
  // cut to 1000: the first then ends at 1120, clear of its neighbour.
  AddOptions(optDiam, fmeDiam, {"0.8 mm", "1.2 mm"}, 240, 0, 1);
  optDiam(1).SetLeft(1200);
  optDiam(0).SetWidth(1000);
  optDiam(1).SetWidth(1000);

  fmeLeads.SetCaption(" Leads/Terminals ");
  fmeLeads.Move(210, 6450, 2355, 675);
  AddOptions(optWires, fmeLeads, {"2- Wire", "4- Wire"}, 240, 0, 0);
  optWires(1).SetLeft(1200);
  for (OptionButton& wires : optWires) {
    wires.SetWidth(1000);
    wires.SetToolTipText("Select desired lead count.");
  }

  fmeDim.SetCaption(" Dimensions ");
  fmeDim.Move(2685, 2520, 3465, 4575);
  imgOutline.SetStretch(true);
  imgOutline.Move(105, 225, 3255, 2505);
  txtDim.SetMultiLine(true);
  txtDim.SetLocked(true);
  txtDim.SetText("L = 32 mm\r\nH = 20 mm\r\nB = 10 mm\r\nP = 27.5 mm\r\n");
  txtDim.Move(105, 2850, 3255, 1560);

  lblPN.SetCaption("Part Numbers :");
  lblPN.Move(6315, 210, 3015, 225);
  lstPN.Move(6300, 420, 3060, 3570);
  for (const char* item :
       {"C6UVMB23150_1AK - 0.15 uF", "C6VUMB23220_1BK - 0.22 uF", "C6VUMB23330_1CK - 0.33 uF",
        "C6VUMB23470_1EK - 0.47 uF", "C6VUMB23680_1GK - 0.68 uF", "C6VUMB24100_1FK - 1.0 uF",
        "C6VUMB24200_1HK - 2.0 uF", "C6VUMB24300_1MK - 3.0 uF", "C6VUMB24400_1MK - 4.0 uF",
        "C6VUMB24500_1NK - 5.0 uF"}) {
    lstPN.AddItem(item);
  }
  Image1.SetStretch(true);
  Image1.Move(2670, 165, 4320, 2880);

  cmdQuit.SetCaption("&Quit");
  cmdQuit.Move(7650, 5940, 1485, 480);
  // The handlers capture this window by pointer, so it must stay at the same address while the
  // buttons can fire.
  cmdQuit.Click = [this] { cmdQuit_Click(); };
  cmdCont.SetCaption("&Continue");
  cmdCont.Move(7665, 6525, 1485, 480);
  cmdCont.Click = [this] { cmdCont_Click(); };

  // The choices down the left, then the list and the buttons on the right; the dimensions only
  // show.
  txtDim.SetTabStop(false);
  std::vector<Control*> order;
  for (auto* options : {&optSty, &optVlt, &optDiam, &optWires}) {
    for (OptionButton& option : *options) order.push_back(&option);
  }
  order.insert(order.end(), {&lblPN, &lstPN, &cmdQuit, &cmdCont});
  SetTabOrder(order);
}

void frmFilmLeadForm::Form_Load() {
  ShowDwgPicture(imgOutline, kOutlinePicture);
  ShowDwgPicture(Image1, kPhotoPicture);
}

void frmFilmLeadForm::cmdCont_Click() {
  MsgBox("Program is not ready to run the leaded film at this time.", vbOKOnly,
         "Returning to Choose Capacitor");
  ReturnToChooser(*this);
}

// Shares the Continue path, so a change there also alters Quit and Ctrl+X.
void frmFilmLeadForm::cmdQuit_Click() { cmdCont_Click(); }

void frmFilmLeadForm::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  // The mask test ignores other modifiers, so Ctrl+Shift+X matches too. Setting the button's value
  // acts as a click and runs cmdQuit_Click.
  if ((Shift & vbCtrlMask) != 0 && KeyCode == vbKeyX) {
    cmdQuit.SetValue(true);
  } else if (KeyCode == vbKeyEscape) {
    ReturnToChooser(*this);
  }
}

frmFilmLeadForm& frmFilmLead() { return TheForm<frmFilmLeadForm>(); }

}  // namespace lunor
