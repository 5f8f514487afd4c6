/*
 * Draws a small picture of the configured paper with its watermark and keeps the paper control
 * sized and centred inside its frame. A draw notice for the frame only places the paper. One for
 * the paper derives a pixels-per-inch figure from the paper size, and the text or bitmap branch
 * turns that into a rectangle and paints it clipped to the sheet. The placement functions are pure
 * arithmetic on pixels relative to the paper's corner, and the drawing functions shift their
 * results to the control's coordinates. Settings and working state come in through the context and
 * are only read here.
 */
#include "sheets/watermark/watermark_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/window.h"
#include "resource_ids.h"
#include "settings/paper_info.h"
#include "stores/watermark_store.h"

namespace sheets {
namespace {

// cos and -sin of 0, 5, ..., 180 degrees, rounded to six decimals.
constexpr double kCosine[37] = {
    1.0,       0.996195,  0.984808,  0.965926,  0.939693,  0.906308,  0.866025,  0.819152,
    0.766044,  0.707107,  0.642788,  0.573576,  0.5,       0.422618,  0.34202,   0.258819,
    0.173648,  0.087156,  0.0,       -0.087156, -0.173648, -0.258819, -0.34202,  -0.422618,
    -0.5,      -0.573576, -0.642788, -0.707107, -0.766044, -0.819152, -0.866025, -0.906308,
    -0.939693, -0.965926, -0.984808, -0.996195, -1.0};
constexpr double kNegatedSine[37] = {
    -0.0,      -0.087156, -0.173648, -0.258819, -0.34202,  -0.422618, -0.5,      -0.573576,
    -0.642788, -0.707107, -0.766044, -0.819152, -0.866025, -0.906308, -0.939693, -0.965926,
    -0.984808, -0.996195, -1.0,      -0.996195, -0.984808, -0.965926, -0.939693, -0.906308,
    -0.866025, -0.819152, -0.766044, -0.707107, -0.642788, -0.573576, -0.5,      -0.422618,
    -0.34202,  -0.258819, -0.173648, -0.087156, -0.0};

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr double kMetresPerInch = 0.0254;
constexpr double kFixedPointsPerInch = 72.0 * 256.0;
constexpr double kTenthsMmPerInch = 254.0;

// Reads one entry for a multiple of 5, otherwise moves r fifths of the way to the next one. For n
// = 7, i is 1 and r is 2, so the cosine is 0.996195 - 0.011387 * 0.4, about 0.99164. n must be
// within 0 to 180; at 180 the early return keeps table[i + 1] from reading past the end.
double Interpolated(const double (&table)[37], int n) {
    const int i = n / 5;
    const int r = n % 5;
    if (r == 0) return table[i];
    return table[i] - (table[i] - table[i + 1]) * r * 0.2;
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// The dotted grey cross through the paper's centre.
void DrawCross(HDC dc, const RECT& paper) {
    const LONG w = paper.right - paper.left;
    const LONG h = paper.bottom - paper.top;
    HPEN pen = CreatePen(PS_DOT, 1, kGrey);
    HGDIOBJ old = SelectObject(dc, pen);
    // The gaps of a dotted pen are filled with the background colour in opaque mode; transparent
    // mode leaves the paper showing through.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, paper.left, paper.top + h / 2, nullptr);
    LineTo(dc, paper.right, paper.top + h / 2);
    MoveToEx(dc, paper.left + w / 2, paper.top, nullptr);
    LineTo(dc, paper.left + w / 2, paper.bottom);
    SetBkMode(dc, oldMode);
    // The pen must be out of the device context before it is deleted; the same holds for the fonts
    // further down.
    SelectObject(dc, old);
    DeleteObject(pen);
}

RECT Moved(RECT r, LONG dx, LONG dy) {
    OffsetRect(&r, dx, dy);
    return r;
}

RECT DrawWatermarkText(HDC dc, const RECT& paper, const settings::WatermarkSettings& w,
                       double ppi) {
    const std::u16string text = stores::WatermarkText(w);
    // The empty rectangle tells the caller that nothing was drawn, so it draws no drag outline
    // either.
    if (text.empty()) return RECT{};
    LOGFONTW lf = w.font;
    lf.lfCharSet = 1;
    // A negative height asks GDI for the character height without internal leading. The size is
    // taken as points and enlarged by 1.3: 72 points at 20 pixels per inch give -26.
    lf.lfHeight = -static_cast<LONG>(ppi * w.font.lfHeight / 72.0 * 1.3);
    // lfEscapement is in tenths of a degree. The double modulo brings negative angles into 0 to
    // 359, since % keeps the sign in C++: -450 becomes -45 and then 315.
    const int degrees = ((w.font.lfEscapement / 10) % 360 + 360) % 360;
    // The extent is the upright text's.
    lf.lfEscapement = lf.lfOrientation = 0;
    // Two fonts are needed: the upright one measures the text, the turned one draws it.
    // PlaceWatermarkText expects the unrotated extent and does the turning itself.
    HFONT upright = CreateFontIndirectW(&lf);
    lf.lfEscapement = lf.lfOrientation = degrees * 10;
    HFONT turned = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, upright);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, turned);
    const SIZE size{paper.right - paper.left, paper.bottom - paper.top};
    const TextPlacement place = PlaceWatermarkText(size, extent, w.offsetX, w.offsetY, degrees);
    // Darkness is a percentage, limited to 100 so that the grey never goes below 0: 0 gives white
    // (255), 30 gives 255 - 76 = 179, 100 gives black.
    const int grey = 255 - static_cast<int>(std::min<DWORD>(w.darkness, 100) * 255 / 100);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, RGB(grey, grey, grey));
    TextOutW(dc, paper.left + place.origin.x, paper.top + place.origin.y, text.c_str(),
             static_cast<int>(text.size()));
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, old);
    DeleteObject(upright);
    DeleteObject(turned);
    return Moved(place.bounds, paper.left, paper.top);
}

