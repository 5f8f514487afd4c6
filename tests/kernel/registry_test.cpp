#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/registry.h"
#include "temp_root.h"

namespace {

class RegistryTest : public testing_support::TempRootTest {};

std::u16string ReadString(HKEY key, const char16_t* name, LSTATUS* rc = nullptr) {
    WCHAR buf[64] = {};
    DWORD size = sizeof buf, type = 0;
    LSTATUS r = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    if (rc) *rc = r;
    return r == ERROR_SUCCESS ? std::u16string(buf) : u"";
}

TEST_F(RegistryTest, KeysValuesAndTheirErrors) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\corvale\\Sub", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const char16_t text[] = u"C:\\Program Files\\x.exe";
    EXPECT_EQ(
        RegSetValueExW(key, u"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
        ERROR_SUCCESS);
    DWORD number = 321;
    EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    HKEY again = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"software\\CORVALE\\sub", 0, nullptr, 0,
                              KEY_READ, nullptr, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(ReadString(again, u"PATH"), text);
    // Size query, too small a buffer, the default value, a missing value.
    DWORD size = 0, type = 0;
    EXPECT_EQ(RegQueryValueExW(again, u"path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, sizeof text);
    EXPECT_EQ(type, REG_SZ);
    BYTE small[4];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(again, u"path", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text);
    DWORD got = 0;
    size = 4;
    EXPECT_EQ(RegQueryValueExW(again, u"", nullptr, &type, reinterpret_cast<BYTE*>(&got), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(got, 321u);
    EXPECT_EQ(type, REG_DWORD);
    LSTATUS rc;
    ReadString(again, u"Missing", &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    // A key opened for reading is not written through.
    EXPECT_EQ(RegSetValueExW(again, u"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4),
              ERROR_ACCESS_DENIED);
    RegCloseKey(again);

    struct OpenCase {
        const char16_t* path;
        LSTATUS rc;
    } opens[] = {
        {u"SOFTWARE\\corvale", ERROR_SUCCESS},
        {u"SOFTWARE\\nothing", ERROR_FILE_NOT_FOUND},
        {u"\\SOFTWARE", ERROR_BAD_PATHNAME},
        {u"", ERROR_SUCCESS},
    };
    for (const auto& c : opens) {
        HKEY h = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, c.path, 0, KEY_READ, &h), c.rc);
        if (h) RegCloseKey(h);
    }
    // Only a key without subkeys is deleted.
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\corvale"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\corvale\\SUB"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\corvale\\SUB"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(again), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, HandlesOfADeletedKeyAndAnOrdinaryUser) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\gone", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\gone"), ERROR_SUCCESS);
    DWORD v = 1;
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4),
              ERROR_KEY_DELETED);
    RegCloseKey(key);

    ASSERT_FALSE(ppdui::SetMachineSetting("admin", "no").has_value());
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\user", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE", 0, KEY_WRITE, &key),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Two processes write the same value 1000 times each, reading it back whole each
// time; the value read by either is always one writer's complete value.
TEST_F(RegistryTest, TwoProcessesNeverSeeATornValue) {
    const std::string helper = std::string(PPDUI_BINARY_DIR) + "/bin/kernel_helper";
    auto run = [&](const char* letter) {
        std::string out;
        int rc = testing_support::RunProgram(helper, {"registry-writer", "1000", letter}, &out);
        return std::make_pair(rc, out);
    };
    auto a = std::async(std::launch::async, run, "A");
    auto b = std::async(std::launch::async, run, "B");
    auto ra = a.get(), rb = b.get();
    EXPECT_EQ(ra.first, 0) << ra.second;
    EXPECT_EQ(rb.first, 0) << rb.second;
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\ppdui-test", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    std::vector<BYTE> value(8192);
    DWORD size = static_cast<DWORD>(value.size());
    ASSERT_EQ(RegQueryValueExW(key, u"Shared", nullptr, nullptr, value.data(), &size),
              ERROR_SUCCESS);
    ASSERT_EQ(size, 4096u);
    EXPECT_TRUE(value[0] == 'A' || value[0] == 'B');
    for (DWORD i = 0; i < size; ++i)
        ASSERT_EQ(value[i], value[0]);
    RegCloseKey(key);
}

}  // namespace
