// The shared routines around windows, the printer and flags: the export window's step list, the
// printed legend line, waiting, the quit question and ending the program.
#include "core/Spice_Qov_VB.h"

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain.h"
#include "core/Spice_Qov_VB_Detail.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/canvas/Printer.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

using namespace qov;

void FillStepsPerDecadeList() {
  // Buttons 0..4 offer 100, 50, 25, 20 and 10 exported steps per decade; a button is usable
  // when its step count divides the computed points per decade, and its caption tells how many
  // computed points lie between two exported ones.
  static const Integer kSteps[] = {100, 50, 25, 20, 10};
  auto& form = frmAscii();
  Integer first = -1;
  for (Integer i = 0; i < 5; ++i) {
    const Integer steps = kSteps[i];
    auto& button = form.optFrq(i);
    const bool usable = PtsPerDecade > 0 && PtsPerDecade % steps == 0;
    if (usable) {
      const std::string count = (steps < 100 ? " " : "") + CStr(steps);
      button.SetCaption(count + " Steps/Decade (Skip " + CStr(PtsPerDecade / steps - 1) + ")");
      if (first < 0) first = i;
    }
    button.SetEnabled(usable);
  }
  if (first >= 0) form.optFrq(first).SetValue(true);
}

Single RightTextX(const std::string& text, Single x) { return x - ThePrinter().TextWidth(text); }

void PrintLegendLine(Long colour) {
  Printer& printer = ThePrinter();
  const bool selected = Pc == PcSel;
  printer.SetFontBold(selected);
  printer.SetForeColor(selected ? colour : PlotColors(Pc));
  if (HasBit(MultiPlotMode, kMultiParts)) {
    printer.Print(PN(Pc) + " ", false);
    return;
  }
  if (HasBit(MultiPlotMode, kMultiTemps)) {
    printer.Print("@ " + CStr(TempC(Pc)) + "\xB0" "C" + OverRatingMark(Pc), false);
  } else {
    printer.Print(PrintForm(BiasV(Pc)) + "VDC" + OverRatingMark(Pc), false);
  }
  printer.SetCurrentX(-300);
}

void WaitSeconds(Single secs) {
  double target = static_cast<double>(Timer()) + secs;
  if (target > 86400) {
    while (Timer() >= 2) DoEvents();  // until the clock has passed midnight
    target -= 86400;
  }
  while (Timer() < target) DoEvents();
}

void LoadingOn() { Loading = True; }
void LoadingOff() { Loading = False; }

std::string AppendLog(const std::string& text) { return StatusLog + kCrLf + text; }

Boolean ConfirmQuit() {
  int answer = MsgBox("You are quitting the LUNOR Spice Program." + kCrLf + "Is this OK?",
                      vbOKCancel, "Quitting LUNOR Spice.");
  return CBool(answer == vbOK);
}

void QuitProgram() {
  host().Help(App::HelpFile(), HELP_QUIT, 0);
  End();
}

}  // namespace lunor
