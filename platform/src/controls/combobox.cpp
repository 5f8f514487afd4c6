// The combo box control: a drop-down list, or a drop-down with an edit field, with
// a sorted or owner-drawn item list. While the list is dropped the combo box holds
// the mouse capture; a click in the list below it picks an item.
#include <algorithm>

#include "controls/control_common.h"
#include "controls/item_list.h"
#include "controls/scroll_geometry.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

// Keeps the item list, the selection and the dropped state in one ComboState, and lets messages,
// keys and mouse all change them through the same few helpers. ShowSelection copies the current
// item to the field, Drop opens and closes the list along with the mouse capture, and EndDrop
// wraps closing in the notifications for a user's choice. With an edit child, text and focus are
// passed on to it and its notifications come back through OnEditCommand. Parents can destroy the
// window while being notified, so several paths fetch the state again afterwards.
constexpr int kEditId = 1001;
// Taken off the right side of both the edit field and the owner-drawn field, so the two leave the
// same strip free.
constexpr int kButtonWidth = 16;

DWORD Kind(DWORD style) {
    // The low two bits hold the kind as a number, not as flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2
    // and CBS_DROPDOWNLIST 3. Testing a single bit would therefore mix them up.
    return style & 3;
}

bool HasStrings(DWORD style) {
    // Owner-drawn items carry only the parent's data value unless CBS_HASSTRINGS is given as well.
    return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
}

bool OwnerDrawn(DWORD style) {
    return style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
}

// Sets the edit field's text without telling the parent about an edit change.
void SetEditText(HWND hwnd, ComboState& s, const std::u16string& text) {
    if (!s.edit) return;
    // The edit field reports the change while SetWindowTextW is still running, so the flag must be
    // up before the call. OnEditCommand then holds the notifications back.
    s.quiet = true;
    SetWindowTextW(s.edit, text.c_str());
    if (ComboState* again = ControlData<ComboState>(hwnd)) again->quiet = false;
    // Selects the whole text, so that typing replaces it.
    SendMessageW(s.edit, EM_SETSEL, 0, -1);
}

void ShowSelection(HWND hwnd, ComboState& s) {
    std::u16string text;
    // Without a valid selection the text stays empty, which clears the field.
    if (ValidIndex(s.list, s.list.current))
        text = s.list.items[static_cast<std::size_t>(s.list.current)].text;
    SetEditText(hwnd, s, text);
    InvalidateRect(hwnd, nullptr, TRUE);
}

constexpr WCHAR kListClass[] = u"ComboLBox";

// The dropped list shows in a pop-up window of its own, so that it may reach past
// the dialog; the combo box keeps the mouse and the keys, the pop-up only paints.
LRESULT CALLBACK ListPopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintControl(hwnd, window::ControlKind::DroppedList, WM_CTLCOLORLISTBOX);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const window::RegisterSystemClass kListPopupClass{
    {kListClass, ListPopupProc, CS_SAVEBITS, 0, nullptr, nullptr}};

void RedrawList(const ComboState& s) {
    if (s.popup) InvalidateRect(s.popup, nullptr, FALSE);
}

// The list's place (frame included): below the field, or above it when the screen
// ends first, and on the screen whatever the field's place.
RECT PopupRect(HWND hwnd, const ComboState& s) {
    RECT field{};
    GetWindowRect(hwnd, &field);
    const int width = std::max<int>(field.right - field.left, s.droppedWidth);
    const int height = DroppedRows(s) * std::max(1, s.list.itemHeight) + 2;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int x = std::clamp<int>(field.left, 0, std::max(0, screenW - width));
    int y = field.bottom;
    if (y + height > screenH)
        y = field.top - height >= 0 ? field.top - height : std::max(0, screenH - height);
    return RECT{x, y, x + width, y + height};
}

