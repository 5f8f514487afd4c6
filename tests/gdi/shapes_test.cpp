// The pixel rules of shapes and lines, clipping, and the object rules of contexts.
#include <gtest/gtest.h>

#include "memory_canvas.h"

namespace {

using gdi_test::MemoryCanvas;

// These tests pin down which pixels GDI calls touch, using canvases small enough to compare as
// text pictures, bounds or ink counts. Each test builds its own MemoryCanvas, selects pens and
// brushes into its context, draws, and reads the pixels back through the same context. Clipping
// and origins therefore affect the reading as well as the drawing, and are reset before results
// are checked across the canvas. The last test leaves pixels aside and follows the handles: what
// may be selected, deleted, described and restored, and in which order.
TEST(Shapes, RectangleExcludesRightAndBottomEdges) {
    MemoryCanvas c(7, 6);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    // From (1, 1) to (6, 5) the outline covers columns 1 to 5 and rows 1 to 4. The null brush
    // leaves the middle untouched.
    ASSERT_TRUE(Rectangle(c.dc(), 1, 1, 6, 5));
    EXPECT_EQ(c.Picture(),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
    // Without a pen the filled area loses its right column and bottom row.
    c.Clear();
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    Rectangle(c.dc(), 1, 1, 6, 5);
    // Bounds are exclusive, so 5 means the last filled column is 4; with a pen it was column 5.
    // The bottom moves from 5 to 4 in the same way.
    EXPECT_EQ(c.InkBounds().right, 5);
    EXPECT_EQ(c.InkBounds().bottom, 4);
    // FillRect covers [left, right) × [top, bottom).
    c.Clear();
    RECT r{2, 1, 4, 3};
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Columns 2 and 3 by rows 1 and 2 make 4 pixels.
    EXPECT_EQ(c.InkCount(), 4);
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(c.At(4, 1), RGB(255, 255, 255));
}

TEST(Shapes, LinesLeaveOutTheirEndPoint) {
    struct Case {
        POINT from, to;
        int pixels;
        POINT lastDrawn;
    } cases[] = {
        {{0, 0}, {5, 0}, 5, {4, 0}},
        {{2, 5}, {2, 1}, 4, {2, 2}},
        {{0, 0}, {4, 4}, 4, {3, 3}},
        {{6, 3}, {6, 3}, 0, {-1, -1}},
    };
    // The last case starts and ends on the same point: nothing is drawn, so its lastDrawn of (-1,
    // -1) is never looked up.
    for (const Case& k : cases) {
        MemoryCanvas c(8, 8);
        MoveToEx(c.dc(), k.from.x, k.from.y, nullptr);
        LineTo(c.dc(), k.to.x, k.to.y);
        EXPECT_EQ(c.InkCount(), k.pixels);
        EXPECT_EQ(c.At(k.to.x, k.to.y), RGB(255, 255, 255));
        if (k.pixels) {
            EXPECT_EQ(c.At(k.lastDrawn.x, k.lastDrawn.y), RGB(0, 0, 0));
        }
        // MoveToEx hands back the position it replaces, which is how the current position is read
        // here. It is the line's end point even though that pixel was not drawn.
        POINT now{};
        MoveToEx(c.dc(), 0, 0, &now);
        EXPECT_EQ(now.x, k.to.x);
        EXPECT_EQ(now.y, k.to.y);
    }
    // A closed polyline draws every corner once.
    MemoryCanvas c(6, 6);
    POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}};
    Polyline(c.dc(), square, 5);
    // Each of the four sides draws 3 pixels and leaves its end to the next side. The last side
    // ends on the first corner, which is already drawn, so the total is 4 × 3 = 12.
    EXPECT_EQ(c.InkCount(), 12);
}

TEST(Shapes, DottedPenAndColouredPens) {
    MemoryCanvas c(20, 3);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), dot);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 12, 1);
    // A picture row is 20 characters and a line end, so offset 21 is the start of row 1, where the
    // line was drawn.
    std::string row = c.Picture().substr(21, 12);
    EXPECT_EQ(row, "###...###...");
    EXPECT_EQ(c.At(0, 1), RGB(255, 0, 0));
    // An opaque background fills the gaps with the background colour.
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 6, 0);
    // The pattern is three pixels on and three off, so x 4 lies in the first gap (3 to 5).
    EXPECT_EQ(c.At(4, 0), RGB(0, 0, 255));
    // The pen has to leave the context first, because a selected object cannot be deleted.
    SelectObject(c.dc(), old);
    EXPECT_TRUE(DeleteObject(dot));
}

TEST(Shapes, FocusRectangleInvertsAlternatePixelsAndUndoes) {
    MemoryCanvas c(8, 6);
    RECT r{1, 1, 7, 5};
    ASSERT_TRUE(DrawFocusRect(c.dc(), &r));
    std::string once = c.Picture();
    // Of the border pixels, those whose x + y is even are inverted: (1, 1) and (6, 2) are, (2, 1)
    // and (6, 3) are not. The pattern runs on around the corners.
    EXPECT_EQ(once,
              "........\n"
              ".#.#.#..\n"
              "......#.\n"
              ".#......\n"
              "..#.#.#.\n"
              "........\n");
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));  // white inverted
    // Inverting the same pixels a second time brings back the old ones, so the second call must
    // use the same rectangle.
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.InkCount(), 0);
}

