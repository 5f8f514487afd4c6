// The list box control: single and multiple selection, sorting, tab stops, the
// horizontal extent, the caret, item data, owner drawing and the notifications.
#include <algorithm>

#include "controls/control_common.h"
#include "controls/item_list.h"
#include "controls/scroll_geometry.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

// An owner-drawn list holds only item data unless LBS_HASSTRINGS asks for text; a list that draws
// itself always has text.
bool HasStrings(DWORD style) {
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

bool MultiSel(DWORD style) {
    return style & LBS_MULTIPLESEL;
}

// Counts whole rows only: a client height of 100 with 16-pixel items gives 6. The result is at
// least 1, which keeps the paging and scrolling arithmetic valid in a window shorter than one
// item.
int VisibleRows(HWND hwnd, const ListState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(1, static_cast<int>(r.bottom) / std::max(1, s.itemHeight));
}

// Scrolls no further than needed. With 5 rows and top 0, index 7 sets top to 3, so item 7 becomes
// the bottom row; an index already in view leaves top alone.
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
        // In a multiple-selection list each call toggles the item, so it always counts as a
        // change; current is not touched, because the selected flags hold the state there.
        auto& item = s->items[static_cast<std::size_t>(index)];
        item.selected = !item.selected;
        changed = true;
    } else {
        // Picking the item that is already current still moves the caret and repaints, but sends
        // no LBN_SELCHANGE.
        changed = s->current != index;
        s->current = index;
    }
    s->caret = index;
    EnsureVisible(hwnd, *s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    // The notification comes last, once the new state is stored, so a parent that queries the list
    // from its handler sees the new selection. The handler may also destroy the list, so s must
    // not be used after this.
    if (changed && (StyleOf(hwnd) & LBS_NOTIFY)) Notify(hwnd, LBN_SELCHANGE);
}

// Turns a client y coordinate into an item index. With top 3 and 16-pixel items, y 40 is row 2 and
// so item 5; a point above the client area or below the last item gives -1.
int ItemAt(const ListState& s, int y) {
    if (y < 0) return -1;
    int index = s.top + y / std::max(1, s.itemHeight);
    return ValidIndex(s, index) ? index : -1;
}

bool OwnerDrawn(DWORD style) {
    return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
}

// The parent draws each visible item of an owner-drawn list.
void DrawItems(HWND hwnd, HDC dc) {
    ListState* s = ControlData<ListState>(hwnd);
    if (!s || !GetParent(hwnd)) return;
    RECT client;
    GetClientRect(hwnd, &client);
    int rows = VisibleRows(hwnd, *s);
    // Stops at the last whole row or the last item, whichever comes first.
    for (int i = s->top; i < s->top + rows && ValidIndex(*s, i); ++i) {
        const ListItem& item = s->items[static_cast<std::size_t>(i)];
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        // The two modes keep the selection in different places: a flag on each item, or the one
        // current index.
        bool selected = MultiSel(StyleOf(hwnd)) ? item.selected : s->current == i;
        // The focus mark follows the caret, not the selection, and appears only while the list has
        // the focus, so in a multiple-selection list it can sit on an unselected item.
        dis.itemState =
            (selected ? ODS_SELECTED : 0) | (s->focused && s->caret == i ? ODS_FOCUS : 0);
        dis.hDC = dc;
        // Rows are placed relative to top, so the first visible item starts at y 0.
        int y = (i - s->top) * s->itemHeight;
        dis.rcItem = RECT{0, y, client.right, y + s->itemHeight};
        dis.itemData = item.data;
        DrawByParent(hwnd, dis);
    }
}

// Describes to the shared painting code how this control paints. The null callback means that no
// item drawing is passed on to the parent.
ControlPaint Paint(HWND hwnd) {
    return {window::ControlKind::ListBox, WM_CTLCOLORLISTBOX,
            OwnerDrawn(StyleOf(hwnd)) ? DrawItems : nullptr};
}

// An owner-drawn list asks its parent the height of its items.
LRESULT OnCreate(HWND hwnd, ListState& s) {
    if (!OwnerDrawn(StyleOf(hwnd))) return 0;
    UINT height = MeasureByParent(hwnd, ODT_LISTBOX, 0, s.itemHeight);
    // Asking the parent runs its code, which may destroy this window, so the state is looked up
    // again instead of using s. A height of 0 keeps the one already set.
    if (ListState* again = ControlData<ListState>(hwnd); again && height)
        again->itemHeight = static_cast<int>(height);
    return 0;
}

