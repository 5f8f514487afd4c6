// The model name on the Support page's picture.
#include <string>

#include "resource_ids.h"

#include "platform/dialog.h"
#include "sheets/drawing/item_pictures.h"

namespace sheets {

void PaintModelName(HWND page) {
    HWND name = GetDlgItem(page, ids::kModelNameText);
    if (!name) return;
    RECT r;
    GetWindowRect(name, &r);
    // GetWindowRect answers in screen coordinates, while the page's context draws in client ones.
    // The RECT is converted as two points, its top-left and bottom-right corners.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    WCHAR text[128] = {};
    const int length = GetWindowTextW(name, text, 128);

    HDC dc = GetDC(page);
    if (!dc) return;
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTW font{};
    // A negative height asks for the character height, without the internal leading.
    font.lfHeight = -8;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = ANSI_CHARSET;
    const std::u16string face = u"MS Sans Serif";
    // copy() writes no terminator; the zeroed LOGFONTW supplies it after the 13 characters of the
    // name.
    face.copy(font.lfFaceName, face.size());
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ oldFont = SelectObject(dc, handle);
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    // The font has to leave the context before DeleteObject, since a selected GDI object must not
    // be deleted.
    SelectObject(dc, oldFont);
    DeleteObject(handle);
    ReleaseDC(page, dc);
}

}  // namespace sheets
