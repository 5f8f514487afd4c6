// The standard controls' state turned into the painters' descriptions (the dropped
// lists of combo boxes among them), and window frames.
#include <algorithm>

#include "controls/control_common.h"
#include "controls/control_state.h"
#include "gdi/surface.h"
#include "paint/look.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "platform/window.h"
#include "window/window_state.h"

namespace ppdui::display {

using platform::controls::ButtonState;
using platform::controls::ComboState;
using platform::controls::ControlData;
using platform::controls::EditState;
using platform::controls::ListState;
using platform::controls::ScrollState;
using platform::controls::StaticState;
using platform::window::ControlKind;

namespace {

constexpr DWORD kExtendedSelection = 0x0800;  // LBS_EXTENDEDSEL

// Whether a window is of a system class (the state behind a window depends on it).
bool IsClass(HWND hwnd, std::u16string_view name) {
    WCHAR buffer[64] = {};
    int n = GetClassNameW(hwnd, buffer, 64);
    return n > 0 &&
           ppdui::EqualsNoCase(std::u16string_view(buffer, static_cast<std::size_t>(n)), name);
}

std::u16string TextOf(HWND hwnd) {
    return platform::controls::WindowText(hwnd);
}

UINT HorizontalAlign(DWORD style, DWORD left, DWORD right, DWORD center, UINT fallback) {
    if ((style & center) == center) return DT_CENTER;
    if (style & right) return DT_RIGHT;
    if (style & left) return DT_LEFT;
    return fallback;
}

int IconKind(HANDLE icon) {
    if (!icon) return -1;
    if (icon == LoadIconW(nullptr, IDI_HAND)) return 0;
    if (icon == LoadIconW(nullptr, IDI_QUESTION)) return 1;
    if (icon == LoadIconW(nullptr, IDI_EXCLAMATION)) return 2;
    if (icon == LoadIconW(nullptr, IDI_ASTERISK)) return 3;
    return 3;
}

// Tab stops are kept in dialog units: a quarter of the average character width.
std::vector<int> PixelTabStops(HDC dc, HFONT font, const std::vector<int>& stops) {
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    std::vector<int> pixels;
    for (int stop : stops)
        pixels.push_back(stop * tm.tmAveCharWidth / 4);
    return pixels;
}

paint::EditLook EditLookOf(HDC dc, const EditState& s, DWORD style, bool enabled) {
    paint::EditLook look;
    look.text = s.text;
    look.selStart = s.selStart;
    look.selEnd = s.selEnd;
    look.focused = s.focused;
    look.enabled = enabled;
    look.readOnly = style & ES_READONLY;
    look.multiLine = style & ES_MULTILINE;
    look.align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    look.passwordChar = (style & ES_PASSWORD) ? (s.passwordChar ? s.passwordChar : u'*') : 0;
    look.firstVisible = s.firstVisible;
    look.font = s.font;
    if (look.multiLine) look.tabStops = PixelTabStops(dc, s.font, s.tabStops);
    return look;
}

paint::ListLook ListLookOf(HDC dc, const ListState& s, bool focused, bool enabled, HFONT font) {
    paint::ListLook look;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        look.items.push_back(
            {s.items[i].text, s.items[i].selected || static_cast<int>(i) == s.current});
    }
    look.top = s.top;
    look.caret = s.caret;
    look.focused = focused;
    look.enabled = enabled;
    look.itemHeight = s.itemHeight;
    look.font = font;
    look.tabStops = PixelTabStops(dc, font, s.tabStops);
    return look;
}

}  // namespace

