// Icons and marks: the Advanced page's sub-page icons, the Support page's buttons and
// banner and the small marks.
#include <vector>

#include "pictures.h"
#include "resource_ids.h"

namespace art {
namespace {

// A small printer glyph in a box of `s` pixels at (x, y).
void PrinterGlyph(const Painter& p, int x, int y, int s) {
    p.Box(x + s / 5, y, s * 3 / 5, s / 3, kWhite, kInk);  // paper in
    p.Box(x, y + s / 4, s, s / 2, kSilver, kInk);
    p.Fill(x + 1, y + s / 4 + 1, s - 2, 1, kWhite);
    p.Box(x + s / 5, y + s * 3 / 5, s * 3 / 5, s * 2 / 5, kWhite, kInk);  // paper out
    p.Line(x + s / 5 + 2, y + s * 3 / 4, x + s * 4 / 5 - 3, y + s * 3 / 4, kGrey);
    p.Fill(x + s - s / 5, y + s / 3, s / 8 + 1, s / 8 + 1, kBlue);
}

void QualityIcon(const Painter& p) {
    p.Sheet(4, 2, 20, 26);
    for (int y = 7; y < 24; y += 3)
        for (int x = 7; x < 20; x += 3)
            p.Fill(x, y, 2, 2, kInk);
    // Magnifier.
    p.Polygon({{18, 14}, {26, 14}, {29, 17}, {29, 25}, {26, 28}, {18, 28}, {15, 25}, {15, 17}},
              kWhite, kNavy);
    for (int y = 17; y < 26; y += 2)
        for (int x = 18; x < 27; x += 2)
            p.Fill(x, y, 1, 1, kInk);
    p.Line(27, 27, 30, 30, kNavy);
    p.Line(28, 27, 31, 30, kNavy);
}

void DuplexIcon(const Painter& p) {
    p.Box(10, 8, 18, 22, kSilver, kInk);
    p.Box(3, 2, 18, 22, kWhite, kInk);
    p.Text(8, 6, u"1", 12, kNavy, true);
    p.Text(19, 14, u"2", 12, kNavy, true);
    p.Fill(3, 2, 18, 2, kBlue);
    p.Line(24, 3, 29, 3, kNavy);
    p.Line(29, 3, 29, 6, kNavy);
    p.Arrow(29, 7, 0, 1, 3, kNavy);
}

void WatermarkIcon(const Painter& p) {
    p.Sheet(5, 2, 22, 28);
    p.TextLines(8, 8, 14, 18, 3);
    for (int i = 0; i < 14; ++i) {
        p.Fill(8 + i, 24 - i, 3, 2, kTeal);
    }
}

void PageSettingIcon(const Painter& p) {
    p.Box(3, 3, 26, 26, kWhite, kInk);
    p.Box(5, 5, 14, 14, kWhite, kBlue);
    p.TextLines(7, 8, 10, 9, 3);
    p.Line(19, 19, 25, 25, kBlue);
    p.Arrow(25, 25, 1, 0, 3, kBlue);
}

void DeviceOptionsIcon(const Painter& p) {
    PrinterGlyph(p, 2, 6, 20);
    // A gear.
    p.Polygon({{22, 14},
               {25, 14},
               {26, 17},
               {29, 18},
               {29, 21},
               {26, 22},
               {25, 25},
               {22, 25},
               {21, 22},
               {18, 21},
               {18, 18},
               {21, 17}},
              kSilver, kInk);
    p.Box(22, 18, 4, 4, kWhite, kInk);
}

void DestinationIcon(const Painter& p) {
    p.Box(4, 4, 20, 24, kWhite, kInk);
    for (int i = 0; i < 4; ++i)
        p.Line(6, 9 + 5 * i, 21, 9 + 5 * i, kInk);
    p.Fill(7, 13, 14, 3, kBlue);
    p.Line(24, 14, 30, 14, kNavy);
    p.Arrow(24, 14, -1, 0, 3, kNavy);
}

// The Support page's buttons: support web site, print the configuration page, print
// the font list, check the settings, and two more (web update, a plain page).
void SupportButton(const Painter& p, int kind, bool enabled) {
    const COLORREF accent = enabled ? kBlue : kGrey;
    const COLORREF ink = enabled ? kInk : kGrey;
    switch (kind) {
        case 0:  // support web site: a globe
            p.Polygon({{24, 6},
                       {34, 9},
                       {41, 17},
                       {42, 28},
                       {38, 37},
                       {28, 42},
                       {18, 41},
                       {10, 34},
                       {7, 24},
                       {10, 14},
                       {17, 8}},
                      enabled ? kCyan : kSilver, ink);
            p.Line(24, 7, 24, 41, accent);
            p.Line(8, 24, 41, 24, accent);
            p.Line(12, 14, 37, 14, accent);
            p.Line(12, 34, 37, 34, accent);
            break;
        case 1:  // print the configuration page
            PrinterGlyph(p, 6, 8, 34);
            p.TextLines(14, 32, 18, 6, 2, kNavy);
            break;
        case 2:  // print the font list
            PrinterGlyph(p, 6, 8, 34);
            p.Text(16, 28, u"Aa", 11, accent, true);
            break;
        case 3:  // check the settings: a page of settings with a tick
            p.Sheet(8, 4, 26, 36);
            p.TextLines(12, 12, 16, 22, 4);
            p.Line(26, 32, 30, 37, kNavy);
            p.Line(30, 37, 40, 22, kNavy);
            p.Line(27, 32, 31, 37, kNavy);
            p.Line(31, 37, 41, 22, kNavy);
            break;
        case 4:  // web update: a screen with an arrow down
            p.Box(8, 8, 26, 26, kWhite, ink);
            p.Line(9, 21, 33, 21, accent);
            p.Line(21, 9, 21, 33, accent);
            p.Box(26, 24, 14, 16, accent, ink);
            p.Arrow(33, 36, 0, 1, 5, kWhite);
            break;
        default:  // a plain page
            p.Sheet(12, 6, 24, 34);
            p.TextLines(16, 14, 14, 20, 3);
            break;
    }
}

void Logo(const Painter& p, int x, int y, int size) {
    p.Box(x, y, size, size, kNavy, kInk);
    p.Box(x + size / 4, y + size / 6, size / 2, size * 2 / 3, kWhite, kInk);
    p.Fill(x + size / 4 + 2, y + size / 3, size / 2 - 4, 2, kBlue);
    p.Fill(x + size / 4 + 2, y + size / 2, size / 2 - 4, 1, kGrey);
    p.Fill(x + size / 4 + 2, y + size * 2 / 3 - 2, size / 2 - 6, 1, kGrey);
}

}  // namespace

void AddIconPictures(std::vector<Picture>& out) {
    out.push_back({ids::IDB_SMALL_LOGO, 44, 36, 4, [](const Painter& p) {
                       Logo(p, 0, 0, 36);
                       p.Fill(37, 6, 6, 24, kBlue);
                   }});
    out.push_back(
        {ids::IDB_PRINTER_ICON, 48, 48, 4, [](const Painter& p) { PrinterGlyph(p, 4, 6, 40); }});
    out.push_back({ids::IDB_PAGE_ICON, 36, 44, 4, [](const Painter& p) {
                       p.Sheet(2, 2, 32, 40);
                       p.TextLines(6, 10, 22, 26, 4);
                   }});
    out.push_back({ids::IDB_QUALITY_ICON, 32, 32, 4, QualityIcon});
    out.push_back({ids::IDB_DUPLEX_ICON, 32, 32, 4, DuplexIcon});
    out.push_back({ids::IDB_WATERMARK_ICON, 32, 32, 4, WatermarkIcon});
    out.push_back({ids::IDB_PAGE_SETTING_ICON, 32, 32, 4, PageSettingIcon});
    out.push_back({ids::IDB_DEVICE_OPTIONS_ICON, 32, 32, 4, DeviceOptionsIcon});
    out.push_back({ids::IDB_DESTINATION_ICON, 32, 32, 4, DestinationIcon});
    out.push_back({ids::IDB_SUPPORT_PICTURE, 193, 94, 4, [](const Painter& p) {
                       Logo(p, 6, 14, 64);
                       PrinterGlyph(p, 84, 20, 56);
                       p.Fill(150, 30, 36, 4, kBlue);
                       p.Fill(150, 42, 30, 4, kNavy);
                       p.Fill(150, 54, 24, 4, kTeal);
                   }});
    for (int kind = 0; kind < 6; ++kind) {
        out.push_back({ids::IDB_WEB_SUPPORT_BUTTON + kind, 48, 48, 8,
                       [=](const Painter& p) { SupportButton(p, kind, true); }});
    }
    out.push_back({ids::IDB_WEB_SUPPORT_DISABLED, 48, 48, 4,
                   [](const Painter& p) { SupportButton(p, 0, false); }});
    out.push_back({ids::IDB_STORED_JOBS, 24, 16, 4, [](const Painter& p) {
                       p.Polygon({{11, 1}, {22, 14}, {1, 14}}, kYellow, kInk);
                       p.Line(11, 5, 11, 10, kInk);
                       p.Fill(11, 12, 1, 1, kInk);
                   }});
    // The banner is left out by its light grey, so it uses no light grey itself.
    Picture banner{ids::IDB_LOGO_BANNER, 280, 60, 4, [](const Painter& p) {
                       Logo(p, 6, 6, 48);
                       p.Fill(64, 14, 200, 6, kNavy);
                       p.Fill(64, 26, 160, 4, kBlue);
                       p.Fill(64, 36, 120, 4, kTeal);
                       p.Fill(64, 46, 80, 4, kGrey);
                   }};
    banner.key = RGB(0xC0, 0xC0, 0xC0);
    out.push_back(banner);
}

}  // namespace art
