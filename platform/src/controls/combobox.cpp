// The combo box control: a drop-down list, or a drop-down with an edit field, with
// a sorted or owner-drawn item list. While the list is dropped the combo box holds
// the mouse capture; a click in the list below it picks an item.
#include <algorithm>

#include "controls/item_list.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

constexpr int kEditId = 1001;
constexpr int kButtonWidth = 16;

DWORD Kind(DWORD style) {
    return style & 3;
}

bool HasStrings(DWORD style) {
    return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
}

bool OwnerDrawn(DWORD style) {
    return style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
}

// Sets the edit field's text without telling the parent about an edit change.
void SetEditText(HWND hwnd, ComboState& s, const std::u16string& text) {
    if (!s.edit) return;
    s.quiet = true;
    SetWindowTextW(s.edit, text.c_str());
    if (ComboState* again = ControlData<ComboState>(hwnd)) again->quiet = false;
    SendMessageW(s.edit, EM_SETSEL, 0, -1);
}

void ShowSelection(HWND hwnd, ComboState& s) {
    std::u16string text;
    if (ValidIndex(s.list, s.list.current))
        text = s.list.items[static_cast<std::size_t>(s.list.current)].text;
    SetEditText(hwnd, s, text);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Drop(HWND hwnd, bool down) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s || s->dropped == down || Kind(StyleOf(hwnd)) == CBS_SIMPLE) return;
    if (down) {
        Notify(hwnd, CBN_DROPDOWN);
        if (!(s = ControlData<ComboState>(hwnd))) return;
        s->dropped = true;
        s->selectionAtDrop = s->list.current;
        SetCapture(hwnd);
    } else {
        s->dropped = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        Notify(hwnd, CBN_CLOSEUP);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The user ends the drop-down with a choice (ok) or without one.
void EndDrop(HWND hwnd, bool ok) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s || !s->dropped) return;
    int before = s->selectionAtDrop;
    Notify(hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Drop(hwnd, false);
    if ((s = ControlData<ComboState>(hwnd)) && ok && s->list.current != before)
        Notify(hwnd, CBN_SELCHANGE);
}

// A selection the user makes while the list is dropped (or with the arrow keys on
// a closed list): the selection and the field follow at once.
void Highlight(HWND hwnd, int index, bool notify) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s || !ValidIndex(s->list, index) || s->list.current == index) return;
    s->list.current = s->list.caret = index;
    ShowSelection(hwnd, *s);
    if (notify) Notify(hwnd, CBN_SELCHANGE);
}

