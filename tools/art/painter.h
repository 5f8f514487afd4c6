// A small drawing kit over a memory device context for the module's pictures: the
// sixteen colours the pictures are stored in, and shapes with a fill and an outline.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/gdi.h"

namespace art {

// The colours of the 16-colour pictures.
constexpr COLORREF kKey = RGB(255, 0, 255);  // transparent
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kNone = CLR_INVALID;

class Painter {
  public:
    Painter(HDC dc, int width, int height) : dc_(dc), width_(width), height_(height) {}
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A rectangle from (x, y), w x h, filled and outlined (kNone for either: none).
    void Box(int x, int y, int w, int h, COLORREF fill, COLORREF outline = kInk) const;
    // A filled rectangle without an outline.
    void Fill(int x, int y, int w, int h, COLORREF fill) const { Box(x, y, w, h, fill, kNone); }
    // A line including both end points.
    void Line(int x0, int y0, int x1, int y1, COLORREF color) const;
    void Polygon(std::initializer_list<POINT> points, COLORREF fill, COLORREF outline) const;
    // Text with its top-left corner at (x, y), without smoothing.
    void Text(int x, int y, const std::u16string& text, int height, COLORREF color,
              bool bold = false) const;
    // A sheet of paper with a folded corner.
    void Sheet(int x, int y, int w, int h, COLORREF fill = kWhite) const;
    // Grey text lines inside a rectangle, `gap` pixels apart.
    void TextLines(int x, int y, int w, int h, int gap, COLORREF color = kGrey) const;
    // An arrow head pointing right (dx 1), left (-1), down (dy 1) or up (-1) at (x, y).
    void Arrow(int x, int y, int dx, int dy, int size, COLORREF color) const;

  private:
    HDC dc_;
    int width_, height_;
};

}  // namespace art
