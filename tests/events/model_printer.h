// The events tests' machine: the shared installed-printer fixture with the model
// fixture's printer, and a profile reader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installed_printer.h"
#include "platform/profile.h"
#include "platform/spooler.h"

namespace events_test {

// A profile value, "<none>" when the key is missing.
inline std::u16string Profile(const WCHAR* file, const WCHAR* section, const WCHAR* key) {
    WCHAR text[512] = {};
    GetPrivateProfileStringW(section, key, u"<none>", text, 512, file);
    return text;
}

inline constexpr char kPrinterName[] = "Office Printer";
inline constexpr WCHAR kPrinterNameW[] = u"Office Printer";

// The model fixture's printer, started without the driver's print processor: the
// tests of the printer event install it themselves.
class InstalledPrinterTest : public testing_support::InstalledPrinterTest {
  protected:
    std::string PrinterName() const override { return kPrinterName; }
    std::vector<std::string> InstallArguments() const override {
        std::vector<std::string> args = {"--ppd",
                                         std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd",
                                         "--processor", "winprint"};
        for (const std::string& word : AddArguments())
            args.push_back(word);
        return args;
    }
    bool FullAccess() const override { return false; }
    // More words for "ppdui printer add" (--port, --server).
    virtual std::vector<std::string> AddArguments() const { return {}; }
};

}  // namespace events_test
