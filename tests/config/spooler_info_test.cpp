// The spooler's records fetched in one call when they fit the usual block, and in a
// second call of the size the spooler names when they do not; the forms question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/forms.h"
#include "config/spooler_info.h"
#include "installed_printer.h"
#include "platform/text.h"

using namespace config;

namespace {

class SpoolerInfoTest : public testing_support::InstalledPrinterTest {};

TEST_F(SpoolerInfoTest, PrinterRecordWholeWhateverItsSize) {
    // A short comment fits the usual block; one of 5000 characters does not.
    for (std::size_t length : {std::size_t{12}, std::size_t{5000}}) {
        const std::u16string comment(length, u'c');
        {
            auto info = GetPrinterInfo2(printer());
            ASSERT_TRUE(info);
            PRINTER_INFO_2W changed;
            std::memcpy(&changed, info.get(), sizeof changed);
            std::u16string stored = comment;
            changed.pComment = stored.data();
            ASSERT_TRUE(SetPrinterW(printer(), 2, reinterpret_cast<LPBYTE>(&changed), 0))
                << GetLastError();
        }
        auto info = GetPrinterInfo2(printer());
        ASSERT_TRUE(info) << length;
        EXPECT_EQ(ppdui::WideView(info->pComment), comment) << length;
        EXPECT_EQ(ppdui::WideView(info->pPrinterName), u"P");
        ASSERT_NE(info->pDevMode, nullptr);
        EXPECT_EQ(info->pDevMode->dmSize, 220);
    }
    auto driver = GetDriverInfo2(printer());
    ASSERT_TRUE(driver);
    EXPECT_EQ(ppdui::WideView(driver->pDataFile),
              u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\CV7350.PPD");
}

TEST_F(SpoolerInfoTest, FormsAnsweredFromTheSizeOfTheList) {
    EXPECT_TRUE(HasPrinterForms(printer()));
    EXPECT_FALSE(HasPrinterForms(reinterpret_cast<HANDLE>(std::uintptr_t{0x7})));
}

}  // namespace
