// The common dialogs of "comdlg32.dll": opening a file, choosing a font and choosing
// a colour. Programs load them by name (LoadLibraryW, GetProcAddress); each is a
// modal dialog of the dialog manager.
#pragma once

#include <cstddef>

#include "platform/gdi.h"
#include "platform/types.h"

using LPOFNHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using LPCFHOOKPROC = LPOFNHOOKPROC;
using LPCCHOOKPROC = LPOFNHOOKPROC;

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;  // pairs of description and pattern(s) ("*.bmp;*.dib"), ended by two NULs
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1-based
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;
static_assert(offsetof(OPENFILENAMEW, lpstrFilter) == 24);
static_assert(offsetof(OPENFILENAMEW, lpstrFile) == 48);
static_assert(offsetof(OPENFILENAMEW, Flags) == 96);
static_assert(offsetof(OPENFILENAMEW, nFileOffset) == 100);
static_assert(sizeof(OPENFILENAMEW) == 152);

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct CHOOSEFONTW {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONTW lpLogFont;
    INT iPointSize;  // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    HINSTANCE hInstance;
    LPWSTR lpszStyle;
    WORD nFontType;
    WORD reserved;
    INT nSizeMin;  // points, with CF_LIMITSIZE
    INT nSizeMax;
};
using LPCHOOSEFONTW = CHOOSEFONTW*;
static_assert(offsetof(CHOOSEFONTW, lpLogFont) == 24);
static_assert(offsetof(CHOOSEFONTW, iPointSize) == 32);
static_assert(offsetof(CHOOSEFONTW, rgbColors) == 40);
static_assert(offsetof(CHOOSEFONTW, nFontType) == 88);
static_assert(offsetof(CHOOSEFONTW, nSizeMin) == 92);
static_assert(sizeof(CHOOSEFONTW) == 104);

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;

constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;
constexpr WORD SCREEN_FONTTYPE = 0x2000;

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
using LPCHOOSECOLORW = CHOOSECOLORW*;
static_assert(offsetof(CHOOSECOLORW, rgbResult) == 24);
static_assert(offsetof(CHOOSECOLORW, lpCustColors) == 32);
static_assert(sizeof(CHOOSECOLORW) == 72);

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

// CommDlgExtendedError codes.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CFERR_NOFONTS = 0x2001;
constexpr DWORD CFERR_MAXLESSTHANMIN = 0x2002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Control ids of the dialogs, for tests and scripts that drive them.
constexpr int kOpenFileName = 1152;    // edit: the file name
constexpr int kOpenFileList = 1120;    // list box: files of the folder
constexpr int kOpenFolderList = 1121;  // list box: "[..]" and the sub-folders
constexpr int kOpenTypes = 1136;       // combo box: the filter's types
constexpr int kOpenFolder = 1088;      // static: the current folder
constexpr int kOpenReadOnly = 1040;    // check box: open read-only
constexpr int kFontFace = 1136;        // combo box: the families
constexpr int kFontStyle = 1137;       // combo box: regular, italic, bold, bold italic
constexpr int kFontSize = 1138;        // combo box: the size in points
constexpr int kFontStrikeout = 1040;   // check boxes, with effects
constexpr int kFontUnderline = 1041;
constexpr int kFontColor = 1139;   // combo box: the colour, with effects
constexpr int kFontSample = 1092;  // static: the sample text
constexpr int kColorBasic = 720;   // the first of 48 basic colour buttons
constexpr int kColorCustom = 780;  // the first of 16 custom colour buttons
constexpr int kColorRed = 706;     // edits: red, green and blue (0-255)
constexpr int kColorGreen = 707;
constexpr int kColorBlue = 708;
constexpr int kColorSample = 709;     // static: the chosen colour
constexpr int kColorAddCustom = 712;  // button: add to the custom colours

extern "C" {
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
BOOL ChooseFontW(LPCHOOSEFONTW cf);
BOOL ChooseColorW(LPCHOOSECOLORW cc);
DWORD CommDlgExtendedError();
}
