// The machine's default printer, kept where the platform keeps it: the "device"
// value of the [windows] section of win.ini, "NAME,winspool,PORT".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// The default printer's name while that printer exists; nothing otherwise.
std::optional<std::string> DefaultPrinterName();

// Makes the installed printer `name` the default. Throws Failure when it does not
// exist or the value cannot be written.
void SetDefaultPrinter(const std::string& name);

// Forgets the default when it names `name` (the printer is being removed).
void ForgetDefaultPrinter(const std::string& name);

// The printer a command works on: `words[index]` when the words reach that far,
// else the default printer. Throws UsageError when neither is there.
std::string PrinterNameOrDefault(const std::vector<std::string>& words, std::size_t index);

}  // namespace host
