// The click areas of the Destination sub-page's printer picture: the standard tray
// and the trays of the mailbox unit choose the destination.
#include <iterator>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/picture_areas.h"
#include "sheets/destination/destination_parts.h"

using namespace core;

namespace sheets::destination {
namespace {

constexpr SHORT kUserDefinedPaper = 256;
// Set on the page while the picture holds the mouse capture, so that the capture of
// another sub-page is never ended here.
constexpr WCHAR kCaptureProperty[] = u"DestinationCapture";

// Area i chooses destination i; tray areas count only while the unit has the tray.
constexpr Area kAreas[] = {
    {{59, 123, 105, 131}, {38, 137, 90, 145}}, {{47, 92, 108, 100}, {27, 97, 108, 106}},
    {{47, 83, 108, 90}, {27, 88, 108, 96}},    {{47, 74, 108, 80}, {27, 79, 108, 87}},
    {{53, 65, 108, 71}, {27, 70, 108, 77}},    {{49, 57, 108, 61}, {27, 61, 108, 68}},
    {{28, 48, 108, 51}, {28, 52, 108, 59}},    {{28, 38, 108, 42}, {28, 42, 108, 49}},
    {{28, 29, 108, 33}, {28, 33, 108, 40}},    {{28, 20, 108, 24}, {28, 23, 108, 31}},
    {{28, 11, 108, 15}, {28, 14, 108, 22}},
};

// The picture takes clicks on an editable page while the paper allows a destination
// and no manual-feed source of a family-2 printer is chosen.
bool Clickable(HWND page, const UiContext& c) {
    const auto& s = c.settings;
    HWND picture = GetDlgItem(page, ids::kDestinationPicture);
    if (!picture || !IsWindowVisible(picture) || !c.editable) return false;
    if (s.dm.dmPaperSize == kUserDefinedPaper) return false;
    if (s.priv.scalingMode == 1 && s.priv.outputPaper == kUserDefinedPaper) return false;
    const SHORT source = s.dm.dmDefaultSource;
    return !(settings::ModelFamily(s) == 2 && (source == 258 || source == 4));
}

// The destination under the point, -1 when none.
int DestinationAt(HWND page, const UiContext& c, POINT at) {
    if (!Clickable(page, c)) return -1;
    const POINT in = PointInControl(page, ids::kDestinationPicture, at);
    const int bins = c.settings.priv.mailboxBins;
    for (int i = 0; i < static_cast<int>(std::size(kAreas)); ++i) {
        if (i > bins) break;
        if (kAreas[i].Contains(in)) return i;
    }
    return -1;
}

// The last entry with item data `data`: the tray itself rather than a user of it.
int LastEntryWithData(HWND list, LPARAM data) {
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = count - 1; i >= 0; --i)
        if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) return i;
    return -1;
}

}  // namespace

bool PictureMouseMove(HWND page, const UiContext& c, POINT at) {
    const bool active = DestinationAt(page, c, at) >= 0;
    if (active) {
        SetCursor(LoadCursorW(basics::ResourceModule(), MAKEINTRESOURCEW(ids::IDC_HAND_POINTER)));
        if (GetCapture() != page) SetCapture(page);
        SetPropW(page, kCaptureProperty, reinterpret_cast<HANDLE>(1));
    } else if (RemovePropW(page, kCaptureProperty) && GetCapture() == page) {
        ReleaseCapture();
    }
    return active;
}

bool PictureClick(HWND page, UiContext& c, POINT at) {
    const int destination = DestinationAt(page, c, at);
    if (destination < 0) return false;
    HWND list = GetDlgItem(page, ids::kDestinationList);
    const int entry = LastEntryWithData(list, destination);
    if (entry < 0) return false;
    c.destinationChanged = 1;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    DestinationChosen(page, c, entry);
    SetFocus(list);
    return true;
}

}  // namespace sheets::destination
