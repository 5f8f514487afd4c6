// The static control: text with alignment and access-key prefixes, pictures,
// frames, and owner-drawn statics.
#include "controls/control_state.h"
#include "platform/dialog.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    StaticState* s = ControlData<StaticState>(hwnd);
    if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    DWORD style = StyleOf(hwnd);
    DWORD type = style & SS_TYPEMASK;
    switch (msg) {
        case WM_NCCREATE: {
            CreateControlData<StaticState>(hwnd);
            // The text of an icon or bitmap static names its picture; it is not shown.
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            if (cs &&
                ((cs->style & SS_TYPEMASK) == SS_BITMAP || (cs->style & SS_TYPEMASK) == SS_ICON))
                return TRUE;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        }
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_NCHITTEST:
            if (!(style & SS_NOTIFY)) return HTTRANSPARENT;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_LBUTTONDOWN:
            if (style & SS_NOTIFY) Notify(hwnd, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (style & SS_NOTIFY) Notify(hwnd, STN_DBLCLK);
            return 0;
        case STM_SETIMAGE:
        case STM_SETICON: {
            HANDLE old = s->image;
            s->image =
                reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETIMAGE:
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(s->image);
        case WM_SETTEXT: {
            LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (type == SS_OWNERDRAW) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_STATIC;
                dis.CtlID = static_cast<UINT>(IdOf(hwnd));
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
                dis.hwndItem = hwnd;
                dis.hDC = dc;
                GetClientRect(hwnd, &dis.rcItem);
                if (HWND parent = GetParent(hwnd))
                    SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
                EndPaint(hwnd, &ps);
                return 0;
            }
            PaintControl(hwnd, window::ControlKind::Static, WM_CTLCOLORSTATIC);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const window::RegisterSystemClass kClass{
    {u"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, nullptr}};

}  // namespace
}  // namespace platform::controls
