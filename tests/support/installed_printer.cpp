#include "installed_printer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/modules.h"
#include "platform/text.h"

namespace testing_support {

std::vector<std::string> InstalledPrinterTest::InstallArguments() const {
    return {"--ppd", std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"};
}

void InstalledPrinterTest::SetUp() {
    TempRootTest::SetUp();
    Host({"machine", "set", "admin", "yes"});
    std::vector<std::string> args = {"printer", "add", PrinterName()};
    for (const std::string& word : InstallArguments())
        args.push_back(word);
    Host(args);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(ppdui::ToUtf16(PrinterName()).c_str(), &printer_,
                             FullAccess() ? &all : nullptr));
}

void InstalledPrinterTest::TearDown() {
    for (HANDLE h : more_)
        ClosePrinter(h);
    if (printer_) ClosePrinter(printer_);
    TempRootTest::TearDown();
}

void InstalledPrinterTest::Host(const std::vector<std::string>& args) {
    std::string out;
    ASSERT_EQ(RunHost(root(), args, &out), 0) << out;
}

std::u16string InstalledPrinterTest::DriverFile(LPWSTR DRIVER_INFO_2W::*which) const {
    std::vector<std::uint64_t> block(1024);
    DWORD needed = 0;
    if (!GetPrinterDriverW(printer_, nullptr, 2, reinterpret_cast<LPBYTE>(block.data()),
                           static_cast<DWORD>(block.size() * sizeof block[0]), &needed)) {
        ADD_FAILURE() << "no driver record: " << GetLastError();
        return {};
    }
    const WCHAR* file = reinterpret_cast<const DRIVER_INFO_2W*>(block.data())->*which;
    return file ? std::u16string(file) : std::u16string();
}

HMODULE InstalledPrinterTest::LoadDriverModule() const {
    const HMODULE module = LoadLibraryW(DriverFile(&DRIVER_INFO_2W::pConfigFile).c_str());
    EXPECT_NE(module, nullptr);
    return module;
}

HANDLE InstalledPrinterTest::AddPrinterWithoutDefaults(const char16_t* name) {
    std::u16string driver = u"Corvale PL-7350";
    std::u16string port = u"USB001";
    std::u16string processor = u"winprint";
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<char16_t*>(name);
    info.pDriverName = driver.data();
    info.pPortName = port.data();
    info.pPrintProcessor = processor.data();
    info.Priority = 1;
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    EXPECT_NE(h, nullptr) << GetLastError();
    if (h) more_.push_back(h);
    return h;
}

}  // namespace testing_support