void PaintStandardControl(HWND hwnd, HDC dc, ControlKind kind, HBRUSH background) {
    RECT client{};
    GetClientRect(hwnd, &client);
    DWORD style = platform::controls::StyleOf(hwnd);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    switch (kind) {
        case ControlKind::Button: {
            ButtonState* s = ControlData<ButtonState>(hwnd);
            if (!s) return;
            paint::ButtonLook look;
            DWORD type = style & BS_TYPEMASK;
            switch (type) {
                case BS_CHECKBOX:
                case BS_AUTOCHECKBOX:
                case BS_3STATE:
                case BS_AUTO3STATE:
                    look.kind = paint::ButtonLook::Check;
                    break;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    look.kind = paint::ButtonLook::Radio;
                    break;
                case BS_GROUPBOX:
                    look.kind = paint::ButtonLook::Group;
                    break;
                case BS_OWNERDRAW:
                    return;
                default:
                    look.kind = paint::ButtonLook::Push;
                    break;
            }
            look.text = TextOf(hwnd);
            look.check = s->check;
            look.pushed = s->pushed;
            look.focused = s->focused;
            look.enabled = enabled;
            look.defaultButton = type == BS_DEFPUSHBUTTON;
            look.pushLike = (style & BS_PUSHLIKE) && look.kind != paint::ButtonLook::Group;
            look.textLeft = style & BS_LEFTTEXT;
            look.flat = style & BS_FLAT;
            look.multiLine = style & BS_MULTILINE;
            look.align =
                HorizontalAlign(style, BS_LEFT, BS_RIGHT, BS_CENTER,
                                look.kind == paint::ButtonLook::Push ? DT_CENTER : DT_LEFT);
            if (style & BS_BITMAP) look.bitmap = static_cast<HBITMAP>(s->image);
            look.font = s->font;
            if (look.kind != paint::ButtonLook::Push) look.background = background;
            paint::PaintButton(dc, client, look);
            return;
        }
        case ControlKind::Static: {
            StaticState* s = ControlData<StaticState>(hwnd);
            paint::StaticLook look;
            switch (style & SS_TYPEMASK) {
                case SS_CENTER:
                    look.align = DT_CENTER;
                    break;
                case SS_RIGHT:
                    look.align = DT_RIGHT;
                    break;
                case SS_ICON:
                    look.kind = paint::StaticLook::Icon;
                    break;
                case SS_BLACKRECT:
                    look.kind = paint::StaticLook::BlackRect;
                    break;
                case SS_GRAYRECT:
                    look.kind = paint::StaticLook::GrayRect;
                    break;
                case SS_WHITERECT:
                    look.kind = paint::StaticLook::WhiteRect;
                    break;
                case SS_BLACKFRAME:
                    look.kind = paint::StaticLook::BlackFrame;
                    break;
                case SS_GRAYFRAME:
                    look.kind = paint::StaticLook::GrayFrame;
                    break;
                case SS_WHITEFRAME:
                    look.kind = paint::StaticLook::WhiteFrame;
                    break;
                case SS_SIMPLE:
                case SS_LEFTNOWORDWRAP:
                    look.wrap = false;
                    break;
                case SS_OWNERDRAW:
                    return;
                case SS_BITMAP:
                    look.kind = paint::StaticLook::Bitmap;
                    break;
                case SS_ETCHEDHORZ:
                    look.kind = paint::StaticLook::EtchedHorz;
                    break;
                case SS_ETCHEDVERT:
                    look.kind = paint::StaticLook::EtchedVert;
                    break;
                case SS_ETCHEDFRAME:
                    look.kind = paint::StaticLook::EtchedFrame;
                    break;
                default:
                    break;
            }
            look.text = TextOf(hwnd);
            look.prefix = !(style & SS_NOPREFIX);
            look.enabled = enabled;
            look.sunken = style & SS_SUNKEN;
            look.centerImage = style & SS_CENTERIMAGE;
            if (s) {
                look.font = s->font;
                if (look.kind == paint::StaticLook::Bitmap)
                    look.bitmap = static_cast<HBITMAP>(s->image);
                if (look.kind == paint::StaticLook::Icon) look.iconKind = IconKind(s->image);
            }
            look.background = background;
            look.textColor = GetTextColor(dc);
            paint::PaintStatic(dc, client, look);
            return;
        }
        case ControlKind::Edit: {
            EditState* s = ControlData<EditState>(hwnd);
            if (!s) return;
            paint::EditLook look = EditLookOf(dc, *s, style, enabled);
            look.background = background;
            paint::PaintEdit(dc, client, look);
            return;
        }
        case ControlKind::ListBox: {
            ListState* s = ControlData<ListState>(hwnd);
            if (!s) return;
            paint::ListLook look = ListLookOf(dc, *s, s->focused, enabled, s->font);
            look.background = background;
            if (!(style & (LBS_MULTIPLESEL | kExtendedSelection))) {
                for (std::size_t i = 0; i < look.items.size(); ++i)
                    look.items[i].selected = static_cast<int>(i) == s->current;
            }
            paint::PaintList(dc, client, look);
            return;
        }
        case ControlKind::ComboBox: {
            ComboState* s = ControlData<ComboState>(hwnd);
            if (!s) return;
            paint::ComboLook look;
            if (s->list.current >= 0 && s->list.current < static_cast<int>(s->list.items.size())) {
                look.text = s->list.items[static_cast<std::size_t>(s->list.current)].text;
            }
            look.editable = (style & 3) != CBS_DROPDOWNLIST;
            look.focused = s->focused;
            look.enabled = enabled;
            look.dropped = s->dropped;
            look.font = s->font;
            RECT box = client;
            box.bottom = std::min<LONG>(box.bottom, s->selectionHeight + 8);
            paint::PaintCombo(dc, box, look);
            return;
        }
        case ControlKind::ScrollBar: {
            ScrollState* s = ControlData<ScrollState>(hwnd);
            if (!s) return;
            paint::ScrollLook look{(style & SBS_VERT) != 0,   s->minPos, s->maxPos,
                                   static_cast<int>(s->page), s->pos,    enabled};
            paint::PaintScrollBar(dc, client, look);
            return;
        }
        case ControlKind::DroppedList: {
            // The list of the combo box in the pop-up's window data, on its client area.
            HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            ComboState* s = IsClass(combo, u"ComboBox") ? ControlData<ComboState>(combo) : nullptr;
            if (!s) return;
            RECT inside = client;
            paint::ListLook look = ListLookOf(dc, s->list, false, true, s->font);
            if (platform::controls::DroppedScrolls(*s)) {
                inside.right -= platform::controls::kDroppedBarWidth;
                const int rows = platform::controls::DroppedRows(*s);
                paint::PaintScrollBar(
                    dc, RECT{inside.right, inside.top, client.right, inside.bottom},
                    paint::ScrollLook{true, 0, static_cast<int>(s->list.items.size()) - 1, rows,
                                      s->list.top, true});
            }
            paint::PaintList(dc, inside, look);
            return;
        }
        case ControlKind::Dialog:
            return;
    }
}

