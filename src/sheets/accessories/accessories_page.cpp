// The Accessories page (the sheet's third page): the optional units installed in the
// printer, its memory and the paper sources they give, set by hand or asked of the
// printer through the detection tool. It edits the context's settings; the sheet
// writes them to the printer data when it is confirmed.
#include <string>

#include "config/config_files.h"
#include "config/printer_values.h"
#include "config/spooler_info.h"
#include "config/trays.h"
#include "controls/spin_control.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/shell.h"
#include "platform/syscolors.h"
#include "resource_ids.h"
#include "sheets/accessories/accessories_parts.h"
#include "sheets/accessories/accessories_rules.h"
#include "sheets/accessories/detection_answers.h"
#include "sheets/common/detection_query.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/page_frame.h"
#include "sheets/common/page_help.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/sheet/document_pages.h"

using namespace core;
using namespace sheets::accessories;

namespace sheets {
namespace {

constexpr ULONG_PTR kPageHelpTopic = 0x3000;
constexpr int kPictureWidth = 139;
constexpr int kPictureHeight = 241;
constexpr WORD kMemoryMin = 16;
constexpr WORD kMemoryMax = 272;
constexpr WORD kDefaultMemory = 16;

// What the other pages take up after an option change, and after Default or a
// detection.
constexpr BYTE kMarkOptions = kMarkSources | kMarkDuplex | kMarkDestination;
constexpr BYTE kMarkEverything = kMarkOptions | kMarkMemory;

// Control ids to help topics of the pop-up help, ended by zeros.
// clang-format off
constexpr DWORD kHelpIds[] = {
    ids::kAvailableLabel, 0x3100,
    ids::kAvailableList, 0x3100,
    ids::kInstalledLabel, 0x3100,
    ids::kInstalledList, 0x3100,
    ids::kAutoDetectButton, 0x3100,
    ids::kAddOptionButton, 0x3100,
    ids::kRemoveOptionButton, 0x3100,
    ids::kAccessoriesGroup, 0x3100,
    ids::kMemoryEdit, 0x3100,
    ids::kMemorySpin, 0x3100,
    ids::kTraysLabel, 0xB200,
    ids::kTraySourceHeading, 0xB200,
    ids::kTrayPaperHeading, 0xB200,
    ids::kTrayIdHeading, 0xB200,
    ids::kTrayList, 0xB200,
    ids::kTrayPaperLabel, 0xB201,
    ids::kDefaultSourceLabel, 0xB201,
    ids::kTrayPaperList, 0xB201,
    ids::kDefaultSourceList, 0xB201,
    ids::kTrayUpdateButton, 0xB201,
    602, 0x3300,  // no control of the page has this id
    0, 0};
// clang-format on

void Enable(HWND page, int id, bool on) {
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on);
}

void EnableRange(HWND page, int first, int last, bool on) {
    for (int id = first; id <= last; ++id)
        Enable(page, id, on);
}

void HideRange(HWND page, int first, int last) {
    for (int id = first; id <= last; ++id) {
        if (HWND control = GetDlgItem(page, id)) {
            ShowWindow(control, SW_HIDE);
            EnableWindow(control, FALSE);
        }
    }
}

void RedrawPicture(HWND page) {
    if (HWND picture = GetDlgItem(page, ids::kAccessoriesPicture))
        InvalidateRect(picture, nullptr, FALSE);
}

RECT ChildRect(HWND page, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The printer picture at its bitmap's size, centred in its frame.
void PlacePicture(HWND page) {
    const RECT frame = ChildRect(page, ids::kAccessoriesPictureFrame);
    const int x = (frame.left + frame.right - kPictureWidth) / 2;
    const int y = (frame.top + frame.bottom - kPictureHeight) / 2;
    MoveWindow(GetDlgItem(page, ids::kAccessoriesPicture), x, y, kPictureWidth, kPictureHeight,
               TRUE);
}

// Detection is offered for a local printer on a port the tool can reach (not a file,
// a serial port or USB) when the tool is installed.
bool DetectionOffered(const UiContext& c) {
    if (!c.detectorInstalled) return false;
    if (auto info = config::GetPrinterInfo2(c.printer);
        info && info->pServerName && info->pServerName[0])
        return false;
    for (const char16_t* port : {u"FILE", u"COM", u"USB"})
        if (FindNoCase(c.portName, port) != std::u16string_view::npos) return false;
    return true;
}

// The page's controls as the rules say (the lists, memory and sources stay disabled
// on a page that may not be saved).
void EnableControls(HWND page, const UiContext& c) {
    const bool writable = !c.accessoriesReadOnly;
    UpdateListButtons(page, c);
    EnableRange(page, ids::kAvailableLabel, ids::kAvailableLabel, writable);
    EnableRange(page, ids::kInstalledLabel, ids::kInstalledLabel, writable);
    EnableRange(page, ids::kMemoryLabel, ids::kMemoryUnitLabel, writable);
    EnableRange(page, ids::kTraysLabel, ids::kTrayList, writable);
    Enable(page, ids::kDefaultButton, true);
    const bool detect = DetectionOffered(c);
    Enable(page, ids::kAutoDetectButton, detect);
    Enable(page, ids::kAccessoriesGroup, detect);
}

void DisableControls(HWND page) {
    for (int id : {ids::kAvailableList, ids::kInstalledList, ids::kAddOptionButton,
                   ids::kRemoveOptionButton, ids::kAutoDetectButton, ids::kMemoryEdit,
                   ids::kMemorySpin, ids::kTrayList, ids::kDefaultButton})
        Enable(page, id, false);
}

void StartPage(HWND page, UiContext& c) {
    auto& s = c.settings;
    PlacePicture(page);
    c.towerFeederSupport = static_cast<WORD>(
        GetPrivateProfileIntW(config::kSwitchSection, u"TfSupport", 0, config::kSwitchFileName));
    CreateOptionNames(c);
    s.priv.installedOptions &= static_cast<WORD>(~kNeverOffered);
    s.priv.installedOptions &= TowerFeederMask(s, c.towerFeederSupport);
    MarkAccessoriesChanged(s, 0);  // bit 0 of the storage flags from the options
    c.accessoriesReadOnly = config::WritePrinterDword(c.printer, u"SAVE", 1) ? 0 : 1;
    FillOptionLists(page, c);
    SetSourceTabStops(page, c);
    FillSourceList(page, c);
    ShowMemory(page, c);
    HideRange(page, ids::kTrayPaperLabel, ids::kTrayUpdateButton);
    EnableControls(page, c);
    MoveButtonTo(page, ids::kDefaultButton, ids::kAboutButton);
    HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP, ids::kAboutButton});
    if (settings::ModelFamily(s.priv) != 1)
        HideRange(page, ids::kTrayIdHeading, ids::kTrayIdHeading);
}

