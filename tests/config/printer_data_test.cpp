// The printer-sticky record and the values written with it, on an installed printer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/accessory_values.h"
#include "config/config_files.h"
#include "config/printer_data.h"
#include "config/printer_values.h"
#include "installed_printer.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/text.h"

using namespace settings;
using namespace config;

namespace {

DescriptionFacts Facts() {
    DescriptionFacts f;
    f.firstVmBytes = 4 << 20;
    f.jobTimeout = 0;
    f.waitTimeout = 300;
    f.ppdChecksum = 0x1234;
    f.installableFeatureCount = 3;
    f.installableDefaults[0] = 1;
    f.installableDefaults[2] = 2;
    return f;
}

class PrinterDataTest : public testing_support::InstalledPrinterTest {
  protected:
    bool Dword(const WCHAR* name, DWORD& value) { return ReadPrinterDword(printer(), name, value); }
    void SetDword(const WCHAR* name, DWORD value) {
        ASSERT_TRUE(SetPrinterDword(printer(), name, value));
    }
    void Defaults(const WCHAR* key, const WCHAR* text) {
        ASSERT_TRUE(
            WritePrivateProfileStringW(kDefaultsSection, key, text, DefaultsFilePath().c_str()));
    }
};

TEST_F(PrinterDataTest, FreeMemoryFromTheStoredKilobytes) {
    struct Case {
        bool stored;
        DWORD kilobytes;
        DWORD bytes;
    } cases[] = {{true, 50, 102400},
                 {true, 100, 102400},
                 {true, 101, 103424},
                 {true, 4096, 4194304},
                 {false, 0, 4 << 20}};
    for (const Case& k : cases) {
        DeletePrinterDataW(printer(), u"FreeMem");
        if (k.stored) SetDword(u"FreeMem", k.kilobytes);
        PrinterData r = DefaultPrinterData(printer(), Facts());
        EXPECT_EQ(r.freeMemory, k.bytes) << k.kilobytes;
        EXPECT_EQ(r.version, 321);
        EXPECT_EQ(r.size, 108);
        EXPECT_EQ(r.optionCount, 3);
        EXPECT_EQ(r.optionSelections[0], 1);
        EXPECT_EQ(r.optionSelections[2], 2);
    }
}

TEST_F(PrinterDataTest, FlagsFromHalftoneCountryAndCodePage) {
    struct Case {
        const char* country;
        const char* codepage;
        DWORD halftone;
        DWORD flags;
    } cases[] = {{"1", "1252", 0, 0},
                 {"44", "1252", 0, 0x1},
                 {"57", "1252", 1, 0x2},
                 {"599", "932", 0, 0x4},
                 {"81", "932", 1, 0x7}};
    for (const Case& k : cases) {
        Host({"machine", "set", "country", k.country});
        // A process keeps the code page it started with; this one changes it itself.
        ASSERT_FALSE(ppdui::SetMachineSetting("codepage", k.codepage));
        DWORD ht = k.halftone;
        ASSERT_TRUE(SetPrinterValue(printer(), u"PrinterHT", REG_BINARY, &ht, 4));
        EXPECT_EQ(DefaultPrinterData(printer(), Facts()).flags, k.flags) << k.country;
    }
}

TEST_F(PrinterDataTest, ChangedDescriptionResetsOnlyTheSelections) {
    PrinterData stored = DefaultPrinterData(printer(), Facts());
    stored.freeMemory = 777777;
    stored.ppdChecksum = 0x9999;
    stored.optionCount = 1;
    stored.optionSelections[0] = 5;
    ASSERT_TRUE(WritePrinterBlock(printer(), PrinterBlock::PrinterData, &stored, 108));
    PrinterData loaded = LoadPrinterData(printer(), Facts());
    EXPECT_EQ(loaded.freeMemory, 777777u);
    EXPECT_EQ(loaded.ppdChecksum, 0x1234);
    EXPECT_EQ(loaded.optionCount, 3);
    EXPECT_EQ(loaded.optionSelections[0], 1);

    // With the same description the stored selections stay.
    stored.ppdChecksum = 0x1234;
    ASSERT_TRUE(WritePrinterBlock(printer(), PrinterBlock::PrinterData, &stored, 108));
    EXPECT_EQ(LoadPrinterData(printer(), Facts()).optionSelections[0], 5);
}

TEST_F(PrinterDataTest, OlderRecordIsRebased) {
    BYTE old[60];
    for (int i = 0; i < 60; ++i)
        old[i] = static_cast<BYTE>(i + 1);
    WORD version = 320, size = 60;
    std::memcpy(old, &version, 2);
    std::memcpy(old + 2, &size, 2);
    WORD checksum = 0x1234;  // the current description's, so the selections stay
    std::memcpy(old + 40, &checksum, 2);
    ASSERT_TRUE(WritePrinterBlock(printer(), PrinterBlock::PrinterData, old, 60));
    ASSERT_TRUE(RebasePrinterData(printer(), Facts()));
    auto block = ReadPrinterBlock(printer(), PrinterBlock::PrinterData);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 108u);
    PrinterData r;
    std::memcpy(&r, block->data(), 108);
    EXPECT_EQ(r.version, 321);
    EXPECT_EQ(r.size, 108);
    EXPECT_EQ(r.languageIndex, 0);
    EXPECT_EQ(std::memcmp(block->data() + 4, old + 4, 16), 0);    // flags .. timeouts kept
    EXPECT_EQ(std::memcmp(block->data() + 44, old + 44, 16), 0);  // selections up to 60 kept
    for (std::size_t i = 60; i < 108; ++i)
        EXPECT_EQ((*block)[i], 0) << i;
}

