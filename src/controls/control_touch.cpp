/*
 * Puts a reporting procedure in front of the standard one on a dialog's child controls: it tells
 * the parent first, then hands the message on. One table ties each class name to its recorded and
 * its replacing procedure. The recorded ones must be filled in before a dialog is subclassed,
 * because a class without one is skipped.
 */
#include "controls/control_touch.h"

#include "controls/spin_control.h"
#include "platform/strings.h"

namespace controls {
namespace {

struct TouchClass {
    const WCHAR* name;
    WNDPROC standard;
    WNDPROC replacement;
};

template <int Index>
LRESULT CALLBACK TouchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Process-wide: filled when the module attaches.
TouchClass gTouchClasses[] = {
    {u"Button", nullptr, TouchProc<0>},    {u"ComboBox", nullptr, TouchProc<1>},
    {u"Edit", nullptr, TouchProc<2>},      {u"ListBox", nullptr, TouchProc<3>},
    {u"ScrollBar", nullptr, TouchProc<4>}, {kSpinClassName, nullptr, TouchProc<5>},
};

// The index is fixed per class at compile time, so each instance finds its own recorded procedure
// without storing anything on the window.
template <int Index>
LRESULT CALLBACK TouchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS || msg == WM_NCHITTEST) {
        SendMessageW(GetParent(hwnd), WM_COMMAND, kControlTouchCommand,
                     reinterpret_cast<LPARAM>(hwnd));
    }
    return CallWindowProcW(gTouchClasses[Index].standard, hwnd, msg, wParam, lParam);
}

constexpr int kClassNameLimit = 50;

}  // namespace

void RecordStandardProcedures() {
    for (TouchClass& c : gTouchClasses) {
        WNDCLASSW info{};
        // A class that isn't registered yet gets null, which later keeps its windows from being
        // subclassed.
        c.standard = GetClassInfoW(nullptr, c.name, &info) ? info.lpfnWndProc : nullptr;
    }
}

void ForgetStandardProcedures() {
    for (TouchClass& c : gTouchClasses)
        c.standard = nullptr;
}

void SubclassDialogControls(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[kClassNameLimit + 1] = {};
        if (GetClassNameW(child, name, kClassNameLimit + 1) <= 0) continue;
        for (const TouchClass& c : gTouchClasses) {
            if (c.standard && lstrcmpiW(name, c.name) == 0) {
                SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(c.replacement));
                break;
            }
        }
    }
}

}  // namespace controls
