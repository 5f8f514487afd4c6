// The driver's message pump: what a modeless dialog's message loop does.
#include "dialog/dialog_state.h"
#include "platform/dialog.h"
#include "platform/ui_driver.h"

namespace ppdui::ui {

int PumpMessages() {
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ++count;
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root && platform::dialog::IsDialog(root) && IsDialogMessageW(root, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return count;
}

}  // namespace ppdui::ui