TEST_F(PrinterDataTest, DefaultsFileAccessoriesAndMemory) {
    struct Case {
        const WCHAR* accessories;
        const WCHAR* memory;
        bool writesDefacc;
        DWORD defacc;
        bool writesRam;
        DWORD ram;
    } cases[] = {{u"0x1a,3", u"0", true, 196634, false, 0},
                 {u"0x1A", u"16", true, 1, true, 16},
                 {u"12", nullptr, true, 12, false, 0},
                 {u"", u"32", false, 0, true, 32}};
    for (const Case& k : cases) {
        for (const WCHAR* name : {u"DEFACC", u"ACC", u"RAM", u"DEFRAM"})
            DeletePrinterDataW(printer(), name);
        Defaults(u"Accessories", k.accessories);
        Defaults(u"PrinterMemory", k.memory);
        PrinterData r = DefaultPrinterData(printer(), Facts());
        ASSERT_TRUE(SavePrinterConfiguration(printer(), Facts(), r, 108));
        DWORD v = 0;
        EXPECT_EQ(Dword(u"DEFACC", v), k.writesDefacc) << ppdui::ToUtf8(k.accessories);
        if (k.writesDefacc) {
            EXPECT_EQ(v, k.defacc);
            ASSERT_TRUE(Dword(u"ACC", v));
            EXPECT_EQ(v, k.defacc);
        }
        // "RAM" is also written with the other accessory values when "DEFACC" is.
        EXPECT_EQ(Dword(u"DEFRAM", v), k.writesRam);
        if (k.writesRam) {
            EXPECT_EQ(v, k.ram);
            ASSERT_TRUE(Dword(u"RAM", v));
            EXPECT_EQ(v, k.ram);
        } else if (!k.writesDefacc) {
            EXPECT_FALSE(Dword(u"RAM", v));
        }
        ASSERT_TRUE(Dword(u"PrinterDataSize", v));
        EXPECT_EQ(v, 108u);
    }
}

