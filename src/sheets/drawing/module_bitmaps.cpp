/*
 * Loads bitmaps from the module's resources, paints them into a device context and reports each
 * attempt to an optional trace. The three drawing functions share one path: Load gives a bitmap
 * and its size, Blit paints it and destroys it, and Note records the id and rectangle whether or
 * not a bitmap was found. They differ in how the target rectangle is worked out and in whether a
 * transparent colour applies. No bitmap is kept between calls.
 */
#include "sheets/drawing/module_bitmaps.h"

#include "resource_ids.h"

#include "basics/resource_texts.h"

namespace sheets {
namespace {

// The bitmap and its size, or null when the module has none of that id.
HBITMAP Load(int id, SIZE& size) {
    // Each failure returns null with nothing left allocated and `size` untouched; on success the
    // caller owns the bitmap, which Blit later deletes.
    HINSTANCE module = basics::ModuleHandle();
    if (!module) return nullptr;
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    if (!bitmap) return nullptr;
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info)) {
        DeleteObject(bitmap);
        return nullptr;
    }
    size = SIZE{info.bmWidth, info.bmHeight};
    return bitmap;
}

// Copies a loaded bitmap onto `dest` with the id's transparent colour, or opaque, and
// lets it go.
void Blit(HDC dc, int id, HBITMAP bitmap, SIZE size, const RECT& dest, bool transparent) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    const int width = dest.right - dest.left;
    const int height = dest.bottom - dest.top;
    if (transparent) {
        TransparentBlt(dc, dest.left, dest.top, width, height, source, 0, 0, size.cx, size.cy,
                       TransparentColorOf(id));
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, dest.left, dest.top, width, height, source, 0, 0, size.cx, size.cy, SRCCOPY);
    }
    // The old bitmap goes back first, because a bitmap still selected into a context can't be
    // deleted.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

void Note(DrawTrace* trace, int id, const RECT& place, bool found) {
    if (trace) trace->bitmaps.push_back({id, place, found});
}

}  // namespace

COLORREF TransparentColorOf(int id) {
    return id == ids::IDB_LOGO_BANNER ? RGB(0xC0, 0xC0, 0xC0) : kTransparentColor;
}

void DrawModuleBitmap(HDC dc, int id, int x, int y, DrawTrace* trace) {
    SIZE size{};
    HBITMAP bitmap = Load(id, size);
    // For a missing bitmap `size` stays zero, so the trace gets an empty rectangle at (x, y).
    const RECT place{x, y, x + size.cx, y + size.cy};
    if (bitmap) Blit(dc, id, bitmap, size, place, true);
    Note(trace, id, place, bitmap != nullptr);
}

void DrawCentredSquare(HDC dc, int id, const RECT& rect, int size, int shift, DrawTrace* trace) {
    // In a rectangle 40 wide starting at 0, a 32-pixel square begins at (40 - 32) / 2 = 4, or at 5
    // with a shift of 1. The bitmap is scaled to the square whatever its own size.
    const int x = rect.left + (rect.right - rect.left - size) / 2 + shift;
    const int y = rect.top + (rect.bottom - rect.top - size) / 2 + shift;
    const RECT place{x, y, x + size, y + size};
    SIZE own{};
    HBITMAP bitmap = Load(id, own);
    if (bitmap) Blit(dc, id, bitmap, own, place, true);
    Note(trace, id, place, bitmap != nullptr);
}

void StretchModuleBitmap(HDC dc, int id, const RECT& dest, DrawTrace* trace) {
    SIZE own{};
    HBITMAP bitmap = Load(id, own);
    if (bitmap) Blit(dc, id, bitmap, own, dest, false);
    Note(trace, id, dest, bitmap != nullptr);
}

}  // namespace sheets
