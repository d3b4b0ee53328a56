#include "core/ContextIDs.h"

#include "core/SpiceMain_Varaibles.h"
#include "platform/files/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/host/Host.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

std::string g_helpFile;

// A settings value can hold no line break, so this never comes back as a stored value.
constexpr const char* kNotFound = "\n";

const char* const kUnavailable = "System Information Is Unavailable At This Time";

// The tool's path: the first of the two values that names it.
bool FindSysInfo(std::string& path) {
  if (GetKeyValue(kLocalMachineRoot, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
    return true;
  }
  std::string folder;
  if (GetKeyValue(kLocalMachineRoot, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                  folder)) {
    path = folder + "\\MSINFO32.EXE";
    return FileExists(path);
  }
  return false;
}

}  // namespace

void InitHelp(Long hWnd) {
  HelpWnd = hWnd;
  std::string folder = Trim(App::Path());
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  g_helpFile = folder + "Lunor_Sp.HLP";
}

std::string ProgramHelpFile() { return g_helpFile.empty() ? App::HelpFile() : g_helpFile; }

void QuitHelp() { host().Help(ProgramHelpFile(), HELP_QUIT, 0); }

void ShowHelpTopic(Long contextId) { host().Help(ProgramHelpFile(), HELP_CONTEXT, contextId); }

void ShowHelpContents() { host().Help(ProgramHelpFile(), HELP_CONTENTS, 0); }

void SetHelpItem(Menu& item, const std::string& caption) {
  item.SetCaption(caption);
  item.SetHelpContextID(HelpID);
}

HelpPairKept::HelpPairKept(Menu& item) : item_(item), caption_(item.Caption()), id_(HelpID) {}

HelpPairKept::~HelpPairKept() {
  HelpID = id_;
  item_.SetCaption(caption_);
  item_.SetHelpContextID(id_);
}

void HelpItemLoan::Lend(const std::string& caption, Long id) {
  // Lent again while lent (the export window's save), the item still gives back its own.
  if (!lent_ || item_.Caption() != lentCaption_) {
    ownCaption_ = item_.Caption();
    ownId_ = HelpID;
    lent_ = true;
  }
  lentCaption_ = caption;
  HelpID = id;
  SetHelpItem(item_, caption);
}

void HelpItemLoan::GiveBack() {
  if (!lent_) return;
  lent_ = false;
  // The calculation of the window's curves takes the graph's id into HelpID and leaves the
  // item: the caption tells whether the item still names the window it was lent to.
  if (item_.Caption() != lentCaption_) return;
  HelpID = ownId_;
  item_.SetCaption(ownCaption_);
  item_.SetHelpContextID(ownId_);
}

Boolean GetKeyValue(Long /*keyRoot*/, const std::string& keyName, const std::string& valueName,
                    std::string& value) {
  std::string found = GetSetting(keyName, valueName, kNotFound);
  if (found == kNotFound) {
    value.clear();
    return False;
  }
  value = found;
  return True;
}

void StartSysInfo() {
  try {
    std::string path;
    if (FindSysInfo(path) && host().StartProgram(path, {})) return;
  } catch (const Error&) {
    // Any failure of the look-up tells the user the same.
  }
  MsgBox(kUnavailable, vbOKOnly);
}

}  // namespace lunor
