// The document and printer sheets through the installed module's exports, driven by
// a stand-in for the common component that records what the module asks of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ui_context.h"
#include "installed_printer.h"
#include "platform/modules.h"
#include "platform/printer_driver_ui.h"
#include "platform/propsheet.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "settings/driver_devmode.h"

namespace {

using SheetFn = LONG (*)(PPROPSHEETUI_INFO, LPARAM);
using PropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);

// Calls the driver module's sheet exports the way the system's property sheet component would,
// with Component in that role, and checks the pages, context and saved settings that result. One
// PROPSHEETUI_INFO record travels through a sheet's life: INIT stores the module's context in its
// UserData, and the later reasons find the context there. Tests reach into that context between
// INIT and SET_RESULT to act as the pages would. A successful INIT has to be paired with a
// DESTROY, while a failed one leaves UserData zero. Saving is judged by comparing printer data
// before and after and by a marker in the output record.
template <typename F>
F Entry(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The component as the module sees it: pages inserted are kept, results recorded.
struct Component {
    std::vector<PROPSHEETPAGEW> pages;
    std::vector<std::u16string> titles;
    std::vector<LPARAM> insertedAt;
    std::vector<LRESULT> results;
    // Handles start above zero because a zero return from Call means that the page was refused.
    LONG_PTR nextHandle = 0x100;
    bool refuseInsert = false;

    static LONG_PTR CALLBACK Call(HANDLE handle, UINT function, LPARAM a, LPARAM b) {
        // The handle is the Component that Info placed in hComPropSheet, which is how a static
        // callback reaches its object.
        auto* self = static_cast<Component*>(handle);
        if (function == CPSFUNC_INSERT_PSUIPAGEW) {
            const auto* insert = reinterpret_cast<const INSERTPSUIPAGE_INFO*>(b);
            EXPECT_EQ(insert->cbSize, sizeof(INSERTPSUIPAGE_INFO));
            EXPECT_EQ(insert->Type, PSUIPAGEINSERT_PROPSHEETPAGE);
            EXPECT_EQ(insert->Mode, INSPSUIPAGE_MODE_INDEX);
            // A refusal leaves no trace in the lists, so they hold accepted pages only.
            if (self->refuseInsert) return 0;
            const auto* page = reinterpret_cast<const PROPSHEETPAGEW*>(insert->dwData1);
            self->pages.push_back(*page);
            // The saved page copies just the title pointer, so the text is taken now. A page
            // without a title is recorded as an empty string, which keeps both lists the same
            // length.
            self->titles.push_back(page->pszTitle ? std::u16string(page->pszTitle) : u"");
            self->insertedAt.push_back(a);
            // Pages get 0x100, 0x101 and so on, so the fourth one inserted is 0x103.
            return self->nextHandle++;
        }
        if (function == CPSFUNC_SET_RESULT) {
            self->results.push_back(b);
            return 1;
        }
        // Any other request is answered with zero, as not carried out.
        return 0;
    }
};

class SheetEntryPoints : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        InstalledPrinterTest::SetUp();
        // The base class has to install the printer first, since the module loaded here is the
        // installed one.
        module_ = LoadDriverModule();
        ASSERT_NE(module_, nullptr);
        documentSheets = Entry<SheetFn>(module_, "DrvDocumentPropertySheets");
        deviceSheets = Entry<SheetFn>(module_, "DrvDevicePropertySheets");
        properties = Entry<PropertiesFn>(module_, "DrvDocumentProperties");
        ASSERT_TRUE(documentSheets && deviceSheets && properties);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the module may be
        // null here. It is released before the base class cleans up, the reverse of the order in
        // SetUp.
        if (module_) FreeLibrary(module_);
        InstalledPrinterTest::TearDown();
    }

    // A sheet information record as the component makes it.
    PROPSHEETUI_INFO Info(LPARAM header) {
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.Version = PROPSHEETUI_INFO_VERSION;
        info.hComPropSheet = &component;
        info.pfnComPropSheet = Component::Call;
        // Only the header's address is kept, so the header must outlive the INIT call. Zero stands
        // for a start without a header.
        info.lParamInit = header;
        return info;
    }
    LONG Reason(SheetFn sheet, PROPSHEETUI_INFO& info, WORD reason, LPARAM lParam) {
        // The caller's record is changed in place and must be the same one for every reason of a
        // sheet, because the module keeps its context in UserData.
        info.Reason = reason;
        return sheet(&info, lParam);
    }
    LONG Result(SheetFn sheet, PROPSHEETUI_INFO& info, LRESULT result) {
        // The result record lives on the stack, which is enough because it is needed only during
        // the call.
        SETRESULT_INFO r{sizeof r, 0, nullptr, result};
        return Reason(sheet, info, PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&r));
    }
    DOCUMENTPROPERTYHEADER Header(DEVMODEW* out, DWORD mode) {
        // There is no input record, only the output one, and the mode flags go in last. The name
        // points into the fixture's own string and so stays valid for the whole test.
        return DOCUMENTPROPERTYHEADER{static_cast<WORD>(sizeof(DOCUMENTPROPERTYHEADER)),
                                      0,
                                      printer(),
                                      name.data(),
                                      nullptr,
                                      out,
                                      0,
                                      mode};
    }
    // Every printer data value of the printer.
    std::map<std::u16string, std::vector<BYTE>> PrinterData() {
        std::map<std::u16string, std::vector<BYTE>> values;
        // The loop has no count to go by; it stops at the first index for which the call does not
        // succeed, as happens past the last value.
        for (DWORD i = 0;; ++i) {
            WCHAR value[256];
            BYTE data[4096];
            DWORD nameBytes = 0, type = 0, dataBytes = 0;
            if (EnumPrinterDataW(printer(), i, value, sizeof value, &nameBytes, &type, data,
                                 sizeof data, &dataBytes) != ERROR_SUCCESS)
                break;
            values[value] = std::vector<BYTE>(data, data + dataBytes);
        }
        return values;
    }

    HMODULE module_ = nullptr;
    SheetFn documentSheets = nullptr;
    SheetFn deviceSheets = nullptr;
    PropertiesFn properties = nullptr;
    Component component;
    std::u16string name = u"P";
};

