// The printer's paper sizes as spooler forms.
#pragma once

#include <string>

#include "settings/description_facts.h"

// The form name of a paper-size option: its translation when not empty, else its
// keyword, in the system code page, at most 31 characters.
std::u16string FormNameOf(const PaperFacts& option);

// A Fixed length in micrometres (truncated).
LONG FormMicrons(LONG fixed);

// Adds every paper size of the description as a printer form, once per printer.
bool InstallForms(HANDLE printer, const DescriptionFacts& description);

// Replaces user forms named like the description's paper sizes by printer forms.
void UpgradeForms(HANDLE printer, const DescriptionFacts& description);