void PaintWindowFrame(HWND hwnd) {
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
    RECT inner{origin.x - window.left, origin.y - window.top, origin.x - window.left + client.right,
               origin.y - window.top + client.bottom};
    if (inner.left == 0 && inner.top == 0 && inner.right == whole.right &&
        inner.bottom == whole.bottom)
        return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    paint::FrameLook look;
    look.caption = (style & WS_CAPTION) == WS_CAPTION;
    look.dialogFrame =
        (style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME);
    look.thinBorder = (style & WS_BORDER) && !look.dialogFrame;
    look.clientEdge = ex & WS_EX_CLIENTEDGE;
    look.staticEdge = ex & WS_EX_STATICEDGE;
    look.closeBox = style & WS_SYSMENU;
    look.active = GetActiveWindow() == GetAncestor(hwnd, GA_ROOT);
    look.title = platform::controls::WindowText(hwnd);
    bool frameBars = platform::window::HasFrameScrollBars(hwnd);
    look.vscroll = frameBars && (style & WS_VSCROLL);
    look.hscroll = frameBars && (style & WS_HSCROLL);
    if (ListState* list = IsClass(hwnd, u"ListBox") ? ControlData<ListState>(hwnd) : nullptr) {
        const platform::controls::ListBarValues bar =
            platform::controls::ListBar(*list, static_cast<int>(client.bottom));
        look.vbar = paint::ScrollLook{true, 0, bar.maxPos, bar.page, bar.pos, bar.enabled};
        // The horizontal bar spans the list's horizontal extent in pixels.
        look.hbar = paint::ScrollLook{false,
                                      0,
                                      std::max(0, list->horizontalExtent - 1),
                                      static_cast<int>(client.right),
                                      0,
                                      list->horizontalExtent > client.right};
    } else {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        if (look.vscroll && GetScrollInfo(hwnd, SB_VERT, &si)) {
            look.vbar = paint::ScrollLook{true,    si.nMin, si.nMax, static_cast<int>(si.nPage),
                                          si.nPos, true};
        }
        if (look.hscroll && GetScrollInfo(hwnd, SB_HORZ, &si)) {
            look.hbar = paint::ScrollLook{false,   si.nMin, si.nMax, static_cast<int>(si.nPage),
                                          si.nPos, true};
        }
    }
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    // The frame is painted around the client area, never over it: the client area
    // and the children on it keep what they painted.
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    paint::PaintFrame(dc, whole, inner, look);
    ReleaseDC(hwnd, dc);
}

int EditPositionAt(HWND hwnd, POINT at) {
    EditState* s = ControlData<EditState>(hwnd);
    if (!s) return 0;
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return 0;
    const paint::EditLook look =
        EditLookOf(dc, *s, platform::controls::StyleOf(hwnd), IsWindowEnabled(hwnd) != FALSE);
    const int position = paint::EditPositionAt(dc, client, look, at);
    DeleteDC(dc);
    return position;
}

}  // namespace ppdui::display
