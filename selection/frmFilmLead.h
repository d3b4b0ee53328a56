#pragma once
// The leaded film window "Power/Leaded Film Capacitors": a fixed selection of leaded and power
// film capacitors (styles, voltages, wire diameter, lead count, part numbers, dimensions and
// pictures) that reacts to nothing. Both buttons report that the leaded film is not ready and
// return to the chooser.
#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmFilmLeadForm : public vb::Form {
public:
  frmFilmLeadForm();

  vb::Frame fmeStyle{this, "fmeStyle"};
  vb::ControlArray<vb::OptionButton> optSty{this, "optSty"};  // 0..9
  vb::Frame fmeVolt{this, "fmeVolt"};
  vb::ControlArray<vb::OptionButton> optVlt{this, "optVlt"};  // 0..11
  vb::Frame fmeDiam{this, "fmeDiam"};
  vb::ControlArray<vb::OptionButton> optDiam{this, "optDiam"};  // 0..1
  vb::Frame fmeLeads{this, "fmeLeads"};
  vb::ControlArray<vb::OptionButton> optWires{this, "optWires"};  // 0..1
  vb::Frame fmeDim{this, "fmeDim"};
  vb::Image imgOutline{this, "imgOutline", &fmeDim};
  vb::TextBox txtDim{this, "txtDim", &fmeDim};
  vb::Label lblPN{this, "lblPN"};
  vb::ListBox lstPN{this, "lstPN"};
  vb::Image Image1{this, "Image1"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  vb::CommandButton cmdCont{this, "cmdCont"};

  // ---- Event handlers
  void cmdCont_Click();
  void cmdQuit_Click();

protected:
  void Form_Load() override;
  void Form_KeyDown(vb::Integer& KeyCode, vb::Integer Shift) override;
};

// The leaded film window, created (hidden) and loaded on first use.
frmFilmLeadForm& frmFilmLead();

}  // namespace lunor