RECT ListRect(HWND hwnd, const ComboState& s) {
    RECT client;
    GetClientRect(hwnd, &client);
    int width = std::max<int>(client.right, s.droppedWidth);
    return RECT{0, client.bottom, width, client.bottom + std::max(s.listHeight, s.list.itemHeight)};
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    DWORD style = StyleOf(hwnd);
    switch (msg) {
        case WM_NCCREATE: {
            s = CreateControlData<ComboState>(hwnd);
            window::SetOwnScrollBars(hwnd);  // the scroll-bar styles are for the list
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            if (cs) s->listHeight = std::max(0, cs->cy - (s->selectionHeight + 8));
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        }
        case WM_CREATE: {
            if (OwnerDrawn(style)) {
                HWND parent = GetParent(hwnd);
                MEASUREITEMSTRUCT field{ODT_COMBOBOX,
                                        static_cast<UINT>(IdOf(hwnd)),
                                        static_cast<UINT>(-1),
                                        0,
                                        static_cast<UINT>(s->selectionHeight),
                                        0};
                MEASUREITEMSTRUCT item{ODT_COMBOBOX,
                                       static_cast<UINT>(IdOf(hwnd)),
                                       0,
                                       0,
                                       static_cast<UINT>(s->list.itemHeight),
                                       0};
                if (parent) {
                    SendMessageW(parent, WM_MEASUREITEM, field.CtlID,
                                 reinterpret_cast<LPARAM>(&field));
                    SendMessageW(parent, WM_MEASUREITEM, item.CtlID,
                                 reinterpret_cast<LPARAM>(&item));
                }
                if (!(s = ControlData<ComboState>(hwnd))) return -1;
                if (field.itemHeight) s->selectionHeight = static_cast<int>(field.itemHeight);
                if (item.itemHeight) s->list.itemHeight = static_cast<int>(item.itemHeight);
            }
            // The window keeps the height of its selection field; the list drops below it.
            RECT r;
            GetWindowRect(hwnd, &r);
            SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, s->selectionHeight + 8,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (Kind(style) != CBS_DROPDOWNLIST) {
                RECT c;
                GetClientRect(hwnd, &c);
                DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
                HWND edit = CreateWindowExW(0, u"Edit", u"", editStyle, 1, 1,
                                            c.right - kButtonWidth - 2, c.bottom - 2, hwnd,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)),
                                            nullptr, nullptr);
                if ((s = ControlData<ComboState>(hwnd))) s->edit = edit;
            }
            return 0;
        }
        case WM_COMMAND:
            // Notifications of the edit field become the combo box's own.
            if (s->edit && reinterpret_cast<HWND>(lParam) == s->edit) {
                bool quiet = s->quiet;
                switch (HIWORD(wParam)) {
                    case EN_CHANGE:
                        if (!quiet) Notify(hwnd, CBN_EDITCHANGE);
                        break;
                    case EN_UPDATE:
                        if (!quiet) Notify(hwnd, CBN_EDITUPDATE);
                        break;
                    case EN_SETFOCUS:
                        s->focused = true;
                        Notify(hwnd, CBN_SETFOCUS);
                        break;
                    case EN_KILLFOCUS:
                        s->focused = false;
                        EndDrop(hwnd, true);
                        Notify(hwnd, CBN_KILLFOCUS);
                        break;
                }
            }
            return 0;
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            std::u16string text =
                HasStrings(style)
                    ? std::u16string(ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam)))
                    : u"";
            int index =
                msg == CB_ADDSTRING
                    ? AddItem(s->list, text, (style & CBS_SORT) && HasStrings(style))
                    : InsertItem(s->list, static_cast<int>(static_cast<LONG>(wParam)), text);
            if (index < 0) return CB_ERR;
            if (!HasStrings(style))
                s->list.items[static_cast<std::size_t>(index)].data =
                    static_cast<ULONG_PTR>(lParam);
            return index;
        }
        case CB_DELETESTRING: {
            int left = DeleteItem(s->list, static_cast<int>(static_cast<LONG>(wParam)));
            if (left < 0) return CB_ERR;
            InvalidateRect(hwnd, nullptr, TRUE);
            return left;
        }
        case CB_RESETCONTENT:
            s->list.items.clear();
            s->list.current = -1;
            s->list.top = 0;
            SetEditText(hwnd, *s, u"");
            InvalidateRect(hwnd, nullptr, TRUE);
            return CB_OKAY;
        case CB_GETCOUNT:
            return static_cast<LRESULT>(s->list.items.size());
        case CB_SETCURSEL: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            s->list.current = ValidIndex(s->list, index) ? index : -1;
            if (s->list.current >= 0) s->list.caret = index;
            ShowSelection(hwnd, *s);
            return ValidIndex(s->list, index) ? index : CB_ERR;
        }
        case CB_GETCURSEL:
            return s->list.current;
        case CB_GETLBTEXT:
            return CopyItemText(s->list, static_cast<int>(static_cast<LONG>(wParam)),
                                reinterpret_cast<WCHAR*>(lParam));
        case CB_GETLBTEXTLEN: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            return ValidIndex(s->list, index)
                       ? static_cast<LRESULT>(
                             s->list.items[static_cast<std::size_t>(index)].text.size())
                       : CB_ERR;
        }
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: {
            auto text = ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam));
            int index = FindItem(s->list, static_cast<int>(static_cast<LONG>(wParam)), text,
                                 msg == CB_FINDSTRINGEXACT);
            if (index < 0) return CB_ERR;
            if (msg == CB_SELECTSTRING) {
                s->list.current = s->list.caret = index;
                ShowSelection(hwnd, *s);
            }
            return index;
        }
        case CB_GETITEMDATA: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            return ValidIndex(s->list, index)
                       ? static_cast<LRESULT>(s->list.items[static_cast<std::size_t>(index)].data)
                       : CB_ERR;
        }
        case CB_SETITEMDATA: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(s->list, index)) return CB_ERR;
            s->list.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
            return CB_OKAY;
        }
        case CB_LIMITTEXT:
            if (!s->edit) return CB_ERR;
            SendMessageW(s->edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL:
            if (!s->edit) return CB_ERR;
            return SendMessageW(s->edit, EM_GETSEL, wParam, lParam);
        case CB_SETEDITSEL:
            if (!s->edit) return CB_ERR;
            SendMessageW(s->edit, EM_SETSEL,
                         static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                         static_cast<SHORT>(HIWORD(lParam)));
            return TRUE;
        case CB_SHOWDROPDOWN:
            Drop(hwnd, wParam != 0);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s->dropped ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            if (!lParam) return CB_ERR;
            RECT r = ListRect(hwnd, *s);
            POINT a{r.left, 0}, b{r.right, r.bottom};
            ClientToScreen(hwnd, &a);
            ClientToScreen(hwnd, &b);
            *reinterpret_cast<RECT*>(lParam) = RECT{a.x, a.y, b.x, b.y};
            return TRUE;
        }
        case CB_SETEXTENDEDUI:
            s->extendedUI = wParam != 0;
            return CB_OKAY;
        case CB_GETEXTENDEDUI:
            return s->extendedUI ? TRUE : FALSE;
        case CB_SETDROPPEDWIDTH:
            s->droppedWidth = static_cast<int>(wParam);
            return s->droppedWidth;
        case CB_GETDROPPEDWIDTH: {
            RECT r;
            GetWindowRect(hwnd, &r);
            return std::max<int>(s->droppedWidth, r.right - r.left);
        }
        case CB_SETHORIZONTALEXTENT:
            s->list.horizontalExtent = static_cast<int>(wParam);
            return 0;
        case CB_GETHORIZONTALEXTENT:
            return s->list.horizontalExtent;
        case CB_SETITEMHEIGHT:
            if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
            if (static_cast<int>(static_cast<LONG>(wParam)) == -1)
                s->selectionHeight = LOWORD(lParam);
            else
                s->list.itemHeight = LOWORD(lParam);
            return CB_OKAY;
        case CB_GETITEMHEIGHT:
            return static_cast<int>(static_cast<LONG>(wParam)) == -1 ? s->selectionHeight
                                                                     : s->list.itemHeight;
        case WM_SETTEXT:
            if (s->edit) return SetWindowTextW(s->edit, reinterpret_cast<LPCWSTR>(lParam));
            {
                int index =
                    FindItem(s->list, -1, ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam)), true);
                if (index < 0) return CB_ERR;
                s->list.current = index;
                InvalidateRect(hwnd, nullptr, TRUE);
                return TRUE;
            }
        case WM_GETTEXT:
            if (s->edit) return SendMessageW(s->edit, WM_GETTEXT, wParam, lParam);
            {
                auto* out = reinterpret_cast<WCHAR*>(lParam);
                if (!out || !wParam) return 0;
                std::u16string text =
                    ValidIndex(s->list, s->list.current)
                        ? s->list.items[static_cast<std::size_t>(s->list.current)].text
                        : u"";
                std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
                std::copy_n(text.data(), n, out);
                out[n] = 0;
                return static_cast<LRESULT>(n);
            }
        case WM_GETTEXTLENGTH:
            if (s->edit) return GetWindowTextLengthW(s->edit);
            return ValidIndex(s->list, s->list.current)
                       ? static_cast<LRESULT>(
                             s->list.items[static_cast<std::size_t>(s->list.current)].text.size())
                       : 0;
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
            if (s->dropped) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETFOCUS:
            if (s->edit) {
                SetFocus(s->edit);
                return 0;
            }
            s->focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (s->edit) return 0;
            s->focused = false;
            EndDrop(hwnd, true);
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (!s->dropped) {
                if (GetFocus() != hwnd && GetFocus() != s->edit) SetFocus(hwnd);
                Drop(hwnd, true);
                return 0;
            }
            RECT list = ListRect(hwnd, *s);
            if (p.x >= list.left && p.x < list.right && p.y >= list.top && p.y < list.bottom) {
                int index = s->list.top + (p.y - list.top) / std::max(1, s->list.itemHeight);
                if (ValidIndex(s->list, index)) {
                    s->list.current = s->list.caret = index;
                    ShowSelection(hwnd, *s);
                }
                EndDrop(hwnd, true);
                return 0;
            }
            RECT client;
            GetClientRect(hwnd, &client);
            bool onSelf = p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
            EndDrop(hwnd, onSelf);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (s->dropped && reinterpret_cast<HWND>(lParam) != hwnd) EndDrop(hwnd, false);
            return 0;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_F4:
                    s->dropped ? EndDrop(hwnd, true) : Drop(hwnd, true);
                    return 0;
                case VK_RETURN:
                    if (s->dropped) EndDrop(hwnd, true);
                    return 0;
                case VK_ESCAPE:
                    if (s->dropped) {
                        int before = s->selectionAtDrop;
                        s->list.current = before;
                        ShowSelection(hwnd, *s);
                        EndDrop(hwnd, false);
                    }
                    return 0;
                case VK_UP:
                case VK_DOWN: {
                    if ((GetKeyState(VK_MENU) & 0x8000) ||
                        (s->extendedUI && !s->dropped && wParam == VK_DOWN)) {
                        s->dropped ? EndDrop(hwnd, true) : Drop(hwnd, true);
                        return 0;
                    }
                    int last = static_cast<int>(s->list.items.size()) - 1;
                    if (last < 0) return 0;
                    int from = s->list.current;
                    int to =
                        from < 0 ? 0 : std::clamp(from + (wParam == VK_DOWN ? 1 : -1), 0, last);
                    Highlight(hwnd, to, true);
                    return 0;
                }
                case VK_HOME:
                case VK_END:
                    if (!s->edit && !s->list.items.empty())
                        Highlight(
                            hwnd,
                            wParam == VK_HOME ? 0 : static_cast<int>(s->list.items.size()) - 1,
                            true);
                    return 0;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_SYSKEYDOWN:
            if (wParam == VK_DOWN || wParam == VK_UP) {
                s->dropped ? EndDrop(hwnd, true) : Drop(hwnd, true);
                return 0;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_CHAR: {
            if (s->edit || wParam < 0x20 || !HasStrings(style)) return 0;
            int index = FindItem(s->list, s->list.current,
                                 std::u16string(1, static_cast<char16_t>(wParam)), false);
            if (index >= 0) Highlight(hwnd, index, true);
            return 0;
        }
        case WM_ENABLE:
            if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            if (s->edit) SendMessageW(s->edit, WM_SETFONT, wParam, lParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (OwnerDrawn(style)) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_COMBOBOX;
                dis.CtlID = static_cast<UINT>(IdOf(hwnd));
                dis.itemID = static_cast<UINT>(s->list.current);
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = ODS_COMBOBOXEDIT |
                                (s->focused && !s->dropped ? ODS_FOCUS | ODS_SELECTED : 0) |
                                (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
                dis.hwndItem = hwnd;
                dis.hDC = dc;
                RECT c;
                GetClientRect(hwnd, &c);
                dis.rcItem = RECT{2, 2, c.right - kButtonWidth - 2, c.bottom - 2};
                dis.itemData = ValidIndex(s->list, s->list.current)
                                   ? s->list.items[static_cast<std::size_t>(s->list.current)].data
                                   : 0;
                if (HWND parent = GetParent(hwnd))
                    SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
                EndPaint(hwnd, &ps);
                return 0;
            }
            PaintControl(hwnd, window::ControlKind::ComboBox, WM_CTLCOLOREDIT);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const window::RegisterSystemClass kClass{{u"ComboBox", ComboProc,
                                          CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, 0,
                                          nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
