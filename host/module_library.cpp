#include "module_library.h"

#include <cstdint>
#include <vector>

#include "spooler_util.h"

namespace host {

ModuleLibrary::ModuleLibrary(HANDLE printer) {
    DWORD error = 0;
    const SpoolerBlock block = FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) {
            return GetPrinterDriverW(printer, nullptr, 3, b, n, need);
        },
        &error);
    if (!block) throw Failure{SpoolerError(error, "the printer's driver")};
    const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(block.get());
    if (!driver->pConfigFile || !*driver->pConfigFile)
        throw Failure{"the printer's driver has no configuration module installed"};
    module_ = LoadLibraryW(driver->pConfigFile);
    if (!module_)
        throw Failure{"the configuration module '" + Utf8(driver->pConfigFile) +
                      "' cannot be loaded"};
}

ModuleLibrary::~ModuleLibrary() {
    if (module_) FreeLibrary(module_);
}

FARPROC ModuleLibrary::address(const char* name) const {
    FARPROC f = GetProcAddress(module_, name);
    if (!f) throw Failure{std::string("the module does not export ") + name};
    return f;
}

}  // namespace host
