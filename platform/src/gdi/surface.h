// Device contexts on a window's raster, for the window system: a context draws on a
// part of a top-level window's raster with its origin at the client area and a clip
// (the visible part, or the update region while painting).
#pragma once

#include <memory>

#include "gdi/raster.h"
#include "gdi/region.h"
#include "platform/types.h"

namespace ppdui::gdi {

// A context drawing on `surface` with device (0, 0) at `origin` and drawing limited
// to `clip` (device coordinates).
HDC CreateSurfaceDC(std::shared_ptr<Raster> surface, POINT origin, const Region& clip);
// Narrows where a surface context draws to `r` (device coordinates), as painting
// limits a window's context to its update region; the application's own clip stays.
bool LimitSurfaceClip(HDC hdc, const RECT& r);
// The raster a context draws on (null for an unknown context).
std::shared_ptr<Raster> SurfaceOf(HDC hdc);
// The pixels of a bitmap (null for an unknown handle).
std::shared_ptr<Raster> RasterOf(HGDIOBJ bitmap);
// A bitmap object around a copy of a raster (for images made by the platform).
HGDIOBJ BitmapFromRaster(const Raster& raster);

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPixelsPerInch = 96;

}  // namespace ppdui::gdi
