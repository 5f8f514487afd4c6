// Text drawing shared by TextOutW, ExtTextOutW and DrawTextW.
#pragma once

#include <string_view>

#include "fonts/realize.h"
#include "gdi/objects.h"

namespace ppdui::gdi {

// The realized form of the context's font.
fonts::Realized& FontOf(Dc& dc);
// Width of a run of text in pixels (along its direction).
int TextWidth(fonts::Realized& font, std::u16string_view text);

struct TextRun {
    double x = 0, y = 0;  // reference point, surface coordinates
    UINT align = TA_LEFT | TA_TOP;
    bool opaque = false;         // fill the text's cell with the background colour
    std::optional<RECT> clipTo;  // surface coordinates
    int underlineFrom = -1;      // an extra underline under characters [from, to)
    int underlineTo = -1;
    std::optional<COLORREF> color;  // instead of the text colour
};
// Draws one line of text; returns its width.
int DrawRun(Dc& dc, Canvas& canvas, fonts::Realized& font, std::u16string_view text,
            const TextRun& run);

}  // namespace ppdui::gdi
