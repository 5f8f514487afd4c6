// The frame under the mouse: the close box, moving a window by its caption, and
// pressing the close box, each tracked while the button is held.
#include "window/window_state.h"

namespace platform::window {

RECT CloseBox(HWND hwnd) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w || (w->style & WS_CAPTION) != WS_CAPTION || !(w->style & WS_SYSMENU)) return RECT{};
    // As the frame is painted: the caption band spans the client area's width from
    // inside the raised edge to one pixel above the client area; the box is a square
    // two pixels inside its right end.
    const RECT in = FrameInsets(FrameStyle(*w), w->exStyle);
    const RECT client = ClientRectOf(*w);
    const RECT bar{in.left, 3, in.left + client.right, in.top - 1};
    if (bar.bottom - bar.top < 8) return RECT{};
    const LONG h = bar.bottom - bar.top - 4;
    return RECT{bar.right - 2 - (h + 2), bar.top + 2, bar.right - 2, bar.bottom - 2};
}

}  // namespace platform::window

using namespace platform::window;

namespace {

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The window's close box on the screen.
RECT CloseBoxOnScreen(HWND hwnd) {
    RECT box = CloseBox(hwnd);
    POINT o = WindowOrigin(hwnd);
    return RECT{box.left + o.x, box.top + o.y, box.right + o.x, box.bottom + o.y};
}

// Runs the messages while the left button is held, the mouse captured by `hwnd`;
// `moved` hears each position of the mouse on the screen. The position where the
// button went up, or none when the tracking ended otherwise.
template <class Moved>
bool TrackButton(HWND hwnd, Moved moved, POINT* released) {
    SetCapture(hwnd);
    bool up = false;
    MSG m;
    while (GetCapture() == hwnd && IsWindow(hwnd)) {
        if (!GetMessageW(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.hwnd == hwnd && m.message == WM_MOUSEMOVE) {
            moved(m.pt);
            continue;
        }
        // Released after the capture was taken, or before (then on the frame).
        if (m.hwnd == hwnd && (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP)) {
            *released = m.message == WM_LBUTTONUP
                            ? m.pt
                            : POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            up = true;
            break;
        }
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) break;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return up;
}

}  // namespace

namespace platform::window {

LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, POINT screen) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (hit == HTCAPTION && root == hwnd) {
        Send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(screen.x, screen.y));
    } else if (hit == HTCLOSE) {
        POINT at{};
        if (TrackButton(
                hwnd, [](POINT) {}, &at) &&
            Inside(CloseBoxOnScreen(hwnd), at))
            Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(at.x, at.y));
    }
    return 0;
}

void MoveByMouse(HWND hwnd, POINT start) {
    RECT from{};
    GetWindowRect(hwnd, &from);
    POINT at{};
    auto follow = [&](POINT p) {
        SetWindowPos(hwnd, nullptr, from.left + p.x - start.x, from.top + p.y - start.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    if (TrackButton(hwnd, follow, &at)) follow(at);
}

}  // namespace platform::window
