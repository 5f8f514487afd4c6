#include "spooler_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/spooler_admin.h"

namespace spooler_test {

void InstallTestPrinter(const std::u16string& printer) {
    WCHAR dir[MAX_PATH];
    DWORD needed = 0;
    ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir),
                                           sizeof dir, &needed));
    // The PPD is staged in the driver directory; adding the driver moves it into "3".
    std::ofstream(ppdui::HostPathOf(std::u16string(dir) + u"\\TEST.PPD")) << kPpdText;
    DRIVER_INFO_3W d{};
    d.cVersion = kDriverVersion3;
    d.pName = const_cast<LPWSTR>(u"Test Model");
    d.pDataFile = const_cast<LPWSTR>(u"TEST.PPD");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d))) << GetLastError();
    PRINTER_INFO_2W p{};
    std::u16string name = printer;
    p.pPrinterName = name.data();
    p.pPortName = const_cast<LPWSTR>(u"USB001");
    p.pDriverName = const_cast<LPWSTR>(u"Test Model");
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(h, nullptr) << GetLastError();
    ClosePrinter(h);
}

HANDLE Open(const std::u16string& name, ACCESS_MASK access) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    HANDLE h = nullptr;
    return OpenPrinterW(name.c_str(), &h, &defaults) ? h : nullptr;
}

}  // namespace spooler_test
