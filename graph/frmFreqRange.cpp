/*
 * Lets the user pick the start and stop frequency of a plot from two columns of decade options,
 * and keeps the pair as the default range of a capacitor family. Clicks pass through LowF_Click or
 * HiF_Click, which check the span, record the accepted choice and enable or disable options in
 * both columns. With no family_ set, an accepted click also updates Fstart or Fstop at once.
 * Return writes the chosen pair to the family's range, while Esc only hides the form.
 */
#include "graph/frmFreqRange.h"

#include <algorithm>

#include "core/C0GRange.h"
#include "core/SpiceMain.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The default range a family keeps; the ceramic ranges are also the current sweep.
struct FamilyRange {
  // References to the shared range variables, so assigning to a FamilyRange changes the kept
  // default itself.
  Single& start;
  Single& stop;
  bool ceramic;
};

FamilyRange RangeOf(RangeFamily family) {
  switch (family) {
    case RangeFamily::Tantalum: return {FstartTa, FstopTa, false};
    case RangeFamily::Film: return {FstartFilm, FstopFilm, false};
    case RangeFamily::C0GLow: return {FstartC0GLo, FstopC0GLo, true};
    case RangeFamily::C0GHigh: return {FstartC0GHi, FstopC0GHi, true};
    case RangeFamily::Ceramic: break;
  }
  return {FstartCer, FstopCer, true};
}

// The first selected option of an array; `none` when no option is.
Integer FirstSelected(const ControlArray<OptionButton>& options, Integer none) {
  for (const OptionButton& option : options) {
    if (option.Value()) return option.Index();
  }
  return none;
}

// Selects an option without running the option handlers.
void SelectQuietly(OptionButton& option) {
  // The click handlers return at once while Loading is set. The earlier value is put back, not
  // False, so a caller that had already set the flag keeps it.
  const Boolean before = Loading;
  Loading = True;
  option.SetValue(true);
  Loading = before;
}

}  // namespace

// The order of the tests decides: a part number starting with J or W is Tantalum before its type
// is looked at, and whatever matches no test is Ceramic.
RangeFamily RangeFamilyOfSlot() {
  if (Like(PN(Pc), "[JW]*")) return RangeFamily::Tantalum;
  if (CapType(Pc) == "F") return RangeFamily::Film;
  if (SweptOverC0GPair(DielCode(Pc).str(), PN(Pc))) {
    return C0GTakesLowPair(CapPF(Pc)) ? RangeFamily::C0GLow : RangeFamily::C0GHigh;
  }
  return RangeFamily::Ceramic;
}

frmFreqRangeForm::frmFreqRangeForm() : Form("frmFreqRange") {
  SetCaption("Frequency Range Selector");
  SetClientSize(4800, 4560);
  SetStartUpPosition(2);
  // The form sees keys before the focused option does, which Form_KeyPress needs to catch Esc.
  SetKeyPreview(true);
  SetHelpContextID(9220);

  Frame1.SetCaption("Start Frequency");
  Frame1.SetToolTipText("Select where the frequency plot starts.");
  Frame1.Move(120, 120, 2160, 3480);
  Frame2.SetCaption("Stop Frequency");
  Frame2.SetToolTipText("Select where the frequency plot stops.");
  Frame2.Move(2520, 120, 2160, 3480);
  const char* const lowCaptions[] = {"10   Hz",  "100 Hz",    "1     kHz", "10   kHz",
                                     "100 kHz",  "1     MHz", "10   MHz", "100   MHz",
                                     "1 GHz",    "10   GHz"};
  const char* const highCaptions[] = {"100   Hz", "1     kHz", "10   kHz", "100  kHz",
                                      "1   MHz",  "10    MHz", "100  MHz", "1   GHz",
                                      "10   GHz", "100 GHz"};
  // Start option k means 10^(k+1) Hz and stop option k means 10^(k+2) Hz, so options on the same
  // row are one decade apart.
  for (Integer k = 0; k <= 9; ++k) {
    OptionButton& low = LowF.Add(k, &Frame1);
    low.SetCaption(lowCaptions[k]);
    low.Move(240, 300 + 300 * k, 1680, 270);
    OptionButton& high = HiF.Add(k, &Frame2);
    high.SetCaption(highCaptions[k]);
    high.Move(240, 300 + 300 * k, 1680, 270);
  }
  Label1.SetCaption("You may select another frequency for Start and Stop frequencies of the "
                    "scan.  Click on your selection(s), then click on Return.");
  Label1.SetWordWrap(true);
  Label1.Move(120, 3720, 3000, 780);
  cmdReturn.SetCaption("&Return");
  cmdReturn.SetToolTipText("Return to LUNOR Spice plots.");
  cmdReturn.Move(3240, 3840, 1440, 420);

  LowF.Click = [this](Integer Index) { LowF_Click(Index); };
  HiF.Click = [this](Integer Index) { HiF_Click(Index); };
  cmdReturn.Click = [this] { cmdReturn_Click(); };

  // The start frequencies, the stop frequencies, then Return, as the window reads.
  std::vector<Control*> order;
  for (OptionButton& option : LowF) order.push_back(&option);
  for (OptionButton& option : HiF) order.push_back(&option);
  order.push_back(&cmdReturn);
  SetTabOrder(order);
}

