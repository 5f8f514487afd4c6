// Information records of the spooler, fetched with the usual size negotiation into
// a block owned by the caller.
#pragma once

#include <cstdint>
#include <memory>

#include "basics/platform_records.h"

namespace config {

template <typename Info>
class SpoolerInfo {
  public:
    SpoolerInfo() = default;
    explicit SpoolerInfo(std::unique_ptr<std::uint64_t[]> block) : block_(std::move(block)) {}
    const Info* get() const { return reinterpret_cast<const Info*>(block_.get()); }
    const Info* operator->() const { return get(); }
    explicit operator bool() const { return block_ != nullptr; }

  private:
    std::unique_ptr<std::uint64_t[]> block_;
};

// A printer handle opened by its holder and closed when the holder goes.
class PrinterHandle {
  public:
    PrinterHandle() = default;
    ~PrinterHandle() {
        if (handle_) ClosePrinter(handle_);
    }
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;
    HANDLE get() const { return handle_; }
    // Where OpenPrinterW stores the handle; it stays null when the open fails.
    HANDLE* receive() { return &handle_; }

  private:
    HANDLE handle_ = nullptr;
};

// Level-2 information of the printer; empty on failure.
SpoolerInfo<PRINTER_INFO_2W> GetPrinterInfo2(HANDLE printer);
// Level-2 and level-3 information of the printer's driver; empty on failure.
SpoolerInfo<DRIVER_INFO_2W> GetDriverInfo2(HANDLE printer);
SpoolerInfo<DRIVER_INFO_3W> GetDriverInfo3(HANDLE printer);

}  // namespace config