RECT DrawWatermarkBitmap(HDC dc, const RECT& paper, const settings::WatermarkSettings& w,
                         const stores::WatermarkUiState& state, double ppi) {
    if (!state.bitmap || state.bitmapSize < sizeof(BITMAPINFOHEADER)) return RECT{};
    BITMAPINFOHEADER header;
    std::memcpy(&header, state.bitmap, sizeof header);
    const SIZE size{paper.right - paper.left, paper.bottom - paper.top};
    const RECT r = PlaceWatermarkBitmap(size, w.offsetX, w.offsetY, ppi, w.scale, header);
    // The pixels follow the header and a colour table of 4 bytes per entry, so colorCount has to
    // match the table that is really in the block.
    const BYTE* bits = state.bitmap + sizeof header + 4ull * state.colorCount;
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // them with AND and darken the picture.
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    // The source height is passed as a positive number, while the header in the block keeps its
    // sign, from which GDI knows whether the rows run bottom-up or top-down.
    StretchDIBits(dc, paper.left + r.left, paper.top + r.top, r.right - r.left, r.bottom - r.top, 0,
                  0, header.biWidth, std::abs(header.biHeight), bits,
                  reinterpret_cast<const BITMAPINFO*>(state.bitmap), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    // The box reaches 2 pixels further left and up.
    return Moved(RECT{r.left - 2, r.top - 2, r.right, r.bottom}, paper.left, paper.top);
}

RECT WindowRectIn(HWND window, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // Screen coordinates become client coordinates of the window, which SetWindowPos expects for a
    // child; the count of 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// True when `lower` comes after `upper` among the window's children (the first
// child is the top of the z-order).
bool IsBelow(HWND window, HWND lower, HWND upper) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == upper) return true;
        if (child == lower) return false;
    }
    return false;
}

}  // namespace

Rotation TableRotation(int degrees) {
    // The clamp keeps the table index within 0 to 36; an angle outside the range gets the values
    // of the nearer end.
    const int n = std::clamp(degrees, 0, 180);
    return Rotation{Interpolated(kCosine, n), Interpolated(kNegatedSine, n)};
}

Rotation WatermarkRotation(int degrees) {
    const int a = (degrees % 360 + 360) % 360;
    // Half a turn negates both factors, so the tables need only cover 0 to 180. For 270 the entry
    // at 90 is (0, -1), which becomes (0, 1): cos 270 and -sin 270.
    if (a >= 181) {
        const Rotation r = TableRotation(a - 180);
        return Rotation{-r.c, -r.s};
    }
    return TableRotation(a);
}

// Tries the paper form first, then the explicit width and length in tenths of a millimetre, then
// A4. Each step is taken only with sizes above zero, so callers can divide by the result. In the
// form's units 18432 make an inch, so a width of 156672 is 8.5 inches.
PaperInches WatermarkPaperInches(const settings::DriverDevmode& s,
                                 const settings::DescriptionFacts* facts) {
    if ((s.dm.dmFields & DM_PAPERSIZE) && facts) {
        // The lookup gets a copy, so the caller's settings stay as they are.
        settings::DriverDevmode copy = s;
        settings::PaperForm form;
        if (settings::PaperInfoFromSettings(copy, *facts, form) != settings::PaperKind::kNone &&
            form.info.Size.cx > 0 && form.info.Size.cy > 0) {
            return PaperInches{form.info.Size.cx / kFixedPointsPerInch,
                               form.info.Size.cy / kFixedPointsPerInch};
        }
    }
    if (s.dm.dmPaperWidth > 0 && s.dm.dmPaperLength > 0) {
        return PaperInches{s.dm.dmPaperWidth / kTenthsMmPerInch,
                           s.dm.dmPaperLength / kTenthsMmPerInch};
    }
    return PaperInches{2100 / kTenthsMmPerInch, 2970 / kTenthsMmPerInch};  // none known: A4
}

