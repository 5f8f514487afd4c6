// Input: focus, activation, enabling, mouse capture, cursors, key state, and the
// routing of injected mouse and keyboard input to windows.
#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "platform/error.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/ui_driver.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    std::array<BYTE, 256> async{};  // 0x80 down
    std::array<BYTE, 256> sync{};   // 0x80 down, 0x01 toggled
    // The last button press, for double clicks.
    HWND lastHwnd = nullptr;
    UINT lastButton = 0;
    std::uint64_t lastTime = 0;
    POINT lastPos{0, 0};
    bool lastWasDouble = false;
};

InputState& Input() {
    static InputState s;
    return s;
}

constexpr std::uintptr_t kSystemCursorBase = 0x30000;

bool Held(int vk) {
    return Input().async[static_cast<std::size_t>(vk)] & 0x80;
}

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
    // a disabled top-level window (the owner of a modal dialog) drops it.
    while (h && !IsWindowEnabled(h)) {
        std::lock_guard lock(Lock());
        Window* w = Find(h);
        h = (w && (w->style & WS_CHILD)) ? w->parent : nullptr;
    }
    if (!h) {
        MessageBeep(0);
        return nullptr;
    }
    *hit = Send(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    return h;
}

}  // namespace

void ForgetInput(HWND hwnd) {
    InputState& in = Input();
    if (in.focus == hwnd) in.focus = nullptr;
    if (in.active == hwnd) in.active = nullptr;
    if (in.capture == hwnd) in.capture = nullptr;
    if (in.lastHwnd == hwnd) in.lastHwnd = nullptr;
}

// Input messages update the thread's key state as they are taken from the queue.
void NoteRetrieved(const MSG& m) {
    auto& s = Input().sync;
    auto set = [&](int vk, bool down) {
        auto& b = s[static_cast<std::size_t>(vk & 0xff)];
        if (down && !(b & 0x80)) b ^= 0x01;
        b = static_cast<BYTE>(down ? (b | 0x80) : (b & ~0x80));
    };
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            set(static_cast<int>(m.wParam), true);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            set(static_cast<int>(m.wParam), false);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            set(VK_LBUTTON, true);
            break;
        case WM_LBUTTONUP:
            set(VK_LBUTTON, false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            set(VK_RBUTTON, true);
            break;
        case WM_RBUTTONUP:
            set(VK_RBUTTON, false);
            break;
    }
}

// The character a key press gives with the current modifiers, or 0.
WCHAR KeyChar(int vk, bool shift, bool control) {
    if (vk >= 'A' && vk <= 'Z') {
        if (control) return static_cast<WCHAR>(vk - 'A' + 1);
        return static_cast<WCHAR>(shift ? vk : vk - 'A' + 'a');
    }
    if (control) return 0;
    if (vk >= '0' && vk <= '9') return shift ? 0 : static_cast<WCHAR>(vk);
    switch (vk) {
        case VK_SPACE:
            return u' ';
        case VK_RETURN:
            return u'\r';
        case VK_BACK:
            return 8;
        case VK_TAB:
            return u'\t';
        case VK_ESCAPE:
            return 0x1b;
        case 0xBC:
            return shift ? u'<' : u',';
        case 0xBD:
            return shift ? u'_' : u'-';
        case 0xBE:
            return shift ? u'>' : u'.';
        case 0xBF:
            return shift ? u'?' : u'/';
    }
    return 0;
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

HWND GetFocus() {
    return Input().focus;
}

HWND GetActiveWindow() {
    return Input().active;
}

HWND GetForegroundWindow() {
    return Input().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!Check(hwnd)) return FALSE;
    SetActiveWindow(GetAncestor(hwnd, GA_ROOT));
    return TRUE;
}

