#pragma once
// The main window: the multiple-document frame in which the chooser, the selection windows and
// the batch window open. Its menus review the defaults, show help, the About box and the
// information documents. Closing it ends the program.
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

class frmMIDIForm : public vb::MDIForm {
public:
  frmMIDIForm();

  vb::Menu mnuDefaults{this, "mnuDefaults"};
  vb::Menu mnuRevDef{this, "mnuRevDef", &mnuDefaults};

  vb::Menu mnuHelp{this, "mnuHelp"};
  vb::Menu mnuContext{this, "mnuContext", &mnuHelp};
  vb::Menu mnuAbout{this, "mnuAbout", &mnuHelp};
  vb::Menu mnuHist{this, "mnuHist", &mnuHelp};
  vb::Menu mnuKeyboard{this, "mnuKeyboard", &mnuHelp};
  vb::Menu mnuSep{this, "mnuSep", &mnuHelp};
  // "&Help on " and the active window's name; shows the topic HelpID.
  vb::Menu mnuIndex{this, "mnuIndex", &mnuHelp};

  void mnuRevDef_Click();
  void mnuContext_Click();
  void mnuAbout_Click();
  void mnuHist_Click();
  void mnuKeyboard_Click();
  void mnuIndex_Click();

private:
  void MDIForm_Load() override;
  void MDIForm_Unload(vb::Integer& Cancel) override;
  // Shows a document of the Rtf folder in the information window, modally.
  void ShowDocument(const std::string& caption, const std::string& fileName);
};

frmMIDIForm& frmMIDI();

}  // namespace lunor
