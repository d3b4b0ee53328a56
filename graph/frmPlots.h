#pragma once
// The multiple-plot dialog: one modal dialog of eleven rows (a check box and a text box each)
// that serves four set-ups, told apart by the caption of its one button cmdCont:
//   - "&Quit": choosing what varies between compared plots (parts, temperatures, bias levels)
//     before a plot is added (AddPlot);
//   - "&Continue": removing plots (DelPlot), and the pieces in parallel of each plotted part
//     (SetPieceMultiples fills and reads it; its rows cannot be unchecked there);
//   - "&Return...": the list of ripple frequencies (ShowRippleFreqList, PrintRippleTable).
// It also owns the two routines that fill the graph's legend list.
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

class frmPlotsForm : public vb::Form {
public:
  frmPlotsForm();

  vb::ControlArray<vb::CheckBox> chkPlot{this, "chkPlot"};  // rows 0..10
  vb::ControlArray<vb::TextBox> Text1{this, "Text1"};       // rows 0..10
  vb::Label lblPlots{this, "lblPlots"};
  vb::Label lblCnt{this, "lblCnt"};
  vb::CommandButton cmdCont{this, "cmdCont"};

  // Adds one plot in the current multi-plot mode, asking for the mode first while there is
  // none: another part through the chooser, or another temperature or bias level of the part.
  void AddPlot();
  // The removal set-up: one checked row per plot; unchecked rows go at "&Continue".
  void DelPlot();
  // Refills the graph's legend lstMult with the labels of slots 0..PieceCount (slot 0 the
  // heading of the multi-plot mode, or "Combined") and selects PcSel.
  void AddListing();
  // Refills the legend with the ripple frequencies 1..10 up to the first 0 and selects RipSel.
  void FreqListing();

  // What the rows are for while the dialog is shown: the multiples set-up keeps every row
  // checked (each row stays its slot's), every other set-up lets them be clicked.
  enum class Use { Other, Multiples };
  void SetUpRows(Use use);
  // The keyboard on the first row a person can reach, as at the dialog's first opening: each
  // opening starts there, wherever the last one left the keyboard (on the button, Space would
  // leave at once).
  void KeyboardToFirstRow();
  // The pieces in parallel a multiples box holds: a whole number 1..32767, else `previous`.
  static vb::Integer PiecesIn(const std::string& text, vb::Integer previous);

  // ---- Event handlers
  void chkPlot_Click(vb::Integer Index);
  void cmdCont_Click();
  void Text1_LostFocus(vb::Integer Index);

private:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;

  // The steps of AddPlot: the mode question, and the entry of a temperature or a bias level
  // (false when the user gave up: nothing is added).
  void AskMultiPlotMode();
  bool EnterTemperature();
  bool EnterBias();
  // The removal (or multiples) result of "&Continue"; false when no plot would be left.
  bool KeepCheckedPlots();
  // One entry of the ripple frequency list at row `row` (5..9).
  void EnterRippleFrequency(vb::Integer row);
  void ClearRippleFrequency(vb::Integer row);

  Use use_ = Use::Other;
};

frmPlotsForm& frmPlots();

// The multiple-plot dialog as the list of ripple frequencies (its callers caption cmdCont and
// show it), and the read-back after it closed: the entries of the rows left checked or grayed
// are kept, the dialog is reset and hidden.
void ShowRippleFreqList();
void PrintRippleTable();

}  // namespace lunor
