// The spooler keeps printer, driver and form rows in the process between calls;
// whatever another process or another thread commits is seen by the next call.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "spooler_fixture.h"

namespace spooler_test {
namespace {

using testing_support::RunHost;

std::vector<std::u16string> FormNames(HANDLE h) {
    DWORD needed = 0, count = 0;
    EnumFormsW(h, 1, nullptr, 0, &needed, &count);
    Buffer keep(needed);
    std::vector<std::u16string> names;
    // Forms added between the two calls make the list longer: ask again.
    while (!EnumFormsW(h, 1, keep.data(), static_cast<DWORD>(keep.bytes), &needed, &count)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return names;
        keep = Buffer(needed);
    }
    auto* forms = reinterpret_cast<const FORM_INFO_1W*>(keep.data());
    for (DWORD i = 0; i < count; ++i)
        names.emplace_back(ppdui::WideView(forms[i].pName));
    return names;
}

bool HasForm(HANDLE h, const std::u16string& name) {
    for (const auto& n : FormNames(h))
        if (n == name) return true;
    return false;
}

std::u16string PrinterField(HANDLE h, LPWSTR PRINTER_INFO_2W::*field) {
    DWORD needed = 0;
    GetPrinterW(h, 2, nullptr, 0, &needed);
    Buffer keep(needed);
    if (!GetPrinterW(h, 2, keep.data(), needed, &needed)) return u"(failed)";
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(keep.data());
    return std::u16string(ppdui::WideView(info->*field));
}

std::u16string DataFile(HANDLE h) {
    DWORD needed = 0;
    GetPrinterDriverW(h, nullptr, 2, nullptr, 0, &needed);
    Buffer keep(needed);
    if (!GetPrinterDriverW(h, nullptr, 2, keep.data(), needed, &needed)) return u"(failed)";
    return std::u16string(
        ppdui::WideView(reinterpret_cast<const DRIVER_INFO_2W*>(keep.data())->pDataFile));
}

class KeptRowsTest : public SpoolerTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        testing_support::TempRootTest::SetUp();
        // Without a readable change counter nothing may be kept, and every answer
        // is still current.
        if (GetParam()) std::filesystem::create_directories(root() / "machine.changes");
        InstallTestPrinter();
        std::string out;
        ASSERT_EQ(RunHost(root(), {"machine", "set", "admin", "yes"}, &out), 0) << out;
    }
    void Host(const std::vector<std::string>& args) {
        std::string out;
        ASSERT_EQ(RunHost(root(), args, &out), 0) << out;
    }
};

TEST_P(KeptRowsTest, AnotherProcessChangesFormsPrinterAndDriver) {
    Handle p(Open(u"Office"));
    ASSERT_NE(p.h, nullptr);
    // Each row read once, so that the next calls could answer from what is kept.
    ASSERT_FALSE(HasForm(p.h, u"Index Card"));
    ASSERT_EQ(PrinterField(p.h, &PRINTER_INFO_2W::pPrintProcessor), u"winprint");
    ASSERT_EQ(DataFile(p.h), u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\TEST.PPD");

    Host({"forms", "add", "Index Card", "76.2", "127"});
    EXPECT_TRUE(HasForm(p.h, u"Index Card"));
    Host({"forms", "delete", "Index Card"});
    EXPECT_FALSE(HasForm(p.h, u"Index Card"));

    // The printer is removed and added again by the host, with another driver and
    // print processor; this process's handle sees the new rows.
    const std::filesystem::path ppd = root() / "OTHER.PPD";
    std::ofstream(ppd) << "*PPD-Adobe: \"4.3\"\n*ModelName: \"Other Model\"\n";
    Host({"printer", "remove", "Office"});
    EXPECT_EQ(PrinterField(p.h, &PRINTER_INFO_2W::pPrintProcessor), u"(failed)");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINTER_DELETED));
    Host({"printer", "add", "Office", "--ppd", ppd.string(), "--processor", "winprint"});
    EXPECT_EQ(PrinterField(p.h, &PRINTER_INFO_2W::pDriverName), u"Other Model");
    EXPECT_EQ(DataFile(p.h), u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\OTHER.PPD");
}

// A thread that opens its own connection later must leave the first connection's
// locks alone: the first thread still reads what other processes commit.
TEST_P(KeptRowsTest, AnotherProcessIsSeenAfterAnotherThreadOpenedTheStore) {
    Handle p(Open(u"Office"));
    ASSERT_NE(p.h, nullptr);
    ASSERT_FALSE(HasForm(p.h, u"Index Card"));
    std::thread([] {
        Handle own(Open(u"Office"));
        EXPECT_EQ(PrinterField(own.h, &PRINTER_INFO_2W::pPortName), u"USB001");
    }).join();
    for (const char* name : {"Index Card", "Post Card"}) {
        Host({"forms", "add", name, "76.2", "127"});
        EXPECT_TRUE(HasForm(p.h, ppdui::ToUtf16(name))) << name;
    }
}

TEST_P(KeptRowsTest, AnotherThreadsCommitIsSeenAndReadersStayWhole) {
    Handle p(Open(u"Office"));
    ASSERT_NE(p.h, nullptr);
    const std::size_t before = FormNames(p.h).size();
    constexpr int kAdded = 20;
    // Readers on their own connections while one thread adds forms: every answer is
    // a whole list of a state that was committed.
    std::vector<std::thread> readers;
    std::vector<int> bad(3, 0);
    std::atomic<bool> done{false};
    for (std::size_t r = 0; r < bad.size(); ++r) {
        readers.emplace_back([&, r] {
            Handle own(Open(u"Office"));
            while (!done) {
                const std::size_t n = FormNames(own.h).size();
                if (n < before || n > before + kAdded) ++bad[r];
                if (PrinterField(own.h, &PRINTER_INFO_2W::pPortName) != u"USB001") ++bad[r];
            }
        });
    }
    std::thread writer([&] {
        Handle own(Open(u"Office"));
        for (int i = 0; i < kAdded; ++i) {
            const std::u16string name = u"Card " + ppdui::ToUtf16(std::to_string(i));
            FORM_INFO_1W f{
                FORM_USER, const_cast<LPWSTR>(name.c_str()), {1000, 1000}, {0, 0, 1000, 1000}};
            EXPECT_TRUE(AddFormW(own.h, 1, reinterpret_cast<LPBYTE>(&f))) << GetLastError();
        }
    });
    writer.join();
    // Committed by the other thread: this thread's next call has every form.
    EXPECT_EQ(FormNames(p.h).size(), before + kAdded);
    EXPECT_TRUE(HasForm(p.h, u"Card 19"));
    done = true;
    for (auto& t : readers)
        t.join();
    for (std::size_t r = 0; r < bad.size(); ++r)
        EXPECT_EQ(bad[r], 0) << "reader " << r;
}

INSTANTIATE_TEST_SUITE_P(Counter, KeptRowsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("Unreadable") : std::string("Readable");
                         });

}  // namespace
}  // namespace spooler_test
