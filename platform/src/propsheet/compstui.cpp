// The common property-sheet component ("compstui.dll"): CommonPropertySheetUIW drives
// the caller's sheet function through the reasons init, information header, result
// and destroy, and offers it the component's functions (insert a page, set the
// result, ...) through pfnComPropSheet.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "internal/last_error.h"
#include "platform/builtin_libraries.h"
#include "platform/error.h"
#include "platform/propsheet.h"
#include "platform/text.h"

namespace platform::propsheet {
namespace {

struct ComSheet {
    PFNPROPSHEETUI function = nullptr;
    PROPSHEETUI_INFO info{};
    std::vector<HPROPSHEETPAGE> pages;
};

LONG CallSheet(ComSheet& sheet, WORD reason, LPARAM lParam) {
    sheet.info.Reason = reason;
    return sheet.function(&sheet.info, lParam);
}

LONG_PTR Insert(ComSheet& sheet, std::size_t index, HPROPSHEETPAGE page) {
    if (!page) return 0;
    index = std::min(index, sheet.pages.size());
    sheet.pages.insert(sheet.pages.begin() + static_cast<long>(index), page);
    return reinterpret_cast<LONG_PTR>(page);
}

LONG_PTR CALLBACK ComPropSheet(HANDLE handle, UINT function, LPARAM lParam1, LPARAM lParam2) {
    auto* sheet = static_cast<ComSheet*>(handle);
    if (!sheet) return 0;
    switch (function) {
        case CPSFUNC_ADD_HPROPSHEETPAGE:
            return Insert(*sheet, sheet->pages.size(), reinterpret_cast<HPROPSHEETPAGE>(lParam1));
        case CPSFUNC_ADD_PROPSHEETPAGEW:
            return Insert(*sheet, sheet->pages.size(),
                          CreatePropertySheetPageW(reinterpret_cast<LPCPROPSHEETPAGEW>(lParam1)));
        case CPSFUNC_GET_PAGECOUNT:
            return static_cast<LONG_PTR>(sheet->pages.size());
        case CPSFUNC_INSERT_PSUIPAGEW: {
            auto* ins = reinterpret_cast<const INSERTPSUIPAGE_INFO*>(lParam2);
            if (!ins || ins->cbSize < sizeof(WORD) * 2) return 0;
            std::size_t at = sheet->pages.size();
            if (ins->Mode == INSPSUIPAGE_MODE_INDEX)
                at = static_cast<std::size_t>(std::max<LPARAM>(0, lParam1));
            if (ins->Mode == INSPSUIPAGE_MODE_FIRST_CHILD) at = 0;
            if (ins->Type == PSUIPAGEINSERT_PROPSHEETPAGE)
                return Insert(
                    *sheet, at,
                    CreatePropertySheetPageW(reinterpret_cast<LPCPROPSHEETPAGEW>(ins->dwData1)));
            if (ins->Type == PSUIPAGEINSERT_HPROPSHEETPAGE)
                return Insert(*sheet, at, reinterpret_cast<HPROPSHEETPAGE>(ins->dwData1));
            return platform::FailWith(ERROR_NOT_SUPPORTED, 0);
        }
        case CPSFUNC_SET_RESULT: {
            // The result goes to the sheet function at once, as its set-result reason.
            SETRESULT_INFO result{sizeof(SETRESULT_INFO), 0, reinterpret_cast<HANDLE>(lParam1),
                                  lParam2};
            CallSheet(*sheet, PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&result));
            return 1;
        }
    }
    return platform::FailWith(ERROR_NOT_SUPPORTED, 0);
}

}  // namespace
}  // namespace platform::propsheet

using namespace platform::propsheet;

extern "C" LONG CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI function, LPARAM lParam,
                                       LPDWORD result) {
    if (!function) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, ERR_CPSUI_GETLASTERROR);
    }
    auto sheet = std::make_unique<ComSheet>();
    sheet->function = function;
    sheet->info.cbSize = sizeof(PROPSHEETUI_INFO);
    sheet->info.Version = PROPSHEETUI_INFO_VERSION;
    sheet->info.hComPropSheet = sheet.get();
    sheet->info.pfnComPropSheet = ComPropSheet;
    sheet->info.lParamInit = lParam;
    auto release = [&] {
        for (HPROPSHEETPAGE p : sheet->pages)
            DestroyPropertySheetPage(p);
        sheet->pages.clear();
    };
    if (CallSheet(*sheet, PROPSHEETUI_REASON_INIT, lParam) <= 0) {
        CallSheet(*sheet, PROPSHEETUI_REASON_DESTROY, 0);
        release();
        return ERR_CPSUI_GETLASTERROR;
    }
    PROPSHEETUI_INFO_HEADER header{};
    header.cbSize = sizeof header;
    header.hWndParent = owner;
    CallSheet(*sheet, PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header));
    LONG outcome = CPSUI_CANCEL;
    if (!sheet->pages.empty()) {
        std::u16string title = header.pTitle ? std::u16string(ppdui::WideView(header.pTitle)) : u"";
        PROPSHEETHEADERW psh{};
        psh.dwSize = sizeof psh;
        psh.dwFlags = ((header.Flags & PSUIHDRF_NOAPPLYNOW) ? PSH_NOAPPLYNOW : 0) |
                      ((header.Flags & PSUIHDRF_PROPTITLE) ? PSH_PROPTITLE : 0);
        psh.hwndParent = header.hWndParent ? header.hWndParent : owner;
        psh.hInstance = header.hInst;
        psh.pszCaption = title.c_str();
        psh.nPages = static_cast<UINT>(sheet->pages.size());
        psh.phpage = sheet->pages.data();
        INT_PTR r = PropertySheetW(&psh);
        outcome = r > 0 ? CPSUI_OK : CPSUI_CANCEL;
    }
    CallSheet(*sheet, PROPSHEETUI_REASON_DESTROY, outcome == CPSUI_OK);
    if (result) *result = static_cast<DWORD>(sheet->info.Result);
    release();
    return outcome;
}

namespace {
const ppdui::RegisterBuiltinExport kExport{u"compstui.dll", "CommonPropertySheetUIW",
                                           reinterpret_cast<void*>(&CommonPropertySheetUIW)};
}
