// Pages: the page picture (one page, n-up, posters, scaling), the copies picture, the
// page-setting preview pages, the quality and the duplex pictures.
#include <string>
#include <vector>

#include "pictures.h"
#include "resource_ids.h"

namespace art {
namespace {

// The contents of one page in a box: a heading bar and text lines, on its side when
// `turned` (the page lies on a sheet that stands, or stands on one that lies).
void PageContent(const Painter& p, int x, int y, int w, int h, bool turned) {
    if (w < 5 || h < 5) return;
    if (!turned) {
        const int margin = std::max(1, w / 8);
        p.Fill(x + margin, y + margin, w - 2 * margin, std::max(1, h / 10), kNavy);
        if (h > 14)
            p.TextLines(x + margin, y + margin + h / 10 + 2, w - 2 * margin,
                        h - 2 * margin - h / 10 - 2, std::max(2, h / 12));
    } else {
        const int margin = std::max(1, h / 8);
        p.Fill(x + margin, y + margin, std::max(1, w / 10), h - 2 * margin, kNavy);
        if (w > 14) {
            for (int lx = x + margin + w / 10 + 2; lx < x + w - margin; lx += std::max(2, w / 12))
                p.Line(lx, y + margin, lx, y + h - margin - 1, kGrey);
        }
    }
}

struct SheetBox {
    int x, y, w, h;
};

SheetBox PageSheet(bool landscape) {
    return landscape ? SheetBox{8, 17, 64, 46} : SheetBox{17, 8, 46, 64};
}

void DrawSheetShadow(const Painter& p, const SheetBox& s) {
    p.Fill(s.x + 3, s.y + 3, s.w, s.h, kGrey);
}

void OnePage(const Painter& p, bool landscape) {
    const SheetBox s = PageSheet(landscape);
    DrawSheetShadow(p, s);
    p.Sheet(s.x, s.y, s.w, s.h);
    PageContent(p, s.x + 2, s.y + 2, s.w - 4, s.h - 4, false);
}

// Pages per sheet: two pages turned on the sheet, or a square grid of upright ones.
void NUp(const Painter& p, bool landscape, int pages) {
    const SheetBox s = PageSheet(landscape);
    DrawSheetShadow(p, s);
    p.Box(s.x, s.y, s.w, s.h, kWhite, kInk);
    int columns, rows;
    bool turned = false;
    if (pages == 2) {
        columns = landscape ? 2 : 1;
        rows = landscape ? 1 : 2;
        turned = true;
    } else {
        columns = rows = pages == 4 ? 2 : pages == 9 ? 3 : pages == 16 ? 4 : 5;
    }
    const int cw = (s.w - 2) / columns;
    const int ch = (s.h - 2) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int x = s.x + 1 + c * cw;
            const int y = s.y + 1 + r * ch;
            p.Box(x + 1, y + 1, cw - 2, ch - 2, kWhite, kGrey);
            PageContent(p, x + 1, y + 1, cw - 2, ch - 2, turned);
        }
    }
}

// A poster: one page over k x k sheets, the cut lines dashed.
void Poster(const Painter& p, bool landscape, int k) {
    const SheetBox s = PageSheet(landscape);
    DrawSheetShadow(p, s);
    p.Box(s.x, s.y, s.w, s.h, kWhite, kInk);
    PageContent(p, s.x + 2, s.y + 2, s.w - 4, s.h - 4, false);
    for (int i = 1; i < k; ++i) {
        const int x = s.x + s.w * i / k;
        const int y = s.y + s.h * i / k;
        for (int d = s.y + 1; d < s.y + s.h - 1; d += 4)
            p.Line(x, d, x, d + 1, kBlue);
        for (int d = s.x + 1; d < s.x + s.w - 1; d += 4)
            p.Line(d, y, d + 1, y, kBlue);
    }
}

// Scaling: the page at a size inside the sheet, its corner marked; 100 for fit.
void Scaled(const Painter& p, bool landscape, int percent) {
    const SheetBox s = PageSheet(landscape);
    DrawSheetShadow(p, s);
    p.Box(s.x, s.y, s.w, s.h, kWhite, kInk);
    const int w = (s.w - 4) * percent / 100;
    const int h = (s.h - 4) * percent / 100;
    p.Box(s.x + 2, s.y + 2, w, h, kWhite, kBlue);
    PageContent(p, s.x + 3, s.y + 3, w - 2, h - 2, false);
    if (percent < 100) {
        p.Line(s.x + 2 + w, s.y + 2 + h, s.x + s.w - 5, s.y + s.h - 5, kBlue);
        p.Arrow(s.x + s.w - 5, s.y + s.h - 5, 1, 0, 3, kBlue);
    } else {
        // Fit: arrows out to the four corners.
        p.Arrow(s.x + 4, s.y + s.h / 2, -1, 0, 3, kBlue);
        p.Arrow(s.x + s.w - 5, s.y + s.h / 2, 1, 0, 3, kBlue);
        p.Arrow(s.x + s.w / 2, s.y + 4, 0, -1, 3, kBlue);
        p.Arrow(s.x + s.w / 2, s.y + s.h - 5, 0, 1, 3, kBlue);
    }
}

