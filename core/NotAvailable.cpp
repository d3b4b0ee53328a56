/*
 * Walks a form's menus and gives each item that has neither sub-items nor a click handler a
 * fallback one, which ends in the same text routine that other code can call directly.
 */
#include "core/NotAvailable.h"

#include <algorithm>
#include <iostream>

#include "core/SpiceMain_Varaibles.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

void NotAvailableYet(const std::string& what) {
  const std::string text = what + " is not available yet.";
  if (BatchMode) {
    std::cerr << ToUtf8(text) << std::endl;
    return;
  }
  MsgBox(text, vbOKOnly | vbInformation, "Not available yet");
}

void NotAvailableYet(Menu& item) {
  if (item.Click) return;
  // The item is captured by reference, so its caption is read at the click; the item must
  // therefore outlive the handler.
  item.Click = [&item] {
    NotAvailableYet("\"" + Trim(WithoutAccessMarks(item.Caption())) + "\"");
  };
}

void MenuItemsNotAvailableYet(Form& form) {
  const std::vector<Control*>& controls = form.Controls();
  for (Control* c : controls) {
    if (c->Kind() != ControlKind::Menu || c->Caption() == "-") continue;
    const bool hasItems = std::any_of(controls.begin(), controls.end(), [c](const Control* o) {
      return o->Kind() == ControlKind::Menu && o->Container() == c;
    });
    if (!hasItems) NotAvailableYet(static_cast<Menu&>(*c));
  }
}

}  // namespace lunor
