// The batch window's condition and frequency boxes: the runs read them as numbers, so each box
// takes only a number of the program's form, as every box of the program does. A box left with
// anything else says what it takes and shows its earlier text again; a number written with
// thousands separators is shown as the runs read it.
#include <string>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "core/ConditionLimits.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

}  // namespace

void frmExcelForm::WireNumberBoxes() {
  txtTemp.GotFocus = [this] { NumberBox_GotFocus(txtTemp); };
  txtTemp.LostFocus = [this] { NumberBox_LostFocus(txtTemp, "temperature"); };
  txtBias.GotFocus = [this] { NumberBox_GotFocus(txtBias); };
  txtBias.LostFocus = [this] { NumberBox_LostFocus(txtBias, "bias"); };
  // The Touchstone list box names the condition its list would be made at, as typed.
  txtTemp.Change = [this] {
    if (ModeTouchstone) ShowTouchstoneListCaption();
  };
  txtBias.Change = [this] {
    if (ModeTouchstone) ShowTouchstoneListCaption();
  };
  txtFq.GotFocus = [this](Integer Index) { NumberBox_GotFocus(txtFq(Index)); };
  txtFq.LostFocus = [this](Integer Index) { NumberBox_LostFocus(txtFq(Index), "frequency"); };
}

void frmExcelForm::NumberBox_GotFocus(TextBox& box) { numberBoxText_ = box.Text(); }

void frmExcelForm::NumberBox_LostFocus(TextBox& box, const std::string& rule) {
  if (Loading) return;
  const std::string text = Trim(box.Text());
  const TypedNumber typed = ReadTypedNumber(text);
  std::string wanted;  // what the box takes, when the text is not that
  std::string title;
  if (rule == "temperature") {
    title = WithoutAccessMarks(lblTemp.Caption());
    // Left empty, a run models every part at kRunDefaultTempC, however Go is reached.
    if (!text.empty() && !typed.Within(kLowestTempC, kHighestTempC)) {
      wanted = "The ambient temperature must be a number " +
               RangeText(kLowestTempC, kHighestTempC, "\xB0" "C") + ", or empty for " +
               CStr(kRunDefaultTempC) + " \xB0" "C.";
    }
  } else if (rule == "bias") {
    title = WithoutAccessMarks(lblBias.Caption());
    if (!text.empty() && !typed.IsNumber()) {
      wanted = "The DC bias must be a number " + AnyNumberRangeText(" V") +
               ", or empty for the default bias.";
    }
  } else {
    title = WithoutAccessMarks(lblFq(box.Index()).Caption());
    // A centre frequency may be left empty or given as 'SRF', as the box's tip says.
    if (!text.empty() && UCase(text) != "SRF" && !typed.Within(0, kLargestTyped)) {
      wanted = "The frequency must be a number " + RangeText(0, kLargestTyped) + ".";
    }
  }
  LoadingOn();
  if (!wanted.empty()) {
    MsgBox(wanted + kCrLf + "[" + text + "] is not taken.", vbOKOnly | vbExclamation, title);
    box.SetText(numberBoxText_);
  } else if (typed.IsNumber() && text.find(',') != std::string::npos) {
    box.SetText(CStr(typed.value));  // the runs read the number without its separators
  }
  LoadingOff();
}

}  // namespace lunor
