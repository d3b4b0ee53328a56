#pragma once
// The save dialog of a part's model: the conformance (a simulator's netlist, Cadence files, an
// S-parameter or Touchstone file, or the plain element list), the file type, the name, the
// folder and the order of the element lines. The model window fills it and shows it, or in a
// netlist run presses its save at once; the save writes the netlist or element list itself and
// hands the other kinds to their writers.
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

class frmSaveListForm : public vb::Form {
public:
  frmSaveListForm();

  // Conformance options, 0 "Ansoft" .. 11 "None - Default".
  static constexpr vb::Integer kAnsoft = 0, kCadence = 1, kMentor = 2, kSigrity = 3,
                               kSimplis = 4, kNetListEnds = 5, kNetListEnd = 6, kNetListCir = 7,
                               kSParamShunt = 8, kSParamSeries = 9, kTouchstone = 10, kNone = 11;

  vb::Frame fmeConf{this, "fmeConf"};
  vb::ControlArray<vb::OptionButton> optConf{this, "optConf"};
  vb::Frame fmeType{this, "fmeType"};
  vb::ControlArray<vb::OptionButton> optType{this, "optType"};
  vb::CheckBox chkCond{this, "chkCond"};
  vb::Label lblName{this, "lblName"};
  vb::TextBox txtName{this, "txtName"};
  vb::Label Label1{this, "Label1"};
  vb::DriveListBox drvList{this, "drvList"};
  vb::Label Label2{this, "Label2"};
  vb::DirListBox dirList{this, "dirList"};
  vb::Label lblList{this, "lblList"};
  vb::ListBox lstSource{this, "lstSource"};  // the element lines
  vb::ListBox lstList{this, "lstList"};      // their values, parallel
  vb::CommandButton cmdUp{this, "cmdUp"};
  vb::CommandButton cmdDown{this, "cmdDown"};
  vb::CommandButton cmdSave{this, "cmdSave"};  // "&Save List"
  vb::CommandButton cmdQuit{this, "cmdQuit"};  // "&Quit Output"
  vb::TextBox txtOrig{this, "txtOrig"};

  // The file type of the output (".CKT" once loaded).
  std::string SaveFileType;
  // Whether the last "&Save List" wrote its file (a refused name or a declined overwrite does
  // not), for the runs that press it without a person to see why; the file it wrote (or, with
  // KeepExisting, found and kept), with its folder.
  bool LastSaveWritten = false;
  bool LastSaveKept = false;
  std::string LastSavePath;
  // A batch run that does not overwrite: in a netlist run an existing file of the name the save
  // would write is kept (LastSaveKept) instead of written anew.
  bool KeepExisting = false;

  // The selected conformance option (kNone when, unusually, none is).
  vb::Integer SelectedConformance() const;
  void EnableFileTypes(bool enable);
  // The flag, file type and name of the selected conformance.
  void SetConformance();
  // The name in txtName from the selected conformance, the flags and SaveFileType.
  void MakeDefaultName();

  void optConf_Click(vb::Integer Index);
  void optType_Click(vb::Integer Index);
  void chkCond_Click();
  void txtName_KeyPress(vb::Integer& KeyAscii);
  void txtName_LostFocus();
  void drvList_Change();
  void lstList_Click();
  void lstSource_Click();
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdSave_Click();
  void cmdQuit_Click();

protected:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;

private:
  // Both lists select entry i, without their click handlers running.
  void SelectBoth(vb::Integer i);
  // The netlist or element list (the save's last branch).
  void WriteElementList();
  // The Cadence files of the selected slot's part (the batch window writes them).
  void WriteCadence();
  // A Touchstone or S-parameter save through its writer, under the name of txtName.
  void WriteThroughWriter(void (*writer)(), const std::string& extension);
};

frmSaveListForm& frmSaveList();

// The S-parameter mode the dialog's "S-Param/Shunt" and "S-Param/Series" choose: the program-wide
// series/shunt condition, which the graph's curves are calculated in too. A person who changes
// it from the dialog, over the graph, sees the plot there calculated and drawn anew in the mode
// it now has; a run calculates its own part.
void SetSParameterMode(bool series);
// Whether a person works at the graph window on screen (no request or batch run is under way).
bool PersonAtGraph();

}  // namespace lunor
