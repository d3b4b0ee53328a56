#pragma once
// The frequency-range dialog: start options of 10 Hz .. 10 GHz and stop options of
// 100 Hz .. 100 GHz in decades. Its return button stores the chosen pair as the default range
// of slot Pc's family. The option handlers (the six-decade rule) are still to come.
#include "platform/forms/Forms.h"

namespace lunor {

class frmFreqRangeForm : public vb::Form {
public:
  frmFreqRangeForm();

  vb::Frame Frame1{this, "Frame1"};
  vb::ControlArray<vb::OptionButton> LowF{this, "LowF"};  // start 10^(k+1) Hz
  vb::Frame Frame2{this, "Frame2"};
  vb::ControlArray<vb::OptionButton> HiF{this, "HiF"};    // stop 10^(k+2) Hz
  vb::Label Label1{this, "Label1"};
  vb::CommandButton cmdReturn{this, "cmdReturn"};

  void cmdReturn_Click();

private:
  void Form_KeyPress(vb::Integer& KeyAscii) override;
};

frmFreqRangeForm& frmFreqRange();

}  // namespace lunor
