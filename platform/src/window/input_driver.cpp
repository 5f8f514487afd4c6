// The input driver: mouse and keyboard input injected as a person's hands would
// make it, routed to the window under the pointer or with the focus and posted to
// its queue.
#include <algorithm>
#include <cstdlib>

#include "platform/ui_driver.h"
#include "window/input_state.h"
#include "window/window_state.h"

namespace platform::window {

HWND EnabledOwnedPopup(HWND hwnd) {
    HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (!top) return nullptr;
    std::vector<HWND> tops;
    {
        std::lock_guard lock(Lock());
        tops = TopLevel();
    }
    for (HWND t : tops) {
        if (t == top || !ReallyVisible(t) || !IsWindowEnabled(t)) continue;
        // An owner may be a child window (a page): its top-level window owns too.
        for (HWND o = GetWindow(t, GW_OWNER); o; o = GetWindow(o, GW_OWNER)) {
            o = GetAncestor(o, GA_ROOT);
            if (o == top) return t;
        }
    }
    return nullptr;
}

namespace {

LPARAM KeyLParam(bool down, bool wasDown, bool alt) {
    DWORD lp = 1;
    if (alt) lp |= 1u << 29;
    if (wasDown) lp |= 1u << 30;
    if (!down) lp |= 1u << 31 | 1u << 30;
    return static_cast<LPARAM>(lp);
}

WPARAM MouseKeys() {
    WPARAM k = 0;
    if (Held(VK_LBUTTON)) k |= MK_LBUTTON;
    if (Held(VK_RBUTTON)) k |= MK_RBUTTON;
    if (Held(VK_MBUTTON)) k |= MK_MBUTTON;
    if (Held(VK_SHIFT)) k |= MK_SHIFT;
    if (Held(VK_CONTROL)) k |= MK_CONTROL;
    return k;
}

bool ClassWantsDoubleClicks(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    return w && (w->cls->style & CS_DBLCLKS);
}

// The window that mouse input at a screen point goes to, with its hit-test code.
HWND MouseTarget(POINT screen, LRESULT* hit) {
    InputState& in = Input();
    if (in.capture && IsWindow(in.capture)) {
        *hit = HTCLIENT;
        return in.capture;
    }
    HWND h = WindowFromPoint(screen);
    if (!h) return nullptr;
    // Disabled windows get no mouse input: a disabled child passes it to its parent,
    // a disabled top-level window (the owner of a modal dialog) drops it, over its
    // children too.
    if (HWND root = GetAncestor(h, GA_ROOT); root && !IsWindowEnabled(root)) h = root;
    while (h && !IsWindowEnabled(h)) {
        std::lock_guard lock(Lock());
        Window* w = Find(h);
        h = (w && (w->style & WS_CHILD)) ? w->parent : nullptr;
    }
    if (!h) {
        // The owner of a modal dialog: the dialog comes to the front instead.
        if (HWND popup = EnabledOwnedPopup(WindowFromPoint(screen))) {
            SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetActiveWindow(popup);
        }
        MessageBeep(0);
        return nullptr;
    }
    *hit = Send(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    return h;
}

}  // namespace
}  // namespace platform::window

using namespace platform::window;

namespace ppdui::ui {

void MouseMove(POINT screen) {
    InputState& in = Input();
    in.cursorPos = screen;
    LRESULT hit = HTNOWHERE;
    HWND target = MouseTarget(screen, &hit);
    if (!target) return;
    if (!in.capture)
        Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
             MAKELPARAM(static_cast<int>(hit), WM_MOUSEMOVE));
    if (!IsWindow(target) || (hit != HTCLIENT && !in.capture)) return;
    POINT p = screen;
    ScreenToClient(target, &p);
    PostInput(MSG{target, WM_MOUSEMOVE, MouseKeys(), MAKELPARAM(p.x, p.y), 0, {}});
}

void MouseButton(int button, bool down, POINT screen) {
    InputState& in = Input();
    in.cursorPos = screen;
    static const int vks[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static const UINT downs[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT ups[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT dbls[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    button = std::clamp(button, 0, 2);
    auto& key = in.async[static_cast<std::size_t>(vks[button])];
    key = static_cast<BYTE>(down ? (key | 0x80) : (key & ~0x80));
    LRESULT hit = HTNOWHERE;
    HWND target = MouseTarget(screen, &hit);
    if (!target) return;
    UINT msg = down ? downs[button] : ups[button];
    if (down) {
        if (!in.capture)
            Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<int>(hit), static_cast<int>(msg)));
        HWND root = GetAncestor(target, GA_ROOT);
        if (root && root != in.active) SetActiveWindow(root);
        std::uint64_t now = Now();
        bool dbl = !in.lastWasDouble && in.lastHwnd == target && in.lastButton == msg &&
                   now - in.lastTime <= GetDoubleClickTime() &&
                   std::abs(screen.x - in.lastPos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                   std::abs(screen.y - in.lastPos.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
                   ClassWantsDoubleClicks(target);
        in.lastWasDouble = dbl;
        in.lastHwnd = target;
        in.lastButton = msg;
        in.lastTime = now;
        in.lastPos = screen;
        if (dbl) msg = dbls[button];
    }
    if (!IsWindow(target)) return;
    if (hit != HTCLIENT && !in.capture) {
        // The frame: the left button's messages carry the hit-test code and the
        // screen point.
        if (button == 0)
            PostInput(MSG{target,
                          down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP,
                          static_cast<WPARAM>(hit),
                          MAKELPARAM(screen.x, screen.y),
                          0,
                          {}});
        return;
    }
    POINT p = screen;
    ScreenToClient(target, &p);
    PostInput(MSG{target, msg, MouseKeys(), MAKELPARAM(p.x, p.y), 0, {}});
}

void MouseWheel(int delta, POINT screen) {
    InputState& in = Input();
    in.cursorPos = screen;
    HWND target = in.focus ? in.focus : in.active;
    if (!target) return;
    PostInput(MSG{target,
                  WM_MOUSEWHEEL,
                  MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(delta)),
                  MAKELPARAM(screen.x, screen.y),
                  0,
                  {}});
}

void Key(int vk, bool down) {
    InputState& in = Input();
    auto& key = in.async[static_cast<std::size_t>(vk & 0xff)];
    bool wasDown = key & 0x80;
    key = static_cast<BYTE>(down ? (key | 0x80) : (key & ~0x80));
    HWND target = in.focus ? in.focus : in.active;
    if (!target) return;
    bool alt = Held(VK_MENU);
    bool sys = (alt && !Held(VK_CONTROL)) || vk == VK_F10 || (vk == VK_MENU) || !in.focus;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    PostInput(MSG{target, msg, static_cast<WPARAM>(vk), KeyLParam(down, wasDown, alt), 0, {}});
}

void TypeChar(WCHAR c) {
    int vk = 0;
    bool shift = false;
    if (c >= u'a' && c <= u'z') {
        vk = c - u'a' + 'A';
    } else if (c >= u'A' && c <= u'Z') {
        vk = c;
        shift = true;
    } else if ((c >= u'0' && c <= u'9') || c == u' ') {
        vk = c;
    } else if (c == u'\r' || c == u'\n') {
        vk = VK_RETURN;
    } else if (c == u'\t') {
        vk = VK_TAB;
    } else if (c == u'.') {
        vk = 0xBE;
    } else if (c == u',') {
        vk = 0xBC;
    } else if (c == u'-') {
        vk = 0xBD;
    }
    if (!vk) {
        // Characters without a key of their own arrive as characters.
        InputState& in = Input();
        HWND target = in.focus ? in.focus : in.active;
        if (target) PostInput(MSG{target, WM_CHAR, c, 1, 0, {}});
        return;
    }
    PressKey(vk, shift);
}

void Click(HWND hwnd, POINT client, int button) {
    POINT p = client;
    ClientToScreen(hwnd, &p);
    MouseMove(p);
    MouseButton(button, true, p);
    MouseButton(button, false, p);
}

void DoubleClick(HWND hwnd, POINT client) {
    Click(hwnd, client);
    Click(hwnd, client);
}

void PressKey(int vk, bool shift, bool control, bool alt) {
    if (control) Key(VK_CONTROL, true);
    if (alt) Key(VK_MENU, true);
    if (shift) Key(VK_SHIFT, true);
    Key(vk, true);
    Key(vk, false);
    if (shift) Key(VK_SHIFT, false);
    if (alt) Key(VK_MENU, false);
    if (control) Key(VK_CONTROL, false);
}

void TypeText(const std::u16string& text) {
    for (char16_t c : text)
        TypeChar(c);
}

void ResetInput() {
    InputState& in = Input();
    in.async.fill(0);
    in.sync.fill(0);
    in.lastHwnd = nullptr;
}

}  // namespace ppdui::ui
