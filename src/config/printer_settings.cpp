/*
 * Supplies the settings rules with what they need to know about a printer: whether it uses the
 * driver's own print processor, the resource texts and the active application. The overloads
 * taking a printer handle query the spooler for the processor and forward to those taking a flag,
 * which call the underlying rules. A caller doing both steps can ask once and pass the flag.
 */
#include "config/printer_settings.h"

#include <string>

#include "basics/resource_texts.h"
#include "config/spooler_info.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/default_settings.h"
#include "settings/merge_settings.h"

using namespace basics;
using namespace settings;

namespace config {

bool IsOwnProcessorName(std::u16string_view name) {
    return ppdui::EqualsNoCase(name, kProcessorName);
}

bool UsesOwnProcessor(HANDLE printer) {
    auto info = GetPrinterInfo2(printer);
    // A failed spooler query or a missing processor name counts as not the driver's own.
    return info && info->pPrintProcessor &&
           IsOwnProcessorName(ppdui::WideView(info->pPrintProcessor));
}

void BuildDefaultSettings(DriverDevmode& settings, std::u16string_view deviceName,
                          const DescriptionFacts& description, bool metric, HANDLE printer) {
    BuildDefaultSettings(settings, deviceName, description, metric, UsesOwnProcessor(printer));
}

int MergeSettings(DriverDevmode& current, const DEVMODEW* incoming,
                  const DescriptionFacts& description, HANDLE printer) {
    return MergeSettings(current, incoming, description, UsesOwnProcessor(printer));
}

void BuildDefaultSettings(DriverDevmode& settings, std::u16string_view deviceName,
                          const DescriptionFacts& description, bool metric, bool ownProcessor) {
    const std::u16string face = LoadResourceText(ids::IDS_STAMP_FACE);
    const std::u16string language = LoadResourceText(ids::IDS_LANGUAGE_NUMBER);
    BuildDefaultSettingsFrom(settings, deviceName, description, metric, ownProcessor,
                             DefaultTexts{face, language});
}

int MergeSettings(DriverDevmode& current, const DEVMODEW* incoming,
                  const DescriptionFacts& description, bool ownProcessor) {
    // The active application is looked up afresh on each merge, so the same input can give
    // different results.
    return MergeSettingsFrom(current, incoming, description, ownProcessor, FindActiveApplication());
}

}  // namespace config
