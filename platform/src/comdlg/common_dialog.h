// What the three common dialogs share: the last extended error, and running a
// modal dialog described in the dialog text form with a state object of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg.h"
#include "platform/dialog.h"

namespace platform::comdlg {

void SetExtendedError(DWORD code);

// Runs the dialog `source` (text form) modally with `proc`; `state` is given to
// WM_INITDIALOG and kept for the dialog's life (StateOf).
INT_PTR RunDialog(const char* source, HWND owner, DLGPROC proc, void* state);
template <class T>
T* StateOf(HWND dialog) {
    return static_cast<T*>(GetPropW(dialog, u"ppdui.comdlg"));
}
void KeepState(HWND dialog, void* state);

// The text of a dialog item.
std::u16string ItemText(HWND dialog, int id);

}  // namespace platform::comdlg
