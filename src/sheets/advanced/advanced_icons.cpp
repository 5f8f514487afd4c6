// The Advanced page's icon bar: one owner-drawn button per sub-page, chosen by
// click or access key, with a help label that appears while the mouse rests on it.
#include <string>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/strings.h"
#include "platform/syscolors.h"
#include "resource_ids.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/advanced_parts.h"
#include "sheets/common/page_frame.h"

using namespace core;

namespace sheets::advanced {
namespace {

// Window property in which each icon keeps the window procedure it had before Subclass.
constexpr WCHAR kOldProcProperty[] = u"AdvancedIconProc";
constexpr int kLabelGap = 5;
constexpr int kLabelPadding = 4;

int IconIndex(HWND icon) {
    // Zero-based; the icon buttons must have consecutive ids.
    return GetDlgCtrlID(icon) - ids::kIcon1Button;
}

std::u16string KindName(int kind) {
    if (kind < 0 || kind >= kSubPageKinds) return {};
    // The name strings must have consecutive ids in the order of the kinds: kind 2 loads
    // IDS_KIND_PRINT_QUALITY + 2.
    return basics::LoadResourceText(static_cast<UINT>(ids::IDS_KIND_PRINT_QUALITY + kind));
}

// Every mouse move over an icon (re)starts the hover timer for that icon.
LRESULT CALLBACK IconProc(HWND icon, UINT message, WPARAM wParam, LPARAM lParam) {
    // Fetched before the message is looked at, because WM_NCDESTROY removes the property and still
    // has to be passed on to the old procedure.
    auto old = reinterpret_cast<WNDPROC>(GetPropW(icon, kOldProcProperty));
    if (message == WM_MOUSEMOVE) {
        HWND page = GetParent(icon);
        // Stored one-based, so that 0 can mean that no icon is hovered.
        if (FrameState* state = State(page)) state->hoverIcon = IconIndex(icon) + 1;
        // Setting a timer that already runs restarts its period, so the tick comes only once the
        // mouse has stopped moving for kHoverPeriodMs.
        SetTimer(page, kHoverTimer, kHoverPeriodMs, nullptr);
    } else if (message == WM_NCDESTROY) {
        RemovePropW(icon, kOldProcProperty);
        if (old) SetWindowLongPtrW(icon, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return old ? CallWindowProcW(old, icon, message, wParam, lParam)
               : DefWindowProcW(icon, message, wParam, lParam);
}

// To be done once per icon: a second call would store IconProc as its own predecessor, and passing
// a message on would then never end.
void Subclass(HWND icon) {
    const LONG_PTR old =
        SetWindowLongPtrW(icon, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IconProc));
    SetPropW(icon, kOldProcProperty, reinterpret_cast<HANDLE>(old));
}

RECT RectInPage(HWND page, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // Null stands for the screen; the two points are the corners of the rectangle.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

// Meant to run once for a page, since a second run would put the kind name before the caption
// again and subclass the icons twice.
void SetUpIconBar(HWND page, UiContext& context) {
    for (int i = 0; i < kMaxIcons; ++i) {
        HWND icon = GetDlgItem(page, ids::kIcon1Button + i);
        if (!icon) continue;
        const RECT r = RectInPage(page, icon);
        // The height serves as the width too, so a button 60 wide and 40 high becomes 40 by 40.
        MoveWindow(icon, r.left, r.top, r.bottom - r.top, r.bottom - r.top, TRUE);
        if (i < context.iconCount) {
            const std::u16string caption = KindName(context.iconPages[i]) + WindowTextOf(icon);
            SetWindowTextW(icon, caption.c_str());
        }
        // All icons are hidden first, so that those past iconCount stay hidden and disabled.
        EnableWindow(icon, FALSE);
        ShowWindow(icon, SW_HIDE);
    }
    for (int i = 0; i < context.iconCount && i < kMaxIcons; ++i) {
        HWND icon = GetDlgItem(page, ids::kIcon1Button + i);
        EnableWindow(icon, TRUE);
        ShowWindow(icon, SW_SHOW);
    }
    for (int i = 0; i < kMaxIcons; ++i)
        if (HWND icon = GetDlgItem(page, ids::kIcon1Button + i)) Subclass(icon);
}

// `index` is zero-based. A click on the current icon, or one that the sub-pages refuse, changes
// nothing but still has the clicked button redrawn. Otherwise currentIcon is set before
// ShowSubPage, so that a refresh asking ShowingKind gets the new kind.
void IconClicked(HWND page, UiContext& context, int index) {
    HWND clicked = GetDlgItem(page, ids::kIcon1Button + index);
    // The Device Options sub-page is always reached: the names that the check asks
    // for are typed there.
    const bool toNames = context.iconPages[index] == kDeviceOptionsKind;
    if (index == context.currentIcon || (!toNames && !SubPagesMayLeave(page, context))) {
        InvalidateRect(clicked, nullptr, FALSE);
        return;
    }
    // This has to precede the assignment, while currentIcon still names the icon that loses its
    // mark.
    InvalidateRect(GetDlgItem(page, ids::kIcon1Button + context.currentIcon), nullptr, FALSE);
    context.currentIcon = static_cast<WORD>(index);
    ShowSubPage(page, context, context.iconPages[index]);
    InvalidateRect(clicked, nullptr, FALSE);
}

// Runs at each tick of the hover timer and does not end it; StopIconHover does that.
void IconHoverTick(HWND page, const UiContext& context) {
    const FrameState* state = State(page);
    if (!state || state->hoverIcon < 1 || state->hoverIcon > kMaxIcons) return;
    HWND icon = GetDlgItem(page, ids::kIcon1Button + state->hoverIcon - 1);
    HWND label = GetDlgItem(page, ids::kIconHelpLabel);
    if (!icon || !label) return;
    WCHAR text[128] = {};
    const std::u16string name = KindName(context.iconPages[state->hoverIcon - 1]);
    // The number is the one-based icon position, so the third icon's label ends in "(&3)", drawn
    // as an underlined 3.
    wsprintfW(text, u"%s (&%d) ", name.c_str(), state->hoverIcon);
    SIZE size{};
    if (HDC dc = GetDC(page)) {
        // The same font as in DrawIconLabel, otherwise the measured size would not fit the drawn
        // text.
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT measured{0, 0, 0, 0};
        DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        size = SIZE{measured.right - measured.left, measured.bottom - measured.top};
        SelectObject(dc, old);
        ReleaseDC(page, dc);
    }
    const RECT at = RectInPage(page, icon);
    SetWindowTextW(label, text);
    // The label goes above its sibling controls, 5 pixels below the icon. A text of 80 by 13 gives
    // a label of 84 by 17.
    SetWindowPos(label, HWND_TOP, at.left, at.bottom + kLabelGap, size.cx + kLabelPadding,
                 size.cy + kLabelPadding, SWP_SHOWWINDOW);
    InvalidateRect(label, nullptr, TRUE);
}

void StopIconHover(HWND page) {
    KillTimer(page, kHoverTimer);
    // A WM_TIMER already in the queue survives KillTimer; with hoverIcon at 0, IconHoverTick
    // ignores it and the label stays hidden.
    if (FrameState* state = State(page)) state->hoverIcon = 0;
    ShowWindow(GetDlgItem(page, ids::kIconHelpLabel), SW_HIDE);
}

void DrawIconLabel(const DRAWITEMSTRUCT& item) {
    if (!item.hDC) return;
    WCHAR text[128] = {};
    GetWindowTextW(item.hwndItem, text, 128);
    RECT box = item.rcItem;
    HBRUSH fill = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(item.hDC, &box, fill);
    // The created brush is ours to delete, unlike the stock brush used for the frame.
    DeleteObject(fill);
    FrameRect(item.hDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ old = SelectObject(item.hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_INFOTEXT));
    // Half of the padding goes to the left and top; the other half remains at the right and
    // bottom, because the label was sized with the whole of it.
    RECT inside{box.left + kLabelPadding / 2, box.top + kLabelPadding / 2, box.right, box.bottom};
    DrawTextW(item.hDC, text, -1, &inside, DT_SINGLELINE | DT_LEFT | DT_TOP);
    SelectObject(item.hDC, old);
}

}  // namespace sheets::advanced
