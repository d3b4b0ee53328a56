#include "asciiexport/frmAscii.h"

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// Adds the elements of a control array in frame `container`, one per caption.
template <class T, std::size_t N>
void AddElements(ControlArray<T>& array, const char* const (&captions)[N],
                 Control* container = nullptr) {
  for (std::size_t i = 0; i < N; ++i) {
    array.Add(static_cast<Integer>(i), container).SetCaption(captions[i]);
  }
}

}  // namespace

frmAsciiForm::frmAsciiForm() : Form("frmAscii") {
  SetCaption("Ascii File Save");
  fmeMult.SetCaption("Multiple Plot Options");
  fmeFreq.SetCaption("Frequency Steps");
  fmeFileType.SetCaption("File Descriptor");
  fmeDelimit.SetCaption("Delimiter");

  static const char* const kSaveModes[] = {
      "Save ALL in one (Sequential Plots)", "Save Mult Files (File-1,File-2...)", "ONLY ....",
      "Save ALL in one (Parallel Columns by Piece) ",
      "Save ALL in one (Parallel Columns by Element)"};
  AddElements(optMult, kSaveModes, &fmeMult);

  static const char* const kHeaders[] = {"LUNOR Spice version", "Chip Style", "Ambient Temp",
                                         "DC Bias voltage", "<DATA>...<END> Delimiters",
                                         "Column Titles"};
  AddElements(chkHeader, kHeaders);

  static const char* const kSteps[] = {"100 Steps / Decade", "50 Steps / Decade",
                                       "25 Steps / Decade", "20 Steps / Decade",
                                       "10 Steps / Decade"};
  AddElements(optFrq, kSteps, &fmeFreq);
  optFrq.Click = [this](Integer Index) { optFrq_Click(Index); };
  ckSR.SetCaption("Include Self-Res Freq");

  static const char* const kElements[] = {
      "Impedance (Z)", "ESR", "Reactance (X)", "Phase (\xB0)", "Phase (Radians)",
      "Capacitance (Measured or 0)", "Capacitance (Real/Actual)", "Inductance (L) or (0)",
      "Inductance (L) or (_)", "Max. Current (ARMS)", "Max. Voltage (VRMS)", "S11(Mag+Phase)",
      "S21(Mag+Phase)", "Susceptance (B)", "Conductance (G)", "Admittance (Y)"};
  AddElements(optEl, kElements);

  static const char* const kTypes[] = {"*.TXT", "*.PRN", "*.DAT", "*.ASC"};
  AddElements(optType, kTypes, &fmeFileType);

  // The defaults form reads the chosen delimiter among five buttons; the fifth has no use yet.
  static const char* const kDelims[] = {"Comma", "Tab", "Other", "Fixed Field", ""};
  AddElements(optDelim, kDelims, &fmeDelimit);
  optDelim(4).SetVisible(false);
}

void frmAsciiForm::optFrq_Click(Integer Index) {
  // The skip count ends the caption: "... (Skip 9)" gives 9, a caption without one gives 0.
  FreqSkip = CInt(LeadingNumber(Right(optFrq(Index).Caption(), 2)));
  AsciiStepOpt = Index;
}

frmAsciiForm& frmAscii() { return TheForm<frmAsciiForm>(); }

}  // namespace lunor
