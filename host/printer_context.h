// A printer context built with the module's own code linked into the host, as the
// module builds one when a document sheet opens: defaults, the printer's stored
// defaults and a caller's record merged and adjusted, with the printer-wide data.
#pragma once

#include <string>

#include "core/ui_context.h"

namespace host {

class PrinterContext {
  public:
    // Throws Failure naming the printer when its description or information cannot
    // be had. `caller` may be null.
    PrinterContext(HANDLE printer, const std::string& printerName, const DEVMODEW* caller);
    ~PrinterContext();
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;

    core::UiContext& operator*() const { return *context_; }
    core::UiContext* operator->() const { return context_; }

  private:
    core::UiContext* context_ = nullptr;
};

}  // namespace host
