// The printer pictures: the printer seen from the front with its options, each option
// an overlay that lines up on the base picture at its origin, and the highlights of
// the chosen paper source and output bin in blue.
#include <vector>

#include "pictures.h"
#include "resource_ids.h"

namespace art {
namespace {

// The printer of the Basic and Accessories pictures (139 x 241).
constexpr int kBodyLeft = 6, kBodyRight = 116, kBodyTop = 85, kBodyBottom = 169;
constexpr int kTrayHeight = 16;

// A paper drawer: the front of a tray with its handle.
void Drawer(const Painter& p, int x, int y, int w, int h) {
    p.Box(x, y, w, h, kSilver, kInk);
    p.Line(x + 1, y + 1, x + w - 2, y + 1, kWhite);
    p.Box(x + w / 2 - 10, y + h / 2 - 1, 20, 3, kGrey, kInk);
}

void PrinterBody(const Painter& p) {
    // Shadow, body, the darker right side.
    p.Fill(kBodyLeft + 3, kBodyTop + 3, kBodyRight - kBodyLeft, kBodyBottom - kBodyTop, kGrey);
    p.Box(kBodyLeft, kBodyTop, kBodyRight - kBodyLeft, kBodyBottom - kBodyTop, kWhite, kInk);
    p.Fill(kBodyRight - 10, kBodyTop + 1, 9, kBodyBottom - kBodyTop - 2, kSilver);
    p.Line(kBodyRight - 11, kBodyTop + 1, kBodyRight - 11, kBodyBottom - 2, kGrey);
    // The output tray on top, with printed sheets.
    p.Box(20, kBodyTop + 2, 76, 6, kSilver, kGrey);
    p.Fill(26, kBodyTop + 3, 60, 2, kWhite);
    // Control panel with its lamp.
    p.Box(80, kBodyTop + 14, 22, 9, kNavy, kInk);
    p.Fill(83, kBodyTop + 17, 3, 3, kCyan);
    p.Fill(89, kBodyTop + 18, 10, 1, kTeal);
    // The front cover and the closed multi-purpose tray.
    p.Line(kBodyLeft + 1, kBodyTop + 28, kBodyRight - 12, kBodyTop + 28, kGrey);
    p.Box(kBodyLeft + 4, 128, 36, 14, kWhite, kGrey);
    p.Line(kBodyLeft + 10, 135, kBodyLeft + 34, 135, kGrey);
    // The built-in cassette.
    Drawer(p, 10, 150, 100, kTrayHeight);
}

// A source highlight: the tray front in blue with an arrow feeding to the left.
void SourceHighlight(const Painter& p, int trayTop) {
    p.Box(12, trayTop + 2, 64, kTrayHeight - 4, kBlue, kNavy);
    p.Arrow(20, trayTop + kTrayHeight / 2, -1, 0, 4, kWhite);
    p.Line(20, trayTop + kTrayHeight / 2, 34, trayTop + kTrayHeight / 2, kWhite);
}

void LowerTrays(const Painter& p, int count) {
    for (int i = 0; i < count; ++i) {
        const int y = kBodyBottom + i * kTrayHeight;
        p.Fill(kBodyLeft + 5, y + 3, kBodyRight - kBodyLeft - 2, kTrayHeight, kGrey);
        p.Box(kBodyLeft + 2, y, kBodyRight - kBodyLeft - 4, kTrayHeight, kWhite, kInk);
        Drawer(p, 10, y + 1, 100, kTrayHeight - 2);
    }
}

void MpTrayOpen(const Painter& p) {
    p.Polygon({{0, 139}, {kBodyLeft + 6, 131}, {kBodyLeft + 6, 135}, {2, 143}}, kBlue, kNavy);
    p.Polygon({{2, 137}, {kBodyLeft + 4, 130}, {kBodyLeft + 20, 130}, {14, 137}}, kWhite, kNavy);
    p.Box(kBodyLeft + 4, 128, 36, 14, kBlue, kNavy);
    p.Arrow(kBodyLeft + 28, 135, 1, 0, 4, kWhite);
}

void DuplexUnit(const Painter& p) {
    p.Box(kBodyRight, 96, 9, 30, kSilver, kInk);
    p.Line(kBodyRight + 2, 100, kBodyRight + 2, 121, kGrey);
    p.Line(kBodyRight + 5, 100, kBodyRight + 5, 121, kGrey);
}

// A mailbox unit on top of the printer, bins at the given heights (their lower edges).
void Mailbox(const Painter& p, int left, int right, int top, int bottom,
             const std::vector<int>& bins) {
    p.Fill(left + 3, top + 3, right - left, bottom - top - 3, kGrey);
    p.Box(left, top, right - left, bottom - top, kSilver, kInk);
    p.Fill(left + 1, top + 1, right - left - 2, 3, kGrey);
    p.Line(right - 9, top + 4, right - 9, bottom - 2, kGrey);
    for (const int y : bins) {
        // Each bin: a slot and the paper in it.
        p.Line(left + 3, y, right - 12, y, kInk);
        p.Box(left + 8, y - 3, (right - left) * 3 / 5, 3, kWhite, kGrey);
    }
}

void BinHighlight(const Painter& p, int left, int right, int height) {
    p.Box(left, height - 5, right - left, 5, kBlue, kNavy);
}

const std::vector<int> kBinsBasic = {65, 59, 54, 48, 42, 36, 30, 24, 18, 13};
const std::vector<int> kBinsDestination = {107, 97, 88, 78, 69, 60, 50, 41, 32, 23};

void Stand(const Painter& p, int trays, bool cabinet) {
    const int y = kBodyBottom + trays * kTrayHeight;
    if (cabinet) {
        p.Fill(kBodyLeft + 3, y + 3, kBodyRight - kBodyLeft, 24 - 3, kGrey);
        p.Box(kBodyLeft, y, kBodyRight - kBodyLeft, 24, kSilver, kInk);
        p.Line(kBodyLeft + (kBodyRight - kBodyLeft) / 2, y + 3,
               kBodyLeft + (kBodyRight - kBodyLeft) / 2, y + 20, kGrey);
        p.Fill(kBodyLeft + 50, y + 10, 2, 6, kInk);
        p.Fill(kBodyLeft + 58, y + 10, 2, 6, kInk);
    } else {
        p.Box(kBodyLeft, y, kBodyRight - kBodyLeft + 2, 2, kGrey, kNone);
        p.Fill(kBodyLeft + 6, y + 2, 6, 2, kInk);
        p.Fill(kBodyRight - 10, y + 2, 6, 2, kInk);
    }
}

// A drawer of the tower feeder standing against the printer's right side; the
// drawers of a tower join into one column.
constexpr int kTowerLeft = 117, kTowerRight = 138, kTowerTop = 148, kTowerDrawer = 22;
void TowerDrawer(const Painter& p, int index, COLORREF face) {
    const int y = kTowerTop + index * kTowerDrawer;
    if (face != kBlue) p.Fill(kTowerRight, y + 3, 1, kTowerDrawer, kGrey);
    p.Box(kTowerLeft, y, kTowerRight - kTowerLeft, kTowerDrawer + 1, face, kInk);
    if (face != kBlue) p.Line(kTowerLeft + 1, y + 1, kTowerRight - 2, y + 1, kWhite);
    p.Fill(kTowerLeft + 6, y + 10, 9, 3, face == kBlue ? kWhite : kGrey);
}

// The printer of the Destination picture of a family-1 model (149 x 231): larger,
// its output on top.
constexpr int kDestTop = 141;
void DestinationBody(const Painter& p) {
    p.Fill(13, kDestTop + 3, 126, 231 - kDestTop - 3, kGrey);
    p.Box(10, kDestTop, 126, 231 - kDestTop - 3, kWhite, kInk);
    p.Fill(124, kDestTop + 1, 11, 231 - kDestTop - 5, kSilver);
    p.Box(22, kDestTop + 2, 96, 7, kSilver, kGrey);
    p.Fill(28, kDestTop + 3, 80, 3, kWhite);
    p.Box(92, kDestTop + 16, 24, 10, kNavy, kInk);
    p.Fill(95, kDestTop + 19, 3, 3, kCyan);
    Drawer(p, 14, 200, 106, 18);
}

// Family 2: a finisher standing against the printer's right side, from the top of
// its body to the floor, with its output tray near the top and the staple unit.
constexpr int kFinisherLeft = 117, kFinisherRight = 138, kFinisherTop = 40;
constexpr int kFinisherTray = 58;  // the lower edge of its output tray
void Finisher(const Painter& p) {
    p.Fill(kFinisherLeft + 3, kFinisherTop + 3, kFinisherRight - kFinisherLeft - 2,
           kBodyBottom - kFinisherTop, kGrey);
    p.Box(kFinisherLeft, kFinisherTop, kFinisherRight - kFinisherLeft, kBodyBottom - kFinisherTop,
          kSilver, kInk);
    p.Line(kFinisherLeft + 1, kFinisherTop + 1, kFinisherRight - 2, kFinisherTop + 1, kWhite);
    // The paper path from the printer's output into the finisher.
    p.Box(kBodyRight - 14, kBodyTop - 5, kFinisherLeft - kBodyRight + 15, 5, kSilver, kInk);
    // Its output tray with the stapled sheets.
    p.Line(kFinisherLeft + 2, kFinisherTray, kFinisherRight - 3, kFinisherTray, kInk);
    p.Box(kFinisherLeft + 4, kFinisherTray - 4, 12, 4, kWhite, kGrey);
    p.Fill(kFinisherLeft + 5, kFinisherTray - 4, 2, 1, kInk);
    // The staple unit's door.
    p.Box(kFinisherLeft + 4, 100, 13, 30, kSilver, kGrey);
    p.Fill(kFinisherLeft + 8, 112, 5, 2, kGrey);
}

// The finisher with its output tray chosen.
void FinisherTrayHighlight(const Painter& p) {
    p.Box(kFinisherLeft + 2, kFinisherTray - 5, kFinisherRight - kFinisherLeft - 4, 5, kBlue,
          kNavy);
}

// The printer's own output on top, chosen.
void StandardOutputHighlight(const Painter& p) {
    p.Box(20, kBodyTop - 6, 74, 6, kBlue, kNavy);
    p.Fill(26, kBodyTop - 4, 60, 2, kWhite);
}

// Family 2's multi-purpose feeder: a tray held open on the printer's left side.
void MpFeeder(const Painter& p) {
    p.Polygon({{0, 139}, {kBodyLeft + 6, 131}, {kBodyLeft + 6, 135}, {2, 143}}, kSilver, kInk);
    p.Polygon({{2, 137}, {kBodyLeft + 4, 130}, {kBodyLeft + 20, 130}, {14, 137}}, kWhite, kGrey);
}

}  // namespace

void AddPrinterPictures(std::vector<Picture>& out) {
    out.push_back({ids::IDB_PRINTER, 139, 241, 4, PrinterBody});
    for (int trays = 1; trays <= 3; ++trays) {
        out.push_back({ids::IDB_PRINTER + trays, 119, 169 + 16 * trays, 4,
                       [=](const Painter& p) { LowerTrays(p, trays); }});
    }
    out.push_back({ids::IDB_DUPLEX_UNIT, 125, 126, 4, DuplexUnit});
    out.push_back({ids::IDB_MAILBOX_5_BINS, 112, 85, 4, [](const Painter& p) {
                       Mailbox(p, 16, 108, 36, kBodyTop,
                               std::vector<int>(kBinsBasic.begin(), kBinsBasic.begin() + 5));
                   }});
    out.push_back({ids::IDB_MAILBOX_10_BINS, 112, 85, 4,
                   [](const Painter& p) { Mailbox(p, 16, 108, 7, kBodyTop, kBinsBasic); }});
    // Paper source highlights: the cassette, then the lower trays.
    out.push_back(
        {ids::IDB_SOURCE_CASSETTE, 78, 166, 4, [](const Painter& p) { SourceHighlight(p, 150); }});
    // The second tray's highlight brings its drawer: family 2 has that tray built in,
    // so no tray overlay lies under it.
    out.push_back({ids::IDB_SOURCE_LOWER_TRAY_1, 119, 185, 4, [](const Painter& p) {
                       LowerTrays(p, 1);
                       SourceHighlight(p, 169);
                   }});
    out.push_back({ids::IDB_SOURCE_LOWER_TRAY_2, 78, 198, 4,
                   [](const Painter& p) { SourceHighlight(p, 185); }});
    out.push_back({ids::IDB_SOURCE_LOWER_TRAY_3, 78, 214, 4,
                   [](const Painter& p) { SourceHighlight(p, 201); }});
    out.push_back({ids::IDB_SOURCE_MP_TRAY, 75, 144, 4, MpTrayOpen});
    out.push_back({ids::IDB_OUTPUT_STANDARD, 95, 85, 4, [](const Painter& p) {
                       p.Box(20, kBodyTop - 6, 74, 6, kBlue, kNavy);
                       p.Fill(26, kBodyTop - 4, 60, 2, kWhite);
                   }});
    for (int bin = 0; bin < 10; ++bin) {
        out.push_back({ids::IDB_BIN_1 + bin, 96, kBinsBasic[bin], 4,
                       [=](const Painter& p) { BinHighlight(p, 22, 96, kBinsBasic[bin]); }});
        out.push_back({ids::IDB_DESTINATION_BIN_1 + bin, 110, kBinsDestination[bin], 4,
                       [=](const Painter& p) { BinHighlight(p, 24, 110, kBinsDestination[bin]); }});
    }
    out.push_back(
        {ids::IDB_STAND_2_TRAYS, 124, 205, 4, [](const Painter& p) { Stand(p, 2, false); }});
    out.push_back(
        {ids::IDB_STAND_3_TRAYS, 124, 221, 4, [](const Painter& p) { Stand(p, 3, false); }});
    out.push_back(
        {ids::IDB_CABINET_2_TRAYS, 139, 225, 4, [](const Painter& p) { Stand(p, 2, true); }});
    out.push_back(
        {ids::IDB_CABINET_3_TRAYS, 139, 241, 4, [](const Painter& p) { Stand(p, 3, true); }});
    for (int i = 0; i < 4; ++i) {
        out.push_back({ids::IDB_FEEDER_1 + i, 139, 241, 4,
                       [=](const Painter& p) { TowerDrawer(p, i, kSilver); }});
        out.push_back({ids::IDB_SOURCE_FEEDER_1 + i, 139, 241, 4,
                       [=](const Painter& p) { TowerDrawer(p, i, kBlue); }});
    }
    out.push_back({ids::IDB_DESTINATION_PRINTER, 149, 231, 4, DestinationBody});
    out.push_back({ids::IDB_DESTINATION_DUPLEX_UNIT, 149, 189, 4, [](const Painter& p) {
                       p.Box(136, 150, 11, 38, kSilver, kInk);
                       p.Line(139, 154, 139, 184, kGrey);
                       p.Line(143, 154, 143, 184, kGrey);
                   }});
    out.push_back(
        {ids::IDB_DESTINATION_MAILBOX_5_BINS, 133, 137, 4, [](const Painter& p) {
             Mailbox(p, 20, 128, 60, 137,
                     std::vector<int>(kBinsDestination.begin(), kBinsDestination.begin() + 5));
         }});
    out.push_back({ids::IDB_DESTINATION_MAILBOX_10_BINS, 133, 137, 4,
                   [](const Painter& p) { Mailbox(p, 20, 128, 14, 137, kBinsDestination); }});
    out.push_back({ids::IDB_DESTINATION_OUTPUT_STANDARD, 111, 141, 4, [](const Painter& p) {
                       p.Box(22, kDestTop - 7, 88, 7, kBlue, kNavy);
                       p.Fill(28, kDestTop - 5, 74, 3, kWhite);
                   }});
    // Family 2: the finisher (plain, with the printer's output chosen, with its own
    // tray chosen), the 4-bin mailbox whose bins the bin highlights mark, a third
    // drawer, the multi-purpose feeder and the duplex unit with and without it.
    out.push_back({ids::IDB_FAMILY2_OUTPUT_UNIT, 139, kBodyBottom + 3, 4, Finisher});
    out.push_back({ids::IDB_FAMILY2_OUTPUT_STANDARD, 139, kBodyBottom + 3, 4, [](const Painter& p) {
                       Finisher(p);
                       StandardOutputHighlight(p);
                   }});
    out.push_back({ids::IDB_FAMILY2_OUTPUT_OTHER, 139, kBodyBottom + 3, 4, [](const Painter& p) {
                       Finisher(p);
                       FinisherTrayHighlight(p);
                   }});
    out.push_back({ids::IDB_FAMILY2_OPTION_10, 112, 85, 4, [](const Painter& p) {
                       Mailbox(p, 16, 108, 42, kBodyTop,
                               std::vector<int>(kBinsBasic.begin(), kBinsBasic.begin() + 4));
                   }});
    out.push_back({ids::IDB_FAMILY2_OPTION_02, 119, 217, 4, [](const Painter& p) {
                       const int y = kBodyBottom + 2 * kTrayHeight;
                       p.Fill(kBodyLeft + 5, y + 3, kBodyRight - kBodyLeft - 2, kTrayHeight, kGrey);
                       p.Box(kBodyLeft + 2, y, kBodyRight - kBodyLeft - 4, kTrayHeight, kWhite,
                             kInk);
                       Drawer(p, 10, y + 1, 100, kTrayHeight - 2);
                   }});
    out.push_back({ids::IDB_FAMILY2_SOURCE_USER_SIZE, 78, 214, 4,
                   [](const Painter& p) { SourceHighlight(p, 201); }});
    out.push_back({ids::IDB_FAMILY2_OPTION_08, 75, 144, 4, MpFeeder});
    out.push_back({ids::IDB_FAMILY2_OPTION_1000, 125, 126, 4, DuplexUnit});
    out.push_back({ids::IDB_FAMILY2_OPTION_1008, 125, 144, 4, [](const Painter& p) {
                       MpFeeder(p);
                       DuplexUnit(p);
                   }});
    out.push_back({ids::IDB_FAMILY2_SOURCE_MP_TRAY, 75, 144, 4, MpTrayOpen});
}

}  // namespace art
