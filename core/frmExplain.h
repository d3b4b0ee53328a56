#pragma once
// The information window: a rich-text document with one button. The main window's document
// items and the graph's notes show it; as designed it is the graph's RMS-current warning, whose
// check box keeps the warning away for the rest of the session.
#include "platform/forms/Forms.h"

namespace lunor {

class frmExplainForm : public vb::Form {
public:
  frmExplainForm();

  vb::RichTextBox rtbText{this, "rtbText"};
  vb::CheckBox chkDoNot{this, "chkDoNot"};
  vb::CommandButton cmdButton{this, "cmdButton"};
  vb::Label lblRevision{this, "lblRevision"};
  vb::Label lblLunor{this, "lblLunor"};

private:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;
  void Form_Resize() override;
  void chkDoNot_Click();
  void cmdButton_Click();
};

frmExplainForm& frmExplain();

}  // namespace lunor
