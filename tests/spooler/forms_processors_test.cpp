#include <filesystem>
#include <fstream>
#include <map>

#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "spooler_fixture.h"

namespace spooler_test {
namespace {

using ppdui::WideView;

// The forms by name. The size a call without a buffer names is the size the records
// take (it is worked out from the names alone), as a call with a buffer too small
// names it.
std::map<std::u16string, FORM_INFO_1W> Forms(HANDLE h, Buffer& keep) {
    DWORD needed = 0, count = 0;
    EXPECT_FALSE(EnumFormsW(h, 1, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    const DWORD asked = needed;
    BYTE tooSmall[1];
    EXPECT_FALSE(EnumFormsW(h, 1, tooSmall, sizeof tooSmall, &needed, &count));
    EXPECT_EQ(needed, asked);
    keep = Buffer(needed);
    EXPECT_TRUE(EnumFormsW(h, 1, keep.data(), needed, &needed, &count));
    EXPECT_EQ(needed, asked);
    std::map<std::u16string, FORM_INFO_1W> out;
    auto* forms = reinterpret_cast<const FORM_INFO_1W*>(keep.data());
    for (DWORD i = 0; i < count; ++i)
        out[std::u16string(WideView(forms[i].pName))] = forms[i];
    return out;
}

FORM_INFO_1W Form(const char16_t* name, DWORD flags, LONG w, LONG h) {
    return FORM_INFO_1W{flags, const_cast<LPWSTR>(name), {w, h}, {0, 0, w, h}};
}

TEST_F(SpoolerTest, BuiltinFormsArePresentFromTheStart) {
    Handle p(Open(u"Office"));
    Buffer keep(0);
    auto forms = Forms(p.h, keep);
    struct Expected {
        const char16_t* name;
        LONG w, h;
    } expected[] = {{u"Letter", 215900, 279400},
                    {u"A4", 210000, 297000},
                    {u"Legal", 215900, 355600},
                    {u"B5 (JIS)", 182000, 257000},
                    {u"Envelope #10", 104775, 241300},
                    {u"Envelope DL", 110000, 220000},
                    {u"Envelope Monarch", 98425, 190500},
                    {u"A6", 105000, 148000},
                    {u"Japanese Postcard", 100000, 148000},
                    {u"Ledger", 431800, 279400}};
    for (const auto& e : expected) {
        SCOPED_TRACE(ppdui::ToUtf8(e.name));
        auto it = forms.find(e.name);
        ASSERT_NE(it, forms.end());
        EXPECT_EQ(it->second.Flags, FORM_BUILTIN);
        EXPECT_EQ(it->second.Size.cx, e.w);
        EXPECT_EQ(it->second.Size.cy, e.h);
        EXPECT_EQ(it->second.ImageableArea.right, e.w);
    }
}

TEST_F(SpoolerTest, FormsRulesForAddingAndDeleting) {
    Handle p(Open(u"Office"));
    auto mine = Form(u"My Card", FORM_USER, 90000, 50000);
    ASSERT_TRUE(AddFormW(p.h, 1, reinterpret_cast<LPBYTE>(&mine)));
    auto printer = Form(u"A4Long", FORM_PRINTER, 210000, 420000);
    ASSERT_TRUE(AddFormW(p.h, 1, reinterpret_cast<LPBYTE>(&printer)));
    // A name of two-byte, three-byte and four-byte UTF-8 characters (the last a
    // surrogate pair in UTF-16), whose size in the records is counted in UTF-16 units.
    auto wide = Form(u"Carte \u00E9 \u2116 \U0001F4C4", FORM_USER, 90000, 60000);
    ASSERT_TRUE(AddFormW(p.h, 1, reinterpret_cast<LPBYTE>(&wide)));

    struct Refused {
        FORM_INFO_1W form;
        DWORD error;
    } refused[] = {
        {Form(u"My Card", FORM_USER, 1000, 1000), ERROR_FILE_EXISTS},
        {Form(u"my card", FORM_PRINTER, 1000, 1000), ERROR_FILE_EXISTS},
        {Form(u"A4", FORM_PRINTER, 210000, 297000), ERROR_FILE_EXISTS},
        {Form(u"", FORM_USER, 1000, 1000), ERROR_INVALID_FORM_NAME},
        {Form(u"Two\nlines", FORM_USER, 1000, 1000), ERROR_INVALID_FORM_NAME},
        {Form(u"Flat", FORM_USER, 0, 1000), ERROR_INVALID_FORM_SIZE},
        {Form(u"Builtin", FORM_BUILTIN, 1000, 1000), ERROR_INVALID_PARAMETER},
    };
    for (auto& r : refused) {
        SCOPED_TRACE(ppdui::ToUtf8(WideView(r.form.pName)));
        EXPECT_FALSE(AddFormW(p.h, 1, reinterpret_cast<LPBYTE>(&r.form)));
        EXPECT_EQ(GetLastError(), r.error);
    }

    Buffer keep(0);
    auto forms = Forms(p.h, keep);
    EXPECT_EQ(forms[u"My Card"].Flags, FORM_USER);
    EXPECT_EQ(forms[u"A4Long"].Flags, FORM_PRINTER);
    EXPECT_EQ(forms[u"A4Long"].Size.cy, 420000);
    EXPECT_EQ(forms[u"Carte \u00E9 \u2116 \U0001F4C4"].Size.cy, 60000);

    EXPECT_FALSE(DeleteFormW(p.h, u"Letter"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(DeleteFormW(p.h, u"My Card"));
    EXPECT_FALSE(DeleteFormW(p.h, u"My Card"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FORM_NAME);
    EXPECT_TRUE(DeleteFormW(p.h, u"A4Long"));
    auto after = Forms(p.h, keep);
    EXPECT_EQ(after.count(u"My Card"), 0u);
    EXPECT_EQ(after.count(u"Letter"), 1u);
    EXPECT_EQ(after.size(), forms.size() - 2);
    EXPECT_EQ(after.count(u"Carte \u00E9 \u2116 \U0001F4C4"), 1u);
}

TEST_F(SpoolerTest, PrintProcessorsAreListedAndAddedOnce) {
    auto names = [] {
        DWORD needed = 0, count = 0;
        EnumPrintProcessorsW(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
        Buffer b(needed);
        EXPECT_TRUE(EnumPrintProcessorsW(nullptr, nullptr, 1, b.data(), needed, &needed, &count));
        std::vector<std::u16string> out;
        auto* list = reinterpret_cast<const PRINTPROCESSOR_INFO_1W*>(b.data());
        for (DWORD i = 0; i < count; ++i)
            out.emplace_back(WideView(list[i].pName));
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::u16string>{u"winprint"});
    DWORD needed = 0, count = 0;
    EXPECT_FALSE(EnumPrintProcessorsW(nullptr, nullptr, 1, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    // The processor's file must be in the print-processor directory first.
    EXPECT_FALSE(AddPrintProcessorA(nullptr, nullptr, "PROC.DLL", "Proc"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    std::filesystem::path dir = ppdui::HostPathOf(u"C:\\WINDOWS\\System32\\spool\\prtprocs\\x64");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "PROC.DLL") << "x";
    EXPECT_TRUE(AddPrintProcessorA(nullptr, "Windows x64", "PROC.DLL", "Proc"));
    EXPECT_FALSE(AddPrintProcessorA(nullptr, nullptr, "PROC.DLL", "proc"));
    EXPECT_EQ(GetLastError(), ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED);
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Proc", u"winprint"}));

    // A printer can now be switched to it.
    Handle p(Open(u"Office", PRINTER_ALL_ACCESS));
    GetPrinterW(p.h, 2, nullptr, 0, &needed);
    Buffer b(needed);
    ASSERT_TRUE(GetPrinterW(p.h, 2, b.data(), needed, &needed));
    auto info = *reinterpret_cast<PRINTER_INFO_2W*>(b.data());
    info.pPrintProcessor = const_cast<LPWSTR>(u"Proc");
    EXPECT_TRUE(SetPrinterW(p.h, 2, reinterpret_cast<LPBYTE>(&info), 0));
}

}  // namespace
}  // namespace spooler_test
