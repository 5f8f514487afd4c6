// FindWindowW over this process's top-level windows: by class name and/or title,
// case ignored as the platform compares class names.
#include <string>

#include "platform/text.h"
#include "platform/window.h"

namespace {

struct Search {
    LPCWSTR className;
    LPCWSTR windowName;
    HWND found;
};

bool Matches(LPCWSTR wanted, const WCHAR* have, bool ignoreCase) {
    if (!wanted) return true;
    return ignoreCase ? ppdui::EqualsNoCase(ppdui::WideView(wanted), ppdui::WideView(have))
                      : ppdui::WideView(wanted) == ppdui::WideView(have);
}

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    WCHAR text[256] = {};
    if (s->className) {
        GetClassNameW(hwnd, text, 256);
        if (!Matches(s->className, text, true)) return TRUE;
    }
    if (s->windowName) {
        GetWindowTextW(hwnd, text, 256);
        if (!Matches(s->windowName, text, false)) return TRUE;
    }
    s->found = hwnd;
    return FALSE;
}

}  // namespace

extern "C" HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    Search s{className, windowName, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}
