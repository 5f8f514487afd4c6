#include "installed_printer.h"

namespace testing_support {

void InstalledPrinterTest::SetUp() {
    TempRootTest::SetUp();
    Host({"machine", "set", "admin", "yes"});
    Host({"printer", "add", "P", "--ppd", std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"});
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(u"P", &printer_, &all));
}

void InstalledPrinterTest::TearDown() {
    if (printer_) ClosePrinter(printer_);
    TempRootTest::TearDown();
}

void InstalledPrinterTest::Host(const std::vector<std::string>& args) {
    std::string out;
    ASSERT_EQ(RunHost(root(), args, &out), 0) << out;
}

}  // namespace testing_support
