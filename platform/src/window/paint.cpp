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

}  // namespace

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
    RECT r = rect ? *rect : client;
    r = RECT{std::max(r.left, client.left), std::max(r.top, client.top),
             std::min(r.right, client.right), std::min(r.bottom, client.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) {
        if (rect) return TRUE;
        r = client;  // an empty client area still gets its paint message
    }
    w->update = w->updatePending ? Union(w->update, r) : r;
    w->updatePending = true;
    if (erase) w->erasePending = true;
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
