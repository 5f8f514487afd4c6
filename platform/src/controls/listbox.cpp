// The list box control: single and multiple selection, sorting, tab stops, the
// horizontal extent, the caret, item data, owner drawing and the notifications.
#include <algorithm>

#include "controls/item_list.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

bool HasStrings(DWORD style) {
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

bool MultiSel(DWORD style) {
    return style & LBS_MULTIPLESEL;
}

int VisibleRows(HWND hwnd, const ListState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(1, static_cast<int>(r.bottom) / std::max(1, s.itemHeight));
}

void EnsureVisible(HWND hwnd, ListState& s, int index) {
    int rows = VisibleRows(hwnd, s);
    if (index < s.top) s.top = index;
    if (index >= s.top + rows) s.top = index - rows + 1;
    s.top = std::max(0, s.top);
}

// A selection made by the user: moves the selection and the caret, and tells the
// parent when the list asks for notifications.
void UserSelect(HWND hwnd, int index) {
    ListState* s = ControlData<ListState>(hwnd);
    if (!s || !ValidIndex(*s, index)) return;
    bool changed;
    if (MultiSel(StyleOf(hwnd))) {
        auto& item = s->items[static_cast<std::size_t>(index)];
        item.selected = !item.selected;
        changed = true;
    } else {
        changed = s->current != index;
        s->current = index;
    }
    s->caret = index;
    EnsureVisible(hwnd, *s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (changed && (StyleOf(hwnd) & LBS_NOTIFY)) Notify(hwnd, LBN_SELCHANGE);
}

int ItemAt(const ListState& s, int y) {
    if (y < 0) return -1;
    int index = s.top + y / std::max(1, s.itemHeight);
    return ValidIndex(s, index) ? index : -1;
}

void DrawItems(HWND hwnd, HDC dc) {
    ListState* s = ControlData<ListState>(hwnd);
    HWND parent = GetParent(hwnd);
    if (!s || !parent) return;
    RECT client;
    GetClientRect(hwnd, &client);
    int rows = VisibleRows(hwnd, *s);
    for (int i = s->top; i < s->top + rows && ValidIndex(*s, i); ++i) {
        const ListItem& item = s->items[static_cast<std::size_t>(i)];
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(IdOf(hwnd));
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        bool selected = MultiSel(StyleOf(hwnd)) ? item.selected : s->current == i;
        dis.itemState = (selected ? ODS_SELECTED : 0) |
                        (s->focused && s->caret == i ? ODS_FOCUS : 0) |
                        (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        int y = (i - s->top) * s->itemHeight;
        dis.rcItem = RECT{0, y, client.right, y + s->itemHeight};
        dis.itemData = item.data;
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListState* s = ControlData<ListState>(hwnd);
    if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    DWORD style = StyleOf(hwnd);
    switch (msg) {
        case WM_NCCREATE:
            CreateControlData<ListState>(hwnd);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_CREATE:
            if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
                MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(IdOf(hwnd)),    0,
                                      0,           static_cast<UINT>(s->itemHeight), 0};
                if (HWND parent = GetParent(hwnd))
                    SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
                if ((s = ControlData<ListState>(hwnd)) && mis.itemHeight)
                    s->itemHeight = static_cast<int>(mis.itemHeight);
            }
            return 0;
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            std::u16string text =
                HasStrings(style)
                    ? std::u16string(ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam)))
                    : u"";
            int index = msg == LB_ADDSTRING
                            ? AddItem(*s, text, (style & LBS_SORT) && HasStrings(style))
                            : InsertItem(*s, static_cast<int>(static_cast<LONG>(wParam)), text);
            if (index < 0) return LB_ERR;
            if (!HasStrings(style))
                s->items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return index;
        }
        case LB_DELETESTRING: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
                DELETEITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(IdOf(hwnd)),
                                     static_cast<UINT>(index), hwnd,
                                     s->items[static_cast<std::size_t>(index)].data};
                if (HWND parent = GetParent(hwnd))
                    SendMessageW(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
                if (!(s = ControlData<ListState>(hwnd))) return LB_ERR;
            }
            int left = DeleteItem(*s, index);
            InvalidateRect(hwnd, nullptr, TRUE);
            return left;
        }
        case LB_RESETCONTENT:
            s->items.clear();
            s->current = -1;
            s->caret = 0;
            s->top = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETCOUNT:
            return static_cast<LRESULT>(s->items.size());
        case LB_SETCURSEL: {
            if (MultiSel(style)) return LB_ERR;
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) {
                s->current = -1;
                InvalidateRect(hwnd, nullptr, TRUE);
                return LB_ERR;
            }
            s->current = s->caret = index;
            EnsureVisible(hwnd, *s, index);
            InvalidateRect(hwnd, nullptr, TRUE);
            return index;
        }
        case LB_GETCURSEL:
            if (MultiSel(style)) return s->caret;
            return s->current;
        case LB_SETSEL: {
            if (!MultiSel(style)) return LB_ERR;
            int index = static_cast<int>(static_cast<LONG>(lParam));
            if (index == -1) {
                for (auto& i : s->items)
                    i.selected = wParam != 0;
            } else if (ValidIndex(*s, index)) {
                s->items[static_cast<std::size_t>(index)].selected = wParam != 0;
            } else {
                return LB_ERR;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case LB_GETSEL: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            return MultiSel(style) ? s->items[static_cast<std::size_t>(index)].selected
                                   : s->current == index;
        }
        case LB_GETSELCOUNT:
            if (!MultiSel(style)) return LB_ERR;
            return std::count_if(s->items.begin(), s->items.end(),
                                 [](const ListItem& i) { return i.selected; });
        case LB_GETTEXT: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            if (!HasStrings(style)) {
                if (lParam)
                    *reinterpret_cast<ULONG_PTR*>(lParam) =
                        s->items[static_cast<std::size_t>(index)].data;
                return sizeof(ULONG_PTR);
            }
            return CopyItemText(*s, index, reinterpret_cast<WCHAR*>(lParam));
        }
        case LB_GETTEXTLEN: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            return HasStrings(style)
                       ? static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)].text.size())
                       : static_cast<LRESULT>(sizeof(ULONG_PTR));
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
            auto text = ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam));
            int index = FindItem(*s, static_cast<int>(static_cast<LONG>(wParam)), text,
                                 msg == LB_FINDSTRINGEXACT);
            if (index < 0) return LB_ERR;
            if (msg == LB_SELECTSTRING) {
                if (MultiSel(style)) return LB_ERR;
                s->current = s->caret = index;
                EnsureVisible(hwnd, *s, index);
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return index;
        }
        case LB_GETITEMDATA: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            return static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)].data);
        }
        case LB_SETITEMDATA: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            s->items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
            return TRUE;
        }
        case LB_SETTABSTOPS: {
            if (!(style & LBS_USETABSTOPS)) return FALSE;
            const int* stops = reinterpret_cast<const int*>(lParam);
            if (wParam == 0)
                s->tabStops.clear();
            else if (stops)
                s->tabStops.assign(stops, stops + wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LB_SETHORIZONTALEXTENT:
            s->horizontalExtent = static_cast<int>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETHORIZONTALEXTENT:
            return s->horizontalExtent;
        case LB_SETCARETINDEX: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index)) return LB_ERR;
            s->caret = index;
            EnsureVisible(hwnd, *s, index);
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_OKAY;
        }
        case LB_GETCARETINDEX:
            return s->items.empty() ? 0 : s->caret;
        case LB_GETTOPINDEX:
            return s->top;
        case LB_SETTOPINDEX: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index) && !(index == 0 && s->items.empty())) return LB_ERR;
            s->top = index;
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_OKAY;
        }
        case LB_GETITEMRECT: {
            int index = static_cast<int>(static_cast<LONG>(wParam));
            if (!ValidIndex(*s, index) || !lParam) return LB_ERR;
            RECT client;
            GetClientRect(hwnd, &client);
            int y = (index - s->top) * s->itemHeight;
            *reinterpret_cast<RECT*>(lParam) =
                RECT{0, y, std::max<LONG>(client.right, s->horizontalExtent), y + s->itemHeight};
            return 1;
        }
        case LB_SETITEMHEIGHT:
            if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
            s->itemHeight = LOWORD(lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_OKAY;
        case LB_GETITEMHEIGHT:
            return s->itemHeight;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd);
            if (!(s = ControlData<ListState>(hwnd))) return 0;
            int index = ItemAt(*s, GET_Y_LPARAM(lParam));
            if (index >= 0) UserSelect(hwnd, index);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            int index = ItemAt(*s, GET_Y_LPARAM(lParam));
            if (index >= 0 && (style & LBS_NOTIFY)) Notify(hwnd, LBN_DBLCLK);
            return 0;
        }
        case WM_KEYDOWN: {
            if (s->items.empty()) return DefWindowProcW(hwnd, msg, wParam, lParam);
            int from = MultiSel(style) ? s->caret : std::max(0, s->current);
            int rows = VisibleRows(hwnd, *s);
            int last = static_cast<int>(s->items.size()) - 1;
            int to = -2;
            switch (wParam) {
                case VK_UP:
                case VK_LEFT:
                    to = s->current < 0 ? 0 : std::max(0, from - 1);
                    break;
                case VK_DOWN:
                case VK_RIGHT:
                    to = s->current < 0 ? 0 : std::min(last, from + 1);
                    break;
                case VK_PRIOR:
                    to = std::max(0, from - rows + 1);
                    break;
                case VK_NEXT:
                    to = std::min(last, from + rows - 1);
                    break;
                case VK_HOME:
                    to = 0;
                    break;
                case VK_END:
                    to = last;
                    break;
                case VK_SPACE:
                    if (MultiSel(style)) UserSelect(hwnd, s->caret);
                    return 0;
            }
            if (to == -2) return DefWindowProcW(hwnd, msg, wParam, lParam);
            if (MultiSel(style)) {
                s->caret = to;
                InvalidateRect(hwnd, nullptr, TRUE);
            } else {
                UserSelect(hwnd, to);
            }
            return 0;
        }
        case WM_CHAR: {
            if (wParam < 0x20) return 0;
            if (!HasStrings(style)) return 0;
            std::u16string prefix(1, static_cast<char16_t>(wParam));
            int index = FindItem(*s, s->current, prefix, false);
            if (index >= 0 && !MultiSel(style)) UserSelect(hwnd, index);
            return 0;
        }
        case WM_SETFOCUS:
            s->focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            if (style & LBS_NOTIFY) Notify(hwnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            s->focused = false;
            InvalidateRect(hwnd, nullptr, TRUE);
            if (style & LBS_NOTIFY) Notify(hwnd, LBN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                DrawItems(hwnd, dc);
                EndPaint(hwnd, &ps);
                return 0;
            }
            PaintControl(hwnd, window::ControlKind::ListBox, WM_CTLCOLORLISTBOX);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const window::RegisterSystemClass kClass{
    {u"ListBox", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
