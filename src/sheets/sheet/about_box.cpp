/*
 * Fills and draws the About box and the printer sheet's information page. Both keep the UI context
 * pointer in the dialog's DWLP_USER slot at WM_INITDIALOG, and the drawing of the logo reads it
 * back from there. The text functions work on their arguments and touch no window; the month
 * lookup is handed to the date line as a function pointer. The modal box ends with a result code,
 * while the page leaves closing to its sheet.
 */
#include "sheets/sheet/about_box.h"

#include <algorithm>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/common/module_dialog.h"
#include "sheets/drawing/draw_item.h"

using namespace basics;
using namespace core;

namespace sheets {
namespace {

constexpr int kLogoWidth = 280;
constexpr int kLogoHeight = 60;
constexpr int kDateChars = 64;
constexpr int kInfoPageShiftLeft = 10;

// MoveWindow places a child in its parent's client coordinates, so the screen corners are
// converted first.
RECT ChildRect(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The logo at its fixed size, centred between the dialog's sides and between the
// tops of the logo and of the device name.
void PlaceLogo(HWND dialog) {
    HWND logo = GetDlgItem(dialog, ids::kLogo);
    HWND name = GetDlgItem(dialog, ids::kDeviceNameText);
    if (!logo || !name) return;
    RECT client{};
    GetClientRect(dialog, &client);
    const RECT top = ChildRect(dialog, logo);
    const RECT below = ChildRect(dialog, name);
    // A client width of 400 gives x = (400 - 280) / 2 = 60. With the logo's top at 10 and the
    // name's at 90, y = 10 + (80 - 60) / 2 = 20; a gap of 40 makes the offset -10 and moves the
    // logo up to 0.
    const int x = (client.right - kLogoWidth) / 2;
    const int y = top.top + (below.top - top.top - kLogoHeight) / 2;
    MoveWindow(logo, x, y, kLogoWidth, kLogoHeight, TRUE);
}

// What the About box and the information page do first.
void StartAboutTexts(HWND dialog, UiContext* context) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
    if (!IsValidUiContext(context)) return;
    // One character longer than the field and zeroed, so a name that fills dmDeviceName without a
    // null still ends.
    WCHAR device[CCHDEVICENAME + 1] = {};
    std::copy_n(context->settings.dm.dmDeviceName, CCHDEVICENAME, device);
    SetWindowTextW(dialog, device);
    SetDlgItemTextW(dialog, ids::kDeviceNameText, device);

    std::u16string word = LoadResourceText(ids::IDS_VERSION);
    if (word.empty()) word = u"Version";
    SetDlgItemTextW(dialog, ids::kVersionText,
                    VersionLine(context->settings.dm.dmDriverVersion, word).c_str());

    // The control's own text is the template and is then overwritten, so this must run once per
    // dialog: a second pass would read the day in "10 Jun 2003" as a month.
    WCHAR dateTemplate[kDateChars] = {};
    GetDlgItemTextW(dialog, ids::kDateText, dateTemplate, kDateChars);
    SetDlgItemTextW(dialog, ids::kDateText, DateLine(dateTemplate, MonthText).c_str());
    PlaceLogo(dialog);
}

// The logo is owner-drawn by the pages' drawing operation.
bool DrawLogo(HWND dialog, LPARAM lParam) {
    auto* context = reinterpret_cast<UiContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!IsValidUiContext(context) || !lParam) return false;
    const bool drawn =
        DrawOwnerItem(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *context);
    // The message's real result goes into DWLP_MSGRESULT; the TRUE returned says that it was
    // handled, even when nothing was drawn.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, drawn);
    return true;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DRAWITEM:
            return DrawLogo(dialog, lParam);
        case WM_INITDIALOG:
            StartAboutTexts(dialog, reinterpret_cast<UiContext*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                // Ends with 1 for OK and 0 for Cancel. ShowAboutBox compares with 1, since a box
                // that cannot be created yields -1.
                EndDialog(dialog, LOWORD(wParam) == IDOK);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

// Relies on twelve consecutive string ids: month 3 loads IDS_MONTH_JAN + 2.
std::u16string MonthText(int month) {
    if (month < 1 || month > 12) return {};
    return LoadResourceText(static_cast<UINT>(ids::IDS_MONTH_JAN - 1 + month));
}

std::u16string VersionLine(WORD driverVersion, const std::u16string& versionWord) {
    WCHAR line[128] = {};
    // wsprintfW does not know the buffer's size. With the word cut to 64 characters the line has
    // at most 92, which fits.
    const std::u16string word = versionWord.substr(0, 64);
    wsprintfW(line, u"%s %u.%02u for Windows 2000/XP", word.c_str(),
              static_cast<unsigned>(driverVersion >> 8),
              static_cast<unsigned>(driverVersion & 0xFF));
    return line;
}

std::u16string DateLine(const std::u16string& dateTemplate,
                        std::u16string (*monthName)(int month)) {
    const std::u16string format = dateTemplate.substr(0, kDateChars - 1);
    int month = 0;
    // "06" gives 6; a template that starts with no digit leaves 0, for which MonthText has no
    // name.
    for (std::size_t i = 0; i < 2 && i < format.size(); ++i) {
        if (format[i] < u'0' || format[i] > u'9') break;
        month = month * 10 + (format[i] - u'0');
    }
    const std::u16string name = monthName ? monthName(month) : std::u16string();
    // The name goes where the template has "%s"; the template comes from a resource
    // module that may be translated, so it is never used as a format.
    auto fill = [](std::u16string text, const std::u16string& with) {
        if (const std::size_t at = text.find(u"%s"); at != std::u16string::npos)
            text.replace(at, 2, with);
        return text;
    };
    // "06 / 10 %s 2003" loses its first five characters and becomes "10 Jun 2003"; without a name
    // it becomes "06 / 10 / 2003". The length test also keeps substr from throwing on a short
    // text.
    if (!name.empty() && format.size() > 5) return fill(format.substr(5), name.substr(0, 16));
    return fill(format, u"/");
}

bool ShowAboutBox(HWND owner, UiContext* context) {
    if (!IsValidUiContext(context)) return false;
    HINSTANCE resources = DialogResources(*context);
    return DialogBoxParamW(resources, MAKEINTRESOURCEW(ids::IDD_ABOUT), owner, AboutProc,
                           reinterpret_cast<LPARAM>(context)) == 1;
}

INT_PTR CALLBACK PrinterInfoPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_DRAWITEM) return DrawLogo(page, lParam);
    if (message != WM_INITDIALOG) return FALSE;
    const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    StartAboutTexts(page, sheetPage ? reinterpret_cast<UiContext*>(sheetPage->lParam) : nullptr);
    // Every control centred on the sheet's frame, then a little to the left.
    RECT frame{};
    GetWindowRect(GetParent(page), &frame);
    POINT pageOrigin{0, 0};
    ClientToScreen(page, &pageOrigin);
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT r = ChildRect(page, child);
        const int width = r.right - r.left;
        // The frame is in screen coordinates, so the page's origin is subtracted. For a frame from
        // 100 to 500, a width of 280 and an origin of 110, x = 100 + 60 - 110 - 10 = 40.
        const int x =
            frame.left + (frame.right - frame.left - width) / 2 - pageOrigin.x - kInfoPageShiftLeft;
        MoveWindow(child, x, r.top, width, r.bottom - r.top, TRUE);
    }
    // The page shares the About box's template, whose OK button has no use here. Hiding alone
    // would leave its access key working, so it is disabled too.
    if (HWND ok = GetDlgItem(page, IDOK)) {
        EnableWindow(ok, FALSE);
        ShowWindow(ok, SW_HIDE);
    }
    return TRUE;
}

}  // namespace sheets
