// The secure print password dialog.
#include "sheets/device_options/secure_password_dialog.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/device_options/job_spooling_rules.h"

using namespace core;

namespace sheets {
namespace {

// Serves both as the typing limit of the edit box and as the base for the size of the buffer it is
// read into.
constexpr int kPasswordDigits = 4;

// Reads the typed password into a local buffer that is wiped after use.
bool TakePassword(HWND dialog, SHORT& password) {
    // Starts as zeros, so a failed read leaves empty text, which ParsePassword refuses as shorter
    // than four characters.
    WCHAR typed[kPasswordDigits + 2] = {};
    GetDlgItemTextW(dialog, ids::kSecurePasswordEdit, typed, kPasswordDigits + 2);
    const bool ok = spooling::ParsePassword(typed, password);
    std::fill(std::begin(typed), std::end(typed), WCHAR{0});
    return ok;
}

INT_PTR CALLBACK SecurePasswordProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            const auto* context = reinterpret_cast<const UiContext*>(lParam);
            HWND box = GetDlgItem(dialog, ids::kSecurePasswordEdit);
            // The limit holds for typing only, not for text set by the program; PasswordText gives
            // four digits or nothing, so the text set below fits it.
            SendMessageW(box, EM_LIMITTEXT, kPasswordDigits, 0);
            // A stored kNoPassword shows as an empty box, and a stored 42 as four characters,
            // "0042".
            if (context)
                SetWindowTextW(box,
                               spooling::PasswordText(context->settings.priv.jobPassword).c_str());
            PlaceDialog(dialog);
            return TRUE;
        }
        case WM_COMMAND: {
            auto* context = reinterpret_cast<UiContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
            if (LOWORD(wParam) == IDOK) {
                SHORT password = spooling::kNoPassword;
                // Refused text keeps the dialog open: after the message the box is emptied and
                // gets the focus, ready for a new try.
                if (!TakePassword(dialog, password)) {
                    const std::u16string text = basics::LoadResourceText(ids::IDS_PASSWORD_DIGITS);
                    const std::u16string caption =
                        basics::LoadResourceText(ids::IDS_PASSWORD_CAPTION);
                    MessageBoxW(dialog, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
                    SetDlgItemTextW(dialog, ids::kSecurePasswordEdit, u"");
                    SetFocus(GetDlgItem(dialog, ids::kSecurePasswordEdit));
                    return TRUE;
                }
                // The only place that writes the settings, after the text has passed, so "0042" is
                // kept here as the number 42.
                if (context) context->settings.priv.jobPassword = password;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        }
    }
    return FALSE;
}

}  // namespace

// The context's address travels as the dialog's lParam and is kept in DWLP_USER, so the context
// must live until the dialog has closed.
INT_PTR ShowSecurePasswordDialog(HWND owner, UiContext& context) {
    return ShowModuleDialog(owner, context, ids::IDD_SECURE_PRINT_PASSWORD, SecurePasswordProc,
                            reinterpret_cast<LPARAM>(&context));
}

}  // namespace sheets
