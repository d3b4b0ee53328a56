#pragma once
// The curve-export window "Ascii File Save": how the graph's curves are written to a text file
// (save mode for several plotted slots, header lines, frequency density, elements, file type,
// separator or field width, name and folder), the save command that writes the file or files,
// and the field formatters and row writers that the Touchstone writers share.
//
// The window exists once and is only hidden. The graph's "&Export Ascii" shows it modeless to
// save a file; the defaults form shows it modal, without its name box, as the editor of the
// stored export settings (EditDefaults). The Touchstone writers use it unseen.
//
// Units: asciiexport/frmAscii.cpp (controls, settings handling, the defaults hand-off),
// frmAscii_Save.cpp (OK, PrintAscii, header and column-title lines), frmAscii_Rows.cpp (field
// formatters, element values, one-slot blocks, Touchstone rows), frmAscii_Columns.cpp (the
// parallel-column blocks).
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmAsciiForm : public vb::Form {
public:
  frmAsciiForm();

  // ---- Controls, as the window lays them out
  vb::Frame fmeMult{this, "fmeMult"};
  vb::ControlArray<vb::OptionButton> optMult{this, "optMult"};  // save modes 0..4
  vb::Frame fmeHeaders{this, "fmeHeaders"};
  vb::ControlArray<vb::CheckBox> chkHeader{this, "chkHeader"};  // header lines 0..5
  vb::Frame fmeFreq{this, "fmeFreq"};
  vb::ControlArray<vb::OptionButton> optFrq{this, "optFrq"};  // 100, 50, 25, 20, 10 per decade
  vb::CheckBox ckSR{this, "ckSR", &fmeFreq};
  vb::Frame Frame1{this, "Frame1"};
  vb::ControlArray<vb::CheckBox> optEl{this, "optEl"};  // elements 0..15
  vb::Frame fmeFileType{this, "fmeFileType"};
  vb::ControlArray<vb::OptionButton> optType{this, "optType"};  // .TXT .PRN .DAT .ASC
  vb::Frame fmeDelimit{this, "fmeDelimit"};
  vb::ControlArray<vb::OptionButton> optDelim{this, "optDelim"};  // comma, tab, other, fixed
  vb::Label lblChar{this, "lblChar", &fmeDelimit};
  vb::TextBox txtChar{this, "txtChar", &fmeDelimit};
  vb::Label lblLen{this, "lblLen", &fmeDelimit};
  vb::TextBox txtLen{this, "txtLen", &fmeDelimit};
  vb::Label lblName{this, "lblName"};
  vb::TextBox txtName{this, "txtName"};
  vb::Label lblDrive{this, "lblDrive"};
  vb::DriveListBox dirDrive{this, "dirDrive"};
  vb::Label lblDir{this, "lblDir"};
  vb::DirListBox dirDir{this, "dirDir"};
  vb::Label lblPath{this, "lblPath"};
  vb::TextBox txtPath{this, "txtPath"};
  vb::CommandButton cmdOk{this, "cmdOk"};
  vb::CommandButton AsciiCancel{this, "AsciiCancel"};
  vb::Label lblRevision{this, "lblRevision"};
  vb::Label lblLunor{this, "lblLunor"};

  // ---- Form-level state
  // The extension with its point (".PRN"): the file-type option's, or one typed with the name.
  std::string FileExt;
  // Calculated points left out between two exported ones, from the chosen density's caption.
  vb::Integer FreqSkip = 0;
  // The separator of delimited files: ",", a tab, or the whole text typed for "Other".
  std::string FieldDelim;
  // The file name without extension, upper-cased.
  std::string BaseName;
  // False while "Fixed Field" is chosen.
  vb::Boolean DelimitedMode = vb::True;
  // The number of ticked element boxes.
  vb::Long ColumnCount = 0;
  // The row being built in the parallel-column layouts.
  std::string LineBuf;
  // The column counter of PrintNullDelim.
  vb::Integer FieldCounter = 0;

  // ---- Settings
  // Loads the stored export settings (AsciiDefaults) into the controls.
  void ReadyForm();
  // Element captions for the frequency plots (and AsciiDelim from the separator option), or
  // for the pulse-response plots.
  void SetFreqList();
  void SetTimeList();
  // Offers the densities the computed grid allows (FillStepsPerDecadeList) and chooses the
  // stored one again when the grid offers it; the stored density stays either way.
  void OfferDensities();
  // The defaults form's hand-off: ReadyForm, the window modal without its name box, then OK
  // stores the controls into AsciiDefaults and Cancel restores what was stored before.
  void EditDefaults();
  // Stores the controls into AsciiDefaults (the read-back after the defaults editor's OK).
  void ReadBackDefaults();

  // ---- Lines of the export file (file number 1, open for output)
  // Up to four lines: version, part type(s), ambient temperature(s), DC bias(es).
  void PrintHeaders();
  // The column-title line, delimited or in fixed fields.
  void PrintHeaders_Delimited();
  void PrintHeaders_Spaced();
  // One slot (Pc) as one block: "<DATA>" line, rows, "<END>".
  void DataDelim();
  void DataSpace();
  // Every slot in one block, columns grouped by slot or by element.
  void DataDelim_ColumnsByPc();
  void DataDelim_ColumnsByElem();
  void DataSpace_ColumnsByPc();
  void DataSpace_ColumnsByElem();

  // ---- Field formatters (asciiexport/frmAscii_Rows.cpp). Every writer writes to the open file
  // number 1, without a line end unless it writes whole rows.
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
  // The value, when finite; otherwise the row is refused (a run-time error naming the part).
  static vb::Single FiniteValue(vb::Single value);
  // One blank, then AsciiDelim unless FieldCounter (advanced by one) has reached ColumnCount.
  void PrintNullDelim();
  // Phase of R + jX, -90..90 degrees (radians); +-90 or 0 when R is not above 0.
  static vb::Single PhaseDeg(const vb::Single& R, const vb::Single& X);
  vb::Single PhaseRad(const vb::Single& R, const vb::Single& X);
  // The rows of the .s2p file (frequency; S11, S21, S12 = S21, S22 = S11 in dB and degrees)
  // and of the .z1p file (frequency, |Z|, angle), one per point 0..LastPt, of the selected
  // slot PcSel (the slot the file's header describes); Pc is left at that slot.
  void DataS_Parm();
  // The Touchstone rows read the curves alone, none of the window's settings: a request writes
  // them without building the window.
  static void DataTouchstone();

  // ---- What the writers share (asciiexport/frmAscii_Rows.cpp)
  // The element boxes that give columns, in column order: the ticked boxes 0..15 (boxes 0 and
  // 1 only in a pulse-response plot), each of the pairs 3/4 and 7/8 once (the first of the pair
  // when both are ticked). Rows and titles both follow it.
  std::vector<vb::Integer> ElementColumns(bool timePlot) const;
  // The values of element box `box` for slot p at frequency point f: one (two for the
  // S-parameter boxes); std::nullopt for an empty field.
  std::vector<std::optional<vb::Single>> ElementValues(vb::Integer box, vb::Integer p,
                                                       vb::Integer f);
  // The time of row t of the pulse-response rows, and element box 0 or 1 of slot p in it.
  vb::Single TimeAt(vb::Integer t) const;
  std::optional<vb::Single> TimeValue(vb::Integer box, vb::Integer p, vb::Integer t) const;
  // Whether the graph shows a pulse-response plot ("Dv", "Dc"): time rows instead of frequency
  // rows.
  static bool TimePlotShown();
  // The slots the parallel-column layouts write: 0 (while the combined impedance is on) or 1
  // up to PieceCount.
  vb::Integer FirstSlot() const;
  // Whether the "<DATA>...<END> Delimiters" box is ticked.
  bool MarkersTicked() const;
  // In a batch run: the separator and the element boxes of the batch request, and the
  // self-resonance row on.
  void BatchPreset();

  // ---- Event handlers
  void optMult_Click(vb::Integer Index);
  void optEl_Click(vb::Integer Index);
  void optFrq_Click(vb::Integer Index);
  void optType_Click(vb::Integer Index);
  void optDelim_Click(vb::Integer Index);
  void ckSR_Click();
  void txtChar_Change();
  void txtLen_Change();
  void txtName_KeyPress(vb::Integer& KeyAscii);
  void txtPath_KeyPress(vb::Integer& KeyAscii);
  void dirDrive_Change();
  void dirDir_Change();
  void dirDir_Click();
  void AsciiCancel_Click();
  void cmdOk_Click();

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;

private:
  // The folder "File Path" shows, which the save uses: the folder chosen in the folder list, or
  // one typed into the box, to which the folder list then moves. A folder that does not exist,
  // or a file in its place, is refused with a message, the keyboard back in the box (nullopt).
  std::optional<std::string> FolderOfPathBox();
  // Writes the file or files of the chosen save mode; false (after telling the user) when a
  // file could not be written.
  bool PrintAscii();
  // The full names the save writes: one, or one per slot ("-n") in the one-file-per-slot mode.
  std::vector<std::string> TargetFiles() const;
  std::string TargetFile(std::optional<vb::Integer> slot) const;
  // The title line's titles after the first, by layout.
  std::vector<std::string> ColumnTitles(bool delimited) const;
  // A field-length text the window takes: a whole number of 7 to 32767 characters.
  static std::optional<vb::Integer> FieldLength(const std::string& text);
  // Refuses a typed field length that cannot hold a field: a message, and the box shows the
  // length in use when it was entered again. True when the text is the stored length or one it
  // takes.
  bool CheckFieldLength();
  // The field length in use when the length box was last entered (or the window filled).
  vb::Integer lengthOnEntry_ = 11;
  // The delimited file's one-slot rows and block.
  void WriteDelimRow(vb::Integer f);
  void WriteDelimSelfResonanceRow(vb::Integer f);
  void WriteSpaceRow(vb::Integer f);
  void WriteSpaceSelfResonanceRow();
  // S11 and S21 (dB, degrees) of a pure resistance R, without touching a shown curve point.
  void SelfResonanceSParams(vb::Single R, vb::Single out[4]) const;
  // The parallel-column block: grouped by slot or by element, delimited or fixed.
  void WriteColumnBlock(bool byElement, bool delimited);
  void AddField(const std::optional<vb::Single>& value, bool delimited);

  // Set by Cancel (and the close box): the defaults editor then keeps what was stored.
  bool cancelled_ = false;
};

frmAsciiForm& frmAscii();

}  // namespace lunor
