// The table of the module's pictures: each bitmap id with its size, its stored depth
// and the function that draws it. Every picture starts filled with its transparent
// colour.
#pragma once

#include <functional>
#include <vector>

#include "painter.h"

namespace art {

struct Picture {
    int id;
    int width, height;
    int depth;  // bits per pixel as stored in the module
    std::function<void(const Painter&)> draw;
    COLORREF key = kKey;  // the colour left out when it is drawn
};

void AddPagePictures(std::vector<Picture>& out);
void AddPrinterPictures(std::vector<Picture>& out);
void AddIconPictures(std::vector<Picture>& out);

// Pixel transforms of a rectangle of the picture, in place: mirror left to right,
// turn upside down (both together: half a turn).
void FlipRegion(const Painter& p, int x, int y, int w, int h, bool horizontal, bool vertical);

}  // namespace art
