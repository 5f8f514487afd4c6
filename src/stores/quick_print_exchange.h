// The exchange of Quick Print Setup preferences with its companion program through
// "rozizado.ini": the parts a printer context needs.
#pragma once

#include <string>

#include "settings/driver_devmode.h"

namespace stores {

// What the exchange needs to know about the printer.
struct QuickPrintPrinter {
    std::u16string name;
    std::u16string printProcessor;
    std::u16string dataFile;  // the PPD; the model INI sits beside it
};

// Bits of the item mask for a "Set" list of item numbers.
DWORD ParseItemMask(std::u16string_view list);

// Whether a paper source code can be fed on the printer (model family and options).
bool QuickPrintSourceAvailable(int code, const settings::PrivateDevmode& p);

// dmDuplex derived from the duplex flags, orientation and pages per sheet.
SHORT DeriveDuplexMode(WORD duplexFlags, SHORT orientation, SHORT pagesPerSheet);

// Keeps the printer's section current (printer name, model file, language, print
// processor marks).
void QuickPrintSectionUpkeep(const QuickPrintPrinter& printer);

// Starts, re-notifies or closes the companion as the feature state asks.
void QuickPrintCompanionRule(bool quickPrintSetup);

// Imports the preferences into the settings when the feature is on.
void ImportQuickPrintSetup(settings::DriverDevmode& settings, const QuickPrintPrinter& printer);

// The model INI beside the data file (its extension replaced by "INI").
std::u16string ModelIniPath(const std::u16string& dataFile);

}  // namespace stores