// Add or Remove: the caret item of the list changes the installed options.
void ChangeOption(HWND page, UiContext& c, bool add) {
    HWND list = GetDlgItem(page, add ? ids::kAvailableList : ids::kInstalledList);
    const auto caret = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    if (caret < 0 || caret >= SendMessageW(list, LB_GETCOUNT, 0, 0)) return;
    const auto mask = static_cast<WORD>(SendMessageW(list, LB_GETITEMDATA, caret, 0));
    WORD& installed = c.settings.priv.installedOptions;
    installed = add ? static_cast<WORD>(installed | mask) : static_cast<WORD>(installed & ~mask);
    FillOptionLists(page, c);
    DeriveTrays(c.settings.priv);
    FillSourceList(page, c);
    MarkAccessoriesChanged(c.settings, kMarkOptions);
    RedrawPicture(page);
    ShowChange(page);
}

void Default(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    DWORD options = 0;
    if (!config::ReadPrinterDword(c.printer, u"DEFACC", options)) options = 0;
    p.installedOptions = LOWORD(options);
    p.installedOptionsHigh = HIWORD(options);
    config::ResetTrays(p);
    config::InstallTraysForDefaults(p);
    FillOptionLists(page, c);
    FillSourceList(page, c);
    DWORD memory = 0;
    if (config::ReadPrinterDword(c.printer, u"DEFRAM", memory)) {
        p.memorySize = LOWORD(memory);
    } else {
        p.memorySize = kDefaultMemory;
        SendDlgItemMessageW(page, ids::kMemorySpin, controls::kSpinSetRange, 0,
                            MAKELPARAM(kMemoryMin, kMemoryMax));
    }
    ShowMemory(page, c);
    MarkAccessoriesChanged(c.settings, kMarkEverything);
    RedrawPicture(page);
    ShowChange(page);
}