// A small numbered sheet of the copies picture.
void NumberedSheet(const Painter& p, int x, int y, int number) {
    p.Box(x, y, 13, 17, kWhite, kInk);
    p.Text(x + 3, y + 3, std::u16string(1, static_cast<char16_t>(u'0' + number)), 10, kNavy, true);
}

void Copies(const Painter& p, bool collate) {
    if (collate) {
        for (int set = 0; set < 2; ++set) {
            const int x = 4 + set * 22;
            for (int n = 3; n >= 1; --n)
                NumberedSheet(p, x + (n - 1) * 2, 4 + (3 - n) * 4, n);
        }
    } else {
        for (int n = 1; n <= 3; ++n) {
            const int x = 2 + (n - 1) * 15;
            NumberedSheet(p, x + 2, 4, n);
            NumberedSheet(p, x, 8, n);
        }
    }
}

// The preview page: a heading, a large letter-like mark and text lines, laid out so
// that mirroring and turning show.
void PreviewPage(const Painter& p, bool upright, BYTE effects) {
    const int w = p.width(), h = p.height();
    p.Box(0, 0, w, h, kWhite, kNone);
    const int m = 5;
    p.Fill(m, m, w / 2, 6, kNavy);
    // An "F": stem on the left, two arms.
    const int fx = m, fy = m + 10, fh = upright ? h / 3 : h / 2;
    p.Fill(fx, fy, 5, fh, kInk);
    p.Fill(fx, fy, fh * 2 / 3, 5, kInk);
    p.Fill(fx, fy + fh / 2 - 2, fh / 2, 4, kInk);
    p.TextLines(fx + fh * 2 / 3 + 4, fy + 2, w - (fx + fh * 2 / 3 + 4) - m, fh - 2, 4);
    p.TextLines(m, fy + fh + 5, w - 2 * m, h - (fy + fh + 5) - m, 4);
    FlipRegion(p, 0, 0, w, h, effects == 1 || effects == 2, (effects & 2) != 0);
}

// The dot pattern of the quality picture: a letter drawn by dots of a printer's
// resolution; toner save prints them grey.
void Quality(const Painter& p, int pitch, bool tonerSave, const std::u16string& label) {
    const COLORREF dot = tonerSave ? kGrey : kInk;
    const int cx = 52, cy = 50;
    for (int y = 8; y < 96; y += pitch) {
        for (int x = 8; x < 120; x += pitch) {
            const int dx = x - cx, dy = y - cy;
            const int r2 = dx * dx + dy * dy;
            const bool ring = r2 >= 26 * 26 && r2 <= 40 * 40;
            const bool stem = x >= 82 && x <= 94 && y >= 10 && y <= 92;
            if (ring || stem)
                p.Fill(x, y, pitch > 2 ? pitch - 1 : 2, pitch > 2 ? pitch - 1 : 2, dot);
        }
    }
    p.Text(4, 100, label, 12, kNavy, true);
    if (tonerSave) {
        // A toner drop, half full.
        p.Polygon({{112, 98}, {106, 108}, {106, 112}, {118, 112}, {118, 108}}, kWhite, kInk);
        p.Fill(107, 108, 11, 4, kGrey);
    }
}

// The duplex picture: the front sheet and the back sheet, the binding edge thick, the
// back's page number turned when the back is printed the other way up.
void Duplex(const Painter& p, bool upright, int flip) {
    const int w = upright ? 50 : 62, h = upright ? 70 : 46;
    const int x0 = 6, y0 = upright ? 20 : 30;
    const int x1 = 130 - 6 - w, y1 = y0 + 20;
    auto sheet = [&](int x, int y, const std::u16string& number, bool turned) {
        p.Fill(x + 3, y + 3, w, h, kGrey);
        p.Box(x, y, w, h, kWhite, kInk);
        p.Text(x + w / 2 - 7, y + h / 2 - 12, number, 24, kNavy, true);
        if (turned) FlipRegion(p, x + 1, y + 1, w - 2, h - 2, true, true);
    };
    if (flip < 0) {
        sheet((130 - w) / 2, y0 + 10, u"1", false);
        return;
    }
    // The back is turned for flips on the short edge across the page (top or bottom
    // edge of a standing sheet, left or right edge of a lying one).
    const bool acrossTop = flip == 2 || flip == 3;
    sheet(x1, y1, u"2", acrossTop);
    sheet(x0, y0, u"1", false);
    auto edge = [&](int x, int y) {
        switch (flip) {
            case 0:
                p.Fill(x, y, 3, h, kBlue);
                break;
            case 1:
                p.Fill(x + w - 3, y, 3, h, kBlue);
                break;
            case 2:
            case 4:
                p.Fill(x, y, w, 3, kBlue);
                break;
            default:
                p.Fill(x, y + h - 3, w, 3, kBlue);
                break;
        }
    };
    edge(x0, y0);
    edge(x1, y1);
    // The turn from front to back.
    const int ax = x0 + w + 2, ay = y0 + 6;
    p.Line(x0 + w / 2, y0 - 4, ax + 8, y0 - 4, kNavy);
    p.Line(ax + 8, y0 - 4, ax + 8, y1 - 4, kNavy);
    p.Arrow(ax + 8, y1 - 3, 0, 1, 4, kNavy);
    (void)ay;
}

}  // namespace

