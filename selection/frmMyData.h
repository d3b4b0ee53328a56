#pragma once
// The stored-parts viewer "My Stored Part Types - Read Only - Select desired part": lists the
// parts kept in MyData.Dat, shows the chosen one's values in fifteen boxes and copies them into
// slot Pc. Nothing in the program opens it or writes MyData.Dat.
#include "core/DataRecords.h"
#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmMyDataForm : public vb::Form {
public:
  frmMyDataForm();

  vb::Label Label1{this, "Label1"};
  vb::ComboBox cmbPN{this, "cmbPN"};
  vb::ControlArray<vb::Label> lblBox{this, "lblBox"};      // 0..14
  vb::ControlArray<vb::TextBox> txtBox{this, "txtBox"};    // 0..14
  vb::Label lblAlTa{this, "lblAlTa"};
  vb::Label Label2{this, "Label2"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  vb::CommandButton cmdCont{this, "cmdCont"};

  // The record shown (the window's record buffer).
  MyDataRecord Record;

  // Shows Record in the boxes and copies it into slot Pc.
  void ShowMyDataRecord();

  // ---- Event handlers
  void cmbPN_Click();
  void cmbPN_DblClick();
  void cmdQuit_Click();

protected:
  void Form_Load() override;

private:
  // Reads record (chosen entry + 1) of MyData.Dat into Record; false when it cannot.
  bool ReadChosenRecord();
};

// The stored-parts viewer, created (hidden) and loaded on first use.
frmMyDataForm& frmMyData();

}  // namespace lunor
