#pragma once
// The frequency-range dialog: start options of 10 Hz .. 10 GHz and stop options of
// 100 Hz .. 100 GHz in decades. At 100 points per decade a range may span at most six decades
// (the dialog offers to correct the other end). Opened on the plot's sweep, a click stores the
// sweep's start or stop at once and its return button stores the chosen pair as the default
// range of slot Pc's family too. Opened on a family's default range (the defaults form), it
// edits that range alone: the return button stores it, and neither a click nor Esc touches the
// sweep or the slots.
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

  // The family whose default range the dialog edits, instead of the plot's sweep and slot Pc's
  // family, until it is hidden; none: the plot's sweep.
  void StoreInto(std::optional<RangeFamily> family) { family_ = family; }

  // Whether the dialog last shown was left by its return button (not Esc or its close box).
  bool Returned() const { return returned_; }

private:
  void Form_KeyPress(vb::Integer& KeyAscii) override;

  // The range the options show, the start and stop option a declined correction goes back to;
  // on the plot's sweep, Fstart and Fstop follow it.
  void ShowStart(vb::Integer start);
  void ShowStop(vb::Integer stop);

  std::optional<RangeFamily> family_;
  bool returned_ = false;
  vb::Integer shownStart_ = 0, shownStop_ = 0;
};

frmFreqRangeForm& frmFreqRange();

// The range family of slot Pc's part.
RangeFamily RangeFamilyOfSlot();

}  // namespace lunor