void frmFreqRangeForm::HiF_Click(Integer Index) {
  if (Loading) return;
  const Integer j = Index;
  const Integer i = FirstSelected(LowF, 10);
  // The span is j - i + 1 decades: start 2 (1 kHz) to stop 8 (10 GHz) gives 6 > 5, seven decades.
  // With no start selected, i is 10 and the test fails.
  if (j - i > 5 && PtsPerDecade > 50) {
    const int answer = MsgBox(
        "You selected a high frequency point that is more than six decades above the start "
        "frequency.\r\nYou may proceed with a corrected start frequency, or cancel.",
        vbOKCancel, "Too many frequency points.");
    if (answer != vbOK) {
      // The click has already moved the selection, so cancelling goes back to the last accepted
      // stop.
      SelectQuietly(HiF(shownStop_));
      return;
    }
    // Stop 8 (10 GHz) moves the start to 3 (10 kHz), exactly six decades.
    SelectQuietly(LowF(static_cast<Integer>(j - 5)));
    ShowStart(static_cast<Integer>(j - 5));
  }
  ShowStop(j);
  for (Integer k = 0; k <= 9; ++k) {
    if (k >= j) HiF(k).SetEnabled(true);
    // A start equal to j stays allowed, as it lies one decade below the stop.
    if (k >= j + 1) LowF(k).SetEnabled(false);
  }
}

void frmFreqRangeForm::LowF_Click(Integer Index) {
  if (Loading) return;
  const Integer i = Index;
  Integer j = FirstSelected(HiF, 10);
  if (j - i > 5 && PtsPerDecade > 50) {
    const int answer = MsgBox(
        "You selected a start frequency point that is more than six decades below the stop "
        "frequency.\r\nYou may proceed with a corrected stop frequency, or cancel.",
        vbOKCancel, "Too many frequency points.");
    if (answer != vbOK) {
      SelectQuietly(LowF(shownStart_));
      return;
    }
    j = static_cast<Integer>(i + 5);
    SelectQuietly(HiF(j));
    ShowStop(j);
  }
  ShowStart(i);
  // At 100 points per decade with stop 2, starts are enabled only up to 7; those above keep their
  // state.
  const Integer top = PtsPerDecade == 100 ? std::min<Integer>(j + 5, 9) : 9;
  for (Integer k = i; k <= top; ++k) LowF(k).SetEnabled(true);
  for (Integer k = 0; k <= 9; ++k) HiF(k).SetEnabled(k >= i);
  const Integer stop = FirstSelected(HiF, -1);
  // A stop left below the new start moves to the start's own row, one decade above it. The -1 for
  // no selection keeps HiF from being indexed.
  if (stop >= 0 && !HiF(stop).Enabled()) {
    SelectQuietly(HiF(i));
    ShowStop(i);
  }
}

void frmFreqRangeForm::ShowStart(Integer start) {
  shownStart_ = start;
  // With family_ set, only that family's default is being edited, so the plot's sweep stays
  // untouched.
  if (!family_) Fstart = Pow10(static_cast<Single>(start + 1));
}

void frmFreqRangeForm::ShowStop(Integer stop) {
  shownStop_ = stop;
  if (!family_) Fstop = Pow10(static_cast<Single>(stop + 2));
}

void frmFreqRangeForm::ShowRange(Integer start, Integer stop) {
  returned_ = false;
  // Clamping keeps out-of-range indexes off the ten options. The quiet selection asks no span
  // question and leaves Fstart and Fstop alone.
  start = std::clamp<Integer>(start, 0, 9);
  stop = std::clamp<Integer>(stop, 0, 9);
  SelectQuietly(LowF(start));
  SelectQuietly(HiF(stop));
  shownStart_ = start;
  shownStop_ = stop;
  for (Integer k = 0; k <= 9; ++k) {
    LowF(k).SetEnabled(true);
    HiF(k).SetEnabled(k >= start);
  }
}

void frmFreqRangeForm::cmdReturn_Click() {
  const RangeFamily family = family_.value_or(RangeFamilyOfSlot());
  FamilyRange range = RangeOf(family);
  // A family's range edited alone is no sweep of the plot: the plot keeps its own.
  const bool sweep = range.ceramic && !family_;
  // Without a selection the lowest option counts: 100 Hz here, 10 Hz for the start.
  range.stop = Pow10(static_cast<Single>(FirstSelected(HiF, 0) + 2));
  if (sweep) Fstop = range.stop;
  range.start = Pow10(static_cast<Single>(FirstSelected(LowF, 0) + 1));
  if (sweep) Fstart = range.start;
  returned_ = true;
  Hide();
}

void frmFreqRangeForm::Form_KeyPress(Integer& KeyAscii) {
  // returned_ stays false, as ShowRange set it, and the family's range is not written.
  if (KeyAscii == vbKeyEscape) Hide();
}

frmFreqRangeForm& frmFreqRange() { return TheForm<frmFreqRangeForm>(); }

}  // namespace lunor