void OpenPopup(HWND hwnd, ComboState& s) {
    const RECT r = PopupRect(hwnd, s);
    HWND owner = GetAncestor(hwnd, GA_ROOT);
    HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kListClass,
                                 u"", WS_POPUP | WS_BORDER, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    ComboState* again = ControlData<ComboState>(hwnd);
    if (!popup || !again) return;
    SetWindowLongPtrW(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hwnd));
    again->popup = popup;
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ClosePopup(ComboState& s) {
    HWND popup = s.popup;
    s.popup = nullptr;
    if (popup) DestroyWindow(popup);
}

// Scrolls the dropped list so that `index` is one of its rows.
void KeepInView(ComboState& s, int index) {
    if (index < 0) return;
    const int rows = DroppedRows(s);
    if (index < s.list.top) s.list.top = index;
    if (index >= s.list.top + rows) s.list.top = index - rows + 1;
    s.list.top = std::clamp(s.list.top, 0, LastTop(s));
}

void ScrollList(HWND hwnd, ComboState& s, int rows) {
    const int top = std::clamp(s.list.top + rows, 0, LastTop(s));
    if (top == s.list.top) return;
    s.list.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
    RedrawList(s);
}

void Drop(HWND hwnd, bool down) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s || s->dropped == down || Kind(StyleOf(hwnd)) == CBS_SIMPLE) return;
    if (down) {
        Notify(hwnd, CBN_DROPDOWN);
        if (!(s = ControlData<ComboState>(hwnd))) return;
        s->dropped = true;
        s->selectionAtDrop = s->list.current;
        KeepInView(*s, s->list.current);
        OpenPopup(hwnd, *s);
        if (!(s = ControlData<ComboState>(hwnd))) return;
        SetCapture(hwnd);
    } else {
        s->dropped = s->thumbDrag = false;
        ClosePopup(*s);
        if (!(s = ControlData<ComboState>(hwnd))) return;
        if (GetCapture() == hwnd) ReleaseCapture();
        Notify(hwnd, CBN_CLOSEUP);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The user ends the drop-down with a choice (ok) or without one. Each change of the
// selection made in the open list was told as it was made (CBN_SELCHANGE); the end
// tells only CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP.
void EndDrop(HWND hwnd, bool ok) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s || !s->dropped) return;
    Notify(hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Drop(hwnd, false);
}

// A selection the user makes while the list is dropped (or with the arrow keys on
// a closed list): the selection and the field follow at once.
void Highlight(HWND hwnd, int index, bool notify) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s || !ValidIndex(s->list, index) || s->list.current == index) return;
    s->list.current = s->list.caret = index;
    KeepInView(*s, index);
    RedrawList(*s);
    ShowSelection(hwnd, *s);
    if (notify) Notify(hwnd, CBN_SELCHANGE);
}

