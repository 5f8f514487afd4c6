// A printer's driver module loaded as the spooler loads it: the configuration file
// of the printer's driver, by its path in the driver folder, with its entry points
// looked up by name.
#pragma once

#include <string>

#include "command.h"
#include "platform/modules.h"

namespace host {

class DriverModule {
  public:
    // Loads the module of the printer's driver; throws Failure when it cannot.
    explicit DriverModule(HANDLE printer);
    ~DriverModule();
    DriverModule(const DriverModule&) = delete;
    DriverModule& operator=(const DriverModule&) = delete;

    // An entry point; throws Failure when the module does not export it.
    template <typename Function>
    Function entry(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(Lookup(name)));
    }

    // An entry point, or null when the module does not export it.
    template <typename Function>
    Function find(const char* name) const {
        return reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

  private:
    FARPROC Lookup(const char* name) const;
    HMODULE module_ = nullptr;
    std::string path_;
};

// Sends a printer event (PRINTER_EVENT_...) to the printer's driver module as the
// spooler does; the module's answer.
BOOL SendPrinterEvent(const std::string& printerName, int event);

}  // namespace host
