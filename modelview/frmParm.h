#pragma once
// The parameter editor ("Change Seed Parameters") of one part on the plot: fifteen
// parameter boxes laid out per family, the RL network's four boxes with their check box, and the
// RC ladder's stage multipliers. A box that loses the focus applies the edits to the slot and
// marks it as changed against its seed copy; OK applies them, recalculates and redraws. The
// editor also saves the part to the user part files and, in developer mode, to its family's
// seed workbook. ShowParameters (plotting/Spice_Graph_Subs) fills and shows it.
//
// Only what a person typed changes a value: a box keeps standing for the value the program
// showed in it, at full precision, until its text is typed over. A typed value the model cannot
// take is refused as the box is left, naming the box and what it takes; the box shows the value
// in use again.
//
// The editor belongs to the part it shows (`Slot`), never to whatever the graph selects later:
// every pass reads into that part. While it is open it follows the plot (ParametersFollowPlot):
// when the selection moves, what was typed for its part is taken by that part as OK takes it,
// and the boxes show the selected part; a part that leaves the plot closes it.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/forms/Forms.h"
#include "platform/workbook/Workbook.h"

namespace lunor {

class frmParmForm : public vb::Form {
public:
  frmParmForm();

  vb::ControlArray<vb::TextBox> txtParm{this, "txtParm"};    // 0..14
  vb::ControlArray<vb::Label> lblParm{this, "lblParm"};      // 0..14
  vb::ControlArray<vb::TextBox> txtIntel{this, "txtIntel"};  // 0..3: ESL2, ESL3, RL1, RL2
  vb::ControlArray<vb::Label> lblIntel{this, "lblIntel"};    // 0..3
  vb::CheckBox chkIntel{this, "chkIntel"};
  vb::ControlArray<vb::TextBox> txtMul{this, "txtMul"};      // 0..8, box 0 the rightmost
  vb::Label lblMult{this, "lblMult"};
  vb::CommandButton cmdOk{this, "cmdOk"};
  vb::CommandButton cmdPrint{this, "cmdPrint"};
  vb::CommandButton cmdAdd{this, "cmdAdd"};
  vb::CommandButton cmdExcel{this, "cmdExcel"};

  // The field groups that differ from the seed copy in the latest pass (1 RL values and minimum
  // ESR, 2 box 1, 4 box 2, 8 box 3, 16 box 4, 32 box 5, 64 box 6, 128 box 7, 256 box 8, 512
  // rating of a "C" part, 1024 box 10, 2048 box 11, 4096 box 12, 8192 box 13, 16384 box 14 or
  // the multipliers).
  vb::Long ParmEditBits = 0;

  // The slot of the part the boxes show, set as they are filled; it follows its part when the
  // plots move up or down (SlotsRenumbered) and is -1 once the part has left the plot. (0, the
  // combined curve, is no part: a pass writes nothing there.)
  vb::Integer Slot = 0;

  // ---- Rows on and off
  void TurnParmOff(vb::Integer Index);
  // A non-empty caption replaces the row's caption.
  void TurnParmOn(vb::Integer Index, const std::string& Caption);
  void TurnOffRL();
  void TurnOnRL();
  void TurnOffRC_Steps();
  void TurnOnRC_Steps(vb::Integer Slot);

  // Reads every box a person typed into back into the editor's slot. False when a box was refused (its message shown, the
  // box given back the value in use; after an RL box the rest of the pass is not applied).
  bool ApplyParmEdits();

  // ---- What the boxes hold
  // Writes a box as the program fills it: `text` shows `value`, perhaps with fewer digits than
  // it has. Until a person types over it, the box stands for that value.
  void Fill(vb::TextBox& box, const std::string& text, double value);
  // Parameter box `row` showing `value` in the box's own picture for the slot's family.
  void ShowValue(vb::Integer row, double value);
  // A typed box taken into its field: from now on it stands for `value`, until typed over.
  void Took(const vb::TextBox& box, double value);
  // Whether a person typed into the box since the program last wrote it or took it.
  bool Typed(const vb::TextBox& box) const;
  // The number a box stands for: what a person typed, read as the box reads it, else the value
  // the program showed in it. False (and 0) when typed text is no number.
  bool HeldNumber(const vb::TextBox& box, double& number) const;
  double HeldNumber(const vb::TextBox& box) const;
  // The values of the editor's slot that the curves on the graph were drawn with, taken as the
  // editor opens and after each calculation of its edits: a calculation that fails gives them
  // back.
  void KeepDrawnValues();
  // Gives the slot they were kept for back the values kept; false when none were kept for a
  // plotted slot.
  bool GiveBackDrawnValues();
  // Whether a person typed into a box shown, or an edit was taken into the slot, since its
  // curves were last calculated.
  bool HasEditsNotDrawn() const;
  // The plots moved: the part at slot s now stands at newIndexOf(s), 0 when it has left (the
  // editor's slot is then -1).
  void SlotsRenumbered(const std::function<vb::Integer(vb::Integer)>& newIndexOf);
  // What OK does before the window goes: the edits taken by the editor's part, every part
  // recalculated and the plot drawn anew. False when nothing was calculated: a box was refused
  // (with `stopOnRefusal`; otherwise the boxes taken are calculated all the same), or the
  // calculation failed.
  bool TakeEdits(bool stopOnRefusal);

