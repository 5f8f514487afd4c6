// The settings and query entry points, called through the installed module as the
// spooler and applications call them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <filesystem>

#include "basics/resource_texts.h"
#include "config/printer_values.h"
#include "core/shared_description.h"
#include "entry/device_capabilities.h"
#include "entry/print_check.h"
#include "installed_printer.h"
#include "platform/modules.h"
#include "platform/printer_driver_ui.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "settings/driver_devmode.h"

using namespace basics;
using namespace settings;
using namespace config;
using namespace core;
using namespace entry;

namespace {

using CapsFn = DWORD (*)(HANDLE, LPWSTR, WORD, void*, DEVMODEW*);
using QueryFn = BOOL (*)(PDEVQUERYPRINT_INFO);
using PropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);
using AdvancedFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*);
using ConvertFn = BOOL (*)(LPWSTR, DEVMODEW*, DEVMODEW*, LONG*, DWORD);

// Goes through a plain function pointer type to the wanted one. A missing export stays null, which
// SetUp checks before a test calls it.
template <typename F>
F Entry(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Loads the module for each test and calls its exports by name, with the signatures declared
// above, so the calls take the same way as those from outside the module.
class EntryPointsTest : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        InstalledPrinterTest::SetUp();
        module_ = LoadDriverModule();
        ASSERT_NE(module_, nullptr);
        caps = Entry<CapsFn>(module_, "DrvDeviceCapabilities");
        query = Entry<QueryFn>(module_, "DevQueryPrintEx");
        properties = Entry<PropertiesFn>(module_, "DrvDocumentProperties");
        advanced = Entry<AdvancedFn>(module_, "DrvAdvancedDocumentProperties");
        convert = Entry<ConvertFn>(module_, "DrvConvertDevMode");
        ASSERT_TRUE(caps && query && properties && advanced && convert);
    }
    void TearDown() override {
        // SetUp may have stopped before the module was loaded, so the handle can be null. The
        // module goes before the installed printer that it works on.
        if (module_) FreeLibrary(module_);
        InstalledPrinterTest::TearDown();
    }

    // The printer's settings as an application gets them.
    DriverDevmode Settings(HANDLE target = nullptr) {
        DriverDevmode d{};
        // No input record and no dialog: DM_OUT_BUFFER alone writes the printer's current
        // settings. The answer 1 is IDOK.
        EXPECT_EQ(properties(nullptr, target ? target : printer(), name.data(), &d.dm, nullptr,
                             DM_OUT_BUFFER),
                  1);
        return d;
    }
    // The print-time check of a record with a message buffer of `capacity` characters.
    BOOL Query(DriverDevmode* settings, std::u16string* message, DWORD capacity = 256,
               DWORD* needed = nullptr) {
        // Marked characters with a terminator past the capacity, so an unterminated
        // message shows as marks.
        std::vector<WCHAR> buffer(capacity + 1, u'#');
        // The buffer has one character more than the capacity passed on. This last one is outside
        // what the callee may write, so reading the text stops even when no terminator was
        // written.
        buffer[capacity] = 0;
        DEVQUERYPRINT_INFO info{
            sizeof info,   1,        printer(), settings ? &settings->dm : nullptr,
            buffer.data(), capacity, 0};
        BOOL ok = query(&info);
        *message = ppdui::WideView(buffer.data()).substr(0, capacity);
        // The needed length is handed out apart from the text, as it can be larger than the
        // capacity.
        if (needed) *needed = info.cchNeeded;
        return ok;
    }

    // Not const, because the entry points take a writable LPWSTR. It must name the same printer as
    // the handle in the call, so a test that uses another printer changes it first.
    std::u16string name = u"P";
    CapsFn caps = nullptr;
    QueryFn query = nullptr;
    PropertiesFn properties = nullptr;
    AdvancedFn advanced = nullptr;
    ConvertFn convert = nullptr;

  private:
    HMODULE module_ = nullptr;
};