RECT PaperInFrame(const RECT& frame, PaperInches paper, bool landscape) {
    const LONG side = std::min(frame.right - frame.left, frame.bottom - frame.top);
    const double across = landscape ? paper.height : paper.width;
    const double down = landscape ? paper.width : paper.height;
    // The longer side is fixed first and the other follows from the paper's proportions. In a
    // frame of 200 pixels, upright A4 gets a height of 190 and a width of 190 * 2100 / 2970 = 134,
    // leaving margins of 5 above and 33 at the left.
    const LONG longer = side * 95 / 100;
    LONG width = longer;
    LONG height = longer;
    if (down >= across) {
        width = static_cast<LONG>(longer * across / down);
    } else {
        height = static_cast<LONG>(longer * down / across);
    }
    const LONG left = frame.left + (frame.right - frame.left - width) / 2;
    const LONG top = frame.top + (frame.bottom - frame.top - height) / 2;
    return RECT{left, top, left + width, top + height};
}

TextPlacement PlaceWatermarkText(SIZE paper, SIZE extent, LONG offsetX, LONG offsetY, int degrees) {
    const LONG w = paper.cx;
    const LONG h = paper.cy;
    const LONG halfX = extent.cx / 2;
    const LONG halfY = extent.cy / 2;
    // Offsets are percentages of half the paper, measured from its centre, and a positive y offset
    // moves up. With w = 200 and offsetX = 50 the text's centre lies at 100 + 50 = 150.
    // Multiplying before dividing by 100 keeps small offsets from being lost in integer division.
    LONG x = w / 2 + offsetX * (w / 2) / 100 - halfX;
    LONG y = h / 2 - (h / 2) * offsetY / 100 - halfY;
    Rotation r{1.0, 0.0};
    if (degrees % 360 != 0) {
        // GDI turns the text about its top-left corner, so that corner has to move. For a 100 by
        // 20 text at 90 degrees, c = 0 and s = -1: y grows by 10 + 50 = 60 and x by 50 - 10 = 40.
        // The box then runs from 40 to 60 across and from -40 to 60 down, still centred on (50,
        // 10).
        r = WatermarkRotation(degrees);
        // Keeps the turned text centred where the upright text's centre was.
        y += halfY - static_cast<LONG>(r.c * halfY + r.s * halfX);
        x += halfX - static_cast<LONG>(r.c * halfX - r.s * halfY);
    }
    // The corners of the turned text: (dx, dy) goes to (dx c - dy s, dx s + dy c).
    const double corners[4][2] = {{0, 0},
                                  {double(extent.cx), 0},
                                  {0, double(extent.cy)},
                                  {double(extent.cx), double(extent.cy)}};
    // Starting from zero is right because the first corner, the origin itself, always maps to (0,
    // 0). Rounding outwards below makes the box cover partly touched pixels.
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& p : corners) {
        const double px = p[0] * r.c - p[1] * r.s;
        const double py = p[0] * r.s + p[1] * r.c;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    return TextPlacement{
        POINT{x, y},
        RECT{x + static_cast<LONG>(std::floor(left)), y + static_cast<LONG>(std::floor(top)),
             x + static_cast<LONG>(std::ceil(right)), y + static_cast<LONG>(std::ceil(bottom))}};
}

RECT PlaceWatermarkBitmap(SIZE paper, LONG offsetX, LONG offsetY, double ppi, WORD scale,
                          const BITMAPINFOHEADER& header) {
    // The centre follows the same offset rule as the text, so switching between text and bitmap
    // keeps the position.
    const LONG centreX = paper.cx / 2 + offsetX * (paper.cx / 2) / 100;
    const LONG centreY = paper.cy / 2 - (paper.cy / 2) * offsetY / 100;
    // A bitmap that states no resolution is taken at 72 dots per inch.
    auto dpi = [](LONG perMetre) { return perMetre > 0 ? perMetre * kMetresPerInch : 72.0; };
    // The bitmap's own resolution gives its size in inches, which ppi turns into preview pixels.
    // At 50 percent, 20 pixels per inch and no stated resolution, the factor is 0.5 * 20 / 72,
    // about 0.139, and 1000 pixels shrink to 138.
    const double fx = scale / 100.0 * ppi / dpi(header.biXPelsPerMeter);
    const double fy = header.biYPelsPerMeter == header.biXPelsPerMeter
                          ? fx
                          : scale / 100.0 * ppi / dpi(header.biYPelsPerMeter);
    const LONG width = static_cast<LONG>(fx * header.biWidth);
    // biHeight is negative for a top-down bitmap; only its magnitude counts for the size.
    const LONG height = static_cast<LONG>(fy * std::abs(static_cast<double>(header.biHeight)));
    const LONG left = centreX - width / 2;
    const LONG top = centreY - height / 2;
    return RECT{left, top, left + width, top + height};
}

