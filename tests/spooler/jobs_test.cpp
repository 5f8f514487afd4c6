#include <fstream>
#include <iterator>

#include "platform/spooler_admin.h"
#include "spooler_fixture.h"

namespace spooler_test {
namespace {

DWORD StartDoc(HANDLE h, const char16_t* name, const char16_t* datatype) {
    DOC_INFO_1W doc{const_cast<LPWSTR>(name), nullptr, const_cast<LPWSTR>(datatype)};
    return StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc));
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(SpoolerTest, RawJobIsKeptByteForByte) {
    std::string data =
        "\x1b"
        "E\x1b%-12345X@PJL EXECUTE PRTCONFIG\r\n";
    for (int i = 0; i < 256; ++i)
        data.push_back(static_cast<char>(i));
    Handle p(Open(u"Office"));
    DWORD id = StartDoc(p.h, u"Maintenance_ink_pr", u"RAW");
    ASSERT_NE(id, 0u) << GetLastError();
    ASSERT_TRUE(StartPagePrinter(p.h));
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(p.h, data.data(), 10, &written));
    EXPECT_EQ(written, 10u);
    ASSERT_TRUE(
        WritePrinter(p.h, data.data() + 10, static_cast<DWORD>(data.size() - 10), &written));
    ASSERT_TRUE(EndPagePrinter(p.h));
    ASSERT_TRUE(EndDocPrinter(p.h));

    auto job = ppdui::FindJob(id);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->printer, "Office");
    EXPECT_EQ(job->document, "Maintenance_ink_pr");
    EXPECT_EQ(job->datatype, "RAW");
    EXPECT_EQ(job->status, "complete");
    EXPECT_EQ(job->size, data.size());
    EXPECT_EQ(FileBytes(job->file), data);
    EXPECT_EQ(ppdui::ListJobs().size(), 1u);
}

TEST_F(SpoolerTest, JobCallsFollowTheDocumentState) {
    Handle p(Open(u"Office"));
    DWORD written = 0;
    char byte = 'x';
    EXPECT_FALSE(WritePrinter(p.h, &byte, 1, &written));
    EXPECT_FALSE(StartPagePrinter(p.h));
    EXPECT_FALSE(EndDocPrinter(p.h));
    EXPECT_EQ(StartDoc(p.h, u"Doc", u"NT EMF 1.008"), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATATYPE);

    // Without a data type the handle's own (RAW) is used.
    DWORD id = StartDoc(p.h, u"Doc", nullptr);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(StartDoc(p.h, u"Second", nullptr), 0u);
    EXPECT_TRUE(StartPagePrinter(p.h));
    EXPECT_FALSE(StartPagePrinter(p.h));
    EXPECT_TRUE(WritePrinter(p.h, &byte, 1, &written));
    // An aborted job leaves nothing behind.
    ASSERT_TRUE(AbortPrinter(p.h));
    EXPECT_FALSE(ppdui::FindJob(id).has_value());
    EXPECT_TRUE(ppdui::ListJobs().empty());

    // Each job has its own number; closing the handle ends an open document.
    DWORD first = StartDoc(p.h, u"One", u"RAW");
    ASSERT_TRUE(EndDocPrinter(p.h));
    HANDLE h = Open(u"Office");
    DWORD second = StartDoc(h, u"Two", u"raw");
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(WritePrinter(h, &byte, 1, &written));
    ASSERT_TRUE(ClosePrinter(h));
    EXPECT_GT(second, first);
    auto job = ppdui::FindJob(second);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->status, "complete");
    EXPECT_EQ(FileBytes(job->file), "x");
}

}  // namespace
}  // namespace spooler_test
