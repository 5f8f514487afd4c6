// Pixel-level drawing shared by the shape, text and blit calls; all coordinates are
// surface coordinates.
#pragma once

#include <vector>

#include "gdi/objects.h"

namespace ppdui::gdi {

// Fills [x0, x1) of row y with the brush, combined by a binary raster operation.
void FillSpan(Canvas& canvas, int y, int x0, int x1, const BrushPaint& brush, int rop2);
// Fills a rectangle with the brush, combined by a ternary raster operation code
// (pattern and destination only).
void FillRectRop3(Canvas& canvas, const RECT& r, const BrushPaint& brush, unsigned code);

// Draws pen lines one pixel at a time with the pen's style pattern running on from
// segment to segment.
class LineDrawer {
  public:
    LineDrawer(Canvas& canvas, const PenPaint& pen, int rop2, bool opaqueGaps,
               std::uint32_t gapColor);
    // From a to b, without the end point.
    void Line(POINT a, POINT b);
    void Plot(int x, int y, std::uint32_t color);

  private:
    bool On();
    Canvas& canvas_;
    PenPaint pen_;
    int rop2_;
    bool opaqueGaps_;
    std::uint32_t gapColor_;
    std::vector<int> pattern_;
    int patternPos_ = 0;
};

// Fills a polygon (surface coordinates) by the rule (ALTERNATE or WINDING).
void FillPolygon(Canvas& canvas, const std::vector<POINT>& points, int rule,
                 const BrushPaint& brush, int rop2);

}  // namespace ppdui::gdi
