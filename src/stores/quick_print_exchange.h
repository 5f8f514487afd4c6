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

// Keeps the printer's section current (printer name, model file, language, print
// processor marks).
void QuickPrintSectionUpkeep(const QuickPrintPrinter& printer);

// Starts, re-notifies or closes the companion as the feature state asks.
void QuickPrintCompanionRule(bool quickPrintSetup);

// Imports the preferences into the settings when the feature is on.
void ImportQuickPrintSetup(settings::DriverDevmode& settings, const QuickPrintPrinter& printer);

// After the document settings were confirmed: writes the chosen items of the
// settings back for the companion when the feature is on, then runs the companion
// rule.
void ExportQuickPrintSetup(const settings::DriverDevmode& settings,
                           const QuickPrintPrinter& printer);

// The items of the mask as the "Set" list: "10", "11", "12", "1", "2" in that order,
// separated by commas.
std::u16string ItemListOf(DWORD mask);

// The item mask the "Setting" dialog starts from (only the five item bits): from the
// printer's section, or the model INI's default list when the section has none (it
// is copied into the section then). The model INI is the one named by "Model" in
// the system directory.
DWORD ReadQuickPrintItems(const std::u16string& printerName);

// Stores a changed item mask for the companion ("Set", "Bits", "New") unless the
// list equals the one in force. True when it wrote.
bool WriteQuickPrintItems(const std::u16string& printerName, DWORD mask);

// The model INI beside the data file (its extension replaced by "INI").
std::u16string ModelIniPath(const std::u16string& dataFile);

}  // namespace stores