TEST_F(SheetEntryPoints, StartInsertsTheFourPagesAndPreparesTheLists) {
    settings::DriverDevmode out{};
    auto header = Header(&out.dm, DM_IN_PROMPT | DM_OUT_BUFFER | DM_USER_DEFAULT);
    auto info = Info(reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_INIT, 0), 1);
    ASSERT_EQ(component.pages.size(), 4u);
    EXPECT_EQ(component.titles,
              (std::vector<std::u16string>{u"Basic", u"Advanced", u"Accessories", u"Support"}));
    for (std::size_t i = 0; i < 4; ++i) {
        const PROPSHEETPAGEW& page = component.pages[i];
        EXPECT_EQ(page.dwSize, sizeof(PROPSHEETPAGEW));
        EXPECT_EQ(page.dwFlags, static_cast<DWORD>(PSP_USETITLE | PSP_HASHELP));
        // A template given by number is an integer stored in the pointer, so it is compared as
        // one: the pages use 145 to 148 in order.
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(page.pszTemplate), 145 + i);
        EXPECT_NE(page.pfnDlgProc, nullptr);
        // Each page carries the context that UserData holds, so all four work on the same
        // settings.
        EXPECT_EQ(page.lParam, static_cast<LPARAM>(info.UserData));
        EXPECT_EQ(component.insertedAt[i], static_cast<LPARAM>(i));
    }
    EXPECT_EQ(info.Result, 0u);
    auto* context = reinterpret_cast<core::UiContext*>(info.UserData);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->editable, 1u);
    // This follows from DM_USER_DEFAULT in the header's mode.
    EXPECT_EQ(context->userDefault, 1u);
    EXPECT_EQ(context->supportSwitch, 1);  // no "CSC" value
    // Index 3 is the fourth page, whose handle Component handed out as 0x100 + 3.
    EXPECT_EQ(context->pageHandles[3], 0x103);
    // The demo printer's papers, sources and resolutions, the first paper named.
    EXPECT_GT(context->choices.paperCount, 5u);
    EXPECT_GT(context->choices.sourceCount, 0u);
    EXPECT_GT(context->choices.resolutionCount, 0u);
    EXPECT_NE(ppdui::WideView(context->choices.paperNames[0]), u"");
    // The scale is held in both the public and the private part, and the two must agree from the
    // start.
    EXPECT_EQ(context->settings.priv.scalePercent, context->settings.dm.dmScale);

    PROPSHEETUI_INFO_HEADER sheetHeader{};
    ASSERT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_GET_INFO_HEADER,
                     reinterpret_cast<LPARAM>(&sheetHeader)),
              1);
    EXPECT_EQ(sheetHeader.Flags, PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE);
    // The title is the bare printer name; PSUIHDRF_PROPTITLE leaves the word for "Properties" to
    // the component.
    EXPECT_EQ(ppdui::WideView(sheetHeader.pTitle), u"P");
    EXPECT_EQ(sheetHeader.hInst, module_);
    EXPECT_EQ(sheetHeader.IconID, 64062u);
    EXPECT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_DESTROY, 0), 1);
}

