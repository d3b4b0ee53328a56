#pragma once
// The start-up window: the program's name and version on a picture, up for five seconds or
// until the user clicks it or presses a key; then the start-up routine runs. With a command line
// it never shows and the start-up routine runs at once.
#include "platform/forms/Forms.h"

namespace lunor {

class frmSplashForm : public vb::Form {
public:
  frmSplashForm();

  vb::Shape Shape1{this, "Shape1"};  // the frame round the window's content
  vb::Image Image2{this, "Image2"};
  vb::Label Label1{this, "Label1"};
  vb::Label lblVersion{this, "lblVersion"};
  vb::Label Label2{this, "Label2"};
  vb::Label lblQov{this, "lblQov"};
  vb::Timer Timer1{this, "Timer1"};

private:
  void Form_Load() override;
  void Form_Click() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;
  void Image2_Click();
  void Timer1_Timer();
  // Closes the splash, stops the timer and starts the program.
  void CloseAndStart();
};

frmSplashForm& frmSplash();

}  // namespace lunor
