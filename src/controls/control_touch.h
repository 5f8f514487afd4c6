// Control touch: a dialog learns which of its controls the user is touching. Each
// subclassed control sends its parent a command when it gets the focus or is hit by
// the pointer, before it handles the message itself.
#pragma once

#include "platform/window.h"

namespace controls {

// The command sent to the parent: wparam this value, lparam the control's window.
constexpr WPARAM kControlTouchCommand = 91;

// Records the standard window procedure of each class that is subclassed ("Button",
// "ComboBox", "Edit", "ListBox", "ScrollBar" and the spin control); the spin
// control's class must be registered first. Forget drops them again.
void RecordStandardProcedures();
void ForgetStandardProcedures();

// Gives every child of `dialog` whose class is one of those the touch-reporting
// procedure; other children are left as they are.
void SubclassDialogControls(HWND dialog);

}  // namespace controls
