// The names of mailbox users and of user settings: which are valid, and the message
// that tells the user the rule.
#pragma once

#include <string>

#include "platform/window.h"

namespace sheets {

// True when `name` is 1 to `maximum` characters long, holds none of
// " * + , / ; < = > ? [ ] | and is not made of spaces and periods alone. A valid name
// loses its leading and trailing spaces and tabs.
bool CheckMailboxName(std::u16string& name, int maximum);

// CheckMailboxName; an invalid name is explained in a message box over `window`.
bool ValidateMailboxName(HWND window, std::u16string& name, int maximum);

// The message box that explains the name rule.
void ShowMailboxNameRule(HWND window, int maximum);

}  // namespace sheets
