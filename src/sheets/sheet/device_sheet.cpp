/*
 * Builds the printer sheet around one information page by answering the reasons the common
 * component calls with. The start reason creates the context, inserts the page and parks the
 * context in `UserData`; later reasons take it from there, and the destroy reason frees it.
 * Opening the sheet directly means filling a header on the stack, which the callback reaches again
 * through `lParamInit` while the sheet is running.
 */
#include "sheets/sheet/device_sheet.h"

#include <string>

#include "basics/resource_texts.h"
#include "config/printer_values.h"
#include "core/ui_context.h"
#include "events/status_monitor.h"
#include "platform/files.h"
#include "resource_ids.h"
#include "sheets/sheet/about_box.h"
#include "sheets/sheet/run_sheet.h"
#include "sheets/sheet/sheet_header.h"

using namespace basics;
using namespace config;
using namespace core;
using namespace events;

namespace sheets {
namespace {

// INVALID_FILE_ATTRIBUTES has all bits set, so it is tested on its own; a folder of that name does
// not count as the file.
bool FileExists(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

LONG Start(PPROPSHEETUI_INFO info, UiContext& c, const DEVICEPROPERTYHEADER& header) {
    c.editable = (header.Flags & DPS_NOPERMISSION) ? 0 : 1;
    c.sheetCallback = info->pfnComPropSheet;
    c.sheetHandle = info->hComPropSheet;
    const std::u16string monitorFolder = MonitorFolder();
    c.monitorInstalled =
        !monitorFolder.empty() && FileExists(monitorFolder + u"\\" + kMonitorProgram);
    WCHAR system[MAX_PATH] = {};
    // The count is 0 on failure and the needed size when the buffer is too small, so both cases
    // are ruled out before the text is used.
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    c.detectorInstalled =
        n && n < MAX_PATH && FileExists(std::u16string(system, n) + u"\\REZUREZA.EXE");

    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.hInstance = ResourceModule();
    page.pszTemplate = MAKEINTRESOURCEW(ids::IDD_ABOUT);
    page.pfnDlgProc = PrinterInfoPageProc;
    page.lParam = reinterpret_cast<LPARAM>(&c);
    INSERTPSUIPAGE_INFO insert{sizeof insert,
                               PSUIPAGEINSERT_PROPSHEETPAGE,
                               INSPSUIPAGE_MODE_INDEX,
                               reinterpret_cast<ULONG_PTR>(&page),
                               0,
                               0};
    c.pageHandles[0] = c.sheetCallback ? c.sheetCallback(c.sheetHandle, CPSFUNC_INSERT_PSUIPAGEW, 0,
                                                         reinterpret_cast<LPARAM>(&insert))
                                       : 0;
    if (!c.pageHandles[0]) {
        // The context is not in `UserData` yet, so the destroy reason could not find it: it has to
        // be freed here.
        DestroyUiContext(&c);
        return -1;
    }
    c.stringInstance = ResourceModule();
    info->UserData = reinterpret_cast<ULONG_PTR>(&c);
    // 0 is the Cancel result and stands until the result reason replaces it.
    info->Result = 0;
    return 1;
}

}  // namespace

LONG DevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam) {
    if (!info) return -1;
    auto* header = reinterpret_cast<DEVICEPROPERTYHEADER*>(info->lParamInit);
    if (!header) return -1;
    // The start reason is the one place where a context is made; the null device settings mean
    // that no caller's record is taken in.
    UiContext* context = info->Reason == PROPSHEETUI_REASON_INIT
                             ? CreateUiContext(header->hPrinter, nullptr)
                             : reinterpret_cast<UiContext*>(info->UserData);
    if (!IsValidUiContext(context)) return -1;
    switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT:
            return Start(info, *context, *header);
        case PROPSHEETUI_REASON_GET_INFO_HEADER:
            // ShowPrinterProperties leaves the header's name null, so its sheet takes the title
            // from the context.
            return FillSheetHeader(
                lParam, header->pszPrinterName ? header->pszPrinterName : context->printerName);
        case PROPSHEETUI_REASON_DESTROY:
            return DestroySheetContext(info, context);
        case PROPSHEETUI_REASON_SET_RESULT: {
            const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
            if (!result) return -1;
            info->Result = static_cast<ULONG_PTR>(result->Result);
            return 1;
        }
    }
    return -1;
}

BOOL ShowPrinterProperties(HWND owner, HANDLE printer) {
    DEVICEPROPERTYHEADER header{};
    header.cbSize = sizeof header;
    header.hPrinter = printer;
    // The flag travels in the header to Start, which turns it into `editable` = 0.
    if (!SetPrinterDword(printer, u"Permission", 1)) header.Flags |= DPS_NOPERMISSION;
    // The printer sheet saves nothing, so its result says nothing: the call succeeds
    // when the sheet could be shown.
    DWORD result = 1;
    return RunCommonPropertySheet(owner, DevicePropertySheets, reinterpret_cast<LPARAM>(&header),
                                  &result) >= 0
               ? TRUE
               : FALSE;
}

}  // namespace sheets
