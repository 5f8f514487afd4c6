/*
 * Runs the document sheet from request to result. A prompting call packs its arguments into a
 * header and hands it to the common component, which calls back with a reason each time; a call
 * without a prompt goes through the same callback with a null `info` and ends in the plain
 * settings entry point. The start reason creates the context from the caller's input record,
 * inserts the pages and brings the settings into line. The context then lives in `UserData` until
 * the destroy reason, so the result reason can still save from it.
 */
#include "sheets/sheet/document_sheet.h"

#include <string>

#include "basics/heap_text.h"
#include "basics/resource_texts.h"
#include "config/printer_values.h"
#include "entry/settings_entry_points.h"
#include "events/status_monitor.h"
#include "platform/files.h"
#include "resource_ids.h"
#include "settings/sync_feature_options.h"
#include "sheets/common/choice_lists.h"
#include "sheets/common/page_frame.h"
#include "sheets/sheet/document_pages.h"
#include "sheets/sheet/run_sheet.h"
#include "sheets/sheet/sheet_header.h"

using namespace basics;
using namespace config;
using namespace core;
using namespace entry;
using namespace events;
using namespace settings;

namespace sheets {
namespace {

constexpr int kTitleChars = 64;

struct PageKind {
    UINT title;
    WORD dialog;
    DLGPROC procedure;
};

// A row's position is also the page's index in `pageHandles`. With fewer rows than kDocumentPages
// the rest would be zero-filled and leave pages without a procedure.
constexpr PageKind kPages[kDocumentPages] = {
    {ids::IDS_TAB_BASIC, ids::IDD_BASIC_PAGE, BasicPageProc},
    {ids::IDS_TAB_ADVANCED, ids::IDD_ADVANCED_PAGE, AdvancedPageProc},
    {ids::IDS_TAB_ACCESSORIES, ids::IDD_ACCESSORIES_PAGE, AccessoriesPageProc},
    {ids::IDS_TAB_SUPPORT, ids::IDD_SUPPORT_PAGE, SupportPageProc},
};

bool FileExists(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Empty when the call fails (0) or the path does not fit, in which case the returned count is the
// size needed and not a text length.
std::u16string SystemFolder() {
    WCHAR folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    return n && n < MAX_PATH ? std::u16string(folder, n) : std::u16string();
}

// A value that cannot be read gives 1, so a printer lacking the entry behaves as if 1 were stored.
// A stored value keeps just its low 16 bits.
WORD SwitchValue(HANDLE printer, const WCHAR* name) {
    DWORD value = 0;
    return ReadPrinterDword(printer, name, value) ? static_cast<WORD>(value) : 1;
}

// Inserts one page; its handle, 0 on failure.
LONG_PTR InsertPage(UiContext& c, int index) {
    const PageKind& kind = kPages[index];
    const std::u16string title = LoadResourceText(kind.title).substr(0, kTitleChars);
    // The page structure holds a mere pointer to the title, so the text is copied to the context's
    // heap; the local string ends with this function.
    WCHAR* heapTitle = CopyWideToHeap(title.c_str(), c.heap);
    if (!heapTitle) return 0;
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | PSP_HASHELP;
    page.hInstance = ResourceModule();
    page.pszTemplate = MAKEINTRESOURCEW(kind.dialog);
    page.pszTitle = heapTitle;
    page.pfnDlgProc = kind.procedure;
    page.lParam = reinterpret_cast<LPARAM>(&c);
    INSERTPSUIPAGE_INFO insert{sizeof insert,
                               PSUIPAGEINSERT_PROPSHEETPAGE,
                               INSPSUIPAGE_MODE_INDEX,
                               reinterpret_cast<ULONG_PTR>(&page),
                               0,
                               0};
    return c.sheetCallback(c.sheetHandle, CPSFUNC_INSERT_PSUIPAGEW, index,
                           reinterpret_cast<LPARAM>(&insert));
}

LONG Start(PPROPSHEETUI_INFO info, UiContext& c, const DOCUMENTPROPERTYHEADER& header) {
    c.sheetCallback = info->pfnComPropSheet;
    c.sheetHandle = info->hComPropSheet;
    c.editable = (header.fMode & DM_NOPERMISSION) ? 0 : 1;
    c.userDefault = (header.fMode & DM_USER_DEFAULT) ? 1 : 0;
    const std::u16string monitorFolder = MonitorFolder();
    c.monitorInstalled =
        !monitorFolder.empty() && FileExists(monitorFolder + u"\\" + kMonitorProgram);
    c.detectorInstalled = FileExists(SystemFolder() + u"\\REZUREZA.EXE");
    c.supportSwitch = SwitchValue(c.printer, u"CSC");
    c.webUpdate = SwitchValue(c.printer, u"WU");

    // InsertPage calls through this pointer without testing it, so the check must come before the
    // loop.
    if (!c.sheetCallback) {
        DestroyUiContext(&c);
        return -1;
    }
    for (int i = 0; i < kDocumentPages; ++i) {
        c.pageHandles[i] = InsertPage(c, i);
        // One failed page gives up the whole sheet. `UserData` is still unset, so the context is
        // freed here and not by the destroy reason.
        if (!c.pageHandles[i]) {
            DestroyUiContext(&c);
            return -1;
        }
    }
    PrepareChoiceLists(c);
    // The private scale is taken from the public one, and without the driver's own print processor
    // the layout mode becomes 1. Both are set before SyncFeatureOptions, so that it works on the
    // adjusted settings.
    c.settings.priv.scalePercent = static_cast<WORD>(c.settings.dm.dmScale);
    if (!c.ownProcessor) c.settings.priv.ticket.layoutMode = 1;
    SyncFeatureOptions(c.settings, c.settings.dm.dmFields, *c.description);

    c.stringInstance = ResourceModule();
    info->Result = 0;
    info->UserData = reinterpret_cast<ULONG_PTR>(&c);
    return 1;
}

}  // namespace

LONG DocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam) {
    // Without `info`, lParam is the request header itself; with it, lParam belongs to the reason
    // and the header comes from `lParamInit`.
    if (!info) {
        auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(lParam);
        if (!header) return -1;
        return DocumentProperties(nullptr, header->hPrinter, header->pszPrinterName, header->pdmOut,
                                  header->pdmIn, header->fMode);
    }
    auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit);
    UiContext* context = nullptr;
    if (info->Reason == PROPSHEETUI_REASON_INIT) {
        if (!header) return -1;
        context = CreateUiContext(header->hPrinter, header->pdmIn);
    } else {
        context = reinterpret_cast<UiContext*>(info->UserData);
    }
    if (!IsValidUiContext(context)) return -1;

    switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT:
            return Start(info, *context, *header);
        case PROPSHEETUI_REASON_GET_INFO_HEADER:
            return FillSheetHeader(lParam, header ? header->pszPrinterName : nullptr);
        case PROPSHEETUI_REASON_DESTROY:
            return DestroySheetContext(info, context);
        case PROPSHEETUI_REASON_SET_RESULT: {
            const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
            if (!result) return -1;
            // DM_PROMPT alone shows the sheet but saves nothing, even after OK; DM_PROMPT |
            // DM_COPY does save. The result is passed on either way.
            if (result->Result == CPSUI_OK && header && (header->fMode & (DM_UPDATE | DM_COPY)))
                ApplyDocumentResult(*context, *header);
            info->Result = static_cast<ULONG_PTR>(result->Result);
            return 1;
        }
    }
    return -1;
}

LONG PromptDocumentProperties(HWND owner, HANDLE printer, WCHAR* deviceName, DEVMODEW* output,
                              DEVMODEW* input, DWORD mode) {
    DOCUMENTPROPERTYHEADER header{};
    header.cbSize = sizeof header;
    header.hPrinter = printer;
    header.pszPrinterName = deviceName;
    header.pdmIn = input;
    header.pdmOut = output;
    header.cbOut = 0;
    header.fMode = mode;
    if (!(mode & DM_PROMPT))
        return DocumentPropertySheets(nullptr, reinterpret_cast<LPARAM>(&header));
    // A component that cannot be reached yields -1; the result then stays -1 too.
    DWORD result = static_cast<DWORD>(-1);
    // The header may live on this stack frame because the call returns after the sheet has closed.
    // `result` receives what the callback left in `info->Result`.
    if (RunCommonPropertySheet(owner, DocumentPropertySheets, reinterpret_cast<LPARAM>(&header),
                               &result) < 0)
        return -1;
    return static_cast<LONG>(result);
}

}  // namespace sheets