  // ---- Handlers
  void txtParm_LostFocus(vb::Integer Index);
  // The RL network's and the multipliers' boxes are checked as they are left; the next pass
  // applies them.
  void txtIntel_LostFocus(vb::Integer Index);
  void txtMul_LostFocus(vb::Integer Index);
  void chkIntel_Click();
  void cmdOk_Click();
  void cmdPrint_Click();
  void cmdAdd_Click();
  void cmdExcel_Click();

  // ---- The seed-workbook insertions (the worksheet of the open seed workbook, slot PcSel and
  // the boxes of this window). `message` receives a refusal's text, `notSaved` is set when
  // nothing was written.
  void Read_Insert_CermStd(std::string& message, vb::Integer& startRow, vb::Boolean& notSaved);
  void Read_Insert_CermCDR(std::string& message, vb::Integer& startRow, vb::Boolean& notSaved);
  void Read_Insert_CermStack(std::string& message, vb::Integer& startRow, vb::Boolean& notSaved);
  void Read_Insert_Ta(std::string& message, vb::Integer& startRow, vb::Boolean& notSaved);

protected:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;
  void Form_KeyDown(vb::Integer& KeyCode, vb::Integer Shift) override;

private:
  // What a box takes: a number within lo..hi (with a unit or word after it where `leading`), or
  // exactly one of the characters 3, 5 and 9 (`stages`).
  struct Takes {
    double lo = 0;
    double hi = 0;
    bool leading = false;
    bool stages = false;
    std::string unit;
  };
  Takes WhatBoxTakes(const vb::TextBox& box) const;
  // The box as a person reads it: its caption, or its place.
  std::string BoxName(const vb::TextBox& box) const;
  // A typed box read: true with its number when the box takes it; otherwise the person is told
  // what the box takes, and false.
  bool ReadTyped(const vb::TextBox& box, double& number);
  // A box that starts no pass, checked as it is left: typed text it does not take is told, and
  // the box shows `inUse` again.
  void CheckLeft(vb::TextBox& box, double inUse);
  // The text a value of parameter box `row` shows in.
  std::string InPictureOf(vb::Integer row, double value) const;

  void SaveCermUserData();
  void SaveTantUserData();
  // The part type for a user record: box 7 in capitals (trimmed for the ceramic record), asked
  // again while longer than 35 characters; "" when the person gave up.
  std::string UserPartType(bool trimmed);

  // The worksheet of the seed workbook open while "Save to ..." is handled.
  vb::xl::Worksheet* SeedSheet_ = nullptr;

  struct ShownValue {
    std::string text;
    double value = 0;
  };
  std::unordered_map<const vb::TextBox*, ShownValue> shown_;

  // The values of a slot the editor changes.
  struct EditedValues {
    vb::Integer slot = 0;
    vb::Long modified = 0;  // ParmModMask
    std::string PN;
    vb::Single MinESR = 0, FreqNodeLo = 0, FreqNodeHi = 0, CasePower = 0, ESL = 0, CTT = 0,
               SeriesR = 0, CapPF = 0, RatedV = 0, VoltLimit = 0, LeakR = 0, LeadESR = 0,
               CapV20 = 0, ESL2 = 0, ESL3 = 0, RL1 = 0, RL2 = 0;
    vb::Integer NumRC = 0, MaxTemp = 0;
    vb::Boolean UseRL = 0;
    std::string RCMultList;
    vb::Single RCMult[10] = {};
  };
  EditedValues drawn_;
  // An edit taken into the slot by a pass (or the RL box clicked) since the curves were last
  // calculated with the slot's values.
  bool takenNotDrawn_ = false;
};

frmParmForm& frmParm();

}  // namespace lunor