// Makes an item the selection and the caret, scrolled into view.
void Select(HWND hwnd, ListState& s, int index) {
    s.current = s.caret = index;
    EnsureVisible(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Adding, inserting, deleting and emptying.
LRESULT OnItems(HWND hwnd, ListState* s, DWORD style, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            int index = AddFromMessage(*s, msg == LB_INSERTSTRING, wParam, lParam,
                                       HasStrings(style), style & LBS_SORT);
            // Only an insert can fail here, when its index is neither -1 nor within 0 to the item
            // count.
            if (index < 0) return LB_ERR;
            InvalidateRect(hwnd, nullptr, TRUE);
            return index;
        }
        case LB_DELETESTRING: {
            int index = IndexArg(wParam);
            if (!ValidIndex(*s, index)) return LB_ERR;
            if (OwnerDrawn(style)) {
                // The parent is told while the item is still in the list, so it can release
                // whatever the item's data refers to before the entry disappears.
                DELETEITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(IdOf(hwnd)),
                                     static_cast<UINT>(index), hwnd,
                                     s->items[static_cast<std::size_t>(index)].data};
                if (HWND parent = GetParent(hwnd))
                    SendMessageW(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
                // The parent's WM_DELETEITEM handler may have destroyed the list, so the state is
                // fetched again before anything is removed.
                if (!(s = ControlData<ListState>(hwnd))) return LB_ERR;
            }
            // DeleteItem checks the index once more, which matters if the parent changed the list
            // meanwhile; its -1 then equals LB_ERR.
            int left = DeleteItem(*s, index);
            InvalidateRect(hwnd, nullptr, TRUE);
            return left;
        }
        default:  // LB_RESETCONTENT
            // The selection, caret and top index refer to items, so they are reset with them. Item
            // height, tab stops and horizontal extent are kept.
            s->items.clear();
            s->current = -1;
            s->caret = 0;
            s->top = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
    }
}

// The selection: one item, or any number in a multiple-selection list.
LRESULT OnSelection(HWND hwnd, ListState& s, DWORD style, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case LB_SETCURSEL: {
            if (MultiSel(style)) return LB_ERR;
            int index = IndexArg(wParam);
            // Passing -1 is the usual way to clear the selection, so LB_ERR is returned even
            // though the clearing worked. The caret stays where it was.
            if (!ValidIndex(s, index)) {
                s.current = -1;
                InvalidateRect(hwnd, nullptr, TRUE);
                return LB_ERR;
            }
            Select(hwnd, s, index);
            return index;
        }
        case LB_GETCURSEL:
            // A multiple-selection list has no single current item, so it answers with the caret.
            return MultiSel(style) ? s.caret : s.current;
        case LB_SETSEL: {
            if (!MultiSel(style)) return LB_ERR;
            // LB_SETSEL has its parameters the other way round from its neighbours: the index is
            // in lParam and the new state in wParam. The narrowing to LONG keeps -1 negative, as
            // in IndexArg.
            int index = static_cast<int>(static_cast<LONG>(lParam));
            // An index of -1 selects or clears all the items at once.
            if (index == -1) {
                for (auto& i : s.items)
                    i.selected = wParam != 0;
            } else if (ValidIndex(s, index)) {
                s.items[static_cast<std::size_t>(index)].selected = wParam != 0;
            } else {
                return LB_ERR;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case LB_GETSEL: {
            int index = IndexArg(wParam);
            if (!ValidIndex(s, index)) return LB_ERR;
            // The bool becomes 1 or 0, which stays distinct from LB_ERR (-1).
            return MultiSel(style) ? s.items[static_cast<std::size_t>(index)].selected
                                   : s.current == index;
        }
        default:  // LB_GETSELCOUNT
            if (!MultiSel(style)) return LB_ERR;
            return std::count_if(s.items.begin(), s.items.end(),
                                 [](const ListItem& i) { return i.selected; });
    }
}

// An item's text (or, without strings, its data) and its length.
LRESULT OnItemText(const ListState& s, DWORD style, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = IndexArg(wParam);
    if (!ValidIndex(s, index)) return LB_ERR;
    const ListItem& item = s.items[static_cast<std::size_t>(index)];
    // Without strings the "text" is the item's data, so the length reported is the size of that
    // value (8 bytes in a 64-bit build), and LB_GETTEXT writes a ULONG_PTR rather than characters.
    if (!HasStrings(style)) {
        if (msg == LB_GETTEXT && lParam) *reinterpret_cast<ULONG_PTR*>(lParam) = item.data;
        return sizeof(ULONG_PTR);
    }
    if (msg == LB_GETTEXTLEN) return static_cast<LRESULT>(item.text.size());
    return CopyItemText(s, index, reinterpret_cast<WCHAR*>(lParam));
}

// Finding an item by the start of its text or the whole of it, and selecting it.
LRESULT OnFind(HWND hwnd, ListState& s, DWORD style, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto text = ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam));
    // The search starts after the index in wParam and wraps. Only LB_FINDSTRINGEXACT compares the
    // whole text; LB_FINDSTRING and LB_SELECTSTRING match its beginning.
    int index = FindItem(s, IndexArg(wParam), text, msg == LB_FINDSTRINGEXACT);
    if (index < 0) return LB_ERR;
    if (msg == LB_SELECTSTRING) {
        if (MultiSel(style)) return LB_ERR;
        Select(hwnd, s, index);
    }
    return index;
}

