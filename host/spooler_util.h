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

// A spooler record or list in an 8-byte aligned block, fetched with the size
// negotiation: `call(buffer, size, &needed)` is asked for the size, then to fill a
// block of that size. Null when the spooler refuses, with its error in `error`.
using SpoolerBlock = std::unique_ptr<std::uint64_t[]>;
template <typename Call>
SpoolerBlock FetchSpoolerBlock(Call call, DWORD* error = nullptr) {
    // Another process may add an entry between sizing and reading: the read then
    // asks for more room, and the pair is tried again.
    constexpr int kAttempts = 8;
    DWORD refused = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < kAttempts && refused == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        DWORD needed = 0;
        if (call(nullptr, 0, &needed)) {
            if (error) *error = ERROR_SUCCESS;
            return std::make_unique<std::uint64_t[]>(1);  // empty
        }
        refused = GetLastError();
        if (refused != ERROR_INSUFFICIENT_BUFFER || !needed) break;
        auto block = std::make_unique<std::uint64_t[]>((needed + 7) / 8);
        if (call(reinterpret_cast<LPBYTE>(block.get()), needed, &needed)) {
            if (error) *error = ERROR_SUCCESS;
            return block;
        }
        refused = GetLastError();
    }
    if (error) *error = refused;
    return nullptr;
}

// Words for the first character of `name` that a printer, port or form name may not
// hold (a control character, or one of `forbidden`), such as "a line break" or "the
// character '\"'"; empty when there is none.
std::string ForbiddenNameCharacter(std::u16string_view name, std::u16string_view forbidden);

// The printer's level-2 information in an 8-byte aligned block (read it as
// PRINTER_INFO_2W); null when the spooler refuses, with its last error kept.
SpoolerBlock ReadPrinterInfo2(HANDLE printer);

}  // namespace host