// The dropped list with its frame, in the combo box's client coordinates.
RECT ListRect(HWND hwnd, const ComboState& s) {
    RECT r{};
    if (s.popup)
        GetWindowRect(s.popup, &r);
    else
        r = PopupRect(hwnd, s);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(hwnd, &a);
    ScreenToClient(hwnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

// The dropped list's scroll bar along the list inside its frame (`list`, in the
// combo box's coordinates), as the painter draws it.
ScrollParts DroppedBar(const ComboState& s, const RECT& list) {
    return ScrollGeometry(list.bottom - list.top - 2, kDroppedBarWidth, 0,
                          static_cast<int>(s.list.items.size()) - 1, DroppedRows(s), s.list.top);
}

// The dragged thumb puts at the top the row its place stands for.
void DragThumb(HWND hwnd, ComboState& s, LPARAM lParam) {
    const RECT list = ListRect(hwnd, s);
    const int y = GET_Y_LPARAM(lParam) - list.top - 1;
    ScrollList(hwnd, s, ScrollPosForThumb(DroppedBar(s, list), y - s.thumbGrab) - s.list.top);
}

LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    ComboState* s = CreateControlData<ComboState>(hwnd);
    window::SetOwnScrollBars(hwnd);  // the scroll-bar styles are for the list
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // The height given at creation includes the list, so what the field does not use is kept for
    // it: 100 with a selection height of 16 leaves 76. It has to be noted now, because OnCreate
    // shrinks the window to the field.
    if (s && cs) s->listHeight = std::max(0, cs->cy - (s->selectionHeight + 8));
    return DefWindowProcW(hwnd, WM_NCCREATE, wParam, lParam);
}

// An owner-drawn combo box asks its parent the heights of its field and items; the
// window keeps the height of its selection field (the list drops below it), and a
// drop-down combo box makes its edit field.
LRESULT OnCreate(HWND hwnd, ComboState* s, DWORD style) {
    if (OwnerDrawn(style)) {
        // An item number of -1 asks for the height of the selection field; 0 asks for an item's.
        // An answer of 0 keeps the value already there.
        UINT field = MeasureByParent(hwnd, ODT_COMBOBOX, static_cast<UINT>(-1), s->selectionHeight);
        UINT item = MeasureByParent(hwnd, ODT_COMBOBOX, 0, s->list.itemHeight);
        // The parent has run its own code while measuring, so the state may be gone; -1 makes the
        // creation fail.
        if (!(s = ControlData<ComboState>(hwnd))) return -1;
        if (field) s->selectionHeight = static_cast<int>(field);
        if (item) s->list.itemHeight = static_cast<int>(item);
    }
    RECT r;
    GetWindowRect(hwnd, &r);
    // The 8 is the same allowance that OnNcCreate took off for the field, so the two must change
    // together.
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, s->selectionHeight + 8,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Both the simple and the drop-down kind get an edit field; only the drop-down list does
    // without.
    if (Kind(style) != CBS_DROPDOWNLIST) {
        RECT c;
        GetClientRect(hwnd, &c);
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        HWND edit = CreateWindowExW(
            0, u"Edit", u"", editStyle, 1, 1, c.right - kButtonWidth - 2, c.bottom - 2, hwnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
        // The handle is stored only after the field exists. Notifications it sends while being
        // created are ignored, since OnEditCommand finds no field yet.
        if ((s = ControlData<ComboState>(hwnd))) s->edit = edit;
    }
    return 0;
}

// Notifications of the edit field become the combo box's own.
LRESULT OnEditCommand(HWND hwnd, ComboState& s, WPARAM wParam, LPARAM lParam) {
    // Commands from any other window are swallowed here and do not reach the parent.
    if (!s.edit || reinterpret_cast<HWND>(lParam) != s.edit) return 0;
    switch (HIWORD(wParam)) {
        case EN_CHANGE:
            if (!s.quiet) Notify(hwnd, CBN_EDITCHANGE);
            break;
        case EN_UPDATE:
            if (!s.quiet) Notify(hwnd, CBN_EDITUPDATE);
            break;
        case EN_SETFOCUS:
            s.focused = true;
            Notify(hwnd, CBN_SETFOCUS);
            break;
        case EN_KILLFOCUS:
            s.focused = false;
            // Leaving the field closes the list and keeps the choice, and does so before the
            // parent is told that the focus is lost.
            EndDrop(hwnd, true);
            Notify(hwnd, CBN_KILLFOCUS);
            break;
    }
    return 0;
}

// Adding, inserting, deleting and emptying.
LRESULT OnItems(HWND hwnd, ComboState& s, DWORD style, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            int index = AddFromMessage(s.list, msg == CB_INSERTSTRING, wParam, lParam,
                                       HasStrings(style), style & CBS_SORT);
            // The new item's index is the result, which the caller needs in a sorted list, where
            // the place is not known beforehand.
            return index < 0 ? CB_ERR : index;
        }
        case CB_DELETESTRING: {
            // The value is the number of items left, or negative for a bad index.
            int left = DeleteItem(s.list, IndexArg(wParam));
            if (left < 0) return CB_ERR;
            InvalidateRect(hwnd, nullptr, TRUE);
            return left;
        }
        default:  // CB_RESETCONTENT
            s.list.items.clear();
            s.list.current = -1;
            // The scroll position goes back to the start along with the selection, since it would
            // otherwise refer to items that are gone. The field is emptied without an edit
            // notification.
            s.list.top = 0;
            SetEditText(hwnd, s, u"");
            InvalidateRect(hwnd, nullptr, TRUE);
            return CB_OKAY;
    }
}