TEST_F(SheetEntryPoints, RefusedPageInsertionFailsTheStart) {
    settings::DriverDevmode out{};
    auto header = Header(&out.dm, DM_IN_PROMPT | DM_OUT_BUFFER);
    auto info = Info(reinterpret_cast<LPARAM>(&header));
    component.refuseInsert = true;
    EXPECT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_INIT, 0), -1);
    // With UserData zero there is no context left to release, so no DESTROY follows.
    EXPECT_EQ(info.UserData, 0u);
}

// OK saves only in update or copy mode; Cancel never does.
TEST_F(SheetEntryPoints, ResultSavesOnlyForOkInUpdateOrCopyMode) {
    struct Case {
        DWORD mode;
        LRESULT result;
        bool saves;
    };
    // DM_PROMPT alone asks for the dialog but names no place for the result, so even OK saves
    // nothing. DM_COPY fills the caller's record and DM_UPDATE changes the stored settings; either
    // is enough for OK to save.
    const Case cases[] = {
        {DM_PROMPT, CPSUI_OK, false},
        {DM_PROMPT | DM_COPY, CPSUI_CANCEL, false},
        {DM_PROMPT | DM_COPY, CPSUI_OK, true},
        {DM_PROMPT | DM_UPDATE, CPSUI_OK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        settings::DriverDevmode out{};
        // The marker is no real record size, so finding 220 afterwards proves that the record was
        // written.
        out.dm.dmSize = 0xABCD;
        auto header = Header(&out.dm, c.mode);
        auto info = Info(reinterpret_cast<LPARAM>(&header));
        ASSERT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_INIT, 0), 1);
        auto* context = reinterpret_cast<core::UiContext*>(info.UserData);
        // Taken after INIT, so that only what the result itself writes can make a difference.
        const auto before = PrinterData();
        // Flipping the two lowest bits always changes the value, whatever the printer had, so a
        // save must show in the printer data.
        context->settings.priv.installedOptions ^= 0x0003;  // as the Accessories page would
        EXPECT_EQ(Result(documentSheets, info, c.result), 1);
        // The chosen result is passed on even when nothing was saved.
        EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(c.result));
        const auto after = PrinterData();
        // Comparing with c.saves checks both directions: a save must change the data, and any
        // other case must leave it alone.
        EXPECT_EQ(before != after, c.saves) << "printer data written";
        EXPECT_EQ(out.dm.dmSize == 220, c.saves) << "output record written";
        EXPECT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_DESTROY, 0), 1);
    }
}

// Without the driver's print processor several pages per sheet are never scaled.
TEST_F(SheetEntryPoints, ScaleRuleAtTheResult) {
    struct Case {
        DWORD ownProcessor;
        SHORT pagesPerSheet;
        SHORT scale;
        SHORT saved;
    };
    // Only the first case is corrected: two pages per sheet without the own processor turn 80 into
    // 100. With the processor, or with a single page, 80 is kept.
    const Case cases[] = {{0, 2, 80, 100}, {1, 2, 80, 80}, {0, 1, 80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownProcessor << " " << c.pagesPerSheet);
        settings::DriverDevmode out{};
        auto header = Header(&out.dm, DM_PROMPT | DM_COPY);
        auto info = Info(reinterpret_cast<LPARAM>(&header));
        ASSERT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_INIT, 0), 1);
        auto* context = reinterpret_cast<core::UiContext*>(info.UserData);
        // Set after INIT, which fills the context, and before the result, where the rule is
        // applied.
        context->ownProcessor = c.ownProcessor;
        context->settings.priv.pagesPerSheet = c.pagesPerSheet;
        context->settings.dm.dmScale = c.scale;
        ASSERT_EQ(Result(documentSheets, info, CPSUI_OK), 1);
        EXPECT_EQ(out.dm.dmScale, c.saved);
        Reason(documentSheets, info, PROPSHEETUI_REASON_DESTROY, 0);
    }
}

