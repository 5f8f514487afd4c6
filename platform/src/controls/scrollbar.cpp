// The scroll bar control: range, page and position, and the scroll requests it
// sends its parent from the mouse (arrows, page areas, thumb) and the keyboard.
#include <algorithm>

#include "controls/control_common.h"
#include "controls/control_state.h"
#include "controls/scroll_geometry.h"
#include "platform/dialog.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

bool Vertical(HWND hwnd) {
    return StyleOf(hwnd) & SBS_VERT;
}

void Request(HWND hwnd, WORD code, int pos = 0) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hwnd));
}

int MaxPos(const ScrollState& s) {
    return s.page ? std::max(s.minPos, s.maxPos - static_cast<int>(s.page) + 1) : s.maxPos;
}

// The bar's parts as it is drawn now.
ScrollParts PartsOf(HWND hwnd, const ScrollState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    const bool v = Vertical(hwnd);
    return ScrollGeometry(v ? c.bottom : c.right, v ? c.right : c.bottom, s.minPos, s.maxPos,
                          static_cast<int>(s.page), s.pos, IsWindowEnabled(hwnd) != 0);
}

int Along(HWND hwnd, LPARAM lParam) {
    return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

// The range, the page and the position, as the program sets and reads them.
LRESULT OnValues(HWND hwnd, ScrollState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case SBM_SETPOS: {
            int old = s.pos;
            s.pos = std::clamp(static_cast<int>(wParam), s.minPos, MaxPos(s));
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return old;
        }
        case SBM_GETPOS:
            return s.pos;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            int old = s.pos;
            s.minPos = static_cast<int>(wParam);
            s.maxPos = static_cast<int>(lParam);
            s.pos = std::clamp(s.pos, s.minPos, std::max(s.minPos, MaxPos(s)));
            if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, TRUE);
            return old;
        }
        case SBM_GETRANGE:
            if (wParam) *reinterpret_cast<int*>(wParam) = s.minPos;
            if (lParam) *reinterpret_cast<int*>(lParam) = s.maxPos;
            return 0;
        case SBM_SETSCROLLINFO: {
            auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
            if (!info) return s.pos;
            if (info->fMask & SIF_RANGE) s.minPos = info->nMin, s.maxPos = info->nMax;
            if (info->fMask & SIF_PAGE) s.page = info->nPage;
            if (info->fMask & SIF_POS) s.pos = info->nPos;
            s.pos = std::clamp(s.pos, s.minPos, std::max(s.minPos, MaxPos(s)));
            if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
            return s.pos;
        }
        default: {  // SBM_GETSCROLLINFO
            auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!info) return FALSE;
            if (info->fMask & SIF_RANGE) info->nMin = s.minPos, info->nMax = s.maxPos;
            if (info->fMask & SIF_PAGE) info->nPage = s.page;
            if (info->fMask & SIF_POS) info->nPos = s.pos;
            if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.trackPos;
            return TRUE;
        }
    }
}

// A press on an arrow or a page area asks for that step; on the thumb it starts
// dragging it.
LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
    ScrollState* s = ControlData<ScrollState>(hwnd);
    if (!s) return 0;
    const ScrollParts parts = PartsOf(hwnd, *s);
    const int along = Along(hwnd, lParam);
    const int part = ScrollPartAt(parts, along);
    s->grab = along - parts.thumbStart;  // the thumb follows the pointer from this point
    SetCapture(hwnd);
    s->captured = true;
    s->tracking = part == 2;
    static const WORD codes[5] = {SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN, SB_LINEDOWN};
    if (part == 2) {
        s->trackPos = s->pos;
        Request(hwnd, SB_THUMBTRACK, s->trackPos);
    } else {
        Request(hwnd, codes[part]);
    }
    return 0;
}

// Dragging the thumb asks for each new position on the way.
LRESULT OnMouseMove(HWND hwnd, ScrollState& s, WPARAM wParam, LPARAM lParam) {
    if (!s.captured || !s.tracking || !(wParam & MK_LBUTTON)) return 0;
    const int pos = ScrollPosForThumb(PartsOf(hwnd, s), Along(hwnd, lParam) - s.grab);
    if (pos != s.trackPos) {
        s.trackPos = pos;
        Request(hwnd, SB_THUMBTRACK, pos);
    }
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, ScrollState* s) {
    if (!s->captured) return 0;
    bool tracking = s->tracking;
    s->captured = s->tracking = false;
    ReleaseCapture();
    // Only a dragged thumb ends at a new position; a click on an arrow or a page area
    // has already asked for its step.
    if ((s = ControlData<ScrollState>(hwnd)) && tracking && s->trackPos != s->pos)
        Request(hwnd, SB_THUMBPOSITION, s->trackPos);
    Request(hwnd, SB_ENDSCROLL);
    return 0;
}

// The arrow, page, home and end keys ask for their step.
LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    WORD code;
    switch (wParam) {
        case VK_LEFT:
        case VK_UP:
            code = SB_LINEUP;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return DefWindowProcW(hwnd, WM_KEYDOWN, wParam, lParam);
    }
    Request(hwnd, code);
    Request(hwnd, SB_ENDSCROLL);
    return 0;
}

ControlPaint Paint(HWND) {
    return {window::ControlKind::ScrollBar, WM_CTLCOLORSCROLLBAR};
}

LRESULT CALLBACK ScrollProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ScrollState* s = ControlData<ScrollState>(hwnd);
    if (!s) {
        if (msg == WM_NCCREATE) CreateControlData<ScrollState>(hwnd);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
        case SBM_SETPOS:
        case SBM_GETPOS:
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW:
        case SBM_GETRANGE:
        case SBM_SETSCROLLINFO:
        case SBM_GETSCROLLINFO:
            return OnValues(hwnd, *s, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(hwnd, lParam);
        case WM_MOUSEMOVE:
            return OnMouseMove(hwnd, *s, wParam, lParam);
        case WM_LBUTTONUP:
            return OnButtonUp(hwnd, s);
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            s->focused = msg == WM_SETFOCUS;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
    }
    // A scroll bar has no font.
    return ControlTail(hwnd, msg, wParam, lParam, nullptr, Paint);
}

const window::RegisterSystemClass kClass{{u"ScrollBar", ScrollProc,
                                          CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, 0,
                                          nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls

using namespace platform::controls;

extern "C" {

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (bar != SB_CTL) return 0;
    return static_cast<int>(
        SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (bar != SB_CTL) return FALSE;
    return static_cast<BOOL>(
        SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar != SB_CTL) return 0;
    return static_cast<int>(SendMessageW(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar != SB_CTL) return 0;
    return static_cast<int>(SendMessageW(hwnd, SBM_GETPOS, 0, 0));
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (bar != SB_CTL) return FALSE;
    SendMessageW(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos),
                 maxPos);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    if (bar != SB_CTL) return FALSE;
    SendMessageW(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos),
                 reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
}

}  // extern "C"
