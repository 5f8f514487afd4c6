// Invalidation and the paint cycle. The device contexts come from the graphics side
// through the display hooks; without them painting validates the window.
#include <algorithm>
#include <cstring>

#include "internal/window_hooks.h"
#include "platform/error.h"
#include "window/window_state.h"

using namespace platform::window;

namespace {

RECT Union(const RECT& a, const RECT& b) {
    if (a.right <= a.left || a.bottom <= a.top) return b;
    if (b.right <= b.left || b.bottom <= b.top) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void MarkUpdate(Window& w, const RECT& r, bool erase) {
    w.update = w.updatePending ? Union(w.update, r) : r;
    w.updatePending = true;
    if (erase) w.erasePending = true;
}

void AddTree(HWND hwnd, std::vector<HWND>& order) {
    Window* w = Find(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    order.push_back(hwnd);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        AddTree(*it, order);
}

// Painting `painted` (client coordinates of `hwnd`) draws over every window that a
// full repaint paints after it there (its children, the siblings above it and theirs):
// they are painted again over that part, so the screen stays what a full repaint
// would give.
void InvalidateLaterWindows(HWND hwnd, const RECT& painted, HWND spared) {
    std::lock_guard lock(Lock());
    HWND top = hwnd;
    for (Window* w = Find(top); w && w->parent; w = Find(top))
        top = w->parent;
    POINT o = ClientOrigin(hwnd);
    const RECT screen{painted.left + o.x, painted.top + o.y, painted.right + o.x,
                      painted.bottom + o.y};
    const std::vector<HWND> order = PaintOrder(top);
    auto it = std::find(order.begin(), order.end(), hwnd);
    if (it == order.end()) return;
    for (++it; it != order.end(); ++it) {
        Window* later = Find(*it);
        if (!later || *it == spared) continue;
        POINT lo = ClientOrigin(*it);
        RECT client = ClientRectOf(*later);
        RECT overlap = Intersect(
            RECT{screen.left - lo.x, screen.top - lo.y, screen.right - lo.x, screen.bottom - lo.y},
            client);
        if (!Empty(overlap)) MarkUpdate(*later, overlap, true);
    }
}

// The windows being painted on this thread, innermost last.
thread_local std::vector<HWND> painting;

}  // namespace

namespace platform::window {

std::vector<HWND> PaintOrder(HWND top) {
    std::lock_guard lock(Lock());
    std::vector<HWND> order;
    AddTree(top, order);
    return order;
}

}  // namespace platform::window

extern "C" {

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    std::lock_guard lock(Lock());
    if (!hwnd) {
        for (HWND h : AllWindows())
            InvalidateRect(h, nullptr, erase);
        return TRUE;
    }
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    RECT client = ClientRectOf(*w);
    RECT r = Intersect(rect ? *rect : client, client);
    if (Empty(r)) {
        if (rect) return TRUE;
        r = client;  // an empty client area still gets its paint message
    }
    MarkUpdate(*w, r, erase);
    // Asked while another window paints (not one it lies on): to be painted over it.
    if (!painting.empty() && painting.back() != hwnd && !IsChild(hwnd, painting.back()))
        w->paintsOver = painting.back();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    RECT client = ClientRectOf(*w);
    // Validating a part that covers the update rectangle validates the window.
    if (!rect ||
        (rect->left <= w->update.left && rect->top <= w->update.top &&
         rect->right >= w->update.right && rect->bottom >= w->update.bottom) ||
        (rect->left <= client.left && rect->top <= client.top && rect->right >= client.right &&
         rect->bottom >= client.bottom)) {
        w->updatePending = false;
        w->erasePending = false;
        w->update = RECT{};
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->updatePending ? w->update : RECT{};
    return w->updatePending;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    if (w->updatePending && ReallyVisible(hwnd)) Send(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    if (!Check(hwnd)) return FALSE;
    std::vector<HWND> targets{hwnd};
    if (flags & RDW_ALLCHILDREN) {
        EnumChildWindows(
            hwnd,
            [](HWND h, LPARAM p) {
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&targets));
    }
    for (HWND h : targets) {
        const RECT* r = h == hwnd ? rect : nullptr;
        if (flags & RDW_INVALIDATE) InvalidateRect(h, r, (flags & RDW_ERASE) ? TRUE : FALSE);
        if (flags & RDW_VALIDATE) ValidateRect(h, r);
        if (flags & RDW_UPDATENOW) UpdateWindow(h);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = Check(hwnd);
    if (!w || !paint) return nullptr;
    std::memset(paint, 0, sizeof *paint);
    bool erase = w->erasePending;
    paint->rcPaint = w->updatePending ? w->update : ClientRectOf(*w);
    w->updatePending = false;
    w->erasePending = false;
    w->update = RECT{};
    const HWND spared = w->paintsOver;
    w->paintsOver = nullptr;
    if (!Empty(paint->rcPaint)) InvalidateLaterWindows(hwnd, paint->rcPaint, spared);
    painting.push_back(hwnd);
    HDC dc = Hooks().windowDc ? Hooks().windowDc(hwnd, false) : nullptr;
    // Painting draws only in the update region.
    if (dc && Hooks().limitClip) Hooks().limitClip(dc, paint->rcPaint);
    paint->hdc = dc;
    paint->fErase = TRUE;
    if (erase)
        paint->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (auto it = std::find(painting.rbegin(), painting.rend(), hwnd); it != painting.rend())
        painting.erase(std::next(it).base());
    if (paint && paint->hdc && Hooks().releaseDc) Hooks().releaseDc(hwnd, paint->hdc);
    if (Hooks().windowChanged) Hooks().windowChanged(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (hwnd && !Check(hwnd)) return nullptr;
    return Hooks().windowDc ? Hooks().windowDc(hwnd, false) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
    if (hwnd && !Check(hwnd)) return nullptr;
    return Hooks().windowDc ? Hooks().windowDc(hwnd, true) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (hdc && Hooks().releaseDc) Hooks().releaseDc(hwnd, hdc);
    if (hdc && Hooks().windowChanged) Hooks().windowChanged(hwnd);
    return hdc ? 1 : 0;
}

}  // extern "C"
