// The printer context: what printers that differ in print processor, port, stored
// defaults and locale give, and the printer-wide data the context carries.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/shared_description.h"
#include "core/ui_context.h"
#include "installed_printer.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "settings/settings_text.h"

using namespace settings;
using namespace config;
using namespace stores;
using namespace core;

namespace {

// Makes contexts with CreateUiContext in the test's own process and looks into their fields, which
// the exported entry points do not show.
class UiContextTest : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        // Each test has its own machine, but the module's cache lives as long as the
        // process does.
        ClearDescriptionCache();
        InstalledPrinterTest::SetUp();
    }

    HANDLE Printer() { return printer(); }

    void SetCountry(const char* code) { Host({"machine", "set", "country", code}); }

    // The driver's own print processor, installed as the printer event would (printer
    // add has usually done so already).
    void InstallOwnProcessor() {
        std::filesystem::path dir =
            ppdui::HostPathOf(u"C:\\WINDOWS\\System32\\spool\\prtprocs\\x64");
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is written and closed before AddPrintProcessorW
        // looks for it.
        std::ofstream(dir / "KvPrint.dll") << "processor";
        // A processor that is already there is as good as a new one, so that error alone is
        // accepted.
        if (!AddPrintProcessorW(nullptr, nullptr, u"KvPrint.dll", u"KvPrint")) {
            ASSERT_EQ(GetLastError(), ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED);
        }
    }

    // Goes through level 2 of SetPrinterW. What the caller passes as null stays null in the
    // otherwise zeroed record, and a failure stops the helper with the error code shown.
    void SetPrinter(const WCHAR* processor, const WCHAR* port, DEVMODEW* defaults) {
        PRINTER_INFO_2W info{};
        info.pPrintProcessor = const_cast<WCHAR*>(processor);
        info.pPortName = const_cast<WCHAR*>(port);
        info.pDevMode = defaults;
        ASSERT_TRUE(SetPrinterW(Printer(), 2, reinterpret_cast<LPBYTE>(&info), 0))
            << GetLastError();
    }

    // Builds a context without caller settings and returns a copy of its settings. The copy has to
    // be taken before DestroyUiContext, as the settings are part of the context.
    DriverDevmode Defaults(HANDLE target = nullptr) {
        UiContext* c = CreateUiContext(target ? target : Printer(), nullptr);
        EXPECT_NE(c, nullptr);
        DriverDevmode d{};
        if (c) {
            d = c->settings;
            DestroyUiContext(c);
        }
        return d;
    }
};

