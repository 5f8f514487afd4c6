/*
 * Keeps a number with each entry of a drop-down list as item data, so that callers can find,
 * select and read entries by it instead of by position.
 */
#include "sheets/common/combo_items.h"

#include "platform/dialog.h"

namespace sheets {

int AddComboEntry(HWND list, const std::u16string& text, LPARAM data) {
    const auto at = static_cast<int>(
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    // The data goes to the position the list reports, which in a sorted list need not be the end.
    if (at >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    return at;
}

int FindComboData(HWND list, LPARAM data) {
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) return i;
    return -1;
}

int SelectComboData(HWND list, LPARAM data) {
    int at = FindComboData(list, data);
    if (at < 0) at = 0;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    return at;
}

LPARAM SelectedComboData(HWND list, LPARAM fallback) {
    const auto at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (at < 0) return fallback;
    return SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
}

void PostComboChange(HWND list) {
    const auto id = static_cast<WORD>(GetDlgCtrlID(list));
    // CB_SETCURSEL sends no notification itself. A posted one is handled only after the current
    // handler has returned.
    PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

}  // namespace sheets
