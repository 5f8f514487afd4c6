// ChooseColorW: the colour dialog. 48 basic colours and the caller's 16 custom
// colours as swatches, the red, green and blue values as numbers (0-255), a sample
// of the choice, and a button that keeps the choice among the custom colours.
#include <algorithm>
#include <string>

#include "comdlg/common_dialog.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"

namespace platform::comdlg {
namespace {

std::string Source() {
    std::string s =
        "DIALOGEX 0, 0, 222, 178\n"
        "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
        "CAPTION \"Color\"\n"
        "FONT 8, \"MS Sans Serif\"\n"
        "BEGIN\n"
        "    LTEXT \"&Basic colors:\", 65535, 6, 4, 140, 9\n";
    // Eight columns of swatches, each 16 x 12 dialog units.
    for (int i = 0; i < 48; ++i)
        s += "    CONTROL \"\", " + std::to_string(kColorBasic + i) +
             ", \"Button\", BS_OWNERDRAW | WS_TABSTOP, " + std::to_string(6 + (i % 8) * 17) + ", " +
             std::to_string(14 + (i / 8) * 13) + ", 16, 12\n";
    s += "    LTEXT \"&Custom colors:\", 65535, 6, 96, 140, 9\n";
    for (int i = 0; i < 16; ++i)
        s += "    CONTROL \"\", " + std::to_string(kColorCustom + i) +
             ", \"Button\", BS_OWNERDRAW | WS_TABSTOP, " + std::to_string(6 + (i % 8) * 17) + ", " +
             std::to_string(106 + (i / 8) * 13) + ", 16, 12\n";
    s += "    LTEXT \"&Red:\", 65535, 150, 14, 30, 9\n"
         "    EDITTEXT 706, 182, 12, 30, 12, ES_NUMBER\n"
         "    LTEXT \"&Green:\", 65535, 150, 30, 30, 9\n"
         "    EDITTEXT 707, 182, 28, 30, 12, ES_NUMBER\n"
         "    LTEXT \"Bl&ue:\", 65535, 150, 46, 30, 9\n"
         "    EDITTEXT 708, 182, 44, 30, 12, ES_NUMBER\n"
         "    CONTROL \"\", 709, \"Static\", SS_OWNERDRAW, 150, 62, 62, 30\n"
         "    PUSHBUTTON \"&Add to Custom Colors\", 712, 6, 136, 135, 14, WS_TABSTOP\n"
         "    DEFPUSHBUTTON \"OK\", IDOK, 6, 158, 44, 14, WS_TABSTOP\n"
         "    PUSHBUTTON \"Cancel\", IDCANCEL, 56, 158, 44, 14, WS_TABSTOP\n"
         "END\n";
    return s;
}

// Six rows of eight: dark to light across the hues, greys in the last row.
COLORREF Basic(int i) {
    static const COLORREF colors[48] = {
        RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
        RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
        RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
        RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
        RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
        RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
        RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
        RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
        RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
        RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
        RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
        RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
    };
    return colors[i];
}

struct ColorState {
    CHOOSECOLORW* cc;
    COLORREF current;
    int nextCustom = 0;
    bool updating = false;
};

COLORREF SwatchColor(const ColorState& s, int id) {
    if (id >= kColorBasic && id < kColorBasic + 48) return Basic(id - kColorBasic);
    if (id >= kColorCustom && id < kColorCustom + 16 && s.cc->lpCustColors)
        return s.cc->lpCustColors[id - kColorCustom];
    return RGB(255, 255, 255);
}

void Show(HWND dialog, ColorState& s) {
    s.updating = true;
    SetDlgItemInt(dialog, kColorRed, GetRValue(s.current), FALSE);
    SetDlgItemInt(dialog, kColorGreen, GetGValue(s.current), FALSE);
    SetDlgItemInt(dialog, kColorBlue, GetBValue(s.current), FALSE);
    s.updating = false;
    InvalidateRect(GetDlgItem(dialog, kColorSample), nullptr, TRUE);
}

// The value of one of the number fields, kept within 0-255.
BYTE Component(HWND dialog, int id) {
    std::u16string t = ItemText(dialog, id);
    int v = 0;
    for (char16_t c : t)
        if (c >= u'0' && c <= u'9') v = std::min(255, v * 10 + (c - u'0'));
    return static_cast<BYTE>(v);
}

void Draw(const DRAWITEMSTRUCT& item, COLORREF color, bool chosen) {
    RECT r = item.rcItem;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(item.hDC, &r, b);
    DeleteObject(b);
    FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (chosen || (item.itemState & ODS_FOCUS)) {
        RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FrameRect(item.hDC, &in, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
}

INT_PTR CALLBACK ColorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* s = reinterpret_cast<ColorState*>(lParam);
        KeepState(dialog, s);
        Show(dialog, *s);
        return TRUE;
    }
    auto* s = StateOf<ColorState>(dialog);
    if (!s) return FALSE;
    switch (msg) {
        case WM_DESTROY:
            RemovePropW(dialog, u"ppdui.comdlg");
            return FALSE;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!item) return FALSE;
            int id = static_cast<int>(item->CtlID);
            if (id == kColorSample)
                Draw(*item, s->current, false);
            else
                Draw(*item, SwatchColor(*s, id), SwatchColor(*s, id) == s->current);
            return TRUE;
        }
        case WM_COMMAND: {
            int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == IDOK) {
                s->cc->rgbResult = s->current;
                EndDialog(dialog, IDOK);
            } else if (id == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            } else if ((id >= kColorBasic && id < kColorBasic + 48) ||
                       (id >= kColorCustom && id < kColorCustom + 16)) {
                s->current = SwatchColor(*s, id);
                if (id >= kColorCustom) s->nextCustom = id - kColorCustom;
                Show(dialog, *s);
                InvalidateRect(dialog, nullptr, FALSE);
            } else if (id >= kColorRed && id <= kColorBlue && code == EN_CHANGE && !s->updating) {
                s->current = RGB(Component(dialog, kColorRed), Component(dialog, kColorGreen),
                                 Component(dialog, kColorBlue));
                InvalidateRect(GetDlgItem(dialog, kColorSample), nullptr, TRUE);
            } else if (id == kColorAddCustom && s->cc->lpCustColors) {
                s->cc->lpCustColors[s->nextCustom] = s->current;
                InvalidateRect(GetDlgItem(dialog, kColorCustom + s->nextCustom), nullptr, TRUE);
                s->nextCustom = (s->nextCustom + 1) % 16;
            }
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace
}  // namespace platform::comdlg

using namespace platform::comdlg;

extern "C" BOOL ChooseColorW(LPCHOOSECOLORW cc) {
    SetExtendedError(0);
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLORW)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    ColorState s{cc, (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0)};
    std::string source = Source();
    return RunDialog(source.c_str(), cc->hwndOwner, ColorProc, &s) == IDOK ? TRUE : FALSE;
}
