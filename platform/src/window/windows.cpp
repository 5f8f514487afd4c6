// Windows: the table of windows, creation with its message order, destruction,
// window data and properties.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "internal/last_error.h"
#include "internal/window_hooks.h"
#include "platform/error.h"
#include "platform/text.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;
    std::uintptr_t nextId = 1;
};

Table& Windows() {
    static Table t;
    return t;
}

DisplayHooks& MutableHooks() {
    static DisplayHooks hooks;
    return hooks;
}

void Changed(HWND hwnd) {
    if (Hooks().windowChanged) Hooks().windowChanged(hwnd);
}

// A value in the window's extra bytes at `index`: read, or replaced (giving the old
// one). 0 with ERROR_INVALID_PARAMETER where it does not lie within the bytes the
// class asked for.
template <class T>
bool ExtraFits(const Window& w, int index) {
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(T) <= w.extra.size();
}

template <class T>
T ReadExtra(const Window& w, int index) {
    if (!ExtraFits<T>(w, index)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    T v;
    std::memcpy(&v, w.extra.data() + index, sizeof v);
    return v;
}

template <class T>
T SwapExtra(Window& w, int index, T value) {
    T old = ReadExtra<T>(w, index);
    if (ExtraFits<T>(w, index)) std::memcpy(w.extra.data() + index, &value, sizeof value);
    return old;
}

// Handles are never reused during a process, so a stale handle is always refused.
HWND NewHandle() {
    return reinterpret_cast<HWND>(0x10000 + Windows().nextId++ * 4);
}

std::vector<HWND>& Siblings(const Window& w) {
    if (w.parent) {
        if (Window* p = Find(w.parent)) return p->children;
    }
    return Windows().topLevel;
}

void Unlink(Window& w) {
    auto& v = Siblings(w);
    v.erase(std::remove(v.begin(), v.end(), w.handle), v.end());
}

}  // namespace

std::recursive_mutex& Lock() {
    static std::recursive_mutex m;
    return m;
}

Window* Find(HWND hwnd) {
    std::lock_guard lock(Lock());
    auto it = Windows().windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == Windows().windows.end() ? nullptr : it->second.get();
}

Window* Check(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::vector<HWND>& TopLevel() {
    return Windows().topLevel;
}

std::vector<HWND> AllWindows() {
    std::lock_guard lock(Lock());
    std::vector<HWND> all;
    for (auto& [id, w] : Windows().windows)
        all.push_back(w->handle);
    return all;
}

void SetDisplayHooks(const DisplayHooks& hooks) {
    MutableHooks() = hooks;
}
const DisplayHooks& Hooks() {
    return MutableHooks();
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        std::lock_guard lock(Lock());
        Window* w = Find(hwnd);
        if (!w) {
            return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, 0);
        }
        proc = w->proc;
    }
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

