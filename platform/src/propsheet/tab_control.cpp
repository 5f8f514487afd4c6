// The tab control of property sheets ("SysTabControl32"): a row of tabs at the top;
// clicking another tab asks the parent (TCN_SELCHANGING may refuse) and then tells
// it (TCN_SELCHANGE).
#include <algorithm>

#include "controls/control_common.h"
#include "controls/control_state.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "window/system_classes.h"

namespace platform::propsheet {
namespace {

struct TabState {
    std::vector<std::u16string> items;
    int current = -1;
};

constexpr int kTabHeight = 18;

int TabWidth(const std::u16string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != u'&' || (i + 1 < text.size() && text[i + 1] == u'&' && ++i)) ++n;
    return n * 6 + 12;
}

RECT ItemRect(const TabState& s, int index) {
    int x = 2;
    for (int i = 0; i < index; ++i)
        x += TabWidth(s.items[static_cast<std::size_t>(i)]);
    return RECT{x, 0, x + TabWidth(s.items[static_cast<std::size_t>(index)]), kTabHeight};
}

void Line(HDC dc, int left, int top, int right, int bottom, int color) {
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(color));
}

// The classic look: a row of raised tabs, the chosen one larger and open into the
// raised frame of the body. The body itself is left to the pages that lie on it.
void PaintTabs(HWND hwnd, const TabState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const int top = kTabHeight - 1;
        Line(dc, 0, 0, client.right, top, COLOR_BTNFACE);
        Line(dc, 0, top, client.right, top + 1, COLOR_BTNHIGHLIGHT);
        Line(dc, 0, top, 1, client.bottom, COLOR_BTNHIGHLIGHT);
        Line(dc, client.right - 1, top, client.right, client.bottom, COLOR_3DDKSHADOW);
        Line(dc, 0, client.bottom - 1, client.right, client.bottom, COLOR_3DDKSHADOW);
        Line(dc, client.right - 2, top + 1, client.right - 1, client.bottom - 1, COLOR_BTNSHADOW);
        Line(dc, 1, client.bottom - 2, client.right - 1, client.bottom - 1, COLOR_BTNSHADOW);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0));
        HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
            RECT r = ItemRect(s, i);
            const bool chosen = i == s.current;
            r = chosen ? RECT{r.left - 2, 0, r.right + 2, top + 1} : RECT{r.left, 2, r.right, top};
            Line(dc, r.left, r.top + 2, r.left + 1, r.bottom, COLOR_BTNHIGHLIGHT);
            Line(dc, r.left + 1, r.top + 1, r.left + 2, r.top + 2, COLOR_BTNHIGHLIGHT);
            Line(dc, r.left + 2, r.top, r.right - 2, r.top + 1, COLOR_BTNHIGHLIGHT);
            Line(dc, r.right - 2, r.top + 1, r.right - 1, r.top + 2, COLOR_3DDKSHADOW);
            Line(dc, r.right - 1, r.top + 2, r.right, r.bottom, COLOR_3DDKSHADOW);
            Line(dc, r.right - 2, r.top + 2, r.right - 1, r.bottom, COLOR_BTNSHADOW);
            if (chosen) Line(dc, r.left + 1, top, r.right - 2, top + 1, COLOR_BTNFACE);
            RECT text{r.left + 2, r.top + 2, r.right - 2, r.bottom};
            const std::u16string& caption = s.items[static_cast<std::size_t>(i)];
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // The chosen tab of a focused tab control shows the focus rectangle.
            if (chosen && GetFocus() == hwnd) {
                RECT mark{r.left + 3, r.top + 3, r.right - 3, r.bottom - 1};
                DrawFocusRect(dc, &mark);
            }
        }
        if (old) SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

LRESULT NotifyParent(HWND hwnd, UINT code) {
    NMHDR n{hwnd, static_cast<UINT_PTR>(GetWindowLongPtrW(hwnd, GWLP_ID)), code};
    HWND parent = GetParent(hwnd);
    return parent ? SendMessageW(parent, WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n)) : 0;
}

void Choose(HWND hwnd, int index) {
    TabState* s = controls::ControlData<TabState>(hwnd);
    if (!s || index == s->current || index < 0 || index >= static_cast<int>(s->items.size()))
        return;
    if (NotifyParent(hwnd, TCN_SELCHANGING)) return;
    if (!(s = controls::ControlData<TabState>(hwnd))) return;
    s->current = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, TCN_SELCHANGE);
}

controls::ControlPaint Paint(HWND) {
    return {window::ControlKind::Static, WM_CTLCOLORSTATIC};
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TabState* s = controls::ControlData<TabState>(hwnd);
    if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCCREATE:
            controls::CreateControlData<TabState>(hwnd);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case TCM_INSERTITEMW: {
            auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item) return -1;
            int index = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(s->items.size()));
            s->items.insert(
                s->items.begin() + index,
                (item->mask & TCIF_TEXT) ? std::u16string(ppdui::WideView(item->pszText)) : u"");
            if (s->current < 0) s->current = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return index;
        }
        case TCM_GETITEMW: {
            // The tab's text into the caller's buffer, cut to its size and terminated.
            auto* item = reinterpret_cast<TCITEMW*>(lParam);
            if (!item || wParam >= s->items.size()) return FALSE;
            if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
                const std::u16string& text = s->items[wParam];
                const std::size_t n =
                    std::min(text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
                std::copy_n(text.data(), n, item->pszText);
                item->pszText[n] = 0;
            }
            return TRUE;
        }
        case TCM_DELETEITEM:
            if (wParam >= s->items.size()) return FALSE;
            s->items.erase(s->items.begin() + static_cast<long>(wParam));
            if (s->current >= static_cast<int>(s->items.size()))
                s->current = static_cast<int>(s->items.size()) - 1;
            return TRUE;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(s->items.size());
        case TCM_GETCURSEL:
            return s->current;
        case TCM_SETCURSEL: {
            int old = s->current;
            if (wParam >= s->items.size()) return -1;
            s->current = static_cast<int>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return old;
        }
        case TCM_GETITEMRECT:
            if (wParam >= s->items.size() || !lParam) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = ItemRect(*s, static_cast<int>(wParam));
            return TRUE;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN: {
            int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
            for (int i = 0; i < static_cast<int>(s->items.size()); ++i) {
                RECT r = ItemRect(*s, i);
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                    if (GetFocus() != hwnd) SetFocus(hwnd);
                    Choose(hwnd, i);
                    break;
                }
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_LEFT) Choose(hwnd, s->current - 1);
            if (wParam == VK_RIGHT) Choose(hwnd, s->current + 1);
            return 0;
        case WM_NCHITTEST: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(hwnd, &p);
            // Only the row of tabs takes the mouse; the pages lie over the rest.
            return p.y < kTabHeight ? HTCLIENT : HTTRANSPARENT;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintTabs(hwnd, *s);
            return 0;
    }
    // The control has no font of its own; its painting is PaintTabs above.
    return controls::ControlTail(hwnd, msg, wParam, lParam, nullptr, Paint);
}

const window::RegisterSystemClass kClass{
    {u"SysTabControl32", TabProc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, nullptr}};

}  // namespace
}  // namespace platform::propsheet
