// The watermark preview: a miniature of the settings' paper with the watermark on
// it (rotated text in its face, or the bitmap scaled), at its offsets. The editor
// and the Advanced page's Watermark sub-page draw it in controls 281 (the square
// frame) and 282 (the paper).
#pragma once

#include "core/ui_context.h"
#include "platform/controls.h"

namespace sheets {

// The rotation factors of the preview for an angle in degrees: c = cos, s = -sin,
// read from tables in steps of 5 degrees with linear interpolation between them.
struct Rotation {
    double c;
    double s;
};
// For 0-180 degrees straight from the tables.
Rotation TableRotation(int degrees);
// For any angle 0-359: above 180 the angle less 180 with both factors negated.
Rotation WatermarkRotation(int degrees);

// The paper's width and height in inches, upright (not turned for landscape).
struct PaperInches {
    double width;
    double height;
};
PaperInches WatermarkPaperInches(const settings::DriverDevmode& settings,
                                 const settings::DescriptionFacts* facts);

// Where the paper goes inside the square frame: the paper's shape for the
// orientation, its longer side 0.95 of the frame's side, centred.
RECT PaperInFrame(const RECT& frame, PaperInches paper, bool landscape);

// The text's top-left corner for drawing it rotated, and the box that the rotated
// text covers, on a paper of `paper` pixels, for a text of `extent` pixels.
struct TextPlacement {
    POINT origin;
    RECT bounds;
};
TextPlacement PlaceWatermarkText(SIZE paper, SIZE extent, LONG offsetX, LONG offsetY, int degrees);

// The rectangle a bitmap of the header's size takes at `pixelsPerInch` of the
// paper, scaled by `scale` percent and centred on the offsets' point.
RECT PlaceWatermarkBitmap(SIZE paper, LONG offsetX, LONG offsetY, double pixelsPerInch, WORD scale,
                          const BITMAPINFOHEADER& header);

// Moves the paper control 282 of `window` into its square frame 281.
void PlaceWatermarkPaper(HWND window, const core::UiContext& context);

// Places the paper in its frame and has the preview drawn again.
void RedrawWatermarkPreview(HWND window, const core::UiContext& context);

// Draws controls 281 and 282 (the frame itself is not painted); returns the box the
// watermark covers in the paper's pixels (empty when none is drawn).
RECT DrawWatermarkPreview(HWND window, const DRAWITEMSTRUCT& item, const core::UiContext& context);

}  // namespace sheets
