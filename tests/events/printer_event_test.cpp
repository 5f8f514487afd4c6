// The printer events and the driver upgrade, called as the spooler calls them, on a
// machine with one printer of this driver.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/printer_data_record.h"
#include "events/entry_points.h"
#include "events/printer_setup.h"
#include "model_printer.h"
#include "platform/driver_events.h"
#include "platform/error.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/spooler_service.h"
#include "platform/text.h"

using namespace config;
using namespace events;

namespace {

using events_test::Profile;

using events_test::kPrinterNameW;

class PrinterEventTest : public events_test::InstalledPrinterTest {
  protected:
    // The print processor's file in the print-processor folder.
    void ProvideProcessorFile() {
        auto folder = root() / "drive_c" / "WINDOWS" / "System32" / "spool" / "prtprocs" / "x64";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "KVPP2KA.DLL") << "print processor";
    }
    std::u16string Processor() {
        DWORD needed = 0;
        GetPrinterW(printer_, 2, nullptr, 0, &needed);
        std::vector<std::uint64_t> block(needed / 8 + 1);
        EXPECT_TRUE(
            GetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(block.data()), needed, &needed));
        return std::u16string(ppdui::WideView(
            reinterpret_cast<const PRINTER_INFO_2W*>(block.data())->pPrintProcessor));
    }
    int KvPrintCount() {
        BYTE list[4096];
        DWORD needed = 0, count = 0;
        EXPECT_TRUE(EnumPrintProcessorsW(nullptr, nullptr, 1, list, sizeof list, &needed, &count));
        int n = 0;
        for (DWORD i = 0; i < count; ++i)
            n += ppdui::EqualsNoCase(
                ppdui::WideView(reinterpret_cast<PRINTPROCESSOR_INFO_1W*>(list)[i].pName),
                u"KvPrint");
        return n;
    }
    bool HasValue(const WCHAR* name) {
        DWORD type = 0, needed = 0;
        const DWORD status = GetPrinterDataW(printer_, name, &type, nullptr, 0, &needed);
        return status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
    }
    static std::u16string Registry(const WCHAR* key, const WCHAR* name) {
        HKEY h;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return u"<no key>";
        WCHAR value[300] = {};
        DWORD size = sizeof value - 2, type = 0;
        const LSTATUS s =
            RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
        RegCloseKey(h);
        return s == ERROR_SUCCESS ? std::u16string(value) : u"<none>";
    }
    // An older printer record, as a previous driver version left it.
    void StoreOldRecord() {
        PrinterData record{};
        record.version = 320;
        record.size = 100;
        const DWORD size = record.size;
        ASSERT_EQ(SetPrinterDataW(printer_, u"PrinterDataSize", REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&size), 4),
                  ERROR_SUCCESS);
        ASSERT_EQ(SetPrinterDataW(printer_, u"PrinterData", REG_BINARY,
                                  reinterpret_cast<const BYTE*>(&record), size),
                  ERROR_SUCCESS);
    }
    WORD RecordVersion() {
        PrinterData record{};
        DWORD type = 0, needed = 0;
        GetPrinterDataW(printer_, u"PrinterData", &type, reinterpret_cast<LPBYTE>(&record),
                        sizeof record, &needed);
        return record.version;
    }
    // What adding the printer's initialise event left is taken away.
    void ForgetLanguage() {
        std::filesystem::remove(root() / "drive_c" / "WINDOWS" / "KVPP2KA.INI");
    }
    static BOOL Event(int event) {
        std::u16string name = kPrinterNameW;
        return DrvPrinterEvent(name.data(), event, 0, 0);
    }
};