namespace {

void Destroy(HWND hwnd);

HWND Create(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx,
            int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    std::shared_ptr<WindowClass> cls;
    if (className && IS_INTRESOURCE(className) && reinterpret_cast<ULONG_PTR>(className) == 0x8002)
        cls = FindClass(u"#32770", instance);  // the dialog class's well-known atom
    else if (className && IS_INTRESOURCE(className))
        cls = FindClassAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className)));
    else if (className)
        cls = FindClass(ppdui::WideView(className), instance);
    if (!cls) {
        return platform::FailWith(ERROR_CANNOT_FIND_WND_CLASS, nullptr);
    }
    RegisterThread();
    if (parent == HWND_MESSAGE) parent = nullptr;
    if ((style & WS_CHILD) && !Find(parent)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    }
    if (!(style & WS_CHILD) && parent && !Find(parent)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    }
    if (!(style & WS_CHILD) && !(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    if (x == CW_USEDEFAULT) x = y = 100;
    if (cx == CW_USEDEFAULT) cx = 400, cy = 300;
    if (y == CW_USEDEFAULT) y = 100;
    if (cy == CW_USEDEFAULT) cy = 300;

    HWND hwnd;
    {
        std::lock_guard lock(Lock());
        auto w = std::make_unique<Window>();
        hwnd = NewHandle();
        w->handle = hwnd;
        w->cls = cls;
        ++cls->windows;
        w->proc = cls->proc;
        w->style = style & ~WS_VISIBLE;
        w->exStyle = exStyle;
        if (style & WS_CHILD) {
            w->parent = parent;
            w->id = reinterpret_cast<UINT_PTR>(menu);
        } else if (parent) {
            w->owner = GetAncestor(parent, GA_ROOT);
        }
        w->rect = RECT{x, y, x + cx, y + cy};
        w->instance = instance;
        w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
        w->thread = std::this_thread::get_id();
        Window* raw = w.get();
        Windows().windows.emplace(reinterpret_cast<std::uintptr_t>(hwnd), std::move(w));
        // A new top-level window goes on top; a new child goes below its siblings, so
        // that children keep their creation order (the dialog's tab order).
        auto& sib = Siblings(*raw);
        if (raw->parent)
            sib.push_back(hwnd);
        else
            sib.insert(sib.begin(), hwnd);
    }

    CREATESTRUCTW cs{param,      instance,  menu,   parent, cy, cx, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        Destroy(hwnd);
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    if (Window* w = Find(hwnd)) w->created = true;
    RECT calc{x, y, x + cx, y + cy};
    Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Destroy(hwnd);
        return nullptr;
    }
    if (!Find(hwnd)) return nullptr;
    RECT client{};
    GetClientRect(hwnd, &client);
    Send(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    POINT origin = ClientOrigin(hwnd);
    if (parent && (style & WS_CHILD)) {
        POINT po = ClientOrigin(parent);
        origin.x -= po.x;
        origin.y -= po.y;
    }
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
        Send(parent, WM_PARENTNOTIFY,
             MAKEWPARAM(WM_CREATE, static_cast<int>(LOWORD(reinterpret_cast<UINT_PTR>(menu)))),
             reinterpret_cast<LPARAM>(hwnd));
    Changed(hwnd);
    if (!parent || !(style & WS_CHILD)) AnnounceWindow(hwnd);
    if (Find(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

void SendDestroy(HWND hwnd) {
    Send(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> kids;
    if (Window* w = Find(hwnd)) kids = w->children;
    for (HWND k : kids) {
        if (Window* kw = Find(k)) {
            if (kw->destroying) continue;
            kw->destroying = true;
        }
        SendDestroy(k);
    }
}

void Remove(HWND hwnd) {
    std::vector<HWND> kids;
    if (Window* w = Find(hwnd)) kids = w->children;
    for (HWND k : kids)
        Remove(k);
    if (Find(hwnd)) Send(hwnd, WM_NCDESTROY, 0, 0);
    bool announced = false;
    if (Window* w = Find(hwnd)) announced = w->announced;
    if (announced) WithdrawWindow(hwnd);
    ForgetWindow(hwnd);
    std::unique_ptr<Window> gone;
    {
        std::lock_guard lock(Lock());
        auto it = Windows().windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
        if (it == Windows().windows.end()) return;
        Unlink(*it->second);
        --it->second->cls->windows;
        gone = std::move(it->second);
        Windows().windows.erase(it);
    }
    Changed(hwnd);
}

void Destroy(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return;
    if (w->destroying && !w->created) {
        Remove(hwnd);
        return;
    }
    w->destroying = true;
    // Owned windows go first.
    for (HWND other : AllWindows()) {
        Window* o = Find(other);
        if (o && o->owner == hwnd && !o->destroying) DestroyWindow(other);
    }
    w = Find(hwnd);
    if (!w) return;
    if (w->parent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<int>(LOWORD(w->id))),
             reinterpret_cast<LPARAM>(hwnd));
    if (IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_HIDE);
    }
    if (!Find(hwnd)) return;
    if (Find(hwnd)->created) SendDestroy(hwnd);
    Remove(hwnd);
}

}  // namespace

std::u16string NameKey(LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return u"#" + ppdui::ToUtf16(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
    std::u16string k(ppdui::WideView(name));
    for (auto& c : k)
        c = ppdui::FoldCase(c);
    return k;
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    return Create(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                  instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    Destroy(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
        case GWLP_USERDATA:
            return w->userData;
        case GWLP_ID:
            return static_cast<LONG_PTR>(w->id);
        case GWL_STYLE:
            return static_cast<LONG>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w->exStyle);
    }
    return ReadExtra<LONG_PTR>(*w, index);
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
        case GWLP_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT:
            old = reinterpret_cast<LONG_PTR>(w->owner);
            if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
            return old;
        case GWLP_USERDATA:
            old = w->userData;
            w->userData = value;
            return old;
        case GWLP_ID:
            old = static_cast<LONG_PTR>(w->id);
            w->id = static_cast<UINT_PTR>(value);
            return old;
        case GWL_STYLE: {
            old = static_cast<LONG>(w->style);
            bool wasVisible = w->style & WS_VISIBLE;
            w->style = static_cast<DWORD>(value);
            if (wasVisible != bool(w->style & WS_VISIBLE)) Changed(hwnd);
            return old;
        }
        case GWL_EXSTYLE:
            old = static_cast<LONG>(w->exStyle);
            w->exStyle = static_cast<DWORD>(value);
            return old;
    }
    return SwapExtra<LONG_PTR>(*w, index, value);
}

LONG GetWindowLongW(HWND hwnd, int index) {
    if (index >= 0) {
        std::lock_guard lock(Lock());
        Window* w = Check(hwnd);
        return w ? ReadExtra<LONG>(*w, index) : 0;
    }
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    if (index >= 0) {
        std::lock_guard lock(Lock());
        Window* w = Check(hwnd);
        return w ? SwapExtra<LONG>(*w, index, value) : 0;
    }
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w || !name) return FALSE;
    w->props[NameKey(name)] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(NameKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(NameKey(name));
    if (it == w->props.end()) return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

}  // extern "C"
