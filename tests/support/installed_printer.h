// A test machine with one printer installed from the demo PPD through the host,
// opened with full access.
#pragma once

#include <string>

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

  private:
    HANDLE printer_ = nullptr;
};

}  // namespace testing_support