// The selection, the items' texts and data, and finding an item.
LRESULT OnSelection(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = IndexArg(wParam);
    switch (msg) {
        case CB_SETCURSEL:
            // An index outside the list, -1 among them, clears the selection and returns CB_ERR. A
            // program uses this to deselect, so CB_ERR is the normal answer in that case. The
            // parent is not notified of a selection set by message.
            s.list.current = ValidIndex(s.list, index) ? index : -1;
            if (s.list.current >= 0) s.list.caret = index;
            ShowSelection(hwnd, s);
            return ValidIndex(s.list, index) ? index : CB_ERR;
        case CB_GETCURSEL:
            return s.list.current;
        case CB_GETLBTEXT:
            return CopyItemText(s.list, index, reinterpret_cast<WCHAR*>(lParam));
        case CB_GETLBTEXTLEN:
            return ValidIndex(s.list, index)
                       ? static_cast<LRESULT>(
                             s.list.items[static_cast<std::size_t>(index)].text.size())
                       : CB_ERR;
        case CB_GETITEMDATA:
            return ItemData(s.list, index);
        case CB_SETITEMDATA:
            return SetItemData(s.list, index, lParam) ? CB_OKAY : CB_ERR;
        default: {  // CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING
            auto text = ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam));
            // Only CB_FINDSTRINGEXACT asks for an exact match. The index in wParam says where the
            // search starts, and a failed search leaves the selection alone.
            int found = FindItem(s.list, index, text, msg == CB_FINDSTRINGEXACT);
            if (found < 0) return CB_ERR;
            if (msg == CB_SELECTSTRING) {
                s.list.current = s.list.caret = found;
                ShowSelection(hwnd, s);
            }
            return found;
        }
    }
}

// The edit field's limit and selection, passed on to the field.
LRESULT OnEditField(const ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.edit) return CB_ERR;
    switch (msg) {
        case CB_LIMITTEXT:
            SendMessageW(s.edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL:
            return SendMessageW(s.edit, EM_GETSEL, wParam, lParam);
        default:  // CB_SETEDITSEL
            // Both ends come packed as 16-bit halves and are widened with their sign. An end of
            // 0xFFFF thus becomes -1, which EM_SETSEL takes as the end of the text.
            SendMessageW(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                         static_cast<SHORT>(HIWORD(lParam)));
            return TRUE;
    }
}

// The dropped list: showing it, its rectangle and width, the extended interface,
// and the heights of the field and the items.
LRESULT OnDropView(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case CB_SHOWDROPDOWN:
            Drop(hwnd, wParam != 0);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s.dropped ? TRUE : FALSE;
        case CB_GETTOPINDEX:
            return s.list.top;
        case CB_SETTOPINDEX: {
            const int index = IndexArg(wParam);
            if (!ValidIndex(s.list, index)) return CB_ERR;
            s.list.top = std::min(index, LastTop(s));
            InvalidateRect(hwnd, nullptr, TRUE);
            RedrawList(s);
            return CB_OKAY;
        }
        case CB_GETDROPPEDCONTROLRECT: {
            // The field and its list together, on the screen.
            if (!lParam) return CB_ERR;
            RECT list = ListRect(hwnd, s), client{};
            GetClientRect(hwnd, &client);
            POINT a{std::min<LONG>(list.left, 0), std::min<LONG>(list.top, 0)};
            POINT b{std::max(list.right, client.right), std::max(list.bottom, client.bottom)};
            ClientToScreen(hwnd, &a);
            ClientToScreen(hwnd, &b);
            *reinterpret_cast<RECT*>(lParam) = RECT{a.x, a.y, b.x, b.y};
            return TRUE;
        }
        case CB_SETEXTENDEDUI:
            s.extendedUI = wParam != 0;
            return CB_OKAY;
        case CB_GETEXTENDEDUI:
            return s.extendedUI ? TRUE : FALSE;
        case CB_SETDROPPEDWIDTH:
            s.droppedWidth = static_cast<int>(wParam);
            return s.droppedWidth;
        case CB_GETDROPPEDWIDTH: {
            RECT r;
            GetWindowRect(hwnd, &r);
            return std::max<int>(s.droppedWidth, r.right - r.left);
        }
        case CB_SETHORIZONTALEXTENT:
            s.list.horizontalExtent = static_cast<int>(wParam);
            return 0;
        case CB_GETHORIZONTALEXTENT:
            return s.list.horizontalExtent;
        case CB_SETITEMHEIGHT:
            return SetItemHeight(IndexArg(wParam) == -1 ? s.selectionHeight : s.list.itemHeight,
                                 lParam)
                       ? CB_OKAY
                       : CB_ERR;
        default:  // CB_GETITEMHEIGHT
            return IndexArg(wParam) == -1 ? s.selectionHeight : s.list.itemHeight;
    }
}

