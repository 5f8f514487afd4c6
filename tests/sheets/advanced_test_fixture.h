// The Advanced page's tests drive the document sheet through ppdui sheet: a demo
// printer on a fresh machine root, an input record made from its defaults, a script
// and the record written on OK.
#pragma once

#include <string>
#include <vector>

#include "resource_ids.h"
#include "sheet_script_fixture.h"

namespace advanced_test {

using settings::DriverDevmode;
using sheet_test::ById;
using sheet_test::DemoPpd;
using sheet_test::Selected;

class AdvancedPageTest : public sheet_test::SheetScriptTest {
  protected:
    void SetUp() override {
        SheetScriptTest::SetUp();
        // Quick Print Setup holds no items for the printer: without a mask each sheet
        // would import every item (as 0 at first, then as the last sheet exported
        // them) over the record a test hands in.
        Host({"profile", "set", "rozizado.ini", kPrinter, "Bits", "0"});
    }
    // The page configuration file in the driver folder's subfolder "3".
    static constexpr const char* kPageConfiguration =
        "C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\KP735def.dat";

    void Configure(const std::string& section, const std::string& key, const std::string& value) {
        Host({"profile", "set", kPageConfiguration, section, key, value});
    }
    // The icon bar's order in section ICONDLG: "NUM" and one key per icon.
    void ConfigureIcons(const std::vector<int>& kinds) {
        Configure("ICONDLG", "NUM", std::to_string(kinds.size()));
        for (std::size_t i = 0; i < kinds.size(); ++i)
            Configure("ICONDLG", std::to_string(i), std::to_string(kinds[i]));
    }
};

// The record's model family is the low two bits of the model flags.
inline void SetFamily(DriverDevmode& r, int family) {
    r.priv.modelFlags = static_cast<BYTE>((r.priv.modelFlags & ~3) | family);
}

}  // namespace advanced_test
