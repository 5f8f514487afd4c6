// Capability answers through the installed module follow what another process
// changes in the spooler, though the spooler keeps its rows between calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installed_printer.h"
#include "platform/modules.h"
#include "platform/printer_driver_ui.h"

namespace {

using CapsFn = DWORD (*)(HANDLE, LPWSTR, WORD, void*, DEVMODEW*);

class CapabilityChangesTest : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        InstalledPrinterTest::SetUp();
        module_ = LoadDriverModule();
        ASSERT_NE(module_, nullptr);
        caps_ = reinterpret_cast<CapsFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, "DrvDeviceCapabilities")));
        ASSERT_NE(caps_, nullptr);
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
        InstalledPrinterTest::TearDown();
    }
    LONG Ask(WORD capability) {
        WORD papers[32];
        return static_cast<LONG>(caps_(printer(), name_.data(), capability,
                                       capability == DC_PAPERS ? papers : nullptr, nullptr));
    }

  private:
    HMODULE module_ = nullptr;
    CapsFn caps_ = nullptr;
    std::u16string name_ = u"P";
};

TEST_F(CapabilityChangesTest, AnotherProcessReinstallsThePrinter) {
    // Warm: the printer with the driver's own processor and the demo's eight papers.
    ASSERT_EQ(Ask(DC_PAPERS), 8);
    ASSERT_EQ(Ask(DC_COLLATE), 1);
    ASSERT_EQ(Ask(DC_PAPERS), 8);

    // The host installs it again from a copy of the PPD without the envelope, with
    // the platform's processor.
    const std::filesystem::path demo = std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD";
    const std::filesystem::path shorter = root() / "CV7350S.PPD";
    {
        std::ifstream in(demo);
        std::ofstream out(shorter);
        for (std::string line; std::getline(in, line);)
            if (line.find("Env10") == std::string::npos) out << line << '\n';
    }
    Host({"printer", "remove", "P"});
    EXPECT_EQ(Ask(DC_PAPERS), -1);  // the handle's printer is gone
    Host({"printer", "add", "P", "--ppd", shorter.string(), "--processor", "winprint", "--driver",
          "Shorter Model"});
    EXPECT_EQ(Ask(DC_PAPERS), 7);
    EXPECT_EQ(Ask(DC_COLLATE), 0);
}

}  // namespace
