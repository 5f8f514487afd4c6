#include "sheets/common/page_help.h"

#include "platform/dialog.h"
#include "platform/shell.h"

namespace sheets {

namespace {

// Set on a window while the help it opened may be showing.
constexpr WCHAR kHelpOpenedProperty[] = u"PageHelpOpened";

void Remember(HWND window, BOOL opened) {
    if (opened) SetPropW(window, kHelpOpenedProperty, reinterpret_cast<HANDLE>(1));
}

}  // namespace

void OpenPageHelp(HWND window, const core::UiContext& context, ULONG_PTR topic) {
    if (!context.helpFile) return;
    Remember(window, WinHelpW(window, context.helpFile, HELP_CONTEXT, topic));
}

void OpenPagePopup(HWND window, const core::UiContext& context, ULONG_PTR topic) {
    if (!context.helpFile) return;
    Remember(window, WinHelpW(window, context.helpFile, HELP_CONTEXTPOPUP, topic));
}

void ShowPopupHelp(HWND window, const core::UiContext& context, UINT message, WPARAM wParam,
                   LPARAM lParam, const DWORD* helpIds) {
    if (!context.helpFile) return;
    const auto table = reinterpret_cast<ULONG_PTR>(helpIds);
    if (message == WM_HELP) {
        if (!lParam) return;
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        Remember(window, WinHelpW(static_cast<HWND>(info->hItemHandle), context.helpFile,
                                  HELP_WM_HELP, table));
    } else if (message == WM_CONTEXTMENU) {
        Remember(window, WinHelpW(reinterpret_cast<HWND>(wParam), context.helpFile,
                                  HELP_CONTEXTMENU, table));
    }
}

void QuitPageHelp(HWND window, const core::UiContext& context) {
    if (!RemovePropW(window, kHelpOpenedProperty)) return;
    if (context.helpFile) WinHelpW(window, context.helpFile, HELP_QUIT, 0);
}

}  // namespace sheets
