#include "graph/frmFreqRange.h"

#include "core/SpiceMain.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The default range that slot Pc's family keeps; the ceramic ranges are also the current sweep.
struct FamilyRange {
  Single& start;
  Single& stop;
  bool ceramic;
};

FamilyRange RangeOfSlot() {
  if (Like(PN(Pc), "[JW]*")) return {FstartTa, FstopTa, false};
  if (CapType(Pc) == "F") return {FstartFilm, FstopFilm, false};
  if (DielCode(Pc) == "P" || DielCode(Pc) == "G") {
    if (CapPF(Pc) <= 1000) return {FstartC0GLo, FstopC0GLo, true};
    return {FstartC0GHi, FstopC0GHi, true};
  }
  return {FstartCer, FstopCer, true};
}

// The first selected option of an array, 0 when none is.
Integer FirstSelected(const ControlArray<OptionButton>& options) {
  for (const OptionButton& option : options) {
    if (option.Value()) return option.Index();
  }
  return 0;
}

}  // namespace

frmFreqRangeForm::frmFreqRangeForm() : Form("frmFreqRange") {
  SetCaption("Frequency Range Selector");
  SetClientSize(4800, 4560);
  SetStartUpPosition(2);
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
  for (Integer k = 0; k <= 9; ++k) {
    OptionButton& low = LowF.Add(k, &Frame1);
    low.SetCaption(lowCaptions[k]);
    low.Move(240, 300 + 300 * k, 1680, 270);
    OptionButton& high = HiF.Add(k, &Frame2);
    high.SetCaption(highCaptions[k]);
    high.Move(240, 300 + 300 * k, 1680, 270);
  }
  Label1.SetCaption("You may select another frequency for Start and Stop frequencies of the "
                    "scan.  Click on your selection(s), then click on Quit.");
  Label1.SetWordWrap(true);
  Label1.Move(120, 3720, 3000, 720);
  cmdReturn.SetCaption("&Return");
  cmdReturn.SetToolTipText("Return to LUNOR Spice plots.");
  cmdReturn.Move(3240, 3840, 1440, 420);

  cmdReturn.Click = [this] { cmdReturn_Click(); };
}

void frmFreqRangeForm::cmdReturn_Click() {
  FamilyRange range = RangeOfSlot();
  range.stop = Pow10(static_cast<Single>(FirstSelected(HiF) + 2));
  if (range.ceramic) Fstop = range.stop;
  range.start = Pow10(static_cast<Single>(FirstSelected(LowF) + 1));
  if (range.ceramic) Fstart = range.start;
  Hide();
}

void frmFreqRangeForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyEscape) Hide();
}

frmFreqRangeForm& frmFreqRange() { return TheForm<frmFreqRangeForm>(); }

}  // namespace lunor
