// Small helpers of the host's spooler commands: printer handles that close
// themselves, the text of a spooler error, and conversions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "command.h"
#include "platform/spooler.h"

namespace host {

class Printer {
  public:
    // Opens the printer for `access`; throws Failure with a clear line when it cannot.
    Printer(const std::string& name, ACCESS_MASK access = PRINTER_ACCESS_USE);
    // Takes over an open handle.
    explicit Printer(HANDLE h) : handle_(h) {}
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_ = nullptr;
};

// Throws Failure with the store's own words when the machine store failed since the
// host last asked: a list or a lookup read then says nothing true.
void RequireMachineStore();

// One line for a spooler error code, about `subject` (a printer name, say).
std::string SpoolerError(DWORD code, const std::string& subject);

std::string Utf8(const WCHAR* s);

// Words for the first character of `name` that a printer, port or form name may not
// hold (a control character, or one of `forbidden`), such as "a line break" or "the
// character '\"'"; empty when there is none.
std::string ForbiddenNameCharacter(std::u16string_view name, std::u16string_view forbidden);

// The printer's level-2 information in an 8-byte aligned block (read it as
// PRINTER_INFO_2W); null when the spooler refuses, with its last error kept.
std::unique_ptr<std::uint64_t[]> ReadPrinterInfo2(HANDLE printer);

}  // namespace host
