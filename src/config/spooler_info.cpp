#include "config/spooler_info.h"

#include <new>

using namespace basics;

namespace config {

namespace {

// Asks once into a block of the usual size, and again into a block of the size the
// spooler names only when that was too small.
template <typename Call>
std::unique_ptr<std::uint64_t[]> Negotiate(DWORD usualBytes, Call call) {
    DWORD size = usualBytes;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t words = (size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);
        std::unique_ptr<std::uint64_t[]> block(new (std::nothrow) std::uint64_t[words]);
        if (!block) {
            return nullptr;
        }
        DWORD needed = 0;
        if (call(reinterpret_cast<LPBYTE>(block.get()), size, &needed)) {
            return block;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= size) {
            return nullptr;
        }
        size = needed;
    }
    return nullptr;
}

// Room for the strings of a record; a printer's also holds its settings record.
constexpr DWORD kUsualDriverInfoBytes = 2048;
constexpr DWORD kUsualPrinterInfoBytes = 6144;

}  // namespace

SpoolerInfo<PRINTER_INFO_2W> GetPrinterInfo2(HANDLE printer) {
    return SpoolerInfo<PRINTER_INFO_2W>(
        Negotiate(kUsualPrinterInfoBytes, [printer](LPBYTE b, DWORD n, LPDWORD need) {
            return GetPrinterW(printer, 2, b, n, need);
        }));
}

SpoolerInfo<DRIVER_INFO_2W> GetDriverInfo2(HANDLE printer) {
    return SpoolerInfo<DRIVER_INFO_2W>(
        Negotiate(kUsualDriverInfoBytes, [printer](LPBYTE b, DWORD n, LPDWORD need) {
            return GetPrinterDriverW(printer, nullptr, 2, b, n, need);
        }));
}

SpoolerInfo<DRIVER_INFO_3W> GetDriverInfo3(HANDLE printer) {
    return SpoolerInfo<DRIVER_INFO_3W>(
        Negotiate(kUsualDriverInfoBytes, [printer](LPBYTE b, DWORD n, LPDWORD need) {
            return GetPrinterDriverW(printer, nullptr, 3, b, n, need);
        }));
}

}  // namespace config