void StartDetection(HWND page, UiContext& c) {
    if (QueryRunning(c)) return;
    DisableControls(page);
    BeginQuery(page, c, Query::Options);
}

// The query ended: the answers taken into the settings and shown.
void FinishOptionDetection(HWND page, UiContext& c) {
    EnableControls(page, c);
    if (ApplyOptionAnswers(c.settings, config::kDetectionResultFileName, c.towerFeederSupport)) {
        CreateOptionNames(c);
        FillOptionLists(page, c);
        ShowMemory(page, c);
    }
    FillSourceList(page, c);
    UpdateListButtons(page, c);
    MarkAccessoriesChanged(c.settings, kMarkEverything);
    RedrawPicture(page);
    ShowChange(page);
    SetFocus(GetDlgItem(page, ids::kAutoDetectButton));
}

void Command(HWND page, UiContext& c, WORD id, WORD code) {
    switch (id) {
        case ids::kAddOptionButton:
        case ids::kRemoveOptionButton:
            if (code == BN_CLICKED) ChangeOption(page, c, id == ids::kAddOptionButton);
            return;
        case ids::kAvailableList:
        case ids::kInstalledList:
            if (code == LBN_DBLCLK) ChangeOption(page, c, id == ids::kAvailableList);
            if (code == LBN_SELCHANGE) UpdateListButtons(page, c);
            return;
        case ids::kMemoryEdit:
            MemoryEdited(page, c, code);
            return;
        case ids::kDefaultButton:
            if (code == BN_CLICKED) Default(page, c);
            return;
        case ids::kAutoDetectButton:
            if (code == BN_CLICKED) StartDetection(page, c);
            return;
        case ids::kStartOptionQuery:
            if (!StartQueryTool(page, c)) EnableControls(page, c);
            return;
    }
}

INT_PTR Notified(HWND page, UiContext& c, UINT code) {
    switch (code) {
        case PSN_APPLY:
            // While the tool is asked the page keeps its settings to itself.
            if (QueryRunning(c)) {
                SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
                return TRUE;
            }
            ReportApplyOk(page, c, DocumentPage::Accessories);
            return TRUE;
        case PSN_KILLACTIVE:
            QuitPageHelp(page, c);
            SetWindowLongPtrW(page, DWLP_MSGRESULT, QueryRunning(c) ? TRUE : FALSE);
            return TRUE;
        case PSN_HELP:
            OpenPageHelp(page, c, kPageHelpTopic);
            return TRUE;
        case PSN_RESET:
            FreeOptionNames(c);
            return FALSE;
    }
    return FALSE;
}

}  // namespace

namespace accessories {

void ShowChange(HWND page) {
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

}  // namespace accessories

INT_PTR CALLBACK AccessoriesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        if (UiContext* context = KeepPageContext(page, lParam)) StartPage(page, *context);
        return TRUE;
    }
    UiContext* context = PageContext(page);
    if (!context) return FALSE;
    switch (message) {
        case WM_COMMAND:
            Command(page, *context, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_VSCROLL:
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, ids::kMemorySpin) &&
                wParam != controls::kSpinPositionSet)
                MemorySpun(page, *context, LOWORD(wParam) == controls::kSpinFirstButtonStep);
            return TRUE;
        case WM_TIMER:
            if (wParam == kQueryTimer && QueryTick(page, *context))
                FinishOptionDetection(page, *context);
            return TRUE;
        case WM_SETCURSOR:
            if (!ShowQueryCursor(*context)) return FALSE;
            SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_NOTIFY:
            return Notified(page, *context, SheetNotification(message, lParam));
        case WM_DRAWITEM:
            if (lParam)
                return DrawOwnerItem(page, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                                     *context);
            return FALSE;
        case WM_ERASEBKGND: {
            auto dc = reinterpret_cast<HDC>(wParam);
            RECT box{};
            GetClipBox(dc, &box);
            FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
            SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        case WM_HELP:
        case WM_CONTEXTMENU:
            ShowPopupHelp(page, *context, message, wParam, lParam, kHelpIds);
            return TRUE;
        case WM_DESTROY:
            AbandonQuery(page, *context);
            FreeOptionNames(*context);
            return FALSE;
    }
    return FALSE;
}

}  // namespace sheets