// The window text is the edit field's, or the selected item's in a drop-down list
// (where setting it selects the item of that text).
LRESULT OnText(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    // With an edit field the text lives there alone, so the three messages are passed on and the
    // selection is not touched.
    if (s.edit) {
        if (msg == WM_SETTEXT) return SetWindowTextW(s.edit, reinterpret_cast<LPCWSTR>(lParam));
        if (msg == WM_GETTEXT) return SendMessageW(s.edit, WM_GETTEXT, wParam, lParam);
        return GetWindowTextLengthW(s.edit);
    }
    if (msg == WM_SETTEXT) {
        // The search begins at -1, before the first item, and wants the whole text. Without a
        // match the selection stays as it was.
        int index = FindItem(s.list, -1, ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam)), true);
        if (index < 0) return CB_ERR;
        s.list.current = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    std::u16string_view text;
    if (ValidIndex(s.list, s.list.current))
        text = s.list.items[static_cast<std::size_t>(s.list.current)].text;
    if (msg == WM_GETTEXT) return window::CopyText(text, wParam, lParam);
    return static_cast<LRESULT>(text.size());
}

LRESULT OnFocus(HWND hwnd, ComboState& s, bool gained) {
    if (s.edit) {
        // The focus goes on to the edit field, whose own notifications then set the focused flag
        // and tell the parent. Going further here would report the focus twice.
        if (gained) SetFocus(s.edit);
        return 0;
    }
    s.focused = gained;
    // An open list is closed, keeping the choice, before the parent hears of the lost focus.
    if (!gained) EndDrop(hwnd, true);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
    return 0;
}

// A press on a closed combo box drops its list; on a dropped one it picks the
// item under it, closes on the combo box itself, or cancels anywhere else.
LRESULT OnButtonDown(HWND hwnd, ComboState& s, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!s.dropped) {
        if (GetFocus() != hwnd && GetFocus() != s.edit) SetFocus(hwnd);
        Drop(hwnd, true);
        return 0;
    }
    RECT list = ListRect(hwnd, s);
    if (p.x >= list.left && p.x < list.right && p.y >= list.top && p.y < list.bottom) {
        if (DroppedScrolls(s) && p.x >= list.right - 1 - kDroppedBarWidth) {
            // The scroll bar: its arrows scroll a row, the track above or below the
            // thumb a page, and the thumb is dragged.
            const ScrollParts bar = DroppedBar(s, list);
            const int y = p.y - list.top - 1;
            switch (ScrollPartAt(bar, y)) {
                case 0:
                    ScrollList(hwnd, s, -1);
                    break;
                case 1:
                    ScrollList(hwnd, s, -DroppedRows(s));
                    break;
                case 2:
                    s.thumbDrag = true;
                    s.thumbGrab = y - bar.thumbStart;
                    break;
                case 3:
                    ScrollList(hwnd, s, DroppedRows(s));
                    break;
                default:
                    ScrollList(hwnd, s, 1);
            }
            return 0;
        }
        int index = s.list.top + (p.y - list.top - 1) / std::max(1, s.list.itemHeight);
        Highlight(hwnd, index, true);
        EndDrop(hwnd, true);
        return 0;
    }
    EndDrop(hwnd, InClient(hwnd, p));
    return 0;
}