TEST_F(PrinterEventTest, InitializeInstallsAndSelectsThePrintProcessor) {
    ProvideProcessorFile();
    HKEY obsolete;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\corvale\\ksplproc", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &obsolete, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(obsolete);
    ASSERT_EQ(KvPrintCount(), 0);
    StoreOldRecord();
    ForgetLanguage();
    EXPECT_TRUE(Event(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(KvPrintCount(), 1);
    EXPECT_EQ(Processor(), u"KvPrint");
    // The printer record was re-based and saved with the configuration.
    EXPECT_EQ(RecordVersion(), 321);
    EXPECT_TRUE(HasValue(u"FreeMem"));
    // Language, obsolete key, help folder.
    EXPECT_EQ(Profile(u"KVPP2KA.INI", u"ZUDIR00A", u"SplLang"), u"1033");
    EXPECT_EQ(Profile(u"KVPP2KA.INI", u"Kvspl97a", u"SplLang"), u"1033");
    EXPECT_EQ(Registry(u"SOFTWARE\\corvale\\ksplproc", u""), u"<no key>");
    EXPECT_EQ(Registry(u"Software\\Microsoft\\Windows\\Help", u"ROZIZADO.HLP"),
              u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3");
}

TEST_F(PrinterEventTest, AnInstalledProcessorIsOnlySelected) {
    ProvideProcessorFile();
    ASSERT_TRUE(AddPrintProcessorW(nullptr, nullptr, u"KVPP2KA.DLL", u"KVPRINT"));
    EXPECT_TRUE(Event(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(KvPrintCount(), 1);
    EXPECT_EQ(Processor(), u"KvPrint");
}

TEST_F(PrinterEventTest, WithoutTheProcessorFileThePrinterKeepsItsProcessor) {
    EXPECT_TRUE(Event(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(KvPrintCount(), 0);
    EXPECT_EQ(Processor(), u"winprint");
    // The other steps still ran.
    EXPECT_EQ(Profile(u"KVPP2KA.INI", u"ZUDIR00A", u"SplLang"), u"1033");
}

TEST_F(PrinterEventTest, CacheRefreshRevertsAndGivesTheTokenBack) {
    ProvideProcessorFile();
    StoreOldRecord();
    ForgetLanguage();
    EXPECT_TRUE(Event(PRINTER_EVENT_CACHE_REFRESH));
    EXPECT_EQ(ppdui::RevertedPrinterClients(), 0);
    EXPECT_EQ(KvPrintCount(), 1);
    // No re-basing of the printer record on a cache refresh.
    EXPECT_EQ(RecordVersion(), 320);
    EXPECT_EQ(Profile(u"KVPP2KA.INI", u"Kvspl97a", u"SplLang"), u"1033");
}

TEST_F(PrinterEventTest, OtherEventsDoNothing) {
    StoreOldRecord();
    ForgetLanguage();
    for (int event : {PRINTER_EVENT_CONFIGURATION_CHANGE, PRINTER_EVENT_ADD_CONNECTION,
                      PRINTER_EVENT_DELETE, PRINTER_EVENT_CACHE_DELETE, 99}) {
        EXPECT_TRUE(Event(event));
    }
    EXPECT_EQ(Profile(u"KVPP2KA.INI", u"Kvspl97a", u"SplLang"), u"<none>");
    EXPECT_EQ(RecordVersion(), 320);
}

TEST_F(PrinterEventTest, WatermarkStoreTidiedOnlyWithoutWatermarks) {
    ASSERT_TRUE(
        WritePrivateProfileStringW(u"Office Printer", u"Current", u"Draft", u"KVWMARK.INI"));
    EXPECT_TRUE(Event(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(Profile(u"KVWMARK.INI", u"Office Printer", u"Current"), u"<none>");
    ASSERT_TRUE(WritePrivateProfileStringW(u":kvwatermark:", u"0", u"Draft", u"KVWMARK.INI"));
    ASSERT_TRUE(
        WritePrivateProfileStringW(u"Office Printer", u"Current", u"Draft", u"KVWMARK.INI"));
    EXPECT_TRUE(Event(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(Profile(u"KVWMARK.INI", u"Office Printer", u"Current"), u"Draft");
}

TEST(SpoolerLanguage, FallsBackWithoutTheResourceString) {
    EXPECT_EQ(SpoolerLanguage(), u"1033");
}

// The upgrade.

class UpgradeTest : public events_test::InstalledPrinterTest {
  protected:
    static BOOL Upgrade(DWORD level = 1) {
        std::u16string name = kPrinterNameW;
        DRIVER_UPGRADE_INFO_1 info{name.data(), nullptr};
        return DrvUpgradePrinter(level, reinterpret_cast<LPBYTE>(&info));
    }
    void Store(const WCHAR* name, DWORD type, const std::vector<BYTE>& data) {
        ASSERT_EQ(
            SetPrinterDataW(printer_, name, type, data.data(), static_cast<DWORD>(data.size())),
            ERROR_SUCCESS);
    }
    void StoreBlock(const WCHAR* sizeName, const WCHAR* dataName, const std::vector<BYTE>& data) {
        const DWORD size = static_cast<DWORD>(data.size());
        Store(sizeName, REG_DWORD,
              std::vector<BYTE>(reinterpret_cast<const BYTE*>(&size),
                                reinterpret_cast<const BYTE*>(&size) + 4));
        Store(dataName, REG_BINARY, data);
    }
    std::vector<BYTE> Value(const WCHAR* name) {
        DWORD type = 0, needed = 0;
        GetPrinterDataW(printer_, name, &type, nullptr, 0, &needed);
        std::vector<BYTE> data(needed);
        if (needed) GetPrinterDataW(printer_, name, &type, data.data(), needed, &needed);
        return data;
    }
    // A table in the older layout: entries of three names, then the empty name.
    static std::vector<BYTE> OldTrayTable(const std::u16string& names) {
        std::u16string text = names;
        text.push_back(u'\0');
        std::vector<BYTE> bytes(text.size() * 2);
        std::memcpy(bytes.data(), text.data(), bytes.size());
        return bytes;
    }
    static PrinterData OldRecord() {
        PrinterData record{};
        record.version = 320;
        record.size = 100;
        record.freeMemory = 4 << 20;
        return record;
    }
    void StoreRecord(const PrinterData& record) {
        std::vector<BYTE> bytes(record.size);
        std::memcpy(bytes.data(), &record, record.size);
        StoreBlock(u"PrinterDataSize", u"PrinterData", bytes);
    }
};

TEST_F(UpgradeTest, BadArgumentsFailWithoutOpening) {
    StoreRecord(OldRecord());
    SetLastError(0);
    EXPECT_FALSE(Upgrade(2));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(0);
    EXPECT_FALSE(DrvUpgradePrinter(1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    std::u16string missing = u"No Such Printer";
    DRIVER_UPGRADE_INFO_1 info{missing.data(), nullptr};
    SetLastError(0);
    EXPECT_FALSE(DrvUpgradePrinter(1, reinterpret_cast<LPBYTE>(&info)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Value(u"PrinterData").size(), 100u) << "nothing was re-based";
}

TEST_F(UpgradeTest, OldRecordAndOldTrayTableAreConverted) {
    StoreRecord(OldRecord());
    const auto old = OldTrayTable(std::u16string(u"Tray1\0A4\0A4\0Tray2\0Letter\0Letter\0", 32));
    StoreBlock(u"TrayFormSize", u"TrayFormTable", old);
    EXPECT_TRUE(Upgrade());
    const auto record = Value(u"PrinterData");
    ASSERT_EQ(record.size(), 108u);
    PrinterData upgraded;
    std::memcpy(&upgraded, record.data(), sizeof upgraded);
    EXPECT_EQ(upgraded.version, 321);
    EXPECT_EQ(upgraded.size, 108);
    EXPECT_EQ(upgraded.freeMemory, 4u << 20);
    const auto table = Value(u"TrayFormTable");
    ASSERT_EQ(table.size(), old.size() + 2 + 2 * 2);
    WORD size;
    std::memcpy(&size, table.data(), 2);
    EXPECT_EQ(size, table.size());
}

TEST_F(UpgradeTest, DamagedTrayTableFailsAfterTheRecord) {
    StoreRecord(OldRecord());
    // Three names, but the table does not end on its last character.
    auto damaged = OldTrayTable(std::u16string(u"Tray1\0A4\0A4", 11));
    damaged.push_back(0x41);
    damaged.push_back(0);
    damaged.push_back(0x41);
    damaged.push_back(0);
    StoreBlock(u"TrayFormSize", u"TrayFormTable", damaged);
    EXPECT_FALSE(Upgrade());
    EXPECT_EQ(Value(u"PrinterData").size(), 108u) << "the record was re-based first";
    EXPECT_EQ(Value(u"TrayFormTable"), damaged);
}

TEST_F(UpgradeTest, NothingStoredIsNothingToConvert) {
    ASSERT_EQ(DeletePrinterDataW(printer_, u"PrinterData"), ERROR_SUCCESS);
    EXPECT_TRUE(Upgrade());
    EXPECT_EQ(Value(u"PrinterData").size(), 108u);
}

}  // namespace
