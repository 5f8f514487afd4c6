// The button control: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons.
#include "controls/control_state.h"
#include "platform/dialog.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

DWORD Type(HWND hwnd) {
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsCheckType(DWORD t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE ||
           t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

bool IsRadio(DWORD t) {
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

// Owner-drawn buttons are drawn by their parent on every change of state.
void DrawOwner(HWND hwnd, UINT action) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    HWND parent = GetParent(hwnd);
    if (!s || !parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(IdOf(hwnd));
    dis.itemAction = action;
    dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    GetClientRect(hwnd, &dis.rcItem);
    dis.hDC = GetDC(hwnd);
    SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    if (dis.hDC) ReleaseDC(hwnd, dis.hDC);
}

void SetPushed(HWND hwnd, bool pushed) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    if (!s || s->pushed == pushed) return;
    s->pushed = pushed;
    if (Type(hwnd) == BS_OWNERDRAW)
        DrawOwner(hwnd, ODA_SELECT);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
}

// An automatic radio button checks itself and unchecks the other automatic radio
// buttons of its group.
void CheckInGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    HWND first = hwnd;
    for (HWND h = hwnd; h; h = GetWindow(h, GW_HWNDPREV)) {
        first = h;
        if (StyleOf(h) & WS_GROUP) break;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (StyleOf(h) & WS_GROUP)) break;
        if (h == hwnd) continue;
        if ((StyleOf(h) & BS_TYPEMASK) == BS_AUTORADIOBUTTON && ControlData<ButtonState>(h))
            SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

void Clicked(HWND hwnd) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    if (!s) return;
    switch (Type(hwnd)) {
        case BS_AUTOCHECKBOX:
            SendMessageW(hwnd, BM_SETCHECK, s->check ? BST_UNCHECKED : BST_CHECKED, 0);
            break;
        case BS_AUTO3STATE:
            SendMessageW(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            CheckInGroup(hwnd);
            break;
    }
    Notify(hwnd, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    DWORD type = Type(hwnd);
    switch (msg) {
        case WM_NCCREATE:
            CreateControlData<ButtonState>(hwnd);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_GETDLGCODE:
            switch (type) {
                case BS_DEFPUSHBUTTON:
                    return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                case BS_PUSHBUTTON:
                    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    return DLGC_BUTTON | DLGC_RADIOBUTTON;
                case BS_GROUPBOX:
                    return DLGC_STATIC;
                default:
                    return DLGC_BUTTON;
            }
        case WM_NCHITTEST:
            if (type == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_LBUTTONDBLCLK:
            if (IsRadio(type) || type == BS_OWNERDRAW || (StyleOf(hwnd) & BS_NOTIFY)) {
                Notify(hwnd, BN_DOUBLECLICKED);
                return 0;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            if (type == BS_GROUPBOX) return 0;
            SetFocus(hwnd);
            if (!IsWindow(hwnd)) return 0;
            SetCapture(hwnd);
            if ((s = ControlData<ButtonState>(hwnd))) s->captured = true;
            SetPushed(hwnd, true);
            return 0;
        case WM_MOUSEMOVE:
            if (s->captured) {
                RECT r;
                GetClientRect(hwnd, &r);
                int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
                SetPushed(hwnd, x >= 0 && y >= 0 && x < r.right && y < r.bottom);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!s->captured) return 0;
            bool wasPushed = s->pushed;
            s->captured = false;
            ReleaseCapture();
            SetPushed(hwnd, false);
            RECT r;
            GetClientRect(hwnd, &r);
            int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
            if (wasPushed && x >= 0 && y >= 0 && x < r.right && y < r.bottom) Clicked(hwnd);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (s->captured && reinterpret_cast<HWND>(lParam) != hwnd) {
                s->captured = false;
                SetPushed(hwnd, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && type != BS_GROUPBOX) {
                SetPushed(hwnd, true);
                return 0;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_KEYUP:
            if (wParam == VK_SPACE && s->pushed) {
                SetPushed(hwnd, false);
                Clicked(hwnd);
                return 0;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_CHAR:
            if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
                if (wParam == u'+' || wParam == u'=') {
                    if (type == BS_AUTOCHECKBOX) SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
                    Notify(hwnd, BN_CLICKED);
                } else if (wParam == u'-') {
                    if (type == BS_AUTOCHECKBOX) SendMessageW(hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
                    Notify(hwnd, BN_CLICKED);
                }
            }
            return 0;
        case BM_CLICK: {
            // A click as the mouse makes it, at the middle of the button.
            RECT r;
            GetClientRect(hwnd, &r);
            LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
            return 0;
        }
        case BM_GETCHECK:
            return IsCheckType(type) ? s->check : BST_UNCHECKED;
        case BM_SETCHECK:
            if (!IsCheckType(type)) return 0;
            if (wParam > BST_INDETERMINATE ||
                (wParam == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
                wParam = wParam == BST_INDETERMINATE ? BST_CHECKED : wParam & 1;
            if (s->check != wParam) {
                s->check = static_cast<UINT>(wParam);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            // A checked radio button takes the tab stop of its group.
            if (IsRadio(type)) {
                DWORD style = StyleOf(hwnd);
                DWORD want = wParam ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
                if (want != style) SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG>(want));
            }
            return 0;
        case BM_GETSTATE:
            return (IsCheckType(type) ? s->check : 0) | (s->pushed ? BST_PUSHED : 0) |
                   (s->focused ? BST_FOCUS : 0);
        case BM_SETSTATE:
            SetPushed(hwnd, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            DWORD style = (StyleOf(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
            SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG>(style));
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case BM_SETIMAGE: {
            HANDLE old = s->image;
            s->image = reinterpret_cast<HANDLE>(lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(s->image);
        case WM_SETFOCUS:
            s->focused = true;
            if (type == BS_OWNERDRAW)
                DrawOwner(hwnd, ODA_FOCUS);
            else
                InvalidateRect(hwnd, nullptr, FALSE);
            if (StyleOf(hwnd) & BS_NOTIFY) Notify(hwnd, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            s->focused = false;
            if (s->captured) {
                s->captured = false;
                ReleaseCapture();
            }
            SetPushed(hwnd, false);
            if (type == BS_OWNERDRAW)
                DrawOwner(hwnd, ODA_FOCUS);
            else
                InvalidateRect(hwnd, nullptr, FALSE);
            if (StyleOf(hwnd) & BS_NOTIFY) Notify(hwnd, BN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (type == BS_OWNERDRAW) {
                PAINTSTRUCT ps;
                BeginPaint(hwnd, &ps);
                EndPaint(hwnd, &ps);
                DrawOwner(hwnd, ODA_DRAWENTIRE);
                return 0;
            }
            PaintControl(hwnd, window::ControlKind::Button,
                         type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? WM_CTLCOLORBTN
                                                                           : WM_CTLCOLORSTATIC);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const window::RegisterSystemClass kClass{{u"Button", ButtonProc,
                                          CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, 0,
                                          nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