TEST_F(EntryPointsTest, EveryCapabilityNumber) {
    // A printer without stored defaults: its settings are the driver's defaults alone.
    name = u"Bare";
    HANDLE bare = AddPrinterWithoutDefaults(name.c_str());
    ASSERT_NE(bare, nullptr);
    // The answers are for calls without an output buffer, where list capabilities give only their
    // count. The extents pack the width in the low word and the length in the high word, in tenths
    // of a millimetre: 0x048802DF is 735 by 1160, or 73.5 by 116 mm, and 0x0FD2086F is 2159 by
    // 4050.
    struct Case {
        WORD capability;
        LONG answer;
    } cases[] = {{DC_MINEXTENT, 0x048802DF},
                 {DC_MAXEXTENT, 0x0FD2086F},
                 {DC_DUPLEX, 1},
                 {DC_SIZE, 220},
                 {DC_EXTRA, 2252},
                 {DC_VERSION, 0x0401},
                 {DC_DRIVER, 321},
                 {DC_FILEDEPENDENCIES, 0},
                 {DC_TRUETYPE, 6},
                 {DC_ORIENTATION, 270},
                 {DC_COPIES, 99},
                 {DC_BINADJUST, 257},
                 {DC_COLLATE, 0},  // winprint, not the driver's own processor
                 {DC_PRINTRATE, 24},
                 {DC_PRINTRATEUNIT, 1},
                 {DC_STAPLE, 0},
                 {DC_PRINTRATEPPM, 24},
                 {DC_COLORDEVICE, 0},
                 {DC_PAPERS, 8},
                 {DC_PAPERSIZE, 8},
                 {DC_PAPERNAMES, 8},
                 {DC_MEDIAREADY, 8},
                 {DC_ENUMRESOLUTIONS, 3},
                 {DC_BINS, 2},
                 {DC_BINNAMES, 2}};
    for (const Case& k : cases)
        EXPECT_EQ(static_cast<LONG>(caps(bare, name.data(), k.capability, nullptr, nullptr)),
                  k.answer)
            << "capability " << k.capability;
    // The function returns a DWORD, so its failure value 0xFFFFFFFF is cast to LONG to compare
    // with -1. A plain 0 would mean a known capability that is absent, as with DC_STAPLE.
    for (WORD unknown : {0, 20, 21, 23, 24, 25, 28, 33, 34, 35, 36, 999})
        EXPECT_EQ(static_cast<LONG>(caps(bare, name.data(), unknown, nullptr, nullptr)), -1)
            << "capability " << unknown;
    // The fields answer is that of the settings an application gets.
    EXPECT_EQ(caps(bare, name.data(), DC_FIELDS, nullptr, nullptr), Settings(bare).dm.dmFields);
}

TEST_F(EntryPointsTest, ListsWithAndWithoutOutput) {
    WORD papers[16] = {};
    // The count is asserted before the entries are read, as a shorter list would leave the later
    // ones at zero. The same index means the same paper in the numbers, sizes and names below.
    ASSERT_EQ(caps(printer(), name.data(), DC_PAPERS, papers, nullptr), 8u);
    EXPECT_EQ(papers[0], 9);    // A4
    EXPECT_EQ(papers[1], 1);    // Letter
    EXPECT_EQ(papers[7], 256);  // User

    POINT sizes[16] = {};
    ASSERT_EQ(caps(printer(), name.data(), DC_PAPERSIZE, sizes, nullptr), 8u);
    EXPECT_EQ(sizes[1].x, 2158);  // 612 points: 215899 micrometres, in tenths of millimetres
    // The height is cut, not rounded, like the width: 792 points are 279.4 mm, and the answer is
    // 2793 instead of 2794.
    EXPECT_EQ(sizes[1].y, 2793);

    // Every paper name takes a fixed field of 64 characters, while the bin names further down take
    // 24. The second array dimension must match these, or the names after the first are read from
    // the wrong place.
    WCHAR names[16][64];
    ASSERT_EQ(caps(printer(), name.data(), DC_PAPERNAMES, names, nullptr), 8u);
    EXPECT_EQ(std::u16string(names[5]), u"Folio");
    EXPECT_EQ(std::u16string(names[7]), u"User Defined");

    LONG resolutions[16] = {};
    ASSERT_EQ(caps(printer(), name.data(), DC_ENUMRESOLUTIONS, resolutions, nullptr), 3u);
    // Each resolution is a pair of LONGs, horizontal then vertical, so elements 4 and 5 are the
    // third pair. The returned count is 3 pairs, not 6 numbers.
    EXPECT_EQ(resolutions[4], 1200);
    EXPECT_EQ(resolutions[5], 1200);

    // The lower tray of the model family appears once its option is installed.
    ASSERT_TRUE(SetPrinterDword(printer(), u"ACC", 0x01));
    WORD bins[8] = {};
    // The installed option adds one bin to the two that a printer without it reports. The module
    // reads the value again at this call, with no new handle or reload.
    ASSERT_EQ(caps(printer(), name.data(), DC_BINS, bins, nullptr), 3u);
    WCHAR binNames[8][24];
    ASSERT_EQ(caps(printer(), name.data(), DC_BINNAMES, binNames, nullptr), 3u);
    EXPECT_EQ(std::u16string(binNames[2]), u"Tray2");

    // The record sizes are the driver's whatever the caller's record says.
    DriverDevmode older = Settings();
    // 188 is the public size of the older record that the conversion test produces. The answers
    // must still be 220 and 2252.
    older.dm.dmSize = 188;
    EXPECT_EQ(caps(printer(), name.data(), DC_SIZE, nullptr, &older.dm), 220u);
    EXPECT_EQ(caps(printer(), name.data(), DC_EXTRA, nullptr, &older.dm), 2252u);
}