TEST_F(PrinterDataTest, AccessoryValuesWithoutInstalledOptions) {
    SetDword(u"RAM", 64);
    SetDword(u"Tray2", 9);
    PrivateDevmode p{};
    p.installedOptions = 0x0200;  // a storage device
    p.memorySize = 8;
    ReadAccessoryValues(printer(), p);
    EXPECT_EQ(p.memorySize, 64);
    EXPECT_EQ(p.storageFlags & 1, 1);
    EXPECT_EQ(p.trays[1].paperCode, 9);

    // The options value gives the mailbox bins of the model family.
    struct Case {
        WORD family;
        DWORD acc;
        WORD bins;
    } cases[] = {{1, 8192, 5}, {1, 16384, 10}, {1, 0, 0}, {2, 16, 4}, {0, 8192, 0}};
    for (const Case& k : cases) {
        SetDword(u"ACC", k.acc);
        p.modelFlags = k.family;
        ReadAccessoryValues(printer(), p);
        EXPECT_EQ(p.mailboxBins, k.bins) << k.family << " " << k.acc;
        EXPECT_EQ(p.storageFlags & 1, 0);
    }
}

TEST_F(PrinterDataTest, UserNameRewrittenOnlyWhenItDiffers) {
    Host({"machine", "set", "user", "Alice"});
    SyncUserAndComputerName(printer());
    char text[64] = {};
    DWORD type = 0, needed = 0;
    ASSERT_EQ(
        GetPrinterDataA(printer(), "UserName", &type, reinterpret_cast<LPBYTE>(text), 64, &needed),
        ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_STREQ(text, "Alice");
    EXPECT_EQ(needed, 6u);

    // Stored "ALICE": same name without regard to case, so it stays.
    ASSERT_TRUE(SetPrinterValue(printer(), u"UserName", REG_BINARY, "ALICE", 6));
    SyncUserAndComputerName(printer());
    GetPrinterDataA(printer(), "UserName", &type, reinterpret_cast<LPBYTE>(text), 64, &needed);
    EXPECT_STREQ(text, "ALICE");

    Host({"machine", "set", "user", "Bob"});
    SyncUserAndComputerName(printer());
    GetPrinterDataA(printer(), "UserName", &type, reinterpret_cast<LPBYTE>(text), 64, &needed);
    EXPECT_STREQ(text, "Bob");
    ASSERT_EQ(GetPrinterDataA(printer(), "ComputerName", &type, reinterpret_cast<LPBYTE>(text), 64,
                              &needed),
              ERROR_SUCCESS);
    EXPECT_GT(needed, 1u);
}

TEST_F(PrinterDataTest, StoredSizesBeyondTheirRecordsAreNotAllocated) {
    PrinterData r = DefaultPrinterData(printer(), Facts());
    ASSERT_TRUE(WritePrinterBlock(printer(), PrinterBlock::PrinterData, &r, sizeof r));
    ASSERT_TRUE(ReadPrinterBlock(printer(), PrinterBlock::PrinterData));
    std::vector<BYTE> table(0x10000, 0);
    ASSERT_TRUE(WritePrinterBlock(printer(), PrinterBlock::TrayFormTable, table.data(), 0xFFFF));
    ASSERT_TRUE(ReadPrinterBlock(printer(), PrinterBlock::TrayFormTable));
    struct Case {
        const WCHAR* sizeName;
        PrinterBlock block;
        DWORD size;
    } cases[] = {{u"PrinterDataSize", PrinterBlock::PrinterData, 4294967295u},
                 {u"PrinterDataSize", PrinterBlock::PrinterData, sizeof(PrinterData) + 1},
                 {u"TrayFormSize", PrinterBlock::TrayFormTable, 4294967295u},
                 {u"TrayFormSize", PrinterBlock::TrayFormTable, 0x10000}};
    for (const Case& k : cases) {
        SetDword(k.sizeName, k.size);
        EXPECT_FALSE(ReadPrinterBlock(printer(), k.block)) << ppdui::ToUtf8(k.sizeName) << k.size;
    }
    // The printer context falls back to the defaults at once.
    EXPECT_EQ(LoadPrinterData(printer(), Facts()).size, kPrinterDataSize);
}

}  // namespace
