// The module as the printer-driver folder holds it: loaded by the platform's loader,
// its entry routine loads the resource module beside it and keeps itself loaded.
#include <gtest/gtest.h>

#include <string>

#include "installed_printer.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/spooler.h"
#include "platform/window.h"
#include "resource_ids.h"

namespace {

class ModuleLibraryTest : public testing_support::InstalledPrinterTest {};

TEST_F(ModuleLibraryTest, LoadsItsResourceModuleAndStaysLoaded) {
    HMODULE module = LoadDriverModule();
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "DllInitialize"), nullptr);
    // Only the entry points are visible.
    EXPECT_EQ(GetProcAddress(module, "_Z16CreateUiContextPvPK8DEVMODEW"), nullptr);

    HMODULE resources = GetModuleHandleW(u"KVLKP00B.DLL");
    ASSERT_NE(resources, nullptr);
    ASSERT_NE(resources, module);
    WCHAR text[256] = {};
    ASSERT_GT(LoadStringW(resources, ids::IDS_CHECK_FORM_NOT_IN_TRAY, text, 256), 0);
    EXPECT_NE(std::u16string(text).find(u"%s"), std::u16string::npos);
    // The module's own string table has the same texts.
    WCHAR own[256] = {};
    ASSERT_GT(LoadStringW(module, ids::IDS_CHECK_FORM_NOT_IN_TRAY, own, 256), 0);
    EXPECT_EQ(std::u16string(own), std::u16string(text));

    // The custom controls' window classes are there for every dialog of the process.
    for (const char16_t* name : {u"ZLhUD_1", u"ZLhUD_3"}) {
        WNDCLASSW info{};
        EXPECT_TRUE(GetClassInfoW(nullptr, name, &info));
        EXPECT_TRUE(info.style & CS_GLOBALCLASS);
    }

    // The entry routine took a reference of its own: one FreeLibrary does not unload it.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_NE(GetModuleHandleW(DriverFile(&DRIVER_INFO_2W::pConfigFile).c_str()), nullptr);
}

}  // namespace