// Which option bit opens a position depends on the family: position 3 opens with 2 in family 1 and
// with 4 in family 2. Some positions need no option, such as 5 in family 0. In family 1 the value
// 63, all six low bits, leaves position 14 closed, while 64 alone opens 15.
TEST(SlotAvailableRule, ByFamilyAndInstalledOptions) {
    struct Case {
        WORD family;
        WORD installed;
        int position;
        bool available;
    } cases[] = {{0, 0, 2, false},   {0, 1, 2, true},   {0, 0, 5, true},      {1, 0, 3, false},
                 {1, 2, 3, true},    {1, 4, 4, true},   {1, 0x40, 12, true},  {1, 0x20, 12, false},
                 {1, 63, 14, false}, {1, 64, 15, true}, {1, 0x40, 16, false}, {1, 0x80, 17, true},
                 {2, 4, 3, true},    {2, 1, 4, false},  {2, 8, 6, true},      {3, 0xFF, 0, false}};
    for (const Case& k : cases) {
        // Zero-filled, so only the two fields set below can decide the answer.
        PrivateDevmode p{};
        p.modelFlags = k.family;
        p.installedOptions = k.installed;
        EXPECT_EQ(SlotAvailable(k.position, p), k.available)
            << k.family << "/" << k.installed << "/" << k.position;
    }
}

// The arguments are a list of strings and longs, taken in order by the conversions. "%%" takes
// none, and a null string gives no characters, so "%s." becomes ".".
TEST(FormatMessageTextRule, ConversionsAndLengths) {
    struct Case {
        const WCHAR* format;
        std::u16string expected;
    } cases[] = {{u"a%sb", u"aXb"},    {u"%c", u"Q"},       {u"%d", u"-5"}, {u"%u", u"7"},
                 {u"%x|%X", u"ff|FF"}, {u"100%%", u"100%"}, {u"%s.", u"."}};
    WCHAR out[64];
    DWORD needed = 0;
    FormatMessageText(nullptr, out, 64, &needed, cases[0].format, {u"X"});
    EXPECT_EQ(std::u16string(out), cases[0].expected);
    // The character is passed as a long, the same kind of argument as the numbers take.
    FormatMessageText(nullptr, out, 64, &needed, cases[1].format, {long{'Q'}});
    EXPECT_EQ(std::u16string(out), cases[1].expected);
    FormatMessageText(nullptr, out, 64, &needed, cases[2].format, {-5L});
    EXPECT_EQ(std::u16string(out), cases[2].expected);
    FormatMessageText(nullptr, out, 64, &needed, cases[3].format, {7L});
    EXPECT_EQ(std::u16string(out), cases[3].expected);
    FormatMessageText(nullptr, out, 64, &needed, cases[4].format, {255L, 255L});
    EXPECT_EQ(std::u16string(out), cases[4].expected);
    FormatMessageText(nullptr, out, 64, &needed, cases[5].format, {});
    EXPECT_EQ(std::u16string(out), cases[5].expected);
    FormatMessageText(nullptr, out, 64, &needed, cases[6].format,
                      {static_cast<const WCHAR*>(nullptr)});
    EXPECT_EQ(std::u16string(out), cases[6].expected);

    // Cut to the capacity, terminated, the whole length reported.
    EXPECT_EQ(FormatMessageText(nullptr, out, 4, &needed, u"abcdefgh", {}), 3);
    // A capacity of 4 leaves room for three characters and the terminator. The return value counts
    // the characters written, 3, while needed is the full eight plus the terminator, 9.
    EXPECT_EQ(std::u16string(out), u"abc");
    EXPECT_EQ(needed, 9u);
    EXPECT_EQ(FormatMessageText(nullptr, out, 1, &needed, u"abcdefgh", {}), 0);
    // The call before left an 'a' here, so the zero shows that even a capacity of one gets its
    // terminator.
    EXPECT_EQ(out[0], 0);
}

