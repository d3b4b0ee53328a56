#pragma once
// The multiple-plot dialog: one modal dialog of eleven rows (a check box and a text box each)
// that serves adding and removing plots, the piece multiples and the ripple frequency list, and
// owns the two routines that fill the graph's legend list. This first shell holds the controls
// and the legend routines; the set-ups and the handlers are still to come.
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

  // Refills the graph's legend lstMult with the labels of slots 0..PieceCount (slot 0 the
  // heading of the multi-plot mode, or "Combined") and selects PcSel.
  void AddListing();
  // Refills the legend with the ripple frequencies 1..10 up to the first 0 and selects RipSel.
  void FreqListing();

private:
  void Form_Load() override;
};

frmPlotsForm& frmPlots();

}  // namespace lunor
