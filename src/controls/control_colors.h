// The five colours of the custom controls; -1 stands for the system colour.
#pragma once

#include "platform/gdi.h"

namespace controls {

enum ColorIndex : int {
    kFaceColor = 0,       // button face
    kArrowColor = 1,      // button text
    kShadowColor = 2,     // button shadow
    kHighlightColor = 3,  // button highlight (white)
    kFrameColor = 4,      // window frame
    kColorCount = 5,
};

constexpr LONG kSystemColor = -1;

struct ControlColors {
    LONG values[kColorCount] = {kSystemColor, kSystemColor, kSystemColor, kSystemColor,
                                kSystemColor};

    // The colour to paint with: the stored one, or the system colour it stands for.
    COLORREF Resolve(int index) const;
};

}  // namespace controls