TEST_F(EntryPointsTest, PrintTimeCheckMessages) {
    std::u16string message;
    // Without settings there is nothing to check, and the job may print.
    EXPECT_TRUE(Query(nullptr, &message));

    DriverDevmode job = Settings();
    EXPECT_TRUE(Query(&job, &message)) << ppdui::ToUtf8(message);

    DriverDevmode user = job;
    // 256 is the number of the "User Defined" paper in the capability lists. The check refuses it
    // and names the reason in the message.
    user.dm.dmPaperSize = 256;
    EXPECT_FALSE(Query(&user, &message));
    EXPECT_NE(message.find(u"user-defined paper size"), std::u16string::npos);

    // A resolution the printer lacks is replaced by its default when the job's
    // settings are merged, so the job stays printable.
    DriverDevmode fine = job;
    fine.dm.dmPrintQuality = 2400;
    fine.dm.dmYResolution = 2400;
    EXPECT_TRUE(Query(&fine, &message)) << ppdui::ToUtf8(message);

    // The form source with a tray table that does not hold the form.
    std::vector<BYTE> table;
    // Appends a string as UTF-16 with the low byte first and a zero terminator, so an empty string
    // adds just two zero bytes.
    auto put = [&](std::u16string_view s) {
        for (char16_t c : s) {
            table.push_back(static_cast<BYTE>(c & 0xFF));
            table.push_back(static_cast<BYTE>(c >> 8));
        }
        table.push_back(0);
        table.push_back(0);
    };
    // The first two bytes are room for the total size, which is known only after the strings are
    // appended.
    table = {0, 0};
    put(u"Tray1");
    put(u"A4");
    put(u"");
    table.push_back(0);
    table.push_back(0);
    put(u"");
    // The size is 2 + 12 + 6 + 2 + 2 + 2 = 26 bytes. It is below 256, so the low byte is enough
    // and the high byte keeps its zero.
    table[0] = static_cast<BYTE>(table.size());
    ASSERT_TRUE(WritePrinterBlock(printer(), PrinterBlock::TrayFormTable, table.data(),
                                  static_cast<DWORD>(table.size())));
    DriverDevmode tray = job;
    // The source counts as set only with its bit in dmFields. 15 is DMBIN_FORMSOURCE, which leaves
    // the choice of tray to the form, so the check has to look the form up in the table.
    tray.dm.dmFields |= DM_DEFAULTSOURCE;
    tray.dm.dmDefaultSource = 15;
    tray.dm.dmPaperSize = 1;  // Letter
    EXPECT_FALSE(Query(&tray, &message));
    // The message names the form that was not found. The same record passes below with only the
    // paper changed, so the form alone decides.
    EXPECT_NE(message.find(u"\"Letter\""), std::u16string::npos) << ppdui::ToUtf8(message);
    tray.dm.dmPaperSize = 9;  // A4 is in Tray1
    EXPECT_TRUE(Query(&tray, &message)) << ppdui::ToUtf8(message);

    // A one-character buffer gets an empty text and the whole length needed.
    DWORD needed = 0;
    EXPECT_FALSE(Query(&user, &message, 1, &needed));
    EXPECT_TRUE(message.empty());
    std::u16string whole;
    DWORD wholeNeeded = 0;
    Query(&user, &whole, 256, &wholeNeeded);
    // The needed length counts the terminator and does not depend on the capacity: the call with
    // one character and the call with 256 report the same number.
    EXPECT_EQ(needed, whole.size() + 1);
    EXPECT_EQ(needed, wholeNeeded);
}

TEST_F(EntryPointsTest, DocumentPropertiesModes) {
    DriverDevmode out{};
    // A marker that no real record has, to show that asking for the size leaves the buffer alone.
    out.dm.dmSize = 0xABCD;
    // Mode 0 asks for the size of the whole record: 220 public bytes and 2252 private ones make
    // 2472. The same number comes back when DM_OUT_BUFFER has no buffer to fill.
    EXPECT_EQ(properties(nullptr, printer(), name.data(), &out.dm, nullptr, 0), 2472);
    EXPECT_EQ(out.dm.dmSize, 0xABCD);  // nothing written
    EXPECT_EQ(properties(nullptr, printer(), name.data(), nullptr, nullptr, DM_OUT_BUFFER), 2472);
    EXPECT_EQ(properties(nullptr, printer(), name.data(), &out.dm, nullptr, DM_OUT_BUFFER), 1);
    EXPECT_EQ(out.dm.dmSize, 220);
    EXPECT_EQ(out.dm.dmDriverVersion, 321);
    // The advanced entry point also answers with the size when it gets no records.
    EXPECT_EQ(advanced(nullptr, printer(), name.data(), nullptr, nullptr), 2472);
}

