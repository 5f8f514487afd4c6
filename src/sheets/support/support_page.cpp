// The Support page: the driver's identity (picture, model name, version and date)
// and four icon buttons: the support web site, the printer's configuration page and
// font list, and the Check Setting listing. It changes no settings.
#include <string>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/shell.h"
#include "platform/syscolors.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"
#include "sheets/common/page_help.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/sheet/about_box.h"
#include "sheets/sheet/document_pages.h"
#include "sheets/support/check_setting_dialog.h"
#include "sheets/support/check_setting_listing.h"
#include "sheets/support/maintenance_jobs.h"
#include "sheets/support/support_web.h"

using namespace basics;
using namespace core;

namespace sheets {
namespace {

constexpr ULONG_PTR kPageHelpContext = 0x4000;
constexpr int kPictureWidth = 193;
constexpr int kPictureHeight = 94;
constexpr WORD kJapanese = 11;
constexpr WORD kSupportShown = 1;
constexpr WORD kSupportAbsent = 2;
// The date the driver was built, its month number first.
constexpr WCHAR kDateTemplate[] = u"06 / 10 %s 2003";

// The four icon buttons with their captions and their access-key buttons.
constexpr int kIconCount = 4;
constexpr int kIcons[kIconCount] = {ids::kWebSupportButton, ids::kPrintConfigButton,
                                    ids::kPrintFontButton, ids::kCheckSettingButton};
constexpr int kCaptions[kIconCount] = {ids::kWebSupportLabel, ids::kPrintConfigLabel,
                                       ids::kPrintFontLabel, ids::kCheckSettingLabel};
constexpr int kKeys[kIconCount] = {ids::kWebSupportKey, ids::kPrintConfigKey, ids::kPrintFontKey,
                                   ids::kCheckSettingKey};

// Control ids to help contexts of the pop-up help, ended by zeros.
constexpr DWORD kPopUp = 0xC000;
// clang-format off
constexpr DWORD kHelpIds[] = {
    ids::kWebSupportLabel,   kPopUp, ids::kPrintConfigLabel,  kPopUp,
    ids::kPrintFontLabel,    kPopUp, ids::kCheckSettingLabel, kPopUp,
    ids::kWebSupportButton,  kPopUp, ids::kPrintConfigButton, kPopUp,
    ids::kPrintFontButton,   kPopUp, ids::kCheckSettingButton, kPopUp,
    ids::kInstructionText,   kPopUp, ids::kInstructionPicture, kPopUp,
    0, 0};
// clang-format on

RECT ChildRect(HWND page, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void ShowItem(HWND page, int id, bool shown) {
    if (HWND item = GetDlgItem(page, id)) ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

void EnableItem(HWND page, int id, bool enabled) {
    if (HWND item = GetDlgItem(page, id)) EnableWindow(item, enabled);
}

// The picture at its size, centred across the identity group; the model name centred
// in the picture's lower half; the icon buttons square.
void PlaceControls(HWND page) {
    const RECT group = ChildRect(page, ids::kIdentityGroup);
    const RECT picture = ChildRect(page, ids::kSupportPicture);
    const int x = group.left + (group.right - group.left - kPictureWidth) / 2;
    MoveWindow(GetDlgItem(page, ids::kSupportPicture), x, picture.top, kPictureWidth,
               kPictureHeight, TRUE);
    const RECT name = ChildRect(page, ids::kModelNameText);
    const int width = name.right - name.left;
    const int height = name.bottom - name.top;
    const int lowerTop = picture.top + kPictureHeight / 2;
    MoveWindow(GetDlgItem(page, ids::kModelNameText), x + (kPictureWidth - width) / 2,
               lowerTop + (kPictureHeight - kPictureHeight / 2 - height) / 2, width, height, TRUE);
    for (int id : kIcons) {
        const RECT r = ChildRect(page, id);
        const int side = r.right - r.left;
        MoveWindow(GetDlgItem(page, id), r.left, r.top, side, side, TRUE);
    }
}

// Check Setting takes the web button's column (its row stays).
void MoveToWebColumn(HWND page, int id, int column) {
    const RECT own = ChildRect(page, id);
    const RECT to = ChildRect(page, column);
    MoveWindow(GetDlgItem(page, id), to.left, own.top, own.right - own.left, own.bottom - own.top,
               TRUE);
}

void StartPage(HWND page, const UiContext& c) {
    for (int i = 0; i < kIconCount; ++i)
        SetDlgItemTextW(page, kIcons[i], ShownCaption(ItemTextOf(page, kCaptions[i])).c_str());
    if (c.supportSwitch != kSupportShown) {
        for (int id : {ids::kWebSupportButton, ids::kWebSupportLabel, ids::kWebSupportKey})
            EnableItem(page, id, false);
        if (c.supportSwitch == kSupportAbsent)
            for (int id : {ids::kWebSupportButton, ids::kWebSupportLabel, ids::kWebDescriptionFrame,
                           ids::kWebDescriptionText, ids::kSupportSeparator})
                ShowItem(page, id, false);
    }
    PlaceControls(page);
    SetDlgItemTextW(
        page, ids::kWebDescriptionText,
        (ItemTextOf(page, ids::kWebDescription1Text) + ItemTextOf(page, ids::kWebDescription2Text))
            .c_str());

    std::u16string word = LoadResourceText(ids::IDS_VERSION);
    if (word.empty()) word = u"Version";
    SetDlgItemTextW(page, ids::kSupportVersionText,
                    VersionLine(c.settings.dm.dmDriverVersion, word).c_str());
    SetDlgItemTextW(page, ids::kSupportDateText, DateLine(kDateTemplate, MonthText).c_str());

    if (c.settings.priv.languageCode == kJapanese) {
        for (int id : {ids::kPrintConfigButton, ids::kPrintFontButton, ids::kPrintConfigLabel,
                       ids::kPrintFontLabel, ids::kPrintConfigKey, ids::kPrintFontKey}) {
            EnableItem(page, id, false);
            ShowItem(page, id, false);
        }
        MoveToWebColumn(page, ids::kCheckSettingButton, ids::kWebSupportButton);
        MoveToWebColumn(page, ids::kCheckSettingLabel, ids::kWebSupportLabel);
    }
}

void Command(HWND page, const UiContext& c, int id, WORD code) {
    if (code != BN_CLICKED) return;
    switch (id) {
        case ids::kWebSupportButton:
            OpenSupportSite(page, c.printer);
            return;
        case ids::kPrintConfigButton:
            SendMaintenanceJob(c.printerName, kPrintConfigCommand);  // the result is not shown
            return;
        case ids::kPrintFontButton:
            SendMaintenanceJob(c.printerName, kPrintFontCommand);
            return;
        case ids::kCheckSettingButton:
            ShowCheckSettingDialog(page, c);
            InvalidateRect(GetDlgItem(page, ids::kSupportPicture), nullptr, TRUE);
            InvalidateRect(GetDlgItem(page, ids::kModelNameText), nullptr, TRUE);
            return;
    }
    for (int i = 0; i < kIconCount; ++i) {
        if (id != kKeys[i]) continue;
        HWND icon = GetDlgItem(page, kIcons[i]);
        if (!icon || !IsWindowEnabled(icon)) return;
        SetFocus(icon);
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(kIcons[i], BN_CLICKED),
                     reinterpret_cast<LPARAM>(icon));
        return;
    }
}

INT_PTR Notified(HWND page, const UiContext& c, UINT code) {
    switch (code) {
        case PSN_APPLY:
            // Nothing of this page is saved: apply is accepted as it is.
            SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        case PSN_KILLACTIVE:
            QuitPageHelp(page, c);
            return FALSE;
        case PSN_HELP:
            OpenPageHelp(page, c, kPageHelpContext);
            return TRUE;
    }
    return FALSE;
}

void EraseBackground(HWND page, HDC dc) {
    RECT client{};
    GetClientRect(page, &client);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, face);
    DeleteObject(face);
    SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
}

}  // namespace

INT_PTR CALLBACK SupportPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // This page has no buttons of its own frame at all.
        HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP, ids::kAboutButton, ids::kDefaultButton});
        if (const UiContext* context = KeepPageContext(page, lParam)) StartPage(page, *context);
        return TRUE;
    }
    if (message == WM_DESTROY) return FALSE;
    const UiContext* context = PageContext(page);
    if (!context) return FALSE;
    switch (message) {
        case WM_ERASEBKGND:
            EraseBackground(page, reinterpret_cast<HDC>(wParam));
            return TRUE;
        case WM_DRAWITEM:
            if (!lParam) return FALSE;
            SetWindowLongPtrW(
                page, DWLP_MSGRESULT,
                DrawOwnerItem(page, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *context));
            return TRUE;
        case WM_COMMAND:
            Command(page, *context, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_NOTIFY:
            return Notified(page, *context, SheetNotification(message, lParam));
        case WM_HELP:
        case WM_CONTEXTMENU:
            ShowPopupHelp(page, *context, message, wParam, lParam, kHelpIds);
            return TRUE;
    }
    return FALSE;
}

}  // namespace sheets
