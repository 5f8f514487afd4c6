// The button control: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons.
#include "controls/control_common.h"
#include "controls/control_state.h"
#include "platform/dialog.h"
#include "platform/ui_driver.h"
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

// Owner-drawn buttons are drawn by their parent on every change of state: into the
// paint cycle's context, or into a context of their own outside it.
void DrawOwner(HWND hwnd, UINT action, HDC paintDc = nullptr) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    if (!s || !GetParent(hwnd)) return;
    s->drawnForChange = action != ODA_DRAWENTIRE;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = action;
    dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0);
    GetClientRect(hwnd, &dis.rcItem);
    dis.hDC = paintDc ? paintDc : GetDC(hwnd);
    DrawByParent(hwnd, dis);
    if (dis.hDC && !paintDc) ReleaseDC(hwnd, dis.hDC);
}

// A change of the pushed or focus state: the parent redraws an owner-drawn button.
void Redraw(HWND hwnd, UINT ownerAction) {
    if (Type(hwnd) == BS_OWNERDRAW)
        DrawOwner(hwnd, ownerAction);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
}

void SetPushed(HWND hwnd, bool pushed) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    if (!s || s->pushed == pushed) return;
    s->pushed = pushed;
    Redraw(hwnd, ODA_SELECT);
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

LRESULT DialogCode(DWORD type) {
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
}

// A press of the left button pushes the button and holds the mouse until it is
// released; a double click on a button that tells about them is told instead.
LRESULT OnButtonDown(HWND hwnd, DWORD type, bool doubleClick) {
    if (doubleClick && (IsRadio(type) || type == BS_OWNERDRAW || (StyleOf(hwnd) & BS_NOTIFY))) {
        Notify(hwnd, BN_DOUBLECLICKED);
        return 0;
    }
    if (type == BS_GROUPBOX) return 0;
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return 0;
    SetCapture(hwnd);
    if (ButtonState* s = ControlData<ButtonState>(hwnd)) s->captured = true;
    SetPushed(hwnd, true);
    return 0;
}

// Releasing the button over it clicks it.
LRESULT OnButtonUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
    if (!s.captured) return 0;
    bool wasPushed = s.pushed;
    s.captured = false;
    ReleaseCapture();
    SetPushed(hwnd, false);
    if (wasPushed && InClient(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
        Clicked(hwnd);
    return 0;
}

// The space bar pushes the button and clicks it when released.
LRESULT OnKey(HWND hwnd, ButtonState& s, DWORD type, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN && wParam == VK_SPACE && type != BS_GROUPBOX) {
        SetPushed(hwnd, true);
        return 0;
    }
    if (msg == WM_KEYUP && wParam == VK_SPACE && s.pushed) {
        SetPushed(hwnd, false);
        Clicked(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// "+" or "=" checks a check box, "-" clears it.
LRESULT OnChar(HWND hwnd, DWORD type, WPARAM c) {
    if (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX) return 0;
    if (c != u'+' && c != u'=' && c != u'-') return 0;
    if (type == BS_AUTOCHECKBOX)
        SendMessageW(hwnd, BM_SETCHECK, c == u'-' ? BST_UNCHECKED : BST_CHECKED, 0);
    Notify(hwnd, BN_CLICKED);
    return 0;
}

// A click as the mouse makes it, at the middle of the button.
LRESULT ClickAsMouse(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
    return 0;
}

LRESULT SetCheck(HWND hwnd, ButtonState& s, DWORD type, WPARAM check) {
    if (!IsCheckType(type)) return 0;
    if (check > BST_INDETERMINATE ||
        (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
        check = check == BST_INDETERMINATE ? BST_CHECKED : check & 1;
    if (s.check != check) {
        s.check = static_cast<UINT>(check);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // A checked radio button takes the tab stop of its group.
    if (IsRadio(type)) {
        DWORD style = StyleOf(hwnd);
        DWORD want = check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (want != style) SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG>(want));
    }
    return 0;
}

LRESULT SetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
    DWORD kept = (StyleOf(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(style) & 0xFFFF);
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG>(kept));
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnFocus(HWND hwnd, ButtonState& s, bool gained) {
    s.focused = gained;
    if (!gained) {
        if (s.captured) {
            s.captured = false;
            ReleaseCapture();
        }
        SetPushed(hwnd, false);
    }
    Redraw(hwnd, ODA_FOCUS);
    if (StyleOf(hwnd) & BS_NOTIFY) Notify(hwnd, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    return 0;
}

void DrawOwnerDrawn(HWND hwnd, HDC dc) {
    DrawOwner(hwnd, ODA_DRAWENTIRE, dc);
}

ControlPaint Paint(HWND hwnd) {
    DWORD type = Type(hwnd);
    if (type == BS_OWNERDRAW) return {window::ControlKind::Button, WM_CTLCOLORBTN, DrawOwnerDrawn};
    bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
    return {window::ControlKind::Button, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC};
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = ControlData<ButtonState>(hwnd);
    if (!s) {
        if (msg == WM_NCCREATE) CreateControlData<ButtonState>(hwnd);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    DWORD type = Type(hwnd);
    switch (msg) {
        case WM_GETDLGCODE:
            return DialogCode(type);
        case WM_NCHITTEST:
            if (type == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(hwnd, type, msg == WM_LBUTTONDBLCLK);
        case WM_MOUSEMOVE:
            if (s->captured)
                SetPushed(hwnd, InClient(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        case WM_LBUTTONUP:
            return OnButtonUp(hwnd, *s, lParam);
        case WM_CAPTURECHANGED:
            if (s->captured && reinterpret_cast<HWND>(lParam) != hwnd) {
                s->captured = false;
                SetPushed(hwnd, false);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            return OnKey(hwnd, *s, type, msg, wParam, lParam);
        case WM_CHAR:
            return OnChar(hwnd, type, wParam);
        case BM_CLICK:
            return ClickAsMouse(hwnd);
        case BM_GETCHECK:
            return IsCheckType(type) ? s->check : BST_UNCHECKED;
        case BM_SETCHECK:
            return SetCheck(hwnd, *s, type, wParam);
        case BM_GETSTATE:
            return (IsCheckType(type) ? s->check : 0) | (s->pushed ? BST_PUSHED : 0) |
                   (s->focused ? BST_FOCUS : 0);
        case BM_SETSTATE:
            SetPushed(hwnd, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            return SetStyle(hwnd, wParam, lParam);
        case BM_SETIMAGE:
            return SwapImage(hwnd, s->image, reinterpret_cast<HANDLE>(lParam));
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(s->image);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(hwnd, *s, msg == WM_SETFOCUS);
        case WM_SETTEXT:
            return SetTextAndRedraw(hwnd, wParam, lParam);
    }
    return ControlTail(hwnd, msg, wParam, lParam, &s->font, Paint);
}

const window::RegisterSystemClass kClass{{u"Button", ButtonProc,
                                          CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, 0,
                                          nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls

namespace ppdui::ui {

bool OwnerDrawnForChange(HWND button) {
    WCHAR cls[8] = {};
    if (GetClassNameW(button, cls, 8) != 6 || std::u16string_view(cls) != u"Button" ||
        (platform::controls::StyleOf(button) & BS_TYPEMASK) != BS_OWNERDRAW)
        return false;
    auto* s = platform::controls::ControlData<platform::controls::ButtonState>(button);
    return s && s->drawnForChange;
}

}  // namespace ppdui::ui
