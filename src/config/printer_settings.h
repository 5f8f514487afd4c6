// The settings rules applied to a printer: its print processor, its description and
// the resource module's texts.
#pragma once

#include <string_view>

#include "settings/adjust_settings.h"
#include "settings/description_facts.h"
#include "settings/driver_devmode.h"

namespace config {

// The driver's own print processor.
inline constexpr char16_t kProcessorName[] = u"KvPrint";

// True for the name of the driver's own print processor (case ignored).
bool IsOwnProcessorName(std::u16string_view name);

// True when the printer's print processor is the driver's own.
bool UsesOwnProcessor(HANDLE printer);

// The default settings of the printer.
void BuildDefaultSettings(settings::DriverDevmode& settings, std::u16string_view deviceName,
                          const settings::DescriptionFacts& description, bool metric,
                          HANDLE printer);

// Merges incoming into current and adjusts for the active application.
int MergeSettings(settings::DriverDevmode& current, const DEVMODEW* incoming,
                  const settings::DescriptionFacts& description, HANDLE printer);

// The same two, for a caller that has asked UsesOwnProcessor once already.
void BuildDefaultSettings(settings::DriverDevmode& settings, std::u16string_view deviceName,
                          const settings::DescriptionFacts& description, bool metric,
                          bool ownProcessor);
int MergeSettings(settings::DriverDevmode& current, const DEVMODEW* incoming,
                  const settings::DescriptionFacts& description, bool ownProcessor);

}  // namespace config
