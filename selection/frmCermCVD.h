#pragma once
// The ceramic selection window "Ceramic Type / Voltage / Capacitance": the user narrows a chip
// capacitor down by style, dielectric and rated voltage, then picks one or more entries of the
// capacitance list, which SetPartNumber turns into plotted slots.
//
// The window does not fill itself: the chooser's "&Ceramic" button reads the style table into
// the style buttons (LoadStyleTable) and makes the first selection. Each style, dielectric or
// voltage click refills the list through LoadCermList (core/SpiceMain.h).
#include <string>

#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmCermCVDForm : public vb::Form {
public:
  frmCermCVDForm();

  // ---- Styles: 64 buttons in nine groups under their headings.
  vb::Frame Frame3{this, "Frame3"};
  vb::ControlArray<vb::OptionButton> CerStyleBut{this, "CerStyleBut"};  // 0..63
  vb::ControlArray<vb::Label> lblGroup{this, "lblGroup"};               // 0..8

  // ---- Dielectrics, with the part-number letter of each beside it.
  static constexpr vb::Integer kLastBody = 6;
  vb::Frame Frame1{this, "Frame1"};
  vb::ControlArray<vb::OptionButton> CermBody{this, "CermBody"};  // 0..6
  vb::ControlArray<vb::Label> lblBod{this, "lblBod"};             // 0..6

  // ---- Rated voltages, with the part-number voltage code of each beside it.
  vb::Frame Frame2{this, "Frame2"};
  vb::ControlArray<vb::OptionButton> CeVolt{this, "CeVolt"};  // 0..20
  vb::ControlArray<vb::Label> lblVlt{this, "lblVlt"};         // 0..20

  vb::ControlArray<vb::Label> Label1{this, "Label1"};  // 0..2
  vb::Label Label2{this, "Label2"};
  vb::ListBox lstCapList{this, "lstCapList"};
  vb::Label Label3{this, "Label3"};
  vb::CheckBox chkKeep{this, "chkKeep"};
  vb::Label lblKeep{this, "lblKeep"};
  vb::TextBox txtLst{this, "txtLst"};
  vb::CommandButton cmdDoneCVD{this, "cmdDoneCVD"};
  vb::CommandButton cmdQuitCVD{this, "cmdQuitCVD"};
  vb::Label lblVer{this, "lblVer"};
  vb::Label lblLunor{this, "lblLunor"};

  // Set by LoadCermList when an interactive list load found nothing (the user has been told);
  // cleared by every list load. SetPartNumber then goes back to the chooser. The ceramic window
  // keeps this state to itself, so another family's failed lookup never reaches it.
  vb::Boolean ListLoadFailed = vb::False;
  // How many times LoadCermList has filled the list: a part number recognised on the window
  // tells by it whether its presses filled the list.
  vb::Long ListLoads = 0;
  // The part number list entry `entry` places: the listed one, with the chosen voltage's code
  // unless the user keeps part numbers as listed.
  std::string EntryPartNumber(vb::Integer entry) const;
  // Highlights one entry for each plotted part, and no other.
  void HighlightPlotted();

  // ---- Public procedures
  // Turns the selected list entries (at most ten) into consecutive slots, then calculates and
  // shows the graph. Batch-window runs take the record from CerRec instead.
  void SetPartNumber();
  // Puts the comma-separated voltage codes on the code labels and resets the slot's style,
  // dielectric letter, masks and voltage; does nothing but clear RatedV(Pc) when the current
  // voltage code is not among them.
  void SetVoltCodeCerm(std::string codes);
  // Enables the style buttons that have data; shows those the style table has captioned.
  void EnableStyle();
  // Enables the dielectric buttons of the style and makes sure an enabled one is selected.
  void EnableBody();
  // Enables the voltage buttons of the style and dielectric and makes sure one is selected.
  void EnableVolt();
  // Presses voltage button `index` from code for a part number, after the style and dielectric
  // presses that began when ListLoads was `loadsBefore`. A button already down raises no click:
  // when the part's style, dielectric and voltage are those the window shows already, no press
  // has filled the list (it may be empty, or hold another slot's list), and the click's work is
  // done here, so the list is the one of the buttons shown.
  void PressVoltageForPart(vb::Integer index, vb::Long loadsBefore);
  // The slot the window works in names the style the window shows, so that the list is that
  // style's.
  void KeyListOnShownStyle();
  // Reads CBV.Dat into CBVList and puts each style on its button (caption, tool tip, shown and
  // enabled); the buttons left over read "Open" and are disabled. False when the file is missing.
  bool LoadStyleTable();

  // ---- Event handlers
  void CerStyleBut_Click(vb::Integer Index);
  void CermBody_Click(vb::Integer Index);
  void CeVolt_Click(vb::Integer Index);
  void chkKeep_Click();
  void cmdDoneCVD_Click();
  void lstCapList_DblClick();
  void cmdQuitCVD_Click();

protected:
  void Form_KeyPress(vb::Integer& KeyAscii) override;
  void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;
  void Form_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y) override;
};

// The ceramic selection window, created (hidden) and loaded on first use.
frmCermCVDForm& frmCermCVD();

}  // namespace lunor
