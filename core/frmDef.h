#pragma once
// The defaults form: the stored settings of the program (frequency ranges, points per decade,
// grid lines, export defaults, ripple frequencies, start-up preselection, S-parameter mode,
// warnings, part-number conversion, printing, model-library types). The main window's Review
// Defaults fills it from the settings and shows it modally. Each simple setting applies its
// change at once and marks the form changed (Save shows); Save writes the defaults file, Quit
// offers to, Esc leaves without asking. The range buttons edit a family's default range in the
// frequency-range dialog, the grid button the grid lines, the export button the curve-export
// defaults and the ripple button the ripple frequencies.
#include "graph/frmFreqRange.h"
#include "platform/forms/Forms.h"

namespace lunor {

class frmDefForm : public vb::Form {
public:
  frmDefForm();

  vb::ListBox lstPtsDecade{this, "lstPtsDecade"};  // "100", "50", "25", "20", "10"
  vb::Label lblPtsDecade{this, "lblPtsDecade"};
  vb::ComboBox cmbChoose{this, "cmbChoose"};
  vb::ComboBox cmbZ{this, "cmbZ"};
  vb::Label lblZ{this, "lblZ"};
  vb::CheckBox chkSeries{this, "chkSeries"};
  vb::CheckBox chkShunt{this, "chkShunt"};
  vb::CheckBox chkQov{this, "chkQov"};
  vb::CheckBox chkKeep{this, "chkKeep"};
  vb::Label Label1{this, "Label1"};
  vb::CheckBox ckPlotHorz{this, "ckPlotHorz"};
  vb::Label Label2{this, "Label2"};
  vb::ControlArray<vb::CheckBox> chkType{this, "chkType"};  // 0..3: bits 1, 2, 4, 8
  vb::Frame Frame1{this, "Frame1"};
  vb::CommandButton cmdC0G_HiF{this, "cmdC0G_HiF", &Frame1};
  vb::CommandButton cmdC0G_LoF{this, "cmdC0G_LoF", &Frame1};
  vb::CommandButton cmdCerm{this, "cmdCerm", &Frame1};
  vb::CommandButton cmdFilm{this, "cmdFilm", &Frame1};
  vb::CommandButton cmdTant{this, "cmdTant", &Frame1};
  vb::CommandButton cmdGrid{this, "cmdGrid"};
  vb::CommandButton cmdAscii{this, "cmdAscii"};
  vb::CommandButton cmdRipple{this, "cmdRipple"};
  vb::CommandButton cmdRip{this, "cmdRip"};
  vb::CommandButton cmdNetList{this, "cmdNetList"};
  vb::CommandButton cmdPulseTime{this, "cmdPulseTime"};
  vb::CommandButton cmdSave{this, "cmdSave"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  vb::Shape shpSave{this, "shpSave"};  // the change marker framing cmdSave

  // ---- Event handlers
  void lstPtsDecade_Click();
  void cmbChoose_Click();
  void cmbZ_Change();
  void cmbZ_GotFocus();
  void cmbZ_LostFocus();
  void chkSeries_Click();
  void chkShunt_Click();
  void chkQov_Click();
  void chkKeep_Click();
  void ckPlotHorz_Click();
  void chkType_Click(vb::Integer Index);
  void cmdC0G_HiF_Click();
  void cmdC0G_LoF_Click();
  void cmdCerm_Click();
  void cmdFilm_Click();
  void cmdTant_Click();
  void cmdGrid_Click();
  void cmdRipple_Click();
  void cmdSave_Click();
  void cmdQuit_Click();

protected:
  void Form_KeyPress(vb::Integer& KeyAscii) override;

private:
  // Save shows, framed by its marker: something was changed.
  void MarkChanged();
  void EditRange(RangeFamily family, vb::Single& start, vb::Single& stop, bool sixDecades);
  // SaveDefaults; false, after telling the user, when the file could not be written.
  bool SavedDefaults();
  vb::Single z0OnEntry_ = 50;  // the reference impedance when the person entered its box
};

frmDefForm& frmDef();

}  // namespace lunor
