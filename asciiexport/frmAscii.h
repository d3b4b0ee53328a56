#pragma once
// The curve-export window: the controls through which the export settings are chosen, as the
// defaults form and the graph window reach them. The save command and the remaining settings
// handling are still to come.
#include <string>

#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmAsciiForm : public vb::Form {
public:
  frmAsciiForm();

  // Frames holding the option groups (an option is exclusive within its frame).
  vb::Frame fmeMult{this, "fmeMult"};
  vb::Frame fmeFreq{this, "fmeFreq"};
  vb::Frame fmeFileType{this, "fmeFileType"};
  vb::Frame fmeDelimit{this, "fmeDelimit"};

  vb::ControlArray<vb::OptionButton> optMult{this, "optMult"};   // save modes 0..4
  vb::ControlArray<vb::CheckBox> chkHeader{this, "chkHeader"};   // header lines 0..5
  vb::ControlArray<vb::OptionButton> optFrq{this, "optFrq"};     // steps per decade 0..4
  vb::CheckBox ckSR{this, "ckSR", &fmeFreq};
  vb::ControlArray<vb::CheckBox> optEl{this, "optEl"};           // elements 0..15
  vb::ControlArray<vb::OptionButton> optType{this, "optType"};   // file types 0..3
  vb::ControlArray<vb::OptionButton> optDelim{this, "optDelim"}; // delimiters 0..4
  vb::TextBox txtChar{this, "txtChar", &fmeDelimit};
  vb::TextBox txtLen{this, "txtLen", &fmeDelimit};
  vb::TextBox txtName{this, "txtName"};
  vb::DirListBox dirDir{this, "dirDir"};

  // Calculated points left out between two exported ones, from the chosen steps button.
  vb::Integer FreqSkip = 0;

private:
  void optFrq_Click(vb::Integer Index);

public:
  // ---- Field formatters and the Touchstone data rows (asciiexport/frmAscii_Rows.cpp). Every
  // writer writes to the open file number 1, without a line end unless it writes whole rows.

  // The value in "0.0000E+00" form right-aligned in 12 characters.
  void PrintSameSpace(const vb::Single& value);
  // The value's general text fitted into AsciiFieldLen characters (the fixed field).
  void PrintSpace(const vb::Single& value);
  // The fixed field as text; a value that needs the exponent pattern gets a "+" in front.
  std::string SngSpace(const vb::Single& value);
  // n blanks.
  void PrintNullSpace(vb::Integer n);
  // The text padded or cut on the right to AsciiFieldLen characters; PrintStr writes it.
  std::string SetSpace(const std::string& text);
  void PrintStr(const std::string& text);
  // LineBuf, the value's general text and FieldDelim.
  std::string AddDel(const vb::Single& value);
  // One blank, then AsciiDelim unless FieldCounter (advanced by one) has reached ColumnCount.
  void PrintNullDelim();
  // Phase of R + jX, -90..90 degrees (radians); +-90 or 0 when R is not above 0.
  vb::Single PhaseDeg(const vb::Single& R, const vb::Single& X);
  vb::Single PhaseRad(const vb::Single& R, const vb::Single& X);
  // The rows of the .s2p file (frequency; S11, S21, S12 = S21, S22 = S11 in dB and degrees)
  // and of the .z1p file (frequency, |Z|, angle), one per point 0..LastPt, of the selected
  // slot PcSel (the slot the file's header describes); Pc is left at that slot.
  void DataS_Parm();
  void DataTouchstone();

  // Row-building state of the export: the separator of delimited files, the row being built
  // in the parallel-column layouts, the number of ticked elements, the column counter of
  // PrintNullDelim.
  std::string FieldDelim;
  std::string LineBuf;
  vb::Long ColumnCount = 0;
  vb::Integer FieldCounter = 0;
};

frmAsciiForm& frmAscii();

}  // namespace lunor
