#include "module_library.h"

#include <cstdint>
#include <vector>

#include "spooler_util.h"

namespace host {

ModuleLibrary::ModuleLibrary(HANDLE printer) {
    DWORD needed = 0;
    GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
    std::vector<std::uint64_t> block(needed / 8 + 1);
    if (!needed || !GetPrinterDriverW(printer, nullptr, 3, reinterpret_cast<LPBYTE>(block.data()),
                                      needed, &needed))
        throw Failure{SpoolerError(GetLastError(), "the printer's driver")};
    const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(block.data());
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
