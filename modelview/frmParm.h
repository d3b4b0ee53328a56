#pragma once
// The parameter editor ("Change Seed Parameters") of the selected slot's part: fifteen
// parameter boxes laid out per family, the RL network's four boxes with their check box, and the
// RC ladder's stage multipliers. A box that loses the focus applies the edits to the slot and
// marks it as changed against its seed copy; OK applies them, recalculates and redraws. The
// editor also saves the part to the user part files and, in developer mode, to its family's
// seed workbook. ShowParameters (plotting/Spice_Graph_Subs) fills and shows it.
#include <string>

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

  // ---- Rows on and off
  void TurnParmOff(vb::Integer Index);
  // A non-empty caption replaces the row's caption.
  void TurnParmOn(vb::Integer Index, const std::string& Caption);
  void TurnOffRL();
  void TurnOnRL();
  void TurnOffRC_Steps();
  void TurnOnRC_Steps(vb::Integer Slot);

  // Reads every box back into slot PcSel. False when an RL box was refused (its message shown,
  // the box given back its value, the rest of the pass not applied).
  bool ApplyParmEdits();

  // ---- Handlers
  void txtParm_LostFocus(vb::Integer Index);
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

private:
  void SaveCermUserData();
  void SaveTantUserData();
  // The part type for a user record: box 7 in capitals (trimmed for the ceramic record), asked
  // again while longer than 35 characters; "" when the person gave up.
  std::string UserPartType(bool trimmed);

  // The worksheet of the seed workbook open while "Save to ..." is handled.
  vb::xl::Worksheet* SeedSheet_ = nullptr;
};

frmParmForm& frmParm();

}  // namespace lunor
