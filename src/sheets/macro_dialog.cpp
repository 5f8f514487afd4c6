// The macro settings dialog.
#include "sheets/macro_dialog.h"

namespace sheets {

// Not built yet: the dialog is not shown and nothing changes.
INT_PTR ShowMacroDialog(HWND, core::UiContext&) {
    return IDCANCEL;
}

}  // namespace sheets
