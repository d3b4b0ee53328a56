#pragma once
// The graph window: a modeless top-level window captioned "Graph" showing the curves of the
// plotted slots. This is its first shell: it holds the members other modules already drive
// (the help item, the disclaimer button, the legend list, the condition and pulse menu items,
// the notes item and the ripple frequency/current table), with their design-time state.
#include "platform/forms/Forms.h"

namespace lunor {

class frmGraphForm : public vb::Form {
public:
  frmGraphForm();

  // ---- Menus, in menu-bar order; an item's container is its menu.
  vb::Menu mnuPrint{this, "mnuPrint"};
  vb::Menu mnuPrintDvDt{this, "mnuPrintDvDt", &mnuPrint};
  vb::Menu mnuPrintDcDt{this, "mnuPrintDcDt", &mnuPrint};
  vb::Menu mnuPrintDt{this, "mnuPrintDt", &mnuPrint};

  vb::Menu mnuTempAdj{this, "mnuTempAdj"};
  vb::ControlArray<vb::Menu> mnuTempCk{this, "mnuTempCk"};  // 0..3

  vb::Menu mnuCHange{this, "mnuCHange"};
  vb::Menu mnuPlotDvDt{this, "mnuPlotDvDt", &mnuCHange};
  vb::Menu mnuPlotDcDt{this, "mnuPlotDcDt", &mnuCHange};

  vb::Menu mnuBias{this, "mnuBias"};
  vb::ControlArray<vb::Menu> mnuPerc{this, "mnuPerc"};  // 0..4: 95, 75, 50, 25 % rated, 0 VDC
  vb::Menu mnuCustomBias{this, "mnuCustomBias", &mnuBias};

  vb::Menu mnuHelp{this, "mnuHelp"};
  vb::Menu mnuIndex{this, "mnuIndex", &mnuHelp};

  vb::Menu mnuAbout{this, "mnuAbout"};
  vb::Menu mnuBiasNote{this, "mnuBiasNote", &mnuAbout};

  // ---- Window controls
  vb::CommandButton cmdDisclaimer{this, "cmdDisclaimer"};
  vb::ListBox lstMult{this, "lstMult"};

  // ---- Ripple frequency/current table: row r (1..10) uses index r - 1.
  vb::ControlArray<vb::CheckBox> ckFq{this, "ckFq"};
  vb::ControlArray<vb::ComboBox> cmbI{this, "cmbI"};
  vb::ControlArray<vb::TextBox> txtPwr{this, "txtPwr"};
  vb::TextBox txtTotPwr{this, "txtTotPwr"};
  vb::Label lblTolPwr{this, "lblTolPwr"};
  vb::TextBox txtAmb{this, "txtAmb"};
  vb::Label lblAmb{this, "lblAmb"};
  vb::TextBox txtTemp{this, "txtTemp"};
  vb::Label lblTemp{this, "lblTemp"};
  vb::TextBox txtInt{this, "txtInt"};
  vb::Label lblInt{this, "lblInt"};
  vb::Label lblRipOV{this, "lblRipOV"};
};

// The graph window, created (hidden) and loaded on first use.
frmGraphForm& frmGraph();

}  // namespace lunor
