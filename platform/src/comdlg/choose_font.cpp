// ChooseFontW: the font dialog. The faces are the screen's families (fontconfig's,
// through EnumFontFamiliesExW); the sizes keep within the caller's limits; effects
// add strikeout, underline and a colour. The sample shows the choice.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "comdlg/common_dialog.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"

namespace platform::comdlg {
namespace {

const char kSource[] = R"(DIALOGEX 0, 0, 252, 106
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Font"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "&Font:", 1088, 6, 4, 94, 9
    COMBOBOX 1136, 6, 14, 94, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP
    LTEXT "Font st&yle:", 1089, 106, 4, 64, 9
    COMBOBOX 1137, 106, 14, 64, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    LTEXT "&Size:", 1090, 176, 4, 36, 9
    COMBOBOX 1138, 176, 14, 36, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP
    GROUPBOX "Effects", 1072, 6, 34, 94, 66
    AUTOCHECKBOX "Stri&keout", 1040, 12, 46, 80, 10, WS_TABSTOP
    AUTOCHECKBOX "&Underline", 1041, 12, 58, 80, 10, WS_TABSTOP
    LTEXT "&Color:", 1091, 12, 72, 80, 9
    COMBOBOX 1139, 12, 82, 80, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    GROUPBOX "Sample", 1073, 106, 34, 106, 66
    CTEXT "AaBbYyZz", 1092, 112, 46, 94, 48, SS_NOPREFIX | SS_CENTERIMAGE
    DEFPUSHBUTTON "OK", IDOK, 218, 6, 30, 14, WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 218, 24, 30, 14, WS_TABSTOP
END
)";

const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct NamedColor {
    const char16_t* name;
    COLORREF color;
};
const NamedColor kColors[] = {
    {u"Black", RGB(0, 0, 0)},       {u"Maroon", RGB(128, 0, 0)},    {u"Green", RGB(0, 128, 0)},
    {u"Olive", RGB(128, 128, 0)},   {u"Navy", RGB(0, 0, 128)},      {u"Purple", RGB(128, 0, 128)},
    {u"Teal", RGB(0, 128, 128)},    {u"Gray", RGB(128, 128, 128)},  {u"Silver", RGB(192, 192, 192)},
    {u"Red", RGB(255, 0, 0)},       {u"Lime", RGB(0, 255, 0)},      {u"Yellow", RGB(255, 255, 0)},
    {u"Blue", RGB(0, 0, 255)},      {u"Fuchsia", RGB(255, 0, 255)}, {u"Aqua", RGB(0, 255, 255)},
    {u"White", RGB(255, 255, 255)},
};

const char16_t* const kStyles[] = {u"Regular", u"Italic", u"Bold", u"Bold Italic"};

struct FontState {
    CHOOSEFONTW* cf;
    std::set<std::u16string> faces;
    int minSize = 1, maxSize = 999;
    HFONT sample = nullptr;
};

int CALLBACK AddFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
    reinterpret_cast<std::set<std::u16string>*>(param)->insert(lf->lfFaceName);
    return 1;
}

// The installed face that stands for "Arial", the starting face when none is given.
std::u16string DefaultFace() {
    LOGFONTW lf{};
    std::u16string arial = u"Arial";
    std::copy(arial.begin(), arial.end(), lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return face;
}

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// The size typed or picked, in points; 0 when it is not a number.
int SizeOf(HWND dialog) {
    std::u16string text = ItemText(dialog, kFontSize);
    int v = 0;
    if (text.empty() || text.size() > 4) return 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        v = v * 10 + (c - u'0');
    }
    return v;
}

int Selection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

