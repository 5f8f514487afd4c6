// printer add puts the driver's print processor where the spooler keeps them, so the
// initialise event selects "KvPrint"; a processor asked for is kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "platform/modules.h"
#include "platform/print_processor.h"
#include "temp_root.h"

namespace {

// Adds a demo printer through the host program under a temporary root, checks which print
// processor it ends up with, then loads the processor library and calls its exports directly.
// Every test begins with Processor, which performs the installation; the library test depends on
// that call, because it loads the DLL from the spooler's own processor directory. Entry finds
// exports by name and yields null for an absent one, so the library test asserts all five pointers
// before using any.
template <typename F>
F Entry(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

class PrintProcessor : public testing_support::TempRootTest {
  protected:
    // The name is read back from the installed printer, so it shows the outcome and not the
    // request. The extra arguments follow the PPD path on the add command line.
    std::string Processor(const std::vector<std::string>& extra) {
        std::string out;
        EXPECT_EQ(testing_support::RunHost(root(), {"machine", "set", "admin", "yes"}, &out), 0);
        std::vector<std::string> add{"printer", "add", "Q", "--ppd",
                                     std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"};
        add.insert(add.end(), extra.begin(), extra.end());
        EXPECT_EQ(testing_support::RunHost(root(), add, &out), 0) << out;
        EXPECT_EQ(testing_support::RunHost(root(), {"printer", "show", "Q", "--json"}, &out), 0);
        return nlohmann::json::parse(out)["processor"].get<std::string>();
    }
};

TEST_F(PrintProcessor, FreshPrinterUsesTheDriversProcessor) {
    EXPECT_EQ(Processor({}), "KvPrint");
}

TEST_F(PrintProcessor, AskedForProcessorIsKept) {
    EXPECT_EQ(Processor({"--processor", "winprint"}), "winprint");
}

TEST_F(PrintProcessor, TakesRawJobsOnly) {
    ASSERT_EQ(Processor({}), "KvPrint");
    HMODULE library = LoadLibraryW(u"C:\\WINDOWS\\System32\\spool\\prtprocs\\x64\\KVPP2KA.DLL");
    ASSERT_NE(library, nullptr);
    auto datatypes =
        Entry<PFNENUMPRINTPROCESSORDATATYPESW>(library, "EnumPrintProcessorDatatypesW");
    auto open = Entry<PFNOPENPRINTPROCESSOR>(library, "OpenPrintProcessor");
    auto print = Entry<PFNPRINTDOCUMENTONPRINTPROCESSOR>(library, "PrintDocumentOnPrintProcessor");
    auto control = Entry<PFNCONTROLPRINTPROCESSOR>(library, "ControlPrintProcessor");
    auto close = Entry<PFNCLOSEPRINTPROCESSOR>(library, "ClosePrintProcessor");
    ASSERT_TRUE(datatypes && open && print && control && close);

    DWORD needed = 0, count = 0;
    // The size query must fail, yet it fills in the byte count that the second call needs.
    EXPECT_FALSE(datatypes(nullptr, nullptr, 1, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Whole 64-bit units keep the record's pointer aligned and round the size up: 20 bytes needed
    // would give 3 units, or 24 bytes.
    std::vector<std::uint64_t> block(needed / 8 + 1);
    ASSERT_TRUE(datatypes(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(block.data()), needed,
                          &needed, &count));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(std::u16string(reinterpret_cast<DATATYPES_INFO_1W*>(block.data())->pName), u"RAW");

    WCHAR emf[] = u"NT EMF 1.008", raw[] = u"RAW", printer[] = u"Q";
    PRINTPROCESSOROPENDATA data{nullptr, emf, nullptr, nullptr, 7, nullptr, printer};
    EXPECT_EQ(open(printer, &data), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATATYPE);
    data.pDatatype = raw;
    HANDLE job = open(printer, &data);
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(print(job, nullptr));
    EXPECT_TRUE(control(job, JOB_CONTROL_PAUSE));
    // An unknown command is refused without harming the job, which still accepts the cancel after
    // it.
    EXPECT_FALSE(control(job, 99));
    EXPECT_TRUE(control(job, JOB_CONTROL_CANCEL));
    EXPECT_FALSE(print(job, nullptr));  // a cancelled job is not printed
    EXPECT_TRUE(close(job));
    FreeLibrary(library);
}

}  // namespace
