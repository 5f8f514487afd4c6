// The demo printer installed on a fresh machine; the companion programs its jobs
// start are ended with the test.
#pragma once

#include <string>

#include "installed_printer.h"

namespace host_test {

class HostPrinterTest : public testing_support::InstalledPrinterTest {
  protected:
    void TearDown() override {
        std::string out;
        testing_support::RunHost(root(), {"companions", "stop", "--all"}, &out);
        InstalledPrinterTest::TearDown();
    }
};

}  // namespace host_test
