#pragma once
// The frequency-range dialog: start options of 10 Hz .. 10 GHz and stop options of
// 100 Hz .. 100 GHz in decades. A click stores the sweep's start or stop at once; at 100 points
// per decade a sweep may span at most six decades (the dialog offers to correct the other end).
// Its return button stores the chosen pair as the default range of a family: the one of slot
// Pc's part, or the one the defaults form asks for (which leaves the slots alone).
#include <optional>

#include "platform/forms/Forms.h"

namespace lunor {

// The five default ranges.
enum class RangeFamily { Tantalum, Film, C0GLow, C0GHigh, Ceramic };

class frmFreqRangeForm : public vb::Form {
public:
  frmFreqRangeForm();

  vb::Frame Frame1{this, "Frame1"};
  vb::ControlArray<vb::OptionButton> LowF{this, "LowF"};  // start 10^(k+1) Hz
  vb::Frame Frame2{this, "Frame2"};
  vb::ControlArray<vb::OptionButton> HiF{this, "HiF"};    // stop 10^(k+2) Hz
  vb::Label Label1{this, "Label1"};
  vb::CommandButton cmdReturn{this, "cmdReturn"};

  void LowF_Click(vb::Integer Index);
  void HiF_Click(vb::Integer Index);
  void cmdReturn_Click();

  // Opens on a range: start option `start` and stop option `stop` selected without running
  // their handlers, and every choice that range allows enabled, whatever an earlier opening
  // left: every start (one at or above the stop takes the stop up with it) and every stop above
  // the start.
  void ShowRange(vb::Integer start, vb::Integer stop);

  // The family whose range the return button stores, instead of slot Pc's, until the dialog
  // is hidden; none: slot Pc's.
  void StoreInto(std::optional<RangeFamily> family) { family_ = family; }

  // Whether the dialog last shown was left by its return button (not Esc or its close box).
  bool Returned() const { return returned_; }

private:
  void Form_KeyPress(vb::Integer& KeyAscii) override;

  std::optional<RangeFamily> family_;
  bool returned_ = false;
};

frmFreqRangeForm& frmFreqRange();

// The range family of slot Pc's part.
RangeFamily RangeFamilyOfSlot();

}  // namespace lunor
