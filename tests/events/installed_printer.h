// A fresh machine with one printer of the model fixture installed by the host, as
// an administrator, and a handle on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/spooler.h"
#include "temp_root.h"

namespace events_test {

// A profile value, "<none>" when the key is missing.
inline std::u16string Profile(const WCHAR* file, const WCHAR* section, const WCHAR* key) {
    WCHAR text[512] = {};
    GetPrivateProfileStringW(section, key, u"<none>", text, 512, file);
    return text;
}

inline constexpr char kPrinterName[] = "Office Printer";
inline constexpr WCHAR kPrinterNameW[] = u"Office Printer";

class InstalledPrinterTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        ASSERT_FALSE(ppdui::SetMachineSetting("admin", "yes"));
        // The printer starts without the driver's print processor: the tests of the
        // printer event install it themselves.
        std::vector<std::string> args = {"printer",
                                         "add",
                                         kPrinterName,
                                         "--ppd",
                                         std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd",
                                         "--processor",
                                         "winprint"};
        for (const auto& a : AddArguments())
            args.push_back(a);
        std::string out;
        ASSERT_EQ(testing_support::RunHost(root(), args, &out), 0) << out;
        ASSERT_TRUE(OpenPrinterW(kPrinterNameW, &printer_, nullptr));
    }
    void TearDown() override {
        if (printer_) ClosePrinter(printer_);
        TempRootTest::TearDown();
    }
    // More words for "ppdui printer add" (--port, --server).
    virtual std::vector<std::string> AddArguments() const { return {}; }

    HANDLE printer_ = nullptr;
};

}  // namespace events_test
