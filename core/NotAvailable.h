#pragma once
// Commands whose feature is not part of the program yet say so plainly instead of doing nothing.
// One routine for all of them: a command drops its call when its feature arrives.
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

// Tells the user that `what` is not available yet: a message box, or a line on standard error
// in a command-line or batch run.
void NotAvailableYet(const std::string& what);

// A menu item without a handler of its own says, under its caption at the time, that it is not
// available yet. An item that has a handler keeps it.
void NotAvailableYet(vb::Menu& item);

// Every command item of the form's menus (an item without items of its own, not a separator)
// that has no handler says so.
void MenuItemsNotAvailableYet(vb::Form& form);

}  // namespace lunor
