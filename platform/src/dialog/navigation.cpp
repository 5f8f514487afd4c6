// Keyboard navigation in dialogs: Tab and arrow-key movement, Enter and Escape, the
// default push button, and access keys ("&x" in a caption; "&&" is a literal '&').
#include <algorithm>

#include "dialog/dialog_state.h"
#include "platform/text.h"

namespace platform::dialog {
namespace {

DWORD Style(HWND h) {
    return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
}

bool Usable(HWND h) {
    return (Style(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

LRESULT Code(HWND h, const MSG* msg = nullptr) {
    return SendMessageW(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

void Collect(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && Usable(c))
            Collect(c, out);
        else
            out.push_back(c);
    }
}

// The access key of a caption: the character after an '&' that is not part of "&&".
WCHAR AccessKey(const std::u16string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

std::u16string Text(HWND h) {
    WCHAR buf[512];
    int n = GetWindowTextW(h, buf, 512);
    return std::u16string(buf, static_cast<std::size_t>(std::max(0, n)));
}

bool IsStaticClass(HWND h) {
    WCHAR cls[16];
    int n = GetClassNameW(h, cls, 16);
    return ppdui::EqualsNoCase(std::u16string_view(cls, static_cast<std::size_t>(std::max(0, n))),
                               u"Static");
}

bool IsPushButton(LRESULT code) {
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// The default push button follows the focus: a focused push button is the default,
// otherwise the dialog's default identifier is.
void UpdateDefault(HWND dialog, HWND focus) {
    DialogState* s = StateOf(dialog);
    HWND want = nullptr;
    if (focus && IsPushButton(Code(focus)))
        want = focus;
    else if (s && s->defaultId)
        want = GetDlgItem(dialog, s->defaultId);
    for (HWND c : DialogControls(dialog)) {
        LRESULT code = Code(c);
        if (c != want && (code & DLGC_DEFPUSHBUTTON))
            SendMessageW(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (c == want && (code & DLGC_UNDEFPUSHBUTTON))
            SendMessageW(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

// The dialog nearest to `control` among its ancestors up to `dialog`.
HWND InnerDialog(HWND dialog, HWND control) {
    for (HWND h = control ? GetParent(control) : nullptr; h && h != dialog; h = GetParent(h))
        if (IsDialog(h)) return h;
    return dialog;
}

// Enter gives the command of the focused push button, else of the default button of
// the focus's own dialog; a nested dialog (a property sheet's page) without a usable
// default asks its parent. The command goes to the button's own dialog.
void PressEnter(HWND dialog) {
    HWND focus = GetFocus();
    HWND button = nullptr;
    int id = IDOK;
    if (focus && IsChild(dialog, focus) && IsPushButton(Code(focus))) {
        button = focus;
        id = static_cast<int>(GetWindowLongPtrW(focus, GWLP_ID));
    } else {
        HWND inner = focus && IsChild(dialog, focus) ? InnerDialog(dialog, focus) : dialog;
        for (HWND d = inner;; d = GetParent(d)) {
            LRESULT def = SendMessageW(d, DM_GETDEFID, 0, 0);
            HWND found = HIWORD(def) == DC_HASDEFID ? GetDlgItem(d, LOWORD(def)) : nullptr;
            if ((found && Usable(found)) || d == dialog || !GetParent(d)) {
                if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
                button = found;
                break;
            }
        }
    }
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    HWND target = button ? GetParent(button) : dialog;
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Finds the control with the access key, starting after the focus; a label or a
// group box passes the focus to the next control that takes it.
bool AccessKeyPressed(HWND dialog, WCHAR key) {
    std::vector<HWND> all = DialogControls(dialog);
    if (all.empty()) return false;
    HWND focus = GetFocus();
    auto start = std::find(all.begin(), all.end(), focus);
    std::size_t from =
        start == all.end() ? all.size() - 1 : static_cast<std::size_t>(start - all.begin());
    WCHAR want = ppdui::FoldCase(key);
    for (std::size_t k = 1; k <= all.size(); ++k) {
        HWND c = all[(from + k) % all.size()];
        if (Style(c) & WS_DISABLED) continue;
        LRESULT code = Code(c);
        bool isStatic = code & DLGC_STATIC;
        if (!(code & DLGC_BUTTON) && !isStatic) continue;
        if (isStatic && (Style(c) & SS_NOPREFIX) && IsStaticClass(c)) continue;
        WCHAR ak = AccessKey(Text(c));
        if (!ak || ppdui::FoldCase(ak) != want) continue;
        if (isStatic) {
            // The next control in order that can take the focus.
            std::size_t i = (from + k) % all.size();
            for (std::size_t j = 1; j < all.size(); ++j) {
                HWND n = all[(i + j) % all.size()];
                if (Usable(n) && (Style(n) & WS_TABSTOP) && !(Code(n) & DLGC_STATIC)) {
                    SetDialogFocus(dialog, n);
                    break;
                }
            }
            return true;
        }
        if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON) {
            // The button's own dialog is told, which for a page inside a property sheet
            // is the page, not the sheet.
            SendMessageW(GetParent(c), WM_COMMAND,
                         MAKEWPARAM(static_cast<int>(GetWindowLongPtrW(c, GWLP_ID)), BN_CLICKED),
                         reinterpret_cast<LPARAM>(c));
        } else {
            SendMessageW(c, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

// Where a control stands in the tab order; a window inside a control (the edit
// field of a combo box) stands where that control does.
std::vector<HWND>::const_iterator Position(const std::vector<HWND>& all, HWND control) {
    for (HWND h = control; h; h = GetParent(h)) {
        auto it = std::find(all.begin(), all.end(), h);
        if (it != all.end()) return it;
        if (!(Style(h) & WS_CHILD)) break;
    }
    return all.end();
}

}  // namespace

std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> out;
    Collect(dialog, out);
    return out;
}

void SetDialogFocus(HWND dialog, HWND control) {
    if (Code(control) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    UpdateDefault(dialog, control);
}

HWND NextTabStop(const std::vector<HWND>& all, HWND control, bool previous) {
    if (all.empty()) return nullptr;
    auto it = Position(all, control);
    std::size_t n = all.size();
    std::size_t at =
        it == all.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(it - all.begin());
    for (std::size_t k = 1; k <= n; ++k) {
        HWND c = all[previous ? (at + n - k) % n : (at + k) % n];
        if (Usable(c) && (Style(c) & WS_TABSTOP)) return c;
    }
    return control;
}

}  // namespace platform::dialog

using namespace platform::dialog;

extern "C" {

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return NextTabStop(DialogControls(dialog), control, previous);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = DialogControls(dialog);
    auto it = Position(all, control);
    if (it == all.end()) return nullptr;
    std::size_t i = static_cast<std::size_t>(it - all.begin());
    std::size_t first = i;
    while (first > 0 && !(Style(all[first]) & WS_GROUP))
        --first;
    std::size_t last = i + 1;
    while (last < all.size() && !(Style(all[last]) & WS_GROUP))
        ++last;
    std::size_t size = last - first;
    for (std::size_t k = 1; k <= size; ++k) {
        std::size_t j =
            previous ? first + (i - first + size - k) % size : first + (i - first + k) % size;
        if (Usable(all[j])) return all[j];
    }
    return control;
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    switch (msg->message) {
        case WM_KEYDOWN: {
            if (DialogState* s = StateOf(dialog); s && s->keys && s->keys(dialog, *msg))
                return TRUE;
            LRESULT code = Code(msg->hwnd, msg);
            if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
            bool shift = GetKeyState(VK_SHIFT) & 0x8000;
            switch (msg->wParam) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) break;
                    if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), shift))
                        SetDialogFocus(dialog, next);
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS) break;
                    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    HWND next = GetNextDlgGroupItem(dialog, GetFocus(), back);
                    if (next && next != GetFocus()) {
                        LRESULT nc = Code(next);
                        if ((nc & DLGC_RADIOBUTTON) &&
                            (Style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                            SendMessageW(next, BM_CLICK, 0, 0);
                        else
                            SetDialogFocus(dialog, next);
                    }
                    return TRUE;
                }
                case VK_RETURN:
                    PressEnter(dialog);
                    return TRUE;
                case VK_ESCAPE: {
                    HWND cancel = GetDlgItem(dialog, IDCANCEL);
                    if (cancel && !IsWindowEnabled(cancel)) {
                        MessageBeep(0);
                        return TRUE;
                    }
                    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(cancel));
                    return TRUE;
                }
            }
            break;
        }
        case WM_CHAR: {
            LRESULT code = Code(msg->hwnd, msg);
            if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
            if (msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 0x1b) return TRUE;
            if (AccessKeyPressed(dialog, static_cast<WCHAR>(msg->wParam))) return TRUE;
            break;
        }
        case WM_SYSCHAR:
            if (AccessKeyPressed(dialog, static_cast<WCHAR>(msg->wParam))) return TRUE;
            MessageBeep(0);
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

}  // extern "C"
