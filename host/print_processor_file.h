// The driver's print-processor library, put where the spooler keeps print
// processors so that the driver's initialise event can add it.
#pragma once

#include <string>

namespace host {

// Installs the built "KVPP2KA.DLL" into the print-processor folder (replacing a
// different copy there in one step); throws Failure when it cannot.
void InstallPrintProcessorFile();

// Sets the printer's print processor back to `processor` when the driver chose
// another one; throws Failure when it cannot.
void KeepPrintProcessor(const std::string& printer, const std::string& processor);

}  // namespace host
