// A test machine with one printer installed from the demo PPD through the host,
// opened with full access.
#pragma once

#include <string>
#include <vector>

#include "platform/spooler.h"
#include "temp_root.h"

namespace testing_support {

class InstalledPrinterTest : public TempRootTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    HANDLE printer() const { return printer_; }
    // Runs the host and expects it to succeed.
    void Host(const std::vector<std::string>& args);
    // Adds a printer of the same driver through the spooler alone, so that it has no
    // stored default settings record; opened with full access, closed at the end.
    HANDLE AddPrinterWithoutDefaults(const char16_t* name);
    // A file of the printer's driver as its driver record names it, for example
    // `DriverFile(&DRIVER_INFO_2W::pConfigFile)`, the installed module.
    std::u16string DriverFile(LPWSTR DRIVER_INFO_2W::*which) const;
    // The installed module loaded; the caller frees it.
    HMODULE LoadDriverModule() const;

  private:
    HANDLE printer_ = nullptr;
    std::vector<HANDLE> more_;
};

}  // namespace testing_support