// The choice as a logical font (false when the size is not a number).
bool Choice(HWND dialog, const FontState& s, LOGFONTW& lf, int* points) {
    lf = s.cf->lpLogFont && (s.cf->Flags & CF_INITTOLOGFONTSTRUCT) ? *s.cf->lpLogFont : LOGFONTW{};
    if (!(s.cf->Flags & CF_INITTOLOGFONTSTRUCT)) lf.lfCharSet = DEFAULT_CHARSET;
    *points = SizeOf(dialog);
    std::u16string face = ItemText(dialog, kFontFace);
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 0);
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
    int style = std::max(0, Selection(dialog, kFontStyle));
    lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style & 1) ? 1 : 0;
    bool effects = s.cf->Flags & CF_EFFECTS;
    lf.lfStrikeOut = effects && IsDlgButtonChecked(dialog, kFontStrikeout) == BST_CHECKED;
    lf.lfUnderline = effects && IsDlgButtonChecked(dialog, kFontUnderline) == BST_CHECKED;
    if (*points <= 0) return false;
    lf.lfHeight = -static_cast<LONG>(std::lround(*points * ScreenDpi() / 72.0));
    lf.lfWidth = 0;
    return true;
}

COLORREF ChosenColor(HWND dialog) {
    int i = Selection(dialog, kFontColor);
    return i >= 0 && i < 16 ? kColors[i].color : RGB(0, 0, 0);
}

void UpdateSample(HWND dialog, FontState& s) {
    LOGFONTW lf;
    int points = 0;
    if (!Choice(dialog, s, lf, &points)) return;
    HFONT font = CreateFontIndirectW(&lf);
    SendDlgItemMessageW(dialog, kFontSample, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (s.sample) DeleteObject(s.sample);
    s.sample = font;
}

void Init(HWND dialog, FontState& s) {
    CHOOSEFONTW& cf = *s.cf;
    HWND faces = GetDlgItem(dialog, kFontFace);
    for (const auto& f : s.faces)
        SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    for (const char16_t* st : kStyles)
        SendDlgItemMessageW(dialog, kFontStyle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(st));
    for (int size : kSizes) {
        if (size < s.minSize || size > s.maxSize) continue;
        std::u16string t = ppdui::ToUtf16(std::to_string(size));
        SendDlgItemMessageW(dialog, kFontSize, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(t.c_str()));
    }
    for (const auto& c : kColors)
        SendDlgItemMessageW(dialog, kFontColor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    // The starting choice: the caller's font, else the face standing for "Arial" (or the
    // first) at 10 points.
    std::u16string standard = DefaultFace();
    LRESULT face =
        std::max<LRESULT>(0, SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(standard.c_str())));
    int style = 0, points = std::clamp(10, s.minSize, s.maxSize);
    if ((cf.Flags & CF_INITTOLOGFONTSTRUCT) && cf.lpLogFont) {
        const LOGFONTW& lf = *cf.lpLogFont;
        face = SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(lf.lfFaceName));
        // A face that is not installed is offered by its name (drawn by the face that
        // stands for it), so that OK without a change keeps the caller's font.
        if (face < 0 && lf.lfFaceName[0])
            face = SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lf.lfFaceName));
        if (face < 0) face = 0;
        style = (lf.lfItalic ? 1 : 0) + (lf.lfWeight >= FW_BOLD ? 2 : 0);
        if (lf.lfHeight != 0)
            points = static_cast<int>(std::lround(std::abs(lf.lfHeight) * 72.0 / ScreenDpi()));
        CheckDlgButton(dialog, kFontStrikeout, lf.lfStrikeOut ? BST_CHECKED : 0);
        CheckDlgButton(dialog, kFontUnderline, lf.lfUnderline ? BST_CHECKED : 0);
    }
    SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(face), 0);
    SendDlgItemMessageW(dialog, kFontStyle, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
    SetDlgItemInt(dialog, kFontSize, static_cast<UINT>(points), FALSE);
    int color = 0;
    for (int i = 0; i < 16; ++i)
        if (kColors[i].color == cf.rgbColors) color = i;
    SendDlgItemMessageW(dialog, kFontColor, CB_SETCURSEL, static_cast<WPARAM>(color), 0);
    if (!(cf.Flags & CF_EFFECTS)) {
        for (int id : {1072, kFontStrikeout, kFontUnderline, 1091, kFontColor})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }
    UpdateSample(dialog, s);
}

