/*
 * Asks the spooler which configuration file belongs to a printer's driver and loads it as a
 * library for the lifetime of the object. Function pointers obtained from it are valid only that
 * long.
 */
#include "driver_module.h"

#include <memory>

#include "platform/spooler.h"
#include "spooler_util.h"

namespace host {

DriverModule::DriverModule(HANDLE printer) {
    DWORD needed = 0;
    // The first call has no buffer and is expected to fail; it only yields the size. A size of 0
    // means that the query itself went wrong.
    GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
    if (needed == 0) throw Failure{SpoolerError(GetLastError(), "the printer's driver")};
    // Words of 8 bytes align the structure's pointers, and the count is rounded up: 100 bytes take
    // 13 words.
    auto block = std::make_unique<std::uint64_t[]>((needed + 7) / 8);
    if (!GetPrinterDriverW(printer, nullptr, 2, reinterpret_cast<LPBYTE>(block.get()), needed,
                           &needed))
        throw Failure{SpoolerError(GetLastError(), "the printer's driver")};
    const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(block.get());
    if (!driver->pConfigFile || !driver->pConfigFile[0])
        throw Failure{"the printer's driver has no interface module"};
    // Copied, since the block holding the text is freed when the constructor ends; Lookup needs
    // the path for its message.
    path_ = Utf8(driver->pConfigFile);
    module_ = LoadLibraryW(driver->pConfigFile);
    if (!module_) throw Failure{"cannot load the driver module " + path_};
}

DriverModule::~DriverModule() {
    if (module_) FreeLibrary(module_);
}

FARPROC DriverModule::Lookup(const char* name) const {
    FARPROC f = GetProcAddress(module_, name);
    if (!f) throw Failure{"the driver module " + path_ + " does not export " + name};
    return f;
}

}  // namespace host
