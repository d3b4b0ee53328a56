#pragma once
// The rich-text message window: the start-up disclaimer (accepted with its first check box) and
// the graph's performance disclaimer, shown modeless under another caption.
#include "platform/forms/Forms.h"

namespace lunor {

class frmMsgForm : public vb::Form {
public:
  // The caption the window carries as the start-up disclaimer.
  static constexpr const char* DisclaimerCaption = "LUNOR_Spice Disclaimer Statement";

  frmMsgForm();

  vb::RichTextBox rtBox{this, "rtBox"};
  vb::ControlArray<vb::CheckBox> chkSelect{this, "chkSelect"};  // 0..3
  vb::CommandButton cmdCont{this, "cmdCont"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};

private:
  void Form_Click() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;
  void chkSelect_Click(vb::Integer Index);
  void cmdCont_Click();
  void cmdQuit_Click();
  bool IsDisclaimer() const { return Caption() == DisclaimerCaption; }
};

frmMsgForm& frmMsg();

}  // namespace lunor
