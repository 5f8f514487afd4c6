// Window classes: registration, lookup by name or atom, class data.
#include <algorithm>
#include <cstring>
#include <vector>

#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/text.h"
#include "window/system_classes.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

struct ClassTable {
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
};

ClassTable& Classes() {
    static ClassTable table;
    return table;
}

std::vector<SystemClass>& SystemClasses() {
    static std::vector<SystemClass> list;
    return list;
}

bool IsAtomName(LPCWSTR name) {
    return IS_INTRESOURCE(name);
}

ATOM Register(const WNDCLASSEXW& wc) {
    if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbWndExtra < 0 || wc.cbClsExtra < 0) {
        return platform::FailWith<ATOM>(ERROR_INVALID_PARAMETER, 0);
    }
    EnsureSystemClasses();
    std::lock_guard lock(Lock());
    std::u16string name = IsAtomName(wc.lpszClassName)
                              ? std::u16string()
                              : std::u16string(ppdui::WideView(wc.lpszClassName));
    auto& table = Classes();
    for (auto& c : table.classes) {
        if (ppdui::EqualsNoCase(c->name, name) && !c->system &&
            ((c->style & CS_GLOBALCLASS) || c->instance == wc.hInstance ||
             (wc.style & CS_GLOBALCLASS))) {
            return platform::FailWith<ATOM>(ERROR_CLASS_ALREADY_EXISTS, 0);
        }
    }
    auto c = std::make_shared<WindowClass>();
    c->name = name;
    c->atom = table.nextAtom++;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->wndExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->classExtra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    // Classes registered later are found first, so that an application class hides
    // a system class of the same name.
    table.classes.insert(table.classes.begin(), c);
    return c->atom;
}

}  // namespace

RegisterSystemClass::RegisterSystemClass(const SystemClass& c) {
    SystemClasses().push_back(c);
}

void EnsureSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::lock_guard lock(Lock());
        for (const SystemClass& s : SystemClasses()) {
            auto c = std::make_shared<WindowClass>();
            c->name = s.name;
            c->atom = Classes().nextAtom++;
            c->style = s.style | CS_GLOBALCLASS;
            c->proc = s.proc;
            c->wndExtra = s.wndExtra;
            c->cursor = LoadCursorW(nullptr, s.cursor ? s.cursor : IDC_ARROW);
            c->background = s.background;
            c->system = true;
            Classes().classes.push_back(c);
        }
    });
}

std::shared_ptr<WindowClass> FindClass(std::u16string_view name, HINSTANCE instance) {
    EnsureSystemClasses();
    std::lock_guard lock(Lock());
    std::shared_ptr<WindowClass> global;
    for (auto& c : Classes().classes) {
        if (!ppdui::EqualsNoCase(c->name, name)) continue;
        if (!c->system && !(c->style & CS_GLOBALCLASS) && c->instance != instance) continue;
        if (!c->system && !(c->style & CS_GLOBALCLASS)) return c;  // local class of the instance
        if (!global) global = c;
    }
    return global;
}

std::shared_ptr<WindowClass> FindClassAtom(ATOM atom) {
    EnsureSystemClasses();
    std::lock_guard lock(Lock());
    for (auto& c : Classes().classes)
        if (c->atom == atom) return c;
    return nullptr;
}

namespace {
std::shared_ptr<WindowClass> Lookup(LPCWSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    if (IsAtomName(name))
        return FindClassAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)));
    return FindClass(ppdui::WideView(name), instance);
}
}  // namespace

}  // namespace platform::window

using namespace platform::window;

extern "C" {

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        return platform::FailWith<ATOM>(ERROR_INVALID_PARAMETER, 0);
    }
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        return platform::FailWith<ATOM>(ERROR_INVALID_PARAMETER, 0);
    }
    return Register(*wc);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    auto c = Lookup(className, instance);
    std::lock_guard lock(Lock());
    if (!c || c->system) {
        return platform::FailWith(ERROR_CLASS_DOES_NOT_EXIST);
    }
    if (c->windows > 0) {
        return platform::FailWith(ERROR_CLASS_HAS_WINDOWS);
    }
    auto& v = Classes().classes;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc) {
    auto c = Lookup(className, instance);
    if (!c || !wc) {
        return platform::FailWith(ERROR_CLASS_DOES_NOT_EXIST);
    }
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = static_cast<int>(c->classExtra.size());
    wc->cbWndExtra = c->wndExtra;
    wc->hInstance = c->instance ? c->instance : instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = className;
    wc->hIconSm = nullptr;
    return c->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc) {
    WNDCLASSEXW ex{};
    ex.cbSize = sizeof ex;
    if (!wc || !GetClassInfoExW(instance, className, &ex)) {
        return platform::FailWith(ERROR_CLASS_DOES_NOT_EXIST);
    }
    *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                    ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    std::size_t n = std::min<std::size_t>(w->cls->name.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(w->cls->name.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<int>(n);
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    switch (index) {
        case GCLP_HCURSOR:
            return reinterpret_cast<ULONG_PTR>(c.cursor);
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<ULONG_PTR>(c.background);
        case GCLP_WNDPROC:
            return reinterpret_cast<ULONG_PTR>(c.proc);
        case GCL_STYLE:
            return c.style;
        case GCL_CBWNDEXTRA:
            return static_cast<ULONG_PTR>(c.wndExtra);
    }
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= c.classExtra.size()) {
        ULONG_PTR v;
        std::memcpy(&v, c.classExtra.data() + index, sizeof v);
        return v;
    }
    return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    std::lock_guard lock(Lock());
    Window* w = Check(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    ULONG_PTR old = 0;
    switch (index) {
        case GCLP_HCURSOR:
            old = reinterpret_cast<ULONG_PTR>(c.cursor);
            c.cursor = reinterpret_cast<HCURSOR>(value);
            return old;
        case GCLP_HBRBACKGROUND:
            old = reinterpret_cast<ULONG_PTR>(c.background);
            c.background = reinterpret_cast<HBRUSH>(value);
            return old;
        case GCL_STYLE:
            old = c.style;
            c.style = static_cast<UINT>(value);
            return old;
    }
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= c.classExtra.size()) {
        std::memcpy(&old, c.classExtra.data() + index, sizeof old);
        std::memcpy(c.classExtra.data() + index, &value, sizeof value);
        return old;
    }
    return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
}

}  // extern "C"