void ToggleDrop(HWND hwnd, const ComboState& s) {
    // Closing this way accepts the current selection; it does not cancel.
    s.dropped ? EndDrop(hwnd, true) : Drop(hwnd, true);
}

LRESULT OnKeyDown(HWND hwnd, ComboState& s, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
        case VK_F4:
            ToggleDrop(hwnd, s);
            return 0;
        case VK_RETURN:
            if (s.dropped) EndDrop(hwnd, true);
            return 0;
        case VK_ESCAPE:
            if (s.dropped) {
                // The arrow keys change the selection at once, so cancelling has to put the old
                // one back. This comes before EndDrop, which only reports the end and restores
                // nothing.
                s.list.current = s.selectionAtDrop;
                ShowSelection(hwnd, s);
                EndDrop(hwnd, false);
            }
            return 0;
        case VK_UP:
        case VK_DOWN: {
            // Alt with either arrow opens or closes the list. In the extended interface Down alone
            // opens a closed list as well, but once it is open it moves the selection again.
            if ((GetKeyState(VK_MENU) & 0x8000) ||
                (s.extendedUI && !s.dropped && wParam == VK_DOWN)) {
                ToggleDrop(hwnd, s);
                return 0;
            }
            int last = static_cast<int>(s.list.items.size()) - 1;
            if (last < 0) return 0;
            int from = s.list.current;
            // With nothing selected either arrow picks the first item. Otherwise the step is held
            // within the list: from item 4 of 5, Down gives 5, clamped back to 4.
            int to = from < 0 ? 0 : std::clamp(from + (wParam == VK_DOWN ? 1 : -1), 0, last);
            Highlight(hwnd, to, true);
            return 0;
        }
        case VK_HOME:
        case VK_END:
            // With an edit field these keys do not move the selection.
            if (!s.edit && !s.list.items.empty())
                Highlight(hwnd, wParam == VK_HOME ? 0 : static_cast<int>(s.list.items.size()) - 1,
                          true);
            return 0;
    }
    return DefWindowProcW(hwnd, WM_KEYDOWN, wParam, lParam);
}

// A typed character selects the next item whose text starts with it.
LRESULT OnChar(HWND hwnd, const ComboState& s, DWORD style, WPARAM c) {
    // Control characters such as Enter and Esc are left out, and items without strings have
    // nothing to compare.
    if (s.edit || c < 0x20 || !HasStrings(style)) return 0;
    int index =
        FindItem(s.list, s.list.current, std::u16string(1, static_cast<char16_t>(c)), false);
    if (index >= 0) Highlight(hwnd, index, true);
    return 0;
}

// The parent draws the selection field of an owner-drawn combo box.
void DrawField(HWND hwnd, HDC dc) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    // With no selection the number is -1 as an unsigned value and the item data is 0, so the
    // parent has to test for it before using either.
    dis.itemID = static_cast<UINT>(s->list.current);
    dis.itemAction = ODA_DRAWENTIRE;
    // The field looks focused only while the list is closed.
    dis.itemState = ODS_COMBOBOXEDIT | (s->focused && !s->dropped ? ODS_FOCUS | ODS_SELECTED : 0);
    dis.hDC = dc;
    RECT c;
    GetClientRect(hwnd, &c);
    // The same margins and button strip as the edit field has in OnCreate.
    dis.rcItem = RECT{2, 2, c.right - kButtonWidth - 2, c.bottom - 2};
    dis.itemData = ValidIndex(s->list, s->list.current)
                       ? s->list.items[static_cast<std::size_t>(s->list.current)].data
                       : 0;
    DrawByParent(hwnd, dis);
}

