// Window geometry: frames and client areas, positions and sizes, coordinate
// mapping, and the window at a point.
#include <algorithm>

#include "internal/window_hooks.h"
#include "platform/error.h"
#include "window/metrics.h"
#include "window/window_state.h"

namespace platform::window {

RECT FrameInsets(DWORD style, DWORD exStyle) {
    int b = 0;
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME))
        b = 3;
    else if (style & WS_THICKFRAME)
        b = 4;
    else if (style & WS_BORDER)
        b = 1;
    if (exStyle & WS_EX_CLIENTEDGE) b += 2;
    if (exStyle & WS_EX_STATICEDGE) b += 1;
    RECT r{b, b, b, b};
    if ((style & WS_CAPTION) == WS_CAPTION) r.top += kCaption;
    if (style & WS_VSCROLL) r.right += kScrollBar;
    if (style & WS_HSCROLL) r.bottom += kScrollBar;
    return r;
}

DWORD FrameStyle(const Window& w) {
    return w.ownScrollBars ? w.style & ~(WS_VSCROLL | WS_HSCROLL) : w.style;
}

void SetOwnScrollBars(HWND hwnd) {
    std::lock_guard lock(Lock());
    if (Window* w = Find(hwnd)) w->ownScrollBars = true;
}

bool HasFrameScrollBars(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    return w && !w->ownScrollBars;
}

RECT ClientRectOf(const Window& w) {
    RECT in = FrameInsets(FrameStyle(w), w.exStyle);
    LONG cx = std::max<LONG>(0, (w.rect.right - w.rect.left) - in.left - in.right);
    LONG cy = std::max<LONG>(0, (w.rect.bottom - w.rect.top) - in.top - in.bottom);
    return RECT{0, 0, cx, cy};
}

POINT WindowOrigin(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return POINT{0, 0};
    POINT p{w->rect.left, w->rect.top};
    if (w->parent) {
        POINT po = ClientOrigin(w->parent);
        p.x += po.x;
        p.y += po.y;
    }
    return p;
}

POINT ClientOrigin(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return POINT{0, 0};
    POINT p = WindowOrigin(hwnd);
    RECT in = FrameInsets(FrameStyle(*w), w->exStyle);
    return POINT{p.x + in.left, p.y + in.top};
}

}  // namespace platform::window

using namespace platform::window;

namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Notify(HWND hwnd) {
    if (Hooks().windowChanged) Hooks().windowChanged(hwnd);
}

// Moves `hwnd` within its sibling list according to the insert-after handle; whether
// its place changed.
bool Reorder(HWND hwnd, HWND after) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return false;
    std::vector<HWND>* sib = &TopLevel();
    if (w->parent) sib = &Find(w->parent)->children;
    const std::vector<HWND> before = *sib;
    sib->erase(std::remove(sib->begin(), sib->end(), hwnd), sib->end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        sib->insert(sib->begin(), hwnd);
    } else if (after == HWND_BOTTOM) {
        sib->push_back(hwnd);
    } else {
        auto it = std::find(sib->begin(), sib->end(), after);
        sib->insert(it == sib->end() ? sib->end() : it + 1, hwnd);
    }
    return before != *sib;
}

}  // namespace

extern "C" {

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w || !rect) return FALSE;
    POINT o = WindowOrigin(hwnd);
    *rect =
        RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w || !rect) return FALSE;
    *rect = ClientRectOf(*w);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
    if (flags & SWP_NOSIZE)
        pos.cx = w->rect.right - w->rect.left, pos.cy = w->rect.bottom - w->rect.top;
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    w = Find(hwnd);
    if (!w) return FALSE;
    const bool wasVisible = ReallyVisible(hwnd);
    RECT old = w->rect;
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = old.left != w->rect.left || old.top != w->rect.top;
    bool sized = (old.right - old.left) != pos.cx || (old.bottom - old.top) != pos.cy;
    if (!moved) pos.flags |= SWP_NOMOVE;
    if (!sized) pos.flags |= SWP_NOSIZE;
    bool reordered = !(flags & SWP_NOZORDER) && Reorder(hwnd, insertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    const bool isVisible = ReallyVisible(hwnd);
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(flags & SWP_NOREDRAW) && Find(hwnd)) {
        // What the window covered and what it covers now are painted again: on the
        // parent (and so on everything painted after it there), or, for a top-level
        // window, on the window itself.
        const bool changed = moved || sized || reordered || wasVisible != isVisible;
        HWND parent = GetParent(hwnd);
        if (parent && changed) {
            if (wasVisible) InvalidateRect(parent, &old, TRUE);
            if (isVisible) InvalidateRect(parent, &Find(hwnd)->rect, TRUE);
        }
        if (isVisible && (sized || (!parent && changed) || !wasVisible))
            InvalidateRect(hwnd, nullptr, TRUE);
    }
    if (!(Find(hwnd) && (Find(hwnd)->style & WS_CHILD)) &&
        (moved || sized || reordered || wasVisible != isVisible))
        NoteMouseMoveDue();
    Notify(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!Check(hwnd) || !point) return FALSE;
    POINT o = ClientOrigin(hwnd);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!Check(hwnd) || !point) return FALSE;
    POINT o = ClientOrigin(hwnd);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a = from ? ClientOrigin(from) : POINT{0, 0};
    POINT b = to ? ClientOrigin(to) : POINT{0, 0};
    if ((from && !Check(from)) || (to && !Check(to))) return 0;
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(0);
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    std::lock_guard lock(Lock());
    Window* p = Check(parent);
    if (!p) return nullptr;
    if (!Contains(ClientRectOf(*p), point)) return nullptr;
    for (HWND c : p->children) {
        Window* w = Find(c);
        if (w && Contains(w->rect, point)) return c;
    }
    return parent;
}

HWND WindowFromPoint(POINT point) {
    std::vector<HWND> tops;
    {
        std::lock_guard lock(Lock());
        tops = TopLevel();
    }
    for (HWND t : tops) {
        RECT r;
        if (!ReallyVisible(t) || !GetWindowRect(t, &r) || !Contains(r, point)) continue;
        HWND hit = t;
        for (;;) {
            HWND next = nullptr;
            std::vector<HWND> kids;
            {
                std::lock_guard lock(Lock());
                if (Window* w = Find(hit)) kids = w->children;
            }
            for (HWND c : kids) {
                RECT cr;
                if (!ReallyVisible(c) || !GetWindowRect(c, &cr) || !Contains(cr, point)) continue;
                if (!IsWindowEnabled(c))
                    continue;  // a disabled child leaves the input to its parent
                LRESULT ht = Send(c, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
                if (ht == HTTRANSPARENT) continue;
                next = c;
                break;
            }
            if (!next) break;
            hit = next;
        }
        return hit;
    }
    return nullptr;
}

}  // extern "C"
