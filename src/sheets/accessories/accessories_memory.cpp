// The Accessories page's memory size: typed into the edit or stepped by the spin.
#include <string>

#include "basics/resource_texts.h"
#include "controls/spin_control.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/accessories/accessories_parts.h"
#include "sheets/accessories/accessories_rules.h"
#include "sheets/common/mark_accessories.h"

using namespace core;

namespace sheets::accessories {
namespace {

// More than the five digits of 65535, so a six-digit entry reaches the range check whole.
constexpr int kMemoryTextChars = 12;

}  // namespace

void ShowMemory(HWND page, const UiContext& c) {
    SetDlgItemInt(page, ids::kMemoryEdit, c.settings.priv.memorySize, FALSE);
    // MemoryEdited takes this flag as the sign of typing. Left set, it would keep a later focus
    // from selecting the whole number.
    SendDlgItemMessageW(page, ids::kMemoryEdit, EM_SETMODIFY, FALSE, 0);
}

void MemorySpun(HWND page, UiContext& c, bool up) {
    c.settings.priv.memorySize = MemoryStep(c.settings.priv.memorySize, up);
    ShowMemory(page, c);
    MarkAccessoriesChanged(c.settings, kMarkMemory);
    ShowChange(page);
}

void MemoryEdited(HWND page, UiContext& c, WORD code) {
    HWND edit = GetDlgItem(page, ids::kMemoryEdit);
    const bool modified = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
    if (code == EN_SETFOCUS && !modified) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return;
    }
    if (code != EN_CHANGE || !modified) return;
    WCHAR text[kMemoryTextChars + 1] = {};
    GetWindowTextW(edit, text, kMemoryTextChars + 1);
    // An emptied edit keeps the stored size and raises no message, so the user can clear it and
    // retype.
    if (!text[0]) return;
    unsigned long value = 0;
    bool number = true;
    // Checking the limit after each digit keeps value from overflowing: 6553 followed by 6 gives
    // 65536 and stops the loop. After a non-digit, value is meaningless but goes unused.
    for (const WCHAR* ch = text; *ch && number; ++ch) {
        number = *ch >= u'0' && *ch <= u'9';
        value = value * 10 + static_cast<unsigned long>(*ch - u'0');
        number = number && value <= 0xFFFF;
    }
    if (!number) {
        // Restores the stored size and clears the modified flag before focus returns, so the
        // EN_SETFOCUS that follows selects the whole number.
        ShowMemory(page, c);
        const std::u16string message = basics::LoadResourceText(ids::IDS_RANGE_MESSAGE);
        const std::u16string caption = basics::LoadResourceText(ids::IDS_WARNING);
        MessageBoxW(page, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        SetFocus(edit);
        return;
    }
    // A typed size is taken as it is; the spin brings it back into its range.
    c.settings.priv.memorySize = static_cast<WORD>(value);
    MarkAccessoriesChanged(c.settings, kMarkMemory);
    ShowChange(page);
}

}  // namespace sheets::accessories