TEST_F(EntryPointsTest, ConvertModesAndErrors) {
    DriverDevmode current = Settings();
    // Too small on purpose. The failed call puts the required size into the same variable, so the
    // second call can pass it on unchanged and succeed.
    LONG needed = 100;
    DriverDevmode out{};
    SetLastError(0);
    EXPECT_FALSE(convert(name.data(), nullptr, &out.dm, &needed, CDM_DRIVER_DEFAULT));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, 2472);
    EXPECT_TRUE(convert(name.data(), nullptr, &out.dm, &needed, CDM_DRIVER_DEFAULT));
    EXPECT_EQ(out.dm.dmDriverExtra, 2252);

    needed = 10;
    EXPECT_FALSE(convert(name.data(), &current.dm, &out.dm, &needed, CDM_CONVERT351));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // The older record is 188 public and 112 private bytes, 300 together. The buffer below has
    // exactly this size, and needed already holds it from the failed call.
    EXPECT_EQ(needed, 300);
    BYTE older[300] = {};
    EXPECT_TRUE(convert(name.data(), &current.dm, reinterpret_cast<DEVMODEW*>(older), &needed,
                        CDM_CONVERT351));
    const auto* o = reinterpret_cast<const DEVMODEW*>(older);
    // 848 is 0x0350, the driver version written into the older record in place of 321.
    EXPECT_EQ(o->dmDriverVersion, 848);
    EXPECT_EQ(o->dmSize, 188);
    EXPECT_EQ(o->dmDriverExtra, 112);
    EXPECT_EQ(o->dmSpecVersion, 0x0320);

    // Back to the current size: the output's own sizes decide.
    DriverDevmode back = current;
    needed = 2472;
    // back starts as a copy of the current settings because CDM_CONVERT reads the target sizes
    // from the output record. A zeroed record would not tell it which layout to write.
    EXPECT_TRUE(
        convert(name.data(), reinterpret_cast<DEVMODEW*>(older), &back.dm, &needed, CDM_CONVERT));
    EXPECT_EQ(needed, 2472);
    EXPECT_EQ(back.dm.dmDriverVersion, 321);
    // In this mode a size that is too small gives ERROR_INVALID_PARAMETER, not the
    // ERROR_INSUFFICIENT_BUFFER of the two modes above.
    needed = 100;
    SetLastError(0);
    EXPECT_FALSE(convert(name.data(), &current.dm, &back.dm, &needed, CDM_CONVERT));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    SetLastError(0);
    EXPECT_FALSE(convert(name.data(), &current.dm, &out.dm, nullptr, CDM_CONVERT));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // 8 is none of the CDM modes. The call fails without setting an error, so a marker is stored
    // first to show that it is still there.
    SetLastError(1234);
    EXPECT_FALSE(convert(name.data(), &current.dm, &out.dm, &needed, 8));
    EXPECT_EQ(GetLastError(), 1234u);  // untouched
}

}  // namespace

namespace {

// The check's failures before the paper check, through the module's own routine.
TEST_F(EntryPointsTest, MessagesWhenTheSettingsCannotBeBuilt) {
    DriverDevmode job = Settings();
    WCHAR text[256];
    // One request serves both checks. Only its record pointer is changed between them, and each
    // failure writes its message over the one before.
    DEVQUERYPRINT_INFO info{sizeof info, 1, printer(), &job.dm, text, 256, 0};
    // The texts of the resource module the installed module loaded.
    SetModuleHandles(nullptr, GetModuleHandleW(u"KVLKP00B.DLL"));

    // A public size between the known ones without a version: the record cannot be
    // merged.
    DriverDevmode odd = job;
    // 200 lies between the public sizes 188 and 220, and with the version at zero nothing else
    // tells which layout the record has.
    odd.dm.dmSize = 200;
    odd.dm.dmSpecVersion = 0;
    info.pDevMode = &odd.dm;
    EXPECT_FALSE(QueryPrint(info));
    EXPECT_NE(std::u16string(text).find(u"cannot be used with this printer"), std::u16string::npos)
        << ppdui::ToUtf8(text);

    // Without the printer's description.
    ClearDescriptionCache();
    // The cache has to be emptied as well as the file removed, or the description read earlier
    // would still be used.
    std::filesystem::remove(ppdui::HostPathOf(DriverFile(&DRIVER_INFO_2W::pDataFile)));
    // The unchanged record passes the merge, so the failure can only come from the description.
    info.pDevMode = &job.dm;
    EXPECT_FALSE(QueryPrint(info));
    EXPECT_NE(std::u16string(text).find(u"description file cannot be read"), std::u16string::npos)
        << ppdui::ToUtf8(text);
    // The handles are shared by the whole process, so they are set back for the tests that follow.
    SetModuleHandles(nullptr, nullptr);
}

}  // namespace
