// How windows relate: parents, owners and ancestors, siblings in z-order, the
// enumeration of windows, and the thread that owns a window.
#include <algorithm>
#include <functional>

#include <unistd.h>

#include "window/window_state.h"

using namespace platform::window;

extern "C" {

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

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return static_cast<DWORD>(std::hash<std::thread::id>{}(w->thread) & 0x7fffffff);
}

}  // extern "C"