void Accept(HWND dialog, FontState& s) {
    CHOOSEFONTW& cf = *s.cf;
    LOGFONTW lf;
    int points = 0;
    bool number = Choice(dialog, s, lf, &points);
    if (!number || points < s.minSize || points > s.maxSize) {
        std::u16string text = (cf.Flags & CF_LIMITSIZE)
                                  ? u"Size must be between " +
                                        ppdui::ToUtf16(std::to_string(s.minSize)) + u" and " +
                                        ppdui::ToUtf16(std::to_string(s.maxSize)) + u" points."
                                  : std::u16string(u"Size must be a number.");
        MessageBoxW(dialog, text.c_str(), u"Font", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kFontSize));
        return;
    }
    if (cf.lpLogFont) *cf.lpLogFont = lf;
    cf.iPointSize = points * 10;
    if (cf.Flags & CF_EFFECTS) cf.rgbColors = ChosenColor(dialog);
    cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE |
                                     (lf.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                     (lf.lfItalic ? ITALIC_FONTTYPE : 0));
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK FontProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* s = reinterpret_cast<FontState*>(lParam);
        KeepState(dialog, s);
        Init(dialog, *s);
        return TRUE;
    }
    auto* s = StateOf<FontState>(dialog);
    if (!s) return FALSE;
    switch (msg) {
        case WM_DESTROY:
            RemovePropW(dialog, u"ppdui.comdlg");
            return FALSE;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kFontSample) &&
                (s->cf->Flags & CF_EFFECTS)) {
                auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, ChosenColor(dialog));
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            return FALSE;
        case WM_COMMAND: {
            int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == IDOK) {
                Accept(dialog, *s);
            } else if (id == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            } else if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == BN_CLICKED) &&
                       id != kFontSample) {
                if (id == kFontSize && code == CBN_SELCHANGE) {
                    // The picked size is in the edit only after the notification.
                    auto i = SendDlgItemMessageW(dialog, kFontSize, CB_GETCURSEL, 0, 0);
                    WCHAR t[8] = {};
                    if (i >= 0 && SendDlgItemMessageW(dialog, kFontSize, CB_GETLBTEXTLEN,
                                                      static_cast<WPARAM>(i), 0) < 8)
                        SendDlgItemMessageW(dialog, kFontSize, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                            reinterpret_cast<LPARAM>(t));
                    SetDlgItemTextW(dialog, kFontSize, t);
                }
                UpdateSample(dialog, *s);
                InvalidateRect(GetDlgItem(dialog, kFontSample), nullptr, TRUE);
            }
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace
}  // namespace platform::comdlg

using namespace platform::comdlg;

extern "C" BOOL ChooseFontW(LPCHOOSEFONTW cf) {
    SetExtendedError(0);
    if (!cf || cf->lStructSize != sizeof(CHOOSEFONTW)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    FontState s{cf, {}};
    if (cf->Flags & CF_LIMITSIZE) {
        if (cf->nSizeMax < cf->nSizeMin) {
            SetExtendedError(CFERR_MAXLESSTHANMIN);
            return FALSE;
        }
        s.minSize = std::max(1, cf->nSizeMin);
        s.maxSize = cf->nSizeMax;
    }
    HDC dc = GetDC(nullptr);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    if (dc) {
        EnumFontFamiliesExW(dc, &all, AddFace, reinterpret_cast<LPARAM>(&s.faces), 0);
        ReleaseDC(nullptr, dc);
    }
    if (s.faces.empty()) {
        SetExtendedError(CFERR_NOFONTS);
        return FALSE;
    }
    INT_PTR r = RunDialog(kSource, cf->hwndOwner, FontProc, &s);
    if (s.sample) DeleteObject(s.sample);
    return r == IDOK ? TRUE : FALSE;
}
