#include "config/spooler_info.h"

#include <new>

using namespace basics;

namespace config {

namespace {

// Asks for the size first, then fills a block of that size.
template <typename Call>
std::unique_ptr<std::uint64_t[]> Negotiate(Call call) {
    DWORD needed = 0;
    call(nullptr, 0, &needed);
    if (needed == 0) {
        return nullptr;
    }
    const std::size_t words = (needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);
    std::unique_ptr<std::uint64_t[]> block(new (std::nothrow) std::uint64_t[words]);
    if (!block) {
        return nullptr;
    }
    if (!call(reinterpret_cast<LPBYTE>(block.get()), needed, &needed)) {
        return nullptr;
    }
    return block;
}

}  // namespace

SpoolerInfo<PRINTER_INFO_2W> GetPrinterInfo2(HANDLE printer) {
    return SpoolerInfo<PRINTER_INFO_2W>(Negotiate([printer](LPBYTE b, DWORD n, LPDWORD need) {
        return GetPrinterW(printer, 2, b, n, need);
    }));
}

SpoolerInfo<DRIVER_INFO_2W> GetDriverInfo2(HANDLE printer) {
    return SpoolerInfo<DRIVER_INFO_2W>(Negotiate([printer](LPBYTE b, DWORD n, LPDWORD need) {
        return GetPrinterDriverW(printer, nullptr, 2, b, n, need);
    }));
}

SpoolerInfo<DRIVER_INFO_3W> GetDriverInfo3(HANDLE printer) {
    return SpoolerInfo<DRIVER_INFO_3W>(Negotiate([printer](LPBYTE b, DWORD n, LPDWORD need) {
        return GetPrinterDriverW(printer, nullptr, 3, b, n, need);
    }));
}

}  // namespace config
