#pragma once
// The About box: the program's title, version, description and disclaimer, and a button that
// starts the system information tool. Its OK button unloads it.
#include "platform/forms/Forms.h"

namespace lunor {

// The picture the About box and the splash show, in the program folder.
inline constexpr const char* LogoPicture = "Dwg/Lunor_Logo.bmp";

class frmAboutForm : public vb::Form {
public:
  frmAboutForm();

  vb::PictureBox picIcon{this, "picIcon"};
  vb::Label lblTitle{this, "lblTitle"};
  vb::Label lblVersion{this, "lblVersion"};
  vb::Label lblDescription{this, "lblDescription"};
  vb::Label lblDisclaimer{this, "lblDisclaimer"};
  vb::Label Label1{this, "Label1"};
  vb::CommandButton cmdOk{this, "cmdOk"};
  vb::CommandButton cmdSysInfo{this, "cmdSysInfo"};

private:
  void Form_Load() override;
  void cmdOk_Click();
  void cmdSysInfo_Click();
};

frmAboutForm& frmAbout();

}  // namespace lunor