TEST_F(UiContextTest, ContextHoldsThePrinterAndItsDescription) {
    UiContext* c = CreateUiContext(Printer(), nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(IsValidUiContext(c));
    EXPECT_NE(c->description, nullptr);
    EXPECT_EQ(std::u16string(c->driverName), u"Corvale PL-7350");
    EXPECT_EQ(std::u16string(c->portName), u"USB001");
    EXPECT_EQ(std::u16string(c->helpFile),
              u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\pscript.hlp");
    // The settings carry this driver's version and private size even though no caller record was
    // given.
    EXPECT_EQ(c->settings.dm.dmDriverVersion, kDriverVersion);
    EXPECT_EQ(c->settings.dm.dmDriverExtra, kPrivateSize);
    EXPECT_EQ(c->printerData.version, 321);
    EXPECT_EQ(c->printerData.size, 108);
    EXPECT_EQ(c->printerData.languageIndex, 0);
    // The exact checksum depends on the description file, so the test asks only that one was
    // worked out.
    EXPECT_NE(c->printerData.ppdChecksum, 0);
    // A new context holds no list handles: every slot starts as null.
    for (HGLOBAL slot : c->lists)
        EXPECT_EQ(slot, nullptr);
    DestroyUiContext(c);
}

// The paper number and the form name must change together, so both are checked. Codes 55 and 502
// show that Letter is not tied to code 1 alone.
TEST_F(UiContextTest, LocaleChoosesThePaperFamily) {
    struct Case {
        const char* country;
        SHORT paper;
        const char16_t* form;
    } cases[] = {{"1", kPaperLetter, u"Letter"},
                 {"44", kPaperA4, u"A4"},
                 {"55", kPaperLetter, u"Letter"},
                 {"81", kPaperA4, u"A4"},
                 {"502", kPaperLetter, u"Letter"}};
    // Without stored defaults the locale chooses; stored ones would override it.
    HANDLE bare = AddPrinterWithoutDefaults(u"Bare");
    // The printer stays the same and only the country changes, so the locale must be read for each
    // new context and not kept from the one before.
    for (const Case& k : cases) {
        SetCountry(k.country);
        DriverDevmode d = Defaults(bare);
        EXPECT_EQ(d.dm.dmPaperSize, k.paper) << "country " << k.country;
        EXPECT_EQ(WideField(d.dm.dmFormName), k.form) << "country " << k.country;
    }
}

// The processor name is compared without regard to case, and printing to a file rules the own
// processor out with or without the colon in the port name. Both conditions must hold: "winprint"
// on USB001 gives 0 too.
TEST_F(UiContextTest, OwnProcessorNeedsTheProcessorAndAPrinterPort) {
    // It must be installed before a printer is set to use it.
    InstallOwnProcessor();
    struct Case {
        const WCHAR* processor;
        const WCHAR* port;
        DWORD own;
    } cases[] = {{u"KvPrint", u"USB001", 1},
                 {u"kvprint", u"LPT1:", 1},
                 {u"KvPrint", u"FILE:", 0},
                 {u"KvPrint", u"file", 0},
                 {u"winprint", u"USB001", 0}};
    for (const Case& k : cases) {
        // The context reads processor and port when it is made, so the printer is changed first
        // and each case gets a new context.
        SetPrinter(k.processor, k.port, nullptr);
        UiContext* c = CreateUiContext(Printer(), nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ownProcessor, k.own) << ppdui::ToUtf8(k.port);
        const JobTicket& t = c->settings.priv.ticket;
        if (!k.own) {
            // Nothing that needs the driver's own print processor stays on.
            EXPECT_TRUE(WideField(t.spoolerProgram).empty());
            EXPECT_EQ(t.layoutMode, 0);
            // Only the duplex bit is tested, as other bits of this field may be set.
            EXPECT_EQ(t.duplexFlagsCopy & kDuplexOn, 0);
            EXPECT_EQ(t.needsSpooler, 0);
        }
        DestroyUiContext(c);
    }
}

TEST_F(UiContextTest, CallerSettingsMergeOnlyOverThisDriversStoredDefaults) {
    DriverDevmode stored = Defaults();
    stored.dm.dmOrientation = DMORIENT_LANDSCAPE;
    // The caller's record starts as a copy of the stored one, so the copy count is what tells the
    // two apart: 7 can only come from the caller.
    DriverDevmode caller = stored;
    caller.dm.dmCopies = 7;
    caller.dm.dmOrientation = DMORIENT_LANDSCAPE;

    // Stored defaults of this driver: both the stored record and the caller's count.
    SetPrinter(nullptr, nullptr, &stored.dm);
    UiContext* c = CreateUiContext(Printer(), &caller.dm);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->settings.dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(c->settings.dm.dmCopies, 7);
    DestroyUiContext(c);

    // Stored defaults of another driver: plain defaults, the caller's ignored.
    DriverDevmode foreign = stored;
    // 0x0500 is 1280, not this driver's 321. Stored and caller records both say landscape, so
    // portrait and one copy below show that neither was used.
    foreign.dm.dmDriverVersion = 0x0500;
    SetPrinter(nullptr, nullptr, &foreign.dm);
    c = CreateUiContext(Printer(), &caller.dm);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->settings.dm.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(c->settings.dm.dmCopies, 1);
    DestroyUiContext(c);
}

TEST_F(UiContextTest, InstallsTheDescriptionsPapersAsForms) {
    // Making the context is what adds the forms, and they stay with the printer after it is
    // destroyed.
    UiContext* c = CreateUiContext(Printer(), nullptr);
    ASSERT_NE(c, nullptr);
    DestroyUiContext(c);
    DWORD needed = 0, count = 0;
    // The first call has no buffer and only reports the size needed.
    EnumFormsW(Printer(), 1, nullptr, 0, &needed, &count);
    // Elements of 64 bits keep the block aligned for the pointers in the records. The division
    // drops a remainder, so one is added: 20 bytes give 3 elements, or 24 bytes.
    std::vector<std::uint64_t> block(needed / 8 + 1);
    ASSERT_TRUE(
        EnumFormsW(Printer(), 1, reinterpret_cast<LPBYTE>(block.data()), needed, &needed, &count));
    auto* forms = reinterpret_cast<const FORM_INFO_1W*>(block.data());
    int printerForms = 0;
    // Counts the forms marked as the printer's own. Built-in ones have another flag and would be
    // listed without the driver as well.
    for (DWORD i = 0; i < count; ++i)
        printerForms += forms[i].Flags == FORM_PRINTER;
    EXPECT_GT(printerForms, 0);
}

TEST_F(UiContextTest, NoContextWithoutADescription) {
    DWORD needed = 0;
    std::vector<std::uint64_t> block(1024);
    ASSERT_TRUE(GetPrinterDriverW(Printer(), nullptr, 2, reinterpret_cast<LPBYTE>(block.data()),
                                  8 * 1024, &needed));
    auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(block.data());
    // The path points into the block, which must live until the file is removed. SetUp emptied the
    // cache and no context was made since, so the file is what CreateUiContext depends on here.
    std::filesystem::remove(ppdui::HostPathOf(driver->pDataFile));
    EXPECT_EQ(CreateUiContext(Printer(), nullptr), nullptr);
}

}  // namespace
