// The platform's input calls: focus, activation, enabling, mouse capture, the
// cursor position, the key state and the translation of keys into characters.
#include "window/input_state.h"
#include "window/window_state.h"

namespace platform::window {

InputState& Input() {
    static InputState s;
    return s;
}

bool Held(int vk) {
    return Input().async[static_cast<std::size_t>(vk)] & 0x80;
}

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
