/*
 * Makes sure that the driver's print processor is known to the spooler and then writes its name
 * into the printer's level 2 record. The list of installed processors is searched first, so the
 * processor is added only when missing. The printer's record is then read whole, changed in one
 * field and written back, and the first failing step ends the work with its error code.
 */
#include "events/print_processor.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include "config/printer_settings.h"
#include "platform/error.h"
#include "platform/spooler.h"
#include "platform/text.h"

namespace events {

namespace {

constexpr DWORD kProcessorListBytes = 2048;

// False has two meanings, told apart by error: ERROR_SUCCESS when the list was read without a
// match, another code when it could not be read.
bool ProcessorInstalled(DWORD& error) {
    // Aligned because the spooler puts structures with pointers at the start of this byte buffer.
    alignas(8) BYTE list[kProcessorListBytes];
    DWORD needed = 0;
    DWORD count = 0;
    if (!EnumPrintProcessorsW(nullptr, nullptr, 1, list, sizeof list, &needed, &count)) {
        error = GetLastError();
        return false;
    }
    error = ERROR_SUCCESS;
    const auto* processors = reinterpret_cast<const PRINTPROCESSOR_INFO_1W*>(list);
    for (DWORD i = 0; i < count; ++i)
        if (processors[i].pName && config::IsOwnProcessorName(ppdui::WideView(processors[i].pName)))
            return true;
    return false;
}

}  // namespace

DWORD InstallPrintProcessor(HANDLE printer) {
    DWORD error = ERROR_SUCCESS;
    if (!ProcessorInstalled(error)) {
        if (error != ERROR_SUCCESS) return error;
        if (!AddPrintProcessorW(nullptr, nullptr, kProcessorFile, config::kProcessorName))
            return GetLastError();
    }
    DWORD needed = 0;
    // This first call has no buffer and is expected to fail. It only reports the size needed.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) return GetLastError();
    // Allocated in 64-bit units to align the structure, with the size rounded up: 1001 bytes take
    // 126 units.
    std::unique_ptr<std::uint64_t[]> block(new (std::nothrow) std::uint64_t[(needed + 7) / 8]);
    if (!block) return ERROR_NOT_ENOUGH_MEMORY;
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(block.get());
    if (!GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(block.get()), needed, &needed))
        return GetLastError();
    // The structure wants a writable string, so the constant is copied. The copy must live until
    // SetPrinterW returns.
    WCHAR processor[std::size(config::kProcessorName)];
    std::copy(std::begin(config::kProcessorName), std::end(config::kProcessorName), processor);
    info->pPrintProcessor = processor;
    if (!SetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info), 0)) return GetLastError();
    return ERROR_SUCCESS;
}

}  // namespace events
