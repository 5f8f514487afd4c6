// The printer's paper sizes as spooler forms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "basics/platform_records.h"
#include "settings/description_facts.h"

namespace config {

// All forms of the spooler (level 1); an empty list when there are none or the
// call fails.
struct FormList {
    std::unique_ptr<std::uint64_t[]> block;
    DWORD count = 0;
    const FORM_INFO_1W* forms() const { return reinterpret_cast<const FORM_INFO_1W*>(block.get()); }
};
FormList EnumPrinterForms(HANDLE printer);

// Whether the spooler can enumerate the forms and has at least one: one question,
// the size of the list, without reading the list itself.
bool HasPrinterForms(HANDLE printer);

// The form name of a paper-size option: its translation when not empty, else its
// keyword, in the system code page, at most 31 characters.
std::u16string FormNameOf(const settings::PaperFacts& option);

// A Fixed length in micrometres (truncated).
LONG FormMicrons(LONG fixed);

// Adds every paper size of the description as a printer form, once per printer.
bool InstallForms(HANDLE printer, const settings::DescriptionFacts& description);

// Replaces user forms named like the description's paper sizes by printer forms.
void UpgradeForms(HANDLE printer, const settings::DescriptionFacts& description);

}  // namespace config
