#include "painter.h"

namespace art {

void Painter::Box(int x, int y, int w, int h, COLORREF fill, COLORREF outline) const {
    if (w <= 0 || h <= 0) return;
    if (fill != kNone) {
        HBRUSH brush = CreateSolidBrush(fill);
        RECT r{x, y, x + w, y + h};
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    if (outline != kNone) {
        HBRUSH brush = CreateSolidBrush(outline);
        RECT r{x, y, x + w, y + h};
        FrameRect(dc_, &r, brush);
        DeleteObject(brush);
    }
}

void Painter::Line(int x0, int y0, int x1, int y1, COLORREF color) const {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, x0, y0, nullptr);
    LineTo(dc_, x1, y1);
    SetPixel(dc_, x1, y1, color);
    SelectObject(dc_, old);
    DeleteObject(pen);
}

void Painter::Polygon(std::initializer_list<POINT> points, COLORREF fill, COLORREF outline) const {
    HPEN pen = outline == kNone ? static_cast<HPEN>(GetStockObject(NULL_PEN))
                                : CreatePen(PS_SOLID, 1, outline);
    HBRUSH brush =
        fill == kNone ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc_, pen);
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    ::Polygon(dc_, points.begin(), static_cast<int>(points.size()));
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    if (outline != kNone) DeleteObject(pen);
    if (fill != kNone) DeleteObject(brush);
}

void Painter::Text(int x, int y, const std::u16string& text, int height, COLORREF color,
                   bool bold) const {
    LOGFONTW font{};
    font.lfHeight = -height;
    font.lfWeight = bold ? 700 : 400;
    font.lfQuality = NONANTIALIASED_QUALITY;
    const char16_t face[] = u"Arial";
    for (int i = 0; face[i]; ++i)
        font.lfFaceName[i] = face[i];
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc_, handle);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, color);
    TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc_, old);
    DeleteObject(handle);
}

void Painter::Sheet(int x, int y, int w, int h, COLORREF fill) const {
    const int fold = w / 6 > 2 ? (w / 6 < 8 ? w / 6 : 8) : 2;
    Polygon({{x, y},
             {x + w - 1 - fold, y},
             {x + w - 1, y + fold},
             {x + w - 1, y + h - 1},
             {x, y + h - 1}},
            fill, kInk);
    Line(x + w - 1 - fold, y, x + w - 1 - fold, y + fold, kGrey);
    Line(x + w - 1 - fold, y + fold, x + w - 1, y + fold, kGrey);
}

void Painter::TextLines(int x, int y, int w, int h, int gap, COLORREF color) const {
    int row = 0;
    for (int ly = y; ly < y + h; ly += gap, ++row) {
        // Every fourth line ends a paragraph, shorter.
        const int length = (row % 4 == 3) ? w * 3 / 5 : w;
        Line(x, ly, x + length - 1, ly, color);
    }
}

void Painter::Arrow(int x, int y, int dx, int dy, int size, COLORREF color) const {
    for (int i = 0; i < size; ++i) {
        if (dx != 0) {
            Line(x - dx * i, y - i, x - dx * i, y + i, color);
        } else {
            Line(x - i, y - dy * i, x + i, y - dy * i, color);
        }
    }
}

}  // namespace art
