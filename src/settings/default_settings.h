// The default job settings of a printer.
#pragma once

#include <string_view>

#include "settings/description_facts.h"
#include "settings/driver_devmode.h"

namespace settings {

// Texts of the resource module the defaults take when present.
struct DefaultTexts {
    std::u16string_view dateTimeFace;  // string 65280; empty when absent
    std::u16string_view languageCode;  // string 391; empty when absent
};

// Fills all 2472 bytes of settings with the defaults.
void BuildDefaultSettingsFrom(DriverDevmode& settings, std::u16string_view deviceName,
                              const DescriptionFacts& description, bool metric, bool ownProcessor,
                              const DefaultTexts& texts);

// The ticket's defaults, also used to reset it.
void DefaultJobTicket(JobTicket& ticket, WORD printerCaps, WORD installedOptions);

}  // namespace settings
