// The static control: text with alignment and access-key prefixes, pictures,
// frames, and owner-drawn statics.
#include "controls/control_common.h"
#include "controls/control_state.h"
#include "platform/dialog.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

bool ShowsPicture(DWORD style) {
    DWORD type = style & SS_TYPEMASK;
    return type == SS_BITMAP || type == SS_ICON;
}

LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    StaticState* s = CreateControlData<StaticState>(hwnd);
    // The text of an icon or bitmap static names its picture; it is not shown. An
    // icon named by number is the module's, else the system's of that number (the
    // message box icons).
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (cs && ShowsPicture(cs->style)) {
        if (s && (cs->style & SS_TYPEMASK) == SS_ICON && cs->lpszName &&
            IS_INTRESOURCE(cs->lpszName)) {
            HICON icon = cs->hInstance ? LoadIconW(cs->hInstance, cs->lpszName) : nullptr;
            s->image = icon ? icon : LoadIconW(nullptr, cs->lpszName);
        }
        return TRUE;
    }
    return DefWindowProcW(hwnd, WM_NCCREATE, wParam, lParam);
}

// A static takes the mouse only when it tells its parent about clicks.
LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool notifies = StyleOf(hwnd) & SS_NOTIFY;
    switch (msg) {
        case WM_NCHITTEST:
            return notifies ? DefWindowProcW(hwnd, msg, wParam, lParam) : HTTRANSPARENT;
        case WM_LBUTTONDOWN:
            if (notifies) Notify(hwnd, STN_CLICKED);
            return 0;
        default:  // WM_LBUTTONDBLCLK
            if (notifies) Notify(hwnd, STN_DBLCLK);
            return 0;
    }
}

void DrawOwnerDrawn(HWND hwnd, HDC dc) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    DrawByParent(hwnd, dis);
}

ControlPaint Paint(HWND hwnd) {
    bool ownerDrawn = (StyleOf(hwnd) & SS_TYPEMASK) == SS_OWNERDRAW;
    return {window::ControlKind::Static, WM_CTLCOLORSTATIC, ownerDrawn ? DrawOwnerDrawn : nullptr};
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    StaticState* s = ControlData<StaticState>(hwnd);
    if (!s)
        return msg == WM_NCCREATE ? OnNcCreate(hwnd, wParam, lParam)
                                  : DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_NCHITTEST:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnMouse(hwnd, msg, wParam, lParam);
        case STM_SETIMAGE:
            return SwapImage(hwnd, s->image, reinterpret_cast<HANDLE>(lParam));
        case STM_SETICON:
            return SwapImage(hwnd, s->image, reinterpret_cast<HANDLE>(wParam));
        case STM_GETIMAGE:
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(s->image);
        case WM_SETTEXT:
            return SetTextAndRedraw(hwnd, wParam, lParam);
    }
    return ControlTail(hwnd, msg, wParam, lParam, &s->font, Paint);
}

const window::RegisterSystemClass kClass{
    {u"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
