// The spooler service's impersonation calls as a driver reaches them: by name from
// the built-in "spoolss.dll".
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/modules.h"
#include "platform/spooler_service.h"

namespace {

TEST(SpoolerService, LoadedByNameRevertAndImpersonate) {
    HMODULE library = LoadLibraryW(u"spoolss.dll");
    ASSERT_NE(library, nullptr);
    auto revert = reinterpret_cast<HANDLE (*)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "RevertToPrinterSelf")));
    auto impersonate = reinterpret_cast<BOOL (*)(HANDLE)>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "ImpersonatePrinterClient")));
    ASSERT_NE(revert, nullptr);
    ASSERT_NE(impersonate, nullptr);
    EXPECT_EQ(GetProcAddress(library, "OpenPrinterW"), nullptr);

    HANDLE token = revert();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(ppdui::RevertedPrinterClients(), 1);
    EXPECT_TRUE(impersonate(token));
    EXPECT_EQ(ppdui::RevertedPrinterClients(), 0);
    // The token was closed: it cannot be given back twice.
    EXPECT_FALSE(impersonate(token));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(impersonate(nullptr));
    EXPECT_TRUE(FreeLibrary(library));
}

}  // namespace