TEST(Shapes, PolygonFillRulesAndEllipse) {
    MemoryCanvas c(12, 12);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    POINT square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    Polygon(c.dc(), square, 4);
    // Without a pen the right and bottom edges stay out, so columns and rows 2 to 5 are filled: 4
    // × 4 = 16.
    EXPECT_EQ(c.InkCount(), 16);
    EXPECT_EQ(c.InkBounds().right, 6);
    // A square traced twice: empty inside under the alternate rule, full under winding.
    c.Clear();
    POINT twice[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {9, 1}, {9, 9}, {1, 9}};
    // The path steps from (1, 1) in to (3, 3), and the closing edge runs back along the same line,
    // so the two cancel out. At (5, 5) the opposite directions add up to a winding of 0; at (2, 5)
    // only the outer square counts.
    POINT ring[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}};
    Polygon(c.dc(), ring, 10);  // the inner square runs the other way: a hole either way
    EXPECT_EQ(c.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(c.At(2, 5), RGB(0, 0, 0));
    c.Clear();
    SetPolyFillMode(c.dc(), WINDING);
    // Both rounds run the same way, so the winding at (5, 5) is 2. That is not zero, so the point
    // is filled, while an even number of crossings would leave it empty under the alternate rule.
    Polygon(c.dc(), twice, 8);
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
    // An ellipse stays inside its bounding rectangle and touches each side.
    c.Clear();
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    Ellipse(c.dc(), 1, 2, 11, 10);
    RECT b = c.InkBounds();
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.top, 2);
    EXPECT_EQ(b.right, 11);
    EXPECT_EQ(b.bottom, 10);
    EXPECT_EQ(c.At(1, 2), RGB(255, 255, 255));  // corner outside
}

TEST(Shapes, ClippingLimitsDrawing) {
    MemoryCanvas c(10, 10);
    EXPECT_EQ(IntersectClipRect(c.dc(), 2, 2, 6, 6), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 6);
    RECT all{0, 0, 10, 10};
    FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(c.dc(), 1, 1), CLR_INVALID);  // outside the clip
    // GetPixel answers CLR_INVALID outside the clip, so the clip comes off before the whole canvas
    // is counted. The 4 × 4 box gives 16.
    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(c.InkCount(), 16);
    // A region of two rectangles; selecting null removes the clip.
    c.Clear();
    HRGN a = CreateRectRgn(0, 0, 3, 3);
    HRGN b = CreateRectRgn(7, 7, 10, 10);
    // The region a is both a source and the destination, so it ends up holding both squares. They
    // do not touch, which makes the result complex; their areas give 9 + 9 = 18 pixels below.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(SelectClipRgn(c.dc(), a), COMPLEXREGION);
    DeleteObject(a);  // the context keeps its own copy
    DeleteObject(b);
    FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(c.dc(), 5, 5), CLR_INVALID);
    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(c.InkCount(), 18);
    EXPECT_EQ(c.At(5, 5), RGB(255, 255, 255));
    // Window and viewport origins move logical coordinates.
    c.Clear();
    SetViewportOrgEx(c.dc(), 4, 4, nullptr);
    SetPixel(c.dc(), 1, 1, RGB(0, 0, 0));
    // Reading uses logical coordinates too, so the origin goes back to zero first. Logical (1, 1)
    // plus the origin (4, 4) is device pixel (5, 5).
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
}

TEST(Objects, SelectionDeletionAndDescriptions) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // A new memory context holds a 1 × 1 monochrome bitmap, so compatible bitmaps are
    // monochrome until a colour bitmap is selected.
    HBITMAP mono = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 8);
    HBITMAP color = CreateBitmap(4, 3, 1, 32, nullptr);
    // The bitmap that was selected before is kept, because putting it back is what later frees the
    // colour bitmap for deletion.
    HGDIOBJ original = SelectObject(dc, color);
    ASSERT_NE(original, nullptr);
    HBITMAP second = CreateCompatibleBitmap(dc, 2, 2);
    GetObjectW(second, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_FALSE(DeleteObject(color));  // still selected
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, color), nullptr);  // one context at a time
    // SelectObject returns what it replaces, so this both checks the handle and releases it; the
    // deletion that failed above now succeeds.
    EXPECT_EQ(SelectObject(dc, original), color);
    EXPECT_TRUE(DeleteObject(color));
    // After deletion the handle names nothing: a second delete fails and its type is 0.
    EXPECT_FALSE(DeleteObject(color));
    EXPECT_EQ(GetObjectType(color), 0u);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // ignored
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), OBJ_MEMDC);

    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfEscapement = 450;
    HFONT font = CreateFontIndirectW(&lf);
    // With no buffer the call returns the size needed. For LOGFONTW that is five 4-byte fields,
    // eight single bytes and 32 two-byte characters: 20 + 8 + 64 = 92.
    EXPECT_EQ(GetObjectW(font, 0, nullptr), 92);
    LOGFONTW back{};
    EXPECT_EQ(GetObjectW(font, sizeof back, &back), 92);
    EXPECT_EQ(back.lfEscapement, 450);
    // The font was created but not selected, so the context still holds its initial one.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));

    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_3DFACE));
    LOGBRUSH lb{};
    GetObjectW(GetSysColorBrush(COLOR_BTNSHADOW), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNSHADOW));

    int saved = SaveDC(dc);
    SetTextColor(dc, RGB(1, 2, 3));
    SelectObject(dc, font);
    // Restoring undoes the colour and also selects the old font again, and so the new font can be
    // deleted right after.
    EXPECT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_TRUE(DeleteObject(font));
    DeleteObject(mono);
    DeleteObject(second);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

}  // namespace
