// The state of each standard control. The behaviour files own it; the painters of
// the graphics side read it (through ControlData) to draw the control. What the
// controls share beyond their state is in controls/control_common.h.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "internal/window_hooks.h"
#include "platform/controls.h"
#include "window/window_state.h"

namespace platform::controls {

struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool captured = false;
    // An owner-drawn button last drawn for a focus or selection change, which its
    // owner may draw otherwise than the whole item.
    bool drawnForChange = false;
    HANDLE image = nullptr;
    HFONT font = nullptr;
};

struct StaticState {
    HANDLE image = nullptr;
    HFONT font = nullptr;
};

struct EditState {
    std::u16string text;
    int selStart = 0;  // the anchor
    int selEnd = 0;    // the caret
    bool modified = false;
    UINT limit = 0x7FFFFFFE;
    bool canUndo = false;
    std::u16string undoText;
    int undoStart = 0;
    int undoEnd = 0;
    WCHAR passwordChar = 0;
    std::vector<int> tabStops;
    bool focused = false;
    bool captured = false;
    HFONT font = nullptr;
    int firstVisible = 0;
};

struct ListItem {
    std::u16string text;
    ULONG_PTR data = 0;
    bool selected = false;
};

struct ListState {
    std::vector<ListItem> items;
    int current = -1;  // the selection of a single-selection list
    int caret = 0;
    int top = 0;
    int horizontalExtent = 0;
    std::vector<int> tabStops;
    int itemHeight = 13;
    bool focused = false;
    bool captured = false;
    bool barDrag = false;  // the frame scroll bar's thumb follows the pointer
    int barGrab = 0;       // where the pointer holds the thumb, from its start
    HFONT font = nullptr;
};

// The frame scroll bar of a list box: the rows 0 to n-1, a page of the rows in view
// of a client area `height` pixels high, the top row; it works only while rows are
// hidden. The frame draws it with these values and the list box takes the mouse
// on it with them.
struct ListBarValues {
    int maxPos = 0, page = 0, pos = 0;
    bool enabled = false;
};
inline ListBarValues ListBar(const ListState& s, int height) {
    const int visible = s.itemHeight > 0 ? height / s.itemHeight : 0;
    const int count = static_cast<int>(s.items.size());
    return {std::max(0, count - 1), visible, s.top, count > visible};
}

struct ComboState {
    ListState list;
    HWND edit = nullptr;  // the edit field of a drop-down combo box
    bool dropped = false;
    HWND popup = nullptr;  // the dropped list's own top-level window while dropped
    bool extendedUI = false;
    int droppedWidth = 0;
    int selectionHeight = 13;
    int listHeight = 0;  // the dropped list's height (from the created window height)
    int selectionAtDrop = -1;
    bool thumbDrag = false;  // the dropped list's thumb follows the pointer
    int thumbGrab = 0;       // where the pointer holds the thumb, from its start
    bool focused = false;
    bool quiet = false;  // the field's text is being set by the combo box itself
    HFONT font = nullptr;
};

// The dropped list of a combo box: as many whole rows as its height holds (every
// item when fewer), a vertical scroll bar of this width at its right when the items
// do not all fit, and a one-pixel frame.
constexpr int kDroppedBarWidth = 16;
inline int DroppedRows(const ComboState& s) {
    const int height = std::max(1, s.list.itemHeight);
    const int fit = std::max(1, s.listHeight / height);
    return std::max(1, std::min(fit, static_cast<int>(s.list.items.size())));
}
inline bool DroppedScrolls(const ComboState& s) {
    return static_cast<int>(s.list.items.size()) > DroppedRows(s);
}
// The first item a list may show at its top.
inline int LastTop(const ComboState& s) {
    return std::max(0, static_cast<int>(s.list.items.size()) - DroppedRows(s));
}

struct ScrollState {
    int minPos = 0;
    int maxPos = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool captured = false;
    bool tracking = false;  // the thumb is being dragged
    int grab = 0;           // where the pointer holds the thumb, from its start
    bool focused = false;
};

// The state object of a control window (null when the window is not of that kind).
template <class T>
T* ControlData(HWND hwnd) {
    std::lock_guard lock(window::Lock());
    window::Window* w = window::Find(hwnd);
    return w ? static_cast<T*>(w->controlData.get()) : nullptr;
}

template <class T>
T* CreateControlData(HWND hwnd) {
    std::lock_guard lock(window::Lock());
    window::Window* w = window::Find(hwnd);
    if (!w) return nullptr;
    auto data = std::make_shared<T>();
    w->controlData = data;
    return data.get();
}

}  // namespace platform::controls
