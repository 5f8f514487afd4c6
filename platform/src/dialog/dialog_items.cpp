// The dialog-item calls: controls by identifier, their text, numbers and checks.
#include <cwchar>
#include <string>

#include "dialog/dialog_state.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/text.h"

extern "C" {

HWND GetDlgItem(HWND dialog, int id) {
    if (!IsWindow(dialog)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    }
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (static_cast<int>(GetWindowLongPtrW(c, GWLP_ID)) == id ||
            static_cast<WORD>(GetWindowLongPtrW(c, GWLP_ID)) == static_cast<WORD>(id))
            return c;
    return platform::FailWith(ERROR_CONTROL_ID_NOT_FOUND, nullptr);
}

int GetDlgCtrlID(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, 0);
    }
    return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextW(c, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(c, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    std::u16string w = ppdui::ToUtf16(text);
    return SetDlgItemTextW(dialog, id, w.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    WCHAR buf[64];
    HWND c = GetDlgItem(dialog, id);
    if (!c) return 0;
    int n = GetWindowTextW(c, buf, 64);
    int i = 0;
    while (i < n && buf[i] == u' ')
        ++i;
    bool negative = false;
    if (isSigned && i < n && buf[i] == u'-') {
        negative = true;
        ++i;
    }
    unsigned long long v = 0;
    int digits = 0;
    while (i < n && buf[i] >= u'0' && buf[i] <= u'9') {
        v = v * 10 + static_cast<unsigned>(buf[i] - u'0');
        if (v > 0xFFFFFFFFull) return 0;
        ++i;
        ++digits;
    }
    while (i < n && buf[i] == u' ')
        ++i;
    if (!digits || i != n) return 0;
    if (isSigned) {
        if ((!negative && v > 0x7FFFFFFFull) || (negative && v > 0x80000000ull)) return 0;
        if (translated) *translated = TRUE;
        long long s = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
        return static_cast<UINT>(static_cast<int>(s));
    }
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) return FALSE;
    SendMessageW(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    return c ? static_cast<UINT>(SendMessageW(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    bool any = false;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = static_cast<int>(GetWindowLongPtrW(c, GWLP_ID));
        if (id < first || id > last) continue;
        SendMessageW(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        any = true;
    }
    return any ? TRUE : FALSE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessageW(c, msg, wParam, lParam) : 0;
}

}  // extern "C"
