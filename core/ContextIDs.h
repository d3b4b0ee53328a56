#pragma once
// The help routines every window uses to show topics of the program's help file, and the
// About box's look-up and start of the system information tool.
//
// Where the system information tool lives is looked up in the settings store: a key path is a
// section of the store and a value name a key in it (vb::GetSetting).
#include <string>

#include "platform/vb/Types.h"

namespace vb {
class Menu;
}

namespace lunor {

// The local-machine root, under which the system information tool is looked up. The settings
// store has one root, so the root only documents where a value came from.
inline constexpr vb::Long kLocalMachineRoot = static_cast<vb::Long>(0x80000002u);

// The window handle passed with every help call (set by InitHelp).
inline vb::Long HelpWnd = 0;

// Keeps the main window's handle and makes the program folder's "Lunor_Sp.HLP" the help file.
void InitHelp(vb::Long hWnd);
// The help file the help calls use: the one InitHelp set, else the program folder's.
std::string ProgramHelpFile();
// Closes the help viewer.
void QuitHelp();
// Shows the topic of a context id.
void ShowHelpTopic(vb::Long contextId);
// Shows the contents and index.
void ShowHelpContents();
// Points a window's "Help on ..." menu item, under the caption given, at the topic in HelpID.
void SetHelpItem(vb::Menu& item, const std::string& caption);

// Remembers a "Help on ..." item's caption and id, and HelpID, while a modal window shows its
// own topic, and puts them back when it closes: help asked for afterwards is that of the
// window that has the keyboard again.
class HelpPairKept {
public:
  explicit HelpPairKept(vb::Menu& item);
  ~HelpPairKept();
  HelpPairKept(const HelpPairKept&) = delete;
  HelpPairKept& operator=(const HelpPairKept&) = delete;

private:
  vb::Menu& item_;
  std::string caption_;
  vb::Long id_;
};

// A window's "Help on ..." item lent to a window opened from it without waiting for it (the
// graph's export window and parameter editor): the item and HelpID name that window, as the
// command that opens it sets them, until the item's own window has the keyboard again;
// GiveBack then puts back what they named before. A pair the item's window sets in the
// meantime (a plot command, the export window's OK) ends the loan: that pair stays.
class HelpItemLoan {
public:
  explicit HelpItemLoan(vb::Menu& item) : item_(item) {}
  HelpItemLoan(const HelpItemLoan&) = delete;
  HelpItemLoan& operator=(const HelpItemLoan&) = delete;

  void Lend(const std::string& caption, vb::Long id);
  void GiveBack();

private:
  vb::Menu& item_;
  bool lent_ = false;
  std::string ownCaption_;
  vb::Long ownId_ = 0;
  std::string lentCaption_;
};

// Reads valueName of the key keyName under keyRoot into value: True when it was found, else
// value becomes "" and the result is False.
vb::Boolean GetKeyValue(vb::Long keyRoot, const std::string& keyName,
                        const std::string& valueName, std::string& value);
// Starts the system information tool from the path the settings store names, or tells the user
// that it is unavailable.
void StartSysInfo();

}  // namespace lunor
