#pragma once
// The chooser "Choose Type": the user picks the capacitor family here. Each family button loads
// that family's tables on first use, hides the chooser and opens the family's selection window.
// It also takes typed part numbers, opens the batch window, quits, and sets the interval of the
// update check.
#include <string>

#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmCapTypeForm : public vb::Form {
public:
  frmCapTypeForm();

  // The decoration behind the family pictures: made first, so it lies under them.
  vb::Image imgBox{this, "imgBox"};
  vb::CommandButton cmdTant{this, "cmdTant"};
  vb::CommandButton cmdCerm{this, "cmdCerm"};
  vb::CommandButton cmdFilm{this, "cmdFilm"};
  vb::Image imgTant{this, "imgTant"};
  vb::Image imgCerm{this, "imgCerm"};
  vb::Image imgFilm{this, "imgFilm"};
  vb::CommandButton cmdTantLeaded{this, "cmdTantLeaded"};
  vb::CommandButton cmdCermLeaded{this, "cmdCermLeaded"};
  vb::CommandButton cmdFilmLeaded{this, "cmdFilmLeaded"};
  vb::Image imgTantLead{this, "imgTantLead"};
  vb::Image imgCermLead{this, "imgCermLead"};
  vb::CommandButton cmdUser{this, "cmdUser"};
  vb::CommandButton cmdModels{this, "cmdModels"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  vb::CheckBox ckUpdates{this, "ckUpdates"};
  vb::Label lblCommanddLine{this, "lblCommanddLine"};
  vb::TextBox txtCommandLine{this, "txtCommandLine"};
  vb::Label Label1{this, "Label1"};
  vb::Label lblVer{this, "lblVer"};
  vb::Label lblLunor{this, "lblLunor"};

  // ---- Public procedures
  // Loads the tantalum/aluminium tables into the tantalum/aluminium window.
  void Initilize_TaSCV();
  // Prepares the film window from its series table.
  void InitilizeFilm();

  // The caption names what the part picked here is for: "For additional plot selection." while
  // it is to fill the plot Add Plot opened, "Choose Type" otherwise. Every showing sets it.
  void CaptionForNextPart();

  // ---- Event handlers
  void cmdTant_Click();
  void cmdCerm_Click();
  void cmdFilm_Click();
  void cmdFilmLeaded_Click();
  void cmdCermLeaded_Click();
  void cmdModels_Click();
  void cmdQuit_Click();
  void imgTant_Click();
  void imgCerm_Click();
  void imgCermLead_Click();
  void ckUpdates_Click();
  void txtCommandLine_KeyPress(vb::Integer& KeyAscii);
  void txtCommandLine_LostFocus();

private:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(vb::Integer& KeyCode, vb::Integer Shift) override;
  void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;
  // The first ceramic press: the style table onto the ceramic window's style buttons. A missing
  // table ends the program.
  void LoadCermStyles();
  // The first showing of the ceramic window: style 1, dielectric 0, voltage 3, and its list.
  void FirstCermSelection();

  // Part numbers the box last refused, kept in it: leaving the box with them unchanged does not
  // refuse them again; Enter does.
  std::string refusedText_;
};

// The chooser, created (hidden) and loaded on first use.
frmCapTypeForm& frmCapType();

// Starts the update client, or tells the user it is not there.
void StartUpdater();

}  // namespace lunor
