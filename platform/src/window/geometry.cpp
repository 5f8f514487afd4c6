// Window geometry, coordinate mapping, relations, text, showing and system metrics.
#include <algorithm>
#include <cstring>
#include <functional>

#include <unistd.h>

#include "internal/window_hooks.h"
#include "platform/error.h"
#include "platform/text.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kTaskBar = 30;
constexpr int kCaption = 18;
constexpr int kScrollBar = 16;

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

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

bool ReallyVisible(HWND hwnd) {
    std::lock_guard lock(Lock());
    for (Window* w = Find(hwnd); w; w = Find(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return Find(hwnd) != nullptr;
}

}  // namespace platform::window

using namespace platform::window;

namespace {

void Notify(HWND hwnd) {
    if (Hooks().windowChanged) Hooks().windowChanged(hwnd);
}

// Moves `hwnd` within its sibling list according to the insert-after handle.
void Reorder(HWND hwnd, HWND after) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return;
    std::vector<HWND>* sib = &TopLevel();
    if (w->parent) sib = &Find(w->parent)->children;
    sib->erase(std::remove(sib->begin(), sib->end(), hwnd), sib->end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        sib->insert(sib->begin(), hwnd);
    } else if (after == HWND_BOTTOM) {
        sib->push_back(hwnd);
    } else {
        auto it = std::find(sib->begin(), sib->end(), after);
        sib->insert(it == sib->end() ? sib->end() : it + 1, hwnd);
    }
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
    RECT old = w->rect;
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = old.left != w->rect.left || old.top != w->rect.top;
    bool sized = (old.right - old.left) != pos.cx || (old.bottom - old.top) != pos.cy;
    if (!moved) pos.flags |= SWP_NOMOVE;
    if (!sized) pos.flags |= SWP_NOSIZE;
    if (!(flags & SWP_NOZORDER)) Reorder(hwnd, insertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(flags & SWP_NOREDRAW) && Find(hwnd)) {
        if (HWND parent = GetParent(hwnd);
            parent && (moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))))
            InvalidateRect(parent, nullptr, TRUE);
        if (sized || (flags & SWP_SHOWWINDOW)) InvalidateRect(hwnd, nullptr, TRUE);
    }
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

HWND GetParent(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    std::lock_guard lock(Lock());
    Window* w = Check(child);
    if (!w || (newParent && !Check(newParent))) return nullptr;
    HWND old = w->parent ? w->parent : GetDesktopWindow();
    std::vector<HWND>* sib = w->parent ? &Find(w->parent)->children : &TopLevel();
    sib->erase(std::remove(sib->begin(), sib->end(), child), sib->end());
    w->parent = newParent;
    if (newParent)
        Find(newParent)->children.push_back(child);
    else
        TopLevel().insert(TopLevel().begin(), child);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return nullptr;
    switch (flags) {
        case GA_PARENT:
            return w->parent ? w->parent : GetDesktopWindow();
        case GA_ROOT:
            while (w->parent && Find(w->parent))
                w = Find(w->parent);
            return w->handle;
        case GA_ROOTOWNER: {
            HWND h = GetAncestor(hwnd, GA_ROOT);
            while (Window* r = Find(h)) {
                if (!r->owner || !Find(r->owner)) break;
                h = r->owner;
            }
            return h;
        }
    }
    return nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return w->owner;
    std::vector<HWND>& sib = w->parent ? Find(w->parent)->children : TopLevel();
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return sib.front();
        case GW_HWNDLAST:
            return sib.back();
        case GW_HWNDNEXT:
            return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return (it == sib.begin() || it == sib.end()) ? nullptr : *(it - 1);
    }
    return nullptr;
}

HWND GetDesktopWindow() {
    // The desktop is not a window of this table; a fixed handle stands for it.
    return reinterpret_cast<HWND>(0x10010);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    while (w && (w->style & WS_CHILD) && w->parent) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (!proc) return FALSE;
    // Every descendant, depth first in z-order, each child followed by its own children.
    std::vector<HWND> order;
    std::function<void(HWND)> walk = [&](HWND h) {
        std::vector<HWND> kids;
        {
            std::lock_guard lock(Lock());
            if (Window* w = Find(h)) kids = w->children;
        }
        for (HWND k : kids) {
            order.push_back(k);
            walk(k);
        }
    };
    if (parent) {
        walk(parent);
    } else {
        std::vector<HWND> tops;
        {
            std::lock_guard lock(Lock());
            tops = TopLevel();
        }
        for (HWND t : tops)
            walk(t);
    }
    for (HWND h : order)
        if (IsWindow(h) && !proc(h, param)) break;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    if (!proc) return FALSE;
    std::vector<HWND> tops;
    {
        std::lock_guard lock(Lock());
        tops = TopLevel();
    }
    for (HWND t : tops)
        if (IsWindow(t) && !proc(t, param)) break;
    return TRUE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!Check(hwnd)) return FALSE;
    return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
    if (!Check(hwnd) || !buffer || size <= 0) return 0;
    buffer[0] = 0;
    return static_cast<int>(
        Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!Check(hwnd)) return 0;
    return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL IsWindowVisible(HWND hwnd) {
    return ReallyVisible(hwnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    bool was = w->style & WS_VISIBLE;
    bool show = command != SW_HIDE;
    if (was == show) return was;
    Send(hwnd, WM_SHOWWINDOW, show, 0);
    if (!Find(hwnd)) return was;
    bool activate = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINIMIZED && command != SW_MINIMIZE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    w = Find(hwnd);
    if (!w) return was;
    bool topLevel = !(w->style & WS_CHILD);
    if (!show) {
        // Hiding the focus (or a window holding it) moves the focus to the parent;
        // hiding the active window activates another one.
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(topLevel ? nullptr : w->parent);
        if (topLevel && GetActiveWindow() == hwnd) {
            HWND next = nullptr;
            for (HWND t : TopLevel())
                if (t != hwnd && ReallyVisible(t) && IsWindowEnabled(t)) {
                    next = t;
                    break;
                }
            SetActiveWindow(next);
        }
    } else if (topLevel && activate) {
        SetActiveWindow(hwnd);
    }
    return was;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return static_cast<DWORD>(std::hash<std::thread::id>{}(w->thread) & 0x7fffffff);
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXMAXIMIZED:
            return kScreenWidth;
        case SM_CYSCREEN:
            return kScreenHeight;
        case SM_CYFULLSCREEN:
            return kScreenHeight - kTaskBar - kCaption;
        case SM_CYMAXIMIZED:
            return kScreenHeight - kTaskBar;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return kScrollBar;
        case SM_CYCAPTION:
            return kCaption + 1;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYMENU:
            return 19;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_SWAPBUTTON:
            return 0;
        case SM_CXMIN:
            return 112;
        case SM_CYMIN:
            return 27;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return kCaption;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
    }
    return 0;
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID data, UINT) {
    if (action == SPI_GETWORKAREA && data) {
        RECT r{0, 0, kScreenWidth, kScreenHeight - kTaskBar};
        std::memcpy(data, &r, sizeof r);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // extern "C"