// A context whose guard was overwritten is refused by every later reason, of both
// sheets.
TEST_F(SheetEntryPoints, OverwrittenContextFailsEveryReason) {
    settings::DriverDevmode out{};
    auto documentHeader = Header(&out.dm, DM_PROMPT | DM_COPY);
    DEVICEPROPERTYHEADER deviceHeader{static_cast<WORD>(sizeof(DEVICEPROPERTYHEADER)), 0, printer(),
                                      name.data()};
    // Each sheet is paired with the header type it expects; both travel as a plain LPARAM, so a
    // mismatch would not be caught by the compiler.
    const std::pair<SheetFn, LPARAM> sheets[] = {
        {documentSheets, reinterpret_cast<LPARAM>(&documentHeader)},
        {deviceSheets, reinterpret_cast<LPARAM>(&deviceHeader)}};
    for (const auto& [sheet, header] : sheets) {
        auto info = Info(header);
        ASSERT_EQ(Reason(sheet, info, PROPSHEETUI_REASON_INIT, 0), 1);
        auto* context = reinterpret_cast<core::UiContext*>(info.UserData);
        // Kept so that the guard can be put back; without it the context could not be released at
        // the end.
        core::UiContext* self = context->self;
        context->self = reinterpret_cast<core::UiContext*>(0x1234);
        PROPSHEETUI_INFO_HEADER sheetHeader{};
        EXPECT_EQ(Reason(sheet, info, PROPSHEETUI_REASON_GET_INFO_HEADER,
                         reinterpret_cast<LPARAM>(&sheetHeader)),
                  -1);
        EXPECT_EQ(Result(sheet, info, CPSUI_OK), -1);
        // The refused DESTROY must leave the context allocated, since the next lines write to it
        // and destroy it properly.
        EXPECT_EQ(Reason(sheet, info, PROPSHEETUI_REASON_DESTROY, 0), -1);
        context->self = self;
        EXPECT_EQ(Reason(sheet, info, PROPSHEETUI_REASON_DESTROY, 0), 1);
    }
    // Without its header a start has nothing to build.
    auto info = Info(0);
    EXPECT_EQ(Reason(documentSheets, info, PROPSHEETUI_REASON_INIT, 0), -1);
    EXPECT_EQ(Reason(deviceSheets, info, PROPSHEETUI_REASON_INIT, 0), -1);
    // A null record is refused with the same -1.
    EXPECT_EQ(deviceSheets(nullptr, 0), -1);
}

TEST_F(SheetEntryPoints, PrinterSheetHasOneInformationPage) {
    // The permission flag in the header decides whether the context is editable: 0 gives 1,
    // DPS_NOPERMISSION gives 0.
    const struct {
        WORD flags;
        DWORD editable;
    } cases[] = {{0, 1}, {DPS_NOPERMISSION, 0}};
    for (const auto& c : cases) {
        // Starts each round with empty lists; otherwise the second round would count two pages.
        component = Component{};
        DEVICEPROPERTYHEADER header{static_cast<WORD>(sizeof(DEVICEPROPERTYHEADER)), c.flags,
                                    printer(), name.data()};
        auto info = Info(reinterpret_cast<LPARAM>(&header));
        ASSERT_EQ(Reason(deviceSheets, info, PROPSHEETUI_REASON_INIT, 0), 1);
        ASSERT_EQ(component.pages.size(), 1u);
        // No flags and no title: without PSP_USETITLE the property sheet takes the tab's text from
        // the dialog template.
        EXPECT_EQ(component.pages[0].dwFlags, 0u);
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(component.pages[0].pszTemplate), 143u);
        EXPECT_EQ(component.pages[0].pszTitle, nullptr);
        EXPECT_EQ(reinterpret_cast<core::UiContext*>(info.UserData)->editable, c.editable);
        // Its result saves nothing.
        const auto before = PrinterData();
        EXPECT_EQ(Result(deviceSheets, info, CPSUI_OK), 1);
        EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(CPSUI_OK));
        EXPECT_EQ(before, PrinterData());
        EXPECT_EQ(Reason(deviceSheets, info, PROPSHEETUI_REASON_DESTROY, 0), 1);
    }
}

TEST_F(SheetEntryPoints, ModeZeroGivesTheSizeAndTouchesNothing) {
    settings::DriverDevmode out{};
    out.dm.dmSize = 0xABCD;
    const auto before = PrinterData();
    // With mode 0 the call only reports the full record size, 220 + 2252 = 2472, even though an
    // output record is supplied.
    EXPECT_EQ(properties(nullptr, printer(), name.data(), &out.dm, nullptr, 0), 2472);
    // The prompt flag without an output record is answered with the size as well.
    EXPECT_EQ(properties(nullptr, printer(), name.data(), nullptr, nullptr, DM_IN_PROMPT), 2472);
    // The marker is still there, so neither call wrote to the record.
    EXPECT_EQ(out.dm.dmSize, 0xABCD);
    EXPECT_EQ(before, PrinterData());
}

}  // namespace