HWND SetActiveWindow(HWND hwnd) {
    InputState& in = Input();
    if (hwnd && !Check(hwnd)) return nullptr;
    if (hwnd) hwnd = GetAncestor(hwnd, GA_ROOT);
    HWND old = in.active;
    if (old == hwnd) return old;
    if (old && IsWindow(old)) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
        if (in.focus && (in.focus == old || IsChild(old, in.focus))) {
            HWND f = in.focus;
            in.focus = nullptr;
            Send(f, WM_KILLFOCUS, 0, 0);
        }
    }
    in.active = hwnd;
    if (hwnd) {
        Send(hwnd, WM_NCACTIVATE, TRUE, 0);
        Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND SetFocus(HWND hwnd) {
    InputState& in = Input();
    if (hwnd && !Check(hwnd)) return nullptr;
    HWND old = in.focus;
    if (hwnd == old) return old;
    if (hwnd) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root != in.active) {
            SetActiveWindow(root);
            old = in.focus;
            if (old == hwnd) return old;
        }
    }
    in.focus = hwnd;
    if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && in.focus == hwnd && IsWindow(hwnd))
        Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        Send(hwnd, WM_CANCELMODE, 0, 0);
        if ((w = Find(hwnd))) w->style |= WS_DISABLED;
        if (Input().focus && (Input().focus == hwnd || IsChild(hwnd, Input().focus)))
            SetFocus(nullptr);
        if (Input().capture == hwnd) ReleaseCapture();
    }
    if (IsWindow(hwnd)) {
        Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

HWND SetCapture(HWND hwnd) {
    InputState& in = Input();
    HWND old = in.capture;
    if (hwnd && !Check(hwnd)) return nullptr;
    in.capture = hwnd;
    if (old && old != hwnd && IsWindow(old))
        Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    InputState& in = Input();
    HWND old = in.capture;
    in.capture = nullptr;
    if (old && IsWindow(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Input().capture;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!instance) {
        if (!IS_INTRESOURCE(name)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        auto id = reinterpret_cast<std::uintptr_t>(name);
        if (id < 32512 || id > 32651) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        return reinterpret_cast<HCURSOR>(kSystemCursorBase + id);
    }
    // A module's cursor resource: the hot spot (two 16-bit numbers), then a packed DIB.
    HRSRC info = FindResourceW(instance, name, RT_CURSOR);
    if (!info) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HGLOBAL data = LoadResource(instance, info);
    auto* bytes = static_cast<const std::uint8_t*>(data ? LockResource(data) : nullptr);
    DWORD size = SizeofResource(instance, info);
    ppdui::Image picture;
    if (!bytes || size < 4 || !ppdui::UnpackDib(std::span(bytes + 4, size - 4), picture)) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    // One handle per module and name for the life of the process.
    static std::mutex m;
    static std::map<std::pair<HINSTANCE, HRSRC>, HCURSOR> cursors;
    // (The resource found names it, whatever the case of the name asked for.)
    std::lock_guard lock(m);
    auto& h = cursors[{instance, info}];
    if (!h) h = reinterpret_cast<HCURSOR>(0x40000 + cursors.size() * 4);
    return h;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return LoadCursorW(instance, name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = Input().cursor;
    Input().cursor = cursor;
    return old;
}

HCURSOR GetCursor() {
    return Input().cursor;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = Input().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Input().cursorPos = POINT{x, y};
    return TRUE;
}

SHORT GetKeyState(int virtualKey) {
    BYTE b = Input().sync[static_cast<std::size_t>(virtualKey & 0xff)];
    return static_cast<SHORT>(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
    return static_cast<SHORT>(Held(virtualKey & 0xff) ? 0x8000 : 0);
}

UINT GetDoubleClickTime() {
    return 500;
}

BOOL MessageBeep(UINT) {
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool control = GetKeyState(VK_CONTROL) & 0x8000;
    WCHAR c = KeyChar(static_cast<int>(msg->wParam), shift, control);
    if (!c) return FALSE;
    MSG m = *msg;
    m.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    m.wParam = c;
    PostInputFront(m);
    return TRUE;
}

}  // extern "C"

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
    if (!IsWindow(target) || (hit != HTCLIENT && !in.capture)) return;
    POINT p = screen;
    ScreenToClient(target, &p);
    PostInput(MSG{target, msg, MouseKeys(), MAKELPARAM(p.x, p.y), 0, {}});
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
