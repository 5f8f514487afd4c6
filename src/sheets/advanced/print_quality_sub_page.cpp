// The Advanced page's Print Quality sub-page: resolution, toner save and improved
// gray printing, with the quality picture.
#include "config/trays.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/page_frame.h"

using namespace core;

namespace sheets {
namespace {

constexpr SHORT kZr1200 = 1200;
constexpr SHORT kDpi600 = 600;
constexpr SHORT kDpi300 = 300;
constexpr BYTE kGrayImprove = 0x01;
// Tested in the description's default switches; a set bit makes SetDefault turn improved gray
// printing on.
constexpr DWORD kSwitchGrayText = 0x08;
constexpr int kPictureWidth = 128;
constexpr int kPictureHeight = 117;  // the height of the quality bitmaps

bool FamilyTwo(const UiContext& c) {
    return settings::ModelFamily(c.settings.priv) == 2;
}

// A value other than 1200 or 300 falls to the 600 radio, so a device-independent quality such as
// DMRES_HIGH (-4) shows as 600 while the setting itself stays unchanged.
int ResolutionRadio(SHORT dpi) {
    return dpi == kZr1200   ? ids::kResolution1200Radio
           : dpi == kDpi300 ? ids::kResolution300Radio
                            : ids::kResolution600Radio;
}

// GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
// coordinates, so both corners are mapped to the page first.
RECT RectInPage(HWND page, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The picture centred in the frame below the resolution name.
void PlacePicture(HWND page) {
    HWND picture = GetDlgItem(page, ids::kQualityPicture);
    if (!picture || !GetDlgItem(page, ids::kQualityFrame)) return;
    const RECT frame = RectInPage(page, ids::kQualityFrame);
    const RECT name = RectInPage(page, ids::kResolutionText);
    // With the name ending at 40 and the frame at 197, 157 pixels are free; the picture leaves 40
    // of them, so it starts at 40 + 20 = 60.
    const int top = name.bottom + (frame.bottom - name.bottom - kPictureHeight) / 2;
    MoveWindow(picture, frame.left + (frame.right - frame.left - kPictureWidth) / 2, top,
               kPictureWidth, kPictureHeight, TRUE);
}

// Family 2 has no 1200 mode: its radio goes, and the two others move up by half
// the step between the radios.
void DropZr1200(HWND page) {
    const RECT zr = RectInPage(page, ids::kResolution1200Radio);
    const RECT dpi600 = RectInPage(page, ids::kResolution600Radio);
    // The step is measured before either radio moves. With tops at 20, 40 and 60 it is 10, giving
    // 30 and 50. A second call would measure 5 and shift them again, so this belongs in Fill and
    // not in Show.
    const int up = (dpi600.top - zr.top) / 2;
    for (int id : {ids::kResolution600Radio, ids::kResolution300Radio}) {
        const RECT r = RectInPage(page, id);
        MoveWindow(GetDlgItem(page, id), r.left, r.top - up, r.right - r.left, r.bottom - r.top,
                   TRUE);
    }
}

// Repeated on every refresh, because the frame shows the whole control range of the sub-page
// before it calls refresh.
void HideZr1200(HWND page) {
    ShowGroupControl(GetDlgItem(page, ids::kResolution1200Radio), false);
    ShowGroupControl(GetDlgItem(page, ids::kResolution1200Note), false);
}

void ShowResolutionName(HWND page, SHORT dpi) {
    const std::u16string name = ControlCaptionText(GetDlgItem(page, ResolutionRadio(dpi)));
    SetDlgItemTextW(page, ids::kResolutionText, name.c_str());
}

void Enable(HWND page, const UiContext& c) {
    // While another sub-page is showing, the controls here are left alone; otherwise a refresh
    // would enable controls that are hidden.
    if (!IsShowing(c, kPrintQualityKind)) return;
    const bool e = c.editable != 0;
    // Toner save can't be chosen at 1200 dpi, except in family 2, where the resolution isn't
    // tested. Only the controls are greyed: the stored toner value survives a switch to 1200 and
    // back.
    const bool toner = e && (FamilyTwo(c) || c.settings.dm.dmPrintQuality != kZr1200);
    EnableControls(page, ids::kResolutionLabel, ids::kResolution300Radio, e);
    EnableControl(page, ids::kGrayImproveCheck, e);
    EnableControl(page, ids::kDefaultButton, e);
    EnableControls(page, ids::kTonerSaveLabel, ids::kTonerSaveOnRadio, toner);
    // These only display something, so they are disabled even when the settings are editable.
    for (int id : {ids::kQualityFrame, ids::kQualityPicture, ids::kQualitySeparator1,
                   ids::kQualitySeparator2})
        EnableControl(page, id, false);
    if (FamilyTwo(c)) HideZr1200(page);
}

void Show(HWND page, UiContext& c) {
    const auto& s = c.settings;
    if (FamilyTwo(c)) HideZr1200(page);
    CheckRadioButton(page, ids::kResolution1200Radio, ids::kResolution300Radio,
                     ResolutionRadio(s.dm.dmPrintQuality));
    CheckRadioButton(page, ids::kTonerSaveOffRadio, ids::kTonerSaveOnRadio,
                     s.priv.tonerSave ? ids::kTonerSaveOnRadio : ids::kTonerSaveOffRadio);
    CheckDlgButton(page, ids::kGrayImproveCheck,
                   (s.priv.grayImprove & kGrayImprove) ? BST_CHECKED : BST_UNCHECKED);
    ShowResolutionName(page, s.dm.dmPrintQuality);
    Enable(page, c);
}

// Runs once at page start. The radios are moved here, and the part that can be repeated is left to
// Show.
void Fill(HWND page, UiContext& c) {
    if (FamilyTwo(c)) DropZr1200(page);
    PlacePicture(page);
    Show(page, c);
}

// A notification other than a click on one of these controls returns true without marking the page
// changed; an unknown id returns false. Only a real click reaches MarkPageChanged.
bool Command(HWND page, UiContext& c, WORD id, WORD code, HWND) {
    auto& s = c.settings;
    switch (id) {
        case ids::kResolution1200Radio:
        case ids::kResolution600Radio:
        case ids::kResolution300Radio:
            if (code != BN_CLICKED) return true;
            s.dm.dmPrintQuality = id == ids::kResolution1200Radio  ? kZr1200
                                  : id == ids::kResolution300Radio ? kDpi300
                                                                   : kDpi600;
            // The resolution name, the toner save rule and the picture are brought up to date
            // here, after the new value is stored, since the first two read it from the settings
            // or take it as an argument.
            ShowResolutionName(page, s.dm.dmPrintQuality);
            Enable(page, c);
            RedrawControl(page, ids::kQualityPicture);
            break;
        case ids::kTonerSaveOffRadio:
        case ids::kTonerSaveOnRadio:
            if (code != BN_CLICKED) return true;
            s.priv.tonerSave = id == ids::kTonerSaveOnRadio ? 1 : 0;
            RedrawControl(page, ids::kQualityPicture);
            break;
        case ids::kGrayImproveCheck:
            if (code != BN_CLICKED) return true;
            // Only this one bit changes: clearing it in 0x05 leaves 0x04, and the other bits of
            // the byte are kept.
            if (IsDlgButtonChecked(page, ids::kGrayImproveCheck) == BST_CHECKED)
                s.priv.grayImprove |= kGrayImprove;
            else
                s.priv.grayImprove &= static_cast<BYTE>(~kGrayImprove);
            break;
        default:
            return false;
    }
    MarkPageChanged(page);
    return true;
}

void SetDefault(HWND page, UiContext& c) {
    auto& s = c.settings;
    const settings::DescriptionFacts* facts = c.facts;
    // Without description facts, or with an empty resolution list, the fallback is 300 dpi.
    // Missing facts also turn toner save and improved gray off.
    s.dm.dmPrintQuality = facts && !facts->resolutions.empty() ? facts->defaultResolution : kDpi300;
    s.priv.tonerSave = facts ? facts->tonerSaveMode : 0;
    s.priv.grayImprove = facts && (facts->defaultSwitches & kSwitchGrayText) ? kGrayImprove : 0;
    Show(page, c);
}

}  // namespace

// Show doubles as the refresh operation, so it must stay repeatable. The operations not named here
// remain null, and the frame skips them.
const SubPageOps kPrintQualitySubPage{
    .fill = Fill,
    .refresh = Show,
    .setDefault = SetDefault,
    .command = Command,
};

}  // namespace sheets
