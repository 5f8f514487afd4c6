#include "entry/print_check.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "config/locale_family.h"
#include "config/printer_data.h"
#include "config/printer_settings.h"
#include "config/printer_values.h"
#include "config/spooler_info.h"
#include "config/tray_form_store.h"
#include "config/tray_form_table.h"
#include "core/shared_description.h"
#include "description/queries.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/paper_info.h"
#include "settings/sync_feature_options.h"

using namespace basics;
using namespace description;
using namespace settings;
using namespace config;
using namespace core;

namespace entry {

namespace {

using namespace description;

constexpr SHORT kSourceManual = 4;
constexpr SHORT kSourceEnvManual = 6;
constexpr SHORT kSourceForm = 15;

std::u16string NumberText(const char* format, long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

BOOL Refuse(DEVQUERYPRINT_INFO& query, UINT message, const WCHAR* form = nullptr) {
    FormatMessageText(ResourceModule(), query.pszErrorStr, query.cchErrorStr, &query.cchNeeded,
                      u"%!", {static_cast<long>(message), form, u""});
    return FALSE;
}

// The message for a form in no tray, formatted with the form and an empty tray name.
BOOL RefuseForm(DEVQUERYPRINT_INFO& query, const WCHAR* form) {
    const std::u16string format = LoadResourceText(ids::IDS_CHECK_FORM_NOT_IN_TRAY);
    FormatMessageText(ResourceModule(), query.pszErrorStr, query.cchErrorStr, &query.cchNeeded,
                      format.c_str(), {form, u""});
    return FALSE;
}

bool FormInSomeTray(HANDLE printer, const WCHAR* form) {
    auto table = ReadTrayFormTable(printer);
    if (!table) return true;
    const WCHAR* entry = table->entries();
    for (;;) {
        const WCHAR* slot = nullptr;
        const WCHAR* name = nullptr;
        const WCHAR* printerForm = nullptr;
        WORD flag = 0;
        const WCHAR* next = NextTrayFormEntry(entry, &slot, &name, &printerForm, &flag);
        if (next == entry) return false;
        if (name && ppdui::WideView(name) == ppdui::WideView(form)) return true;
        entry = next;
    }
}

// The paper check; writes its own message and returns false when the job fails it.
bool PaperPrintable(DEVQUERYPRINT_INFO& query, DriverDevmode& s, const PackedDescription* d,
                    const DescriptionFacts& facts) {
    PaperForm form{};
    switch (PaperInfoFromSettings(s, facts, form)) {
        case PaperKind::kUserDefined:
            Refuse(query, ids::IDS_CHECK_USER_PAPER);
            return false;
        case PaperKind::kNone:
            Refuse(query, ids::IDS_CHECK_UNKNOWN_PAPER);
            return false;
        case PaperKind::kPrinterForm:
            break;
    }
    const WCHAR* name = form.name;
    if (s.dm.dmFields & DM_DEFAULTSOURCE) {
        const SHORT source = s.dm.dmDefaultSource;
        if (source == kSourceManual || source == kSourceEnvManual) {
            char narrow[64] = {};
            WideToAnsi(narrow, name, sizeof narrow);
            if (FindOptionByNameOrTranslation(d, Slot(d, kPageSize), narrow, nullptr)) return true;
            Refuse(query, ids::IDS_CHECK_MANUAL_FEED_PAPER);
            return false;
        }
        if (source != kSourceForm) {
            auto info = GetPrinterInfo2(query.hPrinter);
            if (!info || !info->pDevMode) return true;
            if (info->pDevMode->dmPaperSize == s.dm.dmPaperSize) return true;
            RefuseForm(query, name);
            return false;
        }
    }
    if (FormInSomeTray(query.hPrinter, name)) return true;
    RefuseForm(query, name);
    return false;
}

// 0 when every document selection is allowed with the others and the installed
// options, else the constraint message.
UINT ConstraintCheck(HANDLE printer, DriverDevmode& s, const PackedDescription* d,
                     const DescriptionFacts& facts) {
    if (!ReadPrinterBlock(printer, PrinterBlock::PrinterData)) return 0;
    const PrinterData data = LoadPrinterData(printer, facts);
    SyncFeatureOptions(s, s.dm.dmFields, *d);
    const std::uint32_t count =
        std::min<std::uint32_t>(s.priv.featureCount, sizeof s.priv.featureOptions);
    for (std::uint32_t i = 0; i < count && i < d->documentFeatureCount; ++i) {
        const std::uint8_t option = s.priv.featureOptions[i];
        if (option == 0xFF) continue;
        if (ConstraintConflict(d, data.optionSelections, s.priv.featureOptions, i, option))
            return ids::IDS_CHECK_CONSTRAINT;
    }
    return 0;
}

}  // namespace

int FormatMessageText(HINSTANCE module, WCHAR* buffer, DWORD capacity, DWORD* needed,
                      const WCHAR* format, std::initializer_list<MessageArgument> arguments) {
    std::u16string out;
    auto next = arguments.begin();
    auto take = [&]() -> MessageArgument {
        return next != arguments.end() ? *next++ : MessageArgument(0L);
    };
    for (const WCHAR* p = format; p && *p; ++p) {
        if (*p != u'%' || !p[1]) {
            out.push_back(*p);
            continue;
        }
        const WCHAR kind = *++p;
        switch (kind) {
            case u'!': {
                WCHAR text[257] = {};
                const int n =
                    module ? LoadStringW(module, static_cast<UINT>(take().number), text, 257) : 0;
                out.append(text, n > 0 ? static_cast<std::size_t>(n) : 0);
                break;
            }
            case u's': {
                const WCHAR* text = take().text;
                out += ppdui::WideView(text);  // a missing text is left blank
                break;
            }
            case u'c':
                out.push_back(static_cast<WCHAR>(take().number));
                break;
            case u'd':
                out += NumberText("%ld", take().number);
                break;
            case u'u':
                out += NumberText("%lu", take().number);
                break;
            case u'x':
                out += NumberText("%lx", take().number);
                break;
            case u'X':
                out += NumberText("%lX", take().number);
                break;
            default:
                out.push_back(kind);
                break;
        }
    }
    if (needed) *needed = static_cast<DWORD>(out.size() + 1);
    if (!buffer || capacity == 0) return 0;
    const std::size_t stored = std::min<std::size_t>(out.size(), capacity - 1);
    out.copy(buffer, stored);
    buffer[stored] = 0;
    return static_cast<int>(stored);
}

BOOL QueryPrint(DEVQUERYPRINT_INFO& query) {
    if (!query.pDevMode) return TRUE;
    const HeldDescription held(query.hPrinter, 1);
    PackedDescription* d = held.get();
    std::unique_ptr<DriverDevmode> s(new (std::nothrow) DriverDevmode());
    if (!s) return Refuse(query, ids::IDS_CHECK_NO_MEMORY);
    if (!d) return Refuse(query, ids::IDS_CHECK_NO_DESCRIPTION);
    const DescriptionFacts* kept = DescriptionFactsOf(*d);
    if (!kept) return Refuse(query, ids::IDS_CHECK_NO_MEMORY);
    const DescriptionFacts& facts = *kept;
    const bool ownProcessor = UsesOwnProcessor(query.hPrinter);
    BuildDefaultSettings(*s, u"", facts, UserLocaleIsMetric(), ownProcessor);
    if (!MergeSettings(*s, query.pDevMode, facts, ownProcessor))
        return Refuse(query, ids::IDS_CHECK_CANNOT_BUILD);
    if (!PaperPrintable(query, *s, d, facts)) return FALSE;
    UINT code = ConstraintCheck(query.hPrinter, *s, d, facts);
    if (!FindResolution(d, static_cast<std::uint32_t>(s->dm.dmPrintQuality)) &&
        DefaultResolution(d) != static_cast<std::uint32_t>(s->dm.dmPrintQuality))
        code = ids::IDS_CHECK_BAD_RESOLUTION;
    if (code) return Refuse(query, code);
    return TRUE;
}

}  // namespace entry
