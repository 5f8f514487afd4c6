/*
 * Builds and tears down the working state for one printer's settings: a private heap that holds
 * the context itself, a held shared description with its facts, the merged settings and the
 * printer data. Creation runs in a fixed order, since defaults need the facts and the printer
 * record, and stored values are then laid over the defaults. If the description, the facts, the
 * printer record or a name copy is missing, everything taken so far is given back and the result
 * is null. Destruction accepts only a context whose two self pointers match.
 */
#include "core/ui_context.h"

#include <cstring>
#include <new>
#include <string>

#include "basics/heap_text.h"
#include "config/accessory_values.h"
#include "config/forms.h"
#include "config/locale_family.h"
#include "config/printer_data.h"
#include "config/printer_settings.h"
#include "config/profile_text.h"
#include "config/spooler_info.h"
#include "core/shared_description.h"
#include "platform/text.h"
#include "settings/paper_info.h"
#include "settings/settings_copy.h"
#include "settings/settings_text.h"
#include "stores/mailbox_settings.h"
#include "stores/quick_print_exchange.h"
#include "stores/watermark_store.h"

using namespace basics;
using namespace settings;
using namespace config;
using namespace stores;

namespace core {

namespace {

constexpr SIZE_T kInitialHeap = 8192;

std::u16string Text(const WCHAR* text) {
    return text ? std::u16string(text) : std::u16string();
}

// Compares the whole name, so "file:" matches but "FILE:1" does not.
bool PrintsToFile(const WCHAR* port) {
    const std::u16string_view name = ppdui::WideView(port);
    return ppdui::EqualsNoCase(name, u"FILE:") || ppdui::EqualsNoCase(name, u"FILE");
}

// Switches off what needs the driver's own print processor.
void WithoutOwnProcessor(JobTicket& t) {
    SetSpoolerProgram(t, false);
    t.layoutMode = 0;
    // Clears just the duplex bit and leaves the other flags; the cast brings the int-wide
    // complement back to a WORD.
    t.duplexFlagsCopy &= static_cast<WORD>(~kDuplexOn);
    t.needsSpooler = 0;
}

// For a context that is only partly built. The description pointer is still null if acquiring it
// failed, and it must be read before the heap goes, because the context lives in that heap.
void Abandon(UiContext* context) {
    if (context->description) {
        ReleaseDescription(context->description);
    }
    HeapDestroy(context->heap);
}

}  // namespace

// Prefers the driver's own non-empty help file and falls back to pscript.hlp in the driver
// directory. The copy lives in the given heap and goes with it.
WCHAR* HelpFilePath(HANDLE printer, HANDLE heap) {
    if (auto info = GetDriverInfo3(printer); info && info->pHelpFile && info->pHelpFile[0]) {
        return CopyWideToHeap(info->pHelpFile, heap);
    }
    const std::u16string path = DriverDirectory() + u"\\pscript.hlp";
    return CopyWideToHeap(path.c_str(), heap);
}

// Both fields must hold the context's own address, so a byte copy at another address fails the
// test.
bool IsValidUiContext(const UiContext* context) {
    return context && context->self == context && context->selfCheck == context;
}

UiContext* CreateUiContext(HANDLE printer, const DEVMODEW* callerSettings) {
    // A maximum size of 0 lets the heap grow beyond its initial 8192 bytes.
    HANDLE heap = HeapCreate(0, kInitialHeap, 0);
    if (!heap) {
        return nullptr;
    }
    // No constructor runs on this block: the zeroed bytes are the starting state, and the cleanup
    // relies on them for null pointers.
    auto* context = static_cast<UiContext*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, kUiContextSize));
    if (!context) {
        HeapDestroy(heap);
        return nullptr;
    }
    context->self = context;
    context->selfCheck = context;
    context->printer = printer;
    context->heap = heap;

    context->description = AcquireDescription(printer, 1);
    if (!context->description) {
        Abandon(context);
        return nullptr;
    }
    // The facts live inside the description block, so they stay valid only until it is released.
    context->facts = DescriptionFactsOf(*context->description);
    auto info = GetPrinterInfo2(printer);
    if (!context->facts || !info) {
        Abandon(context);
        return nullptr;
    }
    const DescriptionFacts& facts = *context->facts;
    // Copied because the printer record is dropped further down.
    context->driverName = CopyWideToHeap(info->pDriverName, heap);
    context->printerName = CopyWideToHeap(info->pPrinterName, heap);
    SetWideField(context->portName, ppdui::WideView(info->pPortName));
    if (!context->driverName || !context->printerName) {
        Abandon(context);
        return nullptr;
    }
    context->helpFile = HelpFilePath(printer, heap);
    // The printer record read above answers the print-processor question for the
    // settings too.
    const bool usesOwnProcessor =
        info->pPrintProcessor && IsOwnProcessorName(ppdui::WideView(info->pPrintProcessor));
    // A file port turns this off even with the driver's own processor, while the settings below
    // still get usesOwnProcessor without the port check.
    context->ownProcessor = usesOwnProcessor && !PrintsToFile(info->pPortName) ? 1 : 0;

    DriverDevmode& settings = context->settings;
    BuildDefaultSettings(settings, ppdui::WideView(context->driverName), facts,
                         UserLocaleIsMetric(), usesOwnProcessor);
    // The stored settings go in first and the caller's after them. Without a stored record of this
    // driver neither is merged.
    if (info->pDevMode && IsDriverSettings(info->pDevMode)) {
        MergeSettings(settings, info->pDevMode, facts, usesOwnProcessor);
        MergeSettings(settings, callerSettings, facts, usesOwnProcessor);
    }

    ReadAccessoryValues(printer, settings.priv);
    auto driver = GetDriverInfo2(printer);
    ImportQuickPrintSetup(settings,
                          QuickPrintPrinter{Text(info->pPrinterName), Text(info->pPrintProcessor),
                                            driver ? Text(driver->pDataFile) : u""});
    AdjustSettings(settings);

    // Done after the imports and AdjustSettings, so nothing they put in the ticket can switch
    // these features back on.
    if (!context->ownProcessor) {
        WithoutOwnProcessor(settings.priv.ticket);
    } else if (settings.priv.ticket.watermark.flags & kWatermarkOn) {
        PrepareWatermarkBitmap(
            WatermarkTarget{printer, context->printerName, heap, settings, context->watermark});
    }

    // Server "\\srv" and port "LPT1:" give "\\srv\LPT1:".
    std::u16string port = Text(info->pPortName);
    if (info->pServerName && info->pServerName[0]) {
        port = Text(info->pServerName) + u"\\" + port;
    }
    ReadMailboxSettings(port, settings.priv, Text(info->pPrinterName));

    // Frees the printer record; later steps must not use its strings.
    info = {};
    PaperForm form;
    PaperInfoFromSettings(settings, facts, form);
    InstallForms(printer, facts);
    SyncUserAndComputerName(printer);

    PrinterData loaded = LoadPrinterData(printer, facts);
    loaded.languageIndex = 0;
    // Copies no more than either record holds; the rest stays zero from the allocation. Version
    // and size are stamped afterwards because the copy overwrites them.
    std::memcpy(&context->printerData, &loaded,
                std::min<std::size_t>(loaded.size, sizeof context->printerData));
    context->printerData.version = kPrinterDataVersion;
    context->printerData.size = kPrinterDataSize;
    return context;
}

void DestroyUiContext(UiContext* context) {
    if (!IsValidUiContext(context)) {
        return;
    }
    // These blocks are global memory outside the private heap, so destroying the heap would not
    // free them.
    for (HGLOBAL& slot : context->lists) {
        if (slot) {
            GlobalUnlock(slot);
            GlobalFree(slot);
            slot = nullptr;
        }
    }
    ReleaseDescription(context->description);
    context->self = nullptr;
    context->selfCheck = nullptr;
    // Comes last, since the context and its strings are in this heap.
    HeapDestroy(context->heap);
}

}  // namespace core
