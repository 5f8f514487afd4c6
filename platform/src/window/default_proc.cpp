// DefWindowProcW: the default handling of every message a window procedure passes on.
#include <algorithm>

#include "internal/window_hooks.h"
#include "platform/text.h"
#include "window/colors.h"
#include "window/window_state.h"

namespace platform::window {

LRESULT CopyText(std::u16string_view text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out || size == 0) return 0;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

}  // namespace platform::window

using namespace platform::window;

namespace {

bool IsChildWindow(HWND hwnd, HWND* parent) {
    std::lock_guard lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return false;
    *parent = (w->style & WS_CHILD) ? w->parent : w->owner;
    return (w->style & WS_CHILD) && w->parent;
}

void SendHelp(HWND hwnd) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID));
    info.hItemHandle = hwnd;
    GetCursorPos(&info.MousePos);
    Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

extern "C" LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND parent = nullptr;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            std::lock_guard lock(Lock());
            if (Window* w = Find(hwnd); w && cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
                w->text = std::u16string(ppdui::WideView(cs->lpszName));
            return TRUE;
        }
        case WM_SETTEXT: {
            bool announced = false;
            {
                std::lock_guard lock(Lock());
                Window* w = Find(hwnd);
                if (!w) return FALSE;
                w->text = std::u16string(ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam)));
                announced = w->announced;
            }
            if (announced) RetitleWindow(hwnd);
            return TRUE;
        }
        case WM_GETTEXT: {
            std::lock_guard lock(Lock());
            Window* w = Find(hwnd);
            return w ? CopyText(w->text, wParam, lParam) : 0;
        }
        case WM_GETTEXTLENGTH: {
            std::lock_guard lock(Lock());
            Window* w = Find(hwnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
            if (!brush) return 0;
            auto value = reinterpret_cast<std::uintptr_t>(brush);
            if (value <= 31) brush = SystemBrush(static_cast<int>(value) - 1);
            if (Hooks().eraseBackground)
                Hooks().eraseBackground(hwnd, reinterpret_cast<HDC>(wParam), brush);
            return 1;
        }
        case WM_SETCURSOR: {
            if (IsChildWindow(hwnd, &parent) && Send(parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            if (LOWORD(static_cast<ULONG_PTR>(lParam)) == HTCLIENT) {
                auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR));
                if (cursor) SetCursor(cursor);
                return cursor ? TRUE : FALSE;
            }
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return FALSE;
        }
        case WM_NCHITTEST: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT wr;
            if (!GetWindowRect(hwnd, &wr)) return HTNOWHERE;
            if (p.x < wr.left || p.x >= wr.right || p.y < wr.top || p.y >= wr.bottom)
                return HTNOWHERE;
            RECT cr;
            GetClientRect(hwnd, &cr);
            ScreenToClient(hwnd, &p);
            if (p.x >= 0 && p.y >= 0 && p.x < cr.right && p.y < cr.bottom) return HTCLIENT;
            DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
            const RECT box = CloseBox(hwnd);
            const LONG x = GET_X_LPARAM(lParam) - wr.left, y = GET_Y_LPARAM(lParam) - wr.top;
            if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return HTCLOSE;
            return (style & WS_CAPTION) == WS_CAPTION && p.y < 0 ? HTCAPTION : HTBORDER;
        }
        case WM_NCLBUTTONDOWN:
            return NonClientButtonDown(hwnd, wParam,
                                       POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) Send(hwnd, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == SC_MOVE)
                MoveByMouse(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                HWND focus = GetFocus();
                if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
            }
            return 0;
        case WM_NCACTIVATE:
            return TRUE;
        case WM_MOUSEACTIVATE:
            if (IsChildWindow(hwnd, &parent)) {
                LRESULT r = Send(parent, WM_MOUSEACTIVATE, wParam, lParam);
                if (r) return r;
            }
            return 1;  // MA_ACTIVATE
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            if (pos && !(pos->flags & SWP_NOSIZE)) {
                RECT cr;
                GetClientRect(hwnd, &cr);
                Send(hwnd, WM_SIZE, 0, MAKELPARAM(cr.right, cr.bottom));
            }
            if (pos && !(pos->flags & SWP_NOMOVE)) {
                POINT o = ClientOrigin(hwnd);
                if (IsChildWindow(hwnd, &parent)) {
                    POINT po = ClientOrigin(parent);
                    o.x -= po.x;
                    o.y -= po.y;
                }
                Send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_F1) SendHelp(hwnd);
            return 0;
        case WM_KEYUP:
            if (wParam == VK_APPS) Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) {
                HWND root = GetAncestor(hwnd, GA_ROOT);
                Send(root, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) {
                Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
            }
            return 0;
        case WM_SYSCHAR:
            // An access key that no menu takes.
            MessageBeep(0);
            return 0;
        case WM_HELP:
            if (IsChildWindow(hwnd, &parent) || parent) {
                if (parent) return Send(parent, WM_HELP, wParam, lParam);
            }
            return 0;
        case WM_RBUTTONUP: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd, &p);
            Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
            return 0;
        }
        case WM_CONTEXTMENU:
            if (IsChildWindow(hwnd, &parent)) return Send(parent, WM_CONTEXTMENU, wParam, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            // A child that does not scroll leaves the wheel to its parent.
            if (IsChildWindow(hwnd, &parent)) return Send(parent, WM_MOUSEWHEEL, wParam, lParam);
            return 0;
        case WM_CANCELMODE:
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORSCROLLBAR:
            return reinterpret_cast<LRESULT>(SystemBrush(kColorBtnFace));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return reinterpret_cast<LRESULT>(SystemBrush(kColorWindow));
        case WM_GETDLGCODE:
            return 0;
    }
    return 0;
}
