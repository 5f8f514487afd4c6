#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/text.h"
#include "spooler_fixture.h"

namespace spooler_test {
namespace {

using ppdui::ToUtf8;
using ppdui::WideView;

TEST_F(SpoolerTest, GetPrinterNegotiatesTheBufferAndPacksLevelTwo) {
    Handle p(Open(u"office"));  // names are found without regard to case
    ASSERT_NE(p.h, nullptr);
    DWORD needed = 0;
    SetLastError(0);
    EXPECT_FALSE(GetPrinterW(p.h, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_GT(needed, sizeof(PRINTER_INFO_2W));
    Buffer b(needed);
    DWORD again = 0;
    EXPECT_FALSE(GetPrinterW(p.h, 2, b.data(), needed - 1, &again));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(again, needed);
    ASSERT_TRUE(GetPrinterW(p.h, 2, b.data(), needed, &again));
    const auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(b.data());
    EXPECT_EQ(WideView(info.pPrinterName), u"Office");
    EXPECT_EQ(info.pServerName, nullptr);  // a local printer
    EXPECT_EQ(WideView(info.pPortName), u"USB001");
    EXPECT_EQ(WideView(info.pDriverName), u"Test Model");
    EXPECT_EQ(WideView(info.pPrintProcessor), u"winprint");
    EXPECT_EQ(WideView(info.pDatatype), u"RAW");
    EXPECT_EQ(info.pDevMode, nullptr);
    // Every string lies inside the caller's buffer.
    for (LPWSTR s : {info.pPrinterName, info.pPortName, info.pDriverName, info.pPrintProcessor}) {
        auto at = reinterpret_cast<LPBYTE>(s);
        EXPECT_GE(at, b.data() + sizeof(PRINTER_INFO_2W));
        EXPECT_LE(at + (WideView(s).size() + 1) * 2, b.data() + needed);
    }
    EXPECT_FALSE(GetPrinterW(p.h, 7, b.data(), needed, &again));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
}

TEST_F(SpoolerTest, HandlesAndNamesAreChecked) {
    HANDLE h = nullptr;
    EXPECT_FALSE(OpenPrinterW(u"Nobody", &h, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(h, nullptr);
    ASSERT_TRUE(OpenPrinterW(u"Office", &h, nullptr));
    ASSERT_TRUE(ClosePrinter(h));
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterW(h, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ClosePrinter(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// A handle this thread has used and another thread closes is refused here too.
TEST_F(SpoolerTest, HandleClosedByAnotherThreadIsRefused) {
    HANDLE h = nullptr, other = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &h, nullptr));
    ASSERT_TRUE(OpenPrinterW(u"Office", &other, nullptr));
    DWORD needed = 0;
    for (HANDLE used : {h, other}) {
        GetPrinterW(used, 2, nullptr, 0, &needed);
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    }
    std::thread([h] { EXPECT_TRUE(ClosePrinter(h)); }).join();
    EXPECT_FALSE(GetPrinterW(h, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The other handle still works.
    GetPrinterW(other, 2, nullptr, 0, &needed);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_TRUE(ClosePrinter(other));
}

TEST_F(SpoolerTest, SetPrinterKeepsLevelTwoChangesAndTheDefaultSettings) {
    Handle p(Open(u"Office", PRINTER_ALL_ACCESS));
    ASSERT_NE(p.h, nullptr);
    DWORD needed = 0;
    GetPrinterW(p.h, 2, nullptr, 0, &needed);
    Buffer b(needed);
    ASSERT_TRUE(GetPrinterW(p.h, 2, b.data(), needed, &needed));
    auto info = *reinterpret_cast<PRINTER_INFO_2W*>(b.data());

    info.pPrintProcessor = const_cast<LPWSTR>(u"NoSuchProcessor");
    EXPECT_FALSE(SetPrinterW(p.h, 2, reinterpret_cast<LPBYTE>(&info), 0));
    EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTPROCESSOR);

    // A settings record with a private part travels whole.
    std::vector<std::uint8_t> record(220 + 16, 0);
    auto* dm = reinterpret_cast<DEVMODEW*>(record.data());
    std::memcpy(dm->dmDeviceName, u"Test Model", 22);
    dm->dmSize = 220;
    dm->dmDriverExtra = 16;
    dm->dmDriverVersion = 321;
    dm->dmPaperSize = DMPAPER_A4;
    record[230] = 0xAB;
    info.pPrintProcessor = const_cast<LPWSTR>(u"winprint");
    info.pPortName = const_cast<LPWSTR>(u"FILE:");
    info.pDevMode = dm;
    ASSERT_TRUE(SetPrinterW(p.h, 2, reinterpret_cast<LPBYTE>(&info), 0)) << GetLastError();

    Handle other(Open(u"Office"));
    GetPrinterW(other.h, 2, nullptr, 0, &needed);
    Buffer c(needed);
    ASSERT_TRUE(GetPrinterW(other.h, 2, c.data(), needed, &needed));
    const auto& now = *reinterpret_cast<const PRINTER_INFO_2W*>(c.data());
    EXPECT_EQ(WideView(now.pPortName), u"FILE:");
    ASSERT_NE(now.pDevMode, nullptr);
    EXPECT_EQ(std::memcmp(now.pDevMode, record.data(), record.size()), 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(now.pDevMode) % 8, 0u);

    // A record whose stated sizes make no sense is refused.
    dm->dmSize = 40;
    EXPECT_FALSE(SetPrinterW(p.h, 2, reinterpret_cast<LPBYTE>(&info), 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(SpoolerTest, AddPrinterRefusesDuplicatesUnknownDriversAndBadNames) {
    struct Case {
        const char16_t* name;
        const char16_t* driver;
        DWORD error;
        const char16_t* port = u"USB001";
    } cases[] = {
        {u"OFFICE", u"Test Model", ERROR_PRINTER_ALREADY_EXISTS},
        {u"Second", u"No Such Driver", ERROR_UNKNOWN_PRINTER_DRIVER},
        {u"Back\\slash", u"Test Model", ERROR_INVALID_PRINTER_NAME},
        {u"", u"Test Model", ERROR_INVALID_PRINTER_NAME},
        // Names reach command lines and profile files.
        {u"Say \"hi\"", u"Test Model", ERROR_INVALID_PRINTER_NAME},
        {u"Two\nlines", u"Test Model", ERROR_INVALID_PRINTER_NAME},
        {u"Second", u"Test Model", ERROR_UNKNOWN_PORT, u"USB\"002"},
        {u"Second", u"Test Model", ERROR_UNKNOWN_PORT, u"USB002\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        PRINTER_INFO_2W p{};
        p.pPrinterName = const_cast<LPWSTR>(c.name);
        p.pPortName = const_cast<LPWSTR>(c.port);
        p.pDriverName = const_cast<LPWSTR>(c.driver);
        EXPECT_EQ(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p)), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    DWORD needed = 0, count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    Buffer b(needed);
    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, b.data(), needed, &needed, &count));
    EXPECT_EQ(count, 1u);
}

TEST_F(SpoolerTest, DeletedPrinterLeavesItsHandlesUseless) {
    Handle p(Open(u"Office", PRINTER_ALL_ACCESS));
    ASSERT_NE(p.h, nullptr);
    ASSERT_EQ(SetPrinterDataW(p.h, u"ACC", REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4),
              ERROR_SUCCESS);
    ASSERT_TRUE(DeletePrinter(p.h));
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterW(p.h, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_PRINTER_DELETED);
    EXPECT_EQ(Open(u"Office"), nullptr);
    // A new printer of the same name starts without the old one's data.
    InstallTestPrinter();
    Handle again(Open(u"Office"));
    DWORD type = 0;
    EXPECT_EQ(GetPrinterDataW(again.h, u"ACC", &type, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
}

TEST_F(SpoolerTest, DriverInformationAtLevelsTwoAndThree) {
    Handle p(Open(u"Office"));
    for (DWORD level : {2u, 3u}) {
        SCOPED_TRACE(level);
        DWORD needed = 0;
        EXPECT_FALSE(GetPrinterDriverW(p.h, nullptr, level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        Buffer b(needed);
        ASSERT_TRUE(GetPrinterDriverW(p.h, nullptr, level, b.data(), needed, &needed));
        const auto& d = *reinterpret_cast<const DRIVER_INFO_2W*>(b.data());
        EXPECT_EQ(d.cVersion, 3u);
        EXPECT_EQ(WideView(d.pName), u"Test Model");
        EXPECT_EQ(WideView(d.pEnvironment), u"Windows x64");
        EXPECT_EQ(WideView(d.pDataFile),
                  u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\TEST.PPD");
    }
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterDriverW(p.h, u"Windows NT x86", 3, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ENVIRONMENT);
    // The data file was moved into the version folder, where the module finds it.
    std::ifstream in(ppdui::MachineRoot() +
                     "/drive_c/WINDOWS/System32/spool/drivers/x64/3/TEST.PPD");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, kPpdText);
}

TEST_F(SpoolerTest, DriverDirectoryIsTheEnvironmentFolder) {
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    std::u16string expected = u"C:\\WINDOWS\\System32\\spool\\drivers\\x64";
    EXPECT_EQ(needed, (expected.size() + 1) * 2);
    std::vector<WCHAR> dir(needed / 2);
    ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, const_cast<LPWSTR>(u"Windows x64"), 1,
                                           reinterpret_cast<LPBYTE>(dir.data()), needed, &needed));
    EXPECT_EQ(WideView(dir.data()), expected);
    EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, u"Windows 4.0", 1,
                                            reinterpret_cast<LPBYTE>(dir.data()), needed, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ENVIRONMENT);
}

TEST_F(SpoolerTest, AddPrinterDriverNeedsItsFiles) {
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = const_cast<LPWSTR>(u"Other");
    d.pDataFile = const_cast<LPWSTR>(u"MISSING.PPD");
    EXPECT_FALSE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d)));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(AddPrinterDriverW(nullptr, 4, reinterpret_cast<LPBYTE>(&d)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
}

}  // namespace
}  // namespace spooler_test
