#include "sheets/common/page_help.h"

#include "platform/dialog.h"
#include "platform/shell.h"

namespace sheets {

namespace {

void Remember(bool* opened, BOOL done) {
    if (opened && done) *opened = true;
}

}  // namespace

void OpenPageHelp(HWND window, const core::UiContext& context, ULONG_PTR topic, bool* opened) {
    if (!context.helpFile) return;
    Remember(opened, WinHelpW(window, context.helpFile, HELP_CONTEXT, topic));
}

void ShowPopupHelp(const core::UiContext& context, UINT message, WPARAM wParam, LPARAM lParam,
                   const DWORD* helpIds, bool* opened) {
    if (!context.helpFile) return;
    const auto table = reinterpret_cast<ULONG_PTR>(helpIds);
    if (message == WM_HELP) {
        if (!lParam) return;
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        Remember(opened, WinHelpW(static_cast<HWND>(info->hItemHandle), context.helpFile,
                                  HELP_WM_HELP, table));
    } else if (message == WM_CONTEXTMENU) {
        Remember(opened, WinHelpW(reinterpret_cast<HWND>(wParam), context.helpFile,
                                  HELP_CONTEXTMENU, table));
    }
}

void QuitPageHelp(HWND window, const core::UiContext& context, bool* opened) {
    if (!opened || !*opened) return;
    if (context.helpFile) WinHelpW(window, context.helpFile, HELP_QUIT, 0);
    *opened = false;
}

}  // namespace sheets