void PlaceWatermarkPaper(HWND window, const core::UiContext& context) {
    HWND frame = GetDlgItem(window, ids::kWatermarkPreviewFrame);
    HWND paper = GetDlgItem(window, ids::kWatermarkPreview);
    if (!frame || !paper) return;
    const RECT wanted = PaperInFrame(WindowRectIn(window, frame),
                                     WatermarkPaperInches(context.settings, context.facts),
                                     context.settings.dm.dmOrientation == DMORIENT_LANDSCAPE);
    const RECT now = WindowRectIn(window, paper);
    // The paper lies on the frame: above it in the z-order, so that the frame's
    // background never covers it.
    const bool below = IsBelow(window, paper, frame);
    // The control is touched only when its rectangle or its z-order is wrong. This also runs while
    // the frame is being drawn, where a needless move could set off more painting. HWND_TOP takes
    // effect only when SWP_NOZORDER is absent.
    if (!EqualRect(&now, &wanted) || below) {
        SetWindowPos(paper, HWND_TOP, wanted.left, wanted.top, wanted.right - wanted.left,
                     wanted.bottom - wanted.top, SWP_NOACTIVATE | (below ? 0 : SWP_NOZORDER));
    }
}

void RedrawWatermarkPreview(HWND window, const core::UiContext& context) {
    PlaceWatermarkPaper(window, context);
    // No background erase is requested, since the drawing fills the sheet itself; erasing first
    // would make it flicker during a drag.
    if (HWND paper = GetDlgItem(window, ids::kWatermarkPreview))
        InvalidateRect(paper, nullptr, FALSE);
    // The editor changes the settings the Advanced page's preview shows too: it stays
    // in step below the editor.
    if (context.advancedPage && context.advancedPage != window)
        if (HWND paper = GetDlgItem(context.advancedPage, ids::kWatermarkPreview))
            InvalidateRect(paper, nullptr, FALSE);
}

RECT DrawWatermarkPreview(HWND window, const DRAWITEMSTRUCT& item, const core::UiContext& context) {
    if (item.CtlID == ids::kWatermarkPreviewFrame) {
        PlaceWatermarkPaper(window, context);
        return RECT{};
    }
    if (item.CtlID != ids::kWatermarkPreview || !item.hDC) return RECT{};
    HDC dc = item.hDC;
    const RECT& rc = item.rcItem;
    // The last 2 pixels at the right and bottom are kept for the grey shadow drawn at the end.
    const RECT paper{rc.left, rc.top, rc.right - 2, rc.bottom - 2};
    Fill(dc, paper, RGB(255, 255, 255));
    const settings::DriverDevmode& s = context.settings;
    const settings::WatermarkSettings& w = s.priv.ticket.watermark;
    RECT bounds{};
    if ((w.flags & settings::kWatermarkOn) && paper.right > paper.left &&
        paper.bottom > paper.top) {
        const PaperInches inches = WatermarkPaperInches(s, context.facts);
        const bool landscape = s.dm.dmOrientation == DMORIENT_LANDSCAPE;
        // PaperInches is always upright, so in landscape its height runs along the horizontal
        // side. Dividing the matching pixel side by it gives one scale for both directions: 190
        // pixels for 11.69 inches is about 16.25 per inch.
        const double ppi =
            (landscape ? paper.right - paper.left : paper.bottom - paper.top) / inches.height;
        // The saved state brings back the old clip region afterwards; with the clip still on, the
        // shadow strips outside the paper would not appear.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, paper.left, paper.top, paper.right, paper.bottom);
        DrawCross(dc, paper);
        bounds = context.watermark.bitmapStyle
                     ? DrawWatermarkBitmap(dc, paper, w, context.watermark, ppi)
                     : DrawWatermarkText(dc, paper, w, ppi);
        if (context.watermark.dragging && !IsRectEmpty(&bounds)) DrawFocusRect(dc, &bounds);
        RestoreDC(dc, saved);
    }
    // The border comes after the watermark so that a watermark reaching the edge cannot paint over
    // it.
    Frame(dc, paper, RGB(0, 0, 0));
    Fill(dc, RECT{paper.right, rc.top + 3, rc.right, rc.bottom}, kGrey);
    Fill(dc, RECT{rc.left + 3, paper.bottom, rc.right, rc.bottom}, kGrey);
    return bounds;
}

}  // namespace sheets