void FlipRegion(const Painter& p, int x, int y, int w, int h, bool horizontal, bool vertical) {
    if (!horizontal && !vertical) return;
    std::vector<COLORREF> copy(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            copy[static_cast<std::size_t>(j) * w + i] = GetPixel(p.dc(), x + i, y + j);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int si = horizontal ? w - 1 - i : i;
            const int sj = vertical ? h - 1 - j : j;
            SetPixel(p.dc(), x + i, y + j, copy[static_cast<std::size_t>(sj) * w + si]);
        }
    }
}

void AddPagePictures(std::vector<Picture>& out) {
    // Scaling: 25-50, 50-75, 75-100 percent and fit, portrait then landscape.
    const int percents[4] = {40, 62, 85, 100};
    for (int i = 0; i < 4; ++i) {
        for (int landscape = 0; landscape < 2; ++landscape) {
            out.push_back({ids::IDB_SCALE_25_PORTRAIT + 2 * i + landscape, 80, 80, 4,
                           [=](const Painter& p) { Scaled(p, landscape, percents[i]); }});
        }
    }
    out.push_back({ids::IDB_COPIES_COLLATED, 48, 32, 4, [](const Painter& p) { Copies(p, true); }});
    out.push_back(
        {ids::IDB_COPIES_UNCOLLATED, 48, 32, 4, [](const Painter& p) { Copies(p, false); }});
    for (int effects = 0; effects < 4; ++effects) {
        out.push_back({ids::IDB_PREVIEW_LYING + effects, 113, 81, 4, [=](const Painter& p) {
                           PreviewPage(p, false, static_cast<BYTE>(effects));
                       }});
        out.push_back({ids::IDB_PREVIEW_UPRIGHT + effects, 81, 113, 4, [=](const Painter& p) {
                           PreviewPage(p, true, static_cast<BYTE>(effects));
                       }});
    }
    const std::u16string dpi[3] = {u"1200", u"600", u"300"};
    const int pitch[3] = {2, 3, 5};
    for (int d = 0; d < 3; ++d) {
        for (int save = 0; save < 2; ++save) {
            out.push_back({ids::IDB_QUALITY_1200 + 2 * d + save, 128, 117, 4,
                           [=](const Painter& p) { Quality(p, pitch[d], save, dpi[d]); }});
        }
    }
    // Pages per sheet and posters, portrait (ids::IDB_PAGE_PORTRAIT-ids::IDB_POSTER_5X5_PORTRAIT)
    // and landscape (ids::IDB_PAGE_LANDSCAPE-ids::IDB_POSTER_5X5_LANDSCAPE).
    for (int landscape = 0; landscape < 2; ++landscape) {
        const int base = landscape ? ids::IDB_PAGE_LANDSCAPE : ids::IDB_PAGE_PORTRAIT;
        out.push_back({base, 80, 80, 4, [=](const Painter& p) { OnePage(p, landscape); }});
        const int ups[5] = {2, 4, 9, 16, 25};
        for (int i = 0; i < 5; ++i) {
            out.push_back(
                {base + 1 + i, 80, 80, 4, [=](const Painter& p) { NUp(p, landscape, ups[i]); }});
        }
        for (int k = 2; k <= 5; ++k) {
            out.push_back(
                {base + 4 + k, 80, 80, 4, [=](const Painter& p) { Poster(p, landscape, k); }});
        }
    }
    for (int upright = 1; upright >= 0; --upright) {
        const int base = upright ? ids::IDB_SIMPLEX_UPRIGHT : ids::IDB_SIMPLEX_LYING;
        for (int flip = -1; flip <= 5; ++flip) {
            out.push_back({base + 1 + flip, 130, 139, 4,
                           [=](const Painter& p) { Duplex(p, upright, flip); }});
        }
    }
}

}  // namespace art
