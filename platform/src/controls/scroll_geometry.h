// Where the parts of a scroll bar lie along it: an arrow button at each end, the
// track between them and the thumb on the track. The painter draws these parts and
// the mouse finds them with the same numbers, so a press lands on what is drawn.
#pragma once

#include <algorithm>

namespace platform::controls {

struct ScrollParts {
    int length = 0;  // of the whole bar
    int arrow = 0;   // of each arrow button
    int trackStart = 0, trackEnd = 0;
    bool thumb = false;  // none when disabled, without range or with a page as large
    int thumbStart = 0, thumbEnd = 0;
    int minPos = 0;
    int span = 0;  // the positions the thumb moves through, less one
};

// `length` along the bar, `thick` across it; a page of 0 gives a square thumb.
inline ScrollParts ScrollGeometry(int length, int thick, int minPos, int maxPos, int page, int pos,
                                  bool enabled = true) {
    ScrollParts p;
    p.length = length;
    p.arrow = std::min(thick, length / 2);
    p.trackStart = p.arrow;
    p.trackEnd = length - p.arrow;
    p.minPos = minPos;
    const int range = maxPos - minPos + 1;
    const int track = p.trackEnd - p.trackStart;
    if (!enabled || range <= 0 || track < 8 || (page > 0 && page >= range)) return p;
    const int thumb = page > 0 ? std::max(8, track * page / range) : std::min(thick, track);
    p.span = range - std::max(page, 1);
    int offset = p.span > 0 ? (track - thumb) * (pos - minPos) / p.span : 0;
    offset = std::clamp(offset, 0, track - thumb);
    p.thumb = true;
    p.thumbStart = p.trackStart + offset;
    p.thumbEnd = p.thumbStart + thumb;
    return p;
}

// The part at `at` along the bar: 0 the first arrow, 1 the track before the thumb,
// 2 the thumb, 3 the track after it, 4 the second arrow.
inline int ScrollPartAt(const ScrollParts& p, int at) {
    if (at < p.trackStart) return 0;
    if (at >= p.trackEnd) return 4;
    if (!p.thumb) return at < (p.trackStart + p.trackEnd) / 2 ? 1 : 3;
    if (at < p.thumbStart) return 1;
    return at < p.thumbEnd ? 2 : 3;
}

// The position whose thumb starts nearest `thumbStart` (a dragged thumb).
inline int ScrollPosForThumb(const ScrollParts& p, int thumbStart) {
    const int room = p.trackEnd - p.trackStart - (p.thumbEnd - p.thumbStart);
    if (!p.thumb || room <= 0 || p.span <= 0) return p.minPos;
    const int offset = std::clamp(thumbStart - p.trackStart, 0, room);
    return p.minPos + (offset * p.span + room / 2) / room;
}

}  // namespace platform::controls