// The view: tab stops, horizontal extent, the caret, the top item, item rectangles
// and heights.
LRESULT OnView(HWND hwnd, ListState& s, DWORD style, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Holds an item index only for the messages that carry one; LB_SETTABSTOPS uses wParam as a
    // count and LB_SETHORIZONTALEXTENT as a width.
    int index = IndexArg(wParam);
    switch (msg) {
        case LB_SETTABSTOPS: {
            if (!(style & LBS_USETABSTOPS)) return FALSE;
            const int* stops = reinterpret_cast<const int*>(lParam);
            // A count of 0 removes the custom stops. Otherwise the array is copied, so the caller
            // may free it after the message; a null array leaves the stops unchanged.
            if (wParam == 0)
                s.tabStops.clear();
            else if (stops)
                s.tabStops.assign(stops, stops + wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LB_SETHORIZONTALEXTENT:
            s.horizontalExtent = static_cast<int>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETHORIZONTALEXTENT:
            return s.horizontalExtent;
        case LB_SETCARETINDEX:
            if (!ValidIndex(s, index)) return LB_ERR;
            s.caret = index;
            EnsureVisible(hwnd, s, index);
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_OKAY;
        case LB_GETCARETINDEX:
            // An empty list reports 0, the same value that a reset gives the caret.
            return s.items.empty() ? 0 : s.caret;
        case LB_GETTOPINDEX:
            return s.top;
        case LB_SETTOPINDEX:
            // Index 0 is accepted for an empty list, so scrolling to the top works before there
            // are any items.
            if (!ValidIndex(s, index) && !(index == 0 && s.items.empty())) return LB_ERR;
            s.top = index;
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_OKAY;
        case LB_GETITEMRECT: {
            if (!ValidIndex(s, index) || !lParam) return LB_ERR;
            RECT client;
            GetClientRect(hwnd, &client);
            // Items scrolled out above get negative coordinates: with top 3 and 16-pixel items,
            // item 1 starts at -32. The rectangle is as wide as the client area or the horizontal
            // extent, whichever is larger.
            int y = (index - s.top) * s.itemHeight;
            *reinterpret_cast<RECT*>(lParam) =
                RECT{0, y, std::max<LONG>(client.right, s.horizontalExtent), y + s.itemHeight};
            return 1;
        }
        case LB_SETITEMHEIGHT:
            // One height applies to all rows; the item index in wParam is not looked at.
            if (!SetItemHeight(s.itemHeight, lParam)) return LB_ERR;
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_OKAY;
        default:  // LB_GETITEMHEIGHT
            return s.itemHeight;
    }
}

// The arrow, page, home and end keys move the selection (the caret of a
// multiple-selection list, where the space bar selects).
LRESULT OnKeyDown(HWND hwnd, ListState& s, DWORD style, WPARAM wParam, LPARAM lParam) {
    // Leaving here on an empty list guarantees that last is at least 0 below, so the clamped
    // targets are valid indices.
    if (s.items.empty()) return DefWindowProcW(hwnd, WM_KEYDOWN, wParam, lParam);
    // A single-selection list without a selection moves from item 0.
    int from = MultiSel(style) ? s.caret : std::max(0, s.current);
    int rows = VisibleRows(hwnd, s);
    int last = static_cast<int>(s.items.size()) - 1;
    int to;
    switch (wParam) {
        case VK_UP:
        case VK_LEFT:
            to = s.current < 0 ? 0 : std::max(0, from - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            // With nothing selected in a single-selection list, from is already 0, so without this
            // test the first Down would skip item 0 and select item 1.
            to = s.current < 0 ? 0 : std::min(last, from + 1);
            break;
        case VK_PRIOR:
            // Paging moves one row less than a full page, so one item stays in view as context:
            // with 5 visible rows, Page Up from 7 goes to 3 and Page Down goes to 11.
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
            // UserSelect toggles the caret item. The key is consumed in a single-selection list
            // too, without effect.
            if (MultiSel(style)) UserSelect(hwnd, s.caret);
            return 0;
        default:
            return DefWindowProcW(hwnd, WM_KEYDOWN, wParam, lParam);
    }
    if (MultiSel(style)) {
        s.caret = to;
        InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        // Goes through UserSelect so that a key press scrolls and notifies the parent just as a
        // click does.
        UserSelect(hwnd, to);
    }
    return 0;
}

// A typed character selects the next item whose text starts with it.
LRESULT OnChar(HWND hwnd, const ListState& s, DWORD style, WPARAM c) {
    // Codes below 0x20 are control characters such as Enter, Tab and Backspace, not text to search
    // for.
    if (c < 0x20 || !HasStrings(style)) return 0;
    // Starting after the current item makes repeated presses of one letter step through its
    // matches and wrap. If the current item is the only match it is found again, and UserSelect
    // sends no notification.
    int index = FindItem(s, s.current, std::u16string(1, static_cast<char16_t>(c)), false);
    if (index >= 0 && !MultiSel(style)) UserSelect(hwnd, index);
    return 0;
}

LRESULT OnMouse(HWND hwnd, ListState* s, DWORD style, UINT msg, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) {
        // SetFocus delivers focus messages before it returns, and OnFocus may notify the parent,
        // whose handler can destroy this list; hence the fresh lookup on the next line.
        SetFocus(hwnd);
        if (!(s = ControlData<ListState>(hwnd))) return 0;
        int index = ItemAt(*s, GET_Y_LPARAM(lParam));
        if (index >= 0) UserSelect(hwnd, index);
        return 0;
    }
    // The first press of the double click arrived as WM_LBUTTONDOWN and made the selection, so
    // this only reports the double click, and only when it hits an item.
    int index = ItemAt(*s, GET_Y_LPARAM(lParam));
    if (index >= 0 && (style & LBS_NOTIFY)) Notify(hwnd, LBN_DBLCLK);
    return 0;
}

// The frame's vertical scroll bar, along the right edge of the client area, and its
// parts as the frame draws them.
bool HasFrameBar(HWND hwnd) {
    return (StyleOf(hwnd) & WS_VSCROLL) && window::HasFrameScrollBars(hwnd);
}

ScrollParts FrameBar(HWND hwnd, const ListState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    const ListBarValues v = ListBar(s, static_cast<int>(c.bottom));
    return ScrollGeometry(static_cast<int>(c.bottom), GetSystemMetrics(SM_CXVSCROLL), 0, v.maxPos,
                          v.page, v.pos, v.enabled);
}

bool OnFrameBar(HWND hwnd, POINT screen) {
    if (!HasFrameBar(hwnd)) return false;
    ScreenToClient(hwnd, &screen);
    RECT c;
    GetClientRect(hwnd, &c);
    return screen.x >= c.right && screen.x < c.right + GetSystemMetrics(SM_CXVSCROLL) &&
           screen.y >= 0 && screen.y < c.bottom;
}

void ScrollTo(HWND hwnd, ListState& s, int top) {
    top = std::clamp(top, 0, std::max(0, static_cast<int>(s.items.size()) - VisibleRows(hwnd, s)));
    if (top == s.top) return;
    s.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A press on the frame's bar: its arrows scroll a row, the track before or after the
// thumb a page, and the thumb is dragged from where it was taken.
LRESULT OnFrameBarDown(HWND hwnd, ListState& s, POINT screen) {
    const ScrollParts bar = FrameBar(hwnd, s);
    if (!bar.thumb) return 0;
    ScreenToClient(hwnd, &screen);
    const int rows = VisibleRows(hwnd, s);
    switch (ScrollPartAt(bar, screen.y)) {
        case 0:
            ScrollTo(hwnd, s, s.top - 1);
            break;
        case 1:
            ScrollTo(hwnd, s, s.top - rows);
            break;
        case 2:
            s.barDrag = true;
            s.barGrab = screen.y - bar.thumbStart;
            SetCapture(hwnd);
            break;
        case 3:
            ScrollTo(hwnd, s, s.top + rows);
            break;
        default:
            ScrollTo(hwnd, s, s.top + 1);
    }
    return 0;
}

LRESULT OnFocus(HWND hwnd, ListState& s, DWORD style, bool gained) {
    // The flag is set before the repaint is requested because DrawItems reads it to decide on the
    // focus mark.
    s.focused = gained;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (style & LBS_NOTIFY) Notify(hwnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListState* s = ControlData<ListState>(hwnd);
    if (!s) {
        if (msg == WM_NCCREATE) CreateControlData<ListState>(hwnd);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    DWORD style = StyleOf(hwnd);
    switch (msg) {
        case WM_CREATE:
            return OnCreate(hwnd, *s);
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_DELETESTRING:
        case LB_RESETCONTENT:
            return OnItems(hwnd, s, style, msg, wParam, lParam);
        case LB_GETCOUNT:
            return static_cast<LRESULT>(s->items.size());
        case LB_SETCURSEL:
        case LB_GETCURSEL:
        case LB_SETSEL:
        case LB_GETSEL:
        case LB_GETSELCOUNT:
            return OnSelection(hwnd, *s, style, msg, wParam, lParam);
        case LB_GETTEXT:
        case LB_GETTEXTLEN:
            return OnItemText(*s, style, msg, wParam, lParam);
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING:
            return OnFind(hwnd, *s, style, msg, wParam, lParam);
        case LB_GETITEMDATA:
            return ItemData(*s, IndexArg(wParam));
        case LB_SETITEMDATA:
            return SetItemData(*s, IndexArg(wParam), lParam) ? TRUE : LB_ERR;
        case LB_SETTABSTOPS:
        case LB_SETHORIZONTALEXTENT:
        case LB_GETHORIZONTALEXTENT:
        case LB_SETCARETINDEX:
        case LB_GETCARETINDEX:
        case LB_GETTOPINDEX:
        case LB_SETTOPINDEX:
        case LB_GETITEMRECT:
        case LB_SETITEMHEIGHT:
        case LB_GETITEMHEIGHT:
            return OnView(hwnd, *s, style, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnMouse(hwnd, s, style, msg, lParam);
        case WM_NCHITTEST:
            if (OnFrameBar(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
                return HTVSCROLL;
            break;
        case WM_NCLBUTTONDOWN:
            if (wParam != HTVSCROLL) break;
            return OnFrameBarDown(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_MOUSEMOVE:
            if (s->barDrag)
                ScrollTo(hwnd, *s,
                         ScrollPosForThumb(FrameBar(hwnd, *s), GET_Y_LPARAM(lParam) - s->barGrab));
            return 0;
        case WM_LBUTTONUP:
            if (s->barDrag) {
                s->barDrag = false;
                ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            s->barDrag = false;
            return 0;
        case WM_MOUSEWHEEL:
            // Three rows a notch; the selection stays.
            ScrollTo(hwnd, *s, s->top - 3 * static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA);
            return 0;
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, *s, style, wParam, lParam);
        case WM_CHAR:
            return OnChar(hwnd, *s, style, wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(hwnd, *s, style, msg == WM_SETFOCUS);
    }
    return ControlTail(hwnd, msg, wParam, lParam, &s->font, Paint);
}

// Constructing this object at namespace scope registers the class during static initialization,
// with no explicit call. CS_DBLCLKS is required for WM_LBUTTONDBLCLK to arrive; without it OnMouse
// would see two plain presses and LBN_DBLCLK would not be sent.
const window::RegisterSystemClass kClass{
    {u"ListBox", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