ControlPaint Paint(HWND hwnd) {
    // Without a callback the shared paint code is left to draw the field.
    return {window::ControlKind::ComboBox, WM_CTLCOLOREDIT,
            OwnerDrawn(StyleOf(hwnd)) ? DrawField : nullptr};
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboState* s = ControlData<ComboState>(hwnd);
    if (!s)
        return msg == WM_NCCREATE ? OnNcCreate(hwnd, wParam, lParam)
                                  : DefWindowProcW(hwnd, msg, wParam, lParam);
    DWORD style = StyleOf(hwnd);
    switch (msg) {
        case WM_CREATE:
            return OnCreate(hwnd, s, style);
        case WM_COMMAND:
            return OnEditCommand(hwnd, *s, wParam, lParam);
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
        case CB_DELETESTRING:
        case CB_RESETCONTENT:
            return OnItems(hwnd, *s, style, msg, wParam, lParam);
        case CB_GETCOUNT:
            return static_cast<LRESULT>(s->list.items.size());
        case CB_SETCURSEL:
        case CB_GETCURSEL:
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN:
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING:
        case CB_GETITEMDATA:
        case CB_SETITEMDATA:
            return OnSelection(hwnd, *s, msg, wParam, lParam);
        case CB_LIMITTEXT:
        case CB_GETEDITSEL:
        case CB_SETEDITSEL:
            return OnEditField(*s, msg, wParam, lParam);
        case CB_SHOWDROPDOWN:
        case CB_GETDROPPEDSTATE:
        case CB_GETTOPINDEX:
        case CB_SETTOPINDEX:
        case CB_GETDROPPEDCONTROLRECT:
        case CB_SETEXTENDEDUI:
        case CB_GETEXTENDEDUI:
        case CB_SETDROPPEDWIDTH:
        case CB_GETDROPPEDWIDTH:
        case CB_SETHORIZONTALEXTENT:
        case CB_GETHORIZONTALEXTENT:
        case CB_SETITEMHEIGHT:
        case CB_GETITEMHEIGHT:
            return OnDropView(hwnd, *s, msg, wParam, lParam);
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return OnText(hwnd, *s, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(hwnd, *s, msg == WM_SETFOCUS);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(hwnd, *s, lParam);
        case WM_MOUSEMOVE:
            if (s->dropped && s->thumbDrag) DragThumb(hwnd, *s, lParam);
            return 0;
        case WM_LBUTTONUP:
            s->thumbDrag = false;
            return 0;
        case WM_MOUSEWHEEL:
            // The wheel scrolls an open list three rows a notch.
            if (!s->dropped) return 0;
            ScrollList(hwnd, *s, -3 * static_cast<SHORT>(HIWORD(wParam)) / 120);
            return 0;
        case WM_DESTROY:
            ClosePopup(*s);
            break;
        case WM_CAPTURECHANGED:
            if (s->dropped && reinterpret_cast<HWND>(lParam) != hwnd) EndDrop(hwnd, false);
            return 0;
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, *s, wParam, lParam);
        case WM_SYSKEYDOWN:
            if (wParam == VK_DOWN || wParam == VK_UP) {
                ToggleDrop(hwnd, *s);
                return 0;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_CHAR:
            return OnChar(hwnd, *s, style, wParam);
        case WM_ENABLE:
            if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wParam));
            break;  // and redraw
        case WM_SETFONT:
            // The field takes the font; the combo box draws nothing with it itself.
            s->font = reinterpret_cast<HFONT>(wParam);
            if (s->edit) SendMessageW(s->edit, WM_SETFONT, wParam, lParam);
            return 0;
    }
    return ControlTail(hwnd, msg, wParam, lParam, &s->font, Paint);
}

// Constructing this object registers the class under the name that programs and dialog templates
// use.
const window::RegisterSystemClass kClass{{u"ComboBox", ComboProc,
                                          CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, 0,
                                          nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
