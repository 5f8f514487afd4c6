/*
 * Borrows the system's property-sheet component for the length of one call.
 */
#include "sheets/sheet/run_sheet.h"

#include "platform/modules.h"

namespace sheets {

LONG RunCommonPropertySheet(HWND owner, PFNPROPSHEETUI sheetFunction, LPARAM lParam,
                            DWORD* result) {
    HMODULE library = LoadLibraryW(u"compstui.dll");
    if (!library) return -1;
    auto run = reinterpret_cast<PFNCOMMONPROPERTYSHEETUIW>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "CommonPropertySheetUIW")));
    const LONG outcome = run ? run(owner, sheetFunction, lParam, result) : -1;
    // The sheet is modal, so it has closed by now and no longer needs the library.
    FreeLibrary(library);
    return outcome;
}

}  // namespace sheets
