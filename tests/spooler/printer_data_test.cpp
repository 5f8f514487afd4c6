#include <cstring>

#include "platform/text.h"
#include "spooler_fixture.h"

namespace spooler_test {
namespace {

DWORD SetBytes(HANDLE h, const char16_t* name, DWORD type, const std::vector<BYTE>& bytes) {
    return SetPrinterDataW(h, name, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

TEST_F(SpoolerTest, GetPrinterDataGivesTypeSizeAndMoreData) {
    Handle p(Open(u"Office"));
    std::vector<BYTE> record(108, 0x5A);
    ASSERT_EQ(SetBytes(p.h, u"PrinterData", REG_BINARY, record), ERROR_SUCCESS);

    DWORD type = 0, needed = 0;
    EXPECT_EQ(GetPrinterDataW(p.h, u"Missing", &type, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrinterDataW(p.h, u"PrinterData", &type, nullptr, 0, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(needed, 108u);
    std::vector<BYTE> out(108);
    EXPECT_EQ(GetPrinterDataW(p.h, u"PrinterData", &type, out.data(), 107, &needed),
              ERROR_MORE_DATA);
    EXPECT_EQ(needed, 108u);
    EXPECT_EQ(GetPrinterDataW(p.h, u"printerdata", &type, out.data(), 108, &needed), ERROR_SUCCESS);
    EXPECT_EQ(out, record);

    // A later write replaces the value whole, with its new type and size.
    DWORD four = 4;
    ASSERT_EQ(SetPrinterDataW(p.h, u"PRINTERDATA", REG_DWORD, reinterpret_cast<BYTE*>(&four), 4),
              ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(
        GetPrinterDataW(p.h, u"PrinterData", &type, reinterpret_cast<BYTE*>(&value), 4, &needed),
        ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(needed, 4u);
    EXPECT_EQ(value, 4u);

    ASSERT_EQ(DeletePrinterDataW(p.h, u"PrinterData"), ERROR_SUCCESS);
    EXPECT_EQ(DeletePrinterDataW(p.h, u"PrinterData"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrinterDataW(p.h, u"PrinterData", &type, nullptr, 0, &needed),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(SpoolerTest, EightBitReadsConvertTextValuesOnly) {
    Handle p(Open(u"Office"));
    std::u16string text = u"Zo\u00eb";
    std::vector<BYTE> wide(reinterpret_cast<const BYTE*>(text.c_str()),
                           reinterpret_cast<const BYTE*>(text.c_str()) + (text.size() + 1) * 2);
    ASSERT_EQ(SetBytes(p.h, u"Owner", REG_SZ, wide), ERROR_SUCCESS);
    std::vector<BYTE> name = {'b', 'o', 'b', 0};
    ASSERT_EQ(SetBytes(p.h, u"UserName", REG_BINARY, name), ERROR_SUCCESS);

    DWORD type = 0, needed = 0;
    char buf[16] = {};
    EXPECT_EQ(GetPrinterDataA(p.h, "Owner", &type, nullptr, 0, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(needed, 4u);  // three 8-bit characters and the zero
    ASSERT_EQ(
        GetPrinterDataA(p.h, "Owner", &type, reinterpret_cast<BYTE*>(buf), sizeof buf, &needed),
        ERROR_SUCCESS);
    EXPECT_EQ(std::string(buf, 4), std::string("Zo\xeb\0", 4));
    ASSERT_EQ(
        GetPrinterDataA(p.h, "UserName", &type, reinterpret_cast<BYTE*>(buf), sizeof buf, &needed),
        ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(needed, 4u);
    EXPECT_STREQ(buf, "bob");
}

TEST_F(SpoolerTest, EnumPrinterDataWalksValuesInNameOrder) {
    Handle p(Open(u"Office"));
    ASSERT_EQ(SetBytes(p.h, u"RAM", REG_DWORD, {64, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(p.h, u"ACC", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(p.h, u"TrayFormTable", REG_BINARY, std::vector<BYTE>(30, 1)), ERROR_SUCCESS);
    DWORD nameSize = 0, dataSize = 0;
    ASSERT_EQ(EnumPrinterDataW(p.h, 0, nullptr, 0, &nameSize, nullptr, nullptr, 0, &dataSize),
              ERROR_SUCCESS);
    EXPECT_EQ(nameSize, sizeof(u"TrayFormTable"));
    EXPECT_EQ(dataSize, 30u);
    std::vector<std::u16string> names;
    for (DWORD i = 0;; ++i) {
        WCHAR name[32];
        BYTE data[32];
        DWORD type, gotName, gotData;
        DWORD rc = EnumPrinterDataW(p.h, i, name, sizeof name, &gotName, &type, data, sizeof data,
                                    &gotData);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"ACC", u"RAM", u"TrayFormTable"}));
    WCHAR tiny[2];
    BYTE data[32];
    DWORD type, gotName, gotData;
    EXPECT_EQ(
        EnumPrinterDataW(p.h, 2, tiny, sizeof tiny, &gotName, &type, data, sizeof data, &gotData),
        ERROR_MORE_DATA);
    EXPECT_EQ(gotName, sizeof(u"TrayFormTable"));
}

// Opening for full access and writing through an ordinary handle, for an
// administrator and for an ordinary user.
TEST_F(SpoolerTest, AccessRuleFollowsTheAdministratorSetting) {
    struct Case {
        const char* admin;
        bool fullOpen;
        DWORD plainWrite;
    } cases[] = {{"yes", true, ERROR_SUCCESS}, {"no", false, ERROR_ACCESS_DENIED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.admin);
        ASSERT_FALSE(ppdui::SetMachineSetting("admin", c.admin).has_value());
        HANDLE full = nullptr;
        PRINTER_DEFAULTSW all{const_cast<LPWSTR>(u"RAW"), nullptr, PRINTER_ALL_ACCESS};
        SetLastError(0);
        EXPECT_EQ(OpenPrinterW(u"Office", &full, &all) != FALSE, c.fullOpen);
        if (!c.fullOpen) {
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        }
        if (full) {
            DWORD one = 1;
            EXPECT_EQ(SetPrinterDataW(full, u"SAVE", REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
                      ERROR_SUCCESS);
            ClosePrinter(full);
        }
        Handle plain(Open(u"Office", PRINTER_ACCESS_USE));
        ASSERT_NE(plain.h, nullptr);
        DWORD one = 1;
        EXPECT_EQ(
            SetPrinterDataW(plain.h, u"Permission", REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
            c.plainWrite);
        EXPECT_EQ(DeletePrinterDataW(plain.h, u"Permission"),
                  c.plainWrite == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_ACCESS_DENIED);
        // Reading is always allowed.
        DWORD type = 0, needed = 0;
        EXPECT_NE(GetPrinterDataW(plain.h, u"SAVE", &type, nullptr, 0, &needed),
                  ERROR_ACCESS_DENIED);
    }
    // An ordinary user can neither add nor delete printers.
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(u"Second");
    p.pPortName = const_cast<LPWSTR>(u"USB002");
    p.pDriverName = const_cast<LPWSTR>(u"Test Model");
    EXPECT_EQ(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    Handle plain(Open(u"Office"));
    EXPECT_FALSE(DeletePrinter(plain.h));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
}  // namespace spooler_test
