// A test machine with one printer installed through the host, as an administrator,
// and a handle on it: by default printer "P" of the demo PPD, opened with full
// access; a test folder's fixture may install another.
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
    // The printer to install: its name, the words after "printer add NAME", and
    // whether the handle is opened with full access (else with the default access).
    virtual std::string PrinterName() const { return "P"; }
    virtual std::vector<std::string> InstallArguments() const;
    virtual bool FullAccess() const { return true; }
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

    HANDLE printer_ = nullptr;

  private:
    std::vector<HANDLE> more_;
};

}  // namespace testing_support
